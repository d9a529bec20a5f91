// Tests of the store prompt (generated/guest/lifted_016/0023bc40.cpp): its constructor and its
// step routine against recording stand-ins of the pool allocator, the text table entry, the list
// group, the item cell restart and the sound call, frame by frame over the pad flags and the
// submenu device input, through every way out of the outcome table and the store's byte copy.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Plays the prompt's dialogue of up to two yes/no questions, with the tests acting as pad, device
// and list group. The cell holds its phase at +34, the state of the current question at +36, a
// finished flag at +37, the current group at +52 and the choice at +60, where 0 is yes and 1 is
// no. A test opens a group by writing 1 to its +85, answers through Frame, then writes 3 there so
// that the next frame can move on. The record is copied only after two yes answers.
constexpr u32 kCell = 0x01C00000, kQ1 = 0x01C00100, kQ2 = 0x01C00200, kItem = 0x01C00300, kTextCell = 0x01C00400;
constexpr u32 kOwner = 0x01C00500, kDevice = 0x01C00600, kRecord = 0x01C10001, kTarget = 0x01C20003;

class StorePrompt : public testing::Test {
 protected:
  // Makes a world in which the whole dialogue can run: a count of 4 behind the owner's pointer, a
  // patterned source record and a target filled with 0xEE.
  void SetUp() override {
    stand_ins_.Add(game::kTakeCell, StandIns::Returns(kCell));
    // Turns the entry index in A2 into a distinct address, 0x01C30000 for entry 0 and 0x01C30100
    // for entry 1, so the checks can tell which text each question uses.
    stand_ins_.Add(game::kTextEntry, [](Context& c) { c.gpr[lifted::kV0] = 0x01C30000 + 0x100 * c.gpr[lifted::kA2]; });
    stand_ins_.Add(game::kGroupMake, StandIns::Script({StandIns::Returns(kQ1), StandIns::Returns(kQ2)}));
    // Copies the memory behind A0 and A2 at the moment of the call, so the checks see what the
    // group was given even if it is overwritten later.
    stand_ins_.Capture(game::kGroupMake, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA2, 8)});
    stand_ins_.Add(game::kItemSlots);
    stand_ins_.Add(game::kSound);
    for (u32 at : {kCell, kQ1, kQ2, kOwner, kDevice}) Poison(at, 256, 0);
    Poison(kPad(), 16, 0);
    PutVec(0x00436860, {20.0f, 40.0f, 300.0f, 96.0f});
    Put32(game::kAuxWord, kDevice);
    Put32(kOwner + 160, 4);
    std::vector<u8> record(0x4420);
    // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so a copy
    // shifted by a few bytes would not match.
    for (u32 i = 0; i < record.size(); ++i) record[i] = static_cast<u8>(i * 7 + 3);
    PutBytes(kRecord, record);
    Put32(game::kGridWord, kRecord);
    // The fill reaches 8 bytes past each end of the target, as guards against a copy that starts
    // early or runs long.
    Poison(kTarget - 8, 0x4420 + 16, 0xEE);
  }
  static u32 kPad() { return 0x00426110; }
  u32 Make() {
    return static_cast<u32>(
        Call(game::kSubScreen2, {kItem, kTextCell, kOwner + 160, kOwner + 164, kTarget}, Returns::kWord).v0);
  }
  // Runs one step with the given counters, then clears pad and device, so a press lasts for this
  // frame only. Device input must be written before the call.
  void Frame(u8 left = 0, u8 right = 0, u8 cross = 0, u8 circle = 0) {
    Put8(game::kLeft, left);
    Put8(game::kRight, right);
    Put8(game::kPadCross, cross);
    Put8(game::kPadCircle, circle);
    Call(game::kStoreStep, {kCell});
    Poison(kPad(), 16, 0);
    PutRecord(kDevice, {U16(76, 0), U8(80, 0), U8(81, 0)});
  }
  // Makes the prompt and brings its first question up (phase 1, choosing).
  void Open() {
    // The first frame finds the group not yet open and waits; the second sees +85 at 1 and starts
    // taking input.
    ASSERT_EQ(Make(), kCell);
    Frame();
    Put8(kQ1 + 85, 1);
    Frame();
  }
  std::vector<u64> Sounds() const {
    std::vector<u64> s;
    for (const RecordedCall& call : stand_ins_.Calls(game::kSound)) s.push_back(call.Arg(0));
    return s;
  }
  u16 Phase() const { return Get16(kCell + 34); }
  i8 State() const { return static_cast<i8>(Get8(kCell + 36)); }
  Rows rows_{game::kSubScreen2, game::kStoreStep};
  StandIns stand_ins_;
};

TEST_F(StorePrompt, TheConstructorPutsUpTheFirstQuestionWithYesPreselected) {
  Poison(kCell, 256, 0xEE);
  EXPECT_EQ(Make(), kCell);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kTakeCell, game::kTextEntry, game::kGroupMake, game::kItemSlots}));
  const RecordedCall& text = stand_ins_.Calls(game::kTextEntry)[0];
  EXPECT_EQ(std::vector<u64>({text.Arg(0), text.Arg(1), text.Arg(2)}), (std::vector<u64>{kTextCell, 16, 0}));
  const RecordedCall& group = stand_ins_.Calls(game::kGroupMake)[0];
  EXPECT_EQ(group.Arg(1), 1u);
  EXPECT_EQ(group.Arg(3), 0u);
  // The last component arrives as 80, although the table set up above holds 96; the other three
  // pass unchanged.
  EXPECT_EQ(WordsOf(group.windows[0]), (std::vector<u32>{Bits(20.0f), Bits(40.0f), Bits(300.0f), Bits(80.0f)}));
  EXPECT_EQ(WordsOf(group.windows[1]), (std::vector<u32>{32, 0x01C30000}));
  const RecordedCall& restart = stand_ins_.Calls(game::kItemSlots)[0];
  EXPECT_EQ(std::vector<u64>({restart.Arg(0), restart.Arg(1), restart.Arg(2), restart.Arg(3), restart.Arg(4),
                              restart.Arg(5)}),
            (std::vector<u64>{kItem, static_cast<u64>(-1), 0, 3, static_cast<u64>(-1), static_cast<u64>(-1)}));
  EXPECT_EQ(stand_ins_.Calls(game::kTakeCell)[0].Ra(), game::kSubScreen2 + 16);
  EXPECT_EQ(group.Ra(), game::kSubScreen2 + 32);
  EXPECT_EQ(Get8(kCell), 0u);
  EXPECT_EQ(Get32(kCell + 4), game::kStoreStep);
  // In the word at +32 the low half is 0x64 and the high half is the phase, 0 at the start. At +40
  // only one byte is cleared, so the other three keep 0xEE.
  EXPECT_EQ(WordsOf(GetBytes(kCell + 16, 28)),
            (std::vector<u32>{kItem, kTextCell, kOwner + 160, kOwner + 164, 0x00000064, 0, 0xEEEEEE00}));
  EXPECT_EQ(Get8(kCell + 38), 0u);
  EXPECT_EQ(Get8(kCell + 40), 0u);
  EXPECT_EQ(Get32(kCell + 52), kQ1);
  EXPECT_EQ(Get32(kCell + 56), kTarget);
  EXPECT_EQ(Get8(kCell + 60), 0u);
  stand_ins_.Add(game::kTakeCell, StandIns::Returns(0));
  Poison(kCell, 256, 0xEE);
  const MemorySnapshot before({{kCell, 256}});
  EXPECT_EQ(Make(), 0u);
  EXPECT_EQ(before.Describe(), "");
  EXPECT_EQ(stand_ins_.Calls(game::kGroupMake).size(), 1u);
}

// Follows the longest path. CROSS only asks the first group to close; the second question is made
// in the frame that finds +85 at 3, which also releases the first group. The copy happens in the
// frame of the second CROSS, before that group has closed.
TEST_F(StorePrompt, YesThenYesStoresThePictureRecordByteForByte) {
  Open();
  EXPECT_EQ(Phase(), 1u);
  EXPECT_EQ(State(), 1);
  Frame(0, 0, 1, 0);
  EXPECT_EQ(Phase(), 2u);
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get8(kQ1 + 84), 1u);
  Frame();
  Put8(kQ1 + 85, 3);
  Frame();
  EXPECT_EQ(Get8(kQ1 + 2), 1u);
  EXPECT_EQ(Get32(kCell + 52), kQ2);
  EXPECT_EQ(State(), 0);
  const RecordedCall& second = stand_ins_.Calls(game::kGroupMake)[1];
  EXPECT_EQ(WordsOf(second.windows[1]), (std::vector<u32>{0xFFFFFFFF, 0x01C30100}));
  EXPECT_EQ(WordsOf(second.windows[0])[3], Bits(80.0f));
  EXPECT_EQ(second.Ra(), game::kStoreStep + 24);
  Put8(kQ2 + 85, 1);
  Frame();
  EXPECT_EQ(Phase(), 3u);
  EXPECT_EQ(GetBytes(kTarget, 0x4420), std::vector<u8>(0x4420, 0xEE));
  Frame(0, 0, 1, 0);
  // The source address ends in 1 and the target in 3, so they differ in alignment too and a plain
  // word-by-word copy would not do.
  EXPECT_EQ(GetBytes(kTarget, 0x4420), GetBytes(kRecord, 0x4420)) << "unaligned source and destination";
  EXPECT_EQ(GetBytes(kTarget - 8, 8), std::vector<u8>(8, 0xEE));
  EXPECT_EQ(GetBytes(kTarget + 0x4420, 8), std::vector<u8>(8, 0xEE));
  Put8(kQ2 + 85, 3);
  Frame();
  EXPECT_EQ(Get8(kCell + 37), 1u);
  EXPECT_EQ(Get32(kCell + 32), 0x00030064u) << "the owner's sign of a stored record";
  EXPECT_EQ(Sounds(), (std::vector<u64>{1002, 1017, 1002}));
  EXPECT_EQ(stand_ins_.Calls(game::kItemSlots).size(), 1u) << "only the constructor restarted the item cell";
  const MemorySnapshot after({{kCell, 256}});
  Frame(0, 1, 1, 1);
  EXPECT_EQ(after.Describe(), "") << "finished: nothing more";
}

TEST_F(StorePrompt, TheOtherWaysOutEndAsTheOutcomeTableSays) {
  struct Case {
    const char* name;
    i32 count;
    bool second;        // answer the first question yes and reach the second
    u8 toggle, cross, circle;  // the deciding frame
    u16 phase;
    size_t restarts;    // beyond the constructor's
    // The sixth argument of the restart: 5 for the case with count 4, and -1 for those with counts
    // 0 and -2.
    i64 restart_t1;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"cancel at the first", 4, false, 0, 0, 1, 1, 1, 5},
      {"no at the first", 0, false, 1, 1, 0, 1, 1, -1},
      {"yes at the first, count 0", 0, false, 0, 1, 0, 3, 0, 0},
      {"yes, then no", -2, true, 1, 1, 0, 3, 0, 0},
      {"yes, then cancel", -2, true, 0, 1, 1, 1, 1, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A script hands out its results in order, so it is set anew for each case; otherwise the next
    // prompt would not begin with kQ1.
    stand_ins_.Add(game::kGroupMake, StandIns::Script({StandIns::Returns(kQ1), StandIns::Returns(kQ2)}));
    Poison(kQ1, 256, 0);
    Poison(kQ2, 256, 0);
    Put32(kOwner + 160, static_cast<u32>(k.count));
    // The added 1 stands for the restart that the constructor makes inside Open, so the later
    // difference counts only what the step routine does.
    const size_t restarts = stand_ins_.Calls(game::kItemSlots).size() + 1;
    Open();
    // The second question is reached only with a count other than 0, negative ones included; with
    // count 0 a yes ends the prompt in phase 3 without a copy.
    if (k.second) {
      Frame(0, 0, 1, 0);
      Put8(kQ1 + 85, 3);
      Frame();
      Put8(kQ2 + 85, 1);
      Frame();
    }
    if (k.toggle) {
      Frame(0, 1, 0, 0);
      EXPECT_EQ(State(), 1) << "a toggle frame decides nothing";
      EXPECT_EQ(Get8(kCell + 60), 1u);
    }
    Frame(0, 0, k.cross, k.circle);
    EXPECT_EQ(State(), 2);
    const u32 q = k.second ? kQ2 : kQ1;
    EXPECT_EQ(Get8(q + 84), 1u);
    Put8(q + 85, 3);
    Frame();
    EXPECT_EQ(Get8(kCell + 37), 1u);
    EXPECT_EQ(Phase(), k.phase);
    ASSERT_EQ(stand_ins_.Calls(game::kItemSlots).size() - restarts, k.restarts);
    if (k.restarts) {
      const RecordedCall& r = stand_ins_.Calls(game::kItemSlots).back();
      EXPECT_EQ(std::vector<u64>({r.Arg(1), r.Arg(3), r.Arg(5)}),
                (std::vector<u64>{6, 3, static_cast<u64>(k.restart_t1)}));
    }
    EXPECT_EQ(GetBytes(kTarget, 64), std::vector<u8>(64, 0xEE));
  }
}

TEST_F(StorePrompt, TogglesComeFromEitherArrowOrTheDeviceAndCancelComesFirst) {
  Open();
  struct Frame_ {
    u8 left, right;
    i16 steps;
    u8 choice;
  };
  // The choice carries over from frame to frame. Two fresh arrows toggle once, 24 toggles and 25
  // does not, a device step of -1 toggles, and 252 still does, being 42 times 6. That makes four
  // toggles and four sounds.
  for (const Frame_& f : {Frame_{1, 1, 0, 1}, Frame_{5, 24, 0, 0}, Frame_{0, 25, 0, 0}, Frame_{0, 0, -1, 1},
                          Frame_{252, 0, 0, 0}, Frame_{2, 3, 0, 0}}) {
    Put16(kDevice + 76, static_cast<u16>(f.steps));
    Frame(f.left, f.right, 0, 0);
    EXPECT_EQ(Get8(kCell + 60), f.choice) << int(f.left) << " " << int(f.right) << " " << f.steps;
    EXPECT_EQ(Get8(kQ1 + 83), f.choice);
  }
  EXPECT_EQ(Sounds(), (std::vector<u64>{1001, 1001, 1001, 1001}));
  // The device's cancel and CROSS come in the same frame; had CROSS won, the last sound would be
  // 1002 and the phase 2.
  Put8(kDevice + 81, 1);
  Frame(0, 0, 1, 0);
  EXPECT_EQ(Sounds().back(), 1003u) << "the device's cancel, before CROSS";
  EXPECT_EQ(Phase(), 1u);
}

}  // namespace
