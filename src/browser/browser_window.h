#pragma once
// The search and correlation browser: criteria, result grids, matching.
#include "platform/ui/form.h"

class Form2 : public platform::ui::MdiChildForm {
  Q_OBJECT
 public:
  Form2();
};
