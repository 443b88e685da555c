/*
 * Plays the panel's part of the X system tray, so that a tray icon has somewhere to dock and can
 * be found and clicked. The constructor opens a connection of its own, creates the area's window,
 * claims the tray selection and announces it, then starts a thread that takes in the icons. That
 * thread publishes the docked icon's id, which icon() turns into a rectangle on the screen and
 * pressIcon clicks. present_ is set once the whole setup has succeeded, and icon() and goAway do
 * nothing without it.
 */
#include "support/notification_area.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QByteArray>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "support/screen_check.h"
#include "support/wait_until.h"

namespace testing_support {

namespace {
// Every request of the connection carried out by the server.
void trayHostSync(xcb_connection_t* c) { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// The 0 asks the server to create the atom if no program has used the name yet. Without a reply
// the result is XCB_ATOM_NONE.
xcb_atom_t trayAtom(xcb_connection_t* c, const QByteArray& name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  free(r);
  return a;
}
}  // namespace

// The thread reads c, window and opcode without a lock: they are set before it starts and not
// changed afterwards. icon and stop change while it runs, hence the atomics.
struct NotificationArea::Host {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_NONE;
  xcb_window_t window = XCB_NONE;
  xcb_atom_t opcode = XCB_ATOM_NONE;
  std::atomic<uint32_t> icon{XCB_NONE};
  std::atomic<bool> stop{false};
  std::thread loop;

  // The panel's side of the protocol: a dock request puts the icon into the area's window
  // and shows it there; an icon destroyed or taken away leaves it.
  void run() {
    while (!stop) {
      // Polled, not waited for, so that the thread notices stop within about 5 ms even when no
      // event comes.
      xcb_generic_event_t* e = xcb_poll_for_event(c);
      if (e == nullptr) {
        if (xcb_connection_has_error(c) != 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      // The top bit marks an event sent by another client, as dock requests are; without the mask
      // they would not match the type.
      const uint8_t type = e->response_type & 0x7f;
      if (type == XCB_CLIENT_MESSAGE) {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (m->type == opcode && m->data.data32[1] == 0 /* SYSTEM_TRAY_REQUEST_DOCK */) {
          const xcb_window_t id = m->data.data32[2];
          xcb_reparent_window(c, id, window, 4, 4);
          xcb_map_window(c, id);
          xcb_flush(c);
          // The icon docked last replaces an earlier one here, and the end of the earlier one then
          // leaves this id alone.
          icon = id;
        }
      } else if (type == XCB_DESTROY_NOTIFY) {
        if (reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window == icon) icon = XCB_NONE;
      } else if (type == XCB_REPARENT_NOTIFY) {
        const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
        // Moving the icon into the area is itself reported here, with the area's window as parent,
        // and must not clear the id.
        if (r->window == icon && r->parent != window) icon = XCB_NONE;
      }
      free(e);
    }
  }
};

NotificationArea::NotificationArea() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  host_ = std::make_unique<Host>();
  Host& h = *host_;
  int screenNumber = 0;
  h.c = xcb_connect(nullptr, &screenNumber);
  // xcb_connect returns an object even when it fails, so the error check is what tells. The
  // destructor disconnects it after an early return too.
  if (h.c == nullptr || xcb_connection_has_error(h.c) != 0) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(h.c));
  // Steps on to the display's default screen; for number 0 the first one is kept.
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return;
  const xcb_screen_t* screen = screens.data;
  h.root = screen->root;
  // A strip at the screen's bottom right, above the windows (no window manager frames it).
  const uint16_t width = 64, height = 32;
  h.window = xcb_generate_id(h.c);
  // The server reads the values in the order of their mask bits: background, override-redirect,
  // event mask. The substructure events are what tell the thread that a docked icon has gone.
  const uint32_t values[] = {screen->white_pixel, 1,
                             XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  // On a screen of 1920 by 1080 the strip stands at (1856, 1048).
  xcb_create_window(h.c, XCB_COPY_FROM_PARENT, h.window, h.root,
                    static_cast<int16_t>(screen->width_in_pixels - width),
                    static_cast<int16_t>(screen->height_in_pixels - height), width, height, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_map_window(h.c, h.window);
  const xcb_atom_t selection = trayAtom(h.c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber));
  h.opcode = trayAtom(h.c, "_NET_SYSTEM_TRAY_OPCODE");
  xcb_set_selection_owner(h.c, h.window, selection, XCB_CURRENT_TIME);
  // Claiming a selection has no reply, so the owner is asked for to learn whether the claim held.
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(h.c, xcb_get_selection_owner(h.c, selection), nullptr);
  const bool owned = owner != nullptr && owner->owner == h.window;
  free(owner);
  if (!owned) return;
  // The panel announces itself to the programs running (ICCCM's MANAGER message).
  xcb_client_message_event_t manager;
  // The event is sent as raw bytes, so the fields not set below must be zero.
  std::memset(&manager, 0, sizeof manager);
  manager.response_type = XCB_CLIENT_MESSAGE;
  manager.format = 32;
  manager.window = h.root;
  manager.type = trayAtom(h.c, "MANAGER");
  manager.data.data32[0] = XCB_CURRENT_TIME;
  manager.data.data32[1] = selection;
  manager.data.data32[2] = h.window;
  // Sent after the claim, so that a program that hears it finds the tray's owner in place.
  xcb_send_event(h.c, 0, h.root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&manager));
  xcb_flush(h.c);
  // The reference stays valid because the Host is on the heap and the destructor joins the thread
  // before freeing it.
  h.loop = std::thread([&h] { h.run(); });
  present_ = true;
}

NotificationArea::~NotificationArea() {
  if (!host_) return;
  host_->stop = true;
  // Joined before the disconnect, as the thread still polls the connection. It is not joinable
  // when the constructor returned early.
  if (host_->loop.joinable()) host_->loop.join();
  if (host_->c != nullptr) xcb_disconnect(host_->c);  // its window goes with it
}

void NotificationArea::goAway() {
  if (!present_) return;
  present_ = false;
  // The server drops a selection whose owner window is destroyed, so the tray is then without an
  // owner. The thread runs on until the destructor.
  xcb_destroy_window(host_->c, host_->window);
  xcb_flush(host_->c);
}

std::optional<QRect> NotificationArea::icon(int timeoutMs) const {
  if (!present_) return std::nullopt;
  std::optional<QRect> place;
  waitUntil(
      [&] {
        // Read once, since the thread may change it between the requests below. XCB allows both
        // threads to use the connection.
        const xcb_window_t id = host_->icon;
        if (id == XCB_NONE) return false;
        xcb_connection_t* c = host_->c;
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        const bool viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, host_->root, 0, 0), nullptr);
        // An icon destroyed meanwhile gives null replies, which leave the place empty for this
        // try.
        if (viewable && g != nullptr && t != nullptr) place = QRect(t->dst_x, t->dst_y, g->width, g->height);
        free(g);
        free(t);
        return place.has_value();
      },
      timeoutMs);
  return place;
}

bool NotificationArea::pressIcon(bool leftButton) const {
  const std::optional<QRect> at = icon();
  if (!at) return false;
  // The area stands above every window, as a panel does.
  const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
  xcb_configure_window(host_->c, host_->window, XCB_CONFIG_WINDOW_STACK_MODE, above);
  // Waits until the server has raised the area; otherwise the click could land on a window still
  // above it.
  trayHostSync(host_->c);
  return clickOnTheScreen(at->center(), leftButton);
}

}  // namespace testing_support
