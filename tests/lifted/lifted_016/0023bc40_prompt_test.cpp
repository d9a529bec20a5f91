// Tests of the choice prompt cell (generated/guest/lifted_016/0023bc40.cpp): its constructor
// against recording stand-ins of the pool allocator and the list group's constructor, and its step
// routine over a hand-laid prompt and group, frame by frame over the submenu pad flags' hold
// counters, with a recording stand-in of the sound call.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Checks the prompt through the raw bytes of two records. The prompt keeps its mode at +24, its
// value at +25 and its state at +27, and points to the group at +16. It writes the shown entry to
// group +83 and a close request to group +84, then waits on group +85, which the tests set by hand
// because no group routine runs here. The state goes from 0 (waiting) to 1 (taking input), 2
// (closing) and 3 (finished).
constexpr u32 kPrompt = 0x01C00000, kGroup = 0x01C00100;

TEST(PromptMake, PassesItsArgumentsToTheGroupAndKeepsTheMode) {
  Rows rows({game::kPopupMake});
  StandIns stand_ins;
  stand_ins.Add(game::kTakeCell, StandIns::Returns(kPrompt));
  stand_ins.Add(game::kGroupMake, StandIns::Returns(kGroup));
  struct Case {
    u64 a3;
    u8 mode, value;
  };
  // Only an a3 of -1 gives mode 0; the other three give mode 1. The value is the low byte of a3,
  // so 0x1FE is kept as 0xFE and -1 as 0xFF.
  for (const Case& k : {Case{0, 1, 0}, Case{static_cast<u64>(-1), 0, 0xFF}, Case{1, 1, 1}, Case{0x1FE, 1, 0xFE}}) {
    Poison(kPrompt, 256, 0xEE);
    const CallResult r = Call(game::kPopupMake, {0x01C10000, 1, 0x01C10100, k.a3}, Returns::kWord);
    EXPECT_EQ(r.v0, kPrompt);
    const RecordedCall& group = stand_ins.Calls(game::kGroupMake).back();
    EXPECT_EQ(group.Arg(0), 0x01C10000u);
    EXPECT_EQ(group.Arg(1), 1u);
    EXPECT_EQ(group.Arg(2), 0x01C10100u);
    EXPECT_EQ(group.Arg(3), k.a3);
    EXPECT_EQ(group.Ra(), game::kPopupMake + 24);
    EXPECT_EQ(Get8(kPrompt), 0u);
    EXPECT_EQ(Get32(kPrompt + 4), game::kPromptStep);
    EXPECT_EQ(Get32(kPrompt + 16), kGroup);
    // Bytes 20 to 23 must keep their 0xEE, as the constructor does not write them. The state at
    // +27 starts at 0, so the first steps wait for the group.
    EXPECT_EQ(GetBytes(kPrompt + 20, 8), (std::vector<u8>{0xEE, 0xEE, 0xEE, 0xEE, k.mode, k.value, 0, 0}));
  }
  EXPECT_EQ(stand_ins.Calls(game::kTakeCell)[0].Arg(0), 0u);
  // A pool that returns 0 must end the constructor before it makes a group, so the count stays at
  // the loop's four calls.
  stand_ins.Add(game::kTakeCell, StandIns::Returns(0));
  EXPECT_EQ(Call(game::kPopupMake, {1, 2, 3, 0}, Returns::kWord).v0, 0u);
  EXPECT_EQ(stand_ins.Calls(game::kGroupMake).size(), 4u) << "no group without a prompt cell";
}

class PromptStep : public testing::Test {
 protected:
  // Each test starts with an open group (+85 is 1) and a prompt of mode 1 in state 1 with entry 0,
  // so the first Step already takes input.
  void SetUp() override {
    stand_ins_.Add(game::kSound);
    Poison(kPrompt, 256, 0);
    Poison(kGroup, 256, 0);
    PutRecord(kPrompt, {U8(1, 1), U32(4, game::kPromptStep), U32(16, kGroup), U8(24, 1), U8(25, 0), U8(27, 1)});
    PutRecord(kGroup, {U8(85, 1)});
  }
  void Pad(u8 left, u8 right, u8 cross, u8 circle) {
    Put8(game::kLeft, left);
    Put8(game::kRight, right);
    Put8(game::kPadCross, cross);
    Put8(game::kPadCircle, circle);
  }
  void Step() { Call(game::kPromptStep, {kPrompt}); }
  u8 Value() const { return Get8(kPrompt + 25); }
  i8 State() const { return static_cast<i8>(Get8(kPrompt + 27)); }
  // Gathers the first argument of each sound call and checks the second on the way, so a test gets
  // that check only if it calls this.
  std::vector<u64> Sounds() const {
    std::vector<u64> s;
    for (const RecordedCall& call : stand_ins_.Calls(game::kSound)) {
      EXPECT_EQ(call.Arg(1), 127u);
      s.push_back(call.Arg(0));
    }
    return s;
  }
  Rows rows_{game::kPromptStep};
  StandIns stand_ins_;
};

TEST_F(PromptStep, ItWaitsForTheGroupAndTakesNoInputInThatFrame) {
  Put8(kPrompt + 27, 0);
  Put8(kGroup + 85, 0);
  Pad(1, 0, 1, 0);
  Step();
  EXPECT_EQ(State(), 0);
  // Left and CROSS still hold 1 from the frame before. The frame that finds the group open only
  // moves the state from 0 to 1, so neither press may toggle, confirm or sound.
  Put8(kGroup + 85, 1);
  Step();
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(Value(), 0u);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Get8(kGroup + 84), 0u);
  // Without a group the prompt stays waiting.
  Put32(kPrompt + 16, 0);
  Put8(kPrompt + 27, 0);
  Step();
  EXPECT_EQ(State(), 0);
}

// A counter of 1 is a fresh press. The next toggle comes at 24, then at each multiple of 6; 6, 12
// and 18 do nothing because they lie below 24.
TEST_F(PromptStep, AHeldButtonTogglesAtOneTwentyFourAndEverySixAfter) {
  std::vector<int> toggles;
  for (int counter = 1; counter <= 48; ++counter) {
    const u8 before = Value();
    Pad(static_cast<u8>(counter), 0, 0, 0);
    Step();
    if (Value() != before) toggles.push_back(counter);
    EXPECT_EQ(Get8(kGroup + 83), Value()) << counter;
  }
  EXPECT_EQ(toggles, (std::vector<int>{1, 24, 30, 36, 42, 48}));
  EXPECT_EQ(Sounds(), std::vector<u64>(6, 1001));
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), game::kPromptStep + 16);
}

TEST_F(PromptStep, LeftAndRightInOneFrameToggleOnce) {
  struct Case {
    u8 left, right;
    u8 value;
  };
  // Two fresh arrows count as one toggle: with {1, 1} the value ends at 1, where two toggles would
  // bring it back to 0. {2, 25} shows two held counters that both miss.
  for (const Case& k : {Case{5, 1, 1}, Case{1, 1, 1}, Case{1, 5, 1}, Case{2, 25, 0}, Case{0, 30, 1}}) {
    Put8(kPrompt + 25, 0);
    Pad(k.left, k.right, 0, 0);
    Step();
    EXPECT_EQ(Value(), k.value) << int(k.left) << " " << int(k.right);
  }
}

TEST_F(PromptStep, CrossConfirmsTheEntryAndTheClosedGroupIsReleased) {
  Pad(0, 1, 0, 0);
  Step();
  // Right is now held at 2, which does not toggle, so CROSS confirms the entry 1 chosen in the
  // frame before.
  Pad(0, 2, 1, 0);
  Step();
  EXPECT_EQ(Sounds(), (std::vector<u64>{1001, 1002}));
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[1].Ra(), game::kPromptStep + 32);
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Value(), 1u);
  EXPECT_EQ(Get8(kGroup + 84), 1u);
  Pad(0, 0, 0, 1);
  Step();
  EXPECT_EQ(State(), 2) << "the closing group takes no input";
  EXPECT_EQ(Value(), 1u);
  // A group state of 3 means it has closed. The prompt then sets the group's byte +2 and drops its
  // pointer, so later steps cannot reach a cell that may be reused.
  Put8(kGroup + 85, 3);
  Step();
  EXPECT_EQ(State(), 3);
  EXPECT_EQ(Get8(kGroup + 2), 1u);
  EXPECT_EQ(Get32(kPrompt + 16), 0u);
  const MemorySnapshot before({{kPrompt, 256}, {kGroup, 256}});
  Step();
  EXPECT_EQ(before.Describe(), "");
}

// One frame holds a toggle, CROSS and CIRCLE. The toggle comes first and reaches group +83, then
// CIRCLE overwrites the prompt's value with 0xFF and CROSS is not looked at.
TEST_F(PromptStep, CircleCancelsEvenAfterAToggleAndBeforeCross) {
  Pad(1, 0, 1, 1);
  Step();
  EXPECT_EQ(Sounds(), (std::vector<u64>{1001, 1003}));
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[1].Ra(), game::kPromptStep + 24);
  EXPECT_EQ(Get8(kGroup + 83), 1u) << "the group shows the toggled entry";
  EXPECT_EQ(Value(), 0xFFu);
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get8(kGroup + 84), 1u);
}

TEST_F(PromptStep, TheAcknowledgeModeClosesOnCrossOrCircleWithoutASound) {
  for (const auto& [cross, circle] : std::vector<std::pair<u8, u8>>{{1, 0}, {0, 1}, {1, 1}}) {
    // The round before left the prompt in state 2, so each round must put it back to state 1 with
    // byte 26 clear.
    PutRecord(kPrompt, {U8(24, 0), U8(25, 0xFF), U8(26, 0), U8(27, 1)});
    Put8(kGroup + 84, 0);
    Put8(kGroup + 83, 0x55);
    // Counters of 2 are held buttons, not presses, so the prompt stays open until one of them
    // reads exactly 1.
    Pad(1, 1, 2, 2);
    Step();
    EXPECT_EQ(State(), 1) << "arrows and held buttons do nothing";
    Pad(1, 1, cross, circle);
    Step();
    EXPECT_EQ(Get8(kPrompt + 26), 1u);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Get8(kGroup + 84), 1u);
    EXPECT_EQ(Value(), 0xFFu);
    EXPECT_EQ(Get8(kGroup + 83), 0x55u);
  }
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
