// Tests of the per-frame machine movement and the step-surface probe
// (generated/guest/lifted_002/0013bfb0.cpp), with the real vector, fill and square-root routines
// and scripted stand-ins for the stage and body sweeps, the ground, ceiling and step searches:
// the horizontal step and its speed loss, stage and body modes, the step up, the two tries and
// the fallback, the vertical move and the outcome with its state changes.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

// Runs the real movement routine on a machine laid out in guest memory and checks the calls it
// makes and the fields it leaves against values worked out by hand. A Scene drives both halves:
// LayScene writes the machine from it, and SceneStandIns scripts the answers of the sweeps and
// searches. RunScene joins the two, while tests that must change a field after the layout repeat
// its steps themselves. The y axis grows downward throughout, so the machine's top is its y minus
// its height and a negative vertical speed rises. The last test runs the step probe by itself over
// a scripted surface search.
constexpr u32 kToState0 = 0x0013D848;
// Guest address the body probe answers with when a scene has a body. Scenes that end in body mode
// write the body's height fields here first; the stage mode scene leaves them unwritten.
constexpr u32 kBody = 0x01D10000;

// One frame's scene. The machine stands at (0, 100, 0) with height 10 and radius 2; the
// velocity (3, vy, 4) has a horizontal length of 5.
struct Scene {
  // The total vertical speed of the frame. LayScene splits it between +148 and +3268, so changing
  // extra_y alone keeps the movement and changes only what +148 holds.
  float vy = 0.0f;
  float extra_y = 0.0f;      // +3264's y
  float reach = 1.0f;        // share of the step the wall sweep lets through
  bool wall = false;
  u32 body = 0;              // the body probe's answer
  float push = 0.0f;         // added to x by the body probe
  bool stage_at_push = false;  // the zero-length sweep at the pushed-out point meets the stage
  // The three lists answer successive calls of their search in order, and the last value then
  // repeats. A list must hold at least one value, since Pick would otherwise index past the end.
  std::vector<float> ceilings{50.0f};
  std::vector<float> grounds{100.0f};
  std::vector<float> steps{100.0f};
  u32 may_step = 1;
  u16 state = 0;
  u16 state_flags = 0;
  u8 kind = 0;
};

void LayScene(const Scene& k) {
  // LayMachine goes first so that the scene's own values below are the ones that stand.
  LayMachine();
  Put32(game::kMachine0, 1);
  Put16(game::kMachine0 + 12, k.state);
  Put16(game::kMachine0 + 14, k.state_flags);
  Put8(game::kMachine0 + 28, 3);
  Put8(game::kMachine0 + 1952, k.kind);
  PutF32(game::kMachine0 + 80, 0.0f);
  PutF32(game::kMachine0 + 84, 100.0f);
  PutF32(game::kMachine0 + 88, 0.0f);
  PutF32(game::kMachine0 + 92, 1.0f);
  // The position at +112 is the fallback, taken when neither try finds room. It differs from the
  // start in x, y and z, so a test can tell which of the two was used.
  PutF32(game::kMachine0 + 112, -7.0f);
  PutF32(game::kMachine0 + 116, 50.0f);
  PutF32(game::kMachine0 + 120, 9.0f);
  PutF32(game::kMachine0 + 124, 1.0f);
  PutF32(game::kMachine0 + 144, 3.0f);
  // With vy -5 and extra_y -6 this stores 1 here and -6 at +3268: the machine still rises by 5,
  // although +148 by itself points down.
  PutF32(game::kMachine0 + 148, k.vy - k.extra_y);
  PutF32(game::kMachine0 + 152, 4.0f);
  PutF32(game::kMachine0 + 3268, k.extra_y);
  // Height 10 and radius 2. With the base at 100 the top is at 90, the number that the ceiling and
  // body cases are built around.
  PutF32(game::kMachine0 + 3120, 10.0f);
  PutF32(game::kMachine0 + 3124, 2.0f);
  PutF32(game::kMachine0 + 2956, 4.0f);
  PutF32(game::kMachine0 + 3004, 1.25f);
  // These constants live at fixed guest addresses outside the machine. They are set to distinct
  // values so that an expected result shows which one was used.
  PutF32(0x0043da7c, 1.0f);  // c1
  PutF32(0x0043da80, 0.5f);  // c2
  PutF32(0x0043da84, 4.0f);  // c3
  PutF32(0x0043da88, 5.0f);  // c4
  PutF32(0x0043da8c, 6.0f);  // c5
}

float Pick(const std::vector<float>& v, size_t i) { return v[i < v.size() ? i : v.size() - 1]; }

// Builds the scripted answers for one run. The handlers copy the scene, so they do not depend on
// the caller's object, and each call counter sits behind a shared pointer so that copies of a
// handler go on counting together. The counters start at zero here, so each run needs a fresh set.
std::unique_ptr<StandIns> SceneStandIns(const Scene& k) {
  auto s = std::make_unique<StandIns>();
  auto sweeps = std::make_shared<int>(0);
  s->Add(game::kStageSweep, [k, sweeps](Context& c) {
    const u32 from = static_cast<u32>(c.gpr[lifted::kA0]), by = static_cast<u32>(c.gpr[lifted::kA1]);
    const u32 to = static_cast<u32>(c.gpr[lifted::kA2]);
    // The first sweep is the horizontal step, shortened by reach and answering with wall. Later
    // sweeps pass their full length and answer with stage_at_push, which covers the zero-length
    // check after a body has pushed the machine out.
    const bool first = (*sweeps)++ == 0;
    const float share = first ? k.reach : 1.0f;
    const float x = GetF32(from) + share * GetF32(by), y = GetF32(from + 4),
                z = GetF32(from + 8) + share * GetF32(by + 8);
    PutF32(to, x);
    PutF32(to + 4, y);
    PutF32(to + 8, z);
    PutF32(to + 12, 1.0f);
    c.gpr[lifted::kV0] = first ? k.wall : k.stage_at_push;
  });
  s->Add(game::kBodyProbe, [k](Context& c) {
    const u32 from = static_cast<u32>(c.gpr[lifted::kA1]), by = static_cast<u32>(c.gpr[lifted::kA2]);
    const u32 to = static_cast<u32>(c.gpr[lifted::kA3]);
    // The body probe adds the full step and then the push along x: from 0 with step 3 and push -3
    // the machine ends at x = 0, while z still advances by 4.
    PutF32(to, GetF32(from) + GetF32(by) + k.push);
    PutF32(to + 4, GetF32(from + 4));
    PutF32(to + 8, GetF32(from + 8) + GetF32(by + 8));
    PutF32(to + 12, 1.0f);
    c.gpr[lifted::kV0] = k.body;
  });
  auto ceilings = std::make_shared<size_t>(0);
  s->Add(game::kCeilingSearch, [k, ceilings](Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA0]), at = static_cast<u32>(c.gpr[lifted::kA2]);
    // Returns the headroom above the searched point as well as the ceiling point. Searched from y
    // = 98 with a ceiling at 50, f0 is 48, the value tests expect at +3496.
    const float y = Pick(k.ceilings, (*ceilings)++);
    PutF32(out, GetF32(at));
    PutF32(out + 4, y);
    PutF32(out + 8, GetF32(at + 8));
    PutF32(out + 12, 1.0f);
    c.fpr[0] = std::bit_cast<u32>(GetF32(at + 4) - y);
  });
  auto grounds = std::make_shared<size_t>(0);
  s->Add(game::kGroundSearch,
         [k, grounds](Context& c) { c.fpr[0] = std::bit_cast<u32>(Pick(k.grounds, (*grounds)++)); });
  auto steps = std::make_shared<size_t>(0);
  s->Add(game::kStepProbe, [k, steps](Context& c) {
    c.fpr[0] = std::bit_cast<u32>(Pick(k.steps, (*steps)++));
    c.gpr[lifted::kV0] = 1;
  });
  s->Add(game::kMayStepUp, StandIns::Returns(k.may_step));
  // Copies the start vectors as they are at the moment of the call, so a test does not depend on
  // what the routine later writes to the same buffers.
  s->Capture(game::kStageSweep, {StandIns::AtRegister(lifted::kA0, 16)});
  s->Capture(game::kGroundSearch, {StandIns::AtRegister(lifted::kA1, 16)});
  // These have no scripted effect and are only recorded. In particular the braking routine does
  // not slow the machine here, so the velocity fields show just what the movement routine itself
  // writes.
  for (u32 a : {game::kStoodOnScript, game::kSlotAway, game::kDecelerate, game::kActionEnd, game::kEnterState,
                game::kEquipmentOut, game::kFlagsLayout, kToState0, game::kLand9, game::kLand10}) {
    s->Add(a);
  }
  return s;
}

// Lays the scene afresh before the call, so a field set by hand beforehand can be overwritten.
// Tests that need such a change call LayScene, apply it and then make the guest call themselves.
std::unique_ptr<StandIns> RunScene(const Scene& k) {
  LayScene(k);
  auto s = SceneStandIns(k);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  CallGuest(ctx, game::kMove);
  return s;
}

void RegisterMove(GuestTable& table) {
  AddGameRow(table, game::kMove);
  // the square root with its kernel and NaN test
  for (u32 f : {game::kFill, game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kSqrt, game::kSqrtKernel,
                game::kFloatNanTest})
    AddGameRow(table, f);
  table.Register();
}

std::vector<float> Position() {
  return {GetF32(game::kMachine0 + 80), GetF32(game::kMachine0 + 84), GetF32(game::kMachine0 + 88),
          GetF32(game::kMachine0 + 92)};
}

// Only the calls of other routines (the stand-ins), without the searches every frame makes.
std::vector<u32> Outcome(const StandIns& s) {
  std::vector<u32> out;
  for (u32 a : s.Order()) {
    // The question whether the machine may step up is not filtered out. A scene whose step surface
    // is low enough to raise it would show that call here too.
    if (a != game::kStageSweep && a != game::kBodyProbe && a != game::kCeilingSearch && a != game::kGroundSearch &&
        a != game::kStepProbe)
      out.push_back(a);
  }
  return out;
}

TEST(Movement, FreeStepLandsOnTheGround) {
  GuestTable table;
  RegisterMove(table);
  Scene k;
  auto s = RunScene(k);
  // The full call order is checked once here; the other tests mostly look at the filtered list.
  // The sweep has to come before the body probe, and the three height searches follow the
  // horizontal result.
  EXPECT_EQ(s->Order(), (std::vector<u32>{game::kStageSweep, game::kBodyProbe, game::kCeilingSearch,
                                          game::kGroundSearch, game::kStepProbe, game::kStoodOnScript}));
  const RecordedCall& w = s->Calls(game::kStageSweep)[0];
  EXPECT_EQ(F12(w), 2.0f);
  // The swept height is 10 - c1 = 9, matching the start raised by c1: the body reaches from 99 up
  // to 90, so the top stays where it was.
  EXPECT_EQ(F13(w), 9.0f);
  float probe[4];
  std::memcpy(probe, w.windows[0].data(), 16);
  EXPECT_EQ(probe[1], 99.0f) << "the sweep's body starts c1 above the base";
  const RecordedCall& b = s->Calls(game::kBodyProbe)[0];
  EXPECT_EQ(A(b, 0), 1u);
  EXPECT_EQ(F12(s->Calls(game::kStepProbe)[0]), -10.0f);
  EXPECT_EQ(A(s->Calls(game::kStepProbe)[0], 0), game::kMachine0);
  EXPECT_EQ(F12(s->Calls(game::kGroundSearch)[0]), 0.0f);
  std::memcpy(probe, s->Calls(game::kGroundSearch)[0].windows[0].data(), 16);
  EXPECT_EQ(probe[1], 98.0f) << "searched from 2.0 above";
  EXPECT_EQ(Position(), (std::vector<float>{3.0f, 100.0f, 4.0f, 1.0f}));
  EXPECT_EQ(GetF32(game::kMachine0 + 172), 100.0f);
  EXPECT_EQ(GetF32(game::kMachine0 + 176), 100.0f);
  EXPECT_EQ(GetF32(game::kMachine0 + 3496), 48.0f);
  EXPECT_EQ(GetF32(game::kMachine0 + 148), 0.0f);
  EXPECT_EQ(GetF32(game::kMachine0 + 144), 3.0f);
}

// Speed loss by hand: wanted 5; a sweep letting half through makes 2.5, lost 2.5, braking
// c2 x 2.5 = 1.25; in state 16 the action ends when 2 x +3004 <= lost.
TEST(Movement, WallContactTakesSpeed) {
  GuestTable table;
  // The state 0 row also meets 2 x 1.25 <= 2.5 yet does not end the action, so the state matters.
  // The row without loss has +3004 at zero, where 0 <= 0 would hold: contact alone must neither
  // brake nor end anything.
  RegisterMove(table);
  struct Case {
    const char* name;
    float reach;
    u16 state;
    float half_loss;
    bool brakes, ends;
  } cases[] = {
      {"half the step", 0.5f, 0, 1.25f, true, false},
      {"contact, nothing lost", 1.0f, 16, 0.0f, false, false},
      {"state 16, loss equal to twice +3004", 0.5f, 16, 1.25f, true, true},
      {"state 16, loss below", 0.5f, 16, 1.3f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene k;
    k.wall = true;
    k.reach = c.reach;
    k.state = c.state;
    LayScene(k);
    // Has to follow LayScene, which writes 1.25 to this field. With 1.3 the limit is 2.6, above
    // the loss of 2.5, so the action goes on.
    PutF32(game::kMachine0 + 3004, c.half_loss);
    auto s = SceneStandIns(k);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, game::kMove);
    std::vector<u32> calls;
    if (c.brakes) calls.push_back(game::kDecelerate);
    if (c.ends) calls.push_back(game::kActionEnd);
    // In state 16 a landing calls the flags routine instead of the stood-on script, after any
    // braking and action end.
    calls.push_back(c.state == 16 ? game::kFlagsLayout : game::kStoodOnScript);
    EXPECT_EQ(Outcome(*s), calls);
    if (c.brakes) {
      EXPECT_EQ(F12(s->Calls(game::kDecelerate)[0]), 1.25f);
    }
    EXPECT_EQ(GetF32(game::kMachine0 + 80), 3.0f * c.reach);
  }
}

TEST(Movement, BodiesStageModeOrBodyMode) {
  GuestTable table;
  RegisterMove(table);
  {
    SCOPED_TRACE("pushed out, stage free: stage mode, contact");
    Scene k;
    k.body = kBody;
    k.push = -3.0f;  // made: (0, 4) -> 4, lost 1
    auto s = RunScene(k);
    ASSERT_EQ(s->Calls(game::kStageSweep).size(), 2u);
    const RecordedCall& zero = s->Calls(game::kStageSweep)[1];
    // The check sweep works in place: start and result are the same buffer, and the displacement
    // is a zero vector with w = 1. Its job is to ask whether the stage is met at the pushed-out
    // point.
    EXPECT_EQ(A(zero, 0), A(zero, 2));
    EXPECT_EQ(GetF32(static_cast<u32>(zero.Arg(1))), 0.0f);
    EXPECT_EQ(GetF32(static_cast<u32>(zero.Arg(1)) + 12), 1.0f);
    EXPECT_EQ(Outcome(*s), (std::vector<u32>{game::kDecelerate, game::kStoodOnScript}));
    EXPECT_EQ(F12(s->Calls(game::kDecelerate)[0]), 0.5f);
    EXPECT_EQ(Position(), (std::vector<float>{0.0f, 100.0f, 4.0f, 1.0f}));
  }
  {
    SCOPED_TRACE("stage at the pushed-out point: the step undone, all speed lost");
    PutBytes(kBody, std::vector<u8>(256, 0));
    PutF32(kBody + 20, 200.0f);  // a body far below: no part in the height tests
    PutF32(kBody + 216, 5.0f);
    Scene k;
    k.body = kBody;
    k.stage_at_push = true;
    // The top at 90 would be above a ceiling at 95, so stage mode would search a second time. One
    // recorded ceiling search therefore proves that body mode took the first try.
    k.ceilings = {95.0f};  // would fail in stage mode; body mode accepts the first try
    auto s = RunScene(k);
    EXPECT_EQ(Outcome(*s), (std::vector<u32>{game::kDecelerate, game::kStoodOnScript}));
    // With the step undone the distance made is 0, so the loss is the whole 5 and braking is c2 x
    // 5 = 2.5.
    EXPECT_EQ(F12(s->Calls(game::kDecelerate)[0]), 2.5f);
    EXPECT_EQ(s->Calls(game::kCeilingSearch).size(), 1u);
    EXPECT_EQ(Position(), (std::vector<float>{0.0f, 100.0f, 0.0f, 1.0f}));
  }
}

// Body mode height tests: the body's base is its y +20, its top base - height +216.
TEST(Movement, BodyModeStandsOnOrUnderTheBody) {
  GuestTable table;
  RegisterMove(table);
  struct Case {
    const char* name;
    float base, height, vy;
    float ground, headroom, vy_after;
    u8 stood;
  } cases[] = {
      // base 100 within [95, 105]: ground = the saved y, byte +282 = 11
      {"base within the body", 105.0f, 10.0f, 0.0f, 100.0f, 48.0f, 0.0f, 11},
      // top 90 within [88, 92] while moving up: headroom h, ceiling 90; vertical speed cleared
      {"top within the body, rising", 92.0f, 4.0f, -0.5f, 100.0f, 10.0f, 0.0f, 0},
      {"neither", 130.0f, 5.0f, 0.0f, 100.0f, 48.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutBytes(kBody, std::vector<u8>(256, 0));
    PutF32(kBody + 20, c.base);
    PutF32(kBody + 216, c.height);
    Scene k;
    k.body = kBody;
    k.stage_at_push = true;
    k.vy = c.vy;
    k.grounds = {100.0f};
    LayScene(k);
    // Cleared for each case, because the first one leaves 11 here and a later case expects 0.
    Put8(kModel + 282, 0);
    auto s = SceneStandIns(k);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, game::kMove);
    EXPECT_EQ(GetF32(game::kMachine0 + 172), c.ground);
    EXPECT_EQ(GetF32(game::kMachine0 + 3496), c.headroom);
    EXPECT_EQ(Get8(kModel + 282), c.stood);
    EXPECT_EQ(GetF32(game::kMachine0 + 148), c.vy_after);
  }
}

TEST(Movement, StepUpOntoLowSurfaces) {
  GuestTable table;
  RegisterMove(table);
  struct Case {
    const char* name;
    float step;
    u32 may;
    bool asks;
    float y;
  } cases[] = {
      {"3 above the base", 97.0f, 1, true, 97.0f},
      {"refused", 97.0f, 0, true, 100.0f},
      {"exactly c3 above", 96.0f, 1, false, 100.0f},
      {"at the ground height", 100.0f, 1, false, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene k;
    k.steps = {c.step};
    k.may_step = c.may;
    auto s = RunScene(k);
    EXPECT_EQ(s->Calls(game::kMayStepUp).size(), c.asks ? 1u : 0u);
    EXPECT_EQ(GetF32(game::kMachine0 + 84), c.y);
    // The step height is stored whether or not the machine steps up, so this holds in the refused
    // and out-of-range cases as well.
    EXPECT_EQ(GetF32(game::kMachine0 + 176), c.step);
  }
}

TEST(Movement, SecondTryThenTheFallback) {
  GuestTable table;
  RegisterMove(table);
  {
    SCOPED_TRACE("second try from the start position");
    Scene k;
    // The first ceiling at 95 leaves no room for a top at 90, the second at 50 does. The retry
    // drops the horizontal step, so the machine ends the frame at x = 0 and z = 0.
    k.ceilings = {95.0f, 50.0f};
    auto s = RunScene(k);
    ASSERT_EQ(s->Calls(game::kCeilingSearch).size(), 2u);
    EXPECT_EQ(GetF32(static_cast<u32>(s->Calls(game::kCeilingSearch)[1].Arg(2))), 0.0f);
    EXPECT_EQ(Position(), (std::vector<float>{0.0f, 100.0f, 0.0f, 1.0f}));
  }
  {
    SCOPED_TRACE("no room twice");
    Scene k;
    k.vy = 2.0f;
    k.ceilings = {95.0f};
    auto s = RunScene(k);
    EXPECT_EQ(s->Calls(game::kCeilingSearch).size(), 2u);
    EXPECT_TRUE(Outcome(*s).empty());
    EXPECT_EQ(Position(), (std::vector<float>{-7.0f, 50.0f, 9.0f, 1.0f}));
    // 105 and 106 match 100 plus c4 = 5 and c5 = 6. The scripted ground and the start y are both
    // 100 here, so the case does not tell which of them is the base.
    EXPECT_EQ(GetF32(game::kMachine0 + 172), 105.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 176), 106.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 144), 0.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 152), 0.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 148), 2.0f) << "the vertical speed is left";
  }
}

// The vertical move: landing y = 100 + vy against the ground g; d = landing y - g.
TEST(Movement, AirNearGroundAndLanding) {
  GuestTable table;
  RegisterMove(table);
  struct Case {
    const char* name;
    float vy, ground;
    u16 state, flags;
    std::vector<u32> calls;
    float y, vy_after;
  } cases[] = {
      // clang-format off
      {"10 above: falls", 0.0f, 110.0f, 0, 0, {game::kEnterState}, 100.0f, 2.5f},
      {"falls from state 14: the slot away first", 0.0f, 110.0f, 14, 0, {game::kSlotAway, game::kEnterState}, 100.0f,
       2.5f},
      {"flag 0x1: no state 8", 0.0f, 110.0f, 0, 1, {}, 100.0f, 0.0f},
      {"d exactly -3", 0.0f, 103.0f, 0, 0, {}, 100.0f, 0.0f},
      {"d exactly -1: no snap", 0.0f, 101.0f, 0, 0, {}, 100.0f, 0.0f},
      {"d -0.5 snaps", 0.0f, 100.5f, 0, 0, {game::kStoodOnScript}, 100.5f, 0.0f},
      {"flag 0x1: no snap", 0.0f, 100.5f, 0, 1, {}, 100.0f, 0.0f},
      {"flag 0x1, on the ground: lands", 0.0f, 100.0f, 0, 1, {game::kStoodOnScript}, 100.0f, 0.0f},
      {"rising near the ground", -2.0f, 100.0f, 0, 0, {}, 98.0f, -2.0f},
      {"falling through the ground", 3.0f, 101.0f, 0, 0, {game::kStoodOnScript}, 101.0f, 0.0f},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene k;
    k.vy = c.vy;
    k.grounds = {c.ground};
    // The step surface follows the ground so that no row asks about stepping up, which would add a
    // call to the list.
    k.steps = {c.ground};
    k.state = c.state;
    k.state_flags = c.flags;
    auto s = RunScene(k);
    EXPECT_EQ(Outcome(*s), c.calls);
    if (!s->Calls(game::kEnterState).empty()) {
      EXPECT_EQ(A(s->Calls(game::kEnterState)[0], 1), 8u);
    }
    if (!s->Calls(game::kSlotAway).empty()) {
      EXPECT_EQ(A(s->Calls(game::kSlotAway)[0], 1), 3u);
    }
    EXPECT_EQ(Position(), (std::vector<float>{3.0f, c.y, 4.0f, 1.0f}));
    EXPECT_EQ(GetF32(game::kMachine0 + 148), c.vy_after);
  }
}

TEST(Movement, CeilingClampClearsOnlyARisingSpeed) {
  GuestTable table;
  RegisterMove(table);
  struct Case {
    float extra;  // +3264's y; +148 = -5 - extra
    float vy_after;
  } cases[] = {{0.0f, 0.0f}, {-6.0f, 1.0f}};
  // At -5 the base would reach 95 and the top 85, above the ceiling at 88, so y is held at 98. In
  // the first case +148 is -5 and is cleared; in the second it is 1, not rising, and must survive
  // although the machine moved up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    Scene k;
    k.vy = -5.0f;
    k.extra_y = c.extra;
    k.ceilings = {88.0f};
    auto s = RunScene(k);
    EXPECT_EQ(GetF32(game::kMachine0 + 84), 98.0f) << "top held at the ceiling: 88 + 10";
    EXPECT_EQ(GetF32(game::kMachine0 + 148), c.vy_after);
  }
}

TEST(Movement, LandingTransitionsByStateAndKind) {
  GuestTable table;
  RegisterMove(table);
  struct Case {
    const char* name;
    u16 state;
    u8 kind;
    float vy;  // the vertical speed the transition reads
    u32 transition;
  } cases[] = {
      // clang-format off
      {"state 8, kind 1", 8, 1, 9.0f, game::kLand9},
      {"state 13, kind 3", 13, 3, 9.0f, kToState0},
      {"state 8, fast", 8, 0, 4.5f, game::kLand10},
      {"state 8, speed equal to +2956", 8, 2, 4.0f, game::kLand9},
      {"state 16", 16, 0, 9.0f, game::kFlagsLayout},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene k;
    k.vy = c.vy;
    k.state = c.state;
    k.kind = c.kind;
    LayScene(k);
    Put16(game::kMachine0 + 22, 0x0001);
    auto s = SceneStandIns(k);
    float seen = -1.0f;
    s->Add(c.transition, [&](Context&) { seen = GetF32(game::kMachine0 + 148); });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, game::kMove);
    if (c.state == 16) {
      EXPECT_EQ(Outcome(*s), std::vector<u32>{game::kFlagsLayout});
      EXPECT_EQ(Get16(game::kMachine0 + 22), 0x0001);
    } else {
      EXPECT_EQ(Outcome(*s), (std::vector<u32>{c.transition, game::kEquipmentOut, game::kStoodOnScript}));
      // Bits 0x0180 are added to the 0x0001 set above, which must be kept. State 16 leaves the
      // whole field untouched.
      EXPECT_EQ(Get16(game::kMachine0 + 22), 0x0181);
    }
    EXPECT_EQ(A(s->Calls(c.transition)[0], 0), game::kMachine0);
    EXPECT_EQ(seen, c.vy);
    EXPECT_EQ(GetF32(game::kMachine0 + 148), 0.0f);
    EXPECT_EQ(GetF32(game::kMachine0 + 84), 100.0f);
  }
}

TEST(StepSurfaceProbe, FromTheRaisedPointOrTheMissOffset) {
  GuestTable table;
  AddGameRow(table, game::kStepProbe);
  table.Register();
  for (u32 found : {1u, 0u}) {
    SCOPED_TRACE(found);
    LayMachine();
    PutF32(game::kMachine0 + 3124, 2.5f);
    PutF32(0x0043da90, 40.0f);
    PutF32(0x0043da94, 7.0f);
    constexpr u32 kPoint = 0x01D20000;
    PutF32(kPoint, 1.0f);
    PutF32(kPoint + 4, 100.0f);
    PutF32(kPoint + 8, 2.0f);
    PutF32(kPoint + 12, 1.0f);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}, {kPoint, 16}});
    StandIns s;
    // Writes a surface height of 93 in both rounds, even when it reports a miss, so the miss round
    // also shows that the written height is then ignored.
    s.Add(game::kSurfaceSearch, [&](Context& c) {
      PutF32(static_cast<u32>(c.gpr[lifted::kA2]) + 4, 93.0f);
      c.gpr[lifted::kV0] = found;
    });
    s.Capture(game::kSurfaceSearch, {StandIns::AtRegister(lifted::kA1, 16)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, kPoint});
    ctx.fpr[12] = std::bit_cast<u32>(-10.0f);
    const GuestResult r = CallGuest(ctx, game::kStepProbe);
    const RecordedCall& sc = s.Calls(game::kSurfaceSearch)[0];
    EXPECT_EQ(A(sc, 0), kModel);
    EXPECT_EQ(F12(sc), 40.0f);
    EXPECT_EQ(F13(sc), 2.5f);
    float local[4];
    std::memcpy(local, sc.windows[0].data(), 16);
    EXPECT_EQ(local[0], 1.0f);
    // The search starts at 100 - 10 = 90, the point's y plus the offset passed in f12.
    EXPECT_EQ(local[1], 90.0f);
    EXPECT_EQ(local[2], 2.0f);
    // On a miss the result is the original y plus the constant, 100 + 7 = 107, not the raised
    // point's 90 + 7 = 97.
    EXPECT_EQ(std::bit_cast<float>(r.f0), found ? 93.0f : 107.0f);
    EXPECT_EQ(r.v0, found);
    // The raised y must go into a copy: neither the caller's point nor the machine may change.
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

}  // namespace
