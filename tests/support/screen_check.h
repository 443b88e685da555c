#pragma once
// Tests that look at the screen. A window is shown in the main window (the MDI frame),
// maximised on a screen of 1600x1000 or 1024x768 pixels (the test main gives the offscreen
// platform both); the events run until the window is still; then the checks read what a
// user sees: the sub-window maximised and on screen, each visible control inside its
// container and its window, no two visible sibling controls overlapping, the grid's
// whole rows with the current row among them, captions, status panels and toolbar
// buttons. A failure names the controls and their rectangles (x,y width x height, pixels
// in the window).
//
//   for (const QSize& size : testing_support::kTestScreens) {
//     SCOPED_TRACE(testing_support::screenName(size).toStdString());
//     testing_support::OnScreen screen(size);        // the main window opens there, maximised
//     Form1& f = ...;                                // the window shown as the program shows it
//     ASSERT_TRUE(testing_support::settle(f));
//     EXPECT_TRUE(testing_support::shownMaximised(f));
//     EXPECT_TRUE(testing_support::controlsInside(f, {"Frame0"}));
//     EXPECT_TRUE(testing_support::noOverlaps(f));
//     EXPECT_TRUE(testing_support::currentRowShown(*f.TDBGrid1));
//     EXPECT_EQ(testing_support::shownColumns(*f.TDBGrid1).first(), "data");
//   }
#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <thread>

class QAbstractButton;
class QListWidget;
class QScreen;
class QWidget;

namespace platform::grid {
class DataGrid;
}
namespace platform::ui {
class DatePicker;
class Form;
class StatusBar;
class ToolBar;
}  // namespace platform::ui

namespace testing_support {

// The screens of the screen tests. The offscreen platform has both; under a window system
// (Xvfb on the xcb platform) the test main keeps those its screens have, so that a run
// per screen size covers both.
inline const QSize kLargeScreen(1600, 1000);
inline const QSize kSmallScreen(1024, 768);
inline QList<QSize> kTestScreens{kLargeScreen, kSmallScreen};
// The screen of a test that looks at one size: that size, or the one the window system has.
inline QSize oneTestScreen(QSize preferred) {
  return kTestScreens.isEmpty() || kTestScreens.contains(preferred) ? preferred : kTestScreens.first();
}
// "1600x1000": the name of the platform's screen of that size, for SCOPED_TRACE.
QString screenName(QSize size);

// For its lifetime the main window stands on the screen of that size: one loaded now moves
// there, one created meanwhile opens there, and a maximised one fills it;
// ui::screenWidth()/screenHeight() report it. The main window is maximised and shown by the
// program (the login) or by the test. A platform without that screen fails the test.
class OnScreen {
 public:
  explicit OnScreen(QSize size);
  ~OnScreen();
  OnScreen(const OnScreen&) = delete;
  OnScreen& operator=(const OnScreen&) = delete;
  QScreen* screen() const { return screen_; }

 private:
  QScreen* screen_ = nullptr;
};

// Runs the events (waitUntil) until the window and every widget in it have kept their
// place, size and visibility for quietMs; fails when they still change after timeoutMs.
::testing::AssertionResult settle(const QWidget& window, int quietMs = 300, int timeoutMs = 5000);

// The window (the top-level window of the widget) has the keyboard as the window system
// gave it: it is the program's active window and the window the window system focused,
// shown on screen, and it has stayed so for 200 ms. Under a window manager that comes some
// time after the window was shown or activated; the wait (up to timeoutMs) stands for the
// user who waits for a window before typing or clicking in it. Fails naming the active
// window and the focused one.
::testing::AssertionResult hasTheKeyboard(const QWidget& window, int timeoutMs = 5000);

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

// The window as the user finds it in the main window: shown, the active child, maximised,
// its sub-window filling the main window's client area, the main window maximised on its
// screen (the window within it, its frame on it as frameOnScreen sees it: a maximised
// window's border that the window manager pushes off the screen left out).
::testing::AssertionResult shownMaximised(const platform::ui::Form& f);

// Every visible control of the window (a widget named by the program) lies inside its
// container and inside the window. mayExtend names controls that reach beyond their
// container on purpose (a panel wider than the window); what they hold is still checked
// against the window.
::testing::AssertionResult controlsInside(const platform::ui::Form& f, const QStringList& mayExtend = {});

// No two visible controls with the same container overlap, and none covers the caption
// its frame draws. allowed: pairs of control names that overlap on purpose (either order;
// a frame's name with a control's for its caption); of such a pair, one may hide the
// other's caption whole, never part of it.
using Overlaps = QList<QPair<QString, QString>>;
::testing::AssertionResult noOverlaps(const platform::ui::Form& f, const Overlaps& allowed = {});

// A top-level window of the program as a user finds it, once it has settled: its frame on
// the screen with its title whole, every visible control inside its container and the
// window (mayExtend as for controlsInside), none overlapping (allowed as for noOverlaps),
// and the keyboard its own. Each failure is the test's, named after the window.
void expectWindowAsShown(const platform::ui::Form& f, const QStringList& mayExtend = {},
                         const Overlaps& allowed = {});

// The grid is visible with room for rows, and its current row is shown whole.
::testing::AssertionResult currentRowShown(const platform::grid::DataGrid& grid);
// The rows shown whole, as recordset positions (empty without any).
QList<int> shownRows(const platform::grid::DataGrid& grid);
// The captions of the columns a user sees (shown and wider than nothing), left to right.
QStringList shownColumns(const platform::grid::DataGrid& grid);
// The text a cell shows (formats and value items applied), by the column's caption.
QString shownCell(const platform::grid::DataGrid& grid, int row, const QString& column);
// Where the letters of a cell stand as the grid paints it on the screen: the pixels between
// the cell's left edge and its first letter, and between its last letter and its right
// edge; nothing when the cell is not shown or shows no letter.
struct ShownTextPlace {
  int fromLeft = 0;
  int fromRight = 0;
};
std::optional<ShownTextPlace> shownTextPlace(const platform::grid::DataGrid& grid, int row, const QString& column);
// The caption bar above the grid's headings as shown (empty when it is not).
QString shownCaption(const platform::grid::DataGrid& grid);

// The texts of the status bar's panels, from panel 1; empty when the bar is not shown.
QStringList statusTexts(const platform::ui::StatusBar& bar);
// The toolbar's buttons a user sees, in order: each caption (its tool tip when it has
// none), "(greyed) " in front of a disabled one; empty when the bar is not shown.
QStringList shownButtons(const platform::ui::ToolBar& bar);

// The painted text of a control stands out from its background: the control (for a check
// box or option button, the part beside its square; for a push button, its caption's box
// on the button's face; for a tool button, its face inside its edges, with its arrow) is
// drawn and its text pixels must differ clearly from the background's colour.
::testing::AssertionResult textReadable(const QWidget& control);

// A check box's or option button's square is seen: it stands out from the background
// around it (contrast 2 or more, its edge all round at least), and when ticked its tick
// stands out from the square's inside.
::testing::AssertionResult squareReadable(const QAbstractButton& box);

// The control's text is shown whole: a label's or button's caption fits beside its
// picture or square, every item of a combo box fits its text area.
::testing::AssertionResult textShownWhole(const QWidget& control);
// A list shows whole items only: no item is cut by the list's lower edge.
::testing::AssertionResult wholeItemsShown(const QListWidget& list);

// A key from the keyboard: given to the active window as the window system gives it (the
// shortcuts of Qt's own, such as a sub-window's Close on Ctrl+W, have their turn), then to
// its focus widget; the events it causes are processed.
void keyboardKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key pressed (down) or let go (up) on the keyboard. Under xcb on the X server's keyboard,
// as xdotool's keydown and keyup give it (the XTEST extension): the server sends it to the
// window that has its keyboard focus at that moment; elsewhere to the window that has the
// platform's focus. Either way the program gets it when its events next run, so a key let go
// after its press has been processed comes on its own, as from a desktop's keyboard; a key
// held down repeats as an X11 keyboard's does (the X server's, or here as Qt's X11 platform
// reports one: after 660 ms, every 40 ms a release and a press of one time stamp, not all of
// them marked as repeats). Keys:
// Return, Escape, Tab, Backspace, Space, Home, End, Insert, Delete, PageUp, PageDown, the arrows,
// the digits and letters, "/", ".", "," and "-", F1 to F12, and Shift, Ctrl and Alt, which the keys
// after them have held until they are let go (they do not repeat). A failure of the test when
// the key cannot be given.
void keyOnTheKeyboard(int qtKey, bool down);
// A key held down (keyOnTheKeyboard) let go while no window of the program has the keyboard,
// as when the user let it go in another program's window: the program never hears its
// release. Under xcb the X server's keyboard focus is given to no window for the release and
// then back to the window that had it; elsewhere the key stops repeating, its release given
// to no window.
void letGoWhereTheProgramDoesNotHearIt(int qtKey);
// A key tapped on the keyboard (keyOnTheKeyboard: pressed and let go) with the modifier keys
// held around it (Shift+Tab, Ctrl+A, Alt+I); returns once the program has had the key's
// release (or, its press had, heard of all the window system sent after the release: Qt
// drops a release that comes as the pop-up its press closed goes), and the events it caused
// are processed.
void tapOnTheKeyboard(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A message box opened by a key tapped on the keyboard (keyOnTheKeyboard: pressed and let
// go) over the window that has it, the box coming with the key's press or its release, and
// left by another key, pressed and let go on its own once the press has had its effect, as a
// user types; held down heldMs before it is let go, as a user who leans on it (under a
// window system the keyboard repeats it meanwhile). Returns the texts of the boxes shown
// meanwhile, in order (their words as the box shows them, each line break and run of blanks
// one blank): one when the key that left the box was spent there; a box that comes back is
// closed by code and named. A failure of the test when no box was shown.
QStringList messageBoxesLeftByKey(const QWidget& window, int openingKey, int closingKey, int heldMs = 0);
// How long a user leans on a key in the tests of a key held down: long past the keyboard's
// delay before it repeats (660 ms under X11).
constexpr int kKeyHeldMs = 1500;
// A key held down on the keyboard (keyOnTheKeyboard) heldMs, as a user who leans on it (the
// keyboard repeats it meanwhile), then let go; returns once the program has had its release
// and the events it caused are processed.
void holdOnTheKeyboard(int qtKey, int heldMs = kKeyHeldMs);

// A key held down heldMs (keyOnTheKeyboard, with the modifier keys held around it) where its
// press asks a question (a message box over the window), as a user who leans on the key that
// presses "Stergere": the texts of the boxes shown meanwhile (as messageBoxesLeftByKey gives
// them) and whether a box still stood open once the key was let go and its release had its
// turn (the question unanswered); a box left open is then answered No (closed as its Esc
// closes it).
struct QuestionUnderAHeldKey {
  QStringList shown;
  bool leftOpen = false;
};
QuestionUnderAHeldKey questionUnderAHeldKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                            int heldMs = kKeyHeldMs);

// A mouse click as the window system delivers it: to the window, which finds the control
// under the pointer and gives it the focus (as its focus policy says) before the press
// reaches it; the events it causes are processed.
void mouseClick(QWidget& control, Qt::MouseButton button = Qt::LeftButton);
// The same at a point of the control (in its own pixels).
void mouseClick(QWidget& control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// The mouse's wheel turned over a control, notches of 15 degrees (up when positive), as the
// window system delivers it: under xcb the X server's pointer put on the control's middle and
// its wheel turned (buttons 4 and 5, XTEST), so that Qt gives the keyboard to a control that
// takes it by the wheel as on a desktop; elsewhere to the window, at the point under the
// pointer. Returns once the program had the notches and the events they cause are processed.
void wheelOver(QWidget& control, int notches);
// Where a list with check boxes shows the tick of an item: the middle of its square, in the
// pixels of the list's viewport (where a click on it lands).
QPoint tickPoint(const QListWidget& list, int row);
// Where a list shows the name of an item: the middle of its letters, in the pixels of the
// list's viewport.
QPoint namePoint(const QListWidget& list, int row);
// The part of a list's item a click lands on: its tick (tickPoint) or its name (namePoint).
enum class ItemPart { Tick, Name };
// A click on the tick (or the name) of the item a closed list shows (its one row ticked), as
// the window system delivers it: the list must take the focus and open with that item still
// under the pointer (or, where the rows below it do not fill the open list, with as many rows
// as fit, scrolled up to its last item, that item among them) and every tick as it was; two
// clicks on that part of the item of the open
// list must then untick it and tick it again. Closed again by a right click (the focus kept),
// a click on the item it shows must open it the same way. Fails naming what went otherwise.
::testing::AssertionResult aPressOnAClosedListOnlyOpensIt(QListWidget& list, ItemPart part = ItemPart::Tick);
// A date typed into a date box as a user types it: a click on the day's first digit, then
// the date on the keyboard, its digits and separators ("09122026", "03/11/2025"), each key
// given as keyboardKey gives it.
void typeDateAfterClick(platform::ui::DatePicker& box, const QString& typed);
// Keys typed on the keyboard one after the other, each tapped (tapOnTheKeyboard): the
// characters of the text, and between braces the keys that type none: {Tab}, {Shift+Tab},
// {Return}, {Esc}, {Backspace}, {Delete}, {Left}, {Right}, {Up}, {Down}, {Home}, {End},
// {PageUp}, {PageDown}, {F9}, {F12}, {Ctrl+A}, {Ctrl+V}. A name it does not know fails the test.
void typeOnTheKeyboard(const QString& keys);
// The whole text of the message with which a date box refuses a date that cannot be meant,
// typed or pasted as `typed` (its title "INFO", an exclamation).
QString dateRefusedMessage(const QString& typed);
// The date a text shown in a date box stands for as a user means it, read here by the shapes
// users type most (day, month and year with separators, a year of two or four digits, the
// digits alone, two for the day and the month), apart from the box's own reading, a month or year not typed from the date
// held: known, with its date, or with none when it cannot be meant (no such day, a year
// outside 1900-2100); not known for other shapes.
struct DateAsTyped {
  bool known = false;
  std::optional<QDate> date;
};
DateAsTyped dateAsAUserMeantIt(const QString& text, const QDate& held);
// A double click on the title bar of the window's frame (its top-level window), as a user
// gives it to maximise a window: under xcb the pointer put on the title (XTEST), its left
// button pressed and let go twice, as the X server's own mouse would; the window manager
// then does what its double click does (openbox: maximise, or back from maximised). False,
// nothing given, on other platforms or for a window without a window manager's title bar.
bool doubleClickTitleBar(const QWidget& window);
// A click of the X server's mouse at a point of the screen (root window pixels): the pointer
// put there (XTEST), its left button (or its right one) pressed and let go, as the server's
// own mouse would give it to whatever window stands there. False, nothing given, on other
// platforms or when the server refused it.
bool clickOnTheScreen(QPoint at, bool leftButton = true);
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

// Clicks the close button of a child window's frame: in the main window's menu bar while
// the child is maximised there, on its title bar otherwise. False when none is shown.
bool clickFrameClose(const platform::ui::Form& f);

// What the X server holds for the window (its top-level window): the value of the
// property as xprop shows it ("window id # 0x200006" for WM_TRANSIENT_FOR, the atoms of
// _NET_WM_STATE separated by ", "), empty when the window has none; nothing (nullopt) when
// the program does not run on the xcb platform.
std::optional<QString> windowSystemProperty(const QWidget& window, const QString& property);
// The window's X window id as xprop writes it ("0x200006").
QString windowIdText(const QWidget& window);
// Where the window (its top-level window) stands as the X server holds it, in the root
// window's pixels: the window manager's frame around it (the window's ancestor that is a
// child of the root window: title bar and borders included) and the window itself inside
// it, with the frame's parts the window manager announces (_NET_FRAME_EXTENTS, none when it
// announces nothing). Waits for the window manager to frame a window just shown (up to
// timeoutMs); nothing (nullopt) when the program does not run on the xcb platform.
struct WindowSystemFrame {
  QRect frame;
  QRect window;
  QMargins extents;
  bool framed = false;  // a window manager's frame stands around the window
};
std::optional<WindowSystemFrame> windowSystemFrame(const QWidget& window, int timeoutMs = 5000);
// The window's title is shown whole in its title bar. Under xcb it is the window manager's
// title bar: the title must fit the room the frame leaves it beside its buttons (the
// label's width in the frame, or the widest stretch between the buttons of a bar that has
// no label of its own, as icewm's, read from the X server), in the title bar's font (that
// of openbox's default theme); elsewhere
// it is Qt's frame, which shows no title bar of its own, and the check passes.
::testing::AssertionResult titleShownWhole(const QWidget& window);
// The window's frame (as the window system holds it under xcb: title bar and borders)
// stands in the middle of its screen: within 8 pixels across and 20 down, the title bar
// lifting a window centred by its own size.
::testing::AssertionResult centredOnScreen(const QWidget& window);

// The buttons and border the window manager gives the window (its top-level window), as it
// announces the actions it allows (_NET_WM_ALLOWED_ACTIONS under xcb, waited for), with those
// a window manager that goes by the window's Motif hints (_MOTIF_WM_HINTS) gives it whatever
// its size hints say (icewm): "minimise", "maximise", "close" and "resize" (a border the user
// can drag), in that order; elsewhere the same read from the window's hints to the window
// system (its flags, its size fixed or not).
QStringList titleBarActions(const QWidget& window);

// The frame stands whole on the screen of the window: its title bar (the frame's top) and
// its sides within the screen's geometry, and a window manager's frame with a title bar
// (a top extent) is there, as the X server holds it under xcb (a maximised window's border,
// which a window manager may push off the screen, left out). Elsewhere Qt's frame
// geometry within the platform's screens (the offscreen platform's stand side by side).
::testing::AssertionResult frameOnScreen(const QWidget& window);

// Writes the picture of the main window's screen (the main window and the program's other
// windows shown there) to dir/name.png when the environment variable TARVEXA_SCREENSHOTS
// names a folder (for looking at a test's screen); nothing otherwise. Under xcb it is the
// X server's screen, with the window manager's frames and every window on it (without a
// main window, the screen of the active window, under xcb only).
void saveScreenshot(const QString& name);

}  // namespace testing_support
