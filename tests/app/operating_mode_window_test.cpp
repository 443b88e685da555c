// The operating-mode window: the reconnect command, the network and local switches, the
// window's close.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

#include "maintenance/data_aside.h"
#include "maintenance/data_lineage.h"
#include "app/street_import.h"
#include "maintenance/database_copy.h"
#include "support/database_faults.h"
#include "support/fault_vfs.h"
#include "support/file_faults.h"
#include "support/other_workstation_use.h"
#include "operating_mode_support.h"
#include "platform/file_move.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"

namespace {

using mode_test::ModeTest;
using platform::ui::DialogKind;
namespace ui = platform::ui;

const char kStop[] = "STOP";
const char kInfo[] = "INFO";

TEST_F(ModeTest, ReconnectWithBackupMissingNamesTheFolderAndShowsTheLoginPanelAgain) {
  ASSERT_TRUE(QDir(local("backup")).removeRecursively());
  boxes.expect(QString::fromUtf8("Locatia '") + local("backup") + QString::fromUtf8("' nu existã! Verificã existenta acesteia!"),
               platform::vbOK, kStop);
  ui::activate(main);
  ASSERT_TRUE(ui::chooseMenuItem(main->xxxrexconrec));
  EXPECT_FALSE(ui::isLoaded<Form12>());
  EXPECT_FALSE(main->Frame2->isHidden());
  EXPECT_TRUE(main->Text1->hasFocus());
  EXPECT_TRUE(main->xxxutilxxxw->isVisible());
  EXPECT_TRUE(main->xxxwsaldb->isVisible());
  EXPECT_EQ(mod_conectare, QString());
}

TEST_F(ModeTest, ReconnectWithoutLocalDatabaseAndUnreachableLocationStopsAfterTheConnectionMessage) {
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  boxes.expect(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK, "Eroare de conectare");
  reconectare_la_baza_de_date();
  EXPECT_FALSE(ui::isLoaded<Form12>());
  EXPECT_TRUE(main->Frame2->isHidden());
}

TEST_F(ModeTest, ReconnectOpensTheWindowTallWithTheCountiesAndHidesTheMainMenus) {
  Form12& f = openWindow();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(main->Frame2->isHidden());
  EXPECT_FALSE(main->xxxutilxxxw->isVisible());
  EXPECT_FALSE(main->xxxwsaldb->isVisible());
  EXPECT_EQ(mod_conectare, "hhhhgaata");
  EXPECT_FALSE(f.am_dat_click);
  EXPECT_TRUE(f.Option6->value());
  EXPECT_EQ(f.caption(), "Alegere mod de operare [Tarvexa]");
  EXPECT_FALSE(f.Frame1->isHidden());
  EXPECT_EQ(f.List1->listCount(), schema::judete().size());
  EXPECT_NEAR(ui::height(&f), kInaltimeCuStrazi, 15);
  f.Option7->setValue(true);
  EXPECT_EQ(f.caption(), QString::fromUtf8("Selectati baza de date <curenta.mdb> din locatia corespunzãtoare"));
}

TEST_F(ModeTest, WithoutStreetsDatabaseTheWindowOpensShortWithoutTheImportFrame) {
  ASSERT_TRUE(QFile::remove(folder.streetsPath()));
  Form12& f = openWindow();
  EXPECT_TRUE(f.Frame1->isHidden());
  EXPECT_NEAR(ui::height(&f), kInaltimeScurta, 15);
}

TEST_F(ModeTest, MissingLocationFileAtLoadEndsTheProgram) {
  ASSERT_TRUE(QFile::remove(local("setari/source.src")));
  boxes.expect(QString::fromUtf8("Locatia '") + local("setari/source.src") +
                   QString::fromUtf8("' nu existã! Verificã existenta acesteia!"),
               platform::vbOK, kStop);
  reconectare_la_baza_de_date();
  EXPECT_FALSE(ui::isLoaded<Form12>());
  EXPECT_EQ(ends, 1);
}

// The network switch: the chosen name is found without regard to case; the folder keeps
// its case and the file is the one of that name in it.
TEST_F(ModeTest, NetworkSwitchFindsTheFileNameWithoutRegardToCase) {
  struct Case {
    const char* onDisk;   // name of the database file on the share
    const char* chosen;   // what the dialog answers, under <station>/Prog/db/
    const char* written;  // what the location file holds, under <station>/Prog/db/
  };
  const Case cases[] = {
      {"curenta.mdb", "CURENTA.MDB", "curenta.mdb"},
      {"CURENTA.MDB", "CURENTA.MDB", "CURENTA.MDB"},
      {"curenta.mdb", "Curenta.Mdb", "curenta.mdb"},
  };
  const QString pristine = station.path() + "/pristine.mdb";
  ASSERT_TRUE(QFile::copy(folder.dbPath(), pristine));
  int switches = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const QString dbFolder = stationPath("Prog/db");
    for (const QString& n : QDir(dbFolder).entryList({"*.mdb"}, QDir::Files)) QFile::remove(dbFolder + '/' + n);
    ASSERT_TRUE(QFile::copy(pristine, dbFolder + '/' + c.onDisk)) << c.onDisk;
    if (!QFileInfo::exists(folder.dbPath())) {
      ASSERT_TRUE(QFile::copy(pristine, folder.dbPath()));
    }
    ASSERT_TRUE(scrie_cale_db(folder.dbPath()));
    Form12& f = openWindow();
    f.Option7->setValue(true);
    dialogs.expectFile(DialogKind::Open, dbFolder + '/' + c.chosen, "Selectati statia unde a fost instalat");
    // The first switch moves the fixture's databases aside, the later ones the copy put back.
    ++switches;
    boxes.expect(switchedKeeping(aside(switches), switches == 1 ? kLocalDatabases : "baze de date: curenta.mdb"),
                 platform::vbOK, kInfo);
    f.Command3_Click();
    EXPECT_EQ(location(), dbFolder + '/' + c.written);
    EXPECT_TRUE(f.am_dat_click);
    EXPECT_EQ(dialogs.shown().back().filter, "Selectati baza de date <curenta.mdb>|curenta.mdb|");
    f.am_dat_click = false;
    ui::unload<Form12>();
  }
}

TEST_F(ModeTest, NetworkSwitchRefusesFilesThatAreNotOnTheNetwork) {
  // A chosen file is refused when it is not on a network file system, when it is the
  // local database itself (the program folder shared on the network, or reached through
  // a link), and when no "/curenta" can be found in its name.
  ASSERT_TRUE(QFile::link(local("db"), stationPath("Legatura")));
  struct Case {
    QString chosen;
    bool programFolderOnNetwork;
    QString message;
  };
  const Case cases[] = {
      {folder.dbPath(), false, QString::fromUtf8("Baza de date nu este localizatã în retea!")},
      {folder.dbPath(), true, thisComputers(folder.dbPath())},
      {stationPath("Legatura/curenta.mdb"), false, QString::fromUtf8("Baza de date nu este localizatã în retea!")},
      {stationPath("Prog/db/alta.mdb"), false, QString::fromUtf8("Baza de date nu este localizatã!")},
      {stationPath("Prog/curenta.mdb"), false,
       QString::fromUtf8("Baza de date nu poate fi localizatã! Alege calea corectã cãtre baza de date!")},
  };
  const QByteArray before = readFile(local("setari/source.src"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    if (c.programFolderOnNetwork)
      mountShares({{station.path(), kNfs}, {folder.path(), kNfs}});
    else
      mountShares({{station.path(), kNfs}});
    Form12& f = openWindow();
    f.Option7->setValue(true);
    dialogs.expectFile(DialogKind::Open, c.chosen);
    boxes.expect(c.message, platform::vbOK, kStop);
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.am_dat_click);
    EXPECT_EQ(readFile(local("setari/source.src")), before);
    EXPECT_TRUE(QFileInfo::exists(folder.dbPath()));
    EXPECT_TRUE(QFileInfo::exists(folder.streetsPath()));
    ui::unload<Form12>();
  }
  EXPECT_EQ(ends, 0);
}

// This computer's own folder reached through the network (the program folder shared and
// mounted here, or reached from the share through a link, where the device and inode
// numbers of a real mount differ from the local disk's) is no other workstation's
// database: the switch refuses it before anything moves, whatever path names it.
TEST_F(ModeTest, ThisComputersFolderReachedThroughTheNetworkIsRefusedWithNothingMoved) {
  writeFile(local("imagini/@1@1.jpg"), "poza acestui calculator");
  ASSERT_TRUE(QFile::link(folder.path(), stationPath("Prog2")));
  struct Case {
    const char* what;
    QString chosen;
  };
  const Case cases[] = {
      {"the program folder mounted as a share", folder.dbPath()},
      {"a second path to it, through a link on the share", stationPath("Prog2/db/curenta.mdb")},
      {"the same, the name in capitals", stationPath("Prog2/db/CURENTA.MDB")},
  };
  // The program folder is seen as a share, as it is when mounted here over the network.
  mountShares({{station.path(), kNfs}, {folder.path(), kNfs}});
  const QByteArray location = readFile(local("setari/source.src"));
  const QByteArray database = readFile(folder.dbPath());
  const QByteArray streets = readFile(folder.streetsPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form12& f = openWindow();
    f.Option7->setValue(true);
    dialogs.expectFile(DialogKind::Open, c.chosen);
    const QString named = QFileInfo(c.chosen).absolutePath() + "/curenta.mdb";
    boxes.expect(thisComputers(named), platform::vbOK, kStop);
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.am_dat_click);
    EXPECT_EQ(readFile(local("setari/source.src")), location);
    EXPECT_EQ(readFile(folder.dbPath()), database);
    EXPECT_EQ(readFile(folder.streetsPath()), streets);
    EXPECT_EQ(readFile(local("imagini/@1@1.jpg")), "poza acestui calculator");
    EXPECT_EQ(QDir(local("backup")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    ui::unload<Form12>();
    main->xxxutilxxxw->setVisible(true);
  }
  EXPECT_EQ(ends, 0);
}

// A database on a share whose byte-range locks stay on this computer would let two
// workstations write it at once: the switch takes only the kernel's NFS and SMB/CIFS
// shares with their locks, says for any other which kinds work and how to mount one, and
// keeps "... nu este localizatã în retea!" for a local disk.
TEST_F(ModeTest, NetworkSwitchTakesOnlySharesWhoseLocksReachTheServer) {
  const QString refuz = QString::fromUtf8(
      " care nu transmite blocãrile fisierelor cãtre server, asa cã douã statii ar putea scrie în baza de date în "
      "acelasi timp!\r\nFolositi o partajare SMB/CIFS sau NFS montatã de sistem, cu blocãri:\r\n"
      "    mount -t cifs //server/partajare /mnt/x -o username=...,uid=...\r\n(fãrã optiunea nobrl), sau\r\n"
      "    mount -t nfs server:/cale /mnt/x\r\n(fãrã optiunea nolock). Partajãrile sshfs, gvfs (deschise din "
      "managerul de fisiere), davfs2, rclone si smbnetfs nu pot fi folosite.");
  struct Case {
    const char* share;  // the station's folder as mountinfo shows it
    QString message;
  };
  const Case refused[] = {
      {"fuse.sshfs ana@statie1:/home/ana/Tarvexa rw,user_id=1000,group_id=1000",
       QString::fromUtf8("Baza de date se aflã pe o partajare de retea (fuse.sshfs)") + refuz},
      {"fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000,group_id=1000",
       QString::fromUtf8("Baza de date se aflã pe o partajare de retea (fuse.gvfsd-fuse)") + refuz},
      {"fuse.davfs2 https://statie1/dav rw,user_id=0",
       QString::fromUtf8("Baza de date se aflã pe o partajare de retea (fuse.davfs2)") + refuz},
      {"cifs //statie1/Prog rw,vers=3.1.1,username=ana,uid=1000,nobrl,addr=10.0.0.2",
       QString::fromUtf8("Baza de date se aflã pe o partajare de retea (cifs, nobrl)") + refuz},
      {"nfs statie1:/srv/Prog rw,vers=3,hard,nolock,proto=tcp,local_lock=all,addr=10.0.0.2",
       QString::fromUtf8("Baza de date se aflã pe o partajare de retea (nfs, nolock)") + refuz},
      {"ext4 /dev/sdb1 rw,errors=remount-ro", QString::fromUtf8("Baza de date nu este localizatã în retea!")},
  };
  const QByteArray before = readFile(local("setari/source.src"));
  for (const Case& c : refused) {
    SCOPED_TRACE(c.share);
    mountShares({{station.path(), c.share}});
    Form12& f = openWindow();
    f.Option7->setValue(true);
    dialogs.expectFile(DialogKind::Open, stationDb());
    boxes.expect(c.message, platform::vbOK, kStop);
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.am_dat_click);
    EXPECT_EQ(readFile(local("setari/source.src")), before);
    EXPECT_TRUE(QFileInfo::exists(folder.dbPath()));
    ui::unload<Form12>();
  }

  // The kernel's SMB/CIFS client with its byte-range locks: taken.
  mountShares({{station.path(), "cifs //statie1/Prog rw,vers=3.1.1,username=ana,uid=1000,forceuid,addr=10.0.0.2"}});
  Form12& f = openWindow();
  f.Option7->setValue(true);
  dialogs.expectFile(DialogKind::Open, stationDb());
  boxes.expect(switchedKeeping(aside(), kLocalDatabases), platform::vbOK, kInfo);
  f.Command3_Click();
  EXPECT_EQ(location(), stationDb());
  EXPECT_TRUE(f.am_dat_click);
  f.am_dat_click = false;
  EXPECT_EQ(ends, 0);
}

TEST_F(ModeTest, CancellingTheFileDialogChangesNothingSilently) {
  writeFile(local("imagini/@1@1.jpg"), "local picture");
  const QByteArray before = readFile(local("setari/source.src"));
  Form12& f = openWindow();
  f.Option7->setValue(true);
  dialogs.expectCancel(DialogKind::Open);
  f.Command3_Click();
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(readFile(local("setari/source.src")), before);
  EXPECT_FALSE(f.am_dat_click);
  EXPECT_TRUE(QFileInfo::exists(folder.dbPath()));
  EXPECT_TRUE(QFileInfo::exists(local("imagini/@1@1.jpg")));
  f.Command4_Click();
  EXPECT_FALSE(ui::isLoaded<Form12>());
  EXPECT_EQ(ends, 0);
}

// The network switch keeps the workstation's data: its databases (with the offers and
// requests) and its pictures are moved, not deleted, into a new folder of backup/ named by
// the time (never one that exists: a folder of that name holds something else), which the
// message names; the station's database is the one in use.
TEST_F(ModeTest, NetworkSwitchMovesTheLocalDataAsideAndAsksForTheRestart) {
  qlonglong offer = 0, request = 0;
  {
    platform::db::Database d;
    ASSERT_TRUE(d.open(folder.dbPath()));
    offer = testing_support::insertOffer(d, "vanzari", {{"cod", "RL-201"}, {"Client", "POPESCU ION"}, {"EURO", 96500}});
    request = testing_support::insertOffer(d, "cumparari", {{"cod", "RL-202"}, {"Client", "IONESCU ANA"}});
    ASSERT_GT(offer, 0);
    ASSERT_GT(request, 0);
  }
  platform::db::closeIdleConnections();
  const QString picture = QStringLiteral("@%1@1.jpg").arg(offer);
  QByteArray photo(150000, '\0');
  for (int i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>((i * 7919) % 251);
  writeFile(local("imagini/") + picture, photo);
  writeFile(local("imagini/note.txt"), "x");
  writeFile(local("db/VECHE.MDB"), "old database");
  writeFile(local("db/citeste.txt"), "kept");
  const QString rows = testing_support::databaseContents(folder.dbPath());
  ASSERT_FALSE(rows.isEmpty());
  const QByteArray streets = readFile(folder.streetsPath());
  // A folder of the time's name is there already, holding something of its own.
  ASSERT_TRUE(QDir().mkpath(aside()));
  writeFile(aside() + "/pastrat.txt", "of its own");
  const QString moved = aside(2);

  makeStreets(stationPath("Prog/db/strazi.mdb"), {{"ALBA", {}}, {"ARAD", {}}});
  Form12& f = openWindow();
  EXPECT_EQ(f.List1->listCount(), schema::judete().size());
  f.Option7->setValue(true);
  dialogs.expectFile(DialogKind::Open, stationDb());
  boxes.expect(switchedKeeping(moved, QString::fromUtf8("baze de date: VECHE.MDB, curenta.mdb, strazi.mdb; numãr de "
                                                        "imagini: 2")),
               platform::vbOK, kInfo);
  ui::click(f.Command3);
  EXPECT_EQ(boxes.pending(), 0);

  // The station's database is in use.
  EXPECT_EQ(location(), stationDb());
  EXPECT_TRUE(conexiune_stabilita());
  EXPECT_EQ(cale_baza_date, stationDb());
  // Everything the workstation had is readable where the message says.
  EXPECT_EQ(testing_support::databaseContents(moved + "/db/curenta.mdb"), rows);
  {
    platform::db::Database kept;
    ASSERT_TRUE(kept.open(moved + "/db/curenta.mdb")) << "it opens with the key";
    EXPECT_EQ(kept.scalar("select Client from vanzari where ID = ?", {offer}).toString(), "POPESCU ION");
    EXPECT_EQ(kept.scalar("select cod from cumparari where ID = ?", {request}).toString(), "RL-202");
  }
  EXPECT_EQ(QCryptographicHash::hash(readFile(moved + "/imagini/" + picture), QCryptographicHash::Md5),
            QCryptographicHash::hash(photo, QCryptographicHash::Md5));
  EXPECT_EQ(readFile(moved + "/imagini/note.txt"), "x");
  EXPECT_EQ(readFile(moved + "/db/strazi.mdb"), streets);
  EXPECT_EQ(readFile(moved + "/db/VECHE.MDB"), "old database");
  EXPECT_EQ(readFile(aside() + "/pastrat.txt"), "of its own");
  EXPECT_EQ(QDir(aside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
  // The program folder no longer holds them; what was not a database stays.
  EXPECT_TRUE(QDir(local("db")).entryList({"*.mdb"}, QDir::Files).isEmpty());
  EXPECT_EQ(readFile(local("db/citeste.txt")), "kept");
  EXPECT_TRUE(QDir(local("imagini")).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(stationDb()));
  EXPECT_TRUE(f.am_dat_click);
  EXPECT_FALSE(f.Frame1->isHidden());
  ASSERT_EQ(f.List1->listCount(), 2);
  EXPECT_EQ(f.List1->list(0), "ALBA");
  EXPECT_EQ(f.List1->list(1), "ARAD");

  boxes.expect("Programul trebuie repornit!", platform::vbOK, kInfo);
  f.Command4_Click();
  EXPECT_FALSE(ui::isLoaded<Form12>());
  EXPECT_FALSE(ui::isLoaded<mode_test::MainWindowStandIn>());
  EXPECT_EQ(ends, 1);
}

// A move of the local data that cannot be made changes nothing: the location stays, every
// local file is where it was with its bytes, backup/ gets no folder, and the message says
// why: a backup folder that cannot be written, a pictures folder whose files cannot be
// moved out (the databases moved before them come back), a full disk where the data must
// be copied to another disk, a location file that cannot be written once they were moved.
TEST_F(ModeTest, ANetworkSwitchThatCannotMoveTheLocalDataChangesNothing) {
  const auto sameDisk = qScopeGuard([] { platform::setFileMovesCopyForTests(false); });
  const qint64 largest = std::max(QFileInfo(folder.dbPath()).size(), QFileInfo(folder.streetsPath()).size());
  QByteArray photo(largest + 20000, '\0');
  for (int i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>((i * 31) % 253);
  writeFile(local("imagini/@1@1.jpg"), photo);
  writeFile(local("imagini/@1@2.jpg"), "a small one");
  const QString notMoved =
      QString::fromUtf8("Datele locale ale acestui calculator nu au putut fi mutate în dosarul '") + aside() +
      "' (%1)! " + QString::fromUtf8("Locatia bazei de date nu a fost schimbatã, iar fisierele au rãmas la locul lor.");
  struct Case {
    const char* what;
    const char* folder;  // made unwritable
    bool byCopy;         // the data go to another disk
    qint64 diskRoom;     // the disk holds no file larger (-1: no limit)
    QString message;
  };
  const Case cases[] = {
      {"backup/ cannot be written", "backup", false, -1,
       notMoved.arg(QString::fromUtf8("în dosarul '%1' nu se poate scrie").arg(local("backup")))},
      {"the pictures cannot leave imagini/", "imagini", false, -1,
       notMoved.arg(QString::fromUtf8("dosarul '%1' nu poate fi mutat: dosarul care îl cuprinde nu permite scrierea, "
                                      "sau el este protejat împotriva schimbãrilor")
                        .arg(local("imagini")))},
      {"a full disk on the way to another disk", nullptr, true, largest + 4096,
       notMoved.arg(QString::fromUtf8("nu mai existã spatiu pe disc în dosarul '%1'").arg(aside() + "/imagini"))},
      {"the location file cannot be written", "setari", false, -1,
       QString::fromUtf8("Fisierul '") + local("setari/source.src") +
           QString::fromUtf8("' nu poate fi scris! Locatia bazei de date nu a fost schimbatã!")},
      {"the location file cannot be written, the data copied to another disk", "setari", true, -1,
       QString::fromUtf8("Fisierul '") + local("setari/source.src") +
           QString::fromUtf8("' nu poate fi scris! Locatia bazei de date nu a fost schimbatã!")},
  };
  const QByteArray location = readFile(local("setari/source.src"));
  const QByteArray database = readFile(folder.dbPath());
  const QByteArray streets = readFile(folder.streetsPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::setFileMovesCopyForTests(c.byCopy);
    Form12& f = openWindow();
    f.Option7->setValue(true);
    dialogs.expectFile(DialogKind::Open, stationDb());
    boxes.expect(c.message, platform::vbOK, kStop);
    {
      std::optional<testing_support::UnwritableFolder> unwritable;
      if (c.folder) {
        unwritable.emplace(local(c.folder));
        ASSERT_TRUE(unwritable->active());
      }
      std::optional<testing_support::FullDisk> full;
      if (c.diskRoom >= 0) {
        full.emplace(c.diskRoom);
        ASSERT_TRUE(full->active());
      }
      f.Command3_Click();
    }
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.am_dat_click);
    EXPECT_EQ(readFile(local("setari/source.src")), location);
    EXPECT_EQ(readFile(folder.dbPath()), database);
    EXPECT_EQ(readFile(folder.streetsPath()), streets);
    EXPECT_EQ(readFile(local("imagini/@1@1.jpg")), photo);
    EXPECT_EQ(readFile(local("imagini/@1@2.jpg")), "a small one");
    EXPECT_EQ(QDir(local("imagini")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(QDir(local("backup")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "no folder left in backup/";
    ui::unload<Form12>();
    main->xxxutilxxxw->setVisible(true);
  }
  EXPECT_EQ(ends, 0);
}

// The station's database takes the place of the local one: it hands out no ID the local
// database had handed out (offers and requests added and deleted again), nor one a picture
// file of the station's pictures folder names.
TEST_F(ModeTest, TheNetworkSwitchLeavesTheStationHandingOutNoIDTheLocalDatabaseGave) {
  qlonglong localOffers = 0, localRequests = 0;
  {
    platform::db::Database d;
    ASSERT_TRUE(d.open(folder.dbPath()));
    for (const char* table : {"vanzari", "cumparari"})
      for (int i = 0; i < 4; ++i) {
        const qlonglong id = testing_support::insertOffer(d, table, {{"cod", QString("L%1").arg(i)}});
        ASSERT_GT(id, 0);
        ASSERT_EQ(d.execute(QString("delete from %1 where ID = ?").arg(table), {id}), 1);
        (QLatin1String(table) == QLatin1String("vanzari") ? localOffers : localRequests) = id;
      }
  }
  const qlonglong pictured = localOffers + 25;
  writeFile(stationPath("Prog/imagini/@%1@1.jpg").replace("%1", QString::number(pictured)), "poza statiei");
  Form12& f = openWindow();
  f.Option7->setValue(true);
  dialogs.expectFile(DialogKind::Open, stationDb());
  boxes.expect(switchedKeeping(aside(), kLocalDatabases), platform::vbOK, kInfo);
  f.Command3_Click();
  ASSERT_EQ(location(), stationDb());
  platform::db::Database station;
  ASSERT_TRUE(station.open(stationDb()));
  EXPECT_GT(testing_support::insertOffer(station, "vanzari", {{"cod", "S1"}}), pictured);
  EXPECT_GT(testing_support::insertOffer(station, "cumparari", {{"cod", "S2"}}), localRequests);
  boxes.expect("Programul trebuie repornit!", platform::vbOK, kInfo);
  f.Command4_Click();
}

// The local database's lock file that cannot serve (a folder in its place, a file this
// account may not write) stops the network switch, which would delete the local database,
// with that reason: nothing is deleted, the location stays.
TEST_F(ModeTest, ALockFileInTheWayStopsTheNetworkSwitchWithItsReason) {
  const QByteArray before = readFile(local("setari/source.src"));
  const QByteArray localDb = readFile(folder.dbPath());
  for (const auto kind : {testing_support::LockFileInTheWay::OwnFolder, testing_support::LockFileInTheWay::OwnFile}) {
    SCOPED_TRACE(kind == testing_support::LockFileInTheWay::OwnFolder ? "a folder" : "a file it may not write");
    testing_support::LockFileInTheWay way(folder.dbPath(), kind);
    ASSERT_TRUE(way.active());
    Form12& f = openWindow();
    f.Option7->setValue(true);
    dialogs.expectFile(DialogKind::Open, stationDb());
    const QString start =
        QString::fromUtf8("Fisierul ") + folder.dbPath() + QString::fromUtf8(" nu poate fi înlocuit: ");
    const QString end = QString::fromUtf8("! Locatia bazei de date nu a fost schimbatã!");
    boxes.expect(start + motiv_esec({kind == testing_support::LockFileInTheWay::OwnFolder
                                         ? platform::db::kLockFileIsFolder
                                         : platform::db::kLockFileNotWritable,
                                     {}},
                                    folder.dbPath()) +
                     end,
                 platform::vbOK, kStop);
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(boxes.shown().back().text.contains(QDir::toNativeSeparators(way.path())));
    EXPECT_FALSE(boxes.shown().back().text.contains("deschis")) << "the file is not open anywhere";
    EXPECT_EQ(readFile(local("setari/source.src")), before);
    EXPECT_EQ(readFile(folder.dbPath()), localDb);
    EXPECT_FALSE(f.am_dat_click);
    f.Command4_Click();
  }
}

TEST_F(ModeTest, LocalSwitchWithLocalLocationRewritesTheLocationFile) {
  // The location file held the local path in another form (a doubled separator); the
  // switch writes the program's own local path, says so and asks for the restart.
  ASSERT_TRUE(scrie_cale_db(local("db//curenta.mdb")));
  Form12& f = openWindow();
  boxes.expect("Conexiunea la baza de date s-a fãcut cu succes! ", platform::vbOK, kInfo);
  f.Command3_Click();
  EXPECT_EQ(readFile(local("setari/source.src")), locationBytes(folder.dbPath()));
  EXPECT_TRUE(f.am_dat_click);
  EXPECT_FALSE(f.Frame1->isHidden());
  EXPECT_EQ(f.List1->listCount(), schema::judete().size());
  boxes.expect("Programul trebuie repornit!", platform::vbOK, kInfo);
  f.Command4_Click();
  EXPECT_EQ(ends, 1);
}

TEST_F(ModeTest, LocalSwitchWithoutLocalDatabaseRefusesButStillShowsTheImportFrame) {
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  const QString other = stationPath("Prog/db/curenta.mdb");
  ASSERT_TRUE(scrie_cale_db(other));
  // The location is reachable (the connection test passes) but it is not on the network
  // for this case: the local switch has nothing to copy and refuses.
  mountShares({});
  const QByteArray before = readFile(local("setari/source.src"));
  Form12& f = openWindow();
  boxes.expect("Programul nu poate rula local atâta timp cât baza de date nu existã!", platform::vbOK, kStop);
  f.Command3_Click();
  EXPECT_EQ(readFile(local("setari/source.src")), before);
  EXPECT_FALSE(f.am_dat_click);
  EXPECT_FALSE(f.Frame1->isHidden());
  EXPECT_NEAR(ui::height(&f), kInaltimeCuStrazi, 15);
}

// The local switch from the network copies the shared database, its streets and its
// pictures here; what it replaces here (a local database with offers of its own, its
// streets, its pictures) is moved aside first, never overwritten: readable, with its key,
// in the folder the message names. The pictures folder then holds the share's pictures
// alone, so no offer shows a picture the local database stored for its ID; the copy hands
// out no ID the local database had handed out.
TEST_F(ModeTest, LocalSwitchFromTheNetworkCopiesDatabasesAndPictures) {
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  {
    platform::db::Database db;
    ASSERT_TRUE(db.open(stationDb()));
    ASSERT_EQ(db.execute("INSERT INTO strada (strada) VALUES (?)", {"PE STATIE"}), 1);
  }
  qlonglong own = 0;
  {
    platform::db::Database db;
    ASSERT_TRUE(db.open(folder.dbPath()));
    own = testing_support::insertOffer(db, "vanzari", {{"cod", "L-201"}, {"Client", "LOCAL NOU"}});
    ASSERT_GT(own, 0);
  }
  platform::db::closeIdleConnections();
  const QString ownPicture = QStringLiteral("@%1@1.jpg").arg(own);
  writeFile(local("imagini/") + ownPicture, "local only");
  writeFile(local("imagini/@1@1.jpg"), "local picture of offer 1");
  const QString localRows = testing_support::databaseContents(folder.dbPath());
  const QByteArray localStreets = readFile(folder.streetsPath());
  makeStreets(stationPath("Prog/db/strazi.mdb"), {{"CLUJ", {"STR. A"}}});
  Form12& f = openWindow();
  EXPECT_EQ(f.List1->listCount(), 1);
  boxes.expect(switchedToLocal(aside(), QString::fromUtf8("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 2")),
               platform::vbOK, kInfo);
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(location(), folder.dbPath());
  EXPECT_EQ(testing_support::databaseContents(folder.dbPath()), testing_support::databaseContents(stationDb()));
  // The copy hands out no ID the local database gave.
  EXPECT_GE(testing_support::scalar(folder, "select seq from sqlite_sequence where name = 'vanzari'").toLongLong(), own);
  EXPECT_EQ(readFile(folder.streetsPath()), readFile(stationPath("Prog/db/strazi.mdb")));
  // The pictures, and the lineage they share with the database copied.
  EXPECT_EQ(QDir(local("imagini")).entryList(QDir::Files | QDir::Hidden),
            (QStringList{kFisierNeam, "@1@1.jpg", "@2@1.gif"}));
  EXPECT_NE(neam_imagini(local("imagini")), 0);
  EXPECT_EQ(neam_imagini(local("imagini")), neam_baza(folder.dbPath()));
  EXPECT_EQ(readFile(local("imagini/@1@1.jpg")), "station picture 1");
  EXPECT_EQ(readFile(local("imagini/@2@1.gif")), "station picture 2");
  // What was here, whole where the message says.
  EXPECT_EQ(testing_support::databaseContents(aside() + "/db/curenta.mdb"), localRows);
  {
    platform::db::Database kept;
    ASSERT_TRUE(kept.open(aside() + "/db/curenta.mdb")) << "it opens with the key";
    EXPECT_EQ(kept.scalar("select Client from vanzari where ID = ?", {own}).toString(), "LOCAL NOU");
  }
  EXPECT_EQ(readFile(aside() + "/db/strazi.mdb"), localStreets);
  EXPECT_EQ(readFile(aside() + "/imagini/" + ownPicture), "local only");
  EXPECT_EQ(readFile(aside() + "/imagini/@1@1.jpg"), "local picture of offer 1");
  EXPECT_TRUE(QDir(local("db")).entryList({"*.new", "*.tmp", "*.tx-*", ".*"}, QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(aside() + "/mutare_neterminata.txt"));
  EXPECT_TRUE(f.am_dat_click);
  ASSERT_EQ(f.List1->listCount(), 1);
  EXPECT_EQ(f.List1->list(0), "CLUJ");
}

// The shared database is copied while another workstation goes on writing it: through
// the database's own backup, each step under its read lock, a write committed between two
// steps making the copy begin again, so the copy is one committed state; checked before
// it replaces the local database. The writes made during the copy are all in it, a write
// not yet committed is not, and it opens with the key.
TEST_F(ModeTest, LocalSwitchCopiesTheSharedDatabaseWhileAnotherWorkstationWritesIt) {
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  platform::db::Database other;
  ASSERT_TRUE(other.open(stationDb()));
  {
    // A database of many pages, so the copy takes many steps.
    platform::db::Transaction t(other);
    for (int i = 0; i < 300; ++i)
      ASSERT_EQ(other.execute("INSERT INTO strada (strada) VALUES (?)",
                              {QString("STR. %1 DECEMBRIE 1918, LANGA PIATA DE FLORI NR. %2").arg(i % 31 + 1).arg(i)}),
                1);
    ASSERT_TRUE(t.commit());
  }
  int writes = 0;
  platform::db::BackupOptions options;
  options.pagesPerStep = 2;
  options.progress = [&](int remaining, int) {
    // Between two steps (the read lock let go) the other workstation stores a day's rates.
    if (remaining > 0 && writes < 3) {
      EXPECT_EQ(other.execute("INSERT INTO valute (data, usd, euro) VALUES (?, 4.57, 4.97)", {QDate(2024, 4, 1 + writes)}),
                1);
      ++writes;
    }
    return 0;
  };
  setCopyOptionsForTests(options);
  const auto defaults = qScopeGuard([] { setCopyOptionsForTests({}); });
  Form12& f = openWindow();
  boxes.expect(switchedToLocal(aside(), kLocalDatabases), platform::vbOK, kInfo);
  f.Command3_Click();
  EXPECT_EQ(writes, 3) << "the other workstation wrote while the copy ran";
  // A write the other workstation has not committed yet stays out of the copy.
  ASSERT_TRUE(other.beginImmediate());
  ASSERT_EQ(other.execute("INSERT INTO valute (data, usd, euro) VALUES (?, 4.6, 5.0)", {QDate(2024, 4, 9)}), 1);
  EXPECT_EQ(location(), folder.dbPath());
  platform::db::Database copy;
  ASSERT_TRUE(copy.open(folder.dbPath())) << "the copy opens with the key";
  EXPECT_TRUE(platform::db::quickCheck(copy));
  EXPECT_EQ(copy.scalar("SELECT count(*) FROM valute WHERE data >= ?", {QDate(2024, 4, 1)}).toInt(), 3);
  EXPECT_EQ(copy.scalar("SELECT count(*) FROM strada WHERE strada LIKE 'STR. %'").toInt(), 300);
  copy.close();
  other.rollback();
  EXPECT_EQ(testing_support::databaseContents(folder.dbPath()), testing_support::databaseContents(stationDb()));
  EXPECT_TRUE(QDir(local("db")).entryList({"*.tmp", "*-journal"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A shared database the copy cannot take whole (another workstation holds it to itself
// for longer than the copy waits, or a page of it is damaged) replaces nothing: the
// message says why, the local files and the location stay.
TEST_F(ModeTest, LocalSwitchWithASharedDatabaseItCannotCopyChangesNothing) {
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  platform::db::BackupOptions options;
  options.busyTimeoutMs = 100;
  testing_support::ShortLockWait wait(100);
  setCopyOptionsForTests(options);
  const auto defaults = qScopeGuard([] { setCopyOptionsForTests({}); });
  const QString refused = QString::fromUtf8("Fisierul '") + stationDb() + QString::fromUtf8("' nu a putut fi copiat în '") +
                          folder.dbPath() + "' (%1)! Locatia bazei de date nu a fost schimbatã!";
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "a damaged page" : "held by another workstation");
    const QByteArray before = readFile(local("setari/source.src"));
    const QByteArray localDb = readFile(folder.dbPath());
    const QByteArray localStreets = readFile(folder.streetsPath());
    platform::db::Database other;
    if (damaged) {
      ASSERT_TRUE(testing_support::damageTable(stationDb(), "valute"));
    } else {
      ASSERT_TRUE(other.open(stationDb()));
      ASSERT_EQ(sqlite3_exec(other.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    Form12& f = openWindow();
    boxes.expect(refused.arg(damaged ? QString::fromUtf8("baza de date este deterioratã")
                                     : QString::fromUtf8("baza de date este folositã de un alt utilizator")),
                 platform::vbOK, kStop);
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    if (!damaged) sqlite3_exec(other.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(readFile(local("setari/source.src")), before);
    EXPECT_EQ(readFile(folder.dbPath()), localDb);
    EXPECT_EQ(readFile(folder.streetsPath()), localStreets);
    EXPECT_EQ(QDir(local("db")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_FALSE(f.am_dat_click);
    ui::unload<Form12>();
    main->xxxutilxxxw->setVisible(true);
  }
}

TEST_F(ModeTest, LocalSwitchWithTheLocalDatabaseInUseLeavesTheLocation) {
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  const QByteArray before = readFile(local("setari/source.src"));
  const QByteArray localBefore = readFile(folder.dbPath());
  platform::db::Database other;
  ASSERT_TRUE(other.open(folder.dbPath()));
  ASSERT_TRUE(other.beginImmediate());
  Form12& f = openWindow();
  boxes.expect("Fisierul " + folder.dbPath() + QString::fromUtf8(" existã si este deschis! Inchide-l pentru refacerea conexiunii!"),
               platform::vbOK, kStop);
  f.Command3_Click();
  other.rollback();
  EXPECT_EQ(readFile(local("setari/source.src")), before);
  EXPECT_EQ(readFile(folder.dbPath()), localBefore);
  EXPECT_FALSE(f.am_dat_click);
  f.Command4_Click();
  EXPECT_EQ(ends, 0);
}

// The local database open on another workstation that is only connected to it (logged
// in, writing nothing): neither switch replaces or deletes it.
TEST_F(ModeTest, NeitherSwitchReplacesALocalDatabaseAnotherWorkstationIsConnectedTo) {
  const QString deschis = "Fisierul " + folder.dbPath() +
                          QString::fromUtf8(" existã si este deschis! Inchide-l pentru refacerea conexiunii!");
  const QByteArray localBefore = readFile(folder.dbPath());
  testing_support::OtherWorkstationUse connected(folder.dbPath(), testing_support::OtherWorkstationUse::Connected);
  ASSERT_TRUE(connected.held());
  for (const bool inRetea : {true, false}) {
    SCOPED_TRACE(inRetea ? "network switch (the local database deleted)" : "local switch (the local database replaced)");
    if (!inRetea) {
      ASSERT_TRUE(scrie_cale_db(stationDb()));
    }
    const QByteArray before = readFile(local("setari/source.src"));
    Form12& f = openWindow();
    if (inRetea) {
      f.Option7->setValue(true);
      dialogs.expectFile(DialogKind::Open, stationDb());
    }
    boxes.expect(deschis, platform::vbOK, kStop);
    f.Command3_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(readFile(local("setari/source.src")), before);
    EXPECT_EQ(readFile(folder.dbPath()), localBefore);
    EXPECT_FALSE(f.am_dat_click);
    ui::unload<Form12>();
  }
  EXPECT_EQ(ends, 0);
}

TEST_F(ModeTest, LocalSwitchWithAFailedCopyChangesNoFileAndLeavesTheLocation) {
  // The streets database of the share cannot be read (a folder stands in its place): the
  // database copy made before it is dropped too.
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  ASSERT_TRUE(QFile::remove(stationPath("Prog/db/strazi.mdb")));
  ASSERT_TRUE(QDir().mkpath(stationPath("Prog/db/strazi.mdb")));
  {
    platform::db::Database db;
    ASSERT_TRUE(db.open(stationDb()));
    ASSERT_EQ(db.execute("INSERT INTO strada (strada) VALUES (?)", {"PE STATIE"}), 1);
  }
  const QByteArray before = readFile(local("setari/source.src"));
  const QByteArray localDb = readFile(folder.dbPath());
  const QByteArray localStreets = readFile(folder.streetsPath());
  Form12& f = openWindow();
  boxes.expect(QStringLiteral("Fisierul '") + stationPath("Prog/db/strazi.mdb") +
                   QString::fromUtf8("' nu a putut fi copiat în '") + folder.streetsPath() +
                   QString::fromUtf8("'! Locatia bazei de date nu a fost schimbatã!"),
               platform::vbOK, kStop);
  f.Command3_Click();
  EXPECT_EQ(readFile(local("setari/source.src")), before);
  EXPECT_EQ(readFile(folder.dbPath()), localDb);
  EXPECT_EQ(readFile(folder.streetsPath()), localStreets);
  EXPECT_EQ(QDir(local("db")).entryList(QDir::Files | QDir::Hidden).size(), 2);
  EXPECT_FALSE(f.am_dat_click);
}

// A picture of the share whose copy reads back other bytes than the share's (a fault on the
// way to the disk) is not kept and is named; the switch goes on with the others.
TEST_F(ModeTest, LocalSwitchReportsAPictureThatCannotBeCopiedAndCompletes) {
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  platform::setFileMovesReadBackForTests([](const QString& copy, QByteArray& bytes) {
    if (copy.endsWith("@2@1.gif") && !bytes.isEmpty()) bytes[0] = char(bytes[0] ^ 0x20);
  });
  const auto sound = qScopeGuard([] { platform::setFileMovesReadBackForTests({}); });
  Form12& f = openWindow();
  boxes.expect(QString::fromUtf8("Imaginile urmãtoare nu au putut fi copiate în '") + local("imagini") + "': @2@1.gif",
               platform::vbOK, kInfo);
  boxes.expect(switchedToLocal(aside(), kLocalDatabases), platform::vbOK, kInfo);
  f.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_EQ(readFile(local("imagini/@1@1.jpg")), "station picture 1");
  EXPECT_EQ(QDir(local("imagini")).entryList(QDir::Files | QDir::Hidden), (QStringList{kFisierNeam, "@1@1.jpg"}));
  EXPECT_EQ(location(), folder.dbPath());
  EXPECT_TRUE(f.am_dat_click);
}

TEST_F(ModeTest, LocalSwitchWithoutTheStreetsDatabaseOnTheShareAsks) {
  ASSERT_TRUE(scrie_cale_db(stationDb()));
  ASSERT_TRUE(QFile::remove(stationPath("Prog/db/strazi.mdb")));
  const QByteArray localStreets = readFile(folder.streetsPath());
  for (int answer : {platform::vbNo, platform::vbYes}) {
    SCOPED_TRACE(answer);
    Form12& f = openWindow();
    boxes.expect("Fisierul '" + stationPath("Prog/db/strazi.mdb") +
                     "' nu poate fi localizat! Continuati totusi operatia de reconectare?",
                 answer, kInfo);
    // The local streets database is not replaced: it stays.
    if (answer == platform::vbYes) boxes.expect(switchedToLocal(aside(), "baze de date: curenta.mdb"), platform::vbOK, kInfo);
    f.Command2_Click();
    EXPECT_EQ(f.am_dat_click, answer == platform::vbYes);
    EXPECT_EQ(location(), answer == platform::vbYes ? folder.dbPath() : stationDb());
    EXPECT_EQ(readFile(folder.streetsPath()), localStreets);
    f.am_dat_click = false;
    ui::unload<Form12>();
    main->xxxutilxxxw->setVisible(true);
  }
}

TEST_F(ModeTest, ClosingWithoutASwitchShowsTheMenusAgainOnlyWhenTheDatabaseExists) {
  struct Case {
    bool databaseExists;
    bool accountChosen;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << c.databaseExists << c.accountChosen);
    main->Frame2->show();
    main->xxxutilxxxw->setVisible(true);
    main->xxxwsaldb->setVisible(true);
    main->Combo1->setListIndex(c.accountChosen ? 0 : -1);
    Form12& f = openWindow();
    EXPECT_TRUE(main->Frame2->isHidden());
    if (!c.databaseExists) {
      ASSERT_TRUE(scrie_cale_db(stationPath("Prog/db/lipsa/curenta.mdb")));
    }
    f.Command4_Click();
    EXPECT_FALSE(ui::isLoaded<Form12>());
    EXPECT_EQ(main->xxxutilxxxw->isVisible(), c.databaseExists);
    EXPECT_EQ(main->xxxwsaldb->isVisible(), c.databaseExists);
    EXPECT_EQ(!main->Frame2->isHidden(), c.databaseExists && c.accountChosen);
    ASSERT_TRUE(scrie_cale_db(folder.dbPath()));
  }
  EXPECT_EQ(ends, 0);
}

TEST_F(ModeTest, WindowStaysOnTopAndCentredVertically) {
  ui::setScreenSizeForTests(QSize(1280, 1024));
  Form12& f = openWindow();
  EXPECT_TRUE(f.isTopmost());
  EXPECT_NEAR(ui::top(&f), (ui::screenHeight() - ui::height(&f)) / 2, 15);
  ui::setScreenSizeForTests(QSize());
}

}  // namespace

namespace {

TEST_F(ModeTest, LocalSwitchRefusesAProgramFolderWithACharacterAbove191) {
  // The program installed under a folder whose name holds "Ã" (code 195): the path could
  // not come back unchanged from the location file.
  const QString installed = station.path() + QString::fromUtf8("/AgenÃie");
  for (const char* sub : {"db", "setari", "imagini", "backup"}) ASSERT_TRUE(QDir(installed).mkpath(sub));
  ASSERT_TRUE(QFile::copy(folder.dbPath(), installed + "/db/curenta.mdb"));
  platform::setProgramFolder(installed);
  mountShares({});
  ASSERT_TRUE(scrie_cale_db(installed + "/db/curenta.mdb"));
  const QByteArray before = readFile(installed + "/setari/source.src");
  Form12& f = openWindow();
  boxes.expect(QString::fromUtf8("Caracterul Ã nu poate fi folosit în numele locatiei '") + installed +
               "/db/curenta.mdb!");
  f.Command2_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().back().title, QString());
  EXPECT_EQ(boxes.shown().back().icon(), 0);
  EXPECT_EQ(readFile(installed + "/setari/source.src"), before);
  EXPECT_FALSE(f.am_dat_click);
  f.Command4_Click();
  platform::setProgramFolder(folder.path());
}

}  // namespace
