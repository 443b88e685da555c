// Form1: the entry panel Frame0 (its controls) and the parity line of the status bar.
#include <QDate>

#include "data/location.h"
#include "data/program_state.h"
#include "offers/offers_window.h"
#include "platform/db/database.h"
#include "platform/format.h"
#include "platform/ui/geometry.h"

using namespace platform::ui;
namespace ui = platform::ui;

void Form1::creeaza_panou() {
  Frame0 = ui::create<Frame>(client(), "Frame0");
  ui::move(Frame0, 0, 480, 15000, 3600);
  DTPicker1 = ui::create<DatePicker>(Frame0, "DTPicker1");
  ui::move(DTPicker1, 120, 240, 1800, 315);
  Combo1[2] = ui::create<ComboBox>(Frame0, "Combo1(2)");
  ui::move(Combo1[2], 2040, 240, 1400, 315);
  Combo1[2]->setEditable(true);
  for (int i = 0; i < 13; ++i) {
    List1[i] = ui::create<ListBox>(Frame0, arrayName("List1", i));
    List1[i]->setCheckBoxes(true);
    ui::move(List1[i], 120 + (i % 7) * 2000, 720 + (i / 7) * 1400, 1900, 1300);
  }
  for (int i : {8, 50}) {
    Combo1[i] = ui::create<ComboBox>(Frame0, arrayName("Combo1", i));
    Combo1[i]->setEditable(true);
    ui::move(Combo1[i], i == 8 ? 3600 : 5400, 240, 1700, 315);
  }
}

void Form1::paritate() {
  Data1->setDatabaseName(cale_baza_date);
  Data1->setConnect(kConectareDao);
  const QDate day = DTPicker1->value().value_or(QDate::currentDate());
  const QString shown = platform::Format(day, "dd/mmm/yyyy");
  platform::db::Database db;
  if (!deschide_bd(db)) return;
  platform::db::Recordset rs = db.openRecordset(QStringLiteral("select usd, euro from valute where data = ?"), {day});
  if (rs.eof() || !rs.value(0).isValid() || !rs.value(1).isValid() || rs.value(0).toDouble() == 0) {
    StatusBar1->setPanelText(2, QStringLiteral("Curs valutar neintrodus pentru ") + shown);
    return;
  }
  const double parity = rs.value(1).toDouble() / rs.value(0).toDouble();
  StatusBar1->setPanelText(2, QStringLiteral("Paritate EURO/USD = ") + platform::generalNumber(parity) +
                                  QStringLiteral(" din ") + shown);
}
