// The rate register as a user meets it in the running program on the screens of 1600x1000
// and 1024x768: opened by "Curs &valutar", standing on the screen with its title whole and
// its controls in place, the keyboard its own; closed by its exit, which gives the keyboard
// back to the main window. Twice in one program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QWindow>
#include <memory>

#include "app/main_window.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "rates/rates_window.h"
#include "support/fixture.h"
#include "support/program_window.h"
#include "support/qstring_printer.h"
#include "support/screen_check.h"
#include "support/text_roads.h"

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
// its digits alone, is the day "&Adaugare" stores the rates for (Enter, its default button,
// or Alt+A), not the day the box showed before; "&Adaugare" held a little long, the keyboard
// repeating its key, stores them once: its repeats run no second "&Adaugare", which would
// refuse a second rate of the day with a message. The rows read back from `valute`.
TEST_F(RatesInTheProgram, ADayTypedAfterAClickIsTheDayTheRatesAreStoredFor) {
  const struct {
    QDate zi;
    QString tastat;
    int key;  // "&Adaugare"'s
    Qt::KeyboardModifiers modifiers;
    bool held;
  } cazuri[] = {{QDate(2025, 11, 3), "03/11/2025", Qt::Key_Return, Qt::NoModifier, false},
                {QDate::currentDate().addDays(-5), QDate::currentDate().addDays(-5).toString("ddMMyyyy"), Qt::Key_Return,
                 Qt::NoModifier, false},
                {QDate(2025, 11, 4), "04/11/2025", Qt::Key_A, Qt::AltModifier, true},
                {QDate(2025, 11, 5), "05/11/2025", Qt::Key_Return, Qt::NoModifier, true}};
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    for (const auto& c : cazuri) ASSERT_GE(folder.open().execute("delete from valute where data = ?", {c.zi}), 0);
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
    Form4& f = ui::form<Form4>();
    ASSERT_TRUE(settle(f));
    ASSERT_TRUE(hasTheKeyboard(f));
    for (const auto& c : cazuri) {
      SCOPED_TRACE(c.tastat.toStdString() + ", " +
                   QKeySequence(QKeyCombination(c.modifiers, Qt::Key(c.key))).toString().toStdString() +
                   (c.held ? " held" : ""));
      typeDateAfterClick(*f.Calendar1, c.tastat);
      EXPECT_EQ(f.Calendar1->value(), c.zi);
      mouseClick(*f.Text1);
      for (int key : {Qt::Key_4, Qt::Key_Period, Qt::Key_5}) keyboardKey(key);
      mouseClick(*f.Text2);
      for (int key : {Qt::Key_5, Qt::Key_Period, Qt::Key_1}) keyboardKey(key);
      if (!c.held) {
        keyboardKey(c.key, c.modifiers);  // "&Adaugare"
      } else {
        if (c.modifiers & Qt::AltModifier) keyOnTheKeyboard(Qt::Key_Alt, true);
        holdOnTheKeyboard(c.key);
        if (c.modifiers & Qt::AltModifier) keyOnTheKeyboard(Qt::Key_Alt, false);
      }
      // (A button's Alt+letter clicks it a moment after its press.)
      waitUntil([&] { return scalar(folder, "select count(*) from valute where data = ?", {c.zi}).toInt() > 0; });
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(scalar(folder, "select count(*) from valute where data = ?", {c.zi}).toInt(), 1);
      EXPECT_EQ(scalar(folder, "select usd from valute where data = ?", {c.zi}).toDouble(), 4.5);
      EXPECT_EQ(scalar(folder, "select euro from valute where data = ?", {c.zi}).toDouble(), 5.1);
      EXPECT_TRUE(boxes.shown().empty()) << "a message (an unexpected one fails the test with its text)";
    }
    ASSERT_TRUE(ui::click(f.Command55));  // its exit
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
  }
}

// A date pasted into the register's date box is read as the same characters typed: one that
// cannot be meant ("03/12/1120") is refused with a message, the box keeps the day it showed
// and "&Adaugare" stores the rates for that day, never for the year 1120; "03/11/2026" pasted
// by the box's menu is the day the rates are stored for. The rows read back from `valute`.
TEST_F(RatesInTheProgram, ADatePastedIntoTheRegisterIsTheDayTheRatesAreStoredForOrRefused) {
  const QDate azi = QDate::currentDate(), pastat(2026, 11, 3);
  for (const QDate& zi : {azi, pastat}) ASSERT_GE(folder.open().execute("delete from valute where data = ?", {zi}), 0);
  int beeps = 0;
  ui::setBeepHook([&] { ++beeps; });
  const std::shared_ptr<void> faraCarlig(nullptr, [](void*) { ui::setBeepHook({}); });
  RunningProgram program(kTestScreens.first());
  ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
  Form4& f = ui::form<Form4>();
  ASSERT_TRUE(settle(f));
  ASSERT_EQ(f.Calendar1->value(), azi);
  ui::DatePicker* text = f.Calendar1;
  const auto addRates = [&](const char* usd, const char* euro) {
    mouseClick(*f.Text1);
    for (const char* c = usd; *c; ++c) keyboardKey(*c);
    mouseClick(*f.Text2);
    for (const char* c = euro; *c; ++c) keyboardKey(*c);
    keyboardKey(Qt::Key_Return);  // "&Adaugare"
    ASSERT_TRUE(settle(f));
  };

  QApplication::clipboard()->setText(QStringLiteral("03/12/1120"));
  mouseClick(*text, QPoint(4, text->height() / 2));
  tapOnTheKeyboard(Qt::Key_A, Qt::ControlModifier);  // the whole date, to be replaced
  boxes.expect(dateRefusedMessage("03/12/1120"), platform::vbOK, "INFO");
  tapOnTheKeyboard(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(boxes.pending(), 0) << "the date refused, and told";
  EXPECT_EQ(f.Calendar1->value(), azi);
  EXPECT_EQ(f.Calendar1->text().toStdString(), azi.toString("dd/MM/yyyy").toStdString());
  addRates("4.5", "5.1");
  EXPECT_EQ(scalar(folder, "select count(*) from valute where data < ?", {QDate(1900, 1, 1)}).toInt(), 0);
  EXPECT_EQ(scalar(folder, "select usd from valute where data = ?", {azi}).toDouble(), 4.5);
  EXPECT_EQ(scalar(folder, "select euro from valute where data = ?", {azi}).toDouble(), 5.1);

  beeps = 0;
  QApplication::clipboard()->setText(QStringLiteral("03/11/2026"));
  ASSERT_TRUE(chooseContextMenuItem(text, QStringLiteral("Lipire")));
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(f.Calendar1->value(), pastat);
  addRates("4.6", "5.2");
  EXPECT_EQ(scalar(folder, "select count(*) from valute where data = ?", {pastat}).toInt(), 1);
  EXPECT_EQ(scalar(folder, "select usd from valute where data = ?", {pastat}).toDouble(), 4.6);
  EXPECT_EQ(scalar(folder, "select euro from valute where data = ?", {pastat}).toDouble(), 5.2);
  EXPECT_EQ(scalar(folder, "select usd from valute where data = ?", {azi}).toDouble(), 4.5) << "the other day kept";
  ASSERT_TRUE(ui::click(f.Command55));  // its exit
  ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
}

// The register's date box on the roads where a day the user never typed was stored: a date
// that cannot be meant ("31/11/2026") is refused with a message and the Return that ended it
// stores nothing, the typed text selected to be typed again ("17/12/26", completed); a
// partial date ("13/12") and Tab leave the box, the rates typed next going into their boxes;
// Esc on a date refused or half typed drops it and leaves the register open with the rates
// typed; the wheel over the box and clicks on it step no date; the year taken back by
// Backspace and typed again. The rows read back from `valute`.
TEST_F(RatesInTheProgram, ADayRefusedCompletedOrTakenBackIsTheDayTheRatesAreStoredFor) {
  const QDate tinut(2026, 12, 15), completat(2026, 12, 17), partial(2026, 12, 13), clic(2026, 11, 5),
      corectat(2026, 11, 3), gresit(2025, 11, 3);
  const auto rand = [&](const QDate& zi) {
    QStringList r;
    platform::db::Database db = folder.open();
    auto rs = db.openRecordset("select usd, euro from valute where data = ?", {zi});
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
      r << rs.value("usd").toString() + " | " + rs.value("euro").toString();
    return r.join(" / ").toStdString();
  };
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    for (const QDate& zi : {tinut, completat, partial, clic, corectat, gresit})
      ASSERT_GE(folder.open().execute("delete from valute where data = ?", {zi}), 0);
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
    Form4& f = ui::form<Form4>();
    ASSERT_TRUE(settle(f));
    ASSERT_TRUE(hasTheKeyboard(f));
    typeDateAfterClick(*f.Calendar1, "15/12/2026");
    ASSERT_EQ(f.Calendar1->value(), tinut);
    {
      SCOPED_TRACE("a date refused, then typed again");
      mouseClick(*f.Text1);
      typeOnTheKeyboard("4.7");
      mouseClick(*f.Text2);
      typeOnTheKeyboard("5.3");
      typeDateAfterClick(*f.Calendar1, "31/11/2026");
      boxes.expect(dateRefusedMessage("31/11/2026"), platform::vbOK, "INFO");
      typeOnTheKeyboard("{Return}");  // "&Adaugare", the default button
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_EQ(scalar(folder, "select count(*) from valute where usd = 4.7").toInt(), 0) << "nothing stored";
      EXPECT_EQ(f.Calendar1->value(), tinut);
      EXPECT_TRUE(f.Calendar1->hasFocus());
      EXPECT_EQ(f.Calendar1->selectedText().toStdString(), "31/11/2026");
      typeOnTheKeyboard("17/12/26{Return}");
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(rand(completat), "4.7 | 5.3");
      EXPECT_EQ(rand(tinut), "");
    }
    {
      SCOPED_TRACE("Esc on a date refused, on a date half typed");
      mouseClick(*f.Text1);
      typeOnTheKeyboard("4.8");
      typeDateAfterClick(*f.Calendar1, "31/11/2026");
      boxes.expect(dateRefusedMessage("31/11/2026"), platform::vbOK, "INFO");
      typeOnTheKeyboard("{Tab}");
      EXPECT_EQ(boxes.pending(), 0);
      // Esc drops the typing, and only that: the register stays, the rate typed kept.
      for (const char* typed : {"", "1/1"}) {
        if (*typed != 0) typeDateAfterClick(*f.Calendar1, typed);
        typeOnTheKeyboard("{Esc}");
        ASSERT_TRUE(settle(f));
        ASSERT_TRUE(ui::isLoaded<Form4>()) << "Esc closed the register";
        EXPECT_FALSE(f.Calendar1->isTyping());
        EXPECT_EQ(f.Calendar1->text().toStdString(), "17/12/2026");
        EXPECT_EQ(f.Text1->text().toStdString(), "4.8");
      }
      mouseClick(*f.Text1);
      f.Text1->clear();
    }
    {
      SCOPED_TRACE("a partial date, Tab, the rates");
      typeDateAfterClick(*f.Calendar1, "13/12");
      typeOnTheKeyboard("{Tab}4,5987{Tab}5,0112{Return}");
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(rand(partial), "4.5987 | 5.0112");
    }
    {
      SCOPED_TRACE("the wheel over the box, clicks on it");
      typeDateAfterClick(*f.Calendar1, "05/11/2026");
      mouseClick(*f.Text1);
      wheelOver(*f.Calendar1, 3);
      wheelOver(*f.Calendar1, -1);
      EXPECT_TRUE(f.Text1->hasFocus()) << "the wheel gives the date box no keyboard";
      typeOnTheKeyboard("4.6");
      for (int i = 0; i < 3; ++i) mouseClick(*f.Calendar1);
      EXPECT_EQ(f.Calendar1->value(), clic);
      mouseClick(*f.Text2);
      typeOnTheKeyboard("5.2{Return}");
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(rand(clic), "4.6 | 5.2");
    }
    {
      SCOPED_TRACE("the year taken back and typed again");
      typeDateAfterClick(*f.Calendar1, "03/11/2025");
      typeOnTheKeyboard("{Backspace}{Backspace}26{Tab}4.4{Tab}5{Return}");
      ASSERT_TRUE(settle(f));
      EXPECT_EQ(rand(corectat), "4.4 | 5");
      EXPECT_EQ(rand(gresit), "");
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

// The register's calendar, opened by a click on its button once the rates are typed, left by
// Return, Esc or Space held down 1.5 s as a user leans on it (the keyboard repeats it
// meanwhile): Return takes the day it shows, Esc keeps the day, and nothing more: the key
// is spent on the calendar, "&Adaugare" (the default button) does not run (no row stored,
// `valute` read back) and Esc does not close the register, which keeps the rates typed.
TEST_F(RatesInTheProgram, AKeyHeldOnTheCalendarIsSpentThere) {
  const QDate zi(2026, 12, 15);
  for (const QSize& size : kTestScreens) {
    SCOPED_TRACE(screenName(size).toStdString());
    ASSERT_GE(folder.open().execute("delete from valute where data = ?", {zi}), 0);
    const int randuri = scalar(folder, "select count(*) from valute").toInt();
    RunningProgram program(size);
    ASSERT_TRUE(ui::chooseMenuItem(program.main().xxxcurs));  // "Curs &valutar"
    Form4& f = ui::form<Form4>();
    ASSERT_TRUE(settle(f));
    ASSERT_TRUE(hasTheKeyboard(f));
    typeDateAfterClick(*f.Calendar1, "15/12/2026");
    mouseClick(*f.Text1);
    for (int key : {Qt::Key_4, Qt::Key_Period, Qt::Key_7}) keyboardKey(key);
    mouseClick(*f.Text2);
    for (int key : {Qt::Key_5, Qt::Key_Period, Qt::Key_3}) keyboardKey(key);
    for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
      SCOPED_TRACE(key == Qt::Key_Return ? "Return" : key == Qt::Key_Escape ? "Esc" : "Space");
      // The calendar's button, at the box's right end.
      mouseClick(*f.Calendar1, QPoint(f.Calendar1->width() - 6, f.Calendar1->height() / 2));
      QWidget* calendar = QApplication::activePopupWidget();
      ASSERT_NE(calendar, nullptr) << "the calendar opened";
      ASSERT_TRUE(waitUntil([&] { return calendar->windowHandle()->isExposed(); }));
      ASSERT_TRUE(settle(*calendar));
      holdOnTheKeyboard(key);
      // A calendar Space leaves open is closed by Esc, pressed and let go (its release may
      // go with the calendar; the first one may end what Space began in it).
      for (int tap = 0; tap < 3 && calendar->isVisible(); ++tap) {
        keyOnTheKeyboard(Qt::Key_Escape, true);
        keyOnTheKeyboard(Qt::Key_Escape, false);
        waitUntil([&] { return !calendar->isVisible(); }, 1000);
      }
      ASSERT_FALSE(calendar->isVisible());
      ASSERT_TRUE(ui::isLoaded<Form4>()) << "the register closed";
      ASSERT_TRUE(settle(f));
      EXPECT_TRUE(f.isVisible());
      EXPECT_EQ(f.Calendar1->value(), zi);
      EXPECT_EQ(f.Text1->text().toStdString(), "4.7");
      EXPECT_EQ(f.Text2->text().toStdString(), "5.3");
      EXPECT_EQ(scalar(folder, "select count(*) from valute").toInt(), randuri) << "a row was stored";
    }
    ASSERT_TRUE(ui::click(f.Command55));  // its exit
    ASSERT_TRUE(waitUntil([] { return !ui::isLoaded<Form4>(); }));
  }
}
