/*
 * Tests the window that edits which columns each named set shows: one grid row per set in
 * campimobil, one check box per column. A click on a box writes the flag to the database and
 * raises verif_if_check; closing the window then starts the browser's Timer9, whose handler brings
 * the flags of the set chosen by profil_coloane into lista. The tests follow that path from click
 * to stored flag to re-apply, and end with a database that cannot be reached.
 */
#include <gtest/gtest.h>


#include "browser/browser_window.h"
#include "data/field_list_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns_window.h"
#include "platform/ui/geometry.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
namespace grid = platform::grid;
using testing_support::SystemTest;

namespace {

class ColumnSetWindowTest : public SystemTest {
 protected:
  // This body runs before the SystemTest destructor, so the windows are gone and their queued
  // events handled while the fixture's folder and message boxes still exist.
  ~ColumnSetWindowTest() override {
    ui::unload<Form11>();
    ui::unload<Form5>();
    ui::unload<Form2>();
    ui::processEvents();
  }
  // The value of one column of the row of campimobil named `denumire`.
  QVariant flag(const QString& denumire, const QString& column) {
    // A column name cannot be a bound parameter, so it is joined into the SQL text; the brackets
    // let a name with a space, such as "Tip teren", pass as one identifier.
    return testing_support::scalar(folder, "select [" + column + "] from campimobil where denumire = ?", {denumire});
  }
  Form11& open() {
    Form11& f = ui::form<Form11>();
    f.show();
    return f;
  }
};

}  // namespace

TEST_F(ColumnSetWindowTest, ShowsTheSetsWithCheckBoxes) {
  Form11& f = open();
  ASSERT_EQ(f.TDBGrid1->rowCount(), 4);
  ASSERT_EQ(f.TDBGrid1->columnCount(), 40);
  EXPECT_EQ(f.TDBGrid1->column(0)->cellText(0), "selectie");
  EXPECT_TRUE(f.TDBGrid1->column(0)->locked());
  EXPECT_EQ(f.TDBGrid1->column(0)->valueItemsPresentation(), grid::kPresentNormal);
  for (int i = 1; i < 40; ++i) EXPECT_EQ(f.TDBGrid1->column(i)->valueItemsPresentation(), grid::kPresentCheckBox) << i;
  EXPECT_FALSE(f.verif_if_check);
  // Laid out over three quarters of the screen, the button centred.
  EXPECT_NEAR(ui::width(&f), ui::screenWidth() * 3 / 4, 30);
  EXPECT_NEAR(ui::left(f.Command2) * 2 + ui::width(f.Command2), ui::width(&f), 30);
}

TEST_F(ColumnSetWindowTest, ClickingACheckBoxWritesIt) {
  Form11& f = open();
  const QString client = "Client";
  const int column = f.TDBGrid1->column(client)->index();
  const bool before = flag("teren", client).toBool();
  f.TDBGrid1->clickCell(2, column);  // row 2: "teren"
  EXPECT_TRUE(f.verif_if_check);
  EXPECT_EQ(flag("teren", client).toBool(), !before);
  EXPECT_EQ(f.TDBGrid1->column(column)->cellValue(2).toBool(), !before) << "the grid shows the new value";
  EXPECT_EQ(f.TDBGrid1->column(column)->valueItemsPresentation(), grid::kPresentCheckBox);
  EXPECT_EQ(f.TDBGrid1->row(), 2);
  EXPECT_EQ(flag("spatii", client), testing_support::scalar(folder, "select [Client] from campimobil where denumire = 'spatii'"));

  // The set names are not changed by a click.
  f.verif_if_check = false;
  f.TDBGrid1->clickCell(1, 0);
  EXPECT_FALSE(f.verif_if_check);
  EXPECT_EQ(f.TDBGrid1->column(0)->cellText(1), "apt/garsoniere/case/vile");
}

TEST_F(ColumnSetWindowTest, ClosingReappliesTheBrowserSetOnlyAfterAChange) {
  Form2& b = ui::form<Form2>();
  // What is checked is that the close starts the timer; on a busy machine its 10 ms tick
  // (which stops it again) must not come first.
  b.Timer9->setInterval(600000);
  {
    Form11& f = open();
    f.Command2_Click();
    EXPECT_FALSE(ui::isLoaded<Form11>());
    EXPECT_FALSE(b.Timer9->isEnabled()) << "no change, no re-apply";
    ui::processEvents();
  }
  {
    Form11& f = open();
    f.TDBGrid1->clickCell(0, 5);
    ui::pressKey(&f, Qt::Key_Escape);
    EXPECT_FALSE(ui::isLoaded<Form11>());
    EXPECT_TRUE(b.Timer9->isEnabled());
    // Stopped by hand: the next block must find the timer off, or its last check would pass
    // without the close having started it.
    b.Timer9->setEnabled(false);
    ui::processEvents();
  }
  {
    // Closed by the user: "&Iesire" runs as well.
    Form11& f = open();
    EXPECT_FALSE(f.verif_if_check) << "false at every opening";
    f.TDBGrid1->clickCell(3, 5);
    f.close();
    ui::processEvents();
    EXPECT_FALSE(ui::isLoaded<Form11>());
    EXPECT_TRUE(b.Timer9->isEnabled());
  }
}

TEST_F(ColumnSetWindowTest, TheBrowserTimerAppliesTheSetOfItsSearch) {
  // Each profile is paired with the campimobil row whose flags must reach lista. The match is not
  // plain equality: "TEREN" finds "teren", "spati" finds "spatii", and an empty profile takes the
  // row "selectie".
  const struct {
    const char* profil;
    const char* row;
  } cases[] = {{"GARSONIERA", "apt/garsoniere/case/vile"},
               {"TEREN", "teren"},
               {"spati", "spatii"},
               {"", "selectie"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profil);
    profil_coloane = QString::fromLatin1(c.profil);
    Form2& b = ui::form<Form2>();
    b.Timer9->setEnabled(true);
    // The handler is called directly, so the test does not wait for a tick; it must switch its own
    // timer off.
    b.Timer9_Timer();
    EXPECT_FALSE(b.Timer9->isEnabled());
    testing_support::waitForFieldListSave();
    for (const char* column : {"Client", "Tip teren", "Tip spatiu", "Camere"})
      EXPECT_EQ(testing_support::scalar(folder, QString("select [%1] from lista").arg(column)).toString(),
                flag(c.row, column).toBool() ? "True" : "False")
          << column;
  }
}

TEST_F(ColumnSetWindowTest, UnreachableDatabase) {
  const QString kNoConnection = QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!");
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  Form11& f = open();
  EXPECT_TRUE(f.isLoaded()) << "the window shows an empty grid";
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
  // With no rows there is nothing to click, so the flag is set by hand to send the close down the
  // path taken after a change. The database is tried again there, which is why the same message is
  // expected a second time.
  f.verif_if_check = true;
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  f.Command2_Click();
  EXPECT_FALSE(ui::isLoaded<Form11>());
  EXPECT_FALSE(ui::isLoaded<Form2>()) << "no re-apply";
}
