// Tests of the picture view widget's creator and zoom update (generated/guest/lifted_015/0022b618.cpp),
// with the arena's real cell constructors on a laid arena, the frame rectangle and sprite rows as
// fixtures of game data, and the layout routine as a recording stand-in; then the widget created
// and run frame by frame through its fade-in with the real layout, bracket and frame cell steps.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace submenu_kit;
using lifted::Context;

constexpr u32 kDescriptor = 0x01C00000;

// The descriptor: origin (10, 20), 64 x 64 texels visible, cursor (42, 52).
void LayGame(float left = 100, float top = 50) {
  LayArena();
  PutVec(game::kViewFrameRect, left, top, 420, 370);
  for (u32 n = 0; n < 48; ++n)
    for (u32 b = 0; b < 32; ++b) Put8(game::kSpriteRows + 32 * n + b, static_cast<u8>(n * 3 + b));
  Poison(kDescriptor, 256, 0);
  PutRecord(kDescriptor, {U32(16, 10), U32(20, 20), U32(24, 64), U32(28, 64), U32(168, 42), U32(172, 52)});
}

std::vector<u8> RowBytes(u32 n) { return GetBytes(game::kSpriteRows + 32 * n, 28); }

u32 Create(i32 zoom, i32 mode) {
  return Call(game::kPictureViewMake, {kDescriptor + 16, kDescriptor + 168, kDescriptor + 172, static_cast<u32>(zoom),
                        static_cast<u32>(mode)},
              Returns::kWord)
      .Word();
}

TEST(PictureViewCreator, BuildsTheMainCellAndItsFourteenChildren) {
  Rows rows({game::kPictureViewMake, game::kTakeCell, game::kSpriteCell, game::kRectCell, game::kFrameCell,
             game::kOverlayCell, game::kKind8, game::kCopyQuadword, game::kCopyQuad});
  LayGame();
  const u32 m = CellOf(1, 0);
  Poison(m + 12, 4);
  Put8(m + 156, 0x5A);
  StandIns s;
  s.Add(game::kViewCursor);
  EXPECT_EQ(Create(4, 2), m);
  EXPECT_EQ(Get8(m + 0), 0u);
  EXPECT_EQ(Get32(m + 4), 0x0022E930u);
  EXPECT_EQ(GetVec(m + 16), (std::vector<float>{116, 66, 372, 322}));
  EXPECT_EQ(GetVec(m + 32), (std::vector<float>{100, 50, 420, 370}));
  EXPECT_EQ(GetWords(m + 124, 4), (std::vector<u32>{0, kDescriptor + 16, kDescriptor + 168, kDescriptor + 172}));
  EXPECT_EQ(GetF32(m + 140), 244.0f);
  EXPECT_EQ(GetF32(m + 144), 194.0f);
  EXPECT_EQ(GetF32(m + 148), 0.5f);
  EXPECT_EQ(GetBytes(m + 152, 9), (std::vector<u8>{0xFF, 0, 0, 0, 0x5A, 0, 0, 0, 0}));
  EXPECT_EQ(Get32(m + 12), 0xCDCDCDCDu);  // not set by the creator
  for (u32 slot = 84; slot <= 100; slot += 4) EXPECT_EQ(Get32(m + slot), 0u) << slot;
  // The frame cell from pool 0, mode 0, on the frame rectangle.
  EXPECT_EQ(Get32(m + 48), CellOf(0, 0));
  EXPECT_EQ(Get8(CellOf(0, 0)), 6u);
  EXPECT_EQ(GetVec(CellOf(0, 0) + 32), (std::vector<float>{100, 50, 420, 370}));
  EXPECT_EQ(Get8(CellOf(0, 0) + 94), 0u);
  // Border cells from pool 3, rows 26 to 33.
  for (u32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const u32 b = CellOf(3, i);
    ASSERT_EQ(Get32(m + 52 + 4 * i), b);
    EXPECT_EQ(Get8(b), 1u);
    EXPECT_EQ(GetBytes(b + 16, 28), RowBytes(26 + i));
    EXPECT_EQ(GetWords(b + 44, 4), (std::vector<u32>{0, 0, 210, 1004097}));
    EXPECT_EQ(Get8(b + 60), 0u);
  }
  // Pool 5: background, picture, overlay, marker, cursor, in that order.
  const u32 square = CellOf(5, 0), picture = CellOf(5, 1), overlay = CellOf(5, 2), marker = CellOf(5, 3),
            cursor = CellOf(5, 4);
  EXPECT_EQ(GetWords(m + 104, 5), (std::vector<u32>{square, picture, overlay, marker, cursor}));
  EXPECT_EQ(Get8(square), 5u);
  EXPECT_EQ(GetWords(square + 16, 9), (std::vector<u32>{116 * 16, 66 * 16, 372 * 16, 322 * 16, 0, 0, 0,
                                                        GetWords(square + 44, 1)[0], 1004096}));
  EXPECT_EQ(Get8(picture), 1u);
  EXPECT_EQ(Get64(picture + 16), 0x80079385DD309FD0ull);
  EXPECT_EQ(GetWords(picture + 24, 5), (std::vector<u32>{4096 | 4096u << 16, 10, 20, 64, 64}));
  EXPECT_EQ(GetWords(picture + 44, 4), (std::vector<u32>{1856 | 1056u << 16, 0, 128, 1004097}));
  EXPECT_EQ(Get8(picture + 60), 0u);
  EXPECT_EQ(Get8(overlay), 7u);
  EXPECT_EQ(GetVec(overlay + 16), (std::vector<float>{116, 66, 372, 322}));
  EXPECT_EQ(GetWords(overlay + 32, 9), (std::vector<u32>{2, 2, 2, 4, 0, 0, 32, 128, 1004100}));
  EXPECT_EQ(Get8(marker), 8u);
  EXPECT_EQ(Get32(marker + 32), 255u);
  EXPECT_EQ(Get32(marker + 36), 128u);
  EXPECT_EQ(Get32(marker + 44), 1008192u);
  EXPECT_EQ(Get8(cursor), 1u);
  EXPECT_EQ(GetBytes(cursor + 16, 28), RowBytes(45));
  EXPECT_EQ(GetWords(cursor + 44, 4), (std::vector<u32>{1856 | 1056u << 16, 128, 210, 1008193}));
  EXPECT_EQ(Get8(CellOf(5, 5) + 1), 0u);
  EXPECT_EQ(Get8(CellOf(3, 8) + 1), 0u);
  EXPECT_EQ(Get8(CellOf(0, 1) + 1), 0u);
  // Laid out once, last.
  ASSERT_EQ(s.Calls(game::kViewCursor).size(), 1u);
  EXPECT_EQ(s.Calls(game::kViewCursor)[0].Arg(0), m);
  EXPECT_EQ(s.Calls(game::kViewCursor)[0].Ra(), game::kPictureViewMake + 88);
}

TEST(PictureViewCreator, OverlayVisibilityByModeAndZoom) {
  Rows rows({game::kPictureViewMake, game::kTakeCell, game::kSpriteCell, game::kRectCell, game::kFrameCell,
             game::kOverlayCell, game::kKind8, game::kCopyQuadword, game::kCopyQuad});
  struct Case {
    i32 mode, zoom;
    u8 visible;
  };
  const std::vector<Case> cases = {{0, 1, 0}, {0, 4, 0}, {0, 8, 0}, {1, 1, 0}, {1, 2, 0}, {1, -1, 0},
                                   {1, 4, 1}, {1, 8, 1}, {2, 1, 1}, {2, 8, 1}, {7, 2, 1}, {-1, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.mode << " " << k.zoom);
    LayGame();
    StandIns s;
    s.Add(game::kViewCursor);
    Create(k.zoom, k.mode);
    EXPECT_EQ(Get8(CellOf(5, 2) + 3), k.visible);
    EXPECT_EQ(Get32(CellOf(5, 2) + 32), static_cast<u32>(k.mode));
  }
}

TEST(PictureViewCreator, FractionalFrameAndAFullPool) {
  Rows rows({game::kPictureViewMake, game::kTakeCell, game::kSpriteCell, game::kRectCell, game::kFrameCell,
             game::kOverlayCell, game::kKind8, game::kCopyQuadword, game::kCopyQuad});
  {
    // Frame left -0.5: view left 15.5, the square's left 15 x 16; the picture's x 0 x 16 + 256.
    LayGame(-0.5f, 50);
    StandIns s;
    s.Add(game::kViewCursor);
    Create(1, 2);
    EXPECT_EQ(Get32(CellOf(5, 0) + 16), 240u);
    EXPECT_EQ(Get16(CellOf(5, 1) + 44), 256u);
    EXPECT_EQ(GetF32(CellOf(1, 0) + 140), 143.5f);
  }
  {
    // Pool 1 full: 0, and no other cell taken.
    LayGame();
    for (u32 i = 0; i < 128; ++i) Put8(CellOf(1, i) + 1, 1);
    StandIns s;
    s.Add(game::kViewCursor);
    EXPECT_EQ(Create(1, 2), 0u);
    EXPECT_TRUE(s.Calls(game::kViewCursor).empty());
    for (u32 pool : {0u, 3u, 5u}) EXPECT_EQ(Get8(CellOf(pool, 0) + 1), 0u) << pool;
  }
}

TEST(PictureViewZoom, PutsTheCursorOnItsTexelAtTheNewZoom) {
  Rows rows({game::kViewZoom});
  constexpr u32 kMain = 0x01C10000, kOverlay = 0x01C10100;
  struct Case {
    i32 column, row, zoom;
    float x, y;
  };
  // View left 116, top 66; origin (10, 20); factor 2.
  // clang-format off
  const std::vector<Case> cases = {
      {10, 20, 4, 116, 66},           // on the origin: the view's corner
      {15, 20, 8, 196, 66},           // five columns right at zoom 8: + 80
      {7, 23, 2, 104, 78},            // left of the origin: no clamping
      {74, 20, 1, 244, 66},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.column << "," << k.row << " zoom " << k.zoom);
    Poison(kMain, 512, 0);
    Poison(kDescriptor, 256, 0);
    PutRecord(kDescriptor, {U32(16, 10), U32(20, 20), U32(168, static_cast<u32>(k.column)),
                            U32(172, static_cast<u32>(k.row))});
    PutRecord(kMain, {F32(16, 116), F32(20, 66), U32(112, kOverlay), U32(128, kDescriptor + 16),
                      U32(132, kDescriptor + 168), U32(136, kDescriptor + 172)});
    PutRecord(kOverlay, {U32(36, 2), U32(40, 2), U32(44, 1)});
    MemorySnapshot snap({{kMain, 512}, {kDescriptor, 256}});
    Call(game::kViewZoom, {kMain, static_cast<u32>(k.zoom)});
    EXPECT_EQ(Get32(kOverlay + 44), static_cast<u32>(k.zoom));
    EXPECT_EQ(GetF32(kMain + 140), k.x);
    EXPECT_EQ(GetF32(kMain + 144), k.y);
    EXPECT_EQ(snap.ChangesOutside({{kMain + 140, 8}, {kOverlay + 44, 4}}), "");
  }
}

// The widget created with the real layout and bracket routines and run by the 2D layer's walk:
// the fade-in follows the frame cell's opening, the border on the frame's rectangle each frame.
TEST(PictureViewCreator, FadesInFrameByFrameUntilTheFrameHasOpened) {
  Rows rows({game::kPictureViewMake, game::kTakeCell, game::kSpriteCell, game::kRectCell, game::kFrameCell,
             game::kOverlayCell, game::kKind8, game::kCopyQuadword, game::kCopyQuad, game::kViewCursor,
             game::kBracketUpdate, game::kViewLayout, game::kViewFadeIn, game::kPanelOpening, game::kPanelOpen});
  LayGame();
  PutJumpTable(game::kBorderTable, {0x0022D358, 0x0022D364, 0x0022D388, 0x0022D3AC, 0x0022D3E8, 0x0022D410, 0x0022D444,
                            0x0022D46C});
  Put32(game::kAuxWord, 0x01C20000);
  Poison(0x01C20000, 128, 0);
  Put32(game::kPaletteWord, 0x01C21000);
  Poison(0x01C21000, 1024, 0xFF);
  StandIns s;
  s.Add(game::kGridGet, StandIns::Returns(3));
  const u32 m = Create(2, 2);
  ASSERT_EQ(m, CellOf(1, 0));
  EXPECT_EQ(Get32(CellOf(5, 3) + 32), 32u);  // the marker over white texels
  EXPECT_EQ(Get8(CellOf(5, 3) + 3), 1u);
  EXPECT_EQ(Get8(CellOf(5, 4) + 3), 0u);
  const u32 frame = CellOf(0, 0);
  int frames = 0;
  while (Get32(m + 4) == 0x0022E930 && frames < 64) {
    WalkFrame();
    ++frames;
    if (Get32(m + 4) != 0x0022E930) break;
    // Still fading in: 16 a frame on the three alphas (the overlay from 128).
    EXPECT_EQ(Get32(CellOf(5, 0) + 36), 16u * frames);
    EXPECT_EQ(Get32(CellOf(5, 2) + 60), 128u + 16u * frames);
  }
  ASSERT_LT(frames, 64);
  EXPECT_EQ(Get8(frame + 93), 1u);
  EXPECT_EQ(Get32(m + 4), 0x0022E9F0u);
  EXPECT_EQ(Get8(m + 157), 1u);
  for (u32 slot : {104u, 108u}) EXPECT_EQ(Get32(Get32(m + slot) + (slot == 104 ? 36 : 48)), 128u);
  // The border sits on the rectangle the frame cell had when the step placed it: the top-left
  // piece at the frame's left and top, the alpha the frame's, truncated.
  const u32 b0 = CellOf(3, 0);
  EXPECT_EQ(static_cast<i16>(Get16(b0 + 44)), static_cast<i16>(static_cast<i32>(GetF32(frame + 16)) * 16));
  EXPECT_EQ(static_cast<i16>(Get16(b0 + 46)), static_cast<i16>(static_cast<i32>(GetF32(frame + 20)) * 16));
}

}  // namespace
