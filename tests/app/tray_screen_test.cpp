// The main window's roads into the notification area and back, in the running program on the
// screens of 1600x1000 and 1024x768: back from it the menu bar shows the menus of the window
// active in it; a message box that waits for its answer while the main window is there is
// reached by a press on the icon, or brings the main window back when it opens; the program's
// other windows go with it and come back over it, the one that had the keyboard active, also
// when the window manager minimised it at its button's request; a work window closed before
// comes not back, nor after another program was activated; without a notification area the
// main window minimises as any window; and a window manager that keeps the iconic state of the
// window it let go gives it back at once. Under xcb the desktop's notification area is a
// test's own (NotificationArea) and its icon is pressed with the X server's mouse; elsewhere
// the press is the icon's signal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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
#include "platform/ui/date_picker.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "platform/ui/window_hints.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "support/notification_area.h"
#include "support/program_window.h"
#include "support/screen_check.h"
#include "support/wait_until.h"


namespace ui = platform::ui;
using namespace testing_support;

namespace {

class TrayInTheProgram : public ProgramScreenTest {
 protected:
  // The desktop's notification area (ProgramTray).
  void useTheNotificationArea() { tray_.use(); }
  ::testing::AssertionResult intoTheNotificationArea(MDIForm1& m) { return tray_.mainWindowInto(m); }
  void pressTheIcon(MDIForm1& m) { tray_.pressTheIcon(m); }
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

  ProgramTray tray_;
  NotificationArea& area_ = tray_.area();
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
// under the window manager of the run and under ones as fluxbox: one that keeps the iconic
// state of the window it let go while it was minimised and lists its hints as Qt takes
// fluxbox's (Qt then reports the window minimised as it is mapped again), and one that gave the
// window a size of its own meanwhile and reports it behind the press on the icon (Qt's showing
// would give the window back the size the program last heard of, which takes it out of the
// maximised state): the program never waits out its time for the window manager, and the
// window stays on the screen, maximised.
TEST_F(TrayInTheProgram, BackFromTheNotificationAreaAtOnceWhateverTheWindowManagerKeeps) {
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  const struct {
    const char* name;
    bool keepsIconic;
    bool sizeReportedBehindThePress;
  } ways[] = {{"as the run's window manager has it", false, false},
              {"the iconic state kept", true, false},
              {"the iconic state kept, its own size reported behind the press", true, true},
              {"as the run's window manager has it, again", false, false}};
  for (const QSize& size : kTestScreens) {
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    ASSERT_TRUE(settle(m));  // as the user finds it after the login
    for (const auto& way : ways) {
      SCOPED_TRACE(screenName(size).toStdString() + ", " + way.name);
      std::optional<HiddenStateUnlisted> asFluxbox;
      if (way.keepsIconic && xServer) {
        asFluxbox.emplace();
        ASSERT_TRUE(asFluxbox->inEffect());
      }
      ASSERT_TRUE(intoTheNotificationArea(m));
      if (way.keepsIconic && xServer) {
        ASSERT_TRUE(keepIconicStateOnceLetGo(m));
      }
      const int ranOut = ui::withdrawalWaitsRunOut();
      if (way.sizeReportedBehindThePress && area_.present()) {
        // The size it would have un-maximised, where the window manager would put it.
        const QRect available = m.screen()->availableGeometry();
        const QRect ownSize(available.topLeft() + QPoint(40, 30), available.size() * 3 / 4);
        const std::optional<QRect> icon = area_.icon();
        ASSERT_TRUE(icon);
        ASSERT_TRUE(clickWithAGeometryReportBehind(icon->center(), m, ownSize));
      } else {
        pressTheIcon(m);
      }
      ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
      EXPECT_EQ(ui::withdrawalWaitsRunOut(), ranOut) << "the program waited its whole time for the window manager";
      ASSERT_TRUE(settle(m));
      EXPECT_TRUE(m.isVisible()) << "the main window went back to the notification area";
      EXPECT_EQ(m.state(), ui::vbMaximized);
      EXPECT_TRUE(hasTheKeyboard(m));
      EXPECT_TRUE(frameOnScreen(m));
    }
  }
  if (!xServer) GTEST_SKIP() << "a window manager's WM_STATE and its reports are kept under xcb only";
}

namespace {

// The main window as a user finds it with no work window open in it: titled "Tarvexa", no
// child's buttons in its menu bar, no child shown or active in it.
::testing::AssertionResult noWorkWindowShown(MDIForm1& m) {
  if (m.windowTitle() != QLatin1String("Tarvexa"))
    return ::testing::AssertionFailure() << "the main window is titled \"" << m.windowTitle().toStdString() << "\"";
  if (const QWidget* corner = m.menuBar()->cornerWidget(Qt::TopRightCorner); corner && corner->isVisible())
    return ::testing::AssertionFailure() << "the menu bar holds a maximised child's buttons";
  for (const QMdiSubWindow* s : m.mdiArea()->subWindowList())
    if (s->isVisible())
      return ::testing::AssertionFailure() << "\"" << s->windowTitle().toStdString() << "\" is shown in the main window";
  if (const QMdiSubWindow* s = m.mdiArea()->activeSubWindow())
    return ::testing::AssertionFailure() << "\"" << s->windowTitle().toStdString() << "\" is the active child, hidden";
  return ::testing::AssertionSuccess();
}

// Whether the window stands over every other window at its middle, as the X server stacks
// them under xcb; the offscreen platform stacks no windows: there the check passes.
::testing::AssertionResult onTop(const QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return ::testing::AssertionSuccess();
  const QPoint middle = window.mapToGlobal(window.rect().center());
  const QWidget* top = QApplication::topLevelAt(middle);
  if (top == &window) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << (top ? top->windowTitle().toStdString() : std::string("nothing"))
                                       << "\" stands over \"" << window.windowTitle().toStdString() << "\"";
}

// Whether the user sees the window over the main window, as the X server stacks them under
// xcb: at no point of it (its middle, its corners and the middles of its sides) does the main
// window, maximised, stand over it (another window of the program worked in may). The offscreen
// platform stacks no windows: there the check passes.
::testing::AssertionResult seenOverTheMainWindow(const QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return ::testing::AssertionSuccess();
  const QRect r = window.rect().adjusted(4, 4, -4, -4);
  for (const int x : {r.left(), r.center().x(), r.right()})
    for (const int y : {r.top(), r.center().y(), r.bottom()}) {
      const QPoint at = window.mapToGlobal(QPoint(x, y));
      const QWidget* top = QApplication::topLevelAt(at);
      if (top == nullptr || qobject_cast<const MDIForm1*>(top) != nullptr)
        return ::testing::AssertionFailure() << "\"" << (top ? top->windowTitle().toStdString() : std::string("nothing"))
                                             << "\" stands over \"" << window.windowTitle().toStdString() << "\" at ("
                                             << x << ", " << y << ")";
    }
  return ::testing::AssertionSuccess();
}

}  // namespace

// The offers window and the browser, each closed by its "Iesire", by Alt+I and by its frame's
// close box, stay closed whatever brings the main window back: another program activated and
// the main window clicked, the notification area and a press on its icon. The main window then
// reads "Tarvexa", with no child's buttons in its menu bar and no child shown; F5 afterwards
// shows the browser maximised in its frame, filling the main window.
TEST_F(TrayInTheProgram, AWorkWindowClosedStaysClosedWhateverBringsTheMainWindowBack) {
  const struct {
    const char* name;
    std::function<ui::Form&(MDIForm1&)> open;
    std::function<ui::MenuItem*(ui::Form&)> exit;
  } children[] = {{"the offers window",
                   [](MDIForm1& m) -> ui::Form& {
                     EXPECT_TRUE(ui::chooseMenuItem(m.xxvz));  // "&Oferte"
                     return ui::form<Form1>();
                   },
                   [](ui::Form& f) { return static_cast<Form1&>(f).xinchide; }},
                  {"the browser",
                   [](MDIForm1& m) -> ui::Form& {
                     EXPECT_TRUE(ui::chooseMenuItem(m.xxxrap));  // "Raport cãutãri si corelatii"
                     return ui::form<Form2>();
                   },
                   [](ui::Form& f) { return static_cast<Form2&>(f).xxxclose; }}};
  enum class Close { Exit, AltI, CloseBox };
  const struct {
    const char* name;
    Close how;
  } closes[] = {{"\"Iesire\"", Close::Exit}, {"Alt+I", Close::AltI}, {"the close box", Close::CloseBox}};
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    const QPoint clearOfControls(m.width() / 2, m.height() * 2 / 3);  // the empty main window
    for (const auto& child : children) {
      for (const auto& close : closes) {
        SCOPED_TRACE(std::string(child.name) + " closed by " + close.name);
        ui::Form& f = child.open(m);
        ASSERT_TRUE(settle(f));
        ASSERT_TRUE(shownMaximised(f));
        ASSERT_TRUE(hasTheKeyboard(m));
        switch (close.how) {
          case Close::Exit: ASSERT_TRUE(ui::chooseMenuItem(child.exit(f))); break;
          case Close::AltI: tapOnTheKeyboard(Qt::Key_I, Qt::AltModifier); break;
          case Close::CloseBox: ASSERT_TRUE(clickFrameClose(f)); break;
        }
        ASSERT_TRUE(waitUntil([&] { return !f.visible(); })) << "the window closed";
        ASSERT_TRUE(settle(m));
        EXPECT_TRUE(noWorkWindowShown(m)) << "closed";
        {
          AnotherProgram other;
          ASSERT_TRUE(activateByAClick(m, clearOfControls));
        }
        ASSERT_TRUE(settle(m));
        EXPECT_TRUE(noWorkWindowShown(m)) << "after another program";
        ASSERT_TRUE(intoTheNotificationArea(m));
        pressTheIcon(m);
        ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
        ASSERT_TRUE(settle(m));
        EXPECT_TRUE(noWorkWindowShown(m)) << "back from the notification area";
        EXPECT_TRUE(hasTheKeyboard(m));
      }
    }
    tapOnTheKeyboard(Qt::Key_F5);  // "Raport cãutãri si corelatii"
    Form2& b = ui::form<Form2>();
    ASSERT_TRUE(waitUntil([&] { return b.visible(); }));
    ASSERT_TRUE(settle(b));
    EXPECT_TRUE(shownMaximised(b));
    EXPECT_TRUE(controlsInside(b, {"Frame3"}));
    saveScreenshot("browser_after_closed_children_" + screenName(size));
  }
}

// The rate register and both report windows open over the main window, one of them with the
// keyboard (the register with a rate half typed, the periodic report with a date half typed);
// the main window minimised by the window manager at its button's request (_NET_WM_STATE or
// WM_CHANGE_STATE), also with the hidden state unlisted as fluxbox and icewm have it, and by
// one that tells it by ICCCM's WM_STATE alone, and by one that, as fluxbox, gives the keyboard
// to the register as it minimises the main window that has it, and to each window as it maps
// it again; and by a press on its frame's minimise button (the X server's mouse: the window
// manager activates and raises the main window at the press, and minimises it at the release),
// also with the keyboard given to each window mapped; and with the per-agent report minimised
// by its own button before: the main window goes into the notification area, the windows with
// it; a press on the icon brings them back with it, each shown where it stood, normal, the one
// the user worked in on top and active (the main window itself when it was the one), what was
// typed there as typed, with the keyboard in the box typed into, and the keys typed next go on
// there.
TEST_F(TrayInTheProgram, WindowsOpenWhenTheMainWindowGoesComeBackWithItOnTop) {
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  enum class Minimise { Request, ItsButton };
  // A box of the register or the periodic report, clicked and typed into.
  const std::function<QLineEdit*()> rate = [] { return ui::form<Form4>().Text1; };
  const std::function<QLineEdit*()> reportDay = [] { return ui::form<Form13>().DTPicker1; };
  const struct {
    const char* name;
    std::function<ui::Form&()> window;
    Minimise how;
    MinimiseRequest request;
    bool hiddenStateUnlisted;
    std::function<QLineEdit*()> box;  // typed into before, and again once back
    const char* typed;
    const char* typedBack;
    bool keyboardAsFluxbox = false;  // given to the register at the minimise, to each window mapped
    bool perAgentMinimisedFirst = false;  // by its own button, before the main window goes
  } cases[] = {
      {"the register, _NET_WM_STATE", [] () -> ui::Form& { return ui::form<Form4>(); }, Minimise::Request,
       MinimiseRequest::NetWmState, false, rate, "{Ctrl+A}4.9", "7"},
      {"the periodic report, WM_CHANGE_STATE", [] () -> ui::Form& { return ui::form<Form13>(); }, Minimise::Request,
       MinimiseRequest::ChangeState, false, nullptr, "", ""},
      {"the register, WM_CHANGE_STATE, the hidden state unlisted", [] () -> ui::Form& { return ui::form<Form4>(); },
       Minimise::Request, MinimiseRequest::ChangeState, true, rate, "{Ctrl+A}5", ""},
      {"the per-agent report, _NET_WM_STATE, the hidden state unlisted", [] () -> ui::Form& { return ui::form<Form99>(); },
       Minimise::Request, MinimiseRequest::NetWmState, true, nullptr, "", ""},
      {"the register, WM_STATE alone, the hidden state unlisted", [] () -> ui::Form& { return ui::form<Form4>(); },
       Minimise::Request, MinimiseRequest::IconicStateAlone, true, nullptr, "", ""},
      {"the main window, WM_CHANGE_STATE", [] () -> ui::Form& { return ui::form<MDIForm1>(); }, Minimise::Request,
       MinimiseRequest::ChangeState, false, nullptr, "", ""},
      {"the main window, the keyboard given on as fluxbox gives it", [] () -> ui::Form& { return ui::form<MDIForm1>(); },
       Minimise::Request, MinimiseRequest::KeyboardGivenOnFirst, true, nullptr, "", "", true},
      {"the periodic report, a date half typed, the main window's minimise button pressed",
       [] () -> ui::Form& { return ui::form<Form13>(); }, Minimise::ItsButton, MinimiseRequest::NetWmState, false,
       reportDay, "1/11", "/2026"},
      {"the register, a rate half typed, the main window's minimise button pressed",
       [] () -> ui::Form& { return ui::form<Form4>(); }, Minimise::ItsButton, MinimiseRequest::NetWmState, false, rate,
       "{Ctrl+A}4,7", "7"},
      {"the register, the main window's minimise button pressed, the keyboard to each window mapped",
       [] () -> ui::Form& { return ui::form<Form4>(); }, Minimise::ItsButton, MinimiseRequest::NetWmState, true, rate,
       "{Ctrl+A}3,9", "1", true},
      {"the periodic report, the per-agent report minimised by its own button before",
       [] () -> ui::Form& { return ui::form<Form13>(); }, Minimise::Request, MinimiseRequest::ChangeState, false, nullptr,
       "", "", false, true},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    ASSERT_TRUE(settle(m));
    // The main window clicked where the windows over it leave it: its menu bar, beside the menus.
    QMenuBar& bar = *m.menuBar();
    const QPoint besideTheMenus(bar.width() - 8, bar.height() / 2);
    // F6, F7 and "Curs &valutar", each from the main window clicked again once the window
    // opened last has the keyboard.
    const auto opened = [](auto& window) {
      return waitUntil([&] { return ui::isLoaded<std::decay_t<decltype(window)>>() && window.isVisible(); }) &&
             settle(window) && hasTheKeyboard(window);
    };
    ASSERT_TRUE(activateByAClick(bar, besideTheMenus));
    tapOnTheKeyboard(Qt::Key_F6);
    ASSERT_TRUE(opened(ui::form<Form13>()));
    ASSERT_TRUE(activateByAClick(bar, besideTheMenus));
    tapOnTheKeyboard(Qt::Key_F7);
    ASSERT_TRUE(opened(ui::form<Form99>()));
    ASSERT_TRUE(activateByAClick(bar, besideTheMenus));
    ASSERT_TRUE(ui::chooseMenuItem(m.xxxcurs));
    ASSERT_TRUE(opened(ui::form<Form4>()));
    const QList<ui::Form*> windows{&ui::form<Form13>(), &ui::form<Form99>(), &ui::form<Form4>()};
    for (const auto& c : cases) {
      // A frame's button is a window manager's: pressed under xcb only.
      if (c.how == Minimise::ItsButton && !xServer) continue;
      SCOPED_TRACE(c.name);
      ui::Form& keyboard = c.window();
      ASSERT_TRUE(activateFromTheTaskBar(keyboard));
      const std::optional<QDate> dayHeld = ui::form<Form13>().DTPicker1->value();
      if (c.box) {
        QLineEdit& box = *c.box();
        if (auto* date = qobject_cast<ui::DatePicker*>(&box)) typeDateAfterClick(*date, QString());  // on the day
        else mouseClick(box);
        typeOnTheKeyboard(QString::fromLatin1(c.typed));
        ASSERT_TRUE(box.hasFocus());
      }
      if (c.perAgentMinimisedFirst) {
        ui::Form& perAgent = ui::form<Form99>();
        ASSERT_TRUE(activateFromTheTaskBar(perAgent));  // on top, its button clear of the others
        if (xServer) {
          ASSERT_TRUE(pressFrameMinimise(perAgent));
        } else {
          ASSERT_TRUE(minimiseByTheWindowManager(perAgent, MinimiseRequest::NetWmState));
        }
        ASSERT_TRUE(waitUntil([&] { return perAgent.isMinimized(); }));
        ASSERT_TRUE(activateFromTheTaskBar(keyboard));
      }
      // What each box shows now (the rate half typed, the day half typed).
      const QString rateShown = rate()->text(), dayShown = reportDay()->text();
      QMap<ui::Form*, QPoint> places;
      for (ui::Form* w : windows) places[w] = w->frameGeometry().topLeft();
      std::optional<HiddenStateUnlisted> asFluxbox;
      if (c.hiddenStateUnlisted && xServer) {
        asFluxbox.emplace();
        ASSERT_TRUE(asFluxbox->inEffect());
      }
      if (c.how == Minimise::ItsButton) {
        ASSERT_TRUE(pressFrameMinimise(m));
      } else {
        ASSERT_TRUE(minimiseByTheWindowManager(m, c.request, c.keyboardAsFluxbox ? &ui::form<Form4>() : nullptr));
      }
      ASSERT_TRUE(waitUntil([&] { return !m.isVisible(); })) << "the main window went into the notification area";
      if (area_.present()) {
        EXPECT_TRUE(area_.icon()) << "its icon is in the notification area";
      }
      for (ui::Form* w : windows)  // hidden with it, or kept minimised
        EXPECT_TRUE(!w->isVisible() || w->isMinimized()) << w->windowTitle().toStdString() << " went with it";
      std::optional<KeyboardToEachWindowMapped> focusOnMap;
      if (c.keyboardAsFluxbox && xServer) {
        focusOnMap.emplace();
        ASSERT_TRUE(focusOnMap->inEffect());
      }
      pressTheIcon(m);
      ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
      ASSERT_TRUE(settle(m));
      if (focusOnMap) {
        EXPECT_EQ(focusOnMap->windowsGiven(), 1 + windows.size()) << "each window given the keyboard as it was mapped";
        focusOnMap.reset();
      }
      EXPECT_EQ(m.state(), ui::vbMaximized);
      for (ui::Form* w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_TRUE(w->isVisible()) << "back with the main window";
        EXPECT_FALSE(w->isMinimized()) << "back on the screen";
        EXPECT_TRUE(frameOnScreen(*w));
        EXPECT_EQ(w->frameGeometry().topLeft(), places[w]) << "where it stood";
      }
      EXPECT_TRUE(hasTheKeyboard(keyboard));
      EXPECT_TRUE(onTop(keyboard));
      EXPECT_EQ(rate()->text().toStdString(), rateShown.toStdString()) << "the rate as typed";
      EXPECT_EQ(reportDay()->text().toStdString(), dayShown.toStdString()) << "the day as typed";
      if (c.box) {
        EXPECT_TRUE(c.box()->hasFocus()) << "the keyboard back in the box typed into";
        // The keys typed next go on where the user typed: the rate, the date (taken whole
        // once its year is typed).
        typeOnTheKeyboard(QString::fromLatin1(c.typedBack));
        if (c.box() == rate()) {
          EXPECT_EQ(rate()->text().toStdString(), (rateShown + QString::fromLatin1(c.typedBack)).toStdString());
        } else {
          ASSERT_TRUE(dayHeld);
          EXPECT_EQ(ui::form<Form13>().DTPicker1->value(),
                    dateAsAUserMeantIt(dayShown + QString::fromLatin1(c.typedBack), *dayHeld).date);
        }
      }
      saveScreenshot("back_with_the_main_window_" + screenName(size));
    }
  }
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

// The offers window with "ab" typed in Client, or "1/1" half typed in Data; the main window
// minimised by a press on its frame's button, or by the window manager at a request (also as
// fluxbox: the hidden state unlisted, the iconic state kept, the keyboard given to each window
// mapped), and brought back by a press on its icon; or another program activated over it: the first click
// on another box (Cod, or one clear of the other program's window; with the X server's mouse
// under xcb) takes the keyboard there, at once and after the user waited 4 s, a date half
// typed taken first, also after a press that closed a list opened meanwhile, and the keys
// typed next land in that box, the box left as it was.
TEST_F(TrayInTheProgram, BackToTheWindowTheFirstClickOnABoxTakesTheKeyboard) {
  enum class Road { NotificationAreaByItsButton, NotificationAreaByARequest, AnotherProgram };
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  const struct {
    const char* name;
    Road road;
    bool inData;  // typed in Data (else in Client)
    const char* typed;
    int waitMs;  // before the click
    bool asFluxbox = false;  // the hidden state unlisted, the keyboard given to each window mapped
    bool listOpen = false;   // the currency's list opened after the return: the click closes it
  } cases[] = {
      {"Client, the main window's minimise button", Road::NotificationAreaByItsButton, false, "ab", 0},
      {"Client, minimised at a request, the click after 4 s", Road::NotificationAreaByARequest, false, "cd", 4000},
      {"Data half typed, the main window's minimise button", Road::NotificationAreaByItsButton, true, "1/1", 0},
      {"Data half typed, minimised at a request", Road::NotificationAreaByARequest, true, "2/1", 0},
      {"Client, another program", Road::AnotherProgram, false, "ef", 0},
      {"Client, minimised at a request, the window manager as fluxbox", Road::NotificationAreaByARequest, false, "gh", 0,
       true},
      {"Data half typed, the window manager as fluxbox", Road::NotificationAreaByARequest, true, "3/1", 0, true},
      {"Client, the currency's list opened after the return", Road::NotificationAreaByARequest, false, "ij", 0, false,
       true},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));  // "&Oferte"
    Form1& f = ui::form<Form1>();
    ASSERT_TRUE(settle(f));
    auto* client = qobject_cast<QLineEdit*>(f.Campuri->txtFields.at(0));
    ASSERT_NE(client, nullptr);
    ui::ComboBox* cod = f.Campuri->Combo1.at(2);
    // "Supr. utila", at the right of the panel, clear of the other program's window.
    auto* suprafata = qobject_cast<QLineEdit*>(f.Campuri->txtFields.at(4));
    ASSERT_NE(suprafata, nullptr);
    int n = 0;
    for (const auto& c : cases) {
      // A frame's button is a window manager's: pressed under xcb only.
      if (c.road == Road::NotificationAreaByItsButton && QGuiApplication::platformName() != QLatin1String("xcb")) continue;
      SCOPED_TRACE(c.name);
      client->clear();
      cod->setText(QString());
      suprafata->clear();
      const std::optional<QDate> held = f.DTPicker1->value();
      if (c.inData) {
        typeDateAfterClick(*f.DTPicker1, QString::fromLatin1(c.typed));
        ASSERT_TRUE(f.DTPicker1->isTyping());
      } else {
        clickOnTheControl(*client);
        typeOnTheKeyboard(QString::fromLatin1(c.typed));
        ASSERT_EQ(client->text().toStdString(), c.typed);
      }
      std::optional<HiddenStateUnlisted> hiddenStateUnlisted;
      if (c.asFluxbox && xServer) {
        hiddenStateUnlisted.emplace();
        ASSERT_TRUE(hiddenStateUnlisted->inEffect());
      }
      std::optional<AnotherProgram> other;
      switch (c.road) {
        case Road::NotificationAreaByItsButton: ASSERT_TRUE(pressFrameMinimise(m)); break;
        case Road::NotificationAreaByARequest:
          ASSERT_TRUE(minimiseByTheWindowManager(m, MinimiseRequest::ChangeState));
          break;
        case Road::AnotherProgram: other.emplace(); break;  // its window stays while the user clicks
      }
      if (!other) {
        ASSERT_TRUE(waitUntil([&] { return !m.isVisible(); })) << "the main window went into the notification area";
        std::optional<KeyboardToEachWindowMapped> focusOnMap;
        if (c.asFluxbox && xServer) {
          ASSERT_TRUE(keepIconicStateOnceLetGo(m));
          focusOnMap.emplace();
          ASSERT_TRUE(focusOnMap->inEffect());
        }
        pressTheIcon(m);
        ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
        ASSERT_TRUE(settle(m));
        ASSERT_TRUE(hasTheKeyboard(m));
      }
      if (c.waitMs > 0) waitUntil([] { return false; }, c.waitMs);  // the user looks a while
      QWidget& box = other ? static_cast<QWidget&>(*suprafata) : *cod;
      if (c.listOpen) {
        // A press on the box while the list is open closes the list and is spent there, as the
        // desktop's lists spend it; the user clicks again.
        f.Campuri->Combo2->showPopup();
        ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        clickOnTheControl(box);
        ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
      }
      clickOnTheControl(box);
      const QString typedThere = QString::number(30 + ++n);
      typeOnTheKeyboard(typedThere);
      EXPECT_EQ((other ? suprafata->text() : cod->text()).toStdString(), typedThere.toStdString())
          << "the keys typed land in the box clicked";
      EXPECT_TRUE(box.hasFocus() || box.isAncestorOf(QApplication::focusWidget()));
      if (c.inData) {
        EXPECT_FALSE(f.DTPicker1->isTyping()) << "the click took the date half typed";
        ASSERT_TRUE(held);
        EXPECT_EQ(f.DTPicker1->value(), dateAsAUserMeantIt(QString::fromLatin1(c.typed), *held).date);
      } else {
        EXPECT_EQ(client->text().toStdString(), c.typed) << "Client as typed";
      }
    }
  }
}

// The rate register and the reports minimised by their own buttons, then a press on the icon,
// with the main window shown (its icon left in the notification area by an earlier minimise)
// and with the main window sent there meanwhile (its minimise button, the X server's mouse under
// xcb): every window minimised comes back normal, where it stood, where the user sees it, over
// the maximised main window; the window on top has the keyboard in the box last typed into there
// and the keys typed next go on there: the periodic report with a date half typed, the register
// with a rate half typed, worked in last; the register with a rate typed before its own minimise
// button, brought back over the offers window worked in since, whose Client stays as typed.
TEST_F(TrayInTheProgram, EveryMinimisedWindowComesBackWithTheIconTheOneWorkedInOnTop) {
  const bool xServer = QGuiApplication::platformName() == QLatin1String("xcb");
  const std::function<QLineEdit*()> client = [] {
    return qobject_cast<QLineEdit*>(ui::form<Form1>().Campuri->txtFields.at(0));
  };
  const std::function<QLineEdit*()> rate = [] { return ui::form<Form4>().Text1; };
  const std::function<QLineEdit*()> reportDay = [] { return ui::form<Form13>().DTPicker1; };
  const auto main = []() -> ui::Form& { return ui::form<MDIForm1>(); };
  const auto register_ = []() -> ui::Form& { return ui::form<Form4>(); };
  const auto periodic = []() -> ui::Form& { return ui::form<Form13>(); };
  const auto perAgent = []() -> ui::Form& { return ui::form<Form99>(); };
  const struct {
    const char* name;
    std::vector<std::function<ui::Form&()>> minimised;  // by their own buttons, in order
    std::function<ui::Form&()> workedIn;
    std::function<QLineEdit*()> box;  // clicked and typed into
    const char* typed;
    const char* typedBack;
    bool mainWindowAway;  // sent into the notification area before the press on the icon
    // Typed into the rate box of the register before its own minimise button (nullptr: none):
    // the register, on top, has the keyboard back there.
    const char* rateBeforeMinimise = nullptr;
  } cases[] = {
      {"the register minimised, the main window shown, Client typed into", {register_}, main, client, "ab", "5",
       false, "{Ctrl+A}4,7"},
      {"the register and the per-agent report minimised, the main window shown, a date half typed in the periodic "
       "report",
       {register_, perAgent}, periodic, reportDay, "1/11", "/2026", false},
      {"the register minimised, then the main window into the notification area, Client typed into", {register_}, main,
       client, "ef", "9", true, "{Ctrl+A}4,6"},
      {"the periodic report minimised, then the main window into the notification area, a rate half typed in the "
       "register",
       {periodic}, register_, rate, "{Ctrl+A}4,7", "5", true},
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    useTheNotificationArea();
    MDIForm1& m = program.main();
    ASSERT_TRUE(settle(m));
    // F6, F7 and "Curs &valutar" from the main window clicked beside its menus, then the offers
    // window in the main window.
    QMenuBar& bar = *m.menuBar();
    const QPoint besideTheMenus(bar.width() - 8, bar.height() / 2);
    const auto opened = [](auto& window) {
      return waitUntil([&] { return ui::isLoaded<std::decay_t<decltype(window)>>() && window.isVisible(); }) &&
             settle(window) && hasTheKeyboard(window);
    };
    ASSERT_TRUE(activateByAClick(bar, besideTheMenus));
    tapOnTheKeyboard(Qt::Key_F6);
    ASSERT_TRUE(opened(ui::form<Form13>()));
    ASSERT_TRUE(activateByAClick(bar, besideTheMenus));
    tapOnTheKeyboard(Qt::Key_F7);
    ASSERT_TRUE(opened(ui::form<Form99>()));
    ASSERT_TRUE(activateByAClick(bar, besideTheMenus));
    ASSERT_TRUE(ui::chooseMenuItem(m.xxxcurs));
    ASSERT_TRUE(opened(ui::form<Form4>()));
    ASSERT_TRUE(activateFromTheTaskBar(m));
    ASSERT_TRUE(ui::chooseMenuItem(m.xxvz));  // "&Oferte"
    ASSERT_TRUE(settle(ui::form<Form1>()));
    // Once into the notification area and back: its icon stays there from now on.
    ASSERT_TRUE(intoTheNotificationArea(m));
    pressTheIcon(m);
    ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
    ASSERT_TRUE(settle(m));
    const QList<ui::Form*> windows{&ui::form<Form13>(), &ui::form<Form99>(), &ui::form<Form4>()};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      QMap<ui::Form*, QPoint> places;
      for (ui::Form* w : windows) places[w] = w->frameGeometry().topLeft();
      QList<ui::Form*> minimised;
      QString rateShown;  // the register's rate as typed before its minimise
      for (const auto& window : c.minimised) {
        ui::Form& w = window();
        ASSERT_TRUE(activateFromTheTaskBar(w));  // on top, its button clear of the others
        if (c.rateBeforeMinimise != nullptr && &w == &register_()) {
          clickOnTheControl(*rate());
          typeOnTheKeyboard(QString::fromLatin1(c.rateBeforeMinimise));
          rateShown = rate()->text();
        }
        if (xServer) {
          ASSERT_TRUE(pressFrameMinimise(w));
        } else {
          ASSERT_TRUE(minimiseByTheWindowManager(w, MinimiseRequest::NetWmState));
        }
        ASSERT_TRUE(waitUntil([&] { return w.isMinimized(); })) << w.windowTitle().toStdString();
        minimised << &w;
      }
      ui::Form& worked = c.workedIn();
      ASSERT_TRUE(activateFromTheTaskBar(worked));
      QLineEdit& box = *c.box();
      const std::optional<QDate> dayHeld = ui::form<Form13>().DTPicker1->value();
      if (&box == client()) box.clear();
      if (auto* date = qobject_cast<ui::DatePicker*>(&box)) typeDateAfterClick(*date, QString());  // on the day
      else clickOnTheControl(box);
      typeOnTheKeyboard(QString::fromLatin1(c.typed));
      ASSERT_TRUE(box.hasFocus());
      const QString shown = box.text();
      if (c.mainWindowAway) {
        if (xServer) {
          ASSERT_TRUE(pressFrameMinimise(m));
        } else {
          ASSERT_TRUE(intoTheNotificationArea(m));
        }
        ASSERT_TRUE(waitUntil([&] { return !m.isVisible(); })) << "the main window went into the notification area";
        for (ui::Form* w : minimised) EXPECT_TRUE(w->isMinimized()) << w->windowTitle().toStdString() << " minimised";
      }
      pressTheIcon(m);
      ASSERT_TRUE(waitUntil([&] { return m.isVisible(); }));
      ASSERT_TRUE(settle(m));
      EXPECT_EQ(m.state(), ui::vbMaximized);
      for (ui::Form* w : minimised) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_TRUE(waitUntil([&] { return !w->isMinimized(); })) << "back from minimised";
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(frameOnScreen(*w));
        EXPECT_EQ(w->frameGeometry().topLeft(), places[w]) << "where it stood";
        EXPECT_TRUE(seenOverTheMainWindow(*w));
      }
      // The window on top has the keyboard: the one worked in, or the register brought back over
      // the main window worked in.
      ui::Form& top = c.rateBeforeMinimise != nullptr ? register_() : worked;
      QLineEdit& keysIn = c.rateBeforeMinimise != nullptr ? *rate() : box;
      const QString there = &keysIn == &box ? shown : rateShown;
      EXPECT_EQ(keysIn.text().toStdString(), there.toStdString()) << "the register's rate as typed";
      EXPECT_TRUE(hasTheKeyboard(top));
      if (&top != &m) {
        EXPECT_TRUE(onTop(top));
      }
      EXPECT_EQ(box.text().toStdString(), shown.toStdString()) << "the box as typed";
      EXPECT_TRUE(keysIn.hasFocus()) << "the keyboard back in the box typed into";
      typeOnTheKeyboard(QString::fromLatin1(c.typedBack));
      if (&keysIn == reportDay()) {
        ASSERT_TRUE(dayHeld);
        EXPECT_EQ(ui::form<Form13>().DTPicker1->value(),
                  dateAsAUserMeantIt(shown + QString::fromLatin1(c.typedBack), *dayHeld).date);
      } else {
        EXPECT_EQ(keysIn.text().toStdString(), (there + QString::fromLatin1(c.typedBack)).toStdString())
            << "the keys typed next go on in the box";
      }
      EXPECT_EQ(box.text().toStdString(), (&keysIn == &box ? keysIn.text() : shown).toStdString())
          << "the covered box unchanged";
      saveScreenshot("minimised_back_with_the_icon_" + screenName(size));
    }
  }
}
