// The lazy recordset: a large result of "select * from <table> …" over a table with an
// INTEGER key is read as its keys first (count, order, bookmarks), its rows a chunk at a
// time as they are asked for, and a find on the key field looks at the keys alone.
#include <QHash>
#include <QStringList>

#include "platform/db/recordset_data.h"

namespace platform::db {

namespace {
// Results with more rows than this are read a chunk at a time (tests lower it).
int gLazyThreshold = 20000;
constexpr int kFetchChunk = 200;
}  // namespace

void setLazyReadThresholdForTests(int rows) { gLazyThreshold = rows < 0 ? 20000 : rows; }

// "select * from <table> …" over a table with an INTEGER key: the keys of the rows, in
// the query's order, by the same statement with the key in place of "*". When there are
// more than the threshold, the recordset keeps them and reads the rows as they are asked
// for. A smaller result is read whole right away, by its keys, in the same read
// transaction: the statement's conditions and order are worked out once (running the
// whole statement after its keys would cost the query twice), and only the pages of the
// rows found are read again. True when the recordset was opened so; false (nothing kept)
// for any other query, or when the keys cannot be read.
bool RecordsetData::readKeys(const QString& sql, const QVariantList& params) {
  if (keyField < 0 || baseTable.isEmpty()) return false;
  const qsizetype at = plainSelectFrom(sql, baseTable);
  if (at < 0) return false;
  const QString head = sql.left(at).simplified();
  if (head.compare(QLatin1String("select *"), Qt::CaseInsensitive) != 0) return false;
  const bool ownTransaction = sqlite3_get_autocommit(conn->db) != 0;
  if (ownTransaction && sqlite3_exec(conn->db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  std::vector<qint64> found;
  bool ok = false;
  {
    Statement st;
    DbError ignored;
    const QString keySql = QStringLiteral("select ") + bracket(columns[static_cast<size_t>(keyField)].origin) +
                           u' ' + sql.mid(at);
    if (prepareStatement(conn->db, keySql, params, st, ignored)) {
      int rc;
      while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) found.push_back(sqlite3_column_int64(st.stmt, 0));
      ok = rc == SQLITE_DONE;
    }
  }
  if (ok) {
    keys = std::move(found);
    lazy = true;
    storedRows.assign(keys.size(), nullptr);
    rows.resize(keys.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<qint64>(i);
    if (static_cast<int>(keys.size()) <= gLazyThreshold)
      for (qint64 b = 0; ok && b < static_cast<qint64>(keys.size()); b += kFetchChunk) ok = fetch(b);
  }
  if (ownTransaction) sqlite3_exec(conn->db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (!ok) {
    keys.clear();
    lazy = false;
    storedRows.clear();
    rows.clear();
    arena = RowArena();
  }
  return ok;
}

// Reads the row of a bookmark with the unread ones after it (a screen's worth), by their
// keys, each in a short statement of its own. A row deleted meanwhile reads as Nulls.
bool RecordsetData::fetch(qint64 bookmark) const {
  if (!lazy || conn == nullptr) return false;
  std::vector<qint64> want;
  QHash<qint64, qint64> byKey;
  const qint64 n = static_cast<qint64>(storedRows.size());
  for (qint64 b = bookmark; b < n && static_cast<int>(want.size()) < kFetchChunk; ++b) {
    if (storedRows[static_cast<size_t>(b)] != nullptr) continue;
    want.push_back(b);
    byKey.insert(keys[static_cast<size_t>(b)], b);
  }
  QStringList cols, marks;
  for (const ColumnInfo& c : columns) cols << bracket(c.origin);
  QVariantList values;
  for (qint64 b : want) {
    marks << QStringLiteral("?");
    values << QVariant::fromValue(static_cast<qlonglong>(keys[static_cast<size_t>(b)]));
  }
  Statement st;
  DbError ignored;
  const QString sql = QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM ") + bracket(baseTable) +
                      QStringLiteral(" WHERE ") + bracket(columns[static_cast<size_t>(keyField)].origin) +
                      QStringLiteral(" IN (") + marks.join(u',') + u')';
  if (!prepareCached(*conn, sql, values, st, ignored)) return false;
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    const auto it = byKey.constFind(sqlite3_column_int64(st.stmt, keyField));
    if (it != byKey.constEnd()) storedRows[static_cast<size_t>(*it)] = encodeRow(st.stmt);
  }
  if (rc != SQLITE_DONE) return false;
  std::string gone(columns.size(), static_cast<char>(kNull));
  const char* empty = nullptr;
  for (qint64 b : want) {
    if (storedRows[static_cast<size_t>(b)] != nullptr) continue;
    if (empty == nullptr) empty = arena.add(gone);
    storedRows[static_cast<size_t>(b)] = empty;
  }
  return true;
}

// A find on the key field: the keys are in memory, so no row is read for it (a find
// after a heading sort or a matching run lands on a record near the end of 100,000 rows
// at once). A row read already is looked at as read: one that another workstation has
// deleted meanwhile (read as Nulls) is not found.
int RecordsetData::findByKey(const Criterion& criterion, int from) const {
  for (int p = from; p < count(); ++p) {
    const qint64 bm = rows[static_cast<size_t>(p)];
    const QVariant key = storedRows[static_cast<size_t>(bm)] != nullptr
                             ? stored(bm, keyField)
                             : QVariant::fromValue(static_cast<qlonglong>(keys[static_cast<size_t>(bm)]));
    if (matchesCriterion(key, criterion)) return p;
  }
  return -1;
}

}  // namespace platform::db
