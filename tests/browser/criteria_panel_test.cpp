// The criteria panel of the browser driven through its controls: the criteria map and the
// first state, the click handling with its nested clicks and the column profile, the value
// lists (drop-down, any-value item, status echo, Imobil profile), the typed inputs and the
// layout applied to the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "platform/ui/geometry.h"
#include "criteria_window.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

// Fixture for the panel tests. The database path is a global that the browser reads from outside
// the window, so the constructor sets it before open() builds anything.
class CriteriaPanel : public SystemTest {
 protected:
  CriteriaPanel() { cale_baza_date = folder.dbPath(); }
  // The body of this destructor runs before the base class is torn down, so the windows are closed
  // while the members of SystemTest, such as the folder behind the database path, still exist.
  ~CriteriaPanel() override { criteria_test::inchide_ferestrele(); }
  // Replaces the list contents with fixed items so that the tests can tick by index: item 0 is
  // "<ORICE>", the any-value item, and the last item of each List3 element ends in a comma to
  // exercise the trimming of the status echo. The layout runs after the filling, and pending
  // events are drained before a test takes the focus or measures a height.
  Form2& open() {
    Form2& f = criteria_test::deschide_browser();
    for (auto& [k, l] : f.List3) criteria_test::umple(l, {"<ORICE>", "A", "B", "C,"});
    criteria_test::umple(f.List2, {"<ORICE>", "APA", "GAZ"});
    f.aranjare();
    ui::processEvents();
    return f;
  }
  // Gives the ticked texts in list order, whatever the order of ticking, so expected lists are
  // written from the lowest index up.
  static QStringList bifate(const ui::ListBox* l) {
    QStringList s;
    for (int k = 0; k < l->listCount(); ++k)
      if (l->isChecked(k)) s << l->list(k);
    return s;
  }
  // Reads a dynamic property; if it was never set the result is 0, which differs from both colours
  // compared in these tests.
  static qint64 culoare(const QWidget* w) { return w->property("tx_backColor").toLongLong(); }
  // The height expected of a dropped-down list: the distance from its top to the bottom line, less
  // a margin of 50. It must be evaluated again after either one moves; zero or less means there is
  // no room to drop down.
  static double E(const Form2& f, const ui::ListBox* l) { return ui::top(f.Line1xx) - ui::top(l) - 50; }
};

}  // namespace

TEST_F(CriteriaPanel, CriteriaAndTheirFirstState) {
  Form2& f = open();
  const std::pair<int, const char*> legende[] = {
      {0, "Client"},   {1, "Tel client"}, {2, "Supr teren"}, {3, "Optiune"},   {4, "Cod"},        {5, "Zona"},
      {6, "Localitatea"}, {7, "Judet"},   {8, "Strada"},     {9, "Imobil"},    {10, "Suprafata"}, {11, "Pret"},
      {12, "Supr spatiu"}, {16, "Camere"}, {17, "Etaj"},     {18, "Nivel"},    {19, "Confort"},   {20, "Structura"},
      {21, "Data"},   {22, "Etaj intermediar"}, {23, "Tip spatiu"}, {24, "Utilitãti"}, {26, "Tip teren"},
      {45, "Agent"},  {46, "Agentie"},    {47, "Informatia"}};
  // The sizes are compared first because the loop below looks up known keys and would not notice
  // an extra box. The keys have gaps (12 is followed by 16, 26 by 45), so a position in the table
  // is not an index.
  ASSERT_EQ(f.Check1.size(), std::size(legende));
  for (const auto& [i, text] : legende) {
    ASSERT_TRUE(f.Check1.count(i)) << i;
    EXPECT_EQ(f.Check1[i]->text(), QString::fromUtf8(text));
    EXPECT_EQ(f.Check1[i]->value(), 0);
    EXPECT_EQ(f.Check1[i]->parentWidget(), f.Frame3);
  }
  for (auto& [i, t] : f.Text4) {
    EXPECT_TRUE(t->isLocked()) << i;
    EXPECT_TRUE(t->text().isEmpty());
  }
  EXPECT_EQ(f.Text4.size(), 12u);
  for (auto& [i, t] : f.Text0) EXPECT_TRUE(t->isLocked());
  EXPECT_TRUE(f.Combo3[0]->lineEdit()->isReadOnly());
  for (auto& [k, l] : f.List3) EXPECT_FALSE(l->isEnabled()) << k;
  EXPECT_FALSE(f.List2->isEnabled());
  EXPECT_FALSE(f.Combo2->isEnabled());
  // The units are loaded from the start but none is chosen: -1 means no selection.
  EXPECT_EQ(f.Combo2->listIndex(), -1);
  EXPECT_EQ(f.Combo2->listCount(), 6);
  EXPECT_EQ(f.Combo2->list(5), QStringLiteral("USD/m²"));
  EXPECT_FALSE(f.DTPicker1->isEnabled());
  // Tab order: Optiune first, its list after it (once usable), Zona next.
  f.Check1[3]->setFocus();
  // A disabled list cannot take the focus, so Tab passes over List3[9] until criterion 3 is
  // ticked.
  ui::pressKey(f.Check1[3], Qt::Key_Tab);
  EXPECT_TRUE(f.Check1[5]->hasFocus());
  f.Check1[3]->setValue(1);
  // Ticking a criterion can move the focus to its input, so it is put back on the box before Tab
  // is pressed.
  f.Check1[3]->setFocus();
  ui::pressKey(f.Check1[3], Qt::Key_Tab);
  EXPECT_TRUE(f.List3[9]->hasFocus());
  ui::pressKey(f.List3[9], Qt::Key_Tab);
  EXPECT_TRUE(f.Check1[5]->hasFocus());
}

TEST_F(CriteriaPanel, TickingMakesTheInputsUsableAndUntickingEmptiesThem) {
  Form2& f = open();
  // Text, range, code: ticked, typing goes in; unticked, emptied and locked.
  f.Check1[0]->setValue(1);
  EXPECT_FALSE(f.Text0[0]->isLocked());
  EXPECT_TRUE(f.Text0[0]->hasFocus());
  ui::typeText(f.Text0[0], "O'Brien");
  EXPECT_EQ(f.Text0[0]->text(), "OBrien") << "no apostrophe in the client box";
  f.Check1[1]->setValue(1);
  // The apostrophe filter does not extend to the telephone box, which keeps the character.
  ui::typeText(f.Text0[1], "07'1");
  EXPECT_EQ(f.Text0[1]->text(), "07'1");
  f.Check1[0]->setValue(0);
  EXPECT_TRUE(f.Text0[0]->isLocked());
  EXPECT_EQ(f.Text0[0]->text(), "");
  EXPECT_TRUE(f.Check1[0]->hasFocus());

  f.Check1[2]->setValue(1);
  EXPECT_TRUE(f.Text4[0]->hasFocus());
  // The letter is dropped, the second point is dropped, and the last 5 is refused because two
  // decimals are already there: 12, then 12.5, then 12.57.
  ui::typeText(f.Text4[0], "12a.5.75");
  EXPECT_EQ(f.Text4[0]->text(), "12.57");
  f.Check1[4]->setValue(1);
  EXPECT_TRUE(f.Combo3[0]->hasFocus());
  ui::typeText(f.Combo3[0], "A12");
  EXPECT_EQ(f.Combo3[0]->text(), "A12");
  f.Check1[4]->setValue(0);
  EXPECT_EQ(f.Combo3[0]->text(), "");
  EXPECT_TRUE(f.Combo3[0]->lineEdit()->isReadOnly());
  EXPECT_TRUE(f.Check1[4]->hasFocus());
  f.Check1[2]->setValue(0);
  EXPECT_EQ(f.Text4[0]->text(), "");
  EXPECT_TRUE(f.Text4[0]->isLocked());

  // Price: "EURO" on every tick; unticked, no unit, boxes empty and locked.
  f.Check1[11]->setValue(1);
  EXPECT_EQ(f.Combo2->text(), "EURO");
  // Moves away from the default unit, so that "EURO" after the next tick proves it is chosen anew
  // and not remembered.
  f.Combo2->setListIndex(2);
  ui::typeText(f.Text4[8], "100");
  f.Check1[11]->setValue(0);
  EXPECT_EQ(f.Combo2->listIndex(), -1);
  EXPECT_FALSE(f.Combo2->isEnabled());
  EXPECT_EQ(f.Text4[8]->text(), "");
  EXPECT_TRUE(f.Text4[8]->isLocked());
  f.Check1[11]->setFocus();
  f.Check1[11]->setValue(1);
  EXPECT_EQ(f.Combo2->text(), "EURO");
  EXPECT_TRUE(f.Check1[11]->hasFocus()) << "no focus move for the price";

  // The date keeps its day across ticks.
  const QDate zi(2024, 5, 6);
  f.DTPicker1->setValue(zi);
  f.Check1[21]->setValue(1);
  EXPECT_TRUE(f.DTPicker1->isEnabled());
  f.Check1[21]->setValue(0);
  EXPECT_FALSE(f.DTPicker1->isEnabled());
  f.Check1[21]->setValue(1);
  EXPECT_EQ(f.DTPicker1->value(), zi);
}

TEST_F(CriteriaPanel, FloorAndIntermediateFloorExcludeEachOther) {
  Form2& f = open();
  f.Check1[22]->setValue(1);
  f.Check1[17]->setValue(1);
  EXPECT_EQ(f.Check1[22]->value(), 0);
  EXPECT_TRUE(f.Text4[12]->hasFocus());
  // The floor box takes digits alone: the point, the minus sign and the letter are dropped,
  // leaving 34.
  ui::typeText(f.Text4[12], "3.-a4");
  EXPECT_EQ(f.Text4[12]->text(), "34");
  ui::typeText(f.Text4[13], "5");
  // Ticking 22 unticks 17 from inside its own click handling. That nested click empties and locks
  // both floor boxes and leaves the focus on box 17, not on the box just ticked.
  f.Check1[22]->setValue(1);
  EXPECT_EQ(f.Check1[17]->value(), 0);
  EXPECT_EQ(f.Text4[12]->text(), "");
  EXPECT_EQ(f.Text4[13]->text(), "");
  EXPECT_TRUE(f.Text4[12]->isLocked());
  EXPECT_TRUE(f.Check1[17]->hasFocus());
  EXPECT_EQ(profil_coloane, "apt");
}

TEST_F(CriteriaPanel, TheColumnProfileFollowsTheTicks) {
  Form2& f = open();
  // The steps run on one window and their ticks add up, so rows cannot be reordered or removed
  // alone. The last click counts as well as the set of ticks: with 2 and 17 ticked, ticking 17
  // gave "apt", yet ticking and unticking 16 afterwards ends in "teren" with the same two boxes
  // ticked.
  const struct {
    int criteriu, valoare;
    const char* profil;
  } pasi[] = {
      {2, 1, "teren"}, {10, 1, "apt"},  {10, 0, "teren"}, {17, 1, "apt"},  {16, 1, "apt"},   {16, 0, "teren"},
      {3, 1, "teren"}, {45, 1, "teren"}, {2, 0, "apt"},   {17, 0, ""},     {12, 1, "spati"}, {45, 0, "spati"},
      {12, 0, ""},     {9, 1, ""},      {16, 1, "apt"},   {16, 0, ""},
  };
  for (const auto& p : pasi) {
    f.Check1[p.criteriu]->setValue(p.valoare);
    EXPECT_EQ(profil_coloane, QString::fromUtf8(p.profil)) << p.criteriu << "=" << p.valoare;
  }
  // The unit: a price per m² names land; another unit afterwards changes nothing.
  f.Check1[11]->setValue(1);
  // Index 5 is "USD/m²", the last of the six units.
  f.Combo2->setListIndex(5);
  EXPECT_EQ(profil_coloane, "teren");
  f.Combo2->setListIndex(2);
  EXPECT_EQ(profil_coloane, "teren");
}

TEST_F(CriteriaPanel, ValueListsDropDownAndKeepTheAnyValueItemAlone) {
  Form2& f = open();
  ui::ListBox* zona = f.List3[1];
  f.Check1[5]->setValue(1);
  EXPECT_TRUE(zona->isEnabled());
  EXPECT_TRUE(zona->hasFocus());
  EXPECT_DOUBLE_EQ(ui::height(zona), E(f, zona)) << "dropped down to the bottom line";
  EXPECT_EQ(culoare(zona), 12640511);

  // Each setChecked runs the list's tick handling, so the echo and the any-value rule are applied
  // after every call.
  zona->setChecked(1, true);
  zona->setChecked(3, true);
  EXPECT_EQ(bifate(zona), QStringList({"A", "C,"}));
  EXPECT_EQ(f.StatusBar1->panelText(2), "A, C") << "the last comma dropped";
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // The event goes to the viewport because that is the child widget which receives mouse events in
  // a Qt item view.
  QApplication::sendEvent(zona->viewport(), &move);
  EXPECT_EQ(zona->toolTip(), "A, C");
  // The any-value item wins in both directions: ticking it clears A and C, and while it is ticked
  // another value does not stay.
  zona->setChecked(0, true);
  EXPECT_EQ(bifate(zona), QStringList({"<ORICE>"}));
  zona->setChecked(2, true);
  EXPECT_EQ(bifate(zona), QStringList({"<ORICE>"})) << "undone at once";
  EXPECT_EQ(f.StatusBar1->panelText(2), "<ORICE>");

  // Esc folds the list (and List2) back to one row, showing the first ticked item.
  f.Check1[24]->setValue(1);
  EXPECT_DOUBLE_EQ(ui::height(f.List2), E(f, f.List2));
  zona->setFocus();
  // The key goes to zona, yet List2 folds as well. 288 is the height of a folded list throughout
  // these tests.
  ui::pressKey(zona, Qt::Key_Escape);
  EXPECT_DOUBLE_EQ(ui::height(zona), 288);
  EXPECT_DOUBLE_EQ(ui::height(f.List2), 288);
  EXPECT_EQ(zona->listIndex(), 0);
  EXPECT_TRUE(zona->hasFocus());

  // A tick reaching the folded list only opens it; the next one stands.
  zona->setChecked(0, false);
  EXPECT_DOUBLE_EQ(ui::height(zona), E(f, zona));
  EXPECT_EQ(bifate(zona), QStringList({"<ORICE>"}));
  zona->setChecked(0, false);
  EXPECT_EQ(bifate(zona), QStringList());
  EXPECT_EQ(f.StatusBar1->panelText(2), "");

  // The right button alternates between one row and the dropped-down height.
  zona->setChecked(2, true);
  // The handler is called directly: the first argument is the key in List3, the second is 2 for
  // the right button. Folding selects item 2, the first one ticked.
  f.List3_MouseDown(1, 2, 0, 0, 0);
  EXPECT_DOUBLE_EQ(ui::height(zona), 288);
  EXPECT_EQ(zona->listIndex(), 2);
  f.List3_MouseDown(1, 2, 0, 0, 0);
  EXPECT_DOUBLE_EQ(ui::height(zona), E(f, zona));

  // Unticking the criterion unticks the list and disables it; the echo ends empty.
  f.Check1[5]->setValue(0);
  EXPECT_FALSE(zona->isEnabled());
  EXPECT_EQ(bifate(zona), QStringList());
  EXPECT_DOUBLE_EQ(ui::height(zona), 288);
  EXPECT_EQ(zona->listIndex(), -1);
  EXPECT_EQ(f.StatusBar1->panelText(2), "");
}

TEST_F(CriteriaPanel, LeavingAListFoldsItAndTheUtilitiesList) {
  Form2& f = open();
  f.Check1[24]->setValue(1);
  f.List2->setChecked(2, true);
  f.Check1[7]->setValue(1);  // the focus goes to Judet's list: List2 folds
  EXPECT_DOUBLE_EQ(ui::height(f.List2), 288);
  EXPECT_EQ(f.List2->listIndex(), 2) << "the folded list shows its first ticked value";
  EXPECT_DOUBLE_EQ(ui::height(f.List3[3]), E(f, f.List3[3]));
  f.List2->setFocus();  // leaving a List3 element folds List2 too, then List2 drops down
  EXPECT_DOUBLE_EQ(ui::height(f.List3[3]), 288);
  EXPECT_DOUBLE_EQ(ui::height(f.List2), E(f, f.List2));
  f.List3[3]->setEnabled(true);
  // Forces a height other than the folded 288, so any folding of this list when List2 loses the
  // focus would show.
  ui::setHeight(f.List3[3], 1000);
  f.Check1[7]->setFocus();  // leaving List2 touches no List3 element
  EXPECT_DOUBLE_EQ(ui::height(f.List3[3]), 1000);
  EXPECT_DOUBLE_EQ(ui::height(f.List2), 288);
  // A criterion box, a range box or the code box taking the focus: every list at rest.
  const qint64 repaus = 0x80000005LL;
  // The lists are recoloured before each widget takes the focus, so every pass shows that this
  // widget's own focus handling resets them. Enabling comes first because the range and code boxes
  // belong to unticked criteria, and a disabled widget cannot take the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{f.Check1[3], f.Text4[8], f.Combo3[0]}) {
    for (auto& [k, l] : f.List3) ui::setBackColor(l, platform::VbColor(12640511));
    ui::setBackColor(f.List2, platform::VbColor(12640511));
    w->setEnabled(true);
    w->setFocus();
    for (auto& [k, l] : f.List3) EXPECT_EQ(culoare(l), repaus) << k;
    EXPECT_EQ(culoare(f.List2), repaus) << w->objectName().toStdString();
  }
}

TEST_F(CriteriaPanel, TheImobilListNamesTheProfile) {
  Form2& f = open();
  ui::ListBox* imobil = f.List3[6];
  f.Check1[9]->setValue(1);
  // Item 3 is ticked before item 1, so the result cannot come from the latest tick. The profile
  // keeps the trailing comma that the status echo would drop.
  imobil->setChecked(3, true);
  imobil->setChecked(1, true);
  EXPECT_EQ(profil_coloane, "C,") << "the ticked item with the highest index";
  imobil->setChecked(1, false);
  imobil->setChecked(3, false);
  EXPECT_EQ(profil_coloane, "C,") << "unticking them all leaves it";
}

TEST_F(CriteriaPanel, AListWithNoRoomBelowKeepsItsTickAndNeverLoops) {
  Form2& f = open();
  ui::ListBox* l = f.List3[1];
  f.Check1[5]->setValue(1);
  f.Check1[3]->setFocus();
  // The bottom line right under the list: no dropped-down height.
  ui::setTop(f.Line1xx, ui::top(l) + 40);
  ASSERT_LE(E(f, l), 0);
  // Where there is room, a tick on a folded list is undone and just opens it. Here opening is
  // impossible, so the tick has to stand at once or the list could never be used.
  l->setChecked(1, true);
  EXPECT_EQ(bifate(l), QStringList({"A"}));
  EXPECT_DOUBLE_EQ(ui::height(l), 288);
  l->setFocus();
  EXPECT_DOUBLE_EQ(ui::height(l), 288) << "the focus cannot drop it down either";
  f.List3_MouseDown(1, 2, 0, 0, 0);
  EXPECT_DOUBLE_EQ(ui::height(l), 288);
  EXPECT_EQ(l->listIndex(), 1);
}

TEST_F(CriteriaPanel, RangeEchoesAndTheUnitChoice) {
  Form2& f = open();
  f.StatusBar1->setPanelText(1, "Oferte netranzactionate");
  f.Check1[11]->setValue(1);
  // The echo groups thousands and pads to two decimals once a decimal digit is typed; "1234."
  // below, with no digit after the point, shows no decimals.
  ui::typeText(f.Text4[8], "1234.5");
  EXPECT_EQ(f.StatusBar1->panelText(1), "1,234.50");
  f.Text4[8]->clear();
  f.Text4[8]->setFocus();
  ui::typeText(f.Text4[8], "1234.");
  EXPECT_EQ(f.StatusBar1->panelText(1), "1,234");
  // The view name is put back before clearing, to show that an empty box writes nothing to the
  // panel.
  f.StatusBar1->setPanelText(1, "Oferte netranzactionate");
  f.Text4[8]->clear();
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate") << "an emptied box keeps the view name";
  f.Check1[10]->setValue(1);
  ui::typeText(f.Text4[6], "80");
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate") << "the surface box has no echo";

  // The unit: Space or Esc clear it; leaving it clears it while the price is not ticked.
  f.Combo2->setFocus();
  ui::pressKey(f.Combo2, Qt::Key_Escape);
  EXPECT_EQ(f.Combo2->listIndex(), -1);
  f.Combo2->setListIndex(0);
  f.Check1[3]->setFocus();
  EXPECT_EQ(f.Combo2->listIndex(), 0) << "kept while the price is ticked";
  f.Check1[11]->setValue(0);
  // Unticking the price disabled the unit list, so it is enabled by hand to let it take and lose
  // the focus with the criterion off.
  f.Combo2->setEnabled(true);
  f.Combo2->setListIndex(2);
  f.Combo2->setFocus();
  f.Check1[3]->setFocus();
  EXPECT_EQ(f.Combo2->listIndex(), -1);
}

TEST_F(CriteriaPanel, TheLayoutDependsOnNothingTickedAndShowsThePanel) {
  Form2& f = open();
  // Geometries are keyed by object name, and direct children are enough because their positions
  // are relative to Frame3. A child that appears later would be compared with a null rectangle.
  std::map<QString, QRect> inainte;
  for (QWidget* w : f.Frame3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    inainte[w->objectName()] = w->geometry();
  f.Check1[11]->setValue(1);
  ui::typeText(f.Text4[8], "10");
  f.Check1[0]->setValue(1);
  f.Check1[3]->setFocus();
  // Hidden on purpose so that aranjare() has to show it again; isVisibleTo() asks about visibility
  // relative to the window, whether or not the window itself is on screen.
  f.Frame3->setVisible(false);
  f.aranjare();
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  for (QWidget* w : f.Frame3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    EXPECT_EQ(w->geometry(), inainte[w->objectName()]) << w->objectName().toStdString();
  // Column 1 starts right of the toolbar; column 3 ends 185 twips short of the screen.
  EXPECT_DOUBLE_EQ(ui::left(f.Check1[3]), ui::left(f.asxToolbar2) + ui::width(f.asxToolbar2) + 100);
  // The tolerance of 15 twips is one pixel at 96 dpi.
  EXPECT_NEAR(ui::left(f.Combo2) + ui::width(f.Combo2), ui::screenWidth() - 185, 15);
}
