// A criteria search of the browser over 100,000 offers with five criteria (a value list, a
// price range in EURO, rooms, the day, the intermediate floor): the command "Cãuta&re"
// from the ticked panel to the first screen of grid 1 painted, beside the bare statement
// (the same SQL and values prepared and stepped with sqlite3 directly, every column read)
// in the same run, with the ratio.
//
//   build/bench/bench_search
#include <QApplication>
#include <QDate>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "platform/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"

#include "median.h"
#include "offers_data.h"

using namespace platform::db;
namespace ui = platform::ui;

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 7;
const QDate kZi(2024, 3, 4);

// Offers over five days, so that the day keeps a fifth of them and the other criteria
// about a sixth of those: a result of some thousands of rows.
QVariantList row(int i) {
  QVariantList v = bench_offers::offerRow(i);
  v[0] = kZi.addDays(i % 5);                                                  // data
  v[3] = i % 5 == 1 ? QStringLiteral("<INCHIRIERE>") : QStringLiteral("<VANZARE>");  // Optiune
  v[14] = i % 10 == 0 ? -1 : i % 12;                                          // etaj (nivele 10)
  v[16] = QStringLiteral("<%1>").arg(1 + i % 4);                              // Camere
  v[21] = 20000.0 + (i * 7) % 100000;                                         // EURO
  return v;
}

// 5,000 generated offers inserted one by one, then copied 19 times by the database.
bool fill(Database& db) {
  constexpr int kGenerate = kRows / 20;
  if (!bench_offers::insertOffers(db, kGenerate, row) || !db.beginImmediate()) return false;
  const QString cols = u'[' + schema::coloane_oferta().mid(1).join(QStringLiteral("],[")) + u']';
  for (int k = 1; k < kRows / kGenerate; ++k)
    if (db.execute(QStringLiteral("INSERT INTO vanzari (%1) SELECT %1 FROM vanzari WHERE ID <= %2").arg(cols).arg(kGenerate)) !=
        kGenerate)
      return false;
  return db.commit();
}

void umple(ui::ListBox* l, const QStringList& items) {
  l->clear();
  for (const QString& s : items) l->addItem(s);
}

// A tick as the user gives it: a first one on a folded list only opens it.
void bifeaza(ui::ListBox* l, const QString& item) {
  for (int k = 0; k < l->listCount(); ++k)
    if (l->list(k) == item && !l->isChecked(k)) {
      l->setChecked(k, true);
      if (!l->isChecked(k)) l->setChecked(k, true);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = benchDatabasePath(dir);
  QElapsedTimer ceas;
  ceas.start();
  {
    Database db;
    if (!createDatabase(path) || !db.open(path) || !schema::createTables(db, "-", "-") || !fill(db)) {
      std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.lastError().description));
      return 1;
    }
  }
  std::fprintf(stderr, "database built in %.1f s\n", ceas.elapsed() / 1000.0);
  // A message would stop the measure: print it and answer it.
  bool mesaj = false;
  platform::setMessageBoxHook([&](const platform::MessageBoxCall& c) {
    std::fprintf(stderr, "message: %s\n", qPrintable(c.text));
    mesaj = true;
    return platform::vbOK;
  });
  cale_baza_date = path;

  Form2& f = ui::form<Form2>();
  f.resize(1400, 900);
  f.show();
  ui::activate(&f);
  umple(f.List3[9], {"<ORICE>", "INCHIRIERE", "VANZARE"});
  QStringList camere = {"<ORICE>"};
  for (int n = 1; n <= 100; ++n) camere << QString::number(n);
  umple(f.List3[11], camere);
  f.aranjare();
  f.Option1->setValue(true);
  // The five criteria, ticked and filled as the user does.
  f.Check1[3]->setValue(1);
  bifeaza(f.List3[9], QStringLiteral("VANZARE"));
  f.Check1[11]->setValue(1);  // the unit EURO comes with the tick
  f.Text4[8]->setText(QStringLiteral("40000"));
  f.Text4[9]->setText(QStringLiteral("90000"));
  f.Check1[16]->setValue(1);
  bifeaza(f.List3[11], QStringLiteral("2"));
  bifeaza(f.List3[11], QStringLiteral("3"));
  f.DTPicker1->setValue(kZi.addDays(2));
  f.Check1[21]->setValue(1);
  f.Check1[22]->setValue(1);

  const auto comanda = [&] {
    f.Command1_Click();
    return !mesaj && f.TDBGrid1->isVisibleTo(&f) && !f.TDBGrid1->grab().isNull();  // the first screen painted
  };
  if (!comanda()) {
    std::fprintf(stderr, "the search did not show its result\n");
    return 1;
  }
  const RecordSource s = f.Data1->source();
  const int found = f.Data1->recordset().recordCount();
  Database db;
  if (!db.open(path) || bench_offers::stepBare(db, s.text, s.values) != found) {
    std::fprintf(stderr, "the bare statement disagrees with the search\n");
    return 1;
  }
  std::vector<double> tBare, tCommand;
  for (int k = 0; k < kRuns; ++k) {
    tBare.push_back(medianMs([&] { return bench_offers::stepBare(db, s.text, s.values) == found; }, 1));
    tCommand.push_back(medianMs(comanda, 1));
  }
  auto median = [](std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  };
  const double b = median(tBare), c = median(tCommand);
  std::printf("criteria search of %d offers, five criteria: %d found, median of %d rounds\n", kRows, found, kRuns);
  std::printf("  %s\n", qPrintable(f.my_sql.rendered()));
  std::printf("  bare statement (sqlite3, every column read):      %8.1f ms\n", b);
  std::printf("  \"Cãuta&re\" to grid 1's first screen:             %8.1f ms  (%.2fx)\n", c, c / b);
  std::fflush(stdout);
  ui::unload<Form2>();
  return 0;
}
