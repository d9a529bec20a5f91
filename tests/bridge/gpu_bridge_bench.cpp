// The bridge's costs, compared by hand (no limit is checked here):
// - a full-page upload: a 64 x 32 PSMCT32 host-to-local transfer (one page, 8 KiB) through the GS
//   alone, and the same with the bridge's memory hooks in primary mode (the write-coverage hook
//   with its bookkeeping, and the patch at the end), over a few render targets elsewhere in
//   memory; the hooks' share is the difference;
// - one single draw through the bridge's draw hook on the fast path and on the slow path (a
//   sprite, untextured and textured with the texture current), on a renderer that drops draws;
// - a run of 256 sprites through the draw-run hook;
// - a texture-cache hit (the key and one lookup);
// - XXH3 over all of GS memory, beside `xxhsum -b` run by hand, and the pack name of a 512 x 512
//   PSMCT32 texture (its whole-block form).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/content_hash.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/bridge/texture_pack.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"
#include "tests/support/cpu_reference_renderer.h"
#include "tests/support/gpu_doubles.h"
#include "tests/support/recording_renderer.h"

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
    doubles =
        std::make_unique<testing::ScopedGpuDoubles>([] { return std::make_unique<testing::CpuReferenceRenderer>(); });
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

// A recording renderer whose draws cost nothing: what is timed is the bridge's own work.
class DroppingRenderer : public testing::RecordingRenderer {
 public:
  void DrawTriangles(const ps2gpu::GsDrawState&, const ps2gpu::GsVertex*, u64) override {}
  void DrawTrianglesAgain(const ps2gpu::GsDrawState&, const ps2gpu::GsVertex*, u64) override {}
  void DrawTriangleRun(const ps2gpu::GsDrawState&, const ps2gpu::GsVertex*, u64, u64) override {}
};

// The bridge started on the dropping renderer, a CT32 frame and a 64 x 64 CT32 texture in GS
// memory; the draw hook's last call kept, with its vertices.
struct DrawBench {
  std::unique_ptr<testing::ScopedGpuDoubles> doubles;
  DroppingRenderer* renderer = nullptr;
  gs::Gs::DrawCall call{};
  std::vector<gs::Vertex> vertices;

  explicit DrawBench(bool textured) {
    testing::ResetRuntime();
    doubles = std::make_unique<testing::ScopedGpuDoubles>([this] {
      auto r = std::make_unique<DroppingRenderer>();
      renderer = r.get();
      return std::unique_ptr<ps2gpu::GsRenderer>(std::move(r));
    });
    testing::OutputCapture quiet;
    StartGpuRenderer(nullptr, kGpuPrimary, false);
    namespace dk = testing::draw_kit;
    gs::Gs& g = gs::TheGs();
    dk::Regs({{0x4C, dk::Frame(0, 10)}, {0x40, dk::Scissor(0, 639, 0, 447)}, {0x18, 0}, {0x47, 0},
              {0x4E, 1ull << 32}, {0x06, dk::Tex0(0x2000, 1, 0, 6, 6)}});
    g.draw_hook = [this](const gs::Gs::DrawCall& c) {
      call = c;
      vertices.assign(c.vertices, c.vertices + c.count);
      call.vertices = vertices.data();
      bridge::OnDraw(c);
    };
    dk::Sprite(10, 10, 74, 74, dk::Rgba(128, 128, 128, 128), dk::Prim(6, false, textured, false, false, true));
    g.draw_hook = bridge::OnDraw;
    renderer->Clear();
  }
};

// Arg 0: the fast path; 1: the slow path, untextured; 2: the slow path, textured (a cache hit).
void BM_SingleDraw(benchmark::State& state) {
  const bool slow = state.range(0) != 0;
  DrawBench bench(state.range(0) == 2);
  u32 n = 0;
  const u64 draws = bridge::g_draws;
  for (auto _ : state) {
    if (slow) ++bridge::g_mutations;
    bridge::OnDraw(bench.call);
    if (++n == 1024) {
      n = 0;
      bench.renderer->Clear();
    }
  }
  state.counters["draws"] =
      benchmark::Counter(static_cast<double>(bridge::g_draws - draws), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == 0 ? "fast path" : state.range(0) == 1 ? "slow path" : "slow path, textured");
}
BENCHMARK(BM_SingleDraw)->Arg(0)->Arg(1)->Arg(2);

// A run of 256 untextured sprites through the draw-run hook, the single draws' translation reused
// (one DrawTriangleRun); items are primitives.
void BM_DrawRun(benchmark::State& state) {
  DrawBench bench(false);
  std::vector<gs::Vertex> vertices;
  for (u32 i = 0; i < 256; ++i) {
    for (u32 k = 0; k < 2; ++k) {
      gs::Vertex v = bench.vertices[k];
      v.x += static_cast<float>(i % 8), v.y += static_cast<float>(i / 64);
      vertices.push_back(v);
    }
  }
  const gs::Gs::DrawCall& c = bench.call;
  const gs::Gs::DrawRunCall run{c.prim, c.context, c.texa, vertices.data(), 2, 256, c.fogcol, c.pabe, c.serial};
  bridge::OnDrawRun(run);  // the translation made for the run's rows
  u32 n = 0;
  for (auto _ : state) {
    bridge::OnDrawRun(run);
    if (++n == 1024) {
      n = 0;
      bench.renderer->Clear();
    }
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_DrawRun);

void BM_TextureCacheHit(benchmark::State& state) {
  DrawBench bench(true);
  bridge::Bridge& b = *bridge::g_bridge;
  const gs::Context& context = *bench.call.context;
  for (auto _ : state) benchmark::DoNotOptimize(bridge::CachedTexture(b, context, bench.call.texa, 64, 64, 1));
}
BENCHMARK(BM_TextureCacheHit);

void BM_ContentHash(benchmark::State& state) {
  std::vector<u8> memory(gs::kMemoryBytes);
  for (u32 i = 0; i < memory.size(); ++i) memory[i] = static_cast<u8>(i * 2654435761u >> 13);
  for (auto _ : state) benchmark::DoNotOptimize(ContentHash(memory.data(), memory.size()));
  state.SetBytesProcessed(state.iterations() * memory.size());
}
BENCHMARK(BM_ContentHash);

void BM_NameOf(benchmark::State& state) {
  gs::Memory memory;
  for (u32 i = 0; i < gs::kMemoryBytes; ++i) memory.Data()[i] = static_cast<u8>(i * 2654435761u >> 13);
  const u64 tex0 = testing::draw_kit::Tex0(0, 8, 0, 9, 9);
  std::vector<u32> clut(256);
  for (auto _ : state) benchmark::DoNotOptimize(texture_pack::NameOf(memory, tex0, 0, 0, clut.data()));
  state.SetBytesProcessed(state.iterations() * 512 * 512 * 4);
}
BENCHMARK(BM_NameOf);

}  // namespace
}  // namespace zo2zori

BENCHMARK_MAIN();
