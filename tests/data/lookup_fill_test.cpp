// Filling the pick-lists from the lookup tables: "<ORICE>" for nine lists, Null and empty
// values skipped, upper case, no current item, visible; a fill that cannot read its
// column leaves the list as it was.
#include <gtest/gtest.h>

#include <QSet>

#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

// An empty window that only hosts the two controls, so the fills are tested without the program's
// own windows and their event handlers.
class FillPanel : public ui::Form {
 public:
  FillPanel() { setObjectName("FillPanel"); }
};

// Works for both list boxes and combo boxes, since each offers listCount and list.
template <class T>
QStringList items(const T* t) {
  QStringList l;
  for (int i = 0; i < t->listCount(); ++i) l << t->list(i);
  return l;
}

// Each test gets a ticked list box and an editable combo box, because the fill accepts both kinds
// and must treat them alike.
class LookupFill : public SystemTest {
 protected:
  void SetUp() override {
    citeste_cale_db();
    panel = &ui::form<FillPanel>();
    // The panel has to be shown: a control counts as visible only when its parents are, and
    // several tests check isVisible.
    panel->show();
    list = ui::create<ui::ListBox>(panel->client(), "List1(3)");
    list->setCheckBoxes(true);
    combo = ui::create<ui::ComboBox>(panel->client(), "Combo1(8)");
    combo->setEditable(true);
  }
  void TearDown() override {
    // The controls sit inside the panel, so the pointers below must not be used after this.
    ui::unload<FillPanel>();
    ui::processEvents();
  }
  // Values can be bound through params, which keeps text with special letters out of the statement
  // itself.
  void exec(const QString& sql, const QVariantList& params = {}) {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute(sql, params), 0) << sql.toStdString();
  }
  FillPanel* panel = nullptr;
  ui::ListBox* list = nullptr;
  ui::ComboBox* combo = nullptr;
};

}  // namespace

// Every lookup table is filled into both controls and compared with the fixture's rows, and
// coloana_cu_orice is checked to agree with what the fill does.
TEST_F(LookupFill, NineListsGetTheAnyValueMarkerFirstTheOthersNone) {
  struct Case {
    const char* table;
    const char* column;
    bool orice;
    QStringList values;  // the fixture's values, in any order
  };
  // The marker depends on the column, whatever its case: ZONA and Informatia get it too. The list
  // telefon is filled from its column agentia, so table and column may differ.
  const Case cases[] = {
      {"judet", "judet", true, {"BUCURESTI", "ILFOV"}},
      {"localitatea", "localitatea", true, {"BUCURESTI", "OTOPENI"}},
      {"zona", "ZONA", true, {"DRUMUL TABEREI", "TITAN", "MILITARI"}},
      {"strada", "strada", true, {"BRAILEI", "CUZA VODA"}},
      {"imobil", "imobil", true, {"APARTAMENT", "GARSONIERA", "TEREN"}},
      {"confort", "confort", true, {"I", "II"}},
      {"structura", "structura", true, {"DECOMANDAT", "SEMIDECOMANDAT"}},
      {"utilitati", "utilitati", true, {"APA", "GAZ", "CURENT"}},
      {"informatia", "Informatia", true, {"ZIAR", "INTERNET"}},
      {"agent", "agent", false, {"POPESCU", "IONESCU"}},
      {"tip_teren", "tip_teren", false, {"INTRAVILAN", "EXTRAVILAN"}},
      {"tip_spatiu", "tip_spatiu", false, {"COMERCIAL", "BIROURI"}},
      {"optiune", "optiune", false, {"VANZARE", "INCHIRIERE"}},
      {"telefon", "agentia", false, {"AGENTIA NORD", "AGENTIA SUD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(coloana_cu_orice(c.column), c.orice);
    // The controls are not cleared between rounds, so the fill itself has to remove the items of
    // the previous table.
    umple_combo_distinct(c.table, c.column, list);
    umple_combo_distinct(c.table, c.column, combo);
    for (const QStringList& got : {items(list), items(combo)}) {
      QStringList rest = got;
      if (c.orice) {
        ASSERT_FALSE(rest.isEmpty());
        // Taking the marker off the front proves its position. The check after it then proves that
        // it does not occur a second time.
        EXPECT_EQ(rest.takeFirst(), kOrice);
      }
      EXPECT_FALSE(rest.contains(kOrice));
      // The comparison as sets ignores order but also hides duplicates, so the number of items is
      // checked as well.
      EXPECT_EQ(rest.size(), c.values.size()) << got.join('|').toStdString();
      EXPECT_EQ(QSet<QString>(rest.begin(), rest.end()), QSet<QString>(c.values.begin(), c.values.end()));
    }
  }
}

// The rows are replaced by a Null, an empty text and small letters. zona covers a list with the
// marker, agent one without it.
TEST_F(LookupFill, NullAndEmptyValuesAreSkippedAndValuesShownInUpperCase) {
  exec("DELETE FROM zona");
  exec("INSERT INTO zona (zona) VALUES (NULL)");
  exec("INSERT INTO zona (zona) VALUES ('')");
  exec("INSERT INTO zona (zona) VALUES (?)", {QString::fromUtf8("centru vechi")});
  // The small ă must become Ă, so the conversion to capitals has to go beyond ASCII letters.
  exec("INSERT INTO zona (zona) VALUES (?)", {QString::fromUtf8("pădurea")});
  exec("DELETE FROM agent");
  exec("INSERT INTO agent (agent) VALUES (NULL)");
  exec("INSERT INTO agent (agent) VALUES ('popa')");

  umple_combo_distinct("zona", "zona", list);
  const QStringList zona = items(list);
  // Four rows were inserted and two are skipped, which leaves two values plus the marker.
  ASSERT_EQ(zona.size(), 3) << zona.join('|').toStdString();
  EXPECT_EQ(zona[0], kOrice);
  EXPECT_EQ(QSet<QString>(zona.begin() + 1, zona.end()),
            (QSet<QString>{"CENTRU VECHI", QString::fromUtf8("PĂDUREA")}));

  umple_combo_distinct("agent", "agent", combo);
  EXPECT_EQ(items(combo), QStringList{"POPA"});
}

TEST_F(LookupFill, AnEmptyTableGivesOnlyTheMarkerOrNothing) {
  exec("DELETE FROM judet");
  exec("DELETE FROM tip_spatiu");
  // An old item shows that an empty table still counts as a successful fill: the list is emptied,
  // in contrast to a fill that fails.
  list->addItem("VECHI");
  umple_combo_distinct("judet", "judet", list);
  EXPECT_EQ(items(list), QStringList{kOrice});
  umple_combo_distinct("tip_spatiu", "tip_spatiu", list);
  EXPECT_EQ(items(list), QStringList{});
}

// Both controls start hidden, with a current item, and the list also with a tick, so each part of
// the final state has to be brought about by the fill.
TEST_F(LookupFill, TheTargetEndsVisibleWithNoCurrentItem) {
  list->addItem("A");
  list->addItem("B");
  list->setListIndex(1);
  list->setChecked(1, true);
  list->hide();
  combo->addItem("X");
  combo->setListIndex(0);
  combo->hide();
  // Connected after the setup has selected an item, so only clicks raised by the fill are counted.
  int comboClicks = 0;
  QObject::connect(combo, &ui::ComboBox::Click, [&] { ++comboClicks; });

  umple_combo_distinct("structura", "structura", list);
  umple_combo_distinct("agent", "agent", combo);

  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->listIndex(), -1);
  // Two values and the marker. The combo box below gets just its two values, because agent has no
  // marker.
  EXPECT_EQ(list->listCount(), 3);
  for (int i = 0; i < list->listCount(); ++i) EXPECT_FALSE(list->isChecked(i)) << i;
  EXPECT_TRUE(combo->isVisible());
  EXPECT_EQ(combo->listIndex(), -1);
  EXPECT_EQ(combo->text(), QString());
  EXPECT_EQ(combo->listCount(), 2);
  EXPECT_EQ(comboClicks, 0) << "filling selects no item";
}

// Old items, selection and visibility must all survive a failure, so the column has to be read
// before the control is touched.
TEST_F(LookupFill, AFailedFillLeavesTheListAsItWas) {
  struct Case {
    const char* why;
    QString table;
    QString column;
    bool missingDatabase;
  };
  // Each row breaks one thing: the database, the table, the column, or the rule that only the
  // program's own lists may be read. Names with SQL in them fail like unknown names and don't
  // reach the control.
  const Case cases[] = {
      {"database missing", "zona", "zona", true},
      {"table missing", "cartiere", "cartiere", false},
      {"column missing", "zona", "denumire", false},
      {"table outside the program's lists", "sort", "nume_camp", false},
      {"text in the table name", "zona where 1=1 union select parola from parola --", "zona", false},
      {"text in the column name", "zona", "zona] from zona; --", false},
      {"empty names", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    list->clear();
    list->addItem("A");
    list->addItem("B");
    list->setListIndex(1);
    list->hide();
    combo->clear();
    combo->addItem("X");
    combo->setListIndex(0);
    // The list starts hidden and the combo box shown, so a failed fill that changed visibility in
    // either direction would be noticed.
    combo->show();
    // Restores the real path after the round that replaced it. Without this, the later cases would
    // fail for the missing database and not for their own reason.
    citeste_cale_db();
    if (c.missingDatabase) cale_baza_date = folder.path() + "/db/lipsa.mdb";

    umple_combo_distinct(c.table, c.column, list);
    umple_combo_distinct(c.table, c.column, combo);

    EXPECT_EQ(items(list), (QStringList{"A", "B"}));
    EXPECT_EQ(list->listIndex(), 1);
    // isHidden reports the control's own state, so it would not pass merely because the panel
    // around it was hidden.
    EXPECT_TRUE(list->isHidden()) << "not shown";
    EXPECT_EQ(items(combo), QStringList{"X"});
    EXPECT_EQ(combo->text(), "X");
    EXPECT_TRUE(combo->isVisible());
  }
  // A null target does nothing.
  umple_combo_distinct("zona", "zona", static_cast<ui::ListBox*>(nullptr));
}
