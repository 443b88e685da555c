// Form99, the per-agent report: construction, load, size, keys, the availability of
// "&Procesare date", the totals check box, the grid events that start the detail fill,
// the sort pictures and closing. The computation, the sorts and the detail fill are in
// agent_report_lists.cpp, the prints in agent_report_print.cpp.
#include "reports/agent_report_window.h"

#include <QFont>

#include "app/utilities_menu.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "data/sort_headings.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_style.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "reports/report_window_common.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::VbColor;
using platform::db::DataControl;
using platform::grid::DataGrid;

namespace {

// Top of the upper grid. The lower grid starts 2100 further down, at 3480: 2000 for the upper
// grid's first height and 100 for the gap. Form_Resize reads the top back from TDBGrid1 and works
// out both heights from it.
constexpr double kSusGrila = 1380;

}  // namespace

// Builds and connects the controls but reads no data: the data controls get their database in
// Form_Load. The Form_ methods are virtual overrides, so they need no connect here.
Form99::Form99() {
  pregateste_fereastra_raport(*this, QString::fromUtf8("Listã OFERTE TRANZACTIONATE grupatã pe agenti"));
  Frame1 = cadru_perioada(*this, QString::fromUtf8("Perioada de analizã a vânzãrilor"), 8.25, 25, 8565, 1320);
  DTPicker1 = picker_perioada(Frame1, QStringLiteral("DTPicker1"), 135);
  DTPicker2 = picker_perioada(Frame1, QStringLiteral("DTPicker2"), 2004);
  List1 = ui::create<ListBox>(Frame1, QStringLiteral("List1"));
  List1->setCheckBoxes(true);
  ui::move(List1, 3855, 264, 4460, 900);
  Command1 = ui::create<CommandButton>(Frame1, QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("&Procesare date"));
  Command1->setToolTip(QStringLiteral("Sunt luate în considerare doar OFERTELE TRANZACTIONATE care au pretul introdus"));
  ui::move(Command1, 2004, 810, 1572, 300);
  Command2 = ui::create<CommandButton>(Frame1, QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("&Iesire"));
  ui::move(Command2, 135, 810, 1572, 300);
  for (QWidget* w : std::initializer_list<QWidget*>{List1, Command1, Command2})
    w->setFont(font_raport());
  // Below the frame's lower edge, so it stands on the window itself.
  Check2 = ui::create<CheckBox>(client(), QStringLiteral("Check2"));
  Check2->setText(QStringLiteral("Vizualizare totaluri"));
  Check2->setFont(font_raport());
  culoare_titlu(Check2, VbColor(kAlbRaport));
  ui::move(Check2, 133, 1140, 2300, 252);

  Data1 = ui::create<DataControl>(this, QStringLiteral("Data1"));
  Data2 = ui::create<DataControl>(this, QStringLiteral("Data2"));
  TDBGrid1 = ui::create<DataGrid>(client(), QStringLiteral("TDBGrid1"));
  TDBGrid1->setDataSource(Data1);
  TDBGrid1->setColumnFooters(true);
  TDBGrid2 = ui::create<DataGrid>(client(), QStringLiteral("TDBGrid2"));
  TDBGrid2->setDataSource(Data2);
  TDBGrid2->setColumnFooters(false);
  for (DataGrid* g : {TDBGrid1, TDBGrid2}) {
    g->setHeadLines(2.2);
    g->setBackColor(VbColor(kCuloareFereastraRaport));
    // Command1_Click shows the agent list once it is read, and Timer1_Timer shows the detail once
    // it is filled.
    g->setVisible(false);
  }
  ui::move(TDBGrid1, 0, kSusGrila, 8600, 2000);
  ui::move(TDBGrid2, 0, kSusGrila + 2100, 8600, 2000);

  Timer1 = ui::create<Timer>(this, QStringLiteral("Timer1"));
  // The detail is queried in the tick, not in the click or key event that starts the timer. The
  // tick compares the grid's row with numar_lin_xxxretunutay, and the timer stops once a different
  // row has been filled.
  Timer1->setInterval(50);

  xxxmen = addMenu(QStringLiteral("xxxmen"), QStringLiteral("Meniu"));
  xxxprintlista = xxxmen->addItem(QStringLiteral("xxxprintlista"),
                                  QString::fromUtf8("Printare listã OFERTE TRANZACTIONATE grupatã pe agenti"));
  xxxprittranz = xxxmen->addItem(QStringLiteral("xxxprittranz"), QString::fromUtf8("Printare vânzãri tranzactionate"));
  rrrfff = xxxmen->addSeparator(QStringLiteral("rrrfff"));
  xxxsetimpã = xxxmen->addItem(QString::fromUtf8("xxxsetimpã"), QString::fromUtf8("Setare imprimantã"),
                               QKeySequence(Qt::CTRL | Qt::Key_I));
  tyyyyyyy = xxxmen->addSeparator(QStringLiteral("tyyyyyyy"));
  xxxiesire = xxxmen->addItem(QStringLiteral("xxxiesire"), QStringLiteral("Iesire"), QKeySequence(Qt::CTRL | Qt::Key_X));
  // Nothing to print yet: Command1_Click shows the list's item and the separator when there are
  // agents, Timer1_Timer the detail's item when the agent has offers.
  for (MenuItem* m : {xxxprintlista, xxxprittranz, rrrfff}) m->setVisible(false);

  // Each call places its second control right after its first, so the pairs must stay a chain in
  // this order.
  setTabOrder(DTPicker1, DTPicker2);
  setTabOrder(DTPicker2, List1);
  setTabOrder(List1, Command1);
  setTabOrder(Command1, Command2);
  setTabOrder(Command2, TDBGrid1);
  setTabOrder(TDBGrid1, TDBGrid2);
  setTabOrder(TDBGrid2, Check2);

  connect(List1, &ListBox::ItemCheck, this, &Form99::List1_ItemCheck);
  connect(Check2, &CheckBox::Click, this, &Form99::Check2_Click);
  connect(Command1, &CommandButton::Click, this, &Form99::Command1_Click);
  connect(Command2, &CommandButton::Click, this, &Form99::Command2_Click);
  connect(TDBGrid1, &DataGrid::Click, this, &Form99::TDBGrid1_Click);
  connect(TDBGrid1, &DataGrid::KeyPress, this, &Form99::TDBGrid1_KeyPress);
  connect(TDBGrid1, &DataGrid::HeadClick, this, &Form99::TDBGrid1_HeadClick);
  connect(TDBGrid2, &DataGrid::HeadClick, this, &Form99::TDBGrid2_HeadClick);
  connect(TDBGrid2, &DataGrid::ColResize, this, &Form99::TDBGrid2_ColResize);
  connect(xxxprintlista, &MenuItem::Click, this, &Form99::xxxprintlista_Click);
  connect(xxxprittranz, &MenuItem::Click, this, &Form99::xxxprittranz_Click);
  connect(xxxsetimpã, &MenuItem::Click, this, &Form99::xxxsetimpã_Click);
  connect(xxxiesire, &MenuItem::Click, this, &Form99::xxxiesire_Click);
  connect(Timer1, &Timer::Tick, this, &Form99::Timer1_Timer);
}

// ---- Window events ----

void Form99::Form_Load() {
  // One direction serves both grids, and a heading click reverses it before sorting. Starting from
  // "DESC", the first click on a heading gives "ASC".
  var_sortarenew = QStringLiteral("DESC");
  // No detail shown yet: -1 differs from the position of a real row, so the first tick on an agent
  // fills the lower grid.
  numar_lin_xxxretunutay = -1;
  dimensiune_fereastra_raport(*this);
  perioada_implicita(DTPicker1, DTPicker2);
  TDBGrid1->setMarqueeStyle(platform::grid::kMarqueeHighlightRow);
  // Must come before any computation: Command1_Click opens Data1's database name to choose the way
  // of reading, then queries through Data1.
  for (DataControl* d : {Data1, Data2}) {
    d->setDatabaseName(cale_baza_date);
    d->setConnect(kConectareDao);
  }
  creeaza_stiluri_sortare(*TDBGrid1);
  creeaza_stiluri_sortare(*TDBGrid2);
  // With no option ticked construieste_filtru gives an empty condition, so the button waits until
  // List1_ItemCheck finds at least one.
  Command1->setEnabled(false);
  // No connection test here: an unreachable database leaves the list empty.
  umple_combo_distinct(QStringLiteral("optiune"), QStringLiteral("optiune"), List1);
}

// Shares the height between the two grids. With a window height of 8000 and the upper grid at
// 1380, that grid gets (8000 - 1380 - 675) / 2 = 2972.5 and the lower one starts at 4452.5. A size
// that would come out negative is not applied, and the grid keeps the one it had.
void Form99::Form_Resize() {
  if (state() == vbMinimized) return;
  const double latime = ui::width(this) - 100;
  const double inaltime1 = (ui::height(this) - ui::top(TDBGrid1) - 675) / 2;
  ui::setLeft(TDBGrid1, 0);
  if (latime >= 0) ui::setWidth(TDBGrid1, latime);
  if (inaltime1 >= 0) ui::setHeight(TDBGrid1, inaltime1);
  ui::setLeft(TDBGrid2, 0);
  if (latime >= 0) ui::setWidth(TDBGrid2, latime);
  ui::setTop(TDBGrid2, ui::top(TDBGrid1) + ui::height(TDBGrid1) + 100);
  // Measured from the inner height and from the upper grid as it now stands, even if its height
  // was kept above. The 120 is the gap of 100 between the grids plus 20 left free at the bottom.
  const double inaltime2 = ui::scaleHeight(this) - ui::top(TDBGrid1) - ui::height(TDBGrid1) - 120;
  if (inaltime2 >= 0) ui::setHeight(TDBGrid2, inaltime2);
}

// 27 is Escape; it closes the window the same way as "&Iesire".
void Form99::Form_KeyDown(int& keyCode, int) {
  if (keyCode == 27) Command2_Click();
}

// Leaves cancel as it came, so the closing goes on.
void Form99::Form_QueryUnload(int&, int) { reactiveaza_utilitati(QStringLiteral("Form99")); }

// The timer stops first: a tick after the closing would query Data2 again.
void Form99::Form_Unload(int&) {
  Timer1->setEnabled(false);
  Data1->close();
  Data2->close();
}

// Form_Resize returns at once in the minimised state, so the grids are not laid out again on the
// way out. The menu's "Iesire" unloads without minimising.
void Form99::Command2_Click() {
  setState(vbMinimized);
  unload();
}

void Form99::xxxiesire_Click() { unload(); }  // "Iesire"

// ---- Inputs ----

void Form99::List1_ItemCheck(int) { Command1->setEnabled(!optiuni_bifate(List1).isEmpty()); }

// Switches only the footers' display. aseaza_lista_agenti writes the totals whatever this box
// says, so ticking it needs no new computation.
void Form99::Check2_Click() { TDBGrid1->setColumnFooters(Check2->value() == 1); }

// ---- Grid events ----

void Form99::TDBGrid1_Click() { Timer1->setEnabled(true); }

// Enter (13) fills the detail as a click does. Other keys do not start the timer, but one still
// running from a click on the row already shown picks up a later move to another row.
void Form99::TDBGrid1_KeyPress(int& keyAscii) {
  if (keyAscii == 13) Timer1->setEnabled(true);
}

// Column 0 is the id, which the user is not to see; it is hidden again in case a resize has
// uncovered it.
void Form99::TDBGrid2_ColResize(int, int&) {
  if (auto* c = TDBGrid2->column(0)) c->setVisible(false);
}

// A missing grid or a column number outside the grid changes nothing. The direction is reduced to
// two values first: "desc" gives "DESC", an empty text gives "ASC".
void Form99::insert_pict(DataGrid* grid, const QString& directie, int coloana) {
  if (grid == nullptr) return;
  // Here only "DESC" (any case) means descending; the mark itself is the offers window's.
  const QString sens = directie.toUpper() == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
  if (platform::grid::Column* c = grid->column(coloana)) marcheaza_coloana(*c, sens);
}

// Finds the number of the first column with this caption, ignoring case, and hands it to the
// overload above. In the detail, "euro" is found at 4, after id, imobil, cod and data. A caption
// no column has leaves the headings as they are.
void Form99::insert_pict(DataGrid* grid, const QString& directie, const QString& coloana) {
  if (grid == nullptr) return;
  for (int i = 0; i < grid->columnCount(); ++i)
    if (grid->column(i)->caption().compare(coloana, Qt::CaseInsensitive) == 0) {
      insert_pict(grid, directie, i);
      return;
    }
}

void Form99::xxxsetimpã_Click() { setare_imprimanta_raport(cdl, this); }  // "Setare imprimantã"
