// The program's lock files and the programs it starts (the help page's viewer, the
// desktop's opener and its questions): a started program inherits none of them, so each
// lock goes when this program lets go of it, however long the other one runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "platform/db/use_lock.h"
#include "platform/single_instance.h"

using namespace platform;

namespace {

// The files a running process has open, by their paths.
QStringList openFiles(qint64 pid) {
  const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
  QStringList out;
  for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    char target[4096];
    const ssize_t n = ::readlink(QFile::encodeName(fds + '/' + fd).constData(), target, sizeof target - 1);
    if (n > 0) out << QFile::decodeName(QByteArray(target, n));
  }
  return out;
}

TEST(LockFiles, AProgramStartedWhileALockIsHeldKeepsNone) {
  QTemporaryDir folder;
  const QString database = folder.path() + "/curenta.mdb";
  std::optional<db::ExclusiveUse> replacing;
  const struct {
    const char* what;
    QString lockFile;
    std::function<bool()> take;
    std::function<void()> letGo;
    std::function<bool()> freeAgain;  // another open file of the lock file takes the lock
  } cases[] = {
      {"the program folder's single-instance lock", singleInstanceLockPath(folder.path()),
       [&] { return acquireSingleInstanceLock(folder.path()) == InstanceLock::Acquired; }, [] { releaseSingleInstance(); },
       [&] {
         const bool taken = acquireSingleInstanceLock(folder.path()) == InstanceLock::Acquired;
         releaseSingleInstance();
         return taken;
       }},
      {"the database's use lock held from the login", db::useLockPath(database),
       [&] { return db::markDatabaseInUse(database) == db::UseMark::Held; }, [] { db::releaseDatabaseUse(); },
       [&] { return db::ExclusiveUse(database, true).taken(); }},
      {"the database's use lock held while it is replaced", db::useLockPath(database),
       [&] { return replacing.emplace(database, true).taken(); }, [&] { replacing.reset(); },
       [&] {
         const bool taken = db::markDatabaseInUse(database) == db::UseMark::Held;
         db::releaseDatabaseUse();
         return taken;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.take());
    ASSERT_TRUE(openFiles(QCoreApplication::applicationPid()).contains(c.lockFile)) << "held by this program";
    QProcess started;
    started.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(started.waitForStarted());
    EXPECT_FALSE(openFiles(started.processId()).contains(c.lockFile)) << "the started program has it open";
    c.letGo();
    EXPECT_TRUE(c.freeAgain()) << "the lock stays with the started program";
    started.kill();
    started.waitForFinished();
  }
}

}  // namespace
