// Fitting a table's columns to the page: no column narrower than its widest piece that
// never breaks, whatever set its width; smaller letters where the page cannot hold them;
// past the smallest, the words the fewest texts hold broken, never a number; the room
// left shared so that the table is as wide as the page.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/report/column_fit.h"

using platform::FittedColumn;
using platform::WordWidth;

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

// Twenty columns whose pieces take 100 twips a point, with the 39 gaps of a list report
// that narrow to a letter of 5 twips a point: the largest half point at which they fit,
// first with the report's gaps, then with narrow ones, never below the smallest letters
// paper allows; past those, words break where the pieces are words, and where they are
// numbers the table does not fit.
TEST(ColumnFit, NarrowerGapsThenSmallerLettersDownToTheSmallestPaperAllows) {
  struct Case {
    double size, available;
    bool numbers;  // the pieces hold digits
    bool fits;
    double printed, gap;
  } cases[] = {
      {8.25, 20 * 1440 + 3900, false, true, 8.25, 100},  // the screen's widths and size fit
      {8.25, 20000, false, true, 8.25, 41.25},           // 16500 with narrow gaps
      {8.25, 15200, false, true, 6.5, 32.5},             // 13000 + 1267.5
      {8.25, 13200, false, true, 6, 30},                 // 12000 + 1170
      {8.25, 13100, false, true, 6, 30},                 // words broken at 6
      {8.25, 13100, true, false, 8.25, 100},             // numbers: too wide, at the screen's size
      {5, 10900, true, false, 5, 100},                   // already below the smallest: nothing smaller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << (c.numbers ? " numbers" : " words"));
    std::vector<double> asked;
    const platform::PageFit fit =
        platform::fitColumnsToPage(c.size, {100, 39, 5}, c.available, [&](double size, bool everyWord) {
          asked.push_back(size);
          FittedColumn column{1440, 150 * size, 100 * size, c.numbers ? 100 * size : 0};
          if (everyWord && !c.numbers) column.words = {{100 * size, 1}};
          return std::vector<FittedColumn>(20, column);
        });
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_DOUBLE_EQ(fit.fontSize, c.printed);
    EXPECT_DOUBLE_EQ(fit.gap, c.gap);
    ASSERT_EQ(fit.columns.size(), 20u);
    double total = 39 * fit.gap;
    for (const FittedColumn& col : fit.columns) {
      EXPECT_GE(col.width, (c.numbers ? 100 : 60) * c.printed - 0.01) << "no number cut, no word into three";
      total += col.width;
    }
    if (c.fits) {
      EXPECT_NEAR(total, c.available, 0.01) << "as wide as the page";
    }
    for (double s : asked) EXPECT_TRUE(s >= platform::kSmallestPrintedFont || s == c.size) << s;
  }
}

// Where not even the smallest letters hold every word whole: a date never narrows, a
// column narrows first down to its next word (breaking none), then where its breaking
// touches the fewest texts, the longest words first, for the room it gives; no column
// below three fifths of its widest word.
TEST(ColumnFit, PastTheSmallestLettersTheWordsTheFewestTextsHoldBreak) {
  const FittedColumn data{1440, 600, 600, 600};
  const FittedColumn optiune{1440, 1548, 835, 0, {{835, 20}, {713, 27}}};
  const FittedColumn client{1440, 2601, 1113, 0, {{1113, 6}, {1049, 6}, {900, 6}, {753, 6}, {600, 12}}};
  struct Case {
    const char* name;
    double available;
    bool fits;
    std::vector<double> widths;
  } cases[] = {
      // The long client names, each held by few offers, break first, down to the floor of
      // the column (three fifths of 1113); then <INCHIRIERE>, held by twenty.
      {"the rare long words break first", 2000, true, {600, 732.2, 667.8}},
      {"one step", 2484, true, {600, 835, 1049}},
      {"down to every floor", 600 + 501 + 667.81, true, {600, 501, 667.8}},
      {"not even the floors", 600 + 501 + 667.8 - 1, false, {1440, 1440, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FittedColumn> columns = {data, optiune, client};
    EXPECT_EQ(platform::fitBreakingWords(columns, 0, c.available), c.fits);
    for (size_t i = 0; i < columns.size(); ++i) EXPECT_NEAR(columns[i].width, c.widths[i], 0.01) << i;
  }
}

// A table narrower than the page grows to its width: the room left shared in proportion
// to the widths on the screen, also where smaller letters were needed; a table no page
// holds keeps each column on one line, no wider than the page.
TEST(ColumnFit, ATableNarrowerThanThePageFillsItsWidth) {
  {
    std::vector<FittedColumn> fitted = {{1000}, {2000}, {500}};
    platform::fillPageWidth(fitted, {1000, 3000, 0}, 300, 5800);
    EXPECT_NEAR(fitted[0].width, 1500, 0.01);
    EXPECT_NEAR(fitted[1].width, 3500, 0.01);
    EXPECT_NEAR(fitted[2].width, 500, 0.01);
  }
  // The agent's six columns on a landscape page, as narrow as a small screen gives them.
  const std::vector<FittedColumn> six = {{1200, 1800, 900},  {700, 600, 600, 600},   {1000, 900, 900, 900},
                                         {1100, 1000, 1000, 1000}, {1100, 900, 900, 900}, {900, 800, 800, 800}};
  const platform::PageFit fit = platform::fitColumnsToPage(9, {25, 11, 5}, 13958, [&](double, bool) { return six; });
  ASSERT_TRUE(fit.fits);
  EXPECT_EQ(fit.fontSize, 9);
  double total = 11 * fit.gap;
  for (size_t i = 0; i < six.size(); ++i) {
    EXPECT_GE(fit.columns[i].width, six[i].width) << i;
    total += fit.columns[i].width;
  }
  EXPECT_NEAR(total, 13958, 0.01);
  EXPECT_NEAR((fit.columns[0].width - 1200) / 1200, (fit.columns[5].width - 900) / 900, 1e-9) << "in proportion";

  // Numbers no page holds: each on one line, no wider than the page, a dragged column no
  // wider than its texts.
  const std::vector<FittedColumn> wide = {
      {9000, 20000, 2500, 2500}, {9000, 3000, 2000, 2000}, {500, 20000, 600, 600}};
  const platform::PageFit none = platform::fitColumnsToPage(8, {100, 5, 10}, 4000, [&](double, bool) { return wide; });
  ASSERT_FALSE(none.fits);
  EXPECT_NEAR(none.columns[0].width, 4000, 0.01) << "no wider than the page";
  EXPECT_NEAR(none.columns[1].width, 3000, 0.01) << "as wide as its texts";
  EXPECT_NEAR(none.columns[2].width, 600, 0.01) << "its widest number";
}
