// "Compactare bazã de date".
#include "maintenance_support.h"

#include <QFileInfo>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "offers/offers_window.h"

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
  Form1& bindOffers() {
    Form1& f1 = platform::ui::form<Form1>();
    f1.Data4->setDatabaseName(cale_baza_date);
    f1.Data4->setRecordSource("select * from vanzari");
    EXPECT_TRUE(f1.Data4->refresh());
    return f1;
  }
};

}  // namespace

TEST_F(Compaction, CompactsInPlaceAfterABackupOfTheStateBefore) {
  addAndDeleteRows(folder, 2000);
  const QString before = databaseContents(folder.dbPath());
  const qint64 sizeBefore = QFileInfo(folder.dbPath()).size();
  MDIForm1& m = start();
  m.show();
  Form1& f1 = bindOffers();
  expectBothQuestions();
  boxes.expect(QStringLiteral("Compactarea bazei de date s-a realizat cu succes!"), platform::vbOK, "INFO");
  m.xxxcompactz_Click();
  EXPECT_EQ(databaseContents(backupPath()), before) << "the backup holds the state before";
  EXPECT_EQ(databaseContents(folder.dbPath()), before);
  EXPECT_LT(QFileInfo(folder.dbPath()).size(), sizeBefore * 3 / 4);
  EXPECT_FALSE(QFile::exists(folder.path() + "/db/curentaBackup.mdb"));
  EXPECT_FALSE(f1.Data4->database().isOpen()) << "the bindings stay closed";
  EXPECT_TRUE(m.Frame2->isVisible());
  EXPECT_FALSE(m.Frame8->isVisible());
  EXPECT_EQ(m.Label9->caption(), "Asteptati! Procesare date...");
}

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
  {
    SCOPED_TRACE("another workstation reads the database");
    const QString previousBackup = databaseContents(backupPath());
    const QByteArray before = readAll(folder.dbPath());
    OtherWorkstation other(folder.dbPath(), "BEGIN");
    ASSERT_TRUE(other.db().scalar("select count(*) from vanzari").isValid());
    expectBothQuestions();
    boxes.expect(QString::fromUtf8("Baza de date este deschisã de un alt utilizator! Inchideti toate conexiunile "
                                   "fãcute la baza de date!"),
                 platform::vbOK, "STOP");
    m.xxxcompactz_Click();
    EXPECT_EQ(readAll(folder.dbPath()), before);
    EXPECT_NE(databaseContents(backupPath()), previousBackup) << "the copy was made before";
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
