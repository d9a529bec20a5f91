// The bridge's cost on a full-page upload: a 64 x 32 PSMCT32 host-to-local transfer (one page,
// 8 KiB) through the GS alone, and the same with the bridge's memory hooks in primary mode (the
// write-coverage hook with its bookkeeping, and the patch at the end), over a few render targets
// elsewhere in memory. The hooks' share is the difference; compare by hand (no limit is checked
// here).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/bridge.h"
#include "host/gs/gpu_bridge.h"
#include "host/gs/gs.h"
#include "tests/support/capture.h"
#include "tests/support/cpu_reference_renderer.h"
#include "tests/support/gpu_doubles.h"

namespace zo2zori {
namespace {

void Upload(gs::Gs& g, const std::vector<u8>& page, u32 dbp) {
  g.WriteRegister(0x50, static_cast<u64>(dbp) << 32 | 1ull << 48);  // DBW 1, PSMCT32
  g.WriteRegister(0x51, 0);
  g.WriteRegister(0x52, 64 | 32ull << 32);
  g.WriteRegister(0x53, 0);
  g.TransferBlock(page.data(), static_cast<u32>(page.size() / 16));
}

void BM_PageUpload(benchmark::State& state) {
  testing::ResetRuntime();
  std::unique_ptr<testing::ScopedGpuDoubles> doubles;
  if (state.range(0) != 0) {
    doubles = std::make_unique<testing::ScopedGpuDoubles>([] { return std::make_unique<testing::CpuReferenceRenderer>(); });
    testing::OutputCapture quiet;
    StartGpuRenderer(nullptr, kGpuPrimary, false);
    // Targets elsewhere: two colour targets drawn, a depth buffer, a 16-bit target.
    bridge::Bridge& b = *bridge::g_bridge;
    for (u32 bp : {0u, 40u}) {
      bridge::Owned& t = bridge::Use(b, bp, 10, 0, false, 640, 512, 448, true);
      bridge::Drew(b, t, 0, 640, 448, 0);
    }
    bridge::Use(b, 200, 10, 0x31, true, 640, 512, 448, true);
    bridge::Use(b, 300, 5, 2, false, 320, 1024, 256, true);
  }
  gs::Gs& g = gs::TheGs();
  std::vector<u8> page(8192);
  for (u32 i = 0; i < page.size(); ++i) page[i] = static_cast<u8>(i * 131);
  for (auto _ : state) {
    Upload(g, page, 480 * 32);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * page.size());
  state.SetLabel(state.range(0) != 0 ? "with the bridge's hooks" : "the GS alone");
}
BENCHMARK(BM_PageUpload)->Arg(0)->Arg(1);

}  // namespace
}  // namespace zo2zori

BENCHMARK_MAIN();
