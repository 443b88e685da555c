// The values of a recordset's rows: packed in memory column by column, read back in the
// column's kind, compared by a find's criterion; and the test that tells a plain query over
// one table (each row one row of the table), on which the updatable and lazy kinds rest.
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/db_internal.h"
#include "platform/db/jet_sql.h"
#include "platform/db/recordset_data.h"

namespace platform::db {

namespace {

// Folds the sign into the lowest bit so that numbers near zero stay short as varints whichever
// their sign: 0, -1, 1, -2 become 0, 1, 2, 3. The left shift is done unsigned because shifting the
// top bit out of a signed value could overflow; v >> 63 is all ones for a negative number and 0
// otherwise.
quint64 zigzag(qint64 v) { return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63); }
// Undoes zigzag: ~(z & 1) + 1 is 0 for an even z and all ones for an odd one, so 3 gives 1 ^ all
// ones = -2.
qint64 unzigzag(quint64 z) { return static_cast<qint64>((z >> 1) ^ (~(z & 1) + 1)); }

// Writes seven bits a byte, lowest first, with the high bit set on all but the last byte: 300
// becomes AC 02. Zero still takes one byte, and a full 64-bit value takes ten.
void putVarint(std::string& out, quint64 v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Leaves p just past the number; skipValue and decodeValue rely on this to reach the bytes that
// follow a length. It stops only at a byte with a clear high bit, so p must stand where putVarint
// began writing.
quint64 getVarint(const char*& p) {
  quint64 v = 0;
  int shift = 0;
  for (;;) {
    const auto b = static_cast<unsigned char>(*p++);
    // The cast comes before the shift because the shift passes 31 for large values.
    v |= static_cast<quint64>(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
    shift += 7;
  }
}

}  // namespace

void encodeColumn(std::string& out, sqlite3_stmt* stmt, int col) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: out.push_back(kNull); break;
    case SQLITE_INTEGER: {
      const qint64 v = sqlite3_column_int64(stmt, col);
      out.push_back(kInt);
      putVarint(out, zigzag(v));
      break;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(stmt, col);
      // Below 1e15 a double holds whole numbers exactly, so the trip through qint64 loses nothing:
      // 250000.0 takes a tag and three bytes instead of a tag and eight. Negative zero would lose
      // its sign as an integer, and NaN and infinities fail the first test, so these go to kReal.
      if (std::abs(d) < 1e15 && d == std::trunc(d) && !(d == 0 && std::signbit(d))) {
        // A tag apart from kInt, so that decodeValue gives back a double and the field's type
        // doesn't vary with its value.
        out.push_back(kWholeReal);
        putVarint(out, zigzag(static_cast<qint64>(d)));
        break;
      }
      out.push_back(kReal);
      out.append(reinterpret_cast<const char*>(&d), sizeof d);
      break;
    }
    case SQLITE_BLOB: {
      const void* p = sqlite3_column_blob(stmt, col);
      const int n = sqlite3_column_bytes(stmt, col);
      out.push_back(kBlob);
      putVarint(out, static_cast<quint64>(n));
      out.append(static_cast<const char*>(p), static_cast<size_t>(n));
      break;
    }
    default: {
      // The text is fetched before its size: sqlite3_column_text may convert the value to UTF-8,
      // and the size must be that of the converted bytes. It counts bytes, not characters.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      const int n = sqlite3_column_bytes(stmt, col);
      out.push_back(kText);
      putVarint(out, static_cast<quint64>(n));
      out.append(p, static_cast<size_t>(n));
      break;
    }
  }
}

// Rows carry no table of offsets, so storedRaw reaches field n by calling this n times from the
// start of the row. Each tag written by encodeColumn needs its matching step here and in
// decodeValue, or every later field of the row is misread.
const char* skipValue(const char* p) {
  switch (*p++) {
    case kInt:
    case kWholeReal: getVarint(p); return p;
    case kReal: return p + sizeof(double);
    case kText:
    case kBlob: {
      const quint64 n = getVarint(p);
      return p + n;
    }
    // A Null is its tag alone, with nothing after it to skip.
    default: return p;
  }
}

QVariant decodeValue(const char* p) {
  switch (*p++) {
    case kInt: {
      return QVariant::fromValue(static_cast<qlonglong>(unzigzag(getVarint(p))));
    }
    case kWholeReal: return static_cast<double>(unzigzag(getVarint(p)));
    case kReal: {
      double d;
      // Values are packed without padding, so p may not be aligned for a double; copying the bytes
      // avoids reading through a misaligned pointer.
      std::memcpy(&d, p, sizeof d);
      return d;
    }
    case kText: {
      const quint64 n = getVarint(p);
      // The text is copied out of the row, as is the blob below, so the result doesn't depend on
      // the row's storage.
      return QString::fromUtf8(p, static_cast<qsizetype>(n));
    }
    case kBlob: {
      const quint64 n = getVarint(p);
      return QByteArray(p, static_cast<qsizetype>(n));
    }
    default: return QVariant();
  }
}

QVariant applyKind(const QVariant& raw, ColumnKind kind) {
  if (!raw.isValid()) return raw;
  switch (kind) {
    case ColumnKind::Date:
      if (raw.typeId() == QMetaType::QString) {
        // Text that doesn't parse as a stored date falls through and is shown as it is, rather
        // than as Null.
        if (auto dt = parseStoredDate(raw.toString())) {
          // A time of exactly midnight can't be told from no time, so such a value comes back as a
          // plain QDate.
          if (dt->time() == QTime(0, 0)) return dt->date();
          return *dt;
        }
      }
      return raw;
    case ColumnKind::Bool:
      // Any nonzero number is true, so 1 and -1 read alike; a text in such a column is left
      // unchanged.
      if (raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Double) return raw.toDouble() != 0;
      return raw;
    default: return raw;
  }
}

namespace {

// Gives the same QVariant types as encodeColumn followed by decodeValue, without packing. Integers
// must be qlonglong, since applyKind tests for that type.
QVariant rawColumn(sqlite3_stmt* stmt, int col) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant::fromValue(static_cast<qlonglong>(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, col);
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col));
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                               sqlite3_column_bytes(stmt, col));
  }
}

bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::Short: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Bool:
      return true;
    default: return false;
  }
}

double numberOf(const QVariant& v) {
  // True counts as -1, so a true field equals a criterion of -1 but not of 1, and sorts before
  // false.
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  return v.toDouble();
}

// A value that is a whole number: an integer, a real with no fraction within the range of
// one, or a text of digits (with a sign and blanks about it); nothing for any other.
std::optional<qint64> wholeNumberOf(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Long: case QMetaType::Short:
      return v.toLongLong();
    case QMetaType::UInt: case QMetaType::ULongLong:
      // Larger unsigned values would turn negative as qint64; without a whole number,
      // compareValues goes on to compare doubles.
      if (v.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) return std::nullopt;
      return v.toLongLong();
    case QMetaType::Double: case QMetaType::Float: {
      const double d = v.toDouble();
      // -2^63 <= d < 2^63, exactly representable there as a whole number.
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) return std::nullopt;
      return static_cast<qint64>(d);
    }
    case QMetaType::QString: {
      bool ok = false;
      // A text such as "12.0" isn't accepted here; compareValues then reads it as a double.
      const qint64 n = v.toString().trimmed().toLongLong(&ok);
      return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<QDateTime> dateOf(const QVariant& v) {
  // A plain date is taken as its midnight, so it equals a date and time at 00:00 of the same day.
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QString) {
    // The stored form is tried first and keeps its time; the fallback gives a day only.
    if (auto s = parseStoredDate(v.toString())) return s;
    if (auto d = dateValue(v.toString())) return QDateTime(*d, QTime(0, 0));
  }
  return std::nullopt;
}

// Compares a field's value with a criterion's value; nullopt when they cannot be
// compared (Null on either side never matches).
std::optional<int> compareValues(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull()) return std::nullopt;
  auto sign = [](double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); };
  const bool aDate = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
  const bool bDate = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
  // One date is enough to compare both sides as dates. A number has no date form in dateOf, so a
  // date against a number is not comparable.
  if (aDate || bDate) {
    const auto da = dateOf(a), db = dateOf(b);
    if (!da || !db) return std::nullopt;
    return *da < *db ? -1 : (*db < *da ? 1 : 0);
  }
  if (isNumber(a) || isNumber(b)) {
    // Whole numbers (a key, a text of digits) compare as whole numbers: as doubles two
    // keys above 2^53 apart by a little would be one.
    const std::optional<qint64> ia = wholeNumberOf(a), ib = wholeNumberOf(b);
    if (ia && ib) return *ia < *ib ? -1 : (*ib < *ia ? 1 : 0);
    bool okA = true, okB = true;
    const double x = isNumber(a) ? numberOf(a) : a.toString().trimmed().toDouble(&okA);
    const double y = isNumber(b) ? numberOf(b) : b.toString().trimmed().toDouble(&okB);
    // A text that is no number, such as "abc" against 5, is not comparable, instead of counting as
    // 0.
    if (!okA || !okB) return std::nullopt;
    return sign(x - y);
  }
  return compareText(a.toString(), b.toString());
}

}  // namespace

bool matchesCriterion(const QVariant& fieldValue, const Criterion& criterion) {
  if (criterion.op == Criterion::StartsWith) {
    // This branch doesn't go through compareValues, so it needs its own test for Null.
    if (!fieldValue.isValid() || criterion.value.isNull()) return false;
    const QString prefix = criterion.value.toString();
    // Numbers are matched by their written form: 1234 starts with 12.
    const QString text = fieldValue.toString();
    return text.size() >= prefix.size() && compareText(QStringView(text).left(prefix.size()), prefix) == 0;
  }
  const std::optional<int> c = compareValues(fieldValue, criterion.value);
  const Criterion::Op op = criterion.op;
  // Comes before the operators so that NotEqual fails too: a Null field is not found by "not equal
  // to 5".
  if (!c) return false;
  switch (op) {
    case Criterion::Equal: return *c == 0;
    case Criterion::NotEqual: return *c != 0;
    case Criterion::Less: return *c < 0;
    case Criterion::LessOrEqual: return *c <= 0;
    case Criterion::Greater: return *c > 0;
    case Criterion::GreaterOrEqual: return *c >= 0;
    case Criterion::StartsWith: break;
  }
  return false;
}

QString bracket(const QString& name) { return u'[' + name + u']'; }

// Where the FROM of a plain query over one table begins: "select [top N] [distinctrow]
// <columns> from <table> [where …] [order by …] [limit …]", naming the table itself, with
// no DISTINCT, GROUP BY, HAVING, compound or join at its top level and no comment; -1 for
// any other text. Each row of such a query is one row of the table.
qsizetype plainSelectFrom(const QString& sql, const QString& table) {
  enum Kind { Word, Name, String, Punct };
  struct Token {
    Kind kind;
    QString text;
    qsizetype at;
  };
  std::vector<Token> top;  // the tokens outside parentheses
  int depth = 0;
  for (qsizetype i = 0; i < sql.size();) {
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    if (c.isSpace()) {
      ++i;
      continue;
    }
    // Only reached between tokens, so a "--" inside a quoted text doesn't refuse the query.
    if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*')) return -1;
    if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
      const QChar close = c == u'[' ? QChar(u']') : c;
      QString text;
      qsizetype j = i + 1;
      for (;; ++j) {
        if (j >= sql.size()) return -1;
        if (sql[j] != close) {
          // A doubled quote stands for one quote character, so 'it''s' is a single token; square
          // brackets have no such doubling.
          text += sql[j];
        } else if (close != u']' && j + 1 < sql.size() && sql[j + 1] == close) {
          text += close;
          ++j;
        } else {
          break;
        }
      }
      // Name and String are kept apart from Word so that a column written [group] or a text 'from'
      // isn't taken for a keyword.
      if (depth == 0) top.push_back({c == u'\'' ? String : Name, text, i});
      i = j + 1;
      continue;
    }
    if (c.isLetter() || c == u'_') {
      qsizetype j = i;
      while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$')) ++j;
      // Words inside parentheses are dropped, so the FROM or JOIN of a subquery neither ends the
      // search nor refuses the query.
      if (depth == 0) top.push_back({Word, sql.mid(i, j - i), i});
      i = j;
      continue;
    }
    if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      if (--depth < 0) return -1;
    } else if (depth == 0) {
      top.push_back({Punct, QString(c), i});
    }
    ++i;
  }
  if (depth != 0) return -1;
  auto isWord = [](const Token& t, const char* word) {
    return t.kind == Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  };
  if (top.empty() || !isWord(top[0], "select")) return -1;
  for (const Token& t : top)
    for (const char* refused : {"distinct", "group", "having", "union", "intersect", "except", "join"})
      if (isWord(t, refused)) return -1;
  size_t from = 1;
  while (from < top.size() && !isWord(top[from], "from")) ++from;
  if (from + 1 >= top.size()) return -1;
  const Token& name = top[from + 1];
  if ((name.kind != Word && name.kind != Name) || compareText(name.text, table) != 0) return -1;
  if (from + 2 < top.size()) {
    const Token& after = top[from + 2];
    const bool lastSemicolon = after.kind == Punct && after.text == QLatin1String(";") && from + 3 == top.size();
    // Anything else after the table, such as an alias, a comma and second table, or a dot, refuses
    // the query.
    if (!lastSemicolon && !isWord(after, "where") && !isWord(after, "order") && !isWord(after, "limit")) return -1;
  }
  // An offset into sql itself, not an index of tokens, so the text can be cut there.
  return top[from].at;
}

// Reads straight from a statement standing on a row, giving a value in the form
// RecordsetData::stored gives for a kept row.
QVariant readColumn(sqlite3_stmt* stmt, int column, ColumnKind kind) {
  return applyKind(rawColumn(stmt, column), kind);
}

}  // namespace platform::db
