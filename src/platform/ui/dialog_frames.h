#pragma once
// The one rule for where a dialog stands on the screen: every top-level window of the program
// — a message box, a preview, the printer set-up, the file and print dialogs, the help window,
// and a Form standing on its own once its frame is placed (Form::placeFrame) — keeps its
// window manager's frame, title bar included, inside the available area of its screen
// (the screen less the desktop's panels). Qt centres a dialog over the window it belongs to by a
// guess of the frame, and a window manager may place it by a rule of its own (icewm puts the
// window of a dialog where its frame was to stand, the title bar above the screen): once the
// window system shows the dialog in its frame, a frame that leaves the area is moved into it,
// the dialog made smaller first when its frame is larger than the area (never below its minimum
// size, and never a Form; a frame that stays larger keeps its title bar on the screen). At each
// showing of a dialog, and at a Form's first (shown again, a Form stands where it stood), for a
// few seconds after the frame is first seen (a window manager may place it again as it
// finishes framing it, fluxbox over the move asked, and later on a busy machine): a window the
// user moves, then or afterwards, stays where the user puts it (a move the user made by its
// frame, movedByTheUser, ends the watch). Pop-ups, tool tips and windows
// without a window manager's frame are left as they are.
//
//   QApplication app(argc, argv);
//   platform::ui::keepDialogFramesOnScreen();  // once, before the first window (prepareApplication)
#include <QSize>

class QWidget;

namespace platform::ui {

// Starts keeping the dialogs' frames on their screens (again does nothing).
void keepDialogFramesOnScreen();

// The size a dialog asks for as it opens, at most the available area of its screen less the
// room of a window manager's frame (its title bar and borders).
QSize sizeWithinScreen(const QWidget& dialog, QSize wanted);

}  // namespace platform::ui
