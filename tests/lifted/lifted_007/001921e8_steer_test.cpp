// Tests of the homing steering of the projectile effects (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the link states, the end and hit at 5.0 units, the lead
// passes, the notice given once, the search switch, the wander spreads read from the game's data
// and the budget points after a cleared link. The vector routines, the body centre and the end
// start run for real; the lead point, the effect search, the spread direction and the random
// number are recording stand-ins.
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

constexpr u32 kSteerPlain = 0x00195B18, kSteerJitter = 0x00195ED0;
constexpr u32 kNotice = 0x00390000, kHit = 0x00390100;  // routine addresses held by the records
constexpr u32 kE = 0x00400000, kL = 0x00401000, kT = 0x00402000, kP = 0x00403000;
// Distinct values in the game's constant floats, so that the one read is seen.
constexpr u32 kConstants = 0x0043F778;
constexpr float kConstantValues[] = {0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f};

std::vector<u8> Quad(float x, float y, float z, float w) {
  std::vector<u8> bytes;
  for (float f : {x, y, z, w}) {
    const u32 b = Bits(f);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return bytes;
}
void ExpectDirection(float x, float y, float z, float w, const char* what) {
  EXPECT_NEAR(GetF32(kE + 96), x, 1e-6) << what;
  EXPECT_NEAR(GetF32(kE + 100), y, 1e-6) << what;
  EXPECT_NEAR(GetF32(kE + 104), z, 1e-6) << what;
  EXPECT_EQ(GetF32(kE + 108), w) << what;
}

// E, L, T and P cleared; E at the origin heading +z (w 7), weight 1, the game's constants laid.
void LayScene() {
  PutBytes(kE, std::vector<u8>(0x4000, 0));
  for (u32 i = 0; i < 6; ++i) generated::Write32(kConstants + 4 * i, Bits(kConstantValues[i]));
  generated::Write32(kE + 72, kP);
  generated::Write32(kE + 20, Bits(2.0f));
  PutVec(kE + 96, 0, 0, 1, 7);
  PutVec(kE + 128, 0, 0, 0, 1);
  generated::Write32(kP + 12, Bits(1.0f));
  generated::Write16(kL + 0, 1);
  PutVec(kL + 128, 3, 4, 0, 1);  // 5.0 from E
}

// The spread stand-in: a0 = (0, 1, 0, 1).
void SpreadUp(lifted::Context& c) {
  const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]);
  PutVec(a0, 0, 1, 0, 1);
}

// Sum of +z and (0.6, 0.8, 0) normalised: (0.6, 0.8, 1) / sqrt(2) (numpy).
constexpr float kTurnX = 0.42426407f, kTurnY = 0.56568542f, kTurnZ = 0.70710678f;
// +z plus (0, 1, 0): (0, 1, 1) / sqrt(2).
constexpr float kHalf = 0.70710678f;

TEST(EffectSteering, PursuedEffectAtFiveUnitsEndsBothAndStillTurns) {
  UseGameFunctions();
  for (u32 routine : {kSteerPlain, kSteerJitter}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    LayScene();
    generated::Write32(kE + 192, kL);
    generated::Write32(kE + 76, kT);
    SetArgs(ctx, {kE});
    CallGuest(ctx, routine);
    EXPECT_EQ(GetF32(kE + 240), 5.0f);
    EXPECT_EQ(generated::ReadU8(kE + 2) & 1u, 1u) << "end started";
    EXPECT_EQ(generated::ReadU8(kL + 2) & 1u, 1u);
    EXPECT_EQ(generated::ReadU16(kE + 10), 0u);
    EXPECT_EQ(generated::ReadU32(kE + 192), kL);
    ExpectDirection(kTurnX, kTurnY, kTurnZ, 7, "toward the pursued effect");
    // Just beyond reach nothing ends.
    generated::Write8(kE + 2, 0);
    generated::Write8(kL + 2, 0);
    PutVec(kL + 128, 3, 4.001f, 0, 1);
    SetArgs(ctx, {kE});
    CallGuest(ctx, routine);
    EXPECT_GT(GetF32(kE + 240), 5.0f);
    EXPECT_EQ(generated::ReadU8(kE + 2), 0u);
    EXPECT_EQ(generated::ReadU8(kL + 2), 0u);
  }
}

struct WanderCase {
  u32 routine;
  float spread;
  u32 budget_point;
};
constexpr WanderCase kPairWander[] = {
    {.routine = kSteerPlain, .spread = 0.22f, .budget_point = 0x00195D70},
    {.routine = kSteerJitter, .spread = 0.55f, .budget_point = 0x0019613C},
};

TEST(EffectSteering, LostLinksWanderWithTheRoutinesSpreadAfterABudgetPoint) {
  UseGameFunctions();
  for (const WanderCase& k : kPairWander) {
    for (int way = 0; way < 3; ++way) {  // freed effect, dropped body, no link at all
      lifted::Context ctx = NewGuestContext();
      StandIns stand_ins;
      stand_ins.Add(game::kCone, SpreadUp);
      LayScene();
      if (way == 0) {
        generated::Write32(kE + 192, kL);
        generated::Write16(kL + 0, 0);
      } else if (way == 1) {
        generated::Write32(kE + 76, kT);
        generated::Write16(kT + 2, 4);
      }
      SetArgs(ctx, {kE});
      LoopHeads heads(ctx);
      CallGuest(ctx, k.routine);
      EXPECT_EQ(generated::ReadU32(kE + 192), 0u);
      EXPECT_EQ(generated::ReadU32(kE + 76), 0u);
      EXPECT_EQ(heads.Count(k.budget_point), way < 2 ? 1u : 0u) << std::hex << k.routine << " " << way;
      ASSERT_TRUE(CallsAre(stand_ins, {game::kCone}));
      const auto& spread = stand_ins.Calls(game::kCone);
      ASSERT_EQ(spread.size(), 1u);
      EXPECT_EQ(spread[0].Arg(1), kE + 96);
      EXPECT_EQ(spread[0].fpr[0], Bits(k.spread));
      EXPECT_EQ(spread[0].fpr[1], Bits(k.spread));
      // The wander's spread is the routine's eleventh written call, after the jitter's where the
      // routine has one.
      EXPECT_EQ(spread[0].Ra(), k.routine + (k.routine == kSteerPlain ? 96u : 104u));
      ExpectDirection(0, kHalf, kHalf, 7, "wander blended with the weight");
    }
  }
}

TEST(EffectSteering, TrackingABodyLeadsItAndSwitchesToAFoundEffect) {
  UseGameFunctions();
  struct Case {
    u16 passes;
    u64 passed;
  };
  const Case cases[] = {{0, 0}, {3, 3}, {8, 8}, {9, 8}, {200, 8}, {65535, 8}};
  for (u32 routine : {kSteerPlain, kSteerJitter}) {
    for (const Case& k : cases) {
      lifted::Context ctx = NewGuestContext();
      StandIns stand_ins;
      // The lead point (0, 0, 10) whatever the inputs.
      stand_ins.Add(game::kMeetingPoint,
                    [](lifted::Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0, 0, 10, 1); });
      stand_ins.Add(game::kCone, [](lifted::Context& c) {
        const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]);
        PutVec(a0, 0, 1, 0, 1);
      });
      stand_ins.Add(game::kBestDrawn, StandIns::Returns(kL));
      stand_ins.Capture(game::kMeetingPoint,
                        {StandIns::AtRegister(lifted::kA2, 16), StandIns::AtRegister(lifted::kA3, 16)});
      LayScene();
      generated::Write32(kE + 76, kT);
      generated::Write16(kP + 2, k.passes);
      generated::Write8(kE + 44, 0xFE);
      generated::Write8(kE + 45, 3);
      PutVec(kT + 16, 0, 10, 8, 1);      // centre (0, 9, 8) with height 2: 12.04 from E
      generated::Write32(kT + 216, Bits(2.0f));
      PutVec(kE + 224, 0, 8, 8, 5);      // last frame's centre: motion (0, 1, 0)
      generated::Write32(kT + 316, Bits(12.0f));  // just short of the notice distance
      SetArgs(ctx, {kE});
      CallGuest(ctx, routine);
      const auto& lead = stand_ins.Calls(game::kMeetingPoint);
      ASSERT_EQ(lead.size(), 1u);
      EXPECT_EQ(lead[0].Ra(), routine + 56);
      EXPECT_EQ(lead[0].Arg(1), 0u);
      EXPECT_EQ(lead[0].Arg(4), kE + 128);
      EXPECT_EQ(lead[0].Arg(5), k.passed) << k.passes;
      EXPECT_EQ(lead[0].fpr[0], Bits(2.0f));
      ASSERT_EQ(lead[0].windows.size(), 2u);
      EXPECT_EQ(lead[0].windows[0], Quad(0, 9, 8, 1)) << "the centre";
      EXPECT_EQ(lead[0].windows[1], Quad(0, 1, 0, 1)) << "the motion since the last frame";
      EXPECT_EQ(GetF32(kE + 224), 0.0f);
      EXPECT_EQ(GetF32(kE + 228), 9.0f);
      EXPECT_EQ(GetF32(kE + 232), 8.0f);
      EXPECT_EQ(GetF32(kE + 236), 1.0f) << "the centre's w";
      // |(0, 9, 8)| = sqrt(145) = 12.0415946 (numpy), the centre not the lead point.
      EXPECT_NEAR(GetF32(kE + 240), 12.0415946f, 1e-5);
      EXPECT_EQ(generated::ReadU32(kE + 220), 0u);
      const auto& search = stand_ins.Calls(game::kBestDrawn);
      ASSERT_EQ(search.size(), 1u);
      EXPECT_EQ(search[0].Ra(), routine + (routine == kSteerPlain ? 88u : 96u));
      EXPECT_EQ(search[0].Arg(0), kE + 128);
      EXPECT_EQ(search[0].Arg(1), kE + 144);
      EXPECT_EQ(search[0].Arg(2), 0xFFFFFFFFFFFFFFFEull);
      EXPECT_EQ(search[0].Arg(3), 3u);
      EXPECT_EQ(search[0].fpr[0], Bits(200.0f));
      const float limit = routine == kSteerPlain ? 0.11f : 0.44f;
      EXPECT_EQ(search[0].fpr[1], Bits(limit));
      EXPECT_EQ(search[0].fpr[2], Bits(limit));
      EXPECT_EQ(generated::ReadU32(kE + 192), kL);
      EXPECT_EQ(generated::ReadU32(kE + 76), 0u);
      if (routine == kSteerPlain) {
        EXPECT_TRUE(stand_ins.Calls(game::kCone).empty());
        // Toward the lead point (0, 0, 10): +z stays.
        ExpectDirection(0, 0, 1, 7, "aimed at the lead point");
      } else {
        const auto& jitter = stand_ins.Calls(game::kCone);
        ASSERT_EQ(jitter.size(), 1u);
        EXPECT_EQ(jitter[0].Arg(0), jitter[0].Arg(1));
        EXPECT_EQ(jitter[0].fpr[0], Bits(0.33f));
        EXPECT_EQ(jitter[0].Ra(), routine + 80) << "the jitter right after the aim";
        ExpectDirection(0, kHalf, kHalf, 7, "the jittered aim");
      }
    }
  }
}

TEST(EffectSteering, TheBodyIsNoticedOncePerEffect) {
  UseGameFunctions();
  for (u32 routine : {kSteerPlain, kSteerJitter}) {
    for (bool has_routine : {false, true}) {
      lifted::Context ctx = NewGuestContext();
      StandIns stand_ins;
      stand_ins.Add(game::kMeetingPoint,
                    [](lifted::Context& c) { PutVec(static_cast<u32>(c.gpr[lifted::kA0]), 0, 0, 10, 1); });
      stand_ins.Add(game::kCone, SpreadUp);
      stand_ins.Add(game::kBestDrawn, StandIns::Returns(0));
      stand_ins.Add(kNotice);
      LayScene();
      generated::Write32(kE + 76, kT);
      PutVec(kT + 16, 0, 0, 4, 1);  // centre (0, 0, 4)
      generated::Write32(kT + 316, Bits(4.0f));  // notice distance equal to the distance
      generated::Write32(kT + 132, has_routine ? kNotice : 0);
      SetArgs(ctx, {kE});
      CallGuest(ctx, routine);
      SetArgs(ctx, {kE});
      CallGuest(ctx, routine);
      EXPECT_EQ(generated::ReadU32(kE + 220), 1u);
      EXPECT_EQ(generated::ReadU32(kE + 76), kT);
      const auto& notice = stand_ins.Calls(kNotice);
      ASSERT_EQ(notice.size(), has_routine ? 1u : 0u);
      if (has_routine) {
        EXPECT_EQ(notice[0].Arg(0), kT);
        EXPECT_EQ(notice[0].Arg(1), 1u);
        EXPECT_EQ(notice[0].Arg(2), kE);
      }
    }
  }
}

struct ChanceCase {
  u16 chance;
  u32 rand;  // raw value of the random number
  bool hit;
};
// r = (rand mod 1638400) >> 14: 49 << 14 gives 49; 3 * 1638400 + (50 << 14) + 5 gives 50.
constexpr ChanceCase kChances[] = {
    {.chance = 0, .rand = 0, .hit = false},
    {.chance = 100, .rand = 0x7FFFFFFF, .hit = true},
    {.chance = 50, .rand = 49u << 14, .hit = true},
    {.chance = 50, .rand = 3u * 1638400u + (50u << 14) + 5u, .hit = false},
};

TEST(EffectSteering, SinglePursuitRollsOnceOnReaching) {
  UseGameFunctions();
  for (const ChanceCase& k : kChances) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kRandom, StandIns::Returns(k.rand));
    stand_ins.Add(game::kCone, SpreadUp);
    stand_ins.Add(kHit);
    LayScene();
    generated::Write32(kE + 76, kL);
    generated::Write16(kP + 2, k.chance);
    generated::Write32(kL + 52, kHit);
    generated::Write8(kL + 42, 0x9C);
    PutVec(kL + 80, 0, 0, 0, 0);
    SetArgs(ctx, {kE});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kSteerSingle);
    EXPECT_EQ(GetF32(kE + 224), 5.0f);
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 1u);
    if (k.hit) {
      EXPECT_EQ(generated::ReadU8(kE + 2) & 1u, 1u);
      EXPECT_EQ(GetF32(kL + 84), 4.0f) << "own position copied";
      const auto& hit = stand_ins.Calls(kHit);
      ASSERT_EQ(hit.size(), 1u);
      EXPECT_EQ(hit[0].Arg(0), kL);
      EXPECT_EQ(hit[0].Arg(1), 0x9Cu);
      EXPECT_EQ(generated::ReadU32(kE + 76), kL);
      EXPECT_EQ(heads.Count(0x0019635C), 0u);
      // Snapped onto (0.6, 0.8, 0); the w comes with the normalised vector (the pursued
      // effect's position w, 1).
      ExpectDirection(0.6f, 0.8f, 0, 1, "snapped onto the pursued effect");
    } else {
      EXPECT_EQ(generated::ReadU8(kE + 2), 0u);
      EXPECT_TRUE(stand_ins.Calls(kHit).empty());
      EXPECT_EQ(generated::ReadU32(kE + 76), 0u);
      EXPECT_EQ(heads.Count(0x0019635C), 1u);
      ASSERT_EQ(stand_ins.Calls(game::kCone).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kCone)[0].fpr[0], Bits(0.66f));
      ExpectDirection(0, 1, 0, 1, "snapped onto the wander direction");
    }
  }
}

TEST(EffectSteering, SinglePursuitFarAwaySnapsWithoutRollingAndWandersWithoutLink) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  stand_ins.Add(game::kRandom, StandIns::Returns(0));
  stand_ins.Add(game::kCone, SpreadUp);
  LayScene();
  generated::Write32(kE + 76, kL);
  generated::Write16(kP + 2, 100);
  PutVec(kL + 128, 6, 8, 0, 1);  // 10 from E
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kSteerSingle);
  EXPECT_EQ(GetF32(kE + 224), 10.0f);
  EXPECT_TRUE(stand_ins.Calls(game::kRandom).empty());
  ExpectDirection(0.6f, 0.8f, 0, 1, "snapped");
  // Without a link: the wander direction blended with the weight, w kept.
  LayScene();
  generated::Write32(kE + 76, 0);
  LoopHeads heads(ctx);
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kSteerSingle);
  EXPECT_EQ(heads.Count(0x0019635C), 0u);
  ExpectDirection(0, kHalf, kHalf, 7, "blended");
}

}  // namespace
