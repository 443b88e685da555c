#pragma once
// The field list window "Listã câmpuri": every column of the offers and requests as a
// check-box item; "&Modificare câmpuri" saves the ticks into table `lista` (one row, one
// "True"/"False" per column) and re-lays-out the open grids. Loaded hidden, it is also
// the engine through which a column set is applied (visible_columns.h).
#include "platform/db/db_error.h"
#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class Form5 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form5();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

  // Removes the close command of a window.
  static void DisableX(platform::ui::Form& window);
  // Hides the window and starts the save and re-layout, once Load has filled the list.
  void modiff();

  void List1_ItemCheck(int item);
  void Command1_Click();  // "&Modificare câmpuri"
  void Command2_Click();  // "&Iesire"
  void Timer1_Timer();

  // True once Load has filled the list; the save runs only then.
  bool scriu_in_db = false;
  // The columns visible when the window was loaded: "<>" then each name in capitals
  // followed by "<>".
  QString lista_camp_true;

  platform::ui::ListBox* List1;
  platform::ui::CommandButton* Command1;
  platform::ui::CommandButton* Command2;
  platform::ui::Timer* Timer1;
  platform::db::DataControl* Adodc1;  // the row of lista

 private:
  void leaga_adodc();
  // Writes the ticks into `lista` (all columns or none): the failure, or no error.
  platform::db::DbError scrie_lista();
};
