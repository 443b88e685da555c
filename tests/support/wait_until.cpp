#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "platform/db/database.h"

namespace testing_support {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

ShortLockWait::ShortLockWait(int ms) { platform::db::setLockWaitForTests(ms); }
ShortLockWait::~ShortLockWait() { platform::db::setLockWaitForTests(-1); }

}  // namespace testing_support
