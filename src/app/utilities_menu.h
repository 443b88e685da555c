#pragma once
// The main window's "&Utilitãti" menu while the rates register or a report is open: the
// main window's items that open these windows disable it, and it comes back only when
// the last of the windows that disabled it has closed (a window opened from another
// window's menu disabled nothing and keeps nothing disabled).
//
//   dezactiveaza_utilitati(QStringLiteral("Form13"));   // the opener, before show()
//   reactiveaza_utilitati(QStringLiteral("Form13"));    // the window's Form_QueryUnload
//
// The windows that keep the menu disabled are held on the menu item itself, so the main
// window needs no list of its own; without a main window (or its menu) nothing happens.
#include <QString>
#include <QStringList>

// Disables "&Utilitãti" and notes the window (by class name) as one that keeps it so.
void dezactiveaza_utilitati(const QString& fereastra);
// The window closes: it no longer keeps the menu disabled; when no other window does,
// the menu is enabled again.
void reactiveaza_utilitati(const QString& fereastra);
