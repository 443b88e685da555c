#pragma once
// The layout of the browser's criteria panel as arithmetic on twips: three columns of
// criteria right of the upright toolbar, nine rows (a tenth for the upper price bound),
// every input beside its check box, the panel's height and its bottom line, and the
// matching-fields list under its label. Form2::aranjare reads the controls' geometry into
// a map, calls asezare_criterii and moves the controls whose rectangle changed.
//
//   GeometriePanou g = ...;  // every name of nume_asezare_criterii(), read from the controls
//   asezare_criterii(g, {.S = ui::screenWidth(), .g = 115, .latimeFereastra = ui::width(this)});
#include <QString>
#include <functional>
#include <vector>

#include "data/record_fields.h"

struct ParametriAsezareCriterii {
  double S = 0;                // the screen's width
  double g = 115;              // the gap between rows (spatiu_aranjare)
  double latimeFereastra = 0;  // the browser window's width: the bottom line's right end
};

// The controls the layout reads or places: the criteria check boxes, their inputs, the
// labels of the price bounds, "asxToolbar2", "Line1xx", "Frame3", and "Label4", "List1",
// "Frame4", "Picture22" of the matching area.
const std::vector<QString>& nume_asezare_criterii();

// Lays the panel out on g (read from the controls; the result is written back into it).
// Read: the toolbar's Left, Top and Width, the Height of List3(9) (h, the height every
// range box, the code, currency and date boxes take), the Top of Check1(3) (row 1), the
// sizes of Check1(22) and Check1(45..47) (kept), of Label4 and Picture22. `ajusteaza` gives
// the value a control holds once a position or size is set (the platform's fit to pixels);
// without it the values stay exact. A size that comes out negative is refused: the control
// keeps its own.
void asezare_criterii(GeometriePanou& g, const ParametriAsezareCriterii& p,
                      const std::function<double(double)>& ajusteaza = {});
