#include "printing/grid_reports.h"

#include <QVariant>

#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/report/printers.h"
#include "platform/report/recordset_row_source.h"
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

  std::vector<coloana_raport> coloane;
  for (int i : vizibile) {
    const platform::grid::Column* col = r.grila->column(i);
    coloane.push_back({randuri->fieldName(i), col ? static_cast<int>(col->width() + 0.5) : 0, std::nullopt});
  }
  optiuni_asezare optiuni;
  optiuni.spatiu = 100;
  optiuni.inchidere_la_margine = true;
  asezare_coloane_raport(raport, coloane, r.grila->cellFont().pointSizeF(), optiuni);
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
