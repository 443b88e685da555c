// Form1: construction, the top strip, the window's events (Load, Activate, Resize,
// QueryUnload, Unload) and the layout they make, the modes.
#include "offers/offers_window.h"

#include <QDate>

#include "app/main_window.h"
#include "data/grid_colours.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

// A screen this high (twips) or less has no room for the grid below the entry panel.
constexpr double kEcranMic = 7200;

}  // namespace

Form1::Form1() {
  setCaption(QStringLiteral("Oferte"));
  creeaza_date();
  creeaza_meniuri();
  creeaza_sus();
  creeaza_panou();
  creeaza_tabel();
  creeaza_bare();
  aseaza_in_panou();
  creeaza_temporizatoare_rapoarte();
  creeaza_temporizatoare();
  // The window lives until the program ends: a close from its frame or the keyboard is
  // its own "&Iesire".
  setCloseCommand([this] { xinchide_Click(); });
}

void Form1::creeaza_date() {
  Data1 = new platform::db::DataControl(this);
  Data1->setObjectName("Data1");
  Data2 = new platform::db::DataControl(this);
  Data2->setObjectName("Data2");
  Data3 = new platform::db::DataControl(this);
  Data3->setObjectName("Data3");
  Data4 = new platform::db::DataControl(this);
  Data4->setObjectName("Data4");
  Data5bis = new platform::db::DataControl(this);
  Data5bis->setObjectName("Data5bis");
}

void Form1::creeaza_sus() {
  Picture1 = ui::create<PictureBox>(client(), "Picture1");
  ui::move(Picture1, 0, 0, 15000, 450);
  const struct {
    OptionButton** option;
    const char* name;
    const char* caption;
  } options[] = {{&Option1, "Option1", "&Intrãri date"},
                 {&Option2, "Option2", "&Vizualizare "},
                 {&Option3, "Option3", "I&nchide"}};
  double x = 60;
  for (const auto& o : options) {
    *o.option = ui::create<OptionButton>(Picture1, o.name);
    (*o.option)->setText(QString::fromUtf8(o.caption));
    ui::move(*o.option, x, 60, 1500, 315);
    x += 1560;
  }
  const struct {
    CommandButton** button;
    const char* name;
    const char* caption;
  } buttons[] = {{&Command7, "Command7", "&Lista"}, {&Command8, "Command8", "&Printare"}, {&Command9, "Command9", "Raport"}};
  x += 240;
  for (const auto& b : buttons) {
    *b.button = ui::create<CommandButton>(Picture1, b.name);
    (*b.button)->setText(QString::fromUtf8(b.caption));
    ui::move(*b.button, x, 45, 1100, 345);
    x += 1160;
  }
  Command7->setVisible(false);
  Check2 = ui::create<CheckBox>(Picture1, "Check2");
  Check2->setText(QStringLiteral("Detaliu"));
  ui::move(Check2, x + 120, 60, 1100, 315);
  // "&Printare" stays hidden: no command runs through it.
  Command8->setVisible(false);
  connect(Command7, &CommandButton::Click, this, &Form1::Command7_Click);
  connect(Command9, &CommandButton::Click, this, &Form1::Command9_Click);
  connect(Option1, &OptionButton::Click, this, &Form1::Option1_Click);
  connect(Option2, &OptionButton::Click, this, &Form1::Option2_Click);
  connect(Option3, &OptionButton::Click, this, &Form1::Option3_Click);

  // The caption bar beside the mode buttons: its four buttons are hidden for good, only the
  // bar itself is shown and hidden by the entry mode.
  asxToolbar1 = ui::create<ToolBar>(Picture1, "asxToolbar1");
  for (const char* b : {"Adãugare", "Modificare", "Stergere", "Anulare"})
    asxToolbar1->button(asxToolbar1->addButton(QString::fromUtf8(b)))->setVisible(false);
  asxToolbar1->setStyleSheet(QStringLiteral("QToolBar { background: %1; color: %2; border: 1px solid gray; }")
                                 .arg(platform::VbColor(0xE0E0E0).toQColor().name(),
                                      platform::VbColor(0xFF0000).toQColor().name()));
  ui::move(asxToolbar1, x + 1320, 45, 2000, 345);

  Timer2 = ui::create<Timer>(this, "Timer2");
  Timer2->setInterval(25);
  Timer2->setEnabled(false);
  connect(Timer2, &Timer::Tick, this, &Form1::Timer2_Timer);
}

// ---- Load ----

void Form1::Form_Load() {
  // Without the database only the binding waits: the grid, its styles, colours and widths
  // and the picker are set up all the same.
  const bool conectat = test_conexiune() != QLatin1String("-2147467259");
  if (!conectat)
    platform::MsgBox(QString::fromUtf8("Conexiunea cu baza de date nu poate fi stabilitã!"), platform::vbCritical,
                     QStringLiteral("Eroare de conectare"));
  expand_lista = true;
  // Every run starts with the standard set of visible columns, stored once a login has let
  // this workstation in (the first login applies it when this load comes before it):
  // nothing is written to the database before.
  MDIForm1* principala = MDIForm1::loaded();
  if (conectat && (!principala || principala->statie_admisa())) coloane_vizibile(QStringLiteral("standard"));
  pregateste_tabel();
  if (conectat) paritate();
  gen_rap = false;
  latimi_panouri();
  color1 = citeste_culori_tabel(QStringLiteral("color1.txt"), *TDBGrid1);
  for (const char* name : {"Selected", "HighlightRow"}) {
    if (platform::grid::Style* s = TDBGrid1->style(QLatin1String(name))) {
      s->setBackColor(platform::VbColor(0xC0));
      if (QLatin1String(name) == QLatin1String("HighlightRow")) s->setForeColor(platform::VbColor(0x80000005));
    }
  }
  var_sortare = QStringLiteral("ASC");
  for (MenuItem* m : {xinchide, xxxhelpy, xintrari, xUtilitati, xxxop_spw2k, xacc, xxxcampuri_pred})
    m->setVisible(false);
  reasezare_obiecte_form1();
  pot_sa_modific = false;
  for (OptionButton* o : {Option1, Option2, Option3}) o->setValue(false);
  DTPicker1->setValue(QDate::currentDate());
  TDBGrid1->setMarqueeStyle(platform::grid::kMarqueeHighlightRow);
  TDBGrid1->setAllowRowSizing(true);
  TDBGrid1->printInfo().variableRowHeight = true;
  if (conectat) baga_bmp_in_col_si_sort_tabel();
  citeste_latimi_coloane(QStringLiteral("set1.txt"));
  setUp_ = conectat;
  // Created again after the first login: the lists and menus that login gave the window.
  if (principala) principala->pregateste_fereastra_recreata(*this);
}

// ---- Activate, Resize ----

void Form1::latimi_panouri() {
  const double panou1 = ui::width(this) * 0.6 - 10;
  StatusBar1->setPanelWidth(1, panou1);
  StatusBar1->setPanelWidth(2, ui::width(StatusBar1) - panou1);
}

double Form1::inaltime_interioara() const {
  return ui::scaleHeight(this) + (StatusBar1->isVisibleTo(this) ? ui::height(StatusBar1) : 0);
}

void Form1::Form_Activate() {
  latimi_panouri();
  for (platform::db::DataControl* d : {Data1, Data2, Data4}) {
    d->setDatabaseName(cale_baza_date);
    d->setConnect(kConectareDao);
  }
  repaint();
}

void Form1::Form_Resize() {
  const double W = ui::width(this);
  const double H = ui::height(this);
  ui::setLeft(Frame0, 0);
  ui::setWidth(Frame0, W * 1.2);
  latimi_panouri();
  ui::setLeft(Frame8, (W - ui::width(Frame8)) / 2);
  if (ui::screenHeight() > kEcranMic)
    ui::setTop(Frame8, ui::top(Frame0) + ui::height(Frame0) + 25);
  else
    ui::setTop(Frame8, (H - ui::height(Frame8)) / 2 - 225);
  ui::setLeft(TDBGrid1, 0);
  ui::setWidth(TDBGrid1, W - 85);
  reasezare_obiecte_form1();
  if (Frame0->isVisibleTo(this)) show_tabel();
}

// ---- Closing ----

void Form1::Form_QueryUnload(int&, int) {
  hide();
  // Only a grid of the offer/request columns has widths worth keeping.
  if (TDBGrid1->columnCount() > 10) scrie_latimi_coloane(QStringLiteral("set1.txt"), *TDBGrid1);
}

void Form1::Form_Unload(int&) {
  xUtilitati->setVisible(false);
  xxxop_spw2k->setVisible(false);
  if (MDIForm1* m = MDIForm1::loaded()) {
    m->Option1->setValue(false);
    m->Option2->setValue(false);
    m->Option3->setValue(false);
  }
}

// ---- Modes ----

void Form1::intrari_datex() {
  // The data controls are bound before the first activation too.
  Data4->setDatabaseName(cale_baza_date);
  Data4->setConnect(kConectareDao);
  butoane_tabel();
  Option1_Click();
  xintrari->setVisible(false);
}

void Form1::Option1_Click() {
  const ui::KeyboardAfterCommand tastatura;
  // A record loaded for modification stays in the panel.
  if (!pot_sa_modific) Command2_Click();
  ui::leaveKeyboardAt(Combo1[2]);
  asxToolbar1->setVisible(false);
  TDBGrid1->setVisible(false);
  repaint();
  pot_sa_modific = false;
  // The grid shows the day from now on: a header click sorts the day, not an older search.
  my_sql_4 = {};
  baga_bmp_in_col_si_sort_tabel();
  TDBGrid1->setAllowRowSizing(true);
  TDBGrid1->printInfo().variableRowHeight = true;
  articole_rand(Data4->recordset().hasRows());
  procesare_tabel();
  caption_zi();
  ui::setLeft(TDBGrid1, 0);
  ui::setTop(TDBGrid1, ui::top(Frame0) + ui::height(Frame0));
  ui::setWidth(TDBGrid1, ui::width(this) - 75);
  Frame0->setVisible(true);
  asxToolbar1->setVisible(true);
  autofit_tabel();
  if (Data4->recordset().hasRows()) Data4->recordset().moveFirst();
  Command9->setVisible(Data4->recordset().hasRows());
  for (MenuItem* m : {xinchide, xUtilitati, xxxop_spw2k, xxxhelpy, xacc, xxxcampuri_pred}) m->setVisible(true);
  articole_rand(Data4->recordset().hasRows());
  show_tabel();
  ui::leaveKeyboardAt(Combo1[2]);
}

void Form1::Option2_Click() {
  pot_sa_modific = false;
  my_sql_4 = {};
  baga_bmp_in_col_si_sort_tabel();
  caption_zi();
  // Height, visibility, the panel and the menus stay as they are.
  ui::setLeft(TDBGrid1, 0);
  ui::setTop(TDBGrid1, 360);
  ui::setWidth(TDBGrid1, ui::width(this) - 75);
  xxrap->setEnabled(Data4->recordset().hasRows());
  autofit_tabel();
}

void Form1::Option3_Click() {
  hide();
  for (MenuItem* m : {xintrari, xinchide, xxxhelpy}) m->setVisible(true);
  for (MenuItem* m : {xUtilitati, xxxop_spw2k, xacc, xxxcampuri_pred}) m->setVisible(false);
  xxxada->setEnabled(true);
  xxxmod->setEnabled(false);
  Frame0->setVisible(false);
  // Deselected at once, so that it can be chosen again.
  Option3->setValue(false);
  TDBGrid1->setVisible(false);
  Command2_Click();
}

void Form1::Timer2_Timer() {
  // A record loaded for modification keeps the grid's rows.
  if (!pot_sa_modific) {
    my_sql_4 = {};
    TDBGrid1->setVisible(false);
    Frame8->setVisible(true);
    Frame8->repaint();
    repaint();
    baga_bmp_in_col_si_sort_tabel();
    if (Data4->recordset().hasRows()) {
      articole_rand(true);
      caption_zi();
      autofit_tabel();
      procesare_tabel();
      const platform::db::Recordset& rs = Data4->recordset();
      xxrap->setEnabled(rs.value(rs.fieldCount() - 10).toString() == QLatin1String("NU"));
    } else {
      articole_rand(false);
      autofit_tabel();
      caption_zi();
    }
    Frame8->setVisible(false);
    Frame8->repaint();
    show_tabel();
    ui::leaveKeyboardAt(Combo1[2]);
  } else if (!TDBGrid1->isVisibleTo(this)) {
    // The hand-over from the browser hid the grid: it comes back with the rows it showed.
    show_tabel();
  }
  Timer2->setEnabled(false);
}
