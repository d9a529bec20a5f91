// The decorations: the header strip's title glyphs, label and bar, the band's fill, border, text
// and width limit, and the two badges. Expected pixels come from the layout's own numbers and the
// canvas's blend rule, worked out here; the glyph coverage is the font bank's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/launcher/decorations.h"
#include "game/launcher/font_bank.h"
#include "game/launcher/text.h"

namespace kv2::ui {
namespace {

constexpr u32 kBlack = 0xFF000000u;

struct Picture {
  Picture(int w, int h) : pixels(static_cast<size_t>(w * h), kBlack), canvas(w, h, &pixels) {}
  u32 At(int x, int y) const { return pixels[static_cast<size_t>(y * canvas.width + x)]; }
  std::vector<u32> pixels;
  Canvas canvas;
};

u32 Word(int r, int g, int b) {
  return 0xFF000000u | static_cast<u32>(r) << 16 | static_cast<u32>(g) << 8 | static_cast<u32>(b);
}
u32 Word(Rgba c) { return Word(c.r, c.g, c.b); }
int R(u32 w) { return static_cast<int>(w >> 16 & 0xFF); }
int G(u32 w) { return static_cast<int>(w >> 8 & 0xFF); }
int B(u32 w) { return static_cast<int>(w & 0xFF); }

// The canvas rule: colour c over the word under at alpha a.
u32 Over(Rgba c, u32 under, int a) {
  if (a <= 0) return under;
  if (a >= 255) return Word(c);
  const auto mix = [&](int cc, int d) { return (cc * a + d * (255 - a) + 127) / 255; };
  return Word(mix(c.r, R(under)), mix(c.g, G(under)), mix(c.b, B(under)));
}

// The end of the run of lit pixels in row y that starts at column x (the first unlit column).
int RunEnd(const Picture& p, int x, int y) {
  while (x < p.canvas.width && p.At(x, y) != kBlack) ++x;
  return x;
}

// The section's letters upper-cased as the label shows them (ASCII letters only).
std::string ToUpperForTest(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

TEST(Decorations, HeaderStripBarStartsAt52AndEndsShortOfTheLabel) {
  // Scale 1: the label at size round(15.5) = 16 with spacing 2.8, ending at 1244; an empty title
  // puts the bar at 36 + 0 + 16 = 52 with width max(xp - 18 - 52, 40) = max(xp - 70, 40).
  const auto label_start = [](const std::string& section) {
    return 1244 - (MeasureText(FontId::Rajdhani600, 16, 2.8f, "ORVANE / ") +
                   MeasureText(FontId::Rajdhani700, 16, 2.8f, ToUpperForTest(section)));
  };
  std::string crowded = "i";  // a section long enough that the bar falls back to 40 pixels
  while (label_start(crowded) >= 105) crowded += "i";
  ASSERT_GT(label_start(crowded), 92);
  for (const std::string& section : {std::string("system"), crowded}) {
    Picture p(1280, 720);
    DrawHeaderStrip(p.canvas, "", section, 1.0f);
    const float xp = label_start(section);
    const float width = std::max(xp - 70, 40.0f);
    SCOPED_TRACE(section + ": label at " + std::to_string(xp) + ", bar width " + std::to_string(width));
    // Row 46 (centre 46.5): the left edge line (width 1.1, at x 52) reaches column 51 at coverage
    // 0.55 (alpha 140); column 52 gets the fill (44, 159, 196) at alpha 140 under that line.
    const Rgba edge{44, 159, 196, 255};
    EXPECT_EQ(p.At(50, 46), kBlack);
    EXPECT_EQ(p.At(51, 46), Over(edge, kBlack, 140));
    EXPECT_EQ(p.At(52, 46), Over(edge, Over(edge, kBlack, 140), 140));
    // The right edge slants in by 14 over the 22 rows: at row 46 it is 14 x 11.5 / 22 inside.
    const float right = 52 + width - 14 * 11.5f / 22;
    const int end = RunEnd(p, 51, 46);
    EXPECT_GE(end, static_cast<int>(std::floor(right)));
    EXPECT_LE(end, static_cast<int>(std::ceil(right)) + 2);
    // The top edge spans the full width at y 35; nothing above row 33 but the label.
    const int top_end = RunEnd(p, 53, 35);
    EXPECT_NEAR(top_end, 52 + width, 2.0f);
  }
}

TEST(Decorations, HeaderTitleGlyphsHaveAHaloARimAndADarkBody) {
  // Title "A" at scale 1: Orbitron Black at 31, the pen at 36, the baseline row
  // round(26 + (40 + ascent + descent / 2) / 2).
  Picture p(1280, 720);
  DrawHeaderStrip(p.canvas, "A", "setup", 1.0f);
  const Glyph& glyph = Fonts().GetGlyph(FontId::Orbitron900, 31, 'A');
  ASSERT_GT(glyph.width, 0);
  float ascent = 0, descent = 0;
  VerticalMetrics(FontId::Orbitron900, 31, &ascent, &descent);
  const int baseline = static_cast<int>(std::round(26 + (40 + ascent + 0.5f * descent) * 0.5f));
  const int left = 36 + glyph.x_offset, top = baseline + glyph.y_offset;
  const auto coverage = [&](int x, int y) {
    const int bx = x - left, by = y - top;
    return bx >= 0 && bx < glyph.width && by >= 0 && by < glyph.height ? glyph.coverage[by * glyph.width + bx] : 0;
  };
  const auto largest = [&](int x, int y, int reach) {
    int best = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (dx * dx + dy * dy <= reach) best = std::max(best, coverage(x + dx, y + dy));
    return best;
  };
  const Rgba cyan{95, 224, 255, 255}, body{4, 14, 28, 255};
  int rim = 0, dark = 0;
  for (int y = top - 4; y < top + glyph.height + 4; ++y) {
    for (int x = left - 4; x < left + glyph.width + 4; ++x) {
      const int v = coverage(x, y), outer = largest(x, y, 6), inner = largest(x, y, 2);
      u32 expected = Over(cyan, kBlack, (72 * outer + 127) / 255);
      if (inner > v) expected = Over(cyan, expected, inner - v);
      if (v != 0) expected = Over(body, expected, (225 * v + 127) / 255);
      ASSERT_EQ(p.At(x, y), expected) << x << "," << y;
      rim += inner > v && inner - v > 200;
      dark += v == 255;
    }
  }
  EXPECT_GT(rim, 0);
  EXPECT_GT(dark, 0);
}

TEST(Decorations, BandFillBorderAndTextByAlert) {
  struct Case {
    bool alert;
    Rgba border, text;
  } cases[] = {{true, {255, 106, 47, 255}, {255, 211, 192, 255}}, {false, {44, 159, 196, 255}, {231, 244, 250, 255}}};
  const std::string text = "Disc image verified: ready for sortie, every check of the image and its boot file holds";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alert ? "alert" : "plain");
    Picture p(640, 400);
    DrawBand(p.canvas, {100.7f, 300.2f, 400.9f, 38.6f}, text, c.alert, 1.0f);  // truncated to (100, 300, 400, 38)
    const u32 fill = Over({9, 32, 44, 210}, kBlack, 210);
    EXPECT_EQ(p.At(110, 305), fill);
    EXPECT_EQ(p.At(99, 305), kBlack);
    EXPECT_EQ(p.At(500, 305), kBlack);
    EXPECT_EQ(p.At(105, 338), kBlack);
    for (auto [x, y] : {std::pair{100, 300}, {499, 300}, {100, 337}, {499, 337}, {100, 320}, {499, 320}, {300, 300},
                        {300, 337}}) {
      EXPECT_EQ(p.At(x, y), Word(c.border)) << x << "," << y;
    }
    // The text at full coverage is the pure text colour; it never passes the right margin
    // 400.9 - 36 after its start at 118.7.
    int pure = 0, last = 0;
    for (int y = 301; y < 337; ++y) {
      for (int x = 101; x < 499; ++x) {
        if (p.At(x, y) == fill) continue;
        pure += p.At(x, y) == Word(c.text);
        last = std::max(last, x);
      }
    }
    EXPECT_GT(pure, 20);
    EXPECT_LE(last, static_cast<int>(100.7f + 18 + 400.9f - 36) + 1);
    EXPECT_GT(last, 460);  // cut at the margin, not short of it
  }
}

TEST(Decorations, ABandTooNarrowForItsFillStillDrawsItsTextInFull) {
  Picture band(640, 100), text(640, 100);
  DrawBand(band.canvas, {10, 20, 0.9f, 38}, "SYSTEM READY", false, 1.0f);
  float ascent = 0, descent = 0;
  VerticalMetrics(FontId::Rajdhani600, 18, &ascent, &descent);
  DrawText(text.canvas, FontId::Rajdhani600, 18, 0.5f, "SYSTEM READY", 28, 20 + (38 + ascent + 0.5f * descent) * 0.5f,
           {231, 244, 250, 255});
  EXPECT_EQ(band.pixels, text.pixels);
  EXPECT_EQ(band.At(10, 25), kBlack);  // no fill, no border
  EXPECT_GT(std::count_if(band.pixels.begin(), band.pixels.end(), [](u32 w) { return w != kBlack; }), 50);
}

TEST(Decorations, FaceButtonBadgesAndTheirMarks) {
  // Radius 11 at (30, 30), scale 1: the disc (11, 26, 40), its ring (44, 159, 196) at width 1.1,
  // the mark at width 2.
  Picture bare(60, 60);
  bare.canvas.FillCircleAA(30, 30, 11, {11, 26, 40, 255});
  bare.canvas.StrokeCircleAA(30, 30, 11, {44, 159, 196, 255}, 1.1f);
  const u32 disc = Word(11, 26, 40);
  struct Case {
    char kind;
    std::vector<std::pair<std::pair<int, int>, u32>> pixels;
  } cases[] = {
      // clang-format off
      {'s', {}},
      {'?', {}},
      // The cross's arms run to 0.42 r = 4.62 from the centre along both diagonals.
      {'x',
       {{{30, 30}, Word(90, 176, 255)}, {{34, 34}, Word(90, 176, 255)}, {{25, 34}, Word(90, 176, 255)},
        {{30, 25}, disc}}},
      // The circle of radius 0.47 r = 5.17; the centre stays the disc.
      {'o', {{{35, 30}, Word(255, 75, 92)}, {{24, 30}, Word(255, 75, 92)}, {{30, 30}, disc}}},
      // The triangle's base at cy + 0.72 x 0.52 r = 34.12, from x 24.74 to 35.26.
      {'t', {{{30, 34}, Word(63, 224, 154)}, {{30, 30}, disc}}},
      // clang-format on
  };
  for (const Case& c : cases) {
    Picture p(60, 60);
    DrawFooterGlyph(p.canvas, 30, 30, 11, c.kind, 1.0f);
    if (c.pixels.empty()) {
      EXPECT_EQ(p.pixels, bare.pixels) << "kind " << c.kind << " draws only the disc and its ring";
      continue;
    }
    EXPECT_NE(p.pixels, bare.pixels) << c.kind;
    for (const auto& [at, word] : c.pixels) {
      EXPECT_EQ(p.At(at.first, at.second), word) << c.kind << " at " << at.first << "," << at.second;
    }
  }
}

TEST(Decorations, ShoulderBadgeIsAnOctagonWithItsLabelInside) {
  Picture p(100, 60);
  DrawShoulderGlyph(p.canvas, {20, 20, 44, 24}, "L1", 1.0f);  // corner cut min(6, 0.38 x 24) = 6
  EXPECT_EQ(p.At(20, 20), kBlack);                               // cut corners
  EXPECT_EQ(p.At(63, 43), kBlack);
  EXPECT_EQ(p.At(23, 32), Word(11, 26, 40));                     // the fill, clear of the label
  // The top edge line (width 1.1) on y 20 covers rows 19 and 20 at 0.55 (alpha 140).
  EXPECT_EQ(p.At(30, 19), Over({44, 159, 196, 255}, kBlack, 140));
  EXPECT_EQ(p.At(30, 20), Over({44, 159, 196, 255}, Word(11, 26, 40), 140));
  // The label: Orbitron Bold at 10, centred in the box, bright on the dark fill.
  int left = 100, right = -1, lit = 0;
  for (int y = 22; y < 42; ++y) {
    for (int x = 22; x < 62; ++x) {
      if (R(p.At(x, y)) > 120) {
        ++lit;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GT(lit, 10);
  EXPECT_LE(std::abs((left + right + 1) / 2.0 - 42.0), 1.5);
  // A label wider than the badge is cut with "...".
  Picture cut(100, 60);
  DrawShoulderGlyph(cut.canvas, {20, 20, 20, 24}, "LONGER LABEL", 1.0f);
  int beyond = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) beyond += (x < 18 || x > 41) && cut.At(x, y) != kBlack;
  EXPECT_EQ(beyond, 0);
}

}  // namespace
}  // namespace kv2::ui
