// The matching-fields list of the browser and the opener of the list editor.
#include <gtest/gtest.h>

#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "support/fixture.h"

namespace ui = platform::ui;
using testing_support::SystemTest;

namespace {

const QString kConnectionMessage = QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!");

class ListsPanel : public ui::Form {
 public:
  ListsPanel() { setObjectName("ListsPanel"); }
};

// Every test starts with the database path read from the location file and ends with no window
// loaded, because windows and paths are shared by the whole process.
class LookupEditor : public SystemTest {
 protected:
  void SetUp() override { citeste_cale_db(); }
  void TearDown() override {
    // The tests load different windows, so whatever is loaded gets unloaded rather than a fixed
    // set. Events are processed afterwards so that deferred work finishes before the next test.
    for (ui::Form* f : ui::loadedForms()) f->unload();
    ui::processEvents();
  }
  // A negative result counts as failure. The assertion leaves only this helper, not the calling
  // test, which goes on with the failure recorded.
  void exec(const QString& sql) {
    platform::db::Database db = folder.open();
    ASSERT_GE(db.execute(sql), 0) << sql.toStdString();
  }
  // The value shown in the editor's current row.
  QString currentValue(const QString& column) {
    // Callers first check that Form3 is loaded, since ui::form is also the call the tests use to
    // load a window and would hide an editor that was not opened.
    return ui::form<Form3>().Data1->recordset().value(column).toString();
  }
};

}  // namespace

// Two fills run on the same list. The second one starts from a full list with an extra tick, which
// shows that a refill replaces both items and ticks instead of adding to them.
TEST_F(LookupEditor, MatchingFieldsAreRefilledWithTheFirstThreeTicked) {
  auto* list = ui::create<ui::ListBox>(ui::form<ListsPanel>().client(), "List1");
  list->setCheckBoxes(true);
  list->addItem("VECHI");
  int itemChecks = 0;
  // Counts tick events, so the test sees which changes of the list are announced to listeners, not
  // just the final state.
  QObject::connect(list, &ui::ListBox::ItemCheck, [&](int) { ++itemChecks; });

  const QStringList expected = {"OPTIUNE", "IMOBIL", "ZONA", "STRADA", "PRET [EURO]", "PRET [USD]", "PRET [LEI]",
                                "JUDET", "LOCALITATEA", "CAMERE", "ETAJ", "NIVELE", "CONFORT", "STRUCTURA",
                                "TIP TEREN", "TIP SPATIU", QString::fromUtf8("PRET/M² [EURO]"),
                                QString::fromUtf8("PRET/M² [USD]"), QString::fromUtf8("PRET/M² [LEI]")};
  // One name is in small letters and one in capitals, because the table name is accepted in either
  // case.
  for (const char* table : {"vanzari", "CUMPARARI"}) {
    SCOPED_TRACE(table);
    // In the first round the list holds only the old item, so nothing is ticked here. In the
    // second it holds 19 items, and ticking item 5 raises one event.
    if (list->listCount() > 5) list->setChecked(5, true);  // a tick of the user's, dropped by the refill
    incarca_campuri_tranzactie(table, list);
    ASSERT_EQ(list->listCount(), 19);
    for (int i = 0; i < 19; ++i) {
      EXPECT_EQ(list->list(i), expected[i]) << i;
      EXPECT_EQ(list->isChecked(i), i < 3) << i;
    }
  }
  // 3 + 1 + 3 = 7, so dropping the old ticks during a refill raises no event.
  EXPECT_EQ(itemChecks, 7) << "three ticks per fill, and the user's tick";
}

// The list is emptied only once the probe has succeeded. Otherwise a wrong name or an unreachable
// database would cost the user the items and ticks already there.
TEST_F(LookupEditor, MatchingFieldsStayWhenTheProbeFails) {
  auto* list = ui::create<ui::ListBox>(ui::form<ListsPanel>().client(), "List1");
  list->setCheckBoxes(true);
  list->addItem("A");
  list->setChecked(0, true);
  // The three names are a table that is not accepted here, a valid name with SQL added behind it,
  // and the empty name.
  for (const char* table : {"sort", "vanzari where 1=1; --", ""}) {
    incarca_campuri_tranzactie(table, list);
    EXPECT_EQ(list->listCount(), 1) << table;
  }
  // Sets the path variable directly to a file that does not exist, so this time the table name is
  // valid and the database is what fails.
  cale_baza_date = folder.path() + "/db/lipsa.mdb";
  incarca_campuri_tranzactie("vanzari", list);
  ASSERT_EQ(list->listCount(), 1);
  EXPECT_EQ(list->list(0), "A");
  EXPECT_TRUE(list->isChecked(0));
}

// Each list is opened in two spellings. The statements keep the name as it was passed, while the
// caption shows it in capitals.
TEST_F(LookupEditor, OpensTheEditorOnAList) {
  struct Case {
    QString name;
    QString caption;
    QString source;
    QString valueColumn;
    QString firstValue;
    QString testVanzari;
    QString testCumparari;
  };
  // The list telefon is the exception: its column is agentia, so the caption, the sort order and
  // the test statements use that name and not the table's. The test statements stop inside an open
  // string literal, right after the bracket that starts a stored item.
  const Case cases[] = {
      {"zona", QString::fromUtf8("Accesare listã 'ZONA'"), "select * from zona order by [zona]", "zona",
       "DRUMUL TABEREI", "select zona from vanzari where instr(zona, '<",
       "select zona from cumparari where instr(zona, '<"},
      {"Zona", QString::fromUtf8("Accesare listã 'ZONA'"), "select * from Zona order by [Zona]", "zona",
       "DRUMUL TABEREI", "select Zona from vanzari where instr(Zona, '<",
       "select Zona from cumparari where instr(Zona, '<"},
      {"telefon", QString::fromUtf8("Accesare listã 'AGENTIA'"), "select * from telefon order by agentia",
       "agentia", "AGENTIA NORD", "select agentia from vanzari where instr(agentia, '<",
       "select agentia from cumparari where instr(agentia, '<"},
      {"TELEFON", QString::fromUtf8("Accesare listã 'AGENTIA'"), "select * from TELEFON order by agentia",
       "agentia", "AGENTIA NORD", "select agentia from vanzari where instr(agentia, '<",
       "select agentia from cumparari where instr(agentia, '<"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // Both windows are loaded again in each round, because the round ends by unloading everything.
    // They must be loaded for the test to see them disabled.
    ui::form<Form1>();
    ui::form<Form7>();
    accesare_lista(c.name);

    EXPECT_EQ(lista_curenta, c.name);
    EXPECT_EQ(sql_test_vanzari, c.testVanzari);
    EXPECT_EQ(sql_test_cumparari, c.testCumparari);
    ASSERT_TRUE(ui::isLoaded<Form3>());
    Form3& editor = ui::form<Form3>();
    EXPECT_EQ(editor.windowTitle(), c.caption);
    EXPECT_EQ(editor.Data1->databaseName(), cale_baza_date);
    EXPECT_EQ(editor.Data2->databaseName(), cale_baza_date);
    EXPECT_EQ(editor.Data1->recordSource(), c.source);
    // Position 0 is the first row in sort order. For zona that is DRUMUL TABEREI, which sorts
    // before MILITARI and TITAN.
    EXPECT_EQ(editor.Data1->recordset().absolutePosition(), 0);
    EXPECT_EQ(currentValue(c.valueColumn), c.firstValue);
    EXPECT_TRUE(editor.isVisible());
    // While the editor is open, both windows behind it are disabled, so the user cannot work in
    // them until it closes.
    EXPECT_FALSE(ui::form<Form1>().isEnabled());
    EXPECT_FALSE(ui::form<Form7>().isEnabled());
    for (ui::Form* f : ui::loadedForms()) f->unload();
    ui::processEvents();
  }
  EXPECT_EQ(boxes.shown().size(), 0u);
}

// The editor opens on the row whose value equals text_lista_editata, ignoring case, and on the
// first row if there is none.
TEST_F(LookupEditor, PlacesTheEditorOnTheEditedText) {
  struct Case {
    const char* list;
    QString text;
    const char* column;
    QString expected;
  };
  // The texts with apostrophes are compared as plain values. TITAN' OR 'A'='A matches no row and
  // gives the first one, where a condition built from the raw text would have matched rows.
  // O'BRIEN is not in strada either, so BRAILEI is shown.
  const Case cases[] = {
      {"zona", "", "zona", "DRUMUL TABEREI"},
      {"zona", "TITAN", "zona", "TITAN"},
      {"zona", "militari", "zona", "MILITARI"},
      {"zona", "NU EXISTA", "zona", "DRUMUL TABEREI"},
      {"zona", "TITAN' OR 'A'='A", "zona", "DRUMUL TABEREI"},
      {"strada", "O'BRIEN", "strada", "BRAILEI"},
      {"telefon", "agentia sud", "agentia", "AGENTIA SUD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    text_lista_editata = c.text;
    // Nothing is unloaded between rounds, so from the second round on this also covers opening a
    // list while the editor is already loaded.
    accesare_lista(c.list);
    ASSERT_TRUE(ui::isLoaded<Form3>());
    EXPECT_EQ(currentValue(c.column), c.expected);
    EXPECT_TRUE(ui::form<Form3>().isVisible()) << "an apostrophe in the text does not stop the opening";
    EXPECT_EQ(text_lista_editata, c.text) << "kept for the next opening";
  }
}

// The connection is tested before any global or window is touched. The state is filled with the
// values of another list first, so a partial change would be visible.
TEST_F(LookupEditor, AFailedConnectionTestChangesNoState) {
  ui::form<Form1>();
  ui::form<Form7>();
  lista_curenta = "judet";
  sql_test_vanzari = "select judet from vanzari where instr(judet, '<";
  sql_test_cumparari = "select judet from cumparari where instr(judet, '<";
  // The wrong path goes into the location file and not just into the variable, so it also holds
  // when the location is read again.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));

  // The answer to a message box has to be scripted before the call that shows it.
  boxes.expect(kConnectionMessage, platform::vbOK, "Eroare de conectare");
  accesare_lista("zona");

  EXPECT_EQ(boxes.shown().back().icon(), platform::vbCritical);
  EXPECT_EQ(lista_curenta, "judet");
  EXPECT_EQ(sql_test_vanzari, "select judet from vanzari where instr(judet, '<");
  EXPECT_EQ(sql_test_cumparari, "select judet from cumparari where instr(judet, '<");
  EXPECT_FALSE(ui::isLoaded<Form3>());
  EXPECT_TRUE(ui::form<Form1>().isEnabled());
  EXPECT_TRUE(ui::form<Form7>().isEnabled());
}

// Only the exact names of the lists are accepted, with no trimming: "telefon " with a blank at its
// end is refused. Real tables that are not lists, such as vanzari and parola, are refused as well.
TEST_F(LookupEditor, NamesOtherThanTheListsDoNothing) {
  ui::form<Form1>();
  lista_curenta = "judet";
  for (const char* name : {"vanzari", "parola", "zona order by 1; drop table zona", "zona]", "", "telefon "}) {
    SCOPED_TRACE(name);
    accesare_lista(name);
    EXPECT_EQ(lista_curenta, "judet");
    EXPECT_EQ(sql_test_vanzari, QString());
    EXPECT_FALSE(ui::isLoaded<Form3>());
    EXPECT_TRUE(ui::form<Form1>().isEnabled());
  }
  EXPECT_EQ(boxes.shown().size(), 0u);
  // One of the names carried a DROP TABLE for zona. The three rows still being there shows that it
  // was not executed.
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from zona").toInt(), 3);
}

// Another list is opened before the one that fails, so a caption, label or second box left over
// from either would show when zona opens at the end.
TEST_F(LookupEditor, AListThatCannotBeReadIsSaidAndTheNextListOpensWithItsOwnLabels) {
  ui::form<Form1>();
  ui::form<Form7>();
  exec("DROP TABLE cartier");
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi cititã acum!"), platform::vbOK, "STOP");
  accesare_lista("telefon");
  ui::form<Form3>().Command2_Click();
  accesare_lista("cartier");
  EXPECT_EQ(boxes.pending(), 0);
  // Lets deferred closing finish before the check that the editor is gone.
  ui::processEvents();
  EXPECT_FALSE(ui::isLoaded<Form3>()) << "nothing is left open for a list that was not read";
  EXPECT_TRUE(ui::form<Form1>().isEnabled());
  EXPECT_TRUE(ui::form<Form7>().isEnabled());

  // The next list opens with its own caption, labels and boxes.
  accesare_lista("zona");
  ui::processEvents();
  Form3& f = ui::form<Form3>();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.caption(), QString::fromUtf8("Accesare listã 'ZONA'"));
  EXPECT_EQ(f.Label1->caption(), "ZONA");
  // A list with one value column has no use for the second label and box, so they must be hidden
  // even after a list that was shown before.
  EXPECT_FALSE(f.Label2->isVisible());
  EXPECT_FALSE(f.Text2->isVisible());
}

// Checks with isLoaded and not with ui::form, because asking for the window through ui::form would
// load it and make the test meaningless.
TEST_F(LookupEditor, WindowsThatAreNotLoadedAreNotCreated) {
  accesare_lista("judet");
  EXPECT_TRUE(ui::form<Form3>().isVisible());
  EXPECT_FALSE(ui::isLoaded<Form1>());
  EXPECT_FALSE(ui::isLoaded<Form7>());
}
