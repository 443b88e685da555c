#include "data/price_conversion.h"

#include <QRegularExpression>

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
  static const QRegularExpression numar(
      QStringLiteral(R"(^\s*([+-]?)(\d[\d,]*)?(\.\d*)?([eE][+-]?\d+)?\s*$)"));
  const QRegularExpressionMatch m = numar.match(text);
  if (!m.hasMatch()) return std::nullopt;
  QString intreg = m.captured(2);
  const QString zecimale = m.captured(3);
  // At least one digit, in the whole part or after the point.
  if (intreg.isEmpty() && zecimale.size() < 2) return std::nullopt;
  intreg.remove(QLatin1Char(','));
  bool ok = false;
  const double v = (m.captured(1) + (intreg.isEmpty() ? QStringLiteral("0") : intreg) + zecimale + m.captured(4))
                       .toDouble(&ok);  // QString::toDouble reads the C format: "." only
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

PretTreiMonede converteste_pret(MonedaPret moneda, const QString& suma, double usd, double euro) {
  PretTreiMonede r;
  if (moneda == MonedaPret::Alta) return r;
  const double p = citeste_suma(suma).value_or(0);
  const auto text = [](double v) { return platform::generalNumber(v); };
  const auto r2 = [&](double v) { return text(platform::roundHalfEven(v, 2)); };
  switch (moneda) {
    case MonedaPret::Lei:
      r.lei = text(p);
      r.usd = r2(p / usd);
      r.euro = r2(p / euro);
      break;
    case MonedaPret::Usd:
      r.usd = text(p);
      r.lei = text(p * usd);
      r.euro = r2(p * usd / euro);
      break;
    case MonedaPret::Euro:
      r.euro = text(p);
      r.lei = text(p * euro);
      r.usd = r2(p * euro / usd);
      break;
    case MonedaPret::Alta:
      break;
  }
  return r;
}

QString mesaj_curs_lipsa(const std::optional<QDate>& zi, CursLipsa lipsa) {
  const QString data = zi ? platform::Format(*zi, QStringLiteral("dd/mmm/yyyy")) : QString();
  const char* sfarsit = lipsa == CursLipsa::Zi      ? " nu a fost introdus!"
                        : lipsa == CursLipsa::Dolar ? " pentru dolar nu a fost introdus!"
                                                    : " pentru euro nu a fost introdus!";
  return QStringLiteral("Cursul din data de ") + data + QLatin1String(sfarsit);
}
