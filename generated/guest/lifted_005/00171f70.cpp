// Unit behaviour routines (guest 0x171f70-0x174d00), translated: the two-axis turret's state
// routine and the shot decision routine it shares in body with the reversing gun unit's, the
// set-up and state routines of the spinning hover gun, escort gun and reversing gun units, and
// the bomber's and the strafing flyer's set-up, release, main and turn-back routines (with the
// bomber's waypoint choice), and the side-stepping gun unit's set-up, main state and two secondary
// states.
//
// How these functions are written:
//  - A call reached on two paths has one site.
//  - A routine that calls keeps ra in a guest frame: the game's size (the state routines' 112, 96
//    and 128 bytes, with the callee-saved floats the game's code saves stored at their slots), 32
//    bytes where the size is not known. The offset vector passed by address lies at the frame's
//    base.
//  - Constants are read from their guest addresses at each use, the float immediates (400.0, 60.0,
//    150.0, 1.0, the hover gun's zone bounds and heights, 300.0, 360.0, 2^-30) are bit patterns of
//    the instructions.
//  - A square root of a sum of squares is the inline EE one, which never gives a value that is not
//    a number, so the library square root 0x2978d8 is never called.
//  - The side-stepping gun unit's main state 0x174340 continues its three-probe test at the code
//    address that word (mask - 1) of the six-word table at 0x434130 (game data, read at each call)
//    holds, and is written in the per-instruction form: its known addresses (the entry and the
//    outcome blocks 0x174774, 0x174790, 0x1747a8, 0x1747b0, 0x1747d0, 0x1747dc and the default
//    0x1747e8) cut it into stretches, each charged on every arrival, one unit for each of its
//    instructions at its own address (the entry's 269 on every call, the default's 146 up to the
//    routine's end); a table word inside a stretch enters it there (charged from that instruction,
//    its step run as from its first), and a word past the routine is a tail jump. The common
//    continuation of the outcome blocks (frame count 120, the side step installed, the tail) has
//    no known address of its own and is charged with no stretch.
//  - No other loop here: no loop head is charged (the walk over the bomber's fifteen candidates
//    names none).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Float bit patterns the code loads as immediates.
constexpr u32 kZero = 0, kOne = 0x3f800000, kRangeLimit = 0x43c80000;  // 400.0
constexpr u32 kNearBand = 0x42700000, kFarBand = 0x43160000;             // 60.0, 150.0

// Record fields.
constexpr u32 kCountdown = 0x10, kAimYaw = 0x30, kAimPitch = 0x34, kTargetDistance = 0x38;
constexpr u32 kVoice = 0x79, kSecondRoutine = 0xc0, kFlags = 0x70, kAimPoint = 0x110, kTarget = 0x130;
constexpr u32 kPosition = 0x10, kHeading = 0x24, kParts = 0xa0, kParams = 0xdc;
constexpr u32 kTurnStep = 0x4c, kSpeed = 0x54, kLoopSound = 0x70, kShotBase = 0xb2;

// The shot decision body of the turret and reversing gun kinds: the countdown run, the chance of
// action 0 rolled, the line of fire tested, weapon 0 fired at the target and the countdown
// reloaded with the interval base plus a random 0, 5, ... 20.
void ShotDecision(Context& c, u32 entry) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 n = RS32(unit + kCountdown);
  if (n >= 1) {
    const u32 next = static_cast<u32>(n) - 1;
    W32(unit + kCountdown, next);
    Set(c, kV0, next);
    return;
  }
  Frame frame(c, 32);
  CallSites sites(entry + 8);
  CallArgs(c, sites.Next(), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, sites.Next(), game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, sites.Next(), game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
  const u32 extra = 5 * DrawBelow(RandomDraw(c, sites.Next()), 5);
  W32(unit + kCountdown, R8(R32(body + kParams) + kShotBase) + extra);
  Set(c, kV0, extra);
}

// The lead-corrected aim yaw of the gun kinds, kept at +0x30: the lead point for the distance d
// over the divisor at lead_divisor, the aim point minus the body's position into v, then
// wrap(atan(v.x, v.z) + the offset at yaw_offset). Its four calls stand at first, first + 8, + 16
// and + 24.
u32 LeadYaw(Context& c, u32 first, u32 unit, u32 body, u32 v, u32 d, u32 lead_divisor, u32 yaw_offset) {
  c.fpr[12] = FloatDiv(d, R32(lead_divisor));
  CallArgs(c, first, game::kLead, {unit, body});
  CallArgs(c, first + 8, game::kVectorSub, {v, unit + kAimPoint, body + kPosition});
  c.fpr[12] = R32(v);
  c.fpr[13] = R32(v + 8);
  CallFrom(c, first + 16, game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(yaw_offset));
  CallFrom(c, first + 24, game::kWrap);
  const u32 yaw = c.fpr[0];
  W32(unit + kAimYaw, yaw);
  return yaw;
}

// The bearing from the body to the origin, wrap(atan(-x, -z) + the offset at offset), into
// f0; its two calls stand at first and first + 8.
void OriginBearing(Context& c, u32 first, u32 body, u32 offset) {
  c.fpr[12] = FloatNeg(R32(body + 0x10));
  c.fpr[13] = FloatNeg(R32(body + 0x18));
  CallFrom(c, first, game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(offset));
  CallFrom(c, first + 8, game::kWrap);
}

}  // namespace

// ============================================================================================
// Two-axis turret
// ============================================================================================

// a0 = unit, a1 = body: one frame of the two-axis turret: within range, the turning part and the
// gun part turned toward the lead-corrected aim point, the shot decision once both are there and
// the pitch lies within the gun's reach give or take the tolerances, the aim point reset to the
// target's centre and the shot countdown lowered.
void F_00171F70(lifted::Context& c) {
  constexpr u32 kLeadDivisor = 0x0043e924, kYawOffset = 0x0043e928, kGunMax = 0x0043e92c;
  constexpr u32 kToleranceAbove = 0x0043e930, kToleranceBelow = 0x0043e934;
  Frame frame(c, 112);
  CallSites sites(game::kTwoAxisAimState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  W32(v + 96, c.fpr[20]);
  CallArgs(c, sites.At(0), game::kTargetDistance, {unit, body});
  const u32 d = c.fpr[0];
  W32(unit + kTargetDistance, d);
  if (FloatAbove(d, kRangeLimit)) return;
  const u32 yaw = LeadYaw(c, sites.At(1), unit, body, v, d, kLeadDivisor, kYawOffset);
  const u32 yaw_site = sites.At(5), asin_site = sites.At(6);
  const u32 tilt_site = sites.At(7), shot_site = sites.At(8), centre_site = sites.At(9);
  const u32 parts = R32(body + kParts);
  c.fpr[12] = yaw;
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallArgs(c, yaw_site, game::kTurnTo, {parts + 256 + 148});
  if (Lo(c, kV0) != 0) {
    const u32 x = R32(v), y = R32(v + 4), z = R32(v + 8);
    const u32 len = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
    c.fpr[12] = FloatDiv(y, len);
    CallFrom(c, asin_site, game::kArcSin);
    const u32 p = c.fpr[0];
    W32(unit + kAimPitch, p);
    const u32 most = R32(kGunMax);
    const u32 t = FloatAbove(kZero, p) ? kZero : (FloatAbove(p, most) ? most : p);
    c.fpr[12] = t;
    c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
    CallArgs(c, tilt_site, game::kTurnTo, {parts + 512 + 144});
    if (Lo(c, kV0) != 0) {
      const u32 e = FloatSub(R32(unit + kAimPitch), t);
      const bool shoot = FloatAbove(e, kZero) ? FloatAbove(R32(kToleranceAbove), e)
                                              : FloatAbove(R32(kToleranceBelow), FloatNeg(e));
      if (shoot) CallArgs(c, shot_site, game::kShotDecision, {unit, body});
    }
  }
  CallArgs(c, centre_site, game::kCentre, {unit + kAimPoint, R32(unit + kTarget)});
  const i32 n = RS32(unit + kCountdown);
  if (n > 0) W32(unit + kCountdown, static_cast<u32>(n) - 1);
}

// a0 = unit, a1 = body: the two-axis turret's shot decision. v0 = the new countdown while
// counting, 0 when the roll fails, the line test's result when blocked, the extra delay after a
// shot.
void F_00172160(lifted::Context& c) { ShotDecision(c, game::kShotDecision); }

// ============================================================================================
// Spinning hover gun unit
// ============================================================================================

namespace {
constexpr u32 kBurst = 0x1c, kPhase = 0x24, kPostX = 0x80, kPostZ = 0x88, kBurstSound = 0x78;
constexpr u32 kThirty = 0x41f00000, kEightyFive = 0x42aa0000, kOuterFrom = 0x43390000, kOuterTo = 0x43aa0000;
constexpr u32 kHeight120 = 0xc2f00000, kHeight100 = 0xc2c80000, kHeight80 = 0xc2a00000, kHeight140 = 0xc30c0000;
constexpr u32 kBurstRange = 0x43960000, kFullTurn = 0x43b40000, kDrawScale = 0x30800000;  // 300.0, 360.0, 2^-30

// The magnitude of a float as the zone tests read it: x when x > 0, else -x.
u32 Magnitude(u32 x) { return FloatAbove(x, kZero) ? x : FloatNeg(x); }
}  // namespace

// a0 = unit, a1 = body: the spinning hover gun prepared (no second routine, its heights its own,
// no burst, a random first countdown), its state installed and a random heading drawn.
void F_00172210(lifted::Context& c) {
  constexpr u32 kHeadingScale = 0x0043e938;
  Frame frame(c, 32);
  CallSites sites(0x00172210 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + kSecondRoutine, 0);
  W64(unit + kFlags, R64(unit + kFlags) | (u64{1} << 54));
  const u32 r1 = RandomDraw(c, sites.Next());
  const u32 r2 = RandomDraw(c, sites.Next());
  W32(unit + kBurst, 0);
  const u32 n = R8(R32(body + kParams) + kShotBase) + 5 * DrawBelow(r2, 5);
  W32(unit + kCountdown, DrawBelow(r1, n));
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kHoverState});
  const u32 drawn = FloatMul(FloatMul(generated::FloatFromInt(RandomDraw(c, sites.Next())), kFullTurn), kDrawScale);
  W32(body + kHeading, FloatMul(FloatSub(kFullTurn, drawn), R32(kHeadingScale)));
}

// a0 = unit, a1 = body: one frame of the spinning hover gun: the goal point beside the target
// (or the zone rules' substitute) flown toward, the aim heading and pitch toward the target, the
// burst cycle, the spin and the phase counter.
void F_001722E8(lifted::Context& c) {
  constexpr u32 kApproachOffset = 0x0043e93c, kFlightStep = 0x0043e940, kAimOffset = 0x0043e944;
  constexpr u32 kLeastPitch = 0x0043e948;
  Frame frame(c, 96);
  CallSites sites(game::kHoverState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 w = frame.Sp();
  W32(w + 80, c.fpr[20]);
  W32(w + 88, c.fpr[21]);
  CallArgs(c, sites.Next(), game::kTargetDistance, {unit});
  W32(unit + kTargetDistance, c.fpr[0]);
  // The approach point: on the line from the post point to the target, 30 short of the target.
  const u32 t = R32(unit + kTarget);
  const u32 dx = FloatSub(R32(t + 0x10), R32(unit + kPostX));
  const u32 dz = FloatSub(R32(t + 0x18), R32(unit + kPostZ));
  W32(w, dx);
  W32(w + 8, dz);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, sites.Next(), game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(kApproachOffset));
  CallFrom(c, sites.Next(), game::kWrap);
  const u32 h = c.fpr[0];
  const u32 short_of = FloatSub(generated::FloatSqrt(FloatAdd(FloatMul(dz, dz), FloatMul(dx, dx))), kThirty);
  c.fpr[12] = h;
  CallFrom(c, sites.Next(), game::kSine);
  W32(w, FloatSub(R32(unit + kPostX), FloatMul(c.fpr[0], short_of)));
  c.fpr[12] = h;
  CallFrom(c, sites.Next(), game::kCos);
  W32(w + 12, kOne);
  W32(w + 8, FloatSub(R32(unit + kPostZ), FloatMul(c.fpr[0], short_of)));
  // The zone rules on the body's position before the move.
  const u32 x = R32(body + 0x10), y = R32(body + 0x14), z = R32(body + 0x18);
  const bool band_z = FloatAbove(kEightyFive, Magnitude(z));
  const auto approach = [&] { W32(w + 4, FloatSub(R32(t + 0x14), kThirty)); };
  const auto straight = [&](u32 height) {
    W32(w, x);
    W32(w + 4, height);
    W32(w + 8, z);
  };
  if (FloatAbove(kEightyFive, Magnitude(x)) && band_z) {
    if (FloatAbove(kHeight120, y)) {
      approach();
    } else if (FloatAbove(kHeight100, y)) {
      straight(kHeight140);
    } else if (FloatAbove(kHeight80, y)) {
      straight(kHeight80);
    } else {
      W32(w + 4, y);
    }
  } else if (FloatAbove(x, kOuterFrom) && FloatAbove(kOuterTo, x) && band_z) {
    if (FloatAbove(y, kHeight120)) {
      straight(kHeight120);
    } else {
      approach();
    }
  } else {
    approach();
  }
  c.fpr[12] = R32(kFlightStep);
  CallArgs(c, sites.Next(), game::kVecStep, {w, body + kPosition});
  // Aim heading and pitch toward the target from the moved position.
  CallArgs(c, sites.Next(), game::kVectorSub, {w, R32(unit + kTarget) + 0x10, body + kPosition});
  const u32 vx = R32(w), vy = R32(w + 4), vz = R32(w + 8);
  c.fpr[12] = vx;
  c.fpr[13] = vz;
  CallFrom(c, sites.Next(), game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(kAimOffset));
  CallFrom(c, sites.Next(), game::kWrap);
  W32(unit + kAimYaw, c.fpr[0]);
  const u32 len = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(vx, vx), FloatMul(vy, vy)), FloatMul(vz, vz)));
  c.fpr[12] = FloatDiv(vy, len);
  CallFrom(c, sites.Next(), game::kArcSin);
  const u32 pitch = c.fpr[0];
  W32(unit + kAimPitch, pitch);
  // The burst cycle.
  const u32 fire_site = sites.Next(), random_site = sites.Next(), chance_site = sites.Next();
  const u32 sound_site = sites.Next(), spin_site = sites.Next();
  const u32 params = R32(body + kParams);
  const i32 burst = RS32(unit + kBurst);
  if (burst > 0) {
    const u32 left = static_cast<u32>(burst) - 1;
    W32(unit + kBurst, left);
    if ((left & 3) == 0) CallArgs(c, fire_site, game::kUnitFire, {unit, body, 0, 0});
    if (R32(unit + kBurst) == 0) {
      const u32 draw = RandomDraw(c, random_site);
      W32(unit + kCountdown, R8(R32(body + kParams) + kShotBase) + 5 * DrawBelow(draw, 5));
    }
  } else if (const i32 n = RS32(unit + kCountdown); n > 0) {
    W32(unit + kCountdown, static_cast<u32>(n) - 1);
  } else if (FloatAbove(R32(R32(unit + kTarget) + 0x14), R32(body + 0x14)) &&
             FloatAbove(kBurstRange, R32(unit + kTargetDistance)) && FloatAbove(pitch, R32(kLeastPitch))) {
    CallArgs(c, chance_site, game::kChance, {unit, body, 0});
    if (Lo(c, kV0) != 0) {
      W32(unit + kBurst, 80);
      c.fpr[12] = kOne;
      CallArgs(c, sound_site, game::kSoundRecord, {params + kBurstSound, body + kPosition, 0});
    }
  }
  // Spin and phase.
  c.fpr[12] = FloatAdd(R32(R32(body + kParams) + kTurnStep), R32(body + kHeading));
  CallFrom(c, spin_site, game::kWrap);
  W32(body + kHeading, c.fpr[0]);
  const i32 phase = static_cast<i32>(R32(unit + kPhase) + 2u);
  W32(unit + kPhase, static_cast<u32>(phase % 360));
}

// ============================================================================================
// Escort gun unit
// ============================================================================================

namespace {
constexpr u32 kModel = 0x06, kSwingGoal = 0x44, kSwingOffset = 0x48, kStationHeight = 0xcc, kStepPoint = 0x100;
constexpr u32 kBodyFlags = 0x02, kTurretAngle = 1172, kTurretMask = 1210;
constexpr u32 kFour = 0x40800000, kSixteen = 0x41800000, kSwingScale = 0x30000000;  // 2^-31
constexpr u32 kRadius = 0x42a00000, kNear = 0x42c80000, kThirtyOne = 0x41f80000, kLowZ = 0xc37a0000;

// The side sign 1 - 2 x model index, as a float.
u32 SideSign(u32 unit) { return generated::FloatFromInt(1u - 2u * R8(unit + kModel)); }
}  // namespace

// a0 = unit, a1 = body: the escort gun prepared (flag 0x200, a random first countdown, its turret
// part freed from motion, the swing at 4 toward its side), its state installed and its sound
// started. v0 = the sound's voice.
void F_001727A8(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(0x001727A8 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W16(body + kBodyFlags, R16(body + kBodyFlags) | 0x200u);
  const u32 r1 = RandomDraw(c, sites.Next());
  const u32 r2 = RandomDraw(c, sites.Next());
  W32(unit + kCountdown, DrawBelow(r1, R8(R32(body + kParams) + kShotBase) + 5 * DrawBelow(r2, 5)));
  W8(R32(body + kParts) + kTurretMask, 0);
  const u32 swing = FloatMul(SideSign(unit), kFour);
  W32(unit + kSwingGoal, swing);
  W32(unit + kSwingOffset, swing);
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kEscortState});
  c.fpr[12] = kOne;
  CallArgs(c, sites.Next(), game::kSoundRecord, {R32(body + kParams) + kLoopSound, body + kPosition, 1});
  W8(unit + kVoice, Lo(c, kV0) & 0xffu);
}

// a0 = unit, a1 = body: one frame of the escort gun: the heading turned after the anchor's part 1,
// the swing goal redrawn every 120 mission frames and held inside its bounds, the station point
// on the circle around the anchor walked to or jumped onto, the height, the turret part turned
// toward the target, the bearing, the fire decision while firing is enabled, the aim point reset.
void F_00172890(lifted::Context& c) {
  constexpr u32 kFireEnable = 0x002b6cae;
  constexpr u32 kHeadingOffset = 0x0043e94c, kUpperZ = 0x0043e950, kSwingStep = 0x0043e954;
  constexpr u32 kSwingFactor = 0x0043e958, kStationStep = 0x0043e95c, kBearingOffset = 0x0043e960;
  constexpr u32 kTurretStep = 0x0043e964, kHeadingLimit = 0x0043e968, kBearingLimit = 0x0043e96c;
  constexpr u32 kLeadDivisor = 0x0043e970;
  Frame frame(c, 32);
  CallSites sites(game::kEscortState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  const u32 anchor = R32(game::kAnchor);
  const u32 params = R32(body + kParams);
  const u32 side = SideSign(unit);
  // Heading after the anchor's part 1.
  c.fpr[12] = FloatAdd(R32(kHeadingOffset), R32(R32(anchor + kParts) + 404));
  c.fpr[13] = R32(params + kTurnStep);
  CallArgs(c, sites.At(0), game::kTurnTo, {body + kHeading});
  // The swing goal: redrawn every 120 mission frames, set back inside its bounds.
  const u32 draw_site = sites.At(1);
  if (R32(game::kFrameCounter) % 120 == 0) {
    const u32 size =
        FloatAdd(FloatMul(FloatMul(generated::FloatFromInt(RandomDraw(c, draw_site)), kSixteen), kSwingScale), kFour);
    W32(unit + kSwingGoal, FloatMul(side, size));
  }
  const u32 z = R32(body + 0x18);
  if (FloatAbove(kLowZ, z) || (R8(unit + kModel) == 1 && FloatAbove(z, R32(kUpperZ))))
    W32(unit + kSwingGoal, FloatMul(side, kFour));
  c.fpr[12] = R32(unit + kSwingGoal);
  c.fpr[13] = R32(kSwingStep);
  CallArgs(c, sites.At(2), game::kMoveToward, {unit + kSwingOffset});
  // The station point on the circle of radius 80 around the anchor.
  const u32 theta = FloatAdd(R32(R32(anchor + kParts) + 404), FloatMul(R32(kSwingFactor), R32(unit + kSwingOffset)));
  c.fpr[12] = theta;
  CallFrom(c, sites.At(3), game::kSine);
  W32(v, FloatAdd(R32(anchor + 0x10), FloatMul(kRadius, c.fpr[0])));
  c.fpr[12] = theta;
  CallFrom(c, sites.At(4), game::kCos);
  W32(v + 4, R32(unit + kStationHeight));
  W32(v + 8, FloatAdd(R32(anchor + 0x18), FloatMul(kRadius, c.fpr[0])));
  W32(v + 12, kOne);
  const u32 copy_site = sites.At(5), flight_site = sites.At(6), move_site = sites.At(7);
  const u32 dx = FloatSub(R32(v), R32(body + 0x10)), dz = FloatSub(R32(v + 8), R32(body + 0x18));
  if (FloatAbove(kNear, FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)))) {
    CallArgs(c, copy_site, game::kCopyQuadword, {unit + kStepPoint, body + kPosition});
    c.fpr[12] = R32(kStationStep);
    CallArgs(c, flight_site, game::kVecStep, {v, unit + kStepPoint});
    W32(v, FloatSub(R32(unit + kStepPoint), R32(body + 0x10)));
    W32(v + 8, FloatSub(R32(unit + kStepPoint + 8), R32(body + 0x18)));
    CallArgs(c, move_site, game::kStageMove, {unit, body, v});
  } else {
    W32(body + 0x10, R32(v));
    W32(body + 0x18, R32(v + 8));
  }
  // Height.
  W32(body + 0x14, R32(unit + kStationHeight));
  if (FloatAbove(R32(unit + kStationHeight), kThirtyOne)) W32(body + 0x14, R32(anchor + 0x14));
  // The turret part toward the target, relative to the heading.
  const u32 parts = R32(body + kParts);
  // The wrapped bearing from the body to the target into f0; its three calls at first, first + 8
  // and first + 16.
  const auto bearing = [&](u32 first) {
    CallArgs(c, first, game::kVectorSub, {v, R32(unit + kTarget) + 0x10, body + kPosition});
    c.fpr[12] = R32(v);
    c.fpr[13] = R32(v + 8);
    CallFrom(c, first + 8, game::kAtan2);
    c.fpr[12] = FloatAdd(R32(kBearingOffset), c.fpr[0]);
    CallFrom(c, first + 16, game::kWrap);
  };
  bearing(sites.At(8));
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(body + kHeading);
  CallFrom(c, sites.At(11), game::kAngleDiff);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(kTurretStep);
  CallArgs(c, sites.At(12), game::kTurnTo, {parts + kTurretAngle});
  // The bearing.
  bearing(sites.At(13));
  W32(unit + kAimYaw, c.fpr[0]);
  // The fire decision.
  const u32 heading_site = sites.At(16), bearing_site = sites.At(17), distance_site = sites.At(18);
  const u32 lead_site = sites.At(19), chance_site = sites.At(20), fire_site = sites.At(21);
  const u32 random_site = sites.At(22), centre_site = sites.At(23);
  if (R8(kFireEnable) != 0) {
    const i32 n = RS32(unit + kCountdown);
    if (n > 0) {
      W32(unit + kCountdown, static_cast<u32>(n) - 1);
    } else {
      c.fpr[12] = R32(body + kHeading);
      c.fpr[13] = R32(parts + kTurretAngle);
      CallFrom(c, heading_site, game::kAngleDist);
      if (FloatAbove(R32(kHeadingLimit), c.fpr[0])) {
        c.fpr[12] = R32(unit + kAimYaw);
        c.fpr[13] = R32(parts + kTurretAngle);
        CallFrom(c, bearing_site, game::kAngleDist);
        if (FloatAbove(R32(kBearingLimit), c.fpr[0])) {
          CallArgs(c, distance_site, game::kTargetDistance, {unit});
          const u32 d = c.fpr[0];
          W32(unit + kTargetDistance, d);
          c.fpr[12] = FloatDiv(d, R32(kLeadDivisor));
          CallArgs(c, lead_site, game::kLead, {unit});
          CallArgs(c, chance_site, game::kChance, {unit, body, 0});
          if (Lo(c, kV0) != 0) {
            CallArgs(c, fire_site, game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
            const u32 draw = RandomDraw(c, random_site);
            W32(unit + kCountdown, R8(params + kShotBase) + 5 * DrawBelow(draw, 5));
          }
        }
      }
    }
  }
  CallArgs(c, centre_site, game::kCentre, {unit + kAimPoint, R32(unit + kTarget)});
}

// ============================================================================================
// Reversing gun unit
// ============================================================================================

namespace {
// The set-up body that the reversing gun and the side-stepping gun units share: ground contact as
// second routine, its heights left to it, a random first countdown, the state installed and the
// looping sound started.
void GroundGunSetUp(Context& c, u32 entry, u32 state) {
  Frame frame(c, 32);
  CallSites sites(entry + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + kSecondRoutine, game::kBodyRoutine);
  W64(unit + kFlags, R64(unit + kFlags) & ~(u64{1} << 54));
  const u32 r1 = RandomDraw(c, sites.Next());
  const u32 r2 = RandomDraw(c, sites.Next());
  const u32 params = R32(body + kParams);
  const u32 n = R8(params + kShotBase) + 5 * DrawBelow(r2, 5);
  W32(unit + kCountdown, DrawBelow(r1, n));
  CallArgs(c, sites.Next(), game::kSetState, {unit, state});
  c.fpr[12] = kOne;
  CallArgs(c, sites.Next(), game::kSoundRecord, {R32(body + kParams) + kLoopSound, body + kPosition, 1});
  W8(unit + kVoice, Lo(c, kV0) & 0xffu);
}
}  // namespace

// a0 = unit, a1 = body: the reversing gun unit prepared (ground contact as second routine, its
// heights left to it, a random first countdown), its state installed and its looping sound
// started.
void F_00172CC0(lifted::Context& c) { GroundGunSetUp(c, 0x00172CC0, 0x00172d98); }

// a0 = unit, a1 = body: one frame of the reversing gun unit: within range, the aim point led, one
// step forward or in reverse along the heading or a turn toward the aim point as the distance
// band and the angle tests decide, the shot decision while the heading lies within the
// tolerance, the aim point reset to the target's centre.
void F_00172D98(lifted::Context& c) {
  constexpr u32 kLeadDivisor = 0x0043e974, kYawOffset = 0x0043e978, kNearTarget = 0x0043e97c;
  constexpr u32 kNearOwn = 0x0043e980, kFarTarget = 0x0043e984, kFarOwn = 0x0043e988, kTolerance = 0x0043e98c;
  Frame frame(c, 112);
  CallSites sites(0x00172D98 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  W32(v + 96, c.fpr[20]);
  W32(v + 104, c.fpr[21]);
  CallArgs(c, sites.At(0), game::kTargetDistance, {unit, body});
  const u32 d = c.fpr[0];
  W32(unit + kTargetDistance, d);
  if (FloatAbove(d, kRangeLimit)) return;
  const u32 y = LeadYaw(c, sites.At(1), unit, body, v, d, kLeadDivisor, kYawOffset);
  const u32 first_site = sites.At(5), second_site = sites.At(6);
  const u32 sin_site = sites.At(7), cos_site = sites.At(8), move_site = sites.At(9);
  const u32 turn_site = sites.At(10), dist_site = sites.At(11), shot_site = sites.At(12);
  const u32 centre_site = sites.At(13);
  // The signed wrapped difference y - angle against a bound: below (true) or above (false).
  const auto differs = [&](u32 site, u32 angle) {
    c.fpr[12] = y;
    c.fpr[13] = angle;
    CallFrom(c, site, game::kAngleDiff);
    return c.fpr[0];
  };
  enum class Action { kForward, kReverse, kTurn };
  Action action = Action::kTurn;
  const u32 h = R32(body + kHeading), g = R32(R32(unit + kTarget) + kHeading);
  if (FloatAbove(kNearBand, d)) {
    if (FloatAbove(differs(first_site, g), R32(kNearTarget)))
      action = FloatAbove(R32(kNearOwn), differs(second_site, h)) ? Action::kReverse : Action::kForward;
  } else if (FloatAbove(d, kFarBand)) {
    if (FloatAbove(differs(first_site, g), R32(kFarTarget)))
      action = FloatAbove(R32(kFarOwn), differs(second_site, h)) ? Action::kForward : Action::kReverse;
  }
  const u32 params = R32(body + kParams);
  if (action == Action::kTurn) {
    c.fpr[12] = R32(unit + kAimYaw);
    c.fpr[13] = R32(params + kTurnStep);
    CallArgs(c, turn_site, game::kTurnTo, {body + kHeading});
  } else {
    const u32 speed = R32(params + kSpeed);
    const u32 s = action == Action::kForward ? FloatNeg(speed) : speed;
    c.fpr[12] = h;
    CallFrom(c, sin_site, game::kSine);
    W32(v, FloatMul(s, c.fpr[0]));
    c.fpr[12] = h;
    CallFrom(c, cos_site, game::kCos);
    W32(v + 8, FloatMul(s, c.fpr[0]));
    CallArgs(c, move_site, game::kStageMove, {unit, body, v});
  }
  c.fpr[12] = R32(unit + kAimYaw);
  c.fpr[13] = R32(body + kHeading);
  CallFrom(c, dist_site, game::kAngleDist);
  if (FloatAbove(R32(kTolerance), c.fpr[0])) CallArgs(c, shot_site, game::kReversingShot, {unit, body});
  CallArgs(c, centre_site, game::kCentre, {unit + kAimPoint, R32(unit + kTarget)});
}

// a0 = unit, a1 = body: the reversing gun unit's shot decision, the same body as the turret's.
void F_00172FE8(lifted::Context& c) { ShotDecision(c, game::kReversingShot); }

// ============================================================================================
// Bomber
// ============================================================================================

namespace {
constexpr u32 kMountSwitch = 0x002b6af8;
constexpr u32 kPhaseByte = 0x0f, kChosen = 0x24, kMountA = 0x28, kMountB = 0x2c, kWaypointX = 0x44;
constexpr u32 kWaypointZ = 0x48, kChosenPitch = 0x3c, kChosenYaw = 0x40, kReleaseRoutine = 0x178;
constexpr u32 kNoChoice = 0x4f000000, kSearchRange = 0x43c80000;  // 2^31, 400.0
constexpr u32 kDepartHeight = 0xc3960000, kApproachHeight = 0xc3660000;  // -300.0, -230.0

// The body moved by its speed along its heading, sine first, without stage collision.
void FlyOn(Context& c, u32 body, u32 sin_site, u32 cos_site) {
  const u32 speed = R32(R32(body + kParams) + kSpeed);
  c.fpr[12] = R32(body + kHeading);
  CallFrom(c, sin_site, game::kSine);
  W32(body + 0x10, FloatSub(R32(body + 0x10), FloatMul(speed, c.fpr[0])));
  c.fpr[12] = R32(body + kHeading);
  CallFrom(c, cos_site, game::kCos);
  W32(body + 0x18, FloatSub(R32(body + 0x18), FloatMul(speed, c.fpr[0])));
}
}  // namespace

// a0 = unit, a1 = body: the bomber prepared (no second routine, its heights its own, approach
// phase, a random first countdown), its main state installed, its first waypoint chosen, its
// looping sound started and its release routine stored.
void F_00173098(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(0x00173098 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + kSecondRoutine, 0);
  W64(unit + kFlags, R64(unit + kFlags) | (u64{1} << 54));
  const u32 k = DrawBelow(RandomDraw(c, sites.Next()), 5);
  W8(unit + kPhaseByte, 0);
  W32(unit + kCountdown, R8(R32(body + kParams) + kShotBase) + 5 * k);
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kBomberState});
  CallArgs(c, sites.Next(), game::kWaypointChoice, {unit, body});
  c.fpr[12] = kOne;
  CallArgs(c, sites.Next(), game::kSoundRecord, {R32(body + kParams) + kLoopSound, body + kPosition, 1});
  W8(unit + kVoice, Lo(c, kV0) & 0xffu);
  W32(unit + kMountB, 0);
  W32(unit + kReleaseRoutine, game::kBomberRelease);
  W32(unit + kMountA, 0);
}

// a0 = unit: the bomber's two mount objects released (a word of 0 releases nothing).
void F_00173160(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kBomberRelease + 8);
  const u32 unit = Lo(c, kA0);
  CallArgs(c, sites.Next(), game::kRelease, {R32(unit + kMountA)});
  CallArgs(c, sites.Next(), game::kRelease, {R32(unit + kMountB)});
}

// a0 = unit: a new waypoint, the position of body 83 of the body table or else of body 84, or
// (0, 0) when neither may be used; one random draw advances the generator first. v0 = 0 when a
// body was taken, else body 84's u16 +2.
void F_00173190(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kWaypointChoice + 8);
  const u32 unit = Lo(c, kA0);
  RandomDraw(c, sites.Next());
  const u32 table = R32(game::kObjectTableWord);
  for (const u32 n : {83u, 84u}) {
    const u32 record = table + 384 * n;
    const u32 busy = R16(record + 2);
    if (busy == 0) {
      W32(unit + kWaypointX, R32(record + 0x10));
      W32(unit + kWaypointZ, R32(record + 0x18));
      Set(c, kV0, 0);
      return;
    }
    if (n == 84) {
      W32(unit + kWaypointZ, 0);
      W32(unit + kWaypointX, 0);
      Set(c, kV0, busy);
    }
  }
}

// a0 = unit, a1 = body: one frame of the bomber: its mount objects kept while the switch is on,
// the approach or departure pass over the waypoint (the turn-back state installed past the leave
// radius), the shot countdown and, once it has run out, the search for the best target within 20
// units horizontally and the shot at it.
void F_00173220(lifted::Context& c) {
  constexpr u32 kDepartStep = 0x0043e990, kLeaveRadius = 0x0043e994, kApproachOffset = 0x0043e998;
  constexpr u32 kApproachStep = 0x0043e99c, kPlayerYaw = 0x0043e9a0, kNearYaw = 0x0043e9a4;
  constexpr u32 kFarYaw = 0x0043e9a8, kMountObject = 149;
  Frame frame(c, 128);
  CallSites sites(game::kBomberState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 w = frame.Sp();
  W32(w + 112, c.fpr[20]);
  // Mount objects.
  const u32 spawn_a = sites.At(0), spawn_b = sites.At(1);
  if (R8(kMountSwitch) != 0) {
    if (R32(unit + kMountA) == 0) {
      CallArgs(c, spawn_a, game::kSpawnMount, {unit, kMountObject, 16});
      W32(unit + kMountA, Lo(c, kV0));
    }
    if (R32(unit + kMountB) == 0) {
      CallArgs(c, spawn_b, game::kSpawnMount, {unit, kMountObject, 17});
      W32(unit + kMountB, Lo(c, kV0));
    }
  }
  // The pass over the waypoint.
  const u32 dx = FloatSub(R32(unit + kWaypointX), R32(body + 0x10));
  const u32 dz = FloatSub(R32(unit + kWaypointZ), R32(body + 0x18));
  W32(unit + kTargetDistance, FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)));
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, sites.At(2), game::kAtan2);
  const u32 b = c.fpr[0];
  W32(unit + kAimYaw, b);
  const u32 params = R32(body + kParams);
  if (R8(unit + kPhaseByte) != 0) {
    c.fpr[12] = b;
    c.fpr[13] = R32(params + kTurnStep);
    CallArgs(c, sites.At(3), game::kTurnTo, {body + kHeading});
    const u32 sin_site = sites.At(4), cos_site = sites.At(5);
    FlyOn(c, body, sin_site, cos_site);
    c.fpr[12] = kDepartHeight;
    c.fpr[13] = R32(kDepartStep);
    CallArgs(c, sites.At(6), game::kMoveToward, {body + 0x14});
    if (FloatAbove(R32(unit + kTargetDistance), R32(kLeaveRadius))) {
      CallArgs(c, sites.At(7), game::kWaypointChoice, {unit});
      CallArgs(c, sites.At(8), game::kSetState, {unit, game::kTurnBackState});
    }
  } else {
    c.fpr[12] = FloatAdd(b, R32(kApproachOffset));
    CallFrom(c, sites.At(9), game::kWrap);
    const u32 d = c.fpr[0];
    W32(unit + kAimYaw, d);
    c.fpr[12] = d;
    c.fpr[13] = R32(params + kTurnStep);
    CallArgs(c, sites.At(10), game::kTurnTo, {body + kHeading});
    const u32 sin_site = sites.At(11), cos_site = sites.At(12);
    FlyOn(c, body, sin_site, cos_site);
    c.fpr[12] = kApproachHeight;
    c.fpr[13] = R32(kApproachStep);
    CallArgs(c, sites.At(13), game::kMoveToward, {body + 0x14});
    const u32 s = R32(params + kSpeed);
    if (FloatAbove(FloatMul(s, FloatMul(kFour, s)), R32(unit + kTargetDistance))) W8(unit + kPhaseByte, 1);
  }
  // Shot countdown.
  const i32 n = RS32(unit + kCountdown);
  if (n > 0) {
    W32(unit + kCountdown, static_cast<u32>(n) - 1);
    return;
  }
  // The target search: player 1's machine first, then bodies 83, 84 and 166 to 178.
  W32(unit + kChosen, 0);
  W32(unit + kChosenPitch, kNoChoice);
  W32(unit + kChosenYaw, kNoChoice);
  // One candidate's measure, its four calls at first, first + 8, + 16 and + 24.
  const auto evaluate = [&](u32 first, u32 candidate, u32 yaw_offset, bool player) {
    CallArgs(c, first, game::kVectorSub, {w, candidate + 0x10, body + kPosition});
    const u32 x = R32(w), y = R32(w + 4), z = R32(w + 8);
    const u32 q = FloatAdd(FloatMul(x, x), FloatMul(z, z));
    W32(w + 12, q);
    if (!FloatAbove(kSearchRange, q)) return;
    c.fpr[12] = x;
    c.fpr[13] = z;
    CallFrom(c, first + 8, game::kAtan2);
    c.fpr[12] = FloatAdd(c.fpr[0], R32(yaw_offset));
    CallFrom(c, first + 16, game::kWrap);
    const u32 yaw = c.fpr[0];
    if (player) W32(unit + kChosenYaw, yaw);
    const u32 dist = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
    c.fpr[12] = FloatDiv(y, dist);
    CallFrom(c, first + 24, game::kArcSin);
    const u32 pitch = c.fpr[0];
    if (player) {
      W32(unit + kChosenPitch, pitch);
      W32(unit + kChosen, candidate);
      return;
    }
    const u32 by = R32(unit + kChosenYaw), bp = R32(unit + kChosenPitch);
    const u32 best = FloatAdd(FloatMul(by, by), FloatMul(bp, bp));
    if (FloatAbove(best, FloatAdd(FloatMul(yaw, yaw), FloatMul(pitch, pitch)))) {
      W32(unit + kChosenPitch, pitch);
      W32(unit + kChosenYaw, yaw);
      W32(unit + kChosen, candidate);
    }
  };
  evaluate(sites.At(14), R32(game::kPlayerBody), kPlayerYaw, true);
  for (u32 i = 0; i < 15; ++i) {
    const u32 number = i < 2 ? 83 + i : 164 + i;
    const u32 record = R32(game::kObjectTableWord) + 384 * number;
    if (R16(record + 2) != 0) continue;
    evaluate(sites.At(18), record, i < 2 ? kNearYaw : kFarYaw, false);
  }
  // Fire at the choice.
  const u32 chosen = R32(unit + kChosen);
  if (chosen == 0) return;
  W32(unit + kTarget, chosen);
  CallArgs(c, sites.At(22), game::kUnitFire, {unit, body, 0, 0});
  const u32 draw = RandomDraw(c, sites.At(23));
  W32(unit + kCountdown, R8(R32(body + kParams) + kShotBase) + 5 * DrawBelow(draw, 5));
}

// a0 = unit, a1 = body: the bomber's turn-back: the heading turned toward the bearing of the stage
// origin (plus an offset) while it flies on; once the heading is there, the main state again from
// the next frame, in the approach phase.
void F_001737E8(lifted::Context& c) {
  constexpr u32 kBearingOffset = 0x0043e9ac;
  Frame frame(c, 32);
  CallSites sites(game::kTurnBackState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  OriginBearing(c, sites.At(0), body, kBearingOffset);
  const u32 g = c.fpr[0];
  W32(unit + kAimYaw, g);
  c.fpr[12] = g;
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallArgs(c, sites.At(2), game::kTurnTo, {body + kHeading});
  const u32 t = Lo(c, kV0);
  const u32 sin_site = sites.At(3), cos_site = sites.At(4);
  FlyOn(c, body, sin_site, cos_site);
  if (t != 0) {
    CallArgs(c, sites.At(5), game::kSetState, {unit, game::kBomberState});
    W8(unit + kPhaseByte, 0);
  }
}

// ============================================================================================
// Strafing flyer
// ============================================================================================

namespace {
constexpr u32 kVariant = 0x04, kPassPhase = 0x0e, kTurnSelector = 0x0f, kBurstDelay = 0x14;
constexpr u32 kMountObjA = 0x24, kMountObjB = 0x28, kSecondTargetOffset = 8448;
constexpr u32 kDropId = 0xb0, kDropBlock = 0xb8, kBurstBase = 0xc2;
constexpr u32 kTwenty = 0x41a00000, kSoundRange = 0x43480000, kShortRange = 0x43160000;  // 20, 200, 150
constexpr u32 kFifty = 0xc2480000, kHundred = 0xc2c80000, kHundredFifty = 0xc3160000;   // -50, -100, -150

// The move of the strafing flyer's states: in game mode 40 one step with stage collision along
// the heading, else the position moved directly; the sine before the cosine.
void StrafeMove(Context& c, u32 unit, u32 body, u32 step, u32 sin_site, u32 cos_site, u32 move_site) {
  c.fpr[12] = R32(body + kHeading);
  CallFrom(c, sin_site, game::kSine);
  const u32 sine = c.fpr[0];
  if (MissionNumber() == 40) {
    W32(step, FloatMul(FloatNeg(R32(R32(body + kParams) + kSpeed)), sine));
    c.fpr[12] = R32(body + kHeading);
    CallFrom(c, cos_site, game::kCos);
    W32(step + 8, FloatMul(FloatNeg(R32(R32(body + kParams) + kSpeed)), c.fpr[0]));
    CallArgs(c, move_site, game::kStageMove, {unit, body, step});
    return;
  }
  W32(body + 0x10, FloatSub(R32(body + 0x10), FloatMul(sine, R32(R32(body + kParams) + kSpeed))));
  c.fpr[12] = R32(body + kHeading);
  CallFrom(c, cos_site, game::kCos);
  W32(body + 0x18, FloatSub(R32(body + 0x18), FloatMul(c.fpr[0], R32(R32(body + kParams) + kSpeed))));
}
}  // namespace

// a0 = unit, a1 = body: the strafing flyer prepared (flag 0x200, run-in, its heights its own,
// random first reload and burst delay), its main state installed, no sound running, player 1's
// machine as its target and, for variant 21, its two mounted objects and its release routine.
void F_001738E8(lifted::Context& c) {
  constexpr u32 kMountedObject = 237;
  Frame frame(c, 32);
  CallSites sites(0x001738E8 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W16(body + kBodyFlags, R16(body + kBodyFlags) | 0x200u);
  W8(unit + kPassPhase, 0);
  W64(unit + kFlags, R64(unit + kFlags) | (u64{1} << 54));
  const u32 r1 = RandomDraw(c, sites.Next());
  const u32 r2 = RandomDraw(c, sites.Next());
  W32(unit + kCountdown, DrawBelow(r1, R8(R32(body + kParams) + kShotBase) + 5 * DrawBelow(r2, 5)));
  const u32 r3 = RandomDraw(c, sites.Next());
  const u32 r4 = RandomDraw(c, sites.Next());
  W32(unit + kBurstDelay, DrawBelow(r3, R8(R32(body + kParams) + kBurstBase) + 5 * DrawBelow(r4, 5)));
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kStrafeState});
  W8(unit + kVoice, 80);
  W32(unit + kTarget, R32(game::kPlayerBody));
  const u32 first_site = sites.Next(), second_site = sites.Next();
  if (R16(unit + kVariant) != 21) return;
  CallArgs(c, first_site, game::kSpawnMount, {unit, kMountedObject, 16});
  W32(unit + kMountObjA, Lo(c, kV0));
  CallArgs(c, second_site, game::kSpawnMount, {unit, kMountedObject, 17});
  W32(unit + kMountObjB, Lo(c, kV0));
  W32(unit + kReleaseRoutine, game::kStrafeRelease);
  if (const u32 a = R32(unit + kMountObjA); a != 0) W32(a + 0xc8, 1);
  if (const u32 b = R32(unit + kMountObjB); b != 0) W32(b + 0xc8, 0xffffffffu);
}

// a0 = unit: for variant 21, its two mounted objects released.
void F_00173A48(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kStrafeRelease + 8);
  const u32 unit = Lo(c, kA0);
  if (R16(unit + kVariant) != 21) return;
  CallArgs(c, sites.Next(), game::kRelease, {R32(unit + kMountObjA)});
  CallArgs(c, sites.Next(), game::kRelease, {R32(unit + kMountObjB)});
}

// a0 = unit, a1 = body: one frame of the strafing flyer: the proximity sound, the lead point, the
// run-in or run-out pass (the turn-back state installed beyond 400), and on a frame aimed within
// the tolerance the attack: single shots close in, bursts farther out, or in game mode 28 with the
// second target selected a drop; the aim point reset to the target's centre.
void F_00173A90(lifted::Context& c) {
  constexpr u32 kLeadDivisor = 0x0043e9b0, kOutStep = 0x0043e9b4, kInOffset = 0x0043e9b8;
  constexpr u32 kInStep = 0x0043e9bc, kAimTolerance = 0x0043e9c0;
  Frame frame(c, 48);
  CallSites sites(game::kStrafeState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp(), step = frame.Sp() + 0x10;
  const u32 distance_site = sites.Next(), sound_site = sites.Next(), lead_site = sites.Next();
  const u32 sub_site = sites.Next(), atan_site = sites.Next(), wrap_site = sites.Next();
  const u32 turn_site = sites.Next(), sin_site = sites.Next(), cos_site = sites.Next();
  const u32 move_site = sites.Next(), height_site = sites.Next(), draw_site = sites.Next();
  const u32 state_site = sites.Next(), aim_site = sites.Next(), drop_site = sites.Next();
  const u32 reload_site = sites.Next(), chance0_site = sites.Next(), fire0_site = sites.Next();
  const u32 chance1_site = sites.Next(), fire1_site = sites.Next(), retarget_site = sites.Next();
  const u32 centre_site = sites.Next();
  CallArgs(c, distance_site, game::kTargetDistance, {unit});
  const u32 d = c.fpr[0];
  W32(unit + kTargetDistance, d);
  if (R8(unit + kVoice) == 80 && FloatAbove(kSoundRange, d)) {
    c.fpr[12] = kOne;
    CallArgs(c, sound_site, game::kSoundRecord, {R32(body + kParams) + kLoopSound, body + kPosition, 1});
    W8(unit + kVoice, Lo(c, kV0) & 0xffu);
  }
  c.fpr[12] = FloatDiv(R32(unit + kTargetDistance), R32(kLeadDivisor));
  CallArgs(c, lead_site, game::kLead, {unit});
  CallArgs(c, sub_site, game::kVectorSub, {v, unit + kAimPoint, body + kPosition});
  const u32 vx = R32(v), vz = R32(v + 8);
  c.fpr[12] = vx;
  c.fpr[13] = vz;
  CallFrom(c, atan_site, game::kAtan2);
  const u32 h = c.fpr[0];
  W32(unit + kAimYaw, h);
  const bool mode28 = MissionNumber() == 28;
  if (RS8(unit + kPassPhase) != 0) {
    c.fpr[12] = h;
    c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
    CallArgs(c, turn_site, game::kTurnTo, {body + kHeading});
    StrafeMove(c, unit, body, step, sin_site, cos_site, move_site);
    c.fpr[12] = mode28 ? kHundredFifty : kHundred;
    c.fpr[13] = R32(kOutStep);
    CallArgs(c, height_site, game::kMoveToward, {body + 0x14});
    if (FloatAbove(R32(unit + kTargetDistance), kRangeLimit)) {
      W8(unit + kTurnSelector, (RandomDraw(c, draw_site) >> 14) & 3u);
      CallArgs(c, state_site, game::kSetState, {unit, game::kStrafeTurnBack});
    }
  } else {
    c.fpr[12] = FloatAdd(h, R32(kInOffset));
    CallFrom(c, wrap_site, game::kWrap);
    const u32 g = c.fpr[0];
    W32(unit + kAimYaw, g);
    c.fpr[12] = g;
    c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
    CallArgs(c, turn_site, game::kTurnTo, {body + kHeading});
    StrafeMove(c, unit, body, step, sin_site, cos_site, move_site);
    c.fpr[12] = mode28 ? kHundred : kFifty;
    c.fpr[13] = R32(kInStep);
    CallArgs(c, height_site, game::kMoveToward, {body + 0x14});
    const u32 s = R32(R32(body + kParams) + kSpeed);
    if (FloatAbove(FloatMul(FloatMul(kFour, s), s), FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz))))
      W8(unit + kPassPhase, 1);
  }
  // The aim test.
  c.fpr[12] = R32(unit + kAimYaw);
  c.fpr[13] = R32(body + kHeading);
  CallFrom(c, aim_site, game::kAngleDist);
  if (FloatAbove(c.fpr[0], R32(kAimTolerance))) return;
  const auto reload = [&](u32 field, u32 base) {
    const u32 draw = RandomDraw(c, reload_site);
    W32(unit + field, R8(R32(body + kParams) + base) + 5 * DrawBelow(draw, 5));
  };
  const auto retarget = [&] {
    const u32 r = RandomDraw(c, retarget_site) & 0xffffu;
    W32(unit + kTarget,
        ((r * 3) >> 16) == 0 ? R32(game::kObjectTableWord) + kSecondTargetOffset : R32(game::kPlayerBody));
  };
  if (MissionNumber() == 28 && R32(unit + kTarget) == R32(game::kObjectTableWord) + kSecondTargetOffset) {
    const u32 y = R32(body + 0x14);
    const u32 limit = FloatAbove(y, kZero) ? FloatAdd(y, kTwenty) : FloatAdd(FloatNeg(y), kTwenty);
    if (FloatAbove(limit, R32(unit + kTargetDistance))) {
      const u32 params = R32(body + kParams);
      const u32 model = R8(unit + kModel);
      CallArgs(c, drop_site, game::kSpawnAtMount,
               {static_cast<u32>(RS16(params + kDropId)), 1, static_cast<u32>(RS8(unit + kModel)), params + kDropBlock,
                R32(game::kMountTable) + 1920 * model, 0, R32(unit + kTarget)});
      reload(kCountdown, kShotBase);
      retarget();
    }
  } else if (FloatAbove(kShortRange, R32(unit + kTargetDistance))) {
    const i32 n = RS32(unit + kCountdown);
    if (n > 0) {
      W32(unit + kCountdown, static_cast<u32>(n) - 1);
    } else {
      CallArgs(c, chance0_site, game::kChance, {unit, body, 0});
      if (Lo(c, kV0) != 0) {
        CallArgs(c, fire0_site, game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
        reload(kCountdown, kShotBase);
        if (MissionNumber() == 28) retarget();
      }
    }
  } else if (const i32 n = RS32(unit + kBurstDelay); n > 0) {
    W32(unit + kBurstDelay, static_cast<u32>(n) - 1);
  } else {
    i32 b = RS32(unit + kBurst);
    bool go_on = true;
    if (b == 40) {
      CallArgs(c, chance1_site, game::kChance, {unit, body, 1});
      if (Lo(c, kV0) == 0) {
        W32(unit + kBurst, 40);
        go_on = false;
      } else {
        b = RS32(unit + kBurst);
      }
    }
    if (go_on) {
      if (b <= 0) {
        W32(unit + kBurst, 40);
        reload(kBurstDelay, kBurstBase);
        if (MissionNumber() == 28) retarget();
      } else {
        const u32 left = static_cast<u32>(b) - 1;
        W32(unit + kBurst, left);
        if ((left & 7) == 0) CallArgs(c, fire1_site, game::kUnitFire, {unit, body, 1, R32(unit + kTarget)});
      }
    }
  }
  CallArgs(c, centre_site, game::kCentre, {unit + kAimPoint, R32(unit + kTarget)});
}

// a0 = unit, a1 = body: the strafing flyer's turn-back: the heading turned at the selected rate
// toward the bearing of the stage origin (plus an offset) while it flies on; once there, the run-in
// from the next frame.
void F_00174098(lifted::Context& c) {
  constexpr u32 kBearingOffset = 0x0043e9c4, kRate0 = 0x0043e9c8, kRate1 = 0x0043e9cc, kRate2 = 0x0043e9d0;
  constexpr u32 kRate3 = 0x0043e9d4;
  Frame frame(c, 32);
  CallSites sites(game::kStrafeTurnBack + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 l = frame.Sp();
  W32(l, FloatNeg(R32(body + 0x10)));
  W32(l + 4, FloatNeg(R32(body + 0x14)));
  W32(l + 8, FloatNeg(R32(body + 0x18)));
  W32(l + 12, kOne);
  OriginBearing(c, sites.At(0), body, kBearingOffset);
  W32(unit + kAimYaw, c.fpr[0]);
  const i32 selector = RS8(unit + kTurnSelector);
  const u32 rate = selector == 0 ? kRate0 : selector == 1 ? kRate1 : selector == 2 ? kRate2 : kRate3;
  c.fpr[12] = R32(unit + kAimYaw);
  c.fpr[13] = R32(rate);
  CallArgs(c, sites.At(2), game::kTurnTo, {body + kHeading});
  const u32 t = Lo(c, kV0);
  const u32 sin_site = sites.At(3), cos_site = sites.At(4), move_site = sites.At(5);
  StrafeMove(c, unit, body, l, sin_site, cos_site, move_site);
  if (t != 0) {
    CallArgs(c, sites.At(6), game::kSetState, {unit, game::kStrafeState});
    W8(unit + kPassPhase, 0);
  }
}

// ============================================================================================
// Side-stepping gun unit: set-up and secondary states
// ============================================================================================

namespace {
constexpr u32 kTypeNumber = 0x04, kStateFrames = 0x20, kSide = 0x24;

// The start of both secondary states: the shot countdown lowered, motion 0 restarted on a type
// 26 unit with no burst under way whose model shows another motion.
void SecondaryStart(Context& c, u32 unit, u32 body, u32 motion_site) {
  if (const i32 n = RS32(unit + kCountdown); n > 0) W32(unit + kCountdown, static_cast<u32>(n) - 1);
  if (R16(unit + kTypeNumber) == 26 && R32(unit + kBurst) == 0 && R8(R32(body + kParts) + 185) != 0)
    CallArgs(c, motion_site, game::kMotionStart, {body, 0, 300, 1});
}
// The end of the secondary states when no wall was met: the burst step, then the frame count;
// at 0 the main state again.
void SecondaryEnd(Context& c, u32 unit, u32 body, u32 burst_site, u32 state_site) {
  CallArgs(c, burst_site, game::kBurstStep, {unit, body});
  const u32 left = R32(unit + kStateFrames) - 1;
  W32(unit + kStateFrames, left);
  if (left == 0) CallArgs(c, state_site, game::kSetState, {unit, game::kSideMain});
}
}  // namespace

// a0 = unit, a1 = body: the side-stepping gun unit prepared as the reversing gun unit is, with its
// main state installed.
void F_00174268(lifted::Context& c) { GroundGunSetUp(c, 0x00174268, game::kSideMain); }

// ============================================================================================
// Side-stepping gun unit: main state
// ============================================================================================

namespace {
constexpr u32 kOutcomeTable = 0x00434130;
// The end of the stretch that starts at a named address (the next named address).
u32 SideStretchEnd(u32 at) {
  switch (at) {
    case game::kSideMain: return 0x00174774;
    case 0x00174774: return 0x00174790;
    case 0x00174790: return 0x001747a8;
    case 0x001747a8: return 0x001747b0;
    case 0x001747b0: return 0x001747d0;
    case 0x001747d0: return 0x001747dc;
    case 0x001747dc: return 0x001747e8;
    default: return game::kTurningWalkState;  // from 0x1747e8
  }
}
bool SideNamed(u32 t) { return t == 0x001747e8 || SideStretchEnd(t) != game::kTurningWalkState; }
}  // namespace

// a0 = unit, a1 = body: one frame of the side-stepping gun unit: beyond 300 the walk back to its
// post point; else the aim point led, the body turned toward the aim heading outside the aiming
// cone, or inside it the aim pitch and the choice of the turning walk or the side step (its side
// from the probe lines, the three-probe outcome continued at the code address of its word in the
// table at 0x434130), and the tail: motion 0 restarted, the aim point reset, the burst step.
void F_00174340(lifted::Context& c) {
  constexpr u32 kPostOffset = 0x0043e9d8, kLeadDivisor = 0x0043e9dc, kAimOffset = 0x0043e9e0;
  constexpr u32 kConePlus = 0x0043e9e4, kConeMinus = 0x0043e9e8, kPitchLow = 0x0043e9ec;
  constexpr u32 kPitchHigh = 0x0043e9f0, kSideProbe = 0x0043e9f4, kThirdProbe = 0x0043e9f8;
  constexpr u32 kHeadingMatch = 0x0043e9fc, kPairProbe = 0x0043ea00, kRateDecay = 0x0043ea04;
  constexpr u32 kRateGain = 0x0043ea08, kRateField = 0x3c, kClearedWord = 0x40;
  constexpr u32 kFar = 0x43960000, kMiddle = 0x42c80000, kNearWide = 0x42200000, kNearTight = 0x41200000;
  Frame frame(c, 160);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  CallSites sites(game::kSideMain + 8);
  const u32 distance_site = sites.Next(), post_atan_site = sites.Next(), post_wrap_site = sites.Next();
  const u32 post_turn_site = sites.Next(), post_sin_site = sites.Next(), post_cos_site = sites.Next();
  const u32 post_move_site = sites.Next(), lead_site = sites.Next(), sub_site = sites.Next();
  const u32 atan_site = sites.Next(), wrap_site = sites.Next(), diff_site = sites.Next();
  const u32 turn_wrap_site = sites.Next(), asin_site = sites.Next(), walk_site = sites.Next();
  const u32 match_site = sites.Next(), chance_site = sites.Next(), probe_sin_site = sites.Next();
  const u32 probe_cos_site = sites.Next(), probe_site = sites.Next(), pair_draw_site = sites.Next();
  const u32 pair_state_site = sites.Next(), step_state_site = sites.Next(), motion_site = sites.Next();
  const u32 centre_site = sites.Next(), burst_site = sites.Next();
  const auto tail = [&] {
    if (R16(unit + kTypeNumber) == 26 && R32(unit + kBurst) == 0 && R8(R32(body + kParts) + 185) != 0)
      CallArgs(c, motion_site, game::kMotionStart, {body, 0, 300, 1});
    CallArgs(c, centre_site, game::kCentre, {unit + kAimPoint, R32(unit + kTarget)});
    CallArgs(c, burst_site, game::kBurstStep, {unit, body});
  };
  // One probe line at angle theta and the aim distance: 1 when another body blocks it.
  const auto probe = [&](u32 theta) {
    c.fpr[12] = theta;
    CallFrom(c, probe_sin_site, game::kSine);
    W32(v, FloatAdd(R32(body + 0x10), FloatMul(R32(unit + kTargetDistance), c.fpr[0])));
    c.fpr[12] = theta;
    CallFrom(c, probe_cos_site, game::kCos);
    W32(v + 8, FloatAdd(FloatMul(c.fpr[0], R32(unit + kTargetDistance)), R32(body + 0x18)));
    c.fpr[12] = kOne;
    CallArgs(c, probe_site, game::kProbe, {body, body + kPosition, v});
    return Lo(c, kV0);
  };
  StretchEntry entry;
  u32 at = 0x00174340;
  for (;;) {
    entry.Charge(c, at, SideStretchEnd(at));
    if (at != 0x00174340) {
      // An outcome block of the three-probe test: the side direction, then the side step.
      const u32 draw_site = at + 8;
      const auto draw = [&] {
        return RandomDraw(c, draw_site);
      };
      u32 side = 0;
      switch (at) {
        case 0x00174774: side = 0u - ((draw() & 0xffffu) >> 15); break;
        case 0x00174790: side = (draw() & 0xffffu) >> 15; break;
        case 0x001747a8: side = 0; break;
        case 0x001747b0: side = 1u - ((draw() >> 14) & 2u); break;
        case 0x001747d0: side = 0xffffffffu; break;
        case 0x001747dc: side = 1; break;
        default: side = 1u - ((3 * (draw() & 0xffffu)) >> 16); break;
      }
      W32(unit + kSide, side);
      W32(unit + kStateFrames, 120);
      CallArgs(c, step_state_site, game::kSetState, {unit, game::kSideStepState});
      tail();
      return;
    }
    // The target's distance, kept at +0x38.
    CallArgs(c, distance_site, game::kTargetDistance, {unit});
    const u32 d = c.fpr[0];
    W32(unit + kTargetDistance, d);
    const u32 params = R32(body + kParams);
    if (FloatAbove(d, kFar)) {
      // Far from the target: the walk back to the post point, none once within a step of it.
      const u32 dx = FloatSub(R32(unit + kPostX), R32(body + 0x10)),
                dz = FloatSub(R32(unit + kPostZ), R32(body + 0x18));
      const u32 speed = R32(params + kSpeed);
      if (FloatAbove(FloatMul(speed, speed), FloatAdd(FloatMul(dz, dz), FloatMul(dx, dx)))) return;
      c.fpr[12] = dx;
      c.fpr[13] = dz;
      CallFrom(c, post_atan_site, game::kAtan2);
      c.fpr[12] = FloatAdd(c.fpr[0], R32(kPostOffset));
      CallFrom(c, post_wrap_site, game::kWrap);
      W32(unit + kAimYaw, c.fpr[0]);
      c.fpr[12] = R32(unit + kAimYaw);
      c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
      CallArgs(c, post_turn_site, game::kTurnTo, {body + kHeading});
      const u32 h = R32(body + kHeading);
      c.fpr[12] = h;
      CallFrom(c, post_sin_site, game::kSine);
      W32(v, FloatMul(c.fpr[0], FloatNeg(R32(R32(body + kParams) + kSpeed))));
      c.fpr[12] = h;
      CallFrom(c, post_cos_site, game::kCos);
      W32(v + 8, FloatMul(c.fpr[0], FloatNeg(R32(R32(body + kParams) + kSpeed))));
      CallArgs(c, post_move_site, game::kStageMove, {unit, body, v});
      return;
    }
    // The aim: the lead point, the wrapped bearing to it as the aim yaw and its difference from
    // the heading.
    c.fpr[12] = FloatDiv(d, R32(kLeadDivisor));
    CallArgs(c, lead_site, game::kLead, {unit});
    CallArgs(c, sub_site, game::kVectorSub, {v, unit + kAimPoint, body + kPosition});
    c.fpr[12] = R32(v);
    c.fpr[13] = R32(v + 8);
    CallFrom(c, atan_site, game::kAtan2);
    c.fpr[12] = FloatAdd(c.fpr[0], R32(kAimOffset));
    CallFrom(c, wrap_site, game::kWrap);
    W32(unit + kAimYaw, c.fpr[0]);
    c.fpr[12] = R32(unit + kAimYaw);
    c.fpr[13] = R32(R32(unit) + kHeading);
    CallFrom(c, diff_site, game::kAngleDiff);
    const u32 diff = c.fpr[0];
    const bool inside = FloatAbove(diff, kZero) ? FloatAbove(R32(kConePlus), diff)
                                                : FloatAbove(R32(kConeMinus), FloatNeg(diff));
    if (!inside) {
      // Outside the aiming cone: the turn with the smoothed heading rate.
      const u32 p = FloatMul(R32(kRateDecay), R32(unit + kRateField));
      const u32 q = FloatMul(diff, R32(kRateGain));
      W32(unit + kRateField, FloatAdd(q, FloatSub(R32(unit + kRateField), p)));
      c.fpr[12] = FloatAdd(R32(unit + kRateField), R32(body + kHeading));
      CallFrom(c, turn_wrap_site, game::kWrap);
      W32(body + kHeading, c.fpr[0]);
      tail();
      return;
    }
    // Inside the cone: the aim pitch, clamped, then the choice between the walk, the probes and
    // the heading match.
    const u32 x = R32(v), y = R32(v + 4), z = R32(v + 8);
    const u32 len = generated::FloatSqrt(FloatAdd(FloatMul(z, z), FloatAdd(FloatMul(y, y), FloatMul(x, x))));
    c.fpr[12] = FloatDiv(y, len);
    CallFrom(c, asin_site, game::kArcSin);
    const u32 e = c.fpr[0];
    W32(unit + kAimPitch,
        FloatAbove(R32(kPitchLow), e) ? R32(kPitchLow) : (FloatAbove(e, R32(kPitchHigh)) ? R32(kPitchHigh) : e));
    W32(unit + kClearedWord, 0);
    if (FloatAbove(d, kMiddle)) {
      W32(unit + kSide, 0);
      W32(unit + kStateFrames, 90);
      CallArgs(c, walk_site, game::kSetState, {unit, game::kTurningWalkState});
      tail();
      return;
    }
    const u32 near = RS32(game::kMissionNumber) == 3 ? kNearTight : kNearWide;
    if (FloatAbove(near, d) || RS32(unit + kCountdown) > 0) {
      // Near the target or still reloading: the three-probe test, its outcome through the table.
      const u32 aim = R32(unit + kAimYaw);
      W32(unit + kSide, probe(FloatSub(aim, R32(kSideProbe))));
      W32(unit + kSide, R32(unit + kSide) | probe(FloatAdd(R32(kSideProbe), R32(unit + kAimYaw))) << 1);
      W32(unit + kSide, R32(unit + kSide) | probe(FloatAdd(R32(kThirdProbe), R32(unit + kAimYaw))) << 2);
      const u32 m = R32(unit + kSide);
      const u32 target = m - 1 < 6 ? R32(kOutcomeTable + 4 * (m - 1)) : game::kDefaultOutcome;
      if (!entry.Jump(target, game::kSideMain, game::kTurningWalkState, SideNamed, at)) {
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    c.fpr[12] = R32(unit + kAimYaw);
    c.fpr[13] = R32(R32(unit + kTarget) + kHeading);
    CallFrom(c, match_site, game::kAngleDist);
    if (!FloatAbove(R32(kHeadingMatch), c.fpr[0])) {
      tail();
      return;
    }
    if (((RandomDraw(c, chance_site) & 0xffffu) >> 14) != 0) {
      tail();
      return;
    }
    // The heading matches the target's and the draw allows: the two-probe test for the side.
    W32(unit + kSide, probe(FloatSub(R32(unit + kAimYaw), R32(kPairProbe))));
    W32(unit + kSide, R32(unit + kSide) | probe(FloatAdd(R32(kPairProbe), R32(unit + kAimYaw))) << 1);
    const u32 m = R32(unit + kSide);
    if (m == 2) {
      W32(unit + kSide, 0xffffffffu);
    } else if (m != 1) {
      W32(unit + kSide, 1u - ((RandomDraw(c, pair_draw_site) >> 14) & 2u));
    }
    W32(unit + kStateFrames, 180);
    CallArgs(c, pair_state_site, game::kSetState, {unit, game::kTurningWalkState});
    tail();
    return;
  }
}

// a0 = unit, a1 = body: one frame of the turning walk: the heading turned by the side direction
// times the turn rate, one walking step; a wall ends the state, else the burst step runs and the
// frame count runs down.
void F_00174A30(lifted::Context& c) {
  Frame frame(c, 80);
  CallSites sites(game::kTurningWalkState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  W32(v + 64, c.fpr[20]);
  W32(v + 72, c.fpr[21]);
  SecondaryStart(c, unit, body, sites.Next());
  const u32 params = R32(body + kParams);
  c.fpr[12] =
      FloatAdd(FloatMul(generated::FloatFromInt(R32(unit + kSide)), R32(params + kTurnStep)), R32(body + kHeading));
  CallFrom(c, sites.Next(), game::kWrap);
  const u32 h = c.fpr[0];
  W32(body + kHeading, h);
  const u32 speed = R32(R32(body + kParams) + kSpeed);
  c.fpr[12] = h;
  CallFrom(c, sites.Next(), game::kSine);
  W32(v, FloatMul(c.fpr[0], FloatNeg(speed)));
  c.fpr[12] = h;
  CallFrom(c, sites.Next(), game::kCos);
  W32(v + 8, FloatMul(c.fpr[0], FloatNeg(speed)));
  CallArgs(c, sites.Next(), game::kStageMove, {unit, body, v});
  const u32 wall_site = sites.Next(), burst_site = sites.Next(), state_site = sites.Next();
  if ((Lo(c, kV0) & 1) != 0) {
    CallArgs(c, wall_site, game::kSetState, {unit, game::kSideMain});
    return;
  }
  SecondaryEnd(c, unit, body, burst_site, state_site);
}

// a0 = unit, a1 = body: one frame of the side step: a step across the heading by the side
// direction, or back when it is 0; a wall turns it into the turning walk the other way, else the
// burst step runs and the frame count runs down.
void F_00174B80(lifted::Context& c) {
  Frame frame(c, 96);
  CallSites sites(game::kSideStepState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  W32(v + 80, c.fpr[20]);
  SecondaryStart(c, unit, body, sites.Next());
  const u32 side = R32(unit + kSide);
  const u32 speed = R32(R32(body + kParams) + kSpeed);
  const u32 first_site = sites.Next(), second_site = sites.Next();
  c.fpr[12] = R32(body + kHeading);
  if (side != 0) {
    const u32 sf = generated::FloatFromInt(side);
    CallFrom(c, first_site, game::kCos);
    W32(v, FloatMul(FloatMul(c.fpr[0], FloatNeg(speed)), sf));
    c.fpr[12] = R32(body + kHeading);
    CallFrom(c, second_site, game::kSine);
    W32(v + 8, FloatMul(FloatMul(c.fpr[0], speed), sf));
  } else {
    CallFrom(c, first_site, game::kSine);
    W32(v, FloatMul(c.fpr[0], speed));
    c.fpr[12] = R32(body + kHeading);
    CallFrom(c, second_site, game::kCos);
    W32(v + 8, FloatMul(c.fpr[0], speed));
  }
  CallArgs(c, sites.Next(), game::kStageMove, {unit, body, v});
  const u32 wall_site = sites.Next(), burst_site = sites.Next(), state_site = sites.Next();
  if ((Lo(c, kV0) & 1) != 0) {
    W32(unit + kSide, 0u - side);
    CallArgs(c, wall_site, game::kSetState, {unit, game::kTurningWalkState});
    return;
  }
  SecondaryEnd(c, unit, body, burst_site, state_site);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00171F70, F_00171F70, nullptr, 496},
    {0x00172160, F_00172160, nullptr, 176},
    {0x00172210, F_00172210, nullptr, 216},
    {0x001722E8, F_001722E8, nullptr, 1216},
    {0x001727A8, F_001727A8, nullptr, 228},
    {0x00172890, F_00172890, nullptr, 1072},
    {0x00172CC0, F_00172CC0, nullptr, 216},
    {0x00172D98, F_00172D98, nullptr, 592},
    {0x00172FE8, F_00172FE8, nullptr, 176},
    {0x00173098, F_00173098, nullptr, 200},
    {0x00173160, F_00173160, nullptr, 48},
    {0x00173190, F_00173190, nullptr, 144},
    {0x00173220, F_00173220, nullptr, 1480},
    {0x001737E8, F_001737E8, nullptr, 256},
    {0x001738E8, F_001738E8, nullptr, 352},
    {0x00173A48, F_00173A48, nullptr, 72},
    {0x00173A90, F_00173A90, nullptr, 1544},
    {0x00174098, F_00174098, nullptr, 464},
    {0x00174268, F_00174268, nullptr, 216},
    {0x00174340, F_00174340, nullptr, 1776},
    {0x00174A30, F_00174A30, nullptr, 336},
    {0x00174B80, F_00174B80, nullptr, 384},
};
// clang-format on
