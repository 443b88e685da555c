#include "reports/period_plan.h"

#include "platform/db/database.h"

namespace {

// The part of the table from which reading it whole is the faster way (bench_period_report,
// a year of 100,000 wide rows: entered day by day, the index reads as fast as the whole
// table once the period holds 80-90 % of it; with the days scattered over the file, from
// 60-75 %).
constexpr double kParteCitireIntegrala = 0.7;

}  // namespace

bool citire_integrala(platform::db::Database& db, const QString& tabel, const QDate& de_la, const QDate& pana_la) {
  if (tabel != QLatin1String("vanzari") && tabel != QLatin1String("cumparari")) return false;
  // The table's size from its first and last keys (two look-ups; a count would read the
  // whole index): records deleted since make it larger, never smaller, so the index is
  // kept whenever the share is in doubt.
  const QVariant total = db.scalar(QStringLiteral("select max(ID) - min(ID) + 1 from ") + tabel);
  const QVariant inPerioada =
      db.scalar(QStringLiteral("select count(*) from ") + tabel + QStringLiteral(" where data between ? and ?"),
                {de_la, pana_la});
  if (!total.isValid() || !inPerioada.isValid()) return false;
  return inPerioada.toDouble() > kParteCitireIntegrala * total.toDouble();
}

QString sursa_tabel(const QString& tabel, bool integral) {
  return integral ? tabel + QStringLiteral(" NOT INDEXED") : tabel;
}
