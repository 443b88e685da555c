#pragma once
// The street import of Form12: the counties of the streets database strazi.mdb (one
// table per county, the street names in its first column) and the import of their
// streets into the lookup list strada. The window's handlers are Form12::Command7_Click
// (county list) and Form12::Command5_Click (import), in street_import.cpp.
#include <QString>
#include <QStringList>

// The location: line 1 of the location file, unscrambled (cale_baza_date and
// cale_imagini are left as they were).
QString citeste_locatia();

// The streets database beside the database of a location ".../curenta.mdb": the same
// folder, "strazi.mdb" (each name found without regard to case). Empty when the location
// names no curenta.mdb.
QString cale_baza_strazi(const QString& locatie);

// The counties of a streets database: its tables' names in upper case, without the
// engine's own tables and temporary ones (names holding "MSYS" or "~"), by name without
// regard to case. Empty when the database cannot be opened.
QStringList judete_baza_strazi(const QString& caleStrazi);
