// The readable summary of the criteria.
#include <gtest/gtest.h>

#include <functional>

#include "search/criteria_summary.h"
#include "search_snapshot.h"

using search_test::interval;
using search_test::lista;
using search_test::CazText;

namespace {

// Compares the exact text that rezumat_criterii builds, blanks included, for one snapshot per
// case. Only ticked boxes count: the last case fills a list without its box and expects an empty
// text. Phrases follow a fixed order and are joined with a comma and a blank.
TEST(CriteriaSummary, PhrasesOfTheTickedCriteriaInTheirOrder) {
  // A lower bound of 0 with an upper one reads as a limit, so 0 to 80 gives "sub 80 m²", while 0
  // alone stays "de 0 m²". A single bound is printed as one value, whichever side it is on: up to
  // 4 gives "etajul 4", from 2 gives "etajul 2". A lone point as lower bound counts as 0. Rooms
  // are phrased item by item, 1 with "camerã" and 3 with "camere", each followed by a blank.
  const CazText cazuri[] = {
      {"Optiune A, B", [](CriteriiCautare& c) { c.bifat[3] = true; c.List3[9] = lista({"A", "B"}, {"A", "B"}); },
       "optiune A, B"},
      {"Zona any value", [](CriteriiCautare& c) { c.bifat[5] = true; c.List3[1] = lista({"A"}, {"<ORICE>"}); },
       "zona <ORICE>"},
      {"Utilitati any value", [](CriteriiCautare& c) { c.bifat[24] = true; c.List2 = lista({"APA"}, {"<ORICE>"}); },
       "<orice>"},
      {"Utilitati items in lower case",
       [](CriteriiCautare& c) { c.bifat[24] = true; c.List2 = lista({"A", "B"}, {"A", "B"}); }, "a, b"},
      {"Optiune then Zona",
       [](CriteriiCautare& c) {
         c.bifat[3] = c.bifat[5] = true;
         c.List3[9] = lista({"A"}, {"A"});
         c.List3[1] = lista({"C", "D"}, {"C", "D"});
       },
       "optiune A, zona C, D"},
      {"Imobil before Zona though ticked after",
       [](CriteriiCautare& c) {
         // Box 5 is zona and box 9 imobil, yet imobil comes first: the order of the phrases is not
         // that of the box numbers.
         c.bifat[5] = c.bifat[9] = true;
         c.List3[1] = lista({"C"}, {"C"});
         c.List3[6] = lista({"CASA"}, {"CASA"});
       },
       "imobil CASA, zona C"},
      {"Camere 1 and 3", [](CriteriiCautare& c) { c.bifat[16] = true; c.List3[11] = lista({"1", "2", "3"}, {"1", "3"}); },
       "1 camerã , 3 camere "},
      {"Camere 1", [](CriteriiCautare& c) { c.bifat[16] = true; c.List3[11] = lista({"1"}, {"1"}); }, "1 camerã "},
      {"Etaj 0 to 4", [](CriteriiCautare& c) { interval(c, 17, 12, "0", "4"); }, "la cel mult etajul 4"},
      {"Etaj 2 to 4", [](CriteriiCautare& c) { interval(c, 17, 12, "2", "4"); }, "etajul 2 - 4"},
      {"Etaj to 4", [](CriteriiCautare& c) { interval(c, 17, 12, "", "4"); }, "etajul 4"},
      {"Etaj from 2", [](CriteriiCautare& c) { interval(c, 17, 12, "2", ""); }, "etajul 2"},
      {"Nivel 0 to 10", [](CriteriiCautare& c) { interval(c, 18, 14, "0", "10"); }, "cu cel mult 10 nivele"},
      {"Nivel 3 to 10", [](CriteriiCautare& c) { interval(c, 18, 14, "3", "10"); }, "3 - 10 nivele"},
      {"Nivel 3", [](CriteriiCautare& c) { interval(c, 18, 14, "3", ""); }, "3 nivele"},
      {"Suprafata 0 to 80", [](CriteriiCautare& c) { interval(c, 10, 6, "0", "80"); }, "suprafata sub 80 m²"},
      {"Suprafata 0 alone", [](CriteriiCautare& c) { interval(c, 10, 6, "0", ""); }, "suprafata de 0 m²"},
      {"Suprafata 50.5 to 80", [](CriteriiCautare& c) { interval(c, 10, 6, "50.5", "80"); },
       "suprafata 50.5 - 80 m²"},
      {"lower bound that is no number", [](CriteriiCautare& c) { interval(c, 10, 6, ".", "80"); },
       "suprafata sub 80 m²"},
      {"Supr teren", [](CriteriiCautare& c) { interval(c, 2, 0, "100", "200"); }, "suprafata teren 100 - 200 m²"},
      {"Supr spatiu", [](CriteriiCautare& c) { interval(c, 12, 2, "0", "50"); }, "suprafata spatiu sub 50 m²"},
      {"Pret 0 to 50000 EURO", [](CriteriiCautare& c) { interval(c, 11, 8, "0", "50000"); c.Combo2 = 1; },
       "pretul sub 50000 EURO"},
      {"Pret 100 LEI/m2", [](CriteriiCautare& c) { interval(c, 11, 8, "100", ""); c.Combo2 = 3; },
       "cu pretul de 100 LEI/m²"},
      {"Etaj intermediar then Pret",
       [](CriteriiCautare& c) {
         // This phrase ends in a blank of its own, which is why the expected text has a space
         // before the comma.
         c.bifat[22] = true;
         interval(c, 11, 8, "1", "2");
         c.Combo2 = 2;
       },
       "etaj intermediar , pretul 1 - 2 USD"},
      {"Agent then Agentie",
       [](CriteriiCautare& c) {
         c.bifat[45] = c.bifat[46] = true;
         // The list numbers do not follow the box numbers: box 45 goes with List3[22], box 46 with
         // List3[20].
         c.List3[22] = lista({"A", "B"}, {"A", "B"});
         c.List3[20] = lista({"C"}, {"C"});
       },
       "agent A, B, agentia C"},
      {"client, phone, code, day",
       [](CriteriiCautare& c) {
         // Typed texts keep their case, unlike the utilities, which are put in lower case even for
         // <ORICE>. The day is written with a short month name, 01/mar/2024.
         c.bifat[0] = c.bifat[1] = c.bifat[4] = c.bifat[21] = true;
         c.Text0[0] = "Pop";
         c.Text0[1] = "0722";
         c.Combo3 = "A12";
         c.DTPicker1 = QDate(2024, 3, 1);
       },
       "client Pop, telefon client 0722, cod A12, 01/mar/2024"},
      {"a whole search",
       [](CriteriiCautare& c) {
         c.bifat[3] = c.bifat[5] = c.bifat[16] = true;
         c.List3[9] = lista({"A", "B"}, {"A", "B"});
         c.List3[1] = lista({"C"}, {"C"});
         // A single 2 gives "2 camere" with its closing blank, so the price phrase follows after a
         // blank and a comma.
         c.List3[11] = lista({"2"}, {"2"});
         interval(c, 11, 8, "0", "50000");
         c.Combo2 = 1;
       },
       "optiune A, B, zona C, 2 camere , pretul sub 50000 EURO"},
      {"items of an unticked criterion", [](CriteriiCautare& c) { c.List3[9] = lista({"A"}, {"A"}); }, ""},
  };
  for (const CazText& c : cazuri) {
    SCOPED_TRACE(c.nume);
    CriteriiCautare criterii;
    c.completeaza(criterii);
    // The expected texts hold ã and ², so they are decoded as UTF-8 before the comparison.
    EXPECT_EQ(rezumat_criterii(criterii), QString::fromUtf8(c.text));
  }
}

}  // namespace
