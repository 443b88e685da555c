// The data grid over 100,000 offers: the time to bind a grid to a data control, run its
// query and show the first screen, and to scroll to the middle and show that screen,
// beside the time of the bare query (the recordset alone) in the same run.
//
//   build/bench/bench_grid_bind [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/grid_columns.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/grid/data_grid.h"
#include "platform/program_folder.h"

#include "bench_folder.h"
#include "median.h"

using namespace platform::db;
using platform::grid::DataGrid;

namespace {

constexpr int kOffers = 100000;
const char kQuery[] = "select * from vanzari order by ID desc";
QString gPath;

const char* kColumns[] = {"data DATE", "Client %T", "[Tel client] %T", "Optiune %T", "imobil %T", "cod %T",
                          "Judet %T", "localitatea %T", "zona %T", "strada %T", "adresa %T", "confort %T",
                          "structura %T", "Suprafata DOUBLE", "etaj INTEGER", "nivele INTEGER", "Camere %T",
                          "Balcoane INTEGER", "[Grup sanitar] INTEGER", "Lei DOUBLE", "USD DOUBLE", "EURO DOUBLE",
                          "observatii %T", "agent %T", "utilitati %T", "agentia %T", "informatia %T",
                          "anulare %T", "tranzactionare %T", "[Tip spatiu] %T", "[Supr utila] DOUBLE",
                          "[Supr teren (spatiu)] DOUBLE", "[Tip teren] %T", "[Supr teren] DOUBLE",
                          "[front stradal] DOUBLE", "[Lei/m²] DOUBLE", "[USD/m²] DOUBLE", "[EURO/m²] DOUBLE"};

QVariantList offerRow(int i) {
  QVariantList v;
  v << QDate(2004, 1, 1).addDays(i % 900) << QStringLiteral("CLIENT %1").arg(i)
    << QStringLiteral("07%1").arg(i, 8, 10, QChar('0')) << QStringLiteral("<VANZARE>")
    << QStringLiteral("<APARTAMENT>") << QStringLiteral("C%1").arg(i) << QStringLiteral("<CLUJ>")
    << QStringLiteral("<CLUJ-NAPOCA>") << QStringLiteral("<CENTRU><GARA>") << QStringLiteral("<STR. %1>").arg(i % 300)
    << QStringLiteral("BL. %1").arg(i % 97) << QStringLiteral("<I>") << QStringLiteral("<DECOMANDAT>")
    << 40.0 + i % 60 << (i % 10 == 0 ? -1 : i % 10) << 10 << QStringLiteral("<%1>").arg(1 + i % 4) << i % 3 << 1
    << (i % 7 == 0 ? -1.0 : 150000.0 + i) << 45000.0 + i << 40000.0 + i << QStringLiteral("OBSERVATII %1").arg(i)
    << QStringLiteral("<AGENT %1>").arg(i % 12) << QStringLiteral("<APA><GAZ>") << QVariant()
    << QStringLiteral("<ZIAR>") << QStringLiteral("NU") << (i % 5 ? QStringLiteral("NU") : QStringLiteral("DA"))
    << QString() << QVariant() << QVariant() << QString() << QVariant() << QVariant() << 2500.0 << 750.0 << 700.0;
  return v;
}

bool fill(Database& db) {
  QStringList cols{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
  for (const char* c : kColumns) cols << QString::fromUtf8(c).replace(QStringLiteral("%T"), textColumnType(255));
  if (db.execute(QStringLiteral("CREATE TABLE vanzari (") + cols.join(QStringLiteral(", ")) + u')') < 0) return false;
  QStringList marks;
  for (size_t i = 0; i < std::size(kColumns); ++i) marks << QStringLiteral("?");
  const QString ins = QStringLiteral("INSERT INTO vanzari VALUES (NULL, ") + marks.join(u',') + u')';
  if (!db.beginImmediate()) return false;
  for (int i = 0; i < kOffers; ++i)
    if (db.execute(ins, offerRow(i)) != 1) return false;
  return db.commit();
}

// The bare query: the recordset of all offers, nothing shown.
bool bareQuery() {
  Database db;
  if (!db.open(gPath)) return false;
  Recordset rs = db.openRecordset(QString::fromLatin1(kQuery));
  return rs.recordCount() == kOffers;
}

// What a window does: bind the grid, refresh the control, lay the columns out (formats,
// value translation) and show the first screen.
bool bindAndShow(bool scrollToMiddle) {
  DataControl data;
  data.setDatabaseName(gPath);
  DataGrid grid;
  grid.resize(1200, 700);
  grid.show();
  grid.setDataSource(&data);
  data.setRecordSource(QString::fromLatin1(kQuery));
  if (!data.refresh() || grid.rowCount() != kOffers) return false;
  for (int c : {14, 20, 21, 22, 31, 32, 34, 35, 36, 37, 38}) grid.column(c)->setNumberFormat(QStringLiteral("#,###.00"));
  if (!formatare_coloane_tabel(grid, data)) return false;
  if (scrollToMiddle) grid.setRow(kOffers / 2);
  const QPixmap screen = grid.grab();  // paints every visible cell
  return !screen.isNull();
}

void BM_BareQuery(benchmark::State& state) {
  for (auto _ : state)
    if (!bareQuery()) state.SkipWithError("query failed");
}
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond);

void BM_BindAndShowFirstScreen(benchmark::State& state) {
  for (auto _ : state)
    if (!bindAndShow(false)) state.SkipWithError("bind failed");
}
BENCHMARK(BM_BindAndShowFirstScreen)->Unit(benchmark::kMillisecond);

void BM_BindScrollToMiddleAndShow(benchmark::State& state) {
  for (auto _ : state)
    if (!bindAndShow(true)) state.SkipWithError("bind failed");
}
BENCHMARK(BM_BindScrollToMiddleAndShow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  gPath = benchDatabasePath(dir);
  {
    Database db;
    if (!createDatabase(gPath) || !db.open(gPath) || !fill(db)) {
      std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.lastError().description));
      return 1;
    }
  }
  bareQuery();  // the key is derived once per process
  const double bare = medianMs(bareQuery, 7);
  const double shown = medianMs([] { return bindAndShow(false); }, 7);
  const double middle = medianMs([] { return bindAndShow(true); }, 7);
  std::printf("Grid over %d offers, median of 7 runs:\n", kOffers);
  std::printf("  bare query (recordset of all rows):                 %8.1f ms\n", bare);
  std::printf("  bind + query + layout + first screen painted:       %8.1f ms\n", shown);
  std::printf("  the same, then row %d current and its screen:   %8.1f ms\n\n", kOffers / 2, middle);
  std::fflush(stdout);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return bare >= 0 && shown >= 0 && middle >= 0 ? 0 : 1;
}
