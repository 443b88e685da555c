#pragma once
// How the maintenance commands show their work in the main window: the main panel
// shown, the login panel hidden for the run and given back at its end when it was
// visible, the wait frame (with the logo picture hidden) around the slow step.
#include <QElapsedTimer>
#include <QString>

class MDIForm1;

class PanouMentenanta {
 public:
  // The opening: shows the main panel when hidden, notes whether the login panel is
  // visible, hides it.
  explicit PanouMentenanta(MDIForm1& m);
  // The wait frame; ascundeLogo hides the logo picture first.
  void arataAsteptare(bool ascundeLogo = true);
  void ascundeAsteptare();
  // Shows the login panel again, with the focus in the password box, when it was
  // visible at the start (or always, with true).
  void redaLogarea(bool oricum = false);
  // The wait label's text, centred in the wait frame.
  void textAsteptare(const QString& text);
  // The wait frame's progress bar under the label, shown at that share of the work (0 to
  // 1) and painted at once: at its ends, each twentieth of its length and at most ten times
  // a second in between; the whole main panel with it as the bar appears and once a second.
  // Hidden with the frame.
  void progres(double parte);

 private:
  MDIForm1& m_;
  bool logare_ = false;
  QElapsedTimer panouDesenat_;  // since progres last painted the whole panel
  QElapsedTimer bara_;          // since it last painted the bar
  int baraDesenata_ = 0;        // the value then
};

// Message boxes of the maintenance commands.
void mesaj_stop(const QString& text);
void mesaj_info(const QString& text);
// "Locatia '" + path + "' nu existã! Verificã existenta acesteia!"
QString locatia_nu_exista(const QString& path);
