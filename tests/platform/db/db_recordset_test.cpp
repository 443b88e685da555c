// Recordsets: navigation, fields, finding, adding, editing, deleting, refused writes;
// tables without a key column written by their rowid.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/recordset.h"
#include "support/qstring_printer.h"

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

TEST_F(RecordsetTest, FindFirstWithNoMatch) {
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
  // Dates and comparisons.
  EXPECT_TRUE(rs.findFirst({QStringLiteral("data"), QDate(2004, 2, 20), Criterion::LessOrEqual}));
  EXPECT_EQ(rs.absolutePosition(), 0);
  EXPECT_TRUE(rs.findFirst({QStringLiteral("data"), QDate(2004, 2, 20), Criterion::Greater}));
  EXPECT_EQ(rs.absolutePosition(), 2);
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


// Tables without a key column, read by position: a name, then Yes/No columns (like
// campimobil), and one row of "True"/"False" texts (like lista).
class KeylessRecordsetTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    db_ = openDb();
    run(db_, QStringLiteral("CREATE TABLE campimobil (denumire %1, data BOOLEAN, Client BOOLEAN, EURO BOOLEAN)")
                 .arg(textColumnType(50)));
    const QString ins = QStringLiteral("insert into campimobil values (?, ?, ?, ?)");
    run(db_, ins, {QStringLiteral("vanzari"), true, true, false});
    run(db_, ins, {QStringLiteral("cumparari"), true, false, true});
    run(db_, QStringLiteral("CREATE TABLE lista (data %1, Client %1, EURO %1)").arg(textColumnType(5)));
    run(db_, QStringLiteral("insert into lista values ('True', 'False', 'True')"));
  }
  Recordset campi(RecordsetKind kind = RecordsetKind::Dao) {
    Recordset rs = db_.openRecordset(QStringLiteral("select * from campimobil"), {}, kind);
    EXPECT_TRUE(rs.isOpen()) << rs.lastError().description.toStdString();
    return rs;
  }
  QVariant stored(const QString& column, const QString& denumire) {
    // As stored (-1/0), not as the Yes/No field shows it.
    return db_.scalar(QStringLiteral("select 0 + [%1] from campimobil where denumire = ?").arg(column), {denumire});
  }
  platform::db::Database db_;
};

TEST_F(KeylessRecordsetTest, ABooleanFieldIsEditedAndStoredWithTheFieldsUnchanged) {
  Recordset rs = campi();
  EXPECT_TRUE(rs.isUpdatable());
  EXPECT_EQ(rs.tableName(), QStringLiteral("campimobil"));
  ASSERT_EQ(rs.fieldCount(), 4);
  EXPECT_EQ(rs.fieldName(0), QStringLiteral("denumire"));
  EXPECT_EQ(rs.fieldName(3), QStringLiteral("EURO"));
  EXPECT_EQ(rs.fieldName(4), QString());
  EXPECT_EQ(rs.fieldIndex(QStringLiteral("rowid")), -1);
  EXPECT_FALSE(rs.value(4).isValid());
  EXPECT_EQ(rs.lastError().number, kFieldNotFound);
  ASSERT_TRUE(rs.moveNext());
  ASSERT_TRUE(rs.edit());
  EXPECT_TRUE(rs.setValue(2, true));
  EXPECT_TRUE(rs.setValue(QStringLiteral("EURO"), QStringLiteral("False")));
  ASSERT_TRUE(rs.update()) << rs.lastError().description.toStdString();
  EXPECT_EQ(stored(QStringLiteral("Client"), QStringLiteral("cumparari")).toLongLong(), -1);
  EXPECT_EQ(stored(QStringLiteral("EURO"), QStringLiteral("cumparari")).toLongLong(), 0);
  EXPECT_EQ(stored(QStringLiteral("Client"), QStringLiteral("vanzari")).toLongLong(), -1);
  EXPECT_EQ(stored(QStringLiteral("EURO"), QStringLiteral("vanzari")).toLongLong(), 0);
  // The re-read row shows the stored values, the fields as before.
  ASSERT_EQ(rs.fieldCount(), 4);
  EXPECT_EQ(rs.absolutePosition(), 1);
  EXPECT_EQ(rs.value(0).toString(), QStringLiteral("cumparari"));
  EXPECT_EQ(rs.value(QStringLiteral("client")), QVariant(true));
  EXPECT_EQ(rs.value(1, 3), QVariant(false));
  EXPECT_EQ(rs.value(0, 3), QVariant(false));
  EXPECT_EQ(rs.value(0, 0).toString(), QStringLiteral("vanzari"));
  // A Yes/No field refuses what is no Yes/No value.
  ASSERT_TRUE(rs.edit());
  EXPECT_FALSE(rs.setValue(1, QStringLiteral("poate")));
  EXPECT_EQ(rs.lastError().number, kTypeConversion);
  // The table's name as the source, a where with a bound value and an order by.
  Recordset byName = db_.openRecordset(QStringLiteral("campimobil"));
  EXPECT_TRUE(byName.isUpdatable());
  EXPECT_EQ(byName.fieldCount(), 4);
  Recordset one = db_.openRecordset(
      QStringLiteral("select denumire, EURO from campimobil where denumire <> ? order by denumire desc"),
      {QStringLiteral("x")});
  ASSERT_TRUE(one.isUpdatable());
  ASSERT_EQ(one.fieldCount(), 2);
  EXPECT_EQ(one.value(0).toString(), QStringLiteral("vanzari"));
  ASSERT_TRUE(one.edit());
  ASSERT_TRUE(one.setValue(1, true));
  ASSERT_TRUE(one.update()) << one.lastError().description.toStdString();
  EXPECT_EQ(stored(QStringLiteral("EURO"), QStringLiteral("vanzari")).toLongLong(), -1);
  EXPECT_EQ(stored(QStringLiteral("EURO"), QStringLiteral("cumparari")).toLongLong(), 0);
}

TEST_F(KeylessRecordsetTest, TheOneRowOfTextsIsEditedInTwoFields) {
  Recordset rs = db_.openRecordset(QStringLiteral("select * from lista"));
  ASSERT_TRUE(rs.isUpdatable());
  ASSERT_EQ(rs.fieldCount(), 3);
  ASSERT_EQ(rs.recordCount(), 1);
  ASSERT_TRUE(rs.edit());
  EXPECT_TRUE(rs.setValue(0, QStringLiteral("False")));
  EXPECT_TRUE(rs.setValue(QStringLiteral("Client"), QStringLiteral("True")));
  EXPECT_FALSE(rs.setValue(2, QStringLiteral("Falsee")));  // longer than its 5 characters
  EXPECT_EQ(rs.lastError().number, kValueTooLong);
  ASSERT_TRUE(rs.update()) << rs.lastError().description.toStdString();
  EXPECT_EQ(db_.scalar(QStringLiteral("select data || Client || EURO from lista")).toString(),
            QStringLiteral("FalseTrueTrue"));
  EXPECT_EQ(db_.scalar(QStringLiteral("select count(*) from lista")).toInt(), 1);
  EXPECT_EQ(rs.value(0).toString(), QStringLiteral("False"));
  EXPECT_EQ(rs.value(1).toString(), QStringLiteral("True"));
}

TEST_F(KeylessRecordsetTest, MovingDropsAnEditInTheClassicKindAndSavesItInTheOther) {
  Recordset dao = campi();
  EXPECT_FALSE(dao.setValue(1, false));
  EXPECT_EQ(dao.lastError().number, kUpdateWithoutEdit);
  ASSERT_TRUE(dao.edit());
  ASSERT_TRUE(dao.setValue(1, false));
  ASSERT_TRUE(dao.moveNext());
  EXPECT_EQ(dao.editMode(), EditMode::None);
  EXPECT_EQ(stored(QStringLiteral("data"), QStringLiteral("vanzari")).toLongLong(), -1);
  EXPECT_EQ(dao.value(0, 1), QVariant(true));

  // The grid's check-box writes: a field write starts the edit, moving saves it.
  Recordset ado = campi(RecordsetKind::Ado);
  ASSERT_TRUE(ado.setValue(1, false));
  EXPECT_EQ(ado.editMode(), EditMode::Edit);
  EXPECT_EQ(stored(QStringLiteral("data"), QStringLiteral("vanzari")).toLongLong(), -1);
  ASSERT_TRUE(ado.moveNext());
  EXPECT_EQ(stored(QStringLiteral("data"), QStringLiteral("vanzari")).toLongLong(), 0);
  ASSERT_TRUE(ado.setValue(QStringLiteral("Client"), true));
  ASSERT_TRUE(ado.update());
  EXPECT_EQ(stored(QStringLiteral("Client"), QStringLiteral("cumparari")).toLongLong(), -1);
  EXPECT_EQ(stored(QStringLiteral("data"), QStringLiteral("cumparari")).toLongLong(), -1);
}

TEST_F(KeylessRecordsetTest, AddNewAndDeleteFindTheRightRowAmongEqualOnes) {
  // Two rows equal in every field the query shows, and two equal in every column.
  run(db_, QStringLiteral("insert into campimobil values ('la fel', -1, 0, 0)"));
  run(db_, QStringLiteral("insert into campimobil values ('la fel', -1, 0, -1)"));
  Recordset rs = db_.openRecordset(QStringLiteral("select denumire, data from campimobil where denumire = 'la fel'"));
  ASSERT_TRUE(rs.isUpdatable());
  ASSERT_EQ(rs.recordCount(), 2);
  ASSERT_TRUE(rs.moveLast());
  ASSERT_TRUE(rs.deleteRecord()) << rs.lastError().description.toStdString();
  EXPECT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(db_.scalar(QStringLiteral("select count(*) from campimobil where denumire = 'la fel'")).toInt(), 1);
  EXPECT_EQ(stored(QStringLiteral("EURO"), QStringLiteral("la fel")).toLongLong(), 0);

  Recordset all = campi();
  ASSERT_TRUE(all.addNew());
  ASSERT_TRUE(all.setValue(0, QStringLiteral("copie")));
  ASSERT_TRUE(all.setValue(1, true));
  ASSERT_TRUE(all.update()) << all.lastError().description.toStdString();
  ASSERT_TRUE(all.addNew());
  ASSERT_TRUE(all.setValue(0, QStringLiteral("copie")));
  ASSERT_TRUE(all.setValue(1, true));
  ASSERT_TRUE(all.update());
  EXPECT_EQ(all.recordCount(), 5);
  EXPECT_EQ(all.absolutePosition(), 4);
  EXPECT_EQ(all.value(1), QVariant(true));
  EXPECT_FALSE(all.value(2).isValid());
  const qint64 firstCopy = db_.scalar(QStringLiteral("select min(rowid) from campimobil where denumire = 'copie'")).toLongLong();
  ASSERT_TRUE(all.deleteRecord());
  EXPECT_EQ(all.recordCount(), 4);
  EXPECT_EQ(db_.scalar(QStringLiteral("select rowid from campimobil where denumire = 'copie'")).toLongLong(), firstCopy);
  // The other copy, and the rows around it, are still there to edit.
  ASSERT_TRUE(all.moveLast());
  EXPECT_EQ(all.value(0).toString(), QStringLiteral("copie"));
  ASSERT_TRUE(all.edit());
  ASSERT_TRUE(all.setValue(3, true));
  ASSERT_TRUE(all.update());
  EXPECT_EQ(stored(QStringLiteral("EURO"), QStringLiteral("copie")).toLongLong(), -1);
  EXPECT_EQ(db_.scalar(QStringLiteral("select count(*) from campimobil")).toInt(), 4);
}

TEST_F(KeylessRecordsetTest, ARowChangedOrRenumberedMeanwhileIsNotWritten) {
  Recordset rs = campi();
  // Another workstation changes the first row after it was read.
  run(db_, QStringLiteral("update campimobil set EURO = -1 where denumire = 'vanzari'"));
  ASSERT_TRUE(rs.edit());
  ASSERT_TRUE(rs.setValue(1, false));
  EXPECT_FALSE(rs.update());
  EXPECT_EQ(rs.lastError().number, kNoCurrentRecord);
  EXPECT_EQ(stored(QStringLiteral("data"), QStringLiteral("vanzari")).toLongLong(), -1);
  rs.cancelUpdate();
  EXPECT_FALSE(rs.deleteRecord());
  EXPECT_EQ(db_.scalar(QStringLiteral("select count(*) from campimobil")).toInt(), 2);
  // The rows given new rowids (as compaction may do): nothing is written to another row.
  Recordset second = campi();
  run(db_, QStringLiteral("create table copie as select * from campimobil order by denumire"));
  run(db_, QStringLiteral("delete from campimobil"));
  run(db_, QStringLiteral("insert into campimobil select * from copie"));
  ASSERT_TRUE(second.edit());  // vanzari, now at the other rowid
  ASSERT_TRUE(second.setValue(2, false));
  EXPECT_FALSE(second.update());
  EXPECT_EQ(stored(QStringLiteral("Client"), QStringLiteral("cumparari")).toLongLong(), 0);
  EXPECT_EQ(stored(QStringLiteral("Client"), QStringLiteral("vanzari")).toLongLong(), -1);
  // Read again, the row is written.
  Recordset again = campi();
  ASSERT_TRUE(again.findFirst({QStringLiteral("denumire"), QStringLiteral("VANZARI")}));
  ASSERT_TRUE(again.edit());
  ASSERT_TRUE(again.setValue(2, false));
  ASSERT_TRUE(again.update()) << again.lastError().description.toStdString();
  EXPECT_EQ(stored(QStringLiteral("Client"), QStringLiteral("vanzari")).toLongLong(), 0);
}

TEST_F(KeylessRecordsetTest, OnlyPlainQueriesOverOneKeylessTableBecomeUpdatable) {
  run(db_, QStringLiteral("CREATE TABLE umbra (rowid %1, oid INTEGER, v BOOLEAN)").arg(textColumnType(5)));
  run(db_, QStringLiteral("insert into umbra values ('x', 7, 0)"));
  createOffers(db_);
  const struct {
    const char* sql;
    bool updatable;
    int fields;
  } cases[] = {
      {"select distinct denumire from campimobil", false, 1},
      {"select denumire from campimobil group by denumire", false, 1},
      {"select * from campimobil c", false, 4},
      {"select c.denumire from campimobil c, lista", false, 1},
      {"select campimobil.* from campimobil join lista", false, 4},
      {"select denumire from campimobil union select Client from lista", false, 1},
      {"select denumire, len(denumire) from campimobil", false, 2},
      {"select denumire /* from */ from campimobil", false, 1},
      {"select Client from vanzari", false, 1},  // a table with an INTEGER key, its key not read
      {"select top 1 denumire from campimobil where denumire in (select 'vanzari') order by 1", true, 1},
      {"select [denumire], EURO from [campimobil] where EURO = False;", true, 2},
      {"select * from umbra", true, 3},  // its columns named rowid and oid; the rowid still found
  };
  for (const auto& c : cases) {
    Recordset rs = db_.openRecordset(QString::fromUtf8(c.sql));
    ASSERT_TRUE(rs.isOpen()) << c.sql << ": " << rs.lastError().description.toStdString();
    EXPECT_EQ(rs.isUpdatable(), c.updatable) << c.sql;
    EXPECT_EQ(rs.fieldCount(), c.fields) << c.sql;
    if (!c.updatable) {
      EXPECT_FALSE(rs.edit()) << c.sql;
      EXPECT_EQ(rs.lastError().number, kNotUpdatable) << c.sql;
    }
  }
  Recordset shadowed = db_.openRecordset(QStringLiteral("umbra"));
  ASSERT_TRUE(shadowed.edit());
  EXPECT_EQ(shadowed.value(0).toString(), QStringLiteral("x"));
  ASSERT_TRUE(shadowed.setValue(QStringLiteral("v"), true));
  ASSERT_TRUE(shadowed.setValue(QStringLiteral("oid"), 8));
  ASSERT_TRUE(shadowed.update()) << shadowed.lastError().description.toStdString();
  EXPECT_EQ(db_.scalar(QStringLiteral("select oid from umbra where rowid = 'x'")).toLongLong(), 8);
  EXPECT_EQ(db_.scalar(QStringLiteral("select 0 + v from umbra")).toLongLong(), -1);
}

}  // namespace

// Keys beyond 2^53, as a file of older numbering may hold them (10^18 and 10^18 + 1 are
// one double): each is found by its own key, given as an integer or as the text of its
// digits, in a result read whole and in one read by its keys; neighbours apart by one
// never stand for each other, and an integer never passes for a real with a fraction.
TEST_F(RecordsetTest, KeysBeyondTheDoublesAreFoundAsWholeNumbers) {
  const qlonglong big = 1000000000000000000LL;
  for (const qlonglong id : {big, big + 1, big + 2, (1LL << 53) + 1, 1LL << 53})
    run(db_, QStringLiteral("insert into vanzari (ID, Client) values (?, ?)"), {id, QStringLiteral("C%1").arg(id)});
  for (const bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "read by its keys" : "read whole");
    setLazyReadThresholdForTests(byKeys ? 2 : 1000000);
    Recordset rs = all();
    setLazyReadThresholdForTests(-1);
    ASSERT_EQ(rs.recordCount(), 8);
    for (const qlonglong id : {big + 1, big, big + 2, (1LL << 53) + 1, 1LL << 53}) {
      SCOPED_TRACE(id);
      for (const QVariant& value : {QVariant(id), QVariant(QString::number(id)), QVariant(QStringLiteral(" %1 ").arg(id))}) {
        rs.moveFirst();
        ASSERT_TRUE(rs.findFirst({QStringLiteral("ID"), value})) << value.toString().toStdString();
        EXPECT_EQ(rs.value(0).toLongLong(), id);
        EXPECT_EQ(rs.value(QStringLiteral("Client")).toString(), QStringLiteral("C%1").arg(id));
      }
    }
    rs.moveFirst();
    EXPECT_TRUE(rs.findFirst({QStringLiteral("ID"), big, Criterion::Greater}));
    EXPECT_EQ(rs.value(0).toLongLong(), big + 1);
    EXPECT_FALSE(rs.findFirst({QStringLiteral("ID"), big + 3}));
    EXPECT_FALSE(rs.findFirst({QStringLiteral("ID"), 2.5}));
    EXPECT_TRUE(rs.findFirst({QStringLiteral("ID"), 2.0}));
    EXPECT_EQ(rs.value(0).toLongLong(), 2);
  }
}

// ---- Large results read as their keys first ----

namespace {

class LazyRecordsetTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    db_ = openDb();
    createOffers(db_);
    ASSERT_TRUE(db_.beginImmediate());
    for (int i = 0; i < kRows; ++i)
      run(db_, QStringLiteral("insert into vanzari (data, Client, zona, EURO, etaj, vizibil) values (?,?,?,?,?,?)"),
          {QDate(2004, 1, 1).addDays(i), QStringLiteral("CLIENT %1").arg(i), QStringLiteral("Z%1").arg(i % 7),
           1000.0 + i, i % 5, i % 2 == 0});
    ASSERT_TRUE(db_.commit());
    // Every result above 50 rows goes by keys; each test compares with a full read.
    setLazyReadThresholdForTests(50);
  }
  void TearDown() override {
    setLazyReadThresholdForTests(-1);
    DbTest::TearDown();
  }
  static constexpr int kRows = 700;
  // The same query read whole (a result too small to go by keys never is).
  std::vector<QVariantList> whole(const QString& sql) {
    setLazyReadThresholdForTests(1000000);
    Recordset rs = db_.openRecordset(sql);
    setLazyReadThresholdForTests(50);
    std::vector<QVariantList> out;
    for (int r = 0; r < rs.recordCount(); ++r) {
      QVariantList row;
      for (int f = 0; f < rs.fieldCount(); ++f) row << rs.value(r, f);
      out.push_back(row);
    }
    return out;
  }
  platform::db::Database db_;
};

}  // namespace

TEST_F(LazyRecordsetTest, ReadsTheSameRowsInTheSameOrder) {
  for (const char* sql : {"select * from vanzari where etaj <> 3 order by zona DESC, ID",
                          "select * from vanzari where vizibil = -1", "select * from vanzari order by EURO"}) {
    SCOPED_TRACE(sql);
    const std::vector<QVariantList> expected = whole(QString::fromLatin1(sql));
    Recordset rs = db_.openRecordset(QString::fromLatin1(sql));
    ASSERT_EQ(rs.recordCount(), static_cast<int>(expected.size()));
    // Backwards, so that every chunk is read from its far end too.
    for (int r = rs.recordCount() - 1; r >= 0; --r)
      for (int f = 0; f < rs.fieldCount(); ++f) ASSERT_EQ(rs.value(r, f), expected[static_cast<size_t>(r)][f]) << r;
  }
}

// The table is read once. Where the engine scans the table for a result, the statement's
// own rows are kept as it steps (up to the threshold; past it only their keys), never read
// again by key; where an index gives the keys alone, no row is read until asked for. A
// row read shows what it held then, one not read shows another workstation's later change.
TEST_F(LazyRecordsetTest, AScanKeepsItsRowsAsItStepsAnIndexGivesTheKeysAlone) {
  run(db_, QStringLiteral("create index vanzari_data on vanzari (data)"));
  Recordset scan = db_.openRecordset(QStringLiteral("select * from vanzari where etaj <> 3 order by ID"));
  Recordset indexed = db_.openRecordset(QStringLiteral("select * from vanzari order by data"));
  ASSERT_EQ(scan.recordCount(), kRows - kRows / 5);
  ASSERT_EQ(indexed.recordCount(), kRows);
  platform::db::Database other = openDb();
  for (qlonglong id : {1, 50, 51, kRows})
    ASSERT_EQ(other.execute(QStringLiteral("update vanzari set Client = 'DUPA' where ID = ?"), {id}), 1);
  // ID 50 (etaj 4) is the scan's 40th row, ID 51 its 41st: both within the first 50.
  for (int p : {0, 39, 40}) EXPECT_NE(scan.value(p, 2).toString(), "DUPA") << "row " << p << " kept as the scan stepped";
  EXPECT_EQ(scan.value(scan.recordCount() - 1, 2).toString(), "DUPA") << "past the threshold: its key alone";
  for (int p : {0, 49, 50, kRows - 1}) EXPECT_EQ(indexed.value(p, 2).toString(), "DUPA") << "row " << p << " read when asked for";
}

// A scan's first rows foretell its result. Foretold past the threshold early, it goes by
// its keys after all (no row read at opening, as an index's keys); foretold past it later,
// only keys are kept from there, and a result that ends within it after all is read whole.
TEST_F(LazyRecordsetTest, AScanForetoldLargeGoesByKeysAndOneThatEndsSmallIsReadWhole) {
  constexpr int kMore = 10 * kRows;  // 7,000 rows in all
  ASSERT_TRUE(db_.beginImmediate());
  for (int i = kRows; i < kMore; ++i)
    run(db_, QStringLiteral("insert into vanzari (data, Client, zona, EURO, etaj, vizibil) values (?,?,?,?,?,?)"),
        {QDate(2004, 1, 1).addDays(i), QStringLiteral("CLIENT %1").arg(i), QStringLiteral("Z%1").arg(i % 7),
         1000.0 + i, i % 5, i % 2 == 0});
  ASSERT_TRUE(db_.commit());
  setLazyReadThresholdForTests(1000);
  // Four rows in five: past the threshold, foretold within the first tenth.
  Recordset large = db_.openRecordset(QStringLiteral("select * from vanzari where etaj <> 3"));
  // IDs 701 to 1300: none among the first 700 rows scanned, then every row, foretold past
  // the threshold past the first tenth; 600 rows in the end.
  Recordset small = db_.openRecordset(QStringLiteral("select * from vanzari where EURO between 1700 and 2299"));
  ASSERT_EQ(large.recordCount(), kMore - kMore / 5);
  ASSERT_EQ(small.recordCount(), 600);
  platform::db::Database other = openDb();
  for (qlonglong id : {1, 701, 1300})
    ASSERT_EQ(other.execute(QStringLiteral("update vanzari set Client = 'DUPA' where ID = ?"), {id}), 1);
  EXPECT_EQ(large.value(0, 2).toString(), "DUPA") << "read when asked for";
  EXPECT_EQ(small.value(0, 2).toString(), "CLIENT 700") << "kept as the scan stepped";
  EXPECT_EQ(small.value(599, 2).toString(), "CLIENT 1299") << "read by its key at opening";
  for (int r = 0; r < small.recordCount(); ++r) ASSERT_EQ(small.value(r, 0).toLongLong(), 701 + r);
}

TEST_F(LazyRecordsetTest, KeepsPositionBookmarksFindAndWrites) {
  Recordset rs = db_.openRecordset(QStringLiteral("select * from vanzari order by ID DESC"));
  ASSERT_EQ(rs.recordCount(), kRows);
  EXPECT_TRUE(rs.isUpdatable());
  EXPECT_TRUE(rs.moveLast());
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toLongLong(), 1);
  EXPECT_TRUE(rs.setAbsolutePosition(350));
  const Recordset::Bookmark mark = rs.bookmark();
  EXPECT_TRUE(rs.findFirst({QStringLiteral("Client"), QStringLiteral("client 10")}));
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toLongLong(), 11);
  EXPECT_TRUE(rs.setBookmark(mark));
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toLongLong(), kRows - 350);

  EXPECT_TRUE(rs.edit());
  EXPECT_TRUE(rs.setValue(QStringLiteral("Client"), QStringLiteral("NOU")));
  EXPECT_TRUE(rs.update());
  EXPECT_EQ(db_.scalar(QStringLiteral("select Client from vanzari where ID = ?"), {kRows - 350}).toString(), "NOU");
  EXPECT_TRUE(rs.deleteRecord());
  EXPECT_EQ(rs.recordCount(), kRows - 1);
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toLongLong(), kRows - 351);
  EXPECT_TRUE(rs.addNew());
  EXPECT_TRUE(rs.setValue(QStringLiteral("Client"), QStringLiteral("ADAUGAT")));
  EXPECT_TRUE(rs.update());
  EXPECT_EQ(rs.recordCount(), kRows);
  EXPECT_EQ(rs.value(QStringLiteral("Client")).toString(), "ADAUGAT");
}

TEST_F(LazyRecordsetTest, HoldsNoLockAndShowsADeletedRowAsNulls) {
  Recordset rs = db_.openRecordset(QStringLiteral("select * from vanzari order by ID"));
  ASSERT_EQ(rs.recordCount(), kRows);
  EXPECT_EQ(rs.value(0, 2).toString(), "CLIENT 0");
  // Another workstation writes while the recordset is open, without waiting.
  platform::db::Database other = openDb();
  other.setBusyTimeout(0);
  EXPECT_EQ(other.execute(QStringLiteral("delete from vanzari where ID = ?"), {kRows}), 1);
  EXPECT_EQ(other.execute(QStringLiteral("update vanzari set Client = 'ALTUL' where ID = ?"), {kRows - 1}), 1);
  EXPECT_EQ(rs.recordCount(), kRows) << "the count is the one read at opening";
  EXPECT_EQ(rs.value(kRows - 2, 2).toString(), "ALTUL") << "a row not read yet is read as it is now";
  EXPECT_FALSE(rs.value(kRows - 1, 0).isValid());
  EXPECT_FALSE(rs.value(kRows - 1, 2).isValid());
}

TEST_F(LazyRecordsetTest, AFindByKeyReadsNoRow) {
  // The rows a find reads hold the values of that moment; one it does not read shows what
  // another workstation wrote afterwards. So a row that shows the later value was not read.
  Recordset rs = db_.openRecordset(QStringLiteral("select * from vanzari order by ID"));
  ASSERT_EQ(rs.recordCount(), kRows);
  platform::db::Database other = openDb();
  auto rename = [&](qlonglong id, const QString& client) {
    ASSERT_EQ(other.execute(QStringLiteral("update vanzari set Client = ? where ID = ?"), {client, id}), 1);
  };
  // The key as the browser gives it (a number) and as a text, and a comparison; a key that
  // is not there leaves the current row.
  ASSERT_TRUE(rs.findFirst({QStringLiteral("ID"), qlonglong(kRows - 5)}));
  EXPECT_EQ(rs.absolutePosition(), kRows - 6);
  EXPECT_TRUE(rs.findFirst({QStringLiteral("id"), QStringLiteral("690")}));
  EXPECT_EQ(rs.absolutePosition(), 689);
  EXPECT_TRUE(rs.findFirst({QStringLiteral("ID"), qlonglong(690), platform::db::Criterion::Greater}));
  EXPECT_EQ(rs.absolutePosition(), 690);
  EXPECT_FALSE(rs.findFirst({QStringLiteral("ID"), qlonglong(kRows + 1)}));
  EXPECT_TRUE(rs.noMatch());
  EXPECT_EQ(rs.absolutePosition(), 690);
  // The rows past the threshold (the first 50 are kept at opening) were not read.
  for (qlonglong id : {100, 300, kRows - 5, kRows}) rename(id, QStringLiteral("DUPA"));
  for (int p : {99, 299, kRows - 6, kRows - 1}) EXPECT_EQ(rs.value(p, 2).toString(), "DUPA") << "row " << p << " was read";

  // A find on another field reads the rows it passes, as it must to compare them.
  Recordset again = db_.openRecordset(QStringLiteral("select * from vanzari order by ID"));
  ASSERT_TRUE(again.findFirst({QStringLiteral("Client"), QStringLiteral("client 400")}));
  rename(200, QStringLiteral("ALTUL"));
  EXPECT_EQ(again.value(199, 2).toString(), "CLIENT 199") << "read by the find before the change";
  // A row read as deleted is not found by its key.
  ASSERT_EQ(other.execute(QStringLiteral("delete from vanzari where ID = 650")), 1);
  Recordset third = db_.openRecordset(QStringLiteral("select * from vanzari order by ID"));
  ASSERT_EQ(third.recordCount(), kRows - 1);
  ASSERT_EQ(other.execute(QStringLiteral("delete from vanzari where ID = 651")), 1);
  EXPECT_FALSE(third.value(649, 0).isValid()) << "read now: gone";
  EXPECT_FALSE(third.findFirst({QStringLiteral("ID"), qlonglong(651)}));
}

TEST_F(LazyRecordsetTest, OtherQueriesAndSmallResultsAreReadWhole) {
  // A result at or under the threshold, a chosen column list, an alias: all rows read at
  // once, so a change committed afterwards is not seen.
  for (const char* sql : {"select * from vanzari where ID <= 50", "select ID, etaj from vanzari",
                          "select * from vanzari T1 where ID > 0"}) {
    SCOPED_TRACE(sql);
    Recordset rs = db_.openRecordset(QString::fromLatin1(sql));
    ASSERT_TRUE(rs.isOpen());
    const int n = rs.recordCount();
    ASSERT_GT(n, 0);
    const int etaj = rs.fieldIndex(QStringLiteral("etaj"));
    platform::db::Database other = openDb();
    ASSERT_GT(other.execute(QStringLiteral("update vanzari set etaj = 99")), 0);
    EXPECT_NE(rs.value(n - 1, etaj).toInt(), 99);
    ASSERT_GT(other.execute(QStringLiteral("update vanzari set etaj = (ID - 1) % 5")), 0);
  }
}
