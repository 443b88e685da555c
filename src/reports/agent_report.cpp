/*
 * Builds the SQL texts and the matching value lists for a report of transactions per agent, and
 * runs none of them. construieste_filtru turns the chosen options into a condition and its values;
 * the sql_ functions insert the condition and the parametri_ functions list the values. Text and
 * values must come from the same filter, because placeholders are matched by order: agent if there
 * is one, the two dates, then the options.
 */
#include "reports/agent_report.h"

#include "reports/period_plan.h"

namespace {

// The offers that count: transacted, with a price, in the period, of a chosen option.
QString conditie_comuna(const filtru_optiuni& f) {
  // The option condition brings its own leading " and (", so it can simply be appended.
  return QStringLiteral("EURO is not null and EURO <> -1 and tranzactionare = 'da' and (data between ? and ?)") +
         f.conditie;
}

// Returns one of two fixed words, so the caller's text never enters the SQL.
QString directie_sql(const QString& directie) {
  return directie.toUpper() == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

}  // namespace

filtru_optiuni construieste_filtru(const QStringList& optiuni) {
  filtru_optiuni f;
  if (optiuni.isEmpty()) return f;
  QStringList comparatii;
  for (const QString& o : optiuni) {
    comparatii << QStringLiteral("optiune = ?");
    // Options are compared in angle brackets: A and B give " and (optiune = ? or optiune = ?)"
    // with the values <A> and <B>, and the caption "[A/B] ". The parentheses keep "or" from
    // undoing the other conditions.
    f.valori << QVariant(QLatin1Char('<') + o + QLatin1Char('>'));
  }
  f.conditie = QStringLiteral(" and (") + comparatii.join(QStringLiteral(" or ")) + QLatin1Char(')');
  f.captiune = QLatin1Char('[') + optiuni.join(QLatin1Char('/')) + QStringLiteral("] ");
  return f;
}

QVariantList parametri_perioada(const QDate& de_la, const QDate& pana_la, const filtru_optiuni& f) {
  return QVariantList{de_la, pana_la} + f.valori;
}

QString sql_lista_agenti(int coloana, const QString& directie, const filtru_optiuni& f) {
  static const QString ordini[] = {QStringLiteral("agent"), QStringLiteral("Sum(vanzari.EURO)"),
                                   QStringLiteral("Count(EURO)")};
  // 0, 1 and 2 sort by agent, sum and count; another number gives an empty text, which callers
  // must not run.
  if (coloana < 0 || coloana > 2) return QString();
  return QStringLiteral("SELECT Agent, Sum(EURO) AS [Valoare EURO tranzactii], Count(EURO) AS [Numar tranzactii] "
                        "From ") +
         sursa_tabel(QStringLiteral("vanzari"), f.integral) + QStringLiteral(" WHERE ") +
         conditie_comuna(f) + QStringLiteral(" GROUP BY vanzari.Agent order by ") + ordini[coloana] +
         QLatin1Char(' ') + directie_sql(directie);
}

const QStringList& campuri_detaliu_agent() {
  static const QStringList c = {QStringLiteral("id"),   QStringLiteral("imobil"), QStringLiteral("cod"),
                                QStringLiteral("data"), QStringLiteral("euro"),   QString::fromUtf8("euro/m²"),
                                QStringLiteral("Supr teren")};
  return c;
}

QString sql_detaliu_agent(bool fara_agent, const QString& coloana, const QString& directie,
                          const filtru_optiuni& f) {
  // The column enters the text only as one of the detail's own names.
  int gasit = -1;
  for (int k = 0; k < campuri_detaliu_agent().size() && gasit < 0; ++k)
    if (campuri_detaliu_agent()[k].compare(coloana, Qt::CaseInsensitive) == 0) gasit = k;
  if (gasit < 0) return QString();
  // SQL's "= ?" never matches null, hence the separate "is null" form, which has no placeholder.
  return QString::fromUtf8("select id, imobil, cod, data, euro, [euro/m²], [Supr teren] from vanzari where ") +
         (fara_agent ? QStringLiteral("agent is null and ") : QStringLiteral("agent = ? and ")) + conditie_comuna(f) +
         QStringLiteral(" order by [") + campuri_detaliu_agent()[gasit] + QStringLiteral("] ") + directie_sql(directie);
}

QVariantList parametri_detaliu(const QVariant& agent, const QDate& de_la, const QDate& pana_la,
                               const filtru_optiuni& f) {
  QVariantList v;
  // A null agent adds no value, so it must go with fara_agent set in sql_detaliu_agent.
  if (!agent.isNull() && agent.isValid()) v << agent;
  return v + parametri_perioada(de_la, pana_la, f);
}

QString directie_inversata(const QString& directie) {
  return directie.toUpper() == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
}
