// The backup copy, the restore and the compaction without the window: damaged pages,
// other workstations' locks, foreign files.
#include "maintenance_support.h"

#include <QFileInfo>
#include <QProcess>
#include <optional>

#include "platform/db/backup.h"
#include "platform/db/db_settings.h"
#include "support/other_workstation_use.h"

using namespace maintenance_testing;
using platform::db::DbError;
using testing_support::databaseContents;

namespace {

// Calls the copy, check, restore and compaction functions directly and judges each by its return
// value, the error it fills in and the files it leaves. Refusal tests record rows or bytes first
// and compare them afterwards, since a refused operation must change nothing. Locks come from a
// second connection opened by the test or, where another process is needed, from the sqlcipher
// shell. Blocks inside a test build on each other: a lock ends with its block, but damage done to
// a file stays until a restore replaces it.
class DatabaseCopy : public MaintenanceTest {};

// Searches everything gathered so far, because the text may arrive split over two reads. The 10
// seconds apply to each wait for new output, not to the whole call; false means the output stopped
// without the text.
bool waitForOutput(QProcess& p, const QByteArray& text) {
  QByteArray out;
  while (!out.contains(text) && p.waitForReadyRead(10000)) out += p.readAllStandardOutput();
  return out.contains(text);
}

}  // namespace

TEST_F(DatabaseCopy, TheCopyHoldsEveryRowOpensWithTheKeyAndLeavesNoTemporaryFile) {
  writeAll(backupPath(), QByteArray(500000, 'x'));  // an older, longer file
  DbError e;
  ASSERT_TRUE(copie_baza_de_date(folder.dbPath(), backupPath(), &e)) << e.description.toStdString();
  const QString live = databaseContents(folder.dbPath());
  // Two files that cannot be read would both give empty contents and compare as equal, so the live
  // side must hold something first.
  ASSERT_FALSE(live.isEmpty());
  EXPECT_EQ(databaseContents(backupPath()), live);
  // Equal sizes show that no tail of the longer old file remains behind the new copy.
  EXPECT_EQ(QFileInfo(backupPath()).size(), QFileInfo(folder.dbPath()).size());
  EXPECT_EQ(QDir(folder.path() + "/backup").entryList(QDir::Files), QStringList{"curenta.mdb"});
  EXPECT_EQ(readAll(backupPath()), readAll(folder.dbPath())) << "the file's bytes, encrypted as they lie";
}

TEST_F(DatabaseCopy, ADamagedDatabaseOrAnotherWorkstationsLockNeverReplacesTheBackup) {
  makeOlderBackup();
  const QByteArray previous = readAll(backupPath());
  {
    SCOPED_TRACE("another workstation in the middle of a commit");
    OtherWorkstation other(folder.dbPath(), "BEGIN EXCLUSIVE");
    DbError e;
    EXPECT_FALSE(copie_baza_de_date(folder.dbPath(), backupPath(), &e));
    EXPECT_TRUE(platform::db::isBusy(e)) << e.number;
    EXPECT_EQ(motiv_esec(e), QString::fromUtf8("baza de date este folositã de un alt utilizator"));
  }
  {
    SCOPED_TRACE("one damaged page");
    // The lock of the block above is gone by now, so the failure that follows can only come from
    // the damage.
    damageTable(folder.dbPath(), "valute");
    DbError e;
    EXPECT_FALSE(copie_baza_de_date(folder.dbPath(), backupPath(), &e));
    EXPECT_EQ(e.number, platform::db::kDamaged) << e.description.toStdString();
    EXPECT_EQ(motiv_esec(e), QString::fromUtf8("baza de date este deterioratã"));
  }
  EXPECT_EQ(readAll(backupPath()), previous);
  EXPECT_EQ(QDir(folder.path() + "/backup").entryList(QDir::Files), QStringList{"curenta.mdb"});
}

TEST_F(DatabaseCopy, AWriteCommittedBetweenTwoStepsMakesTheCopyBeginAgainAndStayOneState) {
  addAndDeleteRows(folder, 600);  // pages enough for many steps
  // BEGIN IMMEDIATE takes the write lock but still lets others read, so the copy can start while
  // this row waits uncommitted.
  OtherWorkstation other(folder.dbPath(), "BEGIN IMMEDIATE");
  ASSERT_EQ(other.db().execute("insert into zona (zona) values ('NECOMIS')"), 1);
  platform::db::BackupOptions options;
  options.pagesPerStep = 8;
  // -1 means the commit has not been tried yet; any result SQLite gives for it replaces the mark,
  // so it is tried once.
  int commitDuringCopy = -1, begun = 0;
  // A negative `remaining` announces a run from the first page. The order expected is: `begun`
  // becomes 1, the first step calls COMMIT, the changed source makes the copy start over, `begun`
  // becomes 2, and no further write disturbs it.
  options.progress = [&](int remaining, int) {
    if (remaining < 0) ++begun;
    if (remaining >= 0 && commitDuringCopy < 0) {
      // Between two steps: the copy holds nothing, the commit goes through at once.
      sqlite3_busy_timeout(other.db().handle(), 0);
      commitDuringCopy = sqlite3_exec(other.db().handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    return SQLITE_OK;
  };
  setCopyOptionsForTests(options);
  DbError e;
  ASSERT_TRUE(copie_baza_de_date(folder.dbPath(), backupPath(), &e)) << e.description.toStdString();
  EXPECT_EQ(commitDuringCopy, SQLITE_OK) << "the write did not wait for the copy";
  EXPECT_EQ(begun, 2) << "the copy began again after the write";
  const QString copied = databaseContents(backupPath());
  EXPECT_TRUE(copied.contains("NECOMIS"));
  // Equal to the live database as a whole: pages read before the commit must not be mixed with
  // pages read after it.
  EXPECT_EQ(copied, databaseContents(folder.dbPath()));
}

TEST_F(DatabaseCopy, OnlyADatabaseOfTheProgramOpenedWithTheKeyIsRestorable) {
  const QString dir = folder.path() + "/alte";
  QDir().mkpath(dir);
  writeAll(dir + "/text.mdb", "nu este o baza de date");
  writeAll(dir + "/gol.mdb", "");
  {
    sqlite3* plain = nullptr;  // an SQLite file without a key
    sqlite3_open((dir + "/simplu.mdb").toUtf8().constData(), &plain);
    // The tables exist so that this file is refused for its missing key and not for being empty.
    sqlite3_exec(plain, "create table vanzari (x); create table cumparari (x); create table valute (x); "
                        "create table parola (x)", nullptr, nullptr, nullptr);
    sqlite3_close(plain);
  }
  ASSERT_TRUE(platform::db::createDatabase(dir + "/alta_cheie.mdb", "alta parola"));
  ASSERT_TRUE(QFile::copy(folder.dbPath(), dir + "/deteriorat.mdb"));
  // The damaged file still has the right key, so it gets past opening and must be reported as
  // damaged, unlike the other cases, which fail to open.
  damageTable(dir + "/deteriorat.mdb", "vanzari");
  const std::pair<const char*, int> cases[] = {
      {"text.mdb", platform::db::kCannotOpen},      {"gol.mdb", platform::db::kCannotOpen},
      {"simplu.mdb", platform::db::kCannotOpen},    {"alta_cheie.mdb", platform::db::kCannotOpen},
      {"lipsa.mdb", platform::db::kCannotOpen},     {"deteriorat.mdb", platform::db::kDamaged},
  };
  for (const auto& [name, number] : cases) {
    SCOPED_TRACE(name);
    DbError e;
    EXPECT_FALSE(este_baza_programului(dir + "/" + name, &e));
    EXPECT_EQ(e.number, number);
  }
  EXPECT_FALSE(este_baza_programului(folder.streetsPath())) << "the streets database is not the program's";
  EXPECT_TRUE(este_baza_programului(folder.dbPath()));
}

TEST_F(DatabaseCopy, ARestoreRewritesTheDatabaseWholeEvenWhenItIsDamaged) {
  makeOlderBackup();
  const QString restored = databaseContents(backupPath());
  {
    SCOPED_TRACE("a sound database");
    DbError e;
    ASSERT_TRUE(restaureaza_baza_de_date(backupPath(), folder.dbPath(), cale_imagini, &e)) << e.description.toStdString();
    EXPECT_EQ(databaseContents(folder.dbPath()), restored);
  }
  {
    SCOPED_TRACE("a damaged database");
    damageTable(folder.dbPath(), "vanzari");
    // Makes sure the damage really leaves the database unreadable, so that the rows found after
    // the restore can only have come from the backup.
    ASSERT_TRUE(databaseContents(folder.dbPath()).isEmpty());
    DbError e;
    ASSERT_TRUE(restaureaza_baza_de_date(backupPath(), folder.dbPath(), cale_imagini, &e)) << e.description.toStdString();
    EXPECT_EQ(databaseContents(folder.dbPath()), restored);
  }
  {
    SCOPED_TRACE("a database file that does not open at all");
    writeAll(folder.dbPath(), QByteArray(4096, '\0'));
    ASSERT_TRUE(restaureaza_baza_de_date(backupPath(), folder.dbPath(), cale_imagini));
    EXPECT_EQ(databaseContents(folder.dbPath()), restored);
  }
  // No temporary file or journal left; the lock file that tells the workstations who has
  // the database open stays beside it.
  EXPECT_EQ(QDir(folder.path() + "/db").entryList(QDir::Files).join(", "), "curenta.mdb, curenta.mdb-lock, strazi.mdb");
}

TEST_F(DatabaseCopy, ARestoreRefusesADatabaseInUseAndChangesNothing) {
  makeOlderBackup();
  const QString before = databaseContents(folder.dbPath());
  // IMMEDIATE shuts out other writers only, EXCLUSIVE readers as well. A restore rewrites the file
  // and has to refuse under both.
  for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
    SCOPED_TRACE(begin);
    OtherWorkstation other(folder.dbPath(), begin);
    DbError e;
    EXPECT_FALSE(restaureaza_baza_de_date(backupPath(), folder.dbPath(), cale_imagini, &e));
    EXPECT_TRUE(platform::db::isBusy(e)) << e.number;
    // Released before the comparison, because under the exclusive lock the contents could not be
    // read.
    other.release();
    EXPECT_EQ(databaseContents(folder.dbPath()), before);
  }
  {
    SCOPED_TRACE("a reader on another computer, the file too damaged to open here");
    QProcess reader;  // the sqlcipher shell, holding a read transaction
    reader.start("sqlcipher", {folder.dbPath()});
    ASSERT_TRUE(reader.waitForStarted());
    // The key must come before anything reads the file. BEGIN alone takes no lock; the SELECT
    // takes the read lock, and with no COMMIT sent it is kept. Its `held` in the output tells the
    // test that the lock is in place.
    reader.write("PRAGMA key = '" + platform::db::databasePassword().toUtf8() +
                 "';\nBEGIN;\nSELECT 'held', count(*) FROM sqlite_master;\n");
    ASSERT_TRUE(waitForOutput(reader, "held"));
    EXPECT_TRUE(platform::db::lockedByAnotherProcess(folder.dbPath()));
    QByteArray file = readAll(folder.dbPath());
    // Swaps 200 bytes for 200 others, so the file keeps its length and only its first page is
    // spoiled.
    file.replace(100, 200, QByteArray(200, '\x11'));  // page 1 no longer decrypts
    writeAll(folder.dbPath(), file);
    DbError e;
    EXPECT_FALSE(restaureaza_baza_de_date(backupPath(), folder.dbPath(), cale_imagini, &e));
    EXPECT_TRUE(platform::db::isBusy(e)) << e.number;
    // Raw bytes are compared here, since a file that no longer decrypts has no rows to read.
    EXPECT_EQ(readAll(folder.dbPath()), file);
    // End of input makes the shell quit, which ends its transaction. The wait that follows is
    // needed because the lock lasts until the process is gone.
    reader.closeWriteChannel();
    reader.waitForFinished();
    EXPECT_FALSE(platform::db::lockedByAnotherProcess(folder.dbPath()));
    // The same call on the same damaged file now succeeds, so the reader's lock was the only
    // reason for the refusal.
    ASSERT_TRUE(restaureaza_baza_de_date(backupPath(), folder.dbPath(), cale_imagini));
    EXPECT_EQ(databaseContents(folder.dbPath()), databaseContents(backupPath()));
  }
}

TEST_F(DatabaseCopy, ARestoreOntoAMissingDatabaseRemovesAStaleJournalFirst) {
  makeOlderBackup();
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  // SQLite treats a journal beside a database as an unfinished transaction to roll back. One left
  // over from the lost file must therefore be gone before the restored database is opened.
  writeAll(folder.dbPath() + "-journal", QByteArray(8192, '\x07'));
  ASSERT_TRUE(restaureaza_baza_de_date(backupPath(), folder.dbPath(), cale_imagini));
  EXPECT_FALSE(QFile::exists(folder.dbPath() + "-journal"));
  EXPECT_EQ(databaseContents(folder.dbPath()), databaseContents(backupPath()));
}

// Compacted beside itself: every row and the key kept, the file as it was the backup copy
// byte for byte; refused, nothing changed, while another connection writes it or another
// workstation is connected.
TEST_F(DatabaseCopy, ACompactionBesideItKeepsEveryRowAndTheFileAsItWasAsTheCopy) {
  // Deleted rows leave free pages in the file, which gives the compaction something to win back.
  addAndDeleteRows(folder, 3000);
  makeOlderBackup();
  const QString before = databaseContents(folder.dbPath());
  const QByteArray file = readAll(folder.dbPath()), backup = readAll(backupPath());
  for (const bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "another workstation connected" : "another connection writing");
    // Only one of the two is filled in each round, and it is destroyed at the end of that round,
    // so the second refusal is not caused by the first lock.
    std::optional<OtherWorkstation> other;
    std::optional<testing_support::OtherWorkstationUse> use;
    if (connected)
      use.emplace(folder.dbPath(), testing_support::OtherWorkstationUse::Connected);
    else
      other.emplace(folder.dbPath(), "BEGIN IMMEDIATE");
    DbError e;
    EXPECT_FALSE(compacteaza_cu_copie(folder.dbPath(), cale_imagini, backupPath(), &e));
    // The two refusals carry different errors: a connected workstation gives `kDatabaseInUse`, a
    // connection that is writing gives a busy error.
    EXPECT_TRUE(connected ? e.number == platform::db::kDatabaseInUse : platform::db::isBusy(e)) << e.number;
    EXPECT_EQ(readAll(folder.dbPath()), file);
    EXPECT_EQ(readAll(backupPath()), backup);
    EXPECT_FALSE(QFile::exists(folder.dbPath() + ".compactare"));
  }
  DbError e;
  ASSERT_TRUE(compacteaza_cu_copie(folder.dbPath(), cale_imagini, backupPath(), &e)) << e.description.toStdString();
  // At least a quarter must go: a file of 400 pages has to end with fewer than 300.
  EXPECT_LT(QFileInfo(folder.dbPath()).size(), file.size() * 3 / 4);
  EXPECT_EQ(databaseContents(folder.dbPath()), before) << "every row, opened with the key";
  EXPECT_EQ(readAll(backupPath()), file) << "the file as it was, byte for byte";
  EXPECT_FALSE(QFile::exists(folder.dbPath() + ".compactare"));
}

TEST_F(DatabaseCopy, CompactionInPlaceKeepsEveryRowAndTheKey) {
  addAndDeleteRows(folder, 3000);
  const QString before = databaseContents(folder.dbPath());
  const qint64 sizeBefore = QFileInfo(folder.dbPath()).size();
  {
    OtherWorkstation other(folder.dbPath(), "BEGIN IMMEDIATE");
    DbError e;
    EXPECT_FALSE(compacteaza_pe_loc(folder.dbPath(), cale_imagini, &e));
    EXPECT_TRUE(platform::db::isBusy(e));
  }
  // The refused attempt must leave the size as it was, which also keeps `sizeBefore` valid for the
  // comparison after the real compaction.
  EXPECT_EQ(QFileInfo(folder.dbPath()).size(), sizeBefore);
  DbError e;
  ASSERT_TRUE(compacteaza_pe_loc(folder.dbPath(), cale_imagini, &e)) << e.description.toStdString();
  EXPECT_LT(QFileInfo(folder.dbPath()).size(), sizeBefore * 3 / 4);
  EXPECT_EQ(databaseContents(folder.dbPath()), before);
}
