#pragma once
// Where the keyboard goes after a command is decided once, by the command. A command (what a
// menu item, a toolbar button, a command button or a key of a window runs, or a procedure of
// a window that holds a KeyboardAfterCommand for its run) may call steps that place the
// keyboard themselves, procedures that are commands on their own too (a grid's layout puts it
// in a box, a panel's reset in another): each asks through leaveKeyboardAt, and the control
// asked for last gets the keyboard once, as the outermost command ends. So the keys the user
// typed meanwhile, which the program reads once the command is over, reach that control in
// order, never a control a step had asked for before it. Outside a command leaveKeyboardAt
// gives the keyboard at once. A step that must give the keyboard at once (a refusal that
// shows its message over the box refused, a hand-over to another window) gives it itself: a
// control asked for before it does not take it back.
// A step put off until the command has returned (the tick of a Timer the command started)
// places the keyboard only while the user has pressed no key and no mouse button since the
// timer was started: the user's own gesture wins over any putting back, and the keyboard
// stays where the command left it or where the user sent it.
//
//   void Form1::Command1_Click() {         // "Adãugare"
//     ui::KeyboardAfterCommand tastatura;  // (menu items and buttons hold one already)
//     Command2_Click();                    // the panel's reset asks for the date box ...
//     ui::leaveKeyboardAt(Combo1[2]);      // ... the code box gets the keyboard, once
//   }
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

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

// The control where the keyboard stays after the command under way (at once outside one).
void leaveKeyboardAt(QWidget* control);

// The step put off to a timer's tick that runs now (Timer, which holds a KeyboardAfterCommand
// inside it for the tick): the user's presses counted when the timer was started. For its
// lifetime leaveKeyboardAt does nothing once the user has pressed a key or a mouse button
// since.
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

}  // namespace platform::ui
