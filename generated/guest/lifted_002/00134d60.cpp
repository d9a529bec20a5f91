// The machine AI's behaviours and equipment use (guest 0x134d60-0x1389f7), translated: the
// movement test; the stage-box weight, the side mask without margin and the centre-return
// update; the flanking, offset-point, held-movement and distance-keeping updates with their
// weights and parameter set-up; the membership-product weights; the aim-only and pursuit
// updates; the close assault; the charge, climb, target-circling and reference-point approach
// behaviours; the small constant, target and reference-point routines; the fuzzy resource
// conditions; the behaviour list entries built from their descriptors and choices with the kind
// table's routine words; the range weight, the use-timing test and the chance test the use
// routines share; the lock-on, counted and aimed use kinds with the aimed fire test, and the
// five further use kinds; the equipment-use set-up of a slot with its use-kind classification
// and the setters that install a use kind's use and weight routines.//
// How these functions are written:
//  - A routine that calls lowers sp by the frame the game's code gives it (the stage box 96, the
//    flanking and offset-point updates 80, the centre return 48) and by 48 for the approach and 64
//    for the circling update, whose frames are not known; a local vector handed to a callee lies at
//    the new sp. Where the game's code does so, f20 is set to the partial product (or kept angle)
//    across a call and comes back as it was.
//  - Where a routine ends in a tail call (the aim-only and aim steps, the pursuit, held-movement
//    and climb updates, the circling update without a target, the charge init's last print, a table
//    word outside a per-instruction routine), it gives its frame back and jumps; every other last
//    call is an ordinary call followed by the return.
//  - The movement test takes the inline EE square root, which never gives NaN, so the library
//    square root named as its fall-back is never called. The reference-point approach makes its
//    distance ramp call (f12 = +212, f13 = +10248, f14 = +10248 x 0.25) before the action
//    routine, as the game's code does; its result is not used.
//  - Doubles only through the guest's soft-double routines. The numbers the routines use as
//    immediates (0.0, 0.125, 0.25, 0.5, 0.75, 1.0, -1.0, 2.0, 3.0, 5.0, -5.0, 10.0, -10.0, 15.0,
//    20.0, 30.0, 40.0, 50.0, 60.0, 100.0, 120.0, 150.0, 180.0, 200.0, 210.0 and the double 2^-16)
//    are written in the code; every other constant and table is read from guest data at each use.
//  - The stage-box weight 0x134dc8 is of the per-instruction form: it continues at a word of the
//    game's table at 0x433a00. The entry and its eight blocks (0x134edc, 0x134efc, 0x134f24,
//    0x134f54 for the sides low x, high x, low z, high z; 0x134f88, 0x134fc4, 0x135000, 0x13503c
//    for the corners) cut it into stretches, each charged one unit per instruction on arrival:
//    the entry stretch (the copies, the shrink, the mask and the early returns) in full on every
//    call, a block from where it is entered to the next block. A word inside the entry stretch
//    runs the whole step again on the frame already made; a word outside the routine is a tail
//    call with the frame given back. The entry stretch's four copies are read as straight code
//    (sites +8 to +32, then the mask at +40); the blocks' ramp calls follow as sites +48 to +72
//    (the four sides) and +80 to +136 (two for each corner, the x ramp first).
//  - The chance test (one random number, compared in double precision) is written out in each
//    use routine; its five calls take five consecutive sites. The absolute value in double
//    precision of the charge behaviour takes three (conversion, compare, subtraction).
//  - No loop head of these routines is known, so no loop of the plain routines charges the budget.
//  - The classification 0x138950 is of the per-instruction form: it continues at a word of the
//    game's item-id table at 0x433b40. Its named addresses cut it into stretches, each charged one
//    unit per instruction at its own address on arrival: the entry stretch 0x138950-0x138988 on
//    every call, the five return pairs at 0x13898c, 0x138994, 0x13899c, 0x1389a4 and 0x1389ac
//    (kinds 4 to 8; an item id outside the table's range leaves through the kind-8 pair), and
//    the sub-class stretch 0x1389b4-0x1389f4, which classes other than 3 run. A table word inside
//    a stretch enters it there: inside the entry stretch the classification runs again from the
//    top, inside a pair it returns that pair's kind, inside the sub-class stretch it classifies
//    by the sub-class; a word outside the routine is a tail call.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kZero = 0, kThreeQuarters = 0x3f400000, kOne = 0x3f800000, kTwo = 0x40000000, k100 = 0x42c80000;

constexpr u32 kCondition1 = 0x003c79a0, kCondition2 = 0x003c79a4;
constexpr u32 kReachLimit = 0x0043d9a0;

// byte / 100.0 in EE single precision.
u32 Hundredths(u32 b) { return FloatDiv(FloatFromInt(b), k100); }

}  // namespace

// ============================================================================================
// Shared pieces: the records, ramps and the chance test
// ============================================================================================

namespace {

constexpr u32 kHalf = 0x3f000000, k10 = 0x41200000, k40 = 0x42200000, k50 = 0x42480000, k60 = 0x42700000;
constexpr u32 k150 = 0x43160000, k210 = 0x43520000;

u32 Record() { return R32(game::kCurrentRecord); }
u32 Driven() { return R32(game::kDriven); }
u32 Opponent() { return R32(game::kOpponent); }

// f0 of the ramp (or closeness) routine fn called with f12 = x, f13 = centre, f14 = w.
u32 Membership(Context& c, u32 site, u32 fn, u32 x, u32 centre, u32 w) {
  c.fpr[12] = x;
  c.fpr[13] = centre;
  c.fpr[14] = w;
  CallFrom(c, site, fn);
  return c.fpr[0];
}

// The chance test of the float chance p: one pseudo-random number n & 0xffff, passed when
// p > n / 65536 in double precision. Its five calls stand at first, first + 8, ... first + 32.
bool ChanceTest(Context& c, u32 first, u32 p) {
  c.fpr[12] = p;
  CallFrom(c, first, game::kToDouble);
  const u64 d1 = c.gpr[kV0];
  const u32 n = RandomDraw(c, first + 8) & 0xffff;
  c.fpr[12] = FloatFromInt(n);
  CallFrom(c, first + 16, game::kToDouble);
  c.gpr[kA0] = c.gpr[kV0];
  c.gpr[kA1] = 0x3ef0000000000000ull;
  CallFrom(c, first + 24, game::kDoubleMul);
  c.gpr[kA0] = d1;
  c.gpr[kA1] = c.gpr[kV0];
  CallFrom(c, first + 32, game::kCompare);
  return V0(c) > 0;
}

}  // namespace

// ============================================================================================
// Weights by membership products
// ============================================================================================

// f0 = 0.0 inside the window of sight, lateral values and distance, else the falling ramp of the
// energy fraction with the work area a1's centre +8 and half-width +12.
void F_001358F8(lifted::Context& c) {
  constexpr u32 kE = 0x001358f8;
  const u32 p = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 a = Record();
  if (R32(a + 10252) != 0 && InsideBand(R32(a + 268), R32(p), R32(p)) &&
      InsideBand(R32(a + 264), R32(p + 4), R32(p + 4)) && FloatAbove(R32(a + 10248), R32(a + 204))) {
    c.fpr[0] = kZero;
    return;
  }
  Membership(c, kE + 8, game::kFalling, R32(Record() + 208), R32(p + 8), R32(p + 12));
}

namespace {

// The equipment factor: the falling ramp of the selected equipment's amount across c +- c with
// c = [scale] * its maximum.
u32 AmountFactor(Context& c, u32 site, u32 scale) {
  const u32 m = Driven();
  const u32 e = m + 2224 + 128 * R8(m + 28);
  const u32 n = R16(e + 24), most = R16(e + 26);
  const u32 centre = FloatMul(R32(scale), FloatFromInt(most));
  return Membership(c, site, game::kFalling, FloatFromInt(n), centre, centre);
}

// The gates that skip the equipment factor.
bool AmountSkipped(u32 entry) {
  const u32 o = Opponent();
  return R32(entry + 228) != 0 || (R16(o + 16) & 0x0004) != 0 || RS16(o + 234) >= 1;
}

u32 HeightDifference() {
  const u32 o = Opponent();
  return FloatSub(R32(o + 172), R32(o + 84));
}

}  // namespace

// f0 = rising ramp of the energy fraction, times the equipment factor unless a gate skips it.
void F_001359E0(lifted::Context& c) {
  constexpr u32 kE = 0x001359e0;
  const u32 entry = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 f20 = c.fpr[20];
  const u32 s1 = Membership(c, kE + 8, game::kRising, R32(Record() + 208), kHalf, R32(0x0043d8d8));
  if (AmountSkipped(entry)) {
    c.fpr[0] = s1;
    return;
  }
  c.fpr[20] = s1;
  const u32 s2 = AmountFactor(c, kE + 16, 0x0043d8dc);
  c.fpr[20] = f20;
  c.fpr[0] = FloatMul(s1, s2);
}

// f0 = rising ramp of the energy fraction times falling ramp of the opponent's height
// difference, times the equipment factor unless a gate skips it.
void F_00135A90(lifted::Context& c) {
  constexpr u32 kE = 0x00135a90;
  const u32 entry = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 f20 = c.fpr[20];
  const u32 s1 = Membership(c, kE + 8, game::kRising, R32(Record() + 208), kHalf, R32(0x0043d8e0));
  c.fpr[20] = s1;
  const u32 s2 = Membership(c, kE + 16, game::kFalling, HeightDifference(), k10, k40);
  const u32 p = FloatMul(s1, s2);
  if (AmountSkipped(entry)) {
    c.fpr[20] = f20;
    c.fpr[0] = p;
    return;
  }
  c.fpr[20] = p;
  const u32 s3 = AmountFactor(c, kE + 24, 0x0043d8e4);
  c.fpr[20] = f20;
  c.fpr[0] = FloatMul(p, s3);
}

// f0 = rising ramp of the height difference times rising ramp of the energy fraction times
// falling ramp of the distance (150.0 +- 60.0).
void F_00135C10(lifted::Context& c) {
  constexpr u32 kE = 0x00135c10;
  Frame frame(c, 16);
  const u32 f20 = c.fpr[20];
  u32 p = Membership(c, kE + 8, game::kRising, HeightDifference(), k10, k10);
  c.fpr[20] = p;
  p = FloatMul(p, Membership(c, kE + 16, game::kRising, R32(Record() + 208), R32(0x0043d8e8), R32(0x0043d8ec)));
  c.fpr[20] = p;
  const u32 s3 = Membership(c, kE + 24, game::kFalling, R32(Record() + 212), k150, k60);
  c.fpr[20] = f20;
  c.fpr[0] = FloatMul(s3, p);
}

// f0 = rising ramp of the energy fraction times falling ramp of the distance (210.0 +- 60.0).
void F_00135C88(lifted::Context& c) {
  constexpr u32 kE = 0x00135c88;
  Frame frame(c, 16);
  const u32 f20 = c.fpr[20];
  const u32 s1 = Membership(c, kE + 8, game::kRising, R32(Record() + 208), R32(0x0043d8f0), R32(0x0043d8f4));
  c.fpr[20] = s1;
  const u32 s2 = Membership(c, kE + 16, game::kFalling, R32(Record() + 212), k210, k60);
  c.fpr[20] = f20;
  c.fpr[0] = FloatMul(s1, s2);
}

// ============================================================================================
// Aim-only and pursuit updates
// ============================================================================================

// The aim-only update: a jump to the aiming routine with every register as received.
void F_001359D8(lifted::Context& c) { lifted::TailCall(c, game::kAim); }

// The pursuit update of the entry a0: marks the frame, aims, steers toward the opponent,
// side-steps away from the first lateral value while the opponent holds a target inside the
// distance condition, and ends in the shared action routine in mode 0.
void F_00135B68(lifted::Context& c) {
  constexpr u32 kE = 0x00135b68;
  const u32 entry = Lo(c, kA0);
  const u64 s0 = c.gpr[lifted::kS0];
  {
    Frame frame(c, 16);
    c.gpr[lifted::kS0] = c.gpr[kA0];
    W64(Record() + 10208, R64(Record() + 10208) | 1);
    CallFrom(c, kE + 8, game::kAim);
    CallArgs(c, kE + 16, game::kMoveToPoint, {Opponent() + 80});
    const u32 a = Record(), o = Opponent();
    if (FloatAbove(R32(a + 10248), R32(a + 204)) && R32(o + 304) != 0) {
      const u32 pad = R32(a + 12) & ~0x0c00u;
      W32(a + 12, pad);
      W32(a + 12, pad + (FloatValue(R32(a + 264)) < 0.0f ? 0x0800 : 0x0400));
    }
    c.gpr[lifted::kS0] = s0;
    frame.Leave();
  }
  PutArgs(c, {entry, 0});
  lifted::TailCall(c, game::kActionChoice);
}

// ============================================================================================
// Range weight and use-timing test
// ============================================================================================

// f0 = the range weight of the EquipmentEntry a0 against the sensing step's distance: highest at
// 75 % of its reach value.
void F_00137368(lifted::Context& c) {
  constexpr u32 kE = 0x00137368;
  const u32 e = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x = FloatMul(R32(e + 32), kThreeQuarters);
  const u32 a = Membership(c, kE + 8, game::kFalling, R32(Record() + 204), x, k50);
  c.fpr[12] = a;
  CallFrom(c, kE + 16, game::kTowardHalf);
  const u32 b = c.fpr[0];
  const u32 r = Record();
  Set(c, kV0, r);
  Set(c, lifted::kAt, k100);
  const u32 cl = Membership(c, kE + 24, game::kCloseness, R32(r + 204), x, k100);
  c.fpr[12] = b;
  c.fpr[13] = cl;
  CallFrom(c, kE + 32, game::kFuzzyOr);
}

// v0 = 1 when the slot a0 with the params a1 may use now: by its hold counter, the sensing
// step's counter or the distance limit.
void F_001373E8(lifted::Context& c) {
  const u32 s = Lo(c, kA0), p = Lo(c, kA1);
  const u32 n = R16(s + 36);
  Set(c, kV1, n);
  if (n < R8(p + 1039)) {
    Set(c, kV0, 0);
    return;
  }
  if (R8(p + 1040) < n) {
    Set(c, kV0, 1);
    return;
  }
  const u32 r = Record();
  const u32 threshold = R8(p + 1041);
  Set(c, kV1, threshold);
  if (R16(r + 12346) >= threshold) {
    Set(c, kV0, 1);
    return;
  }
  c.fpr[0] = FloatFromInt(R16(p + 1042));
  c.fpr[1] = R32(r + 204);
  Set(c, kV0, FloatAtLeast(c.fpr[0], c.fpr[1]) ? 1 : 0);
}

// ============================================================================================
// Stage box weight and centre return
// ============================================================================================

namespace {

constexpr u32 k30 = 0x41f00000;
// The blocks the stage-box table's words serve, in address order: low x, high x, low z, high z,
// then the corners low x / low z, low x / high z, high x / low z, high x / high z. Block i
// runs to the start of block i + 1 (the last to the routine's end).
u32 BoxBlock(u32 i) {
  switch (i) {
    case 0: return 0x00134edc;
    case 1: return 0x00134efc;
    case 2: return 0x00134f24;
    case 3: return 0x00134f54;
    case 4: return 0x00134f88;
    case 5: return 0x00134fc4;
    case 6: return 0x00135000;
    case 7: return 0x0013503c;
    default: return game::kSidesNoMargin;
  }
}

bool BoxNamed(u32 a) {
  if (a == game::kBoxStart) return true;
  for (u32 i = 0; i < 8; ++i)
    if (a == BoxBlock(i)) return true;
  return false;
}

}  // namespace

// f0 = the stage-box weight of the driven machine: 0.0 inside the stage's inner box, rising to
// 2.0 toward the outer box on the side (or corner axis) it has strayed across.
void F_00134DC8(lifted::Context& c) {
  constexpr u32 kE = game::kBoxStart;
  Frame frame(c, 96);
  const u32 b = frame.Sp();
  const u32 f20 = c.fpr[20];
  CallSites site(kE + 8);
  const u32 copy_sites[] = {site.Next(), site.Next(), site.Next(), site.Next()};
  const u32 mask_site = site.Next();
  const u32 ramp_sites[] = {site.Next(), site.Next(), site.Next(), site.Next()};
  const u32 corner_sites[] = {site.Next(), site.Next(), site.Next(), site.Next(),
                              site.Next(), site.Next(), site.Next(), site.Next()};
  StretchEntry entry;
  u32 at = game::kBoxStart;
  for (;;) {
    if (at == game::kBoxStart) {
      entry.Charge(c, game::kBoxStart, BoxBlock(0));
      for (u32 k = 0; k < 4; ++k)
        CallArgs(c, copy_sites[k], game::kCopyQuadword, {b + 16 * k, R32(game::kStageData) + 368 + 16 * k});
      if (R16(Driven() + 12) == 16) {
        const u32 b1x = R32(b + 16), b0x = R32(b + 0), b1z = R32(b + 24), b0z = R32(b + 8);
        const u32 b3x = R32(b + 48), b2x = R32(b + 32), b3z = R32(b + 56), b2z = R32(b + 40);
        W32(b + 16, FloatAdd(b1x, k30));
        W32(b + 0, FloatSub(b0x, k30));
        W32(b + 24, FloatAdd(b1z, k30));
        W32(b + 8, FloatSub(b0z, k30));
        W32(b + 48, FloatAdd(b3x, k30));
        W32(b + 32, FloatSub(b2x, k30));
        W32(b + 56, FloatAdd(b3z, k30));
        W32(b + 40, FloatSub(b2z, k30));
      }
      c.fpr[20] = kZero;
      c.fpr[12] = kZero;
      CallArgs(c, mask_site, game::kSides, {Driven() + 80, b});
      const u32 mask = Lo(c, kV0);
      if (mask == 0) {
        c.fpr[0] = c.fpr[20];
        break;
      }
      if (mask > 10) break;
      const u32 target = R32(0x00433a00 + 4 * (mask - 1));
      if (!entry.Jump(target, game::kBoxStart, game::kSidesNoMargin, BoxNamed, at)) {
        c.fpr[20] = f20;
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    u32 block = 0;
    while (BoxBlock(block) != at) ++block;
    entry.Charge(c, at, BoxBlock(block + 1));
    const u32 m = Driven();
    const u32 px = R32(m + 80), pz = R32(m + 88);
    // The four side ramps: low x, high x, low z, high z.
    auto side = [&](u32 which, u32 call_site) {
      const u32 axis = which < 2 ? 0 : 8;
      const u32 coordinate = which < 2 ? px : pz;
      const u32 low = which % 2 == 0;
      const u32 edge = R32(b + (low ? 16 : 0) + axis), far = R32(b + (low ? 48 : 32) + axis);
      const u32 centre = FloatMul(FloatAdd(far, edge), kHalf);
      const u32 w = FloatSub(centre, low ? far : edge);
      return Membership(c, call_site, low ? game::kFalling : game::kRising, coordinate, centre, w);
    };
    u32 r;
    if (block < 4) {
      r = side(block, ramp_sites[block]);
    } else {
      // Corner regions: the axis beyond whose edge the machine lies further (z when equal).
      const bool high_x = block >= 6, high_z = block == 5 || block == 7;
      const u32 dz = high_z ? FloatSub(pz, R32(b + 8)) : FloatSub(R32(b + 24), pz);
      const u32 dx = high_x ? FloatSub(px, R32(b + 0)) : FloatSub(R32(b + 16), px);
      const u32 first = corner_sites[2 * (block - 4)], second = corner_sites[2 * (block - 4) + 1];
      r = FloatBelow(dz, dx) ? side(high_x ? 1 : 0, first) : side(high_z ? 3 : 2, second);
    }
    c.fpr[0] = FloatAdd(r, r);
    break;
  }
  c.fpr[20] = f20;
}

// The side mask of the point a0 against the rectangle a1 without a margin; f0 = z0, f1 = pz.
void F_00135088(lifted::Context& c) {
  const u32 pt = Lo(c, kA0), r = Lo(c, kA1);
  const u32 px = R32(pt), x1 = R32(r + 16), x0 = R32(r), pz = R32(pt + 8), z1 = R32(r + 24), z0 = R32(r + 8);
  u32 bits = 0;
  if (FloatAbove(x1, px)) bits += 1;
  if (FloatAbove(px, x0)) bits += 2;
  if (FloatAbove(z1, pz)) bits += 4;
  if (FloatAbove(pz, z0)) bits += 8;
  Set(c, kV0, bits);
  c.fpr[0] = z0;
  c.fpr[1] = pz;
}

// The centre-return update: aims, drives toward the middle of the stage's inner box and runs the
// shared action routine in mode 1.
void F_001350F0(lifted::Context& c) {
  const u32 entry = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 point = frame.Sp();
  CallFrom(c, game::kReturn + 8, game::kAim);
  const u32 st = R32(game::kStageData);
  for (u32 k = 0; k < 3; ++k)
    W32(point + 4 * k, FloatMul(FloatAdd(R32(st + 368 + 4 * k), R32(st + 384 + 4 * k)), kHalf));
  CallArgs(c, game::kReturn + 16, game::kMoveToPoint, {point});
  CallArgs(c, game::kReturn + 24, game::kActionChoice, {entry, 1});
}

// ============================================================================================
// Counted use kind
// ============================================================================================

// The counted kind's use routine: keeps the count window a3 of the slot a0, filters by the
// EquipmentEntry a2's item id and presses square with the slot's chance; v0 != 0 reports a use.
void F_00137790(lifted::Context& c) {
  const u32 slot = Lo(c, kA0), e = Lo(c, kA2), w = Lo(c, lifted::kA3);
  Frame frame(c, 16);
  const u32 f20 = c.fpr[20];
  CallSites site(game::kUse + 8);
  const u32 half_site = site.At(0);
  u32 p = R32(slot + 16);
  c.fpr[20] = p;
  auto done = [&](u32 v0) {
    c.fpr[20] = f20;
    Set(c, kV0, v0);
  };
  const u32 m = Driven();
  if (R32(m + 304) != 0 && (R16(m + 318) & 2) != 0) {
    W32(w + 12, R16(m + 250));
  } else {
    const u32 t = R32(w + 12);
    if (t != 0 || R32(w + 4) != 0) {
      W32(w + 4, t);
      W32(w + 12, 0);
    }
    const i32 limit = static_cast<i32>(R32(w + 4) - 1);
    W32(w + 8, limit < 1 ? 1 : static_cast<u32>(limit));
  }
  const i32 l = RS32(w + 12);
  if (RS32(w) < l) W32(w, static_cast<u32>(l));
  const u32 id = R32(e);
  if (id == 68 || id == 83) {
    const u32 fuel = R32(Driven() + 3496);
    c.fpr[0] = 0x43480000;
    c.fpr[1] = fuel;
    if (FloatValue(fuel) < 200.0f) {
      Set(c, kV1, id);
      done(id == 68 ? 83 : Record());
      return;
    }
  } else if (R32(Record() + 10252) == 0) {
    Set(c, kV1, 0);
    done(Record());
    return;
  }
  if (R16(Driven() + 252) != 0 && l < RS32(w + 8)) {
    const u32 mm = Driven();
    if (RS16(mm + 314) != 1 && R16(mm + 250) != R16(e + 24)) {
      done(0);
      return;
    }
    c.fpr[12] = FloatDiv(FloatFromInt(R16(mm + 250)), FloatFromInt(R8(e + 12)));
    CallFrom(c, half_site, game::kTowardHalf);
    const u32 f0 = FloatAdd(c.fpr[0], 0x3e800000);
    c.fpr[0] = f0;
    if ((R64(Opponent() + 1952) & 0x1000000) == 0) {
      done(0);
      return;
    }
    p = FloatMul(p, f0);
    c.fpr[20] = p;
    if (!ChanceTest(c, site.At(1), p)) {
      done(0);
      return;
    }
    W32(Record() + 12, R32(Record() + 12) | 0x8000);
    done(1);
    return;
  }
  if (!ChanceTest(c, site.At(6), p)) {
    done(0);
    return;
  }
  W32(Record() + 12, R32(Record() + 12) | 0x8000);
  if (RS32(w + 8) < RS32(w)) W32(w + 8, R32(w + 8) + 1);
  done(1);
}

// The counted kind's weight of the EquipmentEntry a1: 0.0 while either machine is held, else a
// ramp of the distance (falling over twice the range for item 71, rising 50 to 150 otherwise).
void F_001379E0(lifted::Context& c) {
  const u32 e = Lo(c, kA1);
  Frame frame(c, 16);
  if (RS16(Driven() + 3212) != 0 || RS16(Opponent() + 3220) != 0) {
    c.fpr[0] = kZero;
    return;
  }
  if (R32(e) == 71) {
    const u32 r = R32(e + 32);
    Membership(c, game::kWeight + 8, game::kFalling, R32(Record() + 204), r, r);
  } else {
    Membership(c, game::kWeight + 16, game::kRising, R32(Record() + 204), k100, k50);
  }
}

// The counted kind's setter: installs its routines and opens the slot's count window.
void F_00137A58(lifted::Context& c) {
  const u32 s = Lo(c, kA0), w = Lo(c, kA2);
  W32(s + 184, 0x00137790);
  W32(s + 188, 0x001379e0);
  const u32 e = R32(s + 180);
  W32(w, 0);
  W32(w + 4, 0);
  const u32 b = R8(e + 12);
  W32(w + 12, 0);
  W32(w + 8, b);
  Set(c, kV0, 1);
  Set(c, kV1, b);
}

// ============================================================================================
// Close assault
// ============================================================================================

// The close-assault update: marks the frame, aims, presses up or down and side-steps by the
// wanted yaw, side-steps under the opponent's lock-on, boosts to rise toward the opponent and
// presses circle at close range.
void F_00135CE0(lifted::Context& c) {
  constexpr u32 k5 = 0x40a00000;
  Frame frame(c, 16);
  W64(Record() + 10208, R64(Record() + 10208) | 2);
  CallFrom(c, game::kAssault + 8, game::kAim);
  auto pad = [] { return Record() + 12; };
  if (InsideBand(R32(Record() + 256), R32(0x0043d8f8), R32(0x0043d8fc))) {
    W32(pad(), R32(pad()) | 0x0010);
    const u32 y = R32(Record() + 256);
    if (InsideBand(y, R32(0x0043d900), R32(0x0043d904))) {
      if (FloatAbove(y, R32(0x0043d908))) {
        W32(pad(), (R32(pad()) & ~0x0c00u) | 0x0400);
      } else if (FloatAbove(R32(0x0043d90c), y)) {
        W32(pad(), (R32(pad()) & ~0x0c00u) | 0x0800);
      }
    }
  } else {
    W32(pad(), R32(pad()) | 0x0040);
  }
  {
    const u32 a = Record();
    if (FloatAbove(R32(a + 10248), R32(a + 204)) && R32(Opponent() + 304) != 0) {
      const u32 p = R32(a + 12) & ~0x0c00u;
      W32(a + 12, p);
      W32(a + 12, p + (FloatValue(R32(a + 264)) < 0.0f ? 0x0800 : 0x0400));
    }
  }
  const u32 m = Driven(), o = Opponent(), a = Record();
  const u32 w = R32(m + 148);
  const i32 energy = RS32(m + 8);
  const bool spare = static_cast<i32>(R32(m + 2916) << 1) < energy;
  if (FloatAbove(w, kZero)) {
    const u32 g = R32(m + 2976);
    const i32 n = static_cast<i32>(generated::IntFromFloat(FloatDiv(w, g)));
    if (FloatAbove(R32(o + 84), R32(a + 68)) && spare) {
      const u32 e = generated::FloatNeg(FloatAdd(FloatSub(R32(m + 84), R32(o + 84)), k10));
      const u32 un = static_cast<u32>(n);
      const u32 t = (un & 1) == 0 ? static_cast<u32>(n >> 1) * (un | 1)
                                  : static_cast<u32>(static_cast<i32>(un + 1) >> 1) * un;
      const u32 h = FloatSub(FloatMul(FloatFromInt(un), w), FloatMul(FloatFromInt(t), g));
      if (FloatAbove(h, e) && energy > (RS32(m + 2884) >> 1)) CallFrom(c, game::kAssault + 16, game::kBoost);
    }
  } else if (FloatBelow(R32(a + 204), k100) && FloatAbove(R32(m + 84), FloatSub(R32(o + 84), k10)) && spare) {
    CallFrom(c, game::kAssault + 24, game::kBoost);
  }
  const u32 m2 = Driven(), a2 = Record();
  if (RS32(m2 + 2916) < RS32(m2 + 8) && FloatBelow(R32(a2 + 204), k50) &&
      InsideBand(R32(a2 + 228), k5, k5) && InsideBand(R32(a2 + 256), R32(0x0043d910), R32(0x0043d914))) {
    W32(a2 + 12, R32(a2 + 12) | 0x2000);
  }
}

// ============================================================================================
// Small behaviour routines
// ============================================================================================

// The empty routine.
void F_00136658(lifted::Context& c) {}

// f0 = 1.0 while the record names a target object, else 0.0; v0 = the target word, v1 = the
// record.
void F_00136980(lifted::Context& c) {
  const u32 a = Record();
  const u32 t = R32(a + 12336);
  Set(c, kV0, t);
  Set(c, kV1, a);
  c.fpr[0] = t != 0 ? kOne : kZero;
}

// f0 = the base weight +280 times 1 - q, q the lateral value +264 over its divisor by sign;
// f1 = 1 - q, v0 = the record.
void F_00136C38(lifted::Context& c) {
  const u32 a = Record();
  const u32 x = R32(a + 264);
  const u32 q = FloatValue(x) >= 0.0f ? FloatDiv(x, R32(0x0043d934))
                                      : FloatDiv(generated::FloatNeg(x), R32(0x0043d938));
  c.fpr[1] = FloatSub(kOne, q);
  c.fpr[0] = FloatMul(R32(a + 280), c.fpr[1]);
  Set(c, kV0, a);
}

// f0 = the constant weight in guest data.
void F_00136E48(lifted::Context& c) { c.fpr[0] = R32(0x0043d950); }

// The aim step: a jump to the aiming routine with every register as received.
void F_00136E50(lifted::Context& c) { lifted::TailCall(c, game::kAim); }

// f0 = 0.0.
void F_00136E58(lifted::Context& c) { c.fpr[0] = kZero; }

// Moves toward the current reference point, through a local vector started from guest data.
void F_00136E68(lifted::Context& c) {
  constexpr u32 kE = 0x00136e68;
  Frame frame(c, 16);
  const u32 v = frame.Sp();
  W64(v, R64(0x00433ae0));
  W64(v + 8, R64(0x00433ae8));
  const u32 point = R32(Record() + 12320);
  W32(v, R32(point));
  W32(v + 4, R32(point + 4));
  W32(v + 8, R32(point + 8));
  CallArgs(c, kE + 8, game::kMoveToPoint, {v});
}

// ============================================================================================
// Lock-on and aim-window fire, the aimed fire test and the aimed use kind
// ============================================================================================

namespace {

constexpr u32 k180 = 0x43340000, k120 = 0x42f00000, kMinus10 = 0xc1200000;
constexpr u32 kTiming = 0x001373e8, kRangeWeight = 0x00137368;
constexpr u32 kStopMask = 0x4c50;

void PressSquare() { W32(Record() + 12, R32(Record() + 12) | 0x8000); }

// The use under a held lock-on of the slot s (params p): the use-timing test from timing_site,
// then the chance at +16 (its five calls from first_chance on); on a pass the hold +36 cleared
// and the press given; v0 = 1 on a press, else 0.
void LockOnUse(Context& c, u32 first_chance, u32 timing_site, u32 s, u32 p) {
  CallArgs(c, timing_site, kTiming, {s, p});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const bool pass = ChanceTest(c, first_chance, R32(s + 16));
  if (pass) {
    W16(s + 36, 0);
    PressSquare();
  }
  Set(c, kV0, pass ? 1 : 0);
}

// For an EquipmentEntry e whose byte +12 is 0, once the slot s's chance +20 is at most the float
// at limit: the aim windows +1037 and +1036 of the params p back at 25, the chance back at +16.
void ResetWindows(u32 s, u32 p, u32 e, u32 limit) {
  if (e != 0 && R8(e + 12) == 0 && FloatAtMost(R32(s + 20), R32(limit))) {
    W8(p + 1037, 25);
    W8(p + 1036, 25);
    W32(s + 20, R32(s + 16));
  }
}

// A 16-byte frame and a call of the range weight with a0 = the EquipmentEntry a1; its results
// are left as they are.
void RangeWeightOf(Context& c, u32 entry) {
  Frame frame(c, 16);
  CallArgs(c, entry + 8, kRangeWeight, {Lo(c, kA1)});
}

}  // namespace

// The setter that installs nothing: the weight word, then the use word, become 0.
void F_00137450(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  W32(s + 188, 0);
  W32(s + 184, 0);
  Set(c, kV0, 0);
}

// The lock-on and aim-window use routine of the slot a0 (params a1, EquipmentEntry a2): fires
// after a held lock-on, or while both aim offsets lie inside windows that narrow with distance;
// v0 = 1 on a press, the record's address beyond reach, else 0.
void F_00137460(lifted::Context& c) {
  const u32 s = Lo(c, kA0), p = Lo(c, kA1), e = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(game::kLockUse + 8);
  const u32 timing_site = site.At(0);
  if (FloatAbove(R32(Record() + 204), R32(e + 32))) {
    Set(c, kV0, Record());
    return;
  }
  if (R32(Record() + 10252) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 m = Driven();
  if (R32(m + 304) != 0 && (R16(m + 318) & 0x0002) != 0) {
    LockOnUse(c, site.At(1), timing_site, s, p);
    return;
  }
  ResetWindows(s, p, e, 0x0043d954);
  const u32 r = R32(e + 32);
  const u32 q = FloatDiv(FloatSub(r, R32(Record() + 204)), r);
  const u32 k = R32(0x0043d958);
  const u32 w1 = FloatMul(q, FloatDiv(FloatMul(k, FloatFromInt(R8(p + 1036))), k180));
  const u32 w2 = FloatMul(FloatDiv(FloatMul(k, FloatFromInt(R8(p + 1037))), k180), q);
  u32 chance = R32(s + 20);
  const u32 ramp_site = site.At(6);
  if (R32(e) == 75) {
    chance = FloatMul(Membership(c, ramp_site, game::kFalling, FloatFromInt(static_cast<u32>(RS16(Opponent() + 3212))),
                                 k120, k120),
                      chance);
  }
  const u32 a = Record();
  if (!InsideBand(R32(a + 260), w1, w1) || !InsideBand(R32(a + 256), w2, w2) || (R32(a + 16) & 0x8000) != 0) {
    Set(c, kV0, 0);
    return;
  }
  const bool pass = ChanceTest(c, site.At(7), chance);
  if (pass) PressSquare();
  Set(c, kV0, pass ? 1 : 0);
}

// The weight of the lock-on kind: the range weight of the EquipmentEntry a1.
void F_00137710(lifted::Context& c) { RangeWeightOf(c, 0x00137710); }

// The lock-on kind's setter: installs its use and weight routines; v0 = 0.
void F_00137770(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  W32(s + 184, 0x00137460);
  W32(s + 188, 0x00137710);
  Set(c, kV0, 0);
  Set(c, kV1, 0x00137710);
}

// The aimed kind's use routine without the set-up flag: fixed aim windows and a press without a
// chance roll, or in action state 14 a stop of the movement inputs.
void F_00137A90(lifted::Context& c) {
  const u32 s = Lo(c, kA0), p = Lo(c, kA1), e = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(game::kPlainAimed + 8);
  const u32 fire_site = site.Next(), stage14_site = site.Next(), random_site = site.Next(),
            double_site = site.Next(), mul_site = site.Next(), compare_site = site.Next(), stage_site = site.Next();
  auto stage_mask = [&](u32 call_site) {
    c.fpr[12] = kMinus10;
    CallArgs(c, call_site, game::kSides, {Driven() + 80, R32(game::kStageData) + 368});
    return Lo(c, kV0);
  };
  const u32 r = R32(e + 32);
  if (R16(Driven() + 12) == 14) {
    const u32 a = Record();
    if (R32(a + 10252) != 0 && FloatAbove(r, R32(a + 204)) &&
        InsideBand(R32(a + 256), R32(0x0043d95c), R32(0x0043d960)) &&
        InsideBand(R32(a + 260), R32(0x0043d964), R32(0x0043d968))) {
      W32(a + 12, R32(a + 12) & ~kStopMask);
      CallArgs(c, fire_site, game::kAimedFire, {s, p, e});
      return;
    }
    if (stage_mask(stage14_site) == 0) {
      c.fpr[12] = FloatFromInt(RandomDraw(c, random_site) & 0xffff);
      CallFrom(c, double_site, game::kToDouble);
      c.gpr[kA0] = c.gpr[kV0];
      c.gpr[kA1] = 0x3ef0000000000000ull;
      CallFrom(c, mul_site, game::kDoubleMul);
      c.gpr[kA0] = c.gpr[kV0];
      c.gpr[kA1] = R64(0x00433af0);
      CallFrom(c, compare_site, game::kCompare);
      if (V0(c) < 0) W32(Record() + 12, R32(Record() + 12) & ~kStopMask);
    }
    Set(c, kV0, 0);
    return;
  }
  if ((R32(Record() + 10208) & 1) != 0) {
    Set(c, kV0, 1);
    return;
  }
  if (FloatValue(R32(s + 16)) <= 0.0f || stage_mask(stage_site) != 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 a = Record();
  if (FloatAbove(r, R32(a + 204)) && R32(a + 10252) != 0 &&
      InsideBand(R32(a + 256), R32(0x0043d96c), R32(0x0043d970)) &&
      InsideBand(R32(a + 260), R32(0x0043d974), R32(0x0043d978)) && (R32(a + 16) & 0x8000) == 0) {
    PressSquare();
  }
  Set(c, kV0, 0);
}

// The aimed kind's weight: the range weight of the EquipmentEntry a1.
void F_00137D48(lifted::Context& c) { RangeWeightOf(c, 0x00137d48); }

// The aimed kind's use routine with the set-up flag: the aimed fire test while the opponent is
// in range.
void F_00137D68(lifted::Context& c) {
  Frame frame(c, 16);
  if (R32(Record() + 10252) == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (FloatAtLeast(R32(Lo(c, kA2) + 32), R32(Record() + 204))) {
    CallFrom(c, game::kFlagAimed + 8, game::kAimedFire);
    return;
  }
  Set(c, kV0, 0);
}

// The aimed fire test of the slot a0 (params a1, EquipmentEntry a2): after the use-timing test
// and the first chance while the driven machine holds a lock-on, else inside the aim windows
// scaled by the range left and with the second chance; v0 = 1 on a press.
void F_00137DB8(lifted::Context& c) {
  const u32 s = Lo(c, kA0), u = Lo(c, kA1), e = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(game::kAimedFire + 8);
  const u32 timing_site = site.At(0);
  const u32 m = Driven();
  if (R32(m + 304) != 0) {
    Set(c, kV0, R32(m + 304));
    Set(c, kV1, m);
    LockOnUse(c, site.At(1), timing_site, s, u);
    return;
  }
  ResetWindows(s, u, e, 0x0043d97c);
  const u32 b2 = R8(u + 1037), b1 = R8(u + 1036);
  const u32 k = R32(0x0043d980), r = R32(e + 32), d = R32(Record() + 204), y1 = R32(Record() + 260);
  const u32 g = FloatSub(r, d);
  const u32 t1 = FloatMul(FloatFromInt(b1), k);
  const u32 t2 = FloatMul(k, FloatFromInt(b2));
  const u32 z2 = FloatDiv(t2, k180);
  const u32 q = FloatDiv(g, r);
  const u32 z1 = FloatDiv(t1, k180);
  const u32 w2 = FloatMul(z2, q);
  const u32 w1 = FloatMul(q, z1);
  const u32 a = Record();
  if (!InsideBand(y1, w1, w1) || !InsideBand(R32(a + 256), w2, w2) || (R32(a + 16) & 0x8000) != 0) {
    Set(c, kV0, 0);
    return;
  }
  const bool pass = ChanceTest(c, site.At(6), R32(s + 20));
  if (pass) PressSquare();
  Set(c, kV0, pass ? 1 : 0);
}

// The aimed kind's weight with the set-up flag: the range weight of the EquipmentEntry a1.
void F_00137FE0(lifted::Context& c) { RangeWeightOf(c, 0x00137fe0); }

// The aimed kind's setter: the routine pair chosen by bit 17 of the driven machine's flags.
void F_00138000(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  const bool f = (R64(Driven() + 1952) & 0x20000) != 0;
  W32(s + 188, f ? 0x00137fe0 : 0x00137d48);
  const u32 use = f ? 0x00137d68 : 0x00137a90;
  W32(s + 184, use);
  Set(c, kV0, 1);
  Set(c, kV1, use);
}

// ============================================================================================
// Use and weight routines of the five further use kinds
// ============================================================================================

namespace {

constexpr u32 k15 = 0x41700000, k200 = 0x43480000, kThree = 0x40400000, kMinus5 = 0xc0a00000;

// The plain chance use: the chance test on S+16, a press when it passes; v0 = 1 on a press.
void ChanceUse(Context& c, u32 entry) {
  const u32 s = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites site(entry + 8);
  const bool pass = ChanceTest(c, site.At(0), R32(s + 16));
  if (pass) PressSquare();
  Set(c, kV0, pass ? 1 : 0);
}

}  // namespace

// The re-use gate: v0 = 1 at once while a1 is below the counter a0, else when the point a0 + 16
// lies more than f12 away from the driven machine (f0 = that distance).
void F_00138048(lifted::Context& c) {
  const u32 x = Lo(c, kA0);
  const u32 r = c.fpr[12];
  if (static_cast<i64>(c.gpr[kA1]) < static_cast<i64>(RS32(x))) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 32);
  const u32 v = frame.Sp();
  CallArgs(c, game::kReuseGate + 8, game::kVectorSub, {v, x + 16, Driven() + 80});
  const u32 vx = R32(v), vy = R32(v + 4), vz = R32(v + 8);
  c.fpr[12] = FloatAdd(FloatAdd(FloatMul(vx, vx), FloatMul(vy, vy)), FloatMul(vz, vz));
  CallFrom(c, game::kReuseGate + 16, game::kSqrt);
  Set(c, kV0, FloatAbove(c.fpr[0], r) ? 1 : 0);
}

// The gated chance use: counts frames in a3 (raised to 10000), passes the re-use gate and the
// chance test, presses and restarts the count.
void F_001380E8(lifted::Context& c) {
  constexpr u32 kE = 0x001380e8;
  const u32 s = Lo(c, kA0), w = Lo(c, lifted::kA3);
  Frame frame(c, 16);
  CallSites site(kE + 8);
  const u32 next = R32(w) + 1;
  W32(w, static_cast<i32>(next) < 10000 ? 10000 : next);
  c.fpr[12] = k15;
  CallArgs(c, site.At(0), game::kReuseGate, {w, 300});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (!ChanceTest(c, site.At(1), R32(s + 16))) {
    Set(c, kV0, 0);
    return;
  }
  PressSquare();
  W32(w, 0);
  Set(c, kV0, 1);
}

// The gated kind's weight: the range weight of the EquipmentEntry a1.
void F_001381B0(lifted::Context& c) { RangeWeightOf(c, 0x001381b0); }

// The plain chance use.
void F_00138210(lifted::Context& c) { ChanceUse(c, 0x00138210); }

// The plain kind's weight: the range weight of the EquipmentEntry a1.
void F_00138288(lifted::Context& c) { RangeWeightOf(c, 0x00138288); }

// The plain chance use under the second kind number.
void F_001382C8(lifted::Context& c) { ChanceUse(c, 0x001382c8); }

// The second plain kind's weight: the range weight of the EquipmentEntry a1.
void F_00138340(lifted::Context& c) { RangeWeightOf(c, 0x00138340); }

// The hold-window use: prints its debug line, then counts in S+36 the frames that move against
// the heading record with the yaw, distance and band inside their limits, and presses once the
// count or the sensing step's counter allow it.
void F_00138380(lifted::Context& c) {
  constexpr u32 kE = 0x00138380;
  const u32 s = Lo(c, kA0), p = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites site(kE + 8);
  c.fpr[12] = R32(Record() + 212);
  CallFrom(c, site.Next(), game::kToDouble);
  const u64 distance = c.gpr[kV0];
  c.fpr[12] = FloatDiv(FloatMul(R32(Record() + 256), k180), R32(0x0043d98c));
  CallFrom(c, site.Next(), game::kToDouble);
  const u64 yaw = c.gpr[kV0];
  c.fpr[12] = R32(Record() + 228);
  CallFrom(c, site.Next(), game::kToDouble);
  c.gpr[lifted::kA3] = c.gpr[kV0];
  c.gpr[kA1] = distance;
  c.gpr[kA2] = yaw;
  Set(c, kA0, 0x00433af8);
  Set(c, lifted::kT0, R16(s + 36));
  Set(c, lifted::kT1, R16(Record() + 12346));
  CallFrom(c, site.Next(), game::kPrintf);
  const u32 m = Driven();
  const u32 w = R32(m + 3140);
  const u32 dot = FloatAdd(FloatMul(R32(w + 96), R32(m + 144)), FloatMul(R32(w + 104), R32(m + 152)));
  if (FloatValue(dot) >= 0.0f) {
    Set(c, kV0, 0);
    return;
  }
  const u32 a = Record();
  const u32 y = R32(a + 256);
  const bool yaw_ok = FloatValue(y) >= 0.0f ? FloatAbove(y, R32(0x0043d990))
                                            : FloatAbove(generated::FloatNeg(y), R32(0x0043d994));
  const u32 v = R32(a + 228);
  if (!yaw_ok || !FloatAbove(FloatFromInt(R16(p + 1042)), R32(a + 212)) || !FloatAbove(v, kMinus5) ||
      !FloatAbove(k200, v)) {
    W16(s + 36, 0);
    Set(c, kV0, 0);
    return;
  }
  const u32 h = (R16(s + 36) + 1) & 0xffff;
  W16(s + 36, h);
  if (h < R8(p + 1039)) {
    Set(c, kV0, 0);
    return;
  }
  if (h >= R8(p + 1040) || R16(Record() + 12346) >= R8(p + 1041)) {
    PressSquare();
    Set(c, kV0, 1);
    return;
  }
  Set(c, kV0, 0);
}

// The hold-window kind's weight: the range weight of the EquipmentEntry a1.
void F_00138568(lifted::Context& c) { RangeWeightOf(c, 0x00138568); }

// The close-range chance use: within 30.0, the band value inside its limits and the yaw's size
// not below its limit, then the chance test.
void F_001385A8(lifted::Context& c) {
  constexpr u32 kE = 0x001385a8;
  const u32 a = Record();
  if (FloatAbove(R32(a + 212), k30)) {
    Set(c, kV0, 0);
    return;
  }
  const u32 v = R32(a + 228);
  if (FloatAbove(R32(0x0043d998), v) || FloatAbove(v, kThree)) {
    Set(c, kV0, 0);
    return;
  }
  u32 y = R32(a + 256);
  if (FloatValue(y) < 0.0f) y = generated::FloatNeg(y);
  if (FloatAbove(R32(0x0043d99c), y)) {
    Set(c, kV0, 0);
    return;
  }
  ChanceUse(c, kE);
}

// The close-range kind's weight: the range weight of the EquipmentEntry a1.
void F_001386A0(lifted::Context& c) { RangeWeightOf(c, 0x001386a0); }

// f0 = 1.0.
void F_001386E0(lifted::Context& c) { c.fpr[0] = kOne; }

// ============================================================================================
// Flanking, offset points, held movement and distance keeping
// ============================================================================================

namespace {

constexpr u32 kMinusOne = 0xbf800000;

// x and y of the target point in the local vector v: x at the record's distance +200 from the
// reference point's x along the sine given, y the reference point's own.
void PlaceTarget(u32 v, u32 point, u32 sine) {
  W32(v, FloatAdd(R32(point), FloatMul(sine, R32(Record() + 200))));
  W32(v + 4, R32(point + 4));
}

// f0 = the base weight at +280 times 1 - q, q the lateral value +264 over the divisor of its
// sign; f1 = 1 - q, v0 = the record.
void LateralFalloff(Context& c, u32 base, u32 plus, u32 minus) {
  const u32 a = Record();
  const u32 x = R32(a + 264);
  const u32 q = FloatValue(x) >= 0.0f ? FloatDiv(x, R32(plus)) : FloatDiv(generated::FloatNeg(x), R32(minus));
  c.fpr[1] = FloatSub(kOne, q);
  c.fpr[0] = FloatMul(base, c.fpr[1]);
  Set(c, kV0, a);
}

}  // namespace

// The flanking update: aims, keeps a side for 120 frames (flipping it, or taking it from the
// first lateral value once the record's count nears its limit), and steers toward the point at
// the record's distance from the reference point, turned by the side's angle offset.
void F_001351F0(lifted::Context& c) {
  constexpr u32 kE = 0x001351f0;
  const u32 entry = Lo(c, kA0), w = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 v = frame.Sp();
  const u32 f20 = c.fpr[20];
  const u32 h = R32(Record() + 264);
  CallFrom(c, kE + 8, game::kAim);
  const u32 phase = R8(entry + 2);
  if (phase == 0) {
    W32(w + 4, 120);
    W8(entry + 2, 1);
  } else if (phase != 1) {
    Set(c, kV0, 1);
    Set(c, kV1, phase);
    return;
  }
  const i32 n = static_cast<i32>(R32(w + 4) - 1);
  W32(w + 4, static_cast<u32>(n));
  if (n < 0) {
    W32(w + 4, 0);
    const u32 a = Record();
    if (static_cast<i32>(R16(a + 9934) + 10) < RS32(a + 10256)) {
      W32(w + 4, 120);
      W32(w, generated::FloatNeg(R32(w)));
    } else {
      W32(w, FloatValue(h) >= 0.0f ? kMinusOne : kOne);
    }
  }
  const u32 point = R32(Record() + 12320);
  c.fpr[12] = R32(point + 20);
  c.fpr[13] = FloatMul(R32(w), R32(0x0043d8ac));
  CallFrom(c, kE + 16, game::kWrappedSum);
  const u32 angle = c.fpr[0];
  c.fpr[20] = angle;
  c.fpr[12] = angle;
  CallFrom(c, kE + 24, game::kSine);
  PlaceTarget(v, point, c.fpr[0]);
  c.fpr[12] = angle;
  CallFrom(c, kE + 32, game::kCos);
  W32(v + 8, FloatAdd(R32(point + 8), FloatMul(c.fpr[0], R32(Record() + 200))));
  c.fpr[20] = f20;
  CallArgs(c, kE + 40, game::kMoveToPoint, {v});
  CallArgs(c, kE + 48, game::kActionChoice, {entry, 0});
}

// The offset-point update: aims, steers toward the point at the record's distance along the
// reference point's own angle, side-steps by the first lateral value while both lateral values
// are small inside the distance condition, and runs the action routine with its weight +36
// scaled by a falling ramp of the first lateral value.
void F_001353B8(lifted::Context& c) {
  constexpr u32 kE = 0x001353b8;
  const u32 entry = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 v = frame.Sp();
  CallFrom(c, kE + 8, game::kAim);
  const u32 point = R32(Record() + 12320);
  c.fpr[12] = R32(point + 20);
  CallFrom(c, kE + 16, game::kSine);
  PlaceTarget(v, point, c.fpr[0]);
  c.fpr[12] = R32(point + 20);
  CallFrom(c, kE + 24, game::kCos);
  W32(v + 8, FloatAdd(R32(point + 8), FloatMul(c.fpr[0], R32(Record() + 200))));
  CallArgs(c, kE + 32, game::kMoveToPoint, {v});
  const u32 a = Record();
  if (FloatAbove(R32(a + 10248), R32(a + 204))) {
    const u32 x = R32(a + 264);
    if (InsideBand(x, R32(0x0043d8b8), R32(0x0043d8bc)) && InsideBand(R32(a + 268), R32(0x0043d8c0), R32(0x0043d8c4))) {
      const u32 pad = R32(a + 12) & ~0x0c00u;
      W32(a + 12, pad);
      W32(a + 12, pad + (FloatValue(x) >= 0.0f ? 0x0400 : 0x0800));
    }
  }
  const u32 k = Membership(c, kE + 40, game::kFalling, R32(Record() + 264), R32(0x0043d8c8), R32(0x0043d8cc));
  const u32 weight = R32(entry + 36);
  W32(entry + 36, FloatMul(weight, k));
  CallArgs(c, kE + 48, game::kActionChoice, {entry, 0});
  W32(entry + 36, weight);
}

// The held-movement update: aims, marks the frame while +200 is at least +204, repeats the
// previous frame's movement and shoulder bits or, on one frame in 60 by the random generator,
// adds one new press, and ends in the action routine in mode 1.
void F_00135590(lifted::Context& c) {
  constexpr u32 kE = 0x00135590;
  const u32 entry = Lo(c, kA0);
  const u64 s0 = c.gpr[lifted::kS0];
  {
    Frame frame(c, 16);
    c.gpr[lifted::kS0] = c.gpr[kA0];
    CallFrom(c, kE + 8, game::kAim);
    if (FloatAtLeast(R32(Record() + 200), R32(Record() + 204)))
      W64(Record() + 10208, R64(Record() + 10208) | 1);
    const i32 r = SignedDraw(c, kE + 16);
    const i32 q = r % 60;
    c.lo = S32(static_cast<u32>(r / 60));
    c.hi = S32(static_cast<u32>(q));
    const u32 a = Record();
    if (q != 0) {
      W32(a + 12, (R32(a + 12) & ~0x0c50u) | (R32(a + 16) & 0x0c50u));
    } else if (FloatAbove(R32(a + 200), R32(a + 212))) {
      W32(a + 12, R32(a + 12) | 0x0040);
    } else {
      W32(a + 12, R32(a + 12) | (FloatValue(R32(a + 264)) < 0.0f ? 0x0400 : 0x0800));
    }
    c.gpr[lifted::kS0] = s0;
    frame.Leave();
  }
  PutArgs(c, {entry, 1});
  lifted::TailCall(c, game::kActionChoice);
}

// The distance-keeping update: aims, presses up or down to keep +212 within 1.0 of +200, L1 or
// R1 by the first lateral value, and cross by its counter and the driven machine's action state.
void F_001356F8(lifted::Context& c) {
  constexpr u32 kE = 0x001356f8;
  const u32 entry = Lo(c, kA0), w = Lo(c, kA1);
  Frame frame(c, 16);
  if (R8(entry + 2) == 0) {
    W32(w, 0);
    W32(w + 8, FloatAbove(R32(Record() + 256), kZero) ? kMinusOne : kOne);
    W8(entry + 2, R8(entry + 2) + 1);
  }
  CallFrom(c, kE + 8, game::kAim);
  auto press = [](u32 bits) { W32(Record() + 12, R32(Record() + 12) | bits); };
  const u32 d = R32(Record() + 200), t = R32(Record() + 212);
  if (FloatAbove(t, FloatAdd(d, kOne))) {
    press(0x0010);
  } else if (FloatAbove(FloatSub(d, kOne), t)) {
    press(0x0040);
  }
  const u32 x = R32(Record() + 264);
  press(FloatValue(x) < 0.0f ? 0x0800 : 0x0400);
  c.fpr[0] = x;
  c.fpr[1] = kZero;
  const u32 state = R16(Driven() + 12);
  if (state == 8) return;
  const u32 n = R32(w);
  if (n != 0) {
    W32(w, n - 1);
    if (static_cast<i32>(n - 1) > 0) press(0x4000);
    return;
  }
  press(0x4000);
  if (state == 5) W32(w, 20);
}

// ============================================================================================
// Further weights, a parameter set-up and the movement test
// ============================================================================================

// v0 = 1 when the vector a1 moves at least 0.5 in the x/z plane; f0 = 0.5, f1 = its length.
void F_00134D60(lifted::Context& c) {
  const u32 v = Lo(c, kA1);
  const u32 x = R32(v), z = R32(v + 8);
  const u32 len = FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  Set(c, kV0, FloatValue(len) < 0.5f ? 0 : 1);
  c.fpr[0] = kHalf;
  c.fpr[1] = len;
}

// f0 = the larger preference value (+272, +276) reduced by the size of the lateral value.
void F_00135170(lifted::Context& c) {
  const u32 a = Record();
  u32 h = R32(a + 272);
  if (FloatAbove(R32(a + 276), h)) h = R32(a + 276);
  LateralFalloff(c, h, 0x0043d8a4, 0x0043d8a8);
}

// f0 = the base weight +280 reduced by the size of the lateral value.
void F_00135350(lifted::Context& c) { LateralFalloff(c, R32(Record() + 280), 0x0043d8b0, 0x0043d8b4); }

// f0 = 0.75 times the falling ramp of +212 across +200 +- [0x43d8d0] x +200; f1 = 0.75.
void F_00135558(lifted::Context& c) {
  constexpr u32 kE = 0x00135558;
  Frame frame(c, 16);
  const u32 a = Record();
  Membership(c, kE + 8, game::kFalling, R32(a + 212), R32(a + 200), FloatMul(R32(0x0043d8d0), R32(a + 200)));
  c.fpr[0] = FloatMul(c.fpr[0], kThreeQuarters);
  c.fpr[1] = kThreeQuarters;
}

// f0 = 0.0 outside the mode bytes 0 and 3, else 1.0 or 0.5 by the energy quarter and height.
void F_00135680(lifted::Context& c) {
  const u32 m = Driven();
  const u32 b = R8(m + 1952);
  if (b != 0 && b != 3) {
    c.fpr[0] = kZero;
    Set(c, kV0, 3);
    Set(c, kV1, b);
    return;
  }
  const i32 e = RS32(m + 2880) >> 2;
  Set(c, kV0, static_cast<u32>(e));
  if (RS32(m + 8) < e) {
    const u32 d = FloatSub(R32(m + 84), R32(m + 172));
    c.fpr[0] = FloatAbove(d, kMinus10) ? kOne : kHalf;
    Set(c, kV1, 1);
    c.fpr[1] = R32(m + 172);
    return;
  }
  c.fpr[0] = kHalf;
  Set(c, kV1, 0);
}

// The parameter set-up of the block a1 into the work area a2: defaults when the block is not
// given, two angles by [0x43d8d4] / 180 and two percentages.
void F_00135838(lifted::Context& c) {
  const u32 p = Lo(c, kA1), f = Lo(c, kA2);
  if (R8(p + 1) == 0) {
    W8(p + 29, 45);
    W8(p + 30, 60);
    W8(p + 31, 30);
    W8(p + 28, 45);
  }
  const u32 k = R32(0x0043d8d4);
  W32(f + 4, FloatDiv(FloatMul(k, FloatFromInt(R8(p + 28))), k180));
  W32(f + 0, FloatDiv(FloatMul(k, FloatFromInt(R8(p + 29))), k180));
  W32(f + 8, Hundredths(R8(p + 30)));
  const u32 last = Hundredths(R8(p + 31));
  W32(f + 12, last);
  c.fpr[0] = last;
  c.fpr[1] = k180;
  c.fpr[3] = k100;
  Set(c, kV0, 1);
}

// ============================================================================================
// Reference-point approach and the fuzzy resource conditions
// ============================================================================================

// The reference-point approach: turns toward the wanted yaw plus an offset, steers toward the
// point half the record's distance +10244 from the reference point along its angle,
// side-steps by the first lateral value while both lateral values are small inside the
// distance condition, evaluates its distance ramp and runs the action routine in mode 0.
void F_00136CA0(lifted::Context& c) {
  constexpr u32 kE = 0x00136ca0;
  const u32 entry = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  c.fpr[12] = R32(0x0043d93c);
  CallFrom(c, kE + 8, game::kTurnOffset);
  const u32 point = R32(Record() + 12320);
  c.fpr[12] = R32(point + 20);
  CallFrom(c, kE + 16, game::kSine);
  W32(v, FloatAdd(R32(point), FloatMul(FloatMul(R32(Record() + 10244), c.fpr[0]), kHalf)));
  W32(v + 4, R32(point + 4));
  c.fpr[12] = R32(point + 20);
  CallFrom(c, kE + 24, game::kCos);
  W32(v + 8, FloatAdd(R32(point + 8), FloatMul(FloatMul(R32(Record() + 10244), c.fpr[0]), kHalf)));
  CallArgs(c, kE + 32, game::kMoveToPoint, {v});
  const u32 a = Record();
  if (FloatAbove(R32(a + 10248), R32(a + 204))) {
    const u32 x = R32(a + 264);
    if (InsideBand(x, R32(0x0043d940), R32(0x0043d944)) && InsideBand(R32(a + 268), R32(0x0043d948), R32(0x0043d94c))) {
      const u32 pad = R32(a + 12) & ~0x0c00u;
      W32(a + 12, pad);
      W32(a + 12, pad + (FloatValue(x) >= 0.0f ? 0x0400 : 0x0800));
    }
  }
  const u32 r = Record();
  Membership(c, kE + 40, game::kFalling, R32(r + 212), R32(r + 10248), FloatMul(R32(r + 10248), 0x3e800000));
  CallArgs(c, kE + 48, game::kActionChoice, {entry, 0});
}

// f0 = the fuzzy truth of the value a0 against the descriptor a2 in percent of the maximum a1:
// a falling ramp when its direction byte is set, else a rising one.
void F_00136ED8(lifted::Context& c) {
  constexpr u32 kE = 0x00136ed8;
  const u32 v = Lo(c, kA0), m = Lo(c, kA1), d = Lo(c, kA2);
  Frame frame(c, 16);
  const u32 b3 = R8(d + 3), b2 = R8(d + 2);
  const i32 dir = RS8(d + 1);
  const u32 centre = FloatDiv(FloatFromInt(m * b2), k100);
  const u32 w = FloatDiv(FloatFromInt(m * b3), k100);
  const u32 x = FloatFromInt(v);
  if (dir != 0) {
    Membership(c, kE + 8, game::kFalling, x, centre, w);
  } else {
    Membership(c, kE + 16, game::kRising, x, centre, w);
  }
}

// f0 = the condition a0 on the amount of the equipment slot in use.
void F_00136F60(lifted::Context& c) {
  constexpr u32 kE = 0x00136f60;
  const u32 d = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 e = Driven() + 2224 + 128 * R8(Record() + 288);
  CallArgs(c, kE + 8, 0x00136ed8, {R16(e + 24), R16(e + 26), d});
}

// f0 = the condition a0 on the driven machine's armour value against its word +2048.
void F_00136FA0(lifted::Context& c) {
  constexpr u32 kE = 0x00136fa0;
  const u32 d = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 m = Driven();
  CallArgs(c, kE + 8, 0x00136ed8, {R32(m + 4), R32(m + 2048), d});
}

// ============================================================================================
// Charge
// ============================================================================================

namespace {

constexpr u32 k20 = 0x41a00000;

// |value| in double precision: the float converted, then 0.0 - x when it compares below 0.0.
// Its three calls (conversion, compare, subtraction) stand at first, first + 8 and first + 16.
u64 AbsDouble(Context& c, u32 first, u32 value) {
  const u32 convert_site = first, compare_site = first + 8, sub_site = first + 16;
  c.fpr[12] = value;
  CallFrom(c, convert_site, game::kToDouble);
  u64 x = c.gpr[kV0];
  c.gpr[kA0] = x;
  c.gpr[kA1] = 0;
  CallFrom(c, compare_site, game::kCompare);
  if (V0(c) < 0) {
    c.gpr[kA0] = 0;
    c.gpr[kA1] = x;
    CallFrom(c, sub_site, game::kDoubleSub);
    x = c.gpr[kV0];
  }
  return x;
}

// The double compare of x with the limit; its v0.
i32 CompareDouble(Context& c, u32 call_site, u64 x, u64 limit) {
  c.gpr[kA0] = x;
  c.gpr[kA1] = limit;
  CallFrom(c, call_site, game::kCompare);
  return V0(c);
}

}  // namespace

// The charge behaviour's init: defaults into the byte block a1 when it is not given, the float
// parameters into the work area a2, then six debug prints of them.
void F_001360C0(lifted::Context& c) {
  constexpr u32 kE = 0x001360c0;
  const u32 p = Lo(c, kA1), w = Lo(c, kA2);
  if (R8(p + 1) == 0) {
    W8(p + 28, 5);
    W8(p + 31, 60);
    W8(p + 32, 20);
    W16(p + 36, 200);
    W8(p + 29, 20);
    W8(p + 30, 60);
    W16(p + 38, 0);
  }
  const u32 k = R32(0x0043d918), low = R32(0x0043d91c);
  auto angle = [&](u32 off) { return FloatDiv(FloatMul(FloatFromInt(R8(p + off)), k), k180); };
  W32(w + 0, angle(28));
  W32(w + 4, angle(29));
  W32(w + 28, angle(30));
  const u32 centre = Hundredths(R8(p + 31)), half = Hundredths(R8(p + 32));
  W32(w + 8, centre);
  W32(w + 12, half);
  const u32 floor = FloatSub(centre, half);
  W32(w + 16, floor);
  if (FloatBelow(floor, low)) W32(w + 16, low);
  W32(w + 20, FloatFromInt(static_cast<u32>(RS16(p + 36))));
  W32(w + 24, FloatFromInt(static_cast<u32>(RS16(p + 38))));
  Frame frame(c, 16);
  CallSites site(kE + 8);
  auto degrees = [&](u32 off) { return FloatDiv(FloatMul(R32(w + off), k180), k); };
  // The formats lie 24 bytes apart from 0x433a28: yaw centre and half-width in degrees, the
  // energy floor and half-width, the minimum distance, the further value.
  for (u32 i = 0; i < 5; ++i) {
    c.fpr[12] = i == 0 ? degrees(0) : i == 1 ? degrees(4) : i == 2 ? R32(w + 16) : i == 3 ? R32(w + 12) : R32(w + 20);
    CallFrom(c, site.At(0), game::kToDouble);
    c.gpr[kA1] = c.gpr[kV0];
    Set(c, kA0, 0x00433a28 + 24 * i);
    CallFrom(c, site.At(1), game::kPrintf);
  }
  c.fpr[12] = R32(w + 24);
  CallFrom(c, site.At(2), game::kToDouble);
  c.gpr[kA1] = c.gpr[kV0];
  Set(c, kA0, 0x00433aa0);
  frame.Leave();
  lifted::TailCall(c, game::kPrintf);
}

// The charge behaviour's entry weight: 0.0 while the opponent is nearer than the minimum
// distance or out of sight, else the energy ramp times the falling ramp of the wanted yaw.
void F_001362E0(lifted::Context& c) {
  constexpr u32 kE = 0x001362e0;
  const u32 w = Lo(c, kA1);
  Frame frame(c, 16);
  if (FloatAbove(R32(w + 20), R32(Record() + 212)) || R32(Record() + 10252) == 0) {
    c.fpr[0] = kZero;
    return;
  }
  const u32 f20 = c.fpr[20];
  const u32 e = Membership(c, kE + 8, game::kRising, R32(Record() + 208), R32(w + 8), R32(w + 12));
  c.fpr[20] = e;
  const u32 y = Membership(c, kE + 16, game::kFalling, R32(Record() + 256), R32(w), R32(w + 4));
  c.fpr[20] = f20;
  c.fpr[0] = FloatMul(y, e);
}

// The charge behaviour's running weight: the constant while the energy stays above its floor,
// within 120 selections (or in action state 16) and with the wanted yaw within its limit.
void F_00136360(lifted::Context& c) {
  constexpr u32 kE = 0x00136360;
  const u32 w = Lo(c, kA1);
  Frame frame(c, 16);
  if (FloatAtLeast(R32(w + 16), R32(Record() + 208)) ||
      (RS32(Record() + 10220) > 120 && R16(Driven() + 12) != 16)) {
    c.fpr[0] = kZero;
    return;
  }
  CallSites site(kE + 8);
  const u64 x = AbsDouble(c, site.At(0), R32(Record() + 256));
  c.fpr[12] = R32(w + 28);
  CallFrom(c, site.At(3), game::kToDouble);
  const i32 cmp = CompareDouble(c, site.At(4), x, c.gpr[kV0]);
  c.fpr[0] = cmp <= 0 ? R32(0x0043d920) : kZero;
}

// The charge behaviour's update: holds up, side-steps while the first lateral value is small,
// aims, and by its phase presses R3 once, stops the side-step on the machine's state or presses
// circle at close range.
void F_00136428(lifted::Context& c) {
  constexpr u32 kE = 0x00136428;
  const u32 entry = Lo(c, kA0);
  const u64 s0 = c.gpr[lifted::kS0];
  Frame frame(c, 16);
  c.gpr[lifted::kS0] = c.gpr[kA0];
  CallSites site(kE + 8);
  auto press = [](u32 bits) { W32(Record() + 12, R32(Record() + 12) | bits); };
  W64(Record() + 10208, R64(Record() + 10208) | 2);
  press(0x0010);
  const u64 lateral = AbsDouble(c, site.At(0), R32(Record() + 264));
  if (CompareDouble(c, site.At(3), lateral, R64(0x00433ab8)) < 0)
    press(FloatValue(R32(Record() + 264)) < 0.0f ? 0x0800 : 0x0400);
  CallFrom(c, site.At(4), game::kAim);
  switch (R8(entry + 2)) {
    case 0:
      if (R16(Driven() + 12) == 16) {
        W8(entry + 2, 2);
      } else {
        press(0x0004);
        W8(entry + 2, 1);
      }
      break;
    case 1:
      if ((R64(Driven() + 208) & 0x0000ffff0000ffffull) == 0x0000005a00000002ull) {
        W32(Record() + 12, R32(Record() + 12) & ~0x0c00u);
        W8(entry + 2, 2);
      }
      break;
    case 2: {
      const u64 yaw = AbsDouble(c, site.At(5), R32(Record() + 256));
      if (CompareDouble(c, site.At(8), yaw, R64(0x00433ac0)) < 0 && FloatBelow(R32(Record() + 212), k20)) press(0x2000);
      break;
    }
    case 3:
      if (R16(Driven() + 12) == 16) press(0x0004);
      break;
    default:
      break;
  }
  c.gpr[lifted::kS0] = s0;
}

// ============================================================================================
// Climb and target circling
// ============================================================================================

// The climb behaviour's init: defaults into the byte block a1 when it is not given, then its
// float parameters into the work area a2.
void F_00136660(lifted::Context& c) {
  const u32 p = Lo(c, kA1), w = Lo(c, kA2);
  if (R8(p + 1) == 0) {
    W8(p + 28, 70);
    W8(p + 29, 20);
    W8(p + 30, 30);
    W8(p + 31, 10);
    W16(p + 36, 150);
    W16(p + 38, 10);
    W16(p + 40, 50);
  }
  for (u32 j = 0; j < 4; ++j) W32(w + 4 * j, Hundredths(R8(p + 28 + j)));
  for (u32 j = 0; j < 3; ++j) W32(w + 16 + 4 * j, FloatFromInt(static_cast<u32>(RS16(p + 36 + 2 * j))));
}

namespace {

// f0 = closeness of the distance to the preferred distance times the rising ramp of the energy
// fraction across the work area's pair at +ramp (kept in f20 across the second call).
void ClimbProduct(Context& c, u32 entry, u32 w, u32 ramp) {
  const u32 f20 = c.fpr[20];
  const u32 e = Membership(c, entry + 8, game::kRising, R32(Record() + 208), R32(w + ramp), R32(w + ramp + 4));
  c.fpr[20] = e;
  const u32 d = Membership(c, entry + 16, game::kCloseness, R32(Record() + 212), R32(w + 16), R32(w + 20));
  c.fpr[20] = f20;
  c.fpr[0] = FloatMul(d, e);
}

}  // namespace

// The climb behaviour's entry weight: 0.0 unless the height conditions hold, else the energy
// and distance product.
void F_00136758(lifted::Context& c) {
  constexpr u32 kE = 0x00136758;
  const u32 w = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 m = Driven();
  const u32 h = R32(Record() + 228);
  const u32 x = FloatAdd(R32(m + 3496), h);
  const u32 u = FloatAdd(FloatAdd(R32(m + 3120), R32(w + 24)), 0x40a00000);
  if (FloatAbove(u, x) || FloatAbove(h, R32(w + 24))) {
    c.fpr[0] = kZero;
    return;
  }
  ClimbProduct(c, kE, w, 0);
}

// The climb behaviour's running weight: the fixed value before the climbing phase within the
// first 120 selections, after them only while bit 0 of the machine's state bits is set.
void F_00136800(lifted::Context& c) {
  constexpr u32 kE = 0x00136800;
  const u32 entry = Lo(c, kA0), w = Lo(c, kA1);
  Frame frame(c, 16);
  if (RS32(Record() + 10220) > 120) {
    if ((R16(Driven() + 14) & 1) == 0) {
      c.fpr[0] = kZero;
      return;
    }
  } else if (R8(entry + 2) != 2) {
    c.fpr[0] = R32(0x0043d924);
    return;
  }
  ClimbProduct(c, kE, w, 8);
}

// The climb behaviour's update: aims, then by its phase presses cross, waits or runs the climb
// decision with the height offset.
void F_001368A0(lifted::Context& c) {
  constexpr u32 kE = 0x001368a0;
  const u32 entry = Lo(c, kA0), w = Lo(c, kA1);
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1];
  u32 tail = 0;
  {
    Frame frame(c, 16);
    c.gpr[lifted::kS0] = c.gpr[kA0];
    c.gpr[lifted::kS1] = c.gpr[kA1];
    CallFrom(c, kE + 8, game::kAim);
    if ((R16(Driven() + 14) & 1) != 0) W8(entry + 2, 2);
    const u32 phase = R8(entry + 2);
    if (phase == 0) {
      const u32 m = Driven();
      if ((R64(m + 1952) & 0x10000) == 0) {
        W8(entry + 2, 2);
      } else if (R16(m + 12) != 7) {
        tail = game::kCrossPress;
      } else {
        W8(entry + 2, 1);
      }
    } else if (phase == 2) {
      c.fpr[12] = R32(w + 24);
      tail = game::kRise;
    }
    c.gpr[lifted::kS0] = s0;
    c.gpr[lifted::kS1] = s1;
    frame.Leave();
  }
  if (tail != 0) lifted::TailCall(c, tail);
}

// The target-circling update: turns toward the bearing from the target, circles it on one side
// (changed once inside the switch radius), sets the action weights by state and distance and
// runs the action routine in mode 2; without a target it resets and prints its debug line.
void F_001369A8(lifted::Context& c) {
  constexpr u32 kE = 0x001369a8;
  constexpr u32 kQuarter = 0x3e800000, kEighth = 0x3e000000;
  const u32 entry = Lo(c, kA0), w = Lo(c, kA1);
  const u32 t = R32(Record() + 12336);
  if (t == 0) {
    W32(w, 0);
    W8(entry + 2, 0);
    PutArgs(c, {0x00433ac8, w, Record()});
    lifted::TailCall(c, game::kPrintf);
    return;
  }
  Frame frame(c, 64);
  W64(Record() + 10208, R64(Record() + 10208) | 2);
  W32(w, t);
  const u32 m = Driven();
  const u32 dx = FloatSub(R32(m + 80), R32(t + 128));
  const u32 dz = FloatSub(R32(m + 88), R32(t + 136));
  const u32 dy = FloatSub(R32(m + 84), R32(t + 132));
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, kE + 8, game::kAtan2);
  const u32 offset_c = R32(0x0043d928);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = offset_c;
  CallFrom(c, kE + 16, game::kWrappedSum);
  const u32 a = c.fpr[0];
  c.fpr[12] = FloatAdd(a, offset_c);
  CallFrom(c, kE + 24, game::kTurnTowards);
  const u32 d2 = FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz));
  const u32 radius = R32(0x004290c8);
  const u32 r2 = FloatMul(radius, radius);
  if (R8(entry + 2) == 1 && FloatAbove(r2, d2)) {
    W32(w + 4, R32(w + 4) ^ 1);
    W8(entry + 2, 2);
  }
  if (R8(entry + 2) == 0) {
    W8(entry + 2, 1);
    c.fpr[12] = R32(t + 148);
    c.fpr[13] = generated::FloatNeg(a);
    CallFrom(c, kE + 32, game::kWrappedSum);
    W32(w + 4, FloatValue(c.fpr[0]) < 0.0f ? 0 : 1);
  }
  const u32 o = R8(entry + 2) == 1 ? R32(0x0043d930) : R32(0x0043d92c);
  if (R32(w + 4) != 0) {
    c.fpr[12] = FloatAdd(a, o);
    CallFrom(c, kE + 40, game::kSteer);
  } else {
    c.fpr[12] = FloatSub(a, o);
    CallFrom(c, kE + 48, game::kSteer);
  }
  const u32 mm = Driven();
  if (R16(mm + 12) == 8 || R8(mm + 1952) == 1) {
    const bool far = FloatAtMost(r2, d2);
    W32(entry + 28, kQuarter);
    W32(entry + 32, far ? kQuarter : kThreeQuarters);
    W32(entry + 36, far ? kHalf : kEighth);
  } else {
    W32(entry + 28, kQuarter);
    W32(entry + 32, kThreeQuarters);
    W32(entry + 36, kZero);
  }
  CallArgs(c, kE + 56, game::kActionChoice, {entry, 2});
}

// ============================================================================================
// Behaviour list entries
// ============================================================================================

// Stores the entry a0's weight routines: +248 = a2, +244 = a1, then clears byte +1 and word +4.
void F_00136EC0(lifted::Context& c) {
  const u32 x = Lo(c, kA0);
  W32(x + 248, Lo(c, kA2));
  W32(x + 244, Lo(c, kA1));
  W8(x + 1, 0);
  W32(x + 4, 0);
}

// Builds the entry a0 from the descriptor a1 and the choice a2; v0 = 1, or 0 for an empty
// descriptor.
void F_00136FC8(lifted::Context& c) {
  const u32 x = Lo(c, kA0), d = Lo(c, kA1), q = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(game::kBuildSlot + 8);
  CallArgs(c, site.Next(), game::kFill, {x, 0, 272});
  const u32 k = R8(d);
  if (k == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, 0);
    return;
  }
  if (k == 1) {
    W8(q + 2, 0);
    W8(q + 3, 100);
    W8(q + 1, 100);
  }
  if (k == 3) W8(d + 6, 100);
  const u32 base = Hundredths(R8(q + 1));
  W32(x + 12, base);
  W32(x + 16, base);
  W32(x + 20, Hundredths(R8(q + 2)));
  W16(x + 60, R16(q + 4));
  W32(x + 8, kZero);
  W32(x + 64, kZero);
  W16(x + 62, R16(q + 6));
  W32(x + 68, kZero);
  W32(x + 24, Hundredths(R8(q + 3)));
  for (u32 j = 0; j < 4; ++j) W32(x + 28 + 4 * j, Hundredths(R8(d + 4 + j)));
  const u32 row = game::kKindTable + 24 * k;
  W32(x + 216, q);
  W32(x + 212, d);
  W32(x + 208, d + 8);
  W32(x + 240, R32(row));
  W32(x + 252, R32(row + 12));
  W32(x + 256, R32(row + 16));
  W32(x + 260, R32(row + 20));
  CallArgs(c, site.Next(), game::kStoreWeights, {x, R32(row + 4), R32(row + 8)});
  W32(x + 232, R8(q + 8) != 0 ? R32(kCondition1) : 0);
  W32(x + 236, R8(q + 12) != 0 ? R32(kCondition2) : 0);
  const u32 init = R32(x + 240);
  const u32 init_site = site.Next();
  if (init != 0) CallArgs(c, init_site, init, {x, d, x + 80, game::kSetterTable});
  Set(c, kV0, 1);
}

// Builds the entry a0 from the descriptor a1 alone; v0 = 1, or 0 for an empty descriptor.
void F_00137220(lifted::Context& c) {
  const u32 x = Lo(c, kA0), d = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites site(game::kSlotSetup + 8);
  CallArgs(c, site.Next(), game::kFill, {x, 0, 272});
  const u32 k = R8(d);
  const u32 work_site = site.Next(), init_site = site.Next();
  if (k == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(x, k);
  for (u32 j = 0; j < 4; ++j) {
    W32(x + 28 + 4 * j, Hundredths(R8(d + 4 + j)));
    W32(x + 44 + 4 * j, Hundredths(static_cast<u32>(RS8(d + 24 + j))));
  }
  W8(d + 23, 0);
  W32(x + 208, d + 8);
  CallArgs(c, work_site, game::kFill, {x + 80, 0, 128});
  const u32 row = game::kKindTable + 24 * k;
  W32(x + 252, R32(row + 12));
  W32(x + 256, R32(row + 16));
  W32(x + 260, R32(row + 20));
  W32(x + 212, d);
  const u32 init = R32(row);
  W32(x + 240, init);
  W32(x + 228, kZero);
  if (init != 0) CallArgs(c, init_site, init, {x, d, x + 80, init});
  Set(c, kV0, 1);
}

// ============================================================================================
// Equipment-use set-up and the use-kind setters
// ============================================================================================

namespace {

// A setter: the use routine into S+184, then the weight routine into S+188; v0 = 1, v1 = the
// weight routine.
void InstallUseKind(Context& c, u32 use, u32 weight) {
  const u32 s = Lo(c, kA0);
  W32(s + 184, use);
  W32(s + 188, weight);
  Set(c, kV0, 1);
  Set(c, kV1, weight);
}

}  // namespace

void F_001381F0(lifted::Context& c) { InstallUseKind(c, 0x001380e8, 0x001381b0); }
void F_001382A8(lifted::Context& c) { InstallUseKind(c, 0x00138210, 0x00138288); }
void F_00138360(lifted::Context& c) { InstallUseKind(c, 0x001382c8, 0x00138340); }
void F_00138588(lifted::Context& c) { InstallUseKind(c, 0x00138380, 0x00138568); }
void F_001386C0(lifted::Context& c) { InstallUseKind(c, 0x001385a8, 0x001386a0); }

// Fills the AiSlotUse a0 from the AiUseParams a1 and the EquipmentEntry a2, normalising a1, and
// calls the setter of the slot's use kind; v0 = the setter's v0.
void F_001386F0(lifted::Context& c) {
  const u32 s = Lo(c, kA0), p = Lo(c, kA1), e = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(game::kWeaponSetup + 8);
  u32 kind = R8(p + 1024);
  const u32 classify_site = site.Next(), setter_site = site.Next();
  if (kind == 0) {
    CallArgs(c, classify_site, game::kClassify, {e, 0});
    kind = Lo(c, kV0);
  }
  const u32 low = R8(p + 1026);
  if (R8(p + 1027) < low) W8(p + 1027, low);
  const u32 h = R16(p + 1028);
  if (R16(p + 1030) < h) W16(p + 1030, h);
  W32(s + 180, e);
  const u32 level = Hundredths(R8(p + 1025));
  W32(s + 0, level);
  W32(s + 4, level);
  W32(s + 8, Hundredths(R8(p + 1026)));
  W32(s + 12, Hundredths(R8(p + 1027)));
  W32(s + 16, Hundredths(R8(p + 1032)));
  W32(s + 20, Hundredths(R8(p + 1038)));
  if (R8(p + 1036) == 0) W8(p + 1036, 30);
  if (R8(p + 1037) == 0) W8(p + 1037, 30);
  u32 distance = FloatFromInt(R16(p + 1034));
  W32(s + 28, distance);
  W32(s + 24, Hundredths(static_cast<u32>(RS8(p + 1033))));
  if (FloatValue(distance) == 0.0f) {
    distance = FloatMul(R32(e + 32), kThreeQuarters);
    W32(s + 28, distance);
  }
  const u32 m = FloatMul(R32(e + 32), R32(kReachLimit));
  if (FloatAbove(distance, m)) W32(s + 28, m);
  W16(s + 32, h);
  W32(s + 176, p);
  W16(s + 34, R16(p + 1030));
  const u32 n = R8(e + 11);
  const u32 chance = R32(s + 16);
  if (FloatBelow(chance, kOne) && n != 0) W32(s + 16, FloatMul(FloatDiv(chance, FloatFromInt(n)), kTwo));
  const u32 second = R32(s + 20);
  if (FloatBelow(second, kOne) && n != 0) W32(s + 20, FloatMul(FloatDiv(second, FloatFromInt(n)), kTwo));
  CallArgs(c, setter_site, R32(game::kSetterTable + 4 * kind), {s, p, s + 48});
}

namespace {

constexpr u32 kReturnPairs = 0x0013898c, kSubClass = 0x001389b4;

bool ClassNamed(u32 a) {
  return a == game::kClassify || a == kSubClass || (a >= kReturnPairs && a < kSubClass && (a - kReturnPairs) % 8 == 0);
}

}  // namespace

// v0 = the use kind (1 to 8) of the EquipmentEntry a0.
void F_00138950(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  StretchEntry entry;
  u32 at = game::kClassify;
  for (;;) {
    if (at == game::kClassify) {
      entry.Charge(c, game::kClassify, kReturnPairs);
      if (R8(e + 6) != 3) {
        at = kSubClass;
        continue;
      }
      const u32 w = R32(e) - 116;
      if (w >= 7) {
        at = kReturnPairs + 8 * 4;
        continue;
      }
      const u32 target = R32(game::kItemTable + 4 * w);
      if (!entry.Jump(target, game::kClassify, game::kRegisterTableBlock, ClassNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
    } else if (at == kSubClass) {
      entry.Charge(c, kSubClass, game::kRegisterTableBlock);
      const u32 x = R8(e + 4);
      Set(c, kV0, x == 1 ? 2 : x == 2 ? 3 : 1);
      return;
    } else {
      entry.Charge(c, at, at + 8);
      Set(c, kV0, 4 + (at - kReturnPairs) / 8);
      return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00134D60, F_00134D60, nullptr, 104},
    {0x00134DC8, F_00134DC8, nullptr, 704},
    {0x00135088, F_00135088, nullptr, 104},
    {0x001350F0, F_001350F0, nullptr, 128},
    {0x00135170, F_00135170, nullptr, 128},
    {0x001351F0, F_001351F0, nullptr, 352},
    {0x00135350, F_00135350, nullptr, 104},
    {0x001353B8, F_001353B8, nullptr, 416},
    {0x00135558, F_00135558, nullptr, 56},
    {0x00135590, F_00135590, nullptr, 240},
    {0x00135680, F_00135680, nullptr, 120},
    {0x001356F8, F_001356F8, nullptr, 320},
    {0x00135838, F_00135838, nullptr, 192},
    {0x001358F8, F_001358F8, nullptr, 224},
    {0x001359D8, F_001359D8, nullptr, 8},
    {0x001359E0, F_001359E0, nullptr, 176},
    {0x00135A90, F_00135A90, nullptr, 216},
    {0x00135B68, F_00135B68, nullptr, 168},
    {0x00135C10, F_00135C10, nullptr, 120},
    {0x00135C88, F_00135C88, nullptr, 88},
    {0x00135CE0, F_00135CE0, nullptr, 992},
    {0x001360C0, F_001360C0, nullptr, 544},
    {0x001362E0, F_001362E0, nullptr, 128},
    {0x00136360, F_00136360, nullptr, 200},
    {0x00136428, F_00136428, nullptr, 560},
    {0x00136658, F_00136658, nullptr, 8},
    {0x00136660, F_00136660, nullptr, 248},
    {0x00136758, F_00136758, nullptr, 168},
    {0x00136800, F_00136800, nullptr, 160},
    {0x001368A0, F_001368A0, nullptr, 224},
    {0x00136980, F_00136980, nullptr, 40},
    {0x001369A8, F_001369A8, nullptr, 656},
    {0x00136C38, F_00136C38, nullptr, 104},
    {0x00136CA0, F_00136CA0, nullptr, 424},
    {0x00136E48, F_00136E48, nullptr, 8},
    {0x00136E50, F_00136E50, nullptr, 8},
    {0x00136E58, F_00136E58, nullptr, 16},
    {0x00136E68, F_00136E68, nullptr, 88},
    {0x00136EC0, F_00136EC0, nullptr, 24},
    {0x00136ED8, F_00136ED8, nullptr, 136},
    {0x00136F60, F_00136F60, nullptr, 64},
    {0x00136FA0, F_00136FA0, nullptr, 40},
    {0x00136FC8, F_00136FC8, nullptr, 600},
    {0x00137220, F_00137220, nullptr, 328},
    {0x00137368, F_00137368, nullptr, 128},
    {0x001373E8, F_001373E8, nullptr, 104},
    {0x00137450, F_00137450, nullptr, 16},
    {0x00137460, F_00137460, nullptr, 688},
    {0x00137710, F_00137710, nullptr, 96},
    {0x00137770, F_00137770, nullptr, 32},
    {0x00137790, F_00137790, nullptr, 592},
    {0x001379E0, F_001379E0, nullptr, 120},
    {0x00137A58, F_00137A58, nullptr, 56},
    {0x00137A90, F_00137A90, nullptr, 696},
    {0x00137D48, F_00137D48, nullptr, 32},
    {0x00137D68, F_00137D68, nullptr, 80},
    {0x00137DB8, F_00137DB8, nullptr, 552},
    {0x00137FE0, F_00137FE0, nullptr, 32},
    {0x00138000, F_00138000, nullptr, 72},
    {0x00138048, F_00138048, nullptr, 160},
    {0x001380E8, F_001380E8, nullptr, 200},
    {0x001381B0, F_001381B0, nullptr, 64},
    {0x001381F0, F_001381F0, nullptr, 32},
    {0x00138210, F_00138210, nullptr, 120},
    {0x00138288, F_00138288, nullptr, 32},
    {0x001382A8, F_001382A8, nullptr, 32},
    {0x001382C8, F_001382C8, nullptr, 120},
    {0x00138340, F_00138340, nullptr, 32},
    {0x00138360, F_00138360, nullptr, 32},
    {0x00138380, F_00138380, nullptr, 488},
    {0x00138568, F_00138568, nullptr, 32},
    {0x00138588, F_00138588, nullptr, 32},
    {0x001385A8, F_001385A8, nullptr, 248},
    {0x001386A0, F_001386A0, nullptr, 32},
    {0x001386C0, F_001386C0, nullptr, 32},
    {0x001386E0, F_001386E0, nullptr, 16},
    {0x001386F0, F_001386F0, nullptr, 608},
    {0x00138950, F_00138950, nullptr, 168},
};
// clang-format on
