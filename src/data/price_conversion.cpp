#include "data/price_conversion.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/format.h"

MonedaPret moneda_pret(const QString& textAlegere) {
  const QString c = textAlegere.toLower();
  if (c == QLatin1String("lei")) return MonedaPret::Lei;
  if (c == QLatin1String("usd")) return MonedaPret::Usd;
  if (c == QLatin1String("euro")) return MonedaPret::Euro;
  return MonedaPret::Alta;
}

MonedaPret unitate_pret_mp(const QString& textAlegere) {
  const QString c = textAlegere.toLower();
  if (c.contains(QLatin1String("lei"))) return MonedaPret::Lei;
  if (c.contains(QLatin1String("usd"))) return MonedaPret::Usd;
  if (c.contains(QLatin1String("euro"))) return MonedaPret::Euro;
  return MonedaPret::Alta;
}

std::optional<double> citeste_suma(const QString& text) {
  static const QRegularExpression suma(QStringLiteral(R"(^\s*(\d*)(?:[.,](\d*))?\s*$)"));
  const QRegularExpressionMatch m = suma.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QString intreg = m.captured(1);
  const QString zecimale = m.captured(2);
  const qsizetype cifre = intreg.size() + zecimale.size();
  if (cifre == 0 || cifre > kCifreMaxime) return std::nullopt;
  // QString::toDouble reads the C format ("." only), never the system locale.
  const QString forma = (intreg.isEmpty() ? QStringLiteral("0") : intreg) + u'.' + zecimale + u'0';
  return forma.toDouble();
}

std::optional<QString> text_suma(double suma) {
  if (!std::isfinite(suma) || suma < 0) return std::nullopt;
  if (suma == 0) return QStringLiteral("0");
  const platform::Decimal15 d = platform::decimal15(suma);
  if (d.exponent + 1 > kCifreMaxime) return std::nullopt;
  QString text;
  if (d.exponent >= 0) {
    // The 15 significant digits the amount is stored with, the point after the whole ones.
    text = QString::fromLatin1(d.digits.left(d.exponent + 1)) + u'.' + QString::fromLatin1(d.digits.mid(d.exponent + 1));
  } else {
    // Below one: "0." and the decimals the box has room for.
    text = QString::number(platform::roundHalfEven(suma, kCifreMaxime - 1), 'f', kCifreMaxime - 1);
  }
  while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) text.chop(1);
  return text;
}

namespace {

// unsigned __int128 is a GCC extension (marked as one for -Wpedantic).
__extension__ using Intreg = unsigned __int128;
// Beyond this an integer is not multiplied by ten again (2^128 is about 3.4e38).
const Intreg kLimita = [] {
  Intreg v = 1;
  for (int i = 0; i < 37; ++i) v *= 10;
  return v;
}();

// A number as the program stores and reads it back: the decimal of its 15 significant
// digits, `cifre` × 10^`exponent`, with its sign apart. A rate typed with four decimals
// and an amount typed with up to 15 digits come back exactly as typed.
struct Zecimal {
  bool negativ = false;
  Intreg cifre = 0;
  int exponent = 0;
};

Zecimal zecimal(double v) {
  const platform::Decimal15 d = platform::decimal15(v);
  Zecimal z;
  z.negativ = d.negative;
  for (const char c : d.digits) z.cifre = z.cifre * 10 + static_cast<Intreg>(c - '0');
  z.exponent = d.exponent - 14;
  return z;
}

int numar_cifre(Intreg v) {
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

// n / d rounded to a whole number, an exact half to the even one.
Intreg imparte_la_par(Intreg n, Intreg d) {
  const Intreg q = n / d, r = n % d;
  if (r * 2 > d || (r * 2 == d && q % 2 == 1)) return q + 1;
  return q;
}

QString text_intreg(Intreg v) {
  QByteArray s;
  do {
    s.prepend(static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return QString::fromLatin1(s);
}

// The text of a decimal q × 10^e as the record stores it (general number form).
QString text_zecimal(bool negativ, Intreg q, int e) {
  if (q == 0) return QStringLiteral("0");
  const double v = (text_intreg(q) + u'e' + QString::number(e)).toDouble();
  return platform::generalNumber(negativ ? -v : v);
}

// a × b / c computed exactly on the numbers' decimals: rounded to `zecimale` decimals
// with an exact half to the even digit, or without `zecimale` kept to the 15 significant
// digits of a stored number. Nothing when the result lies beyond the arithmetic (far
// beyond any amount: no cent is representable there anyway).
std::optional<QString> produs_exact(double a, double b, double c, std::optional<int> zecimale) {
  const Zecimal x = zecimal(a), y = zecimal(b), z = zecimal(c);
  if (z.cifre == 0) return std::nullopt;
  const bool negativ = (x.negativ != y.negativ) != z.negativ;
  Intreg n = x.cifre * y.cifre;  // below 10^30
  Intreg d = z.cifre;
  int scara = x.exponent + y.exponent - z.exponent;  // a × b / c = n / d × 10^scara
  if (!zecimale) {
    // A product (d is 1 here): kept to 15 significant digits.
    if (d != 1) return std::nullopt;
    const int peste = numar_cifre(n) - 15;
    if (peste > 0) {
      Intreg p = 1;
      for (int i = 0; i < peste; ++i) p *= 10;
      n = imparte_la_par(n, p);
      scara += peste;
    }
    return text_zecimal(negativ, n, scara);
  }
  // The result in units of 10^-zecimale: n × 10^(scara + zecimale) / d.
  for (int s = scara + *zecimale; s > 0; --s) {
    if (n >= kLimita) return std::nullopt;
    n *= 10;
  }
  for (int s = scara + *zecimale; s < 0; ++s) {
    if (d >= kLimita) return QStringLiteral("0");  // n / d is then below one half
    d *= 10;
  }
  return text_zecimal(negativ, imparte_la_par(n, d), -*zecimale);
}

QString produs(double a, double b, double c, std::optional<int> zecimale) {
  if (const std::optional<QString> t = produs_exact(a, b, c, zecimale)) return *t;
  const double v = a * b / c;
  return platform::generalNumber(zecimale ? platform::roundHalfEven(v, *zecimale) : v);
}

// The three amounts of `p` typed in `moneda`; `rotunjit` rounds all three to 2 decimals,
// otherwise the typed amount is kept and the lei computed from another currency is not
// rounded.
PretTreiMonede trei_monede(MonedaPret moneda, const QString& suma, double usd, double euro, bool rotunjit) {
  PretTreiMonede r;
  if (moneda == MonedaPret::Alta) return r;
  const double p = citeste_suma(suma).value_or(0);
  const std::optional<int> leiZecimale = rotunjit ? std::optional<int>(2) : std::nullopt;
  const QString proprie = rotunjit ? produs(p, 1, 1, 2) : platform::generalNumber(p);
  switch (moneda) {
    case MonedaPret::Lei:
      r.lei = proprie;
      r.usd = produs(p, 1, usd, 2);
      r.euro = produs(p, 1, euro, 2);
      break;
    case MonedaPret::Usd:
      r.usd = proprie;
      r.lei = produs(p, usd, 1, leiZecimale);
      r.euro = produs(p, usd, euro, 2);
      break;
    case MonedaPret::Euro:
      r.euro = proprie;
      r.lei = produs(p, euro, 1, leiZecimale);
      r.usd = produs(p, euro, usd, 2);
      break;
    case MonedaPret::Alta:
      break;
  }
  return r;
}

}  // namespace

PretTreiMonede converteste_pret(MonedaPret moneda, const QString& suma, double usd, double euro) {
  return trei_monede(moneda, suma, usd, euro, false);
}

PretTreiMonede converteste_pret_rotunjit(MonedaPret moneda, const QString& suma, double usd, double euro) {
  return trei_monede(moneda, suma, usd, euro, true);
}

QString mesaj_curs_lipsa(const std::optional<QDate>& zi, CursLipsa lipsa) {
  const QString data = zi ? platform::Format(*zi, QStringLiteral("dd/mmm/yyyy")) : QString();
  const char* sfarsit = lipsa == CursLipsa::Zi      ? " nu a fost introdus!"
                        : lipsa == CursLipsa::Dolar ? " pentru dolar nu a fost introdus!"
                                                    : " pentru euro nu a fost introdus!";
  return QStringLiteral("Cursul din data de ") + data + QLatin1String(sfarsit);
}
