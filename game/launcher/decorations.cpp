// The header strip, the band and the two badges, drawn with the canvas primitives and the text
// functions. The header's title walks its glyphs itself: each glyph gets a halo and a rim made from
// its own coverage before its body is drawn.
#include "game/launcher/decorations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/launcher/font_bank.h"
#include "game/launcher/text.h"

namespace kv2::ui {
namespace {

constexpr Rgba kBadgeFill{11, 26, 40, 255};
constexpr Rgba kTitleBody{4, 14, 28, 255};

// Nearest integer, halves away from zero.
int Round(float v) { return static_cast<int>(std::round(v)); }

// The section label's letters: ASCII a-z upper-cased, every other byte kept.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  // Bytes of multi-byte UTF-8 characters are all above 127, so they pass through intact and
  // accented letters keep their case.
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The largest coverage around each pixel of the glyph's box grown by 3 on every side, over the
// offsets with dx * dx + dy * dy <= reach (the glyph is 0 outside its bitmap).
void Dilate(const Glyph& glyph, int reach, std::vector<u8>* mask) {
  // The mask's rows are gw wide, not the glyph's width; mask pixel (3, 3) is the glyph's pixel (0,
  // 0).
  const int gw = glyph.width + 6, gh = glyph.height + 6;
  mask->assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
  for (int gy = 0; gy < gh; ++gy) {
    for (int gx = 0; gx < gw; ++gx) {
      u8 best = 0;
      for (int dy = -2; dy <= 2; ++dy) {
        const int y = gy - 3 + dy;
        if (y < 0 || y >= glyph.height) continue;
        for (int dx = -2; dx <= 2; ++dx) {
          const int x = gx - 3 + dx;
          // Reach 2 accepts the full 3 x 3 square; reach 6 accepts the 5 x 5 square without its
          // four corners, whose sum is 8. The loops stop at 2, so a larger growth needs wider
          // loops as well as a larger reach.
          if (dx * dx + dy * dy > reach || x < 0 || x >= glyph.width) continue;
          best = std::max(best, glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) + x]);
        }
      }
      (*mask)[static_cast<size_t>(gy) * static_cast<size_t>(gw) + gx] = best;
    }
  }
}

// One title glyph with its bitmap's left column at left and top row at top: per pixel of the grown
// box the halo, the rim where the 3 x 3 neighbourhood is brighter than the glyph, then the body.
void DrawTitleGlyph(Canvas& canvas, const Glyph& glyph, i64 left, i64 top, std::vector<u8>* outer,
                    std::vector<u8>* inner) {
  // The two masks are scratch buffers owned by the caller and refilled for each glyph, so their
  // storage can be reused along the title.
  Dilate(glyph, 6, outer);
  Dilate(glyph, 2, inner);
  const int gw = glyph.width + 6, gh = glyph.height + 6;
  for (int gy = 0; gy < gh; ++gy) {
    const i64 y = top - 3 + gy;
    if (y < 0 || y >= canvas.height) continue;
    for (int gx = 0; gx < gw; ++gx) {
      const i64 x = left - 3 + gx;
      if (x < 0 || x >= canvas.width) continue;
      const int bx = gx - 3, by = gy - 3;
      const int coverage = bx >= 0 && bx < glyph.width && by >= 0 && by < glyph.height
                               ? glyph.coverage[static_cast<size_t>(by) * static_cast<size_t>(glyph.width) + bx]
                               : 0;
      const size_t at = static_cast<size_t>(gy) * static_cast<size_t>(gw) + gx;
      // The order matters, since each layer blends over the one before. The halo peaks at alpha 72
      // and the body at 225, so a little of the cyan shows through the dark letters.
      canvas.Blend(x, y, kAccentCyan, (72 * (*outer)[at] + 127) / 255);
      // The neighbourhood includes the pixel itself, so the difference is never negative. It is 0
      // inside solid strokes and large just outside them: a neighbour of 200 beside a coverage of
      // 50 gives a rim of alpha 150.
      if ((*inner)[at] > coverage) canvas.Blend(x, y, kAccentCyan, (*inner)[at] - coverage);
      if (coverage != 0) canvas.Blend(x, y, kTitleBody, (225 * coverage + 127) / 255);
    }
  }
}

}  // namespace

// The title is laid out from the left and the section label from the right; the slanted bar then
// takes the space between, so both widths must be known before it is drawn. All positions are
// design units multiplied by s.
void DrawHeaderStrip(Canvas& canvas, std::string_view title, std::string_view section, float s) {
  constexpr FontId kTitleFont = FontId::Orbitron900;
  const int px = std::max(Round(31 * s), 14);
  const float spacing = 4.2f * s;
  float ascent = 0, descent = 0;
  VerticalMetrics(kTitleFont, px, &ascent, &descent);
  // Centres the text in the strip from 26 to 66 design units, using the font's own metrics.
  const i64 baseline = Round(26 * s + (40 * s + ascent + 0.5f * descent) * 0.5f);
  FontBank& bank = Fonts();
  bank.EnsureLoaded();
  const float scale = bank.Scale(kTitleFont, px);
  std::vector<u8> outer, inner;
  float pen = 36 * s;
  u32 previous = 0;
  for (size_t at = 0; at < title.size();) {
    // DecodeUtf8 moves at forward; the loop has no other step.
    const u32 code_point = DecodeUtf8(title, &at);
    pen += bank.Kerning(kTitleFont, scale, previous, code_point);
    const Glyph& glyph = bank.GetGlyph(kTitleFont, px, code_point);
    // A glyph without a bitmap, such as a space, draws nothing but still moves the pen.
    if (glyph.width > 0) {
      // Only the drawing position is rounded. The pen keeps its fraction, so rounding errors do
      // not add up along the title.
      DrawTitleGlyph(canvas, glyph, Round(pen) + glyph.x_offset, baseline + glyph.y_offset, &outer, &inner);
    }
    pen += glyph.advance + spacing;
    previous = code_point;
  }
  // Must use the same font, size and spacing as the loop above, or the bar would not start at the
  // intended gap after the title.
  const float title_width = MeasureText(kTitleFont, px, spacing, title);

  const int label_px = std::max(Round(15.5f * s), 10);
  const float label_spacing = 2.8f * s;
  constexpr std::string_view kPrefix = "ORVANE / ";
  const std::string upper = UpperAscii(section);
  const float wp = MeasureText(FontId::Rajdhani600, label_px, label_spacing, kPrefix);
  const float ws = MeasureText(FontId::Rajdhani700, label_px, label_spacing, upper);
  // Right-aligns prefix and section together at 1244 design units: with s 1 and a combined width
  // of 200 the prefix starts at 1044.
  const float xp = 1244 * s - (wp + ws);
  // The two fonts may differ in their metrics, so each gets its own baseline.
  const auto label_baseline = [&](FontId font) {
    float a = 0, d = 0;
    VerticalMetrics(font, label_px, &a, &d);
    return 26 * s + (40 * s + a + 0.5f * d) * 0.5f;
  };
  DrawText(canvas, FontId::Rajdhani600, label_px, label_spacing, kPrefix, xp, label_baseline(FontId::Rajdhani600),
           kMute);
  DrawText(canvas, FontId::Rajdhani700, label_px, label_spacing, upper, xp + wp, label_baseline(FontId::Rajdhani700),
           kAccentCyan);

  const float bx = 36 * s + title_width + 16 * s;
  // The bar leaves 16 units after the title and 18 before the label. With s 1, a title width of
  // 300 and the label at 1044, it starts at 352 and is 674 wide. The minimum of 40 prevents a
  // negative width when the texts leave little room.
  const float bw = std::max(xp - 18 * s - bx, 40 * s);
  canvas.DrawRightSlantBox(bx, 35 * s, bw, 22 * s, 14 * s, {44, 159, 196, 140}, {44, 159, 196, 38}, kPanelEdge);
}

void DrawBand(Canvas& canvas, const RectF& rect, std::string_view text, bool alert, float s) {
  // The box and its border use whole pixels, cut towards zero, while the text below keeps the
  // fractional rectangle.
  const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
  const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
  canvas.FillRect(x, y, w, h, {9, 32, 44, 210});
  if (w > 0 && h > 0) {
    const Rgba border = alert ? kMars : kPanelEdge;
    canvas.FillRect(x, y, w, 1, border);
    canvas.FillRect(x, y + h - 1, w, 1, border);
    // The sides leave out the first and last rows, which the horizontal lines already cover, so a
    // translucent border would not be blended twice at the corners. Below a height of 3 they draw
    // nothing.
    canvas.FillRect(x, y + 1, 1, h - 2, border);
    canvas.FillRect(x + w - 1, y + 1, 1, h - 2, border);
  }
  const int px = std::max(Round(18 * s), 11);
  float ascent = 0, descent = 0;
  VerticalMetrics(FontId::Rajdhani600, px, &ascent, &descent);
  const Rgba colour = alert ? Rgba{255, 211, 192, 255} : Rgba{231, 244, 250, 255};
  // The last argument is the width left after an inset of 18 units on both sides.
  DrawText(canvas, FontId::Rajdhani600, px, 0.5f * s, text, rect.x + 18 * s,
           rect.y + (rect.h + ascent + 0.5f * descent) * 0.5f, colour, rect.w - 36 * s);
}

void DrawShoulderGlyph(Canvas& canvas, const RectF& rect, const char* label, float s) {
  const float x = rect.x, y = rect.y, w = rect.w, h = rect.h;
  // Limiting the cut to 0.38 of the height means two cuts take at most 0.76 of it, so the upright
  // sides never vanish. At s 1 a badge 10 high gets 3.8 instead of 6.
  const float c = std::min(6 * s, 0.38f * h);
  const Canvas::Pt octagon[8] = {{x + c, y},     {x + w - c, y}, {x + w, y + c}, {x + w, y + h - c},
                                 {x + w - c, y + h}, {x + c, y + h}, {x, y + h - c}, {x, y + c}};
  canvas.FillPolygon(octagon, 8, kBadgeFill);
  for (int i = 0; i < 8; ++i) {
    const Canvas::Pt& a = octagon[i];
    const Canvas::Pt& b = octagon[(i + 1) % 8];
    canvas.DrawLineAA(a.x, a.y, b.x, b.y, kPanelEdge, 1.1f);
  }
  DrawTextCentered(canvas, FontId::Orbitron700, std::max(Round(10 * s), 8), 0.5f * s, label, x, y, w, h,
                   {214, 236, 245, 255});
}

// Draws the common disc and rim, then a symbol sized from r; an unknown kind keeps the plain disc.
void DrawFooterGlyph(Canvas& canvas, float cx, float cy, float r, char kind, float s) {
  canvas.FillCircleAA(cx, cy, r, kBadgeFill);
  canvas.StrokeCircleAA(cx, cy, r, kPanelEdge, std::max(1.1f * s, 1.0f));
  // The minimum keeps the symbol's strokes visible at small scales.
  const float line = std::max(2 * s, 1.5f);
  switch (kind) {
    case 'o':
      canvas.StrokeCircleAA(cx, cy, 0.47f * r, {255, 75, 92, 255}, line);
      break;
    case 't': {
      const float u = 0.52f * r;
      const Rgba green{63, 224, 154, 255};
      // An upright triangle: for r 10, u is 5.2, the tip lies about 4.9 above the centre, the base
      // 3.7 below it and each base corner 4.8 to the side.
      const float ax = cx, ay = cy - 0.95f * u;
      const float rx = cx + 0.92f * u, lx = cx - 0.92f * u, by = cy + 0.72f * u;
      canvas.DrawLineAA(ax, ay, rx, by, green, line);
      canvas.DrawLineAA(rx, by, lx, by, green, line);
      canvas.DrawLineAA(lx, by, ax, ay, green, line);
      break;
    }
    case 'x': {
      // Each arm's end lies about 0.59 r from the centre, well inside the rim.
      const float u = 0.42f * r;
      const Rgba blue{90, 176, 255, 255};
      canvas.DrawLineAA(cx - u, cy - u, cx + u, cy + u, blue, line);
      canvas.DrawLineAA(cx + u, cy - u, cx - u, cy + u, blue, line);
      break;
    }
    default:
      break;
  }
}

}  // namespace kv2::ui
