// Deterministic cost figures of the VIF1 worker's queue and of DMA channel starts, counted by
// callgrind (tests/perf/measure.h; tests/kernel/devices_perf_check.py runs them).
//
// Scenarios:
//   vif1-run        empty jobs through Vif1Run to the running worker, then one join; operations
//                   are jobs (the worker's side of each job is counted too)
//   join-empty      JoinVif1 with the worker running and nothing queued; operations are joins
//   gif-start       GIF channel starts (normal mode, one 2-quadword packet) handed to the
//                   worker, each followed by a join; operations are starts
//   gif-start-sync  the same starts without the worker, sent to the GS inside the write
#include "host/kernel/devices.h"
#include "host/kernel/vif1_worker.h"
#include "tests/perf/measure.h"
#include "zo2zori/memory.h"

namespace {

using zo2zori::testing::perf::Measure;
using zo2zori::testing::perf::Measured;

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
  return zo2zori::testing::perf::Main(argc, argv, {{"vif1-run", Vif1RunEmpty},
                                                   {"join-empty", JoinEmpty},
                                                   {"gif-start", [] { return GifStarts(true); }},
                                                   {"gif-start-sync", [] { return GifStarts(false); }}});
}
