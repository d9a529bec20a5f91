// The three sprite routines of the save screens (generated/guest/lifted_018/00263698.cpp) drawn
// for real: the two-pass panel sprites, the picture slot sprites (the empty slot) and the
// button-assignment panel, each through the real sprite writer and the real sender with the game
// layer's send on DMA channel 2 into the software GS, the passes' 8-bit texture laid as one CLUT
// colour that modulation leaves as it is. The frame holds exactly the sprites' rectangles of the
// game's layout (x as given, y halved), each pixel in the colour that a small model of the two
// blend passes gives, and kFill everywhere else; the transfers have ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70002000;
// The texture the passes' TEX0 names: PSMT8 at block 0x3040, 256 wide; its CLUT at 0x3C88.
constexpr u32 kTexture = 0x3040, kClut = 0x3C88;

// Record k: UV (8k, 4k) to (8k + w, 4k + h), width 40 + k, height 20 + k (as the packet test's).
void LayRecords() {
  for (u32 k = 0; k < 28; ++k) {
    const u32 r = game::kIconSetup + 32 * k;
    PutWords(r, {8 * k, 4 * k, 40 + k, 20 + k, 8 * k + 40 + k, 4 * k + 20 + k, 0, 0});
  }
  PutF32(game::kPictureDepth44039C, 7.0f);
  PutF32(game::kRowDepth, 9.0f);
  PutF32(0x004403A4, 11.0f);
  PutF32(0x004403A8, 13.0f);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Put32(game::kBufferIndex, 0);
  Poison(kBuffer0, 0x4000);
}

// A sprite as the frame shows it: layout x, y, width, height (y halved on the frame, a row drawn
// from the first whole line at or below the top up to, not with, the bottom) and the tint of its
// second pass.
struct Drawn {
  float x, y, w, h;
  std::array<u32, 3> tint;
};

// One channel after a sprite's two passes over the colour d, alpha 255 (the blend's product
// (A - B) x C shifted right by 7 as a signed value, the sum clamped to 0..255): the subtracting
// pass with white (255) and As 127 takes (-255 x 127) >> 7 = -254, the adding pass with the tint t
// and As 255 adds (t x 255) >> 7.
u32 AfterPasses(u32 d, u32 t) {
  const i32 first = std::max(0, static_cast<i32>(d) + ((-255 * 127) >> 7));
  return static_cast<u32>(std::min(255, first + static_cast<i32>((t * 255) >> 7)));
}

// The frame's pixels that differ from what the sprites, drawn in turn over kFill, leave.
u32 WrongPixels(const gs::Gs& gs, const std::vector<Drawn>& sprites) {
  u32 wrong = 0;
  for (u32 y = 0; y < direct2d::kFrameHeight; ++y)
    for (u32 x = 0; x < direct2d::kFrameWidth; ++x) {
      u32 want = direct2d::kFill;
      bool drawn = false;
      for (const Drawn& d : sprites) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (!(fx >= d.x && fx < d.x + d.w && fy >= d.y * 0.5f && fy < (d.y + d.h) * 0.5f)) continue;
        u32 rgb = 0;
        for (u32 c = 0; c < 3; ++c) rgb |= AfterPasses((want >> (8 * c)) & 0xFF, d.tint[c]) << (8 * c);
        want = rgb;
        drawn = true;
      }
      const u32 pixel = direct2d::FramePixel(gs, x, y);
      wrong += drawn ? (pixel & 0xFFFFFF) != want : pixel != want;
    }
  return wrong;
}

// The software GS of the submenu with the passes' texture: every texel index 0, CLUT entry 0
// (128, 128, 128, 128), so that modulation leaves the vertex colour as it is.
gs::Gs& TexturedGs() {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = direct2d::MenuGs();
  for (u32 y = 0; y < 256; ++y)
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kTexture, 4, x, y, 0x13, 0);
  gs.memory.Write(kClut, 1, 0, 0, 0, 0x80808080);
  return gs;
}

// The tints of the rows (highlighted and plain) and the one of the empty picture slot.
constexpr std::array<u32, 3> kLit = {185, 117, 65}, kPlain = {62, 102, 114}, kEmpty = {100, 160, 190};

TEST(PanelSpritesOnGs, BothPacketsLandInsideTheSpritesRectanglesOnly) {
  gs::Gs& gs = TexturedGs();
  LayRecords();
  lifted::Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = 0;
  SetArg(ctx, 1, 1);
  SetArg(ctx, 2, 1);
  SetArg(ctx, 3, 255);
  for (int i = 0; i < 4; ++i) SetFloatArg(ctx, i, std::array<float, 4>{104.0f, 88.0f, 16.0f, 56.0f}[i]);
  CallGuest(ctx, game::kPanel);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 0u) << "flipped twice";
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the transfer has ended";
  // Picture record 20 at (104, 88), 60 x 40; row records 21 at (16, 56), 61 x 41, and 22 at
  // (77, 56), 62 x 42; all in the highlight tint.
  EXPECT_EQ(WrongPixels(gs, {{104, 88, 60, 40, kLit}, {16, 56, 61, 41, kLit}, {77, 56, 62, 42, kLit}}), 0u);
}

TEST(PictureSlotSpritesOnGs, TheEmptySlotsRecordDrawnInItsTint) {
  gs::Gs& gs = TexturedGs();
  LayRecords();
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 255, 0});
  SetFloatArg(ctx, 0, 100.0f);
  SetFloatArg(ctx, 1, 50.0f);
  CallGuest(ctx, game::kDrawFilePicture);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "one packet";
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the transfer has ended";
  // Record 27 at (116, 88), 67 x 47.
  EXPECT_EQ(WrongPixels(gs, {{116, 88, 67, 47, kEmpty}}), 0u)
      << std::hex << direct2d::FramePixel(gs, 150, 60);
}

TEST(ButtonAssignmentPanelOnGs, EighteenSpritesInTurnTheHighlightedOneInItsTint) {
  gs::Gs& gs = TexturedGs();
  LayRecords();
  std::vector<Drawn> sprites;
  for (u32 i = 0; i < 18; ++i) {
    Put64(0x00437F40 + 8 * i, 0x8007910621313040ull);  // the panel's texture
    PutF32(0x00437FD0 + 4 * i, 10.0f * static_cast<float>(i));
    PutF32(0x00438018 + 4 * i, 5.0f * static_cast<float>(i));
    // Record i + 1 at (10 i, 5 i), (41 + i) x (21 + i); entry 4 highlighted.
    sprites.push_back({10.0f * static_cast<float>(i), 5.0f * static_cast<float>(i), 41.0f + static_cast<float>(i),
                       21.0f + static_cast<float>(i), i == 4 ? kLit : kPlain});
  }
  PutF32(0x00440398, 7.0f);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 255});
  CallGuest(ctx, game::kButtons);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 0u) << "eighteen packets";
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the transfer has ended";
  EXPECT_EQ(WrongPixels(gs, sprites), 0u) << std::hex << direct2d::FramePixel(gs, 45, 12);
}

}  // namespace
}  // namespace zo2zori::testing
