#pragma once
// The IDs a database hands out to offers (vanzari) and requests (cumparari). An ID names
// one record for ever: the pictures of an offer are files named by its ID, and a backup
// restored later brings back records under the IDs they had. The insert takes the next ID
// from the table's counter (the engine's sqlite_sequence, kept by AUTOINCREMENT), which
// only rises; a database put in place of another (a restore, a save onto it, a switch of
// operating mode, a compaction) gets a counter at least as high as what the one it
// replaces had handed out and as the highest ID a picture file names (maintenance keeps
// it so), and a new offer's ID is set above every ID a picture file names.
//
//   IduriDate date = iduri_date(vechea);                 // what the replaced one gave
//   pastreaza_iduri(noua, maxim(date, {imagini, 0}));    // the new one's counters above it
#include <QString>

#include "platform/db/db_error.h"

namespace platform::db {
class Database;
}

// The highest ID the program hands out, a long integer's (as the tables of the agency's
// older files numbered their rows). A picture file named beyond it names no offer the
// program gives: it moves no counter (images/picture_index.h).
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
