/*
 * Drives a blocking modal dialog from a timer: the dialog's own event loop fires the poll, which
 * looks at the dialog and closes it so that the opening call returns.
 */
#include "support/modal_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "support/wait_until.h"

namespace testing_support {

void whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look,
                const std::function<bool(QWidget*)>& settled) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || !w->isVisible()) return;
    // Stopped before the wait and the look, so that events run there cannot tick this handler
    // again.
    poll.stop();
    EXPECT_TRUE(waitUntil([&] { return settled(w); })) << "the dialog settles";
    look(w);
    seen = true;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
  });
  poll.start();
  open();
  poll.stop();
  EXPECT_TRUE(seen) << "a dialog was shown";
}

}  // namespace testing_support
