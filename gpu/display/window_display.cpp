// The window-and-input half of the displays (see window_display.h): opening the window, the
// per-frame pump with its events and hotkeys, placement and fullscreen with refresh matching,
// sizes, the host's pictures, the mouse and the game's pointer. The controllers are in
// window_controllers.cpp.
#include "gpu/display/window_display.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace ps2gpu {

// Whether opening a window starts the game-controller subsystem (window_controllers.cpp).
bool ControllersWanted();

// ---- pure steps ----

bool EvenRefresh(float hz) {
  const int n = static_cast<int>(std::trunc(hz / 60.0f + 0.5f));
  return n > 0 && std::fabs(hz - 60.0f * static_cast<float>(n)) < 0.6f * static_cast<float>(n);
}

// Picks the fastest even rate at the desktop's own resolution that does not exceed the desktop's
// rate. On a 144 Hz desktop offering 60, 120 and 180 Hz, 180 is refused as too fast and 120 wins
// over 60. An empty result means no mode change, either because none is needed or because none
// fits.
std::optional<sdl::Mode> EvenMode(const sdl::Mode& desktop, const std::vector<sdl::Mode>& modes) {
  if (EvenRefresh(desktop.hz)) return std::nullopt;  // the desktop mode stays
  std::optional<sdl::Mode> best;
  for (const sdl::Mode& mode : modes) {
    if (mode.w != desktop.w || mode.h != desktop.h) continue;
    if (!EvenRefresh(mode.hz) || mode.hz > desktop.hz + 0.5f) continue;
    if (!best || mode.hz > best->hz) best = mode;
  }
  return best;
}

// One twenty-second of the picture height, rounded: 1080 gives 49 and 2160 gives 98. The lower
// limit of 20 keeps the pointer visible in small windows, and also keeps the result apart from the
// 0 that SetCursorArt uses to ask for a new cursor.
u32 CursorHeight(u32 picture_height) {
  const u32 height = static_cast<u32>(std::trunc(static_cast<float>(picture_height) / 22.0f + 0.5f));
  return std::clamp<u32>(height, 20, 128);
}

// Scales the art to the given height, keeping its proportions, by averaging a grid of bilinear
// samples for each output pixel. Pixels hold red in the lowest byte and alpha in the highest. Zero
// sizes or too little art return the picture as constructed, before anything is read.
CursorPicture ResampleCursor(const std::vector<u32>& art, u32 art_width, u32 art_height, u32 height) {
  CursorPicture out;
  if (art_width == 0 || art_height == 0 || height == 0 ||
      art.size() < static_cast<size_t>(art_width) * art_height) {
    return out;
  }
  const u32 width = std::max<u32>(
      1, static_cast<u32>(std::trunc(static_cast<float>(art_width) * static_cast<float>(height) /
                                         static_cast<float>(art_height) +
                                     0.5f)));
  // Shrinking needs more samples or art rows would be skipped. Art 64 high drawn at 49 covers 1.3
  // rows per pixel and gets 2 samples each way; enlarging gets 1. The limit of 8 bounds the work
  // at 64 samples per pixel.
  const u32 samples = std::clamp<u32>(
      static_cast<u32>(std::ceil(static_cast<float>(art_height) / static_cast<float>(height))), 1, 8);
  out.width = width;
  out.height = height;
  out.samples = samples;
  out.pixels.assign(static_cast<size_t>(width) * height, 0);

  const float scale_x = static_cast<float>(art_width) / static_cast<float>(width);
  const float scale_y = static_cast<float>(art_height) / static_cast<float>(height);
  const float share = 1.0f / static_cast<float>(samples * samples);
  const float max_u = static_cast<float>(art_width - 1);
  const float max_v = static_cast<float>(art_height - 1);
  for (u32 y = 0; y < height; ++y) {
    for (u32 x = 0; x < width; ++x) {
      float sum_r = 0, sum_g = 0, sum_b = 0, sum_a = 0;
      for (u32 j = 0; j < samples; ++j) {
        const float sy =
            (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(samples)) * scale_y;
        // The half moves from pixel edges to pixel centres. Shrinking 64 rows to 32 with 2
        // samples, output row 0 samples at 0.5 and 1.5, which become rows 0 and 1 exactly.
        // Clamping makes samples beyond the border repeat the edge row.
        const float v = std::clamp(sy - 0.5f, 0.0f, max_v);
        const u32 y0 = static_cast<u32>(v);
        const u32 y1 = std::min(y0 + 1, art_height - 1);
        const float fy = v - static_cast<float>(y0);
        for (u32 i = 0; i < samples; ++i) {
          const float sx =
              (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(samples)) * scale_x;
          const float u = std::clamp(sx - 0.5f, 0.0f, max_u);
          const u32 x0 = static_cast<u32>(u);
          const u32 x1 = std::min(x0 + 1, art_width - 1);
          const float fx = u - static_cast<float>(x0);
          const struct {
            u32 px, py;
            float weight;
          } taps[4] = {
              {x0, y0, (1 - fx) * (1 - fy)}, {x1, y0, fx * (1 - fy)}, {x0, y1, (1 - fx) * fy}, {x1, y1, fx * fy}};
          for (const auto& tap : taps) {
            const u32 p = art[static_cast<size_t>(tap.py) * art_width + tap.px];
            // Colour is weighted by its alpha, so transparent neighbours add no colour and leave
            // no fringe around the outline. Dividing by sum_a further down turns the sums back
            // into plain, unmultiplied colour.
            const float a = static_cast<float>(p >> 24) / 255.0f * tap.weight * share;
            sum_r += static_cast<float>(p & 0xFF) * a;
            sum_g += static_cast<float>((p >> 8) & 0xFF) * a;
            sum_b += static_cast<float>((p >> 16) & 0xFF) * a;
            sum_a += a;
          }
        }
      }
      // A fully transparent pixel keeps the zero it was assigned at the start; going on would
      // divide by zero.
      if (sum_a <= 0) continue;  // all zero
      const auto channel = [](float value) { return std::min<u32>(255, static_cast<u32>(value)); };
      const u32 r = channel(sum_r / sum_a + 0.5f);
      const u32 g = channel(sum_g / sum_a + 0.5f);
      const u32 b = channel(sum_b / sum_a + 0.5f);
      const u32 a = channel(sum_a * 255.0f + 0.5f);
      out.pixels[static_cast<size_t>(y) * width + x] = r | (g << 8) | (b << 16) | (a << 24);
    }
  }
  return out;
}

// ---- life ----

SdlWindowDisplay::SdlWindowDisplay() = default;

// The controllers, the cursor and the window all belong to SDL's subsystems, so they are released
// before sdl::Quit ends them.
SdlWindowDisplay::~SdlWindowDisplay() {
  CloseControllers();
  if (game_cursor != nullptr) sdl::DestroyCursor(game_cursor);
  if (window != nullptr) sdl::DestroyWindow(window);
  sdl::Quit();
}

// Returns false with the reason in error when SDL or the window cannot be started. Missing
// controllers are not a failure: the window opens without them. Controllers are not opened here
// but when Pump handles their device-added events.
bool SdlWindowDisplay::OpenWindow(const char* title_text, int width, int height, u64 flags) {
  if (!sdl::Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
    error = std::string("SDL_Init: ") + sdl::GetError();
    return false;
  }
  // Controllers keep working while the window is in the background, unless asked otherwise.
  sdl::SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", std::getenv("ZO2ZORI_PAD_FOCUS") != nullptr ? "0" : "1");
  if (!ControllersWanted()) {
    std::fprintf(stderr, "[window] the PC's controllers not read (a scripted run)\n");
  } else if (!sdl::InitGamepads()) {
    std::fprintf(stderr, "[window] no game controllers: %s\n", sdl::GetError());
  } else {
    // The system may report its joysticks a little after the subsystem starts: up to 1 s.
    for (int sleeps = 0;; ++sleeps) {
      // Pumping lets SDL notice devices during the wait. The loop ends at the first joystick, so
      // the full 20 sleeps of 50 ms are spent only when none turns up.
      sdl::PumpEvents();
      if (sdl::JoystickCount() > 0 || sleeps == 20) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "[window] %d controller(s) plugged in, %d of them with a known layout\n", sdl::JoystickCount(),
                 sdl::GamepadCount());
  }
  window = sdl::CreateWindow(title_text, width, height, flags | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = std::string("SDL_CreateWindow: ") + sdl::GetError();
    return false;
  }
  return true;
}

// Tells MouseAt where the game's picture lies inside the window, in pixels. The sizes are kept at
// 1 or more because MouseAt divides by them.
void SdlWindowDisplay::SetPictureRect(int x, int y, int width, int height) {
  picture_x.store(x, std::memory_order_relaxed);
  picture_y.store(y, std::memory_order_relaxed);
  picture_width.store(std::max(width, 1), std::memory_order_relaxed);
  picture_height.store(std::max(height, 1), std::memory_order_relaxed);
}

namespace {

// Nanoseconds of the steady clock, which is unaffected by changes to the system time, so the
// differences taken in HostPicturesStale cannot jump.
u64 SteadyNow() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

void SdlWindowDisplay::OverlayShown(u64 version) {
  overlay_shown.store(version);
  overlay_shown_ns.store(SteadyNow());
}

// True when the current overlay has not been reported through OverlayShown and at least
// kHostPicturesIdleNs have passed since the last report. The delay leaves the regular drawing time
// to show it first. The version is copied under overlay_lock because SetOverlay may be changing
// it.
bool SdlWindowDisplay::HostPicturesStale() const {
  u64 version = 0;
  {
    std::lock_guard<std::mutex> lock(overlay_lock);
    version = overlay.version;
  }
  return version != overlay_shown.load() && SteadyNow() - overlay_shown_ns.load() >= kHostPicturesIdleNs;
}

// ---- the pump ----

bool SdlWindowDisplay::Pump() {
  {
    std::lock_guard<std::mutex> lock(title_lock);
    if (title_pending && window != nullptr) sdl::SetWindowTitle(window, title);
    title_pending = false;
  }
  // The count starts the check on the first pump if it begins at a multiple of 100 and repeats it
  // every 100 pumps, so a move to another screen is picked up after a while. An unknown rate is
  // stored as 0.
  if (pump_count++ % 100 == 0) {
    sdl::Mode mode;
    const bool known = window != nullptr && sdl::GetCurrentDisplayMode(sdl::GetDisplayForWindow(window), &mode);
    refresh_rate.store(known ? mode.hz : 0.0f);
  }
  SendControllerOutput();
  ApplyPlacement();
  SDL_Event event;
  while (sdl::PollEvent(&event)) HandleEvent(event);
  // SDL2 reports most size changes as events; a drawable that changed without one still counts.
  if (window != nullptr) {
    int w = 0, h = 0;
    sdl::GetWindowSizeInPixels(window, &w, &h);
    if (w != last_pixel_width || h != last_pixel_height) {
      last_pixel_width = w;
      last_pixel_height = h;
      swapchain_stale = true;
    }
  }
  UpdateCursor();
  return !closed;
}

void SdlWindowDisplay::HandleEvent(const SDL_Event& event) {
  const auto close = [&] {
    // Closing a window can bring both a close event and SDL_QUIT. The exchange lets just the first
    // of them print the message.
    if (!closed.exchange(true)) std::fprintf(stderr, "[window] closed (SDL event 0x%X)\n", event.type);
  };
  switch (event.type) {
    case SDL_QUIT:
      close();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          close();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          swapchain_stale = true;
          break;
        case SDL_WINDOWEVENT_LEAVE: {
          std::lock_guard<std::mutex> lock(mouse_lock);
          // Held buttons are dropped along with the pointer, so none remains pressed in the mouse
          // state while the pointer is outside.
          mouse.inside = false;
          mouse.held = 0;
          panel_mouse.inside = false;
          panel_mouse.held = 0;
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          {
            std::lock_guard<std::mutex> lock(keys_lock);
            // Presses not yet collected are thrown away, so they do not take effect after the
            // focus is gone. The inner scope ends here to release keys_lock before mouse_lock is
            // taken.
            key_presses.clear();
          }
          std::lock_guard<std::mutex> lock(mouse_lock);
          mouse.held = 0;  // the panel mouse keeps its buttons
          break;
        }
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is ignored, so holding a key gives one press and one hotkey action.
      if (event.key.repeat != 0) break;
      {
        const int scancode = static_cast<int>(event.key.keysym.scancode);
        std::lock_guard<std::mutex> lock(keys_lock);
        // A key pressed twice before TakeKeyPresses is listed once. Hotkeys are recorded too, as
        // this comes before they are checked.
        if (std::find(key_presses.begin(), key_presses.end(), scancode) == key_presses.end()) {
          key_presses.push_back(scancode);
        }
      }
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
        SetFullscreen(!Fullscreen());
      }
      // The hotkeys set latches that the Take methods clear. Two presses before a Take therefore
      // count as one request and do not cancel out.
      if (event.key.keysym.scancode == SDL_SCANCODE_F12) capture_wanted = true;
      if (event.key.keysym.scancode == SDL_SCANCODE_TAB) texture_pack_toggle = true;
      if (event.key.keysym.scancode == SDL_SCANCODE_F1) fps_toggle = true;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // The event names one stick button, so the controller is asked whether both are down.
      // Whichever stick is pressed second sets the latch.
      if ((event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSTICK ||
           event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSTICK) &&
          GamepadHoldsBothSticks(static_cast<u32>(event.cbutton.which))) {
        capture_wanted = true;  // L3 + R3
      }
      break;
    case SDL_MOUSEMOTION: {
      {
        std::lock_guard<std::mutex> lock(mouse_lock);
        // Relative movement adds up until TakeMouse collects it. The position is left alone in
        // relative mode, where the pointer itself does not travel.
        mouse.dx += static_cast<float>(event.motion.xrel);
        mouse.dy += static_cast<float>(event.motion.yrel);
      }
      if (!relative_mode) MouseAt(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Called before mouse_lock is taken below, because MouseAt locks it itself and a std::mutex
      // cannot be locked twice by one thread. It also makes the click land at the event's own
      // position.
      MouseAt(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      u32 bit = 0;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT: bit = 1; break;
        case SDL_BUTTON_MIDDLE: bit = 2; break;
        case SDL_BUTTON_RIGHT: bit = 4; break;
        default: break;
      }
      if (bit == 0) break;
      std::lock_guard<std::mutex> lock(mouse_lock);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouse.held |= bit;
        // held follows the button, while pressed stays set until it is taken, so a click that
        // begins and ends between two reads is not lost.
        mouse.pressed |= bit;
        panel_mouse.held |= bit;
        panel_mouse.pressed |= bit;
      } else {
        mouse.held &= ~bit;
        panel_mouse.held &= ~bit;
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      float amount = event.wheel.preciseY;
      // A flipped wheel reports reversed amounts; negating them gives both settings the same
      // direction.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
      std::lock_guard<std::mutex> lock(mouse_lock);
      mouse.wheel += amount;
      panel_mouse.wheel += amount;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      GamepadAdded(event.cdevice);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      GamepadRemoved(event.cdevice);
      break;
    default:
      break;
  }
}

// ---- the mouse ----

void SdlWindowDisplay::MouseAt(float x, float y) {
  float density = window != nullptr ? sdl::GetWindowPixelDensity(window) : 0.0f;
  // Written as a negation so that a NaN density is replaced too, along with zero and negative
  // ones.
  if (!(density > 0)) density = 1;
  const float px = x * density;
  const float py = y * density;
  std::lock_guard<std::mutex> lock(mouse_lock);
  // moved is set for a new position or on coming back into the window, so a click without movement
  // does not count as motion.
  if (px != panel_mouse.x || py != panel_mouse.y || !panel_mouse.inside) panel_mouse.moved = true;
  panel_mouse.inside = true;
  panel_mouse.x = px;
  panel_mouse.y = py;
  if (px != mouse_px || py != mouse_py || !mouse.inside) mouse.moved = true;
  mouse.inside = true;
  mouse_px = px;
  mouse_py = py;
  mouse.x = (px - static_cast<float>(picture_x.load(std::memory_order_relaxed))) /
            static_cast<float>(picture_width.load(std::memory_order_relaxed));
  mouse.y = (py - static_cast<float>(picture_y.load(std::memory_order_relaxed))) /
            static_cast<float>(picture_height.load(std::memory_order_relaxed));
}

// Hands over the state and clears what accumulates between calls: presses, wheel, the moved flag
// and the relative movement. Position, held buttons and inside carry on. The panel mouse has its
// own copy, so taking one does not empty the other.
bool SdlWindowDisplay::TakeMouse(MouseState* out) {
  std::lock_guard<std::mutex> lock(mouse_lock);
  *out = mouse;
  mouse.pressed = 0;
  mouse.wheel = 0;
  mouse.moved = false;
  mouse.dx = 0;
  mouse.dy = 0;
  return true;
}

bool SdlWindowDisplay::TakePanelMouse(PanelMouse* out) {
  std::lock_guard<std::mutex> lock(mouse_lock);
  *out = panel_mouse;
  panel_mouse.pressed = 0;
  panel_mouse.wheel = 0;
  panel_mouse.moved = false;
  return window != nullptr;
}

// Only stores the wish. ApplyPlacement combines it with the focus on each pump and switches SDL's
// relative mode when the outcome changes.
void SdlWindowDisplay::SetMouseCaptured(bool captured) { mouse_captured = captured; }

// ---- placement ----

void SdlWindowDisplay::ApplyPlacement() {
  decltype(placement) wanted;
  {
    std::lock_guard<std::mutex> lock(placement_lock);
    // The request is copied and marked done under the lock, and the SDL calls come after it is
    // released. A SetPlacement arriving meanwhile sets pending again and is handled on the next
    // pump.
    wanted = placement;
    placement.pending = false;
  }
  if (window == nullptr) return;
  if (wanted.pending) {
    // Fullscreen has to be left first, since the border, size and position that follow are those
    // of an ordinary window.
    if (Fullscreen()) sdl::SetWindowFullscreen(window, false, nullptr);
    sdl::SetWindowBordered(window, !wanted.borderless);
    // A width or height of zero or less leaves the size as it is, and the window is just moved.
    if (wanted.width > 0 && wanted.height > 0) sdl::SetWindowSize(window, wanted.width, wanted.height);
    sdl::SetWindowPosition(window, wanted.x, wanted.y);
    swapchain_stale = true;
    std::fprintf(stderr, "[window] placed at %d,%d, %dx%d%s\n", wanted.x, wanted.y, wanted.width, wanted.height,
                 wanted.borderless ? ", borderless" : "");
  }
  if (raise_wanted.exchange(false)) sdl::RaiseWindow(window);
  // Depending on the focus means the mouse is released when the user switches to another window
  // and captured again on return, without a new SetMouseCaptured call.
  const bool relative = mouse_captured && Focused();
  if (relative != relative_mode) {
    relative_mode = relative;
    sdl::SetWindowRelativeMouseMode(window, relative);
  }
  // The usable screen area is read again every 120 checks and cached, so DesktopArea answers from
  // the copy without asking SDL.
  if (placement_checks++ % 120 == 0) {
    SDL_Rect area{};
    if (sdl::GetDisplayUsableBounds(sdl::GetDisplayForWindow(window), &area)) {
      std::lock_guard<std::mutex> lock(placement_lock);
      desktop_area.x = area.x;
      desktop_area.y = area.y;
      desktop_area.width = area.w;
      desktop_area.height = area.h;
    }
  }
}

void SdlWindowDisplay::SetPlacement(int x, int y, int width, int height, bool borderless) {
  std::lock_guard<std::mutex> lock(placement_lock);
  placement.x = x;
  placement.y = y;
  placement.width = width;
  placement.height = height;
  placement.borderless = borderless;
  placement.pending = true;
}

bool SdlWindowDisplay::DesktopArea(int* x, int* y, int* width, int* height) const {
  std::lock_guard<std::mutex> lock(placement_lock);
  *x = desktop_area.x;
  *y = desktop_area.y;
  *width = desktop_area.width;
  *height = desktop_area.height;
  return desktop_area.width > 0;
}

void SdlWindowDisplay::Raise() { raise_wanted = true; }

// ---- fullscreen and refresh ----

std::optional<sdl::Mode> SdlWindowDisplay::EvenMode(SDL_Window* on) const {
  const int display = sdl::GetDisplayForWindow(on);
  sdl::Mode desktop;
  if (display < 0 || !sdl::GetDesktopDisplayMode(display, &desktop)) return std::nullopt;
  // The qualified name is needed: inside the class, plain EvenMode would find this member and not
  // the free function that makes the choice.
  return ps2gpu::EvenMode(desktop, sdl::GetFullscreenDisplayModes(display));
}

// Also used to choose the mode again while already fullscreen. With keep_refresh the screen's own
// mode is used; otherwise an even mode is looked for, and a null mode is passed when there is
// none.
void SdlWindowDisplay::SetFullscreen(bool on) {
  if (window == nullptr) return;
  if (on && keep_refresh) {
    sdl::SetWindowFullscreen(window, true, nullptr);
    sdl::Mode desktop;
    if (sdl::GetDesktopDisplayMode(sdl::GetDisplayForWindow(window), &desktop) && desktop.hz > 0) {
      std::fprintf(stderr, "[display] fullscreen at the screen's own %.2f Hz (frame rate DISPLAY)\n", desktop.hz);
    }
  } else if (on) {
    const std::optional<sdl::Mode> mode = EvenMode(window);
    sdl::SetWindowFullscreen(window, true, mode ? &*mode : nullptr);
    if (mode) std::fprintf(stderr, "[display] fullscreen at %dx%d, %.2f Hz\n", mode->w, mode->h, mode->hz);
  } else {
    sdl::SetWindowFullscreen(window, false, nullptr);
  }
  cursor_dirty = true;
  // No pointer state is numbered -1, so the UpdateCursor call below applies its choice anew. This
  // is needed because the system arrow is hidden or shown depending on fullscreen.
  cursor_mode = -1;
  UpdateCursor();
  swapchain_stale = true;
}

void SdlWindowDisplay::SetKeepRefresh(bool keep) {
  if (keep == keep_refresh) return;
  keep_refresh = keep;
  if (Fullscreen()) SetFullscreen(true);  // choose the mode anew
}

bool SdlWindowDisplay::Fullscreen() const {
  // In SDL2 the desktop-fullscreen flag includes this bit, so both kinds of fullscreen are
  // recognised.
  return window != nullptr && (sdl::GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindowDisplay::Focused() const {
  return window != nullptr && (sdl::GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindowDisplay::Minimized() const {
  return window != nullptr && (sdl::GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

float SdlWindowDisplay::RefreshRate() const { return refresh_rate.load(); }

// No timing source in this display.
bool SdlWindowDisplay::RefreshTiming(double* period, u64* next) const { return false; }

// ---- sizes ----

int SdlWindowDisplay::PixelWidth() const {
  int w = 0, h = 0;
  if (window == nullptr || !sdl::GetWindowSizeInPixels(window, &w, &h)) return 0;
  return w;
}

int SdlWindowDisplay::PixelHeight() const {
  int w = 0, h = 0;
  if (window == nullptr || !sdl::GetWindowSizeInPixels(window, &w, &h)) return 0;
  return h;
}

// Returns 0 when there is no window or its size is unknown or empty, which also avoids a division
// by zero.
float SdlWindowDisplay::WindowAspect() const {
  const int w = PixelWidth();
  const int h = PixelHeight();
  if (w <= 0 || h <= 0) return 0;
  return static_cast<float>(w) / static_cast<float>(h);
}

void SdlWindowDisplay::SetAspect(float value) { aspect.store(value); }

bool SdlWindowDisplay::KeyDown(int scancode) const {
  int count = 0;
  const Uint8* keys = sdl::GetKeyboardState(&count);
  // SDL gives the length of its key table, and a scancode outside it reads as not pressed.
  if (keys == nullptr || scancode < 0 || scancode >= count) return false;
  return keys[scancode] != 0;
}

std::vector<int> SdlWindowDisplay::TakeKeyPresses() {
  std::lock_guard<std::mutex> lock(keys_lock);
  return std::exchange(key_presses, {});
}

// ---- hotkey latches ----

bool SdlWindowDisplay::TakeCapture() { return std::exchange(capture_wanted, false); }
// Reads and clears the latch in one expression, so a press is reported to one caller once.
bool SdlWindowDisplay::TakeTexturePackToggle() { return std::exchange(texture_pack_toggle, false); }
bool SdlWindowDisplay::TakeFpsToggle() { return std::exchange(fps_toggle, false); }

// ---- title, overlay and reticle ----

void SdlWindowDisplay::SetTitle(const std::string& text) {
  std::lock_guard<std::mutex> lock(title_lock);
  title = text;
  title_pending = true;
}

void SdlWindowDisplay::SetOverlay(std::vector<u32> pixels, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(overlay_lock);
  // The drawing displays read width x height words: a shorter picture is dropped.
  if (pixels.size() < static_cast<u64>(width) * height) pixels.clear();
  overlay.pixels = std::move(pixels);
  overlay.width = overlay.pixels.empty() ? 0 : width;
  overlay.height = overlay.pixels.empty() ? 0 : height;
  // The version rises even when the picture was dropped or is empty, so a removed overlay counts
  // as a change for HostPicturesStale just as a new one does.
  ++overlay.version;
}

void SdlWindowDisplay::SetOverlayRight(bool right) { overlay_right = right; }

void SdlWindowDisplay::SetOverlayCentred(bool centred) {
  // The pointer is marked for an update only on a real change, as a centred overlay makes the
  // arrow visible in fullscreen.
  if (overlay_centred.exchange(centred) != centred) cursor_dirty = true;
}

void SdlWindowDisplay::SetReticle(std::vector<u32> pixels, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(overlay_lock);
  // A reticle over 64 pixels in either direction, or with too few pixels, is replaced by an empty
  // one of size 0 x 0.
  if (width > 64 || height > 64 || pixels.size() < static_cast<u64>(width) * height) pixels.clear();
  reticle.pixels = std::move(pixels);
  reticle.width = reticle.pixels.empty() ? 0 : width;
  reticle.height = reticle.pixels.empty() ? 0 : height;
  ++reticle.version;
}

// ---- the cursor ----

void SdlWindowDisplay::SetCursorArt(std::vector<u32> pixels, u32 width, u32 height, u32 hot_x, u32 hot_y) {
  std::lock_guard<std::mutex> lock(mouse_lock);
  // The resampling reads width x height words: a shorter picture counts as no art.
  if (width == 0 || height == 0 || pixels.size() < static_cast<u64>(width) * height) pixels.clear();
  cursor_art.pixels = std::move(pixels);
  cursor_art.width = width;
  cursor_art.height = height;
  cursor_art.hot_x = hot_x;
  cursor_art.hot_y = hot_y;
  // CursorHeight returns at least 20, so 0 differs from any wanted height and UpdateCursor builds
  // the cursor again.
  game_cursor_height = 0;  // make it again
}

void SdlWindowDisplay::ShowGameCursor(bool show) { show_game_cursor = show; }
void SdlWindowDisplay::HidePointer(bool hide) { hide_pointer = hide; }

// Chooses what the pointer looks like and calls SDL when the choice changes. cursor_mode holds the
// state last applied: 0 the system arrow, 1 the game's pointer, 2 hidden. cursor_dirty asks for
// the arrow to be applied again within state 0.
void SdlWindowDisplay::UpdateCursor() {
  if (window == nullptr) return;
  const u32 height = CursorHeight(static_cast<u32>(picture_height.load(std::memory_order_relaxed)));
  if (show_game_cursor) {
    std::lock_guard<std::mutex> lock(mouse_lock);
    // Made again when the art or the height changed; a failed attempt is not repeated for the
    // same art and height.
    if (!cursor_art.pixels.empty() && game_cursor_height != height) {
      const CursorPicture picture = ResampleCursor(cursor_art.pixels, cursor_art.width, cursor_art.height, height);
      // The hot spot is scaled with the picture: x = 10 in art 64 wide becomes 7 at width 49. The
      // product is 64-bit so it cannot overflow, and the divisors are nonzero because SetCursorArt
      // empties the pixels when a size is zero.
      const int hot_x = static_cast<int>(static_cast<u64>(picture.width) * cursor_art.hot_x / cursor_art.width);
      const int hot_y = static_cast<int>(static_cast<u64>(picture.height) * cursor_art.hot_y / cursor_art.height);
      SDL_Cursor* made = sdl::CreateColorCursor(picture.pixels.data(), static_cast<int>(picture.width),
                                                static_cast<int>(picture.height), hot_x, hot_y);
      game_cursor_height = height;
      if (made == nullptr) {
        std::fprintf(stderr, "[display] the game's pointer: %s\n", sdl::GetError());
      } else {
        // The new cursor is put in use before the old one is destroyed, because SDL falls back to
        // the default cursor when the active one is freed.
        if (cursor_mode == 1) sdl::SetCursor(made);
        if (game_cursor != nullptr) sdl::DestroyCursor(game_cursor);
        game_cursor = made;
        std::fprintf(stderr, "[display] the game's pointer at %ux%u\n", picture.width, picture.height);
      }
    }
  }

  const bool centred = overlay_centred;
  const auto system_arrow = [&] {
    sdl::SetCursor(sdl::GetDefaultCursor());
    // In fullscreen the arrow is hidden unless a centred overlay is up, which is when it must be
    // seen.
    if (Fullscreen() && !centred) {
      sdl::HideCursor();
    } else {
      sdl::ShowCursor();
    }
  };
  // Hiding comes before the other choices, but a centred overlay overrides it and falls through to
  // the arrow below.
  if (hide_pointer && !centred) {
    if (cursor_mode != 2) {
      cursor_mode = 2;
      cursor_dirty = false;
      sdl::HideCursor();
    }
  } else if (show_game_cursor && game_cursor != nullptr) {
    const int wanted = centred ? 0 : 1;
    if (cursor_mode == wanted) {
      // The state stays at 0, but the dirty mark may mean that fullscreen or the overlay changed,
      // so the arrow's visibility is worked out again. The exchange clears the mark in the same
      // step.
      if (wanted == 0 && cursor_dirty.exchange(false)) system_arrow();
    } else {
      cursor_mode = wanted;
      cursor_dirty = false;
      if (wanted == 1) {
        sdl::SetCursor(game_cursor);
        sdl::ShowCursor();
      } else {
        system_arrow();
      }
    }
  } else if (cursor_mode != 0 || cursor_dirty) {
    cursor_mode = 0;
    cursor_dirty = false;
    system_arrow();
  }
}

}  // namespace ps2gpu
