// Tests of the action-state entry and transition routines of the player machine and the lookup
// by part 22's motion through its jump table (generated/guest/lifted_002/0013bfb0.cpp): the calls
// with their registers in order, tail calls, results, the fields written, and the lookup's
// per-instruction charges.
#include <gtest/gtest.h>

#include <string>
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

constexpr u32 kByHeight = 0x0013DFD0;
// Part records are 256 bytes apart and byte 185 of a record is its motion number, so this is the
// one byte the lookup switches on.
constexpr u32 kPart22Motion = kParts + 22 * 256 + 185;
constexpr u32 kRecord = 0x003c9000;  // what the state change answers

// The routine tests the held word at +180 against the four action masks at +1840, +1842, +1856 and
// +1858, and then bit 0x10000 of the flag word at +1952. State 7 is entered and 1 returned when no
// mask matches and the bit is set; otherwise the result is 0 and no call is made. The first case
// holds 0x0100, which lies in none of the masks 1, 2, 4 and 8, so it counts as nothing held. The
// sixth case sets all 64 bits but the tested one, so no other bit may stand in for it.
TEST(State7Entry, OnlyWithoutMoveActionsAndWithTheKindsFlag) {
  GuestTable table;
  AddGameRow(table, game::kEnterState7);
  table.Register();
  struct Case {
    const char* name;
    u16 held;
    u64 flags;
    u32 v0;
  } cases[] = {
      {"nothing held, flag set", 0x0100, 0x10003, 1},
      {"forward held", 0x0001, 0x10003, 0},
      {"back held", 0x0002, 0x10000, 0},
      {"left held", 0x0004, 0x10000, 0},
      {"right held", 0x0008, 0x10000, 0},
      {"nothing held, flag clear", 0, 0xFFFFFFFFFFFEFFFFull, 0},
      {"flag above the word's low half", 0, 0x10000ull | 1ull << 40, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(game::kMachine0 + 180, k.held);
    Put16(game::kMachine0 + 1840, 0x0001);
    Put16(game::kMachine0 + 1842, 0x0002);
    Put16(game::kMachine0 + 1856, 0x0004);
    Put16(game::kMachine0 + 1858, 0x0008);
    // The flags are one 64-bit value laid as two words, low word first. In the last case bit 40
    // lands in the word at +1956 and must not disturb the test of bit 16 in the low word.
    Put32(game::kMachine0 + 1952, static_cast<u32>(k.flags));
    Put32(game::kMachine0 + 1956, static_cast<u32>(k.flags >> 32));
    // The snapshot comes after the last setup write, so the empty ChangesOutside list further down
    // means that the routine itself writes nothing in the machine, whichever way it decides.
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kEnterState);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    EXPECT_EQ(CallGuest(ctx, game::kEnterState7).v0, k.v0);
    ASSERT_EQ(s.Order(), k.v0 ? std::vector<u32>{game::kEnterState} : std::vector<u32>{});
    if (k.v0) {
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 0), game::kMachine0);
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 7u);
    }
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

// Two conditions skip the lookup and force state 0: bit 0x4 in the halfword at +16, or a countdown
// at +234 above zero. Otherwise the lookup's answer decides: 20 or 17 gives state 5, and 0 gives
// state 0.
TEST(State0or5, BlockedOrByTheLookup) {
  GuestTable table;
  AddGameRow(table, game::kState0or5);
  table.Register();
  struct Case {
    const char* name;
    u16 cond;
    i16 block;
    u32 lookup;
    bool looks;
    u32 state;
  } cases[] = {
      {"lookup answers 20", 0, 0, 20, true, 5},
      {"lookup answers 0", 0, 0, 0, true, 0},
      {"energy blocked by flag 0x4", 0x0004, 0, 20, false, 0},
      {"refusal countdown running", 0, 1, 20, false, 0},
      {"negative countdown", 0, -3, 17, true, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(game::kMachine0 + 16, k.cond);
    // The countdown is a signed halfword. The case -3 is stored as 0xFFFD and must still let the
    // lookup run; read as unsigned it would be 65533 and would block.
    Put16(game::kMachine0 + 234, static_cast<u16>(k.block));
    StandIns s;
    s.Add(game::kLookup13DBD0, StandIns::Returns(k.lookup));
    s.Add(game::kEnterState, StandIns::Returns(kRecord));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    const GuestResult r = CallGuest(ctx, game::kState0or5);
    ASSERT_EQ(s.Order(), k.looks ? (std::vector<u32>{game::kLookup13DBD0, game::kEnterState})
                                 : std::vector<u32>{game::kEnterState});
    if (k.looks) {
      EXPECT_EQ(A(s.Calls(game::kLookup13DBD0)[0], 0), game::kMachine0);
    }
    const RecordedCall& st = s.Calls(game::kEnterState)[0];
    EXPECT_EQ(A(st, 0), game::kMachine0);
    EXPECT_EQ(A(st, 1), k.state);
    EXPECT_EQ(st.Ra(), kReturnSentinel) << "the state change is the routine's tail call";
    EXPECT_EQ(r.v0, kRecord);
  }
}

// The lookup's return points as its jump table names them; the first stretch is the 12
// instructions 0x13dbd0 .. 0x13dbfc.
std::vector<u32> Span(u32 from, u32 to) {
  // The end address is exclusive and instructions are 4 bytes long: from 0x13dbd0 to 0x13dc00 is
  // 0x30 bytes, which gives 12 addresses.
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}
std::vector<u32> Cat(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each return point is a pair of instructions, a jump and the delay slot that sets the result, so
// a normal case runs 12 + 2 = 14 units. A table word that points at a delay slot runs that slot
// without its jump and falls into the next pair. Entry 0x13dc04 thus first sets 17, then runs
// 0x13dc08 and 0x13dc0c and returns 19, after 15 units.
TEST(MotionLookup, ReturnPointsOfTheJumpTable) {
  GuestTable table;
  AddGameRow(table, game::kLookup13DBD0);
  table.Register();
  const std::vector<u32> prefix = Span(game::kLookup13DBD0, 0x0013DC00);
  struct Case {
    const char* name;
    u8 motion;
    u32 entry;  // the table word of that motion
    u32 v0;
    std::vector<u32> heads;
  } cases[] = {
      {"0x13dc00", 1, 0x0013DC00, 17, Cat(prefix, {0x0013DC00, 0x0013DC04})},
      {"0x13dc08", 2, 0x0013DC08, 19, Cat(prefix, {0x0013DC08, 0x0013DC0C})},
      {"0x13dc10", 3, 0x0013DC10, 20, Cat(prefix, {0x0013DC10, 0x0013DC14})},
      {"0x13dc18", 16, 0x0013DC18, 21, Cat(prefix, {0x0013DC18, 0x0013DC1C})},
      {"0x13dc20", 5, 0x0013DC20, 22, Cat(prefix, {0x0013DC20, 0x0013DC24})},
      {"0x13dc28", 6, 0x0013DC28, 18, Cat(prefix, {0x0013DC28, 0x0013DC2C})},
      {"0x13dc30", 7, 0x0013DC30, 23, Cat(prefix, {0x0013DC30, 0x0013DC34})},
      {"0x13dc38", 8, 0x0013DC38, 24, Cat(prefix, {0x0013DC38, 0x0013DC3C})},
      {"0x13dc40", 9, 0x0013DC40, 0, Cat(prefix, {0x0013DC40, 0x0013DC44})},
      {"a delay slot: 0x13dc04 returns 19", 1, 0x0013DC04, 19, Cat(prefix, {0x0013DC04, 0x0013DC08, 0x0013DC0C})},
      {"a delay slot: 0x13dc3c returns 0", 4, 0x0013DC3C, 0, Cat(prefix, {0x0013DC3C, 0x0013DC40, 0x0013DC44})},
      {"motion 0", 0, 0x00200000, 0, Cat(prefix, {0x0013DC40, 0x0013DC44})},
      {"motion 17", 17, 0x00200000, 0, Cat(prefix, {0x0013DC40, 0x0013DC44})},
      {"motion 255", 255, 0x00200000, 0, Cat(prefix, {0x0013DC40, 0x0013DC44})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put8(kPart22Motion, k.motion);
    Put8(kParts + 21 * 256 + 185, 1);  // the neighbours' motions are not the one read
    Put8(kParts + 23 * 256 + 185, 1);
    // The 64 bytes are the table's 16 words. All are poisoned and then just the word of the tested
    // motion is written, so an index that is off by one cannot find a usable address.
    Poison(game::kMotionCaseTable, 64);
    // Motion m uses word m - 1, so motion 4 reads the word at offset 12. Motions 0, 17 and 255 are
    // outside 1 to 16; their table words stay poisoned because the lookup must go straight to the
    // return of 0 without a table jump.
    if (k.motion >= 1 && k.motion <= 16) Put32(game::kMotionCaseTable + 4 * (k.motion - 1u), k.entry);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}, {kParts, 30 * 256}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kMachine0});
    EXPECT_EQ(CallGuest(ctx, game::kLookup13DBD0).v0, k.v0);
    EXPECT_EQ(heads.Heads(), k.heads);
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

// Entry 0x13dc44 is the last delay slot. It has no pair behind it, so control runs on into the
// state 11 entry, with the result register already set to 0. Entry 0x00200000 lies outside the
// routine and is reached as a tail jump. In both cases the caller gets what the routine jumped to
// leaves in v0, here 77.
TEST(MotionLookup, LastDelaySlotGoesOnIntoTheState11EntryAndOutsideIsATailJump) {
  GuestTable table;
  AddGameRow(table, game::kLookup13DBD0);
  table.Register();
  for (u32 entry : {0x0013DC44u, 0x00200000u}) {
    SCOPED_TRACE(entry);
    LayMachine();
    Put8(kPart22Motion, 10);
    Put32(game::kMotionCaseTable + 4 * 9, entry);
    // Motion 10 uses word 9. Its neighbour, word 8, holds a valid return point, so reading the
    // wrong word would return 17 instead of 77.
    Put32(game::kMotionCaseTable + 4 * 8, 0x0013DC00);
    const u32 next = entry == 0x0013DC44 ? game::kEnterState11 : entry;
    StandIns s;
    u32 v0_seen = 0xFFFFFFFF;
    s.Add(next, [&](Context& c) {
      v0_seen = static_cast<u32>(c.gpr[lifted::kV0]);
      c.gpr[lifted::kV0] = 77;
    });
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kMachine0});
    EXPECT_EQ(CallGuest(ctx, game::kLookup13DBD0).v0, 77u);
    ASSERT_EQ(s.Calls(next).size(), 1u);
    EXPECT_EQ(s.Calls(next)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(A(s.Calls(next)[0], 0), game::kMachine0);
    if (entry == 0x0013DC44) {
      EXPECT_EQ(v0_seen, 0u);
      // The 12 units of the first stretch are followed by the single delay slot. The jump outside,
      // checked in the other branch, adds no unit of its own.
      EXPECT_EQ(heads.Heads(), Cat(Span(game::kLookup13DBD0, 0x0013DC00), {0x0013DC44}));
    } else {
      EXPECT_EQ(heads.Heads(), Span(game::kLookup13DBD0, 0x0013DC00));
    }
  }
}

// A table word may point back into the first stretch. The lookup then runs again from that address
// and reads the table a second time: 12 units, then the 8 from 0x13dbe0 to 0x13dbfc, then the 2 of
// the return point, 22 in all.
TEST(MotionLookup, TargetInsideTheFirstStretchRunsTheLookupAgainFromThere) {
  GuestTable table;
  AddGameRow(table, game::kLookup13DBD0);
  table.Register();
  LayMachine();
  Put8(kPart22Motion, 3);
  // Motion 3 uses word 2, at offset 8. Left unchanged, this word would send the lookup back to
  // 0x13dbe0 without end, so the hook below replaces it once the second pass has begun. The new
  // word, 0x13dc28, gives the result 18.
  Put32(game::kMotionCaseTable + 8, 0x0013DBE0);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // the 13th unit is the re-entry at 0x13dbe0; the table word read after it is the new one
  heads.At(13, [](Context&) { Put32(game::kMotionCaseTable + 8, 0x0013DC28); });
  SetArgs(ctx, {game::kMachine0});
  EXPECT_EQ(CallGuest(ctx, game::kLookup13DBD0).v0, 18u);
  EXPECT_EQ(heads.Heads(),
            Cat(Cat(Span(game::kLookup13DBD0, 0x0013DC00), Span(0x0013DBE0, 0x0013DC00)), {0x0013DC28, 0x0013DC2C}));
}

// The number of units depends on where the table word points. Entry 0x13dc10 runs 12 + 2 = 14
// units. Entry 0x13dc34 is a delay slot, so it runs itself and the next pair, 12 + 3 = 15.
TEST(MotionLookup, BudgetSweep) {
  GuestTable table;
  AddGameRow(table, game::kLookup13DBD0);
  table.Register();
  for (u32 entry : {0x0013DC10u, 0x0013DC34u}) {
    SCOPED_TRACE(entry);
    const auto run = [&](Context& ctx) {
      // The machine and the table word are laid inside the function, so each run starts from the
      // same memory, and the result is returned as text to be compared.
      LayMachine();
      Put8(kPart22Motion, 12);
      Put32(game::kMotionCaseTable + 4 * 11, entry);
      SetArgs(ctx, {game::kMachine0});
      return std::to_string(CallGuest(ctx, game::kLookup13DBD0).v0);
    };
    // The range of 120 bytes ends at 0x13dc48, just past the last delay slot at 0x13dc44.
    EXPECT_EQ(BudgetSweep(run, game::kLookup13DBD0, game::kLookup13DBD0 + 120).size(), entry == 0x0013DC10 ? 14u : 15u);
  }
}

// The energy request comes first and decides everything after it. When it is granted, the running
// action is ended, the heat is added and state 11 is entered, in that order. When it is refused,
// none of these calls may happen. The result repeats the answer of the energy routine.
TEST(State11Entry, PaidWithHeatAndTheActionEnded) {
  GuestTable table;
  AddGameRow(table, game::kEnterState11);
  table.Register();
  for (u32 granted : {1u, 0u}) {
    SCOPED_TRACE(granted);
    LayMachine();
    // This word is the energy price of the entry; the check below expects the same 250 as the
    // energy routine's second argument.
    Put32(game::kMachine0 + 2916, 250);
    // Read as a signed halfword, 40000 would become -25536 and the heat would be lowered.
    Put16(game::kMachine0 + 2072, 40000);  // unsigned: 40000.0
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kUseEnergy, StandIns::Returns(granted));
    s.Add(game::kActionEnd);
    s.Add(game::kAddHeat);
    s.Add(game::kEnterState);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    EXPECT_EQ(CallGuest(ctx, game::kEnterState11).v0, granted);
    ASSERT_EQ(s.Order(), granted
                             ? (std::vector<u32>{game::kUseEnergy, game::kActionEnd, game::kAddHeat, game::kEnterState})
                             : std::vector<u32>{game::kUseEnergy});
    EXPECT_EQ(A(s.Calls(game::kUseEnergy)[0], 0), game::kMachine0);
    EXPECT_EQ(A(s.Calls(game::kUseEnergy)[0], 1), 250u);
    if (granted) {
      EXPECT_EQ(A(s.Calls(game::kActionEnd)[0], 0), game::kMachine0);
      EXPECT_EQ(A(s.Calls(game::kAddHeat)[0], 0), game::kMachine0);
      EXPECT_EQ(F12(s.Calls(game::kAddHeat)[0]), 40000.0f);
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 11u);
    }
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

// The distance is the float at +172 minus the height at +84, with its sign kept. With 10 and 5 it
// is -5, which is below the margin of 1.5 and gives state 11, although the two heights lie further
// apart than the margin. The comparison is strict: 11.5 - 10 equals the margin and gives state 13.
TEST(ChoiceByHeight, State11BelowTheMarginElseState13) {
  GuestTable table;
  AddGameRow(table, kByHeight);
  table.Register();
  struct Case {
    float y, ground;
    u32 next;
  } cases[] = {
      {10.0f, 11.0f, game::kEnterState11},  // d = 1 < 1.5
      {10.0f, 11.5f, game::kEnterState13},  // equal: state 13
      {10.0f, 14.0f, game::kEnterState13},
      {10.0f, 5.0f, game::kEnterState11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ground);
    LayMachine();
    PutF32(0x0043da70, 1.5f);
    PutF32(game::kMachine0 + 84, k.y);
    PutF32(game::kMachine0 + 172, k.ground);
    StandIns s;
    s.Add(game::kEnterState11, StandIns::Returns(1));
    s.Add(game::kEnterState13, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, kByHeight);
    ASSERT_EQ(s.Order(), std::vector<u32>{k.next});
    // The return address is still that of the test's own call, so the chosen entry is reached by a
    // jump and its result goes directly to the caller.
    EXPECT_EQ(s.Calls(k.next)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(A(s.Calls(k.next)[0], 0), game::kMachine0);
  }
}

// Both entries start a motion on the model, change the state and then store the caller's frame
// count at +3304. The state 17 entry also brakes first and takes a velocity from the caller's
// vector. They read different signed halfwords of the blend record for the motion start: +22 for
// state 17, here -10, and +24 for state 18, here 45.
TEST(State17And18Entries, MotionStateThenTheFrameCount) {
  GuestTable table;
  AddGameRow(table, game::kHeavy);
  AddGameRow(table, game::kEnterState18);
  table.Register();
  for (u32 f : {game::kHeavy, game::kEnterState18}) {
    SCOPED_TRACE(f);
    LayMachine();
    Put16(kBlend + 22, 0xFFF6);  // -10
    Put16(kBlend + 24, 45);
    PutF32(0x0043da68, 0.125f);
    PutF32(game::kMachine0 + 148, 9.0f);
    Put32(game::kMachine0 + 3304, 0xAAAA);
    constexpr u32 kVec = 0x01CA0000;
    PutF32(kVec, 3.0f);
    // The vector's middle component must be ignored: the state 17 entry sets the machine's
    // vertical velocity at +148 to 0, not to 99, and takes over just the first and third
    // components.
    PutF32(kVec + 4, 99.0f);
    PutF32(kVec + 8, -4.0f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    u32 count_at_change = 0;
    s.Add(game::kDecelerate);
    s.Add(game::kMotionStart);
    s.Add(game::kEnterState, [&](Context&) { count_at_change = Get32(game::kMachine0 + 3304); });
    Context ctx = NewGuestContext();
    if (f == game::kHeavy) {
      SetArgs(ctx, {game::kMachine0, 63, kVec, 40});
    } else {
      SetArgs(ctx, {game::kMachine0, 64, 25});
    }
    CallGuest(ctx, f);
    ASSERT_EQ(s.Order(), f == game::kHeavy
                             ? (std::vector<u32>{game::kDecelerate, game::kMotionStart, game::kEnterState})
                             : (std::vector<u32>{game::kMotionStart, game::kEnterState}));
    const RecordedCall& mo = s.Calls(game::kMotionStart)[0];
    EXPECT_EQ(A(mo, 0), kModel);
    EXPECT_EQ(A(mo, 1), f == game::kHeavy ? 63u : 64u);
    EXPECT_EQ(static_cast<i32>(A(mo, 2)), f == game::kHeavy ? -10 : 45);
    EXPECT_EQ(A(mo, 3), 0u);
    EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), f == game::kHeavy ? 17u : 18u);
    EXPECT_EQ(count_at_change, 0xAAAAu) << "the count is stored after the state change";
    EXPECT_EQ(Get32(game::kMachine0 + 3304), f == game::kHeavy ? 40u : 25u);
    if (f == game::kHeavy) {
      EXPECT_EQ(F12(s.Calls(game::kDecelerate)[0]), 0.125f);
      EXPECT_EQ(GetF32(game::kMachine0 + 148), 0.0f);
      EXPECT_EQ(GetF32(game::kMachine0 + 144), 3.0f);
      EXPECT_EQ(GetF32(game::kMachine0 + 152), -4.0f);
      // The 12 bytes from +144 are the three velocity components. The state 18 entry must leave
      // them alone, so its branch allows a change of the count alone.
      EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 144, 12}, {game::kMachine0 + 3304, 4}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3304, 4}}), "");
    }
  }
}

}  // namespace

namespace {

// The choice by height into the paid entry of state 11 with the real energy, heat and action-end
// routines: the energy taken, the heat weighed by the machine's factor and the game-mode scale.
TEST(ChoiceByHeight, ChainIntoThePaidState11Entry) {
  GuestTable table;
  for (u32 f : {kByHeight, game::kEnterState11, game::kUseEnergy, game::kAddHeat, game::kActionEnd})
    AddGameRow(table, f);
  table.Register();
  struct Case {
    const char* name;
    i32 energy;
    u32 v0;
    i32 energy_after;
    float heat_after;
  } cases[] = {
      // heat by hand: 40 x factor 0.5 x scale 0.25 = 5, added to the pending 1
      {"paid", 1000, 1, 750, 6.0f},
      {"too little energy", 200, 0, 200, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    Put16(game::kMachine0 + 12, 3);  // not the state-16 action
    PutF32(0x0043da70, 1.5f);
    PutF32(game::kMachine0 + 84, 10.0f);
    // The distance is 11 - 10 = 1, below the margin 1.5, so both cases take the path to state 11
    // and differ in the energy alone.
    PutF32(game::kMachine0 + 172, 11.0f);
    // With 1000 the price of 250 is paid and 750 remain. With 200 the entry is refused, and the
    // energy must stay at 200 instead of being partly taken or going below zero.
    Put32(game::kMachine0 + 8, static_cast<u32>(k.energy));
    Put32(game::kMachine0 + 2916, 250);
    Put16(game::kMachine0 + 2072, 40);
    PutF32(game::kMachine0 + 3032, 0.5f);
    PutF32(game::kMachine0 + 3492, 1.0f);
    Put8(game::kInputBlock, 0);
    Put8(game::kFadeState, 0);
    Put8(game::kGameMode, 0);
    PutF32(0x00429338, 0.25f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    s.Add(game::kEnterState, StandIns::Returns(kRecord));
    for (u32 a : {game::kChannelStop, game::kTriple, game::kRelease}) s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    EXPECT_EQ(CallGuest(ctx, kByHeight).v0, k.v0);
    EXPECT_EQ(static_cast<i32>(Get32(game::kMachine0 + 8)), k.energy_after);
    EXPECT_EQ(GetF32(game::kMachine0 + 3492), k.heat_after);
    // The expected result doubles as the expected number of state changes: one when paid, none
    // when refused.
    ASSERT_EQ(s.Calls(game::kEnterState).size(), k.v0);
    if (k.v0) {
      EXPECT_EQ(A(s.Calls(game::kEnterState)[0], 1), 11u);
      EXPECT_EQ(
          snap.ChangesOutside({{game::kMachine0 + 8, 4}, {game::kMachine0 + 224, 8}, {game::kMachine0 + 3492, 4}}), "");
    } else {
      // A refused entry must leave no trace. The energy, the pending heat and the action's fields
      // all keep their values.
      EXPECT_EQ(snap.ChangesOutside({}), "");
    }
  }
}

}  // namespace
