// Tests of the trailing homing projectile (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the init with its attached effect, flight sound,
// start direction and first tracked centre; the update's move, aim angles, speed ramp, carried or
// respawned attached effect and life end; the steering block's link states, lead passes, notice
// and search; the hit and end routines. The vector routines, the body centre, the end start and
// the hit-test switch run for real; the spawner, sound, direction, spread, lead point, search,
// arc tangent and effect routines of other slices are recording stand-ins where a test says so.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kAttach = 0x00192D30, kHit = 0x00192D78, kEnd = 0x00192DA0;
constexpr u32 kNotice = 0x00390000;
constexpr u32 kE = 0x00400000, kP = 0x00401000, kT = 0x00402000, kL = 0x00403000, kA = 0x00404000;

// E at the origin heading +z (w 7) with speed 2 and weight 1; steering and ramp far off; the
// attached effect A in place.
void LayScene() {
  // 0x5000 bytes cover all five records, from E up to the end of A's 0x1000-byte slot. Clearing
  // comes first because every later write relies on the rest being zero, such as the links at +76
  // and +192 and the update counter at +64.
  PutBytes(kE, std::vector<u8>(0x5000, 0));
  Put32(kE + 72, kP);
  Put32(kE + 200, kA);
  PutF32(kE + 20, 2.0f);
  PutVec(kE + 96, 0, 0, 1, 7);
  PutVec(kE + 128, 0, 0, 0, 1);
  Put16(kE + 8, 9);
  PutF32(kP + 12, 1.0f);
  // The update counter starts at 0, so thresholds of 100 keep the ramp (+32) and the steering
  // (+34) from running. A test that wants one of them sets its threshold lower.
  Put16(kP + 32, 100), Put16(kP + 34, 100);
  // The two constants differ so that the tests can tell which one was read: 0.125 is expected as
  // the search limit and 0.375 as the wander spread.
  PutF32(0x43F66C, 0.125f), PutF32(0x43F670, 0.375f);
  Put16(kL + 0, 1);
  PutVec(kL + 128, 3, 4, 0, 1);  // 5.0 from E
}

// The argument is set again for each call, since a0 need not survive the guest routine and some
// tests update twice.
void Update(lifted::Context& ctx) {
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kHomingProjectileUpdate);
}

TEST(TrailingProjectile, InitInstallsSpawnsTheTrailAndStartsTheSound) {
  UseGameFunctions();
  // Without a target there is no centre to record, so the centre routine must then be missing from
  // the call order.
  for (u32 target : {kT, 0u}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(kA));
    // The returned handle is wider than a byte on purpose: only its low byte, 0xC5, is expected at
    // +28.
    stand_ins.Add(game::kLoopSound, StandIns::Returns(0x1C5));
    stand_ins.Add(game::kDirectionOfAngles);
    stand_ins.Add(game::kCone);
    stand_ins.Add(game::kCentre);
    LayScene();
    Put32(kE + 76, target);
    // LayScene has already linked A, so the link is cleared to make sure that the kA found
    // afterwards came from the spawner.
    Put32(kE + 200, 0);
    // The init must set bit 0x20 and keep the bits already there: 0x41 becomes 0x61.
    Put8(kE + 2, 0x41);
    Put32(kE + 196, 9);
    Put16(kP + 0, 40);
    PutF32(kP + 4, 1.5f);
    Put32(kP + 48, 0x31), Put32(kP + 52, 0x00280007);
    PutF32(kP + 56, 0.75f), PutF32(kP + 24, 0.1f), PutF32(kP + 28, 0.2f);
    SetArgs(ctx, {kE});
    CallGuest(ctx, game::kHomingProjectileInit);
    EXPECT_EQ(Get32(kE + 48), game::kHomingProjectileUpdate);
    EXPECT_EQ(Get32(kE + 52), kHit);
    EXPECT_EQ(Get8(kE + 2), 0x61u);
    EXPECT_EQ(Get16(kE + 8), 40u);
    EXPECT_EQ(GetF32(kE + 20), 1.5f);
    EXPECT_EQ(Get8(kE + 40), 3u);
    EXPECT_EQ(Get8(kE + 43), 1u);
    EXPECT_EQ(Get32(kE + 196), 0u);
    EXPECT_EQ(Get32(kE + 200), kA);
    EXPECT_EQ(Get8(kE + 28), 0xC5u);
    // The direction has to be computed before the spread, because the spread reads and writes the
    // same vector at +96.
    std::vector<u32> order = {game::kEffectSpawn, game::kLoopSound, game::kDirectionOfAngles, game::kCone};
    if (target != 0) order.push_back(game::kCentre);
    ASSERT_EQ(stand_ins.Order(), order);
    const auto& spawn = stand_ins.Calls(game::kEffectSpawn)[0];
    const u64 spawn_args[] = {32, 0, 0, kE + 128, kE + 144, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(spawn.Arg(i), spawn_args[i]) << i;
    EXPECT_EQ(spawn.Word(0), 0u);
    EXPECT_EQ(spawn.Word(2), 0u);
    const auto& sound = stand_ins.Calls(game::kLoopSound)[0];
    EXPECT_EQ(sound.Arg(0), 0x31u);
    EXPECT_EQ(sound.Arg(1), 0x00280007u);
    EXPECT_EQ(sound.Arg(2), kE + 128);
    EXPECT_EQ(sound.fpr[0], Bits(0.75f));
    EXPECT_EQ(stand_ins.Calls(game::kDirectionOfAngles)[0].Arg(0), kE + 96);
    EXPECT_EQ(stand_ins.Calls(game::kDirectionOfAngles)[0].Arg(1), kE + 144);
    const auto& spread = stand_ins.Calls(game::kCone)[0];
    EXPECT_EQ(spread.Arg(0), kE + 96);
    EXPECT_EQ(spread.Arg(1), kE + 96);
    EXPECT_EQ(spread.fpr[0], Bits(0.1f));
    EXPECT_EQ(spread.fpr[1], Bits(0.2f));
    if (target != 0) {
      EXPECT_EQ(stand_ins.Calls(game::kCentre)[0].Arg(0), kE + 224);
      EXPECT_EQ(stand_ins.Calls(game::kCentre)[0].Arg(1), kT);
    }
  }
}

TEST(TrailingProjectile, HitAndEndPlaceTheEndObjectThenEndBoth) {
  UseGameFunctions();
  // Both routines must behave alike. The 7 passed as second argument is not forwarded: the object
  // call gets 25 instead.
  for (u32 routine : {kHit, kEnd}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kObjectAt);
    stand_ins.Add(game::kEndLinked);
    LayScene();
    SetArgs(ctx, {kE, 7});
    CallGuest(ctx, routine);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kObjectAt, game::kEndLinked}));
    EXPECT_EQ(stand_ins.Calls(game::kObjectAt)[0].Arg(0), kE);
    EXPECT_EQ(stand_ins.Calls(game::kObjectAt)[0].Arg(1), 25u);
    EXPECT_EQ(stand_ins.Calls(game::kEndLinked)[0].Arg(0), kE);
    // The linked end is reached with the caller's own return address still in place, so it returns
    // straight to the caller of the hit or end routine.
    EXPECT_EQ(stand_ins.Calls(game::kEndLinked)[0].Ra(), kReturnSentinel) << "a jump";
  }
}

struct RampCase {
  u16 counter, ramp_from;
  float speed, step, top, expected;
};
// From ramp_from on, the speed becomes the smaller of speed + step and top. The first two rows
// show that the counter is compared before it is incremented: 4 against 5 does nothing, 5 against
// 5 gives 2.5. The third cuts 2.5 to 2.25, and the last pulls a speed already above top down from
// 3 to 2.5.
const RampCase kRamps[] = {
    {.counter = 4, .ramp_from = 5, .speed = 2, .step = 0.5f, .top = 9, .expected = 2},
    {.counter = 5, .ramp_from = 5, .speed = 2, .step = 0.5f, .top = 9, .expected = 2.5f},
    {.counter = 0, .ramp_from = 0, .speed = 2, .step = 0.5f, .top = 2.25f, .expected = 2.25f},
    {.counter = 7, .ramp_from = 0, .speed = 3, .step = 0, .top = 2.5f, .expected = 2.5f},
};

TEST(TrailingProjectile, UpdateMovesAimsRampsAndCarriesTheTrail) {
  UseGameFunctions();
  for (const RampCase& k : kRamps) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // The replies are given in call order: 0.25 has to land in the x angle at +144 and -0.5 in the
    // y angle at +148.
    stand_ins.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(-0.5f)}));
    stand_ins.Add(game::kBlendCycle);
    LayScene();
    PutVec(kE + 96, 0.6f, 0, 0.8f, 7);
    // This old velocity is unrelated to the direction, so the position (1, 2, 3) shows that the
    // move comes before the velocity is rebuilt. Its w of 4 must not be added to the position.
    PutVec(kE + 112, 1, 2, 3, 4);
    PutVec(kE + 144, 0, 0, 0.5f, 0.25f);
    Put16(kE + 64, k.counter);
    Put16(kP + 32, k.ramp_from);
    PutF32(kE + 20, k.speed), PutF32(kP + 16, k.step), PutF32(kP + 20, k.top);
    // The 7 must be replaced by 2, so the carrying update rewrites the attached effect's +8 field
    // each time it runs.
    Put16(kA + 8, 7);
    Update(ctx);
    EXPECT_EQ(GetF32(kE + 128), 1.0f);
    EXPECT_EQ(GetF32(kE + 132), 2.0f);
    EXPECT_EQ(GetF32(kE + 136), 3.0f);
    EXPECT_EQ(GetF32(kE + 140), 1.0f) << "w kept";
    const auto& atan = stand_ins.Calls(game::kAtan2);
    ASSERT_EQ(atan.size(), 2u);
    EXPECT_EQ(atan[0].fpr[0], Bits(0.0f));
    // The first arc tangent takes the length of the direction in the xz plane, sqrt(0.6 * 0.6 +
    // 0.8 * 0.8) = 1; the second takes x and z themselves.
    EXPECT_NEAR(std::bit_cast<float>(atan[0].fpr[1]), 1.0f, 1e-6) << "horizontal length";
    EXPECT_EQ(atan[1].fpr[0], Bits(0.6f));
    EXPECT_EQ(atan[1].fpr[1], Bits(0.8f));
    EXPECT_EQ(GetF32(kE + 144), 0.25f);
    EXPECT_EQ(GetF32(kE + 148), -0.5f);
    EXPECT_EQ(GetF32(kE + 20), k.expected) << k.counter;
    // The new velocity is direction times the ramped speed, so the ramp has to run first. With
    // speed 2.5 the x part is 0.6 * 2.5 = 1.5.
    EXPECT_NEAR(GetF32(kE + 112), 0.6f * k.expected, 1e-6);
    EXPECT_NEAR(GetF32(kE + 120), 0.8f * k.expected, 1e-6);
    EXPECT_EQ(GetF32(kE + 124), 7.0f) << "w from the direction";
    EXPECT_EQ(Get16(kA + 8), 2u);
    // The 32 bytes are the position at +128 and the angles at +144, so the attached effect gets
    // this update's values and not those of the previous one.
    EXPECT_EQ(GetBytes(kA + 128, 32), GetBytes(kE + 128, 32));
    ASSERT_EQ(stand_ins.Calls(game::kBlendCycle).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kBlendCycle)[0].Arg(0), kE);
    EXPECT_EQ(stand_ins.Calls(game::kBlendCycle)[0].Arg(1), kA);
    EXPECT_EQ(Get16(kE + 64), k.counter + 1u);
  }
}

TEST(TrailingProjectile, MissingTrailIsRespawnedAndTheLastFramePlacesTheEnd) {
  UseGameFunctions();
  struct EndCase {
    u8 flags;
    u16 life;
    bool ends;
  };
  // A life of 1 or 0 ends the projectile and 2 does not. Flag bit 2 holds the end back even at
  // life 1.
  for (const EndCase& k : {EndCase{0, 1, true}, EndCase{0, 0, true}, EndCase{2, 1, false}, EndCase{0, 2, false}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // The returned address lies just past the cleared records, so it cannot be confused with the A
    // that LayScene links.
    stand_ins.Add(kAttach, StandIns::Returns(0x00405000));
    stand_ins.Add(kEnd);
    LayScene();
    Put32(kE + 200, 0);
    Put8(kE + 2, k.flags);
    Put16(kE + 8, k.life);
    PutVec(kE + 112, 1, 1, 1, 0);
    // The nines mark +80 as unwritten: they must survive when the projectile goes on and be
    // replaced by the moved position when it ends.
    PutVec(kE + 80, 9, 9, 9, 9);
    Update(ctx);
    EXPECT_EQ(Get32(kE + 200), 0x00405000u);
    EXPECT_EQ(stand_ins.Calls(kEnd).size(), k.ends ? 1u : 0u) << k.life;
    if (k.ends) {
      EXPECT_EQ(GetBytes(kE + 80, 16), GetBytes(kE + 128, 16)) << "the position after the move";
      EXPECT_EQ(GetF32(kE + 80), 1.0f);
      EXPECT_EQ(stand_ins.Order().back(), kEnd);
    } else {
      EXPECT_EQ(GetF32(kE + 80), 9.0f);
    }
  }
}

// Sum of +z and (0.6, 0.8, 0) normalised: (0.6, 0.8, 1) / sqrt(2) (numpy).
constexpr float kTurnX = 0.42426407f, kTurnY = 0.56568542f, kTurnZ = 0.70710678f;

void ExpectDirection(float x, float y, float z, const char* what) {
  EXPECT_NEAR(GetF32(kE + 96), x, 1e-6) << what;
  EXPECT_NEAR(GetF32(kE + 100), y, 1e-6) << what;
  EXPECT_NEAR(GetF32(kE + 104), z, 1e-6) << what;
  EXPECT_EQ(GetF32(kE + 108), 7.0f) << what;
}

TEST(TrailingProjectile, SteeringPursuesEndsAtFiveUnitsOrWanders) {
  UseGameFunctions();
  for (int way = 0; way < 4; ++way) {  // reached effect, freed effect, dropped body, no link
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kCone, [](lifted::Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0, 1, 0, 1); });
    stand_ins.Add(game::kBlendCycle);
    LayScene();
    Put16(kP + 34, 0);  // steering from the first update
    // Way 1 also links L but then zeroes its first halfword, which makes the steering treat the
    // effect as freed. In way 2 the value 4 at T + 2 has the body dropped in the same manner.
    if (way == 0 || way == 1) Put32(kE + 192, kL);
    if (way == 1) Put16(kL + 0, 0);
    if (way == 2) Put32(kE + 76, kT), Put16(kT + 2, 4);
    Update(ctx);
    if (way == 0) {
      EXPECT_EQ(GetF32(kE + 240), 5.0f);
      // L is exactly 5.0 away, so the reach includes its limit. Bit 0 is set on both effects, yet
      // the direction is still turned in the same update.
      EXPECT_EQ(Get8(kE + 2) & 1u, 1u) << "end started";
      EXPECT_EQ(Get8(kL + 2) & 1u, 1u);
      EXPECT_TRUE(stand_ins.Calls(game::kCone).empty());
      ExpectDirection(kTurnX, kTurnY, kTurnZ, "toward the pursued effect");
    } else {
      // Clearing a dead link and wandering happen within one update, so no frame passes without
      // steering. The spread direction (0, 1, 0) is added to +z and normalised, giving (0, 1, 1) /
      // sqrt(2).
      EXPECT_EQ(Get32(kE + 192), 0u);
      EXPECT_EQ(Get32(kE + 76), 0u);
      ASSERT_EQ(stand_ins.Calls(game::kCone).size(), 1u) << way;
      const auto& spread = stand_ins.Calls(game::kCone)[0];
      EXPECT_EQ(spread.Arg(1), kE + 96);
      EXPECT_EQ(spread.fpr[0], Bits(0.375f));
      EXPECT_EQ(spread.fpr[1], Bits(0.375f));
      ExpectDirection(0, 0.70710678f, 0.70710678f, "wandered");
      EXPECT_EQ(Get8(kE + 2), 0u);
    }
  }
}

struct LeadCase {
  u16 passes;
  u64 expected;
};
// The count is capped at 8. 65535 also gives 8, which shows an unsigned halfword: read as signed
// it would be -1 and stay under the cap.
constexpr LeadCase kLeads[] = {{0, 0}, {3, 3}, {8, 8}, {9, 8}, {200, 8}, {65535, 8}};

TEST(TrailingProjectile, TrackingLeadsTheBodyNoticesOnceAndSwitchesToAFoundEffect) {
  UseGameFunctions();
  for (const LeadCase& k : kLeads) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // The lead point: (0, 4, 3) in the frame slot given.
    stand_ins.Add(game::kMeetingPoint,
                  [](lifted::Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0, 4, 3, 1); });
    // The first search finds nothing, so the body stays linked through the first update; the
    // second returns L and triggers the switch.
    stand_ins.Add(game::kBestDrawn, StandIns::Script({StandIns::Returns(0), StandIns::Returns(kL)}));
    stand_ins.Add(kNotice);
    stand_ins.Add(game::kBlendCycle);
    LayScene();
    Put16(kP + 34, 0);
    Put16(kP + 2, k.passes);
    Put32(kE + 76, kT);
    // The byte at +44 is sign-extended, so 0xFF reaches the search as a 64-bit -1, while the 2
    // from +45 arrives as it is.
    Put8(kE + 44, 0xFF), Put8(kE + 45, 2);
    // Body at (0, 10, 0), height 4: centre (0, 8, 0), 8 from E; notice within 8.
    PutVec(kT + 16, 0, 10, 0, 1);
    // The centre lies half the height below the body's y: 10 - 4 / 2 = 8.
    PutF32(kT + 216, 4);
    // The notice distance equals the real distance, so the comparison has to include equality.
    PutF32(kT + 316, 8);
    Put32(kT + 132, kNotice);
    PutVec(kE + 224, 0, 7, 0, 1);
    Update(ctx);
    const auto& lead = stand_ins.Calls(game::kMeetingPoint);
    ASSERT_EQ(lead.size(), 1u);
    EXPECT_EQ(lead[0].Arg(1), 0u);
    EXPECT_EQ(lead[0].Arg(4), kE + 128);
    EXPECT_EQ(lead[0].Arg(5), k.expected) << k.passes;
    EXPECT_EQ(lead[0].fpr[0], Bits(2.0f));
    EXPECT_EQ(GetF32(kE + 228), 8.0f) << "centre tracked";
    // Measured to the lead point (0, 4, 3) the distance would be 5, so 8 can only come from the
    // centre.
    EXPECT_EQ(GetF32(kE + 240), 8.0f) << "distance to the centre, not the lead point";
    // This flag is what limits the notice to one call: it stays set in the effect, and the second
    // update finds it.
    EXPECT_EQ(Get32(kE + 220), 1u);
    ASSERT_EQ(stand_ins.Calls(kNotice).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(kNotice)[0].Arg(0), kT);
    EXPECT_EQ(stand_ins.Calls(kNotice)[0].Arg(1), 1u);
    EXPECT_EQ(stand_ins.Calls(kNotice)[0].Arg(2), kE);
    const auto& search = stand_ins.Calls(game::kBestDrawn)[0];
    EXPECT_EQ(search.Arg(0), kE + 128);
    EXPECT_EQ(search.Arg(1), kE + 144);
    EXPECT_EQ(search.Arg(2), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(search.Arg(3), 2u);
    EXPECT_EQ(search.fpr[0], Bits(200.0f));
    EXPECT_EQ(search.fpr[1], Bits(0.125f));
    EXPECT_EQ(search.fpr[2], Bits(0.125f));
    // Turned toward the lead point (0, 0.8, 0.6): (0, 0.8, 1.6) normalised.
    ExpectDirection(0, 0.4472136f, 0.8944272f, "toward the lead point");
    EXPECT_EQ(Get32(kE + 76), kT);
    // The next update: no second notice; the search finds L and the body is dropped.
    Update(ctx);
    EXPECT_EQ(stand_ins.Calls(kNotice).size(), 1u);
    EXPECT_EQ(Get32(kE + 192), kL);
    // Taking up the found effect clears the body link, so the projectile follows one target at a
    // time.
    EXPECT_EQ(Get32(kE + 76), 0u);
  }
}

}  // namespace
