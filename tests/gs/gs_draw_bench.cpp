// Fill rate of the software rasteriser (figures, not limits): full-screen 640 x 448 layers,
// textured (CT32, or T8 through a CLUT) with MODULATE and alpha blending, as sprites, as two
// Gouraud-shaded triangles (a colour of its own at each corner) and as four layers of 64 x 64 quads
// (560 triangles, 1.1 Mpixel a batch), and a flat fill; on the GS thread alone and on the row pool
// with 1-7 workers beside it. Items are pixels, so "items_per_second" reads as pixels a second.
//
// Each benchmark times its draws in turn with the same layer drawn on the GS thread alone and
// prints the median ratio of the pairs as x_one_thread (the scaling over one thread); the
// triangle layers also time a textured sprite layer on as many workers and print x_sprite (their
// fill rate over the sprites').
#include <benchmark/benchmark.h>

#include <bit>
#include <random>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "tests/gs/bench_kit.h"
#include "tests/gs/draw_kit.h"

namespace zo2zori {
namespace {

using namespace testing::draw_kit;

enum Layer { kSprite, kTriangles, kSmallTriangles, kClutSprite, kFlat };

void Prepare(Layer layer) {
  testing::ResetRuntime();
  std::mt19937 rng(3);
  // A 256 x 256 CT32 texture at block 0x2000 and a T8 one at 0x3000 with a CT32 CLUT at 0x3800.
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) {
      G().memory.Write(0x2000, 4, x, y, 0, rng());
      G().memory.Write(0x3000, 4, x, y, 19, rng());
    }
  }
  for (u32 i = 0; i < 256; ++i) G().memory.Write(0x3800, 1, i & 15, i >> 4, 0, rng() | 0x80000000u);
  Regs({{0x4C, Frame(0, 10)}, {0x40, Scissor(0, 639, 0, 447)}, {0x18, 0}, {0x47, 0}, {0x42, Alpha(0, 1, 0, 1)},
        {0x3B, 0x80}});
  if (layer == kClutSprite) {
    // TEX0 T8, CLUT CT32 at 0x3800 loaded (CLD 1), MODULATE.
    Regs({{0x06, Tex0(0x3000, 4, 19, 8, 8, 1, 0) | 0x3800ull << 37 | 1ull << 61}});
  } else {
    Regs({{0x06, Tex0(0x2000, 4, 0, 8, 8, 1, 0)}});
  }
}

void DrawLayer(Layer layer) {
  const u64 colour = Rgba(0x80, 0x70, 0x60, 0x60);
  switch (layer) {
    case kSprite:
    case kClutSprite:
      Regs({{0x00, Prim(6, false, true, false, true, true)}, {0x01, colour}, {0x03, 0}, {0x05, Xyz(0, 0)},
            {0x03, 512u * 16 | (512u * 16) << 16}, {0x05, Xyz(640, 448)}});
      break;
    case kTriangles:
      Regs({{0x00, Prim(4, true, true, false, true, false)}});
      Regs({{0x01, Rgba(0x80, 0x70, 0x60, 0x60)}, {0x02, 0}, {0x05, Xyz(0, 0)}});
      Regs({{0x01, Rgba(0x20, 0xFF, 0x40, 0x80)}, {0x02, 0x3F800000}, {0x05, Xyz(640, 0)}});
      Regs({{0x01, Rgba(0xC0, 0x10, 0xF0, 0x30)}, {0x02, 0x3F80000000000000ull}, {0x05, Xyz(0, 448)}});
      Regs({{0x01, Rgba(0x50, 0x90, 0x08, 0xFF)}, {0x02, 0x3F8000003F800000ull}, {0x05, Xyz(640, 448)}});
      break;
    case kSmallTriangles:
      // Each quad a strip of its own, its texture coordinates a 64 x 64 texel window.
      for (int layer = 0; layer < 4; ++layer) {
        for (u32 y = 0; y < 448; y += 64) {
          for (u32 x = 0; x < 640; x += 64) {
            const u32 u = x % 256, v = y % 256;
            auto st = [](u32 tu, u32 tv) {
              const float s = static_cast<float>(tu) / 256.0f, t = static_cast<float>(tv) / 256.0f;
              return static_cast<u64>(std::bit_cast<u32>(s)) | static_cast<u64>(std::bit_cast<u32>(t)) << 32;
            };
            Regs({{0x00, Prim(4, true, true, false, true, false)}, {0x01, colour}});
            Regs({{0x02, st(u, v)}, {0x05, Xyz(x, y)}, {0x02, st(u + 64, v)}, {0x05, Xyz(x + 64, y)}});
            Regs({{0x02, st(u, v + 64)}, {0x05, Xyz(x, y + 64)}, {0x02, st(u + 64, v + 64)},
                  {0x05, Xyz(x + 64, y + 64)}});
          }
        }
      }
      break;
    case kFlat:
      Regs({{0x00, Prim(6)}, {0x01, colour}, {0x05, Xyz(0, 0)}, {0x05, Xyz(640, 448)}});
      break;
  }
  G().FinishJobs();
}

// The layer drawn on `workers` row workers: seconds, and pixels written into *pixels.
double Draw(Layer layer, int workers, u64* pixels) {
  testing::SetRowWorkers(workers);
  const u64 start = G().pixels_written;
  const double t = testing::bench_kit::Seconds([&] { DrawLayer(layer); });
  *pixels = G().pixels_written - start;
  return t;
}

void Fill(benchmark::State& state, Layer layer) {
  const int workers = static_cast<int>(state.range(0));
  const bool triangles = layer == kTriangles || layer == kSmallTriangles;
  Prepare(layer);
  u64 pixels = 0;
  u64 pool_batches = 0;
  testing::bench_kit::Ratios one_thread, sprite;
  for (auto _ : state) {
    u64 n = 0, m = 0;
    const u64 before = testing::RowPoolBatches();
    const double t = Draw(layer, workers, &n);
    pool_batches += testing::RowPoolBatches() - before;
    pixels += n;
    state.SetIterationTime(t);
    // Speeds compared on the same pixels: seconds a pixel, the measured draw's first.
    if (workers > 0) one_thread.Add(t / n, Draw(layer, 0, &m) / m);
    if (triangles) sprite.Add(t / n, Draw(kSprite, workers, &m) / m);
  }
  state.counters["pool batches"] =
      benchmark::Counter(static_cast<double>(pool_batches), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(static_cast<int64_t>(pixels));
  state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
  if (workers > 0) one_thread.Report(state, "x_one_thread");
  if (triangles) sprite.Report(state, "x_sprite");
  testing::SetRowWorkers(-1);
}

void BM_TexturedBlendedSprite(benchmark::State& state) { Fill(state, kSprite); }
void BM_TexturedBlendedTriangles(benchmark::State& state) { Fill(state, kTriangles); }
void BM_SmallTexturedTriangles(benchmark::State& state) { Fill(state, kSmallTriangles); }
void BM_ClutBlendedSprite(benchmark::State& state) { Fill(state, kClutSprite); }
void BM_FlatSprite(benchmark::State& state) { Fill(state, kFlat); }

BENCHMARK(BM_TexturedBlendedSprite)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->UseManualTime();
BENCHMARK(BM_TexturedBlendedTriangles)->DenseRange(0, 7)->UseManualTime();
BENCHMARK(BM_SmallTexturedTriangles)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->UseManualTime();
BENCHMARK(BM_ClutBlendedSprite)->Arg(0)->Arg(7)->UseManualTime();
BENCHMARK(BM_FlatSprite)->Arg(0)->Arg(7)->UseManualTime();

}  // namespace
}  // namespace zo2zori

BENCHMARK_MAIN();
