#include "platform/ui/shell.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ui/form.h"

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
QList<TrayIcon*>& trayIcons() {
  static QList<TrayIcon*> icons;
  return icons;
}
}  // namespace

void setTrayAvailableForTests(std::optional<bool> available) { trayOverride() = available; }

QList<QWidget*> trayIconWindows() {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("QSystemTrayIconSys")) out << w;
  return out;
}

// The presses on the icon while a modal dialog waits for its answer. Qt delivers none of
// them then (the icon's window is one of the program's, which the dialog blocks), and a
// dialog that went with the window it stood over (minimised with it into the notification
// area) could never be reached again: the X11 notification area's presses on the icon's
// window are taken before Qt drops them. (A desktop whose notification area speaks to the
// program over D-Bus hands them to Qt unblocked.)
class TrayPressFilter : public QAbstractNativeEventFilter {
 public:
  explicit TrayPressFilter(TrayIcon* tray) : tray_(tray) { qApp->installNativeEventFilter(this); }
  ~TrayPressFilter() override { qApp->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || QApplication::activeModalWidget() == nullptr) return false;
    const std::optional<Press> press = pressOf(static_cast<const xcb_generic_event_t*>(message));
    if (!press) return false;
    const QList<QWidget*> icons = trayIconWindows();
    if (std::none_of(icons.begin(), icons.end(), [&](QWidget* w) { return w->internalWinId() == press->window; }))
      return false;
    // The server may report one press both ways: it is answered once.
    if (press->time == lastPress_) return true;
    lastPress_ = press->time;
    // Answered once the window system's event is over, as Qt answers a press.
    QMetaObject::invokeMethod(
        tray_,
        [tray = tray_, left = press->button == 1] {
          if (left) emit tray->LeftButtonDown();
          else emit tray->OtherMouseAction();
        },
        Qt::QueuedConnection);
    return true;
  }

 private:
  struct Press {
    xcb_window_t window;
    uint32_t button;
    xcb_timestamp_t time;
  };
  // A press of a mouse button: the X server's core event, or the X Input 2 event Qt asks
  // the server for where it has that extension (a generic event of the extension, its
  // type 4, ButtonPress: its time at byte 12, the button at byte 16, the window at byte 24).
  std::optional<Press> pressOf(const xcb_generic_event_t* event) {
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_BUTTON_PRESS) {
      const auto* p = reinterpret_cast<const xcb_button_press_event_t*>(event);
      return Press{p->event, p->detail, p->time};
    }
    if (kind != XCB_GE_GENERIC) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uint8_t*>(event);
    uint16_t eventType = 0;
    std::memcpy(&eventType, bytes + 8, sizeof eventType);
    if (bytes[1] != inputExtension() || eventType != 4) return std::nullopt;
    Press p{};
    std::memcpy(&p.time, bytes + 12, sizeof p.time);
    std::memcpy(&p.button, bytes + 16, sizeof p.button);
    std::memcpy(&p.window, bytes + 24, sizeof p.window);
    return p;
  }
  // The major opcode of the X Input extension (0: the server has none).
  uint8_t inputExtension() {
    if (!inputExtension_) {
      inputExtension_ = 0;
      auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
      if (xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr) {
        const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* r =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
        if (r != nullptr && r->present) inputExtension_ = r->major_opcode;
        free(r);
      }
    }
    return *inputExtension_;
  }

  TrayIcon* tray_;
  std::optional<uint8_t> inputExtension_;
  xcb_timestamp_t lastPress_ = 0;
};

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) { trayIcons().append(this); }

TrayIcon::~TrayIcon() {
  trayIcons().removeAll(this);
  remove();
}

QWidget* bringBackFromNotificationArea() {
  const QPointer<MdiForm> main = mdiFrame();
  if (main == nullptr || !main->isLoaded() || !main->isHidden()) return nullptr;
  for (const QPointer<TrayIcon> icon : QList<TrayIcon*>(trayIcons()))
    if (icon && icon->isAdded() && main && main->isHidden()) emit icon->LeftButtonDown();
  return main && main->isVisible() ? main.data() : nullptr;
}

bool TrayIcon::add(const QIcon& icon, const QString& toolTip) {
  tip_ = toolTip;
  // Asked at every call: a notification area that went away since takes no icon.
  const bool available = trayOverride() ? *trayOverride() : QSystemTrayIcon::isSystemTrayAvailable();
  if (!available) {
    remove();
    return false;
  }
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
    if (QGuiApplication::platformName() == QLatin1String("xcb")) pressFilter_ = std::make_unique<TrayPressFilter>(this);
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
