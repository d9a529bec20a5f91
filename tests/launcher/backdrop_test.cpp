// The backdrop's exact pixels, its cache (reused for the same size, made again after another
// size), the frozen copy with the rings, and the rings' period and fade-in. The whole picture is
// compared with an independent model by backdrop_model.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/launcher/backdrop.h"

namespace kv2::ui {
namespace {

u32 Word(int r, int g, int b) {
  return 0xFF000000u | static_cast<u32>(r) << 16 | static_cast<u32>(g) << 8 | static_cast<u32>(b);
}

TEST(Backdrop, PixelsOfTheFrameAndTheGlow) {
  const std::vector<u32>& p = GetSpaceBackdrop(1280, 720);
  ASSERT_EQ(p.size(), 1280u * 720u);
  const auto at = [&](int x, int y) { return p[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)]; };
  EXPECT_EQ(at(0, 0), Word(16, 36, 58));        // the frame
  EXPECT_EQ(at(1279, 719), Word(16, 36, 58));
  EXPECT_EQ(at(0, 360), Word(16, 36, 58));
  EXPECT_EQ(at(896, 288), Word(9, 28, 56));     // the glow's centre on a scan-line row
  EXPECT_EQ(at(896, 289), Word(10, 32, 65));    // the row below, no scan line
}

TEST(Backdrop, TheCacheIsReusedForOneSizeAndRemadeForAnother) {
  const std::vector<u32>& first = GetSpaceBackdrop(1280, 720);
  const std::vector<u32> made = first;
  // A mark in the cache survives a call of the same size (no work was done) ...
  const_cast<std::vector<u32>&>(first)[5000] = 0x12345678u;
  const std::vector<u32>& again = GetSpaceBackdrop(1280, 720);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again[5000], 0x12345678u);
  // ... and is gone once another size came in between.
  const std::vector<u32>& small = GetSpaceBackdrop(640, 360);
  EXPECT_EQ(small.size(), 640u * 360u);
  EXPECT_EQ(small[0], Word(16, 36, 58));
  EXPECT_EQ(GetSpaceBackdrop(1280, 720), made);
  EXPECT_TRUE(GetSpaceBackdrop(0, 0).empty());
}

std::vector<u32> Rings(float phase, const std::vector<u32>& under) {
  std::vector<u32> pixels = under;
  Canvas canvas(1280, 720, &pixels);
  DrawTunnelRings(canvas, phase);
  return pixels;
}

TEST(Backdrop, RingsRepeatEveryUnitOfPhaseAndTheInnermostFadesIn) {
  const std::vector<u32> black(1280u * 720u, 0xFF000000u);
  const std::vector<u32> one = Rings(1.0f, black);
  EXPECT_EQ(Rings(2.0f, black), one);
  EXPECT_NE(one, black);
  // Phase 0 adds the innermost ring in full (k = 0: half extents 43.3 x 20 around (860, 330), line
  // width 1): every pixel it changes lies within that hexagon's reach, and some do.
  const std::vector<u32> zero = Rings(0.0f, black);
  int changed = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
      if (zero[i] == one[i]) continue;
      ++changed;
      EXPECT_TRUE(std::fabs(x + 0.5f - 860) <= 43.3f + 2 && std::fabs(y + 0.5f - 330) <= 40 + 2) << x << ", " << y;
    }
  }
  EXPECT_GT(changed, 200);
  // Just above 0 the innermost ring has faded out entirely: around its two upright edges (x 860 -
  // 43.3 and 860 + 43.3, y 310 to 350), where no other ring passes, phase 0 lights pixels and
  // phase 0.001 none.
  const std::vector<u32> emerging = Rings(0.001f, black);
  int lit_at_zero = 0, lit_emerging = 0;
  for (int y = 315; y < 345; ++y) {
    for (int x = 814; x < 906; ++x) {
      const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
      lit_at_zero += zero[i] != 0xFF000000u;
      lit_emerging += emerging[i] != 0xFF000000u;
    }
  }
  EXPECT_GT(lit_at_zero, 60);
  EXPECT_EQ(lit_emerging, 0);
  // At phase 0.5 the innermost ring (k = 0.5) shows at half of its fade: its brightest pixel
  // reaches about half the blue of the same ring drawn without the fade-in (from a negative phase).
  const std::vector<u32> half = Rings(0.5f, black), full = Rings(-0.5f, black);
  u32 half_blue = 0, full_blue = 0;
  for (int y = 300; y < 360; ++y) {
    for (int x = 800; x < 920; ++x) {
      const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
      half_blue = std::max(half_blue, half[i] & 0xFF);
      full_blue = std::max(full_blue, full[i] & 0xFF);
    }
  }
  EXPECT_NEAR(static_cast<double>(half_blue) / full_blue, 0.5, 0.03);
}

TEST(Backdrop, TheStaticBackdropIsTheSpaceBackdropWithRingsAtPhaseZero) {
  const std::vector<u32> expected = Rings(0.0f, GetSpaceBackdrop(1280, 720));
  const std::vector<u32>& frozen = GetStaticBackdrop(1280, 720);
  EXPECT_EQ(frozen, expected);
  EXPECT_EQ(&GetStaticBackdrop(1280, 720), &frozen);
  EXPECT_EQ(GetStaticBackdrop(320, 180).size(), 320u * 180u);
}

}  // namespace
}  // namespace kv2::ui
