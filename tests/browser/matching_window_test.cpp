// The matching in the browser window: the run of Timer2 that fills grid 2 (its gate, the
// status and caption texts, the positions, the header sort kept, nothing to match on),
// the correlation mode switch with its menus and layout, the matching-field list and its
// tick rule, and the pair transaction.
#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <functional>

#include "browser/browser_window.h"
#include "criteria_window.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "detail/detail_window.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"
#include "support/fixture.h"
#include "support/screen_check.h"
#include "support/text_roads.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using testing_support::SystemTest;
using Valori = QMap<QString, QVariant>;

namespace {

class Frame : public ui::MdiForm {};

class MatchingWindow : public SystemTest {
 protected:
  MatchingWindow() {
    cale_baza_date = folder.dbPath();
    utilizator_curent = QStringLiteral("admin");
  }
  ~MatchingWindow() override {
    for (bool ok : {ui::unload<Form7>(), ui::unload<Form1>(), ui::unload<Form5>(), ui::unload<Form2>(),
                    ui::unload<Frame>()})
      (void)ok;
    ui::processEvents();
  }
  void SetUp() override {
    db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    ASSERT_GE(db.execute("DELETE FROM cumparari"), 0);
  }

  qlonglong adauga(const char* tabel, Valori v) {
    if (!v.contains("Optiune")) v["Optiune"] = "<VANZARE>";
    if (!v.contains("imobil")) v["imobil"] = "<APARTAMENT>";
    const qlonglong id = testing_support::insertOffer(db, tabel, v);
    EXPECT_GT(id, 0);
    return id;
  }

  // The browser searched on offers or requests not transacted, as the main window opens it.
  Form2& deschide(bool oferte = true) {
    ui::form<Frame>().show();
    Form2& f = ui::form<Form2>();
    f.show();
    ui::move(&f, 0, 0, 14000, 9000);
    ui::activate(&f);
    (oferte ? f.Option7 : f.Option8)->setValue(true);
    if (f.tabel_nume.isEmpty() || !(oferte ? f.Option1 : f.Option2)->value())
      (oferte ? f.Option1 : f.Option2)->setValue(true);
    boxes.expect(criteria_test::intrebare_fara_criterii(f), platform::vbYes, "INFO");
    f.cauta_inreg();
    return f;
  }

  static void laRand(Form2& f, qlonglong id) {
    platform::db::Recordset& rs = f.Data1->recordset();
    rs.moveFirst();
    ASSERT_TRUE(rs.findFirst({QStringLiteral("ID"), id, platform::db::Criterion::Equal}));
  }

  static void asteaptaPotrivirea(Form2& f) {
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer2->isEnabled(); }));
  }

  // Correlation mode through the grid-1 item "Corelatii", the run done.
  static void corelatii(Form2& f) {
    f.xcor_Click();
    asteaptaPotrivirea(f);
  }

  static QList<qlonglong> iduri(platform::db::DataControl* d) {
    QList<qlonglong> ids;
    const platform::db::Recordset& rs = d->recordset();
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) ids << rs.value(i, 0).toLongLong();
    return ids;
  }
  static QSet<qlonglong> multime(platform::db::DataControl* d) {
    const QList<qlonglong> l = iduri(d);
    return QSet<qlonglong>(l.begin(), l.end());
  }
  static qlonglong idCurent(platform::db::DataControl* d) { return d->recordset().value(0).toLongLong(); }

  // Both tables emptied: grid 1's table (offers or requests) and the other.
  std::pair<const char*, const char*> tabeleGoale(bool oferte) {
    EXPECT_GE(db.execute("DELETE FROM vanzari"), 0);
    EXPECT_GE(db.execute("DELETE FROM cumparari"), 0);
    return oferte ? std::pair{"vanzari", "cumparari"} : std::pair{"cumparari", "vanzari"};
  }

  QString stare(const char* tabel, qlonglong id) {
    return db.scalar(QStringLiteral("SELECT tranzactionare FROM ") + tabel + " WHERE ID = ?", {id}).toString();
  }

  platform::db::Database db;
};

const Valori kCentru = {{"zona", "<CENTRU>"}};

}  // namespace

// ---- The matching run ----

TEST_F(MatchingWindow, RunFillsGridTwoForTheCurrentOffer) {
  qlonglong nord = 0;
  for (int i = 1; i <= 24; ++i) nord = adauga("vanzari", {{"cod", QStringLiteral("O%1").arg(i)}, {"Optiune", "<INCHIRIERE>"}});
  const qlonglong a12 = adauga("vanzari", {{"cod", "A12"}, {"Client", "ION"}, {"zona", "<CENTRU>"}});
  const qlonglong c1 = adauga("cumparari", {{"cod", "C1"}, {"zona", "<CENTRU>"}});
  const qlonglong c2 = adauga("cumparari", {{"cod", "C2"}, {"zona", "<GARA><CENTRU>"}});
  const qlonglong c3 = adauga("cumparari", {{"cod", "C3"}, {"zona", "<ORICE>"}});
  adauga("cumparari", {{"cod", "C4"}, {"zona", "<SUD>"}});
  adauga("cumparari", {{"cod", "C5"}, {"zona", "<CENTRU>"}, {"tranzactionare", "DA"}});
  adauga("cumparari", {{"cod", "C6"}, {"zona", "<CENTRU>"}, {"anulare", "DA"}});
  adauga("cumparari", {{"cod", "C7"}, {"zona", "<CENTRU>"}, {"imobil", "<TEREN>"}});

  Form2& f = deschide();
  ASSERT_EQ(f.Data1->recordset().recordCount(), 25);
  laRand(f, a12);
  corelatii(f);

  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate: 25 / Corespondente ptr codul 'A12': 3"));
  EXPECT_EQ(f.TDBGrid2->caption(), QStringLiteral("Corespondente ptr codul 'A12'"));
  EXPECT_EQ(multime(f.Data2), (QSet<qlonglong>{c1, c2, c3}));
  EXPECT_EQ(f.data2_inreg_dst, 3);
  EXPECT_TRUE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_TRUE(f.Frame4->isVisibleTo(&f));
  EXPECT_FALSE(f.Frame5->isVisibleTo(&f));
  EXPECT_TRUE(f.xxutilc->isVisible());
  EXPECT_EQ(idCurent(f.Data1), a12) << "grid 1 stays on the matched record";
  EXPECT_EQ(f.ultima_linie_sel, a12);
  EXPECT_TRUE(f.my_sql2.rendered().startsWith("SELECT cumparari.* FROM vanzari LEFT JOIN cumparari ON (("));
  // Both records open as their boxes show it, a flag stored Null too.
  const auto deschis = [](const QString& c) { return "(" + c + " IS NULL OR " + c + " = '' OR " + c + " = 'NU')"; };
  EXPECT_TRUE(f.my_sql2.rendered().endsWith(
      QStringLiteral("WHERE vanzari.Id = %1 and cumparari.ID IS NOT NULL and ").arg(a12) +
      deschis("vanzari.tranzactionare") + " and " + deschis("cumparari.tranzactionare") + " and " +
      deschis("vanzari.anulare") + " and " + deschis("cumparari.anulare")))
      << f.my_sql2.rendered().toStdString();
  // Grid 2 under grid 1, as wide; the price and measure columns formatted.
  EXPECT_NEAR(ui::left(f.TDBGrid2), ui::left(f.TDBGrid1), 15);
  EXPECT_NEAR(ui::width(f.TDBGrid2), ui::width(f.TDBGrid1), 15);
  EXPECT_NEAR(ui::top(f.TDBGrid2), ui::top(f.TDBGrid1) + ui::height(f.TDBGrid1) + 35, 30);
  EXPECT_EQ(f.TDBGrid2->column(22)->numberFormat(), QStringLiteral("#,###.00"));

  // The same row is not matched again until a marker forces it.
  const qlonglong c8 = adauga("cumparari", {{"cod", "C8"}, {"zona", "<CENTRU>"}});
  f.Timer2->setEnabled(true);
  asteaptaPotrivirea(f);
  EXPECT_EQ(f.data2_inreg_dst, 3);
  f.xxxpotritranzqq_Click();
  asteaptaPotrivirea(f);
  EXPECT_EQ(f.data2_inreg_dst, 4);
  EXPECT_TRUE(iduri(f.Data2).contains(c8));
  // Another row of grid 1 is matched: no request is for rent.
  laRand(f, nord);
  f.Timer2->setEnabled(true);
  asteaptaPotrivirea(f);
  EXPECT_EQ(f.data2_inreg_dst, 0);
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
  EXPECT_FALSE(f.xxutilc->isVisible());
  EXPECT_TRUE(f.StatusBar1->panelText(1).endsWith(": 0"));
}

TEST_F(MatchingWindow, TheMatchedRecordStaysOnItsLineOfGridOne) {
  QList<qlonglong> oferte;
  for (int i = 1; i <= 120; ++i)
    oferte << adauga("vanzari", {{"cod", QStringLiteral("O%1").arg(i)}, {"zona", i % 2 ? "<CENTRU>" : "<SUD>"}});
  adauga("cumparari", kCentru);
  Form2& f = deschide();
  ASSERT_EQ(f.Data1->recordset().recordCount(), 120);
  corelatii(f);
  // With matches (grid 2 filled and both grids formatted) and without (an offer in the
  // south), the first time and again: the rows shown do not move.
  for (int rand : {70, 71, 93, 118}) {
    SCOPED_TRACE(rand);
    ASSERT_TRUE(testing_support::settle(f));
    f.TDBGrid1->setFirstRow(rand - 3);
    f.TDBGrid1->setRow(rand);
    ASSERT_TRUE(testing_support::settle(f));
    const QList<int> inainte = testing_support::shownRows(*f.TDBGrid1);
    ASSERT_TRUE(inainte.contains(rand));
    f.Timer2->setEnabled(true);
    asteaptaPotrivirea(f);
    ASSERT_TRUE(testing_support::settle(f));
    EXPECT_EQ(idCurent(f.Data1), oferte[rand]);
    EXPECT_EQ(f.data2_inreg_dst, rand % 2 ? 0 : 1);
    const QList<int> dupa = testing_support::shownRows(*f.TDBGrid1);
    ASSERT_FALSE(dupa.isEmpty());
    EXPECT_EQ(dupa.first(), inainte.first()) << "the record was on line " << inainte.indexOf(rand) + 1;
    EXPECT_TRUE(testing_support::currentRowShown(*f.TDBGrid1));
  }
}

TEST_F(MatchingWindow, CaptionNamesTheCodeTheClientOrTheRecord) {
  const struct {
    Valori oferta;
    const char* pentru;
  } cazuri[] = {{{{"cod", "A1"}, {"Client", "ION"}}, "ptr codul 'A1'"},
                {{{"Client", "ION POP"}}, "ptr clientul 'ION POP'"},
                {{}, "ptr înregistrarea selectatã"}};
  adauga("cumparari", kCentru);
  for (const auto& c : cazuri) {
    Valori v = c.oferta;
    v["zona"] = "<CENTRU>";
    const qlonglong id = adauga("vanzari", v);
    Form2& f = deschide();
    laRand(f, id);
    corelatii(f);
    SCOPED_TRACE(c.pentru);
    EXPECT_EQ(f.TDBGrid2->caption(), QStringLiteral("Corespondente ") + QString::fromUtf8(c.pentru));
    EXPECT_EQ(f.StatusBar1->panelText(1),
              QStringLiteral("Oferte netranzactionate: 1 / Corespondente ") + QString::fromUtf8(c.pentru) + ": 1");
    ASSERT_TRUE(ui::unload<Form2>());
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
  }
}

TEST_F(MatchingWindow, GateLeavesGridTwoAlone) {
  const qlonglong o = adauga("vanzari", kCentru);
  adauga("cumparari", kCentru);
  Form2& f = deschide();
  // Not in correlation mode: the tick only disables itself.
  f.ultima_linie_sel = -1;
  f.Timer2->setEnabled(true);
  asteaptaPotrivirea(f);
  EXPECT_TRUE(f.my_sql2.isEmpty());
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
  // The transacted view: nothing either.
  corelatii(f);
  ASSERT_EQ(f.data2_inreg_dst, 1);
  f.my_sql2 = BoundSql();
  {
    const QSignalBlocker b(f.Option9);
    f.Option9->setValue(true);
  }
  f.xxxpotritranzqq_Click();
  asteaptaPotrivirea(f);
  EXPECT_TRUE(f.my_sql2.isEmpty());
  EXPECT_EQ(f.ultima_linie_sel, -1);
  (void)o;
}

TEST_F(MatchingWindow, NoConditionSaysSoWithoutAQuery) {
  adauga("vanzari", {{"cod", "A1"}, {"zona", "<CENTRU>"}});  // no floor
  adauga("cumparari", kCentru);
  Form2& f = deschide();
  corelatii(f);
  ASSERT_TRUE(f.TDBGrid2->isVisibleTo(&f));
  const BoundSql inainte = f.my_sql2;
  // Only the floor ticked, and the record has none.
  f.dfgfdgggg_Click();
  f.List1->setChecked(10, true);
  ASSERT_EQ(f.List1->list(10), "ETAJ");
  f.List1->setFocus();
  ui::pressKey(f.List1, Qt::Key_Return);
  asteaptaPotrivirea(f);
  EXPECT_EQ(f.StatusBar1->panelText(2), QStringLiteral("Câmpuri nule în tabel!"));
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate: 1"));
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
  EXPECT_TRUE(f.lista_campuri_conexiune.isEmpty());
  EXPECT_EQ(f.my_sql2.sql, inainte.sql) << "no query";
  EXPECT_TRUE(f.List1->hasFocus()) << "Enter leaves the focus in the list";
  // Ticking a field clears the message; unticking the last one would leave it.
  f.List1->setChecked(2, true);
  EXPECT_EQ(f.StatusBar1->panelText(2), QString());
}

TEST_F(MatchingWindow, RequestToOffersKeepsTheHeaderSortAndStandsOnAMatchLeft) {
  const qlonglong cerere = adauga("cumparari", {{"cod", "C1"}, {"zona", "<CENTRU>"}, {"EURO", 50000.0}});
  const qlonglong b1 = adauga("vanzari", {{"cod", "B1"}, {"zona", "<CENTRU>"}, {"EURO", 40000.0}});
  const qlonglong b2 = adauga("vanzari", {{"cod", "B2"}, {"zona", "<CENTRU>"}, {"EURO", 50000.0}});
  const qlonglong b3 = adauga("vanzari", {{"cod", "B3"}, {"zona", "<CENTRU>"}, {"EURO", -1.0}});
  adauga("vanzari", {{"cod", "B4"}, {"zona", "<CENTRU>"}, {"EURO", 60000.0}});
  Form2& f = deschide(false);
  coloana_sortare_2 = QStringLiteral("cod");  // a header sort of grid 2
  f.var_sortare = QStringLiteral("DESC");
  f.List1->setChecked(4, true);  // PRET [EURO]
  laRand(f, cerere);
  corelatii(f);
  EXPECT_EQ(iduri(f.Data2), (QList<qlonglong>{b3, b2, b1}));
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Cereri netranzactionate: 1 / Corespondente ptr codul 'C1': 3"));
  EXPECT_EQ(f.TDBGrid2->column("cod")->headingStyle(), QStringLiteral("Descend"));
  EXPECT_EQ(idCurent(f.Data2), b3);

  // The current match transacted elsewhere, the request matched again: the new result
  // stands on its first match.
  ASSERT_EQ(db.execute("UPDATE vanzari SET tranzactionare = 'DA' WHERE ID = ?", {b3}), 1);
  f.ultima_linie_sel = -1;
  f.Timer2->setEnabled(true);
  asteaptaPotrivirea(f);
  EXPECT_EQ(iduri(f.Data2), (QList<qlonglong>{b2, b1}));
  EXPECT_EQ(idCurent(f.Data2), b2);
  // The last one gone: the one left. The direction of a header sort made meanwhile.
  f.Data2->recordset().moveLast();
  ASSERT_EQ(db.execute("UPDATE vanzari SET anulare = 'DA' WHERE ID = ?", {b1}), 1);
  f.var_sortare = QStringLiteral("ASC");
  f.ultima_linie_sel = -1;
  f.Timer2->setEnabled(true);
  asteaptaPotrivirea(f);
  EXPECT_EQ(iduri(f.Data2), (QList<qlonglong>{b2}));
  EXPECT_EQ(idCurent(f.Data2), b2);
  EXPECT_EQ(f.TDBGrid2->column("cod")->headingStyle(), QStringLiteral("Ascend"));
}

// A command on grid 2 takes its match out of the result: the run that follows stands on
// the match after it, or on the one before the last, never on the first.
TEST_F(MatchingWindow, ACommandOnGridTwoStandsOnTheFollowingMatch) {
  const qlonglong oferta = adauga("vanzari", kCentru);
  for (const char* cod : {"R1", "R2", "R3", "R4"}) adauga("cumparari", {{"cod", cod}, {"zona", "<CENTRU>"}});
  Form2& f = deschide();
  laRand(f, oferta);
  corelatii(f);
  const QList<qlonglong> potriviri = iduri(f.Data2);
  ASSERT_EQ(potriviri.size(), 4);
  const struct {
    const char* name;
    void (Form2::*command)();
    const char* question;
    int row;  // of the matches before the command
    QList<qlonglong> after;
    int current;
  } cases[] = {
      {"cancel a middle match", &Form2::x2_anulare_Click, "Confirmati anularea cererii cu codul '%1'?", 1,
       {potriviri[0], potriviri[2], potriviri[3]}, 2},
      {"transact the last match", &Form2::xxx2_tranz__x_Click, "Confirmati tranzactionarea cererii cu codul '%1'?", 3,
       {potriviri[0], potriviri[2]}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::db::Recordset& r2 = f.Data2->recordset();
    r2.moveFirst();
    ASSERT_TRUE(r2.findFirst({QStringLiteral("ID"), potriviri[c.row], platform::db::Criterion::Equal}));
    const QString cod = r2.value(QStringLiteral("cod")).toString();
    boxes.expect(QString::fromUtf8(c.question).arg(cod), platform::vbYes, "INFO");
    (f.*c.command)();
    asteaptaPotrivirea(f);
    EXPECT_EQ(iduri(f.Data2), c.after);
    EXPECT_EQ(idCurent(f.Data2), potriviri[c.current]);
    EXPECT_EQ(idCurent(f.Data1), oferta);
  }
}

TEST_F(MatchingWindow, AStatementTheDatabaseRefusesIsSaidAndShowsNoOldMatches) {
  adauga("vanzari", kCentru);
  adauga("cumparari", kCentru);
  Form2& f = deschide();
  corelatii(f);
  ASSERT_EQ(f.data2_inreg_dst, 1);
  ASSERT_GE(db.execute("ALTER TABLE cumparari RENAME TO cumparari_alta"), 0);
  boxes.expect("Baza de date nu poate fi cititã acum!", platform::vbOK, "STOP");
  f.xxxpotritranzqq_Click();
  asteaptaPotrivirea(f);
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(f.Data2->recordset().isOpen()) << "never the matches of the record before";
  EXPECT_EQ(f.data2_inreg_dst, 0);
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
  EXPECT_FALSE(f.Frame5->isVisibleTo(&f));
  EXPECT_FALSE(f.xxutilc->isVisible());
  EXPECT_EQ(f.ultima_linie_sel, -1) << "the next arming tries again";
}

// ---- The matching-field list ----

TEST_F(MatchingWindow, FieldListTicksAndTheirRule) {
  Form2& f = deschide();
  QStringList iteme;
  for (int i = 0; i < f.List1->listCount(); ++i) iteme << f.List1->list(i);
  EXPECT_EQ(iteme, (QStringList{"OPTIUNE", "IMOBIL", "ZONA", "STRADA", "PRET [EURO]", "PRET [USD]", "PRET [LEI]",
                                "JUDET", "LOCALITATEA", "CAMERE", "ETAJ", "NIVELE", "CONFORT", "STRUCTURA",
                                "TIP TEREN", "TIP SPATIU", "PRET/M² [EURO]", "PRET/M² [USD]", "PRET/M² [LEI]"}));
  auto bifate = [&] {
    QList<int> b;
    for (int i = 0; i < f.List1->listCount(); ++i)
      if (f.List1->isChecked(i)) b << i;
    return b;
  };
  EXPECT_EQ(bifate(), (QList<int>{0, 1, 2}));

  // One price and one price per square metre at most; unticking ticks nothing.
  const struct {
    int item;
    bool bifat;
    QList<int> dupa;
  } pasi[] = {{4, true, {0, 1, 2, 4}},       {5, true, {0, 1, 2, 5}},         {6, true, {0, 1, 2, 6}},
              {17, true, {0, 1, 2, 6, 17}},  {16, true, {0, 1, 2, 6, 16}},    {6, false, {0, 1, 2, 16}},
              {18, true, {0, 1, 2, 18}},     {4, true, {0, 1, 2, 4, 18}}};
  for (const auto& p : pasi) {
    f.ultima_linie_sel = 7;
    f.List1->setChecked(p.item, p.bifat);
    EXPECT_EQ(bifate(), p.dupa) << p.item;
    EXPECT_EQ(f.ultima_linie_sel, -111111) << "the next run matches the row again";
  }

  // The pop-up of the right button unticks everything; the left button opens nothing.
  QList<ui::MenuItem*> deschise;
  ui::setPopupMenuHook([&](ui::MenuItem* m) {
    deschise << m;
    return f.dfgfdgggg;
  });
  ui::clickAt(f.List1, QPoint(5, 5), Qt::LeftButton);
  EXPECT_TRUE(deschise.isEmpty());
  f.List1->setVisible(true);
  ui::clickAt(f.List1->viewport(), QPoint(5, 5), Qt::RightButton);
  ui::setPopupMenuHook({});
  ASSERT_EQ(deschise, QList<ui::MenuItem*>{f.cccccccc});
  EXPECT_EQ(f.cccccccc->caption(), QStringLiteral("Deselecteazã toate criteriile"));
  EXPECT_TRUE(bifate().isEmpty());

  // A double click on the caption does the same and shows the status bar.
  f.List1->setChecked(3, true);
  f.StatusBar1->setVisible(false);
  emit f.Label4->DblClick();
  EXPECT_TRUE(bifate().isEmpty());
  EXPECT_TRUE(f.StatusBar1->isVisibleTo(&f));
  // Unticking the last ticked item leaves the status message.
  f.List1->setChecked(3, true);
  f.StatusBar1->setPanelText(2, QStringLiteral("Câmpuri nule în tabel!"));
  f.List1->setChecked(3, false);
  EXPECT_EQ(f.StatusBar1->panelText(2), QStringLiteral("Câmpuri nule în tabel!"));

  // Focus colours.
  f.List1->setFocus();
  EXPECT_EQ(f.List1->property("tx_backColor").toLongLong(), 0xC0E0FF);
  f.TDBGrid1->setFocus();
  EXPECT_EQ(f.List1->property("tx_backColor").toLongLong(), 0x80000005LL);

  // Choosing the table again puts the three first ticks back.
  f.Option1_Click();
  EXPECT_EQ(bifate(), (QList<int>{0, 1, 2}));
}

TEST_F(MatchingWindow, PanelStateOptionsHideTheMatchingAndSetCorelatii) {
  adauga("vanzari", kCentru);
  adauga("cumparari", kCentru);
  Form2& f = deschide();
  corelatii(f);
  ASSERT_TRUE(f.TDBGrid2->isVisibleTo(&f));
  f.Option3->setValue(true);
  for (QWidget* w : std::initializer_list<QWidget*>{f.TDBGrid1, f.TDBGrid2, f.List1, f.Label4})
    EXPECT_FALSE(w->isVisibleTo(&f)) << w->objectName().toStdString();
  EXPECT_FALSE(f.xcor->isEnabled());
  f.TDBGrid1->setVisible(true);
  f.List1->setVisible(true);
  f.Option4->setValue(true);
  EXPECT_TRUE(f.xcor->isEnabled());
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(f.List1->isVisibleTo(&f));
}

// ---- The correlation mode switch ----

TEST_F(MatchingWindow, ModeSwitchArrangesTheWindowAndComesBack) {
  const qlonglong c1 = adauga("cumparari", {{"cod", "C1"}, {"zona", "<CENTRU>"}});
  const qlonglong c2 = adauga("cumparari", {{"cod", "C2"}, {"zona", "<CENTRU>"}});
  adauga("vanzari", {{"cod", "V1"}, {"zona", "<CENTRU>"}});
  Form2& f = deschide(false);
  f.Check1[3]->setValue(1);  // a criterion, cleared on the way back
  laRand(f, c2);

  f.xcor_Click();
  // Before the run: the mode's status text, menus, toolbar and layout.
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Cereri netranzactionate: 2"));
  EXPECT_TRUE(f.Timer2->isEnabled());
  EXPECT_EQ(f.ultima_linie_sel, -1);
  EXPECT_EQ(f.Check2->value(), 1);
  EXPECT_TRUE(f.xcor->isItemChecked());
  EXPECT_FALSE(f.Frame3->isVisibleTo(&f));
  EXPECT_TRUE(f.List1->isVisibleTo(&f));
  EXPECT_TRUE(f.Label4->isVisibleTo(&f));
  EXPECT_TRUE(f.Picture22->isVisibleTo(&f));
  EXPECT_NEAR(ui::left(f.TDBGrid1), ui::width(f.List1) + 100, 15);
  EXPECT_NEAR(ui::top(f.TDBGrid1), ui::top(f.Frame3) + 50, 15);
  EXPECT_NEAR(ui::left(f.Label4), ui::left(f.List1), 15);
  struct Stare {
    ui::MenuItem* item;
    bool activ, vizibil;
  };
  auto verificaMeniuri = [&](const std::vector<Stare>& stari) {
    for (const Stare& s : stari) {
      EXPECT_EQ(s.item->isEnabled(), s.activ) << s.item->objectName().toStdString();
      EXPECT_EQ(s.item->isVisible(), s.vizibil) << s.item->objectName().toStdString();
    }
  };
  verificaMeniuri({{f.xxoptranz, false, true}, {f.xdeletelinie, false, true}, {f.xanulare_linie, false, true},
                   {f.xdet, false, true}, {f.xpre2, false, true}, {f.xcor, true, true}, {f.xxutilv, true, false},
                   {f.xxutilc, true, true}, {f.xxxpotritranzqq, true, true}, {f.xxxcautarexxx3, true, false}});
  EXPECT_FALSE(f.xdet->isItemChecked());
  EXPECT_FALSE(f.asxToolbar2->button(1)->isVisible());
  EXPECT_TRUE(f.asxToolbar2->button(2)->isVisible());
  asteaptaPotrivirea(f);
  EXPECT_EQ(f.data2_inreg_dst, 1);
  EXPECT_EQ(idCurent(f.Data1), c2);

  // Back: criteria cleared, the panel and the toolbar above grid 1, on the same record.
  f.Data1->recordset().moveFirst();
  ASSERT_EQ(idCurent(f.Data1), c1);
  laRand(f, c2);
  f.xcor_Click();
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_FALSE(f.xcor->isItemChecked());
  EXPECT_EQ(f.Check1[3]->value(), 0);
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  for (QWidget* w : std::initializer_list<QWidget*>{f.TDBGrid2, f.List1, f.Label4, f.Frame4})
    EXPECT_FALSE(w->isVisibleTo(&f)) << w->objectName().toStdString();
  EXPECT_NEAR(ui::left(f.TDBGrid1), 0, 15);
  EXPECT_NEAR(ui::top(f.TDBGrid1), ui::top(f.Frame3) + ui::height(f.Frame3) + 50, 15);
  verificaMeniuri({{f.xxoptranz, true, true}, {f.xdeletelinie, true, true}, {f.xanulare_linie, true, true},
                   {f.xdet, true, true}, {f.xpre2, true, true}, {f.xcor, true, true}, {f.xxutilv, true, true},
                   {f.xxutilc, true, false}, {f.xxxpotritranzqq, true, false}, {f.xxxcautarexxx3, true, true},
                   {f.xxutlxxx, true, true}});
  EXPECT_TRUE(f.asxToolbar2->button(1)->isVisible());
  EXPECT_FALSE(f.asxToolbar2->button(2)->isVisible());
  EXPECT_EQ(idCurent(f.Data1), c2) << "grid 1 on the record it stood on";
  EXPECT_EQ(f.ultima_linie_sel, -1);

  // With the record detail window open the command does nothing.
  ui::form<Form7>().show();
  f.xcor_Click();
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_FALSE(f.xcor->isItemChecked());
  EXPECT_FALSE(f.Timer2->isEnabled());
}

// ---- The pair transaction ----

TEST_F(MatchingWindow, PairTransactionMarksBothAndMatchesAgain) {
  for (const bool oferte : {true, false}) {
    SCOPED_TRACE(oferte ? "grid 1 offers" : "grid 1 requests");
    const auto [t1, t2] = tabeleGoale(oferte);
    const qlonglong a = adauga(t1, {{"cod", "A"}, {"zona", "<CENTRU>"}});
    const qlonglong b = adauga(t1, {{"cod", "B"}, {"zona", "<GARA>"}});
    const qlonglong x = adauga(t2, {{"cod", "X"}, {"zona", "<CENTRU>"}});
    const qlonglong y = adauga(t2, {{"cod", "Y"}, {"zona", "<CENTRU><GARA>"}});
    Form2& f = deschide(oferte);
    laRand(f, a);
    corelatii(f);
    ASSERT_EQ(multime(f.Data2), (QSet<qlonglong>{x, y}));
    f.Data2->recordset().findFirst({QStringLiteral("ID"), y, platform::db::Criterion::Equal});
    ASSERT_TRUE(f.Frame4->isVisibleTo(&f));

    boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f.Command3));
    EXPECT_EQ(stare(t1, a), "DA");
    EXPECT_EQ(stare(t2, y), "DA");
    EXPECT_EQ(stare(t1, b), "NU");
    EXPECT_EQ(stare(t2, x), "NU");
    // Grid 1 read again and on its first row; the run pending, the status empty.
    EXPECT_EQ(iduri(f.Data1), QList<qlonglong>{b});
    EXPECT_EQ(f.ultima_linie_sel, -256985);
    EXPECT_EQ(f.StatusBar1->panelText(1), QString());
    EXPECT_EQ(f.StatusBar1->panelText(2), QString());
    EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
    EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
    asteaptaPotrivirea(f);
    // The next record of grid 1 has no open match left: y is transacted.
    EXPECT_EQ(f.data2_inreg_dst, 0);
    EXPECT_EQ(f.ultima_linie_sel, b);
    EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
    ASSERT_TRUE(ui::unload<Form2>());
  }
}

// Records of an older numbering whose IDs one double cannot tell apart (2^53 and 2^53 + 1
// are one double, 2^53 + 2 another), on both sides: grid 2 holds each record's own match,
// and "Executa tranzactia" marks that pair's two rows and no other, whichever table grid 1
// shows.
TEST_F(MatchingWindow, RecordsADoubleCannotTellApartAreMatchedAndTransactedEachOnItsOwnRows) {
  constexpr qlonglong k53 = 1LL << 53;
  const char* zone[] = {"<CENTRU>", "<GARA>", "<NORD>"};
  for (const bool oferte : {true, false}) {
    SCOPED_TRACE(oferte ? "grid 1 offers" : "grid 1 requests");
    const auto [t1, t2] = tabeleGoale(oferte);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(adauga(t1, {{"ID", k53 + i}, {"cod", QStringLiteral("R%1").arg(i)}, {"zona", zone[i]}}), k53 + i);
      ASSERT_EQ(adauga(t2, {{"ID", k53 + i}, {"cod", QStringLiteral("P%1").arg(i)}, {"zona", zone[i]}}), k53 + i);
    }
    Form2& f = deschide(oferte);
    laRand(f, k53 + 1);
    corelatii(f);
    for (const int i : {1, 2, 0}) {
      SCOPED_TRACE(QStringLiteral("grid 1 on 2^53 + %1").arg(i).toStdString());
      laRand(f, k53 + i);
      f.Timer2->setEnabled(true);
      asteaptaPotrivirea(f);
      EXPECT_EQ(idCurent(f.Data1), k53 + i);
      EXPECT_EQ(iduri(f.Data2), QList<qlonglong>{k53 + i}) << "its own match alone";
      EXPECT_EQ(f.TDBGrid2->caption(), QStringLiteral("Corespondente ptr codul 'R%1'").arg(i));
    }
    // Each pair transacted: its two rows, and nothing else.
    for (const int i : {1, 0}) {
      SCOPED_TRACE(QStringLiteral("the pair of 2^53 + %1").arg(i).toStdString());
      laRand(f, k53 + i);
      f.Timer2->setEnabled(true);
      asteaptaPotrivirea(f);
      ASSERT_EQ(iduri(f.Data2), QList<qlonglong>{k53 + i});
      ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
      boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
      ASSERT_TRUE(ui::click(f.Command3));
      EXPECT_EQ(boxes.pending(), 0);
      asteaptaPotrivirea(f);
      for (int j = 0; j < 3; ++j) {
        const char* expected = j == 1 || (i == 0 && j == 0) ? "DA" : "NU";
        EXPECT_EQ(stare(t1, k53 + j), expected) << t1 << " 2^53 + " << j;
        EXPECT_EQ(stare(t2, k53 + j), expected) << t2 << " 2^53 + " << j;
      }
    }
    EXPECT_EQ(iduri(f.Data1), QList<qlonglong>{k53 + 2}) << "grid 1 read again: the one left open";
    ASSERT_TRUE(ui::unload<Form2>());
  }
}

// Grid 1 moved off the record grid 2 was matched for, by any key, with "Co&relatii" on:
// "Executa tranzactia" is gone until the matching runs again (a click in grid 2 does not
// bring it back), its procedure refuses, and nothing is stored; the status text and grid
// 2's caption still name the record matched. Back on that record the frame returns and the
// pair is that record and its match. Unticking "Co&relatii" takes the matches' text away.
TEST_F(MatchingWindow, GridOneMovedOffTheMatchedRecordExecutesNoTransaction) {
  const qlonglong a = adauga("vanzari", {{"cod", "A"}, {"zona", "<CENTRU>"}});
  const qlonglong b = adauga("vanzari", {{"cod", "B"}, {"zona", "<GARA>"}});
  const qlonglong x = adauga("cumparari", {{"cod", "X"}, {"zona", "<CENTRU>"}});
  const qlonglong y = adauga("cumparari", {{"cod", "Y"}, {"zona", "<GARA>"}});
  Form2& f = deschide();
  ASSERT_EQ(f.Data1->recordset().recordCount(), 2);
  corelatii(f);
  auto laRandul = [&](int rand) {
    f.TDBGrid1->clickCell(rand, 6);
    asteaptaPotrivirea(f);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
  };
  const QString mesaj = QString::fromUtf8(
      "Corespondentele afisate nu sunt ale înregistrãrii selectate! Apãsati Enter pe înregistrare pentru a-i "
      "cãuta corespondentele, apoi executati tranzactia.");
  const struct {
    const char* nume;
    int tasta;
    Qt::KeyboardModifiers mod;
    int deLa;  // the row matched before the key: the first, or the last
  } drumuri[] = {{"Down", Qt::Key_Down, Qt::NoModifier, 0},          {"PgDn", Qt::Key_PageDown, Qt::NoModifier, 0},
                 {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 0},  {"Up", Qt::Key_Up, Qt::NoModifier, 1},
                 {"PgUp", Qt::Key_PageUp, Qt::NoModifier, 1},         {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1}};
  for (const auto& d : drumuri) {
    SCOPED_TRACE(d.nume);
    laRandul(d.deLa);
    const qlonglong potrivit = idCurent(f.Data1);
    const QString cod = f.Data1->recordset().value(6).toString();
    const QString textStare = f.StatusBar1->panelText(1);
    ASSERT_EQ(textStare, QStringLiteral("Oferte netranzactionate: 2 / Corespondente ptr codul '%1': 1").arg(cod));
    ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
    f.TDBGrid1->view()->setFocus();
    ui::pressKey(f.TDBGrid1->view(), d.tasta, d.mod);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled() && !f.Timer2->isEnabled(); }));
    ASSERT_NE(idCurent(f.Data1), potrivit) << "the key moved grid 1";
    EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
    EXPECT_FALSE(ui::click(f.Command3)) << "nothing to press";
    // A click in grid 2 keeps it away.
    f.TDBGrid2->clickCell(0, 6);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
    EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
    EXPECT_TRUE(f.propozitie_tranzactie.isEmpty());
    // The procedure itself refuses.
    boxes.expect(mesaj, platform::vbOK, "STOP");
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(f.StatusBar1->panelText(1), textStare) << "the status names the record matched";
    EXPECT_EQ(f.TDBGrid2->caption(), QStringLiteral("Corespondente ptr codul '%1'").arg(cod));
    for (const auto& [tabel, id] : {std::pair{"vanzari", a}, {"vanzari", b}, {"cumparari", x}, {"cumparari", y}})
      EXPECT_EQ(stare(tabel, id), "NU") << tabel << ' ' << id;
  }

  // Back on the record matched: the frame again, and the pair is that record and its match.
  laRandul(0);
  const qlonglong potrivit = idCurent(f.Data1);
  f.TDBGrid1->view()->setFocus();
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_Down);
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_Up);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled() && !f.Timer2->isEnabled(); }));
  ASSERT_EQ(idCurent(f.Data1), potrivit);
  EXPECT_TRUE(f.Frame4->isVisibleTo(&f));
  const qlonglong pereche = idCurent(f.Data2);
  boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
  ASSERT_TRUE(ui::click(f.Command3));
  EXPECT_EQ(stare("vanzari", potrivit), "DA");
  EXPECT_EQ(stare("cumparari", pereche), "DA");
  EXPECT_EQ(pereche, potrivit == a ? x : y);
  asteaptaPotrivirea(f);
  ASSERT_TRUE(f.Frame4->isVisibleTo(&f)) << "the other offer and its match";

  // "Co&relatii" unticked by its check box: no text of matches is left.
  ASSERT_TRUE(ui::click(f.Check2));
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate: 1"));
}

TEST_F(MatchingWindow, PairChangedMeanwhileIsLeftUntouched) {
  const qlonglong o = adauga("vanzari", {{"cod", "O"}, {"zona", "<CENTRU>"}});
  const qlonglong c = adauga("cumparari", {{"cod", "C"}, {"zona", "<CENTRU>"}});
  Form2& f = deschide();
  corelatii(f);
  ASSERT_EQ(iduri(f.Data2), QList<qlonglong>{c});
  const char* mesaj =
      "Tranzactia nu a fost executatã: oferta sau cererea a fost modificatã între timp (schimbatã, tranzactionatã, "
      "anulatã sau stearsã)! Nicio înregistrare nu a fost modificatã.";
  // Another workstation changes, transacts, cancels or deletes the request meanwhile.
  const char* schimbari[] = {"UPDATE cumparari SET Client = 'ALT CLIENT' WHERE ID = ?",
                             "UPDATE cumparari SET tranzactionare = 'DA' WHERE ID = ?",
                             "UPDATE cumparari SET anulare = 'DA' WHERE ID = ?", "DELETE FROM cumparari WHERE ID = ?"};
  for (const char* schimbare : schimbari) {
    SCOPED_TRACE(schimbare);
    {
      platform::db::Database alta = folder.open();
      ASSERT_EQ(alta.execute(QString::fromUtf8(schimbare), {c}), 1);
    }
    boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
    boxes.expect(QString::fromUtf8(mesaj), platform::vbOK, "STOP");
    ASSERT_TRUE(ui::click(f.Command3));
    EXPECT_EQ(stare("vanzari", o), "NU") << "the offer is not transacted alone";
    asteaptaPotrivirea(f);
    // The request still open (its client changed) still matches; otherwise none.
    EXPECT_EQ(f.data2_inreg_dst, QString::fromUtf8(schimbare).contains("Client") ? 1 : 0);
    ASSERT_GE(db.execute("DELETE FROM cumparari"), 0);
    ASSERT_EQ(testing_support::insertRow(db, "cumparari", {{"ID", c}, {"Optiune", "<VANZARE>"},
                                                           {"imobil", "<APARTAMENT>"}, {"zona", "<CENTRU>"},
                                                           {"tranzactionare", "NU"}, {"anulare", "NU"}}),
              c);
    f.xxxpotritranzqq_Click();
    asteaptaPotrivirea(f);
    ASSERT_EQ(iduri(f.Data2), QList<qlonglong>{c});
  }
}

// Whatever kind of column another workstation changed in either record since the grids
// showed them (a price, the code, the notes, a flag, the agent, the date), the pair
// transaction marks neither: the whole stored rows are compared with the shown ones.
TEST_F(MatchingWindow, PairWithAnyColumnChangedMeanwhileIsLeftUntouched) {
  const char* mesaj =
      "Tranzactia nu a fost executatã: oferta sau cererea a fost modificatã între timp (schimbatã, tranzactionatã, "
      "anulatã sau stearsã)! Nicio înregistrare nu a fost modificatã.";
  for (const char* schimbat : {"vanzari", "cumparari"}) {
    for (const testing_support::ColumnChange& change : testing_support::changesOfEveryKind()) {
      SCOPED_TRACE(std::string(schimbat) + ": " + change.what);
      ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
      ASSERT_GE(db.execute("DELETE FROM cumparari"), 0);
      const Valori rand = {{"zona", "<CENTRU>"}, {"EURO", 50000}, {"agent", "<POPESCU>"},
                           {"data", testing_support::sampleDay()}};
      Valori oferta = rand, cerere = rand;
      oferta["cod"] = "O";
      cerere["cod"] = "C";
      const qlonglong o = adauga("vanzari", oferta);
      const qlonglong c = adauga("cumparari", cerere);
      Form2& f = deschide();
      corelatii(f);
      ASSERT_EQ(iduri(f.Data2), QList<qlonglong>{c});
      ASSERT_TRUE(testing_support::changeFromAnotherWorkstation(folder, schimbat,
                                                                QLatin1String(schimbat) == "vanzari" ? o : c, change));
      boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
      boxes.expect(QString::fromUtf8(mesaj), platform::vbOK, "STOP");
      ASSERT_TRUE(ui::click(f.Command3));
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_EQ(stare("vanzari", o), "NU");
      EXPECT_EQ(stare("cumparari", c), "NU");
      asteaptaPotrivirea(f);
      ASSERT_TRUE(ui::unload<Form2>());
    }
  }
}

TEST_F(MatchingWindow, PairTransactionRefusals) {
  const qlonglong o = adauga("vanzari", {{"cod", "O"}, {"zona", "<CENTRU>"}});
  const qlonglong c = adauga("cumparari", {{"cod", "C"}, {"zona", "<CENTRU>"}});
  Form2& f = deschide();
  corelatii(f);
  ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
  // No: nothing changes and the frame stays.
  boxes.expect("Confirmati executia acestei tranzactii?", platform::vbNo, "INFO");
  ASSERT_TRUE(ui::click(f.Command3));
  EXPECT_TRUE(f.Frame4->isVisibleTo(&f));
  EXPECT_TRUE(f.TDBGrid2->isVisibleTo(&f));
  // The account user.
  utilizator_curent = QStringLiteral("user");
  boxes.expect("Contul de 'user' nu permite executia tranzactiei!", platform::vbOK, "STOP");
  ASSERT_TRUE(ui::click(f.Command3));
  utilizator_curent = QStringLiteral("admin");
  // No current match.
  f.Data2->recordset().moveLast();
  f.Data2->recordset().moveNext();
  boxes.expect("Selectati câte o înregistrare în fiecare tabel pentru a executa tranzactia!", platform::vbOK, "STOP");
  ASSERT_TRUE(ui::click(f.Command3));
  EXPECT_EQ(stare("vanzari", o), "NU");
  EXPECT_EQ(stare("cumparari", c), "NU");

  // The cancelled view: cancelled records are matched, never transacted.
  ASSERT_EQ(db.execute("UPDATE vanzari SET anulare = 'DA'"), 1);
  ASSERT_EQ(db.execute("UPDATE cumparari SET anulare = 'DA'"), 1);
  f.xcor_Click();
  f.Check5->setValue(1);
  ASSERT_TRUE(f.xxxanulate->isItemChecked());
  boxes.expect(criteria_test::intrebare_fara_criterii(f), platform::vbYes, "INFO");
  f.cauta_inreg();
  corelatii(f);
  ASSERT_EQ(iduri(f.Data2), QList<qlonglong>{c});
  ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
  boxes.expect("Tranzactia nu se poate executa între operatii anulate!", platform::vbOK, "STOP");
  ASSERT_TRUE(ui::click(f.Command3));
  EXPECT_EQ(stare("vanzari", o), "NU");
  EXPECT_EQ(stare("cumparari", c), "NU");
  // Nor is a cancelled match transacted alone from grid 2's pop-up: refused the same way,
  // before any question.
  ui::setPopupMenuHook([&](ui::MenuItem* m) { return m == f.xxutilc ? f.xxx2_tranz__x : nullptr; });
  boxes.expect("Tranzactia nu se poate executa între operatii anulate!", platform::vbOK, "STOP");
  f.TDBGrid2->clickCell(0, 1, Qt::RightButton);
  ui::setPopupMenuHook({});
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(stare("cumparari", c), "NU");
  EXPECT_EQ(iduri(f.Data2), QList<qlonglong>{c});
}

TEST_F(MatchingWindow, FrameFollowsGridTwo) {
  adauga("vanzari", {{"cod", "O"}, {"Client", "ION"}, {"zona", "<CENTRU>"}});
  const qlonglong c = adauga("cumparari", {{"Client", "ANA"}, {"zona", "<CENTRU>"}});
  Form2& f = deschide();
  corelatii(f);
  f.Frame4->setVisible(false);
  f.Timer1->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer1->isEnabled(); }));
  EXPECT_TRUE(f.Frame4->isVisibleTo(&f)) << "shown again, with rows";
  EXPECT_TRUE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_EQ(f.propozitie_tranzactie, QStringLiteral("între clientul 'ION' cu Id = '%1' si clientul 'ANA' cu Id = '%2'")
                                         .arg(idCurent(f.Data1))
                                         .arg(c));
  EXPECT_EQ(f.Frame4->toolTip(), f.propozitie_tranzactie);
  f.Data2->setRecordSource(QStringLiteral("select * from vanzari where ID = -1"));
  ASSERT_TRUE(f.Data2->refresh());
  f.Timer1->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer1->isEnabled(); }));
  EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
  EXPECT_EQ(f.propozitie_tranzactie, QString());
}

// ---- Grid 2 holds the matches of grid 1's record as it is stored now ----

namespace {

// A road a user takes in the browser, named.
struct Drum {
  const char* nume;
  std::function<void(Form2&)> fa;
};

// The browser with "Co&relatii" ticked (OPTIUNE, IMOBIL and ZONA), grid 1 clicked on the
// offer A2 of UNIRII and grid 2 showing its match, the request C267 of UNIRII; a request
// of VITAN, C300, waits beside it. The detail window's lists filled as the login fills them.
class MatchedPair : public MatchingWindow {
 protected:
  void SetUp() override {
    MatchingWindow::SetUp();
    cale_imagini = folder.path() + "/imagini/";
    const QDate zi = testing_support::sampleDay();
    a1 = adauga("vanzari", {{"cod", "A1"}, {"Client", "ION POPESCU"}, {"zona", "<NORD>"}, {"data", zi}});
    a2 = adauga("vanzari", {{"cod", "A2"}, {"Client", "MARIA IONESCU"}, {"zona", "<UNIRII>"}, {"data", zi}});
    c267 = adauga("cumparari", {{"cod", "C267"}, {"Client", "ANA DINU"}, {"zona", "<UNIRII>"}, {"data", zi}});
    c300 = adauga("cumparari", {{"cod", "C300"}, {"Client", "DAN POP"}, {"zona", "<VITAN>"}, {"data", zi}});
    Form7& f7 = ui::form<Form7>();
    const auto umple = [](ui::ListBox* l, const QStringList& items) {
      if (l->listCount() == 0)
        for (const QString& s : items) l->addItem(s);
    };
    umple(f7.List1[3], {"<ORICE>", "NORD", "UNIRII", "VITAN"});
    umple(f7.List1[5], {"<ORICE>", "APARTAMENT", "GARSONIERA"});
    umple(f7.List1[9], {"<ORICE>", "VANZARE", "INCHIRIERE"});
  }

  Form2& potrivit() {
    Form2& f = deschide();
    EXPECT_TRUE(ui::click(f.Check2));
    asteaptaPotrivirea(f);
    clicPeRand(f, a2);
    EXPECT_EQ(iduri(f.Data2), QList<qlonglong>{c267});
    EXPECT_EQ(f.TDBGrid2->caption(), QStringLiteral("Corespondente ptr codul 'A2'"));
    EXPECT_TRUE(f.Frame4->isVisibleTo(&f));
    return f;
  }

  // A click on the record's row of grid 1, its row change and matching done.
  static void clicPeRand(Form2& f, qlonglong id) {
    platform::db::Recordset& rs = f.Data1->recordset();
    rs.moveFirst();
    ASSERT_TRUE(rs.findFirst({QStringLiteral("ID"), id, platform::db::Criterion::Equal}));
    f.TDBGrid1->clickCell(rs.absolutePosition(), 6);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer2->isEnabled() && !f.Timer6->isEnabled(); }));
  }

  // The item of grid 1's pop-up chosen on its current row, as a right click opens it.
  static void dinMeniulGrilei1(Form2& f, ui::MenuItem* item) {
    ui::setPopupMenuHook([&](ui::MenuItem* m) { return m == f.xxutilv ? item : nullptr; });
    f.TDBGrid1->clickCell(f.Data1->recordset().absolutePosition(), 3, Qt::RightButton);
    ui::setPopupMenuHook({});
  }
  // A double click on grid 1's current row.
  static void dubluClic(Form2& f) { f.TDBGrid1->doubleClickCell(f.Data1->recordset().absolutePosition(), 3); }

  // "Executa tranzactia", Yes, refused with `mesaj`: A2, C267 and C300 stay open.
  void executaRefuzat(Form2& f, const QString& mesaj) {
    boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
    boxes.expect(mesaj, platform::vbOK, "STOP");
    ASSERT_TRUE(ui::click(f.Command3));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(stare("vanzari", a2), "NU");
    EXPECT_EQ(stare("cumparari", c267), "NU");
    EXPECT_EQ(stare("cumparari", c300), "NU");
  }
  const QString nuMaiCorespund = QString::fromUtf8(
      "Tranzactia nu a fost executatã: oferta si cererea nu mai corespund pe câmpurile de tranzactie! Nicio "
      "înregistrare nu a fost modificatã.");

  // In the detail window shown on A2: UNIRII unticked, VITAN ticked (the first tick on the
  // closed list only opens it), "&Modificare", Yes; then the browser given back and grid 1
  // read again.
  void mutaInVitan(Form2& f) {
    Form7& f7 = ui::form<Form7>();
    ASSERT_TRUE(f7.visible());
    ui::ListBox* zona = f7.List1[3];
    for (int k = 0; k < zona->listCount(); ++k) {
      const QString item = zona->list(k);
      if (item != "UNIRII" && item != "VITAN") continue;
      const bool bifat = item == "VITAN";
      for (int clic = 0; clic < 2 && zona->isChecked(k) != bifat; ++clic) zona->setChecked(k, bifat);
    }
    boxes.expect("Confirmati modificarea ofertei cu codul 'A2'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f7.Command3));
    ASSERT_EQ(boxes.pending(), 0);
    ASSERT_EQ(db.scalar("SELECT zona FROM vanzari WHERE ID = ?", {a2}).toString(), "<VITAN>");
    ASSERT_TRUE(testing_support::waitUntil([&] { return f.isEnabled() && !f7.Timer2->isEnabled(); }));
    asteaptaPotrivirea(f);
  }

  qlonglong a1 = 0, a2 = 0, c267 = 0, c300 = 0;
};

}  // namespace

// A2 moved from UNIRII to VITAN after grid 2 showed its match C267: in the detail window
// opened by a double click or by the pop-up's "Preluare date pentru modificare", or by
// another workstation and then seen when a heading sort reads grid 1 again. Grid 2 then
// holds the matches of A2 as stored: C300, not C267; "Executa tranzactia" transacts A2
// with C300, and C267 stays open.
TEST_F(MatchedPair, GridOneRecordReadAgainChangedIsMatchedAgain) {
  const Drum drumuri[] = {
      {"the detail window by a double click",
       [this](Form2& f) {
         dubluClic(f);
         mutaInVitan(f);
       }},
      {"the detail window by \"Preluare date pentru modificare\"",
       [this](Form2& f) {
         dinMeniulGrilei1(f, f.xpre2);
         mutaInVitan(f);
       }},
      {"another workstation, then a heading sort",
       [this](Form2& f) {
         ASSERT_EQ(folder.open().execute("UPDATE vanzari SET zona = '<VITAN>' WHERE ID = ?", {a2}), 1);
         f.TDBGrid1->clickHeading(6);
         asteaptaPotrivirea(f);
       }},
  };
  for (const auto& d : drumuri) {
    SCOPED_TRACE(d.nume);
    Form2& f = potrivit();
    d.fa(f);
    ASSERT_EQ(idCurent(f.Data1), a2) << "grid 1 back on A2";
    EXPECT_EQ(f.Data1->recordset().value("zona").toString(), "<VITAN>");
    EXPECT_EQ(iduri(f.Data2), QList<qlonglong>{c300});
    EXPECT_EQ(f.TDBGrid2->caption(), QStringLiteral("Corespondente ptr codul 'A2'"));
    EXPECT_EQ(f.StatusBar1->panelText(1), QStringLiteral("Oferte netranzactionate: 2 / Corespondente ptr codul 'A2': 1"));
    ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
    boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f.Command3));
    EXPECT_EQ(boxes.pending(), 0);
    // Both stored rows of each pair read back.
    EXPECT_EQ(stare("vanzari", a2), "DA");
    EXPECT_EQ(stare("cumparari", c300), "DA");
    EXPECT_EQ(stare("cumparari", c267), "NU");
    EXPECT_EQ(stare("vanzari", a1), "NU");
    asteaptaPotrivirea(f);
    ASSERT_TRUE(ui::unload<Form2>());
    ASSERT_GE(db.execute("UPDATE vanzari SET zona = '<UNIRII>', tranzactionare = 'NU' WHERE ID = ?", {a2}), 1);
    ASSERT_GE(db.execute("UPDATE cumparari SET tranzactionare = 'NU'"), 2);
  }
}

// Grid 2's matches of a record deleted in grid 1 (by its pop-up's "Stergere", or in the
// detail window opened on it, then closed) go with it: no caption names it, and the row now
// current is matched.
TEST_F(MatchedPair, TheMatchedRecordDeletedTakesItsMatchesAway) {
  const Drum drumuri[] = {
      {"the pop-up of grid 1",
       [this](Form2& f) {
         boxes.expect("Confirmati stergerea ofertei cu codul 'A2'?", platform::vbYes, "INFO");
         dinMeniulGrilei1(f, f.xdeletelinie);
       }},
      {"\"&Stergere\" of the detail window opened by a double click, then \"&Iesire\"",
       [this](Form2& f) {
         dubluClic(f);
         Form7& f7 = ui::form<Form7>();
         ASSERT_TRUE(f7.visible());
         boxes.expect("Confirmati stergerea ofertei cu codul 'A2'?", platform::vbYes, "INFO");
         ASSERT_TRUE(ui::click(f7.Command4));
         ASSERT_TRUE(ui::click(f7.Command2));
         ASSERT_TRUE(testing_support::waitUntil([&] { return f.isEnabled() && !f7.Timer2->isEnabled(); }));
       }},
  };
  for (const auto& d : drumuri) {
    SCOPED_TRACE(d.nume);
    Form2& f = potrivit();
    d.fa(f);
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(db.scalar("SELECT count(*) FROM vanzari WHERE ID = ?", {a2}).toInt(), 0);
    asteaptaPotrivirea(f);
    ASSERT_EQ(idCurent(f.Data1), a1);
    EXPECT_FALSE(f.TDBGrid2->caption().contains("A2")) << f.TDBGrid2->caption().toStdString();
    EXPECT_FALSE(f.StatusBar1->panelText(1).contains("A2"));
    EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f)) << "A1 of NORD has no match";
    EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
    EXPECT_EQ(f.ultima_linie_sel, a1);
    ASSERT_TRUE(ui::unload<Form2>());
    ASSERT_EQ(testing_support::insertRow(db, "vanzari", {{"ID", a2}, {"cod", "A2"}, {"Client", "MARIA IONESCU"},
                                                         {"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"},
                                                         {"zona", "<UNIRII>"}, {"data", testing_support::sampleDay()},
                                                         {"tranzactionare", "NU"}, {"anulare", "NU"}}),
              a2);
  }
}

// The pair transaction looks at the pair as stored, inside its write: a field the pair was
// matched on changed by another workstation since grid 2 showed it refuses the pair as no
// longer matching; another change that leaves them matching refuses it as changed. Nothing
// is written either way.
TEST_F(MatchedPair, APairThatNoLongerMatchesIsRefusedInsideTheWrite) {
  const QString schimbata = QString::fromUtf8(
      "Tranzactia nu a fost executatã: oferta sau cererea a fost modificatã între timp (schimbatã, tranzactionatã, "
      "anulatã sau stearsã)! Nicio înregistrare nu a fost modificatã.");
  const struct {
    const char* nume;
    const char* sql;
    bool cerere;
    QString mesaj;
  } cazuri[] = {
      {"the request's zone", "UPDATE cumparari SET zona = '<VITAN>' WHERE ID = ?", true, nuMaiCorespund},
      {"the offer's zone", "UPDATE vanzari SET zona = '<VITAN>' WHERE ID = ?", false, nuMaiCorespund},
      {"the request's option", "UPDATE cumparari SET Optiune = '<INCHIRIERE>' WHERE ID = ?", true, nuMaiCorespund},
      {"the offer's kind", "UPDATE vanzari SET imobil = '<GARSONIERA>' WHERE ID = ?", false, nuMaiCorespund},
      {"a zone added, still a match", "UPDATE cumparari SET zona = '<UNIRII><VITAN>' WHERE ID = ?", true, schimbata},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    Form2& f = potrivit();
    ASSERT_EQ(folder.open().execute(c.sql, {c.cerere ? c267 : a2}), 1);
    executaRefuzat(f, c.mesaj);
    asteaptaPotrivirea(f);
    ASSERT_TRUE(ui::unload<Form2>());
    ASSERT_EQ(db.execute("UPDATE vanzari SET zona = '<UNIRII>', imobil = '<APARTAMENT>' WHERE ID = ?", {a2}), 1);
    ASSERT_EQ(db.execute("UPDATE cumparari SET zona = '<UNIRII>', Optiune = '<VANZARE>' WHERE ID = ?", {c267}), 1);
  }
}

// Both rows as the grids show them, and yet no longer a pair: grid 1 read A2 of UNIRII;
// another workstation moved it to VITAN before the click on A2 matched it, so grid 2 shows
// the requests of either zone (the statement takes A2's values from grid 1 and its columns
// as stored); then it moved A2 back to UNIRII. C300 of VITAN, clicked, is stored as grid 2
// shows it and A2 as grid 1 shows it: only the pair's own check inside the write finds that
// they no longer fit, and nothing is written.
TEST_F(MatchedPair, APairOfRowsAsShownThatNoLongerFitIsRefusedInsideTheWrite) {
  Form2& f = deschide();
  ASSERT_TRUE(ui::click(f.Check2));
  asteaptaPotrivirea(f);
  ASSERT_EQ(folder.open().execute("UPDATE vanzari SET zona = '<VITAN>' WHERE ID = ?", {a2}), 1);
  clicPeRand(f, a2);
  ASSERT_EQ(multime(f.Data2), (QSet<qlonglong>{c267, c300}));
  ASSERT_EQ(folder.open().execute("UPDATE vanzari SET zona = '<UNIRII>' WHERE ID = ?", {a2}), 1);
  platform::db::Recordset& r2 = f.Data2->recordset();
  r2.moveFirst();
  ASSERT_TRUE(r2.findFirst({QStringLiteral("ID"), c300, platform::db::Criterion::Equal}));
  f.TDBGrid2->clickCell(r2.absolutePosition(), 6);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
  ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
  EXPECT_EQ(f.Data1->recordset().value("zona").toString(), "<UNIRII>");
  executaRefuzat(f, nuMaiCorespund);
  asteaptaPotrivirea(f);
}

// Offers as rows of older files hold them: A153 with its zone "TOMIS I" written without
// brackets and both flags left Null, beside requests of TOMIS I written each way, of TOMIS
// II and of TOMIS III. Grid 1 shows A153 among the open offers, grid 2 its requests of
// TOMIS I alone, and "Executa tranzactia" with C84 of TOMIS I stores both as transacted.
TEST_F(MatchedPair, AnOfferOfAnOlderFileIsMatchedAndTransactedAsThePanelShowsIt) {
  const qlonglong a153 = adauga("vanzari", {{"cod", "A153"}, {"Client", "GEORGE STAN"}, {"zona", "TOMIS I"},
                                            {"tranzactionare", QVariant()}, {"anulare", QVariant()}});
  adauga("cumparari", {{"cod", "C82"}, {"Client", "ELENA RUSU"}, {"zona", "<TOMIS II>"}});
  adauga("cumparari", {{"cod", "C83"}, {"Client", "MIHAI BARBU"}, {"zona", "<TOMIS III>"}});
  const qlonglong c84 = adauga("cumparari", {{"cod", "C84"}, {"Client", "IOANA CRISTEA"}, {"zona", "<TOMIS I>"}});
  const qlonglong c85 = adauga("cumparari", {{"cod", "C85"}, {"Client", "VASILE MARIN"}, {"zona", " tomis i "},
                                             {"tranzactionare", QVariant()}});
  Form2& f = deschide();
  ASSERT_TRUE(multime(f.Data1).contains(a153)) << "an offer whose flags are Null is open";
  ASSERT_TRUE(ui::click(f.Check2));
  asteaptaPotrivirea(f);
  clicPeRand(f, a153);
  ASSERT_EQ(multime(f.Data2), (QSet<qlonglong>{c84, c85}));
  EXPECT_EQ(f.StatusBar1->panelText(1),
            QStringLiteral("Oferte netranzactionate: 3 / Corespondente ptr codul 'A153': 2"));
  platform::db::Recordset& r2 = f.Data2->recordset();
  r2.moveFirst();
  ASSERT_TRUE(r2.findFirst({QStringLiteral("ID"), c84, platform::db::Criterion::Equal}));
  f.TDBGrid2->clickCell(r2.absolutePosition(), 6);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
  ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
  boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
  ASSERT_TRUE(ui::click(f.Command3));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(stare("vanzari", a153), "DA");
  EXPECT_EQ(stare("cumparari", c84), "DA");
  EXPECT_TRUE(db.scalar("SELECT tranzactionare FROM cumparari WHERE ID = ?", {c85}).isNull());
  asteaptaPotrivirea(f);
  EXPECT_FALSE(multime(f.Data1).contains(a153));
}

// The pair transaction reads a zone written without brackets as the panel shows it inside
// its write too: grid 1 read A153 of "TOMIS I"; another workstation moved it to TOMIS II
// before the click on A153 matched it, so grid 2 shows C82 of TOMIS II beside the requests
// of TOMIS I (the statement takes A153's values from grid 1 and its columns as stored);
// then it wrote "TOMIS I" back. A153 and C82, both stored as the grids show them, are no
// pair: nothing is written.
TEST_F(MatchedPair, APairABareZoneDoesNotFitIsRefusedInsideTheWrite) {
  const qlonglong a153 = adauga("vanzari", {{"cod", "A153"}, {"Client", "GEORGE STAN"}, {"zona", "TOMIS I"}});
  const qlonglong c82 = adauga("cumparari", {{"cod", "C82"}, {"Client", "ELENA RUSU"}, {"zona", "<TOMIS II>"}});
  const qlonglong c84 = adauga("cumparari", {{"cod", "C84"}, {"Client", "IOANA CRISTEA"}, {"zona", "<TOMIS I>"}});
  Form2& f = deschide();
  ASSERT_TRUE(ui::click(f.Check2));
  asteaptaPotrivirea(f);
  ASSERT_EQ(folder.open().execute("UPDATE vanzari SET zona = '<TOMIS II>' WHERE ID = ?", {a153}), 1);
  clicPeRand(f, a153);
  ASSERT_EQ(multime(f.Data2), (QSet<qlonglong>{c82, c84}));
  ASSERT_EQ(folder.open().execute("UPDATE vanzari SET zona = 'TOMIS I' WHERE ID = ?", {a153}), 1);
  platform::db::Recordset& r2 = f.Data2->recordset();
  r2.moveFirst();
  ASSERT_TRUE(r2.findFirst({QStringLiteral("ID"), c82, platform::db::Criterion::Equal}));
  f.TDBGrid2->clickCell(r2.absolutePosition(), 6);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
  ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
  EXPECT_EQ(f.Data1->recordset().value("zona").toString(), "TOMIS I");
  boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
  boxes.expect(nuMaiCorespund, platform::vbOK, "STOP");
  ASSERT_TRUE(ui::click(f.Command3));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(stare("vanzari", a153), "NU");
  EXPECT_EQ(stare("cumparari", c82), "NU");
  EXPECT_EQ(stare("cumparari", c84), "NU");
  asteaptaPotrivirea(f);
}

// ---- Grid 2 stays on the match the user chose ----

namespace {

// MatchedPair's agency and one more offer, A21771 of DOROBANTI (31 m²), matched by three
// requests of DOROBANTI: C17, C240 and C519, in grid 2 in that order. Grid 1 clicked on
// A21771, then C519, the third row of grid 2, clicked.
class ChosenMatch : public MatchedPair {
 protected:
  void SetUp() override {
    MatchedPair::SetUp();
    const QDate zi = testing_support::sampleDay();
    a21771 = adauga("vanzari", {{"cod", "A21771"}, {"Client", "ELENA STANCIU"}, {"zona", "<DOROBANTI>"},
                                {"Suprafata", 31}, {"data", zi}});
    const char* clienti[] = {"VASILE MARIN", "IOANA CRISTEA", "GEORGE NEAGU"};
    int k = 0;
    for (const char* cod : {"C17", "C240", "C519"})
      cereri << adauga("cumparari", {{"cod", cod}, {"Client", clienti[k++]}, {"zona", "<DOROBANTI>"}, {"data", zi}});
    ui::ListBox* zona = ui::form<Form7>().List1[3];
    bool are = false;
    for (int i = 0; i < zona->listCount(); ++i) are = are || zona->list(i) == "DOROBANTI";
    if (!are) zona->addItem("DOROBANTI");
  }

  Form2& peC519() {
    Form2& f = deschide();
    EXPECT_TRUE(ui::click(f.Check2));
    asteaptaPotrivirea(f);
    clicPeRand(f, a21771);
    EXPECT_EQ(iduri(f.Data2), cereri);
    f.TDBGrid2->clickCell(2, 6);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !f.Timer1->isEnabled() && !f.Timer7->isEnabled(); }));
    EXPECT_EQ(idCurent(f.Data2), cereri[2]);
    EXPECT_TRUE(f.Frame4->isVisibleTo(&f));
    return f;
  }

  // In the detail window shown on A21771: "Supr." 31 typed over as 32, "&Modificare", Yes;
  // then the browser given back, grid 1 read again and matched again.
  void suprafata32(Form2& f) {
    Form7& f7 = ui::form<Form7>();
    ASSERT_TRUE(f7.visible());
    auto* supr = static_cast<ui::TextBox*>(f7.Campuri->txtFields.at(17));
    ASSERT_EQ(supr->text(), "31");
    ASSERT_TRUE(testing_support::enterText(supr, "32", testing_support::Road::Typed));
    boxes.expect("Confirmati modificarea ofertei cu codul 'A21771'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f7.Command3));
    ASSERT_EQ(boxes.pending(), 0);
    ASSERT_EQ(db.scalar("SELECT Suprafata FROM vanzari WHERE ID = ?", {a21771}).toDouble(), 32);
    ASSERT_TRUE(testing_support::waitUntil([&] { return f.isEnabled() && !f7.Timer2->isEnabled(); }));
    asteaptaPotrivirea(f);
  }

  qlonglong a21771 = 0;
  QList<qlonglong> cereri;
};

}  // namespace

// A21771 saved in the detail window (by a double click or by "Preluare date pentru
// modificare"), read again changed by a re-query after another workstation's change, or
// matched again by Enter in the matching fields: grid 2, matched again for it, stays on
// C519, the match the user chose, and "Executa tranzactia" transacts A21771 with C519; the
// other two requests stay open. When another workstation took C519 away meanwhile, grid 2
// starts on its first match (never the one after C519, which the user did not choose).
TEST_F(ChosenMatch, ARecordMatchedAgainKeepsGridTwoOnTheMatchTheUserChose) {
  const struct {
    const char* nume;
    std::function<void(Form2&)> dinNou;
    int ramane;  // the index in `cereri` of the match current afterwards
  } drumuri[] = {
      {"a save in the detail window opened by a double click",
       [this](Form2& f) {
         dubluClic(f);
         suprafata32(f);
       },
       2},
      {"a save in the detail window opened by \"Preluare date pentru modificare\"",
       [this](Form2& f) {
         dinMeniulGrilei1(f, f.xpre2);
         suprafata32(f);
       },
       2},
      {"another workstation's change seen at a heading sort",
       [this](Form2& f) {
         ASSERT_EQ(folder.open().execute("UPDATE vanzari SET Suprafata = 32 WHERE ID = ?", {a21771}), 1);
         f.TDBGrid1->clickHeading(6);
         asteaptaPotrivirea(f);
       },
       2},
      {"Enter in the matching fields",
       [](Form2& f) {
         f.List1->setFocus();
         ui::pressKey(f.List1, Qt::Key_Return);
         asteaptaPotrivirea(f);
       },
       2},
      {"\"Criterii de sortare\" by the code, descending: C519 the first match",
       [this](Form2& f) {
         f.xxxsort_Click();
         ASSERT_TRUE(ui::isLoaded<Form8>());
         Form8& s = ui::form<Form8>();
         s.Check3[9]->setValue(1);  // the code
         s.Check2[9]->setValue(1);  // descending
         ui::pressKey(&s, Qt::Key_Return);
         ASSERT_TRUE(testing_support::waitUntil([] { return !ui::isLoaded<Form8>(); }));
         asteaptaPotrivirea(f);
         EXPECT_EQ(iduri(f.Data2), (QList<qlonglong>{cereri[2], cereri[1], cereri[0]}));
       },
       2},
      {"C519 cancelled by another workstation, then a save in the detail window",
       [this](Form2& f) {
         ASSERT_EQ(folder.open().execute("UPDATE cumparari SET anulare = 'DA' WHERE ID = ?", {cereri[2]}), 1);
         dubluClic(f);
         suprafata32(f);
       },
       0},
  };
  for (const auto& d : drumuri) {
    SCOPED_TRACE(d.nume);
    Form2& f = peC519();
    d.dinNou(f);
    ASSERT_EQ(idCurent(f.Data1), a21771);
    EXPECT_EQ(idCurent(f.Data2), cereri[d.ramane]);
    EXPECT_EQ(f.ultima_linie_sel, a21771);
    ASSERT_TRUE(f.Frame4->isVisibleTo(&f));
    boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f.Command3));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(stare("vanzari", a21771), "DA");
    for (int i = 0; i < cereri.size(); ++i)
      EXPECT_EQ(stare("cumparari", cereri[i]).toStdString(), i == d.ramane ? "DA" : "NU") << "C17, C240, C519: " << i;
    asteaptaPotrivirea(f);
    ASSERT_TRUE(ui::unload<Form2>());
    ASSERT_EQ(db.execute("UPDATE vanzari SET Suprafata = 31, tranzactionare = 'NU' WHERE ID = ?", {a21771}), 1);
    ASSERT_GE(db.execute("UPDATE cumparari SET tranzactionare = 'NU', anulare = 'NU'"), 3);
    ASSERT_GE(db.execute("UPDATE sort SET tip_sortare = 0, prioritate = 0"), 0);
  }
}
