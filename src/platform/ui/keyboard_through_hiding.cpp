#include "platform/ui/keyboard_through_hiding.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/ui/keyboard_placing.h"

namespace platform::ui {

void KeyboardThroughHiding::install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  new KeyboardThroughHiding();  // the application owns it
}

KeyboardThroughHiding::KeyboardThroughHiding() : QObject(qApp) {
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &KeyboardThroughHiding::focusChanged);
}

void KeyboardThroughHiding::forget() {
  hidden_ = nullptr;
  control_ = nullptr;
}

bool KeyboardThroughHiding::eventFilter(QObject* obj, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The user acts: where the keyboard stands now is the user's.
      if (hidden_ && e->spontaneous()) forget();
      return false;
    case QEvent::Hide:
    case QEvent::Show:
      break;
    default:
      return false;
  }
  if (!obj->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(obj);
  if (w->isWindow()) return false;
  if (e->type() == QEvent::Hide) {
    // Only the control code hid itself (its children are hidden with it), while the
    // keyboard is in it; Qt hands the keyboard on after this event.
    QWidget* focus = QApplication::focusWidget();
    if (!w->isHidden() || focus == nullptr || (focus != w && !w->isAncestorOf(focus))) return false;
    hidden_ = w;
    control_ = focus;
    return false;
  }
  if (w != hidden_) return false;
  const QPointer<QWidget> control = control_;
  forget();
  if (control && control->isVisible() && control->isEnabled() && !control->hasFocus() &&
      control->window() == QApplication::activeWindow())
    placeKeyboard(control, Qt::OtherFocusReason, Placing::Returned);
  return false;
}

void KeyboardThroughHiding::focusChanged(QWidget*, QWidget* now) {
  // The keyboard left the window (another window activated, the program left): it is not
  // taken back from there.
  if (hidden_ && control_ && (now == nullptr || now->window() != control_->window())) forget();
}

}  // namespace platform::ui
