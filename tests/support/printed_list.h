#pragma once
// A printed list read back from its PDF against the rows it prints: the one check of every
// print of a list (a list report laid out at run time, a grid's own print). Each word of
// each printed cell, read with its box (pdf_pages.h), stands within its row's band and in
// its column: from where the column's text starts to where it ends, and at least half a
// point (a stroke) past the half of each column rule; only a number's mark ("0722123456/",
// a "/" standing after a phone) may hang past the text's end, the number itself ending
// there. The lines of each cell are the row's value laid out whole: a line ends only where
// a line may end (a blank not between two digits, between two bracketed values, after a
// "/", "," or ";" between two phones or the parts of an address), inside a piece only where
// the piece is wider than its column's room, never inside a number that never breaks (an
// amount, a date, a time, a run of up to fifteen digits), and a code kept whole stands on
// one line; a cell with a value is printed, an empty one stays empty. These rules are the
// test's own, stated apart from the program's text wrapping.
//
//   PrintedList list = printedList(report, platform::paginateReport(report, layout));
//   … print the report into `pdf` …
//   EXPECT_EQ(printedListFaults(pdf, list).join("\n").toStdString(), "");
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {
class Report;
struct ReportPages;
namespace grid {
class DataGrid;
struct GridPages;
}  // namespace grid
}  // namespace platform

namespace testing_support {

// A column of the list as printed, points across the page.
struct PrintedColumn {
  QString heading;
  double left = 0, right = 0;            // where its text stands
  double ruleLeft = -1, ruleRight = -1;  // the column rules beside it (-1: none drawn)
  QFont font;                            // its letters, a unit to the twip
  bool keptWhole = false;                // each value one piece on one line (a code)
  QStringList texts;                     // its value in each row, as its slot prints it
};
// Where a row stands: its page (from 1) and its band there, points down the page.
struct PrintedRowBand {
  int row = 0;
  int page = 0;
  double top = 0, bottom = 0;
};
struct PrintedList {
  std::vector<PrintedColumn> columns;
  std::vector<PrintedRowBand> rows;
};

// The list report's columns (heading slot k of section 2, value slot k of section 3, the
// rule k + 22 after it) and its rows as `pages` lays them out, taken while it is shown.
PrintedList printedList(const platform::Report& report, const platform::ReportPages& pages);
// A grid's print of one band of columns: its cells and rows as `pages` lays them out.
PrintedList printedGrid(const platform::grid::DataGrid& grid, const platform::grid::GridPages& pages);

// What the PDF shows against the list: each fault as "page P, row R, heading: …" (at most a
// few dozen); empty when every word stands where it must and every cell reads its value.
// `cellsRead`: the cells holding a value that were read back whole.
QStringList printedListFaults(const QString& pdf, const PrintedList& list, int* cellsRead = nullptr);

// The test's own rules of a cell's text, for tests that lay a list out without printing
// it: whether `lines` are `text` laid out whole (`wordBreaks`: whether a piece may break
// inside, as wider than its column), the pieces a line keeps whole, and the marks a line
// may end after.
bool laidOutWhole(const QStringList& lines, const QString& text, const std::function<bool(const QString&)>& wordBreaks);
QStringList piecesOf(const QString& text);
bool isMarkChar(QChar c);

}  // namespace testing_support
