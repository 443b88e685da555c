// "Generare tranzactie" from the offers window into the browser's matching, and the grid-1
// commands that hand the current row to the record detail window and switch the
// detailed view.
#include <gtest/gtest.h>

#include <QSet>

#include "browser/browser_window.h"
#include "criteria_window.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "platform/ui/geometry.h"
// after geometry.h, whose test hook it uses
#include "offers/offers_fixture.h"
#include "offers/offers_window.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using Valori = QMap<QString, QVariant>;

namespace {

// Keeps its own connection open through the test, to insert rows and to read back what the windows
// wrote. Both tables start empty, so the IDs a test sees are those it inserted.
class HandOver : public testing_support::OffersWindowFixture {
 protected:
  HandOver() {
    cale_baza_date = folder.dbPath();
    utilizator_curent = QStringLiteral("admin");
  }
  ~HandOver() override {
    if (ui::isLoaded<Form7>()) (void)ui::unload<Form7>();
    // These are globals that outlive the windows; left set, they would steer the next test in the
    // same process.
    id_cautat.clear();
    sari_aranjare = false;
    criteria_test::inchide_ferestrele();
  }
  void SetUp() override {
    db = folder.open();
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    ASSERT_GE(db.execute("DELETE FROM cumparari"), 0);
  }
  qlonglong adauga(const char* tabel, Valori v) {
    // A default fills in only for a missing key; a key present with a null value stays null.
    for (auto [k, val] : {std::pair{"Optiune", "<VANZARE>"}, {"imobil", "<APARTAMENT>"}})
      if (!v.contains(k)) v[k] = val;
    if (!v.contains("data")) v["data"] = testing_support::sampleDay();
    const qlonglong id = testing_support::insertOffer(db, tabel, v);
    EXPECT_GT(id, 0);
    return id;
  }
  // Takes the ID from the first column and keeps the order of the recordset; a closed one gives an
  // empty list.
  static QList<qlonglong> iduri(platform::db::DataControl* d) {
    QList<qlonglong> ids;
    const platform::db::Recordset& rs = d->recordset();
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) ids << rs.value(i, 0).toLongLong();
    return ids;
  }
  static QSet<int> bifate(const Form2& f) {
    QSet<int> s;
    for (int i = 0; i < f.List1->listCount(); ++i)
      if (f.List1->isChecked(i)) s << i;
    return s;
  }
  QString stare(const char* tabel, qlonglong id) {
    return db.scalar(QStringLiteral("SELECT tranzactionare FROM ") + tabel + " WHERE ID = ?", {id}).toString();
  }
  // "Generare tranzactie" on the row of that code, no criterion ticked in the browser: the
  // row's ID alone is searched.
  Form2& genereaza(Form1& f, const QString& cod) {
    // The order matters: the grid is filled and sorted first, then the row is made current,
    // because the command hands over the current row.
    f.baga_bmp_in_col_si_sort_tabel();
    goTo(f, cod);
    f.xxrap_Click();
    Form2& f2 = ui::form<Form2>();
    // Read before the wait below, since the work that goes on under Timer2 may change what is
    // shown.
    criterii_ascunse = !f2.Frame3->isVisibleTo(&f2);
    // Timer2 switched off marks the end of the hand-over; before that the results and ticks may be
    // incomplete.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !f2.Timer2->isEnabled(); }));
    return f2;
  }

  // The browser searched on the offers not transacted, as the main window opens it.
  Form2& criteria_like() {
    Form2& f = criteria_test::deschide_browser();
    f.Option7->setValue(true);
    if (!f.Option1->value()) f.Option1->setValue(true);
    // With no criterion ticked the search asks first; the answer yes brings in the whole view.
    boxes.expect(criteria_test::intrebare_fara_criterii(f), platform::vbYes, "INFO");
    f.cauta_inreg();
    return f;
  }

  platform::db::Database db;
  bool criterii_ascunse = false;  // the criteria panel hidden when the hand-over returned
};

TEST_F(HandOver, OfferFoundRequestMatchedAndThePairTransacted) {
  const qlonglong o = adauga("vanzari", {{"cod", "O1"}, {"Client", "ION"}, {"zona", "<CENTRU>"}, {"EURO", 50000}});
  // The same as O1 but for code and client, so a search by the row's values would find both; a
  // search by ID finds one.
  const qlonglong alta = adauga("vanzari", {{"cod", "O2"}, {"Client", "DAN"}, {"zona", "<CENTRU>"}, {"EURO", 50000}});
  adauga("vanzari", {{"cod", "T1"}, {"zona", "<CENTRU>"}, {"tranzactionare", "DA"}});
  const qlonglong c = adauga("cumparari", {{"cod", "C1"}, {"Client", "ANA"}, {"zona", "<CENTRU>"}, {"EURO", 50000}});
  // Differs from C1 in zone, which is what must keep it out of the matches for O1.
  adauga("cumparari", {{"cod", "C2"}, {"Client", "VAL"}, {"zona", "<NORD>"}, {"EURO", 50000}});

  Form1& f = open();
  // The transacted row is not handed over, and nothing is left behind for the browser.
  sari_aranjare = false;
  f.baga_bmp_in_col_si_sort_tabel();
  goTo(f, "T1");
  f.xxrap_Click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(sari_aranjare);

  Form2& f2 = genereaza(f, "O1");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Check2->value(), 1) << "Form1 left in its detailed view";
  EXPECT_TRUE(f2.isVisible());
  EXPECT_TRUE(id_cautat.isEmpty());
  EXPECT_EQ(iduri(f2.Data1), QList<qlonglong>{o}) << "only the row itself, not " << alta;
  EXPECT_EQ(iduri(f2.Data2), QList<qlonglong>{c});
  // Four ticks for a row with Optiune, imobil, zona and EURO filled in; the currency test below,
  // whose rows lack these, gets none of the four positions.
  EXPECT_EQ(bifate(f2), (QSet<int>{0, 1, 2, 4}));
  EXPECT_TRUE(f2.xcor->isItemChecked());
  EXPECT_EQ(f2.Check2->value(), 1);
  EXPECT_TRUE(criterii_ascunse);
  EXPECT_TRUE(f2.List1->isVisibleTo(&f2));
  EXPECT_TRUE(f2.Picture22->isVisibleTo(&f2));
  EXPECT_TRUE(f2.Picture200->isVisibleTo(&f2));
  EXPECT_TRUE(f2.xxxpotritranzqq->isVisible());
  EXPECT_FALSE(f2.xxxcautarexxx3->isVisible());
  for (ui::MenuItem* m : {f2.xxoptranz, f2.xdeletelinie, f2.xanulare_linie, f2.xpre2, f2.xdet})
    EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();

  boxes.expect("Confirmati executia acestei tranzactii?", platform::vbYes, "INFO");
  ASSERT_TRUE(ui::click(f2.Command3));
  EXPECT_EQ(stare("vanzari", o), "DA");
  EXPECT_EQ(stare("cumparari", c), "DA");
  EXPECT_EQ(stare("vanzari", alta), "NU");
}

TEST_F(HandOver, ARequestIsMatchedWithOffers) {
  const qlonglong o = adauga("vanzari", {{"cod", "O1"}, {"zona", "<CENTRU>"}, {"EURO", 50000}});
  // A price of -1 still gets its tick and still matches the offer at 50000.
  const qlonglong c = adauga("cumparari", {{"cod", "C1"}, {"zona", "<CENTRU>"}, {"EURO", -1}});
  Form1& f = open("cumparari");
  Form2& f2 = genereaza(f, "C1");
  EXPECT_TRUE(f2.Option8->value());
  EXPECT_EQ(iduri(f2.Data1), QList<qlonglong>{c});
  EXPECT_EQ(iduri(f2.Data2), QList<qlonglong>{o});
  EXPECT_EQ(bifate(f2), (QSet<int>{0, 1, 2, 4})) << "any price counts";
}

TEST_F(HandOver, PriceTicksAreOfOneCurrency) {
  // Values of one currency are ticked, EURO before USD before Lei. A zero price does not count, so
  // EURO 0 with USD 150000 gives {5}, while EURO/m² 700 wins over USD 150000 and gives {16} alone.
  // Floor 0 is a real value and is ticked.
  const struct {
    Valori preturi;
    QSet<int> asteptat;
  } cazuri[] = {
      {{{"EURO", 0}, {"USD", 150000}}, {5}},
      {{{"EURO", 0}, {"USD", 150000}, {"USD/m²", 1500}}, {5, 17}},
      {{{"USD", 150000}, {"EURO/m²", 700}, {"Lei", 9}}, {16}},
      {{{"Lei", 9}, {"Lei/m²", 1}}, {6, 18}},
      {{{"etaj", 0}, {"nivele", 4}}, {10, 11}},
  };
  Form1* f = nullptr;
  for (const auto& caz : cazuri) {
    ASSERT_GE(db.execute("DELETE FROM vanzari"), 0);
    Valori v = caz.preturi;
    v["cod"] = "P";
    // Explicit nulls keep the option and the property type from adding ticks of their own to the
    // expected set.
    v["Optiune"] = QVariant();
    v["imobil"] = QVariant();
    testing_support::insertOffer(db, "vanzari", [&] {
      v["data"] = testing_support::sampleDay();
      return v;
    }());
    if (f == nullptr) f = &open();
    // The window is opened once and the hand-over hides it, so the later rounds have to show it
    // again.
    f->show();
    Form2& f2 = genereaza(*f, "P");
    EXPECT_EQ(bifate(f2), caz.asteptat) << caz.preturi.firstKey().toStdString();
    f2.hide();
  }
}

// "<TEREN CU SPATIU>" contains both TEREN and SPATI and gives "spati"; "<HALA>" contains no known
// fragment, so the second argument comes back unchanged.
TEST(ProfilPentruImobil, TheLaterFragmentsWin) {
  EXPECT_EQ(profil_pentru_imobil("<CASA>", "x"), "apt");
  EXPECT_EQ(profil_pentru_imobil("<GARSONIERA>", "x"), "apt");
  EXPECT_EQ(profil_pentru_imobil("<TEREN>", "apt"), "teren");
  EXPECT_EQ(profil_pentru_imobil("<TEREN CU SPATIU>", "apt"), "spati");
  EXPECT_EQ(profil_pentru_imobil("<HALA>", "teren"), "teren");
}

TEST_F(HandOver, DetailWindowAndDetailedView) {
  const qlonglong a = adauga("vanzari", {{"cod", "A"}, {"zona", "<CENTRU>"}});
  const qlonglong b = adauga("vanzari", {{"cod", "B"}, {"zona", "<CENTRU>"}});
  Form2& f2 = criteria_like();
  ASSERT_EQ(iduri(f2.Data1).size(), 2);
  // B is made current so that the checks below can follow one known row through both switches and
  // into the detail window.
  f2.Data1->recordset().findFirst({"ID", b, platform::db::Criterion::Equal});

  // Detailed view on and off: the same row current; when it went, the first row.
  f2.xdet_Click();
  EXPECT_TRUE(f2.xdet->isItemChecked());
  EXPECT_EQ(f2.Check3->value(), 1);
  EXPECT_FALSE(f2.Frame3->isVisibleTo(&f2));
  EXPECT_EQ(f2.Data1->recordset().value(0).toLongLong(), b);
  f2.xdet_Click();
  EXPECT_FALSE(f2.xdet->isItemChecked());
  EXPECT_EQ(f2.Check3->value(), 0);
  EXPECT_TRUE(f2.Frame3->isVisibleTo(&f2));
  EXPECT_EQ(f2.Data1->recordset().value(0).toLongLong(), b);

  // The row into the detail window: the browser takes no input until it goes, by any way.
  f2.xpre2_Click();
  Form7& f7 = ui::form<Form7>();
  ASSERT_TRUE(f7.isVisible());
  EXPECT_EQ(f7.my_id_x, QString::number(b));
  EXPECT_FALSE(f2.isEnabled());
  EXPECT_FALSE(f2.Frame5->isVisibleTo(&f2));
  // While it is shown the three commands do nothing.
  f2.xdet_Click();
  EXPECT_FALSE(f2.xdet->isItemChecked());
  f2.xpre2_Click();
  f2.xxxnrimgz_Click();
  EXPECT_FALSE(ui::isLoaded<Form14>());
  f7.close();
  // The browser is enabled again only after the closing has been worked through, so the test waits
  // instead of checking at once.
  EXPECT_TRUE(testing_support::waitUntil([&] { return f2.isEnabled(); }));
  // Again, closed by "&Iesire" this time.
  f2.xpre2_Click();
  ASSERT_FALSE(f2.isEnabled());
  ui::form<Form7>().Command2_Click();
  EXPECT_TRUE(testing_support::waitUntil([&] { return f2.isEnabled(); }));
  // In correlation mode nothing.
  f2.xcor->setItemChecked(true);
  f2.xpre2_Click();
  EXPECT_TRUE(f2.isEnabled());
  (void)a;
}

}  // namespace
