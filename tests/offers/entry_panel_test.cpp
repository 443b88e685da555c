// The entry panel of the offers/requests window: its field map, the state boxes, the
// detail switch and the layout by screen width.
#include <gtest/gtest.h>

#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "lists/list_editor_window.h"
#include "data/record_fields.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

using testing_support::EmptyFrame;

// Opens Form1 inside an empty frame window on a screen of a chosen size. The size and the entry
// table are set before the form is first asked for, because the layout goes by the screen and the
// form must find both in place when it loads.
class EntryPanelTest : public SystemTest {
 protected:
  // Runs before the base fixture is taken down. Form1 is asked about first because ui::form would
  // create it; it goes before the frame that holds it, and the last call lets events still waiting
  // reach their end while the fixture exists.
  ~EntryPanelTest() override {
    boxes.clearShown();
    ui::setScreenSizeForTests(QSize());
    if (ui::isLoaded<Form1>()) ui::unload<Form1>();
    ui::unload<EmptyFrame>();
    ui::processEvents();
  }
  Form1& open(QSize screen = QSize(1024, 768)) {
    ui::setScreenSizeForTests(screen);
    ui::form<EmptyFrame>().show();
    tabel_intrare_date = "vanzari";
    Form1& f = ui::form<Form1>();
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value; the form
    // is returned even if the wait fails.
    EXPECT_TRUE(testing_support::waitForFieldListSave());
    f.show();
    return f;
  }
  // The colour is read from a dynamic property of the widget; a widget without it gives 0.
  static qint64 fore(const QWidget* w) { return w->property("tx_foreColor").toLongLong(); }
  // Takes the place and size of chosen frames and fields in twips, keyed by control name as in the
  // layout function's own map, so that two states of the panel can be compared with one ==.
  static GeometriePanou geometrie(Form1& f) {
    GeometriePanou g;
    for (const char* n : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame9", "Frame11", "txtFields(14)",
                             "txtFields(18)", "Label1", "txtFields(26)", "lblLabels(24)", "List1(9)", "Combo1(50)",
                             "txtFields(3)", "DTPicker1"}) {
      QWidget* w = f.Campuri->control(QLatin1String(n));
      g[QLatin1String(n)] = {ui::left(w), ui::top(w), ui::width(w), ui::height(w)};
    }
    return g;
  }
};

}  // namespace

// The table ties together four things that are kept apart in the program: the column's position in
// the row, its control, its caption and the frame that holds it. A column added or moved in the
// database shifts the positions and has to be followed here and in control_coloana.
TEST_F(EntryPanelTest, EveryColumnOfTheRowHasItsControlCaptionAndFrame) {
  const struct {
    int column;
    const char* name;  // the column's name in the offer/request row
    const char* control;
    const char* caption;
    const char* frame;
  } cases[] = {
      {1, "data", "DTPicker1", "Data", "Frame1"},
      {2, "Client", "txtFields(0)", "Client", "Frame1"},
      {3, "Tel client", "txtFields(1)", "Tel client", "Frame1"},
      {4, "Optiune", "List1(9)", "Optiune", "Frame1"},
      {5, "imobil", "List1(5)", "Imobil", "Frame1"},
      {6, "cod", "Combo1(2)", "Cod", "Frame1"},
      {7, "Judet", "List1(0)", "Judet", "Frame2"},
      {8, "localitatea", "List1(1)", "Localitatea", "Frame2"},
      {9, "zona", "List1(3)", "Zona", "Frame2"},
      {10, "strada", "List1(4)", "Strada", "Frame2"},
      {11, "adresa", "txtFields(10)", "Adresa", "Frame2"},
      {12, "confort", "List1(6)", "Confort", "Frame3"},
      {13, "structura", "List1(7)", "Structura", "Frame3"},
      {14, "Suprafata", "txtFields(17)", "Supr.", "Frame3"},
      {15, "etaj", "txtFields(14)", "Etaj/Nivel", "Frame3"},
      {16, "nivele", "txtFields(18)", " / ", "Frame3"},
      {17, "Camere", "List1(8)", "Camere", "Frame3"},
      {18, "Balcoane", "txtFields(20)", "Balcoane", "Frame3"},
      {19, "Grup sanitar", "txtFields(21)", "Gr. sanit", "Frame3"},
      {22, "EURO", "txtFields(23)", "", "Frame5"},
      {23, "observatii", "txtFields(26)", "Observatii:", "Frame0"},
      {24, "agent", "Combo1(8)", "Agent", "Frame4"},
      {25, "utilitati", "List1(11)", "Utilitati", "Frame4"},
      {26, "agentia", "Combo1(50)", "Agentia", "Frame4"},
      {27, "informatia", "List1(12)", "Informatia", "Frame4"},
      {28, "anulare", "Check1(12)", "Anulare", "Frame6"},
      {29, "tranzactionare", "Check1(13)", "Tranzactionare", "Frame6"},
      {30, "Tip spatiu", "List1(10)", "Tip spatiu", "Frame9"},
      {31, "Supr utila", "txtFields(4)", "Supr. utila", "Frame9"},
      {32, "Supr teren (spatiu)", "txtFields(5)", "Supr. teren", "Frame9"},
      {33, "Tip teren", "List1(2)", "Tip teren", "Frame11"},
      {34, "Supr teren", "txtFields(2)", "Supr. teren", "Frame11"},
      {35, "front stradal", "Text1", "Front  stradal", "Frame11"},
      {38, "EURO/m²", "txtFields(3)", "", "Frame11"},
  };
  Form1& f = open();
  platform::db::Database db = folder.open();
  // The names come from the real table, so the positions are checked against the database and not
  // only against the program's own map.
  platform::db::Recordset rs = db.openRecordset("select * from vanzari");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(rs.fieldName(c.column), QString::fromUtf8(c.name));
    EXPECT_EQ(control_coloana(c.column), QLatin1String(c.control));
    QWidget* w = f.Campuri->control(QLatin1String(c.control));
    // The test stops here if the control is missing, because the next checks use the pointer.
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(f.isAncestorOf(w));
    EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(c.frame));
    const auto& map = campuri_inregistrare();
    // The entry is looked up by its control name, as the map is not assumed to follow the order of
    // the columns.
    const auto it = std::find_if(map.begin(), map.end(), [&](const CampInregistrare& m) { return m.control == c.control; });
    ASSERT_NE(it, map.end());
    EXPECT_EQ(it->textEticheta, QString::fromUtf8(c.caption));
    // A field without a label control has an empty eticheta; only the caption kept in the map can
    // be checked for it.
    if (!it->eticheta.isEmpty()) {
      auto* l = qobject_cast<QLabel*>(f.Campuri->control(it->eticheta));
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->text(), QString::fromUtf8(c.caption));
    }
  }
  // The floor column also has the intermediate-floor box; ID and the other currencies none.
  EXPECT_EQ(f.Campuri->Check3->text(), "Etaj intermediar");
  for (int none : {0, 20, 21, 36, 37}) EXPECT_TRUE(control_coloana(none).isEmpty()) << none;
  // The window's own names reach the set's controls.
  EXPECT_EQ(ui::control<ui::ListBox>(&f, "List1(6)"), f.List1[6]);
  EXPECT_TRUE(f.List1[6]->hasCheckBoxes());
  // The window and the field set must hold the same pointer, not two boxes alike: a value set
  // through one name is then seen through the other.
  EXPECT_EQ(f.Combo1.at(50), f.Campuri->Combo1.at(50));
  EXPECT_EQ(f.Campuri->Combo2->list(3), "<ORICE>");
  EXPECT_EQ(f.Campuri->Combo3->list(1), QString::fromUtf8("EURO/m²"));
  // The state boxes start disabled, which is why the next test has to enable them before using
  // them.
  EXPECT_FALSE(f.Campuri->Check1.at(12)->isEnabled());
  EXPECT_NE(f.Imagini, nullptr);
  EXPECT_EQ(f.Imagini->Command5->parentWidget(), f.Campuri->Frame.at(4));
}

TEST_F(EntryPanelTest, StateFlagsExcludeEachOtherWithTheirCaptionColours) {
  Form1& f = open();
  ui::CheckBox* anulare = f.Campuri->Check1.at(12);
  ui::CheckBox* tranz = f.Campuri->Check1.at(13);
  // Both boxes start disabled, and Qt gives no keyboard focus to a disabled widget, so the focus
  // steps at the end depend on this line.
  for (auto* b : {anulare, tranz}) b->setEnabled(true);
  const qint64 cyan = RecordFieldSet::kCyan, high = RecordFieldSet::kEvidentiere, white = RecordFieldSet::kAlb;

  anulare->setValue(1);
  EXPECT_EQ(fore(anulare), cyan);
  // Ticking one box unticks the other through its own change rule, so the colour of the box that
  // lost its tick must fall back to white as well.
  tranz->setValue(1);
  EXPECT_EQ(anulare->value(), 0);
  EXPECT_EQ(fore(anulare), white);
  EXPECT_EQ(fore(tranz), high);
  anulare->setValue(1);
  EXPECT_EQ(tranz->value(), 0);
  EXPECT_EQ(fore(anulare), cyan);
  EXPECT_EQ(fore(tranz), white);
  // Unticking one leaves the other as it was.
  anulare->setValue(0);
  EXPECT_EQ(fore(anulare), white);
  EXPECT_EQ(tranz->value(), 0);
  tranz->setValue(1);
  tranz->setValue(0);
  EXPECT_EQ(anulare->value(), 0);
  // Focus: highlight on entering, white on leaving, whatever the tick.
  anulare->setValue(1);
  // Qt gives the focus only inside the active window, and the change comes through the event
  // queue; hence the activation and the waits.
  ui::activate(&f);
  anulare->setFocus();
  ASSERT_TRUE(testing_support::waitUntil([&] { return anulare->hasFocus(); }));
  EXPECT_EQ(fore(anulare), high);
  f.Campuri->Check3->setFocus();
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.Campuri->Check3->hasFocus(); }));
  // The box is still ticked, yet leaving it gives white and not the cyan of a ticked box: the last
  // event decides the colour, not the state.
  EXPECT_EQ(fore(anulare), white);
  EXPECT_EQ(anulare->value(), 1);
  EXPECT_EQ(fore(f.Campuri->Check3), high);
}

// Ticking the box throws the typed floor away: the 4 does not come back after unticking, only the
// right to type does.
TEST_F(EntryPanelTest, IntermediateFloorEmptiesAndLocksTheFloorBox) {
  Form1& f = open();
  auto* etaj = qobject_cast<ui::TextBox*>(f.Campuri->txtFields.at(14));
  ASSERT_NE(etaj, nullptr);
  etaj->setText("4");
  f.Campuri->Check3->setValue(1);
  EXPECT_EQ(etaj->text(), "");
  EXPECT_TRUE(etaj->isLocked());
  f.Campuri->Check3->setValue(0);
  EXPECT_EQ(etaj->text(), "");
  EXPECT_FALSE(etaj->isLocked());
  // The text goes in as key presses, which a locked box would refuse; setText would not prove that
  // the lock is off.
  ui::typeText(etaj, "7");
  EXPECT_EQ(etaj->text(), "7");
}

TEST_F(EntryPanelTest, DetaliuMovesTheGridAndKeepsItsHeight) {
  Form1& f = open();
  // An arbitrary height, set so that any recalculation by the detail switch would show.
  ui::setHeight(f.TDBGrid1, 3000);
  f.Check2->setValue(1);
  // isVisibleTo asks whether the panel would show within the form, so the answer does not depend
  // on the state of the windows around it.
  EXPECT_FALSE(f.Frame0->isVisibleTo(&f));
  EXPECT_DOUBLE_EQ(ui::left(f.TDBGrid1), 0);
  EXPECT_DOUBLE_EQ(ui::top(f.TDBGrid1), 0);
  // The grid leaves 75 twips of the window's width free, 5 pixels at 15 twips each, whether the
  // panel is shown or not.
  EXPECT_DOUBLE_EQ(ui::width(f.TDBGrid1), ui::width(&f) - 75);
  EXPECT_DOUBLE_EQ(ui::height(f.TDBGrid1), 3000);
  f.Check2->setValue(0);
  EXPECT_TRUE(f.Frame0->isVisibleTo(&f));
  EXPECT_DOUBLE_EQ(ui::top(f.TDBGrid1), ui::top(f.Frame0) + ui::height(f.Frame0));
  EXPECT_DOUBLE_EQ(ui::width(f.TDBGrid1), ui::width(&f) - 75);
  EXPECT_DOUBLE_EQ(ui::height(f.TDBGrid1), 3000);
}

TEST(PanelLayout, WorkedExampleInTwipsForA1024PixelScreen) {
  GeometriePanou g = geometrie_initiala_panou();
  // The fields at their starting places (column 1 from 1000, columns 2 and 3 from 1200).
  for (const char* n : {"txtFields(14)", "Label1", "txtFields(18)", "txtFields(26)"}) g[n] = {1200, 0, 500, 288};
  // The label between the two floor boxes keeps its width, and the boxes share the rest: with V =
  // 3750 the three fill 3100, that is 1450 + 200 + 1450.
  g["Label1"].width = 200;
  // The screen is 1024 * 15 = 15360 twips wide and the toolbar 480. The first column gets (15360 -
  // 480) / 3.2 + 200 = 4850, and V is that less 1100, the room for its fields.
  const double V = reasezare_panou(g, 15360);
  EXPECT_DOUBLE_EQ(V, 3750);
  EXPECT_DOUBLE_EQ(g["Frame1"].width, 4850);
  // The second column is 450 narrower than the first: 4850 - 450 = 4400.
  EXPECT_DOUBLE_EQ(g["Frame3"].width, 4400);
  // The third column takes what is left: 15360 - 480 - 4850 - 4400 - 350 = 5280. The 350 are the
  // 50 before the first column, two gaps of 75 and the 150 at the right edge.
  EXPECT_DOUBLE_EQ(g["Frame9"].width, 5280);
  // Half of V - 650, less 100: 3100 / 2 - 100 = 1450.
  EXPECT_DOUBLE_EQ(g["txtFields(14)"].width, 1450);
  EXPECT_DOUBLE_EQ(g["Frame1"].left, 530);
  EXPECT_DOUBLE_EQ(g["Frame3"].left, 530 + 4850 + 75);
  EXPECT_DOUBLE_EQ(g["Frame9"].left, 530 + 4850 + 75 + 4400 + 75);
  // The three columns end at LT + S - 150.
  EXPECT_DOUBLE_EQ(g["Frame9"].left + g["Frame9"].width, 15360 - 150);
  // "Pret" under "Apartamente/Case/Vile" (where "Terenuri" stood), "Alte informatii" in column 3.
  EXPECT_DOUBLE_EQ(g["Frame5"].top, 2856);
  EXPECT_DOUBLE_EQ(g["Frame5"].left, g["Frame3"].left);
  EXPECT_DOUBLE_EQ(g["Frame11"].top, 1320);
  EXPECT_DOUBLE_EQ(g["Frame4"].left, g["Frame9"].left);
  EXPECT_DOUBLE_EQ(g["Frame2"].top, 2856);
  // The floor pair fills V - 650; the observations end 12 twips above "Alte informatii".
  EXPECT_DOUBLE_EQ(g["txtFields(14)"].width + g["Label1"].width + g["txtFields(18)"].width, V - 650);
  EXPECT_DOUBLE_EQ(g["txtFields(18)"].left, 1200 + 1450 + 200);
  EXPECT_DOUBLE_EQ(g["txtFields(26)"].top + g["txtFields(26)"].height, 2856 + 2388 - 12);
  EXPECT_DOUBLE_EQ(g["txtFields(26)"].width, 4400);
  // A second pass changes nothing.
  const GeometriePanou once = g;
  // The layout must depend on the screen width and not on its own last result, since the window
  // runs it again on the same controls; otherwise the fields would creep with each pass.
  reasezare_panou(g, 15360);
  EXPECT_EQ(g, once);
}

TEST(PanelLayout, ARefusedNegativeSizeLeavesTheControlAsItWas) {
  GeometriePanou g = geometrie_initiala_panou();
  g["txtFields(14)"] = {1200, 0, 500, 288};
  // With 600 twips the first column is 120 / 3.2 + 200 = 237.5 and V is -862.5, so the floor box
  // would get (-862.5 - 650) / 2 - 100 = -856.25. That width is refused and the old 500 stays,
  // while the frame's positive width is still taken.
  reasezare_panou(g, 600);  // narrower than the toolbar and the captions
  EXPECT_DOUBLE_EQ(g["txtFields(14)"].width, 500);
  EXPECT_DOUBLE_EQ(g["Frame1"].width, (600 - 480) / 3.2 + 200);
}

TEST_F(EntryPanelTest, TheWindowLaysThePanelOutByTheScreenAloneAndAgainChangesNothing) {
  Form1& f = open(QSize(1024, 768));
  // The toolbar in the panel, upright, is what the columns start after.
  ASSERT_EQ(f.asxToolbar2->parentWidget(), f.Frame0);
  // The toolbar's width is read from the real window instead of using the 480 of the worked
  // example, so the same formulas are checked with whatever it measures here.
  const double T = ui::width(f.asxToolbar2);
  const double W1 = (15360 - T) / 3.2 + 200;
  EXPECT_DOUBLE_EQ(ui::left(f.Campuri->Frame.at(1)), T + 50);
  EXPECT_DOUBLE_EQ(ui::width(f.Campuri->Frame.at(1)), W1);
  // V is kept in the window as text, so the comparison is made on the text of the number.
  EXPECT_EQ(f.val_width_x, QString::number(W1 - 1100));
  EXPECT_DOUBLE_EQ(ui::width(f.Campuri->Frame.at(9)), 15360 - T - W1 - (W1 - 450) - 350);
  EXPECT_DOUBLE_EQ(ui::width(f.Campuri->txtFields.at(14)), (W1 - 1100 - 650) / 2 - 100);
  // Every field of step 2 and 3 takes the Optiune list's height; the boxes of several lines keep theirs.
  const double H = ui::height(f.List1[9]);
  for (const QString& n : campuri_inaltime_comuna()) EXPECT_DOUBLE_EQ(ui::height(f.Campuri->control(n)), H) << n.toStdString();
  EXPECT_DOUBLE_EQ(ui::height(f.Campuri->txtFields.at(1)), 864);
  const GeometriePanou before = geometrie(f);
  f.reasezare_obiecte_form1();
  // The window gets 600 twips narrower while the screen stays the same, so nothing in the panel
  // may move.
  ui::setWidth(&f, ui::width(&f) - 600);  // a resize without a new screen width
  ui::processEvents();
  EXPECT_EQ(geometrie(f), before);
  // A new screen width does change the layout: 1600 pixels are 24000 twips, put into the same
  // formula.
  ui::setScreenSizeForTests(QSize(1600, 900));
  f.reasezare_obiecte_form1();
  EXPECT_DOUBLE_EQ(ui::width(f.Campuri->Frame.at(1)), (24000 - T) / 3.2 + 200);
}

TEST_F(EntryPanelTest, ThePanelsRulesWriteTheWindowsStatusBarAndReadTheTakenRow) {
  Form1& f = open();
  ASSERT_TRUE(f.setUp());
  // The parity line follows the picker.
  f.DTPicker1->setValue(testing_support::sampleDay());
  EXPECT_EQ(f.StatusBar1->panelText(2), "Paritate EURO/USD = 1.2188 din 01/mar/2024");
  // A typed amount echoes in panel 1; the client titles the panel for offers.
  ui::typeText(f.Campuri->txtFields.at(17), "1234.5");
  // The echo groups the thousands and fills up to two decimals when there is a fraction; a whole
  // amount, as the 117,000 at the end of this test, is shown without any.
  EXPECT_EQ(f.StatusBar1->panelText(1), "1,234.50");
  ui::typeText(f.Campuri->txtFields.at(0), "ION");
  EXPECT_EQ(f.Frame0->caption(), QStringLiteral("Preluare date vânzare pentru 'ION'"));

  // The currency chooser shows the taken row's price only while "Modificare" is enabled.
  f.Data4->setRecordSource(QStringLiteral("select * from vanzari where cod = 'V2'"));
  f.Data4->refresh();
  ASSERT_EQ(f.Data4->recordset().recordCount(), 1);
  // preluare_date works on the current row of Data4, so the recordset has to be placed on it
  // first.
  f.Data4->recordset().moveFirst();
  f.preluare_date();  // the row taken into the panel
  // The menu item may not exist yet in this window. It is then added under the same name, so that
  // its enabled state can be switched here.
  platform::ui::MenuItem* modificare = f.findMenuItem("xxxmod");
  if (!modificare) modificare = f.xacc->addItem("xxxmod", "Modificare");
  auto* pret = qobject_cast<ui::TextBox*>(f.Campuri->txtFields.at(23));
  modificare->setEnabled(false);
  // While the item is disabled, choosing a currency leaves the price empty and open for typing,
  // even though a row has been taken.
  f.Campuri->Combo2->setListIndex(0);  // "LEI"
  EXPECT_EQ(pret->text(), "");
  EXPECT_FALSE(pret->isLocked());
  modificare->setEnabled(true);
  f.Campuri->Combo2->setListIndex(1);  // "EURO"
  EXPECT_EQ(pret->text(), "30000");
  f.Campuri->Combo2->setListIndex(0);
  // The same price in the two currencies: 30000 euro and 117000 lei, that is 3.9 lei for a euro.
  // The list goes to "EURO" and back because "LEI" was already the chosen line.
  EXPECT_EQ(pret->text(), "117000");
  EXPECT_EQ(f.StatusBar1->panelText(1), "117,000");
}

TEST_F(EntryPanelTest, ThePanelsListsPhonesAndPickerWorkOnTheWindowsOwnStateAndTimers) {
  Form1& f = open();
  ASSERT_TRUE(f.setUp());
  // The lists' tick rules rest while the window's expand_lista is False.
  ui::ListBox* zona = f.List1[3];
  zona->clear();
  for (const char* z : {"<ORICE>", "NORD", "SUD"}) zona->addItem(z);
  // With the flag off, "<ORICE>" and "NORD" can be ticked together; that is the mixed state the
  // next step needs.
  f.expand_lista = false;
  zona->setChecked(1, true);
  zona->setChecked(0, true);
  EXPECT_TRUE(zona->isChecked(1));
  f.expand_lista = true;
  // A tick on the collapsed list only opens it, and "<ORICE>" then excludes the rest.
  zona->setChecked(2, true);
  // The new tick is taken back because the list was collapsed. "<ORICE>" is still ticked from
  // before, so the rule now clears "NORD" too, and the status bar shows what is left.
  EXPECT_FALSE(zona->isChecked(2));
  EXPECT_FALSE(zona->isChecked(1));
  EXPECT_EQ(f.StatusBar1->panelText(1), "<ORICE>");
  // The agency phones through the window's Timer7, into its status bar.
  ASSERT_EQ(ui::findControl<ui::Timer>(&f, "Timer7"), f.Timer7);
  ui::ComboBox* agentia = f.Combo1.at(50);
  // The agency is added only if the list lacks it, since a second entry of the same name would
  // serve no purpose; the telephone shown below is not set by this test.
  if (agentia->findText("AGENTIA SUD") < 0) agentia->addItem("AGENTIA SUD");
  agentia->setCurrentIndex(agentia->findText("AGENTIA SUD"));
  EXPECT_TRUE(f.Timer7->isEnabled());
  // The timer turns itself off once it has run, so waiting for that makes sure the telephone
  // message has been written.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer7->isEnabled(); }));
  EXPECT_EQ(f.StatusBar1->panelText(1), "Telefon agentie 'AGENTIA SUD': 0217654321");
  // Enter in the picker starts the window's day reload (Timer2).
  ui::Timer* timer2 = ui::findControl<ui::Timer>(&f, "Timer2");
  if (!timer2) timer2 = ui::create<ui::Timer>(&f, "Timer2");
  // A full minute keeps the timer from firing during the test: only its starting is checked, and
  // it is stopped again below.
  timer2->setInterval(60000);
  ui::pressKey(f.DTPicker1, Qt::Key_Return);
  EXPECT_TRUE(timer2->isEnabled());
  timer2->setEnabled(false);
  // The code box's own index: the list editor, opened meanwhile, gives the focus back to it.
  ui::activate(&f);
  f.Combo1.at(2)->setFocus();
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.Combo1.at(2)->hasFocus(); }));
  // Entering the code box records its index. The list editor depends on it when it closes, so the
  // focus has to be there before accesare_lista is called.
  EXPECT_EQ(index_lista_editata, kIndexCasetaCod);
  accesare_lista("telefon");
  ASSERT_TRUE(ui::isLoaded<Form3>());
  // Closing the editor through its own button is what sends the focus back; the wait is needed
  // because the focus moves through the event queue.
  ui::form<Form3>().Command2_Click();
  EXPECT_TRUE(testing_support::waitUntil([&] { return f.Combo1.at(2)->hasFocus(); }));
}
