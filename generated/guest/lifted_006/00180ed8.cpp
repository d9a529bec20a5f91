// Unit behaviour routines 6 (guest 0x180ed8-0x183b0f), translated: the mode-11 boundary clamp,
// the approach and turning states, the weapon 1 firing state, the two shared attack routines, the
// motion-sequence state and the outward flight, air attack, fall and landing states of the engage
// kind's partners; the set-up, release, main state, combat steps of game mode 3 and of the other
// modes, fire step and action-1 roll state of the ring kind 0x181ca0; the set-up, release and
// four-stage frame routine of the hovering kind 0x182c10.
//
// How these functions are written:
//  - The hovering kind's set-up, release and frame routine use their own known return addresses;
//    its frame routine lowers sp by 256 (the work vector D at sp + 64, the candidate points at sp +
//    80 ... + 120).
//  - A routine lowers sp by 48 when it keeps a step vector at sp + 0; the approach state lowers it
//    by 96 (its work vector at sp + 0, f20 and f21 saved at + 80 and + 88), the motion-sequence
//    state by 80 (f20 and f21 at + 64 and + 72).
//  - Tail calls (the weapon 1 shot, the action-1 state's return to the main state, the releases'
//    last object) leave the frame first and keep the caller's return address.
//  - The constants the routines name by address are read from guest data at every use; 10.0, 85.0,
//    30.0, 31.0, 900.0, -888.0, 450.0, 113.0, -560.0, 25.0, 27.0, 0.5, 1.0, -1.0, 3.0, 50.0, 210.0,
//    235.0, 720.0, 792.0, 796.0, 8.0, 48.0, 49.5, -30.0, 100.0, 200.0, 220.0, -220.0, 1120.0 and
//    2147483648.0 are immediates. The EE's square root (FloatSqrt) gives the part aim's distance.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kOne = 0x3f800000, kHalf = 0x3f000000, kTen = 0x41200000, k25 = 0x41c80000;
constexpr u32 k27 = 0x41d80000, k30 = 0x41f00000, k85 = 0x42aa0000, k113 = 0x42e20000;
constexpr u32 k450 = 0x43e10000, k900 = 0x44610000, kMinus888 = 0xc45e0000, kMinus560 = 0xc40c0000;
constexpr u32 kNoLevel = 0x4f000000, kMinusOne = 0xbf800000, k31 = 0x41f80000;

constexpr u64 kBit54 = 0x0040000000000000ull;

u32 MotionOf(u32 body) { return R8(R32(body + 160) + 185); }
// The low half of one rand() draw.
u32 Draw(Context& c, u32 site) {
  return RandomDraw(c, site) & 0xffffu;
}

// One shared attack routine: countdown word, action, tolerance pair, weapon; the re-arm is done
// by the caller from what this returns (true after a shot).
bool Attack(Context& c, u32 entry, u32 countdown, u32 action, u32 tolerances, u32 weapon) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 count = RS32(unit + countdown);
  if (count >= 1) {
    W32(unit + countdown, static_cast<u32>(count) - 1u);
    return false;
  }
  CallArgs(c, entry + 8, game::kChance, {unit, body, action});
  if (V0(c) == 0) return false;
  if (FloatAbove(CallFloats(c, entry + 16, game::kAngleDist, {R32(unit + 52), R32(body + 32)}), R32(tolerances)))
    return false;
  if (FloatAbove(CallFloats(c, entry + 24, game::kAngleDist, {R32(unit + 48), R32(body + 36)}), R32(tolerances + 4)))
    return false;
  CallArgs(c, entry + 32, game::kLineBlocked, {unit, body});
  if (V0(c) != 0) return false;
  CallArgs(c, entry + 40, game::kUnitFire, {unit, body, weapon, R32(unit + 304)});
  return true;
}

// The duration countdown +32: true on the call on which it steps from 1 to 0.
bool DurationEnds(u32 unit) {
  const u32 count = R32(unit + 32);
  W32(unit + 32, count - 1u);
  return count == 1;
}

// The clamp, then one of the two attack routines by rand() & 1 (1: A).
void ClampAndAttack(Context& c, u32 site, u32 unit, u32 body) {
  CallArgs(c, site, game::kClamp, {unit, body});
  const bool a = (RandomDraw(c, site + 8) & 1u) != 0;
  CallArgs(c, a ? site + 16 : site + 24, a ? game::kAttackA : game::kAttackB, {unit, body});
}

// The step vector at v: x and z from s * sin h and s * cos h, sine first; then the stage move.
void ForwardStep(Context& c, u32 site, u32 unit, u32 body, u32 v, u32 s) {
  const u32 h = R32(body + 36);
  W32(v + 0, FloatMul(s, CallFloats(c, site, game::kSine, {h})));
  W32(v + 8, FloatMul(s, CallFloats(c, site + 8, game::kCos, {h})));
  CallArgs(c, site + 16, game::kStageMove, {unit, body, v});
}
// The stage move without horizontal movement.
void StandStill(Context& c, u32 site, u32 unit, u32 body, u32 v) {
  W32(v + 0, 0);
  W32(v + 8, 0);
  CallArgs(c, site, game::kStageMove, {unit, body, v});
}
// The fall's start: motion 13, vertical speed 0.5, the fall state.
void StartFall(Context& c, u32 site, u32 unit, u32 body) {
  CallArgs(c, site, game::kMotionStart, {body, 13, 300, 0});
  W32(unit + 64, kHalf);
  CallArgs(c, site + 8, game::kSetState, {unit, game::kFall});
}

}  // namespace

// ============================================================================================
// The engage kind's partner states
// ============================================================================================

// Mode 11: the body's x raised to the floor at 0x43ef8c.
void F_00180ED8(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  if (MissionNumber() != 11) return;
  const u32 x = R32(body + 16), floor = R32(0x0043ef8c);
  if (FloatAbove(floor, x)) W32(body + 16, floor);
}

// Attack routine A: weapon 0 on action 0's chance, re-armed from its reload base.
void F_00181218(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (!Attack(c, game::kAttackA, 16, 0, 0x0043ef98, 0)) return;
  W32(unit + 16, R8(BodyParams(body) + 178));
}

// Attack routine B: weapon 2 on action 2's chance, re-armed to its base + 5 * (0..5).
void F_00181370(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (!Attack(c, game::kAttackB, 24, 2, 0x0043efa0, 2)) return;
  const u32 k = (Draw(c, game::kAttackB + 48) * 6u) >> 16;
  W32(unit + 24, R8(BodyParams(body) + 210) + 5u * k);
}

// The approach state: turn toward the target, walk or move with the motion, count down, clamp
// and attack.
void F_00180F08(lifted::Context& c) {
  const u32 e = 0x00180f08;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 96);
  const u32 v = frame.Sp();
  W32(v + 80, c.fpr[20]);
  W32(v + 88, c.fpr[21]);
  CallArgs(c, e + 8, game::kVectorSub, {v, R32(unit + 304) + 16, body + 16});
  const u32 a = CallFloats(c, e + 16, game::kAtan2, {R32(v + 0), R32(v + 8)});
  W32(unit + 48, a);
  W32(unit + 48, CallFloats(c, e + 24, game::kWrap, {FloatAdd(a, R32(0x0043ef90))}));
  Set(c, kA0, body + 36);
  CallFloats(c, e + 32, game::kTurnTo, {R32(unit + 48), R32(BodyParams(body) + 76)});
  const u32 m = MotionOf(body);
  if (m >= 6 && m <= 9) {
    const u32 h = R32(body + 36), n = FloatFromInt(R32(unit + 36)), p = R32(BodyParams(body) + 84);
    if (m <= 7) {
      W32(v + 0, FloatMul(n, FloatMul(CallFloats(c, e + 40, game::kSine, {h}), FloatNeg(p))));
      W32(v + 8, FloatMul(n, FloatMul(CallFloats(c, e + 48, game::kCos, {h}), FloatNeg(p))));
    } else {
      W32(v + 0, FloatMul(n, FloatMul(CallFloats(c, e + 56, game::kCos, {h}), FloatNeg(p))));
      W32(v + 8, FloatMul(n, FloatMul(CallFloats(c, e + 64, game::kSine, {h}), p)));
    }
    CallArgs(c, e + 72, game::kStageMove, {unit, body, v});
  } else {
    PutArgs(c, {unit, body});
    c.fpr[13] = kOne;
    CallFrom(c, e + 80, game::kMotionMove);
    CallArgs(c, e + 88, game::kKeySound, {body, BodyParams(body) + 112});
  }
  if (DurationEnds(unit)) {
    CallArgs(c, e + 96, game::kSetState, {unit, game::kEngageState});
    ReleaseVoice(c, e + 104, unit);
  }
  ClampAndAttack(c, e + 112, unit, body);
}

// The turning state: a fixed turn step times the multiplier, the motion's own displacement, the
// countdown, the clamp and an attack.
void F_00181150(lifted::Context& c) {
  const u32 e = 0x00181150;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 h = R32(body + 36), n = FloatFromInt(R32(unit + 36));
  W32(body + 36, CallFloats(c, e + 8, game::kWrap, {FloatAdd(h, FloatMul(R32(0x0043ef94), n))}));
  PutArgs(c, {unit, body});
  c.fpr[13] = kOne;
  CallFrom(c, e + 16, game::kMotionMove);
  if (DurationEnds(unit)) CallArgs(c, e + 24, game::kSetState, {unit, game::kEngageState});
  ClampAndAttack(c, e + 32, unit, body);
}

// The weapon 1 firing state: re-armed and handed back when motion 21 ends; the shot on frame 5.
void F_001812E8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  CallArgs(c, game::kFireState + 8, game::kMotionDone, {body, 21});
  if (V0(c) != 0) {
    W32(unit + 20, R8(BodyParams(body) + 194));
    CallArgs(c, game::kFireState + 16, game::kSetState, {unit, game::kEngageState});
  }
  if (R16(R32(body + 160) + 188) != 5) return;
  frame.Leave();
  PutArgs(c, {unit, body, 1, R32(unit + 304)});
  lifted::TailCall(c, game::kUnitFire);
}

namespace {

// The damped turn of the motion-sequence and outward states of the routine at e: the bearing
// from the mode's centre point (mode 11: the two floats at 0x43efb8; mode 43: x = -560; else the
// origin) kept at +48, the turn rate +60 damped toward the difference to the heading, the body's
// heading turned by it and wrapped. The calls from e + 8 on, 8 bytes apart.
void TurnFromCentre(Context& c, u32 e, u32 unit, u32 body, i32 mode) {
  u32 cx = 0, cz = 0;
  if (mode == 11) {
    cx = R32(0x0043efb8);
    cz = R32(0x0043efbc);
  } else if (mode == 43) {
    cx = kMinus560;
  }
  const u32 bearing = CallFloats(c, e + 8, game::kAtan2, {FloatSub(R32(body + 16), cx), FloatSub(R32(body + 24), cz)});
  W32(unit + 48, bearing);
  const u32 d = CallFloats(c, e + 16, game::kAngleDiff, {bearing, R32(R32(unit + 0) + 36)});
  const u32 r = R32(unit + 60);
  const u32 q = FloatMul(R32(0x0043efc0), r);
  const u32 turn = FloatAdd(FloatSub(r, q), FloatMul(R32(0x0043efc4), d));
  W32(unit + 60, turn);
  W32(body + 36, CallFloats(c, e + 24, game::kWrap, {FloatAdd(R32(body + 36), turn)}));
}

}  // namespace

// Motion-sequence state: a damped turn toward the bearing from the mode's centre point, the
// motions 10, 12, 13 and 11 in turn, and a step and attack A while 12 or 13 plays.
void F_00181460(lifted::Context& c) {
  const u32 e = 0x00181460;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 v = frame.Sp();
  W32(v + 64, c.fpr[20]);
  W32(v + 72, c.fpr[21]);
  const i32 mode = MissionNumber();
  TurnFromCentre(c, e, unit, body, mode);
  const u32 part = R32(body + 160);
  const u32 m = R8(part + 185);
  if (m == 10) {
    if (R16(part + 188) == 30) {
      CallArgs(c, e + 32, game::kMotionStart, {body, 12, 60, 0});
      W32(unit + 160, kMinusOne);
    }
  } else if (m == 12) {
    if (!FloatBelow(R32(unit + 160), 0)) {
      CallArgs(c, e + 40, game::kMotionStart, {body, 13, 60, 0});
      ReleaseVoice(c, e + 48, unit);
    }
  } else if (m == 13) {
    if ((R64(unit + 112) & 0x0300000000000000ull) != 0 || (mode == 11 && FloatAbove(R32(body + 20), k31))) {
      CallArgs(c, e + 56, game::kMotionStart, {body, 11, 60, 0});
      PutArgs(c, {BodyParams(body) + 128, body + 16, 0});
      c.fpr[12] = kOne;
      CallFrom(c, e + 64, game::kSoundRecord);
    }
  } else if (R16(part + 188) == 30) {
    CallArgs(c, e + 72, game::kSetState, {unit, game::kEngageState});
  }
  const u32 now = MotionOf(body);
  if (now != 12 && now != 13) return;
  const u32 h = R32(body + 36), p = R32(BodyParams(body) + 84);
  W32(v + 0, FloatMul(CallFloats(c, e + 80, game::kSine, {h}), FloatNeg(p)));
  W32(v + 8, FloatMul(CallFloats(c, e + 88, game::kCos, {h}), FloatNeg(p)));
  CallArgs(c, e + 96, game::kStageMove, {unit, body, v});
  CallArgs(c, e + 104, game::kAttackA, {unit, body});
}

// Outward flight: bearing from the mode's centre point, damped turn, the vertical speed by
// motion and phase, the outward step, and at phase 40 the air attack or the fall.
void F_001816F0(lifted::Context& c) {
  const u32 e = 0x001816f0;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  const i32 mode = MissionNumber();
  TurnFromCentre(c, e, unit, body, mode);
  if (MotionOf(body) == 10) {
    W32(unit + 64, FloatAdd(R32(unit + 64), R32(0x0043efc8)));
    CallArgs(c, e + 32, game::kMotionDone, {body, 10});
    if (V0(c) != 0) {
      CallArgs(c, e + 40, game::kMotionStart, {body, 12, 300, 0});
      W32(unit + 32, 0);
    }
  } else {
    const i32 phase = static_cast<i32>(R32(unit + 32) + 1u);
    W32(unit + 32, static_cast<u32>(phase));
    if (phase >= 30) {
      W32(unit + 64, FloatSub(R32(unit + 64), R32(0x0043efd0)));
      ForwardStep(c, e + 48, unit, body, v, R32(0x0043efd4));
    } else {
      W32(unit + 64, FloatAdd(R32(unit + 64), R32(0x0043efcc)));
    }
    ReleaseVoice(c, e + 72, unit);
  }
  const u32 p = FloatMul(R32(unit + 64), R32(0x0043efd8));
  W32(body + 20, FloatSub(R32(body + 20), p));
  StandStill(c, e + 80, unit, body, v);
  const u32 phase = R32(unit + 32) + 1u;
  W32(unit + 32, phase);
  if (phase != 40) return;
  CallArgs(c, e + 88, game::kTargetDistance, {unit});
  const u32 dist = c.fpr[0];
  W32(unit + 56, dist);
  if (FloatBelow(dist, k25)) {
    CallArgs(c, e + 96, game::kMotionStart, {body, 22, 300, 0});
    W32(unit + 32, 120);
    CallArgs(c, e + 104, game::kSetState, {unit, game::kAirAttack});
  } else {
    StartFall(c, e + 112, unit, body);
    ReleaseVoice(c, e + 128, unit);
    W32(unit + 68, kNoLevel);
  }
}

// Air attack: both attack routines while motion 22 plays (the fall when it ends); otherwise a
// forward step and the countdown to the fall.
void F_001819B0(lifted::Context& c) {
  const u32 e = 0x001819b0;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  if (MotionOf(body) == 22) {
    CallArgs(c, e + 8, game::kMotionDone, {body, 22});
    if (V0(c) != 0) {
      CallArgs(c, e + 16, game::kSetState, {unit, game::kFall});
      W32(unit + 68, kNoLevel);
    }
    CallArgs(c, e + 24, game::kAttackA, {unit, body});
    CallArgs(c, e + 32, game::kAttackB, {unit, body});
    return;
  }
  ForwardStep(c, e + 40, unit, body, v, R32(0x0043efdc));
  const u32 count = R32(unit + 32) - 1u;
  W32(unit + 32, count);
  if (count != 0) return;
  StartFall(c, e + 64, unit, body);
  CallArgs(c, e + 80, game::kVoiceStop, {R8(unit + 121), 1});
  W32(unit + 68, kNoLevel);
}

// Fall: the vertical speed grows, the body drops with stage collision, and the unit lands when y
// settles or passes the floor of its game mode.
void F_00181AE0(lifted::Context& c) {
  const u32 e = 0x00181ae0;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  const u32 speed = FloatAdd(R32(unit + 64), R32(0x0043efe0));
  W32(unit + 192, game::kBodyRoutine);
  W32(unit + 64, speed);
  W32(body + 20, FloatAdd(R32(body + 20), FloatMul(speed, R32(0x0043efe4))));
  StandStill(c, e + 8, unit, body, v);
  const u32 y = R32(body + 20);
  u32 d = FloatSub(y, R32(unit + 68));
  if (!FloatAbove(d, 0)) d = FloatNeg(d);
  bool land = FloatBelow(d, R32(0x0043efe8));
  if (!land) {
    const i32 mode = MissionNumber();
    if (mode == 11) {
      land = FloatAbove(y, k27);
    } else if (mode == 35) {
      land = FloatAbove(y, R32(0x0043eff0));
    } else if (mode == 43) {
      land = FloatAbove(y, R32(0x0043efec));
    }
  }
  if (land) {
    W64(unit + 112, R64(unit + 112) & ~kBit54);
    CallArgs(c, e + 16, game::kMotionStart, {body, 11, 60, 0});
    CallArgs(c, e + 24, game::kSetState, {unit, game::kLanding});
  }
  W32(unit + 68, R32(body + 20));
}

// Landing: back to the deciding state when motion 11 has finished.
void F_00181C58(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kLanding + 8, game::kMotionDone, {body, 11});
  if (V0(c) != 0) CallArgs(c, game::kLanding + 16, game::kSetState, {unit, game::kEngageState});
}

// ============================================================================================
// The ring kind 0x181ca0
// ============================================================================================

// Set-up: the weapon 0 and 0x2000 countdowns from four draws, the side and sub-state counters,
// the main state, the attached object and the release routine.
void F_00181CA0(lifted::Context& c) {
  const u32 e = 0x00181ca0;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 r1 = Draw(c, e + 8), r2 = Draw(c, e + 16);
  const u32 d = R8(BodyParams(body) + 178) + 5u * ((r2 * 5u) >> 16);
  W32(unit + 16, (r1 * d) >> 16);
  const u32 r3 = Draw(c, e + 24), r4 = Draw(c, e + 32);
  W32(unit + 32, 120);
  W32(unit + 44, 0);
  W32(unit + 40, 80);
  W32(unit + 20, (r3 * (180u + 5u * ((r4 * 7u) >> 16))) >> 16);
  CallArgs(c, e + 40, game::kSetState, {unit, game::kRingMain});
  CallArgs(c, e + 48, game::kSpawnMount, {unit, MissionNumber() == 3 ? 234u : 235u, 16});
  W32(unit + 36, Lo(c, kV0));
  W32(unit + 376, game::kRingRelease);
}

// Release: the attached object freed (a jump into the release of objects).
void F_00181DA8(lifted::Context& c) {
  Set(c, kA0, R32(Lo(c, kA0) + 36));
  lifted::TailCall(c, game::kRelease);
}

// Main state: y floor, the combat step of the game mode, the shared update, the ring or disc,
// the command word hand-over and the saved position.
void F_00181DB0(lifted::Context& c) {
  const u32 e = 0x00181db0;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  if (FloatBelow(R32(body + 20), kTen)) W32(body + 20, R32(unit + 260));
  if ((R32(unit + 116) & 0x80000u) != 0) {
    if (MissionNumber() == 3) {
      CallArgs(c, e + 8, game::kRingCombat3, {unit, body});
    } else {
      CallArgs(c, e + 16, game::kRingCombat, {unit, body});
    }
  }
  CallArgs(c, e + 24, game::kCommandDrivenUpdate, {unit, body});
  if (MissionNumber() == 3) {
    const u32 centre = R32(game::kObjectTableWord) + 104u * 384u + 16u;
    CallArgs(c, e + 32, game::kVectorSub, {v, centre, body + 16});
    const u32 vx = R32(v + 0), vz = R32(v + 8);
    const u32 q = FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz));
    u32 radius = 0, offset = 0;
    if (FloatAbove(q, R32(0x0043eff4))) {
      radius = k85;
      offset = 0x0043eff8;
    } else if (FloatBelow(q, k900)) {
      radius = k30;
      offset = 0x0043effc;
    }
    if (offset != 0) {
      const u32 bearing = CallFloats(c, e + 40, game::kAtan2, {vx, vz});
      const u32 a = CallFloats(c, e + 48, game::kWrap, {FloatAdd(bearing, R32(offset))});
      W32(body + 16, FloatAdd(R32(centre + 0), FloatMul(CallFloats(c, e + 56, game::kSine, {a}), radius)));
      W32(body + 24, FloatAdd(R32(centre + 8), FloatMul(CallFloats(c, e + 64, game::kCos, {a}), radius)));
    }
  } else {
    const u32 dx = FloatSub(kMinus888, R32(body + 16)), dz = FloatSub(k450, R32(body + 24));
    const u32 q = FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
    if (FloatAbove(q, R32(0x0043f000))) {
      const u32 bearing = CallFloats(c, e + 72, game::kAtan2, {dx, dz});
      const u32 a = CallFloats(c, e + 80, game::kWrap, {FloatAdd(bearing, R32(0x0043f004))});
      W32(body + 16, FloatAdd(kMinus888, FloatMul(CallFloats(c, e + 88, game::kSine, {a}), k113)));
      W32(body + 24, FloatAdd(k450, FloatMul(CallFloats(c, e + 96, game::kCos, {a}), k113)));
    }
    if (FloatBelow(R32(body + 20), R32(0x0043f008))) W32(body + 20, R32(unit + 260));
  }
  const u32 command = R16(unit + 124);
  W16(unit + 124, 0);
  W16(unit + 126, command);
  CallArgs(c, e + 104, game::kCopyQuadword, {unit + 256, body + 16});
}

namespace {
constexpr u32 k3 = 0x40400000, k50 = 0x42480000, k210 = 0x43520000, k235 = 0x436b0000;
// The side bits: 0x410 for side +1, 0x810 for any other.
void SideBits(u32 unit) { OrCommand(unit, RS8(unit + 15) == 1 ? 0x410u : 0x810u); }
void ObjectFlag(u32 unit, u32 value) {
  const u32 object = R32(unit + 36);
  if (object != 0) W32(object + 200, value);
}
// ABS.S: the sign bit cleared.
// The heading to the aim point and the 0x2000 command, the same steps in both combat steps: the
// bearing from the body to the aim point at +272, plus the game constant at bias_at, kept at +48
// and turned to; then the command countdown at +20 and, once it is 0, within 3 of player 1's
// height and 50 of the target, 180 calls and the 0x2000 command. The calls from site on, 8 bytes
// apart; v is the frame's vector. True when the command was given.
bool HeadForAim(Context& c, u32 site, u32 unit, u32 body, u32 v, u32 bias_at) {
  CallArgs(c, site, game::kVectorSub, {v, unit + 272, body + 16});
  const u32 b = CallFloats(c, site + 16, game::kWrap,
                           {FloatAdd(CallFloats(c, site + 8, game::kAtan2, {R32(v + 0), R32(v + 8)}), R32(bias_at))});
  W32(unit + 48, b);
  Set(c, kA0, body + 36);
  CallFloats(c, site + 24, game::kTurnTo, {b, R32(BodyParams(body) + 76)});
  const i32 n = RS32(unit + 20);
  if (n > 0) W32(unit + 20, static_cast<u32>(n) - 1u);
  if (R32(unit + 20) != 0) return false;
  const u32 dy = FloatSub(R32(body + 20), R32(game::kMachinePosition + 4));
  if (!(FloatBelow(FloatAbs(dy), k3) && FloatBelow(R32(unit + 56), k50))) return false;
  W32(unit + 20, 180);
  OrCommand(unit, 0x2000);
  return true;
}
}  // namespace

// Combat step of game mode 3: the side every 120 calls, the lead aim and heading, the 0x2000
// command near player 1's height, else one step of the four sub-states; the aim point kept.
void F_00182030(lifted::Context& c) {
  const u32 e = 0x00182030;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  W16(unit + 124, 0);
  W32(unit + 368, R32(unit + 304));
  const u32 side = R32(unit + 32);
  W32(unit + 32, side - 1u);
  if (side == 1) {
    const u32 centre = R32(game::kObjectTableWord) + 104u * 384u + 16u;
    CallArgs(c, e + 8, game::kVectorSub, {v, centre, game::kMachinePosition});
    const u32 a =
        CallFloats(c, e + 24, game::kWrap,
                   {FloatAdd(CallFloats(c, e + 16, game::kAtan2, {R32(v + 0), R32(v + 8)}), R32(0x0043f014))});
    const u32 d = CallFloats(c, e + 32, game::kAngleDiff, {a, R32(game::kPlayerHeading)});
    W8(unit + 15, FloatBelow(d, 0) ? 0xffu : 1u);
    W32(unit + 32, 120);
  }
  CallArgs(c, e + 40, game::kTargetDistance, {unit});
  const u32 r = c.fpr[0];
  W32(unit + 56, r);
  Set(c, kA0, unit);
  CallFloats(c, e + 48, game::kLead, {generated::FloatDiv(r, R32(0x0043f01c))});
  if (!HeadForAim(c, e + 56, unit, body, v, 0x0043f018)) {
    const u32 y = R32(body + 20), target_y = R32(R32(unit + 304) + 20);
    switch (R32(unit + 44)) {
      case 0: {
        if (MotionOf(body) == 11) break;
        CallArgs(c, e + 88, game::kFireStep182A88, {unit, body});
        SideBits(unit);
        const u32 count = R32(unit + 40);
        if (count != 0) {
          W32(unit + 40, count - 1u);
          break;
        }
        const u32 y0 = R32(body + 20);
        if (FloatAbove(FloatSub(y0, kTen), R32(R32(unit + 304) + 20))) {
          W32(unit + 40, 10);
          W32(unit + 44, 1);
        }
        if ((R16(unit + 124) & 0xc50u) != 0) {
          OrCommand(unit, 0x4000);
          ObjectFlag(unit, 1);
        }
        if (FloatBelow(R32(body + 20), k235)) W32(unit + 44, 3);
        break;
      }
      case 1: {
        const u32 m = R32(unit + 40);
        W32(unit + 40, m - 1u);
        if (m == 1) {
          W32(unit + 40, 80);
          W32(unit + 44, 2);
        }
        break;
      }
      case 2:
        if (FloatBelow(y, FloatSub(target_y, kTen)) || FloatBelow(y, k210)) {
          W32(unit + 40, 80);
          W32(unit + 44, 3);
          W32(unit + 60, R32(0x0043f020));
        }
        OrCommand(unit, 0x4000);
        ObjectFlag(unit, 1);
        SideBits(unit);
        CallArgs(c, e + 96, game::kFireStep182A88, {unit, body});
        break;
      default:
        ObjectFlag(unit, 0);
        SideBits(unit);
        if (FloatAbove(R32(body + 20), R32(0x0043f024))) {
          W32(unit + 44, 0);
        } else {
          CallArgs(c, e + 104, game::kFireStep182A88, {unit, body});
        }
        break;
    }
  }
  CallArgs(c, e + 112, game::kCentre, {unit + 272, R32(unit + 304)});
}

namespace {
constexpr u32 k720 = 0x44340000, k792 = 0x44460000, k796 = 0x44470000;
bool Between(u32 v, u32 low, u32 high) { return FloatAbove(v, low) && FloatBelow(v, high); }
}  // namespace

// Combat step of the other game modes: the side from player 1's bearing to the disc centre, the
// lead aim and heading, the 0x2000 command, else one step of the four sub-states with the two
// heading windows of sub-state 2; the aim point kept.
void F_00182490(lifted::Context& c) {
  const u32 e = 0x00182490;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 224);
  const u32 v = frame.Sp();
  W16(unit + 124, 0);
  W32(unit + 368, R32(unit + 304));
  const u32 side = R32(unit + 32);
  W32(unit + 32, side - 1u);
  if (side == 1) {
    const u32 u = FloatSub(kMinus888, R32(game::kMachinePosition));
    const u32 w = FloatSub(k450, R32(game::kMachinePosition + 8));
    const u32 a =
        CallFloats(c, e + 16, game::kWrap, {FloatAdd(CallFloats(c, e + 8, game::kAtan2, {u, w}), R32(0x0043f030))});
    const u32 d = CallFloats(c, e + 24, game::kAngleDiff, {a, R32(game::kPlayerHeading)});
    W8(unit + 15, FloatBelow(d, 0) ? 0xffu : 1u);
    W32(unit + 32, 120);
  }
  CallArgs(c, e + 32, game::kTargetDistance, {unit});
  const u32 dist = c.fpr[0];
  W32(unit + 56, dist);
  PutArgs(c, {unit, unit + 272});
  CallFloats(c, e + 40, game::kLead, {generated::FloatDiv(dist, R32(0x0043f038))});
  if (!HeadForAim(c, e + 48, unit, body, v, 0x0043f034)) {
    const u32 x = R32(body + 16), y = R32(body + 20), z = R32(body + 24);
    const u32 target_y = R32(R32(unit + 304) + 20);
    const bool plus = RS8(unit + 15) == 1;
    switch (R32(unit + 44)) {
      case 1: {
        const u32 m = R32(unit + 40);
        W32(unit + 40, m - 1u);
        if (m == 1) {
          W32(unit + 40, 80);
          W32(unit + 44, 2);
        }
        break;
      }
      case 2: {
        bool inside = false;
        u32 low = 0, high = 0;
        if (FloatAbove(y, k792) && FloatBelow(y, k796)) {
          if (FloatBelow(z, R32(0x0043f040))) {
            inside = Between(x, R32(0x0043f044), R32(0x0043f048));
            low = R32(0x0043f04c);
            high = R32(0x0043f050);
          } else {
            inside = FloatBelow(z, R32(0x0043f054)) && Between(x, R32(0x0043f058), R32(0x0043f05c));
            low = R32(0x0043f060);
            high = R32(0x0043f064);
          }
        }
        if (inside) {
          OrCommand(unit, Between(FloatAbs(R32(body + 36)), low, high) ? 0x40u : 0x400u);
        } else {
          const u32 m = R32(unit + 40);
          if (m != 0) {
            W32(unit + 40, m - 1u);
          } else if (FloatAbove(y, R32(0x0043f068))) {
            W32(unit + 40, 10);
            W32(unit + 44, 1);
          } else if (FloatBelow(y, FloatSub(target_y, kTen)) || FloatBelow(y, k720)) {
            W32(unit + 40, 80);
            W32(unit + 44, 3);
            W32(unit + 60, R32(0x0043f06c));
          }
          OrCommand(unit, plus ? 0x4410u : 0x4810u);
        }
        ObjectFlag(unit, 1);
        CallArgs(c, e + 80, game::kFireStep182A88, {unit, body});
        break;
      }
      case 0: {
        if (MotionOf(body) == 11) break;
        CallArgs(c, e + 88, game::kFireStep182A88, {unit, body});
        SideBits(unit);
        const u32 m = R32(unit + 40);
        if (m != 0) {
          W32(unit + 40, m - 1u);
          break;
        }
        if (FloatAbove(FloatSub(y, kTen), target_y)) {
          W32(unit + 40, 10);
          W32(unit + 44, 1);
        }
        OrCommand(unit, 0x4000);
        ObjectFlag(unit, 1);
        if (FloatBelow(y, R32(0x0043f03c))) W32(unit + 44, 3);
        break;
      }
      default:
        SideBits(unit);
        ObjectFlag(unit, 0);
        if ((R64(unit + 112) & 0x0300000000000000ull) != 0 || FloatAbove(y, R32(0x0043f070))) {
          W32(unit + 44, 0);
        } else {
          CallArgs(c, e + 96, game::kFireStep182A88, {unit, body});
        }
        break;
    }
  }
  CallArgs(c, e + 104, game::kCentre, {unit + 272, R32(unit + 304)});
}

// Fire step: the countdown, the roll, the mode-4 direction test at the reference point, the
// facing test and the line of fire, then weapon 0 and its reload.
void F_00182A88(lifted::Context& c) {
  const u32 e = 0x00182a88;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  const i32 count = RS32(unit + 16);
  if (count > 0) {
    W32(unit + 16, static_cast<u32>(count) - 1u);
    return;
  }
  CallArgs(c, e + 8, game::kChance, {unit, body, 0});
  if (V0(c) == 0) return;
  if (MissionNumber() == 4) {
    const u32 p = R32(game::kObjectTableWord) + 104u * 384u + 16u;
    CallArgs(c, e + 16, game::kVectorSub, {v, R32(unit + 304) + 16, p});
    const u32 a1 =
        CallFloats(c, e + 32, game::kWrap,
                   {FloatAdd(CallFloats(c, e + 24, game::kAtan2, {R32(v + 0), R32(v + 8)}), R32(0x0043f074))});
    CallArgs(c, e + 40, game::kVectorSub, {v, body + 16, p});
    const u32 a2 =
        CallFloats(c, e + 56, game::kWrap,
                   {FloatAdd(CallFloats(c, e + 48, game::kAtan2, {R32(v + 0), R32(v + 8)}), R32(0x0043f074))});
    if (FloatAbove(CallFloats(c, e + 64, game::kAngleDist, {a1, a2}), R32(0x0043f078))) return;
  }
  if (FloatAbove(CallFloats(c, e + 72, game::kAngleDist, {R32(unit + 48), R32(body + 36)}), R32(0x0043f07c))) return;
  CallArgs(c, e + 80, game::kLineBlocked, {unit, body});
  if (V0(c) != 0) return;
  CallArgs(c, e + 88, game::kUnitFire, {unit, body, 0, R32(unit + 304)});
  W32(unit + 16, R8(BodyParams(body) + 178));
}

// Action-1 roll state: the gated roll, then the main state again (a jump into the state change).
void F_00182BD8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  CallArgs(c, 0x00182bd8 + 8, game::kGatedFire, {unit, body, 1});
  frame.Leave();
  PutArgs(c, {unit, game::kRingMain});
  lifted::TailCall(c, game::kSetState);
}

// ============================================================================================
// The hovering kind 0x182c10: set-up and release
// ============================================================================================

// Set-up: stage collision, bit 54 cleared, five countdowns from ten draws, parts 15 and 18 freed
// of motion channels, the frame routine, five attached objects and the release routine.
void F_00182C10(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  W32(unit + 192, game::kBodyRoutine);
  W64(unit + 112, R64(unit + 112) & ~kBit54);
  struct Weapon {
    u32 word, base, k, site;
  };
  static constexpr Weapon kWeapons[] = {
      {16, 178, 5, 0x00182c60}, {20, 194, 7, 0x00182ca0}, {24, 210, 6, 0x00182ce0},
      {36, 226, 6, 0x00182d1c}, {40, 242, 6, 0x00182d58},
  };
  for (const Weapon& w : kWeapons) {
    const u32 r1 = Draw(c, w.site), r2 = Draw(c, w.site + 8);
    const u32 n = R8(BodyParams(body) + w.base) + 5u * ((r2 * w.k) >> 16);
    if (w.word == 40) {
      W8(unit + 9, 0);
      W32(unit + 28, 0);
    }
    W32(unit + w.word, (r1 * n) >> 16);
  }
  const u32 parts = R32(body + 160);
  W8(parts + 15 * 256 + 186, 0);
  W8(parts + 18 * 256 + 186, 0);
  CallArgs(c, 0x00182db8, game::kSetState, {unit, game::kHoverFrame});
  CallArgs(c, 0x00182dc8, game::kSpawnMount, {unit, 236, 16});
  W32(unit + 44, Lo(c, kV0));
  for (u32 i = 0; i < 4; ++i) {
    CallArgs(c, 0x00182ddc + 20 * i, game::kSpawnMount, {unit, 142, 18 + i});
    W32(game::kHoverObjects + 4 * i, Lo(c, kV0));
  }
  W32(unit + 376, game::kHoverRelease);
  const u32 object = R32(unit + 44);
  if (object != 0) W32(object + 200, 1);
}

namespace {
constexpr u32 k8 = 0x41000000, k48 = 0x42400000, k49_5 = 0x42460000, kMinus30 = 0xc1f00000;
constexpr u32 k100 = 0x42c80000, k200 = 0x43480000, k220 = 0x435c0000, kMinus220 = 0xc35c0000;
constexpr u32 k1120 = 0x448c0000;
// The frame of the hovering kind's frame routine: the work vector D and the candidate points.
constexpr u32 kD = 64, kP1 = 80, kP2 = 96, kP3 = 112;

// One part aimed at the target: pitch from the arc sine of the height over the distance, yaw from
// the wrapped bearing less the part's offset; ras: the seven return addresses in order.
void AimPart(Context& c, u32 unit, u32 body, u32 part, u32 yaw_offset, const u32 (&ras)[7]) {
  const u32 d = Sp(c) + kD, rate = R32(BodyParams(body) + 76);
  CallArgs(c, ras[0] - 8, game::kVectorSub, {d, R32(unit + 304) + 16, part + 128});
  const u32 dx = R32(d + 0), dy = R32(d + 4), dz = R32(d + 8);
  const u32 l = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
  const u32 pitch = FloatSub(CallFloats(c, ras[1] - 8, game::kArcSin, {generated::FloatDiv(dy, l)}), R32(0x0043f084));
  Set(c, kA0, part + 144);
  CallFloats(c, ras[2] - 8, game::kTurnTo, {pitch, rate});
  const u32 r = CallFloats(c, ras[3] - 8, game::kAtan2, {R32(d + 0), R32(d + 8)});
  const u32 w = CallFloats(c, ras[4] - 8, game::kWrap, {FloatAdd(r, R32(0x0043f080))});
  Set(c, kA0, part + 148);
  CallFloats(c, ras[6] - 8, game::kTurnTo, {FloatSub(w, R32(yaw_offset)), rate});
}

// One candidate point at frame offset slot with its four constants from k: inside the x and z
// bounds and farther than the threshold from the target bearing, it becomes the destination and
// the step toward it runs (true).
bool TryPoint(Context& c, u32 unit, u32 body, u32 slot, u32 k, const u32 (&ras)[3]) {
  const u32 frame = Sp(c), cx = R32(frame + slot), cz = R32(frame + slot + 8);
  if (!FloatBelow(kMinus220, cx) || !FloatBelow(cx, k220)) return false;
  if (!FloatBelow(R32(k), cz) || !FloatBelow(cz, R32(k + 4))) return false;
  W32(frame + kD + 0, FloatSub(cx, R32(body + 16)));
  W32(frame + kD + 8, FloatSub(cz, R32(body + 24)));
  const u32 r = CallFloats(c, ras[0] - 8, game::kAtan2, {R32(frame + kD + 0), R32(frame + kD + 8)});
  const u32 w = CallFloats(c, ras[1] - 8, game::kWrap, {FloatAdd(r, R32(k + 8))});
  if (!FloatAbove(CallFloats(c, ras[2] - 8, game::kAngleDist, {R32(unit + 48), w}), R32(k + 12))) return false;
  W32(unit + 60, cx);
  W32(unit + 64, cz);
  CallArgs(c, 0x00183964, game::kHoverSteer, {unit, body});
  return true;
}

// r * the target heading's sine or cosine, one fresh library call.
u32 Around(Context& c, u32 unit, u32 ra, u32 trig, u32 radius) {
  return FloatMul(radius, CallFloats(c, ra - 8, trig, {R32(R32(unit + 304) + 36)}));
}
u32 TargetX(u32 unit) { return R32(R32(unit + 304) + 16); }
u32 TargetZ(u32 unit) { return R32(R32(unit + 304) + 24); }

// A weapon of the fire branch: the roll, the shot at the target and the re-arm from one draw.
void FireBranchWeapon(Context& c, u32 unit, u32 body, u32 weapon, u32 word, u32 base, u32 k, u32 roll_ra) {
  CallArgs(c, roll_ra - 8, game::kChance, {unit, body, weapon});
  if (V0(c) == 0) return;
  CallArgs(c, roll_ra + 16, game::kUnitFire, {unit, body, weapon, R32(unit + 304)});
  const u32 r = Draw(c, roll_ra + 24);
  W32(unit + word, R8(BodyParams(body) + base) + 5u * ((r * k) >> 16));
}
}  // namespace

// The hovering kind's frame routine: countdowns, weapon 3 bursts and aiming; height control and
// heading-gated fire with the far candidate points; the choice of a destination point among them
// or, near the target, among the near points; otherwise the sideways strafe step.
void F_00182E98(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 256);
  const u32 sp = frame.Sp(), d = sp + kD;
  // Countdowns and the weapon 3 burst.
  for (u32 word : {16u, 20u, 24u, 36u, 40u}) {
    const u32 n = R32(unit + word);
    if (n != 0) W32(unit + word, n - 1u);
  }
  if (R32(unit + 28) != 0) {
    const u32 n = R32(unit + 28) - 1u;
    W32(unit + 28, n);
    if ((n & 7u) == 0) CallArgs(c, 0x00182f40, game::kUnitFire, {unit, body, 3, R32(unit + 304)});
  }
  CallArgs(c, 0x00182f4c, game::kTargetDistance, {unit});
  W32(unit + 56, c.fpr[0]);
  CallArgs(c, 0x00182f68, game::kVectorSub, {d, R32(unit + 304) + 16, body + 16});
  const u32 r = CallFloats(c, 0x00182f78, game::kAtan2, {R32(d + 0), R32(d + 8)});
  const u32 bearing = CallFloats(c, 0x00182f84, game::kWrap, {FloatAdd(r, R32(0x0043f080))});
  W32(unit + 48, bearing);
  Set(c, kA0, body + 36);
  CallFloats(c, 0x00182f9c, game::kTurnTo, {bearing, R32(BodyParams(body) + 76)});
  const u32 parts = R32(body + 160);
  AimPart(c, unit, body, parts + 15 * 256, 0x0043f088,
          {0x00182fbc, 0x0018301c, 0x00183034, 0x00183040, 0x00183048, 0, 0x00183064});
  AimPart(c, unit, body, parts + 18 * 256, 0x0043f08c,
          {0x0018307c, 0x001830d8, 0x001830f0, 0x001830fc, 0x00183104, 0, 0x00183120});

  // Height control.
  {
    const u32 dy = FloatSub(R32(R32(unit + 304) + 20), R32(body + 20));
    const bool close = FloatAbove(dy, 0) ? FloatBelow(dy, k8) : FloatBelow(FloatNeg(dy), k8);
    if (close) {
      W8(unit + 9, R8(unit + 9) == 0 ? 1u : 0u);
      W32(unit + 72, R32(0x0043f090));
    }
    if (RS8(unit + 9) == 0) {
      if (FloatBelow(R32(body + 20), k48)) {
        const u32 v = FloatAdd(R32(unit + 72), R32(0x0043f094));
        W32(unit + 72, v);
        Set(c, kA0, body + 20);
        CallFloats(c, 0x001831d0, game::kMoveToward, {k49_5, FloatMul(R32(0x0043f098), v)});
        if (V0(c) == 1) W64(unit + 112, R64(unit + 112) & ~kBit54);
      }
    } else {
      W64(unit + 112, R64(unit + 112) | kBit54);
      const u32 ty = R32(R32(unit + 304) + 20);
      W32(d + 4, ty);
      if (FloatAbove(ty, 0)) W32(d + 4, 0);
      if (FloatBelow(R32(d + 4), kMinus30)) W32(d + 4, kMinus30);
      const u32 floor = R32(d + 4);
      if (FloatAbove(R32(body + 20), floor)) {
        const u32 v = FloatAdd(R32(unit + 72), R32(0x0043f09c));
        W32(unit + 72, v);
        Set(c, kA0, body + 20);
        CallFloats(c, 0x00183284, game::kMoveToward, {floor, FloatMul(R32(0x0043f0a0), v)});
      }
    }
  }
  // Heading-gated fire.
  if (FloatAbove(CallFloats(c, 0x00183290, game::kAngleDist, {R32(unit + 48), R32(body + 36)}), R32(0x0043f0a4))) {
    if (R32(unit + 16) == 0) {
      FireBranchWeapon(c, unit, body, 0, 16, 178, 5, 0x001832c8);
    } else if (R32(unit + 40) == 0) {
      FireBranchWeapon(c, unit, body, 4, 40, 242, 6, 0x0018332c);
    }
    W8(unit + 8, 1);
  } else {
    const u32 e2 = CallFloats(c, 0x00183384, game::kAngleDist, {R32(unit + 48), R32(R32(unit + 304) + 36)});
    if (FloatBelow(e2, R32(0x0043f0a8))) CallArgs(c, 0x001833a0, game::kCloseAttack, {unit, body});
  }
  // The far candidate points at 200 around the target.
  W32(sp + kP1, FloatSub(TargetX(unit), Around(c, unit, 0x001833bc, game::kCos, k200)));
  W32(sp + kP1 + 8, FloatAdd(TargetZ(unit), Around(c, unit, 0x001833d8, game::kSine, k200)));
  W32(sp + kP2, FloatAdd(TargetX(unit), Around(c, unit, 0x001833f4, game::kCos, k200)));
  W32(sp + kP2 + 8, FloatSub(TargetZ(unit), Around(c, unit, 0x00183410, game::kSine, k200)));
  W32(sp + kP3, FloatAdd(TargetX(unit), Around(c, unit, 0x0018342c, game::kSine, k200)));
  W32(sp + kP3 + 8, FloatAdd(TargetZ(unit), Around(c, unit, 0x00183448, game::kCos, k200)));

  // The far set in the order P3, P1, P2.
  if (TryPoint(c, unit, body, kP3, 0x0043f0ac, {0x001834d4, 0x001834e0, 0x001834ec})) return;
  if (TryPoint(c, unit, body, kP1, 0x0043f0bc, {0x00183580, 0x0018358c, 0x00183598})) return;
  if (TryPoint(c, unit, body, kP2, 0x0043f0cc, {0x00183638, 0x00183644, 0x00183650})) return;
  if (FloatBelow(R32(unit + 56), k100)) {
    // The near set, tried in the order P2, P1, P3.
    W32(sp + kP1, FloatSub(TargetX(unit), Around(c, unit, 0x001836a0, game::kCos, k100)));
    W32(sp + kP1 + 8, FloatAdd(TargetZ(unit), Around(c, unit, 0x001836bc, game::kSine, k100)));
    W32(sp + kP2, FloatAdd(TargetX(unit), Around(c, unit, 0x001836d8, game::kCos, k100)));
    W32(sp + kP2 + 8, FloatSub(TargetZ(unit), Around(c, unit, 0x001836f4, game::kSine, k100)));
    W32(sp + kP3, FloatSub(TargetX(unit), Around(c, unit, 0x00183710, game::kSine, k200)));
    W32(sp + kP3 + 8, FloatSub(TargetZ(unit), Around(c, unit, 0x0018372c, game::kCos, k200)));
    if (TryPoint(c, unit, body, kP2, 0x0043f0dc, {0x001837b8, 0x001837c4, 0x001837d0})) return;
    if (TryPoint(c, unit, body, kP1, 0x0043f0ec, {0x00183870, 0x0018387c, 0x00183888})) return;
    if (TryPoint(c, unit, body, kP3, 0x0043f0fc, {0x00183928, 0x00183934, 0x00183940})) return;
  }
  // The sideways strafe step: the side from the fixed point (0, 1120) seen from the target against
  // player 1's machine heading.
  const u32 a = CallFloats(c, 0x0018399c, game::kAtan2, {FloatNeg(TargetX(unit)), FloatSub(k1120, TargetZ(unit))});
  const u32 wrapped = CallFloats(c, 0x001839a8, game::kWrap, {FloatAdd(a, R32(0x0043f10c))});
  const bool left = FloatBelow(CallFloats(c, 0x001839b8, game::kAngleDiff, {wrapped, R32(game::kPlayerHeading)}), 0);
  const u32 side = left ? kMinusOne : kOne, motion = left ? 5u : 4u;
  if (MotionOf(body) != motion) {
    CallArgs(c, left ? 0x00183a24 : 0x001839f8, game::kMotionStart, {body, motion, 300, 1});
    W32(unit + 68, R32(left ? 0x0043f114 : 0x0043f110));
  } else if (FloatBelow(FloatMul(R32(0x0043f118), R32(unit + 68)), R32(BodyParams(body) + 84))) {
    W32(unit + 68, FloatAdd(R32(unit + 68), R32(0x0043f11c)));
  }
  const u32 v = R32(unit + 68), step = R32(0x0043f120), h = R32(body + 36);
  W32(d + 0, FloatMul(side, FloatMul(CallFloats(c, 0x00183a7c, game::kCos, {h}), FloatMul(step, v))));
  W32(d + 8, FloatMul(side, FloatMul(CallFloats(c, 0x00183a9c, game::kSine, {h}), FloatMul(step, FloatNeg(v)))));
  CallArgs(c, 0x00183ac8, game::kStageMove, {unit, body, d});
  CallArgs(c, 0x00183ad4, game::kCloseAttack, {unit, body});
}

// Release: the object of +44, then the four objects of the family's words, the last by a jump.
void F_00182E60(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x00182e68, game::kRelease, {R32(unit + 44)});
  for (u32 i = 0; i < 3; ++i) CallArgs(c, 0x00182e70 + 8 * i, game::kRelease, {R32(game::kHoverObjects + 4 * i)});
  frame.Leave();
  PutArgs(c, {R32(game::kHoverObjects + 12)});
  lifted::TailCall(c, game::kRelease);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00180ED8, F_00180ED8, nullptr, 48},
    {0x00180F08, F_00180F08, nullptr, 584},
    {0x00181150, F_00181150, nullptr, 200},
    {0x00181218, F_00181218, nullptr, 208},
    {0x001812E8, F_001812E8, nullptr, 136},
    {0x00181370, F_00181370, nullptr, 240},
    {0x00181460, F_00181460, nullptr, 656},
    {0x001816F0, F_001816F0, nullptr, 704},
    {0x001819B0, F_001819B0, nullptr, 304},
    {0x00181AE0, F_00181AE0, nullptr, 376},
    {0x00181C58, F_00181C58, nullptr, 72},
    {0x00181CA0, F_00181CA0, nullptr, 264},
    {0x00181DA8, F_00181DA8, nullptr, 8},
    {0x00181DB0, F_00181DB0, nullptr, 640},
    {0x00182030, F_00182030, nullptr, 1120},
    {0x00182490, F_00182490, nullptr, 1528},
    {0x00182A88, F_00182A88, nullptr, 336},
    {0x00182BD8, F_00182BD8, nullptr, 52},
    {0x00182C10, F_00182C10, nullptr, 592},
    {0x00182E60, F_00182E60, nullptr, 56},
    {0x00182E98, F_00182E98, nullptr, 3192},
};
// clang-format on
