#include "printing/report_layout.h"

#include <cmath>

#include "platform/report/column_fit.h"
#include "platform/report/report_engine.h"

namespace {
// The first column starts one gap in; two gaps stand between columns.
double spatii_intre(const std::vector<coloana_raport>& coloane, const optiuni_asezare& optiuni) {
  return static_cast<double>(optiuni.spatiu) * (2.0 * static_cast<double>(coloane.size()) - 1);
}
}  // namespace

bool incape_in_pagina(const std::vector<coloana_raport>& coloane, const optiuni_asezare& optiuni, int latime_pagina) {
  double total = coloane.empty() ? 0 : spatii_intre(coloane, optiuni);
  for (const coloana_raport& c : coloane) total += std::max(0, c.latime);
  return total <= latime_pagina;
}

void incadreaza_in_pagina(std::vector<coloana_raport>& coloane, const optiuni_asezare& optiuni, int latime_pagina) {
  if (coloane.empty()) return;
  std::vector<platform::FittedColumn> latimi;
  for (const coloana_raport& c : coloane)
    latimi.push_back({static_cast<double>(c.latime), c.latime_utilizator, static_cast<double>(c.latime_necesara),
                      static_cast<double>(c.latime_cuvant)});
  if (!platform::fitColumnWidths(latimi, spatii_intre(coloane, optiuni), latime_pagina)) return;
  for (size_t i = 0; i < coloane.size(); ++i)
    if (!latimi[i].fixed) coloane[i].latime = static_cast<int>(std::floor(latimi[i].width));
}

int latime_pagina_raport(const platform::Report& raport) {
  return platform::printableWidth(raport, platform::reportPageLayout());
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

    auto& sep_antet = antet.control(k + 22);
    auto& sep_detaliu = detaliu.control(k + 22);
    const bool ultima = k == numar && optiuni.inchidere_la_margine;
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
