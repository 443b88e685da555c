// The keys on their way to the window the program gave the keyboard to (keyboard_placing.h):
// held while a command is under way, handed on to the window given the keyboard while the
// window system still gives them another window, each key's release after its press.
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QtGui/qguiapplication_platform.h>
#include <QHash>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/keyboard_placing.h"
#include "platform/ui/shell.h"

// Qt's own step of a key that reaches a window: the focus object is asked whether it takes
// the key before a shortcut, then the shortcuts of the active window are looked for (what the
// window system's keys go through, exported by Qt Gui for its test library). True when a
// shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace platform::ui {

namespace {

// A key event as the window system gave it, kept to be given again.
struct KeyGiven {
  QEvent::Type type = QEvent::KeyPress;
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  quint32 scanCode = 0, virtualKey = 0, nativeModifiers = 0;
  QString text;
  bool autoRepeat = false;
  ushort count = 1;
  quint64 timestamp = 0;

  static KeyGiven of(const QKeyEvent& e) {
    return {e.type(),          e.key(),        e.modifiers(),     e.nativeScanCode(), e.nativeVirtualKey(),
            e.nativeModifiers(), e.text(),     e.isAutoRepeat(),  static_cast<ushort>(e.count()), e.timestamp()};
  }
  // The key of the keyboard (the same whatever Shift makes of it).
  qint64 physical() const { return scanCode != 0 ? ((qint64(1) << 32) | scanCode) : key; }
};

// How long keys wait, at most, for a window the keyboard is meant for that cannot take them
// yet (disabled by a window that has closed, until that window's step enables it again),
// counted from when nothing else holds them: a command or a question they waited for before
// may run long on a busy machine (a save), and the window's step comes only after it.
constexpr int kLongestWaitForAWindowMs = 3000;

// Under X11 the X server's keyboard given to the window now (it must be on the screen), before
// the window that has it is hidden: the server would otherwise give the keys typed meanwhile
// to no window, or to whatever stands under the pointer, until the window manager gives the
// keyboard to another one. False when the window is not on the screen (nothing is given).
// taken: the server has taken the change before the call returns, so that a key another client
// makes it read afterwards goes there.
bool xServerKeyboardTo(QWidget* to, bool taken = false) {
  QWindow* window = to != nullptr ? to->windowHandle() : nullptr;
  if (window == nullptr || window->handle() == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
    return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
  const bool viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
  free(a);
  if (!viewable) return false;
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
  if (taken) free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  else xcb_flush(c);
  return true;
}

// Whether the key press answers the message box (its buttons' keys, without Ctrl or Alt).
bool answersTheBox(const QWidget* modal, const KeyGiven& k) {
  return k.type == QEvent::KeyPress && qobject_cast<const QMessageBox*>(modal) != nullptr &&
         !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier)) &&
         (k.key == Qt::Key_Return || k.key == Qt::Key_Enter || k.key == Qt::Key_Escape || k.key == Qt::Key_Space);
}

class KeysOnTheirWay : public QObject {
 public:
  KeysOnTheirWay() : QObject(qApp) {
    // The window system has given the window the keyboard: its keys come to it from now on.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
      if (due_ && now != nullptr && due_->windowHandle() == now && !othersComing_) due_ = nullptr;
    });
    // A question shown while keys wait for it: they are its, in order.
    qApp->installEventFilter(this);
    overdue_.setSingleShot(true);
    connect(&overdue_, &QTimer::timeout, this, [this] {
      waitedLongEnough_ = true;
      goOn();
    });
  }

  bool route(QObject* obj, QKeyEvent* e);
  void given(QWidget* window, bool othersComing = false) {
    // Given again to the window that keeps the keys while the others show (a step of its own
    // placing its keyboard while the window system activates another one): it keeps them.
    // Its time runs on from then.
    const bool keeps = !othersComing && othersComing_ && due_ == window && dueSince_.elapsed() <= kLongestWaitForAWindowMs;
    othersComing_ = othersComing || keeps;
    due_ = window;
    if (!keeps) dueSince_.start();
    std::erase_if(givenAt_, [window](const auto& g) { return !g.first || g.first == window; });
    // The keys typed ahead that wait now go to it: typed into it, as those typed after.
    givenAt_.emplace_back(window, userPresses() - std::min(userPresses(), pressesHeld()));
    goOnSoon();
  }
  // The user's presses among the keys held (each counted as it came).
  quint64 pressesHeld() const {
    return static_cast<quint64>(std::count_if(held_.begin(), held_.end(), [](const KeyGiven& k) {
      return k.type == QEvent::KeyPress && !k.autoRepeat && !isModifierOnly(k.key);
    }));
  }
  quint64 pressesWhenGiven(const QWidget* window) const {
    for (const auto& [w, presses] : givenAt_)
      if (w == window) return presses;
    return userPresses();
  }
  void userPressed() {
    due_ = nullptr;
    othersComing_ = false;
  }
  void goOnSoon() {
    if (held_.empty() || goOnQueued_) return;
    goOnQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { goOn(); }, Qt::QueuedConnection);
  }
  bool handedOn(const QEvent* e) const {
    if (e == nullptr) return false;
    if (e == handing_) return true;
    if (e->type() != QEvent::ShortcutOverride || !asking_) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return k->nativeScanCode() == 0 && k->key() == asking_->key && k->timestamp() == asking_->timestamp;
  }

  int modalWaits = 0;
  std::vector<QPointer<QWidget>> modalOwners;  // the window each modal dialog stands over

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Show && !held_.empty() && modalWaits > 0 && obj->isWidgetType() &&
        static_cast<QWidget*>(obj)->isWindow())
      goOnSoon();
    return false;
  }

 private:
  QWidget* questionOnScreen() const;
  void answering(const QWidget* question, const KeyGiven& k);
  bool holds() const;
  bool waitingForAWindow() const;
  QWindow* destination(QWidget* receiving);
  QWindow* whereHeldKeysGo();
  void hold(const QKeyEvent& e);
  void waitOn();
  void handOn(QWindow* to, const KeyGiven& k, QKeyEvent* original);
  void goOn();

  QPointer<QWidget> due_;  // a window given the keyboard that the window system has not activated yet
  // The window system still shows other windows of the program with it: it may activate one of
  // them after it, even once it had the keyboard, so the keys go on to it however the window
  // system gives the keyboard meanwhile.
  bool othersComing_ = false;
  std::vector<std::pair<QPointer<QWidget>, quint64>> givenAt_;  // the user's presses then, by window
  QElapsedTimer dueSince_;
  std::deque<KeyGiven> held_;
  QHash<qint64, QPointer<QWindow>> pressedTo_;  // where each key's press went: its release follows
  const QEvent* handing_ = nullptr;
  const KeyGiven* asking_ = nullptr;
  bool goOnQueued_ = false;
  bool goingOn_ = false;
  bool waitedLongEnough_ = false;
  QTimer overdue_;
};

KeysOnTheirWay& keysOnTheirWay() {
  static auto* k = new KeysOnTheirWay;  // the application owns it
  return *k;
}

// Whether a modal window (a message box waiting for its answer, shown) blocks the window: Qt
// drops the keys the window system gives a window so blocked before any filter sees them.
bool blockedByAModalWindow(QWindow* window) {
  if (window == nullptr) return false;
  QWindow* modal = QGuiApplication::modalWindow();
  if (modal == nullptr || modal->handle() == nullptr || !modal->isVisible()) return false;
  while (window->parent() != nullptr) window = window->parent();
  if (window == modal || window->type() == Qt::Popup || window->type() == Qt::ToolTip) return false;
  for (const QWindow* t = window->transientParent(); t != nullptr; t = t->transientParent())
    if (t == modal) return false;
  return true;
}

// Under X11 a key the X server gave a window of the program that has gone meanwhile (a
// message box closed by the key before it, the keys of one burst read after it) would be
// dropped before any window has it: it is given to the window the keyboard is meant for
// instead, and goes on from there as any key does. A key the X server gives while Qt takes a
// window that a modal window blocks for the one with the keyboard (a message box just shown,
// before the window system gave it the keyboard: the keys typed before it came), or gives one
// to a window the box blocks (the icon's window in the notification area, which has the keys
// while a box waiting for its answer comes back with the main window and is not on the screen
// yet), would be dropped too: it is kept, and sent again through the X server once the window
// with the keyboard is one the box does not block (the box itself), the keys after it behind
// it.
class KeysForAWindowGone : public QAbstractNativeEventFilter {
 public:
  KeysForAWindowGone() {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this] { sendKeptAgain(); });
    again_.setSingleShot(true);
    QObject::connect(&again_, &QTimer::timeout, qApp, [this] { sendKeptAgain(); });
  }
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if ((event->response_type & 0x80) != 0 && inFlight_ > 0) {
      // A key kept, back: the keys kept since follow it once the last one is back.
      if (--inFlight_ == 0 && !kept_.empty()) again_.start(0);
    } else {
      QWindow* focus = QGuiApplication::focusWindow();
      if (inFlight_ > 0 || !kept_.empty() || (focus != nullptr && blockedByAModalWindow(focus)) ||
          blockedByAModalWindow(windowOf(key->event))) {
        kept_.push_back(*key);
        // The user pressed now, however long the key waits here (a step put off moves nothing).
        keyKept(type == XCB_KEY_PRESS, key->detail, key->time);
        if (inFlight_ == 0) again_.start(100);
        return true;
      }
    }
    if (windowOf(key->event) != nullptr) return false;  // a window of the program has it
    QWindow* meant = nullptr;
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->windowHandle() != nullptr)
      meant = active->windowHandle();
    else if (MdiForm* main = mdiFrame(); main != nullptr && main->windowHandle() != nullptr)
      meant = main->windowHandle();
    if (meant == nullptr || meant->handle() == nullptr) return false;
    key->event = static_cast<xcb_window_t>(meant->winId());
    key->child = XCB_NONE;
    return false;
  }

 private:
  // The program's window the X server knows by the id (none: a window gone, or another's).
  static QWindow* windowOf(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::allWindows())
      if (w->handle() != nullptr && static_cast<xcb_window_t>(w->winId()) == id) return w;
    return nullptr;
  }
  // The keys kept go to the window with the keyboard once no modal window blocks it (a moment
  // later again otherwise).
  void sendKeptAgain() {
    if (kept_.empty() || inFlight_ > 0) return;
    QWindow* focus = QGuiApplication::focusWindow();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) return;
    if (focus == nullptr || focus->handle() == nullptr || blockedByAModalWindow(focus)) {
      again_.start(100);
      return;
    }
    const auto to = static_cast<xcb_window_t>(focus->winId());
    for (xcb_key_press_event_t k : std::exchange(kept_, {})) {
      k.event = to;
      k.child = XCB_NONE;
      xcb_send_event(c, false, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&k));
      ++inFlight_;
    }
    xcb_flush(c);
  }

  std::vector<xcb_key_press_event_t> kept_;
  int inFlight_ = 0;  // kept keys sent again, not back yet
  QTimer again_;
};

// Under X11 the X server may give a window of the program the keyboard while a message box
// over it still stands (the owner given the keyboard as the box is answered, before the box
// hides): Qt then passes the news on to the box, and once the box is gone no window of the
// program has the keyboard for Qt, while the X server gives the keys to the window under it,
// where Qt drops them. A moment after a window of the program hides, and again later, a
// window the X server still has the keyboard in while Qt has none is told it has it, as the
// X server would have told it.
class KeyboardNewsMissed : public QObject {
 public:
  KeyboardNewsMissed() : QObject(qApp) {
    qApp->installEventFilter(this);
    soon_.setSingleShot(true);
    soon_.setInterval(250);
    later_.setSingleShot(true);
    later_.setInterval(1000);
    connect(&soon_, &QTimer::timeout, this, [this] { tellIfMissed(); });
    connect(&later_, &QTimer::timeout, this, [this] { tellIfMissed(); });
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Hide && obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow()) {
      soon_.start();
      later_.start();
    }
    return false;
  }

 private:
  void tellIfMissed() {
    if (QApplication::activePopupWidget() != nullptr) return;
    if (QWindow* focus = QGuiApplication::focusWindow(); focus != nullptr && focus->isVisible()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) return;
    xcb_window_t xFocus = XCB_NONE;
    if (xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
      xFocus = f->focus;
      free(f);
    }
    if (xFocus == XCB_NONE || xFocus == XCB_INPUT_FOCUS_POINTER_ROOT) return;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
      if (w->handle() == nullptr || !w->isVisible() || !w->isExposed() || static_cast<xcb_window_t>(w->winId()) != xFocus)
        continue;
      if (blockedByAModalWindow(w)) return;
      // The news the X server gives of a window given the keyboard (a FocusIn event), to Qt.
      union {
        xcb_focus_in_event_t in;
        char bytes[32];
      } news{};
      news.in.response_type = XCB_FOCUS_IN;
      news.in.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
      news.in.event = xFocus;
      news.in.mode = XCB_NOTIFY_MODE_NORMAL;
      xcb_send_event(c, false, xFocus, XCB_EVENT_MASK_FOCUS_CHANGE, news.bytes);
      xcb_flush(c);
      return;
    }
  }

  QTimer soon_, later_;
};

// The program's top-level widget whose native window holds this one, or nullptr.
QWidget* windowWidgetOf(QWindow* window) {
  while (window->parent() != nullptr) window = window->parent();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

bool KeysOnTheirWay::waitingForAWindow() const {
  if (waitedLongEnough_) return false;
  // The main window the keyboard is meant for, its active child disabled by a window that has
  // closed (the browser until the detail window's close enables it again): nothing there
  // takes a key yet. A window of the program still shown over it takes them instead.
  const auto* frame = qobject_cast<const MdiForm*>(QApplication::activeWindow());
  if (frame == nullptr || !frame->isVisible()) return false;
  const Form* child = frame->activeChild();
  if (child == nullptr || child->isEnabled()) return false;
  for (const Form* f : loadedForms())
    if (f->kind() == Form::Kind::TopLevel && f->visible() && f->isEnabled() && !f->isMinimized()) return false;
  return true;
}

// The dialog a command waits on the answer of, shown: the keys typed before it came, and
// those the window system still gives the window under it, are its (its Return answers it).
QWidget* KeysOnTheirWay::questionOnScreen() const {
  if (modalWaits == 0) return nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal->isVisible() && modal->windowHandle() != nullptr ? modal : nullptr;
}

// The key that answers a message box: the X server's keyboard goes to the window it stood over
// before the box is hidden, so that the keys typed right after the answer reach the program
// (and from there the window the answer sends them to).
void KeysOnTheirWay::answering(const QWidget* question, const KeyGiven& k) {
  if (answersTheBox(question, k) && !modalOwners.empty() && modalOwners.back()) xServerKeyboardTo(modalOwners.back());
}

bool KeysOnTheirWay::holds() const {
  return !held_.empty() || commandUnderWay() || modalWaits > 0 || waitingForAWindow();
}

QWindow* KeysOnTheirWay::destination(QWidget* receiving) {
  // Gone, or the window system has given it the keyboard (or never will: a window manager that
  // refuses it; the user then chooses the window by the window manager's means). Minimised, it
  // takes no keys; a window brought back while the others show may still be reported minimised
  // a moment (the window manager's report of before the program's return), and keeps them.
  if (due_ && (!due_->isVisible() || (due_->isMinimized() && !othersComing_) || due_->windowHandle() == nullptr ||
               (QGuiApplication::focusWindow() == due_->windowHandle() && !othersComing_) ||
               dueSince_.elapsed() > kLongestWaitForAWindowMs))
    due_ = nullptr;
  if (!due_) othersComing_ = false;
  if (due_) return due_ != receiving ? due_->windowHandle() : nullptr;
  if (receiving->isVisible()) return nullptr;
  // A window the program has hidden: its keys go to the window that has the keyboard now.
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != receiving && active->isVisible()) return active->windowHandle();
  if (MdiForm* main = mdiFrame(); main != nullptr && main != receiving && main->isVisible()) return main->windowHandle();
  return nullptr;
}

QWindow* KeysOnTheirWay::whereHeldKeysGo() {
  if (due_ && due_->isVisible()) return due_->windowHandle();
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
    return modal->windowHandle();
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible())
    return active->windowHandle();
  if (QWindow* focus = QGuiApplication::focusWindow(); focus != nullptr && focus->isVisible()) return focus;
  if (MdiForm* main = mdiFrame(); main != nullptr && main->isVisible()) return main->windowHandle();
  return nullptr;
}

void KeysOnTheirWay::hold(const QKeyEvent& e) {
  if (held_.empty()) waitedLongEnough_ = false;
  held_.push_back(KeyGiven::of(e));
}

// The keys held wait on: as long as a command or a question holds them, then for the window
// they are meant for, kLongestWaitForAWindowMs at most from then.
void KeysOnTheirWay::waitOn() {
  if (held_.empty()) return;
  if (commandUnderWay() || modalWaits > 0) overdue_.stop();
  else if (!overdue_.isActive() && !waitedLongEnough_) overdue_.start(kLongestWaitForAWindowMs);
}

bool KeysOnTheirWay::route(QObject* obj, QKeyEvent* e) {
  if (handedOn(e)) return false;
  // The user pressed now, wherever the key goes and however long it waits.
  keyArrives(*e);
  auto* window = static_cast<QWindow*>(obj);
  QWidget* receiving = windowWidgetOf(window);
  if (receiving == nullptr) return false;
  // A pop-up (a menu, a list, a calendar) and the dialog waiting for its answer have their
  // keys: the user answers what stands before him.
  if (QApplication::activePopupWidget() != nullptr || receiving->windowType() == Qt::Popup ||
      receiving->windowType() == Qt::ToolTip)
    return false;
  const KeyGiven k = KeyGiven::of(*e);
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible() && receiving == modal) {
    // Keys typed before it, still waiting for it, go first.
    if (!held_.empty() && e->type() != QEvent::KeyRelease && questionOnScreen() == modal) {
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
      }
      hold(*e);
      goOnSoon();
      return true;
    }
    answering(modal, k);
    return false;
  }
  // A key's release goes where its press went (a press held, it waits behind it).
  if (e->type() == QEvent::KeyRelease) {
    const bool pressHeld =
        std::any_of(held_.begin(), held_.end(), [&](const KeyGiven& h) { return h.physical() == k.physical(); });
    if (pressHeld) {
      hold(*e);
      return true;
    }
    const QPointer<QWindow> to = pressedTo_.take(k.physical());
    if (to && to != window) {
      handOn(to, k, e);
      return true;
    }
    if (to) return false;
  }
  if (holds()) {
    // A question whether the key is a shortcut: none is looked for now; the key comes as a
    // press, which waits.
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();
      return true;
    }
    hold(*e);
    waitOn();
    if (questionOnScreen() != nullptr) goOnSoon();
    return true;
  }
  QWindow* to = destination(receiving);
  if (to == nullptr || to == window) return false;
  handOn(to, k, e);
  return true;
}

void KeysOnTheirWay::handOn(QWindow* to, const KeyGiven& k, QKeyEvent* original) {
  QKeyEvent copy(k.type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers, k.text, k.autoRepeat,
                 k.count);
  copy.setTimestamp(k.timestamp);
  const QPointer<QWindow> target = to;
  const QEvent* before = std::exchange(handing_, &copy);
  if (k.type == QEvent::ShortcutOverride) {
    copy.setAccepted(false);
    QCoreApplication::sendEvent(to, &copy);
    if (original != nullptr) original->setAccepted(copy.isAccepted());
  } else if (k.type == QEvent::KeyPress && original == nullptr) {
    // A key that waited: whether the window's control takes it, or a shortcut of the window,
    // as Qt asks of a key the window system gives, then the press itself.
    const KeyGiven* asked = std::exchange(asking_, &k);
    const bool shortcut = qt_sendShortcutOverrideEvent(to, k.timestamp, k.key, k.modifiers, k.text, k.autoRepeat, k.count);
    asking_ = asked;
    if (!shortcut && target) QCoreApplication::sendEvent(target, &copy);
  } else {
    QCoreApplication::sendEvent(to, &copy);
  }
  handing_ = before;
  if (k.type == QEvent::KeyPress && target) pressedTo_.insert(k.physical(), target);
}

void KeysOnTheirWay::goOn() {
  goOnQueued_ = false;
  if (goingOn_) return;
  goingOn_ = true;
  while (!held_.empty()) {
    // A question on the screen takes them (the command that asked waits for its answer);
    // otherwise they wait until nothing holds them any more.
    const QPointer<QWidget> question = questionOnScreen();
    if (!question && (commandUnderWay() || modalWaits > 0 || waitingForAWindow())) {
      waitOn();
      break;
    }
    const KeyGiven k = held_.front();
    held_.pop_front();
    // A release goes where its press went.
    QPointer<QWindow> to = k.type == QEvent::KeyRelease ? pressedTo_.take(k.physical()) : nullptr;
    if (!to && question) {
      to = question->windowHandle();
      answering(question, k);
    }
    if (!to) to = whereHeldKeysGo();
    if (to) handOn(to, k, nullptr);
  }
  goingOn_ = false;
  if (held_.empty()) overdue_.stop();
}

}  // namespace

bool routeKey(QObject* window, QKeyEvent* e) { return keysOnTheirWay().route(window, e); }

void followKeysOnTheirWay() {
  keysOnTheirWay();
  static bool installed = false;
  if (installed || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  installed = true;
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->installNativeEventFilter(new KeysForAWindowGone);
  new KeyboardNewsMissed;  // the application owns it
}

void giveWindowTheKeyboard(QWidget* window) {
  if (window == nullptr) return;
  QWidget* top = window->window();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  keysOnTheirWay().given(top);
}

void giveWindowTheKeyboardWhileOthersShow(QWidget* window) {
  if (window == nullptr) return;
  QWidget* top = window->window();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  keysOnTheirWay().given(top, true);
}

void xServerKeyboardToTheProgramNow(QWidget* window) {
  QWidget* top = window != nullptr ? window->window() : nullptr;
  if (top != nullptr && xServerKeyboardTo(top, true)) return;
  if (top != mdiFrame() && xServerKeyboardTo(mdiFrame(), true)) return;
  // None of its windows on the screen yet (back from the notification area): the icon just
  // pressed, Qt's own window of it in the X11 notification area, takes the keys for them.
  for (QWidget* w : trayIconWindows())
    if (w->isVisible() && xServerKeyboardTo(w, true)) return;
}

void giveWindowTheKeyboardOnceShown(QWidget* window) {
  if (window == nullptr) return;
  QWidget* top = window->window();
  QApplication::setActiveWindow(top);
  keysOnTheirWay().given(top);
}

void userPressedAButton() { keysOnTheirWay().userPressed(); }

quint64 pressesWhenGiven(const QWidget* window) { return keysOnTheirWay().pressesWhenGiven(window); }

void heldKeysMayGoOn() { keysOnTheirWay().goOnSoon(); }

ModalWait::ModalWait(QWidget* owner) {
  ++keysOnTheirWay().modalWaits;
  keysOnTheirWay().modalOwners.emplace_back(owner);
}

ModalWait::~ModalWait() {
  --keysOnTheirWay().modalWaits;
  keysOnTheirWay().modalOwners.pop_back();
  heldKeysMayGoOn();
}

void keyboardGoesOnBeforeHiding(QWidget* hiding, QWidget* next) {
  if (hiding == nullptr || next == nullptr || next == hiding || !next->isVisible()) return;
  // The window system's keyboard is there, or on its way there (the program gave it to the
  // window, a message box over it just answered).
  if (QGuiApplication::focusWindow() != hiding->windowHandle() && QApplication::activeWindow() != hiding) return;
  keyboardGivenBackTo(next);
  xServerKeyboardTo(next);
}

bool keyHandedOn(const QEvent* e) { return keysOnTheirWay().handedOn(e); }

}  // namespace platform::ui
