#include "support/window_managers.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/form.h"
#include "support/keys_and_mouse.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"
#include "support/window_system.h"

namespace ui = platform::ui;

namespace testing_support {

bool windowManagerRuns() { return x11Connection() != nullptr; }

WindowManagerStopped::WindowManagerStopped(int ms) {
  if (ms <= 0) return;
  if (!windowManagerRuns()) {
    ADD_FAILURE() << "cannot stand the window manager still: the " << QGuiApplication::platformName().toStdString()
                  << " platform has none (a test stands it still only where windowManagerRuns())";
    return;
  }
  bool ok = false;
  const int pid = qEnvironmentVariableIntValue("TX_WINDOW_MANAGER_PID", &ok);
  if (!ok || pid <= 0) {
    ADD_FAILURE() << "cannot stand the window manager still: its process is not known (TX_WINDOW_MANAGER_PID, "
                     "which scripts/screen-tests-xcb.sh sets, is \""
                  << qgetenv("TX_WINDOW_MANAGER_PID").toStdString() << "\")";
    return;
  }
  if (::kill(pid, SIGSTOP) != 0) {
    ADD_FAILURE() << "cannot stand the window manager still: process " << pid << " could not be stopped ("
                  << std::strerror(errno) << ")";
    return;
  }
  pid_ = pid;
  goOn_ = std::thread([pid, ms] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(pid, SIGCONT);
  });
}

WindowManagerStopped::~WindowManagerStopped() {
  if (goOn_.joinable()) goOn_.join();
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

bool keepIconicStateOnceLetGo(const QWidget& window, int timeoutMs) {
  xcb_connection_t* c = x11Connection();
  const QWindow* handle = window.window()->windowHandle();
  if (c == nullptr || handle == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const xcb_atom_t wmState = atomNamed(c, "WM_STATE");
  if (wmState == XCB_ATOM_NONE) return false;
  const xcb_atom_t clientList = atomNamed(c, "_NET_CLIENT_LIST");
  // Where the window stands: on the root window, its WM_STATE (0 none, 1 normal, 3 iconic),
  // listed by the window manager among the windows it manages or not.
  struct Held {
    bool onTheRoot = false;
    uint32_t state = 0;
    bool listed = true;
  };
  const auto held = [&] {
    Held h;
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
    h.onTheRoot = t != nullptr && t->parent == t->root;
    const xcb_window_t root = t != nullptr ? t->root : static_cast<xcb_window_t>(XCB_NONE);
    free(t);
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 2), nullptr);
    if (p != nullptr && p->type != XCB_ATOM_NONE && xcb_get_property_value_length(p) >= 4)
      h.state = *static_cast<const uint32_t*>(xcb_get_property_value(p));
    free(p);
    xcb_get_property_reply_t* l =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (l != nullptr) {
      h.listed = false;
      const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(l));
      for (int i = 0; i < xcb_get_property_value_length(l) / 4; ++i) h.listed = h.listed || ids[i] == id;
    }
    free(l);
    return h;
  };
  const auto stateGone = [&] {
    const Held h = held();
    return h.onTheRoot && h.state == 0;
  };
  // The run's own window manager may be one that leaves the state Iconic (fluxbox): the window
  // no longer listed, its state still Iconic a while after (another window manager removes it
  // as it lets the window go).
  const auto leftIconic = [&] {
    const Held h = held();
    return h.onTheRoot && h.state == 3 && !h.listed;
  };
  bool letGo = waitUntil([&] { return stateGone() || leftIconic(); }, timeoutMs);
  if (letGo && !stateGone() && !waitUntil(stateGone, 300)) letGo = leftIconic();
  if (!letGo) return false;
  const uint32_t iconic[] = {3, XCB_NONE};  // IconicState, no icon window
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, wmState, wmState, 32, 2, iconic);
  return programHeardOfIt(c, timeoutMs);
}

bool clickWithAGeometryReportBehind(QPoint at, const QWidget& window, const QRect& geometry) {
  xcb_connection_t* c = x11Connection();
  const QWindow* handle = window.window()->windowHandle();
  if (c == nullptr || handle == nullptr) return false;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  if (xtest == nullptr || !xtest->present) return false;
  const auto id = static_cast<xcb_window_t>(handle->winId());
  // The window manager's own ConfigureNotify (sent, not the server's): the window's place on
  // the root window and its size. An event sent is 32 bytes whatever its type's size.
  xcb_configure_notify_event_t report{};
  report.response_type = XCB_CONFIGURE_NOTIFY;
  report.event = id;
  report.window = id;
  report.above_sibling = XCB_NONE;
  report.x = static_cast<int16_t>(geometry.x());
  report.y = static_cast<int16_t>(geometry.y());
  report.width = static_cast<uint16_t>(geometry.width());
  report.height = static_cast<uint16_t>(geometry.height());
  char event[32] = {};
  static_assert(sizeof report <= sizeof event);
  std::memcpy(event, &report, sizeof report);
  // All four requests in one piece and no answer waited for: the server carries them out in
  // one go and sends the program their events at once, which Qt's reading of the connection
  // then takes in together (a wait for an answer here would have this thread read them, and
  // Qt's reader could hand the program the press before the rest).
  fakeInput(c, XCB_MOTION_NOTIFY, 0, at, false);
  fakeInput(c, XCB_BUTTON_PRESS, 1, {}, false);
  fakeInput(c, XCB_BUTTON_RELEASE, 1, {}, false);
  xcb_send_event(c, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
  return xcb_flush(c) > 0 && xcb_connection_has_error(c) == 0;
}

HiddenStateUnlisted::HiddenStateUnlisted() {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t supported = atomNamed(c, "_NET_SUPPORTED");
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (r == nullptr) return;
  const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(r));
  for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) listed_ << atoms[i];
  free(r);
  constexpr uint32_t hiddenFlag = 0x100;
  if (!listed_.contains(hiddenFlag)) {
    inEffect_ = true;  // the window manager does not list it
    return;
  }
  QList<uint32_t> without = listed_;
  without.removeAll(hiddenFlag);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(without.size()), without.constData());
  givesBack_ = true;
  inEffect_ = programHeardOfIt(c, 5000);
}

HiddenStateUnlisted::~HiddenStateUnlisted() {
  xcb_connection_t* c = x11Connection();
  if (!givesBack_ || c == nullptr) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atomNamed(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(listed_.size()), listed_.constData());
  EXPECT_TRUE(programHeardOfIt(c, 5000)) << "the program did not hear of the window manager's list given back";
}

namespace {
// A client message to the root window, as a client asks the window manager for something
// (EWMH, ICCCM): the window manager, which listens there, receives it.
void askTheWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data) {
  xcb_client_message_event_t m;
  std::memset(&m, 0, sizeof m);
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  m.type = type;
  int i = 0;
  for (uint32_t d : data) m.data.data32[i++] = d;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}
}  // namespace

namespace {
// A question to the window manager that it answers in turn after what was asked of it before:
// the frame a window would have (_NET_REQUEST_FRAME_EXTENTS), for a window of the test's own
// never shown, which openbox and icewm answer on that window, and for the root window, which
// fluxbox answers alone (on the root window). answered() once it has written an answer.
class FrameQuestion {
 public:
  explicit FrameQuestion(xcb_connection_t* c) : c_(c), extents_(atomNamed(c, "_NET_FRAME_EXTENTS")) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root_ = screen->root;
    probe_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_delete_property(c, root_, extents_);
    const xcb_atom_t request = atomNamed(c, "_NET_REQUEST_FRAME_EXTENTS");
    askTheWindowManager(c, probe_, request, {});
    askTheWindowManager(c, root_, request, {});
  }
  ~FrameQuestion() {
    xcb_destroy_window(c_, probe_);
    xcb_delete_property(c_, root_, extents_);
    xcb_flush(c_);
  }
  FrameQuestion(const FrameQuestion&) = delete;
  FrameQuestion& operator=(const FrameQuestion&) = delete;
  bool answered() const { return answeredOn(probe_) || answeredOn(root_); }

 private:
  bool answeredOn(xcb_window_t w) const {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, extents_, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const bool yes = r != nullptr && r->type != XCB_ATOM_NONE;
    free(r);
    return yes;
  }
  xcb_connection_t* c_;
  xcb_atom_t extents_;
  xcb_window_t root_ = XCB_NONE;
  xcb_window_t probe_ = XCB_NONE;
};

// Waits (at most 3 s) until the window manager has handled what was asked of it before.
void windowManagerCaughtUp(xcb_connection_t* c) {
  const FrameQuestion question(c);
  waitUntil([&] { return question.answered(); }, 3000);
}
}  // namespace

struct AnotherProgram::Client {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = XCB_NONE;
};

AnotherProgram::AnotherProgram() {
  if (x11Connection() == nullptr) {
    QApplication::setActiveWindow(nullptr);  // as the platform reports another program active
    EXPECT_TRUE(waitUntil([] { return QApplication::activeWindow() == nullptr; }));
    return;
  }
  client_ = std::make_unique<Client>();
  Client& p = *client_;
  int screenNumber = 0;
  p.c = xcb_connect(nullptr, &screenNumber);
  if (p.c == nullptr || xcb_connection_has_error(p.c) != 0) {
    ADD_FAILURE() << "another program could not reach the X server";
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(p.c));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;
  p.window = xcb_generate_id(p.c);
  const uint32_t values[] = {screen->white_pixel};
  xcb_create_window(p.c, XCB_COPY_FROM_PARENT, p.window, screen->root, 60, 60, 420, 260, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
  const QByteArray title("Another program");
  xcb_change_property(p.c, XCB_PROP_MODE_REPLACE, p.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(title.size()), title.constData());
  xcb_map_window(p.c, p.window);
  xcb_flush(p.c);
  // Framed and shown by the window manager, then activated as a click on it would.
  const bool shown = waitUntil([&] {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(p.c, xcb_get_window_attributes(p.c, p.window), nullptr);
    const bool viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return viewable;
  });
  EXPECT_TRUE(shown) << "another program's window was not shown";
  askTheWindowManager(p.c, p.window, atomNamed(p.c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, XCB_NONE});
  EXPECT_TRUE(waitUntil([] { return QApplication::activeWindow() == nullptr; }))
      << "another program's window did not take the keyboard";
}

AnotherProgram::~AnotherProgram() {
  if (!client_ || client_->c == nullptr) return;
  xcb_disconnect(client_->c);  // its window goes with it
}

::testing::AssertionResult activateByAClick(QWidget& window, QPoint at) {
  QWidget* top = window.window();
  if (x11Connection() != nullptr) {
    if (!clickOnTheScreen(window.mapToGlobal(at)))
      return ::testing::AssertionFailure() << "the X server refused the click";
  } else {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  return hasTheKeyboard(*top);
}

::testing::AssertionResult activateFromTheTaskBar(QWidget& window) {
  QWidget* top = window.window();
  xcb_connection_t* c = x11Connection();
  if (c != nullptr && top->windowHandle() != nullptr) {
    askTheWindowManager(c, static_cast<xcb_window_t>(top->windowHandle()->winId()), atomNamed(c, "_NET_ACTIVE_WINDOW"),
                        {2, XCB_CURRENT_TIME, XCB_NONE});
  } else {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  return hasTheKeyboard(*top);
}

namespace {
// The window's WM_STATE made Iconic, as a window manager marks a window it minimised; true
// once the program has heard of it.
bool iconicByTheWindowManager(xcb_connection_t* c, xcb_window_t id) {
  const xcb_atom_t wmState = atomNamed(c, "WM_STATE");
  const uint32_t iconic[] = {3, XCB_NONE};  // IconicState, no icon window
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, wmState, wmState, 32, 2, iconic);
  return programHeardOfIt(c, 5000);
}
}  // namespace

bool minimiseByTheWindowManager(const QWidget& window, MinimiseRequest request, const QWidget* keyboardTo) {
  QWindow* handle = window.window()->windowHandle();
  if (handle == nullptr) return false;
  if (request == MinimiseRequest::KeyboardGivenOnFirst &&
      (keyboardTo == nullptr || keyboardTo->window()->windowHandle() == nullptr || !keyboardTo->isVisible()))
    return false;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) {
    handle->setWindowStates(Qt::WindowMinimized);  // the offscreen platform reports it back
    return true;
  }
  const auto id = static_cast<xcb_window_t>(handle->winId());
  switch (request) {
    case MinimiseRequest::NetWmState:
      askTheWindowManager(c, id, atomNamed(c, "_NET_WM_STATE"), {1 /* add */, atomNamed(c, "_NET_WM_STATE_HIDDEN"), 0, 1});
      return true;
    case MinimiseRequest::ChangeState:
      askTheWindowManager(c, id, atomNamed(c, "WM_CHANGE_STATE"), {3 /* IconicState */});
      return true;
    case MinimiseRequest::IconicStateAlone: {
      bool heard = false;
      {
        const WindowManagerStopped still(1500);
        if (!still.stopped()) return false;
        heard = iconicByTheWindowManager(c, id);
      }
      // Let go on, the window manager first carries out what the program asked meanwhile.
      windowManagerCaughtUp(c);
      return heard;
    }
    case MinimiseRequest::KeyboardGivenOnFirst: {
      bool heard = false;
      {
        const WindowManagerStopped still(1500);
        if (!still.stopped()) return false;
        // The hidden state added to the window's _NET_WM_STATE (the atoms it holds kept).
        const xcb_atom_t netState = atomNamed(c, "_NET_WM_STATE");
        QList<xcb_atom_t> states;
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, netState, XCB_ATOM_ATOM, 0, 64), nullptr);
        if (r != nullptr && r->type != XCB_ATOM_NONE) {
          const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
          for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) states << atoms[i];
        }
        free(r);
        states << atomNamed(c, "_NET_WM_STATE_HIDDEN");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.constData());
        // The keyboard to the window focused before, as the window manager's active one.
        const auto next = static_cast<xcb_window_t>(keyboardTo->window()->windowHandle()->winId());
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, next, XCB_CURRENT_TIME);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atomNamed(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                            &next);
        // Then the window's WM_STATE Iconic.
        heard = iconicByTheWindowManager(c, id);
      }
      windowManagerCaughtUp(c);
      return heard;
    }
  }
  return false;
}

bool maximiseByTheWindowManager(const QWidget& window, bool maximised) {
  QWindow* handle = window.window()->windowHandle();
  if (handle == nullptr) return false;
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) {
    handle->setWindowStates(maximised ? Qt::WindowMaximized : Qt::WindowNoState);  // reported back
    return true;
  }
  askTheWindowManager(c, static_cast<xcb_window_t>(handle->winId()), atomNamed(c, "_NET_WM_STATE"),
                      {maximised ? 1u /* add */ : 0u /* remove */, atomNamed(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                       atomNamed(c, "_NET_WM_STATE_MAXIMIZED_HORZ"), 1});
  return true;
}

namespace {
// A window manager's part played at each top-level window of the program the X server maps,
// before the program handles the map notification (its window system events pass the filter
// first), on a connection of its own, as a window manager's; the program stands still
// meanwhile, as it would until the window manager's turn came.
class AtEachMap : public QAbstractNativeEventFilter {
 public:
  AtEachMap() {
    if (x11Connection() == nullptr) return;
    c_ = xcb_connect(nullptr, nullptr);
    if (c_ == nullptr || xcb_connection_has_error(c_) != 0) {
      if (c_ != nullptr) xcb_disconnect(c_);
      c_ = nullptr;
      return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~AtEachMap() override {
    if (c_ == nullptr) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_disconnect(c_);
  }
  AtEachMap(const AtEachMap&) = delete;
  AtEachMap& operator=(const AtEachMap&) = delete;
  bool inEffect() const { return c_ != nullptr; }
  int played() const { return played_; }

 protected:
  // The part played for the window; true when it was.
  virtual bool mapped(QWindow& window) = 0;
  xcb_connection_t* connection() const { return c_; }
  // Waits (at most 3 s, the program standing still) until the window manager has handled what
  // was asked of it before.
  void windowManagerCaughtUpMeanwhile() const {
    const FrameQuestion question(c_);
    xcb_flush(c_);
    QElapsedTimer waited;
    waited.start();
    while (!question.answered() && waited.elapsed() < 3000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

 private:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if (type != "xcb_generic_event_t" || (e->response_type & 0x7f) != XCB_MAP_NOTIFY) return false;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e);
    if (map->override_redirect || map->event != map->window) return false;
    for (QWindow* w : QGuiApplication::topLevelWindows())
      if (w->handle() != nullptr && static_cast<xcb_window_t>(w->winId()) == map->window && mapped(*w)) ++played_;
    return false;
  }
  xcb_connection_t* c_ = nullptr;
  int played_ = 0;
};
}  // namespace

struct KeyboardToEachWindowMapped::Filter : AtEachMap {
  bool mapped(QWindow& window) override {
    // Once the window manager has handled what was asked before the window was mapped.
    windowManagerCaughtUpMeanwhile();
    xcb_connection_t* c = connection();
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    // Carried out before the program goes on: its next requests come after.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
  }
};

KeyboardToEachWindowMapped::KeyboardToEachWindowMapped() : filter_(std::make_unique<Filter>()) {
  if (!filter_->inEffect()) filter_.reset();
}

KeyboardToEachWindowMapped::~KeyboardToEachWindowMapped() = default;

int KeyboardToEachWindowMapped::windowsGiven() const { return filter_ ? filter_->played() : 0; }

namespace {
// Where a window itself stands on the root window, as the X server holds it.
std::optional<QPoint> windowStandsAt(xcb_connection_t* c, xcb_window_t id) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_translate_coordinates_reply_t* r =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
  if (r == nullptr) return std::nullopt;
  const QPoint p(r->dst_x, r->dst_y);
  free(r);
  return p;
}
// The window put by the window manager at (x, top), the place its own (static gravity), as a
// pager asks it: its frame's title bar above `top`.
void askToPlaceAbove(xcb_connection_t* c, xcb_window_t id, int x, int top) {
  const uint32_t flags = XCB_GRAVITY_STATIC | (1u << 8) | (1u << 9) | (2u << 12);  // x, y; from a pager
  askTheWindowManager(c, id, atomNamed(c, "_NET_MOVERESIZE_WINDOW"),
                      {flags, static_cast<uint32_t>(x), static_cast<uint32_t>(top), 0, 0});
}
}  // namespace

bool placedAboveTheScreenAgain(const QWidget& window) {
  xcb_connection_t* c = x11Connection();
  const QWindow* handle = window.window()->windowHandle();
  if (c == nullptr || handle == nullptr || handle->screen() == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const std::optional<QPoint> at = windowStandsAt(c, id);
  if (!at) return false;
  const int top = handle->screen()->availableGeometry().top();
  askToPlaceAbove(c, id, at->x(), top);
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const std::optional<QPoint> now = windowStandsAt(c, id);
    if (now && now->y() == top) return true;
    if (waited.elapsed() > 3000) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

struct DialogsPlacedAboveTheScreen::Filter : AtEachMap {
  bool mapped(QWindow& window) override {
    const QWidget* dialog = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == &window) dialog = w;
    if (dialog == nullptr || qobject_cast<const ui::Form*>(dialog) != nullptr || window.screen() == nullptr ||
        (dialog->windowType() != Qt::Window && dialog->windowType() != Qt::Dialog) ||
        (dialog->windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)))
      return false;
    xcb_connection_t* c = connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto standsAt = [c, id] { return windowStandsAt(c, id); };
    const std::optional<QPoint> at = standsAt();
    if (!at) return false;
    // The window itself at the top of the screen's available area (its gravity static: the
    // place is the window's own), the window manager's frame and title bar above it.
    const int top = window.screen()->availableGeometry().top();
    const auto placeAbove = [c, id, top](int x) { askToPlaceAbove(c, id, x, top); };
    placeAbove(at->x());
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      const std::optional<QPoint> now = standsAt();
      if (now && now->y() == top) break;
      if (waited.elapsed() > 3000) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (again) {
      // Watched from the program's event loop: once the window stands elsewhere (the program
      // moved it), it is put above again, once.
      auto* watch = new QTimer;
      watches.emplace_back(watch);
      auto since = std::make_shared<QElapsedTimer>();
      since->start();
      QObject::connect(watch, &QTimer::timeout, watch, [this, watch, since, standsAt, placeAbove, top, w = QPointer<QWindow>(&window)] {
        const std::optional<QPoint> now = w && w->isVisible() ? standsAt() : std::nullopt;
        const bool moved = now && now->y() != top;
        if (moved) {
          placeAbove(now->x());
          ++placedAgain;
        }
        if (moved || !now || since->elapsed() > 1500) watch->stop();
      });
      watch->start(5);
    }
    return true;
  }
  ~Filter() override {
    for (const QPointer<QTimer>& t : watches) delete t.data();
  }
  bool again = false;
  int placedAgain = 0;
  std::vector<QPointer<QTimer>> watches;  // one for each window placed, stopped once done
};

DialogsPlacedAboveTheScreen::DialogsPlacedAboveTheScreen(bool againAfterAMove) : filter_(std::make_unique<Filter>()) {
  filter_->again = againAfterAMove;
  if (!filter_->inEffect()) filter_.reset();
}

DialogsPlacedAboveTheScreen::~DialogsPlacedAboveTheScreen() = default;

int DialogsPlacedAboveTheScreen::dialogsPlaced() const { return filter_ ? filter_->played() : 0; }

int DialogsPlacedAboveTheScreen::dialogsPlacedAgain() const { return filter_ ? filter_->placedAgain : 0; }

}  // namespace testing_support
