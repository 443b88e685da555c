/*
 * Finds the highest ID each of the two tables has handed out and raises SQLite's autoincrement
 * counters to a given floor. pastreaza_iduri compares the IDs read with the floor and, where
 * either falls short, runs ridica_contorul for both tables inside one transaction. Failures pass
 * through esec, which fills the caller's optional error and yields false. The test for used-up IDs
 * stands apart and only reads.
 */
#include "data/id_numbering.h"

#include <algorithm>
#include <optional>

#include "data/schema.h"
#include "platform/db/database.h"

using platform::db::Database;
using platform::db::DbError;

// Each table is compared on its own, so the result can mix both arguments: {5, 9} and {7, 2} give
// {7, 9}.
IduriDate maxim(const IduriDate& a, const IduriDate& b) {
  return {std::max(a.vanzari, b.vanzari), std::max(a.cumparari, b.cumparari)};
}

namespace {

// The highest ID a table has handed out: its counter, or its highest row when that is
// higher (a row written with its ID given).
qlonglong dat_de(Database& db, const QString& tabel) {
  const qlonglong contor =
      db.scalar(QStringLiteral("select seq from sqlite_sequence where name = ?"), {tabel}).toLongLong();
  // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
  // fixed names.
  const qlonglong rand = db.scalar(QStringLiteral("select max(ID) from ") + tabel).toLongLong();
  return std::max(contor, rand);
}

bool esec(DbError* eroare, const DbError& e) {
  if (eroare) *eroare = e;
  return false;
}

}  // namespace

IduriDate iduri_date(Database& db) {
  if (!db.isOpen()) return {};
  return {dat_de(db, QStringLiteral("vanzari")), dat_de(db, QStringLiteral("cumparari"))};
}

IduriDate iduri_date(const QString& fisier) {
  Database db;
  if (!db.open(fisier)) return {};
  return iduri_date(db);
}

bool ridica_contorul(Database& db, const QString& tabel, qlonglong minim, DbError* eroare) {
  const QString nume = schema::tabel_oferta(tabel);
  if (nume.isEmpty())
    return esec(eroare, {platform::db::kInvalidArgument, QStringLiteral("not an offer/request table")});
  // Opened only when the caller has no transaction running. One opened here is committed here; the
  // caller's is left for the caller to finish.
  std::optional<platform::db::Transaction> proprie;
  if (!db.inTransaction()) {
    proprie.emplace(db);
    if (!proprie->isActive()) return esec(eroare, db.lastError());
  }
  const QVariant contor = db.scalar(QStringLiteral("select seq from sqlite_sequence where name = ?"), {nume});
  // An invalid value can mean a failed read as well as an absent counter, so the error is looked
  // at before the value leads to an insert.
  if (db.lastError().isError()) return esec(eroare, db.lastError());
  qint64 scrise = 0;
  // SQLite keeps no uniqueness rule on sqlite_sequence, so a row is inserted only when none was
  // found. Example with minim 57: a counter at 40 is updated to 57, while one at 60 is left,
  // scrise stays 0 and the call still succeeds.
  if (!contor.isValid())
    scrise = db.execute(QStringLiteral("insert into sqlite_sequence (name, seq) values (?, ?)"), {nume, minim});
  else if (contor.toLongLong() < minim)
    scrise = db.execute(QStringLiteral("update sqlite_sequence set seq = ? where name = ?"), {minim, nume});
  if (scrise < 0) return esec(eroare, db.lastError());
  if (proprie && !proprie->commit()) return esec(eroare, db.lastError());
  return true;
}

bool pastreaza_iduri(Database& db, const IduriDate& minim, DbError* eroare) {
  const IduriDate acum = iduri_date(db);
  // When both tables already reach their floors, no transaction is started.
  if (acum.vanzari >= minim.vanzari && acum.cumparari >= minim.cumparari) return true;
  platform::db::Transaction t(db);
  if (!t.isActive()) return esec(eroare, db.lastError());
  // ridica_contorul finds the transaction open and joins it, so the single commit below covers
  // both counters.
  if (!ridica_contorul(db, QStringLiteral("vanzari"), minim.vanzari, eroare) ||
      !ridica_contorul(db, QStringLiteral("cumparari"), minim.cumparari, eroare))
    return false;
  if (!t.commit()) return esec(eroare, db.lastError());
  return true;
}

std::optional<bool> iduri_epuizate(Database& db, const QString& tabel, DbError* eroare) {
  // Only the name the schema gives back enters the SQL text, never the caller's own string.
  const QString nume = schema::tabel_oferta(tabel);
  if (nume.isEmpty()) {
    esec(eroare, {platform::db::kInvalidArgument, QStringLiteral("not an offer/request table")});
    return std::nullopt;
  }
  // Compared as whole numbers in the statement itself: a counter at the engine's own end
  // is read as it is.
  const QVariant epuizat = db.scalar(
      QStringLiteral("select exists (select 1 from sqlite_sequence where name = ? and seq >= ?) or "
                     "exists (select 1 from ") +
          nume + QStringLiteral(" where ID >= ?)"),
      {nume, kIdMaxim, kIdMaxim});
  // A select of exists gives 0 or 1 whenever it runs, so an invalid value is a failed read and not
  // a "no".
  if (db.lastError().isError() || !epuizat.isValid()) {
    esec(eroare, db.lastError());
    return std::nullopt;
  }
  // Example: with the highest ID at 2147483646 this is false, as the next one is exactly kIdMaxim;
  // at 2147483647 it is true.
  return epuizat.toLongLong() != 0;
}

QString mesaj_iduri_epuizate(const QString& tabel) {
  // Any name other than cumparari gets the text for offers.
  return tabel.compare(QLatin1String("cumparari"), Qt::CaseInsensitive) == 0
             ? QString::fromUtf8("Nu mai existã numere de identificare libere pentru cereri! Cererea nu a fost salvatã.")
             : QString::fromUtf8("Nu mai existã numere de identificare libere pentru oferte! Oferta nu a fost salvatã.");
}
