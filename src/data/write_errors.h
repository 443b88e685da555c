#pragma once
// What the user is told when the database refused a write the user asked for. A lock held
// by another workstation, a read-only file and a damaged file each get their own words;
// every message ends by saying that nothing was stored.
//
//   if (db.execute(sql, values) < 0) { raporteaza_scriere_esuata(db.lastError()); return; }
#include <QString>

namespace platform::db {
struct DbError;
}

// The message for a failed write (the error of the database layer).
QString mesaj_scriere_esuata(const platform::db::DbError& eroare);

// Shows that message (title "STOP", critical icon).
void raporteaza_scriere_esuata(const platform::db::DbError& eroare);
