// The first-login list load: the 42 pick-list fills of the offers, detail and browser
// windows, with the progress bar, on a database of 50,000 offers and 50,000 requests and
// the lookup tables of a busy agency (600 streets, 120 zones, 80 places, 40 agents, 30
// partner agencies); beside the bare statements (the query of each of the 14 lookup
// lists, three times over, as every list fills a box of each window; prepared and stepped
// with sqlite3 directly, every column read) in the same run. Target: at most 250 ms.
//
//   build/bench/bench_first_login [--size=offers]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/program_end.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "detail/detail_window.h"
#include "offers/offers_window.h"
#include "platform/single_instance.h"
#include "platform/ui/form.h"
#include "support/fixture.h"

#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

namespace {

bool fillDatabase(const testing_support::ProgramFolder& folder, int offers) {
  platform::db::Database db = folder.open();
  platform::db::Transaction t(db);
  bool ok = t.isActive();
  auto many = [&](const char* table, const char* prefix, int n) {
    for (int i = 0; i < n; ++i)
      ok = ok && db.execute(QString("insert into [%1] ([%1]) values (?)").arg(table), {QString("%1 %2").arg(prefix).arg(i)}) == 1;
  };
  many("strada", "STRADA", 600);
  many("zona", "ZONA", 120);
  many("localitatea", "LOCALITATEA", 80);
  many("judet", "JUDET", 42);
  many("agent", "AGENT", 40);
  many("imobil", "IMOBIL", 12);
  for (int i = 0; i < 30; ++i)
    ok = ok && db.execute("insert into telefon (telefon, agentia) values (?, ?)",
                          {QString::number(21000000 + i), QString("AGENTIA %1").arg(i)}) == 1;
  for (const char* table : {"vanzari", "cumparari"})
    for (int i = 0; i < offers; ++i)
      ok = ok && db.execute(QString("insert into %1 (data, cod, Client, Optiune, imobil, zona, strada, agent, EURO, "
                                    "anulare, tranzactionare) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'NU', 'NU')")
                                .arg(table),
                            {QDate(2024, 1, 1).addDays(i % 700), QString("C%1").arg(i), QString("CLIENT %1").arg(i),
                             "<VANZARE>", "<APARTAMENT>", QString("<ZONA %1>").arg(i % 120),
                             QString("<STRADA %1>").arg(i % 600), QString("<AGENT %1>").arg(i % 40), 30000 + i}) == 1;
  return ok && t.commit();
}

// The lookup lists the load fills, each into a box of Form1, Form7 and Form2.
std::vector<std::pair<QString, QString>> lookupLists() {
  std::vector<std::pair<QString, QString>> lists;
  for (const QString& l : schema::liste_valori())
    if (l != QLatin1String("cartier")) lists.emplace_back(l, l);
  lists.emplace_back(QStringLiteral("telefon"), QStringLiteral("agentia"));
  return lists;
}

bool bareStatements(platform::db::Database& db) {
  for (const auto& [table, column] : lookupLists())
    for (int window = 0; window < 3; ++window)
      if (bench_offers::stepBare(db, QString("SELECT DISTINCT [%1] FROM [%2] WHERE [%1] IS NOT NULL").arg(column, table)) < 0)
        return false;
  return true;
}

// One load, checked: the street lists of the three windows hold every street after
// "<ORICE>", the rooms list of the browser "<ORICE>" and 1 to 100.
bool load(MDIForm1& m) {
  platform::ui::form<Form2>().List3[11]->clear();  // the rooms list is filled once per run
  m.incarca_date_db();
  return platform::ui::form<Form1>().List1[4]->listCount() == 601 &&
         platform::ui::form<Form7>().List1[4]->listCount() == 601 &&
         platform::ui::form<Form2>().List3[4]->listCount() == 601 &&
         platform::ui::form<Form2>().List3[11]->listCount() == 101;
}

}  // namespace

int main(int argc, char** argv) {
  const int offers = benchSize(argc, argv, 50000);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing_support::ProgramFolder folder(testing_support::ProgramFolder::Contents::Database);
  if (!fillDatabase(folder, offers)) {
    std::fprintf(stderr, "cannot build the benchmark database\n");
    return 1;
  }
  setEndProgramHookForTests([] {});
  cale_baza_date = folder.dbPath();
  platform::db::Database db = folder.open();  // the login's password check has opened the file
  MDIForm1& m = platform::ui::form<MDIForm1>();  // the start-up: Form1 and Form2 loaded, hidden

  // The first load of the run also makes the detail window.
  QElapsedTimer t;
  t.start();
  const bool first = load(m);
  const double firstMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
  constexpr int kRuns = 9;
  const double again = first ? medianMs([&] { return load(m); }, kRuns) : -1;
  const double bare = medianMs([&] { return bareStatements(db); }, kRuns);
  std::printf("First-login list load, %d offers and %d requests, 600 streets, 120 zones, 40 agents:\n", offers,
              offers);
  std::printf("  bare statements (14 lists x 3, sqlite3, every column read): %8.1f ms\n", bare);
  std::printf("  the first load of the run (the detail window made):        %8.1f ms  (%.2fx; target at most 250 ms)\n",
              first ? firstMs : -1.0, firstMs / bare);
  std::printf("  the same load again, median of %d:                          %8.1f ms  (%.2fx)\n\n", kRuns, again,
              again / bare);
  std::fflush(stdout);

  m.xxout2_Click();
  platform::releaseSingleInstance();
  setEndProgramHookForTests({});
  return first && again >= 0 && bare >= 0 ? 0 : 1;
}
