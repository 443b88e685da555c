// The record detail window as a user meets it: opened from the browser, clicked with the
// mouse as the window system delivers clicks (the focus arrives before the press), kept in
// front, titled after the row it shows, its panel's caption and its state boxes' colours;
// in the running program on the screens of 1600x1000 and 1024x768, its width, its controls
// and its price box after it settled.
#include <chrono>
#include <optional>
#include <thread>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QWindow>

#include "app/main_window.h"
#include "data/field_input_rules.h"
#include "detail/detail_browser_fixture.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "support/key_bursts.h"
#include "support/program_window.h"
#include "support/screen_check.h"

using namespace detail_test;

namespace {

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
  ASSERT_TRUE(testing_support::hasTheKeyboard(f));  // the user clicks once the window is there
  ui::CheckBox* anulare = f.Campuri->Check1.at(12);
  ui::CheckBox* tranzactionare = f.Campuri->Check1.at(13);
  ui::CheckBox* intermediar = f.Campuri->Check3;
  QWidget* client = f.Campuri->txtFields.at(0);
  ASSERT_EQ(anulare->value(), 1);

  testing_support::mouseClick(*tranzactionare);
  ASSERT_EQ(tranzactionare->value(), 1);
  EXPECT_EQ(anulare->value(), 0);
  testing_support::mouseClick(*client);
  ASSERT_TRUE(client->hasFocus());
  EXPECT_EQ(fundal(tranzactionare), RecordFieldSet::kEvidentiere);
  EXPECT_EQ(fundal(anulare), RecordFieldSet::kAlb);
  for (const QWidget* b : {anulare, tranzactionare, intermediar}) EXPECT_TRUE(testing_support::textReadable(*b));

  testing_support::mouseClick(*anulare);
  ASSERT_EQ(anulare->value(), 1);
  testing_support::mouseClick(*client);
  EXPECT_EQ(fundal(anulare), RecordFieldSet::kCyan);
  EXPECT_EQ(fundal(tranzactionare), RecordFieldSet::kAlb);
  for (const QWidget* b : {anulare, tranzactionare}) EXPECT_TRUE(testing_support::textReadable(*b));

  // "Etaj intermediar" keeps the window's colour through the focus.
  const qint64 albastru = fundal(intermediar);
  testing_support::mouseClick(*intermediar);
  EXPECT_EQ(intermediar->value(), 1);
  EXPECT_EQ(fundal(intermediar), albastru);
  testing_support::mouseClick(*client);
  EXPECT_EQ(fundal(intermediar), albastru);
  EXPECT_TRUE(testing_support::textReadable(*intermediar));
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}

TEST_F(DetailScreen, ARightClickOpensAListThatHasNotTheFocusTheFirstTime) {
  browser("vanzari", "cod like 'V%'", "V1");
  Form7& f = opened();
  ui::activate(&f);
  ASSERT_TRUE(testing_support::hasTheKeyboard(f));  // the user clicks once the window is there
  ui::ListBox* zona = f.List1[3];
  ui::ListBox* confort = f.List1[6];
  for (const char* s : {"<ORICE>", "DECOMANDAT", "SEMIDECOMANDAT"}) confort->addItem(s);
  ASSERT_TRUE(f.Combo1.at(2)->hasFocus());

  // A location list opens to its items, 288 twips each; the next right click closes it.
  testing_support::mouseClick(*zona, Qt::RightButton);
  EXPECT_TRUE(zona->hasFocus());
  EXPECT_NEAR(ui::height(zona), zona->listCount() * 288.0, 15);
  testing_support::mouseClick(*zona, Qt::RightButton);
  EXPECT_DOUBLE_EQ(ui::height(zona), 288);

  // Another list, closed, while the focus is elsewhere: it opens to its frame.
  ui::setHeight(confort, 288);
  f.Combo1.at(2)->setFocus();
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.Combo1.at(2)->hasFocus(); }));
  testing_support::mouseClick(*confort, Qt::RightButton);
  EXPECT_TRUE(confort->hasFocus());
  EXPECT_DOUBLE_EQ(ui::height(confort), f.Campuri->inaltime_extinsa(6));
  f.Command2->click();
  ASSERT_TRUE(browserBack());
}

// ---- In the running program, on the screens of the screen tests ----

namespace {

class DetailInTheProgram : public testing_support::SystemTest {
 protected:
  ~DetailInTheProgram() override { boxes.clearShown(); }
  // Offers priced so that every digit of the price box counts.
  void adaugaPreturi() {
    platform::db::Database db = folder.open();
    int k = 0;
    for (double pret : kPreturi)
      testing_support::insertOffer(db, "vanzari",
                                   {{"data", testing_support::sampleDay()}, {"cod", QString("P%1").arg(++k)},
                                    {"Client", QString("CLIENT %1").arg(k)}, {"EURO", pret}});
  }
  // "Raport cãutãri si corelatii", then "Cãutare" with no criterion: every offer not transacted.
  Form2& browserWithAllOffers(MDIForm1& m) {
    EXPECT_TRUE(ui::chooseMenuItem(m.xxxrap));
    Form2& b = ui::form<Form2>();
    EXPECT_TRUE(testing_support::settle(b));
    boxes.expect(QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor "
                                   "ofertelor netranzactionate?"),
                 platform::vbYes, "INFO");
    EXPECT_TRUE(ui::click(b.Command1));
    EXPECT_TRUE(testing_support::settle(b));
    return b;
  }
  // The row opened by a double click, the window settled with the keyboard its own.
  static Form7& openRowWithTheKeys(Form2& b, const QString& cod) {
    Form7& f = openRow(b, cod);
    EXPECT_TRUE(testing_support::settle(f));
    EXPECT_TRUE(testing_support::hasTheKeyboard(f));
    return f;
  }
  // A double click on the row of the code in the browser's grid, whose first press gives
  // the grid the keyboard as the window system's does.
  static Form7& openRow(Form2& b, const QString& cod) {
    platform::db::Recordset& rs = b.Data1->recordset();
    rs.moveFirst();
    EXPECT_TRUE(rs.findFirst({QStringLiteral("cod"), cod}));
    QTableView* grid = b.TDBGrid1->view();
    testing_support::mouseClick(*grid->viewport(),
                                grid->visualRect(grid->model()->index(rs.absolutePosition(), 3)).center());
    b.TDBGrid1->doubleClickCell(rs.absolutePosition(), 3);
    Form7& f = ui::form<Form7>();
    EXPECT_TRUE(f.visible());
    return f;
  }
  // The main window minimised from its title bar: it goes into the notification area.
  static ::testing::AssertionResult intoTheTray(MDIForm1& m) {
    m.setState(ui::vbMinimized);
    ui::processEvents();  // the window system tells the state too
    if (testing_support::waitUntil([&] { return !m.isVisible(); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main window did not go into the tray";
  }
  // The browser's grid has the keyboard: Down, from the keyboard, moves it to the next row
  // (back where it stood afterwards).
  static ::testing::AssertionResult gridHasTheKeyboard(Form2& b) {
    const int row = b.TDBGrid1->row();
    testing_support::keyboardKey(Qt::Key_Down);
    if (b.TDBGrid1->row() != row + 1) {
      const QWidget* focus = QApplication::focusWidget();
      return ::testing::AssertionFailure() << "Down left the grid on row " << b.TDBGrid1->row() << "; the keyboard is on "
                                           << (focus ? focus->metaObject()->className() + std::string(" ") +
                                                           focus->objectName().toStdString()
                                                     : std::string("none"));
    }
    testing_support::keyboardKey(Qt::Key_Up);
    return ::testing::AssertionSuccess();
  }
  // Where every visible control of the window stands, in the window's pixels.
  static QList<QPair<QString, QRect>> places(const QWidget& f) {
    QList<QPair<QString, QRect>> out{{QStringLiteral("window"), f.geometry()}};
    for (const QWidget* w : f.findChildren<QWidget*>())
      if (w->isVisible() && !w->objectName().isEmpty())
        out.append({w->objectName(), QRect(w->mapTo(&f, QPoint(0, 0)), w->size())});
    return out;
  }
  static constexpr double kPreturi[] = {715.33, 83000, 1234567.89};
};

}  // namespace

// Opened from the browser the window takes its width once and keeps it: a second layout
// changes nothing, nothing it sets widens the window, and every control stays in it; at
// every opening its frame, title bar included, stands on the screen.
TEST_F(DetailInTheProgram, OpenedFromTheBrowserItKeepsItsWidthWithEveryControlInPlace) {
  adaugaPreturi();
  const QStringList texte = {"715.33", "83000", "1234567.89"};
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    for (int k = 0; k < texte.size(); ++k) {
      SCOPED_TRACE(texte[k].toStdString());
      Form7& f = openRow(b, QString("P%1").arg(k + 1));
      const int latime = f.width();
      ASSERT_TRUE(testing_support::settle(f, 2000, 8000));
      EXPECT_EQ(f.width(), latime);
      EXPECT_LE(f.frameGeometry().width(), size.width());
      // Its frame, title bar first, on the screen at every opening (the window system's
      // frame under xcb).
      EXPECT_TRUE(testing_support::frameOnScreen(f));

      // A second pass of the layout changes nothing.
      const auto inainte = places(f);
      f.Form_Resize();
      ASSERT_TRUE(testing_support::settle(f));
      EXPECT_EQ(places(f), inainte);

      // The panel is wider than the window on purpose; what it holds is still checked.
      EXPECT_TRUE(testing_support::controlsInside(f, {"Frame0"}));
      EXPECT_TRUE(testing_support::noOverlaps(f));
      // Every caption is whole in its place.
      for (const QLabel* l : f.Frame0->findChildren<QLabel*>()) {
        if (l->isVisible() && !l->text().trimmed().isEmpty()) {
          EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text().trimmed()), l->width()) << l->objectName().toStdString();
        }
      }
      for (QWidget* w : {static_cast<QWidget*>(f.Command3), static_cast<QWidget*>(f.Command4),
                         static_cast<QWidget*>(f.Command2), static_cast<QWidget*>(f.StatusBar1->panel(2))}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size())));
      }
      EXPECT_TRUE(testing_support::statusTexts(*f.StatusBar1).value(1).startsWith("EURO/USD = "));

      // The price shows whole, beside its currency.
      auto* pret = qobject_cast<ui::TextBox*>(f.Campuri->txtFields.at(23));
      ASSERT_NE(pret, nullptr);
      EXPECT_EQ(pret->text(), texte[k]);
      EXPECT_EQ(f.Campuri->Combo2->text(), "EURO");
      EXPECT_LE(pret->fontMetrics().horizontalAdvance(pret->text()) + 8, pret->width());
      testing_support::saveScreenshot(QString("detail-%1-%2").arg(testing_support::screenName(size)).arg(k + 1));

      f.Command2->click();
      ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
    }
    // F3 on another row than the last one shown: the title names the row shown.
    platform::db::Recordset& rs = b.Data1->recordset();
    rs.moveFirst();
    ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), QStringLiteral("P2")}));
    ui::activate(&b);  // the user's click brings the main window back to the front
    b.TDBGrid1->clickCell(rs.absolutePosition(), 3);
    testing_support::keyboardKey(Qt::Key_F3);
    Form7& f = ui::form<Form7>();
    ASSERT_TRUE(f.visible());
    EXPECT_EQ(f.caption(), "Detaliere date cod P2");
    EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields.at(23)), "83000");
    EXPECT_TRUE(testing_support::frameOnScreen(f));
    f.Command2->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
  }
}

// An any-price record (EURO -1): the price chooser shows "<ORICE>" whole beside its arrow,
// the price box starts after it; the same on a second opening in the same program.
TEST_F(DetailInTheProgram, AnAnyPriceRecordShowsItsChooserWhole) {
  {
    platform::db::Database db = folder.open();
    testing_support::insertOffer(db, "vanzari",
                                 {{"data", testing_support::sampleDay()}, {"cod", "ORICE1"}, {"Client", "ORICARE"},
                                  {"EURO", -1}, {"USD", -1}, {"Lei", -1}});
  }
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      Form7& f = openRow(b, "ORICE1");
      ASSERT_TRUE(testing_support::settle(f));
      ui::ComboBox* alegator = f.Campuri->Combo2;
      EXPECT_EQ(alegator->text(), "<ORICE>");
      EXPECT_TRUE(testing_support::textShownWhole(*alegator));
      QWidget* pret = f.Campuri->txtFields.at(23);
      EXPECT_GE(pret->geometry().left(), alegator->geometry().right()) << "the price box starts after the chooser";
      EXPECT_GT(pret->width(), 0);
      EXPECT_TRUE(testing_support::noOverlaps(f));
      EXPECT_TRUE(testing_support::controlsInside(f, {"Frame0"}));
      testing_support::saveScreenshot(QString("detail-any-price-%1-%2").arg(testing_support::screenName(size)).arg(pass));
      f.Command2->click();
      ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
    }
  }
}

// Tab walks the detail window's fields in their columns, top to bottom in each: from "Cod"
// to "Optiune", "Imobil", "Client" and "Tel client", then the location's column.
TEST_F(DetailInTheProgram, TabFollowsTheFieldsColumnByColumn) {
  adaugaPreturi();
  testing_support::RunningProgram program(testing_support::oneTestScreen(testing_support::kSmallScreen));
  Form2& b = browserWithAllOffers(program.main());
  for (const char* cod : {"P1", "P2"}) {
    SCOPED_TRACE(cod);
    Form7& f = openRow(b, cod);
    ASSERT_TRUE(testing_support::settle(f));
    f.Campuri->Combo1.at(2)->setFocus();
    ASSERT_TRUE(testing_support::waitUntil([&] { return f.Campuri->Combo1.at(2)->hasFocus(); }));
    QStringList pasi;
    for (int i = 0; i < 5; ++i) {
      testing_support::keyboardKey(Qt::Key_Tab);
      QWidget* w = QApplication::focusWidget();
      while (w && w->objectName().isEmpty()) w = w->parentWidget();
      pasi << (w ? w->objectName() : QString());
    }
    EXPECT_EQ(pasi, QStringList({"List1(9)", "List1(5)", "txtFields(0)", "txtFields(1)", "List1(0)"}));
    f.Command2->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
  }
}

// The detail window, opened twice, is transient for the main window and above it, as the
// window system holds it (the X server's WM_TRANSIENT_FOR and _NET_WM_STATE under xcb);
// closed, it gives the keyboard back to the main window and to the browser's grid it was
// opened from: Down moves to the next row and F3 works again, without a click.
TEST_F(DetailInTheProgram, TheWindowSystemKeepsItAboveTheMainWindowAndGetsTheKeysBack) {
  adaugaPreturi();
  testing_support::RunningProgram program(testing_support::kTestScreens.first());
  Form2& b = browserWithAllOffers(program.main());
  bool xServer = false;
  for (const char* cod : {"P1", "P2"}) {
    SCOPED_TRACE(cod);
    Form7& f = openRow(b, cod);
    ASSERT_TRUE(testing_support::settle(f));
    ASSERT_NE(f.windowHandle(), nullptr);
    const QWindow* main = program.main().windowHandle();
    EXPECT_EQ(f.windowHandle()->transientParent(), main);
    if (testing_support::windowSystemProperty(f, "WM_TRANSIENT_FOR")) {
      xServer = true;
      const QString parent = "window id # " + testing_support::windowIdText(program.main());
      EXPECT_TRUE(testing_support::waitUntil(
          [&] { return testing_support::windowSystemProperty(f, "WM_TRANSIENT_FOR") == parent; }))
          << "WM_TRANSIENT_FOR: " << testing_support::windowSystemProperty(f, "WM_TRANSIENT_FOR")->toStdString()
          << ", the main window is " << parent.toStdString();
      EXPECT_TRUE(testing_support::waitUntil([&] {
        return testing_support::windowSystemProperty(f, "_NET_WM_STATE")->split(", ").contains("_NET_WM_STATE_ABOVE");
      })) << "_NET_WM_STATE: " << testing_support::windowSystemProperty(f, "_NET_WM_STATE")->toStdString();
    }
    f.Command2->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
    ASSERT_TRUE(testing_support::hasTheKeyboard(program.main())) << "the main window has the keyboard back";
    EXPECT_TRUE(gridHasTheKeyboard(b));
  }
  // F3 from the keyboard, no click before it.
  testing_support::keyboardKey(Qt::Key_F3);
  EXPECT_TRUE(ui::form<Form7>().visible()) << "F3 reached the browser";
  ui::form<Form7>().Command2->click();
  ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
  if (!xServer) GTEST_SKIP() << "the X server's hints (WM_TRANSIENT_FOR, _NET_WM_STATE) are read under xcb only";
}

// A message box over the detail window, opened by a key (Tab out of the client box of a
// record stored with an apostrophe) and left by Return or by Esc pressed and let go as a
// user types them, tapped or held down, stays closed: the key that closed it is spent
// there, its repeats too, and the box, the focus back in the client box, is shown once for
// each Tab.
TEST_F(DetailInTheProgram, AMessageBoxLeftByAKeyStaysClosed) {
  adaugaPreturi();
  ASSERT_EQ(folder.open().execute("update vanzari set Client = ? where cod = 'P1'", {QString("ION O'NEIL")}), 1);
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    Form7& f = openRowWithTheKeys(b, "P1");
    auto* client = qobject_cast<QLineEdit*>(f.Campuri->txtFields.at(0));
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(client->text(), "ION O'NEIL");
    testing_support::mouseClick(*client);
    ASSERT_TRUE(client->hasFocus());
    {
      const testing_support::MsgBoxScript::ShownOnScreen onScreen(boxes);
      for (int closing : {Qt::Key_Return, Qt::Key_Escape})
        for (int heldMs : {0, testing_support::kKeyHeldMs}) {
          SCOPED_TRACE(std::string(closing == Qt::Key_Return ? "Return" : "Esc") + (heldMs > 0 ? " held" : " tapped"));
          EXPECT_EQ(testing_support::messageBoxesLeftByKey(f, Qt::Key_Tab, closing, heldMs).join(" / ").toStdString(),
                    kMesajApostrof.toStdString());
          EXPECT_TRUE(testing_support::waitUntil([&] { return client->hasFocus(); }));
        }
    }
    f.Command2->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
  }
}

// The main window minimised from its title bar (it goes into the notification area) and
// restored by a press on its icon while the detail window is open: the main window comes
// back with the keyboard, whose browser the detail window disabled; the keyboard goes on to
// the detail window, shown again where it stood; closed, the detail window gives it back to
// the browser's grid. Again with the window manager standing still (a busy machine) from the
// press on the icon until the detail window, closed at once, is gone: the window manager,
// answering late, never shows the closed window again or gives it the keyboard, and the
// detail window opened next comes up on the screen with the keyboard, not minimised. And again
// with the window manager standing still from the moment the main window leaves for the
// tray, before it has taken the window back: the press on the icon, coming before the
// window manager has let the window go, still brings the main window back on the screen. And
// the main window minimised by a press on its frame's minimise button (the X server's mouse;
// the window manager activates the main window at the press) while the user types in the
// detail window: the main window goes into the tray, and back, the detail window has the
// keyboard with its typing, the keys typed next going on there.
TEST_F(DetailInTheProgram, AfterTheMainWindowIsRestoredTheDetailWindowHasTheKeyboard) {
  adaugaPreturi();
  const struct {
    const char* how;
    int stillFromThePressMs;
    int stillFromTheHideMs;
    bool byItsButton = false;
  } passes[] = {{"", 0, 0},
                {", the window manager standing still from the press on the icon", 700, 0},
                {", the window manager standing still from the window's going into the tray", 0, 700},
                {", minimised by its frame's button while the user types in the detail window", 0, 0, true}};
  for (const QSize& size : testing_support::kTestScreens) {
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    MDIForm1& m = program.main();
    for (const auto& pass : passes) {
      // The window manager stands still, and draws a frame, only where there is one (the run
      // under xcb).
      if ((pass.stillFromThePressMs + pass.stillFromTheHideMs > 0 || pass.byItsButton) &&
          !testing_support::windowManagerRuns())
        continue;
      SCOPED_TRACE(testing_support::screenName(size).toStdString() + pass.how);
      Form7& f = openRowWithTheKeys(b, "P2");
      ASSERT_FALSE(b.isEnabled());
      auto* client = qobject_cast<QLineEdit*>(f.Campuri->txtFields.at(0));
      ASSERT_NE(client, nullptr);
      if (pass.byItsButton) {
        testing_support::mouseClick(*client);
        testing_support::typeOnTheKeyboard(QStringLiteral("{End}xy"));
      }
      const QString typed = client->text();
      std::optional<testing_support::WindowManagerStopped> stillFromTheHide;
      const QMetaObject::Connection atTheHide =
          QObject::connect(m.windowHandle(), &QWindow::visibleChanged, [&](bool shown) {
            if (!shown && pass.stillFromTheHideMs > 0 && !stillFromTheHide) stillFromTheHide.emplace(pass.stillFromTheHideMs);
          });
      bool intoTray = false;
      if (pass.byItsButton) {
        intoTray = testing_support::pressFrameMinimise(m) && testing_support::waitUntil([&] { return !m.isVisible(); });
      } else {
        intoTray = intoTheTray(m);
      }
      QObject::disconnect(atTheHide);
      ASSERT_TRUE(intoTray) << "the main window went into the tray";
      {
        const testing_support::WindowManagerStopped still(pass.stillFromThePressMs);
        emit m.tray->LeftButtonDown();  // a press on the icon
        ASSERT_TRUE(testing_support::waitUntil([&] { return m.isVisible(); }));
        if (pass.stillFromThePressMs == 0) {
          ASSERT_TRUE(testing_support::settle(m));
          EXPECT_TRUE(f.isVisible());
          EXPECT_TRUE(testing_support::hasTheKeyboard(f)) << "the keyboard is on the detail window, not the disabled browser";
          EXPECT_TRUE(testing_support::frameOnScreen(f));
          if (pass.byItsButton) {
            EXPECT_TRUE(client->hasFocus()) << "the keyboard back in the client box";
            testing_support::typeOnTheKeyboard(QStringLiteral("z"));
            EXPECT_EQ(client->text().toStdString(), (typed + "z").toStdString()) << "the typing goes on";
          }
        } else {
          ui::processEvents();  // the events of the activation over, the keyboard is handed on
        }
        f.Command2->click();  // "&Iesire"
        ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
      }
      stillFromTheHide.reset();
      EXPECT_TRUE(testing_support::hasTheKeyboard(m));
      EXPECT_TRUE(testing_support::frameOnScreen(m));
      EXPECT_FALSE(f.isVisible());
      EXPECT_TRUE(gridHasTheKeyboard(b));
    }
  }
}

// The detail window closed by each of its roads ("&Iesire", its menu's "&Iesire", its title
// bar's close box), and by "&Iesire" while the window manager stands still 0.7 s, as on a busy
// machine (the browser is enabled again, 200 ms after the close, before the window system
// has given any window the keyboard): the keyboard is back in the browser's grid it was
// opened from, at each screen size.
TEST_F(DetailInTheProgram, AfterTheDetailWindowClosesTheBrowsersGridHasTheKeyboard) {
  adaugaPreturi();
  const struct {
    const char* how;
    int stillMs;
    std::function<void(Form7&)> close;
  } closes[] = {{"\"&Iesire\"", 0, [](Form7& f) { EXPECT_TRUE(ui::click(f.Command2)); }},
                {"its menu's \"&Iesire\"", 0, [](Form7& f) { EXPECT_TRUE(ui::chooseMenuItem(f.xxxies)); }},
                {"its title bar's close box", 0, [](Form7& f) { f.close(); }},
                {"\"&Iesire\", the window manager standing still", 700,
                 [](Form7& f) { EXPECT_TRUE(ui::click(f.Command2)); }}};
  for (const QSize& size : testing_support::kTestScreens) {
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    for (const auto& c : closes) {
      if (c.stillMs > 0 && !testing_support::windowManagerRuns()) continue;  // the run under xcb only
      SCOPED_TRACE(testing_support::screenName(size).toStdString() + ", closed by " + c.how);
      Form7& f = openRowWithTheKeys(b, "P2");
      {
        const testing_support::WindowManagerStopped still(c.stillMs);
        c.close(f);
        ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
      }
      EXPECT_FALSE(f.isVisible());
      EXPECT_TRUE(testing_support::hasTheKeyboard(program.main()));
      EXPECT_TRUE(gridHasTheKeyboard(b));
    }
  }
}

// The day typed into the detail window's date box after a click on it, as it is written or
// as its digits alone, is the day "&Modificare" stores for the record.
TEST_F(DetailInTheProgram, ADayTypedAfterAClickIsTheDayStored) {
  adaugaPreturi();
  const QDate zile[] = {QDate(2025, 11, 3), QDate::currentDate().addDays(-5)};
  {
    platform::db::Database db = folder.open();
    for (const QDate& zi : zile) {
      ASSERT_GE(db.execute("delete from valute where data = ?", {zi}), 0);
      ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4, 5)", {zi}), 1);
    }
  }
  const std::pair<QDate, QString> tastate[] = {{zile[0], "03/11/2025"}, {zile[1], zile[1].toString("ddMMyyyy")}};
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    ASSERT_EQ(folder.open().execute("update vanzari set data = ?, Optiune = '<VANZARE>', imobil = '<APARTAMENT>' "
                                    "where cod = 'P1'",
                                    {testing_support::sampleDay()}),
              1);
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    for (const auto& [zi, tastat] : tastate) {
      SCOPED_TRACE(tastat.toStdString());
      Form7& f = openRowWithTheKeys(b, "P1");
      testing_support::typeDateAfterClick(*f.DTPicker1, tastat);
      EXPECT_EQ(f.DTPicker1->value(), zi);
      boxes.expect("Confirmati modificarea ofertei cu codul 'P1'?", platform::vbYes, "INFO");
      ASSERT_TRUE(ui::click(f.Command3));  // "&Modificare"
      EXPECT_EQ(boxes.pending(), 0);
      ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
      EXPECT_EQ(testing_support::scalar(folder, "select data from vanzari where cod = 'P1'").toDate(), zi);
    }
  }
}

// A click on the tick or the name a closed list shows (Utilitati, Confort) only opens the
// list, with the item pressed still under the pointer; a click on the open list ticks; a right
// click on the open list, wherever it lands, folds it onto its first tick. "&Modificare", Da:
// the record keeps its lists as stored.
TEST_F(DetailInTheProgram, APressOnTheTickOfAClosedListOnlyOpensIt) {
  {
    platform::db::Database db = folder.open();
    for (const char* u : {"CANALIZARE", "CATV"})
      ASSERT_EQ(db.execute("insert into utilitati (utilitati) values (?)", {QString::fromLatin1(u)}), 1);
    testing_support::insertOffer(db, "vanzari",
                                 {{"data", testing_support::sampleDay()}, {"cod", "P9"}, {"Client", "CLIENT 9"},
                                  {"EURO", 83000}, {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"},
                                  {"utilitati", "<CANALIZARE><CATV><CURENT>"}, {"confort", "<II>"}});
  }
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    Form7& f = openRowWithTheKeys(b, "P9");
    // Each list folds as the next one takes the keyboard.
    for (auto part : {testing_support::ItemPart::Tick, testing_support::ItemPart::Name})
      for (int lista : {11, 6}) EXPECT_TRUE(testing_support::aPressOnAClosedListOnlyOpensIt(*f.List1[lista], part));
    for (int lista : {11, 6}) EXPECT_TRUE(testing_support::aRightClickFoldsItOntoItsFirstTick(*f.List1[lista]));
    EXPECT_EQ(testing_support::tickedItems(f.List1[11]).join(", ").toStdString(), "CANALIZARE, CATV, CURENT");
    EXPECT_EQ(testing_support::tickedItems(f.List1[6]).join(", ").toStdString(), "II");
    boxes.expect("Confirmati modificarea ofertei cu codul 'P9'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f.Command3));  // "&Modificare"
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
    EXPECT_EQ(testing_support::scalar(folder, "select utilitati from vanzari where cod = 'P9'").toString().toStdString(),
              "<CANALIZARE><CATV><CURENT>");
    EXPECT_EQ(testing_support::scalar(folder, "select confort from vanzari where cod = 'P9'").toString().toStdString(),
              "<II>");
  }
}

// A click on an item's name in the detail window's lists Imobil, Zona and Strada ticks it as a
// click on its square does, and a click on the name of a ticked item unticks it; the first
// click on a folded list only opens it. "&Modificare", Da: the lists are stored as ticked.
TEST_F(DetailInTheProgram, AClickOnAnItemsNameTicksIt) {
  {
    platform::db::Database db = folder.open();
    testing_support::insertOffer(db, "vanzari",
                                 {{"data", testing_support::sampleDay()}, {"cod", "P8"}, {"Client", "CLIENT NUME"},
                                  {"EURO", 64000}, {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"},
                                  {"zona", "<TITAN>"}, {"strada", "<BRAILEI>"}});
  }
  const struct {
    int lista;
    const char* coloana;
    QStringList clicked;  // the names clicked, in order
    const char* stored;
  } liste[] = {{5, "imobil", {"GARSONIERA", "APARTAMENT"}, "<GARSONIERA>"},
               {3, "zona", {"MILITARI"}, "<MILITARI><TITAN>"},
               {4, "strada", {"CUZA VODA"}, "<BRAILEI><CUZA VODA>"}};
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    ASSERT_EQ(folder.open().execute(
                  "update vanzari set imobil = '<APARTAMENT>', zona = '<TITAN>', strada = '<BRAILEI>' where cod = 'P8'"),
              1);
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    Form7& f = openRowWithTheKeys(b, "P8");
    for (const auto& l : liste) {
      SCOPED_TRACE(l.coloana);
      ui::ListBox* lista = f.List1[l.lista];
      const QStringList before = testing_support::tickedItems(lista);
      const int closed = lista->height();
      testing_support::mouseClick(*lista->viewport(),
                                  testing_support::namePoint(*lista, lista->indexAt(QPoint(2, 2)).row()));
      ASSERT_TRUE(lista->hasFocus() && lista->height() > closed) << "the click opened the list";
      ASSERT_EQ(testing_support::tickedItems(lista), before) << "the click that opened the list ticked nothing";
      for (const QString& nume : l.clicked) {
        const QList<QListWidgetItem*> items = lista->findItems(nume, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nume.toStdString();
        const bool ticked = items[0]->checkState() == Qt::Checked;
        lista->scrollToItem(items[0]);  // scrolled to, as a user does with the wheel
        ASSERT_TRUE(testing_support::settle(f));
        testing_support::mouseClick(*lista->viewport(), testing_support::namePoint(*lista, lista->row(items[0])));
        EXPECT_EQ(items[0]->checkState() == Qt::Checked, !ticked) << "a click on " << nume.toStdString();
      }
      testing_support::keyboardKey(Qt::Key_Escape);  // the list folds
      ASSERT_TRUE(testing_support::settle(f));
    }
    boxes.expect("Confirmati modificarea ofertei cu codul 'P8'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f.Command3));  // "&Modificare"
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
    for (const auto& l : liste)
      EXPECT_EQ(testing_support::scalar(folder, QStringLiteral("select %1 from vanzari where cod = 'P8'").arg(l.coloana))
                    .toString()
                    .toStdString(),
                l.stored);
  }
}

// Alt+I runs the window's exit, as a click on "&Iesire" does (the button and the window's
// menu "&Iesire" share the letter): the window goes and the browser has the keyboard back;
// twice, the second time from a field clicked into.
TEST_F(DetailInTheProgram, AltIExitsTheWindow) {
  adaugaPreturi();
  for (const QSize& size : testing_support::kTestScreens) {
    SCOPED_TRACE(testing_support::screenName(size).toStdString());
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      Form7& f = openRowWithTheKeys(b, "P1");
      if (pass == 2) testing_support::mouseClick(*f.Campuri->txtFields.at(0));
      testing_support::tapOnTheKeyboard(Qt::Key_I, Qt::AltModifier);
      ASSERT_TRUE(testing_support::waitUntil([&] { return !f.visible() && b.isEnabled(); })) << "the window closed";
      EXPECT_TRUE(testing_support::hasTheKeyboard(program.main()));
    }
  }
}

// The option list holds one value, in the detail window as in the entry panel: one click on
// another option, on its name or on its square, or the arrow to it and Space, ticks it and
// unticks the option stored, the status line naming it; "Modificare" stores it (the row read
// back). Each gesture turns the offer's option to the other one of the agency's two.
TEST_F(DetailInTheProgram, OneGestureOnAnotherOptionReplacesTheOneStored) {
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4.62, 4.97)", {QDate::currentDate()}), 1);
    testing_support::insertOffer(db, "vanzari",
                                 {{"data", QDate::currentDate()}, {"cod", "R1"}, {"Client", "CLIENT CHIRIE GARSONIERA"},
                                  {"EURO", 450}, {"Optiune", "<INCHIRIERE>"}, {"imobil", "<GARSONIERA>"},
                                  {"zona", "<TITAN>"}});
  }
  const auto stored = [&] {
    return testing_support::scalar(folder, "select Optiune from vanzari where cod = 'R1'").toString();
  };
  enum class Gesture { Name, Tick, Keys };
  const auto change = [&](ui::ListBox& list, Gesture gesture) {
    const QString before = stored().mid(1).chopped(1);
    const QString after = before == "VANZARE" ? QStringLiteral("INCHIRIERE") : QStringLiteral("VANZARE");
    const QList<QListWidgetItem*> old = list.findItems(before, Qt::MatchExactly);
    const QList<QListWidgetItem*> now = list.findItems(after, Qt::MatchExactly);
    ASSERT_EQ(old.size(), 1);
    ASSERT_EQ(now.size(), 1);
    ASSERT_EQ(testing_support::tickedItems(&list), QStringList{before}) << "the option stored is shown";
    // The first click on the folded list opens it.
    const int closed = list.height();
    testing_support::mouseClick(*list.viewport(),
                                testing_support::namePoint(list, list.indexAt(QPoint(2, 2)).row()));
    ASSERT_TRUE(list.hasFocus() && list.height() > closed) << "the click opened the list";
    ASSERT_EQ(testing_support::tickedItems(&list), QStringList{before});
    const int target = list.row(now[0]);
    switch (gesture) {
      case Gesture::Name:
        testing_support::mouseClick(*list.viewport(), testing_support::namePoint(list, target));
        break;
      case Gesture::Tick:
        testing_support::mouseClick(*list.viewport(), testing_support::tickPoint(list, target));
        break;
      case Gesture::Keys:
        while (list.currentRow() != target) {
          const int from = list.currentRow();
          testing_support::tapOnTheKeyboard(from < target ? Qt::Key_Down : Qt::Key_Up);
          ASSERT_NE(list.currentRow(), from) << "the arrow moved nothing";
        }
        testing_support::tapOnTheKeyboard(Qt::Key_Space);
        break;
    }
    EXPECT_EQ(testing_support::tickedItems(&list), QStringList{after}) << "one gesture on " << after.toStdString();
  };
  const Gesture gestures[] = {Gesture::Name, Gesture::Tick, Gesture::Keys};
  const char* const names[] = {"a click on the name", "a click on the square", "the arrow and Space"};

  testing_support::RunningProgram program(testing_support::oneTestScreen(testing_support::kLargeScreen));
  MDIForm1& m = program.main();
  {
    SCOPED_TRACE("the entry panel");
    ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));  // "&Oferte"
    Form1& f1 = ui::form<Form1>();
    ASSERT_TRUE(testing_support::settle(f1));
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE(names[g]);
      int row = -1;
      for (int r = 0; r < f1.TDBGrid1->rowCount() && row < 0; ++r)
        if (testing_support::shownCell(*f1.TDBGrid1, r, "cod") == "R1") row = r;
      ASSERT_GE(row, 0) << "the offer is among the day's";
      f1.TDBGrid1->clickCell(row, 1);
      f1.TDBGrid1->view()->setFocus();
      testing_support::keyboardKey(Qt::Key_Return);  // into the panel
      ASSERT_TRUE(testing_support::settle(f1));
      ASSERT_EQ(f1.Combo1[2]->text(), "R1") << "the offer is in the panel";
      const QString before = stored();
      change(*f1.List1[9], gestures[g]);
      const QString chosen = testing_support::tickedItems(f1.List1[9]).value(0);
      boxes.expect("Confirmati modificarea ofertei cu codul 'R1'?", platform::vbYes, "INFO");
      ASSERT_TRUE(ui::chooseMenuItem(f1.xxxmod));  // "Modificare"
      EXPECT_EQ(boxes.pending(), 0);
      ASSERT_TRUE(testing_support::settle(f1));
      EXPECT_NE(stored(), before);
      EXPECT_EQ(stored(), "<" + chosen + ">");
    }
  }
  {
    SCOPED_TRACE("the detail window");
    ASSERT_TRUE(ui::chooseMenuItem(ui::form<Form1>().xinchide));  // "&Iesire"
    Form2& b = browserWithAllOffers(m);
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE(names[g]);
      Form7& f = openRowWithTheKeys(b, "R1");
      const QString before = stored();
      change(*f.List1[9], gestures[g]);
      const QString chosen = testing_support::tickedItems(f.List1[9]).value(0);
      EXPECT_EQ(f.StatusBar1->panelText(1), chosen);
      boxes.expect("Confirmati modificarea ofertei cu codul 'R1'?", platform::vbYes, "INFO");
      ASSERT_TRUE(ui::click(f.Command3));  // "&Modificare"
      EXPECT_EQ(boxes.pending(), 0);
      ASSERT_TRUE(testing_support::waitUntil([&] { return b.isEnabled(); }));
      EXPECT_NE(stored(), before);
      EXPECT_EQ(stored(), "<" + chosen + ">");
    }
  }
}

// "&Modificare" (Alt+M), its question answered Da (Return), and Down typed three times on: in
// the gesture's burst, before the question is on the screen, and at 30 and 40 ms a key once it
// is; in the burst again with the save and the close taking 3.5 s (a busy machine) while the
// Downs wait. The record is saved, the window closes, and the browser's grid stands three rows
// on from the row saved: no Down is lost.
namespace {
// A window that takes its time to hide (the machine busy), its keys waiting meanwhile.
class SlowToHide : public QObject {
 public:
  SlowToHide(QWidget& window, int ms) : ms_(ms) {
    if (ms_ > 0) window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) std::this_thread::sleep_for(std::chrono::milliseconds(ms_));
    return false;
  }

 private:
  int ms_;
};
}  // namespace

TEST_F(DetailInTheProgram, EveryDownTypedOnAfterTheSaveMovesTheBrowsersGrid) {
  adaugaPreturi();
  {
    platform::db::Database db = folder.open();
    for (int k = 4; k <= 6; ++k)
      testing_support::insertOffer(db, "vanzari",
                                   {{"data", testing_support::sampleDay()}, {"cod", QString("P%1").arg(k)},
                                    {"Client", QString("CLIENT %1").arg(k)}, {"EURO", 1000.0 * k}});
    ASSERT_GE(db.execute("update vanzari set Optiune = '<VANZARE>', imobil = '<APARTAMENT>'"), 1);
  }
  const QString question = QStringLiteral("Confirmati modificarea ofertei cu codul 'P1'?");
  for (const QSize& size : testing_support::kTestScreens) {
    testing_support::RunningProgram program(size);
    Form2& b = browserWithAllOffers(program.main());
    const struct {
      int ms;      // between the keys typed on once the question is on the screen; 0: in the burst
      int slowMs;  // the close's own time, the Downs waiting meanwhile
    } cases[] = {{0, 0}, {30, 0}, {40, 0}, {0, 3500}};
    for (const auto [ms, slowMs] : cases) {
      SCOPED_TRACE(testing_support::screenName(size).toStdString() + ", " +
                   (ms == 0 ? std::string("before the question is on the screen") : std::to_string(ms) + " ms a key") +
                   (slowMs > 0 ? ", the close taking " + std::to_string(slowMs) + " ms" : std::string()));
      Form7& f = openRowWithTheKeys(b, "P1");
      SlowToHide slow(f, slowMs);
      {
        const testing_support::MsgBoxScript::ShownOnScreen onScreen(boxes);
        const QStringList asked =
            ms == 0 ? testing_support::typeThroughTheQuestions("{Alt+M}{Return}{Down}{Down}{Down}", 0)
                    : QStringList{testing_support::answerAndTypeOn(Qt::Key_M, Qt::AltModifier, Qt::Key_Return,
                                                                   "{Down}{Down}{Down}", ms)};
        EXPECT_EQ(asked.join(" / ").toStdString(), question.toStdString());
      }
      ASSERT_TRUE(testing_support::waitUntil(
          [&] { return b.isEnabled() && !f.isVisible() && !b.Timer2->isEnabled() && !b.Timer6->isEnabled(); }));
      EXPECT_TRUE(testing_support::settle(b));
      EXPECT_TRUE(testing_support::hasTheKeyboard(program.main()));
      platform::db::Recordset& rs = b.Data1->recordset();
      const int row = b.TDBGrid1->row();
      rs.moveFirst();
      ASSERT_TRUE(rs.findFirst({QStringLiteral("cod"), QStringLiteral("P1")}));
      EXPECT_EQ(row, rs.absolutePosition() + 3) << "three rows on from the row of P1";
    }
  }
}
