// The browser's first grid over 100,000 offers: the search statement of the view "offers
// not transacted", as it comes (table sort empty: no order) and after a heading sort (by
// zone, descending), bound to the grid, the column layout applied and the first screen
// painted; beside the bare statement (the same SQL prepared and stepped with sqlite3
// directly, every column read) in the same run, with the ratio. A second figure scrolls to
// the middle row and paints that screen.
//
//   build/bench/bench_browser_grid [--size=offers]
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/database.h"
#include "search/search_statement.h"

#include "bench_size.h"
#include "grid_screen.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;

namespace {

int gOffers = 100000;
QString gPath;
QString gSql;           // the browser's statement, with or without its heading sort
QVariantList gParams;   // its bound values

bool bareStatement() {
  Database db;
  return db.open(gPath) && bench_offers::stepBare(db, gSql, gParams) == gOffers;
}

// What the browser does for a heading sort of grid 1: the control's source, the refresh,
// the eleven number formats, the value translation, the first screen painted.
bool bindAndShow(bool scrollToMiddle) {
  return bench_offers::bindAndShowOffers(gPath, {gSql, gParams}, gOffers, scrollToMiddle ? gOffers / 2 : -1);
}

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
  {
    // Every offer in the view "not transacted, not cancelled".
    Database db;
    if (!db.open(gPath) || db.execute(QStringLiteral("update vanzari set tranzactionare = 'NU', anulare = 'NU'")) != gOffers) {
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
    std::printf("Browser grid 1 over %d offers (%s), median of 7 runs:\n", gOffers, qPrintable(gSql));
    std::printf("  bare statement (sqlite3, every column read):        %8.1f ms\n", statement);
    std::printf("  bind + query + layout + first screen painted:       %8.1f ms   ratio %.2f\n", shown,
                shown / statement);
    std::printf("  the same, then row %d current and its screen:   %8.1f ms   ratio %.2f\n\n", gOffers / 2, middle,
                middle / statement);
    std::fflush(stdout);
    ok = ok && statement > 0 && shown >= 0 && middle >= 0;
  }
  return ok ? 0 : 1;
}
