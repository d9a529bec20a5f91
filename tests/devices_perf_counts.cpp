// Deterministic cost figures of the VIF1 worker's queue and of DMA channel starts, counted by
// callgrind (run under valgrind --tool=callgrind --collect-atstart=no; tests/devices_perf_check.py
// does). Each scenario prints one line:
//
//   <scenario> operations <n> allocations <operator new calls inside the measured part>
//
// Scenarios:
//   vif1-run        empty jobs through Vif1Run to the running worker, then one join; operations
//                   are jobs (the worker's side of each job is counted too)
//   join-empty      JoinVif1 with the worker running and nothing queued; operations are joins
//   gif-start       GIF channel starts (normal mode, one 2-quadword packet) handed to the
//                   worker, each followed by a join; operations are starts
//   gif-start-sync  the same starts without the worker, sent to the GS inside the write
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/devices.h"
#include "host/vif1_worker.h"
#include "tests/support/allocations.h"
#include "zo2zori/memory.h"

namespace {

struct Measured {
  u64 operations;
  u64 allocations;
};

template <typename Loop>
Measured Measure(Loop loop) {
  const u64 before = zo2zori::testing::Allocations();
  CALLGRIND_TOGGLE_COLLECT;
  const u64 operations = loop();
  CALLGRIND_TOGGLE_COLLECT;
  return {operations, zo2zori::testing::Allocations() - before};
}

void Empty() {}

Measured Vif1RunEmpty() {
  zo2zori::StartVif1Worker();
  for (int i = 0; i < 20000; ++i) zo2zori::Vif1Run(Empty);
  zo2zori::JoinVif1();
  constexpr u64 kJobs = 200000;
  return Measure([] {
    for (u64 i = 0; i < kJobs; ++i) zo2zori::Vif1Run(Empty);
    zo2zori::JoinVif1();
    return kJobs;
  });
}

Measured JoinEmpty() {
  zo2zori::StartVif1Worker();
  zo2zori::Vif1Run(Empty);
  zo2zori::JoinVif1();
  constexpr u64 kJoins = 100000;
  return Measure([] {
    for (u64 i = 0; i < kJoins; ++i) zo2zori::JoinVif1("read", 0x10003020);
    return kJoins;
  });
}

// A GIF packet of one NOP register at 0x100000, sent by normal-mode GIF starts.
Measured GifStarts(bool worker) {
  zo2zori::Memory& m = zo2zori::GuestMemory();
  zo2zori::InstallDevices();
  if (worker) zo2zori::StartVif1Worker();
  const u32 packet[8] = {0x8001, 0x10000000, 0xF, 0, 1, 2, 3, 4};
  for (u32 i = 0; i < 8; ++i) m.Write(0x100000 + 4 * i, packet[i], 4);
  const auto start = [&m] {
    m.Write(0x1000A010, 0x100000, 4);
    m.Write(0x1000A020, 2, 4);
    m.Write(0x1000A000, 0x101, 4);
    zo2zori::JoinVif1();
  };
  for (int i = 0; i < 200; ++i) start();
  constexpr u64 kStarts = 2000;
  return Measure([&] {
    for (u64 i = 0; i < kStarts; ++i) start();
    return kStarts;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s vif1-run|join-empty|gif-start|gif-start-sync\n", argv[0]);
    return 2;
  }
  const std::string scenario = argv[1];
  Measured m;
  if (scenario == "vif1-run") {
    m = Vif1RunEmpty();
  } else if (scenario == "join-empty") {
    m = JoinEmpty();
  } else if (scenario == "gif-start") {
    m = GifStarts(true);
  } else if (scenario == "gif-start-sync") {
    m = GifStarts(false);
  } else {
    std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
    return 2;
  }
  std::printf("%s operations %llu allocations %llu\n", scenario.c_str(), static_cast<unsigned long long>(m.operations),
              static_cast<unsigned long long>(m.allocations));
  return 0;
}
