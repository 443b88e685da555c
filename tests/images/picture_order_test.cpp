// The pictures of an offer keep their order through every save of the offers window: ten
// or more are listed by their running number (1, 2, ..., 10, 11, 12), a "Modificare" that
// changes no picture copies none (every file keeps its name, its inode and its time), and
// one that drops or adds a picture copies only the new one, after the others.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "data/program_state.h"
#include "images/picture_files.h"
#include "images/picture_strip.h"
#include "offers/record_operations_support.h"
#include "offers/offers_window.h"
#include "platform/ui/input.h"
#include "support/dialog_script.h"

namespace ui = platform::ui;
using platform::ui::DialogKind;

namespace {

class PictureOrderTest : public record_operations_test::RecordOperationsTest {
 protected:

  // Picture k of the test: a colour of its own, read back from any copy.
  static QColor culoare(int k) { return QColor(10 * k, 255 - 10 * k, 100); }
  static void salveazaPoza(const QString& cale, int k) {
    QImage img(6, 6, QImage::Format_RGB32);
    img.fill(culoare(k));
    ASSERT_TRUE(img.save(cale, "BMP"));
  }
  static int pozaDin(const QString& cale) {
    const QImage img(cale);
    for (int k = 1; k <= 20; ++k)
      if (!img.isNull() && img.pixelColor(0, 0) == culoare(k)) return k;
    return 0;
  }

  // What identifies a file on the disk: its name, inode and modification time.
  struct Fisier {
    QString nume;
    ino_t inode = 0;
    qint64 ns = 0;
    bool operator==(const Fisier&) const = default;
    friend void PrintTo(const Fisier& f, std::ostream* os) {
      *os << f.nume.toStdString() << " inode " << f.inode << " time " << f.ns;
    }
  };
  QList<Fisier> fisiere(qlonglong id) const {
    QList<Fisier> out;
    for (const QString& n : fisiere_imagini_oferta(cale_imagini, id)) {
      struct stat st {};
      EXPECT_EQ(::stat(QFile::encodeName(cale_imagini + n).constData(), &st), 0);
      out.push_back({n, st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    return out;
  }
  // The pictures of the strip, in its order, by their colours.
  static QList<int> banda(Form1& f) {
    QList<int> out;
    for (int16_t k : f.Imagini->indexuri())
      if (k) out << pozaDin(f.Imagini->tag(k));
    return out;
  }

  // The offer's row clicked in the day grid, then "Preluare date din tabel".
  void preia(Form1& f, const QString& cod) {
    int rand = -1;
    for (int r = 0; r < f.TDBGrid1->rowCount(); ++r)
      if (f.TDBGrid1->column("cod")->cellText(r) == cod) rand = r;
    ASSERT_GE(rand, 0);
    f.TDBGrid1->clickCell(rand, 1);
    ASSERT_TRUE(ui::chooseMenuItem(f.xprel));
  }
  // "Modificare" (F12), Yes to its question.
  void modifica(Form1& f, const QString& cod) {
    boxes.expect(QString::fromUtf8("Confirmati modificarea ofertei cu codul '%1'?").arg(cod), platform::vbYes, "INFO");
    ASSERT_TRUE(ui::chooseMenuItem(f.xxxmod));
    EXPECT_EQ(boxes.pending(), 0);
  }
};

}  // namespace

TEST_F(PictureOrderTest, TwelvePicturesKeepTheirOrderAndTheirFilesThroughTwoSaves) {
  const qlonglong id =
      testing_support::scalar(folder, "select ID from vanzari where cod = 'V1'").toLongLong();
  QList<int> toate;
  for (int k = 1; k <= 12; ++k) {
    salveazaPoza(cale_imagini + QStringLiteral("@%1@%2.bmp").arg(id).arg(k), k);
    toate << k;
  }
  Form1& f = open();
  preia(f, "V1");
  EXPECT_EQ(banda(f), toate) << "the strip shows them by their running numbers";

  const QList<Fisier> inainte = fisiere(id);
  ASSERT_EQ(inainte.size(), 12);
  for (int salvare = 1; salvare <= 2; ++salvare) {
    SCOPED_TRACE(salvare);
    // The record itself is changed and stored; its pictures are not.
    setText(f, 0, QStringLiteral("client %1").arg(salvare));
    modifica(f, "V1");
    EXPECT_EQ(value("select Client from vanzari where ID = ?", {id}), QStringLiteral("CLIENT %1").arg(salvare));
    EXPECT_EQ(fisiere(id), inainte) << "no picture copied, renamed or rewritten";
    preia(f, "V1");
    EXPECT_EQ(banda(f), toate);
  }

  // The fifth picture dropped and a new one added: only the new one is copied, after the
  // others; the fifth's file goes.
  const QString nou = folder.path() + "/nou.bmp";
  salveazaPoza(nou, 13);
  f.Imagini->anulare_img_load(f.Imagini->indexuri().at(5));
  dialogs.expectFile(DialogKind::Open, nou);
  ASSERT_TRUE(ui::click(f.Imagini->Command5));
  modifica(f, "V1");
  QList<Fisier> asteptat = inainte;
  asteptat.removeAt(4);
  const QList<Fisier> dupa = fisiere(id);
  ASSERT_EQ(dupa.size(), 12);
  EXPECT_EQ(dupa.mid(0, 11), asteptat);
  EXPECT_EQ(dupa.back().nume, QStringLiteral("@%1@13.bmp").arg(id));
  preia(f, "V1");
  toate.removeAt(4);
  toate << 13;
  EXPECT_EQ(banda(f), toate);
}

// The listing of a folder reads the number in a name as a number, whatever its digits.
TEST(PictureFiles, ListedByTheNumberInTheName) {
  QTemporaryDir dir;
  const QStringList nume = {"@5@10.jpg", "@5@9.GIF", "@5@100.bmp", "@5@011.bmp", "@5@1.wmf", "@5@2.jpg", "@50@1.jpg"};
  for (const QString& n : nume) {
    QFile f(dir.path() + "/" + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(fisiere_imagini_oferta(dir.path(), 5),
            (QStringList{"@5@1.wmf", "@5@2.jpg", "@5@9.GIF", "@5@10.jpg", "@5@011.bmp", "@5@100.bmp"}));
}
