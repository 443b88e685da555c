// Form99: the computation of the agent list, the heading sorts of both lists and the
// detail fill in Timer1's tick.
#include "data/database_failure.h"
#include "data/location.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/grid/data_grid.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"
#include "reports/agent_report_window.h"
#include "reports/period_plan.h"
#include "reports/report_window_common.h"

namespace ui = platform::ui;
using platform::Format;

namespace {

QString titlu_lista(const QString& captiune, const QDate& de_la, const QDate& pana_la) {
  return QString::fromUtf8("Listã oferte tranzactionate ") + captiune + QStringLiteral("din: ") + zi_raport(de_la) +
         QStringLiteral("-") + zi_raport(pana_la);
}

bool fara_agent(const QVariant& agent) { return !agent.isValid() || agent.isNull(); }

}  // namespace

// ---- "&Procesare date" ----

void Form99::Command1_Click() {
  // A database another workstation holds: the report cannot be read now, said at once.
  if (!conexiune_citire()) return;
  if (!perioada_cronologica(DTPicker1, DTPicker2)) return;
  const bool aratat1 = TDBGrid1->isVisibleTo(this);
  const bool aratat2 = TDBGrid2->isVisibleTo(this);
  TDBGrid2->setVisible(false);
  TDBGrid1->setVisible(false);

  const QDate de_la = zi_aleasa(DTPicker1);
  const QDate pana_la = zi_aleasa(DTPicker2);
  filtru_optiuni filtru = construieste_filtru(optiuni_bifate(List1));
  {
    platform::db::Database db;
    filtru.integral = db.open(Data1->databaseName()) && citire_integrala(db, QStringLiteral("vanzari"), de_la, pana_la);
  }
  const QVariantList parametri = parametri_perioada(de_la, pana_la, filtru);
  const platform::db::RecordSource anterioara = Data1->source();
  Data1->setRecordSource(sql_lista_agenti(1, QStringLiteral("DESC"), filtru), parametri);
  if (!Data1->refresh()) {
    // Never an empty list for a report that could not be read: said, and the window keeps
    // the list (and the period) it showed.
    const platform::db::DbError eroare = Data1->lastError();
    Data1->setRecordSource(anterioara);
    TDBGrid1->setVisible(aratat1);
    TDBGrid2->setVisible(aratat2);
    raporteaza_citire_esuata(eroare);
    return;
  }
  numar_lin_xxxretunutay = -1;
  de_la_ = de_la;
  pana_la_ = pana_la;
  filtru_ = filtru;
  parametri_lista_ = parametri;
  opt_of_lista = filtru_.conditie;
  opt_of_lista_cap = filtru_.captiune;

  // The totals of the list as read: the sums and counts of its rows.
  double suma = 0;
  qlonglong numar = 0;
  const platform::db::Recordset& rs = Data1->recordset();
  for (int r = 0; r < rs.recordCount(); ++r) {
    suma += rs.value(r, 1).toDouble();
    numar += rs.value(r, 2).toLongLong();
  }
  insert_pict(TDBGrid1, QStringLiteral("DESC"), QStringLiteral("Valoare EURO tranzactii"));
  aseaza_lista_agenti({QStringLiteral("Total"), Format(suma, kFormatValoare),
                       Format(static_cast<double>(numar), kFormatNumar)});
  TDBGrid1->setCaption(titlu_lista(opt_of_lista_cap, de_la_, pana_la_) + QString::fromUtf8(" grupatã pe agenti"));
  const bool are_agenti = rs.hasRows();
  xxxprintlista->setVisible(are_agenti);
  rrrfff->setVisible(are_agenti);
  TDBGrid1->setVisible(true);
  TDBGrid1->update();
  var_sortarenew = QStringLiteral("DESC");
  if (are_agenti) {
    Timer1->setEnabled(true);
  } else {
    xxxprittranz->setVisible(false);
  }
}

// Footers, formats and widths of the agent list (a re-query clears them).
void Form99::aseaza_lista_agenti(const QStringList& subsoluri) {
  for (int c = 0; c < 3; ++c)
    if (auto* col = TDBGrid1->column(c)) col->setFooterText(subsoluri.value(c));
  if (auto* col = TDBGrid1->column(1)) col->setNumberFormat(kFormatValoare);
  if (auto* col = TDBGrid1->column(2)) col->setNumberFormat(kFormatNumar);
  const double latime = ui::width(TDBGrid1) / 3 - 300;
  for (int c = 0; c < TDBGrid1->columnCount(); ++c) TDBGrid1->column(c)->setWidth(std::max(0.0, latime));
}

// ---- Heading sorts ----

void Form99::TDBGrid1_HeadClick(int colIndex) {
  if (!conexiune_stabilita()) return;
  QStringList subsoluri;
  for (int c = 0; c < 3; ++c) subsoluri << (TDBGrid1->column(c) ? TDBGrid1->column(c)->footerText() : QString());
  var_sortarenew = directie_inversata(var_sortarenew);
  const QString sql = sql_lista_agenti(colIndex, var_sortarenew, filtru_);
  if (!sql.isEmpty() && de_la_.isValid()) {
    // The period and options of the computation the list shows.
    Data1->setRecordSource(sql, parametri_lista_);
    Data1->refresh();
  }
  insert_pict(TDBGrid1, var_sortarenew, colIndex);
  aseaza_lista_agenti(subsoluri);
  if (TDBGrid1->rowCount() > 0) TDBGrid1->setRow(0);
  numar_lin_xxxretunutay = -98;
  Timer1->setEnabled(true);
}

void Form99::TDBGrid2_HeadClick(int colIndex) {
  if (!conexiune_stabilita()) return;
  TDBGrid2->setVisible(false);
  double latimi[7] = {0, 0, 0, 0, 0, 0, 0};
  for (int c = 1; c <= 6; ++c)
    if (auto* col = TDBGrid2->column(c)) latimi[c] = col->width();
  var_sortarenew = directie_inversata(var_sortarenew);
  const QString camp = TDBGrid2->column(colIndex) ? TDBGrid2->column(colIndex)->caption() : QString();
  const QString sql = sql_detaliu_agent(fara_agent(agent_afisat_), camp, var_sortarenew, filtru_);
  if (!sql.isEmpty() && de_la_.isValid()) {
    // The agent whose offers the grid shows, whatever row the agent list has moved to.
    parametri_detaliu_ = parametri_detaliu(agent_afisat_, de_la_, pana_la_, filtru_);
    Data2->setRecordSource(sql, parametri_detaliu_);
    Data2->refresh();
  }
  insert_pict(TDBGrid2, var_sortarenew, camp);
  if (TDBGrid2->rowCount() > 0) TDBGrid2->setRow(0);
  aseaza_detaliu(latimi);
  TDBGrid2->setVisible(true);
}

// Column 0 hidden, the widths given (none: kept), code and date centred, the code kept
// whole on paper, the three numbers in the value format, an any-price per m² (-1) shown
// as the offers' grids show an any-price: "<ORICE>".
void Form99::aseaza_detaliu(const double latimi[7]) {
  if (auto* col = TDBGrid2->column(0)) col->setVisible(false);
  for (int c = 1; c <= 6; ++c)
    if (auto* col = TDBGrid2->column(c); col && latimi[c] > 0) col->setWidth(latimi[c]);
  for (int c : {2, 3})
    if (auto* col = TDBGrid2->column(c)) col->setAlignment(2);
  if (auto* col = TDBGrid2->column(2)) col->setKeptWhole(true);
  for (int c : {4, 5, 6})
    if (auto* col = TDBGrid2->column(c)) col->setNumberFormat(kFormatValoare);
  if (auto* col = TDBGrid2->column(5)) {
    col->addValueItem(QStringLiteral("-1"), QStringLiteral("<ORICE>"));
    col->setValueTranslate(true);
  }
}

// ---- The detail fill ----

void Form99::Timer1_Timer() {
  const int pozitie = TDBGrid1->row();
  if (pozitie == numar_lin_xxxretunutay) return;  // the row shown: keep watching
  if (!conexiune_stabilita()) {
    // Said once: the timer stops, and the next click or sort tries again.
    Timer1->setEnabled(false);
    return;
  }
  const platform::db::Recordset& rs = Data1->recordset();
  const QVariant agent = rs.isOpen() && pozitie >= 0 ? rs.value(pozitie, 0) : QVariant();
  const QString text_agent = agent.toString();
  const bool fara = fara_agent(agent);
  xxxprittranz->setCaption(text_agent.isEmpty()
                               ? QString::fromUtf8("Printare listã OFERTE TRANZACTIONATE fãrã agent")
                               : QString::fromUtf8("Printare listã OFERTE TRANZACTIONATE pentru agentul ") + text_agent);
  TDBGrid2->setVisible(false);

  agent_afisat_ = fara ? QVariant() : agent;
  parametri_detaliu_ = parametri_detaliu(agent_afisat_, de_la_, pana_la_, filtru_);
  Data2->setRecordSource(sql_detaliu_agent(fara, QStringLiteral("euro"), QStringLiteral("DESC"), filtru_),
                         parametri_detaliu_);
  Data2->refresh();

  const QString titlu = titlu_lista(opt_of_lista_cap, de_la_, pana_la_) +
                        (text_agent.isEmpty() ? QString::fromUtf8(" fãrã agent")
                                              : QStringLiteral(" pentru agentul ") + text_agent);
  TDBGrid2->setCaption(titlu.left(255));
  xxxprittranz->setVisible(Data2->recordset().hasRows());

  const double w = ui::width(TDBGrid2);
  const double latimi[7] = {0, 0.175 * w - 50, 0.1 * w - 50, 0.11 * w - 50, 0.1 * w - 50, 0.1 * w - 50, 0.1 * w - 50};
  aseaza_detaliu(latimi);
  TDBGrid2->setVisible(true);
  insert_pict(TDBGrid2, QStringLiteral("DESC"), QStringLiteral("euro"));
  if (pozitie <= 32767) numar_lin_xxxretunutay = static_cast<int16_t>(pozitie);
  // Back to the agents' grid, unless the user has pressed elsewhere since the click.
  platform::ui::leaveKeyboardAt(TDBGrid1);
  Timer1->setEnabled(false);
}
