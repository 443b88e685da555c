// Form1: the smallest forms of the operations the menus, the toolbar, the grid and the
// timers call but which other parts of the window build in full: "Adãugare", "Modificare",
// the load of a grid row into the panel and the agency phone lookup. Each does what its
// callers here rely on and nothing more; the full operations replace this file.
#include "data/location.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"

using namespace platform::ui;
namespace ui = platform::ui;

// "Adãugare" stores nothing yet: it says so rather than pass for a success.
void Form1::Command1_Click() {
  if (!conexiune_stabilita()) return;
  platform::MsgBox(QString::fromUtf8("Adãugarea nu este disponibilã în aceastã versiune!"), platform::vbCritical,
                   QStringLiteral("STOP"));
}

// "Modificare" stores nothing yet: it says so rather than pass for a success.
void Form1::Command3_Click() {
  if (!conexiune_stabilita()) return;
  platform::MsgBox(QString::fromUtf8("Modificarea nu este disponibilã în aceastã versiune!"), platform::vbCritical,
                   QStringLiteral("STOP"));
}

// The panel's state for a loaded row: the code of the row, the state boxes available, the
// modify and delete buttons in place of the add button.
void Form1::preluare_date() {
  const QVariant id = id_curent();
  if (!id.isValid()) return;
  Combo1[2]->setText(Data4->recordset().value(QStringLiteral("cod")).toString());
  for (int i : {12, 13}) Campuri->Check1[i]->setEnabled(true);
  asxToolbar2->button(1)->setVisible(false);
  asxToolbar2->button(2)->setVisible(true);
  asxToolbar2->button(3)->setVisible(true);
  pot_sa_modific = true;
}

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
