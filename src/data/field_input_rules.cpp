#include "data/field_input_rules.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/format.h"

namespace {

constexpr int kPunct = 46;

bool cifra(int k) { return k >= '0' && k <= '9'; }

// At most two characters after the first point once the caret stands right of a point.
bool limita_zecimale(const QString& text, int caret, int cod) {
  if (cod == kBackspace) return true;
  const int c = std::clamp(caret, 0, static_cast<int>(text.size()));
  if (!text.left(c).contains(u'.')) return true;
  return text.size() - text.indexOf(u'.') - 1 != 2;
}

}  // namespace

bool caracter_acceptat(ClasaCaractere clasa, const QString& text, int caret, int cod) {
  switch (clasa) {
    case ClasaCaractere::Text:
      return cod != kApostrof;
    case ClasaCaractere::Zecimal:
      if (!cifra(cod) && cod != kBackspace && cod != kPunct) return false;
      if (cod == kPunct && text.contains(u'.')) return false;
      return limita_zecimale(text, caret, cod);
    case ClasaCaractere::Intreg:
      return (cifra(cod) || cod == kBackspace) && limita_zecimale(text, caret, cod);
  }
  return false;
}

QString ecou_numar(const QString& text) {
  static const QRegularExpression numar(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  if (!numar.match(text).hasMatch()) return text;
  const bool zecimale = text.contains(u'.') && !text.trimmed().endsWith(u'.');
  return platform::Format(platform::Val(text), zecimale ? QStringLiteral("#,###.00") : QStringLiteral("#,###"));
}

QString text_bifate(const QStringList& bifate) {
  QString s;
  for (const QString& v : bifate) s += QStringLiteral(", ") + v;
  if (s.startsWith(QLatin1String(", "))) s.remove(0, 2);
  if (s.endsWith(QLatin1String(", "))) s.chop(2);
  if (s.endsWith(u',')) s.chop(1);
  return s;
}
