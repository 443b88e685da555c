// Form6, the last-codes window: set-up, size, keys, taking a code and "&COD + 1".
#include "offers/last_codes_window.h"

#include <QApplication>

#include "data/record_loading.h"
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;

namespace {
// Both the constructor and Form_Resize use this pair, and the controls have fixed places inside
// it, so a change here means moving them too.
constexpr double kLatimeFereastra = 5868;
constexpr double kInaltimeFereastra = 2748;
}  // namespace

Form6::Form6() {
  setCaption(QStringLiteral("Ultimul COD introdus"));
  // With key preview on, Form_KeyDown sees keys while the grid or a button has the focus; Esc and
  // taking a code by key depend on it.
  setKeyPreview(true);
  setFixedBorder(true);  // the window keeps its size: minimise, no maximise
  MSHFlexGrid1 = ui::create<ui::FlexGrid>(client(), QStringLiteral("MSHFlexGrid1"));
  ui::move(MSHFlexGrid1, 0, 0, 5532, 1812);
  Command2 = ui::create<ui::CommandButton>(client(), QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("&COD + 1"));
  ui::move(Command2, 120, 1900, 1800, 375);
  Command1 = ui::create<ui::CommandButton>(client(), QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("&Iesire"));
  ui::move(Command1, 3612, 1900, 1800, 375);
  ui::setWidth(this, kLatimeFereastra);
  ui::setHeight(this, kInaltimeFereastra);
  connect(Command1, &ui::CommandButton::Click, this, &Form6::Command1_Click);
  connect(Command2, &ui::CommandButton::Click, this, &Form6::Command2_Click);
  connect(MSHFlexGrid1, &ui::FlexGrid::DblClick, this, &Form6::MSHFlexGrid1_DblClick);
}

void Form6::Form_Load() {
  MSHFlexGrid1->setCols(2);
  MSHFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Imobil"));
  MSHFlexGrid1->setTextMatrix(0, 1, QStringLiteral("Ultimul cod"));
  // A grid 5532 wide gives 5532 / 2 - 100 = 2666 for each column, so the two together stay 200
  // short of the grid.
  const double latime = static_cast<int>(ui::width(MSHFlexGrid1) / 2 - 100);
  MSHFlexGrid1->setColWidth(0, latime);
  MSHFlexGrid1->setColWidth(1, latime);
  MSHFlexGrid1->setColAlignment(1, 2);
}

void Form6::Form_Activate() { setTopmost(true); }

void Form6::Form_Resize() {
  // Setting a size below can raise this event again, and the flag stops that nesting. A minimised
  // window is left alone, as Command1_Click minimises it before unloading.
  if (inRedimensionare_ || state() != ui::vbNormal) return;
  inRedimensionare_ = true;
  if (ui::width(this) != kLatimeFereastra) ui::setWidth(this, kLatimeFereastra);
  if (ui::height(this) != kInaltimeFereastra) ui::setHeight(this, kInaltimeFereastra);
  inRedimensionare_ = false;
}

void Form6::Form_KeyDown(int& keyCode, int) {
  // Esc is zeroed so that nothing handles it further, and the return keeps it from also taking a
  // code from a window already unloaded.
  if (keyCode == 27) {
    keyCode = 0;
    Command1_Click();
    return;
  }
  // The code of the row the key starts from, before the key moves the selection.
  if (QApplication::focusWidget() == MSHFlexGrid1) MSHFlexGrid1_KeyDown();
}

void Form6::Command1_Click() {
  setState(ui::vbMinimized);
  MSHFlexGrid1->setRows(1);
  repaint();
  // Whichever way the window was opened, the offers/requests window is usable again.
  if (ui::isLoaded<Form1>()) ui::form<Form1>().setEnabled(true);
  unload();
}

// Openers add a row with an empty code for a kind without records; returning nothing there keeps
// the callers from blanking the code box.
std::optional<QString> Form6::cod_rand_curent() {
  const int rand = MSHFlexGrid1->row();
  if (rand < MSHFlexGrid1->fixedRows()) return std::nullopt;
  MSHFlexGrid1->setCurrentCell(rand, 0);
  const QString cod = MSHFlexGrid1->textMatrix(rand, 1);
  if (cod.isEmpty()) return std::nullopt;
  return cod;
}

void Form6::pune_in_caseta_cod(const QString& cod) {
  if (!ui::isLoaded<Form1>()) return;
  Form1& f = ui::form<Form1>();
  if (auto it = f.Combo1.find(2); it != f.Combo1.end()) it->second->setText(cod);
}

void Form6::MSHFlexGrid1_DblClick() {
  const std::optional<QString> cod = cod_rand_curent();
  if (!cod) return;
  // A code goes to the panel only once Form1 has loaded records.
  if (!ui::isLoaded<Form1>() || ui::form<Form1>().Data4->recordSource().isEmpty()) return;
  pune_in_caseta_cod(*cod);
}

// Called from Form_KeyDown for any key but Esc: Down pressed on row 2 puts in the code of row 2.
void Form6::MSHFlexGrid1_KeyDown() {
  if (const std::optional<QString> cod = cod_rand_curent()) pune_in_caseta_cod(*cod);
}

// Counts from the grid's code, not from the box, so a second press on the same row starts from the
// same code again.
void Form6::Command2_Click() {
  if (const std::optional<QString> cod = cod_rand_curent()) pune_in_caseta_cod(cod_urmator(*cod));
}
