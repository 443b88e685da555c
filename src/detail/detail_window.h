#pragma once
// The record detail window: one offer or request picked in the browser.
#include <map>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class Form7 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form7();

  // Value lists 0..12 (the fields of Form1's lists) and the agent (8) and agency (50) boxes.
  platform::ui::ListBox* List1[13];
  std::map<int, platform::ui::ComboBox*> Combo1;
};
