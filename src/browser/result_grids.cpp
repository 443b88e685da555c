// Both result grids: their construction with the matching list and the frames beside
// them; the heading sorts, the column widths and their files, the double click that opens
// a record, the clicks and keys that start the row timers, the pop-up menus; the visible
// columns, the any-value pictures, the column sets of the property kinds and the
// compaction of the sorted column.
#include <QEvent>
#include <QScrollBar>
#include <QTableView>

#include "browser/browser_window.h"
#include "data/grid_columns.h"
#include "data/record_loading.h"
#include "data/sort_headings.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/visible_columns.h"
#include "detail/detail_window.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "search/bound_sql.h"
#include "search/search_statement.h"
#include "platform/ui/keyboard_after_command.h"

using namespace platform::ui;
namespace ui = platform::ui;
using platform::grid::DataGrid;

namespace {

// Columns never merged: ID and cod.
constexpr int kColoanaId = 0;
constexpr int kColoanaCod = 6;

// A grid's query with an ORDER BY appended, its bound values kept.
platform::db::RecordSource cu_ordine(const BoundSql& sql, const QString& ordine) {
  return {sql.sql + ordine, sql.params};
}

// Merges equal neighbours of the column (display only), its text centred vertically.
void compacteaza(DataGrid* grid, int coloana) {
  if (coloana == kColoanaId || coloana == kColoanaCod) return;
  if (platform::grid::Column* c = grid->column(coloana)) {
    c->setMerge(true);
    c->setVerticalAlignment(platform::grid::kVAlignCenter);
  }
}


// The caption of a clicked column, or nothing: no such column, or a long-text column,
// refused with its message.
std::optional<QString> coloana_de_sortat(DataGrid* grid, int c) {
  platform::grid::Column* coloana = grid->column(c);
  if (coloana == nullptr) return std::nullopt;
  const QString refuz = refuz_sortare(coloana->caption());
  if (!refuz.isEmpty()) {
    platform::MsgBox(refuz, platform::vbCritical, QStringLiteral("STOP"));
    return std::nullopt;
  }
  return coloana->caption();
}

// The layout after a heading sort: the stored widths (of the hidden columns too when
// asked), the eleven formats, rows as high as their text in print, the merge of the sorted
// column while compaction is on, the value display.
void dupa_sortare(DataGrid* grid, platform::db::DataControl* data, const latimi_coloane_t& latimi, bool siAscunse,
                  int c, bool compactare) {
  for (int i = 0; i < grid->columnCount() && i < static_cast<int>(latimi.size()); ++i) {
    platform::grid::Column* col = grid->column(i);
    if (latimi[static_cast<size_t>(i)].isValid() && (siAscunse || col->visible()))
      col->setWidth(latimi[static_cast<size_t>(i)]);
  }
  formateaza_coloane_numerice(*grid);
  grid->printInfo().variableRowHeight = true;
  if (compactare) compacteaza(grid, c);
  formatare_coloane_tabel(*grid, *data);
}

void la_prima_coloana(DataGrid* grid) {
  if (QTableView* v = grid->view()) v->horizontalScrollBar()->setValue(0);
}

// A one-shot timer of the window that another part of it creates (the row change, the
// transaction caption): enabled when it is there.
void porneste(QObject* window, const char* nume, bool on = true) {
  if (auto* t = ui::findControl<Timer>(window, QLatin1String(nume))) t->setEnabled(on);
}

// Grid 1's focus: Enter in the grid must not start a search.
class FocusGrila1 : public QObject {
 public:
  explicit FocusGrila1(Form2* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) form_->TDBGrid1_GotFocus();
    if (e->type() == QEvent::FocusOut) form_->TDBGrid1_LostFocus();
    return false;
  }

 private:
  Form2* form_;
};

}  // namespace

void Form2::construieste_tabele() {
  Label4 = ui::create<Label>(Picture22, "Label4");
  Label4->setCaption(QStringLiteral("Câmpuri de tranzactie"));
  ui::move(Label4, 0, 900, 2500, 255);
  Label4->setVisible(false);
  List1 = ui::create<ListBox>(Picture22, "List1");
  List1->setCheckBoxes(true);
  List1->setVisible(false);
  Frame4 = ui::create<Frame>(Picture22, "Frame4");
  Frame4->setCaption(QStringLiteral("Executa tranzactia"));
  ui::move(Frame4, 0, 0, 2500, 852);
  Frame4->setVisible(false);
  Command3 = ui::create<CommandButton>(Frame4, "Command3");
  Command3->setToolTip(QStringLiteral("Executã tranzactia"));
  ui::move(Command3, 120, 300, 2200, 450);

  TDBGrid1 = ui::create<platform::grid::DataGrid>(Picture22, "TDBGrid1");
  TDBGrid1->setDataSource(Data1);
  TDBGrid1->setVisible(false);
  TDBGrid2 = ui::create<platform::grid::DataGrid>(Picture22, "TDBGrid2");
  TDBGrid2->setDataSource(Data2);
  TDBGrid2->setVisible(false);
  for (DataGrid* g : {TDBGrid1, TDBGrid2}) g->setLayoutRoutine([this](DataGrid& grid) { dupa_reinterogare(grid); });
  connect(TDBGrid1, &DataGrid::HeadClick, this, &Form2::TDBGrid1_HeadClick);
  connect(TDBGrid1, &DataGrid::ColResize, this, &Form2::TDBGrid1_ColResize);
  connect(TDBGrid1, &DataGrid::DblClick, this, &Form2::TDBGrid1_DblClick);
  connect(TDBGrid1, &DataGrid::Click, this, &Form2::TDBGrid1_Click);
  connect(TDBGrid1, &DataGrid::KeyDown, this, &Form2::TDBGrid1_KeyDown);
  connect(TDBGrid1, &DataGrid::KeyUp, this, &Form2::TDBGrid1_KeyUp);
  connect(TDBGrid1, &DataGrid::MouseDown, this, &Form2::TDBGrid1_MouseDown);
  if (QTableView* v = TDBGrid1->view()) v->installEventFilter(new FocusGrila1(this));
  connect(TDBGrid2, &DataGrid::HeadClick, this, &Form2::TDBGrid2_HeadClick);
  connect(TDBGrid2, &DataGrid::ColResize, this, &Form2::TDBGrid2_ColResize);
  connect(TDBGrid2, &DataGrid::Click, this, &Form2::TDBGrid2_Click);
  connect(TDBGrid2, &DataGrid::KeyUp, this, &Form2::TDBGrid2_KeyUp);
  connect(TDBGrid2, &DataGrid::MouseDown, this, &Form2::TDBGrid2_MouseDown);

  Frame5 = ui::create<Frame>(Picture22, "Frame5");
  ui::move(Frame5, 0, 0, 4000, 660);
  Frame5->setVisible(false);
  Label1 = ui::create<Label>(Frame5, "Label1");
  Label1->setCaption(QStringLiteral("Asteptati! Procesare date..."));
  ui::move(Label1, 200, 200, 3600, 255);
  Label2 = ui::create<Label>(Frame5, "Label2");
  Label2->setCaption(QStringLiteral("Asteptati! Acum sunt actualizate datele ..."));
  ui::move(Label2, 200, 200, 3600, 255);
  Label2->setVisible(false);
}

void Form2::pune_bmp_in_header(QWidget* grid) {
  auto* g = qobject_cast<platform::grid::DataGrid*>(grid);
  if (g == nullptr) return;
  sterge_marcaje_sortare(*g);
  marcheaza_coloane_sortate(*g);
}

// ---- Visible columns, widths, formats ----

// Every re-query of a grid rebuilds its columns: whatever path re-queried it (a search, a
// re-sort from "Criterii de sortare", the detail window's close ...), the measure and price
// columns keep their two decimals, the any-value markers their texts ("<ORICE>",
// "INTERMEDIAR"), the small numeric columns their centring, and while "Compactare coloanã
// sortatã" is ticked the grid's sorted column stays merged.
void Form2::dupa_reinterogare(DataGrid& grid) {
  formateaza_coloane_numerice(grid);
  afisare_marcaje_coloane(grid);
  if (compactare_x != nullptr && compactare_x->isItemChecked())
    compacteaza(&grid, &grid == TDBGrid1 ? ultima_col_comp : ultima_col_comp2);
}

void Form2::autofit_tabel() {
  if (Data1->recordset().hasRows() && !Data2->recordSource().isEmpty()) {
    aplica_lista(TDBGrid2, latimi_coloane_3);
    la_prima_coloana(TDBGrid2);
    formateaza_coloane_numerice(*TDBGrid2);
  }
  aplica_lista(TDBGrid1, latimi_coloane_2);
  la_prima_coloana(TDBGrid1);
  formateaza_coloane_numerice(*TDBGrid1);
}

void Form2::autofit_tabel1() {
  if (!Data1->recordset().hasRows() || Data2->recordSource().isEmpty() || !Data2->recordset().hasRows()) return;
  const std::optional<std::vector<bool>> lista = citeste_lista();
  Form_Resize();
  if (lista) vizibilitate_din_lista(*TDBGrid2, *lista);
  check_img();
}

void Form2::check_img() {
  // One style, its picture read again from the program folder; a missing picture leaves
  // the style without one.
  for (DataGrid* g : {TDBGrid1, TDBGrid2}) {
    platform::grid::Style* st = g->style(QStringLiteral("Checkit"));
    if (st == nullptr) st = g->addStyle(QStringLiteral("Checkit"));
    if (st == nullptr) continue;
    st->loadForegroundPicture(platform::resolveInFolder(platform::programFolder(), QStringLiteral("Checkit.bmp")));
    st->setPicturePosition(platform::grid::kPictureOnly);
    // Set once per column: every matching run applies it again without adding another.
    for (const char* nume : {"zona", "strada", "confort", "structura"})
      if (platform::grid::Column* c = g->column(QLatin1String(nume)))
        c->setRegexCellStyle(platform::grid::kCellNormal, QStringLiteral("Checkit"), QStringLiteral("<ORICE>"));
  }
}

void Form2::autofit_tabel_ok_1() { potriveste_coloane_lista(*TDBGrid1); }

void Form2::autofit_tabel_ok_2() { potriveste_coloane_lista(*TDBGrid2); }

void Form2::xxredim_Click() {  // "Redimensionare tabel"
  if (!detaliu_deschis()) autofit_tabel_ok_1();
}

void Form2::xredim2_Click() {  // "Redimensionare tabel"
  if (!detaliu_deschis()) autofit_tabel_ok_2();
}

void Form2::xdimstand_Click() {  // "Dimensiune standard coloanã"
  if (detaliu_deschis()) return;
  if (!Data1->recordSource().isEmpty()) latimi_standard(*TDBGrid1, QStringLiteral("set2.txt"));
  if (!Data2->recordSource().isEmpty()) latimi_standard(*TDBGrid2, QStringLiteral("set3.txt"));
}

// ---- Sort marks ----

void Form2::insert_pict(DataGrid* grid, const QString& directie, const QVariant& coloana) {
  if (grid == nullptr) return;
  // Here only "DESC" (any case) means descending; the mark itself is the offers window's.
  const QString sens = directie.toUpper() == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
  platform::grid::Column* c = coloana.typeId() == QMetaType::QString ? grid->column(coloana.toString())
                                                                      : grid->column(coloana.toInt());
  if (c != nullptr) marcheaza_coloana(*c, sens);
}

// ---- Grid 1 ----

void Form2::TDBGrid1_HeadClick(int c) {
  if (!conexiune_stabilita()) return;
  if (!Data1->recordset().hasRows()) return;
  ultima_col_comp = static_cast<int16_t>(c);
  platform::db::Recordset& rs = Data1->recordset();
  const std::optional<qlonglong> id = id_inregistrare(rs);
  const std::optional<QString> caption = coloana_de_sortat(TDBGrid1, c);
  if (!caption) return;
  TDBGrid1->setVisible(false);
  // Only a column of the offer/request row, with ASC or DESC, enters the ORDER BY.
  const std::optional<QString> ordine = ordonare_coloana(rs.fieldName(c), var_sortare);
  if (ordine && !my_sql.isEmpty()) {
    Data1->setRecordSource(cu_ordine(my_sql, *ordine));
    Data1->refresh();
  }
  autofit_tabel();
  dupa_sortare(TDBGrid1, Data1, latimi_coloane_2, true, c, compactare_x->isItemChecked());
  revino_la_inregistrare(Data1->recordset(), id);
  TDBGrid1->setVisible(true);
  coloana_sortare_1 = *caption;
  insert_pict(TDBGrid1, var_sortare, *caption);
}

void Form2::TDBGrid1_ColResize(int, int&) { latimi_dupa_redimensionare(*TDBGrid1, QStringLiteral("set2.txt")); }

void Form2::TDBGrid1_DblClick() {
  if (!conexiune_stabilita()) return;
  if (!Data1->recordset().hasRows() || xcor->isItemChecked() || detaliu_deschis()) return;
  Form7& f7 = ui::form<Form7>();
  f7.setState(vbNormal);
  ui::setTop(Frame5, ui::top(Frame3) + ui::height(Frame3) + 50);
  Frame5->setVisible(true);
  Frame5->repaint();
  arata_detaliul();
}

// The current row loaded into the detail window, shown over the disabled browser; the
// detail window gives the browser back when it closes, whichever way (Form7::Command2_Click).
void Form2::arata_detaliul() {
  Form7& f7 = ui::form<Form7>();
  f7.verif_daca_am_sters_delete = false;
  // The title names the record shown, however it was opened: by its code, else by its
  // client.
  const platform::db::Recordset& rs = Data1->recordset();
  QString titlu = QStringLiteral("Detaliere date");
  for (int i : {kColoanaCod, 2}) {
    const QString valoare = rs.value(i).toString();
    platform::grid::Column* c = TDBGrid1->column(i);
    if (valoare.isEmpty() || c == nullptr) continue;
    titlu = QStringLiteral("Detaliere date ") + c->caption().toLower() + u' ' + valoare;
    break;
  }
  f7.setCaption(titlu);
  f7.prel();
  f7.Campuri->paritate();
  f7.StatusBar1->setPanelText(1, QString());
  f7.show();
  setEnabled(false);
  if (auto* cod = ui::findControl<ComboBox>(&f7, QStringLiteral("Combo1(2)"))) ui::leaveKeyboardAt(cod);
}

void Form2::TDBGrid1_Click() {
  if (!Data1->recordset().hasRows()) return;
  Timer2->setEnabled(true);
  porneste(this, "Timer6");
}

void Form2::TDBGrid1_KeyDown(int& keyCode, int) {
  if (!Data1->recordset().hasRows()) return;
  numar_img_gas();
  if (keyCode == 13) Timer2->setEnabled(true);
}

void Form2::TDBGrid1_KeyUp(int&, int) { porneste(this, "Timer6"); }

void Form2::TDBGrid1_GotFocus() { setDefaultButton(nullptr); }

void Form2::TDBGrid1_LostFocus() { setDefaultButton(Command1); }

void Form2::TDBGrid1_MouseDown(int button, int, double, double) {
  if (button != 2 || !Data1->recordset().hasRows()) return;
  ascunde_vechi();
  menu_vz_xxx();
  ui::popupMenu(xxutilv);
}

// ---- Grid 2 ----

void Form2::TDBGrid2_HeadClick(int c) {
  if (!conexiune_stabilita()) return;
  ultima_col_comp2 = static_cast<int16_t>(c);
  sortare_tabel2(c);
}

void Form2::sortare_tabel2(int c) {
  platform::db::Recordset& rs = Data2->recordset();
  const std::optional<qlonglong> id = id_inregistrare(rs);
  const std::optional<QString> caption = coloana_de_sortat(TDBGrid2, c);
  if (!caption) return;
  TDBGrid2->setVisible(false);
  // The matches come from the other table, named in front of the column.
  const QString tabel2 =
      tabel_nume.toLower() == QLatin1String("cumparari") ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
  const std::optional<QString> ordine = ordonare_coloana(rs.fieldName(c), var_sortare, tabel2);
  if (ordine && !my_sql2.isEmpty()) {
    Data2->setRecordSource(cu_ordine(my_sql2, *ordine + u';'));
    Data2->refresh();
  }
  if (const std::optional<std::vector<bool>> lista = citeste_lista()) vizibilitate_din_lista(*TDBGrid2, *lista);
  dupa_sortare(TDBGrid2, Data2, latimi_coloane_3, false, c, compactare_x->isItemChecked());
  TDBGrid2->setVisible(true);
  revino_la_inregistrare(Data2->recordset(), id);
  coloana_sortare_2 = *caption;
  insert_pict(TDBGrid2, var_sortare, *caption);
}

void Form2::TDBGrid2_ColResize(int, int&) { latimi_dupa_redimensionare(*TDBGrid2, QStringLiteral("set3.txt")); }

void Form2::TDBGrid2_Click() {
  if (!conexiune_stabilita() || !Data2->recordset().hasRows()) return;
  porneste(this, "Timer1", TDBGrid2->isVisibleTo(this));
  formateaza_coloane_numerice(*TDBGrid2);
  porneste(this, "Timer7");
}

void Form2::TDBGrid2_KeyUp(int&, int) {
  if (!conexiune_stabilita()) return;
  porneste(this, "Timer1");
  porneste(this, "Timer7");
}

void Form2::TDBGrid2_MouseDown(int button, int, double, double) {
  if (!conexiune_stabilita() || !Data2->recordset().hasRows()) return;
  insert_cod_in_meniu();
  if (button == 2) ui::popupMenu(xxutilc);
}

// ---- Column sets of the property kinds ----

void Form2::Timer9_Timer() {
  // The kind ticked in the criteria: the first selected item of its list.
  const auto bifa = Check1.find(9);
  const auto lista = List3.find(6);
  if (bifa != Check1.end() && bifa->second != nullptr && bifa->second->value() == 1 && lista != List3.end() &&
      lista->second != nullptr) {
    for (int i = 0; i < lista->second->listCount(); ++i) {
      if (!lista->second->isChecked(i)) continue;
      profil_coloane = lista->second->list(i);
      break;
    }
  }
  // The tests do not exclude each other: the last set applied is the one that stays.
  const QString p = profil_coloane.toLower();
  bool aplicat = false;
  auto contine = [&p](std::initializer_list<const char*> fragmente) {
    for (const char* f : fragmente)
      if (p.contains(QLatin1String(f))) return true;
    return false;
  };
  if (!p.isEmpty()) {
    if (contine({"aparta", "apt", "apartam", "cas", "vil", "camer", "garsonier"})) {
      coloane_vizibile(QStringLiteral("apt"));
      aplicat = true;
    }
    if (contine({"teren"})) {
      coloane_vizibile(QStringLiteral("teren"));
      aplicat = true;
    }
    if (contine({"spati"})) {
      coloane_vizibile(QStringLiteral("spatiu"));
      aplicat = true;
    }
  }
  if (!aplicat) coloane_vizibile(QStringLiteral("standard"));
  la_prima_coloana(TDBGrid1);
  la_prima_coloana(TDBGrid2);
  Timer9->setEnabled(false);
}

void Form2::profil_din_meniu(const QString& set, const QString& profil) {
  if (!conexiune_stabilita() || detaliu_deschis()) return;
  coloane_vizibile(set);
  profil_coloane = profil;
}

// "Coloane vizibile pentru terenuri"
void Form2::nrcmpteren_Click() { profil_din_meniu(QStringLiteral("teren"), QStringLiteral("teren")); }
// "Coloane vizibile pentru spatii"
void Form2::xxxvizspat_Click() { profil_din_meniu(QStringLiteral("spatiu"), QStringLiteral("spati")); }
// "Coloane vizibile pentru apt/garsoniere/case/vile"
void Form2::xxxvizcase_Click() { profil_din_meniu(QStringLiteral("apt"), QStringLiteral("apt")); }
// "Coloane vizibile standard"
void Form2::xxxxvizstand_Click() { profil_din_meniu(QStringLiteral("standard"), QStringLiteral("standard")); }

// ---- Compaction of the sorted column ----

void Form2::compactare_x_Click() {  // "Compactare coloanã sortatã"
  if (!detaliu_deschis()) my_compact();
}

void Form2::my_compact() {
  const bool pornit = !compactare_x->isItemChecked();
  compactare_x->setItemChecked(pornit);
  const bool grila2 = List1->isVisibleTo(this);
  for (int i = 0; i < TDBGrid1->columnCount(); ++i) {
    TDBGrid1->column(i)->setMerge(false);
    if (grila2)
      if (platform::grid::Column* c = TDBGrid2->column(i)) c->setMerge(false);
  }
  if (!pornit) {
    if (platform::grid::Column* c = TDBGrid1->column(ultima_col_comp))
      c->setAlignment(platform::grid::kAlignGeneral);
    return;
  }
  compacteaza(TDBGrid1, ultima_col_comp);
  if (grila2) compacteaza(TDBGrid2, ultima_col_comp2);
}
