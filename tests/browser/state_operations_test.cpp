// The record commands of the browser's grid pop-ups (transact, cancel or reconsider,
// delete) from each grid and view, with their questions, the rows and picture files
// afterwards, the account check and the failures; the pop-up states on the window and
// the row-change ticks of both grids.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include "browser/browser_window.h"
#include "criteria_window.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "support/database_faults.h"
#include "support/fixture.h"
#include "support/wait_until.h"

namespace ui = platform::ui;
using platform::vbNo;
using platform::vbYes;
using testing_support::insertOffer;
using testing_support::scalar;
using testing_support::SystemTest;

namespace {

// The refusal box has one fixed text: it names 'user' even when the refused account is "agent" or
// empty, so the same constant is expected for each refused account.
const QString kRefuz = QStringLiteral("Contul de 'user' nu permite efectuarea acestei operatii!");

// Each test queues the boxes it expects, calls a command handler on the window, and then compares
// three things: the rows of grid 1, the flags read back from the database, and the state of the
// controls. The tests rely on a few rows the base fixture supplies: V1 is open, V2 transacted and
// V3 cancelled in "vanzari", and "cumparari" holds two requests, one of them C1.
class StateOperationsTest : public SystemTest {
 protected:
  // The window reads these globals, so they are set before a test creates a form. The picture path
  // ends in a slash because file names are appended to it directly. The account is "admin" because
  // the record commands refuse the other accounts tried here.
  StateOperationsTest() {
    cale_baza_date = folder.dbPath();
    cale_imagini = folder.path() + "/imagini/";
    utilizator_curent = "admin";
    db = folder.open();
  }
  ~StateOperationsTest() override {
    // The braced list is evaluated from left to right, so Form7 goes first and the browser last.
    // The results are dropped on purpose, since a test need not have opened each of these forms.
    db.close();
    // A search's column set may still be on its way through the field list (Form5).
    for (bool ok : {ui::unload<Form7>(), ui::unload<Form5>(), ui::unload<Form2>()}) (void)ok;
    ui::processEvents();
  }
  // The browser on a view ("O&ferte"/"Ce&reri", then the state selectors) after a search.
  Form2& searched(bool oferte = true, bool tranzactionate = false, bool anulate = false) {
    Form2& f = ui::form<Form2>();
    f.show();
    ui::activate(&f);
    if (oferte) {
      if (!f.Option7->value()) {
        EXPECT_TRUE(ui::click(f.Option7));
      }
      f.Option7_Click();  // the table even when the selector already stood on it
    } else {
      // The table is chosen before the state selectors and the search comes last, so the search
      // runs with the complete choice of view.
      EXPECT_TRUE(ui::click(f.Option8));
    }
    if (tranzactionate) {
      EXPECT_TRUE(ui::click(f.Option9));
    }
    if (anulate) {
      EXPECT_TRUE(ui::click(f.Check5));
    }
    search(f);
    return f;
  }
  // No criteria are filled in, so the window asks whether to search anyway. The answer has to be
  // queued before the click, because the handler asks while it runs. Events are then processed so
  // that work posted by the search is done before a test reads the grid.
  void search(Form2& f) {
    boxes.expect(criteria_test::intrebare_fara_criterii(f), vbYes, "INFO");
    f.Command1_Click();
    ui::processEvents();
  }
  // The codes of grid 1 in its order.
  static QStringList codes(Form2& f) {
    // Rows are read by index through a const reference, so listing the codes leaves the current
    // row where it was. Tests can therefore call this between a command and the check of the
    // current row.
    QStringList out;
    const platform::db::Recordset& rs = f.Data1->recordset();
    const int cod = rs.fieldIndex("cod");
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.value(i, cod).toString();
    return out;
  }
  // Positions count from 0, the same as the index in the list of codes. If a code occurs twice,
  // the first row with it is chosen. A failed ASSERT here leaves only this helper; the calling
  // test records the failure but runs on.
  static void select(Form2& f, const QString& code) {
    const QStringList c = codes(f);
    ASSERT_TRUE(c.contains(code)) << code.toStdString();
    ASSERT_TRUE(f.Data1->recordset().setAbsolutePosition(static_cast<int>(c.indexOf(code))));
  }
  static QString current(Form2& f) { return f.Data1->recordset().value("cod").toString(); }
  // Grid 2 with the rows of a query, as the matching run leaves it.
  static void fillGrid2(Form2& f, const QString& sql) {
    // Setting the source does not load rows by itself here; the refresh does that, and the grid is
    // shown only once it has succeeded.
    f.Data2->setRecordSource(sql);
    ASSERT_TRUE(f.Data2->refresh());
    f.TDBGrid2->setVisible(true);
  }
  // The value comes from the database and not from the window's recordset, so it proves that the
  // change was stored. Table and column names cannot be bound as parameters and are joined into
  // the text; the ID is bound.
  QString flag(const QString& table, const QString& column, qlonglong id) {
    return scalar(folder, "select " + column + " from " + table + " where ID = ?", {id}).toString();
  }
  qlonglong idOf(const QString& table, const QString& code) {
    return scalar(folder, "select ID from " + table + " where cod = ?", {code}).toLongLong();
  }
  qlonglong count(const QString& table) { return scalar(folder, "select count(*) from " + table).toLongLong(); }
  // The map is taken by value, so the caller's copy stays as it was. The code argument replaces
  // any "cod" in the map, while "data" becomes today only when the caller gave none: offer("IERI",
  // {{"data", yesterday}}) keeps yesterday.
  qlonglong offer(const QString& code, QMap<QString, QVariant> values = {}) {
    values["cod"] = code;
    if (!values.contains("data")) values["data"] = QDate::currentDate();
    return insertOffer(db, "vanzari", values);
  }
  void picture(const QString& name) {
    QDir().mkpath(cale_imagini);
    QFile f(cale_imagini + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // The tests' own connection, open from constructor to destructor. It prepares rows and also
  // changes them behind the window's back, as another workstation would.
  platform::db::Database db;
};

}  // namespace

// ---- Transact and un-transact ----

TEST_F(StateOperationsTest, TransactingRowsOfTheNotTransactedViewMovesToTheNeighbour) {
  offer("A1");
  offer("A2");
  Form2& f = searched();
  // A1, A2 and V1 make three rows; V2 and V3 belong to other views. The order is read from the
  // grid and not assumed, so the steps below work with positions in this list.
  const QStringList before = codes(f);
  ASSERT_EQ(before.size(), 3);
  // A middle row: the next one becomes current.
  select(f, before[1]);
  boxes.expect("Confirmati tranzactionarea ofertei cu codul " + before[1] + "?", vbYes, "INFO");
  f.xxoptranz_Click();
  // The code is turned into an ID by a query, because the row has already left the grid and can no
  // longer be found there.
  EXPECT_EQ(flag("vanzari", "tranzactionare", idOf("vanzari", before[1])), "DA");
  EXPECT_EQ(codes(f), (QStringList{before[0], before[2]}));
  EXPECT_EQ(current(f), before[2]);
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate: 2");
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(f.Frame5->isVisibleTo(&f));
  EXPECT_TRUE(f.Timer2->isEnabled()) << "the matching runs again";
  // The last row: the one before it.
  select(f, before[2]);
  boxes.expect("Confirmati tranzactionarea ofertei cu codul " + before[2] + "?", vbYes, "INFO");
  f.xxoptranz_Click();
  EXPECT_EQ(current(f), before[0]);
  // No: nothing changes, the grid never hides.
  boxes.expect("Confirmati tranzactionarea ofertei cu codul " + before[0] + "?", vbNo, "INFO");
  f.xxoptranz_Click();
  // The flag is still "NU" and the row is still listed, so the last step below can transact this
  // same row.
  EXPECT_EQ(flag("vanzari", "tranzactionare", idOf("vanzari", before[0])), "NU");
  EXPECT_EQ(codes(f), QStringList{before[0]});
  // The only row: the window returns to its search view.
  f.Check2->setValue(1);
  // "Co&relatii" was ticked just above so that its return to 0 can be seen. Transacting the only
  // row clears it, whereas reconsidering the only row of the cancelled view leaves it ticked.
  boxes.expect("Confirmati tranzactionarea ofertei cu codul " + before[0] + "?", vbYes, "INFO");
  f.xxoptranz_Click();
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate: 0");
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
  EXPECT_FALSE(f.xcor->isEnabled());
  EXPECT_FALSE(f.xpre2->isEnabled());
  EXPECT_FALSE(f.xprintcompl->isEnabled());
  EXPECT_FALSE(f.xxutilv->isVisible());
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
}

// The last of three rows transacted or cancelled: the one before it becomes current, not
// the first.
TEST_F(StateOperationsTest, ChangingTheLastRowMakesTheOneBeforeItCurrent) {
  // Both commands are run through a pointer to member, so one body checks them alike. The question
  // is a pattern: "%1" is replaced by the code of the last row, which is known only after the
  // search.
  const struct {
    const char* name;
    void (Form2::*command)();
    const char* question;
    const char* column;
  } cases[] = {
      {"transact", &Form2::xxoptranz_Click, "Confirmati tranzactionarea ofertei cu codul %1?", "tranzactionare"},
      {"cancel", &Form2::xanulare_linie_Click, "Confirmati anularea ofertei cu codul '%1'?", "anulare"},
  };
  offer("A1");
  offer("A2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form2& f = searched();
    const QStringList before = codes(f);
    ASSERT_EQ(before.size(), 3);
    select(f, before[2]);
    boxes.expect(QString(c.question).arg(before[2]), vbYes, "INFO");
    (f.*c.command)();
    EXPECT_EQ(flag("vanzari", c.column, idOf("vanzari", before[2])), "DA");
    EXPECT_EQ(codes(f), (QStringList{before[0], before[1]}));
    EXPECT_EQ(current(f), before[1]);
    // The flag is put back so that the next case finds three rows again; otherwise its search
    // would give two and the size check would stop the test. Exactly one changed row is required,
    // which also shows that the code is unique.
    ASSERT_EQ(db.execute("update vanzari set " + QString(c.column) + " = 'NU' where cod = ?", {before[2]}), 1);
  }
}

TEST_F(StateOperationsTest, TheTransactQuestionFollowsTheRowTheCodeAndTheTable) {
  // Flags read "Da" or empty, rows with and without a code, offers and requests.
  const struct {
    // The flag is compared without regard to case, so "Da" counts as transacted and turns into
    // "NU". An empty text and NULL both count as not transacted and turn into "DA". An empty code
    // changes the wording from the code to the selected row.
    const char* table;
    QVariant flagBefore;
    const char* code;
    QString question;
    const char* flagAfter;
  } cases[] = {
      {"vanzari", "Da", "T1",
       "Oferta cu codul T1 a fost deja tranzactionatã!\r\nConfirmati modificarea ei în ofertã netranzactionatã?", "NU"},
      {"vanzari", "DA", "",
       "Oferta a fost deja tranzactionatã!\r\nConfirmati modificarea ei în ofertã netranzactionatã?", "NU"},
      {"cumparari", "DA", "T2",
       "Cererea cu codul T2 a fost deja tranzactionatã!\r\nConfirmati modificarea ei în cerere netranzactionatã?",
       "NU"},
      {"vanzari", "", "", "Confirmati tranzactionarea ofertei selectate?", "DA"},
      {"cumparari", QVariant(), "T3", "Confirmati tranzactionarea cererii cu codul T3?", "DA"},
  };
  Form2& f = ui::form<Form2>();
  f.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question.toStdString());
    const qlonglong id = insertOffer(db, c.table, {{"cod", c.code}, {"tranzactionare", c.flagBefore}});
    // No search is run here, so the table name and the selector that it would have set are written
    // by hand. They must agree with the table of the inserted row, since the question's wording
    // and the updated table depend on the window's choice.
    f.tabel_nume = c.table;
    f.Option7->setValue(QLatin1String(c.table) == "vanzari");
    // The row alone in grid 1, as a search for its ID leaves it.
    f.Data1->setRecordSource(QString("select * from %1 where ID = %2").arg(c.table).arg(id));
    ASSERT_TRUE(f.Data1->refresh());
    boxes.expect(c.question, vbYes, "INFO");
    f.xxoptranz_Click();
    // The row is found by its ID because two of the cases have an empty code.
    EXPECT_EQ(flag(c.table, "tranzactionare", id), c.flagAfter);
  }
}

TEST_F(StateOperationsTest, UntransactingInTheTransactedViewEmptiesItAndReturnsToTheSearch) {
  Form2& f = searched(true, true);
  // V2 is the only row of this view, so taking it out must empty the grid and bring the search
  // view back.
  ASSERT_EQ(codes(f), QStringList{"V2"});
  boxes.expect("Oferta cu codul V2 a fost deja tranzactionatã!\r\nConfirmati modificarea ei în ofertã "
               "netranzactionatã?",
               vbYes, "INFO");
  f.xxoptranz_Click();
  EXPECT_EQ(flag("vanzari", "tranzactionare", idOf("vanzari", "V2")), "NU");
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte tranzactionate: 0");
  EXPECT_TRUE(f.Frame3->isVisibleTo(&f));
}

TEST_F(StateOperationsTest, TransactFromGridTwoWritesTheOtherTableAndMatchesAgain) {
  Form2& f = searched();
  fillGrid2(f, "select * from cumparari where cod = 'C1'");
  // Any value other than -1 would do: it makes the reset to -1 visible after the command.
  f.ultima_linie_sel = 5;
  // Already transacted or not, the match is written 'DA'.
  ASSERT_EQ(db.execute("update cumparari set tranzactionare = 'DA'"), 2);
  // Both requests were set to "DA" just above. A command that toggled the flag would now write
  // "NU" to C1, so finding "DA" afterwards shows that grid 2 writes a fixed value, unlike grid 1.
  boxes.expect("Confirmati tranzactionarea cererii cu codul 'C1'?", vbYes, "INFO");
  f.xxx2_tranz__x_Click();
  EXPECT_EQ(flag("cumparari", "tranzactionare", idOf("cumparari", "C1")), "DA");
  EXPECT_EQ(f.ultima_linie_sel, -1);
  EXPECT_TRUE(f.Timer2->isEnabled());
  EXPECT_EQ(codes(f), QStringList{"V1"}) << "grid 1 untouched";
}

// ---- Cancel and reconsider ----

TEST_F(StateOperationsTest, CancelAndReconsiderWriteTheFlagTheQuestionNames) {
  offer("A1");
  Form2& f = searched();
  const QStringList before = codes(f);
  select(f, before[0]);
  // This question puts the code in quotes, while the transact question of grid 1 does not; the
  // expected texts have to match each wording exactly.
  boxes.expect("Confirmati anularea ofertei cu codul '" + before[0] + "'?", vbYes, "INFO");
  f.xanulare_linie_Click();
  EXPECT_EQ(flag("vanzari", "anulare", idOf("vanzari", before[0])), "DA");
  EXPECT_EQ(codes(f), QStringList{before[1]});
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate: 1");

  // The cancelled view: reconsider, even for a row whose flag the view does not expect.
  Form2& g = searched(true, false, true);
  // The row cancelled above and V3 form the cancelled view. Both lists are sorted before they are
  // compared, as their order does not matter here.
  QStringList cancelled = codes(g), expected{before[0], "V3"};
  cancelled.sort();
  expected.sort();
  ASSERT_EQ(cancelled, expected);
  select(g, "V3");
  boxes.expect("Reconsiderati oferta cu codul 'V3'?", vbYes, "INFO");
  g.xanulare_linie_Click();
  EXPECT_EQ(flag("vanzari", "anulare", idOf("vanzari", "V3")), "NU");
  EXPECT_EQ(g.StatusBar1->panelText(1), "Oferte netranzactionate: 1") << "the cancelled view adds nothing";
  // The only row left: the search view, and "Co&relatii" keeps its tick.
  g.Check2->setValue(1);
  // One row is left after V3 was reconsidered, so this command empties the view. The tick set just
  // before it must survive, which is the opposite of what transacting the only row does.
  boxes.expect("Reconsiderati oferta cu codul '" + before[0] + "'?", vbYes, "INFO");
  g.xanulare_linie_Click();
  EXPECT_EQ(flag("vanzari", "anulare", idOf("vanzari", before[0])), "NU");
  EXPECT_EQ(g.Check2->value(), 1);
  EXPECT_TRUE(g.Frame3->isVisibleTo(&g));
  EXPECT_FALSE(g.xcor->isItemChecked());
}

TEST_F(StateOperationsTest, CancelQuestionsWithoutACodeAndFromGridTwo) {
  const qlonglong fara = insertOffer(db, "cumparari", {{"cod", ""}});
  Form2& f = searched(false);
  // The empty code finds the new request because the other requests have codes.
  select(f, "");
  boxes.expect("Confirmati anularea cererii selectate?", vbNo, "INFO");
  f.xanulare_linie_Click();
  EXPECT_EQ(flag("cumparari", "anulare", fara), "NU");
  // Grid 2 of requests holds offers.
  fillGrid2(f, "select * from vanzari where cod = 'V1'");
  // The browser still shows requests in grid 1, so grid 2 works on "vanzari". The question must
  // therefore speak of an offer, and the flag must be written to that table.
  boxes.expect("Confirmati anularea ofertei cu codul 'V1'?", vbYes, "INFO");
  f.x2_anulare_Click();
  EXPECT_EQ(flag("vanzari", "anulare", idOf("vanzari", "V1")), "DA");
  EXPECT_EQ(f.ultima_linie_sel, -1);
  EXPECT_TRUE(f.Timer2->isEnabled());
}

// ---- Delete ----

TEST_F(StateOperationsTest, DeletingAnOfferTakesExactlyItsPictures) {
  const qlonglong id12 = offer("D12", {{"ID", 12}});
  offer("D120", {{"ID", 120}});
  ASSERT_EQ(id12, 12);
  for (const char* name : {"@12@1.jpg", "@12@2.gif", "@120@1.jpg", "@1@12.jpg"}) picture(name);
  Form2& f = searched();
  const QStringList before = codes(f);
  select(f, "D12");
  // The position is noted before the delete, because afterwards the row is gone from the grid and
  // its neighbour can only be found through the old list.
  const int at = static_cast<int>(before.indexOf("D12"));
  boxes.expect("Confirmati stergerea ofertei cu codul 'D12'?", vbYes, "INFO");
  f.xdeletelinie_Click();
  EXPECT_EQ(scalar(folder, "select count(*) from vanzari where ID = 12").toInt(), 0);
  QStringList left = QDir(cale_imagini).entryList(QDir::Files);
  left.sort();
  EXPECT_EQ(left, (QStringList{"@120@1.jpg", "@1@12.jpg"}));
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate: 2");
  EXPECT_EQ(f.StatusBar1->panelText(2), QString());
  // The row after it, or the first row after the last one.
  EXPECT_EQ(current(f), at + 1 < before.size() ? before[at + 1] : codes(f)[0]);
  EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
}

// A picture that cannot be removed is said once the row is gone; the others go.
TEST_F(StateOperationsTest, APictureThatCannotBeRemovedIsSaidAfterTheDelete) {
  const qlonglong id = offer("D1");
  for (int k : {1, 2}) picture(QString("@%1@%2.jpg").arg(id).arg(k));
  const testing_support::UnremovableFile held(cale_imagini + QString("@%1@2.jpg").arg(id));
  // Some systems or accounts let the file be removed in spite of the hold. The case cannot be
  // produced there, so the test is skipped and not failed.
  if (!held.active()) GTEST_SKIP() << "a file cannot be kept from removal here";
  Form2& f = searched();
  select(f, "D1");
  // Two boxes are queued in the order they must appear: first the question, then the message about
  // the picture. The delete of the row is not undone when a file stays behind.
  boxes.expect("Confirmati stergerea ofertei cu codul 'D1'?", vbYes, "INFO")
      .expect(QString::fromUtf8("Oferta a fost stearsã, dar unele imagini ale ei nu au putut fi sterse din folderul de "
                                "imagini!"),
              platform::vbOK, "STOP");
  f.xdeletelinie_Click();
  // Nothing left in the queue proves that the second box really was shown.
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(scalar(folder, "select count(*) from vanzari where ID = ?", {id}).toInt(), 0);
  EXPECT_EQ(QDir(cale_imagini).entryList(QDir::Files), QStringList{QString("@%1@2.jpg").arg(id)});
  EXPECT_FALSE(codes(f).contains("D1"));
}

TEST_F(StateOperationsTest, DeletingTheLastRowGoesToTheFirstAndTheOnlyRowEmptiesTheWindow) {
  offer("A1");
  Form2& f = searched();
  const QStringList before = codes(f);
  select(f, before[1]);
  boxes.expect("Confirmati stergerea ofertei cu codul '" + before[1] + "'?", vbYes, "INFO");
  f.xdeletelinie_Click();
  EXPECT_EQ(current(f), before[0]);
  f.Check2->setValue(1);
  f.Check3->setValue(1);
  // Both check boxes were ticked so that the return to 0 shows. With the only row deleted, the
  // window also hides both grids and disables the detail command, while the search button stays
  // usable.
  boxes.expect("Confirmati stergerea ofertei cu codul '" + before[0] + "'?", vbYes, "INFO");
  f.xdeletelinie_Click();
  EXPECT_EQ(f.StatusBar1->panelText(1), "Oferte netranzactionate: 0");
  EXPECT_EQ(f.Check2->value(), 0);
  EXPECT_EQ(f.Check3->value(), 0);
  EXPECT_FALSE(f.TDBGrid1->isVisibleTo(&f));
  EXPECT_FALSE(f.TDBGrid2->isVisibleTo(&f));
  EXPECT_FALSE(f.xxutilv->isVisible());
  EXPECT_FALSE(f.xdet->isEnabled());
  EXPECT_TRUE(f.Command1->isEnabled());
}

TEST_F(StateOperationsTest, DeletingARequestTouchesNoPictureAndGridTwoDeletesTheOtherTable) {
  // A request whose ID no offer has: a file named for it is not the request's.
  const qlonglong c1 = insertOffer(db, "cumparari", {{"ID", 50}, {"cod", "C50"}});
  // The file carries the request's ID, 50. Offers and requests are numbered separately, so a
  // delete that went by the ID alone would remove a picture belonging to an offer of that number.
  picture(QString("@%1@1.jpg").arg(c1));
  Form2& f = searched(false);
  select(f, "C50");
  boxes.expect("Confirmati stergerea cererii cu codul 'C50'?", vbYes, "INFO");
  f.xdeletelinie_Click();
  // Of the three requests only C50 is gone, and its namesake file is still in the folder.
  EXPECT_EQ(count("cumparari"), 2);
  EXPECT_EQ(QDir(cale_imagini).entryList(QDir::Files).size(), 1);
  // From grid 2 (offers while grid 1 shows requests): the offer and its pictures go.
  const qlonglong v1 = idOf("vanzari", "V1");
  // From here two files exist, one named for the offer and one for the request's ID. Deleting the
  // offer from grid 2 must remove the first and leave the second.
  picture(QString("@%1@1.jpg").arg(v1));
  fillGrid2(f, "select * from vanzari where cod = 'V1'");
  boxes.expect("Confirmati stergerea ofertei cu codul 'V1'?", vbYes, "INFO");
  f.xxx2_ster_x_Click();
  EXPECT_EQ(scalar(folder, "select count(*) from vanzari where ID = ?", {v1}).toInt(), 0);
  EXPECT_FALSE(QFile::exists(cale_imagini + QString("@%1@1.jpg").arg(v1)));
  EXPECT_TRUE(QFile::exists(cale_imagini + QString("@%1@1.jpg").arg(c1)));
  EXPECT_EQ(f.ultima_linie_sel, -1);
  EXPECT_TRUE(f.Timer2->isEnabled());
}

// ---- Account, detail window, failures ----

TEST_F(StateOperationsTest, EveryCommandRefusesEveryAccountButAdminAndWaitsForTheDetailWindow) {
  Form2& f = searched();
  fillGrid2(f, "select * from cumparari");
  // The search has already shown a box of its own, so later counts are taken as a difference from
  // this number.
  const size_t inainte = boxes.shown().size();
  // The first three commands act on grid 1 and the last three on grid 2, which is why both grids
  // were given rows beforehand.
  const std::vector<void (Form2::*)()> commands = {&Form2::xxoptranz_Click,   &Form2::xanulare_linie_Click,
                                                   &Form2::xdeletelinie_Click, &Form2::xxx2_tranz__x_Click,
                                                   &Form2::x2_anulare_Click,   &Form2::xxx2_ster_x_Click};
  for (const char* account : {"user", "User", "", "agent"}) {
    utilizator_curent = account;
    for (auto command : commands) {
      boxes.expect(kRefuz, platform::vbOK, "STOP");
      (f.*command)();
    }
  }
  utilizator_curent = "admin";
  ui::form<Form7>().show();
  for (auto command : commands) (f.*command)();  // no box, no change
  // Four accounts times six commands give 24 refusals. The six calls made while the detail window
  // is open must add none, even though the account is "admin" by then.
  EXPECT_EQ(boxes.shown().size() - inainte, 24u);
  EXPECT_EQ(count("vanzari"), 3);
  EXPECT_EQ(count("cumparari"), 2);
  // The two rows are V2, transacted, and V3, cancelled, as the fixture supplied them; a higher or
  // lower number would mean that a refused command had written something.
  EXPECT_EQ(scalar(folder, "select count(*) from vanzari where tranzactionare = 'DA' or anulare = 'DA'").toInt(), 2);
}

TEST_F(StateOperationsTest, AFailedStatementIsReportedChangesNothingAndTheGridIsRefreshed) {
  offer("A1");
  Form2& f = searched();
  const QStringList before = codes(f);
  select(f, before[0]);
  {
    // The database is read-only for this block only. The object ends with the block, so the flag
    // can be read back under normal conditions below.
    testing_support::ReadOnlyDatabase readOnly(folder);
    if (!readOnly.active()) GTEST_SKIP() << "the file system lets the file be written";
    // Idle connections opened while the file could still be written are closed, so that the
    // command does not reuse one of them.
    platform::db::closeIdleConnections();
    boxes.expect("Confirmati tranzactionarea ofertei cu codul " + before[0] + "?", vbYes, "INFO");
    boxes.expect("Baza de date poate fi numai cititã (fisierul sau folderul ei nu permite scrierea)! "
                 "Modificarea nu a fost salvatã.",
                 platform::vbOK, "STOP");
    f.xxoptranz_Click();
    // The grid is loaded again after the failure. The row is still not transacted, so the list
    // must be the same as before, and the grid must be visible again with the progress frame gone.
    EXPECT_EQ(codes(f), before) << "the row stays in its view";
    EXPECT_TRUE(f.TDBGrid1->isVisibleTo(&f));
    EXPECT_FALSE(f.Frame5->isVisibleTo(&f));
  }
  platform::db::closeIdleConnections();
  EXPECT_EQ(flag("vanzari", "tranzactionare", idOf("vanzari", before[0])), "NU");
}

TEST_F(StateOperationsTest, ARowDeletedMeanwhileIsReportedAndKeepsItsPictures) {
  const qlonglong id = offer("A1");
  picture(QString("@%1@1.jpg").arg(id));
  Form2& f = searched();
  select(f, "A1");
  // Another workstation deletes the row; its pictures stay until the program deletes it.
  ASSERT_EQ(db.execute("delete from vanzari where ID = ?", {id}), 1);
  // The window still shows the row that was just deleted elsewhere, so the question is asked as
  // usual. Only the statement finds no row to delete, and that leads to the second box.
  boxes.expect("Confirmati stergerea ofertei cu codul 'A1'?", vbYes, "INFO");
  boxes.expect("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã.", platform::vbOK,
               "STOP");
  f.xdeletelinie_Click();
  EXPECT_TRUE(QFile::exists(cale_imagini + QString("@%1@1.jpg").arg(id)));
  EXPECT_EQ(codes(f), QStringList{"V1"}) << "the refresh shows what the database holds";
  boxes.expect("Confirmati anularea ofertei cu codul 'V1'?", vbYes, "INFO");
  // V1 disappears after the refresh has listed it and before the command runs, so cancelling meets
  // the same situation as deleting did.
  ASSERT_EQ(db.execute("delete from vanzari where cod = 'V1'"), 1);
  boxes.expect("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã.", platform::vbOK,
               "STOP");
  f.xanulare_linie_Click();
}

// ---- Pop-up states on the window and the row change ----

TEST_F(StateOperationsTest, RowChangeOfGridOneWritesTheAgeThePicturesAndThePopUp) {
  const qlonglong azi = offer("AZI");
  offer("VIITOR", {{"data", QDate::currentDate().addDays(5)}});
  offer("IERI", {{"data", QDate::currentDate().addDays(-1)}});
  // Three files with two different extensions belong to the offer of today, which gives the "[3]"
  // in the caption checked below; the other two offers have none.
  for (const char* n : {"1.jpg", "2.jpg", "3.gif"}) picture(QString("@%1@%2").arg(azi).arg(n));
  Form2& f = searched();
  const struct {
    const char* code;
    QString age;
    bool pictures;
  } rows[] = {{"AZI", "Ofertã de astãzi", true},
              {"VIITOR", "Oferta depãseste data curentã cu 5 zile", false},
              {"IERI", "Ofertã de 1 zile", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    select(f, r.code);
    // Enabling the timer stands in for the row change. Its handler switches it off again, so
    // waiting for that tells when the texts and menu items are ready to be checked.
    f.Timer6->setEnabled(true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
    EXPECT_EQ(f.StatusBar1->panelText(2), r.age);
    EXPECT_EQ(f.xxxnrimgz->isVisible(), r.pictures);
    EXPECT_EQ(f.imglinieviz->isVisible(), r.pictures);
    // The caption is compared only where the item is visible, as it has no meaning for a row
    // without pictures.
    if (r.pictures) {
      EXPECT_EQ(f.xxxnrimgz->caption(), "Imagini existente [3]");
    }
    EXPECT_EQ(f.xdeletelinie->caption(), QString("Sterge ofertã cod ") + r.code);
    EXPECT_EQ(f.xanulare_linie->caption(), QString("Anulare ofertã cod ") + r.code);
    EXPECT_EQ(f.xcor->caption(), QString("Corelatii pentru codul ") + r.code);
    EXPECT_EQ(f.xxoptranz->caption(), "Netranzactionatã -> Tranzactionatã");
  }
  // With no row the age text stays; the timer still stops.
  f.Data1->setRecordSource("select * from vanzari where ID = -5");
  // The query asks for an ID that no row has, so the recordset is empty when the timer fires.
  ASSERT_TRUE(f.Data1->refresh());
  f.Timer6->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
  // The text is left over from "IERI", the last row of the loop, which was dated one day back. The
  // picture item, in contrast, is hidden.
  EXPECT_EQ(f.StatusBar1->panelText(2), "Ofertã de 1 zile");
  EXPECT_FALSE(f.xxxnrimgz->isVisible());
}

TEST_F(StateOperationsTest, RequestsShowNoPictureItemsAndGridTwoTellsItsOwnTable) {
  const qlonglong id = insertOffer(db, "cumparari", {{"cod", "CAZI"}, {"data", QDate::currentDate()}});
  // A file with the request's ID exists, and still the picture item must stay hidden, because only
  // offers have pictures.
  picture(QString("@%1@1.jpg").arg(id));
  Form2& f = searched(false);
  select(f, "CAZI");
  f.Timer6->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
  EXPECT_EQ(f.StatusBar1->panelText(2), "Cerere de astãzi");
  EXPECT_FALSE(f.xxxnrimgz->isVisible());
  EXPECT_EQ(f.xdeletelinie->caption(), "Sterge cerere cod CAZI");
  // Grid 2 holds offers here.
  offer("OAZI");
  fillGrid2(f, "select * from vanzari where cod = 'OAZI'");
  // This timer serves grid 2 as Timer6 serves grid 1. Both write to the same status panel, so the
  // request's age is replaced by the offer's.
  f.Timer7->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer7->isEnabled(); }));
  EXPECT_EQ(f.StatusBar1->panelText(2), "Ofertã de astãzi");
  EXPECT_EQ(f.x2_anulare->caption(), "Anulare ofertã cod OAZI");
  EXPECT_EQ(f.xxx2_tranz__x->caption(), "Tranzactionare ofertã cod OAZI");
  EXPECT_EQ(f.xxx2_ster_x->caption(), "Stergere ofertã cod OAZI");
}

TEST_F(StateOperationsTest, TheAccountUserSeesTheItemsAgainAfterARowChangeAndIsRefused) {
  utilizator_curent = "user";
  Form2& f = searched();
  // This call hides the item for the account, but the next row change shows it again. Visibility
  // is thus no barrier, and the refusal has to come from the command itself.
  f.test_user1();
  EXPECT_FALSE(f.xxoptranz->isVisible());
  f.Timer6->setEnabled(true);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !f.Timer6->isEnabled(); }));
  EXPECT_TRUE(f.xxoptranz->isVisible());
  EXPECT_TRUE(f.xdeletelinie->isVisible());
  boxes.expect(kRefuz, platform::vbOK, "STOP");
  // The signal is emitted in place of a direct call, so the link from the menu item to its handler
  // is tested too. The unchanged count shows that nothing was deleted.
  emit f.xdeletelinie->Click();
  EXPECT_EQ(count("vanzari"), 3);
}

TEST_F(StateOperationsTest, TwoSelectedRowsHideTheRecordItems) {
  offer("A1");
  Form2& f = searched();
  const platform::db::Recordset& rs = f.Data1->recordset();
  // A1 and V1 are the two rows of the view, and both are marked. The commands act on one record,
  // so their items must vanish while more than one row is selected.
  f.TDBGrid1->addSelBookmark(rs.bookmarkAt(0));
  f.TDBGrid1->addSelBookmark(rs.bookmarkAt(1));
  f.menu_vz_xxx();
  for (ui::MenuItem* m : {f.xpre2, f.xxxout3, f.xcor, f.xxoptranz, f.xdeletelinie, f.xanulare_linie, f.xxxnimic444})
    EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString();
  // Clearing the marks does not bring the items back by itself in this test; the menu method is
  // called again to work out their visibility.
  f.TDBGrid1->clearSelBookmarks();
  f.menu_vz_xxx();
  EXPECT_TRUE(f.xdeletelinie->isVisible());
}

TEST_F(StateOperationsTest, StatusPanelOneFollowsTheSelectors) {
  Form2& f = ui::form<Form2>();
  f.show();
  ASSERT_TRUE(ui::click(f.Option8));
  ASSERT_TRUE(ui::click(f.Option9));
  // Ticking "Operatii anu&late" in the transacted view is possible only from code.
  f.Check5->setEnabled(true);
  f.Check5->setValue(1);
  f.xxxanulate->setItemChecked(true);
  // The panel is rewritten by a direct call, since the tick and the menu mark were set from code.
  // The text is put together from the table, the transacted state and the cancelled state.
  f.afish_status1();
  EXPECT_EQ(f.StatusBar1->panelText(1), "Cereri tranzactionate anulate");
  // Both table selectors are switched off, a state in which the text has no table to name, so the
  // panel must be empty even though the other selectors are still set.
  f.Option8->setValue(false);
  f.Option7->setValue(false);
  f.afish_status1();
  EXPECT_EQ(f.StatusBar1->panelText(1), QString()) << "no table selected";
}
