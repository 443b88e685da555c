#pragma once
// Passwords of the accounts in table parola are kept as libsodium hashes of the
// lower-cased password, so logins stay case-insensitive and no password is stored in
// the clear.
#include <QString>

// The hash to store for a password (lower-cased first). Empty when hashing failed.
QString hash_parola(const QString& parola);
// True when the typed password (lower-cased) matches the stored hash.
bool verifica_parola(const QString& hash, const QString& parola);

// Use libsodium's minimum work limits (tests: fast logins). Off restores the
// interactive limits.
void parole_rapide_pentru_teste(bool on);
