#pragma once
// The field controls of an offer/request, built once for the two windows that show a
// record field by field: the entry panel Frame0 of Form1 and the detail window Form7.
// A window creates one set in its panel and configures what differs through Setari; the
// set creates the frames, captions and fields under the names of the field map
// (record_fields.h): "Frame1" ... "Frame11", "txtFields(17)", "List1(6)", "Combo1(8)",
// "Check1(12)", "Check3" ..., and runs the rules that belong to the fields themselves:
// the state flags that exclude each other, the intermediate floor, the focus colours and
// the layout by screen width; the typing rules, echoes and currency choosers of the boxes
// (record_field_input.cpp); the pick lists, the code/agent/agency boxes with the agency
// phones, the parity line and the date picker (record_field_lists.cpp).
//
//   Campuri = new RecordFieldSet(this, Frame0, {});          // Form1
//   Campuri->reasezare(ui::screenWidth());                   // Load and every Resize
//
// Controls are reached through the members below or by name (ui::control<>(window, name)).
#include <QObject>
#include <QVariant>
#include <map>
#include <vector>
#include <functional>
#include <map>
#include <optional>

#include "data/field_input_rules.h"
#include "data/record_fields.h"
#include "platform/ui/controls.h"
#include "platform/ui/timer.h"
#include "platform/units.h"

namespace platform::ui {
class Form;
}

struct ConversiePanou;
// Tells the user why a price was not converted (conversie_panou, record_store.h): the
// missing rate (title "INFO", critical icon), with the rates window opened when the
// conversion asks for it and the caller allows it, or the rates read that failed.
void spune_esec_conversie(const ConversiePanou& c, bool deschideCursuri);

class RecordFieldSet : public QObject {
  Q_OBJECT
 public:
  struct Setari {
    // The detail window shows the state colours on the boxes' background; the entry panel
    // on their caption text (the background keeps fundalBife).
    bool culoriPeFundal = false;
    platform::VbColor fundalBife = platform::VbColor(0xBE9B49);  // RGB(73, 155, 190)
    // The entry panel recolours the state boxes when they get and lose the focus; the
    // detail window keeps the colours their ticks gave them.
    bool culoriLaFocus = true;
    // The state boxes' captions stay readable whatever colours they are given (the entry
    // panel): one too close to its background is drawn white, or black.
    bool captiiBifeLizibile = false;
    // A missing USD or EURO rate also opens the exchange-rate register (the entry panel);
    // the detail window only says so.
    bool deschideCursuri = true;
    // Loading a record: the entry panel sets the agent and the agency after the prices,
    // the detail window in column order.
    bool agentiDupaPret = true;

    // What the input rules, the lists and the look-ups need of their window.
    // The window's status bar: panel 1 the hint line, panel 2 the parity line.
    std::function<platform::ui::StatusBar*()> baraStare;
    // The table of the record shown ("vanzari" for an offer), for the panel's caption.
    std::function<QString()> tabel;
    // The stored columns of the record taken for changing, shown by the currency choosers
    // (Form1: Data4's current row while "Modificare" is enabled; Form7: the browser's row).
    ValoareRand valoareRand;
    // Whether the lists' tick rules act (the window's expand_lista); always without it.
    std::function<bool()> listeActive;
    // Form1's code, agent and agency boxes echo their text, set index_lista_editata on
    // focus and look the agency's phones up when it gets the focus; Form7's only empty
    // the clipboard there.
    bool indicatiiCombo1 = true;
    int intervalTelefon = 10;  // Timer7, the agency phone look-up (ms)
    // F1 in the code box Combo1(2): the window's "Operatii speciale" (Form1: the
    // last-codes window). Without it F1 there opens nothing.
    std::function<void()> f1CasetaCod;
    // What the EURO/USD parity line starts with (Form7: "EURO/USD = ").
    QString prefixParitate = QStringLiteral("Paritate EURO/USD = ");
    // The reload of the day's records that the date picker's CloseUp and Enter start
    // (Form1's Timer2), which asks for the control where the keyboard stays once the day is
    // reloaded (ui::leaveKeyboardAt; the picker when it asks for none). Without it the picker
    // only writes the parity line on a change.
    std::function<void()> reincarcareZi;
    // The date picker has a check box: unticked, the panel holds no date (the entry
    // panel's quick search then covers every day).
    bool dataCuCaseta = false;
    // A tick that reaches a list not at its opened height: a collapsed list only opens
    // (the tick goes back) in both windows; one open to another height (the detail
    // window's location lists, opened by a right click to their items) keeps the tick in
    // the detail window and goes back in the entry panel.
    bool bifaPeListaDeschisaAltfelRamane = false;
    // The option list keeps one tick: the entry panel unticks the others when an item is
    // ticked, the detail window on every change (an untick too).
    bool optiuneDebifeazaMereu = false;
    // The height a right click opens List1(index) to, from the frame-based one (the detail
    // window opens its location lists to their items' height). Without it, the frame's.
    std::function<double(int index, int elemente, double dupaCadru)> inaltimeClicDreapta;
  };

  // Colours of the check boxes' captions.
  static constexpr qint64 kEvidentiere = 0xC0E0FF;  // RGB(255, 224, 192)
  static constexpr qint64 kAlb = 0xFFFFFF;
  static constexpr qint64 kCyan = 0xFFFF00;  // RGB(0, 255, 255)
  static constexpr qint64 kFundalFereastra = 0x80000005;  // the system's window background

  RecordFieldSet(platform::ui::Form* fereastra, QWidget* panou, Setari setari);

  // Gives the fields the reference font and height of List1(9), then fits the frames and
  // fields to a screen `S` twips wide. Returns the column-1 field width.
  double reasezare(double S);
  // The Tab order of the fields as they stand: column by column from the left, top to
  // bottom in each (reasezare runs it; a window that lays the fields out itself too).
  void ordine_tab();

  // A field's caption ends 15 twips before its field, which starts at stangaCamp; a caption
  // longer than its place takes a smaller font rather than lose letters.
  static void eticheta_inainte_de(QWidget* eticheta, double stangaCamp);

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
  // Ticks the items of a list that a stored bracketed value list names (xxxyyyzzz), also
  // one written without its brackets or with blanks about them (decodeaza_lista). A
  // value the list lacks (taken out of its lookup list since, or older than it) is shown
  // and kept all the same: an item of the record's own, added ticked at the end, marked
  // with kValoareInregistrare. The agent and agency boxes keep theirs so too.
  static void bifeaza_lista(platform::ui::ListBox* lista, const QVariant& valoare);
  // The item data (true) that marks such an item; the lookup-list editor that adds the
  // value to its list takes the mark away, and the item stays.
  static constexpr int kValoareInregistrare = Qt::UserRole + 1;
  // The resets: every list loses its ticks, with the window's `expand_lista` False around
  // each list so that the tick rule stays silent, and is left with no current item; the
  // items a loaded record brought into the lists and the agent and agency boxes go.
  void debifeaza_liste(bool& expand_lista);

  // Event handlers of the state boxes.
  void Check1_Click(int index);
  void Check1_GotFocus(int index);
  void Check1_LostFocus(int index);
  void Check3_Click();
  void Check3_GotFocus();
  void Check3_LostFocus();

  // ---- Text boxes and currency choosers (record_field_input.cpp) ----
  // Every change (typed or set by code): the echo in status panel 1, then the caption (0),
  // the land price (2, 3), the price lock (23).
  void txtFields_Change(int index);
  void txtFields_GotFocus(int index);
  void txtFields_KeyPress(int index, int& keyAscii);
  // Background reset; a text holding an apostrophe is refused and the focus comes back.
  void txtFields_LostFocus(int index);
  void txtFields_MouseUp(int index);  // tooltip: the text on one line
  void Text1_Change();
  void Text1_GotFocus();
  void Text1_KeyPress(int& keyAscii);
  // A chooser's choice locks, opens and fills its price box (regula_alegere_moneda).
  void Combo2_Click();
  void Combo3_Click();
  // Delete or Esc clear the chooser, and its rule then locks and empties the box.
  void Combo2_KeyDown(int& keyCode, int shift);
  void Combo3_KeyDown(int& keyCode, int shift);
  void Combo2_KeyPress(int& keyAscii);
  void Combo3_KeyPress(int& keyAscii);

  // ---- Pick lists, code/agent/agency boxes, phones, date picker (record_field_lists.cpp) ----
  void List1_GotFocus(int index);
  void List1_ItemCheck(int index, int item);
  void List1_KeyDown(int index, int& keyCode, int shift);
  void List1_LostFocus(int index);
  void List1_MouseDown(int index, int button, int shift, double x, double y);
  void List1_MouseMove(int index, int button, int shift, double x, double y);
  // The height of List1(index) expanded: its group frame's height less its top and 50.
  double inaltime_extinsa(int index) const;
  void Combo1_Change(int index);
  void Combo1_Click(int index);
  void Combo1_GotFocus(int index);
  void Combo1_KeyDown(int index, int& keyCode, int shift);
  void Combo1_KeyPress(int index, int& keyAscii);
  void Combo1_LostFocus(int index);
  // The agency's phone numbers in status panel 1 (a query of its own, the name bound).
  void cauta_tel(const QString& agentia);
  void Timer7_Timer();
  // The EURO/USD parity of the picked day in status panel 2.
  void paritate();
  // The parity line says the day's rates could not be read (another workstation held the
  // file): the picker's Enter and the day picked again read them again, as does the
  // window's next read of the day.
  bool paritate_necitita() const { return paritateNecitita_; }
  void DTPicker1_Change();
  void DTPicker1_CloseUp();
  void DTPicker1_Click();
  void DTPicker1_KeyDown(int& keyCode, int shift);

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
  platform::ui::Timer* Timer7;     // the agency phone look-up, one-shot, child of the window

 private:
  bool converteste(bool peMetruPatrat);
  void creeaza_cadre(QWidget* panou);
  void creeaza_campuri();
  void culoare(platform::ui::CheckBox* bifa, qint64 rgb);
  void leaga_reguli_text();  // record_field_input.cpp
  void regula_numar(platform::ui::TextBox* caseta, ClasaCaractere clasa);
  void leaga_liste();        // record_field_lists.cpp
  // Status panel 1, the hint line.
  void scrie_indicatie(const QString& text);
  void ecou(int index);
  // Sets a currency chooser's item; clearing it runs its rule as a choice does.
  void alege_moneda(platform::ui::ComboBox* alegere, int index);
  void repaint_fereastra();
  // The currency choosers wide enough for their text (reasezare).
  void alegatori_intregi(GeometriePanou& g) const;
  bool refuzInAsteptare_ = false;  // one apostrophe refusal at a time
  bool seIncarca_ = false;         // a record is being loaded: the lists' tick rules rest
  // The tick rules are at work: the ticks they change themselves run them no more (one
  // click changes the item clicked once, whatever the rules undo or untick around it).
  bool reguliBifaInLucru_ = false;
  // The list whose focus has just arrived (-1: none) and its height before the focus opened
  // it. A mouse press gives the focus before the press itself arrives; its MouseDown, which
  // follows at once, decides by the height the user clicked on.
  int focusTocmaiPrimit_ = -1;
  double inaltimeInainteDeFocus_ = 0;
  bool ziCunoscuta_ = false;       // the picker's value last seen by its Change
  std::optional<QDate> ziPicker_;
  bool paritateNecitita_ = false;  // the parity line is a refused read
  platform::ui::Form* fereastra_;
  QWidget* panou_;
  Setari setari_;
  std::map<QString, QWidget*> dupaNume_;
};
