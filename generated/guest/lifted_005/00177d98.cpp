// Unit behaviour routines of the wandering, game-mode-37 and weapon-carrier kinds (guest
// 0x177d98-0x17ae3f): the wandering kind's walk plan, wander (turn, probe and walk), aim-and-fire
// and jump states; the game mode 37 routine with its enrolment check and its two weapon action rolls; and
// the weapon-carrier kind's set-up and release routine, its main state, its gun and second weapon
// routines, its two timed run states, its sideways run and sideways-and-backing states, its
// motion-sequenced walk and its departure flight, attack, descent and landing states.
//
// How these functions are written:
//  - Every routine here but the carrier's set-up calls from the game's return addresses. The
//    carrier's main state's call sites are not known either: each call has a site of its own from
//    entry + 8 on, in calling order, and the draws of the three-probe case bodies stand at the
//    case body's address + 8.
//  - Frames: the game mode 37 routine keeps a 256-byte frame with its difference vector at the
//    base, the step routine's out-record at sp+16 and f21, f20 at sp+248, sp+240; the enrolment
//    check lowers sp by 32 and writes nothing there; the action rolls lower sp by 48 and write
//    nothing there; the timed runs and the walk keep an 80-byte frame with their move vector at its
//    base (only x and z written) and f20, f21 as words at sp+64, sp+72; the descent a 64-byte frame
//    with its zero move at the base, the landing a 48-byte one with nothing in it; the departure
//    flight a 96-byte one with f20 at sp+80 (0.5 in f20 across its vertical move), the aim-and-fire
//    and jump states 96-byte ones with the offset vector at the base and f20 at sp+80 (the jump's
//    sideways step at sp+16, only its x and z written), the attack an 80-byte one with f20, f21 at
//    sp+64, sp+72 (0.5 in f21 from its cosine call on); the side runs a 112-byte one with the move
//    vector at its base, the goal difference at sp+16 and f20 (and, in the sideways run, f21) at
//    sp+96 (sp+104); the walk plan a 48-byte one with s0, s1 and ra as doublewords at sp+0, sp+16,
//    sp+32; the weapon routines an 80-byte frame (the second weapon routine's f20 at sp+64, holding
//    the normal shot's tolerance while it is checked); the carrier's set-up keeps its 64-byte frame
//    with s2, s1, ra and s0 written as doublewords at sp+32, sp+16, sp+48 and sp+0 in that order.
//  - Constants are read from their guest addresses at each use. The aim-and-fire state's distance
//    is the EE square root, which never gives a NaN, so the library square root its guest code
//    keeps for that case is never called.
//  - The release routine passes on to the object release as a jump, and the walk plan to the
//    state setter after leaving its frame: ra stays the caller's.
//  - Budget points: the enrolment check's record scan at 0x1789a8 (the head of each pass) and at
//    0x1789c8 (after each counted candidate while fewer than two are enrolled); the gun routine at
//    0x17a3f0 after a successful chance roll; the second weapon routine at 0x17a5b8 where the
//    special-shot test gives way to the normal shot; the sideways run at 0x179f94 (motions 10 and
//    up) and 0x17a068, the sideways-and-backing state at 0x17a2b4 (the goal point near in game
//    mode 28); the walk's motion-13 test of game modes 26 and 27 at 0x17a7f4 (above the height
//    limit) and 0x17a7e0 (the flag test); the jump at 0x178884 after the take-off, rise and fall
//    steps and at 0x178898 when their move follows; the game mode 37 routine at 0x178d94 (its near
//    rule with a positive error past the first limit). No other point of the plain routines is charged.
//  - The carrier's main state is of the per-instruction form (its three-probe outcome jumps through
//    the table at 0x4341b0): its named addresses are its entry and the six case bodies 0x179758,
//    0x179774, 0x17978c, 0x179794, 0x1797b4 and 0x1797c0, which cut it into seven stretches, the
//    last running to the routine's end 0x179bec. Each stretch is charged one unit an instruction on
//    arrival (the entry's 392 units on every call), a table word inside a stretch enters it there,
//    a word outside the routine is a jump with the frame left. The circling move's angle loops
//    charge each further pass one unit at the entry. The frame is 144 bytes: the scratch vector at
//    sp+0, the goal difference at sp+16, s1, s2, s0, s3, ra as doublewords at sp+48, sp+64, sp+32,
//    sp+80, sp+96 and f20-f22 as words at sp+112, sp+120, sp+128.
//  - The wandering kind's wander state is of the per-instruction form too (its direction choice
//    jumps through the table at 0x434190): its named addresses are its entry, the choice bodies
//    0x1782a0, 0x1782b8, 0x1782cc, 0x1782d4, 0x1782f0, 0x1782f8 and the default body 0x178300,
//    which runs to the routine's end 0x1783d0; the entry's 222 units are charged on every call,
//    every instruction of the routine is a valid entry (one inside a stretch enters it there) and
//    a word outside the routine is a jump with the frame left. Its walk start, walking frame and
//    return have no address of their own and run inside the stretch that leads to them. Its
//    96-byte frame holds the probe point at sp+0 (only x and z written), s0, s1, s2, ra as
//    doublewords at sp+16, sp+32, sp+48, sp+64 and f20 as a word at sp+80.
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
constexpr u32 kGoalOffset = 10000, kGoalHeadingOffset = 0x0043ec1c;
constexpr u32 kAimYawOffset = 0x0043eb50, kPartPitchLow = 0x0043eb54;
constexpr u32 kPartPitchHigh = 0x0043eb58, kShotPitchTolerance = 0x0043eb5c, kShotYawTolerance = 0x0043eb60;
constexpr u32 kJumpYawOffset = 0x0043eb64, kTakeOffLimit = 0x0043eb68, kTakeOffGain = 0x0043eb6c;
constexpr u32 kRiseLimit = 0x0043eb70, kRiseGain = 0x0043eb74, kRiseLoss = 0x0043eb78, kFallLoss = 0x0043eb7c;
constexpr u32 kHeightPerSpeed = 0x0043eb80, kJumpSideX = 0x0043eb84, kJumpSideZ = 0x0043eb88;
constexpr u32 kJumpStraight = 0x0043eb8c;
constexpr u32 kRateDamping = 0x0043ec3c, kRateGain = 0x0043ec40;
constexpr u32 kDepartDamping = 0x0043ec44, kDepartGain = 0x0043ec48, kTakeOffLift = 0x0043ec4c;
constexpr u32 kClimbLift = 0x0043ec50, kClimbDrop = 0x0043ec54, kDepartForward = 0x0043ec58;
constexpr u32 kLiftFactor = 0x0043ec5c, kAttackForward = 0x0043ec60;
constexpr u32 kSideRunHeadingOffset = 0x0043ec20, kBackingHeadingOffset = 0x0043ec24;
constexpr u32 kDescentAccel = 0x0043ec64, kDescentFactor = 0x0043ec68;
constexpr u32 kGunPitchTolerance = 0x0043ec28, kGunYawTolerance = 0x0043ec2c;
constexpr u32 kOriginHeadingOffset = 0x0043ec30, kSpecialYawTolerance = 0x0043ec34, kShotTolerance = 0x0043ec38;
constexpr u32 kMountTableStride = 1920, kSpecialMount = 160, kSpecialTarget = 8448;
constexpr u32 kAnchorBody = 0x00325680, kAnchorOffset = 0x0043eb90, kKeepOut = 0x0043eb94;
constexpr u32 kBearingStepAhead = 0x0043eb98, kBearingStepBehind = 0x0043eb9c, kBodyBearingOffset = 0x0043eba0;
constexpr u32 kTurnLeftBelow = 0x0043eba4, kTurnRightAbove = 0x0043eba8, kFarSquared = 0x0043ebac;
constexpr u32 kFarForward = 0x0043ebb0, kFarBack = 0x0043ebb8, kNearBack = 0x0043ebc0, kNearForward = 0x0043ebc8;
constexpr u32 kClimbSquared = 0x0043ebd0, kAimErrorLimit = 0x0043ebd4;
constexpr u32 kEnrolLast = 0x0032567f, kRecordSize = 384;

// UnitRecord fields.
constexpr u32 kVariant = 9, kEnrolled = 11, kCooldown0 = 16, kCooldown1 = 20, kDecisionTimer = 32,
              kEnrolCooldown0 = 36, kEnrolCooldown1 = 40, kUnitObject = 40, kStateFlags = 90, kFlags64 = 112,
              kCommand = 124, kBodyRoutineWord = 192, kReleaseWord = 376;
constexpr u32 kModelIndex = 6, kBurst = 28, kAimPitch = 52, kTarget = 304;
constexpr u32 kCirclePointSquared = 56, kCircleX = 60, kCircleZ = 64, kLastCommand = 126, kClimbHeight = 204,
              kTargetCopy = 368;
constexpr u32 kSide = 36, kTargetDistance = 56, kTurnRate = 60, kHold = 160, kJumpSpeed = 68, kLandingY = 72;
constexpr u32 kPlanCounter = 32, kPlanTurn = 36, kWalkHeading = 76;
constexpr u32 kRunCountdown = 32, kAimYaw = 48, kVerticalSpeed = 64, kLandingMargin = 68, kVoice = 121;
// Body object fields.
constexpr u32 kBodyX = 16, kBodyZ = 24, kBodyPitch = 32;
constexpr u32 kPosition = 16, kBodyY = 20, kBodyYaw = 36, kParts = 160, kHeight = 216, kParams = 220;
// Parameter block fields.
constexpr u32 kTurnStep = 76, kRunSpeed = 84, kDelay0 = 178, kDelay1 = 194, kWeapon1Id = 192, kWeapon1Tail = 200;
// The X angles of the gun parts 5 and 9 in the part array.
constexpr u32 kGunPart5Angle = 1424, kGunPart9Angle = 2448;
// The X angles of the aiming parts 12 and 13 in the part array.
constexpr u32 kAimPart12Angle = 3216, kAimPart13Angle = 3472;
// Parameter block: the motion sound record.
constexpr u32 kMotionSound = 120;
// ModelPart: the motion number and the motion frame of part 0.
constexpr u32 kPartMotion = 185, kPartFrame = 188;
// Parameter block: the sound record of the walk's last motion.
constexpr u32 kWalkEndSound = 128;
// SceneObject fields.
constexpr u32 kObjectFlag = 200;

// Float bit patterns the code loads as immediates.
constexpr u32 kHalf = 0x3f000000, kThree = 0x40400000, kFour = 0x40800000, k180 = 0x43340000,
              kTwoToMinus30 = 0x30800000, kOne = 0x3f800000, kMinusOne = 0xbf800000, k250 = 0x437a0000,
              k300 = 0x43960000, k350 = 0x43af0000, k25 = 0x41c80000, kTwo = 0x40000000, k50 = 0x42480000,
              k200 = 0x43480000, k6400 = 0x45c80000;

constexpr u64 kBit54 = 0x0040000000000000ull;

// The weapon action roll of F_00178F18 / F_00178F80: the chance roll of the action and, when it
// succeeds, the command word's action bit (0x8000 for the weapon the variant byte names, with its
// cooldown reloaded; 0x1000 otherwise).
void ActionRoll(Context& c, u32 site, u32 action, i32 variant, u32 delay, u32 cooldown, u32 failed) {
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, site, game::kChance, {unit, body, action});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, failed);
    return;
  }
  const i32 v = RS8(unit + kVariant);
  const u32 w = R16(unit + kCommand);
  if (v == variant) {
    const u32 params = R32(body + kParams);
    W16(unit + kCommand, w | 0x8000);
    const u32 base = R8(params + delay);
    W32(unit + cooldown, base);
    Set(c, kV0, w | 0x8000);
    Set(c, kV1, base);
    return;
  }
  W16(unit + kCommand, w | 0x1000);
  Set(c, kV0, w | 0x1000);
  Set(c, kV1, static_cast<u32>(v));
}

// f20 and f21 saved as words at sp+64 and sp+72 of an 80-byte frame (f21 first).
void SaveF20F21(const Context& c, u32 sp) {
  W32(sp + 72, c.fpr[21]);
  W32(sp + 64, c.fpr[20]);
}

// The mover called from site with the move vector at vec and f12 = half the body height.
void MoveBody(Context& c, u32 site, u32 unit, u32 body, u32 vec) {
  PutArgs(c, {unit, body, vec});
  c.fpr[12] = generated::FloatMul(kHalf, R32(body + kHeight));
  CallFrom(c, site, game::kStageMove);
}

// The yaw steered away from the reference point ((300, 350) in game mode 28, else (0, 250)): the
// direction a from the point to the body kept as the aim yaw, the turn rate R' = (R - R * damping)
// + d * gain with d the signed difference of a from the yaw of the body of word +0, and the yaw
// wrapped after R' is added. sites: arc tangent, difference, wrap.
void SteerFromReference(Context& c, const u32 (&sites)[3], u32 unit, u32 body, u32 damping, u32 gain) {
  const bool mode28 = RS32(game::kMissionNumber) == 28;
  c.fpr[12] = generated::FloatSub(R32(body + kBodyX), mode28 ? k300 : 0u);
  c.fpr[13] = generated::FloatSub(R32(body + kBodyZ), mode28 ? k350 : k250);
  CallFrom(c, sites[0], game::kAtan2);
  const u32 a = c.fpr[0];
  W32(unit + kAimYaw, a);
  c.fpr[12] = a;
  c.fpr[13] = R32(R32(unit) + kBodyYaw);
  CallFrom(c, sites[1], game::kAngleDiff);
  const u32 d = c.fpr[0];
  const u32 rate = R32(unit + kTurnRate);
  const u32 t1 = generated::FloatMul(rate, R32(damping));
  const u32 t2 = generated::FloatSub(rate, t1);
  const u32 t3 = generated::FloatMul(d, R32(gain));
  const u32 next_rate = generated::FloatAdd(t2, t3);
  W32(unit + kTurnRate, next_rate);
  c.fpr[12] = generated::FloatAdd(next_rate, R32(body + kBodyYaw));
  CallFrom(c, sites[2], game::kWrap);
  W32(body + kBodyYaw, c.fpr[0]);
}

// The forward step along the yaw: sin yaw * speed into x, cos yaw * speed into z (the speed read
// at each use), then the mover.
void ForwardStep(Context& c, const u32 (&sites)[3], u32 unit, u32 body, u32 vec, u32 speed) {
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, sites[0], game::kSine);
  W32(vec + 0, generated::FloatMul(c.fpr[0], R32(speed)));
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, sites[1], game::kCos);
  W32(vec + 8, generated::FloatMul(c.fpr[0], R32(speed)));
  MoveBody(c, sites[2], unit, body, vec);
}

// The common tail of the timed runs from the sine call on; sites are the return addresses less 8
// of the sine, cosine, mover, state setter and voice release calls.
void TimedRunTail(Context& c, const u32 (&sites)[5], u32 unit, u32 body, u32 vec) {
  c.fpr[12] = R32(body + kBodyYaw);
  const u32 s = generated::FloatNeg(R32(R32(body + kParams) + kRunSpeed));
  CallFrom(c, sites[0], game::kSine);
  W32(vec + 0, generated::FloatMul(s, c.fpr[0]));
  const u32 k = generated::FloatNeg(R32(R32(body + kParams) + kRunSpeed));
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, sites[1], game::kCos);
  W32(vec + 8, generated::FloatMul(k, c.fpr[0]));
  MoveBody(c, sites[2], unit, body, vec);
  const u32 left = R32(unit + kRunCountdown) - 1;
  W32(unit + kRunCountdown, left);
  if (left != 0) return;
  CallArgs(c, sites[3], game::kSetState, {unit, game::kCarrierMainState});
  const u32 object = R32(unit + kUnitObject);
  if (object != 0) W32(object + kObjectFlag, 0);
  const u32 slot = R8(unit + kVoice);
  if (slot < 80) {
    CallArgs(c, sites[4], game::kVoiceStop, {slot, 1});
    W8(unit + kVoice, 80);
    Set(c, kV0, 80);
  } else {
    Set(c, kV0, 0);
  }
}

// The sideways move of the side runs: float(n) * ((-v) * cos yaw) into x, then float(n) * (v * sin
// yaw) into z, the side word n read again for each; cosine from cos_site, sine from sin_site.
void SidewaysMove(Context& c, u32 cos_site, u32 sin_site, u32 unit, u32 body, u32 vec) {
  const u32 cv = generated::FloatNeg(R32(R32(body + kParams) + kRunSpeed));
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, cos_site, game::kCos);
  W32(vec + 0, generated::FloatMul(generated::FloatFromInt(R32(unit + kSide)), generated::FloatMul(cv, c.fpr[0])));
  const u32 sv = R32(R32(body + kParams) + kRunSpeed);
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, sin_site, game::kSine);
  W32(vec + 8, generated::FloatMul(generated::FloatFromInt(R32(unit + kSide)), generated::FloatMul(sv, c.fpr[0])));
}

// The move along the yaw of the side runs: s * sin yaw into x, then s * cos yaw into z, with s =
// -v (forwards) or v (backwards); sine from sin_site, cosine from cos_site.
void AlongYawMove(Context& c, u32 sin_site, u32 cos_site, u32 body, u32 vec, bool backwards) {
  const auto speed = [&] {
    const u32 v = R32(R32(body + kParams) + kRunSpeed);
    return backwards ? v : generated::FloatNeg(v);
  };
  const u32 sv = speed();
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, sin_site, game::kSine);
  W32(vec + 0, generated::FloatMul(sv, c.fpr[0]));
  const u32 cv = speed();
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, cos_site, game::kCos);
  W32(vec + 8, generated::FloatMul(cv, c.fpr[0]));
}

// The call sites (return address less 8) of the side runs' common part.
struct SideRunSites {
  struct {
    u32 sub, atan, wrap, turn, set_far, motion;
  } far;
  struct {
    u32 near_head, set_end, voice, gun, second;
  } near;
};

// The side runs after their move: in game mode 28 the switch to the goal run when the goal point
// lies beyond 80.0; else the countdown (back to the main state at 0, the object flag cleared and,
// with release_voice, the voice released), the weapon routine by the target distance, and the y
// limit of game modes 26 and 27. diff is the frame's difference vector.
void SideRunTail(Context& c, const SideRunSites& at, u32 heading_offset, bool release_voice, u32 unit, u32 body,
                 u32 diff) {
  if (RS32(game::kMissionNumber) == 28) {
    CallArgs(c, at.far.sub, game::kVectorSub, {diff, R32(game::kObjectTableWord) + kGoalOffset, body + kPosition});
    const u32 dx = R32(diff + 0), dz = R32(diff + 8);
    const u32 q = generated::FloatAdd(generated::FloatMul(dx, dx), generated::FloatMul(dz, dz));
    if (FloatAbove(q, k6400)) {
      c.fpr[12] = dx;
      c.fpr[13] = dz;
      CallFrom(c, at.far.atan, game::kAtan2);
      W32(unit + kAimYaw, c.fpr[0]);
      c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(heading_offset));
      CallFrom(c, at.far.wrap, game::kWrap);
      const u32 heading = c.fpr[0];
      W32(unit + kAimYaw, heading);
      PutArgs(c, {body + kBodyYaw});
      c.fpr[12] = heading;
      c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
      CallFrom(c, at.far.turn, game::kTurnTo);
      W32(unit + kSide, 0);
      W32(unit + kRunCountdown, 60);
      CallArgs(c, at.far.set_far, game::kSetState, {unit, game::kGoalRun});
      CallArgs(c, at.far.motion, game::kMotionStart, {body, 6, 300, 1});
      return;
    }
    lifted::LoopHead(c, at.near.near_head);
  }
  const u32 left = R32(unit + kRunCountdown) - 1;
  W32(unit + kRunCountdown, left);
  if (left == 0) {
    CallArgs(c, at.near.set_end, game::kSetState, {unit, game::kCarrierMainState});
    const u32 object = R32(unit + kUnitObject);
    if (object != 0) W32(object + kObjectFlag, 0);
    if (release_voice) {
      const u32 slot = R8(unit + kVoice);
      if (slot < 80) {
        CallArgs(c, at.near.voice, game::kVoiceStop, {slot, 1});
        W8(unit + kVoice, 80);
      }
    }
  }
  if (FloatAbove(k200, R32(unit + kTargetDistance))) {
    CallArgs(c, at.near.gun, game::kGun, {unit, body});
  } else {
    CallArgs(c, at.near.second, game::kSecondWeapon, {unit, body});
  }
  const bool limit = (R32(game::kMissionNumber) - 26u) < 2;
  if (limit && FloatAbove(R32(body + kBodyY), kFour)) W32(body + kBodyY, kFour);
  Set(c, kV0, limit ? 1 : 0);
}

}  // namespace

// ============================================================================================
// Weapon-carrier kind: side runs
// ============================================================================================

// a0 = unit, a1 = its body: the body moved by its motion (sideways in motions 6 to 9, along the
// yaw in motions 6 and 7 with side word 0, by the motion's own displacement otherwise), then the
// side runs' common part with the voice released at the end.
void F_00179E20(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W32(sp + 104, c.fpr[21]);
  W32(sp + 96, c.fpr[20]);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 m = R8(R32(body + kParts) + kPartMotion);
  if (m < 6 || m >= 10) {
    if (m >= 10) lifted::LoopHead(c, 0x00179f94);
    c.fpr[12] = generated::FloatMul(kHalf, R32(body + kHeight));
    c.fpr[13] = kOne;
    Set(c, kA0, unit);
    Set(c, kA1, body);
    CallFrom(c, 0x00179fa8, game::kMotionMove);
  } else if (m <= 7) {
    if (RS32(unit + kSide) == 0) {
      AlongYawMove(c, 0x00179f40, 0x00179f5c, body, sp, false);
    } else {
      SidewaysMove(c, 0x00179ef4, 0x00179f14, unit, body, sp);
    }
    MoveBody(c, 0x00179f84, unit, body, sp);
  } else {
    SidewaysMove(c, 0x00179e7c, 0x00179e9c, unit, body, sp);
    MoveBody(c, 0x00179ed4, unit, body, sp);
  }
  SideRunTail(c,
              {{0x00179fcc, 0x0017a000, 0x0017a010, 0x0017a028, 0x0017a044, 0x0017a058},
               {0x0017a068, 0x0017a07c, 0x0017a0a4, 0x0017a0d0, 0x0017a0e0}},
              kSideRunHeadingOffset, true, unit, body, sp + 16);
}

// a0 = unit, a1 = its body: the body moved sideways by the side word, or backwards when it is 0,
// then the side runs' common part without the voice release.
void F_0017A138(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W32(sp + 96, c.fpr[20]);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (RS32(unit + kSide) != 0) {
    SidewaysMove(c, 0x0017a16c, 0x0017a18c, unit, body, sp);
  } else {
    AlongYawMove(c, 0x0017a1b0, 0x0017a1c8, body, sp, true);
  }
  MoveBody(c, 0x0017a1f4, unit, body, sp);
  SideRunTail(c,
              {{0x0017a218, 0x0017a24c, 0x0017a25c, 0x0017a274, 0x0017a290, 0x0017a2a4},
               {0x0017a2b4, 0x0017a2c8, 0, 0x0017a2f8, 0x0017a308}},
              kBackingHeadingOffset, false, unit, body, sp + 16);
}

// ============================================================================================
// Weapon-carrier kind: motion-sequenced walk
// ============================================================================================

// a0 = unit, a1 = its body: the yaw steered through the damped turn rate toward the direction
// from the reference point, the motion sequence 10, 12, 13, 11 advanced (back to the main state at
// frame 30 of the last), and in motions 12 and 13 a walk step along the yaw and the gun routine.
void F_0017A650(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  SaveF20F21(c, sp);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  SteerFromReference(c, {0x0017a6ac, 0x0017a6c0, 0x0017a6ec}, unit, body, kRateDamping, kRateGain);

  const u32 parts = R32(body + kParts);
  const u32 m = R8(parts + kPartMotion);
  if (m == 10) {
    if (R16(parts + kPartFrame) == 30) {
      CallArgs(c, 0x0017a728, game::kMotionStart, {body, 12, 60, 0});
      W32(unit + kHold, kMinusOne);
    }
  } else if (m == 12) {
    if (!(generated::FloatValue(R32(unit + kHold)) < 0.0f)) {
      CallArgs(c, 0x0017a768, game::kMotionStart, {body, 13, 60, 0});
      const u32 object = R32(unit + kUnitObject);
      if (object != 0) W32(object + kObjectFlag, 0);
      const u32 slot = R8(unit + kVoice);
      if (slot < 80) {
        CallArgs(c, 0x0017a790, game::kVoiceStop, {slot, 1});
        W8(unit + kVoice, 80);
      }
    }
  } else if (m == 13) {
    bool ends = false;
    if ((R32(game::kMissionNumber) - 26u) < 2) {
      if (FloatAbove(R32(body + kBodyY), kThree)) {
        lifted::LoopHead(c, 0x0017a7f4);
        ends = true;
      } else {
        lifted::LoopHead(c, 0x0017a7e0);
      }
    }
    if (!ends) ends = (R64(unit + kFlags64) & 0x0300000000000000ull) != 0;
    if (ends) {
      CallArgs(c, 0x0017a7fc, game::kMotionStart, {body, 11, 60, 0});
      PutArgs(c, {R32(body + kParams) + kWalkEndSound, body + kPosition, 0});
      c.fpr[12] = kOne;
      CallFrom(c, 0x0017a818, game::kSoundRecord);
    }
  } else if (R16(parts + kPartFrame) == 30) {
    CallArgs(c, 0x0017a83c, game::kSetState, {unit, game::kCarrierMainState});
  }

  const u32 now = R8(R32(body + kParts) + kPartMotion);
  if (now != 12 && now != 13) return;
  const u32 v = R32(R32(body + kParams) + kRunSpeed);
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, 0x0017a868, game::kSine);
  W32(sp + 0, generated::FloatMul(c.fpr[0], v));
  const u32 v2 = R32(R32(body + kParams) + kRunSpeed);
  c.fpr[12] = R32(body + kBodyYaw);
  CallFrom(c, 0x0017a884, game::kCos);
  W32(sp + 8, generated::FloatMul(c.fpr[0], v2));
  MoveBody(c, 0x0017a8ac, unit, body, sp);
  CallArgs(c, 0x0017a8b8, game::kGun, {unit, body});
}

// ============================================================================================
// Wandering kind: walk plan
// ============================================================================================

// a0 = unit, a1 = its body: after the tracking step, the next state's frame counter and turn
// direction drawn; in game mode 4 a random walk heading, motion 1 and the wander state, else the
// turn motion, the counter shortened and the aim-and-fire state (set by a jump into the state
// setter, whose v0 is the result).
void F_00177D98(lifted::Context& c) {
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1], ra = c.gpr[lifted::kRa];
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  u32 next = 0;
  {
    Frame frame(c, 48);
    const u32 sp = frame.Sp();
    W64(sp + 0, s0);
    W64(sp + 16, s1);
    W64(sp + 32, ra);
    CallArgs(c, 0x00177dac, game::kTrack, {unit, body});
    W32(unit + kPlanCounter, 300 + 36 * DrawBelow(RandomDraw(c, 0x00177db4), 5));
    const u32 d = 2 - ((RandomDraw(c, 0x00177dd8) >> 14) & 3);
    W32(unit + kPlanTurn, d);
    if (RS32(game::kMissionNumber) == 4) {
      const u32 r3 = RandomDraw(c, 0x00177e00);
      u32 t = generated::FloatFromInt(r3);
      t = generated::FloatMul(t, k180);
      t = generated::FloatMul(t, kTwoToMinus30);
      W32(unit + kWalkHeading, generated::FloatSub(k180, t));
      if (R8(R32(body + kParts) + kPartMotion) != 1) CallArgs(c, 0x00177e4c, game::kMotionStart, {body, 1, 300, 1});
      next = game::kWander;
    } else {
      const i32 turn = static_cast<i32>(d);
      if (turn == 0 || turn == -1) {
        CallArgs(c, 0x00177eb0, game::kMotionKeep, {body, turn == 0 ? 2u : 4u, 300, 1});
      } else if (turn == 1) {
        CallArgs(c, 0x00177ec8, game::kMotionKeep, {body, 5, 300, 1});
      }
      const i32 counter = RS32(unit + kPlanCounter);
      W32(unit + kPlanCounter, static_cast<u32>(RS32(unit + kPlanTurn) != 0 ? counter / 2 : counter / 4));
      next = game::kAimAndFireState;
    }
  }
  PutArgs(c, {unit, next});
  lifted::TailCall(c, game::kSetState);
}

// ============================================================================================
// Wandering kind: turn, probe and walk
// ============================================================================================

namespace {
constexpr u32 kDirectionTable = 0x00434190;
constexpr u32 kProbeOffset1 = 0x0043eb48, kProbeOffset2 = 0x0043eb4c, kSquareHalf = 0x43960000;
// The end of the wander state's stretch that starts at a named address: the entry, the choice
// bodies and the default body, which runs to the routine's end.
u32 WanderStretchEnd(u32 at) {
  switch (at) {
    case game::kWander: return 0x001782a0;
    case 0x001782a0: return 0x001782b8;
    case 0x001782b8: return 0x001782cc;
    case 0x001782cc: return 0x001782d4;
    case 0x001782d4: return 0x001782f0;
    case 0x001782f0: return 0x001782f8;
    case 0x001782f8: return 0x00178300;
    default: return game::kAimAndFireState;  // from 0x178300
  }
}
bool WanderNamed(u32 t) { return t == game::kDefaultDirection || WanderStretchEnd(t) != game::kAimAndFireState; }
// Inside the 600 x 600 square about the origin along one axis: 0 < p ? p < 300 : -p < 300.
bool InsideHalf(u32 p) {
  return FloatAbove(p, 0) ? FloatAbove(kSquareHalf, p) : FloatAbove(kSquareHalf, generated::FloatNeg(p));
}
}  // namespace

// a0 = unit, a1 = its body: one frame of the wander state: the tracking routine, the body turned
// toward the walk heading; once it faces it, standing (motion 1): three probes of the probe
// distance about the aim yaw (blocked by another body or outside the square), the walk direction
// chosen (for masks 1 to 6 at the code address of its word in the table at 0x434190) and its walk
// motion started; walking: the motion-driven move and the counter, the walk plan again after a
// contact or at 0.
void F_00177F28(lifted::Context& c) {
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1], s2 = c.gpr[lifted::kS2];
  const u64 ra = c.gpr[lifted::kRa];
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W64(sp + 16, s0);
  W64(sp + 32, s1);
  W64(sp + 48, s2);
  W64(sp + 64, ra);
  W32(sp + 80, c.fpr[20]);
  // One probe at angle a (the sites of its sine, cosine and line test): 1 when blocked.
  const auto probe = [&](u32 a, u32 sin_site, u32 cos_site, u32 line_site) {
    const u32 d = R32(unit + kTargetDistance);
    c.fpr[12] = a;
    CallFrom(c, sin_site, game::kSine);
    const u32 px = generated::FloatAdd(R32(body + kBodyX), generated::FloatMul(d, c.fpr[0]));
    W32(sp, px);
    c.fpr[12] = a;
    CallFrom(c, cos_site, game::kCos);
    const u32 pz = generated::FloatAdd(R32(body + kBodyZ), generated::FloatMul(d, c.fpr[0]));
    W32(sp + 8, pz);
    if (!InsideHalf(px) || !InsideHalf(pz)) return 1u;
    c.fpr[12] = kOne;
    CallArgs(c, line_site, game::kProbe, {body, body + kPosition, sp});
    return Lo(c, kV0);
  };
  StretchEntry entry;
  u32 at = 0x00177f28;
  u32 direction = 0;
  for (;;) {
    entry.Charge(c, at, WanderStretchEnd(at));
    if (at != 0x00177f28) {
      switch (at) {
        case 0x001782a0: direction = 0u - ((RandomDraw(c, 0x001782a0) & 0xffffu) >> 15); break;
        case 0x001782b8: direction = (RandomDraw(c, 0x001782b8) & 0xffffu) >> 15; break;
        case 0x001782cc: direction = 0; break;
        case 0x001782d4: direction = 1u - ((RandomDraw(c, 0x001782d4) >> 14) & 2u); break;
        case 0x001782f0: direction = 0xffffffffu; break;
        case 0x001782f8: direction = 1; break;
        default: direction = 1u - ((3 * (RandomDraw(c, game::kDefaultDirection) & 0xffffu)) >> 16); break;
      }
      break;
    }
    // The tracking step, then the turn toward the walk heading; nothing more until it arrives.
    CallArgs(c, 0x00177f44, game::kTrack, {unit, body});
    PutArgs(c, {body + kBodyYaw});
    c.fpr[12] = R32(unit + kWalkHeading);
    c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
    CallFrom(c, 0x00177f58, game::kTurnTo);
    if (c.gpr[kV0] == 0) return;
    // Walking: the motion-driven move, the counter, the walk plan at its end.
    if (R8(R32(body + kParts) + kPartMotion) != 1) {
      const u32 h = R32(body + kHeight);
      c.fpr[12] = generated::FloatMul(h, kHalf);
      c.fpr[13] = kOne;
      CallArgs(c, 0x00178370, game::kMotionMove, {unit});
      if (c.gpr[kV0] == 0) {
        const u32 left = R32(unit + kPlanCounter) - 1;
        W32(unit + kPlanCounter, left);
        if (left != 0) return;
      }
      CallArgs(c, 0x0017839c, game::kMotionStart, {body, 1, 300, 1});
      CallArgs(c, 0x001783ac, game::kSetState, {unit, game::kWalkPlan});
      return;
    }
    // With motion 1 showing: the three probes, their mask bit by bit.
    u32 mask = probe(generated::FloatSub(R32(unit + kAimYaw), R32(kProbeOffset1)), 0x00177f80, 0x00177fa0, 0x00178068);
    mask |= probe(generated::FloatAdd(R32(unit + kAimYaw), R32(kProbeOffset2)), 0x00178084, 0x001780a4, 0x00178168)
            << 1;
    mask |= probe(R32(unit + kAimYaw), 0x00178180, 0x0017819c, 0x00178260) << 2;
    // The direction choice through the table by the mask, the default beyond it.
    const u32 t = mask - 1 < 6 ? R32(kDirectionTable + 4 * (mask - 1)) : game::kDefaultDirection;
    if (!entry.Jump(t, game::kWander, game::kAimAndFireState, WanderNamed, at)) {
      frame.Leave();
      lifted::TailCall(c, t);
      return;
    }
  }
  // After a choice body: the walk motion of the direction.
  const u32 motion = direction == 0xffffffffu ? 4 : direction == 0 ? 2 : 5;
  CallArgs(c, 0x0017834c, game::kMotionStart, {body, motion, 300, 1});
}

// ============================================================================================
// Wandering kind: aim and fire
// ============================================================================================

// a0 = unit, a1 = its body: aimed at player 1's machine (pitch and yaw), the heading turned, the
// motion move and its sounds (a stage contact ends the state), the two aiming parts tilted toward
// the limited pitch, weapon 0's cooldown or aligned chance shot with its random cooldown, and the
// state's frame counter (back to the walk plan at 0). v0 = the counter while the state goes on.
void F_001783D0(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20];
  W32(sp + 80, f20);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, 0x00178400, game::kVectorSub, {sp, R32(game::kPlayerBody) + kPosition, body + kPosition});
  const u32 x = R32(sp + 0), y = R32(sp + 4), z = R32(sp + 8);
  const u32 sq = generated::FloatAdd(generated::FloatAdd(generated::FloatMul(y, y), generated::FloatMul(x, x)),
                                     generated::FloatMul(z, z));
  const u32 dist = generated::FloatSqrt(sq);
  c.fpr[12] = generated::FloatDiv(y, dist);
  CallFrom(c, 0x0017845c, game::kArcSin);
  W32(unit + kAimPitch, c.fpr[0]);
  c.fpr[12] = x;
  c.fpr[13] = z;
  CallFrom(c, 0x0017846c, game::kAtan2);
  W32(unit + kAimYaw, c.fpr[0]);
  c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(kAimYawOffset));
  CallFrom(c, 0x0017847c, game::kWrap);
  W32(unit + kAimYaw, c.fpr[0]);
  PutArgs(c, {body + kBodyYaw});
  c.fpr[12] = R32(unit + kAimYaw);
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallFrom(c, 0x00178494, game::kTurnTo);
  Set(c, kA0, unit);
  c.fpr[12] = generated::FloatMul(kHalf, R32(body + kHeight));
  c.fpr[13] = kOne;
  CallFrom(c, 0x001784b4, game::kMotionMove);
  const u32 contact = Lo(c, kV0);
  CallArgs(c, 0x001784c8, game::kKeySound, {body, R32(body + kParams) + kMotionSound});
  if ((contact & 1) != 0) {
    CallArgs(c, 0x001784e4, game::kMotionStart, {body, 1, 300, 1});
    CallArgs(c, 0x001784f4, game::kSetState, {unit, game::kWalkPlan});
    return;
  }
  u32 pitch = R32(unit + kAimPitch);
  if (FloatAbove(R32(kPartPitchLow), pitch)) {
    pitch = R32(kPartPitchLow);
  } else if (FloatAbove(pitch, R32(kPartPitchHigh))) {
    pitch = R32(kPartPitchHigh);
  }
  PutArgs(c, {R32(body + kParts) + kAimPart12Angle});
  c.fpr[12] = pitch;
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallFrom(c, 0x00178544, game::kTurnTo);
  PutArgs(c, {R32(body + kParts) + kAimPart13Angle});
  c.fpr[12] = pitch;
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallFrom(c, 0x0017855c, game::kTurnTo);
  const u32 cooldown = R32(unit + kCooldown0);
  if (cooldown != 0) {
    W32(unit + kCooldown0, cooldown - 1);
  } else if (FloatAbove(R32(kShotPitchTolerance),
                        CallFloats(c, 0x0017857c, game::kAngleDist, {R32(unit + kAimPitch), R32(body + kBodyPitch)})) &&
             FloatAbove(R32(kShotYawTolerance),
                        CallFloats(c, 0x0017859c, game::kAngleDist, {R32(unit + kAimYaw), R32(body + kBodyYaw)}))) {
    CallArgs(c, 0x001785bc, game::kChance, {unit, body, 0});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x001785d4, game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
      const u32 k = DrawBelow(RandomDraw(c, 0x001785dc), 5);
      W32(unit + kCooldown0, 3 * (R8(R32(body + kParams) + kDelay0) + 5 * k));
    }
  }
  const u32 left = R32(unit + kPlanCounter) - 1;
  W32(unit + kPlanCounter, left);
  if (left == 0) {
    CallArgs(c, 0x00178630, game::kMotionStart, {body, 1, 300, 1});
    CallArgs(c, 0x00178640, game::kSetState, {unit, game::kWalkPlan});
  } else {
    Set(c, kV0, left);
  }
}

// ============================================================================================
// Wandering kind: jump
// ============================================================================================

// a0 = unit, a1 = its body: the weapon cooldown counted, the heading turned toward player 1's
// machine, the jump's motion phase (take-off 10, rise 12, fall 13, landing 11 and back to the walk
// plan) with its vertical speed, then, outside the landing, the height step and the sideways move.
void F_00178668(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20];
  W32(sp + 80, f20);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 cooldown = R32(unit + kCooldown0);
  if (cooldown != 0) W32(unit + kCooldown0, cooldown - 1);
  CallArgs(c, 0x001786a4, game::kVectorSub, {sp, R32(game::kPlayerBody) + kPosition, body + kPosition});
  c.fpr[12] = R32(sp + 0);
  c.fpr[13] = R32(sp + 8);
  CallFrom(c, 0x001786b0, game::kAtan2);
  W32(unit + kAimYaw, c.fpr[0]);
  c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(kJumpYawOffset));
  CallFrom(c, 0x001786c0, game::kWrap);
  W32(unit + kAimYaw, c.fpr[0]);
  PutArgs(c, {body + kBodyYaw});
  c.fpr[12] = R32(unit + kAimYaw);
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallFrom(c, 0x001786d8, game::kTurnTo);

  const u32 m = R8(R32(body + kParts) + kPartMotion);
  const auto speed_up = [&](u32 limit, u32 gain) {
    if (FloatAbove(R32(limit), R32(unit + kJumpSpeed))) {
      W32(unit + kJumpSpeed, generated::FloatAdd(R32(gain), R32(unit + kJumpSpeed)));
    }
  };
  bool phase = true;
  if (m == 10) {
    speed_up(kTakeOffLimit, kTakeOffGain);
    CallArgs(c, 0x00178718, game::kMotionDone, {body, 10});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x00178730, game::kMotionStart, {body, 12, 300, 0});
      W32(unit + kPlanCounter, 0);
    }
  } else if (m == 12) {
    const u32 count = R32(unit + kPlanCounter) + 1;
    W32(unit + kPlanCounter, count);
    if (static_cast<i32>(count) < 15) {
      speed_up(kRiseLimit, kRiseGain);
    } else {
      W32(unit + kJumpSpeed, generated::FloatSub(R32(unit + kJumpSpeed), R32(kRiseLoss)));
    }
    const u32 slot = R8(unit + kVoice);
    if (slot < 80) {
      CallArgs(c, 0x001787a4, game::kVoiceStop, {slot, 1});
      W8(unit + kVoice, 80);
    }
    if (R32(unit + kPlanCounter) == 20) CallArgs(c, 0x00178818, game::kMotionStart, {body, 13, 300, 0});
  } else if (m == 13) {
    W32(unit + kJumpSpeed, generated::FloatSub(R32(unit + kJumpSpeed), R32(kFallLoss)));
    if (FloatAbove(kTwo, generated::FloatSub(R32(unit + kLandingY), R32(body + kBodyY)))) {
      CallArgs(c, 0x00178818, game::kMotionStart, {body, 11, 60, 0});
    }
  } else if (m == 11) {
    phase = false;
    CallArgs(c, 0x00178834, game::kMotionDone, {body, 11});
    if (Lo(c, kV0) != 0) {
      const u64 flags = R64(unit + kFlags64);
      W32(unit + kBodyRoutineWord, game::kBodyRoutine);
      W64(unit + kFlags64, flags & ~kBit54);
      CallArgs(c, 0x00178878, game::kSetState, {unit, game::kWalkPlan});
    }
  }
  const bool other = m < 10 || m > 13;
  if (!other) {
    if (phase) lifted::LoopHead(c, 0x00178884);
    const u32 parts = R32(body + kParts);
    if (R8(parts + kPartMotion) == 11) {
      Set(c, kV0, parts);
      Set(c, kV1, 11);
      c.fpr[20] = f20;
      return;
    }
    if (phase) lifted::LoopHead(c, 0x00178898);
  }
  W32(body + kBodyY,
      generated::FloatSub(R32(body + kBodyY), generated::FloatMul(R32(unit + kJumpSpeed), R32(kHeightPerSpeed))));
  const u32 h = R32(body + kBodyYaw);
  const auto n = [&] { return generated::FloatFromInt(R32(unit + kSide)); };
  if (RS32(unit + kSide) != 0) {
    c.fpr[12] = h;
    CallFrom(c, 0x001788b4, game::kCos);
    W32(sp + 16, generated::FloatMul(n(), generated::FloatMul(c.fpr[0], R32(kJumpSideX))));
    c.fpr[12] = h;
    CallFrom(c, 0x001788d4, game::kSine);
    W32(sp + 24, generated::FloatMul(n(), generated::FloatMul(c.fpr[0], R32(kJumpSideZ))));
  } else {
    const u32 k = R32(kJumpStraight);
    c.fpr[12] = h;
    CallFrom(c, 0x001788f8, game::kSine);
    W32(sp + 16, generated::FloatMul(n(), generated::FloatMul(c.fpr[0], k)));
    c.fpr[12] = h;
    CallFrom(c, 0x00178914, game::kCos);
    W32(sp + 24, generated::FloatMul(n(), generated::FloatMul(c.fpr[0], k)));
  }
  MoveBody(c, 0x00178948, unit, body, sp + 16);
  c.fpr[20] = f20;
}

// ============================================================================================
// Game mode 37 routine: enrolment check and weapon action rolls
// ============================================================================================

// a0 = unit, a1 = its body: v0 = 1 when the unit is enrolled for the game mode 37 routine after
// the call, 0 when two counted units of the first six records are enrolled already.
void F_00178968(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (RS8(unit + kEnrolled) != 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 32);
  u32 count = 0;
  u32 flags = R8(game::kUnitRecords + kStateFlags);
  for (u32 r = game::kUnitRecords; r <= kEnrolLast; r += kRecordSize) {
    lifted::LoopHead(c, 0x001789a8);
    if ((flags & 0x80) == 0) {
      const i32 flag = RS8(r + kEnrolled);
      if (flag != 0) {
        ++count;
        if (count == 2) {
          Set(c, kV0, 0);
          Set(c, kV1, static_cast<u32>(flag));
          return;
        }
      }
      lifted::LoopHead(c, 0x001789c8);
    }
    if (r + kRecordSize <= kEnrolLast) flags = R8(r + kRecordSize + kStateFlags);
  }
  W8(unit + kEnrolled, 1);
  const u32 params = R32(body + kParams);
  W32(unit + kEnrolCooldown0, R8(params + kDelay0));
  W32(unit + kEnrolCooldown1, R8(params + kDelay1));
  const u32 timer = 120 + DrawBelow(RandomDraw(c, 0x001789ec), 120);
  W32(unit + kDecisionTimer, timer);
  Set(c, kV0, 1);
  Set(c, kV1, timer);
}

// a0 = unit, a1 = its body: the action roll of weapon 0.
void F_00178F18(lifted::Context& c) { ActionRoll(c, 0x00178f30, 0, 1, kDelay0, kEnrolCooldown0, 1); }

// a0 = unit, a1 = its body: the action roll of weapon 1.
void F_00178F80(lifted::Context& c) { ActionRoll(c, 0x00178f98, 1, 2, kDelay1, kEnrolCooldown1, 2); }

// ============================================================================================
// Game mode 37 routine: anchor circle, movement bits and weapon choice
// ============================================================================================

namespace {

// The circle point: the anchor's x and z less 50 times the sine and cosine of the bearing b.
void CirclePoint(Context& c, u32 sin_site, u32 cos_site, u32 unit, u32 b) {
  c.fpr[12] = b;
  CallFrom(c, sin_site, game::kSine);
  W32(unit + kCircleX, generated::FloatSub(R32(R32(kAnchorBody) + kBodyX), generated::FloatMul(k50, c.fpr[0])));
  c.fpr[12] = b;
  CallFrom(c, cos_site, game::kCos);
  W32(unit + kCircleZ, generated::FloatSub(R32(R32(kAnchorBody) + kBodyZ), generated::FloatMul(k50, c.fpr[0])));
}

}  // namespace

// a0 = unit, a1 = its body: the circle point around the anchor body (moved once out of the
// keep-out circle), the command word cleared and the step routine run, the aim yaw and turn, the
// circle-point error, the movement bits (decided afresh when the decision timer runs out, else
// carried over), the weapon cooldowns and the weapon action roll.
void F_00178A20(lifted::Context& c) {
  Frame frame(c, 256);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  W32(sp + 248, f21);
  W32(sp + 240, f20);
  c.fpr[20] = k50;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, 0x00178a74, game::kVectorSub, {sp, R32(unit + kTarget) + kPosition, R32(kAnchorBody) + kPosition});
  c.fpr[12] = R32(sp + 0);
  c.fpr[13] = R32(sp + 8);
  CallFrom(c, 0x00178a80, game::kAtan2);
  c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(kAnchorOffset));
  CallFrom(c, 0x00178a8c, game::kWrap);
  u32 b = c.fpr[0];
  c.fpr[21] = b;
  CirclePoint(c, 0x00178a9c, 0x00178ab8, unit, b);
  const u32 gx = R32(unit + kCircleX), gz = R32(unit + kCircleZ);
  if (FloatAbove(R32(kKeepOut), generated::FloatAdd(generated::FloatMul(gz, gz), generated::FloatMul(gx, gx)))) {
    c.fpr[12] = generated::FloatSub(R32(body + kBodyYaw), b);
    CallFrom(c, 0x00178af4, game::kWrap);
    const bool behind = generated::FloatValue(c.fpr[0]) < 0.0f;
    b = generated::FloatAdd(b, R32(behind ? kBearingStepBehind : kBearingStepAhead));
    c.fpr[21] = b;
    CirclePoint(c, 0x00178b2c, 0x00178b48, unit, b);
  }
  const u32 target = R32(unit + kTarget);
  W16(unit + kCommand, 0);
  W32(unit + kTargetCopy, target);
  CallArgs(c, 0x00178b74, game::kLookAhead, {unit, sp + 16, target});
  const u32 d = R32(sp + 56);
  const u32 clear = R32(sp + 76);
  c.fpr[20] = R32(kBodyBearingOffset);
  CallArgs(c, 0x00178ba8, game::kVectorSub, {sp, target + kPosition, body + kPosition});
  c.fpr[12] = R32(sp + 0);
  c.fpr[13] = R32(sp + 8);
  CallFrom(c, 0x00178bb4, game::kAtan2);
  c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(kBodyBearingOffset));
  CallFrom(c, 0x00178bc0, game::kWrap);
  W32(unit + kAimYaw, c.fpr[0]);
  PutArgs(c, {body + kBodyYaw});
  c.fpr[12] = R32(unit + kAimYaw);
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallFrom(c, 0x00178bd8, game::kTurnTo);
  const u32 dx = generated::FloatSub(R32(unit + kCircleX), R32(body + kBodyX));
  const u32 dz = generated::FloatSub(R32(unit + kCircleZ), R32(body + kBodyZ));
  W32(sp + 0, dx);
  W32(sp + 8, dz);
  const u32 sq = generated::FloatAdd(generated::FloatMul(dx, dx), generated::FloatMul(dz, dz));
  W32(unit + kCirclePointSquared, sq);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, 0x00178c14, game::kAtan2);
  c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(kBodyBearingOffset));
  CallFrom(c, 0x00178c1c, game::kWrap);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(body + kBodyYaw);
  CallFrom(c, 0x00178c28, game::kAngleDiff);
  const u32 e = c.fpr[0];
  c.fpr[21] = e;
  const u32 timer = R32(unit + kDecisionTimer);
  if (timer != 0) {
    W32(unit + kDecisionTimer, timer - 1);
    W16(unit + kCommand, R16(unit + kLastCommand) & 0x4c50);
  } else {
    Set(c, kV1, 0);
    const u32 r = RandomDraw(c, 0x00178c50) & 0xffffu;
    c.lo = S32(r * 120);
    c.hi = 0;
    W32(unit + kDecisionTimer, ((r * 120) >> 16) + 120);
    if (FloatAbove(R32(kTurnLeftBelow), e)) {
      OrCommand(unit, 0x400);
    } else if (FloatAbove(e, R32(kTurnRightAbove))) {
      OrCommand(unit, 0x800);
    }
    const bool positive = FloatAbove(e, 0);
    const u32 x = positive ? e : generated::FloatNeg(e);
    const u32 pair = positive ? 0 : 4;
    if (FloatAbove(sq, R32(kFarSquared))) {
      if (FloatAbove(R32(kFarForward + pair), x)) {
        OrCommand(unit, 0x10);
      } else if (FloatAbove(x, R32(kFarBack + pair))) {
        OrCommand(unit, 0x40);
      }
    } else if (FloatAbove(R32(kNearBack + pair), x)) {
      OrCommand(unit, 0x40);
    } else {
      if (positive) lifted::LoopHead(c, 0x00178d94);
      if (FloatAbove(x, R32(kNearForward + pair))) OrCommand(unit, 0x10);
    }
    if (!FloatBelow(R32(body + kBodyY), R32(unit + kClimbHeight))) {
      const u32 w = R16(unit + kCommand);
      if ((w & 0x0c50) != 0 && FloatAbove(sq, R32(kClimbSquared))) W16(unit + kCommand, w | 0x4000);
    }
  }
  if (RS32(unit + kEnrolCooldown0) > 0) W32(unit + kEnrolCooldown0, R32(unit + kEnrolCooldown0) - 1);
  if (RS32(unit + kEnrolCooldown1) > 0) W32(unit + kEnrolCooldown1, R32(unit + kEnrolCooldown1) - 1);
  if (clear != 0 && FloatAbove(k350, d) &&
      FloatAbove(R32(kAimErrorLimit),
                 CallFloats(c, 0x00178e6c, game::kAngleDist, {R32(unit + kAimYaw), R32(body + kBodyYaw)}))) {
    const u32 c0 = R32(unit + kEnrolCooldown0), c1 = R32(unit + kEnrolCooldown1);
    if (c0 != 0 && c1 == 0) {
      CallArgs(c, 0x00178ee0, game::kRoll1, {unit, body});
    } else if (c0 == 0 && c1 != 0) {
      CallArgs(c, 0x00178ec4, game::kRoll0, {unit, body});
    } else if (c0 == 0 && c1 == 0) {
      if (FloatAbove(d, k180)) {
        CallArgs(c, 0x00178eb4, game::kRoll1, {unit, body});
      } else {
        CallArgs(c, 0x00178ec4, game::kRoll0, {unit, body});
      }
    }
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
}

// ============================================================================================
// Weapon-carrier kind: set-up and release
// ============================================================================================

// a0 = unit, a1 = its body: mode flags and body routine, the two random weapon cooldowns, the
// main state, the gun parts' masks, the unit's object on mount point 16 and the release routine;
// v0 = the object (or 0), v1 = the release routine's address.
void F_00178FE8(lifted::Context& c) {
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1], s2 = c.gpr[lifted::kS2], ra = c.gpr[lifted::kRa];
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  W64(sp + 32, s2);
  W64(sp + 16, s1);
  W64(sp + 48, ra);
  W64(sp + 0, s0);
  CallSites sites(0x00178fe8 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 mode = RS32(game::kMissionNumber);
  u64 flags = R64(unit + kFlags64);
  if (mode == 28) {
    W32(unit + kBodyRoutineWord, 0);
    flags |= kBit54;
  } else {
    flags &= ~kBit54;
    W32(unit + kBodyRoutineWord, game::kBodyRoutine);
  }
  W64(unit + kFlags64, flags);
  const u32 r1 = RandomDraw(c, sites.Next());
  const u32 r2 = RandomDraw(c, sites.Next());
  W32(unit + kCooldown0, DrawBelow(r1, R8(R32(body + kParams) + kDelay0) + 5 * DrawBelow(r2, 5)));
  const u32 r3 = RandomDraw(c, sites.Next());
  const u32 r4 = RandomDraw(c, sites.Next());
  W32(unit + kCooldown1, DrawBelow(r3, R8(R32(body + kParams) + kDelay1) + 5 * DrawBelow(r4, 7)));
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kCarrierMainState});
  W8(R32(body + kParts) + 1466, 0);
  W8(R32(body + kParts) + 2490, 0);
  CallArgs(c, sites.Next(), game::kSpawnMount, {unit, 234, 16});
  const u32 object = Lo(c, kV0);
  W32(unit + kUnitObject, object);
  W32(unit + kReleaseWord, game::kCarrierRelease);
  Set(c, kV0, object);
  Set(c, kV1, game::kCarrierRelease);
}

// a0 = unit: its object released, as a jump into the object release.
void F_00179130(lifted::Context& c) {
  Set(c, kA0, R32(Lo(c, kA0) + kUnitObject));
  lifted::TailCall(c, game::kRelease);
}

// ============================================================================================
// Weapon-carrier kind: main state
// ============================================================================================

namespace {
constexpr u32 kCaseTable = 0x004341b0;
constexpr u32 kMainHeadingOffset = 0x0043ebd8, kLeadDivisor = 0x0043ebdc, kYawTolerance = 0x0043ebe0;
constexpr u32 kPitchLow = 0x0043ebe8, kPitchHigh = 0x0043ebec, kPitchTolerance = 0x0043ebf0;
constexpr u32 kCircleUpper = 0x0043ebf8, kCircleDown = 0x0043ebfc, kCircleLower = 0x0043ec00;
constexpr u32 kCircleUp = 0x0043ec04, kProbeA = 0x0043ec08, kProbeB = 0x0043ec0c;
constexpr u32 kDodgeTolerance = 0x0043ec10, kDodgeProbe = 0x0043ec14, kSidestepTolerance = 0x0043ec18;
constexpr u32 kAimPoint = 272, kNoVoice = 80, k30 = 0x41f00000;

// The end of the main state's stretch that starts at a named address: the start, the six case
// bodies of the three-probe outcome, the last running to the routine's end.
u32 MainStretchEnd(u32 at) {
  switch (at) {
    case game::kCarrierMainState: return 0x00179758;
    case 0x00179758: return 0x00179774;
    case 0x00179774: return 0x0017978c;
    case 0x0017978c: return 0x00179794;
    case 0x00179794: return 0x001797b4;
    case 0x001797b4: return 0x001797c0;
    default: return game::kCarrierMainStateEnd;  // from 0x1797c0
  }
}
bool MainNamed(u32 t) { return t == 0x001797c0 || MainStretchEnd(t) != game::kCarrierMainStateEnd; }

// |sd(x, y)|: the signed angle difference, negated when not above 0.
u32 AbsDifference(Context& c, u32 site, u32 x, u32 y) {
  c.fpr[12] = x;
  c.fpr[13] = y;
  CallFrom(c, site, game::kAngleDiff);
  const u32 e = c.fpr[0];
  return FloatAbove(e, 0) ? e : generated::FloatNeg(e);
}
}  // namespace

// a0 = unit, a1 = its body: one frame of the weapon carrier's main state: the target distance,
// the aim point led and the aim yaw; in game mode 28 far from the goal point the goal run; else
// the turn (a sidestep or the limited turn), motion 0 while the guns are off the clamped aim
// pitch, the far run beyond 300, the dodge when a weapon cooldown has run out, or by the area
// test the circle or the three-probe side choice (continued at the code address of its word in
// the table at 0x4341b0); then the aim point refreshed, one weapon routine and the height limit
// of game modes 26 and 27.
void F_00179138(lifted::Context& c) {
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1], s2 = c.gpr[lifted::kS2], s3 = c.gpr[lifted::kS3];
  const u64 ra = c.gpr[lifted::kRa];
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W64(sp + 48, s1);
  W64(sp + 64, s2);
  W64(sp + 32, s0);
  W64(sp + 80, s3);
  W64(sp + 96, ra);
  W32(sp + 112, c.fpr[20]);
  W32(sp + 120, c.fpr[21]);
  W32(sp + 128, c.fpr[22]);
  CallSites sites(game::kCarrierMainState + 8);
  const u32 distance_site = sites.Next(), lead_site = sites.Next(), sub_site = sites.Next();
  const u32 atan_site = sites.Next(), wrap_site = sites.Next(), goal_sub_site = sites.Next();
  const u32 goal_atan_site = sites.Next(), goal_wrap_site = sites.Next(), goal_turn_site = sites.Next();
  const u32 goal_state_site = sites.Next(), goal_motion_site = sites.Next(), yaw_site = sites.Next();
  const u32 asin_site = sites.Next(), pitch_site = sites.Next(), pitch_motion_site = sites.Next();
  const u32 far_motion_site = sites.Next(), far_state_site = sites.Next();
  const u32 circle_unit_site = sites.Next(), circle_target_site = sites.Next(), circle_motion_site = sites.Next();
  const u32 circle_state_site = sites.Next(), circle_sound_site = sites.Next();
  const u32 probe_sin_site = sites.Next(), probe_cos_site = sites.Next(), probe_site = sites.Next();
  const u32 default_draw_site = sites.Next(), probe_motion_site = sites.Next(), probe_state_site = sites.Next();
  const u32 dodge_heading_site = sites.Next(), dodge_draw_site = sites.Next(), dodge_side_site = sites.Next();
  const u32 dodge_motion_site = sites.Next(), dodge_state_site = sites.Next();
  const u32 dodge_gun_site = sites.Next(), dodge_second_site = sites.Next();
  const u32 turn_heading_site = sites.Next(), sidestep_draw_site = sites.Next(), sidestep_motion_site = sites.Next();
  const u32 sidestep_state_site = sites.Next(), turn_motion_site = sites.Next(), turn_site = sites.Next();
  const u32 turn_wrap_site = sites.Next(), centre_site = sites.Next(), gun_site = sites.Next();
  const u32 second_site = sites.Next();
  const auto motion = [&](u32 site, u32 m) { CallArgs(c, site, game::kMotionStart, {body, m, 300, 1}); };
  const auto flag = [&] {
    if (const u32 object = R32(unit + kUnitObject); object != 0) W32(object + kObjectFlag, 1);
  };
  const auto weapon = [&](u32 near_site, u32 far_site) {
    if (FloatAbove(k200, R32(unit + kTargetDistance))) {
      CallArgs(c, near_site, game::kGun, {unit, body});
    } else {
      CallArgs(c, far_site, game::kSecondWeapon, {unit, body});
    }
  };
  const auto tail = [&] {
    CallArgs(c, centre_site, game::kCentre, {unit + kAimPoint, R32(unit + kTarget)});
    weapon(gun_site, second_site);
    if (R32(game::kMissionNumber) - 26 < 2 && FloatAbove(R32(body + kBodyY), kFour)) W32(body + kBodyY, kFour);
  };
  // One probe line at angle a and the target distance: 1 when another body blocks it.
  const auto probe = [&](u32 a) {
    c.fpr[12] = a;
    CallFrom(c, probe_sin_site, game::kSine);
    W32(sp, generated::FloatAdd(R32(body + kBodyX), generated::FloatMul(R32(unit + kTargetDistance), c.fpr[0])));
    c.fpr[12] = a;
    CallFrom(c, probe_cos_site, game::kCos);
    W32(sp + 8, generated::FloatAdd(R32(body + kBodyZ), generated::FloatMul(c.fpr[0], R32(unit + kTargetDistance))));
    c.fpr[12] = kOne;
    CallArgs(c, probe_site, game::kProbe, {body, body + kPosition, sp});
    return Lo(c, kV0);
  };
  // The hand-over to a sideways run: countdown, side, motion 8 or 9, the flag, the state, no voice.
  const auto side_run = [&](u32 side, u32 motion_site, u32 state_site) {
    W32(unit + kRunCountdown, 120);
    W32(unit + kSide, side);
    if (side == 0xffffffffu) motion(motion_site, 8);
    if (side == 1) motion(motion_site, 9);
    flag();
    CallArgs(c, state_site, game::kSetState, {unit, game::kSideRun});
    W8(unit + kVoice, kNoVoice);
  };
  StretchEntry entry;
  u32 at = game::kCarrierMainState;
  for (;;) {
    entry.Charge(c, at, MainStretchEnd(at));
    if (at != game::kCarrierMainState) {
      // A case body of the three-probe outcome: its side word, then the backing state.
      u32 side = 0;
      switch (at) {
        case 0x00179758: side = 0u - ((RandomDraw(c, at + 8) & 0xffffu) >> 15); break;
        case 0x00179774: side = (RandomDraw(c, at + 8) & 0xffffu) >> 15; break;
        case 0x0017978c: side = 0; break;
        case 0x00179794: side = 1u - ((RandomDraw(c, at + 8) >> 14) & 2u); break;
        case 0x001797b4: side = 0xffffffffu; break;
        default: side = 1; break;
      }
      W32(unit + kSide, side);
      break;
    }
    // The target's distance, the lead point and the aim yaw toward it.
    CallArgs(c, distance_site, game::kTargetDistance, {unit});
    const u32 d = c.fpr[0];
    W32(unit + kTargetDistance, d);
    c.fpr[12] = generated::FloatDiv(d, R32(kLeadDivisor));
    CallArgs(c, lead_site, game::kLead, {unit});
    CallArgs(c, sub_site, game::kVectorSub, {sp, unit + kAimPoint, body + kPosition});
    c.fpr[12] = R32(sp);
    c.fpr[13] = R32(sp + 8);
    CallFrom(c, atan_site, game::kAtan2);
    W32(unit + kAimYaw, c.fpr[0]);
    c.fpr[12] = generated::FloatAdd(R32(kMainHeadingOffset), c.fpr[0]);
    CallFrom(c, wrap_site, game::kWrap);
    W32(unit + kAimYaw, c.fpr[0]);
    // Game mode 28: the run toward the goal while it is farther than 80.
    if (RS32(game::kMissionNumber) == 28) {
      CallArgs(c, goal_sub_site, game::kVectorSub,
               {sp + 16, R32(game::kObjectTableWord) + kGoalOffset, body + kPosition});
      const u32 gx = R32(sp + 16), gz = R32(sp + 24);
      if (FloatAbove(generated::FloatAdd(generated::FloatMul(gx, gx), generated::FloatMul(gz, gz)), k6400)) {
        c.fpr[12] = gx;
        c.fpr[13] = gz;
        CallFrom(c, goal_atan_site, game::kAtan2);
        W32(unit + kAimYaw, c.fpr[0]);
        c.fpr[12] = generated::FloatAdd(R32(kMainHeadingOffset), c.fpr[0]);
        CallFrom(c, goal_wrap_site, game::kWrap);
        W32(unit + kAimYaw, c.fpr[0]);
        PutArgs(c, {body + kBodyYaw});
        c.fpr[12] = c.fpr[0];
        c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
        CallFrom(c, goal_turn_site, game::kTurnTo);
        W32(unit + kSide, 0);
        W32(unit + kRunCountdown, 60);
        CallArgs(c, goal_state_site, game::kSetState, {unit, game::kGoalRun});
        motion(goal_motion_site, 6);
        flag();
        return;
      }
    }
    // Not facing the aim yaw: the sideways run when the headings match, else the turn.
    if (!FloatAbove(R32(kYawTolerance), AbsDifference(c, yaw_site, R32(unit + kAimYaw), R32(body + kBodyYaw)))) {
      const u32 target = R32(unit + kTarget);
      if (FloatAbove(R32(kSidestepTolerance), CallFloats(c, turn_heading_site, game::kAngleDist,
                                                         {R32(unit + kAimYaw), R32(target + kBodyYaw)}))) {
        side_run(1u - ((RandomDraw(c, sidestep_draw_site) >> 14) & 2u), sidestep_motion_site, sidestep_state_site);
      } else {
        if (R8(R32(body + kParts) + kPartMotion) != 1) motion(turn_motion_site, 1);
        PutArgs(c, {body + kBodyYaw});
        c.fpr[12] = R32(unit + kAimYaw);
        c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
        CallFrom(c, turn_site, game::kTurnTo);
        c.fpr[12] = generated::FloatAdd(R32(unit + kTurnRate), R32(body + kBodyYaw));
        CallFrom(c, turn_wrap_site, game::kWrap);
        W32(body + kBodyYaw, c.fpr[0]);
      }
      tail();
      return;
    }
    // Facing it: the aim pitch, clamped.
    const u32 x = R32(sp), y = R32(sp + 4), z = R32(sp + 8);
    const u32 xy = generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y));
    const u32 len = generated::FloatSqrt(generated::FloatAdd(xy, generated::FloatMul(z, z)));
    c.fpr[12] = generated::FloatDiv(y, len);
    CallFrom(c, asin_site, game::kArcSin);
    const u32 pitch = c.fpr[0];
    W32(unit + kAimPitch, pitch);
    if (FloatAbove(R32(kPitchLow), pitch)) {
      W32(unit + kAimPitch, R32(kPitchLow));
    } else if (FloatAbove(pitch, R32(kPitchHigh))) {
      W32(unit + kAimPitch, R32(kPitchHigh));
    }
    // Not at the aim pitch: motion 0 unless it shows, and the tail.
    if (!FloatAbove(R32(kPitchTolerance),
                    AbsDifference(c, pitch_site, R32(unit + kAimPitch), R32(body + kBodyPitch)))) {
      if (R8(R32(body + kParts) + kPartMotion) != 0) motion(pitch_motion_site, 0);
      tail();
      return;
    }
    // The distance bands: beyond 300 the far run; from 30 on, with a weapon ready, the dodge.
    const u32 band = R32(unit + kTargetDistance);
    if (FloatAbove(band, k300)) {
      W32(unit + kSide, 0);
      motion(far_motion_site, 6);
      W32(unit + kRunCountdown, 60);
      CallArgs(c, far_state_site, game::kSetState, {unit, game::kFarRun});
      flag();
      tail();
      return;
    }
    if (!FloatAbove(k30, band) && (RS32(unit + kCooldown0) <= 0 || RS32(unit + kCooldown1) <= 0)) {
      // The dodge.
      const u32 target = R32(unit + kTarget);
      const u32 h = CallFloats(c, dodge_heading_site, game::kAngleDist, {R32(unit + kAimYaw), R32(target + kBodyYaw)});
      bool dodge = FloatAbove(R32(kDodgeTolerance), h);
      if (dodge) dodge = (RandomDraw(c, dodge_draw_site) & 3) != 0;
      if (dodge) {
        W32(unit + kSide, probe(generated::FloatSub(R32(unit + kAimYaw), R32(kDodgeProbe))));
        W32(unit + kSide, R32(unit + kSide) | probe(generated::FloatAdd(R32(unit + kAimYaw), R32(kDodgeProbe))) << 1);
        const u32 m = R32(unit + kSide);
        const u32 side = m == 1 ? 1 : m == 2 ? 0xffffffffu : 1u - ((RandomDraw(c, dodge_side_site) >> 14) & 2u);
        side_run(side, dodge_motion_site, dodge_state_site);
      } else {
        weapon(dodge_gun_site, dodge_second_site);
      }
      tail();
      return;
    }
    // The area test: a unit farther from the area's centre than its target circles it.
    const bool mode28 = RS32(game::kMissionNumber) == 28;
    const u32 cx = mode28 ? k300 : 0u, cz = mode28 ? k350 : k250;
    const u32 ux = generated::FloatSub(R32(body + kBodyX), cx), uz = generated::FloatSub(R32(body + kBodyZ), cz);
    const u32 target = R32(unit + kTarget);
    const u32 tx = generated::FloatSub(R32(target + kBodyX), cx), tz = generated::FloatSub(R32(target + kBodyZ), cz);
    const u32 txx = generated::FloatMul(tx, tx), tzz = generated::FloatMul(tz, tz);
    const u32 uxx = generated::FloatMul(ux, ux), uzz = generated::FloatMul(uz, uz);
    if (FloatAbove(generated::FloatAdd(uzz, uxx), generated::FloatAdd(tzz, txx))) {
      // The circling move.
      c.fpr[12] = ux;
      c.fpr[13] = uz;
      CallFrom(c, circle_unit_site, game::kAtan2);
      const u32 own = c.fpr[0];
      c.fpr[12] = tx;
      c.fpr[13] = tz;
      CallFrom(c, circle_target_site, game::kAtan2);
      u32 a = generated::FloatSub(own, c.fpr[0]);
      for (bool first = true; FloatAbove(a, R32(kCircleUpper)); first = false) {
        if (!first) lifted::LoopHead(c, game::kCarrierMainState);
        a = generated::FloatSub(a, R32(kCircleDown));
      }
      for (bool first = true; FloatAbove(R32(kCircleLower), a); first = false) {
        if (!first) lifted::LoopHead(c, game::kCarrierMainState);
        a = generated::FloatAdd(a, R32(kCircleUp));
      }
      const bool right = FloatAbove(a, 0);
      W32(unit + kSide, right ? 1 : 0xffffffffu);
      motion(circle_motion_site, right ? 9 : 8);
      flag();
      W32(unit + kRunCountdown, 60);
      CallArgs(c, circle_state_site, game::kSetState, {unit, game::kSideRun});
      PutArgs(c, {R32(body + kParams) + kMotionSound, body + kPosition, 1});
      c.fpr[12] = kOne;
      CallFrom(c, circle_sound_site, game::kSoundRecord);
      W8(unit + kVoice, Lo(c, kV0) & 0xff);
      tail();
      return;
    }
    // Otherwise the three probes, their outcome through the table.
    W32(unit + kSide, probe(generated::FloatSub(R32(unit + kAimYaw), R32(kProbeA))));
    W32(unit + kSide, R32(unit + kSide) | probe(generated::FloatAdd(R32(unit + kAimYaw), R32(kProbeA))) << 1);
    const u32 mask = R32(unit + kSide) | probe(generated::FloatAdd(R32(unit + kAimYaw), R32(kProbeB))) << 2;
    W32(unit + kSide, mask);
    if (mask - 1 >= 6) {
      W32(unit + kSide, 1u - ((3 * (RandomDraw(c, default_draw_site) & 0xffffu)) >> 16));
      break;
    }
    const u32 t = R32(kCaseTable + 4 * (mask - 1));
    if (!entry.Jump(t, game::kCarrierMainState, game::kCarrierMainStateEnd, MainNamed, at)) {
      frame.Leave();
      lifted::TailCall(c, t);
      return;
    }
  }
  // The end of every three-probe outcome: countdown, motion by the side word, the backing state.
  W32(unit + kRunCountdown, 60);
  switch (R32(unit + kSide)) {
    case 0: motion(probe_motion_site, 7); break;
    case 0xffffffffu: motion(probe_motion_site, 8); break;
    case 1: motion(probe_motion_site, 9); break;
    default: break;
  }
  flag();
  CallArgs(c, probe_state_site, game::kSetState, {unit, game::kBacking});
  tail();
}

// ============================================================================================
// Weapon-carrier kind: weapon routines
// ============================================================================================

// a0 = unit, a1 = its body: the gun parts elevated toward the aim pitch, then weapon 0's
// cooldown, chance roll, aim and line checks and five-shot burst with its random cooldown.
void F_0017A360(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 step = R32(R32(body + kParams) + kTurnStep);
  PutArgs(c, {R32(body + kParts) + kGunPart5Angle});
  c.fpr[12] = R32(unit + kAimPitch);
  c.fpr[13] = step;
  CallFrom(c, 0x0017a38c, game::kTurnTo);
  const u32 step9 = R32(R32(body + kParams) + kTurnStep);
  PutArgs(c, {R32(body + kParts) + kGunPart9Angle});
  c.fpr[12] = R32(unit + kAimPitch);
  c.fpr[13] = step9;
  CallFrom(c, 0x0017a3a4, game::kTurnTo);
  const i32 cooldown = RS32(unit + kCooldown0);
  if (cooldown > 0) {
    const u32 left = static_cast<u32>(cooldown) - 1;
    W32(unit + kCooldown0, left);
    Set(c, kV0, left);
    return;
  }
  if (RS32(unit + kBurst) == 40) {
    CallArgs(c, 0x0017a3d8, game::kChance, {unit, body, 0});
    if (Lo(c, kV0) == 0) {
      W32(unit + kBurst, 40);
      return;
    }
    lifted::LoopHead(c, 0x0017a3f0);
  }
  if (FloatAbove(CallFloats(c, 0x0017a3f0, game::kAngleDist, {R32(unit + kAimPitch), R32(body + kBodyPitch)}),
                 R32(kGunPitchTolerance)))
    return;
  if (FloatAbove(CallFloats(c, 0x0017a410, game::kAngleDist, {R32(unit + kAimYaw), R32(body + kBodyYaw)}),
                 R32(kGunYawTolerance)))
    return;
  CallArgs(c, 0x0017a430, game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  const i32 count = RS32(unit + kBurst);
  if (count > 0) {
    const u32 left = static_cast<u32>(count) - 1;
    W32(unit + kBurst, left);
    if ((left & 7) == 0) CallArgs(c, 0x0017a4a0, game::kUnitFire, {unit, body, 0, R32(unit + kTarget)});
    return;
  }
  const u32 k = DrawBelow(RandomDraw(c, 0x0017a44c), 5);
  W32(unit + kBurst, 40);
  W32(unit + kCooldown0, 5 * k + R8(R32(body + kParams) + kDelay0));
}

// a0 = unit, a1 = its body: weapon 1's cooldown and chance roll, then in game mode 28 (one time
// in three) the special shot from mount record 2 when the body faces the world origin, else the
// normal shot within the common tolerance, and the random cooldown after either shot.
void F_0017A4C0(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20];
  W32(sp + 64, f20);
  struct KeepF20 {
    Context& c;
    u32 value;
    ~KeepF20() { c.fpr[20] = value; }
  } keep{c, f20};
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 cooldown = RS32(unit + kCooldown1);
  if (cooldown > 0) {
    const u32 left = static_cast<u32>(cooldown) - 1;
    W32(unit + kCooldown1, left);
    Set(c, kV0, left);
    return;
  }
  CallArgs(c, 0x0017a4f8, game::kChance, {unit, body, 1});
  if (Lo(c, kV0) == 0) return;
  bool special = false;
  if (RS32(game::kMissionNumber) == 28) {
    if (DrawBelow(RandomDraw(c, 0x0017a514), 3) == 0) {
      c.fpr[12] = generated::FloatNeg(R32(body + kBodyX));
      c.fpr[13] = generated::FloatNeg(R32(body + kBodyZ));
      CallFrom(c, 0x0017a540, game::kAtan2);
      c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(kOriginHeadingOffset));
      CallFrom(c, 0x0017a54c, game::kWrap);
      const u32 off = CallFloats(c, 0x0017a558, game::kAngleDist, {c.fpr[0], R32(body + kBodyYaw)});
      if (FloatAbove(R32(kSpecialYawTolerance), off)) {
        const u32 params = R32(body + kParams);
        const u32 model = R8(unit + kModelIndex);
        CallArgs(c, 0x0017a5a4, game::kSpawnAtMount,
                 {static_cast<u32>(RS16(params + kWeapon1Id)), 1, static_cast<u32>(RS8(unit + kModelIndex)),
                  params + kWeapon1Tail, R32(game::kMountTable) + model * kMountTableStride + kSpecialMount, 0,
                  R32(game::kObjectTableWord) + kSpecialTarget});
        special = true;
      }
    }
    if (!special) lifted::LoopHead(c, 0x0017a5b8);
  }
  if (!special) {
    const u32 tolerance = R32(kShotTolerance);
    c.fpr[20] = tolerance;
    if (FloatAbove(CallFloats(c, 0x0017a5bc, game::kAngleDist, {R32(unit + kAimPitch), R32(body + kBodyPitch)}),
                   tolerance))
      return;
    if (FloatAbove(CallFloats(c, 0x0017a5d8, game::kAngleDist, {R32(unit + kAimYaw), R32(body + kBodyYaw)}), tolerance))
      return;
    CallArgs(c, 0x0017a5fc, game::kUnitFire, {unit, body, 1, R32(unit + kTarget)});
  }
  const u32 k = DrawBelow(RandomDraw(c, 0x0017a604), 7);
  W32(unit + kCooldown1, 5 * k + R8(R32(body + kParams) + kDelay1));
}

// ============================================================================================
// Weapon-carrier kind: timed runs
// ============================================================================================

// a0 = unit, a1 = its body: the yaw turned toward the aim yaw, one run step backwards along it,
// and the countdown; at 0 back to the main state with the object flag cleared and the voice
// released.
void F_00179BF0(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  SaveF20F21(c, sp);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  PutArgs(c, {body + kBodyYaw});
  c.fpr[12] = R32(unit + kAimYaw);
  c.fpr[13] = R32(R32(body + kParams) + kTurnStep);
  CallFrom(c, 0x00179c1c, game::kTurnTo);
  TimedRunTail(c, {0x00179c30, 0x00179c4c, 0x00179c74, 0x00179c94, 0x00179cbc}, unit, body, sp);
}

// a0 = unit, a1 = its body: as F_00179BF0, the heading being that of the goal point (plus the
// heading offset, wrapped, kept in the aim yaw) at three turn steps a call.
void F_00179CE8(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  SaveF20F21(c, sp);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, 0x00179d14, game::kVectorSub, {sp, R32(game::kObjectTableWord) + kGoalOffset, body + kPosition});
  c.fpr[12] = R32(sp + 0);
  c.fpr[13] = R32(sp + 8);
  CallFrom(c, 0x00179d20, game::kAtan2);
  W32(unit + kAimYaw, c.fpr[0]);
  c.fpr[12] = generated::FloatAdd(c.fpr[0], R32(kGoalHeadingOffset));
  CallFrom(c, 0x00179d30, game::kWrap);
  const u32 heading = c.fpr[0];
  W32(unit + kAimYaw, heading);
  PutArgs(c, {body + kBodyYaw});
  c.fpr[12] = heading;
  c.fpr[13] = generated::FloatMul(kThree, R32(R32(body + kParams) + kTurnStep));
  CallFrom(c, 0x00179d54, game::kTurnTo);
  TimedRunTail(c, {0x00179d68, 0x00179d84, 0x00179dac, 0x00179dcc, 0x00179df4}, unit, body, sp);
}

// ============================================================================================
// Weapon-carrier kind: departure flight and attack
// ============================================================================================

// a0 = unit, a1 = its body: the yaw steered away from the reference point; while motion 10 plays
// the take-off lift (motion 12 once it has finished), else the count, the climb or the drop with a
// forward step and the voice released; the vertical step; at count 40 the target distance picks
// the attack (motion 22) or the descent (motion 13). v0: 40 while flying on, else by the exit.
void F_0017A8E0(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20];
  W32(sp + 80, f20);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  SteerFromReference(c, {0x0017a938, 0x0017a94c, 0x0017a978}, unit, body, kDepartDamping, kDepartGain);
  if (R8(R32(body + kParts) + kPartMotion) == 10) {
    W32(unit + kVerticalSpeed, generated::FloatAdd(R32(unit + kVerticalSpeed), R32(kTakeOffLift)));
    CallArgs(c, 0x0017a9ac, game::kMotionDone, {body, 10});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x0017a9c4, game::kMotionStart, {body, 12, 300, 0});
      W32(unit + kRunCountdown, 0);
    }
  } else {
    const u32 count = R32(unit + kRunCountdown) + 1;
    W32(unit + kRunCountdown, count);
    if (static_cast<i32>(count) < 30) {
      W32(unit + kVerticalSpeed, generated::FloatAdd(R32(unit + kVerticalSpeed), R32(kClimbLift)));
    } else {
      W32(unit + kVerticalSpeed, generated::FloatSub(R32(unit + kVerticalSpeed), R32(kClimbDrop)));
      ForwardStep(c, {0x0017aa0c, 0x0017aa1c, 0x0017aa44}, unit, body, sp, kDepartForward);
    }
    const u32 slot = R8(unit + kVoice);
    if (slot < 80) {
      CallArgs(c, 0x0017aa60, game::kVoiceStop, {slot, 1});
      W8(unit + kVoice, 80);
    }
  }
  const u32 t = generated::FloatMul(R32(unit + kVerticalSpeed), R32(kLiftFactor));
  const u32 y = generated::FloatSub(R32(body + kBodyY), t);
  W32(sp + 0, 0);
  W32(sp + 8, 0);
  W32(body + kBodyY, y);
  c.fpr[20] = kHalf;
  MoveBody(c, 0x0017aaac, unit, body, sp);
  const u32 count = R32(unit + kRunCountdown) + 1;
  W32(unit + kRunCountdown, count);
  if (count != 40) {
    Set(c, kV0, 40);
  } else {
    Set(c, kA0, unit);
    CallFrom(c, 0x0017aac8, game::kTargetDistance);
    const u32 range = c.fpr[0];
    W32(unit + kTargetDistance, range);
    if (FloatAbove(k25, range)) {
      CallArgs(c, 0x0017aaf4, game::kMotionStart, {body, 22, 300, 0});
      W32(unit + kRunCountdown, 120);
      CallArgs(c, 0x0017ab0c, game::kSetState, {unit, game::kCarrierAttack});
    } else {
      CallArgs(c, 0x0017ab28, game::kMotionStart, {body, 13, 300, 0});
      W32(unit + kVerticalSpeed, kHalf);
      CallArgs(c, 0x0017ab3c, game::kSetState, {unit, game::kCarrierDescent});
      const u32 object = R32(unit + kUnitObject);
      if (object != 0) W32(object + kObjectFlag, 0);
      const u32 slot = R8(unit + kVoice);
      if (slot < 80) {
        CallArgs(c, 0x0017ab64, game::kVoiceStop, {slot, 1});
        W8(unit + kVoice, 80);
        Set(c, kV0, 80);
      } else {
        Set(c, kV0, 0);
      }
    }
  }
  c.fpr[20] = f20;
}

// a0 = unit, a1 = its body: while motion 22 plays, the gun routine (the descent state once the
// motion has finished); otherwise a forward step and the countdown, at 0 motion 13 and the descent
// state with the object flag cleared and the voice released.
void F_0017AB90(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  SaveF20F21(c, sp);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (R8(R32(body + kParts) + kPartMotion) == 22) {
    CallArgs(c, 0x0017abc4, game::kMotionDone, {body, 22});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x0017abd8, game::kSetState, {unit, game::kCarrierDescent});
      const u32 object = R32(unit + kUnitObject);
      if (object != 0) W32(object + kObjectFlag, 0);
    }
    CallArgs(c, 0x0017abf0, game::kGun, {unit, body});
  } else {
    c.fpr[12] = R32(body + kBodyYaw);
    CallFrom(c, 0x0017ac04, game::kSine);
    W32(sp + 0, generated::FloatMul(c.fpr[0], R32(kAttackForward)));
    c.fpr[21] = kHalf;
    c.fpr[12] = R32(body + kBodyYaw);
    CallFrom(c, 0x0017ac1c, game::kCos);
    W32(sp + 8, generated::FloatMul(c.fpr[0], R32(kAttackForward)));
    MoveBody(c, 0x0017ac3c, unit, body, sp);
    const u32 left = R32(unit + kRunCountdown) - 1;
    W32(unit + kRunCountdown, left);
    if (left == 0) {
      CallArgs(c, 0x0017ac60, game::kMotionStart, {body, 13, 300, 0});
      W32(unit + kVerticalSpeed, kHalf);
      CallArgs(c, 0x0017ac74, game::kSetState, {unit, game::kCarrierDescent});
      const u32 object = R32(unit + kUnitObject);
      if (object != 0) W32(object + kObjectFlag, 0);
      CallArgs(c, 0x0017ac8c, game::kVoiceStop, {R8(unit + kVoice), 1});
    }
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
}

// ============================================================================================
// Weapon-carrier kind: descent and landing
// ============================================================================================

// a0 = unit, a1 = its body: the fall speed raised, the body lowered by it and put against the
// stage; in game modes 26 and 27 the landing below the stage margin starts motion 11 and the
// landing state.
void F_0017ACB0(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + kBodyRoutineWord, game::kBodyRoutine);
  const u32 v = generated::FloatAdd(R32(unit + kVerticalSpeed), R32(kDescentAccel));
  W32(unit + kVerticalSpeed, v);
  W32(sp + 0, 0);
  const u32 y = generated::FloatAdd(R32(body + kBodyY), generated::FloatMul(v, R32(kDescentFactor)));
  W32(sp + 8, 0);
  W32(body + kBodyY, y);
  MoveBody(c, 0x0017ad14, unit, body, sp);
  if ((R32(game::kMissionNumber) - 26u) >= 2) return;
  const u32 now = R32(body + kBodyY);
  if (!FloatAbove(now, kThree) || !FloatAbove(generated::FloatSub(now, kThree), R32(unit + kLandingMargin))) return;
  W64(unit + kFlags64, R64(unit + kFlags64) & ~kBit54);
  CallArgs(c, 0x0017ad90, game::kMotionStart, {body, 11, 60, 0});
  CallArgs(c, 0x0017ada0, game::kSetState, {unit, game::kCarrierLanding});
}

// a0 = unit, a1 = its body: back to the main state when motion 11 has finished; in game modes 26
// and 27 the body's y kept at most 4.0. v0 = 1 in those modes, else 0.
void F_0017ADC0(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, 0x0017addc, game::kMotionDone, {body, 11});
  if (Lo(c, kV0) != 0) CallArgs(c, 0x0017adf0, game::kSetState, {unit, game::kCarrierMainState});
  const bool landing_mode = (R32(game::kMissionNumber) - 26u) < 2;
  if (landing_mode && FloatAbove(R32(body + kBodyY), kFour)) W32(body + kBodyY, kFour);
  Set(c, kV0, landing_mode ? 1 : 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00177D98, F_00177D98, nullptr, 400},
    {0x00177F28, F_00177F28, nullptr, 1192},
    {0x001783D0, F_001783D0, nullptr, 660},
    {0x00178668, F_00178668, nullptr, 768},
    {0x00178968, F_00178968, nullptr, 184},
    {0x00178A20, F_00178A20, nullptr, 1272},
    {0x00178F18, F_00178F18, nullptr, 104},
    {0x00178F80, F_00178F80, nullptr, 104},
    {0x00178FE8, F_00178FE8, nullptr, 328},
    {0x00179130, F_00179130, nullptr, 8},
    {0x00179138, F_00179138, nullptr, 2740},
    {0x00179BF0, F_00179BF0, nullptr, 248},
    {0x00179CE8, F_00179CE8, nullptr, 312},
    {0x00179E20, F_00179E20, nullptr, 792},
    {0x0017A138, F_0017A138, nullptr, 548},
    {0x0017A360, F_0017A360, nullptr, 352},
    {0x0017A4C0, F_0017A4C0, nullptr, 400},
    {0x0017A650, F_0017A650, nullptr, 656},
    {0x0017A8E0, F_0017A8E0, nullptr, 684},
    {0x0017AB90, F_0017AB90, nullptr, 288},
    {0x0017ACB0, F_0017ACB0, nullptr, 268},
    {0x0017ADC0, F_0017ADC0, nullptr, 124},
};
// clang-format on
