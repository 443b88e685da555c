#pragma once
// The lookup-list editor: adds, renames and deletes one value of a lookup list.
#include "platform/ui/form.h"

namespace platform::db {
class DataControl;
}

class Form3 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form3();
  // The list shown in the editor (its opener sets the database and the record source).
  platform::db::DataControl* Data1;
  // The editor's second connection to the same database.
  platform::db::DataControl* Data2;
};
