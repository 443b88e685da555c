// Criteria searches run on the database layer: the statement built from a snapshot of the
// panel, executed with its values bound, against offers chosen so that every kind of
// clause keeps some rows and drops others; hostile texts find exactly the rows holding them.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "search/criteria_clauses.h"
#include "search/search_statement.h"
#include "search_snapshot.h"
#include "support/fixture.h"

using search_test::interval;
using search_test::lista;
using testing_support::SystemTest;

namespace {

using Rand = QMap<QString, QVariant>;

// Turns ticked criteria into the rows they actually return. SetUp refills vanzari with seven
// offers; a test then fills a CriteriiCautare and hands it to cauta, which passes it through
// text_criterii and fraza_cautare, runs the SQL with its parameters and returns the sorted codes.
// The expected lists rest on the values of those offers, so changing one value can alter the
// outcome of many cases. The test of hostile texts empties the table again and inserts its own
// rows.
class CriteriaSearch : public SystemTest {
 protected:
  void SetUp() override {
    db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    const QDate d1(2024, 3, 1), d2(2024, 3, 2), d3(2024, 3, 3);
    // List columns hold each item in angle brackets, several in a row as in <APA><GAZ>. The
    // searches look for the bracketed item, which keeps 2 apart from 12.
    adauga({{"cod", "V01"}, {"data", d1}, {"Client", "ION POP"}, {"Tel client", "0722111"}, {"Optiune", "<A>"},
            {"zona", "<A>"}, {"Judet", "<J1>"}, {"localitatea", "<L1>"}, {"strada", "<S1>"}, {"imobil", "<APARTAMENT>"},
            {"utilitati", "<APA><GAZ>"}, {"confort", "<I>"}, {"structura", "<DECOMANDAT>"}, {"Camere", "<2>"},
            {"agent", "<POP>"}, {"agentia", "<NORD>"}, {"informatia", "<ZIAR>"}, {"Suprafata", 80.0},
            {"etaj", 3}, {"nivele", 10}, {"EURO", 10000.0}, {"USD", 12000.0}, {"Lei", 50000.0}});
    adauga({{"cod", "V02"}, {"data", d2}, {"Client", "ANA"}, {"Tel client", "0211"}, {"Optiune", "<B>"},
            {"zona", "<B>"}, {"Judet", "<J2>"}, {"localitatea", "<L1>"}, {"utilitati", "<APA>"}, {"Camere", "<1>"},
            {"agent", "<IONESCU>"}, {"agentia", "<SUD>"}, {"informatia", "<INTERNET>"}, {"Tip teren", "<INTRAVILAN>"},
            {"Supr teren", 500.0}, {"Suprafata", 50.5}, {"etaj", 0}, {"nivele", 4}, {"EURO", 50000.0},
            {"USD", 60000.0}});
    // Holds the special values: <ORICE> as zone answers whichever zone is asked for, floor -1
    // counts as intermediate, and USD is -1, the mark for any price. Changing one of them moves
    // V03 out of expected lists.
    adauga({{"cod", "V03"}, {"data", d2}, {"Client", "O'BRIEN"}, {"Optiune", "<A><B>"}, {"zona", "<ORICE>"},
            {"Judet", "<J1>"}, {"localitatea", "<L2>"}, {"Camere", "<12>"}, {"Tip spatiu", "<BIROU>"},
            {"Supr utila", 30.0}, {"Suprafata", 120.0}, {"etaj", -1}, {"nivele", 8}, {"EURO", 10.002},
            {"USD", -1.0}});
    // Floor 4 of 4 is the top floor, the counterpart of V02 on floor 0; both must stay out of the
    // intermediate floor search. The area is a stored 0, which the search for exactly 0 has to
    // find.
    adauga({{"cod", "V04"}, {"data", d3}, {"Client", "DAN"}, {"Optiune", "<C>"}, {"zona", "<C>"}, {"Camere", "<3>"},
            {"Tip teren", "<EXTRAVILAN>"}, {"Supr teren", 150.0}, {"Suprafata", 0.0}, {"etaj", 4}, {"nivele", 4},
            {"EURO", 200000.0}, {"USD", 240000.0}, {"Lei/m²", 1000.0}});
    adauga({{"cod", "   "}, {"data", d3}, {"Client", "ELENA"}, {"zona", ""}, {"Suprafata", 80.0}, {"etaj", 2},
            {"nivele", 5}, {"EURO", 10.001}, {"USD", 12.0}});
    // V06 and V07 carry zone <A> like V01, so only the transacted or cancelled mark can keep them
    // out of a zone search.
    adauga({{"cod", "V06"}, {"data", d1}, {"zona", "<A>"}, {"tranzactionare", "DA"}});
    adauga({{"cod", "V07"}, {"data", d1}, {"zona", "<A>"}, {"anulare", "DA"}});
  }

  // ASSERT_GT returns from this function only: a failed insert marks the test as failed, but the
  // rows after it are still added.
  void adauga(const Rand& r) { ASSERT_GT(testing_support::insertOffer(db, "vanzari", r), 0); }

  // The codes of the offers the search finds, sorted ("   " shows as V05).
  QStringList cauta(const CriteriiCautare& c, bool netranzactionate = true, bool anulate = false) {
    const CriteriiSql r = text_criterii(c);
    EXPECT_FALSE(r.refuz);
    const auto s = fraza_cautare("vanzari", r.criterii, netranzactionate, anulate, QString());
    EXPECT_TRUE(s);
    platform::db::Recordset rs = db.openRecordset(s->sql + " order by cod", s->params);
    EXPECT_TRUE(rs.isOpen()) << rs.lastError().description.toStdString();
    QStringList coduri;
    for (int i = 0; i < rs.recordCount(); ++i) {
      const QString cod = rs.value(i, rs.fieldIndex("cod")).toString();
      coduri << (cod == "   " ? QStringLiteral("V05") : cod);
    }
    // Sorted after the query because the blank code has been renamed: V05 belongs after V04,
    // wherever the database placed the blanks.
    coduri.sort();
    return coduri;
  }

  platform::db::Database db;
};

struct Caz {
  const char* nume;
  std::function<void(CriteriiCautare&)> completeaza;
  QStringList gasite;
};

// Each case names all the rows it expects, so a clause that is too wide fails as surely as one too
// narrow. Zones A and B also find V03 through its <ORICE>. Asking for any zone needs a value that
// is not empty, so V05 drops out.
TEST_F(CriteriaSearch, EachClauseFindsItsRows) {
  // In the ranges a single bound means equality: up to 80 finds V01 and V05 at 80, not V02 at
  // 50.5, while 0 to 80 brings in V02 and V04. Floor bounds are rounded to whole numbers: 2.4 to
  // 2.6 becomes 2 to 3 and finds V05 and V01, but 2.4 to 2.45 becomes 2 to 2 and finds V05 alone.
  const Caz cazuri[] = {
      {"no criterion", [](CriteriiCautare&) {}, {"V01", "V02", "V03", "V04", "V05"}},
      {"Zona A, B", [](CriteriiCautare& c) { c.bifat[5] = true; c.List3[1] = lista({"A", "B", "C"}, {"A", "B"}); },
       {"V01", "V02", "V03"}},
      {"Zona any value", [](CriteriiCautare& c) { c.bifat[5] = true; c.List3[1] = lista({"A"}, {"<ORICE>"}); },
       {"V01", "V02", "V03", "V04"}},
      {"Optiune three items",
       [](CriteriiCautare& c) { c.bifat[3] = true; c.List3[9] = lista({"A", "B", "C"}, {"A", "B", "C"}); },
       {"V01", "V02", "V03", "V04"}},
      {"Optiune A, Zona any, Cod V01",
       [](CriteriiCautare& c) {
         c.bifat[3] = c.bifat[5] = c.bifat[4] = true;
         c.List3[9] = lista({"A"}, {"A"});
         c.List3[1] = lista({"A"}, {"<ORICE>"});
         c.Combo3 = "V01";
       },
       {"V01"}},
      {"Judet and Localitatea",
       [](CriteriiCautare& c) {
         // V02 shares the locality and V03 the county, so V01 is left alone only if both
         // conditions must hold.
         c.bifat[6] = c.bifat[7] = true;
         c.List3[2] = lista({"L1"}, {"L1"});
         c.List3[3] = lista({"J1"}, {"J1"});
       },
       {"V01"}},
      {"code in another case", [](CriteriiCautare& c) { c.bifat[4] = true; c.Combo3 = "v02"; }, {"V02"}},
      {"code of blanks", [](CriteriiCautare& c) { c.bifat[4] = true; c.Combo3 = "   "; }, {"V05"}},
      {"Camere 2 is not 12", [](CriteriiCautare& c) { c.bifat[16] = true; c.List3[11] = lista({"2"}, {"2"}); },
       {"V01"}},
      {"Utilitati APA", [](CriteriiCautare& c) { c.bifat[24] = true; c.List2 = lista({"APA"}, {"APA"}); },
       {"V01", "V02"}},
      {"Agent", [](CriteriiCautare& c) { c.bifat[45] = true; c.List3[22] = lista({"POP"}, {"POP"}); }, {"V01"}},
      {"Agentie", [](CriteriiCautare& c) { c.bifat[46] = true; c.List3[20] = lista({"SUD"}, {"SUD"}); }, {"V02"}},
      {"Informatia", [](CriteriiCautare& c) { c.bifat[47] = true; c.List3[21] = lista({"ZIAR"}, {"ZIAR"}); },
       {"V01"}},
      {"Tip teren", [](CriteriiCautare& c) { c.bifat[26] = true; c.List3[10] = lista({"INTRAVILAN"}, {"INTRAVILAN"}); },
       {"V02"}},
      {"Tip spatiu", [](CriteriiCautare& c) { c.bifat[23] = true; c.List3[5] = lista({"BIROU"}, {"BIROU"}); },
       {"V03"}},
      {"Nivel 4", [](CriteriiCautare& c) { interval(c, 18, 14, "4", ""); }, {"V02", "V04"}},
      {"Suprafata to 80", [](CriteriiCautare& c) { interval(c, 10, 6, "", "80"); }, {"V01", "V05"}},
      {"Suprafata 0 to 80", [](CriteriiCautare& c) { interval(c, 10, 6, "0", "80"); }, {"V01", "V02", "V04", "V05"}},
      {"Suprafata 0", [](CriteriiCautare& c) { interval(c, 10, 6, "0", ""); }, {"V04"}},
      {"Supr teren 100 to 200", [](CriteriiCautare& c) { interval(c, 2, 0, "100", "200"); }, {"V04"}},
      {"Supr spatiu 30", [](CriteriiCautare& c) { interval(c, 12, 2, "30", ""); }, {"V03"}},
      {"Etaj 2.4 to 2.6", [](CriteriiCautare& c) { interval(c, 17, 12, "2.4", "2.6"); }, {"V01", "V05"}},
      {"Etaj 2.4 to 2.45", [](CriteriiCautare& c) { interval(c, 17, 12, "2.4", "2.45"); }, {"V05"}},
      {"Pret EURO 10000 and any price",
       [](CriteriiCautare& c) {
         interval(c, 11, 8, "10000", "");
         // Combo2 chooses the unit of the price: 1 is EURO, and 3 in a later case is LEI/m². V03
         // is expected although it costs 10.002 EURO, because of its price of -1.
         c.Combo2 = 1;
       },
       {"V01", "V03"}},
      {"Pret pasted backwards",
       [](CriteriiCautare& c) {
         // The larger bound comes first, and V05 at 10.001, equal to the smaller one, must still
         // be found. V03 proves less here, since it turns up in the other price searches too.
         interval(c, 11, 8, "10.004", "10.001");
         c.Combo2 = 1;
       },
       {"V03", "V05"}},
      {"Pret LEI/m2",
       [](CriteriiCautare& c) {
         interval(c, 11, 8, "1000", "");
         c.Combo2 = 3;
       },
       {"V03", "V04"}},
      {"Data", [](CriteriiCautare& c) { c.bifat[21] = true; c.DTPicker1 = QDate(2024, 3, 2); }, {"V02", "V03"}},
      {"Etaj intermediar", [](CriteriiCautare& c) { c.bifat[22] = true; }, {"V01", "V03", "V05"}},
      {"Client in another case", [](CriteriiCautare& c) { c.bifat[0] = true; c.Text0[0] = "pop"; }, {"V01"}},
      {"Client with an apostrophe", [](CriteriiCautare& c) { c.bifat[0] = true; c.Text0[0] = "o'b"; }, {"V03"}},
      {"Tel client", [](CriteriiCautare& c) { c.bifat[1] = true; c.Text0[1] = "0722"; }, {"V01"}},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    CriteriiCautare criterii;
    c.completeaza(criterii);
    EXPECT_EQ(cauta(criterii), c.gasite);
  }
}

TEST_F(CriteriaSearch, TheViewChoosesTransactedOrCancelledRows) {
  CriteriiCautare zona;
  zona.bifat[5] = true;
  zona.List3[1] = lista({"A"}, {"A"});
  EXPECT_EQ(cauta(zona), (QStringList{"V01", "V03"}));
  // Turning off the first flag shows V06 alone instead of adding it to V01 and V03; turning on the
  // second shows the cancelled V07 alone.
  EXPECT_EQ(cauta(zona, false, false), QStringList{"V06"});
  EXPECT_EQ(cauta(zona, true, true), QStringList{"V07"});
}

TEST_F(CriteriaSearch, HostileTextsFindExactlyTheRowsHoldingThem) {
  ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
  // The NUL is added through QChar because a plain literal would end at it. Read as LIKE
  // wildcards, _ would match any one character and % any run of them, bringing in foreign rows.
  const QString texte[] = {"O'Brien", "a''b", "x#1#", "x -- y", "[z]", "50%", "a*b", "q?", "_", "n" + QString(QChar(0)) + "l",
                           "'; DELETE FROM vanzari; --", "\\"};
  for (const QString& t : texte)
    adauga({{"cod", t}, {"Client", "client " + t}, {"Tel client", t}, {"zona", "<" + t + ">"}});
  adauga({{"cod", "PLAIN"}, {"Client", "client"}, {"Tel client", "07"}, {"zona", "<PLAIN>"}});

  // What each search must find: the rows whose column holds the text, read by the program.
  auto tin = [&](const std::function<bool(const QString&)>& holds) {
    QStringList coduri;
    for (const QString& t : texte)
      if (holds(t)) coduri << t;
    coduri.sort();
    return coduri;
  };
  for (const QString& t : texte) {
    SCOPED_TRACE(QString(t).replace(QChar(0), "\\0").toStdString());
    CriteriiCautare client;
    client.bifat[0] = true;
    client.Text0[0] = t;
    EXPECT_EQ(cauta(client), tin([&](const QString& x) { return ("client " + x).contains(t, Qt::CaseInsensitive); }));
    CriteriiCautare telefon;
    telefon.bifat[1] = true;
    telefon.Text0[1] = t;
    EXPECT_EQ(cauta(telefon), tin([&](const QString& x) { return x.contains(t, Qt::CaseInsensitive); }));
    CriteriiCautare cod;
    cod.bifat[4] = true;
    cod.Combo3 = t;
    EXPECT_EQ(cauta(cod), QStringList{t});
    CriteriiCautare zona;
    zona.bifat[5] = true;
    zona.List3[1] = {{"<ORICE>", false}, {t, true}};
    EXPECT_EQ(cauta(zona), QStringList{t});
  }
  // Twelve texts and PLAIN make 13 rows. A count still at 13 shows that the text with DELETE was
  // searched for and not executed.
  EXPECT_EQ(db.scalar("SELECT count(*) FROM vanzari").toInt(), static_cast<int>(std::size(texte)) + 1);
}

}  // namespace
