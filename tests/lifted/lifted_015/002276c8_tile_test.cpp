// The submenu tile widget and its move start (generated/guest/lifted_015/002276c8.cpp): the tile
// as made in the real cell arena (its box through the real box cell and its opening, its sprite
// from the template), the appearing, shown and closing steps stepped by the walker with the real
// box animations, the glide to a slot clamped at its target, and the release of the parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

std::vector<u8> TemplateBytes() {
  std::vector<u8> v(28);
  // The step of 7 gives 28 different bytes, wrapping past 255, so a shifted or partial copy cannot
  // match by chance.
  for (u32 i = 0; i < 28; ++i) v[i] = static_cast<u8>(0x90 + 7 * i);
  return v;
}

u32 Make(u32 slot, u32 selected) {
  // The template must be in place before the call, since the sprite's first fields are copied from
  // it.
  PutBytes(game::kTileTemplate, TemplateBytes());
  return static_cast<u32>(Call(game::kGridItem, {slot, selected}, Returns::kWord).v0);
}

TEST(SubmenuTile, MakesTheControlCellTheBoxAndThePicture) {
  Chain chain;
  LayArena();
  const u32 t = Make(15, 0);
  ASSERT_EQ(t, CellOf(0, 0));
  const u32 box = CellOf(1, 0), sprite = CellOf(1, 1);
  EXPECT_EQ(Get8(t), 0u);
  EXPECT_EQ(Get32(t + 4), game::kTileAppear);
  EXPECT_EQ(GetWords(t + 16, 3), (std::vector<u32>{box, sprite, 18}));
  // The current position and the target each pack x in the low half and y in the high half. Slot
  // 15 is column 3, row 3 of a grid four wide: 16 + 3 * 80 = 256 and 56 + 3 * 40 = 176. The deltas
  // start at 0.
  EXPECT_EQ(GetWords(t + 28, 3), (std::vector<u32>{256 | (176u << 16), 256 | (176u << 16), 0}));
  // These are the slot, the selected flag, the close request and the state.
  EXPECT_EQ(GetBytes(t + 40, 4), (std::vector<u8>{15, 0, 0, 0}));
  EXPECT_EQ(Get8(box), 4u);
  EXPECT_EQ(GetVec(box + 48), (std::vector<float>{256.0f, 176.0f, 328.0f, 208.0f}));
  EXPECT_EQ(GetWords(box + 88, 2), (std::vector<u32>{359830, 1000128}));
  EXPECT_EQ(GetBytes(box + 108, 3), (std::vector<u8>{0, 2, 0}));
  EXPECT_EQ(Get8(box + 112), 0u) << "its opening animation started";
  EXPECT_EQ(Get8(sprite), 1u);
  const std::vector<u8> tpl = TemplateBytes();
  // Only 12 of the 28 template bytes survive; the four words from 28 on replace the rest.
  EXPECT_EQ(GetBytes(sprite + 16, 12), std::vector<u8>(tpl.begin(), tpl.begin() + 12));
  EXPECT_EQ(GetWords(sprite + 28, 4), (std::vector<u32>{144, 72, 193, 97}));
  // The position is in sixteenths, inset by 12 and 4 from the box corner: 16 * (256 + 12) = 4288
  // and 16 * (176 + 4) = 2880.
  EXPECT_EQ(Get16(sprite + 44), 4288u);
  EXPECT_EQ(Get16(sprite + 46), 2880u);
  EXPECT_EQ(GetWords(sprite + 48, 3), (std::vector<u32>{0, 210, 1000129}));
  EXPECT_EQ(Get8(sprite + 60), 0u);
  // A selected tile's box gets kind 1; a new tile's sprite starts at 210 whatever the flag.
  LayArena();
  const u32 s = Make(6, 1);
  EXPECT_EQ(Get8(Get32(s + 16) + 110), 1u);
  EXPECT_EQ(Get32(Get32(s + 20) + 52), 210u);
  EXPECT_EQ(Get8(s + 41), 1u);
  EXPECT_EQ(GetVec(Get32(s + 16) + 48), (std::vector<float>{176.0f, 96.0f, 248.0f, 128.0f}));
  LayArena();
  FillPool(0);
  EXPECT_EQ(Make(0, 0), 0u);
}

TEST(SubmenuTile, AppearsClosesAndReleasesItsParts) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  const u32 t = Make(3, 0);
  const u32 box = Get32(t + 16), sprite = Get32(t + 20);
  // The alpha rises by 18 a frame; seven steps give 126, and the eighth is held at 128.
  const u32 alphas[] = {18, 36, 54, 72, 90, 108, 126, 128};
  for (u32 a : alphas) {
    WalkFrame();
    EXPECT_EQ(Get32(sprite + 48), a);
  }
  // Shown at the first step that finds the box opened too (the box is stepped after the tile).
  int frames = 8;
  while (Get8(t + 43) == 0 && frames < 100) {
    // The flag is read before the walk because the tile is stepped ahead of its box and so sees
    // the value from the frame before.
    const bool opened = Get8(box + 112) == 1;
    WalkFrame();
    ++frames;
    EXPECT_EQ(Get8(t + 43) == 1, opened);
  }
  ASSERT_EQ(Get8(t + 43), 1u);
  EXPECT_EQ(Get32(t + 4), game::kTileShown);
  Put8(t + 41, 1);
  WalkFrame();
  EXPECT_EQ(Get32(sprite + 52), 250u);
  Put8(t + 41, 0);
  Put8(t + 42, 1);  // the close request
  WalkFrame();
  EXPECT_EQ(Get8(t + 43), 2u);
  EXPECT_EQ(Get32(t + 24), 25u);
  EXPECT_EQ(Get32(t + 4), game::kTileClosing);
  EXPECT_EQ(Get32(sprite + 52), 250u) << "the colour is updated by the shown step only";
  // Closing falls by 25 from 128, and the last step is held at 0 instead of going from 3 to -22.
  for (u32 a : {103u, 78u, 53u, 28u, 3u, 0u}) {
    WalkFrame();
    EXPECT_EQ(Get32(sprite + 48), a);
  }
  frames = 0;
  // The alpha is already 0, but the tile waits for the box's closing animation before it lets go
  // of its parts.
  while (Get8(t + 43) == 2 && frames < 100) {
    WalkFrame();
    ++frames;
  }
  EXPECT_EQ(Get8(t + 43), 3u);
  EXPECT_EQ(Get32(t + 4), 0u);
  EXPECT_EQ(GetWords(t + 16, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get8(box + 2), 1u);
  EXPECT_EQ(Get8(sprite + 2), 1u);
  EXPECT_EQ(Get8(t + 2), 0u) << "the control cell is its owner's to release";
  // The parts were only marked for release; the next walk is what takes them out of use.
  WalkFrame();
  EXPECT_EQ(Get8(box + 1), 0u);
  EXPECT_EQ(Get8(sprite + 1), 0u);
  EXPECT_EQ(Get8(t + 1), 1u);
}

TEST(SubmenuTile, AHiddenTileKeepsItsPartsAndShowsAgainFromZero) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  const u32 t = Make(0, 0);
  const u32 box = Get32(t + 16), sprite = Get32(t + 20);
  Frames(40);
  ASSERT_EQ(Get8(t + 43), 1u);
  Call(game::kEntryRestart, {t});
  Frames(40);
  EXPECT_EQ(Get8(t + 43), 3u);
  // Unlike a close by request, this way of hiding keeps both part pointers, which showing the tile
  // again relies on.
  EXPECT_EQ(GetWords(t + 16, 2), (std::vector<u32>{box, sprite}));
  EXPECT_EQ(Get8(box + 2) + Get8(sprite + 2), 0u);
  Call(game::kEntryWidgetRestart, {t});
  EXPECT_EQ(Get8(t + 43), 0u);
  // Closing had left the alpha step at 25, so the restart has to put back 18.
  EXPECT_EQ(Get32(t + 24), 18u);
  EXPECT_EQ(Get32(t + 4), game::kTileAppear);
  EXPECT_EQ(Get8(box + 112), 0u);
  WalkFrame();
  EXPECT_EQ(Get32(sprite + 48), 18u);
  // The appearing step holds while the state is not 0, the closing step while it is not 2.
  Put8(t + 43, 6);
  const MemorySnapshot before({{kArena, 0x40000}});
  Call(game::kTileAppear, {t});
  Call(game::kTileClosing, {t});
  EXPECT_EQ(before.Describe(), "");
}

// ---- the glide (hand-built tile cells) ----

constexpr u32 kT = 0x01100000, kF = 0x01100100, kP = 0x01100200;

// Only the fields that the move start and the shown step use are filled, with the tile already in
// state 1 and both depths at their resting values.
void LayTile(u32 slot, i32 x, i32 y) {
  Poison(kT, 0x300, 0);
  PutWords(kT + 16, {kF, kP});
  Put16(kT + 28, static_cast<u16>(x));
  Put16(kT + 30, static_cast<u16>(y));
  Put8(kT + 40, slot);
  Put8(kT + 43, 1);
  Put32(kT + 4, game::kTileShown);
  Put32(kF + 92, 1000128);
  Put32(kP + 56, 1000129);
}

TEST(TileMove, SetsTheTargetTheDeltasAndTheDepths) {
  Rows rows({game::kItemAim});
  struct Case {
    u32 slot, flag;
    i32 x, y, tx, ty, dx, dy;
  };
  // clang-format off
  const Case cases[] = {
      {15, 0, 256, 176, 16, 56, -20, -10}, {5, 0, 96, 96, 16, 56, -6, -3}, {5, 1, 16, 56, 96, 96, 6, 3},
      {15, 1, 16, 56, 256, 176, 20, 10},  {0, 1, 16, 56, 16, 56, 0, 0},   {2, 1, 170, 61, 176, 56, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.slot << " " << k.flag);
    LayTile(k.slot, k.x, k.y);
    // The selected byte starts as the opposite of the flag, so the check below proves it was
    // written.
    Put8(kT + 41, k.flag ? 0 : 1);
    const MemorySnapshot before({{kT, 0x300}});
    // Flag 0 aims at the corner place (16, 56) and flag 1 at the slot's own place. Each delta is a
    // twelfth of the way, cut towards zero: from 96 to 16 is -80, giving -6, and 6 gives 0. Both
    // depths rise by 100, and the sprite's is what is left in v0.
    EXPECT_EQ(Call(game::kItemAim, {kT, k.flag}, Returns::kWord).v0, 1000229u);
    EXPECT_EQ(static_cast<i16>(Get16(kT + 32)), k.tx);
    EXPECT_EQ(static_cast<i16>(Get16(kT + 34)), k.ty);
    EXPECT_EQ(static_cast<i16>(Get16(kT + 36)), k.dx);
    EXPECT_EQ(static_cast<i16>(Get16(kT + 38)), k.dy);
    EXPECT_EQ(Get8(kT + 41), k.flag);
    EXPECT_EQ(Get8(kT + 43), 6u);
    EXPECT_EQ(Get32(kF + 92), 1000228u);
    EXPECT_EQ(before.ChangesOutside({{kT + 32, 8}, {kT + 41, 1}, {kT + 43, 1}, {kF + 92, 4}, {kP + 56, 4}}), "");
  }
}

TEST(TileMove, TheShownStepGlidesClampsAndEndsTheMove) {
  Rows rows({game::kItemAim, game::kTileShown});
  struct Case {
    u32 slot, flag;
    i32 x, y;
    int steps;  // -1: never arrives (a zero delta below the target); a zero delta above it clamps at once
  };
  for (const Case& k : {Case{15, 0, 256, 176, 12}, Case{5, 0, 96, 96, 14}, Case{5, 1, 16, 56, 14},
                        Case{3, 1, 250, 56, -1}, Case{3, 0, 21, 56, 1}}) {
    SCOPED_TRACE(::testing::Message() << k.slot << " " << k.flag);
    LayTile(k.slot, k.x, k.y);
    Call(game::kItemAim, {kT, k.flag});
    const i32 tx = static_cast<i16>(Get16(kT + 32)), ty = static_cast<i16>(Get16(kT + 34));
    const i32 dx = static_cast<i16>(Get16(kT + 36)), dy = static_cast<i16>(Get16(kT + 38));
    // The test keeps its own copy of the glide. After arrival it oversteps and is clamped back
    // each time, so it still predicts the target for the remaining steps.
    i32 x = k.x, y = k.y;
    int arrived = -1;
    for (int step = 1; step <= 30; ++step) {
      Call(game::kTileShown, {kT});
      x += dx;
      // The sign of the delta picks the side to clamp, and 0 counts as positive. From 21 to 16 the
      // delta is 0 and x is past the target, so it snaps at once; from 250 to 256 it never moves.
      if ((dx < 0 && x < tx) || (dx >= 0 && x > tx)) x = tx;
      y += dy;
      if ((dy < 0 && y < ty) || (dy >= 0 && y > ty)) y = ty;
      ASSERT_EQ(static_cast<i16>(Get16(kT + 28)), x) << step;
      ASSERT_EQ(static_cast<i16>(Get16(kT + 30)), y) << step;
      EXPECT_EQ(GetVec(kF + 32), (std::vector<float>{float(x), float(y), float(x + 72), float(y + 32)}));
      EXPECT_EQ(Get16(kP + 44), static_cast<u32>(16 * x + 192) & 0xFFFF);
      EXPECT_EQ(Get16(kP + 46), static_cast<u32>(16 * y + 64) & 0xFFFF);
      if (arrived < 0 && Get8(kT + 43) == 1) arrived = step;
    }
    // Slot 15 covers 240 in steps of 20 and arrives on step 12. Slot 5 covers 80 in steps of 6, so
    // 13 steps reach 78 and the fourteenth is clamped.
    EXPECT_EQ(arrived, k.steps);
    // Arrival takes the 100 off both depths again, so a tile that never arrives keeps them raised.
    EXPECT_EQ(Get32(kF + 92), k.steps < 0 ? 1000228u : 1000128u);
    EXPECT_EQ(Get32(kP + 56), k.steps < 0 ? 1000229u : 1000129u);
    EXPECT_EQ(Get8(kF + 110), k.flag);
    EXPECT_EQ(Get32(kP + 52), k.flag ? 250u : 210u);
  }
  // Two move starts: the depths rise twice and fall once.
  LayTile(5, 96, 96);
  Call(game::kItemAim, {kT, 0});
  Call(game::kItemAim, {kT, 0});
  for (int step = 0; step < 20; ++step) Call(game::kTileShown, {kT});
  // Each start adds 100 without checking for a move under way, and the single arrival takes off
  // 100, which leaves both depths 100 too high.
  EXPECT_EQ(Get32(kF + 92), 1000228u);
  EXPECT_EQ(Get32(kP + 56), 1000229u);
}

}  // namespace
}  // namespace zo2zori::testing
