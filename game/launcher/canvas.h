// The launcher's and the settings screens' drawing surface: a caller-owned array of 32-bit pixel
// words and ten primitives over it (rectangles, a horizontal gradient, polygons, discs and rings,
// anti-aliased lines, the toolkit's three panel shapes, a bilinear RGBA blit).
//
// A pixel word holds blue in bits 0-7, green in 8-15, red in 16-23 and 255 in 24-31 (bytes B, G,
// R, 255 in memory: a 32-bit BMP row, an ARGB8888 texture). Rows are stored top row first; pixel
// (x, y) is word y * width + x. Every primitive clips per pixel to the canvas and ends in the one
// blend rule: alpha 0 leaves the pixel, alpha 255 copies the colour, anything between gives each
// channel (c * a + d * (255 - a) + 127) / 255 in integers.
//
// Integer operations address whole pixels; the others take continuous coordinates in which pixel
// (x, y) is the unit square from (x, y) to (x + 1, y + 1), y growing downwards. The anti-aliased
// primitives compute a coverage in [0, 1] per pixel visited and write alpha trunc(coverage *
// colour alpha + 0.5); pixels of coverage 0 or less are skipped. A canvas has no other state:
// one thread draws into it at a time.
#pragma once

#include <cstddef>
#include <vector>

#include "zo2zori/types.h"

namespace kv2::ui {

// A colour with straight alpha: red in bits 0-7 up to alpha in bits 24-31 of its 32-bit value
// (bytes R, G, B, A in memory), the opposite channel order to a pixel word.
struct Rgba {
  u8 r = 0;
  u8 g = 0;
  u8 b = 0;
  u8 a = 0;
};
static_assert(sizeof(Rgba) == 4, "a colour is one 32-bit value");

// A rectangle in pixels: the top-left corner, the width and the height.
struct RectF {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

// The toolkit's named colours.
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kAmber{255, 210, 58, 255};
inline constexpr Rgba kOk{76, 255, 138, 255};
inline constexpr Rgba kMute{127, 163, 181, 255};
inline constexpr Rgba kMars{255, 106, 47, 255};

struct Canvas {
  struct Pt {
    float x = 0;
    float y = 0;
  };

  // pixels holds at least width * height words and outlives the canvas; it is never resized.
  Canvas(i32 width, i32 height, std::vector<u32>* pixels) : width(width), height(height), pixels(pixels) {}

  // The one pixel rule every primitive ends in, for the toolkit's text and decorations: pixel (x,
  // y) with colour (r, g, b) at alpha; outside the canvas, or at alpha 0 or below, nothing.
  void Blend(i64 x, i64 y, Rgba colour, int alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= width || y >= height) return;
    u32& pixel = (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    if (alpha >= 255) {
      pixel = 0xFF000000u | u32{colour.r} << 16 | u32{colour.g} << 8 | u32{colour.b};
      return;
    }
    const u32 a = static_cast<u32>(alpha), keep = 255u - a;
    const auto mix = [&](u32 c, int shift) {
      return ((c * a + ((pixel >> shift) & 0xFFu) * keep + 127u) / 255u) << shift;
    };
    pixel = 0xFF000000u | mix(colour.r, 16) | mix(colour.g, 8) | mix(colour.b, 0);
  }


  // Columns max(x, 0) to min(x + w, width) - 1, rows likewise, at the colour's alpha.
  void FillRect(int x, int y, int w, int h, Rgba colour);
  // Each column's colour (alpha included) from left at the rectangle's first column to right at
  // its last, measured on the unclipped rectangle; a column whose alpha comes out 0 is skipped.
  void FillRectGradH(int x, int y, int w, int h, Rgba left, Rgba right);
  // Scan lines at row centres, the even-odd rule over the closed outline, exact horizontal
  // coverage and none vertically. With second, the colour runs from colour at gradient_start to
  // second at gradient_end by integer column.
  void FillPolygon(const Pt* points, int count, Rgba colour, const Rgba* second = nullptr, float gradient_start = 0,
                   float gradient_end = 0);
  void FillCircleAA(float cx, float cy, float radius, Rgba colour);
  // A ring of the stroke width centred on the circle.
  void StrokeCircleAA(float cx, float cy, float radius, Rgba colour, float width);
  // The segment thickened to width with semicircular ends; a line shorter than 0.01 draws nothing.
  void DrawLineAA(float x0, float y0, float x1, float y1, Rgba colour, float width);
  // A panel with its top-left and bottom-right corners cut by chamfer; accent marks the top-left
  // corner in the accent cyan.
  void DrawChamferPanel(float x, float y, float w, float h, float chamfer, Rgba fill, Rgba edge, bool accent);
  // A parallelogram leaning right by slant; an edge of alpha 0 draws no outline.
  void DrawSlantBox(float x, float y, float w, float h, float slant, Rgba fill, Rgba edge, float edge_width,
                    const Rgba* second = nullptr);
  // A box whose right side slants inwards towards the bottom, filled as a gradient.
  void DrawRightSlantBox(float x, float y, float w, float h, float slant, Rgba fill, Rgba second, Rgba edge);
  // A straight-alpha RGBA picture (rows of source_width pixels back to back) scaled bilinearly
  // onto the rectangle, edge pixels repeated; transparent neighbours do not darken the colour.
  void BlitRgba(float x, float y, float w, float h, const u8* source, int source_width, int source_height);

  i32 width;
  i32 height;
  std::vector<u32>* pixels;
};

}  // namespace kv2::ui
