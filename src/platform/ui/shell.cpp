#include "platform/ui/shell.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>

namespace platform::ui {

namespace {
std::optional<bool>& trayOverride() {
  static std::optional<bool> v;
  return v;
}
std::function<bool(const QString&)>& openHook() {
  static std::function<bool(const QString&)> hook;
  return hook;
}
std::function<void()>& beepHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void setTrayAvailableForTests(std::optional<bool> available) { trayOverride() = available; }

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {}

TrayIcon::~TrayIcon() { remove(); }

bool TrayIcon::add(const QIcon& icon, const QString& toolTip) {
  tip_ = toolTip;
  const bool available = trayOverride() ? *trayOverride() : QSystemTrayIcon::isSystemTrayAvailable();
  if (!available) return added_;
  if (trayOverride()) {  // tests: nothing is shown
    added_ = true;
    return true;
  }
  if (!icon_) {
    icon_ = new QSystemTrayIcon(this);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::Trigger) emit LeftButtonDown();
      else emit OtherMouseAction();
    });
  }
  icon_->setIcon(icon);
  icon_->setToolTip(toolTip);
  icon_->show();
  added_ = icon_->isVisible();
  return added_;
}

void TrayIcon::remove() {
  if (icon_) icon_->hide();
  added_ = false;
}

void setOpenDocumentHook(std::function<bool(const QString&)> hook) { openHook() = std::move(hook); }

bool desktopHasViewer(const QString& path) {
  // The desktop's own answer: the program it runs for the file's type.
  const QString type = QMimeDatabase().mimeTypeForFile(path).name();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
  if (query.waitForFinished(3000) && !query.readAllStandardOutput().trimmed().isEmpty()) return true;
  if (query.state() != QProcess::NotRunning) {
    query.kill();
    query.waitForFinished();
  }
  // Without one, the opener falls back to a web browser for a page.
  if (type != QLatin1String("text/html")) return false;
  for (const char* browser : {"x-www-browser", "firefox", "firefox-esr", "chromium", "google-chrome", "epiphany",
                              "konqueror", "falkon"})
    if (!QStandardPaths::findExecutable(QLatin1String(browser)).isEmpty()) return true;
  return false;
}

bool openDocument(const QString& path) {
  if (openHook()) return openHook()(path);
  if (!QFileInfo::exists(path)) return false;
  // The opener starts whether or not anything can show the file: ask first.
  if (!desktopHasViewer(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void clearClipboard() {
  if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

void beep() {
  if (beepHook()) {
    beepHook()();
    return;
  }
  QApplication::beep();
}

void setBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

}  // namespace platform::ui
