// "&Modificare" of the record detail window writes only what its user changed: the columns
// of an offer stored Null stay Null when the user changes another field, a street and an
// agent the window's lists no longer hold are shown and written back, list values written
// without brackets or with blanks are shown as the items they name and stored so, a state
// flag stored Null is stored as its box shows it, and what the user empties or unticks is
// stored as before.
#include "detail/detail_browser_fixture.h"
#include "support/text_roads.h"

using namespace detail_test;

namespace {

class UntouchedColumnsOfTheDetail : public BrowserDetailTest {
 protected:
  UntouchedColumnsOfTheDetail() {
    platform::db::Database db = folder.open();
    id = testing_support::insertOffer(db, "vanzari", testing_support::oldOffer());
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
  qlonglong id = -1;
};

}  // namespace

TEST_F(UntouchedColumnsOfTheDetail, ColumnsTheUserLeftAloneKeepWhatIsStored) {
  Form7& f = deschide();
  testing_support::expectOldOfferShown(*f.Campuri);
  ASSERT_TRUE(testing_support::enterText(static_cast<QLineEdit*>(f.Campuri->txtFields.at(0)), "popescu ion-marian",
                                         testing_support::Road::Typed));
  salveaza(f);
  testing_support::expectOldOfferKept(folder, id);
  // The closed window offers the lists' own values again, and no longer those of the offer.
  EXPECT_EQ(testing_support::listItems(f.List1[4]), (QStringList{"<ORICE>", "BRAILEI"}));
  EXPECT_EQ(testing_support::listItems(f.Combo1[8]), (QStringList{"POPESCU", "IONESCU"}));

  // Opened again: what the user empties or unticks is stored so, the rest stays.
  deschide();
  testing_support::emptyOldOfferFields(*f.Campuri);
  salveaza(f);
  testing_support::expectOldOfferEmptied(folder, id);
}

// A list the user changes on an offer whose list values were written without brackets is
// stored as the user sees it: the zone shown ticked stays beside the one ticked, the
// locality unticked goes.
TEST_F(UntouchedColumnsOfTheDetail, ListsTheUserChangesAreStoredAsShown) {
  Form7& f = deschide();
  testing_support::expectOldOfferShown(*f.Campuri);
  testing_support::changeOldOfferLists(*f.Campuri);
  salveaza(f);
  testing_support::expectOldOfferListsChanged(folder, id, "<MILITARI><TITAN>");
}
