// Google Benchmark programs of the block runner's cache hit and the two DMA walkers, for looking
// at timings by hand:
//   vu_benchmarks [--benchmark_filter=REGEX]
// The checked figures are the instruction counts of vu_perf_counts.cpp; timings are never checked.
#include <benchmark/benchmark.h>

#include "host/vu/dma.h"
#include "tests/vu/vu_perf_scenarios.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace {

using zo2zori::Vu;
using zo2zori::VuRunState;
using zo2zori::testing::vu_perf::kRow;
using zo2zori::testing::vu_perf::LoadEndProgram;

void RunCompiledCacheHit(benchmark::State& state) {
  static const bool registered = (zo2zori::RegisterVuProgram(&kRow), true);
  (void)registered;
  Vu& vu = zo2zori::Vu1();
  LoadEndProgram();
  for (auto _ : state) {
    VuRunState rs;
    rs.pc = 0x2000;
    benchmark::DoNotOptimize(vu.RunCompiled(rs, 0x1000000));
  }
}
BENCHMARK(RunCompiledCacheHit);

constexpr u32 kTags = 1024;
constexpr u32 kChainAt = 0x100000;

// A chain of cnt tags of QWC quadwords, the tag transfer on, into a sink that only looks at each
// piece (the walkers' own costs; a consumer's work comes on top of both).
void Walk(benchmark::State& state, bool fast) {
  const u32 qwc = static_cast<u32>(state.range(0));
  zo2zori::Memory& m = zo2zori::GuestMemory();
  for (u32 t = 0; t < kTags; ++t) {
    const u32 at = kChainAt + t * (16 + 16 * qwc);
    m.Write(at, (t + 1 < kTags ? 0x10000000u : 0x70000000u) | qwc, 4);
    m.Write(at + 4, 0, 4);
  }
  u64 sum = 0;
  const zo2zori::DmaSink sink = [&](const u32* words, u32 count, u32) { sum += words[count - 1] + count; };
  for (auto _ : state) {
    zo2zori::DmaChannelState ch{0x44, 0, 0, kChainAt, 0, 0};
    benchmark::DoNotOptimize(fast ? zo2zori::SendDmaBlocks(ch, sink, 65536, true)
                                  : zo2zori::SendDmaBlocksReference(ch, sink, 65536, true));
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kTags);
}

void DmaFastWalker(benchmark::State& state) { Walk(state, true); }
void DmaReferenceWalker(benchmark::State& state) { Walk(state, false); }
BENCHMARK(DmaFastWalker)->Arg(0)->Arg(2)->Arg(8);
BENCHMARK(DmaReferenceWalker)->Arg(0)->Arg(2)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
