/*
 * Drives the whole program from its login to its unloading, for tests that work it through its
 * windows. A RunningProgram sets the test hooks, creates and shows the main window and logs in
 * through its controls; its destructor undoes this in reverse. The remaining helpers need that
 * running program and reach its windows through ui::form. ProgramTray shares the tray setting with
 * RunningProgram, and the one that writes it last decides.
 */
#include "support/program_window.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/program_end.h"
#include "browser/browser_window.h"
#include "offers/offers_window.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "rates/rates_window.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/single_instance.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "support/fixture.h"

namespace ui = platform::ui;

namespace testing_support {

RunningProgram::RunningProgram(QSize screen, const char* account) : screen_(screen) {
  setEndProgramHookForTests([] {});
  ui::setTrayAvailableForTests(true);
  MDIForm1& m = ui::form<MDIForm1>();
  // The work windows' load saves the standard columns through the hidden field list.
  EXPECT_TRUE(waitForFieldListSave());
  m.show();
  ui::activate(&m);
  // The comparison is exact, so an account other than "Admin", "admin" included, logs in as the
  // user: list index 1 with kUserPassword.
  const bool admin = QLatin1String(account) == QLatin1String("Admin");
  m.Combo1->setListIndex(admin ? 0 : 1);
  m.Text1->setText(QString::fromLatin1(admin ? kAdminPassword : kUserPassword));
  EXPECT_TRUE(ui::click(m.Command1));
  EXPECT_EQ(utilizator_curent, admin ? QStringLiteral("admin") : QStringLiteral("user")) << "the login failed";
}

void unloadAllWindows() {
  const QList<ui::Form*> forms = ui::loadedForms();
  for (auto it = forms.crbegin(); it != forms.crend(); ++it)
    if ((*it)->isLoaded() && *it != ui::mdiFrame()) (*it)->unload();
  if (ui::MdiForm* m = ui::mdiFrame()) m->unload();
  ui::processEvents();
}

RunningProgram::~RunningProgram() {
  // The windows go while the end hook and the tray setting still hold; screen_, a member, gives
  // the screen back only after this body.
  unloadAllWindows();
  platform::releaseSingleInstance();
  setEndProgramHookForTests({});
  ui::setTrayAvailableForTests(std::nullopt);
}

MDIForm1& RunningProgram::main() const { return ui::form<MDIForm1>(); }

Form2& ProgramScreenTest::browserOnEveryOffer(MDIForm1& main) {
  EXPECT_TRUE(ui::chooseMenuItem(main.xxxrap));
  Form2& b = ui::form<Form2>();
  EXPECT_TRUE(settle(b));
  return searchEveryOffer(b);
}

Form2& ProgramScreenTest::searchEveryOffer(Form2& b) {
  // The answer is lined up before the click, because the question comes up while the click is
  // being handled.
  boxes.expect(QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor "
                                 "ofertelor netranzactionate?"),
               platform::vbYes, "INFO");
  EXPECT_TRUE(ui::click(b.Command1));
  EXPECT_TRUE(settle(b));
  return b;
}

void takeRateRow(Form4& f, const QDate& d) {
  auto& rs = f.Data1x->recordset();
  rs.moveFirst();
  rs.findFirst({QStringLiteral("data"), d});
  // A failed assertion leaves only this function, so the caller runs on unless it checks for the
  // failure itself.
  ASSERT_FALSE(rs.noMatch());
  f.TDBGrid1->view()->setFocus();
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_Return);
  ASSERT_TRUE(f.Command2->isEnabled());
}

ProgramTray::~ProgramTray() { platform::ui::setTrayAvailableForTests(std::nullopt); }

void ProgramTray::use() {
  // RunningProgram's constructor forces this setting to true, so a call made before it would be
  // overwritten.
  if (area_.present()) platform::ui::setTrayAvailableForTests(std::nullopt);
  else platform::ui::setTrayAvailableForTests(true);
}

::testing::AssertionResult ProgramTray::mainWindowInto(MDIForm1& m) {
  m.setState(platform::ui::vbMinimized);
  platform::ui::processEvents();  // the window system tells the state too
  if (!waitUntil([&] { return !m.isVisible(); })) return ::testing::AssertionFailure() << "the main window stayed";
  if (area_.present() && !area_.icon()) return ::testing::AssertionFailure() << "no icon in the notification area";
  return ::testing::AssertionSuccess();
}

void ProgramTray::pressTheIcon(MDIForm1& m) {
  if (area_.present()) EXPECT_TRUE(area_.pressIcon());
  else emit m.tray->LeftButtonDown();
}

// The button is found by its position, so one inserted before it shifts the result.
QWidget* rateRegisterButton(Form1& f) { return f.asxToolbar2->widgetForAction(f.asxToolbar2->button(11)); }

Form4* registerByTheToolbarButton(Form1& f) {
  QWidget* button = rateRegisterButton(f);
  if (button == nullptr) {
    ADD_FAILURE() << "no \"Curs valutar\" on the toolbar";
    return nullptr;
  }
  clickOnTheControl(*button);
  // Waits on isLoaded because form creates a window that is not there yet, which would hide a
  // click that opened nothing.
  if (!waitUntil([] { return platform::ui::isLoaded<Form4>(); })) {
    ADD_FAILURE() << "the register did not open";
    return nullptr;
  }
  Form4& r = platform::ui::form<Form4>();
  EXPECT_TRUE(settle(r));
  return &r;
}

}  // namespace testing_support
