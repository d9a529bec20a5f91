// The computer pilot of versus battles (guest 0x130a18-0x134d5f), translated: the membership
// ramps and the probabilistic OR, the angle, heading and planar measures with the side bits of a
// point against a rectangle, and the five button run queues of the pilot's record.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The routines'
//    call sites are not given one by one: the calls a routine makes are read as made from
//    entry + 8, + 16, + 24 ... in the order in which they first occur in it.
//  - A routine that calls lowers sp by the guest frame its description names (16 bytes where
//    none is named); its own values live in host locals across the calls, and the callee-saved
//    float registers it uses as working registers (the heading's f20-f22) come back as they were.
//  - Float arithmetic is the EE's, through generated/float.h; the pilot's float constants named
//    by address are read from guest data at every call, the numbers the routines use as
//    immediates (1.0, 0.5, -0.5) are written in the code. A square root is the inline EE one,
//    which never gives NaN, so the library square root named as its fall-back is never called.
//  - The wrapped angle sum loops until the sum lies in range; a pass that no longer moves the
//    sum (values near the largest float, where the step is lost in rounding) ends the loop
//    instead of spinning for ever.
//  - No loop of these routines has a named head, so none charges the budget.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kV0;
using generated::FloatAdd;
using generated::FloatDiv;
using generated::FloatFromInt;
using generated::FloatMul;
using generated::FloatSqrt;
using generated::FloatSub;
using generated::FloatValue;

constexpr u32 kZero = 0, kHalf = 0x3f000000, kMinusHalf = 0xbf000000, kOne = 0x3f800000;

bool Above(u32 a, u32 b) { return FloatValue(a) > FloatValue(b); }
bool IsZero(u32 a) { return FloatValue(a) == 0.0f; }
u32 Abs(u32 a) { return a & 0x7fffffffu; }

// The fraction of x across the band c +- a: (x - (c - a)) / (a + a).
u32 RampFraction(u32 x, u32 c, u32 a) { return FloatDiv(FloatSub(x, FloatSub(c, a)), FloatAdd(a, a)); }

}  // namespace

// ============================================================================================
// Membership ramps
// ============================================================================================

// f0 = rising ramp of f12 across f13 +- |f14|.
void F_00130A18(lifted::Context& c) {
  const u32 x = c.fpr[12], centre = c.fpr[13], a = Abs(c.fpr[14]);
  if (Above(x, FloatAdd(centre, a))) {
    c.fpr[0] = kOne;
  } else if (Above(FloatSub(centre, a), x)) {
    c.fpr[0] = kZero;
  } else {
    c.fpr[0] = RampFraction(x, centre, a);
  }
}

// f0 = falling ramp of f12 across f13 +- |f14|: 1.0 minus the rising fraction.
void F_00130A80(lifted::Context& c) {
  const u32 x = c.fpr[12], centre = c.fpr[13], a = Abs(c.fpr[14]);
  if (Above(x, FloatAdd(centre, a))) {
    c.fpr[0] = kZero;
  } else if (Above(FloatSub(centre, a), x)) {
    c.fpr[0] = kOne;
  } else {
    c.fpr[0] = FloatSub(kOne, RampFraction(x, centre, a));
  }
}

// f0 = triangle of f12 peaking at f13, zero from |f14| away.
void F_00130AF0(lifted::Context& c) {
  const u32 x = c.fpr[12], peak = c.fpr[13], a = Abs(c.fpr[14]);
  const u32 d = FloatValue(x) >= FloatValue(peak) ? FloatSub(x, peak) : FloatSub(peak, x);
  c.fpr[0] = Above(d, a) ? kZero : FloatSub(kOne, FloatDiv(d, a));
}

// f0 = f12 moved halfway towards 0.5.
void F_00130B50(lifted::Context& c) { c.fpr[0] = FloatAdd(FloatMul(FloatAdd(c.fpr[12], kMinusHalf), kHalf), kHalf); }

// f0 = f12 + f13 - f12 f13.
void F_00130B68(lifted::Context& c) {
  const u32 p = FloatMul(c.fpr[12], c.fpr[13]);
  const u32 s = FloatAdd(c.fpr[12], c.fpr[13]);
  c.fpr[0] = FloatSub(s, p);
}

// ============================================================================================
// Angle, heading and planar measures
// ============================================================================================

constexpr u32 kSumHigh = 0x0043d7f4, kSumHighStep = 0x0043d7f8, kSumLow = 0x0043d7fc, kSumLowStep = 0x0043d800;
constexpr u32 kHeadingUpper = 0x0043d804, kHeadingLower = 0x0043d808;
constexpr u32 kHeadingZeroNotAbove = 0x0043d80c, kHeadingZeroAbove = 0x0043d810;
constexpr u32 kDiffHigh = 0x0043d814, kDiffHighStep = 0x0043d818, kDiffLow = 0x0043d81c, kDiffLowStep = 0x0043d820;
constexpr u32 kAtanf = 0x00297010;

// f0 = 1 + sqrt((b - a) / b) and v0 = b - a when a < b (signed); else f0 = 1.0, v0 = 0.
void F_00130B78(lifted::Context& c) {
  const i32 a = SLo(c, kA0), b = SLo(c, kA1);
  Frame frame(c, 16);
  if (!(a < b)) {
    c.fpr[0] = kOne;
    Set(c, kV0, 0);
    return;
  }
  const u32 d = static_cast<u32>(b) - static_cast<u32>(a);
  Set(c, kV0, d);
  const u32 q = FloatDiv(FloatFromInt(d), FloatFromInt(static_cast<u32>(b)));
  c.fpr[0] = FloatAdd(FloatSqrt(q), kOne);
}

// v0 = the sides of the rectangle a1 (high corner +0/+8, low corner +16/+24), widened by f12,
// beyond which the point a0 (x +0, z +8) lies.
void F_00130BF8(lifted::Context& c) {
  const u32 p = Lo(c, kA0), r = Lo(c, kA1), m = c.fpr[12];
  const u32 px = R32(p), pz = R32(p + 8);
  u32 bits = 0;
  if (Above(FloatSub(R32(r + 16), m), px)) bits |= 1;
  if (Above(px, FloatAdd(R32(r), m))) bits |= 2;
  if (Above(FloatSub(R32(r + 24), m), pz)) bits |= 4;
  if (Above(pz, FloatAdd(R32(r + 8), m))) bits |= 8;
  Set(c, kV0, bits);
}

// f0 = sqrt(f12^2 + f13^2).
void F_00130C70(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = FloatMul(c.fpr[13], c.fpr[13]);
  const u32 t = FloatMul(c.fpr[12], c.fpr[12]);
  c.fpr[0] = FloatSqrt(FloatAdd(s, t));
}

// f0 = f12 + f13 brought into the game's angle range.
void F_00130CB0(lifted::Context& c) {
  u32 s = FloatAdd(c.fpr[12], c.fpr[13]);
  while (Above(s, R32(kSumHigh))) {
    const u32 next = FloatSub(s, R32(kSumHighStep));
    if (next == s) break;
    s = next;
  }
  while (Above(R32(kSumLow), s)) {
    const u32 next = FloatAdd(R32(kSumLowStep), s);
    if (next == s) break;
    s = next;
  }
  c.fpr[0] = s;
}

// f0 = the angle of the vector (x = f13, y = f12) in the game's convention.
void F_00130D20(lifted::Context& c) {
  constexpr u32 kE = 0x00130d20;
  const u32 y = c.fpr[12], x = c.fpr[13];
  if (IsZero(x)) {
    c.fpr[0] = Above(y, kZero) ? R32(kHeadingZeroAbove) : R32(kHeadingZeroNotAbove);
    return;
  }
  Frame frame(c, 48);
  const u32 f20 = c.fpr[20], f21 = c.fpr[21], f22 = c.fpr[22];
  c.fpr[20] = x;
  c.fpr[21] = y;
  c.fpr[22] = kZero;
  c.fpr[12] = FloatDiv(y, x);
  CallFrom(c, kE + 8, kAtanf);
  u32 k = c.fpr[0];
  if (Above(x, kZero)) {
    k = Above(y, kZero) ? FloatSub(k, R32(kHeadingUpper)) : FloatAdd(R32(kHeadingLower), k);
  }
  c.fpr[0] = k;
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  c.fpr[22] = f22;
}

// f0 = f12 - f13 brought into the game's angle range by at most one step.
void F_00130DC0(lifted::Context& c) {
  u32 d = FloatSub(c.fpr[12], c.fpr[13]);
  if (Above(d, R32(kDiffHigh))) {
    d = FloatSub(d, R32(kDiffHighStep));
  } else if (Above(R32(kDiffLow), d)) {
    d = FloatAdd(R32(kDiffLowStep), d);
  }
  c.fpr[0] = d;
}

// ============================================================================================
// Button run queues
// ============================================================================================

// ButtonRunQueue (46 bytes, u16 fields).
namespace rq {
constexpr u32 kPressDelay = 0, kReleaseDelay = 2, kState = 4, kCountdown = 6, kHeld = 8, kRead = 10, kWrite = 12;
constexpr u32 Count(u32 q, u32 k) { return q + 14 + 4 * k; }
constexpr u32 Value(u32 q, u32 k) { return q + 16 + 4 * k; }
}  // namespace rq

constexpr u32 kAppend = 0x00134c18, kPendingTest = 0x00131560;

// v0 = 0 when no press waits in the ring of the queue a0, non-zero otherwise (v1 as found).
void F_00131560(lifted::Context& c) {
  const u32 q = Lo(c, kA0);
  const u32 t = R16(q + rq::kWrite), h = R16(q + rq::kRead);
  if (R16(rq::Value(q, t)) != 0 && R16(rq::Count(q, t)) != 0) {
    Set(c, kV0, 1);
    Set(c, lifted::kV1, static_cast<u32>(RS16(rq::Count(q, t))));
    return;
  }
  u32 i = h;
  for (;;) {
    if (R16(rq::Count(q, i)) != 0 && R16(rq::Value(q, i)) != 0) {
      Set(c, kV0, R16(rq::Value(q, i)));
      Set(c, lifted::kV1, rq::Value(q, i));
      return;
    }
    i = i + 1;
    if (i >= 8) i = 0;
    const u32 w = R16(q + rq::kWrite);
    if (i == w) {
      Set(c, kV0, 0);
      Set(c, lifted::kV1, w);
      return;
    }
  }
}

// Second interface: a push that changes nothing, v0 = 1.
void F_00134AA0(lifted::Context& c) { Set(c, kV0, 1); }

// Second interface: v0 = the value taken from the ring a0, 0 when its entry is empty.
void F_00134AA8(lifted::Context& c) {
  const u32 q = Lo(c, kA0);
  const u32 i = R16(q + rq::kRead);
  const u32 count = R16(rq::Count(q, i));
  if (count == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 v = R16(rq::Value(q, i));
  W16(rq::Count(q, i), count - 1);
  if (count - 1 == 0) W16(q + rq::kRead, i + 1 >= 8 ? 0 : i + 1);
  Set(c, kV0, v);
}

// Push of this frame's value a1 into the queue a0: the press and release shaping, the append,
// the countdown step; v0 = the countdown after the step, -1 when it was 0.
void F_00134B00(lifted::Context& c) {
  constexpr u32 kE = 0x00134b00;
  const u32 q = Lo(c, kA0), h = Lo(c, kA1) & 0xffff;
  Frame frame(c, 16);
  u32 v = h;
  switch (R16(q + rq::kState)) {
    case 0:
      if (h == 0) {
        v = 0;
      } else if (R16(q + rq::kPressDelay) != 0) {
        W16(q + rq::kHeld, h);
        W16(q + rq::kState, 1);
        W16(q + rq::kCountdown, R16(q + rq::kPressDelay));
        v = 0;
      } else {
        W16(q + rq::kCountdown, 0);
        W16(q + rq::kState, 2);
        W16(q + rq::kHeld, h);
        v = h;
      }
      break;
    case 1:
      if (R16(q + rq::kCountdown) != 0) {
        v = 0;
      } else {
        v = R16(q + rq::kHeld);
        W16(q + rq::kState, 2);
      }
      break;
    case 2:
      if (h == R16(q + rq::kHeld)) {
        v = h;
      } else if (R16(q + rq::kReleaseDelay) == 0) {
        W16(q + rq::kState, 0);
        W16(q + rq::kHeld, 0);
        W16(q + rq::kCountdown, 0);
        v = h;
      } else {
        W16(q + rq::kCountdown, R16(q + rq::kReleaseDelay));
        W16(q + rq::kState, 3);
        v = R16(q + rq::kHeld);
      }
      break;
    case 3:
      if (R16(q + rq::kCountdown) != 0) {
        v = R16(q + rq::kHeld);
      } else {
        W16(q + rq::kState, 0);
        W16(q + rq::kHeld, 0);
        v = 0;
      }
      break;
    default:
      break;
  }
  CallArgs(c, kE + 8, kAppend, {q, v});
  const u32 countdown = R16(q + rq::kCountdown);
  if (countdown != 0) W16(q + rq::kCountdown, countdown - 1);
  Set(c, kV0, countdown == 0 ? 0xffffffffu : countdown - 1);
}

// Append of a1 to the run-length ring of the queue a0.
void F_00134C18(lifted::Context& c) {
  const u32 q = Lo(c, kA0), e = Lo(c, kA1) & 0xffff;
  u32 i = R16(q + rq::kWrite);
  if (e == R16(rq::Value(q, i))) {
    W16(rq::Count(q, i), R16(rq::Count(q, i)) + 1);
    return;
  }
  i = i + 1;
  if (i == 8) i = 0;
  W16(q + rq::kWrite, i);
  W16(rq::Count(q, i), 1);
  W16(rq::Value(q, i), e);
}

// v0 = this frame's value taken from the ring of the queue a0.
void F_00134C80(lifted::Context& c) {
  const u32 q = Lo(c, kA0);
  const u32 i = R16(q + rq::kRead);
  const u32 v = R16(rq::Value(q, i));
  const u32 left = (R16(rq::Count(q, i)) - 1) & 0xffff;
  W16(rq::Count(q, i), left);
  if (static_cast<i16>(left) <= 0) W16(q + rq::kRead, i + 1 == 8 ? 0 : i + 1);
  Set(c, kV0, v);
}

// The pending test of the queue a0, reached through this forwarder.
void F_00134CC8(lifted::Context& c) {
  constexpr u32 kE = 0x00134cc8;
  Frame frame(c, 16);
  CallFrom(c, kE + 8, kPendingTest);
}

// ============================================================================================
// Hit event
// ============================================================================================

// CpuPilotRecord: the pilot's record, 12368 bytes from 0x1c81280 per pilot.
namespace pr {
constexpr u32 kFirst = 0x01c81280, kSize = 12368;
constexpr u32 kOwn = 4, kOpponent = 8;
constexpr u32 kSlots = 304, kSlotSize = 272, kWeapons = 9008, kWeaponSize = 192, kActiveSlot = 10212;
}  // namespace pr
constexpr u32 kCurrentRecord = 0x0044081c, kCurrentOwn = 0x00440820, kCurrentOpponent = 0x00440824;
constexpr u32 kFullArmour = 2048, kSelectedSlot = 28;
constexpr u32 kRestoreFactor = 0x0043d888;

// The hit of machine a1 with damage a2 in the battle of pilot a0: the active behaviour's weight
// and the selected equipment's rating move by the damage.
void F_001331D0(lifted::Context& c) {
  const u32 n = Lo(c, kA0), hit = Lo(c, kA1), damage = Lo(c, lifted::kA2);
  const u32 record = pr::kFirst + pr::kSize * n;
  const u32 own = R32(record + pr::kOwn), opp = R32(record + pr::kOpponent);
  W32(kCurrentRecord, record);
  W32(kCurrentOwn, own);
  W32(kCurrentOpponent, opp);
  const u32 b = record + pr::kSlots + pr::kSlotSize * R32(record + pr::kActiveSlot);
  const u32 w = record + pr::kWeapons + pr::kWeaponSize * R8(own + kSelectedSlot);
  const u32 d = FloatFromInt(damage);
  if ((n != 0 ? 1 - hit : hit) != 0) {
    u32 weight = FloatSub(R32(b + 12), FloatDiv(FloatMul(kHalf, d), FloatFromInt(R32(own + kFullArmour))));
    if (Above(R32(b + 20), weight)) weight = R32(b + 20);
    W32(b + 12, weight);
    return;
  }
  u32 weight = FloatAdd(R32(b + 12), FloatDiv(FloatMul(kHalf, d), FloatFromInt(R32(opp + kFullArmour))));
  const u32 least = FloatMul(R32(b + 16), R32(kRestoreFactor));
  if (Above(least, weight)) weight = least;
  W32(b + 12, weight);
  const u32 opp_again = R32(kCurrentOpponent);
  u32 rating = FloatAdd(R32(w), FloatMul(FloatDiv(d, FloatFromInt(R32(opp_again + kFullArmour))), R32(w + 24)));
  if (Above(R32(w + 8), rating)) rating = R32(w + 8);
  if (Above(rating, R32(w + 12))) rating = R32(w + 12);
  W32(w, rating);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00130A18, F_00130A18, nullptr, 104},
    {0x00130A80, F_00130A80, nullptr, 112},
    {0x00130AF0, F_00130AF0, nullptr, 96},
    {0x00130B50, F_00130B50, nullptr, 24},
    {0x00130B68, F_00130B68, nullptr, 16},
    {0x00130B78, F_00130B78, nullptr, 128},
    {0x00130BF8, F_00130BF8, nullptr, 120},
    {0x00130C70, F_00130C70, nullptr, 64},
    {0x00130CB0, F_00130CB0, nullptr, 112},
    {0x00130D20, F_00130D20, nullptr, 160},
    {0x00130DC0, F_00130DC0, nullptr, 64},
    {0x00131560, F_00131560, nullptr, 144},
    {0x001331D0, F_001331D0, nullptr, 352},
    {0x00134AA0, F_00134AA0, nullptr, 8},
    {0x00134AA8, F_00134AA8, nullptr, 88},
    {0x00134B00, F_00134B00, nullptr, 280},
    {0x00134C18, F_00134C18, nullptr, 104},
    {0x00134C80, F_00134C80, nullptr, 72},
    {0x00134CC8, F_00134CC8, nullptr, 32},
};
