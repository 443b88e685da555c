#pragma once
// The record detail window: one offer or request picked in the browser.
#include "platform/ui/form.h"

class Form7 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form7();
};
