/*
 * Opens a query as a recordset and moves, reads and searches in it. The constructor prepares the
 * statement, describes its columns, then tries three ways of reading in turn: with a hidden rowid,
 * by keys, or every row at once. From then on a record has a position, its index in `rows`, and a
 * bookmark, the value kept there, by which the stored row is found. The move methods check the
 * state and hand the new position to setPosition; the reads take a row from the edit buffer or
 * from the store. A failure goes into the shared `error`, read through lastError.
 */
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

// A plain query over a table without an INTEGER key is prepared again with the table's
// rowid as a hidden last column (the query's own columns, names and positions unchanged),
// so that its rows can be written and deleted. False (st untouched) for any other query.
bool RecordsetData::readByRowid(const QString& sql, const QVariantList& params, Statement& st) {
  // Each column must come straight from one and the same table: "select a, b+1 from t" stops at
  // its second column, as an expression has no origin.
  QString table;
  for (const ColumnInfo& c : columns) {
    if (c.origin.isEmpty() || c.table.isEmpty()) return false;
    if (table.isEmpty()) table = c.table;
    else if (compareText(table, c.table) != 0) return false;
  }
  // A ] in the name would end the bracketed name too early in the statements built below.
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
      // Column 5 of table_info is the column's place in the primary key, 0 when it is outside.
      // Only a single INTEGER key column stands for the rowid, so the keys are counted: a key of
      // two INTEGER columns gives pkCount 2 and goes on by rowid.
      if (sqlite3_column_int(info.stmt, 5) != 0) {
        ++pkCount;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 2));
        if (type && qstricmp(type, "INTEGER") == 0) integerKey = true;
      }
    }
  }
  // A table with an INTEGER key is written through its key (or not at all).
  if (names.isEmpty() || (pkCount == 1 && integerKey)) return false;
  // A table's own column hides the rowid under the same name, so the first name not taken is used:
  // a table with a column "RowID" is read through _rowid_.
  QString alias;
  for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
    if (!names.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
      alias = QLatin1String(candidate);
      break;
    }
  }
  if (alias.isEmpty()) return false;
  // The hidden column goes in just before the from: "select a from t where b = ?" is prepared as
  // "select a , rowid from t where b = ?", with the same parameters.
  const qsizetype at = plainSelectFrom(sql, table);
  if (at < 0) return false;
  Statement withRowid;
  DbError ignored;
  if (!prepareStatement(conn->db, sql.left(at) + QStringLiteral(", ") + alias + u' ' + sql.mid(at), params,
                        withRowid, ignored))
    return false;
  const int n = static_cast<int>(columns.size());
  // Callers go by the columns described from the first statement, so the new one must give the
  // same columns in the same order, and exactly one more.
  if (sqlite3_column_count(withRowid.stmt) != n + 1) return false;
  auto text = [](const char* p) { return p ? QString::fromUtf8(p) : QString(); };
  for (int c = 0; c < n; ++c) {
    const ColumnInfo& info = columns[static_cast<size_t>(c)];
    if (text(sqlite3_column_name(withRowid.stmt, c)) != info.name ||
        text(sqlite3_column_origin_name(withRowid.stmt, c)) != info.origin ||
        text(sqlite3_column_table_name(withRowid.stmt, c)) != info.table)
      return false;
  }
  // SQLite reports the origin as "rowid" whichever of the three names was written, hence the fixed
  // text here rather than `alias`.
  const char* origin = sqlite3_column_origin_name(withRowid.stmt, n);
  if (!origin || qstricmp(origin, "rowid") != 0 || compareText(text(sqlite3_column_table_name(withRowid.stmt, n)), table) != 0)
    return false;
  // The caller goes on with the new statement in its own `st`. This and the name come last, so
  // that a refusal at any earlier check leaves both as they were.
  std::swap(st.stmt, withRowid.stmt);
  rowidName = alias;
  return true;
}

// Searches from position `from`, itself included, and gives a position, not a bookmark; -1 when
// nothing matches. The record being edited is compared by its buffer, so a value typed but not yet
// saved is what matches.
int RecordsetData::find(const Criterion& criterion, int field, int from) const {
  if (lazy && field == keyField) return findByKey(criterion, from);
  for (int p = from; p < count(); ++p) {
    const qint64 bm = rows[static_cast<size_t>(p)];
    const QVariant v = mode == EditMode::Edit && p == pos ? buffer[static_cast<size_t>(field)] : stored(bm, field);
    if (matchesCriterion(v, criterion)) return p;
  }
  return -1;
}

// ---------------------------------------------------------------------------------

Recordset::Recordset() : d(std::make_unique<RecordsetData>()) {}
Recordset::~Recordset() = default;
// The source gets fresh data, since every method reads through `d` without testing it; it then
// behaves as a closed recordset.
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

// On failure the recordset stays closed, with its connection released and the reason in lastError.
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
    // With two columns of one name the first keeps it; the second is reached by its number only.
    if (!d->byName.contains(key)) d->byName.insert(key, c);
  }
  // The order matters: the columns must be described before this call, which may replace `st`.
  // When readKeys declines it leaves `st` reset, so the loop below starts from the first row.
  d->readByRowid(sql, params, st);
  if (!d->byRowid()) d->findUpdatability();
  if (!d->byRowid() && d->readKeys(sql, params, st)) {
    d->open = true;
    d->pos = d->rows.empty() ? -1 : 0;
    return;
  }
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) d->rows.push_back(d->appendRow(st.stmt));
  // An error partway drops the rows already read, so that a cut result is never taken for a
  // complete one.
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

// The listener is carried over to the fresh data and told last, when the recordset already reads
// as closed. Closing again tells it nothing.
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
// Without a base table the name is still given when all columns come from one table; a single
// computed column makes it empty.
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
// Positions run from -1 (before the first) to the count (after the last); an empty result is at
// both ends at once.
bool Recordset::eof() const { return d->rows.empty() || d->pos >= d->count(); }
bool Recordset::bof() const { return d->rows.empty() || d->pos < 0; }
bool Recordset::hasCurrentRecord() const { return d->open && d->hasCurrent(); }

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

// Stepping off the last record is allowed, once: with 3 records, position 2 goes to 3, where eof
// is true, and the next call fails.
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

// The binary search needs `rows` in ascending order. Were they 0, 2, 3, bookmark 2 would give
// position 1, and bookmark 1 would give -1.
int Recordset::positionOf(Bookmark bookmark) const {
  const auto it = std::lower_bound(d->rows.begin(), d->rows.end(), bookmark);
  if (it == d->rows.end() || *it != bookmark) return -1;
  return static_cast<int>(it - d->rows.begin());
}

// A closed recordset has no rows, so there every bookmark is refused as invalid.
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

// The buffer is looked at before the current record, so while editing no current record is needed.
// A null result may be a stored Null or a failure; success does not clear an earlier error.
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

// Reads any record without moving to it. Out of range gives a null value and leaves lastError
// alone.
QVariant Recordset::value(int position, int field) const {
  if (position < 0 || position >= d->count() || field < 0 || field >= fieldCount()) return {};
  if (d->mode == EditMode::Edit && position == d->pos) return d->buffer[static_cast<size_t>(field)];
  return d->stored(d->rows[static_cast<size_t>(position)], field);
}

// Always searches from the first record. When nothing matches, the position stays, and the cleared
// error tells this from a real failure, which also returns false with noMatch set.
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

bool Recordset::noMatch() const { return d->noMatch; }
EditMode Recordset::editMode() const { return d->mode; }

}  // namespace platform::db
