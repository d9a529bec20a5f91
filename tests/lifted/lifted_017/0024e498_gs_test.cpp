// The text panel drawer F_0024F488 and the list panel drawer F_0024E498
// (generated/guest/lifted_017/0024e498.cpp) drawn for real: the translated sprite writer
// F_00248660 writes their sprites, the sender F_00248778 hands each packet over DMA channel 2
// (the game layer's override) to the software GS, and the frame in GS memory is checked pixel by
// pixel against the drawers' bands, worked by hand. The texture the set-ups name is a 4-bit one
// whose palette is laid all 0x80808080, so every texel modulates the band colour to itself. The
// text drawers (title, body) and the icons stay recording stand-ins; the centred body text is
// placed by the translated measurer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/widescreen.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/lifted/lifted_017/0024e498_gs_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord = 0x00500000;

using menugs::GsForTheMenu;
using menugs::WrongPixels;

// A text panel at (60, 40), width 300, of the given height, bands 32 and 24, top colour
// (10, 20, 30, 101), middle colour (40, 50, 60, 101), kind 0, opaque (phase 2, +65 = 5).
void LayTextPanel(float height) {
  Poison(kRecord, 384, 0x5A);
  PutVec(kRecord, {60, 40, 300, height});
  PutVec(kRecord + 16, {100, 50, 300, 200});
  PutVec(kRecord + 32, {0, 0, 0, 0});
  PutBytes(kRecord + 64, {2, 5, 0, 0});
  PutString(kRecord + 70, "NOTICE");
  PutF32(kRecord + 96, 32);
  PutF32(kRecord + 100, 24);
  PutWords(kRecord + 112, {10, 20, 30, 101, 40, 50, 60, 101});
  PutString(kRecord + 144, "Body");
  for (u32 k = 0; k < 6; ++k) PutF32(0x004401E8 + 4 * k, 100.0f + k);
  PutWords(game::kPlacementTable, {0x0024FC3C, 0x0024FC84, 0x0024FCEC, 0x0024FD9C, 0x00123450, 0x0024FC3C});
  menu2d::LayBuffers(1);
}

TEST(TextPanelDrawerOnGs, BandsLandInTheFrame) {
  struct Case {
    float height;
    u8 phase, moving;
    u32 top_rows_end, middle_rows_end;  // frame rows are layout y / 2
    u32 top, middle;
  };
  // Height 20: the top band alone, layout 40..60, rows 20..29. Height 100: the top band to
  // layout 72 (rows 20..35), the middle band to 139 (rows 36..69), its bottom line at 139.5 x 0.5
  // covering no pixel centre. Phase 1 while moving blends (ALPHA 0x48: Cs x As / 128 + Cd over
  // the fill 0x11223344, alpha As): red 10 x 101 / 128 + 0x44 = 0x4B, green 15 + 0x33, blue 23 + 0x22.
  const Case cases[] = {{20, 2, 5, 30, 30, 0x651E140A, 0}, {100, 2, 5, 36, 70, 0x651E140A, 0x653C3228},
                        {20, 1, 0, 30, 30, 0x6539424B, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.height) + " phase " + std::to_string(k.phase));
    ResetRuntime();
    gs::Gs& gs = GsForTheMenu();
    StandIns s;
    for (u32 a : {game::kTitleText, game::kMeasure, game::kTextPicture}) s.Add(a);
    LayTextPanel(k.height);
    Put8(kRecord + 64, k.phase);
    Put8(kRecord + 65, k.moving);
    Call(game::kDrawPanel, {kRecord});
    gs.Finish();
    EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfer has ended";
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    EXPECT_EQ(s.Calls(game::kTitleText).size(), 1u);
    EXPECT_EQ(s.Calls(game::kTextPicture).size(), 1u);
    EXPECT_EQ(WrongPixels(gs,
                          [&](u32 x, u32 y) {
                            if (x < 60 || x >= 360 || y < 20 || y >= k.middle_rows_end) return direct2d::kFill;
                            return y < k.top_rows_end ? k.top : k.middle;
                          }),
              0u);
  }
}

// The centred kind with the translated measurer F_002491C0: the body text's block W x H puts it
// at x = 0.5 x 300 + 100 - 0.5 W, y = 0.5 x (200 - 32) + (50 + 32) - 0.5 H (digits measure 12
// each, a line 24 high, '@/' breaks the line).
TEST(TextPanelDrawerOnGs, CentredTextPlacedByTheRealMeasurer) {
  struct Case {
    const char* text;
    float x, y;
  };
  const Case cases[] = {{"12", 238, 154}, {"12@/34", 238, 142}, {"123456@/1", 214, 142}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    ResetRuntime();
    GsForTheMenu();
    StandIns s;
    for (u32 a : {game::kTitleText, game::kTextPicture}) s.Add(a);
    LayTextPanel(190);
    Put8(kRecord + 67, 1);
    PutString(kRecord + 144, k.text);
    Call(game::kDrawPanel, {kRecord});
    ASSERT_EQ(s.Calls(game::kTextPicture).size(), 1u);
    EXPECT_EQ(Float(s.Calls(game::kTextPicture)[0].fpr[0]), k.x);
    EXPECT_EQ(Float(s.Calls(game::kTextPicture)[0].fpr[1]), k.y);
    EXPECT_EQ(s.Calls(game::kTextPicture)[0].Arg(0), kRecord + 144);
  }
}

// A worked open list panel: (36, 272, 568, 152), band 16, title colour (11, 12, 13,
// 128), body colour (21, 22, 23, 128), opaque.
void LayListPanel() {
  Poison(kRecord, 128, 0x5A);
  PutVec(kRecord, {36, 272, 568, 152});
  PutVec(kRecord + 16, {36, 272, 568, 152});
  PutBytes(kRecord + 32, {1, 5, 0, 1, 1, 1, 0});
  PutString(kRecord + 48, "RECORDS");
  PutF32(kRecord + 64, 16);
  PutWords(kRecord + 80, {11, 12, 13, 128, 21, 22, 23});
  for (u32 k = 0; k < 6; ++k) PutF32(0x004401C4 + 4 * k, 300.0f + k);
  menu2d::LayBuffers(0);
}

TEST(ListPanelDrawerOnGs, TitleAndBodyBandsLandInTheFrame) {
  gs::Gs& gs = GsForTheMenu();
  StandIns s;
  s.Add(game::kTitleText);
  s.Add(game::kIcon);
  LayListPanel();
  Call(game::kListBox, {kRecord});
  gs.Finish();
  EXPECT_EQ(Get32(direct2d::kD2Chcr) & 0x100, 0u) << "the transfer has ended";
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
  EXPECT_EQ(s.Calls(game::kTitleText).size(), 1u);
  EXPECT_EQ(s.Calls(game::kIcon).size(), 3u);
  // x 36..603; the title band layout 272..288 (rows 136..143), the body 288..423 (rows 144..211),
  // its bottom line at 423 (211.5 to 212) covering no pixel centre.
  EXPECT_EQ(WrongPixels(gs,
                        [](u32 x, u32 y) {
                          if (x < 36 || x >= 604 || y < 136 || y >= 212) return direct2d::kFill;
                          return y < 144 ? 0x800D0C0Bu : 0x80171615u;
                        }),
            0u);
}

}  // namespace
}  // namespace zo2zori::testing
