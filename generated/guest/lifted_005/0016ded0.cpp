// Unit behaviour routines (guest 0x16ded0-0x171f6f), translated: the target decision handlers,
// the multi-part unit kind (start, set-up, per-frame and release routines, part aiming, attached-
// unit posing and its fire routine), the attachment at mount points 13 and 14, the release routine
// of the shared command-driven update's kinds, the shared aim-point and fire routines, the action
// level and the chance gates, the unit stop and the rebuild in place, the angle spring step and
// the attachment of an object record to a model part, the burst aiming of the gun kind and the two
// turret kinds, and the two command-driven updates 0x16e7f8 and 0x170208 (their comments below
// say how they are written and where 0x170208 stops).
//
// How these functions are written:
//  - A routine that calls keeps ra in a guest frame of the game's size (the decision handlers' 160
//    bytes, the rebuild's 80; 16 to 80 bytes where the size is not known). The vectors and blocks
//    passed by address lie at the frame's base (+0, then +0x10, ...). The spring step's f20 and f21
//    are host locals.
//  - Constants and tables are read from their guest addresses at each use, the float immediates
//    (100.0, 400.0, the rating bounds, 0.5, 0.75, 30.0) are bit patterns of the instructions.
//  - The multi-part set-up 0x16e0b0 continues at the code address that the variant's word of the
//    22-word table at 0x433f70 (game data, read at each call) holds, and is written in the
//    per-instruction form: its known addresses (the entry, the seven spawning actions 0x16e2f4
//    ... 0x16e3c0, the no-object action 0x16e394 and the shared tail 0x16e3e8) cut it into
//    stretches, each charged on every arrival, one unit for each of its instructions at its own
//    address (the entry's 145 on every call, the tail's 14); a table word inside a stretch enters
//    it there (charged from that instruction, its step run as from its first), and a word past
//    the routine is a tail jump.
//  - A decision handler whose unit has no target clears the first 68 bytes of its sense block
//    before the sense call (which then leaves it alone): the decision reads distance 0, both
//    angles 0 and no line of sight.
//  - No other loop here charges a loop head: none is named.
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
constexpr u32 kCounterDen = 0x003b8c8c, kCounterNum = 0x003b8c8e;
constexpr u32 kArmour = 0x002bb8f4, kFullArmour = 0x002bc0f0;
constexpr u32 kRestError = 0x0043e8a8, kRestErrorNeg = 0x0043e8ac, kRestRate = 0x0043e8b0, kRestRateNeg = 0x0043e8b4;
constexpr u32 kRangeHigh = 0x0043e8b8, kPeriodDown = 0x0043e8bc, kRangeLow = 0x0043e8c0, kPeriodUp = 0x0043e8c4;

// Float bit patterns the code loads as immediates.
constexpr u32 kZero = 0, kHalf = 0x3f000000, kHundred = 0x42c80000;
constexpr u32 kFifty = 0x42480000, kSixty = 0x42700000, kEighty = 0x42a00000;
constexpr u32 kThirty = 0x41f00000, kSeventy = 0x428c0000;

// float(num) x 100.0 / float(den), 100.0 for a denominator not above 0.
u32 Percentage(i32 num, i32 den) {
  if (den <= 0) return kHundred;
  return FloatDiv(FloatMul(FloatFromInt(static_cast<u32>(num)), kHundred), FloatFromInt(static_cast<u32>(den)));
}
u32 CounterRating(u32 pct) {
  if (FloatAbove(kFifty, pct)) return 4;
  if (FloatAbove(kSixty, pct)) return 2;
  if (FloatAbove(kEighty, pct)) return 1;
  return 0;
}
u32 ArmourRating(u32 pct) {
  if (FloatAbove(kThirty, pct)) return 3;
  if (FloatAbove(kSeventy, pct)) return 1;
  return 0;
}

}  // namespace

// ============================================================================================
// Aim point and fire
// ============================================================================================

// a0 = unit, a1 = its body, a2 = weapon index, a3 = body to aim at or 0: the weapon fired at that
// body's centre (or with no aim point), the unit's target passed on. v0 = the fire routine's.
void F_00171B18(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kUnitFire + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), weapon = Lo(c, kA2), at = Lo(c, kA3);
  const u32 p = frame.Sp();
  u32 aim = 0;
  if (at != 0) {
    CallArgs(c, sites.At(0), game::kCopyQuadword, {p, at + 0x10});
    W32(p + 4, FloatSub(R32(p + 4), FloatMul(R32(at + 0xd8), kHalf)));
    aim = p;
  }
  const u32 target = R32(unit + 0x130);
  CallArgs(c, sites.At(1), game::kFire, {unit, body, weapon, aim, target});
}

// a0 = unit, f12 = lead factor: aim point = centre + f12 x (centre - aim point), w the centre's.
void F_00171A88(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(game::kLead + 8);
  const u32 unit = Lo(c, kA0), f = c.fpr[12];
  const u32 centre = frame.Sp(), w = frame.Sp() + 0x10;
  CallArgs(c, sites.Next(), game::kCentre, {centre, R32(unit + 0x130)});
  CallArgs(c, sites.Next(), game::kVectorSub, {w, centre, unit + 0x110});
  for (u32 i = 0; i < 3; ++i) W32(w + 4 * i, FloatMul(R32(w + 4 * i), f));
  CallArgs(c, sites.Next(), game::kAdd, {unit + 0x110, centre, w});
}

// a0 = object or 0, a1 = word: the word stored at +200 of the object.
void F_00171A60(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  if (o != 0) W32(o + 0xc8, Lo(c, kA1));
}

// a0, a1 = addresses of two words: the words exchanged; v0 = the one that was at a1, v1 = at a0.
void F_00171A70(lifted::Context& c) {
  const u32 a = Lo(c, kA0), b = Lo(c, kA1);
  const u32 t = R32(b), u = R32(a);
  W32(a, t);
  W32(b, u);
  Set(c, kV0, t);
  Set(c, kV1, u);
}

// ============================================================================================
// Action level and chance gates
// ============================================================================================

// The action level from the first player's counters and armour.
void F_00171148(lifted::Context&) {
  if (RS8(game::kLevelOff) != 0) {
    W32(game::kDifficultyLevel, 0);
    W32(game::kLevelNext, 0);
    return;
  }
  const u32 r1 = CounterRating(Percentage(RS16(kCounterNum), RS16(kCounterDen)));
  const u32 r2 = ArmourRating(Percentage(RS32(kArmour), RS32(kFullArmour)));
  W32(game::kLevelNext, 0);
  W32(game::kDifficultyLevel, r1 > r2 ? r1 : r2);
}

// a0 = numerator, a1 = denominator: the counter rating 0, 1, 2 or 4.
void F_00171288(lifted::Context& c) { Set(c, kV0, CounterRating(Percentage(SLo(c, kA0), SLo(c, kA1)))); }

// a0 = numerator, a1 = denominator: the armour rating 0, 1 or 3.
void F_00171320(lifted::Context& c) { Set(c, kV0, ArmourRating(Percentage(SLo(c, kA0), SLo(c, kA1)))); }

// a0 = unit, a1 = body, a2 = TargetSenseBlock, a3 = action, f12/f13 = elevation/bearing
// half-widths: v0 = 1 when the target is inside the box and the roll succeeds.
void F_00170F98(lifted::Context& c) {
  const u32 block = Lo(c, kA2), action = Lo(c, kA3);
  const u32 he = c.fpr[12], hb = c.fpr[13];
  const u32 x = R32(block + 0x30);
  if (!(FloatAbove(hb, x) && FloatAbove(x, FloatNeg(hb)))) {
    Set(c, kV0, 0);
    return;
  }
  const u32 y = R32(block + 0x2c);
  if (!(FloatAbove(he, y) && FloatAbove(y, FloatNeg(he)))) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  Set(c, kA2, action);
  CallFrom(c, game::kWindowAndChance + 8, game::kChance);
  Set(c, kV0, Lo(c, kV0) != 0 ? 1 : 0);
}

// a0 = unit, a1 = body, a2 = action: v0 = 0x40 out of action, 0 when the roll fails, else the
// flag word with bit 0x400 raised.
void F_00171538(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 out = R8(unit + 0x5a) & 0x40;
  if (out != 0) {
    Set(c, kV0, out);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(game::kPlainFire + 8);
  CallFrom(c, sites.Next(), game::kChance);
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, sites.Next(), game::kOrFlags, {unit, 0x400});
}

// The shared action countdown lowered by one while positive; v0 = its value minus one.
void F_00171130(lifted::Context& c) {
  const i32 n = RS32(game::kFireGate);
  const u32 less = static_cast<u32>(n) - 1;
  if (n > 0) W32(game::kFireGate, less);
  Set(c, kV0, less);
}

// ============================================================================================
// Unit stop and rebuild
// ============================================================================================

// a0 = unit: taken out of action (voice stopped, counters +360 and +100 cleared, bit 0x40 of
// +90). v0 = 80, or the bits that stopped it (0x400000/0x800000 of +88, 4 of the body's +2).
void F_00171010(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u64 gone = R64(unit + 0x58) & 0xc00000u;
  if (gone != 0) {
    c.gpr[kV0] = gone;
    return;
  }
  if ((R16(R32(unit) + 2) & 4) != 0) {
    Set(c, kV0, 4);
    return;
  }
  const u32 f = R8(unit + 0x5a);
  W16(unit + 0x168, 0);
  W16(unit + 0x64, 0);
  const u32 voice = R8(unit + 0x79);
  W8(unit + 0x5a, f | 0x40);
  Frame frame(c, 16);
  CallArgs(c, game::kKill + 8, game::kVoiceStop, {voice, 0});
  W8(unit + 0x79, 80);
  Set(c, kV0, 80);
}

// a0 = unit, a1 = placement: the unit's voice stopped, its release routine run (once), the unit
// rebuilt of its own kind, model and body at the placement, its aim point kept, bit 48 of +112 set.
void F_00171080(lifted::Context& c) {
  Frame frame(c, 80);
  CallSites sites(game::kRebuild + 8);
  const u32 unit = Lo(c, kA0), place = Lo(c, kA1);
  const u32 saved = frame.Sp();
  CallArgs(c, sites.At(0), game::kVoiceStop, {R8(unit + 0x79), 0});
  const u32 release = R32(unit + 0x178);
  if ((R8(unit + 0x5a) & 0x80) == 0 && release != 0) CallArgs(c, sites.At(1), release, {unit});
  CallArgs(c, sites.At(2), game::kCopyQuadword, {saved, unit + 0x110});
  CallArgs(c, sites.At(3), game::kCreateOne, {R8(unit + 6), unit, R32(unit), R16(unit + 4), place});
  CallArgs(c, sites.At(4), game::kCopyQuadword, {unit + 0x110, saved});
  W64(unit + 0x70, R64(unit + 0x70) | (u64{1} << 48));
}

// a0 = object or 0, a1 = word: the word stored at +200 of the object.
void F_00171528(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  if (o != 0) W32(o + 0xc8, Lo(c, kA1));
}

// ============================================================================================
// Angle spring and part attachment
// ============================================================================================

// a0 = &angle, a1 = &rate, a2 = &{damping, gain}, f12 = target: one damped spring step; v0 = 1
// when angle and rate were found at rest (rate cleared), else 0.
void F_001713A0(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 pa = Lo(c, kA0), pv = Lo(c, kA1), pk = Lo(c, kA2), target = c.fpr[12];
  c.fpr[12] = target;
  c.fpr[13] = R32(pa);
  CallFrom(c, 0x001713A0 + 8, game::kDifference);
  const u32 e = c.fpr[0];
  const bool near = FloatAtLeast(e, kZero) ? FloatAbove(R32(kRestError), e)
                                           : FloatAbove(R32(kRestErrorNeg), FloatNeg(e));
  if (near) {
    const u32 v = R32(pv);
    const bool slow = FloatAtLeast(v, kZero) ? FloatAbove(R32(kRestRate), v)
                                             : FloatAbove(R32(kRestRateNeg), FloatNeg(v));
    if (slow) {
      W32(pv, 0);
      Set(c, kV0, 1);
      return;
    }
  }
  const u32 v = R32(pv);
  const u32 nv = FloatAdd(FloatSub(v, FloatMul(v, R32(pk))), FloatMul(R32(pk + 4), e));
  W32(pv, nv);
  u32 a = FloatAdd(nv, R32(pa));
  W32(pa, a);
  if (FloatAbove(a, R32(kRangeHigh))) {
    do {
      a = FloatSub(a, R32(kPeriodDown));
    } while (FloatAbove(a, R32(kRangeHigh)));
    W32(pa, a);
  }
  a = R32(pa);
  if (FloatAbove(R32(kRangeLow), a)) {
    do {
      a = FloatAdd(a, R32(kPeriodUp));
    } while (FloatAbove(R32(kRangeLow), a));
    W32(pa, a);
  }
  Set(c, kV0, 0);
}

// a0 = unit, a1 = model object, a2 = object record n, a3 = part p: record n placed on part p's
// matrix, its parts' node matrices rebuilt on that base, the body's area byte copied, bit 0x20 of
// its flags cleared.
void F_00171580(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(0x00171580 + 8);
  const u32 unit = Lo(c, kA0), model = Lo(c, kA1), n = Lo(c, kA2), p = Lo(c, kA3);
  const u32 x = R32(game::kObjectTableWord) + 384 * n;
  CallArgs(c, sites.Next(), game::kMatrixCopy, {x + 0x40, R32(model + 0xa0) + 256 * p});
  const u32 node_site = sites.Next(), mul_site = sites.Next();
  for (u32 j = 0; j < R16(x + 4); ++j) {
    const u32 q = R32(x + 0xa0) + 256 * j;
    CallArgs(c, node_site, game::kPartMatrix, {x, q, q + 0x40});
    CallArgs(c, mul_site, game::kProduct, {q + 0x40, x + 0x40, q + 0x40});
  }
  const u32 m = R16(R32(unit) + 0x118);
  const u32 s = R32(R32(game::kObjectTableWord) + 384 * m + 0xbc);
  W8(R32(x + 0xbc) + 0x3c, R8(s + 0x3c));
  W16(x + 2, R16(x + 2) & ~0x20u);
}

// ============================================================================================
// Turret kinds
// ============================================================================================

namespace {

constexpr u32 kLeadDivisor = 0x0043e910, kYawOffset = 0x0043e914, kTurnStep = 0x0043e918;
constexpr u32 kPitchHigh = 0x0043e91c, kPitchLow = 0x0043e920;
constexpr u32 kRangeLimit = 0x43c80000;  // 400.0

// Byte +178 of the unit's parameter block: the refire base.
u32 RefireBase(u32 body) { return R8(R32(body + 0xdc) + 0xb2); }

// The init routines of the two turret kinds: masks cleared of parts 1 .. last, state installed.
void TurretInit(Context& c, u32 entry, u32 last_part, u32 state) {
  Frame frame(c, 32);
  CallSites sites(entry + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + 0xc0, 0);
  W64(unit + 0x70, R64(unit + 0x70) | (u64{1} << 54));
  const u32 r1 = RandomDraw(c, sites.Next());
  const u32 r2 = RandomDraw(c, sites.Next());
  const u32 range = RefireBase(body) + 5 * DrawBelow(r2, 5);
  W32(unit + 0x10, DrawBelow(r1, range));
  for (u32 part = 1; part <= last_part; ++part) W8(R32(body + 0xa0) + 256 * part + 0xba, 0);
  CallArgs(c, sites.Next(), game::kSetState, {unit, state});
}

}  // namespace

// a0 = unit, a1 = body: the yaw turret prepared (random fire phase, part 1 freed from motion) and
// its aiming state installed.
void F_00171BC0(lifted::Context& c) { TurretInit(c, 0x00171BC0, 1, game::kYawAimState); }

// a0 = unit, a1 = body: the two-axis turret prepared (parts 1 and 2 freed from motion) and its
// aiming state installed.
void F_00171EC8(lifted::Context& c) { TurretInit(c, 0x00171EC8, 2, game::kTwoAxisAimState); }

// a0 = unit, a1 = body: one frame of the yaw turret: within range, part 1 turned toward the
// lead-corrected aim point, the fire attempt inside the elevation window, the aim point reset to
// the target's centre and the fire countdown lowered.
void F_00171C60(lifted::Context& c) {
  Frame frame(c, 48);
  CallSites sites(game::kYawAimState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  CallArgs(c, sites.Next(), game::kTargetDistance, {unit});
  const u32 d = c.fpr[0];
  W32(unit + 0x38, d);
  if (FloatAbove(d, kRangeLimit)) return;
  c.fpr[12] = FloatDiv(d, R32(kLeadDivisor));
  CallArgs(c, sites.Next(), game::kLead, {unit});
  CallArgs(c, sites.Next(), game::kVectorSub, {v, unit + 0x110, body + 0x10});
  c.fpr[12] = R32(v);
  c.fpr[13] = R32(v + 8);
  CallFrom(c, sites.Next(), game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(kYawOffset));
  CallFrom(c, sites.Next(), game::kWrap);
  W32(unit + 0x30, c.fpr[0]);
  const u32 mirror_site = sites.Next();
  if (R32(game::kMissionNumber) == 42) {
    c.fpr[12] = FloatSub(R32(body + 0x24), R32(unit + 0x30));
    CallFrom(c, mirror_site, game::kWrap);
    W32(unit + 0x30, c.fpr[0]);
  }
  c.fpr[12] = R32(unit + 0x30);
  c.fpr[13] = R32(kTurnStep);
  CallArgs(c, sites.Next(), game::kTurnTo, {R32(body + 0xa0) + 256 + 0x94});
  const u32 asin_site = sites.Next(), attempt_site = sites.Next();
  if (Lo(c, kV0) != 0) {
    const u32 x = R32(v), y = R32(v + 4), z = R32(v + 8);
    const u32 len = generated::FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
    c.fpr[12] = FloatDiv(y, len);
    CallFrom(c, asin_site, game::kArcSin);
    const u32 pitch = c.fpr[0];
    W32(unit + 0x34, pitch);
    const bool inside = FloatAbove(pitch, kZero) ? FloatAbove(R32(kPitchHigh), pitch)
                                                 : FloatAbove(R32(kPitchLow), FloatNeg(pitch));
    if (inside) CallArgs(c, attempt_site, game::kFireAttempt, {unit, body});
  }
  CallArgs(c, sites.Next(), game::kCentre, {unit + 0x110, R32(unit + 0x130)});
  const i32 n = RS32(unit + 0x10);
  if (n > 0) W32(unit + 0x10, static_cast<u32>(n - 1));
}

// a0 = unit, a1 = body: the fire countdown lowered, or at 0 the chance of action 0 rolled, the line
// of fire tested, weapon 0 fired at the target and the countdown reloaded.
void F_00171E18(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 n = RS32(unit + 0x10);
  if (n > 0) {
    W32(unit + 0x10, static_cast<u32>(n - 1));
    return;
  }
  Frame frame(c, 32);
  CallSites sites(game::kFireAttempt + 8);
  CallArgs(c, sites.Next(), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, sites.Next(), game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, sites.Next(), game::kUnitFire, {unit, body, 0, R32(unit + 0x130)});
  const u32 draw = RandomDraw(c, sites.Next());
  W32(unit + 0x10, RefireBase(body) + 5 * DrawBelow(draw, 5));
}

// ============================================================================================
// Attaching a unit at mount point 13 or 14; the release routine of the shared update's kinds
// ============================================================================================

namespace {
constexpr u32 kMount13Angle = 0x0043e798, kMount13Heading = 0x0043e79c, kMount14Angles = 0x0043e7a0;
}  // namespace

// a0 = owner, a1 = unit number, a2 = mount selector (not 0: 13, 0: 14): the unit attached and kept
// in the owner's slot, its body's angles +32 and +36 set. v0 = the attached body, or 0.
void F_0016E420(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 owner = Lo(c, kA0), number = Lo(c, kA1);
  const u32 mount = Lo(c, kA2) != 0 ? 13 : 14;
  CallArgs(c, game::kLinkUnit + 8, game::kAttachUnit, {owner, number, mount});
  const u32 r = Lo(c, kV0);
  W32(owner + (mount == 13 ? 0xec : 0xf0), r);
  if (r == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 b = R32(r);
  if (mount == 13) {
    W32(b + 0x20, R32(kMount13Angle));
    W32(b + 0x24, R32(kMount13Heading));
  } else {
    const u32 v = R32(kMount14Angles);
    W32(b + 0x24, v);
    W32(b + 0x20, v);
  }
  Set(c, kV0, b);
}

// a0 = unit: the power objects and the unit's attached object released, the power loop let fade.
void F_00170F20(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kBehaviourRelease + 8);
  const u32 unit = Lo(c, kA0);
  // Three release calls, one written for each object word, all read first.
  struct Release {
    u32 object, site;
  };
  const Release releases[] = {{R32(game::kFPowerA), sites.At(0)},
                              {R32(game::kFPowerB), sites.At(1)},
                              {R32(unit + 0x2c), sites.At(2)}};
  for (const Release& r : releases) {
    if (r.object != 0) CallArgs(c, r.site, game::kRelease, {r.object});
  }
  const u32 voice = R8(game::kPowerVoice);
  if (voice >= 80) return;
  frame.Leave();
  PutArgs(c, {voice, 1});
  lifted::TailCall(c, game::kVoiceStop);
}

// ============================================================================================
// Multi-part unit: part aiming and attached-unit posing
// ============================================================================================

namespace {
constexpr u32 kAimTemplate = 0x00434058, kAngleLimits = 0x003cbee0;
constexpr u32 kRest13 = 0x0043e808, kRest14 = 0x0043e80c, kBodyTurnStep = 0x0043e810;
constexpr u32 kOne = 0x3f800000, kThirtyF = 0x41f00000, kQuarterF = 0x3e800000, kThreeQuartersF = 0x3f400000;

// The part p and parent part q of a PartAimEntry, in the body's ModelPart array.
u32 EntryPart(u32 body, u32 e, u32 at) { return R32(body + 0xa0) + 256 * static_cast<u32>(RS8(e + at)); }
}  // namespace

// a0 = unit, a1 = body: the aimed parts posed, then the attached units' bodies posed by the weapon
// group and the major state.
void F_0016F2F8(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kChain + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  CallArgs(c, sites.At(0), game::kPartList, {unit, body});
  const i32 g = RS8(unit + 9);
  if (g <= 0) return;
  const u32 major = R8(unit + 0x5b) >> 4;
  const bool holding = major == 7 || major == 8;
  struct Mount {
    u32 slot, rest;
    bool own;
    u32 own_site, rest_site;
  };
  // Each mount has its two pose calls written: mount 13's are calls 1 and 2, mount 14's 3 and 4.
  const Mount mounts[] = {{0xec, kRest13, g == 2 || g == 4, sites.At(1), sites.At(2)},
                          {0xf0, kRest14, g == 3 || g == 4, sites.At(3), sites.At(4)}};
  for (const Mount& m : mounts) {
    const u32 a = R32(unit + m.slot);
    if (a == 0) continue;
    const u32 q = R32(a);
    W16(q + 0x118, R16(R32(unit) + 0x118));
    if (m.own && !holding) {
      c.fpr[12] = kZero;
      CallArgs(c, m.own_site, game::kPoseBody, {q, 1});
    } else {
      c.fpr[12] = R32(m.rest);
      CallArgs(c, m.rest_site, game::kPoseBody, {q, 0});
    }
  }
}

// a0 = body, a1 = motion, f12 = target angle: the motion kept running on channel 0 and the body's
// angle +32 turned toward the target by at most the step.
void F_0016FCC0(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kPoseBody + 8);
  const u32 q = Lo(c, kA0), motion = Lo(c, kA1), target = c.fpr[12];
  CallArgs(c, sites.Next(), game::kMotionStart, {q, motion, 80, 0});
  c.fpr[12] = R32(q + 0x20);
  c.fpr[13] = target;
  c.fpr[14] = R32(kBodyTurnStep);
  CallFrom(c, sites.Next(), game::kTurnToward);
  W32(q + 0x20, c.fpr[0]);
}

// a0 = unit, a1 = body: the list of part aim entries built from the template by the set-up code and
// walked in aim mode (weapon group 1) or release mode.
void F_0016F428(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 list = frame.Sp();
  const u32 params = R32(body + 0xdc);
  for (u32 i = 0; i < 64; i += 8) W64(list + i, R64(kAimTemplate + i));  // 8-byte aligned only
  const u32 k = R8(params + 0x2a);
  const auto addresses = [&](u32 e, u32 flag, u32 ramp, u32 last) {
    W32(e + 4, unit + flag);
    W32(e + 8, unit + ramp);
    W32(e + 12, unit + last);
  };
  u32 n = 4;
  if (k == 0 || (k == 1 && R16(body) == 100)) {
    addresses(list, 0x0c, 0x0d, 0x1c);
    addresses(list + 16, 0x0e, 0x0f, 0x20);
    addresses(list + 32, 0x17c, 0x17d, 0x24);
    addresses(list + 48, 0x17e, 0x17f, 0x28);
  } else if (k <= 3) {
    W8(list, 13);
    W8(list + 1, 3);
    W8(list + 2, 2);
    addresses(list, 0x0c, 0x0d, 0x1c);
    W8(list + 16, 17);
    W8(list + 17, 3);
    W8(list + 18, 1);
    addresses(list + 16, 0x0e, 0x0f, 0x20);
    n = 2;
  }
  CallArgs(c, game::kPartList + 8, game::kWalkParts, {unit, body, list, n, RS8(unit + 9) == 1 ? 1u : 0u});
}

// a0 = unit, a1 = body, a2 = first entry, a3 = count (at least 1), t0 = aim (not 0) or release:
// each entry aimed or released in order.
void F_0016F650(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), first = Lo(c, kA2), n = Lo(c, kA3), aim = Lo(c, kT0);
  u32 i = 0;
  do {
    if (aim != 0) {
      CallArgs(c, game::kWalkParts + 8, game::kAimPart16F6E8, {unit, body, first + 16 * i});
    } else {
      CallArgs(c, game::kWalkParts + 16, game::kReleasePart, {unit, body, first + 16 * i});
    }
    ++i;
  } while (static_cast<i32>(i) < static_cast<i32>(n));
}

// a0 = unit, a1 = body, a2 = entry: the entry's part taken for the aim and turned toward the target
// with the 30-frame ramp, its node matrices rebuilt under the parent part.
void F_0016F6E8(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(game::kAimPart16F6E8 + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), e = Lo(c, kA2);
  const u32 v = frame.Sp(), w = frame.Sp() + 0x10;
  const u32 flag = R32(e + 4), ramp = R32(e + 8);
  const u32 p = EntryPart(body, e, 0), q = EntryPart(body, e, 1);
  const u32 take_site = sites.Next();
  if (RS8(flag) != 1) {
    W8(flag, 1);
    W8(ramp, 0);
    CallArgs(c, take_site, game::kPartMask, {body, static_cast<u32>(RS8(e)), 1u << (R8(e + 2) & 31)});
    W8(p + 0xb8, 1);
    W32(p + 0xc0, 0);
    W32(p + 0xc4, 30);
    W8(p + 0xb9, 255);
  }
  const u32 target = R32(unit + 0x170);
  if (target == 0) {
    W8(ramp, 0);
    return;
  }
  const u32 last = R32(e + 12);
  if (last != 0 && R32(last) != target) {
    W32(last, target);
    W8(ramp, 0);
  }
  const i32 count = RS8(ramp);
  const u32 qf = FloatDiv(FloatFromInt(static_cast<u32>(count)), kThirtyF);
  u32 t = qf;
  if (FloatAbove(qf, kOne)) {
    t = kOne;
  } else {
    W8(ramp, static_cast<u32>(count + 1) & 0xff);
  }
  c.fpr[12] = kThreeQuartersF;
  CallArgs(c, sites.Next(), game::kHeightPoint, {v, target});
  CallArgs(c, sites.Next(), game::kCopyQuadword, {w, p + 0x90});
  c.fpr[12] = kQuarterF;
  c.fpr[13] = kQuarterF;
  CallArgs(c, sites.Next(), game::kAimPart, {p, q + 0x40, q + 0x50, v, kAngleLimits});
  for (u32 i = 0; i < 3; ++i) {
    const u32 wi = R32(w + 4 * i), ai = R32(p + 0x90 + 4 * i);
    W32(p + 0x90 + 4 * i, FloatAdd(wi, FloatMul(t, FloatSub(ai, wi))));
  }
  CallArgs(c, sites.Next(), game::kWalk, {p, q + 0x40});
}

// a0 = unit, a1 = body, a2 = entry: a held part handed back to the parent part's motion on the
// entry's channel, blended over 60 frames. v0 = 0 when the part was not held.
void F_0016F918(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kReleasePart + 8);
  const u32 body = Lo(c, kA1), e = Lo(c, kA2);
  const u32 flag = R32(e + 4);
  if (RS8(flag) == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(flag, 0);
  const u32 channel = 1u << (R8(e + 2) & 31);
  const u32 p = EntryPart(body, e, 0), q = EntryPart(body, e, 1);
  CallArgs(c, sites.Next(), game::kPartMask, {body, static_cast<u32>(RS8(e)), 1u | channel});
  W8(p + 0xb8, 0);
  W8(p + 0xb9, 255);
  CallArgs(c, sites.Next(), game::kMotionAt, {body, channel, R8(q + 0xb9), R16(q + 0xbc), 60, R8(q + 0xbb)});
}

// ============================================================================================
// Multi-part unit: fire routine
// ============================================================================================

// a0 = unit, a1 = body: once the refire countdown has run out, the selected weapon group fired at
// the target's centre on the fire bit, from the unit's own mount points or from an attached unit's,
// and the countdown loaded from the group's weapon entry.
void F_0016F9E8(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 v = frame.Sp();
  const u32 params = R32(body + 0xdc);
  const i32 countdown = RS16(unit + 0x74);
  if (countdown > 0) {
    W16(unit + 0x74, static_cast<u32>(countdown - 1));
    return;
  }
  if ((R16(unit + 0x7c) & 0x8000) == 0) return;
  const u32 target = R32(unit + 0x170);
  if (target == 0) return;
  const i32 g = RS8(unit + 9);
  if (g <= 0 || g >= 5) return;
  // Call sites: the centre at +8, the own-mount fire at +16, the attached unit's shot at +24.
  const auto centre = [&] {
    c.fpr[12] = kHalf;
    CallArgs(c, game::kPartFire + 8, game::kHeightPoint, {v, target});
  };
  const auto own = [&](u32 weapon) {
    centre();
    CallArgs(c, game::kPartFire + 16, game::kFire, {unit, body, weapon, v, R32(unit + 0x170)});
  };
  const auto attached = [&](u32 slot, u32 shot_at, u32 id_at, u32 option_at) {
    centre();
    const u32 shot = R8(params + shot_at);
    u32 mount = shot & 15;
    for (u32 n = shot >> 4; n != 0; --n) {
      CallArgs(c, game::kPartFire + 24, game::kMountSpawn,
               {R32(unit + slot), R16(params + id_at), mount, v, R32(unit + 0x170), params + option_at});
      ++mount;
    }
  };
  u32 reload = 0;
  if (g == 1) {
    own(0);
    reload = 0xb2;
  } else if (g == 2) {
    if (R32(unit + 0xec) != 0) {
      attached(0xec, 0xc3, 0xc0, 0xc8);
    } else {
      own(1);
    }
    reload = 0xc2;
  } else if (g == 3) {
    if (R32(unit + 0xf0) != 0) {
      attached(0xf0, 0xd3, 0xd0, 0xd8);
    } else {
      own(2);
    }
    reload = 0xd2;
  } else {
    if (R32(unit + 0xec) != 0 && R32(unit + 0xf0) != 0) attached(0xf0, 0xe3, 0xe0, 0xe8);
    reload = 0xe2;
  }
  W16(unit + 0x74, R8(R32(body + 0xdc) + reload));
}

// ============================================================================================
// Multi-part unit kind: start, set-up, per-frame and release routines
// ============================================================================================

namespace {
constexpr u32 kVariantHandlers = 0x003cbdc8, kSetUpHandlers = 0x003cbe20, kSpawnActions = 0x00433f70;

// The set-up routine's named addresses: its entry, the spawn actions and the shared tail.
bool SetUpNamed(u32 t) {
  switch (t) {
    case game::kSetUpState: case 0x0016e2f4: case 0x0016e314: case 0x0016e334: case 0x0016e354:
    case 0x0016e374: case game::kNoObjects: case 0x0016e3a0: case 0x0016e3c0: case game::kSetUpTail:
      return true;
    default:
      return false;
  }
}
// The named address after the stretch that starts at `at` (the routine's end after the last).
u32 SetUpStretchEnd(u32 at) {
  for (u32 t = at + 4; t < game::kLinkUnit; t += 4) {
    if (SetUpNamed(t)) return t;
  }
  return game::kLinkUnit;
}
// The scene object id that each spawning action passes (an immediate of its code).
u32 SpawnId(u32 action) {
  switch (action) {
    case 0x0016e2f4: return 231;
    case 0x0016e314: return 232;
    case 0x0016e334: return 233;
    case 0x0016e354: return 234;
    case 0x0016e374: return 235;
    case 0x0016e3a0: return 236;
    default: return 237;  // 0x16e3c0
  }
}
}  // namespace

// a0 = unit: the state byte set to 8 and the set-up installed as the next state. v0 = the
// installer's.
void F_0016E098(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  W8(unit + 0x5b, 8);
  CallArgs(c, 0x0016E098 + 8, game::kSetState, {unit, game::kSetUpState});
}

// a0 = unit, a1 = body: the set-up by the set-up and variant codes of the parameter block, the
// handlers chosen, the pair of scene objects spawned by the variant's action (continued at the
// code address of its word in the table at 0x433f70), the per-frame routine installed and the
// release routine stored. v0 = the installer's.
void F_0016E0B0(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  StretchEntry entry;
  u32 at = 0x0016E0B0;
  for (;;) {
    entry.Charge(c, at, SetUpStretchEnd(at));
    // Each stretch numbers the calls written in it from its own first address on.
    CallSites sites(at + 8);
    if (at == 0x0016E0B0) {
      const u32 params = R32(body + 0xdc);
      const u32 code = R8(params + 0x2a), variant = R8(params + 0x2b);
      const bool full = code == 0 || (code == 1 && R16(body) == 100);
      const bool partial = !full && code <= 3;
      if (full) {
        for (const u32 b : {0x0cu, 0x0du, 0x0eu, 0x0fu, 0x17cu, 0x17du, 0x17eu, 0x17fu}) W8(unit + b, 0);
        for (const u32 w : {0x1cu, 0x20u, 0x24u, 0x28u}) W32(unit + w, 0);
        CallArgs(c, sites.At(0), game::kPartMask, {body, 17, 3});
        CallArgs(c, sites.At(1), game::kPartMask, {body, 18, 3});
        CallArgs(c, sites.At(2), game::kPartMask, {body, 19, 3});
        CallArgs(c, sites.At(3), game::kPartMask, {body, 20, 3});
      } else if (partial) {
        for (const u32 b : {0x0cu, 0x0du, 0x0eu, 0x0fu}) W8(unit + b, 0);
        for (const u32 w : {0x1cu, 0x20u}) W32(unit + w, 0);
        CallArgs(c, sites.At(4), game::kPartMask, {body, 13, 5});
        CallArgs(c, sites.At(5), game::kPartMask, {body, 3, 3});
        CallArgs(c, sites.At(6), game::kPartMask, {body, 17, 3});
      }
      const u32 v = variant - 90;
      if (v < 22) {
        W32(unit + 0x164, R32(kVariantHandlers + 4 * v));
        W8(unit + 0x0b, (v == 1 || v == 3 || v == 15 || v == 16) ? 2 : 1);
      }
      if (code < 4) W32(unit + 0xe0, R32(kSetUpHandlers + 4 * code));
      if (v >= 22) {
        at = game::kSetUpTail;
        continue;
      }
      const u32 target = R32(kSpawnActions + 4 * v);
      if (!entry.Jump(target, game::kSetUpState, game::kLinkUnit, SetUpNamed, at)) {
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    if (at == game::kNoObjects) {
      W32(unit + 0x14, 0);
      W32(unit + 0x18, 0);
      at = game::kSetUpTail;
      continue;
    }
    if (at == game::kSetUpTail) {
      CallArgs(c, sites.At(0), game::kSetState, {unit, game::kFrameState});
      W32(unit + 0x178, game::kPartRelease);
      return;
    }
    const u32 id = SpawnId(at);
    CallArgs(c, sites.At(0), game::kSpawnMount, {unit, id, 16});
    W32(unit + 0x14, Lo(c, kV0));
    CallArgs(c, sites.At(1), game::kSpawnMount, {unit, id, 17});
    W32(unit + 0x18, Lo(c, kV0));
    at = game::kSetUpTail;
  }
}

// a0 = unit, a1 = body: the variant handler (while bit 51 of +112 is set), the set-up handler and
// the per-frame chain run, then the command word moved to +126 and cleared. v0 = that word.
void F_0016E490(lifted::Context& c) {
  Frame frame(c, 32);
  CallSites sites(game::kFrameState + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 variant_site = sites.Next(), handler_site = sites.Next();
  const u32 variant = R32(unit + 0x164);
  if (((R64(unit + 0x70) >> 51) & 1) != 0 && variant != 0) CallArgs(c, variant_site, variant, {unit, body});
  const u32 handler = R32(unit + 0xe0);
  if (handler != 0) CallArgs(c, handler_site, handler, {unit, body});
  CallArgs(c, sites.Next(), game::kChain, {unit, body});
  CallArgs(c, sites.Next(), game::kPartFire, {unit, body});
  const u32 command = R16(unit + 0x7c);
  W16(unit + 0x7c, 0);
  W16(unit + 0x7e, command);
  Set(c, kV0, command);
}

// a0 = unit: the pair of scene objects released (the words kept).
void F_0016E520(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kPartRelease + 8);
  const u32 unit = Lo(c, kA0);
  CallArgs(c, sites.Next(), game::kRelease, {R32(unit + 0x14)});
  CallArgs(c, sites.Next(), game::kRelease, {R32(unit + 0x18)});
}

// ============================================================================================
// Target decision handlers
// ============================================================================================

namespace {
// One band's decision: the line of sight needed, the bearing and elevation windows (guest
// addresses of their lower and upper bounds), the chance index and the command bit.
struct BandDecision {
  bool acts;
  bool sight;
  u32 bearing_low, bearing_high, elevation_low, elevation_high;
  u32 chance, bit;
};
constexpr i32 kNoFold = 0x7fffffff;
constexpr BandDecision kNoDecision = {false, false, 0, 0, 0, 0, 0, 0};
BandDecision Near(u32 low, u32 high) { return {true, false, low, high, low, high, 4, 0x2000}; }
BandDecision Far(u32 bl, u32 bh, u32 el, u32 eh, u32 chance) { return {true, true, bl, bh, el, eh, chance, 0x8000}; }

// What a handler passes on: its behaviour table, band table, the tuning words and the fold of one
// band into another (from = kNoFold for none).
struct HandlerData {
  u32 behaviours, behaviour_count, bands, band_count;
  u32 t68, t72, t80, t84;
  i32 fold_from, fold_to;
  bool clears_command;
};

bool InWindow(u32 value, u32 low_at, u32 high_at) {
  return FloatAbove(value, R32(low_at)) && FloatAbove(R32(high_at), value);
}

// The six steps every handler makes; v0 = the behaviour's action routine's result.
void DecisionHandler(Context& c, u32 entry, const HandlerData& h, BandDecision (*row)(i32)) {
  Frame frame(c, 160);
  CallSites sites(entry + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const u32 block = frame.Sp();
  const u32 target = R32(unit + 0x130);
  if (h.clears_command) W16(unit + 0x7c, 0);
  W32(unit + 0x170, target);
  // Without a target the sense routine leaves the block as it is: it is cleared first, so the
  // decision reads distance 0, both angles 0 and no line of sight.
  if (target == 0) {
    for (u32 i = 0; i < 0x44; i += 4) W32(block + i, 0);
  }
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, block, target});
  W32(block + 0x44, h.t68);
  W32(block + 0x48, h.t72);
  W32(block + 0x4c, h.t72);
  W32(block + 0x50, h.t80);
  W32(block + 0x54, h.t84);
  CallArgs(c, sites.Next(), game::kChoose, {unit, h.behaviours, h.behaviour_count, block});
  CallArgs(c, sites.Next(), game::kBand, {unit, h.bands, h.band_count, block});
  i32 band = RS8(unit + 9);
  if (band == h.fold_from) {
    W8(unit + 9, static_cast<u32>(h.fold_to));
    band = h.fold_to;
  }
  const BandDecision d = row(band);
  const u32 roll_site = sites.Next();
  if (d.acts && (!d.sight || R32(block + 0x3c) != 0) && InWindow(R32(block + 0x30), d.bearing_low, d.bearing_high) &&
      InWindow(R32(block + 0x2c), d.elevation_low, d.elevation_high)) {
    CallArgs(c, roll_site, game::kChance, {unit, body, d.chance});
    if (Lo(c, kV0) != 0) W16(unit + 0x7c, R16(unit + 0x7c) | d.bit);
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, block});
}

BandDecision RowDED0(i32 band) {
  if (band == 0) return Near(0x0043e784, 0x0043e780);
  if (band == 1) return Far(0x0043e78c, 0x0043e788, 0x0043e794, 0x0043e790, 0);
  return kNoDecision;
}
BandDecision RowE550(i32 band) {
  switch (band) {
    case 0: return Near(0x0043e7ac, 0x0043e7a8);
    case 1: return Far(0x0043e7b4, 0x0043e7b0, 0x0043e7bc, 0x0043e7b8, 0);
    case 2: return Far(0x0043e7c4, 0x0043e7c0, 0x0043e7cc, 0x0043e7c8, 1);
    case 3: return Far(0x0043e7d4, 0x0043e7d0, 0x0043e7dc, 0x0043e7d8, 2);
    default: return kNoDecision;
  }
}
BandDecision RowFD10(i32 band) {
  switch (band) {
    case 0: return Near(0x0043e81c, 0x0043e818);
    case 1: return Far(0x0043e824, 0x0043e820, 0x0043e82c, 0x0043e828, 0);
    case 2: return Far(0x0043e834, 0x0043e830, 0x0043e83c, 0x0043e838, 1);
    default: return kNoDecision;
  }
}
BandDecision RowFF48(i32 band) {
  switch (band) {
    case 0: return Near(0x0043e848, 0x0043e844);
    case 1: return Far(0x0043e850, 0x0043e84c, 0x0043e858, 0x0043e854, 0);
    case 3: return Far(0x0043e870, 0x0043e86c, 0x0043e878, 0x0043e874, 2);
    default: return kNoDecision;
  }
}
}  // namespace

// a0 = unit, a1 = body: the target sensed, the behaviour chosen from the table at 0x3cbd20, the
// distance banded (band 2 read as 1) and the band's command bit set on a successful roll; v0 = the
// behaviour's action result.
void F_0016DED0(lifted::Context& c) {
  DecisionHandler(c, 0x0016DED0,
                  {0x003cbd20, 5, 0x003cbdc0, 2, R32(0x0043e77c), R32(0x0043e778), kZero, kZero, 2, 1, false}, RowDED0);
}

// As F_0016DED0 with the tables at 0x3cbe30 and 0x3cbed0, four bands and the command word cleared
// first.
void F_0016E550(lifted::Context& c) {
  DecisionHandler(c, 0x0016E550, {0x003cbe30, 5, 0x003cbed0, 3, kZero, kOne, kZero, R32(0x0043e7a4), kNoFold, 0, true},
                  RowE550);
}

// As F_0016DED0 with the tables at 0x3cbf20 and 0x3cbfe0 and three bands.
void F_0016FD10(lifted::Context& c) {
  DecisionHandler(c, 0x0016FD10, {0x003cbf20, 6, 0x003cbfe0, 2, kZero, kOne, kZero, R32(0x0043e814), kNoFold, 0, false},
                  RowFD10);
}

// As F_0016DED0 with the tables at 0x3cbfe8 and 0x3cc088 and band 2 read as 3.
void F_0016FF48(lifted::Context& c) {
  DecisionHandler(c, 0x0016FF48, {0x003cbfe8, 5, 0x003cc088, 3, kZero, kOne, kZero, R32(0x0043e840), 2, 3, false},
                  RowFF48);
}

// ============================================================================================
// Burst aiming of the gun kind
// ============================================================================================

namespace {
constexpr u32 kBurstSound = 0x00440998;
constexpr u32 kBurstWrap = 0x0043e8c8, kBurstBits = 0x0043e8f8;
constexpr u32 kFiveHundred = 0x43fa0000, kMinusOne = 0xbf800000;

// v brought below the bound at `at` by repeated subtraction of the step at at + 4, then above the
// bound at at + 8 by repeated addition of the step at at + 12.
u32 WrapInto(u32 v, u32 at) {
  if (FloatAbove(v, R32(at))) {
    do {
      v = FloatSub(v, R32(at + 4));
    } while (FloatAbove(v, R32(at)));
  }
  if (FloatAbove(R32(at + 8), v)) {
    do {
      v = FloatAdd(v, R32(at + 12));
    } while (FloatAbove(R32(at + 8), v));
  }
  return v;
}
}  // namespace

// a0 = unit, a1 = body, a2 = target relation: during a burst the turn, gun and fire request bits
// set and the counter lowered; between bursts a new one of 80 frames started on a roll at a middle
// distance, with the burst sound for burst kind 0.
void F_00171668(lifted::Context& c) {
  Frame frame(c, 80);
  CallSites sites(game::kArmsAim + 8);
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), rel = Lo(c, kA2);
  const u32 d = frame.Sp(), angles = frame.Sp() + 0x10, t = frame.Sp() + 0x20, target_angles = frame.Sp() + 0x30;
  const i32 counter = RS32(unit + 0x1c);
  if (counter <= 0) {
    const u32 r = R32(rel + 0x24);
    if (!(FloatAbove(r, kHundred) && FloatAbove(kFiveHundred, r))) return;
    CallArgs(c, sites.At(0), game::kChance, {unit, body, static_cast<u32>(RS8(unit + 9))});
    if (Lo(c, kV0) == 0) return;
    if (R8(unit + 9) == 0) {
      c.fpr[12] = kOne;
      CallArgs(c, sites.At(1), game::kSoundRecord, {kBurstSound, body + 0x10, 0});
    }
    W32(unit + 0x1c, 80);
    return;
  }
  const u32 parts = R32(body + 0xa0);
  CallArgs(c, sites.At(2), game::kAnglesOf, {angles, parts + 6688});
  const u32 k = WrapInto(FloatSub(R32(rel + 0x14), R32(angles + 4)), kBurstWrap);
  CallArgs(c, sites.At(3), game::kCopyQuadword, {d, parts + 6960});
  c.fpr[12] = kThreeQuartersF;
  CallArgs(c, sites.At(4), game::kHeightPoint, {t, R32(unit + 0x170)});
  CallArgs(c, sites.At(5), game::kVectorSub, {d, t, d});
  // The yaw and pitch of the vector at d: sqrt(x^2 + z^2), then the angle of (x, z) and of (y, -h);
  // its three calls at first, first + 8 and first + 16.
  const auto yaw_pitch = [&](u32 first, u32 into) {
    const u32 x = R32(d), y = R32(d + 4), z = R32(d + 8);
    c.fpr[12] = FloatAdd(FloatMul(x, x), FloatMul(z, z));
    CallFrom(c, first, game::kSqrt);
    const u32 h = c.fpr[0];
    c.fpr[12] = x;
    c.fpr[13] = z;
    CallFrom(c, first + 8, game::kAngleOfPair);
    W32(into + 4, c.fpr[0]);
    c.fpr[12] = y;
    c.fpr[13] = FloatNeg(h);
    CallFrom(c, first + 16, game::kAngleOfPair);
    W32(into, c.fpr[0]);
  };
  yaw_pitch(sites.At(6), target_angles);
  CallArgs(c, sites.At(9), game::kCopyQuadword, {d, parts + 6944});
  c.fpr[12] = kMinusOne;
  CallArgs(c, sites.At(10), game::kScale, {d, d});
  yaw_pitch(sites.At(11), angles);
  const u32 dp = WrapInto(FloatSub(R32(target_angles), R32(angles)), kBurstWrap + 16);
  const u32 dy = WrapInto(FloatSub(R32(target_angles + 4), R32(angles + 4)), kBurstWrap + 32);
  const auto press = [&](u32 bit) { W16(unit + 0x7c, R16(unit + 0x7c) | bit); };
  press(0x8000);
  if (FloatAbove(R32(kBurstBits), k)) {
    press(0x80);
  } else if (FloatAbove(k, R32(kBurstBits + 4))) {
    press(0x20);
  }
  if (FloatAbove(dy, R32(kBurstBits + 8))) {
    press(0x400);
  } else if (FloatAbove(R32(kBurstBits + 12), dy)) {
    press(0x800);
  }
  if (FloatAbove(dp, R32(kBurstBits + 16))) {
    press(0x100);
  } else if (FloatAbove(R32(kBurstBits + 20), dp)) {
    press(0x200);
  }
  W32(unit + 0x1c, static_cast<u32>(counter - 1));
}

// ---- the command-driven update 0x16e7f8 (per-instruction form) ----
//
// The three handler tables (0x433fd0 logic, 0x434000 entry, 0x434030 movement; game data, read at
// each use) hold code addresses inside the routine. Its known handler entries cut it into
// stretches, each charged on every arrival, one unit for each of its instructions at its own
// address: the entry's stretch holds the frame's start, the input handler and the logic dispatch,
// each logic handler's stretch the handler and the re-read and entry dispatch that follow it, each
// entry handler's stretch the descriptor call and the movement dispatch, and each movement
// handler's stretch the handler; the last movement handler's stretch runs to the routine's end and
// holds the frame's end (the turn, the heading and the thrust loop), whose heading-wrap loops
// charge each further pass one unit at its first address (0x16f158). A table word inside a
// stretch enters it there; a word outside the routine is a tail jump. The routine's
// own frame is 16 bytes (ra); the turn input is a host local. The turn entry with a turn input of
// 0.0 chooses no descriptor. The reset of the float +312 is chosen when bits 0x100 and 0x200 are
// held together; the add with 0x100 alone, the subtract with 0x200 alone.
namespace {

u32 UpdENext(u32 at) {
  switch (at) {
    case game::kUpdE: return game::kELInput;
    case game::kELInput: return game::kELTakeOff;
    case game::kELTakeOff: return game::kELSettle;
    case game::kELSettle: return game::kELGround;
    case game::kELGround: return game::kELAir;
    case game::kELAir: return game::kEEWalk;
    case game::kEEWalk: return game::kEETurn;
    case game::kEETurn: return game::kEEBoost;
    case game::kEEBoost: return game::kEEBoostEnd;
    case game::kEEBoostEnd: return game::kEE390;
    case game::kEE390: return game::kEE380;
    case game::kEE380: return game::kEEAir;
    case game::kEEAir: return game::kEE360;
    case game::kEE360: return game::kEE370;
    case game::kEE370: return game::kEVWalk;
    case game::kEVWalk: return game::kEVBoost;
    case game::kEVBoost: return game::kEVCoast;
    case game::kEVCoast: return game::kEVAir;
    case game::kEVAir: return game::kEVAttack1;
    case game::kEVAttack1: return game::kEVAttack2;
    default: return game::kChain;
  }
}
bool UpdENamed(u32 t) { return t == game::kUpdE || UpdENext(t) != game::kChain || t == game::kEVAttack2; }

// Call sites, one per call of the routine in calling order.
constexpr u32 kESiteCopy = game::kUpdE + 8, kESiteFire4 = game::kUpdE + 16, kESiteLanding = game::kUpdE + 24;
constexpr u32 kESiteMotionEnd = game::kUpdE + 32, kESiteAttackSound = game::kUpdE + 40, kESiteMotion = game::kUpdE + 48;
constexpr u32 kESiteMove = game::kUpdE + 56, kESitePartMove = game::kUpdE + 64, kESiteThrust = game::kUpdE + 72;
constexpr u32 kESiteForward = game::kUpdE + 80, kESiteScale = game::kUpdE + 88, kESiteKeySound = game::kUpdE + 96;
constexpr u32 kESiteTurn = game::kUpdE + 104, kESiteLoop = game::kUpdE + 112, kESiteThrustStart = game::kUpdE + 120;
constexpr u32 kESiteStopLoop = game::kUpdE + 128, kESiteObject = game::kUpdE + 136;

constexpr u32 kEZero = 0, kEOne = 0x3f800000, kEMinusOne = 0xbf800000, kEMinusTen = 0xc1200000;
constexpr u32 kEThree = 0x40400000, kEThreeQuarters = 0x3f400000;
constexpr u64 kEThrustNow = u64{1} << 40, kEThrustBefore = u64{1} << 41;

struct UpdE {
  Context& c;
  u32 unit, body, block = 0, entry_byte = 0, entry_major = 0, turn = kEZero;
  u32 Byte() const { return R8(unit + 91); }
  u32 Dir() const { return Byte() & 0x0F; }
  u32 Major() const { return Byte() >> 4; }
  void SetByte(u32 v) { W8(unit + 91, v); }
  void SetState(u32 m) { SetByte(m << 4 | Dir()); }
  u32 Cmd() const { return R16(unit + 124); }
  bool Held(u32 bit) const { return (Cmd() & bit) != 0; }
  u32 Contacts() const { return static_cast<u32>(R64(unit + 112) >> 56 & 3); }
  void Thrust() { W64(unit + 248, R64(unit + 248) | kEThrustNow); }
  bool MotionEnded() {
    CallArgs(c, kESiteMotionEnd, game::kChannel0Finished, {R32(unit)});
    return c.gpr[kV0] != 0;
  }
  void Move(u32 factor) {
    c.fpr[12] = R32(factor);
    CallArgs(c, kESiteMove, game::kStageMove, {unit, body, unit + 144});
  }
  void Scale(u32 factor) {
    c.fpr[12] = factor;
    CallArgs(c, kESiteScale, 0x0016AC10, {unit});
  }
  void Steer(u32 f12, u32 f13) {
    c.fpr[12] = f12;
    c.fpr[13] = f13;
    CallArgs(c, kESiteThrust, 0x0016BD08, {unit, body});
  }
  void Lift() {
    W32(body + 20, generated::FloatSub(R32(body + 20), FloatAdd(R32(block + 44), R32(unit + 176))));
  }
  void CountDown() {
    const i32 n = RS32(unit + 16);
    if (n < 1) return;
    W32(unit + 16, static_cast<u32>(n - 1));
    if (n - 1 == 5) CallArgs(c, kESiteAttackSound, 0x00162FB8, {unit, body});
  }

  // The frame's start: the position copied, the thrust flags moved on, the entry byte read, the
  // word +312 reset by 0x100 and 0x200 held together or moved by one of them, and the band byte
  // stepped on a new 0x1000.
  void Start() {
    CallArgs(c, kESiteCopy, game::kCopyQuadword, {unit + 256, body + 16});
    block = R32(body + 220);
    turn = kEZero;
    const u64 flags = R64(unit + 248);
    W64(unit + 248, (flags & ~(kEThrustNow | kEThrustBefore)) | ((flags & kEThrustNow) << 1));
    entry_byte = Byte();
    entry_major = entry_byte >> 4;
    if (Held(0x100) && Held(0x200)) {
      W32(unit + 312, kEZero);
    } else if (Held(0x100)) {
      W32(unit + 312, FloatAdd(R32(unit + 312), R32(0x0043E7E0)));
    } else if (Held(0x200)) {
      W32(unit + 312, generated::FloatSub(R32(unit + 312), R32(0x0043E7E4)));
    }
    if (Held(0x1000) && (R16(unit + 126) & 0x1000) == 0) {
      W8(unit + 9, R8(unit + 9) + 1);
      if (RS8(unit + 9) >= 6) W8(unit + 9, 0);
    }
  }

  // The input handler.
  void Input() {
    u32 d = 8;
    if (Held(0x10)) {
      d = Held(0x400) ? 1 : Held(0x800) ? 7 : 0;
    } else if (Held(0x40)) {
      d = Held(0x400) ? 3 : Held(0x800) ? 5 : 4;
    } else if (Held(0x400)) {
      d = 2;
    } else if (Held(0x800)) {
      d = 6;
    }
    SetByte((Byte() & 0xF0) | d);
    turn = Held(0x80) ? kEMinusOne : Held(0x20) ? kEOne : kEZero;
    if (turn != kEZero) {
      if (Major() == 0 && Dir() == 8) SetByte(0x68);
      if (Major() == 6 && Dir() != 8) SetByte(Dir());
    } else if (entry_major == 6) {
      SetByte(Dir());
    }
    if (Held(0x2000) && R16(block + 240) != 0) {
      CallArgs(c, kESiteFire4, game::kFire, {unit, body, 4, 0, 0});
      SetState(Major() == 3 ? 8 : 7);
      W32(unit + 16, 15);
    }
    switch (entry_major) {
      case 0:
        if (!Held(0x4000)) break;
        if (Dir() != 8) {
          SetState(1);
        } else if (generated::FloatValue(turn) == 0.0f) {
          SetByte(0x28);
        }
        break;
      case 1: {
        const u32 t = R16(unit + 122);
        if (t != 0) {
          W16(unit + 122, t - 1);
          if (t - 1 != 0) {
            if (Held(0x4000)) {
              W16(unit + 122, 0);
              SetState(3);
            }
          } else {
            SetState(5);
          }
          break;
        }
        if (Held(0x4000)) {
          if (Dir() == 8) {
            SetByte(0x58);
            W8(unit + 8, entry_byte & 0x0F);
          }
        } else {
          W16(unit + 122, 13);
          W8(unit + 8, entry_byte & 0x0F);
        }
        if (Contacts() == 0) SetState(3);
        Thrust();
        break;
      }
      case 3:
        if (Held(0x4000) && FloatBelow(kEZero, R32(block + 96))) {
          W32(unit + 160, generated::FloatSub(R32(unit + 160), FloatAdd(R32(unit + 176), R32(block + 96))));
          const u32 ceiling = FloatNeg(R32(block + 100));
          if (FloatBelow(R32(unit + 160), ceiling)) W32(unit + 160, ceiling);
          Thrust();
        }
        break;
      default:
        break;
    }
    const u32 b = Contacts();
    if (entry_major == 3) {
      if (b == 2) {
        c.fpr[12] = kEOne;
        CallArgs(c, kESiteLanding, game::kSoundRecord, {block + 120, body + 16, 0});
        SetState(4);
      } else if (b == 1) {
        SetState(0);
      }
    } else if (b == 0) {
      SetState(3);
    }
  }

  // The logic handler whose stretch starts at `at`.
  void Logic(u32 at) {
    switch (at) {
      case game::kELInput: Input(); return;
      case game::kELTakeOff:
        if (MotionEnded()) SetState(3);
        return;
      case game::kELSettle:
        if (MotionEnded()) SetState(0);
        return;
      case game::kELGround:
        Thrust();
        if (MotionEnded()) SetState(0);
        CountDown();
        return;
      default:  // the air attack handler
        if (MotionEnded()) {
          SetState(3);
        } else if (Contacts() != 0) {
          W32(unit + 16, 0);
          SetState(0);
        }
        CountDown();
        return;
    }
  }

  // The descriptor the entry handler at `at` chooses, 0 for none.
  u32 Descriptor(u32 at) const {
    const u32 d = Dir();
    switch (at) {
      case game::kEEWalk: return 0x003CB100 + 16 * d;
      case game::kEETurn:
        if (FloatBelow(kEZero, turn)) return 0x003CB3C0;
        if (FloatBelow(turn, kEZero)) return 0x003CB3D0;
        return 0;
      case game::kEEBoost: return 0x003CB1B0 + 16 * (R16(unit + 122) != 0 ? R8(unit + 8) : d);
      case game::kEEBoostEnd: return 0x003CB240 + 16 * R8(unit + 8);
      case game::kEE390: return 0x003CB390;
      case game::kEE380: return 0x003CB380;
      case game::kEEAir:
        if (d != 8) return 0x003CB2D0 + 16 * d;
        return FloatBelow(kEZero, R32(unit + 160)) ? 0x003CB3B0 : 0x003CB3A0;
      case game::kEE360: return 0x003CB360;
      default: return 0x003CB370;
    }
  }

  void StartMotion(u32 d) {
    if (d == 0) return;
    const u32 routine = R32(d + 12);
    if (routine == 0) return;
    CallArgs(c, kESiteMotion, routine, {body, R32(d), R32(d + 4), R32(d + 8)});
  }

  // The movement handler whose stretch starts at `at`.
  void Movement(u32 at) {
    switch (at) {
      case game::kEVWalk: {
        const u32 part = R32(body + 160);
        W32(part + 148, R32(0x003CB190 + 4 * Dir()));
        c.fpr[12] = R32(0x0043E7E8);
        c.fpr[13] = kEOne;
        CallArgs(c, kESitePartMove, game::kMotionMove, {unit, part});
        CallArgs(c, kESiteKeySound, game::kKeySound, {R32(unit), block + 112});
        return;
      }
      case game::kEVBoost:
        Steer(R32(block + 80), R32(block + 84));
        Move(0x0043E7F0);
        return;
      case game::kEVCoast:
        Scale(R32(0x0043E7EC));
        Move(0x0043E7F0);
        return;
      case game::kEVAir:
        if (entry_major == 2) {
          Lift();
          W32(unit + 160, FloatNeg(R32(block + 68)));
        } else if (entry_major == 1) {
          Lift();
          W32(unit + 160, FloatMul(kEMinusTen, R32(block + 96)));
        } else {
          Steer(R32(block + 88), R32(block + 92));
          Move(0x0043E7F0);
        }
        return;
      default:  // the two attack movements
        if (RS32(unit + 16) > 0) {
          c.fpr[12] = kEThree;
          c.fpr[13] = kEThree;
          CallArgs(c, kESiteForward, 0x0016AB18, {unit, body});
        } else {
          Scale(kEZero);
        }
        Move(at == game::kEVAttack1 ? 0x0043E7F0 : 0x0043E7F4);
        return;
    }
  }

  // The frame's end: the turn (without one, the turn rate times three quarters), the heading
  // brought into range, and the thrust loop kept or stopped; 1 while thrusting, else 0.
  u32 Finish() {
    if (generated::FloatValue(turn) == 0.0f) {
      W32(unit + 172, FloatMul(R32(unit + 172), kEThreeQuarters));
    } else {
      c.fpr[12] = turn;
      CallArgs(c, kESiteTurn, 0x0016BE38, {unit, body, block});
    }
    u32 h = FloatAdd(R32(body + 36), R32(unit + 172));
    W32(body + 36, h);
    bool first = true;
    while (FloatBelow(R32(0x0043E7F8), h)) {
      if (!first) lifted::LoopHead(c, game::kEVAttack2);
      first = false;
      h = generated::FloatSub(h, R32(0x0043E7FC));
      W32(body + 36, h);
    }
    first = true;
    while (FloatBelow(h, R32(0x0043E800))) {
      if (!first) lifted::LoopHead(c, game::kEVAttack2);
      first = false;
      h = FloatAdd(h, R32(0x0043E804));
      W32(body + 36, h);
    }
    const u64 flags = R64(unit + 248);
    if ((flags & kEThrustNow) != 0) {
      CallArgs(c, kESiteLoop, game::kStartLoopSound, {unit, body});
      if ((flags & kEThrustBefore) == 0) CallArgs(c, kESiteThrustStart, game::kOneShot, {unit, body});
      return 1;
    }
    CallArgs(c, kESiteStopLoop, game::kStopLoop, {unit});
    return 0;
  }
};

}  // namespace

// a0 = unit, a1 = body: the command-driven update, one frame.
void F_0016E7F8(lifted::Context& c) {
  UpdE u{c, Lo(c, kA0), Lo(c, kA1)};
  Frame frame(c, 16);
  StretchEntry entry;
  enum class Then { kJump, kEntry, kMovement, kFinish };
  u32 at = game::kUpdE;
  for (;;) {
    entry.Charge(c, at, UpdENext(at));
    Then then = Then::kEntry;
    u32 target = 0;
    switch (at) {
      case game::kUpdE:
        u.Start();
        if (u.entry_major < 9) {
          target = R32(0x00433FD0 + 4 * u.entry_major);
          then = Then::kJump;
        }
        break;
      case game::kELInput:
      case game::kELTakeOff:
      case game::kELSettle:
      case game::kELGround:
      case game::kELAir:
        u.Logic(at);
        break;
      case game::kEEWalk:
      case game::kEETurn:
      case game::kEEBoost:
      case game::kEEBoostEnd:
      case game::kEE390:
      case game::kEE380:
      case game::kEEAir:
      case game::kEE360:
      case game::kEE370:
        u.StartMotion(u.Descriptor(at));
        then = Then::kMovement;
        break;
      default:
        u.Movement(at);
        then = Then::kFinish;
        break;
    }
    if (then == Then::kEntry) {
      then = Then::kMovement;
      if ((u.Byte() != u.entry_byte || u.Major() == 3) && u.Major() < 9) {
        target = R32(0x00434000 + 4 * u.Major());
        then = Then::kJump;
      }
    }
    if (then == Then::kMovement) {
      then = Then::kFinish;
      if (u.Major() < 9) {
        target = R32(0x00434030 + 4 * u.Major());
        then = Then::kJump;
      }
    }
    if (then == Then::kJump) {
      if (!entry.Jump(target, game::kUpdE, game::kChain, UpdENamed, at)) {
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    break;
  }
  const u32 on = u.Finish();
  CallArgs(c, kESiteObject, 0x00171A60, {R32(u.unit + 20), on});
  const u32 second = R32(u.unit + 24);
  frame.Leave();
  PutArgs(c, {second, 0u - on});
  lifted::TailCall(c, 0x00171A60);
}

// ---- the shared command-driven update 0x170208 (plain form, by its table of stages) ----
//
// The routine jumps through three tables of its own code addresses (0x4340a0 logic, 0x4340d0
// entry, 0x434100 movement), whose targets are not known: the table words are not read, and each
// handler is chosen by the major state as the handlers' own tests pair them (logic: 0, 1, 3 and 6
// the input handler, 2 the take-off, 4 and 5 the settle, 7 the ground attack, 8 the air attack
// handler; entry: 0 walk, 1 boost, 3 airborne, 5 boost end, 6 turn; movement: 0 walk, 1 boost, 2,
// 4, 5 and 6 coast, 3 airborne). The cases that pairing does not settle stop the run
// (lifted::UnknownCase): the entry of the states 2, 4, 7 and 8 (which single descriptor is
// theirs) is case 10 + state; the movement of the attack states 7 and 8 (which mover scale is
// theirs) is case 20 + state. The turn entry with a turn input of 0.0 chooses no descriptor. One
// budget unit is charged per call at the entry; the heading-wrap loops charge nothing more. Calls
// stand at their own sites from entry + 8 in the order the frame writes them.
namespace {

constexpr u32 kFSiteCopy = game::kCommandDrivenUpdate + 8, kFSiteSpawnA = game::kCommandDrivenUpdate + 16,
              kFSiteSpawnB = game::kCommandDrivenUpdate + 24;
constexpr u32 kFSiteOnSound = game::kCommandDrivenUpdate + 32, kFSiteReleaseA = game::kCommandDrivenUpdate + 40,
              kFSiteReleaseB = game::kCommandDrivenUpdate + 48;
constexpr u32 kFSiteFade = game::kCommandDrivenUpdate + 56, kFSiteGroupFire = game::kCommandDrivenUpdate + 64,
              kFSiteFire4 = game::kCommandDrivenUpdate + 72;
constexpr u32 kFSiteStopLoop = game::kCommandDrivenUpdate + 80, kFSiteFire4Sound = game::kCommandDrivenUpdate + 88,
              kFSiteOneShot = game::kCommandDrivenUpdate + 96;
constexpr u32 kFSiteLoop = game::kCommandDrivenUpdate + 104, kFSiteLanding = game::kCommandDrivenUpdate + 112,
              kFSiteMotionEnd = game::kCommandDrivenUpdate + 120;
constexpr u32 kFSiteMotion = game::kCommandDrivenUpdate + 128, kFSiteLoopSound = game::kCommandDrivenUpdate + 136,
              kFSiteFullA = game::kCommandDrivenUpdate + 144;
constexpr u32 kFSiteFullB = game::kCommandDrivenUpdate + 152, kFSitePowerSteer = game::kCommandDrivenUpdate + 160,
              kFSitePowerMove = game::kCommandDrivenUpdate + 168;
constexpr u32 kFSiteDropA = game::kCommandDrivenUpdate + 176, kFSiteDropB = game::kCommandDrivenUpdate + 184,
              kFSiteDropFade = game::kCommandDrivenUpdate + 192;
constexpr u32 kFSitePartMove = game::kCommandDrivenUpdate + 200, kFSiteKeySound = game::kCommandDrivenUpdate + 208,
              kFSiteSteer = game::kCommandDrivenUpdate + 216;
constexpr u32 kFSiteForward = game::kCommandDrivenUpdate + 224, kFSiteScale = game::kCommandDrivenUpdate + 232,
              kFSiteMove = game::kCommandDrivenUpdate + 240;
constexpr u32 kFSiteTurn = game::kCommandDrivenUpdate + 248;

constexpr u32 kFZero = 0, kFOne = 0x3f800000, kFMinusOne = 0xbf800000, kFMinusTen = 0xc1200000;
constexpr u32 kFThree = 0x40400000, kFThreeQuarters = 0x3f400000, kFOneAndHalf = 0x3fc00000, kFTwo = 0x40000000;
constexpr u32 kFFifty = 0x42480000;

struct UpdF {
  Context& c;
  u32 unit, body, block = 0, entry_byte = 0, entry_major = 0, turn = kFZero;
  u32 Byte() const { return R8(unit + 91); }
  u32 Dir() const { return Byte() & 0x0F; }
  u32 Major() const { return Byte() >> 4; }
  void SetByte(u32 v) { W8(unit + 91, v); }
  void SetState(u32 m) { SetByte(m << 4 | Dir()); }
  u32 Cmd() const { return R16(unit + 124); }
  bool Held(u32 bit) const { return (Cmd() & bit) != 0; }
  bool Newly(u32 bit) const { return Held(bit) && (R16(unit + 126) & bit) == 0; }
  u32 Contacts() const { return static_cast<u32>(R64(unit + 112) >> 56 & 3); }
  bool Kind49() const { return R16(unit + 4) == 49; }
  u32 Level() const { return R8(unit + 11); }
  void StopLoop() { CallArgs(c, kFSiteStopLoop, game::kStopLoop, {unit}); }
  bool MotionEnded() {
    CallArgs(c, kFSiteMotionEnd, game::kChannel0Finished, {R32(unit)});
    return c.gpr[kV0] != 0;
  }
  void Move(u32 site, u32 factor) {
    c.fpr[12] = R32(factor);
    CallArgs(c, site, game::kStageMove, {unit, body, unit + 144});
  }
  void Steer(u32 site, u32 f12, u32 f13) {
    c.fpr[12] = f12;
    c.fpr[13] = f13;
    CallArgs(c, site, 0x0016BD08, {unit, body});
  }
  void Scale(u32 factor) {
    c.fpr[12] = factor;
    CallArgs(c, kFSiteScale, 0x0016AC10, {unit});
  }
  void Lift() {
    W32(body + 20, generated::FloatSub(R32(body + 20), FloatAdd(R32(block + 44), R32(unit + 176))));
  }
  u32 Spawn(u32 site, u32 id, u32 mount) {
    CallArgs(c, site, game::kSpawnMount, {unit, id, mount});
    return Lo(c, kV0);
  }
  void Fade(u32 site) {
    const u32 voice = R8(game::kPowerVoice);
    if (voice < 80) CallArgs(c, site, game::kVoiceStop, {voice, 1});
  }

  // The frame's start: the position copied, the entry byte read, the word +312 moved by a held
  // 0x100 or 0x200, the band byte stepped on a new 0x1000, and kind 49's power switch on 0x4.
  void Start() {
    CallArgs(c, kFSiteCopy, game::kCopyQuadword, {unit + 256, body + 16});
    block = R32(body + 220);
    turn = kFZero;
    entry_byte = Byte();
    entry_major = entry_byte >> 4;
    if (Held(0x100)) {
      W32(unit + 312, FloatAdd(R32(unit + 312), R32(0x0043E87C)));
    } else if (Held(0x200)) {
      W32(unit + 312, generated::FloatSub(R32(unit + 312), R32(0x0043E880)));
    }
    if (Newly(0x1000)) {
      W8(unit + 9, R8(unit + 9) + 1);
      if (RS8(unit + 9) >= 6) W8(unit + 9, 0);
    }
    if (Kind49() && Held(0x4)) PowerSwitch();
  }

  void PowerSwitch() {
    if (Level() == 0) {
      W8(unit + 11, 1);
      W32(game::kFPowerA, Spawn(kFSiteSpawnA, 140, 22));
      W32(game::kFPowerB, Spawn(kFSiteSpawnB, 141, 23));
      c.fpr[12] = kFOne;
      CallArgs(c, kFSiteOnSound, game::kSoundRecord, {block + 128, body + 16, 0});
      return;
    }
    W8(unit + 11, 0);
    if (R32(game::kFPowerA) != 0) CallArgs(c, kFSiteReleaseA, game::kRelease, {R32(game::kFPowerA)});
    if (R32(game::kFPowerB) != 0) CallArgs(c, kFSiteReleaseB, game::kRelease, {R32(game::kFPowerB)});
    Fade(kFSiteFade);
  }

  // The input handler.
  void Input() {
    u32 d = 8;
    if (Held(0x10)) {
      d = Held(0x400) ? 1 : Held(0x800) ? 7 : 0;
    } else if (Held(0x40)) {
      d = Held(0x400) ? 3 : Held(0x800) ? 5 : 4;
    } else if (Held(0x400)) {
      d = 2;
    } else if (Held(0x800)) {
      d = 6;
    }
    SetByte((Byte() & 0xF0) | d);
    turn = Held(0x80) ? kFMinusOne : Held(0x20) ? kFOne : kFZero;
    if (turn != kFZero) {
      if (Major() == 0 && Dir() == 8) SetByte(0x68);
      if (Major() == 6 && Dir() != 8) SetByte(Dir());
    } else if (entry_major == 6) {
      SetByte(Dir());
    }
    const u32 refire = R16(unit + 116);
    if (refire != 0) {
      W16(unit + 116, refire - 1);
    } else if (Held(0x8000)) {
      CallArgs(c, kFSiteGroupFire, 0x0016A738, {unit, body});
    }
    if (Held(0x2000)) {
      if (R16(block + 240) != 0) {
        CallArgs(c, kFSiteFire4, game::kFire, {unit, body, 4, 0, 0});
        StopLoop();
        c.fpr[12] = kFOne;
        CallArgs(c, kFSiteFire4Sound, game::kSoundRecord, {0x004409C0, body + 16, 0});
        SetState(Major() == 3 ? 8 : 7);
        W32(unit + 16, 15);
      }
      W8(unit + 11, 0);
    }
    switch (entry_major) {
      case 0:
        if (!Held(0x4000)) break;
        if (Dir() != 8) {
          if (Newly(0x4000)) CallArgs(c, kFSiteOneShot, game::kOneShot, {unit, body});
          CallArgs(c, kFSiteLoop, game::kStartLoopSound, {unit, body});
          SetState(1);
        } else if (generated::FloatValue(turn) == 0.0f) {
          SetByte(0x28);
        }
        break;
      case 1: {
        const u32 t = R16(unit + 122);
        if (t != 0) {
          W16(unit + 122, t - 1);
          if (t - 1 != 0) {
            if (Held(0x4000)) {
              W16(unit + 122, 0);
              SetState(3);
              StopLoop();
            }
          } else {
            SetState(5);
            StopLoop();
          }
          break;
        }
        if (Held(0x4000)) {
          if (Dir() == 8) {
            SetByte(0x58);
            StopLoop();
            W8(unit + 8, entry_byte & 0x0F);
          }
        } else {
          W16(unit + 122, 13);
          W8(unit + 8, entry_byte & 0x0F);
        }
        if (Contacts() == 0) {
          SetState(3);
          StopLoop();
        }
        break;
      }
      case 3:
        if (!Held(0x4000)) {
          StopLoop();
        } else if (FloatBelow(kFZero, R32(block + 96))) {
          W32(unit + 160, generated::FloatSub(R32(unit + 160), FloatAdd(R32(unit + 176), R32(block + 96))));
          const u32 ceiling = FloatNeg(R32(block + 100));
          if (FloatBelow(R32(unit + 160), ceiling)) W32(unit + 160, ceiling);
          if (Newly(0x4000)) CallArgs(c, kFSiteOneShot, game::kOneShot, {unit, body});
          CallArgs(c, kFSiteLoop, game::kStartLoopSound, {unit, body});
        }
        break;
      default:
        break;
    }
    if (Level() != 0) return;
    const u32 b = Contacts();
    if (entry_major == 3) {
      if (b == 0) return;
      StopLoop();
      if (b == 2) {
        c.fpr[12] = R32(block + 124);
        CallArgs(c, kFSiteLanding, game::kSoundStart,
                 {R16(block + 120), R8(block + 122) | R8(block + 123) << 16, body + 16});
        SetState(4);
      } else if (b == 1) {
        SetState(0);
      }
    } else if (b == 0) {
      SetState(3);
    }
  }

  // The logic handler of the entry major.
  void Logic() {
    switch (entry_major) {
      case 2:
        if (MotionEnded()) SetState(3);
        return;
      case 4:
      case 5:
        if (MotionEnded()) SetState(0);
        return;
      case 7:
      case 8:
        if (MotionEnded()) SetState(entry_major == 7 ? 0 : 3);
        if (RS32(unit + 16) > 0) W32(unit + 16, static_cast<u32>(RS32(unit + 16) - 1));
        return;
      default:
        Input();
        return;
    }
  }

  // The entry handler of the major state: the descriptor it chooses, 0 for none.
  u32 Descriptor(u32 major) const {
    const u32 d = Dir();
    switch (major) {
      case 0: return 0x003CB100 + 16 * d;
      case 1: return 0x003CB1B0 + 16 * (R16(unit + 122) != 0 ? R8(unit + 8) : d);
      case 3:
        if (d != 8) return 0x003CB2D0 + 16 * d;
        return FloatBelow(kFZero, R32(unit + 160)) ? 0x003CB3B0 : 0x003CB3A0;
      case 5: return 0x003CB240 + 16 * R8(unit + 8);
      case 6:
        if (FloatBelow(kFZero, turn)) return 0x003CB3C0;
        if (FloatBelow(turn, kFZero)) return 0x003CB3D0;
        return 0;
      default:
        lifted::UnknownCase(game::kCommandDrivenUpdate, 10 + major);
    }
  }

  void StartMotion(u32 d) {
    if (d == 0) return;
    const u32 routine = R32(d + 12);
    if (routine == 0) return;
    CallArgs(c, kFSiteMotion, routine, {body, R32(d), R32(d + 4), R32(d + 8)});
  }

  // The power step of kind 49.
  void PowerStep() {
    const u32 level = Level();
    if (level >= 1 && level <= 49) {
      const u32 next = level + 1;
      W8(unit + 11, next);
      const u32 grown = generated::FloatDiv(generated::FloatFromInt(next), kFFifty);
      for (u32 slot : {game::kFPowerA, game::kFPowerB}) {
        const u32 o = R32(slot);
        if (o == 0) continue;
        W32(o + 160, grown);
        W32(o + 168, grown);
        W32(o + 164, grown);
      }
      if (next == 50) {
        c.fpr[12] = kFOne;
        CallArgs(c, kFSiteLoopSound, game::kSoundRecord, {block + 136, body + 16, 1});
        W8(game::kPowerVoice, Lo(c, kV0));
        W32(game::kFPowerA, Spawn(kFSiteFullA, 142, 22));
        W32(game::kFPowerB, Spawn(kFSiteFullB, 142, 23));
      }
    } else if (level >= 50) {
      Steer(kFSitePowerSteer, FloatMul(kFTwo, R32(block + 80)), FloatMul(kFTwo, R32(block + 84)));
      Move(kFSitePowerMove, 0x0043E884);
    } else {
      const u32 a = R32(game::kFPowerA), b = R32(game::kFPowerB);
      if (a != 0 && R16(a + 28) == 0) CallArgs(c, kFSiteDropA, game::kRelease, {a});
      if (b != 0 && R16(b + 28) == 0) CallArgs(c, kFSiteDropB, game::kRelease, {b});
      Fade(kFSiteDropFade);
    }
  }

  // The movement handler of the major state.
  void Movement(u32 major) {
    switch (major) {
      case 0: {
        const u32 part = R32(body + 160);
        W32(part + 148, R32(0x003CB190 + 4 * Dir()));
        c.fpr[12] = R32(0x0043E888);
        c.fpr[13] = kFOne;
        CallArgs(c, kFSitePartMove, game::kMotionMove, {unit, part});
        CallArgs(c, kFSiteKeySound, game::kKeySound, {R32(unit), block + 112});
        return;
      }
      case 1: {
        u32 k = kFOne;
        if (Kind49()) k = RS8(unit + 11) < 90 ? kFOneAndHalf : kFTwo;
        Steer(kFSiteSteer, R32(block + 80), FloatMul(R32(block + 84), k));
        Move(kFSiteMove, 0x0043E890);
        return;
      }
      case 2:
      case 4:
      case 5:
      case 6:
        Scale(R32(0x0043E88C));
        Move(kFSiteMove, 0x0043E890);
        return;
      case 3:
        if (entry_major == 2) {
          Lift();
          W32(unit + 160, FloatNeg(R32(block + 68)));
        } else if (entry_major == 1) {
          Lift();
          W32(unit + 160, FloatMul(kFMinusTen, R32(block + 96)));
        } else {
          Steer(kFSiteSteer, R32(block + 88), R32(block + 92));
          Move(kFSiteMove, 0x0043E890);
        }
        return;
      default:
        lifted::UnknownCase(game::kCommandDrivenUpdate, 20 + major);
    }
  }

  void TurnAndHeading() {
    if (generated::FloatValue(turn) == 0.0f) {
      W32(unit + 172, FloatMul(R32(unit + 172), kFThreeQuarters));
    } else {
      c.fpr[12] = turn;
      CallArgs(c, kFSiteTurn, 0x0016BE38, {unit, body, block});
    }
    u32 h = FloatAdd(R32(body + 36), R32(unit + 172));
    W32(body + 36, h);
    while (FloatBelow(R32(0x0043E898), h)) {
      h = generated::FloatSub(h, R32(0x0043E89C));
      W32(body + 36, h);
    }
    while (FloatBelow(h, R32(0x0043E8A0))) {
      h = FloatAdd(h, R32(0x0043E8A4));
      W32(body + 36, h);
    }
  }
};

}  // namespace

// a0 = unit, a1 = body: the shared command-driven update, one frame.
void F_00170208(lifted::Context& c) {
  lifted::LoopHead(c, game::kCommandDrivenUpdate);
  UpdF u{c, Lo(c, kA0), Lo(c, kA1)};
  Frame frame(c, 16);
  u.Start();
  if (u.entry_major < 9) u.Logic();
  if ((u.Byte() != u.entry_byte || u.Major() == 3) && u.Major() < 9) u.StartMotion(u.Descriptor(u.Major()));
  if (u.Kind49()) u.PowerStep();
  if (u.Major() < 9) u.Movement(u.Major());
  u.TurnAndHeading();
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0016DED0, F_0016DED0, nullptr, 456},
    {0x0016E098, F_0016E098, nullptr, 24},
    {0x0016E0B0, F_0016E0B0, nullptr, 880},
    {0x0016E420, F_0016E420, nullptr, 112},
    {0x0016E490, F_0016E490, nullptr, 144},
    {0x0016E520, F_0016E520, nullptr, 48},
    {0x0016E550, F_0016E550, nullptr, 680},
    {0x0016E7F8, F_0016E7F8, nullptr, 2816},
    {0x0016F2F8, F_0016F2F8, nullptr, 304},
    {0x0016F428, F_0016F428, nullptr, 552},
    {0x0016F650, F_0016F650, nullptr, 152},
    {0x0016F6E8, F_0016F6E8, nullptr, 560},
    {0x0016F918, F_0016F918, nullptr, 208},
    {0x0016F9E8, F_0016F9E8, nullptr, 728},
    {0x0016FCC0, F_0016FCC0, nullptr, 80},
    {0x0016FD10, F_0016FD10, nullptr, 568},
    {0x0016FF48, F_0016FF48, nullptr, 704},
    {0x00170208, F_00170208, nullptr, 3352},
    {0x00170F20, F_00170F20, nullptr, 120},
    {0x00170F98, F_00170F98, nullptr, 120},
    {0x00171010, F_00171010, nullptr, 112},
    {0x00171080, F_00171080, nullptr, 176},
    {0x00171130, F_00171130, nullptr, 24},
    {0x00171148, F_00171148, nullptr, 320},
    {0x00171288, F_00171288, nullptr, 152},
    {0x00171320, F_00171320, nullptr, 128},
    {0x001713A0, F_001713A0, nullptr, 392},
    {0x00171528, F_00171528, nullptr, 16},
    {0x00171538, F_00171538, nullptr, 72},
    {0x00171580, F_00171580, nullptr, 232},
    {0x00171668, F_00171668, nullptr, 1016},
    {0x00171A60, F_00171A60, nullptr, 16},
    {0x00171A70, F_00171A70, nullptr, 24},
    {0x00171A88, F_00171A88, nullptr, 144},
    {0x00171B18, F_00171B18, nullptr, 168},
    {0x00171BC0, F_00171BC0, nullptr, 160},
    {0x00171C60, F_00171C60, nullptr, 440},
    {0x00171E18, F_00171E18, nullptr, 176},
    {0x00171EC8, F_00171EC8, nullptr, 168},
};
// clang-format on
