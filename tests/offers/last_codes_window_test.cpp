// The last-codes window Form6: taking a code into the entry panel's code box, "&COD + 1",
// leaving it, its fixed size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include "data/program_state.h"
#include "offers/last_codes_window.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

using testing_support::EmptyFrame;

class LastCodesTest : public SystemTest {
 protected:
  ~LastCodesTest() override {
    if (ui::isLoaded<Form6>()) ui::unload<Form6>();
    if (ui::isLoaded<Form1>()) ui::unload<Form1>();
    ui::unload<EmptyFrame>();
    ui::setScreenSizeForTests(QSize());
    ui::processEvents();
  }
  // Form1 with its day loaded and newest records of three kinds (an apartment of two
  // rooms coded A99, a studio without a code, a plot coded T-9), the code box focused.
  Form1& form1() {
    ui::setScreenSizeForTests(QSize(1024, 768));
    ui::form<EmptyFrame>().show();
    tabel_intrare_date = "vanzari";
    {
      platform::db::Database db = folder.open();
      testing_support::insertOffer(db, "vanzari", {{"imobil", "<APARTAMENT>"}, {"camere", "<2>"}, {"cod", "A99"}});
      testing_support::insertOffer(db, "vanzari", {{"imobil", "<GARSONIERA>"}, {"cod", ""}});
      testing_support::insertOffer(db, "vanzari", {{"imobil", "<TEREN>"}, {"cod", "T-9"}});
    }
    Form1& f1 = ui::form<Form1>();
    f1.show();
    f1.Data4->setRecordSource("select * from vanzari");
    f1.Data4->refresh();
    f1.List1[5]->clear();
    f1.List1[8]->clear();
    for (const char* k : {"APARTAMENT", "GARSONIERA", "TEREN"}) f1.List1[5]->addItem(k);
    for (const char* r : {"<ORICE>", "1", "2", "3"}) f1.List1[8]->addItem(r);
    f1.Combo1[2]->setText("X");
    ui::activate(&f1);
    f1.Combo1[2]->setFocus();
    EXPECT_TRUE(testing_support::waitUntil([&] { return f1.Combo1[2]->hasFocus(); }));
    return f1;
  }
  static void tick(Form1& f1, int lista, const QStringList& items) {
    const QScopedValueRollback<bool> liniste(f1.expand_lista, false);
    for (int i = 0; i < f1.List1[lista]->listCount(); ++i) f1.List1[lista]->setChecked(i, items.contains(f1.List1[lista]->list(i)));
  }
  // Form6 as the offers window opens it: F1 in the code box ("Operatii speciale", Form1
  // disabled meanwhile) or the value-list button 8 of its toolbar (Form1 stays enabled).
  Form6& open(bool operatiiSpeciale = false) {
    Form1& f1 = form1();
    if (operatiiSpeciale) {
      tick(f1, 5, {"APARTAMENT"});
      tick(f1, 8, {"2"});
      ui::pressKey(f1.Combo1[2], Qt::Key_F1);  // the keyboard's key reaches the focused box
    } else {
      f1.asxToolbar2->button(8)->trigger();  // "Operatii speciale [F1]", the value list
    }
    EXPECT_TRUE(ui::isLoaded<Form6>());
    Form6& f = ui::form<Form6>();
    EXPECT_TRUE(testing_support::waitUntil([&] { return f.isVisible(); }));
    ui::activate(&f);
    return f;
  }
  static QString cod() { return ui::form<Form1>().Combo1[2]->text(); }
  static void dublu_clic(Form6& f, int rand) {
    ui::FlexGrid* g = f.MSHFlexGrid1;
    const QPoint p = g->visualItemRect(g->item(rand, 1)).center();
    ui::clickAt(g->viewport(), p);
    QMouseEvent e(QEvent::MouseButtonDblClick, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &e);
  }
};

}  // namespace

TEST_F(LastCodesTest, SetUpHeadingsWidthsAndFixedSize) {
  Form6& f = open();
  EXPECT_EQ(f.caption(), "Ultimul COD introdus");
  EXPECT_EQ(f.MSHFlexGrid1->textMatrix(0, 0), "Imobil");
  EXPECT_EQ(f.MSHFlexGrid1->textMatrix(0, 1), "Ultimul cod");
  EXPECT_NEAR(f.MSHFlexGrid1->colWidth(0), ui::width(f.MSHFlexGrid1) / 2 - 100, 15);
  EXPECT_EQ(f.Command2->text(), "&COD + 1");
  ui::setWidth(&f, 9000);
  ui::setHeight(&f, 4000);
  ui::processEvents();
  EXPECT_NEAR(ui::width(&f), 5868, 15);
  EXPECT_NEAR(ui::height(&f), 2748, 15);
}

TEST_F(LastCodesTest, DoubleClickTakesTheRowsCodeButNeverTheHeadingOrAnEmptyCode) {
  Form6& f = open();
  dublu_clic(f, 0);
  EXPECT_EQ(cod(), "X");
  dublu_clic(f, 2);  // no code
  EXPECT_EQ(cod(), "X");
  dublu_clic(f, 1);
  EXPECT_EQ(cod(), "A99");
  EXPECT_EQ(f.MSHFlexGrid1->col(), 0);
  // Before Form1 has loaded records, the double-click passes nothing.
  ui::form<Form1>().Data4->setRecordSource(QString());
  dublu_clic(f, 3);
  EXPECT_EQ(cod(), "A99");
}

TEST_F(LastCodesTest, AKeyTakesTheCodeOfTheRowItStartsFrom) {
  Form6& f = open();
  f.MSHFlexGrid1->setCurrentCell(3, 1);
  f.MSHFlexGrid1->setFocus();
  ui::pressKey(f.MSHFlexGrid1, Qt::Key_Up);
  EXPECT_EQ(cod(), "T-9");
  EXPECT_EQ(f.MSHFlexGrid1->row(), 2);  // then the selection moved
}

TEST_F(LastCodesTest, CodPlusOneRaisesTheTrailingNumber) {
  Form6& f = open();
  f.MSHFlexGrid1->setCurrentCell(1, 1);
  ui::click(f.Command2);
  EXPECT_EQ(cod(), "A100");
  f.MSHFlexGrid1->setCurrentCell(3, 1);
  ui::click(f.Command2);
  EXPECT_EQ(cod(), "T-10");
  f.MSHFlexGrid1->setCurrentCell(2, 1);  // empty code: nothing
  ui::click(f.Command2);
  EXPECT_EQ(cod(), "T-10");
  EXPECT_TRUE(ui::isLoaded<Form6>());  // the window stays open
}

TEST_F(LastCodesTest, EscAndExitEnableForm1Again) {
  for (bool esc : {true, false}) {
    SCOPED_TRACE(esc);
    Form6& f = open(true);
    EXPECT_FALSE(ui::form<Form1>().isEnabled());
    if (esc) {
      f.MSHFlexGrid1->setFocus();
      ui::pressKey(f.MSHFlexGrid1, Qt::Key_Escape);
    } else {
      ui::click(f.Command1);
    }
    ui::processEvents();
    EXPECT_FALSE(ui::isLoaded<Form6>());
    EXPECT_TRUE(ui::form<Form1>().isEnabled());
    EXPECT_EQ(cod(), "X");  // the key that closed it took no code
  }
}

// The two fills: button 8 lists every kind of the list with its newest record's code (an
// empty one included); "Operatii speciale" only the ticked kinds, apartments by their
// ticked room counts, each with the newest record that has a code, and nothing without a
// ticked kind.
TEST_F(LastCodesTest, F1InTheCodeBoxAndTheValueListButtonFillTheWindow) {
  const auto randuri = [](Form6& f) {
    QStringList r;
    for (int i = 1; i < f.MSHFlexGrid1->rows(); ++i) r << f.MSHFlexGrid1->textMatrix(i, 0) + "=" + f.MSHFlexGrid1->textMatrix(i, 1);
    return r;
  };
  {
    Form6& f = open();
    EXPECT_EQ(randuri(f), (QStringList{"APARTAMENT=A99", "GARSONIERA=", "TEREN=T-9"}));
    EXPECT_TRUE(ui::form<Form1>().isEnabled());
    ui::click(f.Command1);
    ui::processEvents();
  }
  Form1& f1 = form1();
  // No kind ticked: said, and no window.
  tick(f1, 5, {});
  f1.StatusBar1->setPanelText(2, "Paritate");
  boxes.expect("Nu este selectat nici un imobil!", platform::vbOK, "STOP");
  ui::pressKey(f1.Combo1[2], Qt::Key_F1);  // the keyboard's key reaches the focused box
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(ui::isLoaded<Form6>());
  EXPECT_EQ(f1.StatusBar1->panelText(2), "");
  EXPECT_TRUE(f1.isEnabled());

  tick(f1, 5, {"APARTAMENT", "GARSONIERA"});
  tick(f1, 8, {"1", "2"});
  f1.Combo1[2]->setFocus();
  ui::pressKey(f1.Combo1[2], Qt::Key_F1);  // the keyboard's key reaches the focused box
  ASSERT_TRUE(ui::isLoaded<Form6>());
  Form6& f = ui::form<Form6>();
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.isVisible(); }));
  // No apartment of one room has a code; a studio's newest code is V2's, once per room count.
  EXPECT_EQ(randuri(f), (QStringList{QString::fromUtf8("APARTAMENT 2 camere=A99"), "GARSONIERA=V2", "GARSONIERA=V2"}));
  EXPECT_FALSE(f1.isEnabled());
  // As shown: inside the screen, its rows in the grid, the taken code in the code box.
  EXPECT_TRUE(QRect(QPoint(0, 0), QSize(1024, 768)).contains(f.frameGeometry()));
  EXPECT_EQ(f.caption(), "Ultimul COD introdus");
  f.MSHFlexGrid1->setCurrentCell(1, 1);
  ui::click(f.Command2);
  EXPECT_EQ(cod(), "A100");
  ui::click(f.Command1);
  ui::processEvents();
  EXPECT_TRUE(f1.isEnabled());
}
