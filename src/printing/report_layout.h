#pragma once
// Lays a run of columns out on the list report DataReport1 (or any report with its
// numbering): column k takes heading slot k of section 2, value slot k of section 3 and
// separator slot k + 22 of both sections.
#include <QString>
#include <optional>
#include <vector>

#include "platform/report/report.h"

struct coloana_raport {
  QString camp;                 // field name: heading caption and data field
  int latime = 0;               // width in twips (the grid column's width)
  std::optional<int> aliniere;  // alignment of heading and value, when the print sets one
  QString format{};             // number format of the values, when the print sets one
  bool intreg = false;          // each value kept whole on one line (a code: "AP 1234")
};

struct optiuni_asezare {
  int spatiu = 100;                // gap between a column and its separator, on each side
  bool inchidere_la_margine = true;  // the last separator stands at the last column's right edge
  std::optional<int> stil_separator;  // border style given to the separators, when set
  int loc_la_inchidere = 0;  // room the last column's text keeps free before the closing rule
};

struct rezultat_asezare {
  bool asezat = false;   // false: more columns than slots, nothing changed
  int latime_raport = 0; // the report width set: the sum of the column widths
  int margine_dreapta = 0;  // right edge of the last column (0 with no column)
};

// The number of column slots of the list report.
constexpr int numar_maxim_coloane = 20;

// The columns fitted to the page between the report's margins (the printer defaults'
// paper and orientation), one rule whatever set the grid's widths (platform::
// fitColumnsToPage): each column at least as wide as the widest piece of its heading and
// values that a line keeps whole where it can (a number, a date, a phone, a code, a word;
// the values of field `camp` of the report's rows as the value slot shows them, in the
// column's format or the slot's; a column `intreg` keeps each value whole), and where the
// columns with their gaps, as asezare_coloane_raport places them, then reach past the
// page, the widths come down to fit, the gaps (optiuni.spatiu) narrow to a letter and the
// letters get smaller where the page needs them, down to platform::kSmallestPrintedFont,
// where pieces break if they must, where the rows take the fewest pages, then where the
// fewest cells break (platform::fitBreakingWords: never an amount, a date or a code, nor a
// heading's word). The room the columns leave is shared among them in proportion to the
// grid's widths, so that the table is as wide as the page. The last column closed by the
// rule at its edge is one gap wider, and keeps its text that gap away from the rule
// (optiuni.loc_la_inchidere). Returns the font size to lay the columns out at, and leaves
// in optiuni.spatiu the gap to lay them out with. Where not even their floors fit at the
// smallest letters (their amounts, dates and codes and their headings' words): each column
// at its floor there (platform::narrowestWidth); the report then says that the table is
// too wide for the page, and names the first column past it.
double incadreaza_in_pagina(const platform::Report& raport, std::vector<coloana_raport>& coloane,
                            double marime_font, optiuni_asezare& optiuni);

// Places the columns in order: heading k (caption, left = running position + gap, width,
// font size, no border, shown), value k (data field, same left and width, font size, no
// border, shown, the column's format when it has one), then separator k + 22 of both
// sections at the heading's right edge plus the gap (the detail one as high as the detail
// section), or, for the last column under the closing rule, at its right edge exactly,
// its text then keeping optiuni.loc_la_inchidere free before it (paddingRight); the next
// column starts one gap after the separator. Then the report width becomes the
// sum of the widths, rules 21 and 22 of sections 2 and 3 span from 0 to the right edge,
// and the title (control 1 of section 1) is as wide. Nothing else of the report changes;
// no slot is hidden.
rezultat_asezare asezare_coloane_raport(platform::Report& raport,
                                        const std::vector<coloana_raport>& coloane,
                                        double marime_font, const optiuni_asezare& optiuni = {});
