/*
 * Switches the main window's panels around a maintenance command and paints its progress. The
 * constructor hides the login frame and remembers whether it was showing, and redaLogarea uses
 * that to bring it back. Changes are followed by repaint calls, which draw at once instead of
 * waiting for the event loop.
 */
#include "maintenance/maintenance_panel.h"

#include <algorithm>
#include <cstdlib>

#include "app/main_window.h"
#include "platform/msgbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keyboard_after_command.h"

PanouMentenanta::PanouMentenanta(MDIForm1& m) : m_(m), bara_(m.ProgressBar2, m.Picture2) {
  if (m_.Picture2->isHidden()) {
    m_.Picture2->setVisible(true);
    m_.Picture2->repaint();
  }
  // Must be read before the next line hides the frame, or redaLogarea would never restore it by
  // itself.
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

void DesenProgres::progres(double parte) {
  const int maxim = bara_->maximum();
  // The cast rounds down, so the bar reaches its maximum only when parte is 1 or more.
  const int valoare = static_cast<int>(std::clamp(parte, 0.0, 1.0) * maxim);
  const bool aparut = !bara_->isVisible();
  if (!aparut && bara_->value() == valoare) return;
  bara_->setValue(valoare);
  bara_->setVisible(true);
  // Repainting the panel draws the bar inside it as well, so this branch needs no separate bar
  // repaint.
  if (aparut || !panouDesenat_.isValid() || panouDesenat_.hasExpired(1000)) {
    panou_->repaint();
    panouDesenat_.start();
  } else if (valoare == 0 || valoare == maxim || std::abs(valoare - valoareDesenata_) * 20 >= maxim ||
             desenata_.hasExpired(100)) {
    // With a maximum of 100 and 40 last drawn, 45 is painted at once (5 * 20 >= 100), while 44
    // waits until 100 ms have passed.
    bara_->repaint();
  } else {
    // Leaves the timer and the last drawn value alone, so small skipped steps add up until one is
    // painted.
    return;
  }
  desenata_.start();
  valoareDesenata_ = valoare;
}

void mesaj_stop(const QString& text) { platform::MsgBox(text, platform::vbCritical, QStringLiteral("STOP")); }
void mesaj_info(const QString& text) { platform::MsgBox(text, platform::vbInformation, QStringLiteral("INFO")); }

QString locatia_nu_exista(const QString& path) {
  return QStringLiteral("Locatia '") + path + QString::fromUtf8("' nu existã! Verificã existenta acesteia!");
}
