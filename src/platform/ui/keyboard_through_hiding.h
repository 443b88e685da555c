#pragma once
// Internal to the window layer: a control that code hides while it has the keyboard, and
// shows again before the user acted or the keyboard left its window, gets it back. Qt hands
// the keyboard of a control it hides to the next control of the window (a toolbar's button
// beside a grid a timer step hides and shows again), where the user's next keys would land.
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform::ui {

class KeyboardThroughHiding : public QObject {
 public:
  // Watches every control of the program from now on (once; later calls do nothing).
  static void install();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  KeyboardThroughHiding();
  void focusChanged(QWidget* old, QWidget* now);
  void forget();
  // The control hidden (or the control around it) and the control in it that had the
  // keyboard.
  QPointer<QWidget> hidden_;
  QPointer<QWidget> control_;
};

}  // namespace platform::ui
