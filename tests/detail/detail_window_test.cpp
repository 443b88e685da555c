// The record detail window Form7: the browser's current row loaded into the shared field
// set (prel), with an offer's pictures, and the price conversion without the rate window.
#include <gtest/gtest.h>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "images/images_support.h"
#include "platform/db/data_control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "rates/rates_window.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

using testing_support::UtilitiesFrame;

// Each test runs the same chain: open() prepares the windows, arata() puts a row under the
// browser's cursor, and prel() then loads that row into Form7. Calling prel() before arata() would
// leave it no chosen row to read. The constructor sets the database path, pictures folder and
// screen size as program-wide state, before any window exists.
class DetailTest : public SystemTest {
 protected:
  DetailTest() {
    cale_baza_date = folder.dbPath();
    cale_imagini = folder.path() + "/imagini/";
    ui::setScreenSizeForTests(QSize(1280, 1024));
  }
  // Runs before the base fixture is torn down. The braced list unloads the windows strictly left
  // to right, and the loop only discards the results. Events still queued are processed last.
  ~DetailTest() override {
    for (bool ok : {ui::unload<Form4>(), ui::unload<Form7>(), ui::unload<Form2>(), ui::unload<UtilitiesFrame>()}) (void)ok;
    ui::setScreenSizeForTests(QSize());
    ui::processEvents();
  }
  // The browser showing one row of a table, and the detail window with its lists filled
  // as the login fills them.
  Form7& open() {
    // Form7 is created here but not shown. The lists are appended to, so a test that calls open()
    // again unloads Form7 first; otherwise each item would appear twice.
    ui::form<UtilitiesFrame>().show();
    ui::form<Form2>().show();
    Form7& f = ui::form<Form7>();
    const auto umple = [](ui::ListBox* l, QStringList items) {
      for (const QString& s : items) l->addItem(s);
    };
    // The order matters: tests name ticked items by position, with "<ORICE>" at 0. In List1[3],
    // for example, 2 is TITAN and 3 is DRUMUL TABEREI.
    umple(f.List1[3], {"<ORICE>", "MILITARI", "TITAN", "DRUMUL TABEREI"});
    umple(f.List1[5], {"<ORICE>", "APARTAMENT", "GARSONIERA", "TEREN"});
    umple(f.List1[8], {"<ORICE>", "1", "2", "3"});
    umple(f.List1[9], {"<ORICE>", "VANZARE", "INCHIRIERE"});
    for (const char* a : {"POPESCU", "IONESCU"}) f.Combo1[8]->addItem(a);
    return f;
  }
  // Returns void because ASSERT_TRUE needs it; a failed refresh leaves only this helper, and the
  // calling test goes on. A code that matches nothing is allowed and gives an empty recordset.
  static void arata(const QString& tabel, const QString& cod) {
    Form2& b = ui::form<Form2>();
    b.tabel_nume = tabel;
    b.Data1->setDatabaseName(cale_baza_date);
    // A table name cannot be a bound parameter, so it is joined into the text, while the code is
    // bound.
    b.Data1->setRecordSource("select * from " + tabel + " where cod = ?", {cod});
    ASSERT_TRUE(b.Data1->refresh()) << b.Data1->lastError().description.toStdString();
    b.Data1->recordset().moveFirst();
  }
  qlonglong adauga(const QString& tabel, QMap<QString, QVariant> valori) {
    platform::db::Database db = folder.open();
    // Tests for the key, not the value: a caller that passes "data" with a null QVariant keeps the
    // null, and one that leaves it out gets 1 March 2024.
    if (!valori.contains("data")) valori.insert("data", QDate(2024, 3, 1));
    return testing_support::insertOffer(db, tabel, valori);
  }
  static QString text(Form7& f, const char* nume) { return RecordFieldSet::text(f.Campuri->control(nume)); }
  // Gives the ticked positions in ascending order, whatever the list's current item is, so they
  // compare directly with the expected lists.
  static QList<int> bifate(const ui::ListBox* l) {
    QList<int> r;
    for (int i = 0; i < l->listCount(); ++i)
      if (l->isChecked(i)) r << i;
    return r;
  }
};

}  // namespace

TEST_F(DetailTest, LoadsTheFixtureRowsOfEveryKind) {
  // The lists hold positions in what open() filled, so {0} means only "<ORICE>" is ticked. An
  // empty etaj (V2) and a "0" (C2) are different results, and C2 has no price, hence the currency
  // "<ORICE>".
  const struct {
    const char* tabel;
    const char* cod;
    const char* client;
    QList<int> imobil, zona, camere;
    const char* etaj;
    int intermediar;
    const char* pret;
    const char* moneda;
    const char* agent;
    int anulare, tranzactionare;
  } cases[] = {
      {"vanzari", "V1", "ION POP", {1}, {3}, {2}, "3", 0, "50000", "EURO", "POPESCU", 0, 0},
      {"vanzari", "V2", "ANA DINU", {2}, {2}, {1}, "", 1, "30000", "EURO", "IONESCU", 0, 1},
      {"vanzari", "V3", "MIHAI STAN", {1}, {1}, {3}, "1", 0, "400", "EURO", "POPESCU", 1, 0},
      {"cumparari", "C1", "DAN RADU", {1}, {2, 3}, {2, 3}, "2", 0, "55000", "EURO", "POPESCU", 0, 0},
      {"cumparari", "C2", "ELENA VOICU", {0}, {0}, {0}, "0", 0, "", "<ORICE>", "IONESCU", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cod);
    Form7& f = open();
    arata(c.tabel, c.cod);
    f.prel();
    EXPECT_TRUE(f.Frame0->isVisibleTo(&f));
    // The ID is looked up by code, so the test depends on no fixed number.
    EXPECT_EQ(f.my_id_x, testing_support::scalar(folder, QString("select id from %1 where cod = ?").arg(c.tabel), {c.cod}).toString());
    EXPECT_EQ(text(f, "txtFields(0)"), c.client);
    EXPECT_EQ(f.Combo1[2]->text(), c.cod);
    EXPECT_EQ(bifate(f.List1[5]), c.imobil);
    EXPECT_EQ(bifate(f.List1[3]), c.zona);
    EXPECT_EQ(f.List1[3]->listIndex(), c.zona.front());  // each list shows its first ticked item
    EXPECT_EQ(bifate(f.List1[8]), c.camere);
    EXPECT_EQ(text(f, "txtFields(14)"), c.etaj);
    EXPECT_EQ(f.Campuri->Check3->value(), c.intermediar);
    EXPECT_EQ(text(f, "txtFields(23)"), c.pret);
    EXPECT_EQ(f.Campuri->Combo2->text(), c.moneda);
    EXPECT_EQ(f.Combo1[8]->text(), c.agent);
    EXPECT_EQ(f.Campuri->Check1[12]->value(), c.anulare);
    EXPECT_EQ(f.Campuri->Check1[13]->value(), c.tranzactionare);
    // The comparisons bind before the ?:, so V3 (second character '3') and C2 expect 29 February,
    // and V1, V2 and C1 expect 1 March.
    EXPECT_EQ(f.DTPicker1->value(), c.cod[1] == '3' || QString(c.cod) == "C2" ? QDate(2024, 2, 29) : QDate(2024, 3, 1));
    // The state colours go on the boxes' background (a ticked flag's click colours them again).
    if (!c.anulare && !c.tranzactionare) {
      // Read as a 64-bit number because 0x80000005 is larger than a signed 32-bit int can hold.
      EXPECT_EQ(f.Campuri->Check1[12]->property("tx_backColor").toLongLong(), 0x80000005);
    }
    EXPECT_TRUE(f.Campuri->Check1[12]->isEnabled());
    EXPECT_TRUE(f.expand_lista);
    EXPECT_FALSE(ui::form<Form2>().Frame5->isVisibleTo(&ui::form<Form2>()));
    EXPECT_EQ(ui::form<Form2>().Label1->caption(), "Asteptati! Procesare date...");
    // The next pass must start from a new Form7, with its lists filled once and nothing left from
    // this record.
    ui::unload<Form7>();
  }
}

TEST_F(DetailTest, PricesStoredOnlyInLeiOrUsdAndAMissingDateAreNotLost) {
  // EURO is stored as 0, not null, so the load must pass over a zero amount to reach the 5000 lei.
  adauga("vanzari", {{"cod", "L1"}, {"Lei", 5000}, {"EURO", 0}, {"Lei/m²", 25}, {"etaj", QVariant()}});
  adauga("vanzari", {{"cod", "N1"}, {"data", QVariant()}, {"Client", "FARA DATA"}});
  Form7& f = open();
  arata("vanzari", "L1");
  f.prel();
  EXPECT_EQ(f.Campuri->Combo2->text(), "LEI");
  EXPECT_EQ(text(f, "txtFields(23)"), "5000");
  EXPECT_EQ(f.Campuri->Combo3->text(), QString::fromUtf8("LEI/m²"));
  EXPECT_EQ(text(f, "txtFields(3)"), "25");
  EXPECT_EQ(text(f, "txtFields(14)"), "");
  EXPECT_EQ(f.Campuri->Check3->value(), 0);
  // Has to hold before N1 is loaded into this same window: only a picker that already shows a day
  // can prove that a missing date clears it.
  ASSERT_EQ(f.DTPicker1->value(), QDate(2024, 3, 1));
  arata("vanzari", "N1");
  f.prel();
  EXPECT_EQ(text(f, "txtFields(0)"), "FARA DATA");
  EXPECT_FALSE(f.DTPicker1->value().has_value());  // not the previous record's day
}

TEST_F(DetailTest, PicturesOfAnOfferOnlyAndAnEmptyBrowserChangesNothing) {
  const qlonglong v1 = adauga("vanzari", {{"cod", "P1"}});
  Form7& f = open();
  platform::db::Database db = folder.open();
  const qlonglong c1 = db.scalar("select id from cumparari where cod = 'C1'").toLongLong();
  // Picture names carry the ID but not the table, so equal IDs would make the request's file count
  // as the offer's.
  ASSERT_NE(v1, c1);
  for (int k : {2, 10}) images_test::writePicture(cale_imagini + QString("@%1@%2.jpg").arg(v1).arg(k), Qt::blue);
  images_test::writePicture(cale_imagini + QString("@%1@1.jpg").arg(c1), Qt::blue);

  arata("vanzari", "P1");
  f.prel();
  // Two files give 3, and the request below gives 1 although a file bears its ID: the count is one
  // more than the pictures loaded.
  EXPECT_EQ(f.Imagini->count(), 3);
  EXPECT_EQ(f.Imagini->afisat(), 1);
  EXPECT_TRUE(f.Imagini->tag(1).endsWith(QString("@%1@2.jpg").arg(v1)));  // the numbers in order: 2 before 10
  EXPECT_TRUE(f.Imagini->Command6->isVisibleTo(&f));
  ui::unload<Form7>();

  Form7& g = open();
  arata("cumparari", "C1");
  g.prel();
  EXPECT_EQ(g.Imagini->count(), 1);
  EXPECT_EQ(text(g, "txtFields(0)"), "DAN RADU");

  // No row has this code, so prel() must leave the fields and my_id_x of C1 as they were.
  arata("cumparari", "NIMENI");
  g.prel();
  EXPECT_EQ(text(g, "txtFields(0)"), "DAN RADU");
  EXPECT_EQ(g.my_id_x, QString::number(c1));
}

TEST_F(DetailTest, ConversionSaysAMissingRateWithoutOpeningTheRegister) {
  Form7& f = open();
  arata("vanzari", "V1");
  f.prel();
  EXPECT_TRUE(f.calcul_curs());
  EXPECT_EQ(f.Campuri->val_f_lei, "195000");  // 50000 EURO at 3.9
  // 195000 lei / 60937.5 = 3.2 lei to the dollar.
  EXPECT_EQ(f.Campuri->val_f_usd, "60937.5");

  // A day without rates: the price "<ORICE>" needs none, the unit LEI/m² does.
  f.DTPicker1->setValue(QDate(2023, 1, 2));
  f.Campuri->Combo2->setText("<ORICE>");
  f.Campuri->Combo3->setText(QString::fromUtf8("LEI/m²"));
  RecordFieldSet::setText(f.Campuri->txtFields[3], "10");
  EXPECT_TRUE(f.calcul_curs());
  EXPECT_EQ(f.Campuri->val_f_euro, "-1");
  // Each expected message is registered before the call that shows it. The earlier calcul_curs()
  // had none registered, as it needs no rate.
  boxes.expect("Cursul din data de 02/ian/2023 pentru dolar nu a fost introdus!", platform::vbOK, "INFO");
  EXPECT_FALSE(f.calcul_curs_mp());
  EXPECT_EQ(f.Campuri->val_f_lei2k, "0");
  // With a real currency the price itself now needs the day's rate, so calcul_curs() fails too,
  // with a message that names no currency.
  f.Campuri->Combo2->setText("EURO");
  boxes.expect("Cursul din data de 02/ian/2023 nu a fost introdus!", platform::vbOK, "INFO");
  EXPECT_FALSE(f.calcul_curs());
  // Checked last, so it covers both failed conversions.
  EXPECT_FALSE(ui::isLoaded<Form4>());
}
