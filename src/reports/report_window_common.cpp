#include "reports/report_window_common.h"

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "printing/printer_orientation.h"

namespace ui = platform::ui;

void dimensiune_fereastra_raport(ui::Form& fereastra) {
  const double inaltime = 0.85 * ui::screenHeight();
  const double latime = 0.95 * ui::screenWidth();
  ui::move(&fereastra, (ui::screenWidth() - latime) / 2, (ui::screenHeight() - inaltime) / 2, latime, inaltime);
}

void perioada_implicita(ui::DatePicker* de_la, ui::DatePicker* pana_la) {
  const QDate azi = QDate::currentDate();
  pana_la->setValue(azi);
  de_la->setValue(azi.addDays(-7));
}

QDate zi_aleasa(const ui::DatePicker* picker) {
  const std::optional<QDate> d = picker->value();
  return d ? *d : QDate::currentDate();
}

bool perioada_cronologica(ui::DatePicker* de_la, ui::DatePicker* pana_la) {
  if (zi_aleasa(de_la) <= zi_aleasa(pana_la)) return true;
  platform::MsgBox(QStringLiteral("Datele introduse nu sunt cronologice!"), platform::vbCritical,
                   QStringLiteral("STOP"));
  de_la->setFocus();
  return false;
}

QString zi_raport(const QDate& d) { return platform::Format(d, QStringLiteral("dd/mmm/yyyy")); }

QStringList optiuni_bifate(const ui::ListBox* lista) {
  QStringList optiuni;
  for (int i = 0; i < lista->listCount(); ++i)
    if (lista->isChecked(i)) optiuni << lista->list(i);
  return optiuni;
}

void setare_imprimanta_raport(ui::CommonDialog& cdl, QWidget* fereastra) {
  cdl.showPrinter(fereastra);  // a cancel keeps the orientation the dialog held
  setare_orientare_imprimanta(1, static_cast<short>(cdl.orientation()));
  fereastra->repaint();
}
