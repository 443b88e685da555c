/*
 * Checks that coloane_vizibile copies one row of campimobil, a named set of columns, into lista.
 * The call picks the row by a fragment of its denumire and hands the work to a hidden Form5, whose
 * Timer1 finishes it and unloads the window. The tests therefore wait for the unload before they
 * compare lista with the expected set. With an unknown name or no matching row, lista stays as it
 * was.
 */
#include <gtest/gtest.h>


#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "data/visible_columns.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

class VisibleColumnsTest : public SystemTest {
 protected:
  // Form5 is unloaded here even when a test failed while it was still open.
  ~VisibleColumnsTest() override {
    ui::unload<Form5>();
    ui::processEvents();
  }
  // Reads the record the recordset opens on, one text per column.
  QStringList lista() {
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset("select * from lista");
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) out << rs.value(i).toString();
    return out;
  }
  // The columns shown by the row of campimobil named `denumire`, as lista would hold them.
  QStringList set(const QString& denumire) {
    platform::db::Database db = folder.open();
    platform::db::Recordset rs = db.openRecordset("select * from campimobil where denumire = ?", {denumire});
    QStringList out;
    // Starts at 1 to skip denumire. The flags are turned into the texts lista holds, so the two
    // lists can be compared directly.
    for (int j = 1; j < rs.fieldCount(); ++j) out << (rs.value(j).toBool() ? "True" : "False");
    return out;
  }
  // Adds a row in which the columns named in `shown` are true and the others false.
  void addSet(const QString& denumire, const QStringList& shown) {
    platform::db::Database db = folder.open();
    QStringList names = {"[denumire]"}, marks = {"?"};
    QVariantList values = {denumire};
    // Names, marks and values must grow together, as each ? is bound by position. The brackets are
    // needed for column names with characters such as a slash.
    for (const QString& c : schema::coloane_oferta()) {
      names << "[" + c + "]";
      marks << "?";
      values << shown.contains(c);
    }
    ASSERT_EQ(db.execute("insert into campimobil (" + names.join(", ") + ") values (" + marks.join(", ") + ")", values),
              1);
  }
  static void waitForUnload() {
    testing_support::waitUntil([] { return !ui::isLoaded<Form5>(); });
  }
};

}  // namespace

TEST_F(VisibleColumnsTest, EachSetNameUsesItsFragment) {
  const struct {
    const char* set;
    // The fragment need not equal the set name: "spatiu" selects the row spatii, and "apt" the
    // start of a longer name.
    const char* row;
  } cases[] = {{"spatiu", "spatii"}, {"teren", "teren"}, {"apt", "apt/garsoniere/case/vile"}, {"standard", "selectie"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    coloane_vizibile(QString::fromLatin1(c.set));
    Form5& f = ui::form<Form5>();
    EXPECT_FALSE(f.visible()) << "the field list works hidden";
    EXPECT_TRUE(f.Timer1->isEnabled());
    waitForUnload();
    EXPECT_EQ(lista(), set(QString::fromLatin1(c.row)));
  }
  // If these rows were equal, the loop could not tell a right choice from a wrong one.
  EXPECT_NE(set("spatii"), set("teren"));
}

TEST_F(VisibleColumnsTest, TheFirstMatchingRowIsUsed) {
  // Both new names contain teren, but they are added after the existing row, which still wins.
  addSet("teren intravilan", {"ID", "cod"});
  addSet("alt teren", {"Client"});
  coloane_vizibile("teren");
  waitForUnload();
  EXPECT_EQ(lista(), set("teren"));

  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("delete from campimobil where denumire = 'teren'"), 1);
  }
  coloane_vizibile("teren");
  waitForUnload();
  // Two candidates are left, and the one added first is taken.
  EXPECT_EQ(lista(), set("teren intravilan"));
}

TEST_F(VisibleColumnsTest, NoMatchingRowLeavesListaUnchanged) {
  {
    platform::db::Database db = folder.open();
    ASSERT_EQ(db.execute("delete from campimobil where denumire = 'spatii'"), 1);
  }
  const QStringList before = lista();
  coloane_vizibile("spatiu");
  // Gives a timer started by mistake the chance to run before the checks.
  ui::processEvents();
  EXPECT_FALSE(ui::isLoaded<Form5>()) << "nothing is pending";
  EXPECT_EQ(lista(), before);

  // An open field list keeps its window and its ticks.
  Form5& f = ui::form<Form5>();
  f.show();
  // This tick would be lost if the call reloaded the window or started its work before finding a
  // row.
  f.List1->setChecked(0, true);
  coloane_vizibile("spatiu");
  EXPECT_TRUE(f.visible());
  EXPECT_TRUE(f.List1->isChecked(0));
  EXPECT_FALSE(f.Timer1->isEnabled());
  EXPECT_EQ(lista(), before);
}

TEST_F(VisibleColumnsTest, UnknownSetNameDoesNothing) {
  const QStringList before = lista();
  // "vile" occurs in the denumire of a row, but it is not one of the accepted set names, so no
  // search is made.
  coloane_vizibile("vile");
  EXPECT_FALSE(ui::isLoaded<Form5>());
  EXPECT_EQ(lista(), before);
}
