#pragma once
// The visible columns of the result grids: table `lista` (one row, one "True"/"False"
// per column of the offers and requests, in the same order) and the layout of a grid
// from it.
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
