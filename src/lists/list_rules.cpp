/*
 * Turns a list name into the SQL that asks whether offers or requests still hold one of its
 * values. The name is matched against the schema, then mapped to a column, and the count query
 * built from it runs later with the bracketed value bound. No state is kept between calls.
 */
#include "lists/list_rules.h"

#include "data/schema.h"
#include "platform/db/database.h"

namespace {

QString numeCunoscut(const QStringList& nume, const QString& n) {
  for (const QString& s : nume)
    if (s.compare(n, Qt::CaseInsensitive) == 0) return s;
  return QString();
}

}  // namespace

bool este_lista_agentii(const QString& lista) { return lista.compare(QStringLiteral("telefon"), Qt::CaseInsensitive) == 0; }

QString tabel_lista(const QString& lista) {
  return numeCunoscut(schema::liste_valori() + QStringList{QStringLiteral("telefon")}, lista);
}

QString coloana_in_uz(const QString& lista) {
  // Lowered so that the exact comparisons below hold whatever case the schema uses.
  const QString l = tabel_lista(lista).toLower();
  if (l == QLatin1String("tip_spatiu")) return QStringLiteral("Tip spatiu");
  if (l == QLatin1String("tip_teren")) return QStringLiteral("Tip teren");
  if (l == QLatin1String("telefon")) return QStringLiteral("agentia");
  return schema::coloana_oferta(l);
}

QString interogare_in_uz(const QString& lista, const QString& tabel) {
  const QString c = coloana_in_uz(lista);
  const QString t = schema::tabel_oferta(tabel);
  if (c.isEmpty() || t.isEmpty()) return QString();
  return QStringLiteral("select count(*) from ") + t + QStringLiteral(" where instr([") + c +
         QStringLiteral("], ?) <> 0");
}

QString item_lista(const QString& valoare) { return QLatin1Char('<') + valoare + QLatin1Char('>'); }

std::optional<bool> valoare_folosita(platform::db::Database& db, const QStringList& interogari,
                                     const QString& valoare) {
  for (const QString& sql : interogari) {
    if (sql.isEmpty()) continue;
    // The brackets prevent partial hits: "<COM>" is not found inside "<COMERCIAL>".
    const QVariant n = db.scalar(sql, {item_lista(valoare)});
    // A failed query ends the test even if a later one might find the value; Form3 takes the
    // missing answer as in use.
    if (!n.isValid() || db.lastError().isError()) return std::nullopt;
    if (n.toLongLong() > 0) return true;
  }
  return false;
}

bool are_caractere_interzise(const QString& text) {
  return text.contains(QLatin1Char('\'')) || text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>'));
}

bool doar_blancuri(const QString& text) {
  for (QChar c : text)
    if (c != QLatin1Char(' ')) return false;
  // Empty text also ends here and counts as blank; a tab does not.
  return true;
}
