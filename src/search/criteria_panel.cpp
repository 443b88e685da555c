// The criteria panel of the browser: its layout.
#include "browser/browser_window.h"

#include "data/program_state.h"
#include "platform/ui/geometry.h"

namespace ui = platform::ui;

void Form2::aranjare() {
  // Stacks the criteria with spatiu_aranjare twips between them.
  double y = 120;
  for (auto& [i, box] : Check1) {
    ui::move(box, 60, y, 3000, 288);
    y += 288 + spatiu_aranjare;
    if (box->value() == 1) {
      ui::move(List3[i], 60, y, 3000, 1200);
      y += 1200 + spatiu_aranjare;
    }
  }
}
