// The data grid over 100,000 offers: the time to bind a grid to a data control, run its
// query and show the first screen, and to scroll to the middle and show that screen,
// beside the bare statement (sqlite3 stepped directly, every column read), the bare key
// query (the key of every row, what the grid reads first) and the recordset alone, rounds
// interleaved, with the ratios.
//
//   build/bench/bench_grid_bind [--size=offers] [--benchmark_repetitions=5 ...]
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

#include "grid_screen.h"
#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;
using platform::grid::DataGrid;

namespace {

int gOffers = 100000;
const char kQuery[] = "select * from vanzari order by ID desc";
QString gPath;

// The bare statement: the same SQL stepped with sqlite3, every column read.
bool bareStatement() {
  Database db;
  return db.open(gPath) && bench_offers::stepBare(db, QString::fromLatin1(kQuery)) == gOffers;
}

// The bare key query: the statement with the key in place of "*", what a grid that reads
// its rows as they are shown needs first.
bool bareKeys() {
  Database db;
  return db.open(gPath) && bench_offers::stepBare(db, QStringLiteral("select ID from vanzari order by ID desc")) == gOffers;
}

// The recordset of all offers, nothing shown.
bool bareQuery() {
  Database db;
  if (!db.open(gPath)) return false;
  Recordset rs = db.openRecordset(QString::fromLatin1(kQuery));
  return rs.recordCount() == gOffers;
}

// What a window does: bind the grid, refresh the control, lay the columns out (formats,
// value translation) and show the first screen.
bool bindAndShow(bool scrollToMiddle) {
  return bench_offers::bindAndShowOffers(gPath, {QString::fromLatin1(kQuery), {}}, gOffers,
                                         scrollToMiddle ? gOffers / 2 : -1);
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
  gOffers = benchSize(argc, argv, gOffers);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  gPath = bench_offers::benchDatabasePath(dir);
  if (!bench_offers::makeOffersDatabase(gPath, gOffers)) {
    std::fprintf(stderr, "cannot build the benchmark database\n");
    return 1;
  }
  bareQuery();  // the key is derived once per process
  const auto [statement, keys, bare, shown, middle] =
      interleavedMs(7, bareStatement, bareKeys, bareQuery, [] { return bindAndShow(false); },
                    [] { return bindAndShow(true); });
  std::printf("Grid over %d offers, median of 7 rounds:\n", gOffers);
  std::printf("  bare statement (sqlite3, every column read):        %8.1f ms\n", statement);
  std::printf("  bare key query (sqlite3, the key of every row):     %8.1f ms\n", keys);
  std::printf("  recordset of all rows:                              %8.1f ms   ratio %.2f (to the keys %.2f)\n", bare,
              bare / statement, bare / keys);
  std::printf("  bind + query + layout + first screen painted:       %8.1f ms   ratio %.2f (to the keys %.2f)\n", shown,
              shown / statement, shown / keys);
  std::printf("  the same, then row %d current and its screen:   %8.1f ms   ratio %.2f (to the keys %.2f)\n\n",
              gOffers / 2, middle, middle / statement, middle / keys);
  std::fflush(stdout);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return statement > 0 && keys > 0 && bare >= 0 && shown >= 0 && middle >= 0 ? 0 : 1;
}
