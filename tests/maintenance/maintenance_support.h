#pragma once
// Shared by the maintenance tests: the main window on a fixture folder, a damaged page,
// another workstation's lock, the contents of a database file.
#include <sqlite3.h>

#include <QDir>
#include <QDateTime>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <QFile>
#include <QFileInfo>

#include "../app/app_fixture.h"
#include "data/program_state.h"
#include "maintenance/data_aside.h"
#include "maintenance/database_copy.h"
#include "support/dialog_script.h"
#include "support/fault_vfs.h"

namespace maintenance_testing {

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Scrambles the middle of the root page of a table in the encrypted file: the page no
// longer decrypts, the rest of the file does.
inline void damageTable(const QString& dbPath, const QString& table) {
  qint64 root = 0;
  {
    platform::db::Database db;
    ASSERT_TRUE(db.open(dbPath));
    root = db.scalar("select rootpage from sqlite_master where name = ?", {table}).toLongLong();
  }
  ASSERT_GT(root, 1);
  QFile f(dbPath);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek((root - 1) * 1024 + 300));
  f.write(QByteArray(64, '\x5A'));
}

// Adds rows and deletes them again, leaving free pages for a compaction to give back.
inline void addAndDeleteRows(const testing_support::ProgramFolder& folder, int rows) {
  platform::db::Database db = folder.open();
  platform::db::Transaction t(db);
  for (int i = 0; i < rows; ++i)
    ASSERT_EQ(db.execute("insert into zona (zona) values (?)", {QString("Z%1 %2").arg(i).arg(QString(80, 'x'))}), 1);
  ASSERT_TRUE(t.commit());
  ASSERT_GT(db.execute("delete from zona where zona like 'Z1%'"), 0);
}

// Another workstation's connection holding the database in a transaction.
class OtherWorkstation {
 public:
  // "BEGIN EXCLUSIVE": nobody else reads; "BEGIN IMMEDIATE" plus a write: readers go on.
  OtherWorkstation(const QString& path, const char* begin) {
    EXPECT_TRUE(db_.open(path));
    EXPECT_EQ(sqlite3_exec(db_.handle(), begin, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherWorkstation() { release(); }
  platform::db::Database& db() { return db_; }
  void release() {
    if (db_.isOpen()) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    db_.close();
  }

 private:
  platform::db::Database db_;
};

// The questions and the success message of the restores.
inline const QString kIreversibila = QString::fromUtf8(
    "Aceasta operatie va reface conexiunea cu baza de date înlocuind baza de date curentã cu copia de sigurantã "
    "existentã! Operatia este ireversibilã! Baza de date curentã nu se sterge: ea este mutatã într-un dosar nou din "
    "dosarul backup, pe care mesajul de la sfârsit îl numeste. Sunteti sigur cã doriti acest lucru?");
inline const QString kBazaExista = QString::fromUtf8("Baza de date existã! Doriti totusi restaurarea acesteia?");
inline const QString kRestaurareReusita = QString::fromUtf8("Baza de date a fost restauratã cu succes! Programul trebuie repornit!");

// The folder of backup/ the next road that moves data aside in `programFolder` makes: the
// tests' fixed time, with "_2", "_3" ... after a name that is taken.
inline QString nextAside(const QString& programFolder) {
  const QString first = programFolder + "/backup/2024-03-01_10-20-30";
  QString name = first;
  for (int n = 2; QFileInfo::exists(name); ++n) name = first + QStringLiteral("_%1").arg(n);
  return name;
}

// What a restore's success message says: the data it replaced moved into `folder` (`what`
// as it lists them), and the pictures left in `pictures` or brought from `broughtFrom`
// (with their number).
inline QString restoredKeeping(const QString& folder, const QString& what, const QString& pictures,
                               const QString& broughtFrom = QString(), int brought = 0) {
  QString text = kRestaurareReusita;
  if (!folder.isEmpty())
    text += QString::fromUtf8("\r\nDatele înlocuite nu au fost sterse: au fost mutate în dosarul '") + folder + u'\'' +
            (what.isEmpty() ? QString() : QStringLiteral(" (") + what + u')') + u'.';
  if (!folder.isEmpty() && !pictures.isEmpty())
    text += QString::fromUtf8("\r\nImaginile au rãmas în dosarul '") + pictures + QStringLiteral("'.");
  if (!broughtFrom.isEmpty())
    text += QString::fromUtf8("\r\nImaginile bazei de date restaurate au fost aduse din dosarul '%1' (numãr de "
                              "imagini: %2).")
                .arg(broughtFrom)
                .arg(brought);
  return text;
}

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

class MaintenanceTest : public app_testing::MainWindowTest {
 protected:
  MaintenanceTest() {
    platform::db::BackupOptions fast;
    fast.busyTimeoutMs = 200;  // another workstation's lock is given up on quickly
    setCopyOptionsForTests(fast);
    platform::db::setLockWaitForTests(200);
    setDataAsideClockForTests([] { return QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)); });
  }
  ~MaintenanceTest() override {
    setCopyOptionsForTests({});
    platform::db::setLockWaitForTests(-1);
    setDataAsideClockForTests({});
  }
  // The success message of a restore over the fixture's database from a backup copy: the
  // database moved into the next folder of backup/, the pictures left where they are.
  QString restoredOverTheDatabase() const {
    return restoredKeeping(nextAside(folder.path()), "baze de date: curenta.mdb", folder.path() + "/imagini");
  }
  QString backupPath() const { return folder.path() + "/backup/curenta.mdb"; }
  QString nativeBackupFolder() const { return QDir::toNativeSeparators(folder.path() + "/backup"); }
  // A backup that is not today's database: one more rate in it.
  void makeOlderBackup() {
    ASSERT_TRUE(copie_baza_de_date(folder.dbPath(), backupPath()));
    platform::db::Database b;
    ASSERT_TRUE(b.open(backupPath()));
    ASSERT_EQ(b.execute("insert into valute (data, usd, euro) values (?, 4.1, 4.9)", {QDate(2023, 5, 5)}), 1);
  }
  // "Restaurare bazã de date din locatia curentã" over the existing database, Yes to both
  // questions: the backup restored, the program ended.
  void restoreTheBackupOver(MDIForm1& m) {
    const QString restored = testing_support::databaseContents(backupPath());
    boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
    boxes.expect(restoredOverTheDatabase(), platform::vbOK, "INFO");
    m.xxxrestdb_Click();
    EXPECT_EQ(testing_support::databaseContents(folder.dbPath()), restored);
    EXPECT_FALSE(m.isLoaded());
  }
  // Logged in as admin: the login panel hidden, the logo shown.
  MDIForm1& startLoggedIn() {
    MDIForm1& m = start();
    m.show();
    m.Combo1->setListIndex(0);
    m.Text1->setText(testing_support::kAdminPassword);
    m.Command1_Click();
    EXPECT_EQ(utilizator_curent, "admin");
    return m;
  }
  testing_support::DialogScript dialogs;
};

}  // namespace maintenance_testing
