// Form1: the menus (as tables of name, caption, shortcut and handler), the command
// toolbar and the status bar.
#include <QKeySequence>

#include "offers/offers_window.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

struct Intrare {
  MenuItem** item;
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  void (Form1::*handler)();
};

}  // namespace

void Form1::creeaza_meniuri() {
  auto adauga = [this](MenuItem* menu, std::initializer_list<Intrare> intrari) {
    for (const Intrare& i : intrari) {
      *i.item = menu->addItem(QLatin1String(i.name), QString::fromUtf8(i.caption), i.shortcut);
      if (i.handler) connect(*i.item, &MenuItem::Click, this, i.handler);
    }
  };
  xinchide = addMenu("xinchide", QStringLiteral("&Iesire"));
  xintrari = addMenu("xintrari", QString::fromUtf8("&Intrãri date"));
  gggggggg = addMenu("gggggggg", QStringLiteral("&Accesare"));
  adauga(gggggggg, {{&x2raport, "x2raport", "Raport cãutãri si corelatii", {}, &Form1::x2raport_Click},
                    {&xxxvzxxx, "xxxvzxxx", "Oferte", {}, nullptr},
                    {&xxxcumparari, "xxxcumparari", "Cereri", {}, nullptr},
                    {&xxxperiox, "xxxperiox", "Raport periodic", {}, &Form1::xxxperiox_Click},
                    {&xxxrep2new, "xxxrep2new", "Raport vânzãri detaliat pe agenti", {}, &Form1::xxxrep2new_Click}});

  xUtilitati = addMenu("xUtilitati", QString::fromUtf8("&Utilitãti"));
  adauga(xUtilitati, {{&xxxredimxx, "xxxredimxx", "Redimensionare tabel", QKeySequence(Qt::Key_F6),
                       &Form1::xxxredimxx_Click},
                      {&xxset1, "xxset1", "Setare culoare", {}, nullptr},
                      {&xxximprim, "xxximprim", "Setare imprimantã", QKeySequence(Qt::CTRL | Qt::Key_I),
                       &Form1::xxximprim_Click},
                      {&rrrrrrrrrr, "rrrrrrrrrr", "Printare", QKeySequence(Qt::CTRL | Qt::Key_P),
                       &Form1::rrrrrrrrrr_Click}});
  adauga(xxset1, {{&xxxcultab, "xxxcultab", "Tabel", QKeySequence(Qt::SHIFT | Qt::Key_F1), &Form1::xxxcultab_Click},
                  {&xxxfontxxx, "xxxfontxxx", "Font", QKeySequence(Qt::SHIFT | Qt::Key_F2), &Form1::xxxfontxxx_Click}});
  linielat0xxx = xUtilitati->addItem("linielat0xxx", QString::fromUtf8("Lãtime linie"));
  linielatxxx[0] = nullptr;
  for (int k = 1; k <= 4; ++k) {
    linielatxxx[k] = linielat0xxx->addItem(QStringLiteral("linielat%1xxx").arg(k), QString::fromUtf8("× %1").arg(k));
    connect(linielatxxx[k], &MenuItem::Click, this, [this, k] { linielat_Click(k); });
  }
  linielatxxx[2]->setItemChecked(true);
  xUtilitati->addSeparator();
  adauga(xUtilitati,
         {{&xxx_vezi1ybg, "xxx_vezi1ybg", "Coloane vizibile pentru terenuri", {}, &Form1::xxx_vezi1ybg_Click},
          {&xxx_vezi2ybg, "xxx_vezi2ybg", "Coloane vizibile pentru spatii", {}, &Form1::xxx_vezi2ybg_Click},
          {&xxx_vezi3ybg, "xxx_vezi3ybg", "Coloane vizibile pentru apt/garsoniere/case/vile", {},
           &Form1::xxx_vezi3ybg_Click},
          {&xxx_vezi4ybg, "xxx_vezi4ybg", "Coloane vizibile standard", {}, &Form1::xxx_vezi4ybg_Click},
          {&zzderrrrrrr, "zzderrrrrrr", "Alegere coloane vizibile", {}, &Form1::zzderrrrrrr_Click}});

  xxxop_spw2k = addMenu("xxxop_spw2k", QStringLiteral("&Vizualizare"));
  adauga(xxxop_spw2k,
         {{&xxxsortx, "xxxsortx", "Sortare", QKeySequence(Qt::CTRL | Qt::Key_R), &Form1::xxxsortx_Click},
          {&xxx2x1, "xxx2x1", "Sortare descrescãtoare", {}, &Form1::xxx2x1_Click},
          {&xxx2x2, "xxx2x2", "Sortare crescãtoare", {}, &Form1::xxx2x2_Click},
          {&xlistacmp, "xlistacmp", "Lista de câmpuri", QKeySequence(Qt::Key_F7), &Form1::xlistacmp_Click},
          {&fffff455, "fffff455", "Dimensiune standard coloanã", {}, &Form1::fffff455_Click}});
  xxx2x2->setItemChecked(true);

  xacc = addMenu("xacc", QString::fromUtf8("&Operare în baza de date"));
  adauga(xacc, {{&xxx2cautare, "xxx2cautare", "Cautare", QKeySequence(Qt::Key_F5), &Form1::xxx2cautare_Click}});
  xxxcampuri_pred = addMenu("xxxcampuri_pred", QString::fromUtf8("&Câmpuri predefinite"));
  xxxhelpy = addMenu("xxxhelpy", QStringLiteral("A&jutor"));
}

void Form1::creeaza_bare() {
  asxToolbar2 = ui::create<ToolBar>(this, "asxToolbar2");
  addToolBar(Qt::TopToolBarArea, asxToolbar2);
  // 1 add, 2 modify, 3 delete, 4 search, 5 cancel, 6 print, 7 phones, 8 value list,
  // 10 browser report, 11 rates, 12 requests, 13 offers.
  const char* buttons[] = {"Adãugare", "Modificare", "Stergere", "Cãutare", "Renuntare", "Tiparire", "Telefoane",
                           "Liste", "Sortare", "Raport", "Curs valutar", "Cereri", "Oferte"};
  for (const char* b : buttons) asxToolbar2->addButton(QString::fromUtf8(b));
  connect(asxToolbar2, &ToolBar::ButtonClick, this, &Form1::asxToolbar2_ButtonClick);
  StatusBar1 = ui::create<StatusBar>(this, "StatusBar1");
  setStatusBar(StatusBar1);
  StatusBar1->addPanel(6000);
  StatusBar1->addPanel(4000);
}
