/*
 * Turns a database error number into a Romanian message and shows it in a critical box. The text
 * is chosen in one function and displayed in another, so a caller can also take the words alone.
 * Neither one touches the database: the closing words "nothing was saved" hold only if the caller
 * reports a write that left nothing behind.
 */
#include "data/write_errors.h"

#include "platform/db/db_error.h"
#include "platform/msgbox.h"

namespace {

// SQLite's primary result codes, as the database layer numbers them (kEngineBase + code).
constexpr int kOcupat = platform::db::kEngineBase + 5;       // busy: another connection writes
constexpr int kBlocat = platform::db::kEngineBase + 6;       // locked
constexpr int kDoarCitire = platform::db::kEngineBase + 8;   // read-only file or folder
constexpr int kIntrareIesire = platform::db::kEngineBase + 10;
constexpr int kDeteriorat = platform::db::kEngineBase + 11;  // damaged file
constexpr int kDiscPlin = platform::db::kEngineBase + 13;
constexpr int kNuEsteBaza = platform::db::kEngineBase + 26;  // not a database (any more)

// The leading space separates it from the sentence it is appended to.
const QString kNimicSalvat = QStringLiteral(" Nu a fost salvat nimic.");

}  // namespace

QString mesaj_scriere_esuata(const platform::db::DbError& eroare) {
  switch (eroare.number) {
    // Busy and locked share one text, because for the user both mean trying again.
    case kOcupat:
    case kBlocat:
      return QStringLiteral("Baza de date este folositã acum de altã statie de lucru! Încercati din nou.") +
             kNimicSalvat;
    case kDoarCitire:
      return QStringLiteral("Baza de date poate fi doar cititã!") + kNimicSalvat;
    case kDeteriorat:
    case kNuEsteBaza:
      return QStringLiteral("Baza de date este deterioratã!") + kNimicSalvat;
    case kDiscPlin:
      return QStringLiteral("Nu mai existã spatiu pe disc!") + kNimicSalvat;
    case kIntrareIesire:
      return QStringLiteral("Fisierul bazei de date nu poate fi scris!") + kNimicSalvat;
    // This number and kCannotOpen are the database layer's own names, not built here from an
    // SQLite code. All case values must differ, or the switch does not compile.
    case platform::db::kNoCurrentRecord:
      return QStringLiteral("Inregistrarea nu mai existã în baza de date!") + kNimicSalvat;
    case platform::db::kCannotOpen:
      return QStringLiteral("Conexiunea cu baza de date nu poate fi stabilitã!") + kNimicSalvat;
    // Any other number, such as a constraint failure, gets this general refusal.
    default:
      return QStringLiteral("Baza de date a refuzat aceastã operatie!") + kNimicSalvat;
  }
}

void raporteaza_scriere_esuata(const platform::db::DbError& eroare) {
  platform::MsgBox(mesaj_scriere_esuata(eroare), platform::vbCritical, QStringLiteral("STOP"));
}
