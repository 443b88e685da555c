// The view selectors of the browser.
#include "browser/browser_window.h"

namespace ui = platform::ui;

void Form2::Option7_Click() {
  // First grid on offers.
  Data1->setRecordSource(QStringLiteral("select * from vanzari"));
}

void Form2::Option10_Click() {
  // The records that are not transacted.
  Data1->setRecordSource(QStringLiteral("select * from vanzari where tranzactionare = 'NU'"));
  Frame3->setVisible(true);
}
