// Tests of the per-frame routines of the motion, turning, movement and timed-hold states
// (generated/guest/lifted_002/0013bfb0.cpp): the calls they make with their registers and float
// arguments in order, the phase and flag fields they write, and when they return to state 0.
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

// Tuning values of the current machine, distinct so that each argument shows where it came from.
void LayTuning(u32 m = game::kMachine0) {
  // The +2924 and +2928 pair is the turn's acceleration and limit in most states; the motion 75
  // state uses +2932 and +2936 instead.
  PutF32(m + 2924, 0.25f);
  PutF32(m + 2928, 2.0f);
  PutF32(m + 2932, 0.5f);
  PutF32(m + 2936, 3.0f);
  // The vertical movement takes these two in reverse order: 0.125 from +2952 first, then 6.0 from
  // +2948.
  PutF32(m + 2948, 6.0f);
  PutF32(m + 2952, 0.125f);
  PutF32(m + 2968, 1.5f);
  PutF32(m + 2976, 0.75f);
  PutF32(m + 2980, 5.0f);
  PutF32(m + 3000, 4.0f);
  PutF32(m + 3004, 1.0f);
  PutF32(m + 3008, 9.0f);
}

// The one answer done serves both finished tests, kMotionDone and kChannel0Finished, so only the
// recorded order shows which of them a routine asked. By default nothing is finished and no turn
// is under way.
void AddAll(StandIns& s, StandIns::Behaviour done = StandIns::Returns(0),
            StandIns::Behaviour start = StandIns::Returns(0), StandIns::Behaviour turn = StandIns::Returns(0)) {
  s.Add(game::kMotionStart, start);
  s.Add(game::kMotionDone, done);
  s.Add(game::kChannel0Finished, done);
  s.Add(game::kEnterState);
  s.Add(game::kDecelerate);
  s.Add(game::kTurn, turn);
  s.Add(game::kAccelerate);
  s.Add(game::kVerticalToward);
  s.Add(game::kVibrate);
  s.Add(game::kStepDown);
  s.Add(game::kRequestStateBit1);
}

// The 1.5 is the value LayTuning puts at +2968, so a test has to lay the tuning before using this
// check.
void ExpectDecel(const RecordedCall& r) {
  EXPECT_EQ(A(r, 0), game::kMachine0);
  EXPECT_EQ(F12(r), 1.5f);
}
void ExpectTurn(const RecordedCall& r, float accel, float limit) {
  EXPECT_EQ(A(r, 0), game::kMachine0);
  EXPECT_EQ(F12(r), accel);
  EXPECT_EQ(F13(r), limit);
}
// A() compares the low 32 bits of a register. A negative blend is therefore written as 0xFFFFFFFF
// here, and the full 64-bit sign extension needs a check of its own through Arg().
void ExpectStart(const RecordedCall& r, u32 motion, u32 blend, u32 loop) {
  EXPECT_EQ(A(r, 0), kModel);
  EXPECT_EQ(A(r, 1), motion);
  EXPECT_EQ(A(r, 2), blend);
  EXPECT_EQ(A(r, 3), loop);
}

TEST(MotionStates, Motion38StartsFromTheSecondFrameWithThreePartBlends) {
  GuestTable table;
  AddGameRow(table, 0x0013D2E8);
  table.Register();
  struct Case {
    const char* name;
    // Signed frame count at +3300. The motion starts only above 0, so the -2 row would catch a
    // test for nonzero or an unsigned comparison.
    i32 frames;
    u32 done;
  } cases[] = {{"first frame, channel busy", 0, 0}, {"first frame, channel done", 0, 1},
               {"later frame, busy", 3, 0}, {"later frame, done", 1, 1}, {"negative frames", -2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    LayTuning();
    // A bit set beforehand shows that the routine ORs its flag in: 0x0100 has to become 0x0101,
    // not 1.
    Put16(game::kMachine0 + 26, 0x0100);
    Put32(game::kMachine0 + 3300, static_cast<u32>(k.frames));
    // Four signed 16-bit blend entries. The one at +12 goes with the motion start, while +14, +16
    // and +18 go to parts 3, 1 and 22 as 32-bit words, so 0x8000 arrives as 0xFFFF8000.
    Put16(kBlend + 12, 0xFFFF);  // -1
    Put16(kBlend + 14, 7);
    Put16(kBlend + 16, 0x8000);  // -32768
    Put16(kBlend + 18, 12);
    // Watching all 30 parts makes a blend written to the wrong part fail the case.
    MemorySnapshot snap({{game::kMachine0, kMachineSize}, {kParts, 30 * 256}});
    StandIns s;
    AddAll(s, StandIns::Returns(k.done));
    Call(0x0013D2E8, {game::kMachine0, 0});
    std::vector<u32> order = {game::kDecelerate, game::kTurn};
    if (k.frames > 0) order.push_back(game::kMotionStart);
    // The finished test runs on every call, even on the first frame before any motion was started,
    // so a channel that is already done ends the state at once.
    order.push_back(game::kChannel0Finished);
    if (k.done) order.push_back(game::kEnterState);
    ASSERT_EQ(s.Order(), order);
    ExpectDecel(s.Calls(game::kDecelerate)[0]);
    ExpectTurn(s.Calls(game::kTurn)[0], 0.25f, 2.0f);
    EXPECT_EQ(A(s.Calls(game::kChannel0Finished)[0], 0), kModel);
    EXPECT_EQ(Get16(game::kMachine0 + 26), 0x0101);
    if (k.frames > 0) {
      ExpectStart(s.Calls(game::kMotionStart)[0], 38, 0xFFFFFFFF, 0);
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(2), ~u64{0}) << "blend entry sign-extended";
      EXPECT_EQ(Get32(kParts + 3 * 256 + 196), 7u);
      EXPECT_EQ(Get32(kParts + 1 * 256 + 196), 0xFFFF8000u);
      EXPECT_EQ(Get32(kParts + 22 * 256 + 196), 12u);
      EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 26, 2}, {kParts + 256 + 196, 4}, {kParts + 3 * 256 + 196, 4},
                                     {kParts + 22 * 256 + 196, 4}}),
                "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 26, 2}}), "");
    }
    if (k.done) {
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 0), game::kMachine0);
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 0u);
    }
  }
}

TEST(MotionStates, VibrationThenMotion51ThenState0) {
  GuestTable table;
  AddGameRow(table, 0x0013D3A0);
  table.Register();
  struct Case {
    const char* name;
    // Phase 0 moves to 1 and goes straight on into phase 1's work. If the motion start answers
    // nonzero there, the phase reaches 2 within the same call.
    u16 phase;
    u32 blend_done, motion_done;
    std::vector<u32> order;
    // After phase 2 has finished the field still reads 2, because entering state 0 is only
    // recorded here and changes nothing.
    u16 phase_after;
  } cases[] = {
      {"phase 0 goes on into phase 1", 0, 0, 0, {game::kDecelerate, game::kVibrate, game::kMotionStart}, 1},
      {"phase 0 with the blend complete at once", 0, 1, 0, {game::kDecelerate, game::kVibrate, game::kMotionStart}, 2},
      {"phase 1 blending", 1, 0, 0, {game::kDecelerate, game::kMotionStart}, 1},
      {"phase 1 blend complete", 1, 1, 0, {game::kDecelerate, game::kMotionStart}, 2},
      {"phase 2 not finished", 2, 0, 0, {game::kDecelerate, game::kMotionDone}, 2},
      {"phase 2 finished", 2, 0, 1, {game::kDecelerate, game::kMotionDone, game::kEnterState}, 2},
      {"phase 3 does nothing more", 3, 1, 1, {game::kDecelerate}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    LayTuning();
    Put16(game::kMachine0 + 3296, k.phase);
    // The byte starts at 1 and must be 0 after every phase, including phase 3, which otherwise
    // only decelerates.
    Put8(game::kMachine0 + 3309, 1);
    // 0xFFF0 is -16 as a signed 16-bit value, hence the 0xFFFFFFF0 expected for the blend of
    // motion 51.
    Put16(kBlend + 20, 0xFFF0);
    PutF32(0x004290ac, 300.75f);   // 300 -> low byte 0x2c
    PutF32(0x004290b0, 40000.5f);  // 40000 -> 0x9c40, sign-extended
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kMotionStart, StandIns::Returns(k.blend_done));
    s.Add(game::kMotionDone, StandIns::Returns(k.motion_done));
    s.Add(game::kEnterState);
    s.Add(game::kDecelerate);
    s.Add(game::kVibrate);
    Call(0x0013D3A0, {game::kMachine0, 0});
    ASSERT_EQ(s.Order(), k.order);
    ExpectDecel(s.Calls(game::kDecelerate)[0]);
    EXPECT_EQ(Get8(game::kMachine0 + 3309), 0);
    EXPECT_EQ(Get16(game::kMachine0 + 26), 1);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), k.phase_after);
    EXPECT_EQ(
        snap.ChangesOutside({{game::kMachine0 + 26, 2}, {game::kMachine0 + 3296, 2}, {game::kMachine0 + 3309, 1}}), "");
    if (!s.Calls(game::kVibrate).empty()) {
      const RecordedCall& v = s.Calls(game::kVibrate)[0];
      EXPECT_EQ(A(v, 0), game::kMachine0);
      // The floats are truncated, not rounded, and then narrowed differently: 300 keeps its low
      // byte, 300 - 256 = 44 = 0x2C, and 40000 is read as signed 16 bits, 40000 - 65536 = -25536.
      EXPECT_EQ(v.Arg(1), 0x2Cu);
      EXPECT_EQ(v.Arg(2), static_cast<u64>(i64{-25536}));
    }
    if (!s.Calls(game::kMotionStart).empty()) ExpectStart(s.Calls(game::kMotionStart)[0], 51, 0xFFFFFFF0, 0);
    if (!s.Calls(game::kMotionDone).empty()) {
      EXPECT_EQ(A(s.Calls(game::kMotionDone)[0], 0), kModel);
      EXPECT_EQ(A(s.Calls(game::kMotionDone)[0], 1), 51u);
    }
  }
}

TEST(MotionStates, Motion75OnceThenHoldTurning) {
  GuestTable table;
  AddGameRow(table, 0x0013D4B0);
  // The second routine runs as game code too, so its motion start and finished test appear in the
  // order recorded for the first.
  AddGameRow(table, 0x0013D528);
  table.Register();
  struct Case {
    const char* name;
    u16 phase;
    // Any nonzero answer from the turn sets flag 0x4, so 255 counts just as 1 does.
    u32 turning, done;
    u16 phase_after, flags_after;
  } cases[] = {{"turning, motion running", 0, 1, 0, 0, 0x4}, {"no turn, motion done", 0, 0, 1, 1, 0},
               {"turn of 255 (left)", 0, 255, 0, 0, 0x4}, {"held phase", 1, 0, 1, 1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    LayTuning();
    Put16(game::kMachine0 + 3296, k.phase);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    // The motion start answers 0 throughout, yet the phase still moves to 1 in the second row. It
    // follows the finished test and not the start's answer.
    AddAll(s, StandIns::Returns(k.done), StandIns::Returns(0), StandIns::Returns(k.turning));
    Call(0x0013D4B0, {game::kMachine0, 0});
    if (k.phase == 0) {
      ASSERT_EQ(s.Order(),
                (std::vector<u32>{game::kTurn, game::kDecelerate, game::kMotionStart, game::kChannel0Finished}));
      ExpectStart(s.Calls(game::kMotionStart)[0], 75, 30, 0);
    } else {
      // Once held, the motion is neither started again nor tested, although the finished test
      // would answer 1. Turning and slowing go on.
      ASSERT_EQ(s.Order(), (std::vector<u32>{game::kTurn, game::kDecelerate}));
    }
    ExpectTurn(s.Calls(game::kTurn)[0], 0.5f, 3.0f);
    ExpectDecel(s.Calls(game::kDecelerate)[0]);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), k.phase_after);
    EXPECT_EQ(Get16(game::kMachine0 + 26), k.flags_after);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 26, 2}, {game::kMachine0 + 3296, 2}}), "");
  }
}

TEST(MotionStates, Motion75RoutineAnswersTheFinishedTest) {
  GuestTable table;
  AddGameRow(table, 0x0013D528);
  table.Register();
  // The 7 shows that the answer is passed through as it is, without being reduced to 0 or 1.
  for (u32 done : {0u, 1u, 7u}) {
    LayMachine();
    StandIns s;
    AddAll(s, StandIns::Returns(done));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    const GuestResult r = CallGuest(ctx, 0x0013D528);
    EXPECT_EQ(r.v0, done);
    EXPECT_EQ(s.Order(), (std::vector<u32>{game::kMotionStart, game::kChannel0Finished}));
  }
}

TEST(MotionStates, FollowOnMotionByWhatPart1Shows) {
  GuestTable table;
  AddGameRow(table, 0x0013D568);
  AddGameRow(table, 0x0013D5E0);
  table.Register();
  struct Case {
    // Three motions have a successor: 56 leads to 57, 58 to 59 and 75 to 76. Any other value
    // tried, including the successors 57 and 59, gives motion 0.
    u8 shown;
    u32 next;
  } cases[] = {{58, 59}, {75, 76}, {56, 57}, {57, 0}, {59, 0}, {255, 0}, {0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown);
    LayMachine();
    LayTuning();
    Put8(kParts + 256 + 185, k.shown);
    Put8(kParts + 185, 58);  // part 0 is not the one read
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    // Finished is answered with 1 on purpose. Phase 0 must still not ask for it or enter state 0,
    // since that belongs to the next call, in phase 1.
    AddAll(s, StandIns::Returns(1));
    Call(0x0013D568, {game::kMachine0, 0});
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kTurn, game::kMotionStart}));
    ExpectTurn(s.Calls(game::kTurn)[0], 0.25f, 2.0f);
    ExpectStart(s.Calls(game::kMotionStart)[0], k.next, 30, 0);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), 1);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3296, 2}}), "");
  }
  // Phase 1 only waits: the motion is not started again, and the phase stays 1 whether or not the
  // channel is done.
  for (u32 done : {0u, 1u}) {
    LayMachine();
    LayTuning();
    Put16(game::kMachine0 + 3296, 1);
    StandIns s;
    AddAll(s, StandIns::Returns(done));
    Call(0x0013D568, {game::kMachine0, 0});
    std::vector<u32> order = {game::kTurn, game::kChannel0Finished};
    if (done) order.push_back(game::kEnterState);
    EXPECT_EQ(s.Order(), order);
    EXPECT_EQ(Get16(game::kMachine0 + 3296), 1);
  }
}

TEST(MotionStates, MovementInTheInputDirection) {
  GuestTable table;
  AddGameRow(table, 0x0013D650);
  table.Register();
  struct Case {
    const char* name;
    u32 d;
    u16 phase;
    u16 held;
    float accel;
  } cases[] = {{"forward, first frame", 0, 0, 0x0000, 4.0f}, {"back-right, later frame", 7, 1, 0x0010, 1.0f},
               {"none (code 8), first frame, descending", 8, 0, 0x0020, 4.0f},
               {"left, phase 5", 3, 5, 0x0060, 1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    LayTuning();
    // Two tables of nine 16-bit entries, indexed by the direction code 0 to 8. Different bases
    // keep them apart: code 7 must give motion 107 and an acceleration argument of 27.
    for (u32 i = 0; i < 9; ++i) {
      Put16(0x003c7ed0 + 2 * i, static_cast<u16>(100 + i));
      Put16(0x003c7ee8 + 2 * i, static_cast<u16>(20 + i));
    }
    Put16(game::kMachine0 + 3296, k.phase);
    Put16(game::kMachine0 + 180, k.held);
    // This is the mask tested against the held buttons at +180. 0x0010 misses it and takes the
    // ordinary vertical movement, while 0x0020 and 0x0060 both hit it and step down.
    Put16(game::kMachine0 + 1850, 0x0020);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    AddAll(s);
    Call(0x0013D650, {game::kMachine0, k.d});
    const bool down = (k.held & 0x20) != 0;
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kTurn, game::kMotionStart, game::kAccelerate,
                                           down ? game::kStepDown : game::kVerticalToward}));
    ExpectTurn(s.Calls(game::kTurn)[0], 0.25f, 2.0f);
    ExpectStart(s.Calls(game::kMotionStart)[0], 100 + k.d, 300, 1);
    const RecordedCall& a = s.Calls(game::kAccelerate)[0];
    EXPECT_EQ(A(a, 0), game::kMachine0);
    EXPECT_EQ(A(a, 1), 20 + k.d);
    // The larger value, 4.0 from +3000, applies only in phase 0. Later frames use 1.0 from +3004,
    // with the same limit of 9.0.
    EXPECT_EQ(F12(a), k.accel);
    EXPECT_EQ(F13(a), 9.0f);
    if (down) {
      // The step down works on the field at machine + 148 instead of the machine itself, and takes
      // the tuning values 0.75 and 5.0 negated.
      EXPECT_EQ(A(s.Calls(game::kStepDown)[0], 0), game::kMachine0 + 148);
      EXPECT_EQ(F12(s.Calls(game::kStepDown)[0]), -0.75f);
      EXPECT_EQ(F13(s.Calls(game::kStepDown)[0]), -5.0f);
    } else {
      EXPECT_EQ(A(s.Calls(game::kVerticalToward)[0], 0), game::kMachine0);
      EXPECT_EQ(F12(s.Calls(game::kVerticalToward)[0]), 0.125f);
      EXPECT_EQ(F13(s.Calls(game::kVerticalToward)[0]), 6.0f);
    }
    // Only phase 0 advances. Phase 5 stays 5, so the routine does not simply store 1.
    EXPECT_EQ(Get16(game::kMachine0 + 3296), k.phase == 0 ? 1 : k.phase);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3296, 2}}), "");
  }
}

TEST(MotionStates, TimedHoldCountsDownToState0) {
  GuestTable table;
  AddGameRow(table, 0x0013D778);
  table.Register();
  struct Case {
    // The count drops by one first and the state ends when the result is negative: 1 becomes 0 and
    // still holds, 0 becomes -1 and ends.
    i32 count;
    bool ends;
  } cases[] = {{2, false}, {1, false}, {0, true}, {-5, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    LayMachine();
    LayTuning();
    Put32(game::kMachine0 + 3304, static_cast<u32>(k.count));
    Put8(game::kMachine0 + 3309, 1);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    AddAll(s);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    const GuestResult r = CallGuest(ctx, 0x0013D778);
    // The lowered count is stored even when the state ends, without stopping at zero: -5 becomes
    // -6.
    EXPECT_EQ(Get32(game::kMachine0 + 3304), static_cast<u32>(k.count - 1));
    if (k.ends) {
      EXPECT_EQ(s.Order(), (std::vector<u32>{game::kDecelerate, game::kEnterState}));
      // The byte at +3309 is cleared only while the hold goes on; on the ending call it keeps its
      // 1.
      EXPECT_EQ(Get8(game::kMachine0 + 3309), 1);
    } else {
      EXPECT_EQ(s.Order(), (std::vector<u32>{game::kDecelerate}));
      EXPECT_EQ(Get8(game::kMachine0 + 3309), 0);
      EXPECT_EQ(r.v0, static_cast<u64>(k.count - 1));
    }
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3304, 4}, {game::kMachine0 + 3309, 1}}), "");
  }
}

TEST(MotionStates, TheTwoRoutinesThatAnswerOne) {
  GuestTable table;
  AddGameRow(table, 0x0013D750);
  AddGameRow(table, 0x0013D770);
  table.Register();
  LayMachine();
  StandIns s;
  // 0x55 differs from 1, so the first routine has to set its own answer and cannot be passing this
  // one on.
  s.Add(game::kRequestStateBit1, StandIns::Returns(0x55));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  EXPECT_EQ(CallGuest(ctx, 0x0013D750, Returns::kWord).v0, 1u);
  ASSERT_EQ(s.Calls(game::kRequestStateBit1).size(), 1u);
  EXPECT_EQ(A(s.Calls(game::kRequestStateBit1)[0], 0), game::kMachine0);
  // Taken after the first routine has run, so it judges the second one alone, which may change
  // nothing in the machine.
  MemorySnapshot snap({{game::kMachine0, kMachineSize}});
  Context ctx2 = NewGuestContext();
  SetArgs(ctx2, {game::kMachine0});
  EXPECT_EQ(CallGuest(ctx2, 0x0013D770, Returns::kWord).v0, 1u);
  EXPECT_EQ(snap.Describe(), "");
  // The recorder is still in place, so a count that stays at 1 shows the second routine makes no
  // request.
  EXPECT_EQ(s.Calls(game::kRequestStateBit1).size(), 1u);
}

}  // namespace
