// Unit behaviour routines 6 (guest 0x183b10-0x186bbf), translated: so far the init and the
// waypoint steering of the circling kind 0x186880 and the forward step without collision
// 0x186818.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The call sites
//    are not given one by one: the calls a routine makes are read as made from entry + 8, + 16,
//    + 24 ... in the order in which they are written in it (CallSites).
//  - A routine that calls lowers sp by 16 bytes (the waypoint steering by 32, its step vector at
//    sp + 0); sp and ra come back as they were. Working angles live in host locals, so f20-f23
//    come back unchanged.
//  - Scalar float arithmetic is the EE's, through the primitives of generated/float.h; the
//    constants the routines name by address are read from guest data at every use, 500.0 and
//    -500.0 are immediates. No routine here loops, so nothing is charged to the loop budget.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using generated::FloatAdd;
using generated::FloatMul;
using generated::FloatNeg;
using generated::FloatSub;
using generated::FloatValue;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;

constexpr u32 k500 = 0x43fa0000, kMinus500 = 0xc3fa0000;

// Routines called.
constexpr u32 kSin = 0x002973c0, kCos = 0x002972b8, kArcTan = 0x002977b0;
constexpr u32 kWrap = 0x0024c630, kAngleDiff = 0x0024c6b8, kAngleDist = 0x0024c6f8;
constexpr u32 kTurnTo = 0x0024b7e0, kSetState = 0x0015fc30, kStageMove = 0x0015fc50;
constexpr u32 kTargetDistance = 0x00160980;

// Routines of this slice named by address.
constexpr u32 kUnitRoutine = 0x0015d260, kCircleSteer = 0x001868d8;

constexpr u64 kBit54 = 0x0040000000000000ull;

bool Lt(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }
u32 G(u32 address) { return R32(address); }

u32 Float1(Context& c, CallSites& s, u32 target, u32 f12) {
  c.fpr[12] = f12;
  CallFrom(c, s.Next(), target);
  return c.fpr[0];
}
u32 Float2(Context& c, CallSites& s, u32 target, u32 f12, u32 f13) {
  c.fpr[12] = f12;
  c.fpr[13] = f13;
  CallFrom(c, s.Next(), target);
  return c.fpr[0];
}
// The opposite point (-500 sin a, -500 cos a) or the circle point (500 sin a, 500 cos a) at angle
// a, stored at R+60 and R+64, x first.
void StorePoint(Context& c, CallSites& s, u32 unit, u32 a, u32 radius) {
  W32(unit + 60, FloatMul(radius, Float1(c, s, kSin, a)));
  W32(unit + 64, FloatMul(radius, Float1(c, s, kCos, a)));
}

}  // namespace

// ============================================================================================
// The circling kind 0x186880 and the forward step 0x186818
// ============================================================================================

// Moves body a1 forward along (-sin h, -cos h) by its kind's speed, without collision.
void F_00186818(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites s(0x00186818 + 8);
  const u32 sine = Float1(c, s, kSin, R32(body + 36));
  W32(body + 16, FloatSub(R32(body + 16), FloatMul(sine, R32(R32(body + 220) + 84))));
  const u32 cosine = Float1(c, s, kCos, R32(body + 36));
  W32(body + 24, FloatSub(R32(body + 24), FloatMul(cosine, R32(R32(body + 220) + 84))));
}

// Init of the circling kind: +192 = the unit routine, bit 54 set, the steering installed, +32 = 0.
void F_00186880(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 16);
  const u64 flags = R64(unit + 112);
  W32(unit + 192, kUnitRoutine);
  W64(unit + 112, flags | kBit54);
  CallArgs(c, 0x00186880 + 8, kSetState, {unit, kCircleSteer});
  W32(unit + 32, 0);
}

// Per frame: distance to the target, the waypoint on the circle of 500 about the origin (planned
// every 481st run, corrected in between), the turn toward it and the step with stage collision.
void F_001868D8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 v = frame.Sp();
  CallSites s(0x001868d8 + 8);
  W64(unit + 112, R64(unit + 112) & ~kBit54);
  CallArgs(c, s.Next(), kTargetDistance, {unit});
  const u32 distance = c.fpr[0];
  const i32 n = RS32(unit + 32);
  W32(unit + 56, distance);
  if (n != 0) {
    const u32 x = R32(body + 16), z = R32(body + 24), k = G(0x0043f258);
    const u32 sum = FloatAdd(FloatMul(x, x), FloatMul(z, z));
    W32(unit + 32, static_cast<u32>(n - 1));
    if (Lt(sum, k)) {
      const u32 bearing = Float2(c, s, kArcTan, FloatNeg(x), FloatNeg(z));
      u32 a = Float1(c, s, kWrap, FloatAdd(bearing, G(0x0043f25c)));
      const u32 d = Float2(c, s, kAngleDist, a, R32(body + 36));
      if (Lt(d, G(0x0043f260))) {
        const u32 e = Float1(c, s, kWrap, FloatSub(R32(body + 36), a));
        const u32 o = FloatValue(e) < 0.0f ? G(0x0043f268) : G(0x0043f264);
        a = FloatAdd(a, o);
        StorePoint(c, s, unit, a, kMinus500);
      }
    }
  } else {
    const u32 target = R32(unit + 304), c6 = G(0x0043f26c);
    const u32 toward = Float2(c, s, kArcTan, R32(target + 16), R32(target + 24));
    u32 a = Float1(c, s, kWrap, FloatAdd(toward, c6));
    StorePoint(c, s, unit, a, k500);
    const u32 x = R32(body + 16), z = R32(body + 24);
    const u32 home = Float2(c, s, kArcTan, FloatNeg(x), FloatNeg(z));
    const u32 b = Float1(c, s, kWrap, FloatAdd(home, c6));
    const u32 way = Float2(c, s, kArcTan, FloatSub(R32(unit + 60), x), FloatSub(R32(unit + 64), z));
    const u32 w = Float1(c, s, kWrap, FloatAdd(way, c6));
    const u32 d = Float2(c, s, kAngleDist, w, b);
    if (Lt(d, G(0x0043f270))) {
      const u32 e = Float2(c, s, kAngleDiff, w, b);
      const u32 o = FloatValue(e) < 0.0f ? G(0x0043f278) : G(0x0043f274);
      a = FloatAdd(a, o);
      StorePoint(c, s, unit, a, kMinus500);
    }
    W32(unit + 32, 480);
  }
  const u32 x = R32(body + 16), z = R32(body + 24);
  const u32 g = Float2(c, s, kArcTan, FloatSub(R32(unit + 60), x), FloatSub(R32(unit + 64), z));
  W32(unit + 48, g);
  const u32 heading = Float1(c, s, kWrap, FloatAdd(g, G(0x0043f27c)));
  W32(unit + 48, heading);
  Set(c, kA0, body + 36);
  Float2(c, s, kTurnTo, heading, R32(R32(body + 220) + 76));
  const u32 sine = Float1(c, s, kSin, R32(body + 36));
  W32(v + 0, FloatMul(FloatNeg(R32(R32(body + 220) + 84)), sine));
  const u32 cosine = Float1(c, s, kCos, R32(body + 36));
  W32(v + 8, FloatMul(FloatNeg(R32(R32(body + 220) + 84)), cosine));
  CallArgs(c, s.Next(), kStageMove, {unit, body, v});
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00186818, F_00186818, nullptr, 104},
    {0x00186880, F_00186880, nullptr, 84},
    {0x001868D8, F_001868D8, nullptr, 740},
};
