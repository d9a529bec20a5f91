// Timings of the launcher's frame: RenderFrame at 1280 x 720 (the backdrop copied, the rings at a
// moving phase; the screens draw nothing of their own yet), the rings alone, and the first
// backdrop of a size (its whole per-pixel computation).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/launcher/backdrop.h"
#include "game/launcher/launcher.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
  zo2zori::LauncherContext context;
  kv2::VelloranLauncher launcher(&context);
  launcher.screen = static_cast<kv2::LauncherScreen>(9);  // no screen of its own: no message
  std::vector<u32> picture;
  float phase = 0;
  for (auto _ : state) {
    launcher.RenderFrame(&picture, phase, true);
    benchmark::DoNotOptimize(picture.data());
    phase += 1.0f / 112.5f;  // one loop pass of 16 ms in the 1.8 s cycle
    if (phase >= 1) phase -= 1;
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_TunnelRings(benchmark::State& state) {
  std::vector<u32> pixels(1280 * 720, 0xFF000000u);
  kv2::ui::Canvas canvas(1280, 720, &pixels);
  float phase = 0;
  for (auto _ : state) {
    kv2::ui::DrawTunnelRings(canvas, phase);
    benchmark::DoNotOptimize(pixels.data());
    phase += 1.0f / 112.5f;
    if (phase >= 1) phase -= 1;
  }
}
BENCHMARK(BM_TunnelRings)->Unit(benchmark::kMillisecond);

void BM_FirstSpaceBackdrop(benchmark::State& state) {
  int flip = 0;
  for (auto _ : state) {
    // Alternating sizes: every call computes its picture afresh.
    const std::vector<u32>& pixels = kv2::ui::GetSpaceBackdrop(1280, 720 + (flip ^= 1));
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_FirstSpaceBackdrop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
