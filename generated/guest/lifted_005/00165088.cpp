// Unit kinds of the game's first behaviour group (guest 0x165088-0x169737), translated: the empty
// routine, the cruising unit's state routine, the two-mount unit that fires by distance band, the
// side-stepping gunner with its two decision routines, its command decoder and mover, the
// sentry that re-acquires its target every 60 frames, the mounted-weapon unit with three behaviour
// tables, the band-keeping unit that wakes at random, the command flag decoder with the
// command-driven unit and the idle routine, the target-facing unit, the angle from two components
// by arc tangent, the walking shooter of random size, the two-armed walker's set-up, state
// routine, decisions and actions, the height-band flyer, the point-aiming gun, the leading turret and the
// proximity-triggered unit.
//
// How these functions are written:
//  - Every unit routine is reached with a0 = the unit record and a1 = its body; the routines pass
//    the a1 they were given on to the shared routines and to the routines they call.
//  - A routine word held in a record or a table (the decision routine +356, a behaviour table's
//    per-frame routine) is called the same way.
//  - A routine's guest frame is 112 bytes where it builds an aim record (at frame +0, 88 bytes) and
//    48 where it builds mount entries (at frame +0). A tail call gives the frame back first and
//    jumps with ra as the routine received it.
//  - The aim record is filled by the aim measurement; the routine then writes +68 = 1.0 and
//    +72 ... +84 = 0.0 itself. With no target the measurement writes nothing, and the rest of the
//    record is what the frame held.
//  - No loop of these routines has a named head, so none is charged (the heading wraps, the idle
//    routine's empty count included).
//  - The command-driven unit takes its speed's square root from the guest library routine, as the
//    game's code does; the other routines use the inline EE square root.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// This slice's own routines, by the addresses other routines store or call.
constexpr u32 kSentryState = 0x001665c8;
constexpr u32 kMountedState = 0x00166890;
constexpr u32 kBandState = 0x00166c10;
constexpr u32 kFacingState = 0x001674a0;

// UnitRecord fields.
constexpr u32 kBand = 9, kFlags112 = 112, kCommand = 124, kPrevCommand = 126, kPhase = 110, kInState = 108;
constexpr u32 kDecision = 356, kTarget = 304, kCurrentTarget = 368, kTable = 248;

// Float bit patterns the code loads as immediates.
constexpr u32 kOneF = 0x3f800000, kZeroF = 0, kRange300 = 0x43960000, kReach20 = 0x41a00000;
constexpr u32 kMinusOneF = 0xbf800000, kHalfF = 0x3f000000, kTwoF = 0x40000000, kThreeQuartersF = 0x3f400000;
constexpr u32 k2_5 = 0x40200000, k1_25 = 0x3fa00000, k30 = 0x41f00000, kMinus30 = 0xc1f00000, k500 = 0x43fa0000;
constexpr u32 kTen = 0x41200000, kFifty = 0x42480000, k400 = 0x43c80000;
constexpr u32 kHundred = 0x42c80000, k120 = 0x42f00000, k230 = 0x43660000, k250 = 0x437a0000;
constexpr u32 k1_5 = 0x3fc00000, kMinus200 = 0xc3480000, k2000 = 0x44fa0000, k5 = 0x40a00000;

constexpr u64 kBit51 = u64{1} << 51;

// Bits 52-53 of +112 set to faction 1.
void SetFactionOne(u32 unit) {
  const u64 f = R64(unit + kFlags112);
  W64(unit + kFlags112, (f & ~u64{0x0030000000000000}) | u64{0x0010000000000000});
}

// The fields the caller of the aim measurement writes itself.
void FinishAimRecord(u32 rec) {
  W32(rec + 68, kOneF);
  W32(rec + 72, kZeroF);
  W32(rec + 76, kZeroF);
  W32(rec + 80, kZeroF);
  W32(rec + 84, kZeroF);
}

// The four strict tests of an aim window: yaw offset (+48) below hi_yaw and above lo_yaw, then
// pitch offset (+44) below hi_pitch and above lo_pitch; the first that fails ends the test.
bool InWindow(u32 rec, u32 hi_yaw, u32 lo_yaw, u32 hi_pitch, u32 lo_pitch) {
  const u32 yaw = R32(rec + 48), pitch = R32(rec + 44);
  return FloatBelow(yaw, R32(hi_yaw)) && FloatBelow(R32(lo_yaw), yaw) && FloatBelow(pitch, R32(hi_pitch)) &&
         FloatBelow(R32(lo_pitch), pitch);
}

// The common state-routine shape after the kind routine: the shared update, then the
// command word moved to +126 and cleared. Returns the word moved.
u32 SharedUpdateAndMove(Context& c, u32 site, u32 unit, u32 body) {
  CallArgs(c, site, game::kSharedUpdate, {unit, body});
  const u32 word = R16(unit + kCommand);
  W16(unit + kCommand, 0);
  W16(unit + kPrevCommand, word);
  return word;
}

// The common state-routine shape with a kind routine first and a plain return last;
// v0 = the command word moved.
void KindShape(Context& c, u32 entry, u32 kind) {
  Frame frame(c, 16);
  CallSites sites(entry + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 kind_site = sites.Next();
  if ((R64(unit + kFlags112) & kBit51) != 0) CallArgs(c, kind_site, kind, {unit, body});
  const u32 word = SharedUpdateAndMove(c, sites.Next(), unit, body);
  Set(c, kV0, word);
}

// The same shape ending in a tail call of the kind's last routine.
void KindShapeThen(Context& c, u32 entry, u32 kind, u32 last) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallSites sites(entry + 8);
    const u32 kind_site = sites.Next();
    if ((R64(unit + kFlags112) & kBit51) != 0) CallArgs(c, kind_site, kind, {unit, body});
    SharedUpdateAndMove(c, sites.Next(), unit, body);
  }
  PutArgs(c, {unit, body});
  lifted::TailCall(c, last);
}

// The two-mount unit's decision routine, with its behaviour tables.
void TwoMountDecision(Context& c, u32 entry, u32 tables) {
  Frame frame(c, 112);
  CallSites sites(entry + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), rec = frame.Sp();
  W16(unit + kCommand, 0);
  const u32 t = R32(unit + kTarget);
  W32(unit + kCurrentTarget, t);
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, rec, t});
  FinishAimRecord(rec);
  CallArgs(c, sites.Next(), game::kChoose, {unit, tables, 4, rec});
  CallArgs(c, sites.Next(), game::kTwoMountBand, {unit, body, rec});
  CallArgs(c, sites.Next(), game::kTwoMountFire, {unit, body, rec});
  CallArgs(c, sites.Next(), game::kAction, {unit, body, rec});
}

// ============================================================================================
// Point-aiming gun unit
// ============================================================================================

// The faction and body markings of the gun kind: faction 1 and bit 0 of the body's +140.
void GunMarkings(u32 unit) {
  const u64 f = R64(unit + kFlags112);
  const u32 body = R32(unit);
  W64(unit + kFlags112, (f & ~u64{0x0030000000000000}) | u64{0x0010000000000000});
  W16(body + 140, R16(body + 140) | 1);
}

// The damped turn of an angle field toward its goal: the rate becomes (r - r * damping) +
// gain * e, the angle moves by it and is wrapped (above the upper bound by the subtracted step,
// then below the lower bound by the added step). The four constants follow each other from k.
void DampedTurn(u32 rate_at, u32 angle_at, u32 e, u32 damping, u32 gain, u32 k) {
  const u32 r = R32(rate_at);
  const u32 next = FloatAdd(FloatSub(r, FloatMul(r, R32(damping))), FloatMul(R32(gain), e));
  W32(rate_at, next);
  u32 a = FloatAdd(next, R32(angle_at));
  W32(angle_at, a);
  if (FloatBelow(R32(k), a)) {
    while (FloatBelow(R32(k), a)) a = FloatSub(a, R32(k + 4));
    W32(angle_at, a);
  }
  a = R32(angle_at);
  while (FloatBelow(a, R32(k + 8))) {
    a = FloatAdd(a, R32(k + 12));
    W32(angle_at, a);
  }
}

// A signed difference within its tolerance: below hi when not negative, its magnitude below lo
// when negative (both strict).
bool Within(u32 e, u32 hi, u32 lo) {
  return FloatBelow(e, kZeroF) ? FloatBelow(generated::FloatNeg(e), R32(lo)) : FloatBelow(e, R32(hi));
}

// An angle brought back into its bounds: above hi by step_down, then below lo by step_up.
u32 Wrap(u32 a, u32 hi, u32 step_down, u32 lo, u32 step_up) {
  while (FloatBelow(R32(hi), a)) a = generated::FloatSub(a, R32(step_down));
  while (FloatBelow(a, R32(lo))) a = generated::FloatAdd(a, R32(step_up));
  return a;
}

}  // namespace

// ============================================================================================
// The empty routine
// ============================================================================================

// Reached only through an address held in game data: returns at once.
void F_00165088(lifted::Context& c) { (void)c; }

// ============================================================================================
// Cruising unit
// ============================================================================================

// State routine: the target's distance, the steering angle from the fixed point, the phase work,
// the paired shots, the damped climb and turn rates, the heading and the forward step.
void F_00165090(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(game::kCruiseState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), v = frame.Sp(), shot = frame.Sp() + 16;
  const i32 phase = RS16(unit + kPhase);
  if (phase == 1) W32(body + 20, kMinus200);
  CallArgs(c, sites.Next(), game::kCentre, {v, R32(unit + kTarget)});
  CallArgs(c, sites.Next(), game::kFlatDistance, {body + 16, v});
  const u32 d = c.fpr[0];
  CallArgs(c, sites.Next(), game::kBearing, {0x003ca8e0, body + 16});
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(body + 36);
  CallFrom(c, sites.Next(), game::kAngleSum);
  const u32 h = c.fpr[0];
  const u32 stop_site = sites.Next();
  if (phase == 0) {
    if (FloatBelow(d, R32(0x0043e230))) W16(unit + kPhase, 1);
  } else if (phase == 1) {
    const bool settled = !FloatBelow(k1_5, R32(unit + 48));
    if (!settled) {
      const u32 s = FloatSub(R32(unit + 48), R32(0x0043e234));
      W32(unit + 48, s);
      if (FloatBelow(s, k1_5)) W32(unit + 48, k1_5);
    }
    const bool below = FloatBelow(R32(body + 20), R32(unit + 68));
    if (below) W32(unit + 60, FloatAdd(R32(unit + 60), R32(0x0043e238)));
    if (settled && !below) W16(unit + kPhase, 2);
  } else if (phase == 2) {
    if (FloatBelow(kRange300, d)) W32(unit + 56, FloatAdd(R32(unit + 56), FloatMul(h, R32(0x0043e23c))));
    if (FloatBelow(k2000, d) && (R64(unit + 88) & 0xc00000u) == 0 && (R16(R32(unit) + 2) & 4) == 0) {
      u32 b = R8(unit + 90);
      W16(unit + 360, 0);
      b |= 0x40;
      W16(unit + 100, 0);
      W8(unit + 90, b);
      CallArgs(c, stop_site, game::kVoiceStop, {R8(unit + 121), 0});
      W8(unit + 121, 80);
    }
  }
  CallArgs(c, sites.Next(), game::kCentre, {unit + 272, R32(unit + kTarget)});
  const i32 cooldown = RS32(unit + 16);
  const u32 shot_site = sites.Next(), rand_site = sites.Next() + 8;
  if (cooldown >= 1) {
    W32(unit + 16, static_cast<u32>(cooldown - 1));
  } else if (!FloatBelow(kRange300, d)) {
    c.fpr[12] = kZeroF;
    CallArgs(c, shot_site, game::kMuzzleShot, {unit, 0x003ca850, shot, 4});
    c.fpr[12] = kZeroF;
    CallArgs(c, shot_site + 8, game::kMuzzleShot, {unit, 0x003ca860, shot, 4});
    W32(unit + 16, static_cast<u32>((SignedDraw(c, rand_site) % 3 + 3) * 60));
  }
  const u32 rate = FloatSub(R32(unit + 60), FloatMul(R32(unit + 60), R32(0x0043e240)));
  W32(unit + 60, rate);
  const u32 y = FloatAdd(R32(body + 20), rate);
  W32(body + 20, y);
  if (FloatBelow(y, kMinus200)) W32(body + 20, kMinus200);
  if (FloatBelow(R32(unit + 68), R32(body + 20))) W32(body + 20, R32(unit + 68));
  const u32 w = FloatSub(R32(unit + 56), FloatMul(R32(unit + 56), R32(0x0043e244)));
  W32(unit + 56, w);
  if (FloatBelow(R32(0x0043e248), w)) W32(unit + 56, R32(0x0043e248));
  else if (FloatBelow(w, R32(0x0043e24c))) W32(unit + 56, R32(0x0043e24c));
  u32 a = FloatAdd(R32(body + 36), R32(unit + 56));
  W32(body + 36, a);
  while (FloatBelow(R32(0x0043e250), a)) {
    a = FloatSub(a, R32(0x0043e254));
    W32(body + 36, a);
  }
  while (FloatBelow(a, R32(0x0043e258))) {
    a = FloatAdd(a, R32(0x0043e25c));
    W32(body + 36, a);
  }
  c.fpr[12] = R32(unit + 48);
  CallArgs(c, rand_site + 8, game::kForward, {unit, body});
}

// ============================================================================================
// Two-mount unit
// ============================================================================================

// Init: the state routine, +91 = 8 and the decision routine chosen by UnitParams +43.
void F_00165460(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00165460 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, sites.At(0), game::kSetState, {unit, game::kTwoMountState});
  W8(unit + 91, 8);
  const u32 k = R8(R32(body + 220) + 43);
  if (k == 0) {
    W32(unit + kDecision, game::kTwoMountDecisionA);
    if (RS32(game::kMissionNumber) == 5) {
      W32(unit + 24, 0);
      W8(unit + 12, 0);
      W8(unit + 13, 0);
      W8(unit + 14, 0);
      W8(unit + 15, 0);
      W32(unit + 20, 0);
      CallArgs(c, sites.At(1), game::kPartMask, {body, 4, 3});
      CallArgs(c, sites.At(2), game::kPartMask, {body, 6, 5});
    }
  } else if (k == 1) {
    const u32 m = R8(unit + 6);
    W32(unit + kDecision, game::kTwoMountDecisionB);
    W8(unit + 11, m < 2 ? 1 : 0);
  }
}

// State routine: the mode-37 admission, the decision routine, the shared update, the command word
// moved, then the mount routine.
void F_00165538(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallSites sites(game::kTwoMountState + 8);
    const u32 admit_site = sites.Next();
    if (RS32(game::kMissionNumber) == 37) {
      CallArgs(c, admit_site, game::kAdmit, {unit, body});
      if (Lo(c, kV0) != 0) W32(unit + kDecision, game::kMode37Decision);
    }
    const u32 r = R32(unit + kDecision);
    const u32 decision_site = sites.Next();
    if (r != 0 && (R64(unit + kFlags112) & kBit51) != 0) CallArgs(c, decision_site, r, {unit, body});
    SharedUpdateAndMove(c, sites.Next(), unit, body);
  }
  PutArgs(c, {unit, body});
  lifted::TailCall(c, game::kTwoMountMounts);
}

// Mount routine: the two mount entries from the template at 0x433d70, run with the fire flag of
// band 1.
void F_001655D8(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), e = frame.Sp();
  StoreQuad(e, LoadQuad(0x00433d70));
  StoreQuad(e + 16, LoadQuad(0x00433d80));
  if (RS32(game::kMissionNumber) != 5) {
    W8(e + 0, 4);
    W8(e + 16, 3);
    W8(e + 17, 2);
    W8(e + 1, 2);
  }
  const i32 m = RS8(unit + kBand);
  W32(e + 4, unit + 12);
  W32(e + 8, unit + 13);
  W32(e + 12, unit + 20);
  W32(e + 20, unit + 14);
  W32(e + 24, unit + 15);
  W32(e + 28, unit + 24);
  CallArgs(c, game::kTwoMountMounts + 8, game::kMountWalk, {unit, body, e, 2, m == 1 ? 1u : 0u});
}

// Decision routines of the two variants (behaviour tables 0x3ca8f0 and 0x3ca970).
void F_001656D8(lifted::Context& c) { TwoMountDecision(c, game::kTwoMountDecisionA, 0x003ca8f0); }
void F_00165780(lifted::Context& c) { TwoMountDecision(c, game::kTwoMountDecisionB, 0x003ca970); }

// Band routine: byte +9 from the three band limits at 0x3ca9f0 and the aim record in a2.
void F_00165828(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), rec = Lo(c, kA2);
  PutArgs(c, {unit, 0x003ca9f0, 3, rec});
  lifted::TailCall(c, game::kBand);
}

// Fire decision: in bands 1 and 2, with a clear sight and the offsets inside the band's window,
// the chance roll m - 1 presses the fire bit.
void F_00165840(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), rec = Lo(c, kA2);
  const i32 m = RS8(unit + kBand);
  if (m != 1 && m != 2) return;
  if (R32(rec + 60) == 0) return;
  const bool inside = m == 1 ? InWindow(rec, 0x0043e260, 0x0043e264, 0x0043e268, 0x0043e26c)
                             : InWindow(rec, 0x0043e270, 0x0043e274, 0x0043e278, 0x0043e27c);
  if (!inside) return;
  Frame frame(c, 16);
  CallArgs(c, game::kTwoMountFire + 8, game::kChance, {unit, body, static_cast<u32>(m - 1)});
  if (Lo(c, kV0) != 0) OrCommand(unit, 0x8000);
}

// ============================================================================================
// Side-stepping gunner
// ============================================================================================

// Init: bit 54 cleared, the state routine, and the decision routine chosen by UnitParams +43.
void F_00165970(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W64(unit + kFlags112, R64(unit + kFlags112) & u64{0xffbfffffffffffff});
  CallArgs(c, 0x00165970 + 8, game::kSetState, {unit, game::kGunnerState});
  const u32 k = R8(R32(body + 220) + 43);
  if (k == 0) W32(unit + kDecision, game::kGunnerAdvance);
  else if (k == 1) W32(unit + kDecision, game::kGunnerAim);
}

// State routine: the decision routine while bit 51 is set, the command decoder, then the mover.
void F_00165A08(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallSites sites(game::kGunnerState + 8);
    const u32 r = R32(unit + kDecision);
    const u32 decision_site = sites.Next();
    if (r != 0 && (R64(unit + kFlags112) & kBit51) != 0) CallArgs(c, decision_site, r, {unit, body});
    CallArgs(c, sites.Next(), game::kGunnerDecoder, {unit, body});
  }
  PutArgs(c, {unit, body});
  lifted::TailCall(c, game::kGunnerMover);
}

// Decision routine, advancing variant: the band evaluation, the switch to the mission's fixed
// body, the reach test and the band's commands. With no target the heading passed to the side
// step is 0.0.
void F_00165A70(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(game::kGunnerAdvance + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), d1 = frame.Sp(), d2 = frame.Sp() + 16;
  CallArgs(c, sites.Next(), game::kAimEvaluation, {unit, body, 0x003caa00, 4});
  u32 h = kZeroF;
  const u32 t = R32(unit + kCurrentTarget);
  const u32 sub_site = sites.Next(), second_sub_site = sites.Next(), chance_site = sites.Next(),
            flags_site = sites.Next();
  const u32 around_site = sites.Next(), rand_site = sites.Next(), copy_site = sites.Next();
  auto square = [](u32 v) {
    const u32 x = R32(v), y = R32(v + 4), z = R32(v + 8);
    return FloatAdd(FloatAdd(FloatMul(y, y), FloatMul(x, x)), FloatMul(z, z));
  };
  if (t != 0) {
    CallArgs(c, sub_site, game::kVectorSub, {d1, body + 16, t + 16});
    const u32 p = R32(game::kObjectTableWord) + 31104;
    CallArgs(c, second_sub_site, game::kVectorSub, {d2, p + 16, body + 16});
    if (FloatBelow(FloatMul(R32(0x0043e280), square(d2)), square(d1))) {
      W32(unit + kCurrentTarget, p);
      CallArgs(c, chance_site, game::kChance, {unit, body, 0});
      if (Lo(c, kV0) != 0) {
        CallArgs(c, flags_site, game::kOrFlags, {unit, 0x400});
        return;
      }
    }
    CallArgs(c, around_site, game::kAngleAround, {R32(unit + kCurrentTarget), unit + 288});
    h = c.fpr[0];
    if (SignedDraw(c, rand_site) % 1638400 <= 16383)
      CallArgs(c, copy_site, game::kCopyQuadword, {unit + 288, body + 16});
  }
  const u32 p = R32(game::kObjectTableWord) + 31104;
  const u32 dz = generated::FloatSub(R32(p + 24), R32(body + 24));
  const u32 reach_chance_site = sites.Next(), reach_flags_site = sites.Next();
  if (FloatBelow(dz, kFifty)) {
    W32(unit + kCurrentTarget, p);
    CallArgs(c, reach_chance_site, game::kChance, {unit, body, 0});
    if (Lo(c, kV0) != 0) CallArgs(c, reach_flags_site, game::kOrFlags, {unit, 0x400});
    return;
  }
  const i32 b = RS8(unit + 372);
  const u32 steer_site = sites.Next(), line_site = sites.Next(), fire_site = sites.Next(), step_site = sites.Next();
  const u32 forward_site = sites.Next(), forward_step_site = sites.Next();
  const u32 other_steer_site = sites.Next(), other_forward_site = sites.Next();
  if (b == 1) {
    CallArgs(c, steer_site, game::kSideSteer, {unit});
    CallArgs(c, line_site, game::kLineOfFire, {body, R32(unit + kCurrentTarget)});
    if (Lo(c, kV0) == 0) CallArgs(c, fire_site, game::kGatedFire, {unit, body, 0});
    c.fpr[12] = h;
    c.fpr[13] = R32(0x0043e284);
    CallArgs(c, step_site, game::kSideStep15DE10, {unit, body});
  } else if (b == 0) {
    CallArgs(c, forward_site, game::kOrFlags, {unit, 0x2});
    c.fpr[12] = h;
    c.fpr[13] = R32(0x0043e284);
    CallArgs(c, forward_step_site, game::kSideStep15DE10, {unit, body});
  } else {
    CallArgs(c, other_steer_site, game::kSideSteer, {unit});
    CallArgs(c, other_forward_site, game::kOrFlags, {unit, 0x2});
  }
}

// Decision routine, aiming variant: the search, the sight test, the turn bands, the side step and
// the fire roll inside their windows.
void F_00165C98(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(game::kGunnerAim + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 a = frame.Sp(), b = frame.Sp() + 16, work = frame.Sp() + 32;
  c.fpr[12] = k400;
  c.fpr[13] = R32(0x0043e288);
  c.fpr[14] = R32(0x0043e28c);
  const u32 faction = static_cast<u32>(R64(unit + kFlags112) >> 52) & 3;
  CallArgs(c, sites.Next(), game::kSearch, {body + 16, body + 32, faction, 0, 0, 0});
  const u32 t = Lo(c, kV0);
  W32(unit + kCurrentTarget, t);
  if (t == 0) return;
  c.fpr[12] = kThreeQuartersF;
  CallArgs(c, sites.Next(), game::kHeightPoint, {a, body});
  c.fpr[12] = kThreeQuartersF;
  CallArgs(c, sites.Next(), game::kHeightPoint, {b, R32(unit + kCurrentTarget)});
  CallArgs(c, sites.Next(), game::kSegment, {a, b, work});
  if (Lo(c, kV0) != 0) return;
  const i32 r = SignedDraw(c, sites.Next());
  const u32 copy_site = sites.Next();
  if (r % 8192000 < 16384) CallArgs(c, copy_site, game::kCopyQuadword, {unit + 288, body + 16});
  CallArgs(c, sites.Next(), game::kAngleAround, {R32(unit + kCurrentTarget), unit + 288});
  const u32 h = c.fpr[0];
  CallArgs(c, sites.Next(), game::kAngleAround, {body, R32(unit + kCurrentTarget) + 16});
  const u32 x = c.fpr[0];
  W32(unit + 364, 0);
  c.fpr[12] = x;
  CallArgs(c, sites.Next(), game::kGunnerTurnBands, {unit});
  const u32 side_site = sites.Next();
  if (Within(h, 0x0043e290, 0x0043e294)) {
    c.fpr[12] = h;
    CallArgs(c, side_site, game::kGunnerSideSign, {unit});
  }
  const u32 blocked_site = sites.Next(), fire_site = sites.Next();
  if (Within(x, 0x0043e298, 0x0043e29c)) {
    c.fpr[12] = kOneF;
    CallArgs(c, blocked_site, game::kProbe, {body, a, b});
    if (Lo(c, kV0) == 0) CallArgs(c, fire_site, game::kPlainFire, {unit, body, 0});
  }
}

// Turn bands of the aiming variant: the bits of the first band limit above x (none in the middle
// band).
void F_00165EB8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), x = c.fpr[12];
  u32 bits = 0x44;
  if (FloatBelow(x, R32(0x0043e2a0))) bits = 0x24;
  else if (FloatBelow(x, R32(0x0043e2a4))) bits = 0x24;
  else if (FloatBelow(x, R32(0x0043e2a8))) bits = 0x28;
  else if (FloatBelow(x, R32(0x0043e2ac))) bits = 0x20;
  else if (FloatBelow(x, R32(0x0043e2b0))) return;
  else if (FloatBelow(x, R32(0x0043e2b4))) bits = 0x40;
  else if (FloatBelow(x, R32(0x0043e2b8))) bits = 0x50;
  else bits = FloatBelow(x, R32(0x0043e2bc)) ? 0x44 : 0x44;
  Frame frame(c, 16);
  CallArgs(c, game::kGunnerTurnBands + 8, game::kOrFlags, {unit, bits});
}

// Side-step sign: 0x8 for a positive angle, else 0x10, ORed into the command flag word.
void F_00165F80(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  PutArgs(c, {unit, FloatBelow(kZeroF, c.fpr[12]) ? 0x8u : 0x10u});
  lifted::TailCall(c, game::kOrFlags);
}

// Command decoder: the motion code (the old one kept at +9), the forward, sideways and turn values,
// the rise value, the speed limit and the fire request; the word is then cleared. v0 = 1.
void F_00165FA0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 f = R32(unit + 364);
  W8(unit + 9, R8(unit + 8));
  W8(unit + 8, 0);
  if ((f & 0x10002) != 0) {
    W8(unit + 8, 2);
    W32(unit + 48, kOneF);
  } else if ((f & 0x20004) != 0) {
    W8(unit + 8, 3);
    W32(unit + 48, kMinusOneF);
  } else {
    W32(unit + 48, kZeroF);
  }
  u32 m = R32(R32(body + 220) + 84);
  if ((f & 0x30000) != 0) m = generated::FloatAdd(m, m);
  W32(unit + 64, m);
  if ((f & 0x10) != 0) {
    W8(unit + 8, 5);
    W32(unit + 56, kOneF);
  } else if ((f & 0x8) != 0) {
    W8(unit + 8, 4);
    W32(unit + 56, kMinusOneF);
  } else {
    W32(unit + 56, kZeroF);
  }
  const u32 f2 = R32(unit + 364);
  if ((f2 & 0x40) != 0) {
    W8(unit + 8, 1);
    W32(unit + 52, kOneF);
  } else if ((f2 & 0x20) != 0) {
    W8(unit + 8, 1);
    W32(unit + 52, kMinusOneF);
  } else {
    W32(unit + 52, kZeroF);
  }
  if ((f2 & 0x100) != 0) {
    W8(unit + 8, 0);
    W32(unit + 60, kOneF);
  }
  W8(unit + 10, (f2 & 0x400) != 0 ? 1 : 0);
  W32(unit + 364, 0);
  Set(c, kV0, 1);
}

// Mover: the motion change, the turn, the sideways and forward pushes, the rise, the speed limit or
// drag, the shot with its reload and parity, and the collision move.
void F_001660D8(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(game::kGunnerMover + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), dir = frame.Sp(), point = frame.Sp() + 16;
  const u32 params = R32(body + 220);
  auto active = [](u32 x) { return FloatBelow(kHalfF, x & 0x7fffffffu); };
  const u32 motion_site = sites.Next();
  if (RS8(unit + 8) != RS8(unit + 9))
    CallArgs(c, motion_site, game::kMotionStart, {body, static_cast<u32>(RS8(unit + 8)), 40, 0});
  const u32 turn = R32(unit + 52);
  if (active(turn)) {
    u32 y = FloatAdd(R32(body + 36), FloatMul(R32(params + 76), turn));
    W32(body + 36, y);
    if (FloatBelow(R32(0x0043e2c0), y)) {
      while (FloatBelow(R32(0x0043e2c0), y)) y = FloatSub(y, R32(0x0043e2c4));
      W32(body + 36, y);
    }
    y = R32(body + 36);
    if (FloatBelow(y, R32(0x0043e2c8))) {
      while (FloatBelow(y, R32(0x0043e2c8))) y = FloatAdd(y, R32(0x0043e2cc));
      W32(body + 36, y);
    }
  }
  const u32 copy_site = sites.Next(), norm_site = sites.Next(), scale_site = sites.Next(), add_site = sites.Next();
  if (active(R32(unit + 56))) {
    CallArgs(c, copy_site, game::kCopyQuadword, {dir, body + 64});
    CallArgs(c, norm_site, game::kNormalise, {dir, dir});
    c.fpr[12] = FloatMul(R32(unit + 56), R32(params + 80));
    CallArgs(c, scale_site, game::kScale, {dir, dir});
    CallArgs(c, add_site, game::kAdd, {unit + 144, unit + 144, dir});
  }
  const u32 dir_site = sites.Next(), forward_norm_site = sites.Next(), forward_scale_site = sites.Next();
  const u32 forward_add_site = sites.Next();
  if (active(R32(unit + 48))) {
    c.fpr[12] = R32(body + 36);
    c.fpr[13] = R32(body + 32);
    CallArgs(c, dir_site, game::kDirection, {dir});
    CallArgs(c, forward_norm_site, game::kNormalise, {dir, dir});
    c.fpr[12] = FloatMul(R32(unit + 48), R32(params + 80));
    CallArgs(c, forward_scale_site, game::kScale, {dir, dir});
    CallArgs(c, forward_add_site, game::kAdd, {unit + 144, unit + 144, dir});
  }
  if (FloatBelow(kHalfF, R32(unit + 60))) W32(unit + 148, FloatAdd(R32(unit + 148), kHalfF));
  const u32 limit_site = sites.Next(), drag_site = sites.Next();
  if (active(R32(unit + 48)) || active(R32(unit + 56))) {
    const u32 vx = R32(unit + 144), vz = R32(unit + 152);
    const u32 h = generated::FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
    if (FloatBelow(R32(unit + 64), h)) {
      c.fpr[12] = generated::FloatDiv(R32(unit + 64), h);
      CallArgs(c, limit_site, game::kScale, {unit + 144, unit + 144});
    }
  } else {
    c.fpr[12] = R32(0x0043e2d0);
    CallArgs(c, drag_site, game::kScale, {unit + 144, unit + 144});
  }
  const i32 n = RS8(unit + 11);
  const u32 point_site = sites.Next(), aim_copy_site = sites.Next(), fire_site = sites.Next();
  if (n >= 1) {
    W8(unit + 11, static_cast<u32>(n - 1));
  } else if (RS8(unit + 10) == 1) {
    const u32 t = R32(unit + kCurrentTarget);
    if (t != 0) {
      c.fpr[12] = kThreeQuartersF;
      CallArgs(c, point_site, game::kHeightPoint, {point, t});
    } else {
      CallArgs(c, aim_copy_site, game::kCopyQuadword, {point, unit + 272});
    }
    CallArgs(c, fire_site, game::kFire, {unit, body, 0, point, 0});
    W8(unit + 10, 0);
    W8(unit + 11, R8(params + 178));
    W8(unit + 12, R8(unit + 12) ^ 1);
  }
  StoreQuad(point, LoadQuad(body + 16));
  c.fpr[12] = kTen;
  CallArgs(c, sites.Next(), game::kStageMove, {unit, body, unit + 144});
  if ((Lo(c, kV0) & 3) != 0) W16(unit + 362, 0);
  CallArgs(c, sites.Next(), game::kVectorSub, {unit + 144, body + 16, point});
}

// ============================================================================================
// Sentry unit
// ============================================================================================

// Init: the state routine, +91 = 8 and faction 1.
void F_00166560(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  CallArgs(c, 0x00166560 + 8, game::kSetState, {unit, kSentryState});
  const u64 f = R64(unit + kFlags112);
  W8(unit + 91, 8);
  W64(unit + kFlags112, (f & ~u64{0x0030000000000000}) | u64{0x0010000000000000});
}

// State routine: the common shape with the kind routine and a plain return.
void F_001665C8(lifted::Context& c) { KindShape(c, 0x001665C8, game::kSentryKind); }

// Kind routine: the target search every 60 frames in the state, the aim, the fire roll inside
// the window and the behaviour table's per-frame routine.
void F_00166628(lifted::Context& c) {
  Frame frame(c, 112);
  CallSites sites(game::kSentryKind + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), rec = frame.Sp();
  W16(unit + kCommand, 0);
  const i32 n = RS16(unit + kInState);
  const u32 search_site = sites.Next(), line_site = sites.Next();
  if (n % 60 == 0) {
    const u32 faction = static_cast<u32>(R64(unit + kFlags112) >> 52) & 3;
    c.fpr[12] = kRange300;
    c.fpr[13] = R32(0x0043e2d4);
    c.fpr[14] = R32(0x0043e2d8);
    CallArgs(c, search_site, game::kSearch, {body + 16, body + 32, faction, unit + 64, 0, 0});
    const u32 found = Lo(c, kV0);
    W32(unit + kCurrentTarget, found);
    bool in_reach = false;
    if (found != 0) {
      CallArgs(c, line_site, game::kLineOfFire, {body, found});
      if (Lo(c, kV0) == 0) {
        const u32 dy = generated::FloatSub(R32(found + 20), R32(body + 20));
        in_reach = !FloatBelow(kReach20, dy & 0x7fffffffu);
      }
    }
    if (in_reach) {
      W8(unit + kBand, 1);
      W32(unit + kTable, 0x003caa30);
    } else {
      W8(unit + kBand, 0);
      W32(unit + kCurrentTarget, R32(unit + kTarget));
      W32(unit + kTable, 0x003caa10);
    }
  }
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, rec, R32(unit + kCurrentTarget)});
  const i32 m = RS8(unit + kBand);
  FinishAimRecord(rec);
  const u32 chance_site = sites.Next();
  if (m == 1 && InWindow(rec, 0x0043e2dc, 0x0043e2e0, 0x0043e2dc, 0x0043e2e0)) {
    CallArgs(c, chance_site, game::kChance, {unit, body, 0});
    if (Lo(c, kV0) != 0) OrCommand(unit, 0x8000);
  }
  const u32 t = R32(unit + kTable);
  if (t == 0) {
    W32(unit + kTable, 0x003caa10);
    Set(c, kV0, 0);
    return;
  }
  const u32 r = R32(t + 28);
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, sites.Next(), r, {unit, rec});
}

// ============================================================================================
// Mounted-weapon unit
// ============================================================================================

// Init: the state routine, the mount state cleared, +91 = 8, part 4 on channels 0 and 1, and a
// table hold of 120 frames.
void F_00166828(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00166828 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, sites.Next(), game::kSetState, {unit, kMountedState});
  W8(unit + 11, 0);
  W8(unit + 12, 0);
  W32(unit + 20, 0);
  W8(unit + 91, 8);
  CallArgs(c, sites.Next(), game::kPartMask, {body, 4, 3});
  W8(unit + 252, 120);
}

// State routine: the common shape with the kind routine, ending in the mount routine.
void F_00166890(lifted::Context& c) { KindShapeThen(c, 0x00166890, game::kMountedKind, game::kMountedMount); }

// Mount routine: one mount entry from the template at 0x433d90, fired in band 1.
void F_001668F8(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), e = frame.Sp();
  const i32 m = RS8(unit + kBand);
  StoreQuad(e, LoadQuad(0x00433d90));
  W32(e + 4, unit + 11);
  W32(e + 8, unit + 12);
  W32(e + 12, unit + 20);
  CallArgs(c, game::kMountedMount + 8, game::kMountWalk, {unit, body, e, 1, m == 1 ? 1u : 0u});
}

// Kind routine: the aim, the table chooser over three tables, the band from two limits, the fire
// roll of the band's window and the table's per-frame routine.
void F_00166990(lifted::Context& c) {
  Frame frame(c, 112);
  CallSites sites(game::kMountedKind + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), rec = frame.Sp();
  W16(unit + kCommand, 0);
  const u32 t = R32(unit + kTarget);
  W32(unit + kCurrentTarget, t);
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, rec, t});
  W32(unit + 16, 120);
  FinishAimRecord(rec);
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003caa50, 3, rec});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003caab0, 2, rec});
  const i32 m = RS8(unit + kBand);
  const u32 chance_site = sites.Next(), near_chance_site = sites.Next();
  if (m == 1) {
    if (InWindow(rec, 0x0043e2f4, 0x0043e2f8, 0x0043e2fc, 0x0043e300)) {
      CallArgs(c, chance_site, game::kChance, {unit, body, 0});
      if (Lo(c, kV0) != 0) OrCommand(unit, 0x8000);
    }
  } else if (m == 0) {
    if (InWindow(rec, 0x0043e2e4, 0x0043e2e8, 0x0043e2ec, 0x0043e2f0)) {
      CallArgs(c, near_chance_site, game::kChance, {unit, body, 4});
      if (Lo(c, kV0) != 0) OrCommand(unit, 0x2000);
    }
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, rec});
}

// ============================================================================================
// Band-keeping unit
// ============================================================================================

// Init: faction 1, body flag bit 0, bit 54 cleared; in mode 19 the twin-object variant instead.
void F_00166B50(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  u32 next = kBandState;
  {
    Frame frame(c, 16);
    const i32 w = RS32(game::kMissionNumber);
    const u32 body = R32(unit);
    SetFactionOne(unit);
    W16(body + 140, R16(body + 140) | 1);
    W64(unit + kFlags112, R64(unit + kFlags112) & u64{0xffbfffffffffffff});
    if (w == 19) {
      CallArgs(c, 0x00166B50 + 8, game::kHandOver, {unit});
      next = game::kTwinState;
    }
  }
  PutArgs(c, {unit, next});
  lifted::TailCall(c, game::kSetState);
}

// State routine: the common shape with the kind routine and a plain return.
void F_00166C10(lifted::Context& c) { KindShape(c, 0x00166C10, game::kBandKind); }

// Kind routine: idle until a random start, then the search, the band and the band's commands.
void F_00166C70(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kBandKind + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 n = RS16(unit + kPhase);
  const u32 rand_site = sites.Next();
  if (n == 0) {
    if (SignedDraw(c, rand_site) % 60 == 0) W16(unit + kPhase, R16(unit + kPhase) + 1);
    return;
  }
  CallArgs(c, sites.Next(), game::kAimEvaluation, {unit, body, 0x003caad0, 3});
  const u32 t = R32(unit + kCurrentTarget);
  const i32 z = RS8(unit + 372);
  W32(unit + kTarget, t);
  const u32 close_fire_site = sites.Next(), fire_site = sites.Next(), side_site = sites.Next(),
            back_site = sites.Next();
  const u32 far_side_site = sites.Next(), far_fire_site = sites.Next(), out_side_site = sites.Next();
  switch (z) {
    case 0:
      W8(unit + kBand, 1);
      CallArgs(c, close_fire_site, game::kFireRoll, {unit, body, 0});
      if (R32(unit + kCurrentTarget) != 0) OrCommand(unit, 0x40);
      break;
    case 1:
      W8(unit + kBand, 1);
      CallArgs(c, fire_site, game::kFireRoll, {unit, body, 0});
      CallArgs(c, side_site, game::kSideways, {unit, body});
      if (R32(unit + kCurrentTarget) != 0) {
        c.fpr[12] = R32(0x0043e304);
        CallArgs(c, back_site, game::kBackSteer, {unit, body});
        OrCommand(unit, 0x40);
      }
      break;
    case 2:
      W8(unit + kBand, 2);
      CallArgs(c, far_side_site, game::kSideways, {unit, body});
      CallArgs(c, far_fire_site, game::kFireRoll, {unit, body, 1});
      break;
    default:
      CallArgs(c, out_side_site, game::kSideways, {unit, body});
      OrCommand(unit, 0x10);
      break;
  }
}

// ============================================================================================
// Command flag decoder, command-driven unit and the idle routine
// ============================================================================================

// The command flag word +364 turned into the forward, sideways and turn values, the motion code
// (the old one kept at +9) and the weapon choice; the word is then cleared. v0 = the old code.
void F_00166DD8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 f = R32(unit + 364);
  u32 code = 0;
  if ((f & 0x2) != 0) {
    W32(unit + 56, kZeroF);
    code = 2;
  } else if ((f & 0x4) != 0) {
    W32(unit + 56, kZeroF);
    code = 3;
  } else if ((f & 0x10000) != 0) {
    W32(unit + 56, kOneF);
    code = 6;
  } else if ((f & 0x20000) != 0) {
    W32(unit + 56, kMinusOneF);
    code = 7;
  } else {
    W32(unit + 56, kZeroF);
  }
  if ((f & 0x8) != 0) {
    code = 4;
  } else if ((f & 0x10) != 0) {
    code = 5;
  } else if ((f & 0x40000) != 0 || RS8(unit + 12) < 0) {
    W32(unit + 60, kOneF);
    code = 8;
  } else if ((f & 0x80000) != 0) {
    W32(unit + 60, kMinusOneF);
    code = 9;
  } else {
    W32(unit + 60, kZeroF);
  }
  if ((f & 0x20) != 0) {
    W32(unit + 48, kMinusOneF);
    code = 1;
  } else if ((f & 0x40) != 0) {
    W32(unit + 48, kOneF);
    code = 1;
  } else {
    W32(unit + 48, kZeroF);
  }
  const u32 f2 = R32(unit + 364);
  if ((f2 & 0x400) != 0) W8(unit + 10, 1);
  else if ((f2 & 0x800) != 0) W8(unit + 10, 2);
  const u32 old = R8(unit + 8);
  W8(unit + 8, code);
  W8(unit + 9, old);
  W32(unit + 364, 0);
  Set(c, kV0, old);
}

// State routine of the command-driven unit: motion change, turn rate with inertia, yaw, forward
// and sideways pushes, speed limit or drag, the collision move, and the shot with its reload.
void F_00166F20(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(0x00166F20 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 dir = frame.Sp(), saved = frame.Sp() + 16, aim = frame.Sp() + 32;
  auto active = [](u32 x) { return FloatBelow(kHalfF, x & 0x7fffffffu); };
  const u32 motion_site = sites.Next();
  if (RS8(unit + 8) != RS8(unit + 9))
    CallArgs(c, motion_site, game::kMotionKeep, {body, static_cast<u32>(RS8(unit + 8)), 80, 1});
  const u32 s = R32(unit + 48);
  if (active(s)) {
    const u32 r = FloatAdd(R32(unit + 52), FloatMul(s, R32(0x0043e308)));
    W32(unit + 52, r);
    if (FloatBelow(r, R32(0x0043e30c))) W32(unit + 52, R32(0x0043e30c));
    else if (FloatBelow(R32(0x0043e310), r)) W32(unit + 52, R32(0x0043e310));
  } else {
    W32(unit + 52, FloatMul(R32(unit + 52), kHalfF));
  }
  u32 yaw = FloatAdd(R32(body + 36), R32(unit + 52));
  W32(body + 36, yaw);
  while (FloatBelow(R32(0x0043e314), yaw)) {
    yaw = FloatSub(yaw, R32(0x0043e318));
    W32(body + 36, yaw);
  }
  while (FloatBelow(yaw, R32(0x0043e31c))) {
    yaw = FloatAdd(yaw, R32(0x0043e320));
    W32(body + 36, yaw);
  }
  const u32 dir_site = sites.Next(), scale_site = sites.Next(), add_site = sites.Next();
  const u32 copy_site = sites.Next(), side_scale_site = sites.Next(), side_add_site = sites.Next();
  if (active(R32(unit + 56))) {
    c.fpr[12] = R32(body + 36);
    c.fpr[13] = R32(body + 32);
    CallArgs(c, dir_site, game::kDirection, {dir});
    c.fpr[12] = FloatMul(R32(unit + 56), R32(0x0043e324));
    CallArgs(c, scale_site, game::kScale, {dir, dir});
    CallArgs(c, add_site, game::kAdd, {unit + 144, unit + 144, dir});
  }
  if (active(R32(unit + 60))) {
    CallArgs(c, copy_site, game::kCopyQuadword, {dir, body + 64});
    c.fpr[12] = FloatMul(R32(unit + 60), R32(0x0043e330));
    CallArgs(c, side_scale_site, game::kScale, {dir, dir});
    CallArgs(c, side_add_site, game::kAdd, {unit + 144, unit + 144, dir});
  }
  const u32 vx = R32(unit + 144), vz = R32(unit + 152);
  c.fpr[12] = FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz));
  CallFrom(c, sites.Next(), game::kSqrt);
  const u32 h = c.fpr[0];
  c.fpr[12] = FloatBelow(kTwoF, h) ? FloatDiv(kTwoF, h) : R32(0x0043e334);
  CallArgs(c, sites.Next(), game::kScale, {unit + 144, unit + 144});
  const u32 move_site = sites.Next(), follow_site = sites.Next(), sub_site = sites.Next();
  StoreQuad(saved, LoadQuad(body + 16));
  if (active(R32(unit + 56)) || active(R32(unit + 60))) {
    c.fpr[12] = R32(0x0043e338);
    CallArgs(c, move_site, game::kStageMove, {unit, body, unit + 144});
    if ((Lo(c, kV0) & 3) != 0) W16(unit + 362, 0);
  } else {
    c.fpr[13] = kOneF;
    CallArgs(c, follow_site, game::kMotionMove, {unit});
  }
  CallArgs(c, sub_site, game::kVectorSub, {unit + 144, body + 16, saved});
  const i32 count = RS8(unit + 11);
  if (count >= 1) {
    W8(unit + 11, static_cast<u32>(count - 1));
    return;
  }
  const i32 k = RS8(unit + 10);
  if (k != 1 && k != 2) return;
  const u32 entry = R32(body + 220) + (k == 1 ? 176 : 192);
  const u32 t = R32(unit + kCurrentTarget);
  if (t == 0) return;
  c.fpr[12] = kThreeQuartersF;
  CallArgs(c, sites.Next(), game::kHeightPoint, {aim, t});
  CallArgs(c, sites.Next(), game::kFire, {unit, body, 0, aim, 0});
  W8(unit + 10, 0);
  W8(unit + 11, R8(entry + 2));
}

// Idle routine: counts the body's part count down doing nothing; v0 = 0. Its empty loop has no
// named head and is not charged.
void F_001673F0(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  for (u32 n = R16(body + 4); n != 0; --n) {
  }
  Set(c, kV0, 0);
}

// ============================================================================================
// Target-facing unit
// ============================================================================================

// Init: the state routine, +91 = 8, the target of unit +6 from script operand kind 0 operand 5,
// and faction 1.
void F_00167428(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00167428 + 8);
  const u32 unit = Lo(c, kA0);
  CallArgs(c, sites.Next(), game::kSetState, {unit, kFacingState});
  const u32 n = R8(unit + 6);
  W8(unit + 91, 8);
  CallArgs(c, sites.Next(), game::kAssignTarget, {n, 0, 5});
  SetFactionOne(unit);
}

// State routine: the common shape with the kind routine and a plain return.
void F_001674A0(lifted::Context& c) { KindShape(c, 0x001674A0, game::kFacingKind); }

// Kind routine: the assigned target aimed at, the turn bits from the aim and the steering bits
// toward the target's position. v0 = the turn routine's.
void F_00167500(lifted::Context& c) {
  Frame frame(c, 112);
  CallSites sites(game::kFacingKind + 8);
  const u32 unit = Lo(c, kA0), rec = frame.Sp();
  W16(unit + kCommand, 0);
  const u32 t = R32(unit + kTarget);
  W32(unit + kCurrentTarget, t);
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, rec, t});
  CallArgs(c, sites.Next(), game::kTurnBits, {unit, rec});
}

// ============================================================================================
// Walking shooter
// ============================================================================================

// Init: the size class and mode from a random split, the body scale from the mode table, the
// height and radius scaled by it, the first countdown, then the walking state and the body's
// empty routine.
void F_00167560(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00167560 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 split_site = sites.Next(), countdown_site = sites.Next();
  const i32 r1 = SignedDraw(c, split_site);
  W64(unit + kFlags112, R64(unit + kFlags112) & u64{0xffbfffffffffffff});
  const i32 b = r1 % 0x28000;
  W32(unit + 16, static_cast<u32>(30 * (SignedDraw(c, countdown_site) % 5) + 30));
  W32(unit + 20, b < 0x4000 ? 2u : b < 0xc000 ? 0u : 1u);
  const u32 m = R32(unit + 20);
  CallArgs(c, sites.Next(), game::kCopyQuadword, {body + 48, 0x003cab50 + 16 * m});
  const u32 sx = R32(body + 48), sy = R32(body + 52);
  W32(body + 216, FloatMul(R32(body + 216), sy));
  W32(body + 212, FloatMul(R32(body + 212), FloatAdd(FloatMul(sx, kHalfF), kHalfF)));
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kWalkState});
  W32(body + 132, game::kWalkerBodyRoutine);
}

// The body's routine: its variable arguments a2 ... t3 saved as doublewords in the 48 bytes below
// sp, a2 lowest; nothing else.
void F_00167690(lifted::Context& c) {
  const u32 sp = Sp(c);
  const unsigned regs[] = {kA2, kA3, kT0, lifted::kT1, lifted::kT2, lifted::kT3};
  for (unsigned i = 0; i < 6; ++i) W64(sp - 48 + 8 * i, c.gpr[regs[i]]);
}

// Standing-and-shooting state: motion 1 on entry; the countdown, then back to walking with a new
// mode; within 300 the yaw toward the target, and weapon 0 on every 40th countdown value.
void F_001676B8(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kStandState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), aim = frame.Sp();
  const u32 motion_site = sites.Next();
  if (RS16(unit + kPhase) == 0) {
    CallArgs(c, motion_site, game::kMotionKeep, {body, 1, 10, 1});
    W16(unit + kPhase, R16(unit + kPhase) + 1);
  }
  const i32 e = RS32(unit + 16);
  const u32 countdown_site = sites.Next(), mode_site = sites.Next(), move_site = sites.Next();
  if (e < 1) {
    W32(unit + 16, static_cast<u32>(16 * (SignedDraw(c, countdown_site) % 10) + 20));
    W32(unit + 20, static_cast<u32>(SignedDraw(c, mode_site) % 3));
    CallArgs(c, move_site, game::kSetState, {unit, game::kWalkState});
    return;
  }
  W32(unit + 16, static_cast<u32>(e - 1));
  CallArgs(c, sites.Next(), game::kTargetDistance, {unit});
  if (FloatBelow(kRange300, c.fpr[0])) return;
  if ((R8(unit + 90) & 0x40) != 0) return;
  const i32 n = RS32(unit + 16);
  const u32 face_site = sites.Next();
  if (n % 40 != 0) {
    CallArgs(c, face_site, game::kFacingYaw, {unit});
    W32(unit + 60, c.fpr[0]);
    return;
  }
  CallArgs(c, sites.Next(), game::kCentre, {aim, R32(unit + kTarget)});
  CallArgs(c, sites.Next(), game::kFire, {unit, body, 0, aim, 0});
}

// Walking state: the walk motion on entry by the target's distance, the move by the mode's factor,
// the damped turn toward the target, the countdown with its one-in-three stop, the step sounds.
void F_00167800(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kWalkState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 params = R32(body + 220);
  const u32 dist_site = sites.Next(), motion_site = sites.Next();
  if (RS16(unit + kPhase) == 0) {
    CallArgs(c, dist_site, game::kFlatToTarget, {unit});
    const bool far = FloatBelow(kHundred, c.fpr[0]);
    CallArgs(c, motion_site, game::kMotionKeep, {body, far ? 2u : 3u, 20, 1});
    W16(unit + kPhase, R16(unit + kPhase) + 1);
  }
  const u32 m = R32(unit + 20);
  c.fpr[13] = R32(0x003cab38 + 4 * m);
  CallArgs(c, sites.Next(), game::kMotionMove, {unit});
  CallArgs(c, sites.Next(), game::kFacingYaw, {unit});
  const u32 a = c.fpr[0];
  W32(unit + 60, a);
  c.fpr[12] = a;
  c.fpr[13] = R32(R32(unit) + 36);
  CallFrom(c, sites.Next(), game::kDifference);
  const u32 diff = c.fpr[0];
  const u32 damping = R32(0x003cab10 + 12 * m), gain = R32(0x003cab10 + 12 * m + 4);
  const bool large = FloatBelow(diff, kZeroF) ? !FloatBelow(FloatNeg(diff), R32(0x0043e344))
                                              : !FloatBelow(diff, R32(0x0043e340));
  const u32 rate = R32(unit + 48);
  const bool small_rate = FloatBelow(rate, kZeroF) ? FloatBelow(FloatNeg(rate), R32(0x0043e34c))
                                                   : FloatBelow(rate, R32(0x0043e348));
  if (!large && small_rate) {
    W32(unit + 48, kZeroF);
  } else {
    const u32 next = FloatAdd(FloatSub(rate, FloatMul(damping, rate)), FloatMul(gain, diff));
    W32(unit + 48, next);
    u32 yaw = FloatAdd(R32(body + 36), next);
    W32(body + 36, yaw);
    while (FloatBelow(R32(0x0043e350), yaw)) {
      yaw = FloatSub(yaw, R32(0x0043e354));
      W32(body + 36, yaw);
    }
    while (FloatBelow(yaw, R32(0x0043e358))) {
      yaw = FloatAdd(yaw, R32(0x0043e35c));
      W32(body + 36, yaw);
    }
  }
  const i32 count = RS32(unit + 16);
  const u32 countdown_site = sites.Next(), choice_site = sites.Next(), move_site = sites.Next();
  if (count < 1) {
    W32(unit + 16, static_cast<u32>(30 * (SignedDraw(c, countdown_site) % 5) + 30));
    if (SignedDraw(c, choice_site) % 3 == 0) CallArgs(c, move_site, game::kSetState, {unit, game::kStandState});
    return;
  }
  W32(unit + 16, static_cast<u32>(count - 1));
  CallArgs(c, sites.Next(), game::kMotionFrame, {unit, body});
  const u32 f = Lo(c, kV0);
  if (f != 5 && f != 20) return;
  c.fpr[12] = R32(params + 116);
  CallArgs(c, sites.Next(), game::kSoundStart,
           {R16(params + 112), R8(params + 114) | R8(params + 115) << 16, body + 16});
}

// ============================================================================================
// Two-armed walker: set-up, state routine and decisions
// ============================================================================================

// Init: parts 26, 28, 27, 31 and 30 taken off motion, +192 cleared, the top's rest height kept,
// bit 54 set, then the state routine.
void F_00167B48(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    u32 site = 0x00167B48 + 8;
    for (u32 part : {26u, 28u, 27u, 31u, 30u}) {
      CallArgs(c, site, game::kPartMask, {body, part, 0});
      site += 8;
    }
    const u32 parts = R32(body + 160);
    const u64 flags = R64(unit + kFlags112);
    W32(unit + 192, 0);
    W32(unit + 48, R32(parts + 6788));
    W64(unit + kFlags112, flags | u64{0x0040000000000000});
  }
  PutArgs(c, {unit, game::kArmsState});
  lifted::TailCall(c, game::kSetState);
}

// State routine: the decisions when bit 51 is set, the actions always, then the command word moved.
void F_00167BF8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kArmsState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 decision_site = sites.Next();
  if ((R64(unit + kFlags112) & kBit51) != 0) CallArgs(c, decision_site, game::kArmsDecision, {unit, body});
  CallArgs(c, sites.Next(), game::kArmsActions, {unit, body});
  const u32 word = R16(unit + kCommand);
  W16(unit + kCommand, 0);
  W16(unit + kPrevCommand, word);
}

// Decisions: the aim, the close-range fire chance, the random weapon pick, the approach bit and the
// aiming routine.
void F_00167C58(lifted::Context& c) {
  Frame frame(c, 112);
  CallSites sites(game::kArmsDecision + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), rec = frame.Sp();
  const u32 t = R32(unit + kTarget);
  W32(unit + kCurrentTarget, t);
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, rec, t});
  const u32 chance_site = sites.Next();
  if (FloatBelow(R32(rec + 36), k120)) {
    CallArgs(c, chance_site, game::kChance, {unit, body, 2});
    if (Lo(c, kV0) != 0) OrCommand(unit, 0x2000);
  }
  const i32 n = RS32(unit + 32);
  const u32 weapon_site = sites.Next(), period_site = sites.Next();
  if (n > 0) {
    W32(unit + 32, static_cast<u32>(n - 1));
  } else {
    W8(unit + kBand, SignedDraw(c, weapon_site) % 0x190000 < 0xc8000 ? 0u : 1u);
    W32(unit + 32, static_cast<u32>(120 + ((SignedDraw(c, period_site) % 0xf0000) >> 14)));
  }
  if (FloatBelow(R32(rec + 64), k250) && FloatBelow(k230, R32(rec + 36))) OrCommand(unit, 0x10);
  CallArgs(c, sites.Next(), game::kArmsAim, {unit, body, rec});
}

// Action routine of the two-armed walker: the walk mode, the top's yaw rate and lift, the arms'
// pitch and spread, weapon entry 2, the weapon toggle, the fade of entry 1's objects or the shot of
// the selected entry, the walk-mode row and the walk.
void F_00167E38(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kArmsActions + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), aim = frame.Sp();
  const u32 command = R16(unit + kCommand);
  const u32 old_mode = R8(unit + 91);
  W8(unit + 91, (command & 0x10) != 0 ? 1u : (command & 0x40) != 0 ? 2u : 0u);
  const u32 params = R32(body + 220);
  auto lift = [&] {
    const u32 l = FloatAdd(R32(unit + 52), R32(0x0043e380));
    W32(unit + 52, l);
    if (FloatBelow(k1_25, l)) W32(unit + 52, k1_25);
  };
  if ((command & 0x20) != 0) {
    const u32 r = FloatAdd(R32(unit + 172), R32(0x0043e370));
    W32(unit + 172, r);
    if (FloatBelow(R32(0x0043e374), r)) W32(unit + 172, R32(0x0043e374));
    lift();
  } else if ((command & 0x80) != 0) {
    const u32 r = FloatSub(R32(unit + 172), R32(0x0043e378));
    W32(unit + 172, r);
    if (FloatBelow(r, R32(0x0043e37c))) W32(unit + 172, R32(0x0043e37c));
    lift();
  } else {
    W32(unit + 172, FloatMul(R32(unit + 172), kThreeQuartersF));
    W32(unit + 52, FloatMul(R32(unit + 52), R32(0x0043e384)));
  }
  const u32 parts = R32(body + 160);
  W32(parts + 6804, Wrap(FloatAdd(R32(parts + 6804), R32(unit + 172)), 0x0043e388, 0x0043e38c, 0x0043e390, 0x0043e394));
  const u32 l = R32(unit + 52);
  W32(parts + 6788, FloatBelow(l, kZeroF) ? FloatSub(R32(unit + 48), l) : FloatAdd(R32(unit + 48), l));
  // One rate: stepped up or down by its bit, clamped, or decayed by 0.75.
  auto rate = [&](u32 at, u32 up_bit, u32 down_bit, u32 k) {
    if ((command & up_bit) != 0) {
      const u32 r = FloatAdd(R32(at), R32(k));
      W32(at, r);
      if (FloatBelow(R32(k + 4), r)) W32(at, R32(k + 4));
    } else if ((command & down_bit) != 0) {
      const u32 r = FloatSub(R32(at), R32(k + 8));
      W32(at, r);
      if (FloatBelow(r, R32(k + 12))) W32(at, R32(k + 12));
    } else {
      W32(at, FloatMul(R32(at), kThreeQuartersF));
    }
  };
  rate(unit + 56, 0x200, 0x100, 0x0043e398);
  W32(parts + 7056, FloatAdd(R32(parts + 7056), R32(unit + 56)));
  W32(parts + 7312, FloatAdd(R32(parts + 7312), R32(unit + 56)));
  W32(parts + 7056, Wrap(R32(parts + 7056), 0x0043e3a8, 0x0043e3ac, 0x0043e3b0, 0x0043e3b4));
  W32(parts + 7312, Wrap(R32(parts + 7312), 0x0043e3b8, 0x0043e3bc, 0x0043e3c0, 0x0043e3c4));
  rate(unit + 60, 0x400, 0x800, 0x0043e3c8);
  W32(parts + 7060, FloatAdd(R32(parts + 7060), R32(unit + 60)));
  W32(parts + 7316, FloatSub(R32(parts + 7316), R32(unit + 60)));
  W32(parts + 7060, Wrap(R32(parts + 7060), 0x0043e3d8, 0x0043e3dc, 0x0043e3e0, 0x0043e3e4));
  W32(parts + 7316, Wrap(R32(parts + 7316), 0x0043e3e8, 0x0043e3ec, 0x0043e3f0, 0x0043e3f4));
  const u32 point_site = sites.Next(), fire_site = sites.Next();
  const i32 delay = RS8(unit + 10), close = RS8(unit + 8);
  if (delay > 0) {
    W8(unit + 10, static_cast<u32>(delay - 1));
  } else if (close > 0) {
    W8(unit + 8, static_cast<u32>(close - 1));
  } else if ((command & 0x2000) != 0) {
    const u32 t = R32(unit + kCurrentTarget);
    if (t != 0) {
      c.fpr[12] = kThreeQuartersF;
      CallArgs(c, point_site, game::kHeightPoint, {aim, t});
      CallArgs(c, fire_site, game::kFire, {unit, body, 2, aim, 0});
    } else {
      CallArgs(c, fire_site + 8, game::kFire, {unit, body, 2, 0, 0});
    }
    W8(unit + 8, R8(params + 210));
  }
  if ((R16(unit + kCommand) & ~R16(unit + kPrevCommand) & 0x1000) != 0) {
    const i32 b = static_cast<i8>(RS8(unit + kBand) + 1);
    W8(unit + kBand, static_cast<u32>(b));
    if (b > 1) W8(unit + kBand, 0);
  }
  const i32 n = RS32(unit + 24);
  const u32 cos_site = fire_site + 16, shot_site = cos_site + 8, spawn_site = shot_site + 8;
  if (n >= 0) {
    c.fpr[12] = FloatMul(generated::FloatFromInt(static_cast<u32>(n)), R32(0x004409a0));
    CallFrom(c, cos_site, game::kCos);
    const u32 cosine = c.fpr[0];
    const u32 v = FloatBelow(R32(0x0043e3f8), cosine) ? kOneF : cosine;
    if (R32(unit + 16) != 0) W32(R32(unit + 16) + 160, v);
    if (R32(unit + 20) != 0) W32(R32(unit + 20) + 160, v);
    W32(unit + 24, static_cast<u32>(n - 1));
  } else if (RS16(unit + 116) > 0) {
    W16(unit + 116, static_cast<u32>(RS16(unit + 116) - 1));
  } else if ((command & 0x8000) != 0) {
    const i32 k = RS8(unit + kBand);
    const u32 entry = params + 176 + static_cast<u32>(16 * k);
    if (k == 0) {
      CallArgs(c, shot_site, game::kFire, {unit, body, 0, 0, 0});
    } else {
      const u32 count = R8(entry + 3) >> 4, first = R8(entry + 3) & 0xf, model = R8(unit + 6);
      for (u32 j = 0; j < count; ++j) {
        const u32 m = R32(game::kMountTable) + 1920 * model + 80 * (first + j);
        if (R32(m + 64) == 0) continue;
        CallArgs(c, spawn_site, game::kSpawnAtMount,
                 {static_cast<u32>(RS16(entry)), 1, static_cast<u32>(RS8(unit + 6)), entry + 8, m, 0, 0});
        const u32 o = Lo(c, kV0);
        W32(unit + 16 + 4 * j, o);
        if (o != 0) W32(o + 160, kZeroF);
      }
      W32(unit + 24, 0);
    }
    W16(unit + 116, R8(params + 178 + static_cast<u32>(16 * k)));
  }
  const u32 mode = R8(unit + 91);
  if (mode != old_mode) {
    const u32 row = 0x003cab80 + 16 * mode;
    const u32 r = R32(row + 12);
    if (r != 0) CallArgs(c, spawn_site + 8, r, {body, R32(row), R32(row + 4), R32(row + 8)});
  }
  if (mode == 1 || mode == 2) {
    CallArgs(c, spawn_site + 16, game::kRootMove, {unit});
    CallArgs(c, spawn_site + 24, game::kKeySound, {body, params + 112});
  }
}

// ============================================================================================
// Angle from two components
// ============================================================================================

// f12 = a, f13 = b: f0 = the arc tangent of a / b with the quadrant fixed by the four constants
// at 0x43e360.
void F_00167D98(lifted::Context& c) {
  const u32 a = c.fpr[12], b = c.fpr[13];
  const bool a_above = FloatBelow(kZeroF, a);
  if (generated::FloatValue(b) == 0.0f) {
    c.fpr[0] = R32(a_above ? 0x0043e36c : 0x0043e368);
    return;
  }
  Frame frame(c, 32);
  c.fpr[12] = generated::FloatDiv(a, b);
  CallFrom(c, game::kAngleOfPair + 8, game::kArcTan);
  const u32 t = c.fpr[0];
  if (FloatBelow(kZeroF, b))
    c.fpr[0] = a_above ? generated::FloatSub(t, R32(0x0043e360)) : generated::FloatAdd(t, R32(0x0043e364));
}

// ============================================================================================
// Height-band flyer
// ============================================================================================

namespace {

// A float moved by an 8-byte double of game data through the guest's soft-double routines: widened,
// added or subtracted, narrowed. The calls stand at site, site + 8 and site + 16.
u32 DoubleStep(Context& c, u32 site, u32 value, u32 constant, bool add) {
  c.fpr[12] = value;
  CallFrom(c, site, game::kToDouble);
  c.gpr[kA0] = c.gpr[kV0];
  c.gpr[kA1] = R64(constant);
  CallFrom(c, site + 8, add ? game::kDoubleAdd : game::kDoubleSub);
  c.gpr[kA0] = c.gpr[kV0];
  CallFrom(c, site + 16, game::kToFloat);
  return c.fpr[0];
}

}  // namespace

// Init: speed, spread, cooldowns and height value drawn at random, the state routine, and the start
// heading from the direction toward the target.
void F_00168968(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(0x00168968 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), d = frame.Sp(), angles = frame.Sp() + 16;
  W32(unit + 48, k2_5);
  const i32 r1 = SignedDraw(c, sites.Next());
  W32(unit + 56, 0);
  W32(unit + 52, FloatAdd(k2_5, FloatMul(FloatFromInt(static_cast<u32>(r1 % 5 - 2)), R32(0x0043e44c))));
  const i32 r2 = SignedDraw(c, sites.Next());
  W32(unit + 64, 0);
  W32(unit + 60, 0);
  W8(unit + 8, 0);
  W32(unit + 16, static_cast<u32>((r2 % 3 + 3) * 60));
  const i32 r3 = SignedDraw(c, sites.Next());
  W32(unit + 68, R32(unit + 132));
  W32(unit + 20, static_cast<u32>(180 + 60 * ((r3 % 49152) >> 14)));
  const i32 r4 = SignedDraw(c, sites.Next());
  W16(body + 2, R16(body + 2) | 0x80);
  W32(unit + 72, FloatAdd(k500, FloatMul(k30, FloatFromInt(static_cast<u32>(r4 % 3)))));
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kFlyerState});
  CallArgs(c, sites.Next(), game::kCentre, {d, R32(unit + kTarget)});
  CallArgs(c, sites.Next(), game::kVectorSub, {d, d, body + 16});
  CallArgs(c, sites.Next(), game::kAnglesOf, {angles, d});
  const u32 h0 = R32(angles + 4);
  W32(body + 36, FloatBelow(kZeroF, h0) ? generated::FloatSub(h0, R32(0x0043e450)) : FloatAdd(R32(0x0043e454), h0));
}

// State routine: the looping sound, the target's distance and steering angle, the phase work, the
// shot on a one-in-30 roll, the damped climb kept inside the target's height band, the damped
// turn, the heading, the tilt by the tilt mode and the forward step.
void F_00168B00(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kFlyerState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), v = frame.Sp();
  u32 limit = R32(0x0043e458);
  const u32 sound_site = sites.Next();
  if (R8(unit + 121) >= 80) {
    c.fpr[12] = kRange300;
    CallArgs(c, sound_site, game::kLoopSound, {4007, 0x003c007f, body + 16});
    W8(unit + 121, Lo(c, kV0) & 0xff);
  }
  CallArgs(c, sites.Next(), game::kCentre, {v, R32(unit + kTarget)});
  CallArgs(c, sites.Next(), game::kFlatDistance, {body + 16, v});
  const u32 d = c.fpr[0];
  CallArgs(c, sites.Next(), game::kBearing, {v, body + 16});
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(body + 36);
  CallFrom(c, sites.Next(), game::kAngleSum);
  const u32 h = c.fpr[0];
  const u32 t_y = R32(R32(unit + kTarget) + 20);
  const u32 low = FloatSub(t_y, kHundred), high = FloatSub(t_y, k30);
  const i32 phase = RS16(unit + kPhase);
  // Each double step makes three calls, from three sites one after another.
  const u32 up_site = sites.Next(), down_site = up_site + 24, timer_site = down_site + 24;
  const u32 climb_site = timer_site + 8, stop_site = climb_site + 24;
  if (phase == 0) {
    if (FloatBelow(d, R32(0x0043e45c))) W16(unit + kPhase, 2);
  } else if (phase == 1) {
    const bool settled = !FloatBelow(k2_5, R32(unit + 48));
    if (!settled) {
      const u32 sp = FloatSub(R32(unit + 48), R32(0x0043e460));
      W32(unit + 48, sp);
      if (FloatBelow(sp, k2_5)) W32(unit + 48, k2_5);
    }
    const bool below = FloatBelow(R32(body + 20), R32(unit + 68));
    if (below) W32(unit + 60, FloatAdd(R32(unit + 60), R32(0x0043e464)));
    if (settled && !below) W16(unit + kPhase, 2);
  } else if (phase == 2) {
    const i32 timer = RS32(unit + 20);
    bool reset = false;
    if (timer > 0) {
      W32(unit + 20, static_cast<u32>(timer - 1));
    } else if (RS8(unit + 8) == 0) {
      const u32 sp = DoubleStep(c, up_site, R32(unit + 48), 0x00433da8, true);
      W32(unit + 48, sp);
      if (FloatBelow(k1_25, sp)) {
        W32(unit + 48, k1_25);
        reset = true;
      }
    } else {
      const u32 sp = DoubleStep(c, down_site, R32(unit + 48), 0x00433da0, false);
      W32(unit + 48, sp);
      if (FloatBelow(sp, kOneF)) {
        W32(unit + 48, kOneF);
        reset = true;
      }
    }
    if (reset) {
      W32(unit + 20, static_cast<u32>(180 + 60 * ((SignedDraw(c, timer_site) % 49152) >> 14)));
    }
    if (RS8(unit + 8) != 0) {
      const u32 rate = FloatAdd(R32(unit + 60), R32(0x0043e468));
      W32(unit + 60, rate);
      if (FloatBelow(kOneF, rate)) W32(unit + 60, kOneF);
      limit = FloatMul(limit, kZeroF);
    } else {
      const u32 rate = DoubleStep(c, climb_site, R32(unit + 60), 0x00433db0, false);
      W32(unit + 60, rate);
      if (FloatBelow(rate, kMinusOneF)) W32(unit + 60, kMinusOneF);
    }
    if (FloatBelow(kTen, d)) W32(unit + 56, FloatAdd(R32(unit + 56), FloatMul(h, R32(0x0043e46c))));
    if (FloatBelow(k2000, d) && (R64(unit + 88) & 0xc00000u) == 0 && (R16(R32(unit) + 2) & 4) == 0) {
      u32 b = R8(unit + 90);
      W16(unit + 360, 0);
      b |= 0x40;
      W16(unit + 100, 0);
      W8(unit + 90, b);
      CallArgs(c, stop_site, game::kVoiceStop, {R8(unit + 121), 0});
      W8(unit + 121, 80);
    }
  }
  const u32 centre_site = stop_site + 8, roll_site = centre_site + 8, fire_site = roll_site + 8;
  const u32 cooldown_site = fire_site + 8;
  CallArgs(c, centre_site, game::kCentre, {unit + 272, R32(unit + kTarget)});
  const i32 cooldown = RS32(unit + 16);
  if (cooldown >= 1) {
    W32(unit + 16, static_cast<u32>(cooldown - 1));
  } else if (!FloatBelow(kRange300, d) && Within(h, 0x0043e470, 0x0043e474)) {
    if (SignedDraw(c, roll_site) % 4915200 < 163840) {
      CallArgs(c, fire_site, game::kFire, {unit, body, 0, 0, R32(unit + kTarget)});
      W32(unit + 16, static_cast<u32>((SignedDraw(c, cooldown_site) % 3 + 3) * 60));
    }
  }
  const u32 rate = FloatSub(R32(unit + 60), FloatMul(R32(unit + 60), R32(0x0043e478)));
  W32(unit + 60, rate);
  const u32 y = FloatAdd(R32(body + 20), rate);
  W32(body + 20, y);
  if (FloatBelow(y, low)) W32(body + 20, low);
  if (FloatBelow(high, R32(body + 20))) W32(body + 20, high);
  u32 w = FloatSub(R32(unit + 56), FloatMul(R32(unit + 56), R32(0x0043e47c)));
  W32(unit + 56, w);
  w = Wrap(w, 0x0043e480, 0x0043e484, 0x0043e488, 0x0043e48c);
  if (FloatBelow(limit, w)) w = limit;
  else if (FloatBelow(w, FloatNeg(limit))) w = FloatNeg(limit);
  W32(unit + 56, w);
  u32 a = FloatAdd(R32(body + 36), w);
  W32(body + 36, a);
  a = Wrap(a, 0x0043e490, 0x0043e494, 0x0043e498, 0x0043e49c);
  W32(body + 36, a);
  const u32 tilt = R16(unit + 360);
  if (tilt == 0) {
    W32(body + 40, Wrap(FloatMul(w, kMinus30), 0x0043e4a0, 0x0043e4a4, 0x0043e4a8, 0x0043e4ac));
  } else if (tilt < 100) {
    W32(body + 32, R32(0x0043e4b0));
    W32(body + 40, Wrap(FloatAdd(R32(body + 40), R32(0x0043e4b4)), 0x0043e4b8, 0x0043e4bc, 0x0043e4c0, 0x0043e4c4));
  }
  c.fpr[12] = R32(unit + 48);
  CallArgs(c, cooldown_site + 8, game::kForward, {unit, body});
}

// ============================================================================================
// Point-aiming gun unit
// ============================================================================================

// Empty routine beside the gun kind, reached only through an address held in game data.
void F_00168598(lifted::Context& c) { (void)c; }

// Init: faction 1, body flag bit 0, then the state routine.
void F_001685A0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  GunMarkings(unit);
  PutArgs(c, {unit, game::kGunState});
  lifted::TailCall(c, game::kSetState);
}

// State routine: phase 2 fires weapon 0 once; phase 1 turns the yaw, then the pitch, toward the
// point at +272 with damped rates, and ends the phase when both are within their tolerances.
void F_001685F0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 p = RS16(unit + kPhase);
  if (p != 1 && p != 2) return;
  Frame frame(c, 32);
  CallSites sites(game::kGunState + 8);
  const u32 fire_site = sites.Next();
  if (p == 2) {
    CallArgs(c, fire_site, game::kFire, {unit, body, 0, 0, 0});
    W16(unit + kPhase, 0);
    return;
  }
  const u32 d = frame.Sp();
  CallArgs(c, sites.Next(), game::kVectorSub, {d, unit + 272, body + 16});
  c.fpr[12] = R32(d);
  c.fpr[13] = R32(d + 8);
  CallFrom(c, sites.Next(), game::kAtan2);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(0x0043e3fc);
  CallFrom(c, sites.Next(), game::kAngleSum);
  W32(unit + 60, c.fpr[0]);
  const u32 diff_site = sites.Next();
  c.fpr[12] = R32(unit + 60);
  c.fpr[13] = R32(R32(unit) + 36);
  CallFrom(c, diff_site, game::kDifference);
  const u32 e = c.fpr[0];
  if (!Within(e, 0x0043e400, 0x0043e404)) {
    DampedTurn(unit + 48, body + 36, e, 0x0043e434, 0x0043e438, 0x0043e43c);
    return;
  }
  const u32 x = R32(d), y = R32(d + 4), z = R32(d + 8);
  const u32 length = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
  c.fpr[12] = generated::FloatDiv(y, length);
  CallFrom(c, sites.Next(), game::kArcSin);
  const u32 g = FloatAdd(c.fpr[0], R32(0x0043e408));
  W32(unit + 56, g);
  if (FloatBelow(g, R32(0x0043e40c))) W32(unit + 56, R32(0x0043e40c));
  else if (FloatBelow(R32(0x0043e410), g)) W32(unit + 56, R32(0x0043e410));
  c.fpr[12] = R32(unit + 56);
  c.fpr[13] = R32(R32(unit) + 32);
  CallFrom(c, diff_site + 16, game::kDifference);
  const u32 q = c.fpr[0];
  if (Within(q, 0x0043e414, 0x0043e418)) {
    W16(unit + kPhase, 0);
    W32(unit + 52, kZeroF);
    return;
  }
  DampedTurn(unit + 52, body + 32, q, 0x0043e41c, 0x0043e420, 0x0043e424);
}

// The init's markings without a state routine.
void F_00168920(lifted::Context& c) { GunMarkings(Lo(c, kA0)); }

// ============================================================================================
// Leading turret unit
// ============================================================================================

// Init: the routine word +192 cleared, then the search state.
void F_00169230(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  W32(unit + 192, 0);
  PutArgs(c, {unit, game::kTurretSearch});
  lifted::TailCall(c, game::kSetState);
}

// Search and aim solution: without a target the search (its position kept at +272); with one the
// lead point, its direction's angles and the clamped goals, then the yaw turn. Unlike the kind's
// other state changes, the one to the yaw turn is a call from inside the frame that returns here,
// and the routine then returns.
void F_00169248(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 params = R32(body + 220);
  const u32 t = R32(unit + kCurrentTarget);
  Frame frame(c, 64);
  CallSites sites(game::kTurretSearch + 8);
  const u32 search_site = sites.Next(), copy_site = sites.Next();
  if (t == 0) {
    c.fpr[12] = R32(params + 256);
    c.fpr[13] = R32(params + 260);
    c.fpr[14] = R32(params + 264);
    const u32 faction = static_cast<u32>(R64(unit + kFlags112) >> 52) & 3;
    CallArgs(c, search_site, game::kSearch, {body + 16, body + 32, faction, 0, 0, 0});
    const u32 found = Lo(c, kV0);
    W32(unit + kCurrentTarget, found);
    if (found != 0) CallArgs(c, copy_site, game::kCopyQuadword, {unit + 272, found + 16});
    return;
  }
  const u32 m = frame.Sp(), v = frame.Sp() + 16, angles = frame.Sp() + 32;
  CallArgs(c, sites.Next(), game::kVectorSub, {m, t + 16, unit + 272});
  const u32 x = R32(m), y = R32(m + 4), z = R32(m + 8);
  const u32 length = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
  c.fpr[12] = generated::FloatDiv(length, k5);
  CallArgs(c, sites.Next(), game::kScale, {m, m});
  CallArgs(c, sites.Next(), game::kAdd, {unit + 272, R32(unit + kCurrentTarget) + 16, m});
  W32(unit + 276, FloatAdd(R32(unit + 276), FloatMul(R32(R32(unit + kCurrentTarget) + 216), kHalfF)));
  CallArgs(c, sites.Next(), game::kVectorSub, {v, unit + 272, body + 16});
  CallArgs(c, sites.Next(), game::kAnglesOf, {angles, v});
  const u32 pitch = R32(angles), yaw = R32(angles + 4);
  const u32 k = R8(params + 43) != 0 ? R32(0x0043e4c8) : R32(0x0043e4cc);
  const u32 np = FloatNeg(pitch);
  W32(unit + 56, np);
  if (FloatBelow(k, np)) W32(unit + 56, k);
  else if (FloatBelow(np, FloatNeg(k))) W32(unit + 56, FloatNeg(k));
  W32(unit + 60, FloatBelow(kZeroF, yaw) ? generated::FloatSub(yaw, R32(0x0043e4d0)) : FloatAdd(R32(0x0043e4d4), yaw));
  CallArgs(c, sites.Next(), game::kSetState, {unit, game::kTurretYaw});
}

namespace {

// One turn state of the turret: the body angle turned toward its goal by at most the step while
// the difference is beyond the tolerance, else the next state.
void TurretTurn(Context& c, u32 entry, u32 goal, u32 angle, u32 tolerance, u32 step, u32 next) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallSites sites(entry + 8);
    c.fpr[12] = R32(unit + goal);
    c.fpr[13] = R32(body + angle);
    CallFrom(c, sites.At(0), game::kDifference);
    const u32 e = c.fpr[0];
    const u32 magnitude = FloatBelow(e, kZeroF) ? generated::FloatNeg(e) : e;
    if (FloatBelow(R32(tolerance), magnitude)) {
      c.fpr[12] = R32(body + angle);
      c.fpr[13] = R32(unit + goal);
      c.fpr[14] = R32(step);
      CallFrom(c, sites.At(1), game::kTurnToward);
      W32(body + angle, c.fpr[0]);
      return;
    }
  }
  PutArgs(c, {unit, next});
  lifted::TailCall(c, game::kSetState);
}

}  // namespace

// Yaw turn, then the pitch turn.
void F_00169430(lifted::Context& c) {
  TurretTurn(c, game::kTurretYaw, 60, 36, 0x0043e4d8, 0x0043e4dc, game::kTurretPitch);
}

// Pitch turn, then the wait and fire.
void F_001694C8(lifted::Context& c) {
  TurretTurn(c, game::kTurretPitch, 56, 32, 0x0043e4e0, 0x0043e4e4, game::kTurretFire);
}

// Wait and fire: the reload counted down, then a chance roll each frame; a shot forgets the target,
// reloads and goes back to the search.
void F_00169560(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 params = R32(body + 220);
  const i32 n = RS32(unit + 16);
  if (n > 0) {
    W32(unit + 16, static_cast<u32>(n - 1));
    return;
  }
  {
    Frame frame(c, 16);
    CallSites sites(game::kTurretFire + 8);
    CallArgs(c, sites.Next(), game::kChance, {unit, body, 0});
    if (Lo(c, kV0) == 0) return;
    CallArgs(c, sites.Next(), game::kFire, {unit, body, 0, 0, 0});
    const u32 r = R8(params + 178);
    W32(unit + kCurrentTarget, 0);
    W32(unit + 16, r);
  }
  PutArgs(c, {unit, game::kTurretSearch});
  lifted::TailCall(c, game::kSetState);
}

// ============================================================================================
// Proximity-triggered unit
// ============================================================================================

// Init: the state routine.
void F_00169610(lifted::Context& c) {
  PutArgs(c, {Lo(c, kA0), game::kProximityState});
  lifted::TailCall(c, game::kSetState);
}

// State routine: goes off when the candidate search names another body, and spawns weapon 0's
// object at the body's centre in every frame it is released and not further.
void F_00169620(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(game::kProximityState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), centre = frame.Sp() + 16;
  c.fpr[12] = kReach20;
  c.fpr[13] = R32(0x0043e4e8);
  c.fpr[14] = R32(0x0043e4e8);
  CallArgs(c, sites.At(0), game::kCandidates, {body + 16, body + 32, 0, 1, R8(unit + 6)});
  const u32 found = Lo(c, kV0);
  if (found != 0 && found != body && (R64(unit + 88) & 0xc00000u) == 0 && (R16(R32(unit) + 2) & 4) == 0) {
    const u32 f = R8(unit + 90);
    W16(unit + 360, 0);
    W16(unit + 100, 0);
    const u32 voice = R8(unit + 121);
    W8(unit + 90, f | 0x40);
    CallArgs(c, sites.At(1), game::kVoiceStop, {voice, 0});
    W8(unit + 121, 80);
  }
  if ((R64(unit + 88) & 0xc00000u) == 0x400000u) {
    CallArgs(c, sites.At(2), game::kCentre, {centre, body});
    const u32 params = R32(body + 220);
    W32(frame.Sp(), 0);
    CallArgs(c, sites.At(3), game::kSpawn, {static_cast<u32>(RS16(params + 176)), 0, 0, params + 184, centre, 0, 0, 0});
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00165088, F_00165088, nullptr, 8},
    {0x00165090, F_00165090, nullptr, 976},
    {0x00165460, F_00165460, nullptr, 216},
    {0x00165538, F_00165538, nullptr, 160},
    {0x001655D8, F_001655D8, nullptr, 256},
    {0x001656D8, F_001656D8, nullptr, 168},
    {0x00165780, F_00165780, nullptr, 168},
    {0x00165828, F_00165828, nullptr, 24},
    {0x00165840, F_00165840, nullptr, 304},
    {0x00165970, F_00165970, nullptr, 152},
    {0x00165A08, F_00165A08, nullptr, 104},
    {0x00165A70, F_00165A70, nullptr, 552},
    {0x00165C98, F_00165C98, nullptr, 544},
    {0x00165EB8, F_00165EB8, nullptr, 200},
    {0x00165F80, F_00165F80, nullptr, 32},
    {0x00165FA0, F_00165FA0, nullptr, 312},
    {0x001660D8, F_001660D8, nullptr, 1160},
    {0x00166560, F_00166560, nullptr, 104},
    {0x001665C8, F_001665C8, nullptr, 96},
    {0x00166628, F_00166628, nullptr, 512},
    {0x00166828, F_00166828, nullptr, 104},
    {0x00166890, F_00166890, nullptr, 104},
    {0x001668F8, F_001668F8, nullptr, 152},
    {0x00166990, F_00166990, nullptr, 448},
    {0x00166B50, F_00166B50, nullptr, 192},
    {0x00166C10, F_00166C10, nullptr, 96},
    {0x00166C70, F_00166C70, nullptr, 360},
    {0x00166DD8, F_00166DD8, nullptr, 328},
    {0x00166F20, F_00166F20, nullptr, 1232},
    {0x001673F0, F_001673F0, nullptr, 56},
    {0x00167428, F_00167428, nullptr, 120},
    {0x001674A0, F_001674A0, nullptr, 96},
    {0x00167500, F_00167500, nullptr, 96},
    {0x00167560, F_00167560, nullptr, 304},
    {0x00167690, F_00167690, nullptr, 40},
    {0x001676B8, F_001676B8, nullptr, 328},
    {0x00167800, F_00167800, nullptr, 840},
    {0x00167B48, F_00167B48, nullptr, 176},
    {0x00167BF8, F_00167BF8, nullptr, 96},
    {0x00167C58, F_00167C58, nullptr, 320},
    {0x00167D98, F_00167D98, nullptr, 160},
    {0x00167E38, F_00167E38, nullptr, 1888},
    {0x00168598, F_00168598, nullptr, 8},
    {0x001685A0, F_001685A0, nullptr, 80},
    {0x001685F0, F_001685F0, nullptr, 816},
    {0x00168920, F_00168920, nullptr, 72},
    {0x00168968, F_00168968, nullptr, 408},
    {0x00168B00, F_00168B00, nullptr, 1840},
    {0x00169230, F_00169230, nullptr, 24},
    {0x00169248, F_00169248, nullptr, 488},
    {0x00169430, F_00169430, nullptr, 152},
    {0x001694C8, F_001694C8, nullptr, 152},
    {0x00169560, F_00169560, nullptr, 176},
    {0x00169610, F_00169610, nullptr, 16},
    {0x00169620, F_00169620, nullptr, 280},
};
// clang-format on
