#pragma once
// What the user is told when a write they asked for was not stored: the database held
// by another workstation, a file that may only be read, a damaged file, or another
// failure. Title "STOP", critical icon. The caller has rolled back and keeps what was
// on screen.
#include "platform/db/db_error.h"

void mesaj_scriere_esuata(const platform::db::DbError& eroare);
