#pragma once
// The desktop shell: the notification-area icon, opening a document with the desktop's
// viewer, the clipboard.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSystemTrayIcon;
class QWidget;

namespace platform::ui {

class TrayPressFilter;

// The program's icon in the notification area. Its presses are answered also while a modal
// dialog waits for its answer.
class TrayIcon : public QObject {
  Q_OBJECT
 public:
  explicit TrayIcon(QObject* parent = nullptr);
  ~TrayIcon() override;
  // Puts the icon with its tool tip into the notification area; returns whether the icon
  // is there afterwards: false when the desktop has none now (one that went away since the
  // icon was added takes it with it). Adding it again only updates icon and tip: there is
  // never more than one.
  bool add(const QIcon& icon, const QString& toolTip);
  // Removes it; nothing happens when it is not there.
  void remove();
  bool isAdded() const { return added_; }
  QString toolTip() const { return tip_; }

 signals:
  // A press of the left mouse button on the icon (the only action the program answers).
  void LeftButtonDown();
  // Any other mouse action (right button, double click, middle button).
  void OtherMouseAction();

 private:
  QSystemTrayIcon* icon_ = nullptr;
  std::unique_ptr<TrayPressFilter> pressFilter_;
  bool added_ = false;
  QString tip_;
};

// Before a modal dialog opens (MsgBox, execModal): a program standing in the notification
// area (an icon there, the main window hidden) is brought back as by a press on its icon, so
// that the dialog, which waits for an answer, stands over the program where the user finds
// it. Returns the main window so brought back, nullptr when the program was not there.
QWidget* bringBackFromNotificationArea();

// Qt's own windows of the program's icon in the X11 notification area (none where the
// desktop's notification area speaks to the program over D-Bus, or has no icon of it).
QList<QWidget*> trayIconWindows();

// Tests: whether the desktop has a notification area (nothing: ask the desktop).
void setTrayAvailableForTests(std::optional<bool> available);

// Opens a file with the desktop's viewer; false when it could not be opened: a missing
// file, or a desktop with no program for the file's type (see desktopHasViewer).
bool openDocument(const QString& path);
// Whether the desktop has a program for the file's type (for a page, also a web browser).
bool desktopHasViewer(const QString& path);
// Test hook: receives the path instead; an empty function removes it.
void setOpenDocumentHook(std::function<bool(const QString&)> hook);

// Empties the system clipboard.
void clearClipboard();

// The system's beep, as a desktop box gives it for a key it refuses.
void beep();
// Test hook: called in place of the beep; an empty function removes it.
void setBeepHook(std::function<void()> hook);

}  // namespace platform::ui
