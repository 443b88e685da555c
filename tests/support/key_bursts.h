#pragma once
// Keys given quicker than the program settles, as users type them: a command's key with the
// characters typed right after it, in one burst (all given before the program reads the
// first of them) or one every few milliseconds while the program's events run (a quick
// typist's 40 ms, a normal one's 100 ms), whatever the program does meanwhile; and quick taps
// of one key given while the program is busy, each tap a press and a release of its own
// moment. The keys are the keyboard's (keyOnTheKeyboard: the X server's under xcb).
//
// A user may also type on from a hand of its own, not waiting for the program at all
// (typeOnWithoutWaiting): the keys reach the window system at their own pace while the program
// goes on with what the first of them started, as a message box answered and the command that
// asked going on.
//
//   testing_support::typeRightAfter(Qt::Key_F9, "1512", 40);  // "Adaugare", then the next code
//   testing_support::tapsWhileBusy(Qt::Key_Down, 10, 30);     // ten taps 30 ms apart
//   testing_support::answerAndTypeOn(Qt::Key_F9, {}, Qt::Key_Return, "4.69", 100);
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QWidget;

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

// Once `ready` holds (asked on the program's thread every 10 ms while its events run, also
// inside a message box's wait), the keys of the text (keystrokes: "4.69", "{Down}{Down}") are
// tapped on the keyboard from a hand of their own (another thread), msBetween apart (0: in one
// burst; above 200: the first key at once, the next one that much later, as one key and then
// another half a second later), whatever the program does meanwhile: it runs on as it would, its windows opening
// and closing while the keys come. Returns once the program has had every key's release and
// the events they caused have run. A failure of the test when `ready` never held (within
// 20 s) or a key never reached the program.
void typeOnWithoutWaiting(const std::function<bool()>& ready, const QString& keys, int msBetween);

// The keys of the text tapped from the other hand at once, msBetween apart, the first of them
// the gesture ("{F3}qrs": F3, then the code typed on; at a slow pace the first key typed comes
// at once after the gesture, the next one msBetween later). msPause: the first key typed comes
// that long after the gesture instead (a user who stops a moment, while the program's steps
// put off to its timers run: "{Esc}54", 400 ms, then "5", then "4").
void typeOnRightAway(const QString& keys, int msBetween, int msPause = 0);
// The same, the first key a command that asks (message boxes) and the next ones typed before a
// box is on the screen, left to answer it: "{F9}{Return}4.69", Return answering the box F9
// shows, the rate typed on. Returns the boxes' texts as they came (each line break one blank);
// a box left unanswered 5 s fails the test and is closed.
QStringList typeThroughTheQuestions(const QString& keys, int msBetween);
// A click on the control as a user gives it (through the X server's mouse under xcb), and the
// keys of the text typed on from the other hand right after the program has the click (a
// window manager may hold a click a moment while keys typed after it pass), msBetween apart;
// msPause: the first of them that long after the program has the click.
void clickAndTypeOn(QWidget& control, const QString& keys, int msBetween, int msPause = 0);
// A press of the X server's mouse where the program has a window (its icon in the notification
// area), given by `press`, and the keys of the text typed on from the other hand once the
// program has its release, msBetween apart; msPause: the first of them that long after.
// Without an X server `press` is the program's own (the icon's signal), run from its events as
// a command (commandAndTypeOn).
void pressAndTypeOn(const std::function<void()>& press, const QString& keys, int msBetween, int msPause = 0);
// A message box opened by a key (tapped with its modifiers on the keyboard) and left waiting
// for its answer: once the window system has given it the keyboard, `away` runs (the main
// window into the notification area, the box with it), then `press` (pressAndTypeOn's: the
// program's icon pressed), and the keys of the text typed on from the other hand once the
// program has read the press's release, msBetween apart, which answer the box coming back and go
// on after it; msPause: the first of them that long after. Returns the box's text (each line
// break one blank); a box still waiting 15 s after it was read (its keys lost) fails the
// test and is closed.
QString askThenPressAndTypeOn(int openingKey, Qt::KeyboardModifiers modifiers, const std::function<void()>& away,
                              const std::function<void()>& press, const QString& keys, int msBetween,
                              int msPause = 0);
// A command the program runs from its events (a menu item chosen), and the keys of the text
// typed on from the other hand as it starts, msBetween apart; msPause: the first of them that
// long after the command started.
void commandAndTypeOn(const std::function<void()>& command, const QString& keys, int msBetween, int msPause = 0);

// Message boxes opened by a key (tapped with its modifiers on the keyboard), one after the
// other: each read until it has the keyboard as the window system gives it, and answered by
// its key of `answers`; the keys of the text typed on right after the last answer, msBetween
// apart (0: in the answer's burst), as a user who answers and goes on typing without waiting
// (typeOnWithoutWaiting); msPause: the first of them that long after the last answer. Returns
// the boxes' texts (their words as each box shows them, each line break one blank); a failure
// of the test when fewer boxes came.
QStringList answerAndTypeOn(int openingKey, Qt::KeyboardModifiers modifiers, const QList<int>& answers,
                            const QString& typed, int msBetween, int msPause = 0);
// A message box opened by a key (tapped with its modifiers on the keyboard), read until it has
// the keyboard as the window system gives it, answered by another key, and the keys of the
// text typed on right after the answer, msBetween apart (0: in the answer's burst), as a user
// who answers and goes on typing without waiting (typeOnWithoutWaiting); msPause: the first of
// them that long after the answer. Returns the box's text (its words as the box shows them,
// each line break one blank); empty, and a failure of the test, when no box came.
QString answerAndTypeOn(int openingKey, Qt::KeyboardModifiers modifiers, int answerKey, const QString& typed,
                        int msBetween, int msPause = 0);

}  // namespace testing_support
