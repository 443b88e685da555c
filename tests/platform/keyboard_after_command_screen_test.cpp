// A command reached by each of a user's roads (a command button clicked or its Alt+letter, a
// toolbar button clicked, a menu item chosen with the mouse or by its key) whose steps ask for
// the keyboard twice, a procedure of its own asking first (as a panel's reset asks for the
// date box before "Adaugare" asks for the code box), with keys the user typed while the
// command went on: the keyboard and the keys go to the control asked for last, once the
// command is over, never to the one a step asked for before it. At 1600x1000 and 1024x768,
// offscreen and under xcb with the window manager and the X server's keyboard and mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <functional>
#include <ostream>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/input.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/menu.h"
#include "support/key_bursts.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

// The code typed on right after the command.
const QString kTypedOn = QStringLiteral("ab12");

// A window as the offers window is for this: "Text3" where the user works, "Text1" the box a
// reset of its panel asks for, "Text2" the box the command asks for at its end; the command
// "&Modificare" on a button, on the toolbar and in the menu "&Oferta" (F9).
class TwoAsksWindow : public ui::Form {
 public:
  TwoAsksWindow() {
    setObjectName("TwoAsksWindow");
    setCaption(QStringLiteral("Oferte"));
    Text3 = ui::create<ui::TextBox>(client(), "Text3");
    ui::move(Text3, 150, 300, 2400, 330);
    Text1 = ui::create<ui::TextBox>(client(), "Text1");
    ui::move(Text1, 150, 900, 2400, 330);
    Text2 = ui::create<ui::TextBox>(client(), "Text2");
    ui::move(Text2, 150, 1500, 2400, 330);
    Command1 = ui::create<ui::CommandButton>(client(), "Command1");
    Command1->setText(QStringLiteral("&Modificare"));
    ui::move(Command1, 150, 2100, 1740, 375);
    connect(Command1, &ui::CommandButton::Click, this, [this] { modificare(); });
    Toolbar1 = ui::create<ui::ToolBar>(this, "Toolbar1");
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    const int buton = Toolbar1->addButton(QStringLiteral("Modificare"), QStringLiteral("Modificare [F9]"), QIcon());
    connect(Toolbar1, &ui::ToolBar::ButtonClick, this, [this, buton](int index) {
      if (index == buton) modificare();
    });
    ui::MenuItem* oferta = addMenu("mnuOferta", QStringLiteral("&Oferta"));
    mnuModificare = oferta->addItem("mnuModificare", QStringLiteral("&Modificare"));
    mnuModificare->setItemShortcut(QKeySequence(Qt::Key_F9));
    connect(mnuModificare, &ui::MenuItem::Click, this, [this] { modificare(); });
  }

  // The panel's reset, a procedure holding its own command: it asks for Text1.
  void golire() {
    const ui::KeyboardAfterCommand tastatura;
    Text1->clear();
    Text2->clear();
    ui::leaveKeyboardAt(Text1);
  }
  // The command: the panel reset, then work during which the window's events run (as a
  // wait panel's or a progress bar's do) until the keys the user typed meanwhile have come,
  // then the box the command leaves the keyboard in.
  void modificare() {
    ++rulari;
    golire();
    const quint64 inainte = ui::userPresses();
    tastePrimite = waitUntil([&] { return ui::userPresses() >= inainte + static_cast<quint64>(kTypedOn.size()); }, 10000);
    ui::leaveKeyboardAt(Text2);
  }

  ui::TextBox* Text1 = nullptr;
  ui::TextBox* Text2 = nullptr;
  ui::TextBox* Text3 = nullptr;
  ui::CommandButton* Command1 = nullptr;
  ui::ToolBar* Toolbar1 = nullptr;
  ui::MenuItem* mnuModificare = nullptr;
  int rulari = 0;
  bool tastePrimite = false;  // the keys typed on came while the command went on
};

struct CommandRoad {
  const char* name;
  std::function<void(TwoAsksWindow&, int)> gesture;  // the command given, kTypedOn typed on at the pace
};

const CommandRoad kCommandRoads[] = {
    {"TheButtonClicked", [](TwoAsksWindow& w, int ms) { clickAndTypeOn(*w.Command1, kTypedOn, ms); }},
    {"TheButtonsAltLetter", [](TwoAsksWindow&, int ms) { typeOnRightAway("{Alt+M}" + kTypedOn, ms); }},
    {"TheToolbarButtonClicked",
     [](TwoAsksWindow& w, int ms) {
       QWidget* b = w.Toolbar1->widgetForAction(w.Toolbar1->button(1));
       ASSERT_NE(b, nullptr);
       clickAndTypeOn(*b, kTypedOn, ms);
     }},
    {"TheMenuItemChosenWithTheMouse",
     [](TwoAsksWindow& w, int ms) { commandAndTypeOn([&] { ui::chooseMenuItem(w.mnuModificare); }, kTypedOn, ms); }},
    {"TheMenuItemsKey", [](TwoAsksWindow&, int ms) { typeOnRightAway("{F9}" + kTypedOn, ms); }},
};

struct CommandRoadCase {
  const CommandRoad* road;
  QSize screen;
  int ms;
};

void PrintTo(const CommandRoadCase& c, std::ostream* os) {
  *os << c.road->name << " at " << c.screen.width() << "x" << c.screen.height() << ", a key every " << c.ms << " ms";
}

std::vector<CommandRoadCase> everyCommandRoadCase() {
  std::vector<CommandRoadCase> cases;
  for (const CommandRoad& r : kCommandRoads)
    for (const QSize& s : kTestScreens)
      for (int ms : {0, 40, 100}) cases.push_back({&r, s, ms});
  return cases;
}

class CommandRoadsScreen : public ::testing::TestWithParam<CommandRoadCase> {
 protected:
  void TearDown() override {
    ui::unload<TwoAsksWindow>();
    ui::processEvents();
  }
};

// The control that has the keyboard and its window, for the failures.
std::string keyboardIsOn() {
  const QWidget* w = QApplication::focusWidget();
  return w == nullptr ? std::string("no control")
                      : (w->objectName() + " in " + w->window()->objectName()).toStdString();
}

}  // namespace

TEST_P(CommandRoadsScreen, TheKeysTypedOnGoToTheBoxAskedForLast) {
  const CommandRoadCase& c = GetParam();
  TwoAsksWindow& w = ui::form<TwoAsksWindow>();
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().size() == c.screen) {
      w.setScreen(s);
      w.move(s->geometry().topLeft() + QPoint(200, 150));
    }
  ui::setWidth(&w, 6000);
  ui::setHeight(&w, 4200);
  w.show();
  ui::activate(&w);
  ui::leaveKeyboardAt(w.Text3);
  w.Text3->setText(QStringLiteral("Popescu"));
  ASSERT_TRUE(settle(w));
  ASSERT_TRUE(waitUntil([&] { return w.Text3->hasFocus() && QApplication::activeWindow() == &w; }));

  c.road->gesture(w, c.ms);
  ASSERT_TRUE(settle(w));

  EXPECT_EQ(w.rulari, 1);
  EXPECT_TRUE(w.tastePrimite) << "the keys typed on never came while the command went on";
  EXPECT_EQ(w.Text2->text().toStdString(), kTypedOn.toStdString());
  EXPECT_EQ(w.Text1->text().toStdString(), "");
  EXPECT_EQ(w.Text3->text().toStdString(), "Popescu");
  EXPECT_TRUE(w.Text2->hasFocus()) << keyboardIsOn();
  EXPECT_EQ(QApplication::activeWindow(), &w);
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, CommandRoadsScreen, ::testing::ValuesIn(everyCommandRoadCase()),
                         [](const ::testing::TestParamInfo<CommandRoadCase>& i) {
                           return std::string(i.param.road->name) + "_" +
                                  std::to_string(i.param.screen.width()) + "x" +
                                  std::to_string(i.param.screen.height()) + "_" + std::to_string(i.param.ms) + "ms";
                         });
