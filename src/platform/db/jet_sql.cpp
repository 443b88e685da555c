/*
 * Lets SQLite run statements written in the Jet dialect. translateJetSql() rewrites the text of a
 * statement, while registerJetFunctions() gives a connection the functions and the text collation
 * that the rewritten text and the column types rely on, so a connection needs it before such
 * statements are prepared. The collation, instr and strcomp share one table of character weights,
 * and dates pass through one stored text form. Functions added by the program wait in a
 * process-wide list, from which each connection takes those present when it is registered.
 */
#include "platform/db/jet_sql.h"

#include <sqlite3.h>

#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"

namespace platform::db {

// ---------------------------------------------------------------------------------
// Collation

namespace {

// Each letter owns eight consecutive weights, its variants following the plain form: a is 0x1000,
// ă 0x1001, â 0x1002, b 0x1008, z 0x10C8. ASCII characters that are not letters keep their code,
// below 0x80, and everything else lands above z.
constexpr char32_t kLetterBase = 0x1000;
constexpr char32_t kOtherBase = 0x100000;

constexpr char32_t letterWeight(char letter, int variant) {
  return kLetterBase + static_cast<char32_t>(letter - 'a') * 8 + static_cast<char32_t>(variant);
}

// The sort weight of one character: letters without regard to case, in the Romanian
// order (a ă â b ... i î ... s ș t ț ... z); "ã" stands for "ă"; the cedilla and comma
// forms of ş and ţ are one letter. Digits and punctuation sort before letters.
char32_t weightOf(char32_t c) {
  if (c < 0x80) {
    if (c >= 'A' && c <= 'Z') c += 32;
    if (c >= 'a' && c <= 'z') return letterWeight(static_cast<char>(c), 0);
    return c;
  }
  switch (c) {
    case 0x0103: case 0x0102: case 0x00E3: case 0x00C3: return letterWeight('a', 1);
    case 0x00E2: case 0x00C2: return letterWeight('a', 2);
    case 0x00EE: case 0x00CE: return letterWeight('i', 1);
    case 0x015F: case 0x015E: case 0x0219: case 0x0218: return letterWeight('s', 1);
    case 0x0163: case 0x0162: case 0x021B: case 0x021A: return letterWeight('t', 1);
    default: break;
  }
  // Folded, so that É and é weigh the same.
  return kOtherBase + QChar::toCaseFolded(c);
}

// Decodes the next code point of UTF-8 text (invalid bytes are taken one by one).
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
  // Takes at least one byte per call, so callers' loops end on damaged text too. A sequence that
  // breaks off gives U+FFFD, and the byte that broke it is left for the next call.
  const unsigned char b = *p++;
  if (b < 0x80) return b;
  int extra = 0;
  char32_t cp = 0;
  if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; }
  else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; }
  else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; }
  else return b;
  for (int i = 0; i < extra; ++i) {
    if (p >= end || (*p & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

// The first differing weight decides, and a text that is the beginning of the other sorts first.
// "sz" comes before "șa", because s (0x1090) against ș (0x1091) settles it before z is looked at.
// A result of 0 also makes "=" and unique indexes on such columns treat "ANA" and "ana" as the
// same value.
int collateUtf8(void*, int n1, const void* s1, int n2, const void* s2) {
  auto p1 = static_cast<const unsigned char*>(s1);
  auto p2 = static_cast<const unsigned char*>(s2);
  const unsigned char* e1 = p1 + n1;
  const unsigned char* e2 = p2 + n2;
  while (p1 < e1 && p2 < e2) {
    const char32_t w1 = weightOf(nextCodePoint(p1, e1));
    const char32_t w2 = weightOf(nextCodePoint(p2, e2));
    if (w1 != w2) return w1 < w2 ? -1 : 1;
  }
  if (p1 < e1) return 1;
  if (p2 < e2) return -1;
  return 0;
}

char32_t weightOfUnit(QChar ch) { return weightOf(ch.unicode()); }

}  // namespace

// The same order as collateUtf8() for text already in memory, taken one UTF-16 unit at a time.
int compareText(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char32_t w1 = weightOfUnit(a[i]);
    const char32_t w2 = weightOfUnit(b[i]);
    if (w1 != w2) return w1 < w2 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Positions count from 1 and 0 means not found: "ARE" in "Ana are" gives 5. An empty needle is
// found at start itself, up to one past the end: in "abc", start 4 gives 4 and start 5 gives 0.
int instrText(QStringView haystack, QStringView needle, int start) {
  if (start < 1) start = 1;
  const qsizetype from = start - 1;
  if (from > haystack.size()) return 0;
  if (needle.isEmpty()) return start;
  std::vector<char32_t> n(static_cast<size_t>(needle.size()));
  for (qsizetype i = 0; i < needle.size(); ++i) n[static_cast<size_t>(i)] = weightOfUnit(needle[i]);
  std::vector<char32_t> h(static_cast<size_t>(haystack.size()));
  for (qsizetype i = 0; i < haystack.size(); ++i) h[static_cast<size_t>(i)] = weightOfUnit(haystack[i]);
  // The sizes are unsigned, so the difference is taken only when it cannot wrap. With i at most
  // last, h[i + k] below stays inside the text.
  const size_t last = h.size() >= n.size() ? h.size() - n.size() : 0;
  if (h.size() < n.size()) return 0;
  for (size_t i = static_cast<size_t>(from); i <= last; ++i) {
    size_t k = 0;
    while (k < n.size() && h[i + k] == n[k]) ++k;
    if (k == n.size()) return static_cast<int>(i) + 1;
  }
  return 0;
}

// SQLite does not enforce the length in a declared type; it is there for code that reads the
// declaration. The collation must be registered on the connection before such a column is compared
// or sorted.
QString textColumnType(int maxLength) {
  return QStringLiteral("TEXT(%1) COLLATE %2").arg(maxLength).arg(QLatin1String(kTextCollation));
}

QString memoColumnType() {
  return QStringLiteral("MEMO COLLATE %1").arg(QLatin1String(kTextCollation));
}

// ---------------------------------------------------------------------------------
// Dates

QString storedDate(const QDate& date) {
  // Year first and zero-padded, so that comparing the texts compares the dates.
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString storedDateTime(const QDateTime& dt) {
  if (!dt.isValid()) return QString();
  // Midnight is stored as the date alone, so a date with time 00:00 equals the same date stored
  // without a time.
  if (dt.time() == QTime(0, 0)) return storedDate(dt.date());
  return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> parseStoredDate(const QString& text) {
  // One-digit months, days and hours are accepted, but a time needs its minutes. The pattern
  // checks only the shape: 2024-02-30 matches and is then turned down by QDate.
  static const QRegularExpression re(
      QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (!d.isValid()) return std::nullopt;
  QTime t(0, 0);
  if (m.capturedLength(4) > 0) {
    t = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
              m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
    if (!t.isValid()) return std::nullopt;
  }
  return QDateTime(d, t);
}

std::optional<QDate> dateValue(const QString& text) {
  // The stored form is tried first, and any time in it is dropped.
  if (auto stored = parseStoredDate(text)) return stored->date();
  return parseDate(text.trimmed());
}

// ---------------------------------------------------------------------------------
// Functions

namespace {

// NULL becomes an empty text here, so functions that must answer NULL for NULL test for it before
// calling.
QString valueText(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return generalNumber(sqlite3_value_double(v));
    case SQLITE_NULL: return QString();
    default: {
      // The text is asked for before its size, because the call may convert the value and so
      // change its byte count.
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
  }
}

void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray u = s.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes; u is gone once this function returns.
  sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  int start = 1;
  int first = 0;
  if (argc == 3) {
    // With three arguments the start comes first, as in instr(3, text, sought). A start below 1
    // fails the whole statement.
    start = static_cast<int>(sqlite3_value_int64(argv[0]));
    if (start < 1) return sqlite3_result_error(ctx, "instr: invalid start", -1);
    first = 1;
  }
  sqlite3_result_int(ctx, instrText(valueText(argv[first]), valueText(argv[first + 1]), start));
}

// A stored text of plain ASCII characters, read from its bytes: nothing for any other
// value (a number, a text with a letter beyond ASCII), which is read as a QString.
std::optional<std::string_view> asciiText(sqlite3_value* v) {
  if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const int n = sqlite3_value_bytes(v);
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return std::nullopt;
  // The view points into SQLite's value, so it is good only during the call that received the
  // argument.
  return std::string_view(p, static_cast<size_t>(n));
}

// lcase and ucase of an ASCII text, as QString's change its letters: A-Z and a-z alone.
void asciiCase(sqlite3_context* ctx, sqlite3_value* v, std::string_view t, char from, char to) {
  // The range is the 26 letters beginning at from. Below, a letter moves by its distance from
  // there: with 'A' and 'a', D is 3 on and becomes d.
  const auto change = [&](char c) { return c >= from && c <= static_cast<char>(from + 25); };
  // A text with nothing to change is answered with the argument itself, without going through the
  // buffer.
  if (std::none_of(t.begin(), t.end(), change)) return sqlite3_result_value(ctx, v);
  thread_local std::string out;
  out.assign(t);
  for (char& c : out)
    if (change(c)) c = static_cast<char>(c - from + to);
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void fnLcase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (const std::optional<std::string_view> t = asciiText(argv[0])) return asciiCase(ctx, argv[0], *t, 'A', 'a');
  resultText(ctx, valueText(argv[0]).toLower());
}

void fnUcase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (const std::optional<std::string_view> t = asciiText(argv[0])) return asciiCase(ctx, argv[0], *t, 'a', 'A');
  resultText(ctx, valueText(argv[0]).toUpper());
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // For ASCII, bytes and characters are the same number; other texts are counted in UTF-16 units
  // below, so "ș" is 1 although it takes two bytes.
  if (const std::optional<std::string_view> t = asciiText(argv[0])) return sqlite3_result_int64(ctx, qint64(t->size()));
  sqlite3_result_int64(ctx, valueText(argv[0]).size());
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // -1 is Jet's True, the same value translateJetSql() writes for the word true. NULL gives an
  // answer here, not NULL.
  sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto d = dateValue(valueText(argv[0]));
  // A text that is no date stops the statement instead of giving NULL.
  if (!d) return sqlite3_result_error(ctx, "DateValue: type mismatch", -1);
  resultText(ctx, storedDate(*d));
}

void fnTrim(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // Takes tabs and line breaks off both ends too, not only spaces.
  resultText(ctx, valueText(argv[0]).trimmed());
}

void fnStrComp(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const QString a = valueText(argv[0]);
  const QString b = valueText(argv[1]);
  // Only an explicit 0 as third argument compares by character code: strcomp('a', 'A') is 0, while
  // strcomp('a', 'A', 0) is 1.
  const bool binar = argc == 3 && sqlite3_value_int64(argv[2]) == 0;
  const int c = binar ? a.compare(b) : compareText(a, b);
  sqlite3_result_int(ctx, c < 0 ? -1 : c > 0 ? 1 : 0);
}

// Numbers pass through with their type. For a text, a whole result is returned as an integer and
// any other as a real, so 12.0 comes back as 12.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    case SQLITE_FLOAT: return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    default: break;
  }
  const double v = Val(valueText(argv[0]));
  if (v == static_cast<double>(static_cast<qint64>(v)) && std::abs(v) < 9e15)
    sqlite3_result_int64(ctx, static_cast<qint64>(v));
  else
    sqlite3_result_double(ctx, v);
}

// The program's functions of one value (addSqlFunction).
struct ProgramFunction {
  QByteArray name;
  SqlFunction fn;
  // May be empty; every value then goes through fn.
  SqlTextFastPath fast;
};

QMutex& programFunctionsMutex() {
  // Built on first use, so addSqlFunction() can be called even while other files' static objects
  // are being set up.
  static QMutex m;
  return m;
}

// Each function's entry stays where it is for the process's life (the connections hold
// its address).
std::deque<ProgramFunction>& programFunctions() {
  // Adding at the end of a deque leaves the existing elements in place; a vector could move them
  // and break the addresses the connections hold.
  static std::deque<ProgramFunction> f;
  return f;
}

QVariant argumentValue(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    default: return QVariant(valueText(v));
  }
}

// Calls the program function found through the user data pointer. A text goes to the fast form
// first, which answers it or asks with Read for the general way; numbers and NULL go straight to
// fn as a QVariant.
void fnProgram(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* f = static_cast<const ProgramFunction*>(sqlite3_user_data(ctx));
  if (f->fast && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    // A statement reads one column through the function at several places of a row: the
    // last text read is answered again without being read.
    thread_local struct {
      const ProgramFunction* f = nullptr;
      std::string text, out;
      SqlTextFast kind = SqlTextFast::Read;
    } last;
    // The remembered answer belongs to one function and one exact text, so the function must give
    // the same result for the same text each time. When fast is called, last.out still holds the
    // former answer.
    if (last.f != f || last.text.size() != static_cast<size_t>(size) || std::memcmp(last.text.data(), text, size) != 0) {
      last.f = f;
      last.text.assign(text, static_cast<size_t>(size));
      last.kind = f->fast(text, size, last.out);
    }
    switch (last.kind) {
      case SqlTextFast::Unchanged: return sqlite3_result_value(ctx, argv[0]);
      case SqlTextFast::Written:
        return sqlite3_result_text(ctx, last.out.data(), static_cast<int>(last.out.size()), SQLITE_TRANSIENT);
      case SqlTextFast::Read: break;
    }
  }
  const QVariant argument = argumentValue(argv[0]);
  const QVariant result = f->fn(argument);
  if (!result.isValid() || result.isNull()) return sqlite3_result_null(ctx);
  // Only these types stay numbers; anything else is answered as its text, so a bool true becomes
  // "true".
  switch (result.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
      return sqlite3_result_int64(ctx, result.toLongLong());
    case QMetaType::Double:
      return sqlite3_result_double(ctx, result.toDouble());
    default:
      break;
  }
  const QString text = result.toString();
  // The stored text itself, unchanged: passed on as it is.
  if (argument.typeId() == QMetaType::QString && text.isSharedWith(argument.toString()))
    return sqlite3_result_value(ctx, argv[0]);
  resultText(ctx, text);
}

}  // namespace

// Reaches only connections registered afterwards. Each function takes one argument, and since the
// list is registered in order, after the built-in ones, a later function of the same name replaces
// an earlier one.
void addSqlFunction(const char* name, SqlFunction fn, SqlTextFastPath fast) {
  const QMutexLocker lock(&programFunctionsMutex());
  programFunctions().push_back({QByteArray(name), fn, fast});
}

bool registerJetFunctions(sqlite3* db) {
  // Deterministic lets the engine call a function once for constant arguments and reuse the
  // result, so none may depend on anything but its arguments.
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  struct Fn {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
  };
  static const Fn fns[] = {
      {"instr", 2, fnInstr},      {"instr", 3, fnInstr},          {"lcase", 1, fnLcase},
      {"ucase", 1, fnUcase},      {"len", 1, fnLen},              {"jet_isnull", 1, fnIsNull},
      {"datevalue", 1, fnDateValue}, {"val", 1, fnVal},     {"trim", 1, fnTrim},
      {"strcomp", 2, fnStrComp},  {"strcomp", 3, fnStrComp},
  };
  for (const Fn& f : fns)
    if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
      return false;
  {
    // Held for the whole loop, because adding to the list meanwhile would invalidate its
    // iterators.
    const QMutexLocker lock(&programFunctionsMutex());
    for (const ProgramFunction& f : programFunctions())
      if (sqlite3_create_function_v2(db, f.name.constData(), 1, flags, const_cast<ProgramFunction*>(&f), fnProgram,
                                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
  }
  return sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collateUtf8,
                                     nullptr) == SQLITE_OK;
}

// ---------------------------------------------------------------------------------
// Translation

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A Jet date literal's content: m/d/yyyy (US order), optionally with a time
// h:mm[:ss] [AM|PM]; also yyyy-mm-dd.
std::optional<QString> jetDateLiteral(const QString& content) {
  static const QRegularExpression us(QStringLiteral(
      "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(AM|PM)?)?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = us.match(content);
  if (m.hasMatch()) {
    int year = m.captured(3).toInt();
    // Two-digit years split at 30: 29 is 2029 and 30 is 1930.
    if (m.capturedLength(3) <= 2) year += year < 30 ? 2000 : 1900;
    const QDate d(year, m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid()) return std::nullopt;
    QTime t(0, 0);
    if (m.capturedLength(4) > 0) {
      int h = m.captured(4).toInt();
      const QString ampm = m.captured(7).toUpper();
      // 2:30 PM becomes 14:30, 12 PM stays 12 and 12 AM becomes 0.
      if (ampm == QLatin1String("PM") && h < 12) h += 12;
      if (ampm == QLatin1String("AM") && h == 12) h = 0;
      t = QTime(h, m.captured(5).toInt(), m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
      if (!t.isValid()) return std::nullopt;
    }
    return storedDateTime(QDateTime(d, t));
  }
  if (auto iso = parseStoredDate(content)) return storedDateTime(*iso);
  return std::nullopt;
}

qsizetype skipSpaces(const QString& s, qsizetype i) {
  while (i < s.size() && s[i].isSpace()) ++i;
  return i;
}

QChar lastNonSpace(const QString& out) {
  // Looks at the translated text, so words already dropped do not count.
  for (qsizetype i = out.size() - 1; i >= 0; --i)
    if (!out[i].isSpace()) return out[i];
  return QChar();
}

}  // namespace

// One pass over the text, copying each piece to out or its SQLite form in its place. Quoted texts,
// bracketed names and numbers are taken whole, so no keyword is found inside them. "select top 5 *
// from valute;" becomes "select * from valute LIMIT 5".
QString translateJetSql(const QString& s) {
  QString out;
  out.reserve(s.size() + 16);
  qsizetype i = 0;
  const qsizetype n = s.size();
  int depth = 0;
  bool afterSelect = false;  // right after SELECT (and DISTINCT/ALL), where TOP may stand
  // -1 means no TOP was met; TOP 0 is a real limit and gives LIMIT 0.
  qint64 limit = -1;
  while (i < n) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      // Quoted text, copied as it is ('' and "" are the doubled quotes).
      const qsizetype start = i++;
      while (i < n) {
        if (s[i] == c) {
          if (i + 1 < n && s[i + 1] == c) { i += 2; continue; }
          ++i;
          // A quote never closed runs to the end of the text.
          break;
        }
        ++i;
      }
      out += QStringView(s).mid(start, i - start);
      afterSelect = false;
      continue;
    }
    if (c == u'[') {
      const qsizetype close = s.indexOf(u']', i);
      // A bracket without its partner takes the rest of the statement.
      const qsizetype end = close < 0 ? n : close + 1;
      out += QStringView(s).mid(i, end - i);
      i = end;
      afterSelect = false;
      continue;
    }
    if (c == u'#') {
      const qsizetype close = s.indexOf(u'#', i + 1);
      // #3/5/2024# becomes '2024-03-05'. When the content is no date, or the next mark is too far
      // off, the # is copied alone and the scan goes on right after it.
      if (close > i && close - i <= 40) {
        if (auto lit = jetDateLiteral(s.mid(i + 1, close - i - 1))) {
          out += u'\'' + *lit + u'\'';
          i = close + 1;
          afterSelect = false;
          continue;
        }
      }
      out += c;
      ++i;
      continue;
    }
    if (c.isDigit()) {
      // Letters attached to a number stay with it, so 1e5 is one piece.
      const qsizetype start = i;
      while (i < n && (isWordChar(s[i]) || s[i] == u'.')) ++i;
      out += QStringView(s).mid(start, i - start);
      afterSelect = false;
      continue;
    }
    if (isWordStart(c)) {
      const qsizetype start = i;
      while (i < n && isWordChar(s[i])) ++i;
      const QString word = s.mid(start, i - start);
      const QString lw = word.toLower();
      // After a dot the word is a column name, so t.top or t.true is left alone.
      const bool qualified = lastNonSpace(out) == u'.';
      if (qualified) {
        out += word;
      } else if (lw == QLatin1String("true") || lw == QLatin1String("false")) {
        out += lw == QLatin1String("true") ? QStringLiteral("-1") : QStringLiteral("0");
      } else if (lw == QLatin1String("distinctrow")) {
        // The next word still counts as following SELECT, so a TOP after DISTINCTROW is
        // recognised.
        i = skipSpaces(s, i);
        continue;  // keeps afterSelect
      } else if (lw == QLatin1String("select")) {
        out += word;
        afterSelect = true;
        continue;
      } else if (afterSelect && (lw == QLatin1String("distinct") || lw == QLatin1String("all"))) {
        out += word;
        continue;
      } else if (afterSelect && depth == 0 && limit < 0 && lw == QLatin1String("top")) {
        const qsizetype j = skipSpaces(s, i);
        qsizetype k = j;
        while (k < n && s[k].isDigit()) ++k;
        // Without a number after it, top is an ordinary name, as in "select top from t". The depth
        // test above keeps to the outermost SELECT, as the LIMIT goes at the end of the whole
        // statement.
        if (k > j && (k == n || !isWordChar(s[k]))) {
          limit = s.mid(j, k - j).toLongLong();
          i = skipSpaces(s, k);
          continue;  // TOP N removed; the select list follows
        }
        out += word;
      } else if (lw == QLatin1String("delete")) {
        out += word;
        // "delete * from valute" becomes "delete from valute". The star goes only when the whole
        // word FROM follows it.
        const qsizetype j = skipSpaces(s, i);
        if (j < n && s[j] == u'*') {
          const qsizetype k = skipSpaces(s, j + 1);
          if (s.mid(k, 4).compare(QLatin1String("from"), Qt::CaseInsensitive) == 0 &&
              (k + 4 >= n || !isWordChar(s[k + 4])))
            i = j + 1;  // drops the "*"
        }
      } else if (lw == QLatin1String("isnull") && skipSpaces(s, i) < n && s[skipSpaces(s, i)] == u'(') {
        // ISNULL is an operator in SQLite, so the call needs another name; "x isnull" without a
        // parenthesis is left as it is.
        out += QStringLiteral("jet_isnull");
      } else {
        out += word;
      }
      afterSelect = false;
      continue;
    }
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    // Spaces may stand between SELECT and TOP; any other character ends the place where TOP is
    // understood.
    if (!c.isSpace()) afterSelect = false;
    out += c;
    ++i;
  }
  if (limit >= 0) {
    // Trailing semicolons are removed first, since a LIMIT after one would fall outside the
    // statement.
    qsizetype end = out.size();
    while (end > 0 && (out[end - 1].isSpace() || out[end - 1] == u';')) --end;
    out.truncate(end);
    out += QStringLiteral(" LIMIT ") + QString::number(limit);
  }
  return out;
}

}  // namespace platform::db
