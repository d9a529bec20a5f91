// Unit creation, unit records and the first unit kinds of the game (guest 0x161608-0x164f67),
// translated: the weapon fire and the spawn at a mount point, the headings, the turn to a target,
// the line-of-fire and line-of-sight tests, the forward step, the contact probes and the distance
// band, the creation of all units and of one unit, the orientation from a direction and the mount
// table build, the table accessors, the per-frame step of a unit, the damage and the hit with the
// death start, the restart and removal routines, the three sound cues, and the state routines of
// the searching turret, the tracking turret, the stationary chance-fire unit, the root-motion unit,
// the steered chaser with its decoder and mover, the wandering walker with the final-motion state
// and the banking flyer with its pilot step, motion step and behaviour routines.
//
// How these functions are written:
//  - A jump into another routine (a state change or a call that ends a routine) is a TailCall with
//    ra as the routine received it.
//  - The vectors and records it hands on by address lie where the game's code puts them. Where a
//    routine keeps its arguments in f20 and f21, they are host locals instead and so come back
//    unchanged. The turn to a target saves s0 and ra in its frame at +32 and +48, where its closing
//    step 0x161880 finds them.
//  - The float constants that the routines name by address are read from guest data at every use,
//    the numbers they carry as immediates (300.0, 15.0, 400.0, 0.75, 1.5, 800.0 ...) are written in
//    the code. A square root of a sum of squares is the inline EE one, which never gives a value
//    that is not a number, so the library square root 0x2978d8 is never called.
//  - The mount table build's walk over its 24 entries and the empty routine 0x162528's two counted
//    loops pass the loop hook on every iteration; their loop-head addresses are not known, so
//    each is charged at its routine's entry address. No other loop has a named head and none is
//    charged (the wraps of angles, the walks over units, parts, mounts and limits included).
//  - Each of the two spawns of the per-frame step and of the hit hands over its spawn parameter
//    block by address; the per-frame step clears its 128-byte block before writing +64 and +68.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Float bit patterns of the immediates.
constexpr u32 kZero = 0, kOne = 0x3f800000, kMinusOne = 0xbf800000, kHalf = 0x3f000000;
constexpr u32 kThreeQuarters = 0x3f400000, kOneAndHalf = 0x3fc00000, kFifteen = 0x41700000;
constexpr u32 kTen = 0x41200000, kTwenty = 0x41a00000, kEighty = 0x42a00000;
constexpr u32 k150 = 0x43160000, k250 = 0x437a0000, k300 = 0x43960000, k400 = 0x43c80000;
constexpr u32 k500 = 0x43fa0000, k800 = 0x44480000, kMinus800 = 0xc4480000, kMinusZero = 0x80000000;

// Global words of the unit table.
constexpr u32 kBodiesWord = 0x00440900;
constexpr u32 kRemovals = 0x00440904;
constexpr u32 kKindTable = 0x003cc098;

// Routines of this slice named by address.
constexpr u32 kBehaviourTable = 0x003ca7e0;

float V(u32 a) { return FloatValue(a); }
// The bits of a guest float word.
// Bit n of the doubleword at +112 of a unit record (bits 32-63 are mode_bits +116).
bool Mode(u32 unit, u32 bit) { return ((R64(unit + 112) >> bit) & 1) != 0; }
u32 SideCode(u32 unit) { return static_cast<u32>(R64(unit + 112) >> 52) & 3; }
// The alignment window of an angle error: e >= 0 below W+, or e < 0 with -e below W-.
// |axis| > 0.5.
bool Pressed(u32 axis) { return FloatAbove(axis & 0x7fffffffu, kHalf); }
// a stepped down by step while above upper, then up by step2 while below lower.
u32 WrapDown(u32 a, u32 upper, u32 step) {
  while (FloatAbove(a, upper)) a = FloatSub(a, step);
  return a;
}
u32 WrapUp(u32 a, u32 lower, u32 step) {
  while (FloatBelow(a, lower)) a = FloatAdd(a, step);
  return a;
}
// The turn step of the tracking turret's states: rate = (rate - rate * d) + g * e, angle += rate,
// brought back below U and above B. k = address of the six constants d, g, U, S1, B, S2.
void TurnStep(u32 e, u32 rate_at, u32 angle_at, u32 k) {
  const u32 r = R32(rate_at);
  const u32 rate = FloatAdd(FloatSub(r, FloatMul(r, R32(k))), FloatMul(R32(k + 4), e));
  W32(rate_at, rate);
  u32 a = FloatAdd(R32(angle_at), rate);
  while (FloatAbove(a, R32(k + 8))) a = FloatSub(a, R32(k + 12));
  while (FloatBelow(a, R32(k + 16))) a = FloatAdd(a, R32(k + 20));
  W32(angle_at, a);
}
// A unit number in range of the unit count.
bool InRange(i32 n) { return n >= 0 && n <= static_cast<i64>(RS32(game::kCountWord)) - 1; }
// 180 + 75 * (r mod 5), the tracking turret's fire timer.
u32 FireTimer(i32 r) { return static_cast<u32>(180 + 75 * (r % 5)); }

}  // namespace

// ============================================================================================
// Mount points and unit weapon fire
// ============================================================================================

// Fires weapon a2 of unit a0 (body a1): one object per mount of the weapon's selector, each
// given the aim point a3 and the word t0.
void F_00161608(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), aim = Lo(c, kA3), tag = Lo(c, kT0);
  const u64 weapon = c.gpr[kA2];
  if (unit == 0) return;
  if (weapon >= 5) {
    Set(c, kV0, static_cast<i64>(weapon) < 0 ? 1 : 0);
    return;
  }
  const u32 dead = R8(unit + 90) & 0xc0;
  if (dead != 0) {
    Set(c, kV0, dead);
    return;
  }
  const u32 offset = 176 + 16 * static_cast<u32>(weapon);
  const u32 entry = R32(body + 220) + offset;
  const u32 selector = R8(entry + 3);
  if (selector < 16) {
    Set(c, kV0, offset);
    return;
  }
  Frame frame(c, 16);
  const u32 first = selector & 0x0f, count = selector >> 4;
  for (u32 k = 0; k < count; ++k) {
    const u32 table = R32(game::kMountTable);
    const u32 number = R8(unit + 6);
    const u32 id = static_cast<u32>(RS16(entry));
    const u32 now = R8(unit + 90) & 0xc0;
    if (now != 0) {
      Set(c, kV0, now);
      continue;
    }
    const u32 mount = table + 1920 * number + 80 * (first + k);
    if (R32(mount + 64) == 0) {
      Set(c, kV0, 0);
      continue;
    }
    CallArgs(c, 0x00161610, game::kSpawnAtMount,
             {id, 1, static_cast<u32>(RS8(unit + 6)), entry + 8, mount, aim, tag});
  }
}

// Spawns object a1 at mount a2 of unit a0; v0 = the object, 0 when the mount is absent.
void F_00161728(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 id = static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, kA1))));
  const u32 mount = R32(game::kMountTable) + 1920 * R8(unit + 6) + 80 * Lo(c, kA2);
  if (R32(mount + 64) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, 0x00161730, game::kSpawnAtMount, {id, 1, static_cast<u32>(RS8(unit + 6)), 0, mount, 0, 0});
}

// ============================================================================================
// Aim angles, line-of-fire tests and the forward step
// ============================================================================================

namespace {
// h = atan2 of the direction from the body's position to the target's centre, sp = a 64-byte
// frame (centre at +0, direction at +16).
u32 HeadingToTarget(Context& c, u32 unit, u32 sp, u32 entry) {
  CallArgs(c, entry + 8, game::kCentre, {sp, R32(unit + 304)});
  CallArgs(c, entry + 16, game::kVectorSub, {sp + 16, sp, R32(unit) + 16});
  c.fpr[12] = R32(sp + 16);
  c.fpr[13] = R32(sp + 24);
  CallFrom(c, entry + 24, game::kAtan2);
  return c.fpr[0];
}
void Heading(Context& c, u32 entry) {
  const u32 from = Lo(c, kA0), to = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 sp = frame.Sp();
  CallArgs(c, entry + 8, game::kVectorSub, {sp, to, from});
  c.fpr[12] = R32(sp);
  c.fpr[13] = R32(sp + 8);
  CallFrom(c, entry + 16, game::kAtan2);
}
}  // namespace

// f0 = the heading from the body's position to the target's centre, offset by K1 and wrapped.
void F_00161790(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 64);
  u32 h = FloatAdd(HeadingToTarget(c, unit, frame.Sp(), game::kFacingYaw), R32(0x0043e06c));
  if (FloatAtLeast(h, R32(0x0043e06c))) h = FloatSub(h, R32(0x0043e070));
  c.fpr[0] = h;
}

// f0 = the heading to the target (offset by K3, wrapped) minus the body's yaw, wrapped once.
void F_00161800(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  W64(sp + 32, c.gpr[lifted::kS0]);
  W64(sp + 48, c.gpr[lifted::kRa]);
  u32 h = FloatAdd(HeadingToTarget(c, unit, sp, 0x00161800), R32(0x0043e074));
  if (FloatAtLeast(h, R32(0x0043e074))) h = FloatSub(h, R32(0x0043e078));
  u32 t = FloatSub(h, R32(R32(unit) + 36));
  if (FloatBelow(t, R32(0x0043e07c))) {
    t = FloatAdd(t, R32(0x0043e080));
  } else if (FloatAtLeast(t, R32(0x0043e074))) {
    t = FloatSub(t, R32(0x0043e084));
  }
  c.fpr[2] = t;
  c.fpr[3] = R32(0x0043e074);
  c.fpr[0] = t;
}

// The closing step of 0x161800: f0 = f2, less K7 when f2 >= f3; s0 and ra from the 64-byte frame
// at sp (+32, +48), which is then popped.
void F_00161880(lifted::Context& c) {
  u32 t = c.fpr[2];
  if (FloatAtLeast(t, c.fpr[3])) t = FloatSub(t, R32(0x0043e084));
  c.fpr[2] = t;
  c.fpr[0] = t;
  const u32 sp = Sp(c);
  c.gpr[lifted::kS0] = R64(sp + 32);
  c.gpr[lifted::kRa] = R64(sp + 48);
  CloseFrame(c, 64);
}

// v0 = 1 when another unit body blocks the line from body a1's position to the target's centre.
void F_001618B0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001618b8, game::kCentre, {sp, R32(unit + 304)});
  c.fpr[12] = kOne;
  CallArgs(c, 0x001618c0, game::kProbe, {body, body + 16, sp});
}

// v0 = 1 when body a0 or a1 is 0, the stage or another unit body blocks the line between the
// points at 0.75 of their heights; 0 when clear.
void F_001618F8(lifted::Context& c) {
  const u32 a = Lo(c, kA0), b = Lo(c, kA1);
  if (a == 0 || b == 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  c.fpr[12] = kThreeQuarters;
  CallArgs(c, 0x00161900, game::kHeightPoint, {sp, a});
  c.fpr[12] = kThreeQuarters;
  CallArgs(c, 0x00161908, game::kHeightPoint, {sp + 16, b});
  CallArgs(c, 0x00161910, game::kSegment, {sp, sp + 16, sp + 32});
  if (Lo(c, kV0) != 0) {
    Set(c, kV0, 1);
    return;
  }
  c.fpr[12] = kOne;
  CallArgs(c, 0x00161918, game::kProbe, {a, sp, sp + 16});
  Set(c, kV0, Lo(c, kV0) != 0 ? 1 : 0);
}

// Moves body a1 by f12 along its matrix's third row; velocity = the step with its sign reversed.
void F_001619A0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), step = c.fpr[12];
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001619a8, game::kMatrixUpdate, {body});
  W32(sp + 0, kMinusZero);
  W32(sp + 4, kZero);
  W32(sp + 8, FloatNeg(step));
  W32(sp + 12, kZero);
  CallArgs(c, 0x001619b0, game::kTransform, {unit + 144, body + 64, sp});
  for (u32 i = 0; i < 12; i += 4) W32(body + 16 + i, FloatSub(R32(body + 16 + i), R32(unit + 144 + i)));
}

// f0 = atan2(dx, dz) of a1 - a0.
void F_00161A50(lifted::Context& c) { Heading(c, game::kBearing); }
void F_00161A80(lifted::Context& c) { Heading(c, 0x00161a80); }

// ============================================================================================
// Contact probes and the distance band
// ============================================================================================

namespace {
bool NoContact(u32 body, u32 unit) { return (R16(body + 2) & 2) != 0 || Mode(unit, 59); }
}  // namespace

// The smaller-y contact of the bodies' and the stage's probe at point a2, into a3.
void F_00161AB0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), point = Lo(c, kA2), out = Lo(c, kA3);
  const u32 f12 = c.fpr[12], f13 = c.fpr[13];
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  if (NoContact(body, unit)) {
    CallArgs(c, 0x00161ab8, game::kCopyQuadword, {out, point});
    Set(c, kV0, 0);
    return;
  }
  c.fpr[12] = f12;
  c.fpr[13] = f13;
  CallArgs(c, 0x00161ac0, game::kBodyGround, {body, point, sp, out});
  const u32 ca = Lo(c, kV0);
  c.fpr[12] = f12;
  c.fpr[13] = f13;
  CallArgs(c, 0x00161ac8, game::kStageTest, {body, point, sp + 16});
  const u32 cb = Lo(c, kV0);
  u32 taken = point, code = 0;
  if (ca != 0 && cb != 0) {
    if (FloatAbove(R32(sp + 4), R32(sp + 20))) {
      taken = sp + 16, code = cb;
    } else {
      taken = sp, code = ca;
    }
  } else if (cb != 0) {
    taken = sp + 16, code = cb;
  } else if (ca != 0) {
    taken = sp, code = ca;
  }
  CallArgs(c, 0x00161ad0, game::kCopyQuadword, {out, taken});
  c.fpr[12] = f12;
  c.fpr[13] = f13;
  Set(c, kV0, code);
}

// The larger-y contact of the stage's probe (while f14 >= the body's y) and the bodies' probe.
void F_00161BD0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), point = Lo(c, kA2), out = Lo(c, kA3);
  const u32 f12 = c.fpr[12], f13 = c.fpr[13], f14 = c.fpr[14];
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  auto lowered = [&](u32 at) {
    StoreQuad(at, LoadQuad(point));
    W32(at + 4, FloatSub(R32(at + 4), f12));
    return at;
  };
  if (NoContact(body, unit)) {
    StoreQuad(out, LoadQuad(lowered(sp + 32)));
    Set(c, kV0, 0);
    return;
  }
  u32 ca = 0;
  if (FloatAtLeast(f14, R32(body + 20))) {
    c.fpr[12] = f12, c.fpr[13] = f13, c.fpr[14] = f14;
    CallArgs(c, 0x00161bd8, game::kStageCeiling, {body, point, sp + 16, out});
    ca = Lo(c, kV0);
  }
  c.fpr[12] = f12, c.fpr[13] = f13, c.fpr[14] = f14;
  CallArgs(c, 0x00161be0, game::kBodyCeiling, {body, point, sp});
  const u32 cb = Lo(c, kV0);
  u32 taken, code;
  if (ca != 0 && cb != 0) {
    if (FloatAbove(R32(sp + 4), R32(sp + 20))) {
      taken = sp, code = cb;
    } else {
      taken = sp + 16, code = ca;
    }
  } else if (cb != 0) {
    taken = sp, code = cb;
  } else if (ca != 0) {
    taken = sp + 16, code = ca;
  } else {
    taken = lowered(sp + 48), code = 0;
  }
  StoreQuad(out, LoadQuad(taken));
  c.fpr[12] = f12, c.fpr[13] = f13, c.fpr[14] = f14;
  Set(c, kV0, code);
}

// The step probe of body a0 from a1 by a2 into a3, or the step without its vertical part when the
// body takes no collision; v0 = 1 on a contact.
void F_00161D70(lifted::Context& c) {
  const u32 body = Lo(c, kA0), start = Lo(c, kA1), step = Lo(c, kA2), out = Lo(c, kA3);
  Frame frame(c, 16);
  if (NoContact(body, R32(body + 12))) {
    W32(step + 4, kZero);
    W32(step + 12, kOne);
    CallArgs(c, 0x00161d78, game::kAdd, {out, start, step});
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, 0x00161d80, game::kBodyTest, {body, start, step, out});
  Set(c, kV0, Lo(c, kV0) != 0 ? 1 : 0);
}

// v0 = v1 = the index of the first of a3 limits at a2 that is at least the distance a0-a1.
void F_00161DE8(lifted::Context& c) {
  const u32 limits = Lo(c, kA2);
  const i32 count = SLo(c, kA3);
  Frame frame(c, 48);
  CallFrom(c, 0x00161df0, game::kDistance);
  const float d = V(c.fpr[0]);
  i32 i = 0;
  while (i < count && !(V(R32(limits + 4 * static_cast<u32>(i))) >= d)) ++i;
  Set(c, kV0, static_cast<u32>(i));
  Set(c, kV1, static_cast<u32>(i));
}

// ============================================================================================
// Unit creation and the mount table build
// ============================================================================================

// Creates the a0 units of table a1 with the bodies of array a2, then runs each first state.
void F_00161E68(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  const u32 table = Lo(c, kA1), bodies = Lo(c, kA2);
  W32(kRemovals, 0);
  W32(game::kCountWord, static_cast<u32>(n));
  W32(game::kTableWord, table);
  W32(kBodiesWord, bodies);
  if (n <= 0) return;
  Frame frame(c, 16);
  for (i32 j = 0; j < n; ++j) {
    const u32 unit = table + 384 * static_cast<u32>(j), body = bodies + 384 * static_cast<u32>(j);
    const u32 params = R32(body + 220);
    if (R16(params) >= 128) W16(params, 0);
    CallArgs(c, 0x00161e70, game::kCreateOne, {static_cast<u32>(j), unit, body, R16(params), 0});
    CallArgs(c, 0x00161e78, game::kBuildMounts, {static_cast<u32>(j), body});
  }
  for (i32 j = 0; j < n; ++j) {
    const u32 unit = table + 384 * static_cast<u32>(j);
    if ((R8(unit + 90) & 0x80) != 0) continue;
    CallArgs(c, 0x00161e80, game::kSetStateRun, {unit, R32(kKindTable + 4 * R16(unit + 4))});
  }
}

// Creates unit a0 in record a1 with body a2, kind a3, at the point t0 (0: the placement's).
void F_00161F70(lifted::Context& c) {
  const u32 n = Lo(c, kA0), unit = Lo(c, kA1), body = Lo(c, kA2), kind = Lo(c, kA3), start = Lo(c, kT0);
  Frame frame(c, 16);
  CallArgs(c, 0x00161f78, game::kBlockFill, {unit, 6});
  const u32 params = R32(body + 220), place = R32(body + 188);
  W32(body + 212, R32(params + 8));
  W32(body + 216, R32(params + 12));
  W16(body + 140, R16(params + 64));
  W32(body + 12, unit);
  W32(body + 256, FloatAdd(R32(body + 256), R32(place + 96)));
  for (u32 i = 0; i < R16(body + 4); ++i) {
    const u32 part = R32(body + 160) + 256 * i;
    W8(part + 184, 0);
    W8(part + 185, 255);
    W32(part + 172, kZero);
    W8(part + 186, 1);
    W16(part + 188, 0);
  }
  for (u32 i = 0; i < 8; ++i) W8(body + 264 + i, 255);
  W8(body + 263, 1);
  W8(body + 262, 1);
  W8(unit + 7, 1);
  W16(unit + 4, kind);
  W8(unit + 6, n);
  W32(unit + 0, body);
  W8(unit + 90, 0);
  W8(unit + 121, 80);
  W32(unit + 176, R32(0x0043e088));
  W32(unit + 164, R32(0x0043e08c));
  W32(unit + 160, kZero);
  const u32 flags = R16(params + 2);
  if ((flags & 0x40) == 0) W64(unit + 112, R64(unit + 112) | 0x0040000000000000ull);
  if ((flags & 0x400) == 0) W64(unit + 112, R64(unit + 112) | 0x0400000000000000ull);
  W32(unit + 184, 0);
  W32(unit + 188, 0);
  W64(unit + 112, R64(unit + 112) | 0x000c000000000000ull);
  W32(unit + 196, 0x0015cba8);
  W32(unit + 192, 0x0015d260);
  W32(unit + 200, game::kMatrixUpdate);
  W8(unit + 90, R8(unit + 90) & 0xfc);
  CallArgs(c, 0x00161f80, game::kCopyQuadword, {body + 16, start != 0 ? start : place});
  CallArgs(c, 0x00161f88, game::kCopyQuadword, {body + 32, place + 16});
  CallArgs(c, 0x00161f90, game::kCopyQuadword, {body + 48, place + 32});
  W32(body + 60, kZero);
  CallArgs(c, 0x00161f98, game::kCopyQuadword, {unit + 128, body + 16});
  for (u32 i = 0; i < 16; i += 4) W32(unit + 144 + i, kZero);
  const u32 header = R32(game::kStageData);
  W32(unit + 208, R32(header + 368));
  W32(unit + 212, R32(header + 376));
  W32(unit + 216, R32(header + 384));
  W32(unit + 220, R32(header + 392));
  W32(unit + 304, R32(game::kPlayerBody));
  W16(unit + 100, R16(params + 4));
  W8(unit + 252, 20);
  CallArgs(c, 0x00161fa0, game::kStartMotion, {body, 0, 1});
  CallArgs(c, 0x00161fa8, game::kSetState, {unit, R32(kKindTable + 4 * R16(unit + 4))});
  u32 result = 0;
  if (const u32 move = R32(unit + 192); move != 0) CallArgs(c, 0x00161fb0, move, {unit, R32(unit)});
  if (const u32 motion = R32(unit + 196); motion != 0) {
    CallArgs(c, 0x00161fb8, motion, {R32(unit)});
    result = Lo(c, kV0);
  }
  W8(unit + 383, 0);
  W8(unit + 380, 0);
  W8(unit + 381, 0);
  W8(unit + 382, 0);
  Set(c, kV0, result);
}

// Rows 0 to 2 of the matrix a0 from the direction a1: row 2 the direction normalised, row 0 the
// reference vector across it normalised (the fallback row when that has no length), row 1 across
// both.
void F_001622C0(lifted::Context& c) {
  const u32 m = Lo(c, kA0), d = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, 0x001622c8, game::kNormalise, {m + 32, d});
  W32(m + 44, kZero);
  CallArgs(c, 0x001622d0, game::kCross, {m, 0x003ca6a0, m + 32});
  const u32 len = FloatSqrt(FloatAdd(FloatAdd(FloatSquare(R32(m)), FloatSquare(R32(m + 4))), FloatSquare(R32(m + 8))));
  if (FloatAbove(len, kZero)) {
    const u32 inv = FloatDiv(kOne, len);
    for (u32 i = 0; i < 12; i += 4) W32(m + i, FloatMul(R32(m + i), inv));
  } else {
    StoreQuad(m, LoadQuad(0x003ca690));
  }
  CallArgs(c, 0x001622d8, game::kCross, {m + 16, m + 32, m});
}

// The 24 mount entries of unit a0 found on the model of body a1.
void F_001623A0(lifted::Context& c) {
  const u32 n = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  const u32 type = R16(body);
  const u32 column = (type == 43 || type == 48 || type == 93) ? 2 : (type == 49 || type > 89) ? 1 : 0;
  const u32 block = R32(game::kMountTable) + 1920 * n;
  for (u32 s = 0; s < 24; ++s) {
    lifted::LoopHead(c, game::kBuildMounts);
    const u32 entry = block + 80 * s;
    CallArgs(c, 0x001623a8, game::kZeroWords, {entry, 20});
    c.fpr[12] = R32(0x003ca570 + 12 * s + 4 * column);
    c.fpr[13] = kZero;
    c.fpr[14] = kZero;
    CallArgs(c, 0x001623b0, game::kFindMarker, {sp, sp + 16, body});
    const i32 r = V0(c);
    if (r < 0) continue;
    W32(sp + 28, kZero);
    c.fpr[12] = kMinusOne;
    CallArgs(c, 0x001623b8, game::kScale, {sp + 16, sp + 16});
    CallArgs(c, 0x001623c0, game::kOrient, {entry, sp + 16});
    CallArgs(c, 0x001623c8, game::kCopyQuadword, {entry + 48, sp});
    W32(entry + 64, R32(body + 160) + 256 * static_cast<u32>(r) + 64);
  }
}

// ============================================================================================
// The unit table accessors
// ============================================================================================

// v0 = the mount entry a1 of unit a0, 0 when out of range.
void F_001624E0(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  const u32 s = Lo(c, kA1);
  Set(c, kV0, InRange(n) && s < 24 ? R32(game::kMountTable) + 1920 * static_cast<u32>(n) + 80 * s : 0);
}

// v0 = -1 after two counted loops of 16 passes that change nothing.
void F_00162528(lifted::Context& c) {
  for (int i = 0; i < 16; ++i) lifted::LoopHead(c, 0x00162528);
  for (int i = 0; i < 16; ++i) lifted::LoopHead(c, 0x00162528);
  Set(c, kV0, 0xffffffffu);
}

// The per-frame step of unit a0: state, movement, motion and model routines, the hit effect, the
// state timer, the dying countdown and the removal.
void F_00162578(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  const u32 state = R32(unit + 184);
  if (Mode(unit, 48)) {
    const u32 body = R32(unit);
    W16(body + 2, R16(body + 2) & ~4u);
    W64(unit + 112, R64(unit + 112) & ~(1ull << 48));
  }
  if ((R8(unit + 90) & 0x80) != 0) return;
  if (Mode(unit, 50)) {
    if (const u32 target = R32(unit + 304); target != 0) {
      CallArgs(c, 0x00162580, game::kFlatDistance, {R32(unit) + 16, target + 16});
      W32(unit + 228, c.fpr[0]);
    }
    if (const u32 routine = R32(unit + 184); routine != 0) CallArgs(c, 0x00162588, routine, {unit, R32(unit)});
  }
  if (const u32 frames = R16(unit + 104); frames != 0) {
    for (u32 i = 0; i < 128; i += 8) W64(sp + 16 + i, 0);
    W32(sp + 16 + 64, R32(unit));
    W32(sp + 16 + 68, 0);
    W32(sp, sp + 16);
    CallArgs(c, 0x00162590, game::kSpawn, {238, 0, 0, 0, 0, 0, 0, 0});
    W16(unit + 104, R16(unit + 104) - 1);
  }
  if (const u32 move = R32(unit + 192); move != 0) CallArgs(c, 0x00162598, move, {unit, R32(unit)});
  if (const u32 motion = R32(unit + 196); motion != 0 && Mode(unit, 50)) CallArgs(c, 0x001625a0, motion, {R32(unit)});
  if (const u32 model = R32(unit + 200); model != 0) CallArgs(c, 0x001625a8, model, {R32(unit)});
  if (R32(unit + 184) == state) W16(unit + 108, R16(unit + 108) + 1);
  if ((R32(unit + 88) & 0xc00000) != 0x400000) return;
  if (const u32 timer = R16(unit + 360); timer != 0) {
    W16(unit + 360, timer - 1);
    return;
  }
  const u32 params = R32(R32(unit) + 220);
  if ((R16(params + 2) & 0x20) == 0) {
    if (const u32 removal = R32(unit + 376); removal != 0) CallArgs(c, 0x001625b0, removal, {unit});
    W8(unit + 90, R8(unit + 90) | 0x80);
    if (const u32 a = R32(unit + 236); a != 0) CallArgs(c, 0x001625b8, game::kKill, {a});
    if (const u32 b = R32(unit + 240); b != 0) CallArgs(c, 0x001625c0, game::kKill, {b});
  }
  CallArgs(c, 0x001625c8, game::kVoiceStop, {R8(unit + 121), 0});
  W8(unit + 121, 80);
  W32(kRemovals, R32(kRemovals) + 1);
  const u32 counter = game::kMissionTally1 + R16(R32(unit));
  W8(counter, R8(counter) + 1);
}

// ============================================================================================
// Hits and death start
// ============================================================================================

// v0 = the damage of hit record a1 against armour level a0.
void F_001627E8(lifted::Context& c) {
  const u32 hit = Lo(c, kA1);
  const u32 base = R16(hit + 2);
  if ((R16(hit) & 0x30) != 0x20) {
    Set(c, kV0, base);
    return;
  }
  if (base == 0) {
    Set(c, kV0, 0);
    return;
  }
  i32 level = SLo(c, kA0);
  if (level > 7) level = 7;
  if (level < -8) level = -8;
  Set(c, kV0, ((base * static_cast<u32>(8 - level)) >> 3) + 1);
}

// One hit of record a1 (0: hit points emptied) on unit a0 by attacker kind t0, index t1.
void F_00162848(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), hit = Lo(c, kA1);
  const u32 attacker = Lo(c, kT0), index = Lo(c, kT1);
  if (Mode(unit, 55)) return;
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  const u32 body = R32(unit), params = R32(body + 220);
  if (hit != 0) {
    CallArgs(c, 0x00162850, game::kDamage, {static_cast<u32>(RS8(params + 67)), hit});
    const i32 damage = V0(c);
    const i32 h = RS16(unit + 100);
    W16(unit + 100, h < damage ? 0 : static_cast<u32>(h - damage));
    if (attacker == 2 && RS16(unit + 100) <= 0) {
      const u32 flags = 0x002bb900 + 14560 * index;
      W16(flags, R16(flags) | 0x10);
    }
    if ((R16(hit) & 0x40) != 0) W16(unit + 104, 315);
  } else {
    W16(unit + 100, 0);
  }
  if (RS16(unit + 100) > 0) return;
  if ((R8(unit + 90) & 0x40) != 0) return;
  W8(unit + 90, R8(unit + 90) | 0x40);
  W16(unit + 360, R16(params + 40));
  CallArgs(c, 0x00162858, game::kCopyQuadword, {sp, body + 16});
  CallArgs(c, 0x00162860, game::kCopyQuadword, {sp + 16, body + 32});
  for (u32 i = 0; i < 12; i += 4) W32(sp + 32 + i, FloatMul(kOneAndHalf, R32(body + 48 + i)));
  CallArgs(c, 0x00162868, game::kVoiceStop, {R8(unit + 121), 0});
  W8(unit + 121, 80);
  CallArgs(c, 0x00162870, game::kSpawn9, {sp, body, R16(unit + 360)});
  const u32 count = (R16(params + 2) & 0x20) != 0 ? 0xffffffffu : R16(unit + 360);
  CallArgs(c, 0x00162878, game::kSpawn17, {sp, body, count});
}

// ============================================================================================
// Restart and removal
// ============================================================================================

// Nothing.
void F_00162A08(lifted::Context&) {}

// Re-creates unit a0 in place.
void F_00162A10(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  PutArgs(c, {R8(unit + 6), unit, R32(unit), R16(unit + 4), 0});
  lifted::TailCall(c, game::kCreateOne);
}

// Removes unit a0 at once; v0 = the new status byte.
void F_00162A28(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  W16(unit + 100, 0);
  const u32 status = (R8(unit + 90) | 0x80) & 0xff;
  W8(unit + 90, status);
  Set(c, kV0, status);
}

// Restarts unit a0 at the point a1 (0: its placement), keeping its kept vector; v0 = the new
// doubleword at +112.
void F_00162A40(lifted::Context& c) {
  const u32 unit = game::kUnitRecords + 384 * Lo(c, kA0), start = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x00162a48, game::kVoiceStop, {R8(unit + 121), 0});
  if ((R8(unit + 90) & 0x80) == 0) {
    if (const u32 removal = R32(unit + 376); removal != 0) CallArgs(c, 0x00162a50, removal, {unit});
  }
  CallArgs(c, 0x00162a58, game::kCopyQuadword, {sp, unit + 272});
  CallArgs(c, 0x00162a60, game::kCreateOne, {R8(unit + 6), unit, R32(unit), R16(unit + 4), start});
  CallArgs(c, 0x00162a68, game::kCopyQuadword, {unit + 272, sp});
  const u64 d = R64(unit + 112) | (1ull << 48);
  W64(unit + 112, d);
  c.gpr[kV0] = d;
}

// ---- table accessors (continued) ----

// v0 = the record of unit a0, 0 when out of range.
void F_00162B00(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  Set(c, kV0, InRange(n) ? R32(game::kTableWord) + 384 * static_cast<u32>(n) : 0);
}

// v0 = the mount entry a1 of unit a0, 0 when out of range.
void F_00162B30(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  const u32 s = Lo(c, kA1);
  Set(c, kV0, InRange(n) && s < 24 ? R32(game::kMountTable) + 1920 * static_cast<u32>(n) + 80 * s : 0);
}

// The ENGAGED bit of unit a0 set (a1 > 0), cleared (a1 < 0) or toggled (a1 = 0); v0 = the bit.
void F_00162B78(lifted::Context& c) {
  const u32 unit = R32(game::kTableWord) + 384 * Lo(c, kA0);
  const i32 op = SLo(c, kA1);
  constexpr u64 kEngaged = 1ull << 51;
  u64 d = R64(unit + 112);
  d = op > 0 ? d | kEngaged : op < 0 ? d & ~kEngaged : d ^ kEngaged;
  W64(unit + 112, d);
  Set(c, kV0, static_cast<u32>(R64(unit + 112) >> 51) & 1);
}

// order_flags of record a0 |= a1; v0 = the new flags.
void F_00162C58(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 flags = R32(unit + 364) | Lo(c, kA1);
  W32(unit + 364, flags);
  Set(c, kV0, flags);
}

// order_flags of unit a0 |= a1 (no range test).
void F_00162C68(lifted::Context& c) {
  Set(c, kA0, R32(game::kTableWord) + 384 * Lo(c, kA0));
  lifted::TailCall(c, game::kOrFlags);
}

// command of unit a0 = a1's low half, when a0 is in range.
void F_00162C80(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  if (InRange(n)) W16(R32(game::kTableWord) + 384 * static_cast<u32>(n) + 124, Lo(c, kA1));
}

// ============================================================================================
// The wandering walker and the final-motion state
// ============================================================================================

// Final motion: motion 26 requested until it has ended, then the unit retired.
void F_00162CB8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W8(unit + 90, R8(unit + 90) & 0xf7);
  {
    Frame frame(c, 16);
    CallArgs(c, 0x00162cc0, game::kMotionStart, {body, 26, 20, 0});
    if (Lo(c, kV0) == 0) return;
    CallArgs(c, 0x00162cc8, game::kChannel0Finished, {body});
    if (Lo(c, kV0) == 0) return;
  }
  Set(c, kA0, unit);
  lifted::TailCall(c, game::kRemoveNow);
}

// First state: walk from the next frame on.
void F_00162D30(lifted::Context& c) {
  Set(c, kA1, game::kWalk162D40);
  lifted::TailCall(c, game::kSetState);
}

// Walk: set-up on the first call (a discarded draw, motion 3, 30 * (1..3) frames), then the root
// motion step and the count-down; turn when it runs out.
void F_00162D40(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    if (RS16(unit + 110) == 0) {
      RandomDraw(c, 0x00162d48);
      CallArgs(c, 0x00162d50, game::kMotionKeep, {body, 3, 20, 1});
      CallArgs(c, 0x00162d58, game::kRandRange, {1, 3});
      const i32 n = V0(c);
      W16(unit + 110, R16(unit + 110) + 1);
      W32(unit + 16, static_cast<u32>(30 * n));
    }
    CallArgs(c, 0x00162d60, game::kRootMove, {unit});
    const i32 left = RS32(unit + 16) - 1;
    W32(unit + 16, static_cast<u32>(left));
    if (left > 0) return;
  }
  PutArgs(c, {unit, game::kTurnOnSpot});
  lifted::TailCall(c, game::kSetState);
}

// Turn on the spot: set-up on the first call (motion 1, 150 + 30 * (r mod 3) frames, a rate of
// (r mod 15) steps), then the yaw turned and wrapped; walk when state_timer has passed +16.
void F_00162DF0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (RS16(unit + 110) == 0) {
    Frame frame(c, 16);
    CallArgs(c, 0x00162df8, game::kStartMotion, {body, 1, 1});
    W32(unit + 16, static_cast<u32>(150 + 30 * (SignedDraw(c, 0x00162e00) % 3)));
    const i32 r2 = SignedDraw(c, 0x00162e08);
    W16(unit + 110, R16(unit + 110) + 1);
    W32(unit + 48, FloatMul(FloatFromInt(static_cast<u32>(r2 % 15)), R32(0x0043e090)));
  }
  W32(body + 36, FloatAdd(R32(body + 36), R32(unit + 48)));
  if (FloatAbove(R32(body + 36), R32(0x0043e094)))
    W32(body + 36, WrapDown(R32(body + 36), R32(0x0043e094), R32(0x0043e098)));
  if (FloatBelow(R32(body + 36), R32(0x0043e09c)))
    W32(body + 36, WrapUp(R32(body + 36), R32(0x0043e09c), R32(0x0043e0a0)));
  if (RS32(unit + 16) < RS16(unit + 108)) {
    PutArgs(c, {unit, game::kWalk162D40});
    lifted::TailCall(c, game::kSetState);
  }
}

// ============================================================================================
// Unit sound cues
// ============================================================================================

// The held sound of unit a0 at body a1, started when no voice is held.
void F_00162F50(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (R8(unit + 121) < 80) return;
  Frame frame(c, 16);
  c.fpr[12] = kOne;
  CallArgs(c, 0x00162f58, game::kSoundRecord, {0x00440980, body + 16, 1});
  W8(unit + 121, Lo(c, kV0));
}

// The first and second one-shot sounds at body a1.
void F_00162FA0(lifted::Context& c) {
  c.fpr[12] = kOne;
  PutArgs(c, {0x00440988, Lo(c, kA1) + 16, 0});
  lifted::TailCall(c, game::kSoundRecord);
}
void F_00162FB8(lifted::Context& c) {
  c.fpr[12] = kOne;
  PutArgs(c, {0x00440990, Lo(c, kA1) + 16, 0});
  lifted::TailCall(c, game::kSoundRecord);
}

// ============================================================================================
// The searching turret
// ============================================================================================

// Init: burst counter 40, no movement routine, the search state next.
void F_00162FD0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  W32(unit + 20, 40);
  W32(unit + 192, 0);
  PutArgs(c, {unit, game::kSearchState});
  lifted::TailCall(c, game::kSetState);
}

// Search: count down, aim with lead at the target found, or search.
void F_00162FF0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  if (const i32 wait = RS32(unit + 24); wait >= 1) {
    W32(unit + 24, static_cast<u32>(wait - 1));
    return;
  }
  if (R32(unit + 368) != 0) {
    const u32 k = FloatDiv(R32(unit + 64), kFifteen);
    CallArgs(c, 0x00162ff8, game::kCentre, {sp, R32(unit + 368)});
    CallArgs(c, 0x00163000, game::kVectorSub, {sp + 16, sp, unit + 272});
    c.fpr[12] = k;
    CallArgs(c, 0x00163008, game::kScale, {sp + 16, sp + 16});
    CallArgs(c, 0x00163010, game::kAdd, {unit + 272, sp, sp + 16});
    CallArgs(c, 0x00163018, game::kVectorSub, {sp + 16, unit + 272, body + 16});
    const u32 vx = R32(sp + 16), vy = R32(sp + 20), vz = R32(sp + 24);
    c.fpr[12] = vx;
    c.fpr[13] = vz;
    CallFrom(c, 0x00163020, game::kAtan2);
    c.fpr[12] = c.fpr[0];
    c.fpr[13] = R32(0x0043e0ac);
    CallFrom(c, 0x00163028, game::kAngleSum);
    W32(unit + 60, c.fpr[0]);
    const u32 len = FloatSqrt(FloatAdd(FloatAdd(FloatSquare(vx), FloatSquare(vy)), FloatSquare(vz)));
    c.fpr[12] = FloatDiv(vy, len);
    CallFrom(c, 0x00163030, game::kArcSin);
    W32(unit + 56, c.fpr[0]);
    if (FloatBelow(R32(unit + 56), R32(0x0043e0b0))) {
      W32(unit + 56, R32(0x0043e0b0));
    } else if (FloatAbove(R32(unit + 56), R32(0x0043e0b4))) {
      W32(unit + 56, R32(0x0043e0b4));
    }
    CallArgs(c, 0x00163038, game::kSetState, {unit, game::kYawTurn});
    return;
  }
  c.fpr[12] = k300;
  c.fpr[13] = R32(0x0043e0a4);
  c.fpr[14] = R32(0x0043e0a8);
  CallArgs(c, 0x00163040, game::kSearch, {body + 16, body + 32, SideCode(unit), unit + 64, 0, 0});
  const u32 found = Lo(c, kV0);
  W32(unit + 368, found);
  if (found != 0) {
    CallArgs(c, 0x00163048, game::kLineOfFire, {body, found});
    if (Lo(c, kV0) == 0) {
      CallArgs(c, 0x00163050, game::kCentre, {unit + 272, R32(unit + 368)});
      return;
    }
    W32(unit + 368, 0);
  }
  W32(unit + 24, static_cast<u32>(120 + 10 * ((SignedDraw(c, 0x00163058) % 98304) >> 14)));
}

namespace {
// The searching turret's turn states: error, alignment and damped rate over one angle, then the
// fire step. k = address of the four constants (limit +, limit -, damping, gain).
void SearchTurn(Context& c, u32 entry, u32 wanted, u32 rate_at, u32 angle_off, u32 k, u32 next, bool drop) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    c.fpr[12] = R32(unit + wanted);
    c.fpr[13] = R32(body + angle_off);
    CallFrom(c, entry + 8, game::kDifference);
    const u32 e = c.fpr[0];
    if (InsideBand(e, R32(k), R32(k + 4))) {
      W32(unit + rate_at, kZero);
      CallArgs(c, entry + 16, game::kSetState, {unit, next});
      if (drop) W32(unit + 368, 0);
    } else {
      const u32 r = R32(unit + rate_at);
      const u32 rate = FloatAdd(FloatSub(r, FloatMul(R32(k + 8), r)), FloatMul(R32(k + 12), e));
      W32(unit + rate_at, rate);
      c.fpr[12] = R32(body + angle_off);
      c.fpr[13] = rate;
      CallFrom(c, entry + 24, game::kAngleSum);
      W32(body + angle_off, c.fpr[0]);
    }
  }
  PutArgs(c, {unit, body});
  lifted::TailCall(c, game::kFireStep);
}
}  // namespace

// Yaw turn toward +60, then the fire step.
void F_00163218(lifted::Context& c) { SearchTurn(c, game::kYawTurn, 60, 48, 36, 0x0043e0b8, game::kPitchTurn, false); }

// Pitch turn toward +56 (back to the search with the target dropped once aligned), then the fire
// step.
void F_001632E8(lifted::Context& c) {
  SearchTurn(c, game::kPitchTurn, 56, 52, 32, 0x0043e0c8, game::kSearchState, true);
}

// Fire step: pause, line of fire, burst of 40 counted steps with a volley at each multiple of 8.
void F_001633B8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (const i32 pause = RS32(unit + 16); pause >= 1) {
    W32(unit + 16, static_cast<u32>(pause - 1));
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, 0x001633c0, game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  const i32 n = RS32(unit + 20);
  if (n <= 0) {
    W32(unit + 20, 40);
    W32(unit + 16, static_cast<u32>(40 + 5 * (SignedDraw(c, 0x001633c8) % 5)));
    return;
  }
  W32(unit + 20, static_cast<u32>(n - 1));
  if (((n - 1) & 7) == 0) CallArgs(c, 0x001633d0, game::kFire, {unit, body, 0, 0, 0});
}

// ============================================================================================
// The tracking turret
// ============================================================================================

// Set-up: no movement routine, a fire timer, the tracking state next.
void F_00163480(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 32);
  W32(unit + 192, 0);
  W32(unit + 16, FireTimer(SignedDraw(c, 0x00163488)));
  CallArgs(c, 0x00163490, game::kSetState, {unit, game::kTracking});
}

// Tracking: range gate, lead point, yaw then pitch toward it, the hand-over to the fire state.
void F_001634D8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001634e0, game::kTargetDistance, {unit});
  const u32 d = c.fpr[0];
  W32(unit + 64, d);
  if (!(V(d) <= V(k400))) return;
  const u32 k = FloatDiv(d, kFifteen);
  CallArgs(c, 0x001634e8, game::kCentre, {sp + 16, R32(unit + 304)});
  CallArgs(c, 0x001634f0, game::kVectorSub, {sp, sp + 16, unit + 272});
  for (u32 i = 0; i < 12; i += 4) W32(sp + i, FloatMul(R32(sp + i), k));
  CallArgs(c, 0x001634f8, game::kAdd, {unit + 272, sp + 16, sp});
  CallArgs(c, 0x00163500, game::kVectorSub, {sp, unit + 272, body + 16});
  const u32 vx = R32(sp), vy = R32(sp + 4), vz = R32(sp + 8);
  c.fpr[12] = vx;
  c.fpr[13] = vz;
  CallFrom(c, 0x00163508, game::kAtan2);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(0x0043e0d8);
  CallFrom(c, 0x00163510, game::kAngleSum);
  W32(unit + 60, c.fpr[0]);
  c.fpr[12] = R32(unit + 60);
  c.fpr[13] = R32(R32(unit) + 36);
  CallFrom(c, 0x00163518, game::kDifference);
  const u32 e = c.fpr[0];
  if (!InsideBand(e, R32(0x0043e0dc), R32(0x0043e0e0))) {
    TurnStep(e, unit + 48, body + 36, 0x0043e110);
  } else {
    const u32 len = FloatSqrt(FloatAdd(FloatAdd(FloatSquare(vx), FloatSquare(vy)), FloatSquare(vz)));
    c.fpr[12] = FloatDiv(vy, len);
    CallFrom(c, 0x00163520, game::kArcSin);
    const u32 p = FloatAdd(c.fpr[0], R32(0x0043e0e4));
    W32(unit + 56, FloatBelow(p, R32(0x0043e0e8))   ? R32(0x0043e0e8)
                   : FloatAbove(p, R32(0x0043e0ec)) ? R32(0x0043e0ec)
                                                    : p);
    c.fpr[12] = R32(unit + 56);
    c.fpr[13] = R32(R32(unit) + 32);
    CallFrom(c, 0x00163528, game::kDifference);
    const u32 ep = c.fpr[0];
    if (!InsideBand(ep, R32(0x0043e0f0), R32(0x0043e0f4))) {
      TurnStep(ep, unit + 52, body + 32, 0x0043e0f8);
    } else {
      W32(unit + 52, kZero);
      if (RS32(unit + 16) == 0) {
        CallArgs(c, 0x00163530, game::kSetState, {unit, game::kTrackFire});
        W32(unit + 16, FireTimer(SignedDraw(c, 0x00163538)));
      }
    }
  }
  CallArgs(c, 0x00163540, game::kCentre, {unit + 272, R32(unit + 304)});
  if (const i32 t = RS32(unit + 16); t > 0) W32(unit + 16, static_cast<u32>(t - 1));
}

namespace {
// The turn-only states: k = address of the window (+, -) followed by the six turn constants.
void TurnOnly(Context& c, u32 entry, u32 wanted, u32 rate_at, u32 angle_off, u32 k, u32 next) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  c.fpr[12] = R32(unit + wanted);
  c.fpr[13] = R32(R32(unit) + angle_off);
  CallFrom(c, entry + 8, game::kDifference);
  const u32 e = c.fpr[0];
  if (InsideBand(e, R32(k), R32(k + 4))) {
    W32(unit + rate_at, kZero);
    CallArgs(c, entry + 16, game::kSetState, {unit, next});
    return;
  }
  TurnStep(e, unit + rate_at, body + angle_off, k + 8);
}
}  // namespace

// Yaw turn only, toward +60; then the pitch turn.
void F_001638D0(lifted::Context& c) { TurnOnly(c, 0x001638d0, 60, 48, 36, 0x0043e128, game::kTurnOnlyPitch); }

// Pitch turn only, toward +56; then tracking.
void F_00163A18(lifted::Context& c) { TurnOnly(c, game::kTurnOnlyPitch, 56, 52, 32, 0x0043e148, game::kTracking); }

// Fire: no shot in the no-fire sector; retried while the line of fire is blocked; else weapon 0,
// a new fire timer and tracking.
void F_00163B60(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 192);
  c.fpr[12] = R32(R32(body + 188) + 20);
  c.fpr[13] = R32(0x0043e168);
  CallFrom(c, 0x00163b68, game::kAngleSum);
  const u32 lo = c.fpr[0];
  c.fpr[12] = R32(R32(body + 188) + 20);
  c.fpr[13] = R32(0x0043e16c);
  CallFrom(c, 0x00163b70, game::kAngleSum);
  const u32 hi = c.fpr[0];
  const u32 yaw = R32(body + 36);
  if (FloatBelow(lo, yaw) && FloatBelow(yaw, hi) && FloatAbove(R32(body + 32), R32(0x0043e170))) {
    CallArgs(c, 0x00163b78, game::kSetState, {unit, game::kTracking});
    return;
  }
  CallArgs(c, 0x00163b80, game::kLineBlocked, {unit, body});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, 0x00163b88, game::kFire, {unit, body, 0, 0, 0});
  W32(unit + 16, FireTimer(SignedDraw(c, 0x00163b90)));
  CallArgs(c, 0x00163b98, game::kSetState, {unit, game::kTracking});
}

// Countdown: the fire timer lowered; the fire state once it is below 1.
void F_00163C68(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const i32 t = RS32(unit + 16);
  if (t < 1) {
    PutArgs(c, {unit, game::kTrackFire});
    lifted::TailCall(c, game::kSetState);
    return;
  }
  W32(unit + 16, static_cast<u32>(t - 1));
}

// ============================================================================================
// The stationary chance-fire unit and the root-motion unit
// ============================================================================================

// Start: object flag 0x200, the firing state next, part 1's channel mask cleared.
void F_00163C88(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 32);
    W16(body + 2, R16(body + 2) | 0x200);
    CallArgs(c, 0x00163c90, game::kSetState, {unit, game::kChanceFire});
  }
  PutArgs(c, {body, 1, 0});
  lifted::TailCall(c, game::kPartMask);
}

// Firing: while engaged, the chance of action 0 fires weapon 0 at the target's centre.
void F_00163CD0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (!Mode(unit, 51)) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x00163cd8, game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, 0x00163ce0, game::kCentre, {sp + 32, R32(unit + 304)});
  CallArgs(c, 0x00163ce8, game::kFire, {unit, body, 0, sp + 32, 0});
}

// Start: no target, object flag 0x200, the moving state next, motion 2 at once.
void F_00163D50(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 32);
    W32(unit + 304, 0);
    W16(body + 2, R16(body + 2) | 0x200);
    CallArgs(c, 0x00163d58, game::kSetState, {unit, game::kRootState});
  }
  PutArgs(c, {body, 2, 1});
  lifted::TailCall(c, game::kStartMotion);
}

// Moving: the area byte and flag 0x20 of the body's area object handed to the target, then the
// root-motion step.
void F_00163DA0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 target = R32(unit + 304);
  u32 place = 0;
  if (target != 0) {
    place = R32(target + 188);
    const u32 area = R32(game::kObjectTableWord) + 384 * R16(R32(unit) + 280);
    W8(place + 60, R8(R32(area + 188) + 60));
    const u32 again = R32(game::kObjectTableWord) + 384 * R16(R32(unit) + 280);
    W16(target + 2, (R16(again + 2) & 0x20) != 0 ? R16(target + 2) | 0x20 : R16(target + 2) & 0xffdf);
  }
  PutArgs(c, {unit, place});
  lifted::TailCall(c, game::kRootMove);
}

// ============================================================================================
// The steered chaser
// ============================================================================================

// Start: movement bit 22 cleared, the steady state next, motion 0 on channel 0.
void F_00163E18(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 32);
    W64(unit + 112, R64(unit + 112) & ~(1ull << 54));
    CallArgs(c, 0x00163e20, game::kSetState, {unit, game::kChaserState});
  }
  PutArgs(c, {body, 0, 10, 0});
  lifted::TailCall(c, game::kMotionStart);
}

// Steady state: the decision while engaged, then the decoder and the mover.
void F_00163E80(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 48);
    if (Mode(unit, 51)) CallArgs(c, 0x00163e88, game::kDecide163EE0, {unit, body});
    CallArgs(c, 0x00163e90, game::kDecode163F70, {unit, body});
  }
  PutArgs(c, {unit, body});
  lifted::TailCall(c, game::kMover);
}

// Decision: target evaluation and bearing flags; a chance of a shot in the two near bands, the
// forward flag beyond.
void F_00163EE0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 48);
    CallArgs(c, 0x00163ee8, game::kAimEvaluation, {unit, body, 0x003ca7c0, 4});
    CallArgs(c, 0x00163ef0, game::kSideSteer, {unit, body});
  }
  const i32 band = RS8(unit + 372);
  if (band == 0 || band == 1) {
    PutArgs(c, {unit, body, 0});
    lifted::TailCall(c, game::kGatedFire);
  } else {
    PutArgs(c, {unit, 2});
    lifted::TailCall(c, game::kOrFlags);
  }
}

// Decoder: order_flags into the axes, the speed limit and the requests; the word cleared; v0 = 1.
void F_00163F70(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 m = R8(unit + 8), f = R32(unit + 364);
  W8(unit + 8, 0);
  W8(unit + 9, m);
  W32(unit + 48, (f & 0x00010002) != 0 ? kOne : (f & 0x00020004) != 0 ? kMinusOne : kZero);
  W32(unit + 64, (f & 0x00030000) != 0 ? R32(0x0043e174) : R32(0x0043e178));
  W32(unit + 56, (f & 0x10) != 0 ? kOne : (f & 0x08) != 0 ? kMinusOne : kZero);
  W32(unit + 52, (f & 0x40) != 0 ? kOne : (f & 0x20) != 0 ? kMinusOne : kZero);
  if ((f & 0x100) != 0) W32(unit + 60, kOne);
  if ((f & 0x400) != 0) W8(unit + 10, 1);
  W32(unit + 364, 0);
  Set(c, kV0, 1);
}

// Mover: motion restart, turn, strafe and forward pushes, lift, speed clamp or damping, the shot
// under its cool-down, and the move with stage collision.
void F_00164088(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  if (RS8(unit + 8) != RS8(unit + 9)) {
    CallArgs(c, 0x00164090, game::kMotionStart, {body, static_cast<u32>(RS8(unit + 8)), 20, 0});
  }
  if (Pressed(R32(unit + 52))) {
    u32 yaw = FloatAdd(R32(body + 36), FloatMul(R32(unit + 52), R32(0x0043e17c)));
    W32(body + 36, yaw);
    if (FloatAbove(yaw, R32(0x0043e180))) W32(body + 36, WrapDown(yaw, R32(0x0043e180), R32(0x0043e184)));
    yaw = R32(body + 36);
    if (FloatBelow(yaw, R32(0x0043e188))) W32(body + 36, WrapUp(yaw, R32(0x0043e188), R32(0x0043e18c)));
  }
  if (Pressed(R32(unit + 56))) {
    CallArgs(c, 0x00164098, game::kCopyQuadword, {sp, body + 64});
    CallArgs(c, 0x001640a0, game::kNormalise, {sp, sp});
    c.fpr[12] = FloatMul(R32(unit + 56), R32(0x0043e190));
    CallArgs(c, 0x001640a8, game::kScale, {sp, sp});
    CallArgs(c, 0x001640b0, game::kAdd, {unit + 144, unit + 144, sp});
  }
  if (Pressed(R32(unit + 48))) {
    c.fpr[12] = R32(body + 36);
    c.fpr[13] = R32(body + 32);
    CallArgs(c, 0x001640b8, game::kDirection, {sp + 16});
    c.fpr[12] = FloatMul(R32(unit + 48), R32(0x0043e194));
    CallArgs(c, 0x001640c0, game::kScale, {sp + 16, sp + 16});
    CallArgs(c, 0x001640c8, game::kAdd, {unit + 144, unit + 144, sp + 16});
  }
  if (FloatAbove(R32(unit + 60), kHalf)) W32(unit + 148, FloatAdd(R32(unit + 148), kHalf));
  const u32 s = FloatSqrt(FloatAdd(FloatSquare(R32(unit + 144)), FloatSquare(R32(unit + 152))));
  const u32 limit = R32(unit + 64);
  c.fpr[12] = FloatAbove(s, limit) ? FloatDiv(limit, s) : R32(0x0043e198);
  CallArgs(c, 0x001640d0, game::kScale, {unit + 144, unit + 144});
  if (const i32 cool = RS8(unit + 11); cool > 0) {
    W8(unit + 11, static_cast<u32>(cool - 1));
  } else if (RS8(unit + 10) > 0) {
    W8(unit + 10, 0);
    W8(unit + 11, static_cast<u32>(90 + SignedDraw(c, 0x001640d8) % 30));
    CallArgs(c, 0x001640e0, game::kCentre, {sp + 32, R32(unit + 304)});
    CallArgs(c, 0x001640e8, game::kFire, {unit, body, 0, sp + 32, 0});
  }
  CallArgs(c, 0x001640f0, game::kCopyQuadword, {sp + 48, body + 16});
  c.fpr[12] = kTen;
  CallArgs(c, 0x001640f8, game::kStageMove, {unit, body, unit + 144});
  if ((Lo(c, kV0) & 3) != 0) W16(unit + 362, 0);
  CallArgs(c, 0x00164100, game::kVectorSub, {unit + 144, body + 16, sp + 48});
}

// ============================================================================================
// The banking flyer
// ============================================================================================

// Set-up: speed 0, the flight state next, the body turned toward the target, the distance scale,
// the two attached objects and the removal routine.
void F_00164448(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  W32(unit + 48, kZero);
  const u32 params = R32(body + 220);
  CallArgs(c, 0x00164450, game::kSetState, {unit, game::kFlight});
  CallArgs(c, 0x00164458, game::kCentre, {sp, R32(unit + 304)});
  CallArgs(c, 0x00164460, game::kVectorSub, {sp + 16, sp, body + 16});
  CallArgs(c, 0x00164468, game::kAnglesOf, {sp + 32, sp + 16});
  const u32 yaw = R32(sp + 36);
  W32(body + 36, FloatAbove(yaw, kZero) ? FloatSub(yaw, R32(0x0043e19c)) : FloatAdd(R32(0x0043e1a0), yaw));
  W32(unit + 56, R8(params + 43) == 1 ? k150 : k300);
  CallArgs(c, 0x00164470, game::kSpawnMount, {unit, 235, 16});
  W32(unit + 24, Lo(c, kV0));
  CallArgs(c, 0x00164478, game::kSpawnMount, {unit, 235, 17});
  W32(unit + 28, Lo(c, kV0));
  W32(unit + 376, game::kFlyerRemoval);
}

// Removal: both attached objects released.
void F_00164548(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  {
    Frame frame(c, 16);
    CallArgs(c, 0x00164550, game::kRelease, {R32(unit + 24)});
  }
  PutArgs(c, {R32(unit + 28)});
  lifted::TailCall(c, game::kRelease);
}

// Flight: sound 4007, the pilot step while engaged, the motion step, the command handed over.
void F_00164578(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  if (R8(unit + 121) >= 80) {
    c.fpr[12] = k300;
    CallArgs(c, 0x00164580, game::kLoopSound, {4007, 0x003c007f, body + 16});
    W8(unit + 121, Lo(c, kV0));
  }
  if (Mode(unit, 51)) CallArgs(c, 0x00164588, game::kPilot, {unit, body});
  CallArgs(c, 0x00164590, game::kFlyerMotion, {unit, body});
  W16(unit + 126, R16(unit + 124));
  W16(unit + 124, 0);
}

// Pilot: target search, target context, the occasional behaviour choice, the distance band, the
// fire decision with the weapon countdown, the behaviour's action, thrust and the height ceiling.
void F_00164608(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 240);
  const u32 sp = frame.Sp(), context = sp, aim = sp + 96;
  const u32 params = R32(body + 220);
  c.fpr[12] = k300;
  c.fpr[13] = R32(0x0043e1a4);
  c.fpr[14] = R32(0x0043e1a8);
  CallArgs(c, 0x00164610, game::kSearch, {body + 16, body + 32, SideCode(unit), sp + 112, sp + 116, sp + 120});
  W32(unit + 368, Lo(c, kV0));
  if (R32(unit + 368) == 0) W32(unit + 368, R32(unit + 304));
  CallArgs(c, 0x00164618, game::kFillContext, {unit, context, R32(unit + 368)});
  W32(context + 68, kOne);
  for (u32 i = 72; i <= 84; i += 4) W32(context + i, kZero);
  if (SignedDraw(c, 0x00164620) % 1638400 < 81920)
    CallArgs(c, 0x00164628, game::kChoose, {unit, kBehaviourTable, 3, context});
  const u32 d = R32(context + 40);
  W8(unit + 9, FloatBelow(d, k250) ? 1 : FloatBelow(d, k500) ? 0 : 0xff);
  if (const i32 count = RS16(unit + 116); count > 0) {
    W16(unit + 116, static_cast<u32>(count - 1));
  } else {
    const i32 band = RS8(unit + 9);
    bool fire = band >= 0 && R32(unit + 368) != 0;
    fire = fire && FloatBelow(R32(context + 48), R32(0x0043e1ac)) && FloatAbove(R32(context + 48), R32(0x0043e1b0));
    fire = fire && FloatBelow(R32(context + 44), R32(0x0043e1b4)) && FloatAbove(R32(context + 44), R32(0x0043e1b8));
    if (fire) {
      CallArgs(c, 0x00164630, game::kChance, {unit, body, static_cast<u32>(band)});
      fire = Lo(c, kV0) != 0;
    }
    if (fire && band == 1) {
      CallArgs(c, 0x00164638, game::kCentre, {aim, R32(unit + 368)});
      CallArgs(c, 0x00164640, game::kFire, {unit, body, 1, aim, 0});
      W16(unit + 116, R8(params + 194));
    } else if (fire && band == 0) {
      if (RS32(game::kFireGate) < 1) {
        CallArgs(c, 0x00164640, game::kFire, {unit, body, 0, 0, R32(unit + 368)});
        W32(game::kFireGate, R8(params + 178));
      }
      W16(unit + 116, R8(params + 178));
    }
  }
  CallArgs(c, 0x00164648, game::kAction, {unit, body, context});
  const u32 command = R16(unit + 124) | 0x4000;
  W16(unit + 124, command);
  if (RS32(game::kMissionNumber) == 23 && FloatAbove(R32(body + 20), R32(0x0043e1bc)))
    W16(unit + 124, command & 0xffef);
}

// Rating: the target's horizontal distance in units of the distance scale.
void F_001648C8(lifted::Context& c) { c.fpr[0] = FloatDiv(R32(Lo(c, kA1) + 36), R32(Lo(c, kA0) + 56)); }

// Action: turn toward the target, hold 80 to 100 below its height.
void F_001648E8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), context = Lo(c, kA1);
  const u32 b = R32(context + 48);
  if (FloatAbove(b, R32(0x0043e1c0))) {
    W16(unit + 124, R16(unit + 124) | 0x20);
  } else if (FloatBelow(b, R32(0x0043e1c4))) {
    W16(unit + 124, R16(unit + 124) | 0x80);
  }
  const u32 y = R32(R32(unit) + 20);
  const u32 t = FloatSub(R32(R32(context + 32) + 20), kEighty);
  if (FloatAbove(y, t)) {
    W16(unit + 124, R16(unit + 124) | 0x40);
  } else if (FloatBelow(y, FloatSub(t, kTwenty))) {
    W16(unit + 124, R16(unit + 124) | 0x10);
  }
}

// Rating: the absolute bearing over its divisor.
void F_00164988(lifted::Context& c) {
  const u32 b = R32(Lo(c, kA1) + 48);
  c.fpr[0] = V(b) >= 0.0f ? FloatDiv(b, R32(0x0043e1c8)) : FloatDiv(FloatNeg(b), R32(0x0043e1cc));
}

// Action: hold the target at an offset bearing and the unit within 10 of its home height.
void F_001649D0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), context = Lo(c, kA1);
  const u32 b = R32(context + 48);
  const u32 x = FloatAbove(b, kZero) ? FloatSub(b, R32(0x0043e1d0)) : FloatAdd(b, R32(0x0043e1d4));
  if (FloatAbove(x, R32(0x0043e1d8))) {
    W16(unit + 124, R16(unit + 124) | 0x20);
  } else if (FloatBelow(x, R32(0x0043e1dc))) {
    W16(unit + 124, R16(unit + 124) | 0x80);
  }
  const u32 y = R32(R32(unit) + 20), h = R32(unit + 132);
  if (FloatAbove(y, FloatAdd(h, kTen))) {
    W16(unit + 124, R16(unit + 124) | 0x40);
  } else if (FloatBelow(y, FloatSub(h, kTen))) {
    W16(unit + 124, R16(unit + 124) | 0x10);
  }
}

// Rating: two probes 800 ahead from both sides of the body; the nearer obstacle's side in +20.
void F_00164A90(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 body = R32(unit);
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const u32 r = R32(body + 212), nr = FloatNeg(r);
  for (u32 i = 0; i < 4; ++i) {
    W32(sp + 16 * i, i < 2 ? r : nr);
    W32(sp + 16 * i + 4, kZero);
    W32(sp + 16 * i + 8, (i & 1) != 0 ? kMinus800 : kZero);
    W32(sp + 16 * i + 12, kOne);
  }
  CallArgs(c, 0x00164a98, game::kProduct, {sp, body + 64, sp});
  CallArgs(c, 0x00164aa0, game::kSegment, {sp, sp + 16, sp + 64});
  const bool hit_a = Lo(c, kV0) != 0;
  u32 da = k800;
  if (hit_a) {
    CallArgs(c, 0x00164aa8, game::kDistance, {sp, sp + 64});
    da = c.fpr[0];
  }
  CallArgs(c, 0x00164ab0, game::kSegment, {sp + 32, sp + 48, sp + 64});
  const bool hit_b = Lo(c, kV0) != 0;
  u32 db = k800;
  if (hit_b) {
    CallArgs(c, 0x00164ab8, game::kDistance, {sp + 32, sp + 64});
    db = c.fpr[0];
  }
  if (!hit_a && !hit_b) {
    W32(unit + 20, 0);
    c.fpr[0] = kZero;
    return;
  }
  const bool right = V(db) <= V(da);
  W32(unit + 20, right ? 1 : 0xffffffffu);
  c.fpr[0] = FloatSub(kOne, FloatMul(R32(0x0043e1e0), right ? db : da));
}

// Action: turn by the side found by the obstacle rating.
void F_00164C18(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const i32 s = RS32(unit + 20);
  if (s == -1) W16(unit + 124, R16(unit + 124) | 0x20);
  if (s == 1) W16(unit + 124, R16(unit + 124) | 0x80);
}

// Motion step: speed, bank and yaw rate, pitch and vertical speed from the command bits; the move
// along the facing, the yaw turned and wrapped, the attached objects' drive state.
void F_00164C58(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 params = R32(body + 220);
  const u32 command = R16(unit + 124);
  u32 drive = 0;
  if ((command & 0x4000) != 0) {
    W32(unit + 48, FloatAdd(R32(unit + 48), R32(params + 88)));
    if (FloatAbove(R32(unit + 48), R32(params + 92))) W32(unit + 48, R32(params + 92));
    drive = 1;
  } else {
    W32(unit + 48, FloatMul(R32(unit + 48), R32(0x0043e1e4)));
  }
  // Returns an angle toward 0 by step, to exactly 0 inside [lower, step].
  auto relax = [](u32 a, u32 step, u32 lower) {
    if (FloatAbove(a, step)) return FloatSub(a, step);
    if (FloatBelow(a, lower)) return FloatAdd(a, step);
    return kZero;
  };
  if ((command & 0x80) != 0) {
    W32(body + 40, FloatAdd(R32(body + 40), R32(0x0043e1e8)));
    if (FloatAbove(R32(body + 40), R32(0x0043e1ec))) W32(body + 40, R32(0x0043e1ec));
    c.fpr[12] = kMinusOne;
    CallArgs(c, 0x00164c60, game::kYawRate, {unit, body, params});
  } else if ((command & 0x20) != 0) {
    W32(body + 40, FloatSub(R32(body + 40), R32(0x0043e1f0)));
    if (FloatBelow(R32(body + 40), R32(0x0043e1f4))) W32(body + 40, R32(0x0043e1f4));
    c.fpr[12] = kOne;
    CallArgs(c, 0x00164c60, game::kYawRate, {unit, body, params});
  } else {
    W32(body + 40, relax(R32(body + 40), R32(0x0043e1f8), R32(0x0043e1fc)));
    W32(unit + 172, FloatMul(R32(unit + 172), kThreeQuarters));
  }
  if ((command & 0x10) != 0) {
    W32(body + 32, FloatAdd(R32(body + 32), R32(0x0043e200)));
    if (FloatAbove(R32(body + 32), R32(0x0043e204))) W32(body + 32, R32(0x0043e204));
    W32(unit + 160, FloatAdd(R32(unit + 160), R32(params + 96)));
    if (FloatAbove(R32(unit + 160), R32(params + 100))) W32(unit + 160, R32(params + 100));
  } else if ((command & 0x40) != 0) {
    W32(body + 32, FloatSub(R32(body + 32), R32(0x0043e208)));
    if (FloatBelow(R32(body + 32), R32(0x0043e20c))) W32(body + 32, R32(0x0043e20c));
    W32(unit + 160, FloatSub(R32(unit + 160), R32(params + 96)));
    const u32 floor = FloatNeg(R32(params + 100));
    if (FloatBelow(R32(unit + 160), floor)) W32(unit + 160, floor);
  } else {
    W32(body + 32, relax(R32(body + 32), R32(0x0043e210), R32(0x0043e214)));
    W32(unit + 160, FloatMul(R32(unit + 160), R32(0x0043e218)));
  }
  c.fpr[12] = FloatNeg(R32(unit + 48));
  CallArgs(c, 0x00164c68, game::kForward, {unit, body});
  W32(body + 36, FloatAdd(R32(body + 36), R32(unit + 172)));
  if (FloatAbove(R32(body + 36), R32(0x0043e21c)))
    W32(body + 36, WrapDown(R32(body + 36), R32(0x0043e21c), R32(0x0043e220)));
  if (FloatBelow(R32(body + 36), R32(0x0043e224)))
    W32(body + 36, WrapUp(R32(body + 36), R32(0x0043e224), R32(0x0043e228)));
  if (const u32 first = R32(unit + 24); first != 0) W32(first + 200, drive);
  if (const u32 second = R32(unit + 28); second != 0) W32(second + 200, static_cast<u32>(-static_cast<i32>(drive)));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00161608, F_00161608, nullptr, 288},
    {0x00161728, F_00161728, nullptr, 104},
    {0x00161790, F_00161790, nullptr, 112},
    {0x00161800, F_00161800, nullptr, 128},
    {0x00161880, F_00161880, nullptr, 48},
    {0x001618B0, F_001618B0, nullptr, 72},
    {0x001618F8, F_001618F8, nullptr, 168},
    {0x001619A0, F_001619A0, nullptr, 176},
    {0x00161A50, F_00161A50, nullptr, 48},
    {0x00161A80, F_00161A80, nullptr, 48},
    {0x00161AB0, F_00161AB0, nullptr, 288},
    {0x00161BD0, F_00161BD0, nullptr, 416},
    {0x00161D70, F_00161D70, nullptr, 120},
    {0x00161DE8, F_00161DE8, nullptr, 128},
    {0x00161E68, F_00161E68, nullptr, 264},
    {0x00161F70, F_00161F70, nullptr, 848},
    {0x001622C0, F_001622C0, nullptr, 224},
    {0x001623A0, F_001623A0, nullptr, 320},
    {0x001624E0, F_001624E0, nullptr, 72},
    {0x00162528, F_00162528, nullptr, 80},
    {0x00162578, F_00162578, nullptr, 624},
    {0x001627E8, F_001627E8, nullptr, 96},
    {0x00162848, F_00162848, nullptr, 448},
    {0x00162A08, F_00162A08, nullptr, 8},
    {0x00162A10, F_00162A10, nullptr, 24},
    {0x00162A28, F_00162A28, nullptr, 24},
    {0x00162A40, F_00162A40, nullptr, 192},
    {0x00162B00, F_00162B00, nullptr, 48},
    {0x00162B30, F_00162B30, nullptr, 72},
    {0x00162B78, F_00162B78, nullptr, 224},
    {0x00162C58, F_00162C58, nullptr, 16},
    {0x00162C68, F_00162C68, nullptr, 24},
    {0x00162C80, F_00162C80, nullptr, 56},
    {0x00162CB8, F_00162CB8, nullptr, 120},
    {0x00162D30, F_00162D30, nullptr, 16},
    {0x00162D40, F_00162D40, nullptr, 176},
    {0x00162DF0, F_00162DF0, nullptr, 352},
    {0x00162F50, F_00162F50, nullptr, 80},
    {0x00162FA0, F_00162FA0, nullptr, 24},
    {0x00162FB8, F_00162FB8, nullptr, 24},
    {0x00162FD0, F_00162FD0, nullptr, 32},
    {0x00162FF0, F_00162FF0, nullptr, 552},
    {0x00163218, F_00163218, nullptr, 208},
    {0x001632E8, F_001632E8, nullptr, 208},
    {0x001633B8, F_001633B8, nullptr, 200},
    {0x00163480, F_00163480, nullptr, 88},
    {0x001634D8, F_001634D8, nullptr, 1016},
    {0x001638D0, F_001638D0, nullptr, 328},
    {0x00163A18, F_00163A18, nullptr, 328},
    {0x00163B60, F_00163B60, nullptr, 264},
    {0x00163C68, F_00163C68, nullptr, 32},
    {0x00163C88, F_00163C88, nullptr, 72},
    {0x00163CD0, F_00163CD0, nullptr, 128},
    {0x00163D50, F_00163D50, nullptr, 80},
    {0x00163DA0, F_00163DA0, nullptr, 120},
    {0x00163E18, F_00163E18, nullptr, 104},
    {0x00163E80, F_00163E80, nullptr, 96},
    {0x00163EE0, F_00163EE0, nullptr, 144},
    {0x00163F70, F_00163F70, nullptr, 280},
    {0x00164088, F_00164088, nullptr, 960},
    {0x00164448, F_00164448, nullptr, 256},
    {0x00164548, F_00164548, nullptr, 48},
    {0x00164578, F_00164578, nullptr, 144},
    {0x00164608, F_00164608, nullptr, 704},
    {0x001648C8, F_001648C8, nullptr, 32},
    {0x001648E8, F_001648E8, nullptr, 160},
    {0x00164988, F_00164988, nullptr, 72},
    {0x001649D0, F_001649D0, nullptr, 192},
    {0x00164A90, F_00164A90, nullptr, 392},
    {0x00164C18, F_00164C18, nullptr, 64},
    {0x00164C58, F_00164C58, nullptr, 784},
};
// clang-format on
