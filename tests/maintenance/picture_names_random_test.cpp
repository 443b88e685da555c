// A pictures folder holding, beside the offers' own pictures, names of every kind drawn at
// random from a seed: numbers of every length from one digit to twenty-five, with leading
// zeros, with a sign, without an extension, folders and links (to a picture, to nothing,
// to a folder) under picture names, in the pictures folder and in the one of the pictures
// of no offer beside it. Every offer added ("Adãugare") takes the ID after the highest of
// what the database has handed out and of every name that can be an ID the program hands
// out after it (judged here from how the test made each name), so never an ID beyond
// 2,147,483,647 because of a name; every offer, those of an older numbering above 2^53
// among them, is found by its own ID in the day's grid and loaded ("Preluare date din
// tabel") with its own pictures, and a "Modificare" of one is stored on that one. A failure
// prints the seed and the steps up to it:
//
//   TX_PICTURE_NAMES_SEED=<seed> test_maintenance --gtest_filter='Seeds/PictureNamesSeed.*/0'
#include <QRandomGenerator>
#include <map>

#include "picture_roads.h"

using namespace maintenance_testing;
using namespace picture_roads;

namespace {

// The highest ID the program hands out (a long integer's), as the tests know it.
constexpr qlonglong kHighestId = 2147483647;

// A name the test put in a folder, and what it is by how it was made.
struct Name {
  QString text;
  bool countsAsId = false;  // a file (or a link to one) named "@" + an ID below kHighestId + "@" + a text with a dot
  qlonglong id = 0;
};

// Digits of a number below 10^length, without a leading zero (a one-digit number may be 0).
QString digits(QRandomGenerator& r, int length) {
  QString d = QString::number(length == 1 ? r.bounded(10) : 1 + r.bounded(9));
  while (d.size() < length) d += QChar(u'0' + r.bounded(10));
  return d;
}

class PictureNames : public MaintenanceTest {
 protected:
  PictureNames() {
    for (const char* sub : {"imagini", "imagini_fara_oferta", "poze", "alte"}) QDir(folder.path()).mkpath(sub);
    writeAll(folder.path() + "/alte/poza.jpg", "o poza a nimanui");
  }
  ~PictureNames() override { agency.stop(); }

  // One name of a drawn kind, made in one of the two folders.
  Name plant(QRandomGenerator& r) {
    const int length = r.bounded(1, 26);
    const QString number = digits(r, length);
    const int form = r.bounded(100);
    QString id = number;
    bool plain = true;  // "@" + the number alone + "@"
    if (form < 10 && number != "0") {
      id = QString(r.bounded(1, 3), u'0') + number;
      plain = false;
    } else if (form < 16) {
      id = (r.bounded(2) ? "+" : "-") + number;
      plain = false;
    }
    const QString rest = QStringList{"1.jpg", "2.bmp", "7", "1", "x.gif", "1.JPG", "3 (2).png", ".", "a.b"}.at(
        r.bounded(9));
    const bool withDot = rest.contains(u'.');
    const QString where = r.bounded(5) == 0 ? "/imagini_fara_oferta/" : "/imagini/";
    QString text = "@" + id + "@" + rest;
    const QString path = folder.path() + where + text;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return {};
    const int kind = r.bounded(100);
    bool aFile = true;
    if (kind < 10) {
      QDir().mkpath(path);
      aFile = false;
    } else if (kind < 20) {
      EXPECT_TRUE(QFile::link(folder.path() + "/alte/poza.jpg", path));
    } else if (kind < 25) {
      EXPECT_TRUE(QFile::link(folder.path() + "/alte/lipsa.jpg", path));
      aFile = false;
    } else if (kind < 30) {
      EXPECT_TRUE(QFile::link(folder.path() + "/alte", path));
      aFile = false;
    } else {
      writeAll(path, "o poza straina");
    }
    Name n;
    n.text = where.mid(1) + text;
    // Below 2,147,483,647 (ten digits at most, compared as text, the same length).
    const bool inRange = number.size() < 10 || (number.size() == 10 && number < QStringLiteral("2147483647"));
    n.countsAsId = plain && withDot && aFile && inRange;
    if (n.countsAsId) n.id = number.toLongLong();
    return n;
  }

  // What the database has handed out to offers: its counter or its highest row.
  qlonglong handedOut() {
    platform::db::Database db = folder.open();
    return std::max(db.scalar("select seq from sqlite_sequence where name = 'vanzari'").toLongLong(),
                    db.scalar("select max(ID) from vanzari").toLongLong());
  }

  void run(quint32 seed, int steps) {
    QRandomGenerator r(seed);
    QStringList done;
    qlonglong floor = 0;  // the highest name that counts
    std::map<QString, std::pair<qlonglong, QList<QByteArray>>> offers;  // by code: ID, pictures
    const auto failed = [&] {
      if (!HasFailure()) return false;
      ADD_FAILURE() << "seed " << seed << ", the steps up to the failure:\n" << done.join("\n").toStdString();
      return true;
    };
    int photos = 0;
    for (int step = 1; step <= steps; ++step) {
      QStringList planted;
      for (int k = r.bounded(1, 4); k > 0; --k) {
        const Name n = plant(r);
        if (n.text.isEmpty()) continue;
        planted << n.text + (n.countsAsId ? QStringLiteral(" (ID %1)").arg(n.id) : QString());
        if (n.countsAsId) floor = std::max(floor, n.id);
      }
      QStringList files;
      for (int k = r.bounded(3); k > 0; --k) {
        ++photos;
        files << photo(folder.path() + "/poze", photos, QStringList{"jpg", "bmp", "png"}.at(photos % 3));
      }
      const qlonglong before = handedOut();
      const QString code = QStringLiteral("N%1").arg(step, 3, 10, QLatin1Char('0'));
      done << QStringLiteral("%1. planted %2; added %3 with %4 pictures, %5 handed out before")
                  .arg(step)
                  .arg(planted.join(", "))
                  .arg(code)
                  .arg(files.size())
                  .arg(before);
      const qlonglong id = agency.add(code, files);
      done.back() += QStringLiteral(": ID %1").arg(id);
      EXPECT_EQ(id, std::max(before, floor) + 1) << "above every name that can be an ID, and nothing more";
      if (before < kHighestId) {
        EXPECT_LE(id, kHighestId) << "never beyond the highest ID because of a name";
      }
      QList<QByteArray> md5s;
      for (const QString& f : files) md5s << md5Of(f);
      offers[code] = {id, md5s};
      if (failed()) return;
    }
    // Two offers of an older numbering, beyond 2^53 and apart by one (one double), each
    // with a picture of its own, on the day of the others.
    for (const auto& [code, id] : {std::pair{QStringLiteral("VECHE1"), 1000000000000000000LL},
                                   std::pair{QStringLiteral("VECHE2"), 1000000000000000001LL}}) {
      platform::db::Database db = folder.open();
      ASSERT_EQ(db.execute("insert into vanzari (ID, data, cod, Optiune, anulare, tranzactionare) "
                           "values (?, ?, ?, '<VANZARE>', 'NU', 'NU')",
                           {id, QDate::currentDate(), code}),
                1);
      ++photos;
      const QString file = folder.path() + QStringLiteral("/imagini/@%1@1.jpg").arg(id);
      ASSERT_TRUE(QFile::copy(photo(folder.path() + "/poze", photos, "jpg"), file));
      offers[code] = {id, {md5Of(file)}};
    }
    done << "added VECHE1 and VECHE2 of an older numbering";
    agency.stop();  // the program started again: its day's grid reads them
    for (const auto& [code, offer] : offers) {
      SCOPED_TRACE(code.toStdString());
      const std::optional<QList<QByteArray>> shown = agency.shown(code);
      ASSERT_TRUE(shown) << "the offer is in the day's grid";
      EXPECT_EQ(printable(*shown), printable(offer.second)) << "offer " << offer.first;
      EXPECT_EQ(printable(storedPictures(folder.path() + "/imagini/", offer.first)), printable(offer.second));
    }
    if (failed()) return;
    // A Modificare of VECHE2, its picture dropped for a new one: stored on VECHE2 alone.
    ++photos;
    const QString replacement = photo(folder.path() + "/poze", photos, "bmp");
    agency.modify("VECHE2", {0}, {replacement});
    done << "modified VECHE2";
    EXPECT_EQ(printable(storedPictures(folder.path() + "/imagini/", offers["VECHE2"].first)),
              printable({md5Of(replacement)}));
    EXPECT_EQ(printable(storedPictures(folder.path() + "/imagini/", offers["VECHE1"].first)),
              printable(offers["VECHE1"].second));
    EXPECT_EQ(printable(*agency.shown("VECHE1")), printable(offers["VECHE1"].second));
    failed();
  }

  Agency agency{boxes, dialogs};
};

}  // namespace

class PictureNamesSeed : public PictureNames, public ::testing::WithParamInterface<quint32> {};

TEST_P(PictureNamesSeed, EveryNewOfferIsAboveTheNamesThatCanBeIdsAndEveryOfferShowsItsOwnPictures) {
  const QByteArray replay = qgetenv("TX_PICTURE_NAMES_SEED");
  run(replay.isEmpty() ? GetParam() : replay.toUInt(), 14);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PictureNamesSeed, ::testing::Values(3511u, 20261215u));
