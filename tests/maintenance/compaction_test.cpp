// "Compactare bazã de date".
#include "maintenance_support.h"

#include <QEvent>
#include <QFileInfo>
#include <QWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/file_move.h"
#include "support/file_faults.h"
#include "support/other_workstation_use.h"
#include "support/wait_until.h"

using namespace maintenance_testing;
using testing_support::databaseContents;

namespace {

const QString kIntrebare = QStringLiteral("Doriti compactarea bazei de date?");
const QString kDureaza = QString::fromUtf8("Aceastã operatie poate dura câteva minute!");

class Compaction : public MaintenanceTest {
 protected:
  void expectBothQuestions() {
    boxes.expect(kIntrebare, platform::vbYes, "Compactare").expect(kDureaza, platform::vbOK, "INFO");
  }
  // Yes to both questions, and the refusal of a database another program uses.
  void refusedAsInUse(MDIForm1& m) {
    expectBothQuestions();
    boxes.expect(QString::fromUtf8("Baza de date este deschisã de un alt utilizator! Inchideti toate conexiunile "
                                   "fãcute la baza de date!"),
                 platform::vbOK, "STOP");
    m.xxxcompactz_Click();
    EXPECT_EQ(boxes.pending(), 0);
  }
  Form1& bindOffers() {
    Form1& f1 = platform::ui::form<Form1>();
    f1.Data4->setDatabaseName(cale_baza_date);
    f1.Data4->setRecordSource("select * from vanzari");
    EXPECT_TRUE(f1.Data4->refresh());
    return f1;
  }
};

}  // namespace

// Where the backup folder lies: on the database's own disk, or on another one (a folder of
// the shared memory's file system in its place, when the machine has one).
enum class BackupFolder { OnTheDatabasesDisk, OnAnotherDisk };

class CompactionWithItsCopy : public Compaction, public ::testing::WithParamInterface<BackupFolder> {
 protected:
  // The backup folder a link to `elsewhere`, on another file system; false when it is none.
  bool backupFolderIn(const QTemporaryDir& elsewhere) {
    if (!elsewhere.isValid() || platform::onOneFileSystem(elsewhere.path(), folder.path())) return false;
    EXPECT_TRUE(QDir(folder.path() + "/backup").removeRecursively());
    EXPECT_TRUE(QFile::link(elsewhere.path(), folder.path() + "/backup"));
    return true;
  }
};

// The database compacted, every row kept, the backup copy holding the state before (on the
// database's own disk, the file as it was, byte for byte: it becomes the copy as the
// compacted file takes its place; elsewhere the checked copy made first, then the database
// rebuilt in place), the wait frame's bar following the work under its texts, nothing left
// beside the database.
TEST_P(CompactionWithItsCopy, CompactsAfterKeepingTheStateBefore) {
  const bool otherDisk = GetParam() == BackupFolder::OnAnotherDisk;
  QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tarvexa-XXXXXX"));
  if (otherDisk && !backupFolderIn(elsewhere)) GTEST_SKIP() << "no other file system to keep the backup folder on";
  addAndDeleteRows(folder, 2000);
  const QString before = databaseContents(folder.dbPath());
  const QByteArray fileBefore = readAll(folder.dbPath());
  const qint64 sizeBefore = QFileInfo(folder.dbPath()).size();
  MDIForm1& m = start();
  m.show();
  Form1& f1 = bindOffers();
  expectBothQuestions();
  boxes.expect(QStringLiteral("Compactarea bazei de date s-a realizat cu succes!"), platform::vbOK, "INFO");
  ASSERT_TRUE(testing_support::waitUntil([&] { return m.windowHandle() && m.windowHandle()->isExposed(); }));
  // What the wait frame's bar shows each time it is painted, under which text.
  QMap<QString, QList<int>> painted;
  PaintWatch watch(m.ProgressBar2, [&] { painted[m.Label9->caption()] << m.ProgressBar2->value(); });
  m.xxxcompactz_Click();
  EXPECT_EQ(boxes.pending(), 0);
  const QList<int> copy = painted.value(QString::fromUtf8("Efectuarea copiei de sigurantã ..."));
  const QList<int> compaction = painted.value(QStringLiteral("Efectuarea operatiei de compactare ..."));
  if (otherDisk) {
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(copy.first(), 0);
    EXPECT_EQ(copy.last(), m.ProgressBar2->maximum()) << "every page copied";
    EXPECT_EQ(databaseContents(backupPath()), before) << "the backup holds the state before";
  } else {
    EXPECT_TRUE(copy.isEmpty()) << "no copy of its own: the file as it was is the copy";
    EXPECT_EQ(readAll(backupPath()), fileBefore) << "the backup is the file as it was, byte for byte";
  }
  ASSERT_FALSE(compaction.isEmpty());
  EXPECT_EQ(compaction.first(), 0);
  EXPECT_GE(QSet<int>(compaction.begin(), compaction.end()).size(), 5) << "the bar moves during the compaction";
  EXPECT_TRUE(std::is_sorted(compaction.begin(), compaction.end()));
  EXPECT_FALSE(m.ProgressBar2->isVisible());
  EXPECT_EQ(databaseContents(folder.dbPath()), before);
  EXPECT_LT(QFileInfo(folder.dbPath()).size(), sizeBefore * 3 / 4);
  QStringList beside = QDir(folder.path() + "/db").entryList({"curenta*"}, QDir::Files | QDir::Hidden);
  beside.removeAll("curenta.mdb-lock");
  EXPECT_EQ(beside, QStringList{"curenta.mdb"}) << "nothing left beside the database";
  EXPECT_FALSE(f1.Data4->database().isOpen()) << "the bindings stay closed";
  EXPECT_TRUE(m.Frame2->isVisible());
  EXPECT_FALSE(m.Frame8->isVisible());
  EXPECT_EQ(m.Label9->caption(), "Asteptati! Procesare date...");
}

// Another workstation connected would go on with the file as it was: each road refuses
// before it copies or compacts anything.
TEST_P(CompactionWithItsCopy, IsRefusedWhileAnotherWorkstationIsConnected) {
  QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tarvexa-XXXXXX"));
  if (GetParam() == BackupFolder::OnAnotherDisk && !backupFolderIn(elsewhere))
    GTEST_SKIP() << "no other file system to keep the backup folder on";
  addAndDeleteRows(folder, 500);
  const QByteArray before = readAll(folder.dbPath());
  MDIForm1& m = start();
  m.show();
  testing_support::OtherWorkstationUse other(folder.dbPath(), testing_support::OtherWorkstationUse::Connected);
  ASSERT_TRUE(other.held());
  refusedAsInUse(m);
  EXPECT_EQ(readAll(folder.dbPath()), before);
  EXPECT_FALSE(QFile::exists(backupPath())) << "no copy made";
  EXPECT_TRUE(m.Frame2->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Where, CompactionWithItsCopy,
                         ::testing::Values(BackupFolder::OnTheDatabasesDisk, BackupFolder::OnAnotherDisk),
                         [](const ::testing::TestParamInfo<BackupFolder>& i) {
                           return i.param == BackupFolder::OnAnotherDisk ? std::string("BackupFolderOnAnotherDisk")
                                                                         : std::string("BackupFolderOnTheDatabasesDisk");
                         });

TEST_F(Compaction, NoOrCancelChangesNothingAndLeavesTheBindingsOpen) {
  MDIForm1& m = start();
  m.show();
  Form1& f1 = bindOffers();
  const QByteArray before = readAll(folder.dbPath());
  boxes.expect(kIntrebare, platform::vbNo, "Compactare");
  m.xxxschutil_Click();  // the item is offered while nobody is logged in
  platform::ui::activate(&m);
  ASSERT_TRUE(platform::ui::chooseMenuItem(m.xxxcompactz)) << "the menu item runs the compaction";
  boxes.expect(kIntrebare, platform::vbYes, "Compactare").expect(kDureaza, platform::vbCancel, "INFO");
  m.xxxcompactz_Click();
  EXPECT_TRUE(f1.Data4->database().isOpen());
  EXPECT_EQ(readAll(folder.dbPath()), before);
  EXPECT_FALSE(QFile::exists(backupPath()));
  EXPECT_TRUE(m.Frame2->isVisible());
}

TEST_F(Compaction, ALockOrADamagedPageStopsItWithTheDatabaseAsItWas) {
  makeOlderBackup();
  MDIForm1& m = start();
  m.show();
  for (const bool connected : {false, true}) {
    // The engine needs the file for itself: another program reading it now, or another
    // workstation connected to it (which would go on with the file as it was).
    SCOPED_TRACE(connected ? "another workstation connected" : "another workstation reads the database");
    const QByteArray previousBackup = readAll(backupPath());
    const QByteArray before = readAll(folder.dbPath());
    std::optional<OtherWorkstation> other;
    std::optional<testing_support::OtherWorkstationUse> use;
    if (connected) {
      use.emplace(folder.dbPath(), testing_support::OtherWorkstationUse::Connected);
      ASSERT_TRUE(use->held());
    } else {
      other.emplace(folder.dbPath(), "BEGIN");
      ASSERT_TRUE(other->db().scalar("select count(*) from vanzari").isValid());
    }
    refusedAsInUse(m);
    EXPECT_EQ(readAll(folder.dbPath()), before);
    EXPECT_EQ(readAll(backupPath()), previousBackup) << "nothing changed";
  }
  {
    SCOPED_TRACE("a damaged page: no copy, no compaction");
    makeOlderBackup();
    const QByteArray previousBackup = readAll(backupPath());
    damageTable(folder.dbPath(), "cumparari");
    const QByteArray before = readAll(folder.dbPath());
    expectBothQuestions();
    boxes.expect(QString::fromUtf8("Copia de sigurantã nu a putut fi fãcutã: baza de date este deterioratã! "
                                   "Compactarea bazei de date nu a fost efectuatã."),
                 platform::vbOK, "STOP");
    m.xxxcompactz_Click();
    EXPECT_EQ(readAll(folder.dbPath()), before);
    EXPECT_EQ(readAll(backupPath()), previousBackup);
  }
  {
    SCOPED_TRACE("no backup folder: before any question");
    ASSERT_TRUE(QDir(folder.path() + "/backup").removeRecursively());
    boxes.expect("Locatia '" + nativeBackupFolder() + QString::fromUtf8("' nu existã! Verificã existenta acesteia!"),
                 platform::vbOK, "STOP");
    m.xxxcompactz_Click();
  }
  EXPECT_TRUE(m.Frame2->isVisible());
  EXPECT_FALSE(m.Frame8->isVisible());
}

// A file system that cannot exchange two names: the compaction goes the other road, the
// checked copy first, then the database rebuilt in place; every row kept.
TEST_F(Compaction, WhereTwoNamesCannotBeExchangedItCopiesThenCompactsInPlace) {
  platform::db::setCompactionForTests(true, {});
  const auto real = qScopeGuard([] { platform::db::setCompactionForTests(false, {}); });
  addAndDeleteRows(folder, 2000);
  const QString before = databaseContents(folder.dbPath());
  const qint64 sizeBefore = QFileInfo(folder.dbPath()).size();
  MDIForm1& m = start();
  m.show();
  expectBothQuestions();
  boxes.expect(QStringLiteral("Compactarea bazei de date s-a realizat cu succes!"), platform::vbOK, "INFO");
  m.xxxcompactz_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(databaseContents(backupPath()), before) << "the copy of the state before";
  EXPECT_EQ(databaseContents(folder.dbPath()), before);
  EXPECT_LT(QFileInfo(folder.dbPath()).size(), sizeBefore * 3 / 4);
}

// The file as it was that cannot be put in backup/ (a folder that cannot be written): the
// compaction stands and says, in the user's words, where that file stays; the next
// compaction leaves it there.
TEST_F(Compaction, TheFileAsItWasThatCannotGoToBackupIsKeptAndNamed) {
  addAndDeleteRows(folder, 1000);
  const QString rows = databaseContents(folder.dbPath());
  const QByteArray fileBefore = readAll(folder.dbPath());
  const QString kept = folder.dbPath() + ".compactare";
  MDIForm1& m = start();
  m.show();
  {
    testing_support::UnwritableFolder fault(folder.path() + "/backup");
    if (!fault.active()) GTEST_SKIP() << "the backup folder cannot be made unwritable here";
    expectBothQuestions();
    boxes.expect(QString::fromUtf8("Compactarea bazei de date s-a realizat cu succes!\r\nBaza de date asa cum era "
                                   "înainte de compactare nu a putut fi pusã în copia de sigurantã '") +
                     backupPath() +
                     QString::fromUtf8("' (contul cu care ruleazã programul nu are dreptul sã schimbe '") +
                     folder.path() + "/backup" +
                     QString::fromUtf8("'): ea a rãmas, întreagã, în fisierul '") + kept +
                     QString::fromUtf8("', pe care programul nu îl sterge. Pãstrati-l ca si copie de sigurantã (de "
                                       "exemplu mutati-l în dosarul '") +
                     folder.path() + "/backup" + QString::fromUtf8("' cu numele curenta.mdb)."),
                 platform::vbOK, "INFO");
    m.xxxcompactz_Click();
    EXPECT_EQ(boxes.pending(), 0);
  }
  EXPECT_EQ(databaseContents(folder.dbPath()), rows);
  EXPECT_EQ(readAll(kept), fileBefore) << "the file as it was, whole";
  expectBothQuestions();
  boxes.expect(QStringLiteral("Compactarea bazei de date s-a realizat cu succes!"), platform::vbOK, "INFO");
  m.xxxcompactz_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(readAll(kept), fileBefore) << "never deleted unasked";
  EXPECT_EQ(databaseContents(folder.dbPath()), rows);
  EXPECT_EQ(databaseContents(backupPath()), rows);
}
