#pragma once
// The periodic activity report: counts and euro sums per period, option and state.
#include "platform/ui/form.h"

class Form13 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form13();
  // The close request gives the main window its "&Utilitãti" menu back.
  void Form_QueryUnload(int& cancel, int unloadMode) override;
};
