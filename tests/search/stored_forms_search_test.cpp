// The searches read a stored list and a state flag as the entry panel shows them: offers
// whose lists an older file wrote without their brackets, with blanks about them or in
// small letters, or whose flags it left Null or empty, are found by the criteria search
// and by the quick search of the offers window exactly as the same offer written
// bracketed with its flags "NU"; and the statements still take their rows through the
// indexes they took them through before: the day, the code, the quick search's agent,
// the ID.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "data/record_loading.h"
#include "search/criteria_clauses.h"
#include "search/quick_search.h"
#include "search/search_statement.h"
#include "search_snapshot.h"
#include "support/fixture.h"

using testing_support::SystemTest;

namespace {

using ValoriOferta = QMap<QString, QVariant>;

// How an offer's lists and flags are written.
struct Scriere {
  const char* nume;
  std::function<QString(const QString& item)> lista;  // one item as the row holds it
  QVariant nu;                                          // a flag not ticked
};

const Scriere kScrieri[] = {
    {"bracketed", [](const QString& i) { return '<' + i + '>'; }, "NU"},
    {"bare", [](const QString& i) { return i; }, "NU"},
    {"a blank after", [](const QString& i) { return '<' + i + "> "; }, "NU"},
    {"blanks inside, small letters", [](const QString& i) { return " < " + i.toLower() + " >"; }, "nu"},
    {"flags Null", [](const QString& i) { return '<' + i + '>'; }, QVariant()},
    {"bare, flags empty", [](const QString& i) { return i; }, QString::fromLatin1("", 0)},
};

class StoredFormsSearch : public SystemTest {
 protected:
  void SetUp() override {
    db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    ASSERT_TRUE(db.beginImmediate());
    // For each way of writing: T, the agency's offer in TOMIS I, and D, its neighbour in
    // TOMIS II with other values of every list (none a piece of T's).
    int k = 0;
    for (const Scriere& s : kScrieri) {
      const QDate zi = QDate(2024, 3, 1).addDays(k);
      adauga(s, QStringLiteral("T%1").arg(k), zi,
             {{"zona", "TOMIS I"}, {"Optiune", "VANZARE"}, {"Camere", "2"}, {"agent", "POPESCU"},
              {"agentia", "AGENTIA NORD"}, {"informatia", "ZIAR"}, {"utilitati", "APA"}, {"Judet", "CONSTANTA"},
              {"structura", "DECOMANDAT"}});
      adauga(s, QStringLiteral("D%1").arg(k), zi,
             {{"zona", "TOMIS II"}, {"Optiune", "INCHIRIERE"}, {"Camere", "12"}, {"agent", "POPESCU ANA"},
              {"agentia", "AGENTIA NORD-VEST"}, {"informatia", "ZIARUL"}, {"utilitati", "APA CALDA"},
              {"Judet", "CONSTANTA SUD"}, {"structura", "SEMIDECOMANDAT"}});
      ++k;
    }
    // Lists that name no item, and the flags of a transacted and of a cancelled offer as
    // older files hold them.
    ASSERT_GT(testing_support::insertOffer(db, "vanzari",
                                           {{"cod", "E"}, {"data", QDate(2024, 3, 1)}, {"zona", " "},
                                            {"Optiune", "<>"}, {"agent", "< >"}, {"Camere", ""}}),
              0);
    ASSERT_GT(testing_support::insertOffer(db, "vanzari",
                                           {{"cod", "X"}, {"data", QDate(2024, 3, 1)}, {"zona", "TOMIS I"},
                                            {"tranzactionare", "da"}, {"anulare", QVariant()}}),
              0);
    ASSERT_GT(testing_support::insertOffer(db, "vanzari",
                                           {{"cod", "Y"}, {"data", QDate(2024, 3, 1)}, {"zona", "<TOMIS I> "},
                                            {"tranzactionare", QVariant()}, {"anulare", "Da"}}),
              0);
    ASSERT_TRUE(db.commit());
  }

  void adauga(const Scriere& s, const QString& cod, const QDate& zi, const QMap<QString, QString>& liste) {
    ValoriOferta v = {{"cod", cod}, {"data", zi}, {"tranzactionare", s.nu}, {"anulare", s.nu}};
    for (auto it = liste.cbegin(); it != liste.cend(); ++it) v[it.key()] = s.lista(it.value());
    ASSERT_GT(testing_support::insertOffer(db, "vanzari", v), 0);
  }

  // The codes of the offers a statement finds, sorted.
  QStringList coduri(const BoundSql& s) {
    platform::db::Recordset rs = db.openRecordset(s.sql, s.params);
    EXPECT_TRUE(rs.isOpen()) << rs.lastError().description.toStdString() << "\n" << s.sql.toStdString();
    QStringList c;
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) c << rs.value(i, rs.fieldIndex("cod")).toString();
    c.sort();
    return c;
  }
  // The statements of a criteria search (the view's flags, the record's ID) and of a quick search.
  static BoundSql criterii(const std::function<void(CriteriiCautare&)>& completeaza, bool netranzactionate = true,
                           bool anulate = false, const QString& id = QString()) {
    CriteriiCautare c;
    completeaza(c);
    const CriteriiSql r = text_criterii(c);
    EXPECT_FALSE(r.refuz);
    return *fraza_cautare("vanzari", r.criterii, netranzactionate, anulate, id);
  }
  static BoundSql rapida(const std::function<void(PanouCautareRapida&)>& completeaza) {
    PanouCautareRapida p;
    completeaza(p);
    const CautareRapidaSql r = conditii_cautare_rapida(p);
    EXPECT_FALSE(r.refuz);
    return *fraza_cautare_rapida("vanzari", r.conditii);
  }
  // The rows a statement finds, and the index its plan takes them through (the one the
  // search used before lists and flags were read as the panel shows them), if any.
  void verifica(const BoundSql& s, QStringList asteptate, const char* index) {
    asteptate.sort();
    EXPECT_EQ(coduri(s), asteptate);
    if (!index) return;
    const QString pasi = plan(s);
    EXPECT_TRUE(pasi.contains(QLatin1String(index))) << pasi.toStdString();
    EXPECT_FALSE(pasi.contains("SCAN TABLE")) << pasi.toStdString();
  }
  // The steps of the engine's plan for a statement.
  QString plan(const BoundSql& s) {
    platform::db::Recordset p = db.openRecordset("EXPLAIN QUERY PLAN " + s.sql, s.params);
    EXPECT_TRUE(p.isOpen()) << p.lastError().description.toStdString();
    QStringList pasi;
    for (int i = 0; p.isOpen() && i < p.recordCount(); ++i) pasi << p.value(i, p.fieldIndex("detail")).toString();
    return pasi.join("; ");
  }

  // The codes of the offers of one letter, each way of writing.
  static QStringList toate(char litera) {
    QStringList c;
    for (int k = 0; k < static_cast<int>(std::size(kScrieri)); ++k) c << QStringLiteral("%1%2").arg(litera).arg(k);
    return c;
  }

  platform::db::Database db;
};

TEST_F(StoredFormsSearch, TheCriteriaSearchFindsEachListAndFlagAsThePanelShowsIt) {
  const QStringList t = toate('T');
  const auto tomis1 = [](CriteriiCautare& c) {
    c.bifat[5] = true;
    c.List3[1] = search_test::lista({"TOMIS I", "TOMIS II"}, {"TOMIS I"});
  };
  const struct {
    const char* nume;
    std::function<void(CriteriiCautare&)> completeaza;
    QStringList gasite;
    const char* index = nullptr;
  } cazuri[] = {
      {"Zona TOMIS I",
       [](CriteriiCautare& c) {
         c.bifat[5] = true;
         c.List3[1] = search_test::lista({"TOMIS I", "TOMIS II"}, {"TOMIS I"});
       },
       t},
      {"Zona TOMIS II",
       [](CriteriiCautare& c) {
         c.bifat[5] = true;
         c.List3[1] = search_test::lista({"TOMIS I", "TOMIS II"}, {"TOMIS II"});
       },
       toate('D')},
      {"Zona any value",
       [](CriteriiCautare& c) {
         c.bifat[5] = true;
         c.List3[1] = search_test::lista({"TOMIS I"}, {"<ORICE>"});
       },
       t + toate('D')},
      {"Optiune",
       [](CriteriiCautare& c) {
         c.bifat[3] = true;
         c.List3[9] = search_test::lista({"VANZARE"}, {"VANZARE"});
       },
       t},
      {"Optiune any value",
       [](CriteriiCautare& c) {
         c.bifat[3] = true;
         c.List3[9] = search_test::lista({"VANZARE"}, {"<ORICE>"});
       },
       t + toate('D')},
      {"Camere 2 is not 12",
       [](CriteriiCautare& c) {
         c.bifat[16] = true;
         c.List3[11] = search_test::lista({"2", "12"}, {"2"});
       },
       t},
      {"Judet",
       [](CriteriiCautare& c) {
         c.bifat[7] = true;
         c.List3[3] = search_test::lista({"CONSTANTA"}, {"CONSTANTA"});
       },
       t},
      {"Structura",
       [](CriteriiCautare& c) {
         c.bifat[20] = true;
         c.List3[8] = search_test::lista({"DECOMANDAT"}, {"DECOMANDAT"});
       },
       t},
      {"Utilitati", [](CriteriiCautare& c) { c.bifat[24] = true; c.List2 = search_test::lista({"APA"}, {"APA"}); }, t},
      {"Agent",
       [](CriteriiCautare& c) {
         c.bifat[45] = true;
         c.List3[22] = search_test::lista({"POPESCU"}, {"POPESCU"});
       },
       t},
      {"Agent any value",
       [](CriteriiCautare& c) {
         c.bifat[45] = true;
         c.List3[22] = search_test::lista({"POPESCU"}, {"<ORICE>"});
       },
       t + toate('D')},
      {"Agentia",
       [](CriteriiCautare& c) {
         c.bifat[46] = true;
         c.List3[20] = search_test::lista({"AGENTIA NORD"}, {"AGENTIA NORD"});
       },
       t},
      {"Informatia",
       [](CriteriiCautare& c) {
         c.bifat[47] = true;
         c.List3[21] = search_test::lista({"ZIAR"}, {"ZIAR"});
       },
       t},
      {"Zona and the day",
       [&](CriteriiCautare& c) {
         tomis1(c);
         c.bifat[21] = true;
         c.DTPicker1 = QDate(2024, 3, 5);
       },
       {"T4"}, "USING INDEX vanzari_data (data=?)"},
      {"Zona and the code",
       [&](CriteriiCautare& c) {
         tomis1(c);
         c.bifat[4] = true;
         c.Combo3 = "t2";
       },
       {"T2"}, "USING INDEX vanzari_cod"},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    verifica(criterii(c.completeaza), c.gasite, c.index);
  }
  // The views by the flags as their boxes show them: Null or empty is not ticked.
  verifica(criterii(tomis1, false, false), {"X"}, nullptr);
  verifica(criterii(tomis1, true, true), {"Y"}, nullptr);
  // One record by its ID: the one holding the flags as Null, open.
  const QString id = db.scalar("SELECT ID FROM vanzari WHERE cod = 'T4'").toString();
  verifica(criterii(tomis1, true, false, id), {"T4"}, "USING INTEGER PRIMARY KEY (rowid=?)");
}

TEST_F(StoredFormsSearch, TheQuickSearchFindsEachListAndFlagAsThePanelShowsIt) {
  const QStringList t = toate('T');
  const struct {
    const char* nume;
    std::function<void(PanouCautareRapida&)> completeaza;
    QStringList gasite;
    const char* index = nullptr;
  } cazuri[] = {
      {"Zona TOMIS I",
       [](PanouCautareRapida& p) {
         p.List1[3] = search_test::lista({"TOMIS I", "TOMIS II"}, {"TOMIS I"});
       },
       t + QStringList{"X", "Y"}},
      {"Zona any value", [](PanouCautareRapida& p) { p.List1[3] = search_test::lista({"TOMIS I"}, {"<ORICE>"}); },
       t + toate('D') + QStringList{"X", "Y"}},
      {"Optiune", [](PanouCautareRapida& p) { p.List1[9] = search_test::lista({"VANZARE"}, {"VANZARE"}); }, t},
      {"Camere 2", [](PanouCautareRapida& p) { p.List1[8] = search_test::lista({"2", "12"}, {"2"}); }, t},
      {"Judet", [](PanouCautareRapida& p) { p.List1[0] = search_test::lista({"CONSTANTA"}, {"CONSTANTA"}); }, t},
      {"Structura", [](PanouCautareRapida& p) { p.List1[7] = search_test::lista({"DECOMANDAT"}, {"DECOMANDAT"}); }, t},
      {"Agent", [](PanouCautareRapida& p) { p.agent = "POPESCU"; }, t, "USING INDEX vanzari_agent"},
      {"Agent in small letters", [](PanouCautareRapida& p) { p.agent = "popescu"; }, t, "USING INDEX vanzari_agent"},
      {"Agent and a zone",
       [](PanouCautareRapida& p) {
         p.agent = "POPESCU";
         p.List1[3] = search_test::lista({"TOMIS I"}, {"TOMIS I"});
       },
       t, "USING INDEX vanzari_agent"},
      {"Agent and the day",
       [](PanouCautareRapida& p) {
         p.agent = "POPESCU";
         p.DTPicker1 = QDate(2024, 3, 5);
       },
       {"T4"}, "USING INDEX vanzari_data (data=?)"},
      {"Zona and the code",
       [](PanouCautareRapida& p) {
         p.cod = "T2";
         p.List1[3] = search_test::lista({"TOMIS I"}, {"TOMIS I"});
       },
       {"T2"}, "USING INDEX vanzari_cod"},
      {"Anulare ticked", [](PanouCautareRapida& p) { p.anulare = true; }, {"Y"}},
      {"Tranzactionare ticked", [](PanouCautareRapida& p) { p.tranzactionare = true; }, {"X"}},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    verifica(rapida(c.completeaza), c.gasite, c.index);
  }
}

// Every written form of a list, of an agent and of a flag, each on a row of its own: a
// search finds exactly the rows whose list the panel shows holding the item searched for
// (or the any-value item), the quick search by agent exactly those whose agent box shows
// that agent, and the open view exactly those whose boxes show them neither transacted nor
// cancelled.
TEST_F(StoredFormsSearch, EachSearchAgreesWithThePanelOnEveryWrittenForm) {
  ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
  const QVariant liste[] = {QVariant(), "", " ", "<>", "< >", "TOMIS I", "tomis i", "<TOMIS I>", "<TOMIS I> ",
                            " <tomis i>", "< TOMIS I >", "<TOMIS I><>", "<TOMIS II>", "TOMIS II", "<TOMIS III>",
                            "<TOMIS I><TOMIS II>", "<TOMIS II> <TOMIS I>", "TOMIS", "<ORICE>", " <orice> ",
                            "<ORICE><TOMIS II>", "\t<TOMIS I>\n", QString::fromUtf8("\u00a0<TOMIS I>"),
                            QString::fromUtf8("<ŞTEFAN CEL MARE>"), QString::fromUtf8("ştefan cel mare"),
                            QString::fromUtf8(" <Ştefan cel Mare> ")};
  const QVariant agenti[] = {QVariant(), "", "<POPESCU>", "POPESCU", "popescu ", " <Popescu>", "<POPESCU> ",
                             "< POPESCU >", "<<POPESCU>>", ">POPESCU<", "\t<POPESCU>",
                             QString::fromUtf8("\u00a0POPESCU"), QString::fromUtf8("<\u00a0POPESCU>"),
                             "<POPESCU ANA>", "POPESCUL", "<ION POPESCU>", "<ION><POPESCU>", "<ORICE>", "<>"};
  const QVariant stari[] = {QVariant(), "", "NU", "nu", "Nu", "DA", "da", " ", " NU", "X"};
  int n = 0;
  const auto cod = [](int i) { return QStringLiteral("R%1").arg(i, 3, 10, QChar('0')); };
  std::vector<std::tuple<QVariant, QVariant, QVariant, QVariant>> randuri;  // zona, agent, tranzactionare, anulare
  ASSERT_TRUE(db.beginImmediate());
  for (const QVariant& z : liste)
    for (const QVariant& t : stari) {
      const QVariant a = agenti[n % std::size(agenti)];
      const QVariant an = stari[(n / 3) % std::size(stari)];
      ASSERT_GT(testing_support::insertOffer(db, "vanzari",
                                             {{"cod", cod(n)}, {"zona", z}, {"agent", a}, {"tranzactionare", t},
                                              {"anulare", an}}),
                0);
      randuri.emplace_back(z, a, t, an);
      ++n;
    }
  ASSERT_TRUE(db.commit());
  // The rows the panel reads so, by their codes.
  const auto pastreaza = [&](const std::function<bool(const QVariant&, const QVariant&, const QVariant&,
                                                      const QVariant&)>& citire) {
    QStringList c;
    for (int i = 0; i < n; ++i) {
      const auto& [z, a, t, an] = randuri[static_cast<size_t>(i)];
      if (citire(z, a, t, an)) c << cod(i);
    }
    return c;
  };
  const auto deschis = [](const QVariant& t, const QVariant& an) { return !stare_bifata(t) && !stare_bifata(an); };

  for (const QString& item : QStringList{"TOMIS I", "TOMIS II", "TOMIS", QString::fromUtf8("ŞTEFAN CEL MARE")}) {
    SCOPED_TRACE(item.toStdString());
    // The criteria search, open view: the item, or the any-value item, on an open row.
    CriteriiCautare c;
    c.bifat[5] = true;
    c.List3[1] = {{"<ORICE>", false}, {item, true}};
    verifica(*fraza_cautare("vanzari", text_criterii(c).criterii, true, false, QString()),
             pastreaza([&](const QVariant& z, const QVariant&, const QVariant& t, const QVariant& an) {
               const ListaStocata l = decodeaza_lista(z);
               return deschis(t, an) && (l.fel == ListaStocata::Orice || l.valori.contains(item) ||
                                         l.valori.contains(QStringLiteral("ORICE")));
             }),
             nullptr);
    // The quick search, every state.
    PanouCautareRapida p;
    p.List1[3] = {{"<ORICE>", false}, {item, true}};
    verifica(*fraza_cautare_rapida("vanzari", conditii_cautare_rapida(p).conditii),
             pastreaza([&](const QVariant& z, const QVariant&, const QVariant&, const QVariant&) {
               const ListaStocata l = decodeaza_lista(z);
               return l.fel == ListaStocata::Orice || l.valori.contains(item) ||
                      l.valori.contains(QStringLiteral("ORICE"));
             }),
             nullptr);
  }
  // The quick search by the agent the box shows, through the agent's index.
  for (const QString& agent : QStringList{"POPESCU", "popescu", "POPESCU ANA"}) {
    SCOPED_TRACE(agent.toStdString());
    PanouCautareRapida p;
    p.agent = agent;
    verifica(*fraza_cautare_rapida("vanzari", conditii_cautare_rapida(p).conditii),
             pastreaza([&](const QVariant&, const QVariant& a, const QVariant&, const QVariant&) {
               return decodeaza_lista(a) == ListaStocata{ListaStocata::Valori, {agent.toUpper()}};
             }),
             "USING INDEX vanzari_agent");
  }
  // The views and the quick search's state boxes.
  CriteriiCautare niciunul;
  for (const bool tranzactionate : {false, true})
    for (const bool anulate : {false, true}) {
      SCOPED_TRACE(QStringLiteral("transacted %1, cancelled %2").arg(tranzactionate).arg(anulate).toStdString());
      verifica(*fraza_cautare("vanzari", text_criterii(niciunul).criterii, !tranzactionate, anulate, QString()),
               pastreaza([&](const QVariant&, const QVariant&, const QVariant& t, const QVariant& an) {
                 return stare_bifata(t) == tranzactionate && stare_bifata(an) == anulate;
               }),
               nullptr);
    }
  PanouCautareRapida bifate;
  bifate.anulare = bifate.tranzactionare = true;
  verifica(*fraza_cautare_rapida("vanzari", conditii_cautare_rapida(bifate).conditii),
           pastreaza([&](const QVariant&, const QVariant&, const QVariant& t, const QVariant& an) {
             return stare_bifata(t) && stare_bifata(an);
           }),
           nullptr);
}

}  // namespace
