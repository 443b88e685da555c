#pragma once
// The tables of the program's database and of the streets database, with their fixed
// rows; used by the new-database tool and by the test fixture.
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace schema {

// The two tables of offers and requests: "vanzari", then "cumparari".
const QStringList& tabele_oferta();
// The offer/request table named by name (without regard to case), as the schema spells
// it; empty for any other text. A table name a statement takes as an argument passes
// through it.
QString tabel_oferta(const QString& name);

// The 39 columns of an offer/request row (vanzari, cumparari), in table order.
const QStringList& coloane_oferta();
// The offer/request column named by name (without regard to case), as the schema spells
// it; empty for any other text. Column names that enter SQL text pass through it.
QString coloana_oferta(const QString& name);

// The counties of the streets database (one table each).
const QStringList& judete();

// The lookup tables whose value column is named like the table.
const QStringList& liste_valori();

// Creates every table of the program's database in an empty database, with the fixed
// rows of sort, lista and campimobil and the two accounts of parola (password hashes
// given). False at the first failing statement.
bool createTables(platform::db::Database& db, const QString& adminHash, const QString& userHash);

// The indexes of vanzari, cumparari and valute (CREATE INDEX IF NOT EXISTS), part of a
// new database's tables.
const QStringList& instructiuni_indexuri();

// Gives a database made before the indexes existed its indexes, once, in one
// transaction. A database another workstation holds (its lock not free at once) is left
// as it is, for the next open. True when every index is there afterwards.
bool adauga_indexuri(platform::db::Database& db);
bool adauga_indexuri(const QString& path);

// Creates the streets database's tables: one per county, street names in column 0.
bool createStreetTables(platform::db::Database& db, const QStringList& counties);

// Creates a new program database file (and, beside it, strazi.mdb) when absent; never
// overwrites one. The accounts get the given passwords (stored as hashes). Returns false
// with a reason when a file could not be made.
struct NewDatabaseResult {
  bool createdMain = false;
  bool createdStreets = false;
  QString error;
};
NewDatabaseResult createProgramDatabase(const QString& mainPath, const QString& adminPassword,
                                        const QString& userPassword);

}  // namespace schema
