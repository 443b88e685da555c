#pragma once
// A named timer with Interval (milliseconds) and Enabled. While enabled with an interval
// above 0 it ticks every interval; a handler that wants one tick disables the timer in
// its tick. Enabling an enabled timer changes nothing; changing the interval of an enabled
// timer starts the interval again. A tick that comes while the previous tick's handler is
// still running (a message box in the handler) is skipped. A tick is a step put off until
// later: it places the keyboard only while the user has not pressed a key or a mouse button
// since the timer was enabled (keyboard_after_command.h).
#include <QList>
#include <QObject>
#include <QTimer>

namespace platform::ui {

class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);
  ~Timer() override;
  int interval() const { return interval_; }
  void setInterval(int ms);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on);

 signals:
  void Tick();

 private:
  void apply(bool restart);
  void fire();
  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = false;
  bool inTick_ = false;
  quint64 pressesWhenEnabled_ = 0;  // the user's presses when the timer was enabled
};

// The timers that are ticking now (enabled, with an interval), wherever they live. Tests
// check after each test that none is left running for a later one.
QList<Timer*> runningTimers();

}  // namespace platform::ui
