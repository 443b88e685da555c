// The quick search of the offers/requests window without the window: the fragments and
// labels of each field kind, the finishing of the statement and the captions.
#include <gtest/gtest.h>

#include "search/quick_search.h"
#include "search_snapshot.h"

namespace {

// Follows the quick search from a filled panel to the window's title. A PanouCautareRapida goes
// through conditii_cautare_rapida, which yields either a refusal or conditions ending in "and"
// together with their labels; fraza_cautare_rapida drops the last "and" and puts the select in
// front. The labels become the criteria caption and then, with the number of rows, the title.
// Values are checked through params, or through rendered(), which writes them into the SQL. Lists
// built by lista start with an unticked <ORICE>, and the list rule test ticks it by that position.
ListaCriteriu lista(std::initializer_list<std::pair<const char*, bool>> items) {
  ListaCriteriu l{{"<ORICE>", false}};
  for (const auto& [text, ales] : items) l.append({QString::fromUtf8(text), ales});
  return l;
}

}  // namespace

TEST(QuickSearch, WorkedExampleOfDateClientAndCounties) {
  PanouCautareRapida p;
  p.DTPicker1 = QDate(2004, 1, 31);
  p.txtFields[0] = "POP";
  p.List1[0] = lista({{"ALBA", true}, {"BIHOR", false}, {"CLUJ", true}});
  const CautareRapidaSql r = conditii_cautare_rapida(p);
  ASSERT_FALSE(r.refuz);
  const auto s = fraza_cautare_rapida("vanzari", r.conditii);
  ASSERT_TRUE(s);
  // The county fragment opens with a blank, hence the two blanks after "and". BIHOR is not ticked
  // and leaves no trace. <ORICE> is written into the SQL itself, so params holds four values and
  // not six.
  EXPECT_EQ(s->rendered(),
            "select * from vanzari where (data = #01/31/2004#) and (instr([client], 'POP')<>0) and  "
            "(instr(lista_panou([judet]) ,'<ALBA>')<>0 or instr(lista_panou([judet]) ,'<ORICE>')<>0 or "
            "instr(lista_panou([judet]) ,'<CLUJ>')<>0 or instr(lista_panou([judet]) ,'<ORICE>')<>0)");
  EXPECT_EQ(s->params, (QVariantList{QDate(2004, 1, 31), "POP", "<ALBA>", "<CLUJ>"}));
  EXPECT_EQ(text_criterii_cautare_rapida(r.caption_cauta, "vanzari"),
            QString::fromUtf8("Oferte /Criterii de cãutare: Data 31/ian/2004/Client POP/Judet ALBA, CLUJ"));
  EXPECT_EQ(text_criterii_cautare_rapida(r.caption_cauta, "cumparari"),
            QString::fromUtf8("Cereri /Criterii de cãutare: Data 31/ian/2004/Client POP/Judet ALBA, CLUJ"));
}

TEST(QuickSearch, PhoneNumbersByLinesAndSlashes) {
  // Line ends and slashes both separate numbers, and empty pieces between them are skipped, so 111
  // and 222 with two line ends and two slashes between them still give two conditions. Slashes
  // alone leave nothing, not even an empty pair of parentheses.
  const struct {
    const char* text;
    const char* rendered;
    const char* label;
  } cases[] = {
      {"111/222", "((instr([Tel client], '111')<>0) or (instr([Tel client], '222')<>0)) and ",
       "Telefon 111/Telefon 222/"},
      {"111\r\n222", "((instr([Tel client], '111')<>0) or (instr([Tel client], '222')<>0)) and ",
       "Telefon 111/Telefon 222/"},
      {"111\n\n//222", "((instr([Tel client], '111')<>0) or (instr([Tel client], '222')<>0)) and ",
       "Telefon 111/Telefon 222/"},
      {"111/", "((instr([Tel client], '111')<>0)) and ", "Telefon 111/"},
      {"/111", "((instr([Tel client], '111')<>0)) and ", "Telefon 111/"},
      {"//", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PanouCautareRapida p;
    p.txtFields[1] = QString::fromUtf8(c.text);
    const CautareRapidaSql r = conditii_cautare_rapida(p);
    EXPECT_EQ(r.conditii.rendered(), c.rendered);
    EXPECT_EQ(r.caption_cauta, c.label);
  }
  // The date stays a condition of its own beside the phone group.
  PanouCautareRapida p;
  // The outer parentheses matter here: "and" binds tighter than "or", so without them 222 would
  // match on any date.
  p.DTPicker1 = QDate(2024, 3, 1);
  p.txtFields[1] = "111/222";
  EXPECT_EQ(fraza_cautare_rapida("cumparari", conditii_cautare_rapida(p).conditii)->rendered(),
            "select * from cumparari where (data = #03/01/2024#) and ((instr([Tel client], '111')<>0) or "
            "(instr([Tel client], '222')<>0))");
}

TEST(QuickSearch, ListRule) {
  ListaCriteriu zona = lista({{"CENTRU", true}});
  // With <ORICE> ticked, CENTRU no longer counts: the condition only asks for a zone that is not
  // empty.
  zona[0].selectat = true;
  FragmentLista f = fragment_lista(zona, "zona");
  EXPECT_EQ(f.conditie.rendered(), "len(lista_panou([zona]))<>0 and ");
  EXPECT_EQ(f.eticheta, "<orice zona>/");
  f = fragment_lista(lista({{"1", false}, {"2", true}, {"3", true}}), "camere");
  EXPECT_EQ(f.conditie.rendered(),
            " (instr(lista_panou([camere]) ,'<2>')<>0 or instr(lista_panou([camere]) ,'<ORICE>')<>0 or "
            "instr(lista_panou([camere]) ,'<3>')<>0 or instr(lista_panou([camere]) ,'<ORICE>')<>0) and ");
  EXPECT_EQ(f.eticheta, "2, 3 Camere/");
  f = fragment_lista(lista({{"O'HARA", true}}), "strada");
  EXPECT_EQ(f.conditie.params, QVariantList{"<O'HARA>"});
  EXPECT_EQ(f.eticheta, "Strada O'HARA/");
  f = fragment_lista(lista({{"ALBA", false}}), "judet");
  EXPECT_TRUE(f.conditie.isEmpty());
  EXPECT_TRUE(f.eticheta.isEmpty());
}

TEST(QuickSearch, NumberBoxesPricesFlagsAndTexts) {
  PanouCautareRapida p;
  p.cod = "A'1";
  p.txtFields[10] = "12%";
  p.txtFields[14] = "3";
  p.etaj_intermediar = true;
  p.txtFields[17] = "55.5";
  p.txtFields[18] = "10";
  p.txtFields[20] = "2";
  p.txtFields[21] = "1";
  p.moneda = "euro";
  // The condition rounds the price to a whole number, 1500.5 to 1501, while the label keeps 1500.5
  // as typed.
  p.txtFields[23] = "1500.5";
  p.anulare = true;
  p.tranzactionare = true;
  p.agent = "POPESCU";
  // The search uses instr, so the star stands for itself, like the percent sign in box 10.
  p.txtFields[26] = "*";
  const CautareRapidaSql r = conditii_cautare_rapida(p);
  ASSERT_FALSE(r.refuz);
  EXPECT_EQ(r.conditii.rendered(),
            search_test::clauza_cod("A''1") + "(instr([adresa], '12%')<>0) and etaj = 3 and "
            "(((etaj between 1 and nivele-1) OR ETAJ = -1) and etaj<>0 and etaj<>nivele) and suprafata = 55.5 and "
            "nivele = 10 and balcoane = 2 and [Grup sanitar] = 1 and [euro] = 1501 and (anulare <> '' AND anulare <> "
            "'NU') and (tranzactionare <> '' AND tranzactionare <> 'NU') and " +
                search_test::clauza_agent("POPESCU") + "instr(observatii, '*')<>0 and ");
  EXPECT_EQ(r.caption_cauta,
            "Cod A'1/Nr. 12%/Etaj 3/Etaj intermediar /Suprafata 55.5/Nivele 10/Balcoane 2/Grup sanitar 1/"
            "Pret EURO 1500.5/Anulare/Tranzactionare/Agent POPESCU/Observatii */");

  // An amount of 0 and an empty box differ: the first is searched for, the second adds nothing.
  // <ORICE> as currency needs no amount and accepts rows with all three prices filled or all three
  // at -1.
  PanouCautareRapida pret;
  pret.moneda = "LEI";
  pret.txtFields[23] = "0";
  EXPECT_EQ(conditii_cautare_rapida(pret).conditii.rendered(), "[lei] = 0 and ") << "a price of 0 searches for 0";
  pret.txtFields[23] = "";
  EXPECT_TRUE(conditii_cautare_rapida(pret).conditii.isEmpty()) << "LEI without a price: no condition";
  pret.moneda = "<ORICE>";
  const CautareRapidaSql orice = conditii_cautare_rapida(pret);
  EXPECT_EQ(orice.conditii.rendered(), "(len(euro)*len(usd)*len(lei)<>0 or (euro=-1 and lei=-1 and usd=-1)) and ");
  EXPECT_EQ(orice.caption_cauta, "Orice pret /");
}

TEST(QuickSearch, ATextInANumberBoxIsRefused) {
  const struct {
    int box;
    const char* text;
    const char* criterion;
  } cases[] = {{14, "3 or 1=1", "Etaj"}, {17, "abc", "Suprafata"}, {18, "1e3", "Nivele"},
               {20, "2,5,1", "Balcoane"}, {21, "--1", "Grup sanitar"}, {23, "10 EUR", "Pret"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    PanouCautareRapida p;
    // A valid client is filled in as well, so the empty conditions at the end show that one bad
    // number discards the whole search and not just its own part.
    p.txtFields[0] = "POP";
    p.moneda = "USD";
    p.txtFields[c.box] = c.text;
    const CautareRapidaSql r = conditii_cautare_rapida(p);
    ASSERT_TRUE(r.refuz);
    EXPECT_EQ(r.refuz->control, QString("txtFields(%1)").arg(c.box));
    EXPECT_EQ(r.refuz->mesaj,
              QString::fromUtf8("Criteriul de cãutare pentru '%1' este introdus eronat!").arg(c.criterion));
    EXPECT_TRUE(r.conditii.isEmpty());
  }
}

TEST(QuickSearch, StatementAndCaptions) {
  EXPECT_EQ(fraza_cautare_rapida("vanzari", BoundSql())->rendered(), "select * from vanzari");
  // No statement is returned for parola, so a caller has to check the result before using it.
  EXPECT_FALSE(fraza_cautare_rapida("parola", BoundSql("cod = 1 and ")));
  EXPECT_EQ(fraza_cautare_rapida("cumparari", BoundSql("cod = 1 AND "))->sql, "select * from cumparari where cod = 1");
  EXPECT_EQ(titlu_cautare_rapida("", true, "vanzari", 7), QString::fromUtf8("Toate ofertele gãsite: 7"));
  EXPECT_EQ(titlu_cautare_rapida("", true, "cumparari", 0), QString::fromUtf8("Toate cererile gãsite: 0"));
  EXPECT_EQ(titlu_cautare_rapida("Oferte /Criterii de cãutare: Cod A", false, "vanzari", 12),
            QString::fromUtf8("Oferte /Criterii de cãutare: Cod A/Inregistrãri gãsite: 12"));
  // A long criteria text: the count is cut with it.
  const QString lung = QString(240, u'x');
  // The 240 characters and the 15 of "/Inregistrãri g" make 255, the length at which the title is
  // cut; the number 12 is lost.
  EXPECT_EQ(titlu_cautare_rapida(lung, false, "vanzari", 12), lung + QString::fromUtf8("/Inregistrãri g"));
  EXPECT_EQ(text_criterii_cautare_rapida("", "vanzari"), "");
}
