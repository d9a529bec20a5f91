// Tests of the timed braking state, the leave and transition routines and the two landings of the
// player machine (generated/guest/lifted_002/0013bfb0.cpp): the calls with their registers in
// order, the state entered, and the fields written and left alone.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

// The count at +3304 goes down before it is tested, and the state is left when the result is below
// 0. A count of 1 therefore gives one more frame at 0, and the frame after that leaves. A count
// that is already negative leaves at once and still goes down.
TEST(TimedBrake, CountsDownAndLeavesForState8BelowZero) {
  GuestTable table;
  AddGameRow(table, game::kTimedBrake);
  table.Register();
  struct Case {
    const char* name;
    i32 count;
    i32 left;
    // The byte at +3309 after the call. It starts at 1, is cleared on a frame that stays, and is
    // still 1 when the state is left.
    u8 permit;
    bool leaves;
  } cases[] = {
      {"1 leaves 0 and stays", 1, 0, 0, false},
      {"0 leaves -1 and enters state 8", 0, -1, 1, true},
      {"already negative", -5, -6, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    PutF32(game::kMachine0 + 2984, 2.0f);  // a quarter: 0.5
    Put32(game::kMachine0 + 3304, static_cast<u32>(k.count));
    Put8(game::kMachine0 + 3309, 1);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kDecelerate);
    s.Add(game::kEnterState);
    Call(game::kTimedBrake, {game::kMachine0, 0});
    // The braking comes first and also runs on the frame that enters state 8.
    ASSERT_EQ(s.Order(), k.leaves ? (std::vector<u32>{game::kDecelerate, game::kEnterState})
                                  : std::vector<u32>{game::kDecelerate});
    EXPECT_EQ(A(s.Calls(game::kDecelerate)[0], 0), game::kMachine0);
    EXPECT_EQ(F12(s.Calls(game::kDecelerate)[0]), 0.5f);
    if (k.leaves) {
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 0), game::kMachine0);
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 8u);
    }
    EXPECT_EQ(static_cast<i32>(Get32(game::kMachine0 + 3304)), k.left);
    EXPECT_EQ(Get8(game::kMachine0 + 3309), k.permit);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3304, 4}, {game::kMachine0 + 3309, 1}}), "");
  }
}

TEST(SmallTransitions, ForwardTheirArgumentsAndEnterTheirStates) {
  GuestTable table;
  for (u32 f : {0x0013D838u, 0x0013D848u, game::kPutAwayToState2, 0x0013D880u, 0x0013D908u, 0x0013D998u, 0x0013D9A0u}) {
    AddGameRow(table, f);
  }
  table.Register();
  // One expected call and its leading integer arguments; registers beyond those listed are not
  // compared.
  struct Step {
    u32 callee;
    std::vector<u32> args;
  };
  struct Case {
    u32 f;
    std::vector<Step> calls;
  } cases[] = {
      {0x0013D838, {{game::kDecelerate, {game::kMachine0}}}},
      {0x0013D848, {{game::kEnterState, {game::kMachine0, 0}}}},
      {0x0013D850, {{game::kEquipmentAway, {game::kMachine0}}, {game::kEnterState, {game::kMachine0, 2}}}},
      {0x0013D880, {{game::kChannelStop, {game::kMachine0, 4, 1}}, {game::kEquipmentOut, {game::kMachine0}}}},
      {0x0013D908, {{game::kEquipmentOut, {game::kMachine0}}}},
      {0x0013D998, {{game::kEnterState, {game::kMachine0, 3}}}},
      {0x0013D9A0, {{game::kEnterState, {game::kMachine0, 4}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.f);
    LayMachine();
    PutF32(game::kMachine0 + 2968, 0.75f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    for (u32 a :
         {game::kDecelerate, game::kEnterState, game::kEquipmentAway, game::kChannelStop, game::kEquipmentOut}) {
      // Only the state entry returns something other than 0, so that its record can be recognised
      // in the routine's result.
      s.Add(a, StandIns::Returns(a == game::kEnterState ? 0x003c9000 : 0));
    }
    // The 7 in a1 matches none of the expected arguments, so a routine that passed its own second
    // argument on instead of setting a state number would fail.
    const GuestResult r = Call(k.f, {game::kMachine0, 7});
    std::vector<u32> order;
    for (const Step& st : k.calls) order.push_back(st.callee);
    ASSERT_EQ(s.Order(), order);
    for (const Step& st : k.calls) {
      const RecordedCall& rc = s.Calls(st.callee)[0];
      for (size_t i = 0; i < st.args.size(); ++i) EXPECT_EQ(A(rc, static_cast<int>(i)), st.args[i]) << i;
    }
    if (k.f == 0x0013D838) {
      EXPECT_EQ(F12(s.Calls(game::kDecelerate)[0]), 0.75f);
    }
    // Routines that end with a state entry hand its result back to their caller.
    if (k.calls.back().callee == game::kEnterState) {
      EXPECT_EQ(static_cast<u32>(r.v0), 0x003c9000u) << "the new state's record is the result";
    }
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

// The second argument is the state about to be entered. Going to state 12 skips the equipment
// call; the other three values stand for the ordinary case, with 13 and 8 on either side of 12.
TEST(LeaveRoutine, MotionZeroAndTheEquipmentUnlessState12) {
  GuestTable table;
  AddGameRow(table, game::kLeave13D8B0);
  table.Register();
  for (u32 next : {12u, 0u, 8u, 13u}) {
    SCOPED_TRACE(next);
    LayMachine();
    StandIns s;
    s.Add(game::kPose);
    s.Add(game::kEquipmentOut);
    Call(game::kLeave13D8B0, {game::kMachine0, next});
    ASSERT_EQ(s.Order(),
              (next == 12 ? std::vector<u32>{game::kPose} : std::vector<u32>{game::kPose, game::kEquipmentOut}));
    const RecordedCall& mo = s.Calls(game::kPose)[0];
    EXPECT_EQ(A(mo, 0), game::kMachine0);
    EXPECT_EQ(A(mo, 1), 0u);
    // Pose 0 is requested with 120 as the third argument whatever the next state is.
    EXPECT_EQ(A(mo, 2), 120u);
    if (next != 12) {
      EXPECT_EQ(A(s.Calls(game::kEquipmentOut)[0], 0), game::kMachine0);
    }
  }
}

// States 14 and 15 take motion 48 from the record whatever the kind, here 0 and 2. State 2 does so
// for kind 3 but not for kind 1, and for states 0 and 19 even kind 3 uses the plain motion start.
TEST(Destruction, Motion48ByStateAndKindThenState19) {
  GuestTable table;
  AddGameRow(table, game::kDestroyed);
  table.Register();
  struct Case {
    u16 state;
    u8 kind;
    bool from_record;
  } cases[] = {
      {2, 3, true}, {2, 1, false}, {14, 0, true}, {15, 2, true}, {0, 3, false}, {19, 3, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "state " << k.state << " kind " << int{k.kind});
    LayMachine();
    Put8(game::kMachine0 + 1952, k.kind);
    StandIns s;
    // the reset may change the state: the index is read after it
    s.Add(game::kActionReset, [&](Context&) { Put16(game::kMachine0 + 12, k.state); });
    s.Add(game::kMotionFromRecord);
    s.Add(game::kMotionStart);
    s.Add(game::kEnterState);
    Call(game::kDestroyed, {game::kMachine0, 0});
    const u32 motion = k.from_record ? game::kMotionFromRecord : game::kMotionStart;
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kActionReset, motion, game::kEnterState}));
    EXPECT_EQ(A(s.Calls(game::kActionReset)[0], 0), game::kMachine0);
    EXPECT_EQ(A(s.Calls(game::kActionReset)[0], 1), 0u);
    const RecordedCall& mc = s.Calls(motion)[0];
    EXPECT_EQ(A(mc, 0), kModel);
    EXPECT_EQ(A(mc, 1), 48u);
    // The two motion calls differ in length of blend, 600 from the record and 180 otherwise, and
    // the plain start takes a fourth argument of 0.
    EXPECT_EQ(A(mc, 2), k.from_record ? 600u : 180u);
    if (!k.from_record) {
      EXPECT_EQ(A(mc, 3), 0u);
    }
    EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 19u);
  }
}

// Landing into state 9. Sound level = int(float(L) x (2 x vy) / P); by hand for L = 100, P = 6:
// vy = 1.5 -> 50, vy = 3 -> 100. The velocity is scaled only when vy > P / 3 = 2.
TEST(Landing, State9SoundByFallSpeedAndScaledVelocity) {
  GuestTable table;
  AddGameRow(table, game::kLand9);
  table.Register();
  struct Case {
    const char* name;
    // The sound plays when y plus the margin of 1.0 is greater than the ground value: 10 + 1 is
    // above 10.5, but equal to 11, which is silent. This does not depend on the speed test, so the
    // third row scales the velocity without a sound.
    float y, ground, vy;
    bool sound;
    i32 level;
    bool scaled;
  } cases[] = {
      {"high above, fast", 10.0f, 10.5f, 3.0f, true, 100, true},
      {"high above, slow", 10.0f, 10.5f, 1.5f, true, 50, false},
      {"margin equal to the ground", 10.0f, 11.0f, 3.0f, false, 0, true},
      {"vy exactly a third", 10.0f, 20.0f, 2.0f, false, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    // The first constant is the margin added to y, the second the factor for the velocity: 6
    // becomes 3 and -2 becomes -1.
    PutF32(0x0043da58, 1.0f);
    PutF32(0x0043da5c, 0.5f);
    Put32(0x0042991c, 100);
    Put32(0x0042994c, 40);
    // P in the formula above. Its third, 2, is the limit for scaling, and the last row sits
    // exactly on it to show that the comparison is strict.
    PutF32(game::kMachine0 + 2948, 6.0f);
    PutF32(game::kMachine0 + 84, k.y);
    PutF32(game::kMachine0 + 172, k.ground);
    PutF32(game::kMachine0 + 148, k.vy);
    PutF32(game::kMachine0 + 144, 6.0f);
    PutF32(game::kMachine0 + 152, -2.0f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kSoundAt);
    s.Add(game::kEnterState);
    Call(game::kLand9, {game::kMachine0, 0});
    ASSERT_EQ(s.Order(),
              k.sound ? (std::vector<u32>{game::kSoundAt, game::kEnterState}) : std::vector<u32>{game::kEnterState});
    if (k.sound) {
      const RecordedCall& snd = s.Calls(game::kSoundAt)[0];
      EXPECT_EQ(A(snd, 0), game::kMachine0);
      EXPECT_EQ(A(snd, 1), 5u);
      EXPECT_EQ(static_cast<i32>(A(snd, 2)), k.level);
      EXPECT_EQ(F12(snd), 40.0f);
    }
    EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 9u);
    EXPECT_EQ(GetF32(game::kMachine0 + 144), k.scaled ? 3.0f : 6.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 152), k.scaled ? -1.0f : -2.0f);
    // The two horizontal parts of the velocity may change; the vertical speed at +148, used for
    // both the level and the limit, must stay.
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 144, 4}, {game::kMachine0 + 152, 4}}), "");
  }
}

TEST(Landing, State10AlwaysScalesAndSoundsWhenHigh) {
  GuestTable table;
  AddGameRow(table, game::kLand10);
  table.Register();
  // Around the limit of y plus the margin, 10 + 0.5: below it at 10.25, equal at 10.5, which is
  // silent, and well below at 9.
  for (float ground : {10.25f, 10.5f, 9.0f}) {
    SCOPED_TRACE(ground);
    LayMachine();
    PutF32(0x0043da60, 0.5f);
    // Here the factor applies without a speed test, so 8 becomes 2 and 4 becomes 1 in the silent
    // row too.
    PutF32(0x0043da64, 0.25f);
    Put32(0x00429920, 33);
    Put32(0x00429950, -12);
    PutF32(game::kMachine0 + 84, 10.0f);
    PutF32(game::kMachine0 + 172, ground);
    PutF32(game::kMachine0 + 144, 8.0f);
    PutF32(game::kMachine0 + 152, 4.0f);
    StandIns s;
    s.Add(game::kSoundAt);
    s.Add(game::kEnterState);
    Call(game::kLand10, {game::kMachine0, 0});
    const bool sound = ground < 10.5f;
    ASSERT_EQ(s.Order(),
              sound ? (std::vector<u32>{game::kSoundAt, game::kEnterState}) : std::vector<u32>{game::kEnterState});
    if (sound) {
      const RecordedCall& snd = s.Calls(game::kSoundAt)[0];
      EXPECT_EQ(A(snd, 1), 4u);
      // Unlike the landing into state 9, the level goes through as stored and is not weighed by
      // the fall speed, which this test does not set.
      EXPECT_EQ(A(snd, 2), 33u);
      EXPECT_EQ(F12(snd), -12.0f);
    }
    EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 10u);
    EXPECT_EQ(GetF32(game::kMachine0 + 144), 2.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 152), 1.0f);
  }
}

}  // namespace
