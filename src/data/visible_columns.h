#pragma once
// The visible columns of the result grids: table `lista` (one row, one "True"/"False"
// per column of the offers and requests, in the same order) and the layout of a grid
// from it; the predefined sets of visible columns, one per kind of property, kept in
// table `campimobil` (a name in `denumire`, then one yes/no per column of `lista`).
// Applying a set copies it into `lista` through the hidden field list window, whose
// timer writes it and re-lays-out the open grids.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/program_state.h"

namespace platform::grid {
class DataGrid;
}

// True for a value of `lista` or `campimobil` that means "shown": a yes/no True or the
// text "True".
bool valoare_adevarata(const QVariant& value);

// The row of lista: entry i says whether column i of the grids is shown. Nothing when
// the table cannot be read.
std::optional<std::vector<bool>> citeste_lista();

// Lays out a result grid from lista: a column whose lista value is False is hidden, the
// others are shown with their width from `latimi` (index below 40, when set); the price
// columns get the format "#,###.00". A grid with no columns, or lista unreadable, is left
// as it is.
void aplica_lista(platform::grid::DataGrid* grid, const latimi_coloane_t& latimi);

// Shows or hides each column of the grid by its entry of lista (column i by entry i);
// columns past the row keep their visibility.
void vizibilitate_din_lista(platform::grid::DataGrid& grid, const std::vector<bool>& lista);

// "Redimensionare tabel": the grid shown, each column hidden by lista or shown and fitted
// to its texts. The fitted widths stay in the grid only; they are the program's, so a
// print fits them to the page. lista unreadable: nothing changes.
void potriveste_coloane_lista(platform::grid::DataGrid& grid);

// After the user resized a column: the widths written to setari/<fisier> (a grid with its
// two first columns only writes nothing), the width table reloaded from the file, then,
// when the database can be reached, the visibility of lista put back.
void latimi_dupa_redimensionare(platform::grid::DataGrid& grid, const QString& fisier);

// "Dimensiune standard coloanã": every column 1440 twips (the program's widths, which a
// print fits to the page), the file written when the grid has more than 10 columns, the
// width table reloaded from the file.
void latimi_standard(platform::grid::DataGrid& grid, const QString& fisier);

// Applies the set "standard", "apt", "teren" or "spatiu"; any other name does nothing.
void coloane_vizibile(const QString& nume_set);

// Ticks, in the hidden field list window, exactly the columns of the set and starts its
// save. The set is the first row of campimobil whose name, in lower case, contains the
// set's fragment ("selectie", "apt", "teren", "spatii"). When no row matches (or the table
// cannot be read) lista is left as it is.
void incarca_campuri_vizibile(const QString& nume_set);

// The fragment of `denumire` that names a set ("spatiu" gives "spatii"); empty for an
// unknown set.
QString fragment_set(const QString& nume_set);
