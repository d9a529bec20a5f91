// The backdrop picture (computed per pixel from its indices in doubles, then the rays and the
// frame drawn on it) and the tunnel rings.
#include "game/launcher/backdrop.h"

#include <algorithm>
#include <cmath>

namespace kv2::ui {
namespace {

struct BackdropCache {
  i32 width = 0;
  i32 height = 0;
  std::vector<u32> pixels;
};

// A new cache has size 0 x 0 and no pixels, so it already holds that size; negative sides count as
// 0.
bool Holds(const BackdropCache& cache, int width, int height) {
  return cache.width == width && cache.height == height &&
         cache.pixels.size() == static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
}

// Clamped before the conversion, as casting a negative or too large double to u32 is undefined.
// The fraction is dropped: 9.46 becomes 9.
u32 Channel(double value) { return static_cast<u32>(std::min(std::max(value, 0.0), 255.0)); }

// The glow, the vignette and the scan lines of one pixel.
u32 BackdropPixel(int x, int y, double w, double h) {
  const double scan = y % 3 == 0 ? 0.86 : 1.0;
  const double gx = (x - 0.7 * w) / (0.72 * w);
  const double gy = (y - 0.4 * h) / (0.72 * h);
  // Capped at 1, where the outer slope ends at (3, 7, 15), so the pixels beyond share that colour.
  const double d = std::min(std::sqrt(gx * gx + gy * gy), 1.0);
  double r, g, b;
  // The two slopes meet at d = 0.55 with (5, 13, 28), so no edge shows.
  if (d < 0.55) {
    const double t = d / 0.55;
    r = 11 - 6 * t;
    g = 33 - 20 * t;
    b = 66 - 38 * t;
  } else {
    const double q = (d - 0.55) / 0.45;
    r = 5 - 2 * q;
    g = 13 - 6 * q;
    b = 28 - 13 * q;
  }
  const double vx = (x - 0.5 * w) / (0.55 * w);
  const double vy = (y - 0.5 * h) / (0.55 * h);
  const double v = std::sqrt(vx * vx + vy * vy);
  // Full brightness up to v = 0.72, then darker: at the top left pixel v is about 1.286 and f
  // about 0.63.
  const double f = v <= 0.72 ? 1.0 : 1.0 - 0.42 * std::min((v - 0.72) / 0.65, 1.0);
  const double m = f * scan;
  return 0xFF000000u | Channel(r * m) << 16 | Channel(g * m) << 8 | Channel(b * m);
}

// Each far end is 65 times a ring corner's design offset from the vanishing point (860, 330).
constexpr float kRayEnds[6][2] = {{3675, 1630}, {860, 2930}, {-1955, 1630}, {-1955, -970}, {860, -2270}, {3675, -970}};

}  // namespace

// The reference points into one cache that a call with another size overwrites, so a caller that
// needs both must copy.
const std::vector<u32>& GetSpaceBackdrop(int width, int height) {
  static BackdropCache cache;
  if (Holds(cache, width, height)) return cache.pixels;
  cache.width = width;
  cache.height = height;
  const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  cache.pixels.assign(count, 0xFF03070Fu);
  if (width <= 0 || height <= 0) return cache.pixels;
  const double w = width, h = height;
  for (int y = 0; y < height; ++y) {
    u32* row = cache.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) row[x] = BackdropPixel(x, y, w, h);
  }
  Canvas canvas(width, height, &cache.pixels);
  const float sx = static_cast<float>(width) / 1280.0f, sy = static_cast<float>(height) / 720.0f;
  constexpr Rgba kRay{29, 111, 216, 48};
  for (const auto& end : kRayEnds) canvas.DrawLineAA(860 * sx, 330 * sy, end[0] * sx, end[1] * sy, kRay, 1.0f);
  constexpr Rgba kFrame{16, 36, 58, 255};
  canvas.FillRect(0, 0, width, 1, kFrame);
  canvas.FillRect(0, height - 1, width, 1, kFrame);
  // The sides leave out the corner rows already drawn; below three rows the top and bottom lines
  // cover the whole height.
  if (height >= 3) {
    canvas.FillRect(0, 1, 1, height - 2, kFrame);
    canvas.FillRect(width - 1, 1, 1, height - 2, kFrame);
  }
  return cache.pixels;
}

const std::vector<u32>& GetStaticBackdrop(int width, int height) {
  static BackdropCache cache;
  if (Holds(cache, width, height)) return cache.pixels;
  cache.width = width;
  cache.height = height;
  // A copy, so the rings do not end up in the plain backdrop's cache.
  cache.pixels = GetSpaceBackdrop(width, height);
  Canvas canvas(width, height, &cache.pixels);
  DrawTunnelRings(canvas, 0.0f);
  return cache.pixels;
}

void DrawTunnelRings(Canvas& canvas, float phase) {
  const float sx = static_cast<float>(canvas.width) / 1280.0f, sy = static_cast<float>(canvas.height) / 720.0f;
  const float s = std::min(sx, sy);
  const float cx = 860 * sx, cy = 330 * sy;
  // Only the fraction counts: as it nears 1, ring j reaches the place of ring j + 1 at phase 0, so
  // the motion repeats without a jump.
  const float fraction = phase - std::floor(phase);
  for (int j = 0; j < 14; ++j) {
    const float k = fraction + static_cast<float>(j);
    const float growth = std::pow(1.32f, k);
    const float rx = 43.3f * growth * sx, ry = 20.0f * growth * sy;
    float fade = std::max(0.7f - 0.045f * k, 0.0f) * 0.55f;
    // While moving, the innermost ring fades in as k goes from 0 to 1: at k = 0.5 its alpha is 47.
    // Phase 0, the still picture, keeps it at full strength.
    if (phase > 0.0f) fade *= std::min(k, 1.0f);
    if (fade <= 0.005f) continue;
    // The colour runs from (29, 79, 216) at k = 0 to (34, 195, 255) at k = 13; the cap keeps a
    // ring beyond that within a byte.
    const float o = std::min(std::max(k / 13.0f, 0.0f), 1.0f);
    const Rgba colour{static_cast<u8>(29 + 5 * o), static_cast<u8>(79 + 116 * o), static_cast<u8>(216 + 39 * o),
                      static_cast<u8>(std::min(std::max(fade * 255.0f, 0.0f), 255.0f))};
    const float line_width = std::max((1.0f + 0.3f * k) * s, 1.0f);
    const Canvas::Pt hexagon[6] = {{cx + rx, cy + ry}, {cx, cy + 2 * ry},  {cx - rx, cy + ry},
                                   {cx - rx, cy - ry}, {cx, cy - 2 * ry}, {cx + rx, cy - ry}};
    for (int i = 0; i < 6; ++i) {
      const Canvas::Pt& a = hexagon[i];
      const Canvas::Pt& b = hexagon[(i + 1) % 6];
      canvas.DrawLineAA(a.x, a.y, b.x, b.y, colour, line_width);
    }
  }
}

}  // namespace kv2::ui
