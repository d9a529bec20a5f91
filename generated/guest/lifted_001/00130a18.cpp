// The computer pilot of versus battles (guest 0x130a18-0x134d5f), translated: the membership
// ramps and the probabilistic OR; the angle, heading and planar measures with the side bits of a
// point against a rectangle; the stage clearance probes; the steering and button rules; the turn
// steering by predicted heading, the aiming and the pitch travel predictions; the action choice
// and climb check; the pilot record's set-up (delay bytes, run queues and reaches, behaviour
// set-up, snapshot ring, tactic and switch slots, weapon and behaviour choice) and its per-frame
// step with the sub-steps; the battle measurements; the behaviour and weapon choice with the
// behaviour-slot loading; the evasion step; the hit event; the remembered object, the travel sum
// and the idle loop; the tactic slot with the engagement and danger tactics and the cone test;
// the switch routines and the head-on rule; the five button run queues.
//
// How these functions are written:
//  - An absolute value formed through the soft-double routines takes three call sites. Routines
//    that end by jumping into another one (the set-up into the behaviour choice, the relative
//    probe, the point steering, the vertical reach test, the offset turn, the switch slot set-up
//    and the danger tactic's installer) give their frame back and tail-call it.
//  - Doubles only through the guest's soft-double routines, in the order the game's code makes the
//    calls. The pilot's float and double constants named by address are read from guest data at
//    every use; the numbers the routines use as immediates (1.0, 0.5, 0.25, 0.75, 3.0, 8.0, 12.0,
//    15.0, 20.0, 30.0, 50.0, 60.0, 100.0, 180.0, 300.0, the doubles 2^-16, 0.5 and 1.0) are written
//    in the code. A square root is the inline EE one, which never gives NaN, so the library square
//    root named as its fall-back is never called.
//  - Loops without a bound in the game's code (the angle wraps, the travel sum's falling phase, the
//    yaw prediction's fall-off, the frames to cover a pitch offset) end when a pass no longer
//    changes the value, instead of spinning for ever; the game's data never gets there. The
//    behaviour choice repeats its pass for as long as a switch-in routine refuses.
//  - Only the idle loop names its loop heads (0x133678, 0x1336a0, 0x1336a8); no other loop of
//    the plain routines charges the budget.
//  - The behaviour set-up 0x1336e0 is of the per-instruction form: it jumps through the game's
//    table at 0x4339d0 to its four class cases 0x133780, 0x133788, 0x133790 (two instructions
//    each) and 0x133798 (class 0, running on to the routine's end). These and the entry cut it
//    into stretches, each charged one unit per instruction at its own address on arrival: the
//    entry stretch once (each further pass of its slot loop one unit at 0x1336e0), a case
//    stretch on every arrival, the class-0 stretch in full on the first weapon pass (or when
//    there is no equipment) and one unit at 0x133798 on each further pass. A table word inside a
//    stretch enters it there; inside the entry stretch it runs that step again from the top on
//    the frame already made; outside the routine it is a tail call.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kZero = 0, kHalf = 0x3f000000, kMinusHalf = 0xbf000000, kOne = 0x3f800000;

// The fraction of x across the band c +- a: (x - (c - a)) / (a + a).
u32 RampFraction(u32 x, u32 c, u32 a) { return FloatDiv(FloatSub(x, FloatSub(c, a)), FloatAdd(a, a)); }

}  // namespace

// ============================================================================================
// Membership ramps
// ============================================================================================

// f0 = rising ramp of f12 across f13 +- |f14|.
void F_00130A18(lifted::Context& c) {
  const u32 x = c.fpr[12], centre = c.fpr[13], a = FloatAbs(c.fpr[14]);
  if (FloatAbove(x, FloatAdd(centre, a))) {
    c.fpr[0] = kOne;
  } else if (FloatAbove(FloatSub(centre, a), x)) {
    c.fpr[0] = kZero;
  } else {
    c.fpr[0] = RampFraction(x, centre, a);
  }
}

// f0 = falling ramp of f12 across f13 +- |f14|: 1.0 minus the rising fraction.
void F_00130A80(lifted::Context& c) {
  const u32 x = c.fpr[12], centre = c.fpr[13], a = FloatAbs(c.fpr[14]);
  if (FloatAbove(x, FloatAdd(centre, a))) {
    c.fpr[0] = kZero;
  } else if (FloatAbove(FloatSub(centre, a), x)) {
    c.fpr[0] = kOne;
  } else {
    c.fpr[0] = FloatSub(kOne, RampFraction(x, centre, a));
  }
}

// f0 = triangle of f12 peaking at f13, zero from |f14| away.
void F_00130AF0(lifted::Context& c) {
  const u32 x = c.fpr[12], peak = c.fpr[13], a = FloatAbs(c.fpr[14]);
  const u32 d = FloatAtLeast(x, peak) ? FloatSub(x, peak) : FloatSub(peak, x);
  c.fpr[0] = FloatAbove(d, a) ? kZero : FloatSub(kOne, FloatDiv(d, a));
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
  if (FloatAbove(FloatSub(R32(r + 16), m), px)) bits |= 1;
  if (FloatAbove(px, FloatAdd(R32(r), m))) bits |= 2;
  if (FloatAbove(FloatSub(R32(r + 24), m), pz)) bits |= 4;
  if (FloatAbove(pz, FloatAdd(R32(r + 8), m))) bits |= 8;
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
  while (FloatAbove(s, R32(kSumHigh))) {
    const u32 next = FloatSub(s, R32(kSumHighStep));
    if (next == s) break;
    s = next;
  }
  while (FloatAbove(R32(kSumLow), s)) {
    const u32 next = FloatAdd(R32(kSumLowStep), s);
    if (next == s) break;
    s = next;
  }
  c.fpr[0] = s;
}

// f0 = the angle of the vector (x = f13, y = f12) in the game's convention.
void F_00130D20(lifted::Context& c) {
  const u32 y = c.fpr[12], x = c.fpr[13];
  if (IsZero(x)) {
    c.fpr[0] = FloatAbove(y, kZero) ? R32(kHeadingZeroAbove) : R32(kHeadingZeroNotAbove);
    return;
  }
  Frame frame(c, 48);
  const u32 f20 = c.fpr[20], f21 = c.fpr[21], f22 = c.fpr[22];
  c.fpr[20] = x;
  c.fpr[21] = y;
  c.fpr[22] = kZero;
  c.fpr[12] = FloatDiv(y, x);
  CallFrom(c, game::kHeading + 8, game::kArcTan);
  u32 k = c.fpr[0];
  if (FloatAbove(x, kZero)) {
    k = FloatAbove(y, kZero) ? FloatSub(k, R32(kHeadingUpper)) : FloatAdd(R32(kHeadingLower), k);
  }
  c.fpr[0] = k;
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  c.fpr[22] = f22;
}

// f0 = f12 - f13 brought into the game's angle range by at most one step.
void F_00130DC0(lifted::Context& c) {
  u32 d = FloatSub(c.fpr[12], c.fpr[13]);
  if (FloatAbove(d, R32(kDiffHigh))) {
    d = FloatSub(d, R32(kDiffHighStep));
  } else if (FloatAbove(R32(kDiffLow), d)) {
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
  CallArgs(c, game::kPush + 8, game::kAppend, {q, v});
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
  Frame frame(c, 16);
  CallFrom(c, game::kPendingForward + 8, game::kPendingTest);
}

// ============================================================================================
// Hit event
// ============================================================================================

// CpuPilotRecord: the pilot's record, 12368 bytes from 0x1c81280 per pilot.
namespace pr {
constexpr u32 kSize = 12368;
constexpr u32 kOwn = 4, kOpponent = 8;
constexpr u32 kSlots = 304, kSlotSize = 272, kWeapons = 9008, kWeaponSize = 192, kActiveSlot = 10212;
}  // namespace pr
constexpr u32 kFullArmour = 2048, kSelectedSlot = 28;

// The hit of machine a1 with damage a2 in the battle of pilot a0: the active behaviour's weight
// and the selected equipment's rating move by the damage.
void F_001331D0(lifted::Context& c) {
  const u32 n = Lo(c, kA0), hit = Lo(c, kA1), damage = Lo(c, lifted::kA2);
  const u32 record = game::kCpuPilotRecords + pr::kSize * n;
  const u32 own = R32(record + pr::kOwn), opp = R32(record + pr::kOpponent);
  W32(game::kCurrentRecord, record);
  W32(game::kDriven, own);
  W32(game::kOpponent, opp);
  const u32 b = record + pr::kSlots + pr::kSlotSize * R32(record + pr::kActiveSlot);
  const u32 w = record + pr::kWeapons + pr::kWeaponSize * R8(own + kSelectedSlot);
  const u32 d = FloatFromInt(damage);
  if ((n != 0 ? 1 - hit : hit) != 0) {
    u32 weight = FloatSub(R32(b + 12), FloatDiv(FloatMul(kHalf, d), FloatFromInt(R32(own + kFullArmour))));
    if (FloatAbove(R32(b + 20), weight)) weight = R32(b + 20);
    W32(b + 12, weight);
    return;
  }
  u32 weight = FloatAdd(R32(b + 12), FloatDiv(FloatMul(kHalf, d), FloatFromInt(R32(opp + kFullArmour))));
  const u32 least = FloatMul(R32(b + 16), R32(game::kRestoreFactor));
  if (FloatAbove(least, weight)) weight = least;
  W32(b + 12, weight);
  const u32 opp_again = R32(game::kOpponent);
  u32 rating = FloatAdd(R32(w), FloatMul(FloatDiv(d, FloatFromInt(R32(opp_again + kFullArmour))), R32(w + 24)));
  if (FloatAbove(R32(w + 8), rating)) rating = R32(w + 8);
  if (FloatAbove(rating, R32(w + 12))) rating = R32(w + 12);
  W32(w, rating);
}

// ============================================================================================
// Pilot record, set-up, per-frame step and its sub-steps
// ============================================================================================

namespace {

constexpr u32 kParamBlockSize = 8192;
constexpr u32 kMachineSize = 14560;
constexpr u64 kDoubleFraction = 0x3ef0000000000000ull, kDoubleHalf = 0x3fe0000000000000ull;

namespace pr2 {
constexpr u32 kNumber = 0, kButtons = 12, kPrevButtons = 16, kAmplitudes = 36, kJitterChance = 52;
constexpr u32 kSnapshotDelay = 76, kPreferences = 272, kChosenSlot = 288, kSlotsInUse = 289;
constexpr u32 kTactic = 9776, kSwitch = 9920, kFlags = 10208, kRing = 10272, kReadCursor = 12320;
constexpr u32 kWriteCursor = 12324;
}  // namespace pr2
constexpr u32 kInputDelay = 188, kTacticPart = 1944, kSwitchPart = 1932, kPartState = 6240;
constexpr u32 kPosition = 80, kYaw = 100, kPitch = 48;

// A double argument register, whole.
void SetDouble(lifted::Context& c, unsigned r, u64 v) { c.gpr[r] = v; }
// One soft-double call from site with a0, a1 whole doubles; v0 whole.
u64 DoubleCall(lifted::Context& c, u32 site, u32 target, u64 a, u64 b) {
  SetDouble(c, kA0, a);
  SetDouble(c, kA1, b);
  CallFrom(c, site, target);
  return c.gpr[kV0];
}
// A float turned into a double by the guest's conversion.
u64 ToDouble(lifted::Context& c, u32 site, u32 f) {
  c.fpr[12] = f;
  CallFrom(c, site, game::kToDouble);
  return c.gpr[kV0];
}

// The five delayed button groups: queue offset and mask, in order.
struct QueueGroup {
  u32 offset, mask;
};
constexpr QueueGroup kGroups[] = {{9932, 0x0c50}, {10024, 0x00a0}, {10070, 0x4000}, {10116, 0x8000}, {10162, 0x2000}};

}  // namespace

// The delay bytes of the pilot parameter block a0 from its delay level.
void F_001335E8(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  if ((R32(p + 7184) & 1) != 0) {
    Set(c, kV0, 1);
    Set(c, lifted::kV1, 45);
    return;
  }
  const u32 u = R16(p + 7170);
  const u32 b = ((8 * u) / 45) & 0xff;
  for (u32 off : {7200u, 7201u, 7204u, 7205u, 7202u, 7203u, 7206u}) W8(p + off, b);
  W8(p + 7207, b >= 4 ? b : 3);
  W8(p + 7208, u & 0xff);
  W8(p + 7209, u != 0 ? (u & 0xff) : 1);
  Set(c, kV0, u);
  Set(c, lifted::kV1, u & 0xff);
}

// The set-up of pilot a0 for the own machine a2; ends in the behaviour choice.
void F_00133460(lifted::Context& c) {
  const u32 n = Lo(c, kA0), own = Lo(c, lifted::kA2);
  Frame frame(c, 16);
  CallSites site(game::kPilotSetUp + 8);
  W32(game::kCurrentMachine, own);
  W32(game::kDriven, own);
  W32(game::kCurrentRecord, game::kCpuPilotRecords + pr::kSize * n);
  W32(game::kOpponent, game::kMachine0 + kMachineSize * (1 - R32(own)));
  CallArgs(c, site.Next(), game::kFill, {game::kCpuPilotRecords + pr::kSize * n, 0, pr::kSize});
  u32 record = R32(game::kCurrentRecord);
  W32(record + pr2::kNumber, n);
  W32(record + pr::kOwn, R32(game::kDriven));
  W32(record + pr::kOpponent, R32(game::kOpponent));
  W8(record + pr2::kChosenSlot, 0);
  const u32 block = game::kPilotParamBlocks + kParamBlockSize * n;
  CallArgs(c, site.Next(), game::kDelayBytes, {block});
  W32(record + pr2::kButtons, 0);
  W16(own + kInputDelay, 0);
  W32(record + pr2::kPrevButtons, 0);
  CallArgs(c, site.Next(), game::kQueueSetup, {record});
  CallArgs(c, site.Next(), game::kBehaviourSetup, {block});
  const u32 opp = R32(game::kOpponent);
  W32(record + pr2::kWriteCursor, record + pr2::kRing);
  for (int i = 0; i < 64; ++i) {
    const u32 entry = R32(record + pr2::kWriteCursor);
    StoreQuad(entry, LoadQuad(opp + kPosition));
    W32(record + pr2::kWriteCursor, entry + 32);
    W32(entry + 20, R32(opp + kYaw));
    W32(entry + 16, R32(opp + kPitch));
  }
  W32(record + pr2::kWriteCursor, record + pr2::kRing);
  W32(record + pr2::kReadCursor, record + pr2::kRing + 32 * static_cast<u32>(RS16(record + pr2::kSnapshotDelay)));
  CallArgs(c, site.Next(), game::kTacticSetup, {record, R32(own + kTacticPart), block});
  CallArgs(c, site.Next(), game::kSwitchSetup, {record, R32(own + kSwitchPart)});
  CallFrom(c, site.Next(), game::kWeaponChoice);
  CallArgs(c, site.Next(), game::kTakeWeapon, {R8(record + pr2::kChosenSlot)});
  W32(record + pr::kActiveSlot, 0xffffffffu);
  frame.Leave();
  lifted::TailCall(c, game::kBehaviourChoice);
}

// The per-frame step of pilot a0: v0 = v1 = the button word for its machine.
void F_00132680(lifted::Context& c) {
  const u32 n = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites site(game::kPilotStep + 8);
  const u32 record = game::kCpuPilotRecords + pr::kSize * n;
  const u32 prev = R32(record + pr2::kButtons), own = R32(record + pr::kOwn), opp = R32(record + pr::kOpponent);
  W32(game::kDriven, own);
  W32(game::kOpponent, opp);
  W32(record + pr2::kPrevButtons, prev);
  W32(record + pr2::kButtons, 0);
  W32(game::kCurrentRecord, record);
  CallArgs(c, site.Next(), game::kPerception, {record, prev});
  const u32 rand_site = site.Next(), convert_site = site.Next(), scale_site = site.Next();
  const u32 chance_site = site.Next(), compare_site = site.Next(), jitter_site = site.Next();
  if (R32(game::kFrameCounter) % 60 == 0) {
    const u32 u = RandomDraw(c, rand_site) & 0xffff;
    const u64 r =
        DoubleCall(c, scale_site, game::kDoubleMul, ToDouble(c, convert_site, FloatFromInt(u)), kDoubleFraction);
    const u64 chance = ToDouble(c, chance_site, R32(record + pr2::kJitterChance));
    if (static_cast<i32>(DoubleCall(c, compare_site, game::kCompare, chance, r)) > 0)
      CallFrom(c, jitter_site, game::kJitter);
  }
  W64(record + pr2::kFlags, R64(record + pr2::kFlags) & ~u64{7});
  CallFrom(c, site.Next(), game::kBehaviourChoice);
  CallFrom(c, site.Next(), game::kWeaponChoice);
  CallFrom(c, site.Next(), game::kRunBehaviour);
  CallFrom(c, site.Next(), game::kIdle);
  const u32 evasion_site = site.Next();
  if ((R64(record + pr2::kFlags) & 2) == 0) CallFrom(c, evasion_site, game::kEvasion);
  CallArgs(c, site.Next(), game::kRunTactic, {record});
  CallFrom(c, site.Next(), game::kEquipmentUse);
  CallArgs(c, site.Next(), game::kRunSwitch, {record});
  const u32 push_site = site.Next();
  for (const QueueGroup& g : kGroups) {
    CallArgs(c, push_site, game::kPush, {record + g.offset, R16(record + pr2::kButtons) & g.mask});
  }
  W32(record + pr2::kButtons, R32(record + pr2::kButtons) & 0xffff130fu);
  const u32 take_site = site.Next();
  for (const QueueGroup& g : kGroups) {
    CallArgs(c, take_site, game::kTake134C80, {record + g.offset});
    W32(record + pr2::kButtons, R32(record + pr2::kButtons) | Lo(c, kV0));
  }
  const u32 word = R32(record + pr2::kButtons);
  Set(c, kV0, word);
  Set(c, lifted::kV1, word);
}

// Jitter of the four action preferences by their amplitudes; v0 = 0.
void F_00132C80(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites site(game::kJitter + 8);
  const u32 rand_site = site.Next(), p_site = site.Next(), w_site = site.Next(), u_site = site.Next();
  const u32 scale_site = site.Next(), centre_site = site.Next(), mul_site = site.Next(), add_site = site.Next();
  const u32 back_site = site.Next();
  for (u32 i = 0; i < 4; ++i) {
    const u32 u = RandomDraw(c, rand_site) & 0xffff;
    u32 record = R32(game::kCurrentRecord);
    const u64 p = ToDouble(c, p_site, R32(record + pr2::kPreferences + 4 * i));
    record = R32(game::kCurrentRecord);
    const u32 amplitude = R32(record + pr2::kAmplitudes + 4 * i);
    const u64 w = ToDouble(c, w_site, FloatAdd(amplitude, amplitude));
    const u64 r = DoubleCall(c, scale_site, game::kDoubleMul, ToDouble(c, u_site, FloatFromInt(u)), kDoubleFraction);
    const u64 centred = DoubleCall(c, centre_site, game::kDoubleSub, r, kDoubleHalf);
    const u64 moved =
        DoubleCall(c, add_site, game::kDoubleAdd, p, DoubleCall(c, mul_site, game::kDoubleMul, w, centred));
    SetDouble(c, kA0, moved);
    CallFrom(c, back_site, game::kToFloat);
    W32(R32(game::kCurrentRecord) + pr2::kPreferences + 4 * i, c.fpr[0]);
  }
  Set(c, kV0, 0);
}

// Equipment use: the selected equipment's use routine and its lock-on frame count.
void F_00133088(lifted::Context& c) {
  const u32 own = R32(game::kDriven), record = R32(game::kCurrentRecord), s = R8(own + kSelectedSlot);
  if (s != R8(record + pr2::kChosenSlot)) return;
  const u32 w = record + pr::kWeapons + pr::kWeaponSize * s, e = own + 2224 + 128 * s;
  if ((R16(e + 44) & 0x20) != 0 && RS32(own + 8) < static_cast<i32>(2 * R16(e + 28))) return;
  if (R8(e + 12) != 0) {
    if (R32(own + 304) != 0 && (R16(own + 318) & 2) != 0) {
      W16(w + 36, R16(w + 36) + 1);
    } else {
      W16(w + 36, 0);
    }
  }
  const u32 routine = R32(w + 184);
  if (routine == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kEquipmentUse + 8, routine, {w, R32(w + 176), e, w + 48, e, own});
  if (Lo(c, kV0) != 0) W16(w + 36, 0);
}

// The active behaviour slot's per-frame routine; v0 = 0.
void F_00133160(lifted::Context& c) {
  const u32 r0 = R32(game::kCurrentRecord);
  Frame frame(c, 16);
  if (R8(r0 + pr2::kSlotsInUse) != 0) {
    u32 j = 0;
    do {
      if (RS32(R32(game::kCurrentRecord) + pr::kActiveSlot) == static_cast<i32>(j)) {
        const u32 slot = r0 + pr::kSlots + pr::kSlotSize * j;
        CallArgs(c, game::kRunBehaviour + 8, R32(slot + 256), {slot, slot + 80});
      }
      ++j;
    } while (j < R8(R32(game::kCurrentRecord) + pr2::kSlotsInUse));
  }
  Set(c, kV0, 0);
}

// The tactic slot of the record a0: its routine, and the frames of its phase.
void F_001339B8(lifted::Context& c) {
  const u32 s = Lo(c, kA0) + pr2::kTactic;
  if (R8(s) == 3) return;
  Frame frame(c, 16);
  const u32 phase = R16(s + 2), count = R32(s + 4), routine = R32(s + 128);
  if (routine != 0) CallArgs(c, game::kRunTactic + 8, routine, {s, s + 64});
  if (R16(s + 2) == phase && R32(s + 4) == count) W32(s + 4, count + 1);
}

// The switch slot of the record a0: its routine, and the frames of its phase.
void F_00134368(lifted::Context& c) {
  const u32 s = Lo(c, kA0) + pr2::kSwitch;
  Frame frame(c, 16);
  const u32 phase = R16(s), count = R32(s + 4), routine = R32(s + 8);
  if (routine != 0) CallArgs(c, game::kRunSwitch + 8, routine, {s, R32(game::kDriven) + kPartState});
  if (R16(s) == phase && R32(s + 4) == count) W32(s + 4, count + 1);
}

// v0 = 1 when the vector a1 is at least 0.5 long.
void F_00134CE8(lifted::Context& c) {
  const u32 v = Lo(c, kA1);
  const u32 xy = FloatAdd(FloatMul(R32(v), R32(v)), FloatMul(R32(v + 4), R32(v + 4)));
  const u32 s = FloatAdd(xy, FloatMul(R32(v + 8), R32(v + 8)));
  const u32 len = FloatSqrt(s);
  Set(c, kV0, FloatAbove(kHalf, len) ? 0 : 1);
  c.fpr[0] = kHalf;
  c.fpr[1] = xy;
}

// Does nothing; the per-frame step calls it every frame.
void F_00132D60(lifted::Context& c) {}

namespace {
}  // namespace

// ============================================================================================
// Reaction queues, reach values, the remembered object, the ramp travel sum and the idle loop
// ============================================================================================

namespace {
constexpr u32 kDelayBytes0 = 0x003c5488;
constexpr u32 kTurnLower = 0x004290c0, kTurnUpper = 0x004290c4, kTurnFactor = 0x0043d8a0;
constexpr u32 kTurnStep = 0xb6c, kTurnCap = 0xb70;
constexpr u32 k180 = 0x43340000, kFour = 4;
constexpr u32 kRemembered = 12336, kRememberedId = 12342;

// f0 = the travel sum of a press of n frames from rest: F_00133910 with start rate 0.0.
u32 TravelSum(lifted::Context& c, u32 site, u32 n, u32 up, u32 down, u32 cap) {
  Set(c, kA0, n);
  c.fpr[12] = kZero;
  c.fpr[13] = up;
  c.fpr[14] = down;
  c.fpr[15] = cap;
  CallFrom(c, site, game::kRampTravelSum);
  return c.fpr[0];
}

// The distance from the object o's position (+0x80) to the own machine's (+0x50), through the
// vector in the frame at v.
u32 ObjectDistance(lifted::Context& c, u32 site, u32 v, u32 o) {
  CallArgs(c, site, game::kVectorSub, {v, o + 0x80, R32(game::kDriven) + kPosition});
  const u32 x = R32(v), y = R32(v + 4), z = R32(v + 8);
  return FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
}
}  // namespace

// Pilot a0 is offered the object a2: it remembers whichever of it and the remembered one is
// nearer to its machine.
void F_00133330(lifted::Context& c) {
  const u32 n = Lo(c, kA0), offered = Lo(c, lifted::kA2);
  if (offered == 0) return;
  const u32 record = game::kCpuPilotRecords + pr::kSize * n, own = R32(record + pr::kOwn),
            held = R32(record + kRemembered);
  W32(game::kCurrentRecord, record);
  W32(game::kDriven, own);
  if (held == 0) {
    W32(record + kRemembered, offered);
    W16(record + kRememberedId, R16(offered + 0x1e));
    return;
  }
  if (R16(held + 0x1e) == R16(offered + 0x1e)) return;
  Frame frame(c, 32);
  const u32 v = frame.Sp();
  const u32 d1 = ObjectDistance(c, game::kRemember + 8, v, held);
  const u32 d2 = ObjectDistance(c, game::kRemember + 16, v, offered);
  if (FloatAbove(d2, d1)) return;
  const u32 r = R32(game::kCurrentRecord);
  W32(r + kRemembered, offered);
  W16(r + kRememberedId, R16(offered + 0x1e));
}

// v0 = 0, v1 = 4: an idle routine of empty counting loops.
void F_00133670(lifted::Context& c) {
  for (int i = 0; i < 32; ++i) lifted::LoopHead(c, 0x00133678);
  for (int i = 0; i < 4; ++i) {
    lifted::LoopHead(c, 0x001336a0);
    for (int j = 0; j < 32; ++j) lifted::LoopHead(c, 0x001336a8);
  }
  Set(c, kV0, 0);
  Set(c, lifted::kV1, 4);
}

// f0 = the sum of the value after every step: a0 steps up by f13 (capped at f15) from f12, then
// steps down by f14 until it is 0. A falling pass that leaves the value as it was (a step of 0
// or less, or one lost in rounding) ends the loop instead of spinning for ever.
void F_00133910(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  const u32 v = c.fpr[12], up = c.fpr[13], down = c.fpr[14], cap = c.fpr[15];
  Frame frame(c, 80);
  const u32 x = frame.Sp();
  W32(x, v);
  u32 sum = kZero;
  if (n >= 1) {
    u32 left = static_cast<u32>(n);
    do {
      Set(c, kA0, x);
      c.fpr[12] = up;
      c.fpr[13] = cap;
      CallFrom(c, game::kRampTravelSum + 8, game::kStepUp);
      sum = FloatAdd(sum, R32(x));
      --left;
    } while (left != 0);
  }
  for (;;) {
    const u32 before = R32(x);
    Set(c, kA0, x);
    c.fpr[12] = generated::FloatNeg(down);
    c.fpr[13] = kZero;
    CallFrom(c, game::kRampTravelSum + 16, game::kStepDown);
    const u32 now = R32(x);
    sum = FloatAdd(sum, now);
    if (!FloatAbove(now, kZero) || now == before) break;
  }
  c.fpr[0] = sum;
}

// The six run queues of the record a0 from the pilot's delay bytes, and its pitch and turn
// reaches.
void F_00134830(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 16);
  for (u32 k = 0; k < 6; ++k) {
    const u32 n = R32(r + pr2::kNumber);
    CallArgs(c, game::kQueueSetup + 8, game::kQueueInit,
             {r + 9932 + 46 * k, kDelayBytes0 + kParamBlockSize * n + 2 * k});
  }
  W32(r + 84, TravelSum(c, game::kQueueSetup + 16, kFour, R32(game::kAccel), R32(game::kDecel), R32(game::kLimit)));
  u32 m = R32(game::kCurrentMachine);
  u32 step = R32(m + kTurnStep), cap = R32(m + kTurnCap);
  u32 q = R16(r + 10026);
  W32(r + 88, TravelSum(c, game::kQueueSetup + 24, q + 1, step, step, cap));
  m = R32(game::kCurrentMachine);
  step = R32(m + kTurnStep);
  cap = R32(m + kTurnCap);
  const u32 p = R16(r + 10024);
  q = R16(r + 10026);
  W32(r + 92, TravelSum(c, game::kQueueSetup + 32, q + p + 2, step, step, cap));
  const u32 lower = FloatDiv(FloatMul(R32(kTurnLower), R32(kTurnFactor)), k180);
  if (FloatAbove(lower, R32(r + 92))) W32(r + 92, lower);
  const u32 upper = FloatDiv(FloatMul(R32(kTurnUpper), R32(kTurnFactor)), k180);
  if (FloatAbove(R32(r + 92), upper)) W32(r + 92, upper);
  Set(c, kV0, game::kTurnBounds);
  c.fpr[0] = upper;
}

// The queue a0 cleared and given the press and release delays of the two bytes at a1.
void F_001349D0(lifted::Context& c) {
  const u32 q = Lo(c, kA0), bytes = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kQueueInit + 8, game::kFill, {q, 0, 46});
  const u32 press = R8(bytes);
  W16(q + rq::kPressDelay, press);
  W16(q + 14, 0);
  const u32 release = R8(bytes + 1);
  W16(q + rq::kReleaseDelay, release);
  for (u32 off : {4u, 6u, 8u, 10u, 12u, 16u}) W16(q + off, 0);
  Set(c, kV0, release);
  Set(c, lifted::kV1, press);
}

// Second interface: a push of a1 (count a2) into the queue a0; v0 = 1.
void F_00134A38(lifted::Context& c) {
  Frame frame(c, 16);
  Set(c, kA1, Lo(c, kA1) & 0xffff);
  Set(c, lifted::kA2, static_cast<u32>(static_cast<i32>(static_cast<i16>(Lo(c, lifted::kA2) & 0xffff))));
  CallFrom(c, game::kPushCount + 8, game::kPush2);
}

// Second interface: a push of 0 (count 1) into the queue a0; v0 = 1.
void F_00134A60(lifted::Context& c) {
  Frame frame(c, 16);
  Set(c, kA1, 0);
  Set(c, lifted::kA2, 1);
  CallFrom(c, game::kPushZero + 8, game::kPush2);
}

// Second interface: the take from the queue a0.
void F_00134A80(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kTakeSecond + 8, game::kTake2);
}

// ============================================================================================
// Battle measurements
// ============================================================================================

namespace {
constexpr u32 kReverseAbove = 0x0043d860, kReverseNotAbove = 0x0043d864, kStandingSpeed = 0x0043d868;
constexpr u32 kThreeQuarters = 0x3f400000, kEight = 0x41000000;
constexpr u32 kRingFirst = 0x2820, kRingLast = 0x3000;

// A ring cursor moved one entry towards the start of the ring of the record r.
u32 RingStep(u32 r, u32 cursor) { return cursor <= r + kRingFirst ? r + kRingLast : cursor - 32; }

// f0 of an angle routine called from site with f12, f13.
u32 Angle(lifted::Context& c, u32 site, u32 target, u32 a, u32 b) {
  c.fpr[12] = a;
  c.fpr[13] = b;
  CallFrom(c, site, target);
  return c.fpr[0];
}
}  // namespace

// The pilot's perception: the delayed opponent snapshot and every measure of the battle.
void F_001328B8(lifted::Context& c) {
  Frame frame(c, 96);
  CallSites site(game::kPerception + 8);
  const u32 e1 = frame.Sp(), e2 = e1 + 16, hit = e1 + 32, distance = e1 + 48;
  auto rec = [] { return R32(game::kCurrentRecord); };
  auto own = [] { return R32(game::kDriven); };
  auto opp = [] { return R32(game::kOpponent); };

  W32(rec() + 0x3020, RingStep(rec(), R32(rec() + 0x3020)));
  W32(rec() + 0x3024, RingStep(rec(), R32(rec() + 0x3024)));
  const u32 w = R32(rec() + 0x3024);
  StoreQuad(w, LoadQuad(opp() + kPosition));
  W32(w + 0x14, R32(opp() + kYaw));
  W32(w + 0x10, R32(opp() + kPitch));
  const u32 seen = R32(rec() + 0x3020);

  const u32 d = rec() + 0xe0;
  W32(d, FloatSub(R32(seen), R32(own() + kPosition)));
  W32(d + 4, FloatSub(R32(seen + 4), R32(own() + kPosition + 4)));
  W32(d + 8, FloatSub(R32(seen + 8), R32(own() + kPosition + 8)));
  W32(d + 12, R32(seen + 12));
  const u32 dx = R32(d), dy = R32(d + 4), dz = R32(d + 8);
  W32(rec() + 0xd4, FloatSqrt(FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz))));
  W32(rec() + 0xcc, FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz))));

  W32(rec() + 0xf4, Angle(c, site.Next(), game::kHeading, R32(rec() + 0xe0), R32(rec() + 0xe8)));
  W32(rec() + 0xf0, Angle(c, site.Next(), game::kHeading, R32(rec() + 0xe4), generated::FloatNeg(R32(rec() + 0xd4))));
  W32(rec() + 0x100, Angle(c, site.Next(), game::kDiff, R32(rec() + 0xf4), R32(own() + kYaw)));
  W32(rec() + 0x104, Angle(c, site.Next(), game::kDiff, R32(rec() + 0xf0), R32(own() + kPitch)));
  const u32 b = R32(rec() + 0xf4);
  const u32 reversed = FloatAbove(b, kZero) ? FloatSub(b, R32(kReverseAbove)) : FloatAdd(R32(kReverseNotAbove), b);
  W32(rec() + 0x108, Angle(c, site.Next(), game::kDiff, reversed, R32(R32(rec() + 0x3020) + 0x14)));
  W32(rec() + 0x10c, Angle(c, site.Next(), game::kDiff, generated::FloatNeg(R32(rec() + 0xf0)),
                           R32(R32(rec() + 0x3020) + 0x10)));

  u32 fraction;
  if ((R16(own() + 0x10) & 4) != 0 || RS16(own() + 0xea) > 0) {
    fraction = kZero;
  } else if (RS16(own() + 0xe8) != 0) {
    fraction = kOne;
  } else {
    fraction = FloatDiv(FloatFromInt(R32(own() + 8)), FloatFromInt(R32(own() + 0xb40)));
  }
  W32(rec() + 0xd0, fraction);

  StoreQuad(e1, LoadQuad(own() + kPosition));
  W32(e1 + 4, FloatSub(R32(e1 + 4), FloatMul(R32(own() + 0xc30), kThreeQuarters)));
  StoreQuad(e2, LoadQuad(opp() + kPosition));
  W32(e2 + 4, FloatSub(R32(e2 + 4), FloatMul(R32(opp() + 0xc30), kThreeQuarters)));
  CallArgs(c, site.Next(), game::kSegment, {e1, e2, hit});
  W32(rec() + 0x280c, Lo(c, kV0) == 0 ? 1 : 0);

  W32(rec() + 0x2804, R32(own() + 0x8d0 + 128 * R8(own() + 0x1c)));
  W32(rec() + 0x2808, R8(opp() + 0xb30) == 0 ? kEight : R32(opp() + 0x8d0 + 128 * R8(opp() + 0x1c)));

  c.fpr[12] = R32(rec() + 0x38);
  CallArgs(c, site.Next(), game::kNearestModel, {own() + kPosition, distance, R32(own())});
  W32(rec() + 0x3028, Lo(c, kV0));

  const u32 o = R32(rec() + 0x3030);
  if (o != 0 && R16(o + 0x1e) != R16(rec() + 0x3036)) {
    W16(rec() + 0x3036, 0);
    W32(rec() + 0x3030, 0);
  }

  const u32 vx = R32(opp() + 0x90), vz = R32(opp() + 0x98);
  const u32 speed = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  if (FloatAbove(R32(kStandingSpeed), speed)) {
    const u32 count = (R16(rec() + 0x303a) + 1) & 0xffff;
    W16(rec() + 0x303a, count);
    if (count > 30000) W16(rec() + 0x303a, 30000);
  } else {
    W16(rec() + 0x303a, 0);
  }
}

// ============================================================================================
// Behaviour choice, weapon choice and behaviour-slot loading
// ============================================================================================

namespace {
constexpr u32 kSixty = 0x42700000, kThirty = 0x41f00000, kMinusOne = 0xbf800000, kQuarter = 0x3e800000;
constexpr u32 kTriangle = 0x1000;
namespace bs {
constexpr u32 kKind = 0, kCleared2 = 2, kCleared8 = 8, kWeight = 12, kPreferences = 28, kAmplitudes = 44;
constexpr u32 kMinimum = 60, kHold = 62, kWork = 80, kEntry = 212, kRow = 216, kFactors = 232;
constexpr u32 kEvalIdle = 244, kEvalActive = 248, kSwitchIn = 252, kProgress = 260;
}  // namespace bs
constexpr u32 kFrames = 10220, kMinimumFrames = 10224, kHoldFrames = 10228, kStuck = 10256;
constexpr u32 kWeaponFrames = 10232, kWeaponMinimum = 10236, kWeaponHold = 10240;

// f0 of a call from site with the float arguments given.
u32 FloatCall(lifted::Context& c, u32 site, u32 target, std::initializer_list<u32> floats) {
  unsigned n = 12;
  for (u32 f : floats) c.fpr[n++] = f;
  CallFrom(c, site, target);
  return c.fpr[0];
}
}  // namespace

// The behaviour choice: every behaviour slot rated, the active one's progress checked, and a
// change to the best one once the active one has had its frames and the winner agrees.
void F_00132068(lifted::Context& c) {
  Frame frame(c, 192);
  CallSites site(game::kBehaviourChoice + 8);
  const u32 eval_site = site.Next(), factor_site = site.Next(), shortfall_site = site.Next();
  const u32 sub_site = site.Next(), progress_site = site.Next(), fade_site = site.Next(), switch_site = site.Next();
  const u32 v = frame.Sp();
  auto rec = [] { return R32(game::kCurrentRecord); };
  auto own = [] { return R32(game::kDriven); };
  u32 best = kZero, bi = 0;
  for (;;) {
    u32 b = rec() + pr::kSlots;
    u32 i = 0;
    for (; i < R8(rec() + pr2::kSlotsInUse); ++i) {
      const u32 slot = rec() + pr::kSlots + pr::kSlotSize * i;
      const bool active = RS32(rec() + pr::kActiveSlot) == static_cast<i32>(i);
      u32 rating = R32(slot + bs::kWeight);
      const u32 eval = R32(slot + (active ? bs::kEvalActive : bs::kEvalIdle));
      if (eval != 0) {
        CallArgs(c, eval_site, eval, {slot, slot + bs::kWork});
        rating = FloatMul(c.fpr[0], rating);
      }
      for (u32 k = 0; k < 2; ++k) {
        const u32 factor = R32(slot + bs::kFactors + 4 * k);
        if (factor != 0) {
          CallArgs(c, factor_site, factor, {R32(slot + bs::kRow) + 8 + 4 * k});
          rating = FloatMul(c.fpr[0], rating);
        }
      }
      if (RS32(rec() + pr::kActiveSlot) == static_cast<i32>(i)) {
        CallArgs(c, shortfall_site, game::kShortfall, {R32(rec() + kFrames), R32(rec() + kHoldFrames)});
        rating = FloatMul(c.fpr[0], rating);
        const u32 progress = R32(slot + bs::kProgress);
        if (progress != 0) {
          CallArgs(c, sub_site, game::kVectorSub, {v, own() + kPosition, own() + 112});
          CallArgs(c, progress_site, progress, {slot, v});
          if (Lo(c, kV0) != 0) {
            W32(rec() + kStuck, 0);
          } else {
            const u32 count = R32(rec() + kStuck) + 1;
            W32(rec() + kStuck, count);
            if (static_cast<i32>(count) > 30) {
              rating =
                  FloatMul(FloatCall(c, fade_site, game::kFalling, {FloatFromInt(count), kSixty, kThirty}), rating);
            }
          }
        }
      }
      if (FloatAbove(rating, best)) {
        best = rating;
        b = slot;
        bi = i;
      }
    }
    const u32 j = rec() + pr::kSlots + pr::kSlotSize * i;
    if (RS32(rec() + pr::kActiveSlot) == static_cast<i32>(bi)) {
      W32(rec() + kFrames, R32(rec() + kFrames) + 1);
      return;
    }
    if (R8(b + bs::kKind) == 11 || R8(b + bs::kKind) == 1) W32(rec() + kFrames, R32(rec() + kHoldFrames));
    if (RS32(rec() + kFrames) < RS32(rec() + kMinimumFrames)) {
      W32(rec() + kFrames, R32(rec() + kFrames) + 1);
      return;
    }
    const u32 admit = R32(b + bs::kSwitchIn);
    if (admit != 0) {
      PutArgs(c, {b, R32(j + bs::kEntry), j + bs::kWork});
      Set(c, lifted::kV1, R32(rec() + kMinimumFrames));
      CallFrom(c, switch_site, admit);
      if (Lo(c, kV0) == 0) continue;
    }
    W32(rec() + kMinimumFrames, R16(b + bs::kMinimum));
    W32(rec() + pr::kActiveSlot, bi);
    W32(rec() + kHoldFrames, R16(b + bs::kHold));
    W32(rec() + kFrames, 0);
    W8(b + bs::kCleared2, 0);
    W32(b + bs::kCleared8, 0);
    for (u32 k = 0; k < 4; ++k) {
      W32(rec() + pr2::kPreferences + 4 * k, R32(b + bs::kPreferences + 4 * k));
      W32(rec() + pr2::kAmplitudes + 4 * k, R32(b + bs::kAmplitudes + 4 * k));
    }
    W32(rec() + kStuck, 0);
    return;
  }
}

// The weapon choice: every usable equipment slot rated, the choice kept for its minimum frames,
// its behaviour slots loaded on a change, and TRIANGLE tapped until the machine shows it.
void F_00132300(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites site(game::kWeaponChoice + 8);
  const u32 usable_site = site.Next(), ramp_site = site.Next(), shortfall_site = site.Next();
  const u32 rating_site = site.Next(), load_site = site.Next();
  auto rec = [] { return R32(game::kCurrentRecord); };
  auto own = [] { return R32(game::kDriven); };
  u32 best = kMinusOne, chosen = 0;
  for (u32 j = 0; j < R8(own() + 2864); ++j) {
    const u32 e = own() + 2224 + 128 * j, w = rec() + pr::kWeapons + pr::kWeaponSize * j;
    CallArgs(c, usable_site, game::kUsable, {e});
    if (Lo(c, kV0) == 0) continue;
    u32 rating = R32(w);
    if ((R16(e + 44) & 0x20) != 0 && RS32(own() + 8) < RS32(own() + 2884)) rating = FloatMul(rating, kHalf);
    const u32 centre = FloatMul(kQuarter, FloatFromInt(R16(e + 26)));
    rating = FloatMul(FloatCall(c, ramp_site, game::kRising, {FloatFromInt(R16(e + 24)), centre, centre}), rating);
    if (R8(own() + kSelectedSlot) == j) {
      CallArgs(c, shortfall_site, game::kShortfall, {R32(rec() + kWeaponFrames), R32(rec() + kWeaponHold)});
      rating = FloatMul(c.fpr[0], rating);
      if (R16(own() + 250) > 1) rating = FloatMul(FloatFromInt(R16(own() + 250) >> 1), rating);
    }
    const u32 routine = R32(w + 188);
    if (routine != 0) {
      CallArgs(c, rating_site, routine, {w, e, w + 48});
      rating = FloatMul(c.fpr[0], rating);
    }
    if (FloatAbove(R32(w + 8), rating)) rating = R32(w + 8);
    if (FloatAbove(rating, R32(w + 12))) rating = R32(w + 12);
    if (FloatAbove(rating, best)) {
      best = rating;
      chosen = j;
    }
  }
  if (RS32(rec() + kWeaponFrames) < RS32(rec() + kWeaponMinimum)) chosen = R8(rec() + pr2::kChosenSlot);
  if (chosen != R8(rec() + pr2::kChosenSlot)) CallArgs(c, load_site, game::kTakeWeapon, {chosen});
  const u32 s = R8(rec() + pr2::kChosenSlot);
  if (s == R8(own() + 29)) {
    if (s == R8(own() + kSelectedSlot)) W32(rec() + kWeaponFrames, R32(rec() + kWeaponFrames) + 1);
    return;
  }
  if ((R32(rec() + pr2::kPrevButtons) & kTriangle) == 0) {
    W32(rec() + pr2::kButtons, R32(rec() + pr2::kButtons) | kTriangle);
  }
  W32(rec() + kWeaponFrames, 0);
  W32(rec() + kWeaponMinimum, R16(rec() + 9040 + pr::kWeaponSize * s));
  W32(rec() + kWeaponHold, R16(rec() + 9042 + pr::kWeaponSize * s));
}

// v0 = 1 when the equipment entry a0 can be used now.
void F_00132548(lifted::Context& c) {
  const u32 e = Lo(c, kA0), own = R32(game::kDriven);
  u32 usable = 1;
  if (R8(e + 6) == 5) {
    usable = 0;
  } else if (R16(e + 24) == 0) {
    usable = 0;
  } else if ((R16(e + 44) & 0x20) != 0 && ((R16(own + 16) & 4) != 0 || RS16(own + 234) > 0)) {
    usable = 0;
  }
  Set(c, kV0, usable);
}

// Equipment slot a0 becomes the choice, and its enabled template rows its behaviour slots.
void F_001325A8(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  Frame frame(c, 16);
  auto rec = [] { return R32(game::kCurrentRecord); };
  W8(rec() + pr2::kChosenSlot, s);
  W8(rec() + pr2::kSlotsInUse, 0);
  if (static_cast<i32>(s) >= static_cast<i32>(R8(R32(game::kDriven) + 2864))) return;
  const u32 w = rec() + pr::kWeapons + pr::kWeaponSize * s;
  const u32 rows = R32(w + 176);
  for (u32 k = 0; k < 32; ++k) {
    const u32 row = rows + 32 * k;
    const u32 kind = R8(row);
    if (R8(row + 3) == 0) continue;
    const u32 n = R8(rec() + pr2::kSlotsInUse);
    CallArgs(c, game::kTakeWeapon + 8, game::kBuildSlot,
             {rec() + pr::kSlots + pr::kSlotSize * n, R32(rec() + 80) + 64 * kind, row});
    if (Lo(c, kV0) != 0) W8(rec() + pr2::kSlotsInUse, R8(rec() + pr2::kSlotsInUse) + 1);
  }
  W32(rec() + 200, R32(rec() + pr::kWeapons + pr::kWeaponSize * s + 28));
}

// ============================================================================================
// Stage clearance probes and the steering and button rules
// ============================================================================================

namespace {
constexpr u32 kProbeVector = 0x003c3830, kClearDistance = 0x0043d824;
constexpr u32 kSectorLimits = 0x0043d828;
constexpr u32 kR3 = 0x0004, kCross = 0x4000, kMovement = 0x0c50, kMovementTurns = 0x0cf0;
constexpr u32 kState = 12, kModeByte = 0x7a0;
constexpr u32 kThree = 0x40400000;

// Bits of the sector whose limit first lies above the relative bearing; DOWN past the last.
constexpr u32 kSectorBits[] = {0x0040, 0x0440, 0x0400, 0x0410, 0x0010, 0x0810, 0x0800, 0x0840};

// The R3 tap of the state-16 rules: set in this frame's word when last frame's lacks it.
void TapR3(u32 r) {
  if ((R32(r + pr2::kPrevButtons) & kR3) == 0) W32(r + pr2::kButtons, R32(r + pr2::kButtons) | kR3);
}
bool CrossMode(u32 own) { return R8(own + kModeByte) == 0 || R8(own + kModeByte) == 3; }
}  // namespace

// f0 = the free room from the own machine along the absolute heading f12, v0 = the stage's hit
// word (0: the probe's fixed clear distance).
void F_00130E00(lifted::Context& c) {
  const u32 heading = c.fpr[12];
  Frame frame(c, 208);
  CallSites site(game::kFreeRoomProbe + 8);
  const u32 m = frame.Sp(), start = m + 64, end = m + 80, hit = m + 96, d = m + 112;
  W32(m + 192, c.fpr[20]);
  c.fpr[20] = heading;
  CallArgs(c, site.Next(), game::kCopyQuadword, {start, R32(game::kDriven) + kPosition});
  W32(start + 4, FloatSub(R32(start + 4), FloatMul(R32(R32(game::kDriven) + 0xc30), kHalf)));
  c.fpr[12] = c.fpr[20];
  CallArgs(c, site.Next(), game::kRotateY, {m, game::kBaseMatrix});
  CallArgs(c, site.Next(), game::kTransform, {end, m, kProbeVector});
  CallArgs(c, site.Next(), game::kAdd, {end, end, start});
  CallArgs(c, site.Next(), game::kSegment, {start, end, hit});
  const u32 blocked = Lo(c, kV0);
  const u32 sub_site = site.Next();
  if (blocked != 0) {
    CallArgs(c, sub_site, game::kVectorSub, {d, hit, start});
    const u32 x = R32(d), y = R32(d + 4), z = R32(d + 8);
    c.fpr[0] = FloatSqrt(FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z)));
    Set(c, kV0, blocked);
  } else {
    c.fpr[0] = R32(kClearDistance);
    Set(c, kV0, 0);
  }
  c.fpr[20] = R32(m + 192);
}

// The probe along the heading f12 relative to the own machine's facing.
void F_00130F20(lifted::Context& c) {
  const u32 own = R32(game::kDriven);
  Frame frame(c, 16);
  c.fpr[13] = c.fpr[12];
  c.fpr[12] = R32(own + kYaw);
  CallFrom(c, game::kRelativeProbe + 8, game::kAngleSum130CB0);
  c.fpr[12] = c.fpr[0];
  frame.Leave();
  lifted::TailCall(c, game::kFreeRoomProbe);
}

// The movement bits towards the absolute heading f12 ORed into the button word; v0 = the word.
void F_00130F48(lifted::Context& c) {
  Frame frame(c, 16);
  c.fpr[13] = R32(R32(game::kDriven) + kYaw);
  CallFrom(c, game::kSteer + 8, game::kDiff);
  const u32 d = c.fpr[0];
  const u32 r = R32(game::kCurrentRecord);
  u32 bits = 0x0040;
  for (u32 i = 0; i < 8; ++i) {
    if (FloatAbove(R32(kSectorLimits + 4 * i), d)) {
      bits = kSectorBits[i];
      break;
    }
  }
  const u32 word = R32(r + pr2::kButtons) | bits;
  W32(r + pr2::kButtons, word);
  Set(c, kV0, word);
}

// Steering towards the point a0 unless the machine is within sqrt(3) of it.
void F_00131060(lifted::Context& c) {
  const u32 point = Lo(c, kA0), own = R32(game::kDriven);
  const u32 dx = FloatSub(R32(point), R32(own + kPosition)), dz = FloatSub(R32(point + 8), R32(own + kPosition + 8));
  const u32 s = FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
  if (FloatAbove(kThree, s)) {
    c.fpr[0] = s;
    return;
  }
  Frame frame(c, 16);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, game::kMoveToPoint + 8, game::kHeading);
  c.fpr[12] = c.fpr[0];
  frame.Leave();
  lifted::TailCall(c, game::kSteer);
}

// R3 tapped in state 16.
void F_001310C8(lifted::Context& c) {
  if (R16(R32(game::kDriven) + kState) == 16) TapR3(R32(game::kCurrentRecord));
}

// CROSS added to movement (not in state 8) in mode 0 or 3; then the state-16 R3 tap.
void F_00131100(lifted::Context& c) {
  const u32 own = R32(game::kDriven), r = R32(game::kCurrentRecord);
  if (CrossMode(own)) {
    const u32 word = R32(r + pr2::kButtons);
    if ((word & kMovement) != 0 && R16(own + kState) != 8) W32(r + pr2::kButtons, word | kCross);
  }
  if (R16(own + kState) == 16) TapR3(r);
}

// CROSS pressed when nothing waits in the first run queue and the machine asks for it.
void F_00131178(lifted::Context& c) {
  const u32 own = R32(game::kDriven);
  if (((R64(own + kModeByte) >> 16) & 1) == 0) return;
  if ((R16(own + 14) & 1) != 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kCrossPress + 8, game::kPendingForward, {R32(game::kCurrentRecord) + 9932});
  if (Lo(c, kV0) == 0) {
    const u32 r = R32(game::kCurrentRecord);
    W32(r + pr2::kButtons, R32(r + pr2::kButtons) | kCross);
  }
}

// CROSS when the machine's vertical motion carries it far enough relative to the opponent, with
// the height margin f12.
void F_001311D8(lifted::Context& c) {
  const u32 own = R32(game::kDriven), opp = R32(game::kOpponent);
  const u32 v = R32(own + 0x94), g = R32(own + 0xba0);
  const u32 n = FloatAdd(FloatSub(R32(own + 0x54), R32(opp + 0x54)), c.fpr[12]);
  const u32 q = FloatDiv(v, g);
  const i32 r = static_cast<i32>(generated::IntFromFloat(q));
  const u32 a = FloatMul(FloatFromInt(static_cast<u32>(r)), v);
  const u32 t = (r & 1) == 0 ? static_cast<u32>(r >> 1) * static_cast<u32>(r | 1)
                             : static_cast<u32>((r + 1) >> 1) * static_cast<u32>(r);
  const u32 z = FloatSub(a, FloatMul(FloatFromInt(t), g));
  if (FloatAbove(z, generated::FloatNeg(n))) lifted::TailCall(c, game::kBoost);
}

// CROSS with the state rules in mode 0 or 3; then the state-16 R3 tap.
void F_00131290(lifted::Context& c) {
  const u32 r = R32(game::kCurrentRecord), own = R32(game::kDriven);
  const u32 w = R32(r + pr2::kButtons);
  W32(r + pr2::kButtons, w | kCross);
  if (CrossMode(own)) {
    const u32 state = R16(own + kState);
    if (state == 5) {
      if ((R32(r + pr2::kPrevButtons) & kCross) != 0) W32(r + pr2::kButtons, w & ~kCross);
    } else if (state != 8) {
      W32(r + pr2::kButtons, (w | kCross) & ~kMovementTurns);
    }
  }
  if (R16(own + kState) == 16) TapR3(r);
}

// R3 tapped in any state but 16.
void F_00131338(lifted::Context& c) {
  if (R16(R32(game::kDriven) + kState) != 16) TapR3(R32(game::kCurrentRecord));
}

// ============================================================================================
// Turn steering, aiming and the pitch travel predictions
// ============================================================================================

namespace {
constexpr u32 kYawHigh = 0x0043d848, kYawHighStep = 0x0043d84c, kYawLow = 0x0043d850, kYawLowStep = 0x0043d854;
constexpr u32 kYawSpeed = 0xa8, kRight = 0x0020, kLeft = 0x0080, kL2 = 0x0100, kR2 = 0x0200;

// |f| as a double through the guest's conversion, compare and subtraction, from the three sites
// first, first + 8 and first + 16.
u64 AbsDouble(lifted::Context& c, u32 first, u32 f) {
  const u32 convert = first, compare = first + 8, negate = first + 16;
  const u64 d = ToDouble(c, convert, f);
  if (static_cast<i32>(DoubleCall(c, compare, game::kCompare, d, 0)) < 0)
    return DoubleCall(c, negate, game::kDoubleSub, 0, d);
  return d;
}
// The sign of the guest's compare of two doubles.
i32 CompareDoubles(lifted::Context& c, u32 site, u64 a, u64 b) {
  return static_cast<i32>(DoubleCall(c, site, game::kCompare, a, b));
}
// D (D + 1) / 2 in 32-bit arithmetic, halving the even factor.
u32 Triangle(i32 d) {
  const u32 next = static_cast<u32>(d) + 1u;  // the guest's add wraps
  return (d & 1) != 0 ? static_cast<u32>(d) * static_cast<u32>(static_cast<i32>(next) >> 1)
                      : static_cast<u32>(d >> 1) * next;
}
}  // namespace

// RIGHT or LEFT towards the absolute heading f12, when a press brings the predicted rest closer
// to the opponent's bearing.
void F_00131370(lifted::Context& c) {
  const u32 heading = c.fpr[12];
  Frame frame(c, 16);
  CallSites site(game::kTurnTowards + 8);
  const u32 wrap_site = site.At(0), predict_site = site.At(1), diff_site = site.At(2);
  // The four absolute values, three calls each.
  const u32 abs_e1 = site.At(3), abs_e0 = site.At(6), abs_long = site.At(9), abs_short = site.At(12);
  const u32 compare_site = site.At(15), long_convert = site.At(16), long_compare = site.At(17);
  const u32 pending_site = site.At(18), short_convert = site.At(19), short_compare = site.At(20);
  const u32 yaw = R32(R32(game::kDriven) + kYaw);
  const u32 e0 = FloatCall(c, wrap_site, game::kWrappedSum, {heading, generated::FloatNeg(yaw)});
  const u32 r = R32(game::kCurrentRecord), m = R32(game::kCurrentMachine);
  Set(c, kA0, R16(r + 10026) + 1);
  const u32 p = FloatCall(c, predict_site, game::kPredictYaw, {e0, R32(m + kTurnStep), R32(m + kTurnCap)});
  const u32 e1 = FloatCall(c, diff_site, game::kDiff, {R32(R32(game::kCurrentRecord) + 244), p});
  const u64 abs1 = AbsDouble(c, abs_e1, e1);
  const u64 abs0 = AbsDouble(c, abs_e0, e0);
  if (CompareDoubles(c, compare_site, abs1, abs0) >= 0) return;
  bool press = false;
  if (!(FloatValue(FloatMul(e0, e1)) < 0.0f)) {
    const u64 a = AbsDouble(c, abs_long, e0);
    const u64 reach = ToDouble(c, long_convert, R32(R32(game::kCurrentRecord) + 92));
    press = CompareDoubles(c, long_compare, a, reach) >= 0;
  }
  if (!press) {
    CallArgs(c, pending_site, game::kPendingTest, {R32(game::kCurrentRecord) + 10024});
    if (Lo(c, kV0) != 0) return;
    const u64 a = AbsDouble(c, abs_short, e0);
    const u64 reach = ToDouble(c, short_convert, R32(R32(game::kCurrentRecord) + 88));
    if (CompareDoubles(c, short_compare, a, reach) < 0) return;
  }
  const u32 rec = R32(game::kCurrentRecord);
  W32(rec + pr2::kButtons, R32(rec + pr2::kButtons) | (FloatAbove(e0, kZero) ? kRight : kLeft));
}

// f0 = the yaw at which the own machine comes to rest after a0 frames of turning in the
// direction of f12 with the step f13 and the cap f14. Loops that a pass no longer moves (a step
// of 0 or less, values lost in rounding) end there instead of spinning for ever.
void F_001315F0(lifted::Context& c) {
  const i32 n = SLo(c, kA0);
  const u32 direction = c.fpr[12], a = c.fpr[13], cap = c.fpr[14];
  Frame frame(c, 80);
  const u32 speed = frame.Sp();
  const u32 own = R32(game::kDriven);
  u32 y = R32(own + kYaw);
  W32(speed, R32(own + kYawSpeed));
  if (((R64(own + 8) >> 32) & 0x1ffff) == 0) W32(speed, kZero);
  const bool up = FloatAbove(direction, kZero);
  i32 k = n;
  do {
    Set(c, kA0, speed);
    c.fpr[12] = up ? a : generated::FloatNeg(a);
    c.fpr[13] = up ? cap : generated::FloatNeg(cap);
    CallFrom(c, up ? game::kPredictYaw + 8 : game::kPredictYaw + 16, up ? game::kStepUp : game::kStepDown);
    y = FloatAdd(y, R32(speed));
    k = static_cast<i32>(static_cast<u32>(k) - 1);
  } while (k > 0);
  u32 sv = R32(speed);
  if (FloatAbove(sv, kZero)) {
    if (FloatAbove(sv, a)) {
      do {
        const u32 next = FloatSub(sv, a);
        const bool stuck = next == sv;
        sv = next;
        W32(speed, sv);
        y = FloatAdd(y, sv);
        if (stuck) break;
      } while (FloatAbove(sv, a));
    }
  } else {
    const u32 minus_a = generated::FloatNeg(a);
    if (FloatAbove(minus_a, sv)) {
      do {
        const u32 next = FloatAdd(a, sv);
        const bool stuck = next == sv;
        sv = next;
        y = FloatAdd(y, sv);
        if (stuck) break;
      } while (FloatAbove(minus_a, sv));
      W32(speed, sv);
    }
  }
  while (FloatAbove(y, R32(kYawHigh))) {
    const u32 next = FloatSub(y, R32(kYawHighStep));
    if (next == y) break;
    y = next;
  }
  while (FloatAbove(R32(kYawLow), y)) {
    const u32 next = FloatAdd(R32(kYawLowStep), y);
    if (next == y) break;
    y = next;
  }
  c.fpr[0] = y;
}

// The turn towards the opponent's bearing turned by f12.
void F_001317B8(lifted::Context& c) {
  const u32 offset = c.fpr[12];
  const u32 r = R32(game::kCurrentRecord), own = R32(game::kDriven);
  Frame frame(c, 16);
  const u32 t =
      FloatCall(c, game::kTurnOffset + 8, game::kWrappedSum, {R32(own + kYaw), FloatAdd(offset, R32(r + 256))});
  c.fpr[12] = t;
  frame.Leave();
  lifted::TailCall(c, game::kTurnTowards);
}

// Aiming: the turn towards the opponent, then L2 or R2 while the pitch a press would still
// cause falls short of the remaining elevation error.
void F_001317E8(lifted::Context& c) {
  Frame frame(c, 32);
  W32(frame.Sp() + 16, c.fpr[20]);
  c.fpr[20] = kZero;
  c.fpr[12] = kZero;
  CallFrom(c, game::kAim + 8, game::kTurnOffset);
  const u32 r = R32(game::kCurrentRecord), own = R32(game::kDriven);
  const u32 e = FloatCall(c, game::kAim + 16, game::kDiff, {R32(r + 240), R32(own + kPitch)});
  const u32 rate = R32(R32(game::kDriven) + 0x40);
  const u32 step = R32(game::kAccel), decay = R32(game::kDecel), cap = R32(game::kLimit);
  if (FloatValue(e) >= 0.0f) {
    if (!FloatAbove(generated::FloatNeg(step), rate)) {
      u32 f = FloatAdd(step, rate);
      if (FloatAbove(f, cap)) f = cap;
      const i32 d = static_cast<i32>(generated::IntFromFloat(FloatDiv(f, decay)));
      const u32 a = FloatMul(FloatFromInt(static_cast<u32>(d) + 1), f);
      const u32 l = FloatSub(a, FloatMul(FloatFromInt(Triangle(d)), decay));
      const u32 rec = R32(game::kCurrentRecord);
      if (FloatAbove(R32(rec + 260), l)) W32(rec + pr2::kButtons, R32(rec + pr2::kButtons) | kL2);
    }
  } else if (!FloatAbove(rate, step)) {
    u32 u = FloatSub(rate, step);
    if (FloatAbove(generated::FloatNeg(cap), u)) u = generated::FloatNeg(cap);
    const i32 d = static_cast<i32>(generated::IntFromFloat(FloatDiv(generated::FloatNeg(u), decay)));
    const u32 a = FloatMul(FloatFromInt(static_cast<u32>(d) + 1), u);
    const u32 l = FloatAdd(a, FloatMul(FloatFromInt(Triangle(d)), decay));
    const u32 rec = R32(game::kCurrentRecord);
    if (FloatAbove(l, R32(rec + 260))) W32(rec + pr2::kButtons, R32(rec + pr2::kButtons) | kR2);
  }
  c.fpr[20] = R32(frame.Sp() + 16);
}

// f0 = the own machine's pitch after s0 frames of the raising (f12 >= 0) or lowering input.
void F_001319F0(lifted::Context& c) {
  const u32 direction = c.fpr[12];
  i32 k = SLo(c, lifted::kS0);
  Frame frame(c, 80);
  const u32 rate = frame.Sp();
  const u32 own = R32(game::kDriven);
  W32(rate, R32(own + 0x40));
  u32 p = R32(own + kPitch);
  const bool lower = FloatValue(direction) < 0.0f;
  for (;;) {
    Set(c, kA0, rate);
    if (lower) {
      c.fpr[12] = generated::FloatNeg(R32(game::kAccel));
      c.fpr[13] = generated::FloatNeg(R32(game::kLimit));
      CallFrom(c, game::kPitchAfter + 8, game::kStepDown);
      p = FloatAdd(p, R32(rate));
      const u32 limit = generated::FloatNeg(R32(game::kAimPitchHigh));
      if (FloatAbove(limit, p)) {
        p = limit;
        break;
      }
    } else {
      c.fpr[12] = R32(game::kAccel);
      c.fpr[13] = R32(game::kLimit);
      CallFrom(c, game::kPitchAfter + 16, game::kStepUp);
      p = FloatAdd(p, R32(rate));
      if (FloatAbove(p, R32(game::kAimPitchHigh))) {
        p = R32(game::kAimPitchHigh);
        break;
      }
    }
    k = static_cast<i32>(static_cast<u32>(k) - 1);
    if (k <= 0) break;
  }
  c.fpr[0] = p;
}

// v0 = the frames of full pitch input that carry the pitch offset f12 to zero or past it. A
// pass that leaves the offset as it was (no rate and no step) ends the count there.
void F_00131AE0(lifted::Context& c) {
  u32 x = c.fpr[12];
  Frame frame(c, 80);
  const u32 rate = frame.Sp();
  W32(rate, R32(R32(game::kDriven) + 0x40));
  const u64 d = ToDouble(c, game::kFramesToCover + 8, x);
  const bool below = static_cast<i32>(DoubleCall(c, game::kFramesToCover + 16, game::kCompare, d, 0)) < 0;
  u32 count = 0;
  while (below ? FloatValue(x) < 0.0f : FloatValue(x) > 0.0f) {
    Set(c, kA0, rate);
    c.fpr[12] = below ? R32(game::kAccel) : generated::FloatNeg(R32(game::kAccel));
    c.fpr[13] = below ? R32(game::kLimit) : generated::FloatNeg(R32(game::kLimit));
    CallFrom(c, below ? game::kFramesToCover + 24 : game::kFramesToCover + 32, below ? game::kStepUp : game::kStepDown);
    const u32 next = FloatAdd(x, R32(rate));
    ++count;
    if (next == x) break;
    x = next;
  }
  Set(c, kV0, count);
}

// ============================================================================================
// Action choice and climb check
// ============================================================================================

namespace {
constexpr u32 kActions[] = {0x001310c8, 0x00131100, 0x00131290, 0x00131338};
constexpr u32 kYawLimitAhead = 0x0043d858, kYawLimitBehind = 0x0043d85c;
constexpr u32 kMinusFifty = 0xc2480000;
}  // namespace

// The action choice for the behaviour slot a0 (a1: bit 0 the second height reference, bit 1 no
// raises of the energy reserve): the climb reply, then the best-rated of the four actions.
void F_00131BF0(lifted::Context& c) {
  const u32 slot = Lo(c, kA0), flags = Lo(c, kA1);
  auto rec = [] { return R32(game::kCurrentRecord); };
  auto own = [] { return R32(game::kDriven); };
  const u32 e = own() + 2224 + 128 * R8(own() + kSelectedSlot);
  if ((R16(own() + 16) & 4) != 0 || RS16(own() + 234) > 0) return;
  Frame frame(c, 128);
  CallSites site(game::kActionChoice + 8);
  const u32 climb_site = site.Next(), reply_site = site.Next(), sides_site = site.Next();
  const u32 energy_site = site.Next(), height_site = site.Next();
  u32 w0 = R32(slot + 28), w1 = R32(slot + 32), w2 = R32(slot + 36), w3 = R32(slot + 40);
  CallFrom(c, climb_site, game::kClimbCheck);
  if (Lo(c, kV0) != 0 && RS32(own() + 8) > (RS32(own() + 2884) >> 1)) {
    CallArgs(c, reply_site, game::kBoost, {R32(own() + 8), 10});
  }
  const i32 step = static_cast<i32>(10u * R32(own() + 2892));
  i32 reserve = RS32(own() + 2880) >> 1;
  if ((flags & 2) == 0) {
    if (FloatAbove(R32(rec() + 204), R32(rec() + 10248))) reserve += step;
    u32 y = R32(rec() + 264), limit;
    if (FloatValue(y) >= 0.0f) {
      limit = R32(kYawLimitAhead);
    } else {
      limit = R32(kYawLimitBehind);
      y = generated::FloatNeg(y);
    }
    if (FloatAbove(limit, y)) reserve += step;
    if (RS32(own() + 8) < step) reserve += 2 * step;
    if (R8(own() + 1953) < 6) reserve += step;
    if (R16(e + 24) != 0 && (R16(e + 44) & 0x20) != 0) reserve += static_cast<i32>(2 * R16(e + 28));
    if (RS32(own() + 2880) < reserve) reserve = RS32(own() + 2880);
  }
  const u32 mode = R8(own() + 1952), state = R16(own() + kState);
  if (mode == 0 || mode == 3) {
    if (state == 5 || state == 8) reserve -= 2 * step;
  } else {
    w1 = kZero;
    if (state == 8) reserve -= 2 * step;
  }
  if ((R32(rec() + pr2::kButtons) & 0x40) != 0) w3 = kZero;
  if (R16(own() + 20) != 0) w3 = kZero;
  c.fpr[12] = kMinusFifty;
  CallArgs(c, sides_site, game::kSides, {own() + kPosition, R32(game::kStageData) + 368});
  if (Lo(c, kV0) != 0) w3 = kZero;
  const u32 energy = FloatCall(c, energy_site, game::kRising,
                               {FloatFromInt(R32(own() + 8)), FloatFromInt(static_cast<u32>(reserve)),
                                FloatFromInt(R32(own() + 2884))});
  const u32 height_ref = (flags & 1) != 0 ? R32(rec() + 72) : R32(rec() + 68);
  const u32 ratings = frame.Sp();
  W32(ratings, FloatMul(w0, R32(rec() + 272)));
  W32(ratings + 4, FloatMul(FloatMul(w1, R32(rec() + 276)), energy));
  const u32 height = FloatCall(c, height_site, game::kRising,
                               {generated::FloatNeg(R32(rec() + 228)), height_ref, FloatMul(kQuarter, height_ref)});
  W32(ratings + 8, FloatMul(FloatMul(FloatMul(w2, R32(rec() + 280)), energy), height));
  W32(ratings + 12, FloatMul(FloatMul(w3, R32(rec() + 284)), energy));
  u32 best = kZero, k = 0;
  for (u32 i = 0; i < 4; ++i) {
    if (FloatAbove(R32(ratings + 4 * i), best)) {
      best = R32(ratings + 4 * i);
      k = i;
    }
  }
  const u32 action_site = site.Next() + 8 * k;
  CallFrom(c, action_site, kActions[k]);
}

// v0 = 1 when the own machine's present y speed would carry it past its height +172.
void F_00131F80(lifted::Context& c) {
  const u32 own = R32(game::kDriven);
  if ((R16(own + 14) & 1) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, lifted::kV1, 0x400000);
  c.fpr[0] = kZero;
  const u32 v = R32(own + 148);
  if (!FloatAbove(v, kZero) || (R64(own + 1952) & 0x400000) != 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 d = R32(own + 2976);
  const u32 q = FloatDiv(v, d);
  const u32 room = FloatSub(R32(own + 172), R32(own + 84));
  const i32 n = static_cast<i32>(generated::IntFromFloat(q));
  const u32 t = Triangle(n);
  const u32 travel = FloatSub(FloatMul(FloatFromInt(static_cast<u32>(n)), v), FloatMul(FloatFromInt(t), d));
  Set(c, lifted::kV1, (n & 1) != 0 ? 0x400000u : static_cast<u32>(n >> 1));
  Set(c, kV0, FloatAbove(travel, room) ? 1 : 0);
  c.fpr[0] = travel;
  c.fpr[1] = room;
}

// ============================================================================================
// Tactic and switch slot set-up, the switch routines and the head-on switch rule
// ============================================================================================

namespace {
constexpr u32 kTacticInstallers = 0x003c3840, kSwitchRoutines = 0x003c3850;
constexpr u32 kTuning = 7232, kTacticWork = 9840, kL3 = 0x0002, kItem = 71;
constexpr u32 k100 = 0x42c80000, kFifty = 0x42480000;
constexpr u32 kFacingTolerance = 0x004339f8, kProbeOffset = 0x0043d89c;

void PressL3() {
  const u32 r = R32(game::kCurrentRecord);
  W32(r + pr2::kButtons, R32(r + pr2::kButtons) | kL3);
}

// The part switch that presses once, 61 frames after it was installed.
void SwitchOnceLate(lifted::Context& c) {
  const u32 s = Lo(c, kA0), state = Lo(c, kA1);
  const u32 phase = R16(s);
  if (phase != 0) {
    Set(c, kV0, phase);
    return;
  }
  if (RS32(s + 4) < 61) {
    Set(c, kV0, 1);
    return;
  }
  if (R8(state) == 0) PressL3();
  const u32 next = R16(s) + 1;
  W16(s, next);
  Set(c, kV0, next);
}

// |the float f| as a double below the facing tolerance, through the guest's double routines: four
// calls at first, first + 8, ... first + 24.
bool FacingWithin(lifted::Context& c, u32 first, u32 f) {
  const u32 convert = first, sign = first + 8, negate = first + 16, compare = first + 24;
  u64 d = ToDouble(c, convert, f);
  if (CompareDoubles(c, sign, d, 0) < 0) d = DoubleCall(c, negate, game::kDoubleSub, 0, d);
  return CompareDoubles(c, compare, d, R64(kFacingTolerance)) < 0;
}
}  // namespace

// The tactic slot of the record a0 from the part record a1 and the parameter block a2.
void F_00134290(lifted::Context& c) {
  const u32 r = Lo(c, kA0), part = Lo(c, kA1), block = Lo(c, lifted::kA2);
  Frame frame(c, 16);
  CallArgs(c, game::kTacticSetup + 8, game::kFill, {r + pr2::kTactic, 0, 144});
  const u32 m = R32(game::kDriven);
  const u32 slot = r + pr2::kTactic;
  if (part != 0 && R8(part + 128) < 3) {
    const u32 k = R8(part + 128);
    W8(slot, k);
    CallArgs(c, game::kTacticSetup + 16, R32(kTacticInstallers + 4 * k), {slot, block + kTuning, r + kTacticWork});
    return;
  }
  const u32 t = R8(R32(m + 0x770) + 136);
  if (t == 2) {
    W8(slot, 0);
    CallArgs(c, game::kTacticSetup + 24, R32(kTacticInstallers), {slot, block + kTuning, r + kTacticWork});
    return;
  }
  W8(slot, 3);
  Set(c, kV0, 3);
  Set(c, lifted::kV1, t);
}

// The danger tactic's work block a2 from the tuning bytes a1, then the tactic installed.
void F_00134208(lifted::Context& c) {
  const u32 t = Lo(c, kA1), w = Lo(c, lifted::kA2);
  if (R16(t + 32) == 0) {
    W8(t + 32, 40);
    W8(t + 33, 20);
    W8(t + 34, 30);
  }
  W32(w + 4, FloatDiv(FloatFromInt(R8(t + 32)), k100));
  W32(w + 8, FloatDiv(FloatFromInt(R8(t + 33)), k100));
  W32(w, 0);
  W32(w + 12, R8(t + 34));
  PutArgs(c, {R32(game::kCurrentRecord), game::kDangerTactic});
  lifted::TailCall(c, game::kInstallTactic);
}

// The switch routine a1 installed in the record a0, its phase and frames from 0.
void F_001343E8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  W32(r + 9928, Lo(c, kA1));
  W16(r + 9920, 0);
  W32(r + 9924, 0);
}

// Does nothing.
void F_00134588(lifted::Context& c) {}

// Presses L3 once, 61 frames after it was installed, when the part is off.
void F_00134590(lifted::Context& c) { SwitchOnceLate(c); }

// The part switch that keeps the part's state equal to the wish.
void F_001345E0(lifted::Context& c) {
  const u32 state = Lo(c, kA1);
  Frame frame(c, 16);
  CallFrom(c, game::kWatchPart + 8, game::kPartWish);
  const u32 wish = Lo(c, kV0), b = R8(state);
  if ((wish != 0) != (b != 0)) {
    PressL3();
    Set(c, kV0, R32(R32(game::kCurrentRecord) + pr2::kButtons));
  } else {
    Set(c, kV0, b);
  }
}

// v0 = 1 when the part should be on, from the opponent's equipment and the own stock.
void F_00134630(lifted::Context& c) {
  const u32 o = R32(game::kOpponent);
  auto result = [&c](u32 v0, u32 v1) {
    Set(c, kV0, v0);
    Set(c, lifted::kV1, v1);
  };
  if (R8(o + 0xb30) == 0) return result(1, o);
  u32 a = 0, b = 0;
  for (u32 i = 0; i < R8(o + 0xb30); ++i) {
    const u32 e = o + 0x8b0 + 128 * i;
    if (R32(e) == kItem) {
      a += R16(e + 24);
    } else if (R8(e + 4) == 1) {
      b += R16(e + 24);
    }
  }
  if (a == 0) return result(1, o);
  const u32 w = R32(game::kDriven);
  if (b == 0) return result(1, w);
  if (R16(w + 0xac8) >= 2 * a) return result(1, w);
  const u32 sel = R8(o + 0x1c);
  result(R32(o + 0x8b0 + 128 * sel) == kItem ? 1 : 0, o + 128 * sel);
}

// The same routine as F_00134590 at another address.
void F_001346E8(lifted::Context& c) { SwitchOnceLate(c); }

// First look at the opponent's equipment: the part watcher when it carries item 71, else the
// late switch, installed in this routine's place.
void F_00134738(lifted::Context& c) {
  const u32 o = R32(game::kOpponent), n = R8(o + 0xb30);
  Frame frame(c, 16);
  for (u32 i = 0; i < n; ++i) {
    if (R32(o + 0x8b0 + 128 * i) == kItem) {
      CallArgs(c, game::kFirstLook + 8, game::kInstallSwitch, {R32(game::kCurrentRecord), game::kWatchPart});
      return;
    }
  }
  CallArgs(c, game::kFirstLook + 16, game::kInstallSwitch, {R32(game::kCurrentRecord), game::kLatePart});
}

// The switch slot of the record a0 from the part record a1.
void F_001347B0(lifted::Context& c) {
  const u32 r = Lo(c, kA0), part = Lo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kSwitchSetup + 8, game::kFill, {r + pr2::kSwitch, 0, 12});
  if (part == 0 || R8(part + 128) >= 5) return;
  const u32 k = R8(part + 128);
  PutArgs(c, {r, R32(kSwitchRoutines + 4 * k)});
  frame.Leave();
  lifted::TailCall(c, game::kInstallSwitch);
}

// L3 when the machines face each other, the opponent is in state 11 or 13 and the stage leaves
// room ahead.
void F_001343F8(lifted::Context& c) {
  const u32 state = R16(R32(game::kOpponent) + 0x0c);
  if (state != 13 && state != 11) return;
  Frame frame(c, 32);
  CallSites site(game::kHeadOn + 8);
  if (!FacingWithin(c, site.At(0), R32(R32(game::kCurrentRecord) + 0x100))) return;
  if (!FacingWithin(c, site.At(4), R32(R32(game::kCurrentRecord) + 0x108))) return;
  const u32 probe_site = site.At(8), sin_site = site.At(9), cos_site = site.At(10), sides_site = site.At(11);
  if (!FloatAbove(FloatCall(c, probe_site, game::kRelativeProbe, {R32(kProbeOffset)}), kFifty)) return;
  const u32 point = frame.Sp();
  const u32 s = FloatCall(c, sin_site, game::kSine, {R32(R32(game::kDriven) + kYaw)});
  u32 w = R32(game::kDriven);
  W32(point, FloatAdd(R32(w + 0x50), FloatMul(kFifty, s)));
  W32(point + 4, R32(w + 0x54));
  const u32 c2 = FloatCall(c, cos_site, game::kCos, {R32(w + kYaw)});
  w = R32(game::kDriven);
  W32(point + 8, FloatAdd(R32(w + 0x58), FloatMul(kFifty, c2)));
  W32(point + 12, kOne);
  c.fpr[12] = kMinusFifty;
  CallArgs(c, sides_site, game::kSides, {point, R32(game::kStageData) + 368});
  if (Lo(c, kV0) != 0) return;
  PressL3();
}

// ============================================================================================
// The tactic slot, the engagement tactic, the cone test and the danger tactic
// ============================================================================================

namespace {
constexpr u32 kHalfTurn = 0x0043d88c, kConeHeadingOffset = 0x0043d898;
constexpr u32 kDangerLow = 0x0043d890, kDangerHigh = 0x0043d894;
constexpr u32 kYawDivisor = 0x004339f0;
constexpr u32 kTwenty = 0x41a00000, kTwelve = 0x41400000;
constexpr u64 kDoubleOne = 0x3ff0000000000000ull;
constexpr u32 kCircleQueue = 0x27b2, kCircle = 0x2000, kCircleUp = 0x2010, kCircleCross = 0x6000;

void Press(u32 r, u32 bits) { W32(r + pr2::kButtons, R32(r + pr2::kButtons) | bits); }
u32 DegreesToRadians(u32 degrees) { return FloatDiv(FloatMul(R32(kHalfTurn), FloatFromInt(degrees)), k180); }

// v0 of the opponent window test with the four limits.
u32 Window(lifted::Context& c, u32 site, u32 dy, u32 least, u32 greatest, u32 bearing) {
  c.fpr[12] = dy;
  c.fpr[13] = least;
  c.fpr[14] = greatest;
  c.fpr[15] = bearing;
  CallFrom(c, site, game::kWindowTest);
  return Lo(c, kV0);
}
// The CIRCLE queue idle: v0 of the pending test is 0.
bool CircleIdle(lifted::Context& c, u32 site, u32 r) {
  CallArgs(c, site, game::kPendingTest, {r + kCircleQueue});
  return Lo(c, kV0) == 0;
}
}  // namespace

// The routine a1 installed in the tactic slot of the record a0, its phase and frames from 0.
void F_00133A30(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  W32(r + 0x26b0, Lo(c, kA1));
  W16(r + 0x2632, 0);
  W32(r + 0x2634, 0);
}

// The engagement tactic's slot routine (slot a0).
void F_00133A40(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites site(game::kEngage + 8);
  const u32 near_site = site.Next(), near_pending = site.Next(), far_site = site.Next(), far_pending = site.Next();
  if (R8(R32(game::kDriven) + 0xb32) == 0) {
    if (Window(c, near_site, R32(s + 0x20), kZero, R32(s + 0x1c), R32(s + 0x18)) == 0) {
      W32(s + 0x08, 0);
    } else {
      const u32 n = R32(s + 0x08) + 1;
      W32(s + 0x08, n);
      if (static_cast<i32>(n) > RS32(s + 0x10)) {
        const u32 r = R32(game::kCurrentRecord);
        if (!FloatAbove(R32(s + 0x14), R32(r + 0xd0)) && CircleIdle(c, near_pending, r)) {
          Press(r, kCircleUp);
          W32(s + 0x08, 0);
        }
      }
    }
  }
  const u32 own = R32(game::kDriven);
  const bool flagged = (R64(own + kModeByte) & 0x4000000) != 0 && (R16(own + 0x0e) & 1) == 0;
  if (!flagged && R8(own + 0xb32) != 1) return;
  if (R16(own + kState) == 11) {
    Press(R32(game::kCurrentRecord), kCross);
    return;
  }
  if (Window(c, far_site, R32(s + 0x38), R32(s + 0x30), R32(s + 0x34), R32(s + 0x2c)) == 0) {
    W32(s + 0x0c, 0);
    return;
  }
  const u32 n = R32(s + 0x0c) + 1;
  W32(s + 0x0c, n);
  if (!(static_cast<i32>(n) > RS32(s + 0x24))) return;
  const u32 r = R32(game::kCurrentRecord);
  if (FloatAbove(R32(r + 0xd0), R32(s + 0x28)) && CircleIdle(c, far_pending, r)) {
    Press(r, kCircleCross);
    W32(s + 0x0c, 0);
  }
}

// CROSS while the own machine is in state 11.
void F_00133BB0(lifted::Context& c) {
  const u32 own = R32(game::kDriven), r = R32(game::kCurrentRecord);
  if (R16(own + kState) == 11) Press(r, kCross);
}

// v0 = 1 when the seen opponent lies inside the window: sight, |dy| < f12, f13 <= d <= f14,
// |bearing| < f15.
void F_00133BD8(lifted::Context& c) {
  const u32 dy_limit = c.fpr[12], least = c.fpr[13], greatest = c.fpr[14], bearing_limit = c.fpr[15];
  const u32 r = R32(game::kCurrentRecord);
  if (R32(r + 0x280c) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallSites site(game::kWindowTest + 8);
  const u32 dy_abs = site.Next();
  site.Next();
  site.Next();
  const u32 dy_widen = site.Next(), dy_compare = site.Next();
  const u32 bearing_abs = site.Next();
  site.Next();
  site.Next();
  const u32 bearing_widen = site.Next(), bearing_compare = site.Next();
  const u64 dy = AbsDouble(c, dy_abs, R32(r + 0xe4));
  if (CompareDoubles(c, dy_compare, dy, ToDouble(c, dy_widen, dy_limit)) >= 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 d = R32(R32(game::kCurrentRecord) + 0xd4);
  if (FloatAbove(least, d) || FloatAbove(d, greatest)) {
    Set(c, kV0, 0);
    return;
  }
  const u64 b = AbsDouble(c, bearing_abs, R32(R32(game::kCurrentRecord) + 0x100));
  Set(c, kV0, CompareDoubles(c, bearing_compare, b, ToDouble(c, bearing_widen, bearing_limit)) < 0 ? 1 : 0);
}

// The engagement tactic's installer: slot a0, tuning bytes a1 (defaults written when byte +0
// is 0).
void F_00133D00(lifted::Context& c) {
  const u32 s = Lo(c, kA0), t = Lo(c, kA1);
  Frame frame(c, 16);
  if (R8(t) == 0) {
    W8(t + 1, 10);
    W8(t + 2, 0);
    W8(t + 3, 25);
    W16(t + 4, 50);
    W16(t + 6, 5);
    W8(t + 17, 10);
    W8(t + 18, 0);
    W8(t + 19, 20);
    W16(t + 20, 3);
    W16(t + 22, 40);
    W16(t + 24, 300);
  }
  W32(s + 0x08, 0);
  W32(s + 0x0c, 0);
  W32(s + 0x10, R8(t + 2));
  W32(s + 0x14, FloatDiv(FloatFromInt(R8(t + 1)), k100));
  W32(s + 0x18, DegreesToRadians(R8(t + 3)));
  W32(s + 0x1c, FloatFromInt(static_cast<u32>(RS16(t + 4))));
  W32(s + 0x20, FloatFromInt(static_cast<u32>(RS16(t + 6))));
  W32(s + 0x24, R8(t + 18));
  W32(s + 0x28, FloatDiv(FloatFromInt(R8(t + 17)), k100));
  W32(s + 0x2c, DegreesToRadians(R8(t + 19)));
  W32(s + 0x30, FloatFromInt(static_cast<u32>(RS16(t + 22))));
  W32(s + 0x34, FloatFromInt(static_cast<u32>(RS16(t + 24))));
  W32(s + 0x38, FloatFromInt(static_cast<u32>(RS16(t + 20))));
  CallArgs(c, game::kInstaller + 8, game::kInstallTactic, {R32(game::kCurrentRecord), game::kEngage});
}

// The engagement routine installed again, its parameters left as they are.
void F_00133E60(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kReinstall + 8, game::kInstallTactic, {R32(game::kCurrentRecord), game::kEngage});
}

// The danger tactic's slot routine (work block a1): CIRCLE by the danger of the moment and the
// energy.
void F_00133E70(lifted::Context& c) {
  const u32 w = Lo(c, kA1);
  if (R8(R32(game::kDriven) + 0xb32) != 2) return;
  Frame frame(c, 16);
  CallArgs(c, game::kDangerTactic + 8, game::kObjectInCone, {R32(R32(game::kCurrentRecord) + 0x3028)});
  const u32 a = c.fpr[0];
  CallFrom(c, game::kDangerTactic + 16, game::kOpponentThreat);
  const u32 b = c.fpr[0];
  const u32 danger = FloatMul(FloatAdd(a, b), kHalf);
  const u32 r = R32(game::kCurrentRecord), own = R32(game::kDriven);
  bool press;
  if (R8(own + 0x19) == 1) {
    const u32 n = R32(w) + 1;
    W32(w, n);
    if (!FloatAbove(R32(r + 0xd0), R32(w + 8))) {
      press = true;
    } else if (static_cast<i32>(n) < RS32(w + 12)) {
      press = false;
    } else {
      press = FloatAbove(R32(kDangerLow), danger);
    }
  } else {
    W32(w, 0);
    press = FloatAbove(R32(r + 0xd0), R32(w + 4)) && FloatAtLeast(danger, R32(kDangerHigh));
  }
  if (press && CircleIdle(c, game::kDangerTactic + 24, r)) Press(R32(game::kCurrentRecord), kCircle);
}

// v0 = 1 when the point a0 lies inside the own machine's cone widened by f12 (vertical) and
// f13 (horizontal).
void F_00133F78(lifted::Context& c) {
  const u32 p = Lo(c, kA0), x = c.fpr[12], y = c.fpr[13];
  Frame frame(c, 48);
  CallSites site(game::kConeTest + 8);
  const u32 v = frame.Sp(), e = v + 16;
  const u32 sub_site = site.Next(), angles_site = site.Next(), wrap_site = site.Next();
  const u32 e_abs = site.Next();
  site.Next();
  site.Next();
  const u32 e_widen = site.Next(), e_compare = site.Next();
  const u32 h_abs = site.Next();
  site.Next();
  site.Next();
  const u32 h_widen = site.Next(), h_compare = site.Next();
  u32 own = R32(game::kDriven);
  CallArgs(c, sub_site, game::kVectorSub, {v, p, own + kPosition});
  own = R32(game::kDriven);
  W32(v + 4, FloatAdd(R32(v + 4), FloatMul(kHalf, R32(own + 0xc30))));
  CallArgs(c, angles_site, game::kAngles, {e, v});
  own = R32(game::kDriven);
  const u32 h =
      FloatCall(c, wrap_site, game::kWrappedSum, {R32(e + 4), FloatSub(R32(kConeHeadingOffset), R32(own + kYaw))});
  W32(e + 4, h);
  const u64 elevation = AbsDouble(c, e_abs, R32(e));
  own = R32(game::kDriven);
  const u64 vertical = ToDouble(c, e_widen, FloatAdd(x, R32(own + 0x87c)));
  if (CompareDoubles(c, e_compare, elevation, vertical) > 0) {
    Set(c, kV0, 0);
    return;
  }
  const u64 heading = AbsDouble(c, h_abs, h);
  own = R32(game::kDriven);
  const u64 horizontal = ToDouble(c, h_widen, FloatAdd(y, R32(own + 0x880)));
  Set(c, kV0, CompareDoubles(c, h_compare, heading, horizontal) <= 0 ? 1 : 0);
}

// f0 = 1.0 when the listed model a0 lies inside the own machine's widened cone, else 0.0.
void F_001340D0(lifted::Context& c) {
  const u32 entry = Lo(c, kA0);
  if (entry == 0) {
    c.fpr[0] = kZero;
    return;
  }
  Frame frame(c, 16);
  c.fpr[12] = kTwenty;
  c.fpr[13] = kTwenty;
  CallArgs(c, game::kObjectInCone + 8, game::kConeTest, {entry + 0x80});
  c.fpr[0] = Lo(c, kV0) != 0 ? kOne : kZero;
}

// f0 = the opponent's threat: near, facing the pilot and inside the widened cone.
void F_00134110(lifted::Context& c) {
  const u32 opp = R32(game::kOpponent);
  Frame frame(c, 16);
  CallSites site(game::kOpponentThreat + 8);
  const u32 cone_site = site.Next(), ramp_site = site.Next(), m_site = site.Next();
  const u32 a_abs = site.Next();
  site.Next();
  site.Next();
  const u32 div_site = site.Next(), sub_site = site.Next(), mul_site = site.Next(), back_site = site.Next();
  c.fpr[12] = kTwenty;
  c.fpr[13] = kTwenty;
  CallArgs(c, cone_site, game::kConeTest, {opp + kPosition});
  if (Lo(c, kV0) == 0 || R8(opp + 0xb32) != 0) {
    c.fpr[0] = kZero;
    return;
  }
  const u32 r = R32(game::kCurrentRecord);
  const u32 m = FloatCall(c, ramp_site, game::kFalling, {R32(r + 0xd4), kTwelve, kThree});
  const u64 big_m = ToDouble(c, m_site, m);
  const u64 a = AbsDouble(c, a_abs, R32(R32(game::kCurrentRecord) + 0x108));
  const u64 q = DoubleCall(c, div_site, game::kDiv, a, R64(kYawDivisor));
  const u64 rest = DoubleCall(c, sub_site, game::kDoubleSub, kDoubleOne, q);
  const u64 t = DoubleCall(c, mul_site, game::kDoubleMul, big_m, rest);
  SetDouble(c, kA0, t);
  CallFrom(c, back_site, game::kToFloat);
}

// ============================================================================================
// Evasion step
// ============================================================================================

namespace {
constexpr u32 kConeLimit = 0x004339c0, kSideOffsetUp = 0x0043d86c, kSideHigh = 0x0043d870, kSideHighStep = 0x0043d874;
constexpr u32 kSideOffsetDown = 0x0043d878, kSideLow = 0x0043d87c, kSideLowStep = 0x0043d880;
constexpr u32 kEvadeEnergy = 0x0043d884;
constexpr u32 kFifteen = 0x41700000;
constexpr u32 kThreat = 12328, kLastThreat = 12332, kEvasionState = 12344;
}  // namespace

// The evasion step: a draw against the evasion chance for each new threat object, then a
// side-step across its approach while it comes at the machine.
void F_00132D68(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites site(game::kEvasion + 8);
  const u32 rand_site = site.Next(), chance_site = site.Next(), draw_site = site.Next(), scale_site = site.Next();
  const u32 draw_compare = site.Next(), motion_site = site.Next(), elevation_site = site.Next();
  const u32 bearing_site = site.Next(), distance_site = site.Next(), line_site = site.Next();
  const u32 dh_site = site.Next(), dv_site = site.Next();
  const u32 dh_abs = site.Next();
  site.Next();
  site.Next();
  const u32 dh_compare = site.Next();
  const u32 dv_abs = site.Next();
  site.Next();
  site.Next();
  const u32 dv_compare = site.Next(), probe_site = site.Next(), steer_site = site.Next();
  auto rec = [] { return R32(game::kCurrentRecord); };
  auto own = [] { return R32(game::kDriven); };
  const u32 t = R32(rec() + kThreat), last = R32(rec() + kLastThreat);
  if (!(last != 0 && last == t)) {
    W32(rec() + kLastThreat, t);
    if (t == 0) {
      W8(rec() + kEvasionState, 0);
    } else {
      const u32 r = RandomDraw(c, rand_site);
      const u64 a = ToDouble(c, chance_site, R32(rec() + 60));
      const u64 b = ToDouble(c, draw_site, FloatFromInt(r & 0xffff));
      const u64 p = DoubleCall(c, scale_site, game::kDoubleMul, b, kDoubleFraction);
      W8(rec() + kEvasionState, CompareDoubles(c, draw_compare, a, p) >= 0 ? 1 : 0);
    }
  }
  if (R8(rec() + kEvasionState) == 0) return;
  const u32 a1 = FloatCall(c, motion_site, game::kHeading, {R32(t + 0x60), R32(t + 0x68)});
  const u32 mx = R32(t + 0x60), mz = R32(t + 0x68);
  const u32 h = FloatSqrt(FloatAdd(FloatMul(mx, mx), FloatMul(mz, mz)));
  const u32 a2 = FloatCall(c, elevation_site, game::kHeading, {R32(t + 0x64), generated::FloatNeg(h)});
  const u32 a3 = FloatCall(c, bearing_site, game::kHeading,
                           {FloatSub(R32(own() + 0x50), R32(t + 0x80)), FloatSub(R32(own() + 0x58), R32(t + 0x88))});
  const u32 d = FloatCall(c, distance_site, game::kPlanar,
                          {FloatSub(R32(own() + 0x50), R32(t + 0x80)), FloatSub(R32(own() + 0x58), R32(t + 0x88))});
  const u32 a5 =
      FloatCall(c, line_site, game::kHeading, {FloatSub(R32(own() + 0x54), R32(t + 0x84)), generated::FloatNeg(d)});
  const u32 dh = FloatCall(c, dh_site, game::kDiff, {a3, a1});
  const u32 dv = FloatCall(c, dv_site, game::kDiff, {a5, a2});
  if (CompareDoubles(c, dh_compare, AbsDouble(c, dh_abs, dh), R64(kConeLimit)) >= 0) return;
  if (CompareDoubles(c, dv_compare, AbsDouble(c, dv_abs, dv), R64(kConeLimit)) >= 0) return;
  u32 g;
  if (FloatAbove(dh, kZero)) {
    g = FloatAdd(a3, R32(kSideOffsetUp));
    if (FloatAbove(g, R32(kSideHigh))) g = FloatSub(g, R32(kSideHighStep));
  } else {
    g = FloatSub(a3, R32(kSideOffsetDown));
    if (FloatAbove(R32(kSideLow), g)) g = FloatAdd(R32(kSideLowStep), g);
  }
  if (R8(rec() + kEvasionState) == 1) {
    const u32 room = FloatCall(c, probe_site, game::kFreeRoomProbe, {g});
    if (FloatAbove(kFifteen, room)) {
      W8(rec() + kEvasionState, 0);
      return;
    }
    W8(rec() + kEvasionState, 2);
  }
  c.fpr[12] = g;
  CallFrom(c, steer_site, game::kSteer);
  if (FloatAbove(R32(rec() + 208), R32(kEvadeEnergy))) W32(rec() + pr2::kButtons, R32(rec() + pr2::kButtons) | kCross);
}

// ============================================================================================
// Behaviour set-up from the pilot parameter block (per-instruction form)
// ============================================================================================

namespace {
constexpr u32 kClassCases = 0x00133780, kClassZero = 0x00133798;  // class 1, 2, 3 cases 8 bytes apart, then 0
constexpr u32 k300 = 0x43960000;

bool SetupNamed(u32 t) {
  return t == game::kBehaviourSetup || (t >= kClassCases && t <= kClassZero && (t - kClassCases) % 8 == 0);
}
}  // namespace

// The behaviour slots, weapon records and personality values of the current record from the
// parameter block a0. The weapon records' class comes through the game's table at 0x4339d0 of
// case addresses inside this routine.
void F_001336E0(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 48);
  CallSites site(game::kBehaviourSetup + 8);
  const u32 slot_site = site.Next(), weapon_site = site.Next();
  auto rec = [] { return R32(game::kCurrentRecord); };
  auto own = [] { return R32(game::kDriven); };
  StretchEntry entry;
  // A table word inside the entry stretch enters it there and runs its step again from the
  // top (the frame already made is kept).
  for (bool restart = true; restart;) {
    restart = false;
    entry.Charge(c, game::kBehaviourSetup, kClassCases);
    W32(rec() + 80, p);
    for (u32 i = 0; i < 32; ++i) {
      if (i != 0) lifted::LoopHead(c, game::kBehaviourSetup);
      CallArgs(c, slot_site, game::kSlotSetup, {rec() + pr::kSlots + pr::kSlotSize * i, p + 64 * i});
    }
    if (R8(own() + 0xb30) == 0) {
      entry.Charge(c, kClassZero, game::kRampTravelSum);
      break;
    }
    bool first_pass = true;
    i32 i = 0;
    do {
      const u32 k = R8(own() + 0x8b6 + 128 * static_cast<u32>(i));
      u32 at = kClassZero;
      if (k < 7) {
        const u32 target = R32(game::kClassTable + 4 * k);
        if (!entry.Jump(target, game::kBehaviourSetup, game::kRampTravelSum, SetupNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
      }
      if (at == game::kBehaviourSetup) {
        restart = true;
        break;
      }
      u32 weapon_class = 0;
      if (at != kClassZero) {
        entry.Charge(c, at, at + 8);
        weapon_class = (at - kClassCases) / 8 + 1;
      }
      if (first_pass) {
        entry.Charge(c, kClassZero, game::kRampTravelSum);
        first_pass = false;
      } else {
        entry.From(kClassZero, game::kRampTravelSum);
        lifted::LoopHead(c, kClassZero);
      }
      CallArgs(c, weapon_site, game::kWeaponSetup,
               {rec() + pr::kWeapons + pr::kWeaponSize * static_cast<u32>(i), p + 2048 + 1280 * weapon_class,
                own() + 0x8b0 + 128 * static_cast<u32>(i)});
      ++i;
    } while (i < static_cast<i32>(R8(own() + 0xb30)));
  }
  W32(rec() + 56, k300);
  W32(rec() + 52, FloatDiv(FloatFromInt(R8(p + 7172)), k100));
  const u32 chance = R8(p + 7173);
  W32(rec() + 60, chance < 100 ? FloatDiv(FloatFromInt(chance), k100) : kOne);
  const i32 raw = RS16(p + 7176);
  const i32 v = -(raw < 0 ? -raw : raw);
  const u32 f = FloatFromInt(static_cast<u32>(v));
  W32(rec() + 68, f);
  u32 g = FloatAdd(f, f);
  if (FloatValue(g) >= 0.0f) g = generated::FloatNeg(g);
  W32(rec() + 72, g);
  W16(rec() + 76, R16(p + 7168));
  W16(rec() + 78, R16(p + 7170));
  for (u32 j = 0; j < 4; ++j) {
    W32(rec() + 36 + 4 * j, 0);
    const u32 q = FloatDiv(FloatFromInt(R8(p + 7180 + j)), k100);
    W32(rec() + 272 + 4 * j, q);
    W32(rec() + 20 + 4 * j, q);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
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
    {0x00130E00, F_00130E00, nullptr, 288},
    {0x00130F20, F_00130F20, nullptr, 40},
    {0x00130F48, F_00130F48, nullptr, 280},
    {0x00131060, F_00131060, nullptr, 104},
    {0x001310C8, F_001310C8, nullptr, 56},
    {0x00131100, F_00131100, nullptr, 120},
    {0x00131178, F_00131178, nullptr, 96},
    {0x001311D8, F_001311D8, nullptr, 184},
    {0x00131290, F_00131290, nullptr, 168},
    {0x00131338, F_00131338, nullptr, 56},
    {0x00131370, F_00131370, nullptr, 496},
    {0x00131560, F_00131560, nullptr, 144},
    {0x001315F0, F_001315F0, nullptr, 456},
    {0x001317B8, F_001317B8, nullptr, 48},
    {0x001317E8, F_001317E8, nullptr, 520},
    {0x001319F0, F_001319F0, nullptr, 240},
    {0x00131AE0, F_00131AE0, nullptr, 272},
    {0x00131BF0, F_00131BF0, nullptr, 912},
    {0x00131F80, F_00131F80, nullptr, 232},
    {0x00132068, F_00132068, nullptr, 664},
    {0x00132300, F_00132300, nullptr, 584},
    {0x00132548, F_00132548, nullptr, 96},
    {0x001325A8, F_001325A8, nullptr, 216},
    {0x00132680, F_00132680, nullptr, 568},
    {0x001328B8, F_001328B8, nullptr, 968},
    {0x00132C80, F_00132C80, nullptr, 224},
    {0x00132D60, F_00132D60, nullptr, 8},
    {0x00132D68, F_00132D68, nullptr, 800},
    {0x00133088, F_00133088, nullptr, 216},
    {0x00133160, F_00133160, nullptr, 112},
    {0x001331D0, F_001331D0, nullptr, 352},
    {0x00133460, F_00133460, nullptr, 392},
    {0x00133330, F_00133330, nullptr, 304},
    {0x001335E8, F_001335E8, nullptr, 136},
    {0x00133670, F_00133670, nullptr, 112},
    {0x001336E0, F_001336E0, nullptr, 560},
    {0x00133910, F_00133910, nullptr, 168},
    {0x001339B8, F_001339B8, nullptr, 120},
    {0x00133A30, F_00133A30, nullptr, 16},
    {0x00133A40, F_00133A40, nullptr, 368},
    {0x00133BB0, F_00133BB0, nullptr, 40},
    {0x00133BD8, F_00133BD8, nullptr, 296},
    {0x00133D00, F_00133D00, nullptr, 352},
    {0x00133E60, F_00133E60, nullptr, 16},
    {0x00133E70, F_00133E70, nullptr, 264},
    {0x00133F78, F_00133F78, nullptr, 344},
    {0x001340D0, F_001340D0, nullptr, 64},
    {0x00134110, F_00134110, nullptr, 248},
    {0x00134208, F_00134208, nullptr, 136},
    {0x00134290, F_00134290, nullptr, 216},
    {0x00134368, F_00134368, nullptr, 128},
    {0x001343E8, F_001343E8, nullptr, 16},
    {0x001343F8, F_001343F8, nullptr, 400},
    {0x00134588, F_00134588, nullptr, 8},
    {0x00134590, F_00134590, nullptr, 80},
    {0x001345E0, F_001345E0, nullptr, 80},
    {0x00134630, F_00134630, nullptr, 184},
    {0x001346E8, F_001346E8, nullptr, 80},
    {0x00134738, F_00134738, nullptr, 120},
    {0x001347B0, F_001347B0, nullptr, 128},
    {0x00134830, F_00134830, nullptr, 416},
    {0x001349D0, F_001349D0, nullptr, 104},
    {0x00134A38, F_00134A38, nullptr, 40},
    {0x00134A60, F_00134A60, nullptr, 32},
    {0x00134A80, F_00134A80, nullptr, 32},
    {0x00134AA0, F_00134AA0, nullptr, 8},
    {0x00134AA8, F_00134AA8, nullptr, 88},
    {0x00134B00, F_00134B00, nullptr, 280},
    {0x00134C18, F_00134C18, nullptr, 104},
    {0x00134C80, F_00134C80, nullptr, 72},
    {0x00134CC8, F_00134CC8, nullptr, 32},
    {0x00134CE8, F_00134CE8, nullptr, 120},
};
// clang-format on
