// The data grid over 100,000 offers: the time to bind a grid to a data control, run its
// query and show the first screen, and to scroll to the middle and show that screen,
// beside the bare statement (sqlite3 stepped directly, every column read) and the
// recordset alone, in the same run, with the ratios to the bare statement.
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
  const double statement = medianMs(bareStatement, 7);
  const double bare = medianMs(bareQuery, 7);
  const double shown = medianMs([] { return bindAndShow(false); }, 7);
  const double middle = medianMs([] { return bindAndShow(true); }, 7);
  std::printf("Grid over %d offers, median of 7 runs:\n", gOffers);
  std::printf("  bare statement (sqlite3, every column read):        %8.1f ms\n", statement);
  std::printf("  recordset of all rows:                              %8.1f ms   ratio %.2f\n", bare, bare / statement);
  std::printf("  bind + query + layout + first screen painted:       %8.1f ms   ratio %.2f\n", shown, shown / statement);
  std::printf("  the same, then row %d current and its screen:   %8.1f ms   ratio %.2f\n\n", gOffers / 2, middle,
              middle / statement);
  std::fflush(stdout);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return statement > 0 && bare >= 0 && shown >= 0 && middle >= 0 ? 0 : 1;
}
