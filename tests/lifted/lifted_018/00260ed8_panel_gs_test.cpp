// The record summary screen's header panel drawn for real: its icon packet through the real
// sprite writer and the real sender with the game layer's send on DMA channel 2 into the software
// GS (the text drawers and the format stood in for), the packet read back by the independent GIF
// reader of the submenu layer (tests/lifted/lifted_016/00231d48_gif_model.py) against the game's
// table, and the frame holding exactly the icon's rectangle (x as given, y halved) in the
// additive blend of its colour over the fill, the texture laid as one CLUT colour that modulation
// leaves as it is.
#include <gtest/gtest.h>

#include <string>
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
constexpr u32 kElement = 0x00A00000;
// The texture the menu font's TEX0 names (0x8007908621412B30): PSMT4 at block 0x2B30, 256 wide;
// its CLUT (PSMCT32) at 0x3C84.
constexpr u32 kTexture = 0x2B30, kClut = 0x3C84;

TEST(HeaderPanelOnGs, TheIconLandsInItsRectangleInTheAdditiveBlend) {
  UseGameFunctions();
  kv2::RegisterWidescreenOverrides();
  zo2zori::SetSetting("aspect", "4:3");
  gs::Gs& gs = direct2d::MenuGs();
  for (u32 y = 0; y < 256; ++y)
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kTexture, 4, x, y, 0x14, 0);
  gs.memory.Write(kClut, 1, 0, 0, 0, 0x80808080);
  StandIns s;
  for (u32 a : {game::kSprintf, game::kFont1Right, game::kTitleText}) s.Add(a);
  // The icon: UV (0, 0) to (32, 24) in 1/16 texel, 32 by 24 pixels.
  PutWords(game::kIconSetup, {0, 0, 32, 24, 32 * 16, 24 * 16, 0, 0});
  PutWords(game::kTextColour, {200, 150, 100});
  PutF32(0x0044037C, 3.0f);
  Put32(game::kRecordWord, 0x003B8C80);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Put32(game::kBufferIndex, 1);
  Poison(kBuffer1, 0x400);
  PutRecord(kElement, {F32(0, 100.0f), F32(4, 50.0f), F32(16, 120.0f), F32(20, 172.0f), U8(32, 1), U32(76, 77)});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kElement});
  CallGuest(ctx, game::kPanelDrawer);
  gs.Finish();
  EXPECT_EQ(Get32(game::kBufferIndex), 0u) << "one packet sent, the index flipped";
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the transfer has ended";
  EXPECT_EQ(direct2d::ReadPacket(kBuffer1, 12),
            (std::vector<std::string>{
                // clang-format off
                "tag 4 0 0 0 0 1 e", "ad 47 30003 0", "ad 42 48 0", "ad 14 0 0", "ad 6 21412b30 80079086",
                "tag 2 1 1 156 0 3 513", "uv 0 0", "rgbaq c8 96 64 4d",
                "xyz2 72c0 7ab8 3 0",  // (108 + 1728) x 16, (55 / 2 + 1936) x 16
                "uv 200 180", "rgbaq c8 96 64 4d",
                "xyz2 74c0 7b78 3 0",  // (108 + 1728 + 32) x 16, (79 / 2 + 1936) x 16
                "end c"}));
                // clang-format on
  // x 108 to 140, y 27.5 to 39.5 halved: rows 28 to 39. Each channel Cs x As / 128 + Cd with
  // As 77 over the fill 0x11223344: red (200 x 77) >> 7 = 120 + 0x44, green 90 + 0x33, blue
  // 60 + 0x22.
  const u32 inside = (120 + 0x44) | (90 + 0x33) << 8 | (60 + 0x22) << 16;
  EXPECT_EQ(direct2d::WrongPixels(gs, 108, 28, 140, 40, inside, true), 0u)
      << std::hex << direct2d::FramePixel(gs, 120, 30);
  EXPECT_EQ(s.Calls(game::kFont1Right).size(), 1u);
  EXPECT_EQ(s.Calls(game::kTitleText).size(), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
