#pragma once
// The size a benchmark runs at: its full size (the one its figures are quoted at), or the
// one given as --size=N. CI runs every benchmark at a small size through ctest
// (bench/CMakeLists.txt), so that none breaks unseen. The argument is taken out of argv
// before anything else reads it, so that Google benchmark's own flags still parse: call
// it before the QApplication is made.
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline int benchSize(int& argc, char** argv, int fullSize) {
  int size = fullSize;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--size=", 7) == 0) {
      size = std::atoi(argv[i] + 7);
      if (size <= 0) {
        std::fprintf(stderr, "--size wants a positive number, not \"%s\"\n", argv[i] + 7);
        std::exit(2);
      }
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return size;
}
