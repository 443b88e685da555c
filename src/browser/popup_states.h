#pragma once
// The record items of the browser's two grid pop-ups ("Ta&bel vânzãri" of grid 1,
// "Ta&bel cumpãrãri" of grid 2), computed without the window: what each of the four menu
// procedures shows, hides, enables, disables and captions from the view, the current
// row, the selection and the account. An item a procedure does not touch is absent from
// the result; a touched item has only the settings it changes (the others keep their
// last value in the window).
//
//   ContextMeniuPopup c;                 // offers not transacted, one row, no code
//   c.are_randuri = true;
//   c.cod = "12A";
//   StareMeniu s = stare_meniu_popup(ProceduraMeniu::RandTabel1, c);
//   s["xanulare_linie"].titlu            // "Anulare ofertã cod 12A"
#include <QString>
#include <map>
#include <optional>

enum class ProceduraMeniu {
  RandTabel1,  // menu_vz_xxx: the grid-1 items for the view and the current row
  RandTabel2,  // insert_cod_in_meniu: the grid-2 items for its current row
  Cont,        // test_user1: the row-changing grid-1 items for the account
  BazaDate,    // ascunde_vechi: the grid-1 items while an old database is chosen
};

// What the procedures read, with the window's first state as defaults.
struct ContextMeniuPopup {
  QString tabel = QStringLiteral("vanzari");  // tabel_nume: the table of grid 1
  int randuri_selectate = 0;   // rows selected in the procedure's grid
  bool corelatii = false;      // "Corelatii" (xcor) carries its check mark
  bool netranzactionate = true;  // view "Netranzactionate" (xxxnetra) checked
  bool anulate = false;        // view "Oferte anulate" (xxxanulate) checked
  bool tranzactionate_ales = false;  // the selector "&Tranzactionate" (Option9) selected
  bool are_randuri = false;    // grid 1 holds rows
  bool rand_tranzactionat = false;  // tranzactionare of the current row is "da" (any case)
  bool rand_anulat = false;    // anulare of the current row is "da" (any case)
  QString cod;                 // the code the grid shows for its current row
  QString cont;                // utilizator_curent
  bool baza_curenta = true;    // the main window's "Curentã" carries its check mark
};

struct StareElement {
  std::optional<bool> vizibil;
  std::optional<bool> activ;
  std::optional<QString> titlu;
  bool operator==(const StareElement&) const = default;
};

// By item name (the window's control names: "xxoptranz", "x2_anulare" ...).
using StareMeniu = std::map<QString, StareElement>;

StareMeniu stare_meniu_popup(ProceduraMeniu procedura, const ContextMeniuPopup& c);

// A caption with the code ("Anulare ofertã cod " + "12A"), or the short caption
// ("Anulare ofertã") when the code is empty.
QString titlu_cu_cod(const QString& scurt, const QString& legatura, const QString& cod);
