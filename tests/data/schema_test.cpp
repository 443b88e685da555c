/*
 * Checks the database files that the schema code creates, the two accounts and fixed rows in them,
 * and the indexes that the common queries rely on. Each test builds its own ProgramFolder, so what
 * one test drops or locks does not reach another. Some tests read through the program's own
 * database layer, one goes through the external sqlcipher tool, and others compare file hashes or
 * query plans. The index test depends on the order of its steps: drop, lock from a second
 * connection, try, release, then try again.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "data/passwords.h"
#include "data/schema.h"
#include "platform/db/db_settings.h"
#include "support/fault_vfs.h"
#include "support/fixture.h"

using testing_support::ProgramFolder;

namespace {
// A file that cannot be opened gives an empty array instead of failing the test.
QByteArray fileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
}  // namespace

TEST(Schema, NewDatabaseHoldsEveryTableWithItsFixedRows) {
  ProgramFolder folder(ProgramFolder::Contents::Database);
  platform::db::Database db = folder.open();
  QStringList tables = db.tableNames();
  for (const char* t : {"vanzari", "cumparari", "valute", "parola", "sort", "lista", "campimobil", "telefon",
                        "today", "judet", "localitatea", "zona", "strada", "imobil", "confort", "structura",
                        "agent", "optiune", "tip_teren", "tip_spatiu", "informatia", "utilitati", "cartier"})
    EXPECT_FALSE(db.tableName(t).isEmpty()) << t;

  // The offer/request row: 39 columns in order.
  auto rs = db.openRecordset("select * from vanzari");
  // This has to be an ASSERT: the loop over lista further down reads rs.fieldName(0) to
  // rs.fieldName(38).
  ASSERT_EQ(rs.fieldCount(), 39);
  EXPECT_EQ(rs.fieldName(0), "ID");
  EXPECT_EQ(rs.fieldName(3), "Tel client");
  EXPECT_EQ(rs.fieldName(28), "anulare");
  EXPECT_EQ(rs.fieldName(29), "tranzactionare");
  EXPECT_EQ(rs.fieldName(38), QString::fromUtf8("EURO/m²"));
  EXPECT_EQ(db.openRecordset("select * from cumparari").fieldCount(), 39);

  // Ten sort rows in the sort window's order, none used.
  auto sort = db.openRecordset("select * from sort");
  QStringList names;
  for (sort.moveFirst(); !sort.eof(); sort.moveNext()) {
    names << sort.value(1).toString();
    EXPECT_EQ(sort.value(2).toInt(), 0);
    EXPECT_EQ(sort.value(3).toInt(), 0);
  }
  // The query has no "order by", so this compares the rows in the order the engine returns them.
  EXPECT_EQ(names, QStringList({"EURO", "data", "zona", "strada", "confort", "structura", "imobil", "Camere",
                                "etaj", "cod"}));

  // lista: one row of "True"/"False" texts, one per column of the row.
  auto lista = db.openRecordset("select * from lista");
  EXPECT_EQ(lista.recordCount(), 1);
  ASSERT_EQ(lista.fieldCount(), 39);
  for (int i = 0; i < 39; ++i) {
    EXPECT_EQ(lista.fieldName(i), rs.fieldName(i));
    const QString v = lista.value(i).toString();
    EXPECT_TRUE(v == "True" || v == "False") << i;
  }
  EXPECT_EQ(lista.value(0).toString(), "False");

  // campimobil: the four sets, found by their fragments.
  auto sets = db.openRecordset("select * from campimobil");
  EXPECT_EQ(sets.recordCount(), 4);
  // One column more than the 39 of an offer row, because column 0 holds the set's name.
  EXPECT_EQ(sets.fieldCount(), 40);
  QStringList setNames;
  for (sets.moveFirst(); !sets.eof(); sets.moveNext()) setNames << sets.value(0).toString();
  // filter() matches substrings, so a fragment found in two set names would give 2 and fail, just
  // as a missing one gives 0.
  for (const char* fragment : {"selectie", "apt", "teren", "spatii"})
    EXPECT_EQ(setNames.filter(fragment).size(), 1) << fragment;

  // The two accounts, with hashes and no clear-text password.
  auto parola = db.openRecordset("select * from parola");
  ASSERT_EQ(parola.recordCount(), 2);
  for (parola.moveFirst(); !parola.eof(); parola.moveNext()) {
    const QString account = parola.value("user").toString();
    const QString hash = parola.value("parola").toString();
    EXPECT_TRUE(hash.startsWith("$argon2")) << account.toStdString();
    // An Argon2 text carries its own salt, so it has to be verified against the password and
    // cannot be compared with a freshly made hash. An account not named "admin" is checked with
    // the user password.
    EXPECT_TRUE(verifica_parola(hash, account == "admin" ? testing_support::kAdminPassword
                                                         : testing_support::kUserPassword));
  }

  // The streets database: one table per county.
  platform::db::Database streets;
  ASSERT_TRUE(streets.open(folder.streetsPath()));
  EXPECT_FALSE(streets.tableName("BUCURESTI").isEmpty());
  EXPECT_EQ(streets.tableNames().size(), schema::judete().size());
}

TEST(Schema, CreatingAgainChangesNothing) {
  ProgramFolder folder(ProgramFolder::Contents::Database);
  const QByteArray before = fileHash(folder.dbPath());
  const QByteArray streetsBefore = fileHash(folder.streetsPath());
  const auto r = schema::createProgramDatabase(folder.dbPath(), "other1", "other2");
  // A repeated call is a success, not an error: the text is empty and both created flags are
  // false.
  EXPECT_TRUE(r.error.isEmpty());
  EXPECT_FALSE(r.createdMain);
  EXPECT_FALSE(r.createdStreets);
  EXPECT_EQ(fileHash(folder.dbPath()), before);
  EXPECT_EQ(fileHash(folder.streetsPath()), streetsBefore);
}

TEST(Schema, TheCommandLineToolOpensTheFileWithThePassword) {
  const QString tool = QStandardPaths::findExecutable("sqlcipher");
  if (tool.isEmpty()) GTEST_SKIP() << "sqlcipher command-line tool not installed";
  ProgramFolder folder(ProgramFolder::Contents::Database);
  QProcess p;
  p.start(tool, {folder.dbPath()});
  ASSERT_TRUE(p.waitForStarted());
  // The key must be the first statement, since SQLCipher needs it before the first read of the
  // file.
  p.write(("PRAGMA key = '" + platform::db::databasePassword() + "';\nselect count(*) from sort;\n").toUtf8());
  // End of input makes the tool exit; without it waitForFinished would run into its 20 second
  // limit.
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "10");

  // Without the key the file does not read.
  QProcess q;
  q.start(tool, {folder.dbPath()});
  ASSERT_TRUE(q.waitForStarted());
  q.write("select count(*) from sort;\n");
  q.closeWriteChannel();
  ASSERT_TRUE(q.waitForFinished(20000));
  EXPECT_FALSE(QString::fromUtf8(q.readAllStandardOutput()).trimmed() == "10");
}

TEST(Schema, SampleDataLoads) {
  // The default contents must include the sample rows; the Database contents used above are asked
  // for explicitly.
  ProgramFolder folder;
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari").toInt(), 3);
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from cumparari").toInt(), 2);
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from valute").toInt(), 4);
}

namespace {
// How the engine runs a query: the details of its plan, joined.
QString queryPlan(platform::db::Database& db, const QString& sql) {
  auto rs = db.openRecordset("EXPLAIN QUERY PLAN " + sql);
  QStringList steps;
  // The last column of EXPLAIN QUERY PLAN is the readable text of the step; the ones before it are
  // numbers.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) steps << rs.value(rs.fieldCount() - 1).toString();
  return steps.join(" | ");
}

// An ASSERT here leaves only this helper, not the test that called it. The list must name every
// index in instructiuni_indexuri(), or the test that expects a count of 0 after the drop could
// find one left over.
void dropIndexes(platform::db::Database& db) {
  for (const char* i : {"vanzari_data", "vanzari_cod", "vanzari_agent", "cumparari_data", "cumparari_cod",
                        "cumparari_agent", "valute_data"})
    ASSERT_GE(db.execute(QString("DROP INDEX IF EXISTS [%1]").arg(i)), 0);
}
}  // namespace

TEST(Schema, TheDayCodeAgentAndStateQueriesUseAnIndex) {
  ProgramFolder folder(ProgramFolder::Contents::Database);
  platform::db::Database db = folder.open();
  const struct {
    const char* sql;
    const char* index;
  } cases[] = {
      {"select * from vanzari where data = DateValue('01/03/2024') order by id desc", "vanzari_data"},
      {"select * from cumparari where (data between DateValue('01/03/2024') and DateValue('31/03/2024'))",
       "cumparari_data"},
      {"select ID from vanzari where cod = 'a12' and tranzactionare = 'NU' and anulare = 'NU'", "vanzari_cod"},
      {"select * from cumparari where agent = '<POPESCU>'", "cumparari_agent"},
      {"select * from vanzari where agent = '<IONESCU>' and tranzactionare = 'NU' and anulare = 'NU'",
       "vanzari_agent"},
      {"select * from valute where data = #03/01/2024#", "valute_data"},
  };
  for (const auto& c : cases) {
    const QString plan = queryPlan(db, c.sql);
    // SQLite writes a step such as "SEARCH vanzari USING INDEX vanzari_data (data=?)", so the text
    // sought is "INDEX vanzari_data". A full scan names no index and fails.
    EXPECT_TRUE(plan.contains(QString("INDEX ") + c.index)) << c.sql << ": " << plan.toStdString();
  }
}

TEST(Schema, AnOlderDatabaseGetsItsIndexesOnceAndAHeldOneIsLeftForTheNextOpen) {
  ProgramFolder folder(ProgramFolder::Contents::SampleData);
  {
    platform::db::Database db = folder.open();
    dropIndexes(db);
  }
  // The name filter leaves out the indexes SQLite makes by itself for unique and primary keys,
  // such as sqlite_autoindex_ ones.
  const QString countSql = "select count(*) from sqlite_master where type = 'index' and name not like 'sqlite_%'";
  // Another workstation is writing: the upgrade does not wait (no pause of a lock wait)
  // and changes nothing.
  platform::db::Database other = folder.open();
  // An immediate transaction takes the write lock at once, so nothing has to be written to block
  // the upgrade.
  ASSERT_TRUE(other.beginImmediate());
  {
    // The sleeps are counted while this scope is alive, so the upgrade call and the check both
    // stay inside it.
    testing_support::FaultVfsScope numarate;
    EXPECT_FALSE(schema::adauga_indexuri(folder.dbPath()));
    EXPECT_EQ(testing_support::faultVfsSleeps(), 0);
  }
  // The lock must go before the next upgrade call, which is expected to succeed.
  other.rollback();
  EXPECT_EQ(testing_support::scalar(folder, countSql).toInt(), 0);
  // The next open adds them all; the data is untouched; once more changes nothing.
  EXPECT_TRUE(schema::adauga_indexuri(folder.dbPath()));
  // Comparing with the size of the list assumes that each statement in it creates exactly one
  // index.
  EXPECT_EQ(testing_support::scalar(folder, countSql).toInt(), schema::instructiuni_indexuri().size());
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari where data = DateValue('01/03/2024')").toInt(), 2);
  // True means the indexes are in place, not that this call added them.
  EXPECT_TRUE(schema::adauga_indexuri(folder.dbPath()));
}
