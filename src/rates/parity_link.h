#pragma once
// The EURO/USD parity line of a day, written in status panel 2 by the offers/requests
// window (and the detail window), and its refresh after the register added, changed or
// deleted a rate: the register has Form1 recompute the line when it shows a changed date.
//
//   bar->setPanelText(2, paritate_zi(kPrefixParitate, DTPicker1->value()));
#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

// The rates of one day in table valute as the parity line reads them, lei for one dollar
// and for one euro; an invalid QVariant for a rate never entered (Null). (The savers' price
// conversions read the day's rates as CursZi, data/record_store.h.)
struct CursParitate {
  QVariant usd, euro;
};

// The rates of a day: the last row of valute for that date (a date should have one).
// Nothing when the day has no row, or when the table cannot be read (then no rows of an
// earlier look-up stand in for them, and `citit`, when given, becomes false).
std::optional<CursParitate> curs_zi(const QDate& zi, bool* citit = nullptr);

inline const QString kPrefixParitate = QStringLiteral("Paritate EURO/USD = ");

// The parity line: prefix + R + " din " + D when both rates are there and neither is 0,
// R being euro / usd rounded to four decimals (a half to the even digit) in plain number
// text ("1.25"; "2" for a whole number); else "Curs valutar neintrodus pentru " + D. D is
// the day as "dd/mmm/yyyy".
QString text_paritate(const QString& prefix, const QDate& zi, const std::optional<CursParitate>& curs);

// The line for a picker's value (one query of its own); an empty picker gives the empty
// line, rates that cannot be read now (another workstation holds the file) "Cursul
// valutar din D nu poate fi citit acum!" (`citit`, when given, false then), never a day
// without rates.
QString paritate_zi(const QString& prefix, const std::optional<QDate>& zi, bool* citit = nullptr);

// Whether the parity line must be recomputed for a changed date: the window has loaded
// records (its Data4 has a record source) and its status panel 2 names the date
// ("dd/mmm/yyyy", without regard to case).
bool paritate_de_refacut(const QString& sursaData4, const QString& textPanou2, const QDate& data);

// Runs Form1's paritate when Form1 is loaded and its parity line names one of the dates.
void reimprospatare_paritate(std::initializer_list<QDate> date);
