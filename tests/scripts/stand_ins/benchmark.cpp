// A stand-in for a benchmark of bench/, for the tests of the small benchmark run
// (bench/run_small.cmake). As a benchmark there does, it prints its figure beside its floor,
// then runs a Google benchmark, named as bench_connection_test names its own (no "BM_"),
// reported in milliseconds; --size=N is taken and ignored. TX_PLANT plants a fault:
//   red          it ends with an error after its figure
//   no-figure    it prints no figure of its own: the Google benchmark's lines alone
//   failed-step  its figure is that of a step that failed (negative)
//   error        the Google benchmark reports an error
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* plant = std::getenv("TX_PLANT");
  const std::string what = plant ? plant : "";
  if (what != "no-figure") {
    std::printf("A stand-in step, median of 3 rounds:\n");
    std::printf("  floor (nothing done):  %8.3f ms\n", 0.125);
    std::printf("  the step:              %8.3f ms  (ratio %.2f)\n\n", what == "failed-step" ? -1.0 : 0.25, 2.0);
  }
  std::fflush(stdout);
  if (what == "red") return 3;

  int kept = 1;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--size=", 7) != 0) argv[kept++] = argv[i];
  argc = kept;
  benchmark::RegisterBenchmark("open+query", [what](benchmark::State& s) {
    for (auto _ : s) {
      if (what == "error") {
        s.SkipWithError("planted failure");
        break;
      }
      benchmark::DoNotOptimize(what.size());
    }
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
