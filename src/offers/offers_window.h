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
//   panel_loading.cpp     loading the grid's current row into the entry panel
//   record_operations.cpp add and modify of the panel's record, Timer5
#include <map>
#include <optional>
#include <vector>

#include "data/record_field_set.h"
#include "images/picture_strip.h"
#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/keyboard_after_command.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "search/bound_sql.h"

struct PanouInregistrare;
struct Preturi;
namespace platform::db {
class Database;
}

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
  // The three mode buttons of the top strip and the reload of a picked day
  // (offers_window.cpp).
  void Option1_Click();  // "&Intrãri date": the panel, and the day's records below it
  void Option2_Click();  // "&Vizualizare ": the day re-read, the grid moved up
  void Option3_Click();  // "I&nchide": hides the window, its panel and menus
  void Timer2_Timer();   // the day picked in DTPicker1, 25 ms after the picker
  platform::ui::Timer* Timer2;         // started by the date picker
  platform::ui::ToolBar* asxToolbar1;  // caption bar of the top strip; its buttons stay hidden

  // ---- Panel reset (panel_reset.cpp) ----
  // "Anulare": empties the entry panel for a new record (after the connection test).
  void Command2_Click();
  // The panel's state for a new record, its fields as they are: no record taken, add in
  // place of modify and delete, the state flags cleared and locked.
  void stare_inregistrare_noua();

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
  // Copies the grid's current row into the panel ("Preluare date din tabel"), with an
  // offer's pictures (panel_loading.cpp).
  void preluare_date();
  RecordFieldSet* Campuri = nullptr;  // the field controls of Frame0
  PictureStrip* Imagini = nullptr;    // the pictures of the offer, in Frame4
  QString val_width_x;                // column-1 field width, kept by the layout

  // ---- Day grid: query and sort marks (day_grid.cpp) ----
  // Loads the day picked in DTPicker1 of tabel_intrare_date, ordered by the clicked
  // column, else table sort, else "id desc"; the last row current; the headings marked.
  void baga_bmp_in_col_si_sort_tabel();  // a day that cannot be read is said (zi_necitita_)
  // The same for a search statement (a SELECT without ORDER BY, with its bound values); no
  // default order. False when the query failed: the grid then shows no rows.
  bool baga_bmp_in_col_si_sort_tabel_cautare(const BoundSql& sql);
  // Marks the headings of the columns that table sort names with a direction.
  void pune_bmp_in_header(platform::grid::DataGrid* grid);
  // Marks one column's heading "Ascend" ("ASC") or "Descend".
  void insert_pict(platform::grid::DataGrid* grid, const QString& directie, const QString& coloana);
  // The heading click: re-sorts the day or the last search by the clicked column.
  void TDBGrid1_HeadClick(int colIndex);
  // "Oferte din data de <day>/Oferte gãsite: <n>" (or "Cereri ...") from Data4's rows.
  void caption_zi();
  // Enables or disables "Preluare date din tabel", "Sterge linie selectatã" and
  // "Generare tranzactie" together.
  void articole_rand(bool activ);
  // The current row is transacted or cancelled ("da" in either state flag); false
  // without a current row.
  bool rand_tranzactionat_sau_anulat() const;

  // ---- Quick search (quick_search.cpp) ----
  // Searches tabel_intrare_date by the filled fields of the entry panel and loads the
  // result into the grid, with the criteria and the count in its caption.
  void cauta_in_db();
  void xxx2cautare_Click();  // "Cautare" (F5)
  void asxToolbar2_ButtonClick(int index);

  // ---- The last-codes window (last_codes_commands.cpp) ----
  // "Operatii speciale" (F1 in the code box): with the code box the current field, the
  // newest code of each ticked property kind (and room count, for apartments) in Form6,
  // this window disabled until Form6 is left; for another field its lookup-list editor.
  void xxopspec_Click();
  // Toolbar button 8, the value list of the current field: with the code box the current
  // field, the newest record's code of every property kind in Form6, this window enabled.
  void lista_valori_camp();
  // Called by the heading click; they change nothing.
  void check_img() {}
  void inlocuieste_1_cu_orice() {}

  // ---- Day grid: sizing and columns ----
  // Sizes the grid between the entry panel (when shown) and the status bar and shows it;
  // on a screen 7200 twips high or less with the panel shown, hides it instead.
  void show_tabel();
  // Status panel 1 as wide as 0.6 times the window's width less 10 twips, panel 2 the rest.
  void latimi_panouri();
  // The switch to the other table: toolbar button 12 "Cereri" or 13 "Oferte" and the menu
  // item of the same name, for the table the window does not show.
  void butoane_tabel();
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

  // ---- Views, the grid pop-up "&Utilitãti", the table switch (offers_menus.cpp) ----
  void xdet_Click();        // "Vizualizare detaliatã" / "Vizualizare normalã" (F2)
  void xintrari_Click();    // "&Intrãri date"
  void xprel_Click();       // "Preluare date din tabel" (F3)
  void xanul_Click();       // "Anulare date" (F4)
  void xxrap_Click();       // "Generare tranzactie" (Ctrl+T)
  void xxsterge_Click();    // "Sterge linie selectatã" (Ctrl+D)
  void xUtilitati_Click();  // opening "&Utilitãti": the row items' states
  void xxxada_Click();      // "Adaugare" (F9)
  void xxxmod_Click();      // "Modificare" (F12)
  void xxxcursv_Click();    // "Curs valutar"
  void xxxcumparari_Click();  // "Cereri": the window on requests
  void xxxvzxxx_Click();      // "Oferte": the window on offers
  void xxxhelpy_Click();      // "A&jutor"
  void Command9_Click();      // "Raport": the browser on the window's table and the row's state
  void Command4_Click();      // "Stergere": deletes the grid's current row (record_delete.cpp)
  // Called by the activation and the grid's right click; both accounts see the same menus.
  void test_user() {}

  // ---- Grid events, the command toolbar, timers, list menus, closing (offers_menus.cpp) ----
  void TDBGrid1_Click();                         // the row load waits for Timer4
  void TDBGrid1_KeyUp(int& keyCode, int shift);  // arrows and Enter load the row
  void TDBGrid1_MouseDown(int button, int shift, double x, double y);  // right: the pop-up
  void Timer4_Timer();   // loads the clicked row when a row is loaded already
  void Timer5_Timer();   // after an addition: the columns again, the grid on the new row
  // The lookup-list editor on the agencies and their phone numbers (always an empty result).
  QVariant telefon_acc();
  void xinchide_Click();  // "&Iesire": the window's work ends, the program goes on
  qlonglong x1_boom = 0;  // ID of the row Timer4 handled last
  platform::ui::Timer* Timer4;  // 100 ms
  platform::ui::Timer* Timer5;  // 25 ms
  platform::ui::MenuItem* xinchide2;    // never shown
  platform::ui::MenuItem* xxx3cu_salv;  // never shown
  platform::ui::MenuItem* xxxagek2;     // "12. Agent" of "&Câmpuri predefinite", never shown

  // ---- Record operations of other parts of the panel, called here ----
  void Command1_Click();  // "Adãugare"
  void Command3_Click();  // "Modificare"

  // ---- Printing and report windows (report_commands.cpp) ----
  void rrrrrrrrrr_Click();  // "Printare" (Ctrl+P): the grid's visible columns on DataReport1
  void xxximprim_Click();   // "Setare imprimantã" (Ctrl+I)
  void x2raport_Click();    // "Raport cãutãri si corelatii": the hand-over to the browser
  void xxxperiox_Click();   // "Raport periodic"
  void xxxrep2new_Click();  // "Raport vânzãri detaliat pe agenti"
  void Timer3_Timer();      // hand-over, first step
  void Timer6_Timer();      // hand-over, second step

  // ---- Record operations (record_operations.cpp) ----
  // "Adãugare": the checks, the new row with its pictures in one transaction, the grid
  // of the day afterwards, then Timer5 puts the grid on the new row.
  // (Command1_Click, declared with the panel's buttons)
  // "Modificare": the record loaded into the panel (id_preluat) rewritten from the panel,
  // its pictures renumbered, the grid of the day afterwards on that record
  // (Command3_Click). Timer5 then puts the grid on the new row.
  qlonglong id_adaugat = 0;               // the ID the last add stored (Timer5 looks for it)
  // The ID of the row loaded into the panel; set by the panel's loader, cleared by the
  // resets and the writes. Modify writes this record and no other.
  std::optional<qlonglong> id_preluat;
  // That row's stored values as it was loaded: the currency choosers show its amounts,
  // wherever the grid's cursor goes meanwhile; Modify writes only while the stored row
  // still holds them, and writes an untouched price back as stored. Empty while no row
  // is loaded.
  std::vector<QVariant> rand_preluat;
  // The record loaded again after another workstation changed it (its day, the panel).
  void reincarca_inregistrarea(qlonglong id);
  // The record loaded in the panel was deleted by another workstation: said, the day read
  // again without it, the panel in a new record's state with what the user typed, ready
  // for "Adãugare".
  void inregistrare_stearsa();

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
  platform::ui::MenuItem* xdet;             // "Vizualizare detaliatã" / "Vizualizare normalã"
  platform::ui::MenuItem* xprel;            // "Preluare date din tabel"
  platform::ui::MenuItem* xanul;            // "Anulare date"
  platform::ui::MenuItem* xxrap;            // "Generare tranzactie"
  platform::ui::MenuItem* xxsterge;         // "Sterge linie selectatã"
  platform::ui::MenuItem* xxxada;           // "Adaugare"
  platform::ui::MenuItem* xxxmod;           // "Modificare"
  platform::ui::MenuItem* xxxanu;           // "Anulare" (never shown)
  platform::ui::MenuItem* xxxcursv;         // "Curs valutar"
  platform::ui::MenuItem* xxopspec;         // "Operatii speciale" (never shown)
  platform::ui::MenuItem* xxxxccc;          // "Numere telefon" (never shown)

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

 protected:
  // The panel shown by any road (data entry, a hand-over back from the browser) unticks
  // "Detaliu", whose tick means the panel hidden (entry_panel.cpp).
  bool eventFilter(QObject* obj, QEvent* e) override;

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
  // The steps of "Adãugare" and "Modificare" (record_operations.cpp).
  bool preturi_adaugare(platform::db::Database& db, const PanouInregistrare& p, Preturi& pret, Preturi& pret_mp);
  void dupa_adaugare(const QDate& zi, qlonglong id);
  bool modificare_confirmata(platform::db::Database& db, const QString& tabel, qlonglong id);
  bool preturi_modificare(platform::db::Database& db, const PanouInregistrare& p, Preturi& pret, Preturi& pret_mp);
  void dupa_modificare(const QDate& zi, qlonglong id);

  // Load steps that need no database (also run when it cannot be reached).
  void pregateste_tabel();
  // The client area's height with the status bar (twips).
  double inaltime_interioara() const;
  // Gives Data4 its query and refreshes it: a query that fails leaves no rows.
  bool incarca_date(const platform::db::RecordSource& sursa);
  bool zi_necitita_ = false;  // the last day query failed: its caption has no count
  void marcheaza_antete();
  void aplica_lista_vizibilitate();
  // The colour dialog on the back (true) or fore colour, then color1.txt.
  void alege_culoare(bool fundal);
  void preset_coloane(const QString& set, const QString& profil);
  void creeaza_temporizatoare();  // offers_menus.cpp: Timer4, Timer5
  // "Cereri" (true) or "Oferte": the window on the other table, in entry mode.
  void schimba_tabel(bool cereri);
  // "#,###.00" on the measure and price columns (14, 20-22, 31, 32, 34-38).
  void formate_numerice();
  bool setUp_ = false;
};

// The visible-column profile for a property kind as the grid shows it ("apt", "teren",
// "spati"; `anterior` when the kind names none of them), for "Generare tranzactie".
QString profil_pentru_imobil(const QString& imobil, const QString& anterior);
