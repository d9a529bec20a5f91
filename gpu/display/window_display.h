// The window-and-input half of every display: SdlWindowDisplay owns the SDL window and the PC's
// input. It opens the window, pumps SDL's events, keeps the hotkey latches, the window's
// placement and fullscreen mode, the picture aspect, the host's overlay and reticle pictures, the
// mouse state the game and the host's panels read, the mouse cursor (the system arrow, the game's
// own pointer art or none), and the game controllers with rumble and DualSense trigger effects
// (window_controllers.cpp). The Vulkan display and the SDL display derive from it; they draw the
// pictures and publish where the picture lies in the window (`picture_rect`).
//
// The window thread (the one that made the display) calls Pump, the presents, SetFullscreen,
// SetKeepRefresh and the queries that read SDL state; every other operation may come from any
// thread and is stored under its group's lock or atomically, for Pump to apply.
//
// SDL is reached only through sdl_compat.h. The free functions here are the pure steps of the
// window display's arithmetic (refresh matching, the cursor's size and resampling, the stick and trigger
// readings, the trigger-effect packet), named so that tests can check them against the rules.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gpu/display/display.h"
#include "gpu/display/sdl_compat.h"
#include "zo2zori/types.h"

namespace ps2gpu {

// ---- refresh-rate matching ----
// A whole multiple n of 60 Hz within 0.6 Hz per multiple (n = trunc(hz / 60 + 0.5) above 0).
bool EvenRefresh(float hz);
// The mode a fullscreen window switches to for an even refresh rate: none when the desktop's is
// even already; else the fastest even mode of the desktop's size not above its rate + 0.5 Hz.
std::optional<sdl::Mode> EvenMode(const sdl::Mode& desktop, const std::vector<sdl::Mode>& modes);

// ---- the game's pointer ----
// The cursor height for a picture height: trunc(height / 22 + 0.5) within [20, 128].
u32 CursorHeight(u32 picture_height);
// The art (bytes R, G, B, A) resampled to a cursor `height` pixels high.
struct CursorPicture {
  u32 width = 0;
  u32 height = 0;
  u32 samples = 0;          // sample points per axis
  std::vector<u32> pixels;  // width x height, bytes R, G, B, A
};
CursorPicture ResampleCursor(const std::vector<u32>& art, u32 art_width, u32 art_height, u32 height);

// ---- controllers ----
// A stick axis (-32768 to 32767) as a PS2 stick byte: 128 inside the dead zone of +-4095.
u8 StickByte(i16 value);
// A trigger axis (0 to 32767) as a pressure byte.
u8 TriggerPressure(i16 value);
// One trigger's 11-byte block of the DualSense effect packet.
std::array<u8, 11> TriggerBlock(const Display::TriggerEffect& effect);
// The 47-byte DualSense effect packet carrying both triggers.
std::array<u8, 47> TriggerPacket(const Display::TriggerEffect& left, const Display::TriggerEffect& right);
// The touch pad's controller id.
inline constexpr u32 kTouchPadId = 0x7F000001;

class SdlWindowDisplay : public Display {
 public:
  SdlWindowDisplay();
  ~SdlWindowDisplay() override;
  SdlWindowDisplay(const SdlWindowDisplay&) = delete;
  SdlWindowDisplay& operator=(const SdlWindowDisplay&) = delete;

  bool Pump() override;
  float RefreshRate() const override;
  bool RefreshTiming(double* period, u64* next) const override;
  int PixelHeight() const override;
  void SetFullscreen(bool on) override;
  void SetKeepRefresh(bool keep) override;
  bool Fullscreen() const override;
  void SetAspect(float aspect) override;
  float WindowAspect() const override;
  void SetOverlay(std::vector<u32> pixels, u32 width, u32 height) override;
  void SetOverlayRight(bool right) override;
  void SetOverlayCentred(bool centred) override;
  void SetReticle(std::vector<u32> pixels, u32 width, u32 height) override;
  int PixelWidth() const override;
  bool TakePanelMouse(PanelMouse* mouse) override;
  void SetTitle(const std::string& title) override;
  void SetPlacement(int x, int y, int width, int height, bool borderless) override;
  bool DesktopArea(int* x, int* y, int* width, int* height) const override;
  void Raise() override;
  bool TakeCapture() override;
  bool TakeTexturePackToggle() override;
  bool TakeFpsToggle() override;
  bool Focused() const override;
  bool KeyDown(int scancode) const override;
  std::vector<int> TakeKeyPresses() override;
  bool Minimized() const override;
  bool Pad(PadState* pad) const override;
  std::vector<ControllerInfo> Controllers() const override;
  bool PadOf(u32 id, PadState* pad) const override;
  void SetRumble(u16 low, u16 high) override;
  void SetRumbleOf(u32 id, u16 low, u16 high) override;
  void SetTriggerTargets(std::vector<u32> ids) override;
  void SetTriggerEffects(TriggerEffect left, TriggerEffect right) override;
  void ReleaseController() override;
  bool TakeMouse(MouseState* mouse) override;
  void SetMouseCaptured(bool captured) override;
  void SetCursorArt(std::vector<u32> pixels, u32 width, u32 height, u32 hot_x, u32 hot_y) override;
  void ShowGameCursor(bool show) override;
  void HidePointer(bool hide) override;

  // The SDL window (null before OpenWindow succeeds), for the concrete displays and for tests
  // that look at the window from outside.
  SDL_Window* Window() const { return window; }

 protected:
  // Opens the window (flags: SDL_WINDOW_VULKAN for the Vulkan display, 0 for the SDL display);
  // false with `error` set when SDL or the window cannot be had.
  bool OpenWindow(const char* title, int width, int height, u64 flags);
  // Where the picture lies in the window, in pixels (width and height at least 1); the concrete
  // display stores it at every present.
  void SetPictureRect(int x, int y, int width, int height);
  // A picture went to the screen carrying the overlay of this version (the concrete displays
  // call it as they draw the overlay).
  void OverlayShown(u64 version);
  // ShowHostPictures' rule: the overlay changed since a picture last carried it, and no picture
  // came for kHostPicturesIdleNs.
  bool HostPicturesStale() const;

  // One open controller.
  struct Controller {
    sdl::Gamepad* pad = nullptr;
    u32 id = 0;
    u32 rumble = 0;       // wanted: large motor in the upper 16 bits, small motor in the lower
    u32 rumble_sent = 0;  // last value sent
    u64 sent_at = 0;      // ms of the last send
    bool effects_dirty = true;
    TriggerEffect left_sent, right_sent;
  };

  SDL_Window* window = nullptr;
  mutable std::mutex placement_lock;
  struct {
    int x = 0, y = 0, width = 0, height = 0;
    bool borderless = false;
    bool pending = false;
  } placement;
  struct {
    int x = 0, y = 0, width = 0, height = 0;
  } desktop_area;
  u32 placement_checks = 0;
  std::atomic<bool> raise_wanted{false};
  std::atomic<bool> mouse_captured{false};
  bool relative_mode = false;
  std::string summary;
  std::string error;
  std::atomic<bool> closed{false};
  std::atomic<bool> swapchain_stale{false};
  bool keep_refresh = false;
  std::atomic<float> aspect{4.0f / 3.0f};
  mutable std::mutex overlay_lock;
  struct Picture {
    std::vector<u32> pixels;
    u32 width = 0, height = 0;
    u64 version = 1;
  };
  Picture overlay;
  // The overlay's version the last picture carried, and when that picture went (steady ns).
  std::atomic<u64> overlay_shown{0};
  std::atomic<u64> overlay_shown_ns{0};
  std::atomic<bool> overlay_right{false};
  std::atomic<bool> overlay_centred{false};
  Picture reticle;
  PanelMouse panel_mouse;
  std::atomic<int> picture_x{0}, picture_y{0}, picture_width{1}, picture_height{1};
  bool capture_wanted = false;
  bool texture_pack_toggle = false;
  bool fps_toggle = false;
  mutable std::mutex title_lock;
  std::string title;
  bool title_pending = false;
  std::atomic<float> refresh_rate{0};
  u32 pump_count = 0;
  mutable std::mutex pads_lock;
  std::vector<Controller> controllers;
  mutable std::mutex trigger_lock;
  std::vector<u32> trigger_targets;
  TriggerEffect left_effect, right_effect;
  mutable std::mutex keys_lock;
  std::vector<int> key_presses;  // scancodes pressed since the last take, each once
  mutable std::mutex mouse_lock;
  MouseState mouse;
  float mouse_px = 0, mouse_py = 0;  // the last pixel position of `mouse`
  struct {
    std::vector<u32> pixels;
    u32 width = 0, height = 0, hot_x = 0, hot_y = 0;
  } cursor_art;
  SDL_Cursor* game_cursor = nullptr;
  u32 game_cursor_height = 0;  // the height it was made for, 0: make again
  std::atomic<bool> show_game_cursor{false};
  std::atomic<bool> hide_pointer{false};
  int cursor_mode = -1;  // -1 not yet applied, 0 system arrow, 1 game cursor, 2 hidden
  std::atomic<bool> cursor_dirty{false};
  int last_pixel_width = 0, last_pixel_height = 0;  // the drawable size at the last Pump

 private:
  void MouseAt(float x, float y);
  void ApplyPlacement();
  void UpdateCursor();
  std::optional<sdl::Mode> EvenMode(SDL_Window* window) const;
  void HandleEvent(const SDL_Event& event);
  // window_controllers.cpp: the controller events and the per-pump output.
  void GamepadAdded(const SDL_ControllerDeviceEvent& added);
  void GamepadRemoved(const SDL_ControllerDeviceEvent& removed);
  bool GamepadHoldsBothSticks(u32 id) const;
  void SendControllerOutput();
  void CloseControllers();
};

}  // namespace ps2gpu
