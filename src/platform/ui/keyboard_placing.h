#pragma once
// Internal to the window layer: how the one owner of the keyboard (keyboard_after_command.h)
// gives it, for the layer's own steps (a window shown or closed, a dialog's end, a window back
// from minimised or enabled again, a date box's calendar), and how it sends on the keys the
// window system gives a window the keyboard is not meant for.
#include <QPointer>
#include <QtGlobal>

class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QObject;
class QWidget;

namespace platform::ui {

// How the keyboard comes to a control: given by a step of the program (a text box's text
// selected unless the step left its caret), or given back where it was (a window back from
// minimised, enabled again, a control shown again: caret and typing as they were).
enum class Placing { Given, GivenAsLeft, Returned };

// The control gets the keyboard now (inside its window; the program's keys go to the window
// that holds it when that window is the one the program gave the keyboard to).
void placeKeyboard(QWidget* control, Qt::FocusReason reason, Placing how);
// The control has no keyboard any more (a control of a hidden child of the main window).
void takeKeyboardFrom(QWidget* control);

// The child of the main window's area that is the active one (nullptr: none), with the
// keyboard inside the main window at the control it had last.
void giveChildTheKeyboard(QMdiArea* area, QMdiSubWindow* child);

// A top-level window gets the keyboard: the program's active window at once, the window
// system asked to activate it. Until the window system has given it the keyboard (or the user
// presses a mouse button, or the window goes) the keys it still gives another window of the
// program go to this one. The window's own control that has its focus takes them.
void giveWindowTheKeyboard(QWidget* window);
// The same while the window system still shows other windows of the program with it (the
// windows brought back from the notification area): it may give one of them the keyboard
// after this one, even once this one had it. The keys it gives them meanwhile go to this
// window until the program gives another window the keyboard, the user presses a mouse
// button, the window goes, or the window system has had its longest time to settle.
void giveWindowTheKeyboardWhileOthersShow(QWidget* window);
// Under X11, the X server's keyboard given to the program at once, as the user turns to it
// from another program (the icon in the notification area pressed while the main window is on
// the screen, or back from the notification area): to the window if it is on the screen, to
// the main window otherwise, to the icon's own window while none of them is on the screen yet.
// A busy window manager shows and activates the window late, and the keys typed meanwhile
// would go on to the program the user turned from, or to none; given to the program, they
// wait for the window the program gave the keyboard to. The server has taken the change when
// the call returns. Nothing elsewhere.
void xServerKeyboardToTheProgramNow(QWidget* window);
// The user's presses (held_keys.h: userPresses) when the program last gave the window the
// keyboard (now, when it never did), the keys then held for it, typed ahead, not counted: a
// step the window system's late activation of the window runs (its Activate) places nothing
// once the user has typed into it (StepPutOff).
quint64 pressesWhenGiven(const QWidget* window);
// The same, once the window system shows the window (a window manager slow to map it); the
// keys meanwhile go to it already.
void giveWindowTheKeyboardOnceShown(QWidget* window);

// A window over this one closes or hides with the keyboard, which comes back to this window's
// control that had it, caret and text as the user left them: until the user presses again, or
// the keyboard leaves that control, a step put off to a timer moves it no more (StepPutOff).
void keyboardGivenBackTo(QWidget* window);

// Starts following the keys on their way (once; the window layer does it with its first
// window).
void followKeysOnTheirWay();
// A key event (ShortcutOverride, KeyPress, KeyRelease) the window system gives one of the
// program's windows (a QWindow), before the window has it: true when the key was held for
// later or handed on to the window the keyboard is meant for (the event is then eaten).
bool routeKey(QObject* window, QKeyEvent* e);
// The user pressed a mouse button in a window of the program: the keyboard goes where the
// press sends it; nothing is sent on any more.
void userPressedAButton();
// The keys held for later may go on now, once nothing holds them any more (a command over, a
// window enabled again): their turn comes once the events under way are over.
void heldKeysMayGoOn();

// For its lifetime a modal dialog waits for its answer: the keys that came before it was shown
// go to it once it is (a message box's Return answers it); the keys that come once it is
// closed, before its wait is over and the command that opened it goes on, wait for that
// command.
class ModalWait {
 public:
  // owner: the window the dialog stands over, which the keyboard goes back to.
  explicit ModalWait(QWidget* owner);
  ~ModalWait();
  ModalWait(const ModalWait&) = delete;
  ModalWait& operator=(const ModalWait&) = delete;
};

// A window of the program that has the window system's keyboard is about to be hidden, and the
// keyboard goes next to `next`: under X11 the X server's keyboard goes there first, so that
// the keys typed meanwhile reach the program.
void keyboardGoesOnBeforeHiding(QWidget* hiding, QWidget* next);

// Whether a command is under way (a KeyboardAfterCommand alive), for the keys it holds.
bool commandUnderWay();

}  // namespace platform::ui
