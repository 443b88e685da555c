#include "platform/ui/keyboard_through_hiding.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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
  handedOn_ = false;
}

bool KeyboardThroughHiding::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() != QEvent::Hide && e->type() != QEvent::Show) return false;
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
    handedOn_ = false;
    return false;
  }
  if (w != hidden_) return false;
  const QPointer<QWidget> control = control_;
  const bool handedOn = handedOn_;
  forget();
  if (handedOn && control && control->isVisible() && control->isEnabled() && !control->hasFocus() &&
      control->window() == QApplication::activeWindow())
    control->setFocus(Qt::OtherFocusReason);
  return false;
}

void KeyboardThroughHiding::focusChanged(QWidget* old, QWidget* now) {
  if (!hidden_ || now == control_) return;
  // The first move is Qt's own, out of the hidden control; any other is the user's or the
  // program's choice of another place, which stays.
  if (!handedOn_ && old == control_) handedOn_ = true;
  else forget();
}

}  // namespace platform::ui
