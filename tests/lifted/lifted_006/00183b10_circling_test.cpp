// Tests of the circling kind's init and waypoint steering and of the forward step without
// collision (generated/guest/lifted_006/00183b10.cpp). The angle and trigonometric callees are
// stand-ins with scripted, dyadic results (wrap is the identity, the angular distance and
// difference are |a - b| and a - b), and the game constants are dyadic too, so every EE operation
// is exact; the expectations are worked out by hand from the routines' steps.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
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

constexpr u32 kForwardStep = 0x00186818, kInit = 0x00186880;

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;

StandIns::Behaviour FloatResult(float f) {
  return [f](Context& c) { c.fpr[0] = Bits(f); };
}
std::vector<float> F12s(const StandIns& s, u32 address) {
  std::vector<float> out;
  for (const RecordedCall& r : s.Calls(address)) out.push_back(Float(r.fpr[0]));
  return out;
}
std::vector<float> F13s(const StandIns& s, u32 address) {
  std::vector<float> out;
  for (const RecordedCall& r : s.Calls(address)) out.push_back(Float(r.fpr[1]));
  return out;
}

// ---- forward step without collision ----

TEST(ForwardStepWithoutCollision, MovesAlongMinusSineAndMinusCosineBySpeed) {
  Rows rows({kForwardStep});
  struct Case {
    float speed, sine, cosine, x, z;
  };
  // x' = 10 - sine * speed, z' = 20 - cosine * speed.
  // clang-format off
  const Case cases[] = {
      {4.0f, 0.5f, 0.25f, 8.0f, 19.0f},
      {0.0f, 0.5f, 0.25f, 10.0f, 20.0f},     // speed 0: unchanged
      {-4.0f, 0.5f, 0.25f, 12.0f, 21.0f},    // negative speed: backward
      {3.0f, 0.0f, 1.0f, 10.0f, 17.0f},      // heading 0: along z only
  };
  // clang-format on
  for (const Case& k : cases) {
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 20, 7.0f);
    PutF32(kBody + 24, 20.0f);
    PutF32(kBody + 36, 1.25f);
    Put32(kBody + 220, kParams);
    PutF32(kParams + 84, k.speed);
    MemorySnapshot snap({{kBody, 384}, {kParams, 256}});
    StandIns s;
    s.Add(game::kSine, FloatResult(k.sine));
    s.Add(game::kCos, FloatResult(k.cosine));
    s.Capture(game::kCos, {StandIns::At(kBody + 16, 4)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, kBody});
    CallGuest(ctx, kForwardStep);
    ASSERT_TRUE(CallsAre(s, {game::kSine, game::kCos}));
    EXPECT_EQ(F12s(s, game::kSine), std::vector<float>{1.25f});
    EXPECT_EQ(F12s(s, game::kCos), std::vector<float>{1.25f});
    // x is already written when the cosine is taken.
    ASSERT_EQ(s.Calls(game::kCos).size(), 1u);
    float x_then = 0;
    std::memcpy(&x_then, s.Calls(game::kCos)[0].windows[0].data(), 4);
    EXPECT_EQ(x_then, k.x);
    EXPECT_EQ(GetF32(kBody + 16), k.x) << k.speed;
    EXPECT_EQ(GetF32(kBody + 24), k.z) << k.speed;
    EXPECT_EQ(GetF32(kBody + 20), 7.0f);
    EXPECT_EQ(ctx.fpr[0], Bits(k.cosine));
    EXPECT_EQ(snap.ChangesOutside({{kBody + 16, 4}, {kBody + 24, 4}}), "");
  }
}

// ---- init ----

TEST(CirclingInit, InstallsTheSteeringAndSetsBit54) {
  Rows rows({kInit});
  Put64(game::kUnitRecords + 112, 0x0005000012345678ull);
  Put32(game::kUnitRecords + 32, 0xDEADBEEF);
  Put32(game::kUnitRecords + 192, 0x11111111);
  MemorySnapshot snap({{game::kUnitRecords, 512}});
  StandIns s;
  s.Add(game::kSetState, StandIns::Returns(1));
  s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 112, 8), StandIns::At(game::kUnitRecords + 192, 4)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kUnitRecords});
  CallGuest(ctx, kInit);
  ASSERT_TRUE(CallsAre(s, {game::kSetState}));
  const RecordedCall& r = s.Calls(game::kSetState)[0];
  EXPECT_EQ(r.Arg(0), game::kUnitRecords);
  EXPECT_EQ(r.Arg(1), game::kCircleSteer);
  // +112 and +192 are written before the state change, +32 after it.
  const std::vector<u8> flags = {0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x45, 0x00};
  EXPECT_EQ(r.windows[0], flags);
  EXPECT_EQ(r.windows[1], (std::vector<u8>{0x60, 0xD2, 0x15, 0x00}));
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 0u);
  EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0045000012345678ull);
  EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
  EXPECT_EQ(snap.ChangesOutside(
                {{game::kUnitRecords + 32, 4}, {game::kUnitRecords + 112, 8}, {game::kUnitRecords + 192, 4}}),
            "");
}

// ---- waypoint steering ----

// Constants at 0x43F258..0x43F27C.
struct Constants {
  float radius2 = 26.0f, home_offset = 0.5f, follow_window = 0.5f, follow_plus = 0.125f;
  float follow_minus = -0.0625f, plan_offset = 0.25f, plan_window = 0.5f, plan_plus = 0.0625f;
  float plan_minus = -0.125f, heading_offset = 0.5f;
};
void LayConstants(const Constants& k) {
  const float v[] = {k.radius2,     k.home_offset, k.follow_window, k.follow_plus, k.follow_minus,
                     k.plan_offset, k.plan_window, k.plan_plus,     k.plan_minus,  k.heading_offset};
  for (u32 i = 0; i < 10; ++i) PutF32(0x0043F258 + 4 * i, v[i]);
}

struct SteerRun {
  StandIns s;
  Context ctx = NewGuestContext();
};

// Lays unit, body (x 3, z 4, heading `heading`), parameters (turn 0.75, speed 8), target (16, 24),
// countdown n; the stand-ins: distance 123, atan2 from a script, wrap identity, |a-b| and a-b,
// sin 0.5, cos -0.25, the turn stores 3.0 at a0.
void LaySteer(SteerRun& run, i32 n, float heading, std::vector<float> arctans) {
  Put32(game::kUnitRecords, kBody);
  Put64(game::kUnitRecords + 112, 0x0047000000000000ull);
  Put32(game::kUnitRecords + 32, static_cast<u32>(n));
  Put32(game::kUnitRecords + 304, kTarget);
  PutF32(game::kUnitRecords + 60, 40.0f);
  PutF32(game::kUnitRecords + 64, 52.0f);
  PutF32(kBody + 16, 3.0f);
  PutF32(kBody + 24, 4.0f);
  PutF32(kBody + 36, heading);
  Put32(kBody + 220, kParams);
  PutF32(kParams + 76, 0.75f);
  PutF32(kParams + 84, 8.0f);
  PutF32(kTarget + 16, 16.0f);
  PutF32(kTarget + 24, 24.0f);
  StandIns& s = run.s;
  s.Add(game::kTargetDistance, FloatResult(123.0f));
  std::vector<StandIns::Behaviour> script;
  for (float a : arctans) script.push_back(FloatResult(a));
  s.Add(game::kAtan2, StandIns::Script(script));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDist, [](Context& c) { c.fpr[0] = Bits(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13]))); });
  s.Add(game::kAngleDiff, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) - Float(c.fpr[13])); });
  s.Add(game::kSine, FloatResult(0.5f));
  s.Add(game::kCos, FloatResult(-0.25f));
  s.Add(game::kTurnTo, [](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA0]), 3.0f); });
  s.Add(game::kStageMove);
  s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
  SetArgs(run.ctx, {game::kUnitRecords, kBody});
}

void ExpectSteeringTail(const SteerRun& run, float g, float waypoint_dx, float waypoint_dz) {
  const StandIns& s = run.s;
  // The last atan2 is the heading target's, from the body to the waypoint.
  ASSERT_FALSE(s.Calls(game::kAtan2).empty());
  EXPECT_EQ(F12s(s, game::kAtan2).back(), waypoint_dx);
  EXPECT_EQ(F13s(s, game::kAtan2).back(), waypoint_dz);
  EXPECT_EQ(GetF32(game::kUnitRecords + 48), g + 0.5f);  // wrap(g + heading offset)
  ASSERT_EQ(s.Calls(game::kTurnTo).size(), 1u);
  EXPECT_EQ(s.Calls(game::kTurnTo)[0].Arg(0), kBody + 36);
  EXPECT_EQ(Float(s.Calls(game::kTurnTo)[0].fpr[0]), g + 0.5f);
  EXPECT_EQ(Float(s.Calls(game::kTurnTo)[0].fpr[1]), 0.75f);
  // The step: (-8 * 0.5, -8 * -0.25) from the turned heading 3.0.
  EXPECT_EQ(F12s(s, game::kSine).back(), 3.0f);
  EXPECT_EQ(F12s(s, game::kCos).back(), 3.0f);
  ASSERT_EQ(s.Calls(game::kStageMove).size(), 1u);
  const RecordedCall& m = s.Calls(game::kStageMove)[0];
  EXPECT_EQ(m.Arg(0), game::kUnitRecords);
  EXPECT_EQ(m.Arg(1), kBody);
  float v[3];
  std::memcpy(v, m.windows[0].data(), 12);
  EXPECT_EQ(v[0], -4.0f);
  EXPECT_EQ(v[2], 2.0f);
  EXPECT_EQ(GetF32(game::kUnitRecords + 56), 123.0f);
  EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0007000000000000ull);  // bit 54 cleared, the rest kept
  EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Arg(0), game::kUnitRecords);
}

TEST(CirclingSteer, PlanningFramePutsTheWaypointOnTheCircleOrItsOppositePoint) {
  struct Case {
    float plan_window;
    bool corrected;
    float x, z, sin_angle;
  };
  // atan2 script: target bearing 0.5, home bearing 1.0, waypoint bearing 1.25, heading target 2.0.
  // a = 0.5 + 0.25; b = 1.25; c = 1.5; d = 0.25; e = c - b = 0.25 >= 0 -> a + 0.0625.
  const Case cases[] = {
      {0.125f, false, 250.0f, -125.0f, 0.75f},
      {0.5f, true, -250.0f, 125.0f, 0.8125f},
      {0.25f, false, 250.0f, -125.0f, 0.75f},  // strictly below only
  };
  for (const Case& k : cases) {
    Rows rows({game::kCircleSteer});
    Constants consts;
    consts.plan_window = k.plan_window;
    LayConstants(consts);
    SteerRun run;
    LaySteer(run, 0, 1.0f, {0.5f, 1.0f, 1.25f, 2.0f});
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kTarget, 64}});
    CallGuest(run.ctx, game::kCircleSteer);
    const StandIns& s = run.s;
    EXPECT_EQ(F12s(s, game::kAtan2), (std::vector<float>{16.0f, -3.0f, 247.0f, k.x - 3.0f}));
    EXPECT_EQ(F13s(s, game::kAtan2), (std::vector<float>{24.0f, -4.0f, -129.0f, k.z - 4.0f}));
    EXPECT_EQ(s.Calls(game::kAngleDiff).size(), k.corrected ? 1u : 0u);
    EXPECT_EQ(F12s(s, game::kSine).front(), 0.75f);
    ASSERT_EQ(F12s(s, game::kSine).size(), k.corrected ? 3u : 2u);
    if (k.corrected) {
      EXPECT_EQ(F12s(s, game::kSine)[1], k.sin_angle);
    }
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), k.x);
    EXPECT_EQ(GetF32(game::kUnitRecords + 64), k.z);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), 480u);
    // The planning branch's calls stand after the following branch's (+ 24 to + 64): + 72 to
    // + 160, the correction's difference and opposite point + 144 to + 160; the shared steering
    // + 168 to + 208.
    std::vector<u32> ras;
    for (u32 o : {16u, 72u, 80u, 88u, 96u, 104u, 112u, 120u, 128u, 136u}) ras.push_back(game::kCircleSteer + o);
    if (k.corrected) {
      for (u32 o : {144u, 152u, 160u}) ras.push_back(game::kCircleSteer + o);
    }
    for (u32 o : {168u, 176u, 184u, 192u, 200u, 208u}) ras.push_back(game::kCircleSteer + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    ExpectSteeringTail(run, 2.0f, k.x - 3.0f, k.z - 4.0f);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 32, 4},
                                   {game::kUnitRecords + 48, 4},
                                   {game::kUnitRecords + 56, 12},
                                   {game::kUnitRecords + 112, 8},
                                   {kBody + 36, 4}}),
              "");
  }
}

TEST(CirclingSteer, FollowingFrameCountsDownAndCorrectsNearTheOrigin) {
  struct Case {
    i32 n;
    float radius2, heading, follow_window;
    bool corrected;
    float angle;  // the sine's argument for the opposite point
  };
  // x 3, z 4: s = 25. atan2 script: home bearing 1.0 then the heading target 2.0.
  // a = 1.0 + 0.5 = 1.5; d = |1.5 - heading|; e = heading - 1.5.
  const Case cases[] = {
      {5, 26.0f, 1.75f, 0.5f, true, 1.625f},    // e 0.25 >= 0: + 0.125
      {5, 26.0f, 1.25f, 0.5f, true, 1.4375f},   // e -0.25 < 0: - 0.0625
      {5, 26.0f, 1.75f, 0.25f, false, 0.0f},    // d not strictly below the window
      {5, 25.0f, 1.75f, 0.5f, false, 0.0f},     // s not strictly below the radius
      {1, 26.0f, 1.75f, 0.125f, false, 0.0f},   // 1 -> 0, no planning this frame
      {-1, 26.0f, 1.75f, 0.125f, false, 0.0f},  // negative: a following frame
  };
  for (const Case& k : cases) {
    Rows rows({game::kCircleSteer});
    Constants consts;
    consts.radius2 = k.radius2;
    consts.follow_window = k.follow_window;
    LayConstants(consts);
    SteerRun run;
    const bool near = k.radius2 > 25.0f;
    LaySteer(run, k.n, k.heading, near ? std::vector<float>{1.0f, 2.0f} : std::vector<float>{2.0f});
    CallGuest(run.ctx, game::kCircleSteer);
    const StandIns& s = run.s;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), k.n - 1);
    EXPECT_EQ(s.Calls(game::kAtan2).size(), near ? 2u : 1u);
    if (near) {
      EXPECT_EQ(F12s(s, game::kAtan2)[0], -3.0f);
      EXPECT_EQ(F13s(s, game::kAtan2)[0], -4.0f);
      ASSERT_EQ(s.Calls(game::kAngleDist).size(), 1u);
      EXPECT_EQ(F12s(s, game::kAngleDist)[0], 1.5f);
      EXPECT_EQ(F13s(s, game::kAngleDist)[0], k.heading);
    }
    EXPECT_TRUE(s.Calls(game::kAngleDiff).empty());
    const float x = k.corrected ? -250.0f : 40.0f, z = k.corrected ? 125.0f : 52.0f;
    if (k.corrected) {
      EXPECT_EQ(F12s(s, game::kSine)[0], k.angle);
    }
    EXPECT_EQ(F12s(s, game::kSine).size(), k.corrected ? 2u : 1u);
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), x);
    EXPECT_EQ(GetF32(game::kUnitRecords + 64), z);
    // The following branch's calls + 24 to + 64 as far as they run, then the shared steering.
    std::vector<u32> ras = {game::kCircleSteer + 16};
    if (near) {
      for (u32 o : {24u, 32u, 40u}) ras.push_back(game::kCircleSteer + o);
    }
    if (k.corrected) {
      for (u32 o : {48u, 56u, 64u}) ras.push_back(game::kCircleSteer + o);
    }
    for (u32 o : {168u, 176u, 184u, 192u, 200u, 208u}) ras.push_back(game::kCircleSteer + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    ExpectSteeringTail(run, 2.0f, x - 3.0f, z - 4.0f);
  }
}

TEST(CirclingSteer, InitThenTwoRunsPlanOnceThenFollow) {
  Rows rows({kInit, game::kCircleSteer});
  LayConstants({});
  SteerRun run;
  LaySteer(run, 77, 1.0f, {0.5f, 1.0f, 1.25f, 2.0f, 2.0f});
  run.s.Add(game::kSetState);
  Put64(game::kUnitRecords + 112, 0);
  Context init = NewGuestContext();
  SetArgs(init, {game::kUnitRecords});
  CallGuest(init, kInit);
  EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0040000000000000ull);
  CallGuest(run.ctx, game::kCircleSteer);
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 480u);
  EXPECT_EQ(Get64(game::kUnitRecords + 112), 0u);
  Context again = NewGuestContext();
  SetArgs(again, {game::kUnitRecords, kBody});
  PutF32(kBody + 16, 300.0f);  // far from the origin: no correction
  CallGuest(again, game::kCircleSteer);
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 479u);
  EXPECT_EQ(run.s.Calls(game::kStageMove).size(), 2u);
}

}  // namespace
