#include "reports/period_report.h"

#include "platform/db/database.h"

using platform::db::Database;

namespace {

bool tabel_raport(const QString& tabel) {
  return tabel == QLatin1String("vanzari") || tabel == QLatin1String("cumparari");
}

}  // namespace

QString interogare_bloc_raport_periodic(const QString& tabel) {
  if (!tabel_raport(tabel)) return {};
  // One statement reads the block's three counts at one moment (its remainder is never a
  // mix of two), and holds the file's shared lock only while it runs.
  // nullif: the any-price value -1 is no price, so it adds nothing to a sum.
  return QStringLiteral(
             "select count(*), sum(nullif(euro, -1)), "
             "sum(case when tranzactionare = 'DA' then 1 else 0 end), "
             "sum(case when tranzactionare = 'DA' then nullif(euro, -1) end), "
             "sum(case when anulare = 'DA' then 1 else 0 end), "
             "sum(case when anulare = 'DA' then nullif(euro, -1) end) from ") +
         tabel + QStringLiteral(" where (data between ? and ?) and optiune = ?");
}

std::optional<std::vector<rand_raport_periodic>> bloc_raport_periodic(Database& db, const QString& tabel,
                                                                      const QString& optiune,
                                                                      const QDate& de_la,
                                                                      const QDate& pana_la,
                                                                      platform::db::DbError* eroare) {
  const QString interogare = interogare_bloc_raport_periodic(tabel);
  if (interogare.isEmpty()) return std::nullopt;
  const QString eticheta = (tabel == QLatin1String("vanzari") ? QStringLiteral("Oferte ") : QStringLiteral("Cereri ")) +
                           optiune.toLower();
  const QString valoare_optiune = QLatin1Char('<') + optiune + QLatin1Char('>');
  const QString stari[3] = {kStareTotale, kStareTranzactionate, kStareAnulate};

  platform::db::Recordset rs = db.openRecordset(interogare, {de_la, pana_la, valoare_optiune});
  if (!rs.isOpen() || rs.recordCount() != 1) {
    if (eroare) *eroare = rs.lastError().number != 0 ? rs.lastError() : db.lastError();
    return std::nullopt;
  }
  std::vector<rand_raport_periodic> bloc;
  for (int i = 0; i < 3; ++i) {
    rand_raport_periodic r;
    r.categorie = eticheta;
    r.stare = stari[i];
    r.numar = rs.value(2 * i).toLongLong();  // Null is 0
    r.valoare = rs.value(2 * i + 1).toDouble();
    bloc.push_back(r);
  }
  rand_raport_periodic rest;
  rest.categorie = eticheta;
  rest.stare = kStareInAsteptare;
  rest.numar = bloc[0].numar - (bloc[1].numar + bloc[2].numar);
  rest.valoare = bloc[0].valoare - (bloc[1].valoare + bloc[2].valoare);
  bloc.push_back(rest);
  return bloc;
}

std::optional<std::vector<rand_raport_periodic>> calculeaza_raport_periodic(
    Database& db, const QStringList& optiuni, bool oferte, bool cereri, const QDate& de_la,
    const QDate& pana_la, platform::db::DbError* eroare) {
  std::vector<rand_raport_periodic> toate;
  for (const QString& optiune : optiuni) {
    for (const auto& [ales, tabel] : {std::pair{oferte, QStringLiteral("vanzari")},
                                      std::pair{cereri, QStringLiteral("cumparari")}}) {
      if (!ales) continue;
      auto bloc = bloc_raport_periodic(db, tabel, optiune, de_la, pana_la, eroare);
      if (!bloc) return std::nullopt;
      toate.insert(toate.end(), bloc->begin(), bloc->end());
    }
  }
  return toate;
}

bool rescrie_today(Database& db, const std::vector<rand_raport_periodic>& randuri) {
  if (db.execute(QStringLiteral("delete from today")) < 0) return false;
  for (const rand_raport_periodic& r : randuri) {
    if (db.execute(QStringLiteral("insert into today (categorie, Inregistrari, numar, [Valoare Euro]) "
                                  "values (?, ?, ?, ?)"),
                   {r.categorie, r.stare, r.numar, r.valoare}) != 1)
      return false;
  }
  return true;
}
