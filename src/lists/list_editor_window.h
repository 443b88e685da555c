#pragma once
// The lookup-list editor "Accesare listã '...'": one lookup list (or the partner agencies,
// table telefon) in a read-only grid, three modes (add, modify, delete), the value box
// Text1 (for telefon the phone number) and the agency box Text2, the OK button Command1.
// Opened by accesare_lista and Form1::telefon_acc, which set lista_curenta first; while
// it is open they keep Form1 (and Form7) disabled, and every close enables them again.
//
// Modify and Delete act on the row that Timer1 took into the boxes (its ID), whatever row
// the first-letter search moved the grid to since. The checks (duplicate, in use) and the
// write run in one transaction; a write the database refuses is reported, and the
// pick-lists of the other windows change only after a stored change.
//
// Files: list_editor_window.cpp (the window: set-up, modes, text rules, grid, exit),
// list_operations.cpp (Timer1 and the OK command), pick_lists.cpp (the other windows'
// pick-lists).
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace platform::db {
class DataControl;
class Database;
}  // namespace platform::db
namespace platform::grid {
class DataGrid;
}

class Form3 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form3();
  ~Form3() override;

  // Set by Timer1 from the row taken into the boxes, read by the OK command: the in-use
  // queries on vanzari and cumparari (the value bound to their "?"), and the row's value
  // and agency.
  QString tabelx;
  QString tabel3x;
  QString nume_vechi_text;
  QString nume_vechi_text2;

  // The pick-lists of Form1, Form7 and Form2 of the list being edited: a value put in,
  // a value taken out (pick_lists.cpp).
  void add_noile_inreg(const QString& valoare);
  void del_noile_inreg1(const QString& valoare);
  // Moves the grid to the first row whose value (for telefon: agency) begins with text.
  void xxxxxxxao0(const QString& text);
  // The reset: no mode, value box hidden and empty, OK hidden, modify and delete only
  // while the list has rows, boxes locked.
  void anullare();
  // Reads the list the opener set in Data1: true when read; otherwise says why (the
  // database's read message) and unloads the editor, so the next opening starts afresh.
  bool citeste_lista();

  // Window events.
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_Unload(int& cancel) override;

  // Modes and buttons.
  void Option1_Click();  // "&Adãugare"
  void Option2_Click();  // "&Modificare"
  void Option3_Click();  // "&Stergere"
  void Command1_Click();  // OK (list_operations.cpp)
  void Command2_Click();  // "&Iesire"

  // Value boxes.
  void Text1_Change();
  void Text1_KeyDown(int& keyCode, int shift);
  void Text1_KeyPress(int& keyAscii);
  void Text1_LostFocus();
  void Text2_Change();
  void Text2_KeyDown(int& keyCode, int shift);

  // Grid.
  void DBGrid1_ColResize(int colIndex, int& cancel);
  void DBGrid1_KeyPress(int& keyAscii);         // typed letters go to the first-letter search only
  void DBGrid1_KeyUp(int keyCode, int shift);  // first-letter search

  // Takes the grid's current row into the boxes (list_operations.cpp).
  void Timer1_Timer();

  // The ID of the row Timer1 took into the boxes (none in add mode or after a reset).
  std::optional<qlonglong> id_preluat() const { return idPreluat_; }

  platform::grid::DataGrid* DBGrid1;
  platform::ui::Label* Label1;
  platform::ui::TextBox* Text1;
  platform::ui::Label* Label2;
  platform::ui::TextBox* Text2;
  platform::ui::Frame* Frame1;
  platform::ui::OptionButton* Option1;
  platform::ui::OptionButton* Option2;
  platform::ui::OptionButton* Option3;
  platform::ui::CommandButton* Command1;
  platform::ui::CommandButton* Command2;
  platform::ui::Timer* Timer1;  // 10 ms, one tick: takes the current row into the boxes
  // The list shown in the editor (its opener sets the database and the record source).
  platform::db::DataControl* Data1;
  // The editor's second connection to the same database (set by the openers).
  platform::db::DataControl* Data2;
  // Asks whether a phone row still names an agency (pick_lists.cpp).
  platform::db::DataControl* Data4x;

 private:
  bool lista_agentii() const;
  // The column widths: 0.85 of the grid for the value; 0.35 and 0.45 for phone and
  // agency; ID hidden.
  void regula_coloane();
  // The three operations of the OK command, on one connection (list_operations.cpp).
  bool adaugare(const QString& textNou);
  bool modificare(const QString& textNou, const QString& valoareVeche);
  bool stergere(const QString& textNou);
  // After a stored change: the grid re-read (on the row of `id` when given), the window
  // back in add mode.
  void dupa_scriere(std::optional<qlonglong> id);
  void refuz(const QString& text, platform::ui::TextBox* focus, bool selecteaza);
  // The Yes/No question of a change; on No the value box gets the focus, all selected.
  bool confirmat(const QString& intrebare);

  std::optional<qlonglong> idPreluat_;
  bool inRedimensionare_ = false;
};
