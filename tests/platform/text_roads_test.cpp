// The roads of text themselves (tests/support/text_roads.h), on a small window built for
// them: each road leaves the box's window as a user leaves it, also on a slow machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QWindow>
#include <chrono>
#include <thread>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/screen_check.h"
#include "support/text_roads.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

class RoadsWindow : public ui::Form {
 public:
  RoadsWindow() { setObjectName("RoadsWindow"); }
};

// For its lifetime every menu the program shows takes a while to come up, as on a machine
// too busy to give the program its turn: the window system's answer to the showing (the
// menu's activation, its exposure) comes after what the program had queued meanwhile.
class SlowMenus : public QObject {
 public:
  SlowMenus() { qApp->installEventFilter(this); }
  ~SlowMenus() override { qApp->removeEventFilter(this); }
  SlowMenus(const SlowMenus&) = delete;
  SlowMenus& operator=(const SlowMenus&) = delete;
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Show && qobject_cast<QMenu*>(obj)) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return false;
  }
};

}  // namespace

// A box's menu is chosen from once it is up as the window system shows it: on a slow machine,
// where the window system's answers to the menu's showing come late, the menu chosen from
// leaves its window active with the keyboard, as a user's choice leaves it, and the keys
// typed next go into the box.
TEST(TextRoads, AMenuChosenOnASlowMachineLeavesTheKeyboardWithItsWindow) {
  auto& window = ui::form<RoadsWindow>();
  window.show();
  ui::activate(&window);
  auto* box = ui::create<ui::TextBox>(window.client(), "Text1");
  ui::move(box, 120, 120, 2400, 330);
  box->show();
  ASSERT_TRUE(hasTheKeyboard(window));
  {
    const SlowMenus slow;
    for (const char* pasted : {"4.5", "5.1", "4.6"}) {
      SCOPED_TRACE(pasted);
      QApplication::clipboard()->setText(QString::fromLatin1(pasted));
      box->selectAll();
      ASSERT_TRUE(chooseContextMenuItem(box, QStringLiteral("Lipire")));
      EXPECT_EQ(box->text().toStdString(), pasted);
      // The keyboard is the window's again: a key typed next goes into the box.
      EXPECT_EQ(QApplication::activeWindow(), &window);
      tapOnTheKeyboard(Qt::Key_End);
      tapOnTheKeyboard(Qt::Key_7);
      EXPECT_EQ(box->text().toStdString(), std::string(pasted) + "7");
    }
  }
  ui::unload<RoadsWindow>();
  ui::processEvents();
}
