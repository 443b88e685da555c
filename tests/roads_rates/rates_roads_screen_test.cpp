// Where the keys go that a user types on without waiting, or after a moment's pause (the first key
// 0.2 to 1 s after the gesture, past every step the program puts off to its timers), on the roads
// through the rate register in the running program: opened by the refusal of "Adãugare" (F9) and
// "Modificare" (F12) on a day without rates, on the offers and on the requests ("cumparari");
// closed by Esc, "&Iesire" and "I&nchide" over the requests window with the keyboard in "Client"
// or in the price; its own refusal of a day it has. Each key reaches, in order, the box the
// gesture sends it to; none reaches the window the gesture covered or the one it closed, none is
// lost (every key's press is counted in). Each box is read, and the rows stored afterwards are
// read back with the agency's values: their day, code and prices. The paces and what the tables
// share: tests/support/keyboard_roads.h.
#include <gtest/gtest.h>

#include "platform/format.h"
#include "support/keyboard_roads.h"
#include "support/keys_and_mouse.h"

using keyboard_roads::KeyboardRoadsInTheProgram;

namespace {

using namespace keyboard_roads;

// The register closed by one of its ways with the keyboard in one of the boxes, on the
// requests.
Road closed(const char* name, const char* how, char mark, bool inThePrice) {
  const RegisterClose c{how, mark, inThePrice, "cumparari"};
  return {name, [c](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { registerClosed(t, m, p, c); }};
}
Road requestOnADayWithoutRates(const char* name, const char* where) {
  return {name,
          [where](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
            onADayWithoutRates(t, m, p, false, where, QStringLiteral("cumparari"));
          },
          false, true};
}

// "&Adaugare" (Alt+A) in the register opened over the offers window by its toolbar button, on
// today, which has its rates: the refusal answered by Return, the digit typed on goes on in the
// USD box after the rate left there, caret and text as left; nothing stored, today's rates as
// they were. Esc closes the register, the offers window has the keyboard again.
void registerRefusesADayItHas(KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
  Form1& f = t.offers(m);
  Form4* opened = registerByTheToolbarButton(f);  // "Curs valutar"
  ASSERT_NE(opened, nullptr);
  Form4& r = *opened;
  ASSERT_TRUE(hasKeys(r.Text1)) << keyboardOn();
  typeOnTheKeyboard("{Ctrl+A}4.70");
  {
    const MsgBoxScript::ShownOnScreen onScreen(t.boxes);
    EXPECT_EQ(askAndTypeOn(p, "{Alt+A}", "{Return}", "1"),
              QStringList{"Valutele din data '" + platform::Format(QDate::currentDate(), "dd-mmm-yyyy") +
                          "' au fost introduse!"});
  }
  EXPECT_TRUE(settle(r));
  EXPECT_EQ(str(r.Text1->text()), "4.701");
  EXPECT_TRUE(hasKeys(r.Text1)) << keyboardOn();
  const QVariantList today = {QDate::currentDate()};
  EXPECT_EQ(scalar(t.folder, "select count(*) from valute where data = ?", today).toInt(), 1);
  EXPECT_NEAR(scalar(t.folder, "select usd from valute where data = ?", today).toDouble(), kUsdToday, 1e-9);
  tapOnTheKeyboard(Qt::Key_Escape);
  t.registerGone();
  t.settled(f);
  EXPECT_TRUE(hasTheKeyboard(f));
}

const Road kRoads[] = {
    {"AddingOnADayWithoutRatesWithTheKeyboardInData",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, false, "Data"); }, false,
     true},
    {"AddingOnADayWithoutRatesWithTheKeyboardInThePrice",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, false, "the price"); },
     false, true},
    {"AddingOnADayWithoutRatesWithTheKeyboardInCod",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, false, "Cod"); }, false,
     true},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInData",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, true, "Data"); }, false,
     true},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInThePrice",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, true, "the price"); },
     false, true},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInCod",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, true, "Cod"); }, false,
     true},
    closed("RequestsTheRegisterClosedByEscWithTheKeyboardInClient", "Esc", 'E', false),
    closed("RequestsTheRegisterClosedByEscWithTheKeyboardInThePrice", "Esc", 'E', true),
    closed("RequestsTheRegisterClosedByIesireWithTheKeyboardInClient", "its button", 'B', false),
    closed("RequestsTheRegisterClosedByIesireWithTheKeyboardInThePrice", "its button", 'B', true),
    closed("RequestsTheRegisterClosedByInchideWithTheKeyboardInClient", "Inchide", 'N', false),
    closed("RequestsTheRegisterClosedByInchideWithTheKeyboardInThePrice", "Inchide", 'N', true),
    requestOnADayWithoutRates("RequestsAddingOnADayWithoutRatesWithTheKeyboardInData", "Data"),
    requestOnADayWithoutRates("RequestsAddingOnADayWithoutRatesWithTheKeyboardInThePrice", "the price"),
    {"TheRegistersRefusalOfADayItHas", registerRefusesADayItHas, false, true},
};

}  // namespace

TEST_P(KeyboardRoadsInTheProgram, KeysTypedOnReachTheBoxTheGestureSendsThemTo) { runRoad(*this, kRoads[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(EveryRoad, KeyboardRoadsInTheProgram,
                         ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kRoads[info.param].name); });
