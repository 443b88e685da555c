#pragma once
// Runs the event loop until a condition holds (a timer's tick, a window gone), instead of
// a fixed sleep. Returns whether it holds; gives up after timeoutMs.
//
//   ASSERT_TRUE(testing_support::waitUntil([] { return !ui::isLoaded<Form5>(); }));
#include <functional>

namespace testing_support {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The same where no event may run: in a thread of its own (another workstation's), or in
// a callback the program makes in the middle of a command (a copy's progress). The
// condition is looked at every millisecond.
bool waitWithoutEvents(const std::function<bool()>& condition, int timeoutMs = 10000);

// For a check that something did not happen (no tick, no second message): runs the event
// loop until a timer of intervalMs, started now, has ticked `ticks` times. Timers fire in
// the order they are due, so a timer of that interval or a shorter one that was running
// had its ticks meanwhile, however slow the machine.
//
//   testing_support::letTimersTick(f.Timer1->interval());
//   EXPECT_EQ(boxes.shown().size(), 1u);
void letTimersTick(int intervalMs, int ticks = 3);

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
