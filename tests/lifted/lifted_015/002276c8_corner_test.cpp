// The corner frame cell (generated/guest/lifted_015/002276c8.cpp) in the real cell arena: the
// control cell and its four corner sprites as made, the corner positions and levels of each step,
// the fade-in, the pulse between 128 and 255, the close at any level, a fade-out the owner starts
// without a close request, and the release through the walker.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

std::vector<u8> Row(u32 j) {
  std::vector<u8> v(32);
  for (u32 i = 0; i < 32; ++i) v[i] = static_cast<u8>(0x40 + 29 * j + i);
  return v;
}

u32 Make(u32 left, u32 top, u32 width, u32 height, u32 pulse) {
  for (u32 j = 0; j < 4; ++j) PutBytes(game::kCornerRows + 32 * j, Row(j));
  return static_cast<u32>(Call(game::kPopUp, {left, top, width, height, pulse}, Returns::kWord).v0);
}

std::vector<u32> Corner(u32 s) { return {Get16(s + 44), Get16(s + 46), Get32(s + 48)}; }

TEST(CornerFrame, MakesTheControlCellAndFourCornerSprites) {
  Chain chain;
  LayArena();
  const u32 f = Make(16, 56, 312, 152, 0x301);
  ASSERT_EQ(f, CellOf(0, 0));
  EXPECT_EQ(Get8(f), 0u);
  EXPECT_EQ(Get32(f + 4), game::kCornerStep);
  EXPECT_EQ(GetWords(f + 16, 10), (std::vector<u32>{CellOf(3, 0), CellOf(3, 1), CellOf(3, 2), CellOf(3, 3), 16, 56,
                                                   312, 152, 0, 2}));
  EXPECT_EQ(GetBytes(f + 56, 4), (std::vector<u8>{1, 0, 0, 0}));
  for (u32 j = 0; j < 4; ++j) {
    const u32 s = CellOf(3, j);
    EXPECT_EQ(Get8(s), 1u);
    const std::vector<u8> row = Row(j);
    EXPECT_EQ(GetBytes(s + 16, 28), std::vector<u8>(row.begin(), row.begin() + 28)) << j;
    EXPECT_EQ(GetWords(s + 48, 3), (std::vector<u32>{0, 0xFF862D, 0xF4280}));
    EXPECT_EQ(Get8(s + 60), 0u);
  }
  // Two free cells in pool 3: the last two corners are 0.
  LayArena();
  FillPool(3);
  Put8(CellOf(3, 7) + 1, 0);
  Put8(CellOf(3, 9) + 1, 0);
  const u32 g = Make(0, 0, 10, 10, 0);
  EXPECT_EQ(GetWords(g + 16, 4), (std::vector<u32>{CellOf(3, 7), CellOf(3, 9), 0, 0}));
  LayArena();
  FillPool(0);
  EXPECT_EQ(Make(0, 0, 10, 10, 0), 0u);
}

TEST(CornerFrame, FadesInWithTheCornersAtTheRectangle) {
  Chain chain;
  LayArena();
  const u32 f = Make(16, 56, 312, 152, 0);
  for (u32 k = 1; k <= 8; ++k) {
    EXPECT_EQ(Call(game::kCornerStep, {f}, Returns::kWord).v0, 0u);
    const u32 level = 16 * k;
    EXPECT_EQ(Corner(Get32(f + 16)), (std::vector<u32>{96, 752, level}));
    EXPECT_EQ(Corner(Get32(f + 20)), (std::vector<u32>{4912, 752, level}));
    EXPECT_EQ(Corner(Get32(f + 24)), (std::vector<u32>{96, 2992, level}));
    EXPECT_EQ(Corner(Get32(f + 28)), (std::vector<u32>{4912, 2992, level}));
    EXPECT_EQ(Get8(f + 59), k == 8 ? 1u : 0u);
  }
  for (int k = 0; k < 5; ++k) Call(game::kCornerStep, {f});
  EXPECT_EQ(Get32(f + 48), 128u) << "no pulse without the flag";
  // A left edge of 5 puts corner 0 at -5 pixels; the rectangle is read at every step.
  Put32(f + 32, 5);
  Call(game::kCornerStep, {f});
  EXPECT_EQ(Get16(Get32(f + 16) + 44), 0xFFB0u);
}

TEST(CornerFrame, PulsesBetween128And255) {
  Chain chain;
  LayArena();
  const u32 f = Make(40, 76, 128, 128, 1);
  for (int k = 0; k < 8; ++k) Call(game::kCornerStep, {f});
  ASSERT_EQ(Get32(f + 48), 128u);
  // The rule: rising by 2 while below 255 (then 255 and falling), falling by 2 while above 128.
  i32 level = 128;
  bool falling = false;
  std::vector<i32> expected, got;
  for (int k = 0; k < 260; ++k) {
    if (falling && level - 2 > 128) {
      level -= 2;
    } else if (falling) {
      level = 128;
      falling = false;
    } else if (level + 2 < 255) {
      level += 2;
    } else {
      level = 255;
      falling = true;
    }
    expected.push_back(level);
    Call(game::kCornerStep, {f});
    got.push_back(static_cast<i32>(Get32(f + 48)));
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(got[63], 255);
  EXPECT_EQ(got[127], 128) << "a period of 128 steps";
  EXPECT_EQ(Get32(Get32(f + 28) + 48), Get32(f + 48));
}

TEST(CornerFrame, ACloseDuringTheFadeInFadesOutFromItsLevelAndEndsTheFrame) {
  Chain chain;
  LayArena();
  PutF32(0x00440058, 20.0f);
  const u32 f = Make(16, 56, 312, 152, 0);
  for (int k = 0; k < 3; ++k) Call(game::kCornerStep, {f});
  Put8(f + 58, 1);
  Call(game::kCornerStep, {f});
  EXPECT_EQ(Get8(f + 59), 2u);
  EXPECT_EQ(Get32(f + 48), 28u);
  Call(game::kCornerStep, {f});
  EXPECT_EQ(Get32(f + 48), 8u);
  const std::vector<u32> corners = GetWords(f + 16, 4);
  const MemorySnapshot before({{CellOf(3, 0), 4 * 256}});
  EXPECT_EQ(Call(game::kCornerStep, {f}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(f + 48), 0u);
  EXPECT_EQ(Get8(f + 59), 3u);
  EXPECT_EQ(Get32(f + 4), 0u);
  EXPECT_EQ(Get8(f + 2), 1u);
  EXPECT_EQ(GetWords(f + 16, 4), (std::vector<u32>{0, 0, 0, 0}));
  EXPECT_EQ(before.ChangesOutside({{corners[0] + 2, 1}, {corners[1] + 2, 1}, {corners[2] + 2, 1}, {corners[3] + 2, 1}}),
            "")
      << "no corner written in the ending step";
  for (u32 s : corners) EXPECT_EQ(Get8(s + 2), 1u);
  for (u32 s : corners) EXPECT_EQ(Get32(s + 48), 8u);
  // The walker frees the corners and then the control cell.
  Frames(1);
  for (u32 s : corners) EXPECT_EQ(Get8(s + 1), 0u);
  EXPECT_EQ(Get8(f + 1), 0u);
}

TEST(CornerFrame, AnOwnersFadeOutEndsInStateThreeAndALaterCloseEndsIt) {
  Chain chain;
  LayArena();
  PutF32(0x00440058, 50.0f);
  const u32 f = Make(16, 56, 312, 152, 0);
  for (int k = 0; k < 8; ++k) Call(game::kCornerStep, {f});
  Put8(f + 59, 2);
  Call(game::kCornerStep, {f});
  Call(game::kCornerStep, {f});
  EXPECT_EQ(Get32(f + 48), 28u);
  EXPECT_EQ(Call(game::kCornerStep, {f}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Get8(f + 59), 3u);
  EXPECT_EQ(Get32(f + 48), 0u);
  EXPECT_EQ(Get32(f + 4), game::kCornerStep);
  EXPECT_EQ(Get32(Get32(f + 16) + 48), 0u) << "the corners get the level 0";
  Call(game::kCornerStep, {f});
  EXPECT_EQ(Get8(f + 59), 3u);
  // A state an owner wrote outside 0..3: no level change, the corners still follow.
  Put8(f + 59, 9);
  Put32(f + 48, 77);
  Put32(f + 36, 100);
  Call(game::kCornerStep, {f});
  EXPECT_EQ(Get32(f + 48), 77u);
  EXPECT_EQ(Corner(Get32(f + 16)), (std::vector<u32>{96, 1456, 77}));
  Put8(f + 59, 3);
  Put32(f + 48, 0);
  Put8(f + 58, 1);
  EXPECT_EQ(Call(game::kCornerStep, {f}, Returns::kWord).v0, 1u) << "the close ends it at the next step";
  EXPECT_EQ(Get8(f + 2), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
