#include "platform/ui/shell.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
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

bool openDocument(const QString& path) {
  if (openHook()) return openHook()(path);
  if (!QFileInfo::exists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void clearClipboard() {
  if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

}  // namespace platform::ui
