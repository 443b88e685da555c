#include "data/field_input_rules.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/format.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kPunct = 46;

bool cifra(int k) { return k >= '0' && k <= '9'; }

// At most two characters after the first point once the caret stands right of a point.
bool limita_zecimale(const QString& text, int caret, int keyAscii) {
  if (keyAscii == kBackspace) return true;
  const int c = std::clamp(caret, 0, static_cast<int>(text.size()));
  if (!text.left(c).contains(u'.')) return true;
  return text.size() - text.indexOf(u'.') - 1 != 2;
}

}  // namespace

int filtru_tasta_zecimala(const QString& text, int caret, int keyAscii) {
  if (!cifra(keyAscii) && keyAscii != kBackspace && keyAscii != kPunct) return 0;
  if (keyAscii == kPunct && text.contains(u'.')) return 0;
  return limita_zecimale(text, caret, keyAscii) ? keyAscii : 0;
}

int filtru_tasta_intreaga(const QString& text, int caret, int keyAscii) {
  if (!cifra(keyAscii) && keyAscii != kBackspace) return 0;
  return limita_zecimale(text, caret, keyAscii) ? keyAscii : 0;
}

QString ecou_numar(const QString& text) {
  static const QRegularExpression numar(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  if (!numar.match(text).hasMatch()) return text;
  const bool zecimale = text.contains(u'.') && !text.trimmed().endsWith(u'.');
  return platform::Format(platform::Val(text), zecimale ? QStringLiteral("#,###.00") : QStringLiteral("#,###"));
}

QString text_valori_bifate(const QStringList& valori) {
  QString s;
  for (const QString& v : valori) s += QStringLiteral(", ") + v;
  if (s.startsWith(QLatin1String(", "))) s.remove(0, 2);
  if (s.endsWith(QLatin1String(", "))) s.chop(2);
  if (s.endsWith(u',')) s.chop(1);
  return s;
}
