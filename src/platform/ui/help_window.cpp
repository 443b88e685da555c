/*
 * Shows a local help page in a text browser window that is built on first use and reused while it
 * lives, so the owner matters only when a window is created. Closing the window deletes it, which
 * empties the guarded pointer shared by all the functions here, and the next request builds a new
 * window.
 */
#include "platform/ui/help_window.h"

#include <QApplication>
#include <algorithm>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include "platform/ui/keyboard_placing.h"

namespace platform::ui {

namespace {

QPointer<QWidget>& window() {
  static QPointer<QWidget> w;
  return w;
}

QWidget* createWindow(QWidget* owner) {
  // A window of its own kept over the program's windows, gone with them.
  QWidget* top = owner ? owner->window() : QApplication::activeWindow();
  auto* w = new QWidget(top, Qt::Window);
  w->setObjectName(QStringLiteral("HelpWindow"));
  w->setAttribute(Qt::WA_DeleteOnClose);
  auto* browser = new QTextBrowser(w);
  // helpBrowser() finds the browser by this name, so the two strings must stay the same.
  browser->setObjectName(QStringLiteral("HelpBrowser"));
  browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
  new QShortcut(QKeySequence(Qt::Key_Escape), w, w, &QWidget::close);
  QObject::connect(browser, &QTextBrowser::sourceChanged, w,
                   [w, browser] { w->setWindowTitle(browser->documentTitle()); });
  const QScreen* screen = top ? top->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // An available area of 1024 x 768 gives 921 x 652, and one of 1920 x 1080 gives 960 x 918, the
  // width stopping at 960.
  w->resize(std::min(960, area.width() * 9 / 10), area.height() * 85 / 100);
  w->move(area.center() - w->rect().center());
  return w;
}

}  // namespace

bool showHelpWindow(const QString& path, QWidget* owner) {
  const QFileInfo page(path);
  // Checked before anything is created or loaded, so a bad path leaves a help window already open
  // on its page.
  if (!page.isFile() || !page.isReadable()) return false;
  if (!window()) window() = createWindow(owner);
  QTextBrowser* browser = helpBrowser();
  browser->setSearchPaths({page.absolutePath()});
  browser->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
  window()->setWindowTitle(browser->documentTitle());
  window()->show();
  window()->raise();
  giveWindowTheKeyboard(window());
  return true;
}

QWidget* helpWindow() { return window(); }

QTextBrowser* helpBrowser() {
  return window() ? window()->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser")) : nullptr;
}

}  // namespace platform::ui
