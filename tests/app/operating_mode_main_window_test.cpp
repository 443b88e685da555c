// "Reconectare la baza de date" of the main window opens the operating-mode window.
#include <gtest/gtest.h>

#include "app/operating_mode_window.h"
#include "app_fixture.h"

namespace {

using app_testing::MainWindowTest;
namespace ui = platform::ui;

// Opens Form12 from the main window and closes it again: without a switch the menus come back and
// the program goes on, while after a successful switch the close asks for a restart and ends the
// program.
TEST_F(MainWindowTest, ReconnectItemOpensTheOperatingModeWindowAndItsCloseBringsTheMenusBack) {
  MDIForm1& m = start();
  ASSERT_FALSE(m.Frame2->isHidden());
  ASSERT_TRUE(m.xxxrexconrec->isVisible());
  m.xxxrexconrec->trigger();
  ASSERT_TRUE(ui::isLoaded<Form12>());
  Form12& f = ui::form<Form12>();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(m.Frame2->isHidden());
  EXPECT_FALSE(m.xxxutilxxxw->isVisible());
  EXPECT_FALSE(m.xxxwsaldb->isVisible());
  f.Command4_Click();
  EXPECT_FALSE(ui::isLoaded<Form12>());
  EXPECT_TRUE(m.xxxutilxxxw->isVisible());
  EXPECT_TRUE(m.xxxwsaldb->isVisible());
  // The login panel returns only when an account is selected, so the expected state is taken from
  // Combo1: empty text means hidden.
  EXPECT_EQ(m.Frame2->isHidden(), m.Combo1->text().isEmpty());
  EXPECT_FALSE(program_incheiat());
}

TEST_F(MainWindowTest, AfterASwitchClosingTheOperatingModeWindowEndsTheProgram) {
  MDIForm1& m = start();
  reconectare_la_baza_de_date();
  Form12& f = ui::form<Form12>();
  boxes.expect("Conexiunea la baza de date s-a fãcut cu succes! ", platform::vbOK, "INFO");
  f.Command3_Click();
  // This flag marks a completed switch; with it set, the close below shows the restart message and
  // unloads the main window.
  ASSERT_TRUE(f.am_dat_click);
  boxes.expect("Programul trebuie repornit!", platform::vbOK, "INFO");
  f.Command4_Click();
  EXPECT_FALSE(ui::isLoaded<Form12>());
  EXPECT_FALSE(ui::isLoaded<MDIForm1>());
  EXPECT_TRUE(program_incheiat());
  (void)m;
}

}  // namespace
