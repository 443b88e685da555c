#pragma once
// Fitting a table's columns to the width of a page, for the printed lists and the grid
// prints. One rule, whatever set a width on the screen (the program, a width file, the
// user's mouse): every column at least as wide as its widest piece of text that a line
// keeps whole (a number, a date, a phone, a code, a word), the long texts wrapping between
// their words and their values, and where the page cannot hold the columns so, the room
// between them narrowed to a letter's width, then smaller letters down to
// kSmallestPrintedFont; where even those cannot hold every word whole, words break there
// the fewest times (a rare word before a common one, a heading last), never a number, a
// date, a phone or a code. The table then fills the page's width: the room its columns
// leave is shared among them in proportion to their widths on the screen.
//
//   const PageFit fit = fitColumnsToPage(grid font size, {gap, gap count, letter}, page width,
//                                        [&](double size, bool everyWord) {
//     return the columns measured at that size;   // {screen width, one line, widest piece,
//   });                                           //  widest number}
//   if (!fit.fits) the table is too wide for the page;
#include <functional>
#include <vector>

#include "platform/text_wrap.h"

namespace platform {

struct FittedColumn {
  double width = 0;  // the width the screen gives it
  double need = 0;   // its heading and texts on one line (0: no wider than `width`)
  double word = 0;   // its widest piece kept whole: narrower, a word breaks
  double number = 0; // its widest piece holding a digit (a number, a date, a phone, a
                     // code): never narrower, a number would break
  std::vector<WordWidth> words{};  // where its heading and texts break words (text_wrap.h
                                   // wordWidths), where words are to break
};

// The columns measured at a size of letters, with where their words break where `everyWord`.
using ColumnMeasure = std::function<std::vector<FittedColumn>(double fontSize, bool everyWord)>;

// The smallest letters a print takes, in points, to hold its columns: still read on paper.
inline constexpr double kSmallestPrintedFont = 6;

// At one size of letters: every column gets at least its widest piece; when the widths
// with `gaps` (the room between the columns) then reach past `available`, they come down:
// none wider than its texts need on one line, and the room left over the pieces goes to
// the columns it puts on one line, the nearest to it first, so that the short ones stay
// on one line and the longest texts wrap between their words. False, and nothing changed,
// when the pieces alone with the gaps reach past `available`.
bool fitColumnWidths(std::vector<FittedColumn>& columns, double gaps, double available);

// The narrowest a column prints where words break: its widest number, and a third of its
// widest word (a word in three lines at most).
double narrowestWidth(const FittedColumn& column);

// Where not even the smallest letters hold every word whole: the widths, each from its
// narrowest up, that break words the fewest times, found by a search over the widths at
// which each column's words break or take a line more (its `words`), not a step at a time:
// first the fewest headings, then the fewest breaks, a word in n lines breaking n - 1
// times in each text that holds it. So a word one text holds breaks, into more lines where
// that gives the room, before a word every row holds breaks once. Of the layouts that
// break as little, the narrowest; the room it leaves goes to the texts that wrap, as
// fitColumnWidths gives it. False, and nothing changed, when the narrowest widths with
// `gaps` reach past `available`.
bool fitBreakingWords(std::vector<FittedColumn>& columns, double gaps, double available);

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
  // Where not even words broken fit: the narrowest the columns print (narrowestWidth at
  // the smallest size tried, `narrowSize`, with gaps of a letter, `narrowGap`), which the
  // page cannot hold: the first of them to reach past it is the column that does not fit.
  std::vector<double> narrowest{};
  double narrowSize = 0;
  double narrowGap = 0;
};

// The columns at the largest size, from `fontSize` down by half points to
// kSmallestPrintedFont, at which fitColumnWidths holds them on the page, each size tried
// with the table's gaps, then with gaps of a letter's width; where none holds every word
// whole, the smallest size with the fewest words broken (fitBreakingWords, the columns
// measured with where their words break); the room left then shared among them
// (fillPageWidth). When none does: not fits, `fontSize`, the gaps and the columns
// measured at that size, each on one line (no wider than the screen's width, nor than the
// page where its texts need more; never narrower than its widest piece): wider than the
// page, a report says so (naming the first of `narrowest` past the page), a grid goes on
// to further pages.
PageFit fitColumnsToPage(double fontSize, TableGaps gaps, double available, const ColumnMeasure& measure);

}  // namespace platform
