#pragma once
// Transacted offers of a period, grouped by agent.
#include "platform/ui/form.h"

class Form99 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form99();
  // The close request gives the main window its "&Utilitãti" menu back.
  void Form_QueryUnload(int& cancel, int unloadMode) override;
};
