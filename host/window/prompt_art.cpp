// The prompt-art canvas (see prompt_art.h): the pixel window of a primitive, its signed distance
// per sample point turned into coverage by a ramp one pixel wide centred on the edge, painter's
// compositing, and the conversion to 32-bit texels; the arc and unit-box point lists.
#include "host/window/prompt_art.h"

#include <algorithm>
#include <cmath>

namespace zo2zori::prompt_art {
namespace {

// The pixels a primitive visits: x0 <= x < x1, y0 <= y < y1.
struct Window {
  i32 x0, y0, x1, y1;
};

// One axis of the window: from max(floor(low x scale), 1) - 1 up to min(ceil(high x scale) + 1,
// size), the products in single precision; false when it is empty.
bool Span(float low, float high, float scale, i32 size, i32* from, i32* to) {
  const float a = std::max(std::floor(low * scale), 1.0f) - 1.0f;
  const float b = std::min(std::ceil(high * scale) + 1.0f, static_cast<float>(size));
  if (!(a < b)) return false;  // also a NaN extent
  *from = static_cast<i32>(a);
  *to = static_cast<i32>(b);
  return true;
}

bool WindowOf(const Canvas& c, float min_x, float min_y, float max_x, float max_y, Window* w) {
  if (c.scale <= 0 || c.width <= 0 || c.height <= 0) return false;
  if (c.pixels.size() < static_cast<size_t>(c.width) * static_cast<size_t>(c.height)) return false;
  const float s = static_cast<float>(c.scale);
  return Span(min_x, max_x, s, c.width, &w->x0, &w->x1) && Span(min_y, max_y, s, c.height, &w->y0, &w->y1);
}

// A pixel with coverage above 0 gets the colour composited over it.
inline void Blend(std::array<float, 4>& p, float cover, Colour colour) {
  const float keep = 1.0f - cover;
  p[0] = cover * colour.r + keep * p[0];
  p[1] = cover * colour.g + keep * p[1];
  p[2] = cover * colour.b + keep * p[2];
  p[3] = cover + keep * p[3];
}

// Coverage from a signed distance (units, negative inside): a ramp one pixel wide on the edge.
inline float Cover(float distance, float scale) { return std::clamp(0.5f - distance * scale, 0.0f, 1.0f); }

// Visits the pixels x0 <= x < x1, y0 <= y < y1: distance(x, y) is the signed distance of the
// pixel's sample point.
template <typename Distance>
void ShadeRect(Canvas& c, i32 x0, i32 y0, i32 x1, i32 y1, Colour colour, Distance&& distance) {
  const float s = static_cast<float>(c.scale);
  for (i32 y = y0; y < y1; ++y) {
    const float py = (static_cast<float>(y) + 0.5f) / s;
    std::array<float, 4>* row = c.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(c.width);
    for (i32 x = x0; x < x1; ++x) {
      const float cover = Cover(distance((static_cast<float>(x) + 0.5f) / s, py), s);
      if (cover > 0.0f) Blend(row[x], cover, colour);
    }
  }
}

// The same over the window of an extent.
template <typename Distance>
void Shade(Canvas& c, float min_x, float min_y, float max_x, float max_y, Colour colour, Distance&& distance) {
  Window w;
  if (WindowOf(c, min_x, min_y, max_x, max_y, &w)) ShadeRect(c, w.x0, w.y0, w.x1, w.y1, colour, distance);
}

// One piece of a stroke: from (ax, ay) along (ex, ey), ee = e . e (0 for a dot), and its bounds.
struct Segment {
  float ax, ay, ex, ey, ee;
  float x0, y0, x1, y1;
};

constexpr i32 kTile = 16;  // pixels a side of the tiles a stroke's window is culled in

// The signed distance to a box (centre, half size) with rounded corners.
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy, float radius) {
  const float qx = std::fabs(px - cx) - (hx - radius);
  const float qy = std::fabs(py - cy) - (hy - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

u32 Channel(float value) { return static_cast<u32>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

}  // namespace

void Canvas::Strokes(const std::vector<Stroke>& strokes, float width, Colour colour) {
  std::vector<Segment> segments;
  float min_x = 1e9f, min_y = 1e9f, max_x = -1e9f, max_y = -1e9f;
  for (const Stroke& stroke : strokes) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      const Point& p = stroke[i];
      min_x = std::min(min_x, p.x);
      min_y = std::min(min_y, p.y);
      max_x = std::max(max_x, p.x);
      max_y = std::max(max_y, p.y);
      if (i == 0 && stroke.size() > 1) continue;
      const Point& a = stroke.size() == 1 ? p : stroke[i - 1];
      const float ex = p.x - a.x, ey = p.y - a.y;
      segments.push_back({a.x, a.y, ex, ey, ex * ex + ey * ey, std::min(a.x, p.x), std::min(a.y, p.y),
                          std::max(a.x, p.x), std::max(a.y, p.y)});
    }
  }
  const float half = width / 2;
  Window w;
  if (segments.empty() || !WindowOf(*this, min_x - half, min_y - half, max_x + half, max_y + half, &w)) return;
  // A pixel gets coverage only nearer than half + half a pixel to some segment: a tile skips the
  // segments whose bounds lie farther than that from it (the nearest segment of a covered pixel
  // is never skipped, so the pixels are the same as without the culling).
  const float s = static_cast<float>(scale);
  const float reach = half + 0.5f / s + 1e-3f;
  std::vector<const Segment*> near;
  near.reserve(segments.size());
  for (i32 ty = w.y0; ty < w.y1; ty += kTile) {
    const i32 ty1 = std::min(ty + kTile, w.y1);
    for (i32 tx = w.x0; tx < w.x1; tx += kTile) {
      const i32 tx1 = std::min(tx + kTile, w.x1);
      const float bx0 = static_cast<float>(tx) / s, bx1 = static_cast<float>(tx1) / s;
      const float by0 = static_cast<float>(ty) / s, by1 = static_cast<float>(ty1) / s;
      near.clear();
      for (const Segment& g : segments) {
        const float dx = std::max({g.x0 - bx1, bx0 - g.x1, 0.0f});
        const float dy = std::max({g.y0 - by1, by0 - g.y1, 0.0f});
        if (dx * dx + dy * dy <= reach * reach) near.push_back(&g);
      }
      if (near.empty()) continue;
      ShadeRect(*this, tx, ty, tx1, ty1, colour, [&](float px, float py) {
        // The smallest squared distance; its root is the smallest distance.
        float best = 1e18f;
        for (const Segment* g : near) {
          const float vx = px - g->ax, vy = py - g->ay;
          const float t = g->ee == 0.0f ? 0.0f : std::clamp((vx * g->ex + vy * g->ey) / g->ee, 0.0f, 1.0f);
          const float dx = px - (g->ax + t * g->ex), dy = py - (g->ay + t * g->ey);
          best = std::min(best, dx * dx + dy * dy);
        }
        return std::sqrt(best) - half;
      });
    }
  }
}

void Canvas::Polygon(const std::vector<Point>& points, Colour colour) {
  if (points.empty()) return;
  float min_x = 1e9f, min_y = 1e9f, max_x = -1e9f, max_y = -1e9f;
  float orientation = 0;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& p = points[i];
    const Point& q = points[(i + 1) % n];
    orientation += p.x * q.y - q.x * p.y;
    min_x = std::min(min_x, p.x);
    min_y = std::min(min_y, p.y);
    max_x = std::max(max_x, p.x);
    max_y = std::max(max_y, p.y);
  }
  const float sign = orientation > 0 ? 1.0f : -1.0f;
  Shade(*this, min_x, min_y, max_x, max_y, colour, [&](float px, float py) {
    float d = -1e9f;
    for (size_t k = 1; k <= n; ++k) {
      const Point a = points[k - 1];
      const Point b = points[k % n];
      const float ex = b.x - a.x, ey = b.y - a.y;
      const float length = std::sqrt(ex * ex + ey * ey);
      if (length == 0.0f) continue;
      d = std::max(d, sign * (((px - a.x) * ey - (py - a.y) * ex) / length));
    }
    return d;
  });
}

void Canvas::RoundedBox(float x0, float y0, float x1, float y1, float radius, Colour colour) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  Shade(*this, x0, y0, x1, y1, colour,
        [&](float px, float py) { return BoxDistance(px, py, cx, cy, hx, hy, radius); });
}

void Canvas::RoundedOutline(float x0, float y0, float x1, float y1, float radius, float width, Colour colour) {
  const float half = width / 2;
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2 - half, hy = (y1 - y0) / 2 - half;
  const float inner = std::max(radius - half, 0.0f);
  Shade(*this, x0, y0, x1, y1, colour, [&](float px, float py) {
    return std::fabs(BoxDistance(px, py, cx, cy, hx, hy, inner)) - half;
  });
}

void Canvas::Ring(float cx, float cy, float radius, float width, Colour colour) {
  const float reach = radius + width;
  Shade(*this, cx - reach, cy - reach, cx + reach, cy + reach, colour, [&](float px, float py) {
    const float dx = px - cx, dy = py - cy;
    return std::fabs(std::sqrt(dx * dx + dy * dy) - radius) - width / 2;
  });
}

std::vector<u32> Canvas::Pixels() const {
  const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
  std::vector<u32> words(count, 0);
  for (size_t i = 0; i < count && i < pixels.size(); ++i) {
    const std::array<float, 4>& p = pixels[i];
    const float a = p[3];
    if (!(a > 0.0f)) continue;
    const u32 alpha = static_cast<u32>(std::lround(std::min(a, 1.0f) * 128.0f));
    words[i] = Channel(std::min(p[0] / a, 255.0f)) | Channel(std::min(p[1] / a, 255.0f)) << 8 |
               Channel(std::min(p[2] / a, 255.0f)) << 16 | alpha << 24;
  }
  return words;
}

std::vector<Point> Arc(float cx, float cy, float rx, float ry, float start, float end, i32 segments) {
  if (segments < 1) segments = 1;
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(segments) + 1);
  const float n = static_cast<float>(segments);
  for (i32 i = 0; i <= segments; ++i) {
    const float angle = (static_cast<float>(i) * (end - start) / n + start) * 3.1415927f / 180.0f;
    points.push_back({cx + std::cos(angle) * rx, cy + std::sin(angle) * ry});
  }
  return points;
}

std::vector<Point> Placed(const Box& box, const std::vector<Point>& points) {
  std::vector<Point> placed;
  placed.reserve(points.size());
  for (const Point& p : points) placed.push_back({box.x0 + (box.x1 - box.x0) * p.x, box.y0 + (box.y1 - box.y0) * p.y});
  return placed;
}

}  // namespace zo2zori::prompt_art
