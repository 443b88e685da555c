// The field set's pick lists, code/agent/agency boxes, agency phones and date picker,
// driven through their controls on the sample database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMouseEvent>

#include "data/field_set_support.h"
#include "data/location.h"
#include "data/program_state.h"
#include "lists/list_editor_window.h"

using namespace field_set_test;
using testing_support::waitUntil;

namespace {

class ListsTest : public FieldSetTest {
 protected:
  ListsTest() { citeste_cale_db(); }
  ~ListsTest() override {
    ui::unload<Form3>();
    ui::processEvents();
  }
  // The list's items: "<ORICE>" and the values, ticked as asked, the rules at rest.
  static void umple(PanouTest& f, int index, const QStringList& valori, const QList<int>& bifate = {}) {
    ui::ListBox* l = f.Campuri->List1[index];
    f.expand_lista = false;
    l->clear();
    l->addItem(QStringLiteral("<ORICE>"));
    for (const QString& v : valori) l->addItem(v);
    for (int i : bifate) l->setChecked(i, true);
    f.expand_lista = true;
  }
  static QList<int> bife(const ui::ListBox* l) {
    QList<int> out;
    for (int i = 0; i < l->listCount(); ++i)
      if (l->isChecked(i)) out << i;
    return out;
  }
  static bool extinsa(PanouTest& f, int index) {
    return ui::height(f.Campuri->List1[index]) == f.Campuri->inaltime_extinsa(index);
  }
};

}  // namespace

TEST_F(ListsTest, TickRules) {
  PanouTest& f = open();
  const struct {
    const char* caz;
    int lista;
    QList<int> inainte;
    bool extinsa;
    bool activa;  // expand_lista
    int item;
    bool bifa;
    QList<int> dupa;
    const char* indicatie;
  } cazuri[] = {
      {"a tick on a collapsed list only expands it", 3, {}, false, true, 1, true, {}, ""},
      {"an untick on a collapsed list only expands it", 3, {2}, false, true, 2, false, {2}, "B"},
      {"a tick on an open list", 3, {}, true, true, 1, true, {1}, "A"},
      {"the status text in list order", 3, {3}, true, true, 1, true, {1, 3}, "A, C"},
      {"<ORICE> unticks the others", 3, {1, 3}, true, true, 0, true, {0}, "<ORICE>"},
      {"no tick beside <ORICE>", 3, {0}, true, true, 2, true, {0}, "<ORICE>"},
      {"unticking <ORICE>", 3, {0}, true, true, 0, false, {}, ""},
      {"a value ending in a comma", 3, {1}, true, true, 4, true, {1, 4}, "A, D"},
      {"Optiune takes one value", 9, {1}, true, true, 2, true, {2}, "B"},
      {"Optiune: a value unticks <ORICE>", 9, {0}, true, true, 3, true, {3}, "C"},
      {"Optiune: a tick on a collapsed list only expands it", 9, {1}, false, true, 2, true, {1}, "A"},
      {"expand_lista False: inert", 3, {1}, false, false, 2, true, {1, 2}, "neatins"},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.caz);
    umple(f, c.lista, {"A", "B", "C", "D,"}, c.inainte);
    ui::ListBox* l = f.Campuri->List1[c.lista];
    ui::setHeight(l, c.extinsa ? f.Campuri->inaltime_extinsa(c.lista) : kInaltimeListaRestransa);
    f.StatusBar1->setPanelText(1, "neatins");
    f.expand_lista = c.activa;
    l->setChecked(c.item, c.bifa);
    EXPECT_EQ(bife(l), c.dupa);
    EXPECT_EQ(f.indicatie(), QLatin1String(c.indicatie));
    EXPECT_EQ(extinsa(f, c.lista), c.extinsa || c.activa);
    f.expand_lista = true;
  }
  // A second tick on the list that the first one opened ticks the item.
  umple(f, 3, {"A", "B"});
  ui::ListBox* zona = f.Campuri->List1[3];
  ui::setHeight(zona, kInaltimeListaRestransa);
  zona->setChecked(2, true);
  EXPECT_EQ(bife(zona), QList<int>{});
  zona->setChecked(2, true);
  EXPECT_EQ(bife(zona), QList<int>{2});
  EXPECT_EQ(zona->property("tx_backColor").toLongLong(), kFundalListaActiva);
  // The tooltip follows the mouse with the ticked values.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), zona->viewport()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(zona->viewport(), &move);
  EXPECT_EQ(zona->toolTip(), "B");
}

TEST_F(ListsTest, CollapsingShowsTheFirstTickedItemAndRightClicksToggle) {
  PanouTest& f = open();
  umple(f, 6, {"A", "B", "C", "D", "E", "F", "G"}, {4, 7});
  ui::ListBox* l = f.Campuri->List1[6];
  l->setFocus();
  ASSERT_TRUE(focusIn(l));
  EXPECT_TRUE(extinsa(f, 6));
  EXPECT_EQ(l->property("tx_backColor").toLongLong(), kFundalListaActiva);
  ui::pressKey(l, Qt::Key_Escape);
  EXPECT_DOUBLE_EQ(ui::height(l), kInaltimeListaRestransa);
  EXPECT_EQ(l->listIndex(), 4);
  // Two right clicks on the focused list open and close it again; it keeps the focus.
  ui::clickAt(l->viewport(), QPoint(), Qt::RightButton);
  EXPECT_TRUE(extinsa(f, 6));
  ui::clickAt(l->viewport(), QPoint(), Qt::RightButton);
  EXPECT_DOUBLE_EQ(ui::height(l), kInaltimeListaRestransa);
  EXPECT_TRUE(l->hasFocus());
  EXPECT_EQ(l->listIndex(), 4);
  // Enter with nothing ticked collapses to no current item.
  umple(f, 6, {"A"});
  ui::clickAt(l->viewport(), QPoint(), Qt::RightButton);
  ui::pressKey(l, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(ui::height(l), kInaltimeListaRestransa);
  EXPECT_EQ(l->listIndex(), -1);
  // A right click on a list without the focus opens it and gives it the focus.
  ui::ListBox* alta = f.Campuri->List1[7];
  umple(f, 7, {"X", "Y"}, {2});
  ui::clickAt(alta->viewport(), QPoint(), Qt::RightButton);
  EXPECT_TRUE(alta->hasFocus());
  EXPECT_TRUE(extinsa(f, 7));
  EXPECT_EQ(alta->property("tx_backColor").toLongLong(), kFundalListaActiva);
  // Leaving it: the normal colour, one line, the first ticked item.
  f.caseta(17)->setFocus();
  ASSERT_TRUE(focusIn(f.caseta(17)));
  EXPECT_DOUBLE_EQ(ui::height(alta), kInaltimeListaRestransa);
  EXPECT_EQ(alta->listIndex(), 2);
  EXPECT_EQ(alta->property("tx_backColor").toLongLong(), RecordFieldSet::kFundalFereastra);
}

TEST_F(ListsTest, F1OpensTheFieldsListAndTheCodeBoxKeepsItsOwnIndex) {
  PanouTest& f = open();
  // The land-kind list opens its own list, not the last codes of the code box.
  ui::pressKey(f.Campuri->List1[2], Qt::Key_F1);
  ASSERT_TRUE(ui::isLoaded<Form3>());
  EXPECT_EQ(lista_curenta, "tip_teren");
  EXPECT_EQ(index_lista_editata, 2);
  ui::unload<Form3>();
  ui::pressKey(f.Campuri->List1[4], Qt::Key_F1);
  EXPECT_EQ(lista_curenta, "strada");
  ui::unload<Form3>();
  // The rooms list and the code box open nothing.
  ui::pressKey(f.Campuri->List1[8], Qt::Key_F1);
  EXPECT_EQ(index_lista_editata, 8);
  EXPECT_FALSE(ui::isLoaded<Form3>());
  text_lista_editata = "PASTRAT";
  ui::ComboBox* cod = f.Campuri->Combo1.at(2);
  cod->setText("A12");
  cod->setFocus();
  ui::pressKey(cod->lineEdit(), Qt::Key_F1);
  EXPECT_EQ(index_lista_editata, kIndexCasetaCod);
  EXPECT_EQ(text_lista_editata, "PASTRAT");
  EXPECT_FALSE(ui::isLoaded<Form3>());
  // The agent box opens "agent" on its value.
  ui::ComboBox* agent = f.Campuri->Combo1.at(8);
  agent->addItem("POPESCU");
  agent->setListIndex(0);
  agent->setFocus();
  ui::pressKey(agent, Qt::Key_F1);
  EXPECT_EQ(index_lista_editata, 8);
  EXPECT_EQ(text_lista_editata, "POPESCU");
  EXPECT_EQ(lista_curenta, "agent");
}

TEST_F(ListsTest, CodeAndAgentBoxesEchoClearAndRefuseTheApostrophe) {
  PanouTest& f = open();
  ui::ComboBox* cod = f.Campuri->Combo1.at(2);
  cod->setText("A12");
  QApplication::clipboard()->setText("x");
  cod->setFocus();
  ASSERT_TRUE(focusIn(cod));
  EXPECT_EQ(QApplication::clipboard()->text(), "");
  EXPECT_EQ(f.indicatie(), "A12");
  EXPECT_EQ(index_lista_editata, kIndexCasetaCod);
  ui::typeText(cod->lineEdit(), "'3");
  EXPECT_EQ(cod->text(), "A123");
  EXPECT_EQ(f.indicatie(), "A123");
  ui::pressKey(cod->lineEdit(), Qt::Key_Escape);
  EXPECT_EQ(cod->text(), "A123");
  ui::ComboBox* agent = f.Campuri->Combo1.at(8);
  agent->addItem("POPESCU");
  agent->setListIndex(0);
  agent->setFocus();
  ASSERT_TRUE(focusIn(agent));
  EXPECT_EQ(f.indicatie(), "POPESCU");
  ui::pressKey(agent, Qt::Key_Delete);
  EXPECT_EQ(agent->listIndex(), -1);
  EXPECT_EQ(agent->text(), "");
  EXPECT_EQ(f.indicatie(), "");
  // Leaving a box empties the line (a list taking the focus writes nothing itself).
  f.StatusBar1->setPanelText(1, "ceva");
  f.Campuri->List1[6]->setFocus();
  ASSERT_TRUE(focusIn(f.Campuri->List1[6]));
  EXPECT_EQ(f.indicatie(), "");
}

TEST_F(ListsTest, AgencyPhonesAfterTheTimer) {
  {
    platform::db::Database db = folder.open();
    for (const auto& r : {std::pair<QVariant, QString>{"0722999888", "AGENTIA NORD"},
                          std::pair<QVariant, QString>{"", "AGENTIA GOALA"},
                          std::pair<QVariant, QString>{QVariant(), "AGENTIA GOALA"}})
      ASSERT_GE(db.execute("INSERT INTO telefon (telefon, agentia) VALUES (?, ?)", {r.first, r.second}), 1);
  }
  PanouTest& f = open();
  ui::ComboBox* agentia = f.Campuri->Combo1.at(50);
  for (const char* a : {"AGENTIA NORD", "AGENTIA GOALA", "AGENTIA FARA RAND", "O'BRIEN"}) agentia->addItem(a);
  int cautari = 0;
  QObject::connect(f.Campuri->Timer7, &ui::Timer::Tick, [&] { ++cautari; });
  EXPECT_EQ(f.Campuri->Timer7->interval(), 10);
  const struct {
    int index;
    const char* linie;
  } cazuri[] = {
      {0, "Telefon agentie 'AGENTIA NORD': 0211234567 / 0722999888"},
      {1, "Telefon inexistent pentru agentia 'AGENTIA GOALA'"},
      {2, "AGENTIA FARA RAND"},  // no row: the echo of the name stays
      {3, "O'BRIEN"},            // the name is bound, never part of the statement
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.linie);
    f.caseta(17)->setFocus();
    ASSERT_TRUE(focusIn(f.caseta(17)));
    const int inainte = cautari;
    agentia->setListIndex(c.index);  // a choice starts the timer; the focus starts it again
    agentia->setFocus();
    ASSERT_TRUE(agentia->hasFocus());
    EXPECT_TRUE(waitUntil([&] { return !f.Campuri->Timer7->isEnabled(); }));
    EXPECT_EQ(f.indicatie(), QLatin1String(c.linie));
    EXPECT_EQ(cautari, inainte + 1);  // two starts while pending: one look-up
  }
  // A name typed in small letters is looked up as typed and shown in capitals.
  f.Campuri->cauta_tel("agentia nord");
  EXPECT_EQ(f.indicatie(), "Telefon agentie 'AGENTIA NORD': 0211234567 / 0722999888");
}

TEST_F(ListsTest, DatePickerParityReloadAndFocus) {
  PanouTest& f = open();
  RecordFieldSet& c = *f.Campuri;
  ui::DatePicker* p = c.DTPicker1;
  p->setValue(QDate(2024, 3, 5));
  EXPECT_EQ(f.paritate(), "Curs valutar neintrodus pentru 05/mar/2024");
  // Picking a day in the calendar: the line, then the reload, the focus back on the picker.
  f.caseta(17)->setFocus();
  ASSERT_TRUE(focusIn(f.caseta(17)));
  QWidget* calendar = p->calendarWidget()->window();
  calendar->show();
  p->setValue(testing_support::sampleDay());
  calendar->hide();
  EXPECT_EQ(f.paritate(), "Paritate EURO/USD = 1.2188 din 01/mar/2024");
  EXPECT_EQ(f.reincarcari, 1);
  EXPECT_TRUE(focusIn(p));
  // Enter: the line only with a price currency chosen; the reload always.
  f.StatusBar1->setPanelText(2, "neatins");
  ui::pressKey(p, Qt::Key_Return);
  EXPECT_EQ(f.paritate(), "neatins");
  EXPECT_EQ(f.reincarcari, 2);
  c.Combo2->setListIndex(1);
  ui::pressKey(p, Qt::Key_Return);
  EXPECT_EQ(f.paritate(), "Paritate EURO/USD = 1.2188 din 01/mar/2024");
  EXPECT_EQ(f.reincarcari, 3);
  // A click leaves the line of a date, and clears it for an empty picker.
  ui::clickAt(p);
  EXPECT_EQ(f.paritate(), "Paritate EURO/USD = 1.2188 din 01/mar/2024");
  p->setValue(std::nullopt);
  f.StatusBar1->setPanelText(2, "neatins");
  ui::clickAt(p);
  EXPECT_EQ(f.paritate(), "");
}
