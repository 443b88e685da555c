// A pictures folder holding, beside the offers' own pictures, names of every kind drawn at
// random from a seed: numbers of every length from one digit to twenty-five, with leading
// zeros, with a sign, without an extension, folders and links (to a picture, to nothing,
// to a folder) under picture names, in the pictures folder and in the one of the pictures
// of no offer beside it; last, names next to the highest ID the program hands out
// ("@2147483645@" to "@2147483648@", a drawn set of them). Every offer added ("Adãugare")
// takes the ID after the highest of what the database has handed out and of every name
// that is an ID the program hands out (judged here from how the test made each name), and
// never an ID beyond 2,147,483,647: when that leaves none, the add is refused with its own
// message, nothing stored and no picture left. Every offer, those of an older numbering
// above 2^53 among them, is found by its own ID in the day's grid and loaded ("Preluare
// date din tabel") with its own pictures only, and a "Modificare" of one is stored on that
// one. A failure prints the seed and the steps up to it:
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
  bool countsAsId = false;  // a file (or a link to one) named "@" + an ID up to kHighestId + "@" + a text with a dot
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
    // Up to 2,147,483,647 (ten digits at most, compared as text, the same length).
    const bool inRange = number.size() < 10 || (number.size() == 10 && number <= QStringLiteral("2147483647"));
    n.countsAsId = plain && withDot && aFile && inRange;
    if (n.countsAsId) n.id = number.toLongLong();
    return n;
  }

  // The names and contents of the pictures folder.
  std::map<QString, QByteArray> picturesFolder() {
    std::map<QString, QByteArray> out;
    const QString where = folder.path() + "/imagini/";
    for (const QString& n : QDir(where).entryList(QDir::Files | QDir::System, QDir::Name)) out[n] = md5Of(where + n);
    return out;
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
      addOne(QStringLiteral("N%1").arg(step, 3, 10, QLatin1Char('0')), files, floor, planted, offers, done);
      if (failed()) return;
    }
    // Names next to the highest ID: "@2147483645@" (which brings the numbering there) and a
    // drawn set of the next three, then offers added until the numbers run out.
    QStringList planted;
    for (qlonglong n = kHighestId - 2; n <= kHighestId + 1; ++n) {
      if (n != kHighestId - 2 && r.bounded(2) == 0) continue;
      const QString where = r.bounded(4) == 0 ? "imagini_fara_oferta/" : "imagini/";
      const QString text = where + QStringLiteral("@%1@a.jpg").arg(n);
      writeAll(folder.path() + "/" + text, "o poza straina " + QByteArray::number(n));
      planted << text;
      if (n <= kHighestId) floor = std::max(floor, n);
    }
    bool refused = false;
    for (int k = 1; k <= 4 && !refused; ++k) {
      ++photos;
      const QStringList files{photo(folder.path() + "/poze", photos, "jpg")};
      refused = !addOne(QStringLiteral("M%1").arg(k), files, floor, k == 1 ? planted : QStringList(), offers, done);
      if (failed()) return;
    }
    EXPECT_TRUE(refused) << "the numbers run out within four offers";
    EXPECT_LE(handedOut(), kHighestId) << "no ID beyond the highest";
    if (failed()) return;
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

  // A new offer with the code and the pictures, added with "Adãugare": stored with the ID
  // after the highest handed out and named (`floor`), or, when that is beyond the highest
  // ID, refused with its own message, nothing stored and no picture left. False when
  // refused.
  bool addOne(const QString& code, const QStringList& files, qlonglong floor, const QStringList& planted,
              std::map<QString, std::pair<qlonglong, QList<QByteArray>>>& offers, QStringList& done) {
    const qlonglong before = handedOut();
    const qlonglong expected = std::max(before, floor) + 1;
    done << QStringLiteral("%1. planted %2; added %3 with %4 pictures, %5 handed out before")
                .arg(done.size() + 1)
                .arg(planted.join(", "))
                .arg(code)
                .arg(files.size())
                .arg(before);
    if (expected > kHighestId) {
      const std::map<QString, QByteArray> folderBefore = picturesFolder();
      const qlonglong rows = Agency::live("select count(*) from vanzari").toLongLong();
      boxes.expect(QString::fromUtf8("Nu mai existã numere de identificare libere pentru oferte! Oferta nu a fost "
                                     "salvatã."),
                   platform::vbOK, "STOP");
      EXPECT_EQ(agency.add(code, files), 0) << "nothing stored";
      done.back() += ": refused";
      EXPECT_EQ(Agency::live("select count(*) from vanzari").toLongLong(), rows);
      EXPECT_EQ(handedOut(), before) << "the counter as it was";
      EXPECT_TRUE(picturesFolder() == folderBefore) << "no picture left";
      return false;
    }
    const qlonglong id = agency.add(code, files);
    done.back() += QStringLiteral(": ID %1").arg(id);
    EXPECT_EQ(id, expected) << "above every name that is an ID the program hands out, and nothing more";
    EXPECT_LE(id, kHighestId) << "never beyond the highest ID";
    QList<QByteArray> md5s;
    for (const QString& f : files) md5s << md5Of(f);
    offers[code] = {id, md5s};
    return true;
  }

  Agency agency{boxes, dialogs};
};

}  // namespace

class PictureNamesSeed : public PictureNames, public ::testing::WithParamInterface<quint32> {};

TEST_P(PictureNamesSeed, EveryNewOfferIsAboveTheNamesThatCanBeIdsAndEveryOfferShowsItsOwnPictures) {
  const QByteArray replay = qgetenv("TX_PICTURE_NAMES_SEED");
  run(replay.isEmpty() ? GetParam() : replay.toUInt(), 14);
}

// Next to the highest ID, 3511 draws "@2147483645@" and "@2147483648@" (the last two IDs
// handed out, then the refusal), 20261215 "@2147483645@" and "@2147483646@" (the last one
// handed out), 11 all four (the refusal at once: the next ID would be a stray picture's).
INSTANTIATE_TEST_SUITE_P(Seeds, PictureNamesSeed, ::testing::Values(3511u, 20261215u, 11u));
