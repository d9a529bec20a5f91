// Tests of the behaviour kind's fire decision (generated/guest/lifted_006/00183b10.cpp), against
// recording stand-ins; the cooldowns are worked out by hand: r = 0xCCCD gives
// (r * 5) >> 16 = 4 and (r * 6) >> 16 = 4, r = 0xFFFF gives 4 and 5.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// These guest addresses are 0x1000 apart, more than the 512 bytes of the largest snapshot taken,
// so the blocks never overlap and a stray write can be pinned to one of them.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;

// The decision reads two cooldowns, at +20 for weapon 1 and +24 for weapon 2, and gives up at once
// when the byte at +14 is set. In the reduced state, when the value at +100 is below half the
// reference, weapon 2 is tried first. Weapon 1 gets its turn only if weapon 2 is cooling down, not
// if its roll failed.
TEST(BehaviourFireDecision, ConditionCooldownsRollShotAndReload) {
  struct Case {
    const char* what;
    i8 fired;
    // The reduced test is value < ref / 2 with signed division. With ref 10 the half is 5, so
    // value 5 is normal and value 4 is reduced.
    i32 ref;
    i16 value;
    i32 c1, c2;
    u32 chance, rand;
    u32 weapon;  // the weapon rolled, 0 = none
    bool shot;
    // The registers v0 and v1 after the call. Without a shot, v0 holds whatever stopped the
    // decision: the flag (3), weapon 1's cooldown (7 or 8) or the failed roll (0). v1 is compared
    // only after a shot.
    u64 v0, v1;
    // After a shot the weapon's cooldown is its base plus five times the scaled draw. Weapon 1
    // with 0xCCCD gives 12 + 5 * 4 = 32, and weapon 2 with 0xFFFF gives 10 + 5 * 5 = 35. The other
    // weapon's cooldown must stay as it was.
    i32 c1_after, c2_after;
    // One loop head is expected just in the two cases where a blocked weapon 2 leads on to weapon
    // 1's test.
    size_t heads;
  };
  const Case cases[] = {
      {"fired flag set", 3, 10, 9, 0, 0, 1, 0, 0, false, 3, 0, 0, 0, 0},
      {"normal, weapon 1 ready", 0, 10, 5, 0, 0, 1, 0xCCCD, 1, true, 20, 4, 32, 0, 0},
      {"normal, weapon 1 cooling", 0, 10, 5, 7, 0, 1, 0, 0, false, 7, 0, 7, 0, 0},
      {"normal, roll fails", 0, 10, 5, 0, 0, 0, 0, 1, false, 0, 0, 0, 0, 0},
      {"reduced, weapon 2 ready", 0, 10, 4, 9, 0, 1, 0xFFFF, 2, true, 5, 25, 9, 35, 0},
      {"reduced, weapon 2 roll fails: no weapon 1", 0, 10, 4, 0, 0, 0, 0, 2, false, 0, 0, 0, 0, 0},
      {"reduced, weapon 2 blocked, weapon 1 ready", 0, 10, 4, 0, 6, 1, 0xCCCD, 1, true, 20, 4, 32, 6, 1},
      {"reduced, both blocked", 0, 10, 4, 8, 6, 1, 0, 0, false, 8, 0, 8, 6, 1},
      {"m = -7: -3 halves toward zero, -4 < -3 reduced", 0, -7, -4, 0, 0, 1, 0xCCCD, 2, true, 4, 20, 0, 30, 0},
      {"m = 1: half 0, only negative values reduce", 0, 1, 0, 0, 0, 1, 0xCCCD, 1, true, 20, 4, 32, 0, 0},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kDecide);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put8(game::kUnitRecords + 14, static_cast<u8>(k.fired));
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.c1));
    Put32(game::kUnitRecords + 24, static_cast<u32>(k.c2));
    Put16(game::kUnitRecords + 100, static_cast<u16>(k.value));
    Put32(game::kUnitRecords + 304, kTarget);
    Put32(kBody + 220, kParams);
    Put32(kParams + 4, static_cast<u32>(k.ref));
    Put8(kParams + 194, 12);
    Put8(kParams + 210, 10);
    // Taken after the last fixture write and before the call, so that any difference it finds
    // comes from the routine.
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}});
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kUnitFire);
    // The upper half 0x1234 is noise: the expected cooldowns hold only if the routine cuts the
    // draw to its low 16 bits before scaling it.
    s.Add(game::kRandom, StandIns::Returns(0x12340000u | k.rand));
    Context ctx = NewGuestContext();
    // The third argument, 0x77, is filler that the routine has to replace with the weapon number
    // before it rolls. The fourth, 0x5555, has to reach the roll untouched.
    SetArgs(ctx, {game::kUnitRecords, kBody, 0x77, 0x5555});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kDecide);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0) << k.what;
    if (k.shot) {
      EXPECT_EQ(ctx.gpr[lifted::kV1], k.v1) << k.what;
    }
    // ASSERT rather than EXPECT, because the block below indexes the first recorded call. ASSERT
    // leaves the test when the count is wrong, where EXPECT would go on to read past an empty
    // list.
    ASSERT_EQ(s.Calls(game::kChance).size(), k.weapon != 0 ? 1u : 0u) << k.what;
    if (k.weapon != 0) {
      const RecordedCall& r = s.Calls(game::kChance)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), k.weapon);
      EXPECT_EQ(r.Arg(3), 0x5555u);  // a3 handed on unchanged
      EXPECT_EQ(r.Ra(), k.weapon == 1 ? 0x184C34u : 0x184BC8u);
    }
    ASSERT_EQ(s.Calls(game::kUnitFire).size(), k.shot ? 1u : 0u) << k.what;
    if (k.shot) {
      const RecordedCall& f = s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(f.Arg(2), k.weapon);
      EXPECT_EQ(f.Arg(3), kTarget);
      // Each weapon has its own call sites, so the return address shows which branch fired and not
      // just which number was passed. The draw for the cooldown returns 8 bytes further on, after
      // the shot.
      EXPECT_EQ(f.Ra(), k.weapon == 1 ? 0x184C4Cu : 0x184BE0u);
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), k.weapon == 1 ? 0x184C54u : 0x184BE8u);
      EXPECT_EQ(Get8(game::kUnitRecords + 14), 1u);
    } else {
      // A decision that does not fire must leave the record, the body and the parameters exactly
      // as they were, cooldowns included.
      EXPECT_EQ(snap.Describe(), "") << k.what;
    }
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 20)), k.c1_after) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 24)), k.c2_after) << k.what;
    ASSERT_EQ(heads.Heads().size(), k.heads) << k.what;
    if (k.heads != 0) {
      EXPECT_EQ(heads.Heads()[0], 0x184C1Cu);
    }
  }
}

}  // namespace

namespace {

constexpr u32 kInit = 0x00184150;

// Each of the five countdowns takes two draws: the second picks how many steps of five are added
// to the base, and the first then scales that total. The bases at +178, +194, +210, +226 and +242
// of the parameters feed the record's words at +16, +20, +24, +36 and +40, in that order.
TEST(BehaviourInit, TenDrawsFiveCountdownsThenStateSpawnAndRoutines) {
  // The spawn result is stored at +44 even when it is 0, so both outcomes run through the same
  // checks.
  for (u32 spawned : {0x01300000u, 0u}) {
    GuestTable table;
    AddGameRow(table, kInit);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    // Filled with a non-zero pattern so that a field expected to end as 0 proves that the routine
    // wrote it, and was not simply zero beforehand.
    for (u32 off : {10u, 11u, 15u}) Put8(game::kUnitRecords + off, 0xEE);
    for (u32 off : {16u, 20u, 24u, 32u, 36u, 40u, 44u, 376u}) Put32(game::kUnitRecords + off, 0xEEEEEEEE);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 255);
    Put8(kParams + 194, 10);
    Put8(kParams + 210, 7);
    Put8(kParams + 226, 4);
    Put8(kParams + 242, 0);
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}});
    StandIns s;
    // Pairs (r1, r2): (FFFF, FFFF): n = 255 + 5 * 14 = 325 -> 324; (8000, 0): n = 10 -> 5;
    // (0, FFFF): 0; (8000, 8000): n = 4 + 5 * 3 = 19 -> 9; (FFFF, 0): base 0 -> 0.
    std::vector<StandIns::Behaviour> draws;
    // Some draws carry bits above the low 16, which must not count: 0x0001FFFF acts as 0xFFFF and
    // 0x00010000 as 0. In the first pair, 325 * 0xFFFF >> 16 gives 324, one short of the total.
    for (u32 r : {0x7FFFFFFFu, 0x0001FFFFu, 0x00008000u, 0x00010000u, 0u, 0xFFFFu, 0x8000u, 0x8000u, 0xFFFFu, 0u}) {
      draws.push_back(StandIns::Returns(r));
    }
    s.Add(game::kRandom, StandIns::Script(draws));
    s.Add(game::kSetState);
    s.Add(game::kSpawnMount, StandIns::Returns(spawned));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, kInit);
    ASSERT_TRUE(
        CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kRandom,
                     game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState, game::kSpawnMount}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
    // The state installed is the frame routine that the BehaviourFrame test below runs.
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kBehaviourFrame);
    // The five countdowns' ten draws, the state change and the spawn, each from its own site.
    std::vector<u32> ras;
    // The twelve calls must return to twelve different addresses, 8 bytes apart from 0x184160 to
    // 0x1841B8. This would catch two draws sharing one return address, which the order check above
    // cannot see.
    for (u32 i = 0; i < 12; ++i) ras.push_back(kInit + 16 + 8 * i);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(s.Calls(game::kSpawnMount)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kSpawnMount)[0].Arg(1), 236u);
    EXPECT_EQ(s.Calls(game::kSpawnMount)[0].Arg(2), 16u);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 324u);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), 5u);
    EXPECT_EQ(Get32(game::kUnitRecords + 24), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), 9u);
    EXPECT_EQ(Get32(game::kUnitRecords + 40), 0u);
    EXPECT_EQ(Get8(game::kUnitRecords + 10), 120u);
    EXPECT_EQ(Get8(game::kUnitRecords + 11), 0u);
    EXPECT_EQ(Get8(game::kUnitRecords + 15), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 44), spawned);
    EXPECT_EQ(Get32(game::kUnitRecords + 376), 0x00170F20u);
    EXPECT_EQ(Get32(kBody + 316), 0x43480000u);
    EXPECT_EQ(Get32(kBody + 132), 0x00184C98u);
    // The ranges are as tight as the layout allows. +15 with length 13 covers the byte at +15 and
    // the words at +16, +20 and +24, while +12 to +14 and +28 to +31 stay outside and must not
    // change.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 10, 2},
                                   {game::kUnitRecords + 15, 13},
                                   {game::kUnitRecords + 32, 16},
                                   {game::kUnitRecords + 376, 4},
                                   {kBody + 132, 4},
                                   {kBody + 316, 4}}),
              "");
  }
}

// The word at +124 holds this frame's command and +126 the previous one. The shared update has to
// run while both are still in place; only afterwards is +124 moved to +126 and cleared.
TEST(BehaviourFrame, BodyOnlyWithBit51ThenSharedUpdateAndCommandMove) {
  struct Case {
    // Bit 51 is 0x0008000000000000. The first case sets bit 48 as well and the second sets bit 48
    // alone, which shows that bit 48 neither starts the body nor blocks it.
    u64 flags;
    u16 command;
    bool body;
  };
  const Case cases[] = {{0x0009000000000000ull, 0x2010, true}, {0x0001000000000000ull, 0x0400, false},
                        {0x0008000000000000ull, 0, true}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kBehaviourFrame);
    table.Register();
    Put64(game::kUnitRecords + 112, k.flags);
    Put16(game::kUnitRecords + 124, 0x1111);
    Put16(game::kUnitRecords + 126, 0x2222);
    StandIns s;
    const u16 command = k.command;
    // The behaviour body clears the word and sets this frame's bits; it leaves a0/a1 changed.
    s.Add(game::kBehaviourBody, [command](Context& c) {
      Put16(game::kUnitRecords + 124, command);
      // Overwriting a0 and a1 makes the test fail if the frame routine relies on them surviving
      // the call. It has to restore the record and the body before it calls the shared update.
      c.gpr[lifted::kA0] = 0x999;
      c.gpr[lifted::kA1] = 0x888;
    });
    s.Add(game::kCommandDrivenUpdate);
    // Copies the two command words at the moment of the call. By the time the routine returns they
    // have been moved, so a later read could not show what the update saw.
    s.Capture(game::kCommandDrivenUpdate, {StandIns::At(game::kUnitRecords + 124, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kBehaviourFrame);
    if (k.body) {
      ASSERT_TRUE(CallsAre(s, {game::kBehaviourBody, game::kCommandDrivenUpdate}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kCommandDrivenUpdate}));
    }
    // Without the body nothing rewrites the word, so the 0x1111 left there is what the update sees
    // and what moves to +126. In the last case the body writes 0, and that 0 must be carried on
    // just the same.
    const u16 seen = k.body ? k.command : 0x1111;
    const RecordedCall& u = s.Calls(game::kCommandDrivenUpdate)[0];
    EXPECT_EQ(u.Arg(0), game::kUnitRecords);
    EXPECT_EQ(u.Arg(1), kBody);
    EXPECT_EQ(u.windows[0], (std::vector<u8>{static_cast<u8>(seen), static_cast<u8>(seen >> 8), 0x22, 0x22}));
    EXPECT_EQ(Get16(game::kUnitRecords + 124), 0u);
    EXPECT_EQ(Get16(game::kUnitRecords + 126), seen);
    EXPECT_EQ(ctx.gpr[lifted::kV0], seen);
  }
}

}  // namespace

namespace {

// Limits: sideways -0.5 / 0.5, forward 0.25 (positive) / 0.125 (negative), back 1.0 / 2.0.
TEST(PointSteering, BitsFromTheHeadingError) {
  // Bit 0x0010 is forward, 0x0040 back, and 0x0400 and 0x0800 are sideways for negative and
  // positive errors. Every comparison is strict, and sideways and back can be set together: 1.5
  // passes both 0.5 and 1.0 and gives 0x0840. An error of 0.25 is too large for forward and too
  // small for sideways, so it sets nothing.
  struct Case {
    u32 error;
    u16 bits;
    // The loop head is expected for positive errors that reach the forward limit of 0.25. A
    // smaller positive error, zero and negative errors do not pass it.
    bool head;
  };
  // clang-format off
  const Case cases[] = {
      {Bits(0.1f), 0x0010, false},   {Bits(0.25f), 0, true},         {Bits(0.75f), 0x0800, true},
      {Bits(1.5f), 0x0840, true},    {Bits(-0.1f), 0x0010, false},   {Bits(-0.125f), 0, false},
      {Bits(-0.75f), 0x0400, false}, {Bits(-3.0f), 0x0440, false},   {Bits(0.0f), 0x0010, false},
      {0x00000001u, 0x0010, false},  // a denormal counts as zero: the non-positive branch
      {Bits(0.5f), 0, true},          // equal to a limit: no bit for it
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kPointSteer);
    table.Register();
    // The first entry is not a limit but the offset added to the atan2 result: 1.0 + 0.5 gives the
    // bearing 1.5 checked below. The six others are the limits listed above the test, in the same
    // order.
    const float lim[] = {0.5f, -0.5f, 0.5f, 0.25f, 0.125f, 1.0f, 2.0f};
    for (u32 i = 0; i < 7; ++i) PutF32(0x0043F15C + 4 * i, lim[i]);
    PutF32(game::kUnitRecords + 60, 12.0f);
    PutF32(game::kUnitRecords + 64, 7.0f);
    // A bit that is already set, to show that the steering bits are ORed into the word and do not
    // replace it.
    Put16(game::kUnitRecords + 124, 0x1000);
    Put8(game::kUnitRecords + 12, 5);
    PutF32(kBody + 16, 2.0f);
    PutF32(kBody + 24, 3.0f);
    PutF32(kBody + 36, 0.75f);
    StandIns s;
    // Guest float arguments arrive in f12 and f13 and results go back in f0. In the recorded calls
    // checked below, fpr[0] and fpr[1] are the first and second float arguments instead.
    s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = Bits(1.0f); });
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    const u32 e = k.error;
    s.Add(game::kAngleDiff, [e](Context& c) { c.fpr[0] = e; });
    s.Add(game::kModeStep);
    s.Capture(game::kModeStep, {StandIns::At(game::kUnitRecords + 124, 2), StandIns::At(game::kUnitRecords + 12, 1)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kPointSteer);
    ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kWrap, game::kAngleDiff, game::kModeStep}));
    // The point at +60 and +64 minus the body's position at +16 and +24: 12 - 2 = 10 and 7 - 3 =
    // 4.
    EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kAtan2)[0].fpr[0]), 10.0f);
    EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kAtan2)[0].fpr[1]), 4.0f);
    EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kAngleDiff)[0].fpr[0]), 1.5f);
    EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kAngleDiff)[0].fpr[1]), 0.75f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 1.5f);
    const u16 word = static_cast<u16>(0x1000 | k.bits);
    EXPECT_EQ(s.Calls(game::kModeStep)[0].windows[0],
              (std::vector<u8>{static_cast<u8>(word), static_cast<u8>(word >> 8)}))
        << std::hex << k.error;
    // The mode step must still see the old selector, 5. The routine sets it to 0 only after that
    // call, so swapping the two steps would fail here.
    EXPECT_EQ(s.Calls(game::kModeStep)[0].windows[1], std::vector<u8>{5});
    EXPECT_EQ(s.Calls(game::kModeStep)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kModeStep)[0].Arg(1), kBody);
    EXPECT_EQ(Get16(game::kUnitRecords + 124), word);
    EXPECT_EQ(Get8(game::kUnitRecords + 12), 0u);
    EXPECT_EQ(heads.Heads(), k.head ? std::vector<u32>{0x18479C} : std::vector<u32>{}) << std::hex << k.error;
  }
}

// Both routines follow the order used by the point steering: OR the bits into the command word,
// run the mode step, then write the selector. The side step writes 1 and the straight routine
// writes 2.
TEST(SideStepAndStraight, BitsModeStepThenSelector) {
  struct Case {
    u32 routine;
    // Just the exact value 1 selects 0x0400. The values -1, 0 and 2 all give 0x0800, so this is a
    // test for equality and not for sign. The straight routine ignores the field.
    i8 side;
    u16 bits;
    u8 selector;
  };
  const Case cases[] = {{game::kSideStep, 1, 0x0410, 1},
                        {game::kSideStep, -1, 0x0810, 1},
                        {game::kSideStep, 0, 0x0810, 1},
                        {game::kSideStep, 2, 0x0810, 1},
                        {game::kStraight, 1, 0x0010, 2}};
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    Put16(game::kUnitRecords + 124, 0x2000);
    Put8(game::kUnitRecords + 12, 7);
    Put8(game::kUnitRecords + 13, static_cast<u8>(k.side));
    MemorySnapshot snap({{game::kUnitRecords, 512}});
    StandIns s;
    s.Add(game::kModeStep);
    s.Capture(game::kModeStep, {StandIns::At(game::kUnitRecords + 124, 2), StandIns::At(game::kUnitRecords + 12, 1)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, k.routine);
    ASSERT_TRUE(CallsAre(s, {game::kModeStep}));
    const u16 word = static_cast<u16>(0x2000 | k.bits);
    EXPECT_EQ(s.Calls(game::kModeStep)[0].windows[0],
              (std::vector<u8>{static_cast<u8>(word), static_cast<u8>(word >> 8)}));
    EXPECT_EQ(s.Calls(game::kModeStep)[0].windows[1], std::vector<u8>{7});
    EXPECT_EQ(s.Calls(game::kModeStep)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kModeStep)[0].Arg(1), kBody);
    EXPECT_EQ(Get16(game::kUnitRecords + 124), word);
    EXPECT_EQ(Get8(game::kUnitRecords + 12), k.selector);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 12, 1}, {game::kUnitRecords + 124, 2}}), "");
  }
}

}  // namespace

namespace {

constexpr u32 kEffect = 0x01008000;

// Body at (10, 20, 30), heading 1.25; the effect at (10, 23, 34): d = (0, 3, 4), dist 5, q = 3/5
// rounded toward zero (0x3F199999, from exact fractions). Stand-ins: arc sine gives the case's
// elevation, atan2 1.0, wrap the identity, |a - b|. Limits: offset 0.5 (bearing 1.5, distance
// 0.25 to the heading), elevation 0.5 above and 0.25 below, heading as the case gives.
TEST(BehaviourHit, ElevationAndHeadingWindowsThenChanceAndWeapon3) {
  // A hit is followed up only for event 1 with an effect that is not 0. The elevation and then the
  // heading must lie strictly inside their windows before the chance for weapon 3 is rolled, and
  // the shot depends on that roll.
  struct Case {
    const char* what;
    u32 event, effect;
    float elevation, heading_limit;
    u32 chance;
    bool measured, rolled, fired, head;
    u64 v0;  // checked when not fired
  };
  const Case cases[] = {
      {"event 2: nothing", 2, kEffect, 0.25f, 0.5f, 1, false, false, false, false, 1},
      {"no effect", 1, 0, 0.25f, 0.5f, 1, false, false, false, false, 1},
      {"above, inside: shot", 1, kEffect, 0.25f, 0.5f, 1, true, true, true, true, 0},
      {"above at the limit", 1, kEffect, 0.5f, 0.5f, 1, true, false, false, false, 0x77},
      {"level: -0 against the lower limit", 1, kEffect, 0.0f, 0.5f, 1, true, true, true, false, 0},
      {"below at the limit", 1, kEffect, -0.25f, 0.5f, 1, true, false, false, false, 0x77},
      {"heading at the limit", 1, kEffect, 0.25f, 0.25f, 1, true, false, false, true, 0x320000},
      {"roll fails", 1, kEffect, 0.25f, 0.5f, 0, true, true, false, true, 0},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kBehaviourHit);
    // The vector subtraction runs for real here, so the arc sine and atan2 arguments checked below
    // come from the positions written to guest memory.
    AddGameRow(table, game::kVectorSub);
    table.Register();
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 20, 20.0f);
    PutF32(kBody + 24, 30.0f);
    PutF32(kBody + 36, 1.25f);
    PutF32(kEffect + 128, 10.0f);
    PutF32(kEffect + 132, 23.0f);
    PutF32(kEffect + 136, 34.0f);
    PutF32(0x0043F184, 0.5f);
    PutF32(0x0043F188, 0.5f);
    PutF32(0x0043F18C, 0.25f);
    PutF32(0x0043F190, k.heading_limit);
    MemorySnapshot snap({{kBody, 384}, {kEffect, 256}, {game::kUnitRecords, 384}});
    StandIns s;
    const float e = k.elevation;
    s.Add(game::kArcSin, [e](Context& c) { c.fpr[0] = Bits(e); });
    s.Add(game::kAtan2, [](Context& c) { c.fpr[0] = Bits(1.0f); });
    s.Add(game::kWrap, [](Context& c) {
      c.fpr[0] = c.fpr[12];
      c.gpr[lifted::kV0] = 0x77;
    });
    s.Add(game::kAngleDist, [](Context& c) {
      c.fpr[0] = Bits(std::fabs(std::bit_cast<float>(c.fpr[12]) - std::bit_cast<float>(c.fpr[13])));
    });
    s.Add(game::kChance, StandIns::Returns(k.chance));
    s.Add(game::kFire);
    Context ctx = NewGuestContext();
    // A marker in f20, which the caller expects to get back. It is checked after the call on every
    // path, the early returns included.
    ctx.fpr[20] = 0x12345678;
    // The routine is given the body and no unit record. The checks on the roll and the shot expect
    // the record as first argument, so the routine has to find it by itself.
    SetArgs(ctx, {kBody, k.event, k.effect, 0xA3, 0xB0, 0xB1, 0xB2, 0xB3});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBehaviourHit);
    EXPECT_EQ(ctx.fpr[20], 0x12345678u);
    if (!k.measured) {
      EXPECT_TRUE(s.Order().empty()) << k.what;
      EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
      // The ignored events make no calls at all, so the checks below would index empty lists.
      continue;
    }
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3F199999u) << k.what;
    EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kAtan2)[0].fpr[0]), 0.0f);
    EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kAtan2)[0].fpr[1]), 4.0f);
    EXPECT_EQ(std::bit_cast<float>(s.Calls(game::kWrap)[0].fpr[0]), 1.5f);
    // The loop head is passed only when the elevation is positive and within the upper limit,
    // whatever the heading and the roll then decide.
    EXPECT_EQ(heads.Heads(), k.head ? std::vector<u32>{0x184DAC} : std::vector<u32>{}) << k.what;
    ASSERT_EQ(s.Calls(game::kChance).size(), k.rolled ? 1u : 0u) << k.what;
    if (k.rolled) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 3u);
    }
    ASSERT_EQ(s.Calls(game::kFire).size(), k.fired ? 1u : 0u) << k.what;
    if (k.fired) {
      const RecordedCall& f = s.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 3u);
      EXPECT_EQ(f.Arg(3), 0u);
      EXPECT_EQ(f.Arg(4), kEffect);
      EXPECT_EQ(f.Ra(), 0x184DF8u);
    } else {
      EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0) << k.what;
    }
    EXPECT_EQ(snap.Describe(), "") << k.what;
  }
}

TEST(BehaviourHit, FrameKeepsF20AndTheArgumentRegisters) {
  GuestTable table;
  AddGameRow(table, game::kBehaviourHit);
  table.Register();
  StandIns s;
  for (u32 a :
       {game::kVectorSub, game::kArcSin, game::kAtan2, game::kWrap, game::kAngleDist, game::kChance, game::kFire})
    s.Add(a);
  // At the first call the frame's saves are in place: f20 at +80, a2..t3 at +160..+200.
  s.Capture(game::kVectorSub, {StandIns::AtRegister(lifted::kSp, 208)});
  Context ctx = NewGuestContext();
  ctx.fpr[20] = 0x3F800000;
  SetArgs(ctx, {kBody, 1, kEffect, 0, 0xB0, 0xB1, 0xB2, 0xB3});
  // Set after SetArgs, which has put 0 there. The upper half is all ones, so a save of only 32
  // bits would show up as a different value.
  ctx.gpr[lifted::kA3] = 0xFFFFFFFF800000A3ull;  // the whole 64-bit value is saved
  CallGuest(ctx, game::kBehaviourHit);
  ASSERT_EQ(s.Calls(game::kVectorSub).size(), 1u);
  const std::vector<u8>& frame = s.Calls(game::kVectorSub)[0].windows[0];
  // Rebuilds a 64-bit value from the captured bytes, lowest byte first as the guest stores it. For
  // f20 only the low 32 bits are compared, since the register is no wider than that.
  auto word = [&](u32 at) {
    u64 v = 0;
    for (u32 b = 0; b < 8; ++b) v |= static_cast<u64>(frame[at + b]) << (8 * b);
    return v;
  };
  EXPECT_EQ(word(80) & 0xFFFFFFFFu, 0x3F800000u);
  const u64 expect[] = {0x0000000001008000ull, 0xFFFFFFFF800000A3ull, 0xB0, 0xB1, 0xB2, 0xB3};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(word(160 + 8 * k), expect[k]) << k;
  EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(0), s.Calls(game::kVectorSub)[0].Sp());
  EXPECT_EQ(ctx.fpr[20], 0x3F800000u);
}

}  // namespace

namespace {

constexpr u32 kObject = 0x01009000, kParts = 0x0100A000;
// kCaller is the return address given to the mode step. If the fire decision records the same
// address, it was reached by a jump and not by a call of the mode step's own.
constexpr u32 kTarget2 = 0x0100B000, kCaller = 0x00123450;

// The mode at +15 goes 0, 1, 2, 3, 4 and back to 0, with shortcuts from 1 to 0 and from 1 to 4;
// other values act like 4. The byte at +10 is the countdown for modes 0 to 2, while modes 3 and 4
// wait for a height and leave it alone until they change mode.
TEST(BehaviourModeStep, TheFiveModeCycle) {
  struct Case {
    const char* what;
    i8 mode;
    u8 count;
    float y, ty;
    // Low halves of the draws, taken in mode 1 once the countdown is 0. The values sit on either
    // side of 65536 / 10 = 6553.6 and 65536 / 3 = 21845.3: 6553 leads back to mode 0, while 6554
    // asks for a second draw, where 21845 goes on to the target's height and 21846 stays.
    std::vector<u32> draws;
    u8 motion;
    u16 command;
    i8 mode_after;
    // Mode 2 decrements before it tests for 0, so a count of 0 wraps to 255 and the mode lasts
    // another 255 steps. Mode 1 enters it with 10. When mode 1 finds the target at y - 10 exactly,
    // the count stays 0, so the next step draws again.
    u8 count_after;
    u32 r16, r68, object200;
    u16 command_after;
    // Modes 0 and 1 call the decision from their own sites and mode 2 skips it. Modes 3 and 4 end
    // by jumping to it, unless mode 4 has just gone back to 0.
    u32 decide_ra;  // 0 = no fire decision
    bool head;
  };
  const u32 kW178 = 0xAAAA0178, kW17C = 0xAAAA017C, kOld = 0xEEEEEEEE;
  const Case cases[] = {
      {"0: counting", 0, 5, 100, 0, {}, 0, 0, 0, 4, kOld, kOld, kOld, 0, 0x18491C, false},
      {"0: countdown out -> 1", 0, 0, 100, 0, {}, 0, 0, 1, 120, kOld, kOld, kOld, 0, 0x18491C, false},
      {"0: motion 11 returns at once", 0, 5, 100, 0, {}, 11, 0, 0, 5, kOld, kOld, kOld, 0, 0, false},
      {"1: counting while moving", 1, 3, 100, 0, {}, 0, 0x0010, 1, 2, kOld, kOld, 1, 0x4010, 0x184950, false},
      {"1: first draw 6553 -> 0", 1, 0, 100, 0, {6553}, 0, 0, 0, 120, 30, kOld, kOld, 0x0004, 0x184950, false},
      {"1: second draw 21846 stays", 1, 0, 100, 0, {6554, 21846}, 0, 0, 1, 120, kOld, kOld, kOld, 0, 0x184950, false},
      {"1: target low -> 2", 1, 0, 100, 80, {6554, 21845}, 0, 0, 2, 10, kOld, kW178, kOld, 0, 0x184950, false},
      {"1: target at y - 10: nothing", 1, 0, 100, 90, {6554, 21845}, 0, 0, 1, 0, kOld, kOld, kOld, 0, 0x184950, false},
      {"1: below 47 -> 4", 1, 3, 46, 0, {}, 0, 0, 4, 2, kOld, kOld, kOld, 0, 0x184950, false},
      {"1: at 47 stays", 1, 3, 47, 0, {}, 0, 0, 1, 2, kOld, kOld, kOld, 0, 0x184950, false},
      {"2: 1 -> 0 -> 3", 2, 1, 100, 0, {}, 0, 0, 3, 120, kOld, kOld, kOld, 0, 0, false},
      {"2: 0 -> 255", 2, 0, 100, 0, {}, 0, 0, 2, 255, kOld, kOld, kOld, 0, 0, false},
      {"3: below target - 10 -> 4", 3, 7, 100, 120, {}, 0, 0, 4, 120, kOld, kW17C, 1, 0x4000, kCaller, false},
      {"3: at target - 10 stays", 3, 7, 100, 110, {}, 0, 0, 3, 7, kOld, kOld, 1, 0x4000, kCaller, false},
      {"3: below -10 -> 4", 3, 7, -11, 0, {}, 0, 0, 4, 120, kOld, kW17C, 1, 0x4000, kCaller, false},
      {"4: above the limit -> 0", 4, 7, 60, 0, {}, 0, 0, 0, 7, kOld, kOld, 0, 0, 0, false},
      {"4: at the limit stays", 4, 7, 50, 0, {}, 0, 0, 4, 7, kOld, kOld, 0, 0, kCaller, false},
      {"-1: as 4, with the check", -1, 7, 60, 0, {}, 0, 0, 0, 7, kOld, kOld, 0, 0, 0, true},
      {"7: as 4", 7, 7, 50, 0, {}, 0, 0, 7, 7, kOld, kOld, 0, 0, kCaller, false},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kModeStep);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put8(game::kUnitRecords + 15, static_cast<u8>(k.mode));
    Put8(game::kUnitRecords + 10, k.count);
    Put8(game::kUnitRecords + 11, 1);
    Put32(game::kUnitRecords + 16, kOld);
    Put32(game::kUnitRecords + 68, kOld);
    Put32(game::kUnitRecords + 44, kObject);
    Put32(kObject + 200, kOld);
    Put16(game::kUnitRecords + 124, k.command);
    Put32(game::kUnitRecords + 304, kTarget2);
    PutF32(kTarget2 + 20, k.ty);
    PutF32(kBody + 20, k.y);
    Put32(kBody + 160, kParts);
    Put8(kParts + 185, k.motion);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, 30);
    Put32(0x0043F178, kW178);
    Put32(0x0043F17C, kW17C);
    // The height limit for leaving mode 4, compared strictly: 60 goes back to mode 0 and 50 stays.
    // The 47 of mode 1 and the margin of 10 around the target are not set up here, because they
    // are fixed in the routine.
    PutF32(0x0043F180, 50.0f);
    StandIns s;
    s.Add(game::kDecide, StandIns::Returns(0x66));
    std::vector<StandIns::Behaviour> draws;
    // The upper half is filled with ones below the sign bit, so the thresholds hold only if the
    // routine uses the low 16 bits alone.
    for (u32 r : k.draws) draws.push_back(StandIns::Returns(0x7FFF0000u | r));
    s.Add(game::kRandom, StandIns::Script(draws));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    LoopHeads heads(ctx);
    // Called with a chosen return address, so that a jump to the decision can be told from a call.
    CallGuestFrom(ctx, game::kModeStep, kCaller);
    EXPECT_EQ(static_cast<i8>(Get8(game::kUnitRecords + 15)), k.mode_after) << k.what;
    EXPECT_EQ(Get8(game::kUnitRecords + 10), k.count_after) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.r16) << k.what;
    EXPECT_EQ(Get32(game::kUnitRecords + 68), k.r68) << k.what;
    EXPECT_EQ(Get32(kObject + 200), k.object200) << k.what;
    EXPECT_EQ(Get16(game::kUnitRecords + 124), k.command_after) << k.what;
    ASSERT_EQ(s.Calls(game::kRandom).size(), k.draws.size()) << k.what;
    if (k.draws.size() >= 1) {
      EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x184970u);
    }
    if (k.draws.size() == 2) {
      EXPECT_EQ(s.Calls(game::kRandom)[1].Ra(), 0x1849B8u);
    }
    ASSERT_EQ(s.Calls(game::kDecide).size(), k.decide_ra != 0 ? 1u : 0u) << k.what;
    if (k.decide_ra != 0) {
      EXPECT_EQ(s.Calls(game::kDecide)[0].Ra(), k.decide_ra) << k.what;
      EXPECT_EQ(s.Calls(game::kDecide)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(game::kDecide)[0].Arg(1), kBody);
    }
    if (k.decide_ra == kCaller) {
      EXPECT_EQ(ctx.gpr[lifted::kV0], 0x66u);  // the tail-called decision's result
    }
    // Only the negative mode passes this loop head. Mode 7 ends in the same handling without it.
    EXPECT_EQ(heads.Heads(), k.head ? std::vector<u32>{0x184B0C} : std::vector<u32>{}) << k.what;
  }
}

}  // namespace
