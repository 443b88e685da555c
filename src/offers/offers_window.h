#pragma once
// The offers/requests window: the entry panel above, the day's records or a search result below.
#include "platform/ui/form.h"

class Form1 : public platform::ui::MdiChildForm {
  Q_OBJECT
 public:
  Form1();
};
