/*
 * Reads a day's dollar and euro rates from valute, words them as one status line, and has a loaded
 * Form1 recompute its line after a rate changes. paritate_zi chains the look-up and the wording;
 * reimprospatare_paritate goes the other way and searches the text already shown for the day. Both
 * rest on the same "dd/mmm/yyyy" form, so changing it in one place alone stops the refresh from
 * matching.
 */
#include "rates/parity_link.h"

#include "data/location.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/format.h"

std::optional<CursParitate> curs_zi(const QDate& zi, bool* citit) {
  if (citit) *citit = true;
  if (!zi.isValid()) return std::nullopt;
  platform::db::Database db;
  platform::db::Recordset rs;
  if (deschide_bd(db)) rs = db.openRecordset(QStringLiteral("select usd, euro from valute where data = ? order by ID"), {zi});
  // A database that did not open leaves rs closed as well, so this one test covers both failures.
  if (!rs.isOpen()) {
    if (citit) *citit = false;
    return std::nullopt;
  }
  if (rs.recordCount() == 0) return std::nullopt;
  // Should a date hold several rows, the last one counts.
  rs.moveLast();
  return CursParitate{rs.value(0), rs.value(1)};
}

QString text_paritate(const QString& prefix, const QDate& zi, const std::optional<CursParitate>& curs) {
  const QString D = platform::Format(zi, QStringLiteral("dd/mmm/yyyy"));
  const auto introdus = [](const QVariant& v) { return v.isValid() && !v.isNull() && v.toDouble() != 0; };
  if (!curs || !introdus(curs->usd) || !introdus(curs->euro))
    return QStringLiteral("Curs valutar neintrodus pentru ") + D;
  // Rates of 4.5 and 4.9 give 1.0888..., shown as 1.0889; the zero test above keeps the divisor
  // from being 0.
  const double R = platform::roundHalfEven(curs->euro.toDouble() / curs->usd.toDouble(), 4);
  return prefix + platform::generalNumber(R) + QStringLiteral(" din ") + D;
}

QString paritate_zi(const QString& prefix, const std::optional<QDate>& zi, bool* citit_afara) {
  if (citit_afara) *citit_afara = true;
  if (!zi || !zi->isValid()) return QString();
  bool citit = true;
  const std::optional<CursParitate> curs = curs_zi(*zi, &citit);
  if (citit_afara) *citit_afara = citit;
  if (!citit)
    return QStringLiteral("Cursul valutar din ") + platform::Format(*zi, QStringLiteral("dd/mmm/yyyy")) +
           QStringLiteral(" nu poate fi citit acum!");
  return text_paritate(prefix, *zi, curs);
}

bool paritate_de_refacut(const QString& sursaData4, const QString& textPanou2, const QDate& data) {
  if (sursaData4.isEmpty() || !data.isValid()) return false;
  // The lines for rates not entered or not readable name the day too, so they match as well.
  return textPanou2.toUpper().contains(platform::Format(data, QStringLiteral("dd/mmm/yyyy")).toUpper());
}

void reimprospatare_paritate(std::initializer_list<QDate> date) {
  if (!platform::ui::isLoaded<Form1>()) return;
  Form1& f = platform::ui::form<Form1>();
  if (!f.Data4 || !f.StatusBar1) return;
  const QString sursa = f.Data4->recordSource();
  const QString panou = f.StatusBar1->panelText(2);
  for (const QDate& d : date) {
    if (paritate_de_refacut(sursa, panou, d)) {
      f.paritate();
      // One recomputation serves the whole line, so the remaining dates are not looked at.
      return;
    }
  }
}
