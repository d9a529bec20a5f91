// Tests of the strike handling, the strike, the body damage, the speed change and the shared
// impact (generated/guest/lifted_006/00186bc0.cpp). The handling runs with the real strike, body
// damage, collision switch and vector copy of its own slice and the game; the unit and machine
// hit routines, the 3D object spawn and the impact routine are recording stand-ins. The speed
// change runs with the game's normalise and scale on a vector along z: the speeds are exact.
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

// Runs the routines that settle a hit on one effect record in guest memory, then checks the
// record, the struck body and the calls that come out. Each test builds a Fixture, which lays down
// a default record, attack and stage body, changes a few fields and calls one routine. The strike
// routine ties the others together: it copies the position to the target, applies the hit or the
// body damage and calls the impact routine whose address the record holds. Results are read back
// from guest memory, so fields must be set before the call.
constexpr u32 kImpact = 0x00F40000;
constexpr u32 kEffect = 0x002D4D00 + 256 * 30;
constexpr u32 kBodies = 0x01200000, kAttack = 0x01210000, kUnitBody = 0x01220000;

// Default scene shared by the tests. It writes fixed guest addresses, so building a new one resets
// the record, the attack and body 2; a test must build it first and make its own changes
// afterwards, or they are overwritten.
struct Fixture {
  GuestTable table;
  StandIns stand_ins;
  Fixture() {
    for (u32 a : {game::kStrike, game::kEffectStep, game::kEffectHit, game::kSpeedChange, game::kSharedImpact,
                  game::kSetContactMode, game::kEffectEnd, game::kCopyQuadword, game::kNormalise, game::kScale,
                  game::kUnitHit, game::kMachineHit})
      AddGameRow(table, a);
    table.Register();
    for (u32 a : {game::kUnitHit, game::kMachineHit, game::kSpawn, kImpact}) stand_ins.Add(a);
    // Filled with zero rather than noise, so a field that a test leaves alone reads as 0, for
    // example no strike and no path hit.
    Poison(kEffect, 256, 0);
    for (u32 i = 0; i < 4; ++i) PutF32(kEffect + 128 + 4 * i, static_cast<float>(i + 5));
    // The target starts as 0xCD bytes, so a position that was copied (first float 5.0) can be told
    // from a target that was left alone.
    Poison(kEffect + 80, 16, 0xCD);
    Put32(kEffect + 52, kImpact);
    Put8(kEffect + 42, 7);  // struck code
    Put8(kEffect + 61, 9);  // path code
    Put8(kEffect + 40, 3);
    Put8(kEffect + 43, 1);
    Put32(kEffect + 36, kAttack);
    Put16(kAttack + 2, 4);
    Put32(game::kObjectTableWord, kBodies);
    Put16(kEffect + 62, 2);
    // Body 2 lies at kBodies + 768. Its 10 points less the attack's damage of 4 leave 6, the value
    // the strike test expects after one application of damage.
    Put32(kBodies + 384 * 2 + 308, 10);
    Put8(kBodies + 384 * 2 + 142, 0xEE);
  }
};

// Covers the strike routine's two ways in: a struck value at 41, or a path hit at 60 that counts
// only on the last update (life 1). A direct strike reports the code at 42 (7) and a path hit the
// code at 61 (9), which shows which branch ran.
TEST(EffectStrike, HandlingByStruckValueAndPath) {
  struct Case {
    const char* name;
    u8 struck, struck_kind, path_hit;
    u16 life;
    i32 result;
    bool target_copied, body_damaged;
    i32 impact_code;  // -1 = no impact call
    std::vector<u32> hits;
  };
  const std::vector<Case> cases = {
      {"unit or machine, kind 0", 1, 0, 0, 5, 1, true, false, 7, {}},
      {"unit", 1, 1, 0, 5, 1, true, false, 7, {game::kUnitHit}},
      {"machine", 1, 2, 0, 5, 1, true, false, 7, {game::kMachineHit}},
      {"stage body", 2, 1, 0, 5, 1, true, true, 7, {}},
      {"struck 3", 3, 1, 0, 5, 1, false, false, 7, {}},
      {"path, not the last update", 0, 0, 1, 2, 0, false, false, -1, {}},
      {"path, last update", 0, 0, 1, 1, 1, false, true, 9, {}},
      {"nothing", 0, 0, 0, 1, 0, false, false, -1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    Put8(kEffect + 41, k.struck);
    Put8(kEffect + 46, k.struck_kind);
    Put8(kEffect + 47, 3);
    Put8(kEffect + 60, k.path_hit);
    Put16(kEffect + 8, k.life);
    // Byte 47 picks unit 3 in the 384-byte records, and the first word of that record must point
    // at a body because the unit branch writes to it.
    Put32(game::kUnitRecords + 384 * 3, kUnitBody);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    EXPECT_EQ(CallGuest(ctx, game::kStrike, Returns::kWord).Word(), k.result);
    EXPECT_EQ(Get32(kEffect + 80), k.target_copied ? Bits(5.0f) : 0xCDCDCDCDu);
    // Either the full damage of 4 was taken once (10 to 6) or none. Only a stage body strike and a
    // path hit on the last update take it.
    EXPECT_EQ(Get32(kBodies + 384 * 2 + 308), k.body_damaged ? 6u : 10u);
    const auto& impacts = f.stand_ins.Calls(kImpact);
    ASSERT_EQ(impacts.size(), k.impact_code < 0 ? 0u : 1u);
    if (k.impact_code >= 0) {
      EXPECT_EQ(static_cast<u32>(impacts[0].gpr[lifted::kA0]), kEffect);
      EXPECT_EQ(impacts[0].gpr[lifted::kA1], static_cast<u64>(k.impact_code));
    }
    // A result of 1 also clears bytes 43 and 40; with a result of 0 both keep the fixture's 1 and
    // 3.
    EXPECT_EQ(Get8(kEffect + 43), k.result == 1 ? 0 : 1);
    EXPECT_EQ(Get8(kEffect + 40), k.result == 1 ? 0 : 3);
    std::vector<u32> hits;
    // The order list also holds the impact call, so it is filtered down to the two hit routines
    // before comparing.
    for (u32 a : f.stand_ins.Order()) {
      if (a == game::kUnitHit || a == game::kMachineHit) hits.push_back(a);
    }
    EXPECT_EQ(hits, k.hits);
  }
}

// Checks which hit routine runs and with what arguments, and when the shooter's machine gets its
// mark. The mark follows the source bytes at 44 and 45, not the struck ones: in the unit cases
// unit 3 is hit, yet machine 1 is marked.
TEST(EffectStrike, ApplyCallsTheHitRoutinesAndMarksTheMachine) {
  struct Case {
    const char* name;
    i8 source_kind, struck_kind, struck_index;
    bool exempt;
    bool marked;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"ordinary unit", 2, 1, 3, false, true}, {"exempt unit", 2, 1, 3, true, false},
      {"machine", 2, 2, 1, false, true},       {"not a player's shot", -1, 1, 3, false, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    Put8(kEffect + 41, 1);
    Put8(kEffect + 44, static_cast<u8>(k.source_kind));
    Put8(kEffect + 45, 1);
    Put8(kEffect + 46, static_cast<u8>(k.struck_kind));
    Put8(kEffect + 47, static_cast<u8>(k.struck_index));
    const u32 unit = game::kUnitRecords + 384 * 3;
    Put32(unit, kUnitBody);
    // The limits of the exemption test: 0x80 has the top bit set and blocks the mark, while 0x7F
    // has every other bit set and doesn't. The hit routine is called either way.
    Put8(unit + 118, k.exempt ? 0x80 : 0x7F);
    Put8(kUnitBody + 142, 0x55);
    // The high byte is preset so that 0x0101 proves bit 0 was added to the halfword rather than
    // the halfword overwritten.
    Put16(game::kMachine0 + 14560 + 16, 0x0100);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    CallGuest(ctx, game::kEffectStep);
    EXPECT_EQ(Get16(game::kMachine0 + 14560 + 16), k.marked ? 0x0101 : 0x0100);
    if (k.struck_kind == 1) {
      ASSERT_TRUE(CallsAre(f.stand_ins, {game::kUnitHit}));
      const RecordedCall& c = f.stand_ins.Calls(game::kUnitHit)[0];
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), unit);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), kAttack);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA2]), kEffect + 112);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA3]), kEffect + 128);
      EXPECT_EQ(c.gpr[lifted::kT0], static_cast<u64>(static_cast<i64>(k.source_kind)));  // sign-extended byte
      EXPECT_EQ(c.gpr[lifted::kT1], 1u);
      // The body remembers the source kind as a byte even when no mark is made, so kind -1 is
      // stored as 0xFF.
      EXPECT_EQ(Get8(kUnitBody + 142), static_cast<u8>(k.source_kind));
    } else {
      ASSERT_TRUE(CallsAre(f.stand_ins, {game::kMachineHit}));
      const RecordedCall& c = f.stand_ins.Calls(game::kMachineHit)[0];
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), game::kMachine0 + 14560);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), kAttack);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA2]), kEffect + 112);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA3]), kEffect + 128);
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kT0]), kEffect);
    }
  }
  // Only struck 1 applies; a null record does nothing.
  Fixture f;
  Put8(kEffect + 41, 2);
  Put8(kEffect + 46, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  CallGuest(ctx, game::kEffectStep);
  ctx = NewGuestContext();
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kEffectStep);
  EXPECT_TRUE(f.stand_ins.Order().empty());
}

// Points stop at zero, and the damage is unsigned: 0xFFFF takes 10 down to 0, where a signed -1
// would give 11. A null attack or zero damage still records the shooter, but a body already at or
// below zero is left untouched.
TEST(EffectStrike, BodyDamageNeverBelowZero) {
  struct Case {
    i32 points;
    u32 attack;
    u16 damage;
    i32 after;
    u8 shooter;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {10, kAttack, 10, 0, 2}, {10, kAttack, 4, 6, 2}, {10, kAttack, 0, 10, 2}, {10, 0, 4, 10, 2},
      {10, kAttack, 0xFFFF, 0, 2}, {0, kAttack, 4, 0, 0xEE}, {-5, kAttack, 4, -5, 0xEE},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.points << " " << k.damage);
    Fixture f;
    Put8(kEffect + 44, 2);
    Put16(kEffect + 62, 0xFFFF);  // body -1, signed
    // Index 0xFFFF read as signed -1 gives the record just before the table; read as unsigned it
    // would be far past it.
    const u32 body = kBodies - 384;
    Poison(body, 384);
    Put32(body + 308, static_cast<u32>(k.points));
    Put8(body + 142, 0xEE);
    Put32(kEffect + 36, k.attack);
    Put16(kAttack + 2, k.damage);
    MemorySnapshot snap({{body, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    CallGuest(ctx, game::kEffectHit);
    EXPECT_EQ(static_cast<i32>(Get32(body + 308)), k.after);
    EXPECT_EQ(Get8(body + 142), k.shooter);
    EXPECT_EQ(snap.ChangesOutside({{body + 142, 1}, {body + 308, 4}}), "");
  }
}

// One record is stepped five times, each call starting from the speed and velocity the last one
// left. The step of -0.25 takes 1.0 down to 0.0, and the fifth call shows that the speed stays
// there instead of going negative.
TEST(EffectStrike, SpeedChangeSlowsToAHalt) {
  Fixture f;
  PutF32(kEffect + 20, 1.0f);
  PutF32(kEffect + 24, -0.25f);
  for (u32 i = 0; i < 4; ++i) PutF32(kEffect + 112 + 4 * i, std::vector<float>{0, 0, 1, 1}[i]);
  int frame = 0;
  for (float speed : {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    CallGuest(ctx, game::kSpeedChange);
    EXPECT_EQ(Get32(kEffect + 20), Bits(speed));
    // The game's normalise works through the VU0 square root and divide, so the direction's z
    // may come out one unit in the last place below 1.
    EXPECT_NEAR(std::bit_cast<float>(Get32(kEffect + 120)), speed, 1e-6);
    if (frame++ < 4) {  // the last frame normalises a zero velocity
      EXPECT_NEAR(std::bit_cast<float>(Get32(kEffect + 104)), 1.0f, 1e-6);
    }
    // Scaling touches x, y and z alone, so w keeps its 1.0 even when the speed is zero.
    EXPECT_EQ(Get32(kEffect + 112), 0u);
    EXPECT_EQ(Get32(kEffect + 124), Bits(1.0f));
  }
}

TEST(EffectStrike, SharedImpactSpawnsObjectTenAndEndsTheRecord) {
  Fixture f;
  Put8(kEffect + 44, 0xFE);  // -2
  Put8(kEffect + 45, 1);
  Put8(kEffect + 2, 0);
  Put16(kEffect + 10, 0x3333);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  CallGuest(ctx, game::kSharedImpact);
  ASSERT_TRUE(CallsAre(f.stand_ins, {game::kSpawn}));
  const RecordedCall& c = f.stand_ins.Calls(game::kSpawn)[0];
  EXPECT_EQ(c.gpr[lifted::kA0], 10u);
  EXPECT_EQ(c.gpr[lifted::kA1], ~u64{1});  // -2 sign-extended
  EXPECT_EQ(c.gpr[lifted::kA2], 1u);
  EXPECT_EQ(c.gpr[lifted::kA3], 0u);
  EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kT0]), kEffect + 80);
  EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kT1]), kEffect + 144);
  EXPECT_EQ(c.gpr[lifted::kT2] | c.gpr[lifted::kT3], 0u);
  // The ninth argument goes on the stack. It is read from guest memory after the call has
  // returned, through the stack pointer recorded at the call.
  EXPECT_EQ(Get64(static_cast<u32>(c.gpr[lifted::kSp])), 0u);
  EXPECT_EQ(Get8(kEffect + 2), 1);
  EXPECT_EQ(Get16(kEffect + 10), 0);
}

}  // namespace
