// Deterministic cost figures of the block runner and the DMA walkers, counted by callgrind
// (tests/perf/measure.h; tests/vu/vu_perf_check.py runs them).
//
// Scenarios:
//   run-compiled    Vu::RunCompiled entering a one-block program from the per-pc cache;
//                   operations are runs
//   dma-fast        SendDmaBlocks (the fast walker) over a chain of cnt tags of 2 quadwords with
//                   the tag transfer on, into a sink that looks at each piece; operations are tags
//   dma-reference   the same chain through SendDmaBlocksReference
#include <cstdio>
#include <cstdlib>

#include "host/vu/dma.h"
#include "tests/perf/measure.h"
#include "tests/vu/vu_perf_scenarios.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace {

using zo2zori::DmaChannelState;
using zo2zori::DmaOutcome;
using zo2zori::Vu;
using zo2zori::VuRunState;
using zo2zori::testing::vu_perf::kRow;
using zo2zori::testing::vu_perf::LoadEndProgram;

using zo2zori::testing::perf::Measure;
using zo2zori::testing::perf::Measured;

Measured RunCompiled() {
  zo2zori::RegisterVuProgram(&kRow);
  Vu& vu = zo2zori::Vu1();
  LoadEndProgram();
  VuRunState first;
  first.pc = 0x2000;
  if (!vu.RunCompiled(first, 0x1000000) || first.stop != 1) {
    std::fputs("the program did not run\n", stderr);
    std::exit(1);
  }
  constexpr u64 kRuns = 10000;
  return Measure([&] {
    for (u64 i = 0; i < kRuns; ++i) {
      VuRunState rs;
      rs.pc = 0x2000;
      vu.RunCompiled(rs, 0x1000000);
    }
    return kRuns;
  });
}

constexpr u32 kTags = 1024;
constexpr u32 kChainAt = 0x100000;

void LayChain() {
  zo2zori::Memory& m = zo2zori::GuestMemory();
  for (u32 t = 0; t < kTags; ++t) {
    const u32 at = kChainAt + t * 48;
    m.Write(at, (t + 1 < kTags ? 0x10000000u : 0x70000000u) | 2, 4);  // cnt, the last one end
    m.Write(at + 4, 0, 4);
    for (u32 i = 2; i < 12; ++i) m.Write(at + 4 * i, t * 16 + i, 4);
  }
}

Measured Dma(bool fast) {
  LayChain();
  // The sink does the least a consumer does (it looks at the piece), so that the walkers' own
  // costs are compared.
  u64 calls = 0;
  u64 sum = 0;
  const zo2zori::DmaSink sink = [&](const u32* words, u32 count, u32) {
    ++calls;
    sum += words[count - 1] + count;
  };
  constexpr int kWalks = 20;
  u64 tags = 0;
  const Measured m = Measure([&] {
    for (int w = 0; w < kWalks; ++w) {
      DmaChannelState ch{0x44, 0, 0, kChainAt, 0, 0};  // chain mode, tag transfer on
      const DmaOutcome out =
          fast ? zo2zori::SendDmaBlocks(ch, sink, 65536, true) : zo2zori::SendDmaBlocksReference(ch, sink, 65536, true);
      tags += out.tags;
    }
    return tags;
  });
  if (tags != u64{kTags} * kWalks || (fast && calls != tags)) {
    std::fprintf(stderr, "%llu tags, %llu sink calls\n", static_cast<unsigned long long>(tags),
                 static_cast<unsigned long long>(calls));
    std::exit(1);
  }
  std::fprintf(stderr, "sum %llu\n", static_cast<unsigned long long>(sum));
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  return zo2zori::testing::perf::Main(argc, argv, {{"run-compiled", RunCompiled},
                                                   {"dma-fast", [] { return Dma(true); }},
                                                   {"dma-reference", [] { return Dma(false); }}});
}
