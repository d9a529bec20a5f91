// Tests of the weapon-carrier kind's main state (generated/guest/lifted_005/00177d98.cpp), a
// function of the per-instruction form: its stretches are the entry (0x179138 up to the first
// case body, 392 instructions), the six case bodies of the three-probe outcome (0x179758: 7,
// 0x179774: 6, 0x17978c: 2, 0x179794: 8, 0x1797b4: 3) and the last one from 0x1797c0 to the
// routine's end (267). The table at 0x4341b0 holds the case bodies in the fixture, masks 1 .. 6 in
// that order. Every callee is a recording stand-in; floats are exact binary fractions.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <sstream>
#include <string>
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

constexpr u32 kCases[] = {0x00179758, 0x00179774, 0x0017978C, 0x00179794, 0x001797B4, 0x001797C0};
constexpr u32 kCaseUnits[] = {7, 6, 2, 8, 3, 267};
constexpr u32 kEntryUnits = 392;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800, kParams = 0x01001000;
constexpr u32 kParts = 0x01002000, kObject = 0x01003000, kGoalBase = 0x01004000, kOutside = 0x00200000;

std::vector<u32> Units(u32 from, u32 n) {
  std::vector<u32> pcs;
  for (u32 i = 0; i < n; ++i) pcs.push_back(from + 4 * i);
  return pcs;
}
// A stand-in that hands out the floats in order, from the first again when they run out (so
// that every run of a budget sweep sees the same values).
StandIns::Behaviour Floats(std::vector<float> v) {
  auto i = std::make_shared<size_t>(0);
  return [v, i](Context& c) { c.fpr[0] = Bits(v[(*i)++ % v.size()]); };
}
// The same for v0.
StandIns::Behaviour Words(std::vector<u32> v) {
  auto i = std::make_shared<size_t>(0);
  return [v, i](Context& c) { c.gpr[lifted::kV0] = v[(*i)++ % v.size()]; };
}

// Fixture: the constants from 0x43ebd8 on: heading offset 0.5, lead divisor 4, yaw tolerance
// 0.25, pitch limits -0.5 / 0.5, pitch tolerance 0.25, circle bounds 3 / -3 with steps 6, probe
// angles A 0.25, B 0.125, dodge tolerance 0.5, dodge probe 0.375, sidestep tolerance 0.5. Body
// at (1, 9, 260), yaw 1.0, pitch 0; target at (1, 0, 250); unit object present; motion 4 playing.
void Fixture(u32 mode) {
  Put32(kUnit, kBody);
  Put32(kUnit + 304, kTarget);
  Put32(kUnit + 40, kObject);
  Put32(kUnit + 16, 5);
  Put32(kUnit + 20, 5);
  PutF32(kUnit + 60, 0.25f);
  Put8(kUnit + 121, 3);
  Put32(kUnit + 32, 7);
  Put32(kUnit + 36, 7);
  for (u32 f : {48u, 52u, 56u}) Put32(kUnit + f, 0);
  Put32(kObject + 200, 0);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  PutVec(0x0043EBD8, {0.5f, 4.0f, 0.25f, 0.0f, -0.5f, 0.5f, 0.25f, 0.0f, 3.0f, 6.0f, -3.0f, 6.0f, 0.25f, 0.125f,
                      0.5f, 0.375f, 0.5f});
  for (u32 i = 0; i < 6; ++i) Put32(0x004341B0 + 4 * i, kCases[i]);
  PutF32(kParams + 76, 0.0625f);
  PutVec(kBody + 16, {1.0f, 9.0f, 260.0f, 1.0f});
  PutF32(kBody + 32, 0.0f);
  PutF32(kBody + 36, 1.0f);
  PutVec(kTarget + 16, {1.0f, 0.0f, 250.0f, 1.0f});
  PutF32(kTarget + 36, 2.0f);
  Put8(kParts + 185, 4);
  Put32(game::kMissionNumber, mode);
  Put32(game::kObjectTableWord, kGoalBase);
}

struct Script {
  float d = 100.0f;
  std::vector<float> atan = {1.0f};
  std::vector<float> diff = {0.0f};  // the yaw, then the pitch difference
  float heading = 1.0f;              // the absolute angle to the target's yaw
  u32 mask = 0;                      // probe results, bit 0 first (again from bit 0 after three)
  std::vector<u32> draws = {0};
  float gx = 0.0f, gz = 0.0f;        // the goal difference
};
void StandInsFor(StandIns& s, const Script& k) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.d));
  s.Add(game::kLead);
  s.Add(game::kVectorSub, [k](Context& c) {
    const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
    if (static_cast<u32>(c.gpr[lifted::kA1]) == kUnit + 272) {
      PutVec(v, {3.0f, 0.0f, 4.0f, 1.0f});
    } else {
      PutVec(v, {k.gx, 0.0f, k.gz, 1.0f});
    }
  });
  s.Add(game::kAtan2, Floats(k.atan));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kAngleDiff, Floats(k.diff));
  s.Add(game::kAngleDist, StandIns::ReturnsFloat(k.heading));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.75f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  auto bit = std::make_shared<u32>(0);
  const u32 mask = k.mask;
  s.Add(game::kProbe, [mask, bit](Context& c) { c.gpr[lifted::kV0] = (mask >> ((*bit)++ % 3)) & 1u; });
  s.Add(game::kRandom, Words(k.draws));
  s.Add(game::kSetState);
  s.Add(game::kMotionStart);
  s.Add(game::kCentre);
  s.Add(game::kGun);
  s.Add(game::kSecondWeapon);
  s.Add(game::kTurnTo);
  s.Add(game::kSoundRecord, StandIns::Returns(0x1234));
}

const std::vector<u32> kAim = {game::kTargetDistance, game::kLead, game::kVectorSub, game::kAtan2, game::kWrap};
std::vector<u32> Then(std::vector<u32> a, std::initializer_list<u32> b) {
  a.insert(a.end(), b);
  return a;
}

TEST(CarrierMain, Ways) {
  GuestTable table;
  AddGameRow(table, game::kCarrierMainState);
  table.Register();
  struct Case {
    const char* name;
    u32 mode;
    Script script;
    i32 cooldown0, cooldown1;
    u8 motion_now;
    std::vector<u32> order;
    u32 state;                 // 0: none set
    std::vector<u32> motions;  // motion numbers started, in order
    i32 side, countdown;       // the side word and countdown (7 and 7: left alone)
    u8 voice;
    u32 flag;                  // word +200 of the unit object
    float yaw;                 // body yaw afterwards
    float aim;                 // aim yaw afterwards
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"mode 28, goal far: the goal run", 28, {.atan = {1.0f, 2.0f}, .gx = 80.0f, .gz = 0.5f}, 5, 5, 4,
       Then(kAim, {game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo, game::kSetState, game::kMotionStart}),
       game::kGoalRun, {6}, 0, 60, 3, 1, 1.0f, 2.5f},
      {"mode 28, goal exactly 80 away: on to the yaw check and the turn", 28,
       {.diff = {0.5f}, .heading = 0.5f, .gx = 80.0f, .gz = 0.0f}, 5, 5, 1,
       Then(kAim,
            {game::kVectorSub, game::kAngleDiff, game::kAngleDist, game::kTurnTo, game::kWrap, game::kCentre,
             game::kGun}), 0, {}, 7, 7, 3, 0, 1.25f, 1.5f},
      {"yaw difference -0.25 (the tolerance): sidestep to -1", 0,
       {.d = 250.0f, .diff = {-0.25f}, .heading = 0.25f, .draws = {0x8000}}, 5, 5, 4,
       Then(kAim,
            {game::kAngleDiff, game::kAngleDist, game::kRandom, game::kMotionStart, game::kSetState, game::kCentre,
             game::kSecondWeapon}), game::kSideRun, {8}, -1, 120, 80, 1,
       1.0f, 1.5f},
      {"sidestep to 1", 0, {.diff = {0.5f}, .heading = 0.25f, .draws = {0x7FFF}}, 5, 5, 4,
       Then(kAim,
            {game::kAngleDiff, game::kAngleDist, game::kRandom, game::kMotionStart, game::kSetState, game::kCentre,
             game::kGun}), game::kSideRun, {9}, 1, 120, 80, 1, 1.0f,
       1.5f},
      {"heading 0.5 (not below): keep turning, motion 1 started", 0, {.diff = {0.5f}, .heading = 0.5f}, 5, 5, 4,
       Then(kAim,
            {game::kAngleDiff, game::kAngleDist, game::kMotionStart, game::kTurnTo, game::kWrap, game::kCentre,
             game::kGun}), 0, {1}, 7, 7, 3, 0, 1.25f, 1.5f},
      {"pitch difference -0.25: motion 0 started", 0, {.diff = {0.0f, -0.25f}}, 5, 5, 4,
       Then(kAim, {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kMotionStart, game::kCentre, game::kGun}),
       0, {0}, 7, 7, 3, 0, 1.0f, 1.5f},
      {"pitch off, motion 0 already playing", 0, {.diff = {0.0f, 0.5f}}, 5, 5, 0,
       Then(kAim, {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kCentre, game::kGun}), 0, {}, 7, 7, 3, 0,
       1.0f, 1.5f},
      {"d 300.5: the far run", 0, {.d = 300.5f}, 5, 5, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kMotionStart, game::kSetState, game::kCentre,
             game::kSecondWeapon}), game::kFarRun, {6}, 0, 60, 3, 1, 1.0f,
       1.5f},
      {"d 300, cooldown 0, heading 0.5: no dodge, the routine twice", 0, {.d = 300.0f, .heading = 0.5f}, 0, 5, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAngleDist, game::kSecondWeapon, game::kCentre,
             game::kSecondWeapon}), 0, {}, 7, 7, 3, 0, 1.0f, 1.5f},
      {"d 30, cooldown 1 0, draw AND 3 = 0: no dodge", 0, {.d = 30.0f, .heading = 0.25f, .draws = {4}}, 1, 0, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAngleDist, game::kRandom, game::kGun,
             game::kCentre, game::kGun}), 0, {}, 7, 7, 3, 0, 1.0f, 1.5f},
      {"dodge, first probe blocked: 1", 0, {.heading = 0.25f, .mask = 1, .draws = {1}}, 0, 0, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAngleDist, game::kRandom, game::kSine,
             game::kCos, game::kProbe, game::kSine, game::kCos, game::kProbe, game::kMotionStart, game::kSetState,
                   game::kCentre, game::kGun}),
       game::kSideRun, {9}, 1, 120, 80, 1, 1.0f, 1.5f},
      {"dodge, second probe blocked: -1", 0, {.heading = 0.25f, .mask = 2, .draws = {2}}, -1, 5, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAngleDist, game::kRandom, game::kSine,
             game::kCos, game::kProbe, game::kSine, game::kCos, game::kProbe, game::kMotionStart, game::kSetState,
                   game::kCentre, game::kGun}),
       game::kSideRun, {8}, -1, 120, 80, 1, 1.0f, 1.5f},
      {"dodge, both blocked: drawn again, -1", 0, {.heading = 0.25f, .mask = 3, .draws = {3, 0x8000}}, 5, 0, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAngleDist, game::kRandom, game::kSine,
             game::kCos, game::kProbe, game::kSine, game::kCos, game::kProbe, game::kRandom, game::kMotionStart,
                   game::kSetState, game::kCentre, game::kGun}),
       game::kSideRun, {8}, -1, 120, 80, 1, 1.0f, 1.5f},
      // Circle: body (1, 260) is 10 from the centre (0, 250) on z, the target 1 on x.
      {"d 29.5, circle: 2 - -8.5 = 10.5 brought down twice to -1.5", 0,
       {.d = 29.5f, .atan = {1.0f, 2.0f, -8.5f}}, 0, 0, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAtan2, game::kAtan2, game::kMotionStart,
             game::kSetState, game::kSoundRecord, game::kCentre, game::kGun}), game::kSideRun, {8},
       -1, 60, 0x34, 1, 1.0f, 1.5f},
      {"circle: 0 chooses -1", 0, {.atan = {1.0f, 0.5f, 0.5f}}, 5, 5, 4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAtan2, game::kAtan2, game::kMotionStart,
             game::kSetState, game::kSoundRecord, game::kCentre, game::kGun}), game::kSideRun, {8},
       -1, 60, 0x34, 1, 1.0f, 1.5f},
      {"circle: -2 - 8 = -10 brought up twice to 2", 0, {.atan = {1.0f, -2.0f, 8.0f}}, 5, 5,
       4,
       Then(kAim,
            {game::kAngleDiff, game::kArcSin, game::kAngleDiff, game::kAtan2, game::kAtan2, game::kMotionStart,
             game::kSetState, game::kSoundRecord, game::kCentre, game::kGun}), game::kSideRun,
       {9}, 1, 60, 0x34, 1, 1.0f, 1.5f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    StandInsFor(s, k.script);
    Fixture(k.mode);
    Put32(kUnit + 16, static_cast<u32>(k.cooldown0));
    Put32(kUnit + 20, static_cast<u32>(k.cooldown1));
    Put8(kParts + 185, k.motion_now);
    Put32(kUnit + 32, 7);
    Put32(kUnit + 36, 7);
    // Only the circle cases keep the unit farther from the centre (0, 250) than its target (body
    // (1, 260), target (1, 250)); the others put it at the target's distance (not farther).
    if (std::string(k.name).find("circle") == std::string::npos) PutVec(kBody + 16, {1.0f, 9.0f, 250.0f, 1.0f});
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 144;
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kCarrierMainState);
    ASSERT_EQ(s.Order(), k.order);
    const auto& states = s.Calls(game::kSetState);
    if (k.state == 0) {
      EXPECT_TRUE(states.empty());
    } else {
      ASSERT_EQ(states.size(), 1u);
      EXPECT_EQ(states[0].Arg(0), kUnit);
      EXPECT_EQ(states[0].Arg(1), k.state);
    }
    std::vector<u32> motions;
    for (const RecordedCall& m : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
      motions.push_back(static_cast<u32>(m.Arg(1)));
    }
    EXPECT_EQ(motions, k.motions);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.countdown);
    EXPECT_EQ(Get8(kUnit + 121), k.voice);
    EXPECT_EQ(Get32(kObject + 200), k.flag);
    EXPECT_EQ(GetF32(kBody + 36), k.yaw);
    EXPECT_EQ(GetF32(kUnit + 48), k.aim);
    EXPECT_EQ(GetF32(kUnit + 56), k.script.d);
    // The lead: f12 = d / 4; the scratch vector from the aim point and the body position.
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(k.script.d / 4.0f));
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(0), sp);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(1), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(2), kBody + 16);
    // The frame words: s1, s2, s0, s3, ra as doublewords, f20-f22 as words.
    EXPECT_EQ(Get64(sp + 48), Canary(lifted::kS1));
    EXPECT_EQ(Get64(sp + 64), Canary(lifted::kS2));
    EXPECT_EQ(Get64(sp + 32), Canary(lifted::kS0));
    EXPECT_EQ(Get64(sp + 80), Canary(lifted::kS3));
    EXPECT_EQ(Get64(sp + 96), u64{kReturnSentinel});
    EXPECT_EQ(Get32(sp + 112), FloatCanary(20));
    EXPECT_EQ(Get32(sp + 120), FloatCanary(21));
    EXPECT_EQ(Get32(sp + 128), FloatCanary(22));
    for (const u32 w : {game::kGun, game::kSecondWeapon}) {
      for (const RecordedCall& r : s.Calls(w)) {
        EXPECT_EQ(r.Arg(0), kUnit);
        EXPECT_EQ(r.Arg(1), kBody);
      }
    }
    if (!s.Calls(game::kCentre).empty()) {
      EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
      EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    }
    // Distinct call sites: every ra lies inside the routine, none repeated by two different callees.
    for (u32 a : {game::kTargetDistance, game::kLead, game::kVectorSub, game::kAtan2, game::kAngleDiff, game::kArcSin,
                  game::kSetState, game::kMotionStart, game::kCentre}) {
      for (const RecordedCall& r : s.Calls(a)) {
        EXPECT_GT(r.Ra(), game::kCarrierMainState);
        EXPECT_LT(r.Ra(), game::kCarrierMainStateEnd);
      }
    }
  }
}

TEST(CarrierMain, GoalTurnSoundAndPitchArguments) {
  GuestTable table;
  AddGameRow(table, game::kCarrierMainState);
  table.Register();
  {
    // Goal run: atan2 of the goal difference (80, 0.5), wrapped with the offset: 2.5; the turn
    // toward it on the body yaw by the largest step 0.0625.
    StandIns s;
    StandInsFor(s, {.atan = {1.0f, 2.0f}, .gx = 80.0f, .gz = 0.5f});
    Fixture(28);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kCarrierMainState);
    EXPECT_EQ(s.Calls(game::kVectorSub)[1].Arg(1), kGoalBase + 10000);
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(80.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].Arg(0), kBody + 36);
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[0], Bits(2.5f));
    EXPECT_EQ(s.Calls(game::kTurnTo)[0].fpr[1], Bits(0.0625f));
    EXPECT_EQ(GetF32(kBody + 20), 9.0f);  // no height clamp after the goal run
  }
  {
    // Circle: the atan2 arguments unit (1 - 0, 260 - 250), target (1, 0); the sound record.
    StandIns s;
    StandInsFor(s, {.atan = {1.0f, 1.0f, 0.5f}});
    Fixture(26);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kCarrierMainState);
    const auto& a = s.Calls(game::kAtan2);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].fpr[0], Bits(1.0f));
    EXPECT_EQ(a[1].fpr[1], Bits(10.0f));
    EXPECT_EQ(a[2].fpr[0], Bits(1.0f));
    EXPECT_EQ(a[2].fpr[1], Bits(0.0f));
    const RecordedCall& snd = s.Calls(game::kSoundRecord)[0];
    EXPECT_EQ(snd.Arg(0), kParams + 120);
    EXPECT_EQ(snd.Arg(1), kBody + 16);
    EXPECT_EQ(snd.Arg(2), 1u);
    EXPECT_EQ(snd.fpr[0], Bits(1.0f));
    EXPECT_EQ(GetF32(kBody + 20), 4.0f);  // mode 26 with y 9: clamped to 4
  }
  struct Pitch {
    float asin, stored;
    u32 mode;
    float y, y_after;
  };
  // asin stand-in value 0.75 above the high limit 0.5; the argument y / len = 0 / 5.
  for (const Pitch& p : std::vector<Pitch>{{0.75f, 0.5f, 27, 4.0f, 4.0f}, {-0.75f, -0.5f, 27, 4.5f, 4.0f},
                                           {0.25f, 0.25f, 28, 9.0f, 9.0f}}) {
    StandIns s;
    StandInsFor(s, {});
    s.Add(game::kArcSin, StandIns::ReturnsFloat(p.asin));
    Fixture(p.mode);
    PutVec(kBody + 16, {1.0f, p.y, 250.0f, 1.0f});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kCarrierMainState);
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], Bits(0.0f));
    EXPECT_EQ(GetF32(kUnit + 52), p.stored);
    const RecordedCall& pitch = s.Calls(game::kAngleDiff)[1];
    EXPECT_EQ(pitch.fpr[0], Bits(p.stored));
    EXPECT_EQ(pitch.fpr[1], Bits(0.0f));
    EXPECT_EQ(GetF32(kBody + 20), p.y_after);
  }
}

// The three-probe outcomes through the case table, each with the budget sweep: the entry stretch
// and the case body's stretch, charged one unit an instruction.
TEST(CarrierMain, ThreeProbeOutcomesThroughTheTable) {
  struct Case {
    u32 mask;
    int body;  // index into kCases, -1: the default
    i32 side;
    size_t draws;
    u32 motion;
  };
  // r = 0x8000: bit 15 set; (3 x 0x8000) >> 16 = 1.
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, -1, 1, 8}, {2, 1, 1, 1, 9}, {3, 2, 0, 0, 7}, {4, 3, -1, 1, 8},
      {5, 4, -1, 0, 8}, {6, 5, 1, 0, 9}, {0, -1, 0, 1, 7}, {7, -1, 0, 1, 7},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kCarrierMainState);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    const Script script{.mask = k.mask, .draws = {0x8000}};
    {
      StandIns s;
      StandInsFor(s, script);
      Fixture(0);
      PutVec(kBody + 16, {1.0f, 9.0f, 250.0f, 1.0f});
      Context ctx = NewGuestContext();
      const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 144;
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kCarrierMainState);
      std::vector<u32> order = Then(kAim, {game::kAngleDiff, game::kArcSin, game::kAngleDiff});
      for (int i = 0; i < 3; ++i) order.insert(order.end(), {game::kSine, game::kCos, game::kProbe});
      for (size_t i = 0; i < k.draws; ++i) order.push_back(game::kRandom);
      order.insert(order.end(), {game::kMotionStart, game::kSetState, game::kCentre, game::kGun});
      ASSERT_EQ(s.Order(), order);
      // Probe angles: aim - 0.25, aim + 0.25, aim + 0.125 (aim 1.5).
      const auto& sines = s.Calls(game::kSine);
      EXPECT_EQ(sines[0].fpr[0], Bits(1.25f));
      EXPECT_EQ(sines[1].fpr[0], Bits(1.75f));
      EXPECT_EQ(sines[2].fpr[0], Bits(1.625f));
      EXPECT_EQ(s.Calls(game::kCos)[2].fpr[0], Bits(1.625f));
      const RecordedCall& line = s.Calls(game::kProbe)[0];
      EXPECT_EQ(line.Arg(0), kBody);
      EXPECT_EQ(line.Arg(1), kBody + 16);
      EXPECT_EQ(line.Arg(2), sp);
      EXPECT_EQ(line.fpr[0], Bits(1.0f));
      // Probe point: 1 + 100 x 0.5 = 51, y the scratch's 0, 250 + 0.25 x 100 = 275.
      EXPECT_EQ(GetF32(sp), 51.0f);
      EXPECT_EQ(GetF32(sp + 4), 0.0f);
      EXPECT_EQ(GetF32(sp + 8), 275.0f);
      EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
      EXPECT_EQ(Get32(kUnit + 32), 60u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kBacking);
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), k.motion);
      EXPECT_EQ(Get32(kObject + 200), 1u);
      EXPECT_EQ(Get8(kUnit + 121), 3u);
    }
    StandIns s;
    StandInsFor(s, script);
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          Fixture(0);
          PutVec(kBody + 16, {1.0f, 9.0f, 250.0f, 1.0f});
          MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kObject, 0x100}});
          SetArgs(ctx, {kUnit, kBody});
          CallGuest(ctx, game::kCarrierMainState);
          std::ostringstream out;
          out << snap.Describe();
          return out.str();
        },
        game::kCarrierMainState, game::kCarrierMainStateEnd);
    std::vector<u32> expected = Units(game::kCarrierMainState, kEntryUnits);
    if (k.body >= 0) {
      const std::vector<u32> block = Units(kCases[k.body], kCaseUnits[k.body]);
      expected.insert(expected.end(), block.begin(), block.end());
    }
    EXPECT_EQ(units, expected);
  }
}

// A table word inside a case body enters its stretch there (charged from that instruction, run
// as the whole case body); a word outside the routine is a jump to that address with the frame
// left.
TEST(CarrierMain, TableWordsInsideAndOutside) {
  GuestTable table;
  AddGameRow(table, game::kCarrierMainState);
  table.Register();
  {
    StandIns s;
    StandInsFor(s, {.mask = 1, .draws = {0x8000}});
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          Fixture(0);
          PutVec(kBody + 16, {1.0f, 9.0f, 250.0f, 1.0f});
          Put32(0x004341B0, 0x0017979C);  // inside the case body 0x179794: side 1 - 2 = -1
          MemorySnapshot snap({{kUnit, 0x180}});
          SetArgs(ctx, {kUnit, kBody});
          CallGuest(ctx, game::kCarrierMainState);
          std::ostringstream out;
          out << snap.Describe();
          return out.str();
        },
        game::kCarrierMainState, game::kCarrierMainStateEnd);
    std::vector<u32> expected = Units(game::kCarrierMainState, kEntryUnits);
    const std::vector<u32> block = Units(0x0017979C, 6);
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(units, expected);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), -1);
  }
  {
    StandIns s;
    StandInsFor(s, {.mask = 2});
    u64 sp_seen = 0, ra_seen = 0;
    s.Add(kOutside, [&](Context& c) {
      sp_seen = c.gpr[lifted::kSp];
      ra_seen = c.gpr[lifted::kRa];
      c.gpr[lifted::kV0] = 0x55;
    });
    Fixture(0);
    PutVec(kBody + 16, {1.0f, 9.0f, 250.0f, 1.0f});
    Put32(0x004341B0 + 4, kOutside);
    Context ctx = NewGuestContext();
    const u64 sp = ctx.gpr[lifted::kSp];
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kCarrierMainState);
    EXPECT_EQ(sp_seen, sp);
    EXPECT_EQ(static_cast<u32>(ra_seen), kReturnSentinel);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x55u);
    EXPECT_EQ(Get32(kUnit + 36), 2u);  // the mask, left as it was
    EXPECT_TRUE(s.Calls(game::kSetState).empty());
    EXPECT_TRUE(s.Calls(game::kCentre).empty());
  }
}

// The circle's normalisation loops: each further pass charges one unit at the routine's first
// address (10.5 needs two passes down: one further).
TEST(CarrierMain, CircleLoopsChargeFurtherPasses) {
  GuestTable table;
  AddGameRow(table, game::kCarrierMainState);
  table.Register();
  StandIns s;
  StandInsFor(s, {.atan = {1.0f, 2.0f, -8.5f}});
  const auto units = BudgetSweep(
      [&](Context& ctx) {
        Fixture(0);
        MemorySnapshot snap({{kUnit, 0x180}});
        SetArgs(ctx, {kUnit, kBody});
        CallGuest(ctx, game::kCarrierMainState);
        std::ostringstream out;
        out << snap.Describe();
        return out.str();
      },
      game::kCarrierMainState, game::kCarrierMainStateEnd);
  std::vector<u32> expected = Units(game::kCarrierMainState, kEntryUnits);
  expected.push_back(game::kCarrierMainState);
  EXPECT_EQ(units, expected);
}

}  // namespace
