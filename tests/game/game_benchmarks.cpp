// Timings by hand of the controls' per-call paths: the keyboard pad mapper at a pad read (in a
// menu and in a mission) and the player input override called from the mission loop's call site
// (keyboard, and keyboard with the captured mouse), each with its allocations per call, which must
// be none. The game's own routines are host rows that do nothing; the window is the tests' fake
// display, focused, with keys scripted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/controls.h"
#include "host/base/settings.h"
#include "host/guest/dispatch.h"
#include "host/kernel/pacing.h"
#include "host/window/dbc.h"
#include "host/window/window.h"
#include "lifted/context.h"
#include "tests/support/allocations.h"
#include "tests/support/fake_display.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

constexpr u32 kPlayerInput = 0x138ab8;
constexpr u32 kPitchAndCamera = 0x13e9d0;
constexpr u32 kMissionInput = 0x108740;

void Nothing(lifted::Context&) {}

const zo2zori::FunctionEntry kRows[] = {
    {kPlayerInput, Nothing, nullptr, 0},
    {kPitchAndCamera, Nothing, nullptr, 0},
};

zo2zori::testing::FakeDisplay* g_fake = nullptr;

std::unique_ptr<ps2gpu::Display> MakeFake(const char*, int, int, std::string*) {
  auto display = std::make_unique<zo2zori::testing::FakeDisplay>();
  g_fake = display.get();
  return display;
}

// Once: the table, a mission in live play, the controls, the fake display, keys held for ever.
void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  zo2zori::RegisterFunctions(kRows, 2);
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  memory.Write(0x2bb8f4, 100, 4);  // armour
  for (u32 i = 0; i < 14; ++i) memory.Write(0x2bc020 + 2 * i, 1u << (i + 2), 2);
  zo2zori::testing::WindowNeighbours().create_vulkan_display = MakeFake;
  zo2zori::OpenWindow(L"game benchmarks", 640, 448);
  zo2zori::ScriptKey("w", 0, ~u64{0});
  zo2zori::ScriptKey("0x26", 0, ~u64{0});
  kv2::RegisterControlOverrides();
}

void Input(lifted::Context& ctx) {
  ctx.gpr[lifted::kA0] = 0;
  ctx.gpr[lifted::kA1] = 0x4000;
  ctx.gpr[lifted::kRa] = kMissionInput;
  zo2zori::Dispatch(ctx, kPlayerInput);
}

void CountAllocations(benchmark::State& state, u64 before) {
  const u64 made = zo2zori::testing::Allocations() - before;
  state.counters["allocations/call"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
  if (made != 0) state.SkipWithError("the path allocates");
}

void BM_Kv2KeyboardMapperMenu(benchmark::State& state) {
  SetUp();
  zo2zori::g_frame_count.store(zo2zori::g_frame_count.load() + 100);  // no mission for 5 frames
  kv2::testing::KeyboardMapper();
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(kv2::testing::KeyboardMapper());
  CountAllocations(state, before);
}
BENCHMARK(BM_Kv2KeyboardMapperMenu);

void BM_Kv2KeyboardMapperMission(benchmark::State& state) {
  SetUp();
  lifted::Context ctx{};
  Input(ctx);  // a mission frame
  kv2::testing::KeyboardMapper();
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(kv2::testing::KeyboardMapper());
  CountAllocations(state, before);
}
BENCHMARK(BM_Kv2KeyboardMapperMission);

void BM_KvInputUpdateOverrideKeyboard(benchmark::State& state) {
  SetUp();
  zo2zori::RunSetting("mouse_look", "off");
  lifted::Context ctx{};
  Input(ctx);
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) {
    Input(ctx);
    benchmark::DoNotOptimize(ctx.gpr[lifted::kA1]);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_KvInputUpdateOverrideKeyboard);

void BM_KvInputUpdateOverrideKeyboardAndMouse(benchmark::State& state) {
  SetUp();
  zo2zori::RunSetting("mouse_look", "on");
  lifted::Context ctx{};
  for (int i = 0; i < 3; ++i) Input(ctx);  // capture and warm-up
  if (!kv2::testing::MouseCaptured()) {
    state.SkipWithError("the mouse was not captured");
    return;
  }
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) {
    g_fake->mouse.dx = 2;
    g_fake->mouse.pressed = 1;
    Input(ctx);
    benchmark::DoNotOptimize(ctx.gpr[lifted::kA1]);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_KvInputUpdateOverrideKeyboardAndMouse);

}  // namespace

BENCHMARK_MAIN();
