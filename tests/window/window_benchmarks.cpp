// Timings by hand of the window layer: a full 1280 x 720 overlay redraw, a saved setting that
// rewrites a file of 200 keys, a PumpWindow with no events, and a pad frame (on the plain SDL
// display: the X display in DISPLAY, else SDL's dummy driver).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/kernel/timers.h"
#include "host/window/dbc.h"
#include "host/window/window.h"
#include "zo2zori/memory.h"

namespace {

bool OpenSdlWindow(benchmark::State& state) {
  if (zo2zori::g_display.load() != nullptr) return true;
  if (std::getenv("DISPLAY") == nullptr) ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  zo2zori::g_virtual_clock = 1;  // no game controllers to wait for
  zo2zori::RunSetting("renderer", "sdl");
  if (!zo2zori::OpenWindow(L"window benchmarks", 1280, 720)) {
    state.SkipWithError("no window");
    return false;
  }
  return true;
}

void BM_OverlayRedraw1280x720(benchmark::State& state) {
  if (!OpenSdlWindow(state)) return;
  // Enough lines, wide enough, for the largest overlay picture.
  zo2zori::SetWindowOverlay(std::vector<std::string>(60, std::string(160, 'W')));
  for (auto _ : state) zo2zori::RefreshOverlay(true);
}
BENCHMARK(BM_OverlayRedraw1280x720)->Unit(benchmark::kMicrosecond);

void BM_SetSettingRewrites200Keys(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("zo2zori_settings_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  zo2zori::LoadSettings((folder / "pc_settings.ini").string());
  for (int i = 0; i < 199; ++i) zo2zori::SetSetting("key" + std::to_string(i), "value " + std::to_string(i));
  bool on = false;
  for (auto _ : state) zo2zori::SetSettingOn("vsync", on = !on);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SetSettingRewrites200Keys)->Unit(benchmark::kMicrosecond);

void BM_PumpWindowNoEvents(benchmark::State& state) {
  if (!OpenSdlWindow(state)) return;
  zo2zori::SetWindowOverlay({});
  for (int i = 0; i < 10; ++i) zo2zori::PumpWindow();
  for (auto _ : state) benchmark::DoNotOptimize(zo2zori::PumpWindow());
}
BENCHMARK(BM_PumpWindowNoEvents);

// DbcFrame with the pad areas of both ports and a port-0 socket open, as the game opens them: the
// pad data composed twice (the port-0 area and the socket), CROSS pressed by a script and the
// game keyboard table read through HostKeyDown (a scripted key, so the table is read without the
// window's focus too).
void BM_PadFrame(benchmark::State& state) {
  if (!OpenSdlWindow(state)) return;
  zo2zori::GuestMemory();
  for (const auto& [port, area] : {std::pair{0u, 0x00300000u}, std::pair{1u, 0x00300100u}}) {
    std::vector<u8> open(128, 0);
    const u32 words[5] = {1, port, 0, 0, area};
    std::memcpy(open.data(), words, sizeof words);
    zo2zori::Padman(0, open);
  }
  std::vector<u8> socket(48, 0);
  const u32 blocks[2] = {0x00300200, 0x00300280};
  std::memcpy(socket.data() + 40, blocks, sizeof blocks);
  zo2zori::dbc::Server(0x80001301, socket);
  zo2zori::ScriptPress("cross", 0, UINT64_MAX, 255);
  zo2zori::ScriptKey("x", 0, UINT64_MAX);
  for (auto _ : state) zo2zori::DbcFrame();
  state.counters["focused"] = zo2zori::WindowFocused() ? 1 : 0;
}
BENCHMARK(BM_PadFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
