// The picture strip on its own: attaching gif, bmp and jpg pictures, paging, dropping,
// the count text, the "Imagine" refusal, the pop-up menu, the offer's stored pictures,
// and the savers' copies.
#include <gtest/gtest.h>

#include "images_support.h"
#include "platform/msgbox.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"

using namespace images_test;
using platform::ui::DialogKind;

namespace {

const QString kOne = QStringLiteral("Este o singurã imagine în baza de date");
const QString kOneNew = QStringLiteral("O imagine nouã, încã nesalvatã");
// The count of pictures attached to the strip and not stored yet.
QString newOnes(int n) { return n == 1 ? kOneNew : QStringLiteral("%1 imagini noi, încã nesalvate").arg(n); }

// The colour of the thumbnail shown.
QColor shownColour(PictureStrip& s) { return centre(s.Image1(s.afisat())->picture()); }

}  // namespace

TEST_F(ImagesTest, AttachingPicturesOfEachKindShowsTheLastAndCountsThem) {
  StripHost& w = ui::form<StripHost>();
  w.show();
  PictureStrip& s = *w.Imagini;
  EXPECT_EQ(s.count(), 1);
  EXPECT_FALSE(s.Image1(0)->isVisible());
  EXPECT_FALSE(s.Command6->isVisible());
  s.numar_imagini();
  EXPECT_EQ(w.StatusBar1->panelText(1), "inceput") << "an empty strip writes no count";

  struct Pic {
    const char* name;
    QColor colour;
  };
  const Pic pics[] = {{"a.gif", Qt::red}, {"b.bmp", Qt::green}, {"c.jpg", Qt::blue}};
  int n = 0;
  for (const Pic& p : pics) {
    SCOPED_TRACE(p.name);
    const QString path = outside(p.name, p.colour);
    dialogs.expectFile(DialogKind::Open, path, "Selectati imaginea ...");
    ui::click(s.Command5);
    ++n;
    ASSERT_EQ(s.count(), n + 1);
    EXPECT_EQ(s.afisat(), n);
    EXPECT_TRUE(s.Image1(n)->isVisible());
    EXPECT_EQ(s.Image1(n)->objectName(), QStringLiteral("Image1(%1)").arg(n));
    EXPECT_EQ(s.tag(n), path);
    EXPECT_TRUE(near(shownColour(s), p.colour));
    EXPECT_EQ(s.Command6->isVisible(), n >= 2);
    EXPECT_EQ(s.Command10->isVisible(), n >= 2);
    EXPECT_EQ(w.StatusBar1->panelText(1), newOnes(n)) << "none of them is stored yet";
  }
  // The dialog lists the four picture types, each with its dot ("xwmf" is no picture).
  EXPECT_EQ(ui::qtFilter(dialogs.shown().front().filter), QStringLiteral("Imagini (*.bmp *.jpg *.gif *.wmf)"));
  EXPECT_EQ(s.cai_sursa().size(), 3);
  EXPECT_NEAR(ui::width(s.Image1(3)), 372, 15);
  EXPECT_NEAR(ui::left(s.Image1(3)), 1585, 15);
}

TEST_F(ImagesTest, CancellingOrAnUnreadableFileAddsNothing) {
  StripHost& w = ui::form<StripHost>();
  PictureStrip& s = *w.Imagini;
  dialogs.expectCancel(DialogKind::Open);
  s.Command5_Click();
  dialogs.expectFile(DialogKind::Open, "");
  s.Command5_Click();
  QFile text(folder.path() + "/nu_e_poza.jpg");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("nu este o imagine");
  text.close();
  dialogs.expectFile(DialogKind::Open, text.fileName());
  boxes.expect(QStringLiteral("Fisierul ales nu este o imagine care poate fi cititã!"), platform::vbOK, "STOP");
  s.Command5_Click();
  EXPECT_EQ(s.count(), 1);
  EXPECT_EQ(w.StatusBar1->panelText(1), "inceput");
}

TEST_F(ImagesTest, ImagineServesOffersOnly) {
  StripHost& w = ui::form<StripHost>();
  w.oferta = false;
  boxes.expect(QStringLiteral("Imaginile sunt disponibile doar pentru oferte!"), platform::vbOK, "STOP");
  w.Imagini->Command5_Click();
  EXPECT_EQ(boxes.shown().back().icon(), platform::vbCritical);
  EXPECT_EQ(w.Imagini->count(), 1);
  EXPECT_EQ(dialogs.shown().size(), 0u);
}

TEST_F(ImagesTest, PagingThroughFivePicturesStopsAtBothEnds) {
  StripHost& w = ui::form<StripHost>();
  w.show();
  PictureStrip& s = *w.Imagini;
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
  for (int i = 0; i < 5; ++i) {
    dialogs.expectFile(DialogKind::Open, outside(QStringLiteral("p%1.bmp").arg(i), colours[i]));
    s.load_img();
  }
  const QString before = w.StatusBar1->panelText(1);
  for (int i = 3; i >= 0; --i) {
    s.Command6_Click();
    EXPECT_EQ(s.afisat(), i + 1);
    EXPECT_TRUE(near(shownColour(s), colours[i]));
  }
  s.Command6_Click();
  EXPECT_EQ(s.afisat(), 1) << "no wrap from the first";
  for (int i = 1; i < 5; ++i) {
    ui::click(s.Command10);
    EXPECT_EQ(s.afisat(), i + 1);
  }
  s.Command10_Click();
  EXPECT_EQ(s.afisat(), 5) << "no wrap from the last";
  EXPECT_EQ(QList<int16_t>({0, 1, 2, 3, 4, 5}), s.indexuri());
  int shown = 0;
  for (int16_t k : s.indexuri()) shown += s.Image1(k)->isVisibleTo(w.Frame4) ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(w.StatusBar1->panelText(1), before) << "paging writes no count";
}

TEST_F(ImagesTest, DroppingShowsTheNearestPictureAndAddingAfterAGap) {
  StripHost& w = ui::form<StripHost>();
  w.show();
  PictureStrip& s = *w.Imagini;
  for (const char* n : {"A.bmp", "B.bmp", "C.bmp"}) {
    dialogs.expectFile(DialogKind::Open, outside(n, Qt::gray));
    s.load_img();
  }
  s.Command6_Click();  // B
  s.anulare_img_load(2);
  EXPECT_EQ(s.afisat(), 1) << "the earlier picture A";
  EXPECT_TRUE(s.Command6->isVisible());
  EXPECT_EQ(w.StatusBar1->panelText(1), newOnes(2));
  dialogs.expectFile(DialogKind::Open, outside("D.bmp", Qt::gray));
  s.load_img();
  EXPECT_EQ(s.indexuri(), QList<int16_t>({0, 1, 3, 4}));
  EXPECT_EQ(s.afisat(), 4);
  s.Command6_Click();
  EXPECT_EQ(s.afisat(), 3);
  s.Command6_Click();
  EXPECT_EQ(s.afisat(), 1);
  // Dropping the first shows the later one; element 0 cannot be dropped.
  s.anulare_img_load(1);
  EXPECT_EQ(s.afisat(), 3);
  s.anulare_img_load(0);
  EXPECT_EQ(s.count(), 3);
  s.anulare_img_load(3);
  s.anulare_img_load(4);
  EXPECT_EQ(s.afisat(), -1);
  EXPECT_FALSE(s.Command6->isVisible());
  EXPECT_EQ(w.StatusBar1->panelText(1), kOneNew) << "the last drop writes no count";
  // After the highest index is dropped it is given again.
  dialogs.expectFile(DialogKind::Open, outside("E.bmp", Qt::gray));
  s.load_img();
  EXPECT_EQ(s.indexuri(), QList<int16_t>({0, 1}));
}

TEST_F(ImagesTest, TheRightButtonMenuViewsOrDropsTheThumbnail) {
  StripHost& w = ui::form<StripHost>();
  w.show();
  PictureStrip& s = *w.Imagini;
  dialogs.expectFile(DialogKind::Open, outside("a.gif", Qt::red));
  s.load_img();
  dialogs.expectFile(DialogKind::Open, outside("b.gif", Qt::blue));
  s.load_img();
  ui::MenuItem* choice = s.xxdelimgg;
  platform::ui::setPopupMenuHook([&](ui::MenuItem* menu) {
    EXPECT_EQ(menu, s.xxmenimg);
    return choice;
  });
  s.Image1_MouseDown(2, 2);
  EXPECT_EQ(s.myIndex4imagini, 2);
  EXPECT_EQ(s.indexuri(), QList<int16_t>({0, 1}));
  choice = s.xxxvizdetimg;
  s.Image1_MouseDown(1, 2);
  platform::ui::setPopupMenuHook({});
  ASSERT_TRUE(ui::isLoaded<Form14>());
  Form14& v = ui::form<Form14>();
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(near(centre(v.Picture1->picture()), Qt::red));
  s.Image1_MouseDown(1, 1);  // the left button: no menu
  EXPECT_FALSE(s.xxxprelimgnouaa->isVisible());
}

TEST_F(ImagesTest, AnOffersStoredPicturesFillTheStripInNumberOrder) {
  for (int i = 1; i <= 10; ++i) stored(QStringLiteral("@7@%1.bmp").arg(i), QColor(i * 20, 0, 0));
  stored("@17@1.bmp", Qt::green);  // another offer
  QFile damaged(cale_imagini + "@7@11.jpg");
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("\xFF\xD8\xFF\xE0 truncated");
  damaged.close();

  StripHost& w = ui::form<StripHost>();
  w.show();
  PictureStrip& s = *w.Imagini;
  QStringList progress;
  s.incarca_imagini_oferta(7, [&](int k, int n) { progress << QStringLiteral("%1/%2").arg(k).arg(n); });
  EXPECT_EQ(progress.size(), 11);
  EXPECT_EQ(progress.back(), "11/11");
  ASSERT_EQ(s.count(), 12);
  QStringList order;
  for (int16_t k : s.indexuri())
    if (k) order << QFileInfo(s.tag(k)).fileName();
  EXPECT_EQ(order, (QStringList{"@7@1.bmp", "@7@2.bmp", "@7@3.bmp", "@7@4.bmp", "@7@5.bmp", "@7@6.bmp", "@7@7.bmp",
                                "@7@8.bmp", "@7@9.bmp", "@7@10.bmp", "@7@11.jpg"}));
  EXPECT_EQ(s.afisat(), 1);
  EXPECT_TRUE(s.Command10->isVisible());
  EXPECT_EQ(s.id_incarcat(), 7);
  // The damaged file shows as missing and keeps its path.
  EXPECT_EQ(s.Image1(11)->picture().toImage(), imagine_lipsa().toImage());

  s.goleste();
  EXPECT_EQ(s.count(), 1);
  EXPECT_FALSE(s.Command6->isVisible());
  EXPECT_FALSE(s.id_incarcat());
  EXPECT_TRUE(s.tag(0).isEmpty());
}

// The count of the status bar tells the offer's stored pictures from those the next save
// will store: a picture attached from a file is not in the database until then.
TEST_F(ImagesTest, TheCountTellsStoredPicturesFromNewOnes) {
  stored("@9@1.jpg", Qt::red);
  stored("@9@2.gif", Qt::green);
  StripHost& w = ui::form<StripHost>();
  w.show();
  PictureStrip& s = *w.Imagini;
  s.incarca_imagini_oferta(9);
  ASSERT_EQ(s.count(), 3);
  s.numar_imagini();  // as a button of the strip gets the focus
  EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("Sunt 2 imagini în baza de date"));
  const struct {
    const char* step;
    std::function<void()> act;
    QString count;
  } steps[] = {
      {"a picture attached",
       [&] {
         dialogs.expectFile(DialogKind::Open, outside("nou1.bmp", Qt::blue));
         s.load_img();
       },
       QStringLiteral("Sunt 2 imagini în baza de date si o imagine nouã, încã nesalvatã")},
      {"a second one",
       [&] {
         dialogs.expectFile(DialogKind::Open, outside("nou2.jpg", Qt::yellow));
         s.load_img();
       },
       QStringLiteral("Sunt 2 imagini în baza de date si 2 imagini noi, încã nesalvate")},
      {"a stored one dropped", [&] { s.anulare_img_load(1); },
       QStringLiteral("Este o singurã imagine în baza de date si 2 imagini noi, încã nesalvate")},
      {"the other stored one dropped", [&] { s.anulare_img_load(2); }, newOnes(2)},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.step);
    st.act();
    EXPECT_EQ(w.StatusBar1->panelText(1), st.count);
  }
}

TEST_F(ImagesTest, TheStripKeepsEachPictureAtItsThumbnailsSizeAndTheViewerReadsOneAtTheSizeItShows) {
  const QSize photo(2400, 1800);
  stored("@9@1.jpg", Qt::red, photo);
  stored("@9@2.jpg", Qt::green, photo);
  StripHost& w = ui::form<StripHost>();
  w.show();
  ui::processEvents();
  PictureStrip& s = *w.Imagini;
  s.incarca_imagini_oferta(9);
  dialogs.expectFile(DialogKind::Open, outside("mare.jpg", Qt::blue, photo));
  s.load_img();
  ASSERT_EQ(s.count(), 4);
  // What the thumbnail shows, in device pixels.
  const QSize shown = s.Image1(0)->size() * s.Image1(0)->devicePixelRatioF();
  for (int16_t k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    const QPixmap p = s.Image1(k)->picture();
    EXPECT_LE(p.width(), shown.width());
    EXPECT_LE(p.height(), shown.height());
  }
  EXPECT_TRUE(near(shownColour(s), Qt::blue));
  s.Command6_Click();
  EXPECT_TRUE(near(shownColour(s), Qt::green));
  // The viewer reads the picture itself, larger than the screen: decoded at the size it
  // is shown, fitted by the photo's own size.
  s.Image1_Click(2);
  ASSERT_TRUE(ui::isLoaded<Form14>());
  Form14& v = ui::form<Form14>();
  ASSERT_TRUE(v.Image1->isVisible());
  EXPECT_NEAR(ui::width(v.Image1), 0.9 * ui::screenWidth(), 20);
  EXPECT_EQ(v.Picture1->picture().size(), v.Image1->size() * v.Image1->devicePixelRatioF());
  EXPECT_LT(v.Picture1->picture().width(), photo.width());
  EXPECT_TRUE(near(centre(v.Picture1->picture()), Qt::green));
}

namespace {

// A small Windows metafile written here: a placeable header (1000 x 750 units, 1440 to
// the inch), then a red solid brush and a rectangle over the whole picture, a blue one in
// its left half.
QByteArray metafile() {
  QByteArray out;
  auto word = [&](int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
  };
  auto dword = [&](quint32 v) {
    word(int(v & 0xFFFF));
    word(int(v >> 16));
  };
  dword(0x9AC6CDD7u);
  const int placeable[] = {0, 0, 0, 1000, 750, 1440, 0, 0};
  for (int w : placeable) word(w);
  quint16 sum = 0;
  for (int i = 0; i < out.size(); i += 2) sum ^= quint16(uchar(out[i]) | (uchar(out[i + 1]) << 8));
  word(sum);
  const QList<QList<int>> records = {
      {0x020B, 0, 0},                 // SetWindowOrg
      {0x020C, 750, 1000},            // SetWindowExt
      {0x02FC, 0, 0x00FF, 0x0000, 0},  // CreateBrushIndirect: solid red
      {0x012D, 0},                     // SelectObject 0
      {0x041B, 750, 1000, 0, 0},       // Rectangle
      {0x02FC, 0, 0x0000, 0x00FF, 0},  // CreateBrushIndirect: solid blue
      {0x012D, 1},                     // SelectObject 1
      {0x041B, 750, 300, 0, 0},        // Rectangle, the left part
      {0x0000},                        // EOF
  };
  int words = 9, largest = 0;
  for (const auto& r : records) {
    words += 2 + int(r.size());
    largest = std::max(largest, 2 + int(r.size()));
  }
  const int header[] = {1, 9, 0x0300};
  for (int w : header) word(w);
  dword(quint32(words));
  word(2);  // objects
  dword(quint32(largest));
  word(0);
  for (const auto& r : records) {
    dword(quint32(2 + r.size()));
    for (int v : r) word(v);
  }
  return out;
}

}  // namespace

TEST_F(ImagesTest, AMetafileIsDrawnInTheStripAndInTheViewer) {
  QDir(folder.path()).mkpath("poze");
  const QString path = folder.path() + "/poze/plan.wmf";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(metafile());
  f.close();

  StripHost& w = ui::form<StripHost>();
  w.show();
  ui::processEvents();
  PictureStrip& s = *w.Imagini;
  dialogs.expectFile(DialogKind::Open, path, "Selectati imaginea ...");
  ui::click(s.Command5);  // "Imagine" takes it: no refusal
  ASSERT_EQ(s.count(), 2);
  EXPECT_TRUE(s.Image1(1)->isVisible());
  EXPECT_TRUE(near(shownColour(s), Qt::red));
  EXPECT_NE(s.Image1(1)->picture().toImage(), imagine_lipsa().toImage());

  // The viewer draws it at its own size: 1000 x 750 units at 1440 to the inch, 96 dpi.
  s.Image1_Click(1);
  ASSERT_TRUE(ui::isLoaded<Form14>());
  const QImage big = ui::form<Form14>().Picture1->picture().toImage();
  EXPECT_NEAR(big.width(), 67, 2);
  EXPECT_NEAR(big.height(), 50, 2);
  EXPECT_TRUE(near(big.pixelColor(big.width() * 3 / 4, big.height() / 2), Qt::red));
  EXPECT_TRUE(near(big.pixelColor(big.width() / 8, big.height() / 2), Qt::blue));

  // Stored with an offer, it fills the strip like any picture.
  ASSERT_TRUE(QFile::copy(path, cale_imagini + "@5@1.wmf"));
  s.goleste();
  s.incarca_imagini_oferta(5);
  ASSERT_EQ(s.count(), 2);
  EXPECT_TRUE(near(shownColour(s), Qt::red));
}
