#pragma once
// The periodic activity report without its window: for each chosen option and for
// offers and/or requests, the records entered in a period (both days included), in four
// states, with the sum of their euro prices; and the rewrite of table today, which holds
// the rows of the last run for the grid, its totals and the printed report.
//
//   Database& db = ...;
//   auto rows = calculeaza_raport_periodic(db, {"VANZARE"}, true, false, d1, d2);
//   Transaction t(db);                       // the rewrite and its reading together
//   if (rows && rescrie_today(db, *rows)) { /* read today */ t.commit(); }
//
// The counts take no write lock and each table is one statement: another workstation
// writes while they run.
//
// The euro sums leave out the any-price value -1 ("<ORICE>"): such a record is counted
// in its rows but adds nothing to their value, which is the sum of the prices given.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/db_error.h"

namespace platform::db {
class Database;
}

// The four states of a block, in the order of its rows.
inline const QString kStareTotale = QStringLiteral("totale");
inline const QString kStareTranzactionate = QStringLiteral("tranzactionate");
inline const QString kStareAnulate = QStringLiteral("anulate");
inline const QString kStareInAsteptare = QString::fromUtf8("în asteptare");

struct rand_raport_periodic {
  QString categorie;  // "Oferte " or "Cereri " + the option in lower case
  QString stare;      // one of the four states
  qlonglong numar = 0;
  double valoare = 0;
};

// The blocks of one table, "vanzari" or "cumparari" (any other name gives nothing), for
// the options in the given order (upper case, without brackets), over the period: four
// rows for each option. "totale" counts every record of the period whose Optiune is
// exactly that option; "tranzactionate" those of them marked transacted, "anulate" those
// marked cancelled (a record marked both counts in both); "în asteptare" is the
// remainder, which can be negative. One grouped statement counts every option of the
// table, so the table's counts read one moment; a period that holds most of the table
// reads it whole (period_plan.h). Nothing when the query fails (`eroare` says why).
std::optional<std::vector<rand_raport_periodic>> blocuri_raport_periodic(platform::db::Database& db,
                                                                         const QString& tabel,
                                                                         const QStringList& optiuni,
                                                                         const QDate& de_la,
                                                                         const QDate& pana_la,
                                                                         platform::db::DbError* eroare = nullptr);

// Every block, in the report's order: for each option in the given order, the offers'
// block (when `oferte`), then the requests' (when `cereri`). Nothing when a query fails.
std::optional<std::vector<rand_raport_periodic>> calculeaza_raport_periodic(
    platform::db::Database& db, const QStringList& optiuni, bool oferte, bool cereri,
    const QDate& de_la, const QDate& pana_la, platform::db::DbError* eroare = nullptr);

// Empties table today and writes the rows in order. The caller holds the transaction
// in which the rows are also read back, so that two workstations never mix their rows.
// False at the first failing statement (the caller rolls back).
bool rescrie_today(platform::db::Database& db, const std::vector<rand_raport_periodic>& randuri);

// The SQL text of a table's counts (the benchmark runs it bare): per option, the count
// and euro sum of all, of the transacted, of the cancelled records; the table read whole
// or through the date index (period_plan.h). Empty for another table. Parameters: first
// day, last day, the `optiuni` bracketed options. Columns: optiune, then the three pairs.
QString interogare_raport_periodic(const QString& tabel, int optiuni, bool integral);
