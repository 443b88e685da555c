// A criteria search of the browser over 100,000 offers with five criteria, the command
// "Cãuta&re" from the ticked panel to the first screen of grid 1 painted, beside the bare
// statement (the same SQL and values prepared and stepped with sqlite3 directly, every
// column read) in the same run, with the ratio (target at most 1.5x), in two cases:
// - with the day among the criteria (a value list, a price range in EURO, rooms, the day,
//   the intermediate floor): the day's index finds the rows. The offers lie on five days,
//   so the day keeps a fifth of them, on every page of the table;
// - with no criterion an index serves (a value list, a price range, rooms, a surface range,
//   a floor range): the engine reads the whole table, and about a tenth of it is found.
// Each prints the engine's plan. Then a day search, the day criterion alone, over 100,000
// requests entered day by day (target under 50 ms).
//
//   build/bench/bench_search [--size=offers]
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

#include "bench_size.h"
#include "median.h"
#include "offers_data.h"

using namespace platform::db;
namespace ui = platform::ui;

namespace {

int gRows = 100000;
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
  v[21] = 20000.0 + (i * 7 * std::max(1, 100000 / gRows)) % 100000;         // EURO
  return v;
}

// A twentieth of the offers generated and inserted one by one (5,000 at the full size),
// then copied 19 times by the database.
bool fill(Database& db) {
  const int generate = std::max(1, gRows / 20);
  if (!bench_offers::insertOffers(db, generate, row) || !db.beginImmediate()) return false;
  const QString cols = u'[' + schema::coloane_oferta().mid(1).join(QStringLiteral("],[")) + u']';
  for (int k = 1; k < gRows / generate; ++k)
    if (db.execute(QStringLiteral("INSERT INTO vanzari (%1) SELECT %1 FROM vanzari WHERE ID <= %2").arg(cols).arg(generate)) !=
        generate)
      return false;
  // The requests as an agency enters them, day by day: about 111 a day over 900 days.
  if (db.execute(QStringLiteral("INSERT INTO cumparari SELECT * FROM vanzari")) != gRows ||
      db.execute(QStringLiteral("UPDATE cumparari SET data = date('2004-01-01', '+' || ((ID - 1) * 900 / ?) || ' days'), "
                                "cod = 'C' || ID"),
                 {gRows}) != gRows)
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

// The engine's plan of the search's statement, its steps joined by "; ".
QString plan(Database& db, const RecordSource& s) {
  const QByteArray sql = "EXPLAIN QUERY PLAN " + translateJetSql(s.text).toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) return QStringLiteral("(not read)");
  bench_offers::bindBare(st, s.values);
  QStringList steps;
  while (sqlite3_step(st) == SQLITE_ROW) steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return steps.join(QStringLiteral("; "));
}

}  // namespace

int main(int argc, char** argv) {
  gRows = benchSize(argc, argv, gRows);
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
  Database db;
  if (!db.open(path)) return 1;
  // The search as the user starts it, beside its bare statement, in turns, so that a busy
  // machine weighs on both alike; the medians of the rounds. False when the search shows
  // no result or disagrees with its bare statement.
  const auto masoara = [&](const char* ce, double tinta) {
    if (!comanda()) {
      std::fprintf(stderr, "the search did not show its result\n");
      return false;
    }
    const RecordSource s = f.Data1->source();
    const int found = f.Data1->recordset().recordCount();
    if (bench_offers::stepBare(db, s.text, s.values) != found) {
      std::fprintf(stderr, "the bare statement disagrees with the search\n");
      return false;
    }
    std::vector<double> tBare, tCommand;
    for (int k = 0; k < kRuns; ++k) {
      tBare.push_back(medianMs([&] { return bench_offers::stepBare(db, s.text, s.values) == found; }, 1));
      tCommand.push_back(medianMs(comanda, 1));
    }
    const double b = medianOf(tBare), c = medianOf(tCommand);
    const bool atins = tinta > 0 ? c <= tinta : c <= 1.5 * b;
    std::printf("criteria search of %d %s: %d found, median of %d rounds\n", gRows, ce, found, kRuns);
    std::printf("  %s\n", qPrintable(f.my_sql.rendered()));
    std::printf("  plan: %s\n", qPrintable(plan(db, s)));
    std::printf("  bare statement (sqlite3, every column read):      %8.1f ms\n", b);
    std::printf("  \"Cãuta&re\" to grid 1's first screen:             %8.1f ms  (%.2fx; target at most %s: %s)\n\n", c,
                c / b, tinta > 0 ? qPrintable(QString::number(tinta) + QStringLiteral(" ms")) : "1.5x",
                gRows < 100000 ? "judged at 100,000 offers" : atins ? "met" : "MISSED");
    std::fflush(stdout);
    return b >= 0 && c >= 0;
  };
  bool ok = masoara("offers, five criteria with the day (a day of a fifth of them)", 0);

  // No criterion an index serves: the day and the intermediate floor give their places to
  // a surface range (40 to 100 m², every offer's) and a floor range (1 to 9), so the
  // engine reads the whole table.
  f.Check1[21]->setValue(0);
  f.Check1[22]->setValue(0);
  f.Check1[10]->setValue(1);
  f.Text4[6]->setText(QStringLiteral("40"));
  f.Text4[7]->setText(QStringLiteral("100"));
  f.Check1[17]->setValue(1);
  f.Text4[12]->setText(QStringLiteral("1"));
  f.Text4[13]->setText(QStringLiteral("9"));
  ok = masoara("offers, five criteria without an indexed one (the whole table read)", 0) && ok;
  f.Check1[10]->setValue(0);
  f.Check1[17]->setValue(0);

  // A day search: the day criterion alone, over requests entered day by day (about 111 a
  // day over 900 days).
  for (int k : {3, 11, 16}) f.Check1[k]->setValue(0);
  f.Check1[21]->setValue(1);
  f.Option8->setValue(true);
  f.DTPicker1->setValue(QDate(2004, 1, 1).addDays(439));
  ok = masoara("requests, the day criterion alone", 50) && ok;
  ui::unload<Form2>();
  return ok ? 0 : 1;
}
