// The harness of the callgrind count programs (tests/perf/perf_counts.cpp and the
// tests/*_perf_counts.cpp programs). A scenario sets itself up, warms up and measures exactly its
// loop with Measure, which turns callgrind's collection on around it (run the program under
// valgrind --tool=callgrind --collect-atstart=no; tests/perf/callgrind.py does). Main runs the
// scenario named on the command line and prints its one line:
//
//   <scenario> operations <n> allocations <operator new calls inside the measured part>
//
// The programs link tests/support/allocations.cpp for the allocation count.
#pragma once

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "tests/support/allocations.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::perf {

struct Measured {
  u64 operations;
  u64 allocations;
};

// The measured part is loop(), which returns the number of operations it made.
template <typename Loop>
Measured Measure(Loop loop) {
  const u64 before = Allocations();
  CALLGRIND_TOGGLE_COLLECT;
  const u64 operations = loop();
  CALLGRIND_TOGGLE_COLLECT;
  return {operations, Allocations() - before};
}

// The measured part is loop(), which makes the given number of operations.
template <typename Loop>
Measured Measure(u64 operations, Loop loop) {
  const u64 before = Allocations();
  CALLGRIND_TOGGLE_COLLECT;
  loop();
  CALLGRIND_TOGGLE_COLLECT;
  return {operations, Allocations() - before};
}

struct Scenario {
  const char* name;
  Measured (*run)();
};

// Runs the scenario argv[1] names and prints its line; a usage line and status 2 for anything else.
inline int Main(int argc, char** argv, std::initializer_list<Scenario> scenarios) {
  if (argc == 2) {
    for (const Scenario& s : scenarios) {
      if (std::strcmp(argv[1], s.name) != 0) continue;
      const Measured m = s.run();
      std::printf("%s operations %llu allocations %llu\n", s.name, static_cast<unsigned long long>(m.operations),
                  static_cast<unsigned long long>(m.allocations));
      return 0;
    }
    std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
  }
  std::fprintf(stderr, "usage: %s ", argv[0]);
  const char* separator = "";
  for (const Scenario& s : scenarios) {
    std::fprintf(stderr, "%s%s", separator, s.name);
    separator = "|";
  }
  std::fputc('\n', stderr);
  return 2;
}

}  // namespace zo2zori::testing::perf
