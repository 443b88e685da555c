#pragma once
// The whole program as a user meets it, for the screen tests (screen_check.h): the main
// window started on a test screen and logged in, so that the first login has filled the
// lists of the work windows and maximised the main window; at the end every window is
// unloaded and the instance lock released. Stands on a SystemTest's program folder.
//
//   for (const QSize& size : testing_support::kTestScreens) {
//     testing_support::RunningProgram program(size);
//     program.main().xxvz_Click();                  // "&Oferte"
//     Form1& f = platform::ui::form<Form1>();
//     ASSERT_TRUE(testing_support::settle(f));
//   }
#include <gtest/gtest.h>

#include <QSize>

class QWidget;

#include "support/fixture.h"
#include "support/notification_area.h"
#include "support/screen_check.h"

#include <QDate>

class Form1;
class Form2;
class Form4;
class MDIForm1;

namespace testing_support {

// Unloads every loaded window, the main window last, and lets the events run.
void unloadAllWindows();

class RunningProgram {
 public:
  // account: "Admin" or "User", logged in with the fixture's password.
  explicit RunningProgram(QSize screen, const char* account = "Admin");
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  MDIForm1& main() const;

 private:
  OnScreen screen_;
};

// Base of the screen tests of the whole program: the system's fixture, the message boxes a
// test let pass forgotten at its end.
class ProgramScreenTest : public SystemTest {
 protected:
  ~ProgramScreenTest() override { boxes.clearShown(); }
  // "Raport cãutãri si corelatii" of the main window, then "Cãutare" with no criterion (Yes
  // to the question): the browser on every offer not transacted, settled, its grid menus
  // and "&Utilitãti" shown.
  Form2& browserOnEveryOffer(MDIForm1& main);
  // "Cãuta&re" of the browser with no criterion (Yes to the question): every offer not
  // transacted, the browser settled.
  Form2& searchEveryOffer(Form2& browser);
};

// The program's icon in the desktop's notification area: the test's own area under xcb (the
// program asks the desktop whether it has one, and the X server's mouse presses the icon
// docked there), elsewhere the program told it has one and the press the icon's signal. At its
// end the program asks the desktop again.
class ProgramTray {
 public:
  ProgramTray() = default;
  ~ProgramTray();
  ProgramTray(const ProgramTray&) = delete;
  ProgramTray& operator=(const ProgramTray&) = delete;
  NotificationArea& area() { return area_; }
  // The program uses the notification area (once it runs).
  void use();
  // The main window minimised from its title bar: it goes into the notification area (its
  // icon docked there under xcb).
  ::testing::AssertionResult mainWindowInto(MDIForm1& m);
  // A press of the left button on the program's icon.
  void pressTheIcon(MDIForm1& m);

 private:
  NotificationArea area_;
};

// The offers window's toolbar button "Curs valutar"; the rate register opened by a click on it,
// as the user's, loaded and settled (nullptr, and a failure of the test, when not).
QWidget* rateRegisterButton(Form1& f);
Form4* registerByTheToolbarButton(Form1& f);

// The rate register's grid put on the row of a day and taken into the boxes with Enter (the
// edit state: "Modificare", "Stergere" and "Anulare" enabled).
void takeRateRow(Form4& f, const QDate& d);

}  // namespace testing_support
