// The lazy recordset: a result of "select * from <table> …" over a table with an INTEGER
// key is kept as its keys (count, order, bookmarks) with the rows read so far; a large
// one reads its other rows a chunk at a time as they are asked for, and a find on the key
// field looks at the keys alone.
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

namespace {

// Whether the engine finds the keys of a statement by scanning its table in the table's
// own order (no index, no sort of its own): stepping the statement itself then reads
// the same rows once. An index that gives the keys, or a sort the engine makes itself,
// costs less for the keys alone (a sort of keys, not of whole rows).
bool keysScanTheTable(sqlite3* db, sqlite3_stmt* keyStatement) {
  const QByteArray sql = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + sqlite3_sql(keyStatement);
  Statement plan;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &plan.stmt, nullptr) != SQLITE_OK) return false;
  bool scan = false;
  while (sqlite3_step(plan.stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(plan.stmt, 3));
    const QByteArray step(text ? text : "");
    if (step.startsWith("SCAN ") && !step.contains(" INDEX ")) scan = true;
    else if (step.startsWith("SCAN ") || step.startsWith("SEARCH ") || step.startsWith("USE TEMP B-TREE")) return false;
  }
  return scan;
}

// The rows a table holds at most (its keys' span); -1 when it cannot be read.
qint64 rowsAtMost(sqlite3* db, const QString& table) {
  const QByteArray sql = "select max(rowid) - min(rowid) + 1 from " + bracket(table).toUtf8();
  Statement st;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.stmt, nullptr) != SQLITE_OK || sqlite3_step(st.stmt) != SQLITE_ROW)
    return -1;
  return sqlite3_column_type(st.stmt, 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(st.stmt, 0);
}

}  // namespace

// "select * from <table> …" over a table with an INTEGER key: the keys of the rows, in
// the query's order, the recordset's count, order and bookmarks; a result within the
// threshold is read whole, a larger one keeps its rows read so far and reads the others a
// chunk at a time as they are asked for. How it is read follows the engine's plan:
// - where the keys are found by scanning the table in its order, the statement itself (`st`,
//   prepared and bound) is stepped once and its rows kept as it goes: the table is read
//   once. A result the first rows scanned foretell past the threshold goes by its keys
//   (below) instead; one that grows past it later keeps only keys from there, and one
//   foretold past it that ends within it after all has its other rows read by key;
// - otherwise the keys are read by the same statement with the key in place of "*", and
//   a result within the threshold is read whole by its keys, in the same read
//   transaction, so that only the pages of the rows found are read again.
// True when the recordset was opened so; false (nothing kept, `st` reset) for any other
// query, or when the rows or keys cannot be read.
bool RecordsetData::readKeys(const QString& sql, const QVariantList& params, Statement& st) {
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
    Statement keySt;
    DbError ignored;
    const QString keySql = QStringLiteral("select ") + bracket(columns[static_cast<size_t>(keyField)].origin) +
                           u' ' + sql.mid(at);
    if (prepareStatement(conn->db, keySql, params, keySt, ignored)) {
      int rc = SQLITE_DONE;
      bool byKeys = !keysScanTheTable(conn->db, keySt.stmt);
      if (!byKeys) {
        // The rows found per row scanned (looked at every 128 found, once 512 were scanned)
        // foretell the result: one past the threshold foretold early (within the first
        // tenth of the table) is read by its keys after all, as the keys alone cost less
        // to step; foretold later, only keys are kept from there.
        const qint64 table = rowsAtMost(conn->db, baseTable);
        bool keep = true;
        while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
          found.push_back(sqlite3_column_int64(st.stmt, keyField));
          const qint64 n = static_cast<qint64>(found.size());
          if (keep && n > gLazyThreshold) keep = false;
          if (keep && table > gLazyThreshold && n % 128 == 0) {
            const qint64 scanned = sqlite3_stmt_status(st.stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
            if (scanned >= 512 && n * table > static_cast<qint64>(gLazyThreshold) * scanned) {
              if (scanned * 10 <= table) {
                byKeys = true;
                break;
              }
              keep = false;
            }
          }
          storedRows.push_back(keep ? encodeRow(st.stmt) : nullptr);
        }
        if (byKeys) {
          sqlite3_reset(st.stmt);
          found.clear();
          storedRows.clear();
          arena = RowArena();
        }
      }
      if (byKeys) {
        while ((rc = sqlite3_step(keySt.stmt)) == SQLITE_ROW) found.push_back(sqlite3_column_int64(keySt.stmt, 0));
        storedRows.assign(found.size(), nullptr);
      }
      ok = rc == SQLITE_DONE;
    }
  }
  if (ok) {
    keys = std::move(found);
    lazy = true;
    rows.resize(keys.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<qint64>(i);
    if (static_cast<int>(keys.size()) <= gLazyThreshold) {
      qint64 b = 0;
      while (b < static_cast<qint64>(keys.size()) && storedRows[static_cast<size_t>(b)] != nullptr) ++b;
      for (; ok && b < static_cast<qint64>(keys.size()); b += kFetchChunk) ok = fetch(b);
    }
  }
  if (ownTransaction) sqlite3_exec(conn->db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (!ok) {
    sqlite3_reset(st.stmt);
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
