#include "platform/ui/form_manager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "platform/ui/controls.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/keyboard_placing.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_hints.h"

namespace platform::ui {

namespace {
Form* formOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* f = qobject_cast<Form*>(w)) return f;
  return nullptr;
}

// The child window of the main window that holds this widget (itself for a child), or
// nullptr.
Form* mdiChildOf(QWidget* w) {
  for (; w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (auto* f = qobject_cast<Form*>(w); f && f->kind() == Form::Kind::MdiChild) return f;
  return nullptr;
}

// A child window of the main window that stands minimised there: nothing of it is there to
// act in.
bool minimisedThere(const QWidget* window) {
  const auto* f = qobject_cast<const Form*>(window);
  return f != nullptr && f->kind() == Form::Kind::MdiChild && f->state() == vbMinimized;
}

// The program's top-level window whose native window holds this one (itself for a
// top-level window), or nullptr.
QWidget* topLevelOf(QWindow* window) {
  while (window->parent() != nullptr) window = window->parent();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

}  // namespace

FormManager& FormManager::instance() {
  static FormManager* m = [] {
    auto* mgr = new FormManager();
    return mgr;
  }();
  return *m;
}

FormManager::FormManager() : QObject(qApp) {
  qApp->installEventFilter(this);
  followKeysOnTheirWay();
}

void FormManager::forget(Form* f) {
  if (active_ == f) active_ = nullptr;
}

void FormManager::update() {
  if (updating_) {
    again_ = true;
    return;
  }
  updating_ = true;
  do {
    again_ = false;
    if (active_ && !active_->visible()) active_ = nullptr;  // hidden or unloaded by code
    QWidget* aw = QApplication::activeWindow();
    auto* top = qobject_cast<Form*>(aw);
    // A window the program hid, activated by the window system after it (a window manager
    // that hands the keyboard on a moment late): it takes nothing, and the keyboard goes
    // where its hiding gave it.
    if (top && top->kind() == Form::Kind::TopLevel && !top->isVisible()) {
      const QPointer<Form> hidden = top;
      QTimer::singleShot(0, this, [hidden] {
        if (hidden && !hidden->isVisible() && QApplication::activeWindow() == hidden) hidden->returnActivation();
      });
      break;
    }
    // Another application, a message box or a dialog: the active window of the program's
    // own stays what it was.
    if (!top || !top->isLoaded()) break;
    Form* candidate = top;
    if (top->kind() == Form::Kind::MdiFrame) {
      if (Form* child = static_cast<MdiForm*>(top)->activeChild()) candidate = child;
      // A child disabled by a window of the program that stands over the main window (the
      // detail window disables the browser while it is open) takes no keys: the main window
      // activated (brought back from the notification area, clicked) hands the keyboard on
      // to that window, as a desktop hands it to the window that holds its owner, unless
      // the click that activated it chose another child. A press on the main window's frame
      // activated it: the keyboard goes on at the user's next key or press in it
      // (userActsIn), never while the window manager's press lasts (a hand-on then takes
      // the press from the window manager, and its minimise button does nothing).
      if (candidate != top && handOnIsDue(top) && byItsFrame_.window != top && !handOnPending_) {
        handOnPending_ = true;
        QTimer::singleShot(0, this, [this] { handOnToWindowOver(); });
      }
    }
    giveKeyboardBack(candidate);
    if (candidate == active_) continue;
    // A window that takes the keyboard opens with the keys down spent (a child of the main
    // window has no window of its own whose showing would spend them).
    spendKeysHeldDown();
    if (candidate->kind() == Form::Kind::TopLevel) lastTopLevel_ = candidate;
    QPointer<Form> old = active_;
    active_ = candidate;
    if (old && old->isLoaded()) old->Form_Deactivate();
    if (active_ == candidate && candidate->isLoaded()) {
      // The window system's activation of a top-level window may come late, after the user
      // typed into it once the program gave it the keyboard: what its Activate asks then is a
      // step put off, dropped.
      const StepPutOff late(candidate->kind() == Form::Kind::TopLevel ? pressesWhenGiven(candidate) : userPresses());
      candidate->Form_Activate();
    }
  } while (again_);
  updating_ = false;
}

void FormManager::handOnToWindowOver() {
  handOnPending_ = false;
  auto* top = qobject_cast<Form*>(QApplication::activeWindow());
  if (!top || !top->isLoaded() || top->kind() != Form::Kind::MdiFrame) return;
  Form* child = static_cast<MdiForm*>(top)->activeChild();
  if (!child || child->isEnabled() || !lastTopLevel_ || !lastTopLevel_->visible()) return;
  Form* over = lastTopLevel_;
  if (over->state() == vbMinimized) over->setState(vbNormal);
  over->raise();
  // The window system is asked to activate a window it shows. One it has not shown again
  // yet (a window manager slow to answer) is asked once it has, if the program still shows
  // it: Qt would ask at the window's mapping whatever the program did meanwhile, and a
  // window manager that maps it late, after the program hid it, would then show it again
  // with the keyboard.
  activateWhenShown_ = nullptr;
  if (over->windowHandle() != nullptr && over->windowHandle()->isExposed()) {
    giveWindowTheKeyboard(over);
  } else {
    activateWhenShown_ = over;
    giveWindowTheKeyboardOnceShown(over);
  }
  update();
}

QPointer<QWidget>* FormManager::keyboardAwayFrom(const QWidget* window) {
  // Windows and controls gone meanwhile are forgotten.
  std::erase_if(keyboardAway_, [](const KeyboardAway& a) { return !a.window || !a.control; });
  for (KeyboardAway& a : keyboardAway_)
    if (a.window == window) return &a.control;
  return nullptr;
}

void FormManager::keyboardBackAfterMinimised(QWidget* window) {
  QPointer<QWidget>* away = keyboardAwayFrom(window);
  if (away == nullptr) return;
  const QPointer<QWidget> c = *away;
  if (!window->isAncestorOf(c)) {
    std::erase_if(keyboardAway_, [window](const KeyboardAway& a) { return a.window == window; });
    return;
  }
  // A child of the main window: once it is back from minimised, the main window's active child.
  if (!window->isWindow()) {
    auto* frame = qobject_cast<MdiForm*>(window->window());
    if (minimisedThere(window) || frame == nullptr || frame->activeChild() != window) return;
  }
  // The control that had it, a date being typed there going on; one that cannot have it
  // now (hidden, disabled) may later in the window's return.
  if (c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus &&
      QApplication::activeWindow() == window->window() && QApplication::focusWidget() != c)
    placeKeyboard(c, Qt::ActiveWindowFocusReason, Placing::Returned);
}

void FormManager::keyboardToComeBack(QWidget* window) {
  QWidget* c = window->focusWidget();
  std::erase_if(keyboardAway_, [window](const KeyboardAway& a) { return !a.window || a.window == window; });
  if (c && c != window && window->isAncestorOf(c)) keyboardAway_.push_back({window, c});
}

void FormManager::keyboardStaysWhereTheUserPuts(const QWidget* window) {
  // The window itself, and the children of the main window shown in it: a child minimised
  // there keeps the control to come back to until it is restored and the user acts in it.
  std::erase_if(keyboardAway_, [window](const KeyboardAway& a) {
    return !a.window || a.window == window || (window->isAncestorOf(a.window) && !minimisedThere(a.window));
  });
  // A question the user answers (a message box, a dialog waiting over the window it was asked
  // from): what the answer does in that window is the user's step there too (the command it
  // runs places the keyboard where the command goes on).
  if (qobject_cast<const Form*>(window) == nullptr && window->windowModality() != Qt::NonModal)
    if (const QWidget* under = window->parentWidget(); under != nullptr)
      keyboardStaysWhereTheUserPuts(under->window());
}

bool FormManager::keyboardComesBack(const QWidget* control) const {
  if (control == nullptr) return false;
  for (const KeyboardAway& a : keyboardAway_)
    if (a.window == control->window() || (a.window && a.window->isAncestorOf(control)))
      if (a.control == control) return true;
  return false;
}

bool keyboardComesBack(const QWidget* control) { return FormManager::instance().keyboardComesBack(control); }

void FormManager::onceShown(const QList<QWidget*>& windows, std::function<void()> then) {
  onceShown_ = {};
  for (QWidget* w : windows) onceShown_.windows << w;
  onceShown_.then = std::move(then);
  runOnceShownIfShown();
}

void FormManager::runOnceShownIfShown() {
  for (const QPointer<QWidget>& w : onceShown_.windows)
    if (w && w->isVisible() && (w->windowHandle() == nullptr || !w->windowHandle()->isExposed())) return;
  const std::function<void()> then = std::exchange(onceShown_, {}).then;
  if (then) then();
}

void FormManager::noteActivationChange() {
  QWidget* now = QApplication::activeWindow();
  if (now == activeWindow_) return;
  const QPointer<QWidget> before = activeWindow_;
  activeWindow_ = now;
  auto* form = qobject_cast<Form*>(now);
  if (form == nullptr) return;  // another program, a message box, a dialog
  // Activated while the window system holds it minimised already, or while the pointer
  // stands on its frame: at a press there (the window manager activates a window at the press
  // on its minimise button and may have minimised it by the time the program hears of it,
  // with the windows transient for it). Remembered with the window worked in before it.
  const bool minimised = minimisedNow(now->windowHandle());
  if (!minimised && qobject_cast<MdiForm*>(before.data()) != nullptr && before->isVisible() &&
      minimisedNow(before->windowHandle())) {
    // The main window, which the program still shows and the window system holds minimised
    // as the keyboard leaves it: its window manager minimised it while it had the keyboard, and
    // gave the keyboard to this one before the program heard of the minimise (it goes into the
    // notification area). Not worked in.
    return;
  }
  byItsFrame_ = {};
  if (minimised || pointerOnTheFrame(now->windowHandle())) byItsFrame_ = {now, workedIn_};
  workedIn_ = form;
}

Form* FormManager::windowWorkedIn(const QWidget* minimised) const {
  if (minimised != nullptr && workedIn_ == minimised && byItsFrame_.window == minimised) return byItsFrame_.before;
  return workedIn_;
}

bool FormManager::handOnIsDue(const QWidget* top) const {
  const auto* frame = qobject_cast<const MdiForm*>(top);
  if (frame == nullptr || !frame->isLoaded()) return false;
  const Form* child = frame->activeChild();
  return child != nullptr && !child->isEnabled() && lastTopLevel_ && lastTopLevel_->visible();
}

void FormManager::giveKeyboardBack(Form* f) {
  QWidget* top = f->window();
  if (!f->isEnabled() || QApplication::activeWindow() != top) return;
  if (f->kind() == Form::Kind::MdiChild) {
    auto* frame = qobject_cast<MdiForm*>(top);
    if (!frame || frame->activeChild() != f) return;
  }
  // Where the keyboard stands; while no control has it (the window being activated), where
  // the window gives it. Only a window frame or nothing: Qt's own memory of the control is
  // gone.
  QWidget* on = QApplication::focusWidget();
  if (on == nullptr) on = top->focusWidget();
  if (on != nullptr && on != top && on != f && on != f->subWindow()) return;
  QWidget* c = f->keyboardControl_;
  if (c && f->isAncestorOf(c) && c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus)
    placeKeyboard(c, Qt::ActiveWindowFocusReason, Placing::Returned);
}

bool FormManager::eventFilter(QObject* obj, QEvent* e) {
  // A key the window system gives a window the keyboard is not meant for, or while a command
  // is under way, goes on to where it is meant, or waits (keyboard_placing.h).
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride) &&
      obj->isWindowType() && !reinjecting_ && routeKey(obj, static_cast<QKeyEvent*>(e)))
    return true;
  switch (e->type()) {
    case QEvent::FocusIn:
      if (obj->isWidgetType()) {
        auto* w = static_cast<QWidget*>(obj);
        Form* f = formOf(w);
        if (f && f != w && f->window() == w->window()) f->keyboardControl_ = w;
        // Back from minimised (a window of the program, or a child restored inside the main
        // window), the window's own steps (its layout run again as it is sized) may put the
        // keyboard elsewhere by code: it goes back to the control that had it once those steps
        // are over, until the user acts in the window.
        for (QWidget* window : {w->window(), static_cast<QWidget*>(mdiChildOf(w))}) {
          QPointer<QWidget>* away = window != nullptr ? keyboardAwayFrom(window) : nullptr;
          if (away == nullptr || *away == w) continue;
          const QPointer<QWidget> back = window;
          QTimer::singleShot(0, this, [this, back] {
            if (back) keyboardBackAfterMinimised(back);
          });
        }
      }
      break;
    case QEvent::EnabledChange:
      if (auto* f = qobject_cast<Form*>(obj)) {
        giveKeyboardBack(f);
        // The keys that waited for it (typed as the window over it closed) reach it now.
        if (f->isEnabled()) heldKeysMayGoOn();
      }
      break;
    case QEvent::Expose:
      if (onceShown_.then) runOnceShownIfShown();
      if (activateWhenShown_ && obj == activateWhenShown_->windowHandle() &&
          activateWhenShown_->windowHandle()->isExposed()) {
        const QPointer<Form> over = activateWhenShown_;
        activateWhenShown_ = nullptr;
        if (over->visible()) giveWindowTheKeyboard(over);
      }
      break;
    case QEvent::WindowActivate:
      if (obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow()) {
        noteActivationChange();
        keyboardBackAfterMinimised(static_cast<QWidget*>(obj));
        update();
      }
      break;
    case QEvent::WindowDeactivate:
      if (obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow()) {
        noteActivationChange();
        update();
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The user's press, through the window or handed straight to a control (by a pop-up the
      // press closed), ends the keyboard's putting back there, and the keys go where it sends
      // them.
      if (obj->isWidgetType()) keyboardStaysWhereTheUserPuts(static_cast<QWidget*>(obj)->window());
      else userActsIn(obj);
      userPressedAButton();
      // A press anywhere in a window takes a date being typed there first; a date refused
      // spends the press and its release (a button under it never runs on the date held).
      spentRelease_ = false;
      if (obj->isWidgetType() &&
          !DatePicker::pressComing(static_cast<QWidget*>(obj), *static_cast<QMouseEvent*>(e))) {
        spentRelease_ = true;
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (spentRelease_ && obj->isWidgetType()) {
        spentRelease_ = false;
        return true;
      }
      break;
    case QEvent::ShortcutOverride:
      if (reinjecting_) break;
      ++keyPresses_;  // a press begins
      if (obj->isWidgetType()) repeatUnderWay_ = keyRepeats(*static_cast<QKeyEvent*>(e));
      // A date typed in another box of the window is taken before a shortcut of the key
      // runs; Esc, or a date refused, make the key come as a key press, spent there.
      if (obj->isWidgetType() &&
          !DatePicker::shortcutComing(static_cast<QWidget*>(obj), *static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
      }
      // A menu item's key is the window's, before any shortcut of Qt's own (the MDI
      // sub-window's Close has Ctrl+W and Ctrl+F4): the key then comes as a key press.
      if (obj->isWidgetType() && menuItemForKey(static_cast<QWidget*>(obj), static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
      }
      break;
    case QEvent::Shortcut:
      // A key's repeat runs no shortcut of Qt's (a button's Alt+letter, an action's key): the
      // shortcut is spent. (A menu item's key comes as a key press, dispatchKey.)
      if (repeatUnderWay_) return true;
      break;
    case QEvent::KeyPress: {
      if (reinjecting_) break;
      if (!obj->isWidgetType()) {
        ++keyPresses_;  // a window receives a press before its controls
        if (userActsIn(obj, static_cast<QKeyEvent*>(e))) return true;
        break;
      }
      auto* ke = static_cast<QKeyEvent*>(e);
      auto* w = static_cast<QWidget*>(obj);
      // The same press handed on to the parent of a control that did not take it (never
      // beyond a window).
      const KeyUnderWay& k = keyUnderWay_;
      if (ke == k.event && k.press == keyPresses_ && k.receiver && !k.receiver->isWindow() &&
          w == k.receiver->parentWidget()) {
        keyUnderWay_.receiver = w;
        break;
      }
      keyUnderWay_ = {ke, keyPresses_, w};
      const QPointer<QWidget> receiver = w;
      const bool taken = dispatchKey(w, ke);
      // A handler may have run a modal dialog whose own keys came meanwhile: this key is
      // still the one handed on to the parents, never taken for a new key there (Esc that
      // opened a message box would open it again once the box was closed).
      keyUnderWay_ = {ke, keyPresses_, receiver};
      return taken;
    }
    default:
      break;
  }
  return QObject::eventFilter(obj, e);
}

bool FormManager::userActsIn(QObject* window, const QKeyEvent* key) {
  // A key or a press the window system gives one of the program's windows: the user acts
  // there, and chooses where the keyboard goes from now on.
  if (!window->isWindowType()) return false;
  onceShown_ = {};
  QWidget* top = topLevelOf(static_cast<QWindow*>(window));
  if (top == nullptr) return false;
  keyboardStaysWhereTheUserPuts(top);
  auto* form = qobject_cast<Form*>(top);
  if (form == nullptr) return false;  // a message box, a dialog, the notification area's icon
  const bool activatedByItsFrame = byItsFrame_.window == top;
  byItsFrame_ = {};
  workedIn_ = form;
  // The main window activated at a press on its frame, over a child a window of the program
  // disabled: the keyboard goes on to that window now, a key with it.
  if (!activatedByItsFrame || !handOnIsDue(top)) return false;
  if (key == nullptr) {
    if (!handOnPending_) {
      handOnPending_ = true;
      QTimer::singleShot(0, this, [this] { handOnToWindowOver(); });  // the press chooses its child first
    }
    return false;
  }
  handOnToWindowOver();
  QWidget* to = QApplication::focusWidget();
  if (to == nullptr || to->window() == top) return false;
  QKeyEvent handedOn(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                     key->nativeModifiers(), key->text(), key->isAutoRepeat(), static_cast<quint16>(key->count()));
  QApplication::sendEvent(to, &handedOn);
  return true;
}

MenuItem* FormManager::menuItemForKey(QWidget* receiver, const QKeyEvent* ke) {
  Form* f = formOf(receiver);
  if (!f || f->window() != receiver->window() || isModifierOnly(ke->key())) return nullptr;
  auto* top = qobject_cast<Form*>(receiver->window());
  if (!top) return nullptr;
  const QList<MenuItem*> menus =
      top->kind() == Form::Kind::MdiFrame ? static_cast<MdiForm*>(top)->menusInEffect() : top->menus();
  const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
  const QKeySequence seq(QKeyCombination(mods, static_cast<Qt::Key>(ke->key())));
  for (MenuItem* m : menus)
    if (MenuItem* item = m->findShortcut(seq)) return item;
  // The Alt+letter of a menu of the menu bar that has no items of its own ("&Iesire") is
  // the menu's, before a button's of the same letter, as on the desktop: Qt's shortcut map
  // would call the two ambiguous and only give the button the focus. Menus that share a
  // letter are left to Qt's menu bar.
  if (mods != Qt::AltModifier) return nullptr;
  MenuItem* found = nullptr;
  for (MenuItem* m : menus) {
    if (!m->isAvailable() || QKeySequence::mnemonic(m->caption()) != seq) continue;
    if (found || m->subMenu()) return nullptr;
    found = m;
  }
  return found;
}

bool FormManager::dispatchKey(QWidget* receiver, QKeyEvent* ke) {
  QPointer<Form> f = formOf(receiver);
  // Keys of pop-ups (an open menu, a drop-down list or calendar) stay theirs.
  if (!f || f->window() != receiver->window()) return false;
  QPointer<QWidget> target = receiver;
  // A date being typed is taken before the window acts on the key, in the control that has
  // it and in any other box of the window; a date refused spends it, as Esc dropping it.
  if (auto* date = qobject_cast<DatePicker*>(receiver); date && !date->keyComing(*ke)) return true;
  if (!target) return true;
  if (!DatePicker::otherKeyComing(receiver, *ke)) return true;
  if (!target) return true;
  const int key = ke->key();
  const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
  // A command key runs its command once per press: its repeats (a key held a little long)
  // run none. A function key's repeat does nothing at all.
  const bool repeat = keyRepeats(*ke);
  if (repeat && key >= Qt::Key_F1 && key <= Qt::Key_F35) return true;

  // Menu shortcuts of the window's menu bar come first.
  if (MenuItem* item = menuItemForKey(receiver, ke)) {
    if (!repeat) item->trigger();
    return true;
  }

  // Tab and Shift+Tab move the focus; the window does not see them.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;

  if (f->keyPreview()) {
    int code = keyCode(ke);
    if (code != 0) {
      f->Form_KeyDown(code, shiftState(mods));
      if (code == 0) return true;
    }
    if (!f || !target) return true;
    int ascii = keyAscii(ke);
    if (ascii != 0) {
      const int original = ascii;
      f->Form_KeyPress(ascii);
      if (ascii == 0) return true;
      if (!target) return true;
      if (ascii != original) {
        QKeyEvent replaced(QEvent::KeyPress, key, ke->modifiers(), QString(QChar(ascii)));
        reinjecting_ = true;
        QApplication::sendEvent(target, &replaced);
        reinjecting_ = false;
        return true;
      }
    }
    if (!f || !target) return true;
  }

  const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier));
  const bool multiLine = qobject_cast<QPlainTextEdit*>(target.data()) || qobject_cast<QTextEdit*>(target.data());
  if (plain && !multiLine && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    if (auto* b = qobject_cast<QPushButton*>(target.data())) {
      if (b->isEnabled() && !repeat) b->click();
      return true;
    }
    QAbstractButton* def = f->defaultButton();
    if (def && def->isVisible() && def->isEnabled() && def->window() == target->window()) {
      if (!repeat) def->click();
      return true;
    }
  }
  return false;
}

}  // namespace platform::ui
