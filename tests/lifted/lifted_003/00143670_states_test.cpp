// Tests of the stand and move action-state routines (generated/guest/lifted_003/00143670.cpp):
// the motion starts, the part blend override by class and part count, the parameters read from
// the current machine (a different record from a0 here, so a slip shows), the turn, acceleration
// and braking calls with their registers, and the transition to state 8.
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

// kMachine is what the routines get in a0, while kCurrent is reached only through the pointer at
// game::kCurrentMachine.
constexpr u32 kMachine = 0x00600000, kCurrent = 0x00610000, kMachineSize = 14560;
constexpr u32 kParts = 0x00620000, kModel = 0x00630000, kKind = 0x00631000;

// The machine in a0 and the current machine (the parameters), with distinct values.
void PutMachines(u8 klass, u16 part_count, bool blending) {
  Poison(kMachine, kMachineSize, 0);
  Poison(kCurrent, kMachineSize, 0);
  // The values 91 to 95 are decoys at the offsets where the current machine holds the real
  // parameters. A routine that read them through a0 would brake with 94 instead of 4.5.
  PutRecord(kMachine, {U8(1952, klass), U32(3140, kModel), U32(3144, kParts), U16(26, 0x40),
                       F32(2924, 91), F32(2928, 92), F32(2964, 93), F32(2968, 94), F32(2972, 95)});
  PutRecord(kCurrent, {U32(1984, kKind), F32(2924, 1.5f), F32(2928, 2.5f), F32(2964, 3.5f), F32(2968, 4.5f),
                       F32(2972, 5.5f), F32(2976, 6.5f)});
  Put16(kModel + 4, part_count);
  Poison(kParts, 40 * 256);
  // Part 2 alone decides whether a blend is running: its words at +192 and +196 are 3 and 10 while
  // it runs, and 3 and 3 once it has finished. Parts are 256 bytes each.
  Put32(kParts + 2 * 256 + 192, 3);
  Put32(kParts + 2 * 256 + 196, blending ? 10 : 3);
  // The three lengths are 16-bit and signed. The first is -10 so that a zero-extending read, which
  // would give 65526, shows up in the part it is written to.
  PutRecord(kKind, {U16(0, 0xFFF6), U16(2, 33), U16(4, 44)});  // -10, 33, 44
  Put32(game::kCurrentMachine, kCurrent);
  // Each entry of the direction table is 100 plus its index, so the motion number passed on tells
  // which entry was read: 103 is entry 3.
  for (u32 d = 0; d < 9; ++d) Put32(0x003C8340 + 4 * d, 100 + d);
}

struct BlendCase {
  const char* name;
  u8 klass;
  u16 parts;
  bool blending;
  std::vector<std::pair<u32, u32>> written;  // part, blend length
  size_t passes;
};

// Parts 1, 3 and 22 are written in every running blend, while class 2 adds part 21 and a loop from
// part 23 up to the one before the last. With 24 parts the loop would end at 22 and does not run,
// 25 parts give part 23 alone, and 27 give 23 to 25. Class 1 with 30 parts gets no such extras.
std::vector<BlendCase> BlendCases() {
  const u32 minus10 = 0xFFFFFFF6;
  return {
      {"blend finished: nothing written", 2, 30, false, {}, 0},
      {"class 1: parts 1, 3 and 22", 1, 30, true, {{1, 33}, {3, minus10}, {22, 44}}, 0},
      {"class 2, 24 parts: part 21 but no loop", 2, 24, true, {{1, 33}, {3, minus10}, {21, 33}, {22, 44}}, 0},
      {"class 2, 25 parts: part 23 alone", 2, 25, true, {{1, 33}, {3, minus10}, {21, 33}, {22, 44}, {23, 33}}, 1},
      {"class 2, 27 parts: 23..25, never the last",
       2,
       27,
       true,
       {{1, 33}, {3, minus10}, {21, 33}, {22, 44}, {23, 33}, {24, 33}, {25, 33}},
       3},
  };
}

// The part array as it must be after the call: what it held before with the blend lengths of
// the case written, and nothing else.
std::vector<u8> PartsAfter(const BlendCase& k) {
  // This reads guest memory as it stands, so it has to be called after PutMachines and before the
  // routine under test. Called later, it would take the routine's own writes as expected values.
  std::vector<u8> bytes = GetBytes(kParts, 40 * 256);
  for (const auto& [part, length] : k.written) {
    // The length is laid low byte first, as the guest stores words: 33 becomes 21 00 00 00, and
    // -10 becomes F6 FF FF FF.
    for (u32 b = 0; b < 4; ++b) bytes[256 * part + 196 + b] = static_cast<u8>(length >> (8 * b));
  }
  return bytes;
}

TEST(StandState, PlaysMotionZeroOverridesBlendsAndBrakesByTheCurrentMachine) {
  GuestTable table;
  AddGameRow(table, 0x001439A8);
  table.Register();
  for (const BlendCase& k : BlendCases()) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMotionStart);
    // Both result registers get a recognisable value, because the braking routine is the last
    // thing the stand state runs and its results must reach the caller untouched.
    s.Add(game::kDecelerate, [](Context& c) {
      c.gpr[lifted::kV0] = 0x55;
      c.fpr[0] = 0x3F800000;
    });
    PutMachines(k.klass, k.parts, k.blending);
    const std::vector<u8> parts = PartsAfter(k);
    Context ctx = NewGuestContext();
    // The 7 in a1 must have no effect: the motion started is 0 whatever the caller passes.
    SetArgs(ctx, {kMachine, 7});
    LoopHeads heads(ctx);
    CallGuest(ctx, 0x001439A8, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kDecelerate}));
    const RecordedCall& start = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(start.Arg(0), kModel);
    EXPECT_EQ(start.Arg(1), 0u);
    EXPECT_EQ(start.Arg(2), 120u);
    EXPECT_EQ(start.Arg(3), 0u);
    EXPECT_EQ(start.Ra(), 0x001439B8u);
    const RecordedCall& brake = s.Calls(game::kDecelerate)[0];
    EXPECT_EQ(brake.Arg(0), kMachine);
    EXPECT_EQ(brake.fpr[0], Bits(4.5f));
    EXPECT_EQ(brake.Ra(), kReturnSentinel) << "a tail call";
    // The stack pointer is back at its entry value when the braking starts, so the routine has
    // already released its frame. Together with the caller's return address this is what makes it
    // a tail call.
    EXPECT_EQ(brake.Sp(), kTestSp);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x55u);
    EXPECT_EQ(ctx.fpr[0], 0x3F800000u);
    EXPECT_EQ(GetBytes(kParts, 40 * 256), parts);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.passes, 0x001439A8u));
  }
}

TEST(MoveState, AcceleratesAlongTheHeldDirectionAndSetsTheMoveFlag) {
  GuestTable table;
  AddGameRow(table, 0x00143A70);
  table.Register();
  for (const BlendCase& k : BlendCases()) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMotionStart);
    s.Add(game::kTurn);
    s.Add(game::kAccelerate);
    PutMachines(k.klass, k.parts, k.blending);
    const std::vector<u8> parts = PartsAfter(k);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    // The upper half holds 5 so that a routine using the full word would index far past the nine
    // entries. Cut to 16 bits it is 3, which gives motion 103 below and 3 as the acceleration's
    // direction.
    SetArgs(ctx, {kMachine, 0x50003});  // direction 3 in the low 16 bits
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, 0x00143A70, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kTurn, game::kAccelerate}));
    const RecordedCall& start = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(start.Arg(0), kModel);
    EXPECT_EQ(start.Arg(1), 103u) << "entry 3 of the direction motions";
    EXPECT_EQ(start.Arg(2), 180u);
    EXPECT_EQ(start.Arg(3), 1u);
    const RecordedCall& turn = s.Calls(game::kTurn)[0];
    EXPECT_EQ(turn.Arg(0), kMachine);
    EXPECT_EQ(turn.fpr[0], Bits(1.5f));
    EXPECT_EQ(turn.fpr[1], Bits(2.5f));
    const RecordedCall& accel = s.Calls(game::kAccelerate)[0];
    EXPECT_EQ(accel.Arg(0), kMachine);
    EXPECT_EQ(accel.Arg(1), 3u);
    EXPECT_EQ(accel.fpr[0], Bits(3.5f));
    EXPECT_EQ(accel.fpr[1], Bits(5.5f));
    EXPECT_LT(start.Ra(), turn.Ra());
    EXPECT_LT(turn.Ra(), accel.Ra());
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{0x00143A80, 0x00143A88, 0x00143A90}));
    // Unlike the braking in the stand state, this call is made with a 16-byte frame still in
    // place, because the routine has work left afterwards: it sets bit 0 of the flags, turning
    // 0x40 into 0x41.
    EXPECT_EQ(accel.Sp(), kTestSp - 16);
    EXPECT_EQ(r.v0, 0x41u);
    EXPECT_EQ(Get16(kMachine + 26), 0x41u);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 26, 2}}), "");
    EXPECT_EQ(GetBytes(kParts, 40 * 256), parts);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.passes, 0x00143A70u));
  }
}

TEST(MoveState, NoDirectionPlaysEntryEightTurnsAndBrakes) {
  GuestTable table;
  AddGameRow(table, 0x00143A70);
  table.Register();
  StandIns s;
  s.Add(game::kMotionStart);
  s.Add(game::kTurn);
  s.Add(game::kDecelerate, StandIns::Returns(0x66));
  PutMachines(1, 30, false);
  MemorySnapshot snap({{kMachine, kMachineSize}});
  Context ctx = NewGuestContext();
  // Direction 8 means none held. It still has its own table entry, 108, and the turn still runs,
  // but braking takes the place of acceleration and the move flag is not set.
  SetArgs(ctx, {kMachine, 8});
  const GuestResult r = CallGuest(ctx, 0x00143A70, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kTurn, game::kDecelerate}));
  EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{0x00143A80, 0x00143A88, kReturnSentinel}));
  EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), 108u);
  EXPECT_EQ(s.Calls(game::kDecelerate)[0].Arg(0), kMachine);
  EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(4.5f));
  EXPECT_EQ(s.Calls(game::kDecelerate)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(r.v0, 0x66u);
  EXPECT_EQ(snap.Describe(), "") << "u16 +26 unchanged";
}

TEST(StateTransitions, EnterStateThreeIsATailCall) {
  GuestTable table;
  AddGameRow(table, 0x00143BA8);
  table.Register();
  StandIns s;
  s.Add(game::kEnterState, StandIns::ReturnsPair(0x1234, 0x5678));
  Context ctx = NewGuestContext();
  // The 99 is there to be replaced: the routine has to put 3 in a1 before it jumps, and both
  // result registers come back as the callee left them.
  SetArgs(ctx, {kMachine, 99});
  const GuestResult r = CallGuest(ctx, 0x00143BA8, Returns::kWordPair);
  ASSERT_EQ(s.Calls(game::kEnterState).size(), 1u);
  EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(0), kMachine);
  EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(game::kEnterState)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(r.v0, 0x1234u);
  EXPECT_EQ(r.v1, 0x5678u);
}

TEST(StateTransitions, RiseIntoStateEightUnlessCheckedOrLockedOut) {
  GuestTable table;
  AddGameRow(table, 0x00143BB0);
  table.Register();
  // The rise needs three things: the state 7 check returns 0, flag bit 2 is clear, and the
  // lock-out is not positive. 0xFFFB has all bits but bit 2 set, so no other flag matters. The
  // lock-out is signed: 0xFFF0 is -16 and does not block, while 1 does.
  struct Case {
    const char* name;
    u64 check;
    u16 flags;
    u16 lock;
    bool rises;
    u32 v0;
  } cases[] = {
      {"state 7 taken", 1, 0, 0, false, 1},
      {"state 7 taken, flag set too", Arg32(0x80000000), 4, 0, false, 1},
      {"flag bit 2", 0, 0x0004, 0, false, 0},
      {"lock-out of 1", 0, 0xFFFB, 1, false, 0},
      {"lock-out 0, other flag bits", 0, 0xFFFB, 0, true, 1},
      {"lock-out negative", 0, 0, 0xFFF0, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kEnterState7, StandIns::Returns(k.check));
    s.Add(game::kEnterState);
    PutMachines(1, 30, false);
    // These fields go in after PutMachines, which refills the record. The 7.0 at +148 must become
    // -6.5, the negated +2976 of the current machine, and must stay 7.0 when there is no rise.
    PutRecord(kMachine, {U16(16, k.flags), U16(234, k.lock), F32(148, 7.0f)});
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine});
    const GuestResult r = CallGuest(ctx, 0x00143BB0, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    ASSERT_EQ(s.Calls(game::kEnterState7).size(), 1u);
    EXPECT_EQ(s.Calls(game::kEnterState7)[0].Arg(0), kMachine);
    if (k.rises) {
      ASSERT_TRUE(CallsAre(s, {game::kEnterState7, game::kEnterState}));
      EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(0), kMachine);
      EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), 8u);
      EXPECT_GT(s.Calls(game::kEnterState)[0].Ra(), s.Calls(game::kEnterState7)[0].Ra());
      EXPECT_EQ(GetF32(kMachine + 148), -6.5f);
      EXPECT_EQ(snap.ChangesOutside({{kMachine + 148, 4}}), "");
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kEnterState7}));
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

}  // namespace
