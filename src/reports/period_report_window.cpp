// Form13 "Raport periodic": construction, load, size, keys, the availability of
// "&Procesare date", closing, the computation and the footers. Printing is in
// period_report_print.cpp.
#include "reports/period_report_window.h"

#include <QFont>

#include "app/utilities_menu.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/program_state.h"
#include "data/database_failure.h"
#include "platform/format.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"
#include "reports/period_report.h"
#include "reports/report_window_common.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::VbColor;
using platform::db::Database;
using platform::db::DataControl;
using platform::grid::DataGrid;

namespace {

constexpr qint64 kTextEvidentiatSistem = 0x8000000E;
// The input frame starts at 0 and is 1452 high, so a grid starting at 1560 leaves a gap of 108
// below it.
constexpr double kSusGrila = 1560;

// Columns of table today.
constexpr int kColCategorie = 1;
// These numbers index the recordset's fields, the grid's columns and the widths in aseaza_grila
// alike, so a change in the column order of today must be carried through all three.
constexpr int kColStare = 2;
constexpr int kColNumar = 3;
constexpr int kColValoare = 4;

}  // namespace

// Builds the controls and menus, then connects them; starting values come later, in Form_Load.
// Controls created in Frame1 are placed relative to the frame, while the grid is placed relative
// to the client area.
Form13::Form13() {
  pregateste_fereastra_raport(*this, QStringLiteral("Raport periodic"));
  Frame1 = cadru_perioada(*this, QString::fromUtf8("Perioada de analizã a datelor"), 7.5, 0, 9600, 1452);
  DTPicker1 = picker_perioada(Frame1, QStringLiteral("DTPicker1"), 108);
  DTPicker2 = picker_perioada(Frame1, QStringLiteral("DTPicker2"), 2004);
  List1 = ui::create<ListBox>(Frame1, QStringLiteral("List1"));
  List1->setCheckBoxes(true);
  List1->setFont(font_raport());
  ui::move(List1, 3765, 264, 4092, 900);
  Check1 = ui::create<CheckBox>(Frame1, QStringLiteral("Check1"));
  Check1->setText(QStringLiteral("Oferte"));
  ui::move(Check1, 8040, 264, 1335, 255);
  Check3 = ui::create<CheckBox>(Frame1, QStringLiteral("Check3"));
  Check3->setText(QStringLiteral("Cereri"));
  ui::move(Check3, 8040, 720, 1335, 255);
  for (CheckBox* c : {Check1, Check3}) {
    c->setFont(font_raport(8.25));
    culoare_titlu(c, VbColor(kTextEvidentiatSistem));
  }
  Command1 = ui::create<CommandButton>(Frame1, QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("&Procesare date"));
  ui::move(Command1, 2004, 732, 1572, 300);
  Command2 = ui::create<CommandButton>(Frame1, QStringLiteral("Command2"));
  Command2->setText(QStringLiteral("&Iesire"));
  ui::move(Command2, 108, 732, 1572, 300);
  Check2 = ui::create<CheckBox>(Frame1, QStringLiteral("Check2"));
  Check2->setText(QStringLiteral("Vizualizare totaluri"));
  culoare_titlu(Check2, VbColor(kAlbRaport));
  ui::move(Check2, 108, 1140, 2300, 252);
  for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Check2}) w->setFont(font_raport());

  Data1 = ui::create<DataControl>(this, QStringLiteral("Data1"));
  TDBGrid1 = ui::create<DataGrid>(client(), QStringLiteral("TDBGrid1"));
  // The grid shows Data1's rows, and calcul_subsoluri relies on this link when it uses the grid's
  // row number as a record number.
  TDBGrid1->setDataSource(Data1);
  TDBGrid1->setColumnFooters(false);
  TDBGrid1->setVisible(false);
  // What the euro values mean, beside them.
  TDBGrid1->setToolTip(QString::fromUtf8(
      "Valoare Euro: suma preturilor introduse. Înregistrãrile cu pretul <ORICE> sunt numãrate, "
      "dar nu adaugã nimic la valoare."));
  ui::move(TDBGrid1, 0, kSusGrila, 9600, 3000);

  Timer1 = ui::create<Timer>(this, QStringLiteral("Timer1"));
  Timer1->setInterval(100);

  xxx = addMenu(QStringLiteral("xxx"), QStringLiteral("Meniu"));
  xxxnewp = xxx->addItem(QStringLiteral("xxxnewp"), QStringLiteral("Printare raport"), QKeySequence(Qt::CTRL | Qt::Key_P));
  ttttttr = xxx->addSeparator(QStringLiteral("ttttttr"));
  xxxswwwe = xxx->addItem(QStringLiteral("xxxswwwe"), QString::fromUtf8("Setare imprimantã"), QKeySequence(Qt::CTRL | Qt::Key_I));
  ddddddr43 = xxx->addSeparator(QStringLiteral("ddddddr43"));
  xxxiesire = xxx->addItem(QStringLiteral("xxxiesire"), QStringLiteral("Iesire"), QKeySequence(Qt::CTRL | Qt::Key_X));
  // Printing stays out of the menu until aseaza_grila has laid out a first result, because the
  // report needs both rows and the period that made them.
  xxxnewp->setVisible(false);
  ttttttr->setVisible(false);

  // Each call puts its second control right after its first, so the calls form a chain and must
  // stay in this order.
  setTabOrder(DTPicker1, DTPicker2);
  setTabOrder(DTPicker2, List1);
  setTabOrder(List1, Check1);
  setTabOrder(Check1, Check3);
  setTabOrder(Check3, Command1);
  setTabOrder(Command1, Command2);
  setTabOrder(Command2, Check2);
  setTabOrder(Check2, TDBGrid1);

  connect(Check1, &CheckBox::Click, this, &Form13::Check1_Click);
  connect(Check3, &CheckBox::Click, this, &Form13::Check3_Click);
  connect(List1, &ListBox::ItemCheck, this, &Form13::List1_ItemCheck);
  connect(Check2, &CheckBox::Click, this, &Form13::Check2_Click);
  connect(Command1, &CommandButton::Click, this, &Form13::Command1_Click);
  connect(Command2, &CommandButton::Click, this, &Form13::Command2_Click);
  connect(TDBGrid1, &DataGrid::Click, this, &Form13::TDBGrid1_Click);
  connect(TDBGrid1, &DataGrid::ColResize, this, &Form13::TDBGrid1_ColResize);
  connect(xxxnewp, &MenuItem::Click, this, &Form13::xxxnewp_Click);
  connect(xxxswwwe, &MenuItem::Click, this, &Form13::xxxswwwe_Click);
  connect(xxxiesire, &MenuItem::Click, this, &Form13::xxxiesire_Click);
  connect(Timer1, &Timer::Tick, this, &Form13::Timer1_Timer);
}

// ---- Window events ----

void Form13::Form_Load() {
  dimensiune_fereastra_raport(*this);
  perioada_implicita(DTPicker1, DTPicker2);
  TDBGrid1->setMarqueeStyle(platform::grid::kMarqueeHighlightRow);
  Check1->setValue(1);
  // Set after Check1, so the button starts disabled whatever that change triggers: no option is
  // ticked yet, and disponibilitate_procesare enables it once one is.
  Command1->setEnabled(false);
  if (conexiune_stabilita()) umple_combo_distinct(QStringLiteral("optiune"), QStringLiteral("optiune"), List1);
}

void Form13::Form_Resize() {
  // A minimised window has no useful size to lay out. Otherwise the grid takes what is left below
  // its top: a window height of 9000 gives 9000 - 1560 - 675 = 6765. A negative result is skipped,
  // which keeps the previous size. Column widths are not refitted here; aseaza_grila sets them at
  // the next computation.
  if (state() == vbMinimized) return;
  const double latime = ui::width(this) - 65;
  const double inaltime = ui::height(this) - ui::top(TDBGrid1) - 675;
  ui::setLeft(TDBGrid1, 0);
  if (latime >= 0) ui::setWidth(TDBGrid1, latime);
  if (inaltime >= 0) ui::setHeight(TDBGrid1, inaltime);
}

void Form13::Form_KeyDown(int& keyCode, int) {
  // 27 is Escape. The form sees the key while a control has the focus because
  // pregateste_fereastra_raport turns key preview on.
  if (keyCode == 27) Command2_Click();
}

// The cancel argument is left untouched, so this handler never holds the window open.
void Form13::Form_QueryUnload(int&, int) { reactiveaza_utilitati(QStringLiteral("Form13")); }

void Form13::Form_Unload(int&) {
  // The timer stops before Data1 closes, so a click still waiting for its tick does not start a
  // footer computation over closed rows.
  Timer1->setEnabled(false);
  Data1->close();
  setState(vbMinimized);
}

void Form13::Command2_Click() {
  setState(vbMinimized);
  unload();
}

void Form13::xxxiesire_Click() { unload(); }  // "Iesire"

// ---- Availability of "&Procesare date" ----

void Form13::disponibilitate_procesare() {
  // Processing needs at least one side (offers or requests) and at least one ticked option;
  // Command1_Click tests the same two conditions again before it computes.
  if (Check1->value() == 0 && Check3->value() == 0) {
    Command1->setEnabled(false);
    return;
  }
  Command1->setEnabled(!optiuni_bifate(List1).isEmpty());
}

void Form13::Check1_Click() { disponibilitate_procesare(); }
void Form13::Check3_Click() { disponibilitate_procesare(); }
void Form13::List1_ItemCheck(int) { disponibilitate_procesare(); }

// ---- The computation ----

void Form13::Command1_Click() {
  // A database another workstation holds: the report cannot be read now, said at once.
  if (!conexiune_citire()) return;
  if (!perioada_cronologica(DTPicker1, DTPicker2)) return;
  // The inputs are copied into locals and reach the members only after a successful run. A failed
  // run therefore leaves the caption and the printed title with the period of the last good one.
  const QDate de_la = zi_aleasa(DTPicker1);
  const QDate pana_la = zi_aleasa(DTPicker2);
  const QStringList optiuni = optiuni_bifate(List1);
  if (optiuni.isEmpty() || (Check1->value() == 0 && Check3->value() == 0)) return;

  // The grid stays hidden while the rows change, and shows once at the end.
  const bool aratata = TDBGrid1->isVisibleTo(this);
  TDBGrid1->setVisible(false);
  // Three outcomes: success stores the new period and options; a failure before any success
  // restores the grid's visibility and stops; a failure after an earlier success goes on to
  // aseaza_grila, which shows the grid again under the earlier period and options.
  if (rescrie_si_citeste(optiuni, de_la, pana_la)) {
    de_la_ = de_la;
    pana_la_ = pana_la;
    optiuni_ = optiuni;
  } else if (!de_la_.isValid()) {
    TDBGrid1->setVisible(aratata);
    return;  // nothing computed yet: the window stays as it was
  }
  aseaza_grila();
}

// Every failure here is the report's that cannot be read now (read failure's message): the
// user changed nothing, so nothing of theirs went unsaved; table today is the report's own.
bool Form13::rescrie_si_citeste(const QStringList& optiuni, const QDate& de_la, const QDate& pana_la) {
  Data1->setDatabaseName(cale_baza_date);
  Data1->setConnect(kConectareDao);
  // The counts, the transaction and Data1's refresh all use this one connection. The refresh
  // belongs to the transaction for that reason; a second connection would read outside it.
  Database& db = Data1->database();
  // Opens the database on first use, and again when cale_baza_date no longer matches the path that
  // is open.
  if (!db.isOpen() || db.path() != cale_baza_date) {
    if (!db.open(cale_baza_date)) {
      raporteaza_citire_esuata(db.lastError());
      return false;
    }
  }
  // Counted first, without the write lock, so that other workstations go on writing
  // however long the counts take; only the rewrite of today and its reading hold it.
  platform::db::DbError eroareCitire;
  // Two options with both boxes ticked give 2 x 2 x 4 = 16 rows: an offers block and a requests
  // block for each option, four states in each block.
  const auto randuri = calculeaza_raport_periodic(db, optiuni, Check1->value() != 0, Check3->value() != 0, de_la,
                                                  pana_la, &eroareCitire);
  if (!randuri) {
    raporteaza_citire_esuata(eroareCitire);
    return false;
  }
  platform::db::Transaction t(db);
  if (!t.isActive()) {
    raporteaza_citire_esuata(db.lastError());
    return false;
  }
  if (!rescrie_today(db, *randuri)) {
    // The error is copied before the rollback, which works on the same connection and could
    // replace it.
    const platform::db::DbError eroare = db.lastError();
    t.rollback();
    raporteaza_citire_esuata(eroare);
    return false;
  }
  // Read inside the transaction: these are this run's rows, whoever runs the report next.
  Data1->setRecordSource(QStringLiteral("today"));
  if (!Data1->refresh()) {
    const platform::db::DbError eroare = Data1->lastError();
    t.rollback();
    raporteaza_citire_esuata(eroare);
    return false;
  }
  if (!t.commit()) {
    // Reported before the refresh below, which uses the same connection and could replace the
    // error.
    raporteaza_citire_esuata(db.lastError());
    Data1->refresh();  // the table as it stands again, not the rows that were not stored
    return false;
  }
  return true;
}

void Form13::aseaza_grila() {
  const double latime = ui::width(TDBGrid1);
  // Shares of the grid's width, indexed by column number; entry 0 stands for the hidden column 0
  // and is not read. A grid 9600 wide gives 1920, 1920, 1152 and 1152, so 64% of the width is
  // used.
  const double proportii[] = {0, 0.2, 0.2, 0.12, 0.12};
  for (int c = kColCategorie; c <= kColValoare; ++c)
    if (auto* col = TDBGrid1->column(c)) col->setWidth(latime * proportii[c]);
  if (auto* col = TDBGrid1->column(kColCategorie)) {
    // The four state rows of a block carry the same category text, so merging shows it once for
    // the block.
    col->setMerge(true);
    col->setAlignment(2);
  }
  // The rows have just changed, so the footers are summed again; otherwise they would go on
  // showing the previous run's figures.
  calcul_subsoluri();
  if (auto* col = TDBGrid1->column(kColNumar)) col->setNumberFormat(kFormatNumar);
  if (auto* col = TDBGrid1->column(kColValoare)) col->setNumberFormat(kFormatValoare);
  if (auto* col = TDBGrid1->column(0)) col->setVisible(false);
  // Built from the stored options and period, not from the controls, which the user may have
  // changed since. Ticking VANZARE and INCHIRIERE gives "VANZARE + INCHIRIERE din: " and then the
  // two days.
  TDBGrid1->setCaption(optiuni_.join(QStringLiteral(" + ")) + QStringLiteral(" din: ") + zi_raport(de_la_) +
                       QStringLiteral("-") + zi_raport(pana_la_));
  TDBGrid1->setColumnFooters(Check2->value() == 1);
  xxxnewp->setVisible(true);
  ttttttr->setVisible(true);
  TDBGrid1->setVisible(true);
}

// ---- Footers ----

void Form13::calcul_subsoluri() {
  const platform::db::Recordset& rs = Data1->recordset();
  // The grid's row number is used directly as a record number, so the grid must show the records
  // in recordset order. With three blocks in the order they were written, row 5 is
  // "tranzactionate" of the second block, and the loop sums rows 1, 5 and 9.
  const int rand = TDBGrid1->row();
  if (!rs.isOpen() || rand < 0) return;
  const QString stare = rs.value(rand, kColStare).toString();
  if (stare.isEmpty()) return;
  qlonglong numar = 0;
  double valoare = 0;
  for (int r = 0; r < rs.recordCount(); ++r) {
    // One state at a time: "totale" already includes the records of the other states, so a sum
    // over all rows would count them more than once.
    if (rs.value(r, kColStare).toString() != stare) continue;
    numar += rs.value(r, kColNumar).toLongLong();
    valoare += rs.value(r, kColValoare).toDouble();
  }
  auto* categorie = TDBGrid1->column(kColCategorie);
  auto* coloanaNumar = TDBGrid1->column(kColNumar);
  auto* coloanaValoare = TDBGrid1->column(kColValoare);
  // Checked before the first footer is written, so a missing column cannot leave a new state name
  // beside old sums.
  if (!categorie || !coloanaNumar || !coloanaValoare) return;
  categorie->setFooterText(QString::fromUtf8("Inregistrãri ") + stare);
  coloanaNumar->setFooterText(platform::Format(static_cast<double>(numar), kFormatNumar));
  coloanaValoare->setFooterText(platform::Format(valoare, kFormatValoare));
}

// Just shows or hides the footers. Their texts are computed even while hidden, so they are ready
// at once; printing reads the same box to decide on its totals line.
void Form13::Check2_Click() { TDBGrid1->setColumnFooters(Check2->value() == 1); }

// The work is left to Timer1_Timer, so the current row is read after the click has been handled
// and not during it.
void Form13::TDBGrid1_Click() { Timer1->setEnabled(true); }

void Form13::Timer1_Timer() {
  // Stopping first makes the timer fire once per click; left enabled, it would sum the rows again
  // every 100 ms.
  Timer1->setEnabled(false);
  calcul_subsoluri();
}

void Form13::TDBGrid1_ColResize(int, int&) {
  // Hides column 0 again after a resize, so that dragging a column border cannot bring it into
  // view.
  if (auto* col = TDBGrid1->column(0)) col->setVisible(false);
}
