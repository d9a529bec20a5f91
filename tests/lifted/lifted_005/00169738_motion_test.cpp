// Tests of the thrust, speed clamp, velocity scale and turn-rate routines, the weapon fire, the
// mount aiming and the motion-key sound (generated/guest/lifted_005/00169738.cpp). Float values
// are chosen exact in single precision (3-4-5 speeds, quarters), so the EE rounding plays no part.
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

// Guest entry addresses of routines called directly here. The expected return addresses are
// computed as entry plus offset, so each value must be the routine's first instruction.
constexpr u32 kThrustA = 0x0016A9E8, kThrustB = 0x0016BD08, kForward = 0x0016AB18, kScaleVel = 0x0016AC10;
constexpr u32 kTurnB = 0x0016BE38;
constexpr u32 kFire = 0x0016A738, kMounts = 0x00169D38, kMountGroups = 0x0016A948, kAimGroup = 0x0016A7C8;
constexpr u32 kKeySoundA = 0x0016AC68;

// Scratch records in guest memory, 0x400 bytes apart, which keeps the 0x200-byte snapshots of one
// record clear of the next. Parts take 256 bytes each, so part 20 starts at kPartArray + 0x1400.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kBlock = 0x01000800, kAim = 0x01000C00;
constexpr u32 kPartArray = 0x01010000;

// Narrows a recorded register argument to 32 bits so that it compares directly with guest
// addresses.
u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// ---- direction and forward thrust ----

TEST(Thrust, BrakesOnIndexEightAndThrustsAlongTheEntryOfTheLowNibble) {
  struct Case {
    u32 routine;
    // Only the low nibble matters to the directed routines: 0x68 brakes like 0x08, and 0x63
    // selects entry 3, which is 3 * 16 = 48 bytes into the table. The forward thrust is given 0x08
    // to show that it still thrusts, along its one fixed vector.
    u8 move;
    // The clamp comparison is strict: a maximum of 5.0 leaves speed 5 alone, while 4.9 adds a
    // second normalise and scale. The vertical -7 must not count, since with it the length would
    // be about 8.6 and even the 6.0 case would clamp.
    float max;  // velocity (3, -7, 4): horizontal speed 5
    std::vector<u32> calls;
    u32 vector;            // the vector handed to the transform (0: none)
    // A MIPS call returns past its delay slot, so the brake call at entry + 8 shows up as offset
    // 16. Checking these offsets proves which call site was reached, not just which helper.
    std::vector<u32> ras;  // the calls' return addresses, from the routine's entry
  };
  // The directed routines' brake is their first call (entry + 8), the thrust's calls follow it;
  // the forward thrust has no brake.
  // clang-format off
  const std::vector<Case> cases = {
      {kThrustA, 0x68, 4.0f, {game::kScale}, 0, {16}},
      {kThrustB, 0x08, 1.0f, {game::kScale}, 0, {16}},
      {kThrustA, 0x63, 5.0f, {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd},
       0x003CAFE0 + 48, {24, 32, 40, 48, 56}},
      {kThrustB, 0x30, 5.0f, {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd},
       0x003CB490, {24, 32, 40, 48, 56}},
      {kThrustA, 0x07, 4.9f,
       {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd, game::kNormalise,
        game::kScale}, 0x003CAFE0 + 112, {24, 32, 40, 48, 56, 64, 72}},
      {kForward, 0x08, 4.9f,
       {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd, game::kNormalise,
        game::kScale}, 0x003CB060, {16, 24, 32, 40, 48, 56, 64}},
      {kForward, 0x00, 6.0f, {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd},
       0x003CB060, {16, 24, 32, 40, 48}},
  };
  // clang-format on
  for (const Case& k : cases) {
    // The unary plus promotes the byte to int, otherwise the stream would print it as a character.
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << " move " << +k.move << " max " << k.max);
    Rows rows({k.routine});
    StandIns s;
    std::vector<u32> f20s, f21s;
    // Samples the two saved float registers at the moment of each helper call, so a value lost
    // between two calls would show. It changes no memory, so the velocity still has horizontal
    // speed 5 when the clamp is tested, whatever the acceleration.
    auto keep = [&](Context& c) {
      f20s.push_back(c.fpr[20]);
      f21s.push_back(c.fpr[21]);
    };
    for (u32 a : {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd}) s.Add(a, keep);
    // Each directed routine has its own brake factor word. Both are set, to different values, in
    // every case, so a routine reading the other one's word would fail the factor check.
    PutF32(0x0043E568, 0.5f);
    PutF32(0x0043E5E4, 0.25f);
    Put8(kUnit + 91, k.move);
    PutVec(kUnit + 144, {3.0f, -7.0f, 4.0f, 1.0f});
    MemorySnapshot snap({{kUnit, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    SetFloatArg(ctx, 0, 2.0f);
    SetFloatArg(ctx, 1, k.max);
    // Taken before the call because the address of the routine's local vector is worked out from
    // the caller's stack pointer.
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    CallGuest(ctx, k.routine);
    ASSERT_EQ(s.Order(), k.calls);
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(k.routine + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(snap.Describe(), "") << "the stand-ins do the vector work";
    const u32 vel = kUnit + 144;
    // Brake case: the velocity is both destination and source, so it is scaled in place. None of
    // the thrust checks below apply, hence the early continue.
    if (k.vector == 0) {
      const RecordedCall& b = s.Calls(game::kScale)[0];
      EXPECT_EQ(A(b, 0), vel);
      EXPECT_EQ(A(b, 1), vel);
      EXPECT_EQ(b.fpr[0], Bits(k.routine == kThrustA ? 0.5f : 0.25f));
      continue;
    }
    // The thrust direction is built in a stack vector, 96 bytes below the caller's stack pointer
    // in the forward routine and 112 bytes below it in the directed ones. Transform, normalise and
    // scale all write to this vector, and add then reads it.
    const u32 frame = sp - (k.routine == kForward ? 96 : 112);
    // The refresh has to come before the transform, which reads the body's matrix at +64 and would
    // otherwise work from an outdated one.
    EXPECT_EQ(A(s.Calls(game::kMatrixUpdate)[0], 0), kBody);
    const RecordedCall& t = s.Calls(game::kTransform)[0];
    EXPECT_EQ(A(t, 0), frame);
    EXPECT_EQ(A(t, 1), kBody + 64);
    EXPECT_EQ(A(t, 2), k.vector);
    EXPECT_EQ(A(s.Calls(game::kNormalise)[0], 0), frame);
    EXPECT_EQ(A(s.Calls(game::kNormalise)[0], 1), frame);
    EXPECT_EQ(A(s.Calls(game::kScale)[0], 0), frame);
    EXPECT_EQ(s.Calls(game::kScale)[0].fpr[0], Bits(2.0f));
    const RecordedCall& add = s.Calls(game::kAdd)[0];
    EXPECT_EQ(A(add, 0), vel);
    EXPECT_EQ(A(add, 1), vel);
    EXPECT_EQ(A(add, 2), frame);
    // Seven calls mean that the clamp ran: the velocity itself is normalised in place and then
    // scaled to the maximum speed.
    if (k.calls.size() == 7) {
      EXPECT_EQ(A(s.Calls(game::kNormalise)[1], 0), vel);
      EXPECT_EQ(A(s.Calls(game::kNormalise)[1], 1), vel);
      EXPECT_EQ(A(s.Calls(game::kScale)[1], 0), vel);
      EXPECT_EQ(s.Calls(game::kScale)[1].fpr[0], Bits(k.max));
      // The clamp's normalisation and scale are calls of their own, after the thrust's.
      EXPECT_LT(s.Calls(game::kNormalise)[0].Ra(), s.Calls(game::kNormalise)[1].Ra());
      EXPECT_LT(s.Calls(game::kScale)[0].Ra(), s.Calls(game::kScale)[1].Ra());
    }
    for (size_t i = 0; i < f20s.size(); ++i) {
      EXPECT_EQ(f20s[i], Bits(2.0f)) << "f20 holds the acceleration across the calls";
      EXPECT_EQ(f21s[i], Bits(k.max)) << "f21 holds the maximum speed";
    }
  }
}

// The horizontal speed is 0.5, under the maximum of 1, while the vertical part is 40. The single
// normalise expected is the thrust's own; a second one would mean that y had entered the
// comparison.
TEST(Thrust, TheClampTestsTheHorizontalSpeedOnly) {
  Rows rows({kThrustA});
  StandIns s;
  for (u32 a : {game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd}) s.Add(a);
  Put8(kUnit + 91, 0x02);
  PutVec(kUnit + 144, {0.5f, 40.0f, 0.0f, 0.0f});  // falling fast, little horizontal speed
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  SetFloatArg(ctx, 0, 1.0f);
  SetFloatArg(ctx, 1, 1.0f);
  CallGuest(ctx, kThrustA);
  EXPECT_EQ(s.Calls(game::kNormalise).size(), 1u) << "no clamp for a vertical speed";
}

TEST(Thrust, ChainedWithTheVectorRoutinesTheClampRescalesTheWholeVelocity) {
  // The real matrix refresh (nothing to do for a body without a record), transform, normalise,
  // scale and add. Identity world matrix; direction table A entry 2 = (0, 0, 1, 0); velocity
  // (3, -7, 4, 1); acceleration 2, so (3, -7, 6): horizontal speed sqrt(45) above 5, the whole
  // vector rescaled to length 5. Expected from numpy float32: (3, -7, 6) / sqrt(94) * 5 =
  // (1.5471318, -3.6099741, 3.0942636); the VU0 square root and division may differ in the last
  // places, hence the tolerance.
  Rows rows({kThrustA, game::kMatrixUpdate, game::kTransform, game::kNormalise, game::kScale, game::kAdd});
  // Writes an identity matrix as four 16-byte rows at body + 64, so the table direction comes
  // through the transform unchanged.
  for (u32 r = 0; r < 4; ++r) {
    for (u32 i = 0; i < 4; ++i) PutF32(kBody + 64 + 16 * r + 4 * i, r == i ? 1.0f : 0.0f);
  }
  // Entry 2 lies 2 * 16 = 32 bytes into the table and matches the low nibble of the move byte
  // written next.
  PutVec(0x003CAFE0 + 32, {0.0f, 0.0f, 1.0f, 0.0f});
  Put8(kUnit + 91, 0x02);
  PutVec(kUnit + 144, {3.0f, -7.0f, 4.0f, 1.0f});
  struct Case {
    float max;
    std::vector<float> out;
  };
  // The second case stays unclamped because sqrt(45) is about 6.71, below 7. The full length
  // sqrt(94), about 9.70, is above 7, so a clamp that measured all three components would fail
  // here.
  for (const Case& k : std::vector<Case>{{5.0f, {1.5471318f, -3.6099741f, 3.0942636f}}, {7.0f, {3.0f, -7.0f, 6.0f}}}) {
    // Each call changes the velocity in place, so it is set again for every case.
    PutVec(kUnit + 144, {3.0f, -7.0f, 4.0f, 1.0f});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    SetFloatArg(ctx, 0, 2.0f);
    SetFloatArg(ctx, 1, k.max);
    CallGuest(ctx, kThrustA);
    for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(GetF32(kUnit + 144 + 4 * i), k.out[i], 2e-6f) << k.max << " " << i;
    EXPECT_EQ(GetF32(kUnit + 156), 1.0f) << "w kept";
  }
}

TEST(VelocityScale, ScalesXyzAndKeepsW) {
  Rows rows({kScaleVel, game::kScale});
  struct Case {
    float f;
    std::vector<float> out;
  };
  // With factor 0 the y component may come out as negative zero. The float comparison treats that
  // as equal to 0, so the sign is not tested.
  const std::vector<Case> cases = {{0.0f, {0.0f, 0.0f, 0.0f, 9.0f}}, {0.5f, {1.5f, -2.0f, 0.25f, 9.0f}}};
  for (const Case& k : cases) {
    PutVec(kUnit + 144, {3.0f, -4.0f, 0.5f, 9.0f});
    // A nonzero pattern right behind the vector, so that a write running past w shows up in the
    // snapshot.
    Put32(kUnit + 160, 0x12345678);
    MemorySnapshot snap({{kUnit, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    SetFloatArg(ctx, 0, k.f);
    CallGuest(ctx, kScaleVel);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(GetF32(kUnit + 144 + 4 * i), k.out[i]) << i;
    // Only the 12 bytes of x, y and z may change; w at +156 already counts as outside.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 144, 12}}), "");
  }
}

TEST(TurnRate, IntegratesWithinTheStrictLimit) {
  struct Case {
    // The new rate is rate + drive * 0.25, held within -1 to 1. 0.75 + 0.25 lands exactly on the
    // limit and returns -1, while 0.875 + 0.25 = 1.125 is cut to 1 and returns 1. Cutting at the
    // lower limit also returns -1, so a caller cannot tell that from a rate within range.
    float rate, drive, out, f0;
  };
  // acceleration 0.25, limit 1.0
  // clang-format off
  const std::vector<Case> cases = {
      {0.5f, 1.0f, 0.75f, -1.0f},  {0.75f, 1.0f, 1.0f, -1.0f},  {0.875f, 1.0f, 1.0f, 1.0f},
      {-0.75f, -1.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, -1.0f, -1.0f}, {3.0f, 0.0f, 1.0f, 1.0f},
      {-3.0f, 0.0f, -1.0f, -1.0f},
  };
  // clang-format on
  for (u32 routine : {game::kYawRate, kTurnB}) {
    Rows rows({routine});
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << routine << std::dec << " rate " << k.rate << " drive "
                                        << k.drive);
      PutF32(kBlock + 72, 0.25f);
      PutF32(kBlock + 76, 1.0f);
      // The rate is both input and output, so it must be written again for each case and each
      // routine.
      PutF32(kUnit + 172, k.rate);
      MemorySnapshot snap({{kUnit, 0x200}, {kBlock, 0x100}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kUnit, kBody, kBlock});
      SetFloatArg(ctx, 0, k.drive);
      const GuestResult r = CallGuest(ctx, routine);
      EXPECT_EQ(GetF32(kUnit + 172), k.out);
      EXPECT_EQ(Float(r.f0), k.f0);
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 172, 4}}), "");
    }
  }
}

// ---- weapon fire ----

TEST(Fire, FiresTheBandsWeaponAtTheEvaluatedBodysMiddle) {
  struct Case {
    // Signed, since -1 is one of the inputs. A shot needs both a band above 0 and a nonzero
    // evaluated pointer; the last case has a valid band but no pointer.
    i8 band;
    u32 evaluated;
    bool fires;
  };
  const std::vector<Case> cases = {
      {3, kAim, true}, {1, kAim, true}, {0, kAim, false}, {-1, kAim, false}, {2, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "band " << +k.band);
    Rows rows({kFire});
    StandIns s;
    s.Add(game::kHeightPoint);
    s.Add(game::kFire);
    Put8(kUnit + 9, static_cast<u8>(k.band));
    Put32(kUnit + 368, k.evaluated);
    // A value that no table entry holds, so a missing store is visible, and so is an unwanted one
    // when nothing is fired.
    Put16(kUnit + 116, 0x7777);
    Put32(kBody + 220, kBlock);
    // Marks five 16-byte entries starting at block + 176 with distinct bytes. Band 3 uses entry 3
    // - 1 = 2 and must therefore yield 0xA2.
    for (u32 e = 0; e < 5; ++e) Put8(kBlock + 176 + 16 * e + 2, static_cast<u8>(0xA0 + e));
    MemorySnapshot snap({{kUnit, 0x200}, {kBlock, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    CallGuest(ctx, kFire);
    if (!k.fires) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kHeightPoint, game::kFire}));
    const RecordedCall& p = s.Calls(game::kHeightPoint)[0];
    // The first call fills a point on the stack and the fire call receives the same address as its
    // fourth argument, so the order of the two matters.
    EXPECT_EQ(A(p, 0), sp - 80);
    EXPECT_EQ(A(p, 1), kAim);
    EXPECT_EQ(p.fpr[0], Bits(0.5f));
    const RecordedCall& f = s.Calls(game::kFire)[0];
    EXPECT_EQ(A(f, 0), kUnit);
    EXPECT_EQ(A(f, 1), kBody);
    EXPECT_EQ(A(f, 2), static_cast<u32>(k.band - 1));
    EXPECT_EQ(A(f, 3), sp - 80);
    EXPECT_EQ(A(f, 4), kAim);
    // The marker bytes have their top bit set, so this also checks that the byte is zero-extended
    // into the halfword: 0xA2 must not become 0xFFA2.
    EXPECT_EQ(Get16(kUnit + 116), 0xA0u + static_cast<u32>(k.band - 1)) << "byte +2 of the band's entry";
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 116, 2}}), "");
  }
}

// ---- mount aiming (the three routines chained) ----

TEST(Mounts, BandOneAimsBothGroupsAndOtherBandsReleaseParts17To20) {
  struct Case {
    i8 band;
    bool aims;
  };
  for (const Case& k : std::vector<Case>{{1, true}, {2, false}, {3, false}, {0, false}}) {
    SCOPED_TRACE(::testing::Message() << "band " << +k.band);
    Rows rows({kMounts, kMountGroups, kAimGroup});
    StandIns s;
    s.Add(game::kHeightPoint);
    s.Add(game::kPartMask);
    s.Add(game::kAimPart);
    Put8(kUnit + 9, static_cast<u8>(k.band));
    Put32(kUnit + 368, kAim);
    Put32(kBody + 160, kPartArray);
    // Gives parts 13 to 20 nonzero vectors at +144, so that clearing them, or leaving them alone,
    // can be observed.
    for (u32 part = 13; part <= 20; ++part) PutVec(kPartArray + 256 * part + 144, {1.0f, 2.0f, 3.0f});
    MemorySnapshot snap({{kUnit, 0x200}, {kPartArray, 256 * 22}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    const GuestResult r = CallGuest(ctx, kMounts, Returns::kWordPair);
    std::vector<std::pair<u32, u32>> masks;
    for (const RecordedCall& m : s.Calls(game::kPartMask)) {
      EXPECT_EQ(A(m, 0), kBody);
      masks.emplace_back(A(m, 1), A(m, 2));
    }
    if (!k.aims) {
      EXPECT_EQ(r.v0, 1u);
      EXPECT_EQ(static_cast<i32>(r.v1), k.band);
      const std::vector<std::pair<u32, u32>> release = {{17, 1}, {18, 1}, {19, 1}, {20, 1}};
      std::vector<std::pair<u32, u32>> twice = release;
      twice.insert(twice.end(), release.begin(), release.end());
      EXPECT_EQ(masks, twice) << "both releases name parts 17-20";
      EXPECT_TRUE(s.Calls(game::kHeightPoint).empty());
      EXPECT_TRUE(s.Calls(game::kAimPart).empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    // Each pair is part number and mask argument. Aiming passes 0 where the release passes 1, and
    // the group starting at part 17 is handled before the one starting at 13.
    const std::vector<std::pair<u32, u32>> want = {{17, 0}, {18, 0}, {19, 0}, {20, 0},
                                                   {13, 0}, {14, 0}, {15, 0}, {16, 0}};
    EXPECT_EQ(masks, want);
    ASSERT_EQ(s.Calls(game::kHeightPoint).size(), 1u);
    // One stack point is computed once and shared by both groups, which is why a single
    // height-point call is expected against two aim calls.
    const u32 point = sp - 80;
    EXPECT_EQ(A(s.Calls(game::kHeightPoint)[0], 0), point);
    EXPECT_EQ(A(s.Calls(game::kHeightPoint)[0], 1), kAim);
    EXPECT_EQ(s.Calls(game::kHeightPoint)[0].fpr[0], Bits(0.75f));
    ASSERT_EQ(s.Calls(game::kAimPart).size(), 2u);
    for (int g = 0; g < 2; ++g) {
      const RecordedCall& a = s.Calls(game::kAimPart)[g];
      // Only the first part of each group is aimed. Arguments 1 and 2 point into part 3 for both
      // groups: 832 = 3 * 256 + 64 and 848 = 3 * 256 + 80.
      EXPECT_EQ(A(a, 0), kPartArray + 256 * (g == 0 ? 17u : 13u));
      EXPECT_EQ(A(a, 1), kPartArray + 832);
      EXPECT_EQ(A(a, 2), kPartArray + 848);
      EXPECT_EQ(A(a, 3), point);
      EXPECT_EQ(A(a, 4), 0x003CAF98u);
      EXPECT_EQ(a.fpr[0], Bits(0.25f));
      EXPECT_EQ(a.fpr[1], Bits(0.0f));
    }
    std::vector<std::pair<u32, u32>> zeroed;
    // The three parts after the aimed one in each group get their 12 bytes at +144 cleared. These
    // ranges are also the only changes the snapshot check accepts.
    for (u32 part : {14u, 15u, 16u, 18u, 19u, 20u}) zeroed.emplace_back(kPartArray + 256 * part + 144, 12);
    for (u32 part : {14u, 15u, 16u, 18u, 19u, 20u}) {
      for (u32 o : {144u, 148u, 152u}) EXPECT_EQ(Get32(kPartArray + 256 * part + o), 0u) << part;
    }
    for (u32 part : {13u, 17u}) EXPECT_EQ(GetF32(kPartArray + 256 * part + 144), 1.0f) << "aimed part left";
    EXPECT_EQ(snap.ChangesOutside({zeroed[0], zeroed[1], zeroed[2], zeroed[3], zeroed[4], zeroed[5]}), "");
  }
}

TEST(Mounts, SingleGroupAimsPart17AtTheTargetPosition) {
  Rows rows({game::kAimMountAtTarget});
  StandIns s;
  s.Add(game::kPartMask);
  s.Add(game::kAimPart);
  // This routine finds its target through unit + 304, not through +368 as the two-group aiming
  // does.
  Put32(kUnit + 304, kAim);
  Put32(kBody + 160, kPartArray);
  for (u32 part = 17; part <= 20; ++part) PutVec(kPartArray + 256 * part + 144, {1.0f, 2.0f, 3.0f});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  const GuestResult r = CallGuest(ctx, game::kAimMountAtTarget, Returns::kWord);
  ASSERT_EQ(s.Calls(game::kPartMask).size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(A(s.Calls(game::kPartMask)[i], 1), 17 + i);
    EXPECT_EQ(A(s.Calls(game::kPartMask)[i], 2), 0u);
  }
  const RecordedCall& a = s.Calls(game::kAimPart).at(0);
  EXPECT_EQ(A(a, 0), kPartArray + 4352);
  // No intermediate point is built on the stack: the aim call gets the address of the target's own
  // vector at +16.
  EXPECT_EQ(A(a, 3), kAim + 16) << "the position itself";
  EXPECT_EQ(A(a, 4), 0x003CB448u);
  EXPECT_EQ(r.v0, kPartArray);
  for (u32 part : {18u, 19u, 20u}) EXPECT_EQ(GetF32(kPartArray + 256 * part + 148), 0.0f);
  EXPECT_EQ(GetF32(kPartArray + 256 * 17 + 148), 2.0f);
}

// ---- motion-key sound ----

TEST(KeySound, InnerKeysAtTheCurrentFrameStartTheSound) {
  struct Case {
    // Inner keys are those between the first and the last. {5, 5, 5} at frame 5 therefore sounds
    // once although all three match, {0, 10} has none, and {0, 10, 10, 30} sounds twice because
    // the search goes on after a match.
    std::vector<u16> keys;
    u16 frame;
    u32 sounds;
  };
  const std::vector<Case> cases = {
      {{0, 10, 20, 30}, 10, 1}, {{0, 10, 20, 30}, 20, 1}, {{0, 10, 20, 30}, 0, 0}, {{0, 10, 20, 30}, 30, 0},
      {{0, 10, 10, 30}, 10, 2}, {{0, 10}, 10, 0},         {{5, 5, 5}, 5, 1},
  };
  for (u32 routine : {game::kKeySound, kKeySoundA}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << routine << std::dec << " frame " << k.frame);
      Rows rows({routine});
      StandIns s;
      s.Add(game::kSoundStart);
      const u32 header = 0x01020000, data = 0x01021000, keys = 0x01022000;
      Put16(kBody + 4, 3);  // last part: 2
      Put32(kBody + 160, kPartArray);
      Put32(kBody + 164, header);
      // Byte +185 of the last part is the index into the pointer table at header + 376: 5 * 4 =
      // 20, the slot filled below.
      Put8(kPartArray + 512 + 185, 5);
      Put16(kPartArray + 512 + 188, k.frame);
      Put32(header + 376 + 20, data);
      // The part's key list is found at 48 bytes per part, so part 2 is at 2 * 48 = 96. The count
      // comes first and the key pointer at +4; the keys themselves are 128 bytes apart.
      Put16(data + 96, static_cast<u16>(k.keys.size()));
      Put32(data + 96 + 4, keys);
      for (u32 j = 0; j < k.keys.size(); ++j) Put16(keys + 128 * j, k.keys[j]);
      const u32 desc = kBlock + 112;
      Put16(desc, 0x0123);
      Put8(desc + 2, 0x45);
      Put8(desc + 3, 0);
      PutF32(desc + 4, 2.5f);
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      heads.Refill(1000);
      SetArgs(ctx, {kBody, desc});
      CallGuest(ctx, routine);
      ASSERT_EQ(s.Calls(game::kSoundStart).size(), k.sounds);
      for (const RecordedCall& p : s.Calls(game::kSoundStart)) {
        EXPECT_EQ(A(p, 0), 0x0123u);
        EXPECT_EQ(A(p, 1), 0x45u) << "priority 0 leaves a1 below 0x10000";
        EXPECT_EQ(A(p, 2), kBody + 16);
        EXPECT_EQ(p.fpr[0], Bits(2.5f));
      }
    }
  }
}

TEST(KeySound, ChargesOnePassPerInnerKeyAndPassesThePriority) {
  Rows rows({game::kKeySound});
  StandIns s;
  s.Add(game::kSoundStart);
  const u32 header = 0x01020000, data = 0x01021000, keys = 0x01022000;
  // With one part the last part is number 0, so the part and its key list both sit at the base of
  // their arrays.
  Put16(kBody + 4, 1);
  Put32(kBody + 160, kPartArray);
  Put32(kBody + 164, header);
  Put16(kPartArray + 188, 7);
  Put32(header + 376, data);
  Put16(data, 6);
  Put32(data + 4, keys);
  // All six keys match the current frame, so the number of sounds equals the number of keys
  // visited.
  for (u32 j = 0; j < 6; ++j) Put16(keys + 128 * j, 7);
  PutRecord(kBlock, {U16(0, 9), U8(2, 3), U8(3, 80), F32(4, 1.0f)});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kBody, kBlock});
  CallGuest(ctx, game::kKeySound);
  // Six keys leave 6 - 2 = 4 inner ones, one loop pass each. The total below shows that no other
  // loop head was counted.
  EXPECT_EQ(heads.Count(0x0016BF2C), 4u);
  EXPECT_EQ(heads.Heads().size(), 4u);
  ASSERT_EQ(s.Calls(game::kSoundStart).size(), 4u) << "inner keys 1-4";
  // The priority byte goes into the upper half of a1: 3 | 80 << 16 is 0x00500003.
  EXPECT_EQ(A(s.Calls(game::kSoundStart)[0], 1), 3u | 80u << 16);
}

TEST(KeySound, NoObjectReadsNothing) {
  Rows rows({game::kKeySound, 0x0016A9E0, 0x0016BD00});
  StandIns s;
  s.Add(game::kSoundStart);
  // The two literal addresses lie 8 bytes before the directed thrust entries, so they are separate
  // routines.
  for (u32 routine : {game::kKeySound, 0x0016A9E0u, 0x0016BD00u}) {
    Context ctx = NewGuestContext();
    // The second argument is a marker that would be a bad pointer. With a null object the routine
    // has to return before using it.
    SetArgs(ctx, {0, 0xDEAD0000});
    // A full copy of the registers, so that the loop can require all 32 to be the same after the
    // call.
    const Context before = ctx;
    CallGuest(ctx, routine);
    for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << r;
  }
  EXPECT_TRUE(s.Order().empty());
}

}  // namespace
