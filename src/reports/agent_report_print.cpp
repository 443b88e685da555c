// Form99: printing the agent list (DataReport2) and the offers of the agent shown
// (DataReport1). Both read their rows again, over a connection of their own, with the
// query and the values the grid was filled with.
#include "data/location.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/report/recordset_row_source.h"
#include "printing/data_report1.h"
#include "printing/data_report2.h"
#include "printing/grid_reports.h"
#include "printing/report_layout.h"
#include "reports/agent_report_window.h"
#include "reports/report_window_common.h"

using platform::db::Database;

void Form99::xxxprintlista_Click() {  // "Printare listã OFERTE TRANZACTIONATE grupatã pe agenti"
  if (!conexiune_stabilita()) return;
  Database db;
  deschide_bd(db);  // a failure gives the report no rows
  auto randuri = platform::RecordsetRowSource::from(db.openRecordset(Data1->recordSource(), parametri_lista_));
  DataReport2& raport = DataReport2::instance();
  raport.dataSource = randuri;
  auto& detaliu = raport.section(3);
  for (int k = 1; k <= 3; ++k) {
    auto& valoare = detaliu.control(k);
    valoare.dataField = randuri->fieldName(k - 1);
    valoare.borderStyle = 0;
    valoare.visible = true;
  }
  // The numbers as the grid shows them.
  detaliu.control(2).format = kFormatValoare;
  detaliu.control(3).format = kFormatNumar;
  auto& subsol = raport.section(5);
  for (int k = 1; k <= 3; ++k)
    subsol.control(k).caption = TDBGrid1->column(k - 1) ? TDBGrid1->column(k - 1)->footerText() : QString();
  raport.title = TDBGrid1->caption();
  raport.showModal();
}

void Form99::xxxprittranz_Click() {  // "Printare vânzãri tranzactionate"
  if (!conexiune_stabilita()) return;
  Database db;
  deschide_bd(db);
  auto randuri = platform::RecordsetRowSource::from(db.openRecordset(Data2->recordSource(), parametri_detaliu_));
  DataReport1& raport = DataReport1::instance();
  // The values as the grid shows them: an any-price per m² as "<ORICE>".
  raport.dataSource = randuri_afisate(*TDBGrid2, randuri);
  raport.title = TDBGrid2->caption();

  // Fields 1 to 6 (id is not printed): imobil left, cod and data centred, the numbers right
  // in the value format; the grid's widths fitted to the page.
  std::vector<coloana_raport> coloane;
  for (int c = 1; c <= 6; ++c) {
    const auto* col = TDBGrid2->column(c);
    std::optional<int> aliniere;
    if (c == 2 || c == 3) aliniere = 2;
    if (c >= 4) aliniere = 1;
    coloane.push_back({randuri->fieldName(c), col ? static_cast<int>(col->width() + 0.5) : 1440, aliniere,
                       c >= 4 ? kFormatValoare : QString(), col && col->keptWhole()});
  }
  optiuni_asezare optiuni;
  optiuni.spatiu = 25;
  optiuni.inchidere_la_margine = false;
  optiuni.stil_separator = 0;
  const double marime_font = incadreaza_in_pagina(raport, coloane, TDBGrid2->cellFont().pointSizeF(), optiuni);
  asezare_coloane_raport(raport, coloane, marime_font, optiuni);
  raport.showModal();
}
