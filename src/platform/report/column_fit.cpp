#include "platform/report/column_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace platform {

namespace {

// A column on one line: as wide as its texts need there, no wider than the screen's width,
// never narrower than its widest piece.
double oneLineWidth(const FittedColumn& c) {
  const double line = c.need > 0 ? c.need : std::numeric_limits<double>::infinity();
  return std::max(std::max(0.0, c.word), std::min(std::max(c.width, c.word), line));
}

}  // namespace

bool fitColumnWidths(std::vector<FittedColumn>& columns, double gaps, double available) {
  double pieces = gaps, whole = gaps;
  for (const FittedColumn& c : columns) {
    pieces += std::max(0.0, c.word);
    whole += std::max(c.width, c.word);
  }
  if (pieces > available) return false;
  if (whole <= available) {
    for (FittedColumn& c : columns) c.width = std::max(c.width, c.word);
    return true;
  }
  // Each column from its widest piece up to its width on one line; the room over the
  // pieces to the columns nearest to one line first.
  const size_t n = columns.size();
  std::vector<double> widths(n), oneLine(n);
  for (size_t i = 0; i < n; ++i) {
    widths[i] = std::max(0.0, columns[i].word);
    oneLine[i] = oneLineWidth(columns[i]);
  }
  double left = available - pieces;
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return oneLine[a] - widths[a] < oneLine[b] - widths[b]; });
  for (size_t i : order) {
    const double more = std::clamp(oneLine[i] - widths[i], 0.0, std::max(0.0, left));
    widths[i] += more;
    left -= more;
  }
  for (size_t i = 0; i < n; ++i) columns[i].width = widths[i];
  return true;
}

bool fitBreakingWords(std::vector<FittedColumn>& columns, double gaps, double available) {
  const size_t n = columns.size();
  std::vector<double> floors(n), widths(n);
  // Each column's words that may break (wider than its floor), widest first, one entry a
  // width with the texts that hold a word of it.
  std::vector<std::vector<WordWidth>> levels(n);
  double total = gaps, least = gaps;
  for (size_t i = 0; i < n; ++i) {
    const FittedColumn& c = columns[i];
    floors[i] = std::max(std::max(0.0, c.number), c.word * 0.6);
    widths[i] = std::max(floors[i], c.word);
    std::vector<WordWidth> words;
    for (const WordWidth& w : c.words)
      if (w.width > floors[i]) words.push_back(w);
    std::sort(words.begin(), words.end(), [](const WordWidth& a, const WordWidth& b) { return a.width > b.width; });
    for (const WordWidth& w : words) {
      if (!levels[i].empty() && levels[i].back().width == w.width) levels[i].back().cells += w.cells;
      else levels[i].push_back(w);
    }
    total += widths[i];
    least += floors[i];
  }
  if (least > available) return false;
  std::vector<size_t> next(n, 0);  // the widest level that still fits the column
  while (total > available) {
    // The narrowing that breaks the fewest texts for the room it gives: down to the next
    // word that still fits costs nothing, below it the texts holding that word.
    size_t best = n;
    double bestCost = 0, bestRoom = 0;
    for (size_t i = 0; i < n; ++i) {
      while (next[i] < levels[i].size() && levels[i][next[i]].width > widths[i]) ++next[i];
      if (widths[i] <= floors[i]) continue;
      double cost = 0, to = floors[i];
      if (next[i] < levels[i].size() && levels[i][next[i]].width < widths[i]) {
        to = levels[i][next[i]].width;
      } else if (next[i] < levels[i].size()) {
        // A long word broken in two still reads; a short one hardly: the cost of a break
        // falls with the square of the word's width.
        const WordWidth& word = levels[i][next[i]];
        cost = word.cells / (word.width * word.width);
        if (next[i] + 1 < levels[i].size()) to = std::max(to, levels[i][next[i] + 1].width);
      }
      const double room = std::min(widths[i] - to, total - available);
      if (room <= 0) continue;
      if (best == n || cost * bestRoom < bestCost * room) best = i, bestCost = cost, bestRoom = room;
    }
    if (best == n) return false;
    widths[best] -= bestRoom;
    total -= bestRoom;
  }
  for (size_t i = 0; i < n; ++i) columns[i].width = widths[i];
  return true;
}

void fillPageWidth(std::vector<FittedColumn>& fitted, const std::vector<double>& screen, double gaps,
                   double available) {
  double used = gaps, weights = 0;
  for (const FittedColumn& c : fitted) used += c.width;
  for (double w : screen) weights += std::max(0.0, w);
  const double left = available - used;
  if (left <= 0 || fitted.empty() || screen.size() != fitted.size()) return;
  const double n = static_cast<double>(fitted.size());
  for (size_t i = 0; i < fitted.size(); ++i)
    fitted[i].width += left * (weights > 0 ? std::max(0.0, screen[i]) / weights : 1.0 / n);
}

PageFit fitColumnsToPage(double fontSize, TableGaps gaps, double available, const ColumnMeasure& measure) {
  const auto at = [&](double size, const std::vector<FittedColumn>& columns) -> std::optional<PageFit> {
    std::vector<double> screen;
    for (const FittedColumn& c : columns) screen.push_back(c.width);
    for (double gap : {gaps.width, std::min(gaps.width, gaps.letter * size)}) {
      std::vector<FittedColumn> fitted = columns;
      if (!fitColumnWidths(fitted, gap * gaps.count, available)) continue;
      fillPageWidth(fitted, screen, gap * gaps.count, available);
      return PageFit{true, size, gap, std::move(fitted)};
    }
    return std::nullopt;
  };
  PageFit atScreen{false, fontSize, gaps.width, measure(fontSize, false)};
  if (std::optional<PageFit> fit = at(fontSize, atScreen.columns)) return *fit;
  // Half points smaller each time, down to the smallest letters paper allows.
  double smallest = fontSize;
  for (double size = std::ceil(fontSize * 2 - 1) / 2; size >= kSmallestPrintedFont; size -= 0.5) {
    smallest = size;
    if (std::optional<PageFit> fit = at(size, measure(size, false))) return *fit;
  }
  // Not even those hold every word whole: there the longest words break, with the gaps
  // of a letter.
  const double gap = std::min(gaps.width, gaps.letter * smallest);
  std::vector<FittedColumn> broken = measure(smallest, true);
  std::vector<double> screen;
  for (const FittedColumn& c : broken) screen.push_back(c.width);
  if (fitBreakingWords(broken, gap * gaps.count, available)) {
    fillPageWidth(broken, screen, gap * gaps.count, available);
    return PageFit{true, smallest, gap, std::move(broken)};
  }
  // No page holds them: each column on one line, or as wide as the page where its texts
  // need more, to be laid out on further pages (or refused as too wide).
  for (FittedColumn& c : atScreen.columns)
    c.width = std::max(std::max(0.0, c.word), std::min(oneLineWidth(c), available));
  return atScreen;
}

}  // namespace platform
