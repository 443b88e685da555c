#pragma once
// The exchange-rate register: one USD and one EURO rate in lei per date.
#include "platform/ui/form.h"

class Form4 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form4();
};
