#pragma once
// The database location file setari/source.src: one line, the database path scrambled
// character by character; read before every connection test.
#include <QString>

// Scrambles a text: capitals, small letters and digits each move onto their own run of
// single-byte codes between 192 and 255; every other character stays as it is.
QString cripteaza_text(const QString& text);
// The inverse of cripteaza_text.
QString decripteaza_text(const QString& text);

// Reads line 1 of the location file into cale_baza_date and derives cale_imagini
// ("/db/curenta.mdb" replaced by "/imagini/"). A missing or empty file gives empty paths.
void citeste_cale_db();

// True when the file or folder exists and its length can be read.
bool exista_fisier(const QString& path);

// Writes the location file (line 1, scrambled, CR LF). False when it cannot be written.
bool scrie_cale_db(const QString& path);

// A new installation's location file: when setari/source.src is absent, writes it
// pointing at the default local database. True when the file is there afterwards (an
// existing one is left as it is).
bool scrie_locatia_implicita_daca_lipseste();

// The default local locations: program folder + "/db/curenta.mdb" and + "/imagini/".
QString cale_implicita_baza_date();
QString cale_implicita_imagini();

// True when the path names its folder (holds "/" or "\"); the start and the login take the
// default locations for a path without one.
bool cale_cu_folder(const QString& path);

// True when a path holds a character whose single-byte code is 192 or above (such a
// path would not come back unchanged from the location file).
bool are_caractere_peste_191(const QString& path);

namespace platform::db {
class Database;
}

// The connect text of the data controls. The database key is never written into it:
// the database layer always takes the key from its setting.
inline const QString kConectareDao = QStringLiteral("; PWD=");

// The connection test every database command runs first: re-reads the location file,
// opens and drops a connection, and returns the error number as text ("0" when the
// database opened, "-2147467259" when it cannot be opened). With the settings folder or
// the location file missing, the test uses the default local database, as the start-up
// does.
QString test_conexiune();

// The callers' rule: runs the connection test; when the database cannot be opened it
// shows "Conexiunea cu baza de date nu poate fi stabilitã!" and returns false.
bool conexiune_stabilita();
// The same for a command that reads what the user waits on: a database that opens but
// cannot be read now (another workstation holds it, a damaged file) ends the command
// here with the read failure's message (database_failure.h), so that it neither asks its
// questions nor waits for the lock a second time; false then.
bool conexiune_citire();

// Opens the program's database, cale_baza_date, with the database password.
bool deschide_bd(platform::db::Database& db);
