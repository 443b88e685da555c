#pragma once
// Where the keyboard goes is decided in one place: every step that gives a control the
// keyboard asks here (a window's opening and closing, a refusal over its box, a hand-over to
// another window, a panel's reset, a grid's layout, a timer's tick). A window's code never
// gives the keyboard itself (scripts/check-keyboard-owner.sh fails on it).
//
// A command (what a menu item, a toolbar button, a command button or a key of a window runs,
// a timer's tick, or a procedure of a window that holds a KeyboardAfterCommand for its run)
// may call steps that each ask for a control, procedures that are commands on their own too
// (a grid's layout puts the keyboard in a box, a panel's reset in another): each asks through
// leaveKeyboardAt, and the control asked for last gets the keyboard once, as the outermost
// command ends, its text selected (as the system's combo boxes hold theirs) unless the step
// placed the caret itself. Outside a command leaveKeyboardAt gives the keyboard at once.
//
// The keys the user types meanwhile follow: a key the window system gives one of the
// program's windows while a command is under way (a message box answered, the command going
// on, opening or closing windows) waits until the command is over and then reaches, in order,
// the control the command left the keyboard in; a key the window system still gives another
// window of the program (the one a window opened over, one the program has just hidden)
// after the program gave the keyboard to a window goes to that window, until the window
// system has given it the keyboard or the user presses a mouse button.
//
// A step put off until the command has returned (the tick of a Timer the command started)
// places the keyboard only while the user has pressed no key and no mouse button since the
// timer was started: the user's own gesture wins over any putting back, and the keyboard
// stays where the command left it or where the user sent it. Nor does it move the keyboard
// from the box a window that closed gave it back to (the box the user worked in under that
// window, caret and text as left), whether the user has typed since or not.
//
//   void Form1::Command1_Click() {         // "Adãugare"
//     ui::KeyboardAfterCommand tastatura;  // (menu items and buttons hold one already)
//     Command2_Click();                    // the panel's reset asks for the date box ...
//     ui::leaveKeyboardAt(Combo1[2]);      // ... the code box gets the keyboard, once
//   }
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

class QEvent;

namespace platform::ui {

class KeyboardAfterCommand {
 public:
  KeyboardAfterCommand();
  ~KeyboardAfterCommand();
  KeyboardAfterCommand(const KeyboardAfterCommand&) = delete;
  KeyboardAfterCommand& operator=(const KeyboardAfterCommand&) = delete;

 private:
  bool outermost_ = false;
};

// What a box holds when the keyboard comes to it: its text selected, so that typing replaces
// it, or the caret and selection the step left there (a refusal that puts the caret at the
// start of what it refused).
enum class TextInBox { Selected, AsLeft };

// The control where the keyboard stays after the command under way (at once outside one).
// A control whose window is hidden or being hidden takes it when its window comes back.
void leaveKeyboardAt(QWidget* control, TextInBox text = TextInBox::Selected);

// A control the user pressed takes the keyboard as the press gives it, at once (a right click
// that the control answers itself, opening a list).
void keyboardToThePressed(QWidget* control);

// The step put off to a timer's tick that runs now (Timer, which holds a KeyboardAfterCommand
// inside it for the tick): the user's presses counted when the timer was started. For its
// lifetime leaveKeyboardAt does nothing once the user has pressed a key or a mouse button
// since, nor while the keyboard stands in the box a closing window gave it back to
// (keyboard_placing.h: keyboardGivenBackTo) and the user has pressed nothing since.
class StepPutOff {
 public:
  explicit StepPutOff(quint64 pressesWhenStarted);
  ~StepPutOff();
  StepPutOff(const StepPutOff&) = delete;
  StepPutOff& operator=(const StepPutOff&) = delete;

 private:
  bool outer_ = false;
  quint64 before_ = 0;
};

// A window's layout run as the window system reports the window's new size (its Resize), no
// command under way: the window system's report, not the user's gesture, and it may come late
// (a busy window manager maximising the main window as another window comes back over it). For
// its lifetime a step's ask moves no keyboard: the box of its window the user left the keyboard
// in keeps it, caret and text as left, and the window never takes the keyboard from another.
// Only a window with no box on the screen to keep it (none yet, or the one it had hidden or
// disabled by the layout) has the control asked for as its own, which has it when the window
// has the keyboard.
class LayoutStep {
 public:
  LayoutStep();
  ~LayoutStep();
  LayoutStep(const LayoutStep&) = delete;
  LayoutStep& operator=(const LayoutStep&) = delete;

 private:
  bool counted_ = false;
};

// Whether the event is a key of the user's that the program hands on to the window it goes
// to (a key the window system gave another window, or one that waited for a command): the
// same key a second time, for those who count the keys the program's windows receive.
bool keyHandedOn(const QEvent* e);

}  // namespace platform::ui
