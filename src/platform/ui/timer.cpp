/*
 * Wraps a QTimer whose timeout reaches Tick through fire(); changes of interval or enabled state
 * go through apply(), which starts or stops it.
 */
#include "platform/ui/timer.h"

#include <QPointer>

#include "platform/ui/held_keys.h"
#include "platform/ui/keyboard_after_command.h"

namespace platform::ui {

namespace {
// Never destroyed: a timer may still go while the program's statics go.
QList<Timer*>& allTimers() {
  static auto* timers = new QList<Timer*>;
  return *timers;
}
}  // namespace

Timer::Timer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Timer::fire);
  allTimers().append(this);
}

Timer::~Timer() { allTimers().removeOne(this); }

QList<Timer*> runningTimers() {
  QList<Timer*> running;
  for (Timer* t : allTimers())
    if (t->isEnabled() && t->interval() > 0) running.append(t);
  return running;
}

void Timer::setInterval(int ms) {
  // A negative interval leaves the old one running; 0 stops the ticking but keeps the timer
  // enabled.
  if (ms < 0) return;
  interval_ = ms;
  apply(true);
}

void Timer::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on) pressesWhenEnabled_ = userPresses();
  apply(true);
}

void Timer::apply(bool restart) {
  if (enabled_ && interval_ > 0) {
    // With 400 of 1000 ms gone, setting 1000 again waits a full 1000 more.
    if (restart || !timer_.isActive()) timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

void Timer::fire() {
  if (inTick_ || !enabled_) return;
  // A handler may delete this timer; inTick_ must then stay untouched.
  QPointer<Timer> guard = this;
  inTick_ = true;
  // Named locals, so that both last until the handlers have returned.
  const StepPutOff putOff(pressesWhenEnabled_);
  const KeyboardAfterCommand command;
  emit Tick();
  if (guard) inTick_ = false;
}

}  // namespace platform::ui
