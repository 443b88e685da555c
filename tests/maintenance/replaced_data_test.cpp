// Every road that replaces this computer's database or pictures (the switch to the
// network, the local switch with a database and pictures of its own in place, each
// restore) first moves what it replaces into a folder of backup/, never overwrites it, and
// its message names that folder: afterwards the agency's own offer and request are read
// there from the database opened with its key, and its picture byte for byte. A database
// and the pictures it stored go together, so that every offer of the database worked on
// shows only pictures its own database stored; the way back to the data moved aside (the
// help's: "Restaurare bazã de data din locatia..." of that folder's db/curenta.mdb) brings
// them back with their pictures. Moves to another disk keep each file's times and
// permissions and compare every copy; a database's journal goes with it; a move the
// program is killed in leaves every file whole and is named at the next start.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <ostream>

#include "app/street_import.h"
#include "data/location.h"
#include "maintenance/data_aside.h"
#include "picture_roads.h"
#include "platform/db/db_settings.h"
#include "platform/file_move.h"
#include "platform/program_folder.h"
#include "support/network_share.h"
#include "support/wait_until.h"

using namespace maintenance_testing;
using namespace picture_roads;

namespace {

enum class Road {
  NetworkSwitch,
  NetworkSwitchOntoAShareOfAnotherKey,
  LocalSwitchOverDataOfItsOwn,
  RestoreFromTheBackupFolder,
  RestoreFromAChosenCopy,
  RestoreOfADatabaseWithItsOwnPictures,
};

struct Case {
  Road road;
  bool otherDisk;  // every move copies, as to another file system
};

std::string nameOf(const ::testing::TestParamInfo<Case>& i) {
  static const std::map<Road, std::string> names = {
      {Road::NetworkSwitch, "NetworkSwitch"},
      {Road::NetworkSwitchOntoAShareOfAnotherKey, "NetworkSwitchOntoAShareOfAnotherKey"},
      {Road::LocalSwitchOverDataOfItsOwn, "LocalSwitchOverDataOfItsOwn"},
      {Road::RestoreFromTheBackupFolder, "RestoreFromTheBackupFolder"},
      {Road::RestoreFromAChosenCopy, "RestoreFromAChosenCopy"},
      {Road::RestoreOfADatabaseWithItsOwnPictures, "RestoreOfADatabaseWithItsOwnPictures"},
  };
  return names.at(i.param.road) + (i.param.otherDisk ? "ToAnotherDisk" : "OnOneDisk");
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << nameOf(::testing::TestParamInfo<Case>(c, 0));
}

struct stat statOf(const QString& path) {
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// What each database stored: the pictures of each offer, by md5.
using Stored = std::map<qlonglong, QList<QByteArray>>;

// The keys: the agency's own (its key file, its databases made with it) and that of a share
// made with another.
const QByteArray kAgencyKey = "[baza_date]\nparola=cheia agentiei; a ei\n";
const QByteArray kShareKey = "[baza_date]\nparola=cheia statiei\n";

QString keyFile(const QString& programFolder) { return programFolder + "/setari/baza_date.ini"; }

// A program folder with an agency's own offer (its picture), its request, and another
// workstation's share (<station>/Prog: a copy of the database and streets, its pictures
// folder) whose database holds an offer of its own under the same ID, with a picture of its
// own named for it. The agency's databases open with its own key (setari/baza_date.ini).
class AgencyAndStation : public MaintenanceTest {
 protected:
  AgencyAndStation() {
    writeAll(keyFile(folder.path()), kAgencyKey);
    for (const QString& f : {folder.dbPath(), folder.streetsPath()}) EXPECT_TRUE(QFile::remove(f));
    testing_support::makeSampleDatabase(folder.dbPath());
    for (const char* sub : {"Prog/db", "Prog/imagini"}) QDir(station.path()).mkpath(QLatin1String(sub));
    EXPECT_TRUE(QFile::copy(folder.dbPath(), stationDb()));
    EXPECT_TRUE(QFile::copy(folder.streetsPath(), station.path() + "/Prog/db/strazi.mdb"));
    testing_support::mountShares({{station.path(), testing_support::kNfs}});
  }
  // The share's databases made with a key of their own, its key file beside them.
  void shareOfAnotherKey() {
    for (const QString& f : {stationDb(), station.path() + "/Prog/db/strazi.mdb"}) ASSERT_TRUE(QFile::remove(f));
    writeAll(keyFile(folder.path()), kShareKey);
    testing_support::makeSampleDatabase(stationDb());
    writeAll(keyFile(folder.path()), kAgencyKey);
    QDir(station.path()).mkpath("Prog/setari");
    writeAll(keyFile(station.path() + "/Prog"), kShareKey);
    platform::db::closeIdleConnections();
  }
  // The switch's question onto a share made with another key.
  QString keyQuestion() const {
    return u("Baza de date '") + stationDb() + u("' nu se deschide cu cheia din fisierul '") + keyFile(folder.path()) +
           u("', a acestui calculator: cheile diferã. Ea se deschide cu cheia din fisierul '") +
           keyFile(station.path() + "/Prog") +
           u("' de pe partajare. Preluati aceastã cheie? Cheia acestui calculator nu se pierde: ea este pãstratã "
             "împreunã cu datele locale mutate deoparte, în dosarul lor setari.");
  }
  // The key that opens the share's database.
  QString stationKey() const {
    return *platform::db::databasePasswordIn(QFileInfo::exists(keyFile(station.path() + "/Prog"))
                                                 ? station.path() + "/Prog"
                                                 : folder.path());
  }
  ~AgencyAndStation() override {
    agency.stop();
    platform::setMountInfoForTests({});
    platform::setFileMovesCopyForTests(false);
    platform::setFileMovesReadBackForTests({});
  }
  QString stationDb() const { return station.path() + "/Prog/db/curenta.mdb"; }
  QString stationPictures() const { return station.path() + "/Prog/imagini"; }
  QString pictures() const { return folder.path() + "/imagini"; }
  QString picture() const { return QStringLiteral("@%1@1.jpg").arg(own); }

  // The agency's offer "PROPRIE" added with its photo, its request, and the station's
  // offer "STATIE" under the same ID with a photo of its own; the agency's picture file
  // given a time and permissions of its own.
  void agencyAndStationData() {
    ownPhoto = photo(folder.path() + "/poze", 1, "jpg");
    stationPhoto = photo(folder.path() + "/poze", 2, "jpg");
    own = agency.add("PROPRIE", {ownPhoto});
    ASSERT_GT(own, 0);
    {
      platform::db::Database db;
      ASSERT_TRUE(db.open(folder.dbPath()));
      request = testing_support::insertOffer(db, "cumparari", {{"cod", "CP-1"}, {"Client", "CERERE PROPRIE"}});
      ASSERT_GT(request, 0);
    }
    {
      platform::db::Database db;
      ASSERT_TRUE(db.open(stationDb(), stationKey()));
      ASSERT_EQ(testing_support::insertOffer(db, "vanzari",
                                             {{"ID", own},
                                              {"cod", "STATIE"},
                                              {"Client", "CLIENTUL STATIEI"},
                                              {"Optiune", "<VANZARE>"},
                                              {"data", QDate::currentDate()}}),
                own);
    }
    platform::db::closeIdleConnections();
    ASSERT_TRUE(QFile::copy(stationPhoto, stationPictures() + "/" + picture()));
    const QString mine = pictures() + "/" + picture();
    ASSERT_EQ(md5Of(mine), md5Of(ownPhoto));
    ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), 0640), 0);
    QFile f(mine);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 5, 4), QTime(9, 30, 15, 250)), QFileDevice::FileModificationTime));
    agencyStored = {{own, {md5Of(ownPhoto)}}};
    stationStored = {{own, {md5Of(stationPhoto)}}};
  }

  // The database at `db` (".../db/curenta.mdb", opened with the key kept in that folder's
  // setari/, checked) holds the agency's offer and request.
  void holdsTheAgencysData(const QString& db) {
    const QString root = QFileInfo(QFileInfo(db).absolutePath()).absolutePath();
    EXPECT_EQ(readAll(keyFile(root)), kAgencyKey) << "the key beside " << db.toStdString();
    const std::optional<QString> key = platform::db::databasePasswordIn(root);
    ASSERT_TRUE(key);
    platform::db::Database d;
    ASSERT_TRUE(d.open(db, *key)) << db.toStdString() << " opens with the key kept beside it";
    EXPECT_TRUE(platform::db::quickCheck(d));
    EXPECT_EQ(d.scalar("select cod from vanzari where ID = ?", {own}).toString(), "PROPRIE");
    EXPECT_EQ(d.scalar("select Client from cumparari where ID = ?", {request}).toString(), "CERERE PROPRIE");
  }

  // Every offer of the database worked on shows the pictures its own database stored, and
  // no other: read from the files the program finds for it, and through the strip for the
  // offers named.
  void everyOfferShowsItsOwn(const QString& db, const QString& picturesFolder, const Stored& stored,
                             const QStringList& throughTheStrip) {
    std::map<QString, qlonglong> byCode;
    {
      platform::db::Database d;
      ASSERT_TRUE(d.open(db));
      platform::db::Recordset rs = d.openRecordset("select ID, cod from vanzari");
      ASSERT_GT(rs.recordCount(), 0);
      for (int i = 0; i < rs.recordCount(); ++i) {
        const qlonglong id = rs.value(i, 0).toLongLong();
        byCode[rs.value(i, 1).toString()] = id;
        const QList<QByteArray> want = stored.count(id) ? stored.at(id) : QList<QByteArray>{};
        EXPECT_EQ(printable(storedPictures(picturesFolder + "/", id)), printable(want)) << "offer " << id;
      }
    }
    for (const QString& code : throughTheStrip) {
      ASSERT_TRUE(byCode.count(code)) << code.toStdString();
      const qlonglong id = byCode[code];
      const std::optional<QList<QByteArray>> shown = agency.shown(code);
      ASSERT_TRUE(shown) << code.toStdString() << " is in the day's grid";
      EXPECT_EQ(printable(*shown), printable(stored.count(id) ? stored.at(id) : QList<QByteArray>{}))
          << "the strip of " << code.toStdString();
    }
  }

  QTemporaryDir station;
  Agency agency{boxes, dialogs};
  QString ownPhoto, stationPhoto;
  qlonglong own = 0, request = 0;
  Stored agencyStored, stationStored;
};

class ReplacedData : public AgencyAndStation, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(ReplacedData, WhatTheRoadReplacesIsReadableWhereTheMessageSaysAndEachOfferShowsOnlyItsOwnPictures) {
  const Case c = GetParam();
  if (c.road == Road::NetworkSwitchOntoAShareOfAnotherKey) shareOfAnotherKey();
  if (HasFatalFailure()) return;
  agencyAndStationData();
  if (HasFatalFailure()) return;
  const struct stat pictureBefore = statOf(pictures() + "/" + picture());
  struct stat databaseBefore {};
  // The files as the road finds them.
  const auto beforeTheRoad = [&] {
    databaseBefore = statOf(folder.dbPath());
    platform::setFileMovesCopyForTests(c.otherDisk);
  };
  const QString aside = nextAside(folder.path());
  const QString localDatabases = QString::fromUtf8("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 1");

  // The road, its message answered by its whole text; then where the pictures of the
  // data it replaced are, the database worked on now, its pictures and what it stored.
  QString asidePictures = aside + "/imagini";
  QString liveDb = folder.dbPath(), livePictures = pictures();
  Stored liveStored = stationStored;
  QStringList strip{"STATIE"};
  qlonglong second = 0;
  switch (c.road) {
    case Road::NetworkSwitch:
      beforeTheRoad();
      agency.switchToNetwork(stationDb(), aside, localDatabases);
      liveDb = stationDb();
      livePictures = stationPictures();
      break;
    case Road::NetworkSwitchOntoAShareOfAnotherKey:
      // The share's key is taken, this computer's kept with the data moved aside.
      beforeTheRoad();
      agency.switchToNetwork(stationDb(), aside, localDatabases, keyQuestion());
      EXPECT_EQ(readAll(keyFile(folder.path())), kShareKey) << "this computer now has the share's key";
      liveDb = stationDb();
      livePictures = stationPictures();
      break;
    case Road::LocalSwitchOverDataOfItsOwn:
      // The workstation works on the share; the agency's own data are in place here (put
      // back by hand, as the folder of backup/ holds them).
      agency.stop();
      ASSERT_TRUE(scrie_cale_db(stationDb()));
      beforeTheRoad();
      agency.switchToLocal(aside, localDatabases);
      break;
    case Road::RestoreFromTheBackupFolder:
    case Road::RestoreFromAChosenCopy: {
      // A backup copy holds the database alone: the pictures stay, the restored offers'
      // own among them; an offer added after the copy keeps its picture under its own ID.
      const bool backupFolder = c.road == Road::RestoreFromTheBackupFolder;
      backupFolder ? agency.saveToBackup() : agency.saveTo(folder.path() + "/stick");
      const QString photo2 = photo(folder.path() + "/poze", 3, "jpg");
      second = agency.add("A DOUA", {photo2});
      ASSERT_GT(second, own);
      agency.stop();
      beforeTheRoad();
      backupFolder ? agency.restoreFromBackup() : agency.restoreFrom(folder.path() + "/stick/curenta.mdb");
      asidePictures = pictures();  // the message says they stay there
      liveStored = {{own, {md5Of(ownPhoto)}}, {second, {md5Of(photo2)}}};
      strip = QStringList{"PROPRIE"};
      break;
    }
    case Road::RestoreOfADatabaseWithItsOwnPictures:
      // The share's database restored here, with its own pictures beside it.
      beforeTheRoad();
      // Its streets database comes with it, this computer's moved aside with the rest.
      agency.restoreFrom(stationDb(), restoredKeeping(aside, u("baze de date: curenta.mdb, strazi.mdb; numãr de "
                                                               "imagini: 1"),
                                                      QString(), stationPictures(), 1) +
                                          u("\r\nBaza de strãzi a bazei de date restaurate a fost adusã din '") +
                                          station.path() + u("/Prog/db/strazi.mdb'."));
      break;
  }
  ASSERT_EQ(boxes.pending(), 0);
  const QString named = agency.folderNamed();
  EXPECT_EQ(named, aside) << "the message names the folder";
  holdsTheAgencysData(named + "/db/curenta.mdb");
  EXPECT_EQ(md5Of(asidePictures + "/" + picture()), md5Of(ownPhoto)) << "the agency's picture, byte for byte";
  EXPECT_FALSE(QFileInfo::exists(named + "/mutare_neterminata.txt"));
  EXPECT_TRUE(QDir(folder.path() + "/db").entryList({"*.tx-*", ".*.tx-*"}, QDir::Files | QDir::Hidden).isEmpty());
  if (c.otherDisk) {
    // Copied to another disk: each file with its times and permissions.
    const struct stat db = statOf(named + "/db/curenta.mdb");
    EXPECT_EQ(db.st_mtim.tv_sec, databaseBefore.st_mtim.tv_sec);
    EXPECT_EQ(db.st_mtim.tv_nsec, databaseBefore.st_mtim.tv_nsec);
    EXPECT_EQ(db.st_mode, databaseBefore.st_mode);
    const struct stat pic = statOf(asidePictures + "/" + picture());
    EXPECT_EQ(pic.st_mtim.tv_sec, pictureBefore.st_mtim.tv_sec);
    EXPECT_EQ(pic.st_mtim.tv_nsec, pictureBefore.st_mtim.tv_nsec);
    EXPECT_EQ(pic.st_mode, pictureBefore.st_mode);
  }
  if (second) {
    platform::db::Database kept;
    ASSERT_TRUE(kept.open(named + "/db/curenta.mdb"));
    EXPECT_EQ(kept.scalar("select cod from vanzari where ID = ?", {second}).toString(), "A DOUA");
  }
  everyOfferShowsItsOwn(liveDb, livePictures, liveStored, strip);
}

INSTANTIATE_TEST_SUITE_P(
    EachRoad, ReplacedData,
    ::testing::Values(Case{Road::NetworkSwitch, false}, Case{Road::NetworkSwitch, true},
                      Case{Road::NetworkSwitchOntoAShareOfAnotherKey, false},
                      Case{Road::NetworkSwitchOntoAShareOfAnotherKey, true},
                      Case{Road::LocalSwitchOverDataOfItsOwn, false}, Case{Road::LocalSwitchOverDataOfItsOwn, true},
                      Case{Road::RestoreFromTheBackupFolder, false}, Case{Road::RestoreFromTheBackupFolder, true},
                      Case{Road::RestoreFromAChosenCopy, false}, Case{Road::RestoreFromAChosenCopy, true},
                      Case{Road::RestoreOfADatabaseWithItsOwnPictures, false},
                      Case{Road::RestoreOfADatabaseWithItsOwnPictures, true}),
    nameOf);

namespace {

// The road back to the agency's own data after the round trip.
enum class WayBack {
  HelpsWayBack,                 // "... din locatia..." of db/curenta.mdb in the folder the switch named
  HelpsWayBackTriedOnTheShare,  // the same, first tried while still on the share: refused
  HelpsWayBackFromAShareOfAnotherKey,  // the same after a switch onto a share made with another key
  PlainRestoreOfTheBackup,      // "... din locatia curentã" of the backup copy saved before
  ChosenRestoreOfACopy,         // "... din locatia..." of a copy saved before on a stick
  HelpsWayBackWithADiskMountedOnThePictures,  // the help's way, imagini/ a mount point (its rename refused)
};

std::string wayName(const ::testing::TestParamInfo<WayBack>& i) {
  static const std::map<WayBack, std::string> names = {
      {WayBack::HelpsWayBack, "HelpsWayBack"},
      {WayBack::HelpsWayBackTriedOnTheShare, "HelpsWayBackTriedOnTheShare"},
      {WayBack::HelpsWayBackFromAShareOfAnotherKey, "HelpsWayBackFromAShareOfAnotherKey"},
      {WayBack::PlainRestoreOfTheBackup, "PlainRestoreOfTheBackup"},
      {WayBack::ChosenRestoreOfACopy, "ChosenRestoreOfACopy"},
      {WayBack::HelpsWayBackWithADiskMountedOnThePictures, "HelpsWayBackWithADiskMountedOnThePictures"},
  };
  return names.at(i.param);
}

class RoundTrip : public AgencyAndStation, public ::testing::WithParamInterface<WayBack> {};

}  // namespace

// The agency switches to the share, then back with "Ruleazã local" (a copy of the share's
// data, the share's pictures in imagini/), then takes a road back to its own data: the
// help's way (the folder the switch named), or a restore of a copy of its database saved
// before, which knows by their lineage that the pictures in use are not its own, moves them
// aside and brings its own from that folder. Its own offers show their own pictures again
// and none of the share's; the share's data it leaves are moved aside in turn; a new offer
// takes an ID of its own and no picture. The help's way tried while the workstation still
// works on the share is refused, the shared database and pictures untouched.
TEST_P(RoundTrip, BackToItsOwnDataTheAgencysOffersShowTheirOwnPicturesAndNoneOfTheShares) {
  const WayBack way = GetParam();
  const bool anotherKey = way == WayBack::HelpsWayBackFromAShareOfAnotherKey;
  if (anotherKey) shareOfAnotherKey();
  agencyAndStationData();
  if (HasFatalFailure()) return;
  // A disk mounted on the pictures folder: the system refuses its rename with EBUSY; what
  // the folder holds goes and comes back, the folder itself stays where the disk is mounted.
  const bool mounted = way == WayBack::HelpsWayBackWithADiskMountedOnThePictures;
  const QString mountPoint = QFileInfo(pictures()).canonicalFilePath();
  if (mounted)
    platform::setFileMovesRenameFailureForTests(
        [mountPoint](const QString& from) { return QFileInfo(from).canonicalFilePath() == mountPoint ? EBUSY : 0; });
  const auto real = qScopeGuard([] { platform::setFileMovesRenameFailureForTests({}); });
  const ino_t folderItself = statOf(pictures()).st_ino;
  if (way == WayBack::PlainRestoreOfTheBackup) agency.saveToBackup();
  if (way == WayBack::ChosenRestoreOfACopy) agency.saveTo(folder.path() + "/stick");
  const QString first = nextAside(folder.path());
  agency.switchToNetwork(stationDb(), first,
                         QString::fromUtf8("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 1"),
                         anotherKey ? keyQuestion() : QString());
  if (way == WayBack::HelpsWayBackTriedOnTheShare) {
    const QString shared = testing_support::databaseContents(stationDb());
    dialogs.expectFile(DialogKind::Open, first + "/db/curenta.mdb");
    MDIForm1& m = agency.main();
    boxes.expect(kIreversibila, platform::vbYes, "INFO")
        .expect(u("Baza de date NU a fost restauratã: dosarul '") + first +
                    u("' tine datele acestui calculator, mutate deoparte, iar programul lucreazã acum pe baza de date "
                      "din retea '") +
                    stationDb() +
                    u("', folositã de toate statiile de lucru, pe care restaurarea ar înlocui-o cu ele! Pentru a "
                      "aduce înapoi datele acestui calculator alegeti întâi Utilitãti - Reconectare la baza de date - "
                      "Ruleazã local (programul se reporneste), apoi reluati restaurarea alegând acelasi fisier. Nu "
                      "a fost schimbat nimic."),
                platform::vbOK, "STOP");
    m.xxxhard_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(m.isLoaded()) << "the program goes on";
    agency.stop();
    EXPECT_EQ(testing_support::databaseContents(stationDb()), shared) << "the shared database is untouched";
    EXPECT_EQ(storedPictures(stationPictures() + "/", own), QList<QByteArray>{md5Of(stationPhoto)});
    EXPECT_FALSE(QFileInfo::exists(station.path() + "/Prog/backup")) << "nothing of the share moved";
  }
  agency.switchToLocal();  // nothing of its own here to move: a copy of the share's
  EXPECT_EQ(storedPictures(pictures() + "/", own), QList<QByteArray>{md5Of(stationPhoto)});

  const QString second = nextAside(folder.path());
  const QString movedThere = QString::fromUtf8("baze de date: curenta.mdb; numãr de imagini: 1");
  const QString anotherDatabases =
      u("\r\nImaginile din dosarul '") + pictures() +
      u("' erau ale altei baze de date, nu ale celei restaurate: de aceea au fost mutate împreunã cu datele "
        "înlocuite.");
  switch (way) {
    case WayBack::HelpsWayBack:
    case WayBack::HelpsWayBackWithADiskMountedOnThePictures:
    case WayBack::HelpsWayBackTriedOnTheShare:
    case WayBack::HelpsWayBackFromAShareOfAnotherKey:
      // With its streets database, and its key where this computer has the share's now.
      agency.restoreFrom(first + "/db/curenta.mdb",
                         restoredKeeping(second, u("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 1"),
                                         QString(), first + "/imagini", 1) +
                             u("\r\nBaza de strãzi a bazei de date restaurate a fost adusã din '") + first +
                             u("/db/strazi.mdb'.") +
                             (anotherKey ? u("\r\nCheia bazei de date restaurate a fost copiatã din '") +
                                               keyFile(first) + u("' în '") + keyFile(folder.path()) +
                                               u("'; cheia de pânã acum a fost pãstratã împreunã cu datele "
                                                 "înlocuite.")
                                         : QString()));
      EXPECT_EQ(readAll(folder.streetsPath()), readAll(first + "/db/strazi.mdb")) << "its own streets database";
      break;
    case WayBack::PlainRestoreOfTheBackup:
      agency.restoreFromBackup(restoredKeeping(second, movedThere, QString(), first + "/imagini", 1) +
                               anotherDatabases);
      break;
    case WayBack::ChosenRestoreOfACopy:
      agency.restoreFrom(folder.path() + "/stick/curenta.mdb",
                         restoredKeeping(second, movedThere, QString(), first + "/imagini", 1) + anotherDatabases);
      break;
  }
  EXPECT_EQ(agency.folderNamed(), second);
  holdsTheAgencysData(folder.dbPath());
  everyOfferShowsItsOwn(folder.dbPath(), pictures(), agencyStored, {"PROPRIE"});
  EXPECT_FALSE(agency.shown("STATIE")) << "the share's offer is not the agency's";
  for (const QString& n : QDir(pictures()).entryList(QDir::Files | QDir::Hidden))
    EXPECT_NE(md5Of(pictures() + "/" + n), md5Of(stationPhoto)) << n.toStdString() << " is the share's";
  // The share's copy it replaced, with the share's picture, where the message says.
  {
    EXPECT_EQ(readAll(keyFile(second)), anotherKey ? kShareKey : kAgencyKey) << "the key that opens it beside it";
    platform::db::Database kept;
    ASSERT_TRUE(kept.open(second + "/db/curenta.mdb", *platform::db::databasePasswordIn(second)));
    EXPECT_EQ(kept.scalar("select cod from vanzari where ID = ?", {own}).toString(), "STATIE");
  }
  EXPECT_EQ(md5Of(second + "/imagini/" + picture()), md5Of(stationPhoto));
  // The folder taken back from is left as it was: its database and its picture.
  EXPECT_EQ(md5Of(first + "/imagini/" + picture()), md5Of(ownPhoto));
  holdsTheAgencysData(first + "/db/curenta.mdb");

  const qlonglong added = agency.add("DUPA", {});
  EXPECT_GT(added, own);
  EXPECT_EQ(agency.shown("DUPA"), QList<QByteArray>{});
  if (mounted) EXPECT_EQ(statOf(pictures()).st_ino, folderItself) << "the folder itself never moved";
}

INSTANTIATE_TEST_SUITE_P(EachWayBack, RoundTrip,
                         ::testing::Values(WayBack::HelpsWayBack, WayBack::HelpsWayBackTriedOnTheShare,
                                           WayBack::HelpsWayBackFromAShareOfAnotherKey,
                                           WayBack::PlainRestoreOfTheBackup, WayBack::ChosenRestoreOfACopy,
                                           WayBack::HelpsWayBackWithADiskMountedOnThePictures),
                         wayName);

// A share made with another key whose key file is not beside it: the switch says that the
// keys differ and which file to copy there, and changes nothing: this computer's key, its
// data and the location stay.
TEST_F(RoundTrip, AShareOfAnotherKeyWithoutItsKeyFileIsRefusedWithTheFileToCopy) {
  shareOfAnotherKey();
  agencyAndStationData();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(QFile::remove(keyFile(station.path() + "/Prog")));
  const QString data = testing_support::databaseContents(folder.dbPath());
  agency.main();
  reconectare_la_baza_de_date();
  ASSERT_TRUE(ui::isLoaded<Form12>());
  Form12& w = ui::form<Form12>();
  w.Option7->setValue(true);
  dialogs.expectFile(DialogKind::Open, stationDb());
  boxes.expect(u("Baza de date '") + stationDb() + u("' nu se deschide cu cheia din fisierul '") +
                   keyFile(folder.path()) + u("', a acestui calculator: cheile diferã, iar fisierul cu cheia ei '") +
                   keyFile(station.path() + "/Prog") + u("' lipseste de pe partajare sau nu o deschide! Copiati în '") +
                   station.path() + u("/Prog/setari' fisierul setari/baza_date.ini al statiei de lucru care a creat "
                                      "baza de date, apoi alegeti din nou 'Ruleazã în retea': programul preia cheia "
                                      "de acolo si pãstreazã cheia acestui calculator împreunã cu datele locale pe "
                                      "care le mutã deoparte. Nu copiati fisierul peste '") +
                   keyFile(folder.path()) +
                   u("': fãrã el baza de date a acestui calculator si copiile ei nu se mai deschid. Locatia bazei de "
                     "date nu a fost schimbatã!"),
               platform::vbOK, "STOP");
  w.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(w.am_dat_click);
  w.Command4_Click();
  agency.stop();
  EXPECT_EQ(readAll(keyFile(folder.path())), kAgencyKey);
  EXPECT_EQ(citeste_locatia(), folder.dbPath());
  EXPECT_EQ(testing_support::databaseContents(folder.dbPath()), data);
  EXPECT_EQ(storedPictures(pictures() + "/", own), QList<QByteArray>{md5Of(ownPhoto)});
  EXPECT_TRUE(QDir(folder.path() + "/backup").entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// A restore while the workstation works on the share replaces the database every
// workstation uses: its question says so, and the shared database replaced is kept on the
// share where the message says.
TEST_F(RoundTrip, ARestoreOnTheShareSaysItReplacesTheDatabaseEveryWorkstationUses) {
  agencyAndStationData();
  if (HasFatalFailure()) return;
  agency.switchToNetwork(stationDb(), nextAside(folder.path()),
                         QString::fromUtf8("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 1"));
  agency.saveToBackup();
  const QString added = "DUPA COPIE";
  ASSERT_GT(agency.add(added, {}), 0);
  agency.stop();
  const QString root = station.path() + "/Prog";
  const QString sharedAside = nextAside(root);
  agency.restoreFromBackup(restoredKeeping(sharedAside, "baze de date: curenta.mdb", stationPictures()));
  platform::db::Database kept;
  ASSERT_TRUE(kept.open(sharedAside + "/db/curenta.mdb"));
  EXPECT_EQ(kept.scalar("select count(*) from vanzari where cod = ?", {added}).toInt(), 1);
  platform::db::Database shared;
  ASSERT_TRUE(shared.open(stationDb()));
  EXPECT_EQ(shared.scalar("select count(*) from vanzari where cod = ?", {added}).toInt(), 0) << "the copy restored";
  EXPECT_EQ(storedPictures(stationPictures() + "/", own), QList<QByteArray>{md5Of(stationPhoto)});
}

namespace {

class MovesAside : public AgencyAndStation {};

// A crash in the middle of a write of the database at `db`: its file with part of the
// write, the journal that undoes it beside it. The rows committed before, as text.
QString crashInTheMiddleOfAWrite(const QString& db) {
  const QString committed = testing_support::databaseContents(db);
  const QString scratch = db + ".scratch";
  EXPECT_TRUE(QFile::copy(db, scratch));
  {
    platform::db::Database w;
    EXPECT_TRUE(w.open(scratch));
    sqlite3_exec(w.handle(), "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);
    EXPECT_TRUE(w.beginImmediate());
    for (int i = 0; i < 400; ++i)
      w.execute("insert into zona (zona) values (?)", {QString("Z%1 %2").arg(i).arg(QString(200, 'x'))});
    // The files as they lie now, mid-write: what a killed program leaves.
    QFile::remove(db);
    EXPECT_TRUE(QFile::copy(scratch, db));
    EXPECT_TRUE(QFile::copy(scratch + "-journal", db + "-journal"));
    w.rollback();
  }
  QFile::remove(scratch);
  return committed;
}

}  // namespace

// A database of db/ with its journal (another program killed in the middle of a write to
// it; the program itself never opens it): the switch to the network moves the journal with
// it, so the database kept opens as it was committed, and nothing of it stays behind.
TEST_F(MovesAside, ADatabaseGoesWithItsJournal) {
  const QString old = folder.path() + "/db/VECHE.MDB";
  ASSERT_TRUE(QFile::copy(folder.dbPath(), old));
  const QString committed = crashInTheMiddleOfAWrite(old);
  ASSERT_FALSE(committed.isEmpty());
  {
    // Without its journal the file is not what was committed: the journal matters.
    QTemporaryDir alone;
    ASSERT_TRUE(QFile::copy(old, alone.path() + "/curenta.mdb"));
    ASSERT_NE(testing_support::databaseContents(alone.path() + "/curenta.mdb"), committed);
  }
  const QByteArray file = maintenance_testing::readAll(old), journal = maintenance_testing::readAll(old + "-journal");
  for (const bool otherDisk : {false, true}) {
    SCOPED_TRACE(otherDisk ? "to another disk" : "on one disk");
    platform::setFileMovesCopyForTests(otherDisk);
    const QString aside = nextAside(folder.path());
    agency.switchToNetwork(stationDb(), aside,
                           QString::fromUtf8("baze de date: VECHE.MDB, curenta.mdb, strazi.mdb"));
    EXPECT_EQ(maintenance_testing::readAll(aside + "/db/VECHE.MDB-journal"), journal) << "the journal went with it";
    EXPECT_EQ(testing_support::databaseContents(aside + "/db/VECHE.MDB"), committed);
    EXPECT_TRUE(QDir(folder.path() + "/db").entryList({"*.mdb", "*-journal"}, QDir::Files | QDir::Hidden).isEmpty())
        << "nothing of a database stays behind";
    // Again, from the same state.
    agency.stop();
    for (const QString& n : QDir(aside + "/db").entryList(QDir::Files)) {
      if (n.startsWith("VECHE")) continue;
      ASSERT_TRUE(QFile::rename(aside + "/db/" + n, folder.path() + "/db/" + n));
    }
    maintenance_testing::writeAll(old, file);
    maintenance_testing::writeAll(old + "-journal", journal);
    ASSERT_TRUE(scrie_cale_db(folder.dbPath()));
  }
}

// A copy to another disk that reads back other bytes than were read (a fault on the way to
// the disk) is no copy: the switch is refused with that reason and nothing moves.
TEST_F(MovesAside, ACopyToAnotherDiskThatDiffersIsRefusedAndNothingMoves) {
  agencyAndStationData();
  if (HasFatalFailure()) return;
  agency.stop();
  platform::setFileMovesCopyForTests(true);
  platform::setFileMovesReadBackForTests([this](const QString& copy, QByteArray& bytes) {
    if (copy.endsWith("/" + picture()) && !bytes.isEmpty()) bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
  });
  const QByteArray location = maintenance_testing::readAll(folder.path() + "/setari/source.src");
  const QString dbBefore = testing_support::databaseContents(folder.dbPath());
  const QString aside = nextAside(folder.path());
  Form12& w = [&]() -> Form12& {
    agency.main();
    reconectare_la_baza_de_date();
    return ui::form<Form12>();
  }();
  w.Option7->setValue(true);
  dialogs.expectFile(DialogKind::Open, stationDb());
  boxes.expect(u("Datele locale ale acestui calculator nu au putut fi mutate în dosarul '") + aside +
                   u("' (copia '") + aside + "/imagini/" + picture() +
                   u("' nu este la fel cu fisierul copiat (eroare de citire sau scriere pe disc))! Locatia bazei de date "
                     "nu a fost schimbatã, iar fisierele au rãmas la locul lor."),
               platform::vbOK, "STOP");
  w.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(w.am_dat_click);
  EXPECT_EQ(maintenance_testing::readAll(folder.path() + "/setari/source.src"), location);
  EXPECT_EQ(testing_support::databaseContents(folder.dbPath()), dbBefore);
  EXPECT_EQ(md5Of(pictures() + "/" + picture()), md5Of(ownPhoto));
  EXPECT_EQ(QDir(pictures()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{picture()});
  EXPECT_FALSE(QFileInfo::exists(aside));
  EXPECT_TRUE(QDir(folder.path() + "/db").entryList({"*.tx-*", ".*.tx-*"}, QDir::Files | QDir::Hidden).isEmpty());
  ui::unload<Form12>();
}

namespace {

// The child's side of a move killed part-way: the local data moved aside as the switch to
// the network moves them, each file copied as to another disk, the process killed when the
// copy of the file named by TX_KILL_FILE is read back, or, for "incheie", once the move is
// final and before the originals go, or, for "locatia", once the location TX_LOCATION is
// written (before the move is ended).
TEST(MoveKilledChild, DISABLED_Run) {
  const QString folderPath = qEnvironmentVariable("TX_KILL_FOLDER");
  const QString killAt = qEnvironmentVariable("TX_KILL_FILE");
  ASSERT_FALSE(folderPath.isEmpty());
  platform::setProgramFolder(folderPath);
  setDataAsideClockForTests([] { return QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)); });
  platform::setFileMovesCopyForTests(true);
  platform::setFileMovesReadBackForTests([killAt](const QString& copy, QByteArray&) {
    if (copy.endsWith("/" + killAt)) ::raise(SIGKILL);
  });
  platform::setFileMovesFinishingForTests([killAt] {
    if (killAt == "incheie") ::raise(SIGKILL);
  });
  MutareDeoparte mutare(MutareDeoparte::Ce::DateLocale);
  const QString location = qEnvironmentVariable("TX_LOCATION");
  if (!location.isEmpty()) mutare.locatia_dupa(location);
  ASSERT_TRUE(mutare.muta());
  if (killAt == "locatia") {
    ASSERT_TRUE(scrie_cale_db(location));
    ::raise(SIGKILL);
  }
  mutare.incheie();
}

}  // namespace

// The program killed while it moves the local data to another disk (the pictures half
// copied, or the database), or once the move was final or the switch had written its
// location: the next start undoes the move,
// every file whole back at its place and the copies begun gone, or finishes it, every file
// whole in the folder of backup/ and nothing left beside the originals' places; it says
// which, once, and no ".tx-mutat" stays.
TEST_F(MovesAside, AMoveKilledPartWayIsUndoneOrFinishedByTheNextStart) {
  for (const char* name : {"@1@1.jpg", "@1@2.jpg", "@1@3.jpg"}) {
    QFile f(pictures() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(20000 + int(std::strlen(name)), name[3]));
  }
  std::map<QString, QByteArray> before;  // path under the program folder -> md5
  for (const char* sub : {"db", "imagini"})
    for (const QString& n : QDir(folder.path() + "/" + sub).entryList({"*.mdb", "*.jpg"}, QDir::Files))
      before[QString(sub) + "/" + n] = md5Of(folder.path() + "/" + sub + "/" + n);
  ASSERT_EQ(before.size(), 5u);
  const QString aside = nextAside(folder.path());
  const QString undone =
      u("Programul s-a oprit în timpul unei operatii care muta datele în dosarul '") + aside +
      u("' (o schimbare a modului de operare sau o restaurare), înainte ca ea sã se încheie. La aceastã pornire "
        "operatia a fost anulatã: fiecare fisier mutat a fost pus înapoi, întreg, la locul lui, iar copiile începute "
        "au fost înlãturate. Datele sunt cele de dinainte de operatie; reluati operatia dacã doriti.");
  const QString finished = u("Programul s-a oprit la sfârsitul unei operatii care a mutat datele în dosarul '") + aside +
                           u("'. La aceastã pornire mutarea a fost încheiatã: datele mutate se aflã întregi în acel "
                             "dosar, iar locul lor vechi a fost eliberat.");
  const auto leftovers = [&] {
    QStringList found;
    for (const QString& f : {folder.path(), folder.path() + "/db", pictures()})
      for (const QString& n : QDir(f).entryList({"*.tx-*"}, QDir::AllEntries | QDir::Hidden)) found << f + "/" + n;
    return found;
  };
  for (const char* killAt : {"curenta.mdb", "@1@2.jpg", "@1@3.jpg", "locatia", "incheie"}) {
    SCOPED_TRACE(killAt);
    const bool located = std::strcmp(killAt, "locatia") == 0;
    const bool final = located || std::strcmp(killAt, "incheie") == 0;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TX_KILL_FOLDER", folder.path());
    env.insert("TX_KILL_FILE", killAt);
    env.insert("TX_LOCATION", stationDb());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MoveKilledChild.DISABLED_Run", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "killed";
    ASSERT_TRUE(QFileInfo::exists(aside + "/mutare_neterminata.txt"));
    boxes.expect(final ? finished : undone, platform::vbOK, "INFO");
    if (final && !located) boxes.expect(u("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbOK, "Eroare de conectare");
    start();
    EXPECT_EQ(boxes.pending(), 0);
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
    testing_support::resetProgramState();
    EXPECT_EQ(leftovers(), QStringList{}) << "nothing beside the originals' places";
    for (const auto& [path, md5] : before) {
      const QString here = folder.path() + "/" + path, there = aside + "/" + path;
      EXPECT_EQ(md5Of(final ? there : here), md5) << path.toStdString() << " whole at its place";
      EXPECT_FALSE(QFileInfo::exists(final ? here : there)) << path.toStdString() << " in one place";
    }
    EXPECT_EQ(QFileInfo::exists(aside), final) << "a move undone leaves no folder";
    EXPECT_FALSE(QFileInfo::exists(aside + "/mutare_neterminata.txt"));
    if (located) {
      // Back as before, for the next point.
      for (const auto& [path, md5] : before) ASSERT_TRUE(QFile::rename(aside + "/" + path, folder.path() + "/" + path));
      ASSERT_TRUE(QDir(aside).removeRecursively());
      ASSERT_TRUE(scrie_cale_db(folder.dbPath()));
      continue;
    }
    if (!final) {
      // Said once: the next start has nothing to say.
      start();
      EXPECT_EQ(boxes.pending(), 0);
      testing_support::unloadAllWindows();
      platform::releaseSingleInstance();
      testing_support::resetProgramState();
    }
  }
}

namespace {

// A folder holding a database with its pictures, but half made: a move into it that never
// ended (its journal), or a picture whose copy was cut short. A restore of its database is
// refused with the reason, and nothing changes here.
class HalfMadeFolder : public AgencyAndStation, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(HalfMadeFolder, IsNeverRestoredAsWhole) {
  agencyAndStationData();
  if (HasFatalFailure()) return;
  const QString half = folder.path() + "/stick/2024-03-01_10-20-30";
  ASSERT_TRUE(QDir().mkpath(half + "/db"));
  ASSERT_TRUE(QDir().mkpath(half + "/imagini"));
  ASSERT_TRUE(QFile::copy(stationDb(), half + "/db/curenta.mdb"));
  ASSERT_TRUE(QFile::copy(stationPhoto, half + "/imagini/" + picture()));
  const QString fault = GetParam();
  QString why;
  if (fault == "journal") {
    maintenance_testing::writeAll(half + "/mutare_neterminata.txt", "a move under way\n");
    why = u("dosarul '") + half + u("' nu este întreg: o mutare a datelor în el nu s-a încheiat (o numeste fisierul "
                                     "'mutare_neterminata.txt' din el)");
  } else {
    maintenance_testing::writeAll(half + "/imagini/.@9@1.jpg.tx-copie", QByteArray(100, 'x'));
    why = u("dosarul '") + half + u("/imagini' nu este întreg: fisierul '.@9@1.jpg.tx-copie' din el este o copie sau o "
                                     "mutare întreruptã");
  }
  const QString dbBefore = testing_support::databaseContents(folder.dbPath());
  const QStringList picturesBefore = QDir(pictures()).entryList(QDir::Files | QDir::Hidden);
  MDIForm1& m = agency.main();
  dialogs.expectFile(DialogKind::Open, half + "/db/curenta.mdb");
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(u("Baza de date NU a fost restauratã: ") + why +
                   u("! Restaurati dintr-un dosar întreg; o mutare întreruptã o încheie sau o anuleazã programul la "
                     "pornire. Baza de date existentã nu a fost modificatã."),
               platform::vbOK, "STOP");
  m.xxxhard_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(m.isLoaded());
  EXPECT_EQ(testing_support::databaseContents(folder.dbPath()), dbBefore);
  EXPECT_EQ(QDir(pictures()).entryList(QDir::Files | QDir::Hidden), picturesBefore);
  EXPECT_EQ(md5Of(pictures() + "/" + picture()), md5Of(ownPhoto));
  EXPECT_EQ(nextAside(folder.path()), folder.path() + "/backup/2024-03-01_10-20-30") << "nothing moved aside";
}

INSTANTIATE_TEST_SUITE_P(Faults, HalfMadeFolder, ::testing::Values("journal", "cut_copy"));

namespace {

// The bar's values as painted: from the start to the end, never back.
void aBarThatMoves(const QList<int>& painted, int maximum) {
  ASSERT_FALSE(painted.isEmpty()) << "the bar is shown";
  EXPECT_EQ(painted.last(), maximum) << "everything copied";
  EXPECT_GE(QSet<int>(painted.begin(), painted.end()).size(), 3) << "the bar moves";
  EXPECT_TRUE(std::is_sorted(painted.begin(), painted.end()));
}

}  // namespace

// A move to another disk and the pictures a restore brings take as long as their bytes: the
// wait panel says what is done and its bar follows the bytes copied, as the compaction's
// does; both go once the work is done.
TEST_F(MovesAside, CopiesToAnotherDiskShowTheirProgress) {
  agencyAndStationData();
  if (HasFatalFailure()) return;
  for (int k = 1; k <= 8; ++k) {
    const QByteArray big(300 * 1024, char('a' + k));
    maintenance_testing::writeAll(pictures() + QStringLiteral("/@%1@%2.jpg").arg(own).arg(k + 1), big);
    maintenance_testing::writeAll(stationPictures() + QStringLiteral("/@%1@%2.jpg").arg(own).arg(k + 1), big + "s");
  }
  platform::setFileMovesCopyForTests(true);
  {
    // The share's database restored here, with its pictures.
    const QString aside = nextAside(folder.path());
    MDIForm1& m = agency.main();
    ASSERT_TRUE(testing_support::waitUntil([&] { return m.windowHandle() && m.windowHandle()->isExposed(); }));
    // What the wait frame's bar shows each time it is painted, under which text.
    QMap<QString, QList<int>> painted;
    PaintWatch watch(m.ProgressBar2, [&] { painted[m.Label9->caption()] << m.ProgressBar2->value(); });
    dialogs.expectFile(DialogKind::Open, stationDb());
    boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
    boxes.expect(restoredKeeping(aside, u("baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 9"), QString(),
                                 stationPictures(), 9) +
                     u("\r\nBaza de strãzi a bazei de date restaurate a fost adusã din '") + station.path() +
                     u("/Prog/db/strazi.mdb'."),
                 platform::vbOK, "INFO");
    m.xxxhard_Click();
    EXPECT_EQ(boxes.pending(), 0);
    for (const char* text : {"Mutarea datelor înlocuite ...", "Aducerea imaginilor bazei de date restaurate ..."}) {
      SCOPED_TRACE(text);
      aBarThatMoves(painted.value(u(text)), m.ProgressBar2->maximum());
    }
    agency.stop();
  }
  // Then the switch to the network, the local data moved to another disk.
  const QString aside = nextAside(folder.path());
  agency.main();
  reconectare_la_baza_de_date();
  Form12& w = ui::form<Form12>();
  ASSERT_TRUE(testing_support::waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
  w.Option7->setValue(true);
  QList<int> painted;
  QStringList said;
  PaintWatch watch(w.ProgressBar1, [&] {
    painted << w.ProgressBar1->value();
    said << w.Label1->caption();
  });
  dialogs.expectFile(DialogKind::Open, stationDb());
  boxes.expect(u("Conexiunea la baza de date s-a fãcut cu succes!\r\nDatele locale ale acestui calculator nu au fost "
                 "sterse: au fost mutate în dosarul '") +
                   aside + u("' (baze de date: curenta.mdb, strazi.mdb; numãr de imagini: 9)."),
               platform::vbOK, "INFO");
  w.Command3_Click();
  EXPECT_EQ(boxes.pending(), 0);
  aBarThatMoves(painted, w.ProgressBar1->maximum());
  EXPECT_EQ(QSet<QString>(said.begin(), said.end()), QSet<QString>{u("Asteptati! Mutarea datelor locale ...")});
  EXPECT_FALSE(w.Picture3->isVisible()) << "the wait panel goes";
  boxes.expect("Programul trebuie repornit!", platform::vbOK, "INFO");
  w.Command4_Click();
}
