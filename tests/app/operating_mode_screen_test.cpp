// The operating-mode window as the user meets it before logging in, on the screens of
// 1600x1000 and 1024x768: opened by "Reconectare la baza de date", its frame on the
// screen, its title whole with either choice (the network choice's caption is longer than
// the window as laid out), its back panel and its separators reaching its right edge as the
// window widens and narrows, its controls in place and the keyboard its own; "&Iesire"
// closes it, and it opens as shown again after it was closed widened.
#include <gtest/gtest.h>

#include "app/operating_mode_window.h"
#include "app_fixture.h"
#include "platform/ui/input.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

using OperatingModeScreenTest = app_testing::MainWindowTest;

TEST_F(OperatingModeScreenTest, ItsTitleShowsWholeWithEitherChoice) {
  struct Choice {
    ui::OptionButton* Form12::* option;
    const char* caption;
  };
  const Choice laIntindere{&Form12::Option7, "Selectati baza de date <curenta.mdb> din locatia corespunzãtoare"};
  const Choice laAsezare{&Form12::Option6, "Alegere mod de operare [Tarvexa]"};
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    OnScreen screen(size);
    MDIForm1& m = start();
    m.show();
    ASSERT_TRUE(settle(m));
    // Opened a second time after it was closed on the network choice, widened.
    for (int deschidere = 1; deschidere <= 2; ++deschidere) {
      SCOPED_TRACE(deschidere);
      ASSERT_TRUE(ui::chooseMenuItem(m.xxxrexconrec));
      ASSERT_TRUE(ui::isLoaded<Form12>());
      Form12& f = ui::form<Form12>();
      expectWindowAsShown(f);
      for (const Choice& c : {laIntindere, laAsezare, laIntindere}) {
        SCOPED_TRACE(c.caption);
        mouseClick(*(f.*c.option));
        ASSERT_TRUE((f.*c.option)->value());
        EXPECT_EQ(f.caption().toStdString(), c.caption);
        expectWindowAsShown(f);
        // The back panel fills the window across, up to its right edge.
        EXPECT_EQ(f.Picture5->x(), 0);
        EXPECT_EQ(f.Picture5->mapTo(&f, QPoint(f.Picture5->width(), 0)).x(), f.width());
        for (const QFrame* line : {f.Line1, f.Line2, f.Line3}) EXPECT_EQ(line->width(), f.Picture5->width());
        saveScreenshot(QStringLiteral("operating-mode-%1-%2").arg(screenName(size), (f.*c.option)->objectName()));
      }
      mouseClick(*f.Command4);
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form12>(); })) << "\"&Iesire\" closed the window";
    }
    unloadAllWindows();
    platform::releaseSingleInstance();
  }
}
