// "Salvare bazã de date în locatia curentã" and "... în locatia...".
#include "maintenance_support.h"

#include <QThread>
#include <atomic>
#include <thread>

#include "data/program_state.h"
#include "offers/offers_window.h"
#include "support/wait_until.h"

using namespace maintenance_testing;
using platform::ui::DialogKind;
using testing_support::databaseContents;

namespace {

// Runs the two save commands of the main window and checks what they leave on disk. Each test
// queues the message boxes and folder choices it expects in `boxes` and `dialogs` before it starts
// the command, because the handler asks for them while it runs. Afterwards `databaseContents`
// compares rows where a save should have succeeded, and `readAll` compares raw bytes where a file
// must not have changed. One test runs a second thread that inserts rows between the steps of the
// copy, and the others work in sequence.
class BackupSaves : public MaintenanceTest {};

const QString kSucces = QString::fromUtf8("Salvarea s-a fãcut cu succes!");

}  // namespace

TEST_F(BackupSaves, SaveToTheBackupFolderReplacesTheOldCopyAndTheWindowsGoOn) {
  makeOlderBackup();
  MDIForm1& m = startLoggedIn();
  Form1& f1 = platform::ui::form<Form1>();
  // The offers window gets a connection to the same database before the save, so that the check
  // after it can tell whether the save closed a connection already in use.
  f1.Data4->setDatabaseName(cale_baza_date);
  f1.Data4->setRecordSource("select * from vanzari");
  ASSERT_TRUE(f1.Data4->refresh());
  boxes.expect(kSucces, platform::vbOK, "INFO");
  platform::ui::activate(&m);
  // Goes through the menu item, so the link from item to handler is tested too; the later tests
  // call the handler directly.
  ASSERT_TRUE(platform::ui::chooseMenuItem(m.xsalloc)) << "the menu item runs the save";
  EXPECT_EQ(boxes.shown().at(0).icon(), platform::vbInformation);
  EXPECT_EQ(databaseContents(backupPath()), databaseContents(folder.dbPath()));
  EXPECT_TRUE(f1.Data4->database().isOpen()) << "no binding is closed";
  EXPECT_FALSE(m.Frame2->isVisible()) << "logged in: the login panel stays hidden";
  EXPECT_FALSE(m.Frame8->isVisible());
  EXPECT_FALSE(m.Picture3->isVisible()) << "the wait frame hid the logo";
}

TEST_F(BackupSaves, AnotherWorkstationWritesDuringTheSaveAndNoInsertIsRefused) {
  // The added and deleted rows make the file big enough that a copy of 8 pages at a time needs
  // more than one step, which the check on `steps` demands.
  addAndDeleteRows(folder, 6000);
  MDIForm1& m = startLoggedIn();
  // A copy of many short steps, each followed by one of the other workstation's inserts,
  // counted, not timed: a save that held the database from its first page to its last
  // would keep that insert waiting longer than it waits.
  std::atomic<bool> saving{false}, done{false}, ready{false};
  // Shared by two threads, hence atomic. `steps` is raised by the copy's progress callback and
  // `attempts` by the writer; each side waits on the other's counter, so they take turns.
  std::atomic<int> steps{0}, attempts{0}, written{0}, writtenDuringSave{0}, refused{0};
  platform::db::BackupOptions slow;
  slow.busyTimeoutMs = 2000;
  slow.pagesPerStep = 8;
  // The first step raises `steps` to 1; the writer sees 1 > 0, inserts and raises `attempts` to 1,
  // and only then does the callback let the copy go on to the next step.
  slow.progress = [&](int, int total) {
    if (total < 0) return SQLITE_OK;  // before the first page, or begun again
    const int step = ++steps;
    testing_support::waitWithoutEvents([&] { return attempts >= step; });
    return SQLITE_OK;
  };
  setCopyOptionsForTests(slow);
  // The save's own statements wait for the writer's commits as the program's do (the
  // fixture's short wait would give up on a commit slowed by a busy machine).
  platform::db::setLockWaitForTests(-1);
  std::thread writer([&] {
    platform::db::Database other;
    if (!other.open(folder.dbPath())) {
      ++refused;
      // Set on failure as well, so the main thread stops waiting for the writer; the count in
      // `refused` then fails the test.
      ready = true;
      return;
    }
    other.setBusyTimeout(150);
    ready = true;
    for (int i = 0;; ++i) {
      // `done` has to end this wait too: after the last step no new one comes, and `join` would
      // otherwise wait for a thread that waits for a step.
      testing_support::waitWithoutEvents([&] { return steps > attempts || done; });
      if (done) break;
      // Read before the insert and checked again after it, so an insert counts as written during
      // the save only if it both began and ended inside it.
      const bool during = saving;
      if (other.execute("insert into zona (zona) values (?)", {QString("SCRIS %1").arg(i)}) == 1) {
        ++written;
        if (during && saving) ++writtenDuringSave;
      } else {
        ++refused;
      }
      // Raised after a refused insert too, since the callback waits for the attempt and not for
      // its success. It comes last, so the other counters are up to date before the copy moves on.
      ++attempts;
    }
  });
  EXPECT_TRUE(testing_support::waitUntil([&] { return ready.load(); }));
  // Maps each ID to its text, so that rows can be compared one by one whatever order they are read
  // in.
  auto zone = [](const QString& path) {
    QMap<qlonglong, QString> rows;
    platform::db::Database db;
    if (!db.open(path)) return rows;
    auto rs = db.openRecordset("select ID, zona from zona");
    for (int r = 0; r < rs.recordCount(); ++r) rows.insert(rs.value(r, 0).toLongLong(), rs.value(r, 1).toString());
    return rows;
  };
  // The writer is connected but idle here: `steps` and `attempts` are both 0, so it has nothing to
  // answer, and this snapshot holds none of its rows.
  const QMap<qlonglong, QString> before = zone(folder.dbPath());
  boxes.expect(kSucces, platform::vbOK, "INFO");
  saving = true;
  m.xsalloc_Click();
  saving = false;
  done = true;
  writer.join();
  EXPECT_EQ(refused.load(), 0) << "an insert waited longer than 150 ms for the save";
  EXPECT_GT(steps.load(), 1);
  EXPECT_EQ(writtenDuringSave.load(), steps.load()) << "one insert after each step of the copy";
  // The copy is whole and checked: every row committed before the save began, and after
  // them only rows the writer committed.
  ASSERT_FALSE(databaseContents(backupPath()).isEmpty());
  const QMap<qlonglong, QString> copied = zone(backupPath());
  for (auto it = before.begin(); it != before.end(); ++it) EXPECT_EQ(copied.value(it.key()), it.value());
  // Inserts committed while the copy ran may or may not be in it, so their number is left open;
  // only a row that is neither old nor the writer's fails.
  for (auto it = copied.begin(); it != copied.end(); ++it) {
    if (!before.contains(it.key())) {
      EXPECT_TRUE(it.value().startsWith("SCRIS")) << it.value().toStdString();
    }
  }
}

TEST_F(BackupSaves, SaveRefusalsLeaveTheOldCopyAndSaySo) {
  makeOlderBackup();
  const QByteArray previous = readAll(backupPath());
  // Started without a login, so the login panel is visible and the test can see it return after a
  // refused save.
  MDIForm1& m = start();
  m.show();
  ASSERT_TRUE(m.Frame2->isVisible());
  {
    SCOPED_TRACE("another workstation holds the database");
    OtherWorkstation other(folder.dbPath(), "BEGIN EXCLUSIVE");
    boxes.expect(QString::fromUtf8("Salvarea bazei de date NU s-a fãcut: baza de date este folositã de un alt "
                                   "utilizator! Copia existentã nu a fost înlocuitã."),
                 platform::vbOK, "STOP");
    m.xsalloc_Click();
  }
  {
    SCOPED_TRACE("a damaged page");
    damageTable(folder.dbPath(), "vanzari");
    boxes.expect(QString::fromUtf8("Salvarea bazei de date NU s-a fãcut: baza de date este deterioratã! Copia "
                                   "existentã nu a fost înlocuitã."),
                 platform::vbOK, "STOP");
    m.xsalloc_Click();
    EXPECT_TRUE(m.Frame2->isVisible()) << "the login panel comes back";
  }
  // Compared before the next block removes the backup folder, and the old copy with it.
  EXPECT_EQ(readAll(backupPath()), previous);
  for (const auto& b : boxes.shown()) EXPECT_EQ(b.icon(), platform::vbCritical);
  {
    SCOPED_TRACE("no backup folder: nothing is created");
    ASSERT_TRUE(QDir(folder.path() + "/backup").removeRecursively());
    boxes.expect("Locatia '" + nativeBackupFolder() + QString::fromUtf8(" ' nu existã! Verificã existenta acesteia!"),
                 platform::vbOK, "STOP");
    m.xsalloc_Click();
    EXPECT_FALSE(QDir(folder.path() + "/backup").exists());
  }
}

TEST_F(BackupSaves, SaveToAChosenFolderAsksBeforeReplacingACopyThere) {
  MDIForm1& m = startLoggedIn();
  const QString chosen = folder.path() + "/stick";
  QDir().mkpath(chosen);
  // Plain text instead of a database: after the answer No, the same bytes prove that nothing was
  // written over it.
  writeAll(chosen + "/curenta.mdb", "o copie mai veche");
  // The question quotes the folder exactly as the dialog gave it, so a choice ending in a slash
  // shows that slash before the closing quote.
  auto question = [](const QString& asGiven) {
    return QString::fromUtf8("Baza de date existã deja in locatia '") + asGiven +
           QString::fromUtf8("'! Salvati peste baza de date existentã?");
  };

  dialogs.expectCancel(DialogKind::Folder, "Alegeti directorul pentru salvarea bazei de date");
  m.xxxsalloc_Click();
  EXPECT_TRUE(boxes.shown().empty());

  dialogs.expectFile(DialogKind::Folder, chosen);
  boxes.expect(question(chosen), platform::vbNo, "INFO");
  m.xxxsalloc_Click();
  EXPECT_EQ(readAll(chosen + "/curenta.mdb"), QByteArray("o copie mai veche"));
  EXPECT_FALSE(m.Frame8->isVisible());

  dialogs.expectFile(DialogKind::Folder, chosen + "/");  // named as the browser gives it
  boxes.expect(question(chosen + "/"), platform::vbYes, "INFO").expect(kSucces, platform::vbOK, "INFO");
  boxes.clearShown();
  m.xxxsalloc_Click();
  EXPECT_EQ(databaseContents(chosen + "/curenta.mdb"), databaseContents(folder.dbPath()));
  EXPECT_EQ(QDir(chosen).entryList(QDir::Files), QStringList{"curenta.mdb"});

  dialogs.expectFile(DialogKind::Folder, folder.path() + "/lipsa");
  boxes.expect(QString::fromUtf8("Locatia '") + folder.path() + "/lipsa" +
                   QString::fromUtf8("' nu existã! Verificã existenta acesteia!"),
               platform::vbOK, "STOP");
  m.xxxsalloc_Click();
  // `QFile::exists` is true for a folder as well, so this shows the missing folder was not created
  // on the way to the refusal.
  EXPECT_FALSE(QFile::exists(folder.path() + "/lipsa"));
}

// The database's own folder, under any spelling of its path, is refused before the
// question whether to replace the file there: the answer could only be the refusal.
TEST_F(BackupSaves, ChoosingTheDatabaseFolderItselfIsRefusedBeforeAnyQuestion) {
  MDIForm1& m = startLoggedIn();
  const QByteArray before = readAll(folder.dbPath());
  const QString linked = folder.path() + "/legatura";
  ASSERT_TRUE(QFile::link(folder.path() + "/db", linked));
  // Four names for one folder: plain, with a final slash, by way of `..`, and through a link.
  // Comparing the path texts would recognise only the first.
  for (const QString& chosen : {folder.path() + "/db", folder.path() + "/db/", folder.path() + "/backup/../db", linked}) {
    SCOPED_TRACE(chosen.toStdString());
    dialogs.expectFile(DialogKind::Folder, chosen);
    boxes.expect(QString::fromUtf8("Salvarea bazei de date NU s-a fãcut: locatia aleasã este chiar baza de date "
                                   "curentã! Copia existentã nu a fost înlocuitã."),
                 platform::vbOK, "STOP");
    // Emptied in each round, so the count of one box below concerns this spelling alone.
    boxes.clearShown();
    m.xxxsalloc_Click();
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u) << "no question first";
    EXPECT_EQ(boxes.shown()[0].icon(), platform::vbCritical);
    EXPECT_EQ(readAll(folder.dbPath()), before);
    // The filter text ends in a dot, so the database itself and its `-lock` file do not match,
    // while a file named with a further suffix after the dot would.
    EXPECT_EQ(QDir(folder.path() + "/db").entryList(QDir::Files).filter("curenta.mdb.").join(", "), QString())
        << "no copy begun beside it";
    EXPECT_FALSE(m.Frame8->isVisible()) << "the wait frame goes";
  }
}
