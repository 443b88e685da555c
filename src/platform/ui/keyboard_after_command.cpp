#include "platform/ui/keyboard_after_command.h"

#include <QApplication>
#include <optional>
#include <utility>

#include "platform/ui/held_keys.h"

namespace platform::ui {

namespace {
// The command under way (everything runs on the GUI thread): how deep its steps are nested,
// the control asked for last, and the step put off to a timer that runs now.
struct Under {
  int depth = 0;
  bool asked = false;
  QPointer<QWidget> control;
  QPointer<QWidget> focusAtAsk;  // where the keyboard stood when the control was asked for
  std::optional<quint64> putOffSince;  // the user's presses when its timer was started
};
Under& under() {
  static Under u;
  return u;
}

// Whether a step put off to later runs now and the user has acted since it was put off.
bool userActedSinceThePutOff() {
  const Under& u = under();
  return u.putOffSince && userPresses() > *u.putOffSince;
}
}  // namespace

KeyboardAfterCommand::KeyboardAfterCommand() : outermost_(under().depth == 0) {
  Under& u = under();
  if (outermost_) {
    u.asked = false;
    u.control = nullptr;
  }
  ++u.depth;
}

KeyboardAfterCommand::~KeyboardAfterCommand() {
  Under& u = under();
  --u.depth;
  if (!outermost_ || !u.asked) return;
  u.asked = false;
  const QPointer<QWidget> c = std::exchange(u.control, nullptr);
  // A step that gave the keyboard itself after the ask (a refusal over its box, a window
  // handed over to) keeps it there.
  if (c && !userActedSinceThePutOff() && QApplication::focusWidget() == u.focusAtAsk) c->setFocus(Qt::OtherFocusReason);
}

void leaveKeyboardAt(QWidget* control) {
  if (control == nullptr || userActedSinceThePutOff()) return;
  Under& u = under();
  if (u.depth > 0) {
    u.asked = true;
    u.control = control;
    u.focusAtAsk = QApplication::focusWidget();
    return;
  }
  control->setFocus(Qt::OtherFocusReason);
}

StepPutOff::StepPutOff(quint64 pressesWhenStarted) : outer_(!under().putOffSince), before_(0) {
  Under& u = under();
  if (u.putOffSince) before_ = *u.putOffSince;
  u.putOffSince = pressesWhenStarted;
}

StepPutOff::~StepPutOff() {
  Under& u = under();
  if (outer_) u.putOffSince.reset();
  else u.putOffSince = before_;
}

}  // namespace platform::ui
