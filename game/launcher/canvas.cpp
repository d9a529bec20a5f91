// The canvas primitives and the one pixel blend they all end in.
#include "game/launcher/canvas.h"

#include <algorithm>
#include <cmath>

namespace kv2::ui {
namespace {

// Writes one pixel of the canvas with colour (r, g, b) at alpha a; (x, y) outside is skipped.
inline void Put(Canvas& canvas, i64 x, i64 y, Rgba colour, int a) { canvas.Blend(x, y, colour, a); }

// Rounds to nearest by adding a half before truncating: coverage 0.5 of alpha 255 gives 128.
// Callers pass coverage already clamped to 0-1, so the result lies between 0 and alpha.
inline int CoverageAlpha(float coverage, u8 alpha) {
  return static_cast<int>(coverage * static_cast<float>(alpha) + 0.5f);
}

inline float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

// Rounds downwards for negatives too: -0.5 becomes -1, where a plain cast would give 0 and shift
// shapes that start left of or above the canvas.
inline i64 Floor(float v) { return static_cast<i64>(std::floor(v)); }
inline i64 Ceil(float v) { return static_cast<i64>(std::ceil(v)); }

// One channel of a gradient: trunc(a + t * (b - a) + 0.5), saturated to 0-255.
inline u8 Lerp(u8 a, u8 b, float t) {
  // The subtraction is done in float so that a falling gradient, b below a, works as well: from
  // 200 to 100 at t 0.25 gives 175.
  const float v = static_cast<float>(a) + t * (static_cast<float>(b) - static_cast<float>(a)) + 0.5f;
  return static_cast<u8>(std::min(std::max(static_cast<int>(v), 0), 255));
}

// Columns x0 to x1 - 1 of row y, all inside the canvas, with colour at alpha: what Blend writes for
// each of them, with the colour's terms worked out once for the run.
void BlendSpan(Canvas& canvas, i64 y, i64 x0, i64 x1, Rgba colour, int alpha) {
  // The indices are not clipped here, so callers must clamp the row and columns first. An empty or
  // reversed run is accepted and draws nothing, which FillRect relies on for rectangles beside the
  // canvas.
  if (alpha <= 0 || x0 >= x1) return;
  u32* p = canvas.pixels->data() + static_cast<size_t>(y) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x0);
  u32* const end = p + (x1 - x0);
  if (alpha >= 255) {
    std::fill(p, end, 0xFF000000u | u32{colour.r} << 16 | u32{colour.g} << 8 | u32{colour.b});
    return;
  }
  const u32 a = static_cast<u32>(alpha), keep = 255u - a;
  // The rounding term 127 is folded in here once. A channel's sum is at most 255 * 255 + 127 =
  // 65152, which divides to 255, so no channel can spill into its neighbour in the word.
  const u32 r = colour.r * a + 127u, g = colour.g * a + 127u, b = colour.b * a + 127u;
  for (; p != end; ++p) {
    const u32 d = *p;
    *p = 0xFF000000u | ((r + ((d >> 16) & 0xFFu) * keep) / 255u) << 16 | ((g + ((d >> 8) & 0xFFu) * keep) / 255u) << 8 |
         ((b + (d & 0xFFu) * keep) / 255u);
  }
}

// The box [x0, x1] x [y0, y1] clamped to the canvas, low ends to 0 and high ends to the last
// column or row.
struct Box {
  i64 x0, y0, x1, y1;
};
// A box wholly outside the canvas comes back with a low end above its high end, so the callers'
// inclusive loops run zero times and need no separate test.
Box ClampBox(const Canvas& canvas, i64 x0, i64 y0, i64 x1, i64 y1) {
  return {std::max<i64>(x0, 0), std::max<i64>(y0, 0), std::min<i64>(x1, canvas.width - 1),
          std::min<i64>(y1, canvas.height - 1)};
}

}  // namespace

void Canvas::FillRect(int x, int y, int w, int h, Rgba colour) {
  if (colour.a == 0) return;
  // The sums are taken in 64 bits because x + w could overflow an int. With x -5 and w 20 on a
  // wide canvas, columns 0 to 14 are filled; a negative w gives an empty run.
  const i64 x0 = std::max<i64>(x, 0), x1 = std::min<i64>(i64{x} + w, width);
  const i64 y0 = std::max<i64>(y, 0), y1 = std::min<i64>(i64{y} + h, height);
  for (i64 row = y0; row < y1; ++row) BlendSpan(*this, row, x0, x1, colour, colour.a);
}

void Canvas::FillRectGradH(int x, int y, int w, int h, Rgba left, Rgba right) {
  if (w < 1 || h < 1) return;
  const i64 x0 = std::max<i64>(x, 0), x1 = std::min<i64>(i64{x} + w, width);
  const i64 y0 = std::max<i64>(y, 0), y1 = std::min<i64>(i64{y} + h, height);
  // Dividing by w - 1 makes t exactly 1 in the last column: w 5 gives 0, 0.25, 0.5, 0.75 and 1.
  // The minimum of 1 avoids dividing by zero when w is 1.
  const float span = static_cast<float>(std::max(w - 1, 1));
  for (i64 column = x0; column < x1; ++column) {
    const float t = static_cast<float>(column - x) / span;
    const Rgba c{Lerp(left.r, right.r, t), Lerp(left.g, right.g, t), Lerp(left.b, right.b, t),
                 Lerp(left.a, right.a, t)};
    if (c.a == 0) continue;
    for (i64 row = y0; row < y1; ++row) Put(*this, column, row, c, c.a);
  }
}

// For each row the x positions where the outline crosses the row's centre are collected, sorted
// and taken in pairs; the stretch between the two of a pair is filled. Concave and self-crossing
// outlines therefore work, with holes where the even-odd rule leaves them.
void Canvas::FillPolygon(const Pt* points, int count, Rgba colour, const Rgba* second, float gradient_start,
                         float gradient_end) {
  if (points == nullptr || count < 3) return;
  float min_y = points[0].y, max_y = points[0].y;
  for (int i = 1; i < count; ++i) {
    min_y = std::min(min_y, points[i].y);
    max_y = std::max(max_y, points[i].y);
  }
  const i64 first_row = std::max<i64>(Floor(min_y), 0);
  const i64 last_row = std::min<i64>(Ceil(max_y), i64{height} - 1);
  // The minimum of 1 keeps the division for t finite when both gradient ends are equal, as with
  // the default arguments.
  const float gradient_span = std::max(gradient_end - gradient_start, 1.0f);
  std::vector<float> crossings;
  crossings.reserve(static_cast<size_t>(count));
  for (i64 row = first_row; row <= last_row; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const Pt& a = points[i];
      const Pt& b = points[(i + 1) % count];
      // Each edge includes its upper end and excludes its lower one, so a corner lying exactly on
      // the scan line is not counted twice where the outline passes through it, and the pairs stay
      // matched. A horizontal edge fails both tests, so the division by b.y - a.y never meets
      // zero.
      if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
        crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t pair = 0; pair + 1 < crossings.size(); pair += 2) {
      const float xa = crossings[pair], xb = crossings[pair + 1];
      const i64 first = std::max<i64>(Floor(xa), 0);
      const i64 last = std::min<i64>(Ceil(xb), i64{width} - 1);
      // Without a gradient the columns wholly inside the run, coverage exactly 1, are one span.
      i64 inner_first = last + 1, inner_end = last + 1;
      if (second == nullptr) {
        // For a run from 2.3 to 6.6 the inner columns are 3 to 5, drawn as one span; the loop
        // below then gives column 2 coverage 0.7 and column 6 coverage 0.6. A run inside one
        // pixel, such as 2.3 to 2.6, has no inner columns and is left to the loop.
        inner_first = std::max<i64>(Ceil(xa), first);
        inner_end = std::max(std::min<i64>(Floor(xb), last + 1), inner_first);
        BlendSpan(*this, row, inner_first, inner_end, colour, colour.a);
      }
      for (i64 column = first; column <= last; ++column) {
        if (column == inner_first && inner_end > inner_first) {
          // Jumps to the last inner column so that the loop's own increment lands on inner_end.
          // Blending these columns again would make a translucent fill too strong.
          column = inner_end - 1;
          continue;
        }
        const float c = static_cast<float>(column);
        const float coverage = Clamp01(std::min(c + 1.0f, xb) - std::max(c, xa));
        if (coverage <= 0.0f) continue;
        Rgba shade = colour;
        if (second != nullptr) {
          // The gradient depends on the column alone, not on the run, so slanted sides do not bend
          // it. Columns outside its range take the nearer end colour.
          const float t = Clamp01((c - gradient_start) / gradient_span);
          shade = {Lerp(colour.r, second->r, t), Lerp(colour.g, second->g, t), Lerp(colour.b, second->b, t),
                   Lerp(colour.a, second->a, t)};
        }
        Put(*this, column, row, shade, CoverageAlpha(coverage, shade.a));
      }
    }
  }
}

// Coverage comes from the distance between pixel centre and circle centre, falling over one pixel
// across the edge. With radius 10 it is 1 up to distance 9.5, 0.5 at 10 and 0 from 10.5; the box's
// extra pixel leaves room for that ramp.
void Canvas::FillCircleAA(float cx, float cy, float radius, Rgba colour) {
  const Box box = ClampBox(*this, Floor(cx - radius - 1.0f), Floor(cy - radius - 1.0f), Ceil(cx + radius + 1.0f),
                           Ceil(cy + radius + 1.0f));
  for (i64 row = box.y0; row <= box.y1; ++row) {
    const float dy = static_cast<float>(row) + 0.5f - cy;
    for (i64 column = box.x0; column <= box.x1; ++column) {
      const float dx = static_cast<float>(column) + 0.5f - cx;
      const float coverage = Clamp01(radius + 0.5f - std::sqrt(dx * dx + dy * dy));
      if (coverage > 0.0f) Put(*this, column, row, colour, CoverageAlpha(coverage, colour.a));
    }
  }
}

// The same ramp, measured from the circle's line instead of its centre. Radius 10 with stroke 2 is
// full between distances 9.5 and 10.5 and gone at 8.5 and 11.5.
void Canvas::StrokeCircleAA(float cx, float cy, float radius, Rgba colour, float stroke) {
  const float half = stroke * 0.5f;
  const float reach = half + radius;
  const Box box = ClampBox(*this, Floor(cx - reach - 1.0f), Floor(cy - reach - 1.0f), Ceil(cx + reach + 1.0f),
                           Ceil(cy + reach + 1.0f));
  for (i64 row = box.y0; row <= box.y1; ++row) {
    const float dy = static_cast<float>(row) + 0.5f - cy;
    for (i64 column = box.x0; column <= box.x1; ++column) {
      const float dx = static_cast<float>(column) + 0.5f - cx;
      const float coverage = Clamp01(half + 0.5f - std::fabs(std::sqrt(dx * dx + dy * dy) - radius));
      if (coverage > 0.0f) Put(*this, column, row, colour, CoverageAlpha(coverage, colour.a));
    }
  }
}

// Each pixel centre is projected onto the segment and its distance to that nearest point becomes
// the coverage. To avoid testing the whole bounding box of a long slanted line, each row visits
// only a window of columns around the line.
void Canvas::DrawLineAA(float x0, float y0, float x1, float y1, Rgba colour, float line_width) {
  if (colour.a == 0) return;
  const float dx = x1 - x0, dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  // This compares the squared length and also protects the division by length2 below.
  if (length2 < 0.0001f) return;
  const float half = line_width * 0.5f;
  const float reach = half + 1.25f;
  const Box box = ClampBox(*this, Floor(std::min(x0, x1) - reach), Floor(std::min(y0, y1) - reach),
                           Ceil(std::max(x0, x1) + reach), Ceil(std::max(y0, y1) + reach));
  // A nearly horizontal line would need a huge slope, so it scans the full box width, which is
  // only a few rows high.
  const bool windowed = std::fabs(dy) > 0.01f;
  const float slope = windowed ? dx / dy : 0.0f;
  // The first term is the thick line's half-width measured along a row; the second makes room for
  // the round ends, where the row lies beyond the segment. A 45 degree line of width 2 has reach
  // 2.25 and extent about 5.4. A smaller window would cut off pixels that have coverage.
  const float extent = windowed ? reach * (std::sqrt(length2) / std::fabs(dy)) + reach : 0.0f;
  for (i64 row = box.y0; row <= box.y1; ++row) {
    const float py = static_cast<float>(row) + 0.5f;
    i64 first = box.x0, last = box.x1;
    if (windowed) {
      const float xc = x0 + slope * (py - y0);
      first = std::max(first, Floor(xc - extent));
      last = std::min(last, Ceil(xc + extent));
    }
    for (i64 column = first; column <= last; ++column) {
      const float px = static_cast<float>(column) + 0.5f;
      // Clamping t to the segment's ends is what produces the semicircular caps.
      const float t = Clamp01(((px - x0) * dx + (py - y0) * dy) / length2);
      const float qx = x0 + t * dx - px, qy = y0 + t * dy - py;
      const float coverage = Clamp01(half + 0.5f - std::sqrt(qx * qx + qy * qy));
      if (coverage > 0.0f) Put(*this, column, row, colour, CoverageAlpha(coverage, colour.a));
    }
  }
}

void Canvas::DrawChamferPanel(float x, float y, float w, float h, float chamfer, Rgba fill, Rgba edge, bool accent) {
  const float c = chamfer;
  const Pt outline[6] = {{x + c, y}, {x + w, y}, {x + w, y + h - c}, {x + w - c, y + h}, {x, y + h}, {x, y + c}};
  // The fill goes first because it has no vertical anti-aliasing; the edge lines over it soften
  // its stepped slopes.
  FillPolygon(outline, 6, fill);
  for (int i = 0; i < 6; ++i) {
    const Pt& a = outline[i];
    const Pt& b = outline[(i + 1) % 6];
    DrawLineAA(a.x, a.y, b.x, b.y, edge, 1.15f);
  }
  if (!accent) return;
  constexpr Rgba kAccent{95, 224, 255, 255};
  // The accent follows the cut corner and runs on along the top and left sides for 1.15 times the
  // chamfer: 11.5 pixels for a chamfer of 10.
  DrawLineAA(x + c, y, x + c + 1.15f * c, y, kAccent, 2.0f);
  DrawLineAA(x, y + c, x + c, y, kAccent, 2.0f);
  DrawLineAA(x, y + c, x, y + c + 1.15f * c, kAccent, 2.0f);
}

void Canvas::DrawSlantBox(float x, float y, float w, float h, float slant, Rgba fill, Rgba edge, float edge_width,
                          const Rgba* second) {
  const Pt outline[4] = {{x + slant, y}, {x + w, y}, {x + w - slant, y + h}, {x, y + h}};
  // The gradient spans the whole box, so the top row, which starts at x + slant, begins partway
  // through it. When second is null the fill is flat.
  FillPolygon(outline, 4, fill, second, x, x + w);
  if (edge.a == 0) return;
  for (int i = 0; i < 4; ++i) {
    const Pt& a = outline[i];
    const Pt& b = outline[(i + 1) % 4];
    DrawLineAA(a.x, a.y, b.x, b.y, edge, edge_width);
  }
}

void Canvas::DrawRightSlantBox(float x, float y, float w, float h, float slant, Rgba fill, Rgba second, Rgba edge) {
  const Pt outline[4] = {{x, y}, {x + w, y}, {x + w - slant, y + h}, {x, y + h}};
  FillPolygon(outline, 4, fill, &second, x, x + w);
  for (int i = 0; i < 4; ++i) {
    const Pt& a = outline[i];
    const Pt& b = outline[(i + 1) % 4];
    DrawLineAA(a.x, a.y, b.x, b.y, edge, 1.1f);
  }
}

// Works backwards from the target: each canvas pixel's centre is mapped into the source and the
// four surrounding source pixels are mixed by distance. Target pixels touched only partly by a
// fractional rectangle edge are drawn without reduced coverage.
void Canvas::BlitRgba(float x, float y, float w, float h, const u8* source, int source_width, int source_height) {
  if (w <= 0.0f || h <= 0.0f || source == nullptr || source_width < 1 || source_height < 1) return;
  const i64 first_column = std::max<i64>(Floor(x), 0);
  const i64 last_column = std::min<i64>(Ceil(x + w) - 1, i64{width} - 1);
  const i64 first_row = std::max<i64>(Floor(y), 0);
  const i64 last_row = std::min<i64>(Ceil(y + h) - 1, i64{height} - 1);
  const float sx = static_cast<float>(source_width) / w;
  const float sy = static_cast<float>(source_height) / h;
  // Clamping the index repeats the edge pixels and keeps every read inside the source.
  const auto index = [](float v, int size, i64 offset) {
    return static_cast<size_t>(std::min<i64>(std::max<i64>(Floor(v) + offset, 0), size - 1));
  };
  for (i64 row = first_row; row <= last_row; ++row) {
    // The two halves align pixel centres, so an unscaled blit at whole coordinates hits source
    // rows exactly. At double size the first row gives v -0.25: both indices clamp to 0 and fy to
    // 0.
    const float v = (static_cast<float>(row) + 0.5f - y) * sy - 0.5f;
    const size_t upper = index(v, source_height, 0), lower = index(v, source_height, 1);
    const float fy = Clamp01(v - static_cast<float>(upper));
    for (i64 column = first_column; column <= last_column; ++column) {
      const float u = (static_cast<float>(column) + 0.5f - x) * sx - 0.5f;
      const size_t left = index(u, source_width, 0), right = index(u, source_width, 1);
      const float fx = Clamp01(u - static_cast<float>(left));
      const size_t stride = static_cast<size_t>(source_width);
      const u8* taps[4] = {source + (upper * stride + left) * 4, source + (upper * stride + right) * 4,
                           source + (lower * stride + left) * 4, source + (lower * stride + right) * 4};
      const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      float coverage = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        // Colours are summed weighted by alpha, so a transparent pixel's hidden colour adds
        // nothing.
        const float wa = weights[k] * (static_cast<float>(taps[k][3]) / 255.0f);
        coverage += wa;
        r += wa * static_cast<float>(taps[k][0]);
        g += wa * static_cast<float>(taps[k][1]);
        b += wa * static_cast<float>(taps[k][2]);
      }
      // Also keeps the division by coverage below away from zero.
      if (coverage <= 0.0001f) continue;
      const auto channel = [&](float sum) {
        return static_cast<u8>(std::min(std::max(sum / coverage, 0.0f), 255.0f));
      };
      // Opacity is passed separately from the colour. Halfway between opaque red and a transparent
      // pixel, coverage is 0.5 and the red sum 127.5: the channel returns to 255 and alpha becomes
      // 127.
      const int alpha = static_cast<int>(std::min(coverage * 255.0f, 255.0f));
      Put(*this, column, row, Rgba{channel(r), channel(g), channel(b), 255}, alpha);
    }
  }
}

}  // namespace kv2::ui
