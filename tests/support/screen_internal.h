#pragma once
// What the screen helpers' files (screen_read, window_system, keys_and_mouse, window_frames,
// window_managers, ticked_lists, date_boxes) share; not for the tests themselves. Each is
// defined once: the names in window_system.cpp, the X server's input in keys_and_mouse.cpp.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace testing_support {

// A rectangle as the failures name it: "x,y widthxheight".
inline QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A widget as the failures name it: its object name, or its class without one.
inline QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The program's connection to the X server; none when it does not run on the xcb platform.
xcb_connection_t* x11Connection();
// The atom of that name, made when the server has none yet.
xcb_atom_t atomNamed(xcb_connection_t* c, const char* name);
// Whether the program has heard of what was asked of the X server before, within timeoutMs.
bool programHeardOfIt(xcb_connection_t* c, int timeoutMs);

// The X server's XTEST extension, and a key, a button or a move of the pointer given through
// it as the server's own devices would (fakeInput's comment in keys_and_mouse.cpp).
extern xcb_extension_t xtestExtension;
bool fakeInput(xcb_connection_t* c, uint8_t type, uint8_t detail, QPoint at = {}, bool checked = true);
// The X key symbol of a Qt key the tests type (0 for another), and the X key code of a key
// symbol in the server's keyboard map (0 when no key has it).
uint32_t keySymOf(int qtKey);
xcb_keycode_t keyCodeOf(xcb_connection_t* c, uint32_t keysym);

}  // namespace testing_support
