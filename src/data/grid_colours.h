#pragma once
// The colour files of the result grids, setari/color1.txt (the offers window's grid),
// color2.txt and color3.txt (the browser's two grids): one line ended by CR LF, the back
// colour, "<>", the fore colour, each the grid's colour number as a signed decimal (a
// system colour, high bit set, is negative).
//
//   color1 = citeste_culori_tabel("color1.txt", *TDBGrid1);        // at the window's load
//   if (scrie_culori_tabel("color1.txt", *TDBGrid1)) color1 = linie_culori(...);
#include <QString>
#include <optional>

#include "platform/units.h"

namespace platform::grid {
class DataGrid;
}

// The two colours of a line: each one that is not a number, and both when the line has
// no "<>", are absent.
struct CuloriTabel {
  std::optional<platform::VbColor> fundal;
  std::optional<platform::VbColor> text;
};
CuloriTabel interpreteaza_culori(const QString& linie);

// The line for two colours ("16777215<>0").
QString linie_culori(platform::VbColor fundal, platform::VbColor text);

// Reads the first line of setari/<fisier> and gives the grid the colours it holds (a
// colour that is absent stays as it is); returns the line, empty when the file is
// missing, unreadable or empty.
QString citeste_culori_tabel(const QString& fisier, platform::grid::DataGrid& grid);

// Writes the grid's back and fore colour as the file's one line, replacing the file
// whole; false (the old file kept) when it cannot be written.
bool scrie_culori_tabel(const QString& fisier, const platform::grid::DataGrid& grid);
