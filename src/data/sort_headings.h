#pragma once
// The sort marks of a result grid's headings: the heading styles "Ascend" and "Descend"
// (created by the window with the pictures setari/Sortasc.bmp and Sortdes.bmp), put on
// the columns that table sort names with a direction, or on the one column a heading
// click sorted. The grids of the offers window and of the browser share them.
//
//   sterge_marcaje_sortare(*grid);
//   if (coloana.isEmpty()) marcheaza_coloane_sortate(*grid);
//   else marcheaza_coloana_sortata(*grid, var_sortare, coloana);
#include <QString>
#include <optional>

namespace platform::grid {
class Column;
class DataGrid;
}

// Creates the heading styles "Ascend" and "Descend": parent "Heading", the sort picture
// of setari/ beside the heading text (without its background), back colour &HBE9B49, fore
// colour the system window colour. A picture that cannot be read gives way to the grid's
// drawn arrow, so a sorted heading always shows its direction. Every grid with sorted
// headings (offers, browser, agent report) creates them here.
void creeaza_stiluri_sortare(platform::grid::DataGrid& grid);

// Every column back to the plain heading (the grid keeps its columns across re-queries).
void sterge_marcaje_sortare(platform::grid::DataGrid& grid);

// Reads table sort (its first 12 rows, in table order) and gives the column named by each
// row with direction 1 the heading style "Ascend", with 2 "Descend"; the priority is not
// consulted. Rows with another direction and names that match no column mark nothing.
// Table sort unreadable: nothing is marked.
void marcheaza_coloane_sortate(platform::grid::DataGrid& grid);

// The named column gets "Ascend" when the direction in upper case is "ASC", else
// "Descend"; the other columns are not touched.
void marcheaza_coloana_sortata(platform::grid::DataGrid& grid, const QString& directie, const QString& coloana);
void marcheaza_coloana(platform::grid::Column& coloana, const QString& directie);

// The column name, as the schema spells it, when it names one of the 39 offer/request
// columns (without regard to case); nothing otherwise. Only such a name enters an ORDER BY.
std::optional<QString> coloana_oferta_cunoscuta(const QString& nume);

// The long-text columns (detalii, observatii, informatia, utilitati, tip teren, tip
// spatiu, by caption without regard to case) cannot order a grid: the refusal a heading
// click on one of them shows ("Nu se poate face sortare dupã câmpul <Detalii>!"); empty
// for any other caption.
QString refuz_sortare(const QString& caption);
