#include "support/window_system.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/screen_internal.h"
#include "support/wait_until.h"

namespace testing_support {

namespace {

// What the X server and the window manager say of the keyboard and of a window: the input
// focus, the window manager's active window, the window's map state and its states.
std::string windowSystemKeyboardText(const QWidget& window) {
  xcb_connection_t* c = x11Connection();
  const QWindow* handle = window.windowHandle();
  if (c == nullptr || handle == nullptr) return {};
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const auto atomOf = [c](const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : XCB_NONE;
    free(r);
    return a;
  };
  const auto nameOfAtom = [c](xcb_atom_t a) {
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    std::string n = r != nullptr ? std::string(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r)) : "?";
    free(r);
    return n;
  };
  const auto hex = [](uint32_t v) { return QStringLiteral("0x%1").arg(v, 0, 16).toStdString(); };
  std::string out = "; Qt's state " + std::to_string(static_cast<int>(window.windowState())) + ", X: window " + hex(id);
  if (xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
    out += ", input focus " + hex(f->focus);
    free(f);
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  if (xcb_get_property_reply_t* p = xcb_get_property_reply(
          c, xcb_get_property(c, 0, root, atomOf("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr)) {
    if (xcb_get_property_value_length(p) >= 4)
      out += ", active window " + hex(*static_cast<const uint32_t*>(xcb_get_property_value(p)));
    free(p);
  }
  if (xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr)) {
    out += ", map state " + std::to_string(a->map_state);
    free(a);
  }
  if (xcb_get_property_reply_t* p = xcb_get_property_reply(
          c, xcb_get_property(c, 0, id, atomOf("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 16), nullptr)) {
    out += ", states:";
    const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
    for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) out += " " + nameOfAtom(v[i]);
    free(p);
  }
  return out;
}

}  // namespace

// How long the keyboard must stay with a window before it counts as the window's.
constexpr int kKeyboardQuietMs = 200;

::testing::AssertionResult hasTheKeyboard(const QWidget& window, int timeoutMs) {
  const QPointer<const QWidget> guard(&window);
  const QWidget* top = window.window();
  // The window manager answers the activations asked before (the window's showing, an
  // activation of the test) one after the other: the keyboard may still move away and back.
  // What counts is where it stays.
  QElapsedTimer still;
  still.start();
  const auto has = [&] {
    if (!guard) return true;
    const QWindow* handle = top->windowHandle();
    if (QApplication::activeWindow() == top && handle != nullptr && handle->isExposed() &&
        QGuiApplication::focusWindow() == handle)
      return still.elapsed() >= kKeyboardQuietMs;
    still.restart();
    return false;
  };
  if (waitUntil(has, timeoutMs) && guard) return ::testing::AssertionSuccess();
  if (!guard) return ::testing::AssertionFailure() << "the window was destroyed while it waited for the keyboard";
  const QWidget* active = QApplication::activeWindow();
  const QWindow* focus = QGuiApplication::focusWindow();
  return ::testing::AssertionFailure() << nameOf(top).toStdString() << " \"" << top->windowTitle().toStdString()
                                       << "\" did not get the keyboard in " << timeoutMs << " ms: the active window is "
                                       << (active ? nameOf(active).toStdString() + " \"" +
                                                        active->windowTitle().toStdString() + "\""
                                                  : std::string("none"))
                                       << ", the window system's focus on "
                                       << (focus ? "\"" + focus->title().toStdString() + "\"" : std::string("none"))
                                       << windowSystemKeyboardText(*top);
}

std::optional<QString> windowSystemProperty(const QWidget& window, const QString& property) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  const QWindow* handle = window.window()->windowHandle();
  if (handle == nullptr) return QString();
  // xprop, as a user would ask the X server: "NAME(TYPE): value", "NAME(TYPE) = value" or
  // "NAME:  not found.".
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QStringLiteral("0x%1").arg(handle->winId(), 0, 16), property});
  if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0) return QString();
  const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
  if (line.endsWith(QLatin1String("not found."))) return QString();
  const qsizetype at = line.indexOf(QRegularExpression(QStringLiteral("\\)(:| =) ")));
  return at < 0 ? QString() : line.mid(at + 3).trimmed();
}

QString windowIdText(const QWidget& window) {
  const QWindow* handle = window.window()->windowHandle();
  return handle ? QStringLiteral("0x%1").arg(handle->winId(), 0, 16) : QString();
}

xcb_connection_t* x11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  free(r);
  return a;
}

// Whether the program has heard of what was asked of the X server before (the server's
// events of it handled), within timeoutMs: a mark written on the root window after it, the
// server's events come in order, has reached the program.
bool programHeardOfIt(xcb_connection_t* c, int timeoutMs) {
  struct MarkSeen : QAbstractNativeEventFilter {
    xcb_atom_t mark = XCB_ATOM_NONE;
    bool seen = false;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
      const auto* e = static_cast<const xcb_generic_event_t*>(message);
      if (type == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
          reinterpret_cast<const xcb_property_notify_event_t*>(e)->atom == mark)
        seen = true;
      return false;
    }
  } filter;
  filter.mark = atomNamed(c, "_TX_TEST_HEARD");
  if (filter.mark == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
  const uint32_t one = 1;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, filter.mark, XCB_ATOM_CARDINAL, 32, 1, &one);
  xcb_flush(c);
  const bool heard = waitUntil([&] { return filter.seen; }, timeoutMs);
  QCoreApplication::instance()->removeNativeEventFilter(&filter);
  xcb_delete_property(c, root, filter.mark);
  xcb_flush(c);
  return heard;
}

}  // namespace testing_support
