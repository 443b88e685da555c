#pragma once
// Waits for a condition instead of a fixed time: processes events until it holds.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace testing_support {

// True as soon as the condition holds; false when `ms` passed first.
template <class F>
bool waitUntil(F condition, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace testing_support
