#pragma once
// The median time of a step run several times, in milliseconds, for the benchmarks that
// print their result beside a baseline. A step that returns false stops the measure (-1).
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

// The median of times gathered round by round; -1 when any round failed (-1) or none ran.
inline double medianOf(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return t.empty() || t.front() < 0 ? -1.0 : t[t.size() / 2];
}

template <typename F>
double medianMs(F f, int runs) {
  std::vector<double> t;
  t.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    if (!f()) return -1;
    t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return medianOf(t);
}
