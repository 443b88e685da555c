#pragma once
// The search and correlation browser: criteria, result grids, matching.
#include <map>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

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
};
