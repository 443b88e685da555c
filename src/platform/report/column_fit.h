#pragma once
// Fitting a table's columns to the width of a page, for the printed lists and the grid
// prints. One rule, whatever set a width on the screen (the program, a width file, the
// user's mouse): every column at least as wide as its widest piece of text that never
// breaks (a number, a date, a phone, a code, a bracketed value, a word), the long texts
// wrapping between their words, and where the page cannot hold the columns so, the room
// between them narrowed to kNarrowestPrintedGap, then smaller letters down to
// kSmallestPrintedFont.
//
//   const PageFit fit = fitColumnsToPage(grid font size, {gap, gap count}, page width,
//                                        [&](double size) {
//     return the columns measured at that size;   // {screen width, one line, widest piece}
//   });
//   if (!fit.fits) the table is too wide for the page;
#include <functional>
#include <vector>

namespace platform {

struct FittedColumn {
  double width = 0;  // the width the screen gives it
  double need = 0;   // its heading and texts on one line (0: no wider than `width`)
  double word = 0;   // its widest piece that never breaks: narrower, a word would break
};

// The smallest letters a print takes, in points, to hold its columns: still read on paper.
inline constexpr double kSmallestPrintedFont = 6;
// The least room, in twips, a text keeps from the rule beside it where the page needs the
// room: as much as a grid's printed cell keeps.
inline constexpr double kNarrowestPrintedGap = 30;

// At one size of letters: every column gets at least its widest piece; when the widths
// with `gaps` (the room between the columns) then reach past `available`, they come down:
// none wider than its texts need on one line, and the room left over the pieces goes to
// the columns it puts on one line, the nearest to it first, so that the short ones stay
// on one line and the longest texts wrap between their words. False, and nothing changed,
// when the pieces alone with the gaps reach past `available`.
bool fitColumnWidths(std::vector<FittedColumn>& columns, double gaps, double available);

// The room between a table's columns: `count` gaps of `width` twips each.
struct TableGaps {
  double width = 0;
  double count = 0;
};

struct PageFit {
  bool fits = false;
  double fontSize = 0;                // the size the table prints at
  double gap = 0;                     // the width of its gaps
  std::vector<FittedColumn> columns;  // measured at that size, widths fitted
};

// The columns at the largest size, from `fontSize` down by half points to
// kSmallestPrintedFont, at which fitColumnWidths holds them on the page, each size tried
// with the table's gaps, then with gaps no wider than kNarrowestPrintedGap; `measure`
// gives the columns measured at a size. When none does: not fits, `fontSize`, the gaps
// and the columns measured at that size, each as wide as the screen's width or its widest
// piece, whichever is more (wider than the page: a report says so, a grid goes on to
// further pages).
PageFit fitColumnsToPage(double fontSize, TableGaps gaps, double available,
                         const std::function<std::vector<FittedColumn>(double fontSize)>& measure);

}  // namespace platform
