// The window's turn of every frame (see window.h): the pump with its hot keys, banners and the
// pipelines line, the present of the frame's picture, the fullscreen setting kept in step, and
// the text overlay and the settings-panel picture, shown by the display over its last picture
// when the game presents none.
#include "host/window/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "host/base/format.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/fiber.h"
#include "host/run/frame_end.h"
#include "host/window/window_text.h"

namespace zo2zori {

bool g_panel_shown = false;
bool g_pipelines_behind = false;

namespace {

std::vector<std::string> g_overlay_lines;
PictureSource g_picture_source;

// The overlay's memory: the lines last drawn, the GPU line's last sample.
std::vector<std::string> g_drawn_lines;
bool g_gpu_sampled = false;
u64 g_gpu_sample_busy = 0;
u64 g_gpu_sample_time = 0;

// The pump's memory.
int g_last_fullscreen = -1;  // -1: not observed yet
u64 g_fps_drawn = 0;
bool g_notice = false;
u64 g_notice_until = 0;
u64 g_behind_drawn = 0;
bool g_hang_done = false;
u64 g_first_turn = 0;

constexpr u64 kHalfSecond = 499999999;  // "more than half a second": above this
constexpr u64 kBannerNs = 2000000000;

const testing::WindowCalls& Calls() { return testing::WindowNeighbours(); }

// The display's pump, on the EE thread's own stack when a guest thread's fiber runs (the window
// system must not run on a guest stack); false (the window closed) sets g_closed.
bool PumpDisplay(ps2gpu::Display& display) {
  struct Call {
    ps2gpu::Display* display;
    bool open;
  } call{&display, false};
  OnThreadStack(
      [](void* arg) -> void* {
        Call* c = static_cast<Call*>(arg);
        c->open = c->display->Pump();
        return nullptr;
      },
      &call);
  if (!call.open) g_closed = true;
  return call.open;
}

// A change of fullscreen made in the window itself (its own key) is saved; the first state seen
// is not.
void KeepFullscreenSetting() {
  ps2gpu::Display* d = g_display.load();
  const int state = d != nullptr && d->Fullscreen() ? 1 : 0;
  if (g_last_fullscreen >= 0 && state != g_last_fullscreen) SetSetting("fullscreen", state != 0 ? "on" : "off");
  g_last_fullscreen = state;
}

// ZO2ZORI_TEST_HANG=A[:L]: once, A seconds after the first turn, the window stops answering for
// L seconds.
void HangTest(u64 now) {
  const char* env = std::getenv("ZO2ZORI_TEST_HANG");
  if (env == nullptr || g_hang_done) return;
  if (g_first_turn == 0) g_first_turn = now;
  char* end = nullptr;
  const double after = std::strtod(env, &end);
  const double hang = *end == ':' ? std::strtod(end + 1, nullptr) : 0.0;
  if (static_cast<double>(now - g_first_turn) < after * 1e9) return;
  g_hang_done = true;
  std::fprintf(stderr, "[test] the window's thread stops answering for %.0f s\n", hang);
  if (hang > 0) Calls().sleep_ns(static_cast<u64>(hang * 1e9));
  std::fprintf(stderr, "[test] the window's thread answers again\n");
}

void ShowLines(std::vector<std::string> lines) {
  g_overlay_lines = std::move(lines);
  RefreshOverlay(false);
}

void TextureToggle(u64 now) {
  const testing::WindowCalls& c = Calls();
  const u64 count = c.texture_pack_count();
  const bool upscaler = c.upscale_available();
  if (count == 0 && !upscaler) return;
  const bool upscaler_decides = upscaler && (count == 0 || c.upscale_enabled());
  const bool on = !(upscaler_decides ? c.upscale_enabled() : c.texture_pack_enabled());
  if (count > 0) {
    c.set_texture_pack_enabled(on);
    SetSettingOn("texture_pack", on);
  }
  std::string banner;
  if (upscaler) {
    c.set_upscale_enabled(on);
    SetSettingOn("hd_textures", on);
    banner = on ? "HD TEXTURES ON  (Tab)" : "HD TEXTURES OFF  (Tab)";
  } else {
    banner = on ? "TEXTURE PACK ON  (Tab)" : "TEXTURE PACK OFF  (Tab)";
  }
  ShowLines({banner});
  g_notice = true;
  g_notice_until = now + kBannerNs;
}

// The overlay as it is now on screen while the game presents no picture (the PC menu over the
// preparation screen, a held picture or none at all); the display does nothing while pictures
// come, which carry it themselves.
void ShowOverlayAlone(ps2gpu::Display& display) {
  if (!display.ShowHostPictures()) g_closed = true;
}

void PipelinesLine(u64 now) {
  if (!g_pipelines_behind || g_notice || Calls().pc_menu_open() || now - g_behind_drawn <= kHalfSecond) return;
  g_behind_drawn = now;
  u64 made = 0, total = 0;
  if (Calls().pipeline_warm_progress(&made, &total)) {
    char line[64];
    std::snprintf(line, sizeof line, "PREPARING GRAPHICS  %zu of %zu", static_cast<size_t>(made),
                  static_cast<size_t>(total));
    ShowLines({line});
  } else {
    g_pipelines_behind = false;
    ShowLines({});
    std::fprintf(stderr, "[window] first start: all %zu GPU pipelines made\n", static_cast<size_t>(total));
  }
}

void ResetFrame() {
  g_panel_shown = false;
  g_pipelines_behind = false;
  g_overlay_lines.clear();
  g_picture_source = nullptr;
  g_drawn_lines.clear();
  g_gpu_sampled = false;
  g_gpu_sample_busy = 0;
  g_gpu_sample_time = 0;
  g_last_fullscreen = -1;
  g_fps_drawn = 0;
  g_notice = false;
  g_notice_until = 0;
  g_behind_drawn = 0;
  g_hang_done = false;
  g_first_turn = 0;
}

const testing::ResetHook kReset("window frame", 21, ResetFrame);

}  // namespace

bool PumpWindow() {
  ps2gpu::Display* d = g_display.load();
  if (d == nullptr) return !g_closed;
  HangTest(Calls().now_ns());
  PumpDisplay(*d);
  KeepFullscreenSetting();
  if (d->TakeCapture()) RequestCapture();
  Calls().update_pc_menu();
  d = g_display.load();
  if (d == nullptr) return !g_closed;
  const u64 now = Calls().now_ns();
  if (d->TakeFpsToggle()) {
    SetSettingOn("fps_counter", !SettingOn("fps_counter", false));
    RefreshOverlay(false);
    g_fps_drawn = now;
  } else if (now - g_fps_drawn > kHalfSecond) {
    RefreshOverlay(false);
    g_fps_drawn = now;
  }
  if (d->TakeTexturePackToggle()) TextureToggle(now);
  if (g_notice && now >= g_notice_until) {
    g_notice = false;
    if (!Calls().pc_menu_open()) ShowLines({});
  }
  PipelinesLine(now);
  ShowOverlayAlone(*d);
  return !g_closed;
}

void PresentFrame() {
  ps2gpu::Display* d = g_display.load();
  if (d == nullptr) return;
  if (!PumpDisplay(*d)) return;
  KeepFullscreenSetting();
  d = g_display.load();
  if (d == nullptr) return;
  std::vector<u32> pixels;
  u32 width = 0, height = 0;
  if (LoadingScreen(&pixels)) return;  // never: the window composes no loading screen
  if (Calls().present_native_video(*d, 0)) return;
  bool have = g_picture_source && g_picture_source(&pixels, &width, &height);
  if (!have) have = Calls().gs_picture(&pixels, &width, &height);
  // A picture smaller than its size would be read past its end: nothing is shown.
  if (!have || pixels.size() < static_cast<u64>(width) * height) {
    ShowOverlayAlone(*d);
    return;
  }
  if (!d->Present(pixels.data(), width, height) && !Calls().device_lost()) {
    std::fprintf(stderr, "[window] a picture could not be shown: the window closed\n");
    g_closed = true;
  }
}

void BeginLauncherWindow(const std::string& title, float aspect) {
  g_launcher_active = true;
  g_launcher_aspect = aspect;
  ps2gpu::Display* d = g_display.load();
  if (d == nullptr) return;
  if (!title.empty()) d->SetTitle(title);
  d->SetOverlay({}, 0, 0);
  d->SetOverlayCentred(true);
  d->SetAspect(aspect);
  d->SetAntiAliasing(ps2gpu::Display::AntiAliasing(0));
}

bool PumpLauncherWindow() {
  ps2gpu::Display* d = g_display.load();
  if (d == nullptr) return !g_closed;
  PumpDisplay(*d);
  KeepFullscreenSetting();
  return !g_closed;
}

bool PresentLauncherFrame(const u32* pixels, u32 width, u32 height) {
  ps2gpu::Display* d = g_display.load();
  if (d == nullptr) return !g_closed;
  if (g_closed) return false;
  if (d->Minimized()) return true;
  d->SetAspect(g_launcher_aspect);
  if (d->Present(pixels, width, height) || Calls().device_lost()) return !g_closed;
  g_closed = true;
  return false;
}

void SetWindowOverlay(const std::vector<std::string>& lines) { ShowLines(lines); }

std::vector<std::string> testing::OverlayLines() { return g_overlay_lines; }

void SetWindowPanel(std::vector<u32> pixels, u32 width, u32 height) {
  ps2gpu::Display* d = g_display.load();
  if (d == nullptr) return;
  if (!pixels.empty()) {
    d->SetOverlayCentred(true);
    d->SetOverlayRight(false);
    d->SetOverlay(std::move(pixels), width, height);
    g_panel_shown = true;
  } else if (g_panel_shown) {
    g_panel_shown = false;
    d->SetOverlayCentred(false);
    d->SetOverlay({}, 0, 0);
    RefreshOverlay(true);
  }
}

void SetPictureSource(PictureSource source) { g_picture_source = std::move(source); }
bool HasPictureSource() { return static_cast<bool>(g_picture_source); }

void RefreshOverlay(bool force) {
  if (g_panel_shown) return;
  ps2gpu::Display* d = g_display.load();
  std::vector<std::string> lines = g_overlay_lines;
  if (d != nullptr && SettingOn("fps_counter", false)) {
    const double rate = d->PresentsPerSecond();
    lines.push_back(rate > 0 ? Format("FPS %.1f", rate) : "FPS --");
    if (SettingOn("fps_detail", false)) {
      const u64 busy = ps2gpu::GpuBusyNanoseconds();
      const u64 now = Calls().now_ns();
      if (g_gpu_sampled && busy >= g_gpu_sample_busy && now > g_gpu_sample_time) {
        const double seconds = static_cast<double>(now - g_gpu_sample_time) / 1e9;
        const int percent =
            static_cast<int>(static_cast<double>(busy - g_gpu_sample_busy) * 100.0 / 1e9 / seconds + 0.5);
        lines.push_back(Format("GPU %d%%", percent));
      }
      g_gpu_sampled = true;
      g_gpu_sample_busy = busy;
      g_gpu_sample_time = now;
    }
  }
  if (d == nullptr || (!force && lines == g_drawn_lines)) return;
  g_drawn_lines = lines;
  d->SetOverlayRight(false);
  if (lines.empty()) {
    d->SetOverlay({}, 0, 0);
    return;
  }
  // A line pitch of a 48th of the window's height (at least 14), text scaled to it.
  const int pitch = std::max(14, std::max(480, d->PixelHeight()) / 48);
  const int scale = (pitch - 4) / 9;
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextWidth(line) * scale);
  const int width = std::min(widest + pitch, 1280);
  const int height = std::min(static_cast<int>(lines.size()) * pitch + pitch / 2, 720);
  std::vector<u32> pixels(static_cast<size_t>(width) * height, 0xff101420);
  for (size_t i = 0; i < lines.size(); ++i) {
    const u32 colour = !lines[i].empty() && lines[i][0] == '>' ? 0xffffd23c : i == 0 ? 0xff78beff : 0xffebebeb;
    DrawText(pixels.data(), width, height, lines[i], pitch / 2, pitch / 4 + 1 + pitch * static_cast<int>(i), scale,
             colour);
  }
  d->SetOverlay(std::move(pixels), static_cast<u32>(width), static_cast<u32>(height));
}

}  // namespace zo2zori
