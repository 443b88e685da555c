#pragma once
// How the maintenance commands show their work in the main window: the main panel
// shown, the login panel hidden for the run and given back at its end when it was
// visible, the wait frame (with the logo picture hidden) around the slow step.
#include <QElapsedTimer>
#include <QString>

class MDIForm1;
class QWidget;
namespace platform::ui {
class ProgressBar;
}

// A progress bar painted while the work it follows runs on the program's one thread, where
// no event is handled meanwhile: what shows is drawn here, and each drawing costs the work
// its time. The bar is shown at the share of the work given (0 to 1) and painted at its
// ends, each twentieth of its length and at most ten times a second in between; the whole
// panel around it as the bar appears (the part a message box covered before the work
// began) and once a second (what another window covered meanwhile).
class DesenProgres {
 public:
  DesenProgres(platform::ui::ProgressBar* bara, QWidget* panou) : bara_(bara), panou_(panou) {}
  void progres(double parte);

 private:
  platform::ui::ProgressBar* bara_;
  QWidget* panou_;
  QElapsedTimer panouDesenat_;  // since the whole panel was last painted
  QElapsedTimer desenata_;      // since the bar was last painted
  int valoareDesenata_ = 0;     // the value then
};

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
  // 1) and painted as DesenProgres paints it, with the whole main panel. Hidden with the
  // frame.
  void progres(double parte) { bara_.progres(parte); }

 private:
  MDIForm1& m_;
  bool logare_ = false;
  DesenProgres bara_;
};

// Message boxes of the maintenance commands.
void mesaj_stop(const QString& text);
void mesaj_info(const QString& text);
// "Locatia '" + path + "' nu existã! Verificã existenta acesteia!"
QString locatia_nu_exista(const QString& path);
