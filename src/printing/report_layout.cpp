#include "printing/report_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/report/column_fit.h"
#include "platform/report/report_engine.h"

namespace {

// What column slot k shows: the values of its field as the value slot prints them.
platform::MeasuredTexts texte_coloana(const platform::Report& raport, int k, const coloana_raport& coloana) {
  QStringList texte;
  const platform::RowSource* randuri = raport.dataSource.get();
  const int camp = randuri ? randuri->fieldIndex(coloana.camp) : -1;
  if (camp < 0) return {};
  const QString format = coloana.format.isEmpty() ? raport.section(3).control(k).format : coloana.format;
  for (int rand = 0; rand < randuri->rowCount(); ++rand)
    texte << platform::reportValueText(randuri->value(rand, camp), format);
  return platform::measuredTexts(texte, coloana.intreg);
}

}  // namespace

double incadreaza_in_pagina(const platform::Report& raport, std::vector<coloana_raport>& coloane,
                            double marime_font, optiuni_asezare& optiuni) {
  if (coloane.empty()) return marime_font;
  // Each heading and each column's values split once into what the sizes measure.
  std::vector<platform::MeasuredTexts> antete, texte;
  for (size_t k = 1; k <= coloane.size(); ++k) {
    antete.push_back(platform::measuredTexts({coloane[k - 1].camp}));
    texte.push_back(texte_coloana(raport, static_cast<int>(k), coloane[k - 1]));
  }
  // The gaps as the layout places them; the last column's rule at its edge keeps its text
  // one gap away from it, as the other rules do. A narrowed gap keeps a letter between a
  // text and the rule: an I of Arial (0.28 of the letters' size, as wide as a blank) and
  // the half of the rule that stands in the gap.
  const double numar = static_cast<double>(coloane.size());
  constexpr double litera = 6.5;  // twips per point of the letters
  const platform::TableGaps spatii{static_cast<double>(optiuni.spatiu),
                                   2 * numar - 1 + (optiuni.inchidere_la_margine ? 1 : 0), litera};
  // What a number's mark ("0722123456/") may hang past its column at a size: into the
  // narrowest gap the layout may give it, a stroke off the rule.
  const auto atarnare = [&](double marime) {
    return std::max(0.0, std::floor(std::min(spatii.width, litera * marime)) - platform::kRuleClearance);
  };
  // What each slot takes at a size, as the layout prints it (no border).
  const auto masoara = [&](double marime, bool fiecare_cuvant) {
    std::vector<platform::FittedColumn> masuri;
    for (size_t k = 1; k <= coloane.size(); ++k) {
      platform::ReportControl titlu = raport.section(2).control(static_cast<int>(k));
      platform::ReportControl valoare = raport.section(3).control(static_cast<int>(k));
      for (platform::ReportControl* c : {&titlu, &valoare}) {
        c->fontSize = marime;
        c->borderStyle = 0;
        c->paddingRight = 0;
      }
      const platform::TextExtent antet = platform::reportTextExtent(titlu, antete[k - 1]);
      const platform::TextExtent valori = platform::reportTextExtent(valoare, texte[k - 1]);
      // Its floor: its widest number, whatever its share of the rows (an amount, a date, a
      // phone, a code never breaks), and its heading's widest piece; a number's mark may
      // hang past it into the gap before the rule.
      const double podea = std::ceil(std::max({antet.word, valori.number, valori.marked - atarnare(marime)}));
      masuri.push_back({static_cast<double>(std::max(0, coloane[k - 1].latime)),
                        std::ceil(std::max(antet.line, valori.line)),
                        std::max(podea, std::ceil(std::max(antet.word, valori.word))), podea,
                        std::max(podea, std::ceil(std::max(antet.word, valori.common)))});
      if (fiecare_cuvant) masuri.back().texts = platform::reportWrapModel(valoare, texte[k - 1]);
    }
    return masuri;
  };
  // How the rows stand on the page at a size: the detail band, a line more of a value slot.
  const auto randuri = [&](double marime) {
    platform::ReportControl valoare = raport.section(3).control(1);
    valoare.fontSize = marime;
    return platform::detailRowHeights(raport, platform::reportPageLayout(), valoare);
  };
  const platform::PageFit potrivire = platform::fitColumnsToPage(
      marime_font, spatii, platform::printableWidth(raport, platform::reportPageLayout()), masoara, randuri);
  double marime = potrivire.fontSize;
  if (potrivire.fits) {
    optiuni.spatiu = static_cast<int>(potrivire.gap);
    for (size_t k = 0; k < coloane.size(); ++k)
      coloane[k].latime = static_cast<int>(std::floor(potrivire.columns[k].width));
  } else {
    // No page holds them: laid out at their narrowest, the first column past the page is
    // the one the report's width message names.
    marime = potrivire.narrowSize;
    optiuni.spatiu = static_cast<int>(std::ceil(potrivire.narrowGap));
    for (size_t k = 0; k < coloane.size(); ++k)
      coloane[k].latime = static_cast<int>(std::ceil(potrivire.narrowest[k]));
  }
  if (optiuni.inchidere_la_margine) {
    coloane.back().latime += optiuni.spatiu;
    optiuni.loc_la_inchidere = optiuni.spatiu;
  }
  return marime;
}

rezultat_asezare asezare_coloane_raport(platform::Report& raport,
                                        const std::vector<coloana_raport>& coloane,
                                        double marime_font, const optiuni_asezare& optiuni) {
  rezultat_asezare rezultat;
  const int numar = static_cast<int>(coloane.size());
  if (numar > numar_maxim_coloane) return rezultat;

  auto& antet = raport.section(2);
  auto& detaliu = raport.section(3);
  int pozitie = 0;
  long long suma = 0;
  int margine = 0;
  for (int k = 1; k <= numar; ++k) {
    const coloana_raport& col = coloane[static_cast<size_t>(k - 1)];
    auto& titlu = antet.control(k);
    titlu.caption = col.camp;
    titlu.left = pozitie + optiuni.spatiu;
    titlu.width = col.latime;
    titlu.fontSize = marime_font;
    titlu.borderStyle = 0;
    titlu.visible = true;

    auto& valoare = detaliu.control(k);
    valoare.dataField = col.camp;
    valoare.left = titlu.left;
    valoare.width = col.latime;
    valoare.fontSize = marime_font;
    valoare.borderStyle = 0;
    valoare.visible = true;

    if (col.aliniere) {
      titlu.alignment = *col.aliniere;
      valoare.alignment = *col.aliniere;
    }
    if (!col.format.isEmpty()) valoare.format = col.format;

    auto& sep_antet = antet.control(k + 22);
    auto& sep_detaliu = detaliu.control(k + 22);
    const bool ultima = k == numar && optiuni.inchidere_la_margine;
    titlu.paddingRight = valoare.paddingRight = ultima ? optiuni.loc_la_inchidere : 0;
    // A number's mark may hang into the gap before the rule, a stroke off it (the last
    // column's into the room its text keeps before the closing rule).
    valoare.markRoom = ultima ? 0 : std::max(0, optiuni.spatiu - static_cast<int>(platform::kRuleClearance));
    const int stanga = titlu.left + titlu.width + (ultima ? 0 : optiuni.spatiu);
    sep_antet.left = stanga;
    sep_antet.visible = true;
    sep_detaliu.left = stanga;
    sep_detaliu.visible = true;
    if (!ultima) sep_detaliu.height = detaliu.height;
    if (optiuni.stil_separator) {
      sep_antet.borderStyle = *optiuni.stil_separator;
      sep_detaliu.borderStyle = *optiuni.stil_separator;
    }
    pozitie = stanga;

    suma += titlu.width;
    margine = titlu.left + titlu.width;
  }

  raport.reportWidth = static_cast<int>(suma);
  for (int rigla : {21, 22}) {
    antet.control(rigla).left = 0;
    antet.control(rigla).width = margine;
    detaliu.control(rigla).left = 0;
    detaliu.control(rigla).width = margine;
  }
  raport.section(1).control(1).width = margine;

  rezultat.asezat = true;
  rezultat.latime_raport = raport.reportWidth;
  rezultat.margine_dreapta = margine;
  return rezultat;
}
