/*
 * Keeps a SQL text and the values of its ? placeholders in step: the first placeholder belongs to
 * the first entry of params, and so on. Joining, prepending and chopping change both sides
 * together; chop and rendered find the placeholders with forEachPlaceholder.
 */
#include "search/bound_sql.h"

#include "platform/db/sql_literal.h"

namespace {

// Positions of the placeholders of text from position `from` on: every "?" outside
// 'quoted texts' (with '' inside) and [bracketed names].
template <typename Visit>
void forEachPlaceholder(const QString& text, qsizetype from, Visit visit) {
  // The scan starts at 0 even when from is later, because whether a ? is quoted depends on the
  // text before it.
  enum class In { Code, Quote, Bracket } in = In::Code;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    switch (in) {
      case In::Code:
        if (c == u'\'') in = In::Quote;
        else if (c == u'[') in = In::Bracket;
        else if (c == u'?' && i >= from) visit(i);
        break;
      case In::Quote:
        if (c == u'\'') in = In::Code;  // a doubled '' leaves and re-enters at once
        break;
      case In::Bracket:
        if (c == u']') in = In::Code;
        break;
    }
  }
}

}  // namespace

BoundSql& BoundSql::operator+=(const BoundSql& other) {
  sql += other.sql;
  params += other.params;
  return *this;
}

BoundSql& BoundSql::bind(const QVariant& value) {
  sql += u'?';
  params << value;
  return *this;
}

void BoundSql::prepend(const BoundSql& other) {
  sql.prepend(other.sql);
  params = other.params + params;
}

void BoundSql::chop(qsizetype n) {
  if (n <= 0) return;
  if (n > sql.size()) n = sql.size();
  qsizetype removed = 0;
  // Counted before the cut, while the text is still there. Chopping 8 characters off "a=? AND b=?"
  // removes one placeholder, so the last value goes too.
  forEachPlaceholder(sql, sql.size() - n, [&](qsizetype) { ++removed; });
  sql.chop(n);
  params.resize(params.size() - std::min(removed, params.size()));
}

QString BoundSql::rendered() const {
  QString out;
  out.reserve(sql.size() + 16 * params.size());
  qsizetype last = 0, k = 0;
  forEachPlaceholder(sql, 0, [&](qsizetype i) {
    out += QStringView(sql).mid(last, i - last);
    // A placeholder without a value stays "?". Values go into out, which is not scanned, so a ?
    // inside one is harmless.
    out += k < params.size() ? platform::db::sqlLiteral(params[k]) : QStringLiteral("?");
    ++k;
    last = i + 1;
  });
  out += QStringView(sql).mid(last);
  return out;
}

BoundSql operator+(BoundSql a, const BoundSql& b) { return a += b; }
BoundSql operator+(BoundSql a, const QString& b) { return a += b; }
BoundSql operator+(BoundSql a, const char* b) { return a += b; }
