#include "rates/rate_rules.h"

#include "platform/format.h"

const QString kFormatCurs = QStringLiteral("0.####");

int filtru_tasta_curs(const QString& text, int selStart, int selLength, int keyAscii) {
  Q_UNUSED(selLength);
  // The comma, the decimal sign of a Romanian keyboard, enters the point.
  const int k = keyAscii == ',' ? '.' : keyAscii;
  if (!(k >= 48 || k == 8 || k == 46)) return 0;
  if (k > 57) return 0;
  // One decimal point: refused while the text holds one anywhere, also inside a
  // selection the key would replace.
  if (k == 46 && text.contains(QLatin1Char('.'))) return 0;
  // At most four decimals after the point, counted on the whole text.
  if (k != 8 && text.left(selStart).contains(QLatin1Char('.'))) {
    const int p = text.indexOf(QLatin1Char('.')) + 1;
    if (text.length() - p == 4) return 0;
  }
  return k;
}

std::optional<QString> text_curs_tastat(const QString& text) {
  QString typed;
  for (QChar c : text) {
    const int k = c.unicode() < 128 ? c.unicode() : 0;
    const int intrat = k < 32 ? 0 : filtru_tasta_curs(typed, static_cast<int>(typed.size()), 0, k);
    if (intrat == 0) return std::nullopt;
    typed += QChar(intrat);
  }
  return typed;
}

double valoare_curs(const QString& text) { return platform::Val(text); }

bool curs_stocat_la_adaugare(const QString& text) {
  // The nearest whole number, as "###" shows it (empty for 0).
  return platform::Val(platform::Format(valoare_curs(text), QStringLiteral("###"))) != 0;
}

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

QDate ultima_zi_luna(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
