#pragma once
// The settings files of a grid's look under setari/: the colour file (one line, the back
// colour, "<>", the fore colour, each a signed decimal colour number, so a system colour
// with its high bit set is negative; CR LF) and the column-width file (one width in twips
// per line, in column order; CR LF).
//
// citeste_culori_tabel: reads the first line of setari/<fisier> and gives the grid the two
// colours; a missing file, an empty line or a line without "<>" changes nothing, a part
// that is no number leaves that colour. Returns the line read (empty when none).
// scrie_culori_tabel: replaces setari/<fisier> whole with the grid's current colours;
// false, and the old file kept, when it cannot be written.
// scrie_latimi_coloane: replaces setari/<fisier> whole with the widths of the grid's
// columns, only when the grid has more than 10 columns (a grid never filled has two);
// false when nothing was written.
#include <QString>

namespace platform::grid {
class DataGrid;
}

QString citeste_culori_tabel(platform::grid::DataGrid& grid, const QString& fisier);
bool scrie_culori_tabel(const platform::grid::DataGrid& grid, const QString& fisier);
bool scrie_latimi_coloane(const platform::grid::DataGrid& grid, const QString& fisier);
