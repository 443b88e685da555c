#include "reports/period_report_window.h"

#include "platform/ui/menu.h"

Form13::Form13() { setCaption(QString::fromUtf8("Raport periodic")); }

void Form13::Form_QueryUnload(int&, int) {
  if (platform::ui::MdiForm* main = platform::ui::mdiFrame())
    if (platform::ui::MenuItem* m = main->menuItem(QStringLiteral("xxxutilxxxw"))) m->setEnabled(true);
}
