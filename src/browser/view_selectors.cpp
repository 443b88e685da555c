// The browser's view selectors (offers or requests, transacted or not, the cancelled
// offers, "Introducere &date" back to data entry, the detailed view) and the status text
// that names the view.
#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>
#include <QKeySequence>
#include <QIcon>

#include "browser/browser_window.h"
#include "browser/popup_states.h"
#include "app/main_window.h"
#include "images/picture_files.h"
#include "platform/format.h"
#include "data/command_pictures.h"
#include "data/help_page.h"
#include "data/grid_colours.h"
#include "data/grid_columns.h"
#include "data/grid_fonts.h"
#include "data/location.h"
#include "data/field_list_window.h"
#include "data/program_state.h"
#include "data/sort_window.h"
#include "data/visible_columns.h"
#include "data/visible_columns_window.h"
#include "detail/detail_window.h"
#include "images/picture_viewer.h"
#include "offers/offers_window.h"
#include "rates/rates_window.h"
#include "reports/agent_report_window.h"
#include "reports/period_report_window.h"
#include "platform/msgbox.h"
#include "platform/program_folder.h"
#include "platform/ui/geometry.h"
#include "platform/units.h"

using namespace platform::ui;
namespace ui = platform::ui;

// ---- View selectors ----

// First steps of every view selector: searching offered again, the detail window hidden.
void Form2::inceput_selector() {
  xxxpotritranzqq->setVisible(false);
  xxxcautarexxx3->setVisible(true);
  asxToolbar2->button(1)->setVisible(true);
  asxToolbar2->button(2)->setVisible(false);
  if (detaliu_deschis()) ui::form<Form7>().Command2_Click();
}

void Form2::sfarsit_selector(bool cuCriterii) {
  xxutlxxx->setVisible(false);
  StatusBar1->setPanelText(2, QString());
  if (cuCriterii) Frame3->setVisible(true);
  afish_status1();
}

void Form2::Option7_Click() {
  inceput_selector();
  tabel_nume = QStringLiteral("vanzari");
  xxxvz_Click();
  sfarsit_selector(false);
}

void Form2::Option8_Click() {
  inceput_selector();
  tabel_nume = QStringLiteral("cumparari");
  xxxcump_Click();
  sfarsit_selector(false);
}

void Form2::Option9_Click() {
  inceput_selector();
  // Unticking ends the cancelled view first (Check5_Click runs).
  Check5->setValue(0);
  Check5->setVisible(false);
  Check5->setEnabled(false);
  xxxtranz_Click();
  sfarsit_selector(true);
}

void Form2::Option10_Click() {
  inceput_selector();
  Check5->setValue(0);
  Check5->setVisible(true);
  Check5->setEnabled(true);
  xxxnetra_Click();
  sfarsit_selector(true);
}

void Form2::Check5_Click() {
  inceput_selector();
  xxxanulate_Click();
  sfarsit_selector(true);
}

// The view bar set to a table and a state as the user sets it: each selector's own click
// (the marks, the status); a selector already chosen is left as it is.
void Form2::alege_vederea(bool oferte, bool netranzactionate) {
  (oferte ? Option7 : Option8)->setValue(true);
  (netranzactionate ? Option10 : Option9)->setValue(true);
}

void Form2::afish_status1() {
  // Each selector pair gives its part; without a table or a state selected the text is empty.
  QString text;
  const bool anulate = Check5->value() != 0;
  for (const auto& [tabel, tip] : {std::pair{Option7, "Oferte"}, std::pair{Option8, "Cereri"}}) {
    if (!tabel->value()) continue;
    if (Option10->value()) text = QLatin1String(tip) + QStringLiteral(" netranzactionate");
    if (Option9->value()) text = QLatin1String(tip) + QStringLiteral(" tranzactionate");
    if (!text.isEmpty() && anulate) text += QStringLiteral(" anulate");
  }
  StatusBar1->setPanelText(1, text);
}

void Form2::Check4_Click() {
  if (!xxxanulate->isItemChecked()) {
    xxxnetra->setItemChecked(true);
    xxxtranz->setItemChecked(false);
    xxxanulate->setItemChecked(true);
  } else {
    xxxanulate->setItemChecked(false);
  }
  Frame3->setVisible(false);
  Option1->setValue(true);
  Frame3->setVisible(true);
  revenire_la_criterii();
  // The text always names offers.
  const bool anulate = xxxanulate->isItemChecked();
  if (xxxnetra->isItemChecked())
    StatusBar1->setPanelText(1, anulate ? QStringLiteral("Oferte netranzactionate anulate")
                                        : QStringLiteral("Oferte netranzactionate"));
  if (xxxtranz->isItemChecked())
    StatusBar1->setPanelText(1, anulate ? QStringLiteral("Oferte tranzactionate anulate")
                                        : QStringLiteral("Oferte tranzactionate"));
}

void Form2::Option6_Click() {
  // Never stays selected.
  Option6->setValue(false);
  setCaption(QString());
  tabel_intrare_date = Option7->value() ? QStringLiteral("vanzari") : QStringLiteral("cumparari");
  Form1& f1 = ui::form<Form1>();
  f1.setCaption(tabel_intrare_date == QLatin1String("vanzari") ? QStringLiteral("Oferte") : QStringLiteral("Cereri"));
  // Form1 offers the other table, on its toolbar and in "&Accesare", whichever it showed last.
  f1.butoane_tabel();
  f1.setState(vbMaximized);
  hide();
  for (MenuItem* m : {f1.xinchide, f1.xxxhelpy, f1.xUtilitati, f1.xacc, f1.xxxcampuri_pred, f1.x2raport})
    m->setVisible(true);
  f1.xintrari->setVisible(false);
  f1.Frame0->setVisible(true);
  f1.TDBGrid1->setVisible(false);
  // Every road into data entry (Ctrl+N, the entry buttons) passes here: the window comes
  // with its status bar (hints, parity line), whoever hid it ("Raport cãutãri si
  // corelatii" of the main window does).
  f1.latimi_panouri();
  f1.StatusBar1->setVisible(true);
  // Form1's own day reload brings the grid back once this hand-over is done: the day's
  // records with their columns, formats, caption and row items, laid out under the panel.
  f1.Timer2->setEnabled(true);
  f1.show();
  Option1->setValue(false);
  Option2->setValue(false);
  Option3->setValue(false);
}

void Form2::Check3_Click() {
  TDBGrid1->setVisible(false);
  const double left = Check3->value() == 1 ? 0 : ui::width(Frame3) + 25;
  ui::setLeft(List1, left);
  ui::setLeft(Label4, left);
  Form_Resize();
  TDBGrid1->setVisible(true);
}
