#pragma once
// Positions and sizes in twips for windows and controls, the screen size, colours and the
// classic key numbering.
//
// A value set in twips reads back exactly as set while the widget still has the pixel size
// that value gave it; after any other size change the value is computed from pixels.
// For a window (ui::Form) the numbers are those of the window itself: for a child of the
// main window, its sub-window in the main window's client area.
#include <QKeyEvent>
#include <QSize>
#include <QWidget>

#include "platform/units.h"

class QDialog;
class QScreen;

namespace platform::ui {

double left(const QWidget* w);
double top(const QWidget* w);
double width(const QWidget* w);
double height(const QWidget* w);
// Setters ignore a negative width or height (the widget keeps its size), as an invalid
// property value has no effect.
void setLeft(QWidget* w, double twips);
void setTop(QWidget* w, double twips);
void setWidth(QWidget* w, double twips);
void setHeight(QWidget* w, double twips);
// Move with all four values (a negative size is ignored, the position still applies).
void move(QWidget* w, double left, double top, double width, double height);

// The inner area of a window or container, where its controls are placed.
double scaleWidth(const QWidget* w);
double scaleHeight(const QWidget* w);

// Puts a window in the middle of the screen the program stands on (its size kept): the
// main window's screen, where the window opens.
void centerOnScreen(QWidget* window);

// Size in twips of the screen the program stands on (the main window's). Tests set the
// size in pixels, the numbers alone; an empty size restores the real screen's.
double screenWidth();
double screenHeight();
void setScreenSizeForTests(QSize pixels);
// Tests on a platform with several screens: the screen the main window stands on. A main
// window loaded now moves there (maximised again when it was), one created later opens
// there. nullptr: where the platform puts it.
void setMainWindowScreenForTests(QScreen* screen);
// Puts a main window on the screen chosen for tests (nothing without one).
void placeOnScreen(QWidget* mainWindow);

// The outer width, in twips, that a window's title needs to show whole in a window
// manager's title bar: the title in bold, beside the bar's icon, its three buttons and the
// gaps between them. A narrow window of a fixed size takes at least this width.
double titleBarWidth(const QWidget* window);
// A dialog of a fixed design (its controls in a layout, as the printer set-up's) gets a fixed
// single border, as Form::setFixedBorder gives a window: its size is the one its layout asks
// (never less than its minimum size), fixed, so the user can neither drag its border nor
// maximise it, and the window system is told so (a window manager offers neither, a double
// click on its title bar leaves it as it is). Called once its controls are in place.
void setFixedBorder(QDialog& dialog);

// Classic colour numbers on a widget's background and text.
void setBackColor(QWidget* w, VbColor color);
void setForeColor(QWidget* w, VbColor color);

// Key numbering of the key events: key codes (27 Escape, 13 Enter, 112 F1 ...), the shift
// state (1 Shift, 2 Ctrl, 4 Alt) and the character code of a typed key (0 for none).
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
int keyCode(const QKeyEvent* e);
int shiftState(Qt::KeyboardModifiers m);
int keyAscii(const QKeyEvent* e);

}  // namespace platform::ui
