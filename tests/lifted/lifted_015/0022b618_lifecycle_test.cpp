// The grid picker and the picture overview widget through their whole life under the 2D layer's
// walk (generated/guest/lifted_015/0022b618.cpp): created with the arena's real constructors and
// the real frame group, opened, slid together by the two move starters, closed and given back,
// frame by frame. The bit layer's constructor and the focus panel (slices not built yet) are
// recording stand-ins.
#include <gtest/gtest.h>

#include <functional>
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

constexpr u32 kDescriptor = 0x01C00000, kPanel = 0x01C01000, kBitCell = 0x01C02000;

int WalkUntil(const std::function<bool()>& done, int limit) {
  for (int f = 1; f <= limit; ++f) {
    WalkFrame();
    if (done()) return f;
  }
  return 0;
}

TEST(WidgetLifecycle, OpenSlideTogetherAndCloseUnderTheWalk) {
  Rows rows({game::kOverviewCreate,    game::kColourWidget,  game::kCompanionMove,   game::kGridMove,
             game::kTakeCell,        game::kCopyQuadword,  game::kCopyQuad,        game::kToFloats,
             game::kSpriteCell,      game::kRectCell,      game::kOverlayCell,     game::kKind8,
             game::kFrameGroup,      game::kFrameCell,     game::kBoxCell,         game::kTextCell,
             game::kBoxOpening,      game::kBoxOpen,       game::kBoxClosing,      game::kAttach22B438,
             game::kPanelOpening,    game::kPanelOpen,     game::kPanelClosing,    game::kTextStep,
             game::kOverviewFading,  game::kOverviewShown, game::kOverviewClosing, game::kGridOpening,
             game::kGridStep,        game::kGridClosing,   game::kGridBox,         game::kBoxAppear,
             game::kSpriteAppearing, game::kSpriteClosing, game::kSpriteShown,     game::kTimedClose,
             game::kValueStep});
  LayArena();
  PutVec(game::kOverviewTemplate, {40, 60, 184, 220, 40, 76, 184, 236});
  PutVec(game::kTemplate, {200, 60, 344, 220, 200, 76, 344, 236});
  PutVec(0x0044007C, {8.0f, 4.0f, 0.5f});  // the frame cell's closing alpha step, speed and spread
  Poison(0x00426148, 64, 0);
  Poison(0x00426168, 64, 0);
  Poison(kDescriptor, 256, 0);
  PutRecord(kDescriptor, {U32(16, 0), U32(20, 0), U32(24, 64), U32(28, 64), U32(168, 5), U32(172, 6), U32(176, 18)});
  Poison(kPanel, 256, 0);
  StandIns s;
  s.Add(game::kMakeBitmap, StandIns::Returns(kBitCell));
  s.Add(game::kPopUp, StandIns::Returns(0));
  const u32 overview = Call(game::kOverviewCreate,
                            {kDescriptor + 200, kDescriptor + 16, kDescriptor + 168, kDescriptor + 172}, Returns::kWord)
                           .Word();
  const u32 grid = Call(game::kColourWidget, {kPanel, kDescriptor + 176, kDescriptor + 160}, Returns::kWord).Word();
  ASSERT_NE(overview, 0u);
  ASSERT_NE(grid, 0u);
  const u32 overview_group = Get32(overview + 32), grid_group = Get32(grid + 16);
  // Opening: both fade in until their frames have opened.
  const int opened = WalkUntil([&] { return Get8(overview + 89) == 1 && Get8(grid + 83) == 7; }, 100);
  ASSERT_NE(opened, 0);
  EXPECT_EQ(Get32(overview + 4), 0x0022BB70u);
  EXPECT_EQ(Get32(grid + 4), 0x0022C4E8u);
  EXPECT_EQ(Get32(Get32(grid + 20) + 36), 128u);
  EXPECT_EQ(Get32(Get32(overview + 36) + 36), 128u);
  EXPECT_EQ(Get8(grid_group + 33), 1u);
  EXPECT_EQ(Get8(overview_group + 33), 1u);
  // The cursor box on entry 18 (column 2, row 1) from the grid's origin (200, 76).
  EXPECT_EQ(GetWords(Get32(grid + 32) + 16, 4), (std::vector<u32>{200 + 24, 76 + 32, 200 + 30, 76 + 38}));
  // Both slid up by 96 together: 12 frames of 8 pixels.
  Call(game::kGridMove, {grid, 0, static_cast<u64>(-96)});
  Call(game::kCompanionMove, {overview, 0, static_cast<u64>(-96)});
  const int moved = WalkUntil([&] { return Get8(overview + 89) == 1 && Get8(grid + 83) == 7; }, 30);
  EXPECT_EQ(moved, 12);
  EXPECT_EQ(static_cast<i16>(Get16(grid + 70)), 76 - 96);
  EXPECT_EQ(static_cast<i16>(Get16(overview + 82)), 76 - 96);
  EXPECT_EQ(static_cast<i16>(Get16(grid_group + 30)), 76 - 96);
  EXPECT_EQ(static_cast<i16>(Get16(overview_group + 30)), 76 - 96);
  EXPECT_EQ(Get32(Get32(grid + 32) + 20), static_cast<u32>(76 - 96 + 32));
  EXPECT_EQ(Get32(kBitCell + 32), static_cast<u32>(76 - 96 + 24));
  // Closing: both fade out and give their children back once their frames have closed.
  std::vector<u32> children;
  for (u32 slot = 20; slot <= 32; slot += 4) children.push_back(Get32(grid + slot));
  for (u32 slot = 36; slot <= 48; slot += 4) children.push_back(Get32(overview + slot));
  Put8(grid + 80, 1);
  Put8(overview + 88, 1);
  const int closed = WalkUntil([&] { return Get8(overview + 89) == 3 && Get8(grid + 83) == 3; }, 200);
  ASSERT_NE(closed, 0);
  EXPECT_EQ(Get8(grid_group + 33), 3u);
  EXPECT_EQ(Get8(overview_group + 33), 3u);
  EXPECT_EQ(Get32(grid + 4), 0u);
  EXPECT_EQ(Get32(overview + 4), 0u);
  WalkFrame();  // the walk frees what was released
  for (u32 cell : children) EXPECT_EQ(Get8(cell + 1), 0u) << std::hex << cell;
  EXPECT_EQ(Get8(grid_group + 1), 0u);
  EXPECT_EQ(Get8(overview_group + 1), 0u);
  EXPECT_EQ(Get8(grid + 1), 1u);  // the main cells stay for their owner to release
  EXPECT_EQ(Get8(overview + 1), 1u);
  EXPECT_EQ(Get8(kBitCell + 2), 1u);
}

}  // namespace
