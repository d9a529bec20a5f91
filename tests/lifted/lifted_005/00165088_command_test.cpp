// Tests of the command flag decoder, the command-driven unit, the idle routine, the
// target-facing unit and the angle from two components (generated/guest/lifted_005/00165088.cpp).
// The float values are chosen so that every EE operation on them is exact (sums and products of
// short binary fractions), so the expectations are the plain arithmetic.
#include <cmath>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_005/00165088_kit.h"

namespace {

using namespace unit_kinds;

constexpr u32 kDecoder = 0x00166DD8, kDriven = 0x00166F20, kIdle = 0x001673F0;
constexpr u32 kDrivenSize = 1232;  // the command-driven unit's code bytes
constexpr u32 kFacingInit = 0x00167428;

// ---- decoder ----

TEST(CommandDecoder, FlagsToValuesMotionCodeAndWeapon) {
  // A side of 7.0 and a weapon of 0xEE are the seeded values, so they mean that the decoder did
  // not write the field.
  struct Case {
    u32 flags;
    i8 b12;
    float turn, forward, side;  // side 9: left as it was (7.0)
    u8 code;
    u8 weapon;  // 0xEE: left alone
  };
  constexpr float kKept = 7.0f;
  // The rows with two flags fix the precedence. 0x2 blocks the forward flag, 0x10000 beats
  // 0x20000, 0x8 beats 0x10, 0x20 beats 0x40 and 0x400 beats 0x800. A turn flag makes the motion
  // code 1 whatever the other flags chose, yet the forward value is still written. A negative +12
  // acts as side 1 and overrides 0x80000.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0, 0xEE},
      {0x2, 0, 0, 0, 0, 2, 0xEE},
      {0x2 | 0x10000, 0, 0, 0, 0, 2, 0xEE},
      {0x4, 0, 0, 0, 0, 3, 0xEE},
      {0x10000, 0, 0, 1, 0, 6, 0xEE},
      {0x10000 | 0x20000, 0, 0, 1, 0, 6, 0xEE},
      {0x20000, 0, 0, -1, 0, 7, 0xEE},
      {0x8, 0, 0, 0, kKept, 4, 0xEE},
      {0x8 | 0x10, 0, 0, 0, kKept, 4, 0xEE},
      {0x10 | 0x20000, 0, 0, -1, kKept, 5, 0xEE},
      {0x40000, 0, 0, 0, 1, 8, 0xEE},
      {0x80000, 0, 0, 0, -1, 9, 0xEE},
      {0x80000, -1, 0, 0, 1, 8, 0xEE},
      {0, -128, 0, 0, 1, 8, 0xEE},
      {0x10000 | 0x20, 0, -1, 1, 0, 1, 0xEE},
      {0x40 | 0x8, 0, 1, 0, kKept, 1, 0xEE},
      {0x20 | 0x40, 0, -1, 0, 0, 1, 0xEE},
      {0x400, 0, 0, 0, 0, 0, 1},
      {0x800, 0, 0, 0, 0, 0, 2},
      {0x400 | 0x800, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "flags 0x" << k.flags << " +12 " << int{k.b12});
    Rows rows({kDecoder});
    Put32(kUnit + 364, k.flags);
    Put8(kUnit + 12, static_cast<u8>(k.b12));
    // The code from the previous call. It must move to +9 and also come back as the result.
    Put8(kUnit + 8, 0x33);
    Put8(kUnit + 10, 0xEE);
    // Turn and forward start at values no row expects, so even a result of 0 has to be written by
    // the decoder.
    PutF32(kUnit + 48, 5.0f);
    PutF32(kUnit + 56, 6.0f);
    PutF32(kUnit + 60, kKept);
    MemorySnapshot snap({{kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    const GuestResult r = CallGuest(ctx, kDecoder, Returns::kWord);
    EXPECT_EQ(GetF32(kUnit + 48), k.turn);
    EXPECT_EQ(GetF32(kUnit + 56), k.forward);
    EXPECT_EQ(GetF32(kUnit + 60), k.side);
    EXPECT_EQ(Get8(kUnit + 8), k.code);
    EXPECT_EQ(Get8(kUnit + 9), 0x33u);
    EXPECT_EQ(Get8(kUnit + 10), k.weapon);
    // The flags are used up by the call, so a command lasts for one decode unless it is set again.
    EXPECT_EQ(Get32(kUnit + 364), 0u);
    EXPECT_EQ(r.v0, 0x33u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 8, 3}, {kUnit + 48, 4}, {kUnit + 56, 8}, {kUnit + 364, 4}}), "");
  }
}

// The first call turns 0x10000 into code 6 in +8. The second call, with no flags, moves that 6 to
// +9 and writes 0 to +8, so +9 trails +8 by one call.
TEST(CommandDecoder, SecondCallWithoutFlagsRepeatsTheCode) {
  Rows rows({kDecoder});
  Put32(kUnit + 364, 0x10000);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit});
  CallGuest(ctx, kDecoder);
  Put32(kUnit + 364, 0);
  Put8(kUnit + 12, 0);
  ctx = NewGuestContext();
  SetArgs(ctx, {kUnit});
  CallGuest(ctx, kDecoder);
  EXPECT_EQ(Get8(kUnit + 8), 0u);
  EXPECT_EQ(Get8(kUnit + 9), 6u);
}

// ---- command-driven unit ----

struct DrivenFixture {
  StandIns s;
  DrivenFixture(float h, u32 move_v0 = 0) {
    AddAll(s, {game::kMotionKeep, game::kDirection, game::kScale, game::kAdd, game::kCopyQuadword, game::kVectorSub,
               game::kMotionMove, game::kHeightPoint, game::kFire});
    s.Add(game::kSqrt, StandIns::ReturnsFloat(h));
    s.Add(game::kStageMove, StandIns::Returns(move_v0));
    // The third argument is a saved copy of the position, which is captured at the call because it
    // need not outlive the routine.
    s.Capture(game::kVectorSub, {StandIns::AtRegister(lifted::kA2, 16)});
    // turn accel 0.25, rates -0.25 .. 0.25, yaw bounds 3 (step 2) and -3 (step 2), forward
    // accel 0.5, sideways accel 0.125, drag 0.75, move factor 1.5.
    PutVec(0x0043E308, {0.25f, -0.25f, 0.25f, 3.0f, 2.0f, -3.0f, 2.0f, 0.5f, 0, 0, 0.125f, 0.75f, 1.5f});
    LayUnit();
    PutVec(kBody + 16, {10.0f, 20.0f, 30.0f, 1.0f});
  }
};

TEST(CommandDriven, TurnRateWithInertiaAndYawWraps) {
  struct Case {
    const char* name;
    float input, rate, yaw;
    float rate_after, yaw_after;
  };
  // The last two rows repeat the wrap. 7 + 0.25 = 7.25 is above 3 and drops by 2 to 5.25, 3.25 and
  // 1.25. -6.75 - 0.25 = -7 rises to -5 and then -3, where it stops because -3 is not below the
  // bound.
  const std::vector<Case> cases = {
      {"active, inside the limits", 1.0f, -0.125f, 1.0f, 0.125f, 1.125f},
      {"active, clamped high", 1.0f, 0.125f, 1.0f, 0.25f, 1.25f},
      {"active, clamped low", -1.0f, -0.125f, 1.0f, -0.25f, 0.75f},
      {"just over 0.5", 0.5001f, 0.0f, 0.0f, 0.5001f * 0.25f, 0.5001f * 0.25f},
      {"exactly 0.5 halves", 0.5f, 0.25f, 1.0f, 0.125f, 1.125f},
      {"exactly -0.5 halves", -0.5f, -0.25f, 1.0f, -0.125f, 0.875f},
      {"three passes down", 0.0f, 0.5f, 7.0f, 0.25f, 1.25f},
      {"two passes up, stopping at the bound", 0.0f, -0.5f, -6.75f, -0.25f, -3.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kDriven});
    DrivenFixture f(1.0f);
    PutF32(kUnit + 48, k.input);
    PutF32(kUnit + 52, k.rate);
    PutF32(kBody + 36, k.yaw);
    RunUnit(kDriven);
    EXPECT_EQ(GetF32(kUnit + 52), k.rate_after);
    EXPECT_EQ(GetF32(kBody + 36), k.yaw_after);
  }
}

TEST(CommandDriven, PushesSpeedLimitAndTheMove) {
  // A push needs an input beyond 0.5 in size, so 0.5 and -0.5 push nothing and the motion moves
  // the unit. A speed of 4 is scaled by 0.5, back to 2, while a speed of exactly 2 gets the drag
  // of 0.75.
  struct Case {
    const char* name;
    float forward, side, h;
    u32 move_v0;
    std::vector<u32> calls;
    float scale;  // the speed routine's factor
    bool contact_cleared;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"forward, over the limit",
       1.0f, 0.0f, 4.0f, 0,
       {game::kDirection, game::kScale, game::kAdd, game::kSqrt, game::kScale, game::kStageMove, game::kVectorSub},
       0.5f, false},
      {"sideways, at the limit: drag",
       0.0f, -1.0f, 2.0f, 2,
       {game::kCopyQuadword, game::kScale, game::kAdd, game::kSqrt, game::kScale, game::kStageMove, game::kVectorSub},
       0.75f, true},
      {"both, contact bit 0",
       -1.0f, 1.0f, 1.0f, 1,
       {game::kDirection, game::kScale, game::kAdd, game::kCopyQuadword, game::kScale, game::kAdd, game::kSqrt,
        game::kScale, game::kStageMove, game::kVectorSub},
       0.75f, true},
      {"neither: the motion moves it",
       0.5f, -0.5f, 1.0f, 3,
       {game::kSqrt, game::kScale, game::kMotionMove, game::kVectorSub}, 0.75f, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kDriven});
    DrivenFixture f(k.h, k.move_v0);
    PutF32(kUnit + 56, k.forward);
    PutF32(kUnit + 60, k.side);
    // The height part, 9, must not count towards the speed: 3 * 3 + 4 * 4 = 25 is what the square
    // root receives.
    PutVec(kUnit + 144, {3.0f, 9.0f, 4.0f, 0.0f});
    PutF32(kBody + 32, 0.25f);
    PutF32(kBody + 36, 0.5f);
    // A nonzero result of the stage move sets this word to 0. In the last row the result would be
    // 3, but the stage move is not called, so the word stays.
    Put16(kUnit + 362, 0x5555);
    RunUnit(kDriven);
    ASSERT_EQ(f.s.Order(), k.calls);
    // Each push's scale and addition, the speed's scale and the moves are calls of their own.
    EXPECT_TRUE(OwnSites(ReturnAddresses(f.s), kDriven, kDrivenSize));
    EXPECT_EQ(f.s.Calls(game::kSqrt)[0].fpr[0], Bits(25.0f)) << "x * x + z * z of the velocity";
    const auto& scales = f.s.Calls(game::kScale);
    // The speed's scale comes after those of the pushes, so it is the last one however many pushes
    // were made.
    const RecordedCall& speed = scales.back();
    EXPECT_EQ(speed.Arg(0), kUnit + 144);
    EXPECT_EQ(speed.Arg(1), kUnit + 144);
    EXPECT_EQ(speed.fpr[0], Bits(k.scale));
    if (!f.s.Calls(game::kDirection).empty()) {
      const RecordedCall& d = f.s.Calls(game::kDirection)[0];
      // The yaw from +36 goes first and the pitch from +32 second, the reverse of their order in
      // memory.
      EXPECT_EQ(d.fpr[0], Bits(0.5f));
      EXPECT_EQ(d.fpr[1], Bits(0.25f));
      EXPECT_EQ(scales[0].Arg(0), d.Arg(0));
      EXPECT_EQ(scales[0].Arg(1), d.Arg(0));
      EXPECT_EQ(scales[0].fpr[0], Bits(k.forward * 0.5f));
      const RecordedCall& add = f.s.Calls(game::kAdd)[0];
      EXPECT_EQ(add.Arg(0), kUnit + 144);
      EXPECT_EQ(add.Arg(1), kUnit + 144);
      EXPECT_EQ(add.Arg(2), d.Arg(0));
    }
    if (!f.s.Calls(game::kCopyQuadword).empty()) {
      const RecordedCall& cp = f.s.Calls(game::kCopyQuadword)[0];
      EXPECT_EQ(cp.Arg(1), kBody + 64);
      // The sideways scale is the one just before the speed's scale, whether or not a forward push
      // came earlier.
      const RecordedCall& sc = scales[scales.size() - 2];
      EXPECT_EQ(sc.Arg(0), cp.Arg(0));
      EXPECT_EQ(sc.fpr[0], Bits(k.side * 0.125f));
      EXPECT_EQ(f.s.Calls(game::kAdd).back().Arg(2), cp.Arg(0));
    }
    if (!f.s.Calls(game::kStageMove).empty()) {
      const RecordedCall& m = f.s.Calls(game::kStageMove)[0];
      EXPECT_EQ(m.Arg(0), kUnit);
      EXPECT_EQ(m.Arg(1), kBody);
      EXPECT_EQ(m.Arg(2), kUnit + 144);
      EXPECT_EQ(m.fpr[0], Bits(1.5f));
    } else {
      EXPECT_EQ(f.s.Calls(game::kMotionMove)[0].Arg(0), kUnit);
      EXPECT_EQ(f.s.Calls(game::kMotionMove)[0].fpr[1], Bits(1.0f));
    }
    EXPECT_EQ(Get16(kUnit + 362), k.contact_cleared ? 0u : 0x5555u);
    const RecordedCall& sub = f.s.Calls(game::kVectorSub)[0];
    EXPECT_EQ(sub.Arg(0), kUnit + 144);
    EXPECT_EQ(sub.Arg(1), kBody + 16);
    std::vector<u8> pos(16);
    for (u32 i = 0; i < 16; ++i) pos[i] = Get8(kBody + 16 + i);
    EXPECT_EQ(sub.windows[0], pos) << "the position before the move";
  }
}

TEST(CommandDriven, MotionChangeAndTheShotWithItsReload) {
  // count is the reload counter in +11 and request the weapon request in +10, each given before
  // and after one frame.
  struct Case {
    const char* name;
    i8 count, request;
    bool target;
    bool fires;
    i8 count_after, request_after;
  };
  // A positive count drops by one and blocks the shot, even in the frame where it goes from 1 to
  // 0. A shot needs a target and request 1 or 2. It clears the request and loads the next count,
  // while a blocked request stays pending.
  const std::vector<Case> cases = {
      {"request 1", 0, 1, true, true, 3, 0},
      {"request 2 takes entry 1's reload", -4, 2, true, true, 9, 0},
      {"no target: stays pending", 0, 1, false, false, 0, 1},
      {"other request", 0, 3, true, false, 0, 3},
      {"reloading", 3, 1, true, false, 2, 1},
      {"last reload frame", 1, 1, true, false, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kDriven});
    DrivenFixture f(1.0f);
    Put8(kUnit + 11, static_cast<u8>(k.count));
    Put8(kUnit + 10, static_cast<u8>(k.request));
    Put32(kUnit + 368, k.target ? kOther : 0);
    // The reload values sit at byte 2 of two 16-byte entries, at +176 for request 1 and at +192
    // for request 2. Different numbers show which entry was read.
    Put8(kParams + 176 + 2, 3);
    Put8(kParams + 192 + 2, 9);
    Put8(kUnit + 8, 0xFE);
    Put8(kUnit + 9, 0xFE);
    RunUnit(kDriven);
    EXPECT_TRUE(f.s.Calls(game::kMotionKeep).empty()) << "equal motion bytes";
    ASSERT_EQ(f.s.Calls(game::kFire).size(), k.fires ? 1u : 0u);
    EXPECT_TRUE(OwnSites(ReturnAddresses(f.s), kDriven, kDrivenSize));
    if (k.fires) {
      const RecordedCall& hp = f.s.Calls(game::kHeightPoint)[0];
      EXPECT_EQ(hp.Arg(1), kOther);
      EXPECT_EQ(hp.fpr[0], Bits(0.75f));
      const RecordedCall& fire = f.s.Calls(game::kFire)[0];
      EXPECT_EQ(fire.Arg(0), kUnit);
      EXPECT_EQ(fire.Arg(1), kBody);
      EXPECT_EQ(fire.Arg(2), 0u);
      // The point that the height routine was given to fill is the one passed on to the shot.
      EXPECT_EQ(fire.Arg(3), hp.Arg(0));
      EXPECT_EQ(fire.Arg(4), 0u);
    }
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 11)), k.count_after);
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 10)), k.request_after);
  }
  Rows rows({kDriven});
  DrivenFixture f(1.0f);
  Put8(kUnit + 8, 0xFE);
  // Now the two motion bytes differ, so one motion change is expected. 0xFE has to arrive
  // sign-extended, as -2.
  Put8(kUnit + 9, 3);
  RunUnit(kDriven);
  ASSERT_EQ(f.s.Calls(game::kMotionKeep).size(), 1u);
  const RecordedCall& m = f.s.Calls(game::kMotionKeep)[0];
  EXPECT_EQ(m.Arg(0), kBody);
  EXPECT_EQ(m.Arg(1), 0xFFFFFFFFFFFFFFFEull) << "the signed motion byte";
  EXPECT_EQ(m.Arg(2), 80u);
  EXPECT_EQ(m.Arg(3), 1u);
  // The driven routine does not copy the motion code to +9; the decoder does that on its next
  // call.
  EXPECT_EQ(Get8(kUnit + 9), 3u);
}

TEST(IdleRoutine, ChangesNothing) {
  for (u16 n : {0, 5}) {
    Rows rows({kIdle});
    Put16(kBody + 4, n);
    MemorySnapshot snap({{kUnit, 384}, {kBody, 384}});
    Context ctx = NewGuestContext();
    // The first argument is an arbitrary number and not the unit, since the routine must give 0
    // and change nothing whatever it is passed.
    SetArgs(ctx, {0x12345678, kBody});
    EXPECT_EQ(CallGuest(ctx, kIdle, Returns::kWord).v0, 0u);
    EXPECT_EQ(snap.Describe(), "");
  }
}

// ---- target-facing unit ----

TEST(FacingInit, StateTargetAssignmentAndFaction) {
  Rows rows({kFacingInit});
  StandIns s;
  AddAll(s, {game::kSetState, game::kAssignTarget});
  // The top bit is set, so a signed load would pass 0xFFFFFFFFFFFFFFC3 where 0xC3 is expected.
  Put8(kUnit + 6, 0xC3);
  // Bit 53 alone reads as faction 2. Afterwards bit 52 stands in its place, which is faction 1,
  // and the low bit shows that the rest of the word is kept.
  Put64(kUnit + 112, 0x0020000000000001ull);
  RunUnit(kFacingInit);
  ASSERT_TRUE(CallsAre(s, {game::kSetState, game::kAssignTarget}));
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x001674A0u);
  const RecordedCall& a = s.Calls(game::kAssignTarget)[0];
  EXPECT_EQ(a.Arg(0), 0xC3u) << "the unit number, unsigned";
  EXPECT_EQ(a.Arg(1), 0u);
  EXPECT_EQ(a.Arg(2), 5u);
  EXPECT_EQ(Get8(kUnit + 91), 8u);
  EXPECT_EQ(Get64(kUnit + 112), 0x0010000000000001ull);
}

TEST(FacingKind, AimsAtTheAssignedTargetThenTurnBits) {
  Rows rows({game::kFacingKind});
  StandIns s;
  s.Add(game::kLookAhead);
  // The turn bits come back as the routine's result, while +124 stays 0, so storing them is not
  // done here.
  s.Add(game::kTurnBits, StandIns::Returns(0x8420));
  LayUnit();
  Put16(kUnit + 124, 0x1111);
  Put32(kUnit + 304, kOther);
  const GuestResult r = RunUnit(game::kFacingKind, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kLookAhead, game::kTurnBits}));
  EXPECT_EQ(Get16(kUnit + 124), 0u);
  EXPECT_EQ(Get32(kUnit + 368), kOther);
  EXPECT_EQ(s.Calls(game::kLookAhead)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kLookAhead)[0].Arg(2), kOther);
  EXPECT_EQ(s.Calls(game::kTurnBits)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(game::kTurnBits)[0].Arg(1), s.Calls(game::kLookAhead)[0].Arg(1));
  EXPECT_EQ(r.v0, 0x8420u);
}

// ---- angle from two components ----

// K1..K4 = 3.0, 0.5, -1.5, 1.5; the arc tangent stands in with 0.25.
TEST(AngleOfComponents, QuadrantsFromTheFourConstants) {
  // atan says whether the arc tangent is called at all. When b is 0 of either sign it is skipped,
  // which also avoids dividing by zero.
  struct Case {
    float a, b;
    bool atan;
    float result;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, false, -1.5f},     {-0.0f, -0.0f, false, -1.5f}, {-2, 0, false, -1.5f}, {2, -0.0f, false, 1.5f},
      {0, 4, true, 0.75f},      {2, 4, true, -2.75f},         {-2, 4, true, 0.75f},  {2, -4, true, 0.25f},
      {0, -4, true, 0.25f},     {-0.0f, 4, true, 0.75f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a << ", " << k.b);
    Rows rows({game::kAngleOfPair});
    StandIns s;
    s.Add(game::kArcTan, StandIns::ReturnsFloat(0.25f));
    PutVec(0x0043E360, {3.0f, 0.5f, -1.5f, 1.5f});
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.a);
    SetFloatArg(ctx, 1, k.b);
    const GuestResult r = CallGuest(ctx, game::kAngleOfPair, Returns::kFloat);
    EXPECT_EQ(Float(r.f0), k.result);
    ASSERT_EQ(s.Calls(game::kArcTan).size(), k.atan ? 1u : 0u);
    if (k.atan) {
      EXPECT_EQ(s.Calls(game::kArcTan)[0].fpr[0], Bits(k.a / k.b));
    }
  }
}

// With the game's arc tangent: a quotient below 2^-29 comes back as itself, one above 2^34 as the
// half-turn entry of its tables (here the float nearest pi/2, 0x3FC90FDB, with a low part of 0).
// tiny - 3.0 rounds toward zero under the EE's rules: to the float just inside -3.0.
TEST(AngleOfComponents, WithTheGuestArcTangent) {
  const float tiny = std::ldexp(1.0f, -40), half_pi = Float(0x3FC90FDB);
  struct Case {
    float a, b, result;
  };
  // The quotients are -2^-40, 2^40 and 2^-40, so each one falls in a range where the arc tangent's
  // answer is known exactly. The first two have a negative b and return that answer unchanged.
  const std::vector<Case> cases = {
      {tiny, -1.0f, -tiny},
      {-1.0f, -tiny, half_pi},
      {tiny, 1.0f, -std::nextafter(3.0f, 0.0f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a << ", " << k.b);
    // Listing the arc tangent makes the guest's own code run, so its table entries have to be
    // seeded below.
    Rows rows({game::kAngleOfPair, game::kArcTan});
    PutVec(0x0043E360, {3.0f, 0.5f, -1.5f, 1.5f});
    Put32(0x0043BF00 + 12, 0x3FC90FDB);
    Put32(0x0043BF10 + 12, 0);
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.a);
    SetFloatArg(ctx, 1, k.b);
    // The bits are compared because the last row differs from -3.0 by a single step of the float.
    EXPECT_EQ(CallGuest(ctx, game::kAngleOfPair, Returns::kFloat).f0, Bits(k.result));
  }
}

}  // namespace
