// The cost of what the connection test does before every command: open the database
// file (keyed) and run a short query, on an offers table of 10,000 rows. Prints the
// median of the layer's open + query beside a plain SQLite open + the same query on the
// same data, then runs the same cases as Google benchmarks.
//
//   build/bench/bench_db_open [--size=offers] [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/program_folder.h"

#include "bench_size.h"
#include "median.h"

using namespace platform::db;

namespace {

// Starting value for the row count; main overwrites it through benchSize before the table is
// filled, and the count check in BM_RecordsetOfAllOffers compares against it.
int gOffers = 10000;
QString gEncrypted;
QString gPlain;

// Column definitions after ID, in table order; %T stands for the text type that createSql puts in.
// fill inserts by position, so these 38 entries and the 38 values of offerRow must stay in step: a
// column added here needs a value at the same place there.
const char* kColumns[] = {"data DATE", "Client %T", "[Tel client] %T", "Optiune %T", "imobil %T", "cod %T",
                          "Judet %T", "localitatea %T", "zona %T", "strada %T", "adresa %T", "confort %T",
                          "structura %T", "Suprafata DOUBLE", "etaj INTEGER", "nivele INTEGER", "Camere %T",
                          "Balcoane INTEGER", "[Grup sanitar] INTEGER", "Lei DOUBLE", "USD DOUBLE", "EURO DOUBLE",
                          "observatii %T", "agent %T", "utilitati %T", "agentia %T", "informatia %T",
                          "anulare %T", "tranzactionare %T", "[Tip spatiu] %T", "[Supr utila] DOUBLE",
                          "[Supr teren (spatiu)] DOUBLE", "[Tip teren] %T", "[Supr teren] DOUBLE",
                          "[front stradal] DOUBLE", "[Lei/m²] DOUBLE", "[USD/m²] DOUBLE", "[EURO/m²] DOUBLE"};

// With collate set, text columns get the layer's textColumnType; without it they are plain
// TEXT(255), which names nothing that a bare SQLite connection would have to register first. Names
// and order are the same either way, which copyPlain depends on.
QString createSql(bool collate) {
  QStringList cols{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
  // The names are read as UTF-8 because some hold a non-ASCII character, as in [Lei/m²].
  for (const char* c : kColumns)
    cols << QString::fromUtf8(c).replace(QStringLiteral("%T"), collate ? textColumnType(255) : QStringLiteral("TEXT(255)"));
  return QStringLiteral("CREATE TABLE vanzari (") + cols.join(QStringLiteral(", ")) + u')';
}

// Builds the values for row i from i alone, so each run gets the same data. For i = 42 the
// telephone is 0700000042, the street <STR. 42> and the agent <AGENT 6>. Every fifth row, starting
// with i = 0, has DA in tranzactionare; the dates repeat after 900 rows.
QVariantList offerRow(int i) {
  QVariantList v;
  v << QDate(2004, 1, 1).addDays(i % 900) << QStringLiteral("CLIENT %1").arg(i) << QStringLiteral("07%1").arg(i, 8, 10, QChar('0'))
    << QStringLiteral("<VANZARE>") << QStringLiteral("<APARTAMENT>") << QStringLiteral("C%1").arg(i)
    << QStringLiteral("<CLUJ>") << QStringLiteral("<CLUJ-NAPOCA>") << QStringLiteral("<CENTRU><GARA>")
    << QStringLiteral("<STR. %1>").arg(i % 300) << QStringLiteral("BL. %1").arg(i % 97) << QStringLiteral("<I>")
    << QStringLiteral("<DECOMANDAT>") << 40.0 + i % 60 << i % 10 << 10 << QStringLiteral("<%1>").arg(1 + i % 4)
    << i % 3 << 1 << 150000.0 + i << 45000.0 + i << 40000.0 + i << QStringLiteral("OBSERVATII %1").arg(i)
    << QStringLiteral("<AGENT %1>").arg(i % 12) << QStringLiteral("<APA><GAZ>") << QVariant()
    << QStringLiteral("<ZIAR>") << QStringLiteral("NU") << (i % 5 ? QStringLiteral("NU") : QStringLiteral("DA"))
    << QString() << QVariant() << QVariant() << QString() << QVariant() << QVariant() << 2500.0 << 750.0 << 700.0;
  return v;
}

// Creates the table and inserts gOffers rows, stopping at the first failure. A negative result
// from execute means the CREATE failed, and each insert must report exactly one row.
bool fill(Database& db) {
  if (db.execute(createSql(true)) < 0) return false;
  QStringList marks;
  for (size_t i = 0; i < std::size(kColumns); ++i) marks << QStringLiteral("?");
  // NULL in the ID place makes SQLite assign the key, counting from 1 in a new table. The row made
  // from i = 0 therefore gets ID 1, the one kQuery looks up.
  const QString ins = QStringLiteral("INSERT INTO vanzari VALUES (NULL, ") + marks.join(u',') + u')';
  // One transaction around all inserts; otherwise each row would be a commit of its own, with its
  // own disk write.
  if (!db.beginImmediate()) return false;
  for (int i = 0; i < gOffers; ++i)
    if (db.execute(ins, offerRow(i)) != 1) {
      std::fprintf(stderr, "%s\n", qPrintable(db.lastError().description));
      return false;
    }
  return db.commit();
}

// The plain SQLite copy: the same rows, unencrypted, through the bare C interface.
bool copyPlain(const QString& from, const QString& to) {
  {
    sqlite3* raw = nullptr;
    // sqlite3_open alone writes nothing yet. Setting user_version forces the header out, so a real
    // unencrypted database exists on disk before the other connection attaches it.
    const bool made = sqlite3_open(to.toUtf8().constData(), &raw) == SQLITE_OK &&
                      sqlite3_exec(raw, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(raw);
    if (!made) return false;
  }
  Database db;
  if (!db.open(from)) return false;
  // Runs the statement directly on the layer's sqlite3 handle and prints SQLite's own message when
  // it fails.
  auto exec = [&](const QString& sql) {
    if (sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db.handle()));
    return false;
  };
  // The path goes inside a quoted SQL literal, so a single quote in it is doubled: o'x becomes
  // o''x.
  const QString attach = QStringLiteral("ATTACH DATABASE '") + QString(to).replace(u'\'', QStringLiteral("''")) +
                         QStringLiteral("' AS plain KEY ''");
  if (!exec(attach)) return false;
  QString create = createSql(false);
  create.replace(QStringLiteral("CREATE TABLE vanzari"), QStringLiteral("CREATE TABLE plain.vanzari"));
  // SELECT * copies by position, which works because both tables come from createSql. The ID
  // values are copied too, so ID = 1 is the same offer in both files.
  return exec(create) && exec(QStringLiteral("INSERT INTO plain.vanzari SELECT * FROM main.vanzari")) &&
         exec(QStringLiteral("DETACH DATABASE plain"));
}

// A lookup by primary key touches few pages, so opening the file dominates the measured time.
const char kQuery[] = "select * from vanzari where ID = 1";

// What the connection test does, plus a short query: open with the key, read one row.
bool layerOpenAndQuery() {
  // A new connection for each call, so every round pays for the open. The recordset is declared
  // after the database and is therefore destroyed before it.
  Database db;
  if (!db.open(gEncrypted)) return false;
  Recordset rs = db.openRecordset(QString::fromLatin1(kQuery));
  return rs.recordCount() == 1;
}

bool plainOpenAndQuery() {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database.
  bool ok = sqlite3_open_v2(gPlain.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  ok = ok && sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
       sqlite3_column_int64(st, 0) == 1;
  // Reached on failure too: finalizing a null statement does nothing, and a handle from a failed
  // open still has to be closed. The statement goes before its connection.
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return ok;
}

void BM_LayerOpenAndQuery(benchmark::State& state) {
  for (auto _ : state)
    if (!layerOpenAndQuery()) state.SkipWithError("open or query failed");
}
BENCHMARK(BM_LayerOpenAndQuery)->Unit(benchmark::kMillisecond);

void BM_PlainSqliteOpenAndQuery(benchmark::State& state) {
  for (auto _ : state)
    if (!plainOpenAndQuery()) state.SkipWithError("open or query failed");
}
BENCHMARK(BM_PlainSqliteOpenAndQuery)->Unit(benchmark::kMillisecond);

// The first open of a file in a process derives the key (slow by design).
void BM_FirstOpenDerivingTheKey(benchmark::State& state) {
  for (auto _ : state) {
    // Inside the timed loop, so each iteration derives the key again instead of finding it cached
    // by the one before.
    clearKeyCache();
    if (!layerOpenAndQuery()) state.SkipWithError("open or query failed");
  }
}
// The count is fixed at 5 because the library would otherwise repeat this slow case until it had
// enough running time.
BENCHMARK(BM_FirstOpenDerivingTheKey)->Unit(benchmark::kMillisecond)->Iterations(5);

// A grid's data: the whole table into a recordset.
void BM_RecordsetOfAllOffers(benchmark::State& state) {
  // Opened outside the loop, so only the query and the building of the recordset are timed.
  Database db;
  db.open(gEncrypted);
  for (auto _ : state) {
    Recordset rs = db.openRecordset(QStringLiteral("select * from vanzari order by Client"));
    if (rs.recordCount() != gOffers) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_RecordsetOfAllOffers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gOffers = benchSize(argc, argv, gOffers);
  QCoreApplication app(argc, argv);
  // Removes the directory with both databases when main ends, so it has to outlive the benchmarks.
  QTemporaryDir dir;
  platform::setProgramFolder(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("db"));
  gEncrypted = dir.filePath(QStringLiteral("db/curenta.mdb"));
  gPlain = dir.filePath(QStringLiteral("db/plain.sqlite"));
  {
    Database db;
    // Each flag includes the one before it, so the message below can name the first stage that
    // failed.
    const bool created = createDatabase(gEncrypted) && db.open(gEncrypted);
    const bool filled = created && fill(db);
    if (!filled || !copyPlain(gEncrypted, gPlain)) {
      std::fprintf(stderr, "cannot build the benchmark database (%s): %s\n",
                   !created ? "create" : (!filled ? "fill" : "plain copy"), qPrintable(db.lastError().description));
      return 1;
    }
  }
  layerOpenAndQuery();  // the key is derived once per process and file
  const auto [layer, plain] = interleavedMs(301, layerOpenAndQuery, plainOpenAndQuery);
  std::printf("Open + short query on %d offers, median of 301 rounds:\n", gOffers);
  std::printf("  SQLCipher through the layer (keyed, checked): %.3f ms (target: at most 5 ms)\n", layer);
  std::printf("  plain SQLite, same query, same data:          %.3f ms\n\n", plain);
  // Pushes the summary out before Google Benchmark starts writing its own table.
  std::fflush(stdout);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A negative median counts as a failed measurement and turns into exit code 1.
  return layer >= 0 && plain >= 0 ? 0 : 1;
}
