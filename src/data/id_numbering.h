#pragma once
// The IDs a database hands out to offers (vanzari) and requests (cumparari). An ID names
// one record for ever: the pictures of an offer are files named by its ID, and a backup
// restored later brings back records under the IDs they had. The insert takes the next ID
// from the table's counter (the engine's sqlite_sequence, kept by AUTOINCREMENT), which
// only rises; a database put in place of another (a restore, a save onto it, a switch of
// operating mode, a compaction) gets a counter at least as high as what the one it
// replaces had handed out and as the highest ID a picture file names (maintenance keeps
// it so), and a new offer's ID is set above every ID a picture file names. No ID is handed
// out beyond kIdMaxim: once a table has handed out kIdMaxim (or a picture file names it),
// an add is refused with its own message, nothing stored.
//
//   IduriDate date = iduri_date(vechea);                 // what the replaced one gave
//   pastreaza_iduri(noua, maxim(date, {imagini, 0}));    // the new one's counters above it
#include <QString>
#include <optional>

#include "platform/db/db_error.h"

namespace platform::db {
class Database;
}

// The highest ID the program hands out, a long integer's (as the tables of the agency's
// older files numbered their rows). A picture file named up to it, kIdMaxim included,
// names an ID no new offer may take: it moves the counter (images/picture_index.h); one
// named beyond it names no offer the program gives and moves nothing.
constexpr qlonglong kIdMaxim = 2147483647;

// The highest ID handed out by each table of offers and requests (0: none).
struct IduriDate {
  qlonglong vanzari = 0;
  qlonglong cumparari = 0;
  bool operator==(const IduriDate&) const = default;
};
// The larger of each.
IduriDate maxim(const IduriDate& a, const IduriDate& b);

// What an open database has handed out: for each table the larger of its counter and its
// highest ID. What cannot be read (a damaged table) counts as 0.
IduriDate iduri_date(platform::db::Database& db);
// The same of a database file; nothing handed out when it cannot be opened.
IduriDate iduri_date(const QString& fisier);

// Raises the counter of a table of offers or requests to `minim` when it is lower (never
// lowers it), in the caller's transaction or in its own. False with the reason when it
// could not be written.
bool ridica_contorul(platform::db::Database& db, const QString& tabel, qlonglong minim,
                     platform::db::DbError* eroare = nullptr);
// Raises both counters to `minim` in one transaction of its own; false, with nothing
// changed, when it could not.
bool pastreaza_iduri(platform::db::Database& db, const IduriDate& minim, platform::db::DbError* eroare = nullptr);

// Whether the next row of a table of offers or requests would get an ID beyond kIdMaxim:
// its counter or its highest row (a row of an older numbering) is at kIdMaxim or past it.
// Read in the caller's transaction; nothing, with the reason, when it cannot be read.
std::optional<bool> iduri_epuizate(platform::db::Database& db, const QString& tabel,
                                   platform::db::DbError* eroare = nullptr);
// The refusal of an add to a table with no ID left (title "STOP"): "Nu mai existã numere
// de identificare libere pentru oferte! Oferta nu a fost salvatã." (for requests "cereri",
// "Cererea").
QString mesaj_iduri_epuizate(const QString& tabel);
