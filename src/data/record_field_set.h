#pragma once
// The field controls of an offer/request, built once for the two windows that show a
// record field by field: the entry panel Frame0 of Form1 and the detail window Form7.
// A window creates one set in its panel and configures what differs through Setari; the
// set creates the frames, captions and fields under the names of the field map
// (record_fields.h): "Frame1" ... "Frame11", "txtFields(17)", "List1(6)", "Combo1(8)",
// "Check1(12)", "Check3" ..., and runs the rules that belong to the fields themselves:
// the state flags that exclude each other, the intermediate floor, the focus colours and
// the layout by screen width.
//
//   Campuri = new RecordFieldSet(this, Frame0, {});          // Form1
//   Campuri->reasezare(ui::screenWidth());                   // Load and every Resize
//
// Controls are reached through the members below or by name (ui::control<>(window, name)).
#include <QObject>
#include <QVariant>
#include <map>
#include <vector>

#include "data/record_fields.h"
#include "platform/ui/controls.h"
#include "platform/units.h"

namespace platform::ui {
class Form;
}

class RecordFieldSet : public QObject {
  Q_OBJECT
 public:
  struct Setari {
    // The detail window shows the state colours on the boxes' background; the entry panel
    // on their caption text (the background keeps fundalBife).
    bool culoriPeFundal = false;
    platform::VbColor fundalBife = platform::VbColor(0xBE9B49);  // RGB(73, 155, 190)
    // A missing USD or EURO rate also opens the exchange-rate register (the entry panel);
    // the detail window only says so.
    bool deschideCursuri = true;
    // Loading a record: the entry panel sets the agent and the agency after the prices,
    // the detail window in column order.
    bool agentiDupaPret = true;
  };

  // Colours of the check boxes' captions.
  static constexpr qint64 kEvidentiere = 0xC0E0FF;  // RGB(255, 224, 192)
  static constexpr qint64 kAlb = 0xFFFFFF;
  static constexpr qint64 kCyan = 0xFFFF00;  // RGB(0, 255, 255)

  RecordFieldSet(platform::ui::Form* fereastra, QWidget* panou, Setari setari);

  // Gives the fields the reference font and height of List1(9), then fits the frames and
  // fields to a screen `S` twips wide. Returns the column-1 field width.
  double reasezare(double S);

  // The set's controls by name (frames, fields, labels), nullptr for a name it lacks.
  QWidget* control(const QString& nume) const;

  // The text of a field box, single or several lines.
  static QString text(const QWidget* caseta);
  static void setText(QWidget* caseta, const QString& s);

  // ---- Prices converted with the day's rates (record_field_prices.cpp) ----
  // The price of txtFields(23) in the currency of Combo2, and the price per m² of
  // txtFields(3) in the unit of Combo3, converted into LEI, USD and EURO with the rates of
  // DTPicker1's day. False when a rate is missing (the user was told) or the rates could
  // not be read; the three results then hold "0".
  bool calcul_curs();
  bool calcul_curs_mp();
  QString val_f_lei = QStringLiteral("0"), val_f_usd = QStringLiteral("0"), val_f_euro = QStringLiteral("0");
  QString val_f_lei2k = QStringLiteral("0"), val_f_usd2k = QStringLiteral("0"), val_f_euro2k = QStringLiteral("0");
  double usd_val = 0;   // lei for one US dollar on the day last looked up; 0 when missing
  double euro_val = 0;  // lei for one euro

  // ---- Loading a record (record_loading.cpp) ----
  // Puts an offer/request row (its 39 values by position) into the fields, as a cleared
  // set expects it: list items are ticked, never unticked. The caller silences its lists'
  // tick rule meanwhile and loads the pictures itself.
  void incarca_inregistrare(const std::vector<QVariant>& rand);
  // Ticks the items of a list that a stored bracketed value list names (xxxyyyzzz).
  static void bifeaza_lista(platform::ui::ListBox* lista, const QVariant& valoare);

  // Event handlers of the state boxes.
  void Check1_Click(int index);
  void Check1_GotFocus(int index);
  void Check1_LostFocus(int index);
  void Check3_Click();
  void Check3_GotFocus();
  void Check3_LostFocus();

  // ---- Controls ----
  std::map<int, platform::ui::Frame*> Frame;   // 1, 2, 3, 4, 5, 6, 9, 11
  platform::ui::DatePicker* DTPicker1;
  std::map<int, QWidget*> txtFields;           // TextBox, or MultiLineTextBox for 1, 10, 26
  platform::ui::ListBox* List1[13];
  std::map<int, platform::ui::ComboBox*> Combo1;  // 2 code, 8 agent, 50 agency
  platform::ui::ComboBox* Combo2;  // currency of the price
  platform::ui::ComboBox* Combo3;  // unit of the price per m²
  platform::ui::TextBox* Text1;    // street front
  std::map<int, platform::ui::CheckBox*> Check1;  // 12 "Anulare", 13 "Tranzactionare"
  platform::ui::CheckBox* Check3;  // "Etaj intermediar"
  platform::ui::Label* Label1;     // " / " between floor and levels
  std::map<int, platform::ui::Label*> lblLabels;
  platform::ui::Label* Label25_3;  // "Front  stradal" (Label25(3))

 private:
  bool converteste(bool peMetruPatrat);
  void creeaza_cadre(QWidget* panou);
  void creeaza_campuri();
  void culoare(platform::ui::CheckBox* bifa, qint64 rgb);
  platform::ui::Form* fereastra_;
  QWidget* panou_;
  Setari setari_;
  std::map<QString, QWidget*> dupaNume_;
};
