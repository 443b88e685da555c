// The last-codes window Form6: taking a code into the entry panel's code box, "&COD + 1",
// leaving it, its fixed size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "data/program_state.h"
#include "offers/last_codes_window.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

class TestFrame : public ui::MdiForm {};

class LastCodesTest : public SystemTest {
 protected:
  ~LastCodesTest() override {
    if (ui::isLoaded<Form6>()) ui::unload<Form6>();
    if (ui::isLoaded<Form1>()) ui::unload<Form1>();
    ui::unload<TestFrame>();
    ui::setScreenSizeForTests(QSize());
    ui::processEvents();
  }
  // Form1 with its day loaded, and Form6 filled as the offers window fills it.
  Form6& open(bool disableForm1 = false) {
    ui::setScreenSizeForTests(QSize(1024, 768));
    ui::form<TestFrame>().show();
    tabel_intrare_date = "vanzari";
    Form1& f1 = ui::form<Form1>();
    f1.show();
    f1.Data4->setRecordSource("select * from vanzari");
    f1.Data4->refresh();
    f1.Combo1[2]->setText("X");
    Form6& f = ui::form<Form6>();
    f.MSHFlexGrid1->setRows(1);
    f.MSHFlexGrid1->addItem("APARTAMENT 2 camere\tA99");
    f.MSHFlexGrid1->addItem("GARSONIERA\t");
    f.MSHFlexGrid1->addItem("TEREN\tT-9");
    if (disableForm1) f1.setEnabled(false);
    f.show();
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
