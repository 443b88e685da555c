// The login panel in the running program, as a user meets it on the screens of 1600x1000
// and 1024x768: its message boxes left by the keyboard.
#include <QLineEdit>

#include "app_fixture.h"
#include "platform/ui/menu.h"

using namespace testing_support;
namespace ui = platform::ui;

namespace {

class LoginInTheProgram : public ProgramScreenTest {};

}  // namespace

// "Schimbare utilizator", a wrong password, Enter ("Conectare" is the panel's default
// button): "Parola este incorectã!". The box, left by Return or by Esc, tapped or held down,
// stays closed: the key that closed it is spent there, its repeats too (a Return that reached
// the panel would try the password again and bring the box back), and the password box has
// the keyboard again.
TEST_F(LoginInTheProgram, TheWrongPasswordBoxLeftByAKeyStaysClosed) {
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    RunningProgram program(size);
    MDIForm1& m = program.main();
    ASSERT_TRUE(ui::chooseMenuItem(m.xxxschutil));  // "Schimbare utilizator"
    ASSERT_TRUE(settle(m));
    ASSERT_TRUE(m.Frame2->isVisible()) << "the login panel";
    const MsgBoxScript::ShownOnScreen onScreen(boxes);
    for (int closing : {Qt::Key_Return, Qt::Key_Escape})
      for (int heldMs : {0, kKeyHeldMs}) {
        SCOPED_TRACE(std::string(closing == Qt::Key_Return ? "Return" : "Esc") + (heldMs > 0 ? " held" : " tapped"));
        m.Text1->setText(QStringLiteral("gresita"));
        m.Text1->setFocus();
        ASSERT_TRUE(waitUntil([&] { return m.Text1->hasFocus(); }));
        EXPECT_EQ(messageBoxesLeftByKey(m, Qt::Key_Return, closing, heldMs).join(" / ").toStdString(),
                  "Parola este incorectã!");
        EXPECT_TRUE(m.Text1->hasFocus());
        EXPECT_TRUE(m.Frame2->isVisible()) << "nobody logged in";
      }
  }
}
