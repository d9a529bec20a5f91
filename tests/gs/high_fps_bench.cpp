// The high-frame-rate stepper's costs against its targets, read by hand (no limit is checked here):
// - one picture of the mission loop with the game layer's configuration at 144 pictures a second
//   (the step decision, the picture record, the rate choice with its setting lookup, the watchdog):
//   at most 10 us;
// - a full search of a 1 MiB guest range for rigid matrices, on random floats, on zeros and on a
//   range holding a matrix every 64 bytes: at most 2 ms;
// - the steady cycle of four steps on that dense range (a full search, three rescans, the motion
//   of 16384 matrices each step), for comparison.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "host/kernel/timers.h"

namespace zo2zori {
namespace {

constexpr u32 kRange = 0x00400000;
constexpr u32 kBytes = 1u << 20;

u32 g_steps = 0;

void Pass() {
  const int due = HighFpsSteps(1, 1);
  if (due != 0) ++g_steps;
  HighFpsFrameSteps(g_steps, 1);
  if (due != 0) HighFpsStepped();
  HighFpsPicture();
  HighFpsBlank();
}

// Runs f with standard error sent to /dev/null (the rate switches say so there).
template <typename F>
void Quietly(F f) {
  const int saved = dup(2);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 2);
  f();
  dup2(saved, 2);
  close(null);
  close(saved);
}

// A fresh stepper at 120 pictures a second, configured with the given ranges.
void Start(const std::vector<GuestRange>& ranges) {
  Quietly([&] {
    testing::ResetAreas({"high fps", "high fps switches"});
    HighFpsGame game;
    game.switch_pictures = 16;
    game.adaptive = false;
    game.clock_steps = true;
    game.matrix_ranges = ranges;
    HighFpsConfigure(game);
    RunSetting("frame_rate", "120");
    Pass();
  });
}

void BM_PictureDecision(benchmark::State& state) {
  testing::ResetRuntime();
  SetVirtualClock(false);
  Start({});
  RunSetting("frame_rate", "144");
  Quietly([] { Pass(); });
  for (auto _ : state) Pass();
  if (!HighFpsActive()) state.SkipWithError("the mode was left");
}
BENCHMARK(BM_PictureDecision);

enum Fill { kRandom, kZeros, kDense };

void FillRange(Fill fill) {
  u8* p = generated::ram_base + kRange;
  std::memset(p, 0, kBytes);
  if (fill == kRandom) {
    std::mt19937 random(14);
    std::uniform_real_distribution<float> value(-2, 2);
    for (u32 i = 0; i < kBytes / 4; ++i) {
      const float f = value(random);
      std::memcpy(p + 4 * i, &f, 4);
    }
  } else if (fill == kDense) {
    for (u32 off = 0; off < kBytes; off += 64) {
      const float a = static_cast<float>(off % 360) * 0.0174533f;
      const float m[16] = {std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0,
                           0, 0, 1, 0, static_cast<float>(off % 1000), 1, 2, 1};
      std::memcpy(p + off, m, 64);
    }
  }
}

// The full search of the first step after a rate change, which forgets what was known.
void BM_FullSearch1MiB(benchmark::State& state) {
  testing::ResetRuntime();
  const Fill fill = static_cast<Fill>(state.range(0));
  FillRange(fill);
  Start({{kRange, kRange + kBytes}});
  HighFpsStepped();
  bool odd = false;
  size_t found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Quietly([&] {
      RunSetting("frame_rate", (odd = !odd) ? "144" : "120");
      HighFpsFrameSteps(++g_steps, 1);
      HighFpsPicture();
    });
    state.ResumeTiming();
    HighFpsStepped();
    state.PauseTiming();
    found = testing::HighFpsState().known.size();
    state.ResumeTiming();
  }
  state.counters["matrices"] = static_cast<double>(found);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(BM_FullSearch1MiB)->Arg(kRandom)->Arg(kZeros)->Arg(kDense)->Unit(benchmark::kMicrosecond);

// Four steps on the dense range once it is known: a full search and three rescans.
void BM_FourStepsDense(benchmark::State& state) {
  testing::ResetRuntime();
  FillRange(kDense);
  Start({{kRange, kRange + kBytes}});
  for (int i = 0; i < 4; ++i) HighFpsStepped();
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) HighFpsStepped();
  }
  state.counters["matrices"] = static_cast<double>(testing::HighFpsState().now);
}
BENCHMARK(BM_FourStepsDense)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zo2zori

BENCHMARK_MAIN();
