/*
 * Finds a title bar's buttons by walking the X server's window tree, and clicks on them or on a
 * control of the program at a place on the screen. frameButton goes from the program's window up
 * to the window manager's frame, down to the bar and on to the bar's children, then picks a button
 * by its place in the group at the right end. pressFrameMinimise clicks what it finds.
 * clickOnTheControl watches the application for the button's release to know that the click has
 * arrived, and falls back on mouseClick when there is no xcb connection.
 */
#include "support/mouse_presses.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QList>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include "platform/ui/input.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace testing_support {

namespace {

// Null on a platform other than xcb, which the callers take as the sign that there is no X server
// to ask. The connection belongs to Qt and is not closed here.
xcb_connection_t* frameButtonsConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The mapped children of an X window, each with its rectangle in the root window's pixels.
QList<QPair<xcb_window_t, QRect>> mappedChildrenOnTheScreen(xcb_connection_t* c, xcb_window_t w) {
  QList<QPair<xcb_window_t, QRect>> out;
  xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
  if (t == nullptr) return out;
  // The array lies inside the reply t, so t is freed only after the loop.
  const xcb_window_t* kids = xcb_query_tree_children(t);
  for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), nullptr);
    // A geometry reply gives the position relative to the parent, so the child's own origin is
    // translated to the root window; only the size is taken from the geometry.
    xcb_translate_coordinates_reply_t* at =
        g != nullptr ? xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, kids[i], t->root, 0, 0), nullptr)
                     : nullptr;
    // A child destroyed since the tree was read gives null replies and is left out. Viewable means
    // that its ancestors are mapped too.
    if (a != nullptr && at != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE)
      out.append({kids[i], QRect(at->dst_x, at->dst_y, g->width, g->height)});
    free(a);
    free(g);
    free(at);
  }
  free(t);
  return out;
}

// The window manager's frame: the window's ancestor that stands on the root window.
xcb_window_t frameAround(xcb_connection_t* c, xcb_window_t id) {
  // Climbs one parent at a time. A window that already stands on the root has no frame around it
  // and gives XCB_NONE.
  xcb_window_t w = id;
  for (;;) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (t == nullptr) return XCB_NONE;
    const xcb_window_t parent = t->parent, root = t->root;
    free(t);
    if (parent == root || parent == XCB_NONE) return w == id ? XCB_NONE : w;
    w = parent;
  }
}

// Up to one and a half times as wide as it is high: at a height of 20 a width of 30 passes and 31
// does not.
bool isSquareButton(const QRect& r) { return r.height() >= 8 && r.width() <= r.height() * 3 / 2; }

}  // namespace

std::optional<QRect> frameButton(const QWidget& window, FrameButton button) {
  xcb_connection_t* c = frameButtonsConnection();
  const QWindow* handle = window.window()->windowHandle();
  if (c == nullptr || handle == nullptr) return std::nullopt;
  const std::optional<WindowSystemFrame> x = windowSystemFrame(window);
  if (!x || !x->framed || x->extents.top() <= 0) return std::nullopt;
  const xcb_window_t frame = frameAround(c, static_cast<xcb_window_t>(handle->winId()));
  if (frame == XCB_NONE) return std::nullopt;
  // The title bar: the frame's widest window within its top part.
  const int titleBottom = x->frame.top() + x->extents.top();
  // The empty rectangle has width 0, so the first child that fits replaces it. QRect's bottom is
  // the last row inside: with the frame at 100 and a top extent of 24, a bar filling rows 100 to
  // 123 passes against 124.
  QPair<xcb_window_t, QRect> bar{XCB_NONE, QRect()};
  for (const auto& child : mappedChildrenOnTheScreen(c, frame))
    if (child.second.bottom() < titleBottom && child.second.width() > bar.second.width()) bar = child;
  if (bar.first == XCB_NONE) return std::nullopt;
  // Its buttons, left to right; those at its right end: after the widest stretch the bar
  // leaves free of buttons (the title's).
  QList<QRect> buttons;
  for (const auto& child : mappedChildrenOnTheScreen(c, bar.first))
    if (isSquareButton(child.second)) buttons << child.second;
  std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
  qsizetype firstOnTheRight = 0;
  int widest = 0;
  // Measures the gap before each button and the one after the last. With a bar from 0 to 299 and
  // buttons at 0-19, 240-259, 260-279 and 280-299, the gap at i = 1 is 220 wide, so the right-hand
  // group starts at index 1. If the widest gap follows the last button, the group is empty.
  for (qsizetype i = 0; i <= buttons.size(); ++i) {
    const int from = i == 0 ? bar.second.left() : buttons[i - 1].right() + 1;
    const int to = i == buttons.size() ? bar.second.right() + 1 : buttons[i].left();
    if (to - from > widest) widest = to - from, firstOnTheRight = i;
  }
  const QList<QRect> right = buttons.mid(firstOnTheRight);
  if (right.isEmpty()) return std::nullopt;
  switch (button) {
    case FrameButton::Minimise: return right.size() >= 2 ? std::optional(right.first()) : std::nullopt;
    // Maximise is counted from the right, next to close. A group of two is taken as minimise and
    // close, and a single button as close.
    case FrameButton::Maximise: return right.size() >= 3 ? std::optional(right[right.size() - 2]) : std::nullopt;
    case FrameButton::Close: return right.last();
  }
  return std::nullopt;
}

namespace {

// Runs the events until the program has had a release of the mouse's button in one of its
// windows (as Qt's window receives it), at most timeoutMs; then what it caused has its turn.
class ReleasesHeard : public QObject {
 public:
  ReleasesHeard() { qApp->installEventFilter(this); }
  ~ReleasesHeard() override { qApp->removeEventFilter(this); }
  ReleasesHeard(const ReleasesHeard&) = delete;
  ReleasesHeard& operator=(const ReleasesHeard&) = delete;
  bool heard(int timeoutMs = 5000) {
    const bool had = waitUntil([this] { return count_ > 0; }, timeoutMs);
    platform::ui::processEvents();
    return had;
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    // Qt gives a release to the QWindow first and then to the widget under the pointer; counting
    // windows only keeps one click from counting twice.
    if (e->type() == QEvent::MouseButtonRelease && obj->isWindowType()) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

}  // namespace

void clickOnTheControl(QWidget& control, std::optional<QPoint> at) {
  const QPoint point = at.value_or(control.rect().center());
  xcb_connection_t* c = frameButtonsConnection();
  if (c == nullptr) {
    // A window system activates the window clicked before the press reaches it.
    if (QWidget* top = control.window(); QApplication::activeWindow() != top) {
      top->activateWindow();
      QApplication::setActiveWindow(top);
    }
    mouseClick(control, point);
    return;
  }
  // A failed ASSERT returns from this function only; the calling test runs on.
  ASSERT_TRUE(control.isVisible()) << control.objectName().toStdString() << " is not on screen to be clicked";
  // Listening starts before the click is sent, so that its release cannot be missed.
  ReleasesHeard releases;
  // mapToGlobal gives Qt's scaled pixels while the X server counts physical ones: at a ratio of 2,
  // (100, 50) becomes (200, 100).
  ASSERT_TRUE(clickOnTheScreen(control.mapToGlobal(point) * control.devicePixelRatio()))
      << "the X server refused the click";
  EXPECT_TRUE(releases.heard()) << "the program had no click on " << control.objectName().toStdString();
}

bool pressFrameMinimise(const QWidget& window) {
  QWidget* top = window.window();
  const std::optional<QRect> button = frameButton(window, FrameButton::Minimise);
  if (!button) return false;
  // Read before the click, which moves the pointer.
  const QPoint stood = QCursor::pos();
  if (!clickOnTheScreen(button->center())) return false;
  const bool minimised = waitUntil([top] { return !top->isVisible() || top->isMinimized(); });
  platform::ui::processEvents();
  QCursor::setPos(stood);
  return minimised;
}

}  // namespace testing_support
