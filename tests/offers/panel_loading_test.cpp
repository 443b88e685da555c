// The entry panel of Form1: loading the grid's current row (preluare_date) with an offer's
// pictures, and the price conversion with the day's rates (calcul_curs, calcul_curs_mp).
#include <gtest/gtest.h>

#include <QEvent>

#include "data/program_state.h"
#include "data/record_loading.h"
#include "images/images_support.h"
#include "offers/offers_window.h"
#include "rates/parity_link.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"
#include "rates/rates_window.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

// The main window's stand-in, with the menu the exchange-rate register enables on closing.
using testing_support::UtilitiesFrame;

// Records each text a status panel is painted with.
class PanelTexts : public QObject {
 public:
  // Watches the label's events from construction on. Qt drops the filter when either object is
  // destroyed, so the recorder may outlive the form it watches.
  explicit PanelTexts(QLabel* panel) : panel_(panel) { panel->installEventFilter(this); }
  QStringList texts;

 protected:
  // Texts are taken at paint time, so one that is set and replaced before being drawn is not
  // recorded. Repeated paints of the same text count once. Returning false lets the label go on to
  // paint itself.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && (texts.isEmpty() || texts.back() != panel_->text())) texts << panel_->text();
    return false;
  }

 private:
  QLabel* panel_;
};

class PanelLoadingTest : public SystemTest {
 protected:
  // Form4 may have been opened by a conversion that found no rate, so it is unloaded when present,
  // ahead of Form1 and the main frame.
  ~PanelLoadingTest() override {
    boxes.clearShown();
    ui::setScreenSizeForTests(QSize());
    if (ui::isLoaded<Form4>()) ui::unload<Form4>();
    if (ui::isLoaded<Form1>()) ui::unload<Form1>();
    ui::unload<UtilitiesFrame>();
    ui::processEvents();
  }
  Form1& open(const QString& tabel = "vanzari") {
    ui::setScreenSizeForTests(QSize(1024, 768));
    ui::form<UtilitiesFrame>().show();
    tabel_intrare_date = tabel;
    Form1& f = ui::form<Form1>();
    f.show();
    ui::activate(&f);  // shown on the screen: repaints draw at once
    // The zone list and the agent box are filled by hand, as the load can only tick or pick
    // entries that exist. Their order fixes the indexes checked later: TITAN is 2 and DRUMUL
    // TABEREI is 3.
    for (const char* z : {"<ORICE>", "MILITARI", "TITAN", "DRUMUL TABEREI"}) f.List1[3]->addItem(z);
    for (const char* a : {"POPESCU", "IONESCU"}) f.Combo1[8]->addItem(a);
    return f;
  }
  // Puts one row of the table into the grid, current.
  static void arata(Form1& f, const QString& tabel, qlonglong id) {
    f.Data4->setRecordSource("select * from " + tabel + " where id = ?", {id});
    ASSERT_TRUE(f.Data4->refresh());
    f.Data4->recordset().moveFirst();
  }
  // The map is taken by value because the date is added to it; a date given by the caller would be
  // replaced. 1 March 2024 has rates, so its parity text can be expected in the status bar.
  qlonglong oferta(const QString& tabel, QMap<QString, QVariant> valori) {
    platform::db::Database db = folder.open();
    valori.insert("data", QDate(2024, 3, 1));
    return testing_support::insertOffer(db, tabel, valori);
  }
};

}  // namespace

TEST_F(PanelLoadingTest, LoadsTheCurrentRowWithItsPicturesAndStatusSequence) {
  // No picture, one, and three: enough to tell apart the empty viewer, a single picture without
  // buttons to move between pictures, and several with them.
  for (int poze : {0, 1, 3}) {
    SCOPED_TRACE(poze);
    Form1& f = open();
    const qlonglong id = oferta("vanzari", {{"Client", "ION"},
                                            {"zona", "<TITAN><DRUMUL TABEREI>"},
                                            {"etaj", -1},
                                            {"EURO", 12500},
                                            {"Lei", 48750},
                                            {"agent", "<POPESCU>"},
                                            {"anulare", "NU"},
                                            {"tranzactionare", QVariant()}});
    // Pictures are found by file name, "@<offer id>@<number>.jpg" with numbers from 1, so they can
    // only be written once the row has its id.
    for (int k = 1; k <= poze; ++k)
      images_test::writePicture(cale_imagini + QString("@%1@%2.jpg").arg(id).arg(k), Qt::red);
    arata(f, "vanzari", id);
    f.StatusBar1->setPanelText(2, "Paritate");
    // Attached after "Paritate" is set, so the list starts with what the load itself paints and
    // the final "Paritate" proves that the old text was put back.
    PanelTexts stari(f.StatusBar1->panel(2));

    f.preluare_date();

    EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields[0]), "ION");
    QList<int> bifate;
    for (int i = 0; i < f.List1[3]->listCount(); ++i)
      if (f.List1[3]->isChecked(i)) bifate << i;
    // The stored text "<TITAN><DRUMUL TABEREI>" is taken apart at its brackets and ticks both
    // zones.
    EXPECT_EQ(bifate, (QList<int>{2, 3}));
    // The floor stored as -1 is shown as a ticked box.
    EXPECT_EQ(f.Campuri->Check3->value(), 1);
    // The row holds both 12500 EURO and 48750 Lei (12500 * 3.9); the panel takes the euro amount.
    EXPECT_EQ(f.Campuri->Combo2->text(), "EURO");
    EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields[23]), "12500");
    EXPECT_EQ(f.Combo1[8]->text(), "POPESCU");
    EXPECT_EQ(f.Campuri->Check1[13]->value(), 0);  // an empty flag stays unticked
    EXPECT_TRUE(f.Campuri->Check1[13]->isEnabled());
    EXPECT_TRUE(f.pot_sa_modific);
    EXPECT_TRUE(f.expand_lista);
    EXPECT_FALSE(f.asxToolbar2->button(1)->isVisible());
    EXPECT_TRUE(f.asxToolbar2->button(2)->isVisible());
    EXPECT_TRUE(f.asxToolbar2->button(3)->isVisible());
    EXPECT_EQ(f.StatusBar1->panelText(2), "Paritate");

    // The date picker's own rule writes the record day's parity on its way; the text of
    // before the load comes back at the end.
    QStringList asteptate{"Asteptati! Procesare date...", paritate_zi("Paritate EURO/USD = ", QDate(2024, 3, 1))};
    // With three pictures the whole sequence has six texts: processing, parity, 1/3, 2/3, 3/3 and
    // the restored one. With none it has three.
    for (int k = 1; k <= poze; ++k) asteptate << QString("Asteptati! Preluare imagine %1/%2").arg(k).arg(poze);
    asteptate << "Paritate";
    EXPECT_EQ(stari.texts, asteptate);
    // The viewer counts one element more than there are pictures. The shown index is 1 for the
    // first picture and -1 when there is none.
    EXPECT_EQ(f.Imagini->count(), poze + 1);
    EXPECT_EQ(f.Imagini->afisat(), poze ? 1 : -1);
    EXPECT_EQ(f.Imagini->Command6->isVisibleTo(&f), poze >= 2);
    EXPECT_EQ(f.Imagini->Command10->isVisibleTo(&f), poze >= 2);
    ui::unload<Form1>();
    ui::processEvents();
  }
}

TEST_F(PanelLoadingTest, RequestListsNoPicturesAndAnEmptyGridChangesNothing) {
  Form1& f = open("cumparari");
  const qlonglong id = oferta("cumparari", {{"Client", "DAN"}, {"EURO", 55000}});
  // The file fits the request's id, so only the table name can keep the picture from being listed.
  images_test::writePicture(cale_imagini + QString("@%1@1.jpg").arg(id), Qt::red);
  // With no current row the load must return before it touches the fields, the edit flag or the
  // status text.
  arata(f, "cumparari", -5);  // no row
  f.StatusBar1->setPanelText(2, "Paritate");
  f.preluare_date();
  EXPECT_FALSE(f.pot_sa_modific);
  EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields[0]), "");
  EXPECT_EQ(f.StatusBar1->panelText(2), "Paritate");

  arata(f, "cumparari", id);
  f.preluare_date();
  EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields[0]), "DAN");
  EXPECT_EQ(f.Imagini->count(), 1);  // a request's row names no picture, even one with its ID
  EXPECT_FALSE(f.Imagini->id_incarcat().has_value());
}

TEST_F(PanelLoadingTest, ConvertsThePriceWithTheRatesOfThePickedDay) {
  Form1& f = open();
  RecordFieldSet& c = *f.Campuri;
  c.DTPicker1->setValue(QDate(2024, 3, 1));  // usd 3.2, euro 3.9
  // Sets currency and amount for one of two pairs: Combo2 with field 23 for the price, or Combo3
  // with field 3 for the price per m². An empty currency means no selection.
  const auto pune = [&](const char* moneda, const char* suma, bool mp = false) {
    ui::ComboBox* alegere = mp ? c.Combo3 : c.Combo2;
    if (QString(moneda).isEmpty())
      alegere->setListIndex(-1);
    else
      alegere->setText(QString::fromUtf8(moneda));
    RecordFieldSet::setText(c.txtFields[mp ? 3 : 23], suma);
  };
  const auto trei = [&](bool mp = false) {
    return mp ? QStringList{c.val_f_lei2k, c.val_f_usd2k, c.val_f_euro2k} : QStringList{c.val_f_lei, c.val_f_usd, c.val_f_euro};
  };
  // 12500 EURO * 3.9 = 48750 lei, and 48750 / 3.2 = 15234.375, rounded to 15234.38. Below, 10 USD
  // * 3.2 = 32 lei and 32 / 3.9 = 8.205..., rounded to 8.21.
  pune("EURO", "12500");
  EXPECT_TRUE(f.Campuri->calcul_curs());
  EXPECT_EQ(trei(), (QStringList{"48750", "15234.38", "12500"}));
  EXPECT_EQ(c.usd_val, 3.2);
  EXPECT_EQ(c.euro_val, 3.9);
  pune("USD/m²", "10", true);
  EXPECT_TRUE(c.calcul_curs_mp());
  EXPECT_EQ(trei(true), (QStringList{"32", "10", "8.21"}));
  EXPECT_EQ(trei(), (QStringList{"48750", "15234.38", "12500"}));  // the price's results are untouched
  pune("", "100");  // no currency: the rates are looked up, nothing converted
  EXPECT_TRUE(c.calcul_curs());
  EXPECT_EQ(trei(), (QStringList{"0", "0", "0"}));
  pune("LEI", "");
  EXPECT_TRUE(c.calcul_curs());
  EXPECT_EQ(trei(), (QStringList{"0", "0", "0"}));

  // A day without rates: "<ORICE>" and an empty pair need none.
  c.DTPicker1->setValue(QDate(2023, 1, 2));
  pune("<ORICE>", "100");
  EXPECT_TRUE(c.calcul_curs());
  // "<ORICE>" gives -1 in the three currencies without a rate, so neither a message nor the rates
  // window may appear on this day.
  EXPECT_EQ(trei(), (QStringList{"-1", "-1", "-1"}));
  pune("", "");
  EXPECT_TRUE(c.calcul_curs());
  EXPECT_EQ(trei(), (QStringList{"0", "0", "0"}));
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_FALSE(ui::isLoaded<Form4>());
}

TEST_F(PanelLoadingTest, MissingRatesAreSaidAndOpenTheRegisterForADollarOrEuro) {
  Form1& f = open();
  RecordFieldSet& c = *f.Campuri;
  {
    platform::db::Database db = folder.open();
    // A day whose row exists but has no euro rate, as opposed to 2 January, which has no row at
    // all.
    ASSERT_GE(db.execute("INSERT INTO valute (data, usd, euro) VALUES (?, ?, ?)", {QDate(2023, 1, 5), 3.0, QVariant()}), 0);
  }
  c.Combo2->setText("EURO");
  RecordFieldSet::setText(c.txtFields[23], "100");
  c.Combo3->setText(QString::fromUtf8("EURO/m²"));
  RecordFieldSet::setText(c.txtFields[3], "10");

  c.DTPicker1->setValue(QDate(2023, 1, 2));  // no row for the day
  boxes.expect("Cursul din data de 02/ian/2023 nu a fost introdus!", platform::vbOK, "INFO");
  // For the same missing day the two conversions differ: the price one gives the general message
  // and leaves Form4 closed, while the per-m² one names the dollar and opens it.
  EXPECT_FALSE(c.calcul_curs());
  EXPECT_FALSE(ui::isLoaded<Form4>());
  boxes.expect("Cursul din data de 02/ian/2023 pentru dolar nu a fost introdus!", platform::vbOK, "INFO");
  EXPECT_FALSE(c.calcul_curs_mp());
  EXPECT_TRUE(ui::isLoaded<Form4>() && ui::form<Form4>().isVisible());
  // Closed again so that the last isLoaded check proves a new opening and not the one from before.
  ui::unload<Form4>();

  c.DTPicker1->setValue(QDate(2023, 1, 5));  // the dollar without the euro
  boxes.expect("Cursul din data de 05/ian/2023 pentru euro nu a fost introdus!", platform::vbOK, "INFO");
  EXPECT_FALSE(c.calcul_curs());
  // The rate that was found is kept and the empty one becomes 0. The result stays "0" although the
  // amount was 100 EURO.
  EXPECT_EQ(c.usd_val, 3);
  EXPECT_EQ(c.euro_val, 0);
  EXPECT_EQ(c.val_f_euro, "0");
  EXPECT_TRUE(ui::isLoaded<Form4>());
  // The mask keeps the icon bits of the message box style and drops the button bits, so the
  // critical icon is checked whatever the buttons are.
  EXPECT_EQ(boxes.shown().back().style & 0xF0, platform::vbCritical);
}

// The offers window's panel alike: a record without a price per m², loaded after one with,
// leaves the per-m² box locked with no unit; typing there changes nothing.
TEST_F(PanelLoadingTest, ARecordWithoutAPricePerSquareMetreLeavesItsBoxLocked) {
  Form1& f = open();
  // The first record has 25 EURO/m² (97.5 lei at 3.9) and must unlock the box, so the second load
  // really has something to clear and lock.
  const qlonglong cu = oferta("vanzari", {{"Client", "CU"}, {QString::fromUtf8("EURO/m²"), 25}, {QString::fromUtf8("Lei/m²"), 97.5}});
  const qlonglong fara = oferta("vanzari", {{"Client", "FARA"}, {"EURO", 1000}});
  auto* pretMp = static_cast<ui::TextBox*>(f.Campuri->txtFields.at(3));
  arata(f, "vanzari", cu);
  f.xprel_Click();  // "Preluare date din tabel"
  EXPECT_EQ(f.Campuri->Combo3->text(), QString::fromUtf8("EURO/m²"));
  EXPECT_EQ(pretMp->text(), "25");
  EXPECT_FALSE(pretMp->isReadOnly());
  arata(f, "vanzari", fara);
  f.xprel_Click();
  EXPECT_EQ(RecordFieldSet::text(f.Campuri->txtFields[0]), "FARA");
  EXPECT_EQ(f.Campuri->Combo3->text(), "");
  EXPECT_EQ(pretMp->text(), "");
  EXPECT_TRUE(pretMp->isReadOnly());
  pretMp->setFocus();
  // The keys go through the widget as a user's would; setting the text from code would pass over
  // the read-only state.
  ui::typeText(pretMp, "123");
  EXPECT_EQ(pretMp->text(), "");
}
