// The condition of the criteria search: the statement pieces and their values, the clause
// of every criterion kind (rendered with its values as literals), the run order and the
// refusals.
#include <gtest/gtest.h>

#include <functional>

#include "search/bound_sql.h"
#include "search/criteria_clauses.h"
#include "search/search_statement.h"
#include "search_snapshot.h"

using search_test::interval;
using search_test::lista;
using search_test::CazText;

namespace {

// Builds the condition for one snapshot and returns it with its values written in as literals, so
// a test can compare plain text. The refusal check does not stop the test: a refused snapshot
// reports its message and then gives back the empty condition, which fails the caller's comparison
// as well.
QString rendered(const CriteriiCautare& c) {
  const CriteriiSql r = text_criterii(c);
  EXPECT_FALSE(r.refuz) << r.refuz->mesaj.toStdString();
  return r.criterii.rendered();
}

// A question mark counts as a placeholder only outside quotes and square brackets. Of the five in
// the finished text, [a?] and '?' are left alone and the other three take the bound values from
// left to right. Strings are rendered quoted, with inner quotes doubled, and numbers bare.
TEST(BoundSql, PlaceholdersOutsideQuotesAndBracketsTakeTheValuesInOrder) {
  BoundSql s("select * from vanzari where [a?] = '?' and x = ");
  // Each bind adds one placeholder to the text and one value to params, so the two stay in step as
  // long as text and values are added in the same order.
  s.bind(QStringLiteral("O'Brien"));
  s += " and y between ";
  s.bind(2.5);
  s += " and ";
  s.bind(qlonglong(7));
  EXPECT_EQ(s.params.size(), 3);
  EXPECT_EQ(s.rendered(), "select * from vanzari where [a?] = '?' and x = 'O''Brien' and y between 2.5 and 7");

  BoundSql front("a = ");
  front.bind(QStringLiteral("1"));
  front += " and ";
  // The values of the front piece must go before those already held, not only its text. If '1'
  // were put at the end of params, the first placeholder would render as 'O''Brien' and each later
  // one would be off by one.
  s.prepend(front);
  EXPECT_EQ(s.params.size(), 4);
  EXPECT_TRUE(s.rendered().startsWith("a = '1' and select"));

  // The length is counted in the text with placeholders, where a value is a single question mark
  // however long it renders. Cutting these six characters takes away the 7 and brings params from
  // four back to three; a value left behind would no longer match any placeholder.
  s.chop(QStringLiteral(" and ?").size());  // the last placeholder goes with its text
  EXPECT_EQ(s.params.size(), 3);
  EXPECT_TRUE(s.rendered().endsWith("y between 2.5"));
}

// Each case fills a fresh snapshot and gives the exact clause expected. The clauses keep their
// closing "and", since the builder only joins them and the statement adds its own conditions after
// them.
TEST(CriteriaClauses, EachCriterionKindGivesItsClause) {
  // Rules the cases pin down: a single typed bound serves as both ends, so 4 alone gives "between
  // 4 and 4", and a typed 0 is a real bound. Etaj bounds are rounded to whole numbers, 2.4 to 2.6
  // becoming 2 to 3. Prices 10.004 and 10.001 agree to the hundredth, so they are accepted and
  // swapped into rising order. List items follow the order of the list, not of the choice, and a
  // chosen <ORICE> overrides the other items. The code clause first narrows by ranges, one of them
  // for codes starting with a blank, then compares the trimmed code.
  const CazText exemple[] = {
      {"Zona A and B", [](CriteriiCautare& c) { c.bifat[5] = true; c.List3[1] = lista({"A", "B", "C"}, {"A", "B"}); },
       "(instr(lista_panou([Zona]),'<A>')<>0 or instr(lista_panou([Zona]),'<B>')<>0 or "
       "instr(lista_panou([Zona]), '<ORICE>')<>0) and "},
      {"Zona any value",
       [](CriteriiCautare& c) { c.bifat[5] = true; c.List3[1] = lista({"A", "B"}, {"<ORICE>"}); },
       "len(lista_panou([Zona])) <> 0 And "},
      {"any value with other items",
       [](CriteriiCautare& c) { c.bifat[5] = true; c.List3[1] = lista({"A", "B"}, {"<ORICE>", "B"}); },
       "len(lista_panou([Zona])) <> 0 And "},
      {"three items in list order",
       [](CriteriiCautare& c) { c.bifat[3] = true; c.List3[9] = lista({"C", "B", "A"}, {"A", "B", "C"}); },
       "(instr(lista_panou([Optiune]),'<C>')<>0 or instr(lista_panou([Optiune]),'<B>')<>0 or "
       "instr(lista_panou([Optiune]),'<A>')<>0 or instr(lista_panou([Optiune]), '<ORICE>')<>0) and "},
      {"items of an unticked list", [](CriteriiCautare& c) { c.List3[1] = lista({"A"}, {"A"}); }, ""},
      {"Utilitati", [](CriteriiCautare& c) { c.bifat[24] = true; c.List2 = lista({"APA"}, {"APA"}); },
       "(instr(lista_panou([utilitati]),'<APA>')<>0 or instr(lista_panou([utilitati]), '<ORICE>')<>0) and "},
      {"Utilitati any", [](CriteriiCautare& c) { c.bifat[24] = true; c.List2 = lista({"APA"}, {"<ORICE>"}); },
       "len(lista_panou([utilitati])) <> 0 And "},
      {"Agent", [](CriteriiCautare& c) { c.bifat[45] = true; c.List3[22] = lista({"POP"}, {"POP"}); },
       "(instr(lista_panou(agent),'<POP>')<>0 or instr(lista_panou(agent), '<ORICE>')<>0) and "},
      {"Agent any", [](CriteriiCautare& c) { c.bifat[45] = true; c.List3[22] = lista({"POP"}, {"<ORICE>"}); },
       "len(lista_panou([agent])) <> 0 And "},
      {"Agentie", [](CriteriiCautare& c) { c.bifat[46] = true; c.List3[20] = lista({"SUD"}, {"SUD"}); },
       "(instr(lista_panou(agentia),'<SUD>')<>0 or instr(lista_panou([agentia]), '<ORICE>')<>0) and "},
      {"Informatia",
       [](CriteriiCautare& c) { c.bifat[47] = true; c.List3[21] = lista({"ZIAR"}, {"ZIAR"}); },
       "(instr(lista_panou([informatia]),'<ZIAR>')<>0 or instr(lista_panou([informatia]), '<ORICE>')<>0) and "},
      {"Tip spatiu", [](CriteriiCautare& c) { c.bifat[23] = true; c.List3[5] = lista({"BIROU"}, {"BIROU"}); },
       "(instr(lista_panou([Tip spatiu]),'<BIROU>')<>0 or instr(lista_panou([Tip spatiu]), '<ORICE>')<>0) and "},
      {"Cod", [](CriteriiCautare& c) { c.bifat[4] = true; c.Combo3 = "A12"; },
       "((cod >= 'A12' and cod < 'A12\xF4\x8F\xBF\xBF') or (cod > '' and cod < '!') or cod >= '\xC2\x80') and "
       "StrComp(Trim(cod), 'A12') = 0 and "},
      {"Cod with blanks at its ends", [](CriteriiCautare& c) { c.bifat[4] = true; c.Combo3 = " A12\t"; },
       "((cod >= 'A12' and cod < 'A12\xF4\x8F\xBF\xBF') or (cod > '' and cod < '!') or cod >= '\xC2\x80') and "
       "StrComp(Trim(cod), 'A12') = 0 and "},
      {"Cod of blanks", [](CriteriiCautare& c) { c.bifat[4] = true; c.Combo3 = "   "; },
       "((cod >= '' and cod < '\xF4\x8F\xBF\xBF') or (cod > '' and cod < '!') or cod >= '\xC2\x80') and "
       "StrComp(Trim(cod), '') = 0 and "},
      {"Nivel one bound", [](CriteriiCautare& c) { interval(c, 18, 14, "4", ""); }, "(nivele between 4 and 4) and "},
      {"Suprafata to only", [](CriteriiCautare& c) { interval(c, 10, 6, "", "80"); },
       "(Suprafata between 80 and 80) and "},
      {"Suprafata from 0", [](CriteriiCautare& c) { interval(c, 10, 6, "0", "80"); },
       "(Suprafata between 0 and 80) and "},
      {"Suprafata 0 alone", [](CriteriiCautare& c) { interval(c, 10, 6, "0", ""); },
       "(Suprafata between 0 and 0) and "},
      {"Supr teren", [](CriteriiCautare& c) { interval(c, 2, 0, "100", "200.5"); },
       "([Supr teren] between 100 and 200.5) and "},
      {"Supr spatiu", [](CriteriiCautare& c) { interval(c, 12, 2, "30", ""); },
       "([Supr utila] between 30 and 30) and "},
      {"Etaj whole readings", [](CriteriiCautare& c) { interval(c, 17, 12, "2.4", "2.6"); },
       "(Etaj between 2 and 3) and "},
      {"Etaj equal whole readings", [](CriteriiCautare& c) { interval(c, 17, 12, "2.4", "2.45"); },
       "(Etaj between 2 and 2) and "},
      {"Pret EURO", [](CriteriiCautare& c) { interval(c, 11, 8, "10000", ""); c.Combo2 = 1; },
       "(([EURO] between 10000 and 10000) or usd=-1) And "},
      {"Pret LEI/m2", [](CriteriiCautare& c) { interval(c, 11, 8, "100", "900"); c.Combo2 = 3; },
       "(([LEI/m²] between 100 and 900) or usd=-1) And "},
      {"Pret pasted backwards", [](CriteriiCautare& c) { interval(c, 11, 8, "10.004", "10.001"); c.Combo2 = 1; },
       "(([EURO] between 10.001 and 10.004) or usd=-1) And "},
      {"Data", [](CriteriiCautare& c) { c.bifat[21] = true; c.DTPicker1 = QDate(2024, 3, 1); },
       "data = DateValue('01/03/2024') and "},
      {"Etaj intermediar", [](CriteriiCautare& c) { c.bifat[22] = true; },
       "((ETAJ = -1 or (etaj between 1 and nivele-1) and etaj<>0 and etaj<>nivele)) and "},
      {"Client as typed", [](CriteriiCautare& c) { c.bifat[0] = true; c.Text0[0] = " ion "; },
       "(instr([Client], ' ion ')<>0) and "},
      {"Tel client", [](CriteriiCautare& c) { c.bifat[1] = true; c.Text0[1] = "0722"; },
       "(instr([Tel client], '0722')<>0) and "},
  };
  // The case name is attached to failures because the cases share one assertion.
  for (const CazText& e : exemple) {
    SCOPED_TRACE(e.nume);
    // A new snapshot for each case keeps ticks and texts of one case out of the next.
    CriteriiCautare c;
    e.completeaza(c);
    // The expected text is read as UTF-8 because some cases hold the ² of a column name or the raw
    // bytes of the code's range ends.
    EXPECT_EQ(rendered(c), QString::fromUtf8(e.text));
  }
}

// Each value list clause is put in front of what is already gathered, while the other kinds are
// added at the end. Here Optiune is handled first and Zona second, so Zona ends up leading,
// Optiune follows, and the code clause closes the text.
TEST(CriteriaClauses, ValueListsGoInFrontInReverseRunOrderTheRestAtTheEndInRunOrder) {
  CriteriiCautare c;
  c.bifat[3] = true;
  c.List3[9] = lista({"A"}, {"A"});
  c.bifat[5] = true;
  c.List3[1] = lista({"C"}, {"<ORICE>"});
  c.bifat[4] = true;
  c.Combo3 = "X";
  EXPECT_EQ(rendered(c),
            "len(lista_panou([Zona])) <> 0 And (instr(lista_panou([Optiune]),'<A>')<>0 or "
            "instr(lista_panou([Optiune]), '<ORICE>')<>0) and " +
                search_test::clauza_cod("X"));

  // Every criterion ticked: value lists reversed, then code, ranges, price, day, flag, texts.
  CriteriiCautare t;
  // Pairs of criterion number and index in List3. The two numberings are unrelated: criterion 45
  // uses list 22, while 46 uses list 20. The order of filling has no effect on the result, since
  // the builder follows its own run order.
  const std::pair<int, int> liste[] = {{3, 9}, {5, 1}, {8, 4}, {9, 6}, {6, 2}, {7, 3}, {19, 7}, {20, 8},
                                       {26, 10}, {16, 11}, {45, 22}, {46, 20}, {47, 21}, {23, 5}};
  for (const auto& [criteriu, l] : liste) {
    t.bifat[criteriu] = true;
    t.List3[l] = lista({}, {"<ORICE>"});
  }
  // Utilitati keeps its items in List2, outside the pairs above. Its clause is expected between
  // those of Localitatea and Imobil, so it has a fixed place in the run order and is not simply
  // handled after the other lists.
  t.bifat[24] = true;
  t.List2 = lista({}, {"<ORICE>"});
  t.bifat[4] = true;
  t.Combo3 = "K";
  // The ranges get different numbers, 1 to 6, so a clause in the wrong place or on the wrong
  // column shows in the text. The expected order is nivele, Suprafata, Supr teren, Supr utila,
  // Etaj, then the price, which is not the order of the criterion numbers.
  interval(t, 18, 14, "1", "");
  interval(t, 10, 6, "2", "");
  interval(t, 2, 0, "3", "");
  interval(t, 12, 2, "4", "");
  interval(t, 11, 8, "6", "");
  // The currency choice picks the price column: 1 gives EURO, 2 gives USD and 3 gives LEI/m² in
  // these tests. The "or usd=-1" part stays the same whichever column is picked.
  t.Combo2 = 2;
  t.bifat[21] = true;
  t.DTPicker1 = QDate(2024, 3, 1);
  t.bifat[0] = true;
  t.Text0[0] = "c";
  t.bifat[1] = true;
  t.Text0[1] = "t";
  t.bifat[22] = true;  // the panel never ticks Etaj with it; the builder takes what it is given
  interval(t, 17, 12, "5", "");
  EXPECT_EQ(rendered(t),
            "len(lista_panou([Tip spatiu])) <> 0 And len(lista_panou([informatia])) <> 0 And "
            "len(lista_panou([agentia])) <> 0 And len(lista_panou([agent])) <> 0 And len(lista_panou([Camere])) <> 0 And "
            "len(lista_panou([Tip teren])) <> 0 And len(lista_panou([Structura])) <> 0 And "
            "len(lista_panou([Confort])) <> 0 And len(lista_panou([Judet])) <> 0 And "
            "len(lista_panou([Localitatea])) <> 0 And len(lista_panou([utilitati])) <> 0 And "
            "len(lista_panou([Imobil])) <> 0 And len(lista_panou([Strada])) <> 0 And len(lista_panou([Zona])) <> 0 And "
            "len(lista_panou([Optiune])) <> 0 And " +
                search_test::clauza_cod("K") +
                "(nivele between 1 and 1) and (Suprafata between 2 and 2) and "
            "([Supr teren] between 3 and 3) and ([Supr utila] between 4 and 4) and (Etaj between 5 and 5) and "
            "(([USD] between 6 and 6) or usd=-1) And data = DateValue('01/03/2024') and "
            "((ETAJ = -1 or (etaj between 1 and nivele-1) and etaj<>0 and etaj<>nivele)) and "
            "(instr([Client], 'c')<>0) and (instr([Tel client], 't')<>0) and ");
}

// Fills the same criteria once with a plain word and once with each awkward value. The statement
// text must come out identical, so whatever was typed can be found in the parameters alone.
TEST(CriteriaClauses, TypedAndChosenValuesNeverEnterTheStatementText) {
  // The value with a zero character is joined from pieces because a string made from a plain
  // literal would end at that character and test nothing.
  const QString hostile[] = {"O'Brien", "a#b#", "x -- y", "[z]", "50%", "a*b", "q?", QString("n") + QChar(0) + "l",
                             "'; drop table vanzari; --"};
  // Sends one value through the four ways text can enter: a chosen list item, the code, and the
  // two text boxes. <ORICE> is present but not chosen, because choosing it would give the length
  // test, which carries no value.
  auto snapshot = [](const QString& v) {
    CriteriiCautare c;
    c.bifat[5] = true;
    c.List3[1] = {{"<ORICE>", false}, {v, true}};
    c.bifat[4] = true;
    c.Combo3 = v;
    c.bifat[0] = true;
    c.Text0[0] = v;
    c.bifat[1] = true;
    c.Text0[1] = v;
    return c;
  };
  const CriteriiSql plain = text_criterii(snapshot("plain"));
  for (const QString& v : hostile) {
    SCOPED_TRACE(v.toStdString());
    const CriteriiSql r = text_criterii(snapshot(v));
    ASSERT_FALSE(r.refuz);
    // The text holds placeholders here, not rendered values, so a difference would mean that a
    // value, or something derived from it, had reached the statement.
    EXPECT_EQ(r.criterii.sql, plain.criterii.sql);
    // The code travels as its index's range and the code compared, without its end blanks.
    const QString cod = v.trimmed();
    // Seven values in placeholder order. The Zona item comes first because its clause is put in
    // front, wrapped in angle brackets so that <A> cannot match inside <AB>. The code fills four
    // places: the start of its range, the end of that range, the start of the range from U+0080
    // on, and the final comparison. The two text boxes come last, untrimmed. The highest code
    // point needs fromUcs4, as it does not fit in one QChar.
    EXPECT_EQ(r.criterii.params, (QVariantList{u'<' + v + u'>', cod, cod + QString::fromUcs4(U"\U0010FFFF"),
                                               QString(QChar(0x80)), cod, v, v}));
  }
}

// One refusal case: a snapshot change, and the input name and message that the refusal must carry.
struct Refuz {
  const char* nume;
  std::function<void(CriteriiCautare&)> completeaza;
  // The input the refusal points at, written as its name with its index in parentheses, as in
  // Text4(6) for the first Suprafata box.
  const char* control;
  const char* mesaj;
};

// The builder stops at the first problem in its own run order, whatever order the criteria were
// ticked in, and gives back no partial condition. A caller can therefore tell a refusal from a
// usable condition without finding half of the clauses in it.
TEST(CriteriaClauses, TheFirstRefusalInRunOrderNamesItsInputAndDropsEveryClause) {
  // A range is refused as missing when both of its boxes are empty and as wrong when its start is
  // above its end. For a ticked price the currency is checked before the boxes, so a price lacking
  // both is refused for the currency.
  const Refuz refuzuri[] = {
      {"Zona without a value", [](CriteriiCautare& c) { c.bifat[5] = true; c.List3[1] = lista({"A"}, {}); },
       "List3(1)", "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Zona'!"},
      {"an empty list", [](CriteriiCautare& c) { c.bifat[5] = true; }, "List3(1)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Zona'!"},
      {"Zona before Strada",
       [](CriteriiCautare& c) {
         // Both lists have items but nothing chosen, so either criterion could be refused; Zona
         // has to be the one named.
         c.bifat[5] = c.bifat[8] = true;
         c.List3[1] = lista({"A"}, {});
         c.List3[4] = lista({"B"}, {});
       },
       "List3(1)", "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Zona'!"},
      {"Localitatea before Judet",
       [](CriteriiCautare& c) {
         // Judet has its value chosen, so the refusal can come only from Localitatea, whose list
         // is left unfilled.
         c.bifat[6] = c.bifat[7] = true;
         c.List3[3] = lista({"B"}, {"B"});
       },
       "List3(2)", "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Localitatea'!"},
      {"Utilitati", [](CriteriiCautare& c) { c.bifat[24] = true; c.List2 = lista({"APA"}, {}); }, "List2",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Utilitãti'!"},
      {"Informatia", [](CriteriiCautare& c) { c.bifat[47] = true; }, "List3(21)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Informatia'!"},
      {"empty code", [](CriteriiCautare& c) { c.bifat[4] = true; }, "Combo3(0)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Cod'!"},
      {"Supr teren empty", [](CriteriiCautare& c) { interval(c, 2, 0, "", ""); }, "Text4(0)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Suprafatã teren'!"},
      {"Supr teren reversed", [](CriteriiCautare& c) { interval(c, 2, 0, "200", "100"); }, "",
       "Criteriul de cãutare pentru 'Suprafatã teren' este introdus eronat!"},
      {"Supr spatiu empty", [](CriteriiCautare& c) { interval(c, 12, 2, "", ""); }, "Text4(2)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Suprafatã spatiu'!"},
      {"Supr spatiu reversed", [](CriteriiCautare& c) { interval(c, 12, 2, "40", "30"); }, "",
       "Criteriul de cãutare pentru 'Suprafatã utilã a spatiului' este introdus eronat!"},
      {"Suprafata empty", [](CriteriiCautare& c) { interval(c, 10, 6, "", ""); }, "Text4(6)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Suprafata'!"},
      {"Suprafata reversed, unticked, before the lists",
       [](CriteriiCautare& c) {
         // Suprafata is not ticked, yet 90 to 50 is still refused, and ahead of the ticked Zona
         // that has no value. The order of these bounds is thus checked before the lists are
         // gathered and does not depend on the tick.
         c.Text4[6] = "90";
         c.Text4[7] = "50";
         c.bifat[5] = true;
       },
       "Text4(6)", "Criteriul de cãutare pentru 'Suprafatã' este introdus eronat!"},
      {"Suprafata 2.6 to 2.4", [](CriteriiCautare& c) { interval(c, 10, 6, "2.6", "2.4"); }, "Text4(6)",
       "Criteriul de cãutare pentru 'Suprafatã' este introdus eronat!"},
      {"Pret reversed, unticked", [](CriteriiCautare& c) { c.Text4[8] = "500"; c.Text4[9] = "400"; }, "Text4(8)",
       "Criteriul de cãutare pentru 'Pret' este introdus eronat!"},
      {"Pret without currency comes before its empty boxes", [](CriteriiCautare& c) { c.bifat[11] = true; },
       "Combo2", "Nu existã nici o monedã selectatã!"},
      {"Pret empty", [](CriteriiCautare& c) { c.bifat[11] = true; c.Combo2 = 0; }, "Text4(8)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Pret'!"},
      {"Etaj reversed whole readings", [](CriteriiCautare& c) { interval(c, 17, 12, "2.6", "2.4"); }, "Text4(12)",
       "Criteriul de cãutare pentru 'Etaj' este introdus eronat!"},
      {"Nivel before Etaj",
       [](CriteriiCautare& c) {
         // Etaj is filled in first and has the lower criterion number, 17 against 18, but Nivel is
         // still the one refused, in line with the order of their clauses.
         interval(c, 17, 12, "", "");
         interval(c, 18, 14, "", "");
       },
       "Text4(14)", "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Nivel'!"},
      {"Client before Tel client",
       [](CriteriiCautare& c) {
         // Both texts are ticked and only Tel client is filled, so the refusal has to name the
         // Client box.
         c.bifat[0] = c.bifat[1] = true;
         c.Text0[1] = "07";
       },
       "Text0(0)", "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Client'!"},
      {"Tel client", [](CriteriiCautare& c) { c.bifat[1] = true; }, "Text0(1)",
       "Nu este introdusã nici o valoare pentru criteriul de cãutare 'Tel client'!"},
  };
  for (const Refuz& e : refuzuri) {
    SCOPED_TRACE(e.nume);
    CriteriiCautare c;
    c.bifat[3] = true;  // a valid clause gathered before every refusal
    c.List3[9] = lista({"A"}, {"A"});
    e.completeaza(c);
    const CriteriiSql r = text_criterii(c);
    // This check must end the test on failure, because the next line reads through the optional
    // refusal.
    ASSERT_TRUE(r.refuz);
    // Input name and message are compared together, so a right message on the wrong box fails too.
    EXPECT_EQ(*r.refuz, (RefuzCautare{QString::fromUtf8(e.control), QString::fromUtf8(e.mesaj)}));
    // The Optiune clause is valid and would stand in the text if the builder kept what it had
    // gathered. Text and parameters are both checked, as values left without their placeholders
    // would shift any later binding.
    EXPECT_TRUE(r.criterii.isEmpty());
    EXPECT_TRUE(r.criterii.params.isEmpty());
  }
}

// Covers input close to a refusal that must pass. The two ranges are not ticked, so they are only
// checked for order and add no clause.
TEST(CriteriaClauses, EqualBoundsAndBlankTextsAreAccepted) {
  CriteriiCautare c;
  c.Text4[6] = c.Text4[7] = "60";
  c.Text4[8] = "10.004";
  // As typed, this end lies below the start of 10.004, but both read as 10 to the hundredth, so
  // the range does not count as reversed.
  c.Text4[9] = "10.001";  // equal to the hundredth
  c.bifat[0] = true;
  // Blanks count as a value in this box and are searched for as typed, unlike the code, which
  // loses the blanks at its ends.
  c.Text0[0] = "  ";
  EXPECT_EQ(rendered(c), "(instr([Client], '  ')<>0) and ");
  // With nothing ticked the condition is simply empty, which the statement builder accepts.
  EXPECT_TRUE(text_criterii(CriteriiCautare()).criterii.isEmpty());
}

// The three readings of a range box differ only in rounding: as typed, to a whole number, and to
// the hundredth. Text is read up to the first character that is not part of a number, so "7abc"
// gives 7, and text with no number at its start gives 0 instead of an error.
TEST(CriteriaClauses, RangeBoxReadings) {
  struct R {
    const char* text;
    // Expected results in the order of the three calls below: unrounded, whole, hundredths.
    double simpla, intreaga, centi;
  };
  // 2.5 becomes 3 while 2.45 becomes 2: the whole reading rounds the typed number once, not first
  // to 2.5 and then to 3. For 10.004 only the hundredths reading drops the last digit.
  const R r[] = {{"", 0, 0, 0},           {"12", 12, 12, 12},       {"2.5", 2.5, 3, 2.5},   {"2.45", 2.45, 2, 2.45},
                 {"10.004", 10.004, 10, 10}, {".", 0, 0, 0},         {"7abc", 7, 7, 7},      {"abc", 0, 0, 0}};
  for (const R& x : r) {
    SCOPED_TRACE(x.text);
    EXPECT_DOUBLE_EQ(citire_simpla(x.text), x.simpla);
    EXPECT_DOUBLE_EQ(citire_intreaga(x.text), x.intreaga);
    EXPECT_DOUBLE_EQ(citire_centi(x.text), x.centi);
  }
}

// The statement is the table, the gathered condition, the two flag conditions and, when a record
// is asked for, its id. The flag conditions are present in each case, which is why a condition may
// end in "and".
TEST(SearchStatement, StatementForTheViewAndTheRecord) {
  BoundSql cod("[Cod] = ");
  cod.bind(QStringLiteral("A12"));
  // The closing "and" belongs to the piece handed over; without it the code comparison would run
  // straight into the flag condition.
  cod += " and ";
  BoundSql bucata("(([EURO] between 1 and 2) or usd=-1) And ");
  struct C {
    const char* tabel;
    BoundSql criterii;
    // The first flag, when true, asks for rows whose tranzactionare is not ticked; the second,
    // when true, asks for rows whose anulare is ticked. The two therefore read in opposite senses.
    bool netranzactionate, anulate;
    // The id arrives as text and is used only if it is a number: "57" is added as it is, while "57
    // or 1=1" turns into Null. A comparison with Null is true for no row, so such an id finds
    // nothing and does not widen the search.
    const char* id;
    QString text;
  };
  // The flags as their boxes show them: Null, empty or "NU" is not ticked.
  const QString t0 = "(tranzactionare IS NULL OR tranzactionare = '' OR tranzactionare = 'NU') and ";
  const QString t1 = "(tranzactionare <> '' AND tranzactionare <> 'NU') and ";
  const QString a0 = "(anulare IS NULL OR anulare = '' OR anulare = 'NU')";
  const QString a1 = "(anulare <> '' AND anulare <> 'NU')";
  const C cazuri[] = {
      {"vanzari", BoundSql(), true, false, "", "select * from vanzari where " + t0 + a0},
      {"vanzari", cod, true, false, "", "select * from vanzari where [Cod] = 'A12' and " + t0 + a0},
      {"cumparari", BoundSql(), false, false, "", "select * from cumparari where " + t1 + a0},
      {"vanzari", BoundSql(), true, true, "", "select * from vanzari where " + t0 + a1},
      {"vanzari", BoundSql(), true, false, "57", "select * from vanzari where " + t0 + a0 + " and id =57"},
      {"vanzari", BoundSql(), true, false, "57 or 1=1", "select * from vanzari where " + t0 + a0 + " and id =Null"},
      {"cumparari", bucata, false, true, "",
       "select * from cumparari where (([EURO] between 1 and 2) or usd=-1) And " + t1 + a1},
  };
  for (const C& c : cazuri) {
    SCOPED_TRACE(c.text.toStdString());
    const auto s = fraza_cautare(c.tabel, c.criterii, c.netranzactionate, c.anulate, c.id);
    // The result is optional, so it must be known to hold a statement before it is read below.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rendered(), c.text);
  }
  // A table name cannot be bound as a value, so it has to match a known table. Any other name
  // gives no statement at all, even when it begins with a known one.
  EXPECT_FALSE(fraza_cautare("parola", BoundSql(), true, false, ""));
  EXPECT_FALSE(fraza_cautare("vanzari; delete from vanzari", BoundSql(), true, false, ""));
}

// Column and direction also go into the text directly, so they are matched whole against known
// ones and written in the known spelling: "euro" with "desc" gives [EURO] DESC. Anything else
// returns no ordering, and a caller must handle that case.
TEST(SearchStatement, OrderingOnlyByKnownColumnsAndDirections) {
  EXPECT_EQ(ordonare_coloana("euro", "desc"), " order by [EURO] DESC");
  EXPECT_EQ(ordonare_coloana("Supr teren (spatiu)", "ASC"), " order by [Supr teren (spatiu)] ASC");
  // The optional third argument puts a table name before the column; it is checked as well, as the
  // last case here shows.
  EXPECT_EQ(ordonare_coloana("EURO/m²", "Asc", "cumparari"), " order by cumparari.[EURO/m²] ASC");
  EXPECT_FALSE(ordonare_coloana("EURO] ASC; drop table vanzari --", "ASC"));
  EXPECT_FALSE(ordonare_coloana("parola", "ASC"));
  EXPECT_FALSE(ordonare_coloana("EURO", "ASC, parola"));
  EXPECT_FALSE(ordonare_coloana("EURO", ""));
  EXPECT_FALSE(ordonare_coloana("EURO", "ASC", "x; --"));
}

}  // namespace
