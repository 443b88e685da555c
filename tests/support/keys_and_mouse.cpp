#include "support/keys_and_mouse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sys/uio.h>
#include <utility>

#include "platform/ui/input.h"
#include "support/key_trail.h"
#include "support/screen_internal.h"
#include "support/screen_read.h"
#include "support/wait_until.h"
#include "support/window_system.h"

namespace ui = platform::ui;

namespace testing_support {

// The X key code of a key symbol in the server's keyboard map, 0 when no key has it.
xcb_keycode_t keyCodeOf(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(first), static_cast<uint8_t>(count)), nullptr);
  if (map == nullptr) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  const int perKey = map->keysyms_per_keycode;
  xcb_keycode_t code = 0;
  for (int k = 0; k < count && code == 0; ++k)
    for (int i = 0; i < perKey; ++i)
      if (syms[k * perKey + i] == keysym) {
        code = static_cast<xcb_keycode_t>(first + k);
        break;
      }
  free(map);
  return code;
}

// The X key symbol of a Qt key (the keys a test types), 0 for another.
uint32_t keySymOf(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint32_t>(qtKey);  // '0' .. '9'
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint32_t>(qtKey - Qt::Key_A + 'a');
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 0xffbeu + static_cast<uint32_t>(qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Slash: return 0x2f;
    case Qt::Key_Period: return 0x2e;
    case Qt::Key_Comma: return 0x2c;
    case Qt::Key_Minus: return 0x2d;
    case Qt::Key_Shift: return 0xffe1;    // Shift_L
    case Qt::Key_Control: return 0xffe3;  // Control_L
    case Qt::Key_Alt: return 0xffe9;      // Alt_L
    default: return 0;
  }
}

namespace {

// The XTEST extension's FakeInput request: a key, a button or a move of the pointer as the
// server's own devices would give it.

struct FakeInputRequest {
  uint8_t majorOpcode = 0;
  uint8_t minorOpcode = 0;
  uint16_t length = 0;
  uint8_t type = 0;  // 2 key press, 3 key release, 4 button press, 5 button release, 6 motion
  uint8_t detail = 0;  // the key code, the button
  uint8_t pad0[2] = {};
  uint32_t time = 0;  // now
  xcb_window_t root = XCB_NONE;
  uint8_t pad1[8] = {};
  int16_t rootX = 0, rootY = 0;
  uint8_t pad2[7] = {};
  uint8_t deviceId = 0;
};
static_assert(sizeof(FakeInputRequest) == 36);

}  // namespace

xcb_extension_t xtestExtension = {"XTEST", 0};

// Gives the X server a key or button event (the key's code, the button's number) as its own
// devices would, or a move of the pointer to a point of the root window; false when the
// server refused it. Unchecked, the request is only queued on the connection (the next flush
// sends it) and true.
bool fakeInput(xcb_connection_t* c, uint8_t type, uint8_t detail, QPoint at, bool checked) {
  FakeInputRequest request;
  request.type = type;
  request.detail = detail;
  request.rootX = static_cast<int16_t>(at.x());
  request.rootY = static_cast<int16_t>(at.y());
  static const xcb_protocol_request_t kFakeInput = {2, &xtestExtension, 2, 1};  // 2 parts, FakeInput, no reply
  iovec parts[4];
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof(request);
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  const unsigned sequence = xcb_send_request(c, checked ? XCB_REQUEST_CHECKED : 0, parts + 2, &kFakeInput);
  if (!checked) return true;
  xcb_generic_error_t* error = xcb_request_check(c, xcb_void_cookie_t{sequence});
  const bool given = error == nullptr;
  free(error);
  return given;
}

void keyboardKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  QWidget* top = QApplication::activeWindow();
  if (!top) top = QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
  if (!top || !top->windowHandle()) {
    ADD_FAILURE() << "no active window takes the key";
    return;
  }
  QString text;
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) text = QStringLiteral("\r");
  else if (qtKey == Qt::Key_Escape) text = QString(QChar(27));
  else if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier))
    text = (modifiers & Qt::ShiftModifier) ? QString(QChar(qtKey)).toUpper() : QString(QChar(qtKey)).toLower();
  QPointer<QWindow> window = top->windowHandle();
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QCoreApplication::sendEvent(window, &press);
  if (window) {
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(window, &release);
  }
  ui::processEvents();
}

void mouseClick(QWidget& control, Qt::MouseButton button) { mouseClick(control, control.rect().center(), button); }

void mouseClick(QWidget& control, QPoint point, Qt::MouseButton button) {
  QWidget* top = control.window();
  QPointer<QWindow> window = top->windowHandle();
  if (!window || !control.isVisible()) {
    ADD_FAILURE() << nameOf(&control).toStdString() << " is not on screen to be clicked";
    return;
  }
  const QPointF at(control.mapTo(top, point));
  const QPointF global(top->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, at, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  if (window) {
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
  }
  ui::processEvents();
}

void wheelOver(QWidget& control, int notches) {
  QWidget* top = control.window();
  const QPoint middle = control.mapToGlobal(control.rect().center());
  if (xcb_connection_t* c = x11Connection()) {
    struct Wheels : QObject {
      Wheels() { qApp->installEventFilter(this); }
      ~Wheels() override { qApp->removeEventFilter(this); }
      int count = 0;
      bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::Wheel && obj->isWindowType()) ++count;
        return false;
      }
    } wheels;
    // The X server's mouse over the control, its wheel turned: buttons 4 (up) and 5 (down).
    const QPoint at = middle * top->devicePixelRatio();
    EXPECT_TRUE(fakeInput(c, XCB_MOTION_NOTIFY, 0, at)) << "the X server refused the pointer";
    const uint8_t button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i)
      EXPECT_TRUE(fakeInput(c, XCB_BUTTON_PRESS, button) && fakeInput(c, XCB_BUTTON_RELEASE, button))
          << "the X server refused the wheel";
    xcb_flush(c);
    // The notches reach the program, and what they cause has its turn.
    EXPECT_TRUE(waitUntil([&] { return wheels.count >= std::abs(notches); })) << "the program had the wheel";
    ui::processEvents();
    return;
  }
  // Elsewhere to the window, at the point under the pointer.
  const QPointF local(control.mapTo(top, control.rect().center()));
  QWheelEvent e(local, QPointF(middle), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(top->windowHandle(), &e);
  ui::processEvents();
}

bool clickOnTheScreen(QPoint at, bool leftButton) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) return false;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  if (xtest == nullptr || !xtest->present) return false;
  const uint8_t button = leftButton ? 1 : 3;
  return fakeInput(c, XCB_MOTION_NOTIFY, 0, at) && fakeInput(c, XCB_BUTTON_PRESS, button) &&
         fakeInput(c, XCB_BUTTON_RELEASE, button);
}

void clickOnTheControl(QWidget& control, std::optional<QPoint> at, Qt::MouseButton button) {
  const QPoint point = at.value_or(control.rect().center());
  if (x11Connection() == nullptr) {
    if (QWidget* top = control.window(); QApplication::activeWindow() != top) {
      top->activateWindow();
      QApplication::setActiveWindow(top);
    }
    mouseClick(control, point, button);
    return;
  }
  ASSERT_TRUE(control.isVisible()) << nameOf(&control).toStdString() << " is not on screen to be clicked";
  // The release as one of the program's windows has it (Qt's window receives it first).
  struct Releases : QObject {
    int count = 0;
    Releases() { qApp->installEventFilter(this); }
    ~Releases() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* obj, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonRelease && obj->isWindowType()) ++count;
      return false;
    }
  } releases;
  ASSERT_TRUE(clickOnTheScreen(control.mapToGlobal(point) * control.devicePixelRatio(), button != Qt::RightButton))
      << "the X server refused the click";
  EXPECT_TRUE(waitUntil([&] { return releases.count > 0; })) << "the program had no click on "
                                                              << nameOf(&control).toStdString();
  ui::processEvents();
}

namespace {

// The time of the platform's window system for a move of the key, in milliseconds of its
// clock as X11 stamps its events (never 0: no time). Each move of one key has a moment of its
// own, as a keyboard's two moves of a key however quick (a release and a press of one moment
// would be the key repeating); other keys may share a moment. The stamps never run ahead of
// the clock for keys given quicker than one a millisecond (a burst of a thousand keys), as a
// window system's clock does not: a program weighs how late a key reaches it by its stamp.
quint64 keyboardTime(int qtKey) {
  static QElapsedTimer clock;
  static std::map<int, quint64> lastOf;
  if (!clock.isValid()) clock.start();
  quint64& last = lastOf[qtKey];
  last = std::max(static_cast<quint64>(clock.elapsed()) + 1, last + 1);
  return last;
}

// The modifier keys held on the platform's window system, as a keyboard holds them.
Qt::KeyboardModifiers& heldModifiers() {
  static Qt::KeyboardModifiers held;
  return held;
}

// The platform's keys on their way: each addressed to the window that had the focus when it
// was given, delivered in order when the events next run; a key whose window has gone by then
// goes to the window that has the focus (as the X11 path gives a key addressed to a window
// gone to the window the keyboard is meant for).
class KeysOnTheWay : public QObject {
 public:
  static KeysOnTheWay& instance() {
    static auto* k = new KeysOnTheWay;
    return *k;
  }
  void post(QWindow* to, QKeyEvent* key) {
    ++onTheWay_;
    QCoreApplication::postEvent(this, new Key(to, key));
  }
  bool anyOnTheWay() const { return onTheWay_ > 0; }
  // A key the program reads now from the window system's queue, behind what the window system
  // told it before (the keyboard given to another window is had first).
  static void deliver(QWindow* to, QKeyEvent& key) {
    if (to == nullptr) to = QGuiApplication::focusWindow();
    if (to == nullptr && QApplication::activeWindow() != nullptr) to = QApplication::activeWindow()->windowHandle();
    if (to != nullptr) QCoreApplication::sendEvent(to, &key);
    else ADD_FAILURE() << "no window has the keyboard";
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kKeyOnTheWay) return QObject::event(e);
    auto* k = static_cast<Key*>(e);
    --onTheWay_;
    deliver(k->to, *k->key);
    return true;
  }

 private:
  static constexpr QEvent::Type kKeyOnTheWay = static_cast<QEvent::Type>(QEvent::User + 117);
  struct Key : QEvent {
    Key(QWindow* window, QKeyEvent* e) : QEvent(kKeyOnTheWay), to(window), key(e) {}
    QPointer<QWindow> to;
    std::unique_ptr<QKeyEvent> key;
  };
  KeysOnTheWay() : QObject(qApp) {}
  int onTheWay_ = 0;
};

// A key event of the platform's window system for the window with the focus, read when the
// events next run; false when no window has the keyboard. With the modifier keys held:
// Shift+Tab comes as Backtab, Ctrl and Alt keys type nothing.
// Given a window, the key goes there (a key the window system addressed to a window that
// had the focus then).
// now: the program reads it now (a key of the window system's queue, read in its turn); with
// no window to read it yet, or keys still on their way before it, it waits as they do.
bool postKey(int qtKey, QEvent::Type type, quint64 time, bool repeat = false, QWindow* to = nullptr, bool now = false) {
  QWindow* focus = to != nullptr ? to : QGuiApplication::focusWindow();
  if (focus == nullptr && QApplication::activeWindow() != nullptr) focus = QApplication::activeWindow()->windowHandle();
  // No window has the keyboard this moment (a message box answered, the window the program
  // gives the keyboard to not activated yet): the key goes to the one that has it when the
  // events run, as the program moves the X server's keyboard on before a window goes.
  const Qt::KeyboardModifiers held = heldModifiers();
  const uint32_t sym = keySymOf(qtKey);
  const int key = qtKey == Qt::Key_Tab && (held & Qt::ShiftModifier) ? Qt::Key_Backtab : qtKey;
  const QString text = held & (Qt::ControlModifier | Qt::AltModifier)    ? QString()
                       : qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ? QStringLiteral("\r")
                       : qtKey == Qt::Key_Escape                          ? QString(QChar(27))
                       : qtKey == Qt::Key_Tab                             ? QStringLiteral("\t")
                       : qtKey == Qt::Key_Backspace                       ? QStringLiteral("\b")
                       : sym > 0 && sym < 0x7f                            ? QString(QChar(sym))
                                                                          : QString();
  auto* e = new QKeyEvent(type, key, held, text, repeat);
  e->setTimestamp(time);
  if (now && focus != nullptr && !KeysOnTheWay::instance().anyOnTheWay()) {
    const std::unique_ptr<QKeyEvent> read(e);
    KeysOnTheWay::deliver(focus, *read);
    return true;
  }
  KeysOnTheWay::instance().post(focus, e);
  return true;
}

// The keys held down on the platform's window system, which has no keyboard of its own to
// repeat them: each repeats as an X11 keyboard does, 660 ms after its press and then every
// 40 ms a release and a press of one time stamp, both for the window that has the focus
// then. Most repeats come marked as repeats; the first one and every fourth after it come as
// a plain release and press, the press a moment after the release, as Qt's X11 platform
// reports a repeat whose press reaches the program after its release was read (a window the
// release closed never has that press: it went with the window).
struct HeldKey {
  std::unique_ptr<QTimer> repeat;
  int repeats = 0;
  // The press of a plain repeat, still to come: its time stamp and its window.
  std::optional<std::pair<quint64, QPointer<QWindow>>> latePress;
};
std::map<int, HeldKey>& heldKeys() {
  static std::map<int, HeldKey> keys;
  return keys;
}

// The press of a plain repeat that has not come yet comes now.
void latePressComes(int qtKey, HeldKey& k, bool now = false) {
  if (!k.latePress) return;
  const auto [time, window] = *k.latePress;
  k.latePress.reset();
  if (window) postKey(qtKey, QEvent::KeyPress, time, false, window, now);
}

}  // namespace

namespace {

void keyGiven(int qtKey, bool down, bool readNow) {
  followKeysForTheRecord();
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) {
    static const std::map<int, Qt::KeyboardModifier> modifierOf{
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier}};
    const auto modifier = modifierOf.find(qtKey);
    if (modifier != modifierOf.end()) heldModifiers().setFlag(modifier->second, down);
    if (const auto held = heldKeys().find(qtKey); held != heldKeys().end() && !down)
      latePressComes(qtKey, held->second, readNow);
    // Held down from now on, before the program reads the press (a question its press opens
    // reads the keys that come meanwhile, its release among them).
    if (!down || modifier != modifierOf.end()) {
      heldKeys().erase(qtKey);
    } else {
      HeldKey& held = heldKeys()[qtKey];
      held = HeldKey{std::make_unique<QTimer>(), 0, std::nullopt};
      held.repeat->setInterval(660);
      QObject::connect(held.repeat.get(), &QTimer::timeout, held.repeat.get(), [qtKey] {
        HeldKey& k = heldKeys()[qtKey];
        if (k.latePress) {
          latePressComes(qtKey, k);
          k.repeat->setInterval(35);
          return;
        }
        const bool plain = k.repeats++ % 4 == 0;
        const quint64 time = keyboardTime(qtKey);
        QWindow* focus = QGuiApplication::focusWindow();
        postKey(qtKey, QEvent::KeyRelease, time, !plain, focus);
        if (plain) {
          k.latePress = {time, focus};
          k.repeat->setInterval(5);
          return;
        }
        postKey(qtKey, QEvent::KeyPress, time, true, focus);
        k.repeat->setInterval(40);
      });
      held.repeat->start();
    }
    if (!postKey(qtKey, down ? QEvent::KeyPress : QEvent::KeyRelease, keyboardTime(qtKey), false, nullptr, readNow)) {
      ADD_FAILURE() << "no window has the keyboard";
    }
    return;
  }
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xtestExtension);
  const xcb_keycode_t code = keyCodeOf(c, keySymOf(qtKey));
  ASSERT_TRUE(xtest != nullptr && xtest->present) << "the X server has no XTEST extension";
  ASSERT_NE(code, 0) << "the X server has no key for the Qt key " << qtKey;
  EXPECT_TRUE(fakeInput(c, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code)) << "the X server refused the key";
}

}  // namespace

void keyOnTheKeyboard(int qtKey, bool down) { keyGiven(qtKey, down, false); }

void keyReadByTheProgramNow(int qtKey, bool down) { keyGiven(qtKey, down, true); }

void letGoWhereTheProgramDoesNotHearIt(int qtKey) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) {
    // The platform's keyboard: the key stops repeating, and its release comes to no window.
    heldKeys().erase(qtKey);
    return;
  }
  // The X server's keyboard given to no window while the key is let go (its release goes
  // nowhere, as to another program's window), then back to the window that had it.
  xcb_window_t back = XCB_NONE;
  if (xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
    back = f->focus;
    free(f);
  }
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
  const xcb_keycode_t code = keyCodeOf(c, keySymOf(qtKey));
  EXPECT_TRUE(code != 0 && fakeInput(c, XCB_KEY_RELEASE, code)) << "the X server refused the key";
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, back, XCB_CURRENT_TIME);
  xcb_flush(c);
  ui::processEvents();
}

namespace {
// The program has had a key when its release (not a repeat's) reached one of its windows.
// `pressed`: its press did (not a repeat's).
struct ReleaseSeen : QObject {
  ReleaseSeen() { qApp->installEventFilter(this); }
  ~ReleaseSeen() override { qApp->removeEventFilter(this); }
  bool seen = false;
  bool pressed = false;
  bool eventFilter(QObject* obj, QEvent* e) override {
    if ((e->type() == QEvent::KeyRelease || e->type() == QEvent::KeyPress) && obj->isWindowType() &&
        !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
        (e->type() == QEvent::KeyRelease ? seen : pressed) = true;
    }
    return false;
  }
};
}  // namespace

void holdOnTheKeyboard(int qtKey, int heldMs) {
  keyOnTheKeyboard(qtKey, true);
  QElapsedTimer held;
  held.start();
  EXPECT_TRUE(waitUntil([&] { return held.elapsed() >= heldMs; }, heldMs + 5000));
  ReleaseSeen release;
  keyOnTheKeyboard(qtKey, false);
  // The key's own release, after the releases of its repeats still on their way.
  EXPECT_TRUE(waitUntil([&] { return release.seen && !heldKeys().count(qtKey); })) << "the program had the key " << qtKey;
  ui::processEvents();
}

QuestionUnderAHeldKey questionUnderAHeldKey(int qtKey, Qt::KeyboardModifiers modifiers, int heldMs) {
  QuestionUnderAHeldKey seen;
  const std::pair<Qt::KeyboardModifier, int> held[] = {
      {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
  QElapsedTimer leaning;
  QElapsedTimer sinceRelease;
  bool released = false, done = false;
  std::optional<ReleaseSeen> release;
  // The boxes are seen, the key let go and the box left open answered from a poll: a box
  // runs its own event loop over the key's press, which returns only once it is answered.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr && box->isVisible() && !box->property("tx_seen").toBool()) {
      box->setProperty("tx_seen", true);
      seen.shown << box->text().simplified();
    }
    if (!released && leaning.elapsed() >= heldMs) {
      released = true;
      release.emplace();
      keyOnTheKeyboard(qtKey, false);
      for (const auto& [modifier, key] : held)
        if (modifiers & modifier) keyOnTheKeyboard(key, false);
      sinceRelease.start();
      return;
    }
    // Once the release has had its turn (and the events after it), what stands open is what
    // the user finds: the question left open is answered No, as its Esc would.
    if (released && !done && release->seen && !heldKeys().count(qtKey) && sinceRelease.elapsed() >= 300) {
      done = true;
      seen.leftOpen = box != nullptr && box->isVisible();
      if (seen.leftOpen) box->reject();
    }
  });
  poll.start();
  for (const auto& [modifier, key] : held)
    if (modifiers & modifier) keyOnTheKeyboard(key, true);
  leaning.start();
  keyOnTheKeyboard(qtKey, true);
  EXPECT_TRUE(waitUntil([&] { return done; }, heldMs + 10000)) << "the key held and let go";
  poll.stop();
  ui::processEvents();
  return seen;
}

void tapOnTheKeyboard(int qtKey, Qt::KeyboardModifiers modifiers) {
  ReleaseSeen release;
  const std::pair<Qt::KeyboardModifier, int> held[] = {
      {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
  for (const auto& [modifier, key] : held)
    if (modifiers & modifier) keyOnTheKeyboard(key, true);
  keyOnTheKeyboard(qtKey, true);
  keyOnTheKeyboard(qtKey, false);
  for (const auto& [modifier, key] : held)
    if (modifiers & modifier) keyOnTheKeyboard(key, false);
  // A press that closes a pop-up can leave its release with no window of Qt's to go to (the
  // pop-up gone, the window under it not yet given the keyboard back): Qt drops it. Once the
  // press was had, the key is done when the program has heard of everything the X server
  // sent after the release.
  EXPECT_TRUE(waitUntil([&] { return release.seen || release.pressed; })) << "the program had the key " << qtKey;
  if (!release.seen) {
    if (xcb_connection_t* c = x11Connection()) {
      EXPECT_TRUE(programHeardOfIt(c, 5000)) << "the program heard of the key's release";
    } else {
      EXPECT_TRUE(waitUntil([&] { return release.seen; })) << "the program had the release of the key " << qtKey;
    }
  }
  ui::processEvents();
}

QStringList messageBoxesLeftByKey(const QWidget& window, int openingKey, int closingKey, int heldMs) {
  const QPointer<const QWidget> guard(&window);
  QStringList shown;
  bool closing = false;
  QElapsedTimer held;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box->property("tx_seen").toBool()) return;
    box->setProperty("tx_seen", true);
    shown << box->text().simplified();
    if (shown.size() > 1) {
      ADD_FAILURE() << "the box came back: \"" << box->text().toStdString() << "\"";
      box->reject();
      return;
    }
    if (!hasTheKeyboard(*box)) {
      ADD_FAILURE() << "the box did not get the keyboard";
      box->reject();
      return;
    }
    keyOnTheKeyboard(closingKey, true);
    held.start();
    closing = true;
  });
  poll.start();
  EXPECT_TRUE(hasTheKeyboard(window));
  // A tap of the key: the box comes with its press or with its release.
  keyOnTheKeyboard(openingKey, true);
  keyOnTheKeyboard(openingKey, false);
  EXPECT_TRUE(waitUntil([&] { return closing && QApplication::activeModalWidget() == nullptr; }))
      << "a box was shown and closed by its key";
  // The key stays down as long as the user leans on it; a box that comes back meanwhile is
  // closed by the poll.
  if (heldMs > 0) {
    EXPECT_TRUE(waitUntil([&] { return held.elapsed() >= heldMs; }, heldMs + 5000));
  }
  keyOnTheKeyboard(closingKey, false);
  // The key let go reaches the program, and whatever it would start has its turn (the
  // window may have gone with the box's answer).
  if (guard && guard->isVisible()) {
    EXPECT_TRUE(settle(*guard));
    if (guard && guard->isVisible()) {
      EXPECT_TRUE(hasTheKeyboard(*guard));
    }
  } else {
    const QWidget* active = QApplication::activeWindow();
    EXPECT_TRUE(active != nullptr && settle(*active)) << "a window has the keyboard";
  }
  poll.stop();
  EXPECT_FALSE(shown.isEmpty()) << "no message box was shown";
  return shown;
}

namespace {
std::optional<Keystroke> keystrokeNamed(const QString& name) {
  static const std::map<QString, std::pair<int, Qt::KeyboardModifiers>> named{
      {"{Tab}", {Qt::Key_Tab, Qt::NoModifier}},         {"{Shift+Tab}", {Qt::Key_Tab, Qt::ShiftModifier}},
      {"{Return}", {Qt::Key_Return, Qt::NoModifier}},   {"{Esc}", {Qt::Key_Escape, Qt::NoModifier}},
      {"{Backspace}", {Qt::Key_Backspace, Qt::NoModifier}}, {"{Delete}", {Qt::Key_Delete, Qt::NoModifier}},
      {"{Left}", {Qt::Key_Left, Qt::NoModifier}},       {"{Right}", {Qt::Key_Right, Qt::NoModifier}},
      {"{Up}", {Qt::Key_Up, Qt::NoModifier}},           {"{Down}", {Qt::Key_Down, Qt::NoModifier}},
      {"{Home}", {Qt::Key_Home, Qt::NoModifier}},       {"{End}", {Qt::Key_End, Qt::NoModifier}},
      {"{PageUp}", {Qt::Key_PageUp, Qt::NoModifier}},   {"{PageDown}", {Qt::Key_PageDown, Qt::NoModifier}},
      {"{F3}", {Qt::Key_F3, Qt::NoModifier}},           {"{F4}", {Qt::Key_F4, Qt::NoModifier}},
      {"{F5}", {Qt::Key_F5, Qt::NoModifier}},           {"{F6}", {Qt::Key_F6, Qt::NoModifier}},
      {"{F7}", {Qt::Key_F7, Qt::NoModifier}},           {"{F9}", {Qt::Key_F9, Qt::NoModifier}},
      {"{F12}", {Qt::Key_F12, Qt::NoModifier}},         {"{Ctrl+A}", {Qt::Key_A, Qt::ControlModifier}},
      {"{Ctrl+D}", {Qt::Key_D, Qt::ControlModifier}},   {"{Ctrl+V}", {Qt::Key_V, Qt::ControlModifier}},
      {"{Ctrl+M}", {Qt::Key_M, Qt::ControlModifier}},   {"{Alt+I}", {Qt::Key_I, Qt::AltModifier}},
      {"{Alt+M}", {Qt::Key_M, Qt::AltModifier}},        {"{F1}", {Qt::Key_F1, Qt::NoModifier}},
      {"{Space}", {Qt::Key_Space, Qt::NoModifier}},     {"{Alt+A}", {Qt::Key_A, Qt::AltModifier}}};
  const auto key = named.find(name);
  if (key == named.end()) return std::nullopt;
  return Keystroke{key->second.first, key->second.second};
}
}  // namespace

QList<Keystroke> keystrokes(const QString& keys) {
  QList<Keystroke> out;
  for (int i = 0; i < keys.size(); ++i) {
    if (keys[i] == u'{') {
      const QString name = keys.mid(i, keys.indexOf(u'}', i) - i + 1);
      const std::optional<Keystroke> k = keystrokeNamed(name);
      if (!k) {
        ADD_FAILURE() << "no key named " << name.toStdString();
        return {};
      }
      out << *k;
      i += static_cast<int>(name.size()) - 1;
      continue;
    }
    // A letter's key is its capital's (the keyboard types it small).
    out << Keystroke{keys[i].isLetter() ? keys[i].toUpper().unicode() : keys[i].unicode(), Qt::NoModifier};
  }
  return out;
}

void typeOnTheKeyboard(const QString& keys) {
  for (const Keystroke& k : keystrokes(keys)) tapOnTheKeyboard(k.key, k.modifiers);
}

}  // namespace testing_support
