#pragma once
// The one rule for a key that opens or closes a window: the key held down when a pop-up (any
// window of Qt's pop-up kind: a menu, a drop-down list, a date box's calendar), a dialog (a
// message box, the file, font, colour and printer dialogs, a preview), a modal window or a
// window of the program opens (a child of the main window too, once it is the active one:
// spendKeysHeldDown), or when one of them or the window that has the keyboard closes, or the
// key whose release opened or closed it (a button clicked by Space), is spent until it is
// really up: its repeats and its release never reach the window that has the keyboard then.
// Return held on "Stergere" would answer the question it opened, F5 held would run the
// search of the window it opened, Return held on a calendar would run the default button
// under it, Esc held on a menu would close the window under it, Space held on a box's button
// would tick the check box under it or click the button that opens the box again. Tool tips,
// and windows shown without the keyboard, spend nothing; nor does a control hidden or shown
// (a held arrow key goes on moving a grid that a step of the program hides and shows).
//
// A key is followed from what the window system delivers to the program's windows: the keys
// the program itself sends to a control are not watched, and Shift, Ctrl, Alt and the other
// modifier keys are never spent. A key held down repeats; X11 reports each repeat as a
// release and a press of one time stamp and may not flag it as a repeat (the press not read
// yet when the release was): a press at the time stamp of the key's release is the key
// repeating. The key is up once its release is followed by no press of that moment: its next
// press, at another moment, is the user's and reaches the program, also when its release
// went to another program (the program then sees the press alone, not a repeat).
//
// The same rule tells a key's repeat from a press of its own (keyRepeats): a command key runs
// its command once per press, never on its repeats, and a grid that falls behind a key held
// down drops the repeats it did not take, while separate presses, however quick, are each
// the user's. It also counts the user's presses (userPresses), for a step put off until later
// that must not undo what the user did meanwhile.
//
//   QApplication app(argc, argv);
//   platform::ui::watchHeldKeys();  // once, before the first window (prepareApplication)
#include <QtGlobal>

class QKeyEvent;

namespace platform::ui {

// Starts following the keys of the program's windows (again does nothing).
void watchHeldKeys();
// A window of the program opened without a window of its own (a child of the main window
// made the active one): the keys down now are spent as at any window's opening. Nothing
// before watchHeldKeys.
void spendKeysHeldDown();
// Whether a key press is the key held down repeating: marked as a repeat, or a press of the
// time stamp of the key's last release (X11 may report a repeat as a plain release and press
// of one moment). A press of another moment is a press of its own, however soon after the
// release. False before watchHeldKeys for an unmarked press.
bool keyRepeats(const QKeyEvent& e);
// The presses of keys (their repeats aside) and of mouse buttons the window system gave the
// program's windows since watchHeldKeys: a count that grows when the user acts.
quint64 userPresses();
// The keys that only change what the others do (Shift, Ctrl, Alt, the locks): never a press of
// the user's, never spent.
bool isModifierOnly(int key);
// A key event (ShortcutOverride, KeyPress, KeyRelease) as the window system first gives it a
// window of the program, before the program holds it for later or hands it on to another
// window (keyboard_placing.h: routeKey): the user's press counts from then, not from when the
// key reaches a control.
void keyArrives(const QKeyEvent& e);
// A key the window system gave that the program keeps before Qt has it (keyboard_routing.cpp:
// the keys kept behind a message box, given again once it has the keyboard), by its key code
// on the window system and time stamp: the user's press counts from then, and again as Qt
// delivers it (userPresses only grows). A press at the moment of that key's release kept
// before it is the key repeating.
void keyKept(bool press, quint32 nativeScanCode, quint64 timestamp);

}  // namespace platform::ui
