#pragma once
// Window managers imitated or driven, for the screen tests under xcb (Xvfb with openbox,
// scripts/screen-tests-xcb.sh): the run's window manager stood still as on a busy machine
// (WindowManagerStopped), another program that takes the keyboard, a window activated by a
// click or from a task bar, minimised by the window manager's own requests, and the ways of
// fluxbox and icewm played on openbox (the iconic state kept, a late report of a window's
// size, the hidden state unlisted, the keyboard given at each map, dialogs placed above the
// screen). On the offscreen platform each does what the platform can, or nothing, as its
// comment says.
#include <gtest/gtest.h>

#include <QList>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>
#include <thread>

class QWidget;

namespace testing_support {

// Whether the run has a window manager to stand still (WindowManagerStopped): a run on a
// window system (xcb), which scripts/screen-tests-xcb.sh gives one. The offscreen platform
// has none: a test runs its passes with the window manager standing still only where this
// is true.
bool windowManagerRuns();
// For its lifetime from its start, up to ms, the window manager of the run under xcb stands
// still, as on a machine too busy to give it its turn: stopped (SIGSTOP), and let go on
// (SIGCONT) by a thread of its own after ms, or at the end of the object's life, whatever
// the test does meanwhile; the window system's answers to the program come late. Its
// process is the one scripts/screen-tests-xcb.sh names in TX_WINDOW_MANAGER_PID. For 0 ms
// nothing stands still and stopped() is false; a window manager it cannot stop (none on
// the offscreen platform, TX_WINDOW_MANAGER_PID missing in a run by hand, a process that is
// not there) fails the test, which would otherwise pass without the busy machine it tests.
class WindowManagerStopped {
 public:
  explicit WindowManagerStopped(int ms);
  ~WindowManagerStopped();
  WindowManagerStopped(const WindowManagerStopped&) = delete;
  WindowManagerStopped& operator=(const WindowManagerStopped&) = delete;
  bool stopped() const { return pid_ > 0; }

 private:
  int pid_ = 0;
  std::thread goOn_;
};

// As a window manager that keeps the iconic state of a window hidden while minimised
// (fluxbox): once the window manager has let the hidden window go (its frame left, the
// window back on the root window, its WM_STATE removed, or left Iconic by a window manager
// of the run that does so itself, the window no longer among those it manages), the window's
// WM_STATE is written Iconic again, as that window manager leaves it, and the program has
// heard of it. Under
// xcb only; false when the window manager did not let the window go within timeoutMs, or
// on other platforms.
bool keepIconicStateOnceLetGo(const QWidget& window, int timeoutMs = 5000);
// A click of the X server's mouse at a point of the screen (clickOnTheScreen's, the left
// button) with a window manager's report of a window's place and size right behind it, as
// fluxbox sends one late: it gives the main window a size of its own while the window stands
// minimised in the notification area, and the report may come in one reading with the press
// on the icon that brings the window back. The window (its top-level window) is told it stands
// at `geometry` (root window pixels) by a ConfigureNotify sent as a window manager sends one
// (ICCCM); the program reads the press, its release and the report together when its events
// next run, the press handled first. Under xcb only; false elsewhere or without the server's
// XTEST extension.
bool clickWithAGeometryReportBehind(QPoint at, const QWidget& window, const QRect& geometry);
// For its lifetime, the desktop's list of supported hints (_NET_SUPPORTED of the root
// window) as Qt (6.4) reads fluxbox's and icewm's: without the atom numbered 256, where Qt
// looks for the hidden state (_NET_WM_STATE_HIDDEN) with its own flag for it. Openbox lists
// that atom by chance; without it Qt reports a window minimised at each change of its
// _NET_WM_STATE while the last WM_STATE it read of the window was Iconic. The list is given
// back at the end; the program has heard of each change when the constructor and the
// destructor return. inEffect() under xcb once the program reads the list without the atom;
// nothing on other platforms.
class HiddenStateUnlisted {
 public:
  HiddenStateUnlisted();
  ~HiddenStateUnlisted();
  HiddenStateUnlisted(const HiddenStateUnlisted&) = delete;
  HiddenStateUnlisted& operator=(const HiddenStateUnlisted&) = delete;
  bool inEffect() const { return inEffect_; }

 private:
  QList<uint32_t> listed_;  // the list as the window manager wrote it, given back at the end
  bool givesBack_ = false;
  bool inEffect_ = false;
};
// Another program takes the keyboard, as when the user turns to another program's window:
// under xcb a window of another X client (a connection of its own) is mapped, framed and
// activated by the window manager; elsewhere the platform reports the program's windows no
// longer active, as it does when another program is activated. Once the constructor returns
// the program has no active window (a failure of the test otherwise). The window goes at the
// end of the object's life, the keyboard left where the window manager puts it.
class AnotherProgram {
 public:
  AnotherProgram();
  ~AnotherProgram();
  AnotherProgram(const AnotherProgram&) = delete;
  AnotherProgram& operator=(const AnotherProgram&) = delete;

 private:
  struct Client;
  std::unique_ptr<Client> client_;
};
// The window (its top-level window) activated again by a click of the mouse on it, as a user
// comes back to it from another program: under xcb the X server's mouse on a point of the
// window clear of its controls (at), elsewhere the platform's activation; returns once the
// window has the keyboard (hasTheKeyboard).
::testing::AssertionResult activateByAClick(QWidget& window, QPoint at);
// The window (its top-level window) activated from the desktop's task bar, as a user reaches a
// window that others cover: under xcb the request a task bar's button makes of the window
// manager (_NET_ACTIVE_WINDOW, from a pager), elsewhere the platform's activation; returns
// once the window has the keyboard (hasTheKeyboard).
::testing::AssertionResult activateFromTheTaskBar(QWidget& window);
// The window (its top-level window) minimised by the window manager at the request its title
// bar's button makes, as openbox, fluxbox and icewm ask it of themselves: under xcb a client
// message to the root window, _NET_WM_STATE adding _NET_WM_STATE_HIDDEN or ICCCM's
// WM_CHANGE_STATE to IconicState, which the window manager carries out; or, IconicStateAlone,
// as a window manager that tells the minimised state by ICCCM's WM_STATE alone, without
// _NET_WM_STATE_HIDDEN: the run's window manager stands still a moment (WindowManagerStopped)
// while its part, the window's WM_STATE written Iconic, is played here and the program has
// heard of it. Elsewhere the platform reports the window minimised, as a window system does.
// KeyboardGivenOnFirst, as fluxbox minimises the window that has the keyboard: the hidden state
// written into its _NET_WM_STATE, the keyboard given to the window the window manager focused
// before (keyboardTo, shown), then its WM_STATE written Iconic, the run's window manager
// standing still meanwhile; where Qt does not take the hidden state from _NET_WM_STATE
// (HiddenStateUnlisted), the program hears of the keyboard's move before the minimise.
// Not the program's own minimise (Form::setState). False when the request could not be given.
enum class MinimiseRequest { NetWmState, ChangeState, IconicStateAlone, KeyboardGivenOnFirst };
bool minimiseByTheWindowManager(const QWidget& window, MinimiseRequest request,
                                const QWidget* keyboardTo = nullptr);
// The window (its top-level window) maximised, or given back its own size, by the window manager
// of its own accord, as a user's double click on its title bar or a busy window manager's late
// carrying out of a maximise asked before: under xcb the _NET_WM_STATE request that the window
// manager carries out, reporting the window's new size and state; elsewhere the platform
// reports them, as a window system does. Not the program's own (Form::setState). False when
// the request could not be given.
bool maximiseByTheWindowManager(const QWidget& window, bool maximised);
// For its lifetime, as a window manager that gives the keyboard to each window as it maps it,
// at the window's map notification (fluxbox): each top-level window of the program mapped gets
// the X server's input focus once the window manager has handled what was asked of it before,
// and before the program handles the notification, so that an activation the program asked
// while its windows were still being mapped comes before it. Under xcb only; elsewhere nothing
// (inEffect() false). windowsGiven(): the windows it gave the keyboard to.
class KeyboardToEachWindowMapped {
 public:
  KeyboardToEachWindowMapped();
  ~KeyboardToEachWindowMapped();
  KeyboardToEachWindowMapped(const KeyboardToEachWindowMapped&) = delete;
  KeyboardToEachWindowMapped& operator=(const KeyboardToEachWindowMapped&) = delete;
  bool inEffect() const { return filter_ != nullptr; }
  int windowsGiven() const;

 private:
  struct Filter;
  std::unique_ptr<Filter> filter_;
};
// For its lifetime, as a window manager that places a dialog by a rule of its own and puts the
// dialog's window where its frame was to stand (icewm, for a window whose position is its own,
// static gravity, as Qt's are): each top-level window of the program that is no Form (a message
// box, a preview, a dialog), as it is mapped, is put by the run's window manager with the window
// itself at the top of its screen's available area, the frame's title bar above the screen,
// before the program handles the map notification. Under xcb only; elsewhere nothing
// (inEffect() false). dialogsPlaced(): the windows it put there. `againAfterAMove`: as a
// window manager that places the frame again as it finishes framing the window (fluxbox), the
// window is put there once more after the program first moved it away (within 1.5 s;
// dialogsPlacedAgain() counts those).
class DialogsPlacedAboveTheScreen {
 public:
  explicit DialogsPlacedAboveTheScreen(bool againAfterAMove = false);
  ~DialogsPlacedAboveTheScreen();
  DialogsPlacedAboveTheScreen(const DialogsPlacedAboveTheScreen&) = delete;
  DialogsPlacedAboveTheScreen& operator=(const DialogsPlacedAboveTheScreen&) = delete;
  bool inEffect() const { return filter_ != nullptr; }
  int dialogsPlaced() const;
  int dialogsPlacedAgain() const;

 private:
  struct Filter;
  std::unique_ptr<Filter> filter_;
};

// The window's frame put once more by the run's window manager of its own accord, no button
// of the mouse held, as DialogsPlacedAboveTheScreen places a dialog: the window itself at
// the top of its screen's available area, the frame's title bar above the screen (a window
// manager that places a dialog again late, as it finishes framing it on a busy machine).
// Returns once the X server holds the window there; false when it does not within 3 s, or
// on other platforms.
bool placedAboveTheScreenAgain(const QWidget& window);

}  // namespace testing_support
