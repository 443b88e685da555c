// The browser's first grid over 100,000 offers: the search statement of the view "offers
// not transacted", as it comes (table sort empty: no order) and after a heading sort (by
// zone, descending), bound to the grid, the column layout applied and the first screen
// painted; beside the bare statement (the same SQL prepared and stepped with sqlite3
// directly, every column read) and the bare key query (the statement with the key in
// place of "*": what a grid that reads its rows as they are shown needs first), rounds
// interleaved, with the ratios. A second figure scrolls to the middle row and paints that
// screen. Then what a user waits for: the browser window itself, its grid on an offer near
// the end of the 100,000, a click on the heading "zona" (the sort, the layout, the grid back
// on that offer, its screen painted), beside the bare key query of the sorted statement.
//
//   build/bench/bench_browser_grid [--size=offers]
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/form.h"
#include "search/search_statement.h"

#include "bench_size.h"
#include "grid_screen.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;

namespace {

int gOffers = 100000;
constexpr int kRounds = 7;
QString gPath;

// The key query of a "select * from …" statement: the same statement with the key in
// place of "*".
QString keysOf(const QString& sql) { return QStringLiteral("select ID") + sql.mid(QStringLiteral("select *").size()); }

bool bare(const QString& sql, const QVariantList& params) {
  Database db;
  return db.open(gPath) && bench_offers::stepBare(db, sql, params) == gOffers;
}

// What the browser does for a heading sort of grid 1: the control's source, the refresh,
// the eleven number formats, the value translation, the first screen painted.
bool bindAndShow(const QString& sql, const QVariantList& params, bool scrollToMiddle) {
  return bench_offers::bindAndShowOffers(gPath, {sql, params}, gOffers, scrollToMiddle ? gOffers / 2 : -1);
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
  const QVariantList params = s->params;
  bool ok = true;
  // The search as it comes (no order: table sort empty), then after a heading click.
  for (const QString& sql : {s->sql, s->sql + *order}) {
    bare(sql, params);  // the key is derived once per process
    const auto [statement, keys, shown, middle] = interleavedMs(
        kRounds, [&] { return bare(sql, params); }, [&] { return bare(keysOf(sql), params); },
        [&] { return bindAndShow(sql, params, false); }, [&] { return bindAndShow(sql, params, true); });
    std::printf("Browser grid 1 over %d offers (%s), median of %d rounds:\n", gOffers, qPrintable(sql), kRounds);
    std::printf("  bare statement (sqlite3, every column read):        %8.1f ms\n", statement);
    std::printf("  bare key query (sqlite3, the key of every row):     %8.1f ms\n", keys);
    std::printf("  bind + query + layout + first screen painted:       %8.1f ms   ratio %.2f (to the keys %.2f)\n", shown,
                shown / statement, shown / keys);
    std::printf("  the same, then row %d current and its screen:   %8.1f ms   ratio %.2f (to the keys %.2f)\n\n",
                gOffers / 2, middle, middle / statement, middle / keys);
    std::fflush(stdout);
    ok = ok && statement > 0 && keys > 0 && shown >= 0 && middle >= 0;
  }

  // The browser window: grid 1 on the search, an offer near the end current, a click on
  // the heading "zona" (the direction of the sorts: descending).
  cale_baza_date = gPath;
  utilizator_curent = QStringLiteral("admin");
  Form2& f = platform::ui::form<Form2>();
  f.resize(1400, 900);
  f.show();
  f.Option1->setValue(true);
  f.my_sql = *s;
  f.Data1->setDatabaseName(gPath);
  f.Data1->setRecordSource({s->sql, params});
  const int aproape = gOffers - 10;
  auto sortare = [&] {
    platform::db::Recordset& rs = f.Data1->recordset();
    if (!rs.setAbsolutePosition(aproape)) return false;
    const QVariant id = rs.value(0);
    const int zona = rs.fieldIndex(QStringLiteral("zona"));
    f.TDBGrid1_HeadClick(zona);
    return rs.recordCount() == gOffers && rs.value(0) == id && !f.TDBGrid1->grab().isNull();
  };
  const QString sortata = keysOf(s->sql + *order);
  if (!f.Data1->refresh() || !sortare()) {
    std::fprintf(stderr, "the heading sort did not come back to its offer\n");
    return 1;
  }
  const auto [keys, sort] = interleavedMs(kRounds, [&] { return bare(sortata, params); }, sortare);
  std::printf("The browser: a click on the heading \"zona\" with offer %d of %d current, median of %d rounds:\n",
              aproape + 1, gOffers, kRounds);
  std::printf("  bare key query of the sorted statement:             %8.1f ms\n", keys);
  std::printf("  the sort, the layout, back on the offer, painted:   %8.1f ms   ratio %.2f (target: at most 1.5)\n\n",
              sort, sort / keys);
  std::fflush(stdout);
  (void)platform::ui::unload<Form2>();
  return ok && keys > 0 && sort >= 0 ? 0 : 1;
}
