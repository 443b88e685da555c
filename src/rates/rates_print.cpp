// Printing the register: the rows in the grid's order, as a three-column report.
#include "data/location.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/report/recordset_row_source.h"
#include "printing/data_report1.h"
#include "printing/printer_orientation.h"
#include "printing/report_layout.h"
#include "rates/rate_rules.h"
#include "rates/rates_window.h"

using platform::db::Database;

void Form4::zzzprintxxs_Click() {  // "Printare tabel"
  if (!conexiune_stabilita()) return;
  setare_orientare_imprimanta(1, 1);
  Database db;
  if (!deschide_bd(db)) return;
  // The rows in the grid's order, read when the report opens; the connection is released
  // when the command ends.
  auto rows = platform::RecordsetRowSource::from(db.openRecordset(Data1x->recordSource()));
  DataReport1& raport = DataReport1::instance();
  raport.dataSource = rows;
  raport.title = QStringLiteral("Curs valutar pentru USD si EURO");

  // Only the three rate columns: every other slot of the template stays out of the report.
  auto& antet = raport.section(2);
  auto& detaliu = raport.section(3);
  for (int k = 4; k <= numar_maxim_coloane; ++k) {
    antet.control(k).visible = false;
    detaliu.control(k).visible = false;
  }
  for (int k = 23; k <= 42; ++k) {
    antet.control(k).visible = false;
    detaliu.control(k).visible = false;
  }
  detaliu.control(44).visible = false;
  for (int k = 1; k <= raport.section(5).controlCount(); ++k) raport.section(5).control(k).visible = false;

  std::vector<coloana_raport> coloane;
  for (int k = 1; k <= 3; ++k) {
    const auto* c = TDBGrid1->column(k);
    coloane.push_back({rows->fieldName(k), c ? static_cast<int>(c->width()) : 1440, std::nullopt});
  }
  optiuni_asezare optiuni;
  optiuni.spatiu = 100;
  optiuni.inchidere_la_margine = false;
  const rezultat_asezare rezultat =
      asezare_coloane_raport(raport, coloane, TDBGrid1->cellFont().pointSizeF(), optiuni);
  // The width that is checked against the page: the title and the rules as printed.
  raport.reportWidth = rezultat.margine_dreapta;
  // Values in the program's own number form, as the grid shows them.
  detaliu.control(1).format.clear();
  for (int k : {2, 3}) detaliu.control(k).format = kFormatCurs;
  raport.showModal();
}
