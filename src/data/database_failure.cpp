/*
 * Turns the error number of a failed database call into one of four causes, and that cause into
 * the Romanian text shown to the user. Both texts go through cauza_esec_bd(); the write text first
 * picks out two numbers that deserve their own wording. The two reporting functions only put the
 * finished text in a critical message box. Nothing is stored between calls, so the order of calls
 * does not matter.
 */
#include "data/database_failure.h"

#include <sqlite3.h>

#include "platform/msgbox.h"

using platform::db::DbError;
using platform::db::kCannotOpen;
using platform::db::kEngineBase;

CauzaEsecBd cauza_esec_bd(const DbError& error) {
  // Answered before the range test below, so this number gives Alta wherever it lies relative to
  // the engine's numbers.
  if (error.number == kCannotOpen) return CauzaEsecBd::Alta;
  if (error.number == platform::db::kDatabaseInUse) return CauzaEsecBd::Ocupata;  // open on another workstation
  // SQLite result codes arrive added to kEngineBase, and only offsets 1 to 255 are looked at.
  // SQLITE_BUSY is 5, so kEngineBase + 5 reaches the switch as 5 and gives Ocupata; an offset of 0
  // or of 256 and above is Alta.
  if (error.number <= kEngineBase || error.number > kEngineBase + 0xFF) return CauzaEsecBd::Alta;
  switch (error.number - kEngineBase) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return CauzaEsecBd::Ocupata;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:  // the journal cannot be made in a folder that cannot be written
      return CauzaEsecBd::DoarCitire;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return CauzaEsecBd::Deteriorata;
    default:
      return CauzaEsecBd::Alta;
  }
}

QString mesaj_scriere_esuata(const DbError& error) {
  // A full disk must be tested before the causes: cauza_esec_bd() would class it as Alta and the
  // user would read only the general text.
  if (error.number == kEngineBase + SQLITE_FULL)
    return QString::fromUtf8("Nu mai existã spatiu pe disc! Modificarea nu a fost salvatã.");
  if (error.number == platform::db::kNoCurrentRecord)
    return QString::fromUtf8("Inregistrarea nu mai existã în baza de date! Modificarea nu a fost salvatã.");
  switch (cauza_esec_bd(error)) {
    case CauzaEsecBd::Ocupata:
      return QString::fromUtf8(
          "Baza de date este folositã acum de altã statie de lucru! Modificarea nu a fost salvatã. "
          "Încercati din nou!");
    case CauzaEsecBd::DoarCitire:
      return QString::fromUtf8(
          "Baza de date poate fi numai cititã (fisierul sau folderul ei nu permite scrierea)! "
          "Modificarea nu a fost salvatã.");
    case CauzaEsecBd::Deteriorata:
      return QString::fromUtf8(
          "Baza de date este deterioratã! Modificarea nu a fost salvatã. "
          "Refaceti baza de date din copia de sigurantã!");
    case CauzaEsecBd::Alta:
      break;
  }
  return QString::fromUtf8("Eroare la scrierea în baza de date! Modificarea nu a fost salvatã.");
}

QString mesaj_citire_esuata(const DbError& error) {
  switch (cauza_esec_bd(error)) {
    case CauzaEsecBd::Ocupata:
      return QString::fromUtf8(
          "Baza de date nu poate fi cititã acum: este folositã de altã statie de lucru! Încercati din nou!");
    case CauzaEsecBd::Deteriorata:
      return QString::fromUtf8(
          "Baza de date nu poate fi cititã: este deterioratã! Refaceti baza de date din copia de sigurantã!");
    // A cause about writing has no wording of its own for a read, so it shares the general text
    // with Alta.
    case CauzaEsecBd::DoarCitire:
    case CauzaEsecBd::Alta:
      break;
  }
  return QString::fromUtf8("Baza de date nu poate fi cititã acum!");
}

void raporteaza_scriere_esuata(const DbError& error) {
  platform::MsgBox(mesaj_scriere_esuata(error), platform::vbCritical, QStringLiteral("STOP"));
}

void raporteaza_citire_esuata(const DbError& error) {
  platform::MsgBox(mesaj_citire_esuata(error), platform::vbCritical, QStringLiteral("STOP"));
}
