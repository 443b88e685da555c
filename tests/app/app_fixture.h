#pragma once
// Tests of the main window: a program folder, the program's end and the tray replaced,
// every window unloaded afterwards.
#include <QStringList>

#include "app/main_window.h"
#include "platform/ui/geometry.h"
#include "app/program_end.h"
#include "data/field_list_window.h"
#include "platform/single_instance.h"
#include "platform/ui/shell.h"
#include "support/fixture.h"
#include "support/program_window.h"

namespace app_testing {

// Captions of the visible items of a menu; separators as "-".
inline QStringList visibleItems(platform::ui::MenuItem* menu) {
  QStringList out;
  for (platform::ui::MenuItem* i : menu->items())
    if (i->isVisible()) out << (i->isSeparator() ? QStringLiteral("-") : i->caption());
  return out;
}

// Captions of the visible top-level menus of the main window.
inline QStringList visibleMenus(MDIForm1& m) {
  QStringList out;
  for (platform::ui::MenuItem* i : m.menus())
    if (i->isVisible()) out << i->caption();
  return out;
}

class MainWindowTest : public testing_support::SystemTest {
 protected:
  explicit MainWindowTest(testing_support::ProgramFolder::Contents c = testing_support::ProgramFolder::Contents::SampleData)
      : SystemTest(c) {
    setEndProgramHookForTests([] {});
    platform::ui::setTrayAvailableForTests(true);
  }
  ~MainWindowTest() override {
    boxes.clearShown();
    testing_support::unloadAllWindows();
    platform::releaseSingleInstance();
    setEndProgramHookForTests({});
    setUnloadObserverForTests({});
    setBackupWriteLimitForTests(-1);
    setBackupCopyObserverForTests({});
    platform::ui::setTrayAvailableForTests(std::nullopt);
  }
  // The main window loaded; Form1's load has applied the standard set of visible columns
  // through the hidden field list, whose save has run.
  MDIForm1& start() {
    MDIForm1& m = platform::ui::form<MDIForm1>();
    testing_support::waitForFieldListSave();
    return m;
  }
};

}  // namespace app_testing
