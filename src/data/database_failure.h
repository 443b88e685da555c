#pragma once
// The one report of a database read or write that the user asked for and that failed.
// A failed write changes nothing (its transaction rolls back), keeps what the user typed,
// and says why; a failed read never passes for an empty list or a wrong password. The
// cause comes from the database layer's error number: another workstation holding the
// lock, a file or folder that cannot be written, a damaged file, anything else.
#include <QString>

#include "platform/db/db_error.h"

enum class CauzaEsecBd {
  Ocupata,     // another connection holds the lock (busy, locked), or another workstation
               // is replacing the database or has it open where it would be replaced
  DoarCitire,  // the file or its folder cannot be written
  Deteriorata, // the file is damaged or not a database
  Alta,        // any other failure
};

// The cause of a failure of the database layer.
CauzaEsecBd cauza_esec_bd(const platform::db::DbError& error);

// The texts of the two reports.
QString mesaj_scriere_esuata(const platform::db::DbError& error);
QString mesaj_citire_esuata(const platform::db::DbError& error);

// Shows "... Modificarea nu a fost salvatã ..." for a write that failed.
void raporteaza_scriere_esuata(const platform::db::DbError& error);
// Shows "Baza de date nu poate fi cititã acum ..." for a read that failed.
void raporteaza_citire_esuata(const platform::db::DbError& error);
