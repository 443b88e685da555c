#pragma once
// The last-codes window "Ultimul COD introdus" (Form6): for each property kind the code of
// the newest offer or request of that kind, in a two-column grid that the offers/requests
// window fills (row 0 the headings, then one row per kind: "kind", "code"). A double-click
// or a key on a row puts its code into the entry panel's code box Combo1(2); "&COD + 1"
// puts the code after it (cod_urmator). Leaving it (Esc, "&Iesire") always enables Form1
// again, whichever way Form1 opened it.
//
//   Form6& f = ui::form<Form6>();
//   f.MSHFlexGrid1->setRows(1);                       // down to the headings
//   f.MSHFlexGrid1->addItem(kind + "\t" + code);     // one row per kind
//   f.show();
#include <optional>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class Form6 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form6();

  // ---- Window events ----
  void Form_Load() override;
  void Form_Activate() override;  // topmost, not moved or sized
  void Form_Resize() override;    // the size is held at 5868 x 2748 twips
  void Form_KeyDown(int& keyCode, int shift) override;  // Esc leaves; a key on the grid takes a code

  // ---- Commands ----
  void Command1_Click();  // "&Iesire"
  void Command2_Click();  // "&COD + 1"
  void MSHFlexGrid1_DblClick();
  void MSHFlexGrid1_KeyDown();

  // ---- Controls ----
  platform::ui::FlexGrid* MSHFlexGrid1;  // "Imobil", "Ultimul cod"
  platform::ui::CommandButton* Command1;  // "&Iesire"
  platform::ui::CommandButton* Command2;  // "&COD + 1"

 private:
  // The code of the current row (never the headings), with the current cell moved to
  // column 0; nothing for the heading row or an empty code.
  std::optional<QString> cod_rand_curent();
  void pune_in_caseta_cod(const QString& cod);
  bool inRedimensionare_ = false;
};
