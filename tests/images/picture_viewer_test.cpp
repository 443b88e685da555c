// The picture viewer: opened from the browser on an offer (five pictures, paging, keys),
// on a request and without a current row (nothing listed), a damaged file, opened from a
// strip and from the detail window, closing and placement.
#include <gtest/gtest.h>

#include "browser/browser_window.h"
#include "detail/detail_window.h"
#include "images_support.h"
#include "platform/db/data_control.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "support/screen_check.h"

using namespace images_test;
using platform::ui::DialogKind;

namespace {

// The position in this array ties a colour to a file number: entry i is the colour of picture i +
// 1, so the colour on show tells which file was loaded. Reordering it is harmless, but it must
// keep five distinct entries for fivePictures and the paging checks.
const QColor kColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};

class ViewerTest : public ImagesTest {
 protected:
  qlonglong idOf(const char* table, const char* cod) {
    // The table name is spliced into the text because SQL cannot bind an identifier; the code
    // itself is bound.
    return testing_support::scalar(folder, QStringLiteral("select ID from %1 where cod = ?").arg(table), {cod})
        .toLongLong();
  }
  // The browser shown on the row of one code of a table.
  Form2& browserOn(const QString& table, const QString& cod) {
    // Database and record source are both set before refresh, which runs the query. A code
    // matching no row still has to refresh successfully: the "NIMIC" case relies on that to get a
    // browser without a current row.
    Form2& f2 = ui::form<Form2>();
    f2.Data1->setDatabaseName(folder.dbPath());
    f2.Data1->setRecordSource("select * from " + table + " where cod = ?", {cod});
    EXPECT_TRUE(f2.Data1->refresh());
    f2.show();
    ui::processEvents();
    return f2;
  }
  // Five pictures of an offer: @ID@1.bmp ... @ID@5.bmp.
  void fivePictures(qlonglong id) {
    for (int i = 0; i < 5; ++i) stored(QStringLiteral("@%1@%2.bmp").arg(id).arg(i + 1), kColours[i]);
  }
  // Shows the viewer and then activates it explicitly, because activation is what makes it start
  // at the first picture. Tests that page through an offer call browserOn first, since the
  // browser's row decides what is listed.
  Form14& openViewer() {
    Form14& v = ui::form<Form14>();
    v.show();
    ui::activate(&v);
    return v;
  }
};

// Samples the picture held by Picture1 rather than pixels on the screen.
QColor shown(Form14& v) { return centre(v.Picture1->picture()); }

}  // namespace

TEST_F(ViewerTest, FromTheBrowserItPagesThroughTheOffersPictures) {
  const qlonglong id = idOf("vanzari", "V1");
  fivePictures(id);
  // It lies in the same folder, so a count of 5 rather than 6 shows that the listing goes by ID.
  stored(QStringLiteral("@%1@1.bmp").arg(id + 100), Qt::black);  // another offer's
  browserOn("vanzari", "V1");
  Form14& v = openViewer();
  EXPECT_EQ(v.File1.listCount(), 5);
  EXPECT_EQ(v.caption(), "Vizualizare imagine 1 / 5");
  EXPECT_TRUE(v.xxx->isVisible());
  EXPECT_TRUE(v.xxxnext->isVisible());
  // img_sel is a zero-based position kept as text, while the caption counts from one: "0" goes
  // with "1 / 5".
  EXPECT_EQ(v.img_sel, "0");
  EXPECT_TRUE(near(shown(v), kColours[0]));
  EXPECT_TRUE(v.Picture1->isVisible()) << "a small picture at its natural size";
  EXPECT_TRUE(v.isTopmost());

  // All four keys page forward. The first press (i = 0) must give "2 / 5" and kColours[1], the
  // fourth "5 / 5" and kColours[4].
  const int keys[] = {Qt::Key_Right, Qt::Key_Space, Qt::Key_Up, Qt::Key_PageUp};
  for (int i = 0; i < 4; ++i) {
    ui::pressKey(&v, keys[i]);
    EXPECT_EQ(v.caption(), QStringLiteral("Vizualizare imagine %1 / 5").arg(i + 2));
    EXPECT_TRUE(near(shown(v), kColours[i + 1]));
  }
  v.Command10_Click();
  EXPECT_EQ(v.caption(), "Vizualizare imagine 5 / 5") << "no wrap";
  EXPECT_EQ(v.img_sel, "4");
  // Four steps lead from picture 5 back to 1; the other two press against the start. PageDown, on
  // even i, goes back just as Left does.
  for (int i = 0; i < 6; ++i) ui::pressKey(&v, i % 2 ? Qt::Key_Left : Qt::Key_PageDown);
  EXPECT_EQ(v.caption(), "Vizualizare imagine 1 / 5") << "stops at the first";
  // Moves off the first picture, otherwise the restart checked below would hold without anything
  // having happened.
  ui::chooseMenuItem(v.xxxnext);
  ui::chooseMenuItem(v.xxxnext);
  EXPECT_EQ(v.img_sel, "2");
  // Coming back from another window starts again at the first picture.
  ui::form<StripHost>().show();
  ui::activate(&ui::form<StripHost>());
  ui::activate(&v);
  EXPECT_EQ(v.caption(), "Vizualizare imagine 1 / 5");
  ui::pressKey(&v, Qt::Key_Escape);
  ui::processEvents();
  EXPECT_FALSE(ui::isLoaded<Form14>());
}

TEST_F(ViewerTest, ARequestOrNoCurrentRowListsNoPicture) {
  // Pictures of the offer whose ID the request also has, and of every other ID.
  const qlonglong request = idOf("cumparari", "C1");
  // The request's own ID gets pictures, so a viewer that matched on the ID alone, ignoring which
  // table the browser shows, would list five.
  fivePictures(request);
  for (int i = 1; i <= 3; ++i) stored(QStringLiteral("@%1@1.bmp").arg(i), Qt::black);
  struct Case {
    const char* table;
    const char* cod;
  };
  // Two different ways to an empty list: a row that is a request, and a query that finds no row.
  for (const Case& c : {Case{"cumparari", "C1"}, Case{"vanzari", "NIMIC"}}) {
    SCOPED_TRACE(c.table);
    browserOn(c.table, c.cod);
    Form14& v = openViewer();
    EXPECT_EQ(v.File1.listCount(), 0);
    EXPECT_EQ(v.caption(), "Vizualizare imagine");
    EXPECT_FALSE(v.xxxnext->isVisible());
    EXPECT_TRUE(v.Picture1->picture().isNull());
    // The empty picture box: window 6824 x 2305, natural size.
    EXPECT_NEAR(ui::width(&v), 6824, 15);
    EXPECT_NEAR(ui::height(&v), 2305, 15);
    // The viewer is unloaded and the events run so that the second case does not start with the
    // window of the first.
    v.unload();
    ui::processEvents();
  }
}

TEST_F(ViewerTest, ADamagedFileShowsAsMissing) {
  const qlonglong id = idOf("vanzari", "V2");
  stored(QStringLiteral("@%1@1.bmp").arg(id), Qt::red);
  // A truncated JPEG, a text under a picture's name, a WMF.
  const QString truncated = stored(QStringLiteral("@%1@2.jpg").arg(id), Qt::blue, QSize(400, 300));
  QFile t(truncated);
  // ReadWrite keeps the existing content, whereas WriteOnly alone would empty the file before it
  // could be halved.
  ASSERT_TRUE(t.open(QIODevice::ReadWrite));
  t.resize(t.size() / 2);
  t.close();
  for (const QString& name : {QStringLiteral("@%1@3.gif"), QStringLiteral("@%1@4.wmf")}) {
    QFile f(cale_imagini + name.arg(id));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("acesta nu este un desen");
  }
  browserOn("vanzari", "V2");
  Form14& v = openViewer();
  // Damaged files are still listed and counted; the damage shows only when paging reaches them.
  ASSERT_EQ(v.File1.listCount(), 4);
  EXPECT_TRUE(near(shown(v), Qt::red));
  for (int i = 2; i <= 4; ++i) {
    SCOPED_TRACE(i);
    v.Command10_Click();
    EXPECT_EQ(v.caption(), QStringLiteral("Vizualizare imagine %1 / 4").arg(i));
    // Compared as images, pixel by pixel, since QPixmap offers no comparison of content.
    EXPECT_EQ(v.Picture1->picture().toImage(), imagine_lipsa().toImage());
  }
}

TEST_F(ViewerTest, ABigPictureIsShrunkToTheScreen) {
  const qlonglong id = idOf("vanzari", "V1");
  stored(QStringLiteral("@%1@1.jpg").arg(id), Qt::green, QSize(2000, 1500));
  browserOn("vanzari", "V1");
  Form14& v = openViewer();
  EXPECT_FALSE(v.Picture1->isVisible());
  EXPECT_TRUE(v.Image1->isVisible());
  const double sw = ui::screenWidth();
  // The picture is 4:3, so the height follows from the width. With a screen width of 16000, the
  // image is 14400 wide and 14400 * 3 / 4 = 10800 high.
  EXPECT_NEAR(ui::width(v.Image1), 0.9 * sw, 20);
  EXPECT_NEAR(ui::height(v.Image1), 0.9 * sw * 3 / 4, 20);
  EXPECT_NEAR(ui::width(&v), ui::width(v.Image1) + 75, 20);
  // Picture1 is hidden but still holds the decoded picture, measured in device pixels: at a ratio
  // of 2, an Image1 of 720x540 needs 1440x1080.
  EXPECT_EQ(v.Picture1->picture().size(), v.Image1->size() * v.Image1->devicePixelRatioF())
      << "decoded at the size shown, not at its own";
  ASSERT_TRUE(testing_support::settle(v));  // under a window manager, once it has framed the window
  EXPECT_NEAR(ui::left(&v), 0, 15);
  EXPECT_NEAR(ui::top(&v), 0, 15);
  // Moved or resized, it goes back to the corner.
  ui::setWidth(&v, 5000);
  ASSERT_TRUE(testing_support::settle(v));
  EXPECT_NEAR(ui::left(&v), 0, 15);
}

TEST_F(ViewerTest, FromAStripItShowsTheThumbnailsPicture) {
  StripHost& w = ui::form<StripHost>();
  w.show();
  // The answer is queued before load_img, which asks for the file.
  dialogs.expectFile(DialogKind::Open, outside("nou.gif", Qt::blue));
  w.Imagini->load_img();
  w.Imagini->Image1_Click(1);
  ASSERT_TRUE(ui::isLoaded<Form14>());
  Form14& v = ui::form<Form14>();
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(near(shown(v), Qt::blue));
  // Opened from a strip, img_sel holds a full path instead of a position, and the caption has no
  // count.
  EXPECT_EQ(v.img_sel, folder.path() + "/poze/nou.gif");
  EXPECT_EQ(v.caption(), "Vizualizare imagine");
  EXPECT_FALSE(v.xxxnext->isVisible());
  EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("O imagine nouã, încã nesalvatã"));
}

TEST_F(ViewerTest, FromTheDetailWindowPagingIsHiddenAndTheCaptionKept) {
  const qlonglong id = idOf("vanzari", "V1");
  fivePictures(id);
  browserOn("vanzari", "V1");
  // This first opening leaves "1 / 5" in the caption, which the check further down needs to prove
  // that the caption is kept.
  Form14& first = openViewer();  // from the browser: paging shown, "1 / 5"
  ASSERT_TRUE(first.xxxnext->isVisible());
  ui::form<Form7>().show();
  Form14& v = ui::form<Form14>();
  v.img_sel = cale_imagini + QStringLiteral("@%1@3.bmp").arg(id);
  v.Picture1->setPicture(QPixmap::fromImage(QImage(10, 10, QImage::Format_RGB32)));
  // The detail window is activated first so that the viewer really becomes active anew and runs
  // its activation again.
  ui::activate(&ui::form<Form7>());
  ui::activate(&v);
  EXPECT_FALSE(v.xxxnext->isVisible());
  EXPECT_FALSE(v.xxx->isVisible());
  EXPECT_EQ(v.img_sel, "2") << "the stored file's position";
  EXPECT_EQ(v.caption(), "Vizualizare imagine 1 / 5");
  // Position 2 of 0 to 4 has neighbours on both sides, so an unchanged value means the key was
  // ignored, not that an end was reached.
  ui::pressKey(&v, Qt::Key_Right);  // no paging while hidden
  EXPECT_EQ(v.img_sel, "2");
  ui::chooseMenuItem(v.xxxiesire);
  ui::processEvents();
  EXPECT_FALSE(ui::isLoaded<Form14>());
}
