#pragma once
// The median time of a step run several times, in milliseconds, for the benchmarks that
// print their result beside a baseline. A step that returns false stops the measure (-1).
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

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
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}
