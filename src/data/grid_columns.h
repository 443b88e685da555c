#pragma once
// Column display of the offer/request grids and the column-width files.
//
// formatare_coloane_tabel: the stored any-value markers shown readable (-1 as "<ORICE>"
// in the six price columns `USD`, `EURO`, `Lei`, `USD/m²`, `EURO/m²`, `Lei/m²`, as
// "INTERMEDIAR" in `etaj`; display only), the small numeric columns centred, the code
// `cod` kept whole on paper (platform::grid::Column::keptWhole), and the data
// control's recordset moved to its first record when it has one. The columns are found by
// name without regard to case; at the first column the grid lacks it stops and returns
// false (the columns handled before keep their settings, the recordset is not moved);
// callers ignore the result.
//
// citeste_latimi_coloane: reads setari/<fisier> (name matched without regard to case)
// into latimi_coloane_1/2/3 for "set1.txt"/"set2.txt"/"set3.txt" (without regard to
// case): line k (from 0, at most 40 lines) into entry k as its text; an empty file sets
// all 40 entries to 1440; entries past the last line keep their values; another name
// reads the file and stores nothing. False, and nothing changed, when the file cannot
// be read.
#include <QString>

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

// The standard column width, in twips.
inline constexpr int kLatimeStandardColoana = 1440;

bool formatare_coloane_tabel(platform::grid::DataGrid& grid, platform::db::DataControl& dataControl);
// The column part of formatare_coloane_tabel alone (value items and alignments), for the
// grids' layout after every re-query: the recordset stays where it is.
bool afisare_marcaje_coloane(platform::grid::DataGrid& grid);
bool citeste_latimi_coloane(const QString& fisier);
// Writes setari/<fisier> anew from the grid's column widths: one line per column, hidden
// ones included, in column order, each the width in twips, ended by CR LF. False (the old
// file kept) when it cannot be written.
bool scrie_latimi_coloane(const QString& fisier, const platform::grid::DataGrid& grid);

// The measure and price columns of an offer/request grid (positions 14, 20-22, 31, 32,
// 34-38) in the number format "#,###.00"; columns the grid lacks are skipped.
void formateaza_coloane_numerice(platform::grid::DataGrid& grid);

