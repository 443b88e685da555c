#include "maintenance/maintenance_panel.h"

#include <algorithm>

#include "app/main_window.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"

PanouMentenanta::PanouMentenanta(MDIForm1& m) : m_(m) {
  if (m_.Picture2->isHidden()) {
    m_.Picture2->setVisible(true);
    m_.Picture2->repaint();
  }
  logare_ = !m_.Frame2->isHidden();
  m_.Frame2->setVisible(false);
  m_.Frame2->repaint();
  m_.Picture2->repaint();
}

void PanouMentenanta::arataAsteptare(bool ascundeLogo) {
  if (ascundeLogo) m_.Picture3->setVisible(false);
  m_.Frame8->setVisible(true);
  m_.Frame8->repaint();
  m_.Picture2->repaint();
}

void PanouMentenanta::ascundeAsteptare() {
  m_.ProgressBar2->setVisible(false);
  m_.Frame8->setVisible(false);
  m_.Frame8->repaint();
  m_.Picture2->repaint();
}

void PanouMentenanta::redaLogarea(bool oricum) {
  if (!logare_ && !oricum) return;
  m_.Frame2->setVisible(true);
  m_.Frame2->repaint();
  m_.Picture2->repaint();
  m_.Text1->setFocus();
}

void PanouMentenanta::textAsteptare(const QString& text) {
  m_.Label9->setCaption(text);
  platform::ui::setLeft(m_.Label9, (platform::ui::width(m_.Frame8) - platform::ui::width(m_.Label9)) / 2);
  m_.Label9->repaint();
}

void PanouMentenanta::progres(double parte) {
  const int valoare = static_cast<int>(std::clamp(parte, 0.0, 1.0) * m_.ProgressBar2->maximum());
  if (m_.ProgressBar2->isVisible() && m_.ProgressBar2->value() == valoare) return;
  m_.ProgressBar2->setValue(valoare);
  m_.ProgressBar2->setVisible(true);
  // The whole panel: the part a message box covered before the work began is drawn again
  // too (no event is handled while the work runs).
  m_.Picture2->repaint();
}

void mesaj_stop(const QString& text) { platform::MsgBox(text, platform::vbCritical, QStringLiteral("STOP")); }
void mesaj_info(const QString& text) { platform::MsgBox(text, platform::vbInformation, QStringLiteral("INFO")); }

QString locatia_nu_exista(const QString& path) {
  return QStringLiteral("Locatia '") + path + QString::fromUtf8("' nu existã! Verificã existenta acesteia!");
}
