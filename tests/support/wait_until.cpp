/*
 * Polls a condition until it holds or a deadline passes, with or without running Qt events in
 * between. The condition is looked at before the deadline, so one that already holds succeeds even
 * with a timeout of zero.
 */
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include "platform/db/database.h"

namespace testing_support {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents returns at once when nothing is pending; the sleep keeps the loop from
    // spinning.
    QThread::msleep(1);
  }
  return true;
}

bool waitWithoutEvents(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(1);
  }
  return true;
}

void letTimersTick(int intervalMs, int ticks) {
  QTimer probe;
  // A coarse timer may fire up to 5% early, and the probe could then finish ahead of the timers it
  // waits for.
  probe.setTimerType(Qt::PreciseTimer);
  int ticked = 0;
  QObject::connect(&probe, &QTimer::timeout, [&ticked] { ++ticked; });
  probe.start(intervalMs);
  // The probe itself always ticks: only a stalled event loop runs out of this time.
  if (!waitUntil([&] { return ticked >= ticks; }, 60000 + intervalMs * ticks))
    ADD_FAILURE() << "a timer of " << intervalMs << " ms did not tick " << ticks << " times in a minute";
}

ShortLockWait::ShortLockWait(int ms) { platform::db::setLockWaitForTests(ms); }
ShortLockWait::~ShortLockWait() { platform::db::setLockWaitForTests(-1); }

}  // namespace testing_support
