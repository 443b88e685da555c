// "Salvare bazã de date în locatia curentã" and "... în locatia...".
#include "maintenance_support.h"

#include "data/program_state.h"
#include "offers/offers_window.h"

using namespace maintenance_testing;
using platform::ui::DialogKind;
using testing_support::databaseContents;

namespace {

class BackupSaves : public MaintenanceTest {};

const QString kSucces = QString::fromUtf8("Salvarea s-a fãcut cu succes!");

}  // namespace

TEST_F(BackupSaves, SaveToTheBackupFolderReplacesTheOldCopyAndTheWindowsGoOn) {
  makeOlderBackup();
  MDIForm1& m = startLoggedIn();
  Form1& f1 = platform::ui::form<Form1>();
  f1.Data4->setDatabaseName(cale_baza_date);
  f1.Data4->setRecordSource("select * from vanzari");
  ASSERT_TRUE(f1.Data4->refresh());
  boxes.expect(kSucces, platform::vbOK, "INFO");
  platform::ui::activate(&m);
  ASSERT_TRUE(platform::ui::chooseMenuItem(m.xsalloc)) << "the menu item runs the save";
  EXPECT_EQ(boxes.shown().at(0).icon(), platform::vbInformation);
  EXPECT_EQ(databaseContents(backupPath()), databaseContents(folder.dbPath()));
  EXPECT_TRUE(f1.Data4->database().isOpen()) << "no binding is closed";
  EXPECT_FALSE(m.Frame2->isVisible()) << "logged in: the login panel stays hidden";
  EXPECT_FALSE(m.Frame8->isVisible());
  EXPECT_FALSE(m.Picture3->isVisible()) << "the wait frame hid the logo";
}

TEST_F(BackupSaves, SaveRefusalsLeaveTheOldCopyAndSaySo) {
  makeOlderBackup();
  const QByteArray previous = readAll(backupPath());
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
  writeAll(chosen + "/curenta.mdb", "o copie mai veche");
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
  EXPECT_FALSE(QFile::exists(folder.path() + "/lipsa"));
}

TEST_F(BackupSaves, ChoosingTheDatabaseFolderItselfIsRefused) {
  MDIForm1& m = startLoggedIn();
  const QByteArray before = readAll(folder.dbPath());
  dialogs.expectFile(DialogKind::Folder, folder.path() + "/db");
  boxes.expect(QString::fromUtf8("Baza de date existã deja in locatia '") + folder.path() + "/db" +
                   QString::fromUtf8("'! Salvati peste baza de date existentã?"),
               platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Salvarea bazei de date NU s-a fãcut: locatia aleasã este chiar baza de date "
                                 "curentã! Copia existentã nu a fost înlocuitã."),
               platform::vbOK, "STOP");
  m.xxxsalloc_Click();
  EXPECT_EQ(readAll(folder.dbPath()), before);
}
