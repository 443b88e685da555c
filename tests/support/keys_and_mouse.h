#pragma once
// Keys and mouse as a user gives them: through Qt (keyboardKey, mouseClick: the events given
// to the window as the window system gives them) and, under xcb, through the X server's own
// keyboard and mouse (XTEST): keys pressed, held down (repeating as an X11 keyboard's do),
// tapped with Shift, Ctrl or Alt, typed one after the other, let go where the program does
// not hear it; message boxes opened and left by keys; the mouse's wheel and a click at a
// point of the screen. On the offscreen platform the keyboard is the platform's, which
// repeats a held key the same way.
#include <QList>
#include <QPoint>
#include <optional>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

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
// A key of the keyboard (keyOnTheKeyboard) that the program's thread reads from the window
// system as this is called, in order with what the window system told it before (the
// keyboard given to another window meanwhile): for a hand typing from a thread of its own,
// each key handed to the program's thread as it comes. Under xcb the X server's key.
void keyReadByTheProgramNow(int qtKey, bool down);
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
// A key as it is tapped, with the modifier keys held around it.
struct Keystroke {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
};
// The keys a text types: its characters (a letter by its key, which types it small), and
// between braces the keys that type none: {Tab}, {Shift+Tab}, {Return}, {Esc}, {Backspace},
// {Delete}, {Left}, {Right}, {Up}, {Down}, {Home}, {End}, {PageUp}, {PageDown}, {Space}, {F1},
// {F3} to {F7}, {F9}, {F12}, {Ctrl+A}, {Ctrl+D}, {Ctrl+M}, {Ctrl+V}, {Alt+I}, {Alt+M}. A name it
// does not know fails the test.
QList<Keystroke> keystrokes(const QString& keys);
// Keys typed on the keyboard one after the other, each tapped (tapOnTheKeyboard): the keys
// of the text as keystrokes reads them.
void typeOnTheKeyboard(const QString& keys);
// A click of the X server's mouse at a point of the screen (root window pixels): the pointer
// put there (XTEST), its left button (or its right one) pressed and let go, as the server's
// own mouse would give it to whatever window stands there. False, nothing given, on other
// platforms or when the server refused it.
bool clickOnTheScreen(QPoint at, bool leftButton = true);
// A click on the control (at a point of it, its middle by default) as a user gives it: under
// xcb the X server's mouse there (clickOnTheScreen), the call returning once the program has
// had the release and the events it caused are processed; elsewhere the platform's
// (mouseClick), the window activated first as a window system activates a window clicked.
// The left button, or the right one.
void clickOnTheControl(QWidget& control, std::optional<QPoint> at = std::nullopt,
                       Qt::MouseButton button = Qt::LeftButton);

}  // namespace testing_support
