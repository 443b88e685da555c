// Two workstations on one register: the row one of them took into the boxes and the other
// changed or deleted meanwhile is never written over. "&Modificare" and "&Stergere" act on
// the row as it was taken, checked before any question: changed, the reload message and
// the row taken again as stored; gone, said, and the typed rates kept to be added again; a
// day a rate leaves is asked about as the day it goes to.
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "rates_support.h"

using namespace rates_test;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

namespace {

const QDate kMar1(2024, 3, 1);    // rates 3.2 / 3.9; offers and requests
const QDate kFeb20(2024, 2, 20);  // rates 3.12 / 3.82; no records
const QDate kFeb22(2024, 2, 22);  // no rates, no records

const QString kSchimbat =
    QString::fromUtf8("Inregistrarea a fost modificatã de altã statie de lucru! Datele au fost reîncãrcate.");
const QString kDisparut =
    QString::fromUtf8("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã.");

QString intrebareModificare(const char* zi) {
  return QString::fromUtf8("Aceastã modificare va afecta pretul imobilelor introduse in data ") + zi +
         QString::fromUtf8("!\r\nConfirmati totusi aceastã modificare?");
}

}  // namespace

// The row is checked as taken before any question: a row another workstation changed,
// moved to a day with records or deleted is said at once, without asking to confirm a day.
TEST_F(RatesTest, ModifyAndDeleteActOnTheRowAsItWasTaken) {
  const QDate kFeb23(2024, 2, 23);  // no rates; a request
  {
    auto db = folder.open();
    ASSERT_GT(testing_support::insertOffer(db, "cumparari", {{"data", kFeb23}, {"cod", "C23"}}), 0);
  }
  const struct {
    const char* nume;
    QDate zi;                // the day of the row taken
    const char* altaStatie;  // what the other workstation does to the taken row
    bool stergere;           // "&Stergere" (else "&Modificare" with the dollar typed 3.5)
    QString mesaj;
  } cazuri[] = {
      {"changed, then Modificare", kFeb20, "update valute set usd = 9.99 where ID = ?", false, kSchimbat},
      {"moved to another day, then Modificare", kFeb20, "update valute set data = '2024-02-21' where ID = ?", false,
       kSchimbat},
      {"changed on a day with records, then Modificare", kMar1, "update valute set euro = 4.44 where ID = ?", false,
       kSchimbat},
      {"deleted, then Modificare", kFeb20, "delete from valute where ID = ?", false, kDisparut},
      {"changed, then Stergere", kFeb20, "update valute set euro = 4.44 where ID = ?", true, kSchimbat},
      {"moved to a day with records, then Stergere", kFeb20, "update valute set data = '2024-02-23' where ID = ?", true,
       kSchimbat},
      {"deleted, then Stergere", kFeb20, "delete from valute where ID = ?", true, kDisparut},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    Form4& f = open();
    takeRow(f, c.zi);
    const qlonglong id = idOn(c.zi);
    const auto [usd, euro] = stored(c.zi);
    if (!c.stergere) f.Text1->setText(QStringLiteral("3.5"));
    // The other workstation, on a connection of its own.
    {
      platform::db::Database alta = folder.open();
      ASSERT_EQ(alta.execute(QString::fromUtf8(c.altaStatie), {id}), 1);
    }
    const auto inainte = testing_support::scalar(folder, "select count(*) || '|' || group_concat(usd || '/' || euro) "
                                                         "from valute where ID = ?", {id});
    boxes.expect(c.mesaj, vbOK, QStringLiteral("STOP"));
    ASSERT_TRUE(ui::click(c.stergere ? f.Command3 : f.Command2));
    EXPECT_EQ(boxes.pending(), 0);
    // Nothing written: the row read back as the other workstation left it.
    EXPECT_EQ(testing_support::scalar(folder, "select count(*) || '|' || group_concat(usd || '/' || euro) "
                                              "from valute where ID = ?", {id}),
              inainte);
    if (c.mesaj == kSchimbat) {
      // The row taken again as stored: its date and rates in the boxes, the edit state.
      auto db = folder.open();
      auto rs = db.openRecordset("select data, usd, euro from valute where ID = ?", {id});
      ASSERT_EQ(rs.recordCount(), 1);
      const QDate acum = rs.value(0).toDate();
      EXPECT_EQ(f.Calendar1->value(), acum);
      EXPECT_EQ(f.Text1->text().toDouble(), rs.value(1).toDouble());
      EXPECT_EQ(f.Text2->text().toDouble(), rs.value(2).toDouble());
      EXPECT_TRUE(f.Command2->isEnabled());
      EXPECT_EQ(f.id_preluat(), id);
      // A change made now is stored over the row as it stands, after the question of its
      // day when that day has records.
      if (acum == kMar1 || acum == kFeb23)
        boxes.expect(intrebareModificare(acum == kMar1 ? "01/mar/2024" : "23/feb/2024"), vbYes, QStringLiteral("INFO"));
      f.Text1->setText(QStringLiteral("3.6"));
      ASSERT_TRUE(ui::click(f.Command2));
      EXPECT_EQ(boxes.pending(), 0);
      EXPECT_EQ(testing_support::scalar(folder, "select usd from valute where ID = ?", {id}).toDouble(), 3.6);
    } else {
      // Gone: the entry state, the typed rates kept, and Add stores them.
      EXPECT_TRUE(f.Command1->isEnabled());
      EXPECT_FALSE(f.Command2->isEnabled());
      EXPECT_FALSE(f.Command3->isEnabled());
      EXPECT_FALSE(f.id_preluat());
      EXPECT_FALSE(gridDates(f).contains("20/02/2024"));
      EXPECT_EQ(f.Text2->text(), QStringLiteral("3.82"));
      ASSERT_TRUE(ui::click(f.Command1));
      EXPECT_EQ(rowsOn(kFeb20), 1);
      EXPECT_DOUBLE_EQ(stored(kFeb20).second.toDouble(), 3.82);
    }
    ui::unload<Form4>();
    auto db = folder.open();
    ASSERT_GE(db.execute("delete from valute where ID = ? or data in (?, ?, ?)", {id, c.zi, QDate(2024, 2, 21), kFeb23}),
              0);
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, ?, ?)", {c.zi, usd, euro}), 1);
  }
}

// A rate moved to another day touches both days' prices: the question is asked for each
// day that has offers or requests, the day it goes to and the day it leaves; No to either
// writes nothing.
TEST_F(RatesTest, ModifyToAnotherDayAsksForTheDayTheRateLeaves) {
  {
    auto db = folder.open();
    ASSERT_GT(testing_support::insertOffer(db, "cumparari", {{"data", QDate(2024, 2, 23)}, {"cod", "C23"}}), 0);
  }
  const struct {
    const char* nume;
    QDate zi;
    QStringList intrebari;
  } cazuri[] = {
      {"to a day without records", kFeb22, {intrebareModificare("01/mar/2024")}},
      {"to a day with a request", QDate(2024, 2, 23),
       {intrebareModificare("23/feb/2024"), intrebareModificare("01/mar/2024")}},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    Form4& f = open();
    const qlonglong id = idOn(kMar1);
    for (int nu = 0; nu <= c.intrebari.size(); ++nu) {
      // No to question `nu` (none: Yes to every one).
      takeRow(f, kMar1);
      f.Calendar1->setValue(c.zi);
      for (int i = 0; i < c.intrebari.size() && i <= nu; ++i)
        boxes.expect(c.intrebari[i], i == nu ? vbNo : vbYes, QStringLiteral("INFO"));
      ASSERT_TRUE(ui::click(f.Command2));
      EXPECT_EQ(boxes.pending(), 0);
      const bool scris = nu == c.intrebari.size();
      EXPECT_EQ(idOn(scris ? c.zi : kMar1), id);
      EXPECT_EQ(rowsOn(kMar1), scris ? 0 : 1);
    }
    ui::unload<Form4>();
    ASSERT_EQ(folder.open().execute("update valute set data = ? where ID = ?", {kMar1, id}), 1);
  }
}
