// A database's lock file (curenta.mdb-lock, by which the workstations show they are
// connected) that cannot serve stops a restore over the database and a save onto it, each
// with its own reason and advice the user's account can follow or that names who can: a
// folder in its place (this account's or another's), a file this account may not write
// (its own, or another account's). Nothing is replaced. The login says the same reason: it
// is refused while the lock file cannot be held (the other workstations would not see this
// one), and goes on, warned, when it is held through a file this account may only read.
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "maintenance_support.h"
#include "platform/db/use_lock.h"
#include "support/database_faults.h"

using namespace maintenance_testing;
using testing_support::LockFileInTheWay;
using testing_support::u;

namespace {

class LockFileRefusal : public MaintenanceTest {
 protected:
  // This program's account, as the system names it.
  static QString thisAccount() {
    const passwd* p = ::getpwuid(::geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(::geteuid());
  }
  // What the refusal says of the lock file in the way.
  static QString reason(const LockFileInTheWay& way, bool folder) {
    const QString start = folder ? u("în locul fisierului de blocare '%1' de lângã baza de date (prin care statiile de "
                                     "lucru îsi aratã conexiunea la ea) se aflã un dosar")
                                 : u("fisierul de blocare '%1' de lângã baza de date (prin care statiile de lucru îsi "
                                     "aratã conexiunea la ea) nu poate fi scris de contul cu care ruleazã programul");
    const bool another = way.owner() != thisAccount();
    const QString advice =
        folder ? (another ? u(", al contului '%1': el poate fi redenumit sau sters de acel cont sau de administratorul "
                              "calculatorului")
                                .arg(way.owner())
                          : u(": redenumiti-l sau stergeti-l"))
               : (another ? u(": el este al contului '%1', care (sau administratorul calculatorului) trebuie sã dea "
                              "drept de scriere asupra lui tuturor conturilor care folosesc baza de date")
                                .arg(way.owner())
                          : u(": dati-i drept de scriere, ca bazei de date"));
    return start.arg(QDir::toNativeSeparators(way.path())) + advice;
  }
};

const struct {
  const char* what;
  LockFileInTheWay::Kind kind;
  bool folder;
} kInTheWay[] = {
    {"a folder of this account", LockFileInTheWay::OwnFolder, true},
    {"a folder of another account", LockFileInTheWay::AnotherAccountsFolder, true},
    {"a file of this account it may not write", LockFileInTheWay::OwnFile, false},
    {"a file of another account", LockFileInTheWay::AnotherAccountsFile, false},
};

}  // namespace

TEST_F(LockFileRefusal, ARestoreOverTheDatabaseSaysWhatStandsInTheLockFilesPlace) {
  makeOlderBackup();
  const QString before = testing_support::databaseContents(folder.dbPath());
  for (const auto& c : kInTheWay) {
    SCOPED_TRACE(c.what);
    LockFileInTheWay way(folder.dbPath(), c.kind);
    ASSERT_TRUE(way.active());
    MDIForm1& m = start();  // offered at the login panel
    m.show();
    boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
    boxes.expect(u("Baza de date NU a fost restauratã: ") + reason(way, c.folder) +
                     u("! Baza de date existentã nu a fost modificatã."),
                 platform::vbOK, "STOP");
    m.xxxrestdb_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(m.isLoaded()) << "the program goes on";
    EXPECT_EQ(testing_support::databaseContents(folder.dbPath()), before);
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
    platform::db::releaseDatabaseUse();
  }
}

TEST_F(LockFileRefusal, ASaveOntoADatabaseSaysWhatStandsInItsLockFilesPlace) {
  const QString stick = folder.path() + "/stick";
  QDir().mkpath(stick);
  ASSERT_TRUE(copie_baza_de_date(folder.dbPath(), stick + "/curenta.mdb"));
  {
    platform::db::Database d;
    ASSERT_TRUE(d.open(stick + "/curenta.mdb"));
    ASSERT_EQ(d.execute("insert into valute (data, usd, euro) values (?, 4.1, 4.9)", {QDate(2023, 5, 5)}), 1);
  }
  const QByteArray before = readAll(stick + "/curenta.mdb");
  MDIForm1& m = startLoggedIn();
  for (const auto& c : kInTheWay) {
    SCOPED_TRACE(c.what);
    LockFileInTheWay way(stick + "/curenta.mdb", c.kind);
    ASSERT_TRUE(way.active());
    dialogs.expectFile(platform::ui::DialogKind::Folder, stick);
    boxes.expect(u("Baza de date existã deja in locatia '") + stick + u("'! Salvati peste baza de date existentã?"),
                 platform::vbYes, "INFO");
    boxes.expect(u("Salvarea bazei de date NU s-a fãcut: ") + reason(way, c.folder) +
                     u("! Copia existentã nu a fost înlocuitã."),
                 platform::vbOK, "STOP");
    m.xxxsalloc_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(readAll(stick + "/curenta.mdb"), before);
  }
}

TEST_F(LockFileRefusal, TheLoginSaysWhatStandsInTheLockFilesPlace) {
  for (const auto& c : kInTheWay) {
    SCOPED_TRACE(c.what);
    LockFileInTheWay way(folder.dbPath(), c.kind);
    ASSERT_TRUE(way.active());
    // The shared lock can be held through a file this account may read.
    const int fd = c.folder ? -1 : ::open(QFile::encodeName(way.path()).constData(), O_RDONLY | O_CLOEXEC);
    const bool held = fd >= 0;
    if (held) ::close(fd);
    MDIForm1& m = start();
    m.show();
    if (held)
      boxes.expect(u("Atentie: ") + reason(way, c.folder) +
                       u("! Pânã la îndreptarea lui, aceastã statie de lucru nu poate restaura baza de date."),
                   platform::vbOK, "INFO");
    else
      boxes.expect(u("Conectarea nu s-a fãcut: ") + reason(way, c.folder) + u("!"), platform::vbOK, "STOP");
    m.Combo1->setListIndex(0);
    m.Text1->setText(testing_support::kAdminPassword);
    m.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(boxes.shown().size(), 1u);
    if (!boxes.shown().empty()) {
      EXPECT_EQ(boxes.shown().back().icon(), held ? platform::vbExclamation : platform::vbCritical);
    }
    boxes.clearShown();
    EXPECT_EQ(utilizator_curent, held ? "admin" : "");
    EXPECT_EQ(m.Frame2->isVisible(), !held) << "the login panel stays for the next try";
    EXPECT_EQ(m.xxvz->isVisible(), held) << "the data menus come only with a login";
    EXPECT_EQ(platform::db::databaseMarkedInUse(), held ? folder.dbPath() : QString());
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
    platform::db::releaseDatabaseUse();
    utilizator_curent.clear();
  }
}
