/*
 * Hashes and checks passwords with libsodium, whose hash text carries its own salt and cost, so a
 * check needs only that text and the password. Both functions lower-case the password and encode
 * it as UTF-8; the two must stay alike or stored hashes stop matching.
 */
#include "data/passwords.h"

#include <sodium.h>

#include <cstring>

namespace {
// Affects new hashes only, since a check takes the cost from the stored text.
bool g_rapid = false;
bool sodiumReady() {
  // sodium_init() returns 1 when the library is already initialised, hence >= 0.
  static const bool ok = sodium_init() >= 0;
  return ok;
}
}  // namespace

void parole_rapide_pentru_teste(bool on) { g_rapid = on; }

QString hash_parola(const QString& parola) {
  if (!sodiumReady()) return QString();
  const QByteArray pw = parola.toLower().toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const unsigned long long ops = g_rapid ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const size_t mem = g_rapid ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  // Fails mainly when the memory cannot be had; the empty result is one verifica_parola refuses.
  if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), ops, mem) != 0)
    return QString();
  return QString::fromLatin1(out);
}

bool verifica_parola(const QString& hash, const QString& parola) {
  if (!sodiumReady() || hash.isEmpty()) return false;
  const QByteArray h = hash.toLatin1();
  // Leaves room for the closing zero, which the zero-filled array supplies.
  if (h.size() >= crypto_pwhash_STRBYTES) return false;
  char stored[crypto_pwhash_STRBYTES] = {};
  memcpy(stored, h.constData(), static_cast<size_t>(h.size()));
  const QByteArray pw = parola.toLower().toUtf8();
  return crypto_pwhash_str_verify(stored, pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}
