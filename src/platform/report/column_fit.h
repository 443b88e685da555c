#pragma once
// Fitting a table's columns to the width of a page, for the printed lists and the grid
// prints. One rule, whatever set a width on the screen (the program, a width file, the
// user's mouse): every column at least as wide as its widest number that never breaks (an
// amount, a date, a phone of up to fifteen digits, a code), whatever its share of the
// rows, with the mark after it (that may hang into the room before the rule, a stroke off
// it: kRuleClearance), and as its widest piece of text that a line keeps whole where it
// can (a word, a value), the long texts wrapping between their words and their values;
// where the page cannot hold the columns so, the room between them narrowed to a letter's
// width, then smaller letters down to kSmallestPrintedFont, the letters following what
// most rows need (the pieces all rows but one in twenty hold: a handful of rows never
// changes them); where those cannot hold every piece whole, pieces break (at their own
// marks first, between letters last): never a value at least one row in five of a column
// holds, nor a word one row in fifty holds in more than two pieces, where keeping them so
// takes at most a page in twenty-five more, then where the rows take the fewest pages, then
// where the fewest cells break, then the words fewer rows hold (fitBreakingWords); never a
// number, nor a heading's word. The longest texts of a column that at most one row in a
// hundred holds steer no width (text_wrap.h textWidths): they wrap, or break, in the width
// the other rows give their column. The table then fills the page's width: the room its
// columns leave is shared among them in proportion to their widths on the screen.
//
//   const PageFit fit = fitColumnsToPage(grid font size, {gap, gap count, letter}, page width,
//                                        [&](double size, bool everyWord) {
//     return the columns measured at that size;   // {screen width, one line, widest piece,
//   }, [&](double size) {                         //  its floor, its texts where everyWord}
//     return the rows' heights at that size;      // {a row of one line, a line more, a page}
//   });
//   if (!fit.fits) the table is too wide for the page;
#include <functional>
#include <memory>
#include <vector>

#include "platform/text_wrap.h"

namespace platform {

struct FittedColumn {
  double width = 0;  // the width the screen gives it
  double need = 0;   // its heading and texts on one line (0: no wider than `width`)
  double word = 0;   // its widest piece kept whole where it can: narrower, a piece breaks
  double number = 0; // its floor: its widest number that never breaks (an amount, a date, a
                     // code) and its heading's widest piece; never narrower
  double common = 0; // its widest piece of those most rows hold (text_wrap.h textWidths),
                     // which the size of the letters follows (0: `word`)
  // Its texts, row by row, where pieces are to break (text_wrap.h WrapModel; none: it
  // prints at its floor or wider, breaking nothing that counts).
  std::shared_ptr<const WrapModel> texts{};
};

// The columns measured at a size of letters, with their texts where `everyWord`.
using ColumnMeasure = std::function<std::vector<FittedColumn>(double fontSize, bool everyWord)>;

// The smallest letters a print takes, in points, to hold its columns: still read on paper.
inline constexpr double kSmallestPrintedFont = 6;

// What a number's mark hanging past its line into the room before a column's rule
// ("0722123456/": text_wrap.h) keeps from the middle of that rule, in twips: the rule's
// half width and a stroke of the letters, so that the mark never reads as part of the rule.
inline constexpr double kRuleClearance = 15;

// At one size of letters: every column gets at least its widest piece; when the widths
// with `gaps` (the room between the columns) then reach past `available`, they come down:
// none wider than its texts need on one line, and the room left over the pieces goes to
// the columns it puts on one line, the nearest to it first, so that the short ones stay
// on one line and the longest texts wrap between their words. False, and nothing changed,
// when the pieces alone with the gaps reach past `available`.
bool fitColumnWidths(std::vector<FittedColumn>& columns, double gaps, double available);

// The narrowest a column prints: its floor (`number`).
double narrowestWidth(const FittedColumn& column);

// How a table's rows stand on its pages at a size of letters, for the pages a layout
// takes: a row of one line `row` twips high, each line more `line` twips; a page holds
// `page` twips of rows, the first page `first`, the last its rows and `last` twips after
// them (a report's footer). Without pages (`page` 0) a layout is weighed by the height of
// its rows alone.
struct RowHeights {
  double row = 1;
  double line = 1;
  double page = 0;
  double first = 0;
  double last = 0;
};
using RowMeasure = std::function<RowHeights(double fontSize)>;

// What a layout of columns gives their rows (WrapModel): how many lines the rows take
// beyond one each (a row as tall as its tallest cell), and how many cells break a piece.
struct LayoutCost {
  long long extraLines = 0;
  long long brokenCells = 0;
};
LayoutCost layoutCost(const std::vector<FittedColumn>& columns, const std::vector<double>& widths);

// Where the letters cannot hold every piece whole: the widths, each from its floor up,
// chosen by what the rows take. A value at least one row in five of a column holds (a list
// value: "<VANZARE>", "<INCHIRIERE>") never breaks, then a word one row in fifty holds
// ("INTERMEDIAR") never breaks between its letters more than once, where keeping them so
// takes at most one page in twenty-five more (`heights`, a report's footer after the last
// row) than the widths chosen without those rules; where keeping all of them takes more, as
// many as that allows (the values more rows hold first, then the words that ask the least
// room). Then the pages, a row one line taller weighing as much as eight cells broken, then
// the cells broken; of as much, the words fewer rows hold broken (a word many rows hold kept
// whole). The longest texts of a column that at most one row in a hundred holds steer
// nothing (their lines count as the column's others, for the pages too, their breaks not
// at all): one value more or less moves the layout only as much as the rows need, and a
// value one row holds never breaks a word many rows hold to make room for itself. The
// widths are searched from layouts where every cell takes at most one line, two, three …
// where the page holds that, each column's choice then taken for the rows as the others
// make them, and room moved from one column to another while that takes less; the room
// left goes to the texts that wrap, as fitColumnWidths gives it, or to one column where that
// takes less. A long list is weighed by some thousands of its rows spread over it
// (WrapModel). False, and nothing changed, when the floors with `gaps` reach past
// `available`.
bool fitBreakingWords(std::vector<FittedColumn>& columns, double gaps, double available,
                      const RowHeights& heights = {});

// For tests that compare a print with the print that breaks the values a fifth of a
// column's rows hold (`valuesWhole` false), or the words a fiftieth hold (`wordsInTwoLines`
// false), as freely as any other (the widths search without that rule); both true as a
// program starts.
void setKeptForTests(bool valuesWhole, bool wordsInTwoLines);

// The room between a table's columns: `count` gaps of `width` twips each. Where the page
// needs the room, a gap narrows to a letter's width (`letter`: the width, in twips, of a
// letter one point high, so that a text keeps at least a letter from the rule beside it
// at every size), never wider than `width`.
struct TableGaps {
  double width = 0;
  double count = 0;
  double letter = 0;
};

// The room `fitted` leaves on the page (`available` less its widths and `gaps`) shared
// among its columns in proportion to `screen`, their widths on the screen (equally when
// the screen gives them none), so that the table fills the page's width.
void fillPageWidth(std::vector<FittedColumn>& fitted, const std::vector<double>& screen, double gaps,
                   double available);

struct PageFit {
  bool fits = false;
  double fontSize = 0;                // the size the table prints at
  double gap = 0;                     // the width of its gaps
  std::vector<FittedColumn> columns;  // measured at that size, widths fitted
  // Where not even pieces broken fit: the narrowest the columns print (their floors at
  // the smallest size tried, `narrowSize`, with gaps of a letter, `narrowGap`), which the
  // page cannot hold: the first of them to reach past it is the column that does not fit.
  std::vector<double> narrowest{};
  double narrowSize = 0;
  double narrowGap = 0;
};

// The columns at the largest size, from `fontSize` down by half points to
// kSmallestPrintedFont, at which fitColumnWidths holds them on the page, each size tried
// with the table's gaps, then with gaps of a letter's width; where none holds every word
// whole, the largest size that holds the pieces most rows hold (FittedColumn::common) with
// gaps of a letter, else the smallest, with the pieces that break there (fitBreakingWords,
// the columns measured with their texts, the rows' heights at that size from `rows`); the
// room left then shared among them (fillPageWidth). When none does: not fits, `fontSize`,
// the gaps and the columns measured at that size, each on one line (no wider than the
// screen's width, nor than the page where its texts need more; never narrower than its
// widest piece): wider than the page, a report says so (naming the first of `narrowest`
// past the page), a grid goes on to further pages.
PageFit fitColumnsToPage(double fontSize, TableGaps gaps, double available, const ColumnMeasure& measure,
                         const RowMeasure& rows = {});

}  // namespace platform
