// The matching of offers with requests: the run that fills grid 2 with the records of
// the other table fitting grid 1's current record (Timer2), the ways into and out of the
// correlation mode ("Co&relatii", corelatii_direct, the grid-1 item "Corelatii"), the
// matching-field list List1 with its tick rule and pop-up, and the panel's "&Tranzactionate"
// / "Netran&zactionate". The statement itself is built in matching_query.*; the pair
// transaction is in pair_transaction.cpp.
#include <algorithm>
#include <array>
#include <utility>

#include "browser/browser_layout.h"
#include "browser/browser_window.h"
#include "browser/matching_query.h"
#include "data/command_pictures.h"
#include "data/database_failure.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "data/sort_headings.h"
#include "data/sort_order.h"
#include "data/visible_columns.h"
#include "detail/detail_window.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"
#include "search/search_statement.h"
#include "platform/ui/keyboard_after_command.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::db::Criterion;
using platform::db::Recordset;

namespace {

// The row markers of ultima_linie_sel that make the next run match the current row again.
constexpr qlonglong kMarcajCampuriSchimbate = -111111;  // a tick of List1 changed

const platform::VbColor kListaCuFocus(0xC0E0FF);
const platform::VbColor kFundalFereastra(0x80000005LL);


// The ID of the current record as ultima_linie_sel holds it: -1 when there is none.
qlonglong id_curent(const Recordset& rs) { return id_inregistrare(rs).value_or(-1); }

// The inner height of the window counting the status bar, as the layout does.
double inaltime_interioara(Form2& f) {
  return ui::scaleHeight(&f) + (f.StatusBar1->isVisibleTo(&f) ? ui::height(f.StatusBar1) : 0);
}

// Grid 1 in the upper half of the main area: (inner height - top + 200) / 2 - status bar.
void grid1_jumatate_sus(Form2& f) {
  ui::setHeight(f.TDBGrid1, (inaltime_interioara(f) - ui::top(f.TDBGrid1) + 200) / 2 - ui::height(f.StatusBar1));
}

// Grid 1 down to the status bar, over the room of grid 2.
void grid1_pana_la_bara(Form2& f) {
  ui::setHeight(f.TDBGrid1, inaltime_interioara(f) - ui::top(f.TDBGrid1) - ui::height(f.StatusBar1));
}

}  // namespace

// ---- Construction ----

void Form2::construieste_corelatii() {
  cccccccc = addMenu(QStringLiteral("cccccccc"), QStringLiteral("Deselecteazã toate criteriile"));
  dfgfdgggg = cccccccc->addItem(QStringLiteral("dfgfdgggg"), QStringLiteral("Deselecteazã toate criteriile"));
  cccccccc->setVisible(false);
  connect(dfgfdgggg, &MenuItem::Click, this, &Form2::dfgfdgggg_Click);

  connect(List1, &ListBox::ItemCheck, this, &Form2::List1_ItemCheck);
  connect(List1, &ListBox::KeyDown, this, &Form2::List1_KeyDown);
  connect(List1, &ListBox::MouseDown, this, &Form2::List1_MouseDown);
  // Enter in the list matches again (its own key), so the search button is not the
  // window's default meanwhile, as for grid 1.
  connect(List1, &ListBox::GotFocus, this, [this] {
    ui::setBackColor(List1, kListaCuFocus);
    setDefaultButton(nullptr);
  });
  connect(List1, &ListBox::LostFocus, this, [this] {
    ui::setBackColor(List1, kFundalFereastra);
    setDefaultButton(Command1);
  });
  connect(Label4, &Label::DblClick, this, &Form2::Label4_DblClick);
  connect(Option3, &OptionButton::Click, this, &Form2::Option3_Click);
  connect(Command3, &CommandButton::Click, this, &Form2::Command3_Click);
  Command3->setIcon(QIcon::fromTheme(QLatin1String(kPozaTranzactie)));

  Timer1 = ui::create<Timer>(this, "Timer1");
  Timer1->setInterval(10);
  connect(Timer1, &Timer::Tick, this, &Form2::Timer1_Timer);

  // Whatever moves grid 1 (a key, a click, a heading sort, a re-query) moves its recordset.
  connect(Data1, &platform::db::DataControl::positionChanged, this, &Form2::grid1_mutat);
  connect(Data1, &platform::db::DataControl::refreshed, this, &Form2::grid1_mutat);
  connect(Data1, &platform::db::DataControl::closed, this, &Form2::grid1_mutat);
}

// ---- The matching run ----

void Form2::Timer2_Timer() {
  if (!corelare_de_facut()) return Timer2->setEnabled(false);
  show();
  repaint();
  Recordset& r1 = Data1->recordset();
  const qlonglong id = id_curent(r1);
  // The rows grid 1 shows: the record matched stays where it stood when it is in sight.
  const int primulRand = TDBGrid1->firstRow();
  // Only the run that a command on grid 2 armed steps on to the next match.
  const bool dupaComanda = std::exchange(dupa_comanda_grid2, false);
  // Grid 2 holds the matches of no record until this run has its result.
  corelata.reset();
  if (!conditii_din_lista(r1)) return;
  afisare_cautare_corespondente();
  const std::optional<LocCorespondenta> loc = locul_corespondentei(id, dupaComanda);
  if (!interogheaza_corespondente(id)) return;
  corelata = InregistrareCorelata{id, rand_curent(r1).value_or(std::vector<QVariant>{}), campuri_bifate()};
  corespondente_pentru = id;
  legende_corespondente(r1);
  formateaza_grilele_corelatiei(r1);
  aseaza_grid2(loc);
  // The record items of grid 2's pop-up name the match now current.
  insert_cod_in_meniu();
  revino_pe_inregistrarea_corelata(id, primulRand);
  Timer2->setEnabled(false);
}

// A run is due: matching on, a current row of grid 1 other than the one last matched,
// the database reachable.
bool Form2::corelare_de_facut() {
  if (Check2->value() == 0 || Option9->value()) return false;
  Recordset& r1 = Data1->recordset();
  if (!r1.hasCurrentRecord()) return false;
  if (id_curent(r1) == ultima_linie_sel) return false;
  return conexiune_stabilita();
}

// The conditions of the ticked fields for the current row. None (every ticked field
// empty): grid 1 takes the room of grid 2 back, the run stops, false.
QStringList Form2::campuri_bifate() const {
  QStringList bifate;
  for (int i = 0; i < List1->listCount(); ++i)
    if (List1->isChecked(i)) bifate << List1->list(i);
  return bifate;
}

bool Form2::conditii_din_lista(const Recordset& r1) {
  lista_campuri_conexiune = BoundSql();
  QVariantList rand;
  for (int f = 0; f < r1.fieldCount(); ++f) rand << r1.value(f);
  lista_campuri_conexiune = conditii_corelatie(tabel_nume, campuri_bifate(), rand);
  if (!lista_campuri_conexiune.isEmpty()) return true;
  Frame4->setVisible(false);
  TDBGrid2->setVisible(false);
  Form_Resize();
  // Nothing to match on: grid 1 takes the room of grid 2 back.
  grid1_pana_la_bara(*this);
  StatusBar1->setPanelText(2, QStringLiteral("Câmpuri nule în tabel!"));
  Timer2->setEnabled(false);
  afis_sta_1();
  StatusBar1->setVisible(true);
  return false;
}

// Working display: grid 1 in the upper half, the wait frame under it.
void Form2::afisare_cautare_corespondente() {
  Frame4->setVisible(false);
  Frame4->repaint();
  grid1_jumatate_sus(*this);
  repaint();
  if (Frame5->isVisibleTo(this)) return;
  ui::setTop(Frame5, ui::top(TDBGrid1) + ui::height(TDBGrid1));
  ui::setTop(Label1, (ui::height(Frame5) - ui::height(Label1)) / 2);
  Frame5->setVisible(true);
  Frame5->raise();
  Frame5->repaint();
}

// Where grid 2 stands once this run for grid 1's record `id` has its result. Grid 2 holds
// the matches of that same record (it is matched again: read again changed, the fields,
// the order): the match the user stood on, on its line, while it is still among the
// matches. After a command on grid 2 took that match away (`dupaComanda`): the match that
// followed it (the one before it at the end). Nothing, the first match, for another
// record's matches. Grid 2 is hidden meanwhile.
std::optional<Form2::LocCorespondenta> Form2::locul_corespondentei(qlonglong id, bool dupaComanda) {
  const bool vizibil = TDBGrid2->isVisibleTo(this);
  Recordset& r2 = Data2->recordset();
  std::optional<LocCorespondenta> loc;
  if (corespondente_pentru == id && !Data2->recordSource().isEmpty() && r2.isOpen() && r2.hasCurrentRecord())
    loc = LocCorespondenta{id_curent(r2), r2.absolutePosition() - TDBGrid2->firstRow()};
  Frame4->setVisible(false);
  TDBGrid2->setVisible(false);
  if (loc && dupaComanda) {
    if (vizibil && r2.recordCount() > 1) {
      r2.moveNext();
      if (r2.eof()) {
        r2.moveLast();
        r2.movePrevious();
      }
      loc->id = id_curent(r2);
    } else {
      loc.reset();
    }
  }
  repaint();
  return loc;
}

// Grid 2's query for the record `id`, in the heading sort or the saved order. A query that
// cannot be built or run stops the run (a failed read said, grid 2 emptied: never the
// matches of another record, never "no match"); false then.
bool Form2::interogheaza_corespondente(qlonglong id) {
  const QString O = tabel_opus(tabel_nume);
  const std::optional<BoundSql> fraza = fraza_corelatie(tabel_nume, lista_campuri_conexiune, id, xxxanulate->isItemChecked());
  if (!fraza) {
    Timer2->setEnabled(false);
    return false;
  }
  my_sql2 = *fraza;
  Data2->setDatabaseName(cale_baza_date);
  Data2->setConnect(kConectareDao);
  platform::db::RecordSource sursa{my_sql2.sql, my_sql2.params};
  std::optional<QString> ordineColoana;
  if (!coloana_sortare_2.isEmpty()) ordineColoana = ordonare_coloana(coloana_sortare_2, var_sortare, O);
  if (ordineColoana) {
    sursa.text += *ordineColoana + ";";
  } else if (const std::optional<QString> o = ordine_sortare(); o && !o->isEmpty()) {
    if (const std::optional<QString> p = ordine_sortare_prefix(O)) sursa.text += " order by " + *p;
  } else {
    sursa.text += ";";
  }
  Data2->setRecordSource(sursa);
  if (!Data2->refresh()) {
    const platform::db::DbError eroare = Data2->lastError();
    Data2->closeRecordset();
    data2_inreg_dst = 0;
    TDBGrid2->setVisible(false);
    xxutilc->setVisible(false);
    Frame5->setVisible(false);
    Frame4->setVisible(false);
    Timer2->setEnabled(false);
    // The status names no matches that grid 2 does not show.
    afis_sta_1();
    raporteaza_citire_esuata(eroare);
    return false;
  }
  if (ordineColoana) marcheaza_coloana_sortata(*TDBGrid2, var_sortare, coloana_sortare_2);
  data2_inreg_dst = Data2->recordset().recordCount();
  Frame5->setVisible(false);
  Frame5->repaint();
  return true;
}

// The status bar's count and grid 2's caption, by the record's code, else its client.
void Form2::legende_corespondente(const Recordset& r1) {
  const QString cod = r1.value(6).toString();
  const QString client = r1.value(2).toString();
  QString pentru;
  if (!cod.isEmpty())
    pentru = QStringLiteral("ptr codul '") + cod + "'";
  else if (!client.isEmpty())
    pentru = QStringLiteral("ptr clientul '") + client + "'";
  else
    pentru = QStringLiteral("ptr înregistrarea selectatã");
  StatusBar1->setPanelText(1, nume_vedere() + ": " + QString::number(r1.recordCount()) + " / Corespondente " +
                                  pentru + ": " + QString::number(data2_inreg_dst, 'f', 0));
  TDBGrid2->setCaption(QStringLiteral("Corespondente ") + pentru);
  vizibilitate_grid2();
  if (data2_inreg_dst == 0) Frame4->setVisible(false);
}

// Both grids' number formats, grid 2's stored widths, the grids' pop-up items.
void Form2::formateaza_grilele_corelatiei(const Recordset& r1) {
  formateaza_coloane_numerice(*TDBGrid1);
  formateaza_coloane_numerice(*TDBGrid2);
  for (int k = 0; k < TDBGrid2->columnCount() && k < static_cast<int>(latimi_coloane_3.size()); ++k)
    if (latimi_coloane_3[static_cast<size_t>(k)].isValid()) TDBGrid2->column(k)->setWidth(latimi_coloane_3[static_cast<size_t>(k)]);
  xxutilv->setVisible(r1.hasRows());
  xxutilc->setVisible(data2_inreg_dst != 0);
}

// Grid 2 under grid 1: hidden without matches; else grid 1 in the upper half, grid 2 shown
// on its first match, or on the match of `loc` on its line when it is among them.
void Form2::aseaza_grid2(const std::optional<LocCorespondenta>& loc) {
  auto sub_grid1 = [this] {
    const DreptunghiTwips g2 = pozitie_grid2(
        {ui::left(TDBGrid1), ui::top(TDBGrid1), ui::width(TDBGrid1), ui::height(TDBGrid1)}, ui::height(this),
        ui::height(StatusBar1));
    ui::setLeft(TDBGrid2, g2.left);
    ui::setTop(TDBGrid2, g2.top);
    ui::setWidth(TDBGrid2, g2.width);
    ui::setHeight(TDBGrid2, g2.height);
  };
  if (data2_inreg_dst == 0) {
    Frame4->setVisible(false);
    TDBGrid2->setVisible(false);
    sub_grid1();
    return;
  }
  ui::setTop(TDBGrid1, ui::top(Frame3) + 50);
  grid1_jumatate_sus(*this);
  sub_grid1();
  formatare_coloane_tabel(*TDBGrid1, *Data1);
  if (coloana_sortare_2.isEmpty()) pune_bmp_in_header(TDBGrid2);
  Recordset& r2 = Data2->recordset();
  r2.moveFirst();
  formatare_coloane_tabel(*TDBGrid2, *Data2);
  TDBGrid2->setVisible(true);
  Frame4->setVisible(true);
  if (!loc || !r2.findFirst({r2.fieldName(0), loc->id, Criterion::Equal})) {
    r2.moveFirst();
    return;
  }
  const int linie = std::clamp(loc->linie, 0, std::max(0, TDBGrid2->visibleRows() - 1));
  TDBGrid2->setFirstRow(std::max(0, r2.absolutePosition() - linie));
}

// Grid 1 back on the matched record (the formatting moved it to the first), over the
// rows it showed: a record in sight stays on its line. The record noted as matched.
void Form2::revino_pe_inregistrarea_corelata(qlonglong id, int primulRand) {
  Recordset& r1 = Data1->recordset();
  TDBGrid1->setFirstRow(primulRand);
  revino_la_inregistrare(r1, id);
  Form_Resize();
  if (!Picture22->isVisibleTo(this)) {
    Frame7->setVisible(false);
    Frame7->repaint();
    Picture22->setVisible(true);
    repaint();
  }
  ui::leaveKeyboardAt(TDBGrid1);
  ultima_linie_sel = id_curent(r1);
}

bool Form2::grid1_pe_inregistrarea_corelata() {
  if (Check2->value() == 0 || !corelata) return false;
  const Recordset& r1 = Data1->recordset();
  return id_inregistrare(r1) == corelata->id && rand_curent(r1) == corelata->rand;
}

bool Form2::este_corelata(std::optional<qlonglong> id) const { return id && corelata && corelata->id == *id; }

void Form2::corelata_disparuta(std::optional<qlonglong> id) {
  if (!id || id_inregistrare(Data1->recordset()) == id) return;
  corelata.reset();
  TDBGrid2->setVisible(false);
  TDBGrid2->setCaption(QString());
  Frame4->setVisible(false);
  propozitie_tranzactie.clear();
  Frame4->setToolTip(QString());
  Timer2->setEnabled(true);
}

// Off the matched record the frame goes (grid 2 still shows that record's matches, under
// its caption); back on it, the frame returns while grid 2 is shown. The matched record
// read again as another (saved in the detail window, changed by another workstation): grid
// 2 holds the matches of what it was, so the matching runs again for it as it is stored.
void Form2::grid1_mutat() {
  if (corelata && Check2->value() != 0) {
    const Recordset& r1 = Data1->recordset();
    if (id_inregistrare(r1) == corelata->id && rand_curent(r1) != corelata->rand) {
      corelata.reset();
      ultima_linie_sel = -1;
      Timer2->setEnabled(true);
    }
  }
  if (!grid1_pe_inregistrarea_corelata()) {
    Frame4->setVisible(false);
    propozitie_tranzactie.clear();
    Frame4->setToolTip(QString());
  } else if (TDBGrid2->isVisibleTo(this) && Data2->recordset().hasRows()) {
    Frame4->setVisible(true);
  }
}

// Grid 2's columns shown or hidden by table lista, once grid 1 and grid 2 both have rows.
void Form2::vizibilitate_grid2() {
  if (!Data1->recordset().hasRows() || !Data2->recordset().hasRows() || Data2->recordSource().isEmpty()) return;
  const std::optional<std::vector<bool>> vizibile = citeste_lista();
  if (!vizibile) return;
  Form_Resize();
  for (int i = 0; i < TDBGrid2->columnCount(); ++i)
    TDBGrid2->column(i)->setVisible(i >= static_cast<int>(vizibile->size()) || (*vizibile)[static_cast<size_t>(i)]);
}

// ---- Into and out of the correlation mode ----

void Form2::Check2_Click() {
  TDBGrid2->setVisible(false);
  if (Check2->value() == 1) {
    // The correlation mode whichever way it is entered: the criteria panel gives way to the
    // matching fields, grid 1 in the upper half at their right.
    Frame3->setVisible(false);
    asezare_lista_campuri();
    List1->setVisible(true);
    Label4->setVisible(true);
    Timer2->setEnabled(true);
    Form_Resize();
  } else {
    Frame3->setVisible(true);
    Frame3->repaint();
    TDBGrid1->setVisible(true);
    TDBGrid2->setVisible(false);
    List1->setVisible(false);
    Label4->setVisible(false);
    Frame4->setVisible(false);
    // The mode is off whichever way it was entered: grid 2's menu goes with grid 2, and
    // after F11 the menus and the criteria toolbar are the search's again (F11 had made them
    // the mode's: "Potrivire tranzactii" in place of "Cãutare").
    xxutilc->setVisible(false);
    if (xcor->isItemChecked()) {
      xcor->setItemChecked(false);
      meniuri_corelatii(false);
    }
    // Grid 2 is gone with the mode: coming back to it matches the current row again, even
    // the row matched last, so that its matches and "Executa tranzactia" are shown.
    ultima_linie_sel = -1;
    corelata.reset();
    // The status bar names no matches any more: the view and its count in their place.
    if (StatusBar1->panelText(1).contains(QStringLiteral(" / Corespondente "))) afis_sta_1();
    Form_Resize();
  }
}

// The matching fields' place in the correlation mode, whatever ran before: "&Detaliere"
// unticked (by "An&ulare", F11 off, every search) moves them beside the criteria panel,
// which this mode hides; they stand at the left edge, grid 1 at their right.
void Form2::asezare_lista_campuri() {
  ui::setLeft(List1, 0);
  ui::setLeft(Label4, 0);
  ui::setTop(List1, ui::top(Label4) + ui::height(Label4) + 50);
  ui::setWidth(List1, ui::width(Label4));
  ui::setHeight(List1, (ui::height(Picture22) - ui::top(List1)) / 2);
}

void Form2::corelatii_direct() {
  if (!xcor->isItemChecked()) {
    xdet->setItemChecked(true);
    Check3->setValue(1);
    xcor->setItemChecked(true);
    List1->setVisible(false);
    Label4->setVisible(false);
    Frame4->setVisible(false);
    Check2->setValue(1);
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

void Form2::xcor_Click() {  // "Corelatii"
  if (!conexiune_stabilita()) return;
  if (detaliu_deschis()) return;
  const qlonglong randul = id_curent(Data1->recordset());
  Picture22->setVisible(false);
  ultima_linie_sel = -1;
  corelatii_direct();
  ultima_linie_sel = -1;
  TDBGrid1->setVisible(false);
  TDBGrid2->setVisible(false);
  repaint();
  const bool pornit = Check2->value() == 1;
  ui::setLeft(TDBGrid1, pornit ? ui::width(List1) + 100 : 0);
  if (!pornit) {
    Command2_Click();
    xxutlxxx->setVisible(true);
    TDBGrid2->setVisible(false);
    Frame3->setVisible(true);
    Picture22->setVisible(true);
    ui::setTop(TDBGrid1, ui::top(Frame3) + ui::height(Frame3) + 50);
    Form_Resize();
  } else {
    Frame3->setVisible(false);
    ui::setTop(TDBGrid1, ui::top(Frame3) + 50);
    grid1_jumatate_sus(*this);
  }
  ui::setWidth(TDBGrid1, ui::width(this) - 100 - ui::left(TDBGrid1));
  TDBGrid1->setVisible(true);

  const bool mod = xcor->isItemChecked();
  meniuri_corelatii(mod);

  StatusBar1->setPanelText(1, nume_vedere() + ": " +
                                  QString::number(Data1->recordset().isOpen() ? Data1->recordset().recordCount() : 0));
  Picture22->setVisible(true);
  xcor->setEnabled(true);
  xpre2->setEnabled(true);
  repaint();
  if (!List1->isVisibleTo(this)) {
    revino_la_inregistrare(Data1->recordset(), randul);
  } else {
    Frame3->setVisible(false);
    Frame3->repaint();
    asezare_lista_campuri();
    Label4->setVisible(true);
    repaint();
  }
  if (mod)
    for (MenuItem* m : {xxoptranz, xdeletelinie, xanulare_linie, xpre2}) m->setEnabled(false);
  if (auto it = Check1.find(3); it != Check1.end() && it->second->isVisibleTo(this)) ui::leaveKeyboardAt(it->second);
}

void Form2::meniuri_corelatii(bool mod) {
  for (MenuItem* m : {xxoptranz, xdeletelinie, xanulare_linie, xdet, xpre2}) m->setEnabled(!mod);
  xdet->setItemChecked(false);
  xcor->setEnabled(true);
  xxutilv->setVisible(!mod);
  xxutilc->setVisible(mod);
  xxxpotritranzqq->setVisible(mod);
  xxxcautarexxx3->setVisible(!mod);
  if (!mod) xxutlxxx->setVisible(true);
  asxToolbar2->button(1)->setVisible(!mod);
  asxToolbar2->button(2)->setVisible(mod);
}

// xdet_Click, the detailed view of grid 1: hand_over.cpp.

void Form2::xxxpotritranzqq_Click() {  // "Corelatii"
  if (List1->isVisibleTo(this)) StatusBar1->setPanelText(2, QString());
  ultima_linie_sel = -1;
  TDBGrid2->setVisible(false);
  grid1_jumatate_sus(*this);
  Timer2->setEnabled(true);
  ultima_linie_sel = -1;
}

// ---- The matching-field list ----

void Form2::List1_ItemCheck(int item) {
  // At most one price and one price per square metre.
  for (const auto& grup : {std::array<int, 3>{4, 5, 6}, std::array<int, 3>{16, 17, 18}}) {
    if (std::find(grup.begin(), grup.end(), item) == grup.end() || !List1->isChecked(item)) continue;
    for (int altul : grup)
      if (altul != item) List1->setChecked(altul, false);
  }
  for (int i = 0; i < List1->listCount(); ++i) {
    if (!List1->isChecked(i)) continue;
    StatusBar1->setPanelText(2, QString());
    break;
  }
  ultima_linie_sel = kMarcajCampuriSchimbate;
}

void Form2::List1_KeyDown(int& keyCode, int) {
  if (keyCode != 13) return;
  xxxpotritranzqq_Click();
  ui::leaveKeyboardAt(List1);
}

void Form2::List1_MouseDown(int button, int, double, double) {
  if (button == 2) ui::popupMenu(cccccccc);
}

void Form2::dfgfdgggg_Click() {  // "Deselecteazã toate criteriile"
  for (int i = 0; i < List1->listCount(); ++i) List1->setChecked(i, false);
}

void Form2::Label4_DblClick() {
  dfgfdgggg_Click();
  StatusBar1->setVisible(true);
}

void Form2::Option3_Click() {
  for (QWidget* w : std::initializer_list<QWidget*>{TDBGrid1, TDBGrid2, List1, Label4}) w->setVisible(false);
  xcor->setEnabled(false);
}

void Form2::Option4_Click() {
  xcor->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{TDBGrid1, TDBGrid2, List1, Label4}) w->setVisible(false);
}
