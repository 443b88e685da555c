#pragma once
// The sort criteria window "Criterii de sortare": ten fixed criteria of table `sort`,
// each with a priority and a direction. "Sorteazã" writes the table; the window's timer
// then re-sorts the open grid (the browser's first grid or the offers/requests grid)
// and closes the window.
#include <array>

#include "platform/db/data_control.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class Form8 : public platform::ui::Form {
  Q_OBJECT
 public:
  Form8();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& keyCode, int shift) override;

  // The number of criteria rows.
  static constexpr int kRows = 10;

  void Check1_Click(int index);
  void Check2_Click(int index);
  void Check3_Click(int index);
  void Command1_Click();  // "Sorteazã"
  void Command2_Click();  // "Anulare"
  void Command3_Click();  // "Iesire"
  void Timer1_Timer();

  // The sort request: set by a successful "Sorteazã", cleared by "Anulare" and by the
  // timer's tick. It belongs to the window class, so loading and unloading the window
  // leave it as it is.
  static inline bool verif_daca_am_sters_delete = false;

  std::array<platform::ui::CheckBox*, kRows> Check3{};  // criterion (ticked: used)
  std::array<platform::ui::ComboBox*, kRows> Combo1{};  // priority
  std::array<platform::ui::CheckBox*, kRows> Check1{};  // ascending
  std::array<platform::ui::CheckBox*, kRows> Check2{};  // descending
  std::array<QFrame*, kRows> Line4{};                   // separator under each row
  platform::ui::CommandButton* Command1;  // "Sorteazã"
  platform::ui::CommandButton* Command2;  // "Anulare"
  platform::ui::CommandButton* Command3;  // "Iesire"
  platform::ui::Label* Label1;            // "Prioritate"
  platform::ui::Label* Label2;            // "Nume câmp"
  platform::ui::PictureBox* Picture1;     // ascending heading
  platform::ui::PictureBox* Picture2;     // descending heading
  platform::ui::Frame* Frame2;            // holds every control
  platform::ui::Timer* Timer1;
  platform::db::DataControl* Adodc1;      // table sort

 private:
  // Fills row `row` from the current record of Adodc1.
  void umple_rand(int row);
  // Checks every row that takes part; on the first bad one shows its message and
  // returns false.
  bool verifica_randuri(int n);
  // Writes the rows 0..n-1 into the first n records of `sort` in one transaction; the
  // failure (nothing written) or no error.
  platform::db::DbError scrie_randuri(int n);
  // True while the browser waits to be re-sorted: searched, shown, its grid hidden.
  bool asteapta_grila_browser() const;
  // The re-sort of the browser's first grid. False when the tick must wait (the grid is
  // hidden); `gata` true when the matching panel is shown and the next tick closes.
  bool resorteaza_browser(bool& gata);
  // The re-sort of the offers/requests grid.
  void resorteaza_oferte();
};
