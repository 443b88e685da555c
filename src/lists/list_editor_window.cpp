#include "lists/list_editor_window.h"

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"

Form3::Form3() {
  using platform::ui::create;
  Data1 = create<platform::db::DataControl>(this, "Data1");
  Data2 = create<platform::db::DataControl>(this, "Data2");
}
