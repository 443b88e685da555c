/*
 * Turns the text of a rate box into the number to store and back, and decides which keys and
 * changes the box accepts. Both storing tests read the text through valoare_curs, so they differ
 * only in how they treat small rates.
 */
#include "rates/rate_rules.h"

#include "platform/format.h"

const QString kFormatCurs = QStringLiteral("0.####");

VerdictSchimbare schimbare_curs(const QString& text, int start, int lungime, const QString& inserat) {
  return schimbare_numar(ClasaCaractere::Zecimal, text, start, lungime, inserat, kZecimaleCurs);
}

int tasta_curs(int keyAscii) {
  switch (keyAscii) {
    case kBackspace:
    case 1:   // Ctrl+A
    case 3:   // Ctrl+C
    case 22:  // Ctrl+V
    case 24:  // Ctrl+X
    case 25:  // Ctrl+Y
    case 26:  // Ctrl+Z
      return keyAscii;
    default:
      // Control keys not listed above, such as Enter (13), become 0.
      return keyAscii >= 32 ? keyAscii : 0;
  }
}

// Text that citeste_suma cannot read counts as 0 too, and so as no rate.
double valoare_curs(const QString& text) { return citeste_suma(text).value_or(0); }

bool curs_stocat_la_adaugare(const QString& text) {
  // The nearest whole number, as "###" shows it (empty for 0).
  return platform::Val(platform::Format(valoare_curs(text), QStringLiteral("###"))) != 0;
}

// No rounding here: "0.4" is stored by Modify, while Add rounds it to 0 and leaves it out.
bool curs_stocat_la_modificare(const QString& text) { return valoare_curs(text) != 0; }

QString text_curs(const QVariant& rate) {
  if (!rate.isValid() || rate.isNull()) return QString();
  bool ok = false;
  const double v = rate.toDouble(&ok);
  if (!ok) return QString();
  return platform::Format(v, kFormatCurs);
}

QString nume_luna(int month) {
  static const char* const names[12] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",
                                        "Mai",      "Iunie",     "Iulie",      "August",
                                        "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
  return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QDate prima_zi_luna(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// The calendar gives the length, so February 2024 ends on the 29th.
QDate ultima_zi_luna(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
