// The first-login list load: the 42 pick-list fills of the offers, detail and browser
// windows, with the progress bar, on a database of 10,000 offers and 10,000 requests and
// lookup tables of a busy agency (600 streets, 120 zones, 40 agents). Target: under one
// second.
//
//   build/bench/bench_first_login [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/main_window.h"
#include "app/program_end.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "platform/single_instance.h"
#include "support/fixture.h"

namespace {

void fillDatabase(const testing_support::ProgramFolder& folder) {
  platform::db::Database db = folder.open();
  platform::db::Transaction t(db);
  auto many = [&](const char* table, const char* prefix, int n) {
    for (int i = 0; i < n; ++i)
      db.execute(QString("insert into [%1] ([%1]) values (?)").arg(table), {QString("%1 %2").arg(prefix).arg(i)});
  };
  many("strada", "STRADA", 600);
  many("zona", "ZONA", 120);
  many("localitatea", "LOCALITATEA", 80);
  many("judet", "JUDET", 42);
  many("agent", "AGENT", 40);
  many("imobil", "IMOBIL", 12);
  for (int i = 0; i < 30; ++i)
    db.execute("insert into telefon (telefon, agentia) values (?, ?)", {QString::number(21000000 + i), QString("AGENTIA %1").arg(i)});
  for (const char* table : {"vanzari", "cumparari"})
    for (int i = 0; i < 10000; ++i)
      db.execute(QString("insert into %1 (data, cod, Client, Optiune, imobil, zona, strada, agent, EURO, anulare, "
                         "tranzactionare) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'NU', 'NU')")
                     .arg(table),
                 {QDate(2024, 1, 1).addDays(i % 700), QString("C%1").arg(i), QString("CLIENT %1").arg(i), "<VANZARE>",
                  "<APARTAMENT>", QString("<ZONA %1>").arg(i % 120), QString("<STRADA %1>").arg(i % 600),
                  QString("<AGENT %1>").arg(i % 40), 30000 + i});
  t.commit();
}

void BM_FirstLoginLoad(benchmark::State& state) {
  testing_support::ProgramFolder folder(testing_support::ProgramFolder::Contents::Database);
  fillDatabase(folder);
  setEndProgramHookForTests([] {});
  MDIForm1& m = platform::ui::form<MDIForm1>();
  for (auto _ : state) {
    m.incarca_date_db();
    state.PauseTiming();
    platform::ui::form<Form2>().List3[11]->clear();  // the rooms list is only ever filled once
    state.ResumeTiming();
  }
  m.xxout2_Click();
  platform::releaseSingleInstance();
  setEndProgramHookForTests({});
}
BENCHMARK(BM_FirstLoginLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
