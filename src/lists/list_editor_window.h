#pragma once
// The lookup-list editor: adds, renames and deletes one value of a lookup list.
#include "platform/ui/form.h"

class Form3 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form3();
};
