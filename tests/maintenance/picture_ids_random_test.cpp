// A small agency's day, drawn at random from a seed: offers added with pictures, changed
// (pictures dropped and added), deleted; the database saved to the backup folder and to a
// stick, each restored, compacted; the program switched to the database of another
// workstation and back to a local copy of it. After every step every offer of the database
// the program works on shows exactly the pictures added to it and not dropped since (read
// by md5: the offer's files as the program finds them, and through the entry panel's strip
// for the offer of the step and for one other), and every new offer takes an ID never
// handed out before. A failure prints the seed and the steps up to it:
//
//   TX_PICTURE_ROADS_SEED=<seed> TX_PICTURE_ROADS_STEPS=<n> test_maintenance
//       --gtest_filter='Seeds/PictureRoadsSeed.*/0'
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "maintenance/data_aside.h"
#include "maintenance/data_lineage.h"
#include "picture_roads.h"
#include "support/network_share.h"

using namespace maintenance_testing;
using namespace picture_roads;

namespace {

// What the agency should find: the offers of each database file (the test's own; the
// fixture's offers are in every one), the pictures of each offer in each pictures folder,
// and every ID ever handed out with its offer's code.
struct Agentie {
  bool inRetea = false;
  std::map<QString, std::set<qlonglong>> baze;  // "local", "statie", "backup", "stick"
  std::map<QString, std::map<qlonglong, QList<QByteArray>>> imagini;  // "local", "statie"
  std::map<qlonglong, QString> coduri;
  // The pictures of each pictures folder moved aside into backup/ (by its path).
  std::map<QString, std::map<qlonglong, QList<QByteArray>>> deoparte;
  QString vie() const { return inRetea ? QStringLiteral("statie") : QStringLiteral("local"); }
};

class PictureRoads : public MaintenanceTest {
 protected:
  PictureRoads() {
    // The other workstation: a copy of the program's database and streets on its share,
    // with a pictures folder of its own.
    for (const char* sub : {"Prog/db", "Prog/imagini"}) QDir(station.path()).mkpath(QLatin1String(sub));
    EXPECT_TRUE(QFile::copy(folder.dbPath(), stationDb()));
    EXPECT_TRUE(QFile::copy(folder.streetsPath(), station.path() + "/Prog/db/strazi.mdb"));
    testing_support::mountShares({{station.path(), testing_support::kNfs}});
    platform::db::Database d = folder.open();
    platform::db::Recordset rs = d.openRecordset("select ID from vanzari");
    for (int i = 0; i < rs.recordCount(); ++i) fixtureOffers.insert(rs.value(i, 0).toLongLong());
  }
  ~PictureRoads() override {
    agency.stop();
    platform::setMountInfoForTests({});
  }
  QString stationDb() const { return station.path() + "/Prog/db/curenta.mdb"; }
  QString picturesOf(const QString& where) const {
    return where == "local" ? folder.path() + "/imagini/" : station.path() + "/Prog/imagini/";
  }
  QString dbOf(const QString& where) const { return where == "local" ? folder.dbPath() : stationDb(); }
  QString stick() const { return folder.path() + "/stick"; }

  // One step drawn from what the agency can do now; its line for the printed sequence.
  QString step(QRandomGenerator& r, Agentie& a, QString& touched) {
    const QString vie = a.vie();
    std::set<qlonglong>& live = a.baze[vie];
    auto& pics = a.imagini[vie];
    auto newPhotos = [&](int n) {
      QStringList out;
      for (int i = 0; i < n; ++i) {
        ++photoCount;
        out << photo(folder.path() + "/poze", photoCount, QStringList{"jpg", "bmp", "png"}.at(photoCount % 3));
      }
      return out;
    };
    auto md5s = [](const QStringList& files) {
      QList<QByteArray> out;
      for (const QString& f : files) out << md5Of(f);
      return out;
    };
    const int roll = r.bounded(100);
    if (roll < 28 || live.empty()) {
      const QString code = QStringLiteral("A%1").arg(++codeCount, 3, 10, QLatin1Char('0'));
      const QStringList files = newPhotos(r.bounded(4));
      const qlonglong id = agency.add(code, files);
      EXPECT_EQ(a.coduri.count(id), 0u) << "ID " << id << " handed out again, had offer "
                                        << a.coduri[id].toStdString();
      a.coduri[id] = code;
      live.insert(id);
      pics[id] = md5s(files);
      touched = code;
      return QStringLiteral("add %1 (ID %2) with %3 pictures").arg(code).arg(id).arg(files.size());
    }
    const qlonglong some = *std::next(live.begin(), r.bounded(int(live.size())));
    if (roll < 48) {
      QList<QByteArray>& shown = pics[some];
      QList<int> drop;
      QList<QByteArray> kept;
      for (int i = 0; i < shown.size(); ++i) {
        if (r.bounded(3) == 0)
          drop << i;
        else
          kept << shown[i];
      }
      const QStringList added = newPhotos(r.bounded(3));
      agency.modify(a.coduri[some], drop, added);
      shown = kept + md5s(added);
      touched = a.coduri[some];
      return QStringLiteral("modify %1: %2 dropped, %3 added").arg(a.coduri[some]).arg(drop.size()).arg(added.size());
    }
    if (roll < 58) {
      agency.remove(a.coduri[some]);
      live.erase(some);
      pics[some].clear();
      return QStringLiteral("delete %1").arg(a.coduri[some]);
    }
    if (roll < 65) {
      agency.saveToBackup();
      a.baze["backup"] = live;
      return QStringLiteral("save to the backup folder");
    }
    if (roll < 72) {
      agency.saveTo(stick());
      a.baze["stick"] = live;
      return QStringLiteral("save to the stick");
    }
    if (roll < 78 && a.baze.count("backup")) {
      agency.restoreFromBackup(restoreMessage(a, folder.path() + "/backup/curenta.mdb"));
      live = a.baze["backup"];
      return QStringLiteral("restore the backup folder's copy");
    }
    if (roll < 84 && a.baze.count("stick")) {
      agency.restoreFrom(stick() + "/curenta.mdb", restoreMessage(a, stick() + "/curenta.mdb"));
      live = a.baze["stick"];
      return QStringLiteral("restore the stick's copy");
    }
    if (roll < 89) {
      agency.compact();
      a.baze["backup"] = live;
      return QStringLiteral("compact");
    }
    if (!a.inRetea) {
      // The local database and the local pictures are moved aside into a dated folder of
      // backup/, each of them there whole; the station's are worked on.
      const QString movedTo = nextAside(folder.path());
      QStringList files = QDir(picturesOf("local")).entryList(QDir::Files | QDir::Hidden);
      files.removeAll(kFisierNeam);  // the folder's lineage, no picture
      const int pictures = int(files.size());
      agency.switchToNetwork(stationDb(), movedTo,
                             QString::fromUtf8("baze de date: curenta.mdb, strazi.mdb") +
                                 (pictures ? QString::fromUtf8("; numãr de imagini: %1").arg(pictures) : QString()));
      for (const auto& [id, md5s] : a.imagini["local"])
        for (const QByteArray& m : md5s) {
          bool kept = false;
          for (const QString& n : QDir(movedTo + "/imagini").entryList(QDir::Files))
            kept = kept || md5Of(movedTo + "/imagini/" + n) == m;
          EXPECT_TRUE(kept) << "a picture of ID " << id << " is not in " << movedTo.toStdString();
        }
      a.deoparte[movedTo + "/imagini"] = a.imagini["local"];
      a.baze.erase("local");
      a.imagini["local"].clear();
      a.inRetea = true;
      return QStringLiteral("switch to the station's database");
    }
    // The station's database and every picture file of its folder copied here.
    agency.switchToLocal();
    a.baze["local"] = a.baze["statie"];
    a.imagini["local"] = a.imagini["statie"];
    a.inRetea = false;
    return QStringLiteral("switch to a local copy");
  }

  // The picture files of a folder (its lineage file is none).
  static int pictureFiles(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.removeAll(kFisierNeam);
    return int(files.size());
  }

  // What a restore of the copy `source` over the database worked on says, and the pictures
  // the agency then finds in its pictures folder: a copy whose lineage (read from the files)
  // is not that of the pictures in use moves them aside with the database, and brings its
  // own from the newest folder of backup/ that holds them, if one does.
  QString restoreMessage(Agentie& a, const QString& source) {
    const QString vie = a.vie();
    QString root = dbOf(vie);
    root.chop(QStringLiteral("/db/curenta.mdb").size());
    const QString pics = root + "/imagini";
    const int neam = neam_baza(source);
    const int neamImagini = neam_imagini(pics);
    const QString aside = nextAside(root);
    if (!neam || !neamImagini || neam == neamImagini)
      return restoredKeeping(aside, "baze de date: curenta.mdb", pics);
    const QString brought = imagini_din_backup(root + "/backup", neam);
    const int here = pictureFiles(pics);
    a.deoparte[aside + "/imagini"] = a.imagini[vie];
    EXPECT_TRUE(brought.isEmpty() || a.deoparte.count(brought)) << brought.toStdString();
    a.imagini[vie] = brought.isEmpty() || !a.deoparte.count(brought) ? std::map<qlonglong, QList<QByteArray>>{}
                                                                     : a.deoparte.at(brought);
    QString text = restoredKeeping(aside,
                                   u("baze de date: curenta.mdb") +
                                       (here ? u("; numãr de imagini: %1").arg(here) : QString()),
                                   QString(), brought, brought.isEmpty() ? 0 : pictureFiles(brought)) +
                   u("\r\nImaginile din dosarul '") + pics +
                   u("' erau ale altei baze de date, nu ale celei restaurate: de aceea au fost mutate împreunã cu "
                     "datele înlocuite.");
    if (brought.isEmpty())
      text += u(" Imaginile bazei de date restaurate nu au fost gãsite în dosarele din '") + root +
              u("/backup': ofertele ei nu aratã deocamdatã nicio imagine.");
    return text;
  }

  // Every offer of the database worked on shows the pictures the agency gave it; the offer
  // of the step and one other through the strip.
  void check(QRandomGenerator& r, const Agentie& a, const QString& touched) {
    const QString vie = a.vie();
    const std::set<qlonglong> own = a.baze.at(vie);
    std::set<qlonglong> expected = own;
    expected.insert(fixtureOffers.begin(), fixtureOffers.end());
    std::set<qlonglong> stored;
    {
      platform::db::Database db;
      ASSERT_TRUE(db.open(dbOf(vie)));
      platform::db::Recordset rs = db.openRecordset("select ID from vanzari");
      for (int i = 0; i < rs.recordCount(); ++i) stored.insert(rs.value(i, 0).toLongLong());
    }
    EXPECT_EQ(stored, expected) << "the offers of the database worked on";
    const auto& pics = a.imagini.count(vie) ? a.imagini.at(vie) : std::map<qlonglong, QList<QByteArray>>{};
    auto want = [&](qlonglong id) { return pics.count(id) ? pics.at(id) : QList<QByteArray>{}; };
    agency.main();  // the program as the user finds it, its pictures folder set
    for (qlonglong id : stored)
      EXPECT_EQ(printable(storedPictures(picturesOf(vie), id)), printable(want(id))) << "offer " << id;
    QStringList throughTheStrip;
    if (!touched.isEmpty()) throughTheStrip << touched;
    if (!own.empty()) throughTheStrip << a.coduri.at(*std::next(own.begin(), r.bounded(int(own.size()))));
    for (const QString& code : throughTheStrip) {
      qlonglong id = 0;
      for (const auto& [i, c] : a.coduri)
        if (c == code && own.count(i)) id = i;
      if (!id) continue;
      const std::optional<QList<QByteArray>> shown = agency.shown(code);
      ASSERT_TRUE(shown) << code.toStdString() << " is not in the day's grid";
      EXPECT_EQ(printable(*shown), printable(want(id))) << "the strip of " << code.toStdString();
    }
  }

  void run(quint32 seed, int steps) {
    QRandomGenerator r(seed);
    Agentie a;
    a.baze["local"] = {};
    a.baze["statie"] = {};
    QStringList done;
    for (int k = 1; k <= steps; ++k) {
      QString touched;
      done << QStringLiteral("%1. ").arg(k) + step(r, a, touched);
      if (!HasFailure()) check(r, a, touched);
      if (qEnvironmentVariableIsSet("TX_PICTURE_ROADS_PRINT")) std::printf("%s\n", qPrintable(done.back()));
      if (HasFailure()) {
        ADD_FAILURE() << "seed " << seed << ", the steps up to the failure:\n"
                      << done.join("\n").toStdString();
        return;
      }
    }
  }

  QTemporaryDir station;
  Agency agency{boxes, dialogs};
  std::set<qlonglong> fixtureOffers;
  int photoCount = 0;
  int codeCount = 0;
};

}  // namespace

class PictureRoadsSeed : public PictureRoads, public ::testing::WithParamInterface<quint32> {};

TEST_P(PictureRoadsSeed, EveryOfferShowsThePicturesAddedToItWhateverRoadReplacedTheDatabase) {
  const QByteArray replay = qgetenv("TX_PICTURE_ROADS_SEED");
  const int steps = qEnvironmentVariableIsSet("TX_PICTURE_ROADS_STEPS")
                        ? qEnvironmentVariableIntValue("TX_PICTURE_ROADS_STEPS")
                        : 150;
  run(replay.isEmpty() ? GetParam() : replay.toUInt(), steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PictureRoadsSeed, ::testing::Values(971u, 20240301u));
