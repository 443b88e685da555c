#pragma once
// The window "Coloane vizibile tabel": the column sets of table `campimobil` in a grid,
// the set names in the first column and every other column as check boxes; a click on
// a check box writes it. Closing the window after a change re-applies, in the browser,
// the set that fits its search.
#include "platform/db/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class Form11 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form11();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

  void Command2_Click();  // "&Iesire"
  void TDBGrid1_Click();
  void TDBGrid1_Change();

  // True once the user has changed a value in the grid.
  bool verif_if_check = false;

  platform::grid::DataGrid* TDBGrid1;
  platform::db::DataControl* cmp_data;  // campimobil
  platform::ui::CommandButton* Command2;

 private:
  // The column settings: the set names locked, every other column as check boxes.
  void aranjeaza_coloane();
  // Writes the opposite of the value of one cell of campimobil; false when nothing was
  // written.
  bool schimba_valoare(int row, int column);
  // "&Iesire" without the final unload (when the window is already being closed).
  void iesire(bool descarca);
};
