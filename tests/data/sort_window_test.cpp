/*
 * Drives the sort criteria window, Form8, against a real database and checks both what it stores
 * and what it does to the other windows. Ticks and directions become rows of sort when
 * Command1_Click runs, which also sets the static verif_daca_am_sters_delete, minimizes the window
 * and starts Timer1. Command3_Click starts the same timer without setting that flag. A tick with
 * the flag set re-sorts the browser, Form2, and, when no matching panel is shown, the offers
 * window, Form1; after that Form8 is unloaded. Stored criteria are read as the window opens, so a
 * test calls setRow before open().
 */
#include <gtest/gtest.h>

#include <QFile>

#include "browser/browser_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "support/database_faults.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using testing_support::ProgramFolder;
using testing_support::scalar;
using testing_support::SystemTest;

namespace {

// The main window the browser and the offers window live in.
using testing_support::EmptyFrame;

// Both Command1_Click and Command3_Click refuse with this text.
const QString kOneCriterion = QStringLiteral("Trebuie selectat cel putin un criteriu!");

// One row of `sort` as the window writes it.
struct SortRow {
  // 0 is unused, 1 ascending and 2 descending.
  int tip;
  int prioritate;
  bool operator==(const SortRow&) const = default;
};

// The flag is static and outlives each window, so it is cleared before and after every test;
// otherwise a leftover request would make the next test's first tick re-sort.
class SortWindowTest : public SystemTest {
 protected:
  SortWindowTest() { Form8::verif_daca_am_sters_delete = false; }
  // This body runs before the base class is torn down, so the windows are gone while the fixture's
  // database folder still exists.
  ~SortWindowTest() override {
    ui::unload<Form8>();
    ui::unload<Form1>();
    ui::unload<Form2>();
    ui::unload<EmptyFrame>();
    ui::processEvents();
    Form8::verif_daca_am_sters_delete = false;
  }

  // Sets the direction and priority of the (row+1)-th record of `sort`.
  void setRow(int row, int tip, int prioritate) {
    platform::db::Database db = folder.open();
    // Going by offset avoids assuming that the IDs start at 1 or have no gaps: row 9 is the tenth
    // record, whatever its ID. The order by ID matches the order of the window's rows.
    const QVariant id = db.scalar("select ID from sort order by ID limit 1 offset ?", {row});
    ASSERT_EQ(db.execute("update sort set tip_sortare = ?, prioritate = ? where ID = ?", {tip, prioritate, id}), 1);
  }
  // Ordered by ID, so that index i here is the row of Check3[i].
  std::vector<SortRow> rows() {
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset("select tip_sortare, prioritate from sort order by ID");
    std::vector<SortRow> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back({rs.value(0).toInt(), rs.value(1).toInt()});
    return out;
  }
  // The state of the table before any setRow. Tests take it as the base and overwrite only the
  // rows they expect to be used.
  static std::vector<SortRow> unused() { return std::vector<SortRow>(10, SortRow{0, 0}); }

  Form8& open() {
    Form8& f = ui::form<Form8>();
    f.show();
    return f;
  }
  static QString priority(const Form8& f, int row) { return f.Combo1[row]->text(); }
  // Changing the value runs the window's own handling, which enables the row's controls and
  // proposes a priority.
  static void tick(Form8& f, int row) { f.Check3[row]->setValue(1); }
  static void untick(Form8& f, int row) { f.Check3[row]->setValue(0); }
  // Lets the window's timer run until the window is gone (or a second passed).
  static void waitForUnload() {
    // On a timeout this simply returns, so callers that need the window gone check isLoaded
    // afterwards.
    testing_support::waitUntil([] { return !ui::isLoaded<Form8>(); });
  }
};

}  // namespace

TEST_F(SortWindowTest, RowsAreNumberedInTheOrderOfTicking) {
  Form8& f = open();
  EXPECT_EQ(f.Check3[0]->text(), "Pret [Euro]");
  EXPECT_EQ(f.Check3[9]->text(), "Cod");
  // An unticked row has its priority box and direction boxes disabled.
  EXPECT_FALSE(f.Combo1[1]->isEnabled());
  EXPECT_FALSE(f.Check1[1]->isEnabled());

  tick(f, 1);  // Data
  tick(f, 9);  // Cod
  tick(f, 2);  // Zona
  // The numbers follow the ticking, not the position: rows 1, 9 and 2 get 1, 2 and 3.
  EXPECT_EQ(priority(f, 1), "1");
  EXPECT_EQ(priority(f, 9), "2");
  EXPECT_EQ(priority(f, 2), "3");
  EXPECT_TRUE(f.Combo1[1]->isEnabled());
  EXPECT_TRUE(f.Check1[1]->isEnabled());
  EXPECT_TRUE(f.Check2[1]->isEnabled());

  // Removing priority 2 moves Zona from 3 to 2 and leaves Data at 1, so the sequence stays without
  // a hole.
  untick(f, 9);  // Cod: Zona closes the gap
  EXPECT_EQ(priority(f, 1), "1");
  EXPECT_EQ(priority(f, 2), "2");
  EXPECT_EQ(priority(f, 9), "");
  EXPECT_FALSE(f.Combo1[9]->isEnabled());
  EXPECT_FALSE(f.Check1[9]->isEnabled());

  // The highest priority left is 2, so the next proposal is 3.
  tick(f, 6);  // Imobil
  EXPECT_EQ(priority(f, 6), "3");
}

TEST_F(SortWindowTest, ProposalStopsAfterTwelve) {
  Form8& f = open();
  tick(f, 0);
  // The proposal is the highest priority plus one, not the number of ticked rows: with a single
  // row at 11 the next one gets 12, not 2.
  f.Combo1[0]->setText("11");
  tick(f, 1);
  EXPECT_EQ(priority(f, 1), "12");
  // The row is still ticked, but the user has to fill in its priority.
  tick(f, 2);
  EXPECT_EQ(priority(f, 2), "") << "nothing is proposed past 12";
}

TEST_F(SortWindowTest, UntickingLowersOnlyTheHigherPriorities) {
  Form8& f = open();
  for (int r : {0, 1, 2, 3}) tick(f, r);
  f.Combo1[1]->setText("2");
  f.Combo1[2]->setText("2");  // two rows may share a priority
  // rows: 1, 2, 2, 4
  untick(f, 1);
  // The removed priority was 2, so only values above 2 drop: the other 2 stays and 4 becomes 3.
  EXPECT_EQ(priority(f, 0), "1");
  EXPECT_EQ(priority(f, 2), "2");
  EXPECT_EQ(priority(f, 3), "3");

  // A row with an empty priority lowers every other ticked row, but "1" stays "1".
  f.Combo1[2]->setText("");
  // An empty priority compares as lower than the rest, so row 3 goes from 3 to 2, while row 0
  // cannot fall below 1.
  untick(f, 2);
  EXPECT_EQ(priority(f, 0), "1");
  EXPECT_EQ(priority(f, 3), "2");
}

TEST_F(SortWindowTest, DirectionsExcludeEachOther) {
  Form8& f = open();
  tick(f, 4);
  f.Check1[4]->setValue(1);
  // The direction ticked last wins and clears the other, in both orders.
  f.Check2[4]->setValue(1);
  EXPECT_EQ(f.Check1[4]->value(), 0);
  f.Check1[4]->setValue(1);
  EXPECT_EQ(f.Check2[4]->value(), 0);
  // Unticking the row also clears its direction, so a later tick starts without one.
  untick(f, 4);
  EXPECT_EQ(f.Check1[4]->value(), 0);
  EXPECT_FALSE(f.Check1[4]->isEnabled());
}

TEST_F(SortWindowTest, LoadsTheStoredCriteria) {
  // A proposal for the first ticked row would be 1, so the stored 3 shows which value is kept.
  setRow(0, 1, 3);  // ascending, priority 3
  setRow(4, 2, 0);  // descending, priority 0: not used
  setRow(9, 2, 1);
  Form8& f = open();
  EXPECT_TRUE(f.Frame2->isVisible());
  EXPECT_EQ(f.Check3[0]->value(), 1);
  EXPECT_EQ(f.Check1[0]->value(), 1);
  EXPECT_EQ(f.Check2[0]->value(), 0);
  EXPECT_EQ(priority(f, 0), "3") << "the stored priority replaces the proposal";
  EXPECT_EQ(f.Check3[4]->value(), 0);
  // The stored direction 2 is not shown either, because a row with priority 0 is loaded as wholly
  // unused.
  EXPECT_EQ(f.Check2[4]->value(), 0);
  EXPECT_EQ(priority(f, 4), "");
  EXPECT_EQ(f.Check3[9]->value(), 1);
  EXPECT_EQ(f.Check2[9]->value(), 1);
  EXPECT_EQ(priority(f, 9), "1");
  for (int r : {1, 2, 3, 5, 6, 7, 8}) {
    EXPECT_EQ(f.Check3[r]->value(), 0) << r;
    EXPECT_FALSE(f.Combo1[r]->isEnabled()) << r;
  }
  EXPECT_FALSE(Form8::verif_daca_am_sters_delete) << "loading leaves the sort request";
  // The rows are laid out one under the other, the buttons under the last.
  EXPECT_GT(ui::top(f.Check3[9]), ui::top(f.Check3[0]));
  EXPECT_GT(ui::top(f.Command1), ui::top(f.Combo1[9]));
}

TEST_F(SortWindowTest, EmptyTableAsksForOneCriterion) {
  {
    // The connection ends with the block, before the window opens its own.
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute("delete from sort"), 0);
  }
  Form8& f = open();
  for (int r = 0; r < Form8::kRows; ++r) EXPECT_EQ(f.Check3[r]->value(), 0);
  tick(f, 0);
  f.Check1[0]->setValue(1);
  // A box has to be announced before the click that raises it. Row 0 is complete on screen, yet
  // with no records in the table it does not count as a criterion.
  boxes.expect(kOneCriterion, platform::vbOK, "INFO");
  f.Command1_Click();
  boxes.expect(kOneCriterion, platform::vbOK, "INFO");
  f.Command3_Click();
  EXPECT_FALSE(f.Timer1->isEnabled());
  EXPECT_EQ(boxes.shown().back().icon(), platform::vbInformation);
}

TEST_F(SortWindowTest, CancelThenExitIsRefusedAndTheTableKeepsItsCriteria) {
  setRow(1, 2, 1);
  setRow(2, 1, 2);
  Form8& f = open();
  // Set by hand so that the reset done by Command2_Click can be seen.
  Form8::verif_daca_am_sters_delete = true;
  f.Command2_Click();
  EXPECT_FALSE(Form8::verif_daca_am_sters_delete);
  for (int r = 0; r < Form8::kRows; ++r) {
    EXPECT_EQ(f.Check3[r]->value(), 0);
    EXPECT_EQ(priority(f, r), "");
    EXPECT_FALSE(f.Combo1[r]->isEnabled());
    EXPECT_FALSE(f.Check2[r]->isEnabled());
  }
  boxes.expect(kOneCriterion, platform::vbOK, "INFO");
  // Leaving needs at least one used row on screen, although the table still holds two.
  f.Command3_Click();
  boxes.expect(kOneCriterion, platform::vbOK, "INFO");
  // Escape takes the same path as Command3_Click and meets the same refusal.
  ui::pressKey(&f, Qt::Key_Escape);
  EXPECT_FALSE(f.Timer1->isEnabled());
  EXPECT_EQ(f.state(), ui::vbNormal);
  std::vector<SortRow> expected = unused();
  expected[1] = {2, 1};
  expected[2] = {1, 2};
  // Cancel clears only the controls. The table changes when the sort is accepted, not before.
  EXPECT_EQ(rows(), expected);
}

TEST_F(SortWindowTest, SortWritesEveryRowAndHandsOver) {
  setRow(5, 1, 4);  // stored, then unticked in the window
  Form8& f = open();
  untick(f, 5);
  tick(f, 1);
  f.Check2[1]->setValue(1);
  // Ticked second, so row 0 gets priority 2 although it stands above row 1.
  tick(f, 0);
  f.Check1[0]->setValue(1);
  ui::pressKey(&f, Qt::Key_Return);  // Enter runs "Sorteazã"
  std::vector<SortRow> expected = unused();
  expected[1] = {2, 1};
  expected[0] = {1, 2};
  // Row 5 goes back to {0, 0}: unticked rows are written too, or the old criterion would stay in
  // force.
  EXPECT_EQ(rows(), expected);
  // The flag, the minimized state and the running timer form the handover. The re-sort itself is
  // left to the tick.
  EXPECT_TRUE(Form8::verif_daca_am_sters_delete);
  EXPECT_EQ(f.state(), ui::vbMinimized);
  EXPECT_TRUE(f.Timer1->isEnabled());
}

TEST_F(SortWindowTest, RefusalNamesTheFirstBadRowAndWritesNothing) {
  // A priority must be a whole number above zero, and a direction must be chosen. Each case breaks
  // one of these for Zona.
  struct Case {
    const char* name;
    QString priority;  // of "Zona" (row 2); "Data" (row 1) is complete
    bool direction;
    QString message;
  };
  const QString noPriority = QString::fromUtf8("Pentru câmpul 'Zona' nu este selectatã prioritatea!");
  const QString noDirection = QStringLiteral("Alege un tip de sortare pentru câmpul 'Zona'");
  const Case cases[] = {
      {"no direction", "2", false, noDirection},
      {"empty priority", "", true, noPriority},
      {"priority 0", "0", true, noPriority},
      {"negative priority", "-1", true, noPriority},
      {"fraction", "2.5", true, noPriority},
      {"not a number", "doi", true, noPriority},
      {"number then text", "2x", true, noPriority},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new window, unloaded at its end. The table needs no reset because a refusal
    // writes nothing.
    Form8& f = open();
    tick(f, 1);
    f.Check1[1]->setValue(1);
    tick(f, 2);
    // Comes after the tick, which would otherwise overwrite the text with its proposal of 2.
    f.Combo1[2]->setText(c.priority);
    if (c.direction) f.Check2[2]->setValue(1);
    tick(f, 7);  // "Camere", also incomplete: the first bad row from the top is named
    boxes.expect(c.message, platform::vbOK, "STOP");
    f.Command1_Click();
    EXPECT_EQ(boxes.shown().back().icon(), platform::vbCritical);
    EXPECT_EQ(rows(), unused()) << "nothing is written";
    EXPECT_FALSE(Form8::verif_daca_am_sters_delete);
    EXPECT_FALSE(f.Timer1->isEnabled());
    EXPECT_EQ(f.Check3[2]->value(), 1) << "the window stays as the user left it";
    ui::unload<Form8>();
    ui::processEvents();
  }
}

TEST_F(SortWindowTest, AStoredPriorityOfZeroIsAnUnusedRowAndBlocksNothing) {
  setRow(3, 1, 0);
  Form8& f = open();
  EXPECT_EQ(f.Check3[3]->value(), 0);
  EXPECT_FALSE(f.Combo1[3]->isEnabled());
  tick(f, 0);
  f.Check1[0]->setValue(1);
  f.Command1_Click();
  // Row 3 loses its stored direction 1 as well, since it is written as unused. Row 0 gets priority
  // 1 because the unused row takes no number.
  std::vector<SortRow> expected = unused();
  expected[0] = {1, 1};
  EXPECT_EQ(rows(), expected);
  EXPECT_TRUE(Form8::verif_daca_am_sters_delete);
}

TEST_F(SortWindowTest, ExitRightAfterOpeningClosesWithoutResort) {
  setRow(9, 2, 1);
  Form8& f = open();
  // Allowed because the stored Cod row counts as a criterion. The flag stays false, so the tick
  // closes the window without a re-sort.
  f.Command3_Click();
  EXPECT_EQ(f.state(), ui::vbMinimized);
  EXPECT_TRUE(f.Timer1->isEnabled());
  waitForUnload();
  EXPECT_FALSE(ui::isLoaded<Form8>());
  EXPECT_FALSE(Form8::verif_daca_am_sters_delete);
}

TEST_F(SortWindowTest, UnreachableDatabaseAtLoadClosesTheWindow) {
  // The window finds its database through the stored path, so storing a missing file makes its
  // connection fail.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               "Eroare de conectare");
  Form8& f = ui::form<Form8>();
  // The load was given up, and the show below must not bring the window back.
  EXPECT_FALSE(f.isLoaded());
  f.show();
  EXPECT_FALSE(f.isVisible());
  ui::processEvents();
}

TEST_F(SortWindowTest, UnreachableDatabaseOnSortWritesNothing) {
  Form8& f = open();
  tick(f, 0);
  f.Check1[0]->setValue(1);
  const QString good = folder.dbPath();
  // The path breaks only after the window has loaded, so the failure falls on the write.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               "Eroare de conectare");
  f.Command1_Click();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_FALSE(f.Timer1->isEnabled());
  ASSERT_TRUE(scrie_cale_db(good));
  EXPECT_EQ(rows(), unused());
}

namespace {

// The browser with a search of every offer, in ID order, on the offer `cod`.
Form2& browserOn(const QString& cod, bool matchingPanel) {
  ui::form<EmptyFrame>().show();
  Form2& f = ui::form<Form2>();
  f.my_sql = "select * from vanzari";
  f.Data1->setDatabaseName(cale_baza_date);
  f.Data1->setRecordSource(f.my_sql + " order by id");
  EXPECT_TRUE(f.Data1->refresh());
  // Makes `cod` the current record, which the re-sort has to find again under the new order.
  EXPECT_TRUE(f.Data1->recordset().findFirst({"cod", cod}));
  f.List1->setVisible(matchingPanel);
  f.Label4->setVisible(matchingPanel);
  f.Frame4->setVisible(matchingPanel);
  f.TDBGrid1->setVisible(true);
  // An arbitrary value other than -1: when it turns to -1, the re-sort has run.
  f.ultima_linie_sel = 5;
  f.show();
  return f;
}

// The offers window on the sample day's offers, newest first, on the offer `cod`.
Form1& offersOn(const QString& cod) {
  ui::form<EmptyFrame>().show();
  Form1& f = ui::form<Form1>();
  tabel_intrare_date = "vanzari";
  f.DTPicker1->setValue(testing_support::sampleDay());
  f.Data4->setDatabaseName(cale_baza_date);
  // Limits the query to one day, so a test can tell whether the re-sort kept the where clause and
  // replaced only the order.
  f.Data4->setRecordSource("select * from vanzari where data = #03/01/2024# order by id desc");
  EXPECT_TRUE(f.Data4->refresh());
  EXPECT_TRUE(f.Data4->recordset().findFirst({"cod", cod}));
  f.show();
  return f;
}

QString currentCod(platform::db::DataControl* d) { return d->recordset().value("cod").toString(); }

}  // namespace

TEST_F(SortWindowTest, ResortKeepsTheCurrentRecordOrGoesToTheFirst) {
  setRow(9, 2, 1);  // cod descending
  // The order of the passes matters: the second deletes V1 for good, so the pass that keeps it
  // must come first.
  for (bool vanished : {false, true}) {
    SCOPED_TRACE(vanished ? "record gone" : "record kept");
    Form8& f = open();
    Form2& b = browserOn("V1", false);
    coloana_sortare_1 = "Client";
    coloana_sortare_2 = "Client";
    if (vanished) {
      platform::db::Database db = folder.open();
      // Deleted after the browser has settled on V1, so the refreshed query can no longer find its
      // current record.
      ASSERT_EQ(db.execute("delete from vanzari where cod = 'V1'"), 1);
    }
    Form8::verif_daca_am_sters_delete = true;
    // Called directly, which gives exactly one tick without waiting for the timer.
    f.Timer1_Timer();
    EXPECT_FALSE(ui::isLoaded<Form8>()) << "closed in the same tick";
    EXPECT_FALSE(Form8::verif_daca_am_sters_delete);
    EXPECT_EQ(testing_support::columnValues(*b.Data1, "cod"),
              vanished ? QStringList({"V3", "V2"}) : QStringList({"V3", "V2", "V1"}));
    if (vanished) {
      // With the old record gone the browser falls back to the first one, V3.
      EXPECT_EQ(b.Data1->recordset().absolutePosition(), 0);
      EXPECT_EQ(currentCod(b.Data1).toStdString(), "V3");
    } else {
      EXPECT_EQ(currentCod(b.Data1).toStdString(), "V1");
      // Positions count from 0, so V1 is at 2 in V3, V2, V1.
      EXPECT_EQ(b.Data1->recordset().absolutePosition(), 2);
    }
    EXPECT_EQ(b.ultima_linie_sel, -1);
    EXPECT_EQ(coloana_sortare_1, "");
    EXPECT_EQ(coloana_sortare_2, "");
    EXPECT_TRUE(b.TDBGrid1->isVisibleTo(&b));
    EXPECT_FALSE(b.Frame5->isVisibleTo(&b));
    // Timer2 restarts the matching, which has nothing to do while its panel is hidden.
    EXPECT_FALSE(b.Timer2->isEnabled());
    ui::processEvents();
  }
}

TEST_F(SortWindowTest, WithoutTheMatchingPanelBothGridsAreResorted) {
  setRow(9, 2, 1);
  Form8& f = open();
  Form2& b = browserOn("V2", false);
  Form1& o = offersOn("V1");
  Form8::verif_daca_am_sters_delete = true;
  f.Timer1_Timer();
  EXPECT_FALSE(ui::isLoaded<Form8>());
  EXPECT_EQ(testing_support::columnValues(*b.Data1, "cod"), (QStringList{"V3", "V2", "V1"}));
  EXPECT_EQ(currentCod(b.Data1).toStdString(), "V2");
  // The old order by id has been replaced, not extended.
  EXPECT_TRUE(o.Data4->recordSource().endsWith(" order by [cod] DESC")) << o.Data4->recordSource().toStdString();
  EXPECT_EQ(o.Data4->recordset().recordCount(), 2) << "the picked day's offers";
  EXPECT_EQ(currentCod(o.Data4).toStdString(), "V1");
  // Two offers of that day remain, and V1 comes last when cod descends, hence position 1.
  EXPECT_EQ(o.Data4->recordset().absolutePosition(), 1);
  EXPECT_TRUE(o.TDBGrid1->isVisibleTo(&o));
}

TEST_F(SortWindowTest, WithTheMatchingPanelOnlyTheBrowserIsResortedAndTheNextTickCloses) {
  setRow(9, 2, 1);
  Form8& f = open();
  Form2& b = browserOn("V1", true);
  Form1& o = offersOn("V1");
  const QString offersSource = o.Data4->recordSource();
  Form8::verif_daca_am_sters_delete = true;
  // Starts Timer1, which the later closing tick needs, and leaves the flag set by hand untouched.
  f.Command3_Click();
  // On this route one tick re-sorts and clears the flag, and a second one, finding it cleared,
  // unloads the window.
  f.Timer1_Timer();
  ASSERT_TRUE(ui::isLoaded<Form8>()) << "the next tick closes the window";
  EXPECT_TRUE(f.Timer1->isEnabled());
  EXPECT_FALSE(Form8::verif_daca_am_sters_delete);
  EXPECT_EQ(testing_support::columnValues(*b.Data1, "cod"), (QStringList{"V3", "V2", "V1"}));
  EXPECT_EQ(currentCod(b.Data1).toStdString(), "V1");
  EXPECT_TRUE(b.Timer2->isEnabled()) << "the matching runs again";
  EXPECT_EQ(b.ultima_linie_sel, -1);
  EXPECT_FALSE(b.Frame4->isVisibleTo(&b));
  EXPECT_TRUE(b.List1->isVisibleTo(&b));
  EXPECT_TRUE(b.Label4->isVisibleTo(&b));
  EXPECT_TRUE(b.TDBGrid2->isVisibleTo(&b));
  // The offers window is left out on this route, so its source must be the very same text.
  EXPECT_EQ(o.Data4->recordSource(), offersSource);
  waitForUnload();
  EXPECT_FALSE(ui::isLoaded<Form8>());
}

TEST_F(SortWindowTest, BrowserNeverSearchedStopsTheTimer) {
  setRow(9, 2, 1);
  Form8& f = open();
  ui::form<EmptyFrame>().show();
  // Shown without browserOn, so its record source is still empty and there is no query to re-sort.
  Form2& b = ui::form<Form2>();
  b.show();
  ASSERT_TRUE(b.visible());
  ASSERT_TRUE(b.Data1->recordSource().isEmpty());
  Form8::verif_daca_am_sters_delete = true;
  f.Command3_Click();
  waitForUnload();
  EXPECT_FALSE(ui::isLoaded<Form8>()) << "nothing to re-sort: the window closes";
  // The request is dropped, not kept for a later search.
  EXPECT_FALSE(Form8::verif_daca_am_sters_delete);
  EXPECT_TRUE(b.Data1->recordSource().isEmpty());
}

TEST_F(SortWindowTest, HiddenBrowserGridWaits) {
  setRow(9, 2, 1);
  Form8& f = open();
  Form2& b = browserOn("V1", false);
  b.TDBGrid1->setVisible(false);
  Form8::verif_daca_am_sters_delete = true;
  f.Command3_Click();
  // While it waits for the grid, the window does not touch the database (here: gone).
  const QString good = folder.dbPath();
  // With a missing database, an attempt to connect would raise a box, so the empty list of boxes
  // below proves that the waiting ticks never tried.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  f.Timer1_Timer();
  f.Timer1_Timer();
  EXPECT_TRUE(boxes.shown().empty());
  ASSERT_TRUE(scrie_cale_db(good));
  EXPECT_TRUE(ui::isLoaded<Form8>());
  EXPECT_TRUE(f.Timer1->isEnabled());
  // The request stays pending, which is how a later tick knows that the re-sort is still due.
  EXPECT_TRUE(Form8::verif_daca_am_sters_delete);
  EXPECT_EQ(b.Data1->recordSource().toStdString(), "select * from vanzari order by id");
  // Showing the grid is enough: the next tick re-sorts and closes the window.
  b.TDBGrid1->setVisible(true);
  f.Timer1_Timer();
  EXPECT_FALSE(ui::isLoaded<Form8>());
  EXPECT_EQ(testing_support::columnValues(*b.Data1, "cod"), (QStringList{"V3", "V2", "V1"}));
}

TEST_F(SortWindowTest, NoUsedRowKeepsTheBrowserQuery) {
  Form8& f = open();
  Form2& b = browserOn("V2", false);
  Form8::verif_daca_am_sters_delete = true;
  f.Timer1_Timer();
  EXPECT_FALSE(ui::isLoaded<Form8>());
  // An empty order list must not be appended, as "order by" with nothing after it is invalid SQL.
  // The query therefore keeps its order by id.
  EXPECT_EQ(b.Data1->recordSource().toStdString(), "select * from vanzari order by id");
  EXPECT_EQ(currentCod(b.Data1).toStdString(), "V2");
  EXPECT_EQ(b.ultima_linie_sel, -1) << "layout, reposition and matching restart still happen";
}

TEST_F(SortWindowTest, ExitRightAfterOpeningLeavesTheGrids) {
  setRow(9, 2, 1);
  Form8& f = open();
  Form2& b = browserOn("V2", false);
  f.Command3_Click();
  waitForUnload();
  EXPECT_FALSE(ui::isLoaded<Form8>());
  EXPECT_EQ(b.Data1->recordSource().toStdString(), "select * from vanzari order by id");
  // Still the 5 from browserOn, so the tick closed the window without touching the browser.
  EXPECT_EQ(b.ultima_linie_sel, 5);
}

TEST_F(SortWindowTest, SortThroughTheTimerResortsTheBrowser) {
  Form8& f = open();
  Form2& b = browserOn("V3", false);
  tick(f, 8);  // Etaj
  f.Check1[8]->setValue(1);
  // The whole path without shortcuts: the click writes the criterion and sets the flag, and the
  // running timer does the rest.
  f.Command1_Click();
  waitForUnload();
  EXPECT_FALSE(ui::isLoaded<Form8>());
  EXPECT_EQ(testing_support::columnValues(*b.Data1, "cod"), (QStringList{"V2", "V3", "V1"})) << "floors -1, 1, 3";
  EXPECT_EQ(currentCod(b.Data1).toStdString(), "V3");
}

TEST_F(SortWindowTest, ALockedDatabaseOnSortIsReportedAndWritesNothing) {
  testing_support::ShortLockWait wait;
  Form8& f = open();
  tick(f, 0);
  f.Check1[0]->setValue(1);
  {
    // The lock must be held before the click and is released at the end of the block, so the
    // checks after it read an unlocked database.
    testing_support::HeldWriteLock lock(folder);
    ASSERT_TRUE(lock.held());
    boxes.expect(QString::fromUtf8("Baza de date este folositã acum de altã statie de lucru! Modificarea nu a fost "
                                   "salvatã. Încercati din nou!"),
                 platform::vbOK, "STOP");
    f.Command1_Click();
  }
  EXPECT_TRUE(f.isLoaded());
  EXPECT_FALSE(f.Timer1->isEnabled());
  // The flag must stay false after a failed write, or the grids would be re-sorted by criteria
  // that were never stored.
  EXPECT_FALSE(Form8::verif_daca_am_sters_delete);
  EXPECT_EQ(f.Check3[0]->value(), 1) << "the window stays as the user left it";
  EXPECT_EQ(rows(), unused());
}
