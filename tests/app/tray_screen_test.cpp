// The main window's roads into the notification area and back, in the running program on the
// screens of 1600x1000 and 1024x768: back from it the menu bar shows the menus of the window
// active in it; a message box that waits for its answer while the main window is there is
// reached by a press on the icon, or brings the main window back when it opens; without a
// notification area the main window minimises as any window; and a window manager that
// keeps the iconic state of the window it let go gives it back at once. Under xcb the
// desktop's notification area is a test's own (NotificationArea) and its icon is pressed
// with the X server's mouse; elsewhere the press is the icon's signal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/record_field_set.h"
#include "offers/offers_window.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "platform/ui/window_hints.h"
#include "support/notification_area.h"
#include "support/program_window.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

class TrayInTheProgram : public ProgramScreenTest {
 protected:
  ~TrayInTheProgram() override { ui::setTrayAvailableForTests(std::nullopt); }

  // The desktop's notification area: the test's own under xcb (the program asks the
  // desktop whether it has one), the program told it has one elsewhere.
  void useTheNotificationArea() {
    if (area_.present()) ui::setTrayAvailableForTests(std::nullopt);
    else ui::setTrayAvailableForTests(true);
  }
  // The main window minimised from its title bar: it goes into the notification area (its
  // icon docked there under xcb).
  ::testing::AssertionResult intoTheNotificationArea(MDIForm1& m) {
    m.setState(ui::vbMinimized);
    ui::processEvents();  // the window system tells the state too
    if (!waitUntil([&] { return !m.isVisible(); })) return ::testing::AssertionFailure() << "the main window stayed";
    if (area_.present() && !area_.icon()) return ::testing::AssertionFailure() << "no icon in the notification area";
    return ::testing::AssertionSuccess();
  }
  // A press of the left button on the program's icon: the X server's mouse on the icon
  // docked in the test's area under xcb, the icon's signal elsewhere.
  void pressTheIcon(MDIForm1& m) {
    if (area_.present()) EXPECT_TRUE(area_.pressIcon());
    else emit m.tray->LeftButtonDown();
  }
  // The menus the main window's menu bar shows (the bar on screen, each menu with its place
  // in it), by caption.
  static QStringList shownMenus(MDIForm1& m) {
    QStringList out;
    QMenuBar* bar = m.menuBar();
    if (!bar->isVisible()) return out;
    for (QAction* a : bar->actions())
      if (a->isVisible() && !bar->actionGeometry(a).isEmpty()) out << a->text();
    return out;
  }
  // The menu bar holds the window's own visible menus, the very items (its "&Iesire" is the
  // window's), shown.
  static ::testing::AssertionResult menuBarIsTheWindows(MDIForm1& m, const ui::Form& f) {
    QList<QAction*> own;
    QStringList captions;
    for (ui::MenuItem* i : f.menus())
      if (i->isVisible()) {
        own << i;
        captions << i->caption();
      }
    if (m.menuBar()->actions() != own || shownMenus(m) != captions)
      return ::testing::AssertionFailure() << "the menu bar shows \"" << shownMenus(m).join("\", \"").toStdString()
                                           << "\", not the menus of " << f.objectName().toStdString() << ": \""
                                           << captions.join("\", \"").toStdString() << "\"";
    return ::testing::AssertionSuccess();
  }
  // The question of "Cãuta&re" without a criterion, which the browser asks.
  static QString intrebareFaraCriterii() {
    return QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor ofertelor "
                             "netranzactionate?");
  }
  // Runs `whileOpen` once the message box `open` shows is on screen, then closes a box still
  // open (a check that failed) so that the test goes on.
  static void withTheBoxOpen(const std::function<void()>& open, const std::function<void(QMessageBox&)>& whileOpen) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || seen) return;
      seen = true;
      poll.stop();
      const QPointer<QMessageBox> guard(box);
      whileOpen(*box);
      if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the box is still open: closed by code";
        guard->reject();
      }
    });
    poll.start();
    open();
    EXPECT_TRUE(seen) << "no message box was shown";
  }

  // A key pressed and let go on the keyboard, which answers the box that has it.
  static void answerByKey(QMessageBox& box, int key) {
    keyOnTheKeyboard(key, true);
    keyOnTheKeyboard(key, false);
    EXPECT_TRUE(waitUntil([&] { return !box.isVisible(); })) << "the box took no key";
  }

  NotificationArea area_;
};

}  // namespace

// The browser active in the main window, the main window minimised into the notification
// area and brought back by a press on its icon, several times: the menu bar shows the
// browser's menus, its "&Iesire" the browser's own, as before the main window went away.
TEST_F(TrayInTheProgram, BackFromTheNotificationAreaTheMenuBarShowsTheBrowsersMenus) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    Form2& b = browserOnEveryOffer(m);
    ASSERT_TRUE(menuBarIsTheWindows(m, b));
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE(time);
      ASSERT_TRUE(intoTheNotificationArea(m));
      pressTheIcon(m);
      ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
      ASSERT_TRUE(settle(m));
      EXPECT_TRUE(hasTheKeyboard(m));
      EXPECT_EQ(ui::activeForm(), &b);
      EXPECT_TRUE(menuBarIsTheWindows(m, b));
    }
  }
}

// A message box waiting for its answer over the main window ("Cãuta&re" of the browser
// without a criterion), the main window minimised: it goes into the notification area, the
// box with it (a window manager minimises a box with the window it stands over). A press on
// the icon brings the main window back and the box over it, with the keyboard; Return
// answers it and the search runs. A box that opens while the main window is in the
// notification area brings the main window back and stands over it with the keyboard.
TEST_F(TrayInTheProgram, AMessageBoxWaitingWhileTheMainWindowIsAwayIsReachable) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    ASSERT_TRUE(ui::chooseMenuItem(m.xxxrap));  // "Raport cãutãri si corelatii": the criteria
    Form2& b = ui::form<Form2>();
    ASSERT_TRUE(settle(b));
    ASSERT_FALSE(b.TDBGrid1->isVisible()) << "no search yet";
    MsgBoxScript::ShownOnScreen onScreen(boxes);
    withTheBoxOpen([&] { mouseClick(*b.Command1); },
                   [&](QMessageBox& box) {
                     EXPECT_EQ(box.text().simplified(), intrebareFaraCriterii().simplified());
                     ASSERT_TRUE(hasTheKeyboard(box));
                     ASSERT_TRUE(intoTheNotificationArea(m));
                     pressTheIcon(m);
                     ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
                     ASSERT_TRUE(settle(m));
                     EXPECT_TRUE(box.isVisible());
                     EXPECT_FALSE(box.isMinimized());
                     ASSERT_TRUE(hasTheKeyboard(box)) << "the box is back over the main window";
                     EXPECT_TRUE(frameOnScreen(box));
                     answerByKey(box, Qt::Key_Return);  // "&Da"
                   });
    ASSERT_TRUE(settle(b));
    EXPECT_FALSE(shownRows(*b.TDBGrid1).isEmpty()) << "the search ran";
    EXPECT_TRUE(menuBarIsTheWindows(m, b));

    // A box that opens while the main window is in the notification area (a command of the
    // browser run meanwhile).
    ASSERT_TRUE(intoTheNotificationArea(m));
    withTheBoxOpen([&] { b.Command1_Click(); },
                   [&](QMessageBox& box) {
                     EXPECT_EQ(box.text().simplified(), intrebareFaraCriterii().simplified());
                     EXPECT_TRUE(m.isVisible()) << "the main window is back";
                     ASSERT_TRUE(hasTheKeyboard(box));
                     EXPECT_TRUE(frameOnScreen(box));
                     answerByKey(box, Qt::Key_Escape);  // no answer: nothing searched
                   });
    ASSERT_TRUE(settle(m));
    EXPECT_TRUE(hasTheKeyboard(m));
    EXPECT_TRUE(menuBarIsTheWindows(m, b));
  }
}

// The notification area went away (the desktop's panel closed) after the main window went
// into it and came back: the next minimise is an ordinary one, the window minimised on the
// screen where the desktop can bring it back, never hidden with no way back.
TEST_F(TrayInTheProgram, WithTheNotificationAreaGoneTheMainWindowMinimisesAsAnyWindow) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    ASSERT_TRUE(settle(m));  // as the user finds it after the login
    ASSERT_TRUE(intoTheNotificationArea(m));
    pressTheIcon(m);
    ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
    ASSERT_TRUE(settle(m));

    if (area_.present()) {
      area_.goAway();
      ASSERT_TRUE(waitUntil([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
    } else {
      ui::setTrayAvailableForTests(false);
    }
    m.setState(ui::vbMinimized);
    ui::processEvents();
    ASSERT_TRUE(waitUntil([&] { return m.isMinimized(); }));
    EXPECT_TRUE(m.isVisible()) << "minimised where the desktop brings it back";
    EXPECT_FALSE(m.tray->isAdded());
  }
}

// The main window back from the notification area at once, maximised and with the keyboard,
// under the window manager of the run and under one that, like fluxbox, keeps the iconic
// state of the window it let go while it was minimised and lists its hints as Qt takes
// fluxbox's (Qt then reports the window minimised as it is mapped again): the program never
// waits out its time for the window manager, and the window stays on the screen.
TEST_F(TrayInTheProgram, BackFromTheNotificationAreaAtOnceWhateverTheWindowManagerKeeps) {
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  for (const QSize& size : kTestScreens) {
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    ASSERT_TRUE(settle(m));  // as the user finds it after the login
    for (const bool keepsIconic : {false, true, false}) {
      SCOPED_TRACE(screenName(size).toStdString() + (keepsIconic ? ", the iconic state kept" : ""));
      std::optional<HiddenStateUnlisted> asFluxbox;
      if (keepsIconic && xServer) {
        asFluxbox.emplace();
        ASSERT_TRUE(asFluxbox->inEffect());
      }
      ASSERT_TRUE(intoTheNotificationArea(m));
      if (keepsIconic && xServer) {
        ASSERT_TRUE(keepIconicStateOnceLetGo(m));
      }
      const int ranOut = ui::withdrawalWaitsRunOut();
      pressTheIcon(m);
      ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
      EXPECT_EQ(ui::withdrawalWaitsRunOut(), ranOut) << "the program waited its whole time for the window manager";
      ASSERT_TRUE(settle(m));
      EXPECT_TRUE(m.isVisible()) << "the main window went back to the notification area";
      EXPECT_EQ(m.state(), ui::vbMaximized);
      EXPECT_TRUE(hasTheKeyboard(m));
      EXPECT_TRUE(frameOnScreen(m));
    }
  }
  if (!xServer) GTEST_SKIP() << "a window manager's WM_STATE is kept under xcb only";
}

// A date half typed in the offers window ("1/1" in Data) when the main window goes into the
// notification area: back from it, under the window manager of the run and under one that,
// like fluxbox, keeps the iconic state of the window it let go, the keyboard is in Data again
// with "1/1" still being typed (never taken as 01/01 at the hide, nor left behind while the
// keyboard went to Cod); the rest of the date typed there, Tab, the code, F9: the offer is
// stored on the day typed.
TEST_F(TrayInTheProgram, BackFromTheNotificationAreaADateHalfTypedGoesOnWhateverTheWindowManager) {
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  const QDate zi(2027, 1, 1);
  ASSERT_EQ(folder.open().execute("insert into valute (data, usd, euro) values (?, 4.5, 5.1)", {zi}), 1);
  RunningProgram program(oneTestScreen(kSmallScreen));
  useTheNotificationArea();
  MDIForm1& m = program.main();
  ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));  // "&Oferte"
  Form1& f = ui::form<Form1>();
  ASSERT_TRUE(settle(f));
  ASSERT_TRUE(hasTheKeyboard(f));
  int n = 0;
  for (const bool keepsIconic : {false, true}) {
    SCOPED_TRACE(keepsIconic ? "the iconic state kept" : "the window manager of the run");
    std::optional<HiddenStateUnlisted> asFluxbox;
    if (keepsIconic && xServer) {
      asFluxbox.emplace();
      ASSERT_TRUE(asFluxbox->inEffect());
    }
    typeDateAfterClick(*f.DTPicker1, QStringLiteral("1/1"));
    ASSERT_TRUE(f.DTPicker1->isTyping());
    const std::optional<QDate> inainte = f.DTPicker1->value();
    ASSERT_TRUE(intoTheNotificationArea(m));
    if (keepsIconic && xServer) {
      ASSERT_TRUE(keepIconicStateOnceLetGo(m));
    }
    EXPECT_EQ(f.DTPicker1->value(), inainte) << "the date half typed taken at the hide";
    pressTheIcon(m);
    ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
    ASSERT_TRUE(settle(m));
    ASSERT_TRUE(hasTheKeyboard(m));
    EXPECT_EQ(QApplication::focusWidget(), f.DTPicker1) << "the keyboard back in Data";
    EXPECT_TRUE(f.DTPicker1->isTyping());
    EXPECT_EQ(f.DTPicker1->text().toStdString(), "1/1");
    EXPECT_EQ(f.DTPicker1->value(), inainte);
    // The rest of the date, the code, the option, F9 ("Adaugare").
    const QString cod = QStringLiteral("IS-14%1").arg(n++);
    typeOnTheKeyboard(QStringLiteral("/2027{Tab}") + cod);
    EXPECT_EQ(f.DTPicker1->value(), zi);
    ui::ListBox* optiune = f.List1[9];
    for (int i = 0; i < optiune->listCount(); ++i)
      if (optiune->list(i) == QLatin1String("VANZARE"))  // the first press on a folded list opens it
        for (int press = 0; press < 2 && !optiune->isChecked(i); ++press) optiune->setChecked(i, true);
    typeOnTheKeyboard(QStringLiteral("{F9}"));
    EXPECT_TRUE(waitUntil([&] { return !f.Timer5->isEnabled() && !f.Timer2->isEnabled(); }));
    ASSERT_TRUE(settle(f));
    EXPECT_EQ(scalar(folder, "select data from vanzari where cod = ?", {cod}).toDate(), zi);
  }
}
