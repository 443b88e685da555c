#pragma once
// A notification area on the X server of a run under xcb, as a desktop's panel holds one (the
// freedesktop.org system tray protocol): a small window of its own at the screen's bottom
// right that owns the tray selection and takes the icons programs dock in it (XEmbed), so
// that the program's icon stands on the screen and the X server's mouse can press it.
//
//   testing_support::NotificationArea area;              // the desktop has one from now on
//   ASSERT_TRUE(area.present());
//   ... the program minimised: its icon docks ...
//   ASSERT_TRUE(area.pressIcon());                       // the left button on the icon
//   area.goAway();                                       // the panel closed
//
// Nothing on other platforms (present() false). It runs on a connection and a thread of
// its own, whatever the program's event loop does meanwhile (a modal dialog's).
#include <QRect>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace testing_support {

class NotificationArea {
 public:
  NotificationArea();
  ~NotificationArea();
  NotificationArea(const NotificationArea&) = delete;
  NotificationArea& operator=(const NotificationArea&) = delete;

  // The area stands on the screen and owns the tray selection.
  bool present() const { return present_; }
  // Where the icon docked in it stands on the screen, once one has docked and is shown
  // (waits up to timeoutMs, running the program's events); nothing when none has.
  std::optional<QRect> icon(int timeoutMs = 5000) const;
  // The X server's mouse pressed and let go on the docked icon (the left button, or the
  // right one); false when no icon is docked or the server refused it.
  bool pressIcon(bool leftButton = true) const;
  // The area goes away as a panel that closes: its window destroyed, the selection with it.
  void goAway();

 private:
  struct Host;
  std::unique_ptr<Host> host_;
  bool present_ = false;
};

}  // namespace testing_support
