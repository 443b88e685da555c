// The first-login list load: the 42 pick-list fills of the offers, detail and browser
// windows, with the progress bar, on a database of 50,000 offers and 50,000 requests and
// the lookup tables of a busy agency (600 streets, 120 zones, 80 places, 40 agents, 30
// partner agencies), the main window shown as at a login; beside the bare statements (the
// query of each of the 14 lookup lists, three times over, as every list fills a box of
// each window; prepared and stepped with sqlite3 directly, every column read) in the same
// run. The very first load of the process, the median of first loads (each making the
// detail window again) and of loads that find it made. Target: at most 250 ms.
//
//   build/bench/bench_first_login [--size=offers]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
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
#include "platform/ui/input.h"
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
  m.show();                                      // the main window with its login panel
  platform::ui::processEvents();

  // The first load of a run also makes the detail window: each round starts without it.
  // The very first round also pays what the process does once (fonts, styles): it is
  // printed apart.
  constexpr int kRuns = 9;
  std::vector<double> tFirst;
  bool ok = true;
  for (int k = 0; k <= kRuns && ok; ++k) {
    (void)platform::ui::unload<Form7>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QElapsedTimer t;
    t.start();
    ok = load(m);
    tFirst.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  const double veryFirst = ok ? tFirst.front() : -1;
  tFirst.erase(tFirst.begin());
  const double first = ok ? medianOf(tFirst) : -1;
  const auto [againRounds, bare] =
      interleavedMs(kRuns, [&] { return load(m); }, [&] { return bareStatements(db); });
  const double again = ok ? againRounds : -1;
  std::printf("First-login list load, %d offers and %d requests, 600 streets, 120 zones, 40 agents, median of %d:\n",
              offers, offers, kRuns);
  std::printf("  bare statements (14 lists x 3, sqlite3, every column read): %8.1f ms\n", bare);
  std::printf("  the very first load of the process:                         %8.1f ms  (%.2fx; target at most 250 ms)\n",
              veryFirst, veryFirst / bare);
  std::printf("  the load at the first login (the detail window made):      %8.1f ms  (%.2fx; target at most 250 ms)\n",
              first, first / bare);
  std::printf("  the same load with the detail window already there:        %8.1f ms  (%.2fx)\n\n", again,
              again / bare);
  std::fflush(stdout);

  m.xxout2_Click();
  platform::releaseSingleInstance();
  setEndProgramHookForTests({});
  return ok && again >= 0 && bare >= 0 ? 0 : 1;
}
