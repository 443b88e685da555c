#pragma once
// The lookup-list fills of the windows' pick-lists and the opener of the list editor.
//
//   umple_combo_distinct("zona", "zona", form<Form1>().List1[3]);   // "<ORICE>", values
//   incarca_campuri_tranzactie("vanzari", form<Form2>().List1);     // the 19 matching fields
//   accesare_lista("zona");                                          // opens Form3 on zona
//
// Table and column names reach the SQL text only when they name a table and one of its
// columns of the program's schema; any other name does nothing, like a failed query.
#include <QString>
#include <QStringList>

namespace platform::ui {
class ComboBox;
class ListBox;
}  // namespace platform::ui

// The any-value marker, the first item of the pick-lists.
inline const QString kOrice = QStringLiteral("<ORICE>");

// Replaces the target's items with the distinct values of `coloana` of `tabel` that are
// neither Null nor empty, upper-cased, in ascending order without regard to case (the
// text collation of the database, as the list editor keeps them); for the nine
// lists of columns localitatea, zona, imobil, strada, confort, structura, judet,
// utilitati and informatia (in any case) "<ORICE>" comes first. Afterwards the target
// has no current item and is visible. When the database, the table or the column cannot
// be read the target is left exactly as it was. A null target does nothing.
void umple_combo_distinct(const QString& tabel, const QString& coloana, platform::ui::ListBox* tinta);
void umple_combo_distinct(const QString& tabel, const QString& coloana, platform::ui::ComboBox* tinta);

// Whether a fill of that column puts "<ORICE>" at the top of its list.
bool coloana_cu_orice(const QString& coloana);

// The 19 matching fields of an offer and a request, as the browser lists them.
const QStringList& campuri_tranzactie();

// Replaces the list's items with the 19 matching fields (upper-cased) and ticks the first
// three. `tabel` is "vanzari" or "cumparari" (any case); the database is probed on it
// first, and when the probe fails (or the name is another) the list keeps its items.
void incarca_campuri_tranzactie(const QString& tabel, platform::ui::ListBox* lista);

// Whether a name is one of the lists the editor opens: the lookup tables and "telefon",
// without regard to case.
bool este_lista_editabila(const QString& lista);

// Opens the list editor Form3 on one list (a name accepted by este_lista_editabila; any
// other name does nothing). Runs the connection test (on failure the connection message
// and nothing else); sets lista_curenta, sql_test_vanzari and sql_test_cumparari; titles
// the editor, points its Data1 and Data2 at the database, fills Data1 with the list in
// order and places it on the row whose value equals text_lista_editata (without regard to
// case; the first row when none does); disables Form1 and Form7 (those that are loaded)
// and shows Form3 modeless. When the list cannot be read the editor stays loaded but
// hidden and nothing is disabled.
void accesare_lista(const QString& lista);
