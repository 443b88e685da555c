#pragma once
// What the window system is told about a top-level window beyond what Qt tells it.

class QWindow;

namespace platform::ui {

// Tells the window system that the window belongs to its transient parent
// (QWindow::transientParent()), or to none: under X11 the WM_TRANSIENT_FOR property, which
// Qt writes for dialogs only and removes from other windows each time it shows them; a
// window manager keeps a transient window above its parent and gives the keyboard back to
// the parent when it closes. Call it after the window is shown. Nothing on other platforms
// or for a window without a native window.
void announceTransientParent(QWindow* window);

}  // namespace platform::ui
