// Timings of the launcher's frame: RenderFrame at 1280 x 720 (the backdrop copied, the rings at a
// moving phase), the rings alone, and the first backdrop of a size (its whole per-pixel
// computation); and of text: a 40-character label drawn with its glyphs cached and drawn for the
// first time (every glyph rasterised), and measured; and of the settings screen: one drawing at 1280
// x 720 (the DISPLAY tab, nine rows in view, over the backdrop) and one frame of its input (the
// pointer moving over the list); and of the in-game panel for a 1280 x 720 window: a frame with
// nothing changed (the signature only) against a redraw.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/launcher/backdrop.h"
#include "game/launcher/brand_art.h"
#include "game/launcher/launcher.h"
#include "game/launcher/settings_panel.h"
#include "game/launcher/settings_screen.h"
#include "game/launcher/text.h"

namespace {

// 40 characters, 24 different ones.
const std::string kLabel = "Disc image verified: ready for SORTIE 42";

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

// A screen's whole frame: the backdrop, the rings and the screen (title with its emblems, setup,
// mods), the band and the footer.
void BM_RenderScreenFrame(benchmark::State& state) {
  zo2zori::LauncherContext context;
  kv2::DecodeBrandArt();
  kv2::VelloranLauncher launcher(&context);
  launcher.screen = static_cast<kv2::LauncherScreen>(state.range(0));
  std::vector<u32> picture;
  launcher.RenderFrame(&picture, 0, true);
  for (auto _ : state) {
    launcher.RenderFrame(&picture, 0.25f, true);
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_RenderScreenFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

void BM_DrawTextCached(benchmark::State& state) {
  std::vector<u32> pixels(1280 * 720, 0xFF000000u);
  kv2::ui::Canvas canvas(1280, 720, &pixels);
  kv2::ui::DrawText(canvas, kv2::ui::FontId::Rajdhani600, 18, 0.5f, kLabel, 50, 100, kv2::ui::kWhite);
  for (auto _ : state) {
    kv2::ui::DrawText(canvas, kv2::ui::FontId::Rajdhani600, 18, 0.5f, kLabel, 50, 100, kv2::ui::kWhite);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawTextCached)->Unit(benchmark::kMicrosecond);

void BM_DrawTextFirst(benchmark::State& state) {
  std::vector<u32> pixels(1280 * 720, 0xFF000000u);
  kv2::ui::Canvas canvas(1280, 720, &pixels);
  for (auto _ : state) {
    state.PauseTiming();
    kv2::ui::testing::UseFontData(kv2::ui::FontId::Rajdhani600, nullptr);  // an empty glyph cache
    state.ResumeTiming();
    kv2::ui::DrawText(canvas, kv2::ui::FontId::Rajdhani600, 18, 0.5f, kLabel, 50, 100, kv2::ui::kWhite);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawTextFirst)->Unit(benchmark::kMicrosecond);

void BM_MeasureText(benchmark::State& state) {
  kv2::ui::MeasureText(kv2::ui::FontId::Rajdhani600, 18, 0.5f, kLabel);
  for (auto _ : state) {
    benchmark::DoNotOptimize(kv2::ui::MeasureText(kv2::ui::FontId::Rajdhani600, 18, 0.5f, kLabel));
  }
}
BENCHMARK(BM_MeasureText)->Unit(benchmark::kMicrosecond);

void BM_RenderSettings(benchmark::State& state) {
  std::vector<u32> pixels = kv2::ui::GetStaticBackdrop(1280, 720);
  kv2::ui::Canvas canvas(1280, 720, &pixels);
  kv2::ui::SettingsScreenState screen;
  screen.row = 2;  // the aspect row: its help panel draws the preview too
  kv2::ui::RenderSettingsOnCanvas(canvas, screen, true, nullptr);
  for (auto _ : state) {
    kv2::ui::RenderSettingsOnCanvas(canvas, screen, true, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_RenderSettings)->Unit(benchmark::kMillisecond);

void BM_SettingsInputFrame(benchmark::State& state) {
  kv2::ui::SettingsScreenState screen;
  const std::array<bool, kv2::ui::kNavInputCount> none{};
  float y = 150;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kv2::ui::HandleSettingsInput(screen, true, none, none, true, 400, y, 0, 0, 0, true, 1280, 720));
    y = y < 540 ? y + 7 : 150;
  }
}
BENCHMARK(BM_SettingsInputFrame)->Unit(benchmark::kMicrosecond);

// The open panel's frame when nothing changed: the inputs read, the signature built and found
// equal.
void BM_PanelIdleFrame(benchmark::State& state) {
  const zo2zori::CustomPcMenu hooks = kv2::testing::SettingsPanelHooks();
  hooks.open();
  for (auto _ : state) hooks.update();
}
BENCHMARK(BM_PanelIdleFrame)->Unit(benchmark::kMicrosecond);

// One redraw of the open panel: the backdrop copied, the settings screen drawn, handed over.
void BM_PanelRedraw(benchmark::State& state) {
  const zo2zori::CustomPcMenu hooks = kv2::testing::SettingsPanelHooks();
  hooks.open();
  for (auto _ : state) kv2::testing::DrawPanel(true);
}
BENCHMARK(BM_PanelRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
