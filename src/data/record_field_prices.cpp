// RecordFieldSet: the price and the price per m² converted into LEI, USD and EURO with the
// exchange rates of the record's day (calcul_curs, calcul_curs_mp). The add and modify
// commands of the entry panel and the save of the detail window call them just before
// they write the row, and store the six results.
#include "data/database_failure.h"
#include "data/location.h"
#include "data/lookup_lists.h"
#include "data/price_conversion.h"
#include "data/record_field_set.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/form.h"
#include "rates/rates_window.h"

namespace ui = platform::ui;

namespace {

enum class CitireCurs { Gasit, FaraRand, Esuata };

// The day's row of valute: its USD and EURO rates, Null read as 0.
CitireCurs citeste_curs(const std::optional<QDate>& zi, double& usd, double& euro) {
  usd = euro = 0;
  if (!zi) return CitireCurs::FaraRand;
  platform::db::Database db;
  if (!deschide_bd(db)) {
    raporteaza_citire_esuata(db.lastError());
    return CitireCurs::Esuata;
  }
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select usd, euro from valute where data = ?"), {*zi});
  if (!rs.isOpen()) {
    raporteaza_citire_esuata(rs.lastError().number ? rs.lastError() : db.lastError());
    return CitireCurs::Esuata;
  }
  if (rs.eof()) return CitireCurs::FaraRand;
  usd = rs.value(0).isNull() ? 0 : rs.value(0).toDouble();
  euro = rs.value(1).isNull() ? 0 : rs.value(1).toDouble();
  return CitireCurs::Gasit;
}

void spune_curs_lipsa(const std::optional<QDate>& zi, CursLipsa lipsa) {
  platform::MsgBox(mesaj_curs_lipsa(zi, lipsa), platform::vbCritical, QStringLiteral("INFO"));
}

}  // namespace

bool RecordFieldSet::calcul_curs() { return converteste(false); }
bool RecordFieldSet::calcul_curs_mp() { return converteste(true); }

bool RecordFieldSet::converteste(bool peMetruPatrat) {
  QString& lei = peMetruPatrat ? val_f_lei2k : val_f_lei;
  QString& usd = peMetruPatrat ? val_f_usd2k : val_f_usd;
  QString& euro = peMetruPatrat ? val_f_euro2k : val_f_euro;
  const auto pune = [&](const PretTreiMonede& p) {
    lei = p.lei;
    usd = p.usd;
    euro = p.euro;
  };
  pune({});
  const QString alegere = (peMetruPatrat ? Combo3 : Combo2)->text();
  const QString suma = text(txtFields.at(peMetruPatrat ? 3 : 23));
  if (alegere == kOrice) {
    pune({QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")});
    return true;
  }
  if (alegere.isEmpty() && suma.isEmpty()) return true;

  const std::optional<QDate> zi = DTPicker1->value();
  const CitireCurs citire = citeste_curs(zi, usd_val, euro_val);
  // A read that failed was reported; nothing is converted with rates that were not read.
  if (citire == CitireCurs::Esuata) return false;
  if (citire == CitireCurs::FaraRand && !peMetruPatrat) {
    spune_curs_lipsa(zi, CursLipsa::Zi);
    return false;
  }
  if (usd_val == 0 || euro_val == 0) {
    spune_curs_lipsa(zi, usd_val == 0 ? CursLipsa::Dolar : CursLipsa::Euro);
    if (setari_.deschideCursuri) ui::form<Form4>().show();
    return false;
  }
  pune(converteste_pret(peMetruPatrat ? unitate_pret_mp(alegere) : moneda_pret(alegere), suma, usd_val, euro_val));
  return true;
}
