#pragma once
// The offers/requests window Form1: the entry panel above, the day's records or a search
// result below. One class over several files:
//   offers_window.cpp     construction, Load/Unload, the modes
//   entry_panel.cpp       the entry panel Frame0 and the parity line
//   day_grid.cpp          the day grid: query, layout of the grid and its columns
//   offers_menus.cpp      menus and toolbars
#include <map>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

class Form1 : public platform::ui::MdiChildForm {
  Q_OBJECT
 public:
  Form1();

  // ---- Window events ----
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

  // ---- Modes ----
  // Entry mode on the day's records of tabel_intrare_date.
  void intrari_datex();

  // ---- Entry panel ----
  // The EURO/USD parity of the picked day in the status bar.
  void paritate();

  // ---- Day grid ----
  // Lays the grid out below the entry panel and shows it.
  void show_tabel();
  // Reloads the grid with the records of the day picked in DTPicker1, in the saved sort
  // order (or "id desc" without one).
  void baga_bmp_in_col_si_sort_tabel();
  // Lays out the grid from table lista (visibility, widths, price formats).
  void autofit_tabel();

  // True once the Load got past its connection test and set the window up.
  bool setUp() const { return setUp_; }

  // ---- Data controls: Data1..Data4 are released by the main window; Data5bis never ----
  platform::db::DataControl* Data1;
  platform::db::DataControl* Data2;
  platform::db::DataControl* Data3;
  platform::db::DataControl* Data4;
  platform::db::DataControl* Data5bis;

  // ---- Menus ----
  platform::ui::MenuItem* xinchide;
  platform::ui::MenuItem* xintrari;
  platform::ui::MenuItem* gggggggg;
  platform::ui::MenuItem* x2raport;
  platform::ui::MenuItem* xxxvzxxx;
  platform::ui::MenuItem* xxxcumparari;
  platform::ui::MenuItem* xUtilitati;
  platform::ui::MenuItem* xxxop_spw2k;
  platform::ui::MenuItem* xacc;
  platform::ui::MenuItem* xxxcampuri_pred;
  platform::ui::MenuItem* xxxhelpy;

  // ---- Controls ----
  QWidget* TDBGrid1;
  platform::ui::Frame* Frame0;  // the entry panel
  platform::ui::DatePicker* DTPicker1;
  platform::ui::StatusBar* StatusBar1;
  platform::ui::ToolBar* asxToolbar2;
  platform::ui::ListBox* List1[13];
  std::map<int, platform::ui::ComboBox*> Combo1;  // 2 code, 8 agent, 50 agency

 private:
  // Builders of the construction, each beside the handlers of what it builds.
  void creeaza_date();         // offers_window.cpp
  void creeaza_meniuri();      // offers_menus.cpp
  void creeaza_panou();        // entry_panel.cpp
  void creeaza_tabel();        // day_grid.cpp
  void creeaza_bare();         // offers_menus.cpp: toolbar; the status bar
  bool setUp_ = false;
};
