#include "platform/report/column_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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

double narrowestWidth(const FittedColumn& c) { return std::max(0.0, c.number); }

namespace {

// A word held: one more than one row in this many holds.
constexpr long long kHeldShare = 10;

// Each text's widest word held (more than one row in kHeldShare of the rows weighed holds
// it; 0: none): narrower than that, the text breaks a word held.
std::vector<double> heldWidths(const WrapModel& m) {
  const long long rows = static_cast<long long>(m.rows().size());
  std::vector<double> widths(static_cast<size_t>(m.textCount()), 0);
  for (int t = 0; t < m.textCount(); ++t)
    for (int p : m.piecesOf(t)) {
      const WrapModel::Piece& piece = m.pieces()[static_cast<size_t>(p)];
      if (piece.rows * kHeldShare > rows) widths[static_cast<size_t>(t)] = std::max(widths[static_cast<size_t>(t)], piece.width);
    }
  return widths;
}

}  // namespace

LayoutCost layoutCost(const std::vector<FittedColumn>& columns, const std::vector<double>& widths) {
  LayoutCost cost;
  std::vector<std::vector<int>> lines(columns.size());  // of each column's texts
  size_t rows = 0;
  for (size_t c = 0; c < columns.size(); ++c) {
    const WrapModel* m = columns[c].texts.get();
    if (!m) continue;
    rows = std::max(rows, m->rows().size());
    lines[c].resize(static_cast<size_t>(m->textCount()));
    for (int t = 0; t < m->textCount(); ++t) {
      bool broken = false;
      lines[c][static_cast<size_t>(t)] = m->lines(t, widths[c], &broken);
      if (broken) cost.brokenCells += m->cells(t);
    }
  }
  for (size_t r = 0; r < rows; ++r) {
    int extra = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
      const WrapModel* m = columns[c].texts.get();
      if (!m || r >= m->rows().size() || m->rows()[r] < 0) continue;
      extra = std::max(extra, lines[c][static_cast<size_t>(m->rows()[r])] - 1);
    }
    cost.extraLines += extra;
  }
  return cost;
}

namespace {

// The widths a search tries are a column's floor and whole steps of this many twips over it.
constexpr double kWidthStep = 5;

// The search: the starts improved (the best of them), the moves of room from each, and how
// many choices narrower a column gives room from (besides its narrowest).
constexpr size_t kStartsImproved = 5;
constexpr int kMoves = 32;
constexpr size_t kReach = 3;

// The starts of the search: every cell in at most 0, 1 … kCaps - 1 lines past its first.
constexpr int kCaps = 9;

// What a layout takes: the pages first, a row one line taller weighing as much as
// kLineWeight cells broken (a line is one page's fortieth or so: eight cells broken less do
// not pay for it), then the cells broken; of as much, the words fewer rows hold broken.
constexpr long long kLineWeight = 8;
long long worth(const LayoutCost& c) { return kLineWeight * c.extraLines + c.brokenCells; }

// The widths a column may take, narrowest first, and what its texts take at each: the
// cells that break a piece, how many rows hold what breaks
// (the sum, over the texts that break, of the cells of each times themselves: a word many
// rows hold weighs more than as many words one row holds each), and the lines past the
// first of each row, and the lines past a few lines past the first (the search's starts).
struct WidthChoices {
  std::vector<double> widths;
  std::vector<long long> broken;
  std::vector<double> held;
  std::vector<std::vector<unsigned char>> extra;  // [width][row], at most 255
  // [width][lines]: the lines its rows take past `lines` past their first.
  std::vector<std::array<long long, kCaps>> over;
  // Its steps over its floor at width k.
  int steps(size_t k) const { return static_cast<int>(std::lround((widths[k] - widths[0]) / kWidthStep)); }
};

// Which texts of a column steer its width: not the longest that one row in a hundred of
// `rows` holds, or fewer (their lines count as those of the others, their breaks not at
// all, and no width is tried for them alone).
std::vector<bool> steering(const WrapModel& m, size_t rows) {
  std::vector<bool> steers(static_cast<size_t>(m.textCount()), true);
  std::vector<int> longest(static_cast<size_t>(m.textCount()));
  std::iota(longest.begin(), longest.end(), 0);
  std::stable_sort(longest.begin(), longest.end(), [&](int a, int b) { return m.lineWidth(a) > m.lineWidth(b); });
  const long long few = static_cast<long long>(rows) / kFewRows;
  long long seen = 0;
  for (int t : longest) {
    seen += m.cells(t);
    if (seen > few) break;
    steers[static_cast<size_t>(t)] = false;
  }
  return steers;
}

// The widths worth trying for a column, from its floor to where each of its texts stands
// on one line (and `also`, those a rule of the search starts it from): where a word held
// stops breaking, where a text stops breaking a piece (and where its widest piece takes
// two, three lines), stops breaking one between letters, takes one line, two … six; a few dozen of them spread over its cells (each of those
// widths as many cells need as the next), each taking less of something than the
// narrower ones.
WidthChoices widthChoices(const FittedColumn& c, size_t rows, const std::vector<double>& also) {
  const double least = narrowestWidth(c);
  WidthChoices out;
  const WrapModel* m = c.texts.get();
  if (!m || m->textCount() == 0) {
    out.widths = {least};
    out.broken = {0};
    out.held = {0};
    out.extra.emplace_back(rows, 0);
    out.over.push_back({});
    return out;
  }
  const double pad = m->padWidth();
  const std::vector<bool> steers = steering(*m, rows);
  struct Mark {
    double width;
    int cells;
  };
  std::vector<Mark> marks;
  double widest = least;
  for (int t = 0; t < m->textCount(); ++t) {
    if (!steers[static_cast<size_t>(t)]) continue;
    const int cells = m->cells(t);
    const double line = m->lineWidth(t) - pad, piece = m->wholeWidth(t) - pad;
    widest = std::max(widest, line + pad);
    marks.push_back({m->segmentWidth(t), cells});
    for (int k = 1; k <= 3; ++k) marks.push_back({piece / k + pad, cells});
    for (int k = 1; k <= 6; ++k) marks.push_back({line / k + pad, cells});
  }
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.width < b.width; });
  long long total = 0;
  for (const Mark& mk : marks) total += mk.cells;
  // Every mark where they are few, else a few dozen spread over the cells.
  constexpr size_t kEvery = 96;
  constexpr int kChoices = 32;
  constexpr double kGrid = 48;
  std::vector<double> widths{least, widest};
  for (double w : also)
    if (w > least) widths.push_back(w);
  const std::vector<double> heldWidth = heldWidths(*m);
  for (int t = 0; t < m->textCount(); ++t)
    if (steers[static_cast<size_t>(t)] && heldWidth[static_cast<size_t>(t)] > 0) widths.push_back(heldWidth[static_cast<size_t>(t)]);
  long long seen = 0;
  long long step = 1;
  for (const Mark& mk : marks) {
    seen += mk.cells;
    if (marks.size() <= kEvery || seen * kChoices >= total * step) {
      widths.push_back(mk.width);
      while (seen * kChoices >= total * step) ++step;
    }
  }
  // And a grid over its range, a point apart or more, so that a column can give or take
  // room wherever its texts take a line less.
  const double grid = std::max(4 * kWidthStep, (widest - least) / kGrid);
  for (double w = least + grid; w < widest; w += grid) widths.push_back(w);
  // Whole steps from its floor.
  for (double& w : widths) w = least + std::ceil(std::clamp(w - least, 0.0, widest - least) / kWidthStep - 1e-9) * kWidthStep;
  std::sort(widths.begin(), widths.end());
  widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
  const std::vector<int>& texts = m->rows();
  long long lastExtra = -1, lastBroken = -1, lastHeld = -1;
  std::vector<unsigned char> lines(static_cast<size_t>(m->textCount()));
  for (double w : widths) {
    long long broken = 0, brokenHeld = 0, extra = 0;
    double held = 0;
    int most = 0;  // the lines past the first of the texts that steer
    for (int t = 0; t < m->textCount(); ++t) {
      if (!steers[static_cast<size_t>(t)]) continue;
      bool b = false;
      const int n = std::min(w >= m->lineWidth(t) ? m->paragraphs(t) : m->lines(t, w, &b), 256) - 1;
      lines[static_cast<size_t>(t)] = static_cast<unsigned char>(n);
      most = std::max(most, n);
      if (b) {
        broken += m->cells(t);
        held += static_cast<double>(m->cells(t)) * m->cells(t);
      }
      if (heldWidth[static_cast<size_t>(t)] > w) brokenHeld += m->cells(t);
      extra += static_cast<long long>(n) * m->cells(t);
    }
    for (int t = 0; t < m->textCount(); ++t)
      if (!steers[static_cast<size_t>(t)])
        lines[static_cast<size_t>(t)] =
            static_cast<unsigned char>(std::min(most, std::min(w >= m->lineWidth(t) ? m->paragraphs(t) : m->lines(t, w), 256) - 1));
    // A wider width that takes no less of anything (nor keeps another word held whole, which
    // the rows held may prefer where lines and cells are equal) is no choice.
    if (lastExtra >= 0 && broken >= lastBroken && brokenHeld >= lastHeld && extra >= lastExtra) continue;
    lastExtra = extra, lastBroken = broken, lastHeld = brokenHeld;
    std::vector<unsigned char> perRow(rows, 0);
    for (size_t r = 0; r < rows && r < texts.size(); ++r)
      if (texts[r] >= 0) perRow[r] = lines[static_cast<size_t>(texts[r])];
    std::array<long long, kCaps> over{};
    for (int t = 0; t < m->textCount(); ++t)
      for (int cap = 0; cap < kCaps && lines[static_cast<size_t>(t)] > cap; ++cap)
        over[static_cast<size_t>(cap)] += static_cast<long long>(lines[static_cast<size_t>(t)] - cap) * m->cells(t);
    out.widths.push_back(w);
    out.broken.push_back(broken);
    out.held.push_back(held);
    out.extra.push_back(std::move(perRow));
    out.over.push_back(over);
  }
  return out;
}

// The search for the widths, over the choices of every column: what a choice of each
// takes (the rows as tall as their tallest cell), the choice of each that takes the least
// of costs that add up column by column, and the moves of room between columns that
// take less.
class WidthSearch {
 public:
  WidthSearch(const std::vector<WidthChoices>& choices, double room) : choices_(choices), n_(choices.size()) {
    double floors = 0;
    for (const WidthChoices& c : choices) {
      floors += c.widths[0];
      rows_ = std::max(rows_, c.extra.front().size());
    }
    units_ = room + 1e-9 < floors ? -1 : static_cast<int>(std::floor((room - floors) / kWidthStep + 1e-9));
  }
  bool fits() const { return units_ >= 0; }
  size_t rows() const { return rows_; }

  struct Taken {
    LayoutCost cost;
    double held = 0;
    // Less: fewer lines and cells, then fewer cells, then what fewer rows hold.
    bool operator<(const Taken& o) const {
      if (worth(cost) != worth(o.cost)) return worth(cost) < worth(o.cost);
      if (cost.brokenCells != o.cost.brokenCells) return cost.brokenCells < o.cost.brokenCells;
      return held < o.held - 1e-9;
    }
  };
  // The pages the rows fill at `picks`, each row weighed standing for `scale` of the list's
  // (without pages: the height of the rows).
  double pages(const std::vector<size_t>& picks, const RowHeights& h, double scale) const {
    std::vector<unsigned char> tallest(rows_, 0);
    for (size_t i = 0; i < n_; ++i) {
      const unsigned char* e = choices_[i].extra[picks[i]].data();
      for (size_t r = 0; r < rows_; ++r) tallest[r] = std::max(tallest[r], e[r]);
    }
    double height = 0;
    for (unsigned char e : tallest) height += h.row + h.line * e;
    if (h.page <= 0) return height * scale;
    if (scale > 1 + 1e-9) return std::ceil((height * scale + h.last - (h.first > 0 ? h.first : h.page)) / h.page) + 1;
    // Row after row, none split between two pages, and what follows the last row.
    double pages = 1, y = 0, page = h.first > 0 ? h.first : h.page;
    for (unsigned char e : tallest) {
      const double row = h.row + h.line * e;
      if (y > 0 && y + row > page) ++pages, y = 0, page = h.page;
      y += row;
    }
    if (h.last > 0 && y > 0 && y + h.last > page) ++pages;
    return pages;
  }

  Taken taken(const std::vector<size_t>& picks) const {
    Taken t;
    for (size_t i = 0; i < n_; ++i) {
      t.cost.brokenCells += choices_[i].broken[picks[i]];
      t.held += choices_[i].held[picks[i]];
    }
    std::vector<unsigned char> tallest(rows_, 0);
    for (size_t i = 0; i < n_; ++i) {
      const unsigned char* e = choices_[i].extra[picks[i]].data();
      for (size_t r = 0; r < rows_; ++r) tallest[r] = std::max(tallest[r], e[r]);
    }
    for (unsigned char e : tallest) t.cost.extraLines += e;
    return t;
  }

  // One choice of each column that costs the least (`costs` of each choice) within the
  // room; the narrowest of those. Empty when none fits.
  std::vector<size_t> cheapest(const std::vector<std::vector<double>>& costs) const;

  // Where every cell takes at most `lines` lines past its first where it can: the choices
  // that take the least of the lines past those and the cells broken.
  std::vector<size_t> capped(int lines) const {
    std::vector<std::vector<double>> costs(n_);
    for (size_t i = 0; i < n_; ++i)
      for (size_t k = 0; k < choices_[i].widths.size(); ++k)
        costs[i].push_back(cost(i, k, choices_[i].over[k][static_cast<size_t>(lines)]));
    return cheapest(costs);
  }

  // From `picks`: each column's choice for the rows as the others make them, all at once,
  // while that takes less; then room moved from one column to another, the move that takes
  // the least first, while one takes less (`moves` of them at most).
  std::vector<size_t> improved(std::vector<size_t> picks, int moves = kMoves) const;

 private:
  // The three tallest cells of each row at `picks`, and their columns.
  struct Top {
    std::vector<std::array<unsigned char, 3>> value, column;
  };
  Top top(const std::vector<size_t>& picks) const {
    Top t{std::vector<std::array<unsigned char, 3>>(rows_, {0, 0, 0}),
          std::vector<std::array<unsigned char, 3>>(rows_, {255, 255, 255})};
    for (size_t i = 0; i < n_; ++i) {
      const unsigned char* e = choices_[i].extra[picks[i]].data();
      for (size_t r = 0; r < rows_; ++r) {
        unsigned char v = e[r], c = static_cast<unsigned char>(i);
        std::array<unsigned char, 3>& tv = t.value[r];
        std::array<unsigned char, 3>& tc = t.column[r];
        for (int k = 0; k < 3; ++k)
          if (tc[k] == 255 || v > tv[k]) {
            std::swap(v, tv[k]);
            std::swap(c, tc[k]);
            if (c == 255) break;
          }
      }
    }
    return t;
  }
  // What each choice of each column takes with the others as `t` holds them: the lines by
  // which it makes its rows taller than the others do, and its cells.
  std::vector<std::vector<double>> responses(const Top& t) const {
    std::vector<std::vector<double>> costs(n_);
    for (size_t i = 0; i < n_; ++i) {
      for (size_t k = 0; k < choices_[i].widths.size(); ++k) {
        const unsigned char* e = choices_[i].extra[k].data();
        long long over = 0;
        for (size_t r = 0; r < rows_; ++r) {
          const int others = t.column[r][0] == i ? t.value[r][1] : t.value[r][0];
          over += std::max(0, e[r] - others);
        }
        costs[i].push_back(cost(i, k, over));
      }
    }
    return costs;
  }

  // What choice k of column i takes with `over` lines: the rows held count only where lines
  // and cells are equal.
  double cost(size_t i, size_t k, long long over) const {
    const WidthChoices& c = choices_[i];
    return static_cast<double>(kLineWeight * over + c.broken[k]) + kHeld * c.held[k];
  }
  static constexpr double kHeld = 1e-9;
  const std::vector<WidthChoices>& choices_;
  size_t n_;
  size_t rows_ = 0;
  int units_ = -1;
};

std::vector<size_t> WidthSearch::cheapest(const std::vector<std::vector<double>>& costs) const {
  const int units = units_;
  if (units < 0) return {};
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::vector<double> best(static_cast<size_t>(units) + 1, kNone), next;
  best[0] = 0;
  std::vector<std::vector<short>> chosen(n_, std::vector<short>(static_cast<size_t>(units) + 1, -1));
  for (size_t c = 0; c < n_; ++c) {
    next.assign(best.size(), kNone);
    for (size_t k = 0; k < choices_[c].widths.size(); ++k) {
      const int u = choices_[c].steps(k);
      const double cost = costs[c][k];
      if (cost == kNone) continue;
      for (int from = 0; from + u <= units; ++from) {
        if (best[static_cast<size_t>(from)] == kNone) continue;
        const double total = best[static_cast<size_t>(from)] + cost;
        double& to = next[static_cast<size_t>(from + u)];
        if (total < to) {
          to = total;
          chosen[c][static_cast<size_t>(from + u)] = static_cast<short>(k);
        }
      }
    }
    best.swap(next);
  }
  int at = -1;
  for (int u = 0; u <= units; ++u)
    if (best[static_cast<size_t>(u)] != kNone && (at < 0 || best[static_cast<size_t>(u)] < best[static_cast<size_t>(at)] - 1e-12))
      at = u;
  if (at < 0) return {};
  std::vector<size_t> picks(n_);
  for (size_t c = n_; c-- > 0;) {
    picks[c] = static_cast<size_t>(chosen[c][static_cast<size_t>(at)]);
    at -= choices_[c].steps(picks[c]);
  }
  return picks;
}

std::vector<size_t> WidthSearch::improved(std::vector<size_t> picks, int most) const {
  Taken now = taken(picks);
  // Each column's choice for the rows as the others make them.
  for (int round = 0; round < 8; ++round) {
    const std::vector<size_t> next = cheapest(responses(top(picks)));
    if (next.empty() || next == picks) break;
    const Taken t = taken(next);
    if (!(t < now)) break;
    picks = next, now = t;
  }
  // Room moved from one column a to another b (or the room left to a), the move that
  // takes the least first.
  int used = 0;
  for (size_t i = 0; i < n_; ++i) used += choices_[i].steps(picks[i]);
  std::vector<unsigned char> others(rows_);
  for (int moves = 0; moves < most; ++moves) {
    const Top t = top(picks);
    Taken best = now;
    size_t bestA = n_, bestB = n_, bestKa = 0, bestKb = 0;
    for (size_t a = 0; a < n_; ++a) {
      for (size_t b = 0; b < n_; ++b) {
        // None of b's wider choices fits, even with all of a's room: no move.
        const WidthChoices& ca = choices_[a];
        const WidthChoices& cb = choices_[b];
        if (picks[b] + 1 >= cb.widths.size() ||
            cb.steps(picks[b] + 1) > units_ - used + (b == a ? 0 : ca.steps(picks[a])) + cb.steps(picks[b]))
          continue;
        // The rows as the columns other than a and b make them.
        for (size_t r = 0; r < rows_; ++r) {
          unsigned char o = 0;
          for (int k = 0; k < 3; ++k)
            if (t.column[r][k] != a && t.column[r][k] != b) {
              o = t.value[r][k];
              break;
            }
          others[r] = o;
        }
        for (size_t ka = 0; ka <= picks[a]; ++ka) {
          if ((b == a) != (ka == picks[a])) continue;
          if (ka != 0 && picks[a] - ka > kReach) continue;
          // The steps b may take.
          const int most = units_ - used + ca.steps(picks[a]) - ca.steps(ka) + cb.steps(picks[b]);
          size_t kb = picks[b];
          for (size_t k = picks[b] + 1; k < cb.widths.size(); ++k)
            if (cb.steps(k) <= most) kb = k;
          if (kb == picks[b]) continue;
          Taken next;
          next.cost.brokenCells = now.cost.brokenCells + cb.broken[kb] - cb.broken[picks[b]];
          next.held = now.held + cb.held[kb] - cb.held[picks[b]];
          const unsigned char* eb = cb.extra[kb].data();
          long long lines = 0;
          if (b != a) {
            next.cost.brokenCells += ca.broken[ka] - ca.broken[picks[a]];
            next.held += ca.held[ka] - ca.held[picks[a]];
            const unsigned char* ea = ca.extra[ka].data();
            for (size_t r = 0; r < rows_; ++r) lines += std::max({others[r], ea[r], eb[r]});
          } else {
            for (size_t r = 0; r < rows_; ++r) lines += std::max(others[r], eb[r]);
          }
          next.cost.extraLines = lines;
          if (next < best) best = next, bestA = a, bestB = b, bestKa = ka, bestKb = kb;
        }
      }
    }
    if (bestA == n_) break;
    used += choices_[bestA].steps(bestKa) - choices_[bestA].steps(picks[bestA]);
    picks[bestA] = bestKa;
    used += choices_[bestB].steps(bestKb) - choices_[bestB].steps(picks[bestB]);
    picks[bestB] = bestKb;
    now = best;
  }
  return picks;
}

// What layouts of the columns take, each column's texts counted at a width once
// (layoutCost, for layouts that differ in a few columns); the texts that steer nothing
// counted as the search counts them (their lines as the others', their breaks not at all).
class ColumnLines {
 public:
  ColumnLines(const std::vector<FittedColumn>& columns, size_t rows) : columns_(columns), rows_(rows), kept_(columns.size()) {
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c].texts) kept_[c].steers = steering(*columns[c].texts, rows);
  }
  LayoutCost cost(const std::vector<double>& widths) {
    LayoutCost cost;
    std::vector<unsigned char> tallest(rows_, 0);
    for (size_t c = 0; c < columns_.size(); ++c) {
      const WrapModel* m = columns_[c].texts.get();
      if (!m) continue;
      Kept& k = kept_[c];
      if (k.lines.empty() || k.width != widths[c]) {
        k.width = widths[c];
        k.broken = 0;
        k.lines.assign(static_cast<size_t>(m->textCount()), 0);
        unsigned char most = 0;  // of the texts that steer
        for (int t = 0; t < m->textCount(); ++t) {
          bool broken = false;
          unsigned char& lines = k.lines[static_cast<size_t>(t)];
          lines = static_cast<unsigned char>(std::min(m->lines(t, widths[c], &broken), 256) - 1);
          if (!k.steers[static_cast<size_t>(t)]) continue;
          most = std::max(most, lines);
          if (broken) k.broken += m->cells(t);
        }
        for (int t = 0; t < m->textCount(); ++t)
          if (!k.steers[static_cast<size_t>(t)]) k.lines[static_cast<size_t>(t)] = std::min(most, k.lines[static_cast<size_t>(t)]);
      }
      cost.brokenCells += k.broken;
      const std::vector<int>& texts = m->rows();
      for (size_t r = 0; r < rows_ && r < texts.size(); ++r)
        if (texts[r] >= 0) tallest[r] = std::max(tallest[r], k.lines[static_cast<size_t>(texts[r])]);
    }
    for (unsigned char e : tallest) cost.extraLines += e;
    return cost;
  }

 private:
  struct Kept {
    double width = -1;
    long long broken = 0;
    std::vector<unsigned char> lines;
    std::vector<bool> steers;
  };
  const std::vector<FittedColumn>& columns_;
  size_t rows_;
  std::vector<Kept> kept_;
};

// The columns at least `widths`, the room left to the texts that wrap (fitColumnWidths).
std::optional<std::vector<double>> withRoomShared(const std::vector<FittedColumn>& columns,
                                                  const std::vector<double>& widths, double gaps, double available) {
  std::vector<FittedColumn> fitted = columns;
  for (size_t i = 0; i < fitted.size(); ++i) fitted[i].word = widths[i];
  if (!fitColumnWidths(fitted, gaps, available)) return std::nullopt;
  std::vector<double> out;
  for (const FittedColumn& c : fitted) out.push_back(c.width);
  return out;
}

}  // namespace

namespace {

// What the rules of the search keep: the values a fair share of the rows hold whole, the
// words in two lines (tests turn them off).
struct KeptByTheRules {
  bool values = true, words = true;
};
KeptByTheRules& keptByTheRules() {
  static KeptByTheRules kept;
  return kept;
}
// The search's answer over the columns' choices: each column's choice, what the rows take
// there and the pages they fill (none picked: the room does not hold the choices' floors).
struct Searched {
  std::vector<size_t> picks;
  WidthSearch::Taken taken;
  double pages = 0;
  int start = 0;  // the lines every cell took at most in the start it was found from
};

// The search from every cell in at most one line past its first where it can, two …, or,
// `near` a start that served another search, from the best of the starts beside it; a
// `trial` of a rule (the layouts that keep a value whole, a word in two lines) from that
// start alone, with a few moves of room.
Searched searchWidths(const std::vector<WidthChoices>& choices, double room, const RowHeights& heights,
                      double scale, int near = -1, bool trial = false) {
  const WidthSearch search(choices, room);
  if (!search.fits()) return {};
  // The starts that take the least improved; of those the one that takes the least.
  int tallest = 0;
  for (const WidthChoices& c : choices)
    for (unsigned char e : c.extra.front()) tallest = std::max<int>(tallest, e);
  std::vector<std::tuple<WidthSearch::Taken, std::vector<size_t>, int>> starts;
  const int reach = trial ? 0 : 1;
  for (int lines = near < 0 ? 0 : std::max(0, near - reach); lines <= std::min(tallest, kCaps - 1); ++lines) {
    if (near >= 0 && lines > near + reach) break;
    std::vector<size_t> start = search.capped(lines);
    if (start.empty() ||
        std::any_of(starts.begin(), starts.end(), [&](const auto& s) { return std::get<1>(s) == start; }))
      continue;
    starts.emplace_back(search.taken(start), std::move(start), lines);
  }
  std::stable_sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  Searched out;
  for (size_t k = 0; k < starts.size() && k < (near < 0 ? kStartsImproved : 1); ++k) {
    const std::vector<size_t> picks = search.improved(std::get<1>(starts[k]), trial ? kMoves / 4 : kMoves);
    const WidthSearch::Taken t = search.taken(picks);
    if (out.picks.empty() || t < out.taken) out.picks = picks, out.taken = t, out.start = std::get<2>(starts[k]);
  }
  if (!out.picks.empty()) out.pages = search.pages(out.picks, heights, scale);
  return out;
}

// A value held by a fair share of a column's rows: one row in this many at least.
constexpr size_t kFairShare = 5;

// Each column's widest value that at least one row in kFairShare holds (its width with the
// room the column keeps beside its texts; 0: none), and the rows of those weighed that hold
// one of them at most.
std::vector<double> heldByAFairShare(const std::vector<FittedColumn>& columns, std::vector<int>& rows) {
  std::vector<double> out;
  rows.clear();
  for (const FittedColumn& c : columns) {
    double widest = 0;
    int most = 0;
    if (const WrapModel* m = c.texts.get())
      for (const WrapModel::Piece& p : m->pieces())
        if (kFairShare * static_cast<size_t>(p.rows) >= m->rows().size()) widest = std::max(widest, p.width), most = std::max(most, p.rows);
    out.push_back(widest);
    rows.push_back(most);
  }
  return out;
}

// A word kept in two lines at most: one row in this many holds it at least.
constexpr size_t kTwoLineShare = 50;

// Each column's narrowest width at which none of the words at least one row in
// kTwoLineShare holds ("INTERMEDIAR") breaks between its letters more than once (its floor
// where none does).
std::vector<double> wordsInTwoLines(const std::vector<FittedColumn>& columns) {
  std::vector<double> out;
  for (const FittedColumn& c : columns) {
    double twice = narrowestWidth(c);
    if (const WrapModel* m = c.texts.get()) {
      const int held = static_cast<int>((m->rows().size() + kTwoLineShare - 1) / kTwoLineShare);
      for (int t = 0; t < m->textCount(); ++t)
        if (m->segmentWidth(t) > twice) twice = std::max(twice, m->twoLineWidth(t, held));
    }
    out.push_back(twice);
  }
  return out;
}

// A column's choices from `least` up (its widest where none is as wide).
WidthChoices choicesFrom(const WidthChoices& c, double least) {
  size_t k = 0;
  while (k + 1 < c.widths.size() && c.widths[k] < least - 1e-9) ++k;
  const auto tail = [k](const auto& v) { return std::decay_t<decltype(v)>(v.begin() + static_cast<std::ptrdiff_t>(k), v.end()); };
  return {tail(c.widths), tail(c.broken), tail(c.held), tail(c.extra), tail(c.over)};
}

}  // namespace

bool fitBreakingWords(std::vector<FittedColumn>& columns, double gaps, double available, const RowHeights& heights) {
  const size_t n = columns.size();
  const double room = available - gaps;
  double floors = 0;
  for (const FittedColumn& c : columns) floors += narrowestWidth(c);
  if (floors > room + 1e-9) return false;

  size_t rows = 0, count = 0;
  for (const FittedColumn& c : columns)
    if (c.texts) rows = std::max(rows, c.texts->rows().size()), count = std::max(count, c.texts->rowCount());
  // Each row weighed stands for this many of the list.
  const double scale = rows > 0 ? static_cast<double>(count) / static_cast<double>(rows) : 1;
  // What the rules below keep: each column's widest value a fair share of its rows hold,
  // and the width where its words break at most once; each a width tried for it.
  std::vector<int> shares;
  const std::vector<double> most = heldByAFairShare(columns, shares), twice = wordsInTwoLines(columns);
  std::vector<WidthChoices> choices;
  for (size_t i = 0; i < n; ++i) choices.push_back(widthChoices(columns[i], rows, {most[i], twice[i]}));
  const Searched free = searchWidths(choices, room, heights, scale);
  if (free.picks.empty()) return false;

  // Kept where all that is kept takes at most one page in twenty-five more than the widths
  // chosen without them: first the values a fair share of a column's rows hold whole (all,
  // else those more rows hold first), then the words one row in kTwoLineShare holds in two
  // lines at most (all, else those that ask the least room first).
  struct Kept {
    size_t column;
    double least;
  };
  std::vector<Kept> applied;
  std::vector<WidthChoices> kept = choices;
  Searched chosen = free;
  const auto keeping = [&](const std::vector<Kept>& which) {
    std::vector<double> least(n, 0);
    for (const Kept& k : which) least[k.column] = std::max(least[k.column], k.least);
    std::vector<WidthChoices> c = choices;
    for (size_t i = 0; i < n; ++i)
      if (least[i] > 0) c[i] = choicesFrom(choices[i], least[i]);
    return c;
  };
  const auto within = [&](const Searched& s) { return !s.picks.empty() && s.pages * 25 <= free.pages * 26 + 1e-9; };
  const auto tried = [&](const std::vector<Kept>& which) {
    std::vector<WidthChoices> c = keeping(which);
    Searched s = searchWidths(c, room, heights, scale, chosen.start, true);
    return std::pair{std::move(c), std::move(s)};
  };
  // What `widths` asks of each column above its floor, where the widths chosen so far break
  // some of it: all at once, else one after another in the order of `first`, each kept
  // where that still takes at most the page in twenty-five (at once where the widths chosen
  // hold it already).
  const auto keep = [&](const std::vector<double>& widths, const std::function<bool(const Kept&, const Kept&)>& first) {
    std::vector<Kept> asked;
    bool broken = false;
    for (size_t i = 0; i < n; ++i)
      if (widths[i] > choices[i].widths.front() + 1e-9) {
        asked.push_back({i, widths[i]});
        broken = broken || widths[i] > kept[i].widths[chosen.picks[i]] + 1e-9;
      }
    if (!broken) return;
    std::vector<Kept> all = applied;
    all.insert(all.end(), asked.begin(), asked.end());
    if (auto [c, s] = tried(all); within(s)) {
      applied = std::move(all), kept = std::move(c), chosen = std::move(s);
      return;
    }
    std::stable_sort(asked.begin(), asked.end(), first);
    for (const Kept& k : asked) {
      std::vector<Kept> with = applied;
      with.push_back(k);
      const size_t i = k.column;
      if (const double w = kept[i].widths[chosen.picks[i]]; w + 1e-9 >= k.least) {
        // The widths chosen hold it already: kept as they are.
        std::vector<WidthChoices> c = keeping(with);
        chosen.picks[i] = static_cast<size_t>(std::find(c[i].widths.begin(), c[i].widths.end(), w) - c[i].widths.begin());
        applied = std::move(with), kept = std::move(c);
        continue;
      }
      if (auto [c, s] = tried(with); within(s)) applied = std::move(with), kept = std::move(c), chosen = std::move(s);
    }
  };
  // The values more rows hold first; the words that ask the least room first.
  const auto manyRows = [&](const Kept& a, const Kept& b) { return shares[a.column] > shares[b.column]; };
  const auto leastRoom = [&](const Kept& a, const Kept& b) {
    return a.least - kept[a.column].widths[chosen.picks[a.column]] < b.least - kept[b.column].widths[chosen.picks[b.column]];
  };
  if (keptByTheRules().values) keep(most, manyRows);
  if (keptByTheRules().words) keep(twice, leastRoom);
  // What the rules keep, its room moved further where that takes less and no more pages.
  if (!applied.empty()) {
    const WidthSearch search(kept, room);
    std::vector<size_t> picks = search.improved(chosen.picks);
    if (const WidthSearch::Taken t = search.taken(picks); t < chosen.taken) {
      if (const double pages = search.pages(picks, heights, scale); pages <= chosen.pages)
        chosen.picks = std::move(picks), chosen.taken = t, chosen.pages = pages;
    }
  }

  std::vector<double> picked(n);
  for (size_t i = 0; i < n; ++i) picked[i] = kept[i].widths[chosen.picks[i]];
  const std::optional<std::vector<double>> shared = withRoomShared(columns, picked, gaps, available);
  if (!shared) return false;
  // The room it left given to one column instead, where that takes less.
  std::vector<double> taken = *shared;
  double left = room;
  for (double w : picked) left -= w;
  if (left > 0) {
    ColumnLines lines(columns, rows);
    LayoutCost cost = lines.cost(taken);
    for (size_t i = 0; i < n; ++i) {
      std::vector<double> w = picked;
      w[i] += left;
      const LayoutCost c = lines.cost(w);
      if (worth(c) < worth(cost) || (worth(c) == worth(cost) && c.brokenCells < cost.brokenCells)) taken = w, cost = c;
    }
  }
  for (size_t i = 0; i < n; ++i) columns[i].width = taken[i];
  return true;
}

void setKeptForTests(bool valuesWhole, bool wordsInTwoLines) { keptByTheRules() = {valuesWhole, wordsInTwoLines}; }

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

PageFit fitColumnsToPage(double fontSize, TableGaps gaps, double available, const ColumnMeasure& measure,
                         const RowMeasure& rows) {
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
  // Whether the page holds the pieces most rows hold (FittedColumn::common) with gaps of a
  // letter: the size of the letters follows them, and the pieces fewer rows hold break.
  const auto holdsCommon = [&](double size, const std::vector<FittedColumn>& columns) {
    double used = std::min(gaps.width, gaps.letter * size) * gaps.count;
    for (const FittedColumn& c : columns) used += std::max(narrowestWidth(c), c.common > 0 ? c.common : c.word);
    return used <= available;
  };
  PageFit atScreen{false, fontSize, gaps.width, measure(fontSize, false)};
  if (std::optional<PageFit> fit = at(fontSize, atScreen.columns)) return *fit;
  // Half points smaller each time, down to the smallest letters paper allows, or to the
  // size that holds what most rows need.
  double smallest = fontSize;
  bool common = holdsCommon(fontSize, atScreen.columns);
  for (double size = std::ceil(fontSize * 2 - 1) / 2; !common && size >= kSmallestPrintedFont; size -= 0.5) {
    smallest = size;
    const std::vector<FittedColumn> columns = measure(size, false);
    if (std::optional<PageFit> fit = at(size, columns)) return *fit;
    common = holdsCommon(size, columns);
  }
  // Not even those hold every word whole: there the fewest words break, with the gaps of
  // a letter.
  const double gap = std::min(gaps.width, gaps.letter * smallest);
  std::vector<FittedColumn> broken = measure(smallest, true);
  std::vector<double> screen;
  for (const FittedColumn& c : broken) screen.push_back(c.width);
  if (fitBreakingWords(broken, gap * gaps.count, available, rows ? rows(smallest) : RowHeights{})) {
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
