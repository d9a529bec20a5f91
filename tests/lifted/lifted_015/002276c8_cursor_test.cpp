// The cursor cell with glow, the level setter and the gauge bar cell
// (generated/guest/lifted_015/002276c8.cpp) in the real cell arena, stepped frame by frame by the
// kit's walker: the cursor's and the bar's fields as made, the fade-in, the glow following the
// owner, the fade-out and the cells released; the bar's layout from its float rectangle, its
// colour sets and its division check. The GS register writes of the blend routines are recorded.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

constexpr u32 kRect = 0x01100000;

// The first byte moves by 17 from row to row, so a copy from the wrong row is visible: row 2
// starts with 35 and row 6 with 103.
std::vector<u8> RowBytes(u32 n) {
  std::vector<u8> v(32);
  for (u32 i = 0; i < 32; ++i) v[i] = static_cast<u8>(n * 17 + i * 3 + 1);
  return v;
}

// Has to run before a cursor is made, because the maker copies the first 28 bytes of a row into
// each sprite.
void LaySpriteRows() {
  for (u32 n = 0; n < 48; ++n) PutBytes(game::kSpriteRows + 32 * n, RowBytes(n));
}

TEST(CursorCell, MakesItsCellAndBothSprites) {
  Chain chain;
  LayArena();
  LaySpriteRows();
  // Fills the first two cells of pool 5 with 0xEE so that a field the maker fails to set is
  // noticed. Byte +1 marks a cell as taken, so it goes back to 0 to keep both cells available.
  Poison(CellOf(5, 0), 512, 0xEE);
  Put8(CellOf(5, 0) + 1, 0);
  Put8(CellOf(5, 1) + 1, 0);
  const u32 p = static_cast<u32>(Call(game::kMakeCursor, {2, 100, 50}, Returns::kWord).v0);
  ASSERT_EQ(p, CellOf(0, 0));
  const u32 b = CellOf(5, 0), g = CellOf(5, 1);
  EXPECT_EQ(GetBytes(p, 4), (std::vector<u8>{0, 1, 0, 1}));
  EXPECT_EQ(GetWords(p + 4, 2), (std::vector<u32>{game::kCursorCellStep, 0}));
  EXPECT_EQ(GetWords(p + 16, 2), (std::vector<u32>{b, g}));
  EXPECT_EQ(Get16(p + 24), 100u);
  EXPECT_EQ(Get16(p + 26), 50u);
  EXPECT_EQ(Get32(p + 28), 0u);
  EXPECT_EQ(Get8(p + 32), 0u);
  EXPECT_EQ(Get8(p + 33), 0u);
  struct Sprite {
    u32 cell, row, x, y, level, colour, depth, visible, step, after;
  };
  // Positions are in sixteenths of a pixel: 100 * 16 = 1600 and 50 * 16 = 800. The glow sits 5
  // pixels up and to the left, 95 * 16 = 1520 and 45 * 16 = 720. Its depth is one higher than the
  // base sprite's, and it starts hidden at level 128.
  for (const Sprite& k : {Sprite{b, 2, 1600, 800, 0, 0x057D96, 0xF6240, 1, 0, 0},
                          Sprite{g, 6, 1520, 720, 128, 0xFFA080, 0xF6241, 0, 0x00230D68, 0x00230D58}}) {
    SCOPED_TRACE(k.row);
    EXPECT_EQ(Get8(k.cell), 1u);
    EXPECT_EQ(Get8(k.cell + 3), k.visible);
    EXPECT_EQ(GetWords(k.cell + 4, 2), (std::vector<u32>{k.step, k.after}));
    const std::vector<u8> row = RowBytes(k.row);
    EXPECT_EQ(GetBytes(k.cell + 16, 28), std::vector<u8>(row.begin(), row.begin() + 28));
    EXPECT_EQ(Get16(k.cell + 44), k.x);
    EXPECT_EQ(Get16(k.cell + 46), k.y);
    EXPECT_EQ(GetWords(k.cell + 48, 3), (std::vector<u32>{k.level, k.colour, k.depth}));
    EXPECT_EQ(Get8(k.cell + 60), 0u);
  }
}

TEST(CursorCell, FadesInGlowsAtTheOwnersLevelAndFadesOutToRelease) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  LaySpriteRows();
  // The fade-out rate is read from guest memory. A fractional value lets the test tell the float
  // level at +28 from the whole number given to the sprite.
  PutF32(0x00440050, 12.5f);
  const u32 p = static_cast<u32>(Call(game::kMakeCursor, {1, 40, 30}, Returns::kWord).v0);
  const u32 b = Get32(p + 16), g = Get32(p + 20);
  for (u32 frame = 1; frame <= 7; ++frame) {
    WalkFrame();
    EXPECT_EQ(Get32(b + 48), 16 * frame);
    EXPECT_EQ(Get8(p + 33), 0u);
    EXPECT_EQ(Get8(g + 3), 0u) << "the glow stays hidden";
  }
  WalkFrame();
  EXPECT_EQ(Get32(b + 48), 128u);
  EXPECT_EQ(Get8(p + 33), 1u) << "shown on the eighth step";
  EXPECT_EQ(Get8(g + 3), 1u);
  EXPECT_EQ(Get32(b + 52), 0xFF862Du);
  // On becoming shown, the cursor sets its float level to 28, and the glow follows that level from
  // here on.
  EXPECT_EQ(Get32(p + 28), Bits(28.0f));
  EXPECT_EQ(Get32(g + 48), 28u);
  // The owner moves the cursor and sets the glow level.
  Put16(p + 24, 5);
  Put16(p + 26, 200);
  PutF32(p + 28, 28.9f);
  WalkFrame();
  EXPECT_EQ(Get16(b + 44), 80u);
  EXPECT_EQ(Get16(b + 46), 3200u);
  EXPECT_EQ(Get16(g + 44), 0u);
  EXPECT_EQ(Get16(g + 46), 3120u);
  EXPECT_EQ(Get32(g + 48), 28u) << "truncated";
  // Close: the glow hidden, the base colour back, then 128 - 12.5 per step.
  Put8(p + 32, 1);
  // The first step after the request only switches state and puts the level back to 128. The fall
  // begins one step later.
  WalkFrame();
  EXPECT_EQ(Get8(p + 33), 2u);
  EXPECT_EQ(Get32(p + 28), Bits(128.0f));
  EXPECT_EQ(Get32(b + 52), 0x057D96u);
  EXPECT_EQ(Get8(g + 3), 0u);
  for (u32 k = 1; k <= 10; ++k) {
    WalkFrame();
    // After one step the float is 115.5 and the sprite gets 115; after ten they are both 3.
    EXPECT_EQ(Get32(p + 28), Bits(128.0f - 12.5f * static_cast<float>(k))) << k;
    EXPECT_EQ(Get32(b + 48), static_cast<u32>(128.0f - 12.5f * static_cast<float>(k))) << k;
    EXPECT_EQ(Get8(p + 2), 0u);
  }
  // The eleventh step goes below zero, 3 - 12.5 = -9.5, and that ends the cursor. The sprite still
  // receives the value, cut toward zero to -9, and the three cells are marked for release at +2.
  WalkFrame();
  EXPECT_EQ(Get32(p + 28), Bits(-9.5f));
  EXPECT_EQ(Get32(b + 48), static_cast<u32>(-9));
  EXPECT_EQ((std::vector<u32>{Get8(p + 2), Get8(b + 2), Get8(g + 2)}), (std::vector<u32>{1, 1, 1}));
  EXPECT_EQ(GetWords(p + 16, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get8(b + 1), 0u) << "the sprites are freed in the same frame's second walk";
  // The control cell outlives its sprites by a frame.
  WalkFrame();
  EXPECT_EQ(Get8(p + 1), 0u);
}

TEST(CursorCell, TheGlowIsDrawnBetweenAdditiveAndOrdinaryBlending) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  LaySpriteRows();
  Call(game::kMakeCursor, {0, 0, 0});
  // One frame leaves the glow still hidden, yet both register writes take place. The second one
  // matters because blending set on the GS stays in force for whatever is drawn next.
  Frames(1);
  ASSERT_EQ(s.Calls(game::kGsRegister).size(), 2u);
  EXPECT_EQ(s.Calls(game::kGsRegister)[0].Arg(0), 66u);
  EXPECT_EQ(s.Calls(game::kGsRegister)[0].Arg(1), 0x48u);
  EXPECT_EQ(s.Calls(game::kGsRegister)[1].Arg(1), 0x44u);
}

TEST(CursorCell, AnOtherStateOnlyMovesTheSprites) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  LaySpriteRows();
  const u32 p = static_cast<u32>(Call(game::kMakeCursor, {0, 10, 10}, Returns::kWord).v0);
  // States 0 to 2 are fade-in, shown and fade-out. In another state even a pending close request
  // has no effect, and the step writes just the two positions: 11 * 16 = 176 and (11 - 5) * 16 =
  // 96.
  for (u8 state : {3, 0x80}) {
    Put8(p + 33, state);
    Put8(p + 32, 1);
    Put16(p + 24, 11);
    const MemorySnapshot before({{kArena, 0x40000}});
    Call(game::kCursorCellStep, {p});
    const u32 b = Get32(p + 16), g = Get32(p + 20);
    EXPECT_EQ(before.ChangesOutside({{b + 44, 4}, {g + 44, 4}}), "");
    EXPECT_EQ(Get16(b + 44), 176u);
    EXPECT_EQ(Get16(g + 44), 96u);
  }
}

// A request other than 28 is taken at once. A request for 28 comes down by the rate at 0x00440054
// without passing 28: from 40 to 35, but from 30 to 28 and not 25. A level already below 28 jumps
// straight up to it.
TEST(CursorLevel, SetsTheLevelOrStepsItDownToTwentyEight) {
  Chain chain;
  PutF32(0x00440054, 5.0f);
  constexpr u32 kCell = 0x01100100;
  struct Case {
    float request, now, after;
  };
  for (const Case& k : {Case{27.5f, 60.0f, 27.5f}, Case{100.0f, 40.0f, 100.0f}, Case{28.0f, 28.0f, 28.0f},
                        Case{28.0f, 20.0f, 28.0f}, Case{28.0f, 40.0f, 35.0f}, Case{28.0f, 30.0f, 28.0f},
                        Case{28.0f, 33.0f, 28.0f}, Case{28.0f, -1.0f, 28.0f}}) {
    PutF32(kCell + 28, k.now);
    const MemorySnapshot before({{kCell, 256}});
    Call(game::kSetLevel, {kCell}, Returns::kNothing, {k.request});
    EXPECT_EQ(Get32(kCell + 28), Bits(k.after)) << k.request << " " << k.now;
    EXPECT_EQ(before.ChangesOutside({{kCell + 28, 4}}), "");
  }
}

// ---- the gauge bar ----

TEST(GaugeBar, MakesItsCellAndItsShadedChild) {
  Chain chain;
  struct Set {
    u32 set, first, second;
  };
  // Sets 0 to 2 each give a colour pair. Set 5 has none, so both colour words keep the 0xCC
  // filler, which shows the maker leaves them unwritten.
  for (const Set& k : {Set{0, 0xF50917, 0xF9831A}, Set{1, 0x08A34F, 0x8BD242}, Set{2, 0x311AD4, 0x2575D9},
                       Set{5, 0xCCCCCCCC, 0xCCCCCCCC}}) {
    SCOPED_TRACE(k.set);
    LayArena();
    // The filler starts at +12 so that the cell header, with its taken mark at +1, stays as the
    // arena laid it.
    Poison(CellOf(0, 0) + 12, 244, 0xCC);
    PutVec(kRect, {10.5f, 20.25f, 20.0f, 30.75f});
    const u32 bar = static_cast<u32>(Call(game::kMakeGauge, {kRect, 255, 77, k.set, 0x103}, Returns::kWord).v0);
    ASSERT_EQ(bar, CellOf(0, 0));
    const u32 child = CellOf(0, 1);
    EXPECT_EQ(Get8(bar), 0u);
    EXPECT_EQ(Get32(bar + 4), game::kGaugeStep);
    EXPECT_EQ(GetVec(bar + 16), (std::vector<float>{10.5f, 20.25f, 20.0f, 30.75f}));
    EXPECT_EQ(GetWords(bar + 32, 6), (std::vector<u32>{child, 255, 77, 0, k.first, k.second}));
    // The last argument was 0x103, and its low byte alone is kept as the direction.
    EXPECT_EQ(GetBytes(bar + 56, 3), (std::vector<u8>{3, 0, 0}));
    EXPECT_EQ(Get8(child), 5u);
    // The same two routines as on the cursor's glow sprite, but in swapped places.
    EXPECT_EQ(GetWords(child + 4, 2), (std::vector<u32>{0x00230D58, 0x00230D68}));
    EXPECT_EQ(Get32(child + 32), 1u);
    EXPECT_EQ(Get32(child + 48), 0xF4A40u);
  }
  LayArena();
  FillPool(0);
  EXPECT_EQ(Call(game::kMakeGauge, {kRect, 255, 0, 0, 3}, Returns::kWord).v0, 0u);
}

// The float width is truncated first, then multiplied by the value and divided by the maximum. For
// 10.5 to 20.0 that is 9 * 255 / 255 = 9, added to the left edge 10 to give 19; truncating the
// edges first would give 20. Anchored right, 30.9 to 60.2 gives width 29 and a left end of 60 - 29
// = 31.
TEST(GaugeBar, LaysTheBarOutFromTheFloatWidth) {
  Chain chain;
  constexpr u32 kBar = 0x01100000, kChild = 0x01100100;
  struct Case {
    float left, right;
    i32 value, max;
    u8 direction;
    i32 x0, x1;
    u32 c0, c1;
  };
  const Case cases[] = {
      {10.5f, 20.0f, 255, 255, 3, 10, 19, 0xA, 0xB},   // width from 9.5, not from the truncated edges
      {10.5f, 20.0f, 0, 255, 3, 10, 10, 0xA, 0xB},     // value 0: width 0 at the anchor
      {0.0f, 100.0f, 128, 255, 3, 0, 50, 0xA, 0xB},    // 12800 / 255
      {0.0f, 100.0f, 128, 255, 0, 50, 100, 0xB, 0xA},  // anchored right, colours swapped
      {0.0f, 100.0f, 300, 255, 3, 0, 117, 0xA, 0xB},   // not clamped
      {0.0f, 100.0f, -50, 255, 3, 0, -19, 0xA, 0xB},   // -5000 / 255 toward zero
      {30.9f, 60.2f, 10, 10, 7, 31, 60, 0xB, 0xA},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.left << " " << k.value << " " << int(k.direction));
    PutVec(kBar + 16, {k.left, 5.75f, k.right, 13.5f});
    PutWords(kBar + 32, {kChild, static_cast<u32>(k.max), static_cast<u32>(k.value), 128, 0xA, 0xB});
    // State 1 with no close request keeps the level at 128, so the step does nothing but the
    // layout.
    PutBytes(kBar + 56, {k.direction, 0, 1});
    Call(game::kGaugeStep, {kBar});
    EXPECT_EQ(GetWords(kChild + 16, 4), (std::vector<u32>{static_cast<u32>(k.x0), 5, static_cast<u32>(k.x1), 13}));
    EXPECT_EQ(GetWords(kChild + 36, 3), (std::vector<u32>{128, k.c0, k.c1}));
  }
  // A maximum of 0 would be the divisor, and the step aborts instead of laying out the bar.
  Put32(kBar + 36, 0);
  EXPECT_THROW(Call(game::kGaugeStep, {kBar}), lifted::Abort) << "the guest division check";
}

TEST(GaugeBar, FadesInAndOutAndReleasesBothCells) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  PutVec(kRect, {0.0f, 0.0f, 100.0f, 8.0f});
  const u32 bar = static_cast<u32>(Call(game::kMakeGauge, {kRect, 255, 255, 1, 3}, Returns::kWord).v0);
  const u32 child = Get32(bar + 32);
  for (u32 k = 1; k <= 8; ++k) {
    WalkFrame();
    EXPECT_EQ(Get32(child + 36), 16 * k);
    EXPECT_EQ(Get8(bar + 58), k == 8 ? 1u : 0u);
  }
  // The value is read again at each step: 100 * 51 / 255 = 20.
  Put32(bar + 40, 51);  // the owner changes the value
  WalkFrame();
  EXPECT_EQ(Get32(child + 24), 20u);
  EXPECT_EQ(Get32(child + 36), 128u);
  // Unlike the cursor, the bar already drops on the first step after the request, from 128 to 118.
  // Twelve steps bring it to 8.
  Put8(bar + 57, 1);
  for (u32 k = 1; k <= 12; ++k) {
    WalkFrame();
    EXPECT_EQ(Get32(child + 36), 128 - 10 * k) << k;
    EXPECT_EQ(Get8(bar + 58), 2u);
  }
  // 8 - 10 falls below zero, so this step ends the bar and clears its step routine and child
  // pointer.
  WalkFrame();
  EXPECT_EQ(Get8(bar + 58), 3u);
  EXPECT_EQ(Get32(bar + 4), 0u);
  EXPECT_EQ(Get32(bar + 32), 0u);
  EXPECT_EQ(Get32(child + 36), 8u) << "not written on the last step";
  EXPECT_EQ(Get8(child + 1), 0u) << "the child lies after the bar: freed in the same pass";
  EXPECT_EQ(Get8(bar + 1), 1u);
  WalkFrame();
  EXPECT_EQ(Get8(bar + 1), 0u);
}

TEST(GaugeBar, ACloseDuringTheFadeInGoesOnFromItsLevelAndATakenBackRequestKeepsTheCells) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  PutVec(kRect, {0.0f, 0.0f, 100.0f, 8.0f});
  const u32 bar = static_cast<u32>(Call(game::kMakeGauge, {kRect, 255, 255, 1, 3}, Returns::kWord).v0);
  const u32 child = Get32(bar + 32);
  // Three steps of the fade-in reach 48, and the fade-out continues from there to 38 instead of
  // starting at 128.
  Frames(3);
  EXPECT_EQ(Get32(child + 36), 48u);
  Put8(bar + 57, 1);
  WalkFrame();
  EXPECT_EQ(Get32(child + 36), 38u);
  Frames(3);
  // The level is 8 by now, so the next step ends the fade. The close request is read again at that
  // point: without it the state still becomes 3 and the step routine is removed, but the child
  // pointer stays and neither cell is marked for release.
  Put8(bar + 57, 0);  // the state stays 2: the fade-out goes on
  Frames(1);
  EXPECT_EQ(Get8(bar + 58), 3u);
  EXPECT_EQ(Get32(bar + 4), 0u);
  EXPECT_EQ(Get32(bar + 32), child);
  EXPECT_EQ((std::vector<u32>{Get8(bar + 2), Get8(child + 2)}), (std::vector<u32>{0, 0}));
}

}  // namespace
}  // namespace zo2zori::testing
