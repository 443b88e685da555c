// The window layer: one instance per window class, Load/Unload order, activation, resize,
// the main window's children and twips geometry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/screen_check.h"

namespace ui = platform::ui;

namespace {
std::vector<std::string> events;

void log(const std::string& s) { events.push_back(s); }

class TestFrame : public ui::MdiForm {
 public:
  TestFrame() { setObjectName("TestFrame"); }
  void Form_Load() override { log("Frame.Load"); }
  void Form_QueryUnload(int&, int mode) override { log("Frame.QueryUnload " + std::to_string(mode)); }
  void Form_Unload(int&) override { log("Frame.Unload"); }
};

class ChildA : public ui::MdiChildForm {
 public:
  ChildA() { setObjectName("ChildA"); }
  void Form_Load() override { log("A.Load"); }
  void Form_Activate() override { log("A.Activate"); }
  void Form_QueryUnload(int&, int mode) override { log("A.QueryUnload " + std::to_string(mode)); }
  void Form_Unload(int&) override { log("A.Unload"); }
};

class ChildB : public ui::MdiChildForm {
 public:
  ChildB() { setObjectName("ChildB"); }
  void Form_Activate() override { log("B.Activate"); }
};

class ToolWindow : public ui::Form {
 public:
  ToolWindow() { setObjectName("ToolWindow"); }
  int cancelQuery = 0;
  int cancelUnload = 0;
  int resizes = 0;
  void Form_Load() override { log("Tool.Load"); }
  void Form_Activate() override { log("Tool.Activate"); }
  void Form_Deactivate() override { log("Tool.Deactivate"); }
  void Form_Resize() override { ++resizes; }
  void Form_QueryUnload(int& cancel, int mode) override {
    log("Tool.QueryUnload " + std::to_string(mode));
    cancel = cancelQuery;
  }
  void Form_Unload(int& cancel) override {
    log("Tool.Unload");
    cancel = cancelUnload;
  }
};

// A window of a fixed border that keeps its size: its Resize gives it back whatever size
// it was given.
class FixedSizeWindow : public ui::Form {
 public:
  static constexpr double kWidth = 6000, kHeight = 3000;
  FixedSizeWindow() {
    setFixedBorder(true);
    ui::setWidth(this, kWidth);
    ui::setHeight(this, kHeight);
  }
  void Form_Resize() override {
    if (state() != ui::vbNormal) return;
    if (ui::width(this) != kWidth) ui::setWidth(this, kWidth);
    if (ui::height(this) != kHeight) ui::setHeight(this, kHeight);
  }
};

class OtherWindow : public ui::Form {
 public:
  void Form_Activate() override { log("Other.Activate"); }
};

// Its Load finds the database missing and unloads the window again.
class RefusingWindow : public ui::Form {
 public:
  void Form_Load() override {
    log("Refusing.Load");
    unload();
  }
  void Form_Unload(int&) override { log("Refusing.Unload"); }
};

class UiWindow : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  void TearDown() override {
    for (ui::Form* f : ui::loadedForms()) f->unload();
    ui::processEvents();
    EXPECT_TRUE(ui::loadedForms().isEmpty());
  }
};
}  // namespace

TEST_F(UiWindow, OneInstancePerClassCreatedOnFirstUse) {
  EXPECT_FALSE(ui::isLoaded<ToolWindow>());
  ToolWindow& a = ui::form<ToolWindow>();
  ToolWindow& b = ui::form<ToolWindow>();
  EXPECT_EQ(&a, &b);
  EXPECT_TRUE(ui::isLoaded<ToolWindow>());
  EXPECT_TRUE(a.isLoaded());
  EXPECT_FALSE(a.isVisible()) << "loading does not show the window";
  EXPECT_EQ(events, (std::vector<std::string>{"Tool.Load"}));
}

TEST_F(UiWindow, UnloadRunsQueryUnloadThenUnloadAndTheNextUseLoadsAgain) {
  ui::form<ToolWindow>().show();
  EXPECT_TRUE(ui::unload<ToolWindow>());
  EXPECT_FALSE(ui::isLoaded<ToolWindow>());
  EXPECT_TRUE(ui::unload<ToolWindow>()) << "unloading an unloaded window does nothing";
  ui::processEvents();
  ui::form<ToolWindow>();
  EXPECT_EQ(events, (std::vector<std::string>{"Tool.Load", "Tool.Activate", "Tool.QueryUnload 1", "Tool.Unload",
                                              "Tool.Load"}));
}

TEST_F(UiWindow, QueryUnloadOrUnloadCanCancel) {
  struct Case {
    int cancelQuery, cancelUnload;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {1, 0, {"Tool.QueryUnload 1"}},
      {0, 1, {"Tool.QueryUnload 1", "Tool.Unload"}},
  };
  for (const Case& c : cases) {
    ToolWindow& w = ui::form<ToolWindow>();
    w.cancelQuery = c.cancelQuery;
    w.cancelUnload = c.cancelUnload;
    events.clear();
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(ui::isLoaded<ToolWindow>());
    EXPECT_EQ(events, c.seen);
    w.cancelQuery = w.cancelUnload = 0;
    EXPECT_TRUE(w.unload());
    ui::processEvents();
  }
}

TEST_F(UiWindow, UserCloseGoesThroughQueryUnloadUnlessTheCloseItemIsRemoved) {
  ToolWindow& w = ui::form<ToolWindow>();
  w.show();
  w.setCloseButton(false);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  events.clear();
  w.close();
  EXPECT_TRUE(ui::isLoaded<ToolWindow>());
  EXPECT_TRUE(events.empty()) << "a close request is ignored";
  w.setCloseButton(true);
  w.close();
  EXPECT_FALSE(ui::isLoaded<ToolWindow>());
  EXPECT_EQ(events, (std::vector<std::string>{"Tool.QueryUnload 0", "Tool.Unload"}));
}

TEST_F(UiWindow, AWindowUnloadedByItsLoadIsNotShown) {
  RefusingWindow& w = ui::form<RefusingWindow>();
  w.show();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(ui::isLoaded<RefusingWindow>());
  ui::processEvents();
  ui::form<RefusingWindow>();
  EXPECT_EQ(events, (std::vector<std::string>{"Refusing.Load", "Refusing.Unload", "Refusing.Load", "Refusing.Unload"}));
}

TEST_F(UiWindow, ActivateRunsOncePerChangeOfActiveWindowAndNotAfterAMessageBox) {
  ToolWindow& tool = ui::form<ToolWindow>();
  OtherWindow& other = ui::form<OtherWindow>();
  tool.show();
  ui::activate(&tool);
  ui::activate(&tool);
  EXPECT_EQ(events, (std::vector<std::string>{"Tool.Load", "Tool.Activate"}));
  EXPECT_EQ(ui::activeForm(), &tool);

  // A message box of the window (not one of the program's windows) takes the activation
  // and gives it back.
  {
    QWidget box;
    box.setWindowTitle("INFO");
    box.show();
    ui::activate(&box);
    EXPECT_EQ(ui::activeForm(), &tool);
  }
  ui::activate(&tool);
  EXPECT_EQ(events, (std::vector<std::string>{"Tool.Load", "Tool.Activate"}));

  other.show();
  ui::activate(&other);
  ui::activate(&tool);
  EXPECT_EQ(events, (std::vector<std::string>{"Tool.Load", "Tool.Activate", "Tool.Deactivate", "Other.Activate",
                                              "Tool.Activate"}));
}

TEST_F(UiWindow, ResizeRunsOnFirstShowingAndOnEveryChangeOfSizeOrState) {
  ToolWindow& w = ui::form<ToolWindow>();
  ui::setWidth(&w, 6000);
  ui::setHeight(&w, 4000);
  EXPECT_EQ(w.resizes, 2) << "a hidden window is resized too";
  w.show();
  ui::processEvents();
  EXPECT_EQ(w.resizes, 3) << "first showing";
  ui::setWidth(&w, 7500);
  EXPECT_EQ(w.resizes, 4) << "Resize has run when the new width is set";
  ui::processEvents();
  ui::setWidth(&w, 7500);
  ui::processEvents();
  EXPECT_EQ(w.resizes, 4) << "the same size again is no change";
  w.hide();
  w.show();
  ui::processEvents();
  EXPECT_EQ(w.resizes, 4) << "showing again without a change";
  w.setState(ui::vbMinimized);
  EXPECT_EQ(w.state(), ui::vbMinimized);
  EXPECT_EQ(w.resizes, 5);
  w.setState(ui::vbNormal);
  EXPECT_EQ(w.resizes, 6);
}

// A fixed border has a minimise button and no maximise button; a size its Resize gives back
// while code sizes it (wider, narrower, each way) is the size it keeps, its only size for
// the window system (its least and its most agree with it).
TEST_F(UiWindow, AFixedBorderKeepsTheSizeItsResizeGivesBack) {
  FixedSizeWindow& w = ui::form<FixedSizeWindow>();
  w.show();
  ui::processEvents();
  EXPECT_TRUE(w.hasFixedBorder());
  EXPECT_TRUE(w.hasMinButton());
  EXPECT_FALSE(w.hasMaxButton());
  const QSize kept(platform::twipsToPixelsX(FixedSizeWindow::kWidth), platform::twipsToPixelsY(FixedSizeWindow::kHeight));
  for (const QSizeF& given : {QSizeF(9000, 4500), QSizeF(3000, 1500), QSizeF(9000, 1500), QSizeF(3000, 4500)}) {
    SCOPED_TRACE(given.width());
    SCOPED_TRACE(given.height());
    ui::setWidth(&w, given.width());
    ui::setHeight(&w, given.height());
    ui::processEvents();
    EXPECT_EQ(w.size(), kept);
    EXPECT_EQ(w.minimumSize(), kept);
    EXPECT_EQ(w.maximumSize(), kept);
  }
}

TEST_F(UiWindow, TwipsReadBackAsSet) {
  ToolWindow& w = ui::form<ToolWindow>();
  auto* list = ui::create<ui::ListBox>(w.client(), "List1(3)");
  struct Case {
    double left, top, width, height;
  };
  for (const Case& c : {Case{130, 384, 1815, 288}, Case{2000.5, 360.25, 1234.4, 1711.7}, Case{-100, -40, 0, 0}}) {
    ui::move(list, c.left, c.top, c.width, c.height);
    EXPECT_DOUBLE_EQ(ui::left(list), c.left);
    EXPECT_DOUBLE_EQ(ui::top(list), c.top);
    EXPECT_DOUBLE_EQ(ui::width(list), c.width);
    EXPECT_DOUBLE_EQ(ui::height(list), c.height);
  }
  ui::setHeight(list, -5);
  EXPECT_DOUBLE_EQ(ui::height(list), 0) << "a negative height is ignored";
  // A size changed in pixels reads back from the pixels.
  list->resize(list->width(), 20);
  EXPECT_DOUBLE_EQ(ui::height(list), platform::pixelsToTwipsY(20));

  ui::setWidth(&w, 0.95 * 19200);
  EXPECT_DOUBLE_EQ(ui::width(&w), 0.95 * 19200);
  EXPECT_EQ(ui::control<ui::ListBox>(&w, "List1(3)"), list);
  EXPECT_EQ(ui::findControl<ui::TextBox>(&w, "List1(3)"), nullptr) << "found by name and type";
}

TEST_F(UiWindow, ScreenSizeCanBeSetForTests) {
  ui::setScreenSizeForTests(QSize(800, 600));
  EXPECT_DOUBLE_EQ(ui::screenWidth(), platform::pixelsToTwipsX(800));
  EXPECT_DOUBLE_EQ(ui::screenHeight(), platform::pixelsToTwipsY(600));
  ui::setScreenSizeForTests(QSize());
  EXPECT_GT(ui::screenWidth(), 0);
}

TEST_F(UiWindow, ChildrenLiveInTheMainWindowAndUnloadWithIt) {
  TestFrame& frame = ui::form<TestFrame>();
  frame.show();
  ChildA& a = ui::form<ChildA>();
  a.setState(ui::vbMaximized);
  a.show();
  ui::activate(&a);
  ASSERT_NE(a.subWindow(), nullptr);
  EXPECT_EQ(a.subWindow()->mdiArea(), frame.mdiArea());
  EXPECT_TRUE(a.isVisible());
  EXPECT_EQ(a.state(), ui::vbMaximized);
  EXPECT_EQ(ui::activeForm(), &a);
  ChildB& b = ui::form<ChildB>();
  b.show();
  ui::activate(&b);
  EXPECT_EQ(ui::activeForm(), &b);
  b.hide();
  ui::processEvents();
  EXPECT_EQ(ui::activeForm(), &a);
  EXPECT_FALSE(b.visible());
  // The main window in the notification area: the child keeps its own Visible.
  frame.hide();
  EXPECT_TRUE(a.visible());
  EXPECT_FALSE(a.isVisible());
  frame.show();
  events.clear();
  EXPECT_TRUE(frame.unload());
  EXPECT_EQ(events, (std::vector<std::string>{"Frame.QueryUnload 1", "A.QueryUnload 4", "A.Unload", "Frame.Unload"}));
  EXPECT_FALSE(ui::isLoaded<ChildA>());
  EXPECT_FALSE(ui::isLoaded<ChildB>());
}

TEST_F(UiWindow, ActivateOfChildrenFollowsTheActiveChild) {
  ui::form<TestFrame>().show();
  ChildA& a = ui::form<ChildA>();
  ChildB& b = ui::form<ChildB>();
  a.show();
  ui::activate(&a);
  b.show();
  ui::activate(&b);
  ui::activate(&b);
  ui::activate(&a);
  EXPECT_EQ(events, (std::vector<std::string>{"Frame.Load", "A.Load", "A.Activate", "B.Activate", "A.Activate"}));
  // The main window hidden in the notification area and shown again: the same child is
  // active, no Activate.
  events.clear();
  ui::form<TestFrame>().hide();
  ui::processEvents();
  ui::form<TestFrame>().setState(ui::vbMaximized);
  ui::form<TestFrame>().show();
  ui::activate(&ui::form<TestFrame>());
  EXPECT_EQ(ui::activeForm(), &a);
  EXPECT_TRUE(events.empty());
  // A child hidden by code and shown again is activated again.
  a.hide();
  a.show();
  EXPECT_EQ(events, (std::vector<std::string>{"B.Activate", "A.Activate"}));
}

TEST_F(UiWindow, TopmostUsesTheStayOnTopHint) {
  ToolWindow& w = ui::form<ToolWindow>();
  w.show();
  // Kept in front as it stands: never hidden and shown anew (the keys typed meanwhile would
  // reach no window), the window system told.
  struct Hidings : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) ++count;
      return false;
    }
  } hidings;
  w.installEventFilter(&hidings);
  w.windowHandle()->installEventFilter(&hidings);
  w.setTopmost(true);
  EXPECT_TRUE(w.isTopmost());
  EXPECT_TRUE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.isVisible());
  w.setTopmost(false);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(hidings.count, 0);
  w.removeEventFilter(&hidings);
  w.windowHandle()->removeEventFilter(&hidings);

  // With a main window, a window kept in front is transient for it: every window manager
  // keeps it above the main window, whatever it makes of the hint.
  TestFrame& main = ui::form<TestFrame>();
  main.show();
  w.setTopmost(true);
  ASSERT_NE(w.windowHandle(), nullptr);
  EXPECT_EQ(w.windowHandle()->transientParent(), main.windowHandle());
  w.setTopmost(false);
  EXPECT_EQ(w.windowHandle()->transientParent(), nullptr);
}

TEST_F(UiWindow, TheProgramEndsWhenItsLastWindowIsUnloaded) {
  ui::form<ToolWindow>().show();
  ui::form<OtherWindow>().show();
  QTimer::singleShot(0, [] { ui::unload<OtherWindow>(); });
  QTimer::singleShot(5, [] { ui::unload<ToolWindow>(); });
  // A guard that never fires when it works; it goes with the test, so it cannot end the
  // event loop of a later one.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  guard.start(3000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(ui::loadedForms().isEmpty());
}

// A control that code hides while it has the keyboard, and shows again, gets it back (Qt
// hands it to the next control meanwhile); one hidden while the user then chose another
// control (a click) leaves the keyboard there.
TEST_F(UiWindow, AControlHiddenAndShownAgainKeepsTheKeyboardNoOneElseTook) {
  ToolWindow& w = ui::form<ToolWindow>();
  auto* Text1 = ui::create<ui::TextBox>(w.client(), "Text1");
  auto* Command1 = ui::create<ui::CommandButton>(w.client(), "Command1");
  auto* Command2 = ui::create<ui::CommandButton>(w.client(), "Command2");
  w.show();
  ui::activate(&w);
  Text1->setFocus();
  ui::processEvents();
  ASSERT_TRUE(Text1->hasFocus());
  Text1->setVisible(false);
  ASSERT_TRUE(Command1->hasFocus()) << "Qt hands the keyboard to the next control";
  Text1->setVisible(true);
  EXPECT_TRUE(Text1->hasFocus());

  Text1->setVisible(false);
  testing_support::mouseClick(*Command2);  // the user's choice meanwhile
  ASSERT_TRUE(Command2->hasFocus());
  Text1->setVisible(true);
  EXPECT_TRUE(Command2->hasFocus());
}

// A window hidden while it had the keyboard gives it back to the window that opened it; an
// activation the window system still delivers to it after (a window manager that hands the
// keyboard on a moment late, as it does under fluxbox) goes to the window it gave it to: a
// hidden window never keeps the keyboard, nor runs its Activate.
TEST_F(UiWindow, AnActivationThatComesAfterAWindowWasHiddenGoesToTheWindowItGaveTheKeyboardTo) {
  TestFrame& frame = ui::form<TestFrame>();
  frame.show();
  ui::activate(&frame);
  ToolWindow& tool = ui::form<ToolWindow>();
  tool.show();
  ui::activate(&tool);
  ASSERT_EQ(QApplication::activeWindow(), &tool);
  tool.hide();
  ui::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &frame) << "the keyboard given back as it hid";
  events.clear();
  // The window system's late activation of the window gone.
  QApplication::setActiveWindow(&tool);
  ui::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &frame);
  EXPECT_EQ(ui::activeForm(), &frame);
  EXPECT_TRUE(std::find(events.begin(), events.end(), "Tool.Activate") == events.end()) << "no Activate of a window hidden";
}
