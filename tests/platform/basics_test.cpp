#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTemporaryDir>
#include <limits>

#include "platform/codec1252.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/units.h"
#include "support/msgbox_script.h"

using namespace platform;

TEST(Codec1252, RoundTripsTheProgramsTexts) {
  const QString text = QString::fromUtf8("Adãugare € Ţ ş \xC3\x80\xC3\xBF");
  const QByteArray bytes = toCp1252(QString::fromUtf8("ã€"));
  ASSERT_EQ(bytes.size(), 2);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xE3);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x80);
  EXPECT_EQ(fromCp1252(toCp1252(QString::fromUtf8("Adãugare €"))), QString::fromUtf8("Adãugare €"));
  // A character outside the code page becomes '?'.
  EXPECT_EQ(toCp1252(QString::fromUtf8("Ţ")), QByteArray("?"));
  for (int code = 0; code < 256; ++code) EXPECT_EQ(cp1252Code(cp1252Char(code)), code);
  (void)text;
}

TEST(Units, TwipsAndPixels) {
  setLogicalDpiForTests(96);
  EXPECT_DOUBLE_EQ(twipsPerPixelX(), 15.0);
  EXPECT_EQ(twipsToPixelsX(1440), 96);
  EXPECT_DOUBLE_EQ(pixelsToTwipsY(10), 150.0);
  setLogicalDpiForTests(120);
  EXPECT_DOUBLE_EQ(twipsPerPixelX(), 12.0);
  EXPECT_EQ(twipsToPixelsY(1440), 120);
  setLogicalDpiForTests(0);
}

TEST(Units, ClassicColourNumbers) {
  // Blue-green-red order.
  EXPECT_EQ(VbColor(0x0000FF).toQColor(), QColor(255, 0, 0));
  EXPECT_EQ(VbColor(0xFF0000).toQColor(), QColor(0, 0, 255));
  EXPECT_EQ(VbColor::fromQColor(QColor(0x12, 0x34, 0x56)).value(), 0x563412);
  // A system colour maps to the palette and keeps its number.
  VbColor window(0x80000005LL);
  EXPECT_TRUE(window.isSystemColor());
  EXPECT_EQ(window.value(), 0x80000005LL);
  EXPECT_EQ(window.toQColor(), QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}

TEST(ProgramFolder, PathsAndCaseInsensitiveNames) {
  QTemporaryDir dir;
  setProgramFolder(dir.path());
  EXPECT_EQ(programFolder(), QDir(dir.path()).absolutePath());
  QDir(dir.path()).mkpath("setari");
  QFile f(dir.path() + "/setari/SET1.TXT");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(programPath("\\setari\\set1.txt"), dir.path() + "/setari/SET1.TXT");
  EXPECT_EQ(programPath("\\db\\curenta.mdb"), dir.path() + "/db/curenta.mdb");
  EXPECT_EQ(resolveInFolder(dir.path() + "/setari", "Set1.txt"), dir.path() + "/setari/SET1.TXT");
  setProgramFolder(QString());
}

TEST(SingleInstance, OneInstancePerProgramFolder) {
  QTemporaryDir a, b;
  ASSERT_EQ(acquireSingleInstanceLock(a.path()), InstanceLock::Acquired);
  // The same folder again (as a second start would ask) is refused while the lock is held.
  EXPECT_NE(acquireSingleInstanceLock(a.path() + "/"), InstanceLock::Acquired);
  releaseSingleInstance();
  EXPECT_EQ(acquireSingleInstanceLock(a.path()), InstanceLock::Acquired);
  releaseSingleInstance();
  ASSERT_EQ(acquireSingleInstanceLock(b.path()), InstanceLock::Acquired);
  releaseSingleInstance();
}

TEST(SingleInstance, TheLockLiesWithTheProgramFolderNotInTheTemporaryFolder) {
  QTemporaryDir folder, otherTemp;
  const QByteArray oldTmp = qgetenv("TMPDIR");
  ASSERT_EQ(acquireSingleInstanceLock(folder.path()), InstanceLock::Acquired);
  EXPECT_TRUE(QFileInfo::exists(singleInstanceLockPath(folder.path())));
  // A start with another TMPDIR still sees the running program.
  qputenv("TMPDIR", otherTemp.path().toLocal8Bit());
  EXPECT_EQ(acquireSingleInstanceLock(folder.path()), InstanceLock::HeldElsewhere);
  if (oldTmp.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", oldTmp);
  releaseSingleInstance();
}

// Only the lock a running program holds counts, never what the file says: a file left by
// a program that no longer runs, or copied with the folder of one that runs (here or on
// another computer), is taken over and then names this process.
TEST(SingleInstance, AFileNoRunningProgramLocksIsTakenOverAndAnUnusableOneIsReported) {
  const QByteArray host = QSysInfo::machineHostName().toUtf8();
  const struct {
    const char* what;
    QByteArray text;
  } cases[] = {
      {"left by a program that no longer runs", QByteArray::number(std::numeric_limits<int>::max() - 3) +
                                                    "\ntarvexa\n" + host + "\n"},
      {"copied from the folder of a program running here",
       QByteArray::number(QCoreApplication::applicationPid()) + "\ntarvexa\n" + host + "\n"},
      {"copied from the folder of a program running on another computer", "4242\ntarvexa\nstatie-vanzari-2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    const QString path = singleInstanceLockPath(folder.path());
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.text);
    }
    EXPECT_EQ(acquireSingleInstanceLock(folder.path()), InstanceLock::Acquired);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine(), QByteArray::number(QCoreApplication::applicationPid()) + "\n");
    releaseSingleInstance();
  }
  // A lock file that cannot be opened for writing is not a running program: it is
  // reported, a folder in its place as such.
  QTemporaryDir folder;
  ASSERT_TRUE(QDir().mkpath(singleInstanceLockPath(folder.path())));
  EXPECT_EQ(acquireSingleInstanceLock(folder.path()), InstanceLock::FolderInTheWay);
}

TEST(MsgBoxHook, AnswersFromTheScriptAndRecords) {
  testing_support::MsgBoxScript script;
  script.expect("Doriti sa continuati?", vbNo, "INFO").expect("STOP text", vbOK, "STOP");
  EXPECT_EQ(MsgBox("Doriti sa continuati?", vbYesNo + vbQuestion, "INFO"), vbNo);
  EXPECT_EQ(MsgBox("STOP text", vbCritical, "STOP"), vbOK);
  ASSERT_EQ(script.shown().size(), 2u);
  EXPECT_EQ(script.shown()[0].buttons(), vbYesNo);
  EXPECT_EQ(script.shown()[0].icon(), vbQuestion);
  EXPECT_EQ(script.shown()[1].icon(), vbCritical);
}

TEST(MsgBoxHook, TheWholeTextIsMatchedToTheLastBlank) {
  // Two success messages may differ only by a trailing blank.
  EXPECT_NONFATAL_FAILURE(
      {
        testing_support::MsgBoxScript s;
        s.expect("Datele au fost salvate!", vbOK, "INFO");
        MsgBox("Datele au fost salvate! ", vbInformation, "INFO");
      },
      "message box text");
}

TEST(MsgBoxHook, AnUnexpectedBoxFailsTheTest) {
  // Run a nested script in a failure-capturing scope.
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    testing_support::MsgBoxScript script;
    MsgBox("nobody expects this", vbCritical, "STOP");
  }
  ASSERT_GE(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("unexpected message box"),
            std::string::npos);
}
