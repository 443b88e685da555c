// The screen checks themselves: each one fails on the fault it looks for and passes once
// the fault is gone, on a small window built for it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QListWidget>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

class CheckedWindow : public ui::Form {
 public:
  CheckedWindow() {
    setObjectName("CheckedWindow");
    resize(420, 320);
  }
};

class ScreenChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    w = &ui::form<CheckedWindow>();
    w->show();
    ui::processEvents();
  }
  void TearDown() override {
    ui::unload<CheckedWindow>();
    ui::processEvents();
  }
  template <class T>
  T* control(QWidget* parent, const char* name, QRect r) {
    T* c = ui::create<T>(parent, name);
    c->setGeometry(r);
    c->show();
    return c;
  }
  CheckedWindow* w = nullptr;
};

}  // namespace

TEST_F(ScreenChecks, OverlapsOutsidersAndCoveredCaptionsFail) {
  auto* a = control<ui::CommandButton>(w->client(), "CommandA", {10, 10, 100, 30});
  auto* b = control<ui::CommandButton>(w->client(), "CommandB", {60, 20, 100, 30});
  EXPECT_FALSE(noOverlaps(*w));
  EXPECT_TRUE(noOverlaps(*w, {{"CommandA", "CommandB"}}));
  b->move(120, 10);
  EXPECT_TRUE(noOverlaps(*w));

  auto* frame = control<ui::Frame>(w->client(), "FrameA", {10, 60, 200, 100});
  frame->setCaption("Date generale");
  auto* label = control<ui::Label>(frame, "LabelA", {150, 40, 100, 20});
  label->setCaption("Eticheta");
  EXPECT_FALSE(controlsInside(*w)) << "the label reaches beyond its frame";
  label->move(20, 40);
  EXPECT_TRUE(controlsInside(*w));

  auto* cover = control<ui::Label>(frame, "LabelB", {0, 0, 200, 14});
  ui::setBackColor(cover, platform::VbColor(0));
  ui::processEvents();
  EXPECT_FALSE(noOverlaps(*w)) << "a control over the frame's caption";
  cover->move(20, 70);
  EXPECT_TRUE(noOverlaps(*w));
  (void)a;
}

TEST_F(ScreenChecks, UnreadableCutAndHalfShownTextsFail) {
  auto* box = control<ui::CheckBox>(w->client(), "Check1", {10, 10, 200, 24});
  box->setText("Tranzactionare");
  // A push button's bevel stands out from any face: only its caption counts.
  auto* button = control<ui::CommandButton>(w->client(), "Command1", {10, 50, 60, 30});
  button->setText("Preluare date");
  for (QWidget* c : {static_cast<QWidget*>(box), static_cast<QWidget*>(button)}) {
    SCOPED_TRACE(c->objectName().toStdString());
    ui::setBackColor(c, platform::VbColor(0xFFFFFF));
    ui::setForeColor(c, platform::VbColor(0xFFFFFF));
    ui::processEvents();
    EXPECT_FALSE(textReadable(*c)) << "white on white";
    ui::setForeColor(c, platform::VbColor(0));
    ui::processEvents();
    EXPECT_TRUE(textReadable(*c));
  }

  EXPECT_FALSE(textShownWhole(*button));
  button->resize(200, 30);
  EXPECT_TRUE(textShownWhole(*button));
  button->setIcon(QIcon(QPixmap(32, 32)));
  button->setIconSize(QSize(32, 32));
  const int textWidth = button->fontMetrics().horizontalAdvance("Preluare date");
  button->resize(textWidth + 24, 30);
  EXPECT_FALSE(textShownWhole(*button)) << "the picture takes the room the text needs";

  auto* list = control<QListWidget>(w->client(), "List1", {10, 100, 150, 10});
  for (const char* item : {"VANZARE", "INCHIRIERE", "SCHIMB"}) list->addItem(item);
  const int row = list->sizeHintForRow(0);
  list->resize(150, row * 2 + row / 2 + 2 * list->frameWidth());
  ui::processEvents();
  EXPECT_FALSE(wholeItemsShown(*list)) << "half of the third item";
  list->resize(150, row * 3 + 2 * list->frameWidth());
  ui::processEvents();
  EXPECT_TRUE(wholeItemsShown(*list));
}

// A window manager that cannot be stood still fails the test that asks for it: on a platform
// without one, without its process named (TX_WINDOW_MANAGER_PID missing in a run by hand),
// with a process that is not there. A test that stands it still would otherwise pass without
// the busy machine it is about.
TEST(WindowManagerStops, AWindowManagerThatCannotBeStoppedFailsTheTestOnScreen) {
  const QByteArray given = qgetenv("TX_WINDOW_MANAGER_PID");
  struct Restore {
    QByteArray value;
    ~Restore() {
      if (value.isNull()) qunsetenv("TX_WINDOW_MANAGER_PID");
      else qputenv("TX_WINDOW_MANAGER_PID", value);
    }
  } restore{given};
  const char* const pids[] = {nullptr, "", "openbox", "0", "2147483000"};
  for (const char* pid : pids) {
    SCOPED_TRACE(pid == nullptr ? "no TX_WINDOW_MANAGER_PID" : pid);
    if (pid == nullptr) qunsetenv("TX_WINDOW_MANAGER_PID");
    else qputenv("TX_WINDOW_MANAGER_PID", pid);
    EXPECT_NONFATAL_FAILURE(
        {
          const WindowManagerStopped still(300);
          EXPECT_FALSE(still.stopped());
        },
        "cannot stand the window manager still");
  }
  const WindowManagerStopped none(0);
  EXPECT_FALSE(none.stopped()) << "0 ms: nothing to stand still, nothing to fail";
}
