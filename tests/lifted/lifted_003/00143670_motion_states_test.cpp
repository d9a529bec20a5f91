// Tests of the directional motion states, the key-hit sound, the root-motion step, the
// action-state switches and tests, and the second set of stand, turn and move states
// (generated/guest/lifted_003/00143670.cpp), with stand-ins for every callee. The parameters
// come from a current machine that is not a0, so a read from the wrong record shows.
#include <gtest/gtest.h>

#include <cstring>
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

// The regions are spaced so that none overlaps another: a machine record takes 14560 bytes
// (0x38E0) of its 0x10000 slot, and the 40 parts take 0x2800 bytes of theirs.
constexpr u32 kMachine = 0x00600000, kCurrent = 0x00610000, kMachineSize = 14560;
constexpr u32 kParts = 0x00620000, kModel = 0x00630000, kKind = 0x00631000;
// Parts are 256 bytes apart, so part 22 starts 0x1600 bytes into the array.
constexpr u32 kPart22 = kParts + 22 * 256;
constexpr u32 kRootStep = 0x00144A40, kKeySound = 0x001448D8;

// Rebuilds the shared fixture from scratch. Call it before a test writes its own fields, because
// the fills wipe both machine records and the part array.
void PutMachines() {
  Poison(kMachine, kMachineSize, 0);
  Poison(kCurrent, kMachineSize, 0);
  // Bit 0x40 at offset 26 is planted so that a handler must OR its own bit in: 0x41 passes, a
  // plain store of 1 does not. The 91 to 98 floats are decoys that no test expects to see.
  PutRecord(kMachine, {U32(3140, kModel), U32(3144, kParts), U16(26, 0x40), F32(2924, 91), F32(2928, 92),
                       F32(2976, 96), F32(2984, 97), F32(2988, 98), F32(168, 0.75f)});
  // These are the speeds the tests do expect: 1.5 and 2.5 go to the turn call, 6.5 is the rise
  // speed, 10.0 and 5.5 go to the acceleration, and braking uses a quarter of 10.0.
  PutRecord(kCurrent, {U32(1984, kKind), F32(2924, 1.5f), F32(2928, 2.5f), F32(2976, 6.5f), F32(2984, 10.0f),
                       F32(2988, 5.5f)});
  Poison(kParts, 40 * 256);
  // The first entry is negative so that sign extension is tested: as a 32-bit length it must
  // become 0xFFFFFFF6, not 0x0000FFF6.
  PutRecord(kKind, {U16(0, 0xFFF6), U16(2, 33), U16(4, 44)});  // -10, 33, 44
  Put32(game::kCurrentMachine, kCurrent);
}

// ---- the directional one-shot state ----

TEST(OneShotState, FirstFrameStartsTheMotionAndMovesToPhaseOne) {
  GuestTable table;
  AddGameRow(table, 0x001445C0);
  table.Register();
  // Code 8 is run beside an ordinary direction because it is the one that must leave bit 0 at
  // offset 26 clear.
  for (u32 code : {2u, 8u}) {
    SCOPED_TRACE(code);
    StandIns s;
    s.Add(game::kMotionStart, StandIns::Returns(0x77));
    PutMachines();
    // Each of the nine byte entries differs, so the motion number shows which index was used: code
    // 2 gives 42 and code 8 gives 48.
    for (u32 d = 0; d < 9; ++d) Put8(0x003C8688 + d, static_cast<u8>(40 + d));
    // Starts at 1 so that the check for 0 below proves a store was made.
    PutRecord(kMachine, {U8(3309, 1)});
    MemorySnapshot snap({{kMachine, kMachineSize}, {kParts, 40 * 256}});
    Context ctx = NewGuestContext();
    // The extra 0x30000 must be dropped before the table lookup; used whole, it would index far
    // past the nine entries.
    SetArgs(ctx, {kMachine, 0x30000 | code});
    const GuestResult r = CallGuest(ctx, 0x001445C0, Returns::kWordPair);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStart}));
    const RecordedCall& start = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(start.Arg(0), kModel);
    EXPECT_EQ(start.Arg(1), 40 + code);
    EXPECT_EQ(start.Arg(2), 8u);
    EXPECT_EQ(start.Arg(3), 0u);
    // The start's result is still in v0 on return, while v1 holds the new phase.
    EXPECT_EQ(r.v0, 0x77u);
    EXPECT_EQ(r.v1, 1u);
    EXPECT_EQ(Get32(kMachine + 3336), 40 + code);
    EXPECT_EQ(Get16(kMachine + 3296), 1u);
    EXPECT_EQ(Get8(kMachine + 3309), 0u);
    EXPECT_EQ(Get16(kMachine + 26), code == 8 ? 0x40u : 0x41u);
    // The listed ranges are the allowed writes. An empty result means that nothing else in the
    // machine or in the parts changed.
    EXPECT_EQ(snap.ChangesOutside(
                  {{kMachine + 26, 2}, {kMachine + 3296, 2}, {kMachine + 3309, 1}, {kMachine + 3336, 4}}),
              "");
  }
}

TEST(OneShotState, LaterFramesFollowTheCounterOpenTheGateAndEndTheState) {
  GuestTable table;
  AddGameRow(table, 0x001445C0);
  table.Register();
  // The state ends when the counter reaches the frame count less one: 0 with 1 frame and 19 with
  // 20 end it, 0 with 2 does not. A zero pending state then falls back to state 3. The gate is 1
  // from counter 7 on and 0 below that.
  struct Case {
    const char* name;
    // Signed, because -4 must count as before the gate; taken as unsigned it would be past both
    // limits.
    i32 counter;
    u16 frames;  // part 22's frame count
    u16 pending;
    u32 next;    // the tail call
    u32 state;   // a1 of the state change
    u8 gate;
  } cases[] = {
      {"frame count 1 ends at once", 0, 1, 0, game::kEnterState, 3, 0},
      {"frame count 2: a velocity step", 0, 2, 0, kRootStep, 0, 0},
      {"counter 6 keeps the gate shut", 6, 20, 0, kRootStep, 0, 0},
      {"counter 7 opens it", 7, 20, 0, kRootStep, 0, 1},
      {"the last frame enters the pending state", 19, 20, 5, game::kEnterState, 5, 1},
      {"a negative counter", -4, 20, 0, kRootStep, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMotionStartAt);
    s.Add(kRootStep);
    s.Add(game::kEnterState);
    PutMachines();
    Put8(0x003C8688 + 4, 44);
    // Phase 1 selects the later-frame path. The gate byte starts at 1, so the rows that expect 0
    // show that it is written shut, not just left alone.
    PutRecord(kMachine, {U16(3296, 1), U32(3300, static_cast<u32>(k.counter)), U16(3298, k.pending), U8(3309, 1)});
    Put16(kPart22 + 190, k.frames);
    Put8(kPart22 + 185, 44);
    Put32(kPart22 + 196, 44);  // the same motion with the kind entry's length: no override
    MemorySnapshot snap({{kMachine, kMachineSize}, {kParts, 40 * 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, 4});
    CallGuest(ctx, 0x001445C0);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStartAt, k.next}));
    const RecordedCall& start = s.Calls(game::kMotionStartAt)[0];
    EXPECT_EQ(start.Arg(0), kModel);
    EXPECT_EQ(start.Arg(1), 44u);
    // The counter is handed on as the start frame, with -4 kept as its 32-bit pattern.
    EXPECT_EQ(start.Arg(2), Arg32(static_cast<u32>(k.counter)));
    EXPECT_EQ(start.Arg(3), 15u);
    EXPECT_EQ(start.Arg(4), 0u) << "t0";
    const RecordedCall& tail = s.Calls(k.next)[0];
    EXPECT_EQ(tail.Arg(0), kMachine);
    // The root-motion step takes no state, so the 0 in those rows is filler and is not compared.
    if (k.next == game::kEnterState) {
      EXPECT_EQ(tail.Arg(1), k.state);
    }
    // The caller's return address and stack pointer at this call show that the handler had already
    // released its frame, so the callee returns straight to the handler's caller.
    EXPECT_EQ(tail.Ra(), kReturnSentinel);
    EXPECT_EQ(tail.Sp(), kTestSp);
    EXPECT_EQ(Get8(kMachine + 3309), k.gate);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 26, 2}, {kMachine + 3309, 1}}), "");
  }
}

// Part 22's motion number is read before the motion start (which here changes it to m).
TEST(OneShotState, BlendOverrideOfPartsThreeZeroAndTwentyTwo) {
  GuestTable table;
  AddGameRow(table, 0x001445C0);
  AddGameRow(table, 0x001447E8);
  table.Register();
  // The override is written when the motion or the length differs. The last row has the matching
  // length 44 and a motion of 43 that the start turns into 44, so a handler that read the motion
  // after the start would see no difference and fail.
  struct Case {
    const char* name;
    u8 p22;
    u32 length22;
    bool writes;
  } cases[] = {
      {"same motion, length already the entry's", 44, 44, false},
      {"same motion, other length", 44, 45, true},
      {"another motion (the start changes part 22 to it)", 43, 44, true},
  };
  // The one-shot and looping handlers share the same override rule, so the same rows run through
  // both.
  for (u32 handler : {0x001445C0u, 0x001447E8u}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      SCOPED_TRACE(handler);
      StandIns s;
      for (u32 f : {game::kMotionStartAt, game::kMotionKeep}) s.Add(f, StandIns::Writes(kPart22 + 185, {44}));
      // Covers the callees of both handlers; the one-shot handler does not use the turn or the key
      // sound.
      for (u32 f : {kRootStep, game::kEnterState, game::kTurn, kKeySound}) s.Add(f);
      PutMachines();
      // Entry 4 is set in both tables, as the one-shot handler reads bytes and the looping one
      // reads words, hence the offsets 4 and 16.
      Put8(0x003C8688 + 4, 44);
      Put32(0x003C8698 + 16, 44);
      // Counter 2 of 20 frames keeps the one-shot handler away from its ending.
      PutRecord(kMachine, {U16(3296, 1), U32(3300, 2)});
      Put16(kPart22 + 190, 20);
      Put8(kPart22 + 185, k.p22);
      Put32(kPart22 + 196, k.length22);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kMachine, 4});
      CallGuest(ctx, handler);
      if (k.writes) {
        // The kind record's -10 widened to 32 bits goes to parts 3 and 0, while part 22 gets the
        // 44.
        EXPECT_EQ(Get32(kParts + 3 * 256 + 196), 0xFFFFFFF6u);
        EXPECT_EQ(Get32(kParts + 0 * 256 + 196), 0xFFFFFFF6u);
        EXPECT_EQ(Get32(kPart22 + 196), 44u);
      } else {
        // 0xCDCDCDCD is the fill left by PutMachines, so finding it means that no store took
        // place.
        EXPECT_EQ(Get32(kParts + 3 * 256 + 196), 0xCDCDCDCDu);
        EXPECT_EQ(Get32(kParts + 0 * 256 + 196), 0xCDCDCDCDu);
      }
      EXPECT_EQ(Get32(kParts + 1 * 256 + 196), 0xCDCDCDCDu) << "part 1 is never written here";
    }
  }
}

// ---- the directional looping state, the key-hit sound and the root-motion step ----

TEST(LoopingState, PlaysTurnsStepsAndEndsInTheKeySound) {
  GuestTable table;
  AddGameRow(table, 0x001447E8);
  table.Register();
  for (u32 code : {3u, 8u}) {
    SCOPED_TRACE(code);
    StandIns s;
    for (u32 f : {game::kMotionKeep, game::kTurn, kRootStep}) s.Add(f);
    // The 1 comes back as the handler's own result, since the sound check is its last jump.
    s.Add(kKeySound, StandIns::Returns(1));
    PutMachines();
    for (u32 d = 0; d < 9; ++d) Put32(0x003C8698 + 4 * d, 0x100 + d);
    // The two globals reach the sound check in different forms: the first as an integer in a2, the
    // second converted from the integer -3 to the float -3.0.
    Put32(0x00429910, 0x7B);
    Put32(0x00429940, static_cast<u32>(-3));
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, code});
    const GuestResult r = CallGuest(ctx, 0x001447E8, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kMotionKeep, game::kTurn, kRootStep, kKeySound}));
    const RecordedCall& start = s.Calls(game::kMotionKeep)[0];
    EXPECT_EQ(start.Arg(0), kModel);
    EXPECT_EQ(start.Arg(1), 0x100 + code);
    EXPECT_EQ(start.Arg(2), 20u);
    EXPECT_EQ(start.Arg(3), 1u);
    EXPECT_EQ(s.Calls(game::kTurn)[0].Arg(0), kMachine);
    // The turn speeds must be the current machine's 1.5 and 2.5; 91 and 92 here would mean they
    // were read from a0.
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[1], Bits(2.5f));
    EXPECT_EQ(s.Calls(kRootStep)[0].Arg(0), kMachine);
    const RecordedCall& sound = s.Calls(kKeySound)[0];
    EXPECT_EQ(sound.Arg(0), kMachine);
    EXPECT_EQ(sound.Arg(1), 1u);
    EXPECT_EQ(sound.Arg(2), 0x7Bu);
    EXPECT_EQ(sound.fpr[0], Bits(-3.0f));
    EXPECT_EQ(sound.Ra(), kReturnSentinel);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(Get16(kMachine + 26), code == 8 ? 0x40u : 0x41u);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 26, 2}}), "");
  }
}

// The search runs from key 1 to the last but one and stops at the first match. Two keys therefore
// leave nothing to search, and with five keys index 3 is the last that can hit.
TEST(KeyHitSound, OnlyInnerKeysOfTheTrackHit) {
  GuestTable table;
  AddGameRow(table, 0x001448D8);
  table.Register();
  // The lookup goes from the model to the header, then by motion number to the track, then by part
  // number to a key count and key list.
  constexpr u32 kHeader = 0x00632000, kTrack = 0x00633000, kKeys = 0x00634000;
  struct Case {
    const char* name;
    std::vector<u16> frames;
    u16 frame;
    // The sign picks the request bit put in the halfword at 22: above zero gives 0x80, zero or
    // below gives 0x100. In rows without a hit the value has no effect.
    float value;  // of the key hit
    i32 hit;      // -1: none
    u16 requests;
  } cases[] = {
      {"two keys never hit", {5, 5}, 5, 1, -1, 0},
      {"three keys: the first", {5, 6, 7}, 5, 1, -1, 0},
      {"three keys: the middle", {5, 6, 7}, 6, 1, 1, 0x80},
      {"three keys: the last", {5, 6, 7}, 7, 1, -1, 0},
      {"two equal keys: the first only, value 0.0", {1, 4, 4, 9, 12}, 4, 0.0f, 1, 0x100},
      {"a negative value", {1, 4, 6, 9, 12}, 9, -1.0f, 3, 0x100},
      {"no key at the frame", {1, 4, 6, 9, 12}, 5, 1, -1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kSoundAt);
    PutMachines();
    // The part and motion numbers differ, so swapping the two indexes would miss the planted track
    // pointer at 376 + 28 or the part record.
    constexpr u32 e = 5, mo = 7;
    PutRecord(kMachine, {U8(3488, e), U16(22, 0x0001), U16(26, 0x0040)});
    PutRecord(kParts + 256 * e, {U8(185, mo), U16(188, k.frame)});
    Put32(kModel + 164, kHeader);
    Put32(kHeader + 376 + 4 * mo, kTrack);
    // Track records are 48 bytes per part, so part 5 has its count at 240 and its key pointer at
    // 244.
    Put16(kTrack + 48 * e, static_cast<u16>(k.frames.size()));
    Put32(kTrack + 48 * e + 4, kKeys);
    for (u32 i = 0; i < k.frames.size(); ++i) {
      Put16(kKeys + 128 * i, k.frames[i]);
      // The other keys hold 1.0, so testing the sign of the wrong key in the zero and negative
      // rows would request 0x80 instead of 0x100.
      PutF32(kKeys + 128 * i + 16, static_cast<i32>(i) == k.hit ? k.value : 1.0f);
    }
    MemorySnapshot snap({{kMachine, kMachineSize}, {kParts, 40 * 256}, {kKeys, 1024}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, 1, 0x22});
    SetFloatArg(ctx, 0, 9.0f);
    const GuestResult r = CallGuest(ctx, 0x001448D8, Returns::kWord);
    // A miss returns 0, plays no sound and leaves the machine, parts and keys untouched.
    if (k.hit < 0) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    EXPECT_EQ(r.v0, 1u);
    ASSERT_EQ(s.Calls(game::kSoundAt).size(), 1u);
    const RecordedCall& call = s.Calls(game::kSoundAt)[0];
    EXPECT_EQ(call.Arg(0), kMachine);
    EXPECT_EQ(call.Arg(1), 1u);
    EXPECT_EQ(call.Arg(2), 0x22u);
    EXPECT_EQ(call.fpr[0], Bits(9.0f));
    // Beyond the three forwarded arguments, the sound call also sees the registers as the search
    // left them: the track offset, 240 for part 5, then the frame, the key index and the key's
    // address.
    EXPECT_EQ(call.Arg(3), 48 * e);
    EXPECT_EQ(call.Arg(4), k.frame) << "t0";
    EXPECT_EQ(call.Arg(5), static_cast<u32>(k.hit)) << "t1";
    EXPECT_EQ(call.gpr[lifted::kV0], kKeys + 128 * static_cast<u32>(k.hit));
    EXPECT_EQ(Get16(kMachine + 22), 0x0001 | k.requests);
    // The planted 0x40 with 0x10 added.
    EXPECT_EQ(Get16(kMachine + 26), 0x0050u);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 22, 2}, {kMachine + 26, 2}}), "");
  }
}

TEST(RootMotionStep, TurnsPartZerosDisplacementByTheYawIntoTheVelocityStep) {
  GuestTable table;
  AddGameRow(table, kRootStep);
  table.Register();
  StandIns s;
  s.Add(game::kRootChange);
  s.Add(game::kRotateY);
  // Stands in for the transform by writing a known vector through a0, its destination. The 7 in y
  // would change the length if it were counted.
  s.Add(game::kTransform, [](Context& c) {
    const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
    PutF32(v, 3);
    PutF32(v + 4, 7);
    PutF32(v + 8, 4);
    PutF32(v + 12, 1);
  });
  s.Add(game::kVelocityStep);
  PutMachines();
  PutF32(kMachine + 100, 0.5f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine});
  CallGuest(ctx, kRootStep);
  ASSERT_TRUE(CallsAre(s, {game::kRootChange, game::kRotateY, game::kTransform, game::kVelocityStep}));
  // The function takes a 128-byte frame, with the displacement vector at its bottom and the matrix
  // 16 bytes above.
  const u32 sp = kTestSp - 128;
  EXPECT_EQ(s.Calls(game::kRootChange)[0].Arg(0), kModel);
  EXPECT_EQ(s.Calls(game::kRootChange)[0].Arg(1), sp);
  EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(0), sp + 16);
  EXPECT_EQ(s.Calls(game::kRotateY)[0].Arg(1), 0x002AC180u);
  EXPECT_EQ(s.Calls(game::kRotateY)[0].fpr[0], Bits(0.5f));
  // Destination and source are the same vector, so the turned displacement replaces the original
  // and is what the velocity step then receives.
  EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(0), sp);
  EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(1), sp + 16);
  EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(2), sp);
  const RecordedCall& step = s.Calls(game::kVelocityStep)[0];
  EXPECT_EQ(step.Arg(0), kMachine);
  EXPECT_EQ(step.Arg(1), sp);
  EXPECT_EQ(step.Arg(2), sp);
  EXPECT_EQ(step.fpr[0], Bits(5.0f)) << "sqrt(3 * 3 + 4 * 4); y is left out";
}

// ---- switches and tests ----

TEST(StateSwitches, PendingStateAndTheFixedStates) {
  GuestTable table;
  for (u32 f : {0x00144730u, 0x00144740u, 0x001449E0u, 0x00144F18u}) AddGameRow(table, f);
  table.Register();
  {
    PutMachines();
    // A pending value of 2 is there to be replaced, so a handler that stored only into an empty
    // field would fail.
    Put16(kMachine + 3298, 2);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine});
    const GuestResult r = CallGuest(ctx, 0x00144730, Returns::kWord);
    EXPECT_EQ(r.v0, 5u);
    EXPECT_EQ(Get16(kMachine + 3298), 5u) << "overwrites a pending state";
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 3298, 2}}), "");
  }
  // 0x00144740 passes on the pending halfword, even when it is 0. The other two must ignore the
  // pending 5 and enter their fixed states 1 and 3.
  struct Case {
    u32 function;
    u16 pending;
    u32 state;
  } cases[] = {{0x00144740, 5, 5}, {0x00144740, 0, 0}, {0x001449E0, 5, 1}, {0x00144F18, 5, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.function);
    StandIns s;
    s.Add(game::kEnterState, StandIns::Returns(0xABC));
    PutMachines();
    Put16(kMachine + 3298, k.pending);
    Context ctx = NewGuestContext();
    // The 77 in a1 is junk that the switch must replace before it jumps.
    SetArgs(ctx, {kMachine, 77});
    const GuestResult r = CallGuest(ctx, k.function, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kEnterState).size(), 1u);
    EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(0), kMachine);
    EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), k.state);
    EXPECT_EQ(s.Calls(game::kEnterState)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(r.v0, 0xABCu);
  }
}

TEST(StateSwitches, StateFiveCheckNeedsAHeldDirectionAndFreeEnergy) {
  GuestTable table;
  AddGameRow(table, 0x00144760);
  table.Register();
  // The state 7 check runs first, and a nonzero result ends the function with 1. After that a
  // direction must be held, flag bit 2 must be clear and the lock-out must not be positive.
  struct Case {
    const char* name;
    u64 check;
    // The lock-out is signed: 1 blocks, while 0xFFFF is -1 and does not. Flags of 0xFFFB have
    // every bit set except bit 2, so no other flag may block.
    u16 command, flags, lock;
    bool enters;
    u32 v0;
  } cases[] = {
      {"state 7 taken", 1, 0x0001, 0, 0, false, 1},
      {"only other buttons held", 0, 0x8000, 0, 0, false, 0},
      {"mask 9 held", 0, 0x0010, 0, 0, true, 1},
      {"mask 1 held, flag bit 2", 0, 0x0002, 4, 0, false, 0},
      {"mask 0 held, lock-out 1", 0, 0x0001, 0, 1, false, 0},
      {"mask 8 held, lock-out negative", 0, 0x0008, 0xFFFB, 0xFFFF, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kEnterState7, StandIns::Returns(k.check));
    s.Add(game::kEnterState);
    PutMachines();
    // Masks 0, 1, 8 and 9 together make 0x001B. A command of 0x8000 shares no bit with them and so
    // counts as no direction.
    PutRecord(kMachine, {U16(180, k.command), U16(16, k.flags), U16(234, k.lock), U16(1840, 0x0001), U16(1842, 0x0002),
                         U16(1844, 0x0100), U16(1856, 0x0008), U16(1858, 0x0010)});
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine});
    const GuestResult r = CallGuest(ctx, 0x00144760, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(s.Calls(game::kEnterState7).size(), 1u);
    if (k.enters) {
      ASSERT_TRUE(CallsAre(s, {game::kEnterState7, game::kEnterState}));
      EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), 5u);
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kEnterState7}));
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(StateSwitches, DirectionPairs) {
  GuestTable table;
  AddGameRow(table, 0x001449E8);
  table.Register();
  // Flags: entry c = c << 4 for c < 8 and 0x0F for 8; entry 3 = 0x30, 5 = 0x50, 1 = 0x10, 2 = 0x20.
  for (u32 c = 0; c < 9; ++c) Put16(0x003C86C0 + 2 * c, static_cast<u16>(c < 8 ? c << 4 : 0x0F));
  // An equal pair gives 1 except for 8 with 8. Unequal codes match when their entries share bit 4
  // or bit 6.
  struct Case {
    u64 a, b;
    u32 v0;
    // Part of the register result: an equal pair leaves the code itself, and any other pair leaves
    // the address of the second code's entry, two bytes per code.
    u64 v1;
  } cases[] = {
      {8, 8, 0, 8},
      {3, 3, 1, 3},
      {3, 8, 0, 0x003C86C0 + 16},
      {3, 5, 1, 0x003C86C0 + 10},  // 0x30 & 0x50 = 0x10
      {2, 6, 0, 0x003C86C0 + 12},  // 0x20 & 0x60 = 0x20: bits other than 4 and 6
      {4, 6, 1, 0x003C86C0 + 12},  // 0x40 & 0x60
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a * 10 + k.b);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a, k.b});
    const GuestResult r = CallGuest(ctx, 0x001449E8, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
  }
}

// ---- the second set ----

TEST(SecondSet, StandingPlaysMotionZeroShortOverrideAndBrakesByAQuarter) {
  GuestTable table;
  AddGameRow(table, 0x00144CD0);
  table.Register();
  // The two runs differ in whether words 192 and 196 of part 2 match, and the override is written
  // only when they do not.
  for (bool blending : {true, false}) {
    SCOPED_TRACE(blending);
    StandIns s;
    s.Add(game::kMotionStart);
    s.Add(game::kDecelerate, StandIns::Returns(0x33));
    PutMachines();
    PutRecord(kMachine, {U8(1952, 2)});
    Put16(kModel + 4, 30);
    Put32(kParts + 2 * 256 + 192, 1);
    Put32(kParts + 2 * 256 + 196, blending ? 2 : 1);
    // A copy of the whole part array lets the final comparison catch a stray write in any part.
    const std::vector<u8> before = GetBytes(kParts, 40 * 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, 5});
    const GuestResult r = CallGuest(ctx, 0x00144CD0, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kDecelerate}));
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(2), 120u);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(3), 1u);
    EXPECT_EQ(s.Calls(game::kDecelerate)[0].Arg(0), kMachine);
    EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(2.5f)) << "10.0 / 4 of the current machine";
    EXPECT_EQ(s.Calls(game::kDecelerate)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(r.v0, 0x33u);
    std::vector<u8> expected = before;
    if (blending) {
      for (u32 b = 0; b < 4; ++b) {
        // Guest words are little-endian, so -10 is stored as F6 FF FF FF and 44 as 2C 00 00 00.
        expected[3 * 256 + 196 + b] = static_cast<u8>(0xFFFFFFF6u >> (8 * b));
        expected[22 * 256 + 196 + b] = static_cast<u8>(44u >> (8 * b));
      }
    }
    EXPECT_EQ(GetBytes(kParts, 40 * 256), expected) << "parts 3 and 22 only, even for class 2";
  }
}

TEST(SecondSet, TurningClearsTheRateOnceAndPicksTheTurnMotion) {
  GuestTable table;
  AddGameRow(table, 0x00144D48);
  table.Register();
  // Phase 0 clears the rate at offset 168 and moves to phase 1; later phases keep both. Action 2
  // wins when both actions are held and gives the kind record's motion 33, and the other rows
  // expect 34.
  struct Case {
    const char* name;
    u16 phase, command;
    u32 motion;
    float rate;
  } cases[] = {
      {"first frame, action 2 and 3 held", 0, 0x0300, 33, 0.0f},
      {"later frame, action 3 only", 1, 0x0200, 34, 0.75f},
      {"later frame, nothing", 4, 0, 34, 0.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    for (u32 f : {game::kMotionStart, game::kTurn, game::kDecelerate}) s.Add(f);
    // Records the rate as it stands when the turn is called. A check after the return could not
    // tell whether the clear came before the turn.
    s.Capture(game::kTurn, {StandIns::At(kMachine + 168, 4)});
    PutMachines();
    PutRecord(kMachine, {U16(3296, k.phase), U16(180, k.command), U16(1844, 0x0100), U16(1846, 0x0200)});
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, 3});
    const GuestResult r = CallGuest(ctx, 0x00144D48, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kTurn, game::kDecelerate}));
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), k.motion);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(2), 120u);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(3), 0u);
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[1], Bits(2.5f));
    float seen;
    std::memcpy(&seen, s.Calls(game::kTurn)[0].windows[0].data(), 4);
    EXPECT_EQ(seen, k.rate);
    EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(2.5f));
    EXPECT_NE(s.Calls(game::kDecelerate)[0].Ra(), kReturnSentinel) << "a call, not a tail call";
    // The planted 0x40 with bit 1 added; the looping and moving states add bit 0 instead.
    EXPECT_EQ(r.v0, 0x42u);
    EXPECT_EQ(Get16(kMachine + 3296), k.phase == 0 ? 1u : k.phase);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 26, 2}, {kMachine + 168, 4}, {kMachine + 3296, 2}}), "");
  }
}

TEST(SecondSet, MovingUsesTheSecondTableAndTheMoveSpeeds) {
  GuestTable table;
  AddGameRow(table, 0x00144DE8);
  table.Register();
  // Code 8 turns and then brakes as its last jump, while a direction accelerates and comes back to
  // set bit 0 at offset 26.
  for (u32 code : {6u, 8u}) {
    SCOPED_TRACE(code);
    StandIns s;
    for (u32 f : {game::kMotionStart, game::kTurn, game::kAccelerate}) s.Add(f);
    s.Add(game::kDecelerate, StandIns::Returns(0x99));
    PutMachines();
    for (u32 d = 0; d < 9; ++d) Put32(0x003C89F8 + 4 * d, 0x200 + d);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    // As in the one-shot state, the high bits must be dropped: 0x70006 has to select entry 6,
    // motion 0x206, and reach the acceleration as plain 6.
    SetArgs(ctx, {kMachine, 0x70000 | code});
    const GuestResult r = CallGuest(ctx, 0x00144DE8, Returns::kWord);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), 0x200 + code);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(2), 180u);
    EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(3), 1u);
    if (code == 8) {
      ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kTurn, game::kDecelerate}));
      // The first two calls return into the handler. The third carries the caller's return address
      // for code 8, but an address in the handler for a direction, because the flag is still to be
      // set.
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{0x00144DF8, 0x00144E00, kReturnSentinel}));
      EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(2.5f));
      EXPECT_EQ(s.Calls(game::kDecelerate)[0].Ra(), kReturnSentinel);
      EXPECT_EQ(r.v0, 0x99u);
      EXPECT_EQ(snap.Describe(), "");
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kTurn, game::kAccelerate}));
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{0x00144DF8, 0x00144E00, 0x00144E08}));
      EXPECT_EQ(s.Calls(game::kAccelerate)[0].Arg(1), code);
      EXPECT_EQ(s.Calls(game::kAccelerate)[0].fpr[0], Bits(10.0f));
      EXPECT_EQ(s.Calls(game::kAccelerate)[0].fpr[1], Bits(5.5f));
      EXPECT_EQ(r.v0, 0x41u);
      EXPECT_EQ(snap.ChangesOutside({{kMachine + 26, 2}}), "");
    }
  }
}

TEST(SecondSet, BrakeAndRiseIntoStateEight) {
  GuestTable table;
  AddGameRow(table, 0x00144EC8);
  table.Register();
  StandIns s;
  // The braking changes the current machine's rise speed: the one read after it is stored.
  s.Add(game::kDecelerate, StandIns::Writes(kCurrent + 2976, {0, 0, 0x10, 0x41}));  // 9.0
  s.Add(game::kEnterState, StandIns::Returns(0x5A));
  PutMachines();
  MemorySnapshot snap({{kMachine, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine});
  const GuestResult r = CallGuest(ctx, 0x00144EC8, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kDecelerate, game::kEnterState}));
  EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(2.5f));
  EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), 8u);
  EXPECT_EQ(s.Calls(game::kEnterState)[0].Ra(), kReturnSentinel);
  // Negated on the way into the machine. Reading the speed before braking would give -6.5, and
  // reading it from a0 would give -96.
  EXPECT_EQ(GetF32(kMachine + 148), -9.0f);
  EXPECT_EQ(r.v0, 0x5Au);
  EXPECT_EQ(snap.ChangesOutside({{kMachine + 148, 4}}), "");
}

TEST(SecondSet, StateFiveOrEightCheck) {
  GuestTable table;
  AddGameRow(table, 0x00144F20);
  table.Register();
  // Flag bit 2 or a positive lock-out stops the check with 0. Otherwise held movement enters state
  // 5, and the turn mask without movement enters state 8.
  struct Case {
    const char* name;
    u16 command, flags, lock;
    i32 state;  // -1: none
  } cases[] = {
      {"flag bit 2", 0x0001, 4, 0, -1},
      {"lock-out 1", 0x0001, 0, 1, -1},
      {"movement held", 0x0010, 0, 0, 5},
      {"only the turn mask held", 0x0100, 0, 0xFFFF, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kEnterState);
    PutMachines();
    // The 1.0 at offset 148 must survive entry to state 5; only state 8 replaces it, with the
    // current machine's rise speed negated to -6.5.
    PutRecord(kMachine, {U16(180, k.command), U16(16, k.flags), U16(234, k.lock), U16(1840, 0x0001), U16(1842, 0x0002),
                         U16(1844, 0x0100), U16(1856, 0x0008), U16(1858, 0x0010), F32(148, 1.0f)});
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine});
    const GuestResult r = CallGuest(ctx, 0x00144F20, Returns::kWord);
    if (k.state < 0) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    EXPECT_EQ(r.v0, 1u);
    ASSERT_EQ(s.Calls(game::kEnterState).size(), 1u);
    EXPECT_EQ(s.Calls(game::kEnterState)[0].Arg(1), static_cast<u32>(k.state));
    EXPECT_EQ(GetF32(kMachine + 148), k.state == 8 ? -6.5f : 1.0f);
    EXPECT_EQ(snap.ChangesOutside({{kMachine + 148, 4}}), "");
  }
}

TEST(SecondSet, PendingStateCodeIsEnteredWithItsRegistersWhileMovementIsHeld) {
  GuestTable table;
  AddGameRow(table, 0x00144FA8);
  table.Register();
  // The handler jumps here with values still in registers, so the test checks those as well as the
  // usual arguments.
  constexpr u32 kInside = 0x0013BCB0;
  // 0x0100 matches only the turn mask and must return 0. 0x0011 lies within the movement masks,
  // which combine to 0x001B, and must make the jump.
  for (u16 command : {0x0100, 0x0011}) {
    SCOPED_TRACE(command);
    StandIns s;
    s.Add(kInside, StandIns::Returns(0x44), "the code at 0x13bcb0");
    PutMachines();
    PutRecord(kMachine, {U16(180, command), U16(1840, 0x0001), U16(1842, 0x0002), U16(1844, 0x0100), U16(1856, 0x0008),
                         U16(1858, 0x0010)});
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine});
    const GuestResult r = CallGuest(ctx, 0x00144FA8, Returns::kWord);
    EXPECT_EQ(snap.Describe(), "");
    if (command == 0x0100) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_EQ(s.Calls(kInside).size(), 1u);
    const RecordedCall& call = s.Calls(kInside)[0];
    EXPECT_EQ(call.Arg(0), kMachine);
    // The argument registers hold masks 9 and 1 and a second copy of the machine pointer. v1 holds
    // 0x0A, which is masks 1 and 8 combined.
    EXPECT_EQ(call.Arg(1), 0x10u);
    EXPECT_EQ(call.Arg(2), 0x02u);
    EXPECT_EQ(call.Arg(3), kMachine);
    EXPECT_EQ(call.gpr[lifted::kV0], 0x11u);
    EXPECT_EQ(call.gpr[lifted::kV1], 0x0Au);
    EXPECT_EQ(call.Ra(), kReturnSentinel);
    EXPECT_EQ(r.v0, 0x44u);
  }
}

}  // namespace
