#include "maintenance/database_copy.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "data/database_failure.h"
#include "images/picture_files.h"
#include "maintenance/data_lineage.h"
#include "platform/db/use_lock.h"
#include "platform/file_move.h"
#include "platform/file_owner.h"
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

// The step of a copy that raises its counters to what it must keep.
std::function<bool(Database&, DbError*)> pastreaza(const IduriDate& minim) {
  return [minim](Database& copie, DbError* eroare) { return pastreaza_iduri(copie, minim, eroare); };
}

}  // namespace

void setCopyOptionsForTests(const platform::db::BackupOptions& options) { copyOptions() = options; }

QString imagini_bazei(const QString& baza) {
  const QString cale = QDir::fromNativeSeparators(baza);
  const QString coada = QStringLiteral("/db/curenta.mdb");
  if (!cale.endsWith(coada, Qt::CaseInsensitive)) return QString();
  return platform::resolvePathCase(cale.left(cale.size() - coada.size()) + QStringLiteral("/imagini")) + u'/';
}

IduriDate iduri_de_pastrat(const QString& baza, const QString& imagini) {
  IduriDate date = QFileInfo::exists(baza) ? iduri_date(baza) : IduriDate{};
  if (!imagini.isEmpty()) date = maxim(date, {id_maxim_imagini(imagini), 0});
  return date;
}

QString folder_backup() { return platform::programFolder() + QStringLiteral("/backup"); }
QString fisier_backup() { return folder_backup() + QStringLiteral("/curenta.mdb"); }

bool este_chiar_baza(const QString& cale, const QString& baza) {
  const QFileInfo a(cale), b(baza);
  if (!a.exists() || !b.exists()) return false;
  if (a.canonicalFilePath() == b.canonicalFilePath()) return true;
  // The same file reached through a mount of its folder (a bind mount, the program folder
  // mounted here again): its path differs, the file is one.
  struct stat sa {}, sb {};
  return ::stat(QFile::encodeName(cale).constData(), &sa) == 0 && ::stat(QFile::encodeName(baza).constData(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool copie_baza_de_date(const QString& baza, const QString& tinta, DbError* eroare,
                        const std::function<void(int, int)>& progres, const IduriDate& minim) {
  // Every copy carries the lineage the database shares with its pictures folder (given
  // here to a pair that has none), by which a restore of it knows its own pictures.
  if (const QString imagini = imagini_bazei(baza); !imagini.isEmpty()) marcheaza_neamul(baza, imagini);
  Database db;
  if (!db.open(baza)) return fail(eroare, db.lastError());
  // A copy never replaces a database another workstation has open (a chosen folder may
  // hold one); the database itself as its own target is refused by the copy.
  std::optional<platform::db::ExclusiveUse> tintaLibera;
  if (!este_chiar_baza(tinta, baza)) {
    tintaLibera.emplace(tinta, false);
    if (!tintaLibera->taken()) return fail(eroare, tintaLibera->error());
  }
  platform::db::BackupOptions options = copyOptions();
  // The database the copy replaces has handed out IDs the copy must not give again.
  if (QFileInfo::exists(tinta))
    options.prepare = pastreaza(maxim(minim, iduri_de_pastrat(tinta, imagini_bazei(tinta))));
  else if (minim != IduriDate{})
    options.prepare = pastreaza(minim);
  if (progres) {
    options.progress = [test = options.progress, progres](int ramase, int total) {
      if (ramase >= 0) progres(total - ramase, total);
      return test ? test(ramase, total) : SQLITE_OK;
    };
  }
  return platform::db::backupToFile(db, tinta, eroare, options);
}

bool este_baza_programului(const QString& fisier, DbError* eroare, const QString& parola) {
  Database db;
  if (!(parola.isEmpty() ? db.open(fisier) : db.open(fisier, parola))) return fail(eroare, db.lastError());
  for (const char* table : {"vanzari", "cumparari", "valute", "parola"})
    if (db.tableName(QString::fromLatin1(table)).isEmpty())
      return fail(eroare, {platform::db::kCannotOpen, QStringLiteral("not a database of the program")});
  return platform::db::quickCheck(db, eroare);
}

namespace {

// The database sursa written in place of baza (see restaureaza_baza_de_date), its counters
// at least `minim`, while the caller holds baza to itself.
bool inlocuieste_baza(const QString& sursa, const QString& baza, const IduriDate& minim, DbError* eroare) {
  Database source;
  if (!source.open(sursa)) return fail(eroare, source.lastError());
  platform::db::BackupOptions options = copyOptions();
  options.prepare = pastreaza(minim);
  if (!QFileInfo::exists(baza)) {
    // Nothing to rewrite: a new file, renamed into place when whole (a journal left by
    // the file that was there is removed before, so it is never played onto the new one).
    return platform::db::backupToFile(source, baza, eroare, options);
  }
  // A backup that would give IDs baza has given already is brought up first in a copy of
  // its own beside baza (the backup itself stays as it is); baza is then rewritten from it
  // in one transaction.
  const QString ridicata = baza + QStringLiteral(".restaurare");
  const IduriDate are = iduri_date(source);
  const bool prin_copie = are.vanzari < minim.vanzari || are.cumparari < minim.cumparari;
  struct Sterge {
    QString cale;
    ~Sterge() {
      if (!cale.isEmpty()) {
        QFile::remove(cale);
        QFile::remove(cale + QStringLiteral("-journal"));
      }
    }
  } sterge{prin_copie ? ridicata : QString()};
  if (prin_copie) {
    if (!platform::db::backupToFile(source, ridicata, eroare, options)) return false;
    source.close();
    if (!source.open(ridicata)) return fail(eroare, source.lastError());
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
  return platform::db::backupToFile(source, baza, eroare, options);
}

}  // namespace

bool restaureaza_baza_de_date(const QString& sursa, const QString& cale, const QString& imagini, DbError* eroare,
                              const std::function<void()>& pe_loc, const std::function<bool()>& deoparte) {
  if (este_chiar_baza(sursa, cale)) return true;  // already in place
  // Nobody else may have the database open while it is replaced: a workstation that is
  // connected would go on with what it read from the file before. A path that is a link
  // is restored where it points.
  const platform::db::ExclusiveUse folosinta(cale, true);
  const QString baza = fisierul_bazei(cale);
  if (!folosinta.taken()) return fail(eroare, folosinta.error());
  // What the replaced database and its pictures had handed out, read before they go aside.
  const IduriDate pastrate = iduri_de_pastrat(baza, imagini);
  platform::db::closeIdleConnections();
  if (deoparte) {
    // Moved aside only while no connection reads or writes it (another program's that
    // holds no use lock): its engine lock taken for itself, waited for as a copy waits,
    // held while it goes.
    // A file too damaged to be opened so is moved unless another program holds it now.
    Database tinuta;
    if (QFileInfo::exists(baza)) {
      int rc = SQLITE_CANTOPEN;
      if (tinuta.open(baza)) {
        tinuta.setBusyTimeout(copyOptions().busyTimeoutMs);
        rc = sqlite3_exec(tinuta.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) & 0xff;
      }
      if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED || (rc != SQLITE_OK && platform::db::lockedByAnotherProcess(baza)))
        return fail(eroare, {platform::db::kEngineBase + SQLITE_BUSY, QStringLiteral("database in use")});
    }
    if (!deoparte())
      return fail(eroare, {platform::db::kInvalidArgument, QStringLiteral("what it replaces was not moved aside")});
  }
  if (!inlocuieste_baza(sursa, baza, pastrate, eroare)) return false;
  if (pe_loc) pe_loc();
  return true;
}

QString fisierul_bazei(const QString& baza) {
  const QFileInfo info(baza);
  if (!info.isSymLink()) return baza;
  const QString tinta = info.canonicalFilePath();
  return tinta.isEmpty() ? info.symLinkTarget() : tinta;
}

bool compacteaza_cu_copie(const QString& baza, const QString& imagini, const QString& backup, DbError* eroare,
                          const std::function<void(double)>& progres, platform::db::CompactionKept* pastrat) {
  const QString fisier = fisierul_bazei(baza);
  if (!platform::onOneFileSystem(fisier, backup))
    return fail(eroare, {platform::db::kInvalidArgument, QStringLiteral("the backup copy lies on another disk")});
  // Another workstation connected would go on with the file as it was.
  const platform::db::ExclusiveUse folosinta(baza, true);
  if (!folosinta.taken()) return fail(eroare, folosinta.error());
  platform::db::BackupOptions options = copyOptions();
  // The pictures folder as a write looks at it before its transaction (see below).
  options.prepare = pastreaza({inainte_de_scriere(imagini), 0});
  return platform::db::compactFile(fisier, backup, eroare, options, progres, pastrat);
}

bool compacteaza_pe_loc(const QString& baza, const QString& imagini, DbError* eroare,
                        const std::function<void(double)>& progres) {
  {
    Database db;
    if (!db.open(baza)) return fail(eroare, db.lastError());
    db.setBusyTimeout(copyOptions().busyTimeoutMs);
    // The pictures folder as a write looks at it before its transaction: read again only
    // when it has changed since (not also after this program's own saves, as the strip's
    // look-ups read it), so a compaction after a save costs no reading of the whole folder.
    if (!pastreaza_iduri(db, {inainte_de_scriere(imagini), 0}, eroare)) return false;
  }
  return platform::db::vacuumFile(baza, eroare, copyOptions().busyTimeoutMs, progres);
}

namespace {

// The account a lock file (or what stands in its place) belongs to, when that is not this
// program's own: empty for this account's, or for a path that names no file here.
QString alt_cont(const QString& fisier) {
  if (!QFileInfo(fisier).isAbsolute() || platform::ownedByThisAccount(fisier)) return QString();
  return platform::fileOwner(fisier);
}

}  // namespace

QString dosar_in_locul_fisierului(const QString& fisier, const QString& rol) {
  const QString cont = alt_cont(fisier);
  return QString::fromUtf8("în locul fisierului de blocare '%1' %2 se aflã un dosar")
             .arg(QDir::toNativeSeparators(fisier), rol) +
         (!cont.isEmpty() ? QString::fromUtf8(", al contului '%1': el poate fi redenumit sau sters de acel cont sau de "
                                              "administratorul calculatorului")
                                .arg(cont)
                          : QString::fromUtf8(": redenumiti-l sau stergeti-l"));
}

QString motiv_esec(const DbError& e, const QString& baza) {
  using namespace platform::db;
  if (e.number == kDatabaseInUse)
    return QString::fromUtf8("fisierul de înlocuit este o bazã de date deschisã pe o altã statie de lucru");
  if (e.number == kLockFileIsFolder || e.number == kLockFileNotWritable) {
    const QString fisier = baza.isEmpty() ? QStringLiteral("curenta.mdb-lock") : platform::db::useLockPath(baza);
    const QString rol =
        QString::fromUtf8("de lângã baza de date (prin care statiile de lucru îsi aratã conexiunea la ea)");
    if (e.number == kLockFileIsFolder) return dosar_in_locul_fisierului(fisier, rol);
    const QString cont = alt_cont(fisier);
    return QString::fromUtf8("fisierul de blocare '%1' %2 nu poate fi scris de contul cu care ruleazã programul")
               .arg(QDir::toNativeSeparators(fisier), rol) +
           (!cont.isEmpty() ? QString::fromUtf8(": el este al contului '%1', care (sau administratorul calculatorului) "
                                                "trebuie sã dea drept de scriere asupra lui tuturor conturilor care "
                                                "folosesc baza de date")
                                  .arg(cont)
                            : QString::fromUtf8(": dati-i drept de scriere, ca bazei de date"));
  }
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
