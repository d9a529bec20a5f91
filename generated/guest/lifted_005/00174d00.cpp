// Unit behaviour routines of the steering kind and of the engaging and target-choosing kinds
// (guest 0x174d00-0x177d97), translated: the burst fire step of a further kind; the steering
// kind's set-up, hover height step, straight-run, turn-and-sight and the two sidestep states,
// aligned fire and weapon reload; the engaging kind's initial state, engagement state, timed
// move, aim-and-fire step, leap and jump states; the target-choosing kind's randomised initial
// state and its target choice, aim and fire step; and the steering state routine F_00175150,
// which jumps through the side table 0x434150 and the case table 0x434170 of its own code
// addresses and so is written in the per-instruction form (one budget unit per guest instruction
// of every stretch it runs, each stretch running from one named address to the next; its 160-byte
// frame keeps s0-s5 and ra at 16-112, f20-f22 at 128-144 and the scratch vector at its base).
//
// How these functions are written:
//  - A routine that calls keeps ra in a guest frame (the game's size where it is known, else 16 to
//    48 bytes). The vectors passed by address lie at the frame's base. Where the guest saves f20
//    and up in the frame, their values are written there (at the game's offsets where they are
//    known, else after the vector) and, being unchanged, need no reload.
//  - Constants and tuning values are read from their guest addresses at each use.
//  - Budget points, each one unit with lifted::LoopHead at its known guest address: the burst
//    fire step at 0x174dd0; the straight run at 0x175fc4, 0x176008 and 0x176038; the
//    turn-and-sight state at 0x1761e8, 0x17622c and 0x176258; the engagement state at the entries
//    of its blocks 0x1769a8, 0x176a88, 0x176c68, 0x176c90 and 0x176d1c; the target choice at its
//    search loop head 0x177a48 and at 0x177af8, 0x177b28 and 0x177b5c. No other point is charged
//    outside the steering state routine.
//  - The leap leaves the x and z of its move vector unwritten when its side word is 0, as the
//    guest does: the move then gets what that stack memory holds.
#include <utility>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Guest data.
constexpr u32 kBurstHeadingTolerance = 0x0043ea0c, kBurstPitchTolerance = 0x0043ea10, kHeadingScale = 0x0043ea14;
constexpr u32 kPhaseScale30 = 0x0043ea18, kPhaseScale = 0x0043ea1c, kBand = 0x0043ea20, kStepAbove = 0x0043ea24;
constexpr u32 kRunHeadingOffset = 0x0043ea88, kRunPitchLow = 0x0043ea8c, kRunPitchHigh = 0x0043ea90;
constexpr u32 kRunWindow = 0x0043ea94;  // heading above 0, heading 0 or below, pitch above 0, pitch 0 or below
constexpr u32 kTurnHeadingOffset = 0x0043eaa4, kTurnPitchLow = 0x0043eaa8, kTurnPitchHigh = 0x0043eaac;
constexpr u32 kTurnWindow = 0x0043eab0;  // the same four limits
constexpr u32 kFacingHeadingOffset = 0x0043eac0;
constexpr u32 kFirePitchTolerance = 0x0043eac4, kFireHeadingTolerance = 0x0043eac8;
constexpr u32 kLeadDivisor = 0x0043eacc, kHeadingBias = 0x0043ead0, kYawAbove = 0x0043ead4, kYawBelow = 0x0043ead8;
constexpr u32 kEngagePitchLow = 0x0043eadc, kEngagePitchHigh = 0x0043eae0, kPitchAbove = 0x0043eae4;
constexpr u32 kPitchBelow = 0x0043eae8, kNearSidestep = 0x0043eaec, kProbeAngle = 0x0043eaf0,
              kTurnSidestep = 0x0043eaf4;
constexpr u32 kSearchHeadingOffset = 0x0043eb2c, kSearchRange = 0x0043eb30, kMachineHeadingOffset = 0x0043eb34;
constexpr u32 kPartPitchLow = 0x0043eb38, kPartPitchHigh = 0x0043eb3c, kShotPitchTolerance = 0x0043eb40;
constexpr u32 kShotYawTolerance = 0x0043eb44;
constexpr u32 kCandidatesEnd = 0x00325c80;
constexpr u32 kPitchSink = 0x0043eaf8, kAlignTolerance = 0x0043eafc, kGlideSpeed = 0x0043eb1c;
constexpr u32 kRateDamping = 0x0043eb00, kRateGain = 0x0043eb04, kTakeOffLift = 0x0043eb08, kClimbLift = 0x0043eb0c;
constexpr u32 kClimbDrop = 0x0043eb10, kClimbForward = 0x0043eb14, kClimbFactor = 0x0043eb18;
constexpr u32 kFallAccel = 0x0043eb20, kFallFactor = 0x0043eb24, kLandingMargin = 0x0043eb28;

// Float bit patterns the code loads as immediates.
constexpr u32 kZero = 0, kHalf = 0x3f000000, kOne = 0x3f800000, kMinusOne = 0xbf800000, kThree = 0x40400000,
              k200 = 0x43480000, kOneAndHalf = 0x3fc00000, kTwoTo31 = 0x4f000000, k300 = 0x43960000, k250 = 0x437a0000,
              k450 = 0x43e10000, kTwo = 0x40000000, kEight = 0x41000000, k360 = 0x43b40000, kMinus100 = 0xc2c80000;
constexpr u32 kTwoToMinus30 = 0x30800000;

// UnitRecord fields.
constexpr u32 kNumber = 4, kCountdown0 = 16, kCountdown1 = 20, kBurst = 28, kCountdown = 32, kFlag = 36, kSide = 40,
              kPhase = 44;
constexpr u32 kAimHeading = 48, kAimPitch = 52, kTargetRange = 56, kBestYaw = 60, kGoalHeading = 64, kBestRange = 64,
              kTurnRate = 68, kJumpSpeed = 72, kLandingY = 76, kFlags64 = 112, kBaseHeight = 132, kVerticalStep = 160,
              kTargetPoint = 272;
constexpr u32 kVoice = 121, kCleared168 = 168, kCleared176 = 176, kBodyRoutineWord = 192, kHeight30 = 204,
              kTarget = 304;
// Body object fields.
constexpr u32 kBodyY = 20, kBodyPitch = 32, kBodyHeading = 36, kBodyFlags = 140, kParts = 160, kParams = 220;
// ModelPart: 256 bytes each; the aiming angle and the motion-channel mask.
constexpr u32 kPartSize = 256, kPartAngle = 144, kPartMotion = 185, kPartMask = 186, kPartFrame = 188;
// Parameter block fields.
constexpr u32 kTurnStep = 76, kSpeed = 84, kLandingSound = 120, kDelay0 = 178, kDelay1 = 194;

// The aim of the steering states toward the target, measured from the body: +48 = the wrapped
// heading of the offset (plus the offset at `heading_offset`), +52 = the pitch, clamped between
// the floats at `low` and `high`. vec is the frame's scratch vector. Its calls stand at first,
// first + 8, ...: the subtraction, the arc tangent, the wrap, the library square root where the
// routine has it, the arc sine.
void AimAtTarget(Context& c, u32 first, u32 unit, u32 body, u32 vec, u32 heading_offset, u32 low, u32 high,
                 bool sqrt_fallback) {
  CallArgs(c, first, game::kVectorSub, {vec, R32(unit + kTarget) + 16, body + 16});
  c.fpr[12] = R32(vec + 0);
  c.fpr[13] = R32(vec + 8);
  CallFrom(c, first + 8, game::kAtan2);
  W32(unit + kAimHeading, c.fpr[0]);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(heading_offset));
  CallFrom(c, first + 16, game::kWrap);
  W32(unit + kAimHeading, c.fpr[0]);
  const u32 dx = R32(vec + 0), dy = R32(vec + 4), dz = R32(vec + 8);
  const u32 squared = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
  u32 length = generated::FloatSqrt(squared);
  if (sqrt_fallback && IsNan(length)) {
    c.fpr[12] = squared;
    CallFrom(c, first + 24, game::kSqrt);
    length = c.fpr[0];
  }
  c.fpr[12] = generated::FloatDiv(R32(vec + 4), length);
  CallFrom(c, first + (sqrt_fallback ? 32 : 24), game::kArcSin);
  const u32 e = c.fpr[0];
  W32(unit + kAimPitch, e);
  if (FloatAbove(R32(low), e)) {
    W32(unit + kAimPitch, R32(low));
  } else if (FloatAbove(e, R32(high))) {
    W32(unit + kAimPitch, R32(high));
  }
}

// The signed differences of the aim angles from the angles of the body named by +0, from first
// and first + 8.
struct AimDifferences {
  u32 heading, pitch;
};
AimDifferences Differences(Context& c, u32 first, u32 unit) {
  AimDifferences d{};
  c.fpr[12] = R32(unit + kAimHeading);
  c.fpr[13] = R32(R32(unit) + kBodyHeading);
  CallFrom(c, first, game::kAngleDiff);
  d.heading = c.fpr[0];
  c.fpr[12] = R32(unit + kAimPitch);
  c.fpr[13] = R32(R32(unit) + kBodyPitch);
  CallFrom(c, first + 8, game::kAngleDiff);
  d.pitch = c.fpr[0];
  return d;
}

// The hand-back to the steering routine with motion 0, from first and first + 8.
void BackToSteering(Context& c, u32 first, u32 unit, u32 body) {
  CallArgs(c, first, game::kSetState, {unit, game::kSteering});
  CallArgs(c, first + 8, game::kMotionStart, {body, 0, 300, 1});
}

// The common end of the sidestep states after a move the stage did not stop: the manoeuvre
// countdown (back to the steering routine at exactly 0), the weapon countdowns while positive,
// the aligned-fire check and the hover height step; its three calls at first, first + 8 and
// first + 16.
void SidestepTail(Context& c, u32 first, u32 unit, u32 body) {
  const u32 left = R32(unit + kCountdown) - 1;
  W32(unit + kCountdown, left);
  if (left == 0) CallArgs(c, first, game::kSetState, {unit, game::kSteering});
  if (RS32(unit + kCountdown0) > 0) W32(unit + kCountdown0, R32(unit + kCountdown0) - 1);
  if (RS32(unit + kCountdown1) > 0) W32(unit + kCountdown1, R32(unit + kCountdown1) - 1);
  CallArgs(c, first + 8, game::kAlignedFire, {unit, body});
  CallArgs(c, first + 16, game::kHover, {unit, body});
}

// The sideways step of the sidestep states: (cos h * (-2p), sin h * 2p) * n into vec x and z,
// the cosine called first (from first, the sine from first + 8).
void SidewaysStep(Context& c, u32 first, u32 body, u32 vec, u32 n) {
  const u32 p = R32(R32(body + kParams) + kSpeed);
  const u32 nf = FloatFromInt(n);
  c.fpr[12] = R32(body + kBodyHeading);
  CallFrom(c, first, game::kCos);
  const u32 co = c.fpr[0];
  c.fpr[12] = R32(body + kBodyHeading);
  CallFrom(c, first + 8, game::kSine);
  const u32 si = c.fpr[0];
  W32(vec + 0, FloatMul(FloatMul(co, FloatAdd(FloatNeg(p), FloatNeg(p))), nf));
  W32(vec + 8, FloatMul(FloatMul(si, FloatAdd(p, p)), nf));
}

// The weapon attempt of F_00176698 / F_00176740.
void WeaponAttempt(Context& c, u32 entry, u32 countdown, u32 action, u32 delay, u32 extra) {
  Frame frame(c, 16);
  CallSites sites(entry + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, sites.Next(), game::kHover, {unit, body});
  const i32 left = RS32(unit + countdown);
  if (left > 0) {
    Set(c, kV0, static_cast<u32>(left));
    return;
  }
  CallArgs(c, sites.Next(), game::kChance, {unit, body, action});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, sites.Next(), game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, sites.Next(), game::kUnitFire, {unit, body, action, action == 0 ? R32(unit + kTarget) : 0u});
  const u32 r = RandomDraw(c, sites.Next());
  const u32 q = DrawBelow(r, 5);
  const u32 params = R32(body + kParams);
  W32(unit + countdown, R8(params + delay) + extra * q);
}

}  // namespace

// ============================================================================================
// Burst fire step of the further kind
// ============================================================================================

// a0 = unit, a1 = its body: one call of the five-shot burst, the pause or the start of a burst.
void F_00174D00(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(game::kBurstStep + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const auto motion = [&] { return R8(R32(body + kParts) + kPartMotion); };
  if (RS32(unit + kBurst) != 0) {
    const u32 n = R32(unit + kBurst) - 1;
    W32(unit + kBurst, n);
    if ((n & 7) == 0) CallArgs(c, sites.At(0), game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
    if (R32(unit + kBurst) != 0) return;
    const u32 r = RandomDraw(c, sites.At(1));
    const u32 params = R32(body + kParams);
    W32(unit + kCountdown0, R8(params + kDelay0) + 5 * DrawBelow(r, 5));
    return;
  }
  const i32 pause = RS32(unit + kCountdown0);
  if (pause > 0) {
    W32(unit + kCountdown0, static_cast<u32>(pause - 1));
    return;
  }
  const bool numbered26 = R16(unit + kNumber) == 26;
  if (numbered26) {
    if (motion() == 21) {
      CallArgs(c, sites.At(2), game::kMotionDone, {body, 21});
      if (Lo(c, kV0) != 0) W32(unit + kBurst, 40);
      return;
    }
    lifted::LoopHead(c, 0x00174dd0);
  }
  if (FloatAbove(CallFloats(c, sites.At(3), game::kAngleDist, {R32(unit + kAimHeading), R32(body + kBodyHeading)}),
                 R32(kBurstHeadingTolerance))) {
    return;
  }
  if (FloatAbove(CallFloats(c, sites.At(4), game::kAngleDist, {R32(unit + kAimPitch), R32(body + kBodyPitch)}),
                 R32(kBurstPitchTolerance)))
    return;
  CallArgs(c, sites.At(5), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, sites.At(6), game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  if (R16(unit + kNumber) == 26 && motion() != 21) CallArgs(c, sites.At(7), game::kMotionStart, {body, 21, 300, 0});
  W32(unit + kBurst, 40);
}

// ============================================================================================
// Steering kind: set-up and hover height
// ============================================================================================

// a0 = unit, a1 = its body: body routine, random countdowns, phase and heading; hands the unit
// to the steering routine from its next call.
void F_00174E88(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(0x00174e88 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u64 flags = R64(unit + kFlags64);
  const u32 number = R16(unit + kNumber);
  const u32 base = R32(unit + kBaseHeight);
  const i32 mode = RS32(game::kMissionNumber);
  W32(unit + kBodyRoutineWord, game::kBodyRoutine);
  W64(unit + kFlags64, flags & 0xffbfffffffffffffull);
  W32(unit + kHeight30, base);
  W32(unit + kFlag, number != 27 ? 1u : 0u);
  W32(unit + kCleared176, kZero);
  W32(unit + kCleared168, kZero);
  if (mode == 30) W32(unit + kFlag, 1);
  const u32 r1 = RandomDraw(c, sites.Next());
  const u32 r2 = RandomDraw(c, sites.Next());
  const u32 d0 = R8(R32(body + kParams) + kDelay0) + 5 * DrawBelow(r2, 5);
  W32(unit + kCountdown0, DrawBelow(r1, d0));
  const u32 r3 = RandomDraw(c, sites.Next());
  const u32 r4 = RandomDraw(c, sites.Next());
  const u32 d1 = R8(R32(body + kParams) + kDelay1) + 15 * DrawBelow(r4, 5);
  W32(unit + kCountdown1, DrawBelow(r3, d1));
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kSteering});
  const u32 r5 = RandomDraw(c, sites.Next());
  const u32 x = FloatMul(FloatMul(FloatFromInt(r5), k360), kTwoToMinus30);
  W32(body + kBodyHeading, FloatMul(R32(kHeadingScale), FloatSub(k360, x)));
  const u32 r6 = RandomDraw(c, sites.Next());
  const u32 phase = DrawBelow(r6, 360);
  W32(unit + kPhase, phase);
  Set(c, kV0, phase);
  Set(c, kV1, 360);
}

// a0 = unit, a1 = its body: this frame's vertical step into +160 (target height with its bob,
// or the present height in modes 5 and 2); f0 as the step's case gives it.
void F_00175008(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(game::kHover + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 mode = RS32(game::kMissionNumber);
  // The goal height with its bob; the sine's call from site.
  const auto bob = [&](u32 site, u32 scale, u32 height) {
    const i32 phase = RS32(unit + kPhase);
    c.fpr[12] = FloatMul(FloatFromInt(static_cast<u32>(phase)), R32(scale));
    CallFrom(c, site, game::kSine);
    const u32 g = FloatAdd(height, FloatMul(c.fpr[0], kTwo));
    W32(unit + kPhase, static_cast<u32>((RS32(unit + kPhase) + 3) % 360));
    return g;
  };
  u32 goal;
  if (mode == 30) {
    if (FloatAbove(kMinus100, R32(body + kBodyY))) W32(body + kBodyY, kMinus100);
    goal = bob(sites.At(0), kPhaseScale30, FloatSub(R32(unit + kHeight30), kEight));
  } else if (mode == 5 || mode == 2) {
    goal = R32(body + kBodyY);
  } else {
    goal = bob(sites.At(1), kPhaseScale, R32(unit + kBaseHeight));
  }
  const u32 band = R32(kBand);
  const u32 y = R32(body + kBodyY);
  if (FloatAbove(y, FloatAdd(goal, band))) {
    const u32 step = R32(kStepAbove);
    W32(unit + kVerticalStep, step);
    c.fpr[0] = step;
  } else if (FloatAbove(FloatSub(goal, band), y)) {
    W32(unit + kVerticalStep, band);
    c.fpr[0] = FloatSub(goal, band);
  } else {
    const u32 step = FloatSub(goal, y);
    W32(unit + kVerticalStep, step);
    c.fpr[0] = step;
  }
  Set(c, kA0, unit);
  Set(c, kA1, body);
}

// ============================================================================================
// Steering kind: straight run and turn-and-sight
// ============================================================================================

// a0 = unit, a1 = its body: one step against the heading, the aim toward the target and its
// window test; back to the steering routine (sighted) inside the window or at the end of the
// countdown; then the hover height step.
void F_00175E28(lifted::Context& c) {
  Frame frame(c, 80);
  CallSites sites(game::kStraightRunState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  W32(vec + 64, c.fpr[20]);
  W32(vec + 72, c.fpr[21]);
  const auto speed = [&] { return R32(R32(body + kParams) + kSpeed); };
  c.fpr[12] = R32(body + kBodyHeading);
  CallFrom(c, sites.At(0), game::kSine);
  W32(vec + 0, FloatMul(c.fpr[0], FloatNeg(speed())));
  c.fpr[12] = R32(body + kBodyHeading);
  CallFrom(c, sites.At(1), game::kCos);
  W32(vec + 8, FloatMul(c.fpr[0], FloatNeg(speed())));
  CallArgs(c, sites.At(2), game::kStageMove, {unit, body, vec});
  AimAtTarget(c, sites.At(3), unit, body, vec, kRunHeadingOffset, kRunPitchLow, kRunPitchHigh, true);
  const AimDifferences d = Differences(c, sites.At(8), unit);
  bool inside = false;
  bool charge_countdown = false;
  if (FloatAbove(d.heading, kZero)) {
    if (FloatAbove(R32(kRunWindow + 0), d.heading)) {
      lifted::LoopHead(c, 0x00175fc4);
      inside = true;
    } else {
      charge_countdown = true;
    }
  } else {
    inside = FloatAbove(R32(kRunWindow + 4), FloatNeg(d.heading));
  }
  if (inside) {
    if (FloatAbove(d.pitch, kZero)) {
      inside = FloatAbove(R32(kRunWindow + 8), d.pitch);
      if (inside) lifted::LoopHead(c, 0x00176008);
    } else {
      inside = FloatAbove(R32(kRunWindow + 12), FloatNeg(d.pitch));
    }
    if (!inside) charge_countdown = true;
  }
  if (inside) {
    BackToSteering(c, sites.At(10), unit, body);
    W32(unit + kFlag, 1);
  } else {
    if (charge_countdown) lifted::LoopHead(c, 0x00176038);
    const u32 left = R32(unit + kCountdown) - 1;
    W32(unit + kCountdown, left);
    if (left == 0) BackToSteering(c, sites.At(12), unit, body);
  }
  CallArgs(c, sites.At(14), game::kHover, {unit, body});
}

// a0 = unit, a1 = its body: the turn toward the goal heading +64, the aim toward the target and
// its window test; back to the steering routine inside the window (sighted) or when the turn
// arrives; then the hover height step.
void F_00176090(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(game::kTurnManoeuvre + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  c.fpr[12] = R32(unit + kGoalHeading);
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallArgs(c, sites.At(0), game::kTurnTo, {body + kBodyHeading});
  const u32 arrived = Lo(c, kV0);
  AimAtTarget(c, sites.At(1), unit, body, vec, kTurnHeadingOffset, kTurnPitchLow, kTurnPitchHigh, false);
  const AimDifferences d = Differences(c, sites.At(5), unit);
  bool inside = false;
  if (FloatAbove(d.heading, kZero)) {
    inside = FloatAbove(R32(kTurnWindow + 0), d.heading);
    lifted::LoopHead(c, inside ? 0x001761e8 : 0x00176258);
  } else {
    inside = FloatAbove(R32(kTurnWindow + 4), FloatNeg(d.heading));
  }
  if (inside) {
    if (FloatAbove(d.pitch, kZero)) {
      inside = FloatAbove(R32(kTurnWindow + 8), d.pitch);
      lifted::LoopHead(c, inside ? 0x0017622c : 0x00176258);
    } else {
      inside = FloatAbove(R32(kTurnWindow + 12), FloatNeg(d.pitch));
      if (!inside) lifted::LoopHead(c, 0x00176258);
    }
  }
  if (inside) {
    BackToSteering(c, sites.At(7), unit, body);
    W32(unit + kFlag, 1);
  } else if (arrived != 0) {
    BackToSteering(c, sites.At(9), unit, body);
  }
  CallArgs(c, sites.At(11), game::kHover, {unit, body});
}

// ============================================================================================
// Steering kind: target-facing and curving sidesteps
// ============================================================================================

// a0 = unit, a1 = its body: aim heading toward the target, turn toward it, a 2p step sideways
// (side word +40) or against the heading; a stopped move hands back to the steering routine.
void F_001762A8(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(game::kFacingSidestep + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  CallArgs(c, sites.At(0), game::kVectorSub, {vec, R32(unit + kTarget) + 16, body + 16});
  c.fpr[12] = R32(vec + 0);
  c.fpr[13] = R32(vec + 8);
  CallFrom(c, sites.At(1), game::kAtan2);
  W32(unit + kAimHeading, c.fpr[0]);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(kFacingHeadingOffset));
  CallFrom(c, sites.At(2), game::kWrap);
  W32(unit + kAimHeading, c.fpr[0]);
  c.fpr[12] = R32(unit + kAimHeading);
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallArgs(c, sites.At(3), game::kTurnTo, {body + kBodyHeading});
  const u32 n = R32(unit + kSide);
  if (n != 0) {
    SidewaysStep(c, sites.At(4), body, vec, n);
  } else {
    const u32 p = R32(R32(body + kParams) + kSpeed);
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(6), game::kSine);
    const u32 si = c.fpr[0];
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(7), game::kCos);
    const u32 co = c.fpr[0];
    W32(vec + 0, FloatMul(si, FloatAdd(FloatNeg(p), FloatNeg(p))));
    W32(vec + 8, FloatMul(co, FloatAdd(FloatNeg(p), FloatNeg(p))));
  }
  CallArgs(c, sites.At(8), game::kStageMove, {unit, body, vec});
  if ((Lo(c, kV0) & 1) != 0) {
    CallArgs(c, sites.At(9), game::kSetState, {unit, game::kSteering});
    return;
  }
  SidestepTail(c, sites.At(10), unit, body);
}

// a0 = unit, a1 = its body: heading turned by n * (turn rate / 3), a 2p step sideways (side word
// n = +40) or along the heading; a stopped move negates n and enters the target-facing sidestep.
void F_00176460(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kCurvingSidestep + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  const u32 n = R32(unit + kSide);
  const u32 turn = FloatMul(generated::FloatDiv(R32(R32(body + kParams) + kTurnStep), kThree), FloatFromInt(n));
  c.fpr[12] = FloatAdd(turn, R32(body + kBodyHeading));
  CallFrom(c, sites.At(0), game::kWrap);
  W32(body + kBodyHeading, c.fpr[0]);
  if (n != 0) {
    SidewaysStep(c, sites.At(1), body, vec, n);
  } else {
    const u32 p = R32(R32(body + kParams) + kSpeed);
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(3), game::kSine);
    const u32 si = c.fpr[0];
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(4), game::kCos);
    const u32 co = c.fpr[0];
    W32(vec + 0, FloatMul(si, FloatAdd(p, p)));
    W32(vec + 8, FloatMul(co, FloatAdd(p, p)));
  }
  CallArgs(c, sites.At(5), game::kStageMove, {unit, body, vec});
  if ((Lo(c, kV0) & 1) != 0) {
    W32(unit + kSide, 0u - R32(unit + kSide));
    CallArgs(c, sites.At(6), game::kSetState, {unit, game::kFacingSidestep});
    return;
  }
  SidestepTail(c, sites.At(7), unit, body);
}

// ============================================================================================
// Steering kind: aligned fire and weapon reload
// ============================================================================================

// a0 = unit, a1 = its body: weapon 0's attempt when the body points at the aim angles and the
// countdown is exactly 0.
void F_00176610(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kAlignedFire + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (FloatAbove(CallFloats(c, sites.Next(), game::kAngleDist, {R32(unit + kAimPitch), R32(body + kBodyPitch)}),
                 R32(kFirePitchTolerance)))
    return;
  if (FloatAbove(CallFloats(c, sites.Next(), game::kAngleDist, {R32(unit + kAimHeading), R32(body + kBodyHeading)}),
                 R32(kFireHeadingTolerance))) {
    return;
  }
  if (RS32(unit + kCountdown0) != 0) return;
  CallArgs(c, sites.Next(), game::kFireWeapon0, {unit, body});
}

// a0 = unit, a1 = its body: hover height step, then one attempt to fire weapon 0 and reload it.
void F_00176698(lifted::Context& c) { WeaponAttempt(c, game::kFireWeapon0, kCountdown0, 0, kDelay0, 5); }

// a0 = unit, a1 = its body: hover height step, then one attempt to fire weapon 1 and reload it.
void F_00176740(lifted::Context& c) { WeaponAttempt(c, 0x00176740, kCountdown1, 1, kDelay1, 15); }

// ============================================================================================
// Engaging kind: initial state, timed move, aim and fire
// ============================================================================================

// a0 = unit, a1 = its body: body routine, first fire delay, hand-over to the engagement state and
// the aiming part's motion mask cleared.
void F_001767E8(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(0x001767e8 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + kBodyRoutineWord, game::kBodyRoutine);
  W64(unit + kFlags64, R64(unit + kFlags64) & 0xffbfffffffffffffull);
  const u32 g = RandomDraw(c, sites.Next()) & 0xffffu;
  const u32 k = DrawBelow(RandomDraw(c, sites.Next()), 5);
  const u32 d = R8(R32(body + kParams) + kDelay0) + 5 * k;
  W32(unit + kCountdown0, (g * d) >> 16);
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kEngagement});
  W8(R32(body + kParts) + 6 * kPartSize + kPartMask, 0);
}

// a0 = unit, a1 = its body: one frame of the timed move (across the heading line with a side
// word, else along it after a turn toward the aim heading), the count, and the weapon step.
void F_00176DE0(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kTimedMove + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  const auto speed = [&] { return R32(R32(body + kParams) + kSpeed); };
  // The cosine or sine of the heading, called from site.
  const auto trig = [&](u32 site, u32 routine) {
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, site, routine);
    return c.fpr[0];
  };
  if (RS32(unit + kFlag) != 0) {
    const u32 co = trig(sites.At(0), game::kCos);
    W32(vec + 0, FloatMul(FloatNeg(speed()), co));
    const u32 si = trig(sites.At(1), game::kSine);
    W32(vec + 8, FloatMul(si, speed()));
  } else {
    c.fpr[12] = R32(unit + kAimHeading);
    c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
    CallArgs(c, sites.At(2), game::kTurnTo, {body + kBodyHeading});
    const u32 si = trig(sites.At(3), game::kSine);
    W32(vec + 0, FloatMul(FloatNeg(speed()), si));
    const u32 co = trig(sites.At(4), game::kCos);
    W32(vec + 8, FloatMul(FloatNeg(speed()), co));
  }
  CallArgs(c, sites.At(5), game::kStageMove, {unit, body, vec});
  const u32 left = R32(unit + kCountdown) - 1;
  W32(unit + kCountdown, left);
  if (left == 0) {
    CallArgs(c, sites.At(6), game::kSetState, {unit, game::kEngagement});
    ReleaseVoice(c, sites.At(7), unit);
  }
  CallArgs(c, sites.At(8), game::kAimFire, {unit, body});
}

// a0 = unit, a1 = its body: aim pitch sink, aiming part turn, fire countdown and, once it has run
// out, weapon 0's shot when the roll, the alignment and the line of fire allow; v0 by exit.
void F_00176F20(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kAimFire + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (FloatAbove(R32(unit + kAimPitch), kZero)) W32(unit + kAimPitch, FloatSub(R32(unit + kAimPitch), R32(kPitchSink)));
  const u32 params = R32(body + kParams);
  c.fpr[12] = R32(unit + kAimPitch);
  c.fpr[13] = R32(params + kTurnStep);
  CallArgs(c, sites.Next(), game::kTurnTo, {R32(body + kParts) + 6 * kPartSize + kPartAngle});
  const i32 n = RS32(unit + kCountdown0);
  if (n >= 1) {
    W32(unit + kCountdown0, static_cast<u32>(n - 1));
    Set(c, kV0, static_cast<u32>(n - 1));
    return;
  }
  CallArgs(c, sites.Next(), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) return;
  const u32 tolerance = R32(kAlignTolerance);
  if (FloatAbove(CallFloats(c, sites.Next(), game::kAngleDist, {R32(unit + kAimPitch), R32(body + kBodyPitch)}),
                 tolerance))
    return;
  if (FloatAbove(CallFloats(c, sites.Next(), game::kAngleDist, {R32(unit + kAimHeading), R32(body + kBodyHeading)}),
                 tolerance))
    return;
  CallArgs(c, sites.Next(), game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  Set(c, kV0, 0);
  CallArgs(c, sites.Next(), game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
  const u32 q = DrawBelow(RandomDraw(c, sites.Next()), 5);
  W32(unit + kCountdown0, R8(params + kDelay0) + 5 * q);
  Set(c, kV0, 5 * q);
}

// ============================================================================================
// Engaging kind: engagement state
// ============================================================================================

// A call from the call site whose return address is ra.
void CallAt(Context& c, u32 ra, u32 target) { CallFrom(c, ra - 8, target); }

// The voice release of the engagement state from the site with return address ra.
void ReleaseVoiceAt(Context& c, u32 ra, u32 unit) {
  const u32 slot = R8(unit + kVoice);
  if (slot >= 80) return;
  PutArgs(c, {slot, 1});
  CallAt(c, ra, game::kVoiceStop);
  W8(unit + kVoice, 80);
}

// Inside a tolerance window: d above 0 against `above`, else -d against `below`.
bool InsideWindow(u32 d, u32 above, u32 below) {
  return FloatAbove(d, kZero) ? FloatAbove(R32(above), d) : FloatAbove(R32(below), FloatNeg(d));
}

// a0 = unit, a1 = its body: measure the target; within 300 lead it, aim, and turn, hold and fire,
// run along the heading line or sidestep (side by two probes or at random) into the timed move;
// then refresh the target point and run the weapon step.
void F_001768A8(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  W32(vec + 136, c.fpr[21]);
  W32(vec + 128, c.fpr[20]);
  PutArgs(c, {unit});
  CallAt(c, 0x001768dc, game::kTargetDistance);
  const u32 d = c.fpr[0];
  W32(unit + kTargetRange, d);
  if (FloatAbove(d, k300)) return;
  PutArgs(c, {unit, body});
  c.fpr[12] = generated::FloatDiv(d, R32(kLeadDivisor));
  CallAt(c, 0x00176920, game::kLead);
  PutArgs(c, {vec, unit + kTargetPoint, body + 16});
  CallAt(c, 0x00176930, game::kVectorSub);
  c.fpr[12] = R32(vec + 0);
  c.fpr[13] = R32(vec + 8);
  CallAt(c, 0x0017693c, game::kAtan2);
  W32(unit + kAimHeading, c.fpr[0]);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(kHeadingBias));
  CallAt(c, 0x0017694c, game::kWrap);
  const u32 h = c.fpr[0];
  W32(unit + kAimHeading, h);
  c.fpr[12] = h;
  c.fpr[13] = R32(R32(unit) + kBodyHeading);
  CallAt(c, 0x00176960, game::kAngleDiff);
  const auto side_motion = [&](i32 side) {
    if (side == -1) {
      PutArgs(c, {body, 4, 300, 1});
      CallAt(c, 0x00176d00, game::kMotionKeep);
    } else if (side == 1) {
      PutArgs(c, {body, 5, 300, 1});
      CallAt(c, 0x00176d18, game::kMotionKeep);
    }
    lifted::LoopHead(c, 0x00176d1c);
    PutArgs(c, {unit, game::kTimedMove});
    CallAt(c, 0x00176d28, game::kSetState);
    ReleaseVoiceAt(c, 0x00176d44, unit);
  };
  const auto random_side = [&](u32 ra) {
    CallAt(c, ra, game::kRandom);
    return (Lo(c, kV0) & 0x8000) != 0 ? -1 : 1;
  };
  if (InsideWindow(c.fpr[0], kYawAbove, kYawBelow)) {
    lifted::LoopHead(c, 0x001769a8);
    const u32 sx = R32(vec + 0), sy = R32(vec + 4), sz = R32(vec + 8);
    const u32 sum = FloatAdd(FloatAdd(FloatMul(sx, sx), FloatMul(sy, sy)), FloatMul(sz, sz));
    u32 length = generated::FloatSqrt(sum);
    if (IsNan(length)) {
      c.fpr[12] = sum;
      CallAt(c, 0x001769e8, game::kSqrt);
      length = c.fpr[0];
    }
    c.fpr[12] = generated::FloatDiv(R32(vec + 4), length);
    CallAt(c, 0x00176a00, game::kArcSin);
    const u32 pitch = c.fpr[0];
    W32(unit + kAimPitch, pitch);
    if (FloatAbove(R32(kEngagePitchLow), pitch)) {
      W32(unit + kAimPitch, R32(kEngagePitchLow));
    } else if (FloatAbove(pitch, R32(kEngagePitchHigh))) {
      W32(unit + kAimPitch, R32(kEngagePitchHigh));
    }
    c.fpr[12] = R32(unit + kAimPitch);
    c.fpr[13] = R32(R32(unit) + kBodyPitch);
    CallAt(c, 0x00176a3c, game::kAngleDiff);
    if (!InsideWindow(c.fpr[0], kPitchAbove, kPitchBelow)) {
      lifted::LoopHead(c, 0x00176c68);
      if (R8(R32(body + kParts) + kPartMotion) != 0) {
        PutArgs(c, {body, 0, 300, 1});
        CallAt(c, 0x00176c84, game::kMotionStart);
      }
    } else {
      lifted::LoopHead(c, 0x00176a88);
      if (FloatAbove(R32(unit + kTargetRange), k200)) {
        W32(unit + kFlag, 0);
        W32(unit + kCountdown, 60);
        PutArgs(c, {body, 2, 300, 1});
        CallAt(c, 0x00176abc, game::kMotionKeep);
        ReleaseVoiceAt(c, 0x00176ad8, unit);
        PutArgs(c, {unit, game::kTimedMove});
        CallAt(c, 0x00176af0, game::kSetState);
      } else {
        c.fpr[12] = R32(unit + kAimHeading);
        c.fpr[13] = R32(R32(unit + kTarget) + kBodyHeading);
        CallAt(c, 0x00176b08, game::kAngleDist);
        bool probe = false;
        if (FloatAbove(c.fpr[0], R32(kNearSidestep))) {
          CallAt(c, 0x00176b24, game::kRandom);
          probe = (Lo(c, kV0) & 3) != 0;
        }
        if (!probe) {
          PutArgs(c, {unit, body});
          CallAt(c, 0x00176c60, game::kAimFire);
        } else {
          const u32 angle = R32(kProbeAngle), reach = R32(unit + kTargetRange);
          const auto probe_at = [&](u32 theta, u32 sine_ra, u32 cosine_ra, u32 probe_ra) {
            c.fpr[12] = theta;
            CallAt(c, sine_ra, game::kSine);
            W32(vec + 0, FloatAdd(R32(body + 16), FloatMul(reach, c.fpr[0])));
            c.fpr[12] = theta;
            CallAt(c, cosine_ra, game::kCos);
            W32(vec + 8, FloatAdd(R32(body + 24), FloatMul(reach, c.fpr[0])));
            PutArgs(c, {body, body + 16, vec});
            c.fpr[12] = kOne;
            CallAt(c, probe_ra, game::kProbe);
            return Lo(c, kV0);
          };
          const u32 q1 = probe_at(FloatSub(R32(unit + kAimHeading), angle), 0x00176b48, 0x00176b68, 0x00176b90);
          W32(unit + kFlag, q1);
          const u32 q2 = probe_at(FloatAdd(angle, R32(unit + kAimHeading)), 0x00176ba0, 0x00176bc0, 0x00176be8);
          const u32 m = R32(unit + kFlag) | (q2 << 1);
          W32(unit + kFlag, m);
          if (m == 2) {
            W32(unit + kFlag, static_cast<u32>(-1));
          } else if (m != 1) {
            W32(unit + kFlag, static_cast<u32>(random_side(0x00176c10)));
          }
          W32(unit + kCountdown, 120);
          side_motion(RS32(unit + kFlag));
        }
      }
    }
  } else {
    lifted::LoopHead(c, 0x00176c90);
    c.fpr[12] = R32(unit + kAimHeading);
    c.fpr[13] = R32(R32(unit + kTarget) + kBodyHeading);
    CallAt(c, 0x00176c9c, game::kAngleDist);
    if (FloatAbove(R32(kTurnSidestep), c.fpr[0])) {
      const i32 side = random_side(0x00176cb8);
      W32(unit + kCountdown, 120);
      W32(unit + kFlag, static_cast<u32>(side));
      side_motion(side);
    } else {
      if (R8(R32(body + kParts) + kPartMotion) != 1) {
        PutArgs(c, {body, 1, 300, 1});
        CallAt(c, 0x00176d70, game::kMotionStart);
      }
      PutArgs(c, {body + kBodyHeading});
      c.fpr[12] = R32(unit + kAimHeading);
      c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
      CallAt(c, 0x00176d84, game::kTurnTo);
      c.fpr[12] = FloatAdd(R32(body + kBodyHeading), R32(unit + kTurnRate));
      CallAt(c, 0x00176d94, game::kWrap);
      W32(body + kBodyHeading, c.fpr[0]);
    }
  }
  PutArgs(c, {unit + kTargetPoint, R32(unit + kTarget)});
  CallAt(c, 0x00176da4, game::kCentre);
  PutArgs(c, {unit, body});
  CallAt(c, 0x00176db0, game::kAimFire);
}

// ============================================================================================
// Engaging kind: leap
// ============================================================================================

// a0 = unit, a1 = its body: one frame of the leap, led by part 0's motion (take-off 10, rising
// 12, falling 13, landing); drift and the weapon step while rising or falling. With a side word
// of 0 the drift vector's x and z are not written: the move gets what that stack memory holds.
void F_00177050(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(0x00177050 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  const auto motion = [&] { return R8(R32(body + kParts) + kPartMotion); };
  const auto frame30 = [&] { return R16(R32(body + kParts) + kPartFrame) == 30; };
  const u32 m = motion();
  if (m == 10) {
    if (frame30()) {
      CallArgs(c, sites.At(0), game::kMotionStart, {body, 12, 60, 0});
      W32(unit + kVerticalStep, kMinusOne);
    }
  } else if (m == 12) {
    if (generated::FloatValue(R32(unit + kVerticalStep)) >= 0.0f) {
      CallArgs(c, sites.At(1), game::kMotionStart, {body, 13, 60, 0});
      ReleaseVoice(c, sites.At(2), unit);
    }
  } else if (m == 13) {
    if ((R64(unit + kFlags64) & 0x0300000000000000ull) != 0) {
      CallArgs(c, sites.At(3), game::kMotionStart, {body, 11, 60, 0});
      c.fpr[12] = kOne;
      CallArgs(c, sites.At(4), game::kSoundRecord, {R32(body + kParams) + kLandingSound, body + 16, 0});
    }
  } else if (frame30()) {
    CallArgs(c, sites.At(5), game::kSetState, {unit, game::kEngagement});
  }
  if (motion() - 12 >= 2) {
    Set(c, kV0, 0);
    return;
  }
  const auto speed = [&] { return R32(R32(body + kParams) + kSpeed); };
  if (RS32(unit + kFlag) != 0) {
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(6), game::kCos);
    W32(vec + 0, FloatMul(FloatMul(c.fpr[0], FloatNeg(speed())), FloatFromInt(R32(unit + kFlag))));
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(7), game::kSine);
    W32(vec + 8, FloatMul(FloatMul(c.fpr[0], speed()), FloatFromInt(R32(unit + kFlag))));
  }
  CallArgs(c, sites.At(8), game::kStageMove, {unit, body, vec});
  CallArgs(c, sites.At(9), game::kAimFire, {unit, body});
}

// ============================================================================================
// Engaging kind: jump take-off and climb
// ============================================================================================

// a0 = unit, a1 = its body: one frame of the climb: heading steered with a smoothed rate toward
// the bearing from the reference point, take-off or airborne vertical speed, drift, vertical
// step and the end count that hands over to the glide or the descent.
void F_00177238(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(0x00177238 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  const bool mode3 = RS32(game::kMissionNumber) == 3;
  const u32 x0 = mode3 ? k250 : kZero, z0 = mode3 ? k450 : kZero;
  c.fpr[12] = FloatSub(R32(body + 16), x0);
  c.fpr[13] = FloatSub(R32(body + 24), z0);
  CallFrom(c, sites.At(0), game::kAtan2);
  const u32 a = c.fpr[0];
  W32(unit + kAimHeading, a);
  c.fpr[12] = a;
  c.fpr[13] = R32(R32(unit) + kBodyHeading);
  CallFrom(c, sites.At(1), game::kAngleDiff);
  const u32 e = c.fpr[0];
  const u32 r = R32(unit + kTurnRate);
  const u32 rate = FloatAdd(FloatSub(r, FloatMul(r, R32(kRateDamping))), FloatMul(R32(kRateGain), e));
  W32(unit + kTurnRate, rate);
  c.fpr[12] = FloatAdd(R32(body + kBodyHeading), rate);
  CallFrom(c, sites.At(2), game::kWrap);
  W32(body + kBodyHeading, c.fpr[0]);
  const u32 m = R8(R32(body + kParts) + kPartMotion);
  if (m == 10) {
    W32(unit + kJumpSpeed, FloatAdd(R32(unit + kJumpSpeed), R32(kTakeOffLift)));
    CallArgs(c, sites.At(3), game::kMotionDone, {body, 10});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, sites.At(4), game::kMotionStart, {body, 12, 300, 0});
      W32(unit + kCountdown, 0);
    }
  } else {
    const i32 count = RS32(unit + kCountdown) + 1;
    W32(unit + kCountdown, static_cast<u32>(count));
    if (count >= 30) {
      W32(unit + kJumpSpeed, FloatSub(R32(unit + kJumpSpeed), R32(kClimbDrop)));
      c.fpr[12] = R32(body + kBodyHeading);
      CallFrom(c, sites.At(5), game::kSine);
      W32(vec + 0, FloatMul(R32(kClimbForward), c.fpr[0]));
      c.fpr[12] = R32(body + kBodyHeading);
      CallFrom(c, sites.At(6), game::kCos);
      W32(vec + 8, FloatMul(R32(kClimbForward), c.fpr[0]));
      CallArgs(c, sites.At(7), game::kStageMove, {unit, body, vec});
    } else {
      W32(unit + kJumpSpeed, FloatAdd(R32(unit + kJumpSpeed), R32(kClimbLift)));
    }
    ReleaseVoice(c, sites.At(8), unit);
  }
  if (RS32(unit + kFlag) != 0) {
    const auto speed = [&] { return R32(R32(body + kParams) + kSpeed); };
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(9), game::kCos);
    const u32 dx = FloatMul(FloatMul(c.fpr[0], speed()), FloatFromInt(R32(unit + kFlag)));
    W32(body + 16, FloatSub(R32(body + 16), dx));
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(10), game::kSine);
    const u32 dz = FloatMul(FloatMul(c.fpr[0], speed()), FloatFromInt(R32(unit + kFlag)));
    W32(body + 24, FloatAdd(R32(body + 24), dz));
  }
  W32(body + kBodyY, FloatSub(R32(body + kBodyY), FloatMul(R32(unit + kJumpSpeed), R32(kClimbFactor))));
  W32(vec + 0, kZero);
  W32(vec + 8, kZero);
  CallArgs(c, sites.At(11), game::kStageMove, {unit, body, vec});
  const u32 n = R32(unit + kCountdown) + 1;
  W32(unit + kCountdown, n);
  if (n != 40) return;
  CallArgs(c, sites.At(12), game::kTargetDistance, {unit});
  W32(unit + kTargetRange, c.fpr[0]);
  if (RS32(unit + kFlag) != 0) {
    CallArgs(c, sites.At(13), game::kMotionStart, {body, 13, 300, 0});
    CallArgs(c, sites.At(14), game::kSetState, {unit, game::kDescent});
  } else {
    CallArgs(c, sites.At(15), game::kSetState, {unit, game::kGlide});
  }
  W32(unit + kJumpSpeed, kHalf);
  ReleaseVoice(c, sites.At(16), unit);
}

// ============================================================================================
// Engaging kind: jump glide, descent and landing
// ============================================================================================

// a0 = unit, a1 = its body: one frame of the glide along the heading with the weapon step; at the
// end of the count motion 13, vertical speed 0.5 and the descent.
void F_00177520(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kGlide + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  c.fpr[12] = R32(body + kBodyHeading);
  CallFrom(c, sites.At(0), game::kSine);
  W32(vec + 0, FloatMul(c.fpr[0], R32(kGlideSpeed)));
  c.fpr[12] = R32(body + kBodyHeading);
  CallFrom(c, sites.At(1), game::kCos);
  W32(vec + 8, FloatMul(c.fpr[0], R32(kGlideSpeed)));
  CallArgs(c, sites.At(2), game::kStageMove, {unit, body, vec});
  const u32 left = R32(unit + kCountdown) - 1;
  W32(unit + kCountdown, left);
  if (left == 0) {
    CallArgs(c, sites.At(3), game::kMotionStart, {body, 13, 300, 0});
    W32(unit + kJumpSpeed, kHalf);
    CallArgs(c, sites.At(4), game::kSetState, {unit, game::kDescent});
    CallArgs(c, sites.At(5), game::kVoiceStop, {R8(unit + kVoice), 1});
  }
  CallArgs(c, sites.At(6), game::kAimFire, {unit, body});
}

// a0 = unit, a1 = its body: one frame of the descent (body routine reinstalled, vertical speed
// raised, y stepped, sideways drift, move); on reaching the landing level motion 11 and the wait.
void F_001775F0(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kDescent + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  W32(unit + kBodyRoutineWord, game::kBodyRoutine);
  W32(unit + kJumpSpeed, FloatAdd(R32(unit + kJumpSpeed), R32(kFallAccel)));
  const auto speed = [&] { return R32(R32(body + kParams) + kSpeed); };
  if (RS32(unit + kFlag) != 0) {
    const u32 n = FloatNeg(speed());
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(0), game::kCos);
    W32(vec + 0, FloatMul(FloatMul(c.fpr[0], n), FloatFromInt(R32(unit + kFlag))));
    c.fpr[12] = R32(body + kBodyHeading);
    CallFrom(c, sites.At(1), game::kSine);
    W32(vec + 8, FloatMul(FloatMul(c.fpr[0], speed()), FloatFromInt(R32(unit + kFlag))));
  } else {
    W32(vec + 0, kZero);
    W32(vec + 8, kZero);
  }
  W32(body + kBodyY, FloatAdd(R32(body + kBodyY), FloatMul(R32(kFallFactor), R32(unit + kJumpSpeed))));
  CallArgs(c, sites.At(2), game::kStageMove, {unit, body, vec});
  if (!FloatAbove(R32(kLandingMargin), FloatSub(R32(unit + kLandingY), R32(body + kBodyY)))) return;
  W64(unit + kFlags64, R64(unit + kFlags64) & 0xffbfffffffffffffull);
  CallArgs(c, sites.At(3), game::kMotionStart, {body, 11, 60, 0});
  CallArgs(c, sites.At(4), game::kSetState, {unit, game::kLandingWait});
}

// a0 = unit, a1 = its body: back to the engagement state once motion 11 has finished.
void F_00177748(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kLandingWait + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, sites.Next(), game::kMotionDone, {body, 11});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kEngagement});
}

// ============================================================================================
// Target-choosing kind: randomised initial state
// ============================================================================================

// a0 = unit, a1 = its body: mode flags, body routine, random fire delay, move countdown, side
// word and first state with its motion; the aiming parts' masks and +28 cleared.
void F_00177790(lifted::Context& c) {
  Frame frame(c, 80);
  CallSites sites(0x00177790 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (RS32(game::kMissionNumber) == 4) {
    const u32 own = R32(unit);
    W64(unit + kFlags64, (R64(unit + kFlags64) & 0xffcfffffffffffffull) | 0x0010000000000000ull);
    W16(own + kBodyFlags, R16(own + kBodyFlags) | 1);
  }
  W32(unit + kBodyRoutineWord, game::kBodyRoutine);
  W64(unit + kFlags64, R64(unit + kFlags64) & 0xffbfffffffffffffull);
  const u32 r1 = RandomDraw(c, sites.At(0));
  const u32 r2 = RandomDraw(c, sites.At(1));
  W32(unit + kCountdown0, DrawBelow(r1, R8(R32(body + kParams) + kDelay0) + 5 * DrawBelow(r2, 5)));
  const u32 r3 = RandomDraw(c, sites.At(2));
  const u32 r4 = RandomDraw(c, sites.At(3));
  W32(unit + kCountdown, DrawBelow(r3, 300 + 36 * DrawBelow(r4, 5)));
  const u32 r5 = RandomDraw(c, sites.At(4));
  W32(unit + kFlag, 2 - ((r5 >> 14) & 3));
  const u32 r6 = RandomDraw(c, sites.At(5));
  const i32 mode = RS32(game::kMissionNumber);
  if ((r6 & 0x8000) == 0) {
    CallArgs(c, sites.At(6), game::kMotionStart, {body, 1, 300, 1});
    CallArgs(c, sites.At(7), game::kSetState, {unit, game::kWalkPlan});
  } else if (mode == 4) {
    W32(unit + kLandingY, R32(body + kBodyHeading));
    CallArgs(c, sites.At(8), game::kMotionStart, {body, 1, 300, 1});
    CallArgs(c, sites.At(9), game::kSetState, {unit, game::kWander});
  } else {
    const i32 side = RS32(unit + kFlag);
    const u32 motion = side == 0 ? 3u : side == -1 ? 4u : side == 1 ? 5u : 0u;
    if (motion != 0) CallArgs(c, sites.At(10), game::kMotionKeep, {body, motion, 300, 1});
    CallArgs(c, sites.At(11), game::kSetState, {unit, game::kAimAndFireState});
  }
  W8(R32(body + kParts) + 12 * kPartSize + kPartMask, 0);
  W8(R32(body + kParts) + 13 * kPartSize + kPartMask, 0);
  W32(unit + kBurst, 0);
  Set(c, kV0, R32(body + kParts));
}

// ============================================================================================
// Target-choosing kind: target choice, aim and fire
// ============================================================================================

// a0 = unit, a1 = its body: the target chosen by game mode (in mode 4 the best of unit records 4
// to 10, else player 1's machine), the body and the two aiming parts turned toward it, the fire
// countdown and weapon 0's shot when aligned and the roll succeeds; v0 by exit.
void F_001779D8(lifted::Context& c) {
  Frame frame(c, 128);
  CallSites sites(game::kTrack + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 vec = frame.Sp();
  W32(vec + 96, c.fpr[20]);
  W32(vec + 100, c.fpr[21]);
  W32(vec + 104, c.fpr[22]);
  W32(vec + 108, c.fpr[23]);
  // The heading of the offset at vec and its wrap with the offset at offset added, from first and
  // first + 8.
  const auto heading_of_offset = [&](u32 first, u32 offset) {
    c.fpr[12] = R32(vec + 0);
    c.fpr[13] = R32(vec + 8);
    CallFrom(c, first, game::kAtan2);
    const u32 h = c.fpr[0];
    c.fpr[12] = FloatAdd(h, R32(offset));
    CallFrom(c, first + 8, game::kWrap);
    return std::pair<u32, u32>{h, c.fpr[0]};
  };
  if (RS32(game::kMissionNumber) == 4) {
    W32(unit + kSide, 0);
    W32(unit + kBestYaw, kTwoTo31);
    W32(unit + kBestRange, kTwoTo31);
    for (u32 cand = game::kAnchor; cand <= kCandidatesEnd; cand += 384) {
      lifted::LoopHead(c, 0x00177a48);
      if (RS8(cand + 90) < 0) continue;
      if ((R64(cand + kFlags64) & 0x000c000000000000ull) != 0x000c000000000000ull) continue;
      CallArgs(c, sites.At(0), game::kVectorSub, {vec, R32(cand) + 16, body + 16});
      const u32 vx = R32(vec + 0), vz = R32(vec + 8);
      const u32 d = FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz));
      if (FloatAbove(d, R32(kSearchRange))) continue;
      const u32 y1 = heading_of_offset(sites.At(1), kSearchHeadingOffset).second;
      c.fpr[12] = y1;
      c.fpr[13] = R32(body + kBodyHeading);
      CallFrom(c, sites.At(3), game::kAngleDist);
      const u32 a = c.fpr[0];
      const u32 best = R32(unit + kBestRange);
      bool take = false;
      if (FloatAbove(best, d)) {
        if (FloatAbove(R32(unit + kBestYaw), a)) {
          take = true;
        } else {
          lifted::LoopHead(c, 0x00177af8);
        }
      }
      if (!take && FloatAbove(FloatAdd(best, best), d)) {
        if (FloatAbove(generated::FloatDiv(R32(unit + kBestYaw), kOneAndHalf), a)) {
          take = true;
        } else {
          lifted::LoopHead(c, 0x00177b28);
        }
      }
      if (take) {
        lifted::LoopHead(c, 0x00177b5c);
      } else if (FloatAbove(FloatMul(best, kHalf), d) && FloatAbove(FloatMul(kOneAndHalf, R32(unit + kBestYaw)), a)) {
        take = true;
      }
      if (!take) continue;
      const auto [h2, y2] = heading_of_offset(sites.At(4), kSearchHeadingOffset);
      W32(unit + kAimHeading, h2);
      W32(unit + kAimHeading, y2);
      const u32 vy = R32(vec + 4);
      const u32 sum = FloatAdd(FloatAdd(FloatMul(R32(vec + 0), R32(vec + 0)), FloatMul(vy, vy)),
                               FloatMul(R32(vec + 8), R32(vec + 8)));
      u32 length = generated::FloatSqrt(sum);
      if (IsNan(length)) {
        c.fpr[12] = sum;
        CallFrom(c, sites.At(6), game::kSqrt);
        length = c.fpr[0];
      }
      c.fpr[12] = generated::FloatDiv(R32(vec + 4), length);
      CallFrom(c, sites.At(7), game::kArcSin);
      W32(unit + kAimPitch, c.fpr[0]);
      W32(unit + kBestYaw, a);
      W32(unit + kBestRange, d);
      W32(unit + kSide, R32(cand));
    }
  } else {
    CallArgs(c, sites.At(8), game::kVectorSub, {vec, R32(game::kPlayerBody) + 16, body + 16});
    const auto [h, y] = heading_of_offset(sites.At(9), kMachineHeadingOffset);
    W32(unit + kAimHeading, h);
    W32(unit + kAimHeading, y);
    W32(unit + kSide, R32(game::kPlayerBody));
  }
  if (R32(unit + kSide) == 0) {
    Set(c, kV0, 0);
    return;
  }
  c.fpr[12] = R32(unit + kAimHeading);
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallArgs(c, sites.At(11), game::kTurnTo, {body + kBodyHeading});
  W32(unit + kTarget, R32(unit + kSide));
  u32 pitch = R32(unit + kAimPitch);
  if (FloatAbove(R32(kPartPitchLow), pitch)) {
    pitch = R32(kPartPitchLow);
  } else if (FloatAbove(pitch, R32(kPartPitchHigh))) {
    pitch = R32(kPartPitchHigh);
  }
  // The two aiming parts' turns, two calls of their own.
  const u32 part_sites[] = {sites.At(12), sites.At(13)};
  for (u32 k = 0; k < 2; ++k) {
    c.fpr[12] = pitch;
    c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
    CallArgs(c, part_sites[k], game::kTurnTo, {R32(body + kParts) + (12 + k) * kPartSize + kPartAngle});
  }
  const i32 n = RS32(unit + kCountdown0);
  if (n != 0) {
    W32(unit + kCountdown0, static_cast<u32>(n - 1));
    Set(c, kV0, static_cast<u32>(n - 1));
    return;
  }
  if (!FloatAbove(R32(kShotPitchTolerance),
                  CallFloats(c, sites.At(14), game::kAngleDist, {R32(unit + kAimPitch), R32(body + kBodyPitch)})))
    return;
  if (!FloatAbove(R32(kShotYawTolerance),
                  CallFloats(c, sites.At(15), game::kAngleDist, {R32(unit + kAimHeading), R32(body + kBodyHeading)}))) {
    return;
  }
  CallArgs(c, sites.At(16), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, sites.At(17), game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
  const u32 q = DrawBelow(RandomDraw(c, sites.At(18)), 5);
  W32(unit + kCountdown0, R8(R32(body + kParams) + kDelay0) + 5 * q);
  Set(c, kV0, 5 * q);
}

// ============================================================================================
// Steering state routine (per-instruction form)
// ============================================================================================

// The routine jumps through the side table 0x434150 and the case table 0x434170, both of its own
// code addresses, so it is written in the per-instruction form: its blocks are the stretches
// between the addresses named below, each charged one unit per guest instruction from where it
// is entered (lifted::ChargeStretch); a table word inside a stretch enters it there and runs its
// step from the start. A table word outside the routine is a jump into another function.
namespace {

constexpr u32 kProbes = 0x001752c0, kSideOne = 0x00175410, kSideTwo = 0x00175428, kSideThree = 0x00175444,
              kSideFour = 0x0017544c, kSideFive = 0x0017546c, kSideSix = 0x00175478, kSideDefault = 0x00175484,
              kTurnSide = 0x001754a8, kStraightSide = 0x001754f8, kSighted = 0x00175540, kSecondProbes = 0x0017573c,
              kCaseJump = 0x00175890, kCaseOne = 0x00175894, kCaseTwo = 0x001758b0, kCaseThree = 0x001758c8,
              kCaseFour = 0x001758d0, kCaseFive = 0x001758f0, kCaseSix = 0x001758fc, kCaseDefault = 0x00175908,
              kCaseMotion = 0x0017592c, kEvade = 0x001759b4, kEvadeSidestep = 0x001759e8, kPitchBlock = 0x00175b68,
              kPitchLoaded = 0x00175b6c, kYawBlock = 0x00175c0c, kYawLoaded = 0x00175c10,
              kYawSidestep = 0x00175c4c, kTail = 0x00175db8, kTailCentre = 0x00175dc0, kTailLoaded = 0x00175dc4,
              kEpilogue = 0x00175df8, kEpilogueNoRa = 0x00175dfc;

// The named addresses; each stretch runs to the next one.
bool SteerNamed(u32 t) {
  switch (t) {
    case game::kSteering: case kProbes: case kSideOne: case kSideTwo: case kSideThree: case kSideFour: case kSideFive:
    case kSideSix: case kSideDefault: case kTurnSide: case kStraightSide: case kSighted: case kSecondProbes:
    case kCaseJump: case kCaseOne: case kCaseTwo: case kCaseThree: case kCaseFour: case kCaseFive: case kCaseSix:
    case kCaseDefault: case kCaseMotion: case kEvade: case kEvadeSidestep: case kPitchBlock: case kPitchLoaded:
    case kYawBlock: case kYawLoaded: case kYawSidestep: case kTail: case kTailCentre: case kTailLoaded:
    case kEpilogue: case kEpilogueNoRa: case game::kStraightRunState:
      return true;
    default:
      return false;
  }
}

u32 SteerNext(u32 t) {
  u32 next = t + 4;
  while (next < game::kStraightRunState && !SteerNamed(next)) next += 4;
  return next;
}

// Guest data of the routine.
constexpr u32 kSideTable = 0x00434150, kCaseTable = 0x00434170;
constexpr u32 kHomeOffset = 0x0043ea28, kFirstSideAngle = 0x0043ea2c, kSideHeading = 0x0043ea30;
constexpr u32 kSteerLeadDivisor = 0x0043ea34, kSteerAimOffset = 0x0043ea38, kSteerHeadingAbove = 0x0043ea3c,
              kSteerHeadingBelow = 0x0043ea40, kSteerPitchLow = 0x0043ea44, kSteerPitchHigh = 0x0043ea48,
              kSteerPitchAbove = 0x0043ea4c, kSteerPitchBelow = 0x0043ea50, kSecondSideAngle = 0x0043ea54,
              kSecondThirdOffset = 0x0043ea58;
constexpr u32 kEvadeWindow = 0x0043ea5c, kEvadeAngle = 0x0043ea60, kPitchDecay = 0x0043ea64, kPitchGain = 0x0043ea68,
              kPitchUpper = 0x0043ea6c, kPitchDown = 0x0043ea70, kPitchLower = 0x0043ea74, kPitchUp = 0x0043ea78,
              kYawDecay = 0x0043ea7c, kYawGain = 0x0043ea80, kYawAngle = 0x0043ea84;
constexpr u32 kPitchRate = 60, kHomeX = 128, kHomeZ = 136;
constexpr u32 k50 = 0x42480000;

// Saved-register slots of the 160-byte frame; the scratch vector lies at its base.
constexpr u32 kSteerFrame = 160;
constexpr unsigned kSavedGpr[] = {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kS3, lifted::kS4, lifted::kS5};

// One probe line from the body at angle theta, length d: the end point body + sign * d * (sin,
// cos) into the x and z of vec (sine first); v0 of the line test. Its three calls at first,
// first + 8 and first + 16.
u32 ProbeLine(Context& c, u32 first, u32 body, u32 vec, u32 theta, u32 d, bool add) {
  c.fpr[12] = theta;
  CallFrom(c, first, game::kSine);
  const u32 si = c.fpr[0];
  c.fpr[12] = theta;
  CallFrom(c, first + 8, game::kCos);
  const u32 co = c.fpr[0];
  const u32 x = R32(body + 16), z = R32(body + 24);
  W32(vec + 0, add ? FloatAdd(x, FloatMul(d, si)) : FloatSub(x, FloatMul(d, si)));
  W32(vec + 8, add ? FloatAdd(z, FloatMul(d, co)) : FloatSub(z, FloatMul(d, co)));
  c.fpr[12] = kOne;
  CallArgs(c, first + 16, game::kProbe, {body, body + 16, vec});
  return Lo(c, kV0);
}

// Three probes at h - a, h + a, h + third, collected into rec +40 bit by bit; the mask. Their nine
// calls stand at first, first + 8, ... first + 64.
u32 ProbeMask(Context& c, u32 first, u32 unit, u32 body, u32 vec, u32 a, u32 third, bool add, bool third_is_h) {
  const u32 h = R32(unit + kAimHeading), d = R32(unit + kTargetRange);
  W32(unit + kSide, ProbeLine(c, first, body, vec, FloatSub(h, a), d, add));
  const u32 b2 = ProbeLine(c, first + 24, body, vec, FloatAdd(h, a), d, add);
  W32(unit + kSide, b2 << 1 | R32(unit + kSide));
  const u32 b3 = ProbeLine(c, first + 48, body, vec, third_is_h ? h : FloatAdd(h, third), d, add);
  const u32 m = b3 << 2 | R32(unit + kSide);
  W32(unit + kSide, m);
  return m;
}

}  // namespace

// a0 = unit, a1 = its body: one frame of the steering kind (return home, unsighted probes and
// side choice, or the sighted aim with its side cases, evade check and smoothing blocks), then
// the common tail.
void F_00175150(lifted::Context& c) {
  StretchEntry entry;
  const u64 entry_sp = c.gpr[lifted::kSp], entry_ra = c.gpr[lifted::kRa];
  const u32 sp = OpenFrame(c, kSteerFrame);
  const u32 vec = sp;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  u32 at = game::kSteering;
  const auto charge = [&](u32 from) { entry.Charge(c, from, SteerNext(from)); };
  const auto mode = [] { return RS32(game::kMissionNumber); };
  for (;;) {
    // The calls written in a stretch stand at its own address + 8, + 16, ... (At), in the order of
    // its text.
    CallSites sites(at + 8);
    switch (at) {
      case game::kSteering: {
        charge(at);
        for (unsigned k = 0; k < 6; ++k) W64(sp + 16 + 16 * k, c.gpr[kSavedGpr[k]]);
        W64(sp + 112, c.gpr[lifted::kRa]);
        W32(sp + 128, c.fpr[20]);
        W32(sp + 136, c.fpr[21]);
        W32(sp + 144, c.fpr[22]);
        Set(c, lifted::kS2, unit);
        Set(c, lifted::kS3, body);
        CallArgs(c, sites.At(0), game::kTargetDistance, {unit});
        W32(unit + kTargetRange, c.fpr[0]);
        const u32 dist = c.fpr[0];
        if (mode() == 30 && FloatAbove(kMinus100, R32(body + kBodyY))) W32(body + kBodyY, kMinus100);
        if (R16(unit + kNumber) == 27 && FloatAbove(dist, k300)) {
          const u32 dx = FloatSub(R32(unit + kHomeX), R32(body + 16));
          const u32 dz = FloatSub(R32(unit + kHomeZ), R32(body + 24));
          W32(vec + 0, dx);
          W32(vec + 8, dz);
          const u32 p = R32(R32(body + kParams) + kSpeed);
          if (FloatAbove(FloatMul(p, p), FloatAdd(FloatMul(dz, dz), FloatMul(dx, dx)))) {
            c.gpr[lifted::kRa] = R64(sp + 112);
            at = kEpilogueNoRa;
            continue;
          }
          c.fpr[12] = dx;
          c.fpr[13] = dz;
          CallFrom(c, sites.At(1), game::kAtan2);
          W32(unit + kAimHeading, c.fpr[0]);
          c.fpr[12] = FloatAdd(c.fpr[0], R32(kHomeOffset));
          CallFrom(c, sites.At(2), game::kWrap);
          W32(unit + kAimHeading, c.fpr[0]);
          c.fpr[12] = R32(unit + kAimHeading);
          c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
          CallArgs(c, sites.At(3), game::kTurnTo, {body + kBodyHeading});
          const u32 speed = R32(R32(body + kParams) + kSpeed);
          c.fpr[12] = R32(body + kBodyHeading);
          CallFrom(c, sites.At(4), game::kSine);
          W32(vec + 0, FloatMul(c.fpr[0], FloatNeg(speed)));
          c.fpr[12] = R32(body + kBodyHeading);
          CallFrom(c, sites.At(5), game::kCos);
          W32(vec + 8, FloatMul(c.fpr[0], FloatNeg(speed)));
          CallArgs(c, sites.At(6), game::kStageMove, {unit, body, vec});
          c.gpr[lifted::kRa] = R64(sp + 112);
          at = kEpilogueNoRa;
          continue;
        }
        if (R32(unit + kFlag) != 0) {
          c.fpr[0] = dist;
          at = kSighted;
          continue;
        }
        at = kProbes;
        continue;
      }
      case kProbes: {
        charge(at);
        Set(c, lifted::kS0, body + 16);
        c.fpr[20] = R32(kFirstSideAngle);
        c.fpr[21] = kOne;
        const u32 m = ProbeMask(c, sites.At(0), unit, body, vec, c.fpr[20], 0, false, true);
        if (m - 1 < 6) {
          const u32 target = R32(kSideTable + 4 * (m - 1));
          if (!entry.Jump(target, game::kSteering, game::kStraightRunState, SteerNamed, at)) {
            lifted::TailCall(c, target);
            break;
          }
        } else {
          at = kSideDefault;
        }
        continue;
      }
      case kSideOne:
        charge(at);
        W32(unit + kSide, (RandomDraw(c, sites.At(0)) & 0xffffu) >> 15);
        at = kTurnSide;
        continue;
      case kSideTwo:
        charge(at);
        W32(unit + kSide, 0u - ((RandomDraw(c, sites.At(0)) & 0xffffu) >> 15));
        at = kTurnSide;
        continue;
      case kSideThree:
        charge(at);
        W32(unit + kSide, 0);
        at = kTurnSide;
        continue;
      case kSideFour:
        charge(at);
        W32(unit + kSide, 1u - ((RandomDraw(c, sites.At(0)) >> 14) & 2u));
        at = kTurnSide;
        continue;
      case kSideFive:
        charge(at);
        W32(unit + kSide, 1);
        at = kTurnSide;
        continue;
      case kSideSix:
        charge(at);
        W32(unit + kSide, 0xffffffffu);
        at = kTurnSide;
        continue;
      case kSideDefault: {
        charge(at);
        const u32 r = RandomDraw(c, sites.At(0)) & 0xffffu;
        W32(unit + kSide, 1u - ((r + (r << 1)) >> 16));
        at = kTurnSide;
        continue;
      }
      case kTurnSide: {
        charge(at);
        const i32 s = RS32(unit + kSide);
        if (s == 0) {
          at = kStraightSide;
          continue;
        }
        Set(c, lifted::kS5, unit + kTargetPoint);
        CallArgs(c, sites.At(0), game::kSetState, {unit, game::kTurnManoeuvre});
        CallArgs(c, sites.At(1), game::kMotionStart, {body, 1, 300, 1});
        W32(unit + kGoalHeading,
            FloatAdd(R32(unit + kAimHeading), FloatMul(FloatFromInt(static_cast<u32>(s)), R32(kSideHeading))));
        at = kTailCentre;
        continue;
      }
      case kStraightSide: {
        charge(at);
        const u32 n = mode() == 2 ? 90 : 180;
        Set(c, lifted::kS5, unit + kTargetPoint);
        W32(unit + kCountdown, n);
        CallArgs(c, sites.At(0), game::kSetState, {unit, game::kStraightRunState});
        CallArgs(c, sites.At(1), game::kMotionKeep, {body, 2, 300, 1});
        at = kTailCentre;
        continue;
      }
      case kSighted: {
        charge(at);
        const u32 dist = c.fpr[0];
        Set(c, lifted::kS0, unit + kTargetPoint);
        Set(c, lifted::kS5, unit + kTargetPoint);
        Set(c, lifted::kS1, body + 16);
        Set(c, lifted::kS4, body + 16);
        c.fpr[12] = generated::FloatDiv(dist, R32(kSteerLeadDivisor));
        CallArgs(c, sites.At(0), game::kLead, {unit});
        CallArgs(c, sites.At(1), game::kVectorSub, {vec, unit + kTargetPoint, body + 16});
        c.fpr[12] = R32(vec + 0);
        c.fpr[13] = R32(vec + 8);
        CallFrom(c, sites.At(2), game::kAtan2);
        W32(unit + kAimHeading, c.fpr[0]);
        c.fpr[12] = FloatAdd(R32(kSteerAimOffset), c.fpr[0]);
        CallFrom(c, sites.At(3), game::kWrap);
        W32(unit + kAimHeading, c.fpr[0]);
        c.fpr[12] = R32(unit + kAimHeading);
        c.fpr[13] = R32(R32(unit) + kBodyHeading);
        CallFrom(c, sites.At(4), game::kAngleDiff);
        const u32 d1 = c.fpr[0];
        const bool heading = FloatAbove(d1, kZero) ? FloatAbove(R32(kSteerHeadingAbove), d1)
                                              : FloatAbove(R32(kSteerHeadingBelow), FloatNeg(d1));
        if (!heading) {
          c.fpr[2] = d1;
          at = kYawBlock;
          continue;
        }
        const u32 dx = R32(vec + 0), dy = R32(vec + 4), dz = R32(vec + 8);
        const u32 squared = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
        u32 length = generated::FloatSqrt(squared);
        if (IsNan(length)) {
          c.fpr[12] = squared;
          CallFrom(c, sites.At(5), game::kSqrt);
          length = c.fpr[0];
        }
        c.fpr[12] = generated::FloatDiv(dy, length);
        CallFrom(c, sites.At(6), game::kArcSin);
        const u32 e = c.fpr[0];
        W32(unit + kAimPitch, e);
        if (FloatAbove(R32(kSteerPitchLow), e)) {
          W32(unit + kAimPitch, R32(kSteerPitchLow));
        } else if (FloatAbove(e, R32(kSteerPitchHigh))) {
          W32(unit + kAimPitch, R32(kSteerPitchHigh));
        }
        c.fpr[12] = R32(unit + kAimPitch);
        c.fpr[13] = R32(R32(unit) + kBodyPitch);
        CallFrom(c, sites.At(7), game::kAngleDiff);
        const u32 d2 = c.fpr[0];
        const bool pitch = FloatAbove(d2, kZero) ? FloatAbove(R32(kSteerPitchAbove), d2)
                                            : FloatAbove(R32(kSteerPitchBelow), FloatNeg(d2));
        if (!pitch) {
          c.fpr[3] = d2;
          Set(c, kV1, R32(game::kMissionNumber));
          at = kPitchBlock;
          continue;
        }
        W32(unit + kPitchRate, kZero);
        if (mode() == 34 && FloatAbove(dist, k200)) {
          W32(unit + kSide, 0);
          W32(unit + kCountdown, 90);
          CallArgs(c, sites.At(8), game::kSetState, {unit, game::kFacingSidestep});
          Set(c, kA0, unit);
          at = kTail;
          continue;
        }
        if (!FloatAbove(k50, dist) && RS32(unit + kCountdown0) <= 0) {
          Set(c, kV0, R32(unit + kTarget));
          at = kEvade;
          continue;
        }
        at = kSecondProbes;
        continue;
      }
      case kSecondProbes: {
        charge(at);
        c.fpr[20] = R32(kSecondSideAngle);
        c.fpr[21] = kOne;
        c.fpr[22] = R32(kSecondThirdOffset);
        const u32 m = ProbeMask(c, sites.At(0), unit, body, vec, c.fpr[20], c.fpr[22], true, false);
        if (m - 1 < 6) {
          const u32 target = R32(kCaseTable + 4 * (m - 1));
          if (!entry.Jump(target, game::kSteering, game::kStraightRunState, SteerNamed, at)) {
            lifted::TailCall(c, target);
            break;
          }
        } else {
          at = kCaseDefault;
        }
        continue;
      }
      case kCaseJump:
        // The jump's delay slot, entered directly: nothing to do, and on into the first case.
        charge(at);
        at = kCaseOne;
        continue;
      case kCaseOne:
        charge(at);
        W32(unit + kSide, 0u - ((RandomDraw(c, sites.At(0)) & 0xffffu) >> 15));
        at = kCaseMotion;
        continue;
      case kCaseTwo:
        charge(at);
        W32(unit + kSide, (RandomDraw(c, sites.At(0)) & 0xffffu) >> 15);
        at = kCaseMotion;
        continue;
      case kCaseThree:
        charge(at);
        W32(unit + kSide, 0);
        at = kCaseMotion;
        continue;
      case kCaseFour:
        charge(at);
        W32(unit + kSide, 1u - ((RandomDraw(c, sites.At(0)) >> 14) & 2u));
        at = kCaseMotion;
        continue;
      case kCaseFive:
        charge(at);
        W32(unit + kSide, 0xffffffffu);
        at = kCaseMotion;
        continue;
      case kCaseSix:
        charge(at);
        W32(unit + kSide, 1);
        at = kCaseMotion;
        continue;
      case kCaseDefault: {
        charge(at);
        const u32 r = RandomDraw(c, sites.At(0)) & 0xffffu;
        W32(unit + kSide, 1u - ((r + (r << 1)) >> 16));
        at = kCaseMotion;
        continue;
      }
      case kCaseMotion: {
        charge(at);
        const i32 s = RS32(unit + kSide);
        if (s == 0) {
          CallArgs(c, sites.At(0), game::kMotionStart, {body, 3, 300, 1});
        } else if (s == -1) {
          CallArgs(c, sites.At(1), game::kMotionStart, {body, 4, 300, 1});
        } else if (s == 1) {
          CallArgs(c, sites.At(2), game::kMotionStart, {body, 5, 300, 1});
        }
        W32(unit + kCountdown, mode() == 2 ? 60 : 120);
        CallArgs(c, sites.At(3), game::kSetState, {unit, game::kCurvingSidestep});
        Set(c, kA0, unit);
        at = kTail;
        continue;
      }
      case kEvade: {
        charge(at);
        const u32 target = Lo(c, kV0);
        const u32 d =
            CallFloats(c, sites.At(0), game::kAngleDist, {R32(unit + kAimHeading), R32(target + kBodyHeading)});
        Set(c, kA0, unit);
        at = kTail;
        if (!FloatAbove(R32(kEvadeWindow), d)) continue;
        if ((RandomDraw(c, sites.At(1)) & 3u) != 0) continue;
        c.fpr[20] = R32(kEvadeAngle);
        at = kEvadeSidestep;
        continue;
      }
      case kEvadeSidestep:
      case kYawSidestep: {
        charge(at);
        Set(c, lifted::kS0, 1);
        c.fpr[21] = kOne;
        const u32 h = R32(unit + kAimHeading), d = R32(unit + kTargetRange), a = c.fpr[20];
        W32(unit + kSide, ProbeLine(c, sites.At(0), body, vec, FloatSub(h, a), d, true));
        const u32 b2 = ProbeLine(c, sites.At(3), body, vec, FloatAdd(h, a), d, true);
        const u32 m = R32(unit + kSide) | b2 << 1;
        W32(unit + kSide, m);
        if (m == 2) {
          W32(unit + kSide, 0xffffffffu);
        } else if (m != 1) {
          W32(unit + kSide, 1u - ((RandomDraw(c, sites.At(6)) >> 14) & 2u));
        }
        const i32 s = RS32(unit + kSide);
        if (s == -1) {
          CallArgs(c, sites.At(7), game::kMotionStart, {body, 4, 300, 1});
        } else if (s == 1) {
          CallArgs(c, sites.At(8), game::kMotionStart, {body, 5, 300, 1});
        }
        W32(unit + kCountdown, mode() == 2 ? 90 : 180);
        CallArgs(c, sites.At(9), game::kSetState, {unit, game::kFacingSidestep});
        Set(c, kA0, unit);
        at = kTail;
        continue;
      }
      case kPitchBlock:
        charge(at);
        c.fpr[0] = R32(unit + kPitchRate);
        at = kPitchLoaded;
        [[fallthrough]];
      case kPitchLoaded: {
        charge(kPitchLoaded);
        const u32 q = c.fpr[0];
        const u32 decay = FloatMul(q, R32(kPitchDecay)), gain = FloatMul(R32(kPitchGain), c.fpr[3]);
        const u32 q2 = FloatAdd(FloatSub(q, decay), gain);
        W32(unit + kPitchRate, q2);
        u32 x = FloatAdd(q2, R32(body + kBodyPitch));
        W32(body + kBodyPitch, x);
        // The two wrap loops lie inside this stretch and their heads are not named: each further
        // pass is charged one unit at the stretch's first address.
        if (FloatAbove(x, R32(kPitchUpper))) {
          for (bool again = false; !again || FloatAbove(x, R32(kPitchUpper)); again = true) {
            if (again) lifted::LoopHead(c, kPitchLoaded);
            x = FloatSub(x, R32(kPitchDown));
          }
          W32(body + kBodyPitch, x);
        }
        x = R32(body + kBodyPitch);
        if (FloatAbove(R32(kPitchLower), x)) {
          for (bool again = false; !again || FloatAbove(R32(kPitchLower), x); again = true) {
            if (again) lifted::LoopHead(c, kPitchLoaded);
            x = FloatAdd(x, R32(kPitchUp));
            W32(body + kBodyPitch, x);
          }
        }
        Set(c, kA0, unit);
        at = kTail;
        continue;
      }
      case kYawBlock:
        charge(at);
        c.fpr[12] = R32(unit + kGoalHeading);
        [[fallthrough]];
      case kYawLoaded: {
        charge(kYawLoaded);
        const u32 y = c.fpr[12];
        const u32 y2 = FloatAdd(FloatSub(y, FloatMul(R32(kYawDecay), y)), FloatMul(R32(kYawGain), c.fpr[2]));
        W32(unit + kGoalHeading, y2);
        c.fpr[12] = FloatAdd(R32(body + kBodyHeading), y2);
        // This stretch's first call, also when the yaw block before it ran.
        CallFrom(c, kYawLoaded + 8, game::kWrap);
        W32(body + kBodyHeading, c.fpr[0]);
        c.fpr[20] = R32(kYawAngle);
        at = kYawSidestep;
        continue;
      }
      case kTail:
        charge(at);
        CallArgs(c, sites.At(0), game::kAlignedFire, {unit, body});
        [[fallthrough]];
      case kTailCentre:
        charge(kTailCentre);
        Set(c, kA1, R32(unit + kTarget));
        [[fallthrough]];
      case kTailLoaded: {
        charge(kTailLoaded);
        CallArgs(c, kTailLoaded + 4, game::kCentre, {Lo(c, lifted::kS5), Lo(c, kA1)});
        if (RS32(unit + kCountdown0) > 0) W32(unit + kCountdown0, R32(unit + kCountdown0) - 1);
        if (RS32(unit + kCountdown1) > 0) W32(unit + kCountdown1, R32(unit + kCountdown1) - 1);
        CallArgs(c, kTailLoaded + 44, game::kHover, {unit, body});
        at = kEpilogue;
        continue;
      }
      case kEpilogue:
        charge(at);
        c.gpr[lifted::kRa] = R64(sp + 112);
        [[fallthrough]];
      case kEpilogueNoRa:
        charge(kEpilogueNoRa);
        for (unsigned k = 0; k < 6; ++k) c.gpr[kSavedGpr[k]] = R64(sp + 16 + 16 * k);
        c.fpr[22] = R32(sp + 144);
        c.fpr[21] = R32(sp + 136);
        c.fpr[20] = R32(sp + 128);
        CloseFrame(c, kSteerFrame);
        return;
      default:  // every stretch the routine can enter has its case: a fault of this translation
        lifted::Unreachable(game::kSteering, at);
    }
    break;
  }
  // Only a table word outside the routine leaves the loop: the jump has been made, and the saved
  // registers, sp and ra are given back for the host's caller.
  for (unsigned k = 0; k < 6; ++k) c.gpr[kSavedGpr[k]] = R64(sp + 16 + 16 * k);
  c.fpr[22] = R32(sp + 144);
  c.fpr[21] = R32(sp + 136);
  c.fpr[20] = R32(sp + 128);
  c.gpr[lifted::kSp] = entry_sp;
  c.gpr[lifted::kRa] = entry_ra;
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00174D00, F_00174D00, nullptr, 392},
    {0x00174E88, F_00174E88, nullptr, 384},
    {0x00175008, F_00175008, nullptr, 328},
    {0x00175150, F_00175150, nullptr, 3288},
    {0x00175E28, F_00175E28, nullptr, 616},
    {0x00176090, F_00176090, nullptr, 536},
    {0x001762A8, F_001762A8, nullptr, 440},
    {0x00176460, F_00176460, nullptr, 432},
    {0x00176610, F_00176610, nullptr, 136},
    {0x00176698, F_00176698, nullptr, 168},
    {0x00176740, F_00176740, nullptr, 168},
    {0x001767E8, F_001767E8, nullptr, 192},
    {0x001768A8, F_001768A8, nullptr, 1336},
    {0x00176DE0, F_00176DE0, nullptr, 320},
    {0x00176F20, F_00176F20, nullptr, 304},
    {0x00177050, F_00177050, nullptr, 488},
    {0x00177238, F_00177238, nullptr, 744},
    {0x00177520, F_00177520, nullptr, 208},
    {0x001775F0, F_001775F0, nullptr, 344},
    {0x00177748, F_00177748, nullptr, 72},
    {0x00177790, F_00177790, nullptr, 584},
    {0x001779D8, F_001779D8, nullptr, 960},
};
// clang-format on
