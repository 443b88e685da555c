#include "maintenance/database_copy.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "data/database_failure.h"
#include "platform/db/use_lock.h"
#include "platform/program_folder.h"

using platform::db::Database;
using platform::db::DbError;

namespace {

platform::db::BackupOptions& copyOptions() {
  static platform::db::BackupOptions options;
  return options;
}

bool fail(DbError* out, const DbError& e) {
  if (out) *out = e;
  return false;
}

}  // namespace

void setCopyOptionsForTests(const platform::db::BackupOptions& options) { copyOptions() = options; }

QString folder_backup() { return platform::programFolder() + QStringLiteral("/backup"); }
QString fisier_backup() { return folder_backup() + QStringLiteral("/curenta.mdb"); }

bool copie_baza_de_date(const QString& baza, const QString& tinta, DbError* eroare,
                        const std::function<void(int, int)>& progres) {
  Database db;
  if (!db.open(baza)) return fail(eroare, db.lastError());
  // A copy never replaces a database another workstation has open (a chosen folder may
  // hold one); the database itself as its own target is refused by the copy.
  std::optional<platform::db::ExclusiveUse> tintaLibera;
  if (QFileInfo(tinta).canonicalFilePath() != QFileInfo(baza).canonicalFilePath()) {
    tintaLibera.emplace(tinta, false);
    if (!tintaLibera->taken()) return fail(eroare, tintaLibera->error());
  }
  platform::db::BackupOptions options = copyOptions();
  if (progres) {
    options.progress = [test = options.progress, progres](int ramase, int total) {
      if (ramase >= 0) progres(total - ramase, total);
      return test ? test(ramase, total) : SQLITE_OK;
    };
  }
  return platform::db::backupToFile(db, tinta, eroare, options);
}

bool este_baza_programului(const QString& fisier, DbError* eroare) {
  Database db;
  if (!db.open(fisier)) return fail(eroare, db.lastError());
  for (const char* table : {"vanzari", "cumparari", "valute", "parola"})
    if (db.tableName(QString::fromLatin1(table)).isEmpty())
      return fail(eroare, {platform::db::kCannotOpen, QStringLiteral("not a database of the program")});
  return platform::db::quickCheck(db, eroare);
}

namespace {

// The database sursa written in place of baza (see restaureaza_baza_de_date), while the
// caller holds baza to itself.
bool inlocuieste_baza(const QString& sursa, const QString& baza, DbError* eroare) {
  Database source;
  if (!source.open(sursa)) return fail(eroare, source.lastError());
  if (!QFileInfo::exists(baza)) {
    // Nothing to rewrite: a new file, renamed into place when whole (a journal left by
    // the file that was there is removed before, so it is never played onto the new one).
    return platform::db::backupToFile(source, baza, eroare, copyOptions());
  }
  {
    Database live;
    DbError e;
    if (live.open(baza) && platform::db::restoreInto(source, live, &e, copyOptions())) {
      if (eroare) eroare->clear();
      return true;
    }
    if (!live.isOpen()) e = live.lastError();
    if (platform::db::isBusy(e)) return fail(eroare, e);
  }
  // A database too damaged to be rewritten page by page is replaced whole, unless
  // another workstation is reading or writing it at this moment.
  if (platform::db::lockedByAnotherProcess(baza))
    return fail(eroare, {platform::db::kEngineBase + SQLITE_BUSY, QStringLiteral("database in use")});
  return platform::db::backupToFile(source, baza, eroare, copyOptions());
}

}  // namespace

bool restaureaza_baza_de_date(const QString& sursa, const QString& baza, DbError* eroare,
                              const std::function<void()>& pe_loc) {
  const QFileInfo from(sursa), to(baza);
  if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath()) return true;  // already in place
  // Nobody else may have the database open while it is replaced: a workstation that is
  // connected would go on with what it read from the file before.
  const platform::db::ExclusiveUse folosinta(baza, true);
  if (!folosinta.taken()) return fail(eroare, folosinta.error());
  if (!inlocuieste_baza(sursa, baza, eroare)) return false;
  if (pe_loc) pe_loc();
  return true;
}

bool compacteaza_pe_loc(const QString& baza, DbError* eroare, const std::function<void(double)>& progres) {
  return platform::db::vacuumFile(baza, eroare, copyOptions().busyTimeoutMs, progres);
}

QString motiv_esec(const DbError& e) {
  using namespace platform::db;
  if (e.number == kDatabaseInUse)
    return QString::fromUtf8("fisierul de înlocuit este o bazã de date deschisã pe o altã statie de lucru");
  switch (cauza_esec_bd(e)) {
    case CauzaEsecBd::Ocupata: return QString::fromUtf8("baza de date este folositã de un alt utilizator");
    case CauzaEsecBd::Deteriorata: return QString::fromUtf8("baza de date este deterioratã");
    case CauzaEsecBd::DoarCitire: return QString::fromUtf8("locatia nu poate fi scrisã");
    case CauzaEsecBd::Alta: break;
  }
  switch (e.number) {
    case kCannotOpen: return QString::fromUtf8("baza de date nu poate fi deschisã");
    case kInvalidArgument: return QString::fromUtf8("locatia aleasã este chiar baza de date curentã");
    case kEngineBase + SQLITE_FULL: return QString::fromUtf8("nu mai este spatiu pe disc");
    case kEngineBase + SQLITE_IOERR: return QString::fromUtf8("eroare de citire sau scriere pe disc");
    default: return QString::fromUtf8("eroarea %1 (%2)").arg(e.number).arg(e.description);
  }
}
