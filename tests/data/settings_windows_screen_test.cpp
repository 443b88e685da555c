// The browser's settings windows as a user meets them in the running program on the
// screens of 1600x1000 and 1024x768: the sort window ("Sortare"), the field list ("Lista
// de câmpuri") and the visible-column presets ("Alegere coloane vizibile"), each opened
// from the browser's "&Utilitãti", standing on the screen with its title whole and its
// controls in place, the keyboard its own; closed by its exit, the keyboard back in the
// browser. Each twice in one program.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/sort_window.h"
#include "data/visible_columns_window.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/screen_check.h"

namespace ui = platform::ui;
using namespace testing_support;

using SettingsWindowsInTheProgram = ProgramScreenTest;

TEST_F(SettingsWindowsInTheProgram, EachStandsOnTheScreenWithTheKeyboard) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& b = browserOnEveryOffer(program.main());
    const struct {
      const char* name;
      ui::MenuItem* item;
      std::function<ui::Form*()> window;
      std::function<void()> exit;
    } windows[] = {
        // Its "Iesire" sorts by the criteria ticked: the first column, ascending.
        {"sort", b.xxxsort, [] { return ui::isLoaded<Form8>() ? &ui::form<Form8>() : nullptr; },
         [] {
           Form8& s = ui::form<Form8>();
           if (s.Check3[0]->value() != 1) mouseClick(*s.Check3[0]);
           if (s.Check1[0]->value() != 1) mouseClick(*s.Check1[0]);
           EXPECT_TRUE(ui::click(s.Command3));
         }},
        {"field list", b.xxxxliista, [] { return ui::isLoaded<Form5>() ? &ui::form<Form5>() : nullptr; },
         [] { EXPECT_TRUE(ui::click(ui::form<Form5>().Command2)); }},
        {"visible columns", b.findMenuItem("ddfsfdsfs"),
         [] { return ui::isLoaded<Form11>() ? &ui::form<Form11>() : nullptr; },
         [] { EXPECT_TRUE(ui::click(ui::form<Form11>().Command2)); }},
    };
    for (const auto& w : windows) {
      ASSERT_TRUE(settle(b));
      for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(std::string(w.name) + " " + std::to_string(pass));
        ASSERT_TRUE(hasTheKeyboard(b));
        ASSERT_NE(w.item, nullptr);
        ASSERT_TRUE(ui::chooseMenuItem(w.item));
        ui::Form* f = w.window();
        ASSERT_NE(f, nullptr);
        expectWindowAsShown(*f);
        saveScreenshot(QStringLiteral("%1-%2-%3").arg(QString::fromLatin1(w.name), screenName(size)).arg(pass));
        w.exit();
        ASSERT_TRUE(waitUntil([&] { return w.window() == nullptr || !w.window()->isVisible(); }));
        EXPECT_TRUE(hasTheKeyboard(b)) << "the browser has the keyboard back";
        ASSERT_TRUE(settle(b));
      }
    }
  }
}

// The sort window sees the keys before its controls: Esc with no criterion ticked says
// "Trebuie selectat cel putin un criteriu!". The box, left by Return, by Esc or by Space on
// its button pressed and let go on the keyboard as a user types them, tapped or held down,
// stays closed: the key that closed it is spent there, its repeats and its release too, the
// sort window never acts on it (its Esc and its default button would open the box again,
// Space would tick "Pret [Euro]", which has the keyboard, and give it priority 1).
TEST_F(SettingsWindowsInTheProgram, AMessageBoxLeftByAKeyOverTheSortWindowStaysClosed) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& b = browserOnEveryOffer(program.main());
    ASSERT_TRUE(hasTheKeyboard(b));
    ASSERT_TRUE(ui::chooseMenuItem(b.xxxsort));
    Form8& s = ui::form<Form8>();
    ASSERT_TRUE(settle(s));
    ASSERT_TRUE(hasTheKeyboard(s));
    EXPECT_TRUE(ui::click(s.Command2));  // "Anulare": no criterion ticked
    s.Check3[0]->setFocus();            // "Pret [Euro]"
    {
      const MsgBoxScript::ShownOnScreen onScreen(boxes);
      for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space})
        for (int heldMs : {0, kKeyHeldMs}) {
          SCOPED_TRACE(std::string(key == Qt::Key_Return ? "Return" : key == Qt::Key_Escape ? "Esc" : "Space") +
                       (heldMs > 0 ? " held" : " tapped"));
          EXPECT_EQ(messageBoxesLeftByKey(s, Qt::Key_Escape, key, heldMs).join(" / ").toStdString(),
                    "Trebuie selectat cel putin un criteriu!");
          EXPECT_TRUE(s.isVisible());
          EXPECT_TRUE(s.Check3[0]->hasFocus());
          for (int i = 0; i < Form8::kRows; ++i) {
            EXPECT_EQ(s.Check3[i]->value(), 0) << s.Check3[i]->text().toStdString() << " ticked";
            EXPECT_EQ(s.Combo1[i]->text().toStdString(), "") << s.Check3[i]->text().toStdString() << "'s priority";
          }
        }
    }
    ASSERT_TRUE(ui::unload<Form8>());
    ASSERT_TRUE(settle(b));
  }
}

// The sort window opens centred on the screen at each opening (it is created anew each
// time), with a fixed border the user cannot drag or maximise, as the window system holds it.
TEST_F(SettingsWindowsInTheProgram, TheSortWindowOpensCentredWithAFixedBorder) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    Form2& b = browserOnEveryOffer(program.main());
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      ASSERT_TRUE(hasTheKeyboard(b));
      ASSERT_TRUE(ui::chooseMenuItem(b.xxxsort));
      Form8& s = ui::form<Form8>();
      ASSERT_TRUE(settle(s));
      EXPECT_TRUE(frameOnScreen(s));
      EXPECT_TRUE(centredOnScreen(s));
      const QStringList actions = titleBarActions(s);
      EXPECT_FALSE(actions.contains("resize")) << actions.join(", ").toStdString();
      EXPECT_FALSE(actions.contains("maximise")) << actions.join(", ").toStdString();
      EXPECT_TRUE(actions.contains("close")) << actions.join(", ").toStdString();
      saveScreenshot(QStringLiteral("sort-centred-%1-%2").arg(screenName(size)).arg(pass));
      ASSERT_TRUE(ui::unload<Form8>());
      ASSERT_TRUE(settle(b));
    }
  }
}
