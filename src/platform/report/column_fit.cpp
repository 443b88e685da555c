#include "platform/report/column_fit.h"

#include <algorithm>

namespace platform {

bool fitColumnWidths(std::vector<FittedColumn>& columns, double gaps, double available) {
  double kept = gaps, total = gaps;
  std::vector<double> free, floors;  // each changeable width, no wider than its texts; its word
  for (const FittedColumn& c : columns) {
    const double w = std::max(0.0, c.width);
    total += w;
    if (c.fixed) {
      kept += w;
      continue;
    }
    free.push_back(c.need > 0 ? std::min(w, c.need) : w);
    floors.push_back(std::min(free.back(), std::max(0.0, c.word)));
  }
  if (total <= available) return true;
  const double room = available - kept;
  if (free.empty() || room < kNarrowestFittedColumn * static_cast<double>(free.size())) return false;

  // The largest limit at which the widths, each at most the limit but no less than its
  // floor, fill no more than the room.
  auto limitFor = [&](const std::vector<double>& widths, const std::vector<double>& least) {
    auto taken = [&](double limit) {
      double sum = 0;
      for (size_t i = 0; i < widths.size(); ++i) sum += std::max(least[i], std::min(widths[i], limit));
      return sum;
    };
    double lo = 0, hi = *std::max_element(widths.begin(), widths.end());
    if (taken(hi) <= room) return hi;
    for (int step = 0; step < 60; ++step) {
      const double mid = (lo + hi) / 2;
      (taken(mid) <= room ? lo : hi) = mid;
    }
    return lo;
  };
  // First the words: where they cannot all stay whole, the widest words break first.
  const std::vector<double> none(free.size(), 0.0);
  const double wordLimit = limitFor(floors, none);
  for (double& f : floors) f = std::min(f, wordLimit);
  std::vector<double> widths = floors;
  if (std::all_of(columns.begin(), columns.end(), [](const FittedColumn& c) { return c.fixed || c.need > 0; })) {
    // Then the lines, each column's known: the room left goes to the columns it puts on
    // one line, the nearest to it first (the longest texts wrap).
    double left = room;
    for (double f : floors) left -= f;
    std::vector<size_t> order(free.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return free[a] - floors[a] < free[b] - floors[b]; });
    for (size_t i : order) {
      const double more = std::clamp(free[i] - floors[i], 0.0, std::max(0.0, left));
      widths[i] += more;
      left -= more;
    }
  } else {
    // Not knowing them: every width above one limit comes down to it.
    const double limit = limitFor(free, floors);
    for (size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(floors[i], std::min(free[i], limit));
  }
  size_t k = 0;
  for (FittedColumn& c : columns)
    if (!c.fixed) c.width = widths[k++];
  return true;
}

}  // namespace platform
