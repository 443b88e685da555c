// The browser's two grid reports ("Printare" of each grid's menu) and "Setare imprimantã".
#include "browser/browser_window.h"
#include "data/location.h"
#include "printing/grid_reports.h"

void Form2::xxx2prinyrt_Click() {  // "Printare"
  if (!conexiune_stabilita()) return;
  if (detaliu_deschis()) return;
  const QString titlu = titlu_raport_tabel1(criteriu_se_sel_4_datarep, Option7->value(), Option10->value(),
                                            Check5->value() == 1);
  printare_coloane_vizibile({TDBGrid1, Data1, Data3, titlu});
}

void Form2::x2kkprint_Click() {  // "Printare"
  if (!conexiune_stabilita()) return;
  if (detaliu_deschis()) return;
  printare_coloane_vizibile({TDBGrid2, Data2, Data3, TDBGrid2->caption()});
}

void Form2::xxximpre1_Click() {  // "Setare imprimantã"
  if (detaliu_deschis()) return;
  setare_imprimanta_fereastra(cdl, this);
}
