#include "platform/ui/window_hints.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <QByteArray>
#include <QList>
#include <QGuiApplication>
#include <QMargins>
#include <QPoint>
#include <QtGui/qguiapplication_platform.h>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace platform::ui {

namespace {

xcb_connection_t* x11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const QByteArray n(name);
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(n.size()), n.constData()), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  free(r);
  return a;
}

// The value of a property of a window, as bytes (empty when it has none).
QByteArray property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr);
  QByteArray out;
  if (r != nullptr && r->type != XCB_ATOM_NONE)
    out = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
  free(r);
  return out;
}

// The name the running window manager gives itself (_NET_SUPPORTING_WM_CHECK's
// _NET_WM_NAME), empty without one.
QByteArray windowManagerName(xcb_connection_t* c, xcb_window_t root) {
  const QByteArray check = property(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.size() < static_cast<qsizetype>(sizeof(xcb_window_t))) return {};
  const xcb_window_t wm = *reinterpret_cast<const xcb_window_t*>(check.constData());
  return property(c, wm, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"));
}

}  // namespace

void announceTransientParent(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return;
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

void announceCloseButtonAlone(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (screens.rem == 0) return;
  if (windowManagerName(c, screens.data->root) != "Openbox") return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t types[] = {atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), atom(c, "_NET_WM_WINDOW_TYPE_DIALOG")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
  xcb_flush(c);
}

void announceFixedBorder(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
  // Five numbers: which of the next two are given (1 functions, 2 decorations), the
  // functions, the decorations, the input mode, the status. Either list, its first bit set
  // (all), names the ones left out instead.
  constexpr uint32_t kFunctions = 1, kDecorations = 2, kAll = 1;
  constexpr uint32_t kFunctionResize = 2, kFunctionMaximize = 16;
  constexpr uint32_t kDecorationResize = 4, kDecorationMaximize = 64;  // 32: the minimise button
  QByteArray hints = property(c, id, motif, motif);
  if (hints.size() < 5 * 4) {
    hints = QByteArray(5 * 4, '\0');
    auto* v = reinterpret_cast<uint32_t*>(hints.data());
    v[1] = v[2] = kAll;  // everything, as a window without these hints has
  }
  auto* v = reinterpret_cast<uint32_t*>(hints.data());
  if (!(v[0] & kFunctions)) v[1] = kAll;
  if (!(v[0] & kDecorations)) v[2] = kAll;
  v[0] |= kFunctions | kDecorations;
  const auto without = [](uint32_t list, uint32_t left) { return (list & kAll) ? list | left : list & ~left; };
  v[1] = without(v[1], kFunctionResize | kFunctionMaximize);
  v[2] = without(v[2], kDecorationResize | kDecorationMaximize);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, v);
  xcb_flush(c);
}

bool moveFrameTo(QWindow* window, const QPoint& p) {
  if (window == nullptr || window->handle() == nullptr) return false;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // WM_NORMAL_HINTS: 18 numbers, the window's gravity last (set when flag 1 << 9 is).
  const QByteArray hints = property(c, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
  uint32_t gravity = XCB_GRAVITY_NORTH_WEST;
  if (hints.size() >= 18 * 4) {
    const auto* v = reinterpret_cast<const uint32_t*>(hints.constData());
    if (v[0] & (1u << 9)) gravity = v[17];
  }
  // Under the static gravity the position asked for is the window's own; under the others
  // (north-west) it is the frame's.
  const QMargins m = window->frameMargins();
  const QPoint at = gravity == XCB_GRAVITY_STATIC ? p + QPoint(m.left(), m.top()) : p;
  const uint32_t values[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
  xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  xcb_flush(c);
  return true;
}

std::optional<QRect> windowManagerFrame(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return std::nullopt;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // Up from the window to the one whose parent is the root window.
  xcb_window_t top = id;
  for (int depth = 0; depth < 16; ++depth) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
    if (t == nullptr) return std::nullopt;
    const xcb_window_t parent = t->parent, root = t->root;
    free(t);
    if (parent == root || parent == XCB_NONE) break;
    top = parent;
  }
  if (top == id) return std::nullopt;  // on the root window itself: not framed
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
  if (g == nullptr) return std::nullopt;
  const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
  free(g);
  return frame;
}

namespace {
// Where the pointer stands as the X server holds it now, with the window manager's frame
// around the window and the window itself inside it (root window pixels) and the buttons of
// the mouse held; nothing on other platforms, for a window without a native window, or for
// one no window manager framed.
struct PointerAndFrame {
  QPoint at;
  QRect frame;
  QRect inside;
  uint16_t buttons = 0;
};
std::optional<PointerAndFrame> pointerAndFrame(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return std::nullopt;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return std::nullopt;
  const std::optional<QRect> frame = windowManagerFrame(window);
  if (!frame) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
  std::optional<PointerAndFrame> out;
  if (p != nullptr && t != nullptr && g != nullptr) {
    constexpr uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
    out = PointerAndFrame{QPoint(p->root_x, p->root_y), *frame, QRect(t->dst_x, t->dst_y, g->width, g->height),
                          static_cast<uint16_t>(p->mask & buttons)};
  }
  free(p);
  free(t);
  free(g);
  return out;
}
}  // namespace

bool movedByTheUser(QWindow* window) {
  if (QGuiApplication::mouseButtons() != Qt::NoButton) return false;
  const std::optional<PointerAndFrame> p = pointerAndFrame(window);
  if (!p) return false;
  // On the title bar: the frame's part above the window.
  const QRect titleBar(p->frame.left(), p->frame.top(), p->frame.width(), p->inside.top() - p->frame.top());
  return titleBar.contains(p->at) || (p->buttons != 0 && p->frame.contains(p->at));
}

bool pointerOnTheFrame(QWindow* window) {
  const std::optional<PointerAndFrame> p = pointerAndFrame(window);
  return p && p->frame.contains(p->at) && !p->inside.contains(p->at);
}

void announceNormalState(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // WM_HINTS: nine numbers, the flags first (1 << 1: the initial state is given), the
  // initial state third (1 normal, 3 iconic).
  QByteArray hints = property(c, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
  if (hints.size() < 9 * 4) hints = QByteArray(9 * 4, '\0');
  auto* v = reinterpret_cast<uint32_t*>(hints.data());
  v[0] |= 1u << 1;
  v[2] = 1;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, v);
  // _NET_WM_STATE, which a window manager reads too as it takes the window: without
  // _NET_WM_STATE_HIDDEN (the minimised state a window manager wrote there and Qt keeps).
  const xcb_atom_t netState = atom(c, "_NET_WM_STATE"), hidden = atom(c, "_NET_WM_STATE_HIDDEN");
  const QByteArray states = property(c, id, netState, XCB_ATOM_ATOM);
  QList<xcb_atom_t> kept;
  for (qsizetype i = 0; i + 4 <= states.size(); i += 4) {
    const xcb_atom_t a = *reinterpret_cast<const xcb_atom_t*>(states.constData() + i);
    if (a != hidden) kept << a;
  }
  if (kept.size() * 4 != states.size())
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netState, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(kept.size()),
                        kept.constData());
  xcb_flush(c);
}

namespace {
int waitsRunOut = 0;

// Whether the window manager lists the window among the windows it manages
// (_NET_CLIENT_LIST of the root window).
bool listedByWindowManager(xcb_connection_t* c, xcb_window_t id) {
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  if (screens.rem == 0) return false;
  const QByteArray list = property(c, screens.data->root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
  for (qsizetype i = 0; i + 4 <= list.size(); i += 4)
    if (*reinterpret_cast<const xcb_window_t*>(list.constData() + i) == id) return true;
  return false;
}
}  // namespace

namespace {
// WM_STATE Iconic or _NET_WM_STATE_HIDDEN, as the X server holds them now; nothing on other
// platforms or for a window without a native window.
std::optional<bool> iconicOnTheXServer(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return std::nullopt;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // WM_STATE: the state (0 withdrawn, 1 normal, 3 iconic), then the icon window.
  const xcb_atom_t wmState = atom(c, "WM_STATE");
  const QByteArray state = property(c, id, wmState, wmState);
  if (state.size() >= 4 && *reinterpret_cast<const uint32_t*>(state.constData()) == 3) return true;
  const QByteArray states = property(c, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM);
  const xcb_atom_t hidden = atom(c, "_NET_WM_STATE_HIDDEN");
  for (qsizetype i = 0; i + 4 <= states.size(); i += 4)
    if (*reinterpret_cast<const xcb_atom_t*>(states.constData() + i) == hidden) return true;
  return false;
}
}  // namespace

bool minimisedOnTheWindowSystem(QWindow* window) { return iconicOnTheXServer(window).value_or(true); }

bool minimisedNow(QWindow* window) {
  if (window == nullptr) return false;
  return iconicOnTheXServer(window).value_or(window->windowStates().testFlag(Qt::WindowMinimized));
}

bool managedByWindowManager(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return false;
  xcb_connection_t* c = x11Connection();
  return c != nullptr && listedByWindowManager(c, static_cast<xcb_window_t>(window->winId()));
}

bool awaitWithdrawal(QWindow* window, bool wasManaged, int timeoutMs) {
  if (window == nullptr || window->handle() == nullptr) return true;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return true;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t wmState = atom(c, "WM_STATE");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool letGo = false;
  for (;;) {
    // WM_STATE: the state (0 withdrawn, 1 normal, 3 iconic), then the icon window.
    const QByteArray state = property(c, id, wmState, wmState);
    letGo = state.size() < 4 || *reinterpret_cast<const uint32_t*>(state.constData()) == 0;
    if (!letGo && wasManaged && !listedByWindowManager(c, id)) {
      letGo = true;
      // The state it left behind would have the window taken as minimised again when it
      // is mapped: it goes with the window manager's hold on the window.
      xcb_delete_property(c, id, wmState);
      xcb_flush(c);
    }
    if (letGo || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!letGo) ++waitsRunOut;
  return letGo;
}

int withdrawalWaitsRunOut() { return waitsRunOut; }

}  // namespace platform::ui
