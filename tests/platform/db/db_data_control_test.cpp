// Data controls: refresh, close and open again, and the signals the grids follow.
#include <gtest/gtest.h>

#include <vector>

#include "db_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/sql_literal.h"

using namespace platform::db;

namespace {

// Records the arguments of one int signal (or counts a signal without arguments).
struct Spy {
  std::vector<int> args;
  // The slot holds a pointer to this Spy, so a Spy has to stay where it was built: a copy would
  // take over the recorded arguments but hear no further signals. It must exist before the call it
  // watches, since earlier signals are not replayed.
  template <typename Signal>
  Spy(DataControl* d, Signal s) {
    // The control is both sender and context, so a signal sent from the control's own thread runs
    // the lambda before the sending call returns. The tests can therefore check counts right after
    // a call, without an event loop.
    QObject::connect(d, s, d, [this](auto... a) { args.push_back(first(a...)); });
  }
  // Stands in for the missing argument, so a signal such as refreshed or closed still adds one
  // entry and count() works for it too.
  static int first() { return -1; }
  static int first(int v) { return v; }
  int count() const { return static_cast<int>(args.size()); }
  // There is no range check, so the tests assert the count before they read an index.
  int at(int i) const { return args[static_cast<size_t>(i)]; }
};

class DataControlTest : public dbtest::DbTest {
 protected:
  // The base set-up comes first because openDb() relies on it. The connection is local to this
  // method; the controls under test open the file themselves through path_.
  void SetUp() override {
    DbTest::SetUp();
    Database db = openDb();
    createOffers(db);
    run(db, QStringLiteral("create table valute (ID INTEGER PRIMARY KEY AUTOINCREMENT, data DATE, usd DOUBLE, euro DOUBLE)"));
    run(db, QStringLiteral("insert into valute (data, usd, euro) values ('2004-03-01', 3.1, 4.0), "
                           "('2004-03-02', 3.2, 4.1), ('2004-03-03', 3.3, 4.2)"));
  }
};

TEST_F(DataControlTest, RefreshRunsTheRecordSourceAndSignals) {
  DataControl data;
  Spy refreshed(&data, &DataControl::refreshed);
  Spy moved(&data, &DataControl::positionChanged);
  data.setDatabaseName(path_);
  data.setConnect(QStringLiteral("; PWD="));
  // Of the three rows, 2 and 3 March fall in the range. Ascending order puts 2 March first, hence
  // 3.2 as the value read before any move.
  data.setRecordSource(QStringLiteral("select * from valute where Data between ") + sqlDate(QDate(2004, 3, 2)) +
                       QStringLiteral(" and ") + sqlDate(QDate(2004, 3, 31)) + QStringLiteral(" order by data asc"));
  ASSERT_TRUE(data.refresh()) << data.lastError().description.toStdString();
  EXPECT_EQ(refreshed.count(), 1);
  Recordset& rs = data.recordset();
  EXPECT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.value(QStringLiteral("usd")), QVariant(3.2));
  ASSERT_TRUE(rs.moveLast());
  // The spy was connected before refresh(), so a count of exactly one also shows that refresh()
  // itself sent no positionChanged. Positions count from 0: the last of two rows is 1.
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0), 1);
  // A record source naming a table; another refresh keeps the database open.
  data.setRecordSource(QStringLiteral("valute"));
  ASSERT_TRUE(data.refresh());
  EXPECT_EQ(data.recordset().recordCount(), 3);
  EXPECT_EQ(refreshed.count(), 2);
}

TEST_F(DataControlTest, AFailedRefreshKeepsThePreviousRowsAndReportsTheError) {
  DataControl data;
  data.setDatabaseName(path_);
  data.setRecordSource(QStringLiteral("select * from valute"));
  ASSERT_TRUE(data.refresh());
  data.setRecordSource(QStringLiteral("select * from lipsa"));
  EXPECT_FALSE(data.refresh());
  // The 1 is SQLITE_ERROR, which SQLite gives for a table that does not exist. The file itself
  // opened, so the number differs from the kCannotOpen expected below.
  EXPECT_EQ(data.lastError().number, kEngineBase + 1);
  EXPECT_EQ(data.recordset().recordCount(), 3);
  // This control never had a successful refresh, so there are no previous rows to keep and its
  // recordset stays closed.
  DataControl missing;
  missing.setDatabaseName(dir_.filePath(QStringLiteral("db/lipsa.mdb")));
  missing.setRecordSource(QStringLiteral("select * from valute"));
  EXPECT_FALSE(missing.refresh());
  EXPECT_EQ(missing.lastError().number, kCannotOpen);
  EXPECT_FALSE(missing.recordset().isOpen());
}

TEST_F(DataControlTest, CloseReleasesRecordsetAndDatabaseAndRefreshOpensAgain) {
  DataControl data;
  Spy closed(&data, &DataControl::closed);
  data.setDatabaseName(path_);
  data.setRecordSource(QStringLiteral("select * from valute"));
  ASSERT_TRUE(data.refresh());
  data.close();
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(data.recordset().isOpen());
  EXPECT_FALSE(data.database().isOpen());
  EXPECT_EQ(data.recordset().recordCount(), 0);
  data.close();  // closing what is not open does nothing
  EXPECT_EQ(closed.count(), 1);
  ASSERT_TRUE(data.refresh());
  // Closing through the reference, not through the control, must still send closed, so the count
  // goes from 1 to 2.
  data.recordset().close();  // the grids hear of it too
  EXPECT_EQ(closed.count(), 2);
  // Both parts are now closed from outside, and close() has to cope with finding nothing left to
  // close.
  data.database().close();
  data.close();
  // The file is free: it can be replaced while closed, and refresh opens the new one.
  ASSERT_TRUE(QFile::remove(path_));
  // createDatabase() refuses a path that already exists, so the old file has to be removed first.
  ASSERT_TRUE(createDatabase(path_));
  {
    Database db = openDb();
    run(db, QStringLiteral("create table valute (ID INTEGER PRIMARY KEY AUTOINCREMENT, data DATE, usd DOUBLE, euro DOUBLE)"));
  }
  // The new table has no rows, so a count of 0 rather than 3 proves that the new file was opened.
  ASSERT_TRUE(data.refresh());
  EXPECT_EQ(data.recordset().recordCount(), 0);
}

TEST_F(DataControlTest, GridsHearOfChangedInsertedAndRemovedRows) {
  DataControl data(RecordsetKind::Ado);
  Spy changed(&data, &DataControl::rowDataChanged);
  Spy inserted(&data, &DataControl::rowInserted);
  Spy removed(&data, &DataControl::rowRemoved);
  data.setDatabaseName(path_);
  data.setRecordSource(QStringLiteral("select * from valute order by data desc"));
  ASSERT_TRUE(data.refresh());
  Recordset& rs = data.recordset();
  // Descending order makes row 0 the one of 3 March, whose usd goes from 3.3 to 3.35. The signal
  // names the row that was changed, 0, not row 1 to which moveNext() goes.
  rs.setValue(QStringLiteral("usd"), 3.35);
  ASSERT_TRUE(rs.moveNext());  // saves the changed record
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0), 0);
  ASSERT_TRUE(rs.addNew());
  // By date this row would sort first, yet it is reported at index 3, after the existing rows 0 to
  // 2: the open recordset is not sorted again.
  rs.setValue(QStringLiteral("data"), QDate(2004, 3, 4));
  ASSERT_TRUE(rs.update());
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted.at(0), 3);
  // No move is needed before this call, because update() leaves the added record current. Removing
  // it reports the same index, 3.
  ASSERT_TRUE(rs.deleteRecord());
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0), 3);
  // A refresh shows the table as it now is.
  ASSERT_TRUE(data.refresh());
  EXPECT_EQ(data.recordset().recordCount(), 3);
  // The value now comes from a new run of the query, so the edit reached the table and not just
  // the rows in memory.
  EXPECT_EQ(data.recordset().value(QStringLiteral("usd")), QVariant(3.35));
}

TEST(SqlLiteral, QuotesTextAndFormatsNumbersAndDates) {
  EXPECT_EQ(sqlText(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
  EXPECT_EQ(sqlText(QStringLiteral("")), QStringLiteral("''"));
  // A null QString becomes Null while an empty one becomes a quoted empty text, so the two stay
  // distinct in a statement.
  EXPECT_EQ(sqlText(QString()), QStringLiteral("Null"));
  EXPECT_EQ(sqlNumber(12500.5), QStringLiteral("12500.5"));
  EXPECT_EQ(sqlNumber(1e20), QStringLiteral("1E+20"));
  // Negative numbers get parentheses so that a minus sign written before them cannot join theirs.
  EXPECT_EQ(sqlNumber(qint64(-1)), QStringLiteral("(-1)"));
  EXPECT_EQ(sqlNumber(-0.5), QStringLiteral("(-0.5)"));
  EXPECT_EQ(sqlNumber(std::nan("")), QStringLiteral("Null"));
  EXPECT_EQ(sqlDate(QDate(2004, 1, 31)), QStringLiteral("#01/31/2004#"));
  EXPECT_EQ(sqlDate(QDateTime(QDate(2004, 1, 31), QTime(13, 5))), QStringLiteral("#01/31/2004 13:05:00#"));
  EXPECT_EQ(sqlLiteral(QVariant()), QStringLiteral("Null"));
  EXPECT_EQ(sqlLiteral(true), QStringLiteral("True"));
  EXPECT_EQ(sqlLiteral(3), QStringLiteral("3"));
  EXPECT_EQ(sqlLiteral(QStringLiteral("a'b")), QStringLiteral("'a''b'"));
}

TEST_F(DataControlTest, ANegativeNumberAfterAMinusSignStaysANumber) {
  // "1 - -0.5" would be "1 --0.5": the rest of the statement a comment.
  Database db = openDb();
  // For -0.5 the statement is 1 - (-0.5) + 10 = 11.5, and for -2 it is 13. With the rest lost to a
  // comment the result would be 1.
  for (const QVariant& v : {QVariant(-0.5), QVariant(qint64(-2))})
    EXPECT_EQ(db.scalar(QStringLiteral("select 1 -") + sqlLiteral(v) + QStringLiteral(" + 10")).toDouble(),
              11 - v.toDouble());
}

TEST_F(DataControlTest, LiteralsReadBackAsTheSameValues) {
  Database db = openDb();
  // The quotes test the doubling, and the last letter tests that text outside ASCII survives both
  // the insert and the where clause.
  const QString hostile = QString::fromUtf8("x' or '1'='1 ţ");
  run(db, QStringLiteral("insert into vanzari (Client, EURO, data, vizibil) values (") + sqlText(hostile) + u',' +
              sqlNumber(0.1 + 0.2) + u',' + sqlDate(QDate(2004, 12, 31)) + u',' + sqlLiteral(false) + u')');
  Recordset rs = db.openRecordset(QStringLiteral("select * from vanzari where Client = ") + sqlText(hostile));
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.value(QStringLiteral("Client")).toString(), hostile);
  // 0.1 + 0.2 is not exactly 0.3 in binary, so the comparison allows the tiny difference.
  EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("EURO")).toDouble(), 0.3);
  EXPECT_EQ(rs.value(QStringLiteral("data")), QVariant(QDate(2004, 12, 31)));
  EXPECT_EQ(rs.value(QStringLiteral("vizibil")), QVariant(false));
  // Had the stored text been cut at its first quote, this search for x alone would find it.
  EXPECT_EQ(db.openRecordset(QStringLiteral("select * from vanzari where Client = ") + sqlText(QStringLiteral("x"))).recordCount(), 0);
}

}  // namespace

TEST_F(DataControlTest, ARecordSourceMustBeAQueryAndNothingRuns) {
  DataControl data;
  data.setDatabaseName(path_);
  data.setRecordSource(QStringLiteral("valute"));
  ASSERT_TRUE(data.refresh());
  // Action statements given as a record source are refused before they run; the
  // previous rows stay.
  for (const char* sql : {"delete * from valute", "update valute set usd = 0", "drop table valute",
                          "insert into valute (usd) values (1)", "with t as (select 1) delete from valute"}) {
    SCOPED_TRACE(sql);
    // The last statement starts with a with clause, as a query may, so its first word is not
    // enough to tell that it deletes.
    data.setRecordSource(QString::fromLatin1(sql));
    EXPECT_FALSE(data.refresh());
    EXPECT_EQ(data.lastError().number, kNotAQuery);
    EXPECT_EQ(data.recordset().recordCount(), 3);
  }
  Database db = openDb();
  // A separate connection looks at the file itself. All three usd values are above 3, so a delete,
  // a drop or an update to 0 would change this count; the inserted usd of 1 would show in the full
  // count below.
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from valute where usd > 3")).toInt(), 3);
  Recordset rs = db.openRecordset(QStringLiteral("delete from valute"));
  EXPECT_FALSE(rs.isOpen());
  EXPECT_EQ(db.lastError().number, kNotAQuery);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from valute")).toInt(), 3);
}

TEST_F(DataControlTest, TheRecordSourceWithItsValuesIsOneValue) {
  DataControl data;
  data.setDatabaseName(path_);
  data.setRecordSource(QStringLiteral("select * from valute where usd > ?"), {3.15});
  // The source can be read before any refresh, since it is what was set and not what was opened.
  const RecordSource s = data.source();
  EXPECT_EQ(s.text, data.recordSource());
  EXPECT_EQ(s.values, QVariantList{3.15});
  // Reused elsewhere (a re-sort, a print) with its value.
  DataControl other;
  other.setDatabaseName(path_);
  // The added order by follows the placeholder, so the value list still fits. Above 3.15 lie 3.2
  // and 3.3, and descending order puts 3.3 first.
  other.setRecordSource({s.text + QStringLiteral(" order by usd desc"), s.values});
  ASSERT_TRUE(other.refresh()) << other.lastError().description.toStdString();
  EXPECT_EQ(other.recordset().recordCount(), 2);
  EXPECT_EQ(other.recordset().value(QStringLiteral("usd")), QVariant(3.3));
  EXPECT_EQ(other.source(), (RecordSource{s.text + QStringLiteral(" order by usd desc"), s.values}));
}
