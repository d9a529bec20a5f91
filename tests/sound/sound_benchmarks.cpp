// Timings of the sound's hot paths by hand (Google Benchmark). No test is timed: the limits are
// checked as instruction counts (tests/sound/sound_perf_check.py). Run build/tests/sound_benchmarks;
// the counter RTF of the SPU2 runs is seconds of sound made per second of CPU time.
#include <benchmark/benchmark.h>

#include "tests/sound/sound_perf_scenarios.h"

namespace {

using zo2zori::testing::sound_perf::FakeOutput;
using zo2zori::testing::sound_perf::Spu2Load;

// 10 ms of sound per iteration.
void Spu2(benchmark::State& state, u32 voices_per_core, bool reverb) {
  Spu2Load load(voices_per_core, reverb);
  for (auto _ : state) load.Run(480);
  state.counters["RTF"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.01, benchmark::Counter::kIsRate);
}

// The worst case: 48 voices, the reverb in both cores.
void BM_Spu2Worst(benchmark::State& state) { Spu2(state, 24, true); }
BENCHMARK(BM_Spu2Worst);

// Typical: 16 voices (8 a core), the reverb on.
void BM_Spu2Typical(benchmark::State& state) { Spu2(state, 8, true); }
BENCHMARK(BM_Spu2Typical);

// One device callback of 256 frames (the ring topped up outside the timing).
void BM_AudioRender256(benchmark::State& state) {
  FakeOutput output;
  for (auto _ : state) {
    state.PauseTiming();
    output.Fill(2160);
    state.ResumeTiming();
    output.Render(256);
  }
}
BENCHMARK(BM_AudioRender256);

// One producer batch of 1024 frames (the ring drained outside the timing).
void BM_AudioFrames1024(benchmark::State& state) {
  FakeOutput output;
  for (auto _ : state) {
    zo2zori::AudioFrames(output.batch.data(), 1024);
    state.PauseTiming();
    output.Render(1024);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioFrames1024);

}  // namespace

BENCHMARK_MAIN();
