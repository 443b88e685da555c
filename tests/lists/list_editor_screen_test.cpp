// The list editor as a user meets it in the running program on the screens of 1600x1000
// and 1024x768: opened from the offers window's "&Câmpuri predefinite" on the streets, its
// frame on the screen with its title whole, its controls in place, the keyboard its own;
// a value typed and Esc closing it, the keyboard back in the offers window.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

using ListEditorInTheProgram = ProgramScreenTest;

TEST_F(ListEditorInTheProgram, ItOpensWithItsTitleWholeAndItsControlsInPlace) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxvz));  // "&Oferte"
    Form1& f1 = ui::form<Form1>();
    ASSERT_TRUE(settle(f1));
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      ASSERT_TRUE(hasTheKeyboard(f1));
      ASSERT_TRUE(ui::chooseMenuItem(f1.findMenuItem("xxxstrk2")));  // "6. Strada"
      ASSERT_TRUE(ui::isLoaded<Form3>());
      Form3& f = ui::form<Form3>();
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(f.caption().toStdString(), "Accesare listã 'STRADA'");
      EXPECT_TRUE(frameOnScreen(f));
      EXPECT_TRUE(titleShownWhole(f));
      EXPECT_TRUE(controlsInside(f));
      EXPECT_TRUE(noOverlaps(f, {{"Frame1", "Command1"}}));
      EXPECT_TRUE(textShownWhole(*f.Command2));
      for (QWidget* o : {static_cast<QWidget*>(f.Option1), static_cast<QWidget*>(f.Option2),
                         static_cast<QWidget*>(f.Option3)})
        EXPECT_TRUE(textShownWhole(*o)) << o->objectName().toStdString();
      saveScreenshot(QStringLiteral("list-editor-%1-%2").arg(screenName(size)).arg(pass));
      // The keys are the editor's: typed into its value box, Esc closes it.
      ASSERT_TRUE(hasTheKeyboard(f));
      ASSERT_TRUE(f.Text1->hasFocus());
      keyboardKey(Qt::Key_V);
      EXPECT_EQ(f.Text1->text().toStdString(), "v");
      keyboardKey(Qt::Key_Escape);
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form3>(); })) << "Esc closed the editor";
      ASSERT_TRUE(settle(f1));
    }
  }
}
