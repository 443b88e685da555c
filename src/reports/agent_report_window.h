#pragma once
// "Listã OFERTE TRANZACTIONATE grupatã pe agenti": the transacted offers with a price
// of a period and of the chosen options, summed and counted per agent (upper grid,
// largest sum first, totals in its footers), and the offers of the agent on the current
// row (lower grid). A heading click sorts either list; the menu prints either list and
// sets up the printer.
//
// Sorts, detail fills and prints use the period and the options of the last
// computation (what the agent list shows), not the pickers as they stand; the detail
// sort and print use the agent whose offers the lower grid shows. Every value reaches
// the SQL bound.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "reports/agent_report.h"

namespace platform::grid {
class DataGrid;
}

class Form99 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form99();

  // Window events.
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;  // gives "&Utilitãti" back
  void Form_Unload(int& cancel) override;

  // Inputs.
  void List1_ItemCheck(int item);
  void Check2_Click();    // "Vizualizare totaluri"
  void Command1_Click();  // "&Procesare date"
  void Command2_Click();  // "&Iesire"

  // Grid events.
  void TDBGrid1_Click();
  void TDBGrid1_KeyPress(int& keyAscii);
  void TDBGrid1_HeadClick(int colIndex);  // sorts the agent list
  void TDBGrid2_HeadClick(int colIndex);  // sorts the offers of the agent
  void TDBGrid2_ColResize(int colIndex, int& cancel);

  // Menus.
  void xxxprintlista_Click();  // "Printare listã OFERTE TRANZACTIONATE grupatã pe agenti"
  void xxxprittranz_Click();   // the offers of the agent shown
  void xxxsetimpã_Click();     // "Setare imprimantã"
  void xxxiesire_Click();      // "Iesire"

  // Timers.
  void Timer1_Timer();  // fills the detail grid once the agent grid's current row changed

  // Gives a column heading (by number or caption) the sort picture of the direction:
  // style "Descend" for "DESC" in any case, "Ascend" otherwise.
  void insert_pict(platform::grid::DataGrid* grid, const QString& directie, int coloana);
  void insert_pict(platform::grid::DataGrid* grid, const QString& directie, const QString& coloana);

  // Public variables.
  int16_t numar_lin_xxxretunutay = -1;  // Data1 position of the agent the detail shows
  QString var_sortarenew = QStringLiteral("DESC");  // direction of the last sort
  QString opt_of_lista;      // the option condition of the last computation
  QString opt_of_lista_cap;  // "[A/B] ": the options of the last computation for captions

  platform::ui::Frame* Frame1;
  platform::ui::DatePicker* DTPicker1;
  platform::ui::DatePicker* DTPicker2;
  platform::ui::ListBox* List1;
  platform::ui::CommandButton* Command1;
  platform::ui::CommandButton* Command2;
  platform::ui::CheckBox* Check2;
  platform::grid::DataGrid* TDBGrid1;
  platform::grid::DataGrid* TDBGrid2;
  platform::db::DataControl* Data1;
  platform::db::DataControl* Data2;
  platform::ui::Timer* Timer1;
  platform::ui::CommonDialog cdl;
  platform::ui::MenuItem* xxxmen;
  platform::ui::MenuItem* xxxprintlista;
  platform::ui::MenuItem* xxxprittranz;
  platform::ui::MenuItem* rrrfff;
  platform::ui::MenuItem* xxxsetimpã;
  platform::ui::MenuItem* tyyyyyyy;
  platform::ui::MenuItem* xxxiesire;

 private:
  void aseaza_lista_agenti(const QStringList& subsoluri);
  void aseaza_detaliu(const double latimi[7]);
  QDate de_la_;
  QDate pana_la_;
  filtru_optiuni filtru_;
  QVariantList parametri_lista_;    // the values of Data1's query
  QVariantList parametri_detaliu_;  // the values of Data2's query
  QVariant agent_afisat_;           // the agent of the detail (Null: without agent)
};
