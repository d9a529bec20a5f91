// The window half's arithmetic, checked against hand-worked values: which refresh rates count as
// even and which fullscreen mode a screen's mode list gives, the game pointer's size for a picture
// height, and its resampling (alpha-weighted bilinear samples).
#include <gtest/gtest.h>

#include <vector>

#include "gpu/display/window_display.h"

namespace ps2gpu {
namespace {

sdl::Mode M(int w, int h, float hz) {
  sdl::Mode mode;
  mode.w = w;
  mode.h = h;
  mode.hz = hz;
  return mode;
}

TEST(RefreshMatching, EvenRatesAndTheModeChosen) {
  const struct {
    float hz;
    bool even;
  } kRates[] = {
      {60, true},    {59, false},    {61, false},  {59.3f, false}, {60.59f, true}, {119.88f, true},
      {119, true},   {118.7f, false}, {120, true}, {144, false},   {75, false},     {240, true},
      {0, false},    {29.9f, false}, {30, false}, {180.5f, true},  {-60, false},
  };
  for (const auto& c : kRates) EXPECT_EQ(EvenRefresh(c.hz), c.even) << c.hz;

  const sdl::Mode desktop60 = M(1920, 1080, 60);
  const sdl::Mode desktop75 = M(1920, 1080, 75);
  const sdl::Mode desktop144 = M(2560, 1440, 144);
  const std::vector<sdl::Mode> list = {M(1920, 1080, 75), M(1920, 1080, 60), M(1920, 1080, 50),
                                       M(1280, 720, 60), M(2560, 1440, 144), M(2560, 1440, 120),
                                       M(2560, 1440, 60), M(2560, 1440, 100)};
  // An even desktop keeps its own mode.
  EXPECT_FALSE(EvenMode(desktop60, list).has_value());
  EXPECT_FALSE(EvenMode(M(1920, 1080, 119.88f), list).has_value());
  // 75 Hz: the fastest even mode of the same size not above 75.5 Hz.
  const auto at75 = EvenMode(desktop75, list);
  ASSERT_TRUE(at75.has_value());
  EXPECT_EQ(at75->w, 1920);
  EXPECT_EQ(at75->h, 1080);
  EXPECT_EQ(at75->hz, 60);
  // 144 Hz: 120 rather than 60; other sizes never count.
  const auto at144 = EvenMode(desktop144, list);
  ASSERT_TRUE(at144.has_value());
  EXPECT_EQ(at144->hz, 120);
  EXPECT_EQ(at144->w, 2560);
  // Nothing even of the desktop's size: none (the desktop mode stays).
  EXPECT_FALSE(EvenMode(desktop75, {M(1920, 1080, 75), M(1280, 720, 60), M(1920, 1080, 50)}).has_value());
  EXPECT_FALSE(EvenMode(M(1920, 1080, 0), {M(1920, 1080, 0)}).has_value());
  // A rate up to half a hertz above the desktop's still counts, one further above does not.
  const auto near = EvenMode(M(1920, 1080, 59.3f), {M(1920, 1080, 59.5f), M(1920, 1080, 59.9f)});
  ASSERT_TRUE(near.has_value());
  EXPECT_EQ(near->hz, 59.5f);
}

TEST(GamePointer, HeightFollowsThePicture) {
  const struct {
    u32 picture;
    u32 cursor;
  } kCases[] = {{448, 20}, {0, 20}, {439, 20}, {473, 22}, {1080, 49}, {2160, 98}, {2805, 128}, {4320, 128}};
  for (const auto& c : kCases) EXPECT_EQ(CursorHeight(c.picture), c.cursor) << c.picture;
}

TEST(GamePointer, ResamplingSizesAndSamples) {
  const std::vector<u32> art(32 * 32, 0xFF102030);
  const CursorPicture square = ResampleCursor(art, 32, 32, 20);
  EXPECT_EQ(square.width, 20u);
  EXPECT_EQ(square.height, 20u);
  EXPECT_EQ(square.samples, 2u);
  ASSERT_EQ(square.pixels.size(), 400u);
  for (u32 p : square.pixels) ASSERT_EQ(p, 0xFF102030u) << "an even colour stays that colour";

  const std::vector<u32> tall(10 * 200, 0xFF000000);
  const CursorPicture narrow = ResampleCursor(tall, 10, 200, 20);
  EXPECT_EQ(narrow.width, 1u);
  EXPECT_EQ(narrow.samples, 8u) << "ceil(200 / 20) = 10, at most 8";
  EXPECT_EQ(ResampleCursor(tall, 100, 100, 20).width, 0u) << "art shorter than its size gives nothing";
}

// A 2 x 2 art with one opaque texel, blown up to 20 x 20 with one sample a pixel: sample (x, y)
// sits at art coordinate 0.1 x + 0.05 - 0.5 (clamped to [0, 1]), so the opaque texel's bilinear
// weight falls from 1 to 0 across the picture; colours are weighted by alpha, so the transparent
// texels' colour never shows.
TEST(GamePointer, AlphaWeightedBilinearSamples) {
  const u32 red = 0xFF0000FF;          // bytes R, G, B, A = 255, 0, 0, 255
  const u32 clear_blue = 0x00FF0000;   // blue, alpha 0
  const std::vector<u32> art = {red, clear_blue, clear_blue, clear_blue};
  const CursorPicture c = ResampleCursor(art, 2, 2, 20);
  ASSERT_EQ(c.width, 20u);
  ASSERT_EQ(c.samples, 1u);
  const auto at = [&](u32 x, u32 y) { return c.pixels[y * 20 + x]; };
  EXPECT_EQ(at(0, 0), 0xFF0000FFu);   // clamped onto the red texel
  EXPECT_EQ(at(4, 4), 0xFF0000FFu);   // u = v = 0.0 (0.45 - 0.5 clamped)
  // x = 9: u = 0.45, weight 0.55: alpha 0.55 x 255 + 0.5 = 140.75 -> 140, colour still pure red.
  EXPECT_EQ(at(9, 0), 0x8C0000FFu);
  // x = y = 10: u = v = 0.55, weight 0.45 x 0.45 = 0.2025: alpha 52.1375 -> 52.
  EXPECT_EQ(at(10, 10), 0x340000FFu);
  // x = 14: u = 0.95, weight 0.05: alpha 13.25 -> 13.
  EXPECT_EQ(at(14, 0), 0x0D0000FFu);
  EXPECT_EQ(at(19, 19), 0u) << "no alpha: all zero";
  EXPECT_EQ(at(15, 3), 0u);
}

}  // namespace
}  // namespace ps2gpu
