// The pictures folder across a restore: a backup holds the database, not the pictures. An
// offer added after the backup was made, with its picture, is gone after the restore and
// its ID is handed out again; the restore moves its picture, whole, into the folder of the
// pictures of no offer beside the pictures and says so, and the offer added next under
// that ID shows no picture, nor does its save keep one. Each road of the restores: from
// the backup folder over the database, from a chosen file, and onto a missing database.
#include <QImage>

#include "maintenance_support.h"
#include "data/record_field_set.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "offers/offers_window.h"
#include "platform/ui/input.h"
#include "support/program_window.h"

using namespace maintenance_testing;
using platform::ui::DialogKind;
namespace ui = platform::ui;

namespace {

enum class Road { FromTheBackupFolder, FromAChosenFile, OntoAMissingDatabase };

class PicturesAcrossARestore : public MaintenanceTest {
 protected:
  // "&Oferte", then a new offer with the code and the pictures given, added with
  // "Adãugare": its stored ID.
  qlonglong addOffer(MDIForm1& m, const QString& code, const QStringList& pictures) {
    m.xxvz_Click();
    Form1& f = ui::form<Form1>();
    // The option: the first tick on the collapsed list opens it, the second ticks.
    for (int i = 0; i < f.List1[9]->listCount(); ++i)
      for (int k = 0; k < 2 && f.List1[9]->list(i) == "VANZARE" && !f.List1[9]->isChecked(i); ++k)
        f.List1[9]->setChecked(i, true);
    f.Combo1[2]->setText(code);
    for (const QString& p : pictures) {
      dialogs.expectFile(DialogKind::Open, p);
      EXPECT_TRUE(ui::click(f.Imagini->Command5));
    }
    EXPECT_EQ(f.Imagini->cai_sursa(), pictures);
    f.Command1_Click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(testing_support::waitUntil([&f] { return !f.Timer5->isEnabled(); }));
    return testing_support::scalar(folder, "select ID from vanzari where cod = ?", {code}).toLongLong();
  }
  QString pictures() const { return folder.path() + "/imagini/"; }
  QString aside() const { return folder.path() + "/imagini_fara_oferta/"; }
};

class RestoredPictures : public PicturesAcrossARestore, public ::testing::WithParamInterface<Road> {};

}  // namespace

TEST_P(RestoredPictures, TheRestoreMovesThePicturesOfOffersItDoesNotHoldAndANewOfferTakesNone) {
  QDir(folder.path()).mkpath("poze");
  const QString photo = folder.path() + "/poze/fatada bloc 14.jpg";
  {
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(QColor(30, 140, 200));
    ASSERT_TRUE(img.save(photo, "JPEG"));
  }
  qlonglong first = 0;
  {
    testing_support::RunningProgram program(QSize(1600, 1000));
    MDIForm1& m = program.main();
    boxes.expect(QString::fromUtf8("Salvarea s-a fãcut cu succes!"), platform::vbOK, "INFO");
    m.xsalloc_Click();  // "Salvare bazã de date în locatia curentã"
    first = addOffer(m, "T1", {photo});
    ASSERT_GT(first, 0);
    const QString itsPicture = QStringLiteral("@%1@1.jpg").arg(first);
    ASSERT_EQ(fisiere_imagini_oferta(pictures(), first), QStringList{itsPicture});

    const QString restored =
        kRestaurareReusita + QString::fromUtf8("\r\nImaginile ofertelor pe care baza de date restauratã nu le contine "
                                               "au fost mutate din '") +
        folder.path() + "/imagini' în dosarul '" + folder.path() + "/imagini_fara_oferta' (numãr de fisiere: 1).";
    boxes.expect(kIreversibila, platform::vbYes, "INFO");
    switch (GetParam()) {
      case Road::FromTheBackupFolder:
        boxes.expect(kBazaExista, platform::vbYes, "INFO").expect(restored, platform::vbOK, "INFO");
        m.xxxrestdb_Click();
        break;
      case Road::FromAChosenFile:
        dialogs.expectFile(DialogKind::Open, backupPath());
        boxes.expect(kBazaExista, platform::vbYes, "INFO").expect(restored, platform::vbOK, "INFO");
        m.xxxhard_Click();
        break;
      case Road::OntoAMissingDatabase:
        ASSERT_TRUE(QFile::remove(folder.dbPath()));
        boxes.expect(restored, platform::vbOK, "INFO");
        m.xxxrestdb_Click();
        break;
    }
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(m.isLoaded()) << "the program ends";
    EXPECT_EQ(testing_support::scalar(folder, "select count(*) from vanzari where ID = ?", {first}).toInt(), 0);
    // The picture folder holds no file of the offer the restore took away; it lies whole
    // beside it.
    EXPECT_TRUE(fisiere_imagini_oferta(pictures(), first).isEmpty());
    EXPECT_EQ(QDir(aside()).entryList(QDir::Files), QStringList{itsPicture});
    EXPECT_EQ(readAll(aside() + itsPicture), readAll(photo));
  }
  testing_support::resetProgramState();

  // Started again: a new offer without pictures gets the ID again, and none of its
  // pictures.
  testing_support::RunningProgram program(QSize(1600, 1000));
  MDIForm1& m = program.main();
  const qlonglong next = addOffer(m, "T2", {});
  ASSERT_EQ(next, first) << "the database hands the ID out again";
  Form1& f = ui::form<Form1>();
  ASSERT_EQ(f.Data4->recordset().value("ID").toLongLong(), next);
  ASSERT_TRUE(ui::chooseMenuItem(f.xprel));  // "Preluare date din tabel"
  EXPECT_TRUE(f.Imagini->cai_sursa().isEmpty());
  boxes.expect("Confirmati modificarea ofertei cu codul 'T2'?", platform::vbYes, "INFO");
  f.Command3_Click();  // "Modificare"
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_TRUE(fisiere_imagini_oferta(pictures(), next).isEmpty());
  EXPECT_EQ(QDir(aside()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(EachRoad, RestoredPictures,
                         ::testing::Values(Road::FromTheBackupFolder, Road::FromAChosenFile, Road::OntoAMissingDatabase),
                         [](const ::testing::TestParamInfo<Road>& i) {
                           switch (i.param) {
                             case Road::FromTheBackupFolder: return std::string("FromTheBackupFolder");
                             case Road::FromAChosenFile: return std::string("FromAChosenFile");
                             case Road::OntoAMissingDatabase: return std::string("OntoAMissingDatabase");
                           }
                           return std::string();
                         });

// Pictures of no offer that cannot be moved (a file stands where their folder would go)
// stay where they are, named in the message; the restore itself stands.
TEST_F(PicturesAcrossARestore, PicturesThatCannotBeMovedAreNamed) {
  makeOlderBackup();
  writeAll(pictures() + "@987654@1.jpg", "poza unei oferte adaugate dupa copie");
  writeAll(pictures() + "@987654@2.gif", "a doua");
  writeAll(folder.path() + "/imagini_fara_oferta", "un fisier, nu un dosar");
  MDIForm1& m = startLoggedIn();
  boxes.expect(kIreversibila, platform::vbYes, "INFO").expect(kBazaExista, platform::vbYes, "INFO");
  boxes.expect(kRestaurareReusita + QString::fromUtf8("\r\nImaginile urmãtoare, ale unor oferte pe care baza de date "
                                                      "restauratã nu le contine, nu au putut fi mutate din '") +
                   folder.path() + QString::fromUtf8("/imagini' (o ofertã nouã nu le preia): @987654@1.jpg, @987654@2.gif"),
               platform::vbOK, "INFO");
  m.xxxrestdb_Click();
  EXPECT_EQ(boxes.pending(), 0);
  EXPECT_FALSE(m.isLoaded());
  EXPECT_EQ(fisiere_imagini_oferta(pictures(), 987654), QStringList({"@987654@1.jpg", "@987654@2.gif"}));
}
