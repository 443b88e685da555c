#include "platform/ui/window_hints.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWindow>

namespace platform::ui {

void announceTransientParent(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  const QWindow* parent = window->transientParent();
  if (parent != nullptr && parent->handle() != nullptr) {
    const auto parentId = static_cast<xcb_window_t>(parent->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentId);
  } else {
    xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
  }
  xcb_flush(c);
}

}  // namespace platform::ui
