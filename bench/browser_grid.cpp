// The browser's first grid over 100,000 offers: the search statement of the view "offers
// not transacted" with a heading sort (by zone, descending), bound to the grid, the column
// layout applied and the first screen painted; beside the bare statement (the same SQL
// prepared and stepped with sqlite3 directly, every column read) in the same run, with
// the ratio. A second figure scrolls to the middle row and paints that screen.
//
//   build/bench/bench_browser_grid [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "data/grid_columns.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "search/search_statement.h"

#include "median.h"
#include "offers_data.h"

using namespace platform::db;
using platform::grid::DataGrid;

namespace {

constexpr int kOffers = 100000;
QString gPath;
QString gSql;           // the browser's statement with its heading sort
QVariantList gParams;   // its bound values

bool bareStatement() {
  Database db;
  return db.open(gPath) && bench_offers::stepBare(db, gSql, gParams) == kOffers;
}

// What the browser does for a heading sort of grid 1: the control's source, the refresh,
// the eleven number formats, the value translation, the first screen painted.
bool bindAndShow(bool scrollToMiddle) {
  DataControl data;
  data.setDatabaseName(gPath);
  DataGrid grid;
  grid.resize(1200, 700);
  grid.show();
  grid.setDataSource(&data);
  data.setRecordSource({gSql, gParams});
  if (!data.refresh() || grid.rowCount() != kOffers) return false;
  for (int c : {14, 20, 21, 22, 31, 32, 34, 35, 36, 37, 38}) grid.column(c)->setNumberFormat(QStringLiteral("#,###.00"));
  if (!formatare_coloane_tabel(grid, data)) return false;
  if (scrollToMiddle) grid.setRow(kOffers / 2);
  const QPixmap screen = grid.grab();  // paints every visible cell
  return !screen.isNull();
}

void BM_BareStatement(benchmark::State& state) {
  for (auto _ : state)
    if (!bareStatement()) state.SkipWithError("statement failed");
}
BENCHMARK(BM_BareStatement)->Unit(benchmark::kMillisecond);

void BM_BrowserGridFirstScreen(benchmark::State& state) {
  for (auto _ : state)
    if (!bindAndShow(false)) state.SkipWithError("bind failed");
}
BENCHMARK(BM_BrowserGridFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  gPath = bench_offers::benchDatabasePath(dir);
  if (!bench_offers::makeOffersDatabase(gPath, kOffers)) {
    std::fprintf(stderr, "cannot build the benchmark database\n");
    return 1;
  }
  {
    // Every offer in the view "not transacted, not cancelled".
    Database db;
    if (!db.open(gPath) || db.execute(QStringLiteral("update vanzari set tranzactionare = 'NU', anulare = 'NU'")) != kOffers) {
      std::fprintf(stderr, "cannot prepare the benchmark database\n");
      return 1;
    }
  }
  const std::optional<BoundSql> s = fraza_cautare(QStringLiteral("vanzari"), BoundSql(), true, false, QString());
  const std::optional<QString> order = ordonare_coloana(QStringLiteral("zona"), QStringLiteral("DESC"));
  if (!s || !order) return 1;
  gParams = s->params;
  bool ok = true;
  // The search as it comes (no order: table sort empty), then after a heading click.
  for (const QString& sql : {s->sql, s->sql + *order}) {
    gSql = sql;
    bareStatement();  // the key is derived once per process
    const double statement = medianMs(bareStatement, 7);
    const double shown = medianMs([] { return bindAndShow(false); }, 7);
    const double middle = medianMs([] { return bindAndShow(true); }, 7);
    std::printf("Browser grid 1 over %d offers (%s), median of 7 runs:\n", kOffers, qPrintable(gSql));
    std::printf("  bare statement (sqlite3, every column read):        %8.1f ms\n", statement);
    std::printf("  bind + query + layout + first screen painted:       %8.1f ms   ratio %.2f\n", shown,
                shown / statement);
    std::printf("  the same, then row %d current and its screen:   %8.1f ms   ratio %.2f\n\n", kOffers / 2, middle,
                middle / statement);
    std::fflush(stdout);
    ok = ok && statement > 0 && shown >= 0 && middle >= 0;
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
