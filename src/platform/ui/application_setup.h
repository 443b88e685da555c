#pragma once
// What the application needs before its first window, beside the program's own texts:
// Romanian for what Qt itself shows (the buttons of message boxes, the file, colour, font
// and print dialogs, the text boxes' context menus), from the translation built into the
// platform library, the picture theme of the toolbars and buttons (Breeze, installed
// with the program's packages, whatever theme the desktop uses), the rule of the key
// that closes a window (held_keys.h) and the rule of a dialog's place on the screen
// (dialog_frames.h).
//
//   QApplication app(argc, argv);
//   platform::ui::prepareApplication();
#include <QLocale>

namespace platform::ui {

// Installs the translation, chooses the picture theme, starts following the held keys and
// keeping the dialogs on their screens; again does nothing. False when
// the translation could not be loaded (Qt's dialogs then speak English).
bool prepareApplication();

// The locale of the calendars' month and day names. Never used for numbers or dates the
// program reads or writes: those follow platform/format.h.
QLocale calendarLocale();

}  // namespace platform::ui
