#pragma once
// Rules of the exchange-rate register that need no window: the typing rule of the rate
// boxes, how a typed rate becomes the stored number and how a stored rate is shown, and
// the month of the chart.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The typing rule of the rate boxes Text1 and Text2: digits, Backspace and one "." with at
// most four decimals typed after it; a comma (the decimal sign of a Romanian keyboard)
// enters the point. Returns the key to let through, or 0 to drop it.
// selStart and selLength describe the caret and the selection the key would replace.
int filtru_tasta_curs(const QString& text, int selStart, int selLength, int keyAscii);

// The text a rate box holds when `text` is typed into it key by key (a pasted text must
// be typeable: "4,6512" gives "4.6512"); nothing when a key would be refused.
std::optional<QString> text_curs_tastat(const QString& text);

// The number a rate box holds, read in the program's own number form ("." decimal point,
// never the system locale's); an empty box reads as 0.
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
