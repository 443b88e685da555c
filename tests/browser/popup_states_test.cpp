// The record items of the grid pop-ups as a table: procedure, view, current row,
// selection, account and grid, and what each item becomes.
#include <gtest/gtest.h>

#include <functional>

#include "browser/popup_states.h"

namespace {

// Shorthands of an item's expected settings ("-" leaves a setting unchanged).
StareElement e(std::optional<bool> vizibil, std::optional<bool> activ = std::nullopt,
               std::optional<QString> titlu = std::nullopt) {
  // An argument left out becomes nullopt, which differs from false: e(true) expects the visible
  // setting alone, while e(true, false) also expects the item to be disabled and still says
  // nothing about its caption.
  return {vizibil, activ, titlu};
}

// These two hold the "ã" through QStringLiteral, while the captions in the table are plain
// literals that QString decodes as UTF-8. The file must therefore stay in UTF-8, or the expected
// captions stop matching.
const QString kNT = QStringLiteral("Netranzactionatã -> Tranzactionatã");
const QString kTN = QStringLiteral("Tranzactionatã -> Netranzactionatã");

// The row of offers "12A", one selected, view of rows not transacted, no correlation.
ContextMeniuPopup rand_oferta() {
  // Fields not set here keep the defaults of ContextMeniuPopup, and the cases rely on them, so a
  // changed default can alter the expected result of many cases at once.
  ContextMeniuPopup c;
  c.are_randuri = true;
  c.randuri_selectate = 1;
  c.cod = QStringLiteral("12A");
  return c;
}

// One row of the table. The context function receives the context built by rand_oferta() and
// changes just the fields that set the case apart; std::function lets lambdas of different types
// share one array.
struct Caz {
  const char* nume;
  ProceduraMeniu procedura;
  std::function<void(ContextMeniuPopup&)> context;
  StareMeniu asteptat;
};

// Builds the text shown when a comparison fails. A setting that is not set prints nothing, so it
// can be told from false: xcor with e(true, std::nullopt, "Corelatii") prints as xcor{shown
// "Corelatii"}. An empty menu gives an empty string.
std::string descrie(const StareMeniu& s) {
  std::string out;
  for (const auto& [nume, el] : s) {
    out += nume.toStdString() + "{";
    // The outer test asks whether the setting exists and the inner one reads its value;
    // dereferencing an empty optional would be undefined behaviour.
    out += el.vizibil ? (*el.vizibil ? "shown " : "hidden ") : "";
    out += el.activ ? (*el.activ ? "enabled " : "disabled ") : "";
    out += el.titlu ? "\"" + el.titlu->toStdString() + "\"" : "";
    out += "} ";
  }
  return out;
}

}  // namespace

TEST(PopupStates, EachProcedureForEachViewRowAccountAndGrid) {
  const auto arata = e(true);
  // Each expected list is the complete result, since the whole menus are compared: an extra item,
  // a missing one, or a setting written where nullopt is expected fails the case.
  const Caz cazuri[] = {
      {"not transacted view, plain row", ProceduraMeniu::RandTabel1, [](ContextMeniuPopup&) {},
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxxnimic444", arata},
        {"xxoptranz", e(true, true, kNT)},
        {"xdeletelinie", e(true, true, "Sterge ofertã cod 12A")},
        {"xanulare_linie", e(true, true, "Anulare ofertã cod 12A")},
        {"xcor", e(true, std::nullopt, "Corelatii pentru codul 12A")}}},
      {"correlation on: the row items disabled, their captions kept", ProceduraMeniu::RandTabel1,
       [](ContextMeniuPopup& c) { c.corelatii = true; },
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxxnimic444", arata},
        {"xxoptranz", e(true, false)},
        {"xdeletelinie", e(true, false, "Sterge ofertã cod 12A")},
        {"xanulare_linie", e(true, false)},
        {"xcor", e(true, std::nullopt, "Corelatii pentru codul 12A")}}},
      {"cancelled view: only reconsider", ProceduraMeniu::RandTabel1,
       [](ContextMeniuPopup& c) {
         c.anulate = true;
         c.rand_anulat = true;
       },
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxxnimic444", arata},
        {"xxoptranz", e(true, false, kNT)},
        {"xdeletelinie", e(true, false, "Sterge ofertã cod 12A")},
        {"xanulare_linie", e(true, true, "Reconsiderare ofertã cod 12A")},
        {"xcor", e(true, false, "Corelatii pentru codul 12A")}}},
      {"transacted view: only transact back", ProceduraMeniu::RandTabel1,
       [](ContextMeniuPopup& c) {
         c.netranzactionate = false;
         // With this set, xcor is expected to be explicitly disabled, whereas the plain row leaves
         // its enabled setting untouched.
         c.tranzactionate_ales = true;
         c.rand_tranzactionat = true;
       },
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxxnimic444", arata},
        {"xxoptranz", e(true, true, kTN)},
        {"xdeletelinie", e(true, false, "Sterge ofertã cod 12A")},
        {"xanulare_linie", e(true, false, "Anulare ofertã cod 12A")},
        {"xcor", e(true, false, "Corelatii pentru codul 12A")}}},
      {"transacted and cancelled row reads Anulare (transacted test first)", ProceduraMeniu::RandTabel1,
       [](ContextMeniuPopup& c) {
         // tranzactionate_ales keeps its default here, unlike in the case above, and xcor then
         // gets no enabled setting at all.
         c.netranzactionate = false;
         c.rand_tranzactionat = true;
         c.rand_anulat = true;
       },
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxxnimic444", arata},
        {"xxoptranz", e(true, true, kTN)},
        {"xdeletelinie", e(true, false, "Sterge ofertã cod 12A")},
        {"xanulare_linie", e(true, false, "Anulare ofertã cod 12A")},
        {"xcor", e(true, std::nullopt, "Corelatii pentru codul 12A")}}},
      {"requests without a code: short captions", ProceduraMeniu::RandTabel1,
       [](ContextMeniuPopup& c) {
         // The table name switches the noun from "ofertã" to "cerere", and the empty code drops
         // the whole tail, so "Corelatii pentru codul 12A" shrinks to "Corelatii".
         c.tabel = "cumparari";
         c.cod.clear();
       },
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxxnimic444", arata},
        {"xxoptranz", e(true, true, kNT)},
        {"xdeletelinie", e(true, true, "Sterge cerere")},
        {"xanulare_linie", e(true, true, "Anulare cerere")},
        {"xcor", e(true, std::nullopt, "Corelatii")}}},
      {"grid 1 without rows: the row captions kept", ProceduraMeniu::RandTabel1,
       [](ContextMeniuPopup& c) {
         // The code is still "12A", yet no caption containing it is expected. The caption of
         // xxoptranz is still written, as it names the direction of the change and not the row.
         // Zero selected rows keep the items visible; two hide them.
         c.are_randuri = false;
         c.randuri_selectate = 0;
       },
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxxnimic444", arata},
        {"xxoptranz", e(true, true, kNT)},
        {"xdeletelinie", e(true, true)},
        {"xanulare_linie", e(true, true)},
        {"xcor", arata}}},
      {"two rows selected: the seven items hidden", ProceduraMeniu::RandTabel1,
       [](ContextMeniuPopup& c) { c.randuri_selectate = 2; },
       {{"xpre2", e(false)}, {"xxxout3", e(false)}, {"xxxnimic444", e(false)}, {"xxoptranz", e(false)},
        {"xdeletelinie", e(false)}, {"xanulare_linie", e(false)}, {"xcor", e(false)}}},
      {"grid 2 of offers holds requests", ProceduraMeniu::RandTabel2, [](ContextMeniuPopup& c) { c.cod = "C7"; },
       {{"w1w1", arata},
        {"x2_anulare", e(true, std::nullopt, "Anulare cerere cod C7")},
        {"xxx2_tranz__x", e(true, std::nullopt, "Tranzactionare cerere cod C7")},
        {"xxx2_ster_x", e(true, std::nullopt, "Stergere cerere cod C7")}}},
      {"grid 2 of requests holds offers, never disabled (cancelled view, account user)", ProceduraMeniu::RandTabel2,
       [](ContextMeniuPopup& c) {
         // Four fields change together: the table and the empty code shape the captions, while the
         // cancelled view and the account must leave the enabled settings unset.
         c.tabel = "cumparari";
         c.cod.clear();
         c.anulate = true;
         c.cont = "user";
       },
       {{"w1w1", arata},
        {"x2_anulare", e(true, std::nullopt, "Anulare ofertã")},
        {"xxx2_tranz__x", e(true, std::nullopt, "Tranzactionare ofertã")},
        {"xxx2_ster_x", e(true, std::nullopt, "Stergere ofertã")}}},
      {"grid 2 with two rows selected", ProceduraMeniu::RandTabel2, [](ContextMeniuPopup& c) { c.randuri_selectate = 2; },
       {{"w1w1", e(false)}, {"x2_anulare", e(false)}, {"xxx2_tranz__x", e(false)}, {"xxx2_ster_x", e(false)}}},
      {"account user: six items hidden", ProceduraMeniu::Cont, [](ContextMeniuPopup& c) { c.cont = "user"; },
       {{"xpre2", e(false)}, {"xxxout3", e(false)}, {"xxoptranz", e(false)}, {"xdeletelinie", e(false)},
        {"xanulare_linie", e(false)}, {"xxxnimic444", e(false)}}},
      {"account admin: six items shown", ProceduraMeniu::Cont, [](ContextMeniuPopup& c) { c.cont = "admin"; },
       {{"xpre2", arata}, {"xxxout3", arata}, {"xxoptranz", arata}, {"xdeletelinie", arata},
        {"xanulare_linie", arata}, {"xxxnimic444", arata}}},
      {"the current database: nothing changes", ProceduraMeniu::BazaDate, [](ContextMeniuPopup&) {}, {}},
      {"an old database: the seven items hidden", ProceduraMeniu::BazaDate,
       [](ContextMeniuPopup& c) { c.baza_curenta = false; },
       {{"xpre2", e(false)}, {"xxxout3", e(false)}, {"xxxnimic444", e(false)}, {"xxoptranz", e(false)},
        {"xdeletelinie", e(false)}, {"xanulare_linie", e(false)}, {"xcor", e(false)}}},
  };
  for (const Caz& caz : cazuri) {
    SCOPED_TRACE(caz.nume);
    // A fresh context for each case keeps one case's changes from leaking into the next, so cases
    // can be added or reordered freely.
    ContextMeniuPopup c = rand_oferta();
    caz.context(c);
    const StareMeniu s = stare_meniu_popup(caz.procedura, c);
    // EXPECT_EQ lets the loop go on after a failure, so one run reports all failing cases, each
    // with its name from SCOPED_TRACE.
    EXPECT_EQ(s, caz.asteptat) << descrie(s);
  }
}

// Hiding items by account belongs to ProceduraMeniu::Cont. The two results are compared only with
// each other, so this test proves that they agree, and the table above checks the actual values.
TEST(PopupStates, TheRowStateMenuDoesNotLookAtTheAccount) {
  ContextMeniuPopup admin = rand_oferta(), user = rand_oferta();
  admin.cont = "admin";
  user.cont = "user";
  EXPECT_EQ(stare_meniu_popup(ProceduraMeniu::RandTabel1, admin), stare_meniu_popup(ProceduraMeniu::RandTabel1, user));
}
