// The rate register as a user meets it in the running program on the screens of 1600x1000
// and 1024x768: opened by "Curs &valutar", standing on the screen with its title whole and
// its controls in place, the keyboard its own; closed by its exit, which gives the keyboard
// back to the main window. Twice in one program.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "rates/rates_window.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

class RatesInTheProgram : public ProgramScreenTest {
 protected:
  RatesInTheProgram() { ui::setScreenSizeForTests(QSize()); }  // the screen the program stands on
};

}  // namespace

TEST_F(RatesInTheProgram, TheRegisterStandsOnTheScreenWithTheKeyboard) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      ASSERT_TRUE(hasTheKeyboard(program.main()));
      ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
      ASSERT_TRUE(ui::isLoaded<Form4>());
      Form4& f = ui::form<Form4>();
      expectWindowAsShown(f);
      saveScreenshot(QStringLiteral("rates-%1-%2").arg(screenName(size)).arg(pass));
      ASSERT_TRUE(ui::click(f.Command55));  // its exit
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
      EXPECT_TRUE(hasTheKeyboard(program.main())) << "the main window has the keyboard back";
    }
  }
}
