#pragma once
// Shorthands for filling a criteria snapshot in the search tests.
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <ostream>

#include "search/criteria.h"
#include "support/qstring_printer.h"

namespace search_test {

// A value list: item 0 the any-value item, then the given items; the items named in
// `alese` are ticked ("<ORICE>" ticks item 0).
inline ListaCriteriu lista(std::initializer_list<const char*> iteme, std::initializer_list<const char*> alese) {
  ListaCriteriu l;
  l.append({QStringLiteral("<ORICE>"), false});
  for (const char* i : iteme) l.append({QString::fromUtf8(i), false});
  for (const char* a : alese)
    for (ItemLista& item : l)
      if (item.text == QString::fromUtf8(a)) item.selectat = true;
  return l;
}

// Ticks a range criterion and fills its two boxes (Text4 indexes f and f + 1).
inline void interval(CriteriiCautare& c, int criteriu, int f, const char* de_la, const char* pana_la) {
  c.bifat[criteriu] = true;
  c.Text4[f] = QString::fromUtf8(de_la);
  c.Text4[f + 1] = QString::fromUtf8(pana_la);
}

// A row of a table of cases: a name, how the snapshot is filled, the text expected.
struct CazText {
  const char* nume;
  std::function<void(CriteriiCautare&)> completeaza;
  const char* text;
};

// The clause of a code as the searches write it, the code's literal `cod` (blanks at its
// ends already taken away): the codes the index gives, then each compared without its
// blanks and letter case.
inline QString clauza_cod(const QString& cod) {
  return QStringLiteral("((cod >= '") + cod + QStringLiteral("' and cod < '") + cod + QString::fromUcs4(U"\U0010FFFF") +
         QStringLiteral("') or (cod > '' and cod < '!') or cod >= '") + QChar(0x80) +
         QStringLiteral("') and StrComp(Trim(cod), '") + cod + QStringLiteral("') = 0 and ");
}

// The quick search's agent clause for a name typed in its box: the rows the agent's index
// gives, each read as its box shows it.
inline QString clauza_agent(const QString& nume) {
  const QString dupa = QString::fromUcs4(U"\U0010FFFF");
  const QString dincolo(QChar(0x80));
  return "(((agent >= '<" + nume + "' and agent < '<" + nume + dupa + "') or (agent >= '" + nume +
         "' and agent < '" + nume + dupa +
         "') or (agent >= '<' and agent < '<!') or (agent >= '<<' and agent < '<?') or (agent >= '<" + dincolo +
         "' and agent < '<" + dupa +
         "') or (agent >= '>' and agent < '?') or (agent > '' and agent < '!') or agent >= '" +
         dincolo + "') and StrComp(lista_panou(agent), '<" + nume.toUpper() + ">') = 0) and ";
}

}  // namespace search_test
