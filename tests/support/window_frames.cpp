#include "support/window_frames.h"

#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "support/keys_and_mouse.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"
#include "support/window_system.h"

namespace ui = platform::ui;

namespace testing_support {

namespace {

// The window manager's frame around a window (its ancestor that is a child of the root
// window), or none.
xcb_window_t frameWindowOf(xcb_connection_t* c, xcb_window_t id) {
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

// One reading of the X server; nothing when a request fails (the window is gone).
std::optional<WindowSystemFrame> readWindowSystemFrame(xcb_connection_t* c, xcb_window_t id) {
  // The frame, or the window itself when no window manager reparented it.
  const xcb_window_t wmFrame = frameWindowOf(c, id);
  const xcb_window_t top = wmFrame != XCB_NONE ? wmFrame : id;
  // A window's rectangle in the root window's pixels, its border included.
  const auto place = [&](xcb_window_t w) -> std::optional<QRect> {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (g == nullptr) return std::nullopt;
    const xcb_window_t root = g->root;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    if (t == nullptr) {
      free(g);
      return std::nullopt;
    }
    const int b = g->border_width;
    const QRect r(t->dst_x - b, t->dst_y - b, g->width + 2 * b, g->height + 2 * b);
    free(t);
    free(g);
    return r;
  };
  WindowSystemFrame out;
  const std::optional<QRect> frame = place(top);
  const std::optional<QRect> window = place(id);
  if (!frame || !window) return std::nullopt;
  out.frame = *frame;
  out.window = *window;
  out.framed = top != id;
  const QByteArray name("_NET_FRAME_EXTENTS");
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
  if (atom != nullptr && atom->atom != XCB_NONE) {
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (p != nullptr && p->format == 32 && xcb_get_property_value_length(p) >= 16) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
      out.extents = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                             static_cast<int>(v[3]));
    }
    free(p);
  }
  free(atom);
  return out;
}

// The mapped children of a window with their rectangles in it.
QList<QPair<xcb_window_t, QRect>> mappedChildren(xcb_connection_t* c, xcb_window_t w) {
  QList<QPair<xcb_window_t, QRect>> out;
  xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
  if (t == nullptr) return out;
  const xcb_window_t* kids = xcb_query_tree_children(t);
  for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), nullptr);
    if (a != nullptr && g != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE)
      out.append({kids[i], QRect(g->x, g->y, g->width, g->height)});
    free(a);
    free(g);
  }
  free(t);
  return out;
}

// The title bar of a window manager's frame as the X server holds it: the frame's widest
// window within its top part, and the windows in the bar (its buttons, a label), each with
// its rectangle in the bar.
struct TitleBar {
  xcb_window_t id = XCB_NONE;
  QRect rect;  // in the frame
  QList<QRect> parts;
};
TitleBar titleBarOf(xcb_connection_t* c, const QWidget& top, const WindowSystemFrame& x) {
  TitleBar bar;
  const xcb_window_t frame = frameWindowOf(c, static_cast<xcb_window_t>(top.windowHandle()->winId()));
  for (const auto& [id, r] : mappedChildren(c, frame))
    if (r.bottom() < x.extents.top() && r.width() > bar.rect.width()) bar.id = id, bar.rect = r;
  if (bar.id != XCB_NONE)
    for (const auto& [id, r] : mappedChildren(c, bar.id)) bar.parts << r;
  return bar;
}

}  // namespace

std::optional<WindowSystemFrame> windowSystemFrame(const QWidget& window, int timeoutMs) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return std::nullopt;
  const QWindow* handle = window.window()->windowHandle();
  if (handle == nullptr) return WindowSystemFrame{};
  const auto id = static_cast<xcb_window_t>(handle->winId());
  std::optional<WindowSystemFrame> last;
  // A window manager frames a window some time after it was mapped; it announces its frame
  // (the extents) once it has.
  waitUntil(
      [&] {
        last = readWindowSystemFrame(c, id);
        return last && last->framed && !last->extents.isNull();
      },
      timeoutMs);
  return last ? *last : WindowSystemFrame{};
}

::testing::AssertionResult frameOnScreen(const QWidget& window) {
  const QWidget* top = window.window();
  const std::string name = nameOf(top).toStdString() + " \"" + top->windowTitle().toStdString() + "\"";
  const QScreen* screen = top->screen();
  if (screen == nullptr) return ::testing::AssertionFailure() << name << " stands on no screen";
  QRect frame = top->frameGeometry();
  // Without a window system the platform's screens stand side by side (the offscreen
  // platform's test screens), and a window the program places on "the screen" may stand on
  // another: the frame must stand within them, its title bar not above them.
  QRect area = screen->virtualGeometry();
  if (const std::optional<WindowSystemFrame> x = windowSystemFrame(*top)) {
    area = screen->geometry();
    if (!x->framed)
      return ::testing::AssertionFailure() << name << " has no window manager's frame (window at "
                                           << rectText(x->window).toStdString() << ")";
    if (x->extents.top() <= 0)
      return ::testing::AssertionFailure() << name << " has no title bar: its frame's extents are "
                                           << x->extents.left() << ", " << x->extents.top() << ", "
                                           << x->extents.right() << ", " << x->extents.bottom();
    frame = x->frame;
    // A window manager may push the border of a maximised window off the screen (icewm):
    // the frame stands on the screen within its border.
    if (top->isMaximized()) {
      const int border = std::max(0, std::min({x->extents.left(), x->extents.right(), x->extents.bottom()}));
      frame = frame.marginsRemoved(QMargins(border, border, border, border));
    }
  }
  if (frame.top() < area.top())
    return ::testing::AssertionFailure() << name << "'s title bar is above its screen: frame "
                                         << rectText(frame).toStdString() << ", screen " << rectText(area).toStdString();
  if (!area.contains(frame))
    return ::testing::AssertionFailure() << name << "'s frame " << rectText(frame).toStdString()
                                         << " leaves its screen " << rectText(area).toStdString();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult titleShownWhole(const QWidget& window) {
  const QWidget* top = window.window();
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return ::testing::AssertionSuccess();
  const std::string name = nameOf(top).toStdString() + " \"" + top->windowTitle().toStdString() + "\"";
  const std::optional<WindowSystemFrame> x = windowSystemFrame(*top);
  if (!x || !x->framed || x->extents.top() <= 0)
    return ::testing::AssertionFailure() << name << " has no title bar of a window manager";
  // The title's room in the title bar: the bar's widest window as high as text (the buttons
  // are square, the corners flat).
  const TitleBar titleBar = titleBarOf(c, *top, *x);
  const QRect bar = titleBar.rect;
  QRect label;
  QList<QRect> buttons = titleBar.parts;
  for (const QRect& r : buttons)
    if (r.height() >= 8 && r.width() > 2 * r.height() && r.width() > label.width()) label = r;
  // A window manager that draws the title on the bar itself (icewm): the room is the bar's
  // widest stretch between its buttons.
  if (label.isEmpty() && titleBar.id != XCB_NONE) {
    std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    int from = 0;
    for (const QRect& b : buttons) {
      if (b.left() - from > label.width()) label = QRect(from, 0, b.left() - from, bar.height());
      from = std::max(from, b.right() + 1);
    }
    if (bar.width() - from > label.width()) label = QRect(from, 0, bar.width() - from, bar.height());
  }
  if (label.isEmpty())
    return ::testing::AssertionFailure() << name << ": no room for a title in its title bar " << rectText(bar).toStdString();
  // The title bar's font (the window manager's default theme: sans, bold, 8 points, at the
  // X server's resolution) and a margin each side.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const double dpi = screen->width_in_millimeters > 0 ? screen->width_in_pixels * 25.4 / screen->width_in_millimeters : 96;
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(qRound(8 * dpi / 72));
  font.setBold(true);
  const int needed = QFontMetrics(font).horizontalAdvance(top->windowTitle()) + 4;
  if (needed <= label.width()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << "'s title needs " << needed << " px, its title bar leaves it "
                                       << label.width() << " px (title bar " << rectText(bar).toStdString() << ")";
}

::testing::AssertionResult centredOnScreen(const QWidget& window) {
  const QWidget* top = window.window();
  const std::optional<WindowSystemFrame> x = windowSystemFrame(*top);
  const QRect frame = x ? x->frame : top->frameGeometry();
  if (top->screen() == nullptr) return ::testing::AssertionFailure() << nameOf(top).toStdString() << " has no screen";
  const QPoint middle = top->screen()->geometry().center();
  const QPoint off = frame.center() - middle;
  if (std::abs(off.x()) <= 8 && std::abs(off.y()) <= 20) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nameOf(top).toStdString() << "'s frame " << rectText(frame).toStdString()
                                       << " stands off the middle of its screen " << rectText(top->screen()->geometry()).toStdString();
}

QStringList titleBarActions(const QWidget& window) {
  const QWidget* top = window.window();
  QStringList actions;
  if (windowSystemProperty(*top, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))) {
    QStringList announced;
    EXPECT_TRUE(waitUntil([&] {
      announced = windowSystemProperty(*top, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))->split(QStringLiteral(", "), Qt::SkipEmptyParts);
      return !announced.isEmpty();
    })) << "the window manager says what the window allows";
    // What a window manager that goes by the window's Motif hints gives it besides (icewm: a
    // border to drag, a maximise button), whatever its size hints say: five numbers, which of
    // the next two are given (1 functions, 2 decorations), the functions, the decorations;
    // either list, its first bit set, names the ones left out instead. Maximising is the
    // function 16 and the decoration 64 (32 is the minimise button), a border to drag the
    // function 2 and the decoration 4.
    const auto motifOffers = [&](uint32_t function, uint32_t decoration) {
      xcb_connection_t* c = x11Connection();
      const xcb_atom_t motif = atomNamed(c, "_MOTIF_WM_HINTS");
      xcb_get_property_reply_t* r = xcb_get_property_reply(
          c, xcb_get_property(c, 0, static_cast<xcb_window_t>(top->windowHandle()->winId()), motif, motif, 0, 5),
          nullptr);
      bool offers = false;
      if (r != nullptr && xcb_get_property_value_length(r) >= 12) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        const auto lists = [](uint32_t list, uint32_t bit) { return (list & 1) ? !(list & bit) : (list & bit) != 0; };
        offers = ((v[0] & 1) && lists(v[1], function)) || ((v[0] & 2) && lists(v[2], decoration));
      }
      free(r);
      return offers;
    };
    const struct {
      const char* name;
      QStringList atoms;
      bool byMotifHints;
    } names[] = {
        {"minimise", {QStringLiteral("_NET_WM_ACTION_MINIMIZE")}, false},
        {"maximise", {QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")},
         motifOffers(16, 64)},
        {"close", {QStringLiteral("_NET_WM_ACTION_CLOSE")}, false},
        {"resize", {QStringLiteral("_NET_WM_ACTION_RESIZE")}, motifOffers(2, 4)}};
    for (const auto& n : names) {
      bool given = n.byMotifHints;
      for (const QString& atom : n.atoms) given = given || announced.contains(atom);
      if (given) actions << QLatin1String(n.name);
    }
    return actions;
  }
  Qt::WindowFlags flags = top->windowFlags();
  if (!(flags & Qt::CustomizeWindowHint) && (flags & Qt::WindowType_Mask) == Qt::Window)
    flags |= Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  // A window of a fixed size is neither resized nor maximised by a window manager.
  const bool fixed = top->minimumSize() == top->maximumSize();
  if (flags & Qt::WindowMinimizeButtonHint) actions << QStringLiteral("minimise");
  if ((flags & Qt::WindowMaximizeButtonHint) && !fixed) actions << QStringLiteral("maximise");
  if (flags & Qt::WindowCloseButtonHint) actions << QStringLiteral("close");
  if (!fixed) actions << QStringLiteral("resize");
  return actions;
}

bool doubleClickTitleBar(const QWidget& window) {
  xcb_connection_t* c = x11Connection();
  const std::optional<WindowSystemFrame> x = windowSystemFrame(window);
  if (c == nullptr || !x || !x->framed || x->extents.top() <= 0) return false;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  if (xtest == nullptr || !xtest->present) return false;
  // On the title, clear of the buttons at either end of the bar.
  const QPoint at(x->frame.left() + x->frame.width() / 3, x->frame.top() + x->extents.top() / 2);
  bool given = fakeInput(c, XCB_MOTION_NOTIFY, 0, at);
  for (int click = 0; click < 2 && given; ++click)
    given = fakeInput(c, XCB_BUTTON_PRESS, 1) && fakeInput(c, XCB_BUTTON_RELEASE, 1);
  return given;
}

std::optional<QRect> dragByTheTitleBar(const QWidget& window, QPoint by) {
  xcb_connection_t* c = x11Connection();
  const std::optional<WindowSystemFrame> x = windowSystemFrame(window);
  if (c == nullptr || !x || !x->framed || x->extents.top() <= 0) return std::nullopt;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  if (xtest == nullptr || !xtest->present) return std::nullopt;
  // On the title, clear of the buttons at either end of the bar.
  const QPoint from(x->frame.left() + x->frame.width() / 3, x->frame.top() + x->extents.top() / 2);
  if (!fakeInput(c, XCB_MOTION_NOTIFY, 0, from) || !fakeInput(c, XCB_BUTTON_PRESS, 1)) return std::nullopt;
  // A hand's steps, the program's events running between them.
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    fakeInput(c, XCB_MOTION_NOTIFY, 0, from + by * step / kSteps);
    waitUntil([] { return false; }, 15);
  }
  // Held until the frame has followed the pointer and the program has heard of it.
  const auto frameNow = [&] {
    const std::optional<WindowSystemFrame> now = windowSystemFrame(window, 0);
    return now ? now->frame : QRect();
  };
  // (A window manager may hold the frame a little at the screen's edge before it goes on.)
  const QPoint wanted = x->frame.topLeft() + by;
  const bool followed = waitUntil([&] { return (frameNow().topLeft() - wanted).manhattanLength() <= 40; }, 3000);
  const bool heard = followed && programHeardOfIt(c, 3000);
  fakeInput(c, XCB_BUTTON_RELEASE, 1);
  if (!heard) return std::nullopt;
  programHeardOfIt(c, 3000);
  ui::processEvents();
  return frameNow();
}

namespace {
// Where a button of a child window's frame stands, and the control that draws it: in the
// main window's menu bar while the child is maximised there, on its title bar otherwise
// (the only bar a child minimised there shows). Nothing when it is not shown.
struct ChildButtonPlace {
  QWidget* control = nullptr;
  QPoint at;
};
std::optional<ChildButtonPlace> childFrameButton(const ui::Form& f, QStyle::SubControl inTheBar,
                                                 QStyle::SubControl onTheTitleBar) {
  QMdiSubWindow* sub = f.subWindow();
  ui::MdiForm* frame = ui::mdiFrame();
  if (!sub || !frame || !sub->isVisible()) return std::nullopt;
  // Maximised in a main window with a menu bar, the child's buttons stand in the bar's corner.
  QWidget* corner = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
  if (sub->isMaximized() && corner && corner->isVisible()) {
    QStyleOptionComplex opt;
    opt.initFrom(corner);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect r = corner->style()->subControlRect(QStyle::CC_MdiControls, &opt, inTheBar, corner);
    if (r.isEmpty()) return std::nullopt;
    return ChildButtonPlace{corner, r.center()};
  }
  QStyleOptionTitleBar opt;
  opt.initFrom(sub);
  opt.titleBarFlags = sub->windowFlags();
  opt.titleBarState = sub->windowState();
  opt.subControls = QStyle::SC_All;
  opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
  const QRect r = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, onTheTitleBar, sub);
  if (r.isEmpty()) return std::nullopt;
  return ChildButtonPlace{sub, r.center()};
}
}  // namespace

bool clickFrameClose(const ui::Form& f) {
  const std::optional<ChildButtonPlace> b = childFrameButton(f, QStyle::SC_MdiCloseButton, QStyle::SC_TitleBarCloseButton);
  return b && ui::clickAt(b->control, b->at);
}

bool clickChildFrameButton(const ui::Form& f, ChildFrameButton button) {
  QMdiSubWindow* sub = f.subWindow();
  if (sub == nullptr) return false;
  const Qt::WindowStates before = sub->windowState();
  const bool minimise = button == ChildFrameButton::Minimise;
  // A child minimised shows the restore button where a normal one shows its minimise button.
  if (minimise == before.testFlag(Qt::WindowMinimized)) return false;
  const std::optional<ChildButtonPlace> b =
      minimise ? childFrameButton(f, QStyle::SC_MdiMinButton, QStyle::SC_TitleBarMinButton)
               : childFrameButton(f, QStyle::SC_MdiNormalButton, QStyle::SC_TitleBarNormalButton);
  if (!b) return false;
  if (x11Connection() == nullptr) {
    // The pointer comes over the button before it presses it (a title bar's button takes the
    // press of the button the pointer hovers), as the X server's mouse moves there first.
    QWidget* top = b->control->window();
    const QPointF at(b->control->mapTo(top, b->at));
    QMouseEvent move(QEvent::MouseMove, at, at, top->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(top->windowHandle(), &move);
  }
  clickOnTheControl(*b->control, b->at);
  return waitUntil([&] { return sub->windowState().testFlag(Qt::WindowMinimized) == minimise; });
}

std::optional<QRect> frameButton(const QWidget& window, FrameButton button) {
  xcb_connection_t* c = x11Connection();
  const QWidget* top = window.window();
  if (c == nullptr || top->windowHandle() == nullptr) return std::nullopt;
  const std::optional<WindowSystemFrame> x = windowSystemFrame(*top);
  if (!x || !x->framed || x->extents.top() <= 0) return std::nullopt;
  const TitleBar bar = titleBarOf(c, *top, *x);
  // The buttons (square), left to right; those at the bar's right end, after the widest
  // stretch it leaves free of them (the title's).
  QList<QRect> buttons;
  for (const QRect& r : bar.parts)
    if (r.height() >= 8 && r.width() <= r.height() * 3 / 2) buttons << r;
  std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
  qsizetype firstOnTheRight = 0;
  int widest = 0;
  for (qsizetype i = 0; i <= buttons.size(); ++i) {
    const int from = i == 0 ? 0 : buttons[i - 1].right() + 1;
    const int to = i == buttons.size() ? bar.rect.width() : buttons[i].left();
    if (to - from > widest) widest = to - from, firstOnTheRight = i;
  }
  const QList<QRect> right = buttons.mid(firstOnTheRight);
  std::optional<QRect> found;
  switch (button) {
    case FrameButton::Minimise:
      if (right.size() >= 2) found = right.first();
      break;
    case FrameButton::Maximise:
      if (right.size() >= 3) found = right[right.size() - 2];
      break;
    case FrameButton::Close:
      if (!right.isEmpty()) found = right.last();
      break;
  }
  // On the screen: the frame's place, the bar's in it.
  if (found) found->translate(x->frame.topLeft() + bar.rect.topLeft());
  return found;
}

bool pressFrameMinimise(const QWidget& window) {
  QWidget* top = window.window();
  const std::optional<QRect> button = frameButton(window, FrameButton::Minimise);
  if (!button) return false;
  // The button stands clear: the window's frame is the one the screen shows there (the root
  // window's child at that point, as the X server stacks them).
  xcb_connection_t* c = x11Connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_translate_coordinates_reply_t* under = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, root, root, static_cast<int16_t>(button->center().x()),
                                   static_cast<int16_t>(button->center().y())),
      nullptr);
  const xcb_window_t shown = under != nullptr ? under->child : static_cast<xcb_window_t>(XCB_NONE);
  free(under);
  if (shown != frameWindowOf(c, static_cast<xcb_window_t>(top->windowHandle()->winId()))) {
    ADD_FAILURE() << "another window covers the minimise button of " << nameOf(top).toStdString();
    return false;
  }
  const QPoint stood = QCursor::pos();
  if (!clickOnTheScreen(button->center())) return false;
  const bool minimised = waitUntil([top] { return !top->isVisible() || top->isMinimized(); });
  ui::processEvents();
  QCursor::setPos(stood);
  return minimised;
}

}  // namespace testing_support
