// The exchange-rate register: opening, the grid, taking a row into the boxes, Add,
// Modify, Delete and Cancel with their checks and messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>

#include "offers/offers_window.h"
#include "platform/format.h"
#include "rates/rate_chart.h"

#include "platform/msgbox.h"
#include "rates/rate_rules.h"
#include "rates_support.h"
#include "support/text_roads.h"

using namespace rates_test;
using platform::vbNo;
using platform::vbYes;

namespace {

// The one text expected from both Add and Modify when neither box would give a rate to store.
const QString kNoRate = QString::fromUtf8("Nu existã nici un curs valutar introdus!");

}  // namespace

// Leaves the form exactly as loading sets it, so the checks describe the entry state: newest date
// first, grid on row 0, Add as the only enabled and default button. The other tests start from
// here, and several rely on the row numbers this order gives: 01/03 is row 0, 29/02 row 1, 20/02
// row 2, 10/02 row 3.
TEST_F(RatesTest, OpensWithTheRegisterLatestFirstAndTheEntryState) {
  Form4& f = open();
  EXPECT_EQ(f.caption(), QString::fromUtf8("Evidentã curs valutar"));
  EXPECT_EQ(gridDates(f), (QStringList{"01/03/2024", "29/02/2024", "20/02/2024", "10/02/2024"}));
  EXPECT_EQ(f.TDBGrid1->row(), 0);
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
  EXPECT_EQ(f.TDBGrid1->column(2)->foreColor()->value(), 0xFF);
  EXPECT_EQ(f.TDBGrid1->column(3)->foreColor()->value(), 0xFF0000);
  // Rates in the program's own number form, whatever the system locale (German here).
  EXPECT_EQ(f.TDBGrid1->column(2)->cellText(0), QStringLiteral("3.2"));
  EXPECT_EQ(f.TDBGrid1->column(3)->cellText(1), QStringLiteral("3.85"));
  // Three visible columns, each a third of the grid less 250 twips.
  const double third = ui::width(f.TDBGrid1) / 3 - 250;
  // Column 0 is left out because it is hidden and takes no share of the width.
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(f.TDBGrid1->column(c)->width(), third, 15);
  EXPECT_FALSE(f.TDBGrid1->allowUpdate());
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_FALSE(f.Command2->isEnabled());
  EXPECT_FALSE(f.Command3->isEnabled());
  EXPECT_FALSE(f.Command4->isEnabled());
  // The default button follows the state of the form: Command1 in the entry state, Command2 once a
  // row has been taken.
  EXPECT_EQ(f.defaultButton(), f.Command1);
  EXPECT_EQ(f.Calendar1->value(), QDate::currentDate());
  EXPECT_EQ(f.Frame1->title(), QStringLiteral("Cursul valutar din data ") +
                                   platform::Format(QDate::currentDate(), QStringLiteral("dd/mmm/yyyy")));
  EXPECT_EQ(f.var_sortare, QStringLiteral("DESC"));
  EXPECT_EQ(f.poz_chart, 1);
  // 95 % of the screen's width and 85 % of its height.
  EXPECT_NEAR(ui::width(&f), 0.95 * ui::screenWidth(), 30);
  EXPECT_NEAR(ui::height(&f), 0.85 * ui::screenHeight(), 30);
}

TEST_F(RatesTest, AnUnreachableDatabaseGivesTheMessageAndNoWindow) {
  // The file has to go before the form is shown, since showing it is what connects to the
  // database. The expected message is queued before show() for the same reason.
  QFile::remove(folder.dbPath());
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK,
               QStringLiteral("Eroare de conectare"));
  Form4& f = ui::form<Form4>();
  f.show();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_FALSE(f.isVisible());
  // Asked through the form registry as well as through the reference, so a form that stayed
  // registered after the failed load would be caught.
  EXPECT_FALSE(ui::isLoaded<Form4>());
}

TEST_F(RatesTest, AddStoresTheRatesAsNumbersAndShowsTheNewDateFirst) {
  Form4& f = open();
  const QDate d(2024, 3, 5);
  f.Calendar1->setValue(d);
  // Typed key by key rather than set with setText, so the text also passes the typing rule of the
  // box.
  ui::typeText(f.Text1, QStringLiteral("4.1234"));
  ui::typeText(f.Text2, QStringLiteral("4.9"));
  ui::click(f.Command1);
  auto [usd, euro] = stored(d);
  EXPECT_EQ(usd.typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(usd.toDouble(), 4.1234);
  EXPECT_DOUBLE_EQ(euro.toDouble(), 4.9);
  EXPECT_EQ(gridDates(f).value(0), QStringLiteral("05/03/2024"));
  EXPECT_EQ(f.TDBGrid1->row(), 0);
  EXPECT_TRUE(f.Text1->text().isEmpty());
  EXPECT_TRUE(f.Text2->text().isEmpty());
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
}

// Rounding decides only whether a rate is stored, not which number is stored. 0.4 rounds to 0 and
// leaves the column Null, while 0.5 is kept and stored as 0.5, not as 1. Each case has one usable
// rate, because Add refuses when both would be empty.
TEST_F(RatesTest, AddLeavesEmptyARateThatIsEmptyOrRoundsToZero) {
  struct Case {
    QString usd, euro;
    QVariant wantUsd, wantEuro;
  };
  const Case cases[] = {
      {"", "4.5", QVariant(), 4.5},
      {"0", "4.5", QVariant(), 4.5},
      {"0.4", "4.5", QVariant(), 4.5},
      {"4.25", "", 4.25, QVariant()},
      {"0.5", "4.5", 0.5, 4.5},
  };
  Form4& f = open();
  // Every case gets a day of its own, since Add refuses a date that already has a row.
  QDate d(2024, 4, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usd.toStdString() + " / " + c.euro.toStdString());
    f.Calendar1->setValue(d);
    f.Text1->setText(c.usd);
    f.Text2->setText(c.euro);
    f.Command1_Click();
    auto [usd, euro] = stored(d);
    EXPECT_EQ(usd.isValid(), c.wantUsd.isValid());
    EXPECT_EQ(euro.isValid(), c.wantEuro.isValid());
    if (c.wantUsd.isValid()) {
      EXPECT_DOUBLE_EQ(usd.toDouble(), c.wantUsd.toDouble());
    }
    if (c.wantEuro.isValid()) {
      EXPECT_DOUBLE_EQ(euro.toDouble(), c.wantEuro.toDouble());
    }
    d = d.addDays(1);
  }
}

TEST_F(RatesTest, AddAndModifyRefuseWhenNeitherRateWouldBeStored) {
  Form4& f = open();
  const QDate d(2024, 4, 2);
  struct Case {
    const char* usd;
    const char* euro;
  };
  // Four ways to have no rate: both boxes empty, a zero, a lone point (read as 0), and two values
  // that each round to 0.
  for (const Case& c : {Case{"", ""}, Case{"0", ""}, Case{".", "0"}, Case{"0.3", "0.2"}}) {
    SCOPED_TRACE(std::string(c.usd) + " / " + c.euro);
    f.Calendar1->setValue(d);
    f.Text1->setText(QString::fromLatin1(c.usd));
    f.Text2->setText(QString::fromLatin1(c.euro));
    // Focus is put elsewhere first, so finding it in Text1 afterwards proves that the refusal
    // moved it there.
    f.Calendar1->setFocus();
    boxes.expect(kNoRate, platform::vbOK, QStringLiteral("STOP"));
    f.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(rowsOn(d), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.Text1);
  }
  // The date stays free for a later Add.
  f.Text1->setText(QStringLiteral("4.3"));
  // Text2 still holds "0.2" from the last case, which Add counts as no rate, so the row is added
  // on the strength of the dollar rate 4.3 alone.
  f.Command1_Click();
  EXPECT_EQ(rowsOn(d), 1);

  // Modify refuses to clear both rates of a row.
  takeRow(f, kFeb20);
  f.Text1->setText(QStringLiteral("0"));
  f.Text2->clear();
  boxes.expect(kNoRate, platform::vbOK, QStringLiteral("STOP"));
  f.Command2_Click();
  // Both old rates must survive and Modify must stay enabled, so that the user can correct the
  // boxes without taking the row again.
  auto [usd, euro] = stored(kFeb20);
  EXPECT_DOUBLE_EQ(usd.toDouble(), 3.12);
  EXPECT_DOUBLE_EQ(euro.toDouble(), 3.82);
  EXPECT_TRUE(f.Command2->isEnabled());
}

TEST_F(RatesTest, AddRefusesADateThatAlreadyHasRates) {
  Form4& f = open();
  // The date's row holds only the EURO rate: it is still refused.
  {
    auto db = folder.open();
    db.execute(QStringLiteral("update valute set usd = null where data = ?"), {kFeb20});
  }
  // 1 March has both rates and 20 February only the EURO one, so the refusal has to rest on the
  // row's existence and not on its dollar value.
  for (const QDate& d : {kMar1, kFeb20}) {
    f.Calendar1->setValue(d);
    f.Text1->setText(QStringLiteral("5"));
    f.Text2->setText(QStringLiteral("6"));
    boxes.expect(QStringLiteral("Valutele din data '") + platform::Format(d, QStringLiteral("dd-mmm-yyyy")) +
                     QStringLiteral("' au fost introduse!"),
                 platform::vbOK, QStringLiteral("STOP"));
    f.Command1_Click();
    EXPECT_EQ(rowsOn(d), 1);
    // The typed rate stays in the box after the refusal, so the user only has to pick another
    // date.
    EXPECT_EQ(f.Text1->text(), QStringLiteral("5"));
  }
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(RatesTest, EveryAccountButAdminIsRefused) {
  Form4& f = open();
  const QDate d(2024, 4, 3);
  // The empty name and "Admin2" are here so that neither a missing account nor one that merely
  // begins like the administrator's gets through.
  for (const char* account : {"user", "", "operator", "Admin2"}) {
    SCOPED_TRACE(account);
    // The account changes while the form is already open, so the handlers must read it at each
    // action and not remember it from the load.
    utilizator_curent = QString::fromLatin1(account);
    f.Calendar1->setValue(d);
    f.Text1->setText(QStringLiteral("4"));
    boxes.expect(QString::fromUtf8("Contul de 'user' nu permite adaugãri în baza de date!"), platform::vbOK,
                 QStringLiteral("STOP"));
    f.Command1_Click();
    EXPECT_EQ(rowsOn(d), 0);
    // The grid's take-over is refused too, for every key.
    boxes.expect(QString::fromUtf8("Nu poti face modificare si/sau stergere dacã nu esti conectat ca administrator!"),
                 platform::vbOK, QStringLiteral("STOP"));
    f.TDBGrid1->view()->setFocus();
    ui::pressKey(f.TDBGrid1->view(), Qt::Key_Return);
    EXPECT_FALSE(f.Command2->isEnabled());
    boxes.expect(QString::fromUtf8("Nu poti face modificare si/sau stergere dacã nu esti conectat ca administrator!"));
    // The popup menu's take-over is a second way into the edit state and must give the same
    // refusal as Enter in the grid.
    f.xprel_x_2_Click();
    EXPECT_FALSE(f.Command2->isEnabled());
  }
  // Modify and Delete, reached in the edit state, refuse as well.
  utilizator_curent = QStringLiteral("admin");
  // The row is taken as admin and the account switched afterwards, because another account cannot
  // reach the edit state. This way the checks inside Modify and Delete are exercised themselves,
  // not just the one at the take-over.
  takeRow(f, kFeb20);
  utilizator_curent = QStringLiteral("user");
  f.Text1->setText(QStringLiteral("9"));
  boxes.expect(QString::fromUtf8("Contul de 'user' nu permite modificarea bazei de date!"), platform::vbOK,
               QStringLiteral("STOP"));
  f.Command2_Click();
  boxes.expect(QString::fromUtf8("Contul de 'user' nu permite stergerea din baza de date!"), platform::vbOK,
               QStringLiteral("STOP"));
  f.Command3_Click();
  EXPECT_DOUBLE_EQ(stored(kFeb20).first.toDouble(), 3.12);
  EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(RatesTest, EnterInTheGridTakesTheRowIntoTheBoxes) {
  Form4& f = open();
  {
    auto db = folder.open();
    db.execute(QStringLiteral("update valute set euro = null where data = ?"), {kFeb20});
  }
  // The update went through a separate connection, so the register has to be read again before the
  // grid can show the Null.
  f.Data1x->refresh();
  takeRow(f, kFeb20);
  EXPECT_EQ(f.Calendar1->value(), kFeb20);
  EXPECT_EQ(f.Text1->text(), QStringLiteral("3.12"));
  // A Null rate gives an empty box, not "0".
  EXPECT_TRUE(f.Text2->text().isEmpty());
  EXPECT_FALSE(f.Command1->isEnabled());
  EXPECT_TRUE(f.Command3->isEnabled());
  EXPECT_TRUE(f.Command4->isEnabled());
  EXPECT_EQ(f.defaultButton(), f.Command2);
  EXPECT_EQ(QApplication::focusWidget(), f.Text1);
  // The ID of the row taken is kept apart from the grid's current row. Modify and Delete depend on
  // it, and it tests as false when no row is taken.
  EXPECT_EQ(f.id_preluat(), idOn(kFeb20));

  // A click in the grid drops the row again.
  f.TDBGrid1->clickCell(1, 1);
  EXPECT_TRUE(f.Text1->text().isEmpty());
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_FALSE(f.Command2->isEnabled());
  EXPECT_FALSE(f.id_preluat());
}

TEST_F(RatesTest, ThePopupTakeOverSetsTheFrameCaption) {
  Form4& f = open();
  // The hook stands in for the user: it is given the menu about to pop up and returns the item to
  // choose. It is removed right after the click, so that no later popup is answered by it.
  ui::setPopupMenuHook([&](ui::MenuItem* menu) {
    EXPECT_EQ(menu, f.xprel_x_1);
    return f.xprel_x_2;
  });
  // Positions count from 0, so 1 is the second row, 29/02/2024.
  f.Data1x->recordset().setAbsolutePosition(1);
  f.TDBGrid1->clickCell(1, 2, Qt::RightButton);
  ui::setPopupMenuHook({});
  EXPECT_EQ(f.Calendar1->value(), kFeb29);
  EXPECT_EQ(f.Frame1->title(), QStringLiteral("Cursul valutar din data 29/feb/2024"));
  EXPECT_TRUE(f.Command2->isEnabled());
}

TEST_F(RatesTest, ModifyActsOnTheRowTakenWhateverRowTheKeysMovedTo) {
  Form4& f = open();
  takeRow(f, kFeb20);
  // Read before the change, so that the test can show afterwards that the same row was updated and
  // not replaced by a new one.
  const qlonglong id = idOn(kFeb20);
  // Page Down moves the grid without dropping the boxes.
  f.TDBGrid1->view()->setFocus();
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_PageDown);
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_Home);
  // Guards the premise: 20/02 is row 2, and if the keys had left the grid there, the test could
  // not tell the row taken from the current row.
  EXPECT_NE(f.TDBGrid1->row(), 2);
  ASSERT_TRUE(f.Command2->isEnabled());
  f.Text1->setText(QStringLiteral("3.5"));
  f.Text2->setText(QStringLiteral("4.5"));
  f.Command2_Click();
  auto [usd, euro] = stored(kFeb20);
  EXPECT_DOUBLE_EQ(usd.toDouble(), 3.5);
  EXPECT_DOUBLE_EQ(euro.toDouble(), 4.5);
  EXPECT_EQ(idOn(kFeb20), id);
  // The other rows are untouched.
  EXPECT_DOUBLE_EQ(stored(kMar1).first.toDouble(), 3.2);
  EXPECT_DOUBLE_EQ(stored(kFeb10).first.toDouble(), 3.1);
  EXPECT_DOUBLE_EQ(stored(kFeb29).first.toDouble(), 3.15);
  // Entry state, the grid on the changed row.
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_FALSE(f.Command2->isEnabled());
  // The register is read again after the change, and its position has to be found by ID. The grid
  // had been moved to another row before Modify was called.
  EXPECT_EQ(f.Data1x->recordset().value(QStringLiteral("ID")).toLongLong(), id);
  EXPECT_EQ(f.TDBGrid1->column(2)->text(), QStringLiteral("3.5"));
}

TEST_F(RatesTest, ModifyMovesARowToAFreeDateAndRefusesATakenOne) {
  Form4& f = open();
  takeRow(f, kFeb20);
  const qlonglong id = idOn(kFeb20);

  // Onto a date that has another row: refused, focus on the date picker.
  f.Calendar1->setValue(kFeb10);
  boxes.expect(QStringLiteral("Valutele din data '10-feb-2024' au fost introduse!"), platform::vbOK,
               QStringLiteral("STOP"));
  f.Command2_Click();
  // Focus goes to the date picker because the date is what has to change. In the refusal for
  // missing rates it goes to the first rate box instead.
  EXPECT_EQ(QApplication::focusWidget(), f.Calendar1);
  EXPECT_EQ(rowsOn(kFeb10), 1);
  EXPECT_TRUE(f.Command2->isEnabled());

  // Onto a free date: the row keeps its ID; an emptied box clears its rate.
  const QDate freeDay(2024, 2, 21);
  // The refused attempt left the edit state in place, so the same row can be moved on without
  // being taken again.
  f.Calendar1->setValue(freeDay);
  // Emptying the dollar box is allowed here because the EURO rate 3.82 remains. Clearing both
  // would be refused.
  f.Text1->clear();
  f.Command2_Click();
  EXPECT_EQ(rowsOn(kFeb20), 0);
  EXPECT_EQ(idOn(freeDay), id);
  auto [usd, euro] = stored(freeDay);
  EXPECT_FALSE(usd.isValid());
  EXPECT_DOUBLE_EQ(euro.toDouble(), 3.82);
}

TEST_F(RatesTest, ModifyOnADateWithOffersOrRequestsAsksOnce) {
  Form4& f = open();
  // 1 March has both offers and requests, yet one question covers the two. A separate question for
  // each would be a box the test does not expect.
  const QString warning = QString::fromUtf8(
      "Aceastã modificare va afecta pretul imobilelor introduse in data 01/mar/2024!\r\n"
      "Confirmati totusi aceastã modificare?");
  takeRow(f, kMar1);
  f.Text1->setText(QStringLiteral("3.3"));
  boxes.expect(warning, vbNo, QStringLiteral("INFO"));
  f.Command2_Click();
  EXPECT_DOUBLE_EQ(stored(kMar1).first.toDouble(), 3.2);
  // After a No the form stays in the edit state with 3.3 still typed, which is why the second
  // click below needs no new take-over.
  EXPECT_TRUE(f.Command2->isEnabled());
  EXPECT_EQ(f.Text1->text(), QStringLiteral("3.3"));

  boxes.expect(warning, vbYes, QStringLiteral("INFO"));
  f.Command2_Click();
  EXPECT_DOUBLE_EQ(stored(kMar1).first.toDouble(), 3.3);
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(boxes.shown().size(), 2u);
  // The expectations above give text, answer and title, so the buttons and the icon are read from
  // the box that was shown.
  EXPECT_EQ(boxes.shown()[0].buttons(), platform::vbYesNo);
  EXPECT_EQ(boxes.shown()[0].icon(), 0);
}

TEST_F(RatesTest, DeleteNamesChecksAndRepositionsOnTheDateOfItsRow) {
  Form4& f = open();
  takeRow(f, kFeb29);
  // Kept from before the deletion, because afterwards the date no longer leads to the row.
  const qlonglong id = idOn(kFeb29);
  // The picked date and the grid's row change after the take-over; Delete still acts on
  // the row taken, and names its date.
  f.Calendar1->setValue(kFeb10);
  f.TDBGrid1->view()->setFocus();
  ui::pressKey(f.TDBGrid1->view(), Qt::Key_End);
  const QString ask = QString::fromUtf8("Confirmati stergerea cursurilor valutare din data de '29/feb/2024'?");
  // No to the first question ends the deletion at once: the warning about offers and requests must
  // not appear, and none is queued.
  boxes.expect(ask, vbNo, QStringLiteral("INFO"));
  f.Command3_Click();
  EXPECT_EQ(rowsOn(kFeb29), 1);

  const QString warning = QString::fromUtf8(
      "Aceastã stergere va afecta pretul imobilelor introduse în data 29/feb/2024!\r\n"
      "Confirmati totusi aceastã stergere?");
  // The order matters: first the confirmation for the date, then the warning because 29 February
  // has an offer and a request. A No to the second still deletes nothing.
  boxes.expect(ask, vbYes, QStringLiteral("INFO")).expect(warning, vbNo, QStringLiteral("INFO"));
  f.Command3_Click();
  EXPECT_EQ(rowsOn(kFeb29), 1);

  boxes.expect(ask, vbYes).expect(warning, vbYes);
  f.Command3_Click();
  EXPECT_EQ(rowsOn(kFeb29), 0);
  // Looked up by ID too, so a row that had only been moved to another day would not pass as
  // deleted.
  EXPECT_EQ(testing_support::scalar(folder, QStringLiteral("select count(*) from valute where ID = ?"), {id}).toInt(),
            0);
  EXPECT_EQ(rowsOn(kFeb10), 1);
  EXPECT_EQ(boxes.pending(), 0);
  // The register stands on the latest remaining date before the deleted one.
  EXPECT_EQ(gridDates(f), (QStringList{"01/03/2024", "20/02/2024", "10/02/2024"}));
  // 20/02 is the nearest date before the deleted 29/02. Landing on the first row, 01/03, would
  // mean that the position was lost when the register was read again.
  EXPECT_EQ(f.Data1x->recordset().value(QStringLiteral("data")).toDate(), kFeb20);
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_FALSE(f.Command3->isEnabled());
  // Timer1 and Timer4
  EXPECT_TRUE(testing_support::waitUntil([&f] { return !f.Timer1->isEnabled() && !f.Timer4->isEnabled(); }));
  // Checked only after both timers have stopped, so this is the final state of the grid and not
  // one in the middle of the redraw.
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
  EXPECT_FALSE(f.Timer1->isEnabled());
  EXPECT_FALSE(f.Timer4->isEnabled());
}

TEST_F(RatesTest, DeletingTheOnlyRowLeavesAnEmptyGridAndHidesTheChart) {
  {
    auto db = folder.open();
    // Done before the form opens, so the register is loaded with a single row, the one for 20
    // February.
    db.execute(QStringLiteral("delete from valute where data <> ?"), {kFeb20});
  }
  Form4& f = open();
  f.Calendar1->setValue(kFeb20);
  f.face_tabel();
  // The chart has to be visible first, or finding it hidden after the deletion would prove
  // nothing.
  EXPECT_FALSE(f.MSChart1->isHidden());
  takeRow(f, kFeb20);
  // One question is enough here, because 20 February has no offers or requests and so brings no
  // warning.
  boxes.expect(QStringLiteral("Confirmati stergerea cursurilor valutare din data de '20/feb/2024'?"), vbYes, QStringLiteral("INFO"));
  f.Command3_Click();
  EXPECT_EQ(f.TDBGrid1->rowCount(), 0);
  EXPECT_TRUE(f.MSChart1->isHidden());
  EXPECT_TRUE(f.Label1->isHidden());
  // A right click on the empty grid shows no menu.
  bool popped = false;
  ui::setPopupMenuHook([&](ui::MenuItem*) {
    // The flag records that a menu came up, and returning nullptr chooses nothing from it. The
    // hook refers to a local variable, so it is cleared before the test ends.
    popped = true;
    return nullptr;
  });
  f.TDBGrid1_MouseUp(2);
  ui::setPopupMenuHook({});
  EXPECT_FALSE(popped);
}

TEST_F(RatesTest, CancelReturnsToTheEntryState) {
  Form4& f = open();
  // A row is taken first, so that each check below sees a change made by Cancel and not what
  // loading the form left.
  takeRow(f, kFeb10);
  f.Command4_Click();
  EXPECT_TRUE(f.Text1->text().isEmpty());
  EXPECT_TRUE(f.Text2->text().isEmpty());
  EXPECT_TRUE(f.Command1->isEnabled());
  EXPECT_FALSE(f.Command2->isEnabled());
  EXPECT_FALSE(f.Command3->isEnabled());
  EXPECT_FALSE(f.Command4->isEnabled());
  EXPECT_EQ(f.defaultButton(), f.Command1);
  EXPECT_FALSE(f.id_preluat());
}

TEST_F(RatesTest, HeaderClicksSortAlternatelyAndKeepTheCurrentRow) {
  Form4& f = open();
  f.Data1x->recordset().setAbsolutePosition(2);  // 20/02/2024
  const qlonglong id = idOn(kFeb20);
  // A heading click sorts in the direction held by var_sortare and then flips it for the next
  // click. Loading leaves DESC, so this one sorts descending and leaves ASC.
  f.TDBGrid1->clickHeading(2);  // usd, descending
  // The order looks unchanged because the dollar rates fall with the dates: 3.2, 3.15, 3.12, 3.1.
  EXPECT_EQ(gridDates(f), (QStringList{"01/03/2024", "29/02/2024", "20/02/2024", "10/02/2024"}));
  EXPECT_EQ(f.Data1x->recordset().value(QStringLiteral("ID")).toLongLong(), id);
  EXPECT_EQ(f.var_sortare, QStringLiteral("ASC"));
  // The direction is shared by all headings: this is the first click on the date column, yet it
  // sorts ascending because the click on usd used up DESC.
  f.TDBGrid1->clickHeading(1);  // data, ascending
  EXPECT_EQ(gridDates(f), (QStringList{"10/02/2024", "20/02/2024", "29/02/2024", "01/03/2024"}));
  EXPECT_EQ(f.Data1x->recordset().value(QStringLiteral("ID")).toLongLong(), id);
  // The current row follows its ID and not its place: 20/02 was row 2 in descending order and is
  // row 1 in ascending order.
  EXPECT_EQ(f.TDBGrid1->row(), 1);
  EXPECT_EQ(f.var_sortare, QStringLiteral("DESC"));
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
  EXPECT_EQ(f.TDBGrid1->column(2)->foreColor()->value(), 0xFF);
  EXPECT_EQ(f.TDBGrid1->column(3)->foreColor()->value(), 0xFF0000);
  EXPECT_TRUE(f.TDBGrid1->isVisible());
  // A column resized by the user keeps ID hidden.
  f.TDBGrid1->resizeColumnByUser(1, 2000);
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
}

TEST_F(RatesTest, TheDefaultButtonFollowsTheGridsFocus) {
  Form4& f = open();
  f.TDBGrid1->view()->setFocus();
  ui::processEvents();
  // In the grid Enter takes the row into the boxes, so no button may be the default there and
  // claim the key.
  EXPECT_EQ(f.defaultButton(), nullptr);
  f.Text1->setFocus();
  ui::processEvents();
  EXPECT_EQ(f.defaultButton(), f.Command1);
  takeRow(f, kFeb10);
  f.TDBGrid1->view()->setFocus();
  f.Text2->setFocus();
  ui::processEvents();
  // Leaving the grid brings back the default button of the current state. A row is taken, so it is
  // Command2 and not Command1.
  EXPECT_EQ(f.defaultButton(), f.Command2);
}

TEST_F(RatesTest, TheRateBoxesTakeDigitsAndOnePointWithFourDecimals) {
  Form4& f = open();
  // Typed key by key, so the first four decimals enter and only the 7 is dropped.
  ui::typeText(f.Text1, QStringLiteral("12.34567"));
  EXPECT_EQ(f.Text1->text(), QStringLiteral("12.3456"));
  // None of these keys enters: the point because there already is one, the comma because it counts
  // as a point, the rest because they are not digits.
  ui::typeText(f.Text1, QStringLiteral(".-,a "));
  EXPECT_EQ(f.Text1->text(), QStringLiteral("12.3456"));
  ui::pressKey(f.Text1, Qt::Key_Backspace);
  EXPECT_EQ(f.Text1->text(), QStringLiteral("12.345"));
  // Digits before the point are not limited.
  f.Text1->setText(QStringLiteral("3.1234"));
  // The four decimals are full, but with the caret before the point the 9 joins the whole part,
  // giving 93.1234.
  f.Text1->setCursorPosition(0);
  ui::typeText(f.Text1, QStringLiteral("9"));
  EXPECT_EQ(f.Text1->text(), QStringLiteral("93.1234"));
}

TEST(RateRules, TypingRule) {
  struct Case {
    const char* text;
    int caret;
    const char* typed;
    const char* enters;  // nullptr: refused
  };
  // Each row gives the text in the box, the caret, what is typed or pasted and what enters. With
  // "1.2345" a 6 at the end would be a fifth decimal and is refused, while a 7 at the start is
  // taken. A comma enters as a point, so "4,65,1" is refused for having two. "4.12345" is refused
  // whole, not cut to four decimals.
  const Case cases[] = {
      {"", 0, "5", "5"},           {"", 0, ".", "."},         {"1.2", 3, ".", nullptr},
      {"12", 2, "-", nullptr},     {"1.2", 3, ",", nullptr},  {"12", 2, "a", nullptr},
      {"1.2345", 6, "6", nullptr}, {"1.2345", 0, "7", "7"},   {"1.234", 5, "5", "5"},
      {"12", 2, " ", nullptr},     {"12", 2, "/", nullptr},   {"12", 2, ",", "."},
      {"", 0, "4,6512", "4.6512"}, {"", 0, "4,65,1", nullptr}, {"", 0, "4.12345", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " typed " + c.typed);
    // The third argument is the length of the selection, 0 here because nothing is selected.
    const VerdictSchimbare v = schimbare_curs(QString::fromLatin1(c.text), c.caret, 0, QString::fromLatin1(c.typed));
    EXPECT_EQ(v.inserat, c.enters ? std::optional<QString>(QString::fromLatin1(c.enters)) : std::nullopt);
    // The verdict has two halves that must agree: a reason is given exactly when nothing is
    // inserted.
    EXPECT_EQ(v.motiv.isEmpty(), c.enters != nullptr);
  }
  // A second point is refused even inside a selection it would replace.
  EXPECT_EQ(schimbare_curs(QStringLiteral("1.5"), 1, 1, QStringLiteral(".")).inserat, std::nullopt);
  EXPECT_EQ(schimbare_curs(QString(), 0, 0, QStringLiteral("4.12345")).motiv,
            QStringLiteral("Textul '4.12345' nu a fost introdus. Se pot introduce cel mult 4 zecimale!"));
  // Backspace and the editing keys work; Enter and other control keys are dropped.
  for (int k : {8, 1, 3, 22, 24, 25, 26, int('5'), int('-')}) EXPECT_EQ(tasta_curs(k), k) << k;
  // The key filter returns the code itself for a key it lets through and 0 for one it drops. It is
  // only the first of two checks: it lets '-' through, and schimbare_curs then refuses it.
  for (int k : {13, 27, 9, 2}) EXPECT_EQ(tasta_curs(k), 0) << k;
}

// Reading and writing mirror each other: an empty box or a lone point reads as 0, and Null is
// written as an empty text. Written rates are rounded to four decimals, so 4.12345678 gives
// 4.1235, and carry no trailing zeros, so 4.0 gives "4".
TEST(RateRules, NumbersInTheProgramsOwnForm) {
  EXPECT_DOUBLE_EQ(valoare_curs(QStringLiteral("4.1234")), 4.1234);
  EXPECT_DOUBLE_EQ(valoare_curs(QString()), 0);
  EXPECT_DOUBLE_EQ(valoare_curs(QStringLiteral(".")), 0);
  EXPECT_EQ(text_curs(3.2), QStringLiteral("3.2"));
  EXPECT_EQ(text_curs(4.12345678), QStringLiteral("4.1235"));
  EXPECT_EQ(text_curs(12345.5), QStringLiteral("12345.5"));
  EXPECT_EQ(text_curs(4.0), QStringLiteral("4"));
  EXPECT_EQ(text_curs(QVariant()), QString());
  EXPECT_TRUE(curs_stocat_la_adaugare(QStringLiteral("0.5")));
  EXPECT_FALSE(curs_stocat_la_adaugare(QStringLiteral("0.49")));
  // Modify has a looser test than Add: 0.49 is stored here, although Add would round it to 0 and
  // leave the rate empty. A lone point counts as no rate for both.
  EXPECT_TRUE(curs_stocat_la_modificare(QStringLiteral("0.49")));
  EXPECT_FALSE(curs_stocat_la_modificare(QStringLiteral(".")));
}

TEST_F(RatesTest, ParityIsRecomputedOnlyWhenTheLineNamesTheChangedDate) {
  Form1& offers = ui::form<Form1>();
  ASSERT_TRUE(offers.setUp());
  offers.DTPicker1->setValue(QDate(2024, 3, 5));
  // The recomputation also needs records loaded in Data4, so a source is set before the first
  // check and emptied later to test that condition by itself.
  offers.Data4->setRecordSource(QStringLiteral("select * from vanzari"));
  // The offers window's own parity line, in the panel the register reads.
  offers.paritate();
  EXPECT_EQ(offers.StatusBar1->panelText(2), QStringLiteral("Curs valutar neintrodus pentru 05/mar/2024"));
  Form4& f = open();
  f.Calendar1->setValue(QDate(2024, 3, 5));
  f.Text1->setText(QStringLiteral("4"));
  f.Text2->setText(QStringLiteral("4.8"));
  f.Command1_Click();
  // 4.8 / 4 = 1.2. The line named 05/mar/2024 as having no rate, so adding the rates for that date
  // must refresh it.
  EXPECT_EQ(offers.StatusBar1->panelText(2), QStringLiteral("Paritate EURO/USD = 1.2 din 05/mar/2024"));

  // A line the recomputation would change shows whether it ran.
  QString line;
  auto setLine = [&](const QString& text) {
    line = text;
    offers.StatusBar1->setPanelText(2, text);
  };
  // Works because a recomputed line is about the date in DTPicker1, 5 March, and so cannot equal
  // any of the texts set through setLine.
  auto parityRan = [&] { return offers.StatusBar1->panelText(2) != line; };
  // Another date on the line: nothing recomputed.
  setLine(QStringLiteral("Paritate EURO/USD din 06/mar/2024"));
  takeRow(f, kFeb10);
  f.Text1->setText(QStringLiteral("3.11"));
  f.Command2_Click();
  EXPECT_FALSE(parityRan());
  // No records loaded: nothing recomputed either.
  offers.Data4->setRecordSource(QString());
  // The line now names the date being changed, so only the missing records can be what stops the
  // recomputation.
  setLine(QStringLiteral("10/feb/2024"));
  takeRow(f, kFeb10);
  f.Text1->setText(QStringLiteral("3.12"));
  f.Command2_Click();
  EXPECT_FALSE(parityRan());

  // A row moved away from the date on the line recomputes it too.
  offers.Data4->setRecordSource(QStringLiteral("select * from vanzari"));
  takeRow(f, kFeb10);
  // The line still reads 10/feb/2024. The row goes to 11 February, so only the date it leaves
  // matches, and that has to be enough.
  f.Calendar1->setValue(QDate(2024, 2, 11));
  f.Command2_Click();
  EXPECT_TRUE(parityRan());
  // The fixture's destructor unloads Form4 only, so the offers form has to be unloaded here.
  ui::unload<Form1>();
}

TEST_F(RatesTest, EscClosesTheWindowAfterItsTimer) {
  Form4& f = open();
  f.Text1->setFocus();
  ui::pressKey(f.Text1, Qt::Key_Escape);
  // Closing has two steps: the form is hidden at once but stays loaded until its timer fires. The
  // wait below covers the second step.
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(ui::isLoaded<Form4>());
  EXPECT_TRUE(testing_support::waitUntil([] { return !ui::isLoaded<Form4>(); }));
  // Opened again, it starts from the load's values.
  Form4& g = open();
  EXPECT_EQ(g.var_sortare, QStringLiteral("DESC"));
  EXPECT_EQ(g.MSChart1->chartType(), 3);
}

namespace {
// A main window with the "&Utilitãti" menu that the register's unload enables again.
class TestMainWindow : public platform::ui::MdiForm {
 public:
  // Keeps the menu item, so that the test can disable it and see whether closing the register
  // enabled it again.
  TestMainWindow() { util = addMenu(QStringLiteral("xxxutilxxxw"), QString::fromUtf8("&Utilitãti")); }
  platform::ui::MenuItem* util;
};
}  // namespace

TEST_F(RatesTest, EveryCloseEnablesTheMainWindowsUtilitiesMenu) {
  auto& main = ui::form<TestMainWindow>();
  // The three ways out are the button, the menu item and the window's own close.
  for (int path = 0; path < 3; ++path) {
    SCOPED_TRACE(path);
    // Disabled again on every pass, or the enabling done by an earlier one would satisfy the
    // check.
    main.util->setEnabled(false);
    Form4& f = open();
    if (path == 0) ui::click(f.Command55);
    if (path == 1) ui::chooseMenuItem(f.xxxies);
    // The button and the menu item unload the form later, so the test waits for them. close()
    // needs no such wait.
    if (path == 0 || path == 1) testing_support::waitUntil([] { return !ui::isLoaded<Form4>(); });
    if (path == 2) f.close();  // the window's own close box
    ui::processEvents();
    EXPECT_FALSE(ui::isLoaded<Form4>());
    EXPECT_TRUE(main.util->isEnabled());
  }
  ui::unload<TestMainWindow>();
}

// Every road into a rate box goes through its typing rule: a text the rule would not let
// the user type is refused whole, with the reason shown beside the box; Ctrl+V and the
// box's menu paste as Shift+Insert does; the rate stored is the one the box shows.
TEST_F(RatesTest, PastedTextPassesTheTypingRule) {
  using testing_support::Road;
  Form4& f = open();
  // A paste is judged as one text, typing key by key, so the results differ: pasted "1.2.3" leaves
  // the box empty, while typed it loses only the second point and gives 1.23.
  const struct {
    const char* pasted;
    const char* kept;  // typed, the keys the rule takes
    const char* typed;
  } cases[] = {{"4,95", "4.95", "4.95"},   {"4.95", "4.95", "4.95"},    {"4.12345", "", "4.1234"},
               {"1.2.3", "", "1.23"},      {"1,2.3", "", "1.23"},       {"12", "12", "12"},
               {"a1", "", "1"},            {"4,12345", "", "4.1234"},   {"-4.6", "", "4.6"}};
  int zile = 0;
  for (Road road : testing_support::kRoads) {
    // Passed over here and reported by the skip at the end, so the roads that are available are
    // still tested.
    if (!testing_support::roadAvailable(road)) continue;
    SCOPED_TRACE(testing_support::roadName(road));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.pasted);
      f.Text1->clear();
      ASSERT_TRUE(testing_support::enterText(f.Text1, QString::fromLatin1(c.pasted), road));
      const QString aratat = f.Text1->text();
      EXPECT_EQ(aratat, QString::fromLatin1(road == Road::Typed ? c.typed : c.kept));
      if (road != Road::Typed && QString::fromLatin1(c.kept).isEmpty()) {
        EXPECT_TRUE(f.Text1->toolTip().startsWith(QStringLiteral("Textul '"))) << f.Text1->toolTip().toStdString();
      }
      // Stored on a day of its own, the rate is the number the box shows, or none.
      const QDate zi = QDate(2025, 1, 1).addDays(zile++);
      // The day counter runs on across roads and cases, because Add would refuse a day used
      // before.
      f.Calendar1->setValue(zi);
      // A valid EURO rate lets Add go through even when the paste was refused and the dollar box
      // is empty. The dollar column must then be Null.
      f.Text2->setText(QStringLiteral("4.1"));
      ASSERT_TRUE(ui::click(f.Command1));
      ASSERT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text.toStdString();
      const QVariant usd = testing_support::scalar(folder, "select usd from valute where data = ?", {zi});
      EXPECT_EQ(usd.isValid(), !aratat.isEmpty());
      if (!aratat.isEmpty()) {
        EXPECT_DOUBLE_EQ(usd.toDouble(), aratat.toDouble());
      }
    }
  }
  // Ctrl+A selects the rate and Ctrl+C copies it.
  f.Text1->setText(QStringLiteral("4.6512"));
  f.Text1->setFocus();
  ui::pressKey(f.Text1, Qt::Key_A, Qt::ControlModifier);
  ui::pressKey(f.Text1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4.6512"));
  // Comes last on purpose: GTEST_SKIP leaves the test, so everything that can run has run by then.
  if (const std::string missing = testing_support::missingRoads(); !missing.empty()) GTEST_SKIP() << missing;
}

// A rate typed with the Romanian decimal sign is stored as that rate, never as a number
// ten thousand times larger; Ctrl+A selects the whole box.
TEST_F(RatesTest, ACommaTypedInARateIsItsDecimalPoint) {
  Form4& f = open();
  const QDate d(2024, 3, 5);
  f.Calendar1->setValue(d);
  f.Text1->setFocus();
  // Gives Ctrl+A something to select. If the selection failed, the digits typed next would follow
  // the 9 and give 94.6512.
  ui::typeText(f.Text1, QStringLiteral("9"));
  ui::pressKey(f.Text1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(f.Text1->selectedText(), QStringLiteral("9"));
  ui::typeText(f.Text1, QStringLiteral("4,6512"));  // over the selection
  ui::typeText(f.Text2, QStringLiteral("4,9876"));
  EXPECT_EQ(f.Text1->text(), QStringLiteral("4.6512"));
  ui::pressKey(f.Text2, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(f.Text2->selectedText(), QStringLiteral("4.9876"));
  ui::click(f.Command1);
  auto [usd, euro] = stored(d);
  EXPECT_DOUBLE_EQ(usd.toDouble(), 4.6512);
  EXPECT_DOUBLE_EQ(euro.toDouble(), 4.9876);
}

TEST_F(RatesTest, TheUsersColumnWidthsSurviveResizesAndRereads) {
  Form4& f = open();
  f.TDBGrid1->resizeColumnByUser(1, 2500);
  // Read after the user's resize, as the width that the other columns must keep as well.
  const double usd = f.TDBGrid1->column(2)->width();
  ui::setWidth(&f, ui::width(&f) - 1500);
  // The handler is called directly, so the check does not depend on when the resize event arrives.
  // Sharing out the narrower grid in thirds again would change both widths.
  f.Form_Resize();
  EXPECT_NEAR(f.TDBGrid1->column(1)->width(), 2500, 15);
  EXPECT_NEAR(f.TDBGrid1->column(2)->width(), usd, 15);
  // After an Add the register is read again: the widths stay.
  f.Calendar1->setValue(QDate(2024, 3, 5));
  f.Text1->setText(QStringLiteral("4"));
  f.Command1_Click();
  EXPECT_NEAR(f.TDBGrid1->column(1)->width(), 2500, 15);
  EXPECT_FALSE(f.TDBGrid1->column(0)->visible());
}
