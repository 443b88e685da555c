#pragma once
// The arithmetic of the price conversion shared by the entry panel and the detail window:
// a price typed in one currency becomes its amounts in LEI, USD and EURO with the rates of
// the record's day. Nothing here reads the database or touches a window: conversie_panou
// (record_store.h) looks the rates up, spune_esec_conversie (record_field_set.h) tells the
// user why a conversion failed.
//
// Amounts are read as the number boxes take them (field_input_rules.h), never by the
// system locale, and written in the program's fixed regional settings ("." decimals).
#include <QDate>
#include <QString>
#include <optional>

enum class MonedaPret { Lei, Usd, Euro, Alta };

// The currency of the price chooser Combo2: its text in lower case equal to "lei", "usd"
// or "euro"; anything else (the empty text included) converts nothing.
MonedaPret moneda_pret(const QString& textAlegere);
// The unit of the price-per-m² chooser Combo3: its text in lower case containing "lei",
// "usd" or "euro", tested in this order ("LEI/m²", "USD/m²", "EURO/m²").
MonedaPret unitate_pret_mp(const QString& textAlegere);

// The most digits an amount has: a stored number keeps 15 significant digits, so a longer
// one would be stored as another number.
inline constexpr int kCifreMaxime = 15;

// The one reader of an amount, for the check before a save, the stored form and the
// conversion alike: digits with at most one decimal sign, "." or "," as typed (a "," is
// the decimal sign of a Romanian keyboard: "12,5" is twelve and a half), blanks around
// it, at most kCifreMaxime digits. No sign, no grouping, no exponent: "-5", "1.234,56",
// "1e5" are no amount. Nothing for a text that is no amount, the empty text included.
std::optional<double> citeste_suma(const QString& text);

// The text a number box shows for an amount the program computed or stored: plain digits
// with "." (no grouping, no exponent) that citeste_suma reads back as that amount, at most
// kCifreMaxime digits (an amount below one keeps the decimals there is room for, rounded).
// Nothing for an amount with more whole digits than that, a negative one or one that is
// no number: a box never shows what it would refuse.
std::optional<QString> text_suma(double suma);

// The three amounts as the record stores them, each the plain text of the number (no
// grouping, up to 15 significant digits, no trailing zeros): "-1" in all three for any
// price, "0" when nothing was converted.
struct PretTreiMonede {
  QString lei = QStringLiteral("0"), usd = QStringLiteral("0"), euro = QStringLiteral("0");
  bool operator==(const PretTreiMonede&) const = default;
};

// Converts the amount typed in `moneda` with `usd` and `euro` lei per unit (both above 0).
// The typed currency keeps the amount as read; LEI computed from another currency is not
// rounded; the other computed amounts are rounded to 2 decimals, a half to the even digit.
// The arithmetic is exact on the decimals of the amount and the rates (as typed, up to 15
// significant digits), so a half is a half only when the exact result is one, for large
// amounts as for small ones.
// An amount that is no number converts as 0; MonedaPret::Alta leaves the three at "0".
PretTreiMonede converteste_pret(MonedaPret moneda, const QString& suma, double usd, double euro);
// The same with all three amounts rounded to 2 decimals (the price per m² of a new record).
PretTreiMonede converteste_pret_rotunjit(MonedaPret moneda, const QString& suma, double usd, double euro);

// What is missing of the day's rates.
enum class CursLipsa { Zi, Dolar, Euro };
// "Cursul din data de 01/mar/2024 nu a fost introdus!", "... pentru dolar nu a fost
// introdus!", "... pentru euro nu a fost introdus!" (the message's title is "INFO").
QString mesaj_curs_lipsa(const std::optional<QDate>& zi, CursLipsa lipsa);
