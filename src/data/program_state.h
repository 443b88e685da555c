#pragma once
// The state every window shares for the whole run: where the database and the pictures
// are, who is logged in, which table the offers/requests window edits, the column widths
// of the three main grids, the columns of the last header-click sort, and the hand-over
// values by which one window tells another what to do next. Plain variables, read and
// written by name; nothing is saved between runs.
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

// Database and file locations.
extern QString cale_baza_date;  // full path of the database file
extern QString cale_imagini;    // pictures folder, ending with a separator

// Logged-in account and current table.
extern QString utilizator_curent;   // "admin", "user" or empty before the first login
extern QString tabel_intrare_date;  // "vanzari", "cumparari" or empty (report view)

// Grid layout and sorting: widths in twips, 40 entries each (empty until read).
using latimi_coloane_t = std::array<QVariant, 40>;
extern latimi_coloane_t latimi_coloane_1;  // Form1's grid
extern latimi_coloane_t latimi_coloane_2;  // Form2's first grid
extern latimi_coloane_t latimi_coloane_3;  // Form2's second grid (matches)
extern QString coloana_sortare_1;
extern QString coloana_sortare_2;
extern QString coloana_sortare_form1;
extern QString profil_coloane;
extern int16_t spatiu_aranjare;
extern bool sari_aranjare;
extern QString id_cautat;
extern int16_t marime_lista2;
extern int16_t pozitie_grid_1;
extern int16_t pozitie_grid_2;

// Lookup-list editor hand-over.
extern int16_t index_lista_editata;
extern QString text_lista_editata;
extern QString lista_curenta;
extern QString sql_test_vanzari;
extern QString sql_test_cumparari;

// Other windows' hand-overs.
extern QString mod_conectare;
extern bool copiere_refuzata;
extern bool tiparire_portret;
extern QString rezolutie_curenta;
extern bool copiere_reusita;
extern QString cale_discheta;

// The notification-area icon of the program, filled when it is added and reused to
// remove it.
struct IconaTray {
  bool adaugata = false;  // the icon is in the notification area
  QString tip;            // its tool tip
};
extern IconaTray date_icoana_tray;

// The screen size in pixels: " <width> <height>" (each number preceded by a blank),
// from the screen's size in twips divided by the twips per pixel.
QString rezolutie_ecran();
