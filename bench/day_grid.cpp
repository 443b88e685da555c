// The offers window's day grid: one day with 5,000 offers in a table of 100,000. The time
// for Form1 to load the day (query in the saved order, sort marks), lay its columns out
// (visibility from lista, widths, formats, any-value texts) and paint the grid's first
// screen, beside the bare statement: the same SQL prepared and stepped with sqlite3,
// every column read, on an open connection, in the same run.
//
//   build/bench/bench_day_grid [--size=offers] [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "data/passwords.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "platform/program_folder.h"
#include "platform/ui/form.h"

#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;

namespace {

int gOffers = 100000;
constexpr int kEveryNth = 20;  // one offer in 20 is on the measured day: 5,000
const QDate kDay(2024, 3, 1);
QString gPath;

// The benchmarks' generated offer, one in kEveryNth dated on the measured day.
QVariantList offerRow(int i) {
  QVariantList v = bench_offers::offerRow(i);
  v[0] = i % kEveryNth == 0 ? kDay : kDay.addDays(1 + i % 700);
  return v;
}

bool fill(Database& db) { return bench_offers::insertOffers(db, gOffers, offerRow); }

// The bare statement: the day query Form1 runs, prepared and stepped on an open
// connection, every column of every row read.
bool bareStatement(Database& db, const QString& sql) {
  return bench_offers::stepBare(db, sql) == gOffers / kEveryNth;
}

// What the window does for the day: load it in the saved order with the sort marks, lay
// the columns out, put the number formats on, and paint the first screen.
bool showDay(Form1& f) {
  f.baga_bmp_in_col_si_sort_tabel();
  f.autofit_tabel();
  f.procesare_tabel();
  if (f.TDBGrid1->rowCount() != gOffers / kEveryNth) return false;
  return !f.TDBGrid1->grab().isNull();  // paints every visible cell
}

}  // namespace

int main(int argc, char** argv) {
  gOffers = benchSize(argc, argv, gOffers);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  platform::setProgramFolder(dir.path());
  for (const char* sub : {"db", "setari", "imagini"}) QDir(dir.path()).mkpath(QLatin1String(sub));
  gPath = dir.filePath(QStringLiteral("db/curenta.mdb"));
  parole_rapide_pentru_teste(true);
  if (!schema::createProgramDatabase(gPath, QStringLiteral("a1"), QStringLiteral("b2")).error.isEmpty()) return 1;
  {
    Database db;
    if (!db.open(gPath) || !fill(db)) {
      std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.lastError().description));
      return 1;
    }
  }
  cale_baza_date = gPath;
  tabel_intrare_date = QStringLiteral("vanzari");
  Form1& f = platform::ui::form<Form1>();
  f.resize(1400, 900);
  f.show();
  f.DTPicker1->setValue(kDay);
  f.Form_Activate();
  if (!showDay(f)) {
    std::fprintf(stderr, "the day grid did not show the day's offers\n");
    return 1;
  }
  const QString sql = f.Data4->recordSource();
  Database db;
  if (!db.open(gPath) || !bareStatement(db, sql)) return 1;

  const auto [bare, shown] = interleavedMs(9, [&] { return bareStatement(db, sql); }, [&] { return showDay(f); });
  std::printf("Day grid: %d offers of one day in a table of %d, median of 9 rounds:\n", gOffers / kEveryNth, gOffers);
  std::printf("  bare statement (prepared, stepped, every column read): %8.1f ms\n", bare);
  std::printf("  Form1: day loaded, columns laid out, first screen:     %8.1f ms\n", shown);
  std::printf("  ratio: %.2fx (target at most 1.5x)\n\n", shown / bare);
  std::printf("  %s\n\n", qPrintable(sql));
  std::fflush(stdout);

  benchmark::RegisterBenchmark("BM_BareStatement", [&](benchmark::State& s) {
    for (auto _ : s)
      if (!bareStatement(db, sql)) s.SkipWithError("statement failed");
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_DayGridShown", [&](benchmark::State& s) {
    for (auto _ : s)
      if (!showDay(f)) s.SkipWithError("day not shown");
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::ui::unload<Form1>();
  return 0;
}
