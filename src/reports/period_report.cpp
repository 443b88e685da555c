/*
 * Counts and sums the offers (vanzari) and requests (cumparari) of a period per option and state,
 * and stores the resulting rows in the table today. One grouped query per table brings at most one
 * group per option, which becomes a block of four rows: total, transacted, cancelled and waiting.
 * The blocks of the two tables are then interleaved option by option, which relies on each block
 * having exactly four rows. A failed read comes back as nullopt, so it cannot be taken for a
 * period without records.
 */
#include "reports/period_report.h"

#include <tuple>

#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "reports/period_plan.h"

using platform::db::Database;

// The table name goes into the text itself, so a name the schema does not know gives an empty
// query. The values are bound in the order of the marks, the two days and then the options: two
// options give "optiune in (?, ?)".
QString interogare_raport_periodic(const QString& tabel, int optiuni, bool integral) {
  if (schema::tabel_oferta(tabel).isEmpty() || optiuni <= 0) return {};
  QStringList semne;
  for (int i = 0; i < optiuni; ++i) semne << QStringLiteral("?");
  // nullif: the any-price value -1 is no price, so it adds nothing to a sum. The options
  // are grouped and compared with the column's collation, as "optiune = ?" compares.
  return QStringLiteral(
             "select optiune, count(*), sum(nullif(euro, -1)), "
             "sum(case when tranzactionare = 'DA' then 1 else 0 end), "
             "sum(case when tranzactionare = 'DA' then nullif(euro, -1) end), "
             "sum(case when anulare = 'DA' then 1 else 0 end), "
             "sum(case when anulare = 'DA' then nullif(euro, -1) end) from ") +
         sursa_tabel(tabel, integral) + QStringLiteral(" where (data between ? and ?) and optiune in (") +
         semne.join(QStringLiteral(", ")) + QStringLiteral(") group by optiune");
}

// No options give an empty list without a query. nullopt means an unknown table, where eroare
// stays untouched, or a failed read, where it is filled if given.
std::optional<std::vector<rand_raport_periodic>> blocuri_raport_periodic(Database& db, const QString& tabel,
                                                                         const QStringList& optiuni,
                                                                         const QDate& de_la,
                                                                         const QDate& pana_la,
                                                                         platform::db::DbError* eroare) {
  if (schema::tabel_oferta(tabel).isEmpty()) return std::nullopt;
  std::vector<rand_raport_periodic> blocuri;
  if (optiuni.isEmpty()) return blocuri;
  QVariantList valori{de_la, pana_la};
  // The column holds the options in angle brackets, the list gives them bare: A is bound as "<A>".
  for (const QString& optiune : optiuni) valori << QVariant(QLatin1Char('<') + optiune + QLatin1Char('>'));
  const bool integral = citire_integrala(db, tabel, de_la, pana_la);
  platform::db::Recordset rs = db.openRecordset(interogare_raport_periodic(tabel, optiuni.size(), integral), valori);
  if (!rs.isOpen()) {
    // The recordset's own error comes first; if it has none (number 0), the connection's is passed
    // on.
    if (eroare) *eroare = rs.lastError().number != 0 ? rs.lastError() : db.lastError();
    return std::nullopt;
  }
  const QString prefix = tabel == QLatin1String("vanzari") ? QStringLiteral("Oferte ") : QStringLiteral("Cereri ");
  const QString stari[3] = {kStareTotale, kStareTranzactionate, kStareAnulate};
  for (const QString& optiune : optiuni) {
    // The group of the option, compared as the column compares; none: zeros.
    const QString valoare = QLatin1Char('<') + optiune + QLatin1Char('>');
    int grup = -1;
    for (int r = 0; r < rs.recordCount() && grup < 0; ++r)
      if (platform::db::compareText(rs.value(r, 0).toString(), valoare) == 0) grup = r;
    rand_raport_periodic bloc[4];
    for (int i = 0; i < 3; ++i) {
      bloc[i].stare = stari[i];
      if (grup >= 0) {
        // Column 0 is the option, then come pairs of count and sum: for the transacted (i = 1)
        // columns 3 and 4.
        bloc[i].numar = rs.value(grup, 1 + 2 * i).toLongLong();  // Null is 0
        bloc[i].valoare = rs.value(grup, 2 + 2 * i).toDouble();
      }
    }
    bloc[3].stare = kStareInAsteptare;
    // Waiting is what remains of the total: 10 records with 4 transacted and 1 cancelled leave 5.
    // The value is worked out the same way.
    bloc[3].numar = bloc[0].numar - (bloc[1].numar + bloc[2].numar);
    bloc[3].valoare = bloc[0].valoare - (bloc[1].valoare + bloc[2].valoare);
    for (rand_raport_periodic& r : bloc) {
      r.categorie = prefix + optiune.toLower();
      blocuri.push_back(r);
    }
  }
  return blocuri;
}

std::optional<std::vector<rand_raport_periodic>> calculeaza_raport_periodic(
    Database& db, const QStringList& optiuni, bool oferte, bool cereri, const QDate& de_la,
    const QDate& pana_la, platform::db::DbError* eroare) {
  // Slot 0 is for offers, slot 1 for requests; a kind not chosen stays nullopt and is passed over
  // in the merge.
  std::optional<std::vector<rand_raport_periodic>> blocuri[2];
  for (const auto& [k, ales, tabel] : {std::tuple{0, oferte, QStringLiteral("vanzari")},
                                       std::tuple{1, cereri, QStringLiteral("cumparari")}}) {
    if (!ales) continue;
    blocuri[k] = blocuri_raport_periodic(db, tabel, optiuni, de_la, pana_la, eroare);
    if (!blocuri[k]) return std::nullopt;
  }
  // Option by option: its offers' block, then its requests' block.
  std::vector<rand_raport_periodic> toate;
  // Option o has rows 4 * o to 4 * o + 3 in each table's list: the second option (o = 1) takes
  // rows 4 to 7 of the offers, then 4 to 7 of the requests.
  for (qsizetype o = 0; o < optiuni.size(); ++o)
    for (const auto& b : blocuri)
      if (b) toate.insert(toate.end(), b->begin() + 4 * o, b->begin() + 4 * (o + 1));
  return toate;
}

// Replaces the whole content of today; an empty list just empties it. Only a negative result of
// the delete is a failure, since 0 means the table was already empty, while each insert must
// report exactly one row.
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
