// Two workstations on one database file, each a program of its own: the second one is
// this test program run again as a child (the disabled test below), with a program
// folder of its own whose location file names the database, logged in with its offers
// window open until the test closes it. While it is connected, no restore and no save
// replaces the database it has open: the refusal says so and both files stay as they
// were; once its program has ended, the same command works.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

#include "maintenance_support.h"
#include "data/location.h"
#include "offers/offers_window.h"
#include "platform/db/use_lock.h"
#include "platform/program_folder.h"
#include "support/other_workstation_use.h"
#include "support/program_window.h"

using namespace maintenance_testing;
using platform::ui::DialogKind;
using testing_support::databaseContents;
using testing_support::waitUntil;

namespace {

const QString kDeschisaPeAltaStatie = QString::fromUtf8(
    "Baza de date NU a fost restauratã: baza de date este deschisã pe o altã statie de lucru! Ea nu poate fi "
    "înlocuitã cât timp o altã statie este conectatã la ea: închideti programul pe celelalte statii, apoi reluati "
    "restaurarea! Baza de date existentã nu a fost modificatã.");

// The second workstation: its program folder, and its program in a child process.
class SecondWorkstation {
 public:
  SecondWorkstation() {
    for (const char* sub : {"db", "setari", "imagini", "backup", "help"}) QDir(folder_.path()).mkpath(sub);
  }
  ~SecondWorkstation() {
    if (child_.state() == QProcess::NotRunning) return;
    close();
    if (child_.state() != QProcess::NotRunning) {
      child_.kill();
      child_.waitForFinished();
    }
  }
  QString path() const { return folder_.path(); }

  // Starts its program on the database that its location file names and waits until it
  // is logged in with the offers window open.
  bool connect(const QString& database) {
    const QString own = platform::programFolder();
    platform::setProgramFolder(folder_.path());
    const bool written = scrie_cale_db(database);
    platform::setProgramFolder(own);
    if (!written) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TX_WORKSTATION_FOLDER", folder_.path());
    env.insert("TX_WORKSTATION_STOP", stopFile());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child_.setProcessEnvironment(env);
    child_.setProcessChannelMode(QProcess::MergedChannels);
    child_.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=SecondWorkstationChild.DISABLED_LoggedIn", "--gtest_also_run_disabled_tests"});
    const bool up = waitUntil(
        [this] {
          output_ += child_.readAll();
          return output_.contains("CONECTAT") || child_.state() == QProcess::NotRunning;
        },
        120000);
    return up && output_.contains("CONECTAT");
  }
  // Ends its program as its user does, and waits for the process to end.
  bool close() {
    QFile stop(stopFile());
    if (!stop.open(QIODevice::WriteOnly)) return false;
    stop.close();
    const bool ended = waitUntil([this] { return child_.state() == QProcess::NotRunning; }, 60000);
    output_ += child_.readAll();
    return ended && child_.exitStatus() == QProcess::NormalExit && child_.exitCode() == 0 &&
           output_.contains("INCHIS");
  }
  const QByteArray& output() const { return output_; }

 private:
  QString stopFile() const { return folder_.path() + "/stop"; }
  QTemporaryDir folder_;
  QProcess child_;
  QByteArray output_;
};

class TwoWorkstations : public MaintenanceTest {};

}  // namespace

// The child's side: the program started in the folder it is given, logged in, its offers
// window open, until the stop file appears; then the program is closed.
TEST(SecondWorkstationChild, DISABLED_LoggedIn) {
  const QString folder = qEnvironmentVariable("TX_WORKSTATION_FOLDER");
  const QString stop = qEnvironmentVariable("TX_WORKSTATION_STOP");
  ASSERT_FALSE(folder.isEmpty());
  platform::setProgramFolder(folder);
  testing_support::resetProgramState();
  testing_support::MsgBoxScript boxes;
  {
    testing_support::RunningProgram program(QSize(1600, 1000));
    program.main().xxvz_Click();  // "&Oferte"
    ASSERT_TRUE(platform::ui::form<Form1>().isVisible());
    std::printf("CONECTAT\n");
    std::fflush(stdout);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(stop); }, 600000));
  }
  testing_support::resetProgramState();
  platform::setProgramFolder(QString());
  std::printf("INCHIS\n");
  std::fflush(stdout);
}

TEST_F(TwoWorkstations, NoRestoreReplacesTheDatabaseWhileTheOtherWorkstationIsConnected) {
  makeOlderBackup();
  MDIForm1& m = startLoggedIn();
  SecondWorkstation second;
  ASSERT_TRUE(second.connect(folder.dbPath())) << second.output().constData();
  const QByteArray database = readAll(folder.dbPath());
  const QByteArray backup = readAll(backupPath());

  // "Restaurare bazã de date din locatia curentã", Yes, Yes: refused.
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(kDeschisaPeAltaStatie, platform::vbOK, "STOP");
  m.xxxrestdb_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(m.isLoaded()) << "a refused restore does not end the program";
  EXPECT_EQ(readAll(folder.dbPath()), database);
  EXPECT_EQ(readAll(backupPath()), backup);

  // "Restaurare bazã de data din locatia...", the backup chosen: refused alike.
  dialogs.expectFile(DialogKind::Open, backupPath());
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(kDeschisaPeAltaStatie, platform::vbOK, "STOP");
  m.xxxhard_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(m.isLoaded());
  EXPECT_EQ(readAll(folder.dbPath()), database);
  EXPECT_EQ(readAll(backupPath()), backup);

  // The second workstation closes its program: the restore works.
  ASSERT_TRUE(second.close()) << second.output().constData();
  restoreTheBackupOver(m);
}

// "Salvare bazã de date în locatia..." to the folder of a database that another
// workstation has open as its own: refused, that database left as it is.
TEST_F(TwoWorkstations, ASaveNeverReplacesADatabaseAnotherWorkstationHasOpen) {
  MDIForm1& m = startLoggedIn();
  SecondWorkstation second;
  const QString itsDatabase = second.path() + "/db/curenta.mdb";
  ASSERT_TRUE(QFile::copy(folder.dbPath(), itsDatabase));
  {
    platform::db::Database db;
    ASSERT_TRUE(db.open(itsDatabase));
    ASSERT_EQ(db.execute("insert into valute (data, usd, euro) values (?, 4.4, 4.97)", {QDate(2024, 4, 2)}), 1);
  }
  ASSERT_TRUE(second.connect(itsDatabase)) << second.output().constData();
  const QByteArray before = readAll(itsDatabase);
  const QString itsFolder = second.path() + "/db";
  const QString overwrite = QString::fromUtf8("Baza de date existã deja in locatia '") + itsFolder +
                            QString::fromUtf8("'! Salvati peste baza de date existentã?");

  dialogs.expectFile(DialogKind::Folder, itsFolder);
  boxes.expect(overwrite, platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Salvarea bazei de date NU s-a fãcut: fisierul de înlocuit este o bazã de date "
                                 "deschisã pe o altã statie de lucru! Copia existentã nu a fost înlocuitã."),
               platform::vbOK, "STOP");
  m.xxxsalloc_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(readAll(itsDatabase), before);

  ASSERT_TRUE(second.close()) << second.output().constData();
  dialogs.expectFile(DialogKind::Folder, itsFolder);
  boxes.expect(overwrite, platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Salvarea s-a fãcut cu succes!"), platform::vbOK, "INFO");
  m.xxxsalloc_Click();
  EXPECT_EQ(databaseContents(itsDatabase), databaseContents(folder.dbPath()));
}

// A login while another workstation is replacing the database waits for the next try: the
// message says what goes on (nothing was read), the login panel still there.
TEST_F(TwoWorkstations, ALoginWhileAnotherWorkstationReplacesTheDatabaseIsRefusedUntilItIsDone) {
  MDIForm1& m = start();
  m.show();
  m.Combo1->setListIndex(0);
  {
    testing_support::OtherWorkstationUse replacing(folder.dbPath(), testing_support::OtherWorkstationUse::Replacing);
    ASSERT_TRUE(replacing.held());
    m.Text1->setText(testing_support::kAdminPassword);
    boxes.expect(QString::fromUtf8("Baza de date este înlocuitã acum de pe altã statie de lucru! Conectarea nu s-a "
                                   "fãcut: încercati din nou dupã ce înlocuirea s-a încheiat."),
                 platform::vbOK, "STOP");
    m.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(utilizator_curent, QString());
    EXPECT_TRUE(m.Frame2->isVisible());
    EXPECT_TRUE(platform::db::databaseMarkedInUse().isEmpty());
  }
  m.Command1_Click();
  EXPECT_EQ(utilizator_curent, "admin");
  EXPECT_EQ(platform::db::databaseMarkedInUse(), cale_baza_date);
}
