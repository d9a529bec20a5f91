// Player machine action routines of the game (guest 0x13bfb0-0x13f607), translated: the shared
// routines of the attack states; the standing, walking and vertical-speed states; the two-cycle
// attack and the homing lunge; the motion, turning, movement and timed-hold states; the step,
// entry and transition routines; the end of the state-16 action and the part action on motion
// channel 3; the model object's event routine and registered-object list; the orientation, mount
// and model matrices; the pitch control with its reset; energy, heat, radar range and impact
// vibration; the per-frame movement with stage collision and its step-surface probe.
//
// How these functions are written:
//  - Every routine acts on the MachineObject in a0 and reads its tuning values (the
//    MachineParamRecord fields) through the current machine, the word at guest 0x44072c, read
//    again at each use, where the game's code reads it; the other fields come from a0.
//  - In the per-instruction routines each call stands inside its own stretch; a call reached from
//    two branches keeps one site. The closing jumps into another routine are tail calls made after
//    the routine's frame is given back.
//  - A routine that keeps local vectors, matrices or blocks in its guest frame makes it as large as
//    they need.
//  - The game's tables and constants (phase, motion and direction tables, vibration, pitch, sound
//    and margin constants) are read from their guest addresses at every use.
//  - Three routines jump through tables of their own code addresses in game data and are written
//    in the per-instruction form, one budget unit per guest instruction charged at its address:
//    the two-cycle attack (F_0013C708, phase table at 0x433ba0), the homing lunge (F_0013CC90,
//    0x433bc0) and the lookup by part 22's motion (F_0013DBD0, 0x433be0). Every instruction of the
//    routine is a valid target: the known addresses start the stretches, a target inside a stretch
//    enters it there (charged from that instruction on, its step run as from its first one), each
//    stretch is charged in full on every arrival, a loop inside a stretch without a named head
//    charges each further pass one unit at the stretch's first address, and a word outside the
//    routine is a jump.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kFloatZero = 0x00000000, kFloatOne = 0x3F800000, kFloatMinusOne = 0xBF800000;

// The f32 (or word) at offset off of the current machine.
u32 Tuning(u32 off) { return R32(R32(game::kCurrentMachine) + off); }

// The routines' common steps.
void Decelerate(Context& c, u32 site, u32 m) {
  Set(c, kA0, m);
  c.fpr[12] = Tuning(2968);
  CallFrom(c, site, game::kDecelerate);
}
void Turn(Context& c, u32 site, u32 m, u32 accel_off, u32 limit_off) {
  Set(c, kA0, m);
  c.fpr[12] = Tuning(accel_off);
  c.fpr[13] = Tuning(limit_off);
  CallFrom(c, site, game::kTurn);
}
void StartMotion(Context& c, u32 site, u32 m, u32 motion, u32 blend, u32 loop) {
  CallArgs(c, site, game::kMotionStart, {R32(m + 3140), motion, blend, loop});
}
bool ChannelDone(Context& c, u32 site, u32 m) {
  CallArgs(c, site, game::kChannel0Finished, {R32(m + 3140)});
  return Lo(c, kV0) != 0;
}
void ToState(Context& c, u32 site, u32 m, u32 state) { CallArgs(c, site, game::kEnterState, {m, state}); }
u32 BlendEntry(u32 off) { return static_cast<u32>(RS16(Tuning(1984) + off)); }

}  // namespace

// ============================================================================================
// Standing, walking and vertical-speed states
// ============================================================================================

namespace {

// Energy use refused: flag 0x4 of +16 or the refusal countdown +234 running.
bool EnergyBlocked(u32 m) { return (R16(m + 16) & 0x4) != 0 || RS16(m + 234) > 0; }

// Flags 0x1 and 0x2 of +22 (byte +24 = 2), then the vertical speed lowered by +2976, not below
// -(+2980); the calls stand at site, site + 8 and site + 16.
void RiseStep(Context& c, u32 site, u32 m) {
  CallArgs(c, site, game::kRequestStateBit0, {m});
  CallArgs(c, site + 8, game::kRequestStateBit1, {m});
  Set(c, kA0, m + 148);
  c.fpr[12] = generated::FloatNeg(Tuning(2976));
  c.fpr[13] = generated::FloatNeg(Tuning(2980));
  CallFrom(c, site + 16, game::kStepDown);
}

}  // namespace

// Sound 38 once, then motion 47 (no loop for kind 3) with sound 39 at part 1's frames 87, 267
// and 377, braking every frame; state 0 when the action +1848 or +1852 is pressed.
void F_0013BFB0(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  if (R16(m + 3296) == 0) {
    PutArgs(c, {m, 4, 38, R32(0x00429934), 0});
    c.fpr[12] = generated::FloatFromInt(R32(0x00429964));
    CallFrom(c, game::kHold13BFB0 + 8, game::kChannelSound);
    W16(m + 3296, 1);
  }
  u32 loop = 0;
  if (R8(m + 1952) != 3) {
    loop = 1;
    const u32 frame = R16(R32(m + 3144) + 1 * 256 + 188);
    if (frame == 87 || frame == 267 || frame == 377) {
      PutArgs(c, {m, 39, R32(0x00429938)});
      c.fpr[12] = generated::FloatFromInt(R32(0x00429968));
      CallFrom(c, game::kHold13BFB0 + 16, game::kSoundAt);
    }
  }
  const u32 pressed = R16(m + 184);
  if ((pressed & R16(m + 1848)) != 0 || (pressed & R16(m + 1852)) != 0) {
    CallArgs(c, game::kHold13BFB0 + 24, 0x0013D848, {m});
  } else {
    StartMotion(c, game::kHold13BFB0 + 32, m, 47, 30, loop);
  }
  Decelerate(c, game::kHold13BFB0 + 40, m);
}

// Standing and walking in the direction a1 (low 16 bits; 8 = none): turning, then a standing or
// turning motion with braking, or the direction's motion with acceleration along it.
void F_0013C0D0(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 d = Lo(c, kA1) & 0xffff;
  if (RS32(m + 3300) == 0) W8(m + 3328, R8(R32(m + 3144) + 22 * 256 + 185) == 35 ? 1 : 0);
  Turn(c, game::kWalk13C0D0 + 8, m, 2924, 2928);
  u32 motion;
  if (d == 8) {
    const u32 held = R16(m + 180);
    if ((held & R16(m + 1844)) != 0) {
      motion = 69;
    } else if ((held & R16(m + 1846)) != 0) {
      motion = 70;
    } else if (!EnergyBlocked(m) && (held & R16(m + 1850)) != 0) {
      motion = 36;
    } else {
      motion = 37;
      if (R8(m + 3328) != 0 && !FloatAbove(R32(m + 148), kFloatZero)) motion = 36;
    }
    Set(c, kA0, m);
    c.fpr[12] = generated::FloatMul(0x3E800000, Tuning(2984));
    CallFrom(c, game::kWalk13C0D0 + 16, game::kDecelerate);
  } else {
    motion = R32(0x003c7e90 + 4 * d);
    Set(c, kA0, m);
    Set(c, kA1, d);
    c.fpr[12] = Tuning(2984);
    c.fpr[13] = Tuning(2988);
    CallFrom(c, game::kWalk13C0D0 + 24, game::kAccelerate);
  }
  if (motion != 36) W8(m + 3328, 0);
  if (R8(m + 3328) != 0) {
    StartMotion(c, game::kWalk13C0D0 + 32, m, 36, BlendEntry(10), 0);
  } else {
    StartMotion(c, game::kWalk13C0D0 + 40, m, motion, 180, 0);
  }
}

// Flags 0x1 and 0x2 and the vertical speed lowered by a step.
void F_0013C248(lifted::Context& c) {
  Frame f(c, 16);
  RiseStep(c, 0x0013C248 + 8, Lo(c, kA0));
}

// Paid entry into state 13 (energy +2916, heat +2072 of the current machine), with the rise step
// when the action +1850 is held and a running state-16 action ended; v0 = the state change's
// result, 0 when the energy may not be spent.
void F_0013C290(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  CallArgs(c, game::kEnterState13 + 8, game::kUseEnergy, {m, Tuning(2916)});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  if ((R16(m + 180) & R16(m + 1850)) != 0) RiseStep(c, game::kEnterState13 + 16, m);
  CallArgs(c, game::kEnterState13 + 40, game::kActionEnd, {m});
  Set(c, kA0, m);
  c.fpr[12] = generated::FloatFromInt(R16(R32(game::kCurrentMachine) + 2072));
  CallFrom(c, game::kEnterState13 + 48, game::kAddHeat);
  ToState(c, game::kEnterState13 + 56, m, 13);
}

// The vertical speed toward +2948 by the step +2952.
void F_0013C340(lifted::Context& c) {
  c.fpr[12] = Tuning(2952);
  c.fpr[13] = Tuning(2948);
  lifted::TailCall(c, game::kVerticalToward);
}

// ============================================================================================
// Shared routines of the attack states
// ============================================================================================

namespace {

constexpr u32 kFloatHalf = 0x3F000000, kFloat128 = 0x43000000;

// The angle f12 + f13 wrapped into the principal range (F_001438C8); the f0 it answers.
u32 AngleAdd(Context& c, u32 site, u32 angle, u32 offset) {
  c.fpr[12] = angle;
  c.fpr[13] = offset;
  CallFrom(c, site, game::kWrappedSum);
  return c.fpr[0];
}

}  // namespace

// Sets the effect object of instance a1 up from the instance's world matrix (a2 non-zero and the
// speed +2168 not below the threshold at 0x43da28), or clears its status bytes.
void F_0013C350(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 r = m + 14080 + 128 * Lo(c, kA1);
  const u32 e = R32(r + 24);
  const u32 margin = R32(0x0043da28);
  if (Lo(c, kA2) == 0 || FloatBelow(R32(m + 2168), margin)) {
    W8(e + 45, 0);
    W8(e + 40, 0);
    W8(e + 41, 0);
    W8(e + 44, 0);
    return;
  }
  Frame f(c, 16);
  W8(e + 40, 11);
  W8(e + 44, 2);
  W8(e + 45, R8(m));
  W32(e + 20, generated::FloatMul(0x40000000, R32(m + 2168)));
  CallArgs(c, game::kSetUp13C350 + 8, game::kCopyQuadword, {e + 128, r + 112});
  CallArgs(c, game::kSetUp13C350 + 16, game::kNorm, {e + 96, r + 96});
  PutArgs(c, {e + 96, e + 96});
  c.fpr[12] = kFloatMinusOne;
  CallFrom(c, game::kSetUp13C350 + 24, game::kScale);
  const u32 vy = generated::FloatMul(R32(e + 20), R32(e + 100));
  const u32 ny = generated::FloatAdd(R32(e + 132), vy);
  const u32 h = R32(m + 84);
  if (FloatAbove(ny, h)) {
    const u32 q = generated::FloatDiv(generated::FloatSub(ny, h), vy);
    W32(e + 100, generated::FloatMul(generated::FloatSub(kFloatOne, generated::FloatAdd(q, margin)), R32(e + 100)));
  }
  W32(e + 108, kFloatOne);
  PutArgs(c, {e + 112, e + 96});
  c.fpr[12] = R32(e + 20);
  CallFrom(c, game::kSetUp13C350 + 32, game::kScale);
}

// Motion a1 held as a pose (from frame 0, frame step 0) over a2 blend frames on the second model
// +3168, when there is one.
void F_0013C4A8(lifted::Context& c) {
  const u32 second = R32(Lo(c, kA0) + 3168);
  if (second == 0) return;
  Set(c, kA0, second);
  Set(c, kA3, 0);
  lifted::TailCall(c, game::kPoseMotion);
}

// Steps the effect object of instance a1 with the hit record a2; on a hit the unit's damage, the
// impact object and the pad vibration (stronger and longer in state 13).
void F_0013C4C8(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 e = R32(m + 14104 + 128 * Lo(c, kA1));
  W32(e + 36, Lo(c, kA2));
  CallArgs(c, game::kStep + 8, game::kEffectStep, {e});
  if (R8(e + 41) == 2) CallArgs(c, game::kStep + 16, game::kEffectHit, {e});
  if (R8(e + 41) == 0) return;
  W32(f.Sp(), 0);
  CallArgs(c, game::kStep + 24, game::kSpawn,
           {R8(m + 2873) + 10, 2, static_cast<u32>(static_cast<i8>(R8(m))), 0, e + 128, 0, 0, 0});
  const u32 k = generated::IntFromFloat(R32(0x004290a4));
  if (R16(m + 12) == 13) {
    CallArgs(c, game::kStep + 32, game::kVibrate, {m, (3 * k) & 0xff, 15});
  } else {
    CallArgs(c, game::kStep + 40, game::kVibrate, {m, k & 0xff, 10});
  }
}

// The lock-on search from the centre of the body (+80 raised by half the model's height) along
// the pitch and the yaw turned by the offset at 0x43da2c.
void F_0013C5A0(lifted::Context& c) {
  Frame f(c, 48);
  const u32 m = Lo(c, kA0);
  const u32 l = f.Sp() + 16;
  CallArgs(c, game::kSearch13C5A0 + 8, game::kCopyQuadword, {l, m + 80});
  const u32 half = generated::FloatMul(kFloatHalf, R32(R32(m + 3140) + 216));
  W32(l + 4, generated::FloatSub(R32(l + 4), half));
  W32(l + 16, R32(m + 48));
  W32(l + 20, AngleAdd(c, game::kSearch13C5A0 + 16, R32(m + 100), R32(0x0043da2c)));
  CallArgs(c, game::kSearch13C5A0 + 24, game::kLockOnSearch, {m + 240, l, l + 16, m + 2112});
}

// Pays the shot (energy +2920 and heat +2074 of the current machine) and spawns its object at the
// mount of marker 12 (a1 = 0) or 13; v0 = 1 when the object was made, else 0.
void F_0013C618(lifted::Context& c) {
  Frame f(c, 144);
  const u32 m = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  if (RS32(m + 2920) > 0) {
    CallArgs(c, game::kShot + 8, game::kUseEnergy, {m, Tuning(2920)});
    if (Lo(c, kV0) == 0) {
      Set(c, kV0, 0);
      return;
    }
  }
  Set(c, kA0, m);
  c.fpr[12] = generated::FloatFromInt(R16(R32(game::kCurrentMachine) + 2074));
  CallFrom(c, game::kShot + 16, game::kAddHeat);
  const u32 mount = m + (n != 0 ? 5344 : 5264);
  const u32 b = f.Sp() + 16;
  CallArgs(c, game::kShot + 24, game::kTransform, {b, R32(mount + 64), mount + 48});
  W32(b + 16, kFloatZero);
  W32(b + 20, AngleAdd(c, game::kShot + 32, R32(m + 100), R32(0x0043da30)));
  W32(b + 24, kFloatZero);
  W32(b + 28, kFloatOne);
  for (u32 i = 0; i < 4; ++i) W32(b + 32 + 4 * i, kFloatOne);
  for (u32 i = 0; i < 4; ++i) W32(b + 48 + 4 * i, kFloat128);
  CallArgs(c, game::kShot + 40, game::kSpawnPlaced1A6E18,
           {R8(m + 2874), 2, static_cast<u32>(static_cast<i8>(R8(m))), b, m + 2208});
  Set(c, kV0, Lo(c, kV0) != 0 ? 1 : 0);
}

// ============================================================================================
// Two-cycle attack state
// ============================================================================================

namespace {

bool AttackNamed(u32 t) {
  switch (t) {
    case game::kAttack:
    case game::kA:
    case game::kAttackA2:
    case game::kAttackA2Rest:
    case game::kB:
    case game::kAttackC:
    case game::kAttackTail:
      return true;
    default:
      return false;
  }
}

bool Held(u32 m, u32 mask_off) { return (R16(m + 180) & R16(m + mask_off)) != 0; }
u32 PartFrame(u32 m) { return R16(R32(m + 3144) + 1 * 256 + 188); }

}  // namespace

// The two-cycle attack: per-instruction form through the 5-word phase table at 0x433ba0 (game
// data). Every instruction of the routine is a valid target: the named addresses above start the
// stretches, a target inside a stretch enters it there (charged from that instruction on, its
// step run as from its first one; inside the entry stretch the phase is read and dispatched
// again). Each stretch is charged in full on every arrival; the two turn loops of the tail charge
// each further pass one unit at the tail's first address. A word outside the routine is a jump
// made after the frame is given back.
void F_0013C708(lifted::Context& c) {
  StretchEntry entry;
  const auto stretch = [&](u32 from, u32 to) { entry.Charge(c, from, to); };
  Frame f(c, 96);
  const u32 matrix = f.Sp() + 16;
  const u32 m = Lo(c, kA0);
  const auto n = [&] { return R32(m + 3336); };
  const u32 obj = R32(m + 3140);
  const auto mark = [&](u32 off) { return RS16(Tuning(1988) + off); };
  i32 frame = 0;
  u32 target = 0;

entry_stretch:
  stretch(game::kAttack, game::kA);
  {
    const u32 phase = R16(m + 3296);
    frame = static_cast<i32>(PartFrame(m));
    if (phase >= 5) goto tail;
    target = R32(game::kAttackTable + 4 * phase);
    u32 at = game::kAttack;
    if (!entry.Jump(target, game::kAttack, game::kRequestFollowUp, AttackNamed, at)) {
      f.Leave();
      lifted::TailCall(c, target);
      return;
    }
    switch (at) {
      case game::kAttack: goto entry_stretch;
      case game::kA: goto section_a;
      case game::kAttackA2: goto section_a2;
      case game::kAttackA2Rest: goto section_a2_rest;
      case game::kB: goto section_b;
      case game::kAttackC: goto section_c;
      default: goto tail;
    }
  }

section_a:
  stretch(game::kA, game::kAttackA2);
  W32(m + 3340, 49);
  W16(m + 3298, 12);
  W32(m + 3336, 0);
  W8(m + 3328, static_cast<u32>(R64(m + 1952) >> 19) & 1);

section_a2:
  stretch(game::kAttackA2, game::kAttackA2Rest);
  Set(c, kA0, m);
  c.fpr[12] = Tuning(2968);
  CallFrom(c, 0x0013C77C, game::kDecelerate);

section_a2_rest:
  stretch(game::kAttackA2Rest, game::kB);
  if (RS32(m + 3300) == 0) {
    CallArgs(c, game::kAttackA2Rest + 8, game::kEquipmentAway, {m});
    CallArgs(c, game::kAttackA2Rest + 16, game::kSetUp13C350, {m, n(), 0});
    W8(m + 3329, 1);
    CallArgs(c, game::kAttackA2Rest + 24, game::kEffectReset, {m + 14080 + 128 * n()});
    CallArgs(c, game::kAttackA2Rest + 32, game::kSearch13C5A0, {m});
  }
  CallArgs(c, game::kAttackA2Rest + 40, game::kPoseMotion, {obj, R32(m + 3340), 60, 0});
  frame = 0;
  if (RS32(m + 3300) != static_cast<i32>(R16(m + 2160))) goto tail;
  CallArgs(c, game::kAttackA2Rest + 48, game::kMotionStart, {obj, R32(m + 3340), 30, 0});
  PutArgs(c, {matrix, game::kBaseMatrix});
  c.fpr[12] = R32(m + 100);
  CallFrom(c, game::kAttackA2Rest + 56, game::kRotateY);
  {
    const u32 speed = Tuning(2992);
    W32(m + 148, kFloatZero);
    W32(m + 144, generated::FloatMul(speed, generated::FloatNeg(R32(matrix + 32))));
    W16(m + 3296, 2);
    W32(m + 156, kFloatOne);
    W16(m + 3202, R16(m + 2164));
    W32(m + 152, generated::FloatMul(speed, generated::FloatNeg(R32(matrix + 40))));
  }
  if (n() == 0 && (R64(m + 1952) & 0x80000) != 0) W16(m + 3202, 0);
  goto tail;

section_b:
  stretch(game::kB, game::kAttackC);
  if (frame >= mark(42) - 1) {
    CallArgs(c, game::kB + 8, game::kSetUp13C350, {m, n(), 1});
    if (frame >= mark(42)) CallArgs(c, game::kB + 16, game::kStep, {m, n(), m + 2192});
    if (static_cast<i8>(R8(m + 3329)) != 0) {
      const bool allowed = ((R64(m + 1952) & 0x4000000) != 0 && Held(m, 1850)) || R8(m + 2866) == 1;
      if (allowed) {
        CallArgs(c, game::kB + 24, game::kShot, {m, n()});
        if (Lo(c, kV0) != 0) W8(m + 3329, 0);
      }
    }
  }
  if (frame >= mark(44)) {
    CallArgs(c, game::kB + 32, game::kLockReset, {m + 240});
    CallArgs(c, game::kB + 40, game::kSetUp13C350, {m, n(), 0});
    W16(m + 3296, 3);
    goto tail;
  }
  if (frame < mark(42) || Held(m, 1840)) goto tail;
  Set(c, kA0, m);
  c.fpr[12] = R32(m + 2996);
  CallFrom(c, game::kB + 48, game::kDecelerate);
  goto tail;

section_c:
  stretch(game::kAttackC, game::kAttackTail);
  if (!Held(m, 1840)) {
    Set(c, kA0, m);
    c.fpr[12] = Tuning(2996);
    CallFrom(c, game::kAttackC + 8, game::kDecelerate);
  }
  if (frame < 19) goto tail;
  W32(m + 156, kFloatOne);
  W32(m + 144, kFloatZero);
  W32(m + 148, kFloatZero);
  W32(m + 152, kFloatZero);
  W8(m + 3328, 0);
  if (n() == 0 && R16(m + 3298) == 11) {
    CallArgs(c, game::kAttackC + 16, game::kUseEnergy, {m, Tuning(2916)});
    if (Lo(c, kV0) != 0) {
      W32(m + 3340, 66);
      W16(m + 3296, 1);
      W32(m + 3336, 1);
      W32(m + 3300, 0);
      W16(m + 3298, 0);
      goto tail;
    }
  }
  W32(m + 3300, 0);
  W16(m + 3296, 4);

tail:
  stretch(game::kAttackTail, game::kRequestFollowUp);
  CallArgs(c, game::kAttackTail + 8, game::kPose, {m, 1, 60});
  W8(m + 3309, R8(m + 3328));
  if (R16(m + 3296) < 3) {
    CallArgs(c, game::kAttackTail + 16, game::kRequestStateBit0, {m});
    CallArgs(c, game::kAttackTail + 24, game::kRequestStateBit1, {m});
  }
  if (frame == 8) {
    PutArgs(c, {m, 10, R32(0x00429918)});
    c.fpr[12] = generated::FloatFromInt(R32(0x00429948));
    CallFrom(c, game::kAttackTail + 32, game::kSoundAt);
  }
  if (frame >= 4 && frame <= 28)
    CallArgs(c, game::kAttackTail + 40, game::kInstanceMark, {m, n(), static_cast<u32>(29 - frame)});
  if (R32(m + 304) != 0 && (R16(m + 318) & 0x2) != 0) {
    const u32 tgt = R32(m + 304);
    c.fpr[12] = generated::FloatSub(R32(tgt + 16), R32(m + 80));
    c.fpr[13] = generated::FloatSub(R32(tgt + 24), R32(m + 88));
    CallFrom(c, game::kAttackTail + 48, game::kAtan2);
    const u32 k1 = R32(0x0043da34);
    u32 want = generated::FloatAdd(c.fpr[0], k1);
    while (FloatAbove(want, R32(0x0043da34))) {
      lifted::LoopHead(c, game::kAttackTail);
      want = generated::FloatSub(want, R32(0x0043da38));
    }
    c.fpr[12] = R32(m + 100);
    c.fpr[13] = want;
    c.fpr[14] = Tuning(2928);
    CallFrom(c, game::kAttackTail + 56, game::kTurnToward);
    u32 y = c.fpr[0];
    W32(m + 100, y);
    while (FloatAbove(y, R32(0x0043da3c))) {
      lifted::LoopHead(c, game::kAttackTail);
      y = generated::FloatSub(y, R32(0x0043da40));
    }
    while (FloatAbove(R32(0x0043da44), y)) {
      lifted::LoopHead(c, game::kAttackTail);
      y = generated::FloatAdd(y, R32(0x0043da48));
    }
    W32(m + 100, y);
  }
  if (R16(m + 3296) == 4) {
    if (RS32(m + 3300) >= 121) {
      CallArgs(c, game::kAttackTail + 64, game::kToState12, {m});
    } else {
      CallArgs(c, game::kAttackTail + 72, game::kMotionDone, {obj, R32(m + 3340)});
      if (Lo(c, kV0) != 0) CallArgs(c, game::kAttackTail + 80, game::kToState12, {m});
    }
  }
}

// The follow-up request of the two-cycle attack: +3298 = 11; v0 = 11.
void F_0013CC20(lifted::Context& c) {
  W16(Lo(c, kA0) + 3298, 11);
  Set(c, kV0, 11);
}

// Holds motion 0 (500 blend frames); input transitions held off for the first 8 frames, state 0
// from frame 40 on. v0 = 1 (v1 = the first-8-frames test) while it runs.
void F_0013CC30(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  {
    Frame f(c, 16);
    StartMotion(c, game::kHold0 + 8, m, 0, 500, 0);
    const bool early = RS32(m + 3300) < 8;
    if (early) W8(m + 3309, 0);
    if (RS32(m + 3300) < 40) {
      Set(c, lifted::kV1, early ? 1 : 0);
      Set(c, kV0, 1);
      return;
    }
  }
  Set(c, kA0, m);
  lifted::TailCall(c, 0x0013D848);
}

// ============================================================================================
// Homing lunge attack state
// ============================================================================================

namespace {

// The lunge's phase table and the addresses it may name: the entry stretch, the five phases'
// steps and the common tail; the routine's code ends at 0x13d2d4.
constexpr u32 kLungeVx = 0x003c7ec0, kLungeVz = 0x003c7ec8;

bool LungeNamed(u32 t) {
  switch (t) {
    case game::kLunge:
    case game::kLunge0:
    case game::kLunge1:
    case game::kLunge2:
    case game::kLunge3:
    case game::kLunge4:
    case game::kLungeTail:
      return true;
    default:
      return false;
  }
}

// The work value at a limited to -max..max (strict tests).
void LimitWork(u32 a, u32 max) {
  const u32 v = R32(a);
  if (FloatAbove(v, max)) {
    W32(a, max);
  } else if (FloatAbove(generated::FloatNeg(max), v)) {
    W32(a, generated::FloatNeg(max));
  }
}

}  // namespace

// The homing lunge: per-instruction form through the 5-word phase table at 0x433bc0 (game data),
// written as the two-cycle attack is: every instruction of the routine a valid target, the named
// addresses above starting the stretches, each stretch charged in full on every arrival, the
// wanted-yaw loop charging each further pass one unit at the tail's first address, a word outside
// the routine a jump made after the frame is given back.
void F_0013CC90(lifted::Context& c) {
  StretchEntry entry;
  const auto stretch = [&](u32 from, u32 to) { entry.Charge(c, from, to); };
  Frame f(c, 112);
  const u32 va = f.Sp() + 16, vb = f.Sp() + 32, vc = f.Sp() + 48, vd = f.Sp() + 64;
  const u32 m = Lo(c, kA0);
  const auto n = [&] { return R32(m + 3336); };
  const u32 obj = R32(m + 3140);
  const auto mark = [&](u32 off) { return RS16(Tuning(1988) + off); };
  i32 frame = 0;
  u32 target = 0;

entry_stretch:
  stretch(game::kLunge, game::kLunge0);
  CallArgs(c, game::kLunge + 8, game::kPose, {m, 1, 60});
  {
    frame = static_cast<i32>(PartFrame(m));
    const u32 phase = R16(m + 3296);
    if (phase >= 5) goto tail;
    target = R32(game::kLungeTable + 4 * phase);
    u32 at = game::kLunge;
    if (!entry.Jump(target, game::kLunge, game::kLungeEnd, LungeNamed, at)) {
      f.Leave();
      lifted::TailCall(c, target);
      return;
    }
    switch (at) {
      case game::kLunge: goto entry_stretch;
      case game::kLunge0: goto phase0;
      case game::kLunge1: goto phase1;
      case game::kLunge2: goto phase2;
      case game::kLunge3: goto phase3;
      case game::kLunge4: goto phase4;
      default: goto tail;
    }
  }

phase0:
  stretch(game::kLunge0, game::kLunge1);
  W32(m + 3340, 50);
  W16(m + 3298, 8);
  W16(m + 3296, 1);
  W8(m + 3328, static_cast<u32>(R64(m + 1952) >> 19) & 1);
  W32(m + 3336, 0);

phase1:
  stretch(game::kLunge1, game::kLunge2);
  frame = 0;
  if (RS32(m + 3300) == 0) {
    CallArgs(c, game::kLunge1 + 8, game::kEquipmentAway, {m});
    CallArgs(c, game::kLunge1 + 16, game::kSetUp13C350, {m, n(), 0});
    W8(m + 3329, 1);
    CallArgs(c, game::kLunge1 + 24, game::kEffectReset, {m + 14080 + 128 * n()});
    CallArgs(c, game::kLunge1 + 32, game::kSearch13C5A0, {m});
  }
  CallArgs(c, game::kLunge1 + 40, game::kPoseMotion, {obj, R32(m + 3340), 60, 0});
  if (RS32(m + 3300) != static_cast<i32>(R16(m + 2162))) goto tail;
  CallArgs(c, game::kLunge1 + 48, game::kMotionStart, {obj, R32(m + 3340), 30, 0});
  W16(m + 3296, 2);
  W16(m + 3202, R16(m + 2164));
  if (n() == 0 && (R64(m + 1952) & 0x80000) != 0) W16(m + 3202, 0);
  goto tail;

phase2:
  stretch(game::kLunge2, game::kLunge3);
  if (frame >= mark(46) - 1) {
    CallArgs(c, game::kLunge2 + 8, game::kSetUp13C350, {m, n(), 1});
    if (frame >= mark(46)) {
      CallArgs(c, game::kLunge2 + 16, game::kStep, {m, n(), m + 2200});
      if (static_cast<i8>(R8(m + 3329)) != 0 && R8(m + 2866) == 1) {
        CallArgs(c, game::kLunge2 + 24, game::kShot, {m, n()});
        if (Lo(c, kV0) != 0) W8(m + 3329, 0);
      }
    }
  }
  if (frame >= mark(48)) {
    CallArgs(c, game::kLunge2 + 32, game::kLockReset, {m + 240});
    CallArgs(c, game::kLunge2 + 40, game::kSetUp13C350, {m, n(), 0});
    W16(m + 3296, 3);
  }
  goto tail;

phase3:
  stretch(game::kLunge3, game::kLunge4);
  if (frame < 19) goto tail;
  W8(m + 3328, 0);
  if (n() == 0 && R16(m + 3298) == 13) {
    CallArgs(c, game::kLunge3 + 8, game::kUseEnergy, {m, Tuning(2916)});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, game::kLunge3 + 16, game::kPoseMotion, {obj, 0, 60, 0});
      W32(m + 3340, 67);
      W16(m + 3296, 1);
      W16(m + 3298, 8);
      W32(m + 3336, 1);
      W32(m + 3300, 0);
      goto tail;
    }
  }
  W16(m + 3296, 4);
  goto tail;

phase4:
  stretch(game::kLunge4, game::kLungeTail);
  CallArgs(c, game::kLunge4 + 8, game::kMotionDone, {obj, R32(m + 3340)});
  if (Lo(c, kV0) != 0) ToState(c, game::kLunge4 + 16, m, 8);

tail:
  stretch(game::kLungeTail, game::kLungeEnd);
  W8(m + 3309, R8(m + 3328));
  if (frame == 8) {
    PutArgs(c, {m, 10, R32(0x00429918)});
    c.fpr[12] = generated::FloatFromInt(R32(0x00429948));
    CallFrom(c, game::kLungeTail + 8, game::kSoundAt);
  }
  if (frame >= 4 && frame <= 28)
    CallArgs(c, game::kLungeTail + 16, game::kInstanceMark, {m, n(), static_cast<u32>(29 - frame)});
  if (R32(m + 304) != 0 && (R16(m + 318) & 0x2) != 0) {
    const u32 tgt = R32(m + 304);
    StoreQuad(va, LoadQuad(m + 80));
    W32(va + 4, generated::FloatSub(R32(va + 4), generated::FloatMul(kFloatHalf, R32(m + 3120))));
    StoreQuad(vb, LoadQuad(tgt + 16));
    W32(vb + 4, generated::FloatSub(R32(vb + 4), generated::FloatAdd(R32(0x004290bc),
                                                                     generated::FloatMul(kFloatHalf, R32(tgt + 216)))));
    CallArgs(c, game::kLungeTail + 24, game::kVectorSub, {vc, vb, m + 352});
    PutArgs(c, {vd, 0, vb, vc, va, 5});
    c.fpr[12] = Tuning(2988);
    CallFrom(c, game::kLungeTail + 32, game::kMeetingPoint);
    CallArgs(c, game::kLungeTail + 40, game::kCopyQuadword, {m + 352, vb});
    c.fpr[12] = generated::FloatSub(R32(vd), R32(m + 80));
    c.fpr[13] = generated::FloatSub(R32(vd + 8), R32(m + 88));
    CallFrom(c, game::kLungeTail + 48, game::kAtan2);
    const u32 theta = c.fpr[0];
    u32 want = generated::FloatAdd(theta, R32(0x0043da4c));
    while (FloatAbove(want, R32(0x0043da4c))) {
      lifted::LoopHead(c, game::kLungeTail);
      want = generated::FloatSub(want, R32(0x0043da50));
    }
    c.fpr[12] = R32(m + 100);
    c.fpr[13] = want;
    c.fpr[14] = Tuning(2928);
    CallFrom(c, game::kLungeTail + 56, game::kTurnToward);
    W32(m + 100, c.fpr[0]);
    c.fpr[12] = theta;
    CallFrom(c, game::kLungeTail + 64, game::kSine);
    const u32 sine = c.fpr[0];
    c.fpr[12] = theta;
    CallFrom(c, game::kLungeTail + 72, game::kCos);
    const u32 cosine = c.fpr[0];
    const u32 d = generated::FloatMul(R32(0x0043da54), generated::FloatAdd(R32(m + 3124), R32(tgt + 212)));
    W32(vd, generated::FloatSub(R32(vd), generated::FloatMul(d, sine)));
    W32(vd + 8, generated::FloatSub(R32(vd + 8), generated::FloatMul(d, cosine)));
    W32(kLungeVx, generated::FloatSub(R32(vd), R32(m + 80)));
    W32(kLungeVz, generated::FloatSub(R32(vd + 8), R32(m + 88)));
    LimitWork(kLungeVx, Tuning(2988));
    LimitWork(kLungeVz, Tuning(2988));
    W32(m + 144, R32(kLungeVx));
    W32(m + 152, R32(kLungeVz));
    const u32 dy = generated::FloatSub(R32(vd + 4), R32(va + 4));
    const u32 fall = generated::FloatMul(0xC0800000, Tuning(2976));
    if (FloatAbove(dy, Tuning(2952))) {
      Set(c, kA0, m);
      c.fpr[12] = Tuning(2952);
      c.fpr[13] = FloatAbove(dy, Tuning(2948)) ? Tuning(2948) : dy;
      CallFrom(c, game::kLungeTail + 80, game::kVerticalToward);
    } else if (FloatAbove(fall, dy)) {
      Set(c, kA0, m + 148);
      c.fpr[12] = fall;
      c.fpr[13] = generated::FloatNeg(Tuning(2980));
      CallFrom(c, game::kLungeTail + 88, game::kStepDown);
    } else {
      W32(m + 148, dy);
    }
    return;
  }
  if ((R16(m + 16) & 0x4) == 0 && RS16(m + 234) <= 0 && Held(m, 1850)) {
    CallArgs(c, game::kLungeTail + 96, game::kRequestStateBit0, {m});
    CallArgs(c, game::kLungeTail + 104, game::kRequestStateBit1, {m});
    Set(c, kA0, m + 148);
    c.fpr[12] = generated::FloatNeg(Tuning(2976));
    c.fpr[13] = generated::FloatNeg(Tuning(2980));
    CallFrom(c, game::kLungeTail + 112, game::kStepDown);
  } else {
    Set(c, kA0, m);
    c.fpr[12] = Tuning(2952);
    c.fpr[13] = Tuning(2948);
    CallFrom(c, game::kLungeTail + 120, game::kVerticalToward);
  }
  Set(c, kA0, m);
  c.fpr[12] = generated::FloatMul(0x3E800000, Tuning(2984));
  CallFrom(c, game::kLungeTail + 128, game::kDecelerate);
}

// The follow-up request of the lunge: +3298 = 13; v0 = 13.
void F_0013D2D8(lifted::Context& c) {
  W16(Lo(c, kA0) + 3298, 13);
  Set(c, kV0, 13);
}

// ============================================================================================
// Motion, turning and movement states
// ============================================================================================

// Motion 38 with its own blends for parts 3, 1 and 22; state 0 once channel 0 has finished.
void F_0013D2E8(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D2E8;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  Decelerate(c, kEntry + 8, m);
  Turn(c, kEntry + 16, m, 2924, 2928);
  OrHalf(m + 26, 0x1);
  if (RS32(m + 3300) > 0) {
    StartMotion(c, kEntry + 24, m, 38, BlendEntry(12), 0);
    const u32 parts = R32(m + 3144);
    W32(parts + 3 * 256 + 196, BlendEntry(14));
    W32(parts + 1 * 256 + 196, BlendEntry(16));
    W32(parts + 22 * 256 + 196, BlendEntry(18));
  }
  if (ChannelDone(c, kEntry + 32, m)) ToState(c, kEntry + 40, m, 0);
}

// The pad vibration, then motion 51; state 0 once it has finished. Input transitions held off.
void F_0013D3A0(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D3A0;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  Decelerate(c, kEntry + 8, m);
  u32 phase = R16(m + 3296);
  W8(m + 3309, 0);
  OrHalf(m + 26, 0x1);
  if (phase == 0) {
    const u32 level = generated::IntFromFloat(R32(0x004290ac)) & 0xff;
    const u32 length = static_cast<u32>(static_cast<i16>(generated::IntFromFloat(R32(0x004290b0)) & 0xffff));
    CallArgs(c, kEntry + 16, game::kVibrate, {m, level, length});
    phase = 1;
    W16(m + 3296, phase);
  }
  if (phase == 1) {
    StartMotion(c, kEntry + 24, m, 51, BlendEntry(20), 0);
    if (Lo(c, kV0) != 0) W16(m + 3296, phase + 1);
  } else if (phase == 2) {
    CallArgs(c, kEntry + 32, game::kMotionDone, {R32(m + 3140), 51});
    if (Lo(c, kV0) != 0) ToState(c, kEntry + 40, m, 0);
  }
}

// Turning in place through motion 75, then holding; no end of its own.
void F_0013D4B0(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D4B0;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  Turn(c, kEntry + 8, m, 2932, 2936);
  if (Lo(c, kV0) != 0) OrHalf(m + 26, 0x4);
  Decelerate(c, kEntry + 16, m);
  if (R16(m + 3296) == 0) {
    CallArgs(c, kEntry + 24, 0x0013D528, {m});
    if (Lo(c, kV0) != 0) W16(m + 3296, R16(m + 3296) + 1);
  }
}

// Motion 75 on channel 0 (30 blend frames, no loop); v0 = non-zero once it has finished.
void F_0013D528(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D528;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  StartMotion(c, kEntry + 8, m, 75, 30, 0);
  CallArgs(c, kEntry + 16, game::kChannel0Finished, {R32(m + 3140)});
}

// Turning, the follow-on motion once, then state 0 when channel 0 has finished.
void F_0013D568(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D568;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  Turn(c, kEntry + 8, m, 2924, 2928);
  const u32 phase = R16(m + 3296);
  if (phase == 0) {
    CallArgs(c, kEntry + 16, 0x0013D5E0, {m});
    W16(m + 3296, phase + 1);
  } else if (ChannelDone(c, kEntry + 24, m)) {
    ToState(c, kEntry + 32, m, 0);
  }
}

// The follow-on motion of the one that part 1 shows (58 -> 59, 75 -> 76, 56 -> 57, else 0).
void F_0013D5E0(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D5E0;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 shown = R8(R32(R32(m + 3140) + 160) + 256 + 185);
  const u32 next = shown == 58 ? 59 : shown == 75 ? 76 : shown == 56 ? 57 : 0;
  StartMotion(c, kEntry + 8, m, next, 30, 0);
}

// Movement in the input direction a1: the direction's motion, acceleration along its entry
// turned by the yaw, and the vertical speed.
void F_0013D650(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D650;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 d = Lo(c, kA1);
  u32 accel;
  if (R16(m + 3296) == 0) {
    W16(m + 3296, 1);
    accel = Tuning(3000);
  } else {
    accel = Tuning(3004);
  }
  Turn(c, kEntry + 8, m, 2924, 2928);
  StartMotion(c, kEntry + 16, m, R16(0x003c7ed0 + 2 * d), 300, 1);
  Set(c, kA0, m);
  Set(c, kA1, R16(0x003c7ee8 + 2 * d));
  c.fpr[12] = accel;
  c.fpr[13] = Tuning(3008);
  CallFrom(c, kEntry + 24, game::kAccelerate);
  if ((R16(m + 180) & R16(m + 1850)) != 0) {
    Set(c, kA0, m + 148);
    c.fpr[12] = generated::FloatNeg(Tuning(2976));
    c.fpr[13] = generated::FloatNeg(Tuning(2980));
    CallFrom(c, kEntry + 32, game::kStepDown);
  } else {
    Set(c, kA0, m);
    c.fpr[12] = Tuning(2952);
    c.fpr[13] = Tuning(2948);
    CallFrom(c, kEntry + 40, game::kVerticalToward);
  }
}

// Sets the per-frame flag 0x2 (F_00143950); v0 = 1.
void F_0013D750(lifted::Context& c) {
  Frame f(c, 16);
  CallFrom(c, 0x0013D750 + 8, game::kRequestStateBit1);
  Set(c, kV0, 1);
}

void F_0013D770(lifted::Context& c) { Set(c, kV0, 1); }

// Timed hold: counts +3304 down; state 0 once it drops below 0, else input transitions held off
// and v0 = the count.
void F_0013D778(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D778;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  Decelerate(c, kEntry + 8, m);
  const i32 left = RS32(m + 3304) - 1;
  W32(m + 3304, static_cast<u32>(left));
  if (left < 0) {
    ToState(c, kEntry + 16, m, 0);
    return;
  }
  W8(m + 3309, 0);
  Set(c, kV0, static_cast<u32>(left));
}

// ============================================================================================
// Action-state step and transition routines
// ============================================================================================

// Timed braking: brakes by a quarter of +2984, counts +3304 down; state 8 once it drops below 0,
// else input transitions held off.
void F_0013D7D0(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  Set(c, kA0, m);
  c.fpr[12] = generated::FloatMul(0x3E800000, Tuning(2984));
  CallFrom(c, game::kTimedBrake + 8, game::kDecelerate);
  const i32 left = RS32(m + 3304) - 1;
  W32(m + 3304, static_cast<u32>(left));
  if (left < 0) {
    ToState(c, game::kTimedBrake + 16, m, 8);
    return;
  }
  W8(m + 3309, 0);
}

// Brakes by +2968 of the current machine.
void F_0013D838(lifted::Context& c) {
  c.fpr[12] = Tuning(2968);
  lifted::TailCall(c, game::kDecelerate);
}

void F_0013D848(lifted::Context& c) {
  Set(c, kA1, 0);
  lifted::TailCall(c, game::kEnterState);
}

// Puts the equipment away, then state 2.
void F_0013D850(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  CallArgs(c, game::kPutAwayToState2 + 8, game::kEquipmentAway, {m});
  ToState(c, game::kPutAwayToState2 + 16, m, 2);
}

// Stops sound channel 4 (timed release), then brings the equipment out.
void F_0013D880(lifted::Context& c) {
  constexpr u32 kEntry = 0x0013D880;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  CallArgs(c, kEntry + 8, game::kChannelStop, {m, 4, 1});
  CallArgs(c, kEntry + 16, game::kEquipmentOut, {m});
}

// Leave routine: motion 0 on the object +3168; the equipment back out unless state 12 is entered.
void F_0013D8B0(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 next = Lo(c, kA1);
  CallArgs(c, game::kLeave13D8B0 + 8, game::kPose, {m, 0, 120});
  if (next == 12) return;
  CallArgs(c, game::kLeave13D8B0 + 16, game::kEquipmentOut, {m});
}

void F_0013D908(lifted::Context& c) { lifted::TailCall(c, game::kEquipmentOut); }

// Destruction: actions reset, motion 48 (from its record's start frame in states 14, 15 and in
// state 2 for kind 3, else from frame 0), then state 19.
void F_0013D910(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  CallArgs(c, game::kDestroyed + 8, game::kActionReset, {m, 0});
  const u32 n = R16(m + 12);
  const u32 obj = R32(m + 3140);
  if (n == 14 || n == 15 || (n == 2 && R8(m + 1952) == 3)) {
    CallArgs(c, game::kDestroyed + 16, game::kMotionFromRecord, {obj, 48, 600});
  } else {
    CallArgs(c, game::kDestroyed + 24, game::kMotionStart, {obj, 48, 180, 0});
  }
  ToState(c, game::kDestroyed + 32, m, 19);
}

void F_0013D998(lifted::Context& c) {
  Set(c, kA1, 3);
  lifted::TailCall(c, game::kEnterState);
}

void F_0013D9A0(lifted::Context& c) {
  Set(c, kA1, 4);
  lifted::TailCall(c, game::kEnterState);
}

// Landing into state 9: sound 5 by the fall speed when high enough above the ground, the
// horizontal velocity scaled after a fast fall.
void F_0013D9A8(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  if (FloatAbove(generated::FloatAdd(R32(m + 84), R32(0x0043da58)), R32(m + 172))) {
    const u32 q = generated::FloatDiv(generated::FloatMul(0x40000000, R32(m + 148)), Tuning(2948));
    const u32 level = generated::IntFromFloat(generated::FloatMul(generated::FloatFromInt(R32(0x0042991c)), q));
    PutArgs(c, {m, 5, level});
    c.fpr[12] = generated::FloatFromInt(R32(0x0042994c));
    CallFrom(c, game::kLand9 + 8, game::kSoundAt);
  }
  if (FloatAbove(R32(m + 148), generated::FloatDiv(Tuning(2948), 0x40400000))) {
    const u32 k = R32(0x0043da5c);
    W32(m + 144, generated::FloatMul(k, R32(m + 144)));
    W32(m + 152, generated::FloatMul(k, R32(m + 152)));
  }
  ToState(c, game::kLand9 + 16, m, 9);
}

// Landing into state 10: the horizontal velocity scaled, sound 4 when high enough above the
// ground.
void F_0013DA80(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 k = R32(0x0043da64);
  W32(m + 144, generated::FloatMul(k, R32(m + 144)));
  W32(m + 152, generated::FloatMul(k, R32(m + 152)));
  if (FloatAbove(generated::FloatAdd(R32(m + 84), R32(0x0043da60)), R32(m + 172))) {
    PutArgs(c, {m, 4, R32(0x00429920)});
    c.fpr[12] = generated::FloatFromInt(R32(0x00429950));
    CallFrom(c, game::kLand10 + 8, game::kSoundAt);
  }
  ToState(c, game::kLand10 + 16, m, 10);
}

// ============================================================================================
// Action-state entry and transition routines
// ============================================================================================

// State 7 when no move action is held and the kind's flag word allows it; v0 = 1 then, else 0.
void F_0013DAF8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 moves = R16(m + 1840) | R16(m + 1842) | R16(m + 1856) | R16(m + 1858);
  if ((R16(m + 180) & moves) != 0 || (R64(m + 1952) & 0x10000) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame f(c, 16);
  ToState(c, game::kEnterState7 + 8, m, 7);
  Set(c, kV0, 1);
}

// State 0 while energy use is blocked, else state 5 when part 22's motion has an entry in the
// lookup, state 0 when not.
void F_0013DB68(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  u32 state = 0;
  if ((R16(m + 16) & 0x4) == 0 && RS16(m + 234) <= 0) {
    Frame f(c, 16);
    CallArgs(c, game::kState0or5 + 8, game::kLookup13DBD0, {m});
    state = Lo(c, kV0) != 0 ? 5 : 0;
  }
  PutArgs(c, {m, state});
  lifted::TailCall(c, game::kEnterState);
}

// The lookup by the motion of model part 22 (1..16), through the 16-word table at 0x433be0
// (game data) into the routine's own return points. Per-instruction form: the first 12
// instructions (0x13dbd0 up to 0x13dc00) are one stretch, each return point a pair of
// instructions (the return and the load of v0 in its delay slot); any instruction of the routine
// is a valid target. A target inside the first stretch runs the lookup again, charged from that
// instruction on; a target at the second instruction of a pair loads that pair's value and goes
// on through the next pair; the last pair's second instruction goes on into F_0013DC48. A word
// outside the routine is a tail jump. A motion number outside 1..16 charges the first stretch
// and the return-0 pair.
void F_0013DBD0(lifted::Context& c) {
  constexpr u32 kInstructions = 30;
  constexpr u32 kReturns = 0x0013DC00;
  // The value that return pair k loads in its delay slot (an immediate of the routine's code).
  const auto value = [](u32 k) -> u32 {
    switch (k) {
      case 0: return 17;
      case 1: return 19;
      case 2: return 20;
      case 3: return 21;
      case 4: return 22;
      case 5: return 18;
      case 6: return 23;
      case 7: return 24;
      default: return 0;
    }
  };
  StretchEntry entry;
  const u32 m = Lo(c, kA0);
  u32 target = game::kLookup13DBD0;
  for (;;) {
    entry.Charge(c, game::kLookup13DBD0, kReturns);
    const u32 n = R8(R32(m + 3144) + 22 * 256 + 185) - 1;
    if (n >= 16) {
      target = kReturns + 8 * 8;
      break;
    }
    target = R32(game::kMotionCaseTable + 4 * n);
    if (lifted::EntryIndex(target, game::kLookup13DBD0) >= kInstructions) {
      lifted::TailCall(c, target);
      return;
    }
    if (target >= kReturns) break;
    entry.Enter(target);
  }
  u32 k = (target - kReturns) / 8;
  if ((target - kReturns) % 8 != 0) {
    lifted::ChargeStretch(c, target, 1);
    Set(c, kV0, value(k));
    if (k == 8) {
      lifted::TailCall(c, game::kEnterState11);
      return;
    }
    ++k;
  }
  lifted::ChargeStretch(c, kReturns + 8 * k, 2);
  Set(c, kV0, value(k));
}

// Paid entry into state 11: energy +2916 and heat +2072 of the current machine, a running
// state-16 action ended; v0 = 1, or 0 when the energy may not be spent.
void F_0013DC48(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  CallArgs(c, game::kEnterState11 + 8, game::kUseEnergy, {m, Tuning(2916)});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, game::kEnterState11 + 16, game::kActionEnd, {m});
  Set(c, kA0, m);
  c.fpr[12] = generated::FloatFromInt(R16(R32(game::kCurrentMachine) + 2072));
  CallFrom(c, game::kEnterState11 + 24, game::kAddHeat);
  ToState(c, game::kEnterState11 + 32, m, 11);
  Set(c, kV0, 1);
}

// Entry into state 17 with the horizontal velocity of the vector a2, motion a1 and a3 frames.
void F_0013DE58(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 motion = Lo(c, kA1);
  const u32 v = Lo(c, kA2);
  const u32 frames = Lo(c, kA3);
  W32(m + 148, kFloatZero);
  W32(m + 144, R32(v));
  W32(m + 152, R32(v + 8));
  Set(c, kA0, m);
  c.fpr[12] = R32(0x0043da68);
  CallFrom(c, game::kHeavy + 8, game::kDecelerate);
  StartMotion(c, game::kHeavy + 16, m, motion, BlendEntry(22), 0);
  ToState(c, game::kHeavy + 24, m, 17);
  W32(m + 3304, frames);
}

// Entry into state 18 with motion a1 and a2 frames.
void F_0013DED8(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 motion = Lo(c, kA1);
  const u32 frames = Lo(c, kA2);
  StartMotion(c, game::kEnterState18 + 8, m, motion, BlendEntry(24), 0);
  ToState(c, game::kEnterState18 + 16, m, 18);
  W32(m + 3304, frames);
}

// ============================================================================================
// Action end and part action
// ============================================================================================

// Part action: started (parts 13..16 on channel mask 8 with motion 61, sound 19 on channel 3)
// when allowed and paid for, or stopped when it runs.
void F_0013DCB0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if (R8(m + 25) == 1) {
    Set(c, kA0, m);
    lifted::TailCall(c, game::kEndPartAction);
    return;
  }
  if ((R16(m + 16) & 0x4) != 0 || RS16(m + 234) > 0) return;
  if (static_cast<i32>(Tuning(2916)) >= RS32(m + 8)) return;
  {
    Frame f(c, 16);
    PutArgs(c, {m, 3, 19, R32(0x00429988), 0});
    c.fpr[12] = generated::FloatFromInt(R32(0x0042998c));
    CallFrom(c, game::kPartAction + 8, game::kChannelSound);
    W8(m + 25, 1);
    for (u32 part = 13; part <= 16; ++part)
      CallArgs(c, game::kPartAction + 16, game::kPartMask, {R32(m + 3140), part, 8});
  }
  PutArgs(c, {R32(m + 3140), 8, 61, 60, 0});
  lifted::TailCall(c, game::kMaskMotion);
}

// Stops the part action: parts 13..16 back on mask 9 following part 1's motion; sound channel 3
// stopped in every case (v0 as that returns).
void F_0013DDC0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if (R8(m + 25) != 0) {
    Frame f(c, 16);
    W8(m + 25, 0);
    for (u32 part = 13; part <= 16; ++part)
      CallArgs(c, game::kEndPartAction + 8, game::kPartMask, {R32(m + 3140), part, 9});
    CallArgs(c, game::kEndPartAction + 16, game::kHandBack, {m, 1, 8, 60});
  }
  PutArgs(c, {m, 3, 1});
  lifted::TailCall(c, game::kChannelStop);
}

void F_0013DE50(lifted::Context& c) {
  Set(c, kA1, 12);
  lifted::TailCall(c, game::kEnterState);
}

// Ends the state-16 action (state 6 above the ground, else 8), then in every state stops sound
// channel 2, sets the phase triple +208 to 4, 0, 0 and releases the scene objects +224, +228.
void F_0013DF30(lifted::Context& c) {
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  if (R16(m + 12) == 16) {
    const u32 h = generated::FloatAdd(R32(m + 84), R32(0x0043da6c));
    ToState(c, game::kActionEnd + 8, m, FloatAbove(h, R32(m + 172)) ? 6 : 8);
  }
  CallArgs(c, game::kActionEnd + 16, game::kChannelStop, {m, 2, 1});
  CallArgs(c, game::kActionEnd + 24, game::kTriple, {m + 208, 4});
  CallArgs(c, game::kActionEnd + 32, game::kRelease, {R32(m + 224)});
  W32(m + 224, 0);
  CallArgs(c, game::kActionEnd + 40, game::kRelease, {R32(m + 228)});
  W32(m + 228, 0);
}

// State 11 (F_0013DC48) when the ground lies less than the margin below the machine, else
// state 13 (F_0013C290).
void F_0013DFD0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 d = generated::FloatSub(R32(m + 172), R32(m + 84));
  lifted::TailCall(c, FloatAbove(R32(0x0043da70), d) ? game::kEnterState11 : game::kEnterState13);
}

// Kind 0 only: per-frame flag 0x4; v0 = the kind when non-zero, else the new flags.
void F_0013E000(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 kind = R8(m + 1952);
  if (kind != 0) {
    Set(c, kV0, kind);
    return;
  }
  OrHalf(m + 22, 0x4);
  Set(c, kV0, R16(m + 22));
}

// ============================================================================================
// Model object event routine and registered-object list
// ============================================================================================

// The event routine of a machine's model object a0 (owner in its word +136): event 1 registers
// the object a2 (the first of the variable arguments), event 2 raises flag 0x20 of the owner's
// +16 (v0 = the new flags); any other event v0 = 2.
void F_0013E020(lifted::Context& c) {
  const u32 m = R32(Lo(c, kA0) + 136);
  const u32 event = Lo(c, kA1);
  if (event == 2) {
    OrHalf(m + 16, 0x20);
    Set(c, kV0, R16(m + 16));
    return;
  }
  if (event != 1) {
    Set(c, kV0, 2);
    return;
  }
  Frame f(c, 16);
  CallArgs(c, game::kEvent + 8, 0x0013E088, {m, Lo(c, kA2)});
}

// Registers the object a1 with its serial (u16 +30) in the first of the 16 entries at +14336
// that is free or holds it with that serial; later entries holding it with that serial are freed.
// v0 = 0.
void F_0013E088(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 obj = Lo(c, kA1);
  const u32 serial = R16(obj + 30);
  bool found = false;
  for (u32 i = 0; i < 16; ++i) {
    const u32 e = m + 14336 + 8 * i;
    if (found) {
      if (R32(e) == obj && R16(e + 4) == serial) W32(e, 0);
      continue;
    }
    if (R32(e) == 0) {
      W32(e, obj);
      W16(e + 4, serial);
    }
    if (R32(e) == obj) found = R16(e + 4) == serial;
  }
  Set(c, kV0, 0);
}

// ============================================================================================
// Orientation, mount and model matrices
// ============================================================================================

namespace {


// The soft-double comparison: v0 < 0 when a is below b.
bool DoubleBelow(Context& c, u32 site, u64 a, u64 b) {
  c.gpr[kA0] = a;
  c.gpr[lifted::kA1] = b;
  CallFrom(c, site, game::kCompare);
  return SLo(c, kV0) < 0;
}

}  // namespace

// The rotation matrix at a0 for the direction at a1: z axis = the direction, y axis = the
// reference vector with the direction's share taken off and normalised (or (0, 0, -+1) when the
// two are parallel), x axis = y cross z; the base matrix's translation.
void F_0013E118(lifted::Context& c) {
  Frame f(c, 32);
  const u32 t = f.Sp();  // the scaled direction
  const u32 m = Lo(c, kA0);
  const u32 d = Lo(c, kA1);
  CallArgs(c, game::kOrient + 8, game::kMatrixCopy, {m, game::kBaseMatrix});
  CallArgs(c, game::kOrient + 16, game::kCopyQuadword, {m + 32, d});
  const u32 e =
      FloatAdd(FloatAdd(FloatMul(R32(d + 4), R32(game::kReference + 4)), FloatMul(R32(d), R32(game::kReference))),
               FloatMul(R32(d + 8), R32(game::kReference + 8)));
  c.fpr[12] = e;
  CallFrom(c, game::kOrient + 24, game::kToDouble);
  u64 a = c.gpr[kV0];
  if (DoubleBelow(c, game::kOrient + 32, a, 0)) {
    c.gpr[kA0] = 0;
    c.gpr[kA1] = a;
    CallFrom(c, game::kOrient + 40, game::kDoubleSub);
    a = c.gpr[kV0];
  }
  if (DoubleBelow(c, game::kOrient + 48, a, R64(game::kParallel))) {
    Set(c, kA0, t);
    Set(c, kA1, d);
    c.fpr[12] = e;
    CallFrom(c, game::kOrient + 56, game::kScale);
    CallArgs(c, game::kOrient + 64, game::kVectorSub, {m + 16, game::kReference, t});
    CallArgs(c, game::kOrient + 72, game::kNorm, {m + 16, m + 16});
  } else {
    W32(m + 28, kFloatZero);
    W32(m + 24, generated::FloatValue(e) < 0.0f ? kFloatOne : kFloatMinusOne);
    W32(m + 16, kFloatZero);
    W32(m + 20, kFloatZero);
  }
  CallArgs(c, game::kOrient + 80, game::kCross, {m, m + 16, m + 32});
}

// Places the mount at a0 at marker f12 of the model object a1: parent = the part that holds the
// marker, frame = the orientation from the marker's reversed vector, position = the marker point;
// v0 = 1. A missing model or marker with the fallback flag a2 gives the base matrix as frame.
void F_0013E278(lifted::Context& c) {
  Frame f(c, 48);
  const u32 point = f.Sp(), vector = f.Sp() + 16;
  const u32 p = Lo(c, kA0), g = Lo(c, kA1), fallback = Lo(c, kA2);
  const u32 marker = c.fpr[12];
  if (g == 0) {
    if (fallback != 0) {
      W32(p + 64, game::kBaseMatrix);
      CallArgs(c, game::kFindMount + 8, game::kMatrixCopy, {p, game::kBaseMatrix});
    }
    Set(c, kV0, 0);
    return;
  }
  PutArgs(c, {point, vector, g});
  c.fpr[12] = marker;
  c.fpr[13] = kFloatZero;
  c.fpr[14] = kFloatZero;
  CallFrom(c, game::kFindMount + 16, game::kFindMarker);
  const i32 n = SLo(c, kV0);
  if (n >= 0) {
    W32(p + 64, R32(g + 160) + 256 * static_cast<u32>(n) + 64);
    PutArgs(c, {vector, vector});
    c.fpr[12] = kFloatMinusOne;
    CallFrom(c, game::kFindMount + 24, game::kScale);
    CallArgs(c, game::kFindMount + 32, game::kOrient, {p, vector});
    CallArgs(c, game::kFindMount + 40, game::kCopyQuadword, {p + 48, point});
    Set(c, kV0, 1);
    return;
  }
  if (fallback != 0) {
    W32(p + 64, R32(g + 160) + 64);
    CallArgs(c, game::kFindMount + 48, game::kMatrixCopy, {p, game::kBaseMatrix});
  }
  Set(c, kV0, 0);
}

// The result matrix a0 = the base matrix turned about x by f12 and about y by f13, then the
// matrix a1.
void F_0013E370(lifted::Context& c) {
  Frame f(c, 80);
  const u32 t = f.Sp();
  const u32 result = Lo(c, kA0), matrix = Lo(c, kA1), yaw = c.fpr[13];
  CallArgs(c, game::kTwoAngles + 8, game::kRotateX, {t, game::kBaseMatrix});
  PutArgs(c, {t, t});
  c.fpr[12] = yaw;
  CallFrom(c, game::kTwoAngles + 16, game::kRotateY);
  CallArgs(c, game::kTwoAngles + 24, game::kProduct, {result, matrix, t});
}

namespace {

// One mount of the machine h placed on a model (fallback flag 1); v0 as the placement answers.
bool PlaceMount(Context& c, u32 site, u32 h, u32 mount, u32 model, u32 marker_bits) {
  PutArgs(c, {h + 3504 + 80 * mount, model, 1});
  c.fpr[12] = marker_bits;
  CallFrom(c, site, game::kFindMount);
  return Lo(c, kV0) != 0;
}
// Rows 0-2 of a mount replaced by those of the base matrix, word by word.
void BaseRows(u32 mount) {
  for (u32 w = 0; w < 12; ++w) W32(mount + 4 * w, R32(game::kBaseMatrix + 4 * w));
}

}  // namespace

// The machine's 24 mounts placed at the markers of its model (mount 17 is not placed), with the
// marker counts +3489 and +3491 and the layout byte +3490.
void F_0013E3D8(lifted::Context& c) {
  Frame f(c, 16);
  const u32 h = Lo(c, kA0);
  CallSites s(0x0013E3D8 + 8);
  auto place = [&](u32 site, u32 mount, u32 marker_bits) {
    return PlaceMount(c, site, h, mount, R32(h + 3140), marker_bits);
  };
  place(s.At(0), 0, FloatFromInt(0));
  place(s.At(1), 1, FloatFromInt(2));
  place(s.At(2), 2, FloatFromInt(4));
  place(s.At(3), 3, FloatFromInt(6));
  place(s.At(4), 4, FloatFromInt(8));
  place(s.At(5), 5, FloatFromInt(R8(h + 2867)));
  place(s.At(6), 6, FloatFromInt(61));
  place(s.At(7), 7, FloatFromInt(63));
  place(s.At(8), 8, FloatFromInt(64));
  place(s.At(9), 9, FloatFromInt(65));
  place(s.At(10), 10, FloatFromInt(66));
  place(s.At(11), 11, FloatFromInt(69));
  W8(h + 3490, R32(h + 1912) != 0 ? 2 : 0);
  place(s.At(12), 12, FloatFromInt(72));
  place(s.At(13), 13, FloatFromInt(73));
  W8(h + 3489, 0);
  if (place(s.At(14), 14, FloatFromInt(74))) IncrementByte(h + 3489);
  if (place(s.At(15), 15, FloatFromInt(75))) IncrementByte(h + 3489);
  if (place(s.At(16), 16, FloatFromInt(76))) IncrementByte(h + 3489);
  W8(h + 3491, 0);
  if (place(s.At(17), 20, FloatFromInt(100))) IncrementByte(h + 3491);
  if (place(s.At(18), 21, FloatFromInt(101))) IncrementByte(h + 3491);
  place(s.At(19), 18, FloatFromInt(78));
  place(s.At(20), 19, FloatFromInt(79));
  if (R8(R32(h + 1904) + 136) == 2) {
    place(s.At(21), 22, FloatFromInt(12));
    place(s.At(22), 23, FloatFromInt(13));
  } else {
    PlaceMount(c, s.At(23), h, 22, R32(h + 3168), FloatFromInt(12));
  }
  BaseRows(h + 3504);
  BaseRows(h + 3504 + 80);
  BaseRows(h + 3504 + 80 * 4);
  BaseRows(h + 3504 + 80 * 5);
  BaseRows(h + 3504 + 80 * 22);
  BaseRows(h + 3504 + 80 * 23);
}

// The model object's matrix from its angles (+32) and position (+16), copied to part 0 and
// passed down the part hierarchy from part 1.
void F_0013E910(lifted::Context& c) {
  Frame f(c, 16);
  const u32 g = Lo(c, kA0);
  CallArgs(c, game::kMatrices + 8, game::kRotate, {g + 64, game::kBaseMatrix, g + 32});
  CallArgs(c, game::kMatrices + 16, game::kTranslate, {g + 64, g + 64, g + 16});
  CallArgs(c, game::kMatrices + 24, game::kMatrixCopy, {R32(g + 160) + 64, g + 64});
  if (R16(g + 4) >= 2) CallArgs(c, game::kMatrices + 32, game::kWalk, {R32(g + 160) + 256, g + 64});
}

// ============================================================================================
// Pitch control
// ============================================================================================

// Resets the pitch block: +32 = a1, the vectors +48 and +64 to (0, 0, 0, 1), no hold.
void F_0013E998(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  W32(m + 32, Lo(c, kA1));
  W32(m + 76, kFloatOne);
  W32(m + 36, 0);
  W32(m + 48, kFloatZero);
  W32(m + 52, kFloatZero);
  W32(m + 56, kFloatZero);
  W32(m + 60, kFloatOne);
  W32(m + 64, kFloatZero);
  W32(m + 68, kFloatZero);
  W32(m + 72, kFloatZero);
}

// Once per frame: the pitch speed +64 and angle +48 from the raising (+1860) and lowering (+1862)
// actions, with the recentre hold +36 and the aim limits at guest 0x4299c8 .. 0x4299dc.
void F_0013E9D0(lifted::Context& c) {
  constexpr u32 kHold = 0x004299c8;
  constexpr u32 kLow = 0x004299d8;
  Frame f(c, 16);
  const u32 m = Lo(c, kA0);
  const u32 pressed = R16(m + 184);
  if ((pressed & R16(m + 1860)) != 0 || (pressed & R16(m + 1862)) != 0) W32(m + 36, 0);
  const i32 hold = RS32(m + 36);
  if (hold >= 1) {
    W32(m + 36, static_cast<u32>(hold - 1));
    return;
  }
  const u32 held = R16(m + 180);
  const bool up = (held & R16(m + 1860)) != 0;
  const bool down = (held & R16(m + 1862)) != 0;
  Set(c, kA0, m + 64);
  if (up && !down) {
    c.fpr[12] = R32(game::kAccel);
    c.fpr[13] = R32(game::kLimit);
    CallFrom(c, game::kPitch + 8, game::kStepUp);
  } else if (down && !up) {
    c.fpr[12] = generated::FloatNeg(R32(game::kAccel));
    c.fpr[13] = generated::FloatNeg(R32(game::kLimit));
    CallFrom(c, game::kPitch + 16, game::kStepDown);
  } else if (up && down) {
    W32(m + 48, kFloatZero);
    W32(m + 64, kFloatZero);
    W32(m + 36, generated::IntFromFloat(R32(kHold)));
  } else {
    c.fpr[13] = kFloatZero;
    if (FloatAbove(R32(m + 64), kFloatZero)) {
      c.fpr[12] = generated::FloatNeg(R32(game::kDecel));
      CallFrom(c, game::kPitch + 24, game::kStepDown);
    } else {
      c.fpr[12] = R32(game::kDecel);
      CallFrom(c, game::kPitch + 32, game::kStepUp);
    }
    if (Lo(c, kV0) == 1) W32(m + 64, kFloatZero);
  }
  Set(c, kA0, m + 48);
  c.fpr[12] = R32(m + 64);
  c.fpr[13] = R32(kLow);
  c.fpr[14] = R32(game::kAimPitchHigh);
  CallFrom(c, game::kPitch + 40, game::kAddBounded);
  if (Lo(c, kV0) != 0) W32(m + 64, kFloatZero);
}

// ============================================================================================
// Energy, heat, radar range and impact vibration
// ============================================================================================

namespace {

// The heat and vibration gate: closed by the byte at 0x2b68ed, by the byte at 0x2b68ec = 1 in
// game mode 0, and by the machine's condition bit 0x4000.
bool GateOpen(u32 m) {
  if (R8(game::kFadeState) != 0) return false;
  if (R8(game::kGameMode) == 0 && R8(game::kInputBlock) == 1) return false;
  return (R16(m + 16) & 0x4000) == 0;
}

}  // namespace

// The radar tick: the two timers counted down, then every period frames the range +3208 moved
// toward the close-contact or the normal range, and the radar update.
void F_0013EB40(lifted::Context& c) {
  Frame f(c, 32);
  const u32 distance = f.Sp();
  const u32 m = Lo(c, kA0);
  const i32 holdoff = RS16(m + 3236);
  if (holdoff > 0) W16(m + 3236, static_cast<u32>(holdoff - 1));
  W8(m + 3238, R16(m + 3236) == 0 ? 1 : 0);
  if ((R8(m + 1960) & 0x10) != 0) W16(m + 3234, 0);
  const i32 blackout = RS16(m + 3234);
  if (blackout > 0) {
    W16(m + 3234, static_cast<u32>(blackout - 1));
    OrHalf(m + 18, 0x4);
  }
  if (R16(m + 3234) != 0) {
    W32(m + 3208, kFloatZero);
    OrHalf(m + 18, 0x4);
    return;
  }
  if (R16(R32(game::kCurrentMachine) + 1970) == 0) return;
  u64 hi = 0, lo = 0;
  lifted::Divide(hi, lo, R32(game::kFrameCounter), R16(m + 1970), false);
  if (static_cast<u32>(hi) != 0) return;
  PutArgs(c, {m + 80, distance, R32(m)});
  c.fpr[12] = R32(m + 1976);
  CallFrom(c, game::kRadarTick + 8, 0x001237D8);
  const u32 radius = R32(m + 1976);
  u32 target;
  if (Lo(c, kV0) != 0 && !FloatBelow(radius, R32(distance))) {
    target = generated::FloatMul(R32(0x0043da74), radius);
  } else {
    target = R32(m + 1972);
  }
  const u32 range = R32(m + 3208);
  const u32 next = generated::FloatAdd(range, generated::FloatMul(generated::FloatSub(target, range), R32(0x0043da78)));
  W32(m + 3208, next);
  Set(c, kA0, R32(m));
  c.fpr[12] = next;
  CallFrom(c, game::kRadarTick + 16, 0x0011EAE0);
}

// Pays a1 energy: v0 = 1 when granted (free while +232 runs), 0 when refused; v1 = energy -
// amount when the energy was compared.
void F_0013EC60(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const i32 amount = SLo(c, kA1);
  if (RS16(m + 232) > 0) {
    Set(c, kV0, 1);
    return;
  }
  if ((R16(m + 16) & 0x4) != 0 || RS16(m + 234) > 0) {
    Set(c, kV0, 0);
    return;
  }
  const i32 energy = RS32(m + 8);
  const u32 left = static_cast<u32>(energy) - static_cast<u32>(amount);
  Set(c, lifted::kV1, left);
  if (energy < amount) {
    Set(c, kV0, 0);
    return;
  }
  W32(m + 8, left);
  Set(c, kV0, 1);
}

// Adds the heat f12, weighed by the heat factors, to the pending heat +3492; f0 = the new value.
void F_0013ECB0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if (!GateOpen(m)) return;
  u32 g = generated::FloatMul(c.fpr[12], R32(m + 3032));
  if ((R16(m + 16) & 0x8000) != 0) g = generated::FloatMul(g, R32(0x00429340));
  g = generated::FloatMul(g, R8(game::kGameMode) != 0 ? R32(0x0042933c) : R32(0x00429338));
  const u32 pending = generated::FloatAdd(R32(m + 3492), g);
  W32(m + 3492, pending);
  c.fpr[0] = pending;
}

// The pad vibration of an impact of magnitude u8 +6 of the record a1 over the divisor a2; v0 =
// the level handed on, 0 when none.
void F_0013ED38(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  if (!GateOpen(m)) {
    Set(c, kV0, 0);
    return;
  }
  Frame f(c, 16);
  const u32 divisor = Lo(c, kA2);
  const u32 b = R8(Lo(c, kA1) + 6);
  CallArgs(c, game::kImpact + 8, 0x001404F8, {b, divisor});
  const i32 n = SLo(c, kV0);
  if (n == 0) {
    Set(c, kV0, 0);
    return;
  }
  i32 length = n + 10;
  if (length < 15) length = 15;
  if (length > 60) length = 60;
  const u32 base = (b * 255 / 48) & 0xff;
  u64 hi = 0, lo = 0;
  lifted::Divide(hi, lo, S32(base * 128), S32(divisor), true);
  const u32 level = static_cast<u32>(lo) & 0xff;
  CallArgs(c, game::kImpact + 16, game::kVibrate, {m, level, static_cast<u32>(length)});
  Set(c, kV0, level);
}

// ============================================================================================
// Per-frame movement with stage collision
// ============================================================================================

namespace {

constexpr u32 kFloatTwo = 0x40000000, kFloatMinusThree = 0xC0400000;

// sqrt(x^2 + z^2) of the vector at v through the library's square root; the f0 it answers.
u32 FlatLength(Context& c, u32 site, u32 v) {
  c.fpr[12] = generated::FloatAdd(generated::FloatMul(R32(v), R32(v)), generated::FloatMul(R32(v + 8), R32(v + 8)));
  CallFrom(c, site, game::kSqrt);
  return c.fpr[0];
}

}  // namespace

// Moves the machine a0 by one frame: the horizontal step against walls and other bodies with the
// speed loss, the ground and ceiling (two tries in stage mode), the step up, the vertical move
// and the outcome: no room (fallback position), in the air (state 8), near the ground, landed.
void F_0013EE38(lifted::Context& c) {
  Frame f(c, 176);
  const u32 zero = f.Sp() + 16, saved = zero + 16, velocity = saved + 16, step = velocity + 16;
  const u32 probe = step + 16, target = probe + 16, difference = target + 16, ceiling = difference + 16;
  const u32 landing = ceiling + 16;
  const u32 m = Lo(c, kA0);
  const u32 h = R32(m + 3120), r = R32(m + 3124);
  const u32 c1 = R32(0x0043da7c), c3 = R32(0x0043da84);
  const u32 body_height = generated::FloatSub(h, c1);

  // The horizontal step.
  CallArgs(c, game::kMove + 8, game::kFill, {zero, 0, 16});
  W32(zero + 12, kFloatOne);
  CallArgs(c, game::kMove + 16, game::kCopyQuadword, {saved, m + 80});
  CallArgs(c, game::kMove + 24, game::kCopyQuadword, {velocity, m + 144});
  CallArgs(c, game::kMove + 32, game::kAdd, {velocity, velocity, m + 3264});
  StoreFourWords(probe, R32(m + 80), generated::FloatSub(R32(m + 84), c1), R32(m + 88), kFloatOne);
  StoreFourWords(step, R32(velocity), kFloatZero, R32(velocity + 8), kFloatOne);
  PutArgs(c, {probe, step, target});
  c.fpr[12] = r;
  c.fpr[13] = body_height;
  CallFrom(c, game::kMove + 40, game::kStageSweep);
  const bool wall = Lo(c, kV0) != 0;
  CallArgs(c, game::kMove + 48, game::kVectorSub, {step, target, probe});
  PutArgs(c, {R32(m), probe, step, target});
  c.fpr[12] = r;
  c.fpr[13] = body_height;
  CallFrom(c, game::kMove + 56, game::kBodyProbe);
  const u32 body = Lo(c, kV0);
  bool body_mode = false;
  bool contact = wall;
  if (body != 0) {
    PutArgs(c, {target, zero, target});
    c.fpr[12] = r;
    c.fpr[13] = body_height;
    CallFrom(c, game::kMove + 64, game::kStageSweep);
    if (Lo(c, kV0) != 0) {
      CallArgs(c, game::kMove + 72, game::kCopyQuadword, {target, saved});
      body_mode = true;
    }
    contact = true;
  }
  if (contact) {
    CallArgs(c, game::kMove + 80, game::kVectorSub, {difference, target, probe});
    const u32 made = FlatLength(c, game::kMove + 88, difference);
    const u32 wanted = FlatLength(c, game::kMove + 96, velocity);
    const u32 lost = generated::FloatSub(wanted, made);
    if (FloatAbove(lost, kFloatZero)) {
      Set(c, kA0, m);
      c.fpr[12] = generated::FloatMul(R32(0x0043da80), lost);
      CallFrom(c, game::kMove + 104, game::kDecelerate);
      if (R16(m + 12) == 16 && FloatAtMost(generated::FloatMul(kFloatTwo, Tuning(3004)), lost)) {
        CallArgs(c, game::kMove + 112, game::kActionEnd, {m});
      }
    }
  }

  // The ground and the ceiling.
  W32(target + 4, R32(m + 84));
  u32 ground = 0;
  for (u32 tries = 0;;) {
    StoreFourWords(probe, R32(target), generated::FloatSub(R32(target + 4), kFloatTwo), R32(target + 8), kFloatOne);
    CallArgs(c, game::kMove + 120, game::kCeilingSearch, {ceiling, m, probe});
    W32(m + 3496, c.fpr[0]);
    if (!body_mode) {
      PutArgs(c, {m, probe});
      c.fpr[12] = kFloatZero;
      CallFrom(c, game::kMove + 128, game::kGroundSearch);
      W32(m + 172, c.fpr[0]);
    } else {
      const u32 base = R32(body + 20);
      const u32 top = generated::FloatSub(base, R32(body + 216));
      const u32 ty = R32(target + 4);
      const u32 machine_top = generated::FloatSub(ty, h);
      if (FloatAtMost(R32(velocity + 4), kFloatZero) && FloatAtMost(top, machine_top) &&
          FloatAtMost(machine_top, base)) {
        W32(m + 3496, h);
        W32(m + 148, kFloatZero);
        W32(velocity + 4, kFloatZero);
        W32(ceiling + 4, machine_top);
      }
      PutArgs(c, {m, probe});
      c.fpr[12] = kFloatZero;
      CallFrom(c, game::kMove + 136, game::kGroundSearch);
      W32(m + 172, c.fpr[0]);
      if (FloatAtMost(kFloatZero, R32(velocity + 4)) && FloatAtMost(top, ty) && FloatAtMost(ty, base)) {
        W32(m + 172, R32(saved + 4));
        W8(R32(m + 3140) + 282, 11);
        W32(m + 148, kFloatZero);
        W32(velocity + 4, kFloatZero);
      }
    }
    PutArgs(c, {m, target});
    c.fpr[12] = generated::FloatNeg(h);
    CallFrom(c, game::kMove + 144, game::kStepProbe);
    W32(m + 176, c.fpr[0]);
    ground = R32(m + 172);
    const u32 ty = R32(target + 4);
    const u32 surface = R32(m + 176);
    if (FloatAbove(ground, surface) && FloatAbove(surface, generated::FloatSub(ty, c3))) {
      CallArgs(c, game::kMove + 152, game::kMayStepUp, {m});
      if (Lo(c, kV0) != 0 && FloatAtMost(h, generated::FloatSub(R32(m + 176), R32(ceiling + 4)))) ground = R32(m + 176);
    }
    if (FloatAtMost(generated::FloatSub(generated::FloatSub(ty, kFloatTwo), c3), ground) &&
        FloatAtMost(h, generated::FloatSub(ground, R32(ceiling + 4)))) {
      break;
    }
    if (body_mode) break;
    CallArgs(c, game::kMove + 160, game::kCopyQuadword, {target, saved});
    if (++tries >= 2) {
      W32(m + 172, generated::FloatAdd(R32(m + 84), R32(0x0043da88)));
      W32(m + 176, generated::FloatAdd(R32(m + 84), R32(0x0043da8c)));
      W32(m + 144, kFloatZero);
      W32(m + 152, kFloatZero);
      CallArgs(c, game::kMove + 168, game::kCopyQuadword, {m + 80, m + 112});
      return;
    }
  }

  // The vertical move.
  StoreFourWords(landing, R32(target), generated::FloatAdd(R32(target + 4), R32(velocity + 4)), R32(target + 8),
                 kFloatOne);
  if (FloatAbove(R32(ceiling + 4), generated::FloatSub(R32(landing + 4), h))) {
    W32(landing + 4, generated::FloatAdd(R32(ceiling + 4), h));
    if (FloatAbove(kFloatZero, R32(m + 148))) W32(m + 148, kFloatZero);
  }
  const u32 d = generated::FloatSub(R32(landing + 4), ground);
  const bool held = (R16(m + 14) & 0x1) != 0;
  if (FloatAbove(kFloatMinusThree, d)) {
    CallArgs(c, game::kMove + 176, game::kCopyQuadword, {m + 80, landing});
    if (held) return;
    if (R16(m + 12) == 14) CallArgs(c, game::kMove + 184, game::kSlotAway, {m, R8(m + 28)});
    ToState(c, game::kMove + 192, m, 8);
    W32(m + 148, generated::FloatMul(kFloatHalf, FlatLength(c, game::kMove + 200, velocity)));
    return;
  }
  if (FloatAbove(R32(landing + 4), ground)) W32(landing + 4, ground);
  const bool lands = (FloatAtMost(kFloatZero, R32(velocity + 4)) && FloatAtMost(kFloatZero, d)) ||
                     (!held && FloatAbove(d, kFloatMinusOne));
  if (!lands) {
    CallArgs(c, game::kMove + 208, game::kCopyQuadword, {m + 80, landing});
    return;
  }
  W32(landing + 4, ground);
  CallArgs(c, game::kMove + 216, game::kCopyQuadword, {m + 80, landing});
  const u32 state = R16(m + 12);
  if (state == 16) {
    CallArgs(c, game::kMove + 224, game::kFlagsLayout, {m});
  } else if (state == 13 || state == 8) {
    const u32 kind = R8(m + 1952);
    u32 next;
    if (kind == 1) {
      next = 0x0013D9A8;
    } else if (kind == 3) {
      next = 0x0013D848;
    } else {
      next = FloatAbove(R32(m + 148), Tuning(2956)) ? 0x0013DA80 : 0x0013D9A8;
    }
    CallArgs(c, game::kMove + 232, next, {m});
    OrHalf(m + 22, 0x180);
    CallArgs(c, game::kMove + 240, game::kEquipmentOut, {m});
    CallArgs(c, game::kMove + 248, game::kStoodOnScript, {m});
  } else {
    CallArgs(c, game::kMove + 256, game::kStoodOnScript, {m});
  }
  W32(m + 148, kFloatZero);
}

// The highest surface inside the body at the point a1 raised by f12: f0 = its height (the
// point's y + the miss offset when none), v0 = the search's answer.
void F_0013F588(lifted::Context& c) {
  Frame f(c, 48);
  const u32 m = Lo(c, kA0);
  const u32 point = Lo(c, kA1);
  const u32 local = f.Sp() + 16, result = f.Sp() + 32;
  StoreQuad(local, LoadQuad(point));
  W32(local + 4, generated::FloatAdd(R32(local + 4), c.fpr[12]));
  PutArgs(c, {R32(m + 3140), local, result});
  c.fpr[12] = R32(0x0043da90);
  c.fpr[13] = R32(m + 3124);
  CallFrom(c, game::kStepProbe + 8, game::kSurfaceSearch);
  if (Lo(c, kV0) == 0) W32(result + 4, generated::FloatAdd(R32(point + 4), R32(0x0043da94)));
  c.fpr[0] = R32(result + 4);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0013BFB0, F_0013BFB0, nullptr, 288},
    {0x0013C0D0, F_0013C0D0, nullptr, 376},
    {0x0013C248, F_0013C248, nullptr, 72},
    {0x0013C290, F_0013C290, nullptr, 176},
    {0x0013C340, F_0013C340, nullptr, 16},
    {0x0013C350, F_0013C350, nullptr, 344},
    {0x0013C4A8, F_0013C4A8, nullptr, 32},
    {0x0013C4C8, F_0013C4C8, nullptr, 216},
    {0x0013C5A0, F_0013C5A0, nullptr, 120},
    {0x0013C618, F_0013C618, nullptr, 240},
    {0x0013C708, F_0013C708, nullptr, 1304},
    {0x0013CC20, F_0013CC20, nullptr, 16},
    {0x0013CC30, F_0013CC30, nullptr, 96},
    {0x0013CC90, F_0013CC90, nullptr, 1608},
    {0x0013D2D8, F_0013D2D8, nullptr, 16},
    {0x0013D2E8, F_0013D2E8, nullptr, 184},
    {0x0013D3A0, F_0013D3A0, nullptr, 272},
    {0x0013D4B0, F_0013D4B0, nullptr, 120},
    {0x0013D528, F_0013D528, nullptr, 64},
    {0x0013D568, F_0013D568, nullptr, 120},
    {0x0013D5E0, F_0013D5E0, nullptr, 112},
    {0x0013D650, F_0013D650, nullptr, 256},
    {0x0013D750, F_0013D750, nullptr, 32},
    {0x0013D770, F_0013D770, nullptr, 8},
    {0x0013D778, F_0013D778, nullptr, 88},
    {0x0013D7D0, F_0013D7D0, nullptr, 104},
    {0x0013D838, F_0013D838, nullptr, 16},
    {0x0013D848, F_0013D848, nullptr, 8},
    {0x0013D850, F_0013D850, nullptr, 48},
    {0x0013D880, F_0013D880, nullptr, 48},
    {0x0013D8B0, F_0013D8B0, nullptr, 88},
    {0x0013D908, F_0013D908, nullptr, 8},
    {0x0013D910, F_0013D910, nullptr, 136},
    {0x0013D998, F_0013D998, nullptr, 8},
    {0x0013D9A0, F_0013D9A0, nullptr, 8},
    {0x0013D9A8, F_0013D9A8, nullptr, 216},
    {0x0013DA80, F_0013DA80, nullptr, 120},
    {0x0013DAF8, F_0013DAF8, nullptr, 112},
    {0x0013DB68, F_0013DB68, nullptr, 104},
    {0x0013DBD0, F_0013DBD0, nullptr, 120},
    {0x0013DC48, F_0013DC48, nullptr, 104},
    {0x0013DCB0, F_0013DCB0, nullptr, 272},
    {0x0013DDC0, F_0013DDC0, nullptr, 144},
    {0x0013DE50, F_0013DE50, nullptr, 8},
    {0x0013DE58, F_0013DE58, nullptr, 128},
    {0x0013DED8, F_0013DED8, nullptr, 88},
    {0x0013DF30, F_0013DF30, nullptr, 160},
    {0x0013DFD0, F_0013DFD0, nullptr, 48},
    {0x0013E000, F_0013E000, nullptr, 32},
    {0x0013E020, F_0013E020, nullptr, 104},
    {0x0013E088, F_0013E088, nullptr, 144},
    {0x0013E118, F_0013E118, nullptr, 352},
    {0x0013E278, F_0013E278, nullptr, 248},
    {0x0013E370, F_0013E370, nullptr, 104},
    {0x0013E3D8, F_0013E3D8, nullptr, 1336},
    {0x0013E910, F_0013E910, nullptr, 136},
    {0x0013E998, F_0013E998, nullptr, 56},
    {0x0013E9D0, F_0013E9D0, nullptr, 368},
    {0x0013EB40, F_0013EB40, nullptr, 288},
    {0x0013EC60, F_0013EC60, nullptr, 80},
    {0x0013ECB0, F_0013ECB0, nullptr, 136},
    {0x0013ED38, F_0013ED38, nullptr, 256},
    {0x0013EE38, F_0013EE38, nullptr, 1872},
    {0x0013F588, F_0013F588, nullptr, 128},
};
// clang-format on
