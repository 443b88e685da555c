/*
 * Checks the window where the user ticks the offer columns to be shown, from loading the ticks to
 * the effect on the browser's grid. Form5 takes its ticks from the single row of lista;
 * Command1_Click hides the window and starts Timer1, and the write happens in Timer1_Timer, so a
 * test has to wait between the click and reading lista. The helpers open connections of their own
 * and so see what is stored, not what the window holds. Failures come from a held lock, a trigger
 * or a location naming a missing database, and each message box is announced to boxes before the
 * step that shows it.
 */
#include <gtest/gtest.h>


#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "data/visible_columns.h"
#include "platform/grid/data_grid.h"
#include "support/database_faults.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

using testing_support::EmptyFrame;

using testing_support::kNoConnection;

class FieldListTest : public SystemTest {
 protected:
  // Forms reached through ui::form outlive the test body, so they are unloaded here. A derived
  // destructor runs before that of its base, which means the windows go while the fixture's folder
  // still exists.
  ~FieldListTest() override {
    ui::unload<Form5>();
    ui::unload<Form2>();
    ui::unload<EmptyFrame>();
    ui::processEvents();
  }
  // The values of the row of lista, in column order, as stored.
  QStringList lista() {
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset("select * from lista");
    QStringList out;
    // Anything but exactly one row comes back as a one-item list with the count, so the comparison
    // in the test fails and prints how many rows there were.
    if (rs.recordCount() != 1) return {"rows: " + QString::number(rs.recordCount())};
    for (int i = 0; i < rs.fieldCount(); ++i) out << rs.value(i).toString();
    return out;
  }
  // The name goes into brackets because columns such as Lei/m² contain a slash. An ASSERT leaves
  // only this helper, so after a failure the calling test still runs on.
  void setLista(const QString& column, const QString& value) {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("update lista set [" + column + "] = ?", {value}), 1);
  }
  static QStringList all(const QString& v) {
    QStringList out;
    for (int i = 0; i < schema::coloane_oferta().size(); ++i) out << v;
    return out;
  }
  static void waitForUnload() {
    testing_support::waitForFieldListSave();
  }
};

}  // namespace

TEST_F(FieldListTest, LoadListsEveryColumnWithItsTick) {
  // One column is forced off and another on, so both states are sure to occur in the loop below
  // whatever the row held before.
  setLista("Lei", "False");
  setLista("Lei/m²", "True");
  const QStringList stored = lista();
  Form5& f = ui::form<Form5>();
  f.show();
  ASSERT_EQ(f.List1->listCount(), schema::coloane_oferta().size());
  EXPECT_EQ(f.List1->list(2), "CLIENT");
  EXPECT_EQ(f.List1->list(36), QString::fromUtf8("LEI/M²"));
  // Each ticked name is closed by <>, and the text also opens with it, so a name has the mark on
  // both sides: CLIENT and LEI/M² alone would give <>CLIENT<>LEI/M²<>.
  QString expected = "<>";
  for (int i = 0; i < f.List1->listCount(); ++i) {
    EXPECT_EQ(f.List1->isChecked(i), stored[i] == "True") << i;
    if (stored[i] == "True") expected += f.List1->list(i) + "<>";
  }
  EXPECT_EQ(f.lista_camp_true, expected);
  EXPECT_EQ(f.List1->listIndex(), 0);
  EXPECT_TRUE(f.scriu_in_db);
  EXPECT_FALSE(f.hasCloseButton());
}

TEST_F(FieldListTest, SaveWithoutChangeWritesTheSameValues) {
  const QStringList before = lista();
  Form5& f = ui::form<Form5>();
  f.show();
  f.Command1_Click();
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(f.Timer1->isEnabled());
  waitForUnload();
  EXPECT_FALSE(ui::isLoaded<Form5>());
  EXPECT_EQ(lista(), before);
}

TEST_F(FieldListTest, SaveWritesTheTicks) {
  Form5& f = ui::form<Form5>();
  f.show();
  for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, false);
  f.List1->setChecked(6, true);  // cod
  f.Command1_Click();
  waitForUnload();
  QStringList expected = all("False");
  expected[6] = "True";
  EXPECT_EQ(lista(), expected);

  // The first save unloaded its window, so this is a fresh load that reads the ticks just stored.
  // The reference f must not be used from here on.
  Form5& g = ui::form<Form5>();
  for (int i = 0; i < g.List1->listCount(); ++i) g.List1->setChecked(i, false);
  g.Command1_Click();
  waitForUnload();
  EXPECT_EQ(lista(), all("False")) << "unticking every item hides every column";
}

TEST_F(FieldListTest, ExitAndEscapeLeaveListaUnchanged) {
  const QStringList before = lista();
  {
    Form5& f = ui::form<Form5>();
    f.show();
    // The tick is reversed rather than set to a fixed state, so it surely differs from the stored
    // value and a save made by mistake would show up in lista.
    f.List1->setChecked(0, !f.List1->isChecked(0));
    f.Command2_Click();
    EXPECT_FALSE(ui::isLoaded<Form5>());
    ui::processEvents();
  }
  {
    Form5& f = ui::form<Form5>();
    f.show();
    f.List1->setChecked(1, !f.List1->isChecked(1));
    ui::pressKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(ui::isLoaded<Form5>());
    ui::processEvents();
  }
  EXPECT_EQ(lista(), before);
}

TEST_F(FieldListTest, AFailedWriteIsReportedLeavesEveryColumnAndKeepsTheTicks) {
  testing_support::ShortLockWait wait;
  const QStringList before = lista();
  // Unticks everything, saves and expects the given message. The ticks are read again afterwards
  // to show that the window came back with the user's choice and did not load the stored row anew.
  auto saveAndExpect = [&](const QString& message) {
    Form5& f = ui::form<Form5>();
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, false);
    boxes.expect(message, platform::vbOK, "STOP");
    f.Command1_Click();
    // The write runs on the timer, so the box appears some time after the click. The wait can run
    // out, hence the separate check of pending after it.
    testing_support::waitUntil([&] { return boxes.pending() == 0; });
    EXPECT_EQ(boxes.pending(), 0);
    // The window is back with what the user ticked; nothing was stored.
    EXPECT_TRUE(ui::isLoaded<Form5>());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.List1->isChecked(0));
    EXPECT_FALSE(f.Timer1->isEnabled());
    EXPECT_EQ(lista(), before) << "all columns or none";
    ui::unload<Form5>();
    ui::processEvents();
  };
  {
    // Another workstation holds the write lock when the save runs.
    Form5& f = ui::form<Form5>();
    for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, false);
    testing_support::HeldWriteLock lock(folder);
    ASSERT_TRUE(lock.held());
    boxes.expect(QString::fromUtf8("Baza de date este folositã acum de altã statie de lucru! Modificarea nu a fost "
                                   "salvatã. Încercati din nou!"),
                 platform::vbOK, "STOP");
    // Calling the timer's handler directly makes the save run while the lock is surely held, with
    // no dependence on when the timer would fire.
    f.Timer1_Timer();
    EXPECT_TRUE(ui::isLoaded<Form5>());
    EXPECT_FALSE(f.List1->isChecked(0));
    ui::unload<Form5>();
    ui::processEvents();
  }
  EXPECT_EQ(lista(), before);
  {
    // A write that the database refuses once "Client" would be hidden.
    platform::db::Database db = folder.open();
    // The trigger is stored in the database, so it also binds the window's own connection. CLIENT
    // is item 2 of the list: if the columns were written one at a time, the two before it would
    // already be changed when the refusal comes, and the comparison with before would show it.
    ASSERT_GE(db.execute("CREATE TRIGGER refuza BEFORE UPDATE ON lista WHEN new.[Client] = 'False' "
                         "BEGIN SELECT RAISE(ABORT, 'refuzat'); END"),
              0);
  }
  saveAndExpect(QString::fromUtf8("Eroare la scrierea în baza de date! Modificarea nu a fost salvatã."));
}

TEST_F(FieldListTest, UnreachableDatabase) {
  // At Load: the message, and the window closes.
  const QString good = folder.dbPath();
  // Only the location changes; the database itself stays untouched, so writing the good path back
  // is enough to reach it again.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  Form5& f = ui::form<Form5>();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_FALSE(f.scriu_in_db);
  ui::processEvents();
  ASSERT_TRUE(scrie_cale_db(good));

  // At "&Modificare câmpuri": the message, the window stays with its ticks.
  const QStringList before = lista();
  Form5& g = ui::form<Form5>();
  g.show();
  g.List1->setChecked(0, true);
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  g.Command1_Click();
  EXPECT_TRUE(g.visible());
  EXPECT_FALSE(g.Timer1->isEnabled());

  // When the timer fires: the timer stops, the message, the window stays hidden.
  g.modiff();
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  // The location still names the missing file, so the connection fails at the moment of writing,
  // after the window has already been hidden.
  g.Timer1_Timer();
  EXPECT_FALSE(g.Timer1->isEnabled());
  EXPECT_TRUE(g.isLoaded());
  EXPECT_FALSE(g.visible());
  ASSERT_TRUE(scrie_cale_db(good));
  EXPECT_EQ(lista(), before);
}

TEST_F(FieldListTest, GridsFollowTheChoice) {
  setLista("Lei", "False");
  // The browser, searched, with a data grid over its first data control.
  ui::form<EmptyFrame>().show();
  Form2& b = ui::form<Form2>();
  b.Data1->setDatabaseName(folder.dbPath());
  b.Data1->setRecordSource("select * from vanzari");
  auto* g = ui::create<platform::grid::DataGrid>(b.Picture22, "TDBGrid1");
  g->setDataSource(b.Data1);
  ASSERT_TRUE(b.Data1->refresh());
  b.TDBGrid1 = g;
  b.show();
  ASSERT_EQ(g->columnCount(), 39);
  // The odd width of 500 lets the checks below tell a column that kept its width from one that was
  // given the standard one.
  g->column("Lei")->setWidth(500.0);
  g->column("Client")->setWidth(500.0);
  g->column("Lei/m²")->setWidth(500.0);
  // Stored before Form5 loads, so the window finds Lei/m² already ticked and has no reason to
  // touch its width.
  setLista("Lei/m²", "True");

  Form5& f = ui::form<Form5>();
  f.show();
  f.List1->setChecked(20, true);  // LEI, hidden at load
  EXPECT_NEAR(g->column("Lei")->width(), 1440, 15) << "a newly shown column gets the standard width";
  // Unticking and ticking again must not count as newly shown: what matters is the state at load,
  // so CLIENT keeps its 500.
  f.List1->setChecked(2, false);
  f.List1->setChecked(2, true);  // CLIENT, visible at load
  EXPECT_NEAR(g->column("Client")->width(), 500, 15);
  EXPECT_NEAR(g->column("Lei/m²")->width(), 500, 15);

  // Unticking everything and saving hides every column of the grid.
  for (int i = 0; i < f.List1->listCount(); ++i) f.List1->setChecked(i, false);
  f.Command1_Click();
  waitForUnload();
  EXPECT_EQ(lista(), all("False"));
  for (int i = 0; i < g->columnCount(); ++i) EXPECT_FALSE(g->column(i)->visible()) << i;
  // isVisibleTo asks about the grid itself, whether or not its window is on screen. Hiding every
  // column must not hide the grid.
  EXPECT_TRUE(g->isVisibleTo(&b));
}
