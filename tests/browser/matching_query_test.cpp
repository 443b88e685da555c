// The matching statement: the condition of every field kind rendered with its values, the
// worked examples, runs on the database in both directions, lists written without their
// brackets or with blanks and state flags stored Null read as the panel shows them, and a
// cross-check of a few hundred random offers and requests, their lists and flags written in
// each of those ways, against a plain predicate of the matching rules.
#include <gtest/gtest.h>

#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <functional>
#include <optional>
#include <ostream>

#include "browser/matching_query.h"
#include "data/schema.h"
#include "support/fixture.h"
#include "support/qstring_printer.h"

using testing_support::SystemTest;

namespace {

// A row of the offer/request table by position, the given columns set, the rest Null.
QVariantList rand(std::initializer_list<std::pair<const char*, QVariant>> valori) {
  QVariantList r(schema::coloane_oferta().size());
  for (const auto& [coloana, v] : valori) r[schema::coloane_oferta().indexOf(QString::fromUtf8(coloana))] = v;
  return r;
}

QString conditie(const char* item, const char* tabel, const QVariantList& r) {
  return conditie_camp(QString::fromUtf8(item), QString::fromLatin1(tabel), r).rendered();
}

TEST(MatchingQuery, WorkedExamplesReadExactly) {
  EXPECT_EQ(conditie("PRET [USD]", "vanzari", rand({{"USD", 50000.0}})),
            "(vanzari.[usd] <= cumparari.[usd] AND cumparari.[usd]<>0 AND vanzari.[usd]<>0 and "
            "LEN(vanzari.[usd])<>0 or cumparari.[usd]=-1) AND ");
  EXPECT_EQ(conditie("ETAJ", "vanzari", rand({{"etaj", -1}, {"nivele", 8}})),
            "((cumparari.[ETAJ]<>0 and ((vanzari.[ETAJ] = cumparari.[ETAJ]) or (cumparari.[ETAJ] between 1 AND "
            "cumparari.Nivele - 1) or cumparari.[ETAJ] = -1)) and len(cumparari.[ETAJ])<>0) AND ");
  // Each side's list read as the panel shows it.
  EXPECT_EQ(conditie("ZONA", "vanzari", rand({{"zona", "<CENTRU><GARA>"}})),
            "((instr(lcase(lista_panou(vanzari.[ZONA])), lcase(lista_panou(cumparari.[ZONA])))<>0 OR "
            "((instr(lcase(lista_panou(cumparari.[ZONA])), '<CENTRU>')<>0 or "
            "instr(lcase(lista_panou(cumparari.[ZONA])), '<GARA>')<>0)) or "
            "instr(lcase(lista_panou(cumparari.[ZONA])), '<orice>')<>0 or "
            "instr(lcase(lista_panou(vanzari.[ZONA])), '<orice>')<>0) and len(lista_panou(vanzari.[ZONA]))<>0 and "
            "len(lista_panou(cumparari.[ZONA]))<>0) AND ");
  EXPECT_EQ(conditie("ZONA", "cumparari", rand({{"zona", "<ORICE>"}})),
            "((len(lista_panou(cumparari.[ZONA])) + len(lista_panou(vanzari.[ZONA])) <> -1) and "
            "len(lista_panou(vanzari.[ZONA])) <> 0) AND ");

  const QVariantList r = rand({{"ID", 17}, {"nivele", 4}, {"Camere", "<2>"}});
  const BoundSql on = conditii_corelatie("vanzari", {"NIVELE", "CAMERE"}, r);
  const auto s = fraza_corelatie("vanzari", on, 17, false);
  ASSERT_TRUE(s);
  // Both records open as their boxes show it: a flag stored Null is not ticked.
  const auto deschis = [](const QString& c) { return "(" + c + " IS NULL OR " + c + " = '' OR " + c + " = 'NU')"; };
  const auto anulat = [](const QString& c) { return "(" + c + " <> '' AND " + c + " <> 'NU')"; };
  EXPECT_EQ(s->rendered(),
            "SELECT cumparari.* FROM vanzari LEFT JOIN cumparari ON ((vanzari.[NIVELE] = cumparari.[NIVELE]) AND "
            "((instr(lcase(lista_panou(vanzari.[CAMERE])), lcase(lista_panou(cumparari.[CAMERE])))<>0 OR "
            "((instr(lcase(lista_panou(cumparari.[CAMERE])), '<2>')<>0)) or "
            "instr(lcase(lista_panou(cumparari.[CAMERE])), '<orice>')<>0 or "
            "instr(lcase(lista_panou(vanzari.[CAMERE])), '<orice>')<>0) and len(lista_panou(vanzari.[CAMERE]))<>0 "
            "and len(lista_panou(cumparari.[CAMERE]))<>0) ) WHERE vanzari.Id = 17 and cumparari.ID IS NOT NULL and " +
                deschis("vanzari.tranzactionare") + " and " + deschis("cumparari.tranzactionare") + " and " +
                deschis("vanzari.anulare") + " and " + deschis("cumparari.anulare"));
  EXPECT_TRUE(fraza_corelatie("cumparari", on, 5, true)
                  ->rendered()
                  .endsWith("WHERE cumparari.Id = 5 and vanzari.ID IS NOT NULL and " +
                            deschis("cumparari.tranzactionare") + " and " + deschis("vanzari.tranzactionare") +
                            " and " + anulat("cumparari.anulare") + " and " + anulat("vanzari.anulare")));
  // The record's values are bound; only the fixed names are text.
  EXPECT_EQ(s->params, (QVariantList{QStringLiteral("<2>"), qlonglong(17)}));
  // The pair transaction's question on one pair: the same join, the two records, no state.
  const auto p = fraza_pereche("vanzari", on, 17, 9);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->rendered().startsWith("SELECT cumparari.ID FROM vanzari LEFT JOIN cumparari ON ((vanzari.[NIVELE] = "));
  EXPECT_TRUE(p->rendered().endsWith(") WHERE vanzari.Id = 17 and cumparari.ID = 9")) << p->rendered().toStdString();
  EXPECT_EQ(p->params, (QVariantList{QStringLiteral("<2>"), qlonglong(17), qlonglong(9)}));
  EXPECT_TRUE(fraza_pereche("cumparari", on, 5, 3)->rendered().endsWith("WHERE cumparari.Id = 5 and vanzari.ID = 3"));
  EXPECT_FALSE(fraza_pereche("parola", on, 5, 3));
}

struct CazConditie {
  const char* nume;
  const char* item;
  const char* tabel;
  QVariantList rand;
  const char* text;
};

TEST(MatchingQuery, ConditionOfEachFieldKind) {
  const CazConditie cazuri[] = {
      {"request with a budget", "PRET [EURO]", "cumparari", rand({{"EURO", 50000.0}}),
       "(cumparari.[euro] >= vanzari.[euro] AND vanzari.[euro]<>0 AND cumparari.[euro]<>0 and "
       "LEN(cumparari.[euro])<>0 or vanzari.[euro]=-1) AND "},
      {"price 0 is a given price", "PRET [LEI]", "vanzari", rand({{"Lei", 0.0}}),
       "(vanzari.[lei] <= cumparari.[lei] AND cumparari.[lei]<>0 AND vanzari.[lei]<>0 and LEN(vanzari.[lei])<>0 or "
       "cumparari.[lei]=-1) AND "},
      {"offer at any price", "PRET [USD]", "vanzari", rand({{"USD", -1.0}}),
       "(vanzari.[usd] <= cumparari.[usd] or cumparari.[usd] = -1) and len(cumparari.[usd]) <> 0 and "
       "cumparari.[usd]<>0 and len(vanzari.[usd]) <> 0 and vanzari.[usd]<>0 AND "},
      {"offer without a price", "PRET [USD]", "vanzari", rand({}),
       "(vanzari.[usd] <= cumparari.[usd] or cumparari.[usd] = -1) and len(cumparari.[usd]) <> 0 and "
       "cumparari.[usd]<>0 and len(vanzari.[usd]) <> 0 and vanzari.[usd]<>0 AND "},
      {"request at any price fits every priced offer", "PRET/M² [EURO]", "cumparari", rand({{"EURO/m²", -1.0}}),
       "(cumparari.[euro/m²] >= vanzari.[euro/m²] or vanzari.[euro/m²] = -1 or cumparari.[euro/m²] = -1) and "
       "len(vanzari.[euro/m²]) <> 0 and vanzari.[euro/m²]<>0 and len(cumparari.[euro/m²]) <> 0 and "
       "cumparari.[euro/m²]<>0 AND "},
      {"per square metre reads its own column", "PRET/M² [LEI]", "vanzari", rand({{"Lei", -1.0}, {"Lei/m²", 700.0}}),
       "(vanzari.[lei/m²] <= cumparari.[lei/m²] AND cumparari.[lei/m²]<>0 AND vanzari.[lei/m²]<>0 and "
       "LEN(vanzari.[lei/m²])<>0 or cumparari.[lei/m²]=-1) AND "},
      {"floor 3 of 8", "ETAJ", "cumparari", rand({{"etaj", 3}, {"nivele", 8}}),
       "((cumparari.[ETAJ] = vanzari.[ETAJ]) or vanzari.[ETAJ] = -1) AND "},
      {"floor 0", "ETAJ", "vanzari", rand({{"etaj", 0}, {"nivele", 8}}), "(vanzari.[ETAJ] = cumparari.[ETAJ]) AND "},
      {"top floor", "ETAJ", "vanzari", rand({{"etaj", 8}, {"nivele", 8}}), "(vanzari.[ETAJ] = cumparari.[ETAJ]) AND "},
      {"floor without levels", "ETAJ", "vanzari", rand({{"etaj", 3}}), "(vanzari.[ETAJ] = cumparari.[ETAJ]) AND "},
      {"no floor", "ETAJ", "vanzari", rand({{"nivele", 8}}), ""},
      {"levels", "NIVELE", "vanzari", rand({{"nivele", 0}}), "(vanzari.[NIVELE] = cumparari.[NIVELE]) AND "},
      {"no levels", "NIVELE", "vanzari", rand({{"etaj", 2}}), ""},
      {"any-value marker in small letters", "TIP SPATIU", "vanzari", rand({{"Tip spatiu", "<orice>"}}),
       "((len(lista_panou(vanzari.[TIP SPATIU])) + len(lista_panou(cumparari.[TIP SPATIU])) <> -1) and "
       "len(lista_panou(cumparari.[TIP SPATIU])) <> 0) AND "},
      {"the marker written with blanks", "TIP SPATIU", "vanzari", rand({{"Tip spatiu", " <ORICE> "}}),
       "((len(lista_panou(vanzari.[TIP SPATIU])) + len(lista_panou(cumparari.[TIP SPATIU])) <> -1) and "
       "len(lista_panou(cumparari.[TIP SPATIU])) <> 0) AND "},
      {"marker among other items", "TIP TEREN", "cumparari", rand({{"Tip teren", "<ORICE><X>"}}),
       "((instr(lcase(lista_panou(cumparari.[TIP TEREN])), lcase(lista_panou(vanzari.[TIP TEREN])))<>0 OR "
       "((instr(lcase(lista_panou(vanzari.[TIP TEREN])), '<ORICE>')<>0 or "
       "instr(lcase(lista_panou(vanzari.[TIP TEREN])), '<X>')<>0)) or "
       "instr(lcase(lista_panou(vanzari.[TIP TEREN])), '<orice>')<>0 or "
       "instr(lcase(lista_panou(cumparari.[TIP TEREN])), '<orice>')<>0) and "
       "len(lista_panou(cumparari.[TIP TEREN]))<>0 and len(lista_panou(vanzari.[TIP TEREN]))<>0) AND "},
      {"a bare item is its own alternative in its brackets", "ZONA", "vanzari", rand({{"zona", "tomis i"}}),
       "((instr(lcase(lista_panou(vanzari.[ZONA])), lcase(lista_panou(cumparari.[ZONA])))<>0 OR "
       "((instr(lcase(lista_panou(cumparari.[ZONA])), '<TOMIS I>')<>0)) or "
       "instr(lcase(lista_panou(cumparari.[ZONA])), '<orice>')<>0 or "
       "instr(lcase(lista_panou(vanzari.[ZONA])), '<orice>')<>0) and len(lista_panou(vanzari.[ZONA]))<>0 and "
       "len(lista_panou(cumparari.[ZONA]))<>0) AND "},
      {"a list naming no item", "ZONA", "vanzari", rand({{"zona", " <> "}}), ""},
      {"empty list text", "ZONA", "vanzari", rand({{"zona", ""}}), ""},
      {"Null list", "STRADA", "vanzari", rand({}), ""},
      {"unknown item", "ADRESA", "vanzari", rand({{"adresa", "X"}}), ""},
      {"unknown table", "ZONA", "parola", rand({{"zona", "<A>"}}), ""},
  };
  for (const CazConditie& c : cazuri) {
    SCOPED_TRACE(c.nume);
    EXPECT_EQ(conditie(c.item, c.tabel, c.rand), QString::fromUtf8(c.text));
  }
  // The items the panel shows, each in its brackets.
  EXPECT_EQ(alternative_lista("<A><B><C>"), (QStringList{"<A>", "<B>", "<C>"}));
  EXPECT_EQ(alternative_lista("<A>"), QStringList{"<A>"});
  EXPECT_EQ(alternative_lista("FARA"), QStringList{"<FARA>"});
  EXPECT_EQ(alternative_lista("<A><"), QStringList{"<A>"});
  EXPECT_EQ(alternative_lista("<TOMIS I> "), QStringList{"<TOMIS I>"});
  EXPECT_EQ(alternative_lista(" <orice>"), QStringList{"<ORICE>"});
  EXPECT_EQ(alternative_lista("< >"), QStringList{});

  // Nothing to match on: no clause and no statement.
  const BoundSql gol = conditii_corelatie("vanzari", {"ETAJ", "ZONA"}, rand({{"nivele", 3}}));
  EXPECT_TRUE(gol.isEmpty());
  EXPECT_FALSE(fraza_corelatie("vanzari", gol, 1, false));
  EXPECT_FALSE(fraza_pereche("vanzari", gol, 1, 2));
}

// ---------------------------------------------------------------------------------
// On the database

using Valori = QMap<QString, QVariant>;

class MatchingRun : public SystemTest {
 protected:
  void SetUp() override {
    db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    ASSERT_GE(db.execute("DELETE FROM cumparari"), 0);
  }

  qlonglong adauga(const char* tabel, const Valori& v) {
    const qlonglong id = testing_support::insertOffer(db, tabel, v);
    EXPECT_GT(id, 0);
    return id;
  }

  // The record as grid 1 holds it: its 39 values by position.
  QVariantList citeste(const QString& tabel, qlonglong id) {
    platform::db::Recordset rs = db.openRecordset("SELECT * FROM " + tabel + " WHERE ID = ?", {id});
    QVariantList r;
    for (int f = 0; f < rs.fieldCount(); ++f) r << rs.value(f);
    return r;
  }

  // The IDs of the records of the other table that the statement finds.
  QSet<qlonglong> potriviri(const QString& tabel, qlonglong id, const QStringList& bifate, bool anulate = false) {
    const QVariantList r = citeste(tabel, id);
    const auto s = fraza_corelatie(tabel, conditii_corelatie(tabel, bifate, r), id, anulate);
    QSet<qlonglong> ids;
    if (!s) return ids;
    platform::db::Recordset rs = db.openRecordset(s->sql, s->params);
    EXPECT_TRUE(rs.isOpen()) << rs.lastError().description.toStdString();
    for (int i = 0; i < rs.recordCount(); ++i) ids << rs.value(i, 0).toLongLong();
    return ids;
  }

  platform::db::Database db;
};

TEST_F(MatchingRun, OfferToRequestsAndRequestToOffers) {
  const qlonglong o1 = adauga("vanzari", {{"cod", "O1"}, {"USD", 50000.0}, {"zona", "<CENTRU><GARA>"},
                                          {"etaj", 3}, {"nivele", 8}, {"Camere", "<2>"}});
  const qlonglong o2 = adauga("vanzari", {{"cod", "O2"}, {"USD", -1.0}, {"zona", "<NORD>"}, {"etaj", -1},
                                          {"nivele", 4}, {"Camere", "<12>"}});
  const qlonglong o3 = adauga("vanzari", {{"cod", "O3"}, {"USD", 0.0}, {"zona", "<ORICE>"}, {"etaj", 4},
                                          {"nivele", 4}, {"Camere", "<3>"}});
  const qlonglong c60 = adauga("cumparari", {{"USD", 60000.0}, {"zona", "<GARA>"}, {"etaj", 3}, {"nivele", 5},
                                             {"Camere", "<1><2>"}});
  const qlonglong c50 = adauga("cumparari", {{"USD", 50000.0}, {"zona", "<nord><centru>"}, {"etaj", -1},
                                             {"nivele", 9}, {"Camere", "<ORICE>"}});
  const qlonglong c40 = adauga("cumparari", {{"USD", 40000.0}, {"zona", "<NORD>"}, {"etaj", 2}, {"nivele", 4}});
  const qlonglong c0 = adauga("cumparari", {{"USD", 0.0}, {"zona", ""}, {"etaj", 0}, {"nivele", 4}});
  const qlonglong cnull = adauga("cumparari", {{"zona", "<ORICE>"}, {"etaj", 4}, {"nivele", 4}, {"Camere", "<2>"}});
  const qlonglong cAny = adauga("cumparari", {{"USD", -1.0}, {"zona", "<SUD>"}, {"etaj", 1}, {"nivele", 1}});
  adauga("cumparari", {{"USD", 60000.0}, {"zona", "<GARA>"}, {"tranzactionare", "DA"}});
  const qlonglong cAnulata = adauga("cumparari", {{"USD", 60000.0}, {"zona", "<GARA>"}, {"anulare", "DA"}});
  using S = QSet<qlonglong>;

  // Prices: an offer fits budgets at least its price, and requests at any price.
  EXPECT_EQ(potriviri("vanzari", o1, {"PRET [USD]"}), (S{c60, c50, cAny}));
  EXPECT_EQ(potriviri("vanzari", o2, {"PRET [USD]"}), (S{c60, c50, c40, cAny}));
  EXPECT_EQ(potriviri("vanzari", o3, {"PRET [USD]"}), (S{cAny}));
  // A request fits offers at most its budget (not 0), offers at any price; at any price, every priced offer.
  EXPECT_EQ(potriviri("cumparari", c50, {"PRET [USD]"}), (S{o1, o2}));
  EXPECT_EQ(potriviri("cumparari", c40, {"PRET [USD]"}), (S{o2}));
  EXPECT_EQ(potriviri("cumparari", cAny, {"PRET [USD]"}), (S{o1, o2}));
  EXPECT_EQ(potriviri("cumparari", cnull, {"PRET [USD]"}), S{});
  // Lists: shared items, the marker on either side, never an empty list; <2> is not <12>.
  EXPECT_EQ(potriviri("vanzari", o1, {"ZONA"}), (S{c60, c50, cnull}));
  EXPECT_EQ(potriviri("vanzari", o3, {"ZONA"}), (S{c60, c50, c40, cnull, cAny}));
  EXPECT_EQ(potriviri("vanzari", o1, {"CAMERE"}), (S{c60, c50, cnull}));
  EXPECT_EQ(potriviri("cumparari", cnull, {"CAMERE"}), (S{o1}));
  EXPECT_EQ(potriviri("cumparari", c50, {"ZONA"}), (S{o1, o2, o3}));
  // Floors: 3 of 8 fits 3 and -1; -1 fits -1 and floors below the candidate's top.
  EXPECT_EQ(potriviri("vanzari", o1, {"ETAJ"}), (S{c60, c50}));
  EXPECT_EQ(potriviri("vanzari", o2, {"ETAJ"}), (S{c60, c50, c40}));
  EXPECT_EQ(potriviri("vanzari", o3, {"ETAJ"}), (S{cnull}));
  EXPECT_EQ(potriviri("cumparari", c50, {"ETAJ"}), (S{o1, o2}));
  EXPECT_EQ(potriviri("vanzari", o2, {"NIVELE"}), (S{c40, c0, cnull}));
  // Every ticked field must fit.
  EXPECT_EQ(potriviri("vanzari", o1, {"PRET [USD]", "ZONA", "ETAJ", "CAMERE"}), (S{c60, c50}));
  // The cancelled view matches cancelled records with each other only.
  EXPECT_EQ(potriviri("vanzari", o1, {"ZONA"}, true), S{});
  ASSERT_EQ(db.execute("UPDATE vanzari SET anulare = 'DA' WHERE ID = ?", {o1}), 1);
  EXPECT_EQ(potriviri("vanzari", o1, {"ZONA"}, true), (S{cAnulata}));
}

// A list written without its brackets or with blanks about it (as rows of older files hold
// it) and state flags stored Null are read as the entry panel shows them, on either side:
// the record matches exactly what it matches written bracketed with its flags "NU", and
// the pair transaction's question on one pair (asked inside its write) finds no fit where
// the panel shows none. TOMIS I is neither TOMIS II nor TOMIS III.
TEST_F(MatchingRun, ListsWrittenBareOrPaddedAndNullFlagsMatchAsThePanelShowsThem) {
  const Valori nule = {{"tranzactionare", QVariant()}, {"anulare", QVariant()}};
  const auto cu = [](Valori v, const Valori& peste) {
    for (auto it = peste.cbegin(); it != peste.cend(); ++it) v[it.key()] = it.value();
    return v;
  };
  const qlonglong c82 = adauga("cumparari", {{"cod", "C82"}, {"zona", "<TOMIS II>"}});
  adauga("cumparari", {{"cod", "C83"}, {"zona", "<TOMIS III>"}});
  const qlonglong c84 = adauga("cumparari", {{"cod", "C84"}, {"zona", "<TOMIS I>"}});
  const qlonglong c85 = adauga("cumparari", {{"cod", "C85"}, {"zona", "<ORICE>"}});
  const qlonglong c86 = adauga("cumparari", {{"cod", "C86"}, {"zona", "<TOMIS I><TOMIS II>"}});
  const qlonglong c87 = adauga("cumparari", {{"cod", "C87"}, {"zona", "TOMIS I"}});
  const qlonglong c88 = adauga("cumparari", {{"cod", "C88"}, {"zona", " <tomis i> "}});
  adauga("cumparari", {{"cod", "C89"}, {"zona", "<CENTRU>"}});
  const qlonglong c90 = adauga("cumparari", cu({{"cod", "C90"}, {"zona", "<TOMIS I>"}}, nule));
  adauga("cumparari", {{"cod", "C91"}, {"zona", "TOMIS I"}, {"tranzactionare", "DA"}});
  adauga("cumparari", {{"cod", "C92"}, {"zona", "<TOMIS I> "}, {"anulare", "DA"}});
  adauga("cumparari", {{"cod", "C93"}, {"zona", " "}});
  adauga("cumparari", {{"cod", "C94"}, {"zona", "<>"}});
  const qlonglong c95 = adauga("cumparari", {{"cod", "C95"}, {"zona", "<TOMIS I >"}});
  using S = QSet<qlonglong>;
  const S tomis1 = {c84, c85, c86, c87, c88, c90, c95};

  const struct {
    const char* forma;
    Valori oferta;
  } oferte[] = {
      {"bracketed, flags NU", {{"zona", "<TOMIS I>"}}},
      {"bare", {{"zona", "TOMIS I"}}},
      {"a blank after", {{"zona", "<TOMIS I> "}}},
      {"a blank before its closing bracket", {{"zona", "<TOMIS I >"}}},
      {"blanks inside, small letters", {{"zona", " < tomis i >"}}},
      {"an empty item beside it", {{"zona", "<TOMIS I><>"}}},
      {"flags stored Null", cu({{"zona", "TOMIS I"}}, nule)},
      {"flags stored empty", {{"zona", "<TOMIS I>"}, {"tranzactionare", ""}, {"anulare", ""}}},
  };
  for (const auto& o : oferte) {
    SCOPED_TRACE(o.forma);
    const qlonglong a153 = adauga("vanzari", cu({{"cod", "A153"}}, o.oferta));
    EXPECT_EQ(potriviri("vanzari", a153, {"ZONA"}), tomis1);
    EXPECT_EQ(potriviri("vanzari", a153, {"ZONA"}, true), S{}) << "no cancelled request, and A153 is not cancelled";
    // The pair transaction's question on one pair, as both are stored.
    const auto pereche = [&](qlonglong cerere) {
      const auto s = fraza_pereche("vanzari", conditii_corelatie("vanzari", {"ZONA"}, citeste("vanzari", a153)), a153,
                                   cerere);
      platform::db::Recordset rs = db.openRecordset(s->sql, s->params);
      EXPECT_TRUE(rs.isOpen());
      return rs.recordCount() > 0;
    };
    EXPECT_FALSE(pereche(c82)) << "TOMIS I with TOMIS II";
    EXPECT_TRUE(pereche(c84));
    EXPECT_TRUE(pereche(c87));
    // From the requests' side: each request in TOMIS I, however written, finds A153.
    for (const qlonglong c : tomis1) {
      if (c == c85) continue;
      EXPECT_TRUE(potriviri("cumparari", c, {"ZONA"}).contains(a153)) << c;
    }
    EXPECT_FALSE(potriviri("cumparari", c82, {"ZONA"}).contains(a153));
    ASSERT_EQ(db.execute("DELETE FROM vanzari WHERE ID = ?", {a153}), 1);
  }

  // The older offer of the fixture: zone TITAN and locality VOLUNTARI without brackets, the
  // county and the structure with blanks, both flags Null; matched on those four lists it
  // finds what the same offer written bracketed with its flags "NU" finds.
  ASSERT_GE(db.execute("DELETE FROM cumparari"), 0);
  const QStringList bifate = {"ZONA", "JUDET", "LOCALITATEA", "STRUCTURA"};
  const Valori potrivita = {{"zona", "<TITAN>"},
                            {"Judet", "<ILFOV>"},
                            {"localitatea", "<VOLUNTARI>"},
                            {"structura", "<SEMIDECOMANDAT>"}};
  const S gasite = {adauga("cumparari", cu(potrivita, {{"cod", "C1"}})),
                    adauga("cumparari", cu(potrivita, {{"cod", "C2"}, {"zona", "<TITAN><MILITARI>"}})),
                    adauga("cumparari", cu(potrivita, {{"cod", "C3"}, {"Judet", "<ILFOV><BUCURESTI>"}})),
                    adauga("cumparari", cu(potrivita, {{"cod", "C4"}, {"structura", "<ORICE>"}})),
                    adauga("cumparari", cu(potrivita, {{"cod", "C5"}, {"localitatea", "voluntari"}}))};
  adauga("cumparari", cu(potrivita, {{"cod", "C6"}, {"zona", "<MILITARI>"}}));
  adauga("cumparari", cu(potrivita, {{"cod", "C7"}, {"localitatea", "<OTOPENI>"}}));
  adauga("cumparari", cu(potrivita, {{"cod", "C8"}, {"structura", "<DECOMANDAT>"}}));
  const qlonglong a201 = adauga("vanzari", testing_support::oldOffer());
  const qlonglong a202 =
      adauga("vanzari", cu(testing_support::oldOffer(),
                           cu(potrivita, {{"cod", "A202"}, {"tranzactionare", "NU"}, {"anulare", "NU"}})));
  EXPECT_EQ(potriviri("vanzari", a202, bifate), gasite);
  EXPECT_EQ(potriviri("vanzari", a201, bifate), gasite);
  for (const qlonglong c : gasite) EXPECT_TRUE(potriviri("cumparari", c, bifate).contains(a201)) << c;
}

// ---------------------------------------------------------------------------------
// Cross-check against the matching rules written as a plain predicate

using Num = std::optional<double>;
using Txt = std::optional<QString>;

struct Inreg {
  qlonglong id = 0;
  Num pret[6];  // usd, euro, lei, usd/m², euro/m², lei/m²
  Num etaj, nivele;
  Txt liste[11];
  bool activ = true;   // not transacted
  bool anulat = false;
};

const char* const kPreturi[] = {"PRET [USD]", "PRET [EURO]", "PRET [LEI]", "PRET/M² [USD]", "PRET/M² [EURO]",
                                "PRET/M² [LEI]"};
const char* const kColoanePret[] = {"USD", "EURO", "Lei", "USD/m²", "EURO/m²", "Lei/m²"};
const char* const kListe[] = {"ZONA",        "STRADA",  "CAMERE",  "CONFORT",   "IMOBIL",    "STRUCTURA",
                              "JUDET",       "LOCALITATEA", "OPTIUNE", "TIP TEREN", "TIP SPATIU"};
const char* const kColoaneLista[] = {"zona",        "strada",  "Camere",  "confort",   "imobil",    "structura",
                                     "Judet",       "localitatea", "Optiune", "Tip teren", "Tip spatiu"};

// A stored list as the entry panel shows it: the texts between or outside the brackets,
// without their blanks, in capitals, each in its brackets; the any-value marker alone as
// itself; nothing when no item is named.
Txt cum_arata(const Txt& stocat) {
  if (!stocat) return stocat;
  if (stocat->trimmed().compare("<ORICE>", Qt::CaseInsensitive) == 0) return QStringLiteral("<ORICE>");
  QString forma;
  QString item;
  const auto inchide = [&] {
    if (!item.trimmed().isEmpty()) forma += '<' + item.trimmed().toUpper() + '>';
    item.clear();
  };
  for (const QChar ch : *stocat) {
    if (ch == '<' || ch == '>')
      inchide();
    else
      item += ch;
  }
  inchide();
  return forma;
}

// Whether candidate c fits the current record r on one ticked item; nullopt when the item
// sets no condition for r. Lists are compared as the panel shows them.
std::optional<bool> potriveste(const QString& item, const Inreg& r, const Inreg& c, bool rCerere) {
  for (int k = 0; k < 6; ++k) {
    if (item != QString::fromUtf8(kPreturi[k])) continue;
    const Num& v = r.pret[k];
    const Num& o = c.pret[k];
    if (!o) return false;  // a candidate without a price never fits
    if (!v) return false;  // nor a record without one
    const bool cuprins = rCerere ? *v >= *o : *v <= *o;
    if (*v != -1) return (cuprins && *o != 0 && *v != 0) || *o == -1;
    // any price: the candidate must have a price other than 0
    return *o != 0 && (cuprins || *o == -1 || rCerere);
  }
  if (item == QLatin1String("ETAJ")) {
    if (!r.etaj) return std::nullopt;
    const Num& o = c.etaj;
    if (!o) return false;
    if (*r.etaj == -1) return *o != 0 && (*o == -1 || (c.nivele && *o >= 1 && *o <= *c.nivele - 1));
    const double n = r.nivele.value_or(0);
    if (*r.etaj < n && *r.etaj != 0) return *o == *r.etaj || *o == -1;
    return *o == *r.etaj;
  }
  if (item == QLatin1String("NIVELE")) {
    if (!r.nivele) return std::nullopt;
    return c.nivele && *c.nivele == *r.nivele;
  }
  for (int k = 0; k < 11; ++k) {
    if (item != QString::fromUtf8(kListe[k])) continue;
    const Txt v = cum_arata(r.liste[k]);
    const Txt o = cum_arata(c.liste[k]);
    if (!v || v->isEmpty()) return std::nullopt;
    const bool oPlin = o && !o->isEmpty();
    if (v->compare("<orice>", Qt::CaseInsensitive) == 0) return oPlin;
    if (!oPlin) return false;
    if (v->contains(*o, Qt::CaseInsensitive)) return true;
    if (o->contains("<orice>", Qt::CaseInsensitive) || v->contains("<orice>", Qt::CaseInsensitive)) return true;
    for (const QString& a : v->split("><")) {
      QString item = a;
      if (!item.startsWith('<')) item.prepend('<');
      if (!item.endsWith('>')) item.append('>');
      if (o->contains(item, Qt::CaseInsensitive)) return true;
    }
    return false;
  }
  return std::nullopt;
}

TEST_F(MatchingRun, RandomRecordsAgreeWithThePlainRules) {
  QRandomGenerator gen(20240301);
  auto alege = [&](int n) { return static_cast<int>(gen.bounded(n)); };
  const QStringList valori = {"<A>", "<B>", "<C>", "<AB>", "<a>", "<1>", "<12>", "<2>"};
  auto pret = [&]() -> Num {
    switch (alege(6)) {
      case 0: return std::nullopt;
      case 1: return 0.0;
      case 2: return -1.0;
      default: return double(1000 * (1 + alege(5)));
    }
  };
  // A list mostly written as the program writes it, else as older files hold it: one item
  // without its brackets, blanks about it or between the items, small letters.
  auto scrisa = [&](const QString& v) -> QString {
    switch (alege(10)) {
      case 0: return v.count('<') == 1 ? v.mid(1, v.size() - 2) : v;
      case 1: return ' ' + v + ' ';
      case 2: return QString(v).replace("><", "> <").replace("<", "< ");
      case 3: return v.toLower();
      case 4: return v + "<>";
      default: return v;
    }
  };
  auto lista = [&]() -> Txt {
    switch (alege(9)) {
      case 0: return std::nullopt;
      case 1: return alege(2) ? QString() : QStringLiteral(" ");
      case 2: return scrisa(alege(2) ? QStringLiteral("<ORICE>") : QStringLiteral("<orice>"));
      default: {
        QString v;
        for (int i = 0, n = 1 + alege(3); i < n; ++i) v += valori[alege(valori.size())];
        if (alege(10) == 0) v += "<ORICE>";
        return scrisa(v);
      }
    }
  };
  // A flag as the box shows it: not ticked stored "NU", or Null, empty or in small letters.
  auto stare = [&](bool bifata) -> QVariant {
    if (bifata) return alege(4) ? QStringLiteral("DA") : QStringLiteral("da");
    switch (alege(6)) {
      case 0: return QVariant();
      case 1: return QString::fromLatin1("", 0);
      case 2: return QStringLiteral("nu");
      default: return QStringLiteral("NU");
    }
  };
  auto numar = [&](int lipsa, int max) -> Num {
    const int x = alege(max + lipsa + 2) - 1;  // -1 .. max, some missing
    return x > max ? Num() : Num(x);
  };
  auto genereaza = [&](const char* tabel, int cate) {
    std::vector<Inreg> v;
    for (int i = 0; i < cate; ++i) {
      Inreg r;
      Valori col;
      for (int k = 0; k < 6; ++k) {
        r.pret[k] = pret();
        col[kColoanePret[k]] = r.pret[k] ? QVariant(*r.pret[k]) : QVariant();
      }
      r.nivele = numar(1, 6);
      r.etaj = numar(1, 6);
      col["nivele"] = r.nivele ? QVariant(*r.nivele) : QVariant();
      col["etaj"] = r.etaj ? QVariant(*r.etaj) : QVariant();
      for (int k = 0; k < 11; ++k) {
        r.liste[k] = lista();
        col[kColoaneLista[k]] = r.liste[k] ? QVariant(*r.liste[k]) : QVariant();
      }
      r.activ = alege(10) != 0;
      r.anulat = alege(8) == 0;
      col["tranzactionare"] = stare(!r.activ);
      col["anulare"] = stare(r.anulat);
      r.id = adauga(tabel, col);
      v.push_back(r);
    }
    return v;
  };
  ASSERT_TRUE(db.beginImmediate());
  const std::vector<Inreg> oferte = genereaza("vanzari", 250);
  const std::vector<Inreg> cereri = genereaza("cumparari", 250);
  ASSERT_TRUE(db.commit());

  QStringList toate;
  for (const char* p : kPreturi) toate << QString::fromUtf8(p);
  toate << "ETAJ" << "NIVELE";
  for (const char* l : kListe) toate << QString::fromUtf8(l);

  int comparate = 0, cuPotriviri = 0;
  auto verifica = [&](const char* tabel, const std::vector<Inreg>& curente, const std::vector<Inreg>& candidati,
                      bool rCerere) {
    for (const Inreg& r : curente) {
      // Two to four fields, one of them a price most of the time, as the list is used.
      QStringList bifate;
      for (int n = 2 + alege(3); bifate.size() < n;) {
        const QString f = toate[alege(toate.size())];
        if (!bifate.contains(f)) bifate << f;
      }
      const bool anulate = alege(4) == 0;
      QSet<qlonglong> asteptate;
      bool oConditie = false;
      for (const Inreg& c : candidati) {
        bool fit = r.activ && c.activ && r.anulat == anulate && c.anulat == anulate;
        for (const QString& f : bifate) {
          const auto p = potriveste(f, r, c, rCerere);
          if (p) oConditie = true;
          if (p && !*p) fit = false;
        }
        if (fit) asteptate << c.id;
      }
      if (!oConditie) asteptate.clear();  // no condition: no query, no match
      const QSet<qlonglong> gasite = potriviri(tabel, r.id, bifate, anulate);
      for (const qlonglong id : gasite - asteptate)
        ADD_FAILURE() << tabel << " " << r.id << " " << bifate.join('|').toStdString()
                      << ": the statement finds " << id << ", the rules do not";
      for (const qlonglong id : asteptate - gasite)
        ADD_FAILURE() << tabel << " " << r.id << " " << bifate.join('|').toStdString()
                      << ": the rules find " << id << ", the statement does not";
      ++comparate;
      if (!gasite.isEmpty()) ++cuPotriviri;
    }
  };
  verifica("vanzari", oferte, cereri, false);
  verifica("cumparari", cereri, oferte, true);
  EXPECT_EQ(comparate, 500);
  EXPECT_GT(cuPotriviri, 50);  // the check compares real matches, not empty results
}

}  // namespace
