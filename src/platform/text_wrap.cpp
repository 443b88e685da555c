#include "platform/text_wrap.h"

#include <QPainter>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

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

// Where a line may end in a paragraph, best first: at a blank between two words, between
// two bracketed values ("<COPOU><TATARASI>"), at a blank inside a bracketed value ("<STR.
// MIHAI EMINESCU>"), after a ",", "/" or ";" inside a piece typed without blanks
// ("0722123456/0744555666", "NR.12,BL.A3"). A blank between two digits (a phone "0722 123
// 456", a date with its time, a street's "21 12") is no place to break, nor a "," or "/"
// between a digit and anything but a phone on both sides, nor any other place, so a
// number, a date, a phone, a code and a word stay whole where the width holds them.
enum Break : char { kNoBreak = 0, kAfterMark, kInsideValue, kBetweenValues, kBetweenWords };

// The digits of the number that stands beside position `from`, read from it backwards
// (`step` -1) or onwards (+1), a blank between two of its digits counted as none: "0722
// 123 456" holds ten.
qsizetype digitsFrom(QStringView s, qsizetype from, int step) {
  qsizetype digits = 0;
  for (qsizetype i = from; i >= 0 && i < s.size(); i += step) {
    if (s[i].isDigit()) ++digits;
    else if (!(isBlank(s[i]) && i > 0 && s[i - 1].isDigit() && i + 1 < s.size() && s[i + 1].isDigit())) break;
  }
  return digits;
}

// Whether a line may end after the mark at i: ";" always; "," and "/" between two phones
// (six digits or more on both sides), else where no digit stands beside them ("," also
// after a digit before letters: "NR.12,BL.A3"), never inside an amount "1,000,000.00", a
// date "15/12/2026" or a number "12/3".
bool breaksAfterMark(QStringView s, qsizetype i) {
  if (i + 1 >= s.size() || isBlank(s[i + 1])) return false;  // a blank after it breaks there
  const QChar c = s[i];
  if (c == QLatin1Char(';')) return true;
  if (c != QLatin1Char(',') && c != QLatin1Char('/')) return false;
  const bool digitBefore = i > 0 && s[i - 1].isDigit(), digitAfter = s[i + 1].isDigit();
  constexpr qsizetype kPhoneDigits = 6;
  if (digitBefore && digitAfter) return digitsFrom(s, i - 1, -1) >= kPhoneDigits && digitsFrom(s, i + 1, 1) >= kPhoneDigits;
  if (c == QLatin1Char(',')) return !digitAfter;
  return !digitBefore && !digitAfter;
}

// breaks[i]: a line may end before i (at the blank i, which is dropped, or before the "<"
// that opens the next value, or after the mark before i, which stays on the line).
std::vector<char> breaksOf(QStringView s) {
  const size_t n = static_cast<size_t>(s.size());
  std::vector<char> breaks(n, kNoBreak);
  std::vector<char> inside(n, 0);
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != QLatin1Char('<')) continue;
    const qsizetype close = s.indexOf(QLatin1Char('>'), i + 1);
    if (close < 0) break;  // a "<" never closed is a letter like any other
    for (qsizetype k = i + 1; k < close; ++k) inside[static_cast<size_t>(k)] = 1;
    i = close;
  }
  for (qsizetype i = 0; i < s.size(); ++i) {
    const size_t k = static_cast<size_t>(i);
    if (i > 0 && s[i] == QLatin1Char('<') && s[i - 1] == QLatin1Char('>')) breaks[k] = kBetweenValues;
    if (i > 0 && breaks[k] == kNoBreak && breaksAfterMark(s, i - 1)) breaks[k] = kAfterMark;
    if (!isBlank(s[i])) continue;
    qsizetype before = i - 1, after = i + 1;
    while (before >= 0 && isBlank(s[before])) --before;
    while (after < s.size() && isBlank(s[after])) ++after;
    if (before >= 0 && after < s.size() && s[before].isDigit() && s[after].isDigit()) continue;
    breaks[k] = inside[k] ? kInsideValue : kBetweenWords;
  }
  return breaks;
}

void wrapParagraph(QStringView s, const QFontMetricsF& fm, double width, QStringList& out) {
  std::optional<std::vector<char>> breaks;  // read when a line first has to break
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
    if (!breaks) breaks = breaksOf(s);
    // The last place of the best kind that lets the line fit.
    qsizetype cut = -1, next = -1;
    for (const char kind : {kBetweenWords, kBetweenValues, kInsideValue, kAfterMark})
      for (qsizetype i = end; i > pos && cut < 0; --i)
        if ((*breaks)[static_cast<size_t>(i)] == kind) cut = i, next = isBlank(s[i]) ? i + 1 : i;
    if (cut < 0) {
      // A word wider than the line breaks between its letters, leaving no fewer than three
      // of them to either line where it has that many.
      constexpr qsizetype least = 3;
      qsizetype wordEnd = end;
      while (wordEnd < s.size() && (*breaks)[static_cast<size_t>(wordEnd)] == kNoBreak) ++wordEnd;
      cut = end;
      if (wordEnd - cut < least && cut - pos > least) cut = std::max(pos + least, wordEnd - least);
      if (cut > pos + 1 && s[cut].isLowSurrogate()) --cut;
      next = cut;
    }
    QStringView line = s.mid(pos, cut - pos);
    while (!line.isEmpty() && isBlank(line.back())) line.chop(1);
    out << line.toString();
    pos = next;
  }
}

}  // namespace

namespace {

// The pieces of a text that wrapText keeps whole, each without the blanks at its ends.
template <typename Piece>
void forEachPiece(const QString& text, const Piece& piece) {
  QString t = text;
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragraph : t.split(QLatin1Char('\n'))) {
    const std::vector<char> breaks = breaksOf(paragraph);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= paragraph.size(); ++i) {
      const bool atBreak = i < paragraph.size() && breaks[static_cast<size_t>(i)] != kNoBreak;
      if (i < paragraph.size() && !atBreak) continue;
      const bool atBlank = atBreak && isBlank(paragraph[i]);
      QStringView p = QStringView(paragraph).mid(start, i - start);
      while (!p.isEmpty() && isBlank(p.front())) p = p.mid(1);
      while (!p.isEmpty() && isBlank(p.back())) p.chop(1);
      if (!p.isEmpty()) piece(p);
      start = atBlank ? i + 1 : i;
    }
  }
}

}  // namespace

bool holdsDigit(QStringView piece) {
  return std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); });
}

double widestWord(const QString& text, const QFontMetricsF& fm) {
  double widest = 0;
  forEachPiece(text, [&](QStringView p) { widest = std::max(widest, fm.horizontalAdvance(p.toString())); });
  return widest;
}

MeasuredTexts measuredTexts(const QStringList& texts, bool keptWhole) {
  MeasuredTexts m;
  QSet<QString> numbers;
  QHash<QString, int> words;  // a word's place in m.words
  QHash<QString, int> seen;   // a text met before: its place in m.held, or -1
  const auto number = [&](const QString& piece) {
    if (numbers.contains(piece)) return;
    numbers.insert(piece);
    m.numbers << piece;
  };
  for (const QString& text : texts) {
    if (keptWhole) {
      QString t = text;
      t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
      for (const QString& paragraph : t.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const QString p = paragraph.trimmed(); !p.isEmpty()) number(p);
      continue;
    }
    if (const auto it = seen.constFind(text); it != seen.constEnd()) {
      // A text met before holds the same pieces.
      if (*it < 0) continue;
      MeasuredTexts::Held& h = m.held[static_cast<size_t>(*it)];
      ++h.cells;
      for (int w : h.words) ++m.wordCells[static_cast<size_t>(w)];
      continue;
    }
    int count = 0;
    bool whole = false;  // the text is its one piece
    MeasuredTexts::Held h{{}, 1};  // the words this text holds
    forEachPiece(text, [&](QStringView p) {
      ++count;
      whole = p.size() == text.size();
      const QString piece = p.toString();
      if (holdsDigit(p)) {
        number(piece);
        return;
      }
      auto it = words.find(piece);
      if (it == words.end()) {
        it = words.insert(piece, static_cast<int>(m.words.size()));
        m.words << piece;
        m.wordCells.push_back(0);
      }
      if (std::find(h.words.begin(), h.words.end(), *it) == h.words.end()) {
        h.words.push_back(*it);
        ++m.wordCells[static_cast<size_t>(*it)];
      }
    });
    seen.insert(text, h.words.empty() ? -1 : static_cast<int>(m.held.size()));
    if (!h.words.empty()) m.held.push_back(std::move(h));
    if (!text.isEmpty() && !(count == 1 && whole)) m.lines << text;
  }
  m.pieces = m.words;
  return m;
}

std::vector<WordWidth> wordWidths(const MeasuredTexts& texts, const QFontMetricsF& fm, WordRank rank) {
  std::vector<double> widths;
  widths.reserve(static_cast<size_t>(texts.words.size()));
  for (const QString& w : texts.words) widths.push_back(fm.horizontalAdvance(w));
  std::vector<WordWidth> out;
  out.reserve(texts.held.size());
  for (const MeasuredTexts::Held& h : texts.held) {
    double widest = 0;
    for (int w : h.words) widest = std::max(widest, widths[static_cast<size_t>(w)]);
    out.push_back({widest, h.cells, rank});
  }
  return out;
}

TextWidths textWidths(MeasuredTexts& texts, const QFontMetricsF& fm) {
  const auto widths = [&](const QStringList& list) {
    std::vector<double> w;
    for (const QString& t : list) w.push_back(fm.horizontalAdvance(t));
    return w;
  };
  const std::vector<double> pieces = widths(texts.pieces), numbers = widths(texts.numbers),
                            lines = widths(texts.lines);
  TextWidths w;
  for (double n : numbers) w.number = std::max(w.number, n);
  w.word = w.number;
  for (double p : pieces) w.word = std::max(w.word, p);
  w.line = w.word;
  for (double l : lines) w.line = std::max(w.line, l);
  // Letters of another size keep the texts' widths in proportion, to well within a tenth:
  // the texts narrower than nine tenths of the widest cannot be the widest there.
  const auto keep = [](QStringList& texts, const std::vector<double>& widths, double widest) {
    QStringList kept;
    for (size_t i = 0; i < widths.size(); ++i)
      if (widths[i] >= 0.9 * widest) kept << texts[static_cast<qsizetype>(i)];
    texts = kept;
  };
  keep(texts.pieces, pieces, w.word);
  keep(texts.numbers, numbers, w.number);
  keep(texts.lines, lines, w.line);
  return w;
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
