// Tests of the two turret kinds' init routines, the yaw turret's aiming state and its fire attempt
// (generated/guest/lifted_005/0016ded0.cpp). The sine passed to the arc sine is 2/3 rounded toward
// zero (numpy: 2.0 / 3.0 in double, stepped toward zero to the next float32: 0x3F2AAAAA).
#include <bit>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00171f70_kit.h"

namespace {

using namespace gun_units;

// The two init routines differ in the state they install and in how many parts they free, so one
// table drives both and the entry address selects the expectations. The later tests work up from a
// single aiming frame and a single fire attempt, with their callees replaced, to a chain in which
// the real routines call one another.
constexpr u32 kYawInit = 0x00171BC0, kTwoAxisInit = 0x00171EC8;

// Sets only the links the routines follow and the refire base. The target is reached through unit
// +304, the base through body +220 and then +178; countdown and aim point are left to each test.
void PutUnit(u8 refire_base) {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put8(kParams + 178, refire_base);
}

// ---- init routines ----

TEST(TurretInit, RandomPhaseFreedPartsAndTheAimingState) {
  // Only the low 16 bits of a draw count, so k runs from 0 to 4 and the countdown stays below R
  // unless R is 0. The two-axis cases sit on either side of a step in k: 0x3333 x 5 = 65535 gives
  // 0, 0x3334 x 5 = 65540 gives 1.
  struct Case {
    u32 entry;
    u8 base;
    u32 r1, r2;
    u32 countdown;
  };
  // k = ((r2 & 0xffff) x 5) >> 16, R = B + 5k, countdown = ((r1 & 0xffff) x R) >> 16.
  // clang-format off
  const std::vector<Case> cases = {
      {kYawInit, 10, 0x8000, 0xFFFF, 15},          // k 4, R 30
      {kYawInit, 10, 0x7FFF8000, 0x40000000, 5},   // only the low 16 bits: k 0, R 10
      {kTwoAxisInit, 0, 0xFFFF, 0x3333, 0},        // k 0, R 0
      {kTwoAxisInit, 7, 0xFFFF, 0x3334, 11},       // k 1, R 12: 65535 x 12 >> 16 = 11
  };
  // clang-format on
  Rows rows({kYawInit, kTwoAxisInit});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.entry << " " << k.r1 << " " << k.r2);
    StandIns s;
    // The order of the draws matters: the first scales the countdown and the second picks k.
    // Swapped, the first case would give k 2, R 20 and a countdown of 19 instead of 15.
    s.Add(game::kRandom, Draws({k.r1, k.r2}));
    s.Add(game::kSetState);
    PutUnit(k.base);
    Put32(kUnit + 192, 0xDEADBEEF);
    Put64(kUnit + 112, 0x1234000000005678ull);
    Put32(kUnit + 16, 0xFFFFFFFF);
    // Four parts are marked although at most two are freed, so that clearing part 0 or part 3 by
    // mistake shows in the snapshot.
    for (u32 part = 0; part < 4; ++part) Put8(kParts + 256 * part + 186, 0xFF);
    MemorySnapshot snap({{kUnit, 0x180}, {kParts, 0x400}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, k.entry);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    const bool two = k.entry == kTwoAxisInit;
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), two ? game::kTwoAxisAimState : game::kYawAimState);
    EXPECT_EQ(Get32(kUnit + 192), 0u);
    // Bit 54 is 0x0040000000000000, so the top halfword 0x1234 becomes 0x1274 and the rest of the
    // word survives.
    EXPECT_EQ(Get64(kUnit + 112), 0x1274000000005678ull) << "bit 54 added";
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    EXPECT_EQ(Get8(kParts + 256 + 186), 0u);
    EXPECT_EQ(Get8(kParts + 512 + 186), two ? 0u : 0xFFu);
    // Part 2's byte is allowed to change for both kinds here because the check above already fixes
    // its exact value for each.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 192, 4}, {kUnit + 112, 8}, {kUnit + 16, 4}, {kParts + 256 + 186, 1},
                                   {kParts + 512 + 186, 1}}),
              "");
  }
}

// ---- aiming state ----

struct AimCase {
  const char* name;
  float d;
  i32 mode;
  u64 turned;   // v0 of the angle turn
  float pitch;  // f0 of the arc sine
  i32 countdown, countdown_after;
  // An attempt needs a nonzero result from the turn and a pitch strictly between -K5 and K4.
  bool in_range, attempts;
};

TEST(TurretAim, OneFrame) {
  // K1 8, K2 0.5, K3 0.25, K4 0.5, K5 0.25. Aim point (3, 3, 2), body at (1, 1, 1): v = (2, 2, 1),
  // length 3. atan2 gives 1.0, the wrap stand-in adds 10.
  const std::vector<AimCase> cases = {
      {"beyond the range", 400.5f, 0, 1, 0.1f, 7, 7, false, false},
      {"exactly 400 is in range, still turning", 400.0f, 0, 0, 0.1f, 7, 6, true, false},
      {"already aligned, pitch inside", 16.0f, 0, 0xFFFFFFFFFFFFFFFFull, 0.25f, 7, 6, true, true},
      {"aligned this frame, pitch at the upper limit", 16.0f, 0, 1, 0.5f, 7, 6, true, false},
      {"pitch 0 against the lower limit", 16.0f, 0, 1, 0.0f, 0, 0, true, true},
      {"pitch below, inside", 16.0f, 0, 1, -0.2f, 1, 0, true, true},
      {"pitch below, on the lower limit", 16.0f, 0, 1, -0.25f, 3, 2, true, false},
      {"mirrored mode", 16.0f, 42, 0, 0.1f, 3, 2, true, false},
  };
  Rows rows({game::kYawAimState, game::kVectorSub});
  for (const AimCase& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.d));
    s.Add(game::kLead);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    // Adding 10 makes a wrapped angle differ from its input, so a skipped or doubled wrap changes
    // the stored yaw.
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = Bits(std::bit_cast<float>(c.fpr[12]) + 10.0f); });
    s.Add(game::kTurnTo, StandIns::Returns(k.turned));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(k.pitch));
    s.Add(game::kCentre);
    s.Add(game::kFireAttempt);
    PutUnit(10);
    PutVec(0x0043E910, {8.0f, 0.5f, 0.25f, 0.5f, 0.25f});
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
    PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
    PutF32(kBody + 36, 0.75f);
    // -9 matches no pitch in the table, so a frame that should leave the pitch alone can be told
    // from one that wrote it.
    PutF32(kUnit + 52, -9.0f);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x300}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kYawAimState);
    EXPECT_EQ(GetF32(kUnit + 56), k.d);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.countdown_after);
    if (!k.in_range) {
      ASSERT_TRUE(CallsAre(s, {game::kTargetDistance}));
      // The distance is stored even when the target is too far; yaw, pitch and countdown are not
      // touched.
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 56, 4}}), "");
      continue;
    }
    std::vector<u32> order = {game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap};
    // Mirrored mode wraps twice, first the yaw and then the heading minus that yaw.
    if (k.mode == 42) order.push_back(game::kWrap);
    order.push_back(game::kTurnTo);
    if (k.turned != 0) order.push_back(game::kArcSin);
    if (k.attempts) order.push_back(game::kFireAttempt);
    order.push_back(game::kCentre);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kLead)[0].Arg(0), kUnit);
    // The lead gets the distance divided by K1: 400 gives 50 and 16 gives 2.
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.d / 8.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(2.0f)) << "f12 = v.x";
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(1.0f)) << "f13 = v.z";
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.5f)) << "yaw + K2";
    // Normal mode: 1.0 + 0.5 wraps to 11.5. Mirrored: 0.75 - 11.5 = -10.75 wraps to -0.75.
    const float yaw = k.mode == 42 ? 0.75f - 11.5f + 10.0f : 11.5f;
    if (k.mode == 42) {
      EXPECT_EQ(s.Calls(game::kWrap)[1].fpr[0], Bits(0.75f - 11.5f)) << "heading - wrapped yaw";
    }
    EXPECT_EQ(GetF32(kUnit + 48), yaw);
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kParts + 256 + 148);
    EXPECT_EQ(turn.fpr[0], Bits(yaw));
    EXPECT_EQ(turn.fpr[1], Bits(0.25f));
    if (k.turned != 0) {
      // The sine is the height difference over the full length, 2 / 3. Rounding to nearest would
      // give 0x3F2AAAAB, so the exact bit pattern also checks the rounding mode.
      EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3F2AAAAAu);
      EXPECT_EQ(GetF32(kUnit + 52), k.pitch);
    } else {
      EXPECT_EQ(GetF32(kUnit + 52), -9.0f) << "the pitch is kept while turning";
    }
    if (k.attempts) {
      EXPECT_EQ(s.Calls(game::kFireAttempt)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kFireAttempt)[0].Arg(1), kBody);
    }
    // The reset comes last in every frame in range, even while still turning, so the next frame
    // starts its lead from the target's centre.
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 48, 12}}), "");
  }
}

// ---- fire attempt ----

TEST(TurretFireAttempt, CountsDownRollsTestsFiresAndReloads) {
  // The gates come in a fixed order and each stops the attempt: a countdown above 0 is only
  // lowered, then the roll must be nonzero, then the line must not be blocked. A failed roll or
  // blocked line leaves the countdown at 0, so the next attempt rolls again at once.
  struct Case {
    const char* name;
    i32 countdown;
    u64 roll, blocked;
    std::vector<u32> calls;
    i32 after;
  };
  // Reload: B 10 + 5 x ((0xFFFF x 5) >> 16) = 30.
  // clang-format off
  const std::vector<Case> cases = {
      {"counting", 3, 1, 0, {}, 2},
      {"roll fails", 0, 0, 0, {game::kChance}, 0},
      {"line blocked", 0, 1, 1, {game::kChance, game::kLineBlocked}, 0},
      {"fires and reloads", 0, 1, 0, {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom}, 30},
      {"negative countdown rolls too", -2, 1, 0, {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom},
       30},
  };
  // clang-format on
  Rows rows({game::kFireAttempt});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    s.Add(game::kUnitFire);
    // The high half 0x1234 must be ignored. There is one draw here against two in the init
    // routines: the reload is the full R, not a random share of it.
    s.Add(game::kRandom, StandIns::Returns(0x1234FFFF));
    PutUnit(10);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    MemorySnapshot snap({{kUnit, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kFireAttempt);
    // An exact match on the order also proves that no later routine is called once a gate has
    // closed.
    ASSERT_EQ(s.Order(), k.calls);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.after);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}}), "");
    if (!s.Calls(game::kChance).empty()) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    if (!s.Calls(game::kLineBlocked).empty()) {
      EXPECT_EQ(s.Calls(game::kLineBlocked)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kLineBlocked)[0].Arg(1), kBody);
    }
    if (!s.Calls(game::kUnitFire).empty()) {
      const RecordedCall& f = s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), 0u);
      // Only unit and body are passed in, so the target has to come from the link at unit +304.
      EXPECT_EQ(f.Arg(3), kTarget);
    }
  }
}

// Chain: state routine, fire attempt and fire routine together; the weapon routine sees weapon 0
// aimed at the target's centre. A countdown of 1 in an attempt frame ends at 0, not below.
TEST(TurretAim, ChainToTheWeaponRoutine) {
  Rows rows(
      {game::kYawAimState, game::kFireAttempt, game::kUnitFire, game::kVectorSub, game::kCopyQuadword, game::kCentre});
  // Declared outside the loop, so the recorded calls of both frames add up and the single shot can
  // be counted after the second.
  StandIns s;
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(16.0f));
  s.Add(game::kLead);
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.0f));
  // Here the wrap returns its input; with K2 and the arc tangent both 0 the yaw is 0. The turn
  // reports aligned and the pitch is 0, inside the limits, so both frames reach the fire attempt.
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kTurnTo, StandIns::Returns(1));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kChance, StandIns::Returns(1));
  s.Add(game::kLineBlocked, StandIns::Returns(0));
  s.Add(game::kFire);
  // The aim vector is passed by address, so its 16 bytes are copied at the moment of the call,
  // before the memory can be reused.
  s.Capture(game::kFire, {StandIns::AtRegister(lifted::kA3, 16)});
  // A draw of 0 gives k 0, so the reload is just the base of 4 set below.
  s.Add(game::kRandom, StandIns::Returns(0));
  PutUnit(4);
  PutVec(0x0043E910, {8.0f, 0.0f, 0.25f, 0.5f, 0.25f});
  PutVec(kUnit + 272, {3.0f, 3.0f, 2.0f, 1.0f});
  PutVec(kTarget + 16, {5.0f, 6.0f, 7.0f, 1.0f});
  // With 2.0 here the centre's y comes out as 5, not the target's own 6, so the aim check can tell
  // centre from position.
  PutF32(kTarget + 216, 2.0f);
  // Starting at 1 the attempt only counts down; starting at 0 it fires.
  for (const i32 start : {1, 0}) {
    SCOPED_TRACE(start);
    Put32(kUnit + 16, static_cast<u32>(start));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kYawAimState);
  }
  // First frame: 1 -> 0 in the attempt, step 11 leaves 0. Second frame: fires, reload 4, then 3.
  EXPECT_EQ(Get32(kUnit + 16), 3u);
  ASSERT_EQ(s.Calls(game::kFire).size(), 1u);
  const RecordedCall& f = s.Calls(game::kFire)[0];
  EXPECT_EQ(f.Arg(2), 0u);
  EXPECT_EQ(f.Arg(4), kTarget);
  const std::vector<u8>& aim = f.windows.at(0);
  const std::vector<u8> expected = {0, 0, 0xA0, 0x40, 0, 0, 0xA0, 0x40,
                                    0, 0, 0xE0, 0x40, 0, 0, 0x80, 0x3F};  // 5, 5, 7, 1
  // Compared as raw little-endian floats: 5.0 is 0x40A00000, stored as 0, 0, 0xA0, 0x40. The
  // unit's starting aim point of 3, 3, 2 must not appear.
  EXPECT_EQ(aim, expected);
  EXPECT_EQ(GetF32(kUnit + 276), 5.0f) << "aim point reset to the centre";
}

}  // namespace
