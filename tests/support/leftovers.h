#pragma once
// After every test (test_main installs the check): a test leaves no window, no running
// timer and no open database connection behind for a later one (a timer left running
// ticks in the middle of another test). What a test leaves fails that test, named: the
// window's class and caption, the timer's window and name, the database file. It is then
// closed, so that the next test starts clean.
#include <QStringList>

namespace testing_support {

// What is open now, one line each: loaded windows and other shown top-level windows,
// running timers, open database connections.
QStringList leftovers();

// Installs the check after every test (the test main).
void checkLeftoversAfterEveryTest();

}  // namespace testing_support
