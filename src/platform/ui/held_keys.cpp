#include "platform/ui/held_keys.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>
#include <optional>

#include "platform/ui/keyboard_after_command.h"

namespace platform::ui {

bool isModifierOnly(int key) {
  switch (key) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

namespace {

// A key of the keyboard: its key code on the window system when it has one (the same key
// whatever Shift does to it: Tab pressed with Shift, let go without), else Qt's key.
qint64 physicalKey(const QKeyEvent& e) {
  if (e.nativeScanCode() != 0) return (qint64(1) << 32) | e.nativeScanCode();
  return e.key();
}

// Whether the window closing had the keyboard: a key down then is the key that closed it.
bool hadTheKeyboard(const QWidget& w) {
  if (w.windowType() == Qt::Popup) return true;
  if (qobject_cast<const QDialog*>(&w) != nullptr || w.isModal()) return true;
  return QApplication::activeWindow() == &w;
}

// Whether the window opening takes the keyboard: a key down then is the key that opened it
// (a pop-up, a dialog, a message box, a window of the program), never a tool tip or a window
// shown without the keyboard.
bool takesTheKeyboard(const QWidget& w) {
  switch (w.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Popup:
      break;
    default:
      return false;
  }
  return !w.testAttribute(Qt::WA_ShowWithoutActivating) && !w.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) &&
         !w.windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

// Follows the keys the program's windows receive (a window receives a key before its
// controls, and a filter of the application is asked before the window: a key eaten here
// reaches no control and no shortcut), and spends the keys of a window that opens or
// closes.
class HeldKeys : public QObject {
 public:
  HeldKeys() : QObject(qApp) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyRelease:
        noteReleased(*static_cast<QKeyEvent*>(e));
        [[fallthrough]];
      case QEvent::ShortcutOverride:
        // Asked of the window before Qt looks for a shortcut of the key (a button's
        // Alt+letter runs then, before any key press).
      case QEvent::KeyPress:
        if (!obj->isWindowType()) return false;
        // A key the program handed on was counted as it first came (keyArrives).
        if (e->type() != QEvent::KeyRelease && !keyHandedOn(e)) countPress(*static_cast<QKeyEvent*>(e));
        return keyEvent(*static_cast<QKeyEvent*>(e));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // A click between a release and a window's close: that release closed nothing.
        if (obj->isWindowType()) {
          lastRelease_.reset();
          ++presses_;
        }
        return false;
      case QEvent::Show:
        if (obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow() &&
            takesTheKeyboard(*static_cast<QWidget*>(obj)))
          spendKeysDown();
        return false;
      case QEvent::Hide:
        if (obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow() &&
            hadTheKeyboard(*static_cast<QWidget*>(obj)))
          spendKeysDown();
        return false;
      default:
        return false;
    }
  }

  bool repeats(const QKeyEvent& e) const {
    if (e.isAutoRepeat()) return true;
    if (e.timestamp() == 0) return false;
    const auto released = releasedAt_.constFind(physicalKey(e));
    return released != releasedAt_.cend() && *released == e.timestamp();
  }
  quint64 presses() const { return presses_; }

  // A key as it first comes to a window of the program, before anything holds it for later
  // or hands it on: its press is the user's from now on. Its release is noted where it is
  // delivered, after the press (a press held, then handed on, and its release of the same
  // moment would make it a repeat).
  void arrives(const QKeyEvent& e) {
    if (e.type() == QEvent::KeyPress || e.type() == QEvent::ShortcutOverride) countPress(e);
  }

  // Counted as kept, and again as Qt delivers it: a step put off since it was kept, or since
  // it reached a window, moves nothing.
  void kept(bool press, quint32 code, quint64 time) {
    const qint64 key = (qint64(1) << 32) | code;
    if (!press) {
      if (time != 0) keptReleasedAt_.insert(key, time);
      return;
    }
    if (time == 0 || keptReleasedAt_.value(key, 0) != time) ++presses_;  // not the key held down
  }

  // A window that opens or closes with the keyboard: the keys down are spent until they are
  // up, and the key whose release it came with (a button clicked by Space) is spent as let
  // go then, its press of that moment still to come when the key is held.
  void spendKeysDown() {
    for (const qint64 key : std::as_const(down_)) spent_.insert(key, std::nullopt);
    if (lastRelease_ && !down_.contains(lastRelease_->key)) spent_.insert(lastRelease_->key, lastRelease_->time);
    lastRelease_.reset();
  }

 private:
  struct KeyAt {
    qint64 key = 0;
    quint64 time = 0;
  };

  // Each key's last release, wherever it is delivered (a repeat's press has its moment).
  void noteReleased(const QKeyEvent& e) {
    if (e.timestamp() != 0 && !isModifierOnly(e.key())) releasedAt_.insert(physicalKey(e), e.timestamp());
  }

  // A press of the user's (the question whether it is a shortcut and the press of one key
  // at one moment counted once, also when it comes again later, held meanwhile while other
  // keys came; a repeat not at all).
  void countPress(const QKeyEvent& e) {
    if (isModifierOnly(e.key()) || repeats(e)) return;
    const qint64 key = physicalKey(e);
    if (e.timestamp() != 0) {
      const auto counted = countedAt_.constFind(key);
      if (counted != countedAt_.cend() && *counted == e.timestamp()) return;
      countedAt_.insert(key, e.timestamp());
    }
    ++presses_;
  }

  // True when the key event is eaten (a spent key's).
  bool keyEvent(QKeyEvent& e) {
    if (isModifierOnly(e.key())) return false;
    const qint64 key = physicalKey(e);
    const bool question = e.type() == QEvent::ShortcutOverride;  // a press is coming
    const auto spent = spent_.find(key);
    if (spent == spent_.end()) {
      follow(key, e);
      return false;
    }
    // A spent key: what it does now is the key held down, or let go, unless it is pressed
    // anew.
    const std::optional<quint64> releasedAt = *spent;
    // The press itself after the question that closed a window (a drop-down list's Return).
    const bool asked = e.type() == QEvent::KeyPress && asked_ && asked_->key == key && asked_->time == e.timestamp();
    const bool pressedAnew = e.type() != QEvent::KeyRelease && !e.isAutoRepeat() && !asked &&
                             !(releasedAt && *releasedAt != 0 && e.timestamp() == *releasedAt);
    if (e.type() == QEvent::KeyPress) asked_.reset();
    if (pressedAnew) {
      spent_.erase(spent);
      follow(key, e);
      return false;
    }
    if (question) {
      // No shortcut takes it: it comes as a key press, eaten then.
      e.accept();
      return true;
    }
    if (e.type() == QEvent::KeyRelease && !e.isAutoRepeat()) {
      *spent = e.timestamp();
      down_.remove(key);
    } else if (e.type() == QEvent::KeyPress) {
      *spent = std::nullopt;
      down_.insert(key);
    }
    return true;
  }

  // A key the user pressed (a drop-down list closes already when asked whether the press
  // is a shortcut) or let go, not spent.
  void follow(qint64 key, const QKeyEvent& e) {
    if (e.type() == QEvent::ShortcutOverride) asked_ = KeyAt{key, e.timestamp()};
    else if (e.type() == QEvent::KeyPress) asked_.reset();
    if (e.type() != QEvent::KeyRelease) {
      down_.insert(key);
      lastRelease_.reset();
    } else if (!e.isAutoRepeat()) {
      down_.remove(key);
      lastRelease_ = KeyAt{key, e.timestamp()};
    }
  }

  QSet<qint64> down_;
  // The spent keys: nothing while down, the time stamp of the release once let go.
  QHash<qint64, std::optional<quint64>> spent_;
  // The last key event, when it was a release (nothing pressed nor clicked since).
  std::optional<KeyAt> lastRelease_;
  // The press whose question (whether it is a shortcut) came last, its press still to come.
  std::optional<KeyAt> asked_;
  // Each key's last release, by its time stamp.
  QHash<qint64, quint64> releasedAt_;
  // The user's presses so far, and each key's press counted last, by its time stamp.
  quint64 presses_ = 0;
  QHash<qint64, quint64> countedAt_;
  // The releases kept before Qt had them, by key (keyKept): a release Qt has not delivered yet
  // makes no press a repeat where Qt delivers it.
  QHash<qint64, quint64> keptReleasedAt_;
};

}  // namespace

namespace {
HeldKeys*& heldKeys() {
  static HeldKeys* keys = nullptr;
  return keys;
}
}  // namespace

void watchHeldKeys() {
  if (heldKeys() == nullptr) heldKeys() = new HeldKeys;
}

void spendKeysHeldDown() {
  if (heldKeys() != nullptr) heldKeys()->spendKeysDown();
}

bool keyRepeats(const QKeyEvent& e) { return heldKeys() != nullptr ? heldKeys()->repeats(e) : e.isAutoRepeat(); }

quint64 userPresses() { return heldKeys() != nullptr ? heldKeys()->presses() : 0; }

void keyArrives(const QKeyEvent& e) {
  if (heldKeys() != nullptr) heldKeys()->arrives(e);
}

void keyKept(bool press, quint32 nativeScanCode, quint64 timestamp) {
  if (heldKeys() != nullptr) heldKeys()->kept(press, nativeScanCode, timestamp);
}

}  // namespace platform::ui
