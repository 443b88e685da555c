// Whole criteria searches through the browser window on a few hundred offers and requests:
// criteria ticked and filled, "Cãuta&re" pressed, then grid 1's rows against the rules
// written as a plain predicate, the status line, the menus and the summary; the question
// without criteria, the refusals, the one-record restriction, a refused statement, the
// header sort kept; the table choice, "An&ulare" and "I&nchide".
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "search/criteria_summary.h"
#include "criteria_window.h"
#include "support/database_faults.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

// One generated offer or request, as the predicate reads it.
struct Rand {
  // Texts keep the angle brackets the columns store, and zona may hold two names, as in
  // "<Z2><Z3>", so a predicate looks for the bracketed name inside it.
  QString optiune, zona, camere;
  double euro = 0;
  QDate data;
  int etaj = 0, nivele = 0;
  bool tranzactionat = false, anulat = false;
};

// The row depends on i alone, so the fixture can store it and coduri() can build it again for the
// expected answer. For example, i = 26 gives a sale in <Z1> with <3> rooms at 25002 euro on floor
// 2, neither transacted nor cancelled.
Rand genereaza(int i) {
  Rand r;
  r.optiune = i % 3 ? "<VANZARE>" : "<INCHIRIERE>";
  r.zona = QStringLiteral("<Z%1>").arg(i % 5);
  // Multiples of 7 get a second zone: i = 7 gives "<Z2><Z3>". A search that compared the whole
  // text would lose these rows.
  if (i % 7 == 0) r.zona += QStringLiteral("<Z%1>").arg((i + 1) % 5);
  r.camere = QStringLiteral("<%1>").arg(1 + i % 4);
  // Prices lie between 10000 and 99999: for i = 200, 115400 % 90000 = 25400 gives 35400. Multiples
  // of 41, 0 included, get -1, which the price rule keeps whatever the limits.
  r.euro = i % 41 == 0 ? -1 : 10000 + (i * 577) % 90000;
  r.data = QDate(2024, 1, 1).addDays(i % 20);
  // Floors 0 to 5 against five levels, so both ends of the building occur; multiples of 9 get -1,
  // which the floor rule accepts.
  r.etaj = i % 9 == 0 ? -1 : i % 6;
  r.nivele = 5;
  r.tranzactionat = i % 10 == 0;
  // No row is both transacted and cancelled. Of the 300 offers 30 are transacted and 20 cancelled;
  // of the 200 requests, 20 and 14.
  r.anulat = !r.tranzactionat && i % 15 == 1;
  return r;
}

constexpr int kOferte = 300;
// Request i has the same values as offer i, so a search of the wrong table shows itself by its
// codes from C200 up.
constexpr int kCereri = 200;

// Gives a test two separate ways to one answer: the rows the window found, read back by
// coduri_grila(), and the generated rows a predicate keeps, from coduri(). Only the first passes
// through SQL.
class CriteriaSearch : public SystemTest {
 protected:
  CriteriaSearch() {
    cale_baza_date = folder.dbPath();
    platform::db::Database db = folder.open();
    // The ASSERT macros cannot stand in a constructor, so a failure here is recorded and the test
    // body still runs.
    EXPECT_GE(db.execute("DELETE FROM vanzari"), 0);
    EXPECT_GE(db.execute("DELETE FROM cumparari"), 0);
    // One transaction around the 500 inserts, so that they cost a single commit.
    EXPECT_TRUE(db.beginImmediate());
    for (const auto& [tabel, n] : {std::pair{"vanzari", kOferte}, std::pair{"cumparari", kCereri}})
      for (int i = 0; i < n; ++i) {
        const Rand r = genereaza(i);
        EXPECT_GT(testing_support::insertOffer(
                      db, tabel,
                      {{"cod", QStringLiteral("C%1").arg(i)}, {"Optiune", r.optiune}, {"zona", r.zona},
                       {"Camere", r.camere}, {"EURO", r.euro}, {"USD", r.euro * 1.1}, {"data", r.data},
                       {"etaj", r.etaj}, {"nivele", r.nivele}, {"Client", QStringLiteral("CLIENT %1").arg(i)},
                       {"tranzactionare", r.tranzactionat ? "DA" : "NU"}, {"anulare", r.anulat ? "DA" : "NU"}}),
                  0);
      }
    EXPECT_TRUE(db.commit());
  }
  // A derived destructor runs before the base is torn down, so the windows are gone before the
  // database folder they read from.
  ~CriteriaSearch() override { criteria_test::inchide_ferestrele(); }
  // The list items are bare words such as "Z1" while the rows store "<Z1>"; lista() must be given
  // the bare form.
  Form2& open() {
    Form2& f = criteria_test::deschide_browser();
    using criteria_test::umple;
    umple(f.List3[9], {"<ORICE>", "INCHIRIERE", "VANZARE"});
    umple(f.List3[1], {"<ORICE>", "Z0", "Z1", "Z2", "Z3", "Z4"});
    QStringList camere = {"<ORICE>"};
    for (int n = 1; n <= 100; ++n) camere << QString::number(n);
    umple(f.List3[11], camere);
    f.aranjare();
    f.Option1->setValue(true);
    return f;
  }
  // Ticks a list criterion and its items by text.
  static void lista(Form2& f, int criteriu, ui::ListBox* l, QStringList items) {
    f.Check1[criteriu]->setValue(1);
    // An item text that is not in the list is passed over silently, so a misspelt one leaves the
    // criterion ticked with nothing chosen. Items ticked earlier stay ticked.
    for (int k = 0; k < l->listCount(); ++k)
      if (items.contains(l->list(k))) l->setChecked(k, true);
  }
  // A failed ASSERT leaves this helper alone; the calling test goes on with its next line.
  static void cauta(Form2& f) { ASSERT_TRUE(ui::click(f.Command1)); }
  // The codes of grid 1's rows, and those the predicate keeps, sorted.
  static QStringList coduri_grila(Form2& f) {
    QStringList c;
    // A closed recordset gives the same empty list as a search without rows, so a test that
    // expects rows also checks that the list is not empty.
    const platform::db::Recordset& rs = f.Data1->recordset();
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) c << rs.value(i, rs.fieldIndex("cod")).toString();
    // Sorted as text, C10 before C2, and coduri() sorts the same way, so the comparison does not
    // depend on the grid's order.
    c.sort();
    return c;
  }
  // The steps of the engine's plan for the statement grid 1 ran.
  QStringList plan_grila(Form2& f) {
    const platform::db::RecordSource sursa = f.Data1->source();
    platform::db::Database db = folder.open();
    // Text and bound values are the ones behind grid 1; the prefix makes the engine return the
    // steps of its plan instead of the rows.
    platform::db::Recordset plan = db.openRecordset("EXPLAIN QUERY PLAN " + sursa.text, sursa.values);
    EXPECT_TRUE(plan.isOpen()) << plan.lastError().description.toStdString();
    QStringList pasi;
    for (int i = 0; plan.isOpen() && i < plan.recordCount(); ++i)
      pasi << plan.value(i, plan.fieldIndex("detail")).toString();
    return pasi;
  }
  static QStringList coduri(int n, const std::function<bool(const Rand&)>& pastreaza) {
    QStringList c;
    for (int i = 0; i < n; ++i)
      if (pastreaza(genereaza(i))) c << QStringLiteral("C%1").arg(i);
    c.sort();
    return c;
  }
};

}  // namespace

TEST_F(CriteriaSearch, FiveCriteriaFindWhatTheRulesKeep) {
  Form2& f = open();
  lista(f, 3, f.List3[9], {"VANZARE"});
  f.Check1[11]->setValue(1);  // EURO
  ui::typeText(f.Text4[8], "20000");
  ui::typeText(f.Text4[9], "60000");
  lista(f, 16, f.List3[11], {"2", "3"});
  lista(f, 5, f.List3[1], {"Z1", "Z3"});
  f.Check1[22]->setValue(1);
  cauta(f);

  const QStringList asteptate = coduri(kOferte, [](const Rand& r) {
    // With five levels this keeps floors 1 to 4 and the -1 rows; the last two comparisons already
    // follow from the range.
    const bool intermediar = r.etaj == -1 || (r.etaj >= 1 && r.etaj <= r.nivele - 1 && r.etaj != 0 && r.etaj != r.nivele);
    // The equality on doubles is exact: a price of -1 times 1.1 is the very value -1.1. C26 passes
    // the whole predicate, with 25002 euro, <3> rooms and <Z1>.
    return r.optiune == "<VANZARE>" && ((r.euro >= 20000 && r.euro <= 60000) || r.euro * 1.1 == -1.1) &&
           (r.camere == "<2>" || r.camere == "<3>") && (r.zona.contains("<Z1>") || r.zona.contains("<Z3>")) &&
           intermediar && !r.tranzactionat && !r.anulat;
  });
  // Two empty lists would also be equal, so the comparison below means something only when the
  // predicate keeps a fair number of rows.
  ASSERT_GT(asteptate.size(), 5);
  EXPECT_EQ(coduri_grila(f), asteptate);
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate: %1").arg(asteptate.size()));
  EXPECT_TRUE(f.my_sql.sql.startsWith("select * from vanzari where (instr(lista_panou([Camere]),"))
      << "lists go in front";
  EXPECT_TRUE(f.my_sql.sql.endsWith(" and (tranzactionare IS NULL OR tranzactionare = '' OR tranzactionare = 'NU') and "
                                    "(anulare IS NULL OR anulare = '' OR anulare = 'NU')"));
  EXPECT_FALSE(f.my_sql.sql.contains("20000")) << "typed values travel bound";
  EXPECT_EQ(f.criteriu_se_sel_4_datarep, rezumat_criterii(f.criterii_panou()));
  EXPECT_FALSE(f.criteriu_se_sel_4_datarep.isEmpty());
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_EQ(f.TDBGrid1->caption(), "Oferte imobile");
  EXPECT_EQ(f.TDBGrid1->column(22)->numberFormat(), "#,###.00");
  for (ui::MenuItem* m : {f.xcor, f.xpre2, f.xdet, f.xprintcompl, f.xanulare_linie}) EXPECT_TRUE(m->isEnabled());
  EXPECT_TRUE(f.xxutlxxx->isVisible());
  EXPECT_TRUE(f.xxutilv->isVisible());
  EXPECT_EQ(f.Data1->recordset().absolutePosition(), 0) << "the first record current";
  EXPECT_TRUE(f.Check1[3]->hasFocus());
}

// The day criterion finds its rows through the index on the day, in both tables and with
// the other criteria beside it: the plan of the statement grid 1 runs.
TEST_F(CriteriaSearch, ADaySearchFindsItsRowsThroughTheIndexOfTheDay) {
  Form2& f = open();
  // Day 7 belongs to the rows with i % 20 == 7. None of them is transacted or cancelled, so the
  // option alone narrows them: C7 stays, C27 is a rental. That leaves 10 of 15 offers and 7 of 10
  // requests.
  const QDate zi = QDate(2024, 1, 1).addDays(7);
  for (const bool oferte : {true, false}) {
    SCOPED_TRACE(oferte ? "offers" : "requests");
    (oferte ? f.Option7 : f.Option8)->setValue(true);
    f.Check1[21]->setValue(1);
    f.DTPicker1->setValue(zi);
    lista(f, 3, f.List3[9], {"VANZARE"});
    cauta(f);
    EXPECT_EQ(coduri_grila(f), coduri(oferte ? kOferte : kCereri, [&](const Rand& r) {
                return r.data == zi && r.optiune == "<VANZARE>" && !r.tranzactionat && !r.anulat;
              }));
    ASSERT_FALSE(coduri_grila(f).isEmpty());
    const QStringList pasi = plan_grila(f);
    const QString tabel = oferte ? "vanzari" : "cumparari";
    // SEARCH with (data=?) means the engine goes straight to the entries of that day, where SCAN
    // would read the whole table. The whole step is compared, so the index must bear the name of
    // its own table.
    EXPECT_TRUE(pasi.contains("SEARCH TABLE " + tabel + " USING INDEX " + tabel + "_data (data=?)"))
        << pasi.join("; ").toStdString() << "\n" << f.Data1->source().text.toStdString();
  }
}

// The code criterion finds a code as the duplicate check sees it: the typed code and the
// stored one without the blanks at their ends, in any letter case; a code that only begins
// or ends like another finds nothing of it. The code's index gives the rows.
TEST_F(CriteriaSearch, ACodeIsFoundWithoutTheBlanksAtItsEnds) {
  {
    platform::db::Database db = folder.open();
    // "A230" begins with a searched code and "XA17" ends with one, so a search for part of a code
    // would find too much. The tab in front of "B5" counts as a blank too.
    for (const char* cod : {" A23 ", "A17", "A230", "\tB5", "XA17"})
      ASSERT_GT(testing_support::insertOffer(db, "vanzari", {{"cod", QString::fromUtf8(cod)}, {"Optiune", "<VANZARE>"},
                                                            {"data", QDate(2024, 1, 1)}}),
                0);
  }
  Form2& f = open();
  // gasite holds the codes as stored, blanks included, since the search ignores the blanks but
  // does not change the row.
  const struct {
    const char* tastat;
    QStringList gasite;
  } cazuri[] = {
      {"A23", {" A23 "}}, {"A17 ", {"A17"}}, {" a23  ", {" A23 "}}, {"B5", {"\tB5"}}, {"A2", {}}, {"17", {}},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.tastat);
    // A click toggles the box, so this relies on the click at the end of the previous round having
    // unticked it.
    ASSERT_TRUE(ui::click(f.Check1[4]));
    ASSERT_EQ(f.Check1[4]->value(), 1);
    ui::typeText(f.Combo3[0], QString::fromUtf8(c.tastat));
    // The box keeps the typed blanks, so it is the search that has to disregard them.
    ASSERT_EQ(f.Combo3[0]->text(), QString::fromUtf8(c.tastat));
    cauta(f);
    EXPECT_EQ(coduri_grila(f), c.gasite);
    EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate: %1").arg(c.gasite.size()));
    const QString pasi = plan_grila(f).join("; ");
    EXPECT_TRUE(pasi.contains("USING INDEX vanzari_cod")) << pasi.toStdString();
    EXPECT_FALSE(pasi.contains("SCAN TABLE vanzari")) << pasi.toStdString();
    ASSERT_TRUE(ui::click(f.Check1[4]));  // unticked: the box empties
  }
}

TEST_F(CriteriaSearch, RequestsOfTheTransactedAndCancelledViews) {
  Form2& f = open();
  f.Option8->setValue(true);
  f.Option9->setValue(true);
  // "<ORICE>" narrows nothing, yet the ticked criterion counts as one, so the search runs without
  // asking and the view alone decides: 20 requests here, 14 in the cancelled view below.
  lista(f, 3, f.List3[9], {"<ORICE>"});
  cauta(f);
  EXPECT_EQ(coduri_grila(f), coduri(kCereri, [](const Rand& r) { return r.tranzactionat && !r.anulat; }));
  EXPECT_EQ(f.StatusBar1->panelText(1),
            QStringLiteral("Cereri tranzactionate: %1").arg(coduri_grila(f).size()));
  EXPECT_EQ(f.TDBGrid1->caption(), "Cereri imobile");
  EXPECT_FALSE(f.xcor->isEnabled()) << "no matching on transacted records";

  // The cancelled view (the menu item, not the check box, decides the state clause).
  f.Option10->setValue(true);
  f.Check5->setValue(1);
  lista(f, 3, f.List3[9], {"<ORICE>"});
  cauta(f);
  // In SQL a NULL compared with <> is not true, so a row whose anulare is NULL stays out of the
  // cancelled view, in line with the IS NULL test of the other state clause.
  EXPECT_TRUE(f.my_sql.sql.endsWith("(tranzactionare IS NULL OR tranzactionare = '' OR tranzactionare = 'NU') and "
                                    "(anulare <> '' AND anulare <> 'NU')"));
  EXPECT_EQ(coduri_grila(f), coduri(kCereri, [](const Rand& r) { return r.anulat; }));
  EXPECT_EQ(f.StatusBar1->panelText(1),
            QStringLiteral("Cereri netranzactionate anulate: %1").arg(coduri_grila(f).size()));
}

TEST_F(CriteriaSearch, NoCriterionAsksAndTheAnswerNoKeepsThePreviousResult) {
  Form2& f = open();
  lista(f, 5, f.List3[1], {"Z2"});
  cauta(f);
  const QStringList inainte = coduri_grila(f);
  ASSERT_FALSE(inainte.isEmpty());
  ASSERT_TRUE(ui::click(f.Command2));  // no criterion left
  f.Check5->setValue(1);               // the view of cancelled offers
  // The expected box and its answer are queued before the click, because the question comes up and
  // is answered while the search is still running.
  boxes.expect(QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor "
                                 "ofertelor netranzactionate anulate?"),
               platform::vbNo, "INFO");
  cauta(f);
  EXPECT_EQ(f.criteriu_se_sel_4_datarep, "Toate ofertele netranzactionate");
  // The rows are read from the recordset, not from the grid, so they can be compared although the
  // grid itself is hidden after the answer no.
  EXPECT_EQ(coduri_grila(f), inainte);
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(ui::isLoaded<Form1>() && ui::form<Form1>().gen_rap);
  // The view's name is already the new one while the number still counts the rows kept from the
  // search for Z2.
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate anulate: %1").arg(inainte.size()));

  boxes.expect(QString::fromUtf8("Nu existã nici un criteriu de cãutare selectat!\r\nDoriti afisarea tuturor "
                                 "ofertelor netranzactionate anulate?"),
               platform::vbYes, "INFO");
  cauta(f);
  EXPECT_EQ(coduri_grila(f), coduri(kOferte, [](const Rand& r) { return r.anulat; }));
  // The search kept for the re-sorts gives the same rows.
  QStringList pastrate = testing_support::columnValues(folder, f.my_sql.sql, f.my_sql.params, "cod");
  pastrate.sort();
  EXPECT_EQ(pastrate, coduri_grila(f));
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
}

TEST_F(CriteriaSearch, ARefusalKeepsThePreviousRowsAndEndsTheOneRecordRestriction) {
  Form2& f = open();
  lista(f, 5, f.List3[1], {"Z4"});
  cauta(f);
  const QStringList inainte = coduri_grila(f);
  ASSERT_FALSE(inainte.isEmpty());
  // A hand-over's restriction, then a refused search: the restriction is gone.
  id_cautat = testing_support::scalar(folder, "select ID from vanzari where cod = 'C4'").toString();
  f.Check1[4]->setValue(1);  // "Cod" ticked, left empty
  boxes.expect(QString::fromUtf8("Nu este introdusã nici o valoare pentru criteriul de cãutare 'Cod'!"),
               platform::vbOK, "STOP");
  cauta(f);
  EXPECT_TRUE(id_cautat.isEmpty());
  EXPECT_EQ(coduri_grila(f), inainte);
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate: %1").arg(inainte.size()));
  EXPECT_TRUE(f.Combo3[0]->hasFocus());
  f.Check1[4]->setValue(0);
  cauta(f);
  EXPECT_EQ(coduri_grila(f), inainte) << "the next search is not narrowed to one record";

  // A restriction that reaches the query finds that record alone.
  id_cautat = testing_support::scalar(folder, "select ID from vanzari where cod = 'C4'").toString();
  // Called directly, without the button, with the Z4 criterion still ticked; the ID is added as
  // one more bound condition at the end and is used up by this one search.
  f.cauta_inreg();
  EXPECT_EQ(coduri_grila(f), QStringList{"C4"});
  EXPECT_TRUE(f.my_sql.sql.endsWith(" and id =?"));
  EXPECT_TRUE(id_cautat.isEmpty());
}

TEST_F(CriteriaSearch, AnEmptyResultAndARefusedStatement) {
  Form2& f = open();
  lista(f, 3, f.List3[9], {"VANZARE"});
  ui::typeText(f.Text0[0], "");
  f.Check1[0]->setValue(1);
  // The generated clients are all "CLIENT n" and no other generated text holds this word, so the
  // search runs properly and finds nothing.
  ui::typeText(f.Text0[0], "NIMENI");
  cauta(f);
  EXPECT_EQ(f.Data1->recordset().recordCount(), 0);
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate: 0");
  for (ui::MenuItem* m : {f.xcor, f.xpre2, f.xdet, f.xprintcompl}) EXPECT_FALSE(m->isEnabled());
  for (ui::MenuItem* m : {f.xxutilv, f.xxutilc, f.xxutlxxx}) EXPECT_FALSE(m->isVisible());

  f.Check1[0]->setValue(0);
  cauta(f);
  // Rows must be present before the failure, or stale ones left in the grid afterwards could not
  // be noticed.
  ASSERT_GT(f.Data1->recordset().recordCount(), 0);
  // The table loses the columns the statement names: no rows, never the previous ones.
  {
    platform::db::Database db = folder.open();
    // The new table keeps the name but has only ID and cod, so the statement is refused for its
    // missing columns, not for a missing table.
    ASSERT_GE(db.execute("ALTER TABLE vanzari RENAME TO vanzari_vechi"), 0);
    ASSERT_GE(db.execute("CREATE TABLE vanzari (ID INTEGER PRIMARY KEY, cod TEXT)"), 0);
  }
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum!"), platform::vbOK, "STOP");
  cauta(f);
  EXPECT_FALSE(f.Data1->recordset().isOpen() && f.Data1->recordset().recordCount() > 0);
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate: 0");
}

// Another workstation holds the file: the search ends at its first refused read with the
// busy message, without the question of a search without criteria and without a second
// wait; the window keeps what it showed. The lock gone, the same search runs.
TEST_F(CriteriaSearch, UnderAnotherWorkstationsLockTheFirstRefusedReadEndsTheSearch) {
  testing_support::ShortLockWait asteptare;  // a held lock fails fast
  Form2& f = open();
  lista(f, 5, f.List3[1], {"Z2"});
  cauta(f);
  ASSERT_FALSE(coduri_grila(f).isEmpty());
  ASSERT_TRUE(ui::click(f.Command2));  // no criterion left
  const QString ocupata = QString::fromUtf8(
      "Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! Încercati din nou!");
  // The second round builds on the first: the 250 offers neither transacted nor cancelled that the
  // first one ends with are the rows to be kept under the lock, and the sales among them, 160, are
  // the new result.
  for (const bool criterii : {false, true}) {
    SCOPED_TRACE(criterii ? "with a criterion" : "without criteria");
    if (criterii) lista(f, 3, f.List3[9], {"VANZARE"});
    const QStringList inainte = coduri_grila(f);
    {
      // The lock lasts to the end of this block, so the same search is repeated below with the
      // file free again.
      testing_support::HeldWriteLock lock(folder);
      ASSERT_TRUE(lock.held());
      boxes.expect(ocupata, platform::vbOK, "STOP");
      cauta(f);
      EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(coduri_grila(f), inainte) << "nothing read, nothing changed";
    // The question comes only now: under the lock the search ended before asking it.
    if (!criterii) boxes.expect(criteria_test::intrebare_fara_criterii(f), platform::vbYes, "INFO");
    cauta(f);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_NE(coduri_grila(f), inainte);
    EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  }
}

TEST_F(CriteriaSearch, AHeaderSortStaysInForce) {
  Form2& f = open();
  // Sets the state a sort by header leaves behind, column and direction, before the search has to
  // take it over.
  coloana_sortare_1 = "EURO";
  f.var_sortare = "DESC";
  lista(f, 3, f.List3[9], {"VANZARE"});
  cauta(f);
  EXPECT_TRUE(f.Data1->recordSource().endsWith(" order by [EURO] DESC"));
  // The order is added for grid 1 alone; the kept search stays without it, so that another sort
  // can be put after it.
  EXPECT_FALSE(f.my_sql.sql.contains("order by"));
  double anterior = 1e18;
  const platform::db::Recordset& rs = f.Data1->recordset();
  for (int i = 0; i < rs.recordCount(); ++i) {
    const double e = rs.value(i, rs.fieldIndex("EURO")).toDouble();
    // Equal neighbours are allowed because the five sales priced -1, C41, C82, C164, C205 and
    // C287, tie at the end.
    EXPECT_LE(e, anterior);
    anterior = e;
  }
  EXPECT_EQ(f.TDBGrid1->column("EURO")->headingStyle(), "Descend");
}

TEST_F(CriteriaSearch, SearchRefusedInTheDetailedViewAndWithoutATable) {
  Form2& f = open();
  f.Option1->setValue(false);
  f.Option2->setValue(false);
  // open() has chosen the offers table, so both options and the name are cleared to get back to a
  // window without a table.
  f.tabel_nume.clear();
  lista(f, 3, f.List3[9], {"VANZARE"});
  cauta(f);
  EXPECT_TRUE(f.Data1->recordSource().isEmpty()) << "no table chosen: nothing searched";
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate");

  f.Option1->setValue(true);
  // With a table chosen and the criterion still ticked, the hidden criteria panel is the one thing
  // left that can refuse the search.
  f.Frame3->setVisible(false);
  boxes.expect(QString::fromUtf8("In modul de vizualizare detaliatã nu se poate efectua operatia de cãutare!"),
               platform::vbOK, "STOP");
  // The handler is called directly, so the check does not depend on the button being within reach
  // while the panel is hidden.
  f.Command1_Click();
  EXPECT_TRUE(f.Data1->recordSource().isEmpty());
}

TEST_F(CriteriaSearch, TableChoiceFollowsTheViewInItsCaptions) {
  Form2& f = open();
  ASSERT_TRUE(f.Option7->value());
  f.Option2->setValue(true);
  EXPECT_EQ(f.tabel_nume, "cumparari");
  EXPECT_EQ(f.xxutilv->caption(), "Tabel &oferte");
  EXPECT_EQ(f.xxutilc->caption(), "Tabel &cereri");
  EXPECT_EQ(f.Option2->property("tx_backColor").toLongLong(), 255);
  EXPECT_EQ(f.Option1->property("tx_backColor").toLongLong(), 0);
  EXPECT_TRUE(f.Option2->font().bold());
  EXPECT_FALSE(f.xcor->isEnabled());
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_EQ(f.caption(), QString::fromUtf8("Raport cãutãri si corelatii"));
  EXPECT_EQ(f.List1->list(0).isEmpty(), false) << "the matching fields of the table";
  // The search itself takes its table from the view again.
  lista(f, 3, f.List3[9], {"VANZARE"});
  cauta(f);
  // Option7 still shows the offers view, so the search replaces the "cumparari" chosen above.
  EXPECT_EQ(f.tabel_nume, "vanzari");
}

TEST_F(CriteriaSearch, CancelUnticksEverythingAndCloseHidesTheWindow) {
  Form2& f = open();
  lista(f, 3, f.List3[9], {"VANZARE"});
  f.Check1[11]->setValue(1);
  ui::typeText(f.Text4[8], "100");
  f.Check1[4]->setValue(1);
  ui::typeText(f.Combo3[0], "C1");
  f.Check1[4]->setValue(0);
  ui::typeText(f.Combo3[0], "X");
  cauta(f);
  f.Check2->setValue(1);
  // Set by hand so that the check after the cancel proves a reset and not just an untouched
  // default.
  ui::form<Form1>().gen_rap = true;
  ASSERT_TRUE(ui::click(f.Command2));
  for (auto& [i, box] : f.Check1) EXPECT_EQ(box->value(), 0) << i;
  EXPECT_TRUE(f.List3[9]->isEnabled() == false);
  for (int k = 0; k < f.List3[9]->listCount(); ++k) EXPECT_FALSE(f.List3[9]->isChecked(k));
  EXPECT_EQ(f.Combo2->listIndex(), -1);
  EXPECT_EQ(f.Text4[8]->text(), "");
  EXPECT_EQ(f.Combo3[0]->text(), "");
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_FALSE(f.List1->isVisibleTo(&f));
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate");
  EXPECT_EQ(f.StatusBar1->panelText(2), "");
  EXPECT_FALSE(ui::form<Form1>().gen_rap);
  for (ui::MenuItem* m : {f.xcor, f.xpre2, f.xdet, f.xprintcompl}) EXPECT_FALSE(m->isEnabled());
  EXPECT_FALSE(f.xxutlxxx->isVisible());
  EXPECT_TRUE(f.Check1[3]->hasFocus());
  EXPECT_FALSE(f.Data1->recordSource().isEmpty()) << "the records and the query stay";

  // Close: hidden, no caption, neither table chosen nor marked; the next choice runs again.
  f.Option5->setValue(true);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.caption(), "");
  EXPECT_FALSE(f.Option1->value());
  EXPECT_FALSE(f.Option2->value());
  EXPECT_FALSE(f.Option5->value());
  EXPECT_EQ(f.Option1->property("tx_backColor").toLongLong(), 0);
  EXPECT_TRUE(f.Option4->value());
  // Emptied first, so the name found below can only come from the handler of Option1 running
  // again.
  f.tabel_nume.clear();
  f.Option1->setValue(true);
  EXPECT_EQ(f.tabel_nume, "vanzari");
  EXPECT_EQ(f.caption(), QString::fromUtf8("Raport cãutãri si corelatii"));
}
