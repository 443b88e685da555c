// The way of the keys typed in a test, from the X server to the control that had them, told
// when the test fails: which window the X server gave each key, which window and control of
// the program had it, and the windows shown, hidden and given the keyboard meanwhile. A key
// lost on a busy machine is then found where it went.
#pragma once

namespace testing_support {

// The trail followed from now on, ahead of the program's own filters (called as keys are
// typed, once the program is up).
void followKeysForTheRecord();

// The trail told with the first failure of each test, and started afresh with each test.
void tellTheKeyTrailOnFailure();

}  // namespace testing_support
