#pragma once
// The offers/requests window Form1: the top strip with the mode buttons, the entry panel
// Frame0, the grid TDBGrid1 of the day's records (or of a search), the wait frame
// Frame8 and the status bar. One class over several files:
//   offers_window.cpp     construction, Load/Activate/Resize/QueryUnload/Unload, layout
//   entry_panel.cpp       the entry panel Frame0 and the parity line
//   day_grid.cpp          the day grid: query, sort marks, sizing, columns, colours, presets
//   offers_menus.cpp      menus and toolbars
//   report_commands.cpp   printing, printer set-up, the report windows and the hand-over
//   quick_search.cpp      the quick search of the table by the entry panel's fields
#include <map>
#include <optional>

#include "data/record_field_set.h"
#include "images/picture_strip.h"
#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "search/bound_sql.h"

class Form1 : public platform::ui::MdiChildForm {
  Q_OBJECT
 public:
  Form1();

  // ---- Window events ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;

  // ---- Modes ----
  // Entry mode on the day's records of tabel_intrare_date.
  void intrari_datex();

  // ---- Entry panel (entry_panel.cpp; the fields are the shared RecordFieldSet) ----
  // The EURO/USD parity of the picked day in the status bar.
  void paritate();
  // The phone numbers of a partner agency in status panel 1 (Timer7's tick).
  void cauta_tel(const QString& agentia);
  // A column of the record taken for changing ("Modificare" enabled: Data4's current row),
  // for the currency choosers; nothing while no record is taken.
  std::optional<QVariant> valoare_inregistrare_preluata(int coloana) const;
  platform::ui::Timer* Timer7 = nullptr;  // the agency phone look-up (10 ms, one-shot; the field set's)
  // Fits the panel to the screen's width (Load, every Resize).
  void reasezare_obiecte_form1();
  // "Detaliu": the grid alone at the window's top, or below the panel.
  void Check2_Click();
  RecordFieldSet* Campuri = nullptr;  // the field controls of Frame0
  PictureStrip* Imagini = nullptr;    // the pictures of the offer, in Frame4
  QString val_width_x;                // column-1 field width, kept by the layout

  // ---- Day grid: query and sort marks (day_grid.cpp) ----
  // Loads the day picked in DTPicker1 of tabel_intrare_date, ordered by the clicked
  // column, else table sort, else "id desc"; the last row current; the headings marked.
  void baga_bmp_in_col_si_sort_tabel();
  // The same for a search statement (a SELECT without ORDER BY, with its bound values); no
  // default order. False when the query failed: the grid then shows no rows.
  bool baga_bmp_in_col_si_sort_tabel_cautare(const BoundSql& sql);
  // Marks the headings of the columns that table sort names with a direction.
  void pune_bmp_in_header(platform::grid::DataGrid* grid);
  // Marks one column's heading "Ascend" ("ASC") or "Descend".
  void insert_pict(platform::grid::DataGrid* grid, const QString& directie, const QString& coloana);

  // ---- Quick search (quick_search.cpp) ----
  // Searches tabel_intrare_date by the filled fields of the entry panel and loads the
  // result into the grid, with the criteria and the count in its caption.
  void cauta_in_db();
  // The condition of one of the panel's lists for a column; appends the list's label to
  // caption_cauta.
  BoundSql cauta_db_list(platform::ui::ListBox* lista, const QString& coloana);
  void xxx2cautare_Click();  // "Cautare" (F5)
  void asxToolbar2_ButtonClick(int index);
  // Called by the heading click; they change nothing.
  void check_img() {}
  void inlocuieste_1_cu_orice() {}

  // ---- Day grid: sizing and columns ----
  // Sizes the grid between the entry panel (when shown) and the status bar and shows it;
  // on a screen 7200 twips high or less with the panel shown, hides it instead.
  void show_tabel();
  // First row, and "#,###.00" on the eleven measure and price columns.
  void procesare_tabel();
  // Column pass: visibility from table lista, widths from set1.txt, formats, any-value texts.
  void autofit_tabel();
  void TDBGrid1_ColResize(int colIndex, int& cancel);

  // ---- Menu commands of the grid ----
  void fffff455_Click();      // "Dimensiune standard coloanã"
  void linielat_Click(int k);  // "× 1" .. "× 4" under "Lãtime linie"
  void xxx2x1_Click();        // "Sortare descrescãtoare"
  void xxx2x2_Click();        // "Sortare crescãtoare"
  void xxxsortx_Click();      // "Sortare" (Ctrl+R): the sort settings window
  void xlistacmp_Click();     // "Lista de câmpuri" (F7)
  void Command7_Click();      // "&Lista": the field list window
  void xxxredimxx_Click();    // "Redimensionare tabel" (F6)
  void xxxcultab_Click();     // "Tabel" under "Setare culoare" (Shift+F1)
  void xxxfontxxx_Click();    // "Font" under "Setare culoare" (Shift+F2)
  void xxx_vezi1ybg_Click();  // "Coloane vizibile pentru terenuri"
  void xxx_vezi2ybg_Click();  // "Coloane vizibile pentru spatii"
  void xxx_vezi3ybg_Click();  // "Coloane vizibile pentru apt/garsoniere/case/vile"
  void xxx_vezi4ybg_Click();  // "Coloane vizibile standard"
  void zzderrrrrrr_Click();   // "Alegere coloane vizibile"

  // ---- Printing and report windows (report_commands.cpp) ----
  void rrrrrrrrrr_Click();  // "Printare" (Ctrl+P): the grid's visible columns on DataReport1
  void xxximprim_Click();   // "Setare imprimantã" (Ctrl+I)
  void x2raport_Click();    // "Raport cãutãri si corelatii": the hand-over to the browser
  void xxxperiox_Click();   // "Raport periodic"
  void xxxrep2new_Click();  // "Raport vânzãri detaliat pe agenti"
  void Timer3_Timer();      // hand-over, first step
  void Timer6_Timer();      // hand-over, second step

  // True once the Load got past its connection test and set the window up.
  bool setUp() const { return setUp_; }

  // ---- State ----
  bool expand_lista = true;     // the entry panel's lists react to ticks
  bool gen_rap = false;         // the browser's search asks nothing for empty criteria
  bool pot_sa_modific = false;  // a grid row is loaded in the panel
  QString var_sortare = QStringLiteral("ASC");  // direction of a heading-click sort
  QString color1;               // the grid's colour line, as in setari/color1.txt
  BoundSql my_sql_4;            // the last quick search (no ORDER BY); empty for the day
  QString caption_cauta;        // the criteria text of the last quick search

  // ---- Data controls: Data1..Data4 are released by the main window; Data5bis never ----
  platform::db::DataControl* Data1;
  platform::db::DataControl* Data2;
  platform::db::DataControl* Data3;
  platform::db::DataControl* Data4;  // the grid's rows
  platform::db::DataControl* Data5bis;

  // ---- Menus ----
  platform::ui::MenuItem* xinchide;  // "&Iesire"
  platform::ui::MenuItem* xintrari;  // "&Intrãri date"
  platform::ui::MenuItem* gggggggg;  // "&Accesare"
  platform::ui::MenuItem* x2raport;
  platform::ui::MenuItem* xxxvzxxx;
  platform::ui::MenuItem* xxxcumparari;
  platform::ui::MenuItem* xxxperiox;
  platform::ui::MenuItem* xxxrep2new;
  platform::ui::MenuItem* xUtilitati;  // "&Utilitãti", also the grid's pop-up
  platform::ui::MenuItem* xxxredimxx;
  platform::ui::MenuItem* xxset1;
  platform::ui::MenuItem* xxxcultab;
  platform::ui::MenuItem* xxxfontxxx;
  platform::ui::MenuItem* xxximprim;
  platform::ui::MenuItem* rrrrrrrrrr;
  platform::ui::MenuItem* xxx_vezi1ybg;
  platform::ui::MenuItem* xxx_vezi2ybg;
  platform::ui::MenuItem* xxx_vezi3ybg;
  platform::ui::MenuItem* xxx_vezi4ybg;
  platform::ui::MenuItem* zzderrrrrrr;
  platform::ui::MenuItem* linielat0xxx;     // "Lãtime linie"
  platform::ui::MenuItem* linielatxxx[5];   // 1..4: "× 1" .. "× 4"
  platform::ui::MenuItem* xxxop_spw2k;      // "&Vizualizare"
  platform::ui::MenuItem* xxxsortx;
  platform::ui::MenuItem* xxx2x1;
  platform::ui::MenuItem* xxx2x2;
  platform::ui::MenuItem* xlistacmp;
  platform::ui::MenuItem* fffff455;
  platform::ui::MenuItem* xacc;             // "&Operare în baza de date"
  platform::ui::MenuItem* xxx2cautare;      // "Cautare" (F5)
  platform::ui::MenuItem* xxxcampuri_pred;  // "&Câmpuri predefinite"
  platform::ui::MenuItem* xxxhelpy;         // "A&jutor"

  // ---- Controls ----
  platform::ui::PictureBox* Picture1;  // top strip: mode buttons and commands
  platform::ui::OptionButton* Option1;  // "&Intrãri date"
  platform::ui::OptionButton* Option2;  // "&Vizualizare "
  platform::ui::OptionButton* Option3;  // "I&nchide"
  platform::ui::CommandButton* Command7;  // "&Lista"
  platform::ui::CommandButton* Command8;  // "&Printare"
  platform::ui::CommandButton* Command9;  // "Raport"
  platform::ui::CheckBox* Check2;         // "Detaliu"
  platform::ui::Frame* Frame0;  // the entry panel
  platform::ui::DatePicker* DTPicker1;
  platform::ui::ListBox* List1[13];
  std::map<int, platform::ui::ComboBox*> Combo1;  // 2 code, 8 agent, 50 agency
  platform::grid::DataGrid* TDBGrid1;
  platform::ui::Frame* Frame8;  // wait frame
  platform::ui::Label* Label8;  // "Asteptati! Procesare date..."
  platform::ui::StatusBar* StatusBar1;
  platform::ui::ToolBar* asxToolbar2;
  platform::ui::CommonDialog cdl;

  // ---- Timers of the hand-over to the browser ----
  platform::ui::Timer* Timer3;  // 50 ms
  platform::ui::Timer* Timer6;  // 350 ms

 private:
  // Builders of the construction, each beside the handlers of what it builds.
  void creeaza_date();     // offers_window.cpp
  void creeaza_sus();      // offers_window.cpp: the top strip
  void creeaza_meniuri();  // offers_menus.cpp
  void creeaza_panou();    // entry_panel.cpp
  void aseaza_in_panou();  // entry_panel.cpp: the toolbar and the picture strip into the panel
  void creeaza_tabel();    // day_grid.cpp: the grid and the wait frame
  void creeaza_bare();     // offers_menus.cpp: toolbar; the status bar
  void creeaza_temporizatoare_rapoarte();  // report_commands.cpp

  // Load steps that need no database (also run when it cannot be reached).
  void pregateste_tabel();
  // Panel 1 as wide as 0.6 times the window's width less 10 twips, panel 2 the rest.
  void latimi_panouri();
  // The client area's height with the status bar (twips).
  double inaltime_interioara() const;
  // Gives Data4 its query and refreshes it: a query that fails leaves no rows.
  bool incarca_date(const platform::db::RecordSource& sursa);
  void marcheaza_antete();
  // Writes set1.txt from the grid's widths and reads it back into latimi_coloane_1.
  void salveaza_latimi();
  void aplica_lista_vizibilitate();
  // The colour dialog on the back (true) or fore colour, then color1.txt.
  void alege_culoare(bool fundal);
  void preset_coloane(const QString& set, const QString& profil);
  bool setUp_ = false;
};
