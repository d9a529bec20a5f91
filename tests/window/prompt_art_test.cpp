// The prompt art: the canvas's conversion, coverage and clipping against areas worked out by hand,
// the stroke font's metrics from one text layout worked out by hand, and the key caps and
// badges against golden 512 x 512 PNGs (tests/window/prompt_art/, written and read with stb; a
// picture that differs, or a missing golden, is written as <name>.png beside the test program to
// be looked at and, once right, copied over the golden).
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/window/prompt_art.h"

namespace zo2zori::prompt_art {
namespace {

constexpr float kPi = 3.14159265f;

Canvas Blank(int width, int height, int scale) {
  Canvas c;
  c.scale = scale;
  c.width = width;
  c.height = height;
  c.pixels.assign(static_cast<size_t>(width) * height, {0, 0, 0, 0});
  return c;
}

// The covered area in square units.
double Area(const Canvas& c) {
  double sum = 0;
  for (const auto& p : c.pixels) sum += p[3];
  return sum / (static_cast<double>(c.scale) * c.scale);
}

// The coverage-weighted centre of the ink, in units.
Point Centroid(const Canvas& c) {
  double sx = 0, sy = 0, sum = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const float a = c.pixels[static_cast<size_t>(y) * c.width + x][3];
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
      sum += a;
    }
  }
  return {static_cast<float>(sx / sum / c.scale), static_cast<float>(sy / sum / c.scale)};
}

// The bounds, in units, of the pixels covered at least half.
Box Ink(const Canvas& c) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (c.pixels[static_cast<size_t>(y) * c.width + x][3] < 0.5f) continue;
      b.x0 = std::min(b.x0, static_cast<float>(x) / c.scale);
      b.y0 = std::min(b.y0, static_cast<float>(y) / c.scale);
      b.x1 = std::max(b.x1, static_cast<float>(x + 1) / c.scale);
      b.y1 = std::max(b.y1, static_cast<float>(y + 1) / c.scale);
    }
  }
  return b;
}

bool Untouched(const Canvas& c) {
  for (const auto& p : c.pixels) {
    if (p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 0) return false;
  }
  return true;
}

TEST(PromptArtCanvas, PixelsConvertWithAlpha128AsOpaque) {
  Canvas c = Blank(4, 2, 1);
  for (u32 w : c.Pixels()) EXPECT_EQ(w, 0u) << "an untouched canvas";
  c.RoundedBox(-10, -10, 1.5f, 10, 0, {255, 255, 255});  // pixel 0 inside, pixel 1 half covered
  c.RoundedBox(2.5f, -10, 10, 10, 0, {255, 0, 0});        // pixel 2 half, pixel 3 fully covered
  const std::vector<u32> words = c.Pixels();
  ASSERT_EQ(words.size(), 8u);
  EXPECT_EQ(words[0], 0x80FFFFFFu) << std::hex << words[0];
  EXPECT_EQ(words[1], 0x40FFFFFFu) << std::hex << words[1];
  EXPECT_EQ(words[2], 0x400000FFu) << std::hex << words[2];
  EXPECT_EQ(words[3], 0x800000FFu) << std::hex << words[3];
  EXPECT_EQ(words[4], words[0]) << "the second row alike";
  // Painter's order: half red over full white un-premultiplies to the blend.
  Canvas over = Blank(1, 1, 1);
  over.RoundedBox(-5, -5, 5, 5, 0, {255, 255, 255});
  over.RoundedBox(-5, -5, 0.5f, 5, 0, {255, 0, 0});
  EXPECT_EQ(over.Pixels()[0], 0x80808000u | 0xFFu) << std::hex << over.Pixels()[0];
}

// Areas worked out by hand: a dot of the stroke width, a stroke with round ends, boxes, an
// outline with sharp inner corners and outer corners rounded by half its width, a triangle drawn
// in both windings.
TEST(PromptArtCanvas, CoverageMatchesTheShapesArea) {
  struct Case {
    const char* what;
    void (*draw)(Canvas&);
    double area;
  };
  const Case kCases[] = {
      {"dot of width 4", [](Canvas& c) { c.Strokes({{{8, 8}}}, 4, {255, 255, 255}); }, kPi * 4},
      {"stroke 10 long, 2 wide",
       [](Canvas& c) { c.Strokes({{{3, 5}, {13, 5}}}, 2, {255, 255, 255}); }, 20 + kPi},
      {"box 4 x 2", [](Canvas& c) { c.RoundedBox(1, 1, 5, 3, 0, {255, 255, 255}); }, 8},
      {"box 6 x 4 with radius 1", [](Canvas& c) { c.RoundedBox(2, 2, 8, 6, 1, {255, 255, 255}); },
       24 - (4 - kPi)},
      {"outline 4 x 4, 0.5 wide",
       [](Canvas& c) { c.RoundedOutline(2, 2, 6, 6, 0, 0.5f, {255, 255, 255}); }, 16 - (4 - kPi) * 0.0625 - 9},
      {"triangle", [](Canvas& c) { c.Polygon({{1, 1}, {9, 1}, {1, 7}}, {255, 255, 255}); }, 24},
      {"triangle, other winding", [](Canvas& c) { c.Polygon({{1, 1}, {1, 7}, {9, 1}}, {255, 255, 255}); }, 24},
      {"ring of radius 3, 1 wide", [](Canvas& c) { c.Ring(8, 8, 3, 1, {255, 255, 255}); }, 2 * kPi * 3},
  };
  for (const Case& k : kCases) {
    Canvas c = Blank(128, 128, 8);
    k.draw(c);
    EXPECT_NEAR(Area(c), k.area, 0.01 * k.area) << k.what;
  }
  Canvas cw = Blank(96, 96, 8), ccw = Blank(96, 96, 8);
  cw.Polygon({{1, 1}, {9, 2}, {3, 11}}, {10, 200, 30});
  ccw.Polygon({{3, 11}, {9, 2}, {1, 1}}, {10, 200, 30});
  EXPECT_EQ(cw.Pixels(), ccw.Pixels()) << "the winding changes nothing";
}

TEST(PromptArtCanvas, ShapesOutsideAreClippedAndEmptyListsDrawNothing) {
  Canvas c = Blank(64, 64, 8);
  c.Strokes({{{-20, -20}, {-10, -12}}}, 2, {255, 255, 255});
  c.Polygon({{100, 100}, {120, 100}, {110, 130}}, {255, 255, 255});
  c.RoundedBox(-9, 3, -1, 5, 0, {255, 255, 255});
  c.RoundedOutline(9, 9, 20, 20, 0, 1, {255, 255, 255});  // wholly beyond the right and bottom
  c.Strokes({}, 2, {255, 255, 255});
  c.Strokes({{}}, 2, {255, 255, 255});
  c.Polygon({}, {255, 255, 255});
  EXPECT_TRUE(Untouched(c));
  // Straddling every edge at once: only the inside is drawn, and fully.
  c.RoundedBox(-4, -4, 12, 12, 0, {0, 0, 255});
  for (u32 w : c.Pixels()) ASSERT_EQ(w, 0x80FF0000u);
  // A canvas whose pixels are missing draws nothing rather than writing past them.
  Canvas short_canvas = Blank(8, 8, 1);
  short_canvas.pixels.resize(10);
  short_canvas.RoundedBox(0, 0, 8, 8, 0, {255, 255, 255});
  EXPECT_TRUE(Untouched(short_canvas));
}

TEST(PromptArtCanvas, ArcAndPlaced) {
  const std::vector<Point> arc = Arc(5, 6, 2, 3, 0, 360, 36);
  ASSERT_EQ(arc.size(), 37u);
  EXPECT_FLOAT_EQ(arc[0].x, 7);
  EXPECT_FLOAT_EQ(arc[0].y, 6);
  EXPECT_NEAR(arc[36].x, arc[0].x, 1e-5);
  EXPECT_NEAR(arc[36].y, arc[0].y, 1e-5);
  EXPECT_NEAR(arc[9].x, 5, 1e-5) << "a quarter turn on";
  EXPECT_NEAR(arc[9].y, 9, 1e-5) << "growing angles run clockwise on the screen (y down)";
  const std::vector<Point> back = Arc(0, 0, 1, 1, 90, 0, 2);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_NEAR(back[1].x, std::cos(kPi / 4), 1e-6);
  EXPECT_NEAR(back[2].x, 1, 1e-6);
  const std::vector<Point> placed = Placed({10, 20, 14, 28}, {{0, 0}, {0.5f, 0.25f}, {1.5f, -1}});
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_FLOAT_EQ(placed[1].x, 12);
  EXPECT_FLOAT_EQ(placed[1].y, 22);
  EXPECT_FLOAT_EQ(placed[2].x, 16) << "outside the unit box lands outside the box";
  EXPECT_FLOAT_EQ(placed[2].y, 12);
}

TEST(PromptArtFont, FortyNineGlyphsAndBlanks) {
  const std::string drawn = "'*+,-./0123456789;=ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]`";
  ASSERT_EQ(drawn.size(), 49u);
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const Glyph g = GlyphOf(c);
    const bool has = drawn.find(c) != std::string::npos && b != 0;
    EXPECT_EQ(!g.strokes.empty(), has) << "byte " << b;
    if (!has) {
      EXPECT_FLOAT_EQ(g.advance, 0.5f) << "byte " << b;
    }
    for (const Stroke& s : g.strokes) {
      for (const Point& p : s) {
        EXPECT_TRUE(p.x >= -1e-6f && p.x <= 1 + 1e-6f && p.y >= -1e-6f && p.y <= 1.05f + 1e-6f)
            << c << " " << p.x << "," << p.y;
      }
    }
  }
  EXPECT_FLOAT_EQ(GlyphOf('W').advance, 1.25f);
  EXPECT_EQ(GlyphOf('0').strokes[0].size(), 37u) << "an arc of 36 segments";
}

// A text layout worked out by hand: "AB" in a box 40 wide and 10 high with fill 0.8 has h = 8,
// u = 6.24, s = 1.76 and the natural width 12.992, not compressed; the pen starts 6.496 left of the
// centre. With the automatic stroke width 0.17 h = 1.36, the ink spans 13.504..26.496 across and
// 1..9 down (A's apex and feet, B's bowls reaching x = 1 of its cell).
TEST(PromptArtFont, TextMetricsOfAB) {
  Canvas c = Blank(40 * 16, 10 * 16, 16);
  Text(c, "AB", 0, 0, 40, 10, {255, 255, 255}, 0.8f, 0);
  const Box ink = Ink(c);
  const float px = 1.0f / 16;
  EXPECT_NEAR(ink.x0, 13.504f, px);
  EXPECT_NEAR(ink.x1, 26.496f, px);
  EXPECT_NEAR(ink.y0, 1.0f, px);
  EXPECT_NEAR(ink.y1, 9.0f, px);
  // A full stop is one round dot of diameter w, centred at x + w/2 + 0.5 (R - w), t + 0.92 (h - w):
  // (20, 7.7888) with R = 0.3 u = 1.872.
  Canvas dot = Blank(40 * 16, 10 * 16, 16);
  Text(dot, ".", 0, 0, 40, 10, {255, 255, 255}, 0.8f, 0);
  const Point centre = Centroid(dot);
  EXPECT_NEAR(centre.x, 20.0f, 0.01f);
  EXPECT_NEAR(centre.y, 7.7888f, 0.01f);
  EXPECT_NEAR(Area(dot), kPi * 0.68 * 0.68, 0.02);
  // Lower case draws nothing; an empty text neither.
  Canvas none = Blank(64, 64, 8);
  Text(none, "ab c", 0, 0, 8, 8, {255, 255, 255}, 0.8f, 0);
  Text(none, "", 0, 0, 8, 8, {255, 255, 255}, 0.8f, 0);
  EXPECT_TRUE(Untouched(none));
}

// A long label in a narrow box is shrunk to 0.9 of the width, both ways alike, and stays centred;
// the automatic stroke width stops at 0.45 units; a given weight thins only below fit 1/1.4.
TEST(PromptArtFont, LongTextShrinksAndStaysCentred) {
  Canvas c = Blank(20 * 16, 20 * 16, 16);
  Text(c, "HHHHHHHH", 5, 5, 15, 15, {255, 255, 255}, 0.8f, 0);
  // Natural width 8 x 0.85 x 6.24 + 7 x 1.76 = 54.752 -> fit 9 / 54.752; h' = 8 x fit = 1.315,
  // w = 0.45 (0.17 h' is less): H's strokes span the fitted width and h' - w + w tall.
  const float fit = 9.0f / 54.752f;
  const Box ink = Ink(c);
  const float px = 1.0f / 16;
  EXPECT_NEAR((ink.x0 + ink.x1) / 2, 10.0f, px);
  EXPECT_NEAR((ink.y0 + ink.y1) / 2, 10.0f, px);
  EXPECT_NEAR(ink.x1 - ink.x0, 9.0f, 2 * px);
  EXPECT_NEAR(ink.y1 - ink.y0, 8 * fit, 2 * px);
  // A weight of 2 at fit 1 stays 2 wide: the area of "-" gives the width.
  Canvas dash = Blank(40 * 16, 10 * 16, 16);
  Text(dash, "-", 0, 0, 40, 10, {255, 255, 255}, 0.8f, 2);
  // "-" is 0.7 u wide: its line runs 0.1..0.9 of (R - w) with round ends of radius w/2.
  const float r = 0.7f * 6.24f;
  EXPECT_NEAR(Area(dash), 0.8 * (r - 2) * 2 + kPi, 0.03);
}

// ---- goldens ----

std::string GoldenPath(const std::string& name) {
  return std::string(ZO2ZORI_PROMPT_ART_GOLDENS) + "/" + name + ".png";
}

void ExpectGolden(const std::string& name, const Canvas& c) {
  const std::vector<u32> words = c.Pixels();
  int w = 0, h = 0, n = 0;
  unsigned char* golden = stbi_load(GoldenPath(name).c_str(), &w, &h, &n, 4);
  size_t differing = 0, first = 0;
  const bool sized = golden != nullptr && w == c.width && h == c.height;
  if (sized) {
    for (size_t i = 0; i < words.size(); ++i) {
      u32 g = 0;
      std::memcpy(&g, golden + 4 * i, 4);
      if (g != words[i] && differing++ == 0) first = i;
    }
  }
  if (golden != nullptr) stbi_image_free(golden);
  if (sized && differing == 0) return;
  const std::string actual = std::string(ZO2ZORI_PROMPT_ART_ACTUAL) + "/" + name + ".png";
  stbi_write_png(actual.c_str(), c.width, c.height, 4, words.data(), c.width * 4);
  if (!sized) {
    ADD_FAILURE() << GoldenPath(name) << " is missing or not " << c.width << "x" << c.height << "; the picture is "
                  << actual;
  } else {
    ADD_FAILURE() << name << ": " << differing << " pixels differ from the golden, the first at (" << first % c.width
                  << ", " << first / c.width << "); the picture is " << actual;
  }
}

// 4 x 4 cells of 16 units on the game layer's canvas (512 x 512, scale 8).
Box Cell(int i) {
  const float x = 16.0f * (i % 4), y = 16.0f * (i / 4);
  return {x + 1.5f, y + 1.5f, x + 14.5f, y + 14.5f};
}

TEST(PromptArtKeys, KeyCapsMatchTheirGolden) {
  Canvas c = Blank(512, 512, 8);
  const int kKeys[] = {8, 13, 32, 37, 38, 39, 40, 160, 65, 96, 112, 123, 9, 20, 221, 106};
  for (int i = 0; i < 16; ++i) KeyCap(c, Cell(i), kKeys[i], kTintNearWhite, 1.05f);
  ExpectGolden("key_caps", c);
  // The light tint writes labels larger.
  Canvas light = Blank(512, 512, 8);
  for (int i = 0; i < 16; ++i) KeyCap(light, Cell(i), kKeys[i], kTintLight, 1.05f);
  ExpectGolden("key_caps_light", light);
}

TEST(PromptArtKeys, ButtonsMatchTheirGoldens) {
  for (bindings::Style style : {bindings::PlayStation, bindings::Xbox}) {
    for (Tint tint : {kTintWhite, kTintDark, kTintNearWhite}) {
      Canvas c = Blank(512, 512, 8);
      for (int b = 0; b < 16; ++b) Button(c, Cell(b), b, style, tint, 1.2f);
      ExpectGolden(std::string("buttons_") + (style == bindings::Xbox ? "xbox" : "playstation") + "_tint" +
                       std::to_string(static_cast<int>(tint)),
                   c);
    }
  }
}

std::vector<u32> KeyCapPixels(int key, Tint tint = kTintWhite) {
  Canvas c = Blank(128, 128, 8);
  KeyCap(c, {0, 0, 16, 16}, key, tint, 1);
  return c.Pixels();
}

// A code without a label gets the label "?", which the stroke font leaves blank: nothing is
// drawn, Tab, Escape and the keypad separator (no "NUM" line either) included.
TEST(PromptArtKeys, KeysWithoutALabelDrawTheBlankQuestionMark) {
  const std::vector<u32> blank(128 * 128, 0);
  for (int key : {9, 27, 108, 0, -5, 1000}) EXPECT_EQ(KeyCapPixels(key), blank) << key;
  EXPECT_NE(KeyCapPixels(123), KeyCapPixels(112)) << "F12 and F1";
  EXPECT_NE(KeyCapPixels(96), KeyCapPixels(48)) << "keypad 0 has its NUM line";
  EXPECT_EQ(KeyCapPixels(160), KeyCapPixels(161));
}

TEST(PromptArtKeys, ArrowsTurnByQuarters) {
  auto arrow = [](int direction) {
    Canvas c = Blank(128, 128, 8);
    ArrowMark(c, {0, 0, 16, 16}, direction, {255, 255, 255});
    return c.Pixels();
  };
  EXPECT_EQ(arrow(5), arrow(1));
  EXPECT_EQ(arrow(4), arrow(0));
  EXPECT_EQ(arrow(-3), arrow(0));
  EXPECT_NE(arrow(1), arrow(0));
  // Up: the tip is at the top of the sub-box (0.62 x 16 units centred: 3.04..12.96).
  Canvas up = Blank(128, 128, 8);
  ArrowMark(up, {0, 0, 16, 16}, 0, {255, 255, 255});
  const Box ink = Ink(up);
  EXPECT_NEAR(ink.y0, 3.04f + 0.1f * 9.92f, 0.25f);
  EXPECT_NEAR(ink.y1, 3.04f + 0.85f * 9.92f, 0.25f);
  EXPECT_EQ(KeyCapPixels(38), arrow(0)) << "the Up key";
  EXPECT_EQ(KeyCapPixels(37), arrow(3)) << "the Left key";
}

// The colour of the most covered pixel.
u32 Strongest(const Canvas& c) {
  const std::vector<u32> words = c.Pixels();
  u32 best = 0;
  for (u32 w : words) {
    if ((w >> 24) > (best >> 24)) best = w;
  }
  return best;
}

TEST(PromptArtKeys, ButtonTintsColoursAndFills) {
  auto badge = [](int button, bindings::Style style, Tint tint) {
    Canvas c = Blank(128, 128, 8);
    Button(c, {0, 0, 16, 16}, button, style, tint, 1.5f);
    return c;
  };
  EXPECT_EQ(Strongest(badge(13, bindings::PlayStation, kTintWhite)), 0x80FFFFFFu) << "a white ring";
  EXPECT_EQ(Strongest(badge(13, bindings::PlayStation, kTintNearWhite)), 0x80A68DFFu) << "a pink ring (255, 141, 166)";
  EXPECT_EQ(Strongest(badge(14, bindings::Xbox, kTintPlain)), 0x8064D278u) << "A in green (120, 210, 100)";
  EXPECT_EQ(Strongest(badge(14, bindings::Xbox, kTintDark)), 0x80454544u) << "the base colour (68, 69, 69)";
  // SELECT is filled for the dark tint only: its centre is covered then.
  const auto centre = [](const Canvas& c) { return c.pixels[64 * 128 + 64][3]; };
  EXPECT_FLOAT_EQ(centre(badge(0, bindings::PlayStation, kTintDark)), 1.0f);
  for (Tint t : {kTintPlain, kTintWhite, kTintLight, kTintNearWhite}) {
    EXPECT_FLOAT_EQ(centre(badge(0, bindings::PlayStation, t)), 0.0f) << t;
  }
  for (int b : {16, 20, -1}) EXPECT_TRUE(Untouched(badge(b, bindings::PlayStation, kTintWhite))) << b;
  // Any style other than Xbox draws the PlayStation badges.
  EXPECT_EQ(badge(12, static_cast<bindings::Style>(7), kTintWhite).Pixels(),
            badge(12, bindings::PlayStation, kTintWhite).Pixels());
}

}  // namespace
}  // namespace zo2zori::prompt_art
