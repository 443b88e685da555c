// Form1: the smallest forms of the operations the menus, the toolbar, the grid and the
// timers call but which other parts of the window build in full: the agency phone
// lookup. Each does what its
// callers here rely on and nothing more; the full operations replace this file.
#include "data/location.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"

using namespace platform::ui;
namespace ui = platform::ui;

// The agency's phone numbers in status panel 1.
void Form1::cauta_tel(const QString& agentia) {
  platform::db::Database db;
  QStringList numere;
  if (deschide_bd(db)) {
    platform::db::Recordset rs =
        db.openRecordset(QStringLiteral("select telefon from telefon where agentia = ?"), {agentia});
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
      if (!rs.value(0).toString().isEmpty()) numere << rs.value(0).toString();
  }
  StatusBar1->setPanelText(1, numere.isEmpty()
                                  ? QStringLiteral("Telefon inexistent pentru agentia '") + agentia.toUpper() + "'"
                                  : QStringLiteral("Telefon agentie '") + agentia.toUpper() + "': " +
                                        numere.join(QStringLiteral(" / ")));
  StatusBar1->repaint();
}
