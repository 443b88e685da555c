#pragma once
// The median time of a step run several times, in milliseconds, for the benchmarks that
// print their result beside a baseline. A step that returns false stops the measure (-1).
//
// A figure and its floor are measured in the same rounds: interleavedMs takes every step
// once per round, in turn, so that the machine's load weighs on each alike and their
// ratio holds still while the load changes.
//
//   const auto [bare, program] = interleavedMs(9, bareStatement, [&] { return run(f); });
#include <QElapsedTimer>
#include <algorithm>
#include <array>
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

// The medians of several steps over `rounds` rounds, each round taking every step once, in
// the order given; -1 for a step that failed in any round.
template <typename... F>
std::array<double, sizeof...(F)> interleavedMs(int rounds, F&&... steps) {
  std::array<std::vector<double>, sizeof...(F)> t;
  for (int r = 0; r < rounds; ++r) {
    size_t i = 0;
    ((t[i++].push_back(medianMs(steps, 1))), ...);
  }
  std::array<double, sizeof...(F)> m{};
  for (size_t i = 0; i < t.size(); ++i) m[i] = medianOf(t[i]);
  return m;
}
