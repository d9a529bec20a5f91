// Unit behaviour routines 4 and 5 (guest 0x17af30-0x17dd2f), translated: the strafing gunner's
// main state routine, its evade, dash and leap states and its two fire helpers; the orbiting
// gunner's orbit and idle states; the hovering gunship's main state routine, its start routine,
// circling, hovering, timed move and turn-and-fire states, its arena bounds of mission 18 and its
// fire helper; the mounted-object routines, that is the orbit set-up with its two objects and its
// release routine, and the start routine of the kind whose states are 0x17dd30 and 0x17ead0 with
// its release routine.
//
// How these functions are written:
//  - A routine that calls lowers sp by a guest frame (32 bytes where its size is not known);
//    sp and ra come back as they were.
//  - The two main state routines charge one budget unit per guest instruction over their whole
//    code, as the game's code counts them (below); every other routine only at its known
//    points.
//  - 45.0, 90.0, 2^-31, 400.0 and the fixed sides of the arena boxes are immediates of the code,
//    every other constant is read from its guest address at each use. The mission number is read
//    from its guest word at each use. A square root of a sum of squares is the inline EE one, which
//    never gives a value that is not a number, so the library square root 0x2978d8 is never called.
//  - The gunship's fire helper and its states keep their work vector at sp + 16 of a 64-byte
//    frame and their working values in host locals, so f20 and f21 come back unchanged.
//  - The fire helpers keep their 64- and 80-byte guest frames; the evade and dash states their
//    96-byte and the leap state its 80-byte frame with the step vector at sp + 0 (its y and w
//    left as they stand). The stage mover of these three states is called with f12 as it stands:
//    what the game's code leaves in it there is not known.
//  - Loop budget: the leap state charges 0x17bfd8 on the way from motions 10, 12 and 13 to its
//    re-read of the motion number and 0x17bfec from there to its move; the second fire helper
//    charges one unit at 0x17bd68 on the way from a successful chance roll to its range test; the
//    gunship's circling state at 0x17d0e8 and 0x17d12c when its heading or pitch difference is
//    positive and inside its tolerance and at 0x17d160 before the frame count on its failed tests
//    (a positive heading difference, or either pitch difference); the hovering state at 0x17d3f0
//    when its heading difference is positive and inside its tolerance. Nothing else is charged.
//  - The orbiting gunner's orbit state keeps its orbit point and step vector V at sp + 0 and its
//    walk point Q at sp + 16 of its 144-byte frame, its values in host locals. Its orbit step is
//    the guest's soft-double arithmetic; of the two conversions to double, the orbit angle's is
//    made first. The idle state (ten guest instructions, no frame) passes on to the motion start as
//    a tail call.
//  - The strafing gunner's main state routine jumps through the case table 0x4341d0 of its own
//    code addresses and is written in the per-instruction form like the gunship's below: its
//    stretches start at its entry, the six case bodies 0x17b2fc, 0x17b318, 0x17b330, 0x17b338,
//    0x17b358, 0x17b364, the default choice 0x17b370, the countdown path 0x17b440, the turn path
//    0x17b670 and its second entry 0x17b674 and the frame end 0x17b83c, and end at 0x17b8c0. The
//    dash start that follows the case bodies has no named address: it is charged as part of the
//    default choice's stretch only. Its aim vector lies at sp + 0 of its 160-byte frame.
//  - The gunship's main state routine jumps through the case table 0x434200 of its own code
//    addresses and so is written in the per-instruction form: its stretches run from each named
//    address (its entry, the six case bodies 0x17cd48, 0x17cd64, 0x17cd7c, 0x17cd84, 0x17cd9c,
//    0x17cda8 and the default body 0x17cdb4) to the next one or the routine's end 0x17cee8, each
//    charged one unit per guest instruction on every arrival from where it is entered
//    (ChargeStretch); a table word inside a stretch enters it there and runs its step from the
//    start, a word outside the routine is a tail call. The case bodies go on into the leave and
//    frame-end steps, whose guest address is not named: those instructions are charged as part
//    of the default body's stretch only. The gate tests f21 and f22 as they stand on entry. Its
//    work vector lies at sp + 0 of an 80-byte frame.
//  - A heading or pitch difference that is not a number fails the gunship's sight tests (the EE
//    negation of the runtime would read it as 0); it takes the way of a difference of 0 or below.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The fire helpers' limits of |aim_pitch| and of the yaw error.
constexpr u32 kPitchLimit1 = 0x0043ecac, kYawLimit1 = 0x0043ecb0;
constexpr u32 kPitchLimit2 = 0x0043ecb4, kYawLimit2 = 0x0043ecb8;
constexpr u32 kFloat400 = 0x43c80000;
// The gunship's arena sides in game data, and its fire helper's constants.
constexpr u32 kBoxAMinX = 0x0043edac, kBoxAMaxX = 0x0043edb0, kBoxAMaxZ = 0x0043edb4;
constexpr u32 kBoxBMinX = 0x0043edb8, kBoxBMaxX = 0x0043edbc, kBoxBMaxZ = 0x0043edc0;
constexpr u32 kBoxCMaxZ = 0x0043edc4;
constexpr u32 kGunshipYawOffset = 0x0043ede8, kGunshipPitchLow = 0x0043edec, kGunshipPitchHigh = 0x0043edf0;
constexpr u32 kGunshipTurnStep = 0x0043edf4;
constexpr u32 kHeadingStep = 0x0043edc8, kTurnFireYawOffset = 0x0043edcc, kTurnFirePitchLow = 0x0043edd0;
constexpr u32 kTurnFirePitchHigh = 0x0043edd4, kYawWindowPlus = 0x0043edd8, kYawWindowMinus = 0x0043eddc;
constexpr u32 kPitchWindowPlus = 0x0043ede0, kPitchWindowMinus = 0x0043ede4;
constexpr u32 kHalf = 0x3f000000, kMinusFive = 0xc0a00000;
// The strafing gunner main state's game data and routines.
constexpr u32 kLeadDivisor = 0x0043ec6c, kStrafeYawOffset = 0x0043ec70, kLeapSpeedValue = 0x0043ec74;
constexpr u32 kYawTolerancePlus = 0x0043ec78, kYawToleranceMinus = 0x0043ec7c, kStrafePitchLow = 0x0043ec80;
constexpr u32 kStrafePitchHigh = 0x0043ec84, kSideProbe = 0x0043ec88, kThirdProbe = 0x0043ec8c;
constexpr u32 kFacingTolerance = 0x0043ec90, kDodgeProbe = 0x0043ec94, kTurnDamping = 0x0043ec98;
constexpr u32 kTurnGain = 0x0043ec9c, kStrafeProbe = 0x0043eca0, kHeightLimit = 0x0043eca4;
constexpr u32 kStrafeCases = 0x004341d0;
constexpr u32 kFloat200 = 0x43480000;
// The gunship main state's game data.
constexpr u32 kMainTurn = 0x0043ed1c, kMainDrift = 0x0043ed20, kMainDivisor = 0x0043ed24;
constexpr u32 kWaypointZA = 0x0043ed28, kWaypointZC = 0x0043ed2c, kWaypointYawOffset = 0x0043ed30;
constexpr u32 kMainYawOffset = 0x0043ed34, kMainPitchLow = 0x0043ed38, kMainPitchHigh = 0x0043ed3c;
constexpr u32 kGateA = 0x0043ed40, kGateB = 0x0043ed48, kProbeAngle = 0x0043ed50;
constexpr u32 kSideHeading = 0x0043ed54, kRandomHeading = 0x0043ed58, kMainCases = 0x00434200;
constexpr u32 kFloat320 = 0x43a00000, kFloatMinus410 = 0xc3cd0000, kFloat97 = 0x42c20000;
constexpr u32 kFloatMinus44 = 0xc2300000, kFloat30 = 0x41f00000, kFloat5 = 0x40a00000;
constexpr u32 kTwoToMinus30 = 0x30800000;
// The orbiting gunner's game data and tables.
constexpr u32 kUnitBytes = 384;
constexpr u32 kRadiusFactorA = 0x0043ece0, kRadiusOffsetA = 0x0043ece4, kRadiusFactorB = 0x0043ece8;
constexpr u32 kRadiusOffsetB = 0x0043ecec, kOrbitStepA = 0x004341e8, kOrbitStepB = 0x004341f0;
constexpr u32 kOrbitYawOffset = 0x0043ecf0, kOrbitPitchLow = 0x0043ecf4, kOrbitPitchHigh = 0x0043ecf8;
constexpr u32 kOrbitRange = 0x0043ecfc, kOrbitFacing = 0x0043ed00, kOrbitHeadingOffset = 0x0043ed04;
constexpr u32 kOrbitFar = 0x0043ed08, kFarLeft = 0x0043ed0c, kFarRight = 0x0043ed10;
constexpr u32 kNearLeft = 0x0043ed14, kNearRight = 0x0043ed18;
constexpr u32 kFloat135 = 0x43070000, kFloatOne = 0x3f800000, kNoDistance = 0x4f000000;
// The strafing gunner's evade and leap game data.
constexpr u32 kEvadeYawOffset = 0x0043eca8, kLeapTurn = 0x0043ecbc, kLeapLimit10 = 0x0043ecc0;
constexpr u32 kLeapRise10 = 0x0043ecc4, kLeapLimit12 = 0x0043ecc8, kLeapRise12 = 0x0043eccc;
constexpr u32 kLeapFall13 = 0x0043ecd0, kLeapLandY = 0x0043ecd4, kLeapFactor = 0x0043ecd8;
constexpr u32 kLeapForward = 0x0043ecdc;
// The circling state's game data.
constexpr u32 kCircleTurn = 0x0043ed5c, kCircleAdd = 0x0043ed60, kCircleDivisor = 0x0043ed64;
constexpr u32 kCircleYawOffset = 0x0043ed68, kCirclePitchLow = 0x0043ed6c, kCirclePitchHigh = 0x0043ed70;
constexpr u32 kCircleTolerances = 0x0043ed74;  // yaw +, yaw -, pitch +, pitch -
// The hovering state's game data.
constexpr u32 kHoverPitchTurn = 0x0043ed84, kHoverClimb = 0x0043ed88, kHoverYawOffset = 0x0043ed8c;
constexpr u32 kHoverPitchLow = 0x0043ed90, kHoverPitchHigh = 0x0043ed94, kHoverYawTurn = 0x0043ed98;
constexpr u32 kHoverTolerances = 0x0043ed9c;  // yaw +, yaw -, pitch +, pitch -

constexpr u32 kFloat45 = 0x42340000, kFloat90 = 0x42b40000, kTwoToMinus31 = 0x30000000;
constexpr u32 kMountObjectId = 235, kMountFirst = 16, kMountSecond = 17;
constexpr u64 kBit54 = 0x0040000000000000ull;
constexpr u32 kFrameBytes = 32;

// The object of id 235 spawned at mount point, its address or 0.
u32 SpawnAtMount(Context& c, u32 site, u32 unit, u32 mount) {
  CallArgs(c, site, game::kSpawnMount, {unit, kMountObjectId, mount});
  return Lo(c, kV0);
}

// The two mounted objects whose words lie at first and +44 handed to the object release.
void ReleasePair(Context& c, u32 entry, u32 first) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, kFrameBytes);
  CallArgs(c, entry + 8, game::kRelease, {R32(unit + first)});
  CallArgs(c, entry + 16, game::kRelease, {R32(unit + 44)});
}

// The fire helpers' tests after the chance: range, pitch magnitude, facing and line of fire, from
// the call sites site, site + 8, site + 16; true when all pass.
bool FireTestsPass(Context& c, u32 site, u32 unit, u32 body, u32 pitch_limit, u32 yaw_limit) {
  if (FloatAbove(R32(unit + 56), kFloat400)) return false;
  const u32 pitch = R32(unit + 52);
  const u32 magnitude = FloatValue(pitch) > 0.0f ? pitch : FloatNeg(pitch);
  if (FloatAbove(magnitude, R32(pitch_limit))) return false;
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(body + 36);
  CallFrom(c, site, game::kAngleDist);
  if (FloatAbove(c.fpr[0], R32(yaw_limit))) return false;
  CallArgs(c, site + 8, game::kLineBlocked, {unit, body});
  return Lo(c, kV0) == 0;
}

// A cooldown: the base byte at the parameter block + offset plus 5 * k, k drawn from site.
u32 Cooldown(Context& c, u32 site, u32 body, u32 offset) {
  const u32 k = DrawBelow(RandomDraw(c, site), 5);
  return R8(R32(body + 220) + offset) + 5 * k;
}

// One side of an arena box: the coordinate at a stored as the limit when it lies below it (lower)
// or above it (upper); true when stored.
bool Clamp(u32 a, u32 limit, bool lower) {
  const float v = FloatValue(R32(a)), l = FloatValue(limit);
  if (lower ? v < l : v > l) {
    W32(a, limit);
    return true;
  }
  return false;
}

// fire_countdown counted down by one while positive.
void CountDown(u32 unit) {
  const i32 count = RS32(unit + 16);
  if (count > 0) W32(unit + 16, static_cast<u32>(count) - 1);
}

// A 1-in-10 chance: one draw from site, success when its low 16 bits are at most 6553.
bool OneInTen(Context& c, u32 site) { return (RandomDraw(c, site) & 0xffffu) <= 6553; }

// A signed angle difference inside a window: a positive d below plus, else -d below minus. A
// difference that is not a number fails (the negation would read it as 0).
bool InWindow(u32 d, u32 plus, u32 minus) {
  const float value = FloatValue(d);
  if (value != value) return false;
  if (value > 0.0f) return value < FloatValue(R32(plus));
  return FloatBelow(FloatNeg(d), R32(minus));
}

// The gunship states' aim: d = target position - body position into the work vector v, aim_yaw =
// wrap(atan(d.x, d.z) + the offset at yaw_offset), aim_pitch = asin(d.y / |d|). With keep_bearing
// the bare atan is stored as aim_yaw before the wrap (the fire helpers do). Its four calls stand at
// first, first + 8, + 16 and + 24.
void GunshipAim(Context& c, u32 first, u32 unit, u32 body, u32 v, u32 yaw_offset, bool keep_bearing = false) {
  CallArgs(c, first, game::kVectorSub, {v, R32(unit + 304) + 16, body + 16});
  const u32 dx = R32(v), dy = R32(v + 4), dz = R32(v + 8);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, first + 8, game::kAtan2);
  if (keep_bearing) W32(unit + 48, c.fpr[0]);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(yaw_offset));
  CallFrom(c, first + 16, game::kWrap);
  W32(unit + 48, c.fpr[0]);
  const u32 sum = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
  c.fpr[12] = generated::FloatDiv(dy, generated::FloatSqrt(sum));
  CallFrom(c, first + 24, game::kArcSin);
  W32(unit + 52, c.fpr[0]);
}

// aim_pitch held between the floats at low and high (low tested first).
void LimitPitch(u32 unit, u32 low, u32 high) {
  if (FloatAbove(R32(low), R32(unit + 52))) {
    W32(unit + 52, R32(low));
  } else if (FloatAbove(R32(unit + 52), R32(high))) {
    W32(unit + 52, R32(high));
  }
}

struct Differences {
  u32 yaw, pitch;
};
// The signed differences of aim_yaw and aim_pitch from the heading and pitch of the unit's body,
// from first and first + 8.
Differences SightDifferences(Context& c, u32 first, u32 unit) {
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(R32(unit) + 36);
  CallFrom(c, first, game::kAngleDiff);
  const u32 yaw = c.fpr[0];
  c.fpr[12] = R32(unit + 52);
  c.fpr[13] = R32(R32(unit) + 32);
  CallFrom(c, first + 8, game::kAngleDiff);
  return {yaw, c.fpr[0]};
}

// The leaving sequence of the gunship's circling and hovering states: a draw, a 1-in-10 parting
// shot, the main state, (the hovering state's frame routine cleared,) the voice released; its four
// calls at first, first + 8, + 16 and + 24.
void GunshipLeave(Context& c, u32 first, u32 unit, u32 body, bool clear_frame_routine) {
  if (OneInTen(c, first)) CallArgs(c, first + 8, game::kGunshipFire, {unit, body, 0});
  CallArgs(c, first + 16, game::kSetState, {unit, game::kGunshipMainState});
  if (clear_frame_routine) W32(unit + 192, 0);
  CallArgs(c, first + 24, game::kVoiceStop, {R8(unit + 121), 1});
}

// Both fire cooldowns counted down by one while positive.
void CountDownBoth(u32 unit) {
  CountDown(unit);
  const i32 second = RS32(unit + 20);
  if (second > 0) W32(unit + 20, static_cast<u32>(second) - 1);
}

// The evade and dash step into v: along the body's yaw with speed forward (the dash: s, the
// evade: -s), or sideways (side_word not 0): ((cos * -s) * k, (sin * s) * k), k = side_word. Its
// calls stand at first (the sine along) to first + 24 (the sine sideways).
void StrafeStep(Context& c, u32 first, u32 unit, u32 body, u32 v, bool backward) {
  const u32 yaw = R32(body + 36), speed = R32(R32(body + 220) + 84);
  const u32 side = R32(unit + 36);
  if (side == 0) {
    const u32 along = backward ? FloatNeg(speed) : speed;
    W32(v, FloatMul(CallFloats(c, first, game::kSine, {yaw}), along));
    W32(v + 8, FloatMul(CallFloats(c, first + 8, game::kCos, {yaw}), along));
    return;
  }
  const u32 k = FloatFromInt(side);
  W32(v, FloatMul(FloatMul(CallFloats(c, first + 16, game::kCos, {yaw}), FloatNeg(speed)), k));
  W32(v + 8, FloatMul(FloatMul(CallFloats(c, first + 24, game::kSine, {yaw}), speed), k));
}

// The voice released and the state set, from first and first + 8.
void ReleaseVoiceAndSet(Context& c, u32 first, u32 unit, u32 state) {
  CallArgs(c, first, game::kVoiceStop, {R8(unit + 121), 1});
  CallArgs(c, first + 8, game::kSetState, {unit, state});
}

// The evade and dash frame end: state_frames counted down (back to the main state at exactly 0),
// then the second fire helper; its three calls at first, first + 8 and first + 16.
void StrafeFrameEnd(Context& c, u32 first, u32 unit, u32 body) {
  const u32 left = R32(unit + 32) - 1;
  W32(unit + 32, left);
  if (left == 0) ReleaseVoiceAndSet(c, first, unit, game::kFirstState);
  CallArgs(c, first + 16, game::kSecondFire, {unit, body});
}

}  // namespace

// ============================================================================================
// The strafing gunner's evade, dash and leap states
// ============================================================================================

// Evade: turned toward the target, backing away or side-stepping; stage contact ends the state at
// once, else the frame count and the second fire helper.
void F_0017B8C0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 96);
  CallSites s(game::kEvade + 8);
  const u32 v = frame.Sp();
  CountDownBoth(unit);
  CallArgs(c, s.At(0), game::kVectorSub, {v, R32(unit + 304) + 16, body + 16});
  c.fpr[12] = R32(v);
  c.fpr[13] = R32(v + 8);
  CallFrom(c, s.At(1), game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(kEvadeYawOffset));
  CallFrom(c, s.At(2), game::kWrap);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(R32(body + 220) + 76);
  CallArgs(c, s.At(3), game::kTurnTo, {body + 36});
  StrafeStep(c, s.At(4), unit, body, v, true);
  CallArgs(c, s.At(8), game::kStageMove, {unit, body, v});
  if (Lo(c, kV0) & 1u) {
    ReleaseVoiceAndSet(c, s.At(9), unit, game::kFirstState);
    return;
  }
  StrafeFrameEnd(c, s.At(11), unit, body);
}

// Dash: straight along the facing or sideways without turning; stage contact flips side_word and
// goes over to the evade state, else the frame count and the second fire helper.
void F_0017BA80(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 96);
  CallSites s(game::kDash + 8);
  const u32 v = frame.Sp();
  CountDownBoth(unit);
  StrafeStep(c, s.At(0), unit, body, v, false);
  CallArgs(c, s.At(4), game::kStageMove, {unit, body, v});
  if (Lo(c, kV0) & 1u) {
    W32(unit + 36, 0u - R32(unit + 36));
    ReleaseVoiceAndSet(c, s.At(5), unit, game::kEvade);
    return;
  }
  StrafeFrameEnd(c, s.At(7), unit, body);
}

// Leap: turned toward the leap heading; the motion sequence 10, 12, 13, 11 with the leap speed,
// the end of the leap when motion 11 has finished; the vertical and forward move unless motion 11
// plays.
void F_0017BE60(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 80);
  CallSites s(game::kLeap + 8);
  const u32 v = frame.Sp();
  c.fpr[12] = R32(unit + 72);
  c.fpr[13] = R32(kLeapTurn);
  CallArgs(c, s.Next(), game::kTurnTo, {body + 36});
  const u32 m = R8(R32(body + 160) + 185);
  const u32 done_site = s.Next(), start_site = s.Next();
  bool sequence = true;
  switch (m) {
    case 10:
      if (FloatBelow(R32(unit + 68), R32(kLeapLimit10))) {
        W32(unit + 68, FloatAdd(R32(kLeapRise10), R32(unit + 68)));
      }
      CallArgs(c, done_site, game::kMotionDone, {body, 10});
      if (Lo(c, kV0) != 0) CallArgs(c, start_site, game::kMotionStart, {body, 12, 300, 0});
      break;
    case 12:
      if (FloatBelow(R32(unit + 68), R32(kLeapLimit12))) {
        W32(unit + 68, FloatAdd(R32(kLeapRise12), R32(unit + 68)));
      }
      if (FloatBelow(R32(body + 20), kMinusFive)) {
        CallArgs(c, start_site, game::kMotionStart, {body, 13, 300, 0});
      }
      break;
    case 13:
      W32(unit + 68, FloatSub(R32(unit + 68), R32(kLeapFall13)));
      if (FloatAbove(R32(body + 20), R32(kLeapLandY))) {
        CallArgs(c, start_site, game::kMotionStart, {body, 11, 60, 0});
      }
      break;
    case 11:
      CallArgs(c, done_site, game::kMotionDone, {body, 11});
      if (Lo(c, kV0) != 0) {
        W32(unit + 192, game::kBodyRoutine);
        W64(unit + 112, R64(unit + 112) & ~kBit54);
        CallArgs(c, start_site, game::kSetState, {unit, game::kFirstState});
      }
      break;
    default:
      sequence = false;
      break;
  }
  if (sequence) {
    if (m != 11) lifted::LoopHead(c, 0x0017bfd8);
    if (R8(R32(body + 160) + 185) == 11) return;
    lifted::LoopHead(c, 0x0017bfec);
  }
  W32(body + 20, FloatSub(R32(body + 20), FloatMul(R32(unit + 68), R32(kLeapFactor))));
  const u32 forward = R32(kLeapForward);
  W32(v, FloatMul(forward, CallFloats(c, s.Next(), game::kSine, {R32(body + 36)})));
  W32(v + 8, FloatMul(forward, CallFloats(c, s.Next(), game::kCos, {R32(body + 36)})));
  CallArgs(c, s.Next(), game::kStageMove, {unit, body, v});
}

// ============================================================================================
// The orbiting gunner's orbit and idle states
// ============================================================================================

// Orbit: the body walked toward its orbit point around the anchor, the orbit advanced on arrival
// (a possible direction change every 240 arrivals), the nearest candidate unit chosen (none: the
// idle state for good), the aim of body and third part, the fire decision, and the motion and
// mount-object words from the frame's heading and the target's distance.
void F_0017C160(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 144);
  CallSites s(game::kTwinState + 8);
  const u32 v = frame.Sp(), q = frame.Sp() + 16;
  const auto anchor = [&] { return R32(game::kObjectTableWord) + kUnitBytes * R32(unit + 36); };
  const auto params = [&] { return R32(body + 220); };
  CallArgs(c, s.At(0), game::kCopyQuadword, {unit + 256, body + 16});
  const u32 a = FloatSub(R32(unit + 60), R32(anchor() + 36));
  const u32 probe = CallFloats(c, s.At(1), game::kCos, {a});
  // The radius's cosine, taken again the same way on both sides of the sign test: one call.
  const u32 cosine_a = CallFloats(c, s.At(2), game::kCos, {a});
  u32 radius;
  if (FloatValue(probe) > 0.0f) {
    radius = FloatMul(FloatAdd(FloatMul(cosine_a, R32(kRadiusFactorA)), R32(kRadiusOffsetA)), kFloat135);
  } else {
    radius = FloatMul(FloatAdd(FloatMul(FloatNeg(cosine_a), R32(kRadiusFactorB)), R32(kRadiusOffsetB)), kFloat135);
  }
  const u32 sine = CallFloats(c, s.At(3), game::kSine, {R32(unit + 60)});
  W32(v, FloatSub(R32(anchor() + 16), FloatMul(radius, sine)));
  W32(v + 4, R32(body + 20));
  const u32 cosine = CallFloats(c, s.At(4), game::kCos, {R32(unit + 60)});
  W32(v + 8, FloatSub(R32(anchor() + 24), FloatMul(radius, cosine)));
  W32(v + 12, kFloatOne);
  CallArgs(c, s.At(5), game::kCopyQuadword, {q, body + 16});
  c.fpr[12] = FloatMul(R32(params() + 84), kHalf);
  CallArgs(c, s.At(6), game::kVecStep, {v, q});
  const u32 arrived = Lo(c, kV0);
  W32(v, FloatSub(R32(q), R32(body + 16)));
  W32(v + 8, FloatSub(R32(q + 8), R32(body + 24)));
  c.fpr[12] = FloatMul(R32(body + 216), kHalf);
  CallArgs(c, s.At(7), game::kStageMove, {unit, body, v});
  const u32 roll_site = s.At(8);
  if (arrived != 0) {
    const u32 left = R32(unit + 32) - 1;
    W32(unit + 32, left);
    if (left == 0) {
      if (DrawBelow(RandomDraw(c, roll_site), 3) == 0) W8(unit + 15, (0u - static_cast<u32>(RS8(unit + 15))) & 0xffu);
      W32(unit + 32, 240);
    }
    c.fpr[12] = R32(unit + 60);
    CallFrom(c, s.At(9), game::kToDouble);
    const u64 angle = c.gpr[kV0];
    c.fpr[12] = FloatFromInt(static_cast<u32>(RS8(unit + 15)));
    CallFrom(c, s.At(10), game::kToDouble);
    c.gpr[kA0] = c.gpr[kV0];
    c.gpr[kA1] = R64(kOrbitStepA);
    CallFrom(c, s.At(11), game::kDoubleMul);
    c.gpr[kA0] = c.gpr[kV0];
    c.gpr[kA1] = R64(kOrbitStepB);
    CallFrom(c, s.At(12), game::kDoubleMul);
    c.gpr[kA0] = angle;
    c.gpr[kA1] = c.gpr[kV0];
    CallFrom(c, s.At(13), game::kDoubleAdd);
    c.gpr[kA0] = c.gpr[kV0];
    CallFrom(c, s.At(14), game::kToFloat);
    c.fpr[12] = c.fpr[0];
    CallFrom(c, s.At(15), game::kWrap);
    W32(unit + 60, c.fpr[0]);
  }
  W32(unit + 56, kNoDistance);
  u32 best = 0;
  for (u32 i = 2; i <= 21; ++i) {
    if (i == 4 || i == 5 || i == 8 || i == 9) continue;
    const u32 candidate = game::kUnitRecords + kUnitBytes * i;
    if (R8(candidate + 90) & 0x80u) continue;
    const u32 other = R32(candidate);
    const u32 dx = FloatSub(R32(other + 16), R32(body + 16)), dz = FloatSub(R32(other + 24), R32(body + 24));
    W32(v, dx);
    W32(v + 8, dz);
    const u32 d2 = FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
    if (FloatBelow(d2, R32(unit + 56))) {
      W32(unit + 56, d2);
      best = i;
    }
  }
  const u32 idle_site = s.At(16);
  if (best == 0) {
    CallArgs(c, idle_site, game::kSetState, {unit, game::kOrbitIdle});
    return;
  }
  const u32 target = R32(game::kUnitRecords + kUnitBytes * best);
  W32(unit + 304, target);
  const u32 dy = R32(v + 4);
  const u32 dx = FloatSub(R32(target + 16), R32(body + 16)), dz = FloatSub(R32(target + 24), R32(body + 24));
  W32(v, dx);
  W32(v + 8, dz);
  const u32 sum = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
  c.fpr[12] = generated::FloatDiv(dy, generated::FloatSqrt(sum));
  CallFrom(c, s.At(17), game::kArcSin);
  W32(unit + 52, c.fpr[0]);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, s.At(18), game::kAtan2);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = FloatAdd(R32(unit + 48), R32(kOrbitYawOffset));
  CallFrom(c, s.At(19), game::kWrap);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = FloatMul(R32(params() + 76), kHalf);
  CallArgs(c, s.At(20), game::kTurnTo, {body + 36});
  u32 pitch = R32(unit + 52);
  if (FloatBelow(pitch, R32(kOrbitPitchLow))) {
    pitch = R32(kOrbitPitchLow);
  } else if (FloatAbove(pitch, R32(kOrbitPitchHigh))) {
    pitch = R32(kOrbitPitchHigh);
  }
  c.fpr[12] = pitch;
  c.fpr[13] = R32(params() + 76);
  CallArgs(c, s.At(21), game::kTurnTo, {R32(body + 160) + 656});
  const i32 count = RS32(unit + 16);
  const u32 facing_site = s.At(22), chance_site = s.At(23), aim_site = s.At(24), fire_site = s.At(25);
  const u32 delay_site = s.At(26);
  if (count > 0) {
    W32(unit + 16, static_cast<u32>(count) - 1);
  } else if (FloatBelow(R32(unit + 56), R32(kOrbitRange))) {
    c.fpr[12] = R32(unit + 48);
    c.fpr[13] = R32(body + 36);
    CallFrom(c, facing_site, game::kAngleDist);
    if (FloatBelow(c.fpr[0], R32(kOrbitFacing))) {
      CallArgs(c, chance_site, game::kChance, {unit, body, 1});
      if (Lo(c, kV0) != 0) {
        const bool at_centre = DrawBelow(RandomDraw(c, aim_site), 100) < 30;
        CallArgs(c, fire_site, game::kUnitFire, {unit, body, 1, at_centre ? target : 0});
        W32(unit + 16, R8(params() + 178) + 5 * DrawBelow(RandomDraw(c, delay_site), 5));
      }
    }
  }
  W32(v, FloatSub(R32(unit + 256), R32(body + 16)));
  W32(v + 8, FloatSub(R32(unit + 264), R32(body + 24)));
  c.fpr[12] = R32(v);
  c.fpr[13] = R32(v + 8);
  CallFrom(c, s.At(27), game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(kOrbitHeadingOffset));
  CallFrom(c, s.At(28), game::kWrap);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(body + 36);
  CallFrom(c, s.At(29), game::kAngleDiff);
  const float t = FloatValue(c.fpr[0]);
  const u32 first = R32(unit + 40), second = R32(unit + 44);
  const bool far = FloatAbove(R32(unit + 56), R32(kOrbitFar));
  u32 m;
  if (far) {
    if (first != 0) W32(first + 200, 1);
    if (second != 0) W32(second + 200, 0xffffffffu);
    m = t < FloatValue(R32(kFarLeft)) ? 8 : t > FloatValue(R32(kFarRight)) ? 9 : 6;
  } else {
    if (first != 0) W32(first + 200, 0);
    if (second != 0) W32(second + 200, 0);
    m = t < FloatValue(R32(kNearLeft)) ? 4 : t > FloatValue(R32(kNearRight)) ? 5 : 2;
  }
  if (R8(R32(body + 160) + 185) == m) return;
  CallArgs(c, s.At(30), far ? game::kMotionStart : game::kMotionKeep, {body, m, 300, 1});
}

// Idle: motion 0 kept playing on the body (a tail call into the motion start).
void F_0017C830(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  if (R8(R32(body + 160) + 185) == 0) return;
  PutArgs(c, {body, 0, 300, 1});
  lifted::TailCall(c, game::kMotionStart);
}

// ============================================================================================
// The strafing gunner's fire helpers
// ============================================================================================

// First fire helper: while fire_countdown is positive it counts down; else the chance of action
// 0, the tests, one shot of weapon 0 at the target and the next cooldown.
void F_0017BBF0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  const u32 e = 0x0017bbf0;
  const i32 count = RS32(unit + 16);
  if (count > 0) {
    Set(c, kV0, static_cast<u32>(count) - 1);
    W32(unit + 16, static_cast<u32>(count) - 1);
    return;
  }
  CallArgs(c, e + 8, game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) return;
  if (!FireTestsPass(c, e + 16, unit, body, kPitchLimit1, kYawLimit1)) return;
  CallArgs(c, e + 32, game::kUnitFire, {unit, body, 0, R32(unit + 304)});
  W32(unit + 16, Cooldown(c, e + 40, body, 178));
}

// Second fire helper: while fire_countdown_2 is positive it counts down; else a burst of weapon 1
// (the chance of action 1 only when burst_counter is 40), a shot whenever the counted-down value
// is a multiple of 8, and at the burst's end the re-arm with the next cooldown.
void F_0017BD08(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 e = 0x0017bd08;
  const i32 count = RS32(unit + 20);
  if (count > 0) {
    Set(c, kV0, static_cast<u32>(count) - 1);
    W32(unit + 20, static_cast<u32>(count) - 1);
    return;
  }
  if (RS32(unit + 28) == 40) {
    CallArgs(c, e + 8, game::kChance, {unit, body, 1});
    if (Lo(c, kV0) == 0) return;
    lifted::LoopHead(c, 0x0017bd68);
  }
  if (!FireTestsPass(c, e + 16, unit, body, kPitchLimit2, kYawLimit2)) return;
  const i32 n = RS32(unit + 28);
  if (n > 0) {
    const u32 next = static_cast<u32>(n) - 1;
    W32(unit + 28, next);
    if ((next & 7u) == 0) CallArgs(c, e + 32, game::kUnitFire, {unit, body, 1, R32(unit + 304)});
    return;
  }
  const u32 cooldown = Cooldown(c, e + 40, body, 194);
  W32(unit + 28, 40);
  W32(unit + 20, cooldown);
}

// ============================================================================================
// The strafing gunner's main state routine (per-instruction form)
// ============================================================================================

namespace {

constexpr u32 kBodyA = 0x0017b2fc, kBodyB = 0x0017b318, kBodyC = 0x0017b330, kBodyD = 0x0017b338;
constexpr u32 kBodyE = 0x0017b358, kBodyF = 0x0017b364, kDefaultChoice = 0x0017b370, kCountdownPath = 0x0017b440;
constexpr u32 kTurnPath = 0x0017b670, kTurnPathLoaded = 0x0017b674, kFrameEnd = 0x0017b83c;

bool StrafeNamed(u32 t) {
  switch (t) {
    case game::kFirstState: case kBodyA: case kBodyB: case kBodyC: case kBodyD: case kBodyE: case kBodyF:
    case kDefaultChoice: case kCountdownPath: case kTurnPath: case kTurnPathLoaded: case kFrameEnd: case game::kEvade:
      return true;
    default:
      return false;
  }
}

u32 StrafeNext(u32 t) {
  u32 next = t + 4;
  while (next < game::kEvade && !StrafeNamed(next)) next += 4;
  return next;
}

// One probe at angle a of the strafing gunner: V.x = B.x + D * sin a, V.z = cos a * D + B.z, the
// line test from the body position; v0 of the test. Its three calls at first, first + 8 and
// first + 16.
u32 StrafeProbe(Context& c, u32 first, u32 unit, u32 body, u32 v, u32 a) {
  const u32 sine = CallFloats(c, first, game::kSine, {a});
  W32(v, FloatAdd(R32(body + 16), FloatMul(R32(unit + 56), sine)));
  const u32 cosine = CallFloats(c, first + 8, game::kCos, {a});
  W32(v + 8, FloatAdd(FloatMul(cosine, R32(unit + 56)), R32(body + 24)));
  c.fpr[12] = kFloatOne;
  CallArgs(c, first + 16, game::kProbe, {body, body + 16, v});
  return Lo(c, kV0);
}

// The two-probe side rule with the probe angle at g: side +1 when only the first probe is
// blocked, -1 when only the second, else a draw on bit 15. Its seven calls stand at first, first
// + 8, ... first + 48 (the draw).
void TwoProbeSide(Context& c, u32 first, u32 unit, u32 body, u32 v, u32 g) {
  W32(unit + 36, StrafeProbe(c, first, unit, body, v, FloatSub(R32(unit + 48), R32(g))));
  const u32 m = R32(unit + 36) | StrafeProbe(c, first + 24, unit, body, v, FloatAdd(R32(g), R32(unit + 48))) << 1;
  W32(unit + 36, m);
  if (m == 1) return;
  if (m == 2) {
    W32(unit + 36, 0xffffffffu);
    return;
  }
  W32(unit + 36, 1u - ((RandomDraw(c, first + 48) >> 14) & 2u));
}

// A side move: the motion of the side (3 for side 0 of a dash), the move sound into voice_slot,
// the duration by mission (3 and 7 short) and the state; its three calls at first, first + 8 and
// first + 16.
void SideMove(Context& c, u32 first, u32 unit, u32 body, bool dash, u32 short_frames, u32 long_frames, u32 state) {
  const i32 side = RS32(unit + 36);
  const u32 motion = side == -1 ? 4 : side == 1 ? 5 : (side == 0 && dash) ? 3 : 0;
  if (motion != 0) CallArgs(c, first, game::kMotionStart, {body, motion, 300, 1});
  c.fpr[12] = kFloatOne;
  CallArgs(c, first + 8, game::kSoundRecord, {R32(body + 220) + 112, body + 16, 1});
  W8(unit + 121, Lo(c, kV0) & 0xffu);
  const i32 mission = RS32(game::kMissionNumber);
  W32(unit + 32, mission == 3 || mission == 7 ? short_frames : long_frames);
  CallArgs(c, first + 16, game::kSetState, {unit, state});
}

}  // namespace

// Strafing gunner main state: the distance (nothing more beyond 400), the lead aim point, the aim
// yaw and the yaw difference; the leap from high ground in mission 31; the turn path when not
// facing; else the aim pitch, then the countdown path (dodge or fire choice) or the side probes
// and the side choice through the case table with a dash; the frame end on every way but the
// first.
void F_0017AF30(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 v = frame.Sp();
  StretchEntry entry;
  const auto charge = [&](u32 from) { entry.Charge(c, from, StrafeNext(from)); };
  u32 at = game::kFirstState;
  u32 d = 0;
  for (;;) {
    // The calls written in a stretch stand at its own address + 8, + 16, ... (At).
    CallSites s(at + 8);
    switch (at) {
      case game::kFirstState: {
        charge(at);
        CallArgs(c, s.At(0), game::kTargetDistance, {unit});
        W32(unit + 56, c.fpr[0]);
        const u32 dist = c.fpr[0];
        if (FloatAbove(dist, kFloat400)) return;
        c.fpr[12] = generated::FloatDiv(dist, R32(kLeadDivisor));
        CallArgs(c, s.At(1), game::kLead, {unit});
        CallArgs(c, s.At(2), game::kVectorSub, {v, unit + 272, body + 16});
        c.fpr[12] = R32(v);
        c.fpr[13] = R32(v + 8);
        CallFrom(c, s.At(3), game::kAtan2);
        c.fpr[12] = FloatAdd(c.fpr[0], R32(kStrafeYawOffset));
        CallFrom(c, s.At(4), game::kWrap);
        W32(unit + 48, c.fpr[0]);
        c.fpr[12] = R32(unit + 48);
        c.fpr[13] = R32(R32(unit) + 36);
        CallFrom(c, s.At(5), game::kAngleDiff);
        d = c.fpr[0];
        const u32 leap_atan = s.At(6), leap_motion = s.At(7), leap_state = s.At(8);
        if (RS32(game::kMissionNumber) == 31 && FloatValue(R32(body + 20)) > 90.0f &&
            FloatValue(R32(R32(unit + 304) + 20)) < 20.0f) {
          c.fpr[12] = FloatSub(R32(body + 16), R32(unit + 72));
          c.fpr[13] = FloatSub(R32(body + 24), R32(unit + 76));
          CallFrom(c, leap_atan, game::kAtan2);
          W32(unit + 72, c.fpr[0]);
          CallArgs(c, leap_motion, game::kMotionStart, {body, 10, 300, 0});
          CallArgs(c, leap_state, game::kSetState, {unit, game::kLeap});
          W64(unit + 112, R64(unit + 112) | kBit54);
          W32(unit + 192, 0);
          W32(unit + 68, R32(kLeapSpeedValue));
          at = kFrameEnd;
          continue;
        }
        const float dv = FloatValue(d);
        if (dv > 0.0f) {
          if (!(dv < FloatValue(R32(kYawTolerancePlus)))) {
            c.fpr[12] = R32(unit + 64);
            at = kTurnPathLoaded;
            continue;
          }
        } else if (dv != dv || !FloatBelow(FloatNeg(d), R32(kYawToleranceMinus))) {
          at = kTurnPath;
          continue;
        }
        const u32 vx = R32(v), vy = R32(v + 4), vz = R32(v + 8);
        const u32 sum = FloatAdd(FloatAdd(FloatMul(vx, vx), FloatMul(vy, vy)), FloatMul(vz, vz));
        c.fpr[12] = generated::FloatDiv(vy, generated::FloatSqrt(sum));
        CallFrom(c, s.At(9), game::kArcSin);
        const u32 pitch = c.fpr[0];
        W32(unit + 52, pitch);
        if (FloatAbove(R32(kStrafePitchLow), pitch)) {
          W32(unit + 52, R32(kStrafePitchLow));
        } else if (FloatAbove(pitch, R32(kStrafePitchHigh))) {
          W32(unit + 52, R32(kStrafePitchHigh));
        }
        W32(unit + 60, 0);
        if (!(FloatValue(R32(unit + 56)) < 30.0f) && (RS32(unit + 16) <= 0 || RS32(unit + 20) <= 0)) {
          Set(c, kV0, R32(unit + 304));
          at = kCountdownPath;
          continue;
        }
        W32(unit + 36, StrafeProbe(c, s.At(10), unit, body, v, FloatSub(R32(unit + 48), R32(kSideProbe))));
        W32(unit + 36,
            R32(unit + 36) | StrafeProbe(c, s.At(13), unit, body, v, FloatAdd(R32(kSideProbe), R32(unit + 48))) << 1);
        const u32 mask = R32(unit + 36) |
                         StrafeProbe(c, s.At(16), unit, body, v, FloatAdd(R32(kThirdProbe), R32(unit + 48))) << 2;
        W32(unit + 36, mask);
        if (mask - 1 >= 6) {
          at = kDefaultChoice;
          continue;
        }
        const u32 target = R32(kStrafeCases + 4 * (mask - 1));
        if (!entry.Jump(target, game::kFirstState, game::kEvade, StrafeNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case kBodyA:
      case kBodyB:
      case kBodyC:
      case kBodyD:
      case kBodyE:
      case kBodyF:
      case kDefaultChoice: {
        charge(at);
        u32 side;
        switch (at) {
          case kBodyA:
            side = 0u - ((RandomDraw(c, s.At(0)) & 0xffffu) >> 15);
            break;
          case kBodyB:
            side = (RandomDraw(c, s.At(0)) & 0xffffu) >> 15;
            break;
          case kBodyC: side = 0; break;
          case kBodyD:
            side = 1u - ((RandomDraw(c, s.At(0)) >> 14) & 2u);
            break;
          case kBodyE: side = 0xffffffffu; break;
          case kBodyF: side = 1; break;
          default:
            side = 1u - ((3u * (RandomDraw(c, s.At(0)) & 0xffffu)) >> 16);
            break;
        }
        W32(unit + 36, side);
        // The dash start is code of the default choice's stretch after its draw, which every case
        // body reaches: its calls stand there whichever body ran.
        SideMove(c, kDefaultChoice + 16, unit, body, true, 60, 120, game::kDash);
        at = kFrameEnd;
        continue;
      }
      case kCountdownPath: {
        charge(at);
        c.fpr[12] = R32(unit + 48);
        c.fpr[13] = R32(R32(unit + 304) + 36);
        CallFrom(c, s.At(0), game::kAngleDist);
        const u32 roll_site = s.At(1);
        if (FloatBelow(c.fpr[0], R32(kFacingTolerance)) && (RandomDraw(c, roll_site) & 3u) == 0) {
          TwoProbeSide(c, s.At(2), unit, body, v, kDodgeProbe);
          SideMove(c, s.At(9), unit, body, false, 90, 180, game::kEvade);
          at = kFrameEnd;
          continue;
        }
        const i32 ca = RS32(unit + 16), cb = RS32(unit + 20);
        if (ca != 0) {
          if (cb == 0) CallArgs(c, s.At(12), game::kSecondFire, {unit, body});
        } else if (cb == 0) {
          if (FloatAbove(R32(unit + 56), kFloat200)) {
            CallArgs(c, s.At(13), game::kFirstFire, {unit, body});
          } else {
            CallArgs(c, s.At(14), game::kSecondFire, {unit, body});
          }
        }
        at = kFrameEnd;
        continue;
      }
      case kTurnPath:
        charge(at);
        c.fpr[12] = R32(unit + 64);
        at = kTurnPathLoaded;
        continue;
      case kTurnPathLoaded: {
        charge(at);
        const u32 w = R32(unit + 64);
        const u32 t1 = FloatMul(R32(kTurnDamping), w);
        const u32 t2 = FloatMul(d, R32(kTurnGain));
        const u32 t3 = FloatSub(w, t1);
        W32(unit + 64, FloatAdd(t2, t3));
        c.fpr[12] = FloatAdd(R32(unit + 64), R32(body + 36));
        CallFrom(c, s.At(0), game::kWrap);
        W32(body + 36, c.fpr[0]);
        TwoProbeSide(c, s.At(1), unit, body, v, kStrafeProbe);
        SideMove(c, s.At(8), unit, body, false, 90, 180, game::kEvade);
        at = kFrameEnd;
        continue;
      }
      default: {  // kFrameEnd
        charge(kFrameEnd);
        if (FloatBelow(R32(body + 20), R32(kHeightLimit))) {
          W32(unit + 72, R32(body + 16));
          W32(unit + 76, R32(body + 24));
        }
        CallArgs(c, s.At(0), game::kCentre, {unit + 272, R32(unit + 304)});
        CountDownBoth(unit);
        return;
      }
    }
  }
}

// ============================================================================================
// The hovering gunship's main state routine (per-instruction form)
// ============================================================================================

namespace {

constexpr u32 kCaseA = 0x0017cd48, kCaseB = 0x0017cd64, kCaseC = 0x0017cd7c, kCaseD = 0x0017cd84;
constexpr u32 kCaseE = 0x0017cd9c, kCaseF = 0x0017cda8, kCaseDefault = 0x0017cdb4;

bool MainNamed(u32 t) {
  switch (t) {
    case game::kGunshipMainState: case kCaseA: case kCaseB: case kCaseC: case kCaseD: case kCaseE: case kCaseF:
    case kCaseDefault: case game::kGunshipCircle:
      return true;
    default:
      return false;
  }
}

u32 MainNext(u32 t) {
  u32 next = t + 4;
  while (next < game::kGunshipCircle && !MainNamed(next)) next += 4;
  return next;
}

// A gate value passes when above 0 and above the float at limit, or at or below 0 with its
// negation above the float at limit + 4; a value that is not a number fails.
bool GatePasses(u32 value, u32 limit) {
  const float v = FloatValue(value);
  if (v != v) return false;
  if (v > 0.0f) return v > FloatValue(R32(limit));
  return FloatAbove(FloatNeg(value), R32(limit + 4));
}

}  // namespace

// Main state: the target's distance (nothing more beyond 400), the body levelled and turned, the
// mission 18 waypoint, the aim, the gate with its 1-in-10 chance, the three path probes and the
// side chosen through the case table, then the next state and the fire countdown.
void F_0017C918(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 gate_a = c.fpr[21], gate_b = c.fpr[22];
  Frame frame(c, 80);
  const u32 v = frame.Sp();
  StretchEntry entry;
  const auto charge = [&](u32 from) { entry.Charge(c, from, MainNext(from)); };
  u32 at = game::kGunshipMainState;
  for (;;) {
    // The calls written in a stretch stand at its own address + 8, + 16, ... (At).
    CallSites s(at + 8);
    switch (at) {
      case game::kGunshipMainState: {
        charge(at);
        CallArgs(c, s.At(0), game::kTargetDistance, {unit});
        W32(unit + 56, c.fpr[0]);
        const u32 dist = c.fpr[0];
        if (FloatAbove(dist, kFloat400)) return;
        c.fpr[12] = 0;
        c.fpr[13] = R32(kMainTurn);
        CallArgs(c, s.At(1), game::kTurnTo, {body + 32});
        const u32 divisor = R32(kMainDivisor);
        c.fpr[12] = FloatMul(divisor, generated::FloatDiv(FloatAdd(R32(kMainDrift), R32(body + 36)), divisor));
        c.fpr[13] = R32(kMainTurn);
        CallArgs(c, s.At(2), game::kTurnTo, {body + 36});
        const u32 waypoint_atan = s.At(3), waypoint_wrap = s.At(4), waypoint_state = s.At(5);
        if (RS32(game::kMissionNumber) == 18 && FloatValue(R32(unit + 56)) < 20.0f) {
          const float x = FloatValue(R32(body + 16));
          u32 wx, wz;
          if (x > 150.0f) {
            wx = kFloat320;
            wz = R32(kWaypointZA);
          } else if (x < -200.0f) {
            wx = kFloatMinus410;
            wz = kFloat97;
          } else {
            wx = kFloatMinus44;
            wz = R32(kWaypointZC);
          }
          W32(v, FloatSub(wx, R32(body + 16)));
          W32(v + 8, FloatSub(wz, R32(body + 24)));
          c.fpr[12] = R32(v);
          c.fpr[13] = R32(v + 8);
          CallFrom(c, waypoint_atan, game::kAtan2);
          W32(unit + 48, c.fpr[0]);
          c.fpr[12] = FloatAdd(R32(kWaypointYawOffset), R32(unit + 48));
          CallFrom(c, waypoint_wrap, game::kWrap);
          W32(unit + 48, c.fpr[0]);
          W32(unit + 32, 60);
          CallArgs(c, waypoint_state, game::kSetState, {unit, game::kGunshipTimed});
          return;
        }
        CallArgs(c, s.At(6), game::kVectorSub, {v, R32(unit + 304) + 16, body + 16});
        const u32 vx = R32(v), vy = R32(v + 4), vz = R32(v + 8);
        c.fpr[12] = vx;
        c.fpr[13] = vz;
        CallFrom(c, s.At(7), game::kAtan2);
        W32(unit + 48, c.fpr[0]);
        c.fpr[12] = FloatAdd(R32(kMainYawOffset), R32(unit + 48));
        CallFrom(c, s.At(8), game::kWrap);
        W32(unit + 48, c.fpr[0]);
        const u32 sum = FloatAdd(FloatAdd(FloatMul(vy, vy), FloatMul(vx, vx)), FloatMul(vz, vz));
        c.fpr[12] = generated::FloatDiv(vy, generated::FloatSqrt(sum));
        CallFrom(c, s.At(9), game::kArcSin);
        const u32 pitch = c.fpr[0];
        W32(unit + 52, pitch);
        if (FloatBelow(pitch, R32(kMainPitchLow))) {
          W32(unit + 52, R32(kMainPitchLow));
        } else if (FloatAbove(pitch, R32(kMainPitchHigh))) {
          W32(unit + 52, R32(kMainPitchHigh));
        }
        const u32 gate_draw = s.At(10), gate_state = s.At(11);
        if (GatePasses(gate_a, kGateA) && GatePasses(gate_b, kGateB)) {
          if ((RandomDraw(c, gate_draw) & 0xffffu) <= 6553) {
            CallArgs(c, gate_state, game::kSetState, {unit, game::kTurnFire});
            W32(unit + 60, R32(unit + 48));
            return;
          }
        }
        const u32 a = R32(kProbeAngle), d = R32(unit + 56), yaw = R32(unit + 48);
        const u32 angles[3] = {FloatSub(yaw, a), FloatAdd(a, yaw), yaw};
        u32 mask = 0;
        // The three probes, three calls each of their own: sine, cosine, probe.
        const u32 probe_sites[3][3] = {{s.At(12), s.At(13), s.At(14)},
                                       {s.At(15), s.At(16), s.At(17)},
                                       {s.At(18), s.At(19), s.At(20)}};
        for (u32 k = 0; k < 3; ++k) {
          const u32 sine = CallFloats(c, probe_sites[k][0], game::kSine, {angles[k]});
          W32(v, FloatSub(R32(body + 16), FloatMul(d, sine)));
          const u32 cosine = CallFloats(c, probe_sites[k][1], game::kCos, {angles[k]});
          W32(v + 8, FloatSub(R32(body + 24), FloatMul(cosine, d)));
          c.fpr[12] = kFloatOne;
          CallArgs(c, probe_sites[k][2], game::kProbe, {body, body + 16, v});
          mask = k == 0 ? Lo(c, kV0) : mask | Lo(c, kV0) << k;
          W32(unit + 36, mask);
        }
        if (mask - 1 >= 6) {
          at = kCaseDefault;
          continue;
        }
        const u32 target = R32(kMainCases + 4 * (mask - 1));
        if (!entry.Jump(target, game::kGunshipMainState, game::kGunshipCircle, MainNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case kCaseA:
        charge(at);
        W32(unit + 36, 0u - ((RandomDraw(c, s.At(0)) & 0xffffu) >> 15));
        break;
      case kCaseB:
        charge(at);
        W32(unit + 36, (RandomDraw(c, s.At(0)) & 0xffffu) >> 15);
        break;
      case kCaseC:
        charge(at);
        W32(unit + 36, 0);
        break;
      case kCaseD:
        charge(at);
        W32(unit + 36, 1u - ((RandomDraw(c, s.At(0)) >> 14) & 2u));
        break;
      case kCaseE:
        charge(at);
        W32(unit + 36, 0xffffffffu);
        break;
      case kCaseF:
        charge(at);
        W32(unit + 36, 1);
        break;
      default:  // kCaseDefault
        charge(at);
        W32(unit + 36, 2u - ((RandomDraw(c, s.At(0)) & 0xffffu) >> 14));
        break;
    }
    break;
  }
  // The leave step is code of the default body's stretch after its draw, which every case body
  // reaches: its calls stand there, in the order of its text, whichever body ran.
  const CallSites leave(kCaseDefault + 16);
  const i32 side = RS32(unit + 36);
  if (side == 2) {
    W32(unit + 32, 90);
    CallArgs(c, leave.At(0), game::kSetState, {unit, game::kGunshipHover});
    W32(unit + 192, game::kBodyRoutine);
    W32(unit + 36, FloatValue(FloatAdd(kFloat30, R32(body + 20))) < 0.0f ? 0xffffffffu : 1u);
  } else if (side == 0) {
    W32(unit + 32, 180);
    CallArgs(c, leave.At(1), game::kSetState, {unit, game::kGunshipCircle});
  } else {
    CallArgs(c, leave.At(2), game::kSetState, {unit, game::kTurnFire});
    const u32 r = RandomDraw(c, leave.At(3));
    u32 t1 = FloatMul(kFloat5, FloatFromInt(r));
    const u32 t2 = FloatMul(R32(kSideHeading), FloatFromInt(static_cast<u32>(side)));
    t1 = FloatMul(kTwoToMinus30, t1);
    const u32 y = FloatAdd(t2, R32(body + 36));
    t1 = FloatSub(kFloat5, t1);
    t1 = FloatMul(R32(kRandomHeading), t1);
    W32(unit + 60, FloatAdd(t1, y));
  }
  CountDown(unit);
}

// ============================================================================================
// The hovering gunship's start routine and its states
// ============================================================================================

// Start: frame routine, flag bit 54, a random part of a full fire cooldown (two draws), the main
// state, previous_position and motion 0 on the body.
void F_0017C858(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, kFrameBytes);
  CallSites s(0x0017c858 + 8);
  W32(unit + 192, game::kBodyRoutine);
  W64(unit + 112, R64(unit + 112) | kBit54);
  const u32 r1 = RandomDraw(c, s.Next());
  const u32 r2 = RandomDraw(c, s.Next());
  const u32 n = R8(R32(body + 220) + 178) + 5 * DrawBelow(r2, 5);
  W32(unit + 16, DrawBelow(r1, n));
  CallArgs(c, s.Next(), game::kSetState, {unit, game::kGunshipMainState});
  CallArgs(c, s.Next(), game::kCopyQuadword, {unit + 256, body + 16});
  CallArgs(c, s.Next(), game::kStartMotion, {body, 0, 1});
}

// Circling: pitch levelled, heading turned toward ((yaw + A) / D) * D, a step of move_speed along
// the heading with stage collision, the aim, the arena; the first frame with the target in sight
// attacks and goes back to the main state, else the frame count may end the state.
void F_0017CEE8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  CallSites s(game::kGunshipCircle + 8);
  const u32 v = frame.Sp() + 16;
  c.fpr[12] = 0;
  c.fpr[13] = R32(kCircleTurn);
  CallArgs(c, s.At(0), game::kTurnTo, {body + 32});
  const u32 d = R32(kCircleDivisor);
  c.fpr[12] = FloatMul(generated::FloatDiv(FloatAdd(R32(body + 36), R32(kCircleAdd)), d), d);
  c.fpr[13] = R32(kCircleTurn);
  CallArgs(c, s.At(1), game::kTurnTo, {body + 36});
  CountDown(unit);
  c.fpr[12] = R32(body + 36);
  CallFrom(c, s.At(2), game::kSine);
  W32(v, FloatMul(FloatNeg(R32(R32(body + 220) + 84)), c.fpr[0]));
  c.fpr[12] = R32(body + 36);
  CallFrom(c, s.At(3), game::kCos);
  W32(v + 8, FloatMul(FloatNeg(R32(R32(body + 220) + 84)), c.fpr[0]));
  CallArgs(c, s.At(4), game::kStageMove, {unit, body, v});
  GunshipAim(c, s.At(5), unit, body, v, kCircleYawOffset);
  CallArgs(c, s.At(9), game::kGunshipArena, {unit, body});
  LimitPitch(unit, kCirclePitchLow, kCirclePitchHigh);
  const Differences diff = SightDifferences(c, s.At(10), unit);
  bool aligned = false;
  if (FloatValue(diff.yaw) > 0.0f) {
    if (FloatBelow(diff.yaw, R32(kCircleTolerances))) {
      lifted::LoopHead(c, 0x0017d0e8);
      aligned = InWindow(diff.pitch, kCircleTolerances + 8, kCircleTolerances + 12);
      if (aligned && FloatValue(diff.pitch) > 0.0f) lifted::LoopHead(c, 0x0017d12c);
      if (!aligned) lifted::LoopHead(c, 0x0017d160);
    } else {
      lifted::LoopHead(c, 0x0017d160);
    }
  } else if (InWindow(diff.yaw, kCircleTolerances, kCircleTolerances + 4)) {
    aligned = InWindow(diff.pitch, kCircleTolerances + 8, kCircleTolerances + 12);
    if (aligned && FloatValue(diff.pitch) > 0.0f) lifted::LoopHead(c, 0x0017d12c);
    if (!aligned) lifted::LoopHead(c, 0x0017d160);
  }
  const u32 fire_site = s.At(12), state_site = s.At(13), voice_site = s.At(14);
  if (aligned) {
    CallArgs(c, fire_site, game::kGunshipFire, {unit, body, 1});
    CallArgs(c, state_site, game::kSetState, {unit, game::kGunshipMainState});
    CallArgs(c, voice_site, game::kVoiceStop, {R8(unit + 121), 1});
    return;
  }
  const u32 left = R32(unit + 32) - 1;
  W32(unit + 32, left);
  if (left == 0) GunshipLeave(c, s.At(15), unit, body, false);
}

// Hovering: pitch levelled, height stepped toward the target's and kept at or below y_limit, the
// aim with its limits, heading turned toward aim_yaw, the arena; an attack on every frame with the
// target in sight until the frame count ends the state.
void F_0017D1D8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  CallSites s(game::kGunshipHover + 8);
  const u32 v = frame.Sp() + 16;
  CountDown(unit);
  c.fpr[12] = 0;
  c.fpr[13] = R32(kHoverPitchTurn);
  CallArgs(c, s.At(0), game::kTurnTo, {body + 32});
  c.fpr[12] = R32(R32(unit + 304) + 20);
  c.fpr[13] = R32(kHoverClimb);
  CallArgs(c, s.At(1), game::kMoveToward, {body + 20});
  if (FloatAbove(R32(body + 20), R32(unit + 204))) W32(body + 20, R32(unit + 204));
  GunshipAim(c, s.At(2), unit, body, v, kHoverYawOffset);
  LimitPitch(unit, kHoverPitchLow, kHoverPitchHigh);
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(kHoverYawTurn);
  CallArgs(c, s.At(6), game::kTurnTo, {body + 36});
  const Differences diff = SightDifferences(c, s.At(7), unit);
  CallArgs(c, s.At(9), game::kGunshipArena, {unit, body});
  const u32 left = R32(unit + 32) - 1;
  W32(unit + 32, left);
  const u32 fire_site = s.At(10);
  if (left == 0) {
    GunshipLeave(c, s.At(11), unit, body, true);
    return;
  }
  bool aligned;
  if (FloatValue(diff.yaw) > 0.0f) {
    aligned = FloatBelow(diff.yaw, R32(kHoverTolerances));
    if (aligned) lifted::LoopHead(c, 0x0017d3f0);
  } else {
    aligned = InWindow(diff.yaw, kHoverTolerances, kHoverTolerances + 4);
  }
  if (aligned && InWindow(diff.pitch, kHoverTolerances + 8, kHoverTolerances + 12)) {
    CallArgs(c, fire_site, game::kGunshipFire, {unit, body, 1});
  }
}

// Timed move: a step of move_speed along (-sin aim_yaw, -cos aim_yaw) with stage collision, the
// arena, and when state_frames reaches 0 a 1-in-10 shot, the main state and the voice release.
void F_0017D460(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  CallSites s(game::kGunshipTimed + 8);
  const u32 v = frame.Sp() + 16;
  CountDown(unit);
  c.fpr[12] = R32(unit + 48);
  CallFrom(c, s.Next(), game::kSine);
  W32(v, FloatMul(c.fpr[0], FloatNeg(R32(R32(body + 220) + 84))));
  c.fpr[12] = R32(unit + 48);
  CallFrom(c, s.Next(), game::kCos);
  W32(v + 8, FloatMul(c.fpr[0], FloatNeg(R32(R32(body + 220) + 84))));
  c.fpr[12] = FloatMul(R32(body + 216), kHalf);
  CallArgs(c, s.Next(), game::kStageMove, {unit, body, v});
  CallArgs(c, s.Next(), game::kGunshipArena, {unit, body});
  const u32 left = R32(unit + 32) - 1;
  W32(unit + 32, left);
  if (left != 0) return;
  const u32 chance_site = s.Next(), fire_site = s.Next();
  if (OneInTen(c, chance_site)) CallArgs(c, fire_site, game::kGunshipFire, {unit, body, 0});
  CallArgs(c, s.Next(), game::kSetState, {unit, game::kGunshipMainState});
  CallArgs(c, s.Next(), game::kVoiceStop, {R8(unit + 121), 1});
}

// Turn-and-fire: body_yaw turned one step toward heading_goal, the aim renewed; an aimed shot and
// the main state once the body points at the target within the windows, else when the turn is
// done a 1-in-10 parting shot and the main state.
void F_0017D7E8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  CallSites s(game::kTurnFire + 8);
  const u32 v = frame.Sp() + 16;
  CountDown(unit);
  c.fpr[12] = R32(unit + 60);
  c.fpr[13] = R32(kHeadingStep);
  CallArgs(c, s.At(0), game::kTurnTo, {body + 36});
  const u32 turned = Lo(c, kV0);
  GunshipAim(c, s.At(1), unit, body, v, kTurnFireYawOffset, true);
  if (FloatBelow(c.fpr[0], R32(kTurnFirePitchLow))) {
    W32(unit + 52, R32(kTurnFirePitchLow));
  } else if (FloatAbove(c.fpr[0], R32(kTurnFirePitchHigh))) {
    W32(unit + 52, R32(kTurnFirePitchHigh));
  }
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(R32(unit) + 36);
  CallFrom(c, s.At(5), game::kAngleDiff);
  const u32 dy = c.fpr[0];
  c.fpr[12] = R32(unit + 52);
  c.fpr[13] = R32(R32(unit) + 32);
  CallFrom(c, s.At(6), game::kAngleDiff);
  const u32 dp = c.fpr[0];
  const u32 aimed_fire = s.At(7), aimed_state = s.At(8);
  if (InWindow(dy, kYawWindowPlus, kYawWindowMinus) && InWindow(dp, kPitchWindowPlus, kPitchWindowMinus)) {
    CallArgs(c, aimed_fire, game::kGunshipFire, {unit, body, 1});
    CallArgs(c, aimed_state, game::kSetState, {unit, game::kGunshipMainState});
    return;
  }
  if (turned == 0) return;
  const u32 chance_site = s.At(9), fire_site = s.At(10);
  if (OneInTen(c, chance_site)) CallArgs(c, fire_site, game::kGunshipFire, {unit, body, 0});
  CallArgs(c, s.At(11), game::kSetState, {unit, game::kGunshipMainState});
}

// ============================================================================================
// The hovering gunship's arena bounds and fire helper
// ============================================================================================

// Arena of mission 18: the box chosen once by x on entry (x > 150, x < -200, the rest), its six
// sides applied in the order lowest and highest x, y, z; v0 = 1 when a coordinate was stored.
void F_0017D570(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  if (RS32(game::kMissionNumber) != 18) {
    Set(c, kV0, 0);
    return;
  }
  const float x = FloatValue(R32(body + 16));
  struct Box {
    u32 min_x, max_x, min_y, max_y, min_z, max_z;
  };
  Box box;
  if (x > 150.0f) {
    box = {R32(kBoxAMinX), R32(kBoxAMaxX), 0xc2aa0000, 0x41e80000, 0xc2fa0000, R32(kBoxAMaxZ)};
  } else if (x < -200.0f) {
    box = {R32(kBoxBMinX), R32(kBoxBMaxX), 0xc2aa0000, 0x41e80000, 0xc2fa0000, R32(kBoxBMaxZ)};
  } else {
    box = {0xc29c0000, 0xc1200000, 0xc2c80000, 0x42100000, 0x43480000, R32(kBoxCMaxZ)};
  }
  bool stored = false;
  stored |= Clamp(body + 16, box.min_x, true);
  stored |= Clamp(body + 16, box.max_x, false);
  stored |= Clamp(body + 20, box.min_y, true);
  stored |= Clamp(body + 20, box.max_y, false);
  stored |= Clamp(body + 24, box.min_z, true);
  stored |= Clamp(body + 24, box.max_z, false);
  Set(c, kV0, stored ? 1 : 0);
}

// Gunship fire helper: aim yaw and pitch toward the target, the body's pitch and yaw turned one
// step, then the fire countdown, the chance of action 0, the line of fire and a shot of weapon 0
// (a2 not 0: aimed at the target's centre point).
void F_0017DA18(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), centre = Lo(c, kA2);
  Frame frame(c, 64);
  CallSites s(game::kGunshipFire + 8);
  const u32 v = frame.Sp() + 16;
  GunshipAim(c, s.At(0), unit, body, v, kGunshipYawOffset, true);
  const u32 pitch = c.fpr[0];
  const u32 low = R32(kGunshipPitchLow);
  if (FloatBelow(pitch, low)) {
    W32(unit + 52, low);
  } else {
    const u32 high = R32(kGunshipPitchHigh);
    if (FloatAbove(pitch, high)) W32(unit + 52, high);
  }
  c.fpr[12] = R32(unit + 52);
  c.fpr[13] = R32(kGunshipTurnStep);
  CallArgs(c, s.At(4), game::kTurnTo, {body + 32});
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(kGunshipTurnStep);
  CallArgs(c, s.At(5), game::kTurnTo, {body + 36});
  const i32 count = RS32(unit + 16);
  if (count > 0) {
    Set(c, kV0, static_cast<u32>(count) - 1);
    W32(unit + 16, static_cast<u32>(count) - 1);
    return;
  }
  CallArgs(c, s.At(6), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, s.At(7), game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, s.At(8), game::kUnitFire, {unit, body, 0, centre != 0 ? R32(unit + 304) : 0});
}

// ============================================================================================
// The mounted-object routines
// ============================================================================================

// Orbit set-up: orbit counter, a drawn starting orbit angle, the orbit direction and anchor
// index from the model number, the third part's channel mask cleared, the two objects on mount
// points 16 and 17 and the release routine.
void F_0017C060(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, kFrameBytes);
  CallSites s(game::kHandOver + 8);
  W32(unit + 32, 240);
  const u32 r = RandomDraw(c, s.Next());
  const u32 g = R8(unit + 6);
  u32 x = FloatMul(FloatFromInt(r), kFloat45);
  const u32 y = FloatMul(FloatFromInt(g), kFloat45);
  x = FloatMul(x, kTwoToMinus31);
  W8(unit + 15, (2 * g - 1) & 0xffu);
  const u32 z = FloatAdd(y, kFloat90);
  W32(unit + 36, 260 - g);
  W32(unit + 60, FloatSub(x, z));
  W8(R32(R32(unit) + 160) + 698, 0);
  W32(unit + 40, SpawnAtMount(c, s.Next(), unit, kMountFirst));
  W32(unit + 44, SpawnAtMount(c, s.Next(), unit, kMountSecond));
  W32(unit + 376, game::kOrbitRelease);
}

// Release of the orbit set-up's objects (+40, +44).
void F_0017C130(lifted::Context& c) { ReleasePair(c, game::kOrbitRelease, 40); }

// Start routine of the kind 0x17dd30: frame routine, flag bit 54 (cleared in mission 90), the
// first fire delay and a count drawn, then the first state; in mission 42 a random value in place
// of the objects, in every other mission the two objects and the release routine.
void F_0017DB90(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, lifted::kA1);
  Frame frame(c, kFrameBytes);
  CallSites s(0x0017db90 + 8);
  W32(unit + 192, game::kBodyRoutine);
  if (RS32(game::kMissionNumber) == 90) {
    W32(unit + 176, 0);
    W64(unit + 112, R64(unit + 112) & ~kBit54);
  } else {
    W64(unit + 112, R64(unit + 112) | kBit54);
  }
  const u32 r1 = RandomDraw(c, s.At(0));
  const u32 r2 = RandomDraw(c, s.At(1));
  W32(unit + 28, 0);
  const u32 n = R8(R32(body + 220) + 178) + 5 * DrawBelow(r2, 5);
  W32(unit + 16, DrawBelow(r1, n));
  const u32 r3 = RandomDraw(c, s.At(2));
  W8(unit + 121, 80);
  const i32 m = RS32(game::kMissionNumber);
  W32(unit + 32, DrawBelow(r3, 180) + 1);
  if (m == 42) {
    CallArgs(c, s.At(3), game::kSetState, {unit, game::kKindState42});
    W32(unit + 168, 0);
    W32(unit + 40, DrawBelow(RandomDraw(c, s.At(4)), 720));
    return;
  }
  CallArgs(c, s.At(5), game::kSetState, {unit, game::kKindState});
  W32(unit + 36, SpawnAtMount(c, s.At(6), unit, kMountFirst));
  W32(unit + 44, SpawnAtMount(c, s.At(7), unit, kMountSecond));
  W32(unit + 376, game::kKindRelease);
}

// Release of the start routine's objects (+36, +44).
void F_0017DD00(lifted::Context& c) { ReleasePair(c, game::kKindRelease, 36); }

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0017AF30, F_0017AF30, nullptr, 2448},
    {0x0017B8C0, F_0017B8C0, nullptr, 448},
    {0x0017BA80, F_0017BA80, nullptr, 368},
    {0x0017BBF0, F_0017BBF0, nullptr, 280},
    {0x0017BD08, F_0017BD08, nullptr, 344},
    {0x0017BE60, F_0017BE60, nullptr, 512},
    {0x0017C060, F_0017C060, nullptr, 208},
    {0x0017C130, F_0017C130, nullptr, 48},
    {0x0017C160, F_0017C160, nullptr, 1744},
    {0x0017C830, F_0017C830, nullptr, 40},
    {0x0017C858, F_0017C858, nullptr, 192},
    {0x0017C918, F_0017C918, nullptr, 1488},
    {0x0017CEE8, F_0017CEE8, nullptr, 752},
    {0x0017D1D8, F_0017D1D8, nullptr, 648},
    {0x0017D460, F_0017D460, nullptr, 272},
    {0x0017D570, F_0017D570, nullptr, 632},
    {0x0017D7E8, F_0017D7E8, nullptr, 560},
    {0x0017DA18, F_0017DA18, nullptr, 376},
    {0x0017DB90, F_0017DB90, nullptr, 368},
    {0x0017DD00, F_0017DD00, nullptr, 48},
};
// clang-format on
