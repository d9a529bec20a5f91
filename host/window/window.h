// The game window as the runtime uses it: opening it on a display of the GPU layer (the Vulkan
// display, else the plain SDL display), the window settings (each setter saves its setting, then
// applies it), the per-frame pump and present (window.cpp, window_frame.cpp), the text overlay,
// the display's observers with the refresh and latency statistics (window_stats.cpp), and the
// graphics-preparation screen (window_preparation.cpp), and host input: the keyboard, the mouse,
// the controllers with their rumble and the window's state queries (window_input.cpp).
//
// Every function runs on the EE thread unless it says otherwise. Without a window every setter
// still saves its setting, every display action is skipped and every query gives its default.
// The window layer reaches the screen only through ps2gpu::Display, never SDL.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gpu/display/display.h"
#include "zo2zori/types.h"

namespace zo2zori {

// ---- the display ----
// The window's display, null while there is none; owned by the window module. Another thread
// that uses it (the vertical-blank timer asks for the refresh timing, the display's GPU-done
// thread too) holds DisplayUseLock() around the use; the window takes the lock to unpublish a
// display before it frees it.
extern std::atomic<ps2gpu::Display*> g_display;
std::mutex& DisplayUseLock();
// Set once the window was closed by the user or a picture failed to show.
extern std::atomic<bool> g_closed;
// True while the launcher owns the window (its aspect and anti-aliasing); the launcher sets it.
extern bool g_launcher_active;
extern float g_launcher_aspect;

// ---- opening and title ----
// The game's title, which replaces the title passed to OpenWindow.
void SetGameTitle(const std::string& title);
const std::string& GameTitle();
// Opens the window (a second call replaces it) with the saved settings applied; false, with a
// note, when no display can be made: the run goes on without a window.
bool OpenWindow(const wchar_t* title, int width, int height);
// The window title: the opened title, then "  -  " and status when status is not empty.
void SetWindowStatus(const std::string& status);
// A window exists and was not closed / it was closed.
bool WindowOpen();
bool WindowClosed();

// ---- the launcher ----
// The launcher (drawn in software by the game layer) borrows the window before the game starts:
// BeginLauncherWindow once, then per launcher frame PumpLauncherWindow and PresentLauncherFrame,
// then EndLauncherWindow once. While the launcher has the window, the aspect and anti-aliasing
// setters save their settings without touching the display. An empty title keeps the window's.
void BeginLauncherWindow(const std::string& title, float aspect);
// Whether the launcher goes on (false once the window was closed); true without a window.
bool PumpLauncherWindow();
// Shows a launcher picture (32-bit 0xAARRGGBB); false once the window was closed. A minimised
// window shows nothing and the launcher goes on.
bool PresentLauncherFrame(const u32* pixels, u32 width, u32 height);
// Gives the window back to the game: with reopen (the renderer changed, or the window was
// closed) a new window replaces the old one; otherwise every window setting is applied again.
void EndLauncherWindow(bool reopen);

// ---- window settings ----
void SetWindowFullscreen(bool on);            // "fullscreen"
bool WindowFullscreen();
void SetWindowFullscreenMode(const std::string& mode);  // "fullscreen_mode": "borderless", "exclusive"
void SetWindowVsync(bool on);                 // "vsync"
bool WindowVsync();
void SetWindowVrr(bool on);                   // "vrr"
bool WindowVrr();
void SetWindowHdr(bool on);                   // "hdr"
bool WindowHdr();
void SetWindowHdrPeakNits(int nits);          // "hdr_peak_nits", 200..10000
int WindowHdrPeakNits();
void SetWindowHdrPaperWhite(int nits);        // "hdr_paper_white", 80..1000
int WindowHdrPaperWhite();
void SetWindowAntiAliasing(const std::string& mode);  // "antialiasing": off, fxaa, smaa, ssaa2, ssaa4
void SetWindowAspect(const std::string& aspect);      // "aspect": "auto" or "W:H"
void RunWindowAspect(const std::string& aspect);      // the same for this run only
void SetWindowGpuBoost(bool on);              // "gpu_boost"
bool WindowGpuBoost();
bool WindowGpuBoosted();
void SetWindowKeepRefresh(bool keeps);        // saves nothing

// ---- derived values ----
// "aspect" as a number: 0 for "auto", W/H for "W:H" within [1, 4], else 4/3.
float SettingAspect();
// SettingAspect, else the window's own aspect, else 4/3.
float PictureAspect();
// 2 for "ssaa2", 4 for "ssaa4", else 1.
u32 SupersamplingFactor();
// The display's anti-aliasing for an "antialiasing" value.
ps2gpu::Display::AntiAliasing AntiAliasingMode(const std::string& value);
// Whether "frame_rate" keeps the screen's own refresh rate (144, display, unlocked, ...).
bool FrameRateKeepsRefresh();
// The display's keep-refresh flag: keeps, or VRR on, or fullscreen other than "exclusive".
bool KeepRefresh(bool keeps);
// The HDR settings to the display.
void ApplyHdrToDisplay();

// ---- the frame's turn (window_frame.cpp) ----
// Pumps the window, serves its hot keys and the overlay; false once the window is closed. While
// the game presents no picture, the display shows a changed overlay (the PC menu) over its last
// picture, or over black when there was none.
bool PumpWindow();
// The same turn, and presents the frame's picture (native video, the picture source, the GS's).
void PresentFrame();
// The overlay's text lines (empty: no overlay).
void SetWindowOverlay(const std::vector<std::string>& lines);
// A settings-panel picture shown centred in place of the overlay; an empty one takes it down.
void SetWindowPanel(std::vector<u32> pixels, u32 width, u32 height);
// The picture-source hook PresentFrame asks before the GS (the GPU bridge installs it).
using PictureSource = std::function<bool(std::vector<u32>* pixels, u32* width, u32* height)>;
void SetPictureSource(PictureSource source);
bool HasPictureSource();
// Redraws the overlay when its lines changed (always when forced).
void RefreshOverlay(bool force);
// A settings panel shows in place of the overlay.
extern bool g_panel_shown;
// The game went on before every GPU pipeline was made: the overlay shows the progress.
extern bool g_pipelines_behind;

// ---- statistics (window_stats.cpp) ----
// Pictures shown late or dropped while the blanks are locked to the screen (any thread).
extern std::atomic<u64> g_late_pictures;
u64 LatePictures();
float WindowRefreshRate();
// The display's refresh timing (ps2gpu::Display::RefreshTiming) under DisplayUseLock(), from any
// thread; false without a display. OpenWindow registers it as the vertical-blank timer's refresh
// source (SetRefreshTimingSource, host/kernel/vblank_timer.h).
bool WindowRefreshTiming(double* period, u64* anchor);
// The display's observers: a picture shown or dropped (the presentation thread), a picture's
// time on screen (ZO2ZORI_REFRESH_LOG only), a picture's GPU work done (the GPU-done thread,
// which publishes the blanks' lead).
void NotePresent(u64 tag, u64 shown, bool dropped);
void NoteRefreshes(u64 shown);
void NoteGpuDone(u64 blank, u64 done);

// ---- the graphics-preparation screen (window_preparation.cpp) ----
// Holds the game's start while the GPU pipelines are made, behind a "PREPARING GRAPHICS" screen
// after 0.3 s; gives up after ZO2ZORI_PIPELINE_WAIT_S (120 s). busy: held true by another thread
// while it still sets the renderer up (null: none).
void WaitForGpuPipelines(const std::atomic<bool>* busy);
// Draws text into a 640 x 448 picture, centred by the width of measure (of text when null).
void PictureText(u32* picture, const std::string& text, int top, int scale, u32 colour, const char* measure);
// The window composes no loading screen: always false, the picture untouched.
bool LoadingScreen(std::vector<u32>* pixels);
bool LoadingScreenShown();

// ---- host input (window_input.cpp) ----
// Input scripts come first: while a key is scripted the real keyboard is not read, while mouse
// steps are scripted the real mouse is not (host/window/dbc.h). Without a window every query
// answers false, zero or empty and every action does nothing.

// A controller's family, as the button prompts tell them apart.
enum ControllerFamily : u8 {
  kControllerOther = 0,
  kControllerPlayStation = 1,
  kControllerXbox = 2,
};

// One controller's state in the PS2 pad's layout.
struct HostPadState {
  // 1 = pressed: bit 0 SELECT, 1 L3, 2 R3, 3 START, 4 UP, 5 RIGHT, 6 DOWN, 7 LEFT, 8 L2, 9 R2,
  // 10 L1, 11 R1, 12 TRIANGLE, 13 CIRCLE, 14 CROSS, 15 SQUARE.
  u16 buttons = 0;
  u8 right_x = 0x80;  // sticks 0 (left, up) to 255, 128 at rest
  u8 right_y = 0x80;
  u8 left_x = 0x80;
  u8 left_y = 0x80;
  u8 l2 = 0;          // the analog triggers, 0 released to 255
  u8 r2 = 0;
  u8 pressure[16] = {};  // by button bit; the pad data fills it
  ControllerFamily style = kControllerOther;
  u8 port = 0;        // the PS2 port the state is made for; the pad data sets it
};
static_assert(sizeof(HostPadState) == 26, "the game layer reads the record as 26 bytes");

// The mouse over the game picture, gathered since the previous take (the display's record:
// inside, x and y from 0 at the picture's left or top edge to 1 at its right or bottom edge,
// held, pressed since the previous take, wheel steps positive away from the user, moved, and
// the relative motion dx and dy in the window system's units).
using HostMouseState = ps2gpu::Display::MouseState;
// The mouse over the whole window, in the window's pixels (for the launcher and the panels).
using PanelMouseState = ps2gpu::Display::PanelMouse;

// One connected controller.
struct HostDevice {
  u32 id = 0;        // 0x7f000001 for the on-screen touch pad
  std::string name;  // "Controller" when the system gives none, "Touch screen" for the touch pad
  ControllerFamily style = kControllerOther;
  std::string path;  // empty when unknown
};

// Whether the key with this Windows virtual-key code is held (the side-less Shift, Ctrl and Alt
// codes 16-18 never are).
bool HostKeyDown(int key);
// The keys pressed in the window since the previous take (its key events, so that a key pressed
// and let go between two frames is not lost), as scancodes (KeyScancode), each once; the take
// clears them. Empty without a display, and under a key script, which stands in for the keyboard
// (the window's presses are then dropped).
std::vector<int> TakeHostKeyPresses();
// The USB HID usage (the window system's scancode) of a virtual-key code; -1 for none.
int KeyScancode(int key);
// The game mouse and the panel mouse since the previous take of each.
bool TakeHostMouse(HostMouseState* state);
bool TakePanelMouse(PanelMouseState* state);
// Whether the game holds the mouse (relative motion, hidden pointer).
void SetMouseCaptured(bool captured);
// The first controller (or the touch pad); buttons, sticks, triggers and style are filled,
// pressure and port left alone. False when there is none.
bool HostPad(HostPadState* state);
// Every connected controller, then the touch pad when it is shown.
std::vector<HostDevice> WindowControllers();
// HostPad of the controller with this id.
bool WindowControllerPad(u32 id, HostPadState* state);
// Rumble of the first controller / of one controller: the large motor first, then the small
// one, each 0 to 255.
void HostRumble(u8 large, u8 small);
void HostRumbleOf(u32 id, u8 large, u8 small);
// Asks the display to let go of the game controllers (rumble, trigger effects).
void ReleaseController();
// The window's state.
bool WindowFocused();
bool WindowMinimized();
ps2gpu::Gpu* WindowGpu();
// A window without a GPU device (it only takes finished pictures).
bool WindowPixelsOnly();
// The window's size in pixels; false, writing nothing, unless both are known.
bool WindowPixelSize(u32* width, u32* height);
ps2gpu::Display* WindowDisplay();
void KeepWindowAnswering();

namespace testing {
// What the window calls of its neighbours, replaceable by tests (the runtime reset puts the real
// ones back).
struct WindowCalls {
  std::unique_ptr<ps2gpu::Display> (*create_vulkan_display)(const char* title, int width, int height,
                                                            std::string* error);
  std::unique_ptr<ps2gpu::Display> (*create_sdl_display)(const char* title, int width, int height,
                                                         std::string* error);
  bool (*device_lost)();
  bool (*pipeline_warm_progress)(u64* made, u64* total);
  bool (*present_native_video)(ps2gpu::Display& display, u64 due);
  bool (*gs_picture)(std::vector<u32>* pixels, u32* width, u32* height);
  u64 (*texture_pack_count)();
  bool (*texture_pack_enabled)();
  void (*set_texture_pack_enabled)(bool on);
  bool (*upscale_available)();
  bool (*upscale_enabled)();
  void (*set_upscale_enabled)(bool on);
  void (*update_pc_menu)();
  bool (*pc_menu_open)();
  u64 (*now_ns)();
  void (*sleep_ns)(u64 ns);
};
WindowCalls& WindowNeighbours();
// The overlay's text lines as last handed to the window.
std::vector<std::string> OverlayLines();
}  // namespace testing

}  // namespace zo2zori
