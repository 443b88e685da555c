#pragma once
// Rules of the exchange-rate register that need no window: the typing rule of the rate
// boxes, how a typed rate becomes the stored number and how a stored rate is shown, and
// the month of the chart.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "data/field_input_rules.h"

// The decimals a rate box takes after its point.
inline constexpr int kZecimaleCurs = 4;

// What a rate box Text1 or Text2 says of a change of its text, whatever brought it (typed,
// pasted, dropped): the number boxes' one check (field_input_rules.h) with four decimals:
// digits and one "." (a "," enters it), the whole change refused with its reason when a
// character of it would be ("4,6512" gives "4.6512"; "4,65,1" is refused whole).
VerdictSchimbare schimbare_curs(const QString& text, int start, int lungime, const QString& inserat);

// The keys of a rate box: a character goes on to the box's check; of the control keys
// Backspace and the editing keys (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Ctrl+Y) work,
// the others are dropped. Returns the key to let through, or 0.
int tasta_curs(int keyAscii);

// The number a rate box holds, read by the amounts' one reader (price_conversion.h); an
// empty box reads as 0.
double valoare_curs(const QString& text);

// Whether a typed rate is stored: Add stores a rate whose nearest whole number is not 0,
// Modify any rate that is not 0.
bool curs_stocat_la_adaugare(const QString& text);
bool curs_stocat_la_modificare(const QString& text);

// The number form of rates in the boxes and the grid.
extern const QString kFormatCurs;

// A stored rate as shown in a rate box: "." decimal point, up to four decimals, no
// grouping, no trailing zeros; Null shows empty.
QString text_curs(const QVariant& rate);

// The month of the chart: its name in the title ("Martie") and its first and last day
// (the length from the calendar).
QString nume_luna(int month);
QDate prima_zi_luna(const QDate& d);
QDate ultima_zi_luna(const QDate& d);
