// Form1: "Stergere", the delete of the grid's current offer or request. The account is
// checked here, whatever the menus show; the row goes by one statement with its ID bound,
// and an offer's picture files go only once the row is gone. A delete the database
// refuses is reported and leaves the panel and the grid as they were.
#include <QDate>

#include "data/access_rights.h"
#include "data/database_failure.h"
#include "data/location.h"
#include "data/program_state.h"
#include "data/record_loading.h"
#include "images/picture_files.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"

using namespace platform::ui;
namespace ui = platform::ui;

namespace {

// The question before the delete: a transacted row gets the stronger one.
QString intrebare_stergere(bool tranzactionat, bool oferte, const QString& cod) {
  if (tranzactionat)
    return QString::fromUtf8("Linia selectatã a fost deja tranzactionatã! Confirmati totusi aceastã stergere?");
  const QString ce = oferte ? QStringLiteral("ofertei") : QStringLiteral("cererii");
  if (cod.isEmpty()) return QStringLiteral("Confirmati stergerea %1 selectate?").arg(ce);
  return QStringLiteral("Confirmati stergerea %1 cu codul '%2'?").arg(ce, cod);
}

}  // namespace

void Form1::Command4_Click() {
  const ui::KeyboardAfterCommand tastatura;
  if (!conexiune_stabilita()) return;
  if (!este_admin()) {
    platform::MsgBox(QStringLiteral("Contul de 'user' nu permite stergerea din baza de date!"), platform::vbCritical,
                     QStringLiteral("STOP"));
    return;
  }
  // Only one of the panel's two tables, and only a current row with its numeric ID.
  const QString tabel = tabel_intrare_date.toLower();
  if (tabel != QLatin1String("vanzari") && tabel != QLatin1String("cumparari")) return;
  const std::optional<qlonglong> idCurent = id_inregistrare(Data4->recordset());
  if (!idCurent || *idCurent <= 0) return;
  const qlonglong id = *idCurent;
  const platform::db::Recordset& rs = Data4->recordset();
  const bool oferte = tabel == QLatin1String("vanzari");
  const bool tranzactionat = rs.value(rs.fieldCount() - 10).toString().toLower() == QLatin1String("da");
  const platform::grid::Column* coloanaCod = TDBGrid1->column(6);
  const QString cod = coloanaCod != nullptr ? coloanaCod->text() : QString();
  if (platform::MsgBox(intrebare_stergere(tranzactionat, oferte, cod), platform::vbYesNo,
                       QStringLiteral("INFO")) != platform::vbYes)
    return;

  // The row first: a refused delete changes nothing, the panel included.
  platform::db::Database db;
  qint64 sterse = -1;
  platform::db::DbError eroare;
  if (deschide_bd(db)) {
    sterse = db.execute(QStringLiteral("delete from ") + tabel + QStringLiteral(" where ID = ?"), {id});
    if (sterse < 0) eroare = db.lastError();
  } else {
    eroare = db.lastError();
  }
  db.close();
  if (sterse < 0) {
    raporteaza_scriere_esuata(eroare);
    return;
  }

  Command2_Click();
  Frame0->repaint();
  TDBGrid1->setVisible(false);
  // The pictures only of an offer whose row is gone (another workstation may have deleted
  // it first: its pictures are its own business then).
  if (oferte && sterse > 0 && !sterge_imaginile_ofertei(cale_imagini, id))
    platform::MsgBox(QString::fromUtf8("Unele imagini ale ofertei nu au putut fi sterse din folderul imagini!"),
                     platform::vbCritical, QStringLiteral("STOP"));
  pot_sa_modific = false;
  if (!Data4->refresh()) Data4->closeRecordset();
  platform::db::Recordset& dupa = Data4->recordset();
  if (dupa.hasRows()) dupa.moveLast();
  if (!Data4->recordset().hasRows()) xprel->setEnabled(false);
  procesare_tabel();
  xxsterge->setEnabled(false);
  xxxmod->setEnabled(false);
  caption_zi();
  autofit_tabel();
  xxxcumparari->setVisible(oferte);
  xxxvzxxx->setVisible(!oferte);
  if (!Data4->recordset().hasRows()) xxrap->setEnabled(false);
  show_tabel();
  gggggggg->setVisible(true);
  ui::leaveKeyboardAt(DTPicker1);
}
