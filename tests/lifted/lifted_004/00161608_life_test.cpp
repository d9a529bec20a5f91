// Tests of the unit per-frame step, hits and the death start, the restart and removal routines
// and the unit sound cues (generated/guest/lifted_004/00161608.cpp).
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

constexpr u32 kNothing = 0x00162A08, kRecreate = 0x00162A10, kRestart = 0x00162A40;
constexpr u32 kShot2 = 0x00162FB8;

// Stand-in routine words of the record.
constexpr u32 kState = 0x00170000, kState2 = 0x00170100, kMoveR = 0x00170200, kMotionR = 0x00170300;
constexpr u32 kModelR = 0x00170400, kRemovalR = 0x00170500;

// Scratch areas 0x1000 bytes apart, so a body, its parameters and a target cannot overlap. The hit
// blocks at 0x01003000 and the restart argument 0x01004000 continue the same spacing.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
// Bits of the mode word at +116. The step consumes kRestarted, clearing it once handled, while
// kActive decides whether the state routine, the motion routine and the distance are run.
constexpr u32 kActive = 0x00040000, kRestarted = 0x00010000;

// Links record, body and parameters: the record's word 0 points to the body, and body +220 points
// to the parameters. Fields not written here, such as status +90, effect counter +104, state timer
// +108 and dying time +360, keep their old contents, so a test that lays the unit again must reset
// those it depends on.
void LayUnit(u32 mode = kActive) {
  Put32(game::kUnitRecords, kBody);
  Put32(game::kUnitRecords + 116, mode);
  Put8(game::kUnitRecords + 121, 12);
  Put32(game::kUnitRecords + 184, kState);
  Put32(game::kUnitRecords + 192, kMoveR);
  Put32(game::kUnitRecords + 196, kMotionR);
  Put32(game::kUnitRecords + 200, kModelR);
  Put32(kBody + 220, kParams);
  // The body's first halfword picks the byte in kMissionTally1 that a death increments, which is
  // why the removal tests look at kMissionTally1 + 5.
  Put16(kBody, 5);
  // Bit 4 is on here so that the restart case can see it cleared: 0x0007 becomes 0x0003.
  Put16(kBody + 2, 0x0007);
  PutVec(kBody + 16, {1.0f, 2.0f, 3.0f, 1.0f});
}
void AddRoutines(StandIns& s) {
  for (u32 a : {kState, kState2, kMoveR, kMotionR, kModelR, kRemovalR}) s.Add(a);
}

// ---- per-frame step ----

TEST(UnitStep, ActiveUnitRunsItsRoutinesInOrderAndCountsTheState) {
  Rows rows({game::kUnitUpdate});
  LayUnit();
  Put32(game::kUnitRecords + 304, kTarget);
  // The timer is a halfword at its top value, so one more step must give 0 without a carry into
  // the neighbouring field.
  Put16(game::kUnitRecords + 108, 0xFFFF);
  StandIns s;
  AddRoutines(s);
  s.Add(game::kFlatDistance, StandIns::ReturnsFloat(42.5f));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  // The distance comes first, so the state routine already sees this frame's value at +228. State
  // and move routines take record and body; motion and model routines take the body alone.
  ASSERT_TRUE(CallsAre(s, {game::kFlatDistance, kState, kMoveR, kMotionR, kModelR}));
  EXPECT_EQ(s.Calls(game::kFlatDistance)[0].Arg(0), kBody + 16);
  EXPECT_EQ(s.Calls(game::kFlatDistance)[0].Arg(1), kTarget + 16);
  EXPECT_EQ(GetF32(game::kUnitRecords + 228), 42.5f);
  for (u32 a : {kState, kMoveR}) {
    EXPECT_EQ(s.Calls(a)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(a)[0].Arg(1), kBody);
  }
  EXPECT_EQ(s.Calls(kMotionR)[0].Arg(0), kBody);
  EXPECT_EQ(s.Calls(kModelR)[0].Arg(0), kBody);
  EXPECT_EQ(Get16(game::kUnitRecords + 108), 0) << "16-bit wrap";
}

// Without the active bit the move and model routines still run and the state timer still counts, 4
// to 5. The target is set on purpose: the old distance 7.0 must survive because of the mode, not
// for want of a target.
TEST(UnitStep, InactiveUnitSkipsStateMotionAndDistance) {
  Rows rows({game::kUnitUpdate});
  LayUnit(0);
  Put32(game::kUnitRecords + 304, kTarget);
  PutF32(game::kUnitRecords + 228, 7.0f);
  Put16(game::kUnitRecords + 108, 4);
  StandIns s;
  AddRoutines(s);
  s.Add(game::kFlatDistance);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  EXPECT_TRUE(CallsAre(s, {kMoveR, kModelR}));
  EXPECT_EQ(GetF32(game::kUnitRecords + 228), 7.0f);
  EXPECT_EQ(Get16(game::kUnitRecords + 108), 5);
}

TEST(UnitStep, StateChangeInTheStepLeavesTheTimerAndNoTargetKeepsTheDistance) {
  Rows rows({game::kUnitUpdate});
  LayUnit();
  PutF32(game::kUnitRecords + 228, 7.0f);
  Put16(game::kUnitRecords + 108, 4);
  StandIns s;
  AddRoutines(s);
  // The state routine switches the state word and zeroes the timer, as a real transition would.
  // The step must notice the changed word and skip its increment, otherwise the new state would
  // start at 1 instead of 0.
  s.Add(kState, [](Context&) {
    Put32(game::kUnitRecords + 184, kState2);
    Put16(game::kUnitRecords + 108, 0);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  EXPECT_EQ(Get16(game::kUnitRecords + 108), 0);
  EXPECT_EQ(GetF32(game::kUnitRecords + 228), 7.0f);
}

TEST(UnitStep, HitEffectSpawnsObject238ForThreeStepsWithTheBodyInTheBlock) {
  Rows rows({game::kUnitUpdate});
  LayUnit(0);
  Put16(game::kUnitRecords + 104, 3);
  StandIns s;
  AddRoutines(s);
  s.Add(game::kSpawn);
  // The block whose address is at sp+0: its +64 and +68 words.
  s.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kSp, 4)});
  // One step more than the counter holds: three steps spawn and bring +104 from 3 to 0, and the
  // fourth must neither spawn nor wrap the counter to 0xFFFF.
  for (int i = 0; i < 4; ++i) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    CallGuest(ctx, game::kUnitUpdate);
  }
  const auto& calls = s.Calls(game::kSpawn);
  ASSERT_EQ(calls.size(), 3u);
  for (const RecordedCall& r : calls) {
    EXPECT_EQ(r.Arg(0), 238u);
    for (int n = 1; n < 8; ++n) EXPECT_EQ(r.Arg(n), 0u) << n;
    // The eight register arguments are used up, so the block's address travels as a ninth one at
    // sp+0. It points 16 bytes above the stack pointer, into the caller's own frame.
    const u32 block = r.Word(0);
    EXPECT_EQ(block, r.Sp() + 16);
  }
  EXPECT_EQ(Get16(game::kUnitRecords + 104), 0);
}

TEST(UnitStep, SpawnBlockHoldsOwnerAndZeroCount) {
  Rows rows({game::kUnitUpdate});
  LayUnit(0);
  Put16(game::kUnitRecords + 104, 1);
  StandIns s;
  AddRoutines(s);
  // Count and rest start at 1 so that the zero checks fail if the spawn is never reached.
  u32 owner = 0, count = 1, rest = 1;
  s.Add(game::kSpawn, [&](Context& c) {
    const u32 block = Get32(static_cast<u32>(c.gpr[lifted::kSp]));
    owner = Get32(block + 64);
    count = Get32(block + 68);
    rest = Get32(block) | Get32(block + 124);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  EXPECT_EQ(owner, kBody);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(rest, 0u) << "the block is cleared first";
}

// Both conditions hold at once to fix their order: the restarted bit is handled first, showing the
// body and leaving only kActive, and then status 0x80 ends the step before a single routine runs.
TEST(UnitStep, RestartedShowsTheBodyAndRemovedStopsThere) {
  Rows rows({game::kUnitUpdate});
  LayUnit(kRestarted | kActive);
  Put8(game::kUnitRecords + 90, 0x80);
  StandIns s;
  AddRoutines(s);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(Get16(kBody + 2), 0x0003);
  EXPECT_EQ(Get32(game::kUnitRecords + 116), kActive);
}

TEST(UnitStep, DyingCountdownThenRemovalWithRoutineAttachedUnitsVoiceAndCounters) {
  Rows rows({game::kUnitUpdate});
  LayUnit(0);
  Put8(game::kUnitRecords + 90, 0x40);
  // With 2 on the countdown, the first two steps only bring it to 0. Removal happens in the third
  // step, which finds it already at 0.
  Put16(game::kUnitRecords + 360, 2);
  Put32(game::kUnitRecords + 376, kRemovalR);
  Put32(game::kUnitRecords + 236, 0x00325000);
  Put32(game::kUnitRecords + 240, 0x00325180);
  Put32(0x00440904, 10);
  // The tally is a byte and starts at its maximum, so counting this death has to give 0 and leave
  // the next byte alone.
  Put8(game::kMissionTally1 + 5, 255);
  StandIns s;
  AddRoutines(s);
  u32 status_at_removal = 0;
  // Records the status as the removal routine sees it: still 0x40, because bit 0x80 is added only
  // afterwards, giving 0xC0.
  s.Add(kRemovalR, [&](Context&) { status_at_removal = Get8(game::kUnitRecords + 90); });
  s.Add(game::kKill);
  s.Add(game::kVoiceStop);
  for (int i = 0; i < 2; ++i) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    CallGuest(ctx, game::kUnitUpdate);
  }
  EXPECT_EQ(Get16(game::kUnitRecords + 360), 0);
  EXPECT_TRUE(s.Calls(kRemovalR).empty());
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  EXPECT_EQ(status_at_removal, 0x40u);
  EXPECT_EQ(Get8(game::kUnitRecords + 90), 0xC0);
  ASSERT_EQ(s.Calls(game::kKill).size(), 2u);
  EXPECT_EQ(s.Calls(game::kKill)[0].Arg(0), 0x00325000u);
  EXPECT_EQ(s.Calls(game::kKill)[1].Arg(0), 0x00325180u);
  EXPECT_EQ(s.Calls(kRemovalR)[0].Arg(0), game::kUnitRecords);
  EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), 12u);
  EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 0u);
  // 80 marks the unit as holding no voice; the sound cue test shows that values from 80 up allow a
  // new held sound.
  EXPECT_EQ(Get8(game::kUnitRecords + 121), 80);
  EXPECT_EQ(Get32(0x00440904), 11u);
  EXPECT_EQ(Get8(game::kMissionTally1 + 5), 0) << "8-bit wrap";
}

TEST(UnitStep, KeepWreckStaysDyingAndCountsAgainEachStep) {
  Rows rows({game::kUnitUpdate});
  LayUnit(0);
  Put8(game::kUnitRecords + 90, 0x40);
  // Parameter flag 0x20 keeps the wreck: bit 0x80 is never set and neither the removal routine nor
  // the attached unit at +236 is touched. As the status stays 0x40 with the countdown at 0, each
  // step passes through the death accounting again, so two steps count two deaths.
  Put16(kParams + 2, 0x20);
  Put32(game::kUnitRecords + 376, kRemovalR);
  Put32(game::kUnitRecords + 236, 0x00325000);
  StandIns s;
  AddRoutines(s);
  s.Add(game::kKill);
  s.Add(game::kVoiceStop);
  for (int i = 0; i < 2; ++i) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    CallGuest(ctx, game::kUnitUpdate);
  }
  EXPECT_EQ(Get8(game::kUnitRecords + 90), 0x40);
  EXPECT_TRUE(s.Calls(kRemovalR).empty());
  EXPECT_TRUE(s.Calls(game::kKill).empty());
  EXPECT_EQ(s.Calls(game::kVoiceStop).size(), 2u);
  EXPECT_EQ(Get32(0x00440904), 2u);
  EXPECT_EQ(Get8(game::kMissionTally1 + 5), 2);
}

TEST(UnitStep, DeathSetInTheStepIsCountedAtOnce) {
  Rows rows({game::kUnitUpdate});
  LayUnit();
  StandIns s;
  AddRoutines(s);
  s.Add(game::kVoiceStop);
  // Death is set by the move routine, in the middle of the step. The status must therefore be
  // tested after the routines have run, or removal would come one frame late.
  s.Add(kMoveR, [](Context&) { Put8(game::kUnitRecords + 90, 0x40); });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, game::kUnitUpdate);
  EXPECT_EQ(Get8(game::kUnitRecords + 90), 0xC0) << "timer 0: removed in that very step";
}

// ---- hits ----

TEST(UnitHit, DamageByModeAndArmourLevel) {
  Rows rows({game::kDamage});
  // Flag 0x20 selects scaling by armour: base 100 gives 800 >> 3 = 100, plus 1, at level 0, and
  // 100 >> 3 = 12, plus 1, at level 7. Level 20 is held to 7 and -100 to -8. Flag 0x10 wins over
  // 0x20 and returns the base as it is, as does no flag. Base 0 stays 0 without the added 1.
  struct Case {
    u16 flags, base;
    i32 level;
    i32 damage;
  };
  // ((b * (8 - L)) >> 3) + 1 with L limited to -8..7.
  // clang-format off
  const std::vector<Case> cases = {
      {0x20, 100, 0, 101},   {0x20, 100, 7, 13},   {0x20, 100, -8, 201}, {0x20, 100, 20, 13},
      {0x20, 100, -100, 201}, {0x10, 100, 7, 100},  {0x30, 100, -8, 100}, {0x00, 100, 3, 100},
      {0x20, 0, 0, 0},        {0x60, 100, 0, 101},
  };
  // clang-format on
  const u32 hit = 0x01003000;
  for (const Case& k : cases) {
    Put16(hit, k.flags);
    Put16(hit + 2, k.base);
    Context ctx = NewGuestContext();
    // Negative levels travel as their 32-bit pattern, -8 as 0xFFFFFFF8, so the routine has to
    // treat the argument as signed before limiting it.
    SetArgs(ctx, {Arg32(static_cast<u32>(k.level)), hit});
    EXPECT_EQ(CallGuest(ctx, game::kDamage, Returns::kWord).Word(), k.damage) << k.flags << " " << k.level;
  }
}

// One hit with its expected outcome. Hit points stop at 0: 50 less 60 gives 0, not a wrapped
// value. Start value 0x8000 counts as negative, so 1 damage kills instead of leaving 0x7FFF. A
// unit already at 0 dies even from 0 damage. The machine flag needs hit points used up and
// attacker 2; flag 0x40 starts the effect whether or not damage is done.
struct HitCase {
  u16 hp, damage;
  u16 flags;
  u32 attacker, index;
  u16 hp_after;
  bool machine_flag, effect, dies;
};

TEST(UnitHit, HitPointsMachineFlagEffectAndDeathStart) {
  Rows rows({game::kUnitHit, game::kDamage, game::kCopyQuadword});
  // clang-format off
  const std::vector<HitCase> cases = {
      {50, 50, 0, 2, 1, 0, true, false, true},     {50, 60, 0x40, 2, 0, 0, true, true, true},
      {50, 30, 0, 2, 1, 20, false, false, false},  {0x8000, 1, 0, 1, 0, 0, false, false, true},
      {0, 0, 0x40, 0, 0, 0, false, true, true},
  };
  // clang-format on
  const u32 hit = 0x01003000;
  for (const HitCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "hp " << k.hp << " damage " << k.damage);
    // Laid again for each case because a death overwrites the voice byte with 80; the status and
    // the effect counter are reset by hand below.
    LayUnit(0);
    Put16(game::kUnitRecords + 100, k.hp);
    Put16(game::kUnitRecords + 104, 0);
    Put8(game::kUnitRecords + 90, 0);
    // Parameter +40 is the dying time, which a death copies to +360 and passes to kSpawn9. Flag
    // 0x20 at +2 makes kSpawn17 receive -1 in its place.
    PutRecord(kParams, {U16(2, 0x20), U16(40, 33), U8(67, 0)});
    Put16(hit, k.flags);  // fixed mode: damage = base
    Put16(hit + 2, k.damage);
    PutVec(kBody + 32, {0.5f, 0.25f, 2.0f, 3.0f});
    PutVec(kBody + 48, {2.0f, -4.0f, 1.0f, 9.0f});
    // Entries are 14560 bytes apart and chosen by the index argument. Both are cleared, as the
    // flag set by one case would otherwise still be there in the next.
    Put16(0x002BB900, 0);
    Put16(0x002BB900 + 14560, 0);
    StandIns s;
    s.Add(game::kVoiceStop);
    s.Add(game::kSpawn9);
    s.Add(game::kSpawn17);
    // Captures the block at the moment of the call, since its contents need not outlast kUnitHit.
    s.Capture(game::kSpawn9, {StandIns::AtRegister(lifted::kA0, 48)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, hit, 0, 0, k.attacker, k.index});
    CallGuest(ctx, game::kUnitHit);
    EXPECT_EQ(Get16(game::kUnitRecords + 100), k.hp_after);
    EXPECT_EQ(Get16(0x002BB900 + 14560 * k.index), k.machine_flag ? 0x10 : 0);
    EXPECT_EQ(Get16(game::kUnitRecords + 104), k.effect ? 315 : 0);
    if (!k.dies) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(Get8(game::kUnitRecords + 90), 0);
      continue;
    }
    EXPECT_EQ(Get8(game::kUnitRecords + 90), 0x40);
    EXPECT_EQ(Get16(game::kUnitRecords + 360), 33);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 80);
    ASSERT_TRUE(CallsAre(s, {game::kVoiceStop, game::kSpawn9, game::kSpawn17}));
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), 12u);
    const RecordedCall& nine = s.Calls(game::kSpawn9)[0];
    EXPECT_EQ(nine.Arg(1), kBody);
    EXPECT_EQ(nine.Arg(2), 33u);
    const RecordedCall& seventeen = s.Calls(game::kSpawn17)[0];
    EXPECT_EQ(seventeen.Arg(0), nine.Arg(0));
    EXPECT_EQ(static_cast<i32>(seventeen.Arg(2)), -1) << "keep-wreck count";
    std::vector<u8> block;
    // Expected block: the vector at body +16, the one at +32, then x, y, z of the one at +48 times
    // 1.5, so 2, -4, 1 become 3, -6, 1.5. That is 11 floats or 44 bytes, low byte first; the last
    // 4 of the 48 captured bytes are not compared.
    for (float f : {1.0f, 2.0f, 3.0f, 1.0f, 0.5f, 0.25f, 2.0f, 3.0f, 3.0f, -6.0f, 1.5f})
      for (u32 i = 0; i < 4; ++i) block.push_back(static_cast<u8>(Bits(f) >> (8 * i)));
    EXPECT_EQ(std::vector<u8>(nine.windows[0].begin(), nine.windows[0].begin() + 44), block);
  }
}

TEST(UnitHit, HitProofIgnoresAndDyingUnitIsNotKilledTwice) {
  Rows rows({game::kUnitHit, game::kDamage, game::kCopyQuadword});
  const u32 hit = 0x01003000;
  Put16(hit + 2, 10);
  StandIns s;
  s.Add(game::kVoiceStop);
  s.Add(game::kSpawn9);
  s.Add(game::kSpawn17);
  // Mode bit 0x00800000 makes the unit hit-proof. The hit pointer is 0, which would otherwise
  // empty the hit points outright, so the 5 left show that the bit is checked first.
  LayUnit(0x00800000);
  Put16(game::kUnitRecords + 100, 5);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, 0});
  CallGuest(ctx, game::kUnitHit);
  EXPECT_EQ(Get16(game::kUnitRecords + 100), 5);
  LayUnit(0);
  // A unit already dying still loses its hit points, gets the effect and marks the attacker's
  // entry, but the death start is not repeated: no voice stop and no spawns.
  Put8(game::kUnitRecords + 90, 0x40);
  Put16(game::kUnitRecords + 100, 5);
  Put16(hit, 0x40);
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, hit, 0, 0, 2, 0});
  CallGuest(ctx, game::kUnitHit);
  EXPECT_EQ(Get16(game::kUnitRecords + 100), 0);
  EXPECT_EQ(Get16(game::kUnitRecords + 104), 315);
  EXPECT_EQ(Get16(0x002BB900), 0x10);
  EXPECT_TRUE(s.Order().empty());
  // a1 = 0 empties the hit points, with the dying time of the block for both objects.
  LayUnit(0);
  Put8(game::kUnitRecords + 90, 0);
  Put16(game::kUnitRecords + 100, 5);
  Put16(kParams + 40, 4);
  Put16(0x002BB900, 0);
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, 0, 0, 0, 2, 0});
  CallGuest(ctx, game::kUnitHit);
  EXPECT_EQ(Get16(game::kUnitRecords + 100), 0);
  EXPECT_EQ(Get16(0x002BB900), 0) << "no attacker flag";
  ASSERT_EQ(s.Calls(game::kSpawn17).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSpawn17)[0].Arg(2), 4u);
}

// Joins hit and step without setting the status by hand. Damage 41 exceeds 30 hit points, so the
// hit sets 0x40 and a dying time of 1. Step 1 counts that to 0, and step 2 removes the unit.
TEST(UnitHit, HitDownToDeathAndRemovalThroughTheStep) {
  Rows rows({game::kUnitHit, game::kDamage, game::kCopyQuadword, game::kUnitUpdate});
  LayUnit(0);
  Put8(game::kUnitRecords + 90, 0);
  Put16(game::kUnitRecords + 100, 30);
  PutRecord(kParams, {U16(2, 0), U16(40, 1), U8(67, 0)});
  Put32(game::kUnitRecords + 376, kRemovalR);
  Put32(0x00440904, 0);
  Put8(game::kMissionTally1 + 5, 0);
  const u32 hit = 0x01003000;
  Put16(hit, 0x20);
  Put16(hit + 2, 40);  // armour level 0: 41 damage
  StandIns s;
  AddRoutines(s);
  for (u32 a : {game::kVoiceStop, game::kSpawn9, game::kSpawn17}) s.Add(a);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, hit, 0, 0, 1, 0});
  CallGuest(ctx, game::kUnitHit);
  EXPECT_EQ(Get16(game::kUnitRecords + 100), 0);
  EXPECT_EQ(Get8(game::kUnitRecords + 90), 0x40);
  EXPECT_EQ(Get16(game::kUnitRecords + 360), 1);
  for (int step = 1; step <= 2; ++step) {
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    CallGuest(ctx, game::kUnitUpdate);
    EXPECT_EQ(Get8(game::kUnitRecords + 90), step == 1 ? 0x40 : 0xC0) << step;
  }
  EXPECT_EQ(s.Calls(kRemovalR).size(), 1u);
  EXPECT_EQ(s.Calls(game::kVoiceStop).size(), 2u) << "at death start and at removal";
  EXPECT_EQ(Get32(0x00440904), 1u);
  EXPECT_EQ(Get8(game::kMissionTally1 + 5), 1);
  EXPECT_EQ(s.Calls(game::kSpawn17)[0].Arg(2), 1u);
}

// ---- restart and removal ----

TEST(UnitRemoval, RemoveNowRecreateAndNothing) {
  Rows rows({game::kRemoveNow, kRecreate, kNothing});
  LayUnit();
  Put16(game::kUnitRecords + 100, 120);
  // The low bit is there to show that removal adds 0x80 to the status and keeps the rest: 0x41
  // becomes 0xC1, which is also the return value.
  Put8(game::kUnitRecords + 90, 0x41);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  EXPECT_EQ(CallGuest(ctx, game::kRemoveNow, Returns::kWord).Word(), 0xC1);
  EXPECT_EQ(Get16(game::kUnitRecords + 100), 0);
  EXPECT_EQ(Get8(game::kUnitRecords + 90), 0xC1);

  // A byte with its top bit set: the creator must receive 0x85, not the sign-extended 0xFFFFFF85.
  Put8(game::kUnitRecords + 6, 0x85);
  Put16(game::kUnitRecords + 4, 9);
  StandIns s;
  s.Add(game::kCreateOne, StandIns::Returns(3));
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  EXPECT_EQ(CallGuest(ctx, kRecreate, Returns::kWord).Word(), 3);
  const RecordedCall& r = s.Calls(game::kCreateOne)[0];
  EXPECT_EQ(r.Arg(0), 0x85u);
  EXPECT_EQ(r.Arg(1), game::kUnitRecords);
  EXPECT_EQ(r.Arg(2), kBody);
  EXPECT_EQ(r.Arg(3), 9u);
  EXPECT_EQ(r.Arg(4), 0u);

  // Fills the whole 384-byte record before the snapshot, so that even a stray write of zero would
  // show as a change.
  Poison(game::kUnitRecords, 384);
  const MemorySnapshot before({{game::kUnitRecords, 384}});
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, kNothing);
  EXPECT_TRUE(before.Changes().empty());
}

// Status 0x40 is dying but not yet removed, so the removal routine still has to run; with 0x80 it
// has already had its turn. The voice is stopped in both cases, before the creator wipes the byte
// that names it.
TEST(UnitRemoval, RestartKeepsTheVectorRunsRemovalOnlyIfNotRemovedAndSetsRestarted) {
  Rows rows({kRestart, game::kCopyQuadword});
  for (u8 status : {u8{0x40}, u8{0x80}}) {
    SCOPED_TRACE(::testing::Message() << "status " << int{status});
    // The restart routine takes an index, not an address: index 2 must lead to the record 2 * 384
    // bytes in.
    const u32 unit = game::kUnitRecords + 384 * 2;
    Put32(unit, kBody);
    Put16(unit + 4, 6);
    Put8(unit + 6, 2);
    Put8(unit + 90, status);
    Put8(unit + 121, 33);
    Put32(unit + 376, kRemovalR);
    PutVec(unit + 272, {1.0f, 2.0f, 3.0f, 4.0f});
    StandIns s;
    s.Add(game::kVoiceStop);
    s.Add(kRemovalR);
    // The creator clears the record (the kept vector too) and leaves mode_bits 0x000C0000.
    s.Add(game::kCreateOne, [](Context& c) {
      const u32 u = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 i = 0; i < 384; i += 4) Put32(u + i, 0);
      Put32(u + 116, 0x000C0000);
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {2, 0x01004000});
    const GuestResult res = CallGuest(ctx, kRestart, Returns::kDoubleword);
    if (status == 0x40) {
      ASSERT_TRUE(CallsAre(s, {game::kVoiceStop, kRemovalR, game::kCreateOne}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kVoiceStop, game::kCreateOne}));
    }
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), 33u);
    const RecordedCall& r = s.Calls(game::kCreateOne)[0];
    EXPECT_EQ(r.Arg(0), 2u);
    EXPECT_EQ(r.Arg(1), unit);
    EXPECT_EQ(r.Arg(2), kBody);
    EXPECT_EQ(r.Arg(3), 6u);
    EXPECT_EQ(r.Arg(4), 0x01004000u);
    EXPECT_EQ(GetF32(unit + 272), 1.0f);
    EXPECT_EQ(GetF32(unit + 284), 4.0f);
    // The restarted bit must be set after creation, on top of what the creator left: 0x000C0000 |
    // 0x00010000. Setting it earlier would lose it in the clearing.
    EXPECT_EQ(Get32(unit + 116), 0x000D0000u);
    // The mode word appears in the upper half of v0, which matches the little-endian doubleword at
    // +112 with the mode at +116 and zero below.
    EXPECT_EQ(res.v0, 0x000D000000000000ull);
  }
}

// ---- sound cues ----

TEST(UnitSoundCues, HeldSoundOnlyWithoutVoiceAndOneShotsEveryCall) {
  Rows rows({game::kStartLoopSound, game::kOneShot, kShot2});
  struct Case {
    u8 voice;
    bool plays;
  };
  // 80 and 79 sit on either side of the limit. 255 must be compared as unsigned, for as a signed
  // byte it would be -1 and wrongly count as a voice in use.
  for (const Case& k : std::vector<Case>{{80, true}, {255, true}, {79, false}, {0, false}}) {
    Put8(game::kUnitRecords + 121, k.voice);
    StandIns s;
    s.Add(game::kSoundRecord, StandIns::Returns(0x1234));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kStartLoopSound);
    if (!k.plays) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(Get8(game::kUnitRecords + 121), k.voice);
      continue;
    }
    const RecordedCall& r = s.Calls(game::kSoundRecord)[0];
    EXPECT_EQ(r.Arg(0), 0x00440980u);
    EXPECT_EQ(r.Arg(1), kBody + 16);
    // The third argument separates the cues: 1 for the held sound, 0 for the one-shots. The float
    // argument is checked by its bits, 0x3F800000 being 1.0.
    EXPECT_EQ(r.Arg(2), 1u);
    EXPECT_EQ(r.fpr[0], 0x3F800000u);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 0x34) << "low byte of the result";
  }
  struct Shot {
    u32 fn, record;
  };
  // The one-shots use the two sound records that follow at 8-byte steps. They hand back the
  // result, here 81, and leave the unit record alone, so they neither look for a free voice nor
  // occupy the one at +121.
  for (const Shot& k : {Shot{game::kOneShot, 0x00440988}, Shot{kShot2, 0x00440990}}) {
    Poison(game::kUnitRecords, 384);
    const MemorySnapshot before({{game::kUnitRecords, 384}});
    StandIns s;
    s.Add(game::kSoundRecord, StandIns::Returns(81));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    EXPECT_EQ(CallGuest(ctx, k.fn, Returns::kWord).Word(), 81);
    const RecordedCall& r = s.Calls(game::kSoundRecord)[0];
    EXPECT_EQ(r.Arg(0), k.record);
    EXPECT_EQ(r.Arg(1), kBody + 16);
    EXPECT_EQ(r.Arg(2), 0u);
    EXPECT_EQ(r.fpr[0], 0x3F800000u);
    EXPECT_TRUE(before.Changes().empty());
  }
}

}  // namespace
