/*
 * Shows a critical message box for a failed write, with separate words for a busy, read-only or
 * damaged database and one general text for the rest.
 */
#include "data/write_failure.h"

#include "platform/msgbox.h"

void mesaj_scriere_esuata(const platform::db::DbError& eroare) {
  using platform::db::kEngineBase;
  QString text;
  // Subtracting the base leaves the SQLite code: kEngineBase + 8 becomes 8, read-only. Numbers
  // from outside that range fall to default.
  switch (eroare.number - kEngineBase) {
    case 5:  // busy
    case 6:  // locked
      text = QString::fromUtf8("Baza de date este folositã în acest moment de alt calculator! Încercati din nou.");
      break;
    case 8:  // read-only
      text = QString::fromUtf8("Baza de date poate fi doar cititã! Modificarea nu a fost salvatã.");
      break;
    case 11:  // damaged
    case 26:  // not a database
      text = QString::fromUtf8("Baza de date este deterioratã! Modificarea nu a fost salvatã.");
      break;
    default:
      text = QString::fromUtf8("Modificarea nu a putut fi salvatã în baza de date!");
  }
  platform::MsgBox(text, platform::vbCritical, QStringLiteral("STOP"));
}
