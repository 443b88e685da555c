// Form1: "Printare" (the report of the grid's visible columns), "Setare imprimantã", and
// the three report windows of "&Accesare" with the two-step hand-over to the browser.
#include "browser/browser_window.h"
#include "data/location.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "platform/ui/timer.h"
#include "printing/grid_reports.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;

void Form1::creeaza_temporizatoare_rapoarte() {
  Timer3 = ui::create<ui::Timer>(this, QStringLiteral("Timer3"));
  Timer3->setInterval(50);
  Timer3->setEnabled(false);
  connect(Timer3, &ui::Timer::Tick, this, &Form1::Timer3_Timer);
  Timer6 = ui::create<ui::Timer>(this, QStringLiteral("Timer6"));
  Timer6->setInterval(350);
  Timer6->setEnabled(false);
  connect(Timer6, &ui::Timer::Tick, this, &Form1::Timer6_Timer);
}

void Form1::rrrrrrrrrr_Click() {  // "Printare"
  printare_coloane_vizibile({TDBGrid1, Data4, Data1, TDBGrid1->caption().toUpper()});
}

void Form1::xxximprim_Click() { setare_imprimanta_fereastra(cdl, this); }  // "Setare imprimantã"

void Form1::x2raport_Click() {  // "Raport cãutãri si corelatii"
  if (!conexiune_stabilita()) return;
  hide();
  Form2& f2 = ui::form<Form2>();
  f2.hide();
  f2.setState(ui::vbMaximized);
  f2.aranjare();
  Timer3->setEnabled(true);
}

// First step of the hand-over: the browser on offers not transacted, with its criteria.
void Form1::Timer3_Timer() {
  Command2_Click();
  Form2& f2 = ui::form<Form2>();
  f2.Option1->setValue(true);
  f2.Option4->setValue(true);
  f2.xxxnetra->setItemChecked(true);
  f2.xxxvz->setItemChecked(true);
  f2.xxxtranz->setItemChecked(false);
  f2.xxxcump->setItemChecked(false);
  for (ui::OptionButton* o : {Option1, Option2, Option3}) o->setValue(false);
  Timer3->setEnabled(false);
  f2.setState(ui::vbMaximized);
  f2.Picture200->setVisible(true);
  f2.Frame3->setVisible(true);
  f2.StatusBar1->setVisible(true);
  f2.Option7->setValue(true);
  f2.Option10->setValue(true);
  f2.afish_status1();
  f2.show();
  Timer6->setEnabled(true);
  ui::leaveKeyboardAt(f2.Check1[3]);
}

// Second step: the browser's main panel.
void Form1::Timer6_Timer() {
  Timer6->setEnabled(false);
  Form2& f2 = ui::form<Form2>();
  f2.Picture22->setVisible(true);
  // The first step gave it the keyboard; the user's own press meanwhile stays.
  ui::leaveKeyboardAt(f2.Check1[3]);
}

void Form1::xxxperiox_Click() {  // "Raport periodic"
  if (!conexiune_stabilita()) return;
  if (ui::isLoaded<Form14>()) ui::unload<Form14>();
  ui::form<Form13>().show();
}

void Form1::xxxrep2new_Click() {  // "Raport vânzãri detaliat pe agenti"
  if (!conexiune_stabilita()) return;
  ui::form<Form99>().show();
}
