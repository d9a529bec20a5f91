// Opening the window and the window settings (see window.h): which display is made, its title,
// the saved settings applied to it, the observers installed; each setter saves its setting and
// then applies it. Also the window's ownership of the display and the table of neighbours it
// calls.
#include "host/window/window.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/gs_renderer.h"
#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "host/bridge/texture_pack.h"
#include "host/kernel/timers.h"
#include "host/kernel/vblank_timer.h"
#include "host/movie/native_video.h"
#include "host/window/pc_menu.h"

namespace zo2zori {

// A plain pointer for readers on any thread; g_owned holds the ownership. It is set after g_owned
// and cleared before g_owned is freed, so it does not point to a dead display.
std::atomic<ps2gpu::Display*> g_display{nullptr};
std::atomic<bool> g_closed{false};
bool g_launcher_active = false;
float g_launcher_aspect = 16.0f / 9.0f;

namespace {

// The lock comes first so that it outlives the display at exit.
std::mutex g_display_use;
// The display the window owns (g_display publishes it).
std::unique_ptr<ps2gpu::Display> g_owned;

// The title without a status. SetWindowStatus builds on it each time, so statuses do not pile up.
std::string g_title;

std::string& GameTitleText() {
  // Built on first use, so a title can be set even while other static objects are still being
  // initialised.
  static std::string title;
  return title;
}

u64 SteadyNow() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void SleepNs(u64 ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }

bool GsPicture(std::vector<u32>* pixels, u32* width, u32* height) { return gs::TheGs().Picture(pixels, width, height); }

// clang-format off
const testing::WindowCalls kRealCalls{
    ps2gpu::CreateVulkanDisplay,      ps2gpu::CreateSdlDisplay,     ps2gpu::DeviceLost,
    ps2gpu::PipelineWarmProgress,     PresentNativeVideoFrame,      GsPicture,
    texture_pack::Count,              texture_pack::Enabled,        texture_pack::SetEnabled,
    texture_pack::UpscaleAvailable,   texture_pack::UpscaleEnabled, texture_pack::SetUpscaleEnabled,
    UpdatePcMenu,                     PcMenuOpen,                   SteadyNow,
    SleepNs,
};
// clang-format on
testing::WindowCalls g_calls = kRealCalls;

// Unpublishes the display, waits for a reader on another thread to be done with it, frees it.
void DropDisplay() {
  {
    // The lock covers only the unpublishing. Freeing the display after it is released lets a
    // display thread that wants the same lock finish instead of blocking the shutdown.
    std::lock_guard<std::mutex> lock(g_display_use);
    g_display.store(nullptr);
  }
  // Does nothing when there is no display, so callers need not check first.
  g_owned.reset();
}

// At exit: the display goes before the lock it is guarded by.
struct Owner {
  // Statics of one file are destroyed in reverse order of definition, so this runs before g_owned
  // and g_display_use go. It must stay below both.
  ~Owner() { DropDisplay(); }
} g_owner;

ps2gpu::Display* D() { return g_display.load(); }

// A whole decimal number, the text fully consumed; false otherwise.
bool WholeNumber(const std::string& text, long* value) {
  // strtol alone would take an empty text as 0, hence this test. On failure *value is left as it
  // was.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // "200x" fails because the end is not reached. Leading blanks and a sign are accepted, as strtol
  // skips them.
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  *value = v;
  return true;
}

// Text that is no number gives the fallback, while a number out of range is pulled to the nearest
// limit: for 200 to 10000, "abc" gives the fallback and "50000" gives 10000. Clamping happens
// before the cast, so a large long is not cut down to a wrong int.
int ClampedSetting(const char* key, int fallback, int low, int high) {
  long value = 0;
  if (!WholeNumber(Setting(key, std::to_string(fallback)), &value)) return fallback;
  return static_cast<int>(std::clamp<long>(value, low, high));
}

// Puts the module's own state back to its start values. The saved settings are not touched here.
void ResetWindow() {
  DropDisplay();
  g_closed = false;
  g_launcher_active = false;
  g_launcher_aspect = 16.0f / 9.0f;
  g_title.clear();
  GameTitleText().clear();
  g_calls = kRealCalls;
}

const testing::ResetHook kReset("window", 20, ResetWindow);

}  // namespace

std::mutex& DisplayUseLock() { return g_display_use; }

testing::WindowCalls& testing::WindowNeighbours() { return g_calls; }

// ---- opening and title ----

void SetGameTitle(const std::string& title) { GameTitleText() = title; }
const std::string& GameTitle() { return GameTitleText(); }

// The old display is dropped before the new one is tried, so a false return leaves no window at
// all. g_closed is not cleared here; a caller that reopens a closed window does that itself.
bool OpenWindow(const wchar_t* title, int width, int height) {
  // 1. The title, one byte a character.
  std::string text;
  // A null title gives an empty text. The test for >= 0 matters where wchar_t is signed;
  // characters outside ASCII become '?'.
  for (const wchar_t* c = title; c != nullptr && *c != 0; ++c)
    text += *c >= 0 && *c < 128 ? static_cast<char>(*c) : '?';
  if (!GameTitleText().empty()) text = GameTitleText();
  g_title = text;
  // 2-3. The renderer, and whether the PC's controllers are read.
  std::string renderer = Setting("renderer", "auto");
  // The environment variable overrides the saved setting for this process without saving anything.
  if (const char* env = std::getenv("ZO2ZORI_RENDERER")) renderer = env;
  // With a virtual clock running the controllers stay unread, unless ZO2ZORI_REAL_PADS is present
  // with whatever value.
  ps2gpu::UseControllers(g_virtual_clock.load() == 0 || std::getenv("ZO2ZORI_REAL_PADS") != nullptr);
  // A window open already goes first: two displays must not share SDL (each one's end is SDL's).
  DropDisplay();
  // 4-5. Vulkan, else the plain SDL display.
  std::string error;
  std::string suffix;
  std::unique_ptr<ps2gpu::Display> display;
  bool vulkan = false;
  // "vulkan" tries only Vulkan, "sdl" only SDL and "d3d11" neither, so that one ends in the GDI
  // note. Any other value, "auto" included, tries Vulkan and then SDL.
  if (renderer != "d3d11" && renderer != "sdl") {
    display = g_calls.create_vulkan_display(g_title.c_str(), width, height, &error);
    vulkan = display != nullptr;
  }
  if (display == nullptr && renderer != "vulkan" && renderer != "d3d11") {
    // The Vulkan error is copied into the suffix now because the SDL attempt gets the same error
    // string to write to.
    if (renderer != "sdl") suffix = " (no GPU display: " + error + ")";
    display = g_calls.create_sdl_display(g_title.c_str(), width, height, &error);
  }
  // 6-7.
  if (display == nullptr) {
    Note("window", "window: no GPU display (" + error + ")" + suffix + "; drawing with GDI");
    return false;
  }
  // This has to come before the move below, which leaves display empty.
  Note("window", std::string("window: ") + (vulkan ? "Vulkan" : "SDL") + " on " + display->Describe() + suffix);
  g_owned = std::move(display);
  g_display.store(g_owned.get());
  SetRefreshTimingSource(WindowRefreshTiming);
  ps2gpu::Display& d = *g_owned;
  // 8. The saved settings.
  d.SetVrr(SettingOn("vrr", false));
  d.SetGpuBoost(SettingOn("gpu_boost", true));
  // Set before fullscreen is entered, so the display already knows whether to keep the screen's
  // refresh rate when it switches.
  d.SetKeepRefresh(KeepRefresh(FrameRateKeepsRefresh()));
  if (SettingOn("fullscreen", false)) d.SetFullscreen(true);
  // 9. The observers.
  d.SetPresentObserver(NotePresent);
  if (std::getenv("ZO2ZORI_REFRESH_LOG") != nullptr) d.SetShownObserver(NoteRefreshes);
  d.SetGpuDoneObserver(NoteGpuDone);
  // 10.
  if (SettingOn("vsync", false)) d.SetVsync(true);
  d.SetAspect(SettingAspect());
  d.SetAntiAliasing(AntiAliasingMode(Setting("antialiasing", "off")));
  ApplyHdrToDisplay();
  return true;
}

// An empty status restores the bare title. Without a display the call is dropped and the status is
// not remembered.
void SetWindowStatus(const std::string& status) {
  if (ps2gpu::Display* d = D()) d->SetTitle(status.empty() ? g_title : g_title + "  -  " + status);
}

// A closed window keeps its display until it is dropped, so both tests are needed. When no window
// was ever opened, this and WindowClosed are both false.
bool WindowOpen() { return D() != nullptr && !g_closed; }
bool WindowClosed() { return g_closed; }

void EndLauncherWindow(bool reopen) {
  // Cleared first, so that from here on the aspect and anti-aliasing setters reach the display
  // again.
  g_launcher_active = false;
  ps2gpu::Display* d = D();
  if (d == nullptr) return;
  if (reopen) {
    DropDisplay();
    // OpenWindow leaves the flag alone, so without this the new window would still count as
    // closed.
    g_closed = false;
    // The literal is used only while no game title is set, and the return value is ignored: on
    // failure the run goes on without a window.
    OpenWindow(L"PS2 port", 1280, 720);
    return;
  }
  d->SetOverlayCentred(false);
  d->SetOverlay({}, 0, 0);
  d->SetTitle(g_title);
  // Aspect and anti-aliasing changes made during the launcher were only saved, so they take effect
  // here. A window setting added to OpenWindow belongs in this list too.
  d->SetAspect(SettingAspect());
  d->SetAntiAliasing(AntiAliasingMode(Setting("antialiasing", "off")));
  d->SetKeepRefresh(KeepRefresh(FrameRateKeepsRefresh()));
  d->SetVrr(SettingOn("vrr", false));
  d->SetGpuBoost(SettingOn("gpu_boost", true));
  d->SetVsync(SettingOn("vsync", false));
  ApplyHdrToDisplay();
  // The launcher's last picture must not stay until the game's first.
  if (!g_closed && !d->Minimized()) {
    // The smallest 16:9 picture will do, as it is all one colour; the top byte makes it opaque.
    const std::vector<u32> black(16 * 9, 0xff000000u);
    d->Present(black.data(), 16, 9);
  }
}

// ---- window settings ----

void SetWindowFullscreen(bool on) {
  // Saving comes before the display is looked up, so the choice is kept even without a window. The
  // other setters follow the same order.
  SetSettingOn("fullscreen", on);
  if (ps2gpu::Display* d = D()) d->SetFullscreen(on);
}

bool WindowFullscreen() {
  // The display's own state is preferred to the saved wish, since the two can differ.
  if (ps2gpu::Display* d = D()) return d->Fullscreen();
  return SettingOn("fullscreen", false);
}

void SetWindowFullscreenMode(const std::string& mode) {
  SetSetting("fullscreen_mode", mode);
  if (ps2gpu::Display* d = D()) d->SetKeepRefresh(KeepRefresh(Setting("frame_rate", "60") == "display"));
}

void SetWindowVsync(bool on) {
  SetSettingOn("vsync", on);
  if (ps2gpu::Display* d = D()) d->SetVsync(on);
}

bool WindowVsync() {
  if (ps2gpu::Display* d = D()) return d->Vsync();
  return SettingOn("vsync", false);
}

void SetWindowVrr(bool on) {
  SetSettingOn("vrr", on);
  if (ps2gpu::Display* d = D()) {
    d->SetVrr(on);
    // KeepRefresh reads the saved "vrr" value, so the setting must be stored before this line; VRR
    // on forces the flag on.
    d->SetKeepRefresh(KeepRefresh(FrameRateKeepsRefresh()));
  }
}

bool WindowVrr() { return SettingOn("vrr", false); }

void SetWindowHdr(bool on) {
  SetSettingOn("hdr", on);
  ApplyHdrToDisplay();
}

bool WindowHdr() { return SettingOn("hdr", false); }

void SetWindowHdrPeakNits(int nits) {
  // Clamped here and again on reading, because the stored text may also come from somewhere other
  // than this setter.
  SetSetting("hdr_peak_nits", std::to_string(std::clamp(nits, 200, 10000)));
  ApplyHdrToDisplay();
}

int WindowHdrPeakNits() { return ClampedSetting("hdr_peak_nits", 1000, 200, 10000); }

void SetWindowHdrPaperWhite(int nits) {
  SetSetting("hdr_paper_white", std::to_string(std::clamp(nits, 80, 1000)));
  ApplyHdrToDisplay();
}

int WindowHdrPaperWhite() { return ClampedSetting("hdr_paper_white", 200, 80, 1000); }

void SetWindowAntiAliasing(const std::string& mode) {
  SetSetting("antialiasing", mode);
  // While the launcher owns the window the mode is only saved; EndLauncherWindow applies it.
  if (ps2gpu::Display* d = D(); d != nullptr && !g_launcher_active) d->SetAntiAliasing(AntiAliasingMode(mode));
}

void SetWindowAspect(const std::string& aspect) {
  SetSetting("aspect", aspect);
  if (ps2gpu::Display* d = D(); d != nullptr && !g_launcher_active) d->SetAspect(SettingAspect());
}

void RunWindowAspect(const std::string& aspect) {
  RunSetting("aspect", aspect);
  if (ps2gpu::Display* d = D(); d != nullptr && !g_launcher_active) d->SetAspect(SettingAspect());
}

void SetWindowGpuBoost(bool on) {
  SetSettingOn("gpu_boost", on);
  if (ps2gpu::Display* d = D()) d->SetGpuBoost(on);
}

bool WindowGpuBoost() { return SettingOn("gpu_boost", true); }

// What the display reports at this moment, whereas WindowGpuBoost gives the saved wish.
bool WindowGpuBoosted() {
  ps2gpu::Display* d = D();
  return d != nullptr && d->GpuBoosted();
}

void SetWindowKeepRefresh(bool keeps) {
  // The argument is only a request: VRR or a fullscreen mode other than "exclusive" still turns
  // the flag on.
  if (ps2gpu::Display* d = D()) d->SetKeepRefresh(KeepRefresh(keeps));
}

// ---- derived values ----

float SettingAspect() {
  const std::string text = Setting("aspect", "4:3");
  if (text == "auto") return 0;
  float w = 0, h = 0;
  // "16:9" gives about 1.78. "1:2" gives 0.5, which is below 1, so it falls through to 4/3, as do
  // text that does not parse and a zero side.
  if (std::sscanf(text.c_str(), "%f:%f", &w, &h) == 2 && w > 0 && h > 0) {
    const float aspect = w / h;
    if (aspect >= 1 && aspect <= 4) return aspect;
  }
  return 4.0f / 3.0f;
}

// For callers that need a real ratio: the 0 that stands for "auto" is resolved here and the result
// is always above zero.
float PictureAspect() {
  const float aspect = SettingAspect();
  if (aspect > 0) return aspect;
  if (ps2gpu::Display* d = D()) {
    const float window = d->WindowAspect();
    if (window > 0) return window;
  }
  return 4.0f / 3.0f;
}

// AntiAliasingMode maps both "ssaa2" and "ssaa4" to one mode, so the factor has to be asked for
// here. A new supersampling value must be added in both functions.
u32 SupersamplingFactor() {
  const std::string mode = Setting("antialiasing", "off");
  return mode == "ssaa2" ? 2 : mode == "ssaa4" ? 4 : 1;
}

ps2gpu::Display::AntiAliasing AntiAliasingMode(const std::string& value) {
  using AA = ps2gpu::Display::AntiAliasing;
  if (value == "fxaa") return AA::Fxaa;
  if (value == "smaa") return AA::Smaa;
  if (value == "ssaa2" || value == "ssaa4") return AA::Supersampling;
  return AA::None;
}

bool FrameRateKeepsRefresh() {
  const std::string rate = Setting("frame_rate", "60");
  return rate == "144" || rate == "display" || rate == "unlocked" || rate == "unlimited" || rate == "uncapped";
}

// The result is false only when keeps is false, VRR is off and the mode is "exclusive". With the
// default settings it is therefore true.
bool KeepRefresh(bool keeps) {
  if (keeps) return true;
  if (SettingOn("vrr", false)) return true;
  return Setting("fullscreen_mode", "borderless") != "exclusive";
}

void ApplyHdrToDisplay() {
  ps2gpu::Display* d = D();
  if (d == nullptr) return;
  ps2gpu::Display::HdrConfig config;
  config.enabled = SettingOn("hdr", false);
  // Both brightness values come through the clamping getters, so the display receives them within
  // their ranges even when the stored text is bad.
  config.peak_nits = static_cast<float>(WindowHdrPeakNits());
  config.paper_white_nits = static_cast<float>(WindowHdrPaperWhite());
  d->SetHdr(config);
}

}  // namespace zo2zori
