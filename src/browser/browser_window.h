#pragma once
// The search and correlation browser: criteria, result grids, matching.
#include <map>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

class Form2 : public platform::ui::MdiChildForm {
  Q_OBJECT
 public:
  Form2();
  void Form_Load() override;

  // Lays out the criteria panel.
  void aranjare();

  void Option1_Click();
  void Option4_Click();
  void Option7_Click();
  void Option10_Click();

  // Data controls: Data1 first grid, Data2 matches, Data3 table lista.
  platform::db::DataControl* Data1;
  platform::db::DataControl* Data2;
  platform::db::DataControl* Data3;

  // Menus.
  platform::ui::MenuItem* xxxclose;
  platform::ui::MenuItem* myhelpy;
  platform::ui::MenuItem* xxxsort;
  platform::ui::MenuItem* copcur;
  platform::ui::MenuItem* c_x_op;
  platform::ui::MenuItem* xcor;
  platform::ui::MenuItem* xdet;

  // Controls.
  platform::ui::PictureBox* Picture22;   // main area
  platform::ui::PictureBox* Picture200;  // view selector bar
  platform::ui::Frame* Frame3;           // criteria panel
  platform::ui::Frame* Frame4;           // "Executa tranzactia"
  platform::ui::Label* Label4;
  platform::ui::ListBox* List1;  // matching fields
  platform::ui::ListBox* List2;  // utilitati criteria
  std::map<int, platform::ui::ListBox*> List3;   // criteria lists 1..11, 20..22
  std::map<int, platform::ui::CheckBox*> Check1;  // criteria boxes
  platform::ui::OptionButton* Option1;
  platform::ui::OptionButton* Option2;
  platform::ui::OptionButton* Option4;
  platform::ui::OptionButton* Option7;
  platform::ui::OptionButton* Option10;
  QWidget* TDBGrid1;
  QWidget* TDBGrid2;
  platform::ui::StatusBar* StatusBar1;

  QString my_sql;

  // Used by the sort, field-list and column-set windows.
  platform::ui::Frame* Frame5;  // wait frame
  platform::ui::Label* Label1;  // "Asteptati! Procesare date..."
  platform::ui::Label* Label2;  // "Asteptati! Acum sunt actualizate datele ..."
  platform::ui::Timer* Timer2;  // the matching of the current row
  platform::ui::Timer* Timer9;  // applies the column set that fits the search
  double ultima_linie_sel = 0;  // row of the last matching run; -1 matches again
  // Lays out both grids from table lista (visibility, widths, price formats).
  void autofit_tabel();
  // Marks the headings of the columns of table sort's used rows ("Ascend"/"Descend").
  void pune_bmp_in_header(QWidget* grid);
  void Timer2_Timer();
  void Timer9_Timer();
};
