// The renderer's creation and its draw shaders on the driver (figures, not limits; lavapipe
// shares the CPU with the benchmark):
//   BM_Init                      CreateGsRenderer and teardown on a fresh pipeline cache
//   BM_PipelineLookups           hit/lookup: the one-entry cache over a steady frame of batches
//                                (runs of one key, as consecutive batches of one state class)
//   BM_RigDraw/0 and /1          a full 512 x 512 textured, fogged draw through the all-features
//                                pipeline (0) and the one specialised for it (1); vs_all is /1 over /0
//   BM_StageTriangles/N          DrawTriangles of N vertices in one state, staged only (the batch
//                                emptied by hand, nothing recorded): Mvertices/s (target 20 or more)
//                                and ns/call (N = 3: the call's cost, target 0.1 us or less)
//   BM_StageRuns                 DrawTrianglesAgain and DrawTriangleRun of the same state
//   BM_Frame                     a frame shaped like a game's (sky, 60 models of 24 strips each in
//                                their own textures, some blended, a shadow pass into a texture,
//                                HUD sprites), drawn and kicked: draws/call (target 0.2 or less),
//                                passes/draw (0.1 or less) and submits/kick (1)
//   BM_StartStall/0 and /1       the draw thread's time over a new renderer's first frame of 24
//                                distinct states, cold (no cache folder) and warm (the lists of an
//                                earlier run compiled first): warm_vs_cold (target 0.1 or less)
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "gpu/device/vulkan_gpu.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/bench_device.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/gpu/renderer/shader_rig.h"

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

// Triangles of a model strip, n vertices from (x, y), Gouraud, textured.
std::vector<GsVertex> Strip(u64 n, float x, float y) {
  std::vector<GsVertex> v;
  v.reserve(n);
  for (u64 i = 0; i < n; ++i) {
    const float fx = x + static_cast<float>(i / 3) * 4.0f + (i % 3 == 1 ? 4.0f : 0.0f);
    const float fy = y + (i % 3 == 2 ? 6.0f : 0.0f);
    v.push_back(testing::Vert(fx, fy, 0x80000000u | static_cast<u32>(i * 0x010203u), fx / 640, fy / 448, 1,
                              0x1000 + static_cast<u32>(i)));
  }
  return v;
}

void BM_StageTriangles(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  std::unique_ptr<GsRenderer> owned = testing::BenchRenderer(state, &r);
  if (owned == nullptr) return;
  const u64 n = static_cast<u64>(state.range(0));
  const std::vector<GsVertex> v = Strip(n, 10, 10);
  GsDrawState s = testing::TargetState(0, 10);
  s.depth_test = 1, s.depth_write = 1, s.zbp = 0x100, s.ztst = 2;
  r->DrawTriangles(s, v.data(), n);
  u64 calls = 0;
  for (auto _ : state) {
    r->DrawTriangles(s, v.data(), n);
    if (r->staged.count > (1u << 20)) r->staged.count = 0;  // as if flushed, without the recording
    ++calls;
  }
  r->staged.count = 0;
  r->Kick();
  state.counters["Mvertices/s"] = benchmark::Counter(static_cast<double>(calls * n) / 1e6, benchmark::Counter::kIsRate);
  state.counters["ns/call"] =
      benchmark::Counter(static_cast<double>(calls) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StageTriangles)->Arg(3)->Arg(48)->Arg(3072);

void BM_StageRuns(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  std::unique_ptr<GsRenderer> owned = testing::BenchRenderer(state, &r);
  if (owned == nullptr) return;
  const std::vector<GsVertex> v = Strip(6 * 64, 10, 10);
  const GsDrawState s = testing::TargetState(0, 10);
  r->DrawTriangles(s, v.data(), 6);
  u64 vertices = 0;
  for (auto _ : state) {
    r->DrawTrianglesAgain(s, v.data(), 48);
    r->DrawTriangleRun(s, v.data(), 6, 64);
    vertices += 48 + 6 * 64;
    if (r->staged.count > (1u << 20)) r->staged.count = 0;
  }
  r->staged.count = 0;
  r->Kick();
  state.counters["Mvertices/s"] = benchmark::Counter(static_cast<double>(vertices) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageRuns);

void BM_Frame(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  std::unique_ptr<GsRenderer> owned = testing::BenchRenderer(state, &r);
  if (owned == nullptr) return;
  std::vector<u32> texels(64 * 64);
  for (u32 i = 0; i < texels.size(); ++i) texels[i] = i * 2654435761u | 0x80000000u;
  for (u64 t = 1; t <= 70; ++t) r->UploadTexture(t, texels.data(), 64, 64);
  const std::vector<GsVertex> strip = Strip(30, 0, 0);
  std::vector<std::vector<GsVertex>> strips;
  for (int i = 0; i < 24; ++i)
    strips.push_back(Strip(30, static_cast<float>(i % 6) * 100, static_cast<float>(i / 6) * 100));
  GsDrawState scene = testing::TargetState(0, 10);
  scene.depth_test = 1, scene.depth_write = 1, scene.zbp = 0x100, scene.ztst = 2;
  scene.textured = 1, scene.tw = 64, scene.th = 64;
  GsDrawState shadow = testing::TargetState(0x200, 4);
  GsDrawState hud = testing::TargetState(0, 10);
  hud.sprite = 1, hud.textured = 1, hud.tw = 64, hud.th = 64, hud.blend = 1, hud.blend_a = 0, hud.blend_b = 1,
  hud.blend_c = 0, hud.blend_d = 1;
  u64 calls = 0;
  const testing::Counters before = testing::Counters::Now();
  for (auto _ : state) {
    GsDrawState sky = testing::TargetState(0, 10);
    sky.sprite = 1;
    const std::vector<GsVertex> back = testing::SpriteVertices(0, 0, 640, 448, 0x80402010u);
    r->DrawTriangles(sky, back.data(), back.size());
    ++calls;
    // The shadow: every model's outline into a texture first.
    for (int m = 0; m < 60; ++m) {
      r->DrawTriangles(shadow, strip.data(), strip.size());
      ++calls;
    }
    for (int m = 0; m < 60; ++m) {
      GsDrawState s = scene;
      s.texture = 1 + static_cast<u64>(m);
      s.blend = m % 10 == 9 ? 1 : 0;  // one model in ten see-through
      for (const std::vector<GsVertex>& v : strips) {
        r->DrawTriangles(s, v.data(), v.size());
        ++calls;
      }
    }
    for (int i = 0; i < 40; ++i) {
      hud.texture = 61 + static_cast<u64>(i / 8);
      const std::vector<GsVertex> v =
          testing::SpriteVertices(static_cast<float>(i * 15), 400, static_cast<float>(i * 15 + 12), 412, 0x80808080u, 0,
                                  0, 0.2f, 0.2f);
      r->DrawTriangles(hud, v.data(), v.size());
      ++calls;
    }
    r->Kick();
  }
  const testing::Counters d = testing::Counters::Now() - before;
  const double frames = static_cast<double>(state.iterations());
  state.counters["draws/call"] = static_cast<double>(d.draws) / static_cast<double>(calls);
  state.counters["passes/draw"] = static_cast<double>(d.passes) / static_cast<double>(d.draws);
  state.counters["submits/kick"] = static_cast<double>(d.submits) / frames;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// The draw thread's stall over the first frame of a new renderer: 24 draws of distinct states
// (blend selectors, fog, alpha test), each in a batch of its own. Cold (0): no cache folder, every
// pipeline compiled on the draw thread. Warm (1): the folder of an earlier run, its key lists
// compiled by the workers while the loading screen waits on PipelineWarmProgress. warm_vs_cold
// is /1 over /0 (target 0.1 or less; on lavapipe the gain is the key lists' and Mesa's cache's).
double g_cold_stall_ns = 0;
void StartFrame(VulkanGsRenderer& r) {
  const std::vector<GsVertex> v = testing::SpriteVertices(8, 8, 40, 40, 0x80406080u);
  for (u32 i = 0; i < 24; ++i) {
    GsDrawState s = testing::TargetState(0, 10);
    s.blend = 1;
    s.blend_a = i % 3;
    s.blend_b = (i / 3) % 2 == 0 ? 1 : 2;
    s.blend_c = (i / 6) % 3;
    s.fog = (i / 12) % 2;
    s.fogcol = 0x204060;
    s.alpha_test = i % 4 == 3 ? 1 : 0;
    s.atst = 5;
    s.aref = 0x20;
    r.DrawTriangles(s, v.data(), v.size());
    r.Flush();
  }
  r.Kick();
}

void BM_StartStall(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  VulkanGpu* gpu = testing::BenchGpu(state);
  if (gpu == nullptr) return;
  const std::string folder = (std::filesystem::temp_directory_path() / "zo2zori_start_stall").string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (warm) {
    // The earlier run: its pipelines made and its lists saved.
    SetPipelineCacheDir(folder);
    VulkanGsRenderer* r = nullptr;
    std::unique_ptr<GsRenderer> owned = testing::BenchRenderer(state, &r);
    if (owned == nullptr) return;
    StartFrame(*r);
    for (int i = 0; i < 2000 && !r->asked.empty(); ++i) {
      StartFrame(*r);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    r->last_cache_save_ns = 0;
    r->Kick();
  }
  SetPipelineCacheDir(warm ? folder : "");
  std::chrono::nanoseconds stalled{0};
  for (auto _ : state) {
    state.PauseTiming();
    VulkanGsRenderer* r = nullptr;
    std::unique_ptr<GsRenderer> owned = testing::BenchRenderer(state, &r);
    if (owned == nullptr) return;
    while (PipelineWarmProgress(nullptr, nullptr)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    StartFrame(*r);
    stalled += std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    owned.reset();
    state.ResumeTiming();
  }
  SetPipelineCacheDir("");
  std::filesystem::remove_all(folder);
  const double ns = static_cast<double>(stalled.count()) / static_cast<double>(state.iterations());
  state.counters["stall_ms"] = ns / 1e6;
  if (!warm) {
    g_cold_stall_ns = ns;
  } else if (g_cold_stall_ns > 0) {
    state.counters["warm_vs_cold"] = ns / g_cold_stall_ns;
  }
}
BENCHMARK(BM_StartStall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// CPU time of one mesh draw (DrawMeshWith: the constants into the ring, the set looked up, one
// indexed draw as a batch of its own) against DrawTriangles of the same 144 vertices flushed as
// one batch (arg 0: DrawTriangles, 1: DrawMeshWith), steady state, frames kicked every 64 draws.
void BM_MeshDraw(benchmark::State& state) {
  VulkanGsRenderer* r = nullptr;
  std::unique_ptr<GsRenderer> owned = testing::BenchRenderer(state, &r);
  if (owned == nullptr) return;
  if (!r->DrawsMeshes()) {
    state.SkipWithError("the device draws no meshes");
    return;
  }
  constexpr u64 kVertices = 144;
  const std::vector<GsVertex> v = Strip(kVertices, 10, 10);
  std::vector<float> mesh(kVertices * 16, 0.0f);
  std::vector<u32> indices(kVertices);
  for (u64 i = 0; i < kVertices; ++i) {
    indices[i] = static_cast<u32>(i);
    mesh[16 * i + 0] = v[i].x, mesh[16 * i + 1] = v[i].y, mesh[16 * i + 3] = 1.0f;
  }
  std::vector<float> header(200, 0.0f);
  header[4 * 3] = header[4 * 4 + 1] = header[4 * 5 + 2] = header[4 * 6 + 3] = 1.0f;
  r->UploadMesh(1, mesh.data(), kVertices * 4, indices.data(), kVertices);
  GsRenderer::MeshCall call;
  call.constants = header.data();
  call.constant_count = 200;
  const GsDrawState s = testing::TargetState(0, 10);
  const bool as_mesh = state.range(0) == 1;
  u64 calls = 0;
  for (auto _ : state) {
    if (as_mesh) {
      r->DrawMeshWith(s, 1, call);
    } else {
      r->DrawTriangles(s, v.data(), kVertices);
      r->Flush();
    }
    if (++calls % 64 == 0) r->Kick();
  }
  r->Kick();
  state.counters["ns/draw"] =
      benchmark::Counter(static_cast<double>(calls) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeshDraw)->Arg(0)->Arg(1);

}  // namespace
}  // namespace ps2gpu


BENCHMARK_MAIN();
