// Timings by hand of the controls' per-call paths: the keyboard pad mapper at a pad read (in a
// menu and in a mission) and the player input override called from the mission loop's call site
// (keyboard, and keyboard with the captured mouse), each with its allocations per call, which must
// be none. The game's own routines are host rows that do nothing; the window is the tests' fake
// display, focused, with keys scripted. And the button prompts: the style choice at a pad read when
// nothing changes (no allocation without a controller; with one connected the host's listing of
// the controllers is counted), and the drawing of each atlas (the target: at most 50 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/controls.h"
#include "game/prompts.h"
#include "game/prompts_atlas.h"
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

// The style choice of a pad read in automatic mode, the keyboard shown and nothing changed.
void BM_UpdateButtonPromptsUnchanged(benchmark::State& state) {
  SetUp();
  g_fake->controllers.clear();
  const zo2zori::bindings::Table keys = kv2::DefaultMenuKeys();
  kv2::NotifyKeyboardMouseActivity();
  kv2::UpdateButtonPrompts(keys);  // the first application draws the atlas
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) kv2::UpdateButtonPrompts(keys);
  CountAllocations(state, before);
}
BENCHMARK(BM_UpdateButtonPromptsUnchanged);

// The same with a controller connected: the host lists the connected controllers at every read.
void BM_UpdateButtonPromptsUnchangedWithAController(benchmark::State& state) {
  SetUp();
  g_fake->controllers.clear();
  g_fake->controllers.push_back({{7, "Xbox Wireless Controller", 2, ""}, {}});
  const zo2zori::bindings::Table keys = kv2::DefaultMenuKeys();
  kv2::UpdateButtonPrompts(keys);
  const u64 before = zo2zori::testing::Allocations();
  for (auto _ : state) kv2::UpdateButtonPrompts(keys);
  const u64 made = zo2zori::testing::Allocations() - before;
  state.counters["allocations/call"] =
      benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
  g_fake->controllers.clear();
}
BENCHMARK(BM_UpdateButtonPromptsUnchangedWithAController);

// One atlas drawn, as a change of style draws it.
void BM_RenderButtonAtlas(benchmark::State& state) {
  const auto style = static_cast<kv2::PromptStyle>(state.range(0));
  const zo2zori::bindings::Table keys = kv2::DefaultMenuKeys();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kv2::RenderButtonAtlasPixels(style, keys));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
  state.counters["ms/atlas"] = ms;  // the target: at most 50
}
BENCHMARK(BM_RenderButtonAtlas)
    ->Arg(kv2::kPromptXbox)
    ->Arg(kv2::kPromptSwitch)
    ->Arg(kv2::kPromptKeyboard)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
