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

// What a layout takes, lines and cells alike: a row one line taller costs as much as one
// more cell broken.
long long worth(const LayoutCost& c) { return c.extraLines + c.brokenCells; }

// The widths a column may take, narrowest first, and what its texts take at each: the
// cells that break a piece, the times the widest piece of each breaks (a piece n times
// wider than the column in n lines), and the lines of each text.
struct WidthChoices {
  std::vector<double> widths;
  std::vector<long long> broken;
  std::vector<long long> breaks;
  std::vector<std::vector<unsigned char>> lines;  // [width][text], at most 255
  const WrapModel* texts = nullptr;
  double third = 0;  // a third of its widest piece: narrower, a piece takes more than three lines
  // Its steps over its floor at width k.
  int steps(size_t k) const { return static_cast<int>(std::lround((widths[k] - widths[0]) / kWidthStep)); }
  // The lines past the first of the column's text in row r at width k.
  int extra(size_t k, size_t r) const {
    if (!texts || r >= texts->rows().size() || texts->rows()[r] < 0) return 0;
    return lines[k][static_cast<size_t>(texts->rows()[r])] - 1;
  }
};

// The widths worth trying for a column, from its floor to where each of its texts stands
// on one line: where a text stops breaking a piece (and where its widest piece takes two,
// three lines), stops breaking one between letters, takes one, two or three lines; a few
// dozen of them spread over its cells (each of those widths as many cells need as the
// next), each taking less of something than the narrower ones.
WidthChoices widthChoices(const FittedColumn& c) {
  const double least = narrowestWidth(c);
  WidthChoices out;
  const WrapModel* m = c.texts.get();
  if (!m || m->textCount() == 0) {
    out.widths = {least};
    out.broken = out.breaks = {0};
    out.lines.emplace_back();
    out.third = least;
    return out;
  }
  out.texts = m;
  const double pad = m->padWidth();
  struct Mark {
    double width;
    int cells;
  };
  std::vector<Mark> marks;
  double widest = least, widestPiece = 0;
  for (int t = 0; t < m->textCount(); ++t) {
    const int cells = m->cells(t);
    const double line = m->lineWidth(t) - pad, piece = m->wholeWidth(t) - pad;
    widest = std::max(widest, line + pad);
    widestPiece = std::max(widestPiece, piece);
    marks.push_back({m->segmentWidth(t), cells});
    for (int k = 1; k <= 3; ++k) {
      marks.push_back({line / k + pad, cells});
      marks.push_back({piece / k + pad, cells});
    }
  }
  out.third = std::max(least, widestPiece / 3 + pad);
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.width < b.width; });
  long long total = 0;
  for (const Mark& mk : marks) total += mk.cells;
  // Every mark where they are few, else a few dozen spread over the cells.
  constexpr size_t kEvery = 96;
  constexpr int kChoices = 32;
  std::vector<double> widths{least, widest, out.third};
  long long seen = 0;
  long long step = 1;
  for (const Mark& mk : marks) {
    seen += mk.cells;
    if (marks.size() <= kEvery || seen * kChoices >= total * step) {
      widths.push_back(mk.width);
      while (seen * kChoices >= total * step) ++step;
    }
  }
  // Whole steps from its floor.
  for (double& w : widths) w = least + std::ceil(std::clamp(w - least, 0.0, widest - least) / kWidthStep - 1e-9) * kWidthStep;
  std::sort(widths.begin(), widths.end());
  widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
  long long lastExtra = -1, lastBroken = -1, lastBreaks = -1;
  for (double w : widths) {
    long long broken = 0, breaks = 0, extra = 0;
    std::vector<unsigned char> lines(static_cast<size_t>(m->textCount()));
    for (int t = 0; t < m->textCount(); ++t) {
      bool b = false;
      const int n = m->lines(t, w, &b);
      lines[static_cast<size_t>(t)] = static_cast<unsigned char>(std::min(n, 255));
      if (b) broken += m->cells(t);
      const double piece = m->wholeWidth(t) - pad;
      breaks += m->cells(t) * std::max(0LL, static_cast<long long>(std::ceil(piece / std::max(1.0, w - pad) - 1e-9)) - 1);
      extra += static_cast<long long>(n - 1) * m->cells(t);
    }
    // A wider width that takes no less of anything is no choice.
    if (lastExtra >= 0 && broken >= lastBroken && extra >= lastExtra && breaks >= lastBreaks) continue;
    lastExtra = extra, lastBroken = broken, lastBreaks = breaks;
    out.widths.push_back(w);
    out.broken.push_back(broken);
    out.breaks.push_back(breaks);
    out.lines.push_back(std::move(lines));
  }
  return out;
}

// The steps over the columns' floors that `room` holds (-1: not even the floors).
int unitsIn(const std::vector<WidthChoices>& choices, double room) {
  double floors = 0;
  for (const WidthChoices& c : choices) floors += c.widths[0];
  return room + 1e-9 < floors ? -1 : static_cast<int>(std::floor((room - floors) / kWidthStep + 1e-9));
}

// One choice of each column that costs the least (`costs` of each choice; infinite: not
// to be taken) within `room`; the narrowest of those. Empty when none fits.
std::vector<size_t> cheapestChoices(const std::vector<WidthChoices>& choices,
                                    const std::vector<std::vector<double>>& costs, double room) {
  const size_t n = choices.size();
  const int units = unitsIn(choices, room);
  if (units < 0) return {};
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::vector<double> best(static_cast<size_t>(units) + 1, kNone), next;
  best[0] = 0;
  std::vector<std::vector<short>> chosen(n, std::vector<short>(static_cast<size_t>(units) + 1, -1));
  for (size_t c = 0; c < n; ++c) {
    next.assign(best.size(), kNone);
    for (size_t k = 0; k < choices[c].widths.size(); ++k) {
      const int u = choices[c].steps(k);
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
    if (best[static_cast<size_t>(u)] != kNone && (at < 0 || best[static_cast<size_t>(u)] < best[static_cast<size_t>(at)] - 1e-9))
      at = u;
  if (at < 0) return {};
  std::vector<size_t> picks(n);
  for (size_t c = n; c-- > 0;) {
    picks[c] = static_cast<size_t>(chosen[c][static_cast<size_t>(at)]);
    at -= choices[c].steps(picks[c]);
  }
  return picks;
}

// The choices of the columns as a table's rows see them: what they break and the lines the
// rows take past their first (a row as tall as its tallest cell), and the moves of room
// from one column to another that lower both together.
class ChoiceTable {
 public:
  ChoiceTable(const std::vector<WidthChoices>& choices, double room) : choices_(choices) {
    units_ = unitsIn(choices, room);
    for (const WidthChoices& c : choices)
      if (c.texts) rows_ = std::max(rows_, c.texts->rows().size());
  }
  size_t rows() const { return rows_; }
  LayoutCost cost(const std::vector<size_t>& picks) const {
    LayoutCost cost;
    for (size_t i = 0; i < picks.size(); ++i) cost.brokenCells += choices_[i].broken[picks[i]];
    for (size_t r = 0; r < rows_; ++r) {
      int extra = 0;
      for (size_t i = 0; i < picks.size(); ++i) extra = std::max(extra, choices_[i].extra(picks[i], r));
      cost.extraLines += extra;
    }
    return cost;
  }
  // From `picks`, the moves that lower the lines and the cells broken together the most,
  // one after another, while they stay within `most` of each: a column a step or a few
  // narrower (or at its narrowest), another as much wider as that lets it be (or one
  // column wider in the room left).
  std::vector<size_t> improved(std::vector<size_t> picks, LayoutCost most) const;

 private:
  const std::vector<WidthChoices>& choices_;
  int units_ = 0;
  size_t rows_ = 0;
};

std::vector<size_t> ChoiceTable::improved(std::vector<size_t> picks, LayoutCost most) const {
  const size_t n = picks.size();
  int used = 0;
  for (size_t i = 0; i < n; ++i) used += choices_[i].steps(picks[i]);
  LayoutCost now = cost(picks);
  // The three tallest cells of each row, and their columns.
  struct Top {
    int value[3] = {0, 0, 0};
    int column[3] = {-1, -1, -1};
  };
  std::vector<Top> top(rows_);
  const auto rank = [&] {
    for (size_t r = 0; r < rows_; ++r) {
      Top t;
      for (size_t i = 0; i < n; ++i) {
        int e = choices_[i].extra(picks[i], r);
        int c = static_cast<int>(i);
        for (int k = 0; k < 3; ++k)
          if (e > t.value[k] || t.column[k] < 0) {
            std::swap(e, t.value[k]);
            std::swap(c, t.column[k]);
          }
      }
      top[r] = t;
    }
  };
  rank();
  // The rows read are bounded, so that a list of many thousand rows stops in time.
  constexpr long long kRowsRead = 60'000'000;
  long long read = 0;
  // A column narrower by up to a few steps (by any in a short list) or at its narrowest.
  const size_t reach = rows_ <= 200 ? std::numeric_limits<size_t>::max() : 3;
  while (read < kRowsRead) {
    long long bestGain = 0;
    LayoutCost bestCost;
    size_t bestA = n, bestB = n, bestKa = 0, bestKb = 0;
    for (size_t a = 0; a < n; ++a) {
      for (size_t ka = 0; ka <= picks[a]; ++ka) {
        if (ka != 0 && picks[a] - ka > reach) continue;
        for (size_t b = 0; b < n; ++b) {
          size_t na = ka, kb = picks[b];
          if (b == a) {
            // a alone, wider in the room left.
            if (ka != picks[a]) continue;
            for (size_t k = picks[a] + 1; k < choices_[a].widths.size(); ++k)
              if (used - choices_[a].steps(picks[a]) + choices_[a].steps(k) <= units_) na = k;
            if (na == picks[a]) continue;
          } else {
            const int left = units_ - used + choices_[a].steps(picks[a]) - choices_[a].steps(ka) +
                             choices_[b].steps(picks[b]);
            for (size_t k = picks[b] + 1; k < choices_[b].widths.size(); ++k)
              if (choices_[b].steps(k) <= left) kb = k;
            if (kb == picks[b]) continue;
          }
          LayoutCost next = now;
          next.brokenCells += choices_[a].broken[na] - choices_[a].broken[picks[a]];
          if (b != a) next.brokenCells += choices_[b].broken[kb] - choices_[b].broken[picks[b]];
          read += static_cast<long long>(rows_);
          for (size_t r = 0; r < rows_; ++r) {
            const Top& t = top[r];
            int others = 0;
            for (int k = 0; k < 3; ++k)
              if (t.column[k] != static_cast<int>(a) && t.column[k] != static_cast<int>(b)) {
                others = t.value[k];
                break;
              }
            int e = std::max(others, choices_[a].extra(na, r));
            if (b != a) e = std::max(e, choices_[b].extra(kb, r));
            next.extraLines += e - t.value[0];
          }
          if (next.brokenCells > most.brokenCells || next.extraLines > most.extraLines) continue;
          const long long gain = worth(now) - worth(next);
          if (gain > bestGain) bestGain = gain, bestCost = next, bestA = a, bestB = b, bestKa = na, bestKb = kb;
        }
      }
    }
    if (bestA == n) break;
    used += choices_[bestA].steps(bestKa) - choices_[bestA].steps(picks[bestA]);
    picks[bestA] = bestKa;
    if (bestB != bestA) {
      used += choices_[bestB].steps(bestKb) - choices_[bestB].steps(picks[bestB]);
      picks[bestB] = bestKb;
    }
    now = bestCost;
    rank();
  }
  return picks;
}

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

bool fitBreakingWords(std::vector<FittedColumn>& columns, double gaps, double available) {
  const size_t n = columns.size();
  const double room = available - gaps;
  double floors = 0;
  for (const FittedColumn& c : columns) floors += narrowestWidth(c);
  if (floors > room + 1e-9) return false;

  // Each layout weighed with the room it leaves shared.
  struct Layout {
    std::vector<double> widths;
    LayoutCost cost;
    std::vector<double> least{};  // the widths before the room left was shared
  };
  std::vector<Layout> layouts;
  const auto weigh = [&](const std::vector<double>& least) -> std::optional<Layout> {
    const std::optional<std::vector<double>> widths = withRoomShared(columns, least, gaps, available);
    if (!widths) return std::nullopt;
    layouts.push_back({*widths, layoutCost(columns, *widths), least});
    return layouts.back();
  };

  // The layout that keeps every word whole (no piece broken between its letters), each
  // column at least its widest segment, or, where the page cannot hold that, a half of it,
  // a quarter …: the rows never take more lines than there.
  std::optional<Layout> whole;
  for (int parts = 1; parts <= 64 && !whole; parts *= 2) {
    std::vector<double> least(n);
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
      const FittedColumn& c = columns[i];
      double segment = 0, pad = 0;
      if (const WrapModel* m = c.texts.get()) {
        pad = m->padWidth();
        for (int t = 0; t < m->textCount(); ++t) segment = std::max(segment, m->segmentWidth(t) - pad);
      }
      least[i] = std::max(narrowestWidth(c), segment > 0 ? pad + segment / parts : 0.0);
      total += least[i];
    }
    if (total <= room + 1e-9) whole = weigh(least);
  }

  std::vector<WidthChoices> choices;
  for (const FittedColumn& c : columns) choices.push_back(widthChoices(c));
  const ChoiceTable table(choices, room);
  const auto widthsOf = [&](const std::vector<size_t>& picks) {
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i) w[i] = choices[i].widths[picks[i]];
    return w;
  };
  std::vector<std::vector<size_t>> tried;
  const auto costsOf = [&](const std::function<double(size_t, size_t)>& cost) {
    std::vector<std::vector<double>> costs(n);
    for (size_t i = 0; i < n; ++i)
      for (size_t k = 0; k < choices[i].widths.size(); ++k) costs[i].push_back(cost(i, k));
    return costs;
  };

  // The widths that break the widest pieces the fewest times, none in more than three
  // lines (a piece n times wider than its column in n lines): the layout chosen breaks no
  // more cells and takes no more lines than this one, where it can.
  std::optional<Layout> fewestBreaks;
  std::vector<size_t> fewest = cheapestChoices(choices, costsOf([&](size_t i, size_t k) {
    return choices[i].widths[k] + 1e-9 < choices[i].third ? std::numeric_limits<double>::infinity()
                                                            : static_cast<double>(choices[i].breaks[k]);
  }), room);
  if (!fewest.empty()) {
    fewestBreaks = weigh(widthsOf(fewest));
    tried.push_back(fewest);
  }
  // Each layout found weighed once.
  const auto tryPicks = [&](const std::vector<size_t>& picks) {
    if (std::find(tried.begin(), tried.end(), picks) != tried.end()) return;
    weigh(widthsOf(picks));
    tried.push_back(picks);
  };

  // The layouts that break the fewest cells for as many lines, lines weighed against
  // cells in several proportions: first each column's lines counted alone, then, a few
  // times over, only the lines by which it makes a row taller than the other columns of
  // the last layout make it.
  const size_t rows = table.rows();
  for (double perLine : {0.0, 0.25, 1.0, 4.0}) {
    std::vector<std::vector<double>> costs = costsOf([&](size_t i, size_t k) {
      long long extra = 0;
      for (size_t r = 0; r < rows; ++r) extra += choices[i].extra(k, r);
      return static_cast<double>(choices[i].broken[k]) + perLine * static_cast<double>(extra);
    });
    std::vector<size_t> picks = cheapestChoices(choices, costs, room);
    if (picks.empty()) continue;
    tryPicks(picks);
    for (int round = 0; round < 3 && perLine > 0; ++round) {
      // The two tallest cells of each row at these widths.
      std::vector<std::array<int, 2>> top(rows, {0, 0});
      std::vector<size_t> tallest(rows, n);
      for (size_t r = 0; r < rows; ++r)
        for (size_t i = 0; i < n; ++i) {
          const int e = choices[i].extra(picks[i], r);
          if (e > top[r][0]) top[r][1] = top[r][0], top[r][0] = e, tallest[r] = i;
          else if (e > top[r][1]) top[r][1] = e;
        }
      costs = costsOf([&](size_t i, size_t k) {
        long long extra = 0;
        for (size_t r = 0; r < rows; ++r) extra += std::max(0, choices[i].extra(k, r) - (tallest[r] == i ? top[r][1] : top[r][0]));
        return static_cast<double>(choices[i].broken[k]) + perLine * static_cast<double>(extra);
      });
      std::vector<size_t> again = cheapestChoices(choices, costs, room);
      if (again.empty() || again == picks) break;
      picks = again;
      tryPicks(picks);
    }
  }
  // Room moved between columns: from the fewest breaks, staying within what it takes; from
  // the three layouts that take the least, freely.
  std::vector<std::pair<long long, size_t>> best;
  for (size_t k = 0; k < tried.size(); ++k) best.push_back({worth(table.cost(tried[k])), k});
  std::sort(best.begin(), best.end());
  if (!fewest.empty()) tryPicks(table.improved(fewest, table.cost(fewest)));
  constexpr LayoutCost kAny{std::numeric_limits<long long>::max() / 4, std::numeric_limits<long long>::max() / 4};
  const std::vector<std::vector<size_t>> starts = tried;
  for (size_t k = 0; k < best.size() && k < 3; ++k) tryPicks(table.improved(starts[best[k].second], kAny));

  // The layout that takes the least, lines and cells alike, of those that take no more
  // lines than the one keeping every word whole and, where some do, no more lines and no
  // more cells broken than the fewest breaks.
  const auto within = [](const Layout& l, const std::optional<Layout>& bound, bool cells) {
    return !bound || (l.cost.extraLines <= bound->cost.extraLines && (!cells || l.cost.brokenCells <= bound->cost.brokenCells));
  };
  const Layout* chosen = nullptr;
  for (int strict = 2; strict >= 0 && !chosen; --strict)
    for (const Layout& l : layouts) {
      if (strict >= 1 && !within(l, whole, false)) continue;
      if (strict >= 2 && !within(l, fewestBreaks, true)) continue;
      if (!chosen || std::make_tuple(worth(l.cost), l.cost.brokenCells) <
                         std::make_tuple(worth(chosen->cost), chosen->cost.brokenCells))
        chosen = &l;
    }
  if (!chosen) return false;
  // The room it left given to one column instead, where that takes less.
  Layout taken = *chosen;
  double left = room;
  for (double w : chosen->least) left -= w;
  for (size_t i = 0; i < n && left > 0; ++i) {
    Layout l{chosen->least, {}, chosen->least};
    l.widths[i] += left;
    l.cost = layoutCost(columns, l.widths);
    if (l.cost.extraLines <= taken.cost.extraLines && l.cost.brokenCells <= taken.cost.brokenCells &&
        worth(l.cost) < worth(taken.cost))
      taken = l;
  }
  for (size_t i = 0; i < n; ++i) columns[i].width = taken.widths[i];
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
