// Timings of the SDL display by hand: an idle Pump (no events, no controllers) and a 640 x 448
// Present into a 1920 x 1080 window. On the X display in DISPLAY when there is one (SDL's OpenGL
// renderer under Xvfb, say), else on SDL's dummy driver with its software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gpu/display/display.h"

namespace {

std::unique_ptr<ps2gpu::Display> MakeDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ps2gpu::UseControllers(false);
  std::string why;
  auto display = ps2gpu::CreateSdlDisplay("benchmark", 1920, 1080, &why);
  if (display == nullptr) state.SkipWithError(why.c_str());
  else state.SetLabel(display->Describe());
  return display;
}

void BM_IdlePump(benchmark::State& state) {
  auto display = MakeDisplay(state);
  if (display == nullptr) return;
  for (int i = 0; i < 10; ++i) display->Pump();
  for (auto _ : state) benchmark::DoNotOptimize(display->Pump());
}
BENCHMARK(BM_IdlePump);

void BM_Present640x448(benchmark::State& state) {
  auto display = MakeDisplay(state);
  if (display == nullptr) return;
  std::vector<u32> picture(640 * 448);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | static_cast<u32>(i * 2654435761u);
  display->Present(picture.data(), 640, 448);
  for (auto _ : state) benchmark::DoNotOptimize(display->Present(picture.data(), 640, 448));
}
BENCHMARK(BM_Present640x448)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
