// The renderer's creation and its draw shaders on the driver (figures, not limits; lavapipe
// shares the CPU with the benchmark):
//   BM_Init                      CreateGsRenderer and teardown on a fresh pipeline cache
//   BM_PipelineLookups           hit/lookup: the one-entry cache over a steady frame of batches
//                                (runs of one key, as consecutive batches of one state class)
//   BM_RigDraw/0 and /1          a full 512 x 512 textured, fogged draw through the all-features
//                                pipeline (0) and the one specialised for it (1); vs_all is /1 over /0
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gpu/vulkan_gpu.h"
#include "gpu/vulkan_gs_renderer.h"
#include "tests/gpu/bench_device.h"
#include "tests/gpu/shader_rig.h"

namespace ps2gpu {
namespace {

double g_all_features_ns = 0;

void BM_Init(benchmark::State& state) {
  VulkanGpu* gpu = testing::BenchGpu(state);
  if (gpu == nullptr) return;
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<GsRenderer> renderer = CreateGsRenderer(*gpu, &error);
    if (renderer == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}
BENCHMARK(BM_Init)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PipelineLookups(benchmark::State& state) {
  VulkanGpu* gpu = testing::BenchGpu(state);
  if (gpu == nullptr) return;
  std::string error;
  std::unique_ptr<GsRenderer> made = CreateGsRenderer(*gpu, &error);
  auto* r = dynamic_cast<VulkanGsRenderer*>(made.get());
  if (r == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  // One frame: 120 batches in runs over six keys (opaque, blended, alpha-tested, fogged, HUD, sky).
  const u32 kKeys[6] = {0x0FFF0000u & ~(0x1u << 16), (0x0FFF0000u & ~(0x9u << 16)) | 0x89u,
                        0x0FFF0000u & ~(0x101u << 16), 0x0FFF0000u & ~(0x81u << 16),
                        (0x0FFF0000u & ~(0x1u << 16)) | 0x1000u, 0x0FFF0000u};
  const int kRuns[][2] = {{0, 30}, {2, 12}, {0, 18}, {3, 14}, {1, 9}, {0, 11}, {4, 16}, {5, 4}, {1, 6}};
  for (u32 key : kKeys) r->PipelineFor(key);  // warm: every key made once
  u64 lookups = 0, hits = 0;
  for (auto _ : state) {
    for (const auto& run : kRuns) {
      for (int i = 0; i < run[1]; ++i) {
        const u32 key = kKeys[run[0]];
        hits += key == r->last_key && r->last_pipeline != VK_NULL_HANDLE ? 1 : 0;
        ++lookups;
        benchmark::DoNotOptimize(r->PipelineFor(key));
      }
    }
  }
  state.counters["hit/lookup"] = static_cast<double>(hits) / static_cast<double>(lookups);
}
BENCHMARK(BM_PipelineLookups);

void BM_RigDraw(benchmark::State& state) {
  VulkanGpu* gpu = testing::BenchGpu(state);
  if (gpu == nullptr) return;
  std::string error;
  std::unique_ptr<GsRenderer> made = CreateGsRenderer(*gpu, &error);
  auto* r = dynamic_cast<VulkanGsRenderer*>(made.get());
  if (r == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    testing::ShaderRig rig(*r, 512, 512);
    std::vector<u32> texels(64 * 64);
    for (u32 i = 0; i < texels.size(); ++i) texels[i] = i * 2654435761u;
    const testing::RigTexture& tex = rig.MakeTexture(64, 64, texels);
    testing::RigDraw draw;
    draw.texture = &tex;
    draw.params.textured = 1;
    draw.params.tfx = 0;
    draw.params.tcc = 1;
    draw.params.bilinear = 1;
    draw.params.tw = draw.params.th = 64;
    draw.params.image_size = 64 | 64 << 16;
    draw.params.fge = 1;
    draw.params.fogcol = 0x00406080u;
    draw.fog = 100;
    draw.sx = 1.0f / 256;
    draw.ty = 1.0f / 256;
    // Specialised: texture, bilinear and fog only.
    const u32 used = 0x1u | 0x8u | 0x80u;
    draw.key = state.range(0) == 1 ? (~used & 0xFFFu) << 16 : 0;
    rig.Run({draw});  // compiles the pipeline
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) rig.Run({draw});
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    if (state.range(0) == 0) g_all_features_ns = ns;
    if (state.range(0) == 1 && g_all_features_ns > 0) state.counters["vs_all"] = ns / g_all_features_ns;
  }
}
BENCHMARK(BM_RigDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps2gpu

BENCHMARK_MAIN();
