#pragma once
// The input rules of an offer/request's fields, without any window: which typed
// characters a box takes, the echo of a number in the status bar, the one-line form of a
// text of several lines, the panel's caption, the land price, the state of a price box
// after its currency is chosen, the texts of the pick lists and of the agency phones, and
// which lookup list F1 opens. The field component (record_field_set.h) applies them in
// the entry panel of Form1 and in the detail window Form7.
//
// Numbers are read and written in the program's own regional settings ("." decimals, ","
// grouping, platform/format.h), whatever the system locale says.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>

#include "data/price_conversion.h"
#include "data/record_fields.h"

// ---- Typed characters ----

enum class ClasaCaractere {
  Text,     // every character but the apostrophe
  Zecimal,  // digits, Backspace, one "." and at most two decimals typed after it
  Intreg,   // digits and Backspace
};

// The class of a field kind: decimal and whole numbers by their kind, every other kind text.
ClasaCaractere clasa_caractere(TipCamp tip);

inline constexpr int kBackspace = 8;
inline constexpr int kApostrof = 39;

// Whether a box of the class takes the character `cod` typed into `text` while the caret
// (the start of the selection) stands at `caret`. `zecimale` is the most decimals typed
// after the point (2; the rate boxes 4).
bool caracter_acceptat(ClasaCaractere clasa, const QString& text, int caret, int cod, int zecimale = 2);

// The character a box of the class enters for the typed `cod`, or 0 when it refuses it:
// in a decimal box a comma, the decimal sign of a Romanian keyboard, enters the point
// (and is refused as a second decimal sign would be); otherwise as caracter_acceptat.
int caracter_introdus(ClasaCaractere clasa, const QString& text, int caret, int cod, int zecimale = 2);

// Text pasted or dropped into a text box (never a number box: see schimbare_numar), vetted
// as if it were typed character by character over the selection [selectie, selectie +
// lungime): the characters the box takes, in order. A box of one line takes no line break.
QString text_lipit_acceptat(ClasaCaractere clasa, const QString& text, int selectie, int lungime,
                            const QString& lipit, bool oSinguraLinie);

// ---- One check for every change of a number box ----

// What a number box says of a change, whatever brought it (typed, pasted, dropped,
// undone): the characters it inserts over the selection [start, start + lungime) of
// `text`, or nothing and the reason the user is told. The change is judged as if its
// characters were typed one by one: a "," enters as the point, and one character the box
// refuses refuses the whole change, so a pasted text never enters as a part of itself
// ("450.000" is never 450.00, "-5" never 5). Blanks around a pasted text are left out;
// the box holds at most kCifreMaxime digits. What it accepts, citeste_suma reads as the
// number shown.
struct VerdictSchimbare {
  std::optional<QString> inserat;
  QString motiv;
};
VerdictSchimbare schimbare_numar(ClasaCaractere clasa, const QString& text, int start, int lungime,
                                 const QString& inserat, int zecimale = 2);

// ---- What the status bar and the tooltips show ----

// The status-bar echo of a number box (read by citeste_suma): "#,###" while the text holds
// no decimal sign or ends with it, "#,###.00" once a decimal is typed ("1234" gives
// "1,234", "1234.5" gives "1,234.50", "0" gives "", ".5" gives ".50"); a text that is no
// number stays as it is.
QString ecou_numar(const QString& text);

// A text of several lines on one line: every line break becomes "/", and a run of "/"
// (typed ones too) becomes one.
QString text_aplatizat(const QString& text);

// The caption of the panel that names the client: "Preluare date vânzare pentru 'X'" for
// an offer (table exactly "vanzari"), "Preluare date cumpãrare ..." for anything else;
// without the client part when the client is empty.
QString titlu_panou(const QString& tabel, const QString& client);

// Whether a text holds the apostrophe, refused on leaving a box.
bool are_apostrof(const QString& text);
inline const QString kMesajApostrof = QStringLiteral("Nu poti sã folosesti caracterul special ghilimea (')!");

// ---- Land price and currency choosers ----

// The price of land: surface times price per m², as the price box shows an amount
// (text_suma: plain number text, no grouping, the product's decimals). Nothing when either
// text is no number; the empty text when the product has more digits than the box holds
// (mesaj_pret_teren_lung says so).
std::optional<QString> pret_teren(const QString& suprafata, const QString& pretMp);
QString mesaj_pret_teren_lung();

// What a price box holds after its chooser changed: locked or open for typing, and its
// text.
struct StareCasetaPret {
  bool blocata = true;
  QString text;
  bool operator==(const StareCasetaPret&) const = default;
};

// The stored value of a column of the record taken for changing; nothing while no record
// is taken (a new record). An invalid QVariant is Null.
using ValoareRand = std::function<std::optional<QVariant>(int coloana)>;

// The choice rule of a currency chooser: `alegere` is the chooser's text ("" for no
// item), `pePm2` tells the price per m² chooser ("LEI/m²" ...) from the price chooser.
// No choice and "<ORICE>" lock and empty the box; a currency opens it, empty for a new
// record, else showing the record's amount in that currency (empty for -1 or nothing).
StareCasetaPret regula_alegere_moneda(const QString& alegere, bool pePm2, const ValoareRand& valoare);

// The column a currency choice shows (20 Lei, 21 USD, 22 EURO; 36, 37, 38 per m²), or -1.
int coloana_monedei(const QString& alegere, bool pePm2);

// A stored value as the box shows it: a number in its plain text, Null as the empty text.
QString text_valoare(const QVariant& v);
// A stored amount as a price box shows it (text_suma): the empty text for Null, -1 (any
// price) and an amount longer than the box holds.
QString text_suma_stocata(const QVariant& v);

// ---- Pick lists ----

// Height of a collapsed pick list, one line (twips).
inline constexpr double kInaltimeListaRestransa = 288;
// Background of a list in use, RGB(255, 224, 192).
inline constexpr qint64 kFundalListaActiva = 0xC0E0FF;

// The frame whose height bounds an expanded list: Frame2 for the location lists, Frame3
// for property kind, comfort, structure, rooms and option, Frame9, Frame11, Frame4.
int cadru_lista(int index);

// The height of an expanded list: its frame's height less its top and 50 twips.
double inaltime_lista_extinsa(double inaltimeCadru, double susLista);

// The ticked items' texts joined by ", " in list order, with no ", " or "," left at
// either end ("" when nothing is ticked).
QString text_bifate(const QStringList& bifate);

// ---- F1 and the lookup-list editor ----

// The table F1 opens the lookup-list editor on: for a pick list by its index (none for
// the rooms list 8), for the agent (8) and agency (50) boxes "agent" and "telefon" (none
// for the code box). Empty: nothing opens.
QString tabel_lista_f1(int indexLista);
QString tabel_caseta_f1(int indexCaseta);

// index_lista_editata of the code box Combo1(2). The land-kind list List1(2) keeps 2, so
// F1 and the value-list command tell the two apart: this value opens the last-codes
// window, 2 the land-kind list.
inline constexpr int16_t kIndexCasetaCod = 102;

// The value of index_lista_editata that the box Combo1(index) sets.
int16_t index_editat_caseta(int indexCaseta);

// ---- Agency phones ----

// The status line of an agency's phone numbers, from the `telefon` values of its rows in
// query order (Null or empty ones skipped): "Telefon agentie 'X': a / b", or "Telefon
// inexistent pentru agentia 'X'" when no row has a number; the agency in upper case.
// Nothing without rows: the status line keeps what it shows.
std::optional<QString> text_telefoane(const QString& agentia, const QVariantList& telefoane);
