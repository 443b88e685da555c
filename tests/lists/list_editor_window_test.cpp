// The editor window: set-up for a list and for the agencies, the modes, the rules of the
// value boxes, the grid (ID never shown, first-letter search), the fixed size, the reset
// on activation and the exit; the pick-list refresh on its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QFile>
#include <QTableView>

#include "data/record_loading.h"
#include "list_editor_support.h"
#include "platform/msgbox.h"

using namespace lists_test;
using platform::vbOK;

TEST_F(ListEditorTest, OpensInAddModeLaidOutForItsList) {
  struct Case {
    const char* list;
    QString label;
    bool agencies;
  };
  for (const Case& c : {Case{"judet", "JUDET", false}, Case{"telefon", "TELEFON", true}}) {
    SCOPED_TRACE(c.list);
    Form3& f = open(c.list);
    EXPECT_EQ(f.Label1->caption(), c.label);
    EXPECT_EQ(f.Label2->isVisible(), c.agencies);
    EXPECT_EQ(f.Text2->isVisible(), c.agencies);
    EXPECT_TRUE(f.Option1->value());
    EXPECT_TRUE(f.Option2->isEnabled());
    EXPECT_TRUE(f.Option3->isEnabled());
    EXPECT_TRUE(f.Text1->isVisible());
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_FALSE(f.Text1->isReadOnly());
    EXPECT_TRUE(f.Text1->hasFocus());
    EXPECT_TRUE(f.Command1->isVisible());
    EXPECT_NEAR(ui::top(f.Command1), 175, 15);
    EXPECT_TRUE(f.isTopmost());
    // 3804 twips wide, wider only where its title needs it to show whole (the agencies'),
    // the grid as much wider.
    EXPECT_NEAR(ui::width(&f), std::max(3804.0, ui::titleBarWidth(&f)), 15);
    EXPECT_NEAR(ui::width(f.DBGrid1), ui::width(&f) - (3804 - 3512), 15);
    EXPECT_NEAR(ui::height(&f), 5800, 15);
    EXPECT_FALSE(f.DBGrid1->column(1)->visible()) << "the ID is never shown";
    const double w = ui::width(f.DBGrid1);
    if (c.agencies) {
      EXPECT_NEAR(f.DBGrid1->column(0)->width(), 0.35 * w, 15);
      EXPECT_NEAR(f.DBGrid1->column(2)->width(), 0.45 * w, 15);
    } else {
      EXPECT_NEAR(f.DBGrid1->column(0)->width(), 0.85 * w, 15);
    }
    EXPECT_FALSE(ui::form<Form1>().isEnabled());
    EXPECT_FALSE(ui::form<Form7>().isEnabled());
    f.Command2_Click();
    ui::processEvents();
  }
}

TEST_F(ListEditorTest, ModesEnableWhatTheyNeedAndAnEmptyListOnlyAdds) {
  Form3& f = open("zona");
  f.Option3->setValue(true);
  ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
  EXPECT_EQ(f.Text1->text(), "DRUMUL TABEREI");
  EXPECT_TRUE(f.Text1->isReadOnly());
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_NEAR(ui::top(f.Command1), ui::top(f.Option3) - 150, 15);
  f.Option2->setValue(true);
  EXPECT_FALSE(f.Text1->isReadOnly());
  EXPECT_NEAR(ui::top(f.Command1), ui::top(f.Option2) - 50, 15);
  f.Command2_Click();

  Form3& g = open("cartier");  // no rows
  EXPECT_FALSE(g.Option2->isEnabled());
  EXPECT_FALSE(g.Option3->isEnabled());
  EXPECT_TRUE(g.Option1->value());
}

TEST_F(ListEditorTest, InAddModeTheGridDoesNotFillTheBoxes) {
  Form3& f = open("zona");
  ui::typeText(f.Text1, "nou");
  f.DBGrid1->clickCell(1, 0);
  ui::processEvents();
  ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
  EXPECT_EQ(f.Text1->text(), "nou");
}

TEST_F(ListEditorTest, TheValueBoxRules) {
  Form3& f = open("zona");
  struct Case {
    QString text;
    bool enabled;
  };
  const Case cases[] = {{"A", true}, {"A'B", false}, {"A<B", false}, {"A>B", false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    f.Text1->setText(c.text);
    EXPECT_EQ(f.Command1->isEnabled(), c.enabled);
  }
  // Enter does nothing while the button is disabled.
  f.Text1->setText("A<B");
  ui::pressKey(f.Text1, Qt::Key_Return);
  EXPECT_EQ(count("select count(*) from zona"), 3);
  // Enter with an enabled button adds.
  f.Text1->setText("nord");
  ui::pressKey(f.Text1, Qt::Key_Return);
  EXPECT_EQ(count("select count(*) from zona where zona = 'NORD'"), 1);

  // An apostrophe is refused when the box is left; "<" and ">" only disable the button.
  f.Text1->setText("O'B");
  f.Text1->setFocus();
  boxes.expect(QStringLiteral("Caracterul ' nu poate fi folosit aici!"), vbOK, QStringLiteral("Stop"));
  f.Option1->setFocus();
  ui::processEvents();
  EXPECT_TRUE(f.Text1->hasFocus());
  f.Text1->setText("O<B");
  f.Option1->setFocus();
  ui::processEvents();
  EXPECT_EQ(boxes.shown().size(), 1u);
  f.Command2_Click();

  // The agencies: the agency box sets the button by its own text.
  Form3& g = open("telefon");
  g.Text1->setText("0722");
  ui::typeText(g.Text2, "A'");
  EXPECT_FALSE(g.Command1->isEnabled());
  g.Text2->setText("AGENTIA");
  EXPECT_TRUE(g.Command1->isEnabled());
}

TEST_F(ListEditorTest, TheFirstLetterSearch) {
  exec("insert into judet (judet) values ('ZALAU')");
  exec("insert into judet (judet) values ('ALBA')");
  Form3& f = open("judet");
  f.DBGrid1->view()->setFocus();
  ui::pressKey(f.DBGrid1->view(), Qt::Key_Z, Qt::ShiftModifier);
  EXPECT_EQ(current(f), "ZALAU");
  ui::pressKey(f.DBGrid1->view(), Qt::Key_I);
  EXPECT_EQ(current(f), "ILFOV");
  ui::pressKey(f.DBGrid1->view(), Qt::Key_Q);  // nothing begins with Q: the row stays
  EXPECT_EQ(current(f), "ILFOV");
  f.xxxxxxxao0("AL");
  EXPECT_EQ(current(f), "ALBA");
  f.xxxxxxxao0("");
  EXPECT_EQ(current(f), "ALBA");

  // A key runs the connection test first, whatever key it is.
  QFile::rename(folder.dbPath(), folder.dbPath() + ".x");
  boxes.expect(QStringLiteral("Conexiunea cu baza de date nu poate fi stabilitã!"), vbOK,
               QStringLiteral("Eroare de conectare"));
  f.DBGrid1_KeyUp(37, 0);  // an arrow key
  EXPECT_EQ(boxes.pending(), 0);
  QFile::rename(folder.dbPath() + ".x", folder.dbPath());
}

TEST_F(ListEditorTest, TheRowHighlightedIsTheRowEditedWhateverTheKeysDo) {
  exec(QString::fromUtf8("insert into zona (zona) values ('BARTOLOMEU'), ('BÃNEASA'), ('BUCIUM')"));
  Form3& f = open("zona");
  QAbstractItemView* view = f.DBGrid1->view();
  // What the grid shows highlighted: the value of its current row.
  auto highlighted = [&] { return view->model()->index(view->currentIndex().row(), 0).data().toString(); };
  f.Option2->setValue(true);  // "&Modificare"
  ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
  view->setFocus();
  // A key pressed and held: Timer1 takes a row before the key comes up; typed again
  // while the grid still counts it as the same search.
  auto holdKey = [&](Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(view, &down);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(view, &up);
    ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
    ui::processEvents();
  };
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE(press);
    holdKey(Qt::Key_B, "b");
    EXPECT_EQ(highlighted(), "BARTOLOMEU");
    EXPECT_EQ(f.Text1->text(), highlighted());
  }
  // The modification changes the highlighted row and no other.
  f.Text1->setText("BARTOLOMEU NOU");
  boxes.expect(QStringLiteral("Confirmati modificarea din 'BARTOLOMEU' în 'BARTOLOMEU NOU'?"), platform::vbYes,
               QStringLiteral("Info"));
  ui::click(f.Command1);
  ui::processEvents();
  EXPECT_EQ(count("select count(*) from zona where zona = 'BARTOLOMEU NOU'"), 1);
  EXPECT_EQ(count(QString::fromUtf8("select count(*) from zona where zona = 'BÃNEASA'")), 1);
  EXPECT_EQ(count("select count(*) from zona where zona = 'BUCIUM'"), 1);
}

TEST_F(ListEditorTest, TheGridNeverShowsTheIdAndTheWindowKeepsItsSize) {
  Form3& f = open("zona");
  f.DBGrid1->resizeColumnByUser(0, 1000);
  EXPECT_FALSE(f.DBGrid1->column(1)->visible());
  ui::setWidth(&f, 8000);
  ui::setHeight(&f, 2000);
  ui::processEvents();
  EXPECT_NEAR(ui::width(&f), 3804, 15);
  EXPECT_NEAR(ui::height(&f), 5800, 15);
}

TEST_F(ListEditorTest, ActivationAgainResetsToAddMode) {
  Form3& f = open("zona");
  f.Option2->setValue(true);
  ASSERT_TRUE(waitUntil([&] { return !f.Timer1->isEnabled(); }));
  f.Text1->setText("TYPED");
  f.Form_Activate();
  EXPECT_TRUE(f.Option1->value());
  EXPECT_TRUE(f.Text1->text().isEmpty());
  EXPECT_TRUE(f.nume_vechi_text.isEmpty());
  EXPECT_FALSE(f.id_preluat());
}

TEST_F(ListEditorTest, EveryCloseEnablesTheOpenersAndTheExitGivesTheFocusBack) {
  Form1& f1 = ui::form<Form1>();
  f1.show();
  ui::processEvents();
  // Iesire, Esc, and the window's close button.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Form3& f = open("zona");
    ASSERT_FALSE(f1.isEnabled());
    if (way == 0) ui::click(f.Command2);
    if (way == 1) ui::pressKey(f.Text1, Qt::Key_Escape);
    if (way == 2) f.close();
    ui::processEvents();
    EXPECT_FALSE(ui::isLoaded<Form3>());
    EXPECT_TRUE(f1.isEnabled());
    EXPECT_TRUE(ui::form<Form7>().isEnabled());
  }
  // The exit puts the focus on the edited list and gives every List1 the window colour.
  auto* zone = ui::control<ui::ListBox>(&f1, "List1(3)");
  auto* rooms = ui::control<ui::ListBox>(&f1, "List1(8)");
  ui::setBackColor(rooms, platform::VbColor(0xFF));
  Form3& f = open("zona");
  f.Command2_Click();
  ui::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), zone);
  EXPECT_EQ(rooms->palette().color(QPalette::Base), platform::VbColor(0x80000005LL).toQColor());
}

// ---------------------------------------------------------------- the pick-lists alone

TEST_F(ListEditorTest, AnAddedValueIsCurrentOnlyInTheListOfAShownWindow) {
  Form1& f1 = ui::form<Form1>();
  f1.show();
  ui::processEvents();
  Form3& f = open("zona");
  ui::typeText(f.Text1, "nord");
  ui::click(f.Command1);
  const QStringList expected{kOrice, "DRUMUL TABEREI", "MILITARI", "NORD", "TITAN"};
  EXPECT_EQ(pick("zona").f1, expected);
  EXPECT_EQ(ui::control<ui::ListBox>(&f1, "List1(3)")->listIndex(), 3);
  EXPECT_EQ(ui::control<ui::ListBox>(&ui::form<Form7>(), "List1(3)")->listIndex(), -1);
  EXPECT_EQ(ui::control<ui::ListBox>(&ui::form<Form2>(), "List3(1)")->listIndex(), -1);
}

TEST_F(ListEditorTest, ARemovalTakesTheFirstEqualItemAndFollowsTheCriteriaPanel) {
  Form3& f = open("zona");
  auto* f2 = ui::control<ui::ListBox>(&ui::form<Form2>(), "List3(1)");
  f.del_noile_inreg1("titan");
  expectPickLists("zona", {"DRUMUL TABEREI", "MILITARI"});
  // A value the criteria panel's list lacks is removed from no window.
  f2->removeItem(f2->count() - 1);  // MILITARI
  f.del_noile_inreg1("MILITARI");
  EXPECT_TRUE(pick("zona").f1.contains("MILITARI"));
  EXPECT_TRUE(pick("zona").f7.contains("MILITARI"));
  // "<ORICE>" stays first, whatever is added.
  f2->addItem("MILITARI");
  f.add_noile_inreg("0 CENTRU");
  f.add_noile_inreg("ZETA");
  expectPickLists("zona", {"0 CENTRU", "DRUMUL TABEREI", "MILITARI", "ZETA"});
  // A list with no pick-lists changes none.
  const auto before = pick("zona");
  lista_curenta = "cartier";
  f.add_noile_inreg("ZETA 2");
  f.del_noile_inreg1("ZETA");
  EXPECT_EQ(pick("zona").f1, before.f1);
}

TEST_F(ListEditorTest, AnAgencyStaysWhileAPhoneRowNamesIt) {
  Form3& f = open("telefon");
  f.del_noile_inreg1("AGENTIA NORD");  // still named by its phone row
  expectPickLists("telefon", {"AGENTIA NORD", "AGENTIA SUD"});
  exec("delete from telefon where agentia = 'AGENTIA NORD'");
  f.del_noile_inreg1("agentia nord");
  expectPickLists("telefon", {"AGENTIA SUD"});
  // The agencies' combos keep their text when a value comes in.
  auto* c1 = ui::control<ui::ComboBox>(&ui::form<Form1>(), "Combo1(50)");
  c1->setListIndex(0);
  f.add_noile_inreg("AGENTIA A");
  EXPECT_EQ(c1->currentText(), "AGENTIA SUD");
  expectPickLists("telefon", {"AGENTIA A", "AGENTIA SUD"});
}

// A value a record loaded into the detail window brought into a pick-list its lookup list
// lacked (a street, an agent) goes with the window's reset; once the editor adds it to its
// lookup list, the item is the list's own and stays, once.
TEST_F(ListEditorTest, AValueARecordBroughtInStaysOnceTheEditorAddsIt) {
  Form7& f7 = ui::form<Form7>();
  const QStringList zone = pick("zona").f7, agenti = pick("agent").f7;
  RandInregistrare rand(39);
  rand[9] = "<NORD><CARTIERUL NOU DE LANGA GARA>";
  rand[24] = "<VASILESCU ANA-MARIA>";
  f7.expand_lista = false;
  f7.Campuri->incarca_inregistrare(rand);
  f7.expand_lista = true;
  ASSERT_EQ(pick("zona").f7, zone + QStringList({"NORD", "CARTIERUL NOU DE LANGA GARA"}));
  ASSERT_EQ(pick("agent").f7, agenti + QStringList{"VASILESCU ANA-MARIA"});
  for (const auto& [list, value] : {std::pair{"zona", "nord"}, {"agent", "vasilescu ana-maria"}}) {
    Form3& f = open(list);
    ui::typeText(f.Text1, QString::fromLatin1(value));
    ui::click(f.Command1);
    f.Command2_Click();
    ui::processEvents();
  }
  EXPECT_EQ(pick("zona").f7.count("NORD"), 1);
  f7.Command2x_Click();
  EXPECT_EQ(pick("zona").f7, zone + QStringList{"NORD"});
  EXPECT_EQ(pick("agent").f7, agenti + QStringList{"VASILESCU ANA-MARIA"});
  EXPECT_TRUE(pick("zona").f1.contains("NORD"));
  EXPECT_TRUE(pick("agent").f1.contains("VASILESCU ANA-MARIA"));
}
