// Form1: the day grid TDBGrid1. The day and search queries with their sort order and the
// sort marks of the headings; the grid's size against the entry panel; the column pass
// (visibility, widths, formats) and the width file; row heights; colours; the presets
// of visible columns; the windows of the sort and column settings.
#include <QDate>
#include <QScrollBar>
#include <QTableView>

#include "data/database_failure.h"
#include "data/field_list_window.h"
#include "data/grid_colours.h"
#include "data/grid_columns.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "data/sort_headings.h"
#include "data/sort_order.h"
#include "data/sort_window.h"
#include "data/visible_columns.h"
#include "data/visible_columns_window.h"
#include "offers/offers_window.h"
#include "platform/db/sql_literal.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

constexpr double kEcranMic = 7200;

}  // namespace

void Form1::creeaza_tabel() {
  TDBGrid1 = ui::create<platform::grid::DataGrid>(client(), "TDBGrid1");
  ui::move(TDBGrid1, 0, 4100, 15000, 4000);
  TDBGrid1->setDataSource(Data4);
  // Every re-query of the day grid (the day, a search, the refresh after a delete, a
  // re-sort) rebuilds its columns: their formats, markers and the sorted headings'
  // pictures come back on each road.
  TDBGrid1->setLayoutRoutine([this](platform::grid::DataGrid& g) {
    formate_numerice();
    afisare_marcaje_coloane(g);
    marcheaza_antete();
  });
  connect(TDBGrid1, &platform::grid::DataGrid::ColResize, this, &Form1::TDBGrid1_ColResize);
  connect(TDBGrid1, &platform::grid::DataGrid::HeadClick, this, &Form1::TDBGrid1_HeadClick);
  connect(TDBGrid1, &platform::grid::DataGrid::Click, this, &Form1::TDBGrid1_Click);
  connect(TDBGrid1, &platform::grid::DataGrid::KeyUp, this, &Form1::TDBGrid1_KeyUp);
  connect(TDBGrid1, &platform::grid::DataGrid::MouseDown, this, &Form1::TDBGrid1_MouseDown);

  Frame8 = ui::create<Frame>(client(), "Frame8");
  ui::move(Frame8, 0, 4100, 4200, 900);
  Label8 = ui::create<Label>(Frame8, "Label8");
  Label8->setCaption(QStringLiteral("Asteptati! Procesare date..."));
  Label8->setAlignment(Qt::AlignCenter);
  ui::move(Label8, 120, 300, 3960, 375);
  Frame8->setVisible(false);
}

void Form1::pregateste_tabel() {
  // Rows twice the standard height, as the checked "× 2" says.
  TDBGrid1->setAllowRowSizing(true);
  TDBGrid1->setRowHeight(0);
  TDBGrid1->setRowHeight(TDBGrid1->rowHeight() * 2);
  coloana_sortare_form1.clear();
  creeaza_stiluri_sortare(*TDBGrid1);
}

// ---- Queries and sort marks ----

bool Form1::incarca_date(const platform::db::RecordSource& sursa) {
  Data4->setRecordSource(sursa);
  if (Data4->refresh()) return true;
  // A query that fails shows no rows rather than the previous ones under a new caption.
  Data4->closeRecordset();
  return false;
}

void Form1::marcheaza_antete() {
  // The grid keeps a column's heading across re-queries: every mark is set anew.
  sterge_marcaje_sortare(*TDBGrid1);
  // The clicked column marks only when it ordered the rows (a known column).
  if (coloana_oferta_cunoscuta(coloana_sortare_form1))
    insert_pict(TDBGrid1, var_sortare, coloana_sortare_form1);
  else
    pune_bmp_in_header(TDBGrid1);
}

// " order by [column] ASC|DESC" for the clicked column when it is one of the offer/request
// columns; otherwise " order by " and table sort's list, or `implicit` when that is empty
// or cannot be read.
static QString ordine_grila(const QString& directie, const QString& implicit) {
  if (!coloana_sortare_form1.isEmpty()) {
    if (const std::optional<QString> c = coloana_oferta_cunoscuta(coloana_sortare_form1))
      return QStringLiteral(" order by [") + *c + QStringLiteral("] ") +
             (directie.toUpper() == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC"));
  }
  const std::optional<QString> lista = ordine_sortare();
  if (!lista || lista->isEmpty()) return implicit;
  return QStringLiteral(" order by ") + *lista;
}

void Form1::baga_bmp_in_col_si_sort_tabel() {
  zi_necitita_ = false;
  // Only the two tables of the entry panel can be named in the query.
  if (tabel_intrare_date != QLatin1String("vanzari") && tabel_intrare_date != QLatin1String("cumparari")) return;
  const QDate zi = DTPicker1->value().value_or(QDate::currentDate());
  // A day that cannot be read (another workstation holds the file) is said, never shown
  // as a day without records; a control not bound yet (the window's Load) reads nothing.
  const bool citita = incarca_date({QStringLiteral("select * from ") + tabel_intrare_date +
                                     QStringLiteral(" where data = DateValue(") +
                                     platform::db::sqlText(platform::shortDate(zi)) + QStringLiteral(")") +
                                     ordine_grila(var_sortare, QStringLiteral(" order by id desc")), {}});
  if (!citita && !Data4->databaseName().isEmpty()) {
    zi_necitita_ = true;
    raporteaza_citire_esuata(Data4->lastError());
  }
  // The day is read: its rates, refused earlier, are read again.
  if (citita && Campuri->paritate_necitita()) paritate();
  // A day or table loaded anew opens at its first columns ("data", "Client"), wherever the
  // grid was scrolled and whichever cell was current before: the hidden first column is
  // current, so the row moves that follow keep the grid at its left edge.
  TDBGrid1->setCol(0);
  TDBGrid1->view()->horizontalScrollBar()->setValue(0);
  platform::db::Recordset& rs = Data4->recordset();
  if (rs.hasRows()) rs.moveLast();
  marcheaza_antete();
}

bool Form1::baga_bmp_in_col_si_sort_tabel_cautare(const BoundSql& sql) {
  const bool incarcat = incarca_date({sql.sql + ordine_grila(var_sortare, QString()), sql.params});
  platform::db::Recordset& rs = Data4->recordset();
  if (rs.hasRows()) rs.moveLast();
  marcheaza_antete();
  return incarcat;
}

void Form1::pune_bmp_in_header(platform::grid::DataGrid* grid) {
  if (grid != nullptr) marcheaza_coloane_sortate(*grid);
}

void Form1::insert_pict(platform::grid::DataGrid* grid, const QString& directie, const QString& coloana) {
  if (grid != nullptr) marcheaza_coloana_sortata(*grid, directie, coloana);
}

// ---- Rows, caption and row items ----

void Form1::caption_zi() {
  const bool oferte = tabel_intrare_date.toLower() == QLatin1String("vanzari");
  const std::optional<QDate> zi = DTPicker1->value();
  const QString data = zi ? platform::Format(*zi, "dd/mmm/yyyy") : QString();
  const QString zi_text = (oferte ? QStringLiteral("Oferte din data de ") : QStringLiteral("Cereri din data de ")) + data;
  // A day that could not be read has no count.
  if (zi_necitita_) {
    TDBGrid1->setCaption(zi_text);
    return;
  }
  const int n = Data4->recordset().hasRows() ? Data4->recordset().recordCount() : 0;
  TDBGrid1->setCaption(zi_text + (oferte ? QString::fromUtf8("/Oferte gãsite: ") : QString::fromUtf8("/Cereri gãsite: ")) +
                       QString::number(n));
}

void Form1::articole_rand(bool activ) {
  for (MenuItem* m : {xprel, xxsterge, xxrap}) m->setEnabled(activ);
}

bool Form1::rand_tranzactionat_sau_anulat() const {
  const platform::db::Recordset& rs = Data4->recordset();
  if (!rs.hasCurrentRecord() || rs.fieldCount() < 11) return false;
  for (int pozitie : {rs.fieldCount() - 10, rs.fieldCount() - 11})
    if (rs.value(pozitie).toString().toLower() == QLatin1String("da")) return true;
  return false;
}


// ---- Heading click ----

void Form1::TDBGrid1_HeadClick(int colIndex) {
  if (!conexiune_stabilita()) return;
  platform::grid::Column* c = TDBGrid1->column(colIndex);
  if (c == nullptr) return;
  // The long texts cannot be sorted.
  const QString caption = c->caption();
  if (const QString refuz = refuz_sortare(caption); !refuz.isEmpty()) {
    platform::MsgBox(refuz, platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  // Only a column of the rows shown, named as the offer/request row names it, orders them.
  const platform::db::Recordset& rs = Data4->recordset();
  if (!rs.isOpen() || rs.fieldIndex(caption) < 0 || !coloana_oferta_cunoscuta(caption)) return;
  TDBGrid1->setVisible(false);
  DTPicker1->repaint();
  const std::optional<qlonglong> id = id_inregistrare(Data4->recordset());
  // The re-sorted rows stay where the user scrolled to click the heading.
  QScrollBar* orizontal = TDBGrid1->view()->horizontalScrollBar();
  const int pozitie = orizontal->value();
  coloana_sortare_form1 = caption;
  if (!my_sql_4.isEmpty())
    baga_bmp_in_col_si_sort_tabel_cautare(my_sql_4);
  else
    baga_bmp_in_col_si_sort_tabel();
  autofit_tabel();
  formate_numerice();
  show_tabel();
  revino_la_inregistrare(Data4->recordset(), id);
  orizontal->setValue(pozitie);
}

void Form1::formate_numerice() {
  formateaza_coloane_numerice(*TDBGrid1);
}

// "Sortare descrescãtoare" / "Sortare crescãtoare": the direction of the next heading sort.
void Form1::xxx2x1_Click() {
  var_sortare = QStringLiteral("DESC");
  xxx2x1->setItemChecked(true);
  xxx2x2->setItemChecked(false);
}

void Form1::xxx2x2_Click() {  // "Sortare crescãtoare"
  var_sortare = QStringLiteral("ASC");
  xxx2x2->setItemChecked(true);
  xxx2x1->setItemChecked(false);
}

void Form1::xxxsortx_Click() { ui::form<Form8>().show(); }  // "Sortare"

// ---- Size of the grid ----

void Form1::show_tabel() {
  const double interior = inaltime_interioara();
  const double bara = StatusBar1->isVisibleTo(this) ? ui::height(StatusBar1) : 0;
  const bool panou = Frame0->isVisibleTo(this);
  if (ui::screenHeight() > kEcranMic) {
    if (panou) {
      ui::setTop(TDBGrid1, ui::top(Frame0) + ui::height(Frame0));
      ui::setHeight(TDBGrid1, interior - ui::top(Frame0) - ui::height(Frame0) - bara);
    } else {
      ui::setHeight(TDBGrid1, interior - ui::top(TDBGrid1) - bara);
    }
    TDBGrid1->setVisible(true);
  } else if (panou) {
    TDBGrid1->setVisible(false);
    xacc->setEnabled(true);
  } else {
    ui::setTop(TDBGrid1, 0);
    ui::setHeight(TDBGrid1, interior - bara);
    TDBGrid1->setVisible(true);
  }
  if (panou) ui::leaveKeyboardAt(Combo1[2]);
}

// ---- Columns ----

void Form1::procesare_tabel() {
  platform::db::Recordset& rs = Data4->recordset();
  if (rs.hasRows()) rs.moveFirst();
  formateaza_coloane_numerice(*TDBGrid1);
}

void Form1::autofit_tabel() {
  // Table lista unreadable: the columns keep their visibility and widths.
  aplica_lista(TDBGrid1, latimi_coloane_1);
  TDBGrid1->setAllowRowSizing(true);
  TDBGrid1->printInfo().variableRowHeight = true;
  formateaza_coloane_numerice(*TDBGrid1);
  formatare_coloane_tabel(*TDBGrid1, *Data4);
}

void Form1::aplica_lista_vizibilitate() {
  const std::optional<std::vector<bool>> lista = citeste_lista();
  if (!lista) return;
  for (size_t i = 0; i < lista->size() && static_cast<int>(i) < TDBGrid1->columnCount(); ++i)
    TDBGrid1->column(static_cast<int>(i))->setVisible((*lista)[i]);
}

void Form1::TDBGrid1_ColResize(int, int&) {
  if (TDBGrid1->columnCount() >= 3) scrie_latimi_coloane(QStringLiteral("set1.txt"), *TDBGrid1);
  citeste_latimi_coloane(QStringLiteral("set1.txt"));
  if (test_conexiune() == QLatin1String("-2147467259")) return;
  aplica_lista_vizibilitate();
}

// "Dimensiune standard coloanã"
void Form1::fffff455_Click() {
  if (!Data4->recordSource().isEmpty()) {
    for (int i = 0; i < TDBGrid1->columnCount(); ++i) TDBGrid1->column(i)->setWidth(kLatimeStandardColoana);
  }
  if (TDBGrid1->columnCount() > 10) scrie_latimi_coloane(QStringLiteral("set1.txt"), *TDBGrid1);
  citeste_latimi_coloane(QStringLiteral("set1.txt"));
}

// "× 1" .. "× 4": k times the standard height, computed anew each time.
void Form1::linielat_Click(int k) {
  for (int i = 1; i <= 4; ++i) linielatxxx[i]->setItemChecked(i == k);
  TDBGrid1->setAllowRowSizing(true);
  TDBGrid1->setRowHeight(0);
  TDBGrid1->setRowHeight(static_cast<float>(TDBGrid1->rowHeight()) * static_cast<float>(k));
}

// "Redimensionare tabel": visibility from lista, the shown columns fitted to their texts.
void Form1::xxxredimxx_Click() {
  TDBGrid1->setVisible(true);
  Data2->setDatabaseName(cale_baza_date);
  Data2->setConnect(kConectareDao);
  Data2->setRecordSource(QStringLiteral("select * from lista"));
  // lista unreadable: the columns stay as they are.
  if (!Data2->refresh() || Data2->recordset().recordCount() == 0) return;
  platform::db::Recordset& rs = Data2->recordset();
  rs.moveFirst();
  for (int i = 0; i < TDBGrid1->columnCount(); ++i) {
    platform::grid::Column* c = TDBGrid1->column(i);
    if (i < rs.fieldCount() && !valoare_adevarata(rs.value(i))) {
      c->setVisible(false);
      continue;
    }
    c->setVisible(true);
    c->autoSize();
  }
}

void Form1::xlistacmp_Click() { Command7_Click(); }  // "Lista de câmpuri"

void Form1::Command7_Click() { ui::form<Form5>().show(); }

// ---- Colours ----

void Form1::alege_culoare(bool fundal) {
  cdl.setColor((fundal ? TDBGrid1->backColor() : TDBGrid1->foreColor()).toQColor());
  if (!cdl.showColor(this)) return;
  const platform::VbColor aleasa = platform::VbColor::fromQColor(cdl.color());
  if (fundal)
    TDBGrid1->setBackColor(aleasa);
  else
    TDBGrid1->setForeColor(aleasa);
  if (!scrie_culori_tabel(QStringLiteral("color1.txt"), *TDBGrid1)) {
    platform::MsgBox(QString::fromUtf8("Culorile tabelului nu au putut fi salvate în fisierul setari\\color1.txt!"),
                     platform::vbCritical, QStringLiteral("STOP"));
    return;
  }
  // What a later print restores.
  color1 = linie_culori(TDBGrid1->backColor(), TDBGrid1->foreColor());
}

void Form1::xxxcultab_Click() { alege_culoare(true); }  // "Tabel"

void Form1::xxxfontxxx_Click() { alege_culoare(false); }  // "Font"

// ---- Presets of visible columns ----

void Form1::preset_coloane(const QString& set, const QString& profil) {
  coloane_vizibile(set);
  profil_coloane = profil;
}

// "Coloane vizibile pentru terenuri"
void Form1::xxx_vezi1ybg_Click() { preset_coloane(QStringLiteral("teren"), QStringLiteral("teren")); }
// "Coloane vizibile pentru spatii"
void Form1::xxx_vezi2ybg_Click() { preset_coloane(QStringLiteral("spatiu"), QStringLiteral("spati")); }
// "Coloane vizibile pentru apt/garsoniere/case/vile"
void Form1::xxx_vezi3ybg_Click() { preset_coloane(QStringLiteral("apt"), QStringLiteral("apt")); }
// "Coloane vizibile standard"
void Form1::xxx_vezi4ybg_Click() { preset_coloane(QStringLiteral("standard"), QString()); }

void Form1::zzderrrrrrr_Click() { ui::form<Form11>().show(); }  // "Alegere coloane vizibile"
