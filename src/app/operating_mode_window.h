#pragma once
// The operating-mode window Form12 ("Alegere mod de operare [Tarvexa]"): the choice
// between the local database (db/curenta.mdb under the program folder) and a database on
// another workstation, reached through a network file system; the street import in its
// lower frame (street_import.h). Both switches keep the local data they replace aside in
// backup/ (maintenance/data_aside.h), showing the move's progress on the window's wait
// panel; the network switch refuses this computer's own database however it is reached. A
// successful switch or import makes the window's close end the program ("Programul
// trebuie repornit!").
//
// The main window's "Reconectare la baza de date" runs reconectare_la_baza_de_date(),
// the only way the window opens.
#include <QFrame>
#include <memory>

#include "maintenance/maintenance_panel.h"

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class Form12 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form12();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;

  void Option6_Click();   // "Ruleazã &local"
  void Option7_Click();   // "Ruleazã  în &retea"
  void Command1_Click();  // the network switch (run by "&Conectare")
  void Command2_Click();  // the local switch (run by "&Conectare")
  void Command3_Click();  // "&Conectare"
  void Command4_Click();  // "&Iesire"
  void Timer1_Timer();

  // The street import (street_import.cpp).
  void Command5_Click();  // "&Preluare strãzi"
  void Command6_Click();  // closes the window at the end of an import
  void Command7_Click();  // fills the county list

  // True once a switch or an import changed the location or the data: closing the
  // window then ends the program.
  bool am_dat_click = false;

  platform::ui::PictureBox* Picture5;
  platform::ui::Label* Label11;
  platform::ui::PictureBox* Picture1;
  platform::ui::OptionButton* Option6;
  QFrame* Line1;
  platform::ui::Label* Label12;
  platform::ui::PictureBox* Picture2;
  platform::ui::OptionButton* Option7;
  QFrame* Line2;
  platform::ui::CommandButton* Command4;
  platform::ui::CommandButton* Command3;
  platform::ui::CommandButton* Command1;
  platform::ui::CommandButton* Command2;
  QFrame* Line3;
  platform::ui::Frame* Frame1;
  platform::ui::ListBox* List1;
  platform::ui::CommandButton* Command5;
  platform::ui::ProgressBar* ARProgressBar100;
  platform::ui::CommandButton* Command6;
  platform::ui::CommandButton* Command7;
  // The wait panel over the buttons while a switch moves and copies files.
  platform::ui::PictureBox* Picture3;
  platform::ui::Label* Label1;
  platform::ui::ProgressBar* ProgressBar1;
  platform::ui::Timer* Timer1;
  platform::ui::CommonDialog cdl;
  platform::db::DataControl* Data1;
  platform::db::DataControl* Data2;

 private:
  void arata_preluare_strazi();
  void latime_dupa_titlu();
  // The wait panel shown (painted at once) with its text, the progress of the work after;
  // hidden again.
  void asteptare(const QString& text);
  void progres(double parte);
  void gata();
  std::unique_ptr<DesenProgres> bara_;
};

// "Reconectare la baza de date": checks the program's folders (and, without a local
// database, the connection), hides "&Utilitãti", "Iesire cu copie de sigurantã" and the
// login panel of the main window, and shows Form12.
void reconectare_la_baza_de_date();

// Height of Form12 in twips: the mode panel only, or with the street-import frame.
inline constexpr double kInaltimeScurta = 2160 + 300 + 550;
inline constexpr double kInaltimeCuStrazi = 5250;
