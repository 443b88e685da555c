// Form1: "Anulare", the reset of the entry panel to its new-record state (the state alone,
// the fields kept, is stare_inregistrare_noua). Every field is emptied through its own
// control, so that the panel's reactions run as for the user's change (the floor box
// unlocked with "Etaj intermediar", the price box locked with the currency, the state
// boxes whitened); the lists lose their ticks silently; the pictures loaded into the strip
// go and the picture viewer closes. The database is not touched.
#include "data/location.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"

using namespace platform::ui;
namespace ui = platform::ui;

void Form1::stare_inregistrare_noua() {
  pot_sa_modific = false;
  id_preluat.reset();
  rand_preluat.clear();
  asxToolbar2->button(1)->setVisible(true);
  asxToolbar2->button(2)->setVisible(false);
  asxToolbar2->button(3)->setVisible(false);
  // A new record is neither cancelled nor transacted.
  for (int i : {12, 13}) {
    Campuri->Check1[i]->setEnabled(false);
    Campuri->Check1[i]->setValue(0);
  }
  xxxanu->setEnabled(false);
  xxxada->setEnabled(true);
  xintrari->setVisible(false);
  xxxmod->setEnabled(false);
  gggggggg->setVisible(true);
}

void Form1::Command2_Click() {
  const ui::KeyboardAfterCommand tastatura;
  if (!conexiune_stabilita()) return;
  expand_lista = true;
  if (ui::isLoaded<Form14>()) ui::unload<Form14>();
  Frame8->setVisible(false);
  Frame8->repaint();
  stare_inregistrare_noua();

  Campuri->Check3->setValue(0);
  Campuri->Combo2->setListIndex(-1);
  Campuri->Text1->setText(QString());
  for (int i : {23, 0, 1, 2, 3, 4, 5}) RecordFieldSet::setText(Campuri->txtFields.at(i), QString());
  for (auto& [index, combo] : Campuri->Combo1) combo->setListIndex(-1);
  Campuri->Combo1.at(2)->setText(QString());
  Campuri->Combo3->setListIndex(-1);
  // Clearing a chooser runs no Click: its rule runs all the same, so both amount boxes
  // end locked with no currency, as the panel starts.
  Campuri->Combo2_Click();
  Campuri->Combo3_Click();
  for (int i : {10, 14, 17, 18, 20, 21, 23, 26}) RecordFieldSet::setText(Campuri->txtFields.at(i), QString());

  Campuri->debifeaza_liste(expand_lista);
  repaint();
  Imagini->goleste();
  ui::leaveKeyboardAt(DTPicker1);
}
