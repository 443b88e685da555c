// The sorted headings of the offers window's grid and of the browser's grids, as the user
// sees them: the heading of the sorted column shows an arrow that points up for an
// ascending and down for a descending sort (the pictures of setari/, or the grid's own
// arrow when they are missing), and both windows mark the same columns from table sort.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <map>

#include "browser/browser_window.h"
#include "offers/offers_fixture.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;
using platform::grid::DataGrid;

namespace {

enum class Arrow { None, Up, Down };

const char* name(Arrow a) { return a == Arrow::Up ? "up" : a == Arrow::Down ? "down" : "none"; }

// The heading of one column as painted on screen.
QImage paintedHeading(DataGrid& grid, const QString& column) {
  const int c = grid.column(column)->index();
  QTableView* view = grid.view();
  view->scrollTo(view->model()->index(0, c));
  ui::processEvents();
  QHeaderView* header = view->horizontalHeader();
  return header->grab(QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height()))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Where the two paintings of one heading differ (the same caption, another sort mark).
QRect difference(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// The arrow drawn in the box: a triangle whose rows widen towards its base. Counts the
// pixels of the arrow (those not of the heading's colour, its top-left pixel) row by row.
Arrow arrowIn(const QImage& heading, const QRect& box) {
  if (box.isEmpty()) return Arrow::None;
  const QRgb back = heading.pixel(1, 1);
  std::vector<int> widths;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    int n = 0;
    for (int x = box.left(); x <= box.right(); ++x) n += heading.pixel(x, y) != back;
    if (n > 0) widths.push_back(n);
  }
  if (widths.size() < 3) return Arrow::None;
  if (widths.front() < widths.back()) return Arrow::Up;
  if (widths.front() > widths.back()) return Arrow::Down;
  return Arrow::None;
}

// Whether the heading shows a pixel of the colour.
bool shows(const QImage& heading, QColor colour) {
  for (int y = 0; y < heading.height(); ++y)
    for (int x = 0; x < heading.width(); ++x)
      if (heading.pixelColor(x, y) == colour) return true;
  return false;
}

class SortedHeadingsTest : public testing_support::OffersWindowFixture {
 protected:
  SortedHeadingsTest() {
    ui::setScreenSizeForTests(QSize(1600, 1000));
    cale_baza_date = folder.dbPath();
  }
  // The browser maximised in the frame, grid 1 holding the offers as a search leaves it.
  Form2& openBrowser() {
    ui::form<testing_support::OffersFrame>().show();
    Form2& f = ui::form<Form2>();
    f.setState(ui::vbMaximized);
    f.show();
    f.tabel_nume = "vanzari";
    f.my_sql = "select * from vanzari";
    f.Data1->setRecordSource(f.my_sql);
    EXPECT_TRUE(f.Data1->refresh());
    f.autofit_tabel();
    f.TDBGrid1->setVisible(true);
    EXPECT_TRUE(testing_support::waitUntil([&] { return f.TDBGrid1->isVisible(); }));
    return f;
  }
  void sortRows(std::initializer_list<std::tuple<const char*, int, int>> rows) {
    execute("UPDATE sort SET tip_sortare = 0, prioritate = 0");
    for (const auto& [camp, tip, prioritate] : rows)
      execute("UPDATE sort SET tip_sortare = ?, prioritate = ? WHERE nume_camp = ?", {tip, prioritate, camp});
  }
  static std::map<QString, QString> marks(DataGrid& grid) {
    std::map<QString, QString> out;
    for (int c = 0; c < grid.columnCount(); ++c)
      if (!grid.column(c)->headingStyle().isEmpty()) out[grid.column(c)->caption()] = grid.column(c)->headingStyle();
    return out;
  }
  // The heading painted sorted one way, then the other: the arrow of each.
  template <typename SortAscending, typename SortDescending>
  std::pair<Arrow, Arrow> arrows(DataGrid& grid, const QString& column, SortAscending asc, SortDescending desc) {
    asc();
    const QImage up = paintedHeading(grid, column);
    EXPECT_EQ(grid.column(column)->headingStyle(), "Ascend");
    desc();
    const QImage down = paintedHeading(grid, column);
    EXPECT_EQ(grid.column(column)->headingStyle(), "Descend");
    const QRect box = difference(up, down);
    return {arrowIn(up, box), arrowIn(down, box)};
  }
};

}  // namespace

TEST_F(SortedHeadingsTest, TheOffersGridShowsTheDirectionOfItsSortWithoutPictureFiles) {
  ASSERT_FALSE(QFile::exists(folder.path() + "/setari/Sortasc.bmp"));
  Form1& f = openOnDay();
  ASSERT_TRUE(testing_support::waitUntil([&] { return f.TDBGrid1->isVisible() && f.TDBGrid1->rowCount() > 0; }));
  const int euro = f.TDBGrid1->column("EURO")->index();
  const auto [up, down] = arrows(
      *f.TDBGrid1, "EURO",
      [&] {
        f.xxx2x2->Click();  // "Sortare crescãtoare"
        f.TDBGrid1->clickHeading(euro);
      },
      [&] {
        f.xxx2x1->Click();  // "Sortare descrescãtoare"
        f.TDBGrid1->clickHeading(euro);
      });
  EXPECT_STREQ(name(up), "up");
  EXPECT_STREQ(name(down), "down");
}

TEST_F(SortedHeadingsTest, TheBrowserGridShowsTheDirectionOfItsSortWithoutPictureFiles) {
  Form2& f = openBrowser();
  const int euro = f.TDBGrid1->column("EURO")->index();
  const auto [up, down] = arrows(
      *f.TDBGrid1, "EURO",
      [&] {
        f.xxx3s1_Click();  // "Sortare crescãtoare"
        f.TDBGrid1->clickHeading(euro);
      },
      [&] {
        f.xxx3s2_Click();  // "Sortare descrescãtoare"
        f.TDBGrid1->clickHeading(euro);
      });
  EXPECT_STREQ(name(up), "up");
  EXPECT_STREQ(name(down), "down");
}

TEST_F(SortedHeadingsTest, ThePictureFilesOfSetariAreShownWhenPresent) {
  // Pictures of their own colour in place of the program's.
  for (const char* file : {"Sortasc.bmp", "Sortdes.bmp"}) {
    QImage img(9, 9, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    for (int i = 2; i < 7; ++i)
      for (int j = 2; j < 7; ++j) img.setPixelColor(i, j, QColor(0, 200, 0));
    ASSERT_TRUE(img.save(folder.path() + "/setari/" + file, "BMP"));
  }
  Form1& f1 = openOnDay();
  f1.TDBGrid1->clickHeading(f1.TDBGrid1->column("EURO")->index());
  EXPECT_TRUE(shows(paintedHeading(*f1.TDBGrid1, "EURO"), QColor(0, 200, 0)));
  Form2& f2 = openBrowser();
  f2.TDBGrid1->clickHeading(f2.TDBGrid1->column("EURO")->index());
  const QImage heading = paintedHeading(*f2.TDBGrid1, "EURO");
  EXPECT_TRUE(shows(heading, QColor(0, 200, 0)));
  EXPECT_FALSE(shows(heading, QColor(255, 0, 255))) << "the background of the picture is let through";
}

TEST_F(SortedHeadingsTest, BothWindowsMarkTheColumnsOfTableSortAlike) {
  // A criterion not used in the order (priority 0) still shows its direction, in both.
  sortRows({{"EURO", 2, 0}, {"zona", 1, 1}, {"cod", 3, 2}});
  Form1& f1 = openOnDay();
  Form2& f2 = openBrowser();
  f2.pune_bmp_in_header(f2.TDBGrid1);
  const std::map<QString, QString> expected{{"EURO", "Descend"}, {"zona", "Ascend"}};
  EXPECT_EQ(marks(*f1.TDBGrid1), expected);
  EXPECT_EQ(marks(*f2.TDBGrid1), expected);
  // A clicked column, then the criteria again: the earlier marks go in both.
  f2.TDBGrid1->clickHeading(f2.TDBGrid1->column("cod")->index());
  f2.pune_bmp_in_header(f2.TDBGrid1);
  EXPECT_EQ(marks(*f2.TDBGrid1), expected);
  // The same mark for a direction, by name or by number, in both windows.
  f1.insert_pict(f1.TDBGrid1, "desc", "strada");
  f2.insert_pict(f2.TDBGrid1, "desc", QString("strada"));
  EXPECT_EQ(f1.TDBGrid1->column("strada")->headingStyle(), "Descend");
  EXPECT_EQ(f2.TDBGrid1->column("strada")->headingStyle(), "Descend");
}
