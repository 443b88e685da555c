#pragma once
// Presses of the mouse as a user gives them on a desktop: under xcb the X server's mouse
// (XTEST) put on a point of the screen and its left button pressed and let go there, so that
// whoever stands there has the press as from a user's hand: a control of the program, or a
// button of the title bar the window manager drew around a window (openbox, fluxbox and icewm
// activate and raise the window at that press, then minimise it at the release), never a
// request the test makes of the window manager.
//
//   testing_support::clickOnTheControl(*f.Combo1.at(2));      // a click on the code box
//   ASSERT_TRUE(testing_support::pressFrameButton(main, testing_support::FrameButton::Minimise));
//
// A title bar's buttons are read from the X server: the bar is the frame's widest window in
// its top part, its buttons the square windows in it; those at its right end, left to right,
// are minimise, maximise (where drawn) and close, as openbox ("NLIMC"), fluxbox and icewm lay
// them out by default.
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

namespace testing_support {

// A click on the control (at a point of it, its middle by default), given as the window
// system gives it: under xcb the X server's mouse, the call returning once the program has
// had the release and the events it caused are processed; elsewhere the platform's (as
// mouseClick gives it), the window activated first as a window system activates a window
// clicked.
void clickOnTheControl(QWidget& control, std::optional<QPoint> at = std::nullopt);

enum class FrameButton { Minimise, Maximise, Close };

// Where the button of the window's frame (its top-level window's) stands on the screen, in
// the root window's pixels; nothing on other platforms, for a window without a window
// manager's frame, or one whose title bar lacks that button.
std::optional<QRect> frameButton(const QWidget& window, FrameButton button);

// The minimise button of the window's frame pressed and let go with the X server's mouse, at
// its middle; true once the program has heard of the window minimised (hidden, or minimised,
// within 5 s). The pointer is then put back where it stood, as the user's hand moves on. False
// on other platforms (no window manager draws a frame there), when frameButton finds no such
// button, the server refused the press or the window stayed.
bool pressFrameMinimise(const QWidget& window);

}  // namespace testing_support
