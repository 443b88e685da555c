// The matching of the current row of grid 1 into grid 2, and the state choice of the
// matching panel.
#include "browser/browser_window.h"

void Form2::Timer2_Timer() {
  // The matching of the current row into the second grid is not built yet: the request
  // is taken and nothing more is done.
  Timer2->setEnabled(false);
}

void Form2::Option4_Click() {
  xcor->setEnabled(true);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  Label4->setVisible(false);
}
