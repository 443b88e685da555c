// "Iesire cu copie de sigurantã" on a damaged database and under another workstation's
// lock: the previous backup stays, the user is told why, the program still ends.
#include "maintenance_support.h"

using namespace maintenance_testing;

namespace {

class ExitBackup : public MaintenanceTest {
 protected:
  QString refused(const QString& reason) const {
    return QString::fromUtf8("Copierea bazei de date în '") + nativeBackupFolder() + QString::fromUtf8("' a esuat: ") +
           reason + QString::fromUtf8("! Copia de sigurantã nu a fost fãcutã!");
  }
};

}  // namespace

TEST_F(ExitBackup, ADamagedDatabaseNeverReplacesTheLastGoodBackup) {
  makeOlderBackup();
  const QByteArray good = readAll(backupPath());
  damageTable(folder.dbPath(), "valute");
  MDIForm1& m = start();
  boxes.expect(refused(QString::fromUtf8("baza de date este deterioratã")), platform::vbOK, "STOP");
  m.xxxwsaldb_Click();
  EXPECT_EQ(boxes.shown().at(0).icon(), platform::vbCritical);
  EXPECT_EQ(readAll(backupPath()), good);
  EXPECT_EQ(QDir(folder.path() + "/backup").entryList(QDir::Files), QStringList{"curenta.mdb"});
  EXPECT_FALSE(m.isLoaded());
}

TEST_F(ExitBackup, AnotherWorkstationHoldingTheWriteLockLeavesTheBackupAsItWas) {
  makeOlderBackup();
  const QByteArray good = readAll(backupPath());
  MDIForm1& m = start();
  {
    // The other workstation is committing: its lock keeps every reader out.
    OtherWorkstation other(folder.dbPath(), "BEGIN EXCLUSIVE");
    ASSERT_EQ(other.db().execute("insert into zona (zona) values ('PE JUMATATE')"), 1);
    boxes.expect(refused(QString::fromUtf8("baza de date este folositã de un alt utilizator")), platform::vbOK, "STOP");
    m.xxxwsaldb_Click();
  }
  EXPECT_EQ(readAll(backupPath()), good);
  EXPECT_FALSE(m.isLoaded());
}
