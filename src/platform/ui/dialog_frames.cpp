#include "platform/ui/dialog_frames.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/ui/form.h"
#include "platform/ui/window_hints.h"

namespace platform::ui {

namespace {

// Room left on the screen for a window manager's frame (title bar and borders).
const QSize kFrameRoom(16, 48);

// A window of the program's own that a window manager frames and that is no Form.
bool isDialogWindow(const QWidget* w) {
  if (!w->isWindow() || qobject_cast<const Form*>(w) != nullptr) return false;
  const Qt::WindowType type = w->windowType();
  if (type != Qt::Window && type != Qt::Dialog) return false;  // pop-ups, tool tips, splash screens
  return !(w->windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint));
}

// The frame moved into the available area of its screen (the dialog made smaller first where
// its frame is larger than the area and it can be).
void keepInside(QWidget& dialog, QWindow& handle, QRect frame) {
  const QScreen* screen = handle.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  if (area.contains(frame)) return;
  const QSize over(std::max(0, frame.width() - area.width()), std::max(0, frame.height() - area.height()));
  if (over.width() > 0 || over.height() > 0) {
    const QSize smaller = (dialog.size() - over).expandedTo(dialog.minimumSize()).boundedTo(dialog.size());
    if (smaller != dialog.size()) {
      frame.setSize(frame.size() - (dialog.size() - smaller));
      dialog.resize(smaller);
    }
  }
  // The right and bottom edges inside the area, then the left and top ones (the title bar on
  // the screen whatever the size).
  QPoint p = frame.topLeft();
  p.setX(std::max(area.left(), std::min(p.x(), area.right() + 1 - frame.width())));
  p.setY(std::max(area.top(), std::min(p.y(), area.bottom() + 1 - frame.height())));
  if (p != frame.topLeft()) moveFrameTo(&handle, p);
}

class DialogFrames : public QObject {
 public:
  DialogFrames() : QObject(qApp) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
        if (obj->isWidgetType()) {
          auto* w = static_cast<QWidget*>(obj);
          if (isDialogWindow(w) && w->windowHandle() != nullptr && !pending(w->windowHandle())) shown_.append(w);
        }
        break;
      case QEvent::Hide:
        if (obj->isWidgetType()) shown_.removeAll(static_cast<QWidget*>(obj));
        break;
      case QEvent::Expose:
      case QEvent::Move:
        // The window system shows the window, or moves it (into its frame).
        if (obj->isWindowType()) check(static_cast<QWindow*>(obj));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget* pending(const QWindow* handle) {
    shown_.removeAll(nullptr);
    for (const QPointer<QWidget>& w : shown_)
      if (w->windowHandle() == handle) return w;
    return nullptr;
  }
  void check(QWindow* handle) {
    QWidget* dialog = pending(handle);
    if (dialog == nullptr || !handle->isExposed()) return;
    const std::optional<QRect> frame = windowManagerFrame(handle);
    if (!frame) return;  // not in a window manager's frame (yet)
    shown_.removeAll(dialog);
    keepInside(*dialog, *handle, *frame);
  }
  QList<QPointer<QWidget>> shown_;  // shown, their frames not looked at yet
};

}  // namespace

void keepDialogFramesOnScreen() {
  static DialogFrames* frames = nullptr;
  if (frames == nullptr) frames = new DialogFrames();
}

QSize sizeWithinScreen(const QWidget& dialog, QSize wanted) {
  if (const QScreen* s = dialog.screen()) wanted = wanted.boundedTo(s->availableSize() - kFrameRoom);
  return wanted;
}

}  // namespace platform::ui
