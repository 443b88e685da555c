#include "platform/text_wrap.h"

#include <QPainter>
#include <algorithm>

namespace platform {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The width a line shows: trailing blanks take no room at a line's end.
double lineWidth(const QFontMetricsF& fm, QStringView s) {
  qsizetype n = s.size();
  while (n > 0 && isBlank(s[n - 1])) --n;
  return fm.horizontalAdvance(s.left(n).toString());
}

// The longest run of letters from `from` that fits the width (at least one letter).
qsizetype fittingEnd(const QFontMetricsF& fm, QStringView s, qsizetype from, double width) {
  qsizetype lo = from + 1, hi = s.size();
  if (lineWidth(fm, s.mid(from)) <= width) return hi;
  // lo always fits (or is the one letter a line must take); hi does not.
  while (hi - lo > 1) {
    const qsizetype mid = (lo + hi) / 2;
    if (lineWidth(fm, s.mid(from, mid - from)) <= width) lo = mid;
    else hi = mid;
  }
  // Never between the two halves of a letter outside the basic plane.
  if (lo > from + 1 && lo < s.size() && s[lo].isLowSurrogate()) --lo;
  return lo;
}

void wrapParagraph(QStringView s, const QFontMetricsF& fm, double width, QStringList& out) {
  qsizetype pos = 0;
  bool first = true;
  while (pos < s.size() || first) {
    // A continued line does not start with the blanks it broke at.
    if (!first)
      while (pos < s.size() && isBlank(s[pos])) ++pos;
    first = false;
    if (pos >= s.size()) break;
    const qsizetype end = fittingEnd(fm, s, pos, width);
    if (end >= s.size()) {
      out << s.mid(pos).toString();
      break;
    }
    qsizetype cut = -1, next = -1;
    for (qsizetype i = end; i > pos && cut < 0; --i)
      if (isBlank(s[i])) cut = i, next = i + 1;
    for (qsizetype i = end; i > pos && cut < 0; --i)
      if (s[i] == QLatin1Char('<') && s[i - 1] == QLatin1Char('>')) cut = i, next = i;
    if (cut < 0) cut = end, next = end;
    QStringView line = s.mid(pos, cut - pos);
    while (!line.isEmpty() && isBlank(line.back())) line.chop(1);
    out << line.toString();
    pos = next;
  }
}

}  // namespace

double widestWord(const QString& text, const QFontMetricsF& fm) {
  double widest = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool gap = i == text.size() || isBlank(text[i]) || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r');
    const bool between = !gap && i > start && text[i] == QLatin1Char('<') && text[i - 1] == QLatin1Char('>');
    if (!gap && !between) continue;
    if (i > start) widest = std::max(widest, fm.horizontalAdvance(text.mid(start, i - start)));
    start = gap ? i + 1 : i;
  }
  return widest;
}

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width) {
  QStringList out;
  if (text.isEmpty()) return out;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragraph : t.split(QLatin1Char('\n'))) {
    if (paragraph.isEmpty()) {
      out << QString();
      continue;
    }
    wrapParagraph(paragraph, fm, width, out);
  }
  return out;
}

double wrappedHeight(const QStringList& lines, const QFontMetricsF& fm) {
  if (lines.isEmpty()) return 0;
  return lines.size() * fm.height() + (lines.size() - 1) * fm.leading();
}

void drawWrappedText(QPainter& p, const QRectF& rect, Qt::Alignment alignment, const QStringList& lines,
                     const QFontMetricsF& fm) {
  const double total = wrappedHeight(lines, fm);
  double y = rect.top();
  if (alignment & Qt::AlignBottom) y = rect.bottom() - total;
  else if (alignment & Qt::AlignVCenter) y = rect.top() + (rect.height() - total) / 2;
  const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    p.drawText(QRectF(rect.left(), y, rect.width(), fm.height()), int(h | Qt::AlignTop), line);
    y += fm.lineSpacing();
  }
}

}  // namespace platform
