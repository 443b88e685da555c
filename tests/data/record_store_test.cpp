// The stored forms of an offer/request row and its insert and update (data/record_store.h).
#include <gtest/gtest.h>

#include <functional>

#include "data/record_loading.h"
#include "data/record_store.h"
#include "platform/db/database.h"
#include "support/fixture.h"
#include "support/wait_until.h"

using testing_support::SystemTest;

namespace {

ListaCriteriu lista(std::initializer_list<std::pair<const char*, bool>> items) {
  ListaCriteriu l;
  for (const auto& [t, s] : items) l.append({QString::fromUtf8(t), s});
  return l;
}

QString lungime(int n) { return QString(n, u'A'); }

// A panel that passes every check: the option ticked, everything else empty.
PanouInregistrare panou() {
  PanouInregistrare p;
  p.DTPicker1 = testing_support::sampleDay();
  for (int i : {0, 1, 2, 3, 4, 5, 10, 14, 17, 18, 20, 21, 23, 26}) p.txtFields[i] = QString();
  for (int i = 0; i < 13; ++i) p.List1[i] = {};
  p.List1[9] = lista({{"<ORICE>", false}, {"VANZARE", true}});
  return p;
}

class RecordStoreTest : public SystemTest {
 protected:
  // The stored row by ID, every column by name.
  QVariantMap row(const QString& table, qlonglong id) {
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset("select * from " + table + " where ID = ?", {id});
    QVariantMap m;
    if (!rs.isOpen() || rs.recordCount() == 0) return m;
    rs.moveFirst();
    for (int i = 0; i < rs.fieldCount(); ++i) m[rs.fieldName(i)] = rs.value(i);
    return m;
  }
  // The stored type of a column ("null", "text", "real", "integer").
  QString type(const QString& table, const QString& column, qlonglong id) {
    return testing_support::scalar(folder, "select typeof([" + column + "]) from " + table + " where ID = ?", {id})
        .toString();
  }
};

}  // namespace

TEST(RecordForms, ValueListsAreBracketedUpperCaseInListOrder) {
  const struct {
    ListaCriteriu items;
    const char* stored;
  } cases[] = {
      {lista({{"A", true}, {"B", false}, {"C", true}}), "<A><C>"},
      {lista({{"<ORICE>", true}, {"x", false}}), "<ORICE>"},
      {lista({{"centru", true}, {"<orice>", true}, {"nord", true}}), "<CENTRU><ORICE><NORD>"},
      {lista({{"<ORICE>", false}, {"A", false}}), ""},
      {lista({}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lista_valori(c.items), QString::fromUtf8(c.stored));
}

// The check before a save and the stored form read a number box with the amounts' one
// reader: a text the check lets through is stored as the number the box shows.
TEST(RecordForms, TheCheckAndTheStoredFormReadABoxAlike) {
  const struct {
    const char* text;
    std::optional<double> stored;  // nothing: refused
  } cases[] = {{"1234.50", 1234.5}, {" 12 ", 12},          {"12,5", 12.5},        {".5", 0.5},
               {"1,234.50", {}},    {"-1", {}},            {"3A", {}},            {"1e5", {}},
               {"1.2.3", {}},       {"450.000.5", {}},     {"1234567890123456", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PanouInregistrare p = panou();
    p.txtFields[17] = QString::fromUtf8(c.text);
    EXPECT_EQ(!camp_numeric_eronat(p), c.stored.has_value());
    if (!c.stored) continue;
    for (const auto& [coloana, valoare] : rand_modificare(p, {}, {})) {
      if (coloana == 14) {
        EXPECT_EQ(valoare, QVariant(*c.stored));
      }
    }
  }
}

// The update with the row as it was loaded: a column the load left empty that the panel
// still shows so (an empty box, a list stored Null or naming no item) is written back as
// stored; one the user filled or emptied is written as the update writes it, and so is one
// stored empty. A state flag is stored as its box shows it, a Null one too. The agent and
// the agency store "<ORICE>" as the lists store it.
TEST(RecordForms, AnEmptyColumnTheUserLeftAloneIsWrittenAsStored) {
  const struct {
    const char* caz;
    int coloana;
    QVariant stocat;
    std::function<void(PanouInregistrare&)> panou;
    QVariant scris;
  } cases[] = {
      {"a list left empty", 7, QVariant(), [](PanouInregistrare&) {}, QVariant()},
      {"a list ticked", 7, QVariant(), [](PanouInregistrare& p) { p.List1[0] = lista({{"ilfov", true}}); }, "<ILFOV>"},
      {"a list emptied", 9, "<TITAN>", [](PanouInregistrare& p) { p.List1[3] = lista({{"TITAN", false}}); }, ""},
      {"a list stored empty", 33, "", [](PanouInregistrare&) {}, ""},
      {"a list naming no item left empty", 10, "<> ", [](PanouInregistrare&) {}, "<> "},
      {"a list naming no item ticked", 10, "<>", [](PanouInregistrare& p) { p.List1[4] = lista({{"brailei", true}}); },
       "<BRAILEI>"},
      {"a long-text list left empty", 27, QVariant(), [](PanouInregistrare&) {}, QVariant()},
      {"a text left empty", 23, QVariant(), [](PanouInregistrare&) {}, QVariant()},
      {"a text typed", 3, QVariant(), [](PanouInregistrare& p) { p.txtFields[1] = "0722 123 456"; }, "0722 123 456"},
      {"a text emptied", 11, "BL. 7", [](PanouInregistrare&) {}, ""},
      {"the code left empty", 6, QVariant(), [](PanouInregistrare&) {}, QVariant()},
      {"a state flag stored Null left unticked", 28, QVariant(), [](PanouInregistrare&) {}, "NU"},
      {"a state flag ticked", 29, QVariant(), [](PanouInregistrare& p) { p.tranzactionare = 1; }, "DA"},
      {"a state flag stored NU", 28, "NU", [](PanouInregistrare&) {}, "NU"},
      {"a number left empty", 14, QVariant(), [](PanouInregistrare&) {}, QVariant()},
      {"the agent any-value", 24, "<ORICE>", [](PanouInregistrare& p) { p.agent = "<ORICE>"; }, "<ORICE>"},
      {"the agency", 26, QVariant(), [](PanouInregistrare& p) { p.agentia = "agentia sud"; }, "<AGENTIA SUD>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caz);
    PanouInregistrare p = panou();
    c.panou(p);
    std::vector<QVariant> incarcat(39);
    incarcat[static_cast<size_t>(c.coloana)] = c.stocat;
    bool gasit = false;
    for (const auto& [coloana, valoare] : rand_modificare(p, {}, {}, &incarcat)) {
      if (coloana != c.coloana) continue;
      gasit = true;
      EXPECT_EQ(valoare.isValid(), c.scris.isValid());
      EXPECT_EQ(valoare.toString(), c.scris.toString());
    }
    EXPECT_TRUE(gasit);
  }
}

TEST(RecordForms, PriceConversionsWithTheDaysRates) {
  const CursZi r{3, 4};
  auto trio = [](const Preturi& p) {
    return QStringList{p.lei.isValid() ? p.lei.toString() : "-", p.usd.isValid() ? p.usd.toString() : "-",
                       p.euro.isValid() ? p.euro.toString() : "-"}
        .join(' ');
  };
  // The price: the typed amount and the lei value as computed, the other two rounded.
  EXPECT_EQ(trio(conversie_pret("EURO", "100", r, true)), "400 133.33 100");
  EXPECT_EQ(trio(conversie_pret("USD", "100", r, true)), "300 100 75");
  EXPECT_EQ(trio(conversie_pret("LEI", "1000", r, true)), "1000 333.33 250");
  EXPECT_EQ(trio(conversie_pret("LEI", "1", CursZi{8, 16}, true)), "1 0.12 0.06");  // 0.125 to the even digit
  EXPECT_EQ(trio(conversie_pret("USD", "0.1", CursZi{3, 4}, true)), "0.3 0.1 0.08");  // 0.3, not 0.30000000000000004; 0.075 to the even 8
  EXPECT_EQ(trio(conversie_pret("<ORICE>", "500", CursZi{}, true)), "-1 -1 -1");
  EXPECT_EQ(trio(conversie_pret("", "", r, true)), "0 0 0");
  // Modify and the detail window write nothing converted as Null, -1 stays.
  EXPECT_EQ(trio(fara_zerouri(conversie_pret("", "", r, true))), "- - -");
  EXPECT_EQ(trio(fara_zerouri(conversie_pret("<ORICE>", "", r, true))), "-1 -1 -1");
  // Per m² as the add stores it: all three rounded; the unit found by containment.
  EXPECT_EQ(trio(conversie_pret_mp_adaugare(QString::fromUtf8("EURO/m²"), "100", r)), "400 133.33 100");
  EXPECT_EQ(trio(conversie_pret_mp_adaugare(QString::fromUtf8("LEI/m²"), "10.125", CursZi{1, 1})), "10.12 10.12 10.12");
  EXPECT_EQ(trio(conversie_pret_mp_adaugare("<ORICE>", "7", r)), "-1 -1 -1");
  // Per m² as Modify converts it: the typed value and the lei value not rounded.
  EXPECT_EQ(trio(conversie_pret(QString::fromUtf8("USD/m²"), "10.005", CursZi{3, 4}, false)), "30.015 10.005 7.5");
}

// A stored trio the user did not touch is written back as stored, also one the load
// showed as no price (a 0 stored, or Null) while the panel still shows no currency and no
// amount; a currency chosen or an amount typed since is converted again.
TEST(RecordForms, ATrioShownAsNoPriceAndLeftSoIsKeptAsStored) {
  const auto trio = [](const std::optional<Preturi>& p) {
    if (!p) return QStringLiteral("converted");
    const auto t = [](const QVariant& v) { return v.isNull() ? QStringLiteral("Null") : v.toString(); };
    return t(p->lei) + ' ' + t(p->usd) + ' ' + t(p->euro);
  };
  const struct {
    const char* caz;
    bool mp;
    QVariantList stocat;  // lei, usd, euro (or per m²)
    std::function<void(PanouInregistrare&)> panou;
    const char* scris;
  } cases[] = {
      {"a 0 per m2 left alone", true, {0.0, 0.0, 0.0}, [](PanouInregistrare&) {}, "0 0 0"},
      {"a 0 per m2 in EURO alone", true, {QVariant(), QVariant(), 0.0}, [](PanouInregistrare&) {}, "Null Null 0"},
      {"no price per m2", true, {QVariant(), QVariant(), QVariant()}, [](PanouInregistrare&) {}, "Null Null Null"},
      {"a 0 price left alone", false, {0.0, 0.0, 0.0}, [](PanouInregistrare&) {}, "0 0 0"},
      {"a 0 per m2, a unit chosen and an amount typed", true, {0.0, 0.0, 0.0},
       [](PanouInregistrare& p) {
         p.unitate = QString::fromUtf8("EURO/m²");
         p.txtFields[3] = "500";
       },
       "converted"},
      {"a 0 per m2, the any-value unit chosen", true, {0.0, 0.0, 0.0},
       [](PanouInregistrare& p) { p.unitate = "<ORICE>"; }, "converted"},
      {"a 0 per m2, an amount typed without a unit", true, {0.0, 0.0, 0.0},
       [](PanouInregistrare& p) { p.txtFields[3] = "500"; }, "converted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caz);
    PanouInregistrare p = panou();
    c.panou(p);
    std::vector<QVariant> incarcat(39);
    incarcat[1] = testing_support::sampleDay();
    const size_t lei = c.mp ? 36 : 20;
    for (size_t i = 0; i < 3; ++i) incarcat[lei + i] = c.stocat[static_cast<qsizetype>(i)];
    EXPECT_EQ(trio(pret_neschimbat(p, incarcat, c.mp)), QString::fromUtf8(c.scris));
  }
}

TEST(RecordForms, MissingRatesAreNamedAsTheConversionsSayIt) {
  const QDate d(2024, 3, 1);
  EXPECT_EQ(mesaj_curs_lipsa(std::nullopt, d, false), "Cursul din data de 01/mar/2024 nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(std::nullopt, d, true), "Cursul din data de 01/mar/2024 pentru dolar nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(CursZi{0, 4}, d, false), "Cursul din data de 01/mar/2024 pentru dolar nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(CursZi{3, 0}, d, false), "Cursul din data de 01/mar/2024 pentru euro nu a fost introdus!");
  EXPECT_EQ(mesaj_curs_lipsa(CursZi{3, 4}, d, false), std::nullopt);
}

TEST(RecordForms, ListsOverTheLimitAreRefusedInEachSaversOrder) {
  PanouInregistrare p = panou();
  const QString lung = '<' + lungime(254) + '>';  // 256 characters
  const QString exact = '<' + lungime(253) + '>';  // 255
  p.List1[1] = {{lung.mid(1, 254), true}};
  p.List1[9] = {{lung.mid(1, 254), true}};
  p.List1[11] = {{lung.mid(1, 254), true}};
  const QString tail = QString::fromUtf8("' sunt prea multe selectii!\r\nNumãrul maxim de caractere admis este 255! Verificã datele "
                                         "introduse!");
  // The add reports the options first and moves no focus; Modify the localities, with the focus.
  auto add = lista_prea_lunga(p, Salvator::Adaugare);
  ASSERT_TRUE(add);
  EXPECT_EQ(add->mesaj, QString::fromUtf8("In câmpul 'Optiune") + tail);
  EXPECT_EQ(add->control, "");
  EXPECT_EQ(add->titlu, "");
  auto mod = lista_prea_lunga(p, Salvator::Modificare);
  ASSERT_TRUE(mod);
  EXPECT_EQ(mod->mesaj, QString::fromUtf8("In câmpul 'LOCALITATE") + tail);
  EXPECT_EQ(mod->control, "List1(1)");
  // 255 characters pass; utilities take any length; Tip spatiu is limited by Modify only.
  p.List1[1] = p.List1[9] = {{exact.mid(1, 253), true}};
  EXPECT_FALSE(lista_prea_lunga(p, Salvator::Adaugare));
  p.List1[10] = {{lung.mid(1, 254), true}};
  EXPECT_FALSE(lista_prea_lunga(p, Salvator::Adaugare));
  EXPECT_FALSE(lista_prea_lunga(p, Salvator::Detaliu));
  ASSERT_TRUE(lista_prea_lunga(p, Salvator::Modificare));
  EXPECT_EQ(lista_prea_lunga(p, Salvator::Modificare)->control, "List1(10)");
}

TEST(RecordForms, NumberBoxesThatHoldNoNumberAreRefusedByName) {
  const struct {
    const char* control;
    const char* name;
  } cases[] = {{"txtFields(17)", "Suprafata"}, {"txtFields(14)", "etaj"}, {"txtFields(21)", "Grup sanitar"},
               {"txtFields(23)", "Pret"},       {"Text1", "front stradal"}, {"txtFields(3)", "Pret/m²"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    PanouInregistrare p = panou();
    if (QLatin1String(c.control) == QLatin1String("Text1"))
      p.Text1 = "12m";
    else
      p.txtFields[QString::fromLatin1(c.control).mid(10).chopped(1).toInt()] = "12m";
    const auto r = camp_numeric_eronat(p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->control, c.control);
    EXPECT_EQ(r->mesaj, QString::fromUtf8("In câmpul '") + QString::fromUtf8(c.name) +
                            QString::fromUtf8("' valoarea introdusã nu este un numãr! Verificã!"));
    EXPECT_EQ(r->titlu, "STOP");
  }
  PanouInregistrare p = panou();
  p.txtFields[14] = "3A";
  p.Check3 = 1;  // the intermediate floor replaces what the box held
  p.txtFields[17] = "1250,5";  // a decimal comma, as typed
  EXPECT_FALSE(camp_numeric_eronat(p));
}

// A statement reads a stored list and a state flag as the panel does: lista_panou gives
// the items decodeaza_lista names, each in its brackets (the any-value item alone as
// "<ORICE>", nothing named as the empty text, Null as Null), whichever way the text was
// written and whatever its letters; sql_stare holds for a flag exactly as its box shows it.
TEST_F(RecordStoreTest, StatementsReadAListAndAFlagAsThePanelDoes) {
  const QVariant liste[] = {QVariant(), "", " ", "<>", "< ><>", "<A>", "A", "<a> ", " < a >", "<A><B>", "<A> <B>",
                            "<A><", "<A><>", "<ORICE>", " <orice>", "<ORICE><A>", "ORICE", "<TOMIS I>", "TOMIS I",
                            "<BD. MAMAIA> ", "\t<BD. MAMAIA>\r\n", QString::fromUtf8("\u00a0<A>"),
                            QString::fromUtf8("<ŞTEFAN CEL MARE>"), QString::fromUtf8("<ştefan cel mare>"),
                            QString::fromUtf8("<STRAßE>"), QString::fromUtf8("<Ţ\u00a0>"), "<2><12>", "<<A>>"};
  const QVariant stari[] = {QVariant(), "", "NU", "nu", "Nu", "DA", "da", " ", " NU", "X"};
  platform::db::Database db = folder.open();
  for (const QVariant& v : liste) {
    SCOPED_TRACE(v.isNull() ? std::string("Null") : ("'" + v.toString().toStdString() + "'"));
    const ListaStocata l = decodeaza_lista(v);
    const QVariant asteptat = v.isNull()                      ? QVariant()
                              : l.fel == ListaStocata::Orice  ? QVariant("<ORICE>")
                              : l.fel == ListaStocata::Goala  ? QVariant("")
                                                              : QVariant('<' + l.valori.join("><") + '>');
    EXPECT_EQ(forma_lista(v), asteptat);
    const qlonglong id = testing_support::insertOffer(db, "vanzari", {{"zona", v}, {"Camere", v}});
    ASSERT_GT(id, 0);
    const QVariant citit = db.scalar("select " + sql_lista("zona") + " from vanzari where ID = ?", {id});
    EXPECT_EQ(citit.isNull(), asteptat.isNull());
    EXPECT_EQ(citit.toString(), asteptat.toString());
  }
  for (const QVariant& v : stari) {
    SCOPED_TRACE(v.isNull() ? std::string("Null") : ("'" + v.toString().toStdString() + "'"));
    const qlonglong id = testing_support::insertOffer(db, "vanzari", {{"anulare", v}});
    ASSERT_GT(id, 0);
    for (const bool bifata : {false, true})
      EXPECT_EQ(
          db.scalar("select count(*) from vanzari where ID = ? and " + sql_stare("anulare", bifata), {id}).toInt(),
          stare_bifata(v) == bifata ? 1 : 0)
          << (bifata ? "ticked" : "not ticked");
  }
}

TEST_F(RecordStoreTest, AnAddStoresEachColumnInItsForm) {
  PanouInregistrare p = panou();
  p.txtFields[0] = "ion pop";
  p.txtFields[10] = "str. lunga 3";
  p.txtFields[14] = "3";
  p.Check3 = 1;
  p.txtFields[17] = "1250.50";
  p.txtFields[20] = "2";
  p.Text1 = "12";
  p.cod = "ab12";
  p.agent = "popescu";
  p.List1[1] = lista({{"<ORICE>", false}, {"Otopeni", true}});
  p.List1[11] = lista({{"apa", true}, {"gaz", true}});
  p.anulare = 2;  // greyed counts as ticked
  platform::db::Database db = folder.open();
  const RezultatScriere r =
      adauga_inregistrare(db, "vanzari", rand_adaugare(p, {-1.0, -1.0, -1.0}, conversie_pret_mp_adaugare("EURO/m²", "100", {3, 4})));
  ASSERT_EQ(r.stare, RezultatScriere::Scris);
  const QVariantMap m = row("vanzari", r.id);
  EXPECT_EQ(m["data"].toDate(), testing_support::sampleDay());
  EXPECT_EQ(m["Client"], "ION POP");
  EXPECT_EQ(m["adresa"], "STR. LUNGA 3");
  EXPECT_EQ(m["cod"], "AB12");
  EXPECT_EQ(m["Optiune"], "<VANZARE>");
  EXPECT_EQ(m["localitatea"], "<OTOPENI>");
  EXPECT_EQ(m["utilitati"], "<APA><GAZ>");
  EXPECT_EQ(m["zona"], "");  // no selection: the empty text, not Null
  EXPECT_EQ(type("vanzari", "zona", r.id), "text");
  EXPECT_EQ(m["etaj"].toDouble(), -1);
  EXPECT_EQ(m["Suprafata"].toDouble(), 1250.5);
  EXPECT_EQ(m["front stradal"].toDouble(), 12);
  EXPECT_EQ(m["agent"], "<POPESCU>");
  EXPECT_FALSE(m["agentia"].isValid());  // not assigned
  EXPECT_FALSE(m["Tel client"].isValid());
  EXPECT_FALSE(m["nivele"].isValid());
  EXPECT_EQ(m["anulare"], "DA");
  EXPECT_EQ(m["tranzactionare"], "NU");
  for (const char* c : {"Lei", "USD", "EURO"}) EXPECT_EQ(m[c].toDouble(), -1) << c;
  EXPECT_EQ(m[QString::fromUtf8("Lei/m²")].toDouble(), 400);
  EXPECT_EQ(m[QString::fromUtf8("USD/m²")].toDouble(), 133.33);
  EXPECT_EQ(m[QString::fromUtf8("EURO/m²")].toDouble(), 100);
}

TEST_F(RecordStoreTest, AnUpdateRewritesEveryColumnWithEmptyTextsNullNumbersAndNullAgent) {
  platform::db::Database db = folder.open();
  const qlonglong id = testing_support::insertOffer(
      db, "cumparari", {{"data", QDate(2024, 1, 1)}, {"cod", "X1"}, {"agent", "<A>"}, {"agentia", "<B>"}, {"Lei", 5},
                        {"Suprafata", 40}, {"Client", "OLD"}, {"anulare", "DA"}});
  PanouInregistrare p = panou();
  p.txtFields[26] = "vedere la lac";
  p.tranzactionare = 1;
  p.List1[5] = lista({{"<ORICE>", true}});
  const RezultatScriere r = modifica_inregistrare(
      db, "cumparari", id,
      rand_modificare(p, fara_zerouri(conversie_pret("", "", {}, true)), fara_zerouri(conversie_pret("<ORICE>", "", {}, false))));
  ASSERT_EQ(r.stare, RezultatScriere::Scris);
  const QVariantMap m = row("cumparari", id);
  EXPECT_EQ(m["data"].toDate(), testing_support::sampleDay());
  EXPECT_EQ(m["Client"], "");
  EXPECT_EQ(type("cumparari", "Client", id), "text");
  EXPECT_EQ(m["cod"], "");
  EXPECT_EQ(m["observatii"], "VEDERE LA LAC");
  EXPECT_EQ(m["imobil"], "<ORICE>");
  EXPECT_FALSE(m["Suprafata"].isValid());
  EXPECT_FALSE(m["agent"].isValid());
  EXPECT_FALSE(m["agentia"].isValid());
  for (const char* c : {"Lei", "USD", "EURO"}) EXPECT_FALSE(m[c].isValid()) << c;
  for (const char* c : {"Lei/m²", "USD/m²", "EURO/m²"}) EXPECT_EQ(m[QString::fromUtf8(c)].toDouble(), -1) << c;
  EXPECT_EQ(m["anulare"], "NU");
  EXPECT_EQ(m["tranzactionare"], "DA");
}

TEST_F(RecordStoreTest, TheCodeIsCheckedInsideTheWriteAndAMissingRowIsNotRecreated) {
  platform::db::Database db = folder.open();
  PanouInregistrare p = panou();
  p.cod = "v1";  // the sample offer V1, any letter case
  RezultatScriere r = adauga_inregistrare(db, "vanzari", rand_adaugare(p, {}, {}));
  EXPECT_EQ(r.stare, RezultatScriere::CodFolosit);
  EXPECT_EQ(r.data_cod.toDate(), testing_support::sampleDay());
  // The same code in the other table is free.
  r = adauga_inregistrare(db, "cumparari", rand_adaugare(p, {}, {}));
  EXPECT_EQ(r.stare, RezultatScriere::Scris);
  // An update keeps the row's own code, refuses another row's.
  const qlonglong v1 = testing_support::scalar(folder, "select ID from vanzari where cod = 'V1'").toLongLong();
  EXPECT_EQ(modifica_inregistrare(db, "vanzari", v1, rand_modificare(p, {}, {})).stare, RezultatScriere::Scris);
  p.cod = "V2";
  EXPECT_EQ(modifica_inregistrare(db, "vanzari", v1, rand_modificare(p, {}, {})).stare, RezultatScriere::CodFolosit);
  // A row deleted meanwhile is reported and not written again.
  p.cod = "NOU";
  ASSERT_EQ(db.execute("delete from vanzari where ID = ?", {v1}), 1);
  EXPECT_EQ(modifica_inregistrare(db, "vanzari", v1, rand_modificare(p, {}, {})).stare, RezultatScriere::Lipsa);
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari where ID = ?", {v1}).toInt(), 0);
  // A step before the commit that fails leaves nothing.
  const int before = testing_support::scalar(folder, "select count(*) from vanzari").toInt();
  r = adauga_inregistrare(db, "vanzari", rand_adaugare(p, {}, {}), [](qlonglong) { return false; });
  EXPECT_EQ(r.stare, RezultatScriere::PasRefuzat);
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), before);
}

TEST_F(RecordStoreTest, TwoConnectionsAddingTheSameCodeStoreItOnce) {
  testing_support::ShortLockWait wait(100);
  platform::db::Database a = folder.open();
  platform::db::Database b = folder.open();
  PanouInregistrare p = panou();
  p.cod = "DUBLU";
  // B writes while A holds its transaction between the check and the commit: B waits for
  // the lock and gives up; A stores the code.
  RezultatScriere rb;
  const RezultatScriere ra = adauga_inregistrare(a, "vanzari", rand_adaugare(p, {}, {}), [&](qlonglong) {
    rb = adauga_inregistrare(b, "vanzari", rand_adaugare(p, {}, {}));
    return true;
  });
  EXPECT_EQ(ra.stare, RezultatScriere::Scris);
  EXPECT_EQ(rb.stare, RezultatScriere::Esec);
  // Now the other way round: the one that comes second finds the code inside its write.
  p.cod = "DUBLU2";
  ASSERT_EQ(adauga_inregistrare(b, "vanzari", rand_adaugare(p, {}, {})).stare, RezultatScriere::Scris);
  EXPECT_EQ(adauga_inregistrare(a, "vanzari", rand_adaugare(p, {}, {})).stare, RezultatScriere::CodFolosit);
  for (const char* c : {"DUBLU", "DUBLU2"})
    EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari where cod = ?", {QString(c)}).toInt(), 1);
}

// A code is found without the blanks at either end, whatever blanks an earlier save
// stored with it (a tab, a line break, the blank of another script), in any letter case;
// a code that only begins like a stored one, or holds it and more, is free.
TEST_F(RecordStoreTest, ACodeIsFoundWithoutTheBlanksAtItsEnds) {
  platform::db::Database db = folder.open();
  const QDate zi(2024, 2, 10);
  const struct {
    const char* stocat;
    const char* cautat;
    bool gasit;
  } cazuri[] = {
      {" T5-P1 ", "t5-p1", true},
      {"T5-P2\t", " T5-P2", true},
      {"\r\nT5-P3", "T5-P3 ", true},
      {"\xC2\xA0T5-P4\xE3\x80\x80", "t5-p4", true},  // no-break and ideographic blanks
      {"\xC8\x98T5 ", " \xC8\x99t5", true},            // a Romanian capital, its small letter typed
      {"T5-P10", "T5-P1", false},
      {"T5-P5 B", "T5-P5", false},
      {"A T5-P6", "T5-P6", false},
      {"", " ", false},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.stocat);
    const qlonglong id = testing_support::insertOffer(db, "vanzari", {{"data", zi}, {"cod", QString::fromUtf8(c.stocat)}});
    ASSERT_GT(id, 0);
    bool gasit = false;
    QVariant data;
    ASSERT_TRUE(cauta_cod(db, "vanzari", QString::fromUtf8(c.cautat), std::nullopt, &data, &gasit, nullptr));
    EXPECT_EQ(gasit, c.gasit);
    if (c.gasit) {
      EXPECT_EQ(data.toDate(), zi);
      // The row itself is no duplicate of its own code.
      ASSERT_TRUE(cauta_cod(db, "vanzari", QString::fromUtf8(c.cautat), id, &data, &gasit, nullptr));
      EXPECT_FALSE(gasit);
      // The write checks the same way inside its transaction.
      PanouInregistrare p = panou();
      p.cod = cod_fara_blancuri(QString::fromUtf8(c.cautat));
      EXPECT_EQ(adauga_inregistrare(db, "vanzari", rand_adaugare(p, {}, {})).stare, RezultatScriere::CodFolosit);
    }
    ASSERT_EQ(db.execute("delete from vanzari where ID = ?", {id}), 1);
  }
}
