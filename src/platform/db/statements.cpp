// The statements under the database layer: a column's kind from its declared type, the
// Jet SQL compiled and its values bound, a value converted for its column (refused when it
// does not fit), the engine's error, and the cache of prepared statements of a connection.
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <cstring>

#include "platform/db/db_internal.h"
#include "platform/db/jet_sql.h"
#include "platform/format.h"

namespace platform::db {

// The groups are tried in order and the first match wins, so moving one can change the kind of a
// type that holds words of two groups. maxLength stays 0, which convertForColumn takes as no
// limit, unless a text type states a length.
ColumnKind columnKindOf(const char* declaredType, int* maxLength) {
  if (maxLength) *maxLength = 0;
  if (!declaredType) return ColumnKind::Other;
  const QString t = QString::fromUtf8(declaredType).toUpper();
  if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return ColumnKind::Date;
  if (t.contains(QLatin1String("BOOL")) || t.startsWith(QLatin1String("BIT")) ||
      t.contains(QLatin1String("YESNO")) || t.contains(QLatin1String("LOGICAL")))
    return ColumnKind::Bool;
  if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("LONG")) ||
      t.contains(QLatin1String("COUNTER")) || t.contains(QLatin1String("BYTE")))
    return ColumnKind::Integer;
  if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) ||
      t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("NUMERIC")) ||
      t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("CURRENCY")) ||
      t.contains(QLatin1String("SINGLE")) || t.contains(QLatin1String("MONEY")))
    return ColumnKind::Real;
  if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
      t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO")) ||
      t.contains(QLatin1String("STRING"))) {
    // Only a lone number in parentheses counts: VARCHAR(50) gives 50, plain TEXT leaves 0.
    static const QRegularExpression len(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto m = len.match(t);
    if (m.hasMatch() && maxLength) *maxLength = m.captured(1).toInt();
    return ColumnKind::Text;
  }
  return ColumnKind::Other;
}

DbError engineError(sqlite3* db, int rc) {
  DbError e;
  // The low byte is the primary result code: 2067, a unique constraint, becomes 19, the general
  // constraint error. The text is the connection's latest message, so this must run before any
  // other call on the same connection.
  e.number = kEngineBase + (rc & 0xFF);
  e.description = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
  return e;
}

// The index counts from 1, as SQLite numbers its parameters. False means that SQLite refused the
// bind.
bool bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
  if (!value.isValid() || value.isNull()) return sqlite3_bind_null(stmt, index) == SQLITE_OK;
  switch (value.typeId()) {
    // True is stored as -1, the Jet value, and convertForColumn gives the same for a Bool in a
    // number column.
    case QMetaType::Bool: return sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDate: {
      const QByteArray u = storedDate(value.toDate()).toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone before the
      // statement runs.
      return sqlite3_bind_text(stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDateTime: {
      const QByteArray u = storedDateTime(value.toDateTime()).toUtf8();
      return sqlite3_bind_text(stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
      const QByteArray b = value.toByteArray();
      return sqlite3_bind_blob(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
      const QString s = value.toString();
      // A type that has no text form gives a null string and is bound as NULL, while an empty
      // string that is not null is stored as empty text.
      if (s.isNull()) return sqlite3_bind_null(stmt, index) == SQLITE_OK;
      const QByteArray u = s.toUtf8();
      return sqlite3_bind_text(stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
  }
}

namespace {

// Translates and compiles one statement; a text holding more than one is refused.
bool compileStatement(sqlite3* db, const QString& jetSql, sqlite3_stmt** out, DbError& error) {
  const QByteArray sql = translateJetSql(jetSql).toUtf8();
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), out, &tail);
  if (rc != SQLITE_OK) {
    error = engineError(db, rc);
    return false;
  }
  // A text of only spaces or comments compiles without error but yields no statement.
  if (!*out) {
    error = {kInvalidArgument, QStringLiteral("empty statement")};
    return false;
  }
  // SQLite compiles the first statement and only points at the rest, which would otherwise be
  // dropped in silence. "SELECT 1; " passes, while "SELECT 1; DELETE ..." stops at the D.
  for (const char* p = tail; p && p < sql.constData() + sql.size(); ++p) {
    if (*p != ';' && !QChar::isSpace(static_cast<unsigned char>(*p))) {
      error = {kInvalidArgument, QStringLiteral("more than one statement")};
      return false;
    }
  }
  return true;
}

bool bindAll(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& params, DbError& error) {
  // SQLite reads an unbound parameter as NULL, so a short list would run with wrong values instead
  // of failing.
  if (sqlite3_bind_parameter_count(stmt) != params.size()) {
    error = {kInvalidArgument, QStringLiteral("parameter count does not match")};
    return false;
  }
  for (int i = 0; i < params.size(); ++i) {
    if (!bindValue(stmt, i + 1, params[i])) {
      error = engineError(db, sqlite3_errcode(db));
      return false;
    }
  }
  return true;
}

// Statements kept per connection: enough for the statements of a fill or an import
// and the checks around them.
constexpr int kCachedStatements = 16;

}  // namespace

bool prepareStatement(sqlite3* db, const QString& jetSql, const QVariantList& params,
                      Statement& out, DbError& error) {
  return compileStatement(db, jetSql, &out.stmt, error) && bindAll(db, out.stmt, params, error);
}

bool prepareCached(Connection& conn, const QString& jetSql, const QVariantList& params,
                   Statement& out, DbError& error) {
  // Taking removes the entry, so a statement in use is never handed out twice; a nested call with
  // the same text compiles its own copy. The key is the Jet text, so a hit also skips the
  // translation.
  out.stmt = conn.statements.take(jetSql);
  if (!out.stmt && !compileStatement(conn.db, jetSql, &out.stmt, error)) return false;
  out.cache = &conn.statements;
  out.sql = jetSql;
  return bindAll(conn.db, out.stmt, params, error);
}

sqlite3_stmt* StatementCache::take(const QString& sql) {
  // Returned statements are appended, so the search from the end meets the most recent first.
  for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
    if (entries_[i].sql == sql) {
      sqlite3_stmt* stmt = entries_[i].stmt;
      entries_.removeAt(i);
      return stmt;
    }
  }
  return nullptr;
}

void StatementCache::give(const QString& sql, sqlite3_stmt* stmt) {
  // The reset ends a read that was not run to its end, which would otherwise keep its lock on the
  // database. Its result only repeats the error of the last step and is not needed.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  for (const Entry& e : std::as_const(entries_)) {
    if (e.sql == sql) {  // the same text was in use twice at once: one copy is enough
      sqlite3_finalize(stmt);
      return;
    }
  }
  entries_.append({sql, stmt});
  // The front holds the statement returned longest ago, so the seventeenth entry pushes that one
  // out.
  if (entries_.size() > kCachedStatements) sqlite3_finalize(entries_.takeFirst().stmt);
}

// Must run before the connection is closed, as sqlite3_close refuses while statements are not
// finalized. Statements taken and not yet given back are not reached here.
void StatementCache::clear() {
  for (const Entry& e : std::as_const(entries_)) sqlite3_finalize(e.stmt);
  entries_.clear();
}

QVariant readColumn(sqlite3_stmt* stmt, int column, ColumnKind kind);  // in recordset_values.cpp

namespace {

bool parseNumberText(const QString& input, double& out) {
  QString t = input.trimmed();
  t.remove(u',');
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (!re.match(t).hasMatch()) return false;
  bool ok = false;
  out = t.toDouble(&ok);
  // "1e999" fits the pattern but not a double, and is refused here.
  return ok && std::isfinite(out);
}

}  // namespace

bool convertForColumn(const QVariant& value, ColumnKind kind, int maxLength, QVariant& out,
                      DbError& error) {
  // Always returns false, so a refusal can be returned directly or stand after || in the date
  // cases.
  auto refuse = [&](int number, const QString& what) {
    error = {number, what};
    return false;
  };
  // Null passes for every kind; whether the column allows it is left to the database.
  if (!value.isValid() || value.isNull()) {
    out = QVariant();
    return true;
  }
  const int type = value.typeId();
  const bool isText = type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
  switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Real: {
      double d = 0;
      if (type == QMetaType::Bool) d = value.toBool() ? -1 : 0;
      else if (isText) {
        if (!parseNumberText(value.toString(), d)) return refuse(kTypeConversion, QStringLiteral("not a number"));
      } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        return refuse(kTypeConversion, QStringLiteral("a date in a number column"));
      } else {
        bool ok = false;
        d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d)) return refuse(kTypeConversion, QStringLiteral("not a number"));
      }
      if (kind == ColumnKind::Integer) {
        // Halves go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
        const double r = std::nearbyint(d);
        // The limit lies just under the largest 64-bit integer, about 9.223e18; casting a double
        // beyond that range is undefined.
        if (std::abs(r) > 9.2e18) return refuse(kTypeConversion, QStringLiteral("number too large"));
        out = static_cast<qlonglong>(r);
      } else {
        out = d;
      }
      return true;
    }
    case ColumnKind::Date: {
      if (type == QMetaType::QDate) { out = value; return value.toDate().isValid() || refuse(kTypeConversion, QStringLiteral("invalid date")); }
      if (type == QMetaType::QDateTime) { out = value; return value.toDateTime().isValid() || refuse(kTypeConversion, QStringLiteral("invalid date")); }
      if (isText) {
        const QString s = value.toString();
        // The stored form is tried first, so text in that form is not left to dateValue's reading.
        if (auto stored = parseStoredDate(s)) { out = *stored; return true; }
        if (auto d = dateValue(s)) { out = *d; return true; }
      }
      return refuse(kTypeConversion, QStringLiteral("not a date"));
    }
    case ColumnKind::Bool: {
      if (type == QMetaType::Bool) { out = value; return true; }
      if (isText) {
        const QString s = value.toString().trimmed().toLower();
        // Text must be one of these words or numbers, so "2" is refused, while a numeric 2 counts
        // as true below.
        if (s == QLatin1String("true") || s == QLatin1String("-1") || s == QLatin1String("1")) { out = true; return true; }
        if (s == QLatin1String("false") || s == QLatin1String("0")) { out = false; return true; }
        return refuse(kTypeConversion, QStringLiteral("not a Yes/No value"));
      }
      bool ok = false;
      const double d = value.toDouble(&ok);
      if (!ok) return refuse(kTypeConversion, QStringLiteral("not a Yes/No value"));
      out = d != 0;
      return true;
    }
    case ColumnKind::Text: {
      QString s;
      if (type == QMetaType::Double || type == QMetaType::Float) s = generalNumber(value.toDouble());
      else if (type == QMetaType::Bool) s = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
      else if (type == QMetaType::QDate) s = storedDate(value.toDate());
      else if (type == QMetaType::QDateTime) s = storedDateTime(value.toDateTime());
      else s = value.toString();
      // The length is checked after conversion, on the text that will be stored, and counted in
      // UTF-16 units, so a character outside the basic plane counts as two.
      if (maxLength > 0 && s.size() > maxLength) return refuse(kValueTooLong, QStringLiteral("text longer than its column"));
      out = s;
      return true;
    }
    case ColumnKind::Other:
      out = value;
      return true;
  }
  out = value;
  return true;
}

}  // namespace platform::db
