/*
 * Supplies the look, the period inputs and the small checks that the report windows build on. A
 * window first gets its caption, key handling and colour, then its frame and the pickers placed
 * inside it; its size and default period are set separately. When a report is run, the pickers are
 * read through zi_aleasa, which also serves the order check, so both see an empty picker as today.
 * No state is kept here: everything works on the controls passed in.
 */
#include "reports/report_window_common.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "printing/grid_reports.h"
#include "platform/ui/keyboard_after_command.h"

namespace ui = platform::ui;

void dimensiune_fereastra_raport(ui::Form& fereastra) {
  ui::setWidth(&fereastra, 0.95 * ui::screenWidth());
  ui::setHeight(&fereastra, 0.85 * ui::screenHeight());
  // Centring comes last because it depends on the size just set.
  ui::centerOnScreen(&fereastra);
}

QFont font_raport(double marime) {
  QFont f(QStringLiteral("Arial"));
  // The fractional setter is needed for sizes such as 7.5 and 8.25, which a whole-number point
  // size could not hold.
  f.setPointSizeF(marime);
  f.setBold(true);
  return f;
}

void pregateste_fereastra_raport(ui::Form& fereastra, const QString& titlu) {
  fereastra.setCaption(titlu);
  fereastra.setKeyPreview(true);
  fereastra.setFixedBorder(true);
  culoare_fundal(&fereastra, platform::VbColor(kCuloareFereastraRaport));
}

ui::Frame* cadru_perioada(ui::Form& fereastra, const QString& titlu, double marime_font, double stanga, double latime,
                          double inaltime) {
  auto* cadru = ui::create<ui::Frame>(fereastra.client(), QStringLiteral("Frame1"));
  cadru->setCaption(titlu);
  cadru->setFont(font_raport(marime_font));
  culoare_titlu(cadru, platform::VbColor(kAlbRaport));
  ui::move(cadru, stanga, 0, latime, inaltime);
  return cadru;
}

ui::DatePicker* picker_perioada(ui::Frame* cadru, const QString& nume, double stanga) {
  auto* picker = ui::create<ui::DatePicker>(cadru, nume);
  ui::move(picker, stanga, 264, 1572, 300);
  picker->setFont(font_raport());
  return picker;
}

void culoare_titlu(QWidget* control, const platform::VbColor& culoare) {
  // The current palette is copied and one role changed, so the control's other colours survive.
  QPalette p = control->palette();
  p.setColor(QPalette::WindowText, culoare.toQColor());
  control->setPalette(p);
}

void culoare_fundal(QWidget* fereastra, const platform::VbColor& culoare) {
  QPalette p = fereastra->palette();
  p.setColor(QPalette::Window, culoare.toQColor());
  fereastra->setPalette(p);
  fereastra->setAutoFillBackground(true);
}

void perioada_implicita(ui::DatePicker* de_la, ui::DatePicker* pana_la) {
  // Today is read once, so both ends agree even around midnight. On 10 March the period is 3 to 10
  // March, eight days with both ends included.
  const QDate azi = QDate::currentDate();
  pana_la->setValue(azi);
  de_la->setValue(azi.addDays(-7));
}

QDate zi_aleasa(const ui::DatePicker* picker) {
  const std::optional<QDate> d = picker->value();
  return d ? *d : QDate::currentDate();
}

bool perioada_cronologica(ui::DatePicker* de_la, ui::DatePicker* pana_la) {
  // Two empty pickers count as equal days and pass. An empty first picker with a last day in the
  // past fails, since the empty one stands for today.
  if (zi_aleasa(de_la) <= zi_aleasa(pana_la)) return true;
  platform::MsgBox(QStringLiteral("Datele introduse nu sunt cronologice!"), platform::vbCritical,
                   QStringLiteral("STOP"));
  ui::leaveKeyboardAt(de_la);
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
  setare_imprimanta_fereastra(cdl, fereastra);  // a cancel writes nothing
  fereastra->repaint();
}
