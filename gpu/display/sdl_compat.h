// The one layer between the GPU layer and SDL. The displays are written against SDL3's calls;
// the library the program links is SDL2 (2.26). Every SDL call of gpu/ goes through the functions
// here, which are shaped like the SDL3 calls they stand for: those that can fail return bool with
// SDL3's meaning (true = success), where SDL2 mostly returns 0 on success. SDL2's event records
// and constants are used as they are.
//
// The mapping's traps, handled here once:
// - a controller's "added" event carries a device index, every other controller event an
//   instance id: GamepadAddedId and OpenAddedGamepad take the added event;
// - SDL2 names face buttons by label unless told otherwise, SDL3 by position: InitGamepads sets
//   the hint that makes SDL2's A/B/X/Y positional (south, east, west, north) before any opens;
// - wireless PlayStation pads rumble and take trigger effects only with SDL2's extended reports:
//   InitGamepads switches them on;
// - display modes carry whole-number refresh rates in SDL2 (59.94 Hz reads 59 or 60);
// - mouse positions are whole numbers; nanosecond ticks come from the steady clock.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "zo2zori/types.h"

// The Vulkan handles the surface calls take (as the Vulkan headers declare them on 64-bit
// machines), so that this header needs no Vulkan header.
struct VkInstance_T;
struct VkSurfaceKHR_T;

namespace ps2gpu::sdl {

using Gamepad = SDL_GameController;

// A display mode: size, refresh rate (a whole number under SDL2, 0 when unknown) and SDL2's own
// record, kept for setting it.
struct Mode {
  int w = 0;
  int h = 0;
  float hz = 0;
  SDL_DisplayMode native{};
};

// ---- library, hints, events ----
bool Init(u32 flags);
void Quit();
const char* GetError();
void SetHint(const char* name, const char* value);
void PumpEvents();
bool PollEvent(SDL_Event* event);

// ---- time ----
// SDL_GetTicks (ms) and SDL_GetTicksNS (ns), from the steady clock unless a test clock is set.
u64 GetTicks();
u64 GetTicksNS();
// Replaces the clock of GetTicks and GetTicksNS (null: the steady clock again). For tests that
// step time by hand.
void SetTickSource(u64 (*ns)());

// ---- windows ----
SDL_Window* CreateWindow(const char* title, int width, int height, u64 flags);
void DestroyWindow(SDL_Window* window);
bool SetWindowTitle(SDL_Window* window, const std::string& title);
bool SetWindowBordered(SDL_Window* window, bool bordered);
bool SetWindowSize(SDL_Window* window, int width, int height);
bool SetWindowPosition(SDL_Window* window, int x, int y);
bool RaiseWindow(SDL_Window* window);
u64 GetWindowFlags(SDL_Window* window);
bool GetWindowSizeInPixels(SDL_Window* window, int* width, int* height);
// Pixels per window point (the drawable's width over the window's), 0 when unknown.
float GetWindowPixelDensity(SDL_Window* window);
// Relative mouse mode (SDL2 keeps it for the focused window).
bool SetWindowRelativeMouseMode(SDL_Window* window, bool on);
// Fullscreen on or off. mode: the exclusive mode to use, null for fullscreen at the desktop's
// own mode.
bool SetWindowFullscreen(SDL_Window* window, bool on, const Mode* mode);

// ---- screens and modes ----
// The screen the window is on, -1 when none.
int GetDisplayForWindow(SDL_Window* window);
bool GetCurrentDisplayMode(int display, Mode* mode);
bool GetDesktopDisplayMode(int display, Mode* mode);
std::vector<Mode> GetFullscreenDisplayModes(int display);
bool GetDisplayUsableBounds(int display, SDL_Rect* area);

// ---- keyboard, cursor ----
// The keyboard state and its length.
const Uint8* GetKeyboardState(int* count);
// A cursor from width x height pixels in bytes R, G, B, A; null on failure.
SDL_Cursor* CreateColorCursor(const u32* pixels, int width, int height, int hot_x, int hot_y);
void DestroyCursor(SDL_Cursor* cursor);
void SetCursor(SDL_Cursor* cursor);
SDL_Cursor* GetDefaultCursor();
bool ShowCursor();
bool HideCursor();

// ---- controllers ----
// Starts the game-controller subsystem with the hints above.
bool InitGamepads();
// Joysticks the system reports, and how many of them have a known controller layout.
int JoystickCount();
int GamepadCount();
// The instance id of the controller an SDL_CONTROLLERDEVICEADDED event announces.
u32 GamepadAddedId(const SDL_ControllerDeviceEvent& added);
// Opens the controller an SDL_CONTROLLERDEVICEADDED event announces.
Gamepad* OpenAddedGamepad(const SDL_ControllerDeviceEvent& added);
void CloseGamepad(Gamepad* pad);
// The open controller with an instance id, null when none.
Gamepad* GetGamepadFromID(u32 id);
const char* GetGamepadName(Gamepad* pad);
const char* GetGamepadPath(Gamepad* pad);
SDL_GameControllerType GetGamepadType(Gamepad* pad);
bool GetGamepadButton(Gamepad* pad, SDL_GameControllerButton button);
i16 GetGamepadAxis(Gamepad* pad, SDL_GameControllerAxis axis);
bool RumbleGamepad(Gamepad* pad, u16 low, u16 high, u32 ms);
bool SendGamepadEffect(Gamepad* pad, const void* data, int size);
// Counts the RumbleGamepad calls and keeps the last one's values, for tests: SDL2 passes a call
// on to the device only when its values change, so the device sees no repeats.
struct RumbleCalls {
  u64 calls = 0;
  u64 nonzero = 0;
  u16 low = 0;
  u16 high = 0;
  u32 ms = 0;
};
RumbleCalls RumbleCallsSoFar();

// ---- Vulkan ----
// The instance extensions a Vulkan surface on the window needs (SDL2 asks the window, which must
// have been made with SDL_WINDOW_VULKAN); false when SDL cannot say.
bool VulkanInstanceExtensions(SDL_Window* window, std::vector<const char*>* names);
// The window's Vulkan surface on `instance`, made without an allocator.
bool VulkanCreateSurface(SDL_Window* window, VkInstance_T* instance, VkSurfaceKHR_T** surface);

// ---- 2D renderer ----
SDL_Renderer* CreateRenderer(SDL_Window* window);
void DestroyRenderer(SDL_Renderer* renderer);
const char* GetRendererName(SDL_Renderer* renderer);
bool SetRenderVSync(SDL_Renderer* renderer, int interval);
bool GetCurrentRenderOutputSize(SDL_Renderer* renderer, int* width, int* height);
SDL_Texture* CreateTexture(SDL_Renderer* renderer, u32 format, int access, int width, int height);
void DestroyTexture(SDL_Texture* texture);
bool SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode);
bool SetTextureScaleMode(SDL_Texture* texture, bool nearest);
bool UpdateTexture(SDL_Texture* texture, const void* pixels, int pitch);
bool UpdateYUVTexture(SDL_Texture* texture, const u8* y, int y_pitch, const u8* u, int u_pitch, const u8* v,
                      int v_pitch);
bool SetRenderDrawColor(SDL_Renderer* renderer, u8 r, u8 g, u8 b, u8 a);
bool RenderClear(SDL_Renderer* renderer);
bool RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, int width, int height);
bool RenderPresent(SDL_Renderer* renderer);

}  // namespace ps2gpu::sdl
