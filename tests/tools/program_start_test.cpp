// The program started from its folder as a user starts it (offscreen): one running
// program per program folder, decided by the lock the running program holds on
// tarvexa.lock, never by what that file says. A folder copied with `cp -a` while its
// program runs carries the file, naming the running program (or, edited, another
// computer): its own program starts all the same, and a second start of either folder
// while its program runs still ends at once, without a word.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "platform/single_instance.h"
#include "support/wait_until.h"

namespace {

using testing_support::waitUntil;

constexpr int kStartMs = 60000;

class ProgramStart : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& p : started) {
      p->kill();
      p->waitForFinished(kStartMs);
    }
  }

  // A program folder as an installation leaves it: the program (the built file itself,
  // linked or copied: the program finds its folder through the file it runs from) and
  // its databases made by tarvexa_newdb.
  static void install(const QString& folder) {
    const QString program = folder + QStringLiteral("/tarvexa");
    if (::link(TARVEXA_PROGRAM, QFile::encodeName(program).constData()) != 0) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEXA_PROGRAM), program));
    }
    QProcess newdb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVEXA_ADMIN_PASSWORD", "primaParola");
    env.insert("TARVEXA_USER_PASSWORD", "altaParola");
    newdb.setProcessEnvironment(env);
    newdb.setStandardInputFile(QProcess::nullDevice());
    newdb.start(QStringLiteral(TARVEXA_NEWDB), {folder});
    ASSERT_TRUE(newdb.waitForFinished(kStartMs));
    ASSERT_EQ(newdb.exitCode(), 0) << newdb.readAll().constData();
  }

  // Starts the program of a folder from that folder, as `cd folder && ./tarvexa` does.
  QProcess& start(const QString& folder) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(folder);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(folder + QStringLiteral("/tarvexa"), {});
    EXPECT_TRUE(p->waitForStarted(kStartMs)) << folder.toStdString();
    started.push_back(std::move(p));
    return *started.back();
  }

  // Whether a program holds the folder's lock, asked without taking it (a probe that took
  // it, however briefly, could turn a start away).
  static bool lockHeld(const QString& folder) {
    const int fd = ::open(QFile::encodeName(platform::singleInstanceLockPath(folder)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
  }

  // The program of the folder is up: it has taken the folder's lock (the file names it)
  // and runs on.
  static ::testing::AssertionResult isUp(QProcess& p, const QString& folder) {
    waitUntil([&] { return namesProcess(folder, p) || p.state() == QProcess::NotRunning; }, kStartMs);
    if (p.state() == QProcess::NotRunning)
      return ::testing::AssertionFailure() << "the program ended at once, exit code " << p.exitCode() << ": "
                                           << p.readAll().constData();
    if (!namesProcess(folder, p)) return ::testing::AssertionFailure() << "the program has not taken the lock";
    return ::testing::AssertionSuccess();
  }

  // A second start of a folder whose program runs: it ends at once with exit code 0 (a
  // message box would keep it waiting).
  void endsSilently(const QString& folder) {
    QProcess& second = start(folder);
    ASSERT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().constData();
  }

  static QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Whether the folder's lock file names the process.
  static bool namesProcess(const QString& folder, const QProcess& p) {
    return readFile(platform::singleInstanceLockPath(folder)).startsWith(QByteArray::number(p.processId()) + '\n');
  }

  std::vector<std::unique_ptr<QProcess>> started;
};

TEST_F(ProgramStart, AFolderCopiedWhileItsProgramRunsStartsItsOwnProgram) {
  QTemporaryDir original, copies;
  ASSERT_TRUE(original.isValid() && copies.isValid());
  const QString a = original.path();
  install(a);
  QProcess& first = start(a);
  ASSERT_TRUE(isUp(first, a));
  EXPECT_TRUE(lockHeld(a));
  const QByteArray heldText = readFile(platform::singleInstanceLockPath(a));

  const struct {
    const char* what;
    QByteArray lockText;  // written over the carried file; empty: as copied
  } cases[] = {
      {"the lock file as copied, naming the program running here", {}},
      {"the lock file naming another computer", "4242\ntarvexa\nstatie-vanzari-2\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString b = copies.path() + QStringLiteral("/copie%1").arg(++n);
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), a, b}), 0);
    const QString carried = platform::singleInstanceLockPath(b);
    ASSERT_EQ(readFile(carried), heldText) << "the copy carries the running program's lock file";
    if (!c.lockText.isEmpty()) {
      QFile f(carried);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.lockText);
    }
    QProcess& copy = start(b);
    ASSERT_TRUE(isUp(copy, b));
    EXPECT_TRUE(lockHeld(b));
    // Each folder's program, running, still turns a second start of its folder away.
    endsSilently(b);
    endsSilently(a);
    EXPECT_EQ(copy.state(), QProcess::Running);
    EXPECT_EQ(first.state(), QProcess::Running);
  }

  // Killed, the first program leaves its file behind and no lock: the next start takes it.
  first.kill();
  ASSERT_TRUE(first.waitForFinished(kStartMs));
  ASSERT_FALSE(lockHeld(a));
  QProcess& again = start(a);
  EXPECT_TRUE(isUp(again, a));
}

}  // namespace
