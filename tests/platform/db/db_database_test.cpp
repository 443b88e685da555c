// Opening, keying, errors, statements with parameters, transactions and type guards.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <sqlite3.h>

#include <atomic>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "support/fault_vfs.h"
#include "support/wait_until.h"
#include "platform/db/database.h"
#include "platform/db/db_settings.h"

using namespace platform::db;

namespace {

class DatabaseTest : public dbtest::DbTest {
 protected:
  // Two workstations on one file, their lock waits counted: `first` holds the exclusive
  // lock, `second` waits `waitMs` for a lock.
  struct HeldFile {
    HeldFile(DatabaseTest& t, int waitMs) : wait(waitMs), first(t.openDb()) {
      t.createOffers(first);
      second = t.openDb();
      held = first.execute(QStringLiteral("BEGIN EXCLUSIVE")) >= 0;
    }
    testing_support::FaultVfsScope counted;
    testing_support::ShortLockWait wait;
    Database first, second;
    bool held = false;
  };
};

TEST_F(DatabaseTest, OpensTheFileItCreated) {
  Database db = openDb();
  EXPECT_TRUE(db.isOpen());
  EXPECT_EQ(db.path(), path_);
  EXPECT_EQ(tryOpen(path_), 0);
  // The file is encrypted: its header is not SQLite's.
  QFile f(path_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
}

TEST_F(DatabaseTest, WhatCannotBeOpenedGivesTheConnectionErrorAndCreatesNothing) {
  const QString missing = dir_.filePath(QStringLiteral("db/lipsa.mdb"));
  const QString noFolder = dir_.filePath(QStringLiteral("nu_exista/curenta.mdb"));
  const QString text = dir_.filePath(QStringLiteral("db/text.mdb"));
  const QString empty = dir_.filePath(QStringLiteral("db/gol.mdb"));
  const QString plain = dir_.filePath(QStringLiteral("db/plain.mdb"));
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is not a database, just some text that is longer than a header.\n");
  }
  {
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(plain.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "create table t(x); insert into t values (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  struct Case {
    QString path;
    QString password;
  };
  const Case cases[] = {{missing, databasePassword()}, {noFolder, databasePassword()},
                        {path_, QStringLiteral("altceva")}, {text, databasePassword()},
                        {empty, databasePassword()}, {plain, databasePassword()},
                        {QString(), databasePassword()}, {dir_.filePath(QStringLiteral("db")), databasePassword()}};
  for (const Case& c : cases) {
    Database db;
    EXPECT_FALSE(db.open(c.path, c.password)) << c.path.toStdString();
    EXPECT_EQ(db.lastError().number, kCannotOpen) << c.path.toStdString();
    EXPECT_EQ(db.lastError().number, -2147467259);
    EXPECT_FALSE(db.isOpen());
  }
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_FALSE(QFileInfo::exists(noFolder));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("nu_exista"))));
  EXPECT_EQ(QFileInfo(empty).size(), 0);
  EXPECT_EQ(tryOpen(missing), -2147467259);
  EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(DatabaseTest, ThePasswordComesFromTheSettingsFile) {
  // Without a settings file the built-in value applies; the test file was created with it.
  EXPECT_FALSE(QFileInfo::exists(databaseSettingsPath()));
  EXPECT_TRUE(openDb().isOpen());
  QDir(dir_.path()).mkpath(QStringLiteral("setari"));
  {
    QFile f(dir_.filePath(QStringLiteral("setari/baza_date.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[baza_date]\nparola=alta parola\n");
  }
  EXPECT_EQ(databasePassword(), QStringLiteral("alta parola"));
  EXPECT_EQ(databaseKeySource(), KeySource::SettingsFile);
  EXPECT_EQ(tryOpen(path_), kCannotOpen);  // the old file has the old key
  // The failure says the key is not the file's, unlike a missing file or a plain one.
  {
    Database refused;
    EXPECT_FALSE(refused.open(path_));
    EXPECT_TRUE(keyRefused(refused.lastError()));
    EXPECT_FALSE(refused.open(dir_.filePath(QStringLiteral("db/lipsa.mdb"))));
    EXPECT_FALSE(keyRefused(refused.lastError()));
    const QString plain = dir_.filePath(QStringLiteral("simplu.db"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(plain).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "create table t (a)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_FALSE(refused.open(plain));
    EXPECT_FALSE(keyRefused(refused.lastError()));
  }
  const QString other = dir_.filePath(QStringLiteral("db/strazi.mdb"));
  ASSERT_TRUE(createDatabase(other));
  EXPECT_EQ(tryOpen(other), 0);
  Database db;
  EXPECT_FALSE(db.open(other, QStringLiteral("quilby")));
  EXPECT_EQ(db.lastError().number, kCannotOpen);
}

TEST_F(DatabaseTest, TheKeyIsReadVerbatimAndAFileWithoutOneIsAnError) {
  QDir(dir_.path()).mkpath(QStringLiteral("setari"));
  auto write = [&](const QByteArray& contents) {
    QFile f(dir_.filePath(QStringLiteral("setari/baza_date.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
  };
  const struct {
    QByteArray file;
    std::optional<QString> key;
  } cases[] = {
      {"[baza_date]\nparola=Secret,2024\n", QStringLiteral("Secret,2024")},
      {"[baza_date]\r\nparola=a;b\r\n", QStringLiteral("a;b")},
      {"[baza_date]\nparola=a\\b\n", QStringLiteral("a\\b")},
      {"[alta]\nparola=x\n[baza_date]\nparola= cu blanc \"x\"\n", QStringLiteral(" cu blanc \"x\"")},
      {"[baza_date]\nparola=\n", std::nullopt},
      {"[baza_date]\nalta=x\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    write(c.file);
    EXPECT_EQ(databasePasswordSetting(), c.key) << c.file.toStdString();
    EXPECT_EQ(databaseKeySource(), c.key ? KeySource::SettingsFile : KeySource::WithoutKey);
  }
  // A settings file that cannot be read (here a folder in its place) is no key either.
  {
    const QString ini = dir_.filePath(QStringLiteral("setari/baza_date.ini"));
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini));
    EXPECT_EQ(databaseKeySource(), KeySource::Unreadable);
    EXPECT_EQ(databasePasswordSetting(), std::nullopt);
    ASSERT_TRUE(QDir(ini).removeRecursively());
    EXPECT_EQ(databaseKeySource(), KeySource::BuiltIn);
    write("");
  }
  // A present file without a usable key opens nothing, never the file made with the
  // built-in key.
  EXPECT_EQ(tryOpen(path_), kCannotOpen);
  DbError error;
  EXPECT_FALSE(createDatabase(dir_.filePath(QStringLiteral("db/nou.mdb")), &error));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("db/nou.mdb"))));
  // A comma in the key works end to end.
  write("[baza_date]\nparola=Secret,2024\n");
  const QString other = dir_.filePath(QStringLiteral("db/strazi.mdb"));
  ASSERT_TRUE(createDatabase(other));
  EXPECT_EQ(tryOpen(other), 0);
  Database db;
  EXPECT_FALSE(db.open(other, QStringLiteral("Secret")));
}

TEST_F(DatabaseTest, CreateRefusesAnExistingFile) {
  DbError error;
  EXPECT_FALSE(createDatabase(path_, &error));
  EXPECT_TRUE(error.isError());
  EXPECT_EQ(tryOpen(path_), 0);
}

TEST_F(DatabaseTest, TheCommandLineToolReadsTheFileWithThePassword) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
  if (tool.isEmpty()) GTEST_SKIP() << "sqlcipher tool not installed";
  {
    Database db = openDb();
    run(db, QStringLiteral("create table valute (ID INTEGER PRIMARY KEY AUTOINCREMENT, data DATE, usd DOUBLE)"));
    run(db, QStringLiteral("insert into valute (data, usd) values (?, ?)"), {QDate(2004, 3, 1), 3.25});
  }
  QProcess p;
  p.start(tool, {path_});
  ASSERT_TRUE(p.waitForStarted());
  p.write("PRAGMA key = '" + databasePassword().toUtf8() + "';\nselect data, usd from valute;\n");
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("2004-03-01|3.25"));
}

TEST_F(DatabaseTest, JournalModeIsDeleteEvenAfterAnotherProgramSetWal) {
  {
    Database db = openDb();
    ASSERT_EQ(sqlite3_exec(db.handle(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  Database db = openDb();
  EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
  EXPECT_FALSE(QFileInfo::exists(path_ + QStringLiteral("-wal")));
}

TEST_F(DatabaseTest, StatementsBindTheirValuesAndReturnRowsAffected) {
  Database db = openDb();
  createOffers(db);
  const QString hostile = QStringLiteral("O'Brien'); drop table vanzari; --");
  EXPECT_EQ(db.execute(QStringLiteral("insert into vanzari (Client, data, EURO, vizibil) values (?, ?, ?, ?)"),
                       {hostile, QDate(2004, 1, 31), 12.5, true}),
            1);
  EXPECT_EQ(db.execute(QStringLiteral("insert into vanzari (Client) values (?)"), {QStringLiteral("B")}), 1);
  EXPECT_EQ(db.lastInsertId(), 2);
  EXPECT_EQ(db.scalar(QStringLiteral("select Client from vanzari where ID = ?"), {1}).toString(), hostile);
  EXPECT_EQ(db.scalar(QStringLiteral("select data from vanzari where ID = 1")).toDate(), QDate(2004, 1, 31));
  EXPECT_EQ(db.scalar(QStringLiteral("select vizibil from vanzari where ID = 1")), QVariant(true));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vanzari where vizibil = True")).toInt(), 1);
  EXPECT_EQ(db.execute(QStringLiteral("update vanzari set etaj = ? where ID > ?"), {3, 0}), 2);
  EXPECT_EQ(db.execute(QStringLiteral("update vanzari set etaj = 1 where ID = 77")), 0);
  EXPECT_EQ(db.tableNames(), QStringList({"vanzari"}));
  EXPECT_EQ(db.tableName(QStringLiteral("VANZARI")), QStringLiteral("vanzari"));
}

TEST_F(DatabaseTest, FailuresGiveTheirOwnNumbers) {
  Database db = openDb();
  createOffers(db);
  EXPECT_EQ(db.execute(QStringLiteral("selec * from vanzari")), -1);
  EXPECT_EQ(db.lastError().number, kEngineBase + SQLITE_ERROR);
  EXPECT_EQ(db.execute(QStringLiteral("select * from lipsa")), -1);
  EXPECT_EQ(db.lastError().number, kEngineBase + SQLITE_ERROR);
  // One statement at a time; a second one is refused, not run.
  EXPECT_EQ(db.execute(QStringLiteral("delete from vanzari; drop table vanzari")), -1);
  EXPECT_EQ(db.lastError().number, kInvalidArgument);
  EXPECT_EQ(db.tableNames(), QStringList({"vanzari"}));
  EXPECT_EQ(db.execute(QStringLiteral("select * from vanzari where ID = ?")), -1);
  EXPECT_EQ(db.lastError().number, kInvalidArgument);
  Database closed;
  EXPECT_EQ(closed.execute(QStringLiteral("select 1")), -1);
  EXPECT_EQ(closed.lastError().number, kClosed);
  EXPECT_NE(closed.lastError().number, kCannotOpen);
}

TEST_F(DatabaseTest, ATransactionRolledBackLeavesNothing) {
  Database db = openDb();
  createOffers(db);
  ASSERT_TRUE(db.beginImmediate());
  EXPECT_TRUE(db.inTransaction());
  EXPECT_EQ(db.execute(QStringLiteral("insert into vanzari (Client) values ('A')")), 1);
  EXPECT_EQ(db.execute(QStringLiteral("insert into vanzari (Client) values ('B')")), 1);
  EXPECT_TRUE(db.rollback());
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 0);
  {
    Transaction t(db);
    ASSERT_TRUE(t.isActive());
    db.execute(QStringLiteral("insert into vanzari (Client) values ('C')"));
  }  // not committed: rolled back
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 0);
  {
    Transaction t(db);
    db.execute(QStringLiteral("insert into vanzari (Client) values ('D')"));
    EXPECT_TRUE(t.commit());
  }
  EXPECT_EQ(db.scalar(QStringLiteral("select Client from vanzari")).toString(), QStringLiteral("D"));
  // Another connection sees the committed row.
  Database other = openDb();
  EXPECT_EQ(other.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 1);
}

TEST_F(DatabaseTest, TwoWorkstationsOnOneFileWaitInsteadOfFailing) {
  // The lock waits are counted: the first one commits once the second one waits.
  testing_support::FaultVfsScope countedLockWaits;
  Database first = openDb();
  createOffers(first);
  Database second = openDb();
  ASSERT_TRUE(first.beginImmediate());
  first.execute(QStringLiteral("insert into vanzari (Client) values ('A')"));
  // The first one commits from another thread while the second one's write lock waits.
  QThread* committer = QThread::create([&first] {
    testing_support::waitWithoutEvents([] { return testing_support::faultVfsSleeps() > 0; });
    first.commit();
  });
  committer->start();
  const bool locked = second.beginImmediate();
  committer->wait();
  delete committer;
  EXPECT_GT(testing_support::faultVfsSleeps(), 0) << "the second one waited for the lock";
  ASSERT_TRUE(locked) << second.lastError().description.toStdString();
  EXPECT_EQ(second.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 1);
  EXPECT_EQ(second.execute(QStringLiteral("insert into vanzari (Client) values ('B')")), 1);
  EXPECT_TRUE(second.commit());
  EXPECT_EQ(first.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 2);
}

TEST_F(DatabaseTest, TypeGuardsStoreNullForATextThatIsNoNumber) {
  Database db = openDb();
  createOffers(db);
  ASSERT_TRUE(installTypeGuards(db, QStringLiteral("vanzari")));
  run(db, QStringLiteral("insert into vanzari (Client, EURO, etaj) values ('A', '', 'x')"));
  EXPECT_FALSE(db.scalar(QStringLiteral("select EURO from vanzari where ID = 1")).isValid());
  EXPECT_FALSE(db.scalar(QStringLiteral("select etaj from vanzari where ID = 1")).isValid());
  run(db, QStringLiteral("UPDATE vanzari SET EURO ='12500.5',[EURO/m²] ='', etaj = '3' WHERE ID = 1;"));
  EXPECT_EQ(db.scalar(QStringLiteral("select EURO from vanzari")), QVariant(12500.5));
  EXPECT_FALSE(db.scalar(QStringLiteral("select [EURO/m²] from vanzari")).isValid());
  EXPECT_EQ(db.scalar(QStringLiteral("select etaj from vanzari")).toLongLong(), 3);
  run(db, QStringLiteral("UPDATE vanzari SET EURO ='ABC' WHERE ID = 1;"));
  EXPECT_FALSE(db.scalar(QStringLiteral("select EURO from vanzari")).isValid());
  EXPECT_EQ(db.scalar(QStringLiteral("select Client from vanzari")).toString(), QStringLiteral("A"));
}

// The statements of a connection between two uses: every one reset (no read lock) and
// unbound (no value of the last use), in the cache or not.
std::vector<std::string> heldStatements(sqlite3* db) {
  std::vector<std::string> held;
  for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) {
    char* expanded = sqlite3_expanded_sql(st);
    const std::string text = expanded ? expanded : "";
    sqlite3_free(expanded);
    if (sqlite3_stmt_busy(st)) held.push_back("running: " + text);
    if (text.find("secret") != std::string::npos) held.push_back("bound: " + text);
  }
  return held;
}

// The statements a connection holds whose text starts with `start` (all of them for "").
int statementCount(sqlite3* db, const char* start = "") {
  int n = 0;
  for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
    if (qstrnicmp(sqlite3_sql(st), start, qstrlen(start)) == 0) ++n;
  return n;
}

TEST_F(DatabaseTest, AStatementRunAgainIsNotCompiledAgainAndHoldsNothingBetweenUses) {
  Database db = openDb();
  createOffers(db);
  ASSERT_TRUE(installTypeGuards(db, QStringLiteral("vanzari")));
  const QString insert = QStringLiteral("insert into vanzari (Client, EURO) values (?, ?)");
  ASSERT_TRUE(db.beginImmediate());
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(db.execute(insert, {QStringLiteral("secret %1").arg(i), 1000.0 + i}), 1);
  ASSERT_TRUE(db.commit());
  EXPECT_EQ(statementCount(db.handle(), "insert"), 1) << "one insert kept, not one per row";
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from vanzari where EURO >= ?"), {1000.0}).toInt(), 200);
  EXPECT_EQ(db.scalar(QStringLiteral("select Client from vanzari where EURO = ?"), {1199.0}).toString(),
            QStringLiteral("secret 199"));

  // A query read only up to its first value leaves no read lock behind: another
  // workstation writes at once.
  EXPECT_EQ(db.scalar(QStringLiteral("select Client from vanzari order by ID")).toString(), QStringLiteral("secret 0"));
  EXPECT_EQ(heldStatements(db.handle()), std::vector<std::string>{});
  Database other = openDb();
  other.setBusyTimeout(0);
  EXPECT_EQ(other.execute(QStringLiteral("delete from vanzari where ID > 100")), 100)
      << other.lastError().description.toStdString();

  // A failed use keeps nothing bound either, and the wrong number of values is still refused.
  EXPECT_EQ(db.execute(insert, {QStringLiteral("secret x")}), -1);
  EXPECT_EQ(db.lastError().number, kInvalidArgument);
  EXPECT_EQ(heldStatements(db.handle()), std::vector<std::string>{});

  // Many different texts: the connection keeps a few, not all of them.
  for (int i = 0; i < 100; ++i) db.scalar(QStringLiteral("select %1 from vanzari where ID = 1").arg(i));
  EXPECT_LE(statementCount(db.handle()), 16);
}

TEST_F(DatabaseTest, KeptStatementsFollowTheSchemaAndLetTheConnectionGoIdle) {
  // The test's file is the live database: its connections may be kept idle.
  const QString live = path_;
  setLiveDatabase([live] { return live; });
  Database db = openDb();
  run(db, QStringLiteral("create table t (a TEXT(10), b INTEGER)"));
  const QString insert = QStringLiteral("insert into t (a) values (?)");
  run(db, insert, {QStringLiteral("x")});
  EXPECT_EQ(db.scalar(QStringLiteral("select * from t")).toString(), QStringLiteral("x"));
  // The table is dropped and made again with other columns while its statements are
  // kept: both statements run on the new table.
  run(db, QStringLiteral("drop table t"));
  EXPECT_EQ(db.execute(insert, {QStringLiteral("y")}), -1) << "no such table";
  EXPECT_EQ(db.lastError().number, kEngineBase + SQLITE_ERROR);
  run(db, QStringLiteral("create table t (z INTEGER, a TEXT(10))"));
  run(db, insert, {QStringLiteral("y")});
  EXPECT_FALSE(db.scalar(QStringLiteral("select * from t")).isValid()) << "the first column is z now";
  run(db, QStringLiteral("alter table t add column c INTEGER"));
  run(db, QStringLiteral("update t set c = 7"));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t where c = 7 and a = 'y'")).toInt(), 1);

  // A text of two statements is refused every time, and never kept.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(db.execute(QStringLiteral("delete from t; drop table t")), -1);
    EXPECT_EQ(db.lastError().number, kInvalidArgument);
  }
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t")).toInt(), 1);

  // Let go with statements kept, a connection to the live database goes idle and the
  // next open takes it, its statements gone: the same connection, known by the changes
  // it has made (a new one has made none).
  const int changes = sqlite3_total_changes(db.handle());
  ASSERT_GT(changes, 0);
  db.close();
  Database again = openDb();
  EXPECT_EQ(sqlite3_total_changes(again.handle()), changes) << "the idle connection, not a new one";
  EXPECT_EQ(statementCount(again.handle()), 0);
  EXPECT_EQ(again.scalar(QStringLiteral("select a from t")).toString(), QStringLiteral("y"));
  again.close();
  // A file that is not the live database is never kept.
  setLiveDatabase({});
  closeIdleConnections();
  Database other = openDb();
  EXPECT_EQ(sqlite3_total_changes(other.handle()), 0) << "the idle connections were closed";
  run(other, QStringLiteral("update t set c = 8"));
  other.close();
  Database last = openDb();
  EXPECT_EQ(sqlite3_total_changes(last.handle()), 0) << "not the live database: never kept";
}

// Lets `holder`'s exclusive lock go from another thread once a statement of this thread
// has met it and waits (a pause of its lock wait counted), or once finish() says the
// statement is over without waiting. Needs the fault VFS (FaultVfsScope).
class ReleaseOnceWaitedFor {
 public:
  explicit ReleaseOnceWaitedFor(Database& holder) : waitsBefore_(testing_support::faultVfsSleeps()) {
    thread_ = QThread::create([this, &holder] {
      testing_support::waitWithoutEvents([this] { return testing_support::faultVfsSleeps() > waitsBefore_ || done_; });
      holder.execute(QStringLiteral("ROLLBACK"));
    });
    thread_->start();
  }
  ~ReleaseOnceWaitedFor() { finish(); }
  // Whether the statement waited; the lock is let go in every case.
  bool finish() {
    done_ = true;
    if (thread_) {
      thread_->wait();
      delete thread_;
      thread_ = nullptr;
    }
    return testing_support::faultVfsSleeps() > waitsBefore_;
  }

 private:
  const qint64 waitsBefore_;
  std::atomic<bool> done_{false};
  QThread* thread_ = nullptr;
};

// A command of three statements against a file another workstation holds waits one lock
// wait, not three: after a wait in vain the statements that follow give up at once.
TEST_F(DatabaseTest, AfterAWaitInVainTheCommandsNextStatementsGiveUpAtOnce) {
  HeldFile file(*this, 600);
  ASSERT_TRUE(file.held);
  Database& first = file.first;
  Database& second = file.second;
  QElapsedTimer t;
  t.start();
  qint64 waits = testing_support::faultVfsSleeps();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(second.scalar(QStringLiteral("select count(*) from vanzari")).isValid());
    EXPECT_EQ(second.lastError().number, kEngineBase + 5);
    const qint64 now = testing_support::faultVfsSleeps();
    if (i == 0) {
      EXPECT_GT(now, waits) << "the lock was waited for";
      EXPECT_GE(t.elapsed(), 550) << "the whole wait";
    } else {
      EXPECT_EQ(now, waits) << "statement " << i + 1 << " gave up at once";
    }
    waits = now;
  }
  // The lock gone, the next statement reads at once.
  ASSERT_GE(first.execute(QStringLiteral("ROLLBACK")), 0);
  EXPECT_EQ(second.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 0);
  // A new command (here: the wait set again) waits again, and a lock let go meanwhile
  // lets its statement through.
  ASSERT_GE(first.execute(QStringLiteral("BEGIN EXCLUSIVE")), 0);
  platform::db::setLockWaitForTests(2000);
  ReleaseOnceWaitedFor release(first);
  EXPECT_EQ(second.scalar(QStringLiteral("select count(*) from vanzari")).toInt(), 0)
      << second.lastError().description.toStdString();
  EXPECT_TRUE(release.finish());
}

// As the program meets it: a long lock (another workstation's compaction or backup) makes
// a command wait in vain and give up; after a pause (statements more than two seconds
// apart belong to two commands), the next command waits for another workstation's lock
// again, without anything set by hand, and gets through once it is let go.
TEST_F(DatabaseTest, AfterAPauseTheNextLockIsWaitedForAgain) {
  HeldFile file(*this, 300);
  ASSERT_TRUE(file.held);
  Database& first = file.first;
  Database& second = file.second;
  EXPECT_FALSE(second.scalar(QStringLiteral("select count(*) from vanzari")).isValid());
  const qint64 waits = testing_support::faultVfsSleeps();
  ASSERT_GT(waits, 0) << "the long lock was waited for";
  EXPECT_FALSE(second.scalar(QStringLiteral("select count(*) from vanzari")).isValid());
  ASSERT_EQ(testing_support::faultVfsSleeps(), waits) << "and the command's next statement gave up at once";
  ASSERT_GE(first.execute(QStringLiteral("ROLLBACK")), 0);

  // The user's pause: no statement for longer than a command lasts.
  QElapsedTimer pause;
  pause.start();
  ASSERT_TRUE(testing_support::waitUntil([&] { return pause.elapsed() > 2500; }));

  // Another workstation's short write holds the lock when the next command reads.
  ASSERT_GE(first.execute(QStringLiteral("BEGIN EXCLUSIVE")), 0);
  ReleaseOnceWaitedFor release(first);
  const QVariant count = second.scalar(QStringLiteral("select count(*) from vanzari"));
  EXPECT_TRUE(release.finish()) << "the lock was waited for";
  EXPECT_EQ(count.toInt(), 0) << second.lastError().description.toStdString();
  EXPECT_TRUE(count.isValid());
}

TEST_F(DatabaseTest, TheLockWaitOfTestsIsShortAndComesBack) {
  testing_support::FaultVfsScope countedLockWaits;
  Database first = openDb();
  createOffers(first);
  ASSERT_TRUE(first.beginImmediate());
  {
    testing_support::ShortLockWait wait(50);
    Database second = openDb();
    EXPECT_EQ(second.execute(QStringLiteral("insert into vanzari (Client) values ('B')")), -1);
    EXPECT_EQ(second.lastError().number, kEngineBase + 5);
    // Counted, not timed: the first twelve pauses of a wait alone last 328 ms, so a wait
    // of 50 ms ends within them however slow the machine (a slow one pauses fewer times).
    EXPECT_GT(testing_support::faultVfsSleeps(), 0);
    EXPECT_LT(testing_support::faultVfsSleeps(), 12);
    EXPECT_EQ(lockWaitMs(), 50);
  }
  EXPECT_EQ(lockWaitMs(), 5000);
  first.rollback();
}

}  // namespace
