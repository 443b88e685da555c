#pragma once
// The program's own regional settings, fixed and independent of the system locale:
// "." decimal point, "," grouping, "/" date separator, the months in Romanian ("ian",
// "feb" ... "noi", "dec"; "ianuarie" ... "decembrie"), short date dd/mm/yyyy. Format()
// understands the patterns the system uses.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace platform {

// Numbers: "###", "#,###", "#,###.00", "#,##0", "0.00", "0.0000" and the like:
// '0' forces a digit, '#' shows one only when significant, ',' anywhere in the integer
// part asks for thousands grouping, '.' starts the decimals. Rounds half away from zero
// at the shown decimals, as the classic Format does.
QString Format(double value, const QString& pattern);

// Dates and times: "dd/mmm/yyyy", "dd-mmm-yyyy", "mm/dd/yyyy", "dd-mm-yyyy",
// "hh:mm:ss", "yyyy" ... ("mm" right after "hh:" means minutes; "nn" always does).
QString Format(const QDate& date, const QString& pattern);
QString Format(const QDateTime& dt, const QString& pattern);
QString Format(const QTime& time, const QString& pattern);

// The general number text: no grouping, up to 15 significant digits, no trailing zeros.
QString generalNumber(double value);

// Reads the leading number of a text as the classic Val does: blanks are skipped,
// "." is the only decimal point, the first other character ends the number; no number
// reads as 0.
double Val(const QString& text);

// Half-to-even rounding at the given decimals (0.125 -> 0.12, 0.375 -> 0.38).
double roundHalfEven(double value, int decimals);

// The decimal the program writes and reads back for a finite value: its 15 significant
// digits (no point) and the power of ten of the first one, the sign apart
// (-1234.5 -> negative, "123450000000000", 3).
struct Decimal15 {
  bool negative = false;
  QByteArray digits;
  int exponent = 0;
};
Decimal15 decimal15(double value);

// "ian", "feb", "mar", "apr", "mai", "iun", "iul", "aug", "sep", "oct", "noi", "dec";
// month 1..12.
QString monthAbbrev(int month);
// "ianuarie" ... "decembrie".
QString monthName(int month);

// The short date: dd/mm/yyyy.
QString shortDate(const QDate& date);

// Reads a date the way the program's dates are typed and stored: "dd/mmm/yyyy",
// "dd-mmm-yyyy", the short date "dd/mm/yyyy" (also with "-" or "."), and ISO
// "yyyy-mm-dd". Months by number or by name, without regard to case: the Romanian names
// the program writes, and the English ones of texts written before ("13/Jan/2026").
std::optional<QDate> parseDate(const QString& text);

}  // namespace platform
