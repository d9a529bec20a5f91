// The canvas: the blend rule, the clipping and coverage rules of each primitive, as tables of the
// cases that pin them down. Expected words are worked out by hand from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/launcher/canvas.h"

namespace kv2::ui {
namespace {

constexpr u32 kBlack = 0xFF000000u;
constexpr u32 kWhitePixel = 0xFFFFFFFFu;

// A w x h picture of one word.
struct Picture {
  Picture(int w, int h, u32 fill) : pixels(static_cast<size_t>(w * h), fill), canvas(w, h, &pixels) {}
  u32 At(int x, int y) const { return pixels[static_cast<size_t>(y * canvas.width + x)]; }
  std::vector<u32> pixels;
  Canvas canvas;
};

// The word a white colour at coverage alpha a leaves over black: each channel (255 a + 127) / 255.
u32 GreyOverBlack(int a) {
  const u32 c = static_cast<u32>((255 * a + 127) / 255);
  return 0xFF000000u | c << 16 | c << 8 | c;
}
int Alpha(float coverage) { return static_cast<int>(coverage * 255.0f + 0.5f); }

TEST(Canvas, BlendsByTheIntegerRule) {
  struct Case {
    const char* what;
    Rgba colour;
    u32 under;
    u32 expected;
  } cases[] = {
      // clang-format off
      {"an opaque colour is copied, channel order swapped, 255 on top", {0x12, 0x34, 0x56, 255}, 0x00ABCDEFu,
       0xFF123456u},
      {"half black over white gives (255 * 127 + 127) / 255", {0, 0, 0, 128}, kWhitePixel, 0xFF7F7F7Fu},
      {"alpha 0 leaves the pixel, top byte included", {255, 255, 255, 0}, 0x00123456u, 0x00123456u},
      {"a blend writes 255 into the top byte", {255, 0, 0, 1}, 0x00000000u, 0xFF010000u},
      // clang-format on
  };
  for (const Case& c : cases) {
    Picture p(1, 1, c.under);
    p.canvas.FillRect(0, 0, 1, 1, c.colour);
    EXPECT_EQ(p.At(0, 0), c.expected) << c.what;
  }
}

TEST(Canvas, RectanglesClipToTheCanvasAndGradientsRunEdgeToEdge) {
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    std::vector<u32> row;  // row 0 of an 8 x 1 black canvas afterwards
  } cases[] = {
      // clang-format off
      {"x -5, w 10 fills columns 0 to 4", [](Canvas& c) { c.FillRect(-5, 0, 10, 1, kWhite); },
       {kWhitePixel, kWhitePixel, kWhitePixel, kWhitePixel, kWhitePixel, kBlack, kBlack, kBlack}},
      {"w 0 fills nothing", [](Canvas& c) { c.FillRect(2, 0, 0, 1, kWhite); }, std::vector<u32>(8, kBlack)},
      {"w -3 fills nothing", [](Canvas& c) { c.FillRect(4, 0, -3, 1, kWhite); }, std::vector<u32>(8, kBlack)},
      {"past the right edge stops at it", [](Canvas& c) { c.FillRect(6, -4, 100, 100, kWhite); },
       {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhitePixel, kWhitePixel}},
      {"a gradient of width 3 gives 0, 128, 255",
       [](Canvas& c) { c.FillRectGradH(1, 0, 3, 1, {0, 0, 0, 255}, {255, 255, 255, 255}); },
       {kBlack, kBlack, 0xFF808080u, kWhitePixel, kBlack, kBlack, kBlack, kBlack}},
      {"a gradient of width 1 uses the left colour",
       [](Canvas& c) { c.FillRectGradH(0, 0, 1, 1, kWhite, {0, 0, 0, 255}); },
       {kWhitePixel, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
      {"a clipped gradient keeps the unclipped rectangle's ends",
       [](Canvas& c) { c.FillRectGradH(-2, 0, 5, 1, {0, 0, 0, 255}, {255, 255, 255, 255}); },
       // t = 2/4, 3/4, 4/4 in the visible columns 0 to 2
       {0xFF808080u, 0xFFBFBFBFu, kWhitePixel, kBlack, kBlack, kBlack, kBlack, kBlack}},
      {"a gradient column of alpha 0 is skipped",
       [](Canvas& c) { c.FillRectGradH(0, 0, 2, 1, {255, 255, 255, 0}, {255, 255, 255, 255}); },
       {kBlack, kWhitePixel, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
      // clang-format on
  };
  for (Case& c : cases) {
    Picture p(8, 1, kBlack);
    c.draw(p.canvas);
    EXPECT_EQ(p.pixels, c.row) << c.what;
  }
}

// Every pixel of a 32 x 32 black canvas after drawing, compared with a rule per pixel.
void ExpectEveryPixel(const char* what, const std::function<void(Canvas&)>& draw,
                      const std::function<u32(int x, int y)>& expected) {
  Picture p(32, 32, kBlack);
  draw(p.canvas);
  int wrong = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (p.At(x, y) == expected(x, y)) continue;
      if (++wrong <= 5) ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex << p.At(x, y)
                                      << ", expected " << expected(x, y);
    }
  }
}

// The polygon rule pixel by pixel: scan lines at row centres, crossings of the half-open edges in
// order, each pair's columns covered by the length of the run inside them, written through Blend.
void PolygonByTheRule(Canvas& canvas, const std::vector<Canvas::Pt>& points, Rgba colour) {
  float min_y = points[0].y, max_y = points[0].y;
  for (const Canvas::Pt& p : points) {
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  for (i64 row = std::max<i64>(static_cast<i64>(std::floor(min_y)), 0);
       row <= std::min<i64>(static_cast<i64>(std::ceil(max_y)), canvas.height - 1); ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    std::vector<float> xs;
    for (size_t i = 0; i < points.size(); ++i) {
      const Canvas::Pt& a = points[i];
      const Canvas::Pt& b = points[(i + 1) % points.size()];
      if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) xs.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      for (i64 x = static_cast<i64>(std::floor(xs[k])); x <= static_cast<i64>(std::ceil(xs[k + 1])); ++x) {
        const float c = static_cast<float>(x);
        const float coverage = std::clamp(std::min(c + 1.0f, xs[k + 1]) - std::max(c, xs[k]), 0.0f, 1.0f);
        if (coverage > 0) canvas.Blend(x, row, colour, static_cast<int>(coverage * colour.a + 0.5f));
      }
    }
  }
}

TEST(Canvas, PolygonsAndRectanglesWriteEveryPixelByTheRule) {
  // Random shapes, some past the edges, some thinner than a pixel, with corners on whole and half
  // pixels, over a picture whose every pixel differs, at partial and whole alpha.
  std::mt19937 random(85);
  std::uniform_int_distribution<int> corner(-24, 88), alpha(1, 255), channel(0, 255);
  const auto noise = [&] {
    Picture p(64, 48, 0);
    for (u32& word : p.pixels) word = 0xFF000000u | (random() & 0xFFFFFFu);
    return p;
  };
  for (int shape = 0; shape < 300; ++shape) {
    Picture fast = noise();
    Picture slow = fast;
    slow.canvas.pixels = &slow.pixels;
    const Rgba colour{static_cast<u8>(channel(random)), static_cast<u8>(channel(random)),
                      static_cast<u8>(channel(random)), static_cast<u8>(shape % 5 == 0 ? 255 : alpha(random))};
    std::vector<Canvas::Pt> points(3 + shape % 6);
    for (Canvas::Pt& p : points) {
      const int unit = shape % 3 == 0 ? 2 : shape % 3 == 1 ? 1 : 7;
      p = {static_cast<float>(corner(random)) / unit, static_cast<float>(corner(random)) / unit};
    }
    if (shape % 4 == 0) points[1].x = points[0].x + 0.4f;  // a sliver
    fast.canvas.FillPolygon(points.data(), static_cast<int>(points.size()), colour);
    PolygonByTheRule(slow.canvas, points, colour);
    ASSERT_EQ(fast.pixels, slow.pixels) << "shape " << shape;
    const int x = corner(random) - 10, y = corner(random) - 10, w = corner(random), h = corner(random) / 2;
    fast.canvas.FillRect(x, y, w, h, colour);
    for (int row = std::max(y, 0); row < std::min(y + h, 48); ++row)
      for (int column = std::max(x, 0); column < std::min(x + w, 64); ++column)
        slow.canvas.Blend(column, row, colour, colour.a);
    ASSERT_EQ(fast.pixels, slow.pixels) << "rectangle " << shape;
  }
}

TEST(Canvas, AntiAliasedShapesCoverAsTheirRulesSay) {
  using Pt = Canvas::Pt;
  ExpectEveryPixel(
      "the square (10, 10)-(20, 20) fills columns and rows 10 to 19 exactly",
      [](Canvas& c) {
        const Pt square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
        c.FillPolygon(square, 4, kWhite);
      },
      [](int x, int y) { return x >= 10 && x < 20 && y >= 10 && y < 20 ? kWhitePixel : kBlack; });
  ExpectEveryPixel(
      "from x 10.5 to 20.5 the end columns get half coverage",
      [](Canvas& c) {
        const Pt square[] = {{10.5f, 10}, {20.5f, 10}, {20.5f, 20}, {10.5f, 20}};
        c.FillPolygon(square, 4, kWhite);
      },
      [](int x, int y) {
        if (y < 10 || y >= 20 || x < 10 || x > 20) return kBlack;
        return x == 10 || x == 20 ? GreyOverBlack(Alpha(0.5f)) : kWhitePixel;
      });
  ExpectEveryPixel(
      "top and bottom on row centres: the top row is in, the bottom row out",
      [](Canvas& c) {
        const Pt square[] = {{4, 10.5f}, {12, 10.5f}, {12, 20.5f}, {4, 20.5f}};
        c.FillPolygon(square, 4, kWhite);
      },
      [](int x, int y) { return x >= 4 && x < 12 && y >= 10 && y <= 19 ? kWhitePixel : kBlack; });
  ExpectEveryPixel(
      "two points are no polygon", [](Canvas& c) {
        const Pt two[] = {{0, 0}, {30, 30}};
        c.FillPolygon(two, 2, kWhite);
      },
      [](int, int) { return kBlack; });
  ExpectEveryPixel(
      "a 1-pixel line from (10, 10.5) to (20, 10.5): full on row 10, half at the round ends",
      [](Canvas& c) { c.DrawLineAA(10, 10.5f, 20, 10.5f, kWhite, 1); },
      [](int x, int y) {
        if (y != 10 || x < 9 || x > 20) return kBlack;
        return x == 9 || x == 20 ? GreyOverBlack(Alpha(0.5f)) : kWhitePixel;
      });
  ExpectEveryPixel("a line of no length draws nothing", [](Canvas& c) { c.DrawLineAA(5, 5, 5, 5, kWhite, 4); },
                   [](int, int) { return kBlack; });
  ExpectEveryPixel(
      "a disc of radius 0 on a pixel centre lights that pixel at coverage 0.5",
      [](Canvas& c) { c.FillCircleAA(5.5f, 7.5f, 0, kWhite); },
      [](int x, int y) { return x == 5 && y == 7 ? GreyOverBlack(Alpha(0.5f)) : kBlack; });
}

TEST(Canvas, DiscsAndRingsFadeByDistanceFromTheirEdge) {
  Picture disc(32, 32, kBlack);
  disc.canvas.FillCircleAA(15.5f, 15.5f, 3, kWhite);
  // Along the centre row: distance 3 is the edge (coverage 0.5), distance 4 is outside.
  EXPECT_EQ(disc.At(15, 15), kWhitePixel);
  EXPECT_EQ(disc.At(18, 15), GreyOverBlack(Alpha(0.5f)));
  EXPECT_EQ(disc.At(12, 15), GreyOverBlack(Alpha(0.5f)));
  EXPECT_EQ(disc.At(19, 15), kBlack);
  EXPECT_EQ(disc.At(15, 11), kBlack);

  Picture ring(32, 32, kBlack);
  ring.canvas.StrokeCircleAA(15.5f, 15.5f, 6, kWhite, 2);
  EXPECT_EQ(ring.At(15, 15), kBlack);                         // the hole
  EXPECT_EQ(ring.At(21, 15), kWhitePixel);                    // on the circle
  EXPECT_EQ(ring.At(22, 15), GreyOverBlack(Alpha(0.5f)));    // |d - r| = 1: half + 0.5 - 1
  EXPECT_EQ(ring.At(23, 15), kBlack);
}

TEST(Canvas, PanelShapesComposeFillAndEdge) {
  // A slant box without a second colour is its fill alone, and an edge of alpha 0 adds nothing:
  // the same pixels as the parallelogram filled by hand.
  Picture box(32, 16, kBlack), by_hand(32, 16, kBlack);
  box.canvas.DrawSlantBox(2, 2, 20, 10, 6, {200, 100, 50, 255}, {255, 255, 255, 0}, 2, nullptr);
  const Canvas::Pt outline[] = {{8, 2}, {22, 2}, {16, 12}, {2, 12}};
  by_hand.canvas.FillPolygon(outline, 4, {200, 100, 50, 255});
  EXPECT_EQ(box.pixels, by_hand.pixels);

  // The chamfer panel's cut corners stay background, its other corners are filled or edged.
  Picture panel(40, 40, kBlack);
  panel.canvas.DrawChamferPanel(4, 4, 30, 30, 8, {0, 0, 255, 255}, {255, 255, 255, 255}, false);
  EXPECT_EQ(panel.At(5, 5), kBlack);    // top-left cut
  EXPECT_EQ(panel.At(32, 32), kBlack);  // bottom-right cut
  EXPECT_EQ(panel.At(20, 20), 0xFF0000FFu);
  EXPECT_EQ(panel.At(32, 6) & 0xFFFFFFu, 0x0000FFu);  // inside the top-right corner
  // The accent line runs along the top edge from the cut.
  Picture accent(40, 40, kBlack);
  accent.canvas.DrawChamferPanel(4, 4, 30, 30, 8, {0, 0, 255, 255}, {255, 255, 255, 255}, true);
  EXPECT_EQ(accent.At(16, 4), 0xFF5FE0FFu);

  // The right-slant box runs from its fill at the left to its second colour at the right.
  Picture bar(64, 8, kBlack);
  bar.canvas.DrawRightSlantBox(0, 0, 64, 8, 4, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0});
  EXPECT_EQ(bar.At(2, 4), 0xFFF70008u);   // t = 2 / 64: 255 - 7.97, 7.97
  EXPECT_EQ(bar.At(58, 4), 0xFF1800E7u);  // t = 58 / 64: 23.9, 231.1
}

TEST(Canvas, BlitScalesWithStraightAlpha) {
  // One opaque red pixel onto a 4 x 4 rectangle: all 16 pixels red, nothing beyond.
  const u8 red[4] = {255, 0, 0, 255};
  Picture one(6, 6, kBlack);
  one.canvas.BlitRgba(1, 1, 4, 4, red, 1, 1);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
      EXPECT_EQ(one.At(x, y), inside ? 0xFFFF0000u : kBlack) << x << ", " << y;
    }
  }
  // Opaque red beside a transparent black, stretched over white: every blended pixel keeps red at
  // 255 (a darkened colour would pull it below), only green and blue show the fading alpha.
  const u8 pair[8] = {255, 0, 0, 255, 0, 0, 0, 0};
  Picture wide(16, 1, kWhitePixel);
  wide.canvas.BlitRgba(0, 0, 16, 1, pair, 2, 1);
  bool faded = false;
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ((wide.At(x, 0) >> 16) & 0xFF, 0xFFu) << x;
    const u32 green = (wide.At(x, 0) >> 8) & 0xFF;
    faded = faded || (green != 0 && green != 0xFF);
  }
  EXPECT_TRUE(faded);
  EXPECT_EQ(wide.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(wide.At(15, 0), kWhitePixel);  // alpha 0 skips
  // Degenerate blits draw nothing.
  Picture none(4, 4, kBlack);
  none.canvas.BlitRgba(0, 0, 0, 4, red, 1, 1);
  none.canvas.BlitRgba(0, 0, 4, 4, nullptr, 1, 1);
  none.canvas.BlitRgba(0, 0, 4, 4, red, 0, 1);
  EXPECT_EQ(none.pixels, std::vector<u32>(16, kBlack));
}

}  // namespace
}  // namespace kv2::ui
