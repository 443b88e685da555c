#pragma once
// The one rule for a key that closes a window: the key held down when a pop-up (any window
// of Qt's pop-up kind: a menu, a drop-down list, a date box's calendar), a dialog (a message
// box, the file, font, colour and printer dialogs, a preview), a modal window or the window
// that has the keyboard closes, or the key whose release closed it (a button clicked by
// Space), is spent until it is really up: its repeats and its release never reach the window
// the keyboard goes back to. Return held on a calendar would run the default button under
// it, Esc held on a menu would close the window under it, Space held on a box's button would
// tick the check box under it or click the button that opens the box again, a control whose
// key-up opens a box would open it again at once.
//
// A key is followed from what the window system delivers to the program's windows: the keys
// the program itself sends to a control are not watched, and Shift, Ctrl, Alt and the other
// modifier keys are never spent. A key held down repeats; X11 reports each repeat as a
// release and a press of one time stamp and may not flag it as a repeat (the press not read
// yet when the release was): a press at the time stamp of the key's release is the key
// repeating. The key is up once its release is followed by no press of that moment: its next
// press, at another moment, is the user's and reaches the program.
//
//   QApplication app(argc, argv);
//   platform::ui::watchHeldKeys();  // once, before the first window (prepareApplication)
namespace platform::ui {

// Starts following the keys of the program's windows (again does nothing).
void watchHeldKeys();

}  // namespace platform::ui
