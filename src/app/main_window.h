#pragma once
// The main window MDIForm1: start-up in its two states (database present or missing), the
// login panel, the release of the data bindings, the menus that open the work windows,
// the notification-area icon and the exits.
#include <QIcon>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "platform/ui/timer.h"

class Form1;
class Form2;
class PanouMentenanta;

class MDIForm1 : public platform::ui::MdiForm {
  Q_OBJECT
 public:
  MDIForm1();
  ~MDIForm1() override;
  // The loaded main window, or nullptr (windows that must not create it).
  static MDIForm1* loaded();

  void Form_Load() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;

  // Release of the data bindings: closes Data1, Data2 of this window, Data1..Data4 of
  // Form1 and Data1..Data3 of Form2 (recordset, then database).
  void xxxxxxxxxxxx_Click();
  // "Preluare date in baza de date veche" (hidden): only the release.
  void xxxold_Click();

  // Notification-area icon.
  void adauga_icon_tray(const QIcon& icon, const QString& tip);
  void sterge_icon_tray();
  void tray_LeftButtonDown();
  void Picture3_Click();

  // Exits.
  void xxout2_Click();     // "Iesire fãrã copie de sigurantã"
  void xxxwsaldb_Click();  // "Iesire cu copie de sigurantã"

  // Maintenance of the database file (src/maintenance).
  void xsalloc_Click();      // "Salvare bazã de date în locatia curentã"
  void xxxsalloc_Click();    // "Salvare bazã de date în locatia..."
  void xxxcompactz_Click();  // "Compactare bazã de date"
  void xxxrestdb_Click();    // "Restaurare bazã de date din locatia curentã"
  void xxxhard_Click();      // "Restaurare bazã de data din locatia..."

  // Login panel.
  void Command1_Click();  // login, or the password change
  void Check1_Click();
  void Combo1_Click();
  void Text_KeyPress(int& keyAscii);
  // First login: fills the pick-lists of Form1, Form7 and Form2.
  void incarca_date_db();
  // Whether a login has let this workstation in during this run: nothing is written to
  // the database before.
  bool statie_admisa() const { return listeIncarcate_; }
  // Form1 or Form2 created again after the first login (only the program's end unloads
  // them): its menus and pick-lists as the start-up and that login left them.
  void pregateste_fereastra_recreata(Form1& f1);
  void pregateste_fereastra_recreata(Form2& f2);
  // "Schimbare utilizator".
  void xxxschutil_Click();

  // Work-view commands of the menus.
  void xxvz_Click();              // "&Oferte"
  void xxxcump_Click();           // "&Cereri"
  void xxxrap_Click();            // "Raport cãutãri si corelatii" (F5)
  void xxxperxxx_Click();         // "Raport periodic" (F6)
  void xxxrapgrpeagenti_Click();  // "Raport vânzãri detaliat pe agenti" (F7)
  void xxxcurs_Click();           // "Curs &valutar"
  void xabout_Click();            // "A&jutor": the help page
  // The view procedures behind the side-bar options.
  void Option1_Click();  // offers view
  void Option2_Click();  // requests view
  void Option3_Click();  // report view
  void Option5_Click();  // rates view
  void Timer3_Timer();

  // Set by the close request; read by the login and the first-login list load.
  bool val_inchide = false;

  // Menus.
  platform::ui::MenuItem* xxxxxxxxxxxx;
  platform::ui::MenuItem* xxvz;
  platform::ui::MenuItem* xxxcump;
  platform::ui::MenuItem* my_raportx;
  platform::ui::MenuItem* xxxrap;
  platform::ui::MenuItem* xxxperxxx;
  platform::ui::MenuItem* xxxrapgrpeagenti;
  platform::ui::MenuItem* xxxcurs;
  platform::ui::MenuItem* ddddd;
  platform::ui::MenuItem* xxxutilxxxw;
  platform::ui::MenuItem* xxxsalloc;
  platform::ui::MenuItem* xxxhard;
  platform::ui::MenuItem* ii2k;
  platform::ui::MenuItem* xsalloc;
  platform::ui::MenuItem* xxxrestdb;
  platform::ui::MenuItem* yyyttt;
  platform::ui::MenuItem* xxxcompxxx;
  platform::ui::MenuItem* gghyu;
  platform::ui::MenuItem* xxxcompactz;
  platform::ui::MenuItem* xxxold;
  platform::ui::MenuItem* x2inregx;
  platform::ui::MenuItem* xxxschutil;
  platform::ui::MenuItem* gghyupppl;
  platform::ui::MenuItem* xxxrexconrec;
  platform::ui::MenuItem* x_db_x;
  platform::ui::MenuItem* x_db_x1;
  platform::ui::MenuItem* xxxveche;
  platform::ui::MenuItem* xabout;
  platform::ui::MenuItem* xxout;
  platform::ui::MenuItem* xxout2;
  platform::ui::MenuItem* xxxwsaldb;
  platform::ui::MenuItem* xxxlitsaopt;
  platform::ui::MenuItem* x_Cererix;
  platform::ui::MenuItem* x_Ofertex;
  platform::ui::MenuItem* linie_sep_1;
  platform::ui::MenuItem* x_Raportx;
  platform::ui::MenuItem* linie_sep_2;
  platform::ui::MenuItem* x_Cursvalutarx;
  platform::ui::MenuItem* linie_sep_3;
  platform::ui::MenuItem* x_iesirex_x;
  platform::ui::MenuItem* xxxopenit;

  // Side bar (never shown): its option buttons run the view procedures.
  platform::ui::PictureBox* Picture1;
  platform::ui::OptionButton* Option1;
  platform::ui::OptionButton* Option2;
  platform::ui::OptionButton* Option3;
  platform::ui::OptionButton* Option4;
  platform::ui::OptionButton* Option5;

  // Top panel and the login panel inside it.
  platform::ui::PictureBox* Picture2;
  platform::ui::Frame* Frame2;
  platform::ui::Frame* Frame4;
  platform::ui::PictureBox* Picture4;
  platform::ui::Label* Label6;
  platform::ui::Frame* Frame1;
  platform::ui::Label* Label2;
  platform::ui::ComboBox* Combo1;
  platform::ui::Label* Label3;
  platform::ui::TextBox* Text1;
  platform::ui::Label* Label4;
  platform::ui::TextBox* Text2;
  platform::ui::Label* Label5;
  platform::ui::TextBox* Text3;
  platform::ui::CommandButton* Command1;
  platform::ui::CheckBox* Check1;
  QFrame* Line2;
  platform::ui::Label* Label8;
  // Picture shown after login, wait frame, list-load progress.
  platform::ui::PictureBox* Picture3;
  platform::ui::Frame* Frame8;
  platform::ui::Label* Label9;  // the wait frame's text
  platform::ui::ProgressBar* ProgressBar2;  // the wait frame's progress (the compaction)
  platform::ui::ProgressBar* ProgressBar1;
  platform::ui::Label* Label1;

  platform::db::DataControl* Data1;
  platform::db::DataControl* Data2;
  platform::db::DataControl* Adodc1;
  // The common dialog of the main window (the restore's Open dialog).
  platform::ui::CommonDialog cdl;
  platform::ui::Timer* Timer3;
  platform::ui::TrayIcon* tray;

 private:
  void descarca_ferestrele();
  // The data controls of Form1 (Data1 to Data4) and Form2 (Data1 to Data3), of those
  // loaded, closed: by the release of the data bindings and before the exit's copy.
  void inchide_legaturi_ferestre();
  bool copie_de_siguranta(platform::db::DbError* eroare);
  bool restaurare(const QString& sursa, PanouMentenanta& panou);
  // The login's steps (Command1_Click).
  bool panou_login_acceptat();
  std::optional<bool> gaseste_cont(const QString& cont);
  void intrare_in_cont();
  bool prima_logare();
  bool marcheaza_conexiunea();
  void schimbare_parola();
  void stare_logat();
  void vedere_oferte_cereri(bool oferte);
  void oferte_cereri(bool oferte);
  void meniuri_lucru(bool toate);
  // The menus of a work window that the start-up shows.
  void meniuri_initiale(Form1& f1);
  void meniuri_initiale(Form2& f2);
  // Fills the pick-lists of the work windows from the database (only `doar`'s when it is
  // given); `pas` runs after each step and stops the fill when it returns false. False
  // when it was stopped.
  bool umple_liste(const platform::ui::Form* doar, const std::function<bool()>& pas);
  bool listeIncarcate_ = false;   // the first login of the run loaded the lists
  bool incarcareInCurs_ = false;  // the list load is running
  // Work windows hidden by "Schimbare utilizator", shown again by the next login.
  QList<QPointer<platform::ui::Form>> ascunseLaSchimbare_;
};

// The windows the exits unload, in their order (the main window comes last).
const QStringList& ordine_descarcare();
// Tests: told the name of each window as the exits unload it.
void setUnloadObserverForTests(std::function<void(const QString&)> observer);
// Tests: the backup copy stops with a full disk once this many bytes were copied
// (negative: no limit).
void setBackupWriteLimitForTests(qint64 bytes);
// Tests: called once, while the next backup copy is under way (between its first two steps).
void setBackupCopyObserverForTests(std::function<void()> observer);
