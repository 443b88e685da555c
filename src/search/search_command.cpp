// The search bar of the browser: the table choice.
#include "browser/browser_window.h"

namespace ui = platform::ui;

void Form2::Option1_Click() {
  // Searches and matches offers.
  xcor->setEnabled(false);
  xcor->setItemChecked(false);
  xdet->setEnabled(false);
  Label4->setVisible(false);
  Frame4->setVisible(false);
  setCaption(QString::fromUtf8("Raport cãutãri si corelatii"));
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
}
