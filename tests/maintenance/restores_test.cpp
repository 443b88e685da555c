// "Restaurare bazã de date din locatia curentã" and "... din locatia...".
#include "maintenance_support.h"

#include <sys/mount.h>

#include <QScopeGuard>
#include <QTemporaryDir>

#include "browser/browser_window.h"
#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_window.h"

using namespace maintenance_testing;
using platform::ui::DialogKind;
using testing_support::databaseContents;

namespace {

// The title goes with each Open dialog scripted below. Only xxxhard_Click, the restore from a
// chosen file, needs one; the tests of xxxrestdb_Click script no dialog.
const QString kTitluDialog = QString::fromUtf8("Selectati baza de date <curenta.mdb> din locatia corespunzãtoare");

class Restores : public MaintenanceTest {};

// The database file gone (only the restores serve then), the login panel hidden.
class RestoresWithoutDatabase : public MaintenanceTest {
 protected:
  // The program starts while the database is still there, and only then is the file removed, so it
  // is the restore that meets the missing file and not the start. Frame2 is hidden by hand so that
  // a test can tell whether a failed restore wrongly brings the login panel back.
  MDIForm1& startWithoutDatabase() {
    makeOlderBackup();
    MDIForm1& m = start();
    EXPECT_TRUE(QFile::remove(folder.dbPath()));
    m.Frame2->setVisible(false);
    return m;
  }
};

}  // namespace

// With no file to overwrite, the second question (kBazaExista) is not scripted: one Yes is enough
// to go on to the success message.
TEST_F(RestoresWithoutDatabase, FromTheBackupFolderAsksOnceCreatesTheDatabaseAndEnds) {
  MDIForm1& m = startWithoutDatabase();
  // The backup's contents are read before the click, so the expected value cannot be affected by
  // what the restore does.
  const QString restored = databaseContents(backupPath());
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kRestaurareReusita, platform::vbOK, "INFO");
  m.xxxrestdb_Click();
  EXPECT_EQ(databaseContents(folder.dbPath()), restored);
  EXPECT_FALSE(m.isLoaded()) << "the program ends";
}

// Two refusals are tried on the same window, which works only because the first one leaves the
// program loaded.
TEST_F(RestoresWithoutDatabase, AMissingBackupFolderOrAForeignBackupCopiesNothing) {
  MDIForm1& m = startWithoutDatabase();
  // The backup file still exists under its right name, so the restore gets past the question and
  // has to refuse it for its content.
  writeAll(backupPath(), "nu este o baza de date");
  boxes.expect(kIreversibila, platform::vbYes, "INFO");
  // Nothing tells a file that is no database from one made with another key: both are said.
  boxes.expect(QString::fromUtf8("Baza de date NU a fost restauratã! Fisierul '") + folder.path() +
                   QString::fromUtf8("/backup/curenta.mdb' nu este o bazã de date a programului, sau a fost fãcut cu "
                                     "altã cheie decât cheia implicitã (fisierul '") +
                   folder.path() +
                   QString::fromUtf8("/setari/baza_date.ini' lipseste), iar niciun fisier setari/baza_date.ini "
                                     "pãstrat (lângã dosarul lui db sau în dosarele din backup) nu îl deschide!"),
               platform::vbOK, "STOP");
  m.xxxrestdb_Click();
  EXPECT_TRUE(m.isLoaded()) << "a failed restore does not end the program";
  EXPECT_FALSE(QFile::exists(folder.dbPath()));

  // With the whole folder gone the refusal comes before any question: the location message is the
  // only box scripted for this click.
  ASSERT_TRUE(QDir(folder.path() + "/backup").removeRecursively());
  boxes.expect(QString::fromUtf8("Locatia '") + folder.path() + QString::fromUtf8("/backup' nu existã! Verificã existenta acesteia!"),
               platform::vbOK, "STOP");
  m.xxxrestdb_Click();
  EXPECT_FALSE(m.Frame2->isVisible()) << "the login panel was hidden and stays so";
  EXPECT_FALSE(QFile::exists(folder.dbPath()));
  EXPECT_TRUE(m.isLoaded());
}

// A restore that fails where there was no database says what is true: none was made.
TEST_F(RestoresWithoutDatabase, AFailureWithoutADatabaseSaysNoneWasCreated) {
  MDIForm1& m = startWithoutDatabase();
  // The fault is given the path of the db folder, where the new file is to be written, and not
  // that of the backup folder it is read from.
  testing_support::installFaultVfs({-1, folder.path() + "/db/", 8192});  // the database's disk fills up
  boxes.expect(kIreversibila, platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Baza de date NU a fost restauratã: nu mai este spatiu pe disc! Fisierul '") +
                   folder.dbPath() + QString::fromUtf8("' nu a fost creat."),
               platform::vbOK, "STOP");
  m.xxxrestdb_Click();
  // Nothing between the installing and this line can leave the test early, so the fault does not
  // stay behind for the tests that follow in the same process. An ASSERT placed in between would
  // break that.
  testing_support::uninstallFaultVfs();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(QFile::exists(folder.dbPath()));
  EXPECT_TRUE(m.isLoaded()) << "a failed restore does not end the program";
}

// The restore is run twice on one window: first stopped with No at the second question, then
// carried through by restoreTheBackupOver. The second run also shows that the No left the program
// able to restore.
TEST_F(Restores, OverAnExistingDatabaseAsksTwiceClosesTheBindingsAndEnds) {
  makeOlderBackup();
  const QString restored = databaseContents(backupPath());
  MDIForm1& m = start();
  m.show();
  Form1& f1 = platform::ui::form<Form1>();
  // Data4 is bound to the live database file and refreshed, so the window has a recordset open on
  // the very file that the restore has to replace.
  f1.Data4->setDatabaseName(cale_baza_date);
  f1.Data4->setRecordSource("select * from vanzari");
  ASSERT_TRUE(f1.Data4->refresh());
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbNo, "INFO");
  platform::ui::activate(&m);
  ASSERT_TRUE(platform::ui::chooseMenuItem(m.xxxrestdb)) << "the menu item runs the restore";
  // This check relies on the older backup holding other data than the live database; with equal
  // contents it could not tell a No from a Yes.
  EXPECT_NE(databaseContents(folder.dbPath()), restored);
  EXPECT_TRUE(m.Frame2->isVisible()) << "the login panel comes back after No";

  restoreTheBackupOver(m);
}

TEST_F(Restores, ADatabaseInUseIsNotReplacedAndTheProgramGoesOn) {
  makeOlderBackup();
  const QString before = databaseContents(folder.dbPath());
  MDIForm1& m = start();
  m.show();
  // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the other
  // connection already holds the database when the restore begins, and keeps it until release().
  OtherWorkstation other(folder.dbPath(), "BEGIN IMMEDIATE");
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Baza de date NU a fost restauratã: baza de date este folositã de un alt utilizator! "
                                 "Baza de date existentã nu a fost modificatã."),
               platform::vbOK, "STOP");
  m.xxxrestdb_Click();
  // The lock is given up before the contents are compared, so the reading below does not depend on
  // the other connection.
  other.release();
  EXPECT_EQ(databaseContents(folder.dbPath()), before);
  EXPECT_TRUE(m.isLoaded());
  EXPECT_TRUE(m.Frame2->isVisible());
  EXPECT_FALSE(m.Frame8->isVisible());
}

// Four choices are made in turn on one window: cancelled, a missing file, a foreign database, and
// the real backup. The order matters, since the first three must leave the program running and the
// last one ends it.
TEST_F(Restores, FromAChosenFileOnlyAProgramDatabaseIsTaken) {
  makeOlderBackup();
  const QString chosen = folder.path() + "/stick/curenta.mdb";
  QDir().mkpath(folder.path() + "/stick");
  MDIForm1& m = startLoggedIn();
  const QString before = databaseContents(folder.dbPath());

  // After a cancelled dialog no further box is scripted: the command ends quietly, with the first
  // question already answered Yes.
  dialogs.expectCancel(DialogKind::Open, kTitluDialog);
  boxes.expect(kIreversibila, platform::vbYes, "INFO");
  m.xxxhard_Click();

  // Only the folder exists so far, not the file. The missing file is reported before kBazaExista
  // is asked, so the user is not asked to overwrite data with nothing.
  dialogs.expectFile(DialogKind::Open, chosen, kTitluDialog);
  boxes.expect(kIreversibila, platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Baza de date nu poate fi restauratã! Locatia '") + chosen +
                   QString::fromUtf8("' nu existã! Verificã existenta acesteia!"),
               platform::vbOK, "STOP");
  m.xxxhard_Click();

  // Now the file exists and opens as a database, so both questions are asked and the refusal can
  // only come from what the file contains.
  ASSERT_TRUE(QFile::copy(folder.streetsPath(), chosen));  // a database, but not the program's
  dialogs.expectFile(DialogKind::Open, chosen, kTitluDialog);
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Baza de date NU a fost restauratã! Fisierul '") + chosen +
                   QString::fromUtf8("' nu este o bazã de date a programului!"),
               platform::vbOK, "STOP");
  m.xxxhard_Click();
  EXPECT_EQ(databaseContents(folder.dbPath()), before);
  EXPECT_TRUE(m.Picture3->isVisible()) << "the logo stays while an existing database is replaced";
  EXPECT_FALSE(m.Frame2->isVisible());
  EXPECT_EQ(m.cdl.filter(), "Selectati baza de date <curenta.mdb>|curenta.mdb|");

  // QFile::copy does not overwrite an existing file but returns false, so the foreign database has
  // to be removed first.
  ASSERT_TRUE(QFile::remove(chosen));
  ASSERT_TRUE(QFile::copy(backupPath(), chosen));
  dialogs.expectFile(DialogKind::Open, chosen, kTitluDialog);
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(restoredOverTheDatabase(), platform::vbOK, "INFO");
  m.xxxhard_Click();
  // The chosen file is read again after the restore, which shows that it was copied and not moved
  // away.
  EXPECT_EQ(databaseContents(folder.dbPath()), databaseContents(chosen));
  EXPECT_FALSE(m.isLoaded());
}

TEST_F(Restores, TheDatabaseFolderIsTheRealFolderWithItsCase) {
  // A database that lies under a folder with capitals, named other than curenta.mdb.
  const QString dir = folder.path() + "/Date/DB";
  QDir().mkpath(dir);
  ASSERT_TRUE(QFile::copy(folder.dbPath(), dir + "/Agentie.mdb"));
  ASSERT_TRUE(scrie_cale_db(dir + "/Agentie.mdb"));
  MDIForm1& m = start();
  m.show();
  // The path is changed after the start, so the program starts on a folder that exists and only
  // the restore meets the missing one. The message must quote the folder as written:
  // ".../Date/Lipsa/Agentie.mdb" gives ".../Date/Lipsa", capitals kept.
  cale_baza_date = folder.path() + "/Date/Lipsa/Agentie.mdb";
  boxes.expect(QString::fromUtf8("Locatia '") + folder.path() + QString::fromUtf8("/Date/Lipsa' nu existã! Verificã existenta acesteia!"),
               platform::vbOK, "STOP");
  m.xxxhard_Click();
  EXPECT_TRUE(m.Frame2->isVisible());
}

// A database path that is a link (db/curenta.mdb pointing elsewhere): the restore and the
// compaction work on the file it points to, the link stays a link, and the data replaced go
// aside under the link's name; nothing keeps the old data where the program no longer reads.
TEST_F(Restores, ADatabaseThatIsALinkStaysALinkOnEachRoad) {
  const QString real = folder.path() + "/altundeva/baza.mdb";
  ASSERT_TRUE(QDir().mkpath(folder.path() + "/altundeva"));
  // The database is moved away first because the link takes over its old name: QFile::link makes a
  // link at its second argument that points to the first.
  ASSERT_TRUE(QFile::rename(folder.dbPath(), real));
  ASSERT_TRUE(QFile::link(real, folder.dbPath()));
  {
    SCOPED_TRACE("the compaction");
    // In SQLite, deleted rows leave free pages inside the file. They give the compaction something
    // to win back; without them the size check below would have no ground.
    addAndDeleteRows(folder, 1000);
    const QString rows = databaseContents(real);
    // Both forms are kept because they prove different things: the compaction rewrites the file,
    // so only its rows can be compared, while the copy in the backup folder must equal the old
    // file byte for byte.
    const QByteArray fileBefore = readAll(real);
    MDIForm1& m = start();
    m.show();
    boxes.expect(QStringLiteral("Doriti compactarea bazei de date?"), platform::vbYes, "Compactare")
        .expect(QString::fromUtf8("Aceastã operatie poate dura câteva minute!"), platform::vbOK, "INFO")
        .expect(QStringLiteral("Compactarea bazei de date s-a realizat cu succes!"), platform::vbOK, "INFO");
    m.xxxcompactz_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(QFileInfo(folder.dbPath()).isSymLink());
    EXPECT_EQ(QFileInfo(folder.dbPath()).symLinkTarget(), real);
    EXPECT_EQ(databaseContents(real), rows);
    EXPECT_LT(QFileInfo(real).size(), fileBefore.size()) << "compacted where it points";
    EXPECT_EQ(readAll(backupPath()), fileBefore);
    // The restore below starts the program again in the same process, so the windows, the
    // single-instance hold and the global state of the first run have to go first.
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
    testing_support::resetProgramState();
  }
  {
    SCOPED_TRACE("the restore");
    makeOlderBackup();
    const QString replaced = databaseContents(real);
    // The name of the next aside folder is asked for before the restore, which then uses it up.
    const QString aside = nextAside(folder.path());
    restoreTheBackupOver(startLoggedIn());
    EXPECT_TRUE(QFileInfo(folder.dbPath()).isSymLink());
    EXPECT_EQ(QFileInfo(folder.dbPath()).symLinkTarget(), real);
    EXPECT_EQ(databaseContents(real), databaseContents(backupPath())) << "restored where it points";
    EXPECT_EQ(databaseContents(aside + "/db/curenta.mdb"), replaced) << "the replaced data aside, under its name";
  }
}

// This computer's database chosen through a mount of the program folder (another path, the
// same file): it is the database itself, already in place; nothing is moved aside and no
// false reason refuses it.
TEST_F(Restores, ThisComputersDatabaseChosenThroughAMountPointIsTheDatabaseItself) {
  QTemporaryDir mounted;
  // A bind mount shows the same files under a second path, so comparing path texts would take the
  // database for another file. Mounting needs rights that a test run may lack; then the test is
  // skipped, not failed.
  if (::mount(QFile::encodeName(folder.path()).constData(), QFile::encodeName(mounted.path()).constData(), nullptr,
              MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "no mount can be made here";
  // The guard is declared after the temporary folder and so runs before that folder is deleted. In
  // the other order the deletion would go through the mount and remove the program folder's own
  // files. MNT_DETACH takes the mount away even while something still uses it.
  const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(mounted.path()).constData(), MNT_DETACH); });
  const QString rows = databaseContents(folder.dbPath());
  const QStringList pictures = QDir(folder.path() + "/imagini").entryList(QDir::Files | QDir::Hidden);
  MDIForm1& m = startLoggedIn();
  dialogs.expectFile(DialogKind::Open, mounted.path() + "/db/curenta.mdb", kTitluDialog);
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  // Choosing the database itself still counts as a success, with the ordinary message, although
  // the contents stay as they were.
  boxes.expect(kRestaurareReusita, platform::vbOK, "INFO");
  m.xxxhard_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(databaseContents(folder.dbPath()), rows);
  EXPECT_EQ(QDir(folder.path() + "/imagini").entryList(QDir::Files | QDir::Hidden), pictures);
  EXPECT_EQ(QDir(folder.path() + "/backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList())
      << "nothing moved aside";
}
