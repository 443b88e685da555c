#pragma once
// Runs the event loop until a condition holds (a timer's tick, a window gone), instead of
// a fixed sleep. Returns whether it holds; gives up after timeoutMs.
//
//   ASSERT_TRUE(testing_support::waitUntil([] { return !ui::isLoaded<Form5>(); }));
#include <functional>

namespace testing_support {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// For its lifetime, connections opened meanwhile wait ms (not 5 s) for another
// connection's lock, so a test that holds a lock while a window writes stays fast.
//
//   testing_support::ShortLockWait wait(100);
class ShortLockWait {
 public:
  explicit ShortLockWait(int ms = 50);
  ~ShortLockWait();
  ShortLockWait(const ShortLockWait&) = delete;
  ShortLockWait& operator=(const ShortLockWait&) = delete;
};

}  // namespace testing_support
