// Tests of the vertical movement (generated/guest/lifted_004/0015d088.cpp): the four probes are
// stand-ins scripted per case (each writes its result point and reports a hit), the vector copy
// and the soft-double routines are the real ones, except in the test of the double-precision
// step, where they are recording stand-ins. Expected values follow the routine's steps on
// numbers that are exact in single precision.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>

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

constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kBlock = 0x00612000;
// The two results differ so that the stored reference tells which probe's contact the routine
// settled on.
constexpr u32 kStageHit = 0x00000001, kBodyHit = 0x00615000;  // the probes' nonzero results
constexpr u64 kFlagsLow = 0x00300000'12345678ull;              // side 3, the state counters
// Bit 54 holds the body in place, bits 56 and 57 report a soft or a hard landing, and bit 58 makes
// the routine clear body flag 0x80 where it would otherwise set it.
constexpr u64 kHold = 1ull << 54, kSoft = 1ull << 56, kHard = 1ull << 57, kKeepClear = 1ull << 58;
constexpr u64 kNoTests = 1ull << 59;

using Vec = std::array<float, 4>;

std::vector<u8> VecBytes(const Vec& v) {
  std::vector<u8> out(16);
  for (int i = 0; i < 4; ++i) {
    const u32 b = Bits(v[i]);
    std::memcpy(&out[4 * i], &b, 4);
  }
  return out;
}

// A probe: no hit copies the start point to the result point and returns 0; a hit writes the
// contact point (x 1, the given y, z 2, w 3) and returns `result`.
StandIns::Behaviour Probe(std::optional<float> y, u32 result) {
  // A miss still writes the result point, with the start height in it. A routine that used that
  // point without looking at the returned value would take the start height for a contact.
  return [y, result](Context& c) {
    const u32 start = static_cast<u32>(c.gpr[lifted::kA1]), out = static_cast<u32>(c.gpr[lifted::kA2]);
    const Vec hit = {1.0f, y.value_or(0.0f), 2.0f, 3.0f};
    for (u32 i = 0; i < 4; ++i) PutF32(out + 4 * i, y ? hit[i] : GetF32(start + 4 * i));
    c.gpr[lifted::kV0] = y ? result : 0;
  };
}

// The defaults give a body at rest with no hit from any probe; an empty height means a miss. Body
// flag 0x0100 is set as a bystander that must survive the update of 0x80.
struct Scene {
  u16 flags = 0x0100;
  u64 bits = 0;
  float speed = 0.0f, cap = 4.0f, gravity = 0.5f, settle = 1.0f;
  std::optional<float> stage_ceiling, body_ceiling, body_ground, stage_ground;

  // Each setter assigns and then yields the scene itself, so calls can be chained on a temporary.
  // Copy the result into a Scene: a reference to it would outlive the temporary.
  Scene& Flags(u16 v) { return flags = v, *this; }
  Scene& Bits(u64 v) { return bits = v, *this; }
  Scene& Speed(float v) { return speed = v, *this; }
  Scene& Cap(float v) { return cap = v, *this; }
  Scene& Settle(float v) { return settle = v, *this; }
  Scene& StageCeiling(std::optional<float> y) { return stage_ceiling = y, *this; }
  Scene& BodyCeiling(std::optional<float> y) { return body_ceiling = y, *this; }
  Scene& BodyGround(float y) { return body_ground = y, *this; }
  Scene& StageGround(float y) { return stage_ground = y, *this; }
};

// Places the body at height 100 with size 8. Heights grow downwards here, so its top is at 92 and
// a falling body's y increases.
void PutFixture(const Scene& k) {
  Poison(kUnit, 384);
  Poison(kBody, 384);
  Poison(kBlock, 64);
  Put32(kUnit, kBody);
  // The side and the counters are always present beside the scene's own bits, which lets the final
  // check catch a landing update that disturbs them.
  Put64(kUnit + 112, kFlagsLow | k.bits);
  PutF32(kUnit + 160, k.speed);
  PutF32(kUnit + 164, k.cap);
  PutF32(kUnit + 176, k.gravity);
  Put16(kBody + 2, k.flags);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, 100.0f);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 28, 1.0f);
  // A radius of 3 less the constant 1 gives the probe radius of 2.
  PutF32(kBody + 212, 3.0f);
  PutF32(kBody + 216, 8.0f);
  // The settling distance is reached through a pointer in the body, at +44 of the block.
  Put32(kBody + 220, kBlock);
  PutF32(kBlock + 44, k.settle);
  PutF32(0x0043dec8, 1.0f);   // probe radius 3 - 1
  PutF32(0x0043decc, 0.5f);   // ceiling clearance
  PutF32(0x0043ded0, 30.0f);  // body ground probe length
  PutF32(0x0043ded4, 40.0f);  // stage ground probe length
  PutF32(0x0043ded8, 0.25f);  // ground clearance
}

// `ground` is left empty when the routine must not store a ground height, and `reference` is 0
// when no ground was found.
struct Outcome {
  float y, speed;
  u32 reference;
  std::optional<float> ground;  // +204, when written
  u64 landing;                  // bits 56-57 after the call
  bool flag80;
};

void AddProbes(StandIns& s, const Scene& k) {
  s.Add(game::kStageCeiling, Probe(k.stage_ceiling, kStageHit));
  s.Add(game::kBodyCeiling, Probe(k.body_ceiling, kBodyHit));
  s.Add(game::kBodyGround, Probe(k.body_ground, kBodyHit));
  s.Add(game::kStageTest, Probe(k.stage_ground, kStageHit));
}

void RunCase(const Scene& k, const Outcome& want, StandIns& s) {
  UseGameFunctions();  // the copy and the soft-double routines with their helpers run for real
  AddProbes(s, k);
  PutFixture(k);
  // Taken after the fixture is laid out and before the call, so that only the routine's own writes
  // count as changes.
  MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kBlock, 64}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kBodyRoutine);
  EXPECT_EQ(GetF32(kBody + 20), want.y);
  EXPECT_EQ(GetF32(kUnit + 160), want.speed);
  EXPECT_EQ(Get32(kUnit + 168), want.reference);
  // The unit also receives a copy of the final height, which must match the body's after all
  // moves.
  EXPECT_EQ(Get32(kUnit + 96), Bits(want.y));
  if (want.ground) {
    EXPECT_EQ(GetF32(kUnit + 204), *want.ground);
  } else {
    // Poison here proves that the ground height was not written, rather than written as 0.
    EXPECT_EQ(Get32(kUnit + 204), 0xCDCDCDCDu);
  }
  // Both landing bits are dropped before the expected one is added, so a bit left over from an
  // earlier landing must be gone; all other bits keep their value.
  EXPECT_EQ(Get64(kUnit + 112), ((kFlagsLow | k.bits) & ~(kSoft | kHard)) | want.landing);
  EXPECT_EQ(Get16(kBody + 2), want.flag80 ? (k.flags | 0x80) : (k.flags & ~0x80));
  EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 96, 4},
                                     {kUnit + 112, 8},
                                     {kUnit + 160, 4},
                                     {kUnit + 168, 4},
                                     {kUnit + 204, 4},
                                     {kBody + 2, 2},
                                     {kBody + 20, 4}}),
            "");
}

TEST(VerticalMovement, ExemptBodiesMakeNoProbe) {
  struct Case {
    const char* name;
    // Each case starts with landing bits already set and expects them cleared, so an exempt body
    // still goes through that part of the update.
    u16 flags;
    u64 bits;
  } cases[] = {{"body flag 0x2", 0x0102, kSoft | kHard}, {"bit 59", 0x0100, kNoTests | kHard}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // The scripted contacts would move the body if they were used: the ceiling at 95 is below its
    // top at 92, and the ground at 101 is within the settling distance.
    Scene setup = Scene().Flags(k.flags).Bits(k.bits).Speed(2.0f).BodyGround(101.0f).StageGround(101.0f);
    setup.StageCeiling(95.0f);
    RunCase(setup, {.y = 100.0f, .speed = 2.0f, .reference = 0, .ground = {}, .landing = 0, .flag80 = true}, s);
    EXPECT_TRUE(s.Order().empty());
  }
}

TEST(VerticalMovement, ProbesTakeTheQuarterHeightStartAndTheirLengths) {
  StandIns s;
  // The start points are passed by address, so their contents are recorded at each call.
  for (u32 a : {game::kStageCeiling, game::kBodyCeiling, game::kBodyGround, game::kStageTest}) {
    s.Capture(a, {StandIns::AtRegister(lifted::kA1, 16)});
  }
  Scene setup;
  RunCase(setup, {.y = 100.0f, .speed = 0.0f, .reference = 0, .ground = {}, .landing = 0, .flag80 = true}, s);
  ASSERT_TRUE(CallsAre(s, {game::kStageCeiling, game::kBodyCeiling, game::kBodyGround, game::kStageTest}));
  const std::vector<u8> start = VecBytes({10.0f, 98.0f, 20.0f, 1.0f});  // y - 8 / 4
  // The ceiling probes reach as far as the body's height of 8; the two ground probes use their own
  // constants, 30 and 40.
  const float lengths[] = {8.0f, 8.0f, 30.0f, 40.0f};
  const u32 probes[] = {game::kStageCeiling, game::kBodyCeiling, game::kBodyGround, game::kStageTest};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& call = s.Calls(probes[i])[0];
    EXPECT_EQ(call.Arg(0), kBody);
    EXPECT_EQ(call.windows[0], start);
    EXPECT_EQ(Float(call.fpr[0]), lengths[i]);
    EXPECT_EQ(Float(call.fpr[1]), 2.0f);
    // Start and result must be separate points, since a probe writes its result while the start
    // may still be needed by the next one.
    EXPECT_NE(call.Arg(1), call.Arg(2));
  }
  // The ceiling probes start at C, the ground probes at A; the stage probes share one result
  // point, the body probes another.
  EXPECT_EQ(s.Calls(game::kStageCeiling)[0].Arg(1), s.Calls(game::kBodyCeiling)[0].Arg(1));
  EXPECT_EQ(s.Calls(game::kBodyGround)[0].Arg(1), s.Calls(game::kStageTest)[0].Arg(1));
  EXPECT_NE(s.Calls(game::kStageCeiling)[0].Arg(1), s.Calls(game::kBodyGround)[0].Arg(1));
  EXPECT_EQ(s.Calls(game::kStageCeiling)[0].Arg(2), s.Calls(game::kStageTest)[0].Arg(2));
  EXPECT_EQ(s.Calls(game::kBodyCeiling)[0].Arg(2), s.Calls(game::kBodyGround)[0].Arg(2));
}

TEST(VerticalMovement, GroundStartIsFormedInDoublePrecision) {
  GuestTable table;
  for (u32 a : {game::kBodyRoutine, game::kCopyQuadword}) AddGameRow(table, a);
  table.Register();
  StandIns s;
  // The returned patterns are arbitrary but all different, so each operand seen later can be
  // traced to the call that produced it.
  s.Add(game::kToDouble,
        StandIns::Script({StandIns::Returns(0x1111222233334444ull), StandIns::Returns(0x5555666677778888ull)}));
  s.Add(game::kDoubleMul, StandIns::Returns(0x0123456789ABCDEFull));
  s.Add(game::kDoubleSub, StandIns::Returns(0x0FEDCBA987654321ull));
  // The real result would be 98. Returning 97 separates the ground start, formed through these
  // calls, from the ceiling start, which must still come out at 98.
  s.Add(game::kToFloat, StandIns::ReturnsFloat(97.0f));
  Scene setup;
  AddProbes(s, setup);
  s.Capture(game::kBodyGround, {StandIns::AtRegister(lifted::kA1, 16)});
  s.Capture(game::kStageCeiling, {StandIns::AtRegister(lifted::kA1, 16)});
  PutFixture(setup);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kBodyRoutine);
  ASSERT_TRUE(CallsInclude(s, {game::kToDouble, game::kToDouble, game::kDoubleMul, game::kDoubleSub, game::kToFloat,
                               game::kStageCeiling}));
  // The height is widened first and the body size second; the script above relies on this order.
  EXPECT_EQ(Float(s.Calls(game::kToDouble)[0].fpr[0]), 100.0f);
  EXPECT_EQ(Float(s.Calls(game::kToDouble)[1].fpr[0]), 8.0f);
  EXPECT_EQ(s.Calls(game::kDoubleMul)[0].gpr[lifted::kA0], 0x5555666677778888ull);
  EXPECT_EQ(s.Calls(game::kDoubleMul)[0].gpr[lifted::kA1], 0x3FD0000000000000ull);  // 0.25
  // The order of the operands matters here: the widened height is the minuend and the quarter size
  // is taken from it.
  EXPECT_EQ(s.Calls(game::kDoubleSub)[0].gpr[lifted::kA0], 0x1111222233334444ull);
  EXPECT_EQ(s.Calls(game::kDoubleSub)[0].gpr[lifted::kA1], 0x0123456789ABCDEFull);
  EXPECT_EQ(s.Calls(game::kToFloat)[0].gpr[lifted::kA0], 0x0FEDCBA987654321ull);
  EXPECT_EQ(s.Calls(game::kBodyGround)[0].windows[0], VecBytes({10.0f, 97.0f, 20.0f, 1.0f}));    // A
  EXPECT_EQ(s.Calls(game::kStageCeiling)[0].windows[0], VecBytes({10.0f, 98.0f, 20.0f, 1.0f}));  // C
}

TEST(VerticalMovement, GroundOutcomes) {
  // With d as the ground height less the body's, a body is set down when d is at most the settling
  // distance or the speed. It then rests 0.25 above the ground, its speed becomes the gravity
  // limited by the cap, and the landing is soft up to an old speed of 0.5 and hard beyond.
  // Otherwise it moves by its speed, and gravity is added after: 100 at speed 2 gives 102 and 2.5.
  struct Case {
    const char* name;
    Scene setup;
    Outcome want;
  } cases[] = {
      // clang-format off
      {"no ground: no fall, no gravity", Scene().Speed(2.0f),
       {.y = 100.0f, .speed = 2.0f, .reference = 0, .ground = {}, .landing = 0, .flag80 = true}},
      {"hold", Scene().Bits(kHold).Speed(2.0f).BodyGround(101.0f),
       {.y = 100.0f, .speed = 2.0f, .reference = kBodyHit, .ground = 101.0f, .landing = 0, .flag80 = true}},
      {"hold, bit 58", Scene().Flags(0x0180).Bits(kHold | kKeepClear).Speed(2.0f).StageGround(130.0f),
       {.y = 100.0f, .speed = 2.0f, .reference = kStageHit, .ground = 130.0f, .landing = 0, .flag80 = false}},
      {"d = settling distance", Scene().Speed(0.25f).BodyGround(101.0f),
       {.y = 100.75f, .speed = 0.5f, .reference = kBodyHit, .ground = 101.0f, .landing = kSoft, .flag80 = true}},
      {"d = speed, above 0.5", Scene().Speed(3.0f).StageGround(103.0f),
       {.y = 102.75f, .speed = 0.5f, .reference = kStageHit, .ground = 103.0f, .landing = kHard, .flag80 = true}},
      {"speed exactly 0.5", Scene().Speed(0.5f).BodyGround(100.5f),
       {.y = 100.25f, .speed = 0.5f, .reference = kBodyHit, .ground = 100.5f, .landing = kSoft, .flag80 = true}},
      {"ground above the base", Scene().Speed(0.0f).Settle(0.0f).BodyGround(98.0f),
       {.y = 97.75f, .speed = 0.5f, .reference = kBodyHit, .ground = 98.0f, .landing = kSoft, .flag80 = true}},
      {"landing bits replaced", Scene().Bits(kHard).Speed(0.0f).BodyGround(100.0f),
       {.y = 99.75f, .speed = 0.5f, .reference = kBodyHit, .ground = 100.0f, .landing = kSoft, .flag80 = true}},
      {"set down, gravity above the cap", Scene().Speed(1.0f).Cap(0.25f).BodyGround(101.0f),
       {.y = 100.75f, .speed = 0.25f, .reference = kBodyHit, .ground = 101.0f, .landing = kHard, .flag80 = true}},
      {"fall", Scene().Speed(2.0f).BodyGround(110.0f),
       {.y = 102.0f, .speed = 2.5f, .reference = kBodyHit, .ground = 110.0f, .landing = 0, .flag80 = true}},
      {"fall, speed capped", Scene().Speed(3.75f).BodyGround(120.0f),
       {.y = 103.75f, .speed = 4.0f, .reference = kBodyHit, .ground = 120.0f, .landing = 0, .flag80 = true}},
      {"rising", Scene().Speed(-2.0f).StageGround(110.0f),
       {.y = 98.0f, .speed = -1.5f, .reference = kStageHit, .ground = 110.0f, .landing = 0, .flag80 = true}},
      {"set down, bit 58", Scene().Flags(0x0180).Bits(kKeepClear).Speed(0.0f).BodyGround(101.0f),
       {.y = 100.75f, .speed = 0.5f, .reference = kBodyHit, .ground = 101.0f, .landing = kSoft, .flag80 = false}},
      {"both at one height: body", Scene().Speed(0.0f).BodyGround(101.0f).StageGround(101.0f),
       {.y = 100.75f, .speed = 0.5f, .reference = kBodyHit, .ground = 101.0f, .landing = kSoft, .flag80 = true}},
      {"both, stage higher", Scene().Speed(0.0f).BodyGround(101.0f).StageGround(100.5f),
       {.y = 100.25f, .speed = 0.5f, .reference = kStageHit, .ground = 100.5f, .landing = kSoft, .flag80 = true}},
      {"both, body higher", Scene().Speed(0.0f).BodyGround(100.5f).StageGround(101.0f),
       {.y = 100.25f, .speed = 0.5f, .reference = kBodyHit, .ground = 100.5f, .landing = kSoft, .flag80 = true}},
      // clang-format on
  };
  // When both ground probes hit, the smaller y wins, being the higher ground; at equal heights the
  // body probe's reference is kept.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    RunCase(k.setup, k.want, s);
    // All four probes run in this order in every case, also for a held body and when an earlier
    // probe has already hit.
    EXPECT_TRUE(CallsAre(s, {game::kStageCeiling, game::kBodyCeiling, game::kBodyGround, game::kStageTest}));
  }
}

TEST(VerticalMovement, CeilingOutcomes) {
  // The body's top is at 100 - 8 = 92; clearance 0.5; no ground, so only the ceiling moves it.
  struct Case {
    // The contact plus the clearance is compared with the top. At 93 the limit is 93.5, so the
    // body moves down by 1.5 to 101.5. At 91.5 the limit equals the top: nothing moves, yet the
    // upward speed is still cancelled. At 91 the limit of 91.5 is clear of the top and the speed
    // stays at -2.
    const char* name;
    // With two hits the larger y counts, being the lower ceiling, whichever probe reports it.
    std::optional<float> stage, body;
    float speed, y, speed_after;
  } cases[] = {
      {"stage ceiling into the body", 93.0f, {}, -2.0f, 101.5f, 0.0f},
      {"body ceiling into the body", {}, 93.0f, -2.0f, 101.5f, 0.0f},
      {"lower of the two: body", 90.0f, 93.0f, -2.0f, 101.5f, 0.0f},
      {"lower of the two: stage", 93.0f, 90.0f, -2.0f, 101.5f, 0.0f},
      {"ceiling exactly at the top", 91.5f, {}, -2.0f, 100.0f, 0.0f},
      {"ceiling well above", 91.0f, {}, -2.0f, 100.0f, -2.0f},
      {"downward speed kept", 93.0f, {}, 2.0f, 101.5f, 2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    Scene setup = Scene().Speed(k.speed).StageCeiling(k.stage).BodyCeiling(k.body);
    // With no ground found, neither the speed nor gravity is applied, so any change in height
    // comes from the ceiling alone.
    RunCase(setup, {.y = k.y, .speed = k.speed_after, .reference = 0, .ground = {}, .landing = 0, .flag80 = true}, s);
  }
}

TEST(VerticalMovement, CeilingMoveComesBeforeTheGroundPass) {
  // Pushed down to 101.5 under the ceiling, the body then meets ground at 102 (d = 0.5).
  StandIns s;
  // The order shows in the result. From 100 the ground at 102 would be 2 away, more than the
  // settling distance of 1, and the body would keep rising. From 101.5, with its upward speed
  // cancelled, it is set down at 102 - 0.25 = 101.75 with a soft landing.
  Scene setup = Scene().Speed(-1.0f).StageCeiling(93.0f).BodyGround(102.0f);
  RunCase(setup,
          {.y = 101.75f, .speed = 0.5f, .reference = kBodyHit, .ground = 102.0f, .landing = kSoft, .flag80 = true}, s);
}

}  // namespace
