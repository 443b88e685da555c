// The process killed (SIGKILL) in the middle of a backup, a restore and a compaction, at
// many points: before the n-th write of any file. Afterwards the database opens, passes
// the integrity check and holds every committed row; the backup is the old one or the
// new one, whole.
//
// Each point runs this test program again as a child (the disabled test below), which
// kills itself through the fault VFS at the chosen write.
#include "maintenance_support.h"

#include <signal.h>

#include <cstring>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/program_folder.h"

using namespace maintenance_testing;
using testing_support::databaseContents;

namespace {

struct ChildRun {
  bool killed = false;
  qint64 writes = -1;  // when it ran to the end
};

ChildRun runChild(const QString& operation, const QString& folderPath, qint64 killAt) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TX_KILL_OPERATION", operation);
  env.insert("TX_KILL_FOLDER", folderPath);
  env.insert("TX_KILL_AT", QString::number(killAt));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=KillChild.DISABLED_Run", "--gtest_also_run_disabled_tests"});
  EXPECT_TRUE(child.waitForFinished(60000));
  ChildRun r;
  r.killed = child.exitStatus() == QProcess::CrashExit;
  const QString out = QString::fromUtf8(child.readAllStandardOutput());
  const int at = out.indexOf("writes=");
  if (at >= 0) r.writes = out.mid(at + 7).section(u'\n', 0, 0).trimmed().toLongLong();
  return r;
}

// Copies the folder's db/ and backup/ into a fresh program folder for one run.
void copyState(const QString& from, const QString& to) {
  for (const char* sub : {"db", "backup", "setari"}) {
    QDir().mkpath(to + "/" + sub);
    for (const QString& f : QDir(from + "/" + sub).entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(from + "/" + sub + "/" + f, to + "/" + sub + "/" + f));
  }
}

class KillTest : public MaintenanceTest {
 protected:
  // Enough rows for the copies to take many writes, and free pages for the compaction.
  KillTest() { addAndDeleteRows(folder, 1500); }

  // Runs the operation to the end once to count its writes, then kills it before each
  // chosen write on a fresh copy of the folder and checks what is left.
  void killAtSeveralPoints(const QString& operation, const QStringList& acceptedDatabase,
                           const QStringList& acceptedBackup) {
    QTemporaryDir full;
    copyState(folder.path(), full.path());
    const ChildRun whole = runChild(operation, full.path(), -1);
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.writes, 4) << operation.toStdString();
    const qint64 n = whole.writes;
    for (qint64 k : {qint64(1), qint64(2), n / 4, n / 2, 3 * n / 4, n - 1, n}) {
      SCOPED_TRACE(operation.toStdString() + " killed before write " + std::to_string(k) + " of " + std::to_string(n));
      QTemporaryDir run;
      copyState(folder.path(), run.path());
      EXPECT_TRUE(runChild(operation, run.path(), k).killed);
      const QString db = databaseContents(run.path() + "/db/curenta.mdb");
      EXPECT_FALSE(db.isEmpty()) << "the database opens and passes the check";
      EXPECT_TRUE(acceptedDatabase.contains(db)) << "every committed row, as before or as restored";
      const QString backup = databaseContents(run.path() + "/backup/curenta.mdb");
      EXPECT_TRUE(acceptedBackup.contains(backup));
    }
  }
};

}  // namespace

// The child's side: one operation on the folder it is given.
TEST(KillChild, DISABLED_Run) {
  const QString folderPath = qEnvironmentVariable("TX_KILL_FOLDER");
  const QString operation = qEnvironmentVariable("TX_KILL_OPERATION");
  ASSERT_FALSE(folderPath.isEmpty());
  platform::setProgramFolder(folderPath);
  const QString db = folderPath + "/db/curenta.mdb";
  testing_support::installFaultVfs({qEnvironmentVariable("TX_KILL_AT").toLongLong(), {}, -1});
  bool ok = false;
  if (operation == "backup") ok = copie_baza_de_date(db, fisier_backup());
  if (operation == "restore") ok = restaureaza_baza_de_date(fisier_backup(), db, folderPath + "/imagini/");
  if (operation == "compact") ok = compacteaza_cu_copie(db, folderPath + "/imagini/", fisier_backup());
  if (operation == "compact, killed after the exchange") {
    platform::db::setCompactionForTests(false, [](const char* step) {
      if (std::strcmp(step, "exchanged") == 0) ::raise(SIGKILL);
    });
    ok = compacteaza_cu_copie(db, folderPath + "/imagini/", fisier_backup());
  }
  if (operation == "compact in place")
    ok = copie_baza_de_date(db, fisier_backup()) && compacteaza_pe_loc(db, folderPath + "/imagini/");
  const qint64 writes = testing_support::faultVfsWrites();
  testing_support::uninstallFaultVfs();
  EXPECT_TRUE(ok);
  std::printf("writes=%lld\n", static_cast<long long>(writes));
  std::fflush(stdout);
}

TEST_F(KillTest, ABackupKilledAnywhereLeavesTheDatabaseAndABackupWhole) {
  makeOlderBackup();
  const QString live = databaseContents(folder.dbPath());
  killAtSeveralPoints("backup", {live}, {databaseContents(backupPath()), live});
}

TEST_F(KillTest, ARestoreKilledAnywhereLeavesTheOldOrTheRestoredDatabase) {
  makeOlderBackup();
  const QString backup = databaseContents(backupPath());
  killAtSeveralPoints("restore", {databaseContents(folder.dbPath()), backup}, {backup});
}

TEST_F(KillTest, ACompactionKilledAnywhereKeepsEveryRow) {
  for (const char* how : {"compact", "compact in place"}) {
    SCOPED_TRACE(how);
    makeOlderBackup();
    const QString live = databaseContents(folder.dbPath());
    killAtSeveralPoints(how, {live}, {databaseContents(backupPath()), live});
  }
}

// Killed between the compaction's two changes of names (the compacted file put in place by
// the exchange, the file as it was not yet in backup/): the database is whole at its place
// with every row, the file as it was whole beside it, and the next compaction keeps it.
TEST_F(KillTest, ACompactionKilledBetweenItsRenamesKeepsBothFilesWhole) {
  makeOlderBackup();
  const QString live = databaseContents(folder.dbPath());
  const QByteArray fileBefore = readAll(folder.dbPath());
  QTemporaryDir run;
  copyState(folder.path(), run.path());
  EXPECT_TRUE(runChild("compact, killed after the exchange", run.path(), -1).killed);
  const QString db = run.path() + "/db/curenta.mdb";
  EXPECT_EQ(databaseContents(db), live) << "the database whole at its place";
  EXPECT_LT(QFileInfo(db).size(), fileBefore.size()) << "compacted";
  EXPECT_EQ(readAll(db + ".compactare"), fileBefore) << "the file as it was, whole beside it";
  ASSERT_TRUE(compacteaza_cu_copie(db, run.path() + "/imagini/", run.path() + "/backup/curenta.mdb"));
  EXPECT_EQ(readAll(db + ".compactare"), fileBefore) << "kept by the next compaction";
  EXPECT_EQ(databaseContents(db), live);
}
