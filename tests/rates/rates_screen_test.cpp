// The rate register as a user meets it in the running program on the screens of 1600x1000
// and 1024x768: opened by "Curs &valutar", standing on the screen with its title whole and
// its controls in place, the keyboard its own; closed by its exit, which gives the keyboard
// back to the main window. Twice in one program.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/grid/data_grid.h"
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

// The register sees the keys before its controls. A message box it opens by a key (Enter on
// "&Adaugare" with no rate typed; for the account "user", any key let go in the grid) and
// the user leaves by Return or by Esc, pressed and let go as a user types them, tapped or
// held down, stays closed: the key that closed it is spent there, the register never acts
// on its repeats or its release.
TEST_F(RatesInTheProgram, AMessageBoxLeftByAKeyStaysClosed) {
  for (const QSize& size : kTestScreens) {
    for (const char* account : {"Admin", "User"}) {
      SCOPED_TRACE(screenName(size).toStdString() + " " + account);
      RunningProgram program(size, account);
      ASSERT_TRUE(hasTheKeyboard(program.main()));
      ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
      ASSERT_TRUE(ui::isLoaded<Form4>());
      Form4& f = ui::form<Form4>();
      ASSERT_TRUE(settle(f));
      const bool admin = QString::fromLatin1(account) == "Admin";
      if (!admin) f.TDBGrid1->view()->setFocus();  // the grid, where the user's keys are refused
      const int key = admin ? Qt::Key_Return : Qt::Key_Down;
      const std::string text = admin ? "Nu existã nici un curs valutar introdus!"
                                     : "Nu poti face modificare si/sau stergere dacã nu esti conectat ca administrator!";
      {
        const MsgBoxScript::ShownOnScreen onScreen(boxes);
        for (int closing : {Qt::Key_Return, Qt::Key_Escape})
          for (int heldMs : {0, kKeyHeldMs}) {
            SCOPED_TRACE(std::string(closing == Qt::Key_Return ? "Return" : "Esc") + (heldMs > 0 ? " held" : " tapped"));
            EXPECT_EQ(messageBoxesLeftByKey(f, key, closing, heldMs).join(" / ").toStdString(), text);
            EXPECT_TRUE(f.isVisible());
          }
      }
      ASSERT_TRUE(ui::click(f.Command55));  // its exit
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
    }
  }
}

// The register opens centred on the screen, with a fixed border, a minimise button and no
// maximise button, as the window system holds it.
TEST_F(RatesInTheProgram, TheRegisterOpensCentredWithAMinimiseButtonAndNoMaximise) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    ASSERT_TRUE(hasTheKeyboard(program.main()));
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
    Form4& f = ui::form<Form4>();
    ASSERT_TRUE(settle(f));
    EXPECT_TRUE(frameOnScreen(f));
    EXPECT_TRUE(centredOnScreen(f));
    EXPECT_EQ(titleBarActions(f), QStringList({"minimise", "close"}));
    saveScreenshot(QStringLiteral("rates-buttons-%1").arg(screenName(size)));
    ASSERT_TRUE(ui::click(f.Command55));  // its exit
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
  }
}

// The day typed into the register's date box after a click on it, as it is written or as
// its digits alone, is the day "&Adaugare" stores the rates for (Enter, its default button),
// not the day the box showed before: the row read back from `valute`.
TEST_F(RatesInTheProgram, ADayTypedAfterAClickIsTheDayTheRatesAreStoredFor) {
  const QDate zile[] = {QDate(2025, 11, 3), QDate::currentDate().addDays(-5)};
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    for (const QDate& zi : zile) ASSERT_GE(folder.open().execute("delete from valute where data = ?", {zi}), 0);
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
    Form4& f = ui::form<Form4>();
    ASSERT_TRUE(settle(f));
    ASSERT_TRUE(hasTheKeyboard(f));
    const std::pair<QDate, QString> tastate[] = {{zile[0], "03/11/2025"}, {zile[1], zile[1].toString("ddMMyyyy")}};
    for (const auto& [zi, tastat] : tastate) {
      SCOPED_TRACE(tastat.toStdString());
      typeDateAfterClick(*f.Calendar1, tastat);
      EXPECT_EQ(f.Calendar1->value(), zi);
      mouseClick(*f.Text1);
      for (int key : {Qt::Key_4, Qt::Key_Period, Qt::Key_5}) keyboardKey(key);
      mouseClick(*f.Text2);
      for (int key : {Qt::Key_5, Qt::Key_Period, Qt::Key_1}) keyboardKey(key);
      keyboardKey(Qt::Key_Return);  // "&Adaugare"
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(scalar(folder, "select count(*) from valute where data = ?", {zi}).toInt(), 1);
      EXPECT_EQ(scalar(folder, "select usd from valute where data = ?", {zi}).toDouble(), 4.5);
      EXPECT_EQ(scalar(folder, "select euro from valute where data = ?", {zi}).toDouble(), 5.1);
    }
    ASSERT_TRUE(ui::click(f.Command55));  // its exit
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
  }
}

// Alt+I runs the register's exit, as a click on "&Iesire" and Esc do (the button and the
// window's hidden "&Iesire" share the letter), whichever control has the keyboard; twice in
// one program.
TEST_F(RatesInTheProgram, AltIExitsTheRegister) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
      Form4& f = ui::form<Form4>();
      ASSERT_TRUE(settle(f));
      ASSERT_TRUE(hasTheKeyboard(f));
      if (pass == 2) mouseClick(*f.Text1);
      tapOnTheKeyboard(Qt::Key_I, Qt::AltModifier);
      ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); })) << "the register closed";
      EXPECT_TRUE(hasTheKeyboard(program.main())) << "the main window has the keyboard back";
    }
  }
}
