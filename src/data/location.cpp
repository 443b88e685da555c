/*
 * Finds the database and the picture folder through a one-line scrambled settings file and keeps
 * both paths in the shared cale_baza_date and cale_imagini. test_conexiune refreshes the two paths
 * and tries an open; the two connection checks turn its number into a message and a yes or no.
 * deschide_bd reads no settings: it opens what cale_baza_date holds at that moment, so the path
 * has to be set beforehand.
 */
#include "data/location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "data/database_failure.h"
#include "data/program_state.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/msgbox.h"
#include "platform/codec1252.h"
#include "platform/program_folder.h"

namespace {
// Where each class of characters lands: capitals on 192..217, small letters on
// 218..243, digits on 244..253.
constexpr int kCapitals = 192 - 'A';
// The offsets come to 127, 121 and 196: 'Z' (90) becomes 217, 'z' (122) becomes 243 and '9' (57)
// becomes 253. The runs do not overlap, so the code alone tells the inverse which offset to take
// off.
constexpr int kSmall = 218 - 'a';
constexpr int kDigits = 244 - '0';
}  // namespace

// Example: "C:/db1" becomes "Â:/ÝÛõ", with the colon and slash kept.
QString cripteaza_text(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z') out += platform::cp1252Char(u + kCapitals);
    else if (u >= 'a' && u <= 'z') out += platform::cp1252Char(u + kSmall);
    else if (u >= '0' && u <= '9') out += platform::cp1252Char(u + kDigits);
    else out += c;
  }
  return out;
}

// A character that already had a code in 192..253 before scrambling is shifted too: a real "Â"
// (194) comes back as "C". This is why are_caractere_peste_191 is asked before the default path is
// written.
QString decripteaza_text(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const int code = platform::cp1252Code(c);
    if (code >= 'A' + kCapitals && code <= 'Z' + kCapitals) out += QChar(code - kCapitals);
    else if (code >= 'a' + kSmall && code <= 'z' + kSmall) out += QChar(code - kSmall);
    else if (code >= '0' + kDigits && code <= '9' + kDigits) out += QChar(code - kDigits);
    else out += c;
  }
  return out;
}

void citeste_cale_db() {
  cale_baza_date.clear();
  QString line;
  QFile f(platform::programPath(QStringLiteral("\\setari\\source.src")));
  if (f.open(QIODevice::ReadOnly)) {
    QByteArray raw = f.readLine();
    while (raw.endsWith('\n') || raw.endsWith('\r')) raw.chop(1);
    line = platform::fromCp1252(raw);
    f.close();
  }
  cale_baza_date = decripteaza_text(line);
  cale_imagini = cale_baza_date;
  // The match is case-sensitive and needs forward slashes; a path without this text leaves
  // cale_imagini equal to the database path.
  cale_imagini.replace(QStringLiteral("/db/curenta.mdb"), QStringLiteral("/imagini/"));
}

bool exista_fisier(const QString& path) {
  if (path.isEmpty()) return false;
  QFileInfo info(path);
  return info.exists() && (info.isDir() || info.isReadable());
}

bool scrie_cale_db(const QString& path) {
  // QSaveFile creates no folders, so the settings folder has to be there before the open.
  QDir().mkpath(platform::programFolder() + QStringLiteral("/setari"));
  QSaveFile f(platform::programPath(QStringLiteral("\\setari\\source.src")));
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(platform::toCp1252(cripteaza_text(path)));
  f.write("\r\n");
  // The writes above are not tested one by one: QSaveFile remembers a write error, and commit()
  // then returns false and keeps the old file.
  return f.commit();
}

bool scrie_locatia_implicita_daca_lipseste() {
  // Only existence counts here; the content is not read.
  if (QFileInfo::exists(platform::programPath(QStringLiteral("\\setari\\source.src")))) return true;
  const QString cale = cale_implicita_baza_date();
  if (are_caractere_peste_191(cale)) return false;  // the file could not keep the path
  return scrie_cale_db(cale);
}

QString cale_implicita_baza_date() { return platform::programFolder() + QStringLiteral("/db/curenta.mdb"); }
QString cale_implicita_imagini() { return platform::programFolder() + QStringLiteral("/imagini/"); }

bool are_caractere_peste_191(const QString& path) {
  for (QChar c : path) {
    const int code = platform::cp1252Code(c);
    if (code < 0 || code >= 192) return true;
  }
  return false;
}

QString test_conexiune() {
  citeste_cale_db();
  // Without the settings folder or the location file the location is unknown: the test
  // then checks the default local database, the one the start-up would use, instead of
  // answering success for a connection it never made.
  if (!exista_fisier(platform::programFolder() + QStringLiteral("/setari")) ||
      !exista_fisier(platform::programPath(QStringLiteral("\\setari\\source.src")))) {
    // Both shared paths are replaced, so a deschide_bd that follows opens the same default
    // database the test tried.
    cale_baza_date = cale_implicita_baza_date();
    cale_imagini = cale_implicita_imagini();
  }
  return QString::number(platform::db::tryOpen(cale_baza_date));
}

bool conexiune_stabilita() {
  // Only this one number stops the caller. Any other error, such as a database that opens but
  // cannot be read, still returns true; conexiune_citire is the stricter check.
  if (test_conexiune() == QLatin1String("-2147467259")) {
    platform::showConnectionError();
    return false;
  }
  return true;
}

bool conexiune_citire() {
  // The text goes back to a number without loss, as -2147467259 fits a 32-bit int.
  const int rezultat = test_conexiune().toInt();
  if (rezultat == platform::db::kCannotOpen) {
    platform::showConnectionError();
    return false;
  }
  if (rezultat != 0) {
    raporteaza_citire_esuata({rezultat, QString()});
    return false;
  }
  return true;
}

bool deschide_bd(platform::db::Database& db) { return db.open(cale_baza_date); }

bool cale_cu_folder(const QString& path) { return path.contains('/') || path.contains('\\'); }
