// Release of the data bindings, the notification-area icon, the exits.

#include <QDir>
#include <QFile>

#include "app_fixture.h"
#include "browser/browser_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "lists/list_editor_window.h"
#include "offers/offers_window.h"
#include "platform/ui/input.h"
#include "support/fault_vfs.h"

using namespace app_testing;
using platform::ui::form;
using platform::ui::isLoaded;

namespace {
using testing_support::kNoConnection;

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with a
// text that is not empty fails for a missing file as well.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Opens four data controls on three windows, runs the release and looks at which databases are
// closed. Data5bis is opened the same way and has to stay open, so the release works on chosen
// controls and not on whatever is open. The second release meets controls that are already closed
// and must stay silent.
TEST_F(MainWindowTest, ReleaseTwiceIsHarmlessAndARefreshShowsTheSameQuery) {
  MDIForm1& m = start();
  Form1& f1 = form<Form1>();
  Form2& f2 = form<Form2>();
  // The sort by cod makes the first row certain: after the last refresh the test reads it without
  // moving and expects "V1".
  const QString query = "select * from vanzari where anulare = 'NU' order by cod";
  f1.Data4->setDatabaseName(cale_baza_date);
  f1.Data4->setRecordSource(query);
  ASSERT_TRUE(f1.Data4->refresh());
  const int rows = f1.Data4->recordset().recordCount();
  ASSERT_EQ(rows, 2);
  f1.Data5bis->setDatabaseName(cale_baza_date);
  f1.Data5bis->setRecordSource("select * from valute");
  ASSERT_TRUE(f1.Data5bis->refresh());
  f2.Data3->setRecordSource("select * from lista");
  ASSERT_TRUE(f2.Data3->refresh());
  m.Data1->setDatabaseName(cale_baza_date);
  m.Data1->setRecordSource("select * from parola");
  ASSERT_TRUE(m.Data1->refresh());

  m.xxxxxxxxxxxx_Click();
  EXPECT_FALSE(f1.Data4->database().isOpen());
  EXPECT_FALSE(f2.Data3->database().isOpen());
  EXPECT_FALSE(m.Data1->database().isOpen());
  EXPECT_TRUE(f1.Data5bis->database().isOpen()) << "Data5bis is not released";
  m.xxxold_Click();  // the hidden item runs the same release; nothing is open any more
  EXPECT_TRUE(boxes.shown().empty());

  // The release closes the database but leaves the query in the control, so a refresh alone, with
  // neither name nor query set again, must bring back the same 2 rows.
  EXPECT_EQ(f1.Data4->recordSource(), query);
  ASSERT_TRUE(f1.Data4->refresh());
  EXPECT_EQ(f1.Data4->recordset().recordCount(), rows);
  EXPECT_EQ(f1.Data4->recordset().value("cod").toString(), "V1");
}

TEST_F(MainWindowTest, MinimiseRestoreMinimiseKeepsOneIconAndOnlyALeftClickRestores) {
  MDIForm1& m = start();
  m.show();
  EXPECT_FALSE(m.tray->isAdded()) << "no icon before the first minimise";
  m.setState(platform::ui::vbMinimized);
  platform::ui::processEvents();
  EXPECT_FALSE(m.isVisible());
  EXPECT_TRUE(m.tray->isAdded());
  EXPECT_EQ(m.tray->toolTip(), "Tarvexa");
  EXPECT_FALSE(m.xxxlitsaopt->isVisible());

  emit m.tray->OtherMouseAction();  // right click, double click
  EXPECT_FALSE(m.isVisible());
  emit m.tray->LeftButtonDown();
  platform::ui::processEvents();
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(m.state(), platform::ui::vbMaximized);
  EXPECT_TRUE(m.tray->isAdded()) << "the icon stays after a restore";

  m.setState(platform::ui::vbMinimized);
  platform::ui::processEvents();
  EXPECT_FALSE(m.isVisible());
  // The count of TrayIcon children tells a second icon object from the first one used again;
  // isAdded() alone would look only at the one that m.tray points to.
  EXPECT_EQ(m.findChildren<platform::ui::TrayIcon*>().size(), 1);
  EXPECT_TRUE(m.tray->isAdded());

  // Every exit removes the icon.
  m.xxout2_Click();
  EXPECT_FALSE(m.tray->isAdded());
}

TEST_F(MainWindowTest, WithoutANotificationAreaMinimisingKeepsTheWindow) {
  // Set before start(), so the window finds no notification area from the beginning. Without an
  // icon a hidden window could not be brought back by a click, so the minimise has to leave it
  // visible in the state vbMinimized.
  platform::ui::setTrayAvailableForTests(false);
  MDIForm1& m = start();
  m.show();
  m.setState(platform::ui::vbMinimized);
  platform::ui::processEvents();
  EXPECT_TRUE(m.isVisible()) << "still reachable from the task bar";
  EXPECT_EQ(m.state(), platform::ui::vbMinimized);
  EXPECT_FALSE(m.tray->isAdded());
}

// The notification area went away after the window was in it and came back: the next
// minimise keeps the window where the desktop can bring it back.
TEST_F(MainWindowTest, WithTheNotificationAreaGoneSinceTheNextMinimiseKeepsTheWindow) {
  MDIForm1& m = start();
  m.show();
  m.setState(platform::ui::vbMinimized);
  platform::ui::processEvents();
  ASSERT_FALSE(m.isVisible());
  emit m.tray->LeftButtonDown();
  platform::ui::processEvents();
  ASSERT_TRUE(m.isVisible());
  // The icon stays added after a restore, so it still counts as added at this point. The next
  // minimise has to ask for the area again instead of relying on that, and must end with the icon
  // no longer added.
  platform::ui::setTrayAvailableForTests(false);
  m.setState(platform::ui::vbMinimized);
  platform::ui::processEvents();
  EXPECT_TRUE(m.isVisible()) << "still reachable from the task bar";
  EXPECT_EQ(m.state(), platform::ui::vbMinimized);
  EXPECT_FALSE(m.tray->isAdded());
}

TEST_F(MainWindowTest, ResizePlacesTheProgressBarByThePictureOrHalfTheHeight) {
  MDIForm1& m = start();
  m.show();
  m.Form_Resize();
  const double H = platform::ui::height(&m);
  // With a height of 9000, for example, the bar belongs at 9000 / 2 - 250 = 4250 and the label at
  // 4250 - 288 = 3962, each accepted within 15.
  EXPECT_NEAR(platform::ui::top(m.ProgressBar1), H / 2 - 250, 15);
  EXPECT_NEAR(platform::ui::top(m.Label1), platform::ui::top(m.ProgressBar1) - 288, 15);
  m.Picture3->setVisible(true);
  // With Picture3 visible the bar is placed upwards from the picture: a picture at 6000 and a bar
  // 300 high give 6000 - 300 - 150 = 5550.
  m.Form_Resize();
  EXPECT_NEAR(platform::ui::top(m.ProgressBar1),
              platform::ui::top(m.Picture3) - platform::ui::height(m.ProgressBar1) - 150, 15);
  m.Picture3_Click();
  EXPECT_FALSE(m.Picture3->isVisible());
}

TEST_F(MainWindowTest, ExitWithoutBackupUnloadsInTheFixedOrder) {
  MDIForm1& m = start();
  // Form7 is loaded before Form3, yet the list below has Form3 first, so the expected order cannot
  // come from the order of loading.
  form<Form7>();
  form<Form3>();
  m.Option1->setValue(true);
  QStringList unloaded;
  setUnloadObserverForTests([&](const QString& n) { unloaded << n; });
  m.show();
  m.xxout2_Click();
  EXPECT_EQ(unloaded, (QStringList{"Form1", "Form2", "Form3", "Form7", "MDIForm1"}));
  EXPECT_FALSE(m.isLoaded());
  EXPECT_FALSE(isLoaded<Form1>());
  EXPECT_FALSE(isLoaded<Form7>());
  EXPECT_FALSE(m.Option1->value()) << "Form1's close handler ran";
  EXPECT_TRUE(m.val_inchide);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainWindowTest, ClosingTheMainWindowFollowsTheSameOrder) {
  MDIForm1& m = start();
  form<Form7>();
  QStringList unloaded;
  setUnloadObserverForTests([&](const QString& n) { unloaded << n; });
  m.Option2->setValue(true);
  EXPECT_TRUE(m.unload());
  // The platform closes the two child windows first (their own close handlers run: the
  // side-bar options are cleared); the close handler then unloads the rest in order.
  EXPECT_FALSE(m.Option2->value());
  EXPECT_FALSE(isLoaded<Form1>());
  EXPECT_FALSE(isLoaded<Form2>());
  EXPECT_EQ(unloaded, (QStringList{"Form7", "MDIForm1"}));
  EXPECT_TRUE(m.val_inchide);
}

TEST_F(MainWindowTest, ExitWithBackupWritesAWholeCopyOverALargerOldOne) {
  const QString backup = folder.path() + "/backup/curenta.mdb";
  {
    QFile old(backup);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old backup is twice as long as the database. A copy written over it without cutting off
    // the rest would keep a tail of 'x' and fail the size check: for a database of 40 KB the file
    // would still have 80 KB.
    old.write(QByteArray(int(QFileInfo(folder.dbPath()).size()) * 2, 'x'));
  }
  MDIForm1& m = start();
  QStringList unloaded;
  setUnloadObserverForTests([&](const QString& n) { unloaded << n; });
  m.xxxwsaldb_Click();
  EXPECT_TRUE(boxes.shown().empty()) << "no message after a good copy";
  // The copy is the file's bytes as they lie, whole.
  const QString contents = testing_support::databaseContents(folder.dbPath());
  // Guards the comparison below: two databases that both gave an empty text would pass as equal.
  ASSERT_FALSE(contents.isEmpty());
  EXPECT_EQ(testing_support::databaseContents(backup), contents);
  EXPECT_EQ(QFileInfo(backup).size(), QFileInfo(folder.dbPath()).size());
  EXPECT_EQ(unloaded, (QStringList{"Form1", "Form2", "MDIForm1"}));
  EXPECT_EQ(QDir(folder.path() + "/backup").entryList(QDir::Files), QStringList{"curenta.mdb"})
      << "no temporary file left";
  platform::db::Database copy;
  EXPECT_TRUE(copy.open(backup)) << "the copy is a database";
}

TEST_F(MainWindowTest, AnotherWorkstationWritesWhileTheBackupIsCopiedAndTheCopyHoldsTheWrite) {
  MDIForm1& m = start();
  int writeDuringCopy = -2;  // -2: the copy never ran
  setBackupCopyObserverForTests([&] {
    // Another workstation's connection, not willing to wait.
    platform::db::Database other = folder.open();
    // With no waiting time an insert that meets a lock fails at once. If the copy held the
    // database throughout, the result would not be the 1 inserted row; with a waiting time the
    // insert could merely outlast the lock.
    other.setBusyTimeout(0);
    writeDuringCopy = static_cast<int>(other.execute("insert into zona (zona) values ('NOUA')"));
  });
  m.xxxwsaldb_Click();
  EXPECT_EQ(writeDuringCopy, 1) << "the copy holds the database only during a step";
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from zona where zona = 'NOUA'").toInt(), 1);
  // The copy began again after the write: it is the database as it stands, one state.
  EXPECT_EQ(testing_support::databaseContents(folder.path() + "/backup/curenta.mdb"),
            testing_support::databaseContents(folder.dbPath()));
}

TEST_F(MainWindowTest, AFailedCopyKeepsTheOldBackupAndStillExits) {
  const QString backup = folder.path() + "/backup/curenta.mdb";
  {
    QFile old(backup);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous backup");
  }
  MDIForm1& m = start();
  setBackupWriteLimitForTests(4096);  // the disk fills up after 4 KB
  boxes.expect(QString::fromUtf8("Copierea bazei de date în '") +
                   QDir::toNativeSeparators(folder.path() + "/backup") +
                   QString::fromUtf8("' a esuat: nu mai este spatiu pe disc! Copia de sigurantã nu a fost fãcutã!"),
               platform::vbOK, "STOP");
  m.xxxwsaldb_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].icon(), platform::vbCritical);
  // The old file must still hold its own 19 bytes, so a copy that breaks off may not have touched
  // it; the listing after this shows that the part already written was taken away.
  EXPECT_EQ(readAll(backup), QByteArray("the previous backup"));
  EXPECT_EQ(QDir(folder.path() + "/backup").entryList(QDir::Files), QStringList{"curenta.mdb"});
  EXPECT_FALSE(m.isLoaded()) << "the program still exits";
}

TEST_F(MainWindowTest, ExitWithBackupWithoutTheBackupFolderNamesItAndCreatesNothing) {
  ASSERT_TRUE(QDir(folder.path() + "/backup").removeRecursively());
  MDIForm1& m = start();
  boxes.expect(QString::fromUtf8("Locatia '") + QDir::toNativeSeparators(folder.path() + "/backup") +
                   QString::fromUtf8("' nu existã! Verificã existenta acesteia! Copia de sigurantã nu a fost fãcutã!"),
               platform::vbOK, "STOP");
  m.xxxwsaldb_Click();
  EXPECT_FALSE(QDir(folder.path() + "/backup").exists());
  EXPECT_FALSE(m.isLoaded());
}

TEST_F(MainWindowTest, ExitWithBackupWithTheDatabaseUnreachableKeepsRunning) {
  MDIForm1& m = start();
  Form1& f1 = form<Form1>();
  f1.Data4->setDatabaseName(cale_baza_date);
  f1.Data4->setRecordSource("select * from vanzari");
  ASSERT_TRUE(f1.Data4->refresh());
  // The location is changed after Data4 has opened, so the exit meets a database it cannot reach
  // while a connection is still open. Here the exit is called off with nothing released or
  // unloaded, unlike a failure on the side of the backup folder, after which the program still
  // ends.
  ASSERT_TRUE(scrie_cale_db(folder.path() + "/db/lipsa.mdb"));
  boxes.expect(kNoConnection, platform::vbOK, "Eroare de conectare");
  m.xxxwsaldb_Click();
  EXPECT_TRUE(m.isLoaded());
  EXPECT_TRUE(isLoaded<Form1>());
  EXPECT_TRUE(f1.Data4->database().isOpen()) << "data controls as they were";
  EXPECT_FALSE(QFile::exists(folder.path() + "/backup/curenta.mdb"));
}
