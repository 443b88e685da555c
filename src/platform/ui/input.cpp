/*
 * Drives the program's widgets from code as a user would, with made-up mouse and key events,
 * window activation and menu choices. The events go straight to the widget with sendEvent, so its
 * handlers have run by the time a call returns. A handler may delete the widget it serves, so a
 * guarded pointer is checked between press and release. Where a function returns true, the input
 * was sent, which does not say that the widget acted on it.
 */
#include "platform/ui/input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/ui/form.h"
#include "platform/ui/form_manager.h"
#include "platform/ui/keyboard_placing.h"
#include "platform/ui/menu.h"

namespace platform::ui {

void processEvents() {
  QApplication::processEvents();
  // Deletions asked for with deleteLater are not carried out by a plain processEvents, so they are
  // sent by type here, and the second pass handles what they post in turn. A caller's raw pointer
  // to a widget waiting for deletion is dangling afterwards.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// A child of the main window takes two steps, the frame first and then its sub-window within the
// frame; without a frame nothing happens. The form manager is updated only after the pending
// events have run.
void activate(QWidget* window) {
  if (!window) return;
  auto* f = qobject_cast<Form*>(window);
  if (f && f->kind() == Form::Kind::MdiChild) {
    MdiForm* frame = mdiFrame();
    if (!frame) return;
    giveWindowTheKeyboard(frame);
    if (f->subWindow()) giveChildTheKeyboard(frame->mdiArea(), f->subWindow());
  } else {
    giveWindowTheKeyboard(window->window());
  }
  processEvents();
  FormManager::instance().update();
}

// Where a user clicks a button: its middle, or for a check box or option button the middle
// of its square and caption (the rest of a wide one takes no click).
static QPoint clickPoint(const QAbstractButton* button) {
  const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
  if (!check && qobject_cast<const QRadioButton*>(button) == nullptr) return button->rect().center();
  QStyleOptionButton opt;
  opt.initFrom(button);
  opt.text = button->text();
  opt.icon = button->icon();
  opt.iconSize = button->iconSize();
  const QRect r = button->style()->subElementRect(check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
                                                  &opt, button);
  // Cutting the area to the button keeps the point inside it: a click area 300 wide on a button
  // 100 wide gives x = 49, not 149. A style that reports an empty area falls back to the middle.
  return r.isEmpty() ? button->rect().center() : r.intersected(button->rect()).center();
}

bool click(QAbstractButton* button) {
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  const QPoint at = clickPoint(button);
  const QPointF pos = QPointF(at);
  const QPointF global = QPointF(button->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // The last button argument is the state after the event, so nothing is held any more on release.
  QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QPointer<QAbstractButton> guard = button;
  QApplication::sendEvent(button, &press);
  if (guard) QApplication::sendEvent(button, &release);
  return true;
}

bool clickAt(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!widget || !widget->isVisible() || !widget->isEnabled()) return false;
  // The point (0, 0) counts as null and stands for the middle: a widget of 200 x 100 is then
  // clicked at (99, 49).
  const QPointF at = QPointF(pos.isNull() ? widget->rect().center() : pos);
  const QPointF global = QPointF(widget->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, modifiers);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, modifiers);
  QPointer<QWidget> guard = widget;
  QApplication::sendEvent(widget, &press);
  if (guard) QApplication::sendEvent(widget, &release);
  return true;
}

// Without a widget the key goes to the one with the focus, else to the active window, else
// nowhere. No ShortcutOverride is sent ahead of the press.
void pressKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers) {
  QWidget* target = widget ? widget : QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;
  QString text;
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) text = QStringLiteral("\r");
  else if (qtKey == Qt::Key_Escape) text = QString(QChar(27));
  else if (qtKey == Qt::Key_Backspace) text = QStringLiteral("\b");
  else if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier)) {
    // Qt's letter keys have the codes of the capitals, so Key_A types "a", and "A" with Shift.
    // Digits and signs have no case and stay as they are, and with Ctrl the text is left empty.
    QChar c(qtKey);
    text = (modifiers & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c.toLower());
  }
  QPointer<QWidget> guard = target;
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
  QApplication::sendEvent(target, &release);
}

void typeText(QWidget* widget, const QString& text) {
  if (!widget) return;
  placeKeyboard(widget, Qt::OtherFocusReason, Placing::Returned);
  QPointer<QWidget> guard = widget;
  for (QChar c : text) {
    if (!guard) return;
    // The letter "a" is sent as Key_A, while a character beyond 0x7e, such as "é", has its key
    // sent as unknown and travels in the event's text alone.
    int key = c.toUpper().unicode();
    if (key > 0x7e) key = Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    if (!guard) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

bool chooseMenuItem(MenuItem* item) {
  if (!item || !item->isAvailable()) return false;
  item->trigger();
  return true;
}

void sendShiftKeyToActiveWindow() {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;
  QPointer<QWidget> guard = target;
  // QKeyEvent::modifiers() flips the Shift bit for the Shift key itself, so the state passed in is
  // the one before the event.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);  // reported with Shift held
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);  // reported released
  QApplication::sendEvent(target, &release);
}

}  // namespace platform::ui
