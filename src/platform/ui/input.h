#pragma once
// Simulated user input through the real event path: what a user's click, typing, key or
// menu choice would do, including the checks that a user meets (a hidden or disabled
// control takes no click, a menu item must be available). Used by tests and by the one
// simulated Shift key press of the program.
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractButton;
class QWidget;

namespace platform::ui {

class MenuItem;

// Makes a window the active one (for a child of the main window: the main window, and
// the child in it) and processes the pending events.
void activate(QWidget* window);
// Processes pending events, deferred deletions included.
void processEvents();
// A mouse click (press and release) on the button's centre (a check box's or option
// button's: the centre of its square and caption, where it takes a click); false when it
// could not be clicked (hidden or disabled).
bool click(QAbstractButton* button);
// A mouse click (press and release) at a point of a widget (its centre when pos is
// null), with a button and modifiers; false when the widget is hidden or disabled.
bool clickAt(QWidget* widget, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Gives the widget the focus and types the text, one key event per character.
void typeText(QWidget* widget, const QString& text);
// One key press and release sent to the widget (or, when nullptr, to the focus widget
// of the active window).
void pressKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Chooses a menu item as a user would: only when it is available (menu.h); returns
// whether it ran.
bool chooseMenuItem(MenuItem* item);
// One press of the Shift key to the active window, processed before this returns.
void sendShiftKeyToActiveWindow();

}  // namespace platform::ui
