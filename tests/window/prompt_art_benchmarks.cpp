// Timings of the prompt art on the game layer's canvas (512 x 512 pixels, scale 8, a fresh
// transparent canvas each time): one key cap or badge over the whole canvas (the most pixels one
// symbol can cover), and a sheet of 16 in cells of 16 units as the game layer draws them at a
// prompt change.
#include <benchmark/benchmark.h>

#include "host/window/prompt_art.h"

namespace {

using namespace zo2zori::prompt_art;

Canvas Fresh() {
  Canvas c;
  c.scale = 8;
  c.width = 512;
  c.height = 512;
  c.pixels.assign(512 * 512, {0, 0, 0, 0});
  return c;
}

Box Cell(int i) {
  const float x = 16.0f * (i % 4), y = 16.0f * (i / 4);
  return {x + 1.5f, y + 1.5f, x + 14.5f, y + 14.5f};
}

// range(0): the virtual-key code.
void BM_KeyCapWholeCanvas(benchmark::State& state) {
  for (auto _ : state) {
    Canvas c = Fresh();
    KeyCap(c, {0, 0, 64, 64}, static_cast<int>(state.range(0)), kTintNearWhite, 4.2f);
    benchmark::DoNotOptimize(c.pixels.data());
  }
}
BENCHMARK(BM_KeyCapWholeCanvas)->Arg(8)->Arg(13)->Arg(65)->Arg(96)->Arg(123)->Unit(benchmark::kMillisecond);

// range(0): the pad button, range(1): the style.
void BM_ButtonWholeCanvas(benchmark::State& state) {
  for (auto _ : state) {
    Canvas c = Fresh();
    Button(c, {0, 0, 64, 64}, static_cast<int>(state.range(0)), static_cast<zo2zori::bindings::Style>(state.range(1)),
           kTintNearWhite, 4.8f);
    benchmark::DoNotOptimize(c.pixels.data());
  }
}
BENCHMARK(BM_ButtonWholeCanvas)
    ->Args({0, 0})
    ->Args({3, 0})
    ->Args({8, 0})
    ->Args({13, 0})
    ->Args({14, 0})
    ->Args({0, 1})
    ->Args({13, 1})
    ->Unit(benchmark::kMillisecond);

void BM_KeyCapSheet(benchmark::State& state) {
  const int kKeys[] = {8, 13, 32, 37, 38, 39, 40, 160, 65, 96, 112, 123, 9, 20, 221, 106};
  for (auto _ : state) {
    Canvas c = Fresh();
    for (int i = 0; i < 16; ++i) KeyCap(c, Cell(i), kKeys[i], kTintNearWhite, 1.05f);
    benchmark::DoNotOptimize(c.Pixels());
  }
}
BENCHMARK(BM_KeyCapSheet)->Unit(benchmark::kMillisecond);

// range(0): the style.
void BM_ButtonSheet(benchmark::State& state) {
  for (auto _ : state) {
    Canvas c = Fresh();
    const auto style = static_cast<zo2zori::bindings::Style>(state.range(0));
    for (int b = 0; b < 16; ++b) Button(c, Cell(b), b, style, kTintNearWhite, 1.2f);
    benchmark::DoNotOptimize(c.Pixels());
  }
}
BENCHMARK(BM_ButtonSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
