// The pictures folder across the restores: a backup holds the database, not the pictures,
// and picture files are named by the offer's ID. An ID names one offer for ever: the
// restored database hands out no ID the replaced one had given, nor one a picture file
// names, so no picture file moves at a restore. An offer the restore took away keeps its
// pictures where they were, an offer added after it gets an ID of its own, and a later
// restore that brings the first back shows it with its own pictures, on each road of the
// restores (from the backup folder, from a chosen file, onto a missing database).
// Pictures an older version put aside in imagini_fara_oferta that bear a restored offer's
// ID are named in the message.
#include "picture_roads.h"

using namespace maintenance_testing;
using namespace picture_roads;

namespace {

// Which road restores the older backup B0 and which the newer B1: each road takes each.
enum class Roads { OlderFromTheBackupFolder, OlderFromAChosenFile };

class PicturesAcrossARestore : public MaintenanceTest {
 protected:
  QString pictures() const { return folder.path() + "/imagini/"; }
  QString aside() const { return folder.path() + "/imagini_fara_oferta/"; }
  QString stick() const { return folder.path() + "/stick"; }
  QString photos() const { return folder.path() + "/poze"; }
  Agency agency{boxes, dialogs};
};

class RestoredPictures : public PicturesAcrossARestore, public ::testing::WithParamInterface<Roads> {
 protected:
  bool olderInBackupFolder() const { return GetParam() == Roads::OlderFromTheBackupFolder; }
  void saveOlder() { olderInBackupFolder() ? agency.saveToBackup() : agency.saveTo(stick()); }
  void saveNewer() { olderInBackupFolder() ? agency.saveTo(stick()) : agency.saveToBackup(); }
  void restoreOlder() { olderInBackupFolder() ? agency.restoreFromBackup() : agency.restoreFrom(stick() + "/curenta.mdb"); }
  void restoreNewer() { olderInBackupFolder() ? agency.restoreFrom(stick() + "/curenta.mdb") : agency.restoreFromBackup(); }
};

}  // namespace

// B0 saved; T1 added with its picture p7; B1 saved elsewhere; B0 restored; T2 added with
// p8; B1 restored: T1 shows p7, and its next "Modificare" keeps p7 alone; T2's picture
// stays under T2's own ID.
TEST_P(RestoredPictures, AnOfferAddedBetweenTwoRestoresTakesAnIDOfItsOwn) {
  const QString p7 = photo(photos(), 7, "jpg"), p8 = photo(photos(), 8, "bmp");
  saveOlder();
  const qlonglong t1 = agency.add("FOTO TEST", {p7});
  ASSERT_GT(t1, 0);
  saveNewer();
  restoreOlder();
  EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari where ID = ?", {t1}).toInt(), 0);
  EXPECT_EQ(storedPictures(pictures(), t1), QList<QByteArray>{md5Of(p7)}) << "no picture file moves at a restore";
  EXPECT_FALSE(QDir(aside()).exists());

  const qlonglong t2 = agency.add("T2", {p8});
  EXPECT_GT(t2, t1) << "the ID the replaced database handed out is never handed out again";
  EXPECT_EQ(agency.shown("T2"), QList<QByteArray>{md5Of(p8)});
  agency.stop();

  restoreNewer();
  EXPECT_EQ(agency.shown("FOTO TEST"), QList<QByteArray>{md5Of(p7)});
  agency.modify("FOTO TEST", {}, {});
  EXPECT_EQ(storedPictures(pictures(), t1), QList<QByteArray>{md5Of(p7)});
  EXPECT_EQ(agency.shown("FOTO TEST"), QList<QByteArray>{md5Of(p7)});
  EXPECT_EQ(storedPictures(pictures(), t2), QList<QByteArray>{md5Of(p8)}) << "T2's picture under T2's ID";
}

// "I restored the wrong backup, now the right one": B0 saved, T1 added with p7, B1 saved,
// B0 restored, then B1 at once: T1 shows p7, the one file named for it.
TEST_P(RestoredPictures, TheWrongBackupThenTheRightOneLeavesTheOfferItsPicture) {
  const QString p7 = photo(photos(), 7, "jpg");
  saveOlder();
  const qlonglong t1 = agency.add("FOTO TEST", {p7});
  saveNewer();
  restoreOlder();
  restoreNewer();
  EXPECT_EQ(agency.shown("FOTO TEST"), QList<QByteArray>{md5Of(p7)});
  EXPECT_EQ(fisiere_imagini_oferta(pictures(), t1), QStringList{QStringLiteral("@%1@1.jpg").arg(t1)});
  EXPECT_FALSE(QDir(aside()).exists());
}

INSTANTIATE_TEST_SUITE_P(EachRoad, RestoredPictures,
                         ::testing::Values(Roads::OlderFromTheBackupFolder, Roads::OlderFromAChosenFile),
                         [](const ::testing::TestParamInfo<Roads>& i) {
                           return i.param == Roads::OlderFromTheBackupFolder ? std::string("OlderFromTheBackupFolder")
                                                                             : std::string("OlderFromAChosenFile");
                         });

// Restored onto a missing database, the backup keeps above the IDs the pictures name: an
// offer added next takes none of the pictures of the offer the backup lacks.
TEST_F(PicturesAcrossARestore, OntoAMissingDatabaseTheNumberingStaysAboveThePictures) {
  const QString p7 = photo(photos(), 7, "jpg");
  agency.saveToBackup();
  const qlonglong t1 = agency.add("T1", {p7});
  MDIForm1& m = agency.main();
  ASSERT_TRUE(QFile::remove(folder.dbPath()));
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kRestaurareReusita, platform::vbOK, "INFO");
  m.xxxrestdb_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(m.isLoaded());
  agency.stop();
  const qlonglong t2 = agency.add("T2", {});
  EXPECT_GT(t2, t1);
  EXPECT_EQ(agency.shown("T2"), QList<QByteArray>{});
  EXPECT_EQ(storedPictures(pictures(), t1), QList<QByteArray>{md5Of(p7)});
}

// Pictures an older version put aside (imagini_fara_oferta) that bear the ID of an offer
// of the restored database, which has no picture in the pictures folder, may be its own:
// the message names them and where to bring them back. A file bearing the ID of an offer
// with pictures, or of no offer, is not named; no file moves.
TEST_F(PicturesAcrossARestore, PicturesPutAsideByAnOlderVersionAreNamed) {
  makeOlderBackup();
  const qlonglong withPictures = testing_support::scalar(folder, "select min(ID) from vanzari").toLongLong();
  const qlonglong without = testing_support::scalar(folder, "select max(ID) from vanzari").toLongLong();
  ASSERT_NE(withPictures, without);
  QDir().mkpath(aside());
  writeAll(pictures() + QStringLiteral("@%1@1.jpg").arg(withPictures), "poza ofertei");
  const QStringList asideFiles = {QStringLiteral("@%1@1.jpg").arg(without), QStringLiteral("@%1@1 (2).jpg").arg(without),
                                  QStringLiteral("@%1@2.jpg").arg(withPictures), "@987654@1.jpg"};
  for (const QString& n : asideFiles) writeAll(aside() + n, n.toUtf8());
  MDIForm1& m = startLoggedIn();
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(restoredOverTheDatabase() + u("\r\nÎn dosarul '") + folder.path() + u("/imagini_fara_oferta' sunt imagini puse "
                                       "deoparte de o versiune mai veche a programului, numite dupã oferte pe care baza "
                                       "de date restauratã le contine: ") +
                   QStringLiteral("@%1@1 (2).jpg, @%1@1.jpg").arg(without) +
                   u(". Dacã o imagine este a ofertei al cãrei numãr îl poartã, mutati-o înapoi în dosarul '") +
                   folder.path() + u("/imagini' (vezi Ajutor, \"Imagini puse deoparte\")."),
               platform::vbOK, "INFO");
  m.xxxrestdb_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(m.isLoaded());
  for (const QString& n : asideFiles) EXPECT_EQ(readAll(aside() + n), n.toUtf8()) << n.toStdString();
  EXPECT_EQ(fisiere_imagini_oferta(pictures(), without), QStringList{});
}
