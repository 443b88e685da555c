#include "detail/detail_window.h"

Form7::Form7() {
  using namespace platform::ui;
  for (int i = 0; i < 13; ++i) {
    List1[i] = platform::ui::create<ListBox>(client(), arrayName("List1", i));
    List1[i]->setCheckBoxes(true);
  }
  for (int i : {8, 50}) {
    Combo1[i] = platform::ui::create<ComboBox>(client(), arrayName("Combo1", i));
    Combo1[i]->setEditable(true);
  }
}
