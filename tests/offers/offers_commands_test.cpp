// The offers/requests window's delete, grid events and row pop-up, command toolbar,
// "Raport", timers, lookup-list menus and "&Iesire", driven through its controls and
// menus on the fixture database.
#include <gtest/gtest.h>

#include <QFile>

#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "images/picture_viewer.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "rates/rates_window.h"
#include "support/database_faults.h"
#include "offers/offers_fixture.h"
#include "support/fixture.h"
#include "support/missing_names.h"

namespace ui = platform::ui;
using platform::ui::MenuItem;
using testing_support::waitUntil;

namespace {

using testing_support::kNoConnection;

// Drives the window both through its controls and by calling its event handlers directly, then
// checks three things: the controls, the database rows and the picture files. The account, picture
// folder, current table and sort column are globals that the window shares with the tests, so a
// test that needs other values sets them before the step that reads them.
class OffersCommandsTest : public testing_support::OffersWindowFixture {
 protected:
  // The account must be "admin" for a delete to get as far as its question, since other accounts
  // are turned away first. The picture path ends in a slash and lies inside the fixture folder, so
  // deletions there touch nothing but test files.
  OffersCommandsTest() {
    utilizator_curent = "admin";
    cale_imagini = folder.path() + "/imagini/";
  }
  // The table name is put into the statement as text, because a parameter can't stand for a table;
  // the code is bound as one. Callers therefore pass fixed table names.
  qlonglong id(const char* table, const char* cod) {
    return testing_support::scalar(folder, QString("select ID from %1 where cod = ?").arg(table), {cod}).toLongLong();
  }
  // Builds the same path as cale_imagini plus the name, so the tests look exactly where the window
  // does.
  QString picture(const QString& name) const { return folder.path() + "/imagini/" + name; }
  // Writes a one-byte file, as only the name and existence matter. QFile creates no folders, so
  // "imagini" must already exist. A failed ASSERT here leaves just this helper; the calling test
  // goes on.
  void touch(const QString& name) const {
    QFile f(picture(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
};

// ---- Delete ----

TEST_F(OffersCommandsTest, DeleteAsksByStateTableAndCode) {
  // The grid lists V2 first and V1 second, so row 0 meets the transacted state and row 1 the
  // missing code. 'Da' and 'da' both have to count as transacted, whatever the case of the
  // letters.
  execute("update vanzari set tranzactionare = 'Da' where cod = 'V2'");
  execute("update vanzari set cod = NULL where cod = 'V1'");
  execute("update cumparari set tranzactionare = 'da' where cod = 'C1'");
  struct Case {
    const char* table;
    int row;
    const char* question;
  };
  const Case cases[] = {
      {"vanzari", 0, "Linia selectatã a fost deja tranzactionatã! Confirmati totusi aceastã stergere?"},
      {"vanzari", 1, "Confirmati stergerea ofertei selectate?"},
      {"cumparari", 0, "Linia selectatã a fost deja tranzactionatã! Confirmati totusi aceastã stergere?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    Form1& f = openOnDay(c.table);
    f.TDBGrid1->setRow(c.row);
    // "TYPED" is a marker: a panel reset empties this box, so finding the text again after the
    // answer No shows that no reset ran.
    RecordFieldSet::setText(f.Campuri->txtFields.at(0), "TYPED");
    boxes.expect(QString::fromUtf8(c.question), platform::vbNo, "INFO");
    f.Command4_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields.at(0)), "TYPED") << "No changes nothing";
    EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
    // The next case needs a window opened afresh on its own table and row.
    ui::unload<Form1>();
  }
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 3);
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from cumparari").toInt(), 2);

  // The doubled apostrophe is SQL quoting, so the stored code is C'1, and the question must show
  // it with a single one. 'NU' takes the row back to the question that names the code.
  execute("update cumparari set tranzactionare = 'NU', cod = 'C''1' where cod = 'C1'");
  Form1& f = openOnDay("cumparari");
  boxes.expect("Confirmati stergerea cererii cu codul 'C'1'?", platform::vbNo, "INFO");
  f.Command4_Click();
}

TEST_F(OffersCommandsTest, DeletingAnOfferRemovesItsRowAndOnlyItsPictures) {
  platform::db::Database db = folder.open();
  // IDs 5, 15 and 51 on the sample day, so that their picture names share digits.
  for (qlonglong want : {5, 15, 51})
    ASSERT_EQ(testing_support::insertRow(db, "vanzari", {{"ID", want}, {"cod", QString("P%1").arg(want)},
                                                         {"data", testing_support::sampleDay()},
                                                         {"tranzactionare", "NU"}, {"anulare", "NU"}}),
              want);
  db.close();
  for (const char* name : {"@5@1.jpg", "@5@7.BMP", "@15@1.jpg", "@51@1.gif", "@5.jpg"}) touch(name);
  Form1& f = openOnDay();
  f.TDBGrid1->setRow(row(f, "P5"));
  // Loading the row first sets pot_sa_modific, so that finding it false after the delete proves
  // the reset.
  f.xprel_Click();
  ASSERT_TRUE(f.pot_sa_modific);
  // Both items are switched on by hand; otherwise the later checks that they are disabled could
  // pass without the delete doing anything.
  f.xxsterge->setEnabled(true);
  f.xxxmod->setEnabled(true);
  boxes.expect("Confirmati stergerea ofertei cu codul 'P5'?", platform::vbYes, "INFO");
  f.Command4_Click();
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari where ID = 5").toInt(), 0);
  EXPECT_FALSE(codes(f).contains("P5"));
  // The day held five rows, V1, V2, P5, P15 and P51, and one is gone. The caption below must give
  // the same number.
  EXPECT_EQ(f.TDBGrid1->rowCount(), 4);
  for (const char* gone : {"@5@1.jpg", "@5@7.BMP"}) EXPECT_FALSE(QFile::exists(picture(gone))) << gone;
  for (const char* kept : {"@15@1.jpg", "@51@1.gif", "@5.jpg"}) EXPECT_TRUE(QFile::exists(picture(kept))) << kept;
  EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Oferte din data de 01/mar/2024/Oferte gãsite: 4"));
  EXPECT_FALSE(f.pot_sa_modific);
  EXPECT_EQ(f.Combo1[2]->text(), "") << "the panel is reset";
  EXPECT_FALSE(f.xxsterge->isEnabled());
  EXPECT_FALSE(f.xxxmod->isEnabled());
  EXPECT_TRUE(f.xxxcumparari->isVisible());
  EXPECT_FALSE(f.xxxvzxxx->isVisible());
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_EQ(f.TDBGrid1->column(20)->numberFormat(), "#,###.00");
}

// Picture names carry an ID but not a table, so a file with the number of a request may be the
// picture of an offer. Deleting from "cumparari" must therefore leave the picture folder alone.
TEST_F(OffersCommandsTest, DeletingTheOnlyRequestTouchesNoPictureAndEmptiesTheGrid) {
  const qlonglong c1 = id("cumparari", "C1");
  touch(QString("@%1@1.jpg").arg(c1));
  Form1& f = openOnDay("cumparari");
  boxes.expect("Confirmati stergerea cererii cu codul 'C1'?", platform::vbYes, "INFO");
  f.Command4_Click();
  // The table had two requests but the grid showed just C1, so one row stays in the database while
  // the grid becomes empty.
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from cumparari").toInt(), 1);
  EXPECT_TRUE(QFile::exists(picture(QString("@%1@1.jpg").arg(c1))));
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
  EXPECT_EQ(f.TDBGrid1->caption(), QString::fromUtf8("Cereri din data de 01/mar/2024/Cereri gãsite: 0"));
  EXPECT_FALSE(f.xprel->isEnabled());
  EXPECT_FALSE(f.xxrap->isEnabled());
  EXPECT_TRUE(f.xxxvzxxx->isVisible());
  EXPECT_FALSE(f.xxxcumparari->isVisible());

  // No current row: nothing is asked, nothing happens.
  f.Command4_Click();
  // The single box counted is the question of the first delete; the second call added none.
  EXPECT_TRUE(boxes.shown().size() == 1u);
}

// The names tried show that the right is given to "admin" and not merely withheld from "user": an
// empty name and an unknown one are refused too. The message says 'user' whatever the account is.
TEST_F(OffersCommandsTest, DeleteIsRefusedToEveryAccountButAdmin) {
  for (const char* account : {"user", "USER", "", "gigel"}) {
    SCOPED_TRACE(account);
    utilizator_curent = account;
    Form1& f = openOnDay();
    // The toolbar shows the button whatever the account; the operation refuses.
    f.asxToolbar2->button(3)->setVisible(true);
    boxes.expect("Contul de 'user' nu permite stergerea din baza de date!", platform::vbOK, "STOP");
    f.asxToolbar2_ButtonClick(3);
    EXPECT_EQ(boxes.pending(), 0);
    ui::unload<Form1>();
  }
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 3);
}

// The question comes before the write is tried, so two boxes are expected, in this order. The row,
// its picture, the typed text and the current row must all survive, which means that pictures and
// panel may be touched only once the row has really been deleted.
TEST_F(OffersCommandsTest, AFailedDeleteIsReportedAndChangesNothing) {
  const qlonglong v1 = id("vanzari", "V1");
  touch(QString("@%1@1.jpg").arg(v1));
  Form1& f = openOnDay();
  f.TDBGrid1->setRow(row(f, "V1"));
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), "TYPED");
  testing_support::ReadOnlyDatabase readOnly(folder);
  // Without this stop, a database that was still writable would let the delete through, and the
  // failures below would point at the wrong cause.
  ASSERT_TRUE(readOnly.active());
  boxes.expect("Confirmati stergerea ofertei cu codul 'V1'?", platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Baza de date poate fi numai cititã (fisierul sau folderul ei nu permite scrierea)! "
                                 "Modificarea nu a fost salvatã."),
               platform::vbOK, "STOP");
  f.Command4_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(QFile::exists(picture(QString("@%1@1.jpg").arg(v1))));
  EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields.at(0)), "TYPED");
  EXPECT_EQ(codes(f), (QStringList{"V2", "V1"}));
  EXPECT_EQ(currentCode(f), "V1");
}

// ---- Grid events and the pop-up ----

TEST_F(OffersCommandsTest, ClicksFollowTheGridOnceARowIsLoaded) {
  Form1& f = openOnDay();
  f.TDBGrid1->clickCell(row(f, "V1"), 3);
  // A click is not handled at once but on a tick of Timer4, so the panel can be judged only after
  // that timer has stopped.
  ASSERT_TRUE(waitUntil([&] { return !f.Timer4->isEnabled(); }));
  EXPECT_FALSE(f.pot_sa_modific) << "nothing loaded before the first load";
  EXPECT_EQ(f.Combo1[2]->text(), "");

  // Enter loads the row whatever was loaded before.
  int enter = 13;
  f.TDBGrid1_KeyUp(enter, 0);
  EXPECT_TRUE(f.pot_sa_modific);
  EXPECT_EQ(f.Combo1[2]->text(), "V1");

  f.TDBGrid1->clickCell(row(f, "V2"), 3);
  ASSERT_TRUE(waitUntil([&] { return !f.Timer4->isEnabled(); }));
  EXPECT_EQ(f.Combo1[2]->text(), "V2");
  // x1_boom keeps the ID of the loaded row, here that of V2, which is the row clicked again below.
  EXPECT_EQ(f.x1_boom, id("vanzari", "V2"));

  // The same row again: not loaded a second time.
  f.Combo1[2]->setText("EDITED");
  // The click goes to column 4 instead of 3, so it is the row and not the cell that must count as
  // the same. A second load would overwrite "EDITED" with "V2".
  f.TDBGrid1->clickCell(row(f, "V2"), 4);
  ASSERT_TRUE(waitUntil([&] { return !f.Timer4->isEnabled(); }));
  EXPECT_EQ(f.Combo1[2]->text(), "EDITED");

  // An arrow key loads the row it lands on while a row is loaded.
  f.TDBGrid1->setRow(row(f, "V1"));
  int down = 40;
  // setRow has already moved the grid to V1; the handler only has to load the row that is current
  // when the key is released.
  f.TDBGrid1_KeyUp(down, 0);
  EXPECT_EQ(f.Combo1[2]->text(), "V1");
}

TEST_F(OffersCommandsTest, KeysAndMouseSetTheRowItems) {
  // The flag is the state expected of xxrap: V1 is not transacted and can have a report, V2 is
  // transacted and cannot.
  const struct {
    const char* cod;
    bool generare;
  } rows[] = {{"V1", true}, {"V2", false}};
  Form1& f = openOnDay();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cod);
    f.TDBGrid1->setRow(row(f, r.cod));
    // All the row items start disabled, so whatever is enabled afterwards was enabled by the key.
    f.articole_rand(false);
    int key = 39;
    f.TDBGrid1_KeyUp(key, 0);
    EXPECT_TRUE(f.xxsterge->isEnabled());
    EXPECT_EQ(f.xxrap->isEnabled(), r.generare);
    EXPECT_FALSE(f.xprel->isEnabled()) << "a key leaves Preluare";
  }
  // Two rows selected: a left click disables the three, and no menu.
  int popups = 0;
  // The hook takes the place of the real menu and counts the calls; returning null means that no
  // item was chosen.
  ui::setPopupMenuHook([&](MenuItem*) {
    ++popups;
    return nullptr;
  });
  f.TDBGrid1->clickCell(0, 2);
  // Ctrl adds the second row to the selection instead of replacing the first. The handler is then
  // called directly with button 1, the left one.
  f.TDBGrid1->clickCell(1, 2, Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(f.TDBGrid1->selBookmarks().size(), 2);
  f.TDBGrid1_MouseDown(1, 0, 0, 0);
  for (MenuItem* m : {f.xprel, f.xxsterge, f.xxrap}) EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
  EXPECT_EQ(popups, 0);
}

TEST_F(OffersCommandsTest, TheRightButtonPopsUpUtilitatiExceptOnAnEmptyGrid) {
  Form1& f = openOnDay();
  MenuItem* shown = nullptr;
  // Returning xanul acts as the user choosing that item, whose command resets the panel. That is
  // how the emptied "TYPED" box below shows that the choice was carried out.
  ui::setPopupMenuHook([&](MenuItem* menu) {
    shown = menu;
    EXPECT_TRUE(f.xprel->isEnabled());
    EXPECT_FALSE(f.xxrap->isEnabled()) << "V2 is transacted";
    return f.xanul;
  });
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), "TYPED");
  f.TDBGrid1->clickCell(row(f, "V2"), 2, Qt::RightButton);
  EXPECT_EQ(shown, f.xUtilitati);
  EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields.at(0)), "") << "the chosen item ran";

  shown = nullptr;
  // The fixture has no offers on this day, so the reload leaves an empty grid, on which the right
  // button (2) must open no menu and must switch the row items off.
  f.DTPicker1->setValue(QDate(2001, 1, 1));
  f.baga_bmp_in_col_si_sort_tabel();
  f.TDBGrid1_MouseDown(2, 0, 0, 0);
  EXPECT_EQ(shown, nullptr);
  for (MenuItem* m : {f.xprel, f.xxsterge, f.xxrap}) EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
}

// ---- Toolbar ----

TEST_F(OffersCommandsTest, ToolbarButtonsShownByEvent) {
  // Collects the numbers of the visible buttons. Button 9 is left out because it is a separator,
  // which is checked on its own below.
  auto shown = [](Form1& f) {
    QList<int> out;
    for (int i = 1; i <= 13; ++i)
      if (i != 9 && f.asxToolbar2->button(i)->isVisible()) out << i;
    return out;
  };
  ui::form<testing_support::OffersFrame>().show();
  Form1& f = ui::form<Form1>();
  EXPECT_EQ(shown(f), (QList<int>{1, 5, 10, 11, 13})) << "as created";
  EXPECT_FALSE(f.asxToolbar2->button(4)->isEnabled());
  EXPECT_TRUE(f.asxToolbar2->button(9)->isSeparator());
  EXPECT_EQ(f.asxToolbar2->button(1)->toolTip(), QString::fromUtf8("Adãugare [F9]"));
  EXPECT_EQ(f.asxToolbar2->button(3)->toolTip(), "Stergere [Ctrl + D]");
  ui::unload<Form1>();

  Form1& g = openOnDay();
  // Buttons 12 and 13 take turns: offers show 12, which switches to requests, and requests show
  // 13.
  EXPECT_EQ(shown(g), (QList<int>{1, 5, 10, 11, 12}));
  g.xprel_Click();
  // Loading a row replaces the add button 1 with 2 and 3, which act on the loaded row; button 5
  // brings button 1 back.
  EXPECT_EQ(shown(g), (QList<int>{2, 3, 5, 10, 11, 12})) << "a row loaded";
  g.asxToolbar2_ButtonClick(5);
  EXPECT_EQ(shown(g), (QList<int>{1, 5, 10, 11, 12})) << "after Anulare";
  g.asxToolbar2_ButtonClick(12);
  EXPECT_EQ(g.caption(), "Cereri");
  EXPECT_EQ(shown(g), (QList<int>{1, 5, 10, 11, 13})) << "on requests";
}

TEST_F(OffersCommandsTest, AToolbarClickCollapsesTheListsThenTestsTheConnection) {
  Form1& f = openOnDay("cumparari");
  for (int i : {2, 3}) {
    // Height and colour are changed by hand to imitate opened, highlighted lists, so that the
    // collapse has something visible to undo.
    ui::setHeight(f.List1[i], 1500);
    ui::setBackColor(f.List1[i], platform::VbColor(0xFFFF00));
  }
  ui::setBackColor(f.Campuri->Check1.at(12), platform::VbColor(0xFFFF00));
  // The connection is cut only now, because opening the window on its day needs the database.
  databaseAway();
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  // The lists are collapsed before the connection is tested, so this happens even though the
  // command then fails. The switch of table comes after the test and must not take place: the
  // table stays "cumparari" and button 13 stays visible.
  f.asxToolbar2_ButtonClick(13);
  EXPECT_EQ(boxes.shown().size(), 1u) << "said once";
  EXPECT_EQ(tabel_intrare_date, "cumparari");
  EXPECT_TRUE(f.asxToolbar2->button(13)->isVisible());
  EXPECT_NEAR(ui::height(f.List1[3]), 288, 15);
  EXPECT_NEAR(ui::height(f.List1[2]), 1500, 15) << "the land-kind list keeps its size";
  EXPECT_EQ(f.List1[3]->palette().color(QPalette::Base), platform::VbColor(0x80000005).toQColor());
  EXPECT_EQ(f.Campuri->Check1.at(12)->palette().color(QPalette::Window), platform::VbColor(0x80000005).toQColor());
}

TEST_F(OffersCommandsTest, ToolbarButtonsRunTheirCommands) {
  testing_support::MissingNames names;  // the rates window reaches for the main window's menu
  Form1& f = openOnDay();
  f.asxToolbar2_ButtonClick(11);
  EXPECT_TRUE(ui::isLoaded<Form4>() && ui::form<Form4>().visible());
  ui::unload<Form4>();
  f.asxToolbar2_ButtonClick(10);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(f.Timer3->isEnabled());
  // Button 10 hides the window and leaves the rest to timers; waiting for both keeps them from
  // ticking into the end of the test.
  ASSERT_TRUE(waitUntil([&] { return !f.Timer6->isEnabled() && !f.Timer3->isEnabled(); }));
}

// ---- "Raport" ----

TEST_F(OffersCommandsTest, RaportSetsTheBrowsersTableAndStateFromTheRow) {
  execute("update cumparari set tranzactionare = 'Nu' where cod = 'C1'");
  const struct {
    const char* table;
    const char* cod;
    bool offers, transacted;
  } cases[] = {{"vanzari", "V2", true, true}, {"vanzari", "V1", true, false}, {"cumparari", "C1", false, false}};
  // Each option is checked together with its opposite and its menu tick. From V2 to V1 the state
  // changes, and from V1 to C1 the table does, so a setting left over from the case before would
  // be noticed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cod);
    Form1& f = openOnDay(c.table);
    // Cleared first, so that the true value checked below can only come from this run of the
    // command.
    f.gen_rap = false;
    f.TDBGrid1->setRow(row(f, c.cod));
    f.Command9->click();
    Form2& f2 = ui::form<Form2>();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f2.Option1->value(), c.offers);
    EXPECT_EQ(f2.Option2->value(), !c.offers);
    EXPECT_EQ(f2.xxxvz->isItemChecked(), c.offers);
    EXPECT_EQ(f2.xxxcump->isItemChecked(), !c.offers);
    EXPECT_EQ(f2.Option3->value(), c.transacted);
    EXPECT_EQ(f2.Option4->value(), !c.transacted);
    EXPECT_EQ(f2.xxxtranz->isItemChecked(), c.transacted);
    EXPECT_EQ(f2.xxxnetra->isItemChecked(), !c.transacted);
    EXPECT_EQ(f2.state(), ui::vbMaximized);
    EXPECT_EQ(ui::left(f2.List1), 0);
    EXPECT_TRUE(f.gen_rap);
    ui::unload<Form1>();
  }
}

TEST_F(OffersCommandsTest, RaportOnAnEmptyGridClosesTheWindow) {
  Form1& f = openOnDay("cumparari");
  f.DTPicker1->setValue(QDate(2001, 1, 1));
  // Applies the date just set. No request falls on it, so the command finds no row from which to
  // read a state.
  f.Option2_Click();
  ASSERT_EQ(f.TDBGrid1->rowCount(), 0);
  Form2& f2 = ui::form<Form2>();
  f2.Frame3->setVisible(true);
  f.Command9_Click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.Frame0->isVisibleTo(&f));
  EXPECT_FALSE(f.Option3->value());
  EXPECT_TRUE(f2.Option2->value()) << "the table the window showed";
  // With no row to tell the state, the browser is set to not transacted.
  EXPECT_TRUE(f2.Option4->value());
  EXPECT_TRUE(f.gen_rap);
}

// ---- Timers ----

TEST_F(OffersCommandsTest, TheHandOverResetsThePanelAndOpensOffersWhateverTheTable) {
  // Starts on requests on purpose: "Raport" carries the window's table over to the browser, while
  // this hand-over must open offers all the same.
  Form1& f = openOnDay("cumparari");
  RecordFieldSet::setText(f.Campuri->txtFields.at(0), "TYPED");
  f.Option1->setValue(true);
  f.x2raport->Click();
  Form2& f2 = ui::form<Form2>();
  // The hand-over runs in steps on timers. The browser being visible is not enough: Timer6 must
  // have stopped and Picture22 must be shown before the options have their final values.
  ASSERT_TRUE(waitUntil([&] { return f2.isVisible() && !f.Timer6->isEnabled() && f2.Picture22->isVisible(); }));
  EXPECT_TRUE(f2.Option1->value());
  EXPECT_TRUE(f2.Option7->value());
  EXPECT_FALSE(f2.xxxcump->isItemChecked());
  EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields.at(0)), "");
  EXPECT_FALSE(f.Option1->value() || f.Option2->value() || f.Option3->value());
}

TEST_F(OffersCommandsTest, AfterAnAdditionTheGridGoesToTheAddedRow) {
  Form1& f = openOnDay();
  // Sorted by code descending, so that the new row is not the first.
  coloana_sortare_form1 = "cod";
  f.var_sortare = "DESC";
  platform::db::Database db = folder.open();
  // id_adaugat is what the tick of Timer5 searches for. B0, inserted next, gets the higher ID, so
  // going to the newest row would end on the wrong one.
  f.id_adaugat = testing_support::insertOffer(db, "vanzari", {{"cod", "A0"}, {"data", testing_support::sampleDay()}});
  // Another workstation's newer row of the same day: not the one this add stored.
  testing_support::insertOffer(db, "vanzari", {{"cod", "B0"}, {"data", testing_support::sampleDay()}});
  db.close();
  // The rows were inserted behind the window's back, so the grid must be reloaded before the timer
  // can find A0 in it.
  f.baga_bmp_in_col_si_sort_tabel();
  f.autofit_tabel();
  ASSERT_EQ(codes(f), (QStringList{"V2", "V1", "B0", "A0"}));
  // Hidden here so that the visibility check below proves that the tick shows the grid again.
  f.TDBGrid1->setVisible(false);
  f.Timer5->setEnabled(true);
  ASSERT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled(); }));
  EXPECT_EQ(currentCode(f), "A0");
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible()) << "lista hides ID";
  EXPECT_EQ(f.TDBGrid1->column(22)->numberFormat(), "#,###.00");

  // A row of another day: the row where the layout left it (the first).
  db = folder.open();
  f.id_adaugat = testing_support::insertOffer(db, "vanzari", {{"cod", "Z9"}, {"data", QDate(2001, 1, 1)}});
  db.close();
  // Moves away from the first row; otherwise ending on V2 would also be the result of a tick that
  // did nothing.
  f.TDBGrid1->setRow(row(f, "V1"));
  f.Timer5->setEnabled(true);
  ASSERT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled(); }));
  EXPECT_EQ(currentCode(f), "V2");
  // The sort column is a global and outlives this window, so it is cleared here.
  coloana_sortare_form1.clear();
}

// ---- Lookup lists ----

TEST_F(OffersCommandsTest, TheListMenuAndThePhoneListOpenTheEditor) {
  Form1& f = openOnDay();
  // The index is the value each menu item must leave in index_lista_editata. The agency list has
  // no table of its own: it is read from "telefon", sorted by agentia.
  const struct {
    const char* item;
    int index;
    const char* caption;
    const char* source;
  } cases[] = {{"xxxmyagentyy", 50, "Accesare listã 'AGENTIA'", "select * from telefon order by agentia"},
               {"xxxmyaggenty", 8, "Accesare listã 'AGENT'", "select * from agent order by [agent]"},
               {"xxxjudk2", 0, "Accesare listã 'JUDET'", "select * from judet order by [judet]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    f.findMenuItem(c.item)->Click();
    EXPECT_EQ(index_lista_editata, c.index);
    ASSERT_TRUE(ui::isLoaded<Form3>());
    EXPECT_EQ(ui::form<Form3>().caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(ui::form<Form3>().Data1->recordSource(), c.source);
    EXPECT_FALSE(f.isEnabled());
    ui::unload<Form3>();
    // Opening the editor disables this window. The test unloads the editor directly, so it enables
    // the window itself before the next item.
    f.setEnabled(true);
  }
  EXPECT_FALSE(f.xxxagek2->isVisible());
  EXPECT_EQ(f.xxxcampuri_pred->items().size(), 15);

  // Set by hand to show that telefon_acc, unlike the menu items above, leaves the index as it
  // finds it. It opens the same table as the agency item but sorts it by telefon.
  index_lista_editata = 3;
  EXPECT_FALSE(f.telefon_acc().isValid());
  ASSERT_TRUE(ui::isLoaded<Form3>());
  EXPECT_EQ(ui::form<Form3>().caption(), QString::fromUtf8("Accesare listã 'AGENTIA'"));
  EXPECT_EQ(ui::form<Form3>().Data1->recordSource(), "select * from telefon order by [telefon]");
  EXPECT_EQ(lista_curenta, "telefon");
  EXPECT_EQ(sql_test_vanzari, "select agentia from vanzari where instr(agentia, '<");
  EXPECT_EQ(index_lista_editata, 3);
  EXPECT_FALSE(f.isEnabled());
  ui::unload<Form3>();
  f.setEnabled(true);

  databaseAway();
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  f.telefon_acc();
  EXPECT_FALSE(ui::isLoaded<Form3>());
  // The window may be disabled only once the editor is really open; with no editor to close,
  // nothing would enable it again.
  EXPECT_TRUE(f.isEnabled());
}

// ---- "&Iesire" ----

TEST_F(OffersCommandsTest, IesireEndsTheWindowsWorkAndLeavesNoStaleRows) {
  testing_support::MissingNames names;  // the rates window reaches for the main window's menu
  Form1& f = openOnDay();
  Form2& f2 = ui::form<Form2>();
  // The browser gets rows of its own, all three offers without a day filter, to show that closing
  // this window empties the other grid as well.
  f2.Data1->setDatabaseName(cale_baza_date);
  f2.Data1->setRecordSource("select * from vanzari");
  ASSERT_TRUE(f2.Data1->refresh());
  ASSERT_EQ(f2.TDBGrid1->rowCount(), 3);
  ui::form<Form4>().show();
  f.xinchide->Click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.StatusBar1->isVisibleTo(&f));
  EXPECT_FALSE(ui::isLoaded<Form4>());
  EXPECT_EQ(f.state(), ui::vbMaximized);
  EXPECT_FALSE(f.Data4->recordset().isOpen());
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
  EXPECT_EQ(f2.TDBGrid1->rowCount(), 0) << "the browser shows no stale rows";
  for (MenuItem* m : {f.xinchide, f.xxxhelpy}) EXPECT_TRUE(m->isVisible()) << m->objectName().toStdString();
  // "&Intrãri date" is shown, then hidden by the panel reset of the close mode.
  for (MenuItem* m : {f.xintrari, f.xUtilitati, f.xxxop_spw2k, f.xxxxccc, f.xacc, f.xxxcampuri_pred})
    EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString();
  EXPECT_FALSE(f.Option3->value());
  EXPECT_TRUE(f.xxxada->isEnabled());
  EXPECT_FALSE(f.xxxmod->isEnabled());
  // Nothing acts on the released binding.
  f.Command4_Click();
  // The recordset is closed by now, so both commands must return before they read a row or ask
  // anything; the empty list of boxes and the three offers still stored confirm it.
  f.xprel_Click();
  EXPECT_FALSE(f.pot_sa_modific);
  EXPECT_EQ(boxes.shown().size(), 0u);
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 3);
  EXPECT_TRUE(ui::isLoaded<Form1>()) << "the window stays loaded";
}

}  // namespace
