// Tests of the timed braking state, the leave and transition routines and the two landings of the
// player machine (generated/guest/lifted_002/0013bfb0.cpp): the calls with their registers in
// order, the state entered, and the fields written and left alone.
#include <gtest/gtest.h>

#include <vector>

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

constexpr u32 kSetState = 0x0013F960, kDecelerate = 0x00140C58, kChannelStop = 0x00143670;
constexpr u32 kEquipmentOut = 0x00138FE0, kEquipmentAway = 0x00139030, kResetActions = 0x001407A8;
constexpr u32 kObjectMotion = 0x0013C4A8, kMotionFromRecord = 0x00127DF0, kMotionStart = 0x00128148;
constexpr u32 kSoundAt = 0x00143498;
constexpr u32 kTimedBrake = 0x0013D7D0, kLeave = 0x0013D8B0, kDestroyed = 0x0013D910;
constexpr u32 kLand9 = 0x0013D9A8, kLand10 = 0x0013DA80;

TEST(TimedBrake, CountsDownAndLeavesForState8BelowZero) {
  GuestTable table;
  AddGameRow(table, kTimedBrake);
  table.Register();
  struct Case {
    const char* name;
    i32 count;
    i32 left;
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
    PutF32(kMachine + 2984, 2.0f);  // a quarter: 0.5
    Put32(kMachine + 3304, static_cast<u32>(k.count));
    Put8(kMachine + 3309, 1);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    StandIns s;
    s.Add(kDecelerate);
    s.Add(kSetState);
    Call(kTimedBrake, {kMachine, 0});
    ASSERT_EQ(s.Order(), k.leaves ? (std::vector<u32>{kDecelerate, kSetState}) : std::vector<u32>{kDecelerate});
    EXPECT_EQ(A(s.Calls(kDecelerate)[0], 0), kMachine);
    EXPECT_EQ(F12(s.Calls(kDecelerate)[0]), 0.5f);
    if (k.leaves) {
      EXPECT_EQ(A(s.Calls(kSetState)[0], 0), kMachine);
      EXPECT_EQ(A(s.Calls(kSetState)[0], 1), 8u);
    }
    EXPECT_EQ(static_cast<i32>(Get32(kMachine + 3304)), k.left);
    EXPECT_EQ(Get8(kMachine + 3309), k.permit);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 3304, 4}, {kMachine + 3309, 1}}), "");
  }
}

TEST(SmallTransitions, ForwardTheirArgumentsAndEnterTheirStates) {
  GuestTable table;
  for (u32 f : {0x0013D838u, 0x0013D848u, 0x0013D850u, 0x0013D880u, 0x0013D908u, 0x0013D998u, 0x0013D9A0u}) {
    AddGameRow(table, f);
  }
  table.Register();
  struct Step {
    u32 callee;
    std::vector<u32> args;
  };
  struct Case {
    u32 f;
    std::vector<Step> calls;
  } cases[] = {
      {0x0013D838, {{kDecelerate, {kMachine}}}},
      {0x0013D848, {{kSetState, {kMachine, 0}}}},
      {0x0013D850, {{kEquipmentAway, {kMachine}}, {kSetState, {kMachine, 2}}}},
      {0x0013D880, {{kChannelStop, {kMachine, 4, 1}}, {kEquipmentOut, {kMachine}}}},
      {0x0013D908, {{kEquipmentOut, {kMachine}}}},
      {0x0013D998, {{kSetState, {kMachine, 3}}}},
      {0x0013D9A0, {{kSetState, {kMachine, 4}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.f);
    LayMachine();
    PutF32(kMachine + 2968, 0.75f);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    StandIns s;
    for (u32 a : {kDecelerate, kSetState, kEquipmentAway, kChannelStop, kEquipmentOut}) {
      s.Add(a, StandIns::Returns(a == kSetState ? 0x003c9000 : 0));
    }
    const GuestResult r = Call(k.f, {kMachine, 7});
    std::vector<u32> order;
    for (const Step& st : k.calls) order.push_back(st.callee);
    ASSERT_EQ(s.Order(), order);
    for (const Step& st : k.calls) {
      const RecordedCall& rc = s.Calls(st.callee)[0];
      for (size_t i = 0; i < st.args.size(); ++i) EXPECT_EQ(A(rc, static_cast<int>(i)), st.args[i]) << i;
    }
    if (k.f == 0x0013D838) {
      EXPECT_EQ(F12(s.Calls(kDecelerate)[0]), 0.75f);
    }
    if (k.calls.back().callee == kSetState) {
      EXPECT_EQ(static_cast<u32>(r.v0), 0x003c9000u) << "the new state's record is the result";
    }
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

TEST(LeaveRoutine, MotionZeroAndTheEquipmentUnlessState12) {
  GuestTable table;
  AddGameRow(table, kLeave);
  table.Register();
  for (u32 next : {12u, 0u, 8u, 13u}) {
    SCOPED_TRACE(next);
    LayMachine();
    StandIns s;
    s.Add(kObjectMotion);
    s.Add(kEquipmentOut);
    Call(kLeave, {kMachine, next});
    ASSERT_EQ(s.Order(), (next == 12 ? std::vector<u32>{kObjectMotion} : std::vector<u32>{kObjectMotion, kEquipmentOut}));
    const RecordedCall& mo = s.Calls(kObjectMotion)[0];
    EXPECT_EQ(A(mo, 0), kMachine);
    EXPECT_EQ(A(mo, 1), 0u);
    EXPECT_EQ(A(mo, 2), 120u);
    if (next != 12) {
      EXPECT_EQ(A(s.Calls(kEquipmentOut)[0], 0), kMachine);
    }
  }
}

TEST(Destruction, Motion48ByStateAndKindThenState19) {
  GuestTable table;
  AddGameRow(table, kDestroyed);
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
    Put8(kMachine + 1952, k.kind);
    StandIns s;
    // the reset may change the state: the index is read after it
    s.Add(kResetActions, [&](Context&) { Put16(kMachine + 12, k.state); });
    s.Add(kMotionFromRecord);
    s.Add(kMotionStart);
    s.Add(kSetState);
    Call(kDestroyed, {kMachine, 0});
    const u32 motion = k.from_record ? kMotionFromRecord : kMotionStart;
    ASSERT_EQ(s.Order(), (std::vector<u32>{kResetActions, motion, kSetState}));
    EXPECT_EQ(A(s.Calls(kResetActions)[0], 0), kMachine);
    EXPECT_EQ(A(s.Calls(kResetActions)[0], 1), 0u);
    const RecordedCall& mc = s.Calls(motion)[0];
    EXPECT_EQ(A(mc, 0), kModel);
    EXPECT_EQ(A(mc, 1), 48u);
    EXPECT_EQ(A(mc, 2), k.from_record ? 600u : 180u);
    if (!k.from_record) {
      EXPECT_EQ(A(mc, 3), 0u);
    }
    EXPECT_EQ(A(s.Calls(kSetState)[0], 1), 19u);
  }
}

// Landing into state 9. Sound level = int(float(L) x (2 x vy) / P); by hand for L = 100, P = 6:
// vy = 1.5 -> 50, vy = 3 -> 100. The velocity is scaled only when vy > P / 3 = 2.
TEST(Landing, State9SoundByFallSpeedAndScaledVelocity) {
  GuestTable table;
  AddGameRow(table, kLand9);
  table.Register();
  struct Case {
    const char* name;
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
    PutF32(0x0043da58, 1.0f);
    PutF32(0x0043da5c, 0.5f);
    Put32(0x0042991c, 100);
    Put32(0x0042994c, 40);
    PutF32(kMachine + 2948, 6.0f);
    PutF32(kMachine + 84, k.y);
    PutF32(kMachine + 172, k.ground);
    PutF32(kMachine + 148, k.vy);
    PutF32(kMachine + 144, 6.0f);
    PutF32(kMachine + 152, -2.0f);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    StandIns s;
    s.Add(kSoundAt);
    s.Add(kSetState);
    Call(kLand9, {kMachine, 0});
    ASSERT_EQ(s.Order(), k.sound ? (std::vector<u32>{kSoundAt, kSetState}) : std::vector<u32>{kSetState});
    if (k.sound) {
      const RecordedCall& snd = s.Calls(kSoundAt)[0];
      EXPECT_EQ(A(snd, 0), kMachine);
      EXPECT_EQ(A(snd, 1), 5u);
      EXPECT_EQ(static_cast<i32>(A(snd, 2)), k.level);
      EXPECT_EQ(F12(snd), 40.0f);
    }
    EXPECT_EQ(A(s.Calls(kSetState)[0], 1), 9u);
    EXPECT_EQ(GetF32(kMachine + 144), k.scaled ? 3.0f : 6.0f);
    EXPECT_EQ(GetF32(kMachine + 152), k.scaled ? -1.0f : -2.0f);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 144, 4}, {kMachine + 152, 4}}), "");
  }
}

TEST(Landing, State10AlwaysScalesAndSoundsWhenHigh) {
  GuestTable table;
  AddGameRow(table, kLand10);
  table.Register();
  for (float ground : {10.25f, 10.5f, 9.0f}) {
    SCOPED_TRACE(ground);
    LayMachine();
    PutF32(0x0043da60, 0.5f);
    PutF32(0x0043da64, 0.25f);
    Put32(0x00429920, 33);
    Put32(0x00429950, -12);
    PutF32(kMachine + 84, 10.0f);
    PutF32(kMachine + 172, ground);
    PutF32(kMachine + 144, 8.0f);
    PutF32(kMachine + 152, 4.0f);
    StandIns s;
    s.Add(kSoundAt);
    s.Add(kSetState);
    Call(kLand10, {kMachine, 0});
    const bool sound = ground < 10.5f;
    ASSERT_EQ(s.Order(), sound ? (std::vector<u32>{kSoundAt, kSetState}) : std::vector<u32>{kSetState});
    if (sound) {
      const RecordedCall& snd = s.Calls(kSoundAt)[0];
      EXPECT_EQ(A(snd, 1), 4u);
      EXPECT_EQ(A(snd, 2), 33u);
      EXPECT_EQ(F12(snd), -12.0f);
    }
    EXPECT_EQ(A(s.Calls(kSetState)[0], 1), 10u);
    EXPECT_EQ(GetF32(kMachine + 144), 2.0f);
    EXPECT_EQ(GetF32(kMachine + 152), 1.0f);
  }
}

}  // namespace
