// The column and row highlights, the colour swatch strip and the value bars drawn on the
// software GS: their create and draw run with the real section opener, sprite and shaded-quad
// primitives and section close, and the menu display list they leave is sent through the real
// DMA channel 1 (VIF1, DIRECTHL) to the GS, the texture white and opaque under MODULATE. With
// the drawing offset that undoes the GS coordinates of the draws (x * 16 + 0x6c00,
// y * 8 + 0x7900) a draw lands at pixel x, y / 2. The five swatches come out in the colours of
// their columns' three values times the colour scale, fading to half and then to nothing while
// MenuLeaveWord is set; the bars cover their values' lengths in their left colours; the
// highlights cover exactly their sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kLayout = 0x01C20860;
constexpr u32 kPackets = 0x01C80000, kChain = 0x01C90000, kBlock = 0x01C10000;
constexpr u32 kD1Chcr = 0x10009000, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030;
constexpr u32 kTexture = 0x2000, kFrameWidth = 10;  // texture base block; frame 640 pixels wide

u32 FramePixel(u32 x, u32 y) { return gs::TheGs().memory.Read(0, kFrameWidth, x, y, gs::kPsmCt32) & 0xFFFFFF; }

// The GS before a panel draws: its texture, a black frame, the drawing environment, and the
// menu's packet and chain pointers.
void PrepareGs() {
  InstallDevices();
  gs::Gs& g = gs::TheGs();
  // A 64 x 128 white, opaque 32-bit texture; texture entry 1 names it (TBW 1, TW 6, TH 7, RGBA,
  // MODULATE).
  for (u32 y = 0; y < 128; ++y)
    for (u32 x = 0; x < 64; ++x) g.memory.Write(kTexture, 1, x, y, gs::kPsmCt32, 0x80808080);
  for (u32 y = 0; y < 224; ++y)
    for (u32 x = 0; x < 640; ++x) g.memory.Write(0, kFrameWidth, x, y, gs::kPsmCt32, 0);
  const u64 tex0 = kTexture | u64{1} << 14 | u64{6} << 26 | u64{7} << 30 | u64{1} << 34;
  Put64(game::kTextureList + 16, tex0);
  Put64(game::kTextureList + 24, 0x06);
  Put64(game::kTextureList + 48, tex0);
  Put64(game::kTextureList + 56, 0x06);
  // The frame at block 0, 640 wide, the offset that maps the menu's coordinates to pixels,
  // scissor over the frame, depth writes masked.
  g.WriteRegister(0x4C, u64{kFrameWidth} << 16);
  g.WriteRegister(0x4E, u64{1} << 32);
  g.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);
  g.WriteRegister(0x40, u64{639} << 16 | u64{447} << 48);
  g.WriteRegister(0x1A, 1);
  g.Finish();
  Put32(game::kPacketPointer, kPackets);
  Put32(game::kChainPointer, kChain);
}

// The display list ends after the section: an END tag, then channel 1 in chain mode with tag
// transfer, as the menu frame starts it.
void SendDisplayList() {
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});
  Put32(kD1Tadr, kChain);
  Put32(kD1Qwc, 0);
  Put32(kD1Chcr, 0x145);
  gs::TheGs().Finish();
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u) << "the channel ran to its END tag";
}

// The strip created, faded by `updates` calls of its update while MenuLeaveWord is set (fade-out
// step 64.0 a call), drawn, and its display list sent through channel 1.
void DrawStrip(u32 updates) {
  PrepareGs();
  Put32(game::kItemWord, 2);  // block 1
  Call(game::kStripCreate);
  PutF32(kBlock + 60, 128.0f);  // the strip's alpha: opaque
  PutF32(0x43FCA8, 1.25f);      // colour scale
  PutF32(0x43FCA0, 64.0f);      // fade-out step
  for (u32 w = 0; w < 15; ++w) Put32(game::kColourTableA + 64 + 4 * w, 8 * w + 4);
  Put32(game::kLeave, updates == 0 ? 0 : 1);
  Put32(game::kDecided, 0);
  for (u32 k = 0; k < updates; ++k) Call(game::kSwatchUpdate, {321});
  Call(game::kStripDraw, {321});
  SendDisplayList();
}

TEST(ListPanelsOnTheGs, TheSwatchStripDrawsFiveSwatchesInTheirColumnsColoursAndFadesOut) {
  Rows rows({game::kStripCreate, game::kSwatchUpdate, game::kStripDraw, game::kCopyBlock, game::kOpenSection,
             game::kCloseSection, game::kSprite});
  StandIns s;
  s.Add(game::kSlotAllocate, StandIns::Returns(321));
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  // Alpha 128, 64, then 0 (done): the colour over the black frame is Cs * As / 128 (toward zero).
  for (u32 updates : {0u, 1u, 2u}) {
    SCOPED_TRACE(updates);
    DrawStrip(updates);
    const u32 alpha = updates == 0 ? 128 : updates == 1 ? 64 : 0;
    EXPECT_EQ(Get8(kBlock + 109), updates == 2 ? 1u : 0u) << "the done byte";
    for (u32 i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      // Column i holds 24i + 4, 24i + 12, 24i + 20; times 1.25, toward zero.
      const u32 r = (24 * i + 4) * 5 / 4, gr = (24 * i + 12) * 5 / 4, b = (24 * i + 20) * 5 / 4;
      const u32 colour = (r * alpha / 128) | (gr * alpha / 128) << 8 | (b * alpha / 128) << 16;
      const u32 x0 = 48 + 56 * i, x1 = x0 + 36;  // pixels x0 .. x1 - 1, rows 180 .. 191
      u32 wrong = 0;
      for (u32 y = 180; y < 192; ++y)
        for (u32 x = x0; x < x1; ++x) wrong += FramePixel(x, y) != colour;
      EXPECT_EQ(wrong, 0u) << std::hex << FramePixel(x0, 180) << " want " << colour;
      EXPECT_EQ(FramePixel(x0 - 1, 185), 0u);
      EXPECT_EQ(FramePixel(x1, 185), 0u);
      EXPECT_EQ(FramePixel(x0 + 10, 179), 0u);
      EXPECT_EQ(FramePixel(x0 + 10, 192), 0u);
    }
  }
}

// The value bars of column 4 of block 0 (values 0, 200 and 37): three textured, Gouraud-shaded
// quads from x 64 to 64 + value, rows y 292 + 16i to 308 + 16i, left alpha 100 and right alpha
// 110; over the black frame each comes out as its colours times its alpha / 128.
TEST(ListPanelsOnTheGs, TheValueBarsCoverTheirValuesLengths) {
  Rows rows({game::kBarCreate, game::kBarDraw, game::kCopyBlock, game::kOpenSection, game::kCloseSection, game::kQuad});
  StandIns s;
  s.Add(game::kSlotAllocate, StandIns::Returns(50));
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  PrepareGs();
  Put32(game::kItemWord, 1);  // block 0
  PutF32(0x43FCAC, 292.0f);
  Call(game::kBarCreate);
  PutF32(kBlock + 0x2C, 100.0f);
  PutF32(kBlock + 0x3C, 110.0f);
  Put32(game::kColumnWord, 4);
  const u32 values[] = {0, 200, 37};
  for (u32 i = 0; i < 3; ++i) Put32(game::kColourTableA + 48 + 4 * i, values[i]);
  Call(game::kBarDraw, {50});
  SendDisplayList();
  const u32 left[3][3] = {{245, 9, 23}, {8, 163, 79}, {49, 26, 212}};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const u32 y0 = (292 + 16 * i) / 2, y1 = (308 + 16 * i) / 2, x1 = 64 + values[i];
    u32 covered = 0;
    for (u32 y = y0; y < y1; ++y)
      for (u32 x = 64; x < x1; ++x) covered += FramePixel(x, y) != 0;
    EXPECT_EQ(covered, (y1 - y0) * values[i]);
    for (u32 y = y0; y < y1; ++y) {
      EXPECT_EQ(FramePixel(63, y), 0u);
      EXPECT_EQ(FramePixel(x1, y), 0u);
    }
    if (values[i] == 0) continue;
    const u32 p = FramePixel(64, y0);
    for (u32 ch = 0; ch < 3; ++ch) {
      const i32 want = static_cast<i32>(left[i][ch] * 100 / 128), got = static_cast<i32>((p >> (8 * ch)) & 0xFF);
      EXPECT_LE(std::abs(got - want), 2) << "channel " << ch;
    }
  }
}

struct Rect {
  u32 x0, y0, x1, y1;  // menu coordinates; pixels x0 .. x1 - 1 by y0 / 2 .. y1 / 2 - 1
};

// The pixels drawn near the rectangles are exactly those of their union.
void ExpectCovered(const std::vector<Rect>& rects) {
  u32 x_lo = 640, x_hi = 0, y_lo = 224, y_hi = 0;
  for (const Rect& r : rects) {
    x_lo = std::min(x_lo, r.x0 - 4), x_hi = std::max(x_hi, r.x1 + 4);
    y_lo = std::min(y_lo, r.y0 / 2 - 4), y_hi = std::max(y_hi, r.y1 / 2 + 4);
  }
  u32 wrong = 0;
  for (u32 y = y_lo; y < y_hi; ++y) {
    for (u32 x = x_lo; x < x_hi; ++x) {
      bool inside = false;
      for (const Rect& r : rects) inside |= x >= r.x0 && x < r.x1 && y >= r.y0 / 2 && y < r.y1 / 2;
      wrong += (FramePixel(x, y) != 0) != inside;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

// The column highlight markers of the selected column (two marks, each a sprite under its
// glow) and the row highlight of the selected row, at the panels' positions.
TEST(ListPanelsOnTheGs, TheHighlightMarkersCoverTheirSprites) {
  {
    SCOPED_TRACE("column highlight");
    Rows rows({game::kColumnCreate, game::kColumnDraw, game::kCopyBlock, game::kOpenSection, game::kCloseSection,
               game::kSprite});
    StandIns s;
    s.Add(game::kSlotAllocate, StandIns::Returns(46));
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    PrepareGs();
    Put32(game::kItemWord, 0);
    Call(game::kColumnCreate, {}, Returns::kWord);
    Put8(kBlock + 0x4C4, 0);
    Put8(kBlock + 0x4C4 + 2, 1);
    PutF32(kBlock + 0x60 * 2 + 0x3C, 64.0f);
    PutF32(kBlock + 0x488 + 8, 96.0f);
    Call(game::kColumnDraw, {46});
    SendDisplayList();
    ExpectCovered({{152, 352, 164, 364}, {148, 348, 168, 368}, {192, 380, 204, 392}, {188, 376, 208, 396}});
  }
  {
    SCOPED_TRACE("row highlight");
    Rows rows(
        {game::kRowCreate, game::kRowDraw, game::kCopyBlock, game::kOpenSection, game::kCloseSection, game::kSprite});
    StandIns s;
    s.Add(game::kSlotAllocate, StandIns::Returns(47));
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    PrepareGs();
    PutRecord(kLayout, {F32(0, 20.0f), F32(4, 296.0f), F32(8, 36.0f), F32(12, 312.0f), F32(16, 16.0f), U32(32, 3),
                        U32(44, 47)});
    Call(game::kRowCreate, {kLayout}, Returns::kWord);
    Put8(kBlock + 1188, 0);
    Put8(kBlock + 1189, 1);
    PutF32(kBlock + 96 + 60, 40.0f);
    PutF32(kBlock + 1068 + 4, 70.0f);
    Call(game::kRowDraw, {47});
    SendDisplayList();
    ExpectCovered({{20, 312, 36, 328}, {16, 308, 40, 332}});
  }
}

}  // namespace
}  // namespace zo2zori::testing
