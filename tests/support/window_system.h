#pragma once
// What the window system holds of the program's windows: which window has the keyboard as
// the window system gave it (hasTheKeyboard, under xcb and offscreen alike), and, under xcb,
// a window's properties and id as the X server holds them (as xprop shows them).
#include <gtest/gtest.h>

#include <QString>
#include <optional>

class QWidget;

namespace testing_support {

// The window (the top-level window of the widget) has the keyboard as the window system
// gave it: it is the program's active window and the window the window system focused,
// shown on screen, and it has stayed so for 200 ms. Under a window manager that comes some
// time after the window was shown or activated; the wait (up to timeoutMs) stands for the
// user who waits for a window before typing or clicking in it. Fails naming the active
// window and the focused one.
::testing::AssertionResult hasTheKeyboard(const QWidget& window, int timeoutMs = 5000);

// What the X server holds for the window (its top-level window): the value of the
// property as xprop shows it ("window id # 0x200006" for WM_TRANSIENT_FOR, the atoms of
// _NET_WM_STATE separated by ", "), empty when the window has none; nothing (nullopt) when
// the program does not run on the xcb platform.
std::optional<QString> windowSystemProperty(const QWidget& window, const QString& property);
// The window's X window id as xprop writes it ("0x200006").
QString windowIdText(const QWidget& window);

}  // namespace testing_support
