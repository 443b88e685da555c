/*
 * Prints a grid's flagged columns by running its record source again on a separate connection and
 * feeding the rows to DataReport1. Position ties everything together: field i of the recordset,
 * field i of the flag row and column i of the grid describe the same column. The chosen columns
 * are then packed into report slots numbered from 1, fitted to the page, laid out and shown.
 * Smaller helpers build a report title and store printer settings.
 */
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

// Shows the message itself, so a caller only has to stop on false.
bool exista_imprimanta() {
  if (platform::installedPrinterCount() > 0) return true;
  platform::showNoPrinterMessage();
  return false;
}

// The text comparison is case-sensitive: "true", a number 1 and a null all leave the column out.
bool vizibil_la_printare(const QVariant& valoare) {
  if (valoare.typeId() == QMetaType::Bool) return valoare.toBool();
  return valoare.typeId() == QMetaType::QString && valoare.toString() == QLatin1String("True");
}

namespace {

// The rows as the grid shows them: a column that translates stored values (-1 shown as
// "<ORICE>" or "INTERMEDIAR") gives the text it shows in place of the value.
class RanduriAfisate : public platform::RowSource {
 public:
  RanduriAfisate(std::shared_ptr<const platform::RowSource> randuri,
                 std::map<int, std::vector<platform::grid::ValueItem>> texte)
      : randuri_(std::move(randuri)), texte_(std::move(texte)) {}
  int fieldCount() const override { return randuri_->fieldCount(); }
  QString fieldName(int camp) const override { return randuri_->fieldName(camp); }
  int rowCount() const override { return randuri_->rowCount(); }
  // The first entry with the same key wins; a value without an entry passes through unchanged.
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
  std::shared_ptr<const platform::RowSource> randuri_;
  std::map<int, std::vector<platform::grid::ValueItem>> texte_;
};

}  // namespace

std::shared_ptr<const platform::RowSource> randuri_afisate(const platform::grid::DataGrid& grila,
                                                           std::shared_ptr<const platform::RowSource> randuri) {
  std::map<int, std::vector<platform::grid::ValueItem>> texte;
  // Stops at the shorter of the two, since a grid and its rows may differ in column count.
  for (int i = 0; i < grila.columnCount() && i < randuri->fieldCount(); ++i) {
    const platform::grid::Column* col = grila.column(i);
    if (!col || !col->valueTranslate()) continue;
    // Entries whose display is not text are skipped, so their stored values print. A column with
    // no text entry never enters the map, and an empty map returns the source unwrapped.
    for (const platform::grid::ValueItem& e : col->valueItems())
      if (e.display.typeId() == QMetaType::QString) texte[i].push_back(e);
  }
  if (texte.empty()) return randuri;
  return std::make_shared<RanduriAfisate>(std::move(randuri), std::move(texte));
}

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
    // The report shares ownership of the rows and may outlive this call, so closing cannot wait
    // for the last owner. Declared after db, this guard runs while the connection still exists.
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
  // An empty flag table is reported like a failed read, because without its row no column can be
  // chosen.
  if (!lista.refresh() || lista.recordset().recordCount() == 0) {
    raporteaza_citire_esuata(lista.lastError());
    return;
  }
  platform::db::Recordset& flags = lista.recordset();
  flags.moveFirst();
  std::vector<int> vizibile;
  for (int i = 0; i < flags.fieldCount(); ++i)
    if (vizibil_la_printare(flags.value(i))) vizibile.push_back(i);
  // Checked before any slot is touched: the report has 20, and the layout refuses a longer list.
  if (vizibile.size() > static_cast<size_t>(numar_maxim_coloane)) {
    platform::MsgBox(QString::fromUtf8("Numãrul maxim de câmpuri admise la printare este 20!"), platform::vbCritical,
                     QStringLiteral("STOP"));
    return;
  }

  // The grid's widths, and its values as it shows them: the texts of its translated
  // values, numbers in its format where the template gives a slot no format of its own,
  // the values it keeps whole (a code) whole.
  std::vector<coloana_raport> coloane;
  // k counts slots from 1, i counts fields from 0: with fields 0 and 3 visible, slot 1 gets field
  // 0 and slot 2 gets field 3.
  for (size_t k = 1; k <= vizibile.size(); ++k) {
    const int i = vizibile[k - 1];
    const platform::grid::Column* col = r.grila->column(i);
    const QString format = raport.section(3).control(static_cast<int>(k)).format;
    // Adding 0.5 rounds the width, so 1439.6 becomes 1440; the slot's own format wins over the
    // grid's.
    coloane.push_back({randuri->fieldName(i), col ? static_cast<int>(col->width() + 0.5) : 0, std::nullopt,
                       format.isEmpty() && col ? col->numberFormat() : format, col && col->keptWhole()});
  }
  // Must precede the fitting, which measures the texts of the report's data source. Field names
  // are unchanged, so the columns are still found by name.
  raport.dataSource = randuri_afisate(*r.grila, randuri);
  optiuni_asezare optiuni;
  optiuni.spatiu = 100;
  optiuni.inchidere_la_margine = true;
  // Rewrites the widths in coloane and the gap in optiuni, so the layout must get these same
  // objects afterwards. The last column also grows by the gap: if 100 is kept, it is 100 wider
  // with 100 of padding.
  const double marime_font = incadreaza_in_pagina(raport, coloane, r.grila->cellFont().pointSizeF(), optiuni);
  asezare_coloane_raport(raport, coloane, marime_font, optiuni);
  raport.showModal();
}

// For example "Cluj" with false, true, false gives "CERERI NETRANZACTIONATE: CLUJ". The two
// special phrases are matched after upper-casing, anywhere in the summary, and need their trailing
// blank.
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
