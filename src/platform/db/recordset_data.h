#pragma once
// Inside the recordset only: the compact storage of its rows and the state every
// recordset keeps. recordset.cpp holds the recordset read whole (and what both kinds
// share: opening, navigation, fields, finds); recordset_writes.cpp the writes;
// recordset_values.cpp the packed values, their kinds and comparisons, and the plain-query
// test; lazy_recordset.cpp the result kept as its keys and the rows read so far (the
// others a chunk at a time), and its find on the key.
#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/db_internal.h"
#include "platform/db/recordset.h"

namespace platform::db {

// Compact row storage: one byte of type, then the value: an integer as a zig-zag
// varint, a real as 8 bytes, a text or blob as a varint length and its bytes.
// A real holding a whole number is kept as a varint too (prices, areas).
enum Tag : char { kNull = 0, kInt = 1, kReal = 2, kText = 3, kBlob = 4, kWholeReal = 5 };

// Rows are copied into large blocks that never move, so a row's address stays valid and
// growing the storage copies nothing.
class RowArena {
 public:
  const char* add(const std::string& row) {
    if (blocks_.empty() || used_ + row.size() > capacity_) {
      capacity_ = std::max(kBlockSize, row.size());
      blocks_.emplace_back(new char[capacity_]);
      used_ = 0;
    }
    char* p = blocks_.back().get() + used_;
    std::memcpy(p, row.data(), row.size());
    used_ += row.size();
    return p;
  }

 private:
  static constexpr size_t kBlockSize = 256 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

// Appends the encoded value of a result column.
void encodeColumn(std::string& out, sqlite3_stmt* stmt, int col);
// The encoded value after the one at p; the value at p.
const char* skipValue(const char* p);
QVariant decodeValue(const char* p);
// A stored value as its column's kind shows it (dates, Yes/No).
QVariant applyKind(const QVariant& raw, ColumnKind kind);
// Whether a field's value meets a find criterion.
bool matchesCriterion(const QVariant& fieldValue, const Criterion& criterion);
// A name between square brackets.
QString bracket(const QString& name);
// Where the FROM of a plain query over one table begins, or -1 (see recordset_values.cpp).
qsizetype plainSelectFrom(const QString& sql, const QString& table);

struct ColumnInfo {
  QString name;
  QString origin;  // column of the base table, empty for an expression
  QString table;
  ColumnKind kind = ColumnKind::Other;
  int maxLength = 0;
};

class RecordsetData {
 public:
  std::shared_ptr<Connection> conn;
  RecordsetKind kind = RecordsetKind::Dao;
  DbError error;
  bool open = false;
  std::vector<ColumnInfo> columns;
  QHash<QString, int> byName;
  // Rows are read as they are asked for (mutable: a const read may fetch them).
  mutable RowArena arena;
  mutable std::string scratch;
  mutable std::vector<const char*> storedRows;  // by bookmark; nullptr: not read yet
  // A result of "select * from <table> …" with an INTEGER key: the keys are read when
  // the recordset opens (in the query's order), with the rows up to the threshold; the
  // others a chunk at a time.
  bool lazy = false;
  std::vector<qint64> keys;  // by bookmark, while lazy
  std::vector<qint64> rows;        // bookmarks in position order (ascending)
  int pos = -1;                    // -1 BOF, rows.size() EOF
  bool noMatch = false;
  // updating
  QString baseTable;
  int keyField = -1;
  bool autoIncrement = false;
  // A table without an INTEGER key: its rows are found by the rowid, read in a hidden
  // column after the query's own (rowidName is how it is written: rowid, _rowid_ or oid).
  QString rowidName;
  std::vector<qint64> rowids;  // by bookmark
  EditMode mode = EditMode::None;
  std::vector<QVariant> buffer;
  std::vector<bool> changed;
  RecordsetListener listener;

  int count() const { return static_cast<int>(rows.size()); }
  bool hasCurrent() const { return pos >= 0 && pos < count(); }

  bool fail(int number, const QString& what) {
    error = {number, what};
    return false;
  }

  bool byRowid() const { return !rowidName.isEmpty(); }

  // The value as the table holds it (before the column's kind is applied).
  QVariant storedRaw(qint64 bookmark, int field) const {
    const char* p = storedRows[static_cast<size_t>(bookmark)];
    if (p == nullptr && !fetch(bookmark)) return QVariant();
    p = storedRows[static_cast<size_t>(bookmark)];
    for (int i = 0; i < field; ++i) p = skipValue(p);
    return decodeValue(p);
  }

  QVariant stored(qint64 bookmark, int field) const {
    return applyKind(storedRaw(bookmark, field), columns[static_cast<size_t>(field)].kind);
  }

  // The column that finds a row of the base table, and its value for a stored row.
  QString keyColumn() const {
    return byRowid() ? rowidName : u'[' + columns[static_cast<size_t>(keyField)].origin + u']';
  }
  qint64 keyOf(qint64 bookmark) const {
    if (lazy) return keys[static_cast<size_t>(bookmark)];
    return byRowid() ? rowids[static_cast<size_t>(bookmark)] : stored(bookmark, keyField).toLongLong();
  }

  const char* encodeRow(sqlite3_stmt* stmt) const {
    scratch.clear();
    const int n = static_cast<int>(columns.size());
    for (int c = 0; c < n; ++c) encodeColumn(scratch, stmt, c);
    return arena.add(scratch);
  }

  qint64 appendRow(sqlite3_stmt* stmt) {
    storedRows.push_back(encodeRow(stmt));
    if (lazy) keys.push_back(sqlite3_column_int64(stmt, keyField));
    if (byRowid()) rowids.push_back(sqlite3_column_int64(stmt, static_cast<int>(columns.size())));
    return static_cast<qint64>(storedRows.size()) - 1;
  }

  void notifyPosition() {
    if (listener.positionChanged) listener.positionChanged(hasCurrent() ? pos : -1);
  }

  // Leaves the record being edited: the Ado kind saves it, the Dao kind drops it.
  bool leaveRecord(Recordset& rs) {
    if (mode == EditMode::None) return true;
    if (kind == RecordsetKind::Ado) return rs.update();
    mode = EditMode::None;
    buffer.clear();
    changed.clear();
    return true;
  }

  bool setPosition(Recordset& rs, int newPos) {
    if (!leaveRecord(rs)) return false;
    const int old = pos;
    pos = newPos;
    error.clear();
    if (old != pos) notifyPosition();
    return true;
  }

  // The first position from `from` on whose value of `field` meets the criterion; -1
  // when none does. A lazy recordset searching its key field looks at its keys only.
  int find(const Criterion& criterion, int field, int from) const;

  // The lazy kind (lazy_recordset.cpp).
  bool readKeys(const QString& sql, const QVariantList& params, Statement& st);
  bool fetch(qint64 bookmark) const;
  int findByKey(const Criterion& criterion, int from) const;

  // Both kinds (recordset.cpp).
  bool readByRowid(const QString& sql, const QVariantList& params, Statement& st);
  // Both kinds' writes (recordset_writes.cpp).
  bool reserveKey(qint64& key);
  bool rereadRow(qint64 keyValue, qint64& bookmark);
  void findUpdatability();
  void guardRow(qint64 bookmark, QString& where, QVariantList& values) const;
  bool run(const QString& sql, const QVariantList& values);
};

}  // namespace platform::db
