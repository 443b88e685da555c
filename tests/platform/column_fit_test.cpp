// Fitting a table's columns to the page: no column narrower than its widest piece that
// never breaks, whatever set its width; smaller letters where the page cannot hold them.
#include <gtest/gtest.h>

#include "platform/report/column_fit.h"

using platform::FittedColumn;

TEST(ColumnFit, EveryColumnKeepsItsWidestPieceAndTheRestComesDownToFitThePage) {
  struct Case {
    const char* name;
    std::vector<FittedColumn> columns;  // {screen width, one line, widest piece}
    double gaps, available;
    bool fits;
    std::vector<double> widths;
  } cases[] = {
      {"fits already", {{1000}, {2000}}, 100, 3100, true, {1000, 2000}},
      {"a column narrower than its widest piece grows, where the page has room",
       {{800, 1200, 1200}, {1000, 900, 400}}, 0, 5000, true, {1200, 1000}},
      // Too wide: each column keeps its widest piece and gives up what its texts do not
      // need; the room left puts the nearest columns on one line.
      {"pieces first, then the nearest to one line",
       {{1440, 500, 500}, {1440, 3000, 700}, {1440, 1400, 900}, {1440, 800, 800}}, 0, 4000, true,
       {500, 1300, 1400, 800}},
      {"the widest pieces just held", {{1440, 1300, 1300}, {1440, 3000, 1300}, {1440, 3000, 1000}}, 0, 3600, true,
       {1300, 1300, 1000}},
      // Where the pieces themselves do not fit, no piece is cut: nothing changes.
      {"no piece cut to make room", {{1440, 1300, 1300}, {1440, 3000, 1300}, {1440, 3000, 1000}}, 0, 3400, false,
       {1440, 1440, 1440}},
      {"the gaps count", {{1440, 1000, 1000}, {1440, 1000, 1000}}, 500, 2400, false, {1440, 1440}},
      // A width the user dragged is a width like any other.
      {"a wide column comes down like the others", {{5000, 3000, 800}, {1440, 600, 600}, {1440, 1000, 500}}, 0,
       3000, true, {1400, 600, 1000}},
      {"what the texts need may be enough", {{1440, 500, 300}, {1440, 600, 300}, {1440, 1440, 300}}, 0, 3000, true,
       {500, 600, 1440}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::fitColumnWidths(c.columns, c.gaps, c.available), c.fits);
    ASSERT_EQ(c.columns.size(), c.widths.size());
    for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_NEAR(c.columns[i].width, c.widths[i], 0.01) << i;
  }
}

// Twenty columns whose pieces take 100 twips a point, with the 39 gaps of a list report:
// the largest half point at which they fit, first with the report's gaps, then with
// narrow ones, never below the smallest letters paper allows.
TEST(ColumnFit, NarrowerGapsThenSmallerLettersDownToTheSmallestPaperAllows) {
  auto twenty = [](double size) {
    return std::vector<FittedColumn>(20, FittedColumn{1440, 150 * size, 100 * size});
  };
  struct Case {
    double size, available;
    bool fits;
    double printed, gap;
  } cases[] = {
      {8.25, 20 * 1440 + 3900, true, 8.25, 100},  // the screen's widths and size fit
      {8.25, 20000, true, 8.25, 30},              // 16500 with narrow gaps
      {8.25, 15200, true, 7, 30},                 // 14000 with narrow gaps
      {8.25, 13200, true, 6, 30},                 // 12000 with narrow gaps
      {8.25, 13100, false, 8.25, 100},            // not even at 6: the screen's size, too wide
      {5, 11000, false, 5, 100},                  // already below the smallest: nothing smaller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    std::vector<double> asked;
    const platform::PageFit fit = platform::fitColumnsToPage(c.size, {100, 39}, c.available, [&](double size) {
      asked.push_back(size);
      return twenty(size);
    });
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_DOUBLE_EQ(fit.fontSize, c.printed);
    EXPECT_DOUBLE_EQ(fit.gap, c.gap);
    ASSERT_EQ(fit.columns.size(), 20u);
    double total = 39 * fit.gap;
    for (const FittedColumn& col : fit.columns) {
      EXPECT_GE(col.width, 100 * c.printed - 0.01) << "no piece cut";
      total += col.width;
    }
    if (c.fits) {
      EXPECT_LE(total, c.available + 0.01);
    }
    for (double s : asked) EXPECT_TRUE(s >= platform::kSmallestPrintedFont || s == c.size) << s;
  }
}
