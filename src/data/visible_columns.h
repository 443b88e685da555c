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
