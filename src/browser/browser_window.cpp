// The browser window: construction as a list of builders, Load, Activate, the layout by
// mode (Form_Resize over asezare_form2), the saving of the column widths, "&Iesire".
#include "browser/browser_window.h"

#include <QDate>

#include "app/main_window.h"
#include "browser/browser_layout.h"
#include "data/grid_columns.h"
#include "data/sort_headings.h"
#include "data/grid_colours.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "detail/detail_window.h"
#include "offers/offers_window.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

// Colours of the load, as colour numbers (blue in the high byte).
const platform::VbColor kAlbastruTitlu(12491593);   // red 73, green 155, blue 190
const platform::VbColor kAlb(16777215);
const platform::VbColor kRosuInchis(192);
const platform::VbColor kAlbastru(16711680);
const platform::VbColor kFundalFereastra(0x80000005LL);  // the system's window background
constexpr double kCaptieSiChenar = 400;  // twips

}  // namespace

Form2::Form2() {
  setCaption(QStringLiteral("Raport cãutãri si corelatii"));
  Data1 = new platform::db::DataControl(this);
  Data1->setObjectName("Data1");
  Data2 = new platform::db::DataControl(this);
  Data2->setObjectName("Data2");
  Data3 = new platform::db::DataControl(this);
  Data3->setObjectName("Data3");

  Picture22 = ui::create<PictureBox>(client(), "Picture22");
  ui::move(Picture22, 0, 0, 15000, 8000);
  StatusBar1 = ui::create<StatusBar>(this, "StatusBar1");
  setStatusBar(StatusBar1);
  for (int i = 0; i < 3; ++i) StatusBar1->addPanel(3000);
  connect(StatusBar1, &StatusBar::PanelClick, this, &Form2::StatusBar1_PanelClick);
  Frame7 = ui::create<Frame>(client(), "Frame7");
  ui::move(Frame7, 0, 0, 4000, 660);
  auto* asteptare = ui::create<Label>(Frame7, "Label3");
  asteptare->setCaption(QStringLiteral("Asteptati! Procesare date..."));
  ui::move(asteptare, 200, 240, 3600, 255);
  Frame7->setVisible(false);

  construieste_meniuri();
  construieste_bare();
  construieste_panou_criterii();
  construieste_tabele();
  construieste_temporizatoare_rand();
  construieste_corelatii();

  Timer2 = ui::create<Timer>(this, "Timer2");
  Timer2->setInterval(25);
  connect(Timer2, &Timer::Tick, this, &Form2::Timer2_Timer);
  Timer5 = ui::create<Timer>(this, "Timer5");
  Timer5->setInterval(200);
  connect(Timer5, &Timer::Tick, this, &Form2::Timer5_Timer);
  Timer9 = ui::create<Timer>(this, "Timer9");
  Timer9->setInterval(10);
  connect(Timer9, &Timer::Tick, this, &Form2::Timer9_Timer);
  // The window lives until the program ends: a close from its frame or the keyboard is
  // its own "&Iesire".
  setCloseCommand([this] { xxxclose_Click(); });
}

// ---- Load and activation ----

void Form2::Form_Load() {
  aranjare();
  xxxlatlinie2_Click();
  StatusBar1->setPanelText(3, QStringLiteral("×3"));
  rezolutie_curenta = rezolutie_ecran();
  // With the database missing only the binding waits: the rest is set up here, so that
  // the grids look right once a later connection fills them.
  if (exista_fisier(cale_baza_date)) {
    for (auto* d : {Data1, Data2, Data3}) {
      d->setDatabaseName(cale_baza_date);
      d->setConnect(kConectareDao);
    }
  }
  ultima_col_comp = -1;
  coloana_sortare_1.clear();
  coloana_sortare_2.clear();
  citeste_latimi_coloane(QStringLiteral("set2.txt"));
  citeste_latimi_coloane(QStringLiteral("set3.txt"));
  creeaza_stiluri_sortare(*TDBGrid1);
  creeaza_stiluri_sortare(*TDBGrid2);
  test_user1();
  color2 = citeste_culori_tabel(QStringLiteral("color2.txt"), *TDBGrid1);
  color3 = citeste_culori_tabel(QStringLiteral("color3.txt"), *TDBGrid2);
  culori_fixe(TDBGrid1, kRosuInchis);
  culori_fixe(TDBGrid2, kAlbastru);
  StatusBar1->setPanelText(1, QStringLiteral("Oferte netranzactionate"));
  var_sortare = QStringLiteral("DESC");
  DTPicker1->setValue(QDate::currentDate());
  Option1->setValue(false);
  Option2->setValue(false);
  for (auto* g : {TDBGrid1, TDBGrid2}) g->setMarqueeStyle(platform::grid::kMarqueeHighlightRow);
  TDBGrid1->setAllowRowSizing(true);
  // Created again after the first login: the lists and menus that login gave the window.
  if (MDIForm1* m = MDIForm1::loaded()) m->pregateste_fereastra_recreata(*this);
}

// The fixed colours: headings, the footing (restored after a print) and the current row.
void Form2::culori_fixe(platform::grid::DataGrid* grid, platform::VbColor highlight) {
  if (auto* s = grid->style(QStringLiteral("Heading"))) {
    s->setBackColor(kAlbastruTitlu);
    s->setForeColor(kAlb);
  }
  if (auto* s = grid->style(QStringLiteral("Footing"))) {
    s->setBackColor(kRosuInchis);
    s->setForeColor(kAlb);
  }
  if (auto* s = grid->style(QStringLiteral("HighlightRow"))) s->setBackColor(highlight);
}

void Form2::Form_Activate() {
  if (!sari_aranjare)
    aranjare();
  else
    sari_aranjare = false;
  test_user1();
}

// ---- Layout by mode ----

void Form2::Form_Resize() {
  DimensiuniForm2 d;
  d.W = ui::width(this);
  d.SH = ui::height(StatusBar1);
  // The status bar stands inside the window's inner area (Qt keeps it outside the client).
  d.IH = ui::scaleHeight(this) + (StatusBar1->isVisibleTo(this) ? d.SH : 0);
  // The outer height the layout's numbers were made for: the inner height and a caption
  // with its frame of 400 twips. A maximised child here has no caption of its own, so its
  // real outer height would leave the main area short of the status bar.
  d.H = d.IH + kCaptieSiChenar;
  d.latimeBara = ui::scaleWidth(this);  // the status bar spans the inner width
  d.latimePicture22 = ui::width(Picture22);
  d.corelatii = Check2->value() == 1;
  d.criteriiVizibile = Frame3->isVisibleTo(this);
  d.listaVizibila = List1->isVisibleTo(this);
  d.grid2Vizibil = TDBGrid2->isVisibleTo(this);
  d.grid1CuRanduri = Data1->recordset().hasRows();
  d.data2CuSursa = !Data2->recordSource().isEmpty();
  d.grid2CuRanduri = Data2->recordset().hasRows();
  d.frame3Top = ui::top(Frame3);
  d.frame3Height = ui::height(Frame3);
  d.list1 = {ui::left(List1), ui::top(List1), ui::width(List1), ui::height(List1)};
  d.grid1HeightActual = ui::height(TDBGrid1);
  d.frame5Width = ui::width(Frame5);
  d.frame5Height = ui::height(Frame5);
  d.label1Height = ui::height(Label1);
  d.frame7Width = ui::width(Frame7);
  d.frame7Height = ui::height(Frame7);

  const AsezareForm2 a = asezare_form2(d);
  ui::setWidth(Frame3, a.frame3Width);
  ui::setWidth(Line1xx, a.liniiDreapta);
  ui::setWidth(Line1, a.liniiDreapta);
  ui::setTop(Picture22, a.picture22Top);
  ui::setHeight(Picture22, a.picture22Height);
  ui::setWidth(Picture22, ui::scaleWidth(this));
  ui::setLeft(TDBGrid1, a.grid1.left);
  ui::setTop(TDBGrid1, a.grid1.top);
  ui::setWidth(TDBGrid1, a.grid1.width);
  ui::setHeight(TDBGrid1, a.grid1.height);
  if (a.grid2) {
    ui::setLeft(TDBGrid2, a.grid2->left);
    ui::setTop(TDBGrid2, a.grid2->top);
    ui::setWidth(TDBGrid2, a.grid2->width);
    ui::setHeight(TDBGrid2, a.grid2->height);
  }
  if (a.frame4) {
    ui::setTop(Frame4, a.frame4->top);
    ui::setLeft(Frame4, a.frame4->left);
    ui::setWidth(Frame4, a.frame4->width);
  }
  ui::setTop(Frame5, a.frame5Top);
  ui::setTop(Label1, a.label1Top);
  StatusBar1->setPanelWidth(1, a.panel1);
  StatusBar1->setPanelWidth(2, a.panel2);
  StatusBar1->setPanelWidth(3, a.panel3);
  ui::setTop(Frame7, a.frame7Top);
  ui::setLeft(Frame7, a.frame7Left);
  ui::setLeft(Frame5, a.frame5Left);
}

// ---- Closing ----

void Form2::Form_QueryUnload(int&, int) {
  // A grid never filled has its two first columns: its file stays as it was.
  if (TDBGrid1->columnCount() > 10) scrie_latimi_coloane(QStringLiteral("set2.txt"), *TDBGrid1);
  if (TDBGrid2->columnCount() > 10) scrie_latimi_coloane(QStringLiteral("set3.txt"), *TDBGrid2);
}

bool Form2::detaliu_deschis() const { return ui::isLoaded<Form7>() && ui::form<Form7>().visible(); }

void Form2::xxxclose_Click() {  // "Iesire"
  if (detaliu_deschis()) return;
  repaint();
  hide();
  if (ui::isLoaded<Form4>()) ui::form<Form4>().unload();
  if (ui::isLoaded<Form99>()) ui::form<Form99>().unload();
  if (ui::isLoaded<Form13>()) ui::form<Form13>().unload();
  if (ui::isLoaded<Form1>()) {
    Form1& f1 = ui::form<Form1>();
    for (auto* d : {f1.Data1, f1.Data2, f1.Data3, f1.Data4, f1.Data5bis}) d->close();
  }
  for (auto* d : {Data1, Data2, Data3}) d->close();
  Option5->setValue(true);
}
