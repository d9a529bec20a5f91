// The plain SDL display: when no Vulkan display can be made, software pictures and movie frames
// are shown through SDL's 2D renderer, letterboxed to the aspect, with the host's overlay drawn
// on top; the last one is kept in its texture, to be shown again under a new overlay while no
// picture comes. It has no GPU device to share, so the GPU renderer stays off; the reticle is not
// drawn and the mouse cursor is SDL's own (window_display.cpp).
#include "gpu/display/window_display.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ps2gpu {
namespace {

class SdlDisplay : public SdlWindowDisplay {
 public:
  ~SdlDisplay() override;

  // Opens the window and its renderer; false with `why` set.
  bool Open(const char* title, int width, int height, std::string* why);

  bool Present(const u32* pixels, u32 width, u32 height) override;
  bool PresentYuv420(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width, u32 height,
                     bool nearest) override;
  bool ShowHostPictures() override;
  double PresentsPerSecond() const override { return presents_per_second.load(); }
  void SetVsync(bool on) override { vsync_wanted.store(on); }
  bool Vsync() const override { return vsync_wanted.load(); }
  std::string Describe() const override { return summary; }
  Gpu* SharedGpu() override { return nullptr; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    u32 width = 0, height = 0;
  };

  void ApplyVsync();
  // Letterboxes the texture (none: black) into the output, draws the overlay, presents and counts.
  void Show(SDL_Texture* texture);
  void DrawOverlay(bool output_known, int output_width, int output_height);
  void Release(Texture& t);
  // The texture made again when missing or of another size; false when it cannot be made.
  bool Ensure(Texture& t, u32 format, int access, u32 width, u32 height);

  SDL_Renderer* renderer = nullptr;
  Texture picture;
  Texture yuv;
  Texture overlay_texture;
  u64 overlay_uploaded = 0;  // the overlay version last uploaded
  SDL_Texture* last_shown = nullptr;  // the picture or movie frame shown last (null: none yet)
  std::atomic<bool> vsync_wanted{false};
  bool vsync_applied = true;  // differs at first: the first present turns vsync off
  std::atomic<double> presents_per_second{0};
  u32 presents = 0;
  bool window_started = false;
  std::chrono::steady_clock::time_point window_start;
};

SdlDisplay::~SdlDisplay() {
  Release(overlay_texture);
  Release(yuv);
  Release(picture);
  if (renderer != nullptr) sdl::DestroyRenderer(renderer);
}

void SdlDisplay::Release(Texture& t) {
  if (t.texture != nullptr && t.texture == last_shown) last_shown = nullptr;
  if (t.texture != nullptr) sdl::DestroyTexture(t.texture);
  t = Texture{};
}

bool SdlDisplay::Ensure(Texture& t, u32 format, int access, u32 width, u32 height) {
  if (t.texture != nullptr && t.width == width && t.height == height) return true;
  Release(t);
  t.texture = sdl::CreateTexture(renderer, format, access, static_cast<int>(width), static_cast<int>(height));
  if (t.texture == nullptr) return false;
  t.width = width;
  t.height = height;
  if (access == SDL_TEXTUREACCESS_STREAMING) {
    // The picture and the movie frame: opaque, scaled smoothly (a movie frame's scaling is set
    // at every frame).
    sdl::SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    sdl::SetTextureScaleMode(t.texture, false);
  } else {
    // The overlay: drawn at its own size with SDL's default alpha blending.
    sdl::SetTextureScaleMode(t.texture, true);
  }
  return true;
}

bool SdlDisplay::Open(const char* title_text, int width, int height, std::string* why) {
  if (!OpenWindow(title_text, width, height, 0)) {
    if (why != nullptr) *why = error;
    return false;
  }
  renderer = sdl::CreateRenderer(window);
  if (renderer == nullptr) {
    error = std::string("SDL_CreateRenderer: ") + sdl::GetError();
    if (why != nullptr) *why = error;
    return false;
  }
  const char* name = sdl::GetRendererName(renderer);
  summary = std::string("SDL's ") + (name != nullptr ? name : "?") + " renderer (no GPU display)";
  return true;
}

void SdlDisplay::ApplyVsync() {
  const bool wanted = vsync_wanted.load();
  if (wanted == vsync_applied) return;
  sdl::SetRenderVSync(renderer, wanted ? 1 : 0);
  vsync_applied = wanted;
}

bool SdlDisplay::Present(const u32* pixels, u32 width, u32 height) {
  if (closed) return false;
  if (width == 0 || height == 0 || pixels == nullptr) return true;  // nothing to show
  if (Minimized()) return true;
  ApplyVsync();
  if (!Ensure(picture, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height)) return true;
  sdl::UpdateTexture(picture.texture, pixels, static_cast<int>(width * 4));
  Show(picture.texture);
  return !closed;
}

bool SdlDisplay::PresentYuv420(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                               u32 height, bool nearest) {
  if (closed) return false;
  if (width < 2 || height < 2 || y == nullptr || cb == nullptr || cr == nullptr) return true;
  if (Minimized()) return true;
  ApplyVsync();
  if (!Ensure(yuv, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, width, height)) return false;
  sdl::SetTextureScaleMode(yuv.texture, nearest);
  if (!sdl::UpdateYUVTexture(yuv.texture, y, static_cast<int>(y_pitch), cb, static_cast<int>(c_pitch), cr,
                             static_cast<int>(c_pitch))) {
    return false;  // the movie player converts the frame itself
  }
  Show(yuv.texture);
  return !closed;
}

void SdlDisplay::Show(SDL_Texture* texture) {
  int output_width = 0, output_height = 0;
  const bool known = sdl::GetCurrentRenderOutputSize(renderer, &output_width, &output_height);
  const double a = aspect.load();
  int w = output_width, h = output_height;
  if (a > 0) {
    if (output_width > output_height * a) {
      w = static_cast<int>(std::trunc(output_height * a + 0.5));
    } else {
      h = static_cast<int>(std::trunc(output_width / a + 0.5));
    }
  }
  const int x = (output_width - w) / 2;
  const int y = (output_height - h) / 2;
  SetPictureRect(x, y, w, h);

  sdl::SetRenderDrawColor(renderer, 0, 0, 0, 255);
  sdl::RenderClear(renderer);
  if (texture != nullptr) sdl::RenderTexture(renderer, texture, x, y, w, h);
  DrawOverlay(known, output_width, output_height);
  sdl::RenderPresent(renderer);
  if (texture != nullptr) last_shown = texture;

  ++presents;
  const auto now = std::chrono::steady_clock::now();
  if (!window_started) {
    window_started = true;
    window_start = now;
  }
  const double elapsed = std::chrono::duration<double>(now - window_start).count();
  if (elapsed >= 0.5) {
    presents_per_second.store(presents / elapsed);
    presents = 0;
    window_start = now;
  }
}

bool SdlDisplay::ShowHostPictures() {
  if (closed) return false;
  if (Minimized() || !HostPicturesStale()) return true;
  Show(last_shown);
  return !closed;
}

void SdlDisplay::DrawOverlay(bool output_known, int output_width, int output_height) {
  std::lock_guard<std::mutex> lock(overlay_lock);
  OverlayShown(overlay.version);
  if (overlay.pixels.empty() || overlay.width == 0 || overlay.height == 0) return;
  if (overlay.version != overlay_uploaded) {
    if (!Ensure(overlay_texture, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, overlay.width, overlay.height)) {
      return;
    }
    sdl::UpdateTexture(overlay_texture.texture, overlay.pixels.data(), static_cast<int>(overlay.width * 4));
    overlay_uploaded = overlay.version;
  }
  const i64 w = overlay.width, h = overlay.height;
  i64 x = 16, y = 16;
  if (output_known) {
    if (overlay_right && w + 32 < output_width) x = output_width - w - 16;
    if (overlay_centred && w < output_width && h < output_height) {
      x = (output_width - w) / 2;
      y = (output_height - h) / 2;
    }
  }
  sdl::RenderTexture(renderer, overlay_texture.texture, static_cast<int>(x), static_cast<int>(y),
                     static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay(const char* title, int width, int height, std::string* why) {
  auto display = std::make_unique<SdlDisplay>();
  if (!display->Open(title, width, height, why)) return nullptr;
  return display;
}

}  // namespace ps2gpu
