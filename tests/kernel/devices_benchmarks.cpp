// Timings by hand of the VIF1 worker's queue and of DMA channel starts (figures, not limits; the
// limits are tests/kernel/devices_perf_check.py's instruction counts). The jobs-per-second figure of
// Vif1Run is the one to watch: the worker must take at least 1,000,000 empty jobs a second.
#include <benchmark/benchmark.h>

#include "host/kernel/devices.h"
#include "host/kernel/vif1_worker.h"
#include "zo2zori/memory.h"

namespace {

void Empty() {}

// A GIF start of one 2-quadword packet, without the worker (arg 0) or with it (arg 1, joined each
// time, so that the figure includes waking the worker). First: the worker, once started, stays.
void BM_GifChannelStart(benchmark::State& state) {
  zo2zori::Memory& m = zo2zori::GuestMemory();
  static bool installed = false;
  if (!installed) {
    zo2zori::InstallDevices();
    installed = true;
  }
  if (state.range(0) != 0) zo2zori::StartVif1Worker();
  const u32 packet[8] = {0x8001, 0x10000000, 0xF, 0, 1, 2, 3, 4};
  for (u32 i = 0; i < 8; ++i) m.Write(0x100000 + 4 * i, packet[i], 4);
  for (auto _ : state) {
    m.Write(0x1000A010, 0x100000, 4);
    m.Write(0x1000A020, 2, 4);
    m.Write(0x1000A000, 0x101, 4);
    zo2zori::JoinVif1();
  }
}
BENCHMARK(BM_GifChannelStart)->Arg(0)->Arg(1);

// Empty jobs through the queue to the running worker; the join at the end is part of the time.
void BM_Vif1RunEmptyJobs(benchmark::State& state) {
  zo2zori::StartVif1Worker();
  constexpr int kBatch = 10000;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) zo2zori::Vif1Run(Empty);
    zo2zori::JoinVif1();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Vif1RunEmptyJobs)->UseRealTime();

void BM_JoinWithNothingQueued(benchmark::State& state) {
  zo2zori::StartVif1Worker();
  zo2zori::JoinVif1();
  for (auto _ : state) zo2zori::JoinVif1("read", 0x10003020);
}
BENCHMARK(BM_JoinWithNothingQueued);

}  // namespace

BENCHMARK_MAIN();
