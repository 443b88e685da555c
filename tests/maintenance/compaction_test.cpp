// "Compactare bazã de date".
#include "maintenance_support.h"

#include <QEvent>
#include <QFileInfo>
#include <QWindow>
#include <algorithm>

#include "browser/browser_window.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "support/wait_until.h"

using namespace maintenance_testing;
using testing_support::databaseContents;

namespace {

const QString kIntrebare = QStringLiteral("Doriti compactarea bazei de date?");
const QString kDureaza = QString::fromUtf8("Aceastã operatie poate dura câteva minute!");

// Runs a function each time a widget is painted.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* w, std::function<void()> f) : f_(std::move(f)) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) f_();
    return false;
  }

 private:
  std::function<void()> f_;
};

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
  ASSERT_TRUE(testing_support::waitUntil([&] { return m.windowHandle() && m.windowHandle()->isExposed(); }));
  // What the wait frame's bar shows each time it is painted, under which text.
  QMap<QString, QList<int>> painted;
  PaintWatch watch(m.ProgressBar2, [&] { painted[m.Label9->caption()] << m.ProgressBar2->value(); });
  m.xxxcompactz_Click();
  const QList<int> copy = painted.value(QString::fromUtf8("Efectuarea copiei de sigurantã ..."));
  const QList<int> compaction = painted.value(QStringLiteral("Efectuarea operatiei de compactare ..."));
  ASSERT_FALSE(copy.isEmpty());
  ASSERT_FALSE(compaction.isEmpty());
  EXPECT_EQ(copy.first(), 0);
  EXPECT_EQ(copy.last(), m.ProgressBar2->maximum()) << "every page copied";
  EXPECT_EQ(compaction.first(), 0);
  EXPECT_GE(QSet<int>(compaction.begin(), compaction.end()).size(), 5) << "the bar moves during the compaction";
  EXPECT_TRUE(std::is_sorted(compaction.begin(), compaction.end()));
  EXPECT_FALSE(m.ProgressBar2->isVisible());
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
