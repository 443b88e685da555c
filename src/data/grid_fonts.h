#pragma once
// The font of a grid chosen through the main window's font dialog, and the texts of a
// grid's print preview.
//
// preluare_font_tabel copies the grid's cell font (size, name, bold, italic, underline,
// strikethrough) into the dialog; setare_font_tabel shows the font dialog and writes the
// chosen six values into all four fonts of the grid (cells, caption, headings, footers).
// A cancelled dialog writes nothing: the grid keeps its four fonts as they were.
// traducere_meniu_printare gives the grid's print preview its Romanian texts.
namespace platform::grid {
class DataGrid;
}
namespace platform::ui {
class CommonDialog;
}

void preluare_font_tabel(platform::grid::DataGrid& grid, platform::ui::CommonDialog& cdl);
void setare_font_tabel(platform::grid::DataGrid& grid, platform::ui::CommonDialog& cdl);
void traducere_meniu_printare(platform::grid::DataGrid& grid);
