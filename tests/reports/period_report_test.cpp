// The periodic report window Form13: opening, the availability of "&Procesare date", the
// computation against sums made here from the test set, the footers, the print, the
// printer set-up, two workstations, and every way of closing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <atomic>
#include <thread>
#include <sqlite3.h>

#include "app/utilities_menu.h"
#include "data/program_state.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/input.h"
#include "reports/period_plan.h"
#include "reports/period_report.h"
#include "reports/period_report_window.h"
#include "reports_support.h"
#include "support/database_faults.h"
#include "support/dialog_script.h"
#include "support/fault_vfs.h"

using namespace reports_test;
using platform::Format;

namespace {

const QString kStop = QStringLiteral("STOP");
const QString kNecronologic = QStringLiteral("Datele introduse nu sunt cronologice!");
const QString kOcupata = QString::fromUtf8(
    "Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! Încercati din nou!");

struct Rand {
  QString categorie;
  QString stare;
  qlonglong numar = 0;
  double valoare = 0;
};

// The report's rows made from the test set: the records of the period whose option is
// exactly the one chosen; the any-price -1 and Null count but add no value.
std::vector<Rand> asteptat(const QStringList& optiuni, bool oferte, bool cereri, const QDate& d1, const QDate& d2) {
  std::vector<Rand> out;
  for (const QString& o : optiuni) {
    for (const auto& [ales, tabel, prefix] : {std::tuple{oferte, "vanzari", "Oferte "},
                                              std::tuple{cereri, "cumparari", "Cereri "}}) {
      if (!ales) continue;
      qlonglong n[3] = {0, 0, 0};
      double v[3] = {0, 0, 0};
      for (const Inregistrare& r : setTest()) {
        if (QLatin1String(r.tabel) != QLatin1String(tabel) || r.data < d1 || r.data > d2) continue;
        if (QString::fromLatin1(r.optiune) != "<" + o + ">") continue;
        const double pret = r.euro && *r.euro != -1 ? *r.euro : 0;
        n[0]++, v[0] += pret;
        if (r.tranzactionata) n[1]++, v[1] += pret;
        if (r.anulata) n[2]++, v[2] += pret;
      }
      const QString cat = QLatin1String(prefix) + o.toLower();
      out.push_back({cat, "totale", n[0], v[0]});
      out.push_back({cat, "tranzactionate", n[1], v[1]});
      out.push_back({cat, "anulate", n[2], v[2]});
      out.push_back({cat, QString::fromUtf8("în asteptare"), n[0] - n[1] - n[2], v[0] - v[1] - v[2]});
    }
  }
  return out;
}

class PeriodReportTest : public ReportWindowTest<Form13> {
 protected:
  static void tick(Form13& f, const QStringList& optiuni) {
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, optiuni.contains(f.List1->list(i)));
  }
  // Chooses the period, the options and the tables, and presses "&Procesare date".
  void run(Form13& f, const QStringList& optiuni, bool oferte, bool cereri, const QDate& d1 = inceput(),
           const QDate& d2 = sfarsit()) {
    f.DTPicker1->setValue(d1);
    f.DTPicker2->setValue(d2);
    f.Check1->setValue(oferte ? 1 : 0);
    f.Check3->setValue(cereri ? 1 : 0);
    tick(f, optiuni);
    ASSERT_TRUE(ui::click(f.Command1));
    ui::processEvents();
  }
  static std::vector<Rand> gridRows(Form13& f) {
    std::vector<Rand> out;
    auto& rs = f.Data1->recordset();
    for (int r = 0; r < rs.recordCount(); ++r)
      out.push_back({rs.value(r, 1).toString(), rs.value(r, 2).toString(), rs.value(r, 3).toLongLong(),
                     rs.value(r, 4).toDouble()});
    return out;
  }
  std::vector<Rand> todayRows() {
    std::vector<Rand> out;
    auto db = folder.open();
    auto rs = db.openRecordset(QStringLiteral("select categorie, Inregistrari, numar, [Valoare Euro] from today order by ID"));
    for (int r = 0; r < rs.recordCount(); ++r)
      out.push_back({rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toLongLong(),
                     rs.value(r, 3).toDouble()});
    return out;
  }
  static void expectRows(const std::vector<Rand>& actual, const std::vector<Rand>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(actual[i].categorie, expected[i].categorie);
      EXPECT_EQ(actual[i].stare, expected[i].stare);
      EXPECT_EQ(actual[i].numar, expected[i].numar);
      EXPECT_DOUBLE_EQ(actual[i].valoare, expected[i].valoare);
    }
  }
  // The footers a state should show: its counts and values over every row.
  static QStringList footersFor(const std::vector<Rand>& rows, const QString& stare) {
    qlonglong n = 0;
    double v = 0;
    for (const Rand& r : rows)
      if (r.stare == stare) n += r.numar, v += r.valoare;
    return {QString::fromUtf8("Inregistrãri ") + stare, Format(static_cast<double>(n), "#,###"),
            Format(v, "#,###.00")};
  }
  static QStringList footers(Form13& f) {
    return {f.TDBGrid1->column(1)->footerText(), f.TDBGrid1->column(3)->footerText(),
            f.TDBGrid1->column(4)->footerText()};
  }
};

}  // namespace

TEST_F(PeriodReportTest, OpensWithTheDefaultPeriodAndProcessingFollowsTheTicks) {
  Form13& f = open();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Raport periodic"));
  EXPECT_EQ(f.DTPicker2->value(), QDate::currentDate());
  EXPECT_EQ(f.DTPicker1->value(), QDate::currentDate().addDays(-7));
  EXPECT_EQ(f.Check1->value(), 1);
  EXPECT_EQ(f.Check3->value(), 0);
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_FALSE(f.TDBGrid1->isVisible());
  EXPECT_FALSE(f.xxxnewp->isVisible());
  EXPECT_TRUE(f.xxxswwwe->isVisible());
  ASSERT_EQ(f.List1->listCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.List1->isChecked(i));
  EXPECT_FALSE(f.Command1->isEnabled());

  struct Step {
    const char* what;
    std::function<void()> act;
    bool enabled;
  };
  const Step steps[] = {
      {"one option ticked", [&] { f.List1->setChecked(1, true); }, true},
      {"unticked again", [&] { f.List1->setChecked(1, false); }, false},
      {"two options", [&] { f.List1->setChecked(0, true), f.List1->setChecked(2, true); }, true},
      {"one of the two unticked", [&] { f.List1->setChecked(0, false); }, true},
      {"neither table", [&] { f.Check1->setValue(0); }, false},
      {"only Cereri", [&] { f.Check3->setValue(1); }, true},
      {"no option with Cereri", [&] { f.List1->setChecked(2, false); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(f.Command1->isEnabled(), s.enabled);
  }
}

TEST_F(PeriodReportTest, TheRowsCountsAndEuroSumsMatchTheRecordsOfThePeriod) {
  Form13& f = open();
  struct Case {
    QStringList optiuni;
    bool oferte, cereri;
    QDate d1, d2;
  };
  const Case cases[] = {
      {{"VANZARE", "INCHIRIERE"}, true, true, inceput(), sfarsit()},  // 16 rows
      {{"SCHIMB"}, false, true, inceput(), sfarsit()},                // a block of zeros
      {{"VANZARE"}, true, false, zi(8), zi(8)},                       // one day
      {{"INCHIRIERE", "VANZARE", "SCHIMB"}, true, true, QDate(2024, 2, 1), zi(31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.optiuni.join('+').toStdString());
    run(f, c.optiuni, c.oferte, c.cereri, c.d1, c.d2);
    // The list's order, not the order of the ticks.
    QStringList inOrdine;
    for (int i = 0; i < f.List1->listCount(); ++i)
      if (c.optiuni.contains(f.List1->list(i))) inOrdine << f.List1->list(i);
    const auto expected = asteptat(inOrdine, c.oferte, c.cereri, c.d1, c.d2);
    expectRows(gridRows(f), expected);
    expectRows(todayRows(), expected);
    EXPECT_TRUE(f.TDBGrid1->isVisible());
    EXPECT_TRUE(f.xxxnewp->isVisible());
    EXPECT_EQ(f.TDBGrid1->caption(), inOrdine.join(" + ") + " din: " + Format(c.d1, "dd/mmm/yyyy") + "-" +
                                         Format(c.d2, "dd/mmm/yyyy"));
    // What the grid shows: the formats of the two number columns, the hidden key.
    for (int r = 0; r < static_cast<int>(expected.size()); ++r) {
      EXPECT_EQ(f.TDBGrid1->column(3)->cellText(r), Format(static_cast<double>(expected[r].numar), "#,###"));
      EXPECT_EQ(f.TDBGrid1->column(4)->cellText(r), Format(expected[r].valoare, "#,###.00"));
    }
    EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
    EXPECT_TRUE(f.TDBGrid1->column(1)->merge());
    // The footers start on the first row's state, "totale".
    EXPECT_EQ(footers(f), footersFor(expected, "totale"));
  }
  // The values of the first case, spelled out: VANZARE offers of 1-8 March are V1 to V7
  // (V4's price is "<ORICE>", V5's Null), transacted V2, V3, V5, V6, V7, cancelled V3, V5.
  run(f, {"VANZARE"}, true, false);
  const auto rows = gridRows(f);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].numar, 7);
  EXPECT_DOUBLE_EQ(rows[0].valoare, 50000 + 30000 + 20000 + 125000.5 + 64000);
  EXPECT_EQ(rows[1].numar, 5);
  EXPECT_EQ(rows[2].numar, 2);
  // Pending: V1 alone, but V3 (transacted and cancelled) is taken away twice.
  EXPECT_EQ(rows[3].numar, 0);
  EXPECT_DOUBLE_EQ(rows[3].valoare, 50000 - 20000);
  EXPECT_EQ(rows[3].categorie, QStringLiteral("Oferte vanzare"));
}

TEST_F(PeriodReportTest, FootersSumTheStateOfTheClickedRowAndFollowTheCheckBox) {
  Form13& f = open();
  run(f, {"VANZARE", "INCHIRIERE"}, true, true);
  const auto rows = gridRows(f);
  EXPECT_FALSE(f.TDBGrid1->columnFooters()) << "hidden while the box is unticked";
  f.Check2->setValue(1);
  EXPECT_TRUE(f.TDBGrid1->columnFooters());

  // Rows 3 ("în asteptare", whose sum is negative here), 2, 5 and back to 0.
  for (int row : {3, 2, 5, 0}) {
    SCOPED_TRACE(row);
    f.TDBGrid1->clickCell(row, 2);
    EXPECT_TRUE(waitUntil([&] { return footers(f) == footersFor(rows, rows[row].stare); }));
  }
  // A state whose counts are all 0 shows an empty count and ".00".
  run(f, {"SCHIMB"}, false, true);
  EXPECT_EQ(footers(f), (QStringList{QString::fromUtf8("Inregistrãri totale"), QString(), ".00"}));
  EXPECT_TRUE(f.TDBGrid1->columnFooters()) << "a run keeps them shown while the box is ticked";
  // Unticking hides them without recomputing; ticking shows the same texts.
  const QStringList before = footers(f);
  f.Check2->setValue(0);
  EXPECT_FALSE(f.TDBGrid1->columnFooters());
  f.Check2->setValue(1);
  EXPECT_EQ(footers(f), before);
  f.Check2->setValue(0);
  run(f, {"VANZARE"}, true, false);
  EXPECT_FALSE(f.TDBGrid1->columnFooters());
}

TEST_F(PeriodReportTest, AReversedPeriodStopsAndLeavesEverythingAsItWas) {
  Form13& f = open();
  run(f, {"VANZARE"}, true, false);
  const auto before = todayRows();
  const QString caption = f.TDBGrid1->caption();
  boxes.expect(kNecronologic, platform::vbOK, kStop);
  run(f, {"INCHIRIERE"}, true, true, zi(8), zi(1));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(f.DTPicker1->hasFocus() || f.DTPicker1->isAncestorOf(QApplication::focusWidget()));
  expectRows(todayRows(), before);
  EXPECT_EQ(f.TDBGrid1->caption(), caption);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
}

TEST_F(PeriodReportTest, AnotherWorkstationsLockOrRowsNeverMixWithThisWindows) {
  Form13& f = open();
  run(f, {"VANZARE"}, true, true);
  const auto ours = gridRows(f);
  // Another workstation writes: the window waits a short while, then says that the report
  // cannot be read now (nothing the user changed went unsaved) and keeps its rows.
  sqlite3_busy_timeout(f.Data1->database().handle(), 100);
  {
    auto other = folder.open();
    ASSERT_TRUE(other.beginImmediate());
    boxes.expect(kOcupata, platform::vbOK, kStop);
    run(f, {"INCHIRIERE"}, true, false);
    EXPECT_EQ(boxes.pending(), 0);
    other.rollback();
  }
  expectRows(todayRows(), ours);
  expectRows(gridRows(f), ours);
  EXPECT_TRUE(f.TDBGrid1->isVisible());

  // Another workstation runs its report afterwards: this window's footers and print
  // still show this window's rows.
  {
    auto other = folder.open();
    ASSERT_GE(other.execute("delete from today"), 0);
    ASSERT_EQ(other.execute("insert into today (categorie, Inregistrari, numar, [Valoare Euro]) values "
                            "('Oferte schimb', 'totale', 99, 99)"),
              1);
  }
  f.Check2->setValue(1);
  f.TDBGrid1->clickCell(1, 2);
  EXPECT_TRUE(waitUntil([&] { return footers(f) == footersFor(ours, "tranzactionate"); }));
  const QString text = printToPdf([&] { f.xxxnewp_Click(); });
  EXPECT_TRUE(text.contains("Oferte vanzare"));
  EXPECT_FALSE(text.contains("Oferte schimb"));
}

// Another workstation holds the file (a compaction, a restore): "&Procesare date" says at
// its first refused read that the report cannot be read now, and the window keeps the rows
// it showed; the lock gone, the report runs.
TEST_F(PeriodReportTest, UnderAnotherWorkstationsLockTheReportCannotBeReadNow) {
  testing_support::ShortLockWait asteptare;  // a held lock fails fast
  Form13& f = open();
  run(f, {"VANZARE"}, true, true);
  const auto ours = gridRows(f);
  const QString caption = f.TDBGrid1->caption();
  {
    testing_support::HeldWriteLock lock(folder);
    ASSERT_TRUE(lock.held());
    boxes.expect(kOcupata, platform::vbOK, kStop);
    run(f, {"INCHIRIERE"}, true, false);
    EXPECT_EQ(boxes.pending(), 0);
  }
  expectRows(gridRows(f), ours);
  expectRows(todayRows(), ours);
  EXPECT_EQ(f.TDBGrid1->caption(), caption);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  run(f, {"INCHIRIERE"}, true, false);
  expectRows(gridRows(f), asteptat({"INCHIRIERE"}, true, false, inceput(), sfarsit()));
}

// "&Procesare date" on large tables while another workstation keeps inserting records (of
// another year): the counts take no write lock, so none of its inserts is refused, and the
// report's rows are still those of the period.
TEST_F(PeriodReportTest, AnotherWorkstationWritesWhileTheLargeTablesAreCounted) {
  constexpr int kRanduri = 150000;  // per table, all in the period
  testing_support::FaultVfsScope numarate;  // page reads and lock waits counted
  {
    platform::db::Database db = folder.open();
    sqlite3* h = db.handle();
    ASSERT_EQ(sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* tabel : {"vanzari", "cumparari"}) {
      const QByteArray sql = QStringLiteral("INSERT INTO %1 (data, Client, Optiune, imobil, EURO, tranzactionare, "
                                            "anulare) VALUES (?, 'MULTI', ?, '<APARTAMENT>', 10, ?, ?)")
                                 .arg(QLatin1String(tabel))
                                 .toUtf8();
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr), SQLITE_OK);
      for (int i = 0; i < kRanduri; ++i) {
        const QByteArray data = zi(2 + i % 6).toString(Qt::ISODate).toUtf8();
        const QByteArray optiune = ("<" + optiuniTest()[i % 3] + ">").toUtf8();
        sqlite3_bind_text(st, 1, data.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, optiune.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, i % 5 == 0 ? "DA" : "NU", 2, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, i % 7 == 0 ? "DA" : "NU", 2, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    ASSERT_EQ(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  Form13& f = open();
  QStringList inOrdine;  // the list's order
  for (int i = 0; i < f.List1->listCount(); ++i)
    if (optiuniTest().contains(f.List1->list(i))) inOrdine << f.List1->list(i);
  // The period's rows: the test set's and the bulk's, whose counts follow from i.
  std::vector<Rand> asteptate = asteptat(inOrdine, true, true, inceput(), sfarsit());
  for (Rand& r : asteptate) {
    const int k = static_cast<int>(optiuniTest().indexOf(r.categorie.section(' ', 1).toUpper()));
    qlonglong n[3] = {0, 0, 0};
    for (int i = k; i < kRanduri; i += 3) n[0]++, n[1] += i % 5 == 0, n[2] += i % 7 == 0;
    const qlonglong adaos = r.stare == "totale"           ? n[0]
                            : r.stare == "tranzactionate" ? n[1]
                            : r.stare == "anulate"        ? n[2]
                                                          : n[0] - n[1] - n[2];
    r.numar += adaos;
    r.valoare += 10.0 * adaos;
  }

  // The other workstation inserts while the counts read: when the report's connection
  // has read a few hundred pages of the large tables (its read lock held), an insert
  // begins and, counted, waits for that read to end; the report goes on meanwhile.
  std::atomic<bool> gata{false}, incepe{false};
  std::atomic<int> scrise{0}, refuzate{0};
  std::thread statie([&] {
    platform::db::Database alta;
    if (!alta.open(folder.dbPath())) {
      ++refuzate;
      return;
    }
    testing_support::waitWithoutEvents([&] { return incepe || gata; }, 60000);
    if (gata) return;
    if (alta.execute("insert into vanzari (data, Client, Optiune) values (?, 'ALTA STATIE', '<VANZARE>')",
                     {QDate(2023, 1, 1)}) == 1)
      ++scrise;
    else
      ++refuzate;
  });
  bool asteptat = false;
  testing_support::atPageReadOfThisThread(300, [&] {
    const qint64 pauze = testing_support::faultVfsSleeps();
    incepe = true;
    asteptat = testing_support::waitWithoutEvents([&] { return testing_support::faultVfsSleeps() > pauze || refuzate > 0; });
  });
  run(f, optiuniTest(), true, true);
  const int dupa = scrise;
  testing_support::atPageReadOfThisThread(0, {});
  gata = true;
  statie.join();
  EXPECT_TRUE(incepe) << "the counts read the large tables";
  EXPECT_TRUE(asteptat) << "the insert waited for the counts' read";
  EXPECT_EQ(refuzate.load(), 0);
  EXPECT_EQ(dupa, 1) << "the other workstation wrote while the report ran";
  expectRows(gridRows(f), asteptate);
  expectRows(todayRows(), asteptate);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
}

TEST_F(PeriodReportTest, ThePrintedReportHoldsTheGridsRowsTitledWithTheComputedPeriod) {
  Form13& f = open();
  run(f, {"VANZARE", "INCHIRIERE"}, true, true);
  // The pickers change after the computation: the title keeps the period of the rows.
  f.DTPicker1->setValue(QDate(2023, 1, 1));
  f.Check2->setValue(1);
  f.TDBGrid1->clickCell(2, 2);  // anulate
  ASSERT_TRUE(waitUntil([&] { return f.TDBGrid1->column(1)->footerText() == QString::fromUtf8("Inregistrãri anulate"); }));
  const QString text = printToPdf([&] { ui::chooseMenuItem(f.xxxnewp); });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(text.contains(QString::fromUtf8("Inregistrãri din perioada 01/mar/2024 - 08/mar/2024"))) << text.toStdString();
  // Every row of the grid, in order, with the grid's texts.
  QStringList lines = text.split('\n');
  int from = 0;
  for (int r = 0; r < f.TDBGrid1->rowCount(); ++r) {
    QStringList cells;
    for (int c = 1; c <= 4; ++c) {
      const QString t = f.Data1->recordset().value(r, c).toString();
      cells << QRegularExpression::escape(c >= 3 ? f.TDBGrid1->column(c)->cellText(r) : t);
    }
    cells.removeAll(QString());
    const QRegularExpression line("^\\s*" + cells.join("\\s+") + "\\s*$");
    int found = -1;
    for (int i = from; i < lines.size() && found < 0; ++i)
      if (line.match(lines[i]).hasMatch()) found = i;
    EXPECT_GE(found, 0) << "row " << r << ": " << cells.join(' ').toStdString();
    if (found >= 0) from = found + 1;
  }
  // The totals line: the state and the footers of the grid.
  const QRegularExpression totals(QString::fromUtf8("Inregistrãri anulate\\s+") +
                                  QRegularExpression::escape(f.TDBGrid1->column(3)->footerText()) + "\\s+" +
                                  QRegularExpression::escape(f.TDBGrid1->column(4)->footerText()));
  EXPECT_TRUE(totals.match(text).hasMatch()) << text.toStdString();
}

// The grid's widths and font, with the room the page leaves shared among the columns in
// proportion to those widths (the table as wide as the page), 100 twips on each side of
// each separator; the totals under their columns only when shown.
TEST_F(PeriodReportTest, TheReportTakesTheGridsWidthsAndFontAndItsTotalsOnlyWhenShown) {
  Form13& f = open();
  run(f, {"VANZARE"}, true, false);
  const int widths[] = {1000, 1200, 800, 1500};
  for (int c = 1; c <= 4; ++c) f.TDBGrid1->column(c)->setWidth(widths[c - 1]);
  for (int totals : {0, 1}) {
    SCOPED_TRACE(totals);
    f.Check2->setValue(totals);
    printToPdf([&] { f.xxxnewp_Click(); }, [&](platform::Report& r) {
      const double share = double(r.section(2).control(1).width - widths[0]) / widths[0];
      EXPECT_GT(share, 0) << "the page's room shared";
      int left = 100, sum = 0;
      for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        const int width = r.section(2).control(c).width;
        EXPECT_NEAR(double(width - widths[c - 1]) / widths[c - 1], share, 2.0 / widths[c - 1]) << "in proportion";
        EXPECT_EQ(r.section(2).control(c).left, left);
        EXPECT_EQ(r.section(3).control(c).left, left);
        EXPECT_EQ(r.section(3).control(c).width, width);
        EXPECT_EQ(r.section(2).control(c).fontSize, f.TDBGrid1->cellFont().pointSizeF());
        EXPECT_EQ(r.section(2).control(22 + c).left, left + width + 100);
        EXPECT_EQ(r.section(3).control(22 + c).left, left + width + 100);
        EXPECT_EQ(r.section(2).control(22 + c).borderStyle, 0);
        EXPECT_EQ(r.section(3).control(c).alignment, c >= 3 ? 1 : 0);
        left += width + 200;
        sum += width;
      }
      EXPECT_NEAR(sum + 700, platform::printableWidth(r, platform::reportPageLayout()), 4) << "as wide as the page";
      for (int rule : {21, 22}) {
        EXPECT_EQ(r.section(2).control(rule).width, sum + 700);
        EXPECT_EQ(r.section(3).control(rule).width, sum + 700);
      }
      EXPECT_EQ(r.section(1).control(1).width, sum + 700);
      EXPECT_EQ(r.reportWidth, sum);
      EXPECT_EQ(r.section(5).control(1).visible, totals == 1);
      if (totals == 1) {
        EXPECT_EQ(r.section(5).control(2).left, r.section(2).control(3).left);
        EXPECT_EQ(r.section(5).control(2).width, r.section(2).control(3).width);
        EXPECT_EQ(r.section(5).control(3).left, r.section(2).control(4).left);
        EXPECT_EQ(r.section(5).control(3).alignment, 1);
        EXPECT_EQ(r.section(5).control(3).borderStyle, 1);
      }
    });
    EXPECT_TRUE(shown);
  }
}

// An option whose name, one piece with digits in it, no page holds on one line, even in
// the smallest letters paper allows: it prints, broken inside its column (its numbers
// "2026" whole), every letter of it there, the table inside the margins, rather than the
// report being refused; the window stays usable.
TEST_F(PeriodReportTest, AnOptionNoPageHoldsOnOneLinePrintsBrokenInItsColumnAndTheWindowStaysUsable) {
  const QString lunga = QString("CHIRIE2026").repeated(25);
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute(QStringLiteral("insert into optiune (optiune) values (?)"), {lunga}), 1);
  }
  Form13& f = open();
  run(f, {lunga}, true, false);
  printToPdf([&] { f.xxxnewp_Click(); });
  ASSERT_TRUE(shown) << "printed, not refused";
  EXPECT_EQ(boxes.pending(), 0);
  // Its four rows ("Oferte totale", "tranzactionate", "anulate", "în asteptare") name it.
  QString printed;
  for (const testing_support::PdfWord& w : testing_support::pdfWords(pdf))
    if (w.text.size() >= 3 && lunga.toLower().contains(w.text)) printed += w.text;
  EXPECT_EQ(printed, lunga.toLower().repeated(4)) << "every letter, in order";
  EXPECT_TRUE(printedInsideTheMargins());
  EXPECT_TRUE(ui::isLoaded<Form13>());
  run(f, {"INCHIRIERE"}, true, false);
  EXPECT_EQ(gridRows(f).size(), 4u);
}

TEST_F(PeriodReportTest, TheFirstPrintFitsThePageOnEveryScreenAndSoDoesAUsersWideColumn) {
  for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    ui::setScreenSizeForTests(screen);
    Form13& f = open();
    run(f, {"VANZARE"}, true, false);
    // From the menu, as the user prints, the window active again after each report.
    const auto print = [&] {
      ui::activate(&f);
      ui::chooseMenuItem(f.xxxnewp);
    };
    const QString text = printToPdf(print);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(text.contains("Valoare Euro"));
    EXPECT_TRUE(printedInsideTheMargins());

    // A column the user dragged wider than the page fits it as any width does.
    f.TDBGrid1->resizeColumnByUser(2, 14000);
    printToPdf(print);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(printedInsideTheMargins());
    ASSERT_TRUE(ui::unload<Form13>());
  }
}

TEST_F(PeriodReportTest, PrinterSetUpWritesTheOrientationWithOneSidedPrinting) {
  Form13& f = open();
  testing_support::DialogScript dialogs;
  ASSERT_TRUE(platform::storePrinterDefaults(QStringLiteral("Laser"), platform::kOrientationLandscape, 2));
  dialogs.expectPrinterCancel();
  f.xxxswwwe_Click();
  auto stored = platform::storedPrinterDefaults(QStringLiteral("Laser"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->orientation, 2) << "a cancel writes nothing";
  EXPECT_EQ(stored->duplex, 2);
  dialogs.expectPrinter({QStringLiteral("Laser"), 1});
  ui::chooseMenuItem(f.xxxswwwe);
  EXPECT_EQ(platform::storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 1);
  EXPECT_EQ(platform::storedPrinterDefaults(QStringLiteral("Laser"))->duplex, 1);
  dialogs.expectPrinter({QStringLiteral("Laser"), 2});
  ui::chooseMenuItem(f.xxxswwwe);
  EXPECT_EQ(platform::storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 2);
  dialogs.expectPrinterCancel();
  f.xxxswwwe_Click();
  EXPECT_EQ(platform::storedPrinterDefaults(QStringLiteral("Laser"))->orientation, 2) << "the last one accepted";
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(PeriodReportTest, AnUnreachableDatabaseGivesTheConnectionMessageOnly) {
  QFile::remove(folder.dbPath());
  const QString conexiune = QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!");
  boxes.expect(conexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
  Form13& f = open();
  EXPECT_EQ(f.List1->listCount(), 0);
  EXPECT_FALSE(f.Command1->isEnabled());
  boxes.expect(conexiune, platform::vbOK, QStringLiteral("Eroare de conectare"));
  printToPdf([&] { f.xxxnewp_Click(); });
  EXPECT_FALSE(shown);
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(PeriodReportTest, EveryCloseGivesUtilitiesBackOnlyWhenNoWindowThatTookItIsOpen) {
  expectEveryCloseGivesUtilitiesBack(QStringLiteral("Form13"));
  auto& main = ui::form<MainWithUtilities>();
  // The rates register took the menu too: closing the report leaves it disabled.
  dezactiveaza_utilitati(QStringLiteral("Form4"));
  dezactiveaza_utilitati(QStringLiteral("Form13"));
  open();
  ui::unload<Form13>();
  EXPECT_FALSE(main.util->isEnabled());
  reactiveaza_utilitati(QStringLiteral("Form4"));
  EXPECT_TRUE(main.util->isEnabled());
  // Opened from another window's menu, the report took nothing, and its close gives nothing.
  dezactiveaza_utilitati(QStringLiteral("Form99"));
  open();
  ui::unload<Form13>();
  EXPECT_FALSE(main.util->isEnabled());
  reactiveaza_utilitati(QStringLiteral("Form99"));
}

TEST_F(PeriodReportTest, ReopenedItStartsFromTheLoadAndTodayKeepsTheLastRun) {
  Form13& f = open();
  run(f, {"VANZARE"}, true, false);
  const auto rows = todayRows();
  ui::unload<Form13>();
  ui::processEvents();
  Form13& g = open();
  EXPECT_FALSE(g.TDBGrid1->isVisible());
  EXPECT_FALSE(g.xxxnewp->isVisible());
  EXPECT_FALSE(g.Command1->isEnabled());
  expectRows(todayRows(), rows);
  // Minimised and restored, the grid fills the window again.
  run(g, {"VANZARE"}, true, false);
  g.setState(platform::ui::vbMinimized);
  ui::processEvents();
  g.setState(platform::ui::vbNormal);
  ui::processEvents();
  EXPECT_NEAR(ui::width(g.TDBGrid1), ui::width(&g) - 65, 15);
  EXPECT_NEAR(ui::height(g.TDBGrid1), ui::height(&g) - 1560 - 675, 15);
}

TEST(PeriodReport, OptionsWithAnApostropheReachTheQueryAsValues) {
  testing_support::ProgramFolder folder;
  auto db = folder.open();
  ASSERT_EQ(db.execute("insert into vanzari (data, Optiune, EURO, tranzactionare, anulare) values (?, ?, 5, 'NU', 'NU')",
                       {zi(2), QStringLiteral("<O'NEIL>")}),
            1);
  const auto rows = calculeaza_raport_periodic(db, {"O'NEIL"}, true, false, inceput(), sfarsit());
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 4u);
  EXPECT_EQ((*rows)[0].numar, 1);
  EXPECT_EQ((*rows)[0].valoare, 5);
  EXPECT_EQ((*rows)[0].categorie, QStringLiteral("Oferte o'neil"));
  EXPECT_FALSE(calculeaza_raport_periodic(db, {"X"}, true, false, inceput(), sfarsit()) == std::nullopt);
  EXPECT_FALSE(blocuri_raport_periodic(db, QStringLiteral("today"), {"X"}, inceput(), sfarsit()).has_value());
}

TEST(PeriodReport, APeriodOfMostOfTheTableReadsItWholeAndEitherWayCountsTheSame) {
  testing_support::ProgramFolder folder;
  auto db = folder.open();
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(db.execute("insert into vanzari (data, Optiune, EURO, tranzactionare, anulare) values (?, ?, ?, ?, ?)",
                         {QDate(2024, 1, 1).addDays(i), i % 3 ? QStringLiteral("<VANZARE>") : QStringLiteral("<vanzare>"),
                          i % 4 ? 1000.0 * i : -1.0, i % 5 ? "NU" : "DA", i % 7 ? "NU" : "DA"}),
              1);
  const QDate an1(2024, 1, 1), an2(2024, 12, 31), zi1(2024, 1, 10), zi2(2024, 1, 12);
  EXPECT_TRUE(citire_integrala(db, "vanzari", an1, an2));
  EXPECT_FALSE(citire_integrala(db, "vanzari", zi1, zi2)) << "three days of forty: through the index";
  EXPECT_FALSE(citire_integrala(db, "vanzari", an1, an1.addDays(19))) << "half the table: through the index";
  EXPECT_TRUE(citire_integrala(db, "vanzari", an1, an1.addDays(34))) << "35 days of forty: read whole";
  EXPECT_FALSE(citire_integrala(db, "today", an1, an2)) << "only the two tables";
  for (const auto& [d1, d2] : {std::pair{an1, an2}, std::pair{zi1, zi2}}) {
    QList<QVariantList> randuri[2];
    for (bool integral : {false, true}) {
      const QString sql = interogare_raport_periodic("vanzari", 2, integral);
      EXPECT_EQ(sql.contains("NOT INDEXED"), integral);
      auto rs = db.openRecordset(sql, {d1, d2, "<VANZARE>", "<SCHIMB>"});
      ASSERT_TRUE(rs.isOpen()) << rs.lastError().description.toStdString();
      for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList rand;
        for (int c = 1; c < rs.fieldCount(); ++c) rand << rs.value(r, c);
        randuri[integral] << rand;
      }
    }
    ASSERT_EQ(randuri[0].size(), 1) << "both spellings of the option are one group";
    EXPECT_EQ(randuri[0], randuri[1]);
  }
}
