#include "reports/agent_report_window.h"

#include "platform/ui/menu.h"

Form99::Form99() { setCaption(QString::fromUtf8("Listã OFERTE TRANZACTIONATE grupatã pe agenti")); }

void Form99::Form_QueryUnload(int&, int) {
  if (platform::ui::MdiForm* main = platform::ui::mdiFrame())
    if (platform::ui::MenuItem* m = main->menuItem(QStringLiteral("xxxutilxxxw"))) m->setEnabled(true);
}
