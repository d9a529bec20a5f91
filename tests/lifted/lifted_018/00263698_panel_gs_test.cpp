// The two-pass panel sprites (generated/guest/lifted_018/00263698.cpp) drawn for real: the panel
// routine, the real sprite writer and the real sender with the game layer's send on DMA channel 2
// into the software GS, an 8-bit texture of one CLUT colour in place. The frame changes exactly
// inside the sprites' rectangles of the description's layout (x as given, y halved) and nowhere
// else, each pixel there the colour the two blend passes give by hand, and both packets have
// left the channel.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/widescreen.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPanel = 0x00263B70;
constexpr u32 kGifIndex = 0x0044071C, kGifBuffers = 0x004407A0;
constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70002000;
constexpr u32 kTable = 0x004282C0;
// The texture the passes' TEX0 names: PSMT8 at block 0x3040, 256 wide; its CLUT at 0x3C88.
constexpr u32 kTexture = 0x3040, kClut = 0x3C88;

// Record k: UV (8k, 4k) to (8k + w, 4k + h), width 40 + k, height 20 + k (as the packet test's).
void LayRecords() {
  for (u32 k = 0; k < 28; ++k) {
    const u32 r = kTable + 32 * k;
    PutWords(r, {8 * k, 4 * k, 40 + k, 20 + k, 8 * k + 40 + k, 4 * k + 20 + k, 0, 0});
  }
  PutF32(0x0044039C, 7.0f);
  PutF32(0x004403A0, 9.0f);
  PutF32(0x004403A4, 11.0f);
  PutF32(0x004403A8, 13.0f);
  Put32(kGifBuffers, kBuffer0);
  Put32(kGifBuffers + 4, kBuffer1);
  Put32(kGifIndex, 0);
  Poison(kBuffer0, 0x4000);
}

struct Rect {
  u32 x0, y0, x1, y1;
};

TEST(PanelSpritesOnGs, BothPacketsLandInsideTheSpritesRectanglesOnly) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = direct2d::MenuGs();
  for (u32 y = 0; y < 256; ++y)
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kTexture, 4, x, y, 0x13, 0);
  gs.memory.Write(kClut, 1, 0, 0, 0, 0x80808080);
  LayRecords();
  lifted::Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = 0;
  SetArg(ctx, 1, 1);
  SetArg(ctx, 2, 1);
  SetArg(ctx, 3, 255);
  for (int i = 0; i < 4; ++i) SetFloatArg(ctx, i, std::array<float, 4>{104.0f, 88.0f, 16.0f, 56.0f}[i]);
  CallGuest(ctx, kPanel);
  gs.Finish();
  EXPECT_EQ(Get32(kGifIndex), 0u) << "flipped twice";
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the transfer has ended";
  // Picture record 20 at (104, 88), 60 x 40; row records 21 at (16, 56), 61 x 41, and 22 at
  // (77, 56), 62 x 42; the layout's y halved.
  const std::vector<Rect> rects = {{104, 44, 164, 64}, {16, 28, 77, 49}, {77, 28, 139, 49}};
  // Each pixel inside: the subtracting pass (0 - Cs) x As + Cd with the white texel colour
  // 255 x 128 / 128 and As 127 clamps every channel to 0; the adding pass Cs x As + Cd with the
  // tint (185, 117, 65) and As 255 gives 185 x 255 / 128 = 368 (clamped to 255), 233 and 129.
  constexpr u32 kDrawn = 0x81E9FF;
  u32 untouched_inside = 0, touched_outside = 0, wrong_inside = 0;
  for (u32 y = 0; y < direct2d::kFrameHeight; ++y)
    for (u32 x = 0; x < direct2d::kFrameWidth; ++x) {
      bool in = false;
      for (const Rect& r : rects) in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
      const u32 pixel = direct2d::FramePixel(gs, x, y);
      const bool same = pixel == direct2d::kFill;
      untouched_inside += in && same;
      wrong_inside += in && (pixel & 0xFFFFFF) != kDrawn;
      touched_outside += !in && !same;
    }
  EXPECT_EQ(untouched_inside, 0u);
  EXPECT_EQ(touched_outside, 0u);
  EXPECT_EQ(wrong_inside, 0u) << std::hex << direct2d::FramePixel(gs, 150, 60) << " " << direct2d::FramePixel(gs, 110, 45);
}

}  // namespace
}  // namespace zo2zori::testing
