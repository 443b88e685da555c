#pragma once
// How the two reports read a table over a period. Through the date index each record of
// the period costs a look-up of its row somewhere in the file; read whole, the table's
// rows are read once each, in file order. For a short period the index reads a small part
// of the file; for a period that holds most of the table, reading it whole is faster (a
// year of an agency's 100,000 offers). The choice is made on the count of the period's
// records, read from the date index alone, against the span of the table's keys.
//
//   const bool integral = citire_integrala(db, "vanzari", de_la, pana_la);
//   "select … from " + sursa_tabel("vanzari", integral) + " where (data between ? and ?) …"
#include <QDate>
#include <QString>

namespace platform::db {
class Database;
}

// Whether the period holds most of the table's records (more than 70 %), so that reading
// the table whole costs less than the look-ups through the date index. False
// when the counts cannot be read (the report's own statement then says why).
bool citire_integrala(platform::db::Database& db, const QString& tabel, const QDate& de_la, const QDate& pana_la);

// The table as the report's FROM names it: read whole ("vanzari NOT INDEXED"), or as the
// engine chooses, through an index.
QString sursa_tabel(const QString& tabel, bool integral);
