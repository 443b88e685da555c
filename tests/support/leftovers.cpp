#include "support/leftovers.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace testing_support {

namespace {

namespace ui = platform::ui;

// The class a window is written as ("Form5"), not the platform class it derives from.
QString className(const QObject* o) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
  const QString s = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(o->metaObject()->className());
  std::free(name);
  return s;
}

QString windowText(const QWidget* w) {
  return className(w) + (w->windowTitle().isEmpty() ? QString() : " \"" + w->windowTitle() + '"');
}

// Shown top-level windows that are not the program's windows (dialogs, previews, boxes).
QList<QWidget*> otherShownWindows() {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<ui::Form*>(w) && !ui::owningForm(w)) shown << w;
  return shown;
}

// Windows unloaded meanwhile are deleted when control returns to the event loop: delete
// them now, with what they hold.
void deleteUnloadedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The timers of QTimer::singleShot with a delay still waiting to fire: Qt keeps each as an
// object of its own under the event dispatcher.
QList<QObject*> pendingSingleShots() {
  QList<QObject*> pending;
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
    for (QObject* o : d->children())
      if (qstrcmp(o->metaObject()->className(), "QSingleShotTimer") == 0) pending << o;
  return pending;
}

// Notes the queued calls delivered while it watches the application.
class QueuedCalls : public QObject {
 public:
  QStringList deliver() {
    called_.clear();
    qApp->installEventFilter(this);
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(this);
    return called_;
  }
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() == QEvent::MetaCall) {
      const QString name = className(receiver);
      if (!name.startsWith(u'Q')) called_ << "queued call to " + name;
    }
    return false;
  }

 private:
  QStringList called_;
};

class LeftoverCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { before_ = leftovers(); }
  // Runs after the test's fixture is destroyed and before its result is printed.
  void OnTestEnd(const ::testing::TestInfo&) override {
    deleteUnloadedWindows();
    QStringList left = deliverQueuedCalls();
    left << leftovers();
    for (const QString& s : std::as_const(before_)) left.removeOne(s);
    if (!left.isEmpty())
      ADD_FAILURE() << "the test left behind (close it in the test or its fixture):\n  "
                    << left.join(QStringLiteral("\n  ")).toStdString();
    closeLeftovers();
  }

 private:
  QStringList before_;  // left by an earlier test and not closed: not this test's
};

}  // namespace

QStringList leftovers() {
  QStringList left;
  for (const ui::Form* f : ui::loadedForms()) left << "window " + windowText(f);
  for (const QWidget* w : otherShownWindows()) left << "window " + windowText(w);
  for (const ui::Timer* t : ui::runningTimers()) {
    const ui::Form* f = ui::owningForm(t);
    left << "timer " + (f ? className(f) + "::" : QString()) + t->objectName() + " (" + QString::number(t->interval()) +
                " ms)";
  }
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
    for (QObject* o : pendingSingleShots())
      for (const QAbstractEventDispatcher::TimerInfo& t : d->registeredTimers(o))
        left << "QTimer::singleShot (" + QString::number(t.interval) + " ms)";
  for (const QString& file : platform::db::openConnectionFiles()) left << "database connection to " + file;
  return left;
}

void closeLeftovers() {
  platform::setMessageBoxHook([](const platform::MessageBoxCall& c) {
    return c.buttons() == platform::vbYesNo || c.buttons() == platform::vbYesNoCancel ? platform::vbYes : platform::vbOK;
  });
  QList<ui::Form*> forms = ui::loadedForms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if ((*it)->isLoaded()) (*it)->unload();
  platform::setMessageBoxHook({});
  for (ui::Timer* t : ui::runningTimers()) t->setEnabled(false);
  qDeleteAll(pendingSingleShots());
  for (QWidget* w : otherShownWindows()) w->close();
  deleteUnloadedWindows();
}

QStringList deliverQueuedCalls() { return QueuedCalls().deliver(); }

void checkLeftoversAfterEveryTest() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
}

}  // namespace testing_support
