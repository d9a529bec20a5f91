// Tests of the spinning burst-fire unit (generated/guest/lifted_019/00270df0.cpp): the parameter
// defaults under the EE's zero test, the init and the state routine's hand-over, the behaviour
// handler's calls and presets, the band's tail call, the burst fire's tests and counters, the bob
// with its ceiling and the heading spin with its wrap loops.
#include <gtest/gtest.h>

#include <bit>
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

// Runs routines of one guest unit by address on hand-built guest memory and checks the registers,
// calls and bytes they leave. A test puts the routines to execute in a GuestTable, replaces their
// callees with StandIns that record arguments and return addresses, builds the record and what it
// points to in a FixtureHeap, and enters through CallGuest. Where a MemorySnapshot bounds the
// writes, it has to be taken after the fixtures are filled and before the call. Word 0 of the
// record leads to the body, and body +220 to the parameter block.
constexpr u32 kEmpty = 0x00271950, kDefaults = 0x00271958, kInit = 0x00271A90, kState = 0x00271AE8;
constexpr u32 kHandler = 0x00271B58, kBand = 0x00271C18, kBurst = 0x00271C30, kBobSpin = 0x00271D60;
constexpr u32 kBob = 0x00271D98, kSpin = 0x00271E40;

// The routine finds the block through record word 0 and body +220, then treats -0.0 and the
// denormal 0x00000001 as zero, which a plain bit comparison would not. Both are therefore
// replaced, with 101 and 102, while 1.0, -2.0 and 7 stay.
TEST(SpinningUnit, ParameterDefaultsFillOnlyZeroFields) {
  GuestTable table;
  AddGameRow(table, kDefaults);
  AddGameRow(table, kEmpty);
  table.Register();
  // Eight distinct values, so a default read from the wrong slot shows up. Field +92 takes
  // 0x3FA00000 (1.25) instead of a table entry, which shifts the last field by one: field index 8
  // gets entry 7, 107.
  for (u32 i = 0; i < 8; ++i) PutF32(0x004403E0 + 4 * i, 100.0f + i);
  // Fields +68..+100: 0.0, -0.0, a denormal, 1.0, -2.0, 0.0, 0.0 (+92: the constant), 7, 0.0.
  const u32 before[] = {0, 0x80000000, 0x00000001, Bits(1), Bits(-2), 0, 0, Bits(7), 0};
  const u32 after[] = {Bits(100), Bits(101), Bits(102), Bits(1), Bits(-2), Bits(105), 0x3FA00000, Bits(7), Bits(107)};
  FixtureHeap heap;
  const u32 block = heap.Record(320);
  for (u32 i = 0; i < 9; ++i) Put32(block + 68 + 4 * i, before[i]);
  const u32 body = heap.Record(256, {U32(220, block)});
  const u32 record = heap.Record(384, {U32(0, body)});
  MemorySnapshot snap({{block, 320}, {record, 384}, {body, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record});
  const GuestResult r = CallGuest(ctx, kDefaults, Returns::kWordPair);
  EXPECT_EQ(r.v0, block);
  EXPECT_EQ(r.v1, block);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(Get32(block + 68 + 4 * i), after[i]) << "field +" << 68 + 4 * i;
  // Nine words from +68 make the 36 bytes that may change; the record and the body are in the
  // snapshot too and must stay as they were.
  EXPECT_EQ(snap.ChangesOutside({{block + 68, 36}}), "");
  // The empty routine changes nothing.
  MemorySnapshot s2({{block, 320}, {record, 384}});
  // The second snapshot was taken after the defaults were written, so those writes are its
  // baseline and do not count against the empty routine.
  Context c2 = NewGuestContext();
  CallGuest(c2, kEmpty);
  EXPECT_EQ(s2.Describe(), "");
}

// Init clears byte +11, sets bit 54 of the flags at +112, stores the handler address at +356 and
// passes kState to the state setter. The flags go from 0x0008000000000005 to 0x0048000000000005,
// so the bits already set must survive.
TEST(SpinningUnit, InitInstallsAndHandsOverToTheDefaults) {
  GuestTable table;
  AddGameRow(table, kInit);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSetState);
  stand_ins.Add(kDefaults);
  FixtureHeap heap;
  const u32 record = heap.Record(384, {U8(11, 9), U64(112, 0x0008000000000005ull)});
  MemorySnapshot snap({{record, 384}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record});
  CallGuest(ctx, kInit);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSetState, kDefaults}));
  EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Arg(0), record);
  EXPECT_EQ(stand_ins.Calls(game::kSetState)[0].Arg(1), kState);
  // A return address equal to the sentinel means the defaults were entered by a tail call: they
  // return straight to init's caller, so init can do nothing after them.
  EXPECT_EQ(stand_ins.Calls(kDefaults)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(stand_ins.Calls(kDefaults)[0].Arg(0), record);
  EXPECT_EQ(Get8(record + 11), 0);
  EXPECT_EQ(Get64(record + 112), 0x0048000000000005ull);
  EXPECT_EQ(Get32(record + 356), kHandler);
  EXPECT_EQ(snap.ChangesOutside({{record + 11, 1}, {record + 112, 8}, {record + 356, 4}}), "");
}

// The handler runs if bit 51 of the flags is set and the word at +356 is not zero. The second case
// sets all bits except 51, so a test of a wrong bit would run the handler. The update start is
// called in all three cases, after the handler where there is one.
TEST(SpinningUnit, StateRoutineRunsTheHandlerOnlyWhileActive) {
  GuestTable table;
  AddGameRow(table, kState);
  table.Register();
  struct Case {
    const char* name;
    u64 flags;
    u32 handler;
    bool runs;
  } cases[] = {
      {"active with handler", 0x0008000000000000ull, 0x00123450, true},
      {"inactive", 0xFFF7FFFFFFFFFFFFull, 0x00123450, false},
      {"no handler", 0x0008000000000000ull, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(0x00123450);
    stand_ins.Add(game::kUpdateStart);
    FixtureHeap heap;
    const u32 body = heap.Record(256);
    const u32 record = heap.Record(384, {U32(0, body), U64(112, k.flags), U16(124, 0x8421), U16(126, 0x1111),
                                         U32(356, k.handler)});
    MemorySnapshot snap({{record, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    const GuestResult r = CallGuest(ctx, kState, Returns::kWord);
    if (k.runs) {
      ASSERT_TRUE(CallsAre(stand_ins, {0x00123450, game::kUpdateStart}));
      EXPECT_EQ(stand_ins.Calls(0x00123450)[0].Arg(0), record);
      EXPECT_EQ(stand_ins.Calls(0x00123450)[0].Arg(1), body);
    } else {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kUpdateStart}));
    }
    EXPECT_EQ(stand_ins.Calls(game::kUpdateStart)[0].Arg(0), record);
    EXPECT_EQ(stand_ins.Calls(game::kUpdateStart)[0].Arg(1), body);
    // The halfword at +124 is returned, moved to +126 over the old 0x1111, and cleared. This
    // happens in the inactive cases as well, so the move does not depend on the handler.
    EXPECT_EQ(r.v0, 0x8421u);
    EXPECT_EQ(Get16(record + 124), 0);
    EXPECT_EQ(Get16(record + 126), 0x8421);
    EXPECT_EQ(snap.ChangesOutside({{record + 124, 4}}), "");
  }
}

// kBand executes here while the other callees are stood in, so its jump onward can be seen. The
// handler clears +124, copies the target from +304 to +368 and hands one situation block on its
// stack to the fill, the choice, the band, the burst and the action in turn. What the action
// returns, 0x77, is the handler's own result.
TEST(SpinningUnit, BehaviourHandlerCallsInOrderWithThePresets) {
  GuestTable table;
  AddGameRow(table, kHandler);
  AddGameRow(table, kBand);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kFillContext, game::kChoose, game::kBand, kBurst, kBobSpin}) stand_ins.Add(a);
  stand_ins.Add(game::kAction, StandIns::Returns(0x77));
  // The situation block lies in the guest's stack frame, so its bytes are copied at the moment of
  // the choose call. The window of 88 bytes ends just behind the last preset, the word at 84.
  stand_ins.Capture(game::kChoose, {StandIns::AtRegister(lifted::kA3, 88)});
  FixtureHeap heap;
  const u32 body = heap.Record(256);
  const u32 target = heap.Record(64);
  const u32 record = heap.Record(384, {U32(0, body), U16(124, 0xFFFF), U32(304, target)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record, body});
  const GuestResult r = CallGuest(ctx, kHandler, Returns::kWord);
  EXPECT_EQ(r.v0, 0x77u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kFillContext, game::kChoose, game::kBand, kBurst, kBobSpin, game::kAction}));
  EXPECT_EQ(Get16(record + 124), 0);
  EXPECT_EQ(Get32(record + 368), target);
  const u32 situation = static_cast<u32>(stand_ins.Calls(game::kFillContext)[0].Arg(1));
  EXPECT_EQ(situation, kTestSp - 160);
  EXPECT_EQ(stand_ins.Calls(game::kFillContext)[0].Arg(2), target);
  const RecordedCall& choose = stand_ins.Calls(game::kChoose)[0];
  EXPECT_EQ(choose.Arg(1), 0x0042AB80u);
  EXPECT_EQ(choose.Arg(2), 5u);
  EXPECT_EQ(choose.Arg(3), situation);
  const std::vector<u8>& w = choose.windows[0];
  // Joins four captured bytes with the lowest first, the guest's little-endian order. The preset
  // expected at 84, 0xC2C80000, is -100.0.
  auto word = [&](int off) { return u32(w[off] | w[off + 1] << 8 | w[off + 2] << 16 | w[off + 3] << 24); };
  EXPECT_EQ(word(68), 0u);
  EXPECT_EQ(word(72), 0u);
  EXPECT_EQ(word(76), Bits(1));
  EXPECT_EQ(word(80), 0u);
  EXPECT_EQ(word(84), 0xC2C80000u);
  // The band is a tail call of the table routine from the band routine.
  const RecordedCall& band = stand_ins.Calls(game::kBand)[0];
  EXPECT_EQ(band.Arg(0), record);
  EXPECT_EQ(band.Arg(1), 0x0042AC20u);
  EXPECT_EQ(band.Arg(2), 5u);
  EXPECT_EQ(band.Arg(3), situation);
  // kBand jumps on without a return address of its own, so the table routine sees the one set by
  // the handler. The handler spans 192 bytes, from 0x00271B58 to 0x00271C18.
  EXPECT_TRUE(band.Ra() > kHandler && band.Ra() < kHandler + 192);
  EXPECT_EQ(stand_ins.Calls(kBurst)[0].Arg(2), situation);
  EXPECT_EQ(stand_ins.Calls(kBobSpin)[0].Arg(1), body);
  const RecordedCall& action = stand_ins.Calls(game::kAction)[0];
  EXPECT_EQ(action.Arg(0), record);
  EXPECT_EQ(action.Arg(1), body);
  EXPECT_EQ(action.Arg(2), situation);
}

// A running burst comes first: the count at +11 drops by one and a shot falls when it was even
// before the drop, so 16 fires and leaves 15, while 15 leaves 14 silently. Otherwise a new burst
// needs band 1, a target, a distance below 50, a target y above the body's, a passed roll, a
// countdown that has run out and a clear line. The opening shot then sets the count to 16.
TEST(SpinningUnit, BurstFire) {
  GuestTable table;
  AddGameRow(table, kBurst);
  table.Register();
  struct Case {
    const char* name;
    i8 band;
    u8 burst;
    bool target;
    float distance, target_y;  // the body's y is 10
    u32 roll, line;
    u16 countdown;
    std::vector<u32> calls;
    u8 burst_after;
    u16 countdown_after;
    bool fires_weapon0;
  } cases[] = {
      {"band 2", 2, 0, true, 10, 20, 1, 0, 0, {}, 0, 0, false},
      {"burst even count fires", 1, 16, true, 10, 20, 1, 0, 0, {game::kFire}, 15, 0, true},
      {"burst odd count", 1, 15, true, 10, 20, 1, 0, 0, {}, 14, 0, false},
      {"burst of 0x80 is not running", 1, 0x80, false, 10, 20, 1, 0, 0, {}, 0x80, 0, false},
      {"no target", 1, 0, false, 10, 20, 1, 0, 0, {}, 0, 0, false},
      {"distance exactly 50", 1, 0, true, 50, 20, 1, 0, 0, {}, 0, 0, false},
      {"target at the same y", 1, 0, true, 10, 10, 1, 0, 0, {}, 0, 0, false},
      {"roll fails", 1, 0, true, 10, 20, 0, 0, 0, {game::kChance}, 0, 0, false},
      {"countdown lowered", 1, 0, true, 10, 20, 1, 0, 3, {game::kChance}, 0, 2, false},
      {"line blocked", 1, 0, true, 10, 20, 1, 1, 0, {game::kChance, game::kLineOfFire}, 0, 0, false},
      {"opening shot", 1, 0, true, 49, 20, 1, 0, 0xFFFF, {game::kChance, game::kLineOfFire, game::kFire}, 16, 12, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kChance, StandIns::Returns(k.roll));
    stand_ins.Add(game::kLineOfFire, StandIns::Returns(k.line));
    stand_ins.Add(game::kFire);
    FixtureHeap heap;
    // The opening shot reloads the countdown from +178, giving 12. The 99 at +194 belongs to the
    // next 16-byte entry and would appear at +116 if the wrong entry were used.
    const u32 block = heap.Record(320, {U8(178, 12), U8(194, 99)});
    const u32 body = heap.Record(256, {F32(20, 10), U32(220, block)});
    const u32 target = heap.Record(64, {F32(20, k.target_y)});
    const u32 record = heap.Record(384, {U32(0, body), U8(9, static_cast<u8>(k.band)), U8(11, k.burst),
                                         U16(116, k.countdown), F32(228, k.distance), U32(368, k.target ? target : 0)});
    MemorySnapshot snap({{record, 384}, {body, 256}, {block, 320}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body, 0x5EA});
    CallGuest(ctx, kBurst);
    // A fatal check, because the lines below take the first recorded call by index and would read
    // an empty list if the calls had gone wrong.
    ASSERT_EQ(stand_ins.Order(), k.calls);
    // The running burst's shot, the roll, the line test and the opening shot from places of their own.
    const bool running = k.burst > 0 && k.burst < 0x80;
    std::vector<u32> want;
    for (const u32 a : k.calls) {
      // Call sites are told apart by return address, eight bytes apart: 16 for the running burst's
      // shot, 24 for the roll, 32 for the line and 40 for the opening shot. The order of calls
      // alone could not tell the two fire calls apart.
      want.push_back(kBurst + (a == game::kChance ? 24 : a == game::kLineOfFire ? 32 : running ? 16 : 40));
    }
    EXPECT_EQ(ReturnAddresses(stand_ins), want);
    EXPECT_EQ(Get8(record + 11), k.burst_after);
    EXPECT_EQ(Get16(record + 116), k.countdown_after);
    EXPECT_EQ(snap.ChangesOutside({{record + 11, 1}, {record + 116, 2}}), "");
    if (k.fires_weapon0) {
      const RecordedCall& f = stand_ins.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(0), record);
      EXPECT_EQ(f.Arg(1), body);
      EXPECT_EQ(f.Arg(2), 0u);
      EXPECT_EQ(f.Arg(3), 0u);
      EXPECT_EQ(f.Arg(4), 0u);
    }
    if (!stand_ins.Calls(game::kLineOfFire).empty()) {
      EXPECT_EQ(stand_ins.Calls(game::kLineOfFire)[0].Arg(0), body);
      EXPECT_EQ(stand_ins.Calls(game::kLineOfFire)[0].Arg(1), target);
      EXPECT_EQ(stand_ins.Calls(game::kChance)[0].Arg(2), 0u);
    }
  }
}

// The part's float at +660 grows by 4 times the cosine, so 1 becomes 5 at cosine 1 and 0 at cosine
// -0.25. The cosine's argument is r times 0.5 and keeps the sign of n: r 10 gives 5, r -10 gives
// -5.
TEST(SpinningUnit, BobKeepsUnderTheCeiling) {
  GuestTable table;
  AddGameRow(table, kBob);
  table.Register();
  PutF32(0x00440400, 0.5f);
  PutF32(0x00440404, 4.0f);
  struct Case {
    const char* name;
    i16 n;
    float cosine;
    // With this word set, an upward bob is cut to the room left under the ceiling. From y 10 a bob
    // of 4 would reach 14: a ceiling of 12 leaves 2, so the part ends at 3, while 14.5 changes
    // nothing. A downward bob passes uncut even with the body already above the ceiling.
    u32 limited;
    float ceiling;  // the body's y is 10
    float f12, part_after;  // the part's float starts at 1
  } cases[] = {
      {"first frame", 0, 1, 0, 0, 0, 5},
      {"n 370: r 10", 370, 0.5f, 0, 0, 5, 3},
      {"n -370: r -10", -370, -0.25f, 0, 0, -5, 0},
      {"ceiling reached", 0, 1, 1, 12, 0, 3},
      {"ceiling not reached", 0, 1, 1, 14.5f, 0, 5},
      {"ceiling ignores a downward bob", 0, -1, 1, 0, 0, -3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kCos, StandIns::ReturnsFloat(k.cosine));
    FixtureHeap heap;
    const u32 parts = heap.Record(1024, {F32(660, 1)});
    const u32 body = heap.Record(256, {F32(20, 10), U32(160, parts)});
    const u32 record = heap.Record(384, {U32(0, body), U16(108, static_cast<u16>(k.n)), U32(168, k.limited),
                                         F32(204, k.ceiling)});
    MemorySnapshot snap({{record, 384}, {body, 256}, {parts, 1024}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    CallGuest(ctx, kBob);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kCos}));
    EXPECT_EQ(stand_ins.Calls(game::kCos)[0].fpr[0], Bits(k.f12));
    EXPECT_EQ(GetF32(parts + 660), k.part_after);
    EXPECT_EQ(snap.ChangesOutside({{parts + 660, 4}}), "");
  }
}

// The five constants are the spin factor 2, the upper bound 100 with its step 50, and the lower
// bound -100 with its step 60. Unequal steps reveal a mixed-up pair. Yaw 300 gives 330 and needs
// five steps of 50 to reach 80; yaw -300 gives -280 and climbs by 60 to -220, -160 and -100. Both
// bounds are inclusive, so 100 and -100 end the wrapping.
TEST(SpinningUnit, SpinAdvancesAndWrapsTheHeading) {
  GuestTable table;
  AddGameRow(table, kSpin);
  AddGameRow(table, kBobSpin);
  table.Register();
  PutF32(0x00440408, 2.0f);
  PutF32(0x0044040C, 100.0f);
  PutF32(0x00440410, 50.0f);
  PutF32(0x00440414, -100.0f);
  PutF32(0x00440418, 60.0f);
  struct Case {
    const char* name;
    float yaw, cosine, after;
    size_t passes;
  } cases[] = {
      // a = yaw + 2 (5 cos + 10).
      {"first frame: 15 k", 1, 1, 31, 0},
      {"over the bound", 80, 1, 60, 1},
      {"far over", 300, 1, 80, 5},
      {"under the bound", -130, -1, -60, 1},
      {"far under, up to the bound", -300, 0, -100, 3},
      {"inside", 80, -1, 90, 0},
      {"exactly at the upper bound", 70, 1, 100, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kCos, StandIns::ReturnsFloat(k.cosine));
    FixtureHeap heap;
    const u32 body = heap.Record(256, {F32(36, k.yaw)});
    const u32 record = heap.Record(384, {U32(0, body)});
    MemorySnapshot snap({{record, 384}, {body, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, body});
    LoopHeads hook(ctx);
    CallGuest(ctx, kSpin);
    EXPECT_EQ(stand_ins.Calls(game::kCos)[0].fpr[0], Bits(0));
    EXPECT_EQ(GetF32(body + 36), k.after);
    // The hook, attached before the call, notes a loop head for each wrap step. A heading already
    // inside the bounds must therefore leave the list empty.
    EXPECT_EQ(hook.Heads(), std::vector<u32>(k.passes, kSpin));
    EXPECT_EQ(snap.ChangesOutside({{body + 36, 4}}), "");
  }
  // Bob and spin: the bob by call, the spin by tail call.
  StandIns stand_ins;
  // Both callees are stood in, although the table also holds a row for kSpin, so the arguments
  // 0x1000 and 0x2000 merely have to be recognised again.
  stand_ins.Add(kBob);
  stand_ins.Add(kSpin);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1000, 0x2000});
  CallGuest(ctx, kBobSpin);
  ASSERT_TRUE(CallsAre(stand_ins, {kBob, kSpin}));
  EXPECT_EQ(stand_ins.Calls(kSpin)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(stand_ins.Calls(kSpin)[0].Arg(0), 0x1000u);
  EXPECT_EQ(stand_ins.Calls(kSpin)[0].Arg(1), 0x2000u);
  EXPECT_EQ(stand_ins.Calls(kBob)[0].Arg(1), 0x2000u);
}

}  // namespace
