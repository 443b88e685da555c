// Recordsets: navigation, fields, finding, adding, editing, deleting, refused writes.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/recordset.h"

using namespace platform::db;

namespace {

class RecordsetTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    db_ = openDb();
    createOffers(db_);
    const QString ins = QStringLiteral("insert into vanzari (data, Client, EURO, etaj, vizibil) values (?,?,?,?,?)");
    run(db_, ins, {QDate(2004, 1, 31), "POPESCU", 12500.0, 2, true});
    run(db_, ins, {QDate(2004, 2, 15), QString::fromUtf8("ŢURCANU"), QVariant(), -1, false});
    run(db_, ins, {QDate(2004, 3, 1), "ionescu", 40000.5, 0, true});
  }
  Recordset all(RecordsetKind kind = RecordsetKind::Dao) {
    Recordset rs = db_.openRecordset(QStringLiteral("select * from vanzari order by ID"), {}, kind);
    EXPECT_TRUE(rs.isOpen()) << rs.lastError().description.toStdString();
    return rs;
  }
  int count() { return db_.scalar(QStringLiteral("select count(*) from vanzari")).toInt(); }
  platform::db::Database db_;
};

TEST_F(RecordsetTest, NavigatesLikeTheClassicRecordset) {
  Recordset rs = all();
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_FALSE(rs.bof());
  EXPECT_FALSE(rs.eof());
  EXPECT_EQ(rs.absolutePosition(), 0);
  EXPECT_EQ(rs.value(QStringLiteral("client")).toString(), QStringLiteral("POPESCU"));
  EXPECT_TRUE(rs.moveNext());
  EXPECT_EQ(rs.value(0).toLongLong(), 2);
  EXPECT_TRUE(rs.moveLast());
  EXPECT_EQ(rs.absolutePosition(), 2);
  EXPECT_TRUE(rs.moveNext());
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.absolutePosition(), -1);
  EXPECT_FALSE(rs.moveNext());
  EXPECT_EQ(rs.lastError().number, kNoCurrentRecord);
  EXPECT_FALSE(rs.value(0).isValid());
  EXPECT_TRUE(rs.movePrevious());
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toLongLong(), 3);
  EXPECT_TRUE(rs.moveFirst());
  EXPECT_TRUE(rs.movePrevious());
  EXPECT_TRUE(rs.bof());
  EXPECT_FALSE(rs.movePrevious());
  EXPECT_TRUE(rs.setAbsolutePosition(1));
  const Recordset::Bookmark mark = rs.bookmark();
  EXPECT_TRUE(rs.moveLast());
  EXPECT_TRUE(rs.setBookmark(mark));
  EXPECT_EQ(rs.value(QStringLiteral("Id")).toLongLong(), 2);
  EXPECT_FALSE(rs.setAbsolutePosition(3));

  Recordset empty = db_.openRecordset(QStringLiteral("select * from vanzari where ID > 100"));
  ASSERT_TRUE(empty.isOpen());
  EXPECT_EQ(empty.recordCount(), 0);
  EXPECT_TRUE(empty.bof());
  EXPECT_TRUE(empty.eof());
  EXPECT_FALSE(empty.moveFirst());
  EXPECT_EQ(empty.lastError().number, kNoCurrentRecord);
}

TEST_F(RecordsetTest, FieldsByPositionAndNameWithTheirTypes) {
  Recordset rs = all();
  ASSERT_EQ(rs.fieldCount(), 12);
  EXPECT_EQ(rs.fieldName(0), QStringLiteral("ID"));
  EXPECT_EQ(rs.fieldName(3), QStringLiteral("Tel client"));
  EXPECT_EQ(rs.fieldIndex(QStringLiteral("TEL CLIENT")), 3);
  EXPECT_EQ(rs.fieldIndex(QStringLiteral("euro/M²")), 7);
  EXPECT_EQ(rs.fieldIndex(QStringLiteral("lipsa")), -1);
  EXPECT_EQ(rs.value(1), QVariant(QDate(2004, 1, 31)));
  EXPECT_EQ(rs.value(QStringLiteral("EURO")), QVariant(12500.0));
  EXPECT_EQ(rs.value(QStringLiteral("etaj")), QVariant(qlonglong(2)));
  EXPECT_EQ(rs.value(QStringLiteral("vizibil")), QVariant(true));
  EXPECT_FALSE(rs.value(QStringLiteral("agent")).isValid());
  EXPECT_FALSE(rs.value(QStringLiteral("lipsa")).isValid());
  EXPECT_EQ(rs.lastError().number, kFieldNotFound);
  // Random access without moving.
  EXPECT_EQ(rs.value(1, 2).toString(), QString::fromUtf8("ŢURCANU"));
  EXPECT_FALSE(rs.value(1, 6).isValid());
  EXPECT_EQ(rs.value(2, 6), QVariant(40000.5));
  EXPECT_EQ(rs.absolutePosition(), 0);
  // A table's name as the source.
  Recordset table = db_.openRecordset(QStringLiteral("VANZARI"));
  EXPECT_EQ(table.recordCount(), 3);
  EXPECT_TRUE(table.isUpdatable());
}

TEST_F(RecordsetTest, FindFirstAndNextWithNoMatch) {
  Recordset rs = all();
  EXPECT_TRUE(rs.findFirst({QStringLiteral("client"), QString::fromUtf8("ţurcanu")}));
  EXPECT_FALSE(rs.noMatch());
  EXPECT_EQ(rs.absolutePosition(), 1);
  EXPECT_TRUE(rs.findFirst({QStringLiteral("id"), 3}));
  EXPECT_EQ(rs.value(QStringLiteral("Client")).toString(), QStringLiteral("ionescu"));
  EXPECT_TRUE(rs.findFirst({QStringLiteral("id"), QStringLiteral("1")}));
  EXPECT_EQ(rs.absolutePosition(), 0);
  // No match: the current record stays.
  rs.setAbsolutePosition(2);
  EXPECT_FALSE(rs.findFirst({QStringLiteral("Client"), QStringLiteral("NIMENI")}));
  EXPECT_TRUE(rs.noMatch());
  EXPECT_EQ(rs.absolutePosition(), 2);
  // Dates, comparisons and FindNext.
  EXPECT_TRUE(rs.findFirst({QStringLiteral("data"), QDate(2004, 2, 20), Criterion::LessOrEqual}));
  EXPECT_EQ(rs.absolutePosition(), 0);
  EXPECT_TRUE(rs.findNext({QStringLiteral("data"), QDate(2004, 2, 20), Criterion::LessOrEqual}));
  EXPECT_EQ(rs.absolutePosition(), 1);
  EXPECT_FALSE(rs.findNext({QStringLiteral("data"), QDate(2004, 2, 20), Criterion::LessOrEqual}));
  EXPECT_TRUE(rs.noMatch());
  EXPECT_EQ(rs.absolutePosition(), 1);
  EXPECT_TRUE(rs.findFirst({QStringLiteral("data"), QDate(2004, 3, 1)}));
  EXPECT_EQ(rs.absolutePosition(), 2);
  // Begins with, without regard to case.
  EXPECT_TRUE(rs.findFirst({QStringLiteral("Client"), QString::fromUtf8("ţ"), Criterion::StartsWith}));
  EXPECT_EQ(rs.absolutePosition(), 1);
  EXPECT_TRUE(rs.findFirst({QStringLiteral("Client"), QStringLiteral("I"), Criterion::StartsWith}));
  EXPECT_EQ(rs.absolutePosition(), 2);
  EXPECT_FALSE(rs.findFirst({QStringLiteral("Client"), QStringLiteral("X"), Criterion::StartsWith}));
  EXPECT_EQ(rs.absolutePosition(), 2);
  // Null never matches.
  EXPECT_FALSE(rs.findFirst({QStringLiteral("EURO"), QVariant()}));
  EXPECT_TRUE(rs.noMatch());
  EXPECT_FALSE(rs.findFirst({QStringLiteral("lipsa"), 1}));
  EXPECT_EQ(rs.lastError().number, kFieldNotFound);
}

TEST_F(RecordsetTest, AddNewGivesTheNewIdBeforeUpdateAndNeverReusesOne) {
  Recordset rs = all();
  ASSERT_TRUE(rs.addNew());
  EXPECT_EQ(rs.editMode(), EditMode::AddNew);
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toLongLong(), 4);
  EXPECT_TRUE(rs.setValue(1, QDate(2004, 4, 1)));
  EXPECT_TRUE(rs.setValue(QStringLiteral("client"), QStringLiteral("NOU")));
  EXPECT_TRUE(rs.setValue(QStringLiteral("EURO"), QStringLiteral("12,500.50")));  // converted by the layer
  EXPECT_TRUE(rs.setValue(QStringLiteral("etaj"), QStringLiteral("3")));
  EXPECT_FALSE(rs.setValue(0, 99));
  EXPECT_EQ(rs.lastError().number, kFieldNotUpdatable);
  ASSERT_TRUE(rs.update()) << rs.lastError().description.toStdString();
  EXPECT_EQ(rs.editMode(), EditMode::None);
  EXPECT_EQ(rs.recordCount(), 4);
  EXPECT_EQ(rs.absolutePosition(), 3);
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toLongLong(), 4);
  EXPECT_EQ(rs.value(QStringLiteral("EURO")), QVariant(12500.5));
  EXPECT_EQ(rs.value(QStringLiteral("data")), QVariant(QDate(2004, 4, 1)));
  EXPECT_EQ(db_.scalar(QStringLiteral("select etaj from vanzari where ID = 4")).toLongLong(), 3);
  EXPECT_EQ(db_.scalar(QStringLiteral("select data from vanzari where ID = 4")).toDate(), QDate(2004, 4, 1));
  // An abandoned new record keeps its number taken; a deleted last row's number is not
  // given again either.
  ASSERT_TRUE(rs.addNew());
  EXPECT_EQ(rs.value(0).toLongLong(), 5);
  rs.cancelUpdate();
  EXPECT_EQ(count(), 4);
  ASSERT_TRUE(rs.moveLast());
  ASSERT_TRUE(rs.deleteRecord());
  ASSERT_TRUE(rs.addNew());
  EXPECT_EQ(rs.value(0).toLongLong(), 6);
  ASSERT_TRUE(rs.update());
  EXPECT_EQ(db_.scalar(QStringLiteral("select max(ID) from vanzari")).toLongLong(), 6);
  // A plain insert by statement continues after the reserved numbers.
  run(db_, QStringLiteral("insert into vanzari (Client) values ('X')"));
  EXPECT_EQ(db_.lastInsertId(), 7);
}

TEST_F(RecordsetTest, ARefusedWriteStoresNothing) {
  Recordset rs = all();
  ASSERT_TRUE(rs.edit());
  EXPECT_FALSE(rs.setValue(QStringLiteral("EURO"), QStringLiteral("ABC")));
  EXPECT_EQ(rs.lastError().number, kTypeConversion);
  EXPECT_FALSE(rs.setValue(QStringLiteral("etaj"), QString()));
  EXPECT_FALSE(rs.setValue(QStringLiteral("etaj"), QStringLiteral("")));
  EXPECT_FALSE(rs.setValue(QStringLiteral("data"), QStringLiteral("31/13/2004")));
  EXPECT_FALSE(rs.setValue(QStringLiteral("tranzactionare"), QStringLiteral("DAA")));  // 2 characters
  EXPECT_EQ(rs.lastError().number, kValueTooLong);
  EXPECT_FALSE(rs.setValue(QStringLiteral("vizibil"), QStringLiteral("poate")));
  EXPECT_EQ(rs.value(QStringLiteral("EURO")), QVariant(12500.0));
  ASSERT_TRUE(rs.update());
  EXPECT_EQ(db_.scalar(QStringLiteral("select EURO from vanzari where ID = 1")), QVariant(12500.0));
  EXPECT_EQ(db_.scalar(QStringLiteral("select data from vanzari where ID = 1")).toDate(), QDate(2004, 1, 31));
  // A new record whose number column was refused is saved without that column.
  ASSERT_TRUE(rs.addNew());
  EXPECT_TRUE(rs.setValue(QStringLiteral("Client"), QStringLiteral("Z")));
  EXPECT_FALSE(rs.setValue(QStringLiteral("EURO"), QStringLiteral("doua mii")));
  ASSERT_TRUE(rs.update());
  EXPECT_FALSE(db_.scalar(QStringLiteral("select EURO from vanzari where Client = 'z'")).isValid());
  EXPECT_EQ(db_.scalar(QStringLiteral("select typeof(EURO) from vanzari where Client = 'z'")).toString(),
            QStringLiteral("null"));
}

TEST_F(RecordsetTest, EditUpdateAndDelete) {
  Recordset rs = all();
  // The classic kind writes only after Edit.
  EXPECT_FALSE(rs.setValue(QStringLiteral("Client"), QStringLiteral("X")));
  EXPECT_EQ(rs.lastError().number, kUpdateWithoutEdit);
  EXPECT_FALSE(rs.update());
  ASSERT_TRUE(rs.moveNext());
  ASSERT_TRUE(rs.edit());
  EXPECT_TRUE(rs.setValue(QStringLiteral("Client"), QStringLiteral("VASILE")));
  EXPECT_TRUE(rs.setValue(QStringLiteral("etaj"), QVariant()));
  EXPECT_EQ(rs.value(QStringLiteral("client")).toString(), QStringLiteral("VASILE"));
  ASSERT_TRUE(rs.update());
  EXPECT_EQ(rs.value(QStringLiteral("client")).toString(), QStringLiteral("VASILE"));
  EXPECT_FALSE(rs.value(QStringLiteral("etaj")).isValid());
  EXPECT_EQ(db_.scalar(QStringLiteral("select Client from vanzari where ID = 2")).toString(), QStringLiteral("VASILE"));
  // Moving away from an edit drops it in the classic kind.
  ASSERT_TRUE(rs.edit());
  rs.setValue(QStringLiteral("Client"), QStringLiteral("PIERDUT"));
  ASSERT_TRUE(rs.moveNext());
  EXPECT_EQ(db_.scalar(QStringLiteral("select Client from vanzari where ID = 2")).toString(), QStringLiteral("VASILE"));
  EXPECT_EQ(rs.value(1, 2).toString(), QStringLiteral("VASILE"));
  // Delete: the next record becomes current.
  ASSERT_TRUE(rs.moveFirst());
  ASSERT_TRUE(rs.deleteRecord());
  EXPECT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.value(0).toLongLong(), 2);
  EXPECT_EQ(count(), 2);
  ASSERT_TRUE(rs.moveLast());
  ASSERT_TRUE(rs.deleteRecord());
  EXPECT_EQ(rs.value(0).toLongLong(), 2);
  ASSERT_TRUE(rs.deleteRecord());
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.bof());
  EXPECT_FALSE(rs.deleteRecord());
  EXPECT_EQ(count(), 0);
}

TEST_F(RecordsetTest, TheSaveOnMoveKindSavesWhenThePositionMoves) {
  Recordset rs = all(RecordsetKind::Ado);
  EXPECT_TRUE(rs.setValue(QStringLiteral("etaj"), 7));  // starts the edit by itself
  EXPECT_EQ(rs.editMode(), EditMode::Edit);
  EXPECT_EQ(db_.scalar(QStringLiteral("select etaj from vanzari where ID = 1")).toLongLong(), 2);
  ASSERT_TRUE(rs.moveNext());
  EXPECT_EQ(rs.editMode(), EditMode::None);
  EXPECT_EQ(db_.scalar(QStringLiteral("select etaj from vanzari where ID = 1")).toLongLong(), 7);
  EXPECT_EQ(rs.value(0, 9).toLongLong(), 7);
  rs.setValue(QStringLiteral("etaj"), 8);
  ASSERT_TRUE(rs.findFirst({QStringLiteral("ID"), 3}));
  EXPECT_EQ(db_.scalar(QStringLiteral("select etaj from vanzari where ID = 2")).toLongLong(), 8);
}

TEST_F(RecordsetTest, QueriesOverExpressionsOrJoinsAreReadOnly) {
  Recordset rs = db_.openRecordset(QStringLiteral("select ID, len(Client) as n from vanzari"));
  ASSERT_TRUE(rs.isOpen());
  EXPECT_FALSE(rs.isUpdatable());
  EXPECT_FALSE(rs.addNew());
  EXPECT_EQ(rs.lastError().number, kNotUpdatable);
  EXPECT_FALSE(rs.edit());
  Recordset noKey = db_.openRecordset(QStringLiteral("select Client from vanzari"));
  EXPECT_FALSE(noKey.isUpdatable());
  EXPECT_EQ(noKey.tableName(), QStringLiteral("vanzari"));
  Recordset bad = db_.openRecordset(QStringLiteral("select * from lipsa"));
  EXPECT_FALSE(bad.isOpen());
  EXPECT_EQ(bad.lastError().number, kEngineBase + 1);
}

TEST_F(RecordsetTest, ManyRowsByRandomAccess) {
  ASSERT_TRUE(db_.beginImmediate());
  for (int i = 0; i < 3000; ++i)
    db_.execute(QStringLiteral("insert into vanzari (Client, EURO, etaj) values (?, ?, ?)"),
                {QStringLiteral("CLIENT %1").arg(i), i * 1.5, i});
  ASSERT_TRUE(db_.commit());
  Recordset rs = db_.openRecordset(QStringLiteral("select * from vanzari where etaj >= 0 and ID > 3 order by ID desc"));
  ASSERT_EQ(rs.recordCount(), 3000);
  for (int r : {0, 1, 1500, 2999}) {
    const int i = 2999 - r;
    EXPECT_EQ(rs.value(r, 2).toString(), QStringLiteral("CLIENT %1").arg(i));
    EXPECT_EQ(rs.value(r, 6), QVariant(i * 1.5));  // whole and fractional reals alike
    EXPECT_EQ(rs.value(r, 9).toLongLong(), i);
  }
  EXPECT_FALSE(rs.value(3000, 0).isValid());
}

}  // namespace
