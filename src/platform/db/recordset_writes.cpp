// The writes of a recordset: whether it can write (one table, its key among the fields, or
// a plain query read with the rowid), AddNew / Edit / Update / Delete, a row guarded against
// another workstation's change, the autonumber taken at AddNew, the row read again after.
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

// Settles baseTable, keyField and autoIncrement for a recordset read from one table that has a
// single INTEGER primary key among its fields. Every return before baseTable is set leaves all
// three as they were.
void RecordsetData::findUpdatability() {
  QString table;
  for (const ColumnInfo& c : columns) {
    // A column with no origin, such as a computed one, has nowhere to be written, and one is
    // enough to give up: guardRow and rereadRow name the origin of every column in their SQL.
    if (c.origin.isEmpty() || c.table.isEmpty()) return;
    if (table.isEmpty()) table = c.table;
    else if (compareText(table, c.table) != 0) return;
  }
  // SQLite has no escape for a ] inside a [name], so a table name that holds one cannot be quoted
  // this way.
  if (table.isEmpty() || table.contains(u']')) return;
  Statement st;
  const QByteArray info = ("PRAGMA table_info(" + bracket(table) + ")").toUtf8();
  if (sqlite3_prepare_v2(conn->db, info.constData(), -1, &st.stmt, nullptr) != SQLITE_OK) return;
  QString keyName;
  int pkCount = 0;
  while (sqlite3_step(st.stmt) == SQLITE_ROW) {
    // Column 5 of table_info is 0 outside the primary key and otherwise the column's place in it,
    // from 1; columns 1 and 2 are the name and the declared type.
    if (sqlite3_column_int(st.stmt, 5) != 0) {
      ++pkCount;
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2));
      // SQLite makes a lone primary key the rowid itself only when its type is exactly INTEGER,
      // not INT or LONG. update() relies on this when it takes sqlite3_last_insert_rowid as the
      // key, and so does reserveKey with max(rowid).
      if (type && qstricmp(type, "INTEGER") == 0)
        keyName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1)));
    }
  }
  // A key over two columns gives pkCount 2 and stops here, since the writes find their row by one
  // value.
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

// Adds to an UPDATE's or DELETE's WHERE (by rowid) that the row still holds the values
// read: a rowid the engine has given to another row (compaction renumbers rowids) or a
// row another workstation changed meanwhile is never written.
void RecordsetData::guardRow(qint64 bookmark, QString& where, QVariantList& values) const {
  // IS is used because "= NULL" is never true: a row with one empty field would never match. Each
  // mark and its value are added together, so the caller must already have put in the values of
  // every mark that stands earlier in the statement.
  for (size_t f = 0; f < columns.size(); ++f) {
    where += QStringLiteral(" AND ") + bracket(columns[f].origin) + QStringLiteral(" IS ?");
    values << storedRaw(bookmark, static_cast<int>(f));
  }
}

// Success means only that the statement ran to its end. A WHERE that matches no row also returns
// true, so callers that need to know must ask sqlite3_changes.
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

// Takes the next key of an AUTOINCREMENT table at once, as the database gives an
// autonumber when a new record begins; a key taken is never given again.
bool RecordsetData::reserveKey(qint64& key) {
  sqlite3* db = conn->db;
  // Autocommit is off while a transaction is open. In that case the key is taken inside the
  // caller's transaction, and neither COMMIT nor ROLLBACK is sent from here.
  const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
  if (ownTransaction) {
    // IMMEDIATE takes the write lock before the sequence is read, so no other connection can take
    // the same number between the SELECT and the write. A plain BEGIN would wait for the lock
    // until the first write.
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      error = engineError(db, rc);
      return false;
    }
  }
  // The error is read before the ROLLBACK, which would replace the connection's message with its
  // own result.
  auto abort = [&](int rc) {
    error = engineError(db, rc);
    if (ownTransaction) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  const QByteArray t = baseTable.toUtf8();
  qint64 seq = 0;
  // SQLite adds a table's row to sqlite_sequence at its first insert, so a table that never had a
  // record has none, and seq stays 0.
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
    // The aggregate gives one row even for an empty table, with a NULL that reads as 0. Taking the
    // larger number covers rows above the recorded sequence: seq 12 with a highest rowid of 15
    // gives key 16, and an empty new table gives 1.
    seq = std::max(seq, sqlite3_column_int64(st.stmt, 0));
  }
  key = seq + 1;
  {
    Statement st;
    // sqlite_sequence has no unique constraint on name, so a blind INSERT could leave two rows for
    // one table. Both texts number their parameters alike, and the same binds serve either.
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
  // The fields are selected in the order of columns, with the rowid after them when rows are found
  // by it. A negative bookmark asks for a new stored row and receives its number; any other has
  // its stored row replaced in place, so the bookmark stays valid.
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

bool Recordset::addNew() {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (!isUpdatable()) return d->fail(kNotUpdatable, QStringLiteral("recordset not updatable"));
  // The record being left is dealt with before a key is reserved, so a refusal here uses up no
  // number.
  if (!d->leaveRecord(*this)) return false;
  qint64 key = 0;
  if (d->autoIncrement && !d->reserveKey(key)) return false;
  d->buffer.assign(d->columns.size(), QVariant());
  // Fields left unmarked stay out of the INSERT, which lets the table's own defaults apply. The
  // key is put in the buffer without a mark, because update() adds it separately.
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
  // The buffer starts as a full copy of the row, but only fields marked in changed are written.
  for (int f = 0; f < fieldCount(); ++f) d->buffer[static_cast<size_t>(f)] = d->stored(bm, f);
  d->changed.assign(d->columns.size(), false);
  d->mode = EditMode::Edit;
  d->error.clear();
  return true;
}

bool Recordset::setValue(int field, const QVariant& value) {
  if (!d->open) return d->fail(kClosed, QStringLiteral("recordset closed"));
  if (field < 0 || field >= fieldCount()) return d->fail(kFieldNotFound, QStringLiteral("no such field"));
  // A Dao recordset needs an explicit AddNew or Edit first; any other kind starts the edit at the
  // first value written.
  if (d->mode == EditMode::None) {
    if (d->kind == RecordsetKind::Dao) return d->fail(kUpdateWithoutEdit, QStringLiteral("no AddNew or Edit"));
    if (!edit()) return false;
  }
  if (field == d->keyField) return d->fail(kFieldNotUpdatable, QStringLiteral("the key cannot be written"));
  const ColumnInfo& c = d->columns[static_cast<size_t>(field)];
  QVariant converted;
  // A refused value returns here with the buffer and its mark untouched, so the field keeps what
  // it had.
  if (!convertForColumn(value, c.kind, c.maxLength, converted, d->error)) return false;
  // A time of midnight becomes a plain date, so bindValue stores it through storedDate: 5 March
  // 00:00 is kept as the date, 5 March 08:30 keeps its time.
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
      // Column and value both go to the front, which keeps the two lists in step.
      cols.prepend(d->keyColumn());
      values.prepend(d->buffer[static_cast<size_t>(d->keyField)]);
    }
    QString sql;
    // SQLite does not accept an empty column list, so a new record with no field set and no
    // autonumber needs this form.
    if (cols.isEmpty()) {
      sql = QStringLiteral("INSERT INTO ") + bracket(d->baseTable) + QStringLiteral(" DEFAULT VALUES");
    } else {
      QStringList marks;
      for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
      sql = QStringLiteral("INSERT INTO ") + bracket(d->baseTable) + QStringLiteral(" (") + cols.join(u',') +
            QStringLiteral(") VALUES (") + marks.join(u',') + u')';
    }
    // On failure the mode and the buffer stay, so the caller can correct a value and call update()
    // again, or cancel.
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
      // Values must follow the order of the marks: SET, key, guard. With fields Name and Age and
      // only Age changed, the rowid form binds four: new Age, rowid, old Name, old Age.
      values << QVariant::fromValue(static_cast<qlonglong>(keyValue));
      QString where = d->keyColumn() + QStringLiteral(" = ?");
      if (d->byRowid()) d->guardRow(current, where, values);
      const QString sql = QStringLiteral("UPDATE ") + bracket(d->baseTable) + QStringLiteral(" SET ") +
                          sets.join(u',') + QStringLiteral(" WHERE ") + where;
      if (!d->run(sql, values)) return false;
      // SQLite counts matched rows even when the values are the same, so anything but 1 means that
      // the row was not found as expected.
      if (sqlite3_changes(d->conn->db) != 1)
        return d->fail(kNoCurrentRecord, d->byRowid() ? QStringLiteral("the record was changed or deleted")
                                                      : QStringLiteral("the record was deleted"));
    }
  }
  const bool adding = d->mode == EditMode::AddNew;
  // The row is saved by now, so the edit ends before the re-read. If that read fails, a second
  // update() is refused instead of inserting the record twice.
  d->mode = EditMode::None;
  d->buffer.clear();
  d->changed.clear();
  if (!d->rereadRow(keyValue, bookmark)) return false;
  d->error.clear();
  if (adding) {
    d->rows.push_back(bookmark);
    const int p = d->count() - 1;
    // The listener hears of the new row while pos is still the old one; the move is announced
    // after it.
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
  // With a real key, a row that is already gone counts as deleted and simply leaves the list
  // below.
  if (d->byRowid() && sqlite3_changes(d->conn->db) != 1)
    return d->fail(kNoCurrentRecord, QStringLiteral("the record was changed or deleted"));
  const int removed = d->pos;
  // Only the list entry goes. The stored row stays, because bookmarks are indexes into storedRows
  // and the others must not shift.
  d->rows.erase(d->rows.begin() + removed);
  if (d->listener.rowRemoved) d->listener.rowRemoved(removed);
  // The position now falls on the following row, or on the new last one: deleting at 4 of five
  // rows gives 3, deleting at 1 stays at 1.
  if (d->rows.empty()) d->pos = -1;
  else if (d->pos >= d->count()) d->pos = d->count() - 1;
  d->error.clear();
  d->notifyPosition();
  return true;
}

}  // namespace platform::db
