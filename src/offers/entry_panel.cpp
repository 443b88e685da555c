// Form1: the entry panel Frame0 (the shared field set, the toolbar, the picture strip, the
// layout by screen width, the detail switch) and the parity line of the status bar.
#include <QDate>
#include <QFont>
#include <algorithm>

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
  const Dreptunghi panou = geometrie_initiala_panou().at(QStringLiteral("Frame0"));
  ui::move(Frame0, 0, 480, 15000, panou.height);
  Frame0->setBorder(false);
  // The panel's fields and captions share one smaller font, so that every caption fits
  // beside its field.
  QFont font = Frame0->font();
  font.setPointSizeF(8);
  Frame0->setFont(font);
  Campuri = new RecordFieldSet(this, Frame0, {});
  DTPicker1 = Campuri->DTPicker1;
  for (int i = 0; i < 13; ++i) List1[i] = Campuri->List1[i];
  Combo1 = Campuri->Combo1;
  connect(Check2, &CheckBox::Click, this, &Form1::Check2_Click);
}

void Form1::aseaza_in_panou() {
  // The command toolbar stands upright at the panel's left edge.
  removeToolBar(asxToolbar2);
  asxToolbar2->setParent(Frame0);
  asxToolbar2->setOrientation(Qt::Vertical);
  asxToolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const Dreptunghi bara = geometrie_initiala_panou().at(QStringLiteral("asxToolbar2"));
  // Buttons with captions need more than the width of an icon: the layout reads the
  // toolbar's width, so the columns start where the captions end.
  const double latime = std::max(bara.width, asxToolbar2->sizeHint().width() * platform::twipsPerPixelX());
  ui::move(asxToolbar2, bara.left, bara.top, latime, ui::height(Frame0) - bara.top);
  asxToolbar2->show();
  Imagini = new PictureStrip(this, Campuri->Frame[4], PictureStrip::asezareForm1(),
                             {PictureStrip::filtruForm1(),
                              [] { return tabel_intrare_date.toLower() == QLatin1String("vanzari"); }, StatusBar1,
                              &cdl, false});
}

void Form1::reasezare_obiecte_form1() {
  val_width_x = QString::number(Campuri->reasezare(ui::screenWidth()));
}

void Form1::Check2_Click() {
  // The grid's height stays; only its place changes.
  const bool detaliu = Check2->value() == 1;
  Frame0->setVisible(!detaliu);
  ui::setLeft(TDBGrid1, 0);
  ui::setTop(TDBGrid1, detaliu ? 0 : ui::top(Frame0) + ui::height(Frame0));
  ui::setWidth(TDBGrid1, ui::width(this) - 75);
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
