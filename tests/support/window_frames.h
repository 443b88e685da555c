#pragma once
// Frames and title bars: where a window's frame stands as the X server holds it under xcb
// (the window manager's frame, its title bar and borders), whether it stands on the screen
// or in its middle, whether the title is shown whole, which buttons the window manager gives
// it, a double click on its title bar, a drag by it, a press on its minimise button; and the
// close button of a child window's frame in the main window (Qt's own). On the offscreen
// platform the checks read Qt's frame.
#include <gtest/gtest.h>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform::ui {
class Form;
}  // namespace platform::ui

namespace testing_support {

// A double click on the title bar of the window's frame (its top-level window), as a user
// gives it to maximise a window: under xcb the pointer put on the title (XTEST), its left
// button pressed and let go twice, as the X server's own mouse would; the window manager
// then does what its double click does (openbox: maximise, or back from maximised). False,
// nothing given, on other platforms or for a window without a window manager's title bar.
bool doubleClickTitleBar(const QWidget& window);

// The window (its top-level window) moved by a user who drags its title bar: under xcb the
// X server's pointer put on the title (XTEST), its left button pressed, the pointer moved by
// `by` (root window pixels, within the screen) in steps while the program's events run, held
// there until the window manager has moved the frame and the program heard of it, then let
// go. The frame where it then stands; nothing, nothing given, on other platforms or for a
// window without a window manager's title bar.
std::optional<QRect> dragByTheTitleBar(const QWidget& window, QPoint by);

// The buttons of a window manager's title bar, read from the X server: the title bar is the
// frame's widest window in its top part, its buttons the square windows in it; those at its
// right end, left to right, are minimise, maximise (where drawn) and close, as openbox
// ("NLIMC"), fluxbox and icewm lay them out by default. Where the button of the window's frame
// (its top-level window's) stands on the screen, in the root window's pixels; nothing on other
// platforms, for a window without a window manager's frame, or one whose title bar lacks it.
enum class FrameButton { Minimise, Maximise, Close };
std::optional<QRect> frameButton(const QWidget& window, FrameButton button);
// The minimise button of the window's frame pressed and let go with the X server's mouse
// (clickOnTheScreen), as a user presses it: the window manager does all it does at the press
// (openbox, fluxbox and icewm activate and raise the window there) and at the release (the
// minimise). True once the program has heard of the window minimised (hidden, or minimised,
// within 5 s); the pointer is then put back where it stood, as the user's hand moves on.
// False on other platforms (no window manager draws a frame there), when the title bar has no
// such button, the server refused the press or the window stayed; false, and a failure of the
// test, when another window covers the button (the user could not press it).
bool pressFrameMinimise(const QWidget& window);

// Clicks the close button of a child window's frame: in the main window's menu bar while
// the child is maximised there, on its title bar otherwise. False when none is shown.
bool clickFrameClose(const platform::ui::Form& f);
// A button of a child window's frame in the main window clicked as a user clicks it (the X
// server's mouse under xcb, clickOnTheControl): its minimise button (in the main window's menu
// bar while the child is maximised there, on its title bar otherwise), or the restore button of
// the title bar of a child minimised there. True once the child stands minimised, or no longer
// minimised; false when the button is not shown.
enum class ChildFrameButton { Minimise, Restore };
bool clickChildFrameButton(const platform::ui::Form& f, ChildFrameButton button);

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

}  // namespace testing_support
