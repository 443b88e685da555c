// Form13: "Printare raport" and "Setare imprimantã". The report prints the rows the
// grid holds, at the grid's column widths and font size, titled with the period of the
// computation that made them, with the grid's footers as its totals line.
#include "data/location.h"
#include "platform/grid/data_grid.h"
#include "platform/report/row_source.h"
#include "printing/data_report1.h"
#include "printing/report_layout.h"
#include "reports/period_report_window.h"
#include "reports/report_window_common.h"

namespace {

// The rows of a recordset as they stand, for a report that must show exactly them.
std::shared_ptr<platform::TableRowSource> copie_randuri(const platform::db::Recordset& rs) {
  QStringList campuri;
  for (int f = 0; f < rs.fieldCount(); ++f) campuri << rs.fieldName(f);
  auto randuri = std::make_shared<platform::TableRowSource>(campuri);
  for (int r = 0; r < rs.recordCount(); ++r) {
    QVariantList rand;
    for (int f = 0; f < rs.fieldCount(); ++f) rand << rs.value(r, f);
    randuri->addRow(rand);
  }
  return randuri;
}

}  // namespace

void Form13::xxxnewp_Click() {  // "Printare raport"
  if (!conexiune_stabilita()) return;
  const platform::db::Recordset& rs = Data1->recordset();
  if (!rs.isOpen() || !de_la_.isValid()) return;

  DataReport1& raport = DataReport1::instance();
  raport.dataSource = copie_randuri(rs);
  raport.title = QString::fromUtf8("Inregistrãri din perioada ") + zi_raport(de_la_) + QStringLiteral(" - ") +
                 zi_raport(pana_la_);

  // Columns 1 to 4 of today: categorie, Inregistrari, numar, Valoare Euro; the counts and
  // values right-aligned and in the grid's formats; the grid's widths fitted to the page.
  std::vector<coloana_raport> coloane;
  for (int c = 1; c <= 4; ++c) {
    const auto* col = TDBGrid1->column(c);
    coloane.push_back({rs.fieldName(c), col ? static_cast<int>(col->width() + 0.5) : 1440,
                       c >= 3 ? std::optional<int>(1) : std::nullopt,
                       c == 3 ? kFormatNumar : c == 4 ? kFormatValoare : QString()});
  }
  optiuni_asezare optiuni;
  optiuni.spatiu = 100;
  optiuni.inchidere_la_margine = false;
  optiuni.stil_separator = 0;
  const double marime_font = incadreaza_in_pagina(raport, coloane, TDBGrid1->cellFont().pointSizeF(), optiuni);
  asezare_coloane_raport(raport, coloane, marime_font, optiuni);

  if (Check2->value() == 1) {
    auto& subsol = raport.section(5);
    auto& antet = raport.section(2);
    auto& stare = subsol.control(1);
    stare.caption = TDBGrid1->column(1) ? TDBGrid1->column(1)->footerText() : QString();
    stare.left = antet.control(1).left;
    stare.visible = true;
    for (int k : {3, 4}) {
      auto& total = subsol.control(k - 1);
      total.caption = TDBGrid1->column(k) ? TDBGrid1->column(k)->footerText() : QString();
      total.left = antet.control(k).left;
      total.width = antet.control(k).width;
      total.alignment = 1;
      total.borderStyle = 1;
      total.visible = true;
    }
  }
  raport.showModal();
}

void Form13::xxxswwwe_Click() { setare_imprimanta_raport(cdl, this); }  // "Setare imprimantã"
