#include "maintenance/maintenance_panel.h"

#include <algorithm>
#include <cstdlib>

#include "app/main_window.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"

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
  platform::ui::leaveKeyboardAt(m_.Text1);
}

void PanouMentenanta::textAsteptare(const QString& text) {
  m_.Label9->setCaption(text);
  platform::ui::setLeft(m_.Label9, (platform::ui::width(m_.Frame8) - platform::ui::width(m_.Label9)) / 2);
  m_.Label9->repaint();
}

void PanouMentenanta::progres(double parte) {
  const int maxim = m_.ProgressBar2->maximum();
  const int valoare = static_cast<int>(std::clamp(parte, 0.0, 1.0) * maxim);
  const bool aparut = !m_.ProgressBar2->isVisible();
  if (!aparut && m_.ProgressBar2->value() == valoare) return;
  m_.ProgressBar2->setValue(valoare);
  m_.ProgressBar2->setVisible(true);
  // No event is handled while the work runs: what shows is drawn here, and each drawing
  // costs the work its time. The whole panel as the bar appears (the part a message box
  // covered before the work began) and once a second (what another window covered
  // meanwhile); the bar alone at its ends, each twentieth of its length and otherwise once
  // a tenth of a second.
  if (aparut || !panouDesenat_.isValid() || panouDesenat_.hasExpired(1000)) {
    m_.Picture2->repaint();
    panouDesenat_.start();
  } else if (valoare == 0 || valoare == maxim || std::abs(valoare - baraDesenata_) * 20 >= maxim ||
             bara_.hasExpired(100)) {
    m_.ProgressBar2->repaint();
  } else {
    return;
  }
  bara_.start();
  baraDesenata_ = valoare;
}

void mesaj_stop(const QString& text) { platform::MsgBox(text, platform::vbCritical, QStringLiteral("STOP")); }
void mesaj_info(const QString& text) { platform::MsgBox(text, platform::vbInformation, QStringLiteral("INFO")); }

QString locatia_nu_exista(const QString& path) {
  return QStringLiteral("Locatia '") + path + QString::fromUtf8("' nu existã! Verificã existenta acesteia!");
}
