#pragma once
// The periodic activity report: counts and euro sums per period, option and state.
#include "platform/ui/form.h"

class Form13 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form13();
};
