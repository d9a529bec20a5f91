// Tests of the mission texture scrolling and animation routines
// (generated/guest/lifted_004/00158638.cpp), with stand-ins for the GS region scroll and the
// local-to-local copy. Blocks, sizes, formats (PSMT8 19, PSMT8H 27, PSMT4 20) and rows are the
// routines' own.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The first five arguments of one region scroll call, in argument order. The defaulted comparison
// lets a whole list be checked at once, so a missing, extra or reordered scroll fails just as a
// wrong size does.
struct Scrolled {
  u32 block, width, height, format, rows;
  bool operator==(const Scrolled&) const = default;
};

TEST(TextureScroll, ScrollsTheRegionsOfEachRoutine) {
  struct Case {
    u32 routine;
    u32 frame;
    std::vector<Scrolled> scrolls;
  };
  // The first routine runs on both parities: frame 1 scrolls the 128x128 and the 64x64 region,
  // frame 2 the larger one alone. 0x0015B328 is given an even frame because on odd frames it also
  // copies a picture, which this test rules out.
  const std::vector<Case> cases = {
      {0x0015B278, 1, {{0x3410, 128, 128, 19, 1}, {0x35b0, 64, 64, 19, 1}}},
      {0x0015B278, 2, {{0x3410, 128, 128, 19, 1}}},
      {0x0015B2D8, 2, {{0x3340, 256, 256, 27, 2}}},
      {0x0015B2F8, 3, {{0x3640, 128, 128, 27, 1}}},
      {0x0015B310, 4, {{0x3540, 128, 128, 19, 1}}},
      {0x0015B328, 6, {{0x2f40, 128, 128, 19, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " frame " << k.frame);
    Rows rows({k.routine});
    Put32(game::kFrameCounter, k.frame);
    // An arbitrary non-zero step, so the check at the end shows that scrolling leaves the
    // animation's counter alone.
    Put32(game::kAnimationStep, 5);
    StandIns s;
    s.Add(game::kRotateDown);
    s.Add(game::kLocalCopy);
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    std::vector<Scrolled> got;
    for (const RecordedCall& c : s.Calls(game::kRotateDown)) {
      got.push_back({static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)), static_cast<u32>(c.Arg(2)),
                     static_cast<u32>(c.Arg(3)), static_cast<u32>(c.Arg(4))});
    }
    EXPECT_TRUE(got == k.scrolls);
    EXPECT_EQ(s.Calls(game::kRotateDown)[0].Ra(), k.routine + 16);
    std::vector<u32> ras;  // each scroll at a site of its own
    // Sites lie 8 bytes apart from routine + 16, so the two scrolls of 0x0015B278 on frame 1
    // return to +16 and +24.
    for (size_t i = 0; i < k.scrolls.size(); ++i) ras.push_back(k.routine + 16 + 8 * static_cast<u32>(i));
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_TRUE(s.Calls(game::kLocalCopy).empty());
    EXPECT_EQ(Get32(game::kAnimationStep), 5u);
  }
}

// The source block is the base plus 32 for each step, wrapping after 16 pictures: step 3 from
// 0x3340 gives 0x33a0, step 15 gives base + 480, and step 16 is back at the base.
TEST(TextureAnimation, CopiesThePictureOfTheStepOnOddFrames) {
  struct Case {
    u32 routine, base;
    u32 frame, step;
    u32 source;  // 0: no copy
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x0015B1E0, 0x2040, 1, 0, 0x2040},        {0x0015B1E0, 0x2040, 3, 1, 0x2060},
      {0x0015B1E0, 0x2040, 5, 15, 0x2040 + 480}, {0x0015B1E0, 0x2040, 7, 16, 0x2040},
      {0x0015B1E0, 0x2040, 2, 4, 0},             {0x0015B328, 0x3340, 9, 3, 0x33a0},
      {0x0015B328, 0x3340, 8, 3, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " frame " << k.frame << " step " << k.step);
    Rows rows({k.routine});
    Put32(game::kFrameCounter, k.frame);
    Put32(game::kAnimationStep, k.step);
    StandIns s;
    s.Add(game::kRotateDown);
    s.Add(game::kLocalCopy);
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    ASSERT_EQ(s.Calls(game::kLocalCopy).size(), k.source ? 1u : 0u);
    // The step advances only on a frame that copies, and it is stored unwrapped: 16 becomes 17
    // although its picture was the first one.
    EXPECT_EQ(Get32(game::kAnimationStep), k.source ? k.step + 1 : k.step);
    // 0x0015B328 scrolls on frames 8 and 9 alike; only its copy depends on the parity.
    EXPECT_EQ(s.Calls(game::kRotateDown).size(), k.routine == 0x0015B328 ? 1u : 0u);
    if (!k.source) continue;
    const RecordedCall& c = s.Calls(game::kLocalCopy)[0];
    const std::vector<u64> args = {k.source, 2, 20, 0, 0, 128, 128, k.base};
    for (int n = 0; n < 8; ++n) {
      EXPECT_EQ(c.Arg(n), args[n]) << n;
    }
    // Beyond the eight arguments, words 0, 2, 4 and 6 must repeat the values of arguments 1 to 4.
    EXPECT_EQ(c.Word(0), 2u);
    EXPECT_EQ(c.Word(2), 20u);
    EXPECT_EQ(c.Word(4), 0u);
    EXPECT_EQ(c.Word(6), 0u);
    // In 0x0015B328 the scroll holds the first call site, so its copy returns to the second.
    EXPECT_EQ(c.Ra(), k.routine + (k.routine == 0x0015B328 ? 24 : 16));
  }
}

}  // namespace
