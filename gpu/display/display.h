// The display: the one interface through which the program reaches the screen and the PC's input
// devices. The window layer presents software pictures, pumps events, reads controllers,
// keyboard and mouse and applies the display settings; the bridge presents the GPU renderer's
// pictures and takes the display's shared GPU device; the movie player presents YUV 4:2:0 frames.
//
// Two displays implement it, both on the SDL window-and-input half (SdlWindowDisplay): the
// Vulkan display and the plain SDL display. Callers hold a `Display*` and never see the concrete
// types. Operations without a default here are the window half's; the others do what their
// comment says unless a display does more.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu {

class Gpu;

// The display's pacing since the last TakePacing: pictures shown, their mean interval, its jitter
// (standard deviation) and the longest interval, in milliseconds.
struct PacingStats {
  u64 presents = 0;
  double mean_ms = 0;
  double jitter_ms = 0;
  double longest_ms = 0;
};

class Display {
 public:
  // One controller's state.
  struct PadState {
    // PS2 pad bits, 1 = pressed: 0 SELECT, 1 L3, 2 R3, 3 START, 4 UP, 5 RIGHT, 6 DOWN, 7 LEFT, 8 L2,
    // 9 R2, 10 L1, 11 R1, 12 TRIANGLE, 13 CIRCLE, 14 CROSS, 15 SQUARE.
    u16 buttons = 0;
    u8 right_x = 128;  // sticks 0 to 255, centre 128
    u8 right_y = 128;
    u8 left_x = 128;
    u8 left_y = 128;
    u8 l2 = 0;         // trigger pressures
    u8 r2 = 0;
    u8 kind = 0;       // button faces: 0 other, 1 PlayStation, 2 Xbox
  };

  // An adaptive-trigger effect for one trigger.
  struct TriggerEffect {
    u8 kind = 0;       // 0 off, 1 resistance from a point, 2 vibration from a point, 3 resistance
                       // by zones, 4 vibration by zones; any other value is off
    u8 start = 0;      // start position (kinds 1 and 2)
    u8 strength = 0;   // force (kind 1) or amplitude (kind 2)
    u8 frequency = 0;  // vibration frequency (kinds 2 and 4)
    u8 zones[10] = {}; // strength per zone, 0 off, 1 to 8 (kinds 3 and 4)
  };

  // What TakeMouse returns; motion and presses accumulate between takes.
  struct MouseState {
    bool inside = false;  // the pointer has been over the window since it last left
    float x = 0;          // relative to the picture: 0 at its left/top edge, 1 at its right/bottom
    float y = 0;
    u32 held = 0;         // bit 0 left, 1 middle, 2 right
    u32 pressed = 0;      // pressed since the last take
    float wheel = 0;      // steps since the last take, positive away from the user
    bool moved = false;
    float dx = 0;         // relative motion in window points
    float dy = 0;
  };

  // What TakePanelMouse returns, in window pixels.
  struct PanelMouse {
    bool inside = false;
    float x = 0;
    float y = 0;
    u32 held = 0;
    u32 pressed = 0;
    float wheel = 0;
    bool moved = false;
  };

  struct ControllerInfo {
    u32 id = 0;        // the controller's joystick id; 0x7F000001 for the touch pad
    std::string name;  // "Controller" when the device reports none
    u8 kind = 0;       // as in PadState
    std::string path;  // the device path, empty when unknown
  };

  struct HdrConfig {
    bool enabled = false;
    float peak_nits = 1000;
    float paper_white_nits = 200;
  };

  enum class AntiAliasing : u32 {
    None = 0,
    Fxaa = 1,
    Supersampling = 2,  // "ssaa2" and "ssaa4": the larger picture scaled down
    Smaa = 3,
  };

  virtual ~Display() = default;

  // ---- presentation ----
  // A whole picture of 0xAARRGGBB pixels, letterboxed; false only once the window was asked to close.
  virtual bool Present(const u32* pixels, u32 width, u32 height) = 0;
  // Three planes, chroma at half resolution; false when the display did not show the frame.
  virtual bool PresentYuv420(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                             u32 height, bool nearest) {
    return false;
  }
  // An image of the shared GPU device (its handle and current layout).
  virtual bool PresentImage(u64 image, int layout, u32 width, u32 height) { return false; }
  // The same, shown at the steady-clock nanosecond due (0: at once).
  virtual bool PresentImageAt(u64 image, int layout, u32 width, u32 height, u64 due) {
    return PresentImage(image, layout, width, height);
  }
  // Copies the picture aside; its index (0 to 3), or -1.
  virtual int HoldImage(u64 image, int layout, u32 width, u32 height) { return -1; }
  // Queues a held picture for due.
  virtual void ShowHeld(int index, u64 due) {}
  // The window's per-frame service on the thread that opened it; false once it was asked to close.
  virtual bool Pump() = 0;
  // Makes the GPU device again after a loss; false when it cannot.
  virtual bool ResetDevice() { return false; }
  virtual PacingStats TakePacing() { return {}; }
  virtual double PresentsPerSecond() const { return 0; }

  // ---- settings (from any thread; in force at the next present or pump) ----
  virtual void SetVsync(bool on) {}
  virtual bool Vsync() const { return false; }
  virtual void SetVrr(bool on) {}
  virtual bool Vrr() const { return false; }
  virtual void SetGpuBoost(bool on) {}
  virtual bool GpuBoosted() const { return false; }
  virtual float RefreshRate() const = 0;
  // The refresh period (ns) and the time of one refresh (steady-clock ns), when measured.
  virtual bool RefreshTiming(double* period, u64* next) const = 0;
  virtual int PixelHeight() const = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual void SetKeepRefresh(bool on) = 0;
  virtual bool Fullscreen() const = 0;
  // The aspect (width / height) the picture is letterboxed to; 4/3 until set.
  virtual void SetAspect(float aspect) = 0;
  virtual void SetAntiAliasing(AntiAliasing mode) {}
  virtual void SetHdr(const HdrConfig& config) {}
  virtual HdrConfig Hdr() const { return {}; }
  virtual bool HdrActive() const { return false; }
  virtual bool HdrSupported() const { return false; }
  virtual float WindowAspect() const = 0;

  // ---- host pictures ----
  // The overlay (0xAARRGGBB) over the game picture; each call replaces it.
  virtual void SetOverlay(std::vector<u32> pixels, u32 width, u32 height) = 0;
  virtual void SetOverlayRight(bool right) = 0;
  virtual void SetOverlayCentred(bool centred) = 0;
  // At most 64 x 64 pixels; larger or short pictures clear it.
  virtual void SetReticle(std::vector<u32> pixels, u32 width, u32 height) = 0;
  // Shows the overlay as it is now, over the last picture shown (black when there was none), when
  // it changed since a picture last carried it and no picture came for kHostPicturesIdleNs: so
  // that what the window lays over the game shows while the game presents nothing. Nothing
  // otherwise; false only once the window was asked to close. From the thread that presents.
  virtual bool ShowHostPictures() { return true; }

  // ---- window ----
  virtual int PixelWidth() const = 0;
  virtual bool TakePanelMouse(PanelMouse* mouse) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetPlacement(int x, int y, int width, int height, bool borderless) = 0;
  virtual bool DesktopArea(int* x, int* y, int* width, int* height) const = 0;
  virtual void Raise() = 0;
  // Hotkey latches, returned and cleared.
  virtual bool TakeCapture() = 0;
  virtual bool TakeTexturePackToggle() = 0;
  virtual bool TakeFpsToggle() = 0;
  virtual bool Focused() const = 0;
  // scancode: an SDL scancode.
  virtual bool KeyDown(int scancode) const = 0;
  // The scancodes of the keys pressed (key-down events, not repeats) since the previous take, each
  // once, in the order first pressed; the take clears them, and so does the loss of the focus. A
  // key pressed and let go between two takes is there although KeyDown no longer sees it.
  virtual std::vector<int> TakeKeyPresses() = 0;
  virtual bool Minimized() const = 0;

  // ---- controllers ----
  // The first controller opened; false, leaving the record alone, when there is none.
  virtual bool Pad(PadState* pad) const = 0;
  virtual std::vector<ControllerInfo> Controllers() const = 0;
  virtual bool PadOf(u32 id, PadState* pad) const = 0;
  // Motor speeds 0 to 65535: low the large motor, high the small one.
  virtual void SetRumble(u16 low, u16 high) = 0;
  virtual void SetRumbleOf(u32 id, u16 low, u16 high) = 0;
  // The controllers trigger effects go to (all when empty).
  virtual void SetTriggerTargets(std::vector<u32> ids) = 0;
  virtual void SetTriggerEffects(TriggerEffect left, TriggerEffect right) = 0;
  // Effects and rumble off on every open controller.
  virtual void ReleaseController() = 0;

  // ---- mouse ----
  virtual bool TakeMouse(MouseState* mouse) = 0;
  virtual void SetMouseCaptured(bool captured) = 0;
  // Cursor art: bytes R, G, B, A in memory.
  virtual void SetCursorArt(std::vector<u32> pixels, u32 width, u32 height, u32 hot_x, u32 hot_y) = 0;
  virtual void ShowGameCursor(bool show) = 0;
  virtual void HidePointer(bool hide) = 0;

  // ---- observers (called from the display's own threads) ----
  virtual void SetPresentObserver(std::function<void(u64 due, u64 shown, bool dropped)> observer) {}
  virtual void SetShownObserver(std::function<void(u64 shown)> observer) {}
  // Told, with the steady-clock time, when the GPU has finished a picture presented under a tag.
  virtual void SetGpuDoneObserver(std::function<void(u64 tag, u64 done)> observer) {}
  // Labels the pictures presented after it (a frame-end time).
  virtual void SetPresentTag(u64 tag) {}

  // One line naming the display and its device.
  virtual std::string Describe() const = 0;
  // The device the GPU renderer must draw with, owned by the display; null when it has none.
  virtual Gpu* SharedGpu() = 0;
};

// The number of operations after the destructor.
inline constexpr int kDisplayOperations = 66;

// How long no picture must have come before ShowHostPictures shows the overlay by itself.
inline constexpr u64 kHostPicturesIdleNs = 100'000'000;

// ---- the window half's process-wide switches (window_display.cpp, window_controllers.cpp) ----
// Whether opening a window starts the game-controller subsystem (on until turned off).
void UseControllers(bool use);
// The touch pad: a virtual controller that stands in while no controller is open, once shown.
void SetTouchPad(const Display::PadState& state);
void ShowTouchPad(bool on);
bool TouchPadShown();

// The Vulkan display: pictures through Vulkan in the SDL window, on a device it lends the GPU
// renderer (SharedGpu). Empty, with *why saying why, when there is no Vulkan driver, no device
// that can draw and present to the window, or the window cannot be made; the window layer then
// falls back to the SDL display.
std::unique_ptr<Display> CreateVulkanDisplay(const char* title, int width, int height, std::string* why);

// The plain SDL display: software pictures and movie frames through SDL's 2D renderer, no GPU
// device to share. Empty, with *why saying why, when the window or its renderer cannot be made.
std::unique_ptr<Display> CreateSdlDisplay(const char* title, int width, int height, std::string* why);

}  // namespace ps2gpu
