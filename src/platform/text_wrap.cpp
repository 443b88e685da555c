/*
 * Splits text into paragraphs and these into lines that fit a width, then measures and draws the
 * lines. The choice of places to break lies in the wrapping helpers; wrapText() turns the
 * positions they report back into strings. wrappedHeight() and drawWrappedText() must be given the
 * same font metrics, so that the space reserved matches the lines drawn.
 */
#include "platform/text_wrap.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "platform/line_breaks.h"
#include "platform/line_segments.h"
#include "platform/text_widths.h"

namespace platform {

using wrapping::addSegments;
using wrapping::breakLines;
using wrapping::breaksOf;
using wrapping::forEachPiece;
using wrapping::forEachWholeNumber;
using wrapping::isBlank;
using wrapping::paragraphsOf;
using wrapping::Segment;
using wrapping::wholeNumbers;
using wrapping::Widths;

QStringList wholeNumbersOf(const QString& text) {
  QStringList out;
  for (const QString& paragraph : paragraphsOf(text))
    forEachWholeNumber(paragraph, wholeNumbers(paragraph), [&](QStringView n) { out << n.toString(); });
  return out;
}

double widestWord(const QString& text, const QFontMetricsF& fm) {
  double widest = 0;
  for (const QString& paragraph : paragraphsOf(text))
    forEachPiece(paragraph, breaksOf(paragraph),
                 [&](QStringView p) { widest = std::max(widest, fm.horizontalAdvance(p.toString())); });
  return widest;
}

QStringList wrapText(const QString& text, const QFontMetricsF& fm, double width) {
  QStringList out;
  if (text.isEmpty()) return out;
  Widths widths(fm);
  for (const QString& paragraph : paragraphsOf(text)) {
    // An empty paragraph gives an empty line, and one that fits is kept as it is, trailing blanks
    // included; only broken lines lose theirs.
    if (paragraph.isEmpty() || widths.line(paragraph) <= width) {
      out << paragraph;
      continue;
    }
    std::vector<Segment> s;
    addSegments(paragraph, false, widths, s);
    bool broken = false;
    breakLines(s, 0, s.size(), width, broken, [&](size_t i, size_t from, size_t j, size_t to) {
      const qsizetype start = s[i].from + static_cast<qsizetype>(from);
      // A line ends inside segment j when `to` is above 0, else with the whole of segment j - 1:
      // segments 0..5 and 6..11 with j = 2 and to = 0 end the line at 11.
      const qsizetype end = to > 0 ? s[j].from + static_cast<qsizetype>(to) : s[j - 1].to;
      QStringView line = QStringView(paragraph).mid(start, end - start);
      while (!line.isEmpty() && isBlank(line.back())) line.chop(1);
      out << line.toString();
    });
  }
  return out;
}

double wrappedHeight(const QStringList& lines, const QFontMetricsF& fm) {
  // Without this, no lines would give minus one leading.
  if (lines.isEmpty()) return 0;
  // Three lines of height 14 with leading 2 take 3 * 14 + 2 * 2 = 46.
  return lines.size() * fm.height() + (lines.size() - 1) * fm.leading();
}

void drawWrappedText(QPainter& p, const QRectF& rect, Qt::Alignment alignment, const QStringList& lines,
                     const QFontMetricsF& fm) {
  const double total = wrappedHeight(lines, fm);
  double y = rect.top();
  // Lines taller than the rectangle start above its top here and when centred: 46 in 40 centred
  // starts 3 above.
  if (alignment & Qt::AlignBottom) y = rect.bottom() - total;
  else if (alignment & Qt::AlignVCenter) y = rect.top() + (rect.height() - total) / 2;
  const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    // Aligned right or centred, a line too wide would lose its start past the left edge.
    const bool wider = fm.horizontalAdvance(line) > rect.width();
    p.drawText(QRectF(rect.left(), y, rect.width(), fm.height()),
               wider ? int(Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip) : int(h | Qt::AlignTop), line);
    // lineSpacing() is height plus leading, the step wrappedHeight() counts with.
    y += fm.lineSpacing();
  }
}

}  // namespace platform
