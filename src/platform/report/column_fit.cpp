#include "platform/report/column_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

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

double narrowestWidth(const FittedColumn& c) { return std::max(std::max(0.0, c.number), c.word / 3); }

namespace {

// What a layout breaks: the headings first, then the breaks inside the words of the texts
// (a word in three lines breaks twice); compared in that order.
struct Broken {
  long long headings = 0, breaks = 0;
  Broken operator+(const Broken& o) const { return {headings + o.headings, breaks + o.breaks}; }
  bool operator<(const Broken& o) const { return std::tie(headings, breaks) < std::tie(o.headings, o.breaks); }
};

// A width a column may take, and what breaks there.
struct WidthChoice {
  double width = 0;
  Broken broken;
};

// The widths worth trying for a column, narrowest first: its narrowest, and each width at
// which one more of its words is whole or takes a line less (a quarter point over it at
// most, so that a column of thousands of texts offers a few hundred); each breaking less
// than the one before.
constexpr double kWidthStep = 5;  // twips
std::vector<WidthChoice> widthChoices(const FittedColumn& c) {
  const double least = narrowestWidth(c);
  // Narrower than its width, a step breaks a word once more in its texts, or its heading.
  struct Step {
    double width;
    int cells;
    bool heading;
  };
  std::vector<Step> steps;
  for (const WordWidth& w : c.words) {
    // A word n times wider than the column takes n lines.
    for (int lines = 1; lines == 1 || (w.rank == kTextWord && w.width / lines > least); ++lines)
      steps.push_back({w.width / lines, w.cells, w.rank == kHeadingWord});
  }
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.width < b.width; });
  std::vector<double> widths{least};
  for (const Step& s : steps)
    if (s.width > least) widths.push_back(std::max(least, std::ceil(s.width / kWidthStep) * kWidthStep));
  std::sort(widths.begin(), widths.end());
  widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
  // What breaks at each: the steps wider than it.
  Broken broken;
  for (const Step& s : steps) (s.heading ? broken.headings : broken.breaks) += s.cells;
  std::vector<WidthChoice> choices;
  size_t whole = 0;  // the steps no wider than the width
  for (double width : widths) {
    for (; whole < steps.size() && steps[whole].width <= width; ++whole)
      (steps[whole].heading ? broken.headings : broken.breaks) -= steps[whole].cells;
    if (choices.empty() || broken < choices.back().broken) choices.push_back({width, broken});
  }
  return choices;
}

}  // namespace

bool fitBreakingWords(std::vector<FittedColumn>& columns, double gaps, double available) {
  const size_t n = columns.size();
  const double room = available - gaps;
  // The narrowest the columns after each can take.
  std::vector<double> after(n + 1, 0);
  for (size_t i = n; i-- > 0;) after[i] = after[i + 1] + narrowestWidth(columns[i]);
  if (after[0] > room) return false;
  std::vector<std::vector<WidthChoice>> choices;
  for (const FittedColumn& c : columns) choices.push_back(widthChoices(c));

  // Column after column, the layouts of the columns so far that no other beats: each
  // narrower than every one that breaks as little. Widths within a step of each other
  // keep only the narrowest and the one that breaks the least.
  struct Layout {
    double width = 0;
    Broken broken;
    int before = -1;  // the layout of the columns before, in the last stage
    int choice = -1;  // this column's width
  };
  std::vector<std::vector<Layout>> stages(n + 1);
  stages[0] = {Layout{}};
  for (size_t i = 0; i < n; ++i) {
    std::vector<Layout> next;
    const std::vector<Layout>& last = stages[i];
    for (size_t b = 0; b < last.size(); ++b)
      for (size_t k = 0; k < choices[i].size(); ++k) {
        const double width = last[b].width + choices[i][k].width;
        if (width + after[i + 1] > room) break;
        next.push_back({width, last[b].broken + choices[i][k].broken, static_cast<int>(b), static_cast<int>(k)});
      }
    std::sort(next.begin(), next.end(), [](const Layout& a, const Layout& b) {
      return a.width < b.width || (a.width == b.width && a.broken < b.broken);
    });
    std::vector<Layout>& kept = stages[i + 1];
    for (const Layout& l : next) {
      if (!kept.empty() && !(l.broken < kept.back().broken)) continue;
      // Within a step of the last kept, the one that breaks less takes its place, unless
      // that one is the narrowest of its step.
      if (kept.size() >= 2 && std::floor(l.width / kWidthStep) == std::floor(kept.back().width / kWidthStep) &&
          std::floor(kept[kept.size() - 2].width / kWidthStep) == std::floor(l.width / kWidthStep))
        kept.back() = l;
      else
        kept.push_back(l);
    }
    if (kept.empty()) return false;
  }
  // The last layout breaks the least, and is the narrowest that does.
  std::vector<double> widths(n);
  int at = static_cast<int>(stages[n].size()) - 1;
  for (size_t i = n; i-- > 0;) {
    const Layout& l = stages[i + 1][static_cast<size_t>(at)];
    widths[i] = choices[i][static_cast<size_t>(l.choice)].width;
    at = l.before;
  }
  // The room left to the texts that wrap, each column at least the width found.
  std::vector<FittedColumn> fitted = columns;
  for (size_t i = 0; i < n; ++i) fitted[i].word = widths[i];
  if (!fitColumnWidths(fitted, gaps, available)) return false;
  for (size_t i = 0; i < n; ++i) columns[i].width = fitted[i].width;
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
  // Not even those hold every word whole: there the fewest words break, with the gaps of
  // a letter.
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
  for (const FittedColumn& c : broken) atScreen.narrowest.push_back(narrowestWidth(c));
  atScreen.narrowSize = smallest;
  atScreen.narrowGap = gap;
  return atScreen;
}

}  // namespace platform
