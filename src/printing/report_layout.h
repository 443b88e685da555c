#pragma once
// Lays a run of columns out on the list report DataReport1 (or any report with its
// numbering): column k takes heading slot k of section 2, value slot k of section 3 and
// separator slot k + 22 of both sections.
#include <QString>
#include <optional>
#include <vector>

#include "platform/report/report.h"

struct coloana_raport {
  QString camp;                    // field name: heading caption and data field
  int latime = 0;                  // width in twips (the grid column's width)
  std::optional<int> aliniere;     // alignment of heading and value, when the print sets one
  bool latime_utilizator = false;  // the user set this width: a fit to the page keeps it
  int latime_necesara = 0;         // what heading and values take on one line (0: not known)
  int latime_cuvant = 0;           // their widest word (0: not known)
};

struct optiuni_asezare {
  int spatiu = 100;                // gap between a column and its separator, on each side
  bool inchidere_la_margine = true;  // the last separator stands at the last column's right edge
  std::optional<int> stil_separator;  // border style given to the separators, when set
};

struct rezultat_asezare {
  bool asezat = false;   // false: more columns than slots, nothing changed
  int latime_raport = 0; // the report width set: the sum of the column widths
  int margine_dreapta = 0;  // right edge of the last column (0 with no column)
};

// The number of column slots of the list report.
constexpr int numar_maxim_coloane = 20;

// The program's own column widths fitted to the page: when the columns with their gaps,
// as asezare_coloane_raport places them, reach past `latime_pagina` (twips between the
// report's margins), the widths the user did not set come down so that the table just
// fits (platform::fitColumnWidths: first to what their texts need, then the widest
// first, keeping their words whole while the page allows); otherwise nothing changes. The widths a user set are printed as they are: when
// they leave too little room, nothing changes and the report says that the table is too
// wide.
void incadreaza_in_pagina(std::vector<coloana_raport>& coloane, const optiuni_asezare& optiuni, int latime_pagina);

// Whether the columns with their gaps, as asezare_coloane_raport places them, fit
// `latime_pagina`.
bool incape_in_pagina(const std::vector<coloana_raport>& coloane, const optiuni_asezare& optiuni, int latime_pagina);

// The width between the margins of the report's page (the printer defaults' paper and
// orientation).
int latime_pagina_raport(const platform::Report& raport);

// Places the columns in order: heading k (caption, left = running position + gap, width,
// font size, no border, shown), value k (data field, same left and width, font size, no
// border, shown), then separator k + 22 of both sections at the heading's right edge plus
// the gap (the detail one as high as the detail section), or, for the last column under
// the closing rule, at its right edge exactly; the next column starts one gap after the
// separator. Then the report width becomes the sum of the widths, rules 21 and 22 of
// sections 2 and 3 span from 0 to the right edge, and the title (control 1 of section 1)
// is as wide. Nothing else of the report changes; no slot is hidden.
rezultat_asezare asezare_coloane_raport(platform::Report& raport,
                                        const std::vector<coloana_raport>& coloane,
                                        double marime_font, const optiuni_asezare& optiuni = {});
