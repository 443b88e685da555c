// Fitting a table's columns to the page: no column narrower than its widest piece that
// never breaks, whatever set its width; smaller letters where the page cannot hold them;
// past the smallest, words broken the fewest times, never a number; the room left shared
// so that the table is as wide as the page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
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
      EXPECT_GE(col.width, (c.numbers ? 100 : 100.0 / 3) * c.printed - 0.01) << "no number cut, no word past three lines";
      total += col.width;
    }
    if (c.fits) {
      EXPECT_NEAR(total, c.available, 0.01) << "as wide as the page";
    }
    for (double s : asked) EXPECT_TRUE(s >= platform::kSmallestPrintedFont || s == c.size) << s;
  }
}

// Where not even the smallest letters hold every word whole: a date never narrows; the
// long client names, each held by one text, break first, into three lines where that
// keeps "<INCHIRIERE>" (twenty texts) whole; a heading breaks last; no column below a
// third of its widest word.
TEST(ColumnFit, PastTheSmallestLettersTheRareWordsBreakIntoMoreLinesBeforeACommonWordBreaks) {
  using platform::kHeadingWord;
  const FittedColumn data{1440, 600, 600, 600};
  const FittedColumn optiune{1440, 1548, 835, 0, {{835, 20}, {713, 27}}};
  const FittedColumn client{1440, 2601, 1113, 0, {{1113, 1}, {1049, 1}, {900, 1}, {753, 1}, {600, 2}}};
  const FittedColumn camere{1440, 700, 700, 300, {{700, 1, kHeadingWord}}};  // its heading
  struct Case {
    const char* name;
    double available;
    bool fits;
    std::vector<double> widths;
  } cases[] = {
      // Client at 1049 breaks one name once; Optiune at 713 would break twenty.
      {"one name breaks", 600 + 835 + 1050 + 700, true, {600, 835, 1050, 700}},
      // Down to the third of 1113: every name in two or three lines (ten breaks).
      {"the names into three lines", 600 + 835 + 371 + 700, true, {600, 835, 371, 700}},
      {"then <INCHIRIERE>", 600 + 715 + 371 + 700, true, {600, 715, 371, 700}},
      // Only a heading broken gives the last twip; broken, it gives the others its room.
      {"the heading last", 600 + 278.34 + 371 + 700 - 1, true, {600, 420, 600, 328.34}},
      {"down to every floor", 600 + 278.34 + 371 + 300, true, {600, 278.34, 371, 300}},
      {"not even the floors", 600 + 278.33 + 371 + 300 - 1, false, {1440, 1440, 1440, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FittedColumn> columns = {data, optiune, client, camere};
    EXPECT_EQ(platform::fitBreakingWords(columns, 0, c.available), c.fits);
    for (size_t i = 0; i < columns.size(); ++i) EXPECT_NEAR(columns[i].width, c.widths[i], 1) << i;
  }
}

// The widths of a page where words must break are those that break them the fewest times
// (a word n times wider than its column in n lines), as a search of every width of every
// column finds: tables of four columns drawn at random, the room they have too.
TEST(ColumnFit, WordsBreakTheFewestTimesEveryCombinationOfWidthsAllows) {
  std::srand(92);
  const auto draw = [](int from, int to) { return from + std::rand() % (to - from + 1); };
  // The breaks of a column at a width: each text's widest word in ceil(word / width) lines.
  const auto breaks = [](const FittedColumn& c, double width) {
    int n = 0;
    for (const WordWidth& w : c.words) n += w.cells * (static_cast<int>(std::ceil(w.width / width - 1e-9)) - 1);
    return n;
  };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    std::vector<FittedColumn> columns;
    for (int k = 0; k < 4; ++k) {
      // Widths of words in sixties of twips, so that their halves and thirds fall on the
      // widths the search tries.
      FittedColumn c{1440, 0, 0, k == 0 ? 30.0 * draw(5, 20) : 0};
      for (int w = draw(1, 4); w > 0; --w) c.words.push_back({60.0 * draw(5, 20), draw(1, 9)});
      for (const WordWidth& w : c.words) c.word = std::max(c.word, w.width);
      c.word = std::max(c.word, c.number);
      c.need = c.word * 2;
      columns.push_back(c);
    }
    double least = 0, whole = 0;
    for (const FittedColumn& c : columns) {
      least += std::max(c.number, c.word / 3);
      whole += c.word;
    }
    const double available = least + (whole - least) * draw(0, 100) / 100.0;
    // Every width of every column, in steps of 10 twips from its narrowest; of the last,
    // the widest the room leaves it (the wider, the fewer its breaks).
    std::vector<std::vector<int>> at(4);  // the breaks of column k at its i-th width
    std::vector<double> from(4);
    for (size_t k = 0; k < 4; ++k) {
      from[k] = std::max(columns[k].number, columns[k].word / 3);
      for (double w = from[k]; w <= columns[k].word + 0.01; w += 10) at[k].push_back(breaks(columns[k], w));
    }
    int fewest = std::numeric_limits<int>::max();
    for (size_t a = 0; a < at[0].size(); ++a)
      for (size_t b = 0; b < at[1].size(); ++b)
        for (size_t c = 0; c < at[2].size(); ++c) {
          const double left = available - from[0] - from[1] - from[2] - 10.0 * static_cast<double>(a + b + c) - from[3];
          if (left < -1e-6) break;
          const size_t d = std::min(at[3].size() - 1, static_cast<size_t>(std::floor(left / 10 + 1e-9)));
          fewest = std::min(fewest, at[0][a] + at[1][b] + at[2][c] + at[3][d]);
        }
    ASSERT_TRUE(platform::fitBreakingWords(columns, 0, available));
    double total = 0;
    int found = 0;
    for (const FittedColumn& c : columns) {
      total += c.width;
      found += breaks(c, c.width);
    }
    EXPECT_LE(total, available + 1e-6);
    EXPECT_EQ(found, fewest);
  }
}

// A table narrower than the page grows to its width: the room left shared in proportion
// to the widths on the screen, also where smaller letters were needed; a table no page
// holds keeps each column on one line, no wider than the page, and says how narrow it can
// be.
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
  // And the narrowest they print, at the smallest letters with gaps of a letter, which the
  // page cannot hold either: the first of them past it is the column that does not fit.
  EXPECT_EQ(none.narrowest, (std::vector<double>{2500, 2000, 600}));
  EXPECT_EQ(none.narrowSize, platform::kSmallestPrintedFont);
  EXPECT_EQ(none.narrowGap, 60);
}
