#include "printing/grid_reports.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>

#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/msgbox.h"
#include "platform/report/printers.h"
#include "platform/report/recordset_row_source.h"
#include "platform/report/report_engine.h"
#include "platform/ui/dialogs.h"
#include "printing/data_report1.h"
#include "printing/printer_orientation.h"
#include "printing/report_layout.h"

bool exista_imprimanta() {
  if (platform::installedPrinterCount() > 0) return true;
  platform::showNoPrinterMessage();
  return false;
}

bool vizibil_la_printare(const QVariant& valoare) {
  if (valoare.typeId() == QMetaType::Bool) return valoare.toBool();
  return valoare.typeId() == QMetaType::QString && valoare.toString() == QLatin1String("True");
}

namespace {

// The rows as the grid shows them: a column that translates stored values (-1 shown as
// "<ORICE>" or "INTERMEDIAR") prints the text it shows in place of the value.
class RanduriAfisate : public platform::RowSource {
 public:
  RanduriAfisate(std::shared_ptr<platform::RowSource> randuri, std::map<int, std::vector<platform::grid::ValueItem>> texte)
      : randuri_(std::move(randuri)), texte_(std::move(texte)) {}
  int fieldCount() const override { return randuri_->fieldCount(); }
  QString fieldName(int camp) const override { return randuri_->fieldName(camp); }
  int rowCount() const override { return randuri_->rowCount(); }
  QVariant value(int rand, int camp) const override {
    const QVariant v = randuri_->value(rand, camp);
    const auto it = texte_.find(camp);
    if (it == texte_.end()) return v;
    const QString cheie = platform::grid::valueKey(v);
    for (const platform::grid::ValueItem& e : it->second)
      if (platform::grid::valueKey(e.value) == cheie) return e.display;
    return v;
  }

 private:
  std::shared_ptr<platform::RowSource> randuri_;
  std::map<int, std::vector<platform::grid::ValueItem>> texte_;
};

// What column slot k takes as the layout prints it (the report's fonts at `marime_font`,
// no border): its heading and the values of field `camp` on one line, and their widest
// word; measured no further than the column's own width. `loc`: room kept before the
// rule after it (the last column's rule stands at its edge, the others a gap away).
void masoara_coloana(const platform::Report& raport, int k, const platform::RowSource& randuri, int camp,
                     double marime_font, const QString& format, double loc, coloana_raport& coloana) {
  platform::ReportControl titlu = raport.section(2).control(k);
  platform::ReportControl valoare = raport.section(3).control(k);
  for (platform::ReportControl* c : {&titlu, &valoare}) {
    c->fontSize = marime_font;
    c->borderStyle = 0;
  }
  const QString antet = randuri.fieldName(camp);
  double linie = platform::reportTextWidth(titlu, antet), cuvant = platform::reportWordWidth(titlu, antet);
  // The widest word no narrower than the whole line: once it fills the width, so does the line.
  for (int rand = 0; rand < randuri.rowCount() && cuvant + loc < coloana.latime; ++rand) {
    const QString text = platform::reportValueText(randuri.value(rand, camp), format);
    linie = std::max(linie, platform::reportTextWidth(valoare, text));
    cuvant = std::max(cuvant, platform::reportWordWidth(valoare, text));
  }
  coloana.latime_necesara = static_cast<int>(std::ceil(linie + loc));
  coloana.latime_cuvant = static_cast<int>(std::ceil(cuvant + loc));
}

}  // namespace

void printare_coloane_vizibile(const raport_tabel& r) {
  if (!exista_imprimanta()) return;
  const platform::db::RecordSource sursa = r.date->source();
  if (sursa.isEmpty()) return;  // the grid was never filled: nothing to print

  platform::db::Database db;
  if (!deschide_bd(db)) {
    platform::showConnectionError();
    return;
  }
  auto randuri = platform::RecordsetRowSource::from(db.openRecordset(sursa.text, sursa.values));
  if (!randuri->recordset().isOpen()) {
    raporteaza_citire_esuata(db.lastError());
    return;
  }
  // Whatever way the command ends, the recordset is closed when it does.
  struct Inchidere {
    std::shared_ptr<platform::RecordsetRowSource> randuri;
    ~Inchidere() { randuri->recordset().close(); }
  } inchidere{randuri};

  DataReport1& raport = DataReport1::instance();
  raport.dataSource = randuri;
  raport.title = r.titlu;

  platform::db::DataControl& lista = *r.lista;
  lista.setDatabaseName(cale_baza_date);
  lista.setConnect(kConectareDao);
  lista.setRecordSource(QStringLiteral("select * from lista"));
  if (!lista.refresh() || lista.recordset().recordCount() == 0) {
    raporteaza_citire_esuata(lista.lastError());
    return;
  }
  platform::db::Recordset& flags = lista.recordset();
  flags.moveFirst();
  std::vector<int> vizibile;
  for (int i = 0; i < flags.fieldCount(); ++i)
    if (vizibil_la_printare(flags.value(i))) vizibile.push_back(i);
  if (vizibile.size() > static_cast<size_t>(numar_maxim_coloane)) {
    platform::MsgBox(QString::fromUtf8("Numãrul maxim de câmpuri admise la printare este 20!"), platform::vbCritical,
                     QStringLiteral("STOP"));
    return;
  }

  // The grid's widths, and its values as it shows them: the texts of its translated
  // values, numbers in its format where the template gives a slot no format of its own.
  std::vector<coloana_raport> coloane;
  std::vector<QString> formate;
  std::map<int, std::vector<platform::grid::ValueItem>> texte;
  for (size_t k = 1; k <= vizibile.size(); ++k) {
    const int i = vizibile[k - 1];
    const platform::grid::Column* col = r.grila->column(i);
    coloane.push_back({randuri->fieldName(i), col ? static_cast<int>(col->width() + 0.5) : 0, std::nullopt,
                       r.grila->widthSetByUser(i)});
    const QString format = raport.section(3).control(static_cast<int>(k)).format;
    formate.push_back(format.isEmpty() && col ? col->numberFormat() : format);
    if (!col || !col->valueTranslate()) continue;
    for (const platform::grid::ValueItem& e : col->valueItems())
      if (e.display.typeId() == QMetaType::QString) texte[i].push_back(e);
  }
  raport.dataSource = texte.empty() ? std::shared_ptr<platform::RowSource>(randuri)
                                    : std::make_shared<RanduriAfisate>(randuri, std::move(texte));
  optiuni_asezare optiuni;
  optiuni.spatiu = 100;
  optiuni.inchidere_la_margine = true;
  // The widths the program gave fit the page; those the user dragged print as they are.
  const double marime_font = r.grila->cellFont().pointSizeF();
  const int pagina = latime_pagina_raport(raport);
  if (!incape_in_pagina(coloane, optiuni, pagina)) {
    for (size_t k = 1; k <= coloane.size(); ++k)
      if (!coloane[k - 1].latime_utilizator)
        masoara_coloana(raport, static_cast<int>(k), *raport.dataSource, vizibile[k - 1], marime_font, formate[k - 1],
                        k == coloane.size() ? optiuni.spatiu : 0, coloane[k - 1]);
    incadreaza_in_pagina(coloane, optiuni, pagina);
  }
  asezare_coloane_raport(raport, coloane, marime_font, optiuni);
  for (size_t k = 1; k <= coloane.size(); ++k) raport.section(3).control(static_cast<int>(k)).format = formate[k - 1];
  raport.showModal();
}

QString titlu_raport_tabel1(const QString& rezumat, bool oferte, bool netranzactionate, bool anulate) {
  const QString mare = rezumat.toUpper();
  if (mare.contains(QLatin1String("TOATE OFERTELE ")) || mare.contains(QLatin1String("TOATE CERERILE ")))
    return mare;
  if (rezumat.isEmpty()) return QString();
  const QString prefix = QLatin1String(oferte ? "OFERTE " : "CERERI ") +
                         QLatin1String(netranzactionate ? "NETRANZACTIONATE" : "TRANZACTIONATE") +
                         QLatin1String(anulate ? " ANULATE: " : ": ");
  return prefix + mare;
}

void setare_imprimanta_fereastra(platform::ui::CommonDialog& cdl, QWidget* fereastra) {
  if (!cdl.showPrinter(fereastra)) return;
  setare_orientare_imprimanta(1, static_cast<short>(cdl.orientation()));
}
