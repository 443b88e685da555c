// The record detail window as a user meets it: opened from the browser, clicked with the
// mouse as the window system delivers clicks (the focus arrives before the press), kept in
// front, titled after the row it shows, its panel's caption and its state boxes' colours.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>

#include "detail/detail_browser_fixture.h"

using namespace detail_test;

namespace {

// A click as the window system delivers it: to the window, which finds the control under
// the pointer and gives it the focus before the press reaches it.
void userClick(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* top = w->window();
  ASSERT_NE(top->windowHandle(), nullptr);
  const QPointF at(w->mapTo(top, w->rect().center()));
  const QPointF global(top->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, at, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(top->windowHandle(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(top->windowHandle(), &release);
  ui::processEvents();
}

class DetailScreen : public BrowserDetailTest {
 protected:
  static qint64 fundal(const QWidget* w) { return w->property("tx_backColor").toLongLong(); }
};

}  // namespace

TEST_F(DetailScreen, OpenedByF3OrThePopUpItIsTitledAfterTheRowItShows) {
  Form2& b = browser("vanzari", "cod like 'V%'", "V1");
  Form7& f = opened();
  EXPECT_EQ(f.caption(), "Detaliere date cod V1");
  f.Command2->click();
  ASSERT_TRUE(browserBack());

  // "Preluare date pentru modificare" (F3 and the grid's pop-up) on another row.
  ASSERT_TRUE(b.Data1->recordset().findFirst({QStringLiteral("cod"), QStringLiteral("V3")}));
  b.xpre2_Click();
  ASSERT_TRUE(f.visible());
  EXPECT_EQ(text(f, "txtFields(0)"), "MIHAI STAN");
  EXPECT_EQ(f.caption(), "Detaliere date cod V3");
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}

TEST_F(DetailScreen, EachActivationKeepsTheWindowInFrontOfTheMainWindow) {
  browser("vanzari", "cod like 'V%'", "V2");
  Form7& f = opened();
  ASSERT_TRUE(testing_support::waitUntil([&] { return ui::activeForm() == &f; }));
  EXPECT_TRUE(f.isTopmost());
  ASSERT_NE(f.windowHandle(), nullptr);
  // Transient for the main window: every window manager keeps it above that window.
  EXPECT_EQ(f.windowHandle()->transientParent(), ui::form<MainFrame>().windowHandle());
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}

TEST_F(DetailScreen, ThePanelsCaptionIsKeptButNotDrawnOverItsFrames) {
  browser("vanzari", "cod like 'V%'", "V1");
  Form7& f = opened();
  ui::activate(&f);
  EXPECT_EQ(f.Frame0->caption(), QString::fromUtf8("Preluare date vânzare pentru 'ION POP'"));
  // The panel looks the same whatever its caption: nothing is drawn over "Date generale".
  const QImage cuTitlu = f.Frame0->grab().toImage();
  f.Frame0->setCaption(QString());
  const QImage faraTitlu = f.Frame0->grab().toImage();
  EXPECT_TRUE(cuTitlu == faraTitlu);
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}

TEST_F(DetailScreen, TheStateBoxesKeepTheColoursOfTheirTicksWhenTheFocusMoves) {
  browser("vanzari", "cod like 'V%'", "V3");  // cancelled: "Anulare" ticked
  Form7& f = opened();
  ui::activate(&f);
  ui::CheckBox* anulare = f.Campuri->Check1.at(12);
  ui::CheckBox* tranzactionare = f.Campuri->Check1.at(13);
  ui::CheckBox* intermediar = f.Campuri->Check3;
  QWidget* client = f.Campuri->txtFields.at(0);
  ASSERT_EQ(anulare->value(), 1);

  userClick(tranzactionare);
  ASSERT_EQ(tranzactionare->value(), 1);
  EXPECT_EQ(anulare->value(), 0);
  userClick(client);
  ASSERT_TRUE(client->hasFocus());
  EXPECT_EQ(fundal(tranzactionare), RecordFieldSet::kEvidentiere);
  EXPECT_EQ(fundal(anulare), RecordFieldSet::kAlb);

  userClick(anulare);
  ASSERT_EQ(anulare->value(), 1);
  userClick(client);
  EXPECT_EQ(fundal(anulare), RecordFieldSet::kCyan);
  EXPECT_EQ(fundal(tranzactionare), RecordFieldSet::kAlb);

  // "Etaj intermediar" keeps the window's colour through the focus.
  const qint64 albastru = fundal(intermediar);
  userClick(intermediar);
  EXPECT_EQ(intermediar->value(), 1);
  EXPECT_EQ(fundal(intermediar), albastru);
  userClick(client);
  EXPECT_EQ(fundal(intermediar), albastru);
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}

TEST_F(DetailScreen, ARightClickOpensAListThatHasNotTheFocusTheFirstTime) {
  browser("vanzari", "cod like 'V%'", "V1");
  Form7& f = opened();
  ui::activate(&f);
  ui::ListBox* zona = f.List1[3];
  ui::ListBox* confort = f.List1[6];
  for (const char* s : {"<ORICE>", "DECOMANDAT", "SEMIDECOMANDAT"}) confort->addItem(s);
  ASSERT_TRUE(f.Combo1.at(2)->hasFocus());

  // A location list opens to its items, 288 twips each; the next right click closes it.
  userClick(zona, Qt::RightButton);
  EXPECT_TRUE(zona->hasFocus());
  EXPECT_NEAR(ui::height(zona), zona->listCount() * 288.0, 15);
  userClick(zona, Qt::RightButton);
  EXPECT_DOUBLE_EQ(ui::height(zona), 288);

  // Another list, closed, while the focus is elsewhere: it opens to its frame.
  ui::setHeight(confort, 288);
  f.Combo1.at(2)->setFocus();
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.Combo1.at(2)->hasFocus(); }));
  userClick(confort, Qt::RightButton);
  EXPECT_TRUE(confort->hasFocus());
  EXPECT_DOUBLE_EQ(ui::height(confort), f.Campuri->inaltime_extinsa(6));
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}
