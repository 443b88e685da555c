/*
 * Answers caption, index and price-unit lookups from fixed tables, with empty text for an unknown
 * index.
 */
#include "search/criteria.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// generic() and text_client() bracket these captions as column names, so rewording "Zona" would
// also change [Zona] in the SQL.
const std::pair<int, const char*> kCriterii[] = {
    {0, "Client"},      {1, "Tel client"},   {2, "Supr teren"},  {3, "Optiune"},    {4, "Cod"},
    {5, "Zona"},        {6, "Localitatea"},  {7, "Judet"},       {8, "Strada"},     {9, "Imobil"},
    {10, "Suprafata"},  {11, "Pret"},        {12, "Supr spatiu"}, {16, "Camere"},   {17, "Etaj"},
    {18, "Nivel"},      {19, "Confort"},     {20, "Structura"},  {21, "Data"},      {22, "Etaj intermediar"},
    {23, "Tip spatiu"}, {24, "Utilitãti"},   {26, "Tip teren"},  {45, "Agent"},     {46, "Agentie"},
    {47, "Informatia"},
};

}  // namespace

QString legenda_criteriu(int index) {
  for (const auto& [i, caption] : kCriterii)
    if (i == index) return QString::fromUtf8(caption);
  return QString();
}

const QList<int>& indecsi_criterii() {
  static const QList<int> all = [] {
    QList<int> l;
    for (const auto& c : kCriterii) l << c.first;
    // Keeps the list ascending even if a row is added to the table out of place.
    std::sort(l.begin(), l.end());
    return l;
  }();
  return all;
}

const QStringList& monede_pret() {
  // Position is the Combo2 index: Combo2_Click changes profil_coloane from 3 up, the per-m² units.
  static const QStringList m = {QStringLiteral("LEI"),     QStringLiteral("EURO"),    QStringLiteral("USD"),
                                QStringLiteral("LEI/m²"), QStringLiteral("EURO/m²"), QStringLiteral("USD/m²")};
  return m;
}

QString text_moneda(int index) {
  // With -1 the text is empty, which pret() turns into a refusal.
  return index >= 0 && index < monede_pret().size() ? monede_pret()[index] : QString();
}
