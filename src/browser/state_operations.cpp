// The views of grid 1 (the hidden "&Accesare" items whose check marks hold the view:
// offers or requests, not transacted or transacted, cancelled), the return to the
// criteria panel that ends each of them, and the row-change timers.
#include "browser/browser_window.h"
#include "data/program_state.h"

using platform::ui::MenuItem;

// Every view change leaves the window with its criteria panel: no matching, no detail
// view, both grids and their menus hidden until the next search.
void Form2::revenire_la_criterii() {
  Command1->setEnabled(true);
  List1->setVisible(false);
  Label4->setVisible(false);
  Check2->setValue(0);
  Check3->setValue(0);
  Frame5->setVisible(false);
  Frame5->repaint();
  for (auto* m : {xcor, xpre2, xdet, xprintcompl}) m->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setItemChecked(false);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  xxutilv->setVisible(false);
  xxutilc->setVisible(false);
}

void Form2::xxxvz_Click() { vedere_tabel(true); }

void Form2::xxxcump_Click() { vedere_tabel(false); }

// "Vânzãri" or "Cumpãrãri": nothing when that table is already the view.
void Form2::vedere_tabel(bool oferte) {
  MenuItem* ales = oferte ? xxxvz : xxxcump;
  if (ales->isItemChecked()) return;
  ales->setItemChecked(true);
  (oferte ? xxxcump : xxxvz)->setItemChecked(false);
  (oferte ? Option1 : Option2)->setValue(true);
  revenire_la_criterii();
  const QString tip = oferte ? QStringLiteral("Oferte") : QStringLiteral("Cereri");
  if (xxxnetra->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" netranzactionate"));
  if (xxxtranz->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" tranzactionate"));
  Frame3->setVisible(true);
}

void Form2::xxxnetra_Click() {
  if (xxxnetra->isItemChecked()) return;
  xxxnetra->setItemChecked(true);
  xxxtranz->setItemChecked(false);
  xxoptranz->setCaption(QStringLiteral("Netranzactionatã -> Tranzactionatã"));
  if (xxxvz->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Oferte netranzactionate"));
  if (xxxcump->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Cereri netranzactionate"));
  Option4->setValue(true);
  revenire_la_criterii();
}

void Form2::xxxtranz_Click() {
  if (xxxtranz->isItemChecked()) return;
  xxoptranz->setCaption(QStringLiteral("Tranzactionatã -> Netranzactionatã"));
  xxxanulate->setItemChecked(false);
  xxxnetra->setItemChecked(false);
  xxxtranz->setItemChecked(true);
  if (xxxvz->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Oferte tranzactionate"));
  if (xxxcump->isItemChecked()) StatusBar1->setPanelText(1, QStringLiteral("Cereri tranzactionate"));
  Option3->setValue(true);
  TDBGrid2->setVisible(false);
  List1->setVisible(false);
  Label4->setVisible(false);
  Frame4->setVisible(false);
  revenire_la_criterii();
}

void Form2::xxxanulate_Click() {
  if (xxxanulate->isItemChecked()) {
    xxxanulate->setItemChecked(false);
  } else {
    xxxnetra->setItemChecked(true);
    xxxtranz->setItemChecked(false);
    xxxanulate->setItemChecked(true);
  }
  Option1->setValue(true);
  revenire_la_criterii();
  const QString tip = Option7->value() ? QStringLiteral("Oferte") : QStringLiteral("Cereri");
  const QString anulate = xxxanulate->isItemChecked() ? QStringLiteral(" anulate") : QString();
  if (xxxnetra->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" netranzactionate") + anulate);
  if (xxxtranz->isItemChecked()) StatusBar1->setPanelText(1, tip + QStringLiteral(" tranzactionate") + anulate);
}

void Form2::construieste_temporizatoare_rand() {
  Timer6 = platform::ui::create<platform::ui::Timer>(this, "Timer6");
  Timer6->setInterval(10);
  connect(Timer6, &platform::ui::Timer::Tick, this, &Form2::Timer6_Timer);
  Timer7 = platform::ui::create<platform::ui::Timer>(this, "Timer7");
  Timer7->setInterval(50);
  connect(Timer7, &platform::ui::Timer::Tick, this, &Form2::Timer7_Timer);
}
