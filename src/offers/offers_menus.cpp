// Form1: the menus, the command toolbar and the status bar.
#include "offers/offers_window.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

void Form1::creeaza_meniuri() {
  xinchide = addMenu("xinchide", QString::fromUtf8("&Iesire"));
  xintrari = addMenu("xintrari", QString::fromUtf8("&Intrãri date"));
  gggggggg = addMenu("gggggggg", QString::fromUtf8("&Accesare"));
  x2raport = gggggggg->addItem("x2raport", QString::fromUtf8("Raport cãutãri si corelatii"));
  xxxvzxxx = gggggggg->addItem("xxxvzxxx", QStringLiteral("Oferte"));
  xxxcumparari = gggggggg->addItem("xxxcumparari", QStringLiteral("Cereri"));
  xUtilitati = addMenu("xUtilitati", QString::fromUtf8("&Utilitãti"));
  xxxop_spw2k = addMenu("xxxop_spw2k", QString::fromUtf8("Operatii"));
  xacc = addMenu("xacc", QString::fromUtf8("Liste"));
  xxxcampuri_pred = addMenu("xxxcampuri_pred", QString::fromUtf8("Câmpuri predefinite"));
  xxxhelpy = addMenu("xxxhelpy", QString::fromUtf8("A&jutor"));
}

void Form1::creeaza_bare() {
  asxToolbar2 = ui::create<ToolBar>(this, "asxToolbar2");
  addToolBar(Qt::LeftToolBarArea, asxToolbar2);
  const char* buttons[] = {"Adãugare", "Modificare", "Stergere", "Salvare", "Renuntare", "Cãutare",
                           "Tiparire", "Liste", "Sortare", "Coloane", "Raport", "Cereri", "Oferte"};
  for (const char* b : buttons) asxToolbar2->addButton(QString::fromUtf8(b));
  StatusBar1 = ui::create<StatusBar>(this, "StatusBar1");
  setStatusBar(StatusBar1);
  StatusBar1->addPanel(6000);
  StatusBar1->addPanel(4000);
}
