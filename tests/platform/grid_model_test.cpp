// The data grid over a data control: binding, columns, current row, value items,
// formats, widths, styles, footers, merge, row height, events and editing.
#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include "grid_test_support.h"
#include "platform/ui/input.h"
#include "platform/units.h"
#include "support/screen_check.h"

namespace ui = platform::ui;

using platform::VbColor;
using namespace platform::grid;
using grid_testing::GridTest;

namespace {

// Delivers the press and then the release straight to the widget, both handled before the function
// returns, so a test can check the grid on its next line. The text is what makes a key count as a
// typed character.
void sendKey(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

}  // namespace

// Before bind() is called there is no current row, which the grid reports as -1, yet two columns
// exist and can be asked for their text without a null check.
TEST_F(GridTest, UnboundGridHasTwoEmptyColumns) {
  EXPECT_EQ(grid->columnCount(), 2);
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(grid->row(), -1);
  EXPECT_EQ(grid->column(0)->text(), "");
}

// Columns are found by position or by name without regard to case. A position outside 0 to 5, or
// an unknown name, gives a null pointer, so callers must check before using the result.
TEST_F(GridTest, ColumnsFollowTheFieldsByPositionAndName) {
  bind();
  ASSERT_EQ(grid->columnCount(), 6);
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->column(2)->caption(), "Lei");
  EXPECT_EQ(grid->column("LEI"), grid->column(2));
  EXPECT_EQ(grid->column("Bifat")->index(), 4);
  EXPECT_EQ(grid->column("nu exista"), nullptr);
  EXPECT_EQ(grid->column(6), nullptr);
  EXPECT_EQ(grid->column(-1), nullptr);
  // A caption changed by the program finds the column too.
  grid->column(1)->setCaption("Client");
  EXPECT_EQ(grid->column("client"), grid->column(1));
  EXPECT_EQ(grid->view()->model()->headerData(1, Qt::Horizontal).toString(), "Client");

  // Another query rebuilds the columns with their first settings.
  grid->column(2)->setWidth(3000.0);
  grid->column(2)->setNumberFormat("#,###.00");
  grid->column(2)->setVisible(false);
  grid->column(2)->setFooterText("Total");
  // Lei moves from position 2 to position 1 here. Its changed width, format, visibility and footer
  // must not follow it by name: the new column starts at 1440 twips, visible, with no format and
  // no footer.
  bind("select nume, Lei from preturi");
  ASSERT_EQ(grid->columnCount(), 2);
  EXPECT_EQ(grid->column(1)->width(), 1440);
  EXPECT_TRUE(grid->column(1)->visible());
  EXPECT_EQ(grid->column(1)->numberFormat(), "");
  EXPECT_EQ(grid->column(1)->footerText(), "");
}

// The grid keeps no row of its own apart from the recordset: a move made on either side must show
// on the other, and in the view's current index as well.
TEST_F(GridTest, CurrentRowAndRecordsetPositionAreOne) {
  bind();
  int rowColChanges = 0;
  QVariant lastRow;
  // The first argument is the bookmark of the row being left, not of the row arrived at.
  QObject::connect(grid.get(), &DataGrid::RowColChange, [&](const QVariant& last, int) {
    ++rowColChanges;
    lastRow = last;
  });
  auto& rs = data.recordset();
  EXPECT_EQ(grid->row(), 0);
  EXPECT_EQ(grid->view()->currentIndex().row(), 0);

  // Moving the recordset moves the grid.
  const auto first = rs.bookmark();
  // Goes from row 0 to row 3 in one step, so a single RowColChange is expected, carrying the
  // bookmark taken on row 0.
  rs.moveLast();
  EXPECT_EQ(grid->row(), 3);
  EXPECT_EQ(grid->view()->currentIndex().row(), 3);
  EXPECT_EQ(rowColChanges, 1);
  EXPECT_EQ(lastRow.toLongLong(), first);

  // Clicking a row moves the recordset.
  int clicks = 0;
  QObject::connect(grid.get(), &DataGrid::Click, [&] { ++clicks; });
  // Row 1, column 1. The click has to move the recordset and the current column together and raise
  // Click once.
  grid->clickCell(1, 1);
  EXPECT_EQ(rs.absolutePosition(), 1);
  EXPECT_EQ(rs.value("nume").toString(), "DAN");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid->column("nume")->text(), "DAN");
  EXPECT_EQ(grid->col(), 1);

  // The bookmark of the current row, and moving by bookmark.
  EXPECT_EQ(grid->bookmark(), rs.bookmark());
  ASSERT_TRUE(grid->setBookmark(first));
  EXPECT_EQ(rs.value("nume").toString(), "ANA");
  EXPECT_EQ(grid->view()->currentIndex().row(), 0);
  EXPECT_TRUE(grid->setRow(2));
  EXPECT_EQ(rs.value("nume").toString(), "ION");
  // With four rows, 4 is one past the last. The move is refused and the current row stays at 2.
  EXPECT_FALSE(grid->setRow(4));
  EXPECT_EQ(grid->row(), 2);

  // Keys move the row too.
  grid->view()->setFocus();
  // Down goes from row 2 to row 3, and the recordset has to follow the view's own key handling.
  sendKey(grid->view(), Qt::Key_Down);
  EXPECT_EQ(rs.value("nume").toString(), "RADU");
}

// The current cell lies in a hidden column here, and a Qt table view does not scroll to a hidden
// cell, so the grid has to bring the row into sight some other way.
TEST_F(GridTest, TheCurrentRowIsScrolledIntoViewWhenItsColumnIsHidden) {
  {
    auto db = folder.open();
    for (int i = 0; i < 80; ++i)
      ASSERT_EQ(db.execute("INSERT INTO preturi (nume, Lei) VALUES (?, ?)", {QString("N%1").arg(i), i}), 1);
  }
  bind();
  grid->column("ID")->setVisible(false);  // the current column, as after a refresh
  ASSERT_EQ(grid->col(), 0);
  // The 80 added rows make 84 in all, far more than fit, so row 70 cannot be in sight without
  // scrolling.
  data.recordset().setAbsolutePosition(70);
  EXPECT_TRUE(testing_support::currentRowShown(*grid));
  grid->setFirstRow(40);
  EXPECT_EQ(testing_support::shownRows(*grid).value(0), 40);
  grid->setRow(45);  // in sight: the rows stay
  EXPECT_EQ(testing_support::shownRows(*grid).value(0), 40);
}

// Scrolled to the end of its rows, a grid whose height holds no whole number of rows shows
// the row above the first whole one in part; the first row it names is the one its scroll
// stands on, so that setting it again moves nothing, at any height.
TEST_F(GridTest, TheFirstRowSetAgainMovesNothing) {
  {
    auto db = folder.open();
    for (int i = 0; i < 80; ++i)
      ASSERT_EQ(db.execute("INSERT INTO preturi (nume, Lei) VALUES (?, ?)", {QString("N%1").arg(i), i}), 1);
  }
  bind();
  const int rand = grid->view()->verticalHeader()->defaultSectionSize();
  // Steps through the leftover heights in quarters of a row: with rows of 20 pixels, the grid is
  // 0, 5, 10 and 15 pixels taller than 12 rows. The lower bound of 1 keeps the loop moving if a
  // row is less than 4 pixels high.
  for (int parte = 0; parte < rand; parte += std::max(1, rand / 4)) {
    SCOPED_TRACE(parte);
    grid->resize(900, 12 * rand + parte);
    // Row 40 can stand at the top. Row 83 is the last of 84 and cannot, so the scroll stops at its
    // end, where a part row may show at the top.
    for (int prima : {40, 83}) {
      SCOPED_TRACE(prima);
      grid->setFirstRow(prima);
      const QList<int> arata = testing_support::shownRows(*grid);
      ASSERT_FALSE(arata.isEmpty());
      // Feeds the grid its own answer. If firstRow named the first whole row instead of the one
      // the scroll stands on, this would shift the rows.
      grid->setFirstRow(grid->firstRow());
      EXPECT_EQ(testing_support::shownRows(*grid), arata);
      EXPECT_EQ(grid->firstRow(), arata.first());
    }
  }
}

// Rows written through another connection appear after a refresh, while changes made through the
// control's own recordset appear without one.
TEST_F(GridTest, FollowsRefreshInsertAndDelete) {
  bind();
  auto db = folder.open();
  ASSERT_EQ(db.execute("INSERT INTO preturi (nume, Lei) VALUES ('ZOE', 5)"), 1);
  // The insert went through a separate connection, so the grid still shows the four rows it had
  // read.
  EXPECT_EQ(grid->rowCount(), 4);
  data.refresh();
  EXPECT_EQ(grid->rowCount(), 5);
  EXPECT_EQ(grid->column("nume")->cellText(4), "ZOE");

  // Rows added and deleted through the recordset show at once.
  auto& rs = data.recordset();
  ASSERT_TRUE(rs.addNew());
  rs.setValue("nume", "NOU");
  ASSERT_TRUE(rs.update());
  EXPECT_EQ(grid->rowCount(), 6);
  EXPECT_EQ(grid->view()->model()->rowCount(), 6);
  // After update() the new record is the current one, which is why the deletion that follows
  // removes it and not an older row.
  EXPECT_EQ(grid->column("nume")->text(), "NOU");
  ASSERT_TRUE(rs.deleteRecord());
  EXPECT_EQ(grid->view()->model()->rowCount(), 5);

  // A closed control shows no rows.
  data.close();
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(grid->view()->model()->rowCount(), 0);
}

// Value items replace what a cell shows when its stored text matches. The stored value stays as it
// was, so code reading the recordset still gets -1 where the user sees "<ORICE>".
TEST_F(GridTest, ValueItemsTranslateForDisplayOnly) {
  bind();
  Column* lei = grid->column("Lei");
  lei->addValueItem("-1", "<ORICE>");
  EXPECT_EQ(lei->cellText(0), "-1");  // translation is off until switched on
  lei->setValueTranslate(true);
  Column* etaj = grid->column("etaj");
  etaj->addValueItem("-1", "INTERMEDIAR");
  etaj->setValueTranslate(true);
  // Rows 1 to 3 match no item and fall back to their own text; the same table is checked through
  // the view's model, which must agree with cellText.
  const struct {
    int row;
    const char* lei;
    const char* etaj;
  } cases[] = {{0, "<ORICE>", "INTERMEDIAR"}, {1, "0", "0"}, {2, "195000", "3"}, {3, "1234.5", "7"}};
  for (const auto& c : cases) {
    EXPECT_EQ(lei->cellText(c.row), c.lei) << c.row;
    EXPECT_EQ(etaj->cellText(c.row), c.etaj) << c.row;
    EXPECT_EQ(grid->view()->model()->index(c.row, 2).data().toString(), c.lei);
  }
  // The data keeps its value.
  EXPECT_EQ(lei->cellValue(0).toDouble(), -1);
  EXPECT_EQ(data.recordset().value("Lei").toDouble(), -1);

  // With the money format the translated value stays translated.
  lei->setNumberFormat("#,###.00");
  EXPECT_EQ(lei->cellText(0), "<ORICE>");
  EXPECT_EQ(lei->cellText(2), "195,000.00");
  EXPECT_EQ(lei->cellText(3), "1,234.50");

  // A picture as the shown value: no text, the picture in the cell.
  QPixmap pic(8, 8);
  pic.fill(Qt::red);
  Column* zona = grid->column("zona");
  zona->addValueItem("TITAN", pic);
  zona->setValueTranslate(true);
  EXPECT_EQ(zona->cellText(1), "");
  // Row 1 holds TITAN, so the picture takes the place of the text. Row 3 holds MILITARI, which has
  // no item, and keeps its text.
  const auto look = grid->cellLook(1, zona->index());
  EXPECT_FALSE(look.picture.isNull());
  EXPECT_FALSE(look.showText);
  EXPECT_EQ(zona->cellText(3), "MILITARI");
}

TEST_F(GridTest, NumberFormatsAndDefaultTexts) {
  bind("select preturi.ID, Lei, bifat, valute.data from preturi left join valute on preturi.ID = valute.ID order by preturi.ID");
  Column* lei = grid->column("Lei");
  // The same column is given one format after another, and the cell text has to follow at once.
  // Under "#,###" the value 1234.5 gives "1,235": the half goes away from zero, where rounding to
  // even would give 1,234. The last row goes back to no format.
  const struct {
    const char* format;
    int row;
    const char* text;
  } cases[] = {{"", 2, "195000"},          {"#,###.00", 2, "195,000.00"}, {"#,###", 3, "1,235"},
               {"#,###.00", 3, "1,234.50"}, {"", 3, "1234.5"}};
  for (const auto& c : cases) {
    lei->setNumberFormat(c.format);
    EXPECT_EQ(lei->cellText(c.row), c.text) << c.format;
  }
  EXPECT_EQ(grid->column("bifat")->cellText(0), "True");
  EXPECT_EQ(grid->column("bifat")->cellText(1), "False");
  // Dates: short date, or the column's format.
  Column* data = grid->column("data");
  ASSERT_NE(data, nullptr);
  const QString shown = data->cellText(0);
  // A short date such as 01/03/2004 has ten characters with a slash at index 2. With a
  // three-letter month it has eleven. The lengths are checked so that the test does not depend on
  // the stored day.
  EXPECT_EQ(shown.size(), 10) << shown.toStdString();
  EXPECT_EQ(shown[2], '/');
  data->setNumberFormat("dd/mmm/yyyy");
  EXPECT_EQ(data->cellText(0).size(), 11);
  // Null shows empty.
  EXPECT_EQ(displayText(QVariant(), "#,###.00"), "");
}

TEST_F(GridTest, HiddenColumnsAndWidthsInTwips) {
  bind();
  Column* nume = grid->column("nume");
  nume->setVisible(false);
  EXPECT_TRUE(grid->view()->isColumnHidden(1));
  nume->setVisible(true);
  EXPECT_FALSE(grid->view()->isColumnHidden(1));

  // The rows run in order on one column, and a refused value leaves the width from the row before:
  // "abc" and -5 keep 1500, and the empty text keeps the 0 set just above it. Numbers may come as
  // text with spaces around them, and zero is a valid width.
  const struct {
    QVariant value;
    bool accepted;
    double width;
  } cases[] = {{2000.0, true, 2000},         {QString(" 1500 "), true, 1500}, {QString("abc"), false, 1500},
               {-5.0, false, 1500},          {QString("1234.5"), true, 1234.5}, {0.0, true, 0},
               {QString(""), false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(nume->setWidth(c.value), c.accepted) << c.value.toString().toStdString();
    EXPECT_DOUBLE_EQ(nume->width(), c.width);
  }
  nume->setWidth(2400.0);
  // The view works in whole pixels, but the column keeps the twips it was given, so width()
  // returns 2400 and not a value rounded through pixels.
  EXPECT_EQ(grid->view()->columnWidth(1), platform::twipsToPixelsX(2400));
  EXPECT_DOUBLE_EQ(grid->column(1)->width(), 2400);

  // Fit to content: wide enough for the widest shown text, narrow for short ones.
  nume->setWidth(50.0);
  nume->autoSize();
  const double fitted = nume->width();
  const QFontMetrics fm(grid->cellFont());
  EXPECT_GE(fitted, platform::pixelsToTwipsX(fm.horizontalAdvance("RADU")));
  EXPECT_LT(fitted, 1440);
}

TEST_F(GridTest, TransparentPictureDropsItsBackground) {
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::white);
  // One black pixel on white: the white has to become transparent and the black has to stay
  // opaque.
  img.setPixel(2, 2, qRgb(0, 0, 0));
  Style* s = grid->addStyle("Sortare");
  s->setForegroundPicture(QPixmap::fromImage(img));
  // A null mask means the picture has no transparent part yet; the switch below changes that for a
  // picture already set.
  EXPECT_TRUE(s->foregroundPicture().mask().isNull());
  s->setTransparentPicture(true);
  // Converted to a format with an alpha channel, so that the transparency of a single pixel can be
  // read.
  const QImage drawn = s->foregroundPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(drawn.pixel(2, 2)), 255);
}

// A style takes what it does not set from its parent, at the time it is asked. That is why a later
// change of the grid's text colour reaches a style made before it.
TEST_F(GridTest, StylesWithParentsAndTheMatchedRow) {
  bind();
  Style* marked = grid->addStyle("Marcat");
  ASSERT_NE(marked, nullptr);
  // The name is already taken, so a null pointer comes back instead of a second style or the
  // existing one.
  EXPECT_EQ(grid->addStyle("marcat"), nullptr);  // names without regard to case
  marked->setBackColor(VbColor(0xFF));            // red
  EXPECT_EQ(marked->foreColor().value(), grid->foreColor().value());  // from "Normal"
  grid->setForeColor(VbColor(0));
  EXPECT_EQ(marked->foreColor().value(), 0);
  grid->setMarqueeStyle(kMarqueeDottedCell);

  // A pattern style on the text of a cell: the picture in place of "<ORICE>".
  Style* any = grid->addStyle("Orice");
  QPixmap check(10, 10);
  check.fill(Qt::green);
  any->setForegroundPicture(check);
  any->setPicturePosition(kPictureOnly);
  EXPECT_FALSE(any->loadForegroundPicture(folder.path() + "/Checkit.bmp"));  // missing: no picture lost
  EXPECT_FALSE(any->foregroundPicture().isNull());
  // The pattern is tried on the cell's text, and the style must exist already. An unknown style
  // name and a pattern that does not parse are both refused.
  EXPECT_TRUE(grid->column("zona")->addRegexCellStyle(kCellNormal, "Orice", "<ORICE>"));
  EXPECT_FALSE(grid->column("zona")->addRegexCellStyle(kCellNormal, "Lipsa", "x"));
  EXPECT_FALSE(grid->column("zona")->addRegexCellStyle(kCellNormal, "Orice", "(["));
  // Row 0 shows "<ORICE>" and gets the picture alone; row 1 does not match the pattern and keeps
  // its text.
  const auto look = grid->cellLook(0, grid->column("zona")->index());
  EXPECT_FALSE(look.showText);
  EXPECT_FALSE(look.picture.isNull());
  EXPECT_TRUE(grid->cellLook(1, grid->column("zona")->index()).showText);

  // Heading styles with a parent and a picture.
  Style* asc = grid->addStyle("Ascend");
  ASSERT_TRUE(asc->setParent("Heading"));
  // A style cannot be its own parent, nor the parent of one it descends from. Ascend already has
  // Heading above it, so accepting either call would make the search for an inherited setting go
  // round for ever.
  EXPECT_FALSE(asc->setParent("Ascend"));
  EXPECT_FALSE(grid->style("Heading")->setParent("Ascend"));  // no loop
  asc->setBackColor(VbColor(12491593));
  asc->setForeColor(VbColor(0x80000005LL));
  asc->setForegroundPicture(check);
  asc->setPicturePosition(kPictureBesideText);
  // The name matches without regard to case, but headingStyle() gives it back as it was
  // registered. The unknown name that follows is refused and leaves the first one in place.
  EXPECT_TRUE(grid->column("Lei")->setHeadingStyle("ASCEND"));
  EXPECT_FALSE(grid->column("Lei")->setHeadingStyle("Descend"));
  EXPECT_EQ(grid->column("Lei")->headingStyle(), "Ascend");
  const auto head = grid->headLook(grid->column("Lei")->index());
  EXPECT_EQ(head.back, VbColor(12491593).toQColor());
  EXPECT_FALSE(head.picture.isNull());
  // Ascend sets no font, so the heading's font comes from its parent.
  EXPECT_EQ(head.font, grid->headFont());
  EXPECT_TRUE(grid->headLook(0).picture.isNull());
}

TEST_F(GridTest, MarqueeHighlightsTheWholeCurrentRow) {
  bind();
  grid->setMarqueeStyle(kMarqueeHighlightRow);
  // Moves the recordset, not the grid, so the highlight has to follow the shared current row. Each
  // column of row 2 must have it, and row 1 must not.
  data.recordset().setAbsolutePosition(2);
  const QColor highlight = grid->style("HighlightRow")->backColor().toQColor();
  for (int c = 0; c < grid->columnCount(); ++c) EXPECT_EQ(grid->cellLook(2, c).back, highlight);
  EXPECT_NE(grid->cellLook(1, 0).back, highlight);
  // Printing shows the rows plain.
  EXPECT_NE(grid->cellLook(2, 0, true).back, highlight);
}

// Until an alignment is set, the kind of value decides it: numbers go right and text goes left. A
// set alignment then wins over the value.
TEST_F(GridTest, AlignmentGeneralPutsNumbersRight) {
  bind();
  EXPECT_EQ(grid->cellLook(2, grid->column("Lei")->index()).alignment, kAlignRight);
  EXPECT_EQ(grid->cellLook(2, grid->column("nume")->index()).alignment, kAlignLeft);
  grid->column("Lei")->setAlignment(kAlignCenter);
  EXPECT_EQ(grid->cellLook(2, grid->column("Lei")->index()).alignment, kAlignCenter);
  grid->column("Lei")->setForeColor(VbColor(0xFF0000));
  // A VbColor keeps blue in its highest byte and red in its lowest, the reverse of the usual RGB
  // order, so 0xFF0000 is drawn blue.
  EXPECT_EQ(grid->cellLook(2, grid->column("Lei")->index()).fore, QColor(0, 0, 255));
}

// The column stores its footer text exactly as given, without formatting it, and can take it
// before footers are switched on. The switch is a setting of the whole grid.
TEST_F(GridTest, FootersAndCaption) {
  bind();
  grid->column("nume")->setFooterText("Total");
  grid->column("Lei")->setFooterText("196,233.50");
  EXPECT_EQ(grid->footLook(1).text, "Total");
  EXPECT_EQ(grid->column("Lei")->footerText(), "196,233.50");
  grid->setColumnFooters(true);
  EXPECT_TRUE(grid->columnFooters());
  grid->setColumnFooters(false);
  EXPECT_FALSE(grid->columnFooters());
  grid->setCaption("Oferte din data de 01/Mar/2024");
  EXPECT_EQ(grid->caption(), "Oferte din data de 01/Mar/2024");
  EXPECT_EQ(grid->captionLook().text, grid->caption());
}

// Merging joins rows that follow one another with equal text, through the view's row spans. Rows 1
// and 2 become one cell, the rows on either side stay single, and switching merging off has to
// clear the span.
TEST_F(GridTest, MergeShowsEqualNeighboursAsOneCell) {
  bind();
  Column* zona = grid->column("zona");
  zona->setMerge(true);
  zona->setVerticalAlignment(kVAlignCenter);
  EXPECT_EQ(grid->view()->rowSpan(1, zona->index()), 2);  // TITAN, TITAN
  EXPECT_EQ(grid->view()->rowSpan(0, zona->index()), 1);
  EXPECT_EQ(grid->view()->rowSpan(3, zona->index()), 1);
  zona->setMerge(false);
  EXPECT_EQ(grid->view()->rowSpan(1, zona->index()), 1);
}

TEST_F(GridTest, RowHeightZeroIsTheStandardHeight) {
  bind();
  grid->setAllowRowSizing(true);
  grid->setRowHeight(0);
  const double standard = grid->rowHeight();
  EXPECT_GT(standard, 0);
  EXPECT_DOUBLE_EQ(standard, grid->standardRowHeight());
  for (int k = 1; k <= 4; ++k) {
    // Back to the standard height before each multiplication. Without this the factors would pile
    // up: 1, then 2, then 6 times the standard instead of 1, 2 and 3.
    grid->setRowHeight(0);
    grid->setRowHeight(grid->rowHeight() * k);
    EXPECT_DOUBLE_EQ(grid->rowHeight(), standard * k);
    EXPECT_EQ(grid->view()->rowHeight(1), platform::twipsToPixelsY(standard * k));
  }
  // A bigger font makes a taller standard row.
  QFont big = grid->cellFont();
  big.setPointSize(20);
  grid->setCellFont(big);
  // The loop left the rows at four times the old standard, so the height is reset first; what is
  // then measured comes from the new font alone.
  grid->setRowHeight(0);
  EXPECT_GT(grid->rowHeight(), standard);
}

TEST_F(GridTest, HeadClickColResizeAndMouseEvents) {
  bind();
  std::vector<int> heads;
  QObject::connect(grid.get(), &DataGrid::HeadClick, [&](int c) { heads.push_back(c); });
  grid->clickHeading(2);
  grid->clickHeading(1);
  EXPECT_EQ(heads, (std::vector<int>{2, 1}));

  // ColResize after the user's resize; a cancel restores the width.
  std::vector<int> resized;
  bool cancelNext = false;
  // The handler gets cancel by reference, and a value other than zero undoes the resize. The
  // column is recorded before that, so a cancelled resize counts in the list too.
  QObject::connect(grid.get(), &DataGrid::ColResize, [&](int c, int& cancel) {
    resized.push_back(c);
    if (cancelNext) cancel = 1;
  });
  grid->resizeColumnByUser(2, 3000);
  EXPECT_EQ(resized, std::vector<int>{2});
  // A resize by the user goes through whole pixels, so the width may differ from 3000 by up to one
  // pixel's worth of twips.
  EXPECT_NEAR(grid->column(2)->width(), 3000, platform::twipsPerPixelX());
  cancelNext = true;
  grid->resizeColumnByUser(2, 600);
  EXPECT_NEAR(grid->column(2)->width(), 3000, platform::twipsPerPixelX());
  // Widths set by the program raise no ColResize.
  grid->column(3)->setWidth(2222.0);
  // Still two, one for the accepted resize and one for the cancelled; the width set just above by
  // code added none.
  EXPECT_EQ(resized.size(), 2u);

  // Right button: MouseDown with button 2 on the clicked row.
  std::vector<int> buttons;
  QObject::connect(grid.get(), &DataGrid::MouseDown, [&](int b, int, double x, double y) {
    buttons.push_back(b);
    EXPECT_GT(x, 0);
    EXPECT_GT(y, 0);
  });
  int dbl = 0;
  QObject::connect(grid.get(), &DataGrid::DblClick, [&] { ++dbl; });
  // A right click makes its row the current one as well, so a menu opened from MouseDown would act
  // on the row under the pointer.
  grid->clickCell(3, 1, Qt::RightButton);
  EXPECT_EQ(buttons, std::vector<int>{2});
  EXPECT_EQ(grid->row(), 3);
  grid->doubleClickCell(2, 1);
  EXPECT_EQ(dbl, 1);
}

// KeyDown gets the key code by reference, and setting it to 0 keeps the key from the grid. The
// release is still reported with the real code, so KeyUp handlers see 40 even for a dropped key.
TEST_F(GridTest, KeyEventsCanDropAKey) {
  bind();
  grid->view()->setFocus();
  std::vector<int> down, up, press;
  QObject::connect(grid.get(), &DataGrid::KeyDown, [&](int& code, int) {
    down.push_back(code);
    if (code == 40) code = 0;  // drop Down
  });
  QObject::connect(grid.get(), &DataGrid::KeyUp, [&](int& code, int) { up.push_back(code); });
  QObject::connect(grid.get(), &DataGrid::KeyPress, [&](int& ascii) { press.push_back(ascii); });
  sendKey(grid->view(), Qt::Key_Down);
  EXPECT_EQ(grid->row(), 0);  // dropped
  sendKey(grid->view(), Qt::Key_Return, "\r");
  EXPECT_EQ(down, (std::vector<int>{40, 13}));
  EXPECT_EQ(up, (std::vector<int>{40, 13}));
  // Down types no character and raises no KeyPress; Return was sent with its text and gives 13.
  EXPECT_EQ(press, std::vector<int>{13});
}

// A plain click makes a row current without selecting it, but that row still counts as the start
// of a selection. Ctrl+click on row 2 therefore selects row 0 too, and after a plain click on row
// 1, Shift+click on row 3 takes rows 1 to 3.
TEST_F(GridTest, SelectedRowsAsBookmarks) {
  bind();
  grid->clickCell(0, 1);
  EXPECT_TRUE(grid->selBookmarks().isEmpty());
  grid->clickCell(2, 1, Qt::LeftButton, Qt::ControlModifier);
  auto& rs = data.recordset();
  EXPECT_EQ(grid->selBookmarks(), (QList<DataGrid::Bookmark>{rs.bookmarkAt(0), rs.bookmarkAt(2)}));
  grid->clickCell(3, 1, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(grid->selBookmarks().size(), 3);
  grid->clickCell(1, 1);
  EXPECT_TRUE(grid->selBookmarks().isEmpty());
  grid->clickCell(3, 1, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(grid->selBookmarks().size(), 3);  // rows 1 to 3
}

TEST_F(GridTest, RowsAreSelectedWithTheKeyboard) {
  bind();
  auto& rs = data.recordset();
  // Turns the selected bookmarks into sorted row positions, so the checks do not depend on the
  // order in which rows were selected.
  auto rows = [&] {
    QList<int> out;
    for (auto b : grid->selBookmarks()) out << rs.positionOf(b);
    std::sort(out.begin(), out.end());
    return out;
  };
  grid->clickCell(1, 1);
  grid->view()->setFocus();
  // Row 1, clicked above, is where the range begins: two steps down reach row 3 and select 1 to 3.
  ui::pressKey(grid->view(), Qt::Key_Down, Qt::ShiftModifier);
  ui::pressKey(grid->view(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid->row(), 3);
  EXPECT_EQ(rows(), (QList<int>{1, 2, 3}));
  ui::pressKey(grid->view(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(rows(), (QList<int>{1, 2})) << "the range shrinks back towards where it began";
  // Ctrl moves without changing the selection; Space takes the row in or out.
  ui::pressKey(grid->view(), Qt::Key_Up, Qt::ControlModifier);
  ui::pressKey(grid->view(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(grid->row(), 0);
  EXPECT_EQ(rows(), (QList<int>{1, 2}));
  ui::pressKey(grid->view(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(rows(), (QList<int>{0, 1, 2}));
  // Space without Ctrl also takes out the current row when it is selected, and leaves the rest of
  // the selection alone.
  ui::pressKey(grid->view(), Qt::Key_Space);
  EXPECT_EQ(rows(), (QList<int>{1, 2}));
  // Shift+Space selects from the last row taken to the current one.
  ui::pressKey(grid->view(), Qt::Key_Down, Qt::ControlModifier);
  ui::pressKey(grid->view(), Qt::Key_Down, Qt::ControlModifier);
  ui::pressKey(grid->view(), Qt::Key_Down, Qt::ControlModifier);
  // The Space on row 0 made that row the new starting point, and the Ctrl moves did not change it.
  // From row 3 the range is therefore 0 to 3, not 1 to 3.
  ui::pressKey(grid->view(), Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(rows(), (QList<int>{0, 1, 2, 3}));
}

// A new query rebuilds the columns with their first settings, so a layout set once would be lost.
// The routine is run again after each bind to put it back.
TEST_F(GridTest, TheLayoutRoutineRunsAfterEveryRefresh) {
  int runs = 0;
  grid->setLayoutRoutine([&](DataGrid& g) {
    ++runs;
    // Tests the pointer because a query may leave the column out, and column() then gives null.
    if (Column* lei = g.column("Lei")) lei->setNumberFormat("#,###.00");
    if (Column* id = g.column("ID")) id->setVisible(false);
  });
  bind();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(grid->column("Lei")->cellText(2), "195,000.00");
  // A re-query of the same fields, a re-sort, a new record source: the layout holds.
  for (const char* sql : {"select * from preturi order by ID", "select * from preturi order by Lei desc",
                          "select ID, Lei from preturi where etaj > 0"}) {
    bind(sql);
    EXPECT_FALSE(grid->column("ID")->visible()) << sql;
    EXPECT_EQ(grid->column("Lei")->numberFormat(), "#,###.00") << sql;
  }
  // One run for the first bind and one for each of the three queries: no refresh is missed and
  // none runs the routine twice.
  EXPECT_EQ(runs, 4);
  // An empty function removes the routine, so the next bind leaves ID visible as in a new column.
  grid->setLayoutRoutine({});
  bind();
  EXPECT_TRUE(grid->column("ID")->visible());
}

// A box can be changed when the grid allows updates, the column is shown as check boxes and the
// column is not locked. With one of these missing, the model's flags have to say so.
TEST_F(GridTest, ReadOnlyUnlessACheckBoxColumnIsOpened) {
  bind();
  Column* bifat = grid->column("bifat");
  bifat->setValueItemsPresentation(kPresentCheckBox);
  auto* model = grid->view()->model();
  const QModelIndex cell = model->index(1, bifat->index());
  // Read-only grid: nothing can be written.
  EXPECT_FALSE(model->flags(cell) & Qt::ItemIsUserCheckable);
  // The write is refused in setData as well as in the flags, so code that skips the flags cannot
  // change a read-only grid either.
  EXPECT_FALSE(model->setData(cell, Qt::Checked, Qt::CheckStateRole));
  grid->clickCell(1, bifat->index());
  EXPECT_FALSE(testing_support::scalar(folder, "select bifat from preturi where nume = 'DAN'").toBool());

  // Editable: a click on the box writes the row.
  grid->setAllowUpdate(true);
  int changes = 0, after = -1;
  QObject::connect(grid.get(), &DataGrid::Change, [&] { ++changes; });
  QObject::connect(grid.get(), &DataGrid::AfterColUpdate, [&](int c) { after = c; });
  // The same click that did nothing above now ticks the box and saves the row at once: the value
  // is read back from the database, not from the grid.
  grid->clickCell(1, bifat->index());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(after, bifat->index());
  EXPECT_TRUE(grid->cellLook(1, bifat->index()).checked);
  EXPECT_TRUE(testing_support::scalar(folder, "select bifat from preturi where nume = 'DAN'").toBool());
  // Other columns stay read-only; a locked column too.
  EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsUserCheckable);
  // The lock on a column wins over the grid's permission to update.
  bifat->setLocked(true);
  EXPECT_FALSE(model->flags(cell) & Qt::ItemIsUserCheckable);
}

TEST_F(GridTest, FourFontsAndColours) {
  bind();
  QFont f("DejaVu Sans");
  f.setPointSize(12);
  f.setBold(true);
  // Sets the heading font alone; cells and footers must keep their own size.
  grid->setHeadFont(f);
  EXPECT_EQ(grid->headFont().pointSize(), 12);
  EXPECT_NE(grid->cellFont().pointSize(), 12);
  EXPECT_NE(grid->footerFont().pointSize(), 12);  // footers follow "Normal", not headings
  grid->setBackColor(VbColor(16777215));
  grid->setForeColor(VbColor(0));
  // Row 1 is looked at because row 0 is the current one, whose look may depend on the marquee.
  EXPECT_EQ(grid->cellLook(1, 1).back, QColor(255, 255, 255));
  EXPECT_EQ(grid->cellLook(1, 1).fore, QColor(0, 0, 0));
  EXPECT_EQ(grid->backColor().value(), 16777215);
}
