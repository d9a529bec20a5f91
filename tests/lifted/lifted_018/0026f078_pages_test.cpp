// The debug pages' subroutines at their interface: the follow-unit picker over a table of
// selections, unit counts and presses (the wraps, camera 0's follow call, the word stored), and the
// pad-to-unit driver over a table of held buttons (the command-flag calls per group in order, the
// tail call with the held word's low 16 bits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kStage = 0x00900000;
constexpr u32 kTriangle = 0x1000, kCross = 0x4000, kSquare = 0x8000, kCircle = 0x2000;

// The previous word is stored inverted, so a new press has its bit set in both words. Triangle
// held in both frames leaves bit 0x1000 clear in the previous word, and no step follows.
void Press(u32 now, u32 before = 0) {
  Put32(game::kPadDown, now);
  Put32(game::kPadPrevious, ~before);
}

TEST(DebugPages, FollowUnitPickerStepsAndWraps) {
  Rows rows({game::kPicker});
  struct Case {
    const char* name;
    i32 selected;
    u16 units;
    u32 buttons, held;
    i32 want;
    bool follows;
  };
  // From 9 with 5 units Cross would give 10, so the wrap has to catch every value at or above the
  // count, not just the count itself.
  const Case cases[] = {
      {"triangle down one", 3, 5, kTriangle, 0, 2, true},
      {"triangle at 0 wraps to count - 1", 0, 5, kTriangle, 0, 4, true},
      {"cross up one", 3, 5, kCross, 0, 4, true},
      {"cross at count - 1 wraps to 0", 4, 5, kCross, 0, 0, true},
      {"both: triangle alone", 3, 5, kTriangle | kCross, 0, 2, true},
      {"held: nothing", 3, 5, kTriangle, kTriangle, 3, false},
      {"other buttons: nothing", 3, 5, kSquare | kCircle, 0, 3, false},
      {"beyond the count, cross wraps to 0", 9, 5, kCross, 0, 0, true},
  };
  // The unit count is reached through this pointer, as the halfword at kStage + 4 that each case
  // sets.
  Put32(game::kStageData, kStage);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kCameraFollow);
    Put16(kStage + 4, k.units);
    Put32(game::kSelected, static_cast<u32>(k.selected));
    Press(k.buttons, k.held);
    Call(game::kPicker, {game::kSelected});
    EXPECT_EQ(static_cast<i32>(Get32(game::kSelected)), k.want);
    if (k.follows) {
      ASSERT_TRUE(CallsAre(s, {game::kCameraFollow}));
      EXPECT_EQ(s.Calls(game::kCameraFollow)[0].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kCameraFollow)[0].Arg(1), static_cast<u64>(static_cast<i64>(k.want)));
      // Each button's branch has its own return address, so this shows which one ran; with both
      // down it must be Triangle's.
      EXPECT_EQ(s.Calls(game::kCameraFollow)[0].Ra(), (k.buttons & kTriangle) != 0 ? 0x00270498u : 0x002704A0u);
    } else {
      EXPECT_TRUE(s.Order().empty());
    }
  }
}

TEST(DebugPages, PadToUnitDriverSendsOneFlagCallPerGroupThenTheCommandWord) {
  Rows rows({game::kPadToUnit});
  struct Case {
    const char* name;
    u32 held;
    std::vector<u32> flags;  // in order
  };
  // Left wins over Right, Up over Down and L1 over R1. Cross changes the flag of the last two
  // groups (Up from 0x2 to 0x10000) and then adds its own 0x100.
  const Case cases[] = {
      {"nothing held", 0, {}},
      {"left and right: left", 0x80 | 0x20, {0x20}},
      {"right", 0x20, {0x40}},
      {"up without cross", 0x10, {0x2}},
      {"up and down with cross", 0x10 | 0x40 | kCross, {0x10000, 0x100}},
      {"down with cross", 0x40 | kCross, {0x20000, 0x100}},
      {"l1 and r1: l1", 0x400 | 0x800, {0x8}},
      {"r1 with cross", 0x800 | kCross, {0x80000, 0x100}},
      {"square", kSquare, {0x400}},
      {"everything", 0xFFFF, {0x20, 0x10000, 0x40000, 0x100, 0x400}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kUnitCommandFlags);
    s.Add(game::kUnitCommand, StandIns::Returns(0x66));
    // The bits set above the low 16 must not reach the command word: 0xABC0FFFF has to arrive as
    // 0xFFFF.
    Put32(game::kPadDown, k.held | 0xABC00000);
    const CallResult r = Call(game::kPadToUnit, {7}, Returns::kWord);
    EXPECT_EQ(r.v0, 0x66u) << "the command word routine's result";
    ASSERT_EQ(s.Calls(game::kUnitCommandFlags).size(), k.flags.size());
    for (size_t i = 0; i < k.flags.size(); ++i) {
      EXPECT_EQ(s.Calls(game::kUnitCommandFlags)[i].Arg(0), 7u);
      EXPECT_EQ(s.Calls(game::kUnitCommandFlags)[i].Arg(1), k.flags[i]);
    }
    // The command word goes out once even when nothing is held and no flag call was made.
    ASSERT_EQ(s.Calls(game::kUnitCommand).size(), 1u);
    EXPECT_EQ(s.Order().back(), game::kUnitCommand);
    EXPECT_EQ(s.Calls(game::kUnitCommand)[0].Arg(0), 7u);
    EXPECT_EQ(s.Calls(game::kUnitCommand)[0].Arg(1), k.held & 0xFFFF);
    EXPECT_EQ(s.Calls(game::kUnitCommand)[0].Ra(), kReturnSentinel) << "a tail call";
    // The stack frame must be released before the jump, so the callee sees the caller's stack
    // pointer.
    EXPECT_EQ(s.Calls(game::kUnitCommand)[0].Sp(), kTestSp);
  }
}

}  // namespace
}  // namespace zo2zori::testing
