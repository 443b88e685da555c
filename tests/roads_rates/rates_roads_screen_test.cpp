// Where the keys go that a user types on without waiting, or after a moment's pause (the first key
// 0.2 to 1 s after the gesture, past every step the program puts off to its timers), on the roads
// through the rate register in the running program: opened by the refusal of "Adãugare" (F9) and
// "Modificare" (F12) on a day without rates, on the offers and on the requests ("cumparari"), and
// closed by Esc, "&Iesire" and "I&nchide" over the requests window with the keyboard in "Client" or
// in the price. Each key reaches, in order, the box the gesture sends it to; none reaches the
// window the gesture covered or the one it closed, none is lost (every key's press is counted in).
// Each box is read, and the rows stored afterwards are read back with the agency's values: their
// day, code and prices. The paces and what the tables share: tests/support/keyboard_roads.h.
#include <gtest/gtest.h>

#include "support/keyboard_roads.h"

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
  return {name, [where](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) {
            onADayWithoutRates(t, m, p, false, where, QStringLiteral("cumparari"));
          }};
}

const Road kRoads[] = {
    {"AddingOnADayWithoutRatesWithTheKeyboardInData",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, false, "Data"); }},
    {"AddingOnADayWithoutRatesWithTheKeyboardInThePrice",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, false, "the price"); }},
    {"AddingOnADayWithoutRatesWithTheKeyboardInCod",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, false, "Cod"); }},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInData",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, true, "Data"); }},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInThePrice",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, true, "the price"); }},
    {"ModifyingOnADayWithoutRatesWithTheKeyboardInCod",
     [](KeyboardRoadsInTheProgram& t, MDIForm1& m, const Pace& p) { onADayWithoutRates(t, m, p, true, "Cod"); }},
    closed("RequestsTheRegisterClosedByEscWithTheKeyboardInClient", "Esc", 'E', false),
    closed("RequestsTheRegisterClosedByEscWithTheKeyboardInThePrice", "Esc", 'E', true),
    closed("RequestsTheRegisterClosedByIesireWithTheKeyboardInClient", "its button", 'B', false),
    closed("RequestsTheRegisterClosedByIesireWithTheKeyboardInThePrice", "its button", 'B', true),
    closed("RequestsTheRegisterClosedByInchideWithTheKeyboardInClient", "Inchide", 'N', false),
    closed("RequestsTheRegisterClosedByInchideWithTheKeyboardInThePrice", "Inchide", 'N', true),
    requestOnADayWithoutRates("RequestsAddingOnADayWithoutRatesWithTheKeyboardInData", "Data"),
    requestOnADayWithoutRates("RequestsAddingOnADayWithoutRatesWithTheKeyboardInThePrice", "the price"),
};

}  // namespace

TEST_P(KeyboardRoadsInTheProgram, KeysTypedOnReachTheBoxTheGestureSendsThemTo) { runRoad(*this, kRoads[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(EveryRoad, KeyboardRoadsInTheProgram,
                         ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kRoads[info.param].name); });
