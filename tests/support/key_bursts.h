#pragma once
// Keys given quicker than the program settles, as users type them: a command's key with the
// characters typed right after it, in one burst (all given before the program reads the
// first of them) or one every few milliseconds while the program's events run (a quick
// typist's 40 ms, a normal one's 100 ms), whatever the program does meanwhile; and quick taps
// of one key given while the program is busy, each tap a press and a release of its own
// moment. The keys are the keyboard's (keyOnTheKeyboard: the X server's under xcb).
//
//   testing_support::typeRightAfter(Qt::Key_F9, "1512", 40);  // "Adaugare", then the next code
//   testing_support::tapsWhileBusy(Qt::Key_Down, 10, 30);     // ten taps 30 ms apart
#include <QString>

namespace testing_support {

// The command's key tapped, then each character of `typed` (digits, letters, "/", "." and
// "-"; a letter by its key, which types it small) tapped msBetween after the key before it,
// the program's events running in between (0: all in one burst, given before the program
// reads any of them); returns once the program has had every key's release and the events
// they caused have run. A failure of the test when it does not.
void typeRightAfter(int commandKey, const QString& typed, int msBetween);

// `taps` taps of the key, msBetween apart, given while the program runs no event (it reads
// them all afterwards, as a program busy meanwhile does); returns once the program has had
// every tap's release and the events they caused have run.
void tapsWhileBusy(int qtKey, int taps, int msBetween);

}  // namespace testing_support
