// Decode throughput of a PACKED triangle stream through the GS ring, in GIF words per second:
// the GS thread alone, split mode (decode thread and GS thread), the GS thread with draw runs,
// and decoding on the producer (no thread). Every draw goes to a counting hook, as with the GPU
// drawing in the software rasteriser's place.
#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs.h"

namespace zo2zori {
namespace {

std::vector<u32> TriangleStream(u32 loops) {
  std::vector<u32> w;
  const u64 tag = loops | 1ull << 15 | 1ull << 46 | 0x1Bull << 47 | 3ull << 60;
  const u64 regs = 0x1 | 0x2 << 4 | 0x5 << 8;
  w.insert(w.end(), {static_cast<u32>(tag), static_cast<u32>(tag >> 32), static_cast<u32>(regs), 0});
  for (u32 i = 0; i < loops; ++i) {
    w.insert(w.end(), {i & 0xFF, (i >> 3) & 0xFF, 0x40, 0x80});                       // RGBAQ
    w.insert(w.end(), {0x3F000000, 0x3E800000, 0x3F800000, 0});                       // ST, Q
    w.insert(w.end(), {0x8000 + (i % 640) * 16, 0x8000 + (i % 448) * 16, 0x1000 + i, 0});  // XYZ2
  }
  return w;
}

enum Mode { kSingle, kSplit, kSingleRuns, kInline };

void PackedTriangles(benchmark::State& state, Mode mode) {
  testing::ResetRuntime();
  testing::SetGsSplit(mode == kSplit ? 1 : 0);
  gs::Gs& g = gs::TheGs();
  g.software_drawing = false;
  std::atomic<u64> prims{0};
  g.draw_hook = [&](const gs::Gs::DrawCall&) { prims.fetch_add(1, std::memory_order_relaxed); };
  if (mode == kSingleRuns) {
    g.draw_run_hook = [&](const gs::Gs::DrawRunCall& c) { prims.fetch_add(c.prims, std::memory_order_relaxed); };
  }
  if (mode != kInline) StartGsThread();
  const std::vector<u32> stream = TriangleStream(3000);
  // 32 packets (about 1.2 million words) between syncs, so that the threads run as a pipeline.
  constexpr int kPackets = 32;
  for (auto _ : state) {
    for (int i = 0; i < kPackets; ++i) GsWords(3, stream.data(), static_cast<u32>(stream.size()), 0xFFFFFFFF);
    SyncGs();
  }
  StopGsThread();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPackets * static_cast<int64_t>(stream.size()));
  state.counters["triangles"] = static_cast<double>(prims.load());
  testing::ResetRuntime();
}

BENCHMARK_CAPTURE(PackedTriangles, single, kSingle)->UseRealTime();
BENCHMARK_CAPTURE(PackedTriangles, split, kSplit)->UseRealTime();
BENCHMARK_CAPTURE(PackedTriangles, single_draw_runs, kSingleRuns)->UseRealTime();
BENCHMARK_CAPTURE(PackedTriangles, inline, kInline)->UseRealTime();

}  // namespace
}  // namespace zo2zori

BENCHMARK_MAIN();
