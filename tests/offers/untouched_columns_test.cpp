// "Modificare" of the entry panel writes only what its user changed: the columns of an
// offer stored Null (an older program's row, or one another workstation wrote) stay Null
// when the user changes another field, a street and an agent the panel's lists no longer
// hold are shown and written back, and what the user empties is stored empty as before.
#include "data/record_field_set.h"
#include "offers/record_operations_support.h"
#include "platform/ui/input.h"
#include "support/text_roads.h"

using namespace record_operations_test;

namespace {

// The columns of the offer left Null by whoever stored it.
const char* const kColoaneNule[] = {"Tel client", "Judet",     "localitatea", "confort", "structura", "Camere",
                                    "observatii", "utilitati", "informatia",  "anulare", "Tip spatiu", "Tip teren"};

class UntouchedColumnsOfThePanel : public RecordOperationsTest {
 protected:
  UntouchedColumnsOfThePanel() {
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
    for (const char* c : kColoaneNule) oferta[c] = QVariant();
    id = testing_support::insertOffer(db, "vanzari", oferta);
    EXPECT_GT(id, 0);
  }

  // The offer's grid row clicked, then "Preluare date din tabel".
  void preia(Form1& f) {
    int rand = -1;
    for (int r = 0; r < f.TDBGrid1->rowCount(); ++r)
      if (f.TDBGrid1->column("cod")->cellText(r) == "A201") rand = r;
    ASSERT_GE(rand, 0);
    f.TDBGrid1->clickCell(rand, 1);
    ASSERT_TRUE(ui::chooseMenuItem(f.xprel));
    ASSERT_TRUE(testing_support::waitUntil([&f] { return !f.Timer4->isEnabled(); }));
    ASSERT_EQ(f.id_preluat, id);
  }
  void salveaza(Form1& f) {
    boxes.expect(QString::fromUtf8("Confirmati modificarea ofertei cu codul 'A201'?"), platform::vbYes, "INFO");
    ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));
    EXPECT_EQ(boxes.pending(), 0);
  }
  QVariant stocat(const char* coloana) {
    return value(QString::fromUtf8("select [%1] from vanzari where ID = ?").arg(QString::fromUtf8(coloana)), {id});
  }
  // The user unticks an item: the list has the focus (and opens), then the tick goes.
  static void debifeaza(Form1& f, int lista, const QString& item) {
    ui::ListBox* l = f.List1[lista];
    l->setFocus();
    ASSERT_TRUE(testing_support::waitUntil([l] { return l->hasFocus(); }));
    for (int i = 0; i < l->listCount(); ++i)
      if (l->list(i) == item) l->setChecked(i, false);
  }
  static QStringList ticked(const ui::ListBox* l) {
    QStringList out;
    for (int i = 0; i < l->listCount(); ++i)
      if (l->isChecked(i)) out << l->list(i);
    return out;
  }

  qlonglong id = -1;
};

}  // namespace

TEST_F(UntouchedColumnsOfThePanel, ColumnsTheUserLeftAloneKeepWhatIsStored) {
  Form1& f = open();
  const int strazi = f.List1[4]->listCount(), agenti = f.Combo1[8]->listCount();
  preia(f);
  // The street and the agent the lists lack are shown as the offer holds them.
  EXPECT_EQ(ticked(f.List1[4]), (QStringList{"BRAILEI", "CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI"}));
  EXPECT_EQ(f.Combo1[8]->text(), "VASILESCU ANA-MARIA");
  EXPECT_EQ(f.Campuri->Check1.at(12)->value(), 0);
  ASSERT_TRUE(testing_support::enterText(static_cast<QLineEdit*>(f.Campuri->txtFields.at(0)), "popescu ion-marian",
                                         testing_support::Road::Typed));
  salveaza(f);
  EXPECT_EQ(stocat("Client"), "POPESCU ION-MARIAN");
  for (const char* c : kColoaneNule) EXPECT_FALSE(stocat(c).isValid()) << c << " holds " << stocat(c).toString().toStdString();
  EXPECT_EQ(stocat("strada"), "<BRAILEI><CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI>");
  EXPECT_EQ(stocat("agent"), "<VASILESCU ANA-MARIA>");
  EXPECT_EQ(stocat("zona"), "<TITAN>");
  EXPECT_EQ(stocat("adresa"), "BL. 14, SC. B, AP. 37");
  EXPECT_EQ(stocat("EURO").toDouble(), 96500.0);
  // The emptied panel offers the lists' own values again, and no longer those of the offer.
  EXPECT_EQ(f.List1[4]->listCount(), strazi);
  EXPECT_EQ(f.Combo1[8]->listCount(), agenti);
  EXPECT_EQ(f.Combo1[8]->text(), "");

  // Taken again: what the user empties is stored empty, the street the user unticks goes,
  // and the columns still left alone stay Null.
  preia(f);
  debifeaza(f, 3, "TITAN");
  debifeaza(f, 4, "CALEA GIULESTI-SARULESTI, LANGA DEPOUL VECHI");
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
  EXPECT_EQ(stocat("Client"), "POPESCU ION-MARIAN");
  for (const char* c : kColoaneNule) EXPECT_FALSE(stocat(c).isValid()) << c;
}

// Null and the empty text stay two values for the check of another workstation's change:
// a Null list that another workstation stored empty since the load is a change, and the
// save writes nothing.
TEST_F(UntouchedColumnsOfThePanel, AnotherWorkstationStoringAnEmptyListOverNullIsAChange) {
  Form1& f = open();
  preia(f);
  ASSERT_TRUE(testing_support::enterText(static_cast<QLineEdit*>(f.Campuri->txtFields.at(0)), "popescu ion-marian",
                                         testing_support::Road::Typed));
  platform::db::Database alta = folder.open();
  ASSERT_EQ(alta.execute("update vanzari set Judet = '' where ID = ?", {id}), 1);
  boxes.expect(QString::fromUtf8("Confirmati modificarea ofertei cu codul 'A201'?"), platform::vbYes, "INFO")
      .expect(QString::fromUtf8("Inregistrarea a fost modificatã de altã statie de lucru! Datele au fost reîncãrcate."),
              platform::vbOK, "STOP");
  ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(stocat("Client"), "POPESCU ION");
  EXPECT_EQ(stocat("Judet"), "");
  EXPECT_TRUE(stocat("Judet").isValid());
}
