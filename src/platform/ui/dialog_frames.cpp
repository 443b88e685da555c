#include "platform/ui/dialog_frames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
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

// A window of the program's own that a window manager frames: a dialog, or a Form standing
// on its own (the main window and its children aside).
bool isFramedWindow(const QWidget* w) {
  if (!w->isWindow()) return false;
  if (const auto* form = qobject_cast<const Form*>(w); form != nullptr && form->kind() != Form::Kind::TopLevel)
    return false;
  const Qt::WindowType type = w->windowType();
  if (type != Qt::Window && type != Qt::Dialog) return false;  // pop-ups, tool tips, splash screens
  return !(w->windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint));
}

// Whether the window is shown for the first time: a Form shown again (back from minimised, from
// the notification area) stands where it stood, a dialog at each showing where it is placed.
bool firstShowing(QWidget& w) {
  if (qobject_cast<const Form*>(&w) == nullptr) return true;
  if (w.property("tx_frame_kept").toBool()) return false;
  w.setProperty("tx_frame_kept", true);
  return true;
}

// How long after its frame is first seen a dialog's frame is kept on the screen, and how many
// moves it is asked at most: a window manager may place the frame again as it finishes framing
// the window (fluxbox, its border added), over the move asked before, and on a busy machine
// seconds later.
constexpr int kWatchedMs = 4000;
constexpr int kMostMoves = 4;

// The frame moved into the available area of its screen (a dialog made smaller first where
// its frame is larger than the area and it can be; a Form keeps the size its code gave it);
// false when it stood there already.
bool keepInside(QWidget& dialog, QWindow& handle, QRect frame) {
  const QScreen* screen = handle.screen();
  if (screen == nullptr) return false;
  const QRect area = screen->availableGeometry();
  if (area.contains(frame)) return false;
  if (dialog.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return false;
  const QSize over(std::max(0, frame.width() - area.width()), std::max(0, frame.height() - area.height()));
  if ((over.width() > 0 || over.height() > 0) && qobject_cast<const Form*>(&dialog) == nullptr) {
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
  return true;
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
          if (isFramedWindow(w) && w->windowHandle() != nullptr && !watched(w->windowHandle()) && firstShowing(*w))
            shown_.append({w});
        }
        break;
      case QEvent::Hide:
        if (obj->isWidgetType()) forget(static_cast<QWidget*>(obj));
        break;
      case QEvent::Move:
        // The user moved the dialog by its frame: from now on it stands where the user puts it.
        if (obj->isWindowType() && watched(static_cast<QWindow*>(obj)) != nullptr &&
            movedByTheUser(static_cast<QWindow*>(obj))) {
          forget(watched(static_cast<QWindow*>(obj))->dialog);
          break;
        }
        [[fallthrough]];
      case QEvent::Expose:
        // The window system shows the window, or moves it (into its frame, or a window manager
        // of its own accord).
        if (obj->isWindowType()) check(static_cast<QWindow*>(obj));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  struct Shown {
    QPointer<QWidget> dialog;
    QElapsedTimer framed{};  // since its frame was first seen
    int moves = 0;           // asked so far
  };
  Shown* watched(const QWindow* handle) {
    shown_.removeIf([](const Shown& s) { return s.dialog.isNull(); });
    for (Shown& s : shown_)
      if (s.dialog->windowHandle() == handle) return &s;
    return nullptr;
  }
  void forget(const QWidget* dialog) {
    shown_.removeIf([dialog](const Shown& s) { return s.dialog.isNull() || s.dialog == dialog; });
  }
  void check(QWindow* handle) {
    Shown* shown = watched(handle);
    if (shown == nullptr || !handle->isExposed()) return;
    const std::optional<QRect> frame = windowManagerFrame(handle);
    if (!frame) return;  // not in a window manager's frame (yet)
    if (!shown->framed.isValid()) shown->framed.start();
    QWidget* dialog = shown->dialog;
    if (shown->framed.elapsed() > kWatchedMs || shown->moves >= kMostMoves) {
      forget(dialog);  // from now on where the user puts it
      return;
    }
    if (!keepInside(*dialog, *handle, *frame)) return;
    // Looked up again: the resize may have run events of other windows meanwhile.
    shown = watched(handle);
    if (shown == nullptr) return;
    ++shown->moves;
    // Looked at again once the window manager has had the move, whether or not it tells: a
    // timer of the dialog's own, gone with it.
    const QPointer<QWindow> again = handle;
    auto* later = new QTimer(shown->dialog);
    later->setSingleShot(true);
    connect(later, &QTimer::timeout, this, [this, again, later] {
      later->deleteLater();
      if (again) check(again);
    });
    later->start(200);
  }
  QList<Shown> shown_;  // shown, their frames kept on the screen a moment after they are framed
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
