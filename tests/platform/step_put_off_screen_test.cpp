// A step a window puts off to its timer, asking for a box of the window under it (as the rate
// register's close asks for the offers window's price 350 ms after it hides): the user types
// on after a pause of none up to a second. Where a window closed over the box worked in, the
// keyboard stays there, caret and text as left, whatever the step asks; a step of the window's
// own, nothing closed over it, still moves the keyboard on, the box's text selected. At
// 1600x1000 and 1024x768, offscreen and under xcb with the X server's keyboard and mouse.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/timer.h"
#include "support/key_bursts.h"
#include "support/screen_check.h"
#include "support/screen_internal.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace step_put_off {

// The window worked in: "Client" and the price; its own step 350 ms after "&Pret" asks for the
// price.
class WorkWindow : public ui::Form {
 public:
  WorkWindow() {
    setObjectName("WorkWindow");
    setCaption(QStringLiteral("Oferte"));
    Client = ui::create<ui::TextBox>(client(), "Client");
    ui::move(Client, 150, 300, 2400, 330);
    Pret = ui::create<ui::TextBox>(client(), "Pret");
    ui::move(Pret, 150, 900, 2400, 330);
    Command1 = ui::create<ui::CommandButton>(client(), "Command1");
    Command1->setText(QStringLiteral("&Pret"));
    ui::move(Command1, 150, 1500, 1740, 375);
    connect(Command1, &ui::CommandButton::Click, this, [this] { Timer1->setEnabled(true); });
    Timer1 = ui::create<ui::Timer>(this, "Timer1");
    Timer1->setInterval(350);
    connect(Timer1, &ui::Timer::Tick, this, [this] {
      Timer1->setEnabled(false);
      ui::leaveKeyboardAt(Pret);
    });
  }
  ui::TextBox* Client = nullptr;
  ui::TextBox* Pret = nullptr;
  ui::CommandButton* Command1 = nullptr;
  ui::Timer* Timer1 = nullptr;
};

// A window opened over it that closes as the register does: hidden at once, its step 350 ms
// later asking for the price of the window under it, then unloaded.
class OverWindow : public ui::Form {
 public:
  OverWindow() {
    setObjectName("OverWindow");
    setCaption(QStringLiteral("Curs valutar"));
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    ui::move(Text1, 150, 300, 2400, 330);
    Command55 = ui::create<ui::CommandButton>(client(), "Command55");
    Command55->setText(QStringLiteral("&Iesire"));
    ui::move(Command55, 150, 900, 1740, 375);
    connect(Command55, &ui::CommandButton::Click, this, [this] {
      setState(ui::vbMinimized);
      setVisible(false);
      Timer3->setEnabled(true);
    });
    Timer3 = ui::create<ui::Timer>(this, "Timer3");
    Timer3->setInterval(350);
    connect(Timer3, &ui::Timer::Tick, this, [this] {
      setVisible(false);
      ui::leaveKeyboardAt(ui::form<WorkWindow>().Pret);
      Timer3->setEnabled(false);
      unload();
    });
  }
  ui::TextBox* Text1 = nullptr;
  ui::CommandButton* Command55 = nullptr;
  ui::Timer* Timer3 = nullptr;
};

struct Road {
  const char* name;
  bool overWindow;   // a window opened over the one worked in and closed; else the window's own step
  bool inThePrice;   // the price worked in (else "Client")
  const char* typed;
  const char* client, *price;  // what the boxes then hold
};
const Road kRoads[] = {
    {"a window closed over Client", true, false, "54", "ION54", "46000"},
    {"a window closed over the price", true, true, "0", "ION", "46000"},
    // A move forward: the window's own step gives the price the keyboard, its text selected.
    {"the window's own step", false, false, "54", "ION", "54"},
};

class StepPutOffScreen : public ::testing::TestWithParam<QSize> {
 protected:
  void TearDown() override {
    ui::unload<OverWindow>();
    ui::unload<WorkWindow>();
    ui::processEvents();
  }
};

}  // namespace step_put_off

using namespace step_put_off;

TEST_P(StepPutOffScreen, NeverMovesTheKeyboardFromTheBoxAWindowClosingGaveItBackTo) {
  WorkWindow& w = ui::form<WorkWindow>();
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().size() == GetParam()) {
      w.setScreen(s);
      w.move(s->geometry().topLeft() + QPoint(100, 100));
    }
  ui::setWidth(&w, 6000);
  ui::setHeight(&w, 4200);
  w.show();
  ASSERT_TRUE(hasTheKeyboard(w));
  for (const Road& road : kRoads) {
    for (const int pause : {0, 200, 400, 600, 1000}) {
      // The window's own step moves the keyboard on only when no key came before it.
      if (!road.overWindow && pause < 600) continue;
      SCOPED_TRACE(std::string(road.name) + ", the first key " + std::to_string(pause) + " ms after the gesture");
      w.Client->setText(QStringLiteral("ION"));
      w.Pret->setText(road.inThePrice ? QStringLiteral("4600") : QStringLiteral("46000"));
      ui::TextBox* worked = road.inThePrice ? w.Pret : w.Client;
      clickOnTheControl(*worked);
      ASSERT_TRUE(waitUntil([&] { return worked->hasFocus(); }));
      worked->end(false);
      if (road.overWindow) {
        OverWindow& o = ui::form<OverWindow>();
        o.move(w.geometry().topLeft() + QPoint(150, 150));
        o.show();
        ASSERT_TRUE(hasTheKeyboard(o));
        ASSERT_TRUE(settle(o));
        clickAndTypeOn(*o.Command55, QString::fromLatin1(road.typed), 100, pause);
        ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<OverWindow>(); }));
      } else {
        clickAndTypeOn(*w.Command1, QString::fromLatin1(road.typed), 100, pause);
        ASSERT_TRUE(waitUntil([&] { return !w.Timer1->isEnabled(); }));
      }
      ASSERT_TRUE(settle(w));
      EXPECT_EQ(w.Client->text().toStdString(), road.client);
      EXPECT_EQ(w.Pret->text().toStdString(), road.price);
      EXPECT_TRUE((road.overWindow ? worked : w.Pret)->hasFocus());
    }
  }
}

// Under X11 a key the X server gives the window a message box has just come over, before the
// box has the keyboard, waits in the program until the box has it. The user pressed it all the
// same: a step put off that runs meanwhile leaves the keyboard in the box worked in.
TEST(StepPutOffBehindAQuestionScreen, MovesNothingOnceAKeyWaitsForTheQuestion) {
  xcb_connection_t* c = x11Connection();
  if (c == nullptr) GTEST_SKIP() << "the keys a question keeps waiting are the X server's";
  WorkWindow& w = ui::form<WorkWindow>();
  w.show();
  ASSERT_TRUE(hasTheKeyboard(w));
  w.Client->setText(QStringLiteral("ION"));
  w.Pret->setText(QStringLiteral("46000"));
  clickOnTheControl(*w.Client);
  ASSERT_TRUE(waitUntil([&] { return w.Client->hasFocus(); }));
  ASSERT_TRUE(settle(w));
  w.Timer1->setInterval(1);
  w.Timer1->setEnabled(true);
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Oferte"), QStringLiteral("Continuati?"),
                  QMessageBox::Yes | QMessageBox::No, &w);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  // "5" as the X server gives it to the window under the box, Qt not yet told of the box's
  // keyboard: the program keeps it for the box.
  const xcb_keycode_t code = keyCodeOf(c, keySymOf(Qt::Key_5));
  ASSERT_NE(code, 0);
  int had = 0;
  for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.detail = code;
    key.time = static_cast<xcb_timestamp_t>(QDateTime::currentMSecsSinceEpoch());
    key.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    key.event = static_cast<xcb_window_t>(w.winId());
    key.same_screen = 1;
    qintptr result = 0;
    if (QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &key, &result)) ++had;
  }
  EXPECT_EQ(had, 2) << "the keys were not kept for the box";
  // The step's tick runs while the key waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(waitUntil([&] { return !w.Timer1->isEnabled(); }));
  EXPECT_EQ(w.focusWidget(), w.Client) << "the step moved the keyboard after the user's key";
  box->close();
  // The key reaches the program again (the box's, or the box gone, Client's) before the end.
  waitUntil([&] { return w.Client->text() == QStringLiteral("ION5"); }, 1500);
  ASSERT_TRUE(settle(w));
  EXPECT_EQ(w.Pret->text().toStdString(), "46000");
  EXPECT_TRUE(w.Client->hasFocus());
  w.Timer1->setInterval(350);
  ui::unload<WorkWindow>();
  ui::processEvents();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, StepPutOffScreen, ::testing::ValuesIn(kTestScreens),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                           return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });
