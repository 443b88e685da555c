#pragma once
// Fitting a table's columns to the width of a page, for the printed lists and the grid
// prints. Only the widths the program chose change; those the user set stay as they are.
//
//   std::vector<FittedColumn> columns = {{1440}, {1440, false, 600, 600}, {3000, true}};
//   fitColumnWidths(columns, gaps, pageWidth);
#include <vector>

namespace platform {

struct FittedColumn {
  double width = 0;
  bool fixed = false;  // the user set this width: it stays
  double need = 0;     // the width the column's texts take on one line (0: not known)
  double word = 0;     // the widest word of its texts: narrower, a word breaks (0: not known)
};

// The least room a fitted column gets, on average: a few letters.
inline constexpr double kNarrowestFittedColumn = 300;

// When the widths with `gaps` (the room between the columns) reach past `available`,
// the widths that may change come down so that the table just fits:
// - none wider than its texts need on one line;
// - none narrower than its widest word while the room holds every column's; where it
//   cannot, the widest words are the ones cut (every word above one limit comes down to it);
// - the room left goes to the columns it puts on one line, the nearest to it first, so
//   the dates, codes, telephones and amounts stay on one line and the longest texts wrap
//   between their words;
// - where what the texts need is not known, every width above one limit comes down to it,
//   the limit chosen so that the table just fits.
// When the fixed widths leave the others less than kNarrowestFittedColumn each, nothing
// changes. Returns whether the table fits afterwards.
bool fitColumnWidths(std::vector<FittedColumn>& columns, double gaps, double available);

}  // namespace platform
