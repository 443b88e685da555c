// The field set's text boxes and currency choosers, driven through their controls: typing
// with the echo in the status bar, pasting and dropping, the caption, the land price,
// the price lock, the apostrophe refusal and the chooser states.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLocale>
#include <QMimeData>
#include <clocale>

#include "data/field_set_support.h"
#include "platform/ui/shell.h"
#include "support/text_roads.h"

using namespace field_set_test;
using testing_support::waitUntil;

namespace {

void setClipboard(const QString& s) { QApplication::clipboard()->setText(s); }

// A drag of text entering the box and dropped at its right end.
void drop(QWidget* w, const QString& text) {
  QMimeData mime;
  mime.setText(text);
  const QPoint p(w->width() - 2, w->height() / 2);
  QDragEnterEvent enter(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  QDropEvent e(QPointF(p), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(FieldSetTest, TypedNumbersEchoFormattedWhileTheBoxKeepsWhatWasTyped) {
  PanouTest& f = open();
  ui::TextBox* supr = f.caseta(4);
  const struct {
    const char* tasta;
    const char* text;
    const char* ecou;
  } pasi[] = {{"1234", "1234", "1,234"},
              {".", "1234.", "1,234"},
              {"5", "1234.5", "1,234.50"},
              {"6", "1234.56", "1,234.56"},
              // A refused key leaves the text and says why.
              {"7", "1234.56", "Se pot introduce cel mult 2 zecimale!"},
              {".", "1234.56", "Numãrul are deja un punct zecimal!"}};
  auto scrie = [&] {
    supr->setText(QString());
    for (const auto& p : pasi) {
      SCOPED_TRACE(p.tasta);
      ui::typeText(supr, QLatin1String(p.tasta));
      EXPECT_EQ(supr->text(), QLatin1String(p.text));
      EXPECT_EQ(f.indicatie(), QString::fromUtf8(p.ecou));
    }
  };
  scrie();
  // The same under a process locale with a decimal comma.
  const std::string vechi = std::setlocale(LC_NUMERIC, nullptr);
  const QLocale qt;
  ASSERT_NE(std::setlocale(LC_NUMERIC, "ro_RO.UTF-8"), nullptr);
  QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
  scrie();
  supr->setText(".5");
  EXPECT_EQ(f.indicatie(), ".50");
  std::setlocale(LC_NUMERIC, vechi.c_str());
  QLocale::setDefault(qt);

  supr->setText("0");
  EXPECT_EQ(f.indicatie(), "");
  // Left of the point digits are always taken; right of it two at most.
  supr->setText("12.34");
  supr->setCursorPosition(0);
  ui::pressKey(supr, Qt::Key_9);
  EXPECT_EQ(supr->text(), "912.34");
  supr->setCursorPosition(6);
  ui::pressKey(supr, Qt::Key_9);
  EXPECT_EQ(supr->text(), "912.34");
  // A whole-number box takes digits only.
  ui::typeText(f.caseta(14), ".-=a5");
  EXPECT_EQ(f.caseta(14)->text(), "5");
  // The street front: the decimal filter and the echo, without the clipboard rule.
  setClipboard("77");
  ui::typeText(f.Campuri->Text1, "2500.5");
  EXPECT_EQ(f.indicatie(), "2,500.50");
  EXPECT_EQ(QApplication::clipboard()->text(), "77");
}

TEST_F(FieldSetTest, PastedAndDroppedTextGoesThroughTheBoxClass) {
  PanouTest& f = open();
  // Ctrl+V in a number box is a refused key; the other roads go through the box's check,
  // which takes a text whole or not at all and says why.
  ui::TextBox* front = f.Campuri->Text1;
  front->setFocus();
  ASSERT_TRUE(focusIn(front));
  setClipboard("12.5");
  ui::pressKey(front, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(front->text(), "");
  ui::pressKey(front, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(front->text(), "12.5");
  EXPECT_EQ(f.indicatie(), "12.50");
  setClipboard("12a.345");
  front->selectAll();
  ui::pressKey(front, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(front->text(), "12.5");
  EXPECT_EQ(f.indicatie().toStdString(),
            "Textul '12a.345' nu a fost introdus. Se pot introduce numai cifre si un punct zecimal!");
  drop(f.caseta(14), "3.5 etaj");
  EXPECT_EQ(f.caseta(14)->text(), "");
  EXPECT_EQ(f.indicatie(), QStringLiteral("Textul '3.5 etaj' nu a fost introdus. Se pot introduce numai cifre!"));
  drop(f.caseta(14), "3");
  EXPECT_EQ(f.caseta(14)->text(), "3");
  // Text boxes drop the apostrophe from what is pasted or dropped.
  drop(f.caseta(0), "O'Brien");
  EXPECT_EQ(f.caseta(0)->text(), "OBrien");
  ui::MultiLineTextBox* tel = f.casetaMulti(1);
  tel->setFocus();
  ASSERT_TRUE(focusIn(tel));
  setClipboard("0722'111\n0211");
  ui::pressKey(tel, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(tel->text(), "0722111\n0211");
  // A text box's own menu and its "Lipire" drop the apostrophe too (the menu taking the
  // focus and giving it back is no new focus: the clipboard stays).
  ui::TextBox* client = f.caseta(0);
  client->setText(QString());
  client->setFocus();
  ASSERT_TRUE(focusIn(client));
  setClipboard("D'Alba");
  ASSERT_TRUE(testing_support::chooseContextMenuItem(client, QStringLiteral("Lipire")));
  EXPECT_EQ(client->text(), "DAlba");
  // The street front's menu goes through the number box's check.
  front->setText(QString());
  setClipboard("4,6512");
  ASSERT_TRUE(testing_support::chooseContextMenuItem(front, QStringLiteral("Lipire")));
  EXPECT_EQ(front->text(), "");
  setClipboard("4,65");
  ASSERT_TRUE(testing_support::chooseContextMenuItem(front, QStringLiteral("Lipire")));
  EXPECT_EQ(front->text(), "4.65");
  // A locked price box takes nothing.
  drop(f.caseta(23), "100");
  EXPECT_EQ(f.caseta(23)->text(), "");
}

// On a Romanian keyboard the comma is the decimal sign: typed or pasted into a box that
// takes decimals it enters the point, and a second decimal sign is refused as a second
// point is, with the reason in the status bar. Whole-number and text boxes are not
// concerned.
TEST_F(FieldSetTest, ACommaInADecimalBoxEntersTheDecimalPoint) {
  PanouTest& f = open();
  f.Campuri->Combo2->setListIndex(0);  // "LEI" opens the price box
  for (int i : {2, 3, 4, 5, 17, 23}) {
    SCOPED_TRACE(i);
    ui::TextBox* t = f.caseta(i);
    if (i == 3) f.Campuri->Combo3->setListIndex(0);
    t->setText(QString());
    ui::typeText(t, "12,5");
    EXPECT_EQ(t->text(), "12.5");
    ui::typeText(t, ",.,");
    EXPECT_EQ(t->text(), "12.5");
    EXPECT_EQ(f.indicatie(), QStringLiteral("Numãrul are deja un punct zecimal!"));
    t->setText(QString());
  }
  ui::typeText(f.Campuri->Text1, "7,25,");
  EXPECT_EQ(f.Campuri->Text1->text(), "7.25");
  ui::typeText(f.caseta(14), "3,5");  // a floor is a whole number
  EXPECT_EQ(f.caseta(14)->text(), "35");
  ui::typeText(f.caseta(0), "Pop, Ion");
  EXPECT_EQ(f.caseta(0)->text(), "Pop, Ion");
  // Pasted: the comma is the point; a text with a second decimal sign is refused whole.
  ui::TextBox* supr = f.caseta(17);
  supr->setText(QString());
  supr->setFocus();
  ASSERT_TRUE(focusIn(supr));
  setClipboard("4,75");
  ui::pressKey(supr, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(supr->text(), "4.75");
  supr->setText(QString());
  setClipboard("1,5,2");
  ui::pressKey(supr, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(supr->text(), "");
  EXPECT_EQ(f.indicatie(), QStringLiteral("Textul '1,5,2' nu a fost introdus. Numãrul are deja un punct zecimal!"));
}

// Ctrl+A selects the whole number, so that what is typed next replaces it (never "1239"
// for a retyped 9); the other control keys stay out of a number box.
TEST_F(FieldSetTest, CtrlASelectsAWholeNumberForRetyping) {
  PanouTest& f = open();
  f.Campuri->Combo2->setListIndex(0);
  for (ui::TextBox* t : {f.caseta(23), f.caseta(17), f.caseta(14), f.Campuri->Text1}) {
    SCOPED_TRACE(t->objectName().toStdString());
    t->setText(QString());
    ui::typeText(t, "123");
    ui::pressKey(t, Qt::Key_A, Qt::ControlModifier);
    ui::typeText(t, "9");
    EXPECT_EQ(t->text(), "9");
    ui::pressKey(t, Qt::Key_Return);
    EXPECT_EQ(t->text(), "9");
  }
}

TEST_F(FieldSetTest, FocusEmptiesTheClipboardAndResetsTheListsAndEchoes) {
  PanouTest& f = open();
  ui::setBackColor(f.Campuri->List1[3], platform::VbColor(kFundalListaActiva));
  f.casetaMulti(10)->setText("Str. Lunga 3\n\nbloc A");
  setClipboard("copiat");
  f.caseta(17)->setFocus();
  ASSERT_TRUE(focusIn(f.caseta(17)));
  EXPECT_EQ(QApplication::clipboard()->text(), "");
  EXPECT_EQ(f.Campuri->List1[3]->property("tx_backColor").toLongLong(), RecordFieldSet::kFundalFereastra);
  f.casetaMulti(10)->setFocus();
  ASSERT_TRUE(focusIn(f.casetaMulti(10)));
  EXPECT_EQ(f.indicatie(), "Str. Lunga 3/bloc A");
  // Emptying the address leaves the line; the observations empty it.
  f.casetaMulti(10)->setText(QString());
  EXPECT_EQ(f.indicatie(), "Str. Lunga 3/bloc A");
  f.casetaMulti(26)->setFocus();
  ASSERT_TRUE(focusIn(f.casetaMulti(26)));
  EXPECT_EQ(f.indicatie(), "");
  // Enter starts a new line in the phones; the echo and the tooltip are one line.
  ui::MultiLineTextBox* tel = f.casetaMulti(1);
  ui::typeText(tel, "111 222");
  ui::pressKey(tel, Qt::Key_Return);
  ui::typeText(tel, "333 444");
  EXPECT_EQ(tel->text(), "111 222\n333 444");
  EXPECT_EQ(f.indicatie(), "111 222/333 444");
  ui::clickAt(tel->viewport());
  ui::processEvents();
  EXPECT_EQ(tel->toolTip(), "111 222/333 444");
}

TEST_F(FieldSetTest, TheClientTitlesThePanel) {
  PanouTest& f = open();
  ui::typeText(f.caseta(0), "ABC");
  EXPECT_EQ(f.Frame0->caption(), QStringLiteral("Preluare date vânzare pentru 'ABC'"));
  EXPECT_EQ(f.indicatie(), "ABC");
  f.caseta(0)->setText(QString());
  EXPECT_EQ(f.Frame0->caption(), QStringLiteral("Preluare date vânzare"));
  f.tabel = "cumparari";
  f.caseta(0)->setText("X");
  EXPECT_EQ(f.Frame0->caption(), QStringLiteral("Preluare date cumpãrare pentru 'X'"));
}

TEST_F(FieldSetTest, LandPriceFollowsSurfaceTimesPricePerSquareMetre) {
  PanouTest& f = open();
  RecordFieldSet& c = *f.Campuri;
  c.Combo3->setListIndex(1);  // "EURO/m²"
  EXPECT_FALSE(f.caseta(3)->isLocked());
  ui::typeText(f.caseta(2), "1000");
  ui::typeText(f.caseta(3), "12.5");
  EXPECT_EQ(c.Combo2->text(), "EURO");
  EXPECT_EQ(f.caseta(23)->text(), "12500");
  EXPECT_FALSE(f.caseta(23)->isLocked());
  EXPECT_TRUE(f.caseta(3)->hasFocus());
  EXPECT_EQ(f.indicatie(), "12.50");
  // Typed in the surface, the focus ends there.
  ui::typeText(f.caseta(2), "0");
  EXPECT_EQ(f.caseta(23)->text(), "125000");
  EXPECT_TRUE(f.caseta(2)->hasFocus());
  EXPECT_EQ(f.indicatie(), "10,000");
  // A lone point reads as no number: the price stays, the currency still follows.
  c.Combo3->setListIndex(2);  // "USD/m²" empties the per-m² box
  ui::typeText(f.caseta(3), ".");
  EXPECT_EQ(c.Combo2->text(), "USD");
  EXPECT_EQ(f.caseta(23)->text(), "");
  // No unit: the price has no currency either, and ends empty and locked.
  f.caseta(3)->setText("12.5");
  ASSERT_EQ(f.caseta(23)->text(), "125000");
  c.Combo3->setListIndex(-1);
  f.caseta(3)->setText("12");
  EXPECT_EQ(c.Combo2->listIndex(), -1);
  EXPECT_EQ(f.caseta(23)->text(), "");
  EXPECT_TRUE(f.caseta(23)->isLocked());
}

TEST_F(FieldSetTest, APriceWithoutCurrencyIsLockedAndEmptiedOnce) {
  PanouTest& f = open();
  ui::TextBox* pret = f.caseta(23);
  int schimbari = 0;
  QObject::connect(pret, &ui::TextBox::Change, [&] { ++schimbari; });
  pret->setLocked(false);
  pret->setText("500");
  EXPECT_EQ(pret->text(), "");
  EXPECT_TRUE(pret->isLocked());
  EXPECT_EQ(schimbari, 2);  // the text set, then emptied; the empty text changes nothing more
}

TEST_F(FieldSetTest, AnApostropheIsRefusedOnLeavingAndTwoSuchBoxesDoNotBounce) {
  PanouTest& f = open();
  const QString mesaj = QStringLiteral("Nu poti sã folosesti caracterul special ghilimea (')!");
  ui::TextBox* client = f.caseta(0);
  // Typed, the apostrophe is dropped.
  ui::typeText(client, "O'X");
  EXPECT_EQ(client->text(), "OX");
  // Set by code, it is refused when the box is left, and the focus comes back.
  client->setText("O'X");
  boxes.expect(mesaj, platform::vbOK, "STOP");
  f.caseta(17)->setFocus();
  ASSERT_TRUE(focusIn(client));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(client->text(), "O'X");
  // Two boxes with an apostrophe: one message, the focus back in the first, and quiet.
  ui::MultiLineTextBox* adresa = f.casetaMulti(10);
  adresa->setText("Str. D'Alba");
  boxes.clearShown();
  boxes.expect(mesaj, platform::vbOK, "STOP");
  adresa->setFocus();
  ASSERT_TRUE(focusIn(client));
  EXPECT_FALSE(waitUntil([&] { return boxes.shown().size() > 1; }, 200));
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(client->hasFocus());
  // An empty box is left without a word.
  client->setText(QString());
  f.caseta(17)->setFocus();
  ASSERT_TRUE(focusIn(f.caseta(17)));
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(FieldSetTest, CurrencyChooserStatesAndClearing) {
  PanouTest& f = open();
  RecordFieldSet& c = *f.Campuri;
  ui::TextBox* pret = f.caseta(23);
  EXPECT_TRUE(pret->isLocked());
  // A new record: open for typing, emptied by every choice.
  c.Combo2->setListIndex(0);  // "LEI"
  EXPECT_FALSE(pret->isLocked());
  ui::typeText(pret, "500");
  c.Combo2->setListIndex(1);  // "EURO"
  EXPECT_EQ(pret->text(), "");
  EXPECT_FALSE(pret->isLocked());
  // A record taken for changing shows its amount in the chosen currency.
  f.preluat = true;
  f.rand = {{20, 6000.0}, {21, -1.0}, {22, 1500.0}, {37, QVariant()}, {38, 350.0}};
  const struct {
    ui::ComboBox* alegere;
    int index;
    ui::TextBox* caseta;
    const char* text;
    bool blocata;
  } pasi[] = {{c.Combo2, 0, pret, "6000", false},        {c.Combo2, 1, pret, "1500", false},
              {c.Combo2, 2, pret, "", false},            {c.Combo2, 3, pret, "", true},
              {c.Combo3, 1, f.caseta(3), "350", false}, {c.Combo3, 2, f.caseta(3), "", false}};
  for (const auto& p : pasi) {
    SCOPED_TRACE(p.alegere->list(p.index).toStdString());
    p.alegere->setListIndex(p.index);
    EXPECT_EQ(p.caseta->text(), QLatin1String(p.text));
    EXPECT_EQ(p.caseta->isLocked(), p.blocata);
  }
  // Delete or Esc leave no currency, and the box locked and empty with it.
  c.Combo2->setListIndex(1);
  ASSERT_EQ(pret->text(), "1500");
  c.Combo2->setFocus();
  ui::pressKey(c.Combo2, Qt::Key_Delete);
  EXPECT_EQ(c.Combo2->listIndex(), -1);
  EXPECT_EQ(pret->text(), "");
  EXPECT_TRUE(pret->isLocked());
  c.Combo3->setListIndex(1);
  c.Combo3->setFocus();
  ui::pressKey(c.Combo3, Qt::Key_Escape);
  EXPECT_EQ(c.Combo3->listIndex(), -1);
  EXPECT_EQ(f.caseta(3)->text(), "");
  EXPECT_TRUE(f.caseta(3)->isLocked());
  // The apostrophe changes no choice.
  c.Combo3->setListIndex(2);
  ui::typeText(c.Combo3, "'");
  EXPECT_EQ(c.Combo3->listIndex(), 2);
}
