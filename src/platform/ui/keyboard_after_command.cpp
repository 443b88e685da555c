#include "platform/ui/keyboard_after_command.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <optional>
#include <utility>

#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/keyboard_placing.h"

namespace platform::ui {

namespace {
// The command under way (everything runs on the GUI thread): how deep its steps are nested,
// the control asked for last and how its text is to stand, and the step put off to a timer
// that runs now.
struct CommandUnderWay {
  int depth = 0;
  bool asked = false;
  QPointer<QWidget> control;
  TextInBox text = TextInBox::Selected;
  std::optional<quint64> putOffSince;  // the user's presses when its timer was started
  int layoutSteps = 0;                   // a window's layout on the window system's report runs
};
CommandUnderWay& commandState() {
  static CommandUnderWay u;
  return u;
}

// The box a window gave the keyboard back to as a window over it closed (the box the user
// worked in there), and the user's presses then.
struct GivenBack {
  QPointer<QWidget> box;
  quint64 presses = 0;
};
GivenBack& givenBack() {
  static GivenBack g;
  return g;
}

// Whether a step put off to later runs now and leaves the keyboard where it is: the user has
// acted since it was put off, or the keyboard is still in the box a closing window gave it back
// to, the user pressing nothing since (the box the user works in, caret and text as left).
bool aStepPutOffLeavesTheKeyboard() {
  const CommandUnderWay& u = commandState();
  if (!u.putOffSince) return false;
  if (userPresses() > *u.putOffSince) return true;
  const GivenBack& g = givenBack();
  return g.box && g.presses == userPresses() && g.box->window()->focusWidget() == g.box;
}

// A box given the keyboard by the program holds its text selected, as the system's combo
// boxes hold theirs: what the user types next replaces it. A date box selects its date itself
// (unless a date is being typed there, which goes on).
void selectTextOf(QWidget* control) {
  if (qobject_cast<DatePicker*>(control) != nullptr) return;
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && combo->lineEdit() != nullptr) {
    combo->lineEdit()->selectAll();
  }
}
// A box the keyboard leaves for another control of its window shows no selection any more (Qt
// keeps it where the keyboard goes with a window's activation): only the box worked in looks
// worked in.
void deselectTextOf(QWidget* box) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) {
    edit->deselect();
  } else if (auto* combo = qobject_cast<QComboBox*>(box); combo != nullptr && combo->lineEdit() != nullptr) {
    combo->lineEdit()->deselect();
  }
}
// Whether the window the control stands in (a child of the main window, or a window of its
// own) keeps the keyboard where it is: it is not on the screen (minimised, or hidden, its box
// worked in given back as it comes back), or it has a box the user left the keyboard in,
// shown in it and enabled.
bool windowKeepsItsBox(const QWidget* control) {
  const QWidget* window = owningForm(control);
  if (window == nullptr) window = control->window();
  if (!window->isVisible() || window->isMinimized()) return true;
  const QWidget* own = window->focusWidget();
  return own != nullptr && own != window && own->isVisibleTo(window) && own->isEnabled();
}

// What a step asked for is carried out: the control gets the keyboard, and its window does
// when another one has it (a window asked for itself gets it at its own control). A window's
// layout on the window system's report (LayoutStep) moves no keyboard: it leaves the window's
// own box where the user left it, and places the control only where the window has no box to
// keep it in (none yet, or the one it had hidden or disabled by the layout).
void carryOut(QWidget* control, TextInBox text) {
  QWidget* window = control->window();
  if (commandState().layoutSteps > 0) {
    if (windowKeepsItsBox(control)) return;
  } else if (window->isVisible() && QApplication::activeWindow() != window) {
    giveWindowTheKeyboard(window);
  }
  if (control != window) placeKeyboard(control, Qt::OtherFocusReason, text == TextInBox::Selected ? Placing::Given : Placing::GivenAsLeft);
}
}  // namespace

bool commandUnderWay() { return commandState().depth > 0; }

KeyboardAfterCommand::KeyboardAfterCommand() : outermost_(commandState().depth == 0) {
  CommandUnderWay& u = commandState();
  if (outermost_) {
    u.asked = false;
    u.control = nullptr;
  }
  ++u.depth;
}

KeyboardAfterCommand::~KeyboardAfterCommand() {
  CommandUnderWay& u = commandState();
  --u.depth;
  if (!outermost_) return;
  if (u.asked) {
    u.asked = false;
    const QPointer<QWidget> c = std::exchange(u.control, nullptr);
    if (c && !aStepPutOffLeavesTheKeyboard()) carryOut(c, u.text);
  }
  // The keys the user typed while the command ran reach where it left the keyboard.
  heldKeysMayGoOn();
}

void leaveKeyboardAt(QWidget* control, TextInBox text) {
  if (control == nullptr || aStepPutOffLeavesTheKeyboard()) return;
  CommandUnderWay& u = commandState();
  if (u.depth > 0) {
    u.asked = true;
    u.control = control;
    u.text = text;
    return;
  }
  carryOut(control, text);
}

void keyboardToThePressed(QWidget* control) { placeKeyboard(control, Qt::MouseFocusReason, Placing::Returned); }

void placeKeyboard(QWidget* control, Qt::FocusReason reason, Placing how) {
  if (control == nullptr) return;
  // A step that gives the keyboard now ends what a step of the command asked for before it.
  CommandUnderWay& u = commandState();
  if (u.depth > 0 && how != Placing::Returned) {
    u.asked = false;
    u.control = nullptr;
  }
  QWidget* left = QApplication::focusWidget();
  control->setFocus(reason);
  if (how == Placing::Given) selectTextOf(control);
  if (left != nullptr && left != control && !left->hasFocus() && left->window() == control->window()) deselectTextOf(left);
}

void keyboardGivenBackTo(QWidget* window) {
  QWidget* box = window != nullptr ? window->window()->focusWidget() : nullptr;
  givenBack() = {box, userPresses()};
}

void giveChildTheKeyboard(QMdiArea* area, QMdiSubWindow* child) {
  if (area != nullptr) area->setActiveSubWindow(child);
}

void takeKeyboardFrom(QWidget* control) {
  if (control != nullptr) control->clearFocus();
}

LayoutStep::LayoutStep() : counted_(commandState().depth == 0) {
  if (counted_) ++commandState().layoutSteps;
}

LayoutStep::~LayoutStep() {
  if (counted_) --commandState().layoutSteps;
}

StepPutOff::StepPutOff(quint64 pressesWhenStarted) : outer_(!commandState().putOffSince), before_(0) {
  CommandUnderWay& u = commandState();
  if (u.putOffSince) before_ = *u.putOffSince;
  u.putOffSince = pressesWhenStarted;
}

StepPutOff::~StepPutOff() {
  CommandUnderWay& u = commandState();
  if (outer_) u.putOffSince.reset();
  else u.putOffSince = before_;
}

}  // namespace platform::ui
