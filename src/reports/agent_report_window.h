#pragma once
// Transacted offers of a period, grouped by agent.
#include "platform/ui/form.h"

class Form99 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form99();
};
