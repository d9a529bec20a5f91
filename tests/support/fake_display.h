// Test doubles of the GPU layer's device and display: a GPU device that only names itself, and a
// display that answers every operation plainly and records what the program shows on it (software
// pictures, movie pictures in YUV planes, GPU images with their due times, held pictures and their
// showings, present tags, device resets, the overlay) and the settings and window calls made on it.
//
// The display's answers come from plain members a test may set (sizes, refresh rate and timing,
// focus, fullscreen, the hot-key latches, whether pictures are refused, the keys held, the
// controllers and the mouse); rumble and mouse capture are recorded with the calls; the refresh timing and
// the pacing come from overridable members too (tests of the vertical-blank timer and the frame
// end subclass it). The observers the program installs are kept for the test to call. The records
// are guarded by one mutex: the bridge presents from the GS thread while a test reads them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gpu/display/display.h"
#include "gpu/device/gpu.h"
#include "tests/support/record_list.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

class FakeGpu : public ps2gpu::Gpu {
 public:
  explicit FakeGpu(std::string summary = "a fake GPU", int kind = ps2gpu::kGpuVulkan)
      : summary_(std::move(summary)), kind_(kind) {}
  std::string Describe() const override { return summary_; }
  int api() const override { return kind_; }

 private:
  std::string summary_;
  int kind_;
};

class FakeDisplay : public ps2gpu::Display {
 public:
  // One GPU picture handed over: PresentImage, PresentImageAt or ShowHeld.
  struct Shown {
    enum Kind { kImage, kImageAt, kHeld } kind = kImage;
    u64 image = 0;    // the image handle (kHeld: the held picture's)
    int layout = 0;
    u32 width = 0;
    u32 height = 0;
    u64 due = 0;      // 0: at once
    int held = -1;    // kHeld: the index
    u64 tag = 0;      // the present tag in force
  };
  // One movie picture PresentYuv420 took: its display area's planes, rows packed (chroma
  // (width + 1) / 2 by (height + 1) / 2), and the strides it was handed.
  struct YuvPicture {
    u32 width = 0;
    u32 height = 0;
    u32 y_stride = 0;
    u32 c_stride = 0;
    bool nearest = false;
    std::vector<u8> y, cb, cr;
  };
  // One picture HoldImage copied aside.
  struct Held {
    u64 image = 0;
    int layout = 0;
    u32 width = 0;
    u32 height = 0;
  };

  // gpu: what SharedGpu hands out (null: a display without a GPU, like the SDL display).
  explicit FakeDisplay(std::unique_ptr<ps2gpu::Gpu> gpu = nullptr) : gpu_(std::move(gpu)) {}

  // ---- what was shown ----
  std::vector<Shown> Images() const;
  std::vector<Held> HeldPictures() const;
  // Software pictures presented, and the last one (0xAARRGGBB).
  u64 Pictures() const;
  std::vector<u32> LastPicture(u32* width = nullptr, u32* height = nullptr) const;
  // Movie pictures taken by PresentYuv420, and the last one.
  u64 YuvPictures() const;
  YuvPicture LastYuvPicture() const;
  int Resets() const;

  // The settings and window calls made, in order, as "Name(arguments)" (see fake_display.cpp).
  RecordList<std::string> Calls() const;
  // Pump calls so far.
  u64 Pumps() const;
  // The overlay as last set.
  std::vector<u32> Overlay(u32* width = nullptr, u32* height = nullptr) const;

  // ---- how it answers ----
  bool closed = false;           // Present and Pump answer false
  bool refuse_pictures = false;  // Present answers false (the window still open)
  bool takes_yuv = true;         // false: PresentYuv420 answers false, as a display without YUV planes
  bool holds = true;             // HoldImage copies (else -1)
  bool resets_succeed = true;    // ResetDevice
  int pixel_width = 640;
  int pixel_height = 448;
  float refresh_rate = 60;
  double refresh_period = 0;     // RefreshTiming answers these while the period is above 0
  u64 refresh_anchor = 0;
  double presents_per_second = 0;
  bool focused = true;
  bool fullscreen = false;       // also changed by SetFullscreen (a test may set it as the window's key would)
  // Hot-key latches: each Take returns its latch and clears it.
  bool capture_key = false;
  bool texture_key = false;
  bool fps_key = false;
  bool minimized = false;
  // Input: the scancodes held, the controllers in their order (Pad reads the first), and the
  // mouse records the takes hand out (each take then clears its per-take fields).
  std::set<int> keys_down;
  std::vector<int> key_presses;  // what TakeKeyPresses returns (and clears)
  struct Controller {
    ControllerInfo info;
    PadState state;
  };
  std::vector<Controller> controllers;
  MouseState mouse;
  PanelMouse panel_mouse;

  // The observers installed.
  std::function<void(u64 due, u64 shown, bool dropped)> present_observer;
  std::function<void(u64 shown)> shown_observer;
  std::function<void(u64 start, u64 end)> gpu_done_observer;

  // ---- presentation ----
  bool Present(const u32* pixels, u32 width, u32 height) override;
  bool PresentYuv420(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width, u32 height,
                     bool nearest) override;
  bool PresentImage(u64 image, int layout, u32 width, u32 height) override;
  bool PresentImageAt(u64 image, int layout, u32 width, u32 height, u64 due) override;
  int HoldImage(u64 image, int layout, u32 width, u32 height) override;
  void ShowHeld(int index, u64 due) override;
  bool Pump() override;
  bool ResetDevice() override;
  void SetPresentTag(u64 tag) override;

  // ---- settings and window ----
  double PresentsPerSecond() const override { return presents_per_second; }
  void SetVsync(bool on) override;
  bool Vsync() const override { return vsync_; }
  void SetVrr(bool on) override;
  bool Vrr() const override { return vrr_; }
  void SetGpuBoost(bool on) override;
  bool GpuBoosted() const override { return gpu_boost_; }
  float RefreshRate() const override { return refresh_rate; }
  bool RefreshTiming(double* period, u64* next) const override;
  int PixelHeight() const override { return pixel_height; }
  void SetFullscreen(bool on) override;
  void SetKeepRefresh(bool on) override;
  bool Fullscreen() const override { return fullscreen; }
  void SetAspect(float aspect) override;
  void SetAntiAliasing(AntiAliasing mode) override;
  void SetHdr(const HdrConfig& config) override;
  float WindowAspect() const override;
  void SetOverlay(std::vector<u32> pixels, u32 width, u32 height) override;
  void SetOverlayRight(bool right) override;
  void SetOverlayCentred(bool centred) override;
  void SetReticle(std::vector<u32> pixels, u32 width, u32 height) override {}
  int PixelWidth() const override { return pixel_width; }
  bool TakePanelMouse(PanelMouse* mouse) override;
  void SetTitle(const std::string& title) override;
  void SetPlacement(int x, int y, int width, int height, bool borderless) override {}
  bool DesktopArea(int* x, int* y, int* width, int* height) const override { return false; }
  void Raise() override {}
  bool TakeCapture() override { return std::exchange(capture_key, false); }
  bool TakeTexturePackToggle() override { return std::exchange(texture_key, false); }
  bool TakeFpsToggle() override { return std::exchange(fps_key, false); }
  bool Focused() const override { return focused; }
  // False out of SDL's scancode range, as the window's own.
  bool KeyDown(int scancode) const override {
    return scancode >= 0 && scancode < 512 && keys_down.count(scancode) != 0;
  }
  std::vector<int> TakeKeyPresses() override { return std::exchange(key_presses, {}); }
  bool Minimized() const override { return minimized; }

  // ---- controllers and the mouse, as the members above say ----
  bool Pad(PadState* pad) const override;
  std::vector<ControllerInfo> Controllers() const override;
  bool PadOf(u32 id, PadState* pad) const override;
  void SetRumble(u16 low, u16 high) override;
  void SetRumbleOf(u32 id, u16 low, u16 high) override;
  void SetTriggerTargets(std::vector<u32> ids) override {}
  void SetTriggerEffects(TriggerEffect left, TriggerEffect right) override {}
  void ReleaseController() override;
  bool TakeMouse(MouseState* mouse) override;
  void SetMouseCaptured(bool captured) override;
  void SetCursorArt(std::vector<u32> pixels, u32 width, u32 height, u32 hot_x, u32 hot_y) override {}
  void ShowGameCursor(bool show) override {}
  void HidePointer(bool hide) override {}

  void SetPresentObserver(std::function<void(u64 due, u64 shown, bool dropped)> observer) override;
  void SetShownObserver(std::function<void(u64 shown)> observer) override;
  void SetGpuDoneObserver(std::function<void(u64 start, u64 end)> observer) override;

  std::string Describe() const override { return "a fake display"; }
  ps2gpu::Gpu* SharedGpu() override { return gpu_.get(); }

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<ps2gpu::Gpu> gpu_;
  std::vector<Shown> images_;
  std::vector<Held> held_;
  int next_held_ = 0;
  u64 tag_ = 0;
  u64 pictures_ = 0;
  std::vector<u32> last_picture_;
  u32 last_width_ = 0, last_height_ = 0;
  u64 yuv_pictures_ = 0;
  YuvPicture last_yuv_;
  int resets_ = 0;
  bool vsync_ = false;
  bool vrr_ = false;
  bool gpu_boost_ = false;
  float aspect_ = 4.0f / 3.0f;
  RecordList<std::string> calls_;
  u64 pumps_ = 0;
  std::vector<u32> overlay_;
  u32 overlay_width_ = 0, overlay_height_ = 0;

  void Record(std::string call);
};

}  // namespace zo2zori::testing
