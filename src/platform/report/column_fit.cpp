#include "platform/report/column_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace platform {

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
  // Each column from its widest piece up to its width on one line (no wider than the
  // screen's); the room over the pieces to the columns nearest to one line first.
  const size_t n = columns.size();
  std::vector<double> widths(n), oneLine(n);
  for (size_t i = 0; i < n; ++i) {
    const FittedColumn& c = columns[i];
    widths[i] = std::max(0.0, c.word);
    const double line = c.need > 0 ? c.need : std::numeric_limits<double>::infinity();
    oneLine[i] = std::max(widths[i], std::min(std::max(c.width, c.word), line));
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

PageFit fitColumnsToPage(double fontSize, TableGaps gaps, double available,
                         const std::function<std::vector<FittedColumn>(double fontSize)>& measure) {
  const double narrowest = std::min(gaps.width, kNarrowestPrintedGap);
  const auto at = [&](double size, std::vector<FittedColumn> columns) -> std::optional<PageFit> {
    for (double gap : {gaps.width, narrowest})
      if (std::vector<FittedColumn> fitted = columns; fitColumnWidths(fitted, gap * gaps.count, available))
        return PageFit{true, size, gap, std::move(fitted)};
    return std::nullopt;
  };
  PageFit atScreen{false, fontSize, gaps.width, measure(fontSize)};
  if (std::optional<PageFit> fit = at(fontSize, atScreen.columns)) return *fit;
  // Half points smaller each time, down to the smallest letters paper allows.
  for (double size = std::ceil(fontSize * 2 - 1) / 2; size >= kSmallestPrintedFont; size -= 0.5)
    if (std::optional<PageFit> fit = at(size, measure(size))) return *fit;
  for (FittedColumn& c : atScreen.columns) c.width = std::max(c.width, c.word);
  return atScreen;
}

}  // namespace platform
