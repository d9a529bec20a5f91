// The boxed element, framed window and framed sprite element drawers of
// generated/guest/lifted_017/0024a4d0.cpp run for real through the menu sprite writer and packet
// sender (generated/guest/lifted_016/00247d38.cpp) and the translated PATH3 send (0x0010A980) on
// DMA channel 2 into the software GS, with no game-layer override in the chain; the pixels are
// checked. Every CLUT entry of the drawers' textures is laid
// as 0x80808080, so that a modulated texel gives back the vertex colour; the expected pixels come
// from the drawers' rectangles and colours and the GS blend (Cs - 0) * As / 128 + Cd.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using direct2d::FramePixel;
using direct2d::kFill;
using direct2d::WrongPixels;

constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70001000;
constexpr u32 kPanel = 0x00340000;
constexpr u64 kBoxTex0 = 0x8007908621412B30ull, kFrameTex0 = 0x8007910621312BB0ull,
              kSpriteTex0 = 0x8007910625323040ull;

// The menu GS with every CLUT entry of each `tex0` 0x80808080, loaded once (CLD 1), colour clamping on;
// the menu buffers at index 0.
gs::Gs& DrawerGs(std::initializer_list<u64> tex0s) {
  UseGameFunctions();
  gs::Gs& gs = direct2d::MenuGs();
  gs.WriteRegister(0x46, 1);  // COLCLAMP
  for (const u64 tex0 : tex0s) {
    const u32 cbp = static_cast<u32>(tex0 >> 37) & 0x3FFF;
    for (u32 y = 0; y < 16; ++y)
      for (u32 x = 0; x < 16; ++x) gs.memory.Write(cbp, 1, x, y, 0, 0x80808080u);
    gs.WriteRegister(0x06, (tex0 & ~(u64{7} << 61)) | (u64{1} << 61));
  }
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Put32(game::kBufferIndex, 0);
  // The box's depths and the pieces' UV records (the sprite element's frame pieces, the box's
  // pieces, the window's nine pieces and four corners, the sprite body).
  PutWords(0x004401AC, {Bits(300.0f), Bits(400.0f)});
  for (u32 base : {game::kTopEdge, 0x00427550u, 0x004277D0u, 0x00427A70u})
    for (u32 k = 0; k < 9; ++k) PutWords(base + 32 * k, {16 * k, 16 * k + 1, 0, 0, 16 * k + 2, 16 * k + 3, 0, 0});
  PutWords(game::kBodyUv, {16, 16, 0, 0, 32, 32, 0, 0});
  Poison(kPanel, 160);
  return gs;
}

// The blend of colour c with alpha a over the fill's channel.
u32 Add(u32 fill_channel, u32 c, u32 a) { return std::min(255u, fill_channel + ((c * a) >> 7)); }
u32 OverFill(u32 r, u32 g, u32 b, u32 a) {
  return a << 24 | Add(0x22, b, a) << 16 | Add(0x33, g, a) << 8 | Add(0x44, r, a);
}

TEST(DrawersOnGs, TheBoxFillsItsRectangleOpaqueOrAdded) {
  for (const bool opening : {false, true}) {
    SCOPED_TRACE(opening);
    gs::Gs& gs = DrawerGs({kBoxTex0});
    // x 100, y 50, 200 x 30: lines 25 to 40; settled draws flat, opening adds.
    PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, 200.0f), F32(12, 30.0f), U8(32, 1),
                       U8(33, opening ? 0 : 5), U8(34, 0), U8(35, 0), U8(45, 0), U8(46, 0), U8(47, 0), U32(64, 11),
                       U32(68, 12), U32(72, 13), U32(76, 128)});
    Call(game::kBoxDrawer, {kPanel});
    gs.Finish();
    const u32 want = opening ? OverFill(11, 12, 13, 128) : 0x800D0C0Bu;
    EXPECT_EQ(WrongPixels(gs, 100, 25, 300, 40, want), 0u) << std::hex << FramePixel(gs, 150, 30);
    EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "the sender switched the buffer";
    EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the transfer has ended";
  }
}

TEST(DrawersOnGs, TheBoxsShadowLiesBelowAndRight) {
  gs::Gs& gs = DrawerGs({kBoxTex0});
  PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, 200.0f), F32(12, 30.0f), U8(32, 1), U8(33, 5),
                     U8(34, 0), U8(35, 0), U8(45, 0), U8(46, 0), U8(47, 1), U32(64, 11), U32(68, 12), U32(72, 13),
                     U32(76, 96), U32(96, 31), U32(100, 32), U32(104, 33)});
  Call(game::kBoxDrawer, {kPanel});
  gs.Finish();
  // The shadow at (108, 54), 200 x 30, under the box: lines 27 to 42.
  EXPECT_EQ(FramePixel(gs, 150, 30), 0x600D0C0Bu);
  EXPECT_EQ(FramePixel(gs, 305, 41), 0x6021201Fu);
  EXPECT_EQ(FramePixel(gs, 104, 41), kFill);
  EXPECT_EQ(FramePixel(gs, 305, 26), kFill);
}

TEST(DrawersOnGs, TheWindowsNinePiecesAddItsColour) {
  gs::Gs& gs = DrawerGs({kFrameTex0});
  // x 100, y 50, 200 x 100, style 0, level 128: pieces from (96, 46) to (304, 154), lines 23 to 77.
  PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, 200.0f), F32(12, 100.0f), U8(32, 1), U8(33, 1),
                     U8(35, 0), F32(36, 128.0f), U8(44, 1), U8(46, 0)});
  Call(game::kFrameDrawer, {kPanel});
  gs.Finish();
  EXPECT_EQ(WrongPixels(gs, 96, 23, 304, 77, OverFill(255, 160, 128, 128)), 0u) << std::hex << FramePixel(gs, 150, 40);
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);
}

TEST(DrawersOnGs, TheWindowsCornersTakeAwayThenAdd) {
  gs::Gs& gs = DrawerGs({kFrameTex0});
  // Style 1: the four 28 x 28 corners at (88, 38), (280, 38), (88, 130) and (280, 130), first
  // white at half the level taken away (clamped at 0 from the fill), then (255, 200, 160) added.
  PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, 200.0f), F32(12, 100.0f), U8(32, 1), U8(33, 1),
                     U8(35, 0), F32(36, 128.0f), U8(44, 1), U8(46, 1)});
  Call(game::kFrameDrawer, {kPanel});
  gs.Finish();
  const u32 corner = 0x80A0C8FFu;
  for (const auto& [x, y] : std::vector<std::pair<u32, u32>>{{88, 19}, {115, 32}, {280, 19}, {307, 32}, {88, 65},
                                                             {115, 78}, {280, 65}, {307, 78}}) {
    EXPECT_EQ(FramePixel(gs, x, y), corner) << x << " " << y;
  }
  for (const auto& [x, y] : std::vector<std::pair<u32, u32>>{{87, 19}, {116, 19}, {88, 18}, {88, 33}, {200, 40},
                                                             {200, 19}, {308, 78}, {307, 79}}) {
    EXPECT_EQ(FramePixel(gs, x, y), kFill) << x << " " << y;
  }
  EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "one packet of both passes";
}

TEST(DrawersOnGs, TheSpriteElementsBodyAndFrame) {
  for (const u8 framed : {u8{0}, u8{1}}) {
    SCOPED_TRACE(int{framed});
    gs::Gs& gs = DrawerGs({kSpriteTex0, kFrameTex0});
    PutRecord(kPanel, {F32(0, 100.0f), F32(4, 50.0f), F32(8, 200.0f), F32(12, 100.0f), F32(24, 7.0f),
                       U32(36, game::kBodyUv), U64(40, kSpriteTex0), U64(48, 96), U64(56, 0x30003), U64(64, 72),
                       U8(72, 1), U8(75, 0), U8(76, framed), U16(78, 342), U32(96, 180), U32(100, 112),
                       U32(104, 64), U32(108, 128), U32(112, 181), U32(116, 113), U32(120, 65), U32(124, 100)});
    Call(game::kSpriteDrawer, {kPanel});
    gs.Finish();
    const u32 body = OverFill(180, 112, 64, 128);
    if (!framed) {
      // The body alone: (100, 50) 200 x 100, lines 25 to 75.
      EXPECT_EQ(WrongPixels(gs, 100, 25, 300, 75, body), 0u) << std::hex << FramePixel(gs, 150, 40);
      EXPECT_EQ(Get32(game::kBufferIndex), 1u);
      continue;
    }
    // The frame ring from (95, 45) to (305, 155) around (111, 61) to (289, 139), over the body.
    const u32 ring = OverFill(181, 113, 65, 100);
    const u32 both = 0x64u << 24 | std::min(255u, ((body >> 16) & 0xFF) + 50) << 16 |
                     std::min(255u, ((body >> 8) & 0xFF) + 88) << 8 | std::min(255u, (body & 0xFF) + 141);
    EXPECT_EQ(FramePixel(gs, 200, 50), body) << "inside the ring";
    EXPECT_EQ(FramePixel(gs, 96, 23), ring) << "the ring outside the body";
    EXPECT_EQ(FramePixel(gs, 304, 77), ring);
    EXPECT_EQ(FramePixel(gs, 102, 26), both) << "the ring over the body";
    EXPECT_EQ(FramePixel(gs, 94, 23), kFill);
    EXPECT_EQ(FramePixel(gs, 200, 78), kFill);
    EXPECT_EQ(Get32(game::kBufferIndex), 0u) << "two packets, two switches";
  }
}

}  // namespace
}  // namespace zo2zori::testing
