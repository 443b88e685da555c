// Files moved together, all or none: by a rename on one file system, by a copy checked
// and kept whole to another; undone, nothing moved and nothing made stays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/file_move.h"

using platform::FileMoves;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat statOf(const QString& path) {
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// A folder on another file system than the temporary folder, when the machine has one
// (the shared memory's); nothing otherwise.
std::optional<QString> otherFileSystem(const QString& than) {
  const QString shm = QStringLiteral("/dev/shm");
  if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable() || statOf(shm).st_dev == statOf(than).st_dev)
    return std::nullopt;
  return shm;
}

// A picture of 300 KB, a note, a link to the picture, with a modification time of their own.
struct Files {
  explicit Files(const QString& folder) : folder(folder) {
    for (int i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 131) % 257);
    writeFile(folder + "/@301@1.jpg", picture);
    writeFile(folder + "/note.txt", "of the agency");
    QFile::link("@301@1.jpg", folder + "/legatura.jpg");
    ::chmod(QFile::encodeName(folder + "/note.txt").constData(), 0640);
    QFile f(folder + "/@301@1.jpg");
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime(QDate(2023, 5, 4), QTime(9, 30)), QFileDevice::FileModificationTime);
  }
  QString folder;
  QByteArray picture = QByteArray(300 * 1024, '\0');
  const QStringList names{"@301@1.jpg", "legatura.jpg", "note.txt"};
};

TEST(FileMoves, MovesEveryFileWholeAndUndoesToTheLastByte) {
  QTemporaryDir home;
  const std::optional<QString> other = otherFileSystem(home.path());
  struct Case {
    const char* what;
    bool copy;            // copies as between two file systems
    bool otherDisk;       // the target on another file system indeed
  };
  const Case cases[] = {
      {"a rename on one file system", false, false},
      {"a copy, as to another file system", true, false},
      {"another file system", false, true},
  };
  const auto defaults = qScopeGuard([] { platform::setFileMovesCopyForTests(false); });
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.otherDisk && !other) {
      std::printf("[   NOTE   ] no other file system to move to on this machine: case \"%s\" not run\n", c.what);
      continue;
    }
    platform::setFileMovesCopyForTests(c.copy);
    const QString from = home.path() + QStringLiteral("/from%1").arg(++n);
    ASSERT_TRUE(QDir().mkpath(from));
    QTemporaryDir away(c.otherDisk ? *other + "/tarvexa-XXXXXX" : home.path() + "/away-XXXXXX");
    const QString to = away.path() + "/2024-03-01_10-20-30";
    Files files(from);
    const struct stat pictureBefore = statOf(from + "/@301@1.jpg");

    for (const bool finished : {false, true}) {
      SCOPED_TRACE(finished ? "finished" : "undone");
      FileMoves moves;
      ASSERT_TRUE(moves.makeFolder(to));
      for (const QString& name : files.names) ASSERT_TRUE(moves.move(from + '/' + name, to + '/' + name)) << name.toStdString();
      EXPECT_EQ(moves.count(), 3);
      if (!finished) {
        EXPECT_TRUE(moves.undo().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(to)) << "the folder made is gone";
        EXPECT_EQ(readFile(from + "/@301@1.jpg"), files.picture);
        EXPECT_EQ(readFile(from + "/note.txt"), "of the agency");
        EXPECT_EQ(QFileInfo(from + "/legatura.jpg").symLinkTarget(), from + "/@301@1.jpg");
        continue;
      }
      EXPECT_TRUE(moves.finish().isEmpty());
      EXPECT_TRUE(QDir(from).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
      EXPECT_EQ(readFile(to + "/@301@1.jpg"), files.picture);
      EXPECT_EQ(readFile(to + "/note.txt"), "of the agency");
      EXPECT_EQ(QFileInfo(to + "/legatura.jpg").symLinkTarget(), to + "/@301@1.jpg") << "a link stays a link";
      const struct stat picture = statOf(to + "/@301@1.jpg");
      EXPECT_EQ(picture.st_mtim.tv_sec, pictureBefore.st_mtim.tv_sec);
      EXPECT_EQ(picture.st_mode, pictureBefore.st_mode);
      EXPECT_EQ(statOf(to + "/note.txt").st_mode & 07777, 0640u);
    }
  }
}

// A move that fails part-way leaves nothing of itself, also when its object just goes; a
// folder that exists already is never taken for one made here.
TEST(FileMoves, AFailedMoveLeavesEverythingWhereItWas) {
  QTemporaryDir home;
  const QString from = home.path() + "/imagini", to = home.path() + "/aside";
  ASSERT_TRUE(QDir().mkpath(from));
  Files files(from);
  ASSERT_TRUE(QDir().mkpath(to));
  writeFile(to + "/pastrat.txt", "of its own");
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "by copy" : "by rename");
    platform::setFileMovesCopyForTests(copy);
    {
      FileMoves moves;
      EXPECT_FALSE(moves.makeFolder(to));
      EXPECT_EQ(moves.failure().step, FileMoves::Step::MakeFolder);
      EXPECT_EQ(moves.failure().error, EEXIST);
      ASSERT_TRUE(moves.makeFolder(to + "/imagini"));
      ASSERT_TRUE(moves.move(from + "/@301@1.jpg", to + "/imagini/@301@1.jpg"));
      ASSERT_TRUE(moves.move(from + "/note.txt", to + "/imagini/note.txt"));
      // A file that is not there: the move stops.
      EXPECT_FALSE(moves.move(from + "/lipsa.jpg", to + "/imagini/lipsa.jpg"));
      EXPECT_EQ(moves.failure().path, from + "/lipsa.jpg");
      EXPECT_EQ(moves.failure().error, ENOENT);
    }  // neither finished nor undone
    EXPECT_EQ(readFile(from + "/@301@1.jpg"), files.picture);
    EXPECT_EQ(readFile(from + "/note.txt"), "of the agency");
    EXPECT_EQ(QDir(to).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"pastrat.txt"});
    EXPECT_EQ(readFile(to + "/pastrat.txt"), "of its own");
  }
  platform::setFileMovesCopyForTests(false);
}

}  // namespace

namespace {

// A folder moves whole: by one rename on one file system, or as a copy of its tree (its
// folders with their permissions and times, files and links as a file's copy), whose
// original leaves its name at once and goes at finish(); undone, everything is back. While
// the moves are under way a journal names them; finished or undone, it is gone.
TEST(FileMoves, AFolderMovesWholeAndItsJournalNamesTheMovesWhileTheyLast) {
  QTemporaryDir home;
  const auto defaults = qScopeGuard([] { platform::setFileMovesCopyForTests(false); });
  int n = 0;
  for (const bool copy : {false, true}) {
    for (const bool finished : {false, true}) {
      SCOPED_TRACE(std::string(copy ? "by copy" : "by rename") + (finished ? ", finished" : ", undone"));
      platform::setFileMovesCopyForTests(copy);
      const QString from = home.path() + QStringLiteral("/imagini%1").arg(++n);
      ASSERT_TRUE(QDir().mkpath(from + "/vechi"));
      Files files(from);
      writeFile(from + "/vechi/@7@1.jpg", "a picture in a folder of its own");
      ::chmod(QFile::encodeName(from + "/vechi").constData(), 0750);
      const struct stat folderBefore = statOf(from + "/vechi");
      const QString to = home.path() + QStringLiteral("/aside%1").arg(n);
      FileMoves moves;
      ASSERT_TRUE(moves.makeFolder(to));
      ASSERT_TRUE(moves.startJournal(to + "/jurnal.txt", "mutare"));
      ASSERT_TRUE(moves.moveFolder(from, to + "/imagini"));
      EXPECT_FALSE(QFileInfo::exists(from)) << "the name is free at once";
      ASSERT_TRUE(moves.makeFolder(from)) << "a new folder can take its place";
      const QString journal = QString::fromUtf8(readFile(to + "/jurnal.txt"));
      EXPECT_TRUE(journal.startsWith("mutare\n"));
      EXPECT_TRUE(journal.contains(from + (copy ? "  =>  " : "  ->  ") + to + "/imagini")) << journal.toStdString();
      if (!finished) {
        EXPECT_TRUE(moves.undo().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(to));
        EXPECT_EQ(readFile(from + "/@301@1.jpg"), files.picture);
        EXPECT_EQ(readFile(from + "/vechi/@7@1.jpg"), "a picture in a folder of its own");
        EXPECT_EQ(QDir(home.path()).entryList({"*.tx-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
        continue;
      }
      EXPECT_TRUE(moves.finish().isEmpty());
      EXPECT_FALSE(QFileInfo::exists(to + "/jurnal.txt")) << "the journal goes with the moves' end";
      EXPECT_EQ(readFile(to + "/imagini/@301@1.jpg"), files.picture);
      EXPECT_EQ(readFile(to + "/imagini/vechi/@7@1.jpg"), "a picture in a folder of its own");
      EXPECT_EQ(QFileInfo(to + "/imagini/legatura.jpg").symLinkTarget(), to + "/imagini/@301@1.jpg");
      const struct stat folder = statOf(to + "/imagini/vechi");
      EXPECT_EQ(folder.st_mode, folderBefore.st_mode);
      EXPECT_EQ(folder.st_mtim.tv_sec, folderBefore.st_mtim.tv_sec);
      EXPECT_TRUE(QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
      EXPECT_EQ(QDir(home.path()).entryList({"*.tx-*"}, QDir::AllEntries | QDir::Hidden), QStringList())
          << "nothing of the original left";
    }
  }
}

}  // namespace

namespace {

// A folder with a disk mounted on it (its rename refused with EBUSY): what it holds moves,
// the folder stays, empty; undone, it holds everything again.
TEST(FileMoves, AFolderWithADiskMountedOnItHasItsContentsMoved) {
  QTemporaryDir home;
  const auto defaults = qScopeGuard([] {
    platform::setFileMovesCopyForTests(false);
    platform::setFileMovesRenameFailureForTests({});
  });
  int n = 0;
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "by copy" : "by rename");
    platform::setFileMovesCopyForTests(copy);
    const QString from = home.path() + QStringLiteral("/imagini%1").arg(++n), to = home.path() + QStringLiteral("/aside%1").arg(n);
    ASSERT_TRUE(QDir().mkpath(from + "/vechi"));
    Files files(from);
    writeFile(from + "/vechi/@7@1.jpg", "in a folder of its own");
    platform::setFileMovesRenameFailureForTests([from](const QString& f) { return f == from ? EBUSY : 0; });
    const ino_t itself = statOf(from).st_ino;
    for (const bool finished : {false, true}) {
      SCOPED_TRACE(finished ? "finished" : "undone");
      FileMoves moves;
      bool stays = false;
      ASSERT_TRUE(moves.moveFolder(from, to, &stays));
      EXPECT_TRUE(stays);
      EXPECT_EQ(statOf(from).st_ino, itself) << "the folder itself stays";
      EXPECT_EQ(readFile(to + "/@301@1.jpg"), files.picture);
      EXPECT_EQ(readFile(to + "/vechi/@7@1.jpg"), "in a folder of its own");
      if (!finished) {
        EXPECT_TRUE(moves.undo().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(to));
        EXPECT_EQ(readFile(from + "/@301@1.jpg"), files.picture);
        EXPECT_EQ(readFile(from + "/vechi/@7@1.jpg"), "in a folder of its own");
        continue;
      }
      EXPECT_TRUE(moves.finish().isEmpty());
      EXPECT_TRUE(QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
  }
}

// A process that ends in the middle of its moves (before finish(), or once finish() has
// noted the moves final) leaves its journal; recoverFileMoves() then undoes the moves,
// every file whole back and the copies begun gone, or finishes them, the originals gone:
// by rename, by copy, and a folder with a disk mounted on it.
TEST(FileMoves, AMoveEndedPartWayIsUndoneOrFinishedFromItsJournal) {
  QTemporaryDir home;
  const auto defaults = qScopeGuard([] {
    platform::setFileMovesCopyForTests(false);
    platform::setFileMovesRenameFailureForTests({});
    platform::setFileMovesFinishingForTests({});
  });
  struct Case {
    const char* what;
    bool copy, mounted, final;
  };
  const Case cases[] = {
      {"by rename, ended before its end", false, false, false}, {"by rename, ended once final", false, false, true},
      {"by copy, ended before its end", true, false, false},    {"by copy, ended once final", true, false, true},
      {"a mount point, ended before its end", true, true, false}, {"a mount point, ended once final", false, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString from = home.path() + QStringLiteral("/imagini%1").arg(++n), to = home.path() + QStringLiteral("/aside%1").arg(n);
    ASSERT_TRUE(QDir().mkpath(from));
    Files files(from);
    writeFile(home.path() + QStringLiteral("/curenta%1.mdb").arg(n), "the database");
    const QString db = home.path() + QStringLiteral("/curenta%1.mdb").arg(n);
    const pid_t child = ::fork();
    if (child == 0) {
      // The child moves, then ends where the case says, leaving what a killed program leaves.
      platform::setFileMovesCopyForTests(c.copy);
      if (c.mounted) platform::setFileMovesRenameFailureForTests([from](const QString& f) { return f == from ? EBUSY : 0; });
      platform::setFileMovesFinishingForTests([] { ::_exit(0); });
      FileMoves moves;
      bool ok = moves.makeFolder(to) && moves.startJournal(to + "/jurnal.txt", "mutare", "gata") &&
                moves.move(db, to + "/curenta.mdb") && moves.moveFolder(from, to + "/imagini");
      if (ok && !c.mounted) ok = moves.makeFolder(from);
      if (ok && !c.mounted) writeFile(from + "/adusa.jpg", "a copy the road brought");
      if (!ok) ::_exit(2);
      if (c.final) moves.finish();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(to + "/jurnal.txt"));
    const platform::FileMovesRecovery r = platform::recoverFileMoves(to + "/jurnal.txt");
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.finished, c.final);
    EXPECT_EQ(r.left, QStringList());
    const QString whole = c.final ? to + "/imagini" : from;
    EXPECT_EQ(readFile(whole + "/@301@1.jpg"), files.picture);
    EXPECT_EQ(readFile(whole + "/note.txt"), "of the agency");
    EXPECT_EQ(readFile(c.final ? to + "/curenta.mdb" : db), "the database");
    if (!c.final) {
      EXPECT_FALSE(QFileInfo::exists(to + "/curenta.mdb"));
      EXPECT_FALSE(QFileInfo::exists(to + "/imagini")) << "the copies begun are gone";
      EXPECT_FALSE(QFileInfo::exists(from + "/adusa.jpg")) << "what the road put in the place is gone";
    }
    EXPECT_EQ(QDir(home.path()).entryList({"*.tx-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(from).entryList({"*.tx-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
  }
}

}  // namespace
