#pragma once
// "Raport periodic": the records entered in a period, per chosen option, for offers
// and/or requests, in four states (totale, tranzactionate, anulate, în asteptare), with
// their euro values. "&Procesare date" rewrites table today and shows it in the grid;
// the grid's footers sum one state over every row; "Printare raport" prints the rows.
//
// The rewrite of today and its reading run in one transaction, so two workstations
// running the report together never mix their rows; the footers and the print work on
// the rows the grid holds, with the period of the computation that made them.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

namespace platform::grid {
class DataGrid;
}

class Form13 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form13();

  // Window events.
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;  // gives "&Utilitãti" back
  void Form_Unload(int& cancel) override;

  // Inputs.
  void Check1_Click();  // "Oferte"
  void Check3_Click();  // "Cereri"
  void List1_ItemCheck(int item);
  void Check2_Click();  // "Vizualizare totaluri"
  void Command1_Click();  // "&Procesare date"
  void Command2_Click();  // "&Iesire"

  // Grid events.
  void TDBGrid1_Click();
  void TDBGrid1_ColResize(int colIndex, int& cancel);

  // Menus.
  void xxxnewp_Click();    // "Printare raport"
  void xxxswwwe_Click();   // "Setare imprimantã"
  void xxxiesire_Click();  // "Iesire"

  // Timers.
  void Timer1_Timer();  // the footers for the state of the row clicked, 100 ms after the click

  // The footers of the grid for the state of its current row: that state, and the
  // counts and euro values of every row in that state. All three change together; a
  // grid without a current row changes none.
  void calcul_subsoluri();

  platform::ui::Frame* Frame1;
  platform::ui::DatePicker* DTPicker1;
  platform::ui::DatePicker* DTPicker2;
  platform::ui::ListBox* List1;
  platform::ui::CheckBox* Check1;
  platform::ui::CheckBox* Check3;
  platform::ui::CommandButton* Command1;
  platform::ui::CommandButton* Command2;
  platform::ui::CheckBox* Check2;
  platform::grid::DataGrid* TDBGrid1;
  platform::db::DataControl* Data1;
  platform::ui::Timer* Timer1;
  platform::ui::CommonDialog cdl;
  platform::ui::MenuItem* xxx;
  platform::ui::MenuItem* xxxnewp;
  platform::ui::MenuItem* ttttttr;
  platform::ui::MenuItem* xxxswwwe;
  platform::ui::MenuItem* ddddddr43;
  platform::ui::MenuItem* xxxiesire;

 private:
  void disponibilitate_procesare();
  // Rewrites today with the rows of the chosen period and options and reads them into
  // Data1, in one transaction. False (message shown, nothing stored) when a write fails.
  bool rescrie_si_citeste(const QStringList& optiuni, const QDate& de_la, const QDate& pana_la);
  // Lays out the grid over the rows of the last computation: widths, merged categories,
  // footers, formats, caption, footer line, print item.
  void aseaza_grila();
  QDate de_la_;
  QDate pana_la_;
  QStringList optiuni_;
};
