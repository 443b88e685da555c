// The test's own hand (support/key_bursts.h) types as a keyboard does under X11 also when the
// X server is too busy to take its keys as they come: each tap of one key is a press of its
// own, never the key held down repeating (a release and a press of one moment), whatever the
// server's load.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/ui/held_keys.h"
#include "support/key_bursts.h"
#include "support/screen_check.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"

using namespace testing_support;

namespace {

// The presses of Down the list had, and those of them taken for the key repeating.
class DownsHad : public QObject {
 public:
  explicit DownsHad(QObject* watched) { watched->installEventFilter(this); }
  int presses = 0, repeats = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) {
      ++presses;
      if (platform::ui::keyRepeats(*static_cast<QKeyEvent*>(e))) ++repeats;
    }
    return false;
  }
};

}  // namespace

TEST(KeyBurstsScreen, EachTapIsAPressOfItsOwnWhileTheServerIsBusy) {
  if (x11Connection() == nullptr) GTEST_SKIP() << "the X server's stamps";
  auto list = std::make_unique<QListWidget>();
  for (int i = 0; i < 8; ++i) list->addItem(QStringLiteral("P%1").arg(i + 1));
  list->setCurrentRow(0);
  list->resize(300, 300);
  list->show();
  list->activateWindow();
  ASSERT_TRUE(waitUntil([&] { return list->hasFocus() && hasTheKeyboard(*list); }));
  const DownsHad downs(list.get());
  // Another client holds the server a moment as the hand starts typing: the taps typed
  // meanwhile wait there together.
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(other), 0);
  std::thread letGo;
  typeOnWithoutWaiting(
      [&] {
        xcb_grab_server(other);
        free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        letGo = std::thread([other] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          xcb_ungrab_server(other);
          xcb_flush(other);
        });
        return true;
      },
      QStringLiteral("{Down}{Down}{Down}"), 0);
  if (letGo.joinable()) letGo.join();
  xcb_disconnect(other);
  ASSERT_TRUE(waitUntil([&] { return downs.presses >= 3; }));
  EXPECT_EQ(downs.repeats, 0) << "a tap taken for the key held down";
  EXPECT_EQ(list->currentRow(), 3);
}
