// Unit record routines of the game (guest 0x15d088-0x160c87), translated: the state changes of a
// unit and the motion queries of a body's first part, the action chance roll, the behaviour
// selection by weighted ratings and the range band, the heading of a direction and the wrapped
// heading difference, the walk towards a point, the three press policies of the command word's
// 0x4000 bit, and the body mover against other bodies and the stage.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The routines'
//    call sites are not given one by one: the calls a routine makes are read as made from
//    entry + 8, + 16, + 24 ... in the order in which they first occur in it (a call made again,
//    in a loop or a second time, keeps its site); the state-change wrappers call the state setter
//    from entry + 8.
//  - A routine that calls lowers sp by a guest frame of its own, 16 bytes, or as much as the
//    vectors it passes by address need (the body mover's step, start and end points at sp+0,
//    sp+16 and sp+32 of a 64-byte frame); nothing else reads the rest of a frame. The routines'
//    own values live in host locals across the calls; no callee-saved register is changed.
//  - Scalar float arithmetic is the EE's, through the primitives of generated/float.h; the float
//    constants that the routines name by address are read from guest data at every call. The
//    behaviour selection's own numbers (1.0, 300.0, 0.25, 60.0 and 30.0) and the mover's 1.0 are
//    immediates of the code.
//  - No loop of these routines has a named head, so none is charged.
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
using lifted::kA2;
using lifted::kA3;
using lifted::kV0;
using lifted::kV1;

constexpr u32 kOne = 0x3f800000;

// Routines called.
constexpr u32 kSetState = 0x0015cb48;
constexpr u32 kRand = 0x0029e1b8;
constexpr u32 kFallingRamp = 0x00130a80;
constexpr u32 kArcTan = 0x00297010;
constexpr u32 kSteerHeading = 0x00161318;
constexpr u32 kCopy = 0x00276440, kAdd = 0x00276910;
constexpr u32 kBodyTest = 0x0014d988, kStageSweep = 0x0014bd48;

bool Above(u32 a, u32 b) { return generated::FloatValue(a) > generated::FloatValue(b); }
bool Below(u32 a, u32 b) { return generated::FloatValue(a) < generated::FloatValue(b); }
u32 Square(u32 a) { return generated::FloatMul(a, a); }

}  // namespace

// ============================================================================================
// State changes and the motion of a body's first part
// ============================================================================================

// Every part of the model object a0 taken off its motion: mode 0, motion 255, key hint 0,
// channel mask 1, frame 0; the part count (u16 +4) read again after each part. v0 = 0.
void F_0015FB68(lifted::Context& c) {
  const u32 object = Lo(c, kA0);
  for (u32 j = 0; j < R16(object + 4); ++j) {
    const u32 part = R32(object + 160) + 256 * j;
    W8(part + 184, 0);
    W8(part + 185, 255);
    W32(part + 172, 0);
    W8(part + 186, 1);
    W16(part + 188, 0);
  }
  Set(c, kV0, 0);
}

// The repeat flag of part 0 of the body a1 cleared; v0 = part 0.
void F_0015FBD0(lifted::Context& c) {
  const u32 part = R32(Lo(c, kA1) + 160);
  W8(part + 187, 0);
  Set(c, kV0, part);
}

// v0 = 1 when part 0's frame has reached its length - 1 (signed), else 0; v1 = part 0.
void F_0015FBE0(lifted::Context& c) {
  const u32 part = R32(Lo(c, kA1) + 160);
  const i32 frame = static_cast<i32>(R16(part + 188));
  const i32 length = static_cast<i32>(R16(part + 190));
  Set(c, kV0, frame >= length - 1 ? 1 : 0);
  Set(c, kV1, part);
}

// v0 = part 0's current frame (zero-extended), v1 = part 0.
void F_0015FC00(lifted::Context& c) {
  const u32 part = R32(Lo(c, kA1) + 160);
  Set(c, kV0, R16(part + 188));
  Set(c, kV1, part);
}

// The state of record a0 set to routine a1 and run at once (a2 = 1); v0 as the setter leaves it.
void F_0015FC10(lifted::Context& c) {
  Frame frame(c, 16);
  Set(c, kA2, 1);
  CallFrom(c, 0x0015fc18, kSetState);
}

// The state of record a0 set to routine a1 for the next frame (a2 = 0); v0 as the setter leaves it.
void F_0015FC30(lifted::Context& c) {
  Frame frame(c, 16);
  Set(c, kA2, 0);
  CallFrom(c, 0x0015fc38, kSetState);
}

// ============================================================================================
// Action chance roll
// ============================================================================================

// a0 = unit record, a1 = its body, a2 = action slot: v0 = 1 when the slot's chance (parameter
// block byte +268 + 16 * slot, in percent, divided by the adjustment level + 1) comes up.
void F_0015DEF8(lifted::Context& c) {
  constexpr u32 kMissionEnd = 0x002b68f6, kLevel = 0x00440908;
  const u32 unit = Lo(c, kA0);
  const u32 block = R32(Lo(c, kA1) + 220);
  const u64 slot = c.gpr[kA2];
  if (R8(kMissionEnd) != 0 || (R8(unit + 90) & 0xc0) != 0 || slot > 4) {
    Set(c, kV0, 0);
    return;
  }
  const i32 chance = static_cast<i32>(R8(block + 16 * static_cast<u32>(slot) + 268));
  if (chance >= 100) {
    Set(c, kV0, 1);
    return;
  }
  const i32 level = RS32(kLevel);
  if (chance == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (level > 4) {
    W32(kLevel, 4);
  } else if (level < 0) {
    W32(kLevel, 0);
  }
  (void)RS32(kLevel);  // read for N = (L + 1) * 100, which the remainder below stands for
  Frame frame(c, 16);
  CallFrom(c, 0x0015df00, kRand);
  const i32 drawn = V0(c);
  const i32 divisor = static_cast<i32>(static_cast<u32>(RS32(kLevel) + 1) * 1638400u);
  if (divisor == 0) lifted::Trap(0x0015df00);
  Set(c, kV0, ((drawn % divisor) >> 14) < chance ? 1 : 0);
}

// ============================================================================================
// Behaviour selection and the range band
// ============================================================================================

// a0 = unit record, a1 = first behaviour entry (32 bytes each), a2 = entry count, a3 = the rule
// input: once the current behaviour has been held for the minimum hold (+252), every entry's
// evaluation routine (+24) rates the situation, scaled by the entry's weight (+16); the current
// behaviour (+248) gets the fading bonus and the stuck penalty; the best positive rating becomes
// the current behaviour, with the hold counter (+244) restarted, else the counter goes on.
void F_0015E388(lifted::Context& c) {
  constexpr u32 kHundreds = 0x43960000, kQuarter = 0x3e800000, kCentre = 0x42700000, kHalf = 0x41f00000;
  const u32 unit = Lo(c, kA0), first = Lo(c, kA1), input = Lo(c, kA3);
  const i32 count = SLo(c, kA2);
  Frame frame(c, 16);
  const i32 held = RS32(unit + 244);
  const i32 least = static_cast<i32>(R8(unit + 252));
  u32 chosen = R32(unit + 248);
  u32 best = 0;
  if (held >= least && count > 0) {
    for (i32 i = 0; i < count; ++i) {
      const u32 entry = first + 32 * static_cast<u32>(i);
      const u32 rate = R32(entry + 24);
      if (rate == 0) continue;
      PutArgs(c, {unit, input});
      CallFrom(c, 0x0015e390, rate);
      u32 s = generated::FloatMul(c.fpr[0], R32(entry + 16));
      if (entry == R32(unit + 248)) {
        const i32 t = RS32(unit + 244);
        u32 bonus = kOne;
        if (t <= 299) {
          const u32 part = generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(300 - t)), kHundreds);
          bonus = generated::FloatAdd(kOne, generated::FloatSqrt(part));
        }
        s = generated::FloatMul(bonus, s);
        const u32 body = R32(unit);
        const u32 dx = generated::FloatSub(R32(body + 16), R32(unit + 256));
        const u32 dy = generated::FloatSub(R32(body + 20), R32(unit + 260));
        const u32 dz = generated::FloatSub(R32(body + 24), R32(unit + 264));
        const u32 d2 = generated::FloatAdd(generated::FloatAdd(Square(dx), Square(dy)), Square(dz));
        if (Below(d2, kQuarter)) {
          const u32 stuck = (R8(unit + 10) + 1) & 0xff;
          W8(unit + 10, stuck);
          const i32 signed_stuck = static_cast<i8>(stuck);
          if (signed_stuck > 30) {
            c.fpr[12] = generated::FloatFromInt(static_cast<u32>(signed_stuck));
            c.fpr[13] = kCentre;
            c.fpr[14] = kHalf;
            CallFrom(c, 0x0015e398, kFallingRamp);
            s = generated::FloatMul(s, c.fpr[0]);
          }
        } else {
          W8(unit + 10, 0);
        }
      }
      if (Above(s, best)) {
        best = s;
        chosen = entry;
      }
    }
  }
  if (chosen == R32(unit + 248)) {
    W32(unit + 244, R32(unit + 244) + 1);
  } else {
    W32(unit + 248, chosen);
    W32(unit + 244, 0);
  }
}

// a0 = unit record, a1 = ascending bounds (floats), a2 = their count, a3 = the rule input: the
// range band (u8 +9) = the index of the first bound above the input's distance (+36), else the
// count.
void F_0015E580(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), bounds = Lo(c, kA1);
  const i32 count = SLo(c, kA2);
  W8(unit + 9, 0);
  if (count <= 0) return;
  const u32 v = R32(Lo(c, kA3) + 36);
  i32 band = 0;
  while (band < count && !Above(R32(bounds + 4 * static_cast<u32>(band)), v)) ++band;
  W8(unit + 9, static_cast<u32>(band));
}

// ============================================================================================
// Headings and the walk towards a point
// ============================================================================================

// f12 = x, f13 = z of a direction: f0 = its heading, from the arc tangent of x / z and the
// quarter- and half-turn constants at 0x43def4..0x43df00.
void F_0015E2A8(lifted::Context& c) {
  const u32 x = c.fpr[12], z = c.fpr[13];
  const u32 zero = 0;
  const bool right = Above(x, zero);
  if (generated::FloatValue(z) == 0.0f) {
    c.fpr[0] = R32(right ? 0x0043df00 : 0x0043defc);
    return;
  }
  Frame frame(c, 16);
  c.fpr[12] = generated::FloatDiv(x, z);
  CallFrom(c, 0x0015e2b0, kArcTan);
  const u32 t = c.fpr[0];
  if (Above(z, zero)) {
    c.fpr[0] = right ? generated::FloatSub(t, R32(0x0043def4)) : generated::FloatAdd(t, R32(0x0043def8));
  }
}

// f0 = f12 - f13, brought back once into the range of the bounds at 0x43df04 and 0x43df0c.
void F_0015E348(lifted::Context& c) {
  u32 d = generated::FloatSub(c.fpr[12], c.fpr[13]);
  if (Above(d, R32(0x0043df04))) {
    d = generated::FloatSub(d, R32(0x0043df08));
  } else if (Below(d, R32(0x0043df0c))) {
    d = generated::FloatAdd(R32(0x0043df10), d);
  }
  c.fpr[0] = d;
}

// a0 = unit record, a1 = a point, f12 = arrival radius: unless the body stands within the radius
// of the point (x and z), the direction bits towards it are pressed into the command word.
void F_0015E5C0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), point = Lo(c, kA1);
  const u32 body = R32(unit);
  const u32 dx = generated::FloatSub(R32(point), R32(body + 16));
  const u32 dz = generated::FloatSub(R32(point + 8), R32(body + 24));
  const u32 s = generated::FloatAdd(Square(dx), Square(dz));
  if (Below(s, Square(c.fpr[12]))) {
    Set(c, kV0, body);
    return;
  }
  Frame frame(c, 16);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, 0x0015e5c8, 0x0015e2a8);
  c.fpr[12] = c.fpr[0];
  Set(c, kA0, unit);
  CallFrom(c, 0x0015e5d0, kSteerHeading);
}

// ============================================================================================
// Press policies of the command word's 0x4000 bit
// ============================================================================================

namespace {

u32 PressMode(u32 unit) { return R8(R32(R32(unit) + 220) + 42); }

}  // namespace

// The policy that never presses.
void F_0015E638(lifted::Context&) {}

// 0x4000 pressed while a direction bit is held (not stored in drive mode 3).
void F_0015E640(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 k = PressMode(unit);
  if (k != 0 && k != 2) {
    Set(c, kV0, 2);
    return;
  }
  const u32 w = R16(unit + 124);
  if ((w & 0x0c50) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 n = w | 0x4000;
  if ((R8(unit + 91) & 0xf0) != 0x30) W16(unit + 124, n);
  Set(c, kV0, n);
}

// 0x4000 pressed at once; then in drive mode 1 withdrawn when the previous word pressed it, and in
// the other modes but 3 the direction and turn bits cleared.
void F_0015E688(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 w = R16(unit + 124);
  W16(unit + 124, w | 0x4000);
  const u32 k = PressMode(unit);
  if (k != 0 && k != 2) {
    Set(c, kV0, 2);
    return;
  }
  const u32 m = R8(unit + 91) >> 4;
  if (m == 1) {
    if ((R16(unit + 126) & 0x4000) != 0) W16(unit + 124, w & 0xbfff);
    Set(c, kV0, w & 0xbfff);
    return;
  }
  const u32 n = (w | 0x4000) & 0xf30f;
  if (m != 3) W16(unit + 124, n);
  Set(c, kV0, n);
}

// ============================================================================================
// Control rules: the weighted press choice, the command rules and the weight rules
// ============================================================================================

namespace {

constexpr u32 kPressNever = 0x0015e638, kPressHeld = 0x0015e640, kPressAlways = 0x0015e688;
constexpr u32 kPressChoice = 0x0015e6f8, kWalk = 0x0015e5c0;
constexpr u32 kRisingRamp = 0x00130a18, kSine = 0x002973c0, kCosine = 0x002972b8;
constexpr u32 kTen = 0x41200000;

// ORs bits into the command word u16 +124; v0 = the new word.
void PressBits(Context& c, u32 unit, u32 bits) {
  const u32 w = R16(unit + 124) | bits;
  W16(unit + 124, w);
  Set(c, kV0, w);
}

// The turn step of a command rule: 0x0020 when the input's turn measure (+48) is at or above the
// float at `at`, else 0x0080 when it is at or below the float after it.
void TurnStep(Context& c, u32 unit, u32 input, u32 at) {
  const u32 x = R32(input + 48);
  if (!Below(x, R32(at))) {
    PressBits(c, unit, 0x0020);
  } else if (!Above(x, R32(at + 4))) {
    PressBits(c, unit, 0x0080);
  }
}

// y / [at] for y >= 0, else -y / [at + 4].
u32 Ratio(u32 y, u32 at) {
  if (!Below(y, 0)) return generated::FloatDiv(y, R32(at));
  return generated::FloatDiv(generated::FloatNeg(y), R32(at + 4));
}

// A command rule's closing call of a routine with a0 = the unit, a1 = the input.
void Then(Context& c, u32 site, u32 routine, u32 unit, u32 input) { CallArgs(c, site, routine, {unit, input}); }

// The rules that turn, back off (0x0040) and end with `routine`.
void TurnBackThen(Context& c, u32 thresholds, u32 routine, u32 site) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 16);
  TurnStep(c, unit, input, thresholds);
  PressBits(c, unit, 0x0040);
  Then(c, site, routine, unit, input);
}

}  // namespace

// The weighted press choice: weights +68, A * +72, A * +76 (plus the bonus ramp of -(+4) about
// +84) and +80, with A = 1 - |+56 * [0x43df14]|; the press policy of the largest positive weight
// is called (none for the last), ties to the lower index.
void F_0015E6F8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 weights = frame.Sp();
  CallSites sites(0x0015e700);
  const u32 ramp_site = sites.Next(), never_site = sites.Next(), held_site = sites.Next();
  const u32 always_site = sites.Next();
  const u32 s = generated::FloatMul(R32(input + 56), R32(0x0043df14));
  const u32 a = generated::FloatSub(kOne, s & 0x7fffffffu);
  W32(weights, R32(input + 68));
  W32(weights + 4, generated::FloatMul(a, R32(input + 72)));
  W32(weights + 8, generated::FloatMul(a, R32(input + 76)));
  W32(weights + 12, R32(input + 80));
  const u32 centre = R32(input + 84);
  if (generated::FloatValue(centre) != 0.0f) {
    c.fpr[12] = generated::FloatNeg(R32(input + 4));
    c.fpr[13] = centre;
    c.fpr[14] = generated::FloatMul(0x3e800000, centre);
    CallFrom(c, ramp_site, kRisingRamp);
    W32(weights + 8, generated::FloatAdd(R32(weights + 8), c.fpr[0]));
  }
  u32 best = 0, index = 0;
  for (u32 i = 0; i < 4; ++i) {
    const u32 w = R32(weights + 4 * i);
    if (Above(w, best)) {
      best = w;
      index = i;
    }
  }
  switch (index) {
    case 0:
      Set(c, kV0, 1);
      CallArgs(c, never_site, kPressNever, {unit, 0});
      break;
    case 1:
      CallArgs(c, held_site, kPressHeld, {unit, 1});
      break;
    case 2:
      CallArgs(c, always_site, kPressAlways, {unit, 2});
      break;
    default:
      Set(c, kV0, 2);
      break;
  }
}

// 1 - the ratio of +56 to the thresholds at 0x43df18.
void F_0015E850(lifted::Context& c) {
  c.fpr[0] = generated::FloatSub(kOne, Ratio(R32(Lo(c, kA1) + 56), 0x0043df18));
}

// Turn, then the direction band of +56 (thresholds 0x43df28..0x43df4c), then the press choice.
void F_0015E8A8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 16);
  TurnStep(c, unit, input, 0x0043df20);
  const u32 q = R32(input + 56);
  const bool positive = !Below(q, 0);
  const u32 first = positive ? 0x0043df28 : 0x0043df3c;
  const u32 patterns_positive[] = {0x0400, 0x0410, 0x0010, 0x0810, 0x0800};
  const u32 patterns_negative[] = {0x0800, 0x0810, 0x0010, 0x0410, 0x0400};
  for (u32 i = 0; i < 5; ++i) {
    const u32 bound = R32(first + 4 * i);
    if (positive ? Below(q, bound) : Above(q, bound)) {
      PressBits(c, unit, positive ? patterns_positive[i] : patterns_negative[i]);
      break;
    }
  }
  Then(c, 0x0015e8b0, kPressChoice, unit, input);
}

// The ratio of +56 to the thresholds at 0x43df50.
void F_0015EA10(lifted::Context& c) { c.fpr[0] = Ratio(R32(Lo(c, kA1) + 56), 0x0043df50); }

// Turn, then a diagonal ahead by the sign of +56 past its thresholds, then the press choice.
void F_0015EA58(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 16);
  TurnStep(c, unit, input, 0x0043df58);
  const u32 q = R32(input + 56);
  if (Above(q, R32(0x0043df60))) {
    PressBits(c, unit, 0x0810);
  } else if (Below(q, R32(0x0043df64))) {
    PressBits(c, unit, 0x0410);
  }
  Then(c, 0x0015ea60, kPressChoice, unit, input);
}

// 1 - the ratio of +56 to the thresholds at 0x43df68.
void F_0015EAD8(lifted::Context& c) {
  c.fpr[0] = generated::FloatSub(kOne, Ratio(R32(Lo(c, kA1) + 56), 0x0043df68));
}

// Turn, then walk to the point 200 behind the input's target body (+32), then press.
void F_0015EB30(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 point = frame.Sp();
  CallSites sites(0x0015eb38);
  const u32 sine_site = sites.Next(), cosine_site = sites.Next(), walk_site = sites.Next();
  const u32 press_site = sites.Next();
  constexpr u32 kBehind = 0x43480000;  // 200.0
  TurnStep(c, unit, input, 0x0043df70);
  const u32 target = R32(input + 32);
  const u32 h = R32(target + 36);
  c.fpr[12] = h;
  CallFrom(c, sine_site, kSine);
  W32(point, generated::FloatAdd(R32(target + 16), generated::FloatMul(kBehind, c.fpr[0])));
  W32(point + 4, R32(target + 20));
  c.fpr[12] = h;
  CallFrom(c, cosine_site, kCosine);
  W32(point + 8, generated::FloatAdd(R32(target + 24), generated::FloatMul(kBehind, c.fpr[0])));
  c.fpr[12] = kTen;
  CallArgs(c, walk_site, kWalk, {unit, point});
  Set(c, kA0, unit);
  CallFrom(c, press_site, kPressAlways);
}

// Weight 1.0.
void F_0015EC10(lifted::Context& c) { c.fpr[0] = kOne; }

// Turn, then walk to the unit's own target body (word +304) until within 10.
void F_0015EC20(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 16);
  TurnStep(c, unit, input, 0x0043df78);
  c.fpr[12] = kTen;
  CallArgs(c, 0x0015ec28, kWalk, {unit, R32(unit + 304) + 16});
}

// Weight 1.0.
void F_0015EC78(lifted::Context& c) { c.fpr[0] = kOne; }

// Turn only.
void F_0015EC88(lifted::Context& c) { TurnStep(c, Lo(c, kA0), Lo(c, kA1), 0x0043df80); }

// 1.0 up to distance 20, falling to 0.0 at 120.
void F_0015ECD0(lifted::Context& c) {
  constexpr u32 kTwenty = 0x41a00000, kHundred = 0x42c80000;
  const u32 d = generated::FloatSub(R32(Lo(c, kA1) + 36), kTwenty);
  if (Below(d, 0)) {
    c.fpr[0] = kOne;
  } else if (Above(d, kHundred)) {
    c.fpr[0] = 0;
  } else {
    c.fpr[0] = generated::FloatSub(kOne, generated::FloatDiv(d, kHundred));
  }
}

// Turn, back off, press choice.
void F_0015ED38(lifted::Context& c) { TurnBackThen(c, 0x0043df88, kPressChoice, 0x0015ed40); }

// The falling ramp of the distance about 150 (half-width 50) times 1 - the ratio of +56 to the
// thresholds at 0x43df90.
void F_0015ED90(lifted::Context& c) {
  const u32 input = Lo(c, kA1);
  Frame frame(c, 16);
  c.fpr[12] = R32(input + 36);
  c.fpr[13] = 0x43160000;  // 150.0
  c.fpr[14] = 0x42480000;  // 50.0
  CallFrom(c, 0x0015ed98, kFallingRamp);
  const u32 fall = c.fpr[0];
  c.fpr[0] = generated::FloatMul(fall, generated::FloatSub(kOne, Ratio(R32(input + 56), 0x0043df90)));
}

// Turn, back off, press while moving.
void F_0015EE28(lifted::Context& c) { TurnBackThen(c, 0x0043df98, kPressHeld, 0x0015ee30); }

// The falling ramp of the distance about +96 with half-width +100.
void F_0015EE80(lifted::Context& c) {
  const u32 input = Lo(c, kA1);
  Frame frame(c, 16);
  c.fpr[12] = R32(input + 36);
  c.fpr[13] = R32(input + 96);
  c.fpr[14] = R32(input + 100);
  CallFrom(c, 0x0015ee88, kFallingRamp);
}

// Turn, back off, press while moving.
void F_0015EEA8(lifted::Context& c) { TurnBackThen(c, 0x0043dfa0, kPressHeld, 0x0015eeb0); }

// Turn, back off, press at once.
void F_0015EF00(lifted::Context& c) { TurnBackThen(c, 0x0043dfa8, kPressAlways, 0x0015ef08); }

// ============================================================================================
// Body mover
// ============================================================================================

namespace {

// Open when the body takes part in collision (u16 +2 bit 0x2 clear) and its owner is not moved
// without tests (bit 59 of the owner's flag word +112, bit 27 of the word at +116).
bool Collides(u32 body) {
  if ((R16(body + 2) & 0x2) != 0) return false;
  return ((R64(R32(body + 12) + 112) >> 59) & 1) == 0;
}

}  // namespace

// a1 = body, a2 = velocity: the body moved by the velocity's x and z against the other bodies,
// the stage, and the bodies again after a slide; v0 = the contact code (2 body, 1 stage, 3 blocked
// and left where it was).
void F_0015FC50(lifted::Context& c) {
  const u32 body = Lo(c, kA1), velocity = Lo(c, kA2);
  Frame frame(c, 64);
  const u32 step = frame.Sp(), start = frame.Sp() + 16, end = frame.Sp() + 32;
  CallSites sites(0x0015fc58);
  const u32 copy_site = sites.Next(), first_site = sites.Next(), add_site = sites.Next();
  const u32 sweep_site = sites.Next(), second_site = sites.Next();
  const u32 k = R32(0x0043dfd0);
  const u32 h = generated::FloatSub(R32(body + 216), k);
  W32(step, R32(velocity));
  W32(step + 4, 0);
  W32(step + 8, R32(velocity + 8));
  W32(step + 12, kOne);
  CallArgs(c, copy_site, kCopy, {start, body + 16});
  W32(start + 4, generated::FloatSub(R32(start + 4), k));
  const u32 r = R32(body + 212);
  auto body_test = [&](u32 site) {
    PutArgs(c, {body, start, step, end});
    c.fpr[12] = r;
    c.fpr[13] = h;
    CallFrom(c, site, kBodyTest);
    return Lo(c, kV0) != 0;
  };
  auto plain_step = [&]() { CallArgs(c, add_site, kAdd, {end, start, step}); };
  auto restep = [&]() {
    W32(step, generated::FloatSub(R32(end), R32(body + 16)));
    W32(step + 8, generated::FloatSub(R32(end + 8), R32(body + 24)));
  };
  bool met = false;
  if (Collides(body)) {
    met = body_test(first_site);
  } else {
    plain_step();
  }
  restep();
  u32 code = met ? 2 : 0;
  if (Collides(body)) {
    PutArgs(c, {start, step, end});
    c.fpr[12] = r;
    c.fpr[13] = h;
    CallFrom(c, sweep_site, kStageSweep);
    if (Lo(c, kV0) != 0) {
      code |= 1;
      if (!met) {
        restep();
        if (Collides(body)) {
          if (body_test(second_site)) code = 3;
        } else {
          plain_step();
        }
      }
    }
  } else {
    plain_step();
  }
  if (code != 3) {
    W32(body + 16, R32(end));
    W32(body + 28, kOne);
    W32(body + 24, R32(end + 8));
  }
  Set(c, kV0, code);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0015DEF8, F_0015DEF8, nullptr, 208},
    {0x0015E2A8, F_0015E2A8, nullptr, 160},
    {0x0015E348, F_0015E348, nullptr, 64},
    {0x0015E388, F_0015E388, nullptr, 504},
    {0x0015E580, F_0015E580, nullptr, 64},
    {0x0015E5C0, F_0015E5C0, nullptr, 120},
    {0x0015E638, F_0015E638, nullptr, 8},
    {0x0015E640, F_0015E640, nullptr, 72},
    {0x0015E688, F_0015E688, nullptr, 112},
    {0x0015E6F8, F_0015E6F8, nullptr, 344},
    {0x0015E850, F_0015E850, nullptr, 88},
    {0x0015E8A8, F_0015E8A8, nullptr, 360},
    {0x0015EA10, F_0015EA10, nullptr, 72},
    {0x0015EA58, F_0015EA58, nullptr, 128},
    {0x0015EAD8, F_0015EAD8, nullptr, 88},
    {0x0015EB30, F_0015EB30, nullptr, 224},
    {0x0015EC10, F_0015EC10, nullptr, 16},
    {0x0015EC20, F_0015EC20, nullptr, 88},
    {0x0015EC78, F_0015EC78, nullptr, 16},
    {0x0015EC88, F_0015EC88, nullptr, 72},
    {0x0015ECD0, F_0015ECD0, nullptr, 104},
    {0x0015ED38, F_0015ED38, nullptr, 88},
    {0x0015ED90, F_0015ED90, nullptr, 152},
    {0x0015EE28, F_0015EE28, nullptr, 88},
    {0x0015EE80, F_0015EE80, nullptr, 40},
    {0x0015EEA8, F_0015EEA8, nullptr, 88},
    {0x0015EF00, F_0015EF00, nullptr, 88},
    {0x0015FB68, F_0015FB68, nullptr, 104},
    {0x0015FBD0, F_0015FBD0, nullptr, 16},
    {0x0015FBE0, F_0015FBE0, nullptr, 32},
    {0x0015FC00, F_0015FC00, nullptr, 16},
    {0x0015FC10, F_0015FC10, nullptr, 32},
    {0x0015FC30, F_0015FC30, nullptr, 32},
    {0x0015FC50, F_0015FC50, nullptr, 592},
};
