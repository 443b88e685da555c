// RecordFieldSet: the price and the price per m² converted into LEI, USD and EURO with the
// exchange rates of the record's day (calcul_curs, calcul_curs_mp). They run the one
// conversion of the savers (conversie_panou, record_store.h) on the set's own panel and
// leave its results as the texts the record stores.
#include "data/database_failure.h"
#include "data/location.h"
#include "data/record_field_set.h"
#include "data/record_store.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/form.h"
#include "rates/rates_window.h"

namespace ui = platform::ui;

namespace {

QString text_pret(const QVariant& v) { return v.isValid() ? platform::generalNumber(v.toDouble()) : QStringLiteral("0"); }

}  // namespace

bool RecordFieldSet::calcul_curs() { return converteste(false); }
bool RecordFieldSet::calcul_curs_mp() { return converteste(true); }

bool RecordFieldSet::converteste(bool peMetruPatrat) {
  QString& lei = peMetruPatrat ? val_f_lei2k : val_f_lei;
  QString& usd = peMetruPatrat ? val_f_usd2k : val_f_usd;
  QString& euro = peMetruPatrat ? val_f_euro2k : val_f_euro;
  lei = usd = euro = QStringLiteral("0");
  const PanouInregistrare panou = citeste_panou(fereastra_);
  const QString alegere = peMetruPatrat ? panou.unitate : panou.moneda;
  const bool faraCurs = alegere == kOrice || (alegere.isEmpty() && panou.text(peMetruPatrat ? 3 : 23).isEmpty());
  platform::db::Database db;
  if (!faraCurs && !deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return false;
  }
  const ConversiePanou c = conversie_panou(db, panou, peMetruPatrat);
  if (c.curs) {
    usd_val = c.curs->usd;
    euro_val = c.curs->euro;
  } else if (!faraCurs) {
    usd_val = euro_val = 0;
  }
  if (c.reusita) {
    lei = text_pret(c.preturi.lei);
    usd = text_pret(c.preturi.usd);
    euro = text_pret(c.preturi.euro);
    return true;
  }
  // Nothing is converted with rates that were not read.
  spune_esec_conversie(c, setari_.deschideCursuri);
  return false;
}

void spune_esec_conversie(const ConversiePanou& c, bool deschideCursuri) {
  if (!c.mesaj) {
    raporteaza_citire_esuata(c.eroare);
    return;
  }
  platform::MsgBox(*c.mesaj, platform::vbCritical, QStringLiteral("INFO"));
  if (c.cursuri && deschideCursuri) ui::form<Form4>().show();
}
