// An offer's pictures found by their names: the index of the pictures folder takes the
// names of the listing pattern "@<ID>@*.*" of files alone; it reads the folder whole only
// when the folder changed (never again for an arrow key over a folder that did not), shows
// at once what another workstation added or removed, and a write, which reads the folder
// before its transaction, finds there what it needs and writes its own copies into the
// index, so that the next write reads nothing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <limits>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "images/picture_files.h"
#include "images/picture_index.h"
#include "support/wait_until.h"

namespace {

void touch(const QString& path, const QByteArray& bytes = "x") {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// The folder looked at, and again once a step of its clock has passed: a reading made then
// comes a step after the folder's last change (which was made by the time it was first
// seen), so what it read is final.
void settleFolder(const QString& folder) {
  (void)fisiere_imagini_oferta(folder, 0);
  QElapsedTimer seen;
  seen.start();
  ASSERT_TRUE(testing_support::waitUntil([&] { return seen.elapsed() > 150; }));
  (void)fisiere_imagini_oferta(folder, 0);
}

class PictureIndex : public ::testing::Test {
 protected:
  PictureIndex() { index_imagini::uita_tot(); }
  ~PictureIndex() override { index_imagini::uita_tot(); }
  QString folder() const { return dir.path() + "/imagini/"; }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(PictureIndex, TheNamesOfTheListingPatternOfFilesAlone) {
  QDir().mkpath(folder());
  for (const char* n : {"@12@1.jpg", "@12@2.GIF", "@12@[1].bmp", "@12@3", "@012@4.jpg", "x@12@5.jpg", "@121@1.jpg",
                        "@12@ 6 (2).png", "@12.jpg", "@@1.jpg", ".@12@7.jpg"})
    touch(folder() + n);
  QDir().mkpath(folder() + "@12@8.dir");
  ASSERT_TRUE(QFile::link(folder() + "@12@1.jpg", folder() + "@12@9.jpg"));
  ASSERT_TRUE(QFile::link(folder() + "lipsa.jpg", folder() + "@12@10.jpg"));  // names nothing
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 12),
            (QStringList{"@12@ 6 (2).png", "@12@1.jpg", "@12@2.GIF", "@12@9.jpg", "@12@[1].bmp"}));
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 121), QStringList{"@121@1.jpg"});
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 1), QStringList{});
  EXPECT_EQ(id_maxim_imagini(folder()), 121);
  QDir().mkpath(dir.path() + "/imagini_fara_oferta");
  touch(dir.path() + "/imagini_fara_oferta/@4000@1 (2).jpg");
  EXPECT_EQ(id_maxim_imagini(folder()), 4000) << "the pictures put aside count too";
  EXPECT_EQ(fisiere_imagini_oferta(dir.path() + "/lipsa/", 12), QStringList{}) << "a missing folder holds none";

  // Long numbers: a file of every ID a key holds shows for its offer, but only an ID the
  // program hands out (the highest, 2,147,483,647, included) moves the highest; a number
  // past a key names none.
  for (const char* n : {"@2147483646@1.jpg", "@2147483648@1.jpg", "@99999999999@x.jpg", "@1000000000000000001@1.jpg",
                        "@9223372036854775807@1.jpg", "@9223372036854775808@1.jpg", "@18446744073709551617@1.jpg"})
    touch(folder() + n);
  EXPECT_EQ(id_maxim_imagini(folder()), 2147483646);
  EXPECT_EQ(inainte_de_scriere(folder()), 2147483646);
  touch(folder() + "@2147483647@1.jpg");
  EXPECT_EQ(id_maxim_imagini(folder()), 2147483647) << "the highest ID named: no new offer may take it";
  EXPECT_EQ(inainte_de_scriere(folder()), 2147483647);
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 2147483647), QStringList{"@2147483647@1.jpg"});
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 1000000000000000001LL), QStringList{"@1000000000000000001@1.jpg"});
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 1000000000000000000LL), QStringList{});
  EXPECT_EQ(fisiere_imagini_oferta(folder(), std::numeric_limits<qlonglong>::max()),
            QStringList{"@9223372036854775807@1.jpg"});
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 1), QStringList{}) << "a number past a key wraps to no ID";
}

TEST_F(PictureIndex, AFolderThatDidNotChangeIsNotReadAgainAndAChangeShowsAtOnce) {
  QDir().mkpath(folder());
  for (int k = 1; k <= 200; ++k) touch(folder() + QStringLiteral("@%1@1.jpg").arg(k));
  settleFolder(folder());
  ASSERT_EQ(fisiere_imagini_oferta(folder(), 7), QStringList{"@7@1.jpg"});
  const int read = index_imagini::citiri_intregi();
  for (int k = 1; k <= 200; ++k) ASSERT_EQ(fisiere_imagini_oferta(folder(), k).size(), 1);
  EXPECT_EQ(index_imagini::citiri_intregi(), read) << "200 look-ups, no reading of the folder";

  // Another workstation adds a picture, then removes one: each shows at the next look-up,
  // however soon.
  const struct {
    const char* what;
    std::function<void()> change;
    qlonglong id;
    QStringList shown;
  } changes[] = {
      {"a picture added", [&] { touch(folder() + "@7@2.bmp"); }, 7, {"@7@1.jpg", "@7@2.bmp"}},
      {"at once another", [&] { touch(folder() + "@7@3.png"); }, 7, {"@7@1.jpg", "@7@2.bmp", "@7@3.png"}},
      {"one removed", [&] { QFile::remove(folder() + "@7@1.jpg"); }, 7, {"@7@2.bmp", "@7@3.png"}},
      {"renamed", [&] { QFile::rename(folder() + "@8@1.jpg", folder() + "@9@2.jpg"); }, 9, {"@9@1.jpg", "@9@2.jpg"}},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(fisiere_imagini_oferta(folder(), c.id), c.shown);
  }
}

// A start's first look-ups (the first search's count, the first row's pictures, a write
// before its transaction), moments apart, over a folder of a local disk that last changed
// a while before: the folder is read once, not once more after the first step of its clock.
TEST_F(PictureIndex, AStartsFirstLookUpsReadAnUnchangedLocalFolderOnce) {
  QDir().mkpath(folder());
  for (int k = 1; k <= 300; ++k) touch(folder() + QStringLiteral("@%1@1.jpg").arg(k));
  struct timespec minuteAgo[2];
  ::clock_gettime(CLOCK_REALTIME, &minuteAgo[0]);
  minuteAgo[0].tv_sec -= 60;
  minuteAgo[1] = minuteAgo[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder()).constData(), minuteAgo, 0), 0);
  QElapsedTimer waited;
  waited.start();
  ASSERT_TRUE(testing_support::waitUntil([&] { return waited.elapsed() > 250; }));  // its change a while back
  index_imagini::uita_tot();
  const int before = index_imagini::citiri_intregi();
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 7), QStringList{"@7@1.jpg"});  // the first search
  for (int step = 0; step < 3; ++step) {
    waited.restart();
    ASSERT_TRUE(testing_support::waitUntil([&] { return waited.elapsed() > 250; }));
    EXPECT_EQ(fisiere_imagini_oferta(folder(), 8 + step), QStringList{QStringLiteral("@%1@1.jpg").arg(8 + step)});
  }
  EXPECT_EQ(inainte_de_scriere(folder()), 300);
  EXPECT_EQ(index_imagini::citiri_intregi() - before, 1) << "one reading of the unchanged folder";
}

TEST_F(PictureIndex, AWriteReadsTheFolderBeforeItsTransactionAndNoneAfterItsOwnCopies) {
  QDir().mkpath(folder());
  for (int k = 1; k <= 50; ++k) touch(folder() + QStringLiteral("@%1@1.jpg").arg(k));
  QDir().mkpath(dir.path() + "/poze");
  const QString a = dir.path() + "/poze/a.bmp", b = dir.path() + "/poze/b.jpg";
  touch(a, "poza a");
  touch(b, "poza b");
  settleFolder(folder());
  EXPECT_EQ(inainte_de_scriere(folder()), 50) << "a new offer's ID goes above 50";
  const int read = index_imagini::citiri_intregi();
  // Three writes in a row, as three saves: a new offer's copies, a modification's copy,
  // and a write that did not store removing its copies.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(inainte_de_scriere(folder()), 50 + round);
    CopiiImagini c;
    if (round == 0) {
      ASSERT_TRUE(copiaza_pentru_scriere(folder(), 51, {a, b}, false, c));
      EXPECT_EQ(c.copii, (QStringList{folder() + "@51@1.bmp", folder() + "@51@2.jpg"}));
    } else if (round == 1) {
      ASSERT_TRUE(copiaza_pentru_scriere(folder(), 52, {b}, false, c));
    } else {
      ASSERT_TRUE(copiaza_pentru_scriere(folder(), 51, {folder() + "@51@1.bmp", folder() + "@51@2.jpg", a}, true, c));
      EXPECT_EQ(c.facute, QStringList{folder() + "@51@3.bmp"}) << "after the offer's highest, its files staying";
      sterge_copii(c);
    }
  }
  EXPECT_EQ(index_imagini::citiri_intregi(), read) << "the writes' own copies are in the index";
  // What the user is shown next is the folder as it is: read once more.
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 51), (QStringList{"@51@1.bmp", "@51@2.jpg"}));
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 52), QStringList{"@52@1.jpg"});
}

namespace {

// A folder on a file system whose clock runs ahead of this computer's, agrees with it or
// runs behind it, and keeps its times in whole seconds (as a FAT disk or an older server
// does): each change the test makes tells the folder's time; changes in one step of that
// clock leave the times as they were, and the size the same (as a rename does).
class FolderClock {
 public:
  explicit FolderClock(qint64 aheadNs) : aheadNs_(aheadNs) {
    tick();
    index_imagini::ceasul_folderului_pentru_teste([this](index_imagini::TimpiFolder& t) {
      t.mtimeNs = t.ctimeNs = timeNs_;
      t.size = 4096;
    });
  }
  ~FolderClock() { index_imagini::ceasul_folderului_pentru_teste({}); }
  // The folder's clock at this moment, in its whole second, and at least a second past the
  // time it gave before: the time of the changes made from now on.
  void tick() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 second = (qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec + aheadNs_) / 1'000'000'000 * 1'000'000'000;
    timeNs_ = std::max(second, timeNs_ + 1'000'000'000);
  }

 private:
  qint64 aheadNs_;
  qint64 timeNs_ = std::numeric_limits<qint64>::min() / 2;
};

}  // namespace

// Another workstation's picture added, and one renamed, in the same step of the folder's
// clock as the reading the picture strip was shown from (the folder's times and size stay
// as they were, a clock of whole seconds): no look-up reads the folder again within that
// step, not even a tenth of a second on, and the first look-up once the step is over reads
// it once and shows both, whichever way the folder's clock runs from this computer's. A
// change in the next step of the folder's clock is read at once.
TEST_F(PictureIndex, AChangeInTheSameStepOfTheFoldersClockAsAReadingShowsOnceTheStepIsOver) {
  constexpr qint64 kMinute = 60'000'000'000LL;
  // The step of a clock of whole seconds (FAT keeps two), as this test knows it.
  constexpr qint64 kStepMs = 2000;
  for (const auto& [what, ahead] : {std::pair{"the folder's clock five minutes ahead", 5 * kMinute},
                                    std::pair{"the folder's clock agreeing", qint64(0)},
                                    std::pair{"the folder's clock five minutes behind", -5 * kMinute}}) {
    SCOPED_TRACE(what);
    // A run the machine made too slow to look within the step is made again.
    for (int attempt = 1;; ++attempt) {
      index_imagini::uita_tot();
      QDir(folder()).removeRecursively();
      QDir().mkpath(folder());
      for (int k = 1; k <= 20; ++k) touch(folder() + QStringLiteral("@%1@1.jpg").arg(k));
      FolderClock clock(ahead);
      QElapsedTimer sinceTheReading;
      sinceTheReading.start();
      EXPECT_EQ(fisiere_imagini_oferta(folder(), 7), QStringList{"@7@1.jpg"});
      const int read = index_imagini::citiri_intregi();
      touch(folder() + "@7@2.bmp");
      (void)fisiere_imagini_oferta(folder(), 7);
      // A look-up a tenth of a second and more on, still within the step.
      ASSERT_TRUE(testing_support::waitUntil([&] { return sinceTheReading.elapsed() > 250; }));
      (void)fisiere_imagini_oferta(folder(), 7);
      ASSERT_TRUE(QFile::rename(folder() + "@8@1.jpg", folder() + "@9@2.jpg"));
      if (sinceTheReading.elapsed() > kStepMs * 3 / 4 && attempt < 3) continue;
      EXPECT_EQ(index_imagini::citiri_intregi(), read) << "no reading within the step";
      EXPECT_TRUE(testing_support::waitUntil(
          [&] { return fisiere_imagini_oferta(folder(), 9) == QStringList{"@9@1.jpg", "@9@2.jpg"}; }, 3 * kStepMs))
          << "shown once the step is over";
      EXPECT_GE(sinceTheReading.elapsed(), kStepMs / 2);
      EXPECT_EQ(fisiere_imagini_oferta(folder(), 7), (QStringList{"@7@1.jpg", "@7@2.bmp"}));
      EXPECT_EQ(fisiere_imagini_oferta(folder(), 8), QStringList{});
      EXPECT_EQ(index_imagini::citiri_intregi(), read + 1) << "one reading once the step is over";
      // The next step of the folder's clock: a change there shows at once.
      clock.tick();
      touch(folder() + "@12@2.png");
      EXPECT_EQ(fisiere_imagini_oferta(folder(), 12), (QStringList{"@12@1.jpg", "@12@2.png"}));
      EXPECT_EQ(index_imagini::citiri_intregi(), read + 2);
      break;
    }
  }
}

// Another workstation adds a picture and sets the folder's modification time back to what
// it was (as a copy that keeps times does): the folder is still seen changed (its change
// time, which no program sets, moved), and a write's floor of IDs, and what is shown,
// take the new name.
TEST_F(PictureIndex, AChangeWithTheFoldersTimeSetBackIsStillSeen) {
  QDir().mkpath(folder());
  for (int k = 1; k <= 30; ++k) touch(folder() + QStringLiteral("@%1@1.jpg").arg(k));
  settleFolder(folder());
  ASSERT_EQ(inainte_de_scriere(folder()), 30);
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &before), 0);
  for (const char* name : {"@5000@1.jpg", "@30@2.bmp"}) {
    SCOPED_TRACE(name);
    touch(folder() + name);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder()).constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &after), 0);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(inainte_de_scriere(folder()), 5000) << "the write's floor sees the new name";
  }
  EXPECT_EQ(fisiere_imagini_oferta(folder(), 30), (QStringList{"@30@1.jpg", "@30@2.bmp"}));
}
