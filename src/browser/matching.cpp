// The matching panel: the "Co&relatii" switch, the state choice of the panel, the
// matching commands of the menus and the matching timer. The matching run itself (the
// records of the other table that fit the current row) is not built yet: its timer only
// takes the request.
#include "browser/browser_window.h"

void Form2::Check2_Click() {
  const bool pornit = Check2->value() == 1;
  Frame3->setVisible(!pornit);
  List1->setVisible(pornit);
  Label4->setVisible(pornit);
  if (!pornit) {
    TDBGrid2->setVisible(false);
    Frame4->setVisible(false);
  }
  Form_Resize();
  if (pornit) Timer2->setEnabled(true);
}

void Form2::Option4_Click() {
  xcor->setEnabled(true);
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  Label4->setVisible(false);
}

void Form2::corelatii_direct() {
  if (!xcor->isItemChecked()) {
    xdet->setItemChecked(true);
    xcor->setItemChecked(true);
    Check3->setValue(1);
    Check2->setValue(1);
    Frame4->setVisible(false);
    List1->setVisible(true);
    Label4->setVisible(true);
    Timer2->setEnabled(true);
    xxutilc->setVisible(true);
  } else {
    xxutilc->setVisible(false);
    xcor->setItemChecked(false);
    Check2->setValue(0);
  }
}

void Form2::xdet_Click() {
  xdet->setItemChecked(!xdet->isItemChecked());
  Check3->setValue(xdet->isItemChecked() ? 1 : 0);
}

void Form2::xxxpotritranzqq_Click() {
  StatusBar1->setPanelText(2, QString());
  ultima_linie_sel = -1;
  Timer2->setEnabled(true);
}

void Form2::Timer2_Timer() { Timer2->setEnabled(false); }
