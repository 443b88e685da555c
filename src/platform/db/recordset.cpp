#include "platform/db/recordset.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/db_internal.h"
#include "platform/db/jet_sql.h"
#include "platform/db/recordset_data.h"

namespace platform::db {

namespace {

quint64 zigzag(qint64 v) { return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63); }
qint64 unzigzag(quint64 z) { return static_cast<qint64>((z >> 1) ^ (~(z & 1) + 1)); }

void putVarint(std::string& out, quint64 v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

quint64 getVarint(const char*& p) {
  quint64 v = 0;
  int shift = 0;
  for (;;) {
    const auto b = static_cast<unsigned char>(*p++);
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
      if (std::abs(d) < 1e15 && d == std::trunc(d) && !(d == 0 && std::signbit(d))) {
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
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      const int n = sqlite3_column_bytes(stmt, col);
      out.push_back(kText);
      putVarint(out, static_cast<quint64>(n));
      out.append(p, static_cast<size_t>(n));
      break;
    }
  }
}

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
      std::memcpy(&d, p, sizeof d);
      return d;
    }
    case kText: {
      const quint64 n = getVarint(p);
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
        if (auto dt = parseStoredDate(raw.toString())) {
          if (dt->time() == QTime(0, 0)) return dt->date();
          return *dt;
        }
      }
      return raw;
    case ColumnKind::Bool:
      if (raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Double) return raw.toDouble() != 0;
      return raw;
    default: return raw;
  }
}

namespace {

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
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  return v.toDouble();
}

std::optional<QDateTime> dateOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QString) {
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
  if (aDate || bDate) {
    const auto da = dateOf(a), db = dateOf(b);
    if (!da || !db) return std::nullopt;
    return *da < *db ? -1 : (*db < *da ? 1 : 0);
  }
  if (isNumber(a) || isNumber(b)) {
    bool okA = true, okB = true;
    const double x = isNumber(a) ? numberOf(a) : a.toString().trimmed().toDouble(&okA);
    const double y = isNumber(b) ? numberOf(b) : b.toString().trimmed().toDouble(&okB);
    if (!okA || !okB) return std::nullopt;
    return sign(x - y);
  }
  return compareText(a.toString(), b.toString());
}

}  // namespace

bool matchesCriterion(const QVariant& fieldValue, const Criterion& criterion) {
  if (criterion.op == Criterion::StartsWith) {
    if (!fieldValue.isValid() || criterion.value.isNull()) return false;
    const QString prefix = criterion.value.toString();
    const QString text = fieldValue.toString();
    return text.size() >= prefix.size() && compareText(QStringView(text).left(prefix.size()), prefix) == 0;
  }
  const std::optional<int> c = compareValues(fieldValue, criterion.value);
  const Criterion::Op op = criterion.op;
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
    if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*')) return -1;
    if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
      const QChar close = c == u'[' ? QChar(u']') : c;
      QString text;
      qsizetype j = i + 1;
      for (;; ++j) {
        if (j >= sql.size()) return -1;
        if (sql[j] != close) {
          text += sql[j];
        } else if (close != u']' && j + 1 < sql.size() && sql[j + 1] == close) {
          text += close;
          ++j;
        } else {
          break;
        }
      }
      if (depth == 0) top.push_back({c == u'\'' ? String : Name, text, i});
      i = j + 1;
      continue;
    }
    if (c.isLetter() || c == u'_') {
      qsizetype j = i;
      while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$')) ++j;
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
    if (!lastSemicolon && !isWord(after, "where") && !isWord(after, "order") && !isWord(after, "limit")) return -1;
  }
  return top[from].at;
}

QVariant readColumn(sqlite3_stmt* stmt, int column, ColumnKind kind) {
  return applyKind(rawColumn(stmt, column), kind);
}

// ---------------------------------------------------------------------------------

void RecordsetData::findUpdatability() {
  QString table;
  for (const ColumnInfo& c : columns) {
    if (c.origin.isEmpty() || c.table.isEmpty()) return;
    if (table.isEmpty()) table = c.table;
    else if (compareText(table, c.table) != 0) return;
  }
  if (table.isEmpty() || table.contains(u']')) return;
  Statement st;
  const QByteArray info = ("PRAGMA table_info(" + bracket(table) + ")").toUtf8();
  if (sqlite3_prepare_v2(conn->db, info.constData(), -1, &st.stmt, nullptr) != SQLITE_OK) return;
  QString keyName;
  int pkCount = 0;
  while (sqlite3_step(st.stmt) == SQLITE_ROW) {
    if (sqlite3_column_int(st.stmt, 5) != 0) {
      ++pkCount;
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2));
      if (type && qstricmp(type, "INTEGER") == 0)
        keyName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1)));
    }
  }
  if (pkCount != 1 || keyName.isEmpty()) return;
  for (size_t i = 0; i < columns.size(); ++i)
    if (compareText(columns[i].origin, keyName) == 0) keyField = static_cast<int>(i);
  if (keyField < 0) return;
  baseTable = table;
  // From the schema the connection has parsed: no read of the file (after another
  // workstation's write every page read is a read of the disk and a decryption).
  int autoinc = 0;
  if (sqlite3_table_column_metadata(conn->db, nullptr, table.toUtf8().constData(), keyName.toUtf8().constData(),
                                    nullptr, nullptr, nullptr, nullptr, &autoinc) == SQLITE_OK)
    autoIncrement = autoinc != 0;
}

// A plain query over a table without an INTEGER key is prepared again with the table's
// rowid as a hidden last column (the query's own columns, names and positions unchanged),
// so that its rows can be written and deleted. False (st untouched) for any other query.
bool RecordsetData::readByRowid(const QString& sql, const QVariantList& params, Statement& st) {
  QString table;
  for (const ColumnInfo& c : columns) {
    if (c.origin.isEmpty() || c.table.isEmpty()) return false;
    if (table.isEmpty()) table = c.table;
    else if (compareText(table, c.table) != 0) return false;
  }
  if (table.isEmpty() || table.contains(u']')) return false;
  QStringList names;
  int pkCount = 0;
  bool integerKey = false;
  {
    Statement info;
    const QByteArray pragma = ("PRAGMA table_info(" + bracket(table) + ")").toUtf8();
    if (sqlite3_prepare_v2(conn->db, pragma.constData(), -1, &info.stmt, nullptr) != SQLITE_OK) return false;
    while (sqlite3_step(info.stmt) == SQLITE_ROW) {
      names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 1)));
      if (sqlite3_column_int(info.stmt, 5) != 0) {
        ++pkCount;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 2));
        if (type && qstricmp(type, "INTEGER") == 0) integerKey = true;
      }
    }
  }
  // A table with an INTEGER key is written through its key (or not at all).
  if (names.isEmpty() || (pkCount == 1 && integerKey)) return false;
  QString alias;
  for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
    if (!names.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
      alias = QLatin1String(candidate);
      break;
    }
  }
  if (alias.isEmpty()) return false;
  const qsizetype at = plainSelectFrom(sql, table);
  if (at < 0) return false;
  Statement withRowid;
  DbError ignored;
  if (!prepareStatement(conn->db, sql.left(at) + QStringLiteral(", ") + alias + u' ' + sql.mid(at), params,
                        withRowid, ignored))
    return false;
  const int n = static_cast<int>(columns.size());
  if (sqlite3_column_count(withRowid.stmt) != n + 1) return false;
  auto text = [](const char* p) { return p ? QString::fromUtf8(p) : QString(); };
  for (int c = 0; c < n; ++c) {
    const ColumnInfo& info = columns[static_cast<size_t>(c)];
    if (text(sqlite3_column_name(withRowid.stmt, c)) != info.name ||
        text(sqlite3_column_origin_name(withRowid.stmt, c)) != info.origin ||
        text(sqlite3_column_table_name(withRowid.stmt, c)) != info.table)
      return false;
  }
  const char* origin = sqlite3_column_origin_name(withRowid.stmt, n);
  if (!origin || qstricmp(origin, "rowid") != 0 || compareText(text(sqlite3_column_table_name(withRowid.stmt, n)), table) != 0)
    return false;
  std::swap(st.stmt, withRowid.stmt);
  rowidName = alias;
  return true;
}

// Adds to an UPDATE's or DELETE's WHERE (by rowid) that the row still holds the values
// read: a rowid the engine has given to another row (compaction renumbers rowids) or a
// row another workstation changed meanwhile is never written.
void RecordsetData::guardRow(qint64 bookmark, QString& where, QVariantList& values) const {
  for (size_t f = 0; f < columns.size(); ++f) {
    where += QStringLiteral(" AND ") + bracket(columns[f].origin) + QStringLiteral(" IS ?");
    values << storedRaw(bookmark, static_cast<int>(f));
  }
}

bool RecordsetData::run(const QString& sql, const QVariantList& values) {
  Statement st;
  if (!prepareCached(*conn, sql, values, st, error)) return false;
  const int rc = sqlite3_step(st.stmt);
  if (rc != SQLITE_DONE) {
    error = engineError(conn->db, rc);
    return false;
  }
  return true;
}

int RecordsetData::find(const Criterion& criterion, int field, int from) const {
  if (lazy && field == keyField) return findByKey(criterion, from);
  for (int p = from; p < count(); ++p) {
    const qint64 bm = rows[static_cast<size_t>(p)];
    const QVariant v = mode == EditMode::Edit && p == pos ? buffer[static_cast<size_t>(field)] : stored(bm, field);
    if (matchesCriterion(v, criterion)) return p;
  }
  return -1;
}

// Takes the next key of an AUTOINCREMENT table at once, as the database gives an
// autonumber when a new record begins; a key taken is never given again.
bool RecordsetData::reserveKey(qint64& key) {
  sqlite3* db = conn->db;
  const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
  if (ownTransaction) {
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      error = engineError(db, rc);
      return false;
    }
  }
  auto abort = [&](int rc) {
    error = engineError(db, rc);
    if (ownTransaction) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  const QByteArray t = baseTable.toUtf8();
  qint64 seq = 0;
  bool haveSeq = false;
  {
    Statement st;
    int rc = sqlite3_prepare_v2(db, "SELECT seq FROM sqlite_sequence WHERE name = ?", -1, &st.stmt, nullptr);
    if (rc != SQLITE_OK) return abort(rc);
    sqlite3_bind_text(st.stmt, 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_ROW) {
      seq = sqlite3_column_int64(st.stmt, 0);
      haveSeq = true;
    } else if (rc != SQLITE_DONE) {
      return abort(rc);
    }
  }
  {
    Statement st;
    const QByteArray q = ("SELECT max(rowid) FROM " + bracket(baseTable)).toUtf8();
    int rc = sqlite3_prepare_v2(db, q.constData(), -1, &st.stmt, nullptr);
    if (rc != SQLITE_OK) return abort(rc);
    rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_ROW) return abort(rc);
    seq = std::max(seq, sqlite3_column_int64(st.stmt, 0));
  }
  key = seq + 1;
  {
    Statement st;
    const char* sql = haveSeq ? "UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2"
                              : "INSERT INTO sqlite_sequence (seq, name) VALUES (?1, ?2)";
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.stmt, nullptr);
    if (rc != SQLITE_OK) return abort(rc);
    sqlite3_bind_int64(st.stmt, 1, key);
    sqlite3_bind_text(st.stmt, 2, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_DONE) return abort(rc);
  }
  if (ownTransaction) {
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return abort(rc);
  }
  return true;
}

// Reads the saved row back from its table (defaults and conversions included).
bool RecordsetData::rereadRow(qint64 keyValue, qint64& bookmark) {
  QStringList cols;
  for (const ColumnInfo& c : columns) cols << bracket(c.origin);
  if (byRowid()) cols << rowidName;
  const QByteArray sql = ("SELECT " + cols.join(u',') + " FROM " + bracket(baseTable) + " WHERE " +
                          keyColumn() + " = ?")
                             .toUtf8();
  Statement st;
  int rc = sqlite3_prepare_v2(conn->db, sql.constData(), -1, &st.stmt, nullptr);
  if (rc != SQLITE_OK) return fail(engineError(conn->db, rc).number, QStringLiteral("re-read failed"));
  sqlite3_bind_int64(st.stmt, 1, keyValue);
  rc = sqlite3_step(st.stmt);
  if (rc != SQLITE_ROW) return fail(kNoCurrentRecord, QStringLiteral("the saved record cannot be read"));
  if (bookmark < 0) {
    bookmark = appendRow(st.stmt);
  } else {
    storedRows[static_cast<size_t>(bookmark)] = encodeRow(st.stmt);
  }
  return true;
}

// ---------------------------------------------------------------------------------

Recordset::Recordset() : d(std::make_unique<RecordsetData>()) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&& other) noexcept : d(std::move(other.d)) {
  other.d = std::make_unique<RecordsetData>();
}
Recordset& Recordset::operator=(Recordset&& other) noexcept {
  if (this != &other) {
    d = std::move(other.d);
    other.d = std::make_unique<RecordsetData>();
  }
  return *this;
}

Recordset::Recordset(std::shared_ptr<Connection> conn, const QString& sql, const QVariantList& params,
                     RecordsetKind kind)
    : d(std::make_unique<RecordsetData>()) {
  d->conn = std::move(conn);
  d->kind = kind;
  Statement st;
  if (!prepareStatement(d->conn->db, sql, params, st, d->error)) {
    d->conn.reset();
    return;
  }
  const int n = sqlite3_column_count(st.stmt);
  // Rows come from a query only: an action statement (delete, update, drop, insert …)
  // given as a source is refused before it runs.
  if (n == 0 || !sqlite3_stmt_readonly(st.stmt)) {
    d->error = {kNotAQuery, QStringLiteral("the source is not a query")};
    d->conn.reset();
    return;
  }
  d->columns.resize(static_cast<size_t>(n));
  for (int c = 0; c < n; ++c) {
    ColumnInfo& info = d->columns[static_cast<size_t>(c)];
    info.name = QString::fromUtf8(sqlite3_column_name(st.stmt, c));
    if (const char* o = sqlite3_column_origin_name(st.stmt, c)) info.origin = QString::fromUtf8(o);
    if (const char* t = sqlite3_column_table_name(st.stmt, c)) info.table = QString::fromUtf8(t);
    info.kind = columnKindOf(sqlite3_column_decltype(st.stmt, c), &info.maxLength);
    const QString key = info.name.toCaseFolded();
    if (!d->byName.contains(key)) d->byName.insert(key, c);
  }
  d->readByRowid(sql, params, st);
  if (!d->byRowid()) d->findUpdatability();
  if (!d->byRowid() && d->readKeys(sql, params)) {
    d->open = true;
    d->pos = d->rows.empty() ? -1 : 0;
    return;
  }
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) d->rows.push_back(d->appendRow(st.stmt));
  if (rc != SQLITE_DONE) {
    d->error = engineError(d->conn->db, rc);
    d->conn.reset();
    d->rows.clear();
    d->storedRows.clear();
    d->rowids.clear();
    d->arena = RowArena();
    return;
  }
  d->open = true;
  d->pos = d->rows.empty() ? -1 : 0;
  if (d->byRowid()) d->baseTable = d->columns.front().table;
}

bool Recordset::isOpen() const { return d->open; }

void Recordset::close() {
  const bool wasOpen = d->open;
  RecordsetListener keep = std::move(d->listener);
  d = std::make_unique<RecordsetData>();
  d->listener = std::move(keep);
  if (wasOpen && d->listener.closed) d->listener.closed();
}

const DbError& Recordset::lastError() const { return d->error; }
RecordsetKind Recordset::kind() const { return d->kind; }
void Recordset::setListener(RecordsetListener listener) { d->listener = std::move(listener); }
bool Recordset::isUpdatable() const { return d->open && !d->baseTable.isEmpty(); }
QString Recordset::tableName() const {
  if (!d->baseTable.isEmpty()) return d->baseTable;
  QString t;
  for (const ColumnInfo& c : d->columns) {
    if (c.table.isEmpty() || (!t.isEmpty() && compareText(t, c.table) != 0)) return QString();
    t = c.table;
  }
  return t;
}

int Recordset::recordCount() const { return d->count(); }
bool Recordset::eof() const { return d->rows.empty() || d->pos >= d->count(); }
bool Recordset::bof() const { return d->rows.empty() || d->pos < 0; }

bool Recordset::moveFirst() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (d->rows.empty()) return d->fail(kNoCurrentRecord, QStringLiteral("no records"));
  return d->setPosition(*this, 0);
}

bool Recordset::moveLast() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (d->rows.empty()) return d->fail(kNoCurrentRecord, QStringLiteral("no records"));
  return d->setPosition(*this, d->count() - 1);
}

bool Recordset::moveNext() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (eof()) return d->fail(kNoCurrentRecord, QStringLiteral("at the end"));
  return d->setPosition(*this, d->pos + 1);
}

bool Recordset::movePrevious() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (bof()) return d->fail(kNoCurrentRecord, QStringLiteral("at the beginning"));
  return d->setPosition(*this, d->pos - 1);
}

int Recordset::absolutePosition() const { return d->hasCurrent() ? d->pos : -1; }

bool Recordset::setAbsolutePosition(int position) {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (position < 0 || position >= d->count()) return d->fail(kNoCurrentRecord, QStringLiteral("no such position"));
  return d->setPosition(*this, position);
}

Recordset::Bookmark Recordset::bookmark() const { return d->hasCurrent() ? d->rows[static_cast<size_t>(d->pos)] : -1; }

Recordset::Bookmark Recordset::bookmarkAt(int position) const {
  return position >= 0 && position < d->count() ? d->rows[static_cast<size_t>(position)] : -1;
}

int Recordset::positionOf(Bookmark bookmark) const {
  const auto it = std::lower_bound(d->rows.begin(), d->rows.end(), bookmark);
  if (it == d->rows.end() || *it != bookmark) return -1;
  return static_cast<int>(it - d->rows.begin());
}

bool Recordset::setBookmark(Bookmark bookmark) {
  const int p = positionOf(bookmark);
  if (p < 0) return d->fail(kNoCurrentRecord, QStringLiteral("invalid bookmark"));
  return d->setPosition(*this, p);
}

int Recordset::fieldCount() const { return static_cast<int>(d->columns.size()); }

QString Recordset::fieldName(int field) const {
  return field >= 0 && field < fieldCount() ? d->columns[static_cast<size_t>(field)].name : QString();
}

int Recordset::fieldIndex(const QString& name) const { return d->byName.value(name.toCaseFolded(), -1); }

QVariant Recordset::value(int field) const {
  if (field < 0 || field >= fieldCount()) {
    d->error = {kFieldNotFound, QStringLiteral("no such field")};
    return {};
  }
  if (d->mode != EditMode::None) return d->buffer[static_cast<size_t>(field)];
  if (!d->hasCurrent()) {
    d->error = {kNoCurrentRecord, QStringLiteral("no current record")};
    return {};
  }
  return d->stored(d->rows[static_cast<size_t>(d->pos)], field);
}

QVariant Recordset::value(const QString& name) const {
  const int f = fieldIndex(name);
  if (f < 0) {
    d->error = {kFieldNotFound, QStringLiteral("no such field")};
    return {};
  }
  return value(f);
}

QVariant Recordset::value(int position, int field) const {
  if (position < 0 || position >= d->count() || field < 0 || field >= fieldCount()) return {};
  if (d->mode == EditMode::Edit && position == d->pos) return d->buffer[static_cast<size_t>(field)];
  return d->stored(d->rows[static_cast<size_t>(position)], field);
}

bool Recordset::findFirst(const Criterion& criterion) {
  d->noMatch = true;
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  const int f = fieldIndex(criterion.field);
  if (f < 0) return d->fail(kFieldNotFound, QStringLiteral("no such field"));
  const int p = d->find(criterion, f, 0);
  if (p >= 0) {
    d->noMatch = false;
    return d->setPosition(*this, p);
  }
  d->error.clear();
  return false;
}

bool Recordset::findNext(const Criterion& criterion) {
  d->noMatch = true;
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  const int f = fieldIndex(criterion.field);
  if (f < 0) return d->fail(kFieldNotFound, QStringLiteral("no such field"));
  const int p = d->find(criterion, f, std::max(d->pos + 1, 0));
  if (p >= 0) {
    d->noMatch = false;
    return d->setPosition(*this, p);
  }
  d->error.clear();
  return false;
}

bool Recordset::noMatch() const { return d->noMatch; }
EditMode Recordset::editMode() const { return d->mode; }

bool Recordset::addNew() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (!isUpdatable()) return d->fail(kNotUpdatable, QStringLiteral("recordset not updatable"));
  if (!d->leaveRecord(*this)) return false;
  qint64 key = 0;
  if (d->autoIncrement && !d->reserveKey(key)) return false;
  d->buffer.assign(d->columns.size(), QVariant());
  d->changed.assign(d->columns.size(), false);
  if (d->autoIncrement) d->buffer[static_cast<size_t>(d->keyField)] = QVariant::fromValue(static_cast<qlonglong>(key));
  d->mode = EditMode::AddNew;
  d->error.clear();
  return true;
}

bool Recordset::edit() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (!isUpdatable()) return d->fail(kNotUpdatable, QStringLiteral("recordset not updatable"));
  if (d->mode != EditMode::None && !d->leaveRecord(*this)) return false;
  if (!d->hasCurrent()) return d->fail(kNoCurrentRecord, QStringLiteral("no current record"));
  const qint64 bm = d->rows[static_cast<size_t>(d->pos)];
  d->buffer.resize(d->columns.size());
  for (int f = 0; f < fieldCount(); ++f) d->buffer[static_cast<size_t>(f)] = d->stored(bm, f);
  d->changed.assign(d->columns.size(), false);
  d->mode = EditMode::Edit;
  d->error.clear();
  return true;
}

bool Recordset::setValue(int field, const QVariant& value) {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (field < 0 || field >= fieldCount()) return d->fail(kFieldNotFound, QStringLiteral("no such field"));
  if (d->mode == EditMode::None) {
    if (d->kind == RecordsetKind::Dao) return d->fail(kUpdateWithoutEdit, QStringLiteral("no AddNew or Edit"));
    if (!edit()) return false;
  }
  if (field == d->keyField) return d->fail(kFieldNotUpdatable, QStringLiteral("the key cannot be written"));
  const ColumnInfo& c = d->columns[static_cast<size_t>(field)];
  QVariant converted;
  if (!convertForColumn(value, c.kind, c.maxLength, converted, d->error)) return false;
  if (converted.typeId() == QMetaType::QDateTime && converted.toDateTime().time() == QTime(0, 0))
    converted = converted.toDateTime().date();
  d->buffer[static_cast<size_t>(field)] = converted;
  d->changed[static_cast<size_t>(field)] = true;
  d->error.clear();
  return true;
}

bool Recordset::setValue(const QString& name, const QVariant& value) {
  const int f = fieldIndex(name);
  if (f < 0) return d->fail(kFieldNotFound, QStringLiteral("no such field"));
  return setValue(f, value);
}

bool Recordset::update() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (d->mode == EditMode::None) return d->fail(kUpdateWithoutEdit, QStringLiteral("no AddNew or Edit"));
  QStringList cols;
  QVariantList values;
  for (size_t f = 0; f < d->columns.size(); ++f) {
    if (!d->changed[f] || static_cast<int>(f) == d->keyField) continue;
    cols << bracket(d->columns[f].origin);
    values << d->buffer[f];
  }
  qint64 keyValue = 0;
  qint64 bookmark = -1;
  if (d->mode == EditMode::AddNew) {
    if (d->autoIncrement) {
      cols.prepend(d->keyColumn());
      values.prepend(d->buffer[static_cast<size_t>(d->keyField)]);
    }
    QString sql;
    if (cols.isEmpty()) {
      sql = QStringLiteral("INSERT INTO ") + bracket(d->baseTable) + QStringLiteral(" DEFAULT VALUES");
    } else {
      QStringList marks;
      for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
      sql = QStringLiteral("INSERT INTO ") + bracket(d->baseTable) + QStringLiteral(" (") + cols.join(u',') +
            QStringLiteral(") VALUES (") + marks.join(u',') + u')';
    }
    if (!d->run(sql, values)) return false;
    keyValue = d->autoIncrement ? d->buffer[static_cast<size_t>(d->keyField)].toLongLong()
                                : sqlite3_last_insert_rowid(d->conn->db);
  } else {
    const qint64 current = d->rows[static_cast<size_t>(d->pos)];
    keyValue = d->keyOf(current);
    bookmark = current;
    if (!cols.isEmpty()) {
      QStringList sets;
      for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
      values << QVariant::fromValue(static_cast<qlonglong>(keyValue));
      QString where = d->keyColumn() + QStringLiteral(" = ?");
      if (d->byRowid()) d->guardRow(current, where, values);
      const QString sql = QStringLiteral("UPDATE ") + bracket(d->baseTable) + QStringLiteral(" SET ") +
                          sets.join(u',') + QStringLiteral(" WHERE ") + where;
      if (!d->run(sql, values)) return false;
      if (sqlite3_changes(d->conn->db) != 1)
        return d->fail(kNoCurrentRecord, d->byRowid() ? QStringLiteral("the record was changed or deleted")
                                                      : QStringLiteral("the record was deleted"));
    }
  }
  const bool adding = d->mode == EditMode::AddNew;
  d->mode = EditMode::None;
  d->buffer.clear();
  d->changed.clear();
  if (!d->rereadRow(keyValue, bookmark)) return false;
  d->error.clear();
  if (adding) {
    d->rows.push_back(bookmark);
    const int p = d->count() - 1;
    if (d->listener.rowInserted) d->listener.rowInserted(p);
    d->pos = p;
    d->notifyPosition();
  } else if (d->listener.rowChanged) {
    d->listener.rowChanged(d->pos);
  }
  return true;
}

void Recordset::cancelUpdate() {
  d->mode = EditMode::None;
  d->buffer.clear();
  d->changed.clear();
}

bool Recordset::deleteRecord() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (!isUpdatable()) return d->fail(kNotUpdatable, QStringLiteral("recordset not updatable"));
  cancelUpdate();
  if (!d->hasCurrent()) return d->fail(kNoCurrentRecord, QStringLiteral("no current record"));
  const qint64 bm = d->rows[static_cast<size_t>(d->pos)];
  QVariantList values{QVariant::fromValue(static_cast<qlonglong>(d->keyOf(bm)))};
  QString where = d->keyColumn() + QStringLiteral(" = ?");
  if (d->byRowid()) d->guardRow(bm, where, values);
  if (!d->run(QStringLiteral("DELETE FROM ") + bracket(d->baseTable) + QStringLiteral(" WHERE ") + where, values))
    return false;
  if (d->byRowid() && sqlite3_changes(d->conn->db) != 1)
    return d->fail(kNoCurrentRecord, QStringLiteral("the record was changed or deleted"));
  const int removed = d->pos;
  d->rows.erase(d->rows.begin() + removed);
  if (d->listener.rowRemoved) d->listener.rowRemoved(removed);
  if (d->rows.empty()) d->pos = -1;
  else if (d->pos >= d->count()) d->pos = d->count() - 1;
  d->error.clear();
  d->notifyPosition();
  return true;
}

}  // namespace platform::db
