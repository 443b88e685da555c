#include "support/text_roads.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/ui/input.h"
#include "support/wait_until.h"

namespace ui = platform::ui;

namespace testing_support {

const char* roadName(Road road) {
  switch (road) {
    case Road::Typed: return "typed";
    case Road::CtrlV: return "Ctrl+V";
    case Road::ShiftInsert: return "Shift+Insert";
    case Road::ContextMenu: return "the box's menu, Lipire";
    case Road::MiddleClick: return "middle click (X11 selection)";
    case Road::Drop: return "drop";
  }
  return "";
}

bool roadAvailable(Road road) {
  return road != Road::MiddleClick || QApplication::clipboard()->supportsSelection();
}

std::string missingRoads() {
  std::string out;
  for (Road road : kRoads)
    if (!roadAvailable(road))
      out += std::string(out.empty() ? "" : "; ") + roadName(road) + ": the " +
             QGuiApplication::platformName().toStdString() +
             " platform has no X11 selection to paste (the screen tests under xcb take this road)";
  return out;
}

bool chooseContextMenuItem(QLineEdit* box, const QString& item) {
  bool answered = false;
  bool chosen = false;
  // Chooses the item in the menu shown now; false while no menu is up. A menu is up once the
  // window system shows it (its window exposed), as a user sees it before choosing: the
  // window system's answers to its showing (on the offscreen platform the menu's
  // activation) come before the choice, never after the menu has closed, where a late
  // activation of the closed menu would leave the box's window without the keyboard.
  const auto answer = [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->windowHandle() == nullptr || !menu->windowHandle()->isExposed()) return false;
    answered = true;
    for (QAction* a : menu->actions()) {
      QString text = a->text().section(u'\t', 0, 0);
      text.remove(u'&');
      if (text != item || !a->isEnabled()) continue;
      menu->setActiveAction(a);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(menu, &enter);
      chosen = true;
      return true;
    }
    menu->close();
    return true;
  };
  // A menu that runs its own event loop is answered from a timer once it is up; one that
  // is only shown is answered when the event has been handled.
  QTimer poll;
  poll.setInterval(10);
  int tries = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (answer() || ++tries > 300) poll.stop();
  });
  poll.start();
  // A right click gives the box the focus before its menu opens.
  box->setFocus(Qt::MouseFocusReason);
  ui::processEvents();
  const QPoint at = box->rect().center();
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QApplication::sendEvent(box, &e);
  poll.stop();
  if (!answered && QApplication::activePopupWidget() != nullptr) waitUntil(answer);
  ui::processEvents();
  return chosen;
}

bool enterText(QLineEdit* box, const QString& text, Road road) {
  if (!roadAvailable(road)) return false;
  // The box takes the focus first (a box may empty the clipboard as it does), then its
  // text is selected, so that what comes in replaces it.
  box->setFocus(Qt::MouseFocusReason);
  ui::processEvents();
  box->selectAll();
  switch (road) {
    case Road::Typed:
      ui::typeText(box, text);
      return true;
    case Road::CtrlV:
      QApplication::clipboard()->setText(text);
      ui::pressKey(box, Qt::Key_V, Qt::ControlModifier);
      return true;
    case Road::ShiftInsert:
      QApplication::clipboard()->setText(text);
      ui::pressKey(box, Qt::Key_Insert, Qt::ShiftModifier);
      return true;
    case Road::ContextMenu:
      QApplication::clipboard()->setText(text);
      return chooseContextMenuItem(box, QStringLiteral("Lipire"));
    case Road::MiddleClick:
      // A middle click and a drop insert where the pointer is: into an empty box here.
      QApplication::clipboard()->setText(text, QClipboard::Selection);
      box->clear();
      ui::clickAt(box, QPoint(), Qt::MiddleButton);
      return true;
    case Road::Drop: {
      box->clear();
      QMimeData mime;
      mime.setText(text);
      const QPoint p(box->width() - 2, box->height() / 2);
      QDragEnterEvent enter(p, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
      QDragMoveEvent move(p, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &move);
      QDropEvent drop(QPointF(p), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &drop);
      return true;
    }
  }
  return false;
}

}  // namespace testing_support
