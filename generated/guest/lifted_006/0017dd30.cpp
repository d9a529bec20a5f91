// Unit behaviour routines 5 (guest 0x17dd30-0x180ed4), translated: the turn-and-fire state 0x17dd30
// with its rise and settle phases, the moving-leg state 0x17e2d0,
// the play-area rule 0x17e730 and the burst-fire routine 0x17e868 of the rise-and-settle kind, the hovering sentry's
// set-up 0x17e998 and its sway-and-fire state 0x17ead0, the set-up of the engage kind 0x180370, the set-up 0x17ed78 of
// the four-object kind (weapon delays, state chosen by the stage's mode, the four attached objects, the saved position)
// and its release routine 0x17ef78, its zone strafe-and-run state 0x17efb8, its flank-point and strafe state 0x17f5d8,
// and the heading walk step 0x17ffa8 and the weapon routine 0x180128 of its flank-point state; the engage state
// 0x1804a0 of the engage kind.
//
// How these functions are written:
//  - The turn-and-fire state, the moving-leg state and the burst-fire routine make their calls from
//    their own known sites (0x17dd5c ... 0x17e298, 0x17e300 ... 0x17e6f8, 0x17e89c ... 0x17e970).
//  - The set-ups of the engage and four-object kinds and the release routine open the game's guest
//    frame and save the s-registers and ra there as doublewords in the game's order; they are
//    loaded back from the frame before the final jump, which is a tail call (ra as on entry, the
//    frame released). The moving-leg state keeps a 176-byte frame: s0-s6 and ra as doublewords at
//    sp + 32 ... sp + 144, f20 and f21 as words at sp + 160 and sp + 168, all loaded back before it
//    returns; its two scratch vectors are at sp + 0 and sp + 16. The turn-and-fire state keeps a
//    160-byte frame: f20 and f21 as words at sp + 144 and sp + 152, the offset and probe point at
//    sp + 0, the probe result at sp + 16. Their lengths are the inline EE square root, which never
//    gives a value that is not a number, so the library square root 0x2978d8 they would fall back
//    to is never called. The weapon routine 0x180128 does the same with s0, s1 and ra in its
//    48-byte frame and ends by a tail jump to the centre point. The walk step keeps an 80-byte
//    frame: f20 and f21 saved at sp + 64 and sp + 72, the step vector's x and z at sp + 0 and sp
//    + 8 (sp + 4 is never written). The sway-and-fire state keeps a 128-byte frame: f20-f23 saved
//    as words at sp + 96 ... sp + 120 (f21-f23 hold the phase scale, 0.5 and 4.0 across its calls)
//    and loaded back before it returns, the offset vector at sp + 0. The sentry's set-up and the burst-fire routine
//    lower sp by 64 for their calls and write nothing to the guest stack; the play-area rule keeps no frame and ends in
//    mode 90 with a tail call of the 16-byte copy.
//  - The constants named by address (0x43ee30 ... 0x43ee48) are read from guest data at every use,
//    0.0, 0.5, 1.0, 2.0, 3.0, 4.0, 8.0, 30.0, 40.0, 100.0, 120.0, 200.0, 360.0, 400.0, 580.0,
//    800.0, -80.0, -100.0, -110.0, -130.0, -140.0, -200.0, -410.0, -300.0, 150.0, 180.0, 320.0 and
//    -150.0 are immediates.
//  - The words 0x4413ac and 0x4413b0 (gp - 16580 and gp - 16576) and the stage's mode word
//    0x440654 are read and written at their guest addresses.
//  - These routines have no loops. The flank-point state alone charges one budget unit at the join
//    point of each failed point test (0x17f7f8, 0x17f8b4, 0x17f968, 0x17fae8, 0x17fba4, 0x17fc6c);
//    the first five do not charge when the point fails its first bound.
//  - The engage state 0x1804a0 jumps through the case table 0x434220 of its own code addresses and
//    is written in the per-instruction form, one budget unit per guest instruction over its whole
//    code: its stretches start at its entry, the six case blocks 0x1809e4, 0x180a00, 0x180a18,
//    0x180a20, 0x180a40, 0x180a4c, the default 0x180a58, the join 0x180a7c, the countdown entry
//    0x180b04 with its probes 0x180b38, the firing path 0x180c5c (after the angle test) and
//    0x180c60 (after the draw), the pitch entry 0x180c88, the yaw entries 0x180cac and 0x180cb0,
//    the re-aim path 0x180d0c with its probes 0x180d40, the side-step tail 0x180e58 and the exit
//    0x180e9c and 0x180ea0, and end at 0x180ed8; each is charged on every arrival from where it
//    is entered (a table word inside a stretch enters it there and runs its step from the start,
//    a word outside the routine leaves, the registers and frame given back, as a tail call). The
//    early return charges the restore run 0x180ea8 ... 0x180ed4; each round of the two angle wrap
//    loops charges one unit at the entry. It keeps s0-s5 and f20-f22 in the context as the guest
//    does, saves them with ra in its 160-byte frame (the aim difference and the probe point at
//    sp + 0) and loads them back at the exit; the outcome blocks' calls stand at their own sites,
//    the exit's centre call at 0x180ea0 (its delay slot sets a0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Play-area bounds of mode 8 and the squared radius of mode 90; the burst's aim tolerances.
constexpr u32 kLowX = 0x0043ee30, kHighX = 0x0043ee34, kNotchHighZ = 0x0043ee38, kNotchLowZ = 0x0043ee3c;
constexpr u32 kSquaredRadius = 0x0043ee40, kPitchTolerance = 0x0043ee44, kYawTolerance = 0x0043ee48;

// The sentry's phase scale, shot speed, heading offset and heading and pitch tolerances.
constexpr u32 kPhaseScale = 0x0043ee4c, kShotSpeed = 0x0043ee50, kSentryHeadingOffset = 0x0043ee54;
constexpr u32 kSentryHeadingTolerance = 0x0043ee58, kSentryPitchTolerance = 0x0043ee5c;

// The turn-and-fire state's lead divisor, heading offset, settling speed, squared radius of the
// height rule, height tolerance, speed above the band, side angle and rest speed.
constexpr u32 kRestLeadDivisor = 0x0043edf8, kRestHeadingOffset = 0x0043edfc, kSettleSpeed = 0x0043ee00;
constexpr u32 kRiseRadius = 0x0043ee04, kRiseBand = 0x0043ee08, kRiseAboveSpeed = 0x0043ee0c;
constexpr u32 kSideAngle = 0x0043ee10, kRestSpeed = 0x0043ee14;
constexpr u32 kOne = 0x3f800000, k120 = 0x42f00000;

// The moving-leg state's shot speed, yaw offset, squared radius, vertical band, vertical speed
// above the band and probe angle.
constexpr u32 kLegShotSpeed = 0x0043ee18, kLegYawOffset = 0x0043ee1c, kBandRadius = 0x0043ee20;
constexpr u32 kBand = 0x0043ee24, kAboveSpeed = 0x0043ee28, kProbeAngle = 0x0043ee2c;
constexpr u32 kMinus80 = 0xc2a00000, kMinus100 = 0xc2c80000, kMinus110 = 0xc2dc0000, kMinus130 = 0xc3020000;
constexpr u32 kMinus140 = 0xc30c0000, kMinus200 = 0xc3480000;

// The zone state's mode-choice threshold, side reference x, side offset, strafe offset, lead
// divisor, run destination x, run offset, box x bounds and heading tolerances; player 1's heading.
constexpr u32 kZoneThreshold = 0x0043ee60, kSideRefX = 0x0043ee64, kSideOffset = 0x0043ee68;
constexpr u32 kStrafeOffset = 0x0043ee70, kZoneLeadDivisor = 0x0043ee74, kRunX = 0x0043ee78;
constexpr u32 kRunOffset = 0x0043ee7c, kBoxLowX = 0x0043ee80, kBoxHighX = 0x0043ee84;
constexpr u32 kZoneTolerance = 0x0043ee88, kZoneTolerance0 = 0x0043ee8c;
// The flank-point state's constants from 0x43ee90 on: the hold bound, heading offset and the six
// point tests (lower x, upper x, direction offset, threshold; the first test's four are 0x43ee90,
// 0x43ee98, 0x43ee94 and 0x43ee9c), the strafe side's reference, the x clamp, the height steering.
constexpr u32 kHoldBound = 0x0043ee90, kFlankOffset = 0x0043ee94, kSideRef = 0x0043eef0, kSideRefOffset = 0x0043eef4;
constexpr u32 kClampLowX = 0x0043eef8, kClampHighX = 0x0043eefc, kToggleSpeed = 0x0043ef00;
constexpr u32 kGoal0 = 0x0043ef04, kRise0 = 0x0043ef08, kFactor0 = 0x0043ef0c, kHigh1 = 0x0043ef10;
constexpr u32 kLow1 = 0x0043ef14, kRise1 = 0x0043ef18, kFactor1 = 0x0043ef1c;
constexpr u32 kMinus30 = 0xc1f00000, k30 = 0x41f00000, kMinus40 = 0xc2200000, k40 = 0x42200000;
constexpr u32 k100 = 0x42c80000, kThree = 0x40400000, kEight = 0x41000000;
constexpr u32 k580 = 0x44110000, k360 = 0x43b40000, k800 = 0x44480000, k200 = 0x43480000;

// The walk step's heading angle and turn thresholds, the weapons' alignment tolerances.
constexpr u32 kWalkAngle = 0x0043ef20, kTurnLow = 0x0043ef24, kTurnHigh = 0x0043ef28;
constexpr u32 kAlignAll = 0x0043ef2c, kAlignWeapon0 = 0x0043ef30;

constexpr u32 kHalf = 0x3f000000, kTwo = 0x40000000, kFour = 0x40800000;
constexpr u32 k400 = 0x43c80000, kMinus410 = 0xc3cd0000, kMinus300 = 0xc3960000, k150 = 0x43160000;
constexpr u32 k180 = 0x43340000, k320 = 0x43a00000, kMinus150 = 0xc3160000;

constexpr u64 kBit54 = 0x0040000000000000ull;

// The value below base + step * k from the pair r1, r2: k = ((r2 & 0xFFFF) * m) >> 16, the value
// ((r1 & 0xFFFF) * (base + step * k)) >> 16 (the low word of the product, shifted logically).
u32 PairValue(u32 r1, u32 r2, u32 base, u32 step, u32 m) {
  const u32 k = ((r2 & 0xffffu) * m) >> 16;
  return ((r1 & 0xffffu) * (base + step * k)) >> 16;
}
// The reload base byte of weapon entry i of the body's parameter block (word +220 read again).
u32 ReloadBase(u32 body, u32 i) { return R8(R32(body + 220) + 178 + 16 * i); }

}  // namespace

// ============================================================================================
// The rise-and-settle kind: play-area rule and burst fire
// ============================================================================================

// Turn and fire: distance and play area, the lead point, heading and pitch, the turn; then by the
// body's motion: settling (11: at its end the voice released, motion 0 and a rest countdown),
// rising (10: the height rule, at its end motion 12, the next leg planned by probes and the moving
// state stored; every frame the attached objects' +200 and the unit's sound) or resting (the
// countdown, motion 10 when it reaches 0); the burst fire in every phase.
void F_0017DD30(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  W32(sp + 144, c.fpr[20]);
  W32(sp + 152, c.fpr[21]);
  CallArgs(c, 0x0017dd5c, game::kTargetDistance, {unit});
  W32(unit + 56, c.fpr[0]);
  CallArgs(c, 0x0017dd6c, game::kPlayArea, {unit, body});
  if (R32(unit + 168) != 0) W32(unit + 60, R32(unit + 204));
  c.fpr[12] = FloatDiv(R32(unit + 56), R32(kRestLeadDivisor));
  CallArgs(c, 0x0017dda4, game::kLead, {unit});
  CallArgs(c, 0x0017ddb4, game::kVectorSub, {sp, unit + 272, body + 16});
  W32(unit + 48, CallFloats(c, 0x0017ddc0, game::kAtan2, {R32(sp + 0), R32(sp + 8)}));
  W32(unit + 48, CallFloats(c, 0x0017ddd0, game::kWrap, {FloatAdd(R32(unit + 48), R32(kRestHeadingOffset))}));
  const u32 dx = R32(sp + 0), dy = R32(sp + 4), dz = R32(sp + 8);
  const u32 length = FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
  W32(unit + 52, CallFloats(c, 0x0017de30, game::kArcSin, {FloatDiv(dy, length)}));
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(R32(body + 220) + 76);
  CallArgs(c, 0x0017de48, game::kTurnTo, {body + 36});
  const u32 motion = R8(R32(body + 160) + 185);
  if (motion == 11) {
    W32(unit + 160, R32(kSettleSpeed));
    CallArgs(c, 0x0017de70, game::kMotionDone, {body, 11});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x0017de84, game::kVoiceStop, {R8(unit + 121), 1});
      W8(unit + 121, 80);
      CallArgs(c, 0x0017dea0, game::kMotionStart, {body, 0, 300, 0});
      W32(unit + 32, 100 + DrawBelow(RandomDraw(c, 0x0017dea8), 80));
    }
    CallArgs(c, 0x0017e25c, game::kBurst, {unit, body});
  } else if (motion != 10) {
    W32(unit + 160, R32(kRestSpeed));
    CallArgs(c, 0x0017e274, game::kBurst, {unit, body});
    const u32 left = R32(unit + 32) - 1;
    W32(unit + 32, left);
    if (left == 0) CallArgs(c, 0x0017e298, game::kMotionStart, {body, 10, 300, 0});
  } else {
    const u32 ty = R32(R32(unit + 304) + 20);
    u32 a = FloatBelow(ty, kMinus100) ? ty : kMinus100;
    const u32 y = R32(body + 20);
    if (RS32(game::kMissionNumber) == 90) {
      if (FloatBelow(a, kMinus200)) a = kMinus200;
      const u32 bx = R32(body + 16), bz = R32(body + 24);
      if (FloatAbove(FloatAdd(FloatMul(bx, bx), FloatMul(bz, bz)), R32(kRiseRadius))) {
        if (FloatAbove(y, kMinus110) && FloatBelow(a, kMinus110)) a = kMinus100;
        if (FloatBelow(y, kMinus130) && FloatAbove(a, kMinus130)) a = kMinus140;
      }
    }
    const u32 band = R32(kRiseBand);
    if (FloatAbove(y, FloatAdd(a, band))) {
      W32(unit + 160, R32(kRiseAboveSpeed));
    } else if (FloatBelow(y, FloatSub(a, band))) {
      W32(unit + 160, band);
    } else {
      W32(unit + 160, FloatSub(a, y));
    }
    CallArgs(c, 0x0017dfd4, game::kMotionDone, {body, 10});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x0017dfec, game::kMotionStart, {body, 12, 300, 0});
      const u32 reach = FloatMul(R32(R32(body + 220) + 84), k120);
      const u32 sin_h = CallFloats(c, 0x0017e008, game::kSine, {R32(body + 36)});
      const u32 cos_h = CallFloats(c, 0x0017e034, game::kCos, {R32(body + 36)});
      W32(sp + 0, FloatSub(R32(body + 16), FloatMul(reach, sin_h)));
      W32(sp + 4, R32(body + 20));
      W32(sp + 8, FloatSub(R32(body + 24), FloatMul(reach, cos_h)));
      W32(sp + 12, kOne);
      const auto probe = [&](u32 site) {
        c.fpr[12] = R32(body + 212);
        c.fpr[13] = R32(body + 216);
        CallArgs(c, site, game::kStageProbe, {body, body + 16, sp, sp + 16});
        return Lo(c, kV0);
      };
      u32 side = 0, countdown = 240;
      if (probe(0x0017e070) != 0) {
        const u32 rx = R32(sp + 16), rz = R32(sp + 24);
        const u32 d = FloatSqrt(FloatAdd(FloatMul(rx, rx), FloatMul(rz, rz)));
        const i32 n = static_cast<i32>(IntFromFloat(FloatDiv(d, R32(R32(body + 220) + 84))));
        if (n >= 71) {
          countdown = static_cast<u32>(n) - 10;
        } else {
          const u32 sin_sites[2] = {0x0017e0f0, 0x0017e150}, cos_sites[2] = {0x0017e110, 0x0017e170};
          const u32 probe_sites[2] = {0x0017e140, 0x0017e1a0};
          u32 contact[2];
          for (unsigned i = 0; i < 2; ++i) {
            const auto angle = [&] {
              return i == 0 ? FloatSub(R32(unit + 48), R32(kSideAngle)) : FloatAdd(R32(unit + 48), R32(kSideAngle));
            };
            const u32 reach_d = R32(unit + 56);
            W32(sp + 0,
                FloatSub(R32(body + 16), FloatMul(reach_d, CallFloats(c, sin_sites[i], game::kSine, {angle()}))));
            W32(sp + 8,
                FloatSub(R32(body + 24), FloatMul(reach_d, CallFloats(c, cos_sites[i], game::kCos, {angle()}))));
            contact[i] = probe(probe_sites[i]);
          }
          const u32 mask = contact[0] | (contact[1] << 1);
          if (mask == 1) {
            side = 1;
          } else if (mask == 2) {
            side = 0xff;
          } else {
            side = (RandomDraw(c, 0x0017e1c0) & 0x8000u) != 0 ? 0xff : 1;
          }
          countdown = 60;
        }
      }
      W8(unit + 15, side);
      W32(unit + 32, countdown);
      CallArgs(c, 0x0017e200, game::kSetState, {unit, game::kLegState});
    }
    if (R32(unit + 36) != 0) W32(R32(unit + 36) + 200, 1);
    if (R32(unit + 44) != 0) W32(R32(unit + 44) + 200, 0xffffffffu);
    if (R8(unit + 121) == 80) {
      c.fpr[12] = kOne;
      CallArgs(c, 0x0017e24c, game::kSoundRecord, {R32(body + 220) + 112, body + 16, 1});
      W8(unit + 121, Lo(c, kV0) & 0xff);
    }
    CallArgs(c, 0x0017e25c, game::kBurst, {unit, body});
  }
  c.fpr[20] = R32(sp + 144);
  c.fpr[21] = R32(sp + 152);
}

// Moving leg: distance and play area, the lead point, aim yaw and pitch, the vertical speed toward
// the desired height, the turn by the leg's side and one step with stage collision; at a leg's end
// the unit settles (motion 11, back to the rest state) or probes both sides for a new 120-frame
// leg; then the burst fire, the aim point set to the target's centre and the position saved.
void F_0017E2D0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 176);
  const u32 sp = frame.Sp(), v0 = sp, v1 = sp + 16;
  for (unsigned i = 0; i < 7; ++i) W64(sp + 32 + 16 * i, c.gpr[kS0 + i]);
  W64(sp + 144, c.gpr[kRa]);
  W32(sp + 160, c.fpr[20]);
  W32(sp + 168, c.fpr[21]);
  CallArgs(c, 0x0017e300, game::kTargetDistance, {unit});
  W32(unit + 56, c.fpr[0]);
  CallArgs(c, 0x0017e310, game::kPlayArea, {unit, body});
  if (R32(unit + 168) != 0) W32(unit + 60, R32(unit + 204));
  c.fpr[12] = FloatDiv(R32(unit + 56), R32(kLegShotSpeed));
  CallArgs(c, 0x0017e350, game::kLead, {unit});
  CallArgs(c, 0x0017e360, game::kVectorSub, {v0, unit + 272, body + 16});
  W32(unit + 48, CallFloats(c, 0x0017e36c, game::kAtan2, {R32(v0 + 0), R32(v0 + 8)}));
  W32(unit + 48, CallFloats(c, 0x0017e37c, game::kWrap, {FloatAdd(R32(unit + 48), R32(kLegYawOffset))}));
  const u32 dx = R32(v0 + 0), dy = R32(v0 + 4), dz = R32(v0 + 8);
  const u32 length = FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
  W32(unit + 52, CallFloats(c, 0x0017e3dc, game::kArcSin, {FloatDiv(R32(v0 + 4), length)}));
  const u32 ty = R32(R32(unit + 304) + 20);
  u32 h = FloatBelow(ty, kMinus100) ? ty : kMinus100;
  const u32 y = R32(body + 20);
  if (RS32(game::kMissionNumber) == 90) {
    if (FloatBelow(h, kMinus200)) h = kMinus200;
    const u32 bx = R32(body + 16), bz = R32(body + 24);
    if (FloatAbove(FloatAdd(FloatMul(bx, bx), FloatMul(bz, bz)), R32(kBandRadius))) {
      if (FloatAbove(y, kMinus110) && FloatBelow(h, kMinus110)) h = kMinus100;
      if (FloatBelow(y, kMinus130) && FloatAbove(h, kMinus130)) h = kMinus140;
    }
  }
  if (FloatAbove(y, FloatAdd(h, R32(kBand)))) {
    W32(unit + 160, R32(kAboveSpeed));
  } else if (FloatAbove(FloatSub(h, R32(kBand)), y)) {
    W32(unit + 160, R32(kBand));
  } else {
    W32(unit + 160, FloatSub(h, y));
  }
  const u32 turned = FloatAdd(R32(body + 36), FloatMul(FloatFromInt(static_cast<u32>(RS8(unit + 15))),
                                                       R32(R32(body + 220) + 76)));
  W32(body + 36, CallFloats(c, 0x0017e500, game::kWrap, {turned}));
  W32(v0 + 0, FloatMul(CallFloats(c, 0x0017e518, game::kSine, {R32(body + 36)}), FloatNeg(R32(R32(body + 220) + 84))));
  W32(v0 + 8, FloatMul(CallFloats(c, 0x0017e534, game::kCos, {R32(body + 36)}), FloatNeg(R32(R32(body + 220) + 84))));
  CallArgs(c, 0x0017e55c, game::kStageMove, {unit, body, v0});
  const u32 left = R32(unit + 32) - 1;
  W32(unit + 32, left);
  if (left == 0) {
    if (FloatBelow(R32(unit + 60), kMinus80)) {
      CallArgs(c, 0x0017e598, game::kMotionStart, {body, 11, 60, 0});
      if (R32(unit + 36) != 0) W32(R32(unit + 36) + 200, 0);
      if (R32(unit + 44) != 0) W32(R32(unit + 44) + 200, 0);
      CallArgs(c, 0x0017e5c0, game::kSetState, {unit, game::kKindState});
    } else {
      const u32 sin_sites[2] = {0x0017e5dc, 0x0017e640}, cos_sites[2] = {0x0017e5fc, 0x0017e660};
      const u32 probe_sites[2] = {0x0017e630, 0x0017e690};
      u32 contact[2];
      for (unsigned i = 0; i < 2; ++i) {
        const auto angle = [&] {
          return i == 0 ? FloatSub(R32(unit + 48), R32(kProbeAngle)) : FloatAdd(R32(unit + 48), R32(kProbeAngle));
        };
        const u32 d = R32(unit + 56);
        W32(v0 + 0, FloatSub(R32(body + 16), FloatMul(d, CallFloats(c, sin_sites[i], game::kSine, {angle()}))));
        W32(v0 + 8, FloatSub(R32(body + 24), FloatMul(d, CallFloats(c, cos_sites[i], game::kCos, {angle()}))));
        c.fpr[12] = R32(body + 212);
        c.fpr[13] = R32(body + 216);
        CallArgs(c, probe_sites[i], game::kStageProbe, {body, body + 16, v0, v1});
        contact[i] = Lo(c, kV0);
      }
      const u32 m = (contact[1] << 1) | contact[0];
      if (m == 1) {
        W8(unit + 15, 1);
      } else if (m == 2) {
        W8(unit + 15, 0xff);
      } else {
        W8(unit + 15, 1 - ((RandomDraw(c, 0x0017e6b0) >> 14) & 2));
      }
      W32(unit + 32, 120);
    }
  }
  CallArgs(c, 0x0017e6e0, game::kBurst, {unit, body});
  CallArgs(c, 0x0017e6ec, game::kCentre, {unit + 272, R32(unit + 304)});
  CallArgs(c, 0x0017e6f8, game::kCopyQuadword, {unit + 256, body + 16});
  for (unsigned i = 0; i < 7; ++i) c.gpr[kS0 + i] = R64(sp + 32 + 16 * i);
  c.fpr[20] = R32(sp + 160);
  c.fpr[21] = R32(sp + 168);
}

// Play area: mode 8 clamps x and z to a rectangle with two notches; mode 90 puts the body back on
// the saved position (R+256, all 16 bytes, by a tail jump) when it has left the circle.
void F_0017E730(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 mode = RS32(game::kMissionNumber);
  if (mode == 8) {
    if (FloatAbove(R32(kLowX), R32(body + 16))) W32(body + 16, R32(kLowX));
    if (FloatAbove(R32(body + 16), R32(kHighX))) W32(body + 16, R32(kHighX));
    u32 x = R32(body + 16);
    const u32 high_z = FloatBelow(kMinus410, x) && FloatBelow(x, kMinus300) ? R32(kNotchHighZ) : k150;
    if (FloatAbove(R32(body + 24), high_z)) W32(body + 24, high_z);
    x = R32(body + 16);
    const u32 low_z = FloatBelow(k180, x) && FloatBelow(x, k320) ? R32(kNotchLowZ) : kMinus150;
    if (FloatAbove(low_z, R32(body + 24))) W32(body + 24, low_z);
  } else if (mode == 90) {
    const u32 x = R32(body + 16), z = R32(body + 24);
    if (FloatAbove(FloatAdd(FloatMul(x, x), FloatMul(z, z)), R32(kSquaredRadius))) {
      PutArgs(c, {body + 16, unit + 256});
      lifted::TailCall(c, game::kCopyQuadword);
    }
  }
}

// Burst fire: a running burst counts +28 down and fires weapon 0 on every eighth call, the last
// call setting the pause +16; otherwise, within 400.0 and after the pause, the aim, line and
// chance tests start a burst of 40.
void F_0017E868(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  const i32 shots = RS32(unit + 28);
  if (shots >= 1) {
    const u32 n = static_cast<u32>(shots) - 1;
    W32(unit + 28, n);
    if ((n & 7) == 0) CallArgs(c, 0x0017e89c, game::kUnitFire, {unit, body, 0, R32(unit + 304)});
    if (R32(unit + 28) == 0) {
      const u32 k = DrawBelow(RandomDraw(c, 0x0017e8b0), 5);
      W32(unit + 16, 5 * k + R8(R32(body + 220) + 178));
    }
    return;
  }
  if (FloatAbove(R32(unit + 56), k400)) return;
  const i32 pause = RS32(unit + 16);
  if (pause >= 1) {
    W32(unit + 16, static_cast<u32>(pause) - 1);
    return;
  }
  c.fpr[12] = R32(unit + 52);
  c.fpr[13] = R32(body + 32);
  CallFrom(c, 0x0017e918, game::kAngleDist);
  if (FloatAbove(c.fpr[0], R32(kPitchTolerance))) return;
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(body + 36);
  CallFrom(c, 0x0017e938, game::kAngleDist);
  if (FloatAbove(c.fpr[0], R32(kYawTolerance))) return;
  CallArgs(c, 0x0017e958, game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, 0x0017e970, game::kChance, {unit, body, 0});
  if (Lo(c, kV0) != 0) W32(unit + 28, 40);
}

// ============================================================================================
// The hovering sentry: set-up
// ============================================================================================

// Set-up: +168 cleared, the ground routine, +36 = 1, bit 54 set, the two weapon delays from four
// draws, the state by the mode number (20 and 24: the sway-and-fire state) and the starting sway
// phase below 720; v0 = that phase.
void F_0017E998(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  CallSites s(0x0017e998 + 8);
  W32(unit + 168, 0);
  const u64 flags = R64(unit + 112);
  W32(unit + 192, game::kBodyRoutine);
  W32(unit + 36, 1);
  W64(unit + 112, flags | kBit54);
  u32 r1 = RandomDraw(c, s.Next());
  u32 r2 = RandomDraw(c, s.Next());
  W32(unit + 16, PairValue(r1, r2, ReloadBase(body, 0), 5, 5));
  r1 = RandomDraw(c, s.Next());
  r2 = RandomDraw(c, s.Next());
  const i32 mode = RS32(game::kMissionNumber);
  W32(unit + 20, PairValue(r1, r2, ReloadBase(body, 1), 15, 5));
  CallArgs(c, s.Next(), game::kSetState, {unit, mode == 20 || mode == 24 ? game::kKindState42 : game::kSteering});
  const u32 phase = ((RandomDraw(c, s.Next()) & 0xffffu) * 720u) >> 16;
  W32(unit + 40, phase);
  Set(c, kV0, phase);
}

// Sway-and-fire: the distance stored; within 400.0 the body sways round its anchor in x and z and
// bobs in y, the phase advances by 3 modulo 720, the aim point leads the target, the heading turns
// toward it, and weapon 0 fires behind its delay, the two aim tests and the chance roll; the aim
// point ends as the target's centre of this frame.
void F_0017EAD0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  constexpr u32 e = 0x0017ead0;
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  for (unsigned i = 0; i < 4; ++i) W32(sp + 96 + 8 * i, c.fpr[20 + i]);
  CallArgs(c, e + 8, game::kTargetDistance, {unit, body});
  const u32 distance = c.fpr[0];
  W32(unit + 56, distance);
  if (!FloatAbove(distance, k400)) {
    c.fpr[21] = R32(kPhaseScale);
    c.fpr[22] = kHalf;
    c.fpr[23] = kFour;
    const u32 a = FloatMul(FloatMul(FloatFromInt(R32(unit + 40)), c.fpr[21]), kHalf);
    const u32 w = FloatMul(kFour, CallFloats(c, e + 16, game::kSine, {a}));
    W32(body + 16, FloatSub(R32(unit + 128), FloatMul(CallFloats(c, e + 24, game::kCos, {R32(body + 36)}), w)));
    W32(body + 24, FloatAdd(R32(unit + 136), FloatMul(CallFloats(c, e + 32, game::kSine, {R32(body + 36)}), w)));
    const u32 b = FloatMul(FloatFromInt(R32(unit + 40)), R32(kPhaseScale));
    W32(body + 20, FloatAdd(R32(unit + 132), FloatMul(kTwo, CallFloats(c, e + 40, game::kSine, {b}))));
    W32(unit + 40, static_cast<u32>(static_cast<i32>(R32(unit + 40) + 3u) % 720));
    c.fpr[12] = FloatDiv(R32(unit + 56), R32(kShotSpeed));
    CallArgs(c, e + 48, game::kLead, {unit});
    CallArgs(c, e + 56, game::kVectorSub, {sp, unit + 272, body + 16});
    const u32 dx = R32(sp + 0), dy = R32(sp + 4), dz = R32(sp + 8);
    const u32 yaw = CallFloats(c, e + 64, game::kAtan2, {dx, dz});
    W32(unit + 48, CallFloats(c, e + 72, game::kWrap, {FloatAdd(yaw, R32(kSentryHeadingOffset))}));
    const u32 length = FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
    W32(unit + 52, CallFloats(c, e + 80, game::kArcSin, {FloatDiv(dy, length)}));
    c.fpr[12] = R32(unit + 48);
    c.fpr[13] = R32(R32(body + 220) + 76);
    CallArgs(c, e + 88, game::kTurnTo, {body + 36});
    const i32 delay = RS32(unit + 16);
    if (delay > 0) {
      W32(unit + 16, static_cast<u32>(delay) - 1);
    } else {
      bool shoot = FloatBelow(CallFloats(c, e + 96, game::kAngleDist, {R32(unit + 48), R32(body + 36)}),
                              R32(kSentryHeadingTolerance));
      shoot = shoot && FloatBelow(CallFloats(c, e + 104, game::kAngleDist, {R32(unit + 52), R32(body + 32)}),
                                  R32(kSentryPitchTolerance));
      if (shoot) {
        CallArgs(c, e + 112, game::kChance, {unit, body, 0});
        shoot = Lo(c, kV0) != 0;
      }
      if (shoot) {
        CallArgs(c, e + 120, game::kUnitFire, {unit, body, 0, R32(unit + 304)});
        const u32 k = DrawBelow(RandomDraw(c, e + 128), 5);
        W32(unit + 16, R8(R32(body + 220) + 178) + 5 * k);
      }
    }
    CallArgs(c, e + 136, game::kCentre, {unit + 272, R32(unit + 304)});
  }
  for (unsigned i = 0; i < 4; ++i) c.fpr[20 + i] = R32(sp + 96 + 8 * i);
}

// ============================================================================================
// The four-object kind: set-up and release
// ============================================================================================

// Set-up: the ground routine, bit 54 set, three weapon delays from six draws, the vertical mode
// flag, mode timer and burst counter, the state by the mode number, the four attached objects, the
// release routine, and the saved position copied by a tail jump.
void F_0017ED78(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 64);
    const u32 sp = frame.Sp();
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 16, c.gpr[kS1]);
    W64(sp + 32, c.gpr[kS2]);
    W64(sp + 48, c.gpr[kRa]);
    c.gpr[kS1] = c.gpr[kA0];
    c.gpr[kS2] = c.gpr[kA1];
    CallSites s(0x0017ed78 + 8);
    W32(unit + 192, game::kBodyRoutine);
    W64(unit + 112, R64(unit + 112) | kBit54);
    u32 r1 = RandomDraw(c, s.Next());
    u32 r2 = RandomDraw(c, s.Next());
    W32(unit + 16, PairValue(r1, r2, ReloadBase(body, 0), 15, 5));
    r1 = RandomDraw(c, s.Next());
    r2 = RandomDraw(c, s.Next());
    W32(unit + 20, PairValue(r1, r2, ReloadBase(body, 1), 15, 5));
    r1 = RandomDraw(c, s.Next());
    r2 = RandomDraw(c, s.Next());
    const u32 base2 = ReloadBase(body, 2);
    W8(unit + 10, 0);
    const bool zone = RS32(game::kMissionNumber) == 14;
    W32(unit + 32, 210);
    W32(unit + 28, 0);
    W32(unit + 24, PairValue(r1, r2, base2, 5, 5));
    CallArgs(c, s.Next(), game::kSetState, {unit, zone ? game::kZoneState : game::kFlankState});
    const u32 first_id = zone ? 152 : 142, second_id = zone ? 154 : 146;
    CallArgs(c, s.Next(), game::kSpawnMount, {unit, first_id, 16});
    W32(unit + 40, Lo(c, kV0));
    CallArgs(c, s.Next(), game::kSpawnMount, {unit, first_id, 17});
    W32(unit + 44, Lo(c, kV0));
    CallArgs(c, s.Next(), game::kSpawnMount, {unit, second_id, 18});
    W32(game::kMount18Object, Lo(c, kV0));
    CallArgs(c, s.Next(), game::kSpawnMount, {unit, second_id, 19});
    W32(game::kMount19Object, Lo(c, kV0));
    W32(unit + 376, game::kAttachedRelease);
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kS2] = R64(sp + 32);
  }
  PutArgs(c, {unit + 256, body + 16});
  lifted::TailCall(c, game::kCopyQuadword);
}

// Release: the objects at +40 and +44 and in the two shared words, the last by a tail jump.
void F_0017EF78(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  {
    Frame frame(c, 32);
    const u32 sp = frame.Sp();
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 16, c.gpr[kRa]);
    c.gpr[kS0] = c.gpr[kA0];
    CallSites s(game::kAttachedRelease + 8);
    CallArgs(c, s.Next(), game::kRelease, {R32(unit + 40)});
    CallArgs(c, s.Next(), game::kRelease, {R32(unit + 44)});
    CallArgs(c, s.Next(), game::kRelease, {R32(game::kMount18Object)});
    Set(c, kA0, R32(game::kMount19Object));
    c.gpr[kS0] = R64(sp + 0);
  }
  lifted::TailCall(c, game::kRelease);
}

// ============================================================================================
// The engage kind: set-up
// ============================================================================================

// Set-up: the ground routine, the three weapon countdowns from six draws, bit 54 cleared, and the
// engage state installed by a tail jump.
void F_00180370(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 64);
    const u32 sp = frame.Sp();
    W64(sp + 16, c.gpr[kS1]);
    W64(sp + 32, c.gpr[kS2]);
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 48, c.gpr[kRa]);
    CallSites s(0x00180370 + 8);
    W32(unit + 192, game::kBodyRoutine);
    u32 r1 = RandomDraw(c, s.Next());
    u32 r2 = RandomDraw(c, s.Next());
    W32(unit + 16, PairValue(r1, r2, ReloadBase(body, 0), 5, 5));
    r1 = RandomDraw(c, s.Next());
    r2 = RandomDraw(c, s.Next());
    W32(unit + 20, PairValue(r1, r2, ReloadBase(body, 1), 5, 7));
    r1 = RandomDraw(c, s.Next());
    r2 = RandomDraw(c, s.Next());
    W64(unit + 112, R64(unit + 112) & ~kBit54);
    W32(unit + 24, PairValue(r1, r2, ReloadBase(body, 2), 5, 6));
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kS2] = R64(sp + 32);
  }
  PutArgs(c, {unit, game::kEngageState});
  lifted::TailCall(c, game::kSetState);
}

// ============================================================================================
// The four-object kind: zone strafe-and-run state
// ============================================================================================

// Zone state: every 210 frames a movement mode from where the target stands (strafe to a side
// chosen against player 1's heading, or run to the z = 360 or z = 800 end); the move of the mode,
// the target's height followed, the box enforced, the three weapons, and the aim point refreshed.
void F_0017EFB8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  constexpr u32 e = 0x0017efb8;
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W32(sp + 96, c.fpr[20]);
  const auto target = [&] { return R32(unit + 304); };
  const auto params = [&] { return R32(body + 220); };
  const u32 timer = R32(unit + 32) - 1;
  W32(unit + 32, timer);
  if (timer == 0) {
    const u32 tx = R32(target() + 16);
    if (FloatBelow(tx, R32(kZoneThreshold))) {
      const u32 a =
          CallFloats(c, e + 8, game::kAtan2, {FloatSub(R32(kSideRefX), tx), FloatSub(k580, R32(target() + 24))});
      const u32 wrapped = CallFloats(c, e + 16, game::kWrap, {FloatAdd(a, R32(kSideOffset))});
      const u32 d = CallFloats(c, e + 24, game::kAngleDiff, {wrapped, R32(game::kPlayerHeading)});
      W32(unit + 36, FloatBelow(d, 0) ? 0xffffffffu : 1);
      W8(unit + 8, 0);
    } else {
      W8(unit + 8, FloatBelow(R32(target() + 24), k580) ? 1 : 2);
    }
    W32(unit + 32, 210);
  }
  const i32 mode = RS8(unit + 8);
  if (mode != 0) {
    const u32 z = mode == 1 ? k360 : k800, motion = mode == 1 ? 5 : 4;
    W32(sp + 8, z);
    if (R8(R32(body + 160) + 185) != motion) CallArgs(c, e + 32, game::kMotionStart, {body, motion, 300, 1});
    W32(sp + 0, R32(kRunX));
    W32(sp + 12, kOne);
    W32(sp + 4, R32(target() + 20));
    c.fpr[12] = R32(params() + 84);
    CallArgs(c, e + 40, game::kVecStep, {sp, body + 16});
    CallArgs(c, e + 48, game::kVectorSub, {sp, target() + 16, body + 16});
    const u32 a = CallFloats(c, e + 56, game::kAtan2, {R32(sp + 0), R32(sp + 8)});
    W32(unit + 48, CallFloats(c, e + 64, game::kWrap, {FloatAdd(a, R32(kRunOffset))}));
    c.fpr[12] = R32(unit + 48);
    c.fpr[13] = R32(params() + 76);
    CallArgs(c, e + 72, game::kTurnTo, {body + 36});
  } else {
    CallArgs(c, e + 80, game::kTargetDistance, {unit});
    W32(unit + 56, c.fpr[0]);
    c.fpr[12] = FloatDiv(R32(unit + 56), R32(kZoneLeadDivisor));
    CallArgs(c, e + 88, game::kLead, {unit});
    CallArgs(c, e + 96, game::kVectorSub, {sp, unit + 272, body + 16});
    const u32 a = CallFloats(c, e + 104, game::kAtan2, {R32(sp + 0), R32(sp + 8)});
    W32(unit + 48, CallFloats(c, e + 112, game::kWrap, {FloatAdd(a, R32(kStrafeOffset))}));
    c.fpr[12] = R32(unit + 48);
    c.fpr[13] = R32(params() + 76);
    CallArgs(c, e + 120, game::kTurnTo, {body + 36});
    const u32 h = R32(body + 36);
    const u32 cos_h = CallFloats(c, e + 128, game::kCos, {h});
    const u32 sin_h = CallFloats(c, e + 136, game::kSine, {h});
    const u32 side = FloatFromInt(R32(unit + 36)), v = R32(params() + 84);
    W32(sp + 0, FloatMul(side, FloatMul(cos_h, v)));
    W32(sp + 8, FloatMul(side, FloatMul(sin_h, FloatNeg(v))));
    CallArgs(c, e + 144, game::kStageMove, {unit, body, sp});
    const u32 motion = R32(unit + 36) == 1 ? 4 : 5;
    if (R8(R32(body + 160) + 185) != motion) CallArgs(c, e + 152, game::kMotionStart, {body, motion, 300, 1});
  }
  c.fpr[12] = R32(target() + 20);
  c.fpr[13] = R32(params() + 84);
  CallArgs(c, e + 160, game::kMoveToward, {body + 20});
  if (FloatBelow(R32(body + 20), k150)) W32(body + 20, k150);
  if (FloatAbove(R32(body + 20), k200)) W32(body + 20, k200);
  if (FloatBelow(R32(body + 16), R32(kBoxLowX))) W32(body + 16, R32(kBoxLowX));
  if (FloatAbove(R32(body + 16), R32(kBoxHighX))) W32(body + 16, R32(kBoxHighX));
  if (FloatBelow(R32(body + 24), k360)) W32(body + 24, k360);
  if (FloatAbove(R32(body + 24), k800)) W32(body + 24, k800);
  for (u32 off : {16u, 20u, 24u}) {
    const i32 delay = RS32(unit + off);
    if (delay > 0) W32(unit + off, static_cast<u32>(delay) - 1);
  }
  const u32 burst = R32(unit + 28);
  W8(unit + 9, 0);
  if (burst != 0) {
    W32(unit + 28, burst - 1);
    if (((burst - 1) & 7) == 0) CallArgs(c, e + 168, game::kUnitFire, {unit, body, 2, target()});
    if (R32(unit + 28) == 0) {
      const u32 draw = RandomDraw(c, e + 176);
      W32(unit + 24, R8(params() + 210) + 5 * DrawBelow(draw, 5));
    }
    W8(unit + 9, 1);
  }
  if (FloatBelow(CallFloats(c, e + 184, game::kAngleDist, {R32(unit + 48), R32(body + 36)}), R32(kZoneTolerance))) {
    if (R32(unit + 20) == 0 && R8(unit + 9) == 0) {
      CallArgs(c, e + 192, game::kChance, {unit, body, 1});
      if (Lo(c, kV0) != 0) {
        CallArgs(c, e + 200, game::kUnitFire, {unit, body, 1, target()});
        W8(unit + 9, 1);
        const u32 draw = RandomDraw(c, e + 208);
        W32(unit + 20, R8(params() + 194) + 15 * DrawBelow(draw, 5));
      }
    }
    if (R32(unit + 16) == 0 && R8(unit + 9) == 0 &&
        FloatBelow(CallFloats(c, e + 216, game::kAngleDist, {R32(unit + 48), R32(body + 36)}), R32(kZoneTolerance0))) {
      CallArgs(c, e + 224, game::kChance, {unit, body, 0});
      if (Lo(c, kV0) != 0) {
        CallArgs(c, e + 232, game::kUnitFire, {unit, body, 0, target()});
        W8(unit + 9, 1);
        const u32 draw = RandomDraw(c, e + 240);
        W32(unit + 16, R8(params() + 178) + 15 * DrawBelow(draw, 5));
      }
    }
    if (R32(unit + 24) == 0 && R8(unit + 9) == 0) {
      CallArgs(c, e + 248, game::kChance, {unit, body, 2});
      if (Lo(c, kV0) != 0) W32(unit + 28, 56);
    }
  }
  CallArgs(c, e + 256, game::kCentre, {unit + 272, target()});
  c.fpr[20] = R32(sp + 96);
}

// ============================================================================================
// The four-object kind: flank-point and strafe state
// ============================================================================================

// Flank points: nothing while the target's x is below 800.0; else the position held or saved, the
// distance and wanted heading, the turn, and the first of the candidate points round the target
// (three at 200.0, then, closer than 100.0, three more) inside its test's zone and off the wanted
// heading handed to the walk step; failing that, a strafe while backing off, the zone clamp, the
// height steering in two alternating modes and the weapons.
void F_0017F5D8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  constexpr u32 e = 0x0017f5d8;
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  W32(sp + 160, c.fpr[22]);
  W32(sp + 152, c.fpr[21]);
  W32(sp + 144, c.fpr[20]);
  const auto target = [&] { return R32(unit + 304); };
  const auto leave = [&] {
    c.fpr[22] = R32(sp + 160);
    c.fpr[21] = R32(sp + 152);
    c.fpr[20] = R32(sp + 144);
  };
  if (FloatBelow(R32(target() + 16), k800)) return leave();
  if (FloatBelow(R32(target() + 16), R32(kHoldBound))) CallArgs(c, e + 8, game::kCopyQuadword, {body + 16, unit + 256});
  CallArgs(c, e + 16, game::kCopyQuadword, {unit + 256, body + 16});
  CallArgs(c, e + 24, game::kTargetDistance, {unit});
  W32(unit + 56, c.fpr[0]);
  CallArgs(c, e + 32, game::kVectorSub, {sp, target() + 16, body + 16});
  W32(unit + 48, CallFloats(c, e + 40, game::kAtan2, {R32(sp + 0), R32(sp + 8)}));
  const u32 h = CallFloats(c, e + 48, game::kWrap, {FloatAdd(R32(unit + 48), R32(kFlankOffset))});
  W32(unit + 48, h);
  c.fpr[12] = h;
  c.fpr[13] = R32(R32(body + 220) + 76);
  CallArgs(c, e + 56, game::kTurnTo, {body + 36});
  // The candidate points: sign -1 or +1 per term, trig calls cos, sin, cos, sin, sin, cos.
  const auto points = [&](u32 site, u32 side_radius, u32 front_radius, bool behind) {
    const auto trig = [&](u32 at, u32 routine) { return CallFloats(c, at, routine, {R32(target() + 36)}); };
    const u32 c1 = trig(site, game::kCos);
    W32(sp + 16, FloatSub(R32(target() + 16), FloatMul(side_radius, c1)));
    const u32 s1 = trig(site + 8, game::kSine);
    W32(sp + 24, FloatAdd(R32(target() + 24), FloatMul(side_radius, s1)));
    const u32 c2 = trig(site + 16, game::kCos);
    W32(sp + 32, FloatAdd(R32(target() + 16), FloatMul(side_radius, c2)));
    const u32 s2 = trig(site + 24, game::kSine);
    W32(sp + 40, FloatSub(R32(target() + 24), FloatMul(side_radius, s2)));
    const u32 s3 = trig(site + 32, game::kSine);
    const u32 fx = FloatMul(front_radius, s3);
    W32(sp + 48, behind ? FloatSub(R32(target() + 16), fx) : FloatAdd(R32(target() + 16), fx));
    const u32 c3 = trig(site + 40, game::kCos);
    const u32 fz = FloatMul(front_radius, c3);
    W32(sp + 56, behind ? FloatSub(R32(target() + 24), fz) : FloatAdd(R32(target() + 24), fz));
  };
  // One point test; true when the point was accepted and handed to the walk step.
  const auto test = [&](u32 site, u32 slot, u32 lo, u32 hi, u32 off, u32 thr, u32 join, bool count_first) {
    const u32 x = R32(sp + slot), z = R32(sp + slot + 8);
    if (!FloatBelow(R32(lo), x)) {
      if (count_first) lifted::LoopHead(c, join);
      return false;
    }
    if (!(FloatBelow(x, R32(hi)) && FloatBelow(kMinus30, z) && FloatBelow(z, k30))) {
      lifted::LoopHead(c, join);
      return false;
    }
    const u32 dx = FloatSub(x, R32(body + 16)), dz = FloatSub(z, R32(body + 24));
    W32(sp + 0, dx);
    W32(sp + 8, dz);
    const u32 t =
        CallFloats(c, site + 8, game::kWrap, {FloatAdd(CallFloats(c, site, game::kAtan2, {dx, dz}), R32(off))});
    const u32 dist = CallFloats(c, site + 16, game::kAngleDist, {R32(unit + 48), t});
    if (FloatAbove(dist, R32(thr))) {
      W32(unit + 64, x);
      W32(unit + 68, z);
      CallArgs(c, site + 24, game::kWalkStep, {unit, body});
      return true;
    }
    lifted::LoopHead(c, join);
    return false;
  };
  points(e + 64, k200, k200, false);
  if (test(e + 112, 48, kHoldBound, 0x0043ee98, kFlankOffset, 0x0043ee9c, 0x0017f7f8, false) ||
      test(e + 144, 16, 0x0043eea0, 0x0043eea4, 0x0043eea8, 0x0043eeac, 0x0017f8b4, false) ||
      test(e + 176, 32, 0x0043eeb0, 0x0043eeb4, 0x0043eeb8, 0x0043eebc, 0x0017f968, false)) {
    return leave();
  }
  if (FloatBelow(R32(unit + 56), k100)) {
    points(e + 208, k100, k200, true);
    if (test(e + 256, 32, 0x0043eec0, 0x0043eec4, 0x0043eec8, 0x0043eecc, 0x0017fae8, false) ||
        test(e + 288, 16, 0x0043eed0, 0x0043eed4, 0x0043eed8, 0x0043eedc, 0x0017fba4, false) ||
        test(e + 320, 48, 0x0043eee0, 0x0043eee4, 0x0043eee8, 0x0043eeec, 0x0017fc6c, true)) {
      return leave();
    }
  }
  W32(sp + 0, FloatSub(R32(kSideRef), R32(target() + 16)));
  W32(sp + 8, FloatNeg(R32(target() + 24)));
  const u32 t =
      CallFloats(c, e + 360, game::kWrap,
                 {FloatAdd(CallFloats(c, e + 352, game::kAtan2, {R32(sp + 0), R32(sp + 8)}), R32(kSideRefOffset))});
  const u32 d = CallFloats(c, e + 368, game::kAngleDiff, {t, R32(game::kPlayerHeading)});
  const bool left = FloatBelow(d, 0);
  const u32 sigma = FloatFromInt(left ? 0xffffffffu : 1u);
  const u32 v = R32(R32(body + 220) + 84);
  const u32 cos1 = CallFloats(c, e + 376, game::kCos, {R32(body + 36)});
  const u32 sin1 = CallFloats(c, e + 384, game::kSine, {R32(body + 36)});
  W32(sp + 0, FloatMul(FloatMul(v, cos1), sigma));
  W32(sp + 8, FloatMul(FloatMul(sin1, FloatNeg(v)), sigma));
  const u32 sin2 = CallFloats(c, e + 392, game::kSine, {R32(body + 36)});
  W32(sp + 0, FloatSub(R32(sp + 0), FloatDiv(FloatMul(v, sin2), kThree)));
  const u32 cos2 = CallFloats(c, e + 400, game::kCos, {R32(body + 36)});
  W32(sp + 8, FloatSub(R32(sp + 8), FloatDiv(FloatMul(v, cos2), kThree)));
  CallArgs(c, e + 408, game::kStageMove, {unit, body, sp});
  const u32 motion = left ? 5 : 4;
  if (R8(R32(body + 160) + 185) != motion)
    CallArgs(c, left ? e + 416 : e + 424, game::kMotionStart, {body, motion, 300, 1});
  if (FloatBelow(R32(body + 16), R32(kClampLowX))) W32(body + 16, R32(kClampLowX));
  if (FloatAbove(R32(body + 16), R32(kClampHighX))) W32(body + 16, R32(kClampHighX));
  if (FloatBelow(R32(body + 24), kMinus40)) W32(body + 24, kMinus40);
  if (FloatAbove(R32(body + 24), k40)) W32(body + 24, k40);
  const u32 dy = FloatSub(R32(target() + 20), R32(body + 20));
  if (FloatBelow(FloatAbove(dy, 0) ? dy : FloatNeg(dy), kEight)) {
    W8(unit + 10, RS8(unit + 10) == 0 ? 1 : 0);
    W32(unit + 60, R32(kToggleSpeed));
  }
  if (RS8(unit + 10) != 0) {
    W64(unit + 112, R64(unit + 112) | kBit54);
    u32 ty = R32(target() + 20);
    if (FloatAbove(ty, R32(kHigh1))) ty = R32(kHigh1);
    if (FloatBelow(ty, R32(kLow1))) ty = R32(kLow1);
    W32(sp + 4, ty);
    if (FloatAbove(R32(body + 20), ty)) {
      W32(unit + 60, FloatAdd(R32(kRise1), R32(unit + 60)));
      c.fpr[12] = ty;
      c.fpr[13] = FloatMul(R32(unit + 60), R32(kFactor1));
      CallArgs(c, e + 432, game::kMoveToward, {body + 20});
    }
  } else if (FloatBelow(R32(body + 20), R32(kGoal0))) {
    W32(unit + 60, FloatAdd(R32(kRise0), R32(unit + 60)));
    c.fpr[12] = R32(kGoal0);
    c.fpr[13] = FloatMul(R32(unit + 60), R32(kFactor0));
    CallArgs(c, e + 440, game::kMoveToward, {body + 20});
  }
  CallArgs(c, e + 448, game::kWeapons, {unit, body});
  leave();
}

// ============================================================================================
// The four-object kind: heading walk step and weapon routine
// ============================================================================================

// Walk step: the wanted heading toward the point (+64, +68), the walking motion by the turn still
// needed, one step along the wanted heading with stage collision, then the weapon routine.
void F_0017FFA8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  constexpr u32 e = 0x0017ffa8;
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  W32(sp + 72, c.fpr[21]);
  W32(sp + 64, c.fpr[20]);
  const u32 dx = FloatSub(R32(unit + 64), R32(body + 16));
  const u32 dz = FloatSub(R32(unit + 68), R32(body + 24));
  W32(sp + 0, dx);
  W32(sp + 8, dz);
  W32(unit + 48, CallFloats(c, e + 8, game::kAtan2, {dx, dz}));
  const u32 heading = CallFloats(c, e + 16, game::kWrap, {FloatAdd(R32(unit + 48), R32(kWalkAngle))});
  W32(unit + 48, heading);
  const u32 turn = CallFloats(c, e + 24, game::kAngleDiff, {heading, R32(body + 36)});
  const u32 motion = FloatBelow(turn, R32(kTurnLow)) ? 4 : FloatAbove(turn, R32(kTurnHigh)) ? 5 : 2;
  if (R8(R32(body + 160) + 185) != motion) CallArgs(c, e + 32, game::kMotionStart, {body, motion, 300, 1});
  const u32 step = FloatNeg(R32(R32(body + 220) + 84));
  c.fpr[20] = FloatMul(CallFloats(c, e + 40, game::kSine, {R32(unit + 48)}), step);
  W32(sp + 0, c.fpr[20]);
  c.fpr[21] = FloatMul(CallFloats(c, e + 48, game::kCos, {R32(unit + 48)}), FloatNeg(R32(R32(body + 220) + 84)));
  W32(sp + 8, c.fpr[21]);
  CallArgs(c, e + 56, game::kStageMove, {unit, body, sp});
  CallArgs(c, e + 64, game::kWeapons, {unit, body});
  c.fpr[21] = R32(sp + 72);
  c.fpr[20] = R32(sp + 64);
}

// Weapon routine: the three reload countdowns, the running burst of weapon 2, and while the body
// faces the wanted heading at most one weapon use (1, then 0, then the burst start of 2) on its
// chance roll; the target's centre point refreshed by a tail jump.
void F_00180128(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  constexpr u32 e = 0x00180128;
  {
    Frame frame(c, 48);
    const u32 sp = frame.Sp();
    W64(sp + 16, c.gpr[kS1]);
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 32, c.gpr[kRa]);
    for (u32 off : {16u, 20u, 24u}) {
      const i32 v = RS32(unit + off);
      if (v > 0) W32(unit + off, static_cast<u32>(v) - 1);
    }
    const u32 burst = R32(unit + 28);
    W8(unit + 9, 0);
    if (burst != 0) {
      W32(unit + 28, burst - 1);
      if (((burst - 1) & 7) == 0) CallArgs(c, e + 8, game::kUnitFire, {unit, body, 2, R32(unit + 304)});
      if (R32(unit + 28) == 0) {
        const u32 draw = RandomDraw(c, e + 16);
        W32(unit + 24, R8(R32(body + 220) + 210) + 5 * DrawBelow(draw, 5));
      }
      W8(unit + 9, 1);
    }
    const u32 facing = CallFloats(c, e + 24, game::kAngleDist, {R32(unit + 48), R32(body + 36)});
    if (FloatBelow(facing, R32(kAlignAll))) {
      if (R32(unit + 20) == 0 && R8(unit + 9) == 0) {
        CallArgs(c, e + 32, game::kChance, {unit, body, 1});
        if (Lo(c, kV0) != 0) {
          CallArgs(c, e + 40, game::kUnitFire, {unit, body, 1, R32(unit + 304)});
          W8(unit + 9, 1);
          const u32 draw = RandomDraw(c, e + 48);
          W32(unit + 20, R8(R32(body + 220) + 194) + 15 * DrawBelow(draw, 5));
        }
      }
      if (R32(unit + 16) == 0 && R8(unit + 9) == 0) {
        const u32 again = CallFloats(c, e + 56, game::kAngleDist, {R32(unit + 48), R32(body + 36)});
        if (FloatBelow(again, R32(kAlignWeapon0))) {
          CallArgs(c, e + 64, game::kChance, {unit, body, 0});
          if (Lo(c, kV0) != 0) {
            CallArgs(c, e + 72, game::kUnitFire, {unit, body, 0, R32(unit + 304)});
            W8(unit + 9, 1);
            const u32 draw = RandomDraw(c, e + 80);
            W32(unit + 16, R8(R32(body + 220) + 178) + 15 * DrawBelow(draw, 5));
          }
        }
      }
      if (R32(unit + 24) == 0 && R8(unit + 9) == 0 && FloatAbove(R32(R32(unit + 304) + 20), R32(body + 20))) {
        CallArgs(c, e + 88, game::kChance, {unit, body, 2});
        if (Lo(c, kV0) != 0) W32(unit + 28, 56);
      }
    }
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
  }
  PutArgs(c, {unit + 272, R32(unit + 304)});
  lifted::TailCall(c, game::kCentre);
}

// ============================================================================================
// The engage kind: engage state (per-instruction form)
// ============================================================================================

namespace {

constexpr u32 kCaseA = 0x001809e4, kCaseB = 0x00180a00, kCaseC = 0x00180a18, kCaseD = 0x00180a20;
constexpr u32 kCaseE = 0x00180a40, kCaseF = 0x00180a4c, kNoCase = 0x00180a58, kCaseJoin = 0x00180a7c;
constexpr u32 kReady = 0x00180b04, kReadyProbes = 0x00180b38, kFireAngle = 0x00180c5c, kFireDraw = 0x00180c60;
constexpr u32 kPitchOut = 0x00180c88, kYawOut = 0x00180cac, kYawOutLoaded = 0x00180cb0, kReAim = 0x00180d0c;
constexpr u32 kReAimProbes = 0x00180d40, kSideTail = 0x00180e58, kExit = 0x00180e9c, kExitLoaded = 0x00180ea0;
// The registers' restore and the return after the exit's call, 0x180ea8 ... 0x180ed4.
constexpr u32 kRestore = 0x00180ea8;

// The engage state's game data: shot speed, heading offset, yaw and pitch windows, pitch bounds,
// the stage centres of mode 11, the wrap range, the probe offsets, the case table; the outcome
// blocks' fire window, their two probe offsets and the yaw entry's window.
constexpr u32 kEngageShotSpeed = 0x0043ef34, kEngageHeadingOffset = 0x0043ef38;
constexpr u32 kYawWindowPlus = 0x0043ef3c, kYawWindowMinus = 0x0043ef40;
constexpr u32 kPitchLowest = 0x0043ef44, kPitchHighest = 0x0043ef48;
constexpr u32 kPitchWindowPlus = 0x0043ef4c, kPitchWindowMinus = 0x0043ef50;
constexpr u32 kUnitCentreX = 0x0043ef54, kUnitCentreZ = 0x0043ef58, kTargetCentreX = 0x0043ef5c;
constexpr u32 kTargetCentreZ = 0x0043ef60, kWrapHigh = 0x0043ef64, kWrapHighPeriod = 0x0043ef68;
constexpr u32 kWrapLow = 0x0043ef6c, kWrapLowPeriod = 0x0043ef70, kSideProbe = 0x0043ef74;
constexpr u32 kThirdProbe = 0x0043ef78;
constexpr u32 kFireWindow = 0x0043ef7c, kReadyProbe = 0x0043ef80, kSideStepWindow = 0x0043ef84;
constexpr u32 kReAimProbe = 0x0043ef88;
constexpr u32 kMinus560 = 0xc40c0000;

bool EngageNamed(u32 t) {
  switch (t) {
    case game::kEngageState: case kCaseA: case kCaseB: case kCaseC: case kCaseD: case kCaseE: case kCaseF:
    case kNoCase: case kCaseJoin: case kReady: case kReadyProbes: case kFireAngle: case kFireDraw:
    case kPitchOut: case kYawOut: case kYawOutLoaded: case kReAim: case kReAimProbes: case kSideTail:
    case kExit: case kExitLoaded: case game::kClamp:
      return true;
    default:
      return false;
  }
}

// True when the signed angle difference d lies inside its window: below plus when d > 0, else
// -d below minus; a difference that is not a number lies outside.
bool InWindow(u32 d, u32 plus, u32 minus) {
  const float v = FloatValue(d);
  if (v != v) return false;
  return v > 0.0f ? FloatBelow(d, R32(plus)) : FloatBelow(FloatNeg(d), R32(minus));
}

// One probe at angle theta() (worked out afresh for the sine and the cosine call) from the
// sites given: the frame vector's x and z at the unit's distance, y left; v0 of the line test
// with the margin in f21.
u32 EngageProbe(Context& c, u32 sin_site, u32 cos_site, u32 probe_site, u32 ur, u32 b, u32 v,
                u32 (*theta)(Context&, u32), bool cos_first_factor) {
  const u32 sine = CallFloats(c, sin_site, game::kSine, {theta(c, ur)});
  W32(v, FloatAdd(R32(b + 16), FloatMul(R32(ur + 56), sine)));
  const u32 cosine = CallFloats(c, cos_site, game::kCos, {theta(c, ur)});
  W32(v + 8, cos_first_factor ? FloatAdd(FloatMul(cosine, R32(ur + 56)), R32(b + 24))
                              : FloatAdd(R32(b + 24), FloatMul(R32(ur + 56), cosine)));
  c.fpr[12] = c.fpr[21];
  CallArgs(c, probe_site, game::kProbe, {b, b + 16, v});
  return Lo(c, kV0);
}

u32 HeadingMinusF20(Context& c, u32 ur) { return FloatSub(R32(ur + 48), c.fpr[20]); }
u32 HeadingPlusF20(Context& c, u32 ur) { return FloatAdd(R32(ur + 48), c.fpr[20]); }
u32 HeadingPlusF22(Context& c, u32 ur) { return FloatAdd(R32(ur + 48), c.fpr[22]); }

// The two-probe side choice from the first call site on (sites at +0, +0x20, +0x48, +0x58,
// +0x78, +0xa0 and the draw at +0xc8): side +1 when only the probe at h - o is blocked, -1 when
// only the one at h + o, else from bit 15 of a draw; the frame counter 120.
void TwoProbeSide(Context& c, u32 first, u32 ur, u32 b, u32 v) {
  W32(ur + 36, EngageProbe(c, first, first + 0x20, first + 0x48, ur, b, v, HeadingMinusF20, true));
  const u32 b1 = EngageProbe(c, first + 0x58, first + 0x78, first + 0xa0, ur, b, v, HeadingPlusF20, true);
  const u32 mask = R32(ur + 36) | b1 << 1;
  W32(ur + 36, mask);
  if (mask == 2) {
    W32(ur + 36, 0xffffffffu);
  } else if (mask != 1) {
    W32(ur + 36, 1u - ((RandomDraw(c, first + 0xc8) >> 14) & 2u));
  }
  W32(ur + 32, 120);
}

}  // namespace

// Engage state: the distance (nothing more beyond 400), the lead point, the wanted heading and
// pitch with their windows, the fire check of the three countdowns, the circling round the stage
// centre or the three probes and the case table; the side-step, turn, fire and re-aim outcomes;
// the aim point refreshed with the target's centre on every way but the first.
void F_001804A0(lifted::Context& c) {
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  W64(sp + 48, c.gpr[kS2]);
  W64(sp + 64, c.gpr[kS3]);
  W64(sp + 112, c.gpr[kRa]);
  W64(sp + 96, c.gpr[kS5]);
  W64(sp + 80, c.gpr[kS4]);
  W64(sp + 32, c.gpr[kS1]);
  W64(sp + 16, c.gpr[kS0]);
  W32(sp + 144, c.fpr[22]);
  W32(sp + 136, c.fpr[21]);
  W32(sp + 128, c.fpr[20]);
  c.gpr[kS2] = c.gpr[kA0];
  c.gpr[kS3] = c.gpr[kA1];
  const auto restore = [&] {
    c.gpr[kRa] = R64(sp + 112);
    c.gpr[kS5] = R64(sp + 96);
    c.gpr[kS4] = R64(sp + 80);
    c.gpr[kS3] = R64(sp + 64);
    c.gpr[kS2] = R64(sp + 48);
    c.gpr[kS1] = R64(sp + 32);
    c.gpr[kS0] = R64(sp + 16);
    c.fpr[22] = R32(sp + 144);
    c.fpr[21] = R32(sp + 136);
    c.fpr[20] = R32(sp + 128);
  };
  StretchEntry entry;
  u32 at = game::kEngageState;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kClamp, EngageNamed));
    const u32 ur = Lo(c, kS2), b = Lo(c, kS3);
    switch (at) {
      case game::kEngageState: {
        CallSites s(game::kEngageState + 8);
        CallArgs(c, s.At(0), game::kTargetDistance, {ur});
        const u32 dist = c.fpr[0];
        W32(ur + 56, dist);
        if (FloatBelow(k400, dist)) {
          lifted::ChargeStretch(c, kRestore, (game::kClamp - kRestore) / 4);
          restore();
          return;
        }
        Set(c, kS0, ur + 272);
        Set(c, kS5, ur + 272);
        Set(c, kS1, b + 16);
        Set(c, kS4, b + 16);
        c.fpr[12] = FloatDiv(dist, R32(kEngageShotSpeed));
        CallArgs(c, s.At(1), game::kLead, {ur});
        CallArgs(c, s.At(2), game::kVectorSub, {sp, ur + 272, b + 16});
        const u32 h = CallFloats(c, s.At(3), game::kAtan2, {R32(sp), R32(sp + 8)});
        W32(ur + 48, h);
        const u32 wrapped = CallFloats(c, s.At(4), game::kWrap, {FloatAdd(R32(kEngageHeadingOffset), h)});
        W32(ur + 48, wrapped);
        const u32 y = CallFloats(c, s.At(5), game::kAngleDiff, {wrapped, R32(R32(ur) + 36)});
        if (!InWindow(y, kYawWindowPlus, kYawWindowMinus)) {
          if (FloatAbove(y, 0)) {
            Set(c, kV0, R32(ur + 304));
            at = kYawOutLoaded;
          } else {
            at = kYawOut;
          }
          continue;
        }
        const u32 dx = R32(sp), dy = R32(sp + 4), dz = R32(sp + 8);
        const u32 len = FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
        const u32 p = CallFloats(c, s.At(6), game::kArcSin, {FloatDiv(dy, len)});
        W32(ur + 52, p);
        if (FloatBelow(p, R32(kPitchLowest))) {
          W32(ur + 52, R32(kPitchLowest));
        } else if (FloatBelow(R32(kPitchHighest), p)) {
          W32(ur + 52, R32(kPitchHighest));
        }
        const u32 q = CallFloats(c, s.At(7), game::kAngleDiff, {R32(ur + 52), R32(R32(ur) + 32)});
        if (!InWindow(q, kPitchWindowPlus, kPitchWindowMinus)) {
          Set(c, kV0, R32(b + 160));
          at = kPitchOut;
          continue;
        }
        const i32 mode = RS32(game::kMissionNumber);
        Set(c, kA0, static_cast<u32>(mode));
        if (!FloatBelow(R32(ur + 56), k30) && (RS32(ur + 16) <= 0 || RS32(ur + 20) <= 0 || RS32(ur + 24) <= 0)) {
          Set(c, kV0, R32(ur + 304));
          at = kReady;
          continue;
        }
        u32 ux0 = 0, uz0 = 0, tx0 = 0, tz0 = 0;
        if (mode == 11) {
          ux0 = R32(kUnitCentreX);
          uz0 = R32(kUnitCentreZ);
          tx0 = R32(kTargetCentreX);
          tz0 = R32(kTargetCentreZ);
        } else if (mode == 43) {
          ux0 = kMinus560;
          tx0 = kMinus560;
        }
        const u32 t = R32(ur + 304);
        const u32 ux = FloatSub(R32(b + 16), ux0), uz = FloatSub(R32(b + 24), uz0);
        const u32 tx = FloatSub(R32(t + 16), tx0), tz = FloatSub(R32(t + 24), tz0);
        c.fpr[22] = tx;
        c.fpr[21] = tz;
        const u32 u = FloatAdd(FloatMul(uz, uz), FloatMul(ux, ux));
        const u32 w = FloatAdd(FloatMul(tz, tz), FloatMul(tx, tx));
        if (FloatBelow(w, u)) {
          c.fpr[20] = CallFloats(c, s.At(8), game::kAtan2, {ux, uz});
          const u32 a2 = CallFloats(c, s.At(9), game::kAtan2, {c.fpr[22], c.fpr[21]});
          u32 d = FloatSub(c.fpr[20], a2);
          while (FloatBelow(R32(kWrapHigh), d)) {
            d = FloatSub(d, R32(kWrapHighPeriod));
            lifted::LoopHead(c, game::kEngageState);
          }
          while (FloatBelow(d, R32(kWrapLow))) {
            d = FloatAdd(R32(kWrapLowPeriod), d);
            lifted::LoopHead(c, game::kEngageState);
          }
          const bool plus = FloatAbove(d, 0);
          W32(ur + 36, plus ? 1u : 0xffffffffu);
          CallArgs(c, s.At(10), game::kMotionStart, {b, plus ? 9u : 8u, 300, 1});
          W32(ur + 32, 60);
          CallArgs(c, s.At(11), game::kSetState, {ur, game::kSideState});
          c.fpr[12] = kOne;
          CallArgs(c, s.At(12), game::kSoundRecord, {R32(b + 220) + 120, b + 16, 1});
          W8(ur + 121, Lo(c, kV0) & 0xffu);
          Set(c, kA1, R32(ur + 304));
          at = kExitLoaded;
          continue;
        }
        c.fpr[20] = R32(kSideProbe);
        c.fpr[21] = kOne;
        c.fpr[22] = R32(kThirdProbe);
        // One probe, its three calls at first, first + 8 and first + 16.
        const auto probe = [&](u32 first, u32 (*theta)(Context&, u32)) {
          return EngageProbe(c, first, first + 8, first + 16, ur, b, sp, theta, false);
        };
        W32(ur + 36, probe(s.At(13), HeadingMinusF20));
        W32(ur + 36, R32(ur + 36) | probe(s.At(16), HeadingPlusF20) << 1);
        const u32 mask = R32(ur + 36) | probe(s.At(19), HeadingPlusF22) << 2;
        W32(ur + 36, mask);
        if (mask - 1 >= 6) {
          at = kNoCase;
          continue;
        }
        const u32 target = R32(game::kEngageCases + 4 * (mask - 1));
        Set(c, kA0, target);
        if (!entry.Jump(target, game::kEngageState, game::kClamp, EngageNamed, at)) {
          restore();
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case kCaseA:
      case kCaseB:
      case kCaseC:
      case kCaseD:
      case kCaseE:
      case kCaseF:
      case kNoCase: {
        const auto draw = [&] {
          return RandomDraw(c, at);
        };
        u32 side;
        switch (at) {
          case kCaseA: side = 0u - ((draw() & 0xffffu) >> 15); break;
          case kCaseB: side = (draw() & 0xffffu) >> 15; break;
          case kCaseC: side = 0; break;
          case kCaseD: side = 1u - ((draw() >> 14) & 2u); break;
          case kCaseE: side = 0xffffffffu; break;
          case kCaseF: side = 1; break;
          default: side = 1u - ((3u * (draw() & 0xffffu)) >> 16); break;
        }
        W32(ur + 36, side);
        at = kCaseJoin;
        continue;
      }
      case kCaseJoin: {
        W32(ur + 32, 60);
        const i32 side = RS32(ur + 36);
        if (side == 0 || side == -1) {
          CallArgs(c, 0x00180acc, game::kMotionKeep, {b, side == 0 ? 3u : 4u, 300, 1});
        } else if (side == 1) {
          CallArgs(c, 0x00180ae4, game::kMotionKeep, {b, 5, 300, 1});
        }
        CallArgs(c, 0x00180af4, game::kSetState, {ur, game::kTurnState});
        Set(c, kA1, R32(ur + 304));
        at = kExitLoaded;
        continue;
      }
      case kReady: {
        const u32 d = CallFloats(c, 0x00180b08, game::kAngleDist, {R32(ur + 48), R32(Lo(c, kV0) + 36)});
        if (!FloatAbove(d, R32(kFireWindow))) {
          at = kFireAngle;
          continue;
        }
        if ((RandomDraw(c, 0x00180b24) & 3u) == 0) {
          at = kFireDraw;
          continue;
        }
        Set(c, kS0, 1);
        c.fpr[20] = R32(kReadyProbe);
        c.fpr[21] = kOne;
        at = kReadyProbes;
        continue;
      }
      case kReadyProbes:
        TwoProbeSide(c, 0x00180b48, ur, b, sp);
        at = kSideTail;
        continue;
      case kFireAngle:
      case kFireDraw:
        CallArgs(c, 0x00180c68, game::kMotionStart, {b, 21, 300, 0});
        CallArgs(c, 0x00180c78, game::kSetState, {ur, game::kFireState});
        Set(c, kA1, R32(ur + 304));
        at = kExitLoaded;
        continue;
      case kPitchOut:
        if (R8(Lo(c, kV0) + 185) != 0) CallArgs(c, 0x00180c9c, game::kMotionStart, {b, 0, 300, 1});
        Set(c, kA1, R32(ur + 304));
        at = kExitLoaded;
        continue;
      case kYawOut:
        Set(c, kV0, R32(ur + 304));
        at = kYawOutLoaded;
        continue;
      case kYawOutLoaded: {
        const u32 d = CallFloats(c, 0x00180cb4, game::kAngleDist, {R32(ur + 48), R32(Lo(c, kV0) + 36)});
        if (!FloatBelow(d, R32(kSideStepWindow))) {
          at = kReAim;
          continue;
        }
        const u32 side = 1u - ((RandomDraw(c, 0x00180cd0) >> 14) & 2u);
        W32(ur + 32, 120);
        W32(ur + 36, side);
        at = kSideTail;
        continue;
      }
      case kReAim:
        c.fpr[12] = R32(ur + 48);
        c.fpr[13] = R32(R32(b + 220) + 76);
        CallArgs(c, 0x00180d1c, game::kTurnTo, {b + 36});
        W32(b + 36, CallFloats(c, 0x00180d34, game::kWrap, {FloatAdd(R32(ur + 60), R32(b + 36))}));
        at = kReAimProbes;
        continue;
      case kReAimProbes:
        Set(c, kS0, 1);
        c.fpr[20] = R32(kReAimProbe);
        c.fpr[21] = kOne;
        TwoProbeSide(c, 0x00180d44, ur, b, sp);
        at = kSideTail;
        continue;
      case kSideTail: {
        const i32 side = RS32(ur + 36);
        if (side == -1) CallArgs(c, 0x00180e64, game::kMotionKeep, {b, 4, 300, 1});
        if (side == 1) CallArgs(c, 0x00180e7c, game::kMotionKeep, {b, 5, 300, 1});
        CallArgs(c, 0x00180e8c, game::kSetState, {ur, game::kSideState});
        W8(ur + 121, 80);
        at = kExit;
        continue;
      }
      case kExit:
        Set(c, kA1, R32(ur + 304));
        at = kExitLoaded;
        continue;
      default:  // kExitLoaded
        Set(c, kA0, Lo(c, kS5));
        CallFrom(c, kExitLoaded, game::kCentre);
        restore();
        return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0017DD30, F_0017DD30, nullptr, 1440},
    {0x0017E2D0, F_0017E2D0, nullptr, 1120},
    {0x0017E730, F_0017E730, nullptr, 312},
    {0x0017E868, F_0017E868, nullptr, 304},
    {0x0017E998, F_0017E998, nullptr, 312},
    {0x0017EAD0, F_0017EAD0, nullptr, 680},
    {0x0017ED78, F_0017ED78, nullptr, 512},
    {0x0017EF78, F_0017EF78, nullptr, 64},
    {0x0017EFB8, F_0017EFB8, nullptr, 1568},
    {0x0017F5D8, F_0017F5D8, nullptr, 2512},
    {0x0017FFA8, F_0017FFA8, nullptr, 384},
    {0x00180128, F_00180128, nullptr, 584},
    {0x00180370, F_00180370, nullptr, 304},
    {0x001804A0, F_001804A0, nullptr, 2616},
};
// clang-format on
