#pragma once
// The exchange-rate register "Evidentã curs valutar": table valute (one USD and one EURO
// rate in lei per date) in a read-only grid, latest date first; a date picker and two
// rate boxes; Add, Modify, Delete and Cancel; the month chart and the printed register.
//
// Add, Modify and Delete refuse every account but "admin". Modify and Delete act on the
// row taken into the boxes (its ID), whatever row the grid has moved to since, and only
// while it is stored as it was taken: a row another workstation changed meanwhile is
// written over by neither (the reload message, the row taken again as stored), a row it
// deleted is said to be gone. The check that a date has no other row and the write run
// in one transaction. The writes are in rate_writes.cpp, the window's other handlers in
// rates_window.cpp.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

namespace platform::grid {
class DataGrid;
}
class GraficCurs;

class Form4 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form4();
  ~Form4() override;

  // Window events.
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;

  // Buttons.
  void Command1_Click();  // Add
  void Command2_Click();  // Modify
  void Command3_Click();  // Delete
  void Command4_Click();  // Cancel
  void Command5_Click();  // chart type
  void Command55_Click();  // exit
  void Option1_Click();

  // Grid events.
  void TDBGrid1_Click();
  void TDBGrid1_GotFocus();
  void TDBGrid1_LostFocus();
  void TDBGrid1_HeadClick(int colIndex);
  void TDBGrid1_KeyUp(int keyCode, int shift);
  void TDBGrid1_MouseUp(int button);
  void TDBGrid1_ColResize(int colIndex, int& cancel);
  void xprel_x_2_Click();  // "Preluare date"

  // Rate boxes.
  void Text_KeyPress(platform::ui::TextBox* box, int& keyAscii);

  // Date picker.
  void Calendar1_Change();
  void Calendar1_CloseUp();

  // Menus.
  void zzzprintxxs_Click();  // "Printare tabel"
  void xiesire_Click();      // the close procedure of every exit

  // Public procedures.
  void autofit();
  void face_tabel();

  // Timers.
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void Timer4_Timer();

  // The column style: ID hidden, usd red, euro blue.
  void stil_coloane();
  // The picked date (today when the picker is empty).
  QDate data_aleasa() const;
  // The ID of the row taken into the boxes (none in the entry state).
  std::optional<qlonglong> id_preluat() const { return idPreluat_; }

  QString var_sortare = QStringLiteral("DESC");
  int16_t poz_chart = 1;

  platform::ui::PictureBox* Picture1;
  platform::ui::OptionButton* Option1;
  platform::ui::Frame* Frame1;
  platform::grid::DataGrid* TDBGrid1;
  platform::db::DataControl* Data1x;
  platform::db::DataControl* Data2;
  platform::db::DataControl* Data3;
  platform::ui::DatePicker* Calendar1;
  platform::ui::Label* Label2;
  platform::ui::Label* Label3;
  platform::ui::Label* Label4;
  platform::ui::TextBox* Text1;
  platform::ui::TextBox* Text2;
  platform::ui::CommandButton* Command1;
  platform::ui::CommandButton* Command2;
  platform::ui::CommandButton* Command3;
  platform::ui::CommandButton* Command4;
  platform::ui::CommandButton* Command55;
  platform::ui::Label* Label1;
  GraficCurs* MSChart1;
  platform::ui::CommandButton* Command5;
  platform::ui::Timer* Timer1;
  platform::ui::Timer* Timer2;
  platform::ui::Timer* Timer3;
  platform::ui::Timer* Timer4;
  platform::ui::MenuItem* meniu;
  platform::ui::MenuItem* zzzprintxxs;
  platform::ui::MenuItem* xxxies;
  platform::ui::MenuItem* xiesire;
  platform::ui::MenuItem* xprel_x_1;
  platform::ui::MenuItem* xprel_x_2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The register's record source: every day, the latest first (rates_window.cpp).
  static const QString kSursaRegistru;
  void preia_rand();
  void stare_editare();
  void reciteste_registru(std::optional<qlonglong> peId);
  bool exista_inregistrari(const QDate& d);
  QString mesaj_introduse(const QDate& d) const;
  void stabileste_butonul_implicit();
  // The writes' guards (rate_writes.cpp).
  bool scriere_permisa(const QString& refuz);
  bool exista_curs_de_scris(bool usd, bool euro);
  bool modificare_confirmata(const QDate& d);
  // The taken row no longer stored as it was taken (rate_writes.cpp): said, and the
  // window brought in line with what is stored. Checked before the questions (t null) and
  // again inside the write's transaction t.
  bool rand_ca_la_preluare(platform::db::Database& db, platform::db::Transaction* t, qlonglong id);
  void rand_schimbat(qlonglong id);
  void rand_disparut();
  QList<double> latimiUtilizator_;  // the widths the user gave the columns, if any
  std::optional<qlonglong> idPreluat_;
  QDate dataPreluata_;
  std::vector<QVariant> randPreluat_;  // the taken row as it was read (ID, data, usd, euro)
  bool gridFocus_ = false;
};
