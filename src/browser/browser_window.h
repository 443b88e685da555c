#pragma once
// The search and correlation browser "Raport cãutãri si corelatii": the criteria panel,
// the result grids (TDBGrid1 the searched table, TDBGrid2 the matches of its current
// row), the view selectors, the status bar and the menus. One instance, created hidden
// by the main window and kept until the program ends.
//
// Files: browser_window.cpp (construction, load, activation, layout, closing),
// result_grids.cpp (both grids), browser_menus.cpp (menus, toolbar, colours, row
// heights, keys), view_selectors.cpp (view selectors, status texts), grid_popups.cpp (the
// grids' pop-up items, row change), matching.cpp (the matching run, the
// correlation mode, the matching-field list), pair_transaction.cpp (the pair transaction),
// state_operations.cpp (the views of grid 1), browser_print.cpp (the grid reports and the
// printer set-up); src/search (criteria panel, search bar).
// The record commands of the grid pop-ups are in state_operations.cpp too; the rules of
// the pop-up items in popup_states.h.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "search/bound_sql.h"
#include "search/criteria.h"

class Form2 : public platform::ui::MdiChildForm {
  Q_OBJECT
 public:
  Form2();

  // ---- Window events (browser_window.cpp) ----
  void Form_Load() override;
  void Form_Activate() override;
  // Places the panels and grids for the window's size and mode; also called after a
  // change of mode.
  void Form_Resize() override;
  // Saves the column widths of both grids (set2.txt, set3.txt); never cancels.
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void xxxclose_Click();  // "&Iesire": hides the browser and releases the database

  // ---- Public variables, read and written by other windows ----
  QString criteriu_se_sel_4_datarep;  // summary of the last search's criteria
  QString color2;                     // the line of setari/color2.txt read at load
  QString color3;                     // the line of setari/color3.txt read at load
  QString lungime_lista;              // collapsed height of the criteria lists
  double data2_inreg_dst = 0;         // matches found by the last matching run
  BoundSql my_sql;                    // the last search of grid 1, without ORDER BY
  BoundSql my_sql2;                   // the last matching query of grid 2, without its order
  int16_t ultima_col_comp = -1;       // grid-1 column of the last heading sort
  int16_t ultima_col_comp2 = 0;       // grid-2 column of the last heading sort
  QString var_sortare = QStringLiteral("DESC");  // direction of the heading sorts
  qlonglong ultima_linie_sel = 0;     // ID matched last; -1 matches again
  BoundSql lista_campuri_conexiune;   // join condition of the last matching run
  QString tabel_nume;                 // table of grid 1: "vanzari" or "cumparari"
  QString val_width_xyz;              // width of one criteria column

  // ---- Result grids (result_grids.cpp) ----
  // Lays out both grids from table lista (visibility, widths, price formats).
  void autofit_tabel();
  // Marks the headings of the columns table sort names with a direction, as the offers
  // window does (data/sort_headings.h), after clearing the earlier marks.
  void pune_bmp_in_header(QWidget* grid);
  void Timer9_Timer();
  // Visibility of grid 2 from lista, then the any-value pictures (after a matching run).
  void autofit_tabel1();
  // The picture of Checkit.bmp in place of "<ORICE>" in zona, strada, confort and
  // structura of both grids (one style per column, set again on every call).
  void check_img();
  // "Redimensionare tabel": the shown columns of grid 1 / grid 2 fitted to their texts.
  void autofit_tabel_ok_1();
  void autofit_tabel_ok_2();
  // The sort picture on one heading: "Descend" for the direction "DESC" (any case),
  // "Ascend" otherwise; the column by caption or by index.
  void insert_pict(platform::grid::DataGrid* grid, const QString& directie, const QVariant& coloana);
  // "Compactare coloanã sortatã": switches the merge of the last sorted columns.
  void my_compact();
  // The layout every re-query of a grid gets: the two-decimal columns and, while
  // compaction is on, the merge of the grid's sorted column.
  void dupa_reinterogare(platform::grid::DataGrid& grid);
  // Grid 1's events.
  void TDBGrid1_HeadClick(int colIndex);
  void TDBGrid1_ColResize(int colIndex, int& cancel);
  void TDBGrid1_DblClick();
  void TDBGrid1_Click();
  void TDBGrid1_KeyDown(int& keyCode, int shift);
  void TDBGrid1_KeyUp(int& keyCode, int shift);
  void TDBGrid1_GotFocus();
  void TDBGrid1_LostFocus();
  void TDBGrid1_MouseDown(int button, int shift, double x, double y);
  // Grid 2's events.
  void TDBGrid2_HeadClick(int colIndex);
  void TDBGrid2_ColResize(int colIndex, int& cancel);
  void TDBGrid2_Click();
  void TDBGrid2_KeyUp(int& keyCode, int shift);
  void TDBGrid2_MouseDown(int button, int shift, double x, double y);
  // The menu items of the grids and of "&Utilitãti".
  void xxredim_Click();       // "Redimensionare tabel" of grid 1 (F6)
  void xredim2_Click();       // "Redimensionare tabel" of grid 2 (Shift+F4)
  void xdimstand_Click();     // "Dimensiune standard coloanã" (Shift+F1)
  void compactare_x_Click();  // "Compactare coloanã sortatã" (Ctrl+W)
  void nrcmpteren_Click();    // "Coloane vizibile pentru terenuri"
  void xxxvizspat_Click();    // "Coloane vizibile pentru spatii"
  void xxxvizcase_Click();    // "Coloane vizibile pentru apt/garsoniere/case/vile"
  void xxxxvizstand_Click();  // "Coloane vizibile standard"

  // ---- Criteria panel and search bar (src/search) ----
  void aranjare();             // lays out the criteria panel and shows it
  void cauta_inreg();          // the search of grid 1
  void afis_sta_1();           // status panel 1: the view and the rows found
  // After the record detail window saved or deleted its record (detail_refresh.cpp): grid 1
  // queried again behind the wait frame, its marks, widths and formats restored, the view
  // text written (actualizare_status), and the grid back on the row it was on.
  void reinterogare_dupa_detaliu();
  void actualizare_status();  // status panel 1: "Oferte netranzactionate anulate 12"
  void Command1_Click();       // "Cãuta&re"
  void Command2_Click();       // "An&ulare"
  void Option1_Click();        // "&Vânzãri": search offers
  void Option2_Click();        // "&Cumpãrãri": search requests
  void Option5_Click();        // "I&nchide": the close mode

  // ---- Criteria panel: the criteria and their inputs (src/search/criteria_panel.cpp),
  // the value lists (criteria_lists.cpp), the range, code and currency boxes
  // (criteria_inputs.cpp) ----
  void Check1_Click(int index);     // a criterion ticked or unticked (by the user or by code)
  void Check1_GotFocus(int index);
  // The value lists: List3(index) and List2 share one behaviour.
  void List3_GotFocus(int index);
  void List3_LostFocus(int index);
  void List3_KeyDown(int index, int& keyCode, int shift);
  void List3_MouseDown(int index, int button, int shift, double x, double y);
  void List3_MouseMove(int index, int button, int shift, double x, double y);
  void List3_ItemCheck(int index, int item);
  void List2_GotFocus();
  void List2_LostFocus();
  void List2_KeyDown(int& keyCode, int shift);
  void List2_MouseDown(int button, int shift, double x, double y);
  void List2_MouseMove(int button, int shift, double x, double y);
  void List2_ItemCheck(int item);
  void Text4_GotFocus(int index);
  void Text4_KeyPress(int index, int& keyAscii);
  void Text4_Change(int index);
  void Text0_KeyPress(int index, int& keyAscii);
  void Combo3_GotFocus(int index);
  void Combo2_Click();
  void Combo2_KeyDown(int& keyCode, int shift);
  void Combo2_LostFocus();
  // The panel's ticks and inputs as the search reads them.
  CriteriiCautare criterii_panou() const;
  // The criterion check box that governs a value list (Check1(3) for List3(9) ...).
  platform::ui::CheckBox* bifa_listei(const platform::ui::ListBox* lista) const;

  // ---- Menus, colours, keys (browser_menus.cpp); view selectors, status texts (view_selectors.cpp) ----
  void Option6_Click();   // "Introducere &date": back to data entry in Form1
  void Option7_Click();   // "O&ferte"
  void Option8_Click();   // "Ce&reri"
  void Option9_Click();   // "&Tranzactionate"
  void Option10_Click();  // "&Netranzactionate"
  void Check5_Click();    // "Operatii anu&late"
  void Check3_Click();    // "&Detaliere": the detail view of grid 1
  void Check4_Click();    // "Oferte anulate" of the search bar
  void StatusBar1_PanelClick(int panel);  // panel 3: the next row height
  void afish_status1();   // status panel 1 from the view selectors
  void alege_vederea(bool oferte, bool netranzactionate);  // the view bar set as the user sets it
  // Row heights of both grids: one to four standard lines ("Lãtime linie × N").
  void xxxlatlinie_Click() { latime_linie(1); }
  void xxxlatlinie2_Click() { latime_linie(2); }
  void xxxlatlinie3_Click() { latime_linie(3); }
  void xxxlatlinie4_Click() { latime_linie(4); }
  void xxx3s1_Click();          // "Sortare crescãtoare"
  void xxx3s2_Click();          // "Sortare descrescãtoare"
  void xxxtabel_x_Click();      // grid 1 back colour (Shift+F11)
  void xxxfont_x_Click();       // grid 1 text colour (Shift+F12)
  void xxxtabel_x2_Click();     // grid 2 back colour (Ctrl+Shift+F11)
  void xxxfont_x2_Click();      // grid 2 text colour (Ctrl+Shift+F12)
  void xxxcautarexxx3_Click();  // "Cãutare" (F5)
  void xxxanularexxx3_Click();  // "Anulare" (Shift+Ins)
  void xxxsort_Click();         // "Sortare" (Ctrl+O): the sort window
  // The toolbar and the buttons that open other windows; the commands of "&Accesare".
  void asxToolbar2_ButtonClick(int button);
  void Command4_Click();        // the exchange-rate window
  void Command5_Click();        // offer entry (toolbar button 7)
  void Command6_Click();        // request entry (toolbar button 6)
  void Command7_Click();        // "&Lista": the column list window
  void Command8_Click();        // "&Printare": the print preview of grid 1
  void ddfsfdsfs_Click();       // "Alegere coloane vizibile"
  void xxxxliista_Click();      // "Lista de câmpuri" (Shift+F7)
  void xxcursvl_Click();        // "Curs valutar" (Ctrl+M)
  void xxxrap_o_per_Click();    // "Raport periodic" (Ctrl+Shift+F1)
  void zzzzzzzzzz44f_Click();   // "Raport vânzãri detaliat pe agenti" (Ctrl+Shift+F2)
  void xxxxxxrap_Click();       // "Raport cãutãri si corelatii" (Ctrl+R): the criteria state
  void xxxgoto_Click();         // "Intrãri date" (Ctrl+N): back to data entry in Form1
  void Timer5_Timer();          // the hand-over to Form1 that "Intrãri date" starts
  void myhelpy_Click();         // "A&jutor"
  void test_user1();            // hides the record-changing items for the account user

  // ---- Matching (matching.cpp, pair_transaction.cpp) ----
  void Check2_Click();            // "Co&relatii"
  void Option4_Click();           // "Netran&zactionate" of the matching panel
  void corelatii_direct();        // "Corelatii" of the grid-1 menu (F11)
  void xdet_Click();              // "Detaliere" of the grid-1 menu
  void xxxpotritranzqq_Click();   // "Corelatii" of O&peratii
  void Timer2_Timer();            // the matching run: grid 2 for grid 1's current row
  void xcor_Click();              // "Corelatii" of the grid-1 menu (F11): the mode switch
  void Option3_Click();           // "&Tranzactionate" of the matching panel
  // The matching fields List1 "Câmpuri de tranzactie".
  void List1_ItemCheck(int item);  // one price and one price per m² at most; match again
  void List1_KeyDown(int& keyCode, int shift);  // Enter matches the current row again
  void List1_MouseDown(int button, int shift, double x, double y);  // right: the pop-up
  void dfgfdgggg_Click();         // "Deselecteazã toate criteriile"
  // List1 under its caption at the left edge, over half of the room below it.
  void asezare_lista_campuri();
  // The menus and the criteria toolbar of the correlation mode, on or off.
  void meniuri_corelatii(bool mod);
  void Label4_DblClick();         // unticks every field
  // The pair transaction (pair_transaction.cpp): grid 1's record and grid 2's match
  // marked transacted together, only while grid 1 stands on the record grid 2 was matched
  // for: moved off it (a key, a click, a re-query), "Executa tranzactia" is hidden until
  // the matching runs again or grid 1 is back on that record, and the command refuses.
  void Command3_Click();
  void Timer1_Timer();            // Frame4 shown exactly while grid 2 has the matches of grid 1's row
  QString propozitie_tranzactie;  // the pair Command3 would transact (Frame4's tool tip)
  // The grid-1 record whose matches grid 2 holds, as the completed matching run read it:
  // its ID, its row and the fields ticked for it; none while grid 2 holds the matches of no
  // record. Grid 1 read again with that record changed (the detail window's save, another
  // workstation's change seen at a re-query) runs the matching again; the record gone from
  // grid 1 takes its matches away.
  struct InregistrareCorelata {
    qlonglong id = 0;
    std::vector<QVariant> rand;
    QStringList campuri;
  };
  std::optional<InregistrareCorelata> corelata;

  // ---- Hand-over to the detail and picture windows, the detailed view (hand_over.cpp) ----
  void xpre2_Click();      // "Preluare date pentru modificare" (F3): the row into Form7
  void xxxnrimgz_Click();  // "Imagini": the picture window for the row
  // Titles the record detail window after the current row, loads it, shows it and keeps
  // input away from the browser until that window goes, however it goes (result_grids.cpp).
  void arata_detaliul();

  // ---- Printing (browser_print.cpp) ----
  void xxx2prinyrt_Click();  // "Printare" of grid 1's menu (Ctrl+P)
  void x2kkprint_Click();    // "Printare" of grid 2's menu
  void xxximpre1_Click();    // "Setare imprimantã" (Ctrl+I)

  // ---- Views of grid 1 (state_operations.cpp) ----
  void xxxvz_Click();       // "Vânzãri"
  void xxxcump_Click();     // "Cumpãrãri"
  void xxxnetra_Click();    // "Netranzactionate"
  void xxxtranz_Click();    // "Tranzactionate"
  void xxxanulate_Click();  // "Oferte anulate"

  // ---- Record commands of the grid pop-ups (state_operations.cpp) ----
  // Each starts with the connection test, does nothing while the record detail window is
  // shown and refuses every account but admin; then its question, its one statement, and
  // the refresh of grid 1 (grid-1 commands) or a new matching run (grid-2 commands).
  void xxoptranz_Click();       // "Operare tranzactie": transact or un-transact the grid-1 row
  void xanulare_linie_Click();  // "Anulare ofertã": cancel or reconsider the grid-1 row
  void xdeletelinie_Click();    // "Stergere linie selectatã": delete the grid-1 row
  void xxx2_tranz__x_Click();   // "Tranzactionare" of grid 2
  void x2_anulare_Click();      // "Anulare" of grid 2
  void xxx2_ster_x_Click();     // "Stergere" of grid 2

  // ---- Pop-up states and row change (grid_popups.cpp; rules in popup_states.h) ----
  void menu_vz_xxx();          // the grid-1 record items for the view and the current row
  void insert_cod_in_meniu();  // the grid-2 record items for its current row
  void ascunde_vechi();        // hides the grid-1 record items while an old database is chosen
  void numar_img_gas();        // the picture items of grid 1's menu for the current offer
  void Timer6_Timer();         // row change of grid 1: pictures, age, pop-up
  void Timer7_Timer();         // row change of grid 2: pop-up, age

  // ---- Data controls: Data1 grid 1, Data2 the matches, Data3 table lista ----
  platform::db::DataControl* Data1;
  platform::db::DataControl* Data2;
  platform::db::DataControl* Data3;

  // ---- Menus ----
  platform::ui::MenuItem* xxxclose;   // "&Iesire"
  platform::ui::MenuItem* xxxclose2;  // never shown
  platform::ui::MenuItem* is_cu_salv;  // never shown
  platform::ui::MenuItem* copcur;     // "&Accesare": the hidden view items
  platform::ui::MenuItem* xxxvz;
  platform::ui::MenuItem* xxxcump;
  platform::ui::MenuItem* xxxnetra;
  platform::ui::MenuItem* xxxtranz;
  platform::ui::MenuItem* xxxanulate;
  platform::ui::MenuItem* xxcursvl;
  platform::ui::MenuItem* xxxrap_o_per;
  platform::ui::MenuItem* zzzzzzzzzz44f;
  platform::ui::MenuItem* xxxxxxrap;
  platform::ui::MenuItem* xxxgoto;
  platform::ui::MenuItem* c_x_op;     // "O&peratii"
  platform::ui::MenuItem* xxxcautarexxx3;
  platform::ui::MenuItem* xxxanularexxx3;
  platform::ui::MenuItem* xxxpotritranzqq;
  platform::ui::MenuItem* xxutlxxx;   // "&Utilitãti"
  platform::ui::MenuItem* xxxsort;
  platform::ui::MenuItem* xxxxliista;
  platform::ui::MenuItem* xxxlatlinie;
  platform::ui::MenuItem* xxxlatlinie2;
  platform::ui::MenuItem* xxxlatlinie3;
  platform::ui::MenuItem* xxxlatlinie4;
  platform::ui::MenuItem* xxx3s1;
  platform::ui::MenuItem* xxx3s2;
  platform::ui::MenuItem* xxximpre1;
  platform::ui::MenuItem* xxutilv;    // "Ta&bel vânzãri": grid 1's menu
  platform::ui::MenuItem* ddfsfdsfs;
  platform::ui::MenuItem* xcor;
  platform::ui::MenuItem* xdet;
  platform::ui::MenuItem* xpre2;
  platform::ui::MenuItem* xprintcompl;
  platform::ui::MenuItem* xxxout3;
  platform::ui::MenuItem* xxoptranz;
  platform::ui::MenuItem* xdeletelinie;
  platform::ui::MenuItem* xanulare_linie;
  platform::ui::MenuItem* xxxnimic444;
  platform::ui::MenuItem* xxxsetculx;
  platform::ui::MenuItem* xxxtabel_x;
  platform::ui::MenuItem* xxxfont_x;
  platform::ui::MenuItem* xxx2prinyrt;
  platform::ui::MenuItem* xxutilc;    // "Ta&bel cumpãrãri": grid 2's menu
  platform::ui::MenuItem* xxxsetculx2;
  platform::ui::MenuItem* xxxtabel_x2;
  platform::ui::MenuItem* xxxfont_x2;
  platform::ui::MenuItem* x2kkprint;
  platform::ui::MenuItem* imglinieviz;    // grid 1's menu: the picture items
  platform::ui::MenuItem* xxxnrimgz;
  platform::ui::MenuItem* w1w1;           // grid 2's menu: the record items
  platform::ui::MenuItem* x2_anulare;
  platform::ui::MenuItem* xxx2_tranz__x;
  platform::ui::MenuItem* xxx2_ster_x;
  platform::ui::MenuItem* myhelpy;    // "A&jutor"
  platform::ui::MenuItem* cccccccc;   // List1's pop-up: "Deselecteazã toate criteriile"
  platform::ui::MenuItem* dfgfdgggg;
  // The grids' own items: sizes, the column sets, the compaction.
  platform::ui::MenuItem* xxredim;
  platform::ui::MenuItem* nrcmpteren;
  platform::ui::MenuItem* xxxvizspat;
  platform::ui::MenuItem* xxxvizcase;
  platform::ui::MenuItem* xxxxvizstand;
  platform::ui::MenuItem* xredim2;
  platform::ui::MenuItem* xdimstand;
  platform::ui::MenuItem* compactare_x;
  platform::ui::MenuItem* compactare_x_all;  // never shown

  // ---- Controls ----
  platform::ui::PictureBox* Picture22;   // the main area
  platform::ui::PictureBox* Picture1;    // the search bar
  platform::ui::PictureBox* Picture200;  // the view selector bar
  platform::ui::CommandButton* Command1;  // "Cãuta&re"
  platform::ui::CommandButton* Command2;  // "An&ulare"
  platform::ui::CommandButton* Command3;  // executes the pair transaction
  platform::ui::CommandButton* Command4;  // exchange rates (picture button)
  platform::ui::CommandButton* Command5;  // offer entry (picture button)
  platform::ui::CommandButton* Command6;  // request entry (picture button)
  platform::ui::CommandButton* Command7;  // "&Lista"
  platform::ui::CommandButton* Command8;  // "&Printare"
  platform::ui::OptionButton* Option1;   // "&Vânzãri"
  platform::ui::OptionButton* Option2;   // "&Cumpãrãri"
  platform::ui::OptionButton* Option3;   // "&Tranzactionate" (matching panel)
  platform::ui::OptionButton* Option4;   // "Netran&zactionate" (matching panel)
  platform::ui::OptionButton* Option5;   // "I&nchide"
  platform::ui::OptionButton* Option6;   // "Introducere &date"
  platform::ui::OptionButton* Option7;   // "O&ferte"
  platform::ui::OptionButton* Option8;   // "Ce&reri"
  platform::ui::OptionButton* Option9;   // "&Tranzactionate"
  platform::ui::OptionButton* Option10;  // "&Netranzactionate"
  platform::ui::CheckBox* Check2;  // "Co&relatii"
  platform::ui::CheckBox* Check3;  // "&Detaliere" (hidden)
  platform::ui::CheckBox* Check4;  // "Oferte anulate"
  platform::ui::CheckBox* Check5;  // "Operatii anu&late"
  platform::ui::Frame* Frame3;     // the criteria panel
  platform::ui::ToolBar* asxToolbar2;
  QWidget* Line1xx;                // separator under the criteria
  QWidget* Line1;
  platform::ui::DatePicker* DTPicker1;  // the "Data" criterion
  std::map<int, platform::ui::ListBox*> List3;    // criteria lists 1..11, 20..22
  std::map<int, platform::ui::CheckBox*> Check1;  // criteria boxes
  platform::ui::ListBox* List2;    // utilitati criteria
  std::map<int, platform::ui::TextBox*> Text0;   // client (0), client phone (1)
  std::map<int, platform::ui::TextBox*> Text4;   // range boxes: even "de la", odd "pânã la"
  std::map<int, platform::ui::ComboBox*> Combo3; // Combo3(0): the code criterion
  platform::ui::ComboBox* Combo2 = nullptr;      // the price criterion's unit
  platform::ui::Label* Label33 = nullptr;        // "de la" beside the lower price bound
  platform::ui::Label* Label55 = nullptr;        // "pânã la" beside the upper price bound
  platform::ui::Label* label_astep = nullptr;    // "Asteptati! Procesare date..." in the panel
  platform::ui::Label* Label4;     // "Câmpuri de tranzactie"
  platform::ui::ListBox* List1;    // the matching fields
  platform::ui::Frame* Frame4;     // "Executa tranzactia"
  platform::ui::Frame* Frame5;     // wait frame
  platform::ui::Label* Label1;     // "Asteptati! Procesare date..."
  platform::ui::Label* Label2;     // "Asteptati! Acum sunt actualizate datele ..."
  platform::ui::Frame* Frame7;     // second wait frame
  platform::grid::DataGrid* TDBGrid1;
  platform::grid::DataGrid* TDBGrid2;
  platform::ui::StatusBar* StatusBar1;  // 1 the view, 2 the row's age, 3 the next row height
  platform::ui::CommonDialog cdl;       // the colour and printer set-up dialogs

  // ---- Timers ----
  platform::ui::Timer* Timer2;  // the matching of the current row
  platform::ui::Timer* Timer1;  // the transaction frame after a click or key in grid 2
  platform::ui::Timer* Timer9;  // applies the column set that fits the search
  platform::ui::Timer* Timer5;  // the hand-over to data entry, 200 ms after "Intrãri date"
  platform::ui::Timer* Timer6;  // row change of grid 1, 10 ms
  platform::ui::Timer* Timer7;  // row change of grid 2, 50 ms

 private:
  // Builders of the construction, each in the file of its controls.
  void construieste_meniuri();
  void construieste_bare();
  void asezare_bara_cautare();
  void construieste_panou_criterii();
  void construieste_tabele();
  void construieste_corelatii();  // the matching list's events, its pop-up, Command3, Timer1
  // The matching run's steps (matching.cpp).
  bool corelare_de_facut();
  bool conditii_din_lista(const platform::db::Recordset& r1);
  void afisare_cautare_corespondente();
  // The match grid 2 goes back to after a run, and the line of the rows shown it stood on.
  struct LocCorespondenta {
    qlonglong id = -1;
    int linie = 0;
  };
  std::optional<LocCorespondenta> locul_corespondentei(qlonglong id, bool dupaComanda);
  bool interogheaza_corespondente(qlonglong id);
  void legende_corespondente(const platform::db::Recordset& r1);
  void formateaza_grilele_corelatiei(const platform::db::Recordset& r1);
  void aseaza_grid2(const std::optional<LocCorespondenta>& loc);
  void revino_pe_inregistrarea_corelata(qlonglong id, int primulRand);
  // The grid-1 record whose matches the last completed run put in grid 2; kept when that
  // record is read again changed, so that its next run finds the match the user stood on.
  std::optional<qlonglong> corespondente_pentru;
  // A command on grid 2 took its current match away: the run it arms stands on the next.
  bool dupa_comanda_grid2 = false;
  // Grid 1's current record is the one grid 2 holds the matches of, as it was matched, in
  // correlation mode.
  bool grid1_pe_inregistrarea_corelata();
  // Whether `id`, before grid 1 was read again, was the record grid 2 holds the matches of.
  bool este_corelata(std::optional<qlonglong> id) const;
  // After grid 1 was read again: when the record `id` matched before (este_corelata) is no
  // longer current (deleted, or out of the search), grid 2's matches and their caption go
  // and the row now current is matched.
  void corelata_disparuta(std::optional<qlonglong> id);
  // Grid 1 moved (any road, a re-query too): "Executa tranzactia" only over the matches of
  // its current record, and the matching again when that record was read again changed.
  void grid1_mutat();
  // The items of List1 ticked now, in list order.
  QStringList campuri_bifate() const;
  QString nume_vedere() const;    // "Oferte netranzactionate" … from the view's check marks
  void vizibilitate_grid2();      // grid 2's columns shown or hidden by table lista
  // Load steps.
  void culori_fixe(platform::grid::DataGrid* grid, platform::VbColor highlight);
  // Shared steps of the commands.
  bool detaliu_deschis() const;  // the record detail window is visible
  void latime_linie(int factor);
  void alege_culoare(platform::grid::DataGrid* grid, bool fundal, const QString& fisier);
  void inceput_selector();
  void sfarsit_selector(bool cuCriterii);
  void revenire_la_criterii();
  // The guard of the commands that open a window: the connection test (its message on a
  // failure), then nothing while the record detail window is visible.
  bool poate_deschide();
  void intrare_date(bool oferte);
  void vedere_tabel(bool oferte);
  void alegere_tabel(const QString& tabel);
  // The record commands (state_operations.cpp).
  enum class Reimprospatare { Tranzactie, Anulare, Stergere };
  void construieste_temporizatoare_rand();
  bool comanda_permisa();
  // The cancelled view transacts nothing: said, and true, while it is shown.
  bool tranzactie_refuzata_in_anulate();
  void asteptare_procesare();
  void reimprospatare_tabel1(Reimprospatare fel);
  void tabel1_gol(bool debifeaza);
  void comanda_tabel2(const QString& confirmati,
                      const std::function<void(const QString& tabel, qlonglong id)>& schimba);
  // Criteria panel steps.
  void construieste_criterii();
  void culoare_repaus_liste();
  void pas_profil(int index);
  // The value lists: the steps shared by List2 and the List3 elements.
  double inaltime_extinsa(const platform::ui::ListBox* lista) const;
  void extinde_lista(platform::ui::ListBox* lista);
  void restrange_lista(platform::ui::ListBox* lista);
  void cursor_lista(platform::ui::ListBox* lista, int start);
  QString text_selectie(const platform::ui::ListBox* lista, bool profil) const;
  void lista_focus_pierdut(platform::ui::ListBox* lista, bool siList2);
  void lista_tasta(platform::ui::ListBox* lista, int keyCode, bool siList2);
  void lista_mouse_jos(platform::ui::ListBox* lista, int button);
  void lista_bifa(platform::ui::ListBox* lista, int item);
  std::set<const platform::ui::ListBox*> inversari_;  // lists whose tick change is being undone
  // Result grids (result_grids.cpp).
  void sortare_tabel2(int c);
  void profil_din_meniu(const QString& set, const QString& profil);
};

