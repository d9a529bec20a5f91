// Tests of the weapon fire and the spawn at a mount, the headings and the turn to a target, the
// line-of-fire and line-of-sight tests, the forward step, the contact probes and the distance
// band (generated/guest/lifted_004/00161608.cpp). Float values are chosen so that every EE
// operation is exact; the expectations are worked out by hand from the routines' steps.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kHeading2 = 0x00161A80, kTurnTo = 0x00161800;
constexpr u32 kClose = 0x00161880;
constexpr u32 kLowContact = 0x00161AB0, kHighContact = 0x00161BD0, kStepProbe = 0x00161D70, kBand = 0x00161DE8;

// The body, parameter and target records are 0x1000 apart, and the mount table has its own region,
// so the offsets used below do not overlap.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kMounts = 0x01100000, kPoint = 0x01003000, kOut = 0x01003100;

// ---- weapon fire ----

void LayWeapon(u32 weapon, u8 selector, i16 id) {
  Put32(game::kUnitRecords, kBody);
  // The unit number 3 selects the unit's row in the mount table, at 3 * 1920 bytes.
  Put8(game::kUnitRecords + 6, 3);
  Put32(kBody + 220, kParams);
  // Weapon records are 16 bytes long and start at +176 of the parameters. The id is a signed
  // halfword at +0 and the selector a byte at +3, so the two writes do not overlap.
  Put16(kParams + 176 + 16 * weapon, static_cast<u16>(id));
  Put8(kParams + 176 + 16 * weapon + 3, selector);
  Put32(game::kMountTable, kMounts);
  // A row holds 24 mounts of 80 bytes, 1920 in all. A nonzero word at +64 makes a mount present,
  // so every mount starts present and a test clears those it wants missing.
  for (u32 s = 0; s < 24; ++s) Put32(kMounts + 1920 * 3 + 80 * s + 64, 0x01200000 + s);
}

TEST(WeaponFire, SelectorRunSpawnsOneObjectPerPresentMountInOrder) {
  Rows rows({game::kFire});
  // The selector's high digit is the number of mounts and its low digit the first one: 0x42 covers
  // mounts 2, 3, 4 and 5.
  LayWeapon(2, 0x42, -3);
  Put32(kMounts + 1920 * 3 + 80 * 4 + 64, 0);  // mount 4 absent
  StandIns s;
  s.Add(game::kSpawnAtMount, StandIns::Returns(0x01300000));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody, 2, kPoint, kTarget});
  CallGuest(ctx, game::kFire);
  const auto& calls = s.Calls(game::kSpawnAtMount);
  ASSERT_EQ(calls.size(), 3u);
  // The missing mount 4 is passed over without ending the run and without being replaced by a
  // further one, so four mounts give three spawns.
  const u32 mounts[] = {2, 3, 5};
  for (u32 i = 0; i < 3; ++i) {
    const RecordedCall& r = calls[i];
    // The id is sign-extended from its halfword, so -3 arrives as -3 and not as 65533.
    EXPECT_EQ(static_cast<i32>(r.Arg(0)), -3);
    EXPECT_EQ(r.Arg(1), 1u);
    EXPECT_EQ(r.Arg(2), 3u);
    // Points 8 bytes into the record of weapon 2, which starts at 176 + 2 * 16.
    EXPECT_EQ(r.Arg(3), kParams + 176 + 32 + 8);
    EXPECT_EQ(r.Arg(4), kMounts + 1920 * 3 + 80 * mounts[i]);
    EXPECT_EQ(r.Arg(5), kPoint);
    EXPECT_EQ(r.Arg(6), kTarget);
  }
}

TEST(WeaponFire, NothingForNoUnitBadWeaponNoMountsOrDeadUnit) {
  Rows rows({game::kFire});
  struct Case {
    u32 unit;
    i32 weapon;
    u8 selector, status;
    // Each early exit leaves a different v0: a null unit does not touch it, weapon 5 gives 0,
    // weapon -1 gives 1, an empty run gives the record offset 176 + 16 = 192, and a blocked unit
    // gives the status bit found. None of these tells a caller that something was spawned.
    i64 v0;  // -2: v0 left as it was
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, 0x32, 0, -2},         {game::kUnitRecords, 5, 0x32, 0, 0},      {game::kUnitRecords, -1, 0x32, 0, 1},
      {game::kUnitRecords, 1, 0x0F, 0, 176 + 16}, {game::kUnitRecords, 0, 0x32, 0x40, 0x40},
      {game::kUnitRecords, 0, 0x32, 0x80, 0x80},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "weapon " << k.weapon << " selector " << int{k.selector});
    // A weapon number outside 0 to 4 would lay its record in the wrong place, so weapon 0 is
    // prepared instead. The call below still receives the number from the case.
    LayWeapon(k.weapon < 0 || k.weapon > 4 ? 0 : static_cast<u32>(k.weapon), k.selector, 5);
    Put8(game::kUnitRecords + 90, k.status);
    StandIns s;
    s.Add(game::kSpawnAtMount);
    Context ctx = NewGuestContext();
    // The marker matches none of the other expected results, so it proves that the null-unit exit
    // leaves v0 unwritten.
    ctx.gpr[lifted::kV0] = 0x7777;
    SetArgs(ctx, {k.unit, kBody, Arg32(static_cast<u32>(k.weapon)), 0, 0});
    const GuestResult r = CallGuest(ctx, game::kFire);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(static_cast<i64>(r.v0), k.v0 == -2 ? 0x7777 : k.v0);
  }
}

TEST(WeaponFire, UnitDyingDuringTheRunSilencesTheRestButSpawnAtMountIgnoresStatus) {
  Rows rows({game::kFire, game::kSpawnMount});
  LayWeapon(0, 0x30, 7);
  StandIns s;
  // The first spawn changes the unit's status while the run is still going. Selector 0x30 asks for
  // mounts 0, 1 and 2, so a status read just once before the loop would give three calls.
  s.Add(game::kSpawnAtMount, [](Context& c) {
    Put8(game::kUnitRecords + 90, 0x40);
    c.gpr[lifted::kV0] = 0x01300000;
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody, 0, 0, 0});
  EXPECT_EQ(CallGuest(ctx, game::kFire).v0, 0x40u);
  ASSERT_EQ(s.Calls(game::kSpawnAtMount).size(), 1u);

  // The status byte still holds 0x40 from the first half, so this spawn shows that the
  // single-mount routine does not look at it.
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, 0x12345, 7});
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kSpawnMount, Returns::kWord).Word()), 0x01300000u);
  // Index 1, because the recorder is shared with the run above, whose single call is entry 0.
  const RecordedCall& r = s.Calls(game::kSpawnAtMount)[1];
  // The id keeps its low 16 bits: 0x12345 becomes 0x2345.
  EXPECT_EQ(r.Arg(0), 0x2345u);
  EXPECT_EQ(r.Arg(1), 1u);
  EXPECT_EQ(r.Arg(2), 3u);
  EXPECT_EQ(r.Arg(3), 0u);
  EXPECT_EQ(r.Arg(4), kMounts + 1920 * 3 + 80 * 7);
  EXPECT_EQ(r.Arg(5), 0u);
  EXPECT_EQ(r.Arg(6), 0u);

  // With the mount's word cleared the routine returns 0 and the call count stays at 2.
  Put32(kMounts + 1920 * 3 + 80 * 9 + 64, 0);
  ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, 0x8001, 9});
  EXPECT_EQ(CallGuest(ctx, game::kSpawnMount, Returns::kWord).Word(), 0);
  EXPECT_EQ(s.Calls(game::kSpawnAtMount).size(), 2u);
}

// ---- headings ----

TEST(Headings, ArcTangentOfTheXAndZDifferences) {
  Rows rows({game::kBearing, kHeading2, game::kVectorSub});
  // The heights 2 and 9 differ on purpose, yet they must not appear among the arc tangent's
  // operands.
  PutVec(kPoint, {1.0f, 2.0f, 3.0f, 1.0f});
  PutVec(kOut, {4.0f, 9.0f, 1.0f, 1.0f});
  // Both routines have to give the same operands in the same order: x difference 4 - 1 = 3 first,
  // then z difference 1 - 3 = -2. The second point is the one looked at.
  for (u32 fn : {game::kBearing, kHeading2}) {
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.625f));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPoint, kOut});
    EXPECT_EQ(CallGuest(ctx, fn, Returns::kFloat).Float(), 0.625f);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), 3.0f);
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), -2.0f);
  }
}

void LayTarget() {
  Put32(game::kUnitRecords, kBody);
  // The target body hangs off the unit at +304, and the routines under test are given just the
  // unit, so this link must be laid before each call.
  Put32(game::kUnitRecords + 304, kTarget);
  PutVec(kBody + 16, {1.0f, 1.0f, 1.0f, 1.0f});
  PutVec(kTarget + 16, {3.0f, 10.0f, -5.0f, 1.0f});
  PutF32(kTarget + 216, 4.0f);
}

// The centre point of the target as the centre routine gives it: (3, 10 - 4 / 2, -5, 1).
void CentreOfTarget(Context& c) {
  // Checked inside the fake callee, so a wrong target pointer is reported by each test that uses
  // this helper.
  EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), kTarget);
  PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {3.0f, 8.0f, -5.0f, 1.0f});
}

TEST(Headings, HeadingToTargetWrapsOnceAtK1) {
  Rows rows({game::kFacingYaw, game::kVectorSub});
  // K1 is both the offset added to the heading and the bound for the wrap; the second value is
  // taken off when the sum reaches that bound. 0.5 + 3 = 3.5 becomes -2.5, -1 + 3 = 2 stays, and 0
  // + 3 = 3 is exactly on the bound and becomes -3.
  PutF32(0x0043E06C, 3.0f);
  PutF32(0x0043E070, 6.0f);
  struct Case {
    float h, f0;
  };
  for (const Case& k : std::vector<Case>{{0.5f, -2.5f}, {-1.0f, 2.0f}, {0.0f, -3.0f}, {3.5f, 0.5f}}) {
    LayTarget();
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(k.h));
    s.Add(game::kCentre, CentreOfTarget);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    EXPECT_EQ(CallGuest(ctx, game::kFacingYaw, Returns::kFloat).Float(), k.f0) << k.h;
    // The target's centre (3, 8, -5) less the body's position (1, 1, 1).
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[0]), 2.0f);
    // The y difference of 7 is not passed; the heading is taken in the horizontal plane.
    EXPECT_EQ(Float(s.Calls(game::kAtan2)[0].fpr[1]), -6.0f);
  }
}

TEST(Headings, TurnToTargetWrapsEachStepOnceAndKeepsTheFrameForItsClosingStep) {
  Rows rows({kTurnTo, game::kVectorSub});
  // K3 = 1, K4 = 4, K5 = -2, K6 = 8, K7 = 16.
  PutF32(0x0043E074, 1.0f);
  // The five constants are all different, and 4 and 16 are not one full turn, so a step that used
  // the wrong one would give another result.
  PutF32(0x0043E078, 4.0f);
  PutF32(0x0043E07C, -2.0f);
  PutF32(0x0043E080, 8.0f);
  PutF32(0x0043E084, 16.0f);
  struct Case {
    // The steps are: add K3 to h and take off K4 if the sum reaches K3, subtract the yaw, then add
    // K6 below K5 or take off K7 from K3 upward. For h = -0.25 and yaw = -1 this is 0.75, then
    // 1.75, then -14.25; the result is not wrapped again although it lies below K5.
    float h, yaw, f0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0.5f, 0.25f, 5.25f},    // 1.5 -> -2.5; -2.75 < -2: + 8
      {-0.5f, 0.25f, 0.25f},   // 0.5; 0.25 unchanged
      {-0.25f, -1.0f, -14.25f},  // 0.75; 1.75 >= 1: - 16, once
      {-3.0f, 0.0f, -2.0f},    // -2: not below K5 (strict), not at K3
  };
  // clang-format on
  for (const Case& k : cases) {
    LayTarget();
    // The body's own yaw at +36 is what the turn is measured against. It is written after
    // LayTarget, which does not set it.
    PutF32(kBody + 36, k.yaw);
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(k.h));
    // Copies the whole 64-byte frame while the routine is inside the arc tangent call, since the
    // frame is gone once it has returned.
    s.Capture(game::kAtan2, {StandIns::AtRegister(lifted::kSp, 64)});
    s.Add(game::kCentre, CentreOfTarget);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords});
    EXPECT_EQ(CallGuest(ctx, kTurnTo, Returns::kFloat).Float(), k.f0) << k.h;
    const std::vector<u8>& frame = s.Calls(game::kAtan2)[0].windows[0];
    u64 s0 = 0, ra = 0;
    // The saved registers are 8 bytes each, s0 at +32 and ra at +48. The closing step at kClose
    // loads them from the same offsets, so the two layouts must stay equal.
    for (u32 i = 0; i < 8; ++i) {
      s0 |= u64{frame[32 + i]} << (8 * i);
      ra |= u64{frame[48 + i]} << (8 * i);
    }
    EXPECT_EQ(s0, Canary(lifted::kS0));
    EXPECT_EQ(static_cast<u32>(ra), kReturnSentinel);
  }
}

TEST(Headings, ClosingStepSubtractsAtTheBoundPopsTheFrameAndReturnsToTheSavedRa) {
  Rows rows({kClose});
  PutF32(0x0043E084, 16.0f);
  struct Case {
    // f2 is the value and f3 the bound. At or above the bound 16 is taken off once: 1 gives -15
    // and 20 gives 4, while 0.5 stays below and is returned as it is.
    float f2, f3, f0;
  };
  for (const Case& k : std::vector<Case>{{1.0f, 1.0f, -15.0f}, {0.5f, 1.0f, 0.5f}, {20.0f, 1.0f, 4.0f}}) {
    Context ctx = NewGuestContext();
    // The step starts with a frame already open, so the test lowers sp by 64 itself and fills in
    // the two slots the step restores from.
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 64;
    ctx.gpr[lifted::kSp] = sp;
    Put64(sp + 32, 0x1122334455667788ull);
    Put64(sp + 48, 0x00123450);
    ctx.fpr[2] = Bits(k.f2);
    ctx.fpr[3] = Bits(k.f3);
    // Run through Dispatch because the step ends at the ra saved in the frame, not at an address
    // given by its caller.
    zo2zori::Dispatch(ctx, kClose);
    EXPECT_EQ(Float(ctx.fpr[0]), k.f0);
    EXPECT_EQ(ctx.gpr[lifted::kS0], 0x1122334455667788ull);
    EXPECT_EQ(ctx.gpr[lifted::kRa], 0x00123450u);
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kSp]), sp + 64);
  }
}

// ---- line of fire and sight ----

TEST(LineTests, LineOfFireFromThePositionToTheTargetsCentreWithMarginOne) {
  Rows rows({game::kLineBlocked});
  LayTarget();
  StandIns s;
  // Writes a point that LayTarget would not give, so finding it in the probe's window proves that
  // the callee's output is what gets passed on.
  s.Add(game::kCentre, [](Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), {4, 5, 6, 1}); });
  s.Add(game::kProbe, StandIns::Returns(1));
  // The centre lies on the routine's frame and is passed by address, so its bytes are taken at the
  // time of the call.
  s.Capture(game::kProbe, {StandIns::AtRegister(lifted::kA2, 16)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody});
  EXPECT_EQ(CallGuest(ctx, game::kLineBlocked, Returns::kWord).Word(), 1);
  EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
  const RecordedCall& r = s.Calls(game::kProbe)[0];
  EXPECT_EQ(r.Arg(0), kBody);
  EXPECT_EQ(r.Arg(1), kBody + 16);
  EXPECT_EQ(r.Arg(2), s.Calls(game::kCentre)[0].Arg(0));
  // The margin is a fixed 1, not something the caller can choose.
  EXPECT_EQ(r.fpr[0], Bits(1.0f));
  std::vector<u8> centre;
  for (float f : {4.0f, 5.0f, 6.0f, 1.0f})
    for (u32 i = 0; i < 4; ++i) centre.push_back(static_cast<u8>(Bits(f) >> (8 * i)));
  EXPECT_EQ(r.windows[0], centre);
}

TEST(LineTests, LineOfSightStageFirstThenBodies) {
  Rows rows({game::kLineOfFire});
  struct Case {
    u32 a, b;
    u64 stage, bodies;
    i32 v0;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {0, kTarget, 0, 0, 1, {}},
      {kBody, 0, 0, 0, 1, {}},
      {kBody, kTarget, 1, 0, 1, {game::kHeightPoint, game::kHeightPoint, game::kSegment}},
      {kBody, kTarget, 0, 5, 1, {game::kHeightPoint, game::kHeightPoint, game::kSegment, game::kProbe}},
      {kBody, kTarget, 0, 0, 0, {game::kHeightPoint, game::kHeightPoint, game::kSegment, game::kProbe}},
  };
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kHeightPoint);
    s.Add(game::kSegment, StandIns::Returns(k.stage));
    s.Add(game::kProbe, StandIns::Returns(k.bodies));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a, k.b});
    EXPECT_EQ(CallGuest(ctx, game::kLineOfFire, Returns::kWord).Word(), k.v0);
    ASSERT_EQ(s.Order(), k.calls);
    if (k.calls.empty()) continue;
    const auto& hp = s.Calls(game::kHeightPoint);
    EXPECT_EQ(hp[0].Arg(1), kBody);
    EXPECT_EQ(hp[1].Arg(1), kTarget);
    // Both sight points are asked for through the same routine, which gets the fraction 0.75 in
    // its first float argument.
    EXPECT_EQ(hp[0].fpr[0], Bits(0.75f));
    // The two points and the third argument of the segment test stand 16 bytes apart on the frame,
    // which keeps the callees from writing over each other's vectors.
    EXPECT_EQ(hp[1].Arg(0), hp[0].Arg(0) + 16);
    const RecordedCall& seg = s.Calls(game::kSegment)[0];
    EXPECT_EQ(seg.Arg(0), hp[0].Arg(0));
    EXPECT_EQ(seg.Arg(1), hp[1].Arg(0));
    EXPECT_EQ(seg.Arg(2), hp[0].Arg(0) + 32);
    if (k.calls.size() == 4) {
      // The bodies probe reuses the two points already tested against the stage, starting from the
      // first body.
      const RecordedCall& bl = s.Calls(game::kProbe)[0];
      EXPECT_EQ(bl.Arg(0), kBody);
      EXPECT_EQ(bl.Arg(1), hp[0].Arg(0));
      EXPECT_EQ(bl.Arg(2), hp[1].Arg(0));
      EXPECT_EQ(bl.fpr[0], Bits(1.0f));
    }
  }
}

// ---- forward step ----

TEST(ForwardStep, MovesAlongTheThirdRowAfterTheRebuild) {
  Rows rows({game::kForward, game::kTransform});
  struct Case {
    float step;
    std::vector<float> velocity, position;
  };
  const std::vector<Case> cases = {
      {1.5f, {-1.5f, -0.75f, -3.0f, -0.375f}, {2.5f, 2.75f, 6.0f, 9.0f}},
      {0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f, 9.0f}},
  };
  for (const Case& k : cases) {
    Put32(game::kUnitRecords, kBody);
    PutVec(kBody + 16, {1.0f, 2.0f, 3.0f, 9.0f});
    // The old velocity of sevens must be replaced even for a step of 0, which shows that the store
    // does not depend on movement.
    PutVec(game::kUnitRecords + 144, {7, 7, 7, 7});
    StandIns s;
    // The rebuild lays the matrix: rows 0, 1 and 3 must not count.
    s.Add(game::kMatrixUpdate, [](Context& c) {
      // The matrix is written during the rebuild and not before it, so a routine that read the row
      // too early would miss these values.
      const u32 m = static_cast<u32>(c.gpr[lifted::kA0]) + 64;
      PutVec(m, {5, 6, 7, 8});
      PutVec(m + 16, {9, 10, 11, 12});
      PutVec(m + 32, {1.0f, 0.5f, 2.0f, 0.25f});
      PutVec(m + 48, {13, 14, 15, 16});
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    SetFloatArg(ctx, 0, k.step);
    CallGuest(ctx, game::kForward);
    ASSERT_EQ(s.Calls(game::kMatrixUpdate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Arg(0), kBody);
    const std::vector<float> v = GetVec(game::kUnitRecords + 144), p = GetVec(kBody + 16);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(v[i], k.velocity[i]) << "velocity " << i;
      EXPECT_EQ(p[i], k.position[i]) << "position " << i;
    }
  }
}

// ---- contact probes ----

struct ProbeCase {
  // A code of 0 means no contact; any other code is what the routine returns when that probe wins.
  // Which routine stands behind A and B differs between the two tests using this type.
  u64 ca, cb;
  float ay, by;
  int taken;  // 0 = A (bodies), 1 = B (stage), 2 = the point itself
  u64 v0;
};

TEST(ContactProbes, SmallerYContactPrefersTheBodiesProbeOnTies) {
  Rows rows({kLowContact, game::kCopyQuadword});
  const std::vector<ProbeCase> cases = {
      {3, 4, 5.0f, 2.0f, 1, 4}, {3, 4, 2.0f, 5.0f, 0, 3}, {3, 4, 2.0f, 2.0f, 0, 3},
      {0, 4, 1.0f, 9.0f, 1, 4}, {3, 0, 9.0f, 1.0f, 0, 3}, {0, 0, 1.0f, 1.0f, 2, 0},
  };
  for (const ProbeCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "cA " << k.ca << " cB " << k.cb << " A.y " << k.ay << " B.y " << k.by);
    // Both switches that turn collision off are cleared here: the unit's word at +116 and the
    // body's flags at +2. Without that the probes might not run at all.
    Put32(game::kUnitRecords + 116, 0);
    Put16(kBody + 2, 0);
    PutVec(kPoint, {5, 10, 7, 1});
    Poison(kOut, 16);
    StandIns s;
    // The fake probe writes its point even when its code is 0, so a routine that trusted the point
    // without checking the code would fail.
    s.Add(game::kBodyGround, [&](Context& c) {
      PutVec(static_cast<u32>(c.gpr[lifted::kA2]), {1, k.ay, 1, 1});
      c.gpr[lifted::kV0] = k.ca;
    });
    s.Add(game::kStageTest, [&](Context& c) {
      PutVec(static_cast<u32>(c.gpr[lifted::kA2]), {2, k.by, 2, 2});
      c.gpr[lifted::kV0] = k.cb;
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody, kPoint, kOut});
    SetFloatArg(ctx, 0, 0.5f);
    SetFloatArg(ctx, 1, 0.25f);
    EXPECT_EQ(CallGuest(ctx, kLowContact, Returns::kWord).v0, k.v0);
    const std::vector<float> want = k.taken == 0   ? std::vector<float>{1, k.ay, 1, 1}
                                    : k.taken == 1 ? std::vector<float>{2, k.by, 2, 2}
                                                   : std::vector<float>{5, 10, 7, 1};
    EXPECT_EQ(GetVec(kOut), want);
    const RecordedCall& a = s.Calls(game::kBodyGround)[0];
    const RecordedCall& b = s.Calls(game::kStageTest)[0];
    EXPECT_EQ(a.Arg(0), kBody);
    EXPECT_EQ(a.Arg(1), kPoint);
    // The caller's output is also lent to the probe as its fourth argument, so the chosen point
    // has to be written there after the probing is done.
    EXPECT_EQ(a.Arg(3), kOut);
    // Each probe gets its own 16 bytes, so the second cannot overwrite the first point before the
    // two are compared.
    EXPECT_EQ(b.Arg(2), a.Arg(2) + 16);
    for (const RecordedCall* r : {&a, &b}) {
      EXPECT_EQ(r->fpr[0], Bits(0.5f));
      EXPECT_EQ(r->fpr[1], Bits(0.25f));
    }
  }
}

TEST(ContactProbes, LargerYContactPrefersTheStageOnTiesAndAsksItOnlyUnderTheBound) {
  Rows rows({kHighContact});
  const std::vector<ProbeCase> cases = {
      // A = stage (second-to-run order: stage first), B = bodies.
      {3, 4, 5.0f, 2.0f, 0, 3}, {3, 4, 2.0f, 5.0f, 1, 4}, {3, 4, 2.0f, 2.0f, 0, 3},
      {0, 4, 1.0f, 9.0f, 1, 4}, {3, 0, 9.0f, 1.0f, 0, 3}, {0, 0, 1.0f, 1.0f, 2, 0},
  };
  for (const ProbeCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "cA " << k.ca << " cB " << k.cb);
    Put32(game::kUnitRecords + 116, 0);
    Put16(kBody + 2, 0);
    // Equal to the third float argument below, which shows that the stage is still asked when the
    // bound is exactly the body's y.
    PutF32(kBody + 20, 3.0f);
    PutVec(kPoint, {5, 10, 7, 1});
    StandIns s;
    s.Add(game::kStageCeiling, [&](Context& c) {
      PutVec(static_cast<u32>(c.gpr[lifted::kA2]), {1, k.ay, 1, 1});
      c.gpr[lifted::kV0] = k.ca;
    });
    s.Add(game::kBodyCeiling, [&](Context& c) {
      PutVec(static_cast<u32>(c.gpr[lifted::kA2]), {2, k.by, 2, 2});
      c.gpr[lifted::kV0] = k.cb;
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody, kPoint, kOut});
    SetFloatArg(ctx, 0, 2.0f);
    SetFloatArg(ctx, 1, 0.25f);
    SetFloatArg(ctx, 2, 3.0f);
    EXPECT_EQ(CallGuest(ctx, kHighContact, Returns::kWord).v0, k.v0);
    const std::vector<float> want = k.taken == 0   ? std::vector<float>{1, k.ay, 1, 1}
                                    : k.taken == 1 ? std::vector<float>{2, k.by, 2, 2}
                                                   : std::vector<float>{5, 8, 7, 1};
    EXPECT_EQ(GetVec(kOut), want);
    ASSERT_TRUE(CallsAre(s, {game::kStageCeiling, game::kBodyCeiling}));
    EXPECT_EQ(s.Calls(game::kStageCeiling)[0].Arg(3), kOut);
    // The stage is asked first but its point has the higher address, so call order and frame order
    // run opposite ways.
    EXPECT_EQ(s.Calls(game::kStageCeiling)[0].Arg(2), s.Calls(game::kBodyCeiling)[0].Arg(2) + 16);
    EXPECT_EQ(s.Calls(game::kBodyCeiling)[0].fpr[2], Bits(3.0f));
  }
  // f14 below the body's y: no stage probe.
  PutF32(kBody + 20, 3.5f);
  StandIns s;
  // Would report a contact if it were asked, so the result 0 confirms that the call was skipped
  // and not just that its answer was ignored.
  s.Add(game::kStageCeiling, StandIns::Returns(1));
  s.Add(game::kBodyCeiling, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords, kBody, kPoint, kOut});
  SetFloatArg(ctx, 0, 2.0f);
  SetFloatArg(ctx, 2, 3.0f);
  EXPECT_EQ(CallGuest(ctx, kHighContact, Returns::kWord).v0, 0u);
  EXPECT_TRUE(CallsAre(s, {game::kBodyCeiling}));
  EXPECT_EQ(GetVec(kOut), (std::vector<float>{5, 8, 7, 1}));
}

TEST(ContactProbes, NoCollisionSkipsEveryProbe) {
  Rows rows({kLowContact, kHighContact, kStepProbe, game::kCopyQuadword, game::kAdd});
  struct Opt {
    u16 flags;
    u32 mode;
  };
  // Either switch is enough alone: bit 0x0002 in the body's flags, or bit 0x08000000 in the unit's
  // word at +116.
  for (const Opt& o : {Opt{0x0002, 0}, Opt{0, 0x08000000}}) {
    Put32(game::kUnitRecords + 116, o.mode);
    Put16(kBody + 2, o.flags);
    // The step probe is given just the body, so it has to reach the unit's word through this link
    // at +12.
    Put32(kBody + 12, game::kUnitRecords);
    PutVec(kPoint, {5, 10, 7, 1});
    StandIns s;
    for (u32 a : {game::kBodyGround, game::kStageTest, game::kStageCeiling, game::kBodyCeiling, game::kBodyTest})
      s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody, kPoint, kOut});
    SetFloatArg(ctx, 0, 2.0f);
    EXPECT_EQ(CallGuest(ctx, kLowContact, Returns::kWord).v0, 0u);
    EXPECT_EQ(GetVec(kOut), (std::vector<float>{5, 10, 7, 1}));
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody, kPoint, kOut});
    SetFloatArg(ctx, 0, 2.0f);
    // A bound of 100 is well above the body's y, so the height test cannot be the reason for the
    // stage probe staying silent.
    SetFloatArg(ctx, 2, 100.0f);
    EXPECT_EQ(CallGuest(ctx, kHighContact, Returns::kWord).v0, 0u);
    EXPECT_EQ(GetVec(kOut), (std::vector<float>{5, 8, 7, 1}));
    const u32 step = 0x01003200;
    PutVec(step, {1, 2, 3, 4});
    ctx = NewGuestContext();
    SetArgs(ctx, {kBody, kPoint, step, kOut});
    EXPECT_EQ(CallGuest(ctx, kStepProbe, Returns::kWord).v0, 0u);
    // The caller's step vector is changed in place: its y is cleared and its w set to 1. A caller
    // that needs the original must keep a copy.
    EXPECT_EQ(GetVec(step), (std::vector<float>{1, 0, 3, 1}));
    // The output is still filled with point plus flattened step, (5 + 1, 10 + 0, 7 + 3). Its w is
    // 1 and not the sum 2.
    EXPECT_EQ(GetVec(kOut), (std::vector<float>{6, 10, 10, 1}));
    EXPECT_TRUE(s.Order().empty());
  }
}

TEST(ContactProbes, StepProbeTurnsAnyContactIntoOne) {
  Rows rows({kStepProbe});
  Put32(game::kUnitRecords + 116, 0);
  Put16(kBody + 2, 0);
  Put32(kBody + 12, game::kUnitRecords);
  // 0x80000000 has just the top bit set, so it catches a result that was tested for being positive
  // or cut to its low bits.
  for (u64 r : {u64{0}, u64{1}, u64{0x80000000}}) {
    StandIns s;
    s.Add(game::kBodyTest, StandIns::Returns(r));
    Context ctx = NewGuestContext();
    // The step vector sits right behind the point, so the third argument can be told apart from
    // the second by its address.
    SetArgs(ctx, {kBody, kPoint, kPoint + 16, kOut});
    SetFloatArg(ctx, 0, 0.5f);
    EXPECT_EQ(CallGuest(ctx, kStepProbe, Returns::kWord).Word(), r != 0 ? 1 : 0);
    const RecordedCall& c = s.Calls(game::kBodyTest)[0];
    EXPECT_EQ(c.Arg(0), kBody);
    EXPECT_EQ(c.Arg(2), kPoint + 16);
    EXPECT_EQ(c.Arg(3), kOut);
    EXPECT_EQ(c.fpr[0], Bits(0.5f));
  }
}

TEST(DistanceBand, FirstLimitAtLeastTheDistance) {
  Rows rows({kBand});
  PutVec(0x01003300, {10.0f, 20.0f, 30.0f});
  struct Case {
    float d;
    // The band is the index of the first limit not below the distance, so 10 falls in band 0 and
    // 15 in band 1. Beyond the last limit the result equals the count: 31 with three limits gives
    // 3, one past the end of a table of that size.
    i32 count, band;
  };
  const std::vector<Case> cases = {{5, 3, 0},  {10, 3, 0}, {15, 3, 1}, {30, 3, 2},
                                   {31, 3, 3}, {5, 0, 0},  {5, -2, 0}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kDistance, StandIns::ReturnsFloat(k.d));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPoint, kOut, 0x01003300, Arg32(static_cast<u32>(k.count))});
    // Both result registers are read because the routine leaves the band in v1 as well as in v0.
    const GuestResult r = CallGuest(ctx, kBand, Returns::kWordPair);
    EXPECT_EQ(r.Word(), k.band) << k.d << " " << k.count;
    EXPECT_EQ(r.v1, r.v0);
    EXPECT_EQ(s.Calls(game::kDistance)[0].Arg(0), kPoint);
    EXPECT_EQ(s.Calls(game::kDistance)[0].Arg(1), kOut);
  }
}

}  // namespace
