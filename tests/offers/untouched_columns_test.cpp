// "Modificare" of the entry panel writes only what its user changed: the columns of an
// offer stored Null (an older program's row, or one another workstation wrote) stay Null
// when the user changes another field, a street and an agent the panel's lists no longer
// hold are shown and written back, list values written without brackets or with blanks
// are shown as the items they name and stored so, a state flag stored Null is stored as
// its box shows it, and what the user empties is stored empty as before.
#include "data/record_field_set.h"
#include "offers/record_operations_support.h"
#include "platform/ui/input.h"
#include "support/text_roads.h"

using namespace record_operations_test;

namespace {

class UntouchedColumnsOfThePanel : public RecordOperationsTest {
 protected:
  UntouchedColumnsOfThePanel() {
    platform::db::Database db = folder.open();
    id = testing_support::insertOffer(db, "vanzari", testing_support::oldOffer());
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
  qlonglong id = -1;
};

}  // namespace

TEST_F(UntouchedColumnsOfThePanel, ColumnsTheUserLeftAloneKeepWhatIsStored) {
  Form1& f = open();
  preia(f);
  // The street and the agent the lists lack, and the lists' values however written, are
  // shown as the offer holds them.
  testing_support::expectOldOfferShown(*f.Campuri);
  ASSERT_TRUE(testing_support::enterText(static_cast<QLineEdit*>(f.Campuri->txtFields.at(0)), "popescu ion-marian",
                                         testing_support::Road::Typed));
  salveaza(f);
  testing_support::expectOldOfferKept(folder, id);
  // The emptied panel offers the lists' own values again, and no longer those of the offer.
  EXPECT_EQ(testing_support::listItems(f.List1[4]), (QStringList{"<ORICE>", "BRAILEI"}));
  EXPECT_EQ(testing_support::listItems(f.Combo1[8]), QStringList{"POPESCU"});
  EXPECT_EQ(f.Combo1[8]->text(), "");

  // Taken again: what the user empties is stored empty, the street the user unticks goes,
  // and the columns still left alone stay Null.
  preia(f);
  testing_support::emptyOldOfferFields(*f.Campuri);
  salveaza(f);
  testing_support::expectOldOfferEmptied(folder, id);
}

// A list the user changes on an offer whose list values were written without brackets
// is stored as the user sees it: the zone shown ticked stays beside the one ticked, the
// locality unticked goes.
TEST_F(UntouchedColumnsOfThePanel, ListsTheUserChangesAreStoredAsShown) {
  Form1& f = open();
  preia(f);
  testing_support::expectOldOfferShown(*f.Campuri);
  testing_support::changeOldOfferLists(*f.Campuri);
  salveaza(f);
  testing_support::expectOldOfferListsChanged(folder, id, "<TITAN><MILITARI>");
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
