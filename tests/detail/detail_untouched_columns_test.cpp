// "&Modificare" of the record detail window writes only what its user changed: the columns
// of an offer stored Null stay Null when the user changes another field, a street and an
// agent the window's lists no longer hold are shown and written back, and what the user
// empties or unticks is stored as before.
#include "detail/detail_browser_fixture.h"
#include "support/text_roads.h"

using namespace detail_test;

namespace {

// The columns of the offer left Null by whoever stored it.
const char* const kColoaneNuleDetaliu[] = {"Tel client", "Judet",      "localitatea", "confort", "structura",
                                           "Camere",     "observatii", "utilitati",   "informatia", "anulare",
                                           "Tip spatiu", "Tip teren"};

class UntouchedColumnsOfTheDetail : public BrowserDetailTest {
 protected:
  UntouchedColumnsOfTheDetail() {
    platform::db::Database db = folder.open();
    QMap<QString, QVariant> oferta = {
        {"data", testing_support::sampleDay()},
        {"Client", "POPESCU ION"},
        {"Optiune", "<VANZARE>"},
        {"imobil", "<APARTAMENT>"},
        {"cod", "A201"},
        {"zona", "<TITAN>"},
        // A street another workstation took out of the street list after this offer named it.
        {"strada", "<BRAILEI><CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI>"},
        {"adresa", "BL. 14, SC. B, AP. 37"},
        {"Suprafata", 74.5},
        {"etaj", 4},
        {"nivele", 10},
        {"EURO", 96500.0},
        {"Lei", 376350.0},
        {"USD", 117612.5},
        // An agent who has left the agency: no longer in the agents' list.
        {"agent", "<VASILESCU ANA-MARIA>"},
        {"agentia", "<AGENTIA NORD>"},
        {"tranzactionare", "NU"},
    };
    for (const char* c : kColoaneNuleDetaliu) oferta[c] = QVariant();
    id = testing_support::insertOffer(db, "vanzari", oferta);
    EXPECT_GT(id, 0);
  }

  // The detail window opened from the browser on the offer, the street list as the login
  // fills it.
  Form7& deschide() {
    ui::ListBox* strazi = ui::form<Form7>().List1[4];
    if (strazi->listCount() == 0)
      for (const char* s : {"<ORICE>", "BRAILEI"}) strazi->addItem(s);
    browser("vanzari", "cod = 'A201'", "A201");
    return opened();
  }
  void salveaza(Form7& f) {
    boxes.expect("Confirmati modificarea ofertei cu codul 'A201'?", platform::vbYes, "INFO");
    ASSERT_TRUE(ui::click(f.Command3));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.visible()) << "saved and closed";
    EXPECT_TRUE(browserBack());
  }
  QVariant stocat(const char* coloana) {
    return value(QString::fromUtf8("select [%1] from vanzari where ID = ?").arg(QString::fromUtf8(coloana)), {id});
  }
  template <class L>
  static QStringList elemente(const L* l) {
    QStringList out;
    for (int i = 0; i < l->listCount(); ++i) out << l->list(i);
    return out;
  }
  static QStringList bifate(const ui::ListBox* l) {
    QStringList out;
    for (int i = 0; i < l->listCount(); ++i)
      if (l->isChecked(i)) out << l->list(i);
    return out;
  }

  qlonglong id = -1;
};

}  // namespace

TEST_F(UntouchedColumnsOfTheDetail, ColumnsTheUserLeftAloneKeepWhatIsStored) {
  Form7& f = deschide();
  EXPECT_EQ(bifate(f.List1[4]), (QStringList{"BRAILEI", "CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI"}));
  EXPECT_EQ(f.Combo1[8]->text(), "VASILESCU ANA-MARIA");
  ASSERT_TRUE(testing_support::enterText(static_cast<QLineEdit*>(f.Campuri->txtFields.at(0)), "popescu ion-marian",
                                         testing_support::Road::Typed));
  salveaza(f);
  EXPECT_EQ(stocat("Client"), "POPESCU ION-MARIAN");
  for (const char* c : kColoaneNuleDetaliu)
    EXPECT_FALSE(stocat(c).isValid()) << c << " holds " << stocat(c).toString().toStdString();
  EXPECT_EQ(stocat("strada"), "<BRAILEI><CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI>");
  EXPECT_EQ(stocat("agent"), "<VASILESCU ANA-MARIA>");
  EXPECT_EQ(stocat("agentia"), "<AGENTIA NORD>");
  EXPECT_EQ(stocat("zona"), "<TITAN>");
  EXPECT_EQ(stocat("adresa"), "BL. 14, SC. B, AP. 37");
  // The closed window offers the lists' own values again, and no longer those of the offer.
  EXPECT_EQ(elemente(f.List1[4]), (QStringList{"<ORICE>", "BRAILEI"}));
  EXPECT_EQ(elemente(f.Combo1[8]), (QStringList{"POPESCU", "IONESCU"}));

  // Opened again: what the user empties or unticks is stored so, the rest stays.
  deschide();
  for (const auto& [lista, item] : {std::pair{3, "TITAN"}, {4, "CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI"}}) {
    ui::ListBox* l = f.List1[lista];
    l->setFocus();
    ASSERT_TRUE(testing_support::waitUntil([l] { return l->hasFocus(); }));
    for (int i = 0; i < l->listCount(); ++i)
      if (l->list(i) == QLatin1String(item)) l->setChecked(i, false);
  }
  auto* adresa = f.Campuri->txtFields.at(10);
  adresa->setFocus();
  ui::pressKey(adresa, Qt::Key_A, Qt::ControlModifier);
  ui::pressKey(adresa, Qt::Key_Delete);
  ASSERT_EQ(RecordFieldSet::text(adresa), "");
  salveaza(f);
  EXPECT_EQ(stocat("zona"), "");
  EXPECT_TRUE(stocat("zona").isValid());
  EXPECT_EQ(stocat("adresa"), "");
  EXPECT_TRUE(stocat("adresa").isValid());
  EXPECT_EQ(stocat("strada"), "<BRAILEI>");
  EXPECT_EQ(stocat("agent"), "<VASILESCU ANA-MARIA>");
  for (const char* c : kColoaneNuleDetaliu) EXPECT_FALSE(stocat(c).isValid()) << c;
}
