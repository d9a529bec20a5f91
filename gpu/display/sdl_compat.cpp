// SDL3-shaped calls on SDL2 (see sdl_compat.h): every SDL call of the GPU layer is made here.
#include "gpu/display/sdl_compat.h"

#include <SDL_vulkan.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace ps2gpu::sdl {
namespace {

// Null means the steady clock. Atomic because the source may be exchanged while other threads ask
// for the time.
std::atomic<u64 (*)()> g_tick_source{nullptr};

// Guards g_rumble_calls, which RumbleGamepad writes and RumbleCallsSoFar reads.
std::mutex g_rumble_lock;
RumbleCalls g_rumble_calls;

Mode FromNative(const SDL_DisplayMode& native) {
  Mode mode;
  mode.w = native.w;
  mode.h = native.h;
  mode.hz = static_cast<float>(native.refresh_rate);
  // The native mode is kept whole, because SetWindowFullscreen has to hand SDL the exact mode
  // back, pixel format and driver data included.
  mode.native = native;
  return mode;
}

}  // namespace

// ---- library, hints, events ----

bool Init(u32 flags) { return SDL_Init(flags) == 0; }
void Quit() { SDL_Quit(); }
const char* GetError() { return SDL_GetError(); }
void SetHint(const char* name, const char* value) { SDL_SetHint(name, value); }
void PumpEvents() { SDL_PumpEvents(); }
bool PollEvent(SDL_Event* event) { return SDL_PollEvent(event) != 0; }

// ---- time ----

u64 GetTicksNS() {
  // Loaded once into a local, so a source removed in between can't lead to a call through null.
  // The acquire pairs with the release in SetTickSource.
  if (u64 (*source)() = g_tick_source.load(std::memory_order_acquire)) return source();
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// Follows an installed source as well. Whole milliseconds, rounded down: 1,999,999 ns gives 1.
u64 GetTicks() { return GetTicksNS() / 1000000; }

// Null brings the steady clock back. The function is called on whichever thread asks for the time,
// so it must be fit for that.
void SetTickSource(u64 (*ns)()) { g_tick_source.store(ns, std::memory_order_release); }

// ---- windows ----

SDL_Window* CreateWindow(const char* title, int width, int height, u64 flags) {
  // SDL2 takes 32 bits of flags; anything above them is cut off. Null is returned on failure, with
  // the reason in GetError.
  return SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                          static_cast<Uint32>(flags));
}

void DestroyWindow(SDL_Window* window) { SDL_DestroyWindow(window); }

// SDL2's call returns nothing, so true says only that it was made. The same holds for the border,
// size, position and raise calls below.
bool SetWindowTitle(SDL_Window* window, const std::string& title) {
  SDL_SetWindowTitle(window, title.c_str());
  return true;
}

bool SetWindowBordered(SDL_Window* window, bool bordered) {
  SDL_SetWindowBordered(window, bordered ? SDL_TRUE : SDL_FALSE);
  return true;
}

bool SetWindowSize(SDL_Window* window, int width, int height) {
  SDL_SetWindowSize(window, width, height);
  return true;
}

bool SetWindowPosition(SDL_Window* window, int x, int y) {
  SDL_SetWindowPosition(window, x, y);
  return true;
}

bool RaiseWindow(SDL_Window* window) {
  SDL_RaiseWindow(window);
  return true;
}

u64 GetWindowFlags(SDL_Window* window) { return SDL_GetWindowFlags(window); }

bool GetWindowSizeInPixels(SDL_Window* window, int* width, int* height) {
  *width = 0;
  *height = 0;
  // The outputs are zeroed first, so if SDL writes nothing the caller gets 0 x 0 and false rather
  // than old values. A window without any area also answers false.
  SDL_GetWindowSizeInPixels(window, width, height);
  return *width > 0 && *height > 0;
}

// Pixels for each point of window size, taken from the width alone: 1600 pixels over 800 points
// give 2. 0 means that the density couldn't be found, so callers must not divide by it unchecked.
float GetWindowPixelDensity(SDL_Window* window) {
  int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
  SDL_GetWindowSize(window, &points_w, &points_h);
  SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
  if (points_w <= 0 || pixels_w <= 0) return 0;
  return static_cast<float>(pixels_w) / static_cast<float>(points_w);
}

bool SetWindowRelativeMouseMode(SDL_Window* window, bool on) {
  // In SDL2 the relative mode belongs to the mouse and not to a window, so `window` plays no part.
  return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

bool SetWindowFullscreen(SDL_Window* window, bool on, const Mode* mode) {
  if (!on) return SDL_SetWindowFullscreen(window, 0) == 0;
  // Without a mode the window covers the desktop at its current resolution, and the screen's mode
  // isn't changed.
  if (mode == nullptr) return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  // The mode is set before going fullscreen, as SDL applies it on entering. If it is refused, the
  // window stays as it was.
  if (SDL_SetWindowDisplayMode(window, &mode->native) != 0) return false;
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

// ---- screens and modes ----

int GetDisplayForWindow(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  return display >= 0 ? display : -1;
}

bool GetCurrentDisplayMode(int display, Mode* mode) {
  SDL_DisplayMode native{};
  // A negative index, such as the -1 of GetDisplayForWindow, is answered with false without asking
  // SDL; *mode is then left untouched.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &native) != 0) return false;
  *mode = FromNative(native);
  return true;
}

bool GetDesktopDisplayMode(int display, Mode* mode) {
  SDL_DisplayMode native{};
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &native) != 0) return false;
  *mode = FromNative(native);
  return true;
}

std::vector<Mode> GetFullscreenDisplayModes(int display) {
  std::vector<Mode> modes;
  // SDL reports an error as a negative count, which ends the loop at once and gives an empty list,
  // just as for a negative display.
  const int count = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode native{};
    // A mode that can't be read is left out, so positions in the list need not match SDL's mode
    // indices.
    if (SDL_GetDisplayMode(display, i, &native) == 0) modes.push_back(FromNative(native));
  }
  return modes;
}

bool GetDisplayUsableBounds(int display, SDL_Rect* area) {
  return display >= 0 && SDL_GetDisplayUsableBounds(display, area) == 0;
}

// ---- keyboard, cursor ----

const Uint8* GetKeyboardState(int* count) { return SDL_GetKeyboardState(count); }

SDL_Cursor* CreateColorCursor(const u32* pixels, int width, int height, int hot_x, int hot_y) {
  // Each pixel is a 32-bit value with alpha in the top byte and red in the lowest, so opaque red
  // is 0xFF0000FF.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < height; ++y) {
    // Copied row by row because the surface's rows may be padded: at width 3 a row holds 12 bytes
    // of pixels, while the pitch may be larger. The source rows are packed.
    SDL_memcpy(static_cast<u8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
               pixels + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hot_x, hot_y);
  // Freed whether or not the cursor was made, so a null result leaves nothing behind.
  SDL_FreeSurface(surface);
  return cursor;
}

void DestroyCursor(SDL_Cursor* cursor) { SDL_FreeCursor(cursor); }
void SetCursor(SDL_Cursor* cursor) { SDL_SetCursor(cursor); }
SDL_Cursor* GetDefaultCursor() { return SDL_GetDefaultCursor(); }
// SDL answers with the cursor's state, 1 or 0, and with a negative value on error. Hiding it
// therefore succeeds with 0, which is why the test is >= 0.
bool ShowCursor() { return SDL_ShowCursor(SDL_ENABLE) >= 0; }
bool HideCursor() { return SDL_ShowCursor(SDL_DISABLE) >= 0; }

// ---- controllers ----

bool InitGamepads() {
  // The hints come before the subsystem starts, so that they hold when it finds the first
  // controllers. "0" has buttons reported by their place on the pad and not by their printed
  // label.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI_PS4_RUMBLE, "1");
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI_PS5_RUMBLE, "1");
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// An error is negative in SDL and becomes 0 here, so callers can use the count as a loop limit.
int JoystickCount() { return SDL_NumJoysticks() > 0 ? SDL_NumJoysticks() : 0; }

int GamepadCount() {
  int count = 0;
  // Joysticks without a controller mapping are not counted, so the result can be lower than
  // JoystickCount.
  for (int i = 0; i < JoystickCount(); ++i) count += SDL_IsGameController(i) ? 1 : 0;
  return count;
}

u32 GamepadAddedId(const SDL_ControllerDeviceEvent& added) {
  // In SDL2 an added event carries a device index, which may shift as devices come and go; the
  // other controller events carry the instance ID. This turns the first into the second, for
  // matching them later.
  return static_cast<u32>(SDL_JoystickGetDeviceInstanceID(added.which));
}

// Takes the device index from the event and not the ID of GamepadAddedId. The pad is released with
// CloseGamepad.
Gamepad* OpenAddedGamepad(const SDL_ControllerDeviceEvent& added) { return SDL_GameControllerOpen(added.which); }
void CloseGamepad(Gamepad* pad) { SDL_GameControllerClose(pad); }
// Finds only controllers that are already open; for others SDL returns null.
Gamepad* GetGamepadFromID(u32 id) { return SDL_GameControllerFromInstanceID(static_cast<SDL_JoystickID>(id)); }
const char* GetGamepadName(Gamepad* pad) { return SDL_GameControllerName(pad); }
const char* GetGamepadPath(Gamepad* pad) { return SDL_GameControllerPath(pad); }
SDL_GameControllerType GetGamepadType(Gamepad* pad) { return SDL_GameControllerGetType(pad); }

bool GetGamepadButton(Gamepad* pad, SDL_GameControllerButton button) {
  return SDL_GameControllerGetButton(pad, button) != 0;
}

i16 GetGamepadAxis(Gamepad* pad, SDL_GameControllerAxis axis) { return SDL_GameControllerGetAxis(pad, axis); }

// Records the request, then passes it on. The record is made even if the pad can't rumble, so it
// shows what was asked and not what was felt. Both strengths at 0 stop a running rumble and don't
// count as nonzero.
bool RumbleGamepad(Gamepad* pad, u16 low, u16 high, u32 ms) {
  {
    std::lock_guard<std::mutex> lock(g_rumble_lock);
    ++g_rumble_calls.calls;
    if (low != 0 || high != 0) ++g_rumble_calls.nonzero;
    g_rumble_calls.low = low;
    g_rumble_calls.high = high;
    g_rumble_calls.ms = ms;
  }
  // Outside the lock, so a slow device doesn't block a thread reading the record.
  return SDL_GameControllerRumble(pad, low, high, ms) == 0;
}

RumbleCalls RumbleCallsSoFar() {
  std::lock_guard<std::mutex> lock(g_rumble_lock);
  // A copy made under the lock, so its fields all belong to the same request.
  return g_rumble_calls;
}

bool SendGamepadEffect(Gamepad* pad, const void* data, int size) {
  return SDL_GameControllerSendEffect(pad, data, size) == 0;
}

// ---- Vulkan ----

bool VulkanInstanceExtensions(SDL_Window* window, std::vector<const char*>* names) {
  // Asked twice: first for the number alone, then for the names. The strings belong to SDL and
  // must not be freed. After false the list may hold null entries and must not be used.
  unsigned count = 0;
  if (!SDL_Vulkan_GetInstanceExtensions(window, &count, nullptr)) return false;
  names->resize(count);
  if (!SDL_Vulkan_GetInstanceExtensions(window, &count, names->data())) return false;
  // Cut to the number actually written by the second call.
  names->resize(count);
  return true;
}

bool VulkanCreateSurface(SDL_Window* window, VkInstance_T* instance, VkSurfaceKHR_T** surface) {
  // The instance must have been created with the names from VulkanInstanceExtensions. The surface
  // belongs to the caller, who destroys it before the instance.
  return SDL_Vulkan_CreateSurface(window, instance, surface) == SDL_TRUE;
}

// ---- 2D renderer ----

SDL_Renderer* CreateRenderer(SDL_Window* window) { return SDL_CreateRenderer(window, -1, 0); }
void DestroyRenderer(SDL_Renderer* renderer) { SDL_DestroyRenderer(renderer); }

const char* GetRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return nullptr;
  // Only the pointer is taken from the local `info`; the text itself is SDL's and outlives this
  // call.
  return info.name;
}

bool SetRenderVSync(SDL_Renderer* renderer, int interval) { return SDL_RenderSetVSync(renderer, interval) == 0; }

bool GetCurrentRenderOutputSize(SDL_Renderer* renderer, int* width, int* height) {
  return SDL_GetRendererOutputSize(renderer, width, height) == 0;
}

SDL_Texture* CreateTexture(SDL_Renderer* renderer, u32 format, int access, int width, int height) {
  return SDL_CreateTexture(renderer, format, access, width, height);
}

void DestroyTexture(SDL_Texture* texture) { SDL_DestroyTexture(texture); }

bool SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
  return SDL_SetTextureBlendMode(texture, mode) == 0;
}

bool SetTextureScaleMode(SDL_Texture* texture, bool nearest) {
  return SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear) == 0;
}

bool UpdateTexture(SDL_Texture* texture, const void* pixels, int pitch) {
  // The null rectangle means the whole texture, so `pixels` must cover all of its rows; `pitch` is
  // the length of a source row in bytes.
  return SDL_UpdateTexture(texture, nullptr, pixels, pitch) == 0;
}

bool UpdateYUVTexture(SDL_Texture* texture, const u8* y, int y_pitch, const u8* u, int u_pitch, const u8* v,
                      int v_pitch) {
  // Each plane has a pitch of its own, as the two colour planes are smaller than the brightness
  // plane.
  return SDL_UpdateYUVTexture(texture, nullptr, y, y_pitch, u, u_pitch, v, v_pitch) == 0;
}

bool SetRenderDrawColor(SDL_Renderer* renderer, u8 r, u8 g, u8 b, u8 a) {
  return SDL_SetRenderDrawColor(renderer, r, g, b, a) == 0;
}

bool RenderClear(SDL_Renderer* renderer) { return SDL_RenderClear(renderer) == 0; }

bool RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, int width, int height) {
  const SDL_Rect target{x, y, width, height};
  // The whole texture is stretched to the target rectangle; its proportions are kept only if the
  // caller chose them so.
  return SDL_RenderCopy(renderer, texture, nullptr, &target) == 0;
}

bool RenderPresent(SDL_Renderer* renderer) {
  SDL_RenderPresent(renderer);
  return true;
}

}  // namespace ps2gpu::sdl
