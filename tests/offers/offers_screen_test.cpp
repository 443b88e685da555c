// The offers/requests window as a user meets it in the running program, looked at on the
// screen at 1600x1000 and 1024x768: closing it from its frame and the keyboard, the
// hand-overs to and from the browser, the day grid after a date pick, the quick search
// over all days, the panel's captions and colours, the keys of the grid.
#include <QDate>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/program_state.h"
#include "data/record_field_set.h"
#include "offers/offers_window.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

class OffersScreenTest : public SystemTest {
 protected:
  ~OffersScreenTest() override { boxes.clearShown(); }

  // "&Oferte" (or "&Cereri") of the main window, as the user chooses it.
  static Form1& openFromMainWindow(MDIForm1& m, bool oferte = true) {
    EXPECT_TRUE(ui::chooseMenuItem(oferte ? m.xxvz : m.xxxcump));
    Form1& f = ui::form<Form1>();
    EXPECT_TRUE(settle(f));
    return f;
  }
  // Ticks an item of a panel list as clicks on its square do: the first click on a
  // collapsed list only opens it.
  static void tick(Form1& f, int list, const QString& item) {
    ui::ListBox* l = f.List1[list];
    for (int i = 0; i < l->listCount(); ++i) {
      if (l->list(i) != item) continue;
      for (int click = 0; click < 2 && !l->isChecked(i); ++click) l->setChecked(i, true);
      EXPECT_TRUE(l->isChecked(i));
      return;
    }
    ADD_FAILURE() << "no item " << item.toStdString() << " in List1(" << list << ")";
  }
  int count(const QString& table) const { return scalar(folder, "select count(*) from " + table).toInt(); }
};

}  // namespace

// A close from the frame's button, Ctrl+W or Ctrl+F4 is the window's own "&Iesire": the
// window is hidden, not destroyed, and "&Oferte" brings it back with the pick-lists the
// login filled, so that an offer can be added.
TEST_F(OffersScreenTest, ClosingFromTheFrameOrTheKeyboardHidesTheWindowWhichComesBackReady) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    const QPointer<Form1> window = &openFromMainWindow(m);
    ASSERT_TRUE(shownMaximised(*window));
    const struct {
      const char* how;
      std::function<void()> close;
    } closes[] = {{"frame's close button", [&] { EXPECT_TRUE(clickFrameClose(*window)); }},
                  {"Ctrl+W", [] { keyboardKey(Qt::Key_W, Qt::ControlModifier); }},
                  {"Ctrl+F4", [] { keyboardKey(Qt::Key_F4, Qt::ControlModifier); }}};
    for (const auto& c : closes) {
      SCOPED_TRACE(c.how);
      c.close();
      ASSERT_TRUE(settle(m));
      ASSERT_TRUE(window) << "the window was destroyed";
      EXPECT_TRUE(window->isLoaded());
      EXPECT_FALSE(window->visible());
      EXPECT_FALSE(window->subWindow()->isVisible());
      EXPECT_EQ(m.activeChild(), nullptr);
      EXPECT_TRUE(m.xxvz->isVisible()) << "the main window's menus are back";

      Form1& again = openFromMainWindow(m);
      EXPECT_EQ(&again, window.data());
      EXPECT_TRUE(shownMaximised(again));
      EXPECT_GT(again.List1[9]->listCount(), 0) << "the option list keeps what the login filled";
    }
    saveScreenshot("closed_and_reopened_" + screenName(size));

    const int before = count("vanzari");
    tick(*window, 9, "VANZARE");
    keyboardKey(Qt::Key_F9);  // "Adaugare"
    ASSERT_TRUE(waitUntil([&] { return !window->Timer5->isEnabled(); }));
    ASSERT_TRUE(settle(*window));
    EXPECT_EQ(count("vanzari"), before + 1);
    EXPECT_TRUE(boxes.shown().empty()) << "no message: the offer was added";
    EXPECT_TRUE(currentRowShown(*window->TDBGrid1));
  }
}
