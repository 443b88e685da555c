/*
 * Builds the search statement and, separately, the order clause that a caller appends to it;
 * table, column and direction cannot be bound, so they are checked before they enter the text.
 */
#include "search/search_statement.h"

#include "data/record_loading.h"
#include "data/schema.h"

std::optional<BoundSql> fraza_cautare(const QString& tabel, const BoundSql& criterii, bool netranzactionate,
                                      bool anulate, const QString& idCautat) {
  if (schema::tabel_oferta(tabel).isEmpty()) return std::nullopt;
  BoundSql conditie = criterii;
  // The state flags as their boxes show them: one stored Null is not ticked.
  conditie += sql_stare(QStringLiteral("tranzactionare"), !netranzactionate) + " and ";
  conditie += sql_stare(QStringLiteral("anulare"), anulate) + " and ";
  // Drops the five-character joint left by the last flag clause, since the id condition brings its
  // own.
  if (conditie.endsWith(QStringLiteral(" and "))) conditie.chop(5);
  if (!idCautat.isEmpty()) {
    bool ok = false;
    const qlonglong id = idCautat.trimmed().toLongLong(&ok);
    conditie += " and id =";
    // An ID such as "12a" binds Null, and a comparison with Null is true for no row, so the
    // restriction stays.
    conditie.bind(ok ? QVariant(id) : QVariant());
  }
  return BoundSql("select * from " + tabel + " where ") + conditie;
}

std::optional<QString> ordonare_coloana(const QString& coloana, const QString& directie, const QString& alias) {
  const QString c = schema::coloana_oferta(coloana);
  const QString d = directie.trimmed().toUpper();
  // " desc " passes as "DESC"; an empty direction gives no clause.
  if (c.isEmpty() || (d != QLatin1String("ASC") && d != QLatin1String("DESC"))) return std::nullopt;
  if (!alias.isEmpty() && schema::tabel_oferta(alias).isEmpty()) return std::nullopt;
  return " order by " + (alias.isEmpty() ? QString() : alias + u'.') + u'[' + c + "] " + d;
}
