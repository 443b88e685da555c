#include "platform/text_wrap.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/line_breaks.h"
#include "platform/line_segments.h"
#include "platform/text_widths.h"

namespace platform {

using wrapping::addSegments;
using wrapping::breakLines;
using wrapping::breaksOf;
using wrapping::FontWidths;
using wrapping::forEachMarkedNumber;
using wrapping::forEachPiece;
using wrapping::forEachWholeNumber;
using wrapping::kAfterMark;
using wrapping::paragraphsOf;
using wrapping::wholeNumbers;
using wrapping::Widths;

MeasuredTexts measuredTexts(const QStringList& texts, bool keptWhole) {
  MeasuredTexts m;
  m.keptWhole = keptWhole;
  QSet<QString> numbers, marked;
  QHash<QString, int> pieces;  // each piece's place in m.pieces
  QHash<QString, int> seen;            // a text met before: its place in m.texts
  // The pieces each text holds (text, place), each once.
  std::vector<std::pair<int, int>> piecesOfText;
  std::vector<int> lineOfText;  // its place in m.lines, or -1
  size_t firstPiece = 0;        // the text met last's first
  const auto number = [&](const QString& n) {
    if (n.isEmpty() || numbers.contains(n)) return;
    numbers.insert(n);
    m.numbers << n;
  };
  // A piece of the text met last, into m.pieces once and its own once.
  const auto piece = [&](QStringView p) {
    auto it = pieces.constFind(QString::fromRawData(p.data(), p.size()));
    if (it == pieces.constEnd()) {
      it = pieces.insert(p.toString(), static_cast<int>(m.pieces.size()));
      m.pieces << it.key();
    }
    const int text = static_cast<int>(m.texts.size()) - 1;
    if (std::none_of(piecesOfText.begin() + static_cast<std::ptrdiff_t>(firstPiece), piecesOfText.end(),
                     [&](const auto& h) { return h.second == *it; }))
      piecesOfText.emplace_back(text, *it);
  };
  m.rows.reserve(static_cast<size_t>(texts.size()));
  seen.reserve(texts.size());
  for (const QString& text : texts) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) {
      m.rows.push_back(-1);
      continue;
    }
    if (const auto it = seen.constFind(text); it != seen.constEnd()) {
      // A text met before holds the same pieces.
      ++m.cells[static_cast<size_t>(*it)];
      m.rows.push_back(*it);
      continue;
    }
    const int place = static_cast<int>(m.texts.size());
    seen.insert(text, place);
    m.rows.push_back(place);
    m.texts << text;
    m.cells.push_back(1);
    firstPiece = piecesOfText.size();
    lineOfText.push_back(-1);
    if (keptWhole) {
      // A code is its one piece and a number.
      for (const QString& paragraph : paragraphsOf(text)) {
        const QString code = paragraph.trimmed();
        number(code);
        if (!code.isEmpty()) piece(code);
      }
      continue;
    }
    int count = 0;
    bool whole = false;  // the text is its one piece
    for (const QString& paragraph : paragraphsOf(text)) {
      const std::vector<int> ids = wholeNumbers(paragraph);
      forEachPiece(paragraph, breaksOf(paragraph, ids), [&](QStringView p) {
        ++count;
        whole = p.size() == text.size();
        piece(p);
      });
      forEachWholeNumber(paragraph, ids, [&](QStringView n) {
        if (!numbers.contains(QString::fromRawData(n.data(), n.size()))) number(n.toString());
      });
      forEachMarkedNumber(paragraph, ids, [&](QStringView n) {
        if (marked.contains(QString::fromRawData(n.data(), n.size()))) return;
        marked.insert(n.toString());
        m.marked << n.toString();
      });
    }
    if (!(count == 1 && whole)) {
      lineOfText.back() = static_cast<int>(m.lines.size());
      m.lines << text;
    }
  }
  // The rows that hold each piece and each text of more than one piece.
  m.pieceRows.assign(static_cast<size_t>(m.pieces.size()), 0);
  m.lineRows.assign(static_cast<size_t>(m.lines.size()), 0);
  for (const auto& [t, p] : piecesOfText) m.pieceRows[static_cast<size_t>(p)] += m.cells[static_cast<size_t>(t)];
  for (size_t t = 0; t < lineOfText.size(); ++t)
    if (lineOfText[t] >= 0) m.lineRows[static_cast<size_t>(lineOfText[t])] += m.cells[t];
  return m;
}

WrapModel::WrapModel(const MeasuredTexts& texts, const QFontMetricsF& fm, double pad)
    : pad_(pad), count_(texts.rows.size()) {
  // The rows weighed: every row, or as many spread evenly over a long list.
  const size_t count = texts.rows.size();
  const size_t weighed = std::min(count, kRowsWeighed);
  std::vector<int> place(static_cast<size_t>(texts.texts.size()), -1);  // each text's place here
  std::vector<qsizetype> kept;
  rows_.reserve(weighed);
  for (size_t i = 0; i < weighed; ++i) {
    const int t = texts.rows[weighed == count ? i : i * count / weighed];
    if (t >= 0 && place[static_cast<size_t>(t)] < 0) {
      place[static_cast<size_t>(t)] = static_cast<int>(kept.size());
      kept.push_back(t);
    }
    rows_.push_back(t >= 0 ? place[static_cast<size_t>(t)] : -1);
  }
  Widths widths(fm, &FontWidths::of(fm));
  texts_.reserve(kept.size());
  // Each piece once, and the pieces each text holds (each once).
  QHash<QString, int> pieceIds;
  std::vector<std::vector<int>> heldBy(kept.size());
  for (size_t at = 0; at < kept.size(); ++at) {
    const QString& text = texts.texts[kept[at]];
    Text model;
    model.cells = weighed == count ? texts.cells[static_cast<size_t>(kept[at])] : 0;
    std::vector<int>& own = heldBy[at];
    const auto hold = [&](QStringView piece, double width) {
      auto it = pieceIds.constFind(QString::fromRawData(piece.data(), piece.size()));
      if (it == pieceIds.constEnd()) {
        it = pieceIds.insert(piece.toString(), static_cast<int>(pieces_.size()));
        pieces_.push_back({width + pad_, 0});
      }
      if (std::find(own.begin(), own.end(), *it) == own.end()) own.push_back(*it);
      return *it;
    };
    for (const QString& paragraph : paragraphsOf(text)) {
      const size_t first = model.segments.size();
      addSegments(paragraph, texts.keptWhole, widths, model.segments);
      ++model.paragraphs;
      model.line = std::max(model.line, model.segments[first].paragraph);
      double piece = 0;
      size_t start = first;
      for (size_t i = first; i < model.segments.size(); ++i) {
        const Segment& s = model.segments[i];
        model.segment = std::max(model.segment, s.width);
        if (i != first && s.kind >= kAfterMark) {
          const int id = hold(
              QStringView(paragraph).mid(model.segments[start].from, model.segments[i - 1].to - model.segments[start].from),
              piece);
          model.segmentPieces.resize(i, id);
          start = i;
        }
        piece = (i == first || s.kind >= kAfterMark ? 0 : piece + s.gap) + s.width;
        model.piece = std::max(model.piece, piece);
      }
      const int id =
          start < model.segments.size() && model.segments[start].to > model.segments[start].from
              ? hold(QStringView(paragraph).mid(model.segments[start].from,
                                                model.segments.back().to - model.segments[start].from),
                     piece)
              : -1;
      model.segmentPieces.resize(model.segments.size(), id);
    }
    texts_.push_back(std::move(model));
  }
  if (weighed < count)
    for (int r : rows_)
      if (r >= 0) ++texts_[static_cast<size_t>(r)].cells;
  for (size_t at = 0; at < kept.size(); ++at) {
    for (int p : heldBy[at]) pieces_[static_cast<size_t>(p)].rows += texts_[at].cells;
    texts_[at].pieces = std::move(heldBy[at]);
  }
}

int WrapModel::lines(int text, double width, bool* broken) const {
  const Text& t = texts_[static_cast<size_t>(text)];
  const double room = std::max(1.0, width - pad_);
  bool breaks = false;
  int lines = 0;
  const auto none = [](size_t, size_t, size_t, size_t) {};
  for (size_t begin = 0; begin < t.segments.size();) {
    size_t end = begin + 1;
    while (end < t.segments.size() && t.segments[end].kind != 0) ++end;
    lines += breakLines(t.segments, begin, end, room, breaks, none);
    begin = end;
  }
  if (broken) *broken = breaks;
  return std::max(1, lines);
}

double WrapModel::twoLineWidth(int text, int rows) const {
  const Text& t = texts_[static_cast<size_t>(text)];
  double room = 0;
  const auto none = [](size_t, size_t, size_t, size_t) {};
  for (size_t k = 0; k < t.segments.size(); ++k) {
    const Segment& s = t.segments[k];
    // A segment no wider than the room found takes one line there; a number never breaks
    // (the column's floor holds it); a word fewer rows hold is left to break.
    if (s.width <= room || s.whole || s.letters.size() < 2) continue;
    const int piece = k < t.segmentPieces.size() ? t.segmentPieces[k] : -1;
    if (piece < 0 || pieces_[static_cast<size_t>(piece)].rows < rows) continue;
    // Cut where its two lines are the most alike (not inside a number), then as wrapText
    // breaks it (as many letters as fit, three at least on the next line): a twip wider
    // until that takes two lines.
    const std::vector<float>& l = s.letters;
    double least = s.width;
    for (size_t c = 1; c < l.size(); ++c)
      if (s.noCut.empty() || !s.noCut[c]) least = std::min<double>(least, std::max(l[c - 1], l.back() - l[c - 1]));
    std::vector<Segment> one{s};
    one[0].kind = 0, one[0].gap = 0, one[0].paragraph = s.width;
    bool broken = false;
    while (least < s.width && breakLines(one, 0, 1, least, broken, none) > 2) least = std::min(s.width, least + 1);
    room = std::max(room, least);
  }
  return room + pad_;
}

namespace {

// The widest of `widths` once the widest that together at most `few` rows hold are left
// out (`rows`: how many rows hold each; 0 with none left).
double widestHeld(const std::vector<double>& widths, const std::vector<int>& rows, long long few) {
  std::vector<size_t> order(widths.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto wider = [&](size_t a, size_t b) { return widths[a] > widths[b]; };
  // Each holds one row at least: the answer is among the widest few + 1.
  const size_t top = std::min(order.size(), static_cast<size_t>(few) + 1);
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(top), order.end(), wider);
  long long seen = 0;
  for (size_t k = 0; k < top; ++k) {
    seen += k < rows.size() ? rows[order[k]] : 1;
    if (seen > few) return widths[order[k]];
  }
  return 0;
}

}  // namespace

TextWidths textWidths(MeasuredTexts& texts, const QFontMetricsF& fm) {
  FontWidths& font = FontWidths::of(fm);
  const auto widths = [&](const QStringList& list) {
    std::vector<double> w;
    w.reserve(static_cast<size_t>(list.size()));
    for (const QString& t : list) w.push_back(font.width(t));
    return w;
  };
  const std::vector<double> pieces = widths(texts.pieces), lines = widths(texts.lines);
  const std::vector<double> numbers = widths(texts.numbers), marked = widths(texts.marked);
  TextWidths w;
  // A number never breaks, nor leaves the marks after it: each counts, whatever its share.
  for (double n : numbers) w.number = std::max(w.number, n);
  for (double n : marked) w.marked = std::max(w.marked, n);
  // The longest texts that one row in kFewRows holds, or fewer, steer nothing else.
  const long long few = static_cast<long long>(texts.rows.size()) / kFewRows;
  w.word = std::max(w.number, widestHeld(pieces, texts.pieceRows, few));
  w.line = std::max(w.word, widestHeld(lines, texts.lineRows, few));
  w.common = std::max(w.number, widestHeld(pieces, texts.pieceRows, static_cast<long long>(texts.rows.size()) / kMostRows));
  // Letters of another size keep the texts' widths in proportion, to well within a tenth:
  // the texts narrower than nine tenths of the widest that steer cannot be it there.
  const auto keep = [](QStringList& texts, std::vector<int>* rows, const std::vector<double>& widths, double widest) {
    QStringList kept;
    std::vector<int> keptRows;
    for (size_t i = 0; i < widths.size(); ++i)
      if (widths[i] >= 0.9 * widest) {
        kept << texts[static_cast<qsizetype>(i)];
        if (rows && i < rows->size()) keptRows.push_back((*rows)[i]);
      }
    texts = kept;
    if (rows) *rows = std::move(keptRows);
  };
  keep(texts.pieces, &texts.pieceRows, pieces, w.common);
  keep(texts.numbers, nullptr, numbers, w.number);
  keep(texts.marked, nullptr, marked, w.marked);
  keep(texts.lines, &texts.lineRows, lines, w.line);
  return w;
}

}  // namespace platform
