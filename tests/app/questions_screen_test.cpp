// Every button of the program that asks before it deletes or changes, pressed by its key held
// down 1.5 s as a user leans on it, in the running program (under xcb the X server's keyboard,
// which repeats the key meanwhile): the question stays open, unanswered by the repeats, and
// nothing is deleted or changed; F5 held on the main window opens the browser, whose own F5
// never runs on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "app/main_window.h"
#include "browser/browser_window.h"
#include "detail/detail_window.h"
#include "platform/format.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "rates/rates_window.h"
#include "support/program_window.h"
#include "support/screen_check.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using namespace testing_support;

namespace {

class QuestionsInTheProgram : public ProgramScreenTest {
 protected:
  qlonglong count(const char* sql) { return scalar(folder, QString::fromLatin1(sql)).toLongLong(); }
};

}  // namespace

TEST_F(QuestionsInTheProgram, AKeyHeldOnWhatAsksLeavesTheQuestionOpenOnScreen) {
  // A day with offers and its rates: "Modificare" of its rates asks first.
  const QDate zi = scalar(folder, "select min(data) from vanzari").toDate();
  ASSERT_TRUE(zi.isValid());
  if (scalar(folder, "select count(*) from valute where data = ?", {zi}).toInt() == 0) {
    ASSERT_EQ(folder.open().execute("insert into valute (data, usd, euro) values (?, 4.5, 5.1)", {zi}), 1);
  }
  RunningProgram program(oneTestScreen(kLargeScreen));
  MDIForm1& m = program.main();
  ASSERT_TRUE(settle(m));
  const QString ziText = platform::Format(zi, QStringLiteral("dd/mmm/yyyy"));
  struct Question {
    const char* road;
    std::function<void()> prepare;  // the window open, the keyboard where the key presses the button
    int key;
    Qt::KeyboardModifiers modifiers;
    QString asks;  // the question's start; empty: none may come
    const char* rows;  // what it would delete or change, counted
  };
  const Question questions[] = {
      {"F5 held on the main window",
       [&] {
         ui::activate(&m);
         ASSERT_TRUE(hasTheKeyboard(m));
       },
       Qt::Key_F5, Qt::NoModifier, QString(), "select count(*) from vanzari"},
      {"Stergere linie selectatã (Ctrl+D) in the browser",
       [&] {
         // The browser F5 opened, on every offer.
         Form2& b = ui::form<Form2>();
         ASSERT_TRUE(settle(b));
         searchEveryOffer(b);
         b.TDBGrid1->view()->setFocus();
         ASSERT_TRUE(hasTheKeyboard(b));
       },
       Qt::Key_D, Qt::ControlModifier, QStringLiteral("Confirmati stergerea"), "select count(*) from vanzari"},
      {"Stergere of the detail window (Return)",
       [&] {
         Form2& b = ui::form<Form2>();
         b.xpre2_Click();
         Form7& d = ui::form<Form7>();
         ASSERT_TRUE(settle(d));
         d.Command4->setFocus();
         ASSERT_TRUE(hasTheKeyboard(d));
       },
       Qt::Key_Return, Qt::NoModifier, QStringLiteral("Confirmati stergerea"), "select count(*) from vanzari"},
      {"Stergere of the rates register (Return)",
       [&] {
         if (ui::isLoaded<Form7>()) ui::form<Form7>().Command2_Click();
         ASSERT_TRUE(settle(ui::form<Form2>()));
         ui::form<Form2>().xxcursvl_Click();  // "Curs valutar" of the browser
         Form4& r = ui::form<Form4>();
         ASSERT_TRUE(settle(r));
         takeRateRow(r, zi);
         r.Command3->setFocus();
         ASSERT_TRUE(hasTheKeyboard(r));
       },
       Qt::Key_Return, Qt::NoModifier,
       QStringLiteral("Confirmati stergerea cursurilor valutare din data de '") + ziText + "'?",
       "select count(*) from valute"},
      {"Modificare of a day with offers (Return on the default button)",
       [&] {
         Form4& r = ui::form<Form4>();
         takeRateRow(r, zi);
         r.Text1->setText(QStringLiteral("4.61"));
         r.Text1->setFocus();
         ASSERT_TRUE(hasTheKeyboard(r));
       },
       Qt::Key_Return, Qt::NoModifier,
       QString::fromUtf8("Aceastã modificare va afecta pretul imobilelor introduse in data ") + ziText,
       "select count(*) from valute where usd = 4.61"},
  };
  for (const Question& q : questions) {
    SCOPED_TRACE(q.road);
    q.prepare();
    if (HasFatalFailure()) return;
    const qlonglong rows = count(q.rows);
    QuestionUnderAHeldKey seen;
    {
      MsgBoxScript::ShownOnScreen onScreen(boxes);
      seen = questionUnderAHeldKey(q.key, q.modifiers);
    }
    if (q.asks.isEmpty()) {
      EXPECT_TRUE(seen.shown.isEmpty()) << "asked: " << seen.shown.join(" | ").toStdString();
    } else {
      ASSERT_EQ(seen.shown.size(), 1) << seen.shown.join(" | ").toStdString();
      EXPECT_TRUE(seen.shown.first().startsWith(q.asks)) << seen.shown.first().toStdString();
      EXPECT_TRUE(seen.leftOpen) << "the question was answered by the key held";
    }
    EXPECT_EQ(count(q.rows), rows);
  }
  EXPECT_TRUE(ui::isLoaded<Form2>()) << "F5 opened the browser";
}
