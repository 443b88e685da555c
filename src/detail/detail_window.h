#pragma once
// The record detail window "Detaliere date ..." (Form7): one offer or request picked in the
// browser, shown field by field in the same field set as the entry panel of Form1
// (RecordFieldSet, configured for this window: the state colours on the boxes'
// background, no exchange-rate window on a missing rate, the agent and agency loaded in
// column order), with the offer's pictures in the strip of "Alte informatii".
//
//   Form7& f = ui::form<Form7>();
//   f.prel();      // the browser's current row into the fields (the browser calls it)
//   f.calcul_curs() && f.calcul_curs_mp();   // the save: prices in LEI, USD and EURO
//   f.Campuri->val_f_euro ...                // the six converted amounts
#include <QString>
#include <map>
#include <vector>

#include "data/record_field_set.h"
#include "images/picture_strip.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

// ---- Form7's own field rules (detail_fields.cpp) ----

// The height a right click opens List1(index) to: the location lists (0, 1, 3, 4) take
// their items' height, 288 twips each, while that fits a 16-bit number; the others, and a
// location list of 114 items or more, the frame-based height `dupaCadru`.
double inaltime_clic_dreapta_detaliu(int index, int elemente, double dupaCadru);

class Form7 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form7();

  // ---- Loading ----
  // Copies the current row of the browser's first grid (Form2.Data1) into the fields and,
  // for an offer, its pictures into the strip. Nothing when the browser shows no row.
  void prel();
  // The shown record read again from the database and loaded afresh (after another
  // workstation changed it); the browser is re-queried when the window closes.
  void reincarca_inregistrarea();
  // The row loaded, as it was read: the currency choosers show its amounts, and the save
  // writes only while the stored row still holds them.
  std::vector<QVariant> rand_preluat;

  // ---- Prices (the shared conversion; results in Campuri->val_f_...) ----
  bool calcul_curs() { return Campuri->calcul_curs(); }
  bool calcul_curs_mp() { return Campuri->calcul_curs_mp(); }

  // ---- State ----
  bool verif_daca_am_sters_delete = false;  // a save or delete happened: the browser re-queries
  QString my_id_x;                          // the ID of the shown row, as text
  bool expand_lista = true;                 // the lists react to ticks

  // ---- Controls ----
  platform::ui::Frame* Frame0;         // the record panel, hidden until a record is loaded
  RecordFieldSet* Campuri = nullptr;   // the field controls of Frame0
  PictureStrip* Imagini = nullptr;     // the pictures of the offer, in Frame4
  platform::ui::DatePicker* DTPicker1;
  // Value lists 0..12 and the code (2), agent (8) and agency (50) boxes.
  platform::ui::ListBox* List1[13];
  std::map<int, platform::ui::ComboBox*> Combo1;
  platform::ui::StatusBar* StatusBar1;  // 1 the field echo and picture count, 2 the parity
  platform::ui::CommonDialog cdl;

  // ---- Layout (detail_fields.cpp) ----
  // The panel's three columns by screen width, once per loading.
  void reasezare_obiecte_form1();
  // Fits the right column, the buttons, the status bar's panels and the height to the
  // window's width.
  void Form_Resize() override;

  // ---- Menu (detail_fields.cpp) ----
  // "&Câmpuri predefinite": one item per lookup list, opening the list editor on it.
  void meniu_campuri_predefinite();
  platform::ui::MenuItem* xxxcamppred = nullptr;
  // ---- Save, delete and closing (detail_save.cpp, detail_lifecycle.cpp) ----
  void Command3_Click();   // "&Modificare": saves and closes
  void Command4_Click();   // "&Stergere": deletes the record; the window stays open
  void Command2_Click();   // "&Iesire": hides, resets, and gives the browser back (Timer2)
  void xxxies_Click() { Command2_Click(); }  // the menu item "&Iesire"
  void Command2x_Click();  // the reset of the closed window
  void Timer2_Timer();     // 200 ms after a close: the browser refreshed and enabled
  platform::ui::CommandButton* Command2 = nullptr;
  platform::ui::CommandButton* Command3 = nullptr;
  platform::ui::CommandButton* Command4 = nullptr;
  platform::ui::MenuItem* xxxies = nullptr;
  platform::ui::Timer* Timer2 = nullptr;  // one-shot, 200 ms

 protected:
  // Each activation keeps the window in front of the others (and of the main window).
  void Form_Activate() override;
  // The close box closes as "&Iesire" does: the window is hidden, never destroyed while
  // the program runs.
  void Form_QueryUnload(int& cancel, int unloadMode) override;

 private:
  void construieste_comenzi();
  void incarca_rand(const std::vector<QVariant>& rand);
};

// ---- Saving the record (detail_save.cpp) ----

// What the question of the save names, from the browser: the kind of the record (its
// offers view ticked) and the code and client of its grid's current row.
struct IntrebareSalvare {
  bool oferta = true;
  QString cod;
  QString client;
};
// "&Modificare" of a window holding the record's field set (Form7): the connection test,
// the account, the question, the checks with their messages and focus, both conversions,
// then the update of the record `id` of `tabel` (the one loaded, whatever the browser's grid
// shows now) with the code checked again inside the write and, for an offer, the pictures of
// `imagini` copied after its files before the commit and its other files deleted after it.
// `incarcat` is the row as the window loaded it (nothing: a panel not loaded from the
// database): another workstation's change since then writes nothing, is said, and the
// window loads the record again; a price left as loaded keeps its stored values.
// True when the record was saved (the window then closes); false leaves it open with the
// user's values, nothing written and no file changed.
class PictureStrip;
bool salveaza_inregistrarea(platform::ui::Form& fereastra, PictureStrip* imagini, qlonglong id, const QString& tabel,
                            const IntrebareSalvare& intrebare, const std::vector<QVariant>* incarcat);
