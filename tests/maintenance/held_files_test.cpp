// What a failed or refused maintenance operation leaves open: nothing outside the live
// database's folder (a removable drive can be unmounted afterwards, a replaced copy is
// not kept allocated), read from the process's own open files in /proc/self/fd.
#include <unistd.h>

#include <QFileInfo>

#include "maintenance_support.h"

using namespace maintenance_testing;
using platform::ui::DialogKind;

namespace {

// The files of this process open under `folder`, a deleted one included ("... (deleted)").
QStringList deschiseIn(const QString& folder) {
  const QString radacina = QFileInfo(folder).canonicalFilePath() + u'/';
  QStringList deschise;
  const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& fd : fds) {
    char tinta[4096];
    const ssize_t n = ::readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), tinta, sizeof tinta - 1);
    if (n <= 0) continue;
    const QString cale = QFile::decodeName(QByteArray(tinta, static_cast<int>(n)));
    if (cale.startsWith(radacina)) deschise << cale;
  }
  return deschise;
}

class HeldFiles : public MaintenanceTest {
 protected:
  ~HeldFiles() override { testing_support::uninstallFaultVfs(); }
  QString stick() const { return folder.path() + QStringLiteral("/stick"); }
};

}  // namespace

TEST_F(HeldFiles, AFailedSaveAndARefusedRestoreLeaveNothingOpenOnTheDrive) {
  ASSERT_TRUE(QDir().mkpath(stick()));
  MDIForm1& m = startLoggedIn();
  ASSERT_TRUE(deschiseIn(stick()).isEmpty());

  // A save to a drive that fills up on the way: said, and the drive let go.
  testing_support::installFaultVfs({-1, QStringLiteral("/stick/"), 32768});
  dialogs.expectFile(DialogKind::Folder, stick());
  boxes.expect(QString::fromUtf8("Salvarea bazei de date NU s-a fãcut: nu mai este spatiu pe disc! Copia existentã "
                                 "nu a fost înlocuitã."),
               platform::vbOK, "STOP");
  m.xxxsalloc_Click();
  testing_support::uninstallFaultVfs();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(QFile::exists(stick() + "/curenta.mdb"));
  EXPECT_EQ(deschiseIn(stick()), QStringList());

  // A restore refused: the file on the drive is a database, but not the program's.
  ASSERT_TRUE(QFile::copy(folder.streetsPath(), stick() + "/curenta.mdb"));
  dialogs.expectFile(DialogKind::Open, stick() + "/curenta.mdb",
                     QString::fromUtf8("Selectati baza de date <curenta.mdb> din locatia corespunzãtoare"));
  boxes.expect(maintenance_testing::kIreversibila, platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Baza de date existã! Doriti totusi restaurarea acesteia?"), platform::vbYes, "INFO");
  boxes.expect(QString::fromUtf8("Baza de date NU a fost restauratã! Fisierul '") + stick() +
                   QString::fromUtf8("/curenta.mdb' nu este o bazã de date a programului!"),
               platform::vbOK, "STOP");
  m.xxxhard_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(deschiseIn(stick()), QStringList());

  // The live database itself may stay open for the program's next command.
  EXPECT_TRUE(m.isLoaded());
}
