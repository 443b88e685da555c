#pragma once
// After every test (test_main installs the check): a test leaves no window, no running
// timer, no QTimer::singleShot still to fire, no queued call and no open database
// connection behind for a later one (a timer left running ticks in the middle of another
// test). What a test leaves fails that test, named: the window's class and caption, the
// timer's window and name, the single shot's delay, the class a queued call goes to, the
// database file. It is then closed (a queued call runs then), so that the next test
// starts clean.
#include <QStringList>

namespace testing_support {

// What is open now, one line each: loaded windows and other shown top-level windows,
// running timers, single shots still to fire, open database connections.
QStringList leftovers();

// Closes what a test left: windows unloaded (every question they ask answered Yes or OK),
// timers stopped, single shots cancelled, other windows closed. Connections go with the
// windows that hold them; one held elsewhere stays listed.
void closeLeftovers();

// Delivers the calls queued for the event loop (a QTimer::singleShot without a delay, a
// queued invokeMethod or connection) and names those that went to an object of ours (not
// one of Qt's own classes): "queued call to <class>".
QStringList deliverQueuedCalls();

// Installs the check after every test (the test main).
void checkLeftoversAfterEveryTest();

}  // namespace testing_support
