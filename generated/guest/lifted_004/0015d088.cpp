// Unit record routines of the game (guest 0x15d088-0x160c87), translated: the state changes of a
// unit and the motion queries of a body's first part, the action chance roll, the behaviour
// selection by weighted ratings and the range band, the heading of a direction and the wrapped
// heading difference, the walk towards a point, the three press policies of the command word's
// 0x4000 bit, the weighted press choice with the command and weight rules of the unit control
// and the mission area weight rule, the vertical movement, the view-cone test
// with the nearest-target search and the target assessment, the body mover against other bodies
// and the stage; the random integers in a range, the body-frame thrust and the movement steps,
// the line blocking test, the flag, side-bit and chance-gated setters, the second-channel track
// evaluation and the root motion, the unit sounds and voice silencing, the offsets in an object's
// frame, the aim orientation and angles, the target distances, body points and turn angles, the
// script setters, the wave, falloff and band-index factors, and the motion-driven movers.
//
// How these functions are written:
//  - A routine's guest frame is as large as the vectors it passes by address need (the body mover's
//    step, start and end points at sp+0, sp+16 and sp+32 of a 64-byte frame).
//  - The numbers the routines use as immediates (the behaviour selection's 1.0, 300.0, 0.25, 60.0
//    and 30.0, the mover's 1.0, the rules' 0.25 ... 200.0, the search's range 300.0 and 2.5) are
//    written in the code. A square root is the inline EE one, which never gives NaN, so the library
//    square root is never called.
//  - The vertical movement's one double-precision step (the quarter height off A.y) goes through
//    the guest's soft-double routines, A.y converted first, then the height.
//  - No loop of these routines has a named head, so none is charged (the search's yaw
//    normalisation, its walk over the unit records, the line blocking walk over the bodies and
//    the voice silencing included).
//  - The root displacement of a body's motion is written by its routine only while the first part
//    has a motion; the root-motion step and the two motion-driven movers clear their displacement
//    vector first, so that a part without a motion gives a zero step. The root-rotation step passes
//    over such a part as over an empty track.
//  - The second-channel track evaluation enters the Hermite blend as its last step (a tail call).
//  - The mission area weight rule dispatches on the area code to each code's computation; the
//    words of the game's table at 0x433d40 are not read, because the code addresses they lead to
//    are not known. Codes 3 and 7 (an inner area whose corner 2 lies above its corner 1 on an
//    axis) have no computation: they stop the run, naming the routine and the code. The rule
//    charges one unit at its entry; its calls stand at entry + 8 (the rectangle test) and, for
//    the ramp of each side, low x, high x, low z and high z, at entry + 16, + 24, + 32 and + 40.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kOne = 0x3f800000, kHalfOne = 0x3f000000;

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
  CallFrom(c, 0x0015fc18, game::kSetter);
}

// The state of record a0 set to routine a1 for the next frame (a2 = 0); v0 as the setter leaves it.
void F_0015FC30(lifted::Context& c) {
  Frame frame(c, 16);
  Set(c, kA2, 0);
  CallFrom(c, 0x0015fc38, game::kSetter);
}

// ============================================================================================
// Action chance roll
// ============================================================================================

// a0 = unit record, a1 = its body, a2 = action slot: v0 = 1 when the slot's chance (parameter
// block byte +268 + 16 * slot, in percent, divided by the adjustment level + 1) comes up.
void F_0015DEF8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const u32 block = R32(Lo(c, kA1) + 220);
  const u64 slot = c.gpr[kA2];
  if (R8(game::kOutcome) != 0 || (R8(unit + 90) & 0xc0) != 0 || slot > 4) {
    Set(c, kV0, 0);
    return;
  }
  const i32 chance = static_cast<i32>(R8(block + 16 * static_cast<u32>(slot) + 268));
  if (chance >= 100) {
    Set(c, kV0, 1);
    return;
  }
  const i32 level = RS32(game::kDifficultyLevel);
  if (chance == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (level > 4) {
    W32(game::kDifficultyLevel, 4);
  } else if (level < 0) {
    W32(game::kDifficultyLevel, 0);
  }
  (void)RS32(game::kDifficultyLevel);  // read for N = (L + 1) * 100, which the remainder below stands for
  Frame frame(c, 16);
  const i32 drawn = SignedDraw(c, 0x0015df00);
  const i32 divisor = static_cast<i32>(static_cast<u32>(RS32(game::kDifficultyLevel) + 1) * 1638400u);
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
      CallArgs(c, 0x0015e390, rate, {unit, input});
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
        const u32 d2 = generated::FloatAdd(generated::FloatAdd(FloatSquare(dx), FloatSquare(dy)), FloatSquare(dz));
        if (FloatBelow(d2, kQuarter)) {
          const u32 stuck = (R8(unit + 10) + 1) & 0xff;
          W8(unit + 10, stuck);
          const i32 signed_stuck = static_cast<i8>(stuck);
          if (signed_stuck > 30) {
            c.fpr[12] = generated::FloatFromInt(static_cast<u32>(signed_stuck));
            c.fpr[13] = kCentre;
            c.fpr[14] = kHalf;
            CallFrom(c, 0x0015e398, game::kFalling);
            s = generated::FloatMul(s, c.fpr[0]);
          }
        } else {
          W8(unit + 10, 0);
        }
      }
      if (FloatAbove(s, best)) {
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
  while (band < count && !FloatAbove(R32(bounds + 4 * static_cast<u32>(band)), v)) ++band;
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
  const bool right = FloatAbove(x, zero);
  if (generated::FloatValue(z) == 0.0f) {
    c.fpr[0] = R32(right ? 0x0043df00 : 0x0043defc);
    return;
  }
  Frame frame(c, 16);
  c.fpr[12] = generated::FloatDiv(x, z);
  CallFrom(c, 0x0015e2b0, game::kArcTan);
  const u32 t = c.fpr[0];
  if (FloatAbove(z, zero)) {
    c.fpr[0] = right ? generated::FloatSub(t, R32(0x0043def4)) : generated::FloatAdd(t, R32(0x0043def8));
  }
}

// f0 = f12 - f13, brought back once into the range of the bounds at 0x43df04 and 0x43df0c.
void F_0015E348(lifted::Context& c) {
  u32 d = generated::FloatSub(c.fpr[12], c.fpr[13]);
  if (FloatAbove(d, R32(0x0043df04))) {
    d = generated::FloatSub(d, R32(0x0043df08));
  } else if (FloatBelow(d, R32(0x0043df0c))) {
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
  const u32 s = generated::FloatAdd(FloatSquare(dx), FloatSquare(dz));
  if (FloatBelow(s, FloatSquare(c.fpr[12]))) {
    Set(c, kV0, body);
    return;
  }
  Frame frame(c, 16);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, 0x0015e5c8, game::kHeading15E2A8);
  c.fpr[12] = c.fpr[0];
  Set(c, kA0, unit);
  CallFrom(c, 0x0015e5d0, game::kSteerHeading);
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
  if (!FloatBelow(x, R32(at))) {
    PressBits(c, unit, 0x0020);
  } else if (!FloatAbove(x, R32(at + 4))) {
    PressBits(c, unit, 0x0080);
  }
}

// y / [at] for y >= 0, else -y / [at + 4].
u32 Ratio(u32 y, u32 at) {
  if (!FloatBelow(y, 0)) return generated::FloatDiv(y, R32(at));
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
    CallFrom(c, ramp_site, game::kRising);
    W32(weights + 8, generated::FloatAdd(R32(weights + 8), c.fpr[0]));
  }
  u32 best = 0, index = 0;
  for (u32 i = 0; i < 4; ++i) {
    const u32 w = R32(weights + 4 * i);
    if (FloatAbove(w, best)) {
      best = w;
      index = i;
    }
  }
  switch (index) {
    case 0:
      Set(c, kV0, 1);
      CallArgs(c, never_site, game::kPressNever, {unit, 0});
      break;
    case 1:
      CallArgs(c, held_site, game::kPressHeld, {unit, 1});
      break;
    case 2:
      CallArgs(c, always_site, game::kPressAlways, {unit, 2});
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
  const bool positive = !FloatBelow(q, 0);
  const u32 first = positive ? 0x0043df28 : 0x0043df3c;
  const u32 patterns_positive[] = {0x0400, 0x0410, 0x0010, 0x0810, 0x0800};
  const u32 patterns_negative[] = {0x0800, 0x0810, 0x0010, 0x0410, 0x0400};
  for (u32 i = 0; i < 5; ++i) {
    const u32 bound = R32(first + 4 * i);
    if (positive ? FloatBelow(q, bound) : FloatAbove(q, bound)) {
      PressBits(c, unit, positive ? patterns_positive[i] : patterns_negative[i]);
      break;
    }
  }
  Then(c, 0x0015e8b0, game::kPressChoice, unit, input);
}

// The ratio of +56 to the thresholds at 0x43df50.
void F_0015EA10(lifted::Context& c) { c.fpr[0] = Ratio(R32(Lo(c, kA1) + 56), 0x0043df50); }

// Turn, then a diagonal ahead by the sign of +56 past its thresholds, then the press choice.
void F_0015EA58(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 16);
  TurnStep(c, unit, input, 0x0043df58);
  const u32 q = R32(input + 56);
  if (FloatAbove(q, R32(0x0043df60))) {
    PressBits(c, unit, 0x0810);
  } else if (FloatBelow(q, R32(0x0043df64))) {
    PressBits(c, unit, 0x0410);
  }
  Then(c, 0x0015ea60, game::kPressChoice, unit, input);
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
  CallFrom(c, sine_site, game::kSine);
  W32(point, generated::FloatAdd(R32(target + 16), generated::FloatMul(kBehind, c.fpr[0])));
  W32(point + 4, R32(target + 20));
  c.fpr[12] = h;
  CallFrom(c, cosine_site, game::kCos);
  W32(point + 8, generated::FloatAdd(R32(target + 24), generated::FloatMul(kBehind, c.fpr[0])));
  c.fpr[12] = kTen;
  CallArgs(c, walk_site, game::kSteerTo, {unit, point});
  Set(c, kA0, unit);
  CallFrom(c, press_site, game::kPressAlways);
}

// Weight 1.0.
void F_0015EC10(lifted::Context& c) { c.fpr[0] = kOne; }

// Turn, then walk to the unit's own target body (word +304) until within 10.
void F_0015EC20(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 16);
  TurnStep(c, unit, input, 0x0043df78);
  c.fpr[12] = kTen;
  CallArgs(c, 0x0015ec28, game::kSteerTo, {unit, R32(unit + 304) + 16});
}

// Weight 1.0.
void F_0015EC78(lifted::Context& c) { c.fpr[0] = kOne; }

// Turn only.
void F_0015EC88(lifted::Context& c) { TurnStep(c, Lo(c, kA0), Lo(c, kA1), 0x0043df80); }

// 1.0 up to distance 20, falling to 0.0 at 120.
void F_0015ECD0(lifted::Context& c) {
  constexpr u32 kTwenty = 0x41a00000, kHundred = 0x42c80000;
  const u32 d = generated::FloatSub(R32(Lo(c, kA1) + 36), kTwenty);
  if (FloatBelow(d, 0)) {
    c.fpr[0] = kOne;
  } else if (FloatAbove(d, kHundred)) {
    c.fpr[0] = 0;
  } else {
    c.fpr[0] = generated::FloatSub(kOne, generated::FloatDiv(d, kHundred));
  }
}

// Turn, back off, press choice.
void F_0015ED38(lifted::Context& c) { TurnBackThen(c, 0x0043df88, game::kPressChoice, 0x0015ed40); }

// The falling ramp of the distance about 150 (half-width 50) times 1 - the ratio of +56 to the
// thresholds at 0x43df90.
void F_0015ED90(lifted::Context& c) {
  const u32 input = Lo(c, kA1);
  Frame frame(c, 16);
  c.fpr[12] = R32(input + 36);
  c.fpr[13] = 0x43160000;  // 150.0
  c.fpr[14] = 0x42480000;  // 50.0
  CallFrom(c, 0x0015ed98, game::kFalling);
  const u32 fall = c.fpr[0];
  c.fpr[0] = generated::FloatMul(fall, generated::FloatSub(kOne, Ratio(R32(input + 56), 0x0043df90)));
}

// Turn, back off, press while moving.
void F_0015EE28(lifted::Context& c) { TurnBackThen(c, 0x0043df98, game::kPressHeld, 0x0015ee30); }

// The falling ramp of the distance about +96 with half-width +100.
void F_0015EE80(lifted::Context& c) {
  const u32 input = Lo(c, kA1);
  Frame frame(c, 16);
  c.fpr[12] = R32(input + 36);
  c.fpr[13] = R32(input + 96);
  c.fpr[14] = R32(input + 100);
  CallFrom(c, 0x0015ee88, game::kFalling);
}

// Turn, back off, press while moving.
void F_0015EEA8(lifted::Context& c) { TurnBackThen(c, 0x0043dfa0, game::kPressHeld, 0x0015eeb0); }

// Turn, back off, press at once.
void F_0015EF00(lifted::Context& c) { TurnBackThen(c, 0x0043dfa8, game::kPressAlways, 0x0015ef08); }

// The mission area weight: 0.0 inside the inner area, rising to 2.0 at the outer area's edge and
// beyond it; past a corner the axis on which the body lies further out decides. The area code of
// the body's position comes from the rectangle test; codes 1-10 are the sides and corners, codes
// above 10 return without setting f0.
void F_0015EF58(lifted::Context& c) {
  lifted::LoopHead(c, game::kRule);
  const u32 body = R32(Lo(c, kA0));
  // game::kStageData: the word holding the mission data block's address
  const u32 m = R32(game::kStageData);
  Frame frame(c, 32);
  CallArgs(c, game::kRule + 8, game::kRectangleTest, {body + 16, m + 368});
  const u32 k = Lo(c, kV0);
  if (k == 0) {
    c.fpr[0] = 0;
    return;
  }
  if (k - 1 >= 10) return;
  const u32 x = R32(body + 16), z = R32(body + 24);
  const u32 c1x = R32(m + 368), c1z = R32(m + 376), c2x = R32(m + 384), c2z = R32(m + 392);
  const u32 o1x = R32(m + 400), o1z = R32(m + 408), o2x = R32(m + 416), o2z = R32(m + 424);
  // One side: the ramp of the body coordinate v about m = (inner + outer) * 0.5 with half-width
  // m - bound; f0 = twice the ramp.
  auto side = [&](u32 site, u32 ramp, u32 v, u32 inner, u32 outer, u32 bound) {
    const u32 mid = FloatMul(FloatAdd(inner, outer), kHalfOne);
    const u32 r = CallFloats(c, site, ramp, {v, mid, FloatSub(mid, bound)});
    c.fpr[0] = FloatAdd(r, r);
  };
  auto low_x = [&] { side(game::kRule + 16, game::kFalling, x, c2x, o2x, o2x); };
  auto high_x = [&] { side(game::kRule + 24, game::kRising, x, c1x, o1x, c1x); };
  auto low_z = [&] { side(game::kRule + 32, game::kFalling, z, c2z, o2z, o2z); };
  auto high_z = [&] { side(game::kRule + 40, game::kRising, z, c1z, o1z, c1z); };
  // A corner: the x side when the z excess is below the x excess, else (ties included) the z side.
  auto corner = [&](u32 dx, u32 dz, auto x_side, auto z_side) {
    if (FloatBelow(dz, dx)) {
      x_side();
    } else {
      z_side();
    }
  };
  switch (k) {
    case 1: low_x(); return;
    case 2: high_x(); return;
    case 4: low_z(); return;
    case 8: high_z(); return;
    case 5: corner(FloatSub(c2x, x), FloatSub(c2z, z), low_x, low_z); return;
    case 6: corner(FloatSub(x, c1x), FloatSub(c2z, z), high_x, low_z); return;
    case 9: corner(FloatSub(c2x, x), FloatSub(z, c1z), low_x, high_z); return;
    case 10: corner(FloatSub(x, c1x), FloatSub(z, c1z), high_x, high_z); return;
    default: lifted::UnknownCase(game::kRule, k);  // codes 3 and 7: ill-formed area data
  }
}

// ============================================================================================
// Further control rules: the area centre, the record's point, the fixed point, the distance
// ramps and the random weight
// ============================================================================================

namespace {

// Turn, then walk to `point` within `radius` as the rule's last step (a tail call).
void TurnThenWalkTail(Context& c, u32 thresholds, u32 point, u32 radius) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  TurnStep(c, unit, input, thresholds);
  Set(c, kA0, unit);
  Set(c, kA1, point);
  c.fpr[12] = radius;
  lifted::TailCall(c, game::kSteerTo);
}

// u * u of u = min(s / span, 1.0), or 0.0 when s is below 0.
u32 SquaredRamp(u32 s, u32 span) {
  if (FloatBelow(s, 0)) return 0;
  u32 u = generated::FloatDiv(s, span);
  if (FloatAbove(u, kOne)) u = kOne;
  return FloatSquare(u);
}

}  // namespace

// Turn, walk to the centre of the mission's inner area until within 10, then the press choice.
void F_0015F130(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), input = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 centre = frame.Sp();
  CallSites sites(0x0015f138);
  const u32 walk_site = sites.Next(), choice_site = sites.Next();
  TurnStep(c, unit, input, 0x0043dfb0);
  const u32 m = R32(game::kStageData);
  W32(centre, generated::FloatMul(generated::FloatAdd(R32(m + 368), R32(m + 384)), kHalfOne));
  W32(centre + 4, generated::FloatMul(generated::FloatAdd(R32(m + 372), R32(m + 388)), kHalfOne));
  W32(centre + 8, generated::FloatMul(generated::FloatAdd(R32(m + 392), R32(m + 376)), kHalfOne));
  c.fpr[12] = kTen;
  CallArgs(c, walk_site, game::kSteerTo, {unit, centre});
  CallArgs(c, choice_site, game::kPressChoice, {unit, input});
}

// 0.0 up to the input's horizontal distance (+64) 25, rising as the square to 1.0 at 75.
void F_0015F208(lifted::Context& c) {
  constexpr u32 kTwentyFive = 0x41c80000, kFifty = 0x42480000;
  c.fpr[0] = SquaredRamp(generated::FloatSub(R32(Lo(c, kA1) + 64), kTwentyFive), kFifty);
}

// Turn, then walk to the record's own point (+128) until within 0.5.
void F_0015F268(lifted::Context& c) { TurnThenWalkTail(c, 0x0043dfb8, Lo(c, kA0) + 128, kHalfOne); }

// The squared ramp of the body's horizontal distance from the origin between the input's +88
// and +92.
void F_0015F2B8(lifted::Context& c) {
  const u32 body = R32(Lo(c, kA0)), input = Lo(c, kA1);
  const u32 x = R32(body + 16), z = R32(body + 24);
  const u32 d = generated::FloatSqrt(generated::FloatAdd(FloatSquare(x), FloatSquare(z)));
  const u32 s = generated::FloatSub(d, R32(input + 88));
  c.fpr[0] = SquaredRamp(s, generated::FloatSub(R32(input + 92), R32(input + 88)));
}

// Turn, then walk to the fixed point at 0x3ca440 until within 0.5.
void F_0015F360(lifted::Context& c) { TurnThenWalkTail(c, 0x0043dfc0, 0x003ca440, kHalfOne); }

// A random weight: the low 16 bits k of one draw, f0 = k / 65536, v0 = k.
void F_0015F3B8(lifted::Context& c) {
  constexpr u32 kStep = 0x37800000;  // 2^-16
  Frame frame(c, 16);
  const u32 k = RandomDraw(c, 0x0015f3c0) & 0xffff;
  c.fpr[0] = generated::FloatMul(generated::FloatFromInt(k), kStep);
  Set(c, kV0, k);
}

// ============================================================================================
// Vertical movement
// ============================================================================================

// a0 = unit record, a1 = its body: the body's ceiling and ground probed (stage and bodies, a
// quarter of its height above its base), the body pushed down under a ceiling that reaches into
// it, set down on the ground or moved by its vertical speed with gravity added, and the ground
// reference (+168), ground y (+204), landing bits 56/57, body flag 0x80 and the final y (+96)
// recorded.
void F_0015D260(lifted::Context& c) {
  constexpr u64 kQuarterDouble = 0x3fd0000000000000ull;
  constexpr u32 kQuarter = 0x3e800000;
  constexpr u64 kLanded = 3ull << 56, kSoft = 1ull << 56, kHard = 1ull << 57;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 a = frame.Sp(), cc = frame.Sp() + 16, rs = frame.Sp() + 32, rb = frame.Sp() + 48;
  CallSites sites(0x0015d268);
  const u32 copy_a_site = sites.Next(), y_site = sites.Next(), h_site = sites.Next();
  const u32 mul_site = sites.Next(), sub_site = sites.Next(), single_site = sites.Next();
  const u32 copy_c_site = sites.Next(), stage_ceiling_site = sites.Next(), body_ceiling_site = sites.Next();
  const u32 body_ground_site = sites.Next(), stage_ground_site = sites.Next();
  auto height = [&] { return R32(body + 216); };
  auto exempt = [&] { return (R16(body + 2) & 0x2) != 0 || ((R64(unit + 112) >> 59) & 1) != 0; };

  // A: the position a quarter height up, in double precision.
  CallArgs(c, copy_a_site, game::kCopyQuadword, {a, body + 16});
  c.fpr[12] = R32(a + 4);
  CallFrom(c, y_site, game::kToDouble);
  const u64 y_double = c.gpr[kV0];
  c.fpr[12] = height();
  CallFrom(c, h_site, game::kToDouble);
  c.gpr[kA0] = c.gpr[kV0];
  c.gpr[kA1] = kQuarterDouble;
  CallFrom(c, mul_site, game::kDoubleMul);
  c.gpr[kA1] = c.gpr[kV0];
  c.gpr[kA0] = y_double;
  CallFrom(c, sub_site, game::kDoubleSub);
  c.gpr[kA0] = c.gpr[kV0];
  CallFrom(c, single_site, game::kToFloat);
  W32(a + 4, c.fpr[0]);
  const u32 r = generated::FloatSub(R32(body + 212), R32(0x0043dec8));
  // C: the same in single precision.
  CallArgs(c, copy_c_site, game::kCopyQuadword, {cc, body + 16});
  W32(cc + 4, generated::FloatSub(R32(cc + 4), generated::FloatMul(height(), kQuarter)));

  auto probe = [&](u32 site, u32 routine, u32 start, u32 result, u32 length) {
    c.fpr[12] = length;
    c.fpr[13] = r;
    CallArgs(c, site, routine, {body, start, result});
    return Lo(c, kV0);
  };

  // Ceiling pass.
  if (!exempt()) {
    const u32 cs = probe(stage_ceiling_site, game::kStageCeiling, cc, rs, height());
    const u32 cb = probe(body_ceiling_site, game::kBodyCeiling, cc, rb, height());
    u32 g = 0;
    if (cs != 0 && cb != 0) {
      g = FloatAbove(R32(rb + 4), R32(rs + 4)) ? rb : rs;
    } else if (cb != 0) {
      g = rb;
    } else if (cs != 0) {
      g = rs;
    }
    if (g != 0) {
      const u32 clearance = R32(0x0043decc);
      const u32 top = generated::FloatSub(R32(body + 20), height());
      if (!FloatBelow(generated::FloatAdd(R32(g + 4), clearance), top)) {
        W32(body + 20, generated::FloatAdd(generated::FloatAdd(R32(g + 4), height()), R32(0x0043decc)));
        if (FloatBelow(R32(unit + 160), 0)) W32(unit + 160, 0);
      }
    }
  }

  // Ground pass.
  W64(unit + 112, R64(unit + 112) & ~kLanded);
  u32 p = 0, s = 0;
  if (!exempt()) {
    const u32 gb = probe(body_ground_site, game::kBodyGround, a, rb, R32(0x0043ded0));
    const u32 gs = probe(stage_ground_site, game::kStageTest, a, rs, R32(0x0043ded4));
    if (gs != 0 && gb != 0) {
      const bool stage = FloatAbove(R32(rb + 4), R32(rs + 4));
      s = stage ? rs : rb;
      p = stage ? gs : gb;
    } else if (gs != 0) {
      s = rs;
      p = gs;
    } else if (gb != 0) {
      s = rb;
      p = gb;
    }
  }
  W32(unit + 168, p);
  if (p == 0) {
    W16(body + 2, R16(body + 2) | 0x80);
  } else {
    u64 f = R64(unit + 112);
    const u32 ground = R32(s + 4);
    W32(unit + 204, ground);
    if (((f >> 54) & 1) == 0) {
      const u32 y = R32(body + 20);
      const u32 d = generated::FloatSub(ground, y);
      const u32 speed = R32(unit + 160);
      if (!FloatBelow(R32(R32(body + 220) + 44), d) || !FloatBelow(speed, d)) {
        W32(body + 20, generated::FloatSub(ground, R32(0x0043ded8)));
        const u64 w = R64(unit + 112) & ~kLanded;
        W64(unit + 112, w | (FloatAbove(speed, kHalfOne) ? kHard : kSoft));
        W32(unit + 160, 0);
      } else {
        W32(body + 20, generated::FloatAdd(speed, y));
      }
      const u32 v = generated::FloatAdd(R32(unit + 160), R32(unit + 176));
      W32(unit + 160, v);
      if (FloatAbove(v, R32(unit + 164))) W32(unit + 160, R32(unit + 164));
      f = R64(unit + 112);
    }
    const u32 flags = R16(body + 2);
    W16(body + 2, ((f >> 58) & 1) != 0 ? flags & ~0x80u : flags | 0x80u);
  }
  W32(unit + 96, R32(body + 20));
}

// ============================================================================================
// View cone, nearest-target search and target assessment
// ============================================================================================

namespace {

// Stores v at out unless out is 0.
void PutUnlessNull(u32 out, u32 v) {
  if (out != 0) W32(out, v);
}

}  // namespace

// a0 = target point, a1 = viewer point, a2 = viewer angles (pitch, yaw), f12 = range, f13/f14 =
// pitch/yaw tolerances: v0 = 1 when the target lies nearer than the range horizontally and within
// both tolerances (inclusive); then the distance and the two wrapped differences go to [a3], [t0]
// and [t1] (each unless 0).
void F_0015D978(lifted::Context& c) {
  const u32 target = Lo(c, kA0), viewer = Lo(c, kA1), angles = Lo(c, kA2);
  const u32 out_d = Lo(c, kA3), out_p = Lo(c, lifted::kT0), out_y = Lo(c, lifted::kT1);
  const u32 range = c.fpr[12], pitch_tol = c.fpr[13], yaw_tol = c.fpr[14];
  Frame frame(c, 48);
  const u32 v = frame.Sp(), g = frame.Sp() + 16;
  CallSites sites(0x0015d980);
  const u32 sub_site = sites.Next(), angles_site = sites.Next(), pitch_site = sites.Next();
  const u32 yaw_site = sites.Next();
  CallArgs(c, sub_site, game::kVectorSub, {v, target, viewer});
  const u32 d = generated::FloatSqrt(generated::FloatAdd(FloatSquare(R32(v)), FloatSquare(R32(v + 8))));
  if (!FloatBelow(d, range)) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, angles_site, game::kAnglesOf, {g, v});
  auto within = [](u32 x, u32 tol) { return !FloatBelow(x, generated::FloatNeg(tol)) && !FloatAbove(x, tol); };
  c.fpr[12] = R32(g);
  c.fpr[13] = R32(angles);
  CallFrom(c, pitch_site, game::kDifference);
  const u32 dp = c.fpr[0];
  if (!within(dp, pitch_tol)) {
    Set(c, kV0, 0);
    return;
  }
  c.fpr[12] = R32(g + 4);
  c.fpr[13] = R32(angles + 4);
  CallFrom(c, yaw_site, game::kDifference);
  const u32 dy = c.fpr[0];
  if (!within(dy, yaw_tol)) {
    Set(c, kV0, 0);
    return;
  }
  PutUnlessNull(out_d, d);
  PutUnlessNull(out_p, dp);
  PutUnlessNull(out_y, dy);
  Set(c, kV0, 1);
}

// a0 = viewer point, a1 = viewer angles (yaw normalised in place), a2 = the searcher's side,
// f12 = range, f13/f14 = tolerances: v0 = the body of the nearest unit of another side (or of
// player 1's machine, unless the side is 1) inside the cone about the pitch and the yaw + K
// (0x43dedc); its distance and differences to [a3], [t0], [t1] (each unless 0).
void F_0015DAD8(lifted::Context& c) {
  const u32 viewer = Lo(c, kA0), angles = Lo(c, kA1), side = Lo(c, kA2);
  const u32 out_d = Lo(c, kA3), out_p = Lo(c, lifted::kT0), out_y = Lo(c, lifted::kT1);
  const u32 pitch_tol = c.fpr[13], yaw_tol = c.fpr[14];
  Frame frame(c, 64);
  const u32 centre = frame.Sp(), a = frame.Sp() + 16;
  const u32 best = frame.Sp() + 32, best_p = frame.Sp() + 36, best_y = frame.Sp() + 40;
  CallSites sites(0x0015dae0);
  const u32 copy_a_site = sites.Next(), copy_site = sites.Next(), cone_site = sites.Next();
  const u32 machine_copy_site = sites.Next(), machine_cone_site = sites.Next();
  const u32 k = R32(0x0043dedc);
  CallArgs(c, copy_a_site, game::kCopyQuadword, {a, angles});
  W32(a + 4, generated::FloatAdd(R32(a + 4), k));
  u32 yaw = R32(angles + 4);
  if (FloatAbove(yaw, k)) {
    const u32 w = R32(0x0043dee0);
    while (FloatAbove(yaw, k)) yaw = generated::FloatSub(yaw, w);
    W32(angles + 4, yaw);
  }
  W32(best, c.fpr[12]);
  u32 found = 0;
  auto cone = [&](u32 site, u32 copy, u32 body) {
    CallArgs(c, copy, game::kCopyQuadword, {centre, body + 16});
    W32(centre + 4, generated::FloatSub(R32(centre + 4), generated::FloatMul(kHalfOne, R32(body + 216))));
    PutArgs(c, {centre, viewer, a, best, best_p, best_y});
    c.fpr[12] = R32(best);
    c.fpr[13] = pitch_tol;
    c.fpr[14] = yaw_tol;
    CallFrom(c, site, game::kConeTest15D978);
    return Lo(c, kV0) == 1;
  };
  const u32 count = R16(R32(game::kStageData) + 4);
  for (u32 i = 0; i < count; ++i) {
    const u32 rec = game::kUnitRecords + 384 * i;
    if ((R8(rec + 90) & 0x80) != 0) continue;
    const u32 body = R32(rec);
    if ((R16(body + 2) & 0x4) != 0) continue;
    if (R16(rec + 4) == 0 || R8(rec + 7) == 0) continue;
    if (static_cast<u32>((R64(rec + 112) >> 52) & 3) == side) continue;
    if (cone(cone_site, copy_site, body)) found = R32(rec);
  }
  if (side != 1 && cone(machine_cone_site, machine_copy_site, R32(game::kPlayerBody))) found = R32(game::kPlayerBody);
  if (found != 0) {
    PutUnlessNull(out_d, R32(best));
    PutUnlessNull(out_p, R32(best_p));
    PutUnlessNull(out_y, R32(best_y));
  }
  Set(c, kV0, found);
}

// a0 = unit record, a1 = its body, a2 = ascending distance bounds, a3 = their count: the view
// cone searched (range 300) and the body found kept at +368; without one the goal point (+272)
// measured instead; the distance band to +372 and the scaled vertical and sideways steps to +374
// and +373; v0 = the vertical step, v1 = the sideways step.
void F_0015DFC8(lifted::Context& c) {
  constexpr u32 kRange = 0x43960000, kTwoAndHalf = 0x40200000;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), bounds = Lo(c, kA2);
  const i32 count = SLo(c, kA3);
  Frame frame(c, 48);
  const u32 dir = frame.Sp(), slot_d = frame.Sp() + 16, slot_p = frame.Sp() + 20, slot_y = frame.Sp() + 24;
  CallSites sites(0x0015dfd0);
  const u32 search_site = sites.Next(), distance_site = sites.Next(), sub_site = sites.Next();
  const u32 atan_site = sites.Next(), sum_site = sites.Next(), diff_site = sites.Next();
  const u32 side = static_cast<u32>((R64(unit + 112) >> 52) & 3);
  PutArgs(c, {body + 16, body + 32, side, slot_d, slot_p, slot_y});
  c.fpr[12] = kRange;
  c.fpr[13] = R32(0x0043dee4);
  c.fpr[14] = R32(0x0043dee8);
  CallFrom(c, search_site, game::kSearch);
  const u32 found = Lo(c, kV0);
  W32(unit + 368, found);
  u32 v = 0, p = 0, y = 0;
  if (found != 0) {
    v = R32(slot_d);
    p = R32(slot_p);
    y = R32(slot_y);
  } else {
    const u32 goal = unit + 272;
    CallArgs(c, distance_site, game::kDistance, {body + 16, goal});
    v = c.fpr[0];
    CallArgs(c, sub_site, game::kVectorSub, {dir, goal, body + 16});
    c.fpr[12] = R32(dir);
    c.fpr[13] = R32(dir + 8);
    CallFrom(c, atan_site, game::kAtan2);
    c.fpr[12] = c.fpr[0];
    c.fpr[13] = R32(0x0043deec);
    CallFrom(c, sum_site, game::kAngleSum);
    c.fpr[12] = c.fpr[0];
    c.fpr[13] = R32(body + 36);
    CallFrom(c, diff_site, game::kDifference);
    y = c.fpr[0];
  }
  i32 band = 0;
  if (count > 0) {
    while (band < count && FloatBelow(R32(bounds + 4 * static_cast<u32>(band)), v)) ++band;
  }
  W8(unit + 372, static_cast<u32>(band));
  const u32 s = R32(0x0043def0);
  const u32 vertical = generated::IntFromFloat(generated::FloatDiv(generated::FloatMul(s, p), kTwoAndHalf));
  const u32 sideways = generated::IntFromFloat(generated::FloatDiv(generated::FloatMul(s, y), kTwoAndHalf));
  W8(unit + 374, vertical & 0xff);
  W8(unit + 373, sideways & 0xff);
  Set(c, kV0, vertical);
  Set(c, kV1, sideways);
}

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

// The collision stages of a body's step S from the start point P to E (the mover's steps after its
// set-up): the body test, the stage sweep and, after a slide, the body test again, each only with
// the gate open and otherwise E = P + S; E's x, w = 1.0 and z written back unless blocked. The
// contact code.
struct StepVectors {
  u32 step, start, end;
};
struct StageSites {
  u32 first, add, sweep, second;
};
u32 CollisionStages(lifted::Context& c, u32 body, StepVectors v, u32 r, u32 h, StageSites sites) {
  const u32 step = v.step, start = v.start, end = v.end;
  const u32 first_site = sites.first, add_site = sites.add, sweep_site = sites.sweep, second_site = sites.second;
  auto body_test = [&](u32 site) {
    PutArgs(c, {body, start, step, end});
    c.fpr[12] = r;
    c.fpr[13] = h;
    CallFrom(c, site, game::kBodyTest);
    return Lo(c, kV0) != 0;
  };
  auto plain_step = [&]() { CallArgs(c, add_site, game::kAdd, {end, start, step}); };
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
    PutArgs(c, {start, step, end, end});  // the sweep's further output is the end point too
    c.fpr[12] = r;
    c.fpr[13] = h;
    CallFrom(c, sweep_site, game::kStageSweep);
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
  return code;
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
  CallArgs(c, copy_site, game::kCopyQuadword, {start, body + 16});
  W32(start + 4, generated::FloatSub(R32(start + 4), k));
  Set(c, kV0, CollisionStages(c, body, {step, start, end}, R32(body + 212), h,
                               {first_site, add_site, sweep_site, second_site}));
}

// ============================================================================================
// Random integers in a range
// ============================================================================================

namespace {

// L + (r mod (H - L + 1)) with one draw, or L without a draw when H = L; the 32-bit sums wrap and
// the remainder is the signed one. A zero divisor (H = L - 1) ends in the divide fault.
u32 RangeValue(lifted::Context& c, u32 low, u32 high, u32 site) {
  const u32 d = high - low;
  if (d == 0) return low;
  const i32 draw = SignedDraw(c, site);
  const i32 n = static_cast<i32>(d + 1);
  if (n == 0) lifted::Trap(site);
  const i64 r = static_cast<i64>(draw) % static_cast<i64>(n);
  return low + static_cast<u32>(static_cast<i32>(r));
}

}  // namespace

// a0 = L, a1 = H: v0 = a random integer from L to H.
void F_0015D188(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 low = Lo(c, kA0), high = Lo(c, kA1);
  Set(c, kV0, RangeValue(c, low, high, 0x0015d190));
}

// a0 = L, a1 = H: v0 = the value of F_0015D188, negated when a second draw mod 100 is below 50.
void F_0015D1E0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 low = Lo(c, kA0), high = Lo(c, kA1);
  const u32 x = RangeValue(c, low, high, 0x0015d1e8);
  const i32 m = SignedDraw(c, 0x0015d1f0) % 100;
  Set(c, kV0, m >= 50 ? x : 0u - x);
}

// ============================================================================================
// Flag setters from the sideways step and from a signed value
// ============================================================================================

namespace {

void OrFlags(lifted::Context& c, u32 unit, u32 bits, u32 site) { CallArgs(c, site, game::kOrFlags, {unit, bits}); }

i32 SidewaysStep(u32 unit) { return static_cast<i8>(static_cast<u8>(R8(unit + 373))); }

// The value routines' shared test: 0x08 for 0 < x < L, 0x10 for -L < x <= 0; with half_bit, 0x02
// as well for x < 0.5 L on the first side and x < -0.5 L on the second.
void ValueFlags(lifted::Context& c, bool half_bit) {
  constexpr u32 kHalfNeg = 0xbf000000;
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  const u32 x = c.fpr[12], limit = c.fpr[13];
  CallSites sites(half_bit ? 0x0015de18 : 0x0015ddd0);
  // The half-bit routine writes four calls, each side's followed by its half-limit call; the other
  // writes the two sides' calls only.
  const u32 first = sites.At(0), second = sites.At(1), third = sites.At(2), fourth = sites.At(3);
  const u32 pos = first, pos_half = second, neg = half_bit ? third : second, neg_half = fourth;
  if (generated::FloatValue(x) > 0.0f) {
    if (FloatBelow(x, limit)) {
      OrFlags(c, unit, 0x08, pos);
      if (half_bit && FloatBelow(x, generated::FloatMul(kHalfOne, limit))) OrFlags(c, unit, 0x02, pos_half);
    }
  } else if (FloatAbove(x, generated::FloatNeg(limit))) {
    OrFlags(c, unit, 0x10, neg);
    if (half_bit && FloatBelow(x, generated::FloatMul(kHalfNeg, limit))) OrFlags(c, unit, 0x02, neg_half);
  }
}

}  // namespace

// a0 = unit record: 0x40 (and 0x08 from 2 on) for a positive sideways step, 0x20 (and 0x10 from
// -2 on) for a negative one, each bit through the flag setter; v0 = its result, 0 for step 0.
void F_0015DD38(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  const i32 b = SidewaysStep(unit);
  if (b > 0) {
    OrFlags(c, unit, 0x40, 0x0015dd40);
    if (SidewaysStep(unit) >= 2) OrFlags(c, unit, 0x08, 0x0015dd48);
  } else if (b == 0) {
    Set(c, kV0, 0);
  } else {
    OrFlags(c, unit, 0x20, 0x0015dd50);
    if (SidewaysStep(unit) <= -2) OrFlags(c, unit, 0x10, 0x0015dd58);
  }
}

// a0 = unit record, f12 = x, f13 = L: 0x08 for 0 < x < L, 0x10 for -L < x <= 0.
void F_0015DDC8(lifted::Context& c) { ValueFlags(c, false); }

// As F_0015DDC8, with 0x02 added for x < 0.5 L (first side) or x < -0.5 L (second side).
void F_0015DE10(lifted::Context& c) { ValueFlags(c, true); }

// ============================================================================================
// Chance-gated requests and side bits
// ============================================================================================

namespace {

// Flag byte 0x40 refuses with v0 = 0x40; a sideways step other than -1, 0, 1 or a failed roll
// with v0 = 0. True when the roll came up.
bool ChanceGate(lifted::Context& c, u32 unit, u32 site) {
  if ((R8(unit + 90) & 0x40) != 0) {
    Set(c, kV0, 0x40);
    return false;
  }
  if (((R8(unit + 373) + 1) & 0xff) > 2) {
    Set(c, kV0, 0);
    return false;
  }
  CallFrom(c, site, game::kChance);  // a0-a2 as received
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return false;
  }
  return true;
}

}  // namespace

// a0 = unit record, a1 = body, a2 = action slot: flag 0x400 set through the flag setter when the
// slot's chance comes up; v0 = 0x40, 0 or the new flag word.
void F_00160B70(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  if (ChanceGate(c, unit, 0x00160b78)) OrFlags(c, unit, 0x400, 0x00160b80);
}

// As F_00160B70 with the fire bit 0x8000 ORed into the command word; v0 = 0x40, 0 or the new word.
void F_00160BD0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  if (!ChanceGate(c, unit, 0x00160bd8)) return;
  const u32 word = R16(unit + 124) | 0x8000;
  W16(unit + 124, word);
  Set(c, kV0, word);
}

// a0 = unit record: turn bit 0x20 (and 0x400 from 2 on) for a positive sideways step, 0x80 (and
// 0x800 from -2 on) for a negative one, ORed into the command word read once; v0 = the last word
// stored, unchanged for step 0.
void F_00160C30(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const i32 s = SidewaysStep(unit);
  const u32 word = R16(unit + 124);
  auto store = [&](u32 v) {
    W16(unit + 124, v);
    Set(c, kV0, v);
  };
  if (s > 0) {
    store(word | 0x20);
    if (s != 1) store(word | 0x420);
  } else if (s < 0) {
    store(word | 0x80);
    if (s != -1) store(word | 0x880);
  }
}

// ============================================================================================
// Script setters of a unit's target and attachment
// ============================================================================================

namespace {

// The record of unit a0 and the operand (kind a1, operand a2); the operand's value stored at
// record + offset when the unit exists; v0 = the value.
void ScriptSet(lifted::Context& c, u32 entry, u32 offset) {
  Frame frame(c, 16);
  const u64 kind = c.gpr[kA1], operand = c.gpr[kA2];  // handed on as whole registers
  CallFrom(c, entry + 8, game::kUnitLookup);
  const u32 record = Lo(c, kV0);
  c.gpr[kA0] = kind;
  c.gpr[kA1] = operand;
  CallFrom(c, entry + 16, game::kOperand);
  const u32 value = Lo(c, kV0);
  if (record != 0) W32(record + offset, value);
  Set(c, kV0, value);
}

}  // namespace

// The target body (+304) of unit a0 set from a script operand; v0 = its value.
void F_0015F428(lifted::Context& c) { ScriptSet(c, game::kAssignTarget, 304); }

// The body that unit a0 is attached to (+232) set from a script operand; v0 = its value.
void F_0015F478(lifted::Context& c) { ScriptSet(c, game::kSecondReference, 232); }

// ============================================================================================
// Wave, falloff and band-index factors
// ============================================================================================

namespace {

// f0 = sine of (k x i / n), k read from its guest address.
void Wave(lifted::Context& c, u32 scale, u32 site) {
  Frame frame(c, 16);
  const u32 fi = generated::FloatFromInt(Lo(c, kA0)), fn = generated::FloatFromInt(Lo(c, kA1));
  c.fpr[12] = generated::FloatDiv(generated::FloatMul(R32(scale), fi), fn);
  CallFrom(c, site, game::kSine);
}

}  // namespace

// a0 = i, a1 = n: f0 = sine of (the scale at 0x43dfc8 x i / n).
void F_0015F4C8(lifted::Context& c) { Wave(c, 0x0043dfc8, 0x0015f4d0); }

// a0 = i, a1 = n: f0 = sine of (the scale at 0x43dfcc x i / n).
void F_0015F508(lifted::Context& c) { Wave(c, 0x0043dfcc, 0x0015f510); }

// a0 = i, a1 = n: f0 = 1 + square root of ((n - i) / n) while n - i (64-bit) is above 0, else 1.
void F_0015F618(lifted::Context& c) {
  const i64 d = static_cast<i64>(c.gpr[kA1] - c.gpr[kA0]);
  if (d <= 0) {
    c.fpr[0] = kOne;
    return;
  }
  const u32 q = generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(d)), generated::FloatFromInt(Lo(c, kA1)));
  c.fpr[0] = generated::FloatAdd(kOne, generated::FloatSqrt(q));
}

// a0 = table of floats, a1 = entry count (64-bit), f12 = value: v0 = v1 = the index of the first
// entry at or above the value (or the count); f0 = the last entry read, as it came for no entry.
void F_00160A38(lifted::Context& c) {
  const u32 table = Lo(c, kA0);
  const i64 count = static_cast<i64>(c.gpr[kA1]);
  u32 j = 0;
  if (count > 0) {
    u32 v = R32(table);
    while (FloatBelow(v, c.fpr[12])) {
      ++j;
      if (static_cast<i64>(j) >= count) break;
      v = R32(table + 4 * j);
    }
    c.fpr[0] = v;
  }
  Set(c, kV0, j);
  Set(c, kV1, j);
}

// ============================================================================================
// Target distance and body reference points
// ============================================================================================

// a0 = unit record: f0 = the distance from its body's position to its target's centre point.
void F_00160980(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 unit = Lo(c, kA0), centre = frame.Sp();
  CallArgs(c, 0x00160988, game::kCentre, {centre, R32(unit + 304)});
  CallArgs(c, 0x00160990, game::kDistance, {R32(unit) + 16, centre});
}

// a0 = unit record: f0 = the same distance over x and z only.
void F_001609C0(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 unit = Lo(c, kA0), d = frame.Sp();
  CallArgs(c, 0x001609c8, game::kCentre, {d, R32(unit + 304)});
  CallArgs(c, 0x001609d0, game::kVectorSub, {d, R32(unit) + 16, d});
  c.fpr[0] = generated::FloatSqrt(generated::FloatAdd(FloatSquare(R32(d)), FloatSquare(R32(d + 8))));
}

// a0 = point, a1 = body: f0 = the distance from the body's centre point to the point.
void F_0015F3F0(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 point = Lo(c, kA0), centre = frame.Sp();
  CallArgs(c, 0x0015f3f8, game::kCentre, {centre, Lo(c, kA1)});
  CallArgs(c, 0x0015f400, game::kDistance, {centre, point});
}

// a0 = destination, a1 = body, f12 = fraction: the body's position with y less height x fraction;
// f0 = height x fraction, f1 = the new y.
void F_0015F548(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 dest = Lo(c, kA0), body = Lo(c, kA1), fraction = c.fpr[12];
  CallArgs(c, 0x0015f550, game::kCopyQuadword, {dest, body + 16});
  const u32 p = generated::FloatMul(R32(body + 216), fraction);
  const u32 y = generated::FloatSub(R32(dest + 4), p);
  W32(dest + 4, y);
  c.fpr[0] = p;
  c.fpr[1] = y;
  c.fpr[12] = fraction;
}

// ============================================================================================
// Turn angle toward a point
// ============================================================================================

// a0 = point A, a1 = point B, f12 = heading h: f0 = the wrapped turn from h to the yaw of B - A
// shifted by the constant at 0x43e000.
void F_00160A70(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 heading = c.fpr[12], d = frame.Sp();
  CallArgs(c, 0x00160a78, game::kVectorSub, {d, Lo(c, kA1), Lo(c, kA0)});
  c.fpr[12] = R32(d);
  c.fpr[13] = R32(d + 8);
  CallFrom(c, 0x00160a80, game::kAtan2);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(0x0043e000);
  CallFrom(c, 0x00160a88, game::kAngleSum);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = heading;
  CallFrom(c, 0x00160a90, game::kDifference);
}

// a0 = body, a1 = point P: f0 = the yaw of P - position less the body's shifted heading, corrected
// once by the limits at 0x43e00c ... 0x43e018.
void F_00160AC0(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 body = Lo(c, kA0), d = frame.Sp(), angles = frame.Sp() + 16;
  CallArgs(c, 0x00160ac8, game::kVectorSub, {d, Lo(c, kA1), body + 16});
  CallArgs(c, 0x00160ad0, game::kAnglesOf, {angles, d});
  const u32 yaw = R32(angles + 4), heading = R32(body + 36);
  const u32 shifted = generated::FloatValue(heading) > 0.0f ? generated::FloatSub(heading, R32(0x0043e004))
                                                             : generated::FloatAdd(R32(0x0043e008), heading);
  u32 turn = generated::FloatSub(yaw, shifted);
  if (FloatAbove(turn, R32(0x0043e00c))) {
    turn = generated::FloatSub(turn, R32(0x0043e010));
  } else if (FloatBelow(turn, R32(0x0043e014))) {
    turn = generated::FloatAdd(R32(0x0043e018), turn);
  }
  c.fpr[0] = turn;
}

// ============================================================================================
// Unit sound requests and voice silencing
// ============================================================================================

namespace {

constexpr u32 kSoundHandlers = 0x004408f0;

}  // namespace

// a0 = sound record, a1 = passed through, a2 = handler number (0 or 1), f12 = volume factor: the
// handler named in the table at 0x4408f0 called with the sound number, priority << 16 | volume
// (capped at 127), a1, 127 and the record's parameter in f12; v0 = its v0, or 0 for no call.
void F_0015E1A8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u64 which = c.gpr[kA2];
  if (record == 0 || which >= 2) {
    Set(c, kV0, 0);
    return;
  }
  const u32 handler = R32(kSoundHandlers + 4 * static_cast<u32>(which));
  if (handler == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 scaled = generated::IntFromFloat(generated::FloatMul(generated::FloatFromInt(R8(record + 2)), c.fpr[12]));
  const u32 volume = static_cast<i32>(scaled) < 128 ? (scaled & 0xffff) : 127;
  Frame frame(c, 16);
  const u32 passed = Lo(c, kA1);
  c.fpr[12] = R32(record + 4);
  CallArgs(c, 0x0015e1b0, handler, {R16(record), (R8(record + 3) << 16) | volume, passed, 127});
}

// The voice of every unit record stopped at once and its voice byte (+121) set to 80; the unit
// count read again before each further record.
void F_0015E238(lifted::Context& c) {
  auto count = [] { return R16(R32(game::kStageData) + 4); };
  if (count() == 0) return;
  Frame frame(c, 16);
  u32 i = 0;
  do {
    const u32 record = game::kUnitRecords + 384 * i;
    CallArgs(c, 0x0015e240, game::kVoiceStop, {R8(record + 121), 0});
    W8(record + 121, 80);
    ++i;
  } while (i < count());
}

// ============================================================================================
// Offsets in an object's frame
// ============================================================================================

namespace {

// The local vector (x, y, z, w) as (-x, y, -z, w) in the routine's frame, the object's matrices
// brought up to date, and the vector carried through its matrix to a0.
void ThroughObjectFrame(lifted::Context& c, u32 entry, u32 x, u32 y, u32 z, u32 w) {
  Frame frame(c, 32);
  const u32 out = Lo(c, kA0), object = Lo(c, kA1), local = frame.Sp();
  W32(local, generated::FloatNeg(x));
  W32(local + 4, y);
  W32(local + 8, generated::FloatNeg(z));
  W32(local + 12, w);
  CallArgs(c, entry + 8, game::kMatrixUpdate, {object});
  CallArgs(c, entry + 16, game::kTransform, {out, object + 64, local});
}

}  // namespace

// a0 = result, a1 = model object, a2 = local vector: the vector in world space.
void F_0015F7F8(lifted::Context& c) {
  const u32 v = Lo(c, kA2);
  ThroughObjectFrame(c, 0x0015f7f8, R32(v), R32(v + 4), R32(v + 8), R32(v + 12));
}

// a0 = result, a1 = model object, f12 = d: the direction of local (0, 0, d, 0) in world space.
void F_0015F868(lifted::Context& c) { ThroughObjectFrame(c, 0x0015f868, 0, 0, c.fpr[12], 0); }

// a0 = result, a1 = model object, f12 = x, f13 = z: the direction of local (x, 0, z, 0).
void F_0015F8D8(lifted::Context& c) { ThroughObjectFrame(c, game::kMatrixStep, c.fpr[12], 0, c.fpr[13], 0); }

// ============================================================================================
// Body-frame thrust and the body movement steps
// ============================================================================================

namespace {

u32 HorizontalSpeed(u32 x, u32 z) { return generated::FloatSqrt(generated::FloatAdd(FloatSquare(x), FloatSquare(z))); }

// The thrust routine called with the registers as received, then the body's position moved by the
// whole velocity; f0 as the thrust routine returned it.
void ThrustThenMove(lifted::Context& c, u32 entry, u32 thrust) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  CallFrom(c, entry + 8, thrust);
  const u32 held = c.fpr[0];
  const u32 body = R32(unit);
  CallArgs(c, entry + 16, game::kAdd, {body + 16, body + 16, unit + 144});
  c.fpr[0] = held;
}

}  // namespace

// a0 = unit record, f12 = sideways thrust, f13 = forward thrust, f14 = horizontal speed limit: the
// thrust turned through the body's matrix into the velocity (+144), whose horizontal speed is then
// cut to the limit; f0 = the speed after the limit.
void F_0015D088(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), side = c.fpr[12], ahead = c.fpr[13], limit = c.fpr[14];
  const u32 thrust = frame.Sp(), world = frame.Sp() + 16;
  const u32 body = R32(unit);
  CallArgs(c, 0x0015d090, game::kMatrixUpdate, {body});
  W32(thrust, side);
  W32(thrust + 4, 0);
  W32(thrust + 8, ahead);
  W32(thrust + 12, 0);
  CallArgs(c, 0x0015d098, game::kTransform, {world, body + 64, thrust});
  CallArgs(c, 0x0015d0a0, game::kAdd, {unit + 144, unit + 144, world});
  const u32 speed = HorizontalSpeed(R32(unit + 144), R32(unit + 152));
  if (FloatAbove(speed, limit)) {
    const u32 k = generated::FloatDiv(limit, speed);
    W32(unit + 152, generated::FloatMul(k, R32(unit + 152)));
    W32(unit + 144, generated::FloatMul(k, R32(unit + 144)));
    c.fpr[0] = limit;
  } else {
    c.fpr[0] = speed;
  }
}

// The thrust in the body's frame with a speed limit in space (0x15ce90), then the step.
void F_00160788(lifted::Context& c) { ThrustThenMove(c, 0x00160788, game::kSpaceThrust); }

// The forward thrust with a horizontal speed limit (0x15cf90), then the step.
void F_001607D0(lifted::Context& c) { ThrustThenMove(c, 0x001607d0, game::kForwardThrust); }

// The body-frame thrust of 0x15d088, then the body's x and z moved by the velocity; v0 = the body.
void F_00160818(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  CallFrom(c, 0x00160820, 0x0015d088);
  const u32 body = R32(unit);
  W32(body + 16, generated::FloatAdd(R32(body + 16), R32(unit + 144)));
  W32(body + 24, generated::FloatAdd(R32(body + 24), R32(unit + 152)));
  Set(c, kV0, body);
}

// a0 = unit record, f12 = factor: the velocity scaled, the body moved by it; f0 = the horizontal
// speed after the change.
void F_00160860(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 unit = Lo(c, kA0);
  CallArgs(c, 0x00160868, game::kScale, {unit + 144, unit + 144});
  const u32 speed = HorizontalSpeed(R32(unit + 144), R32(unit + 152));
  const u32 body = R32(unit);
  CallArgs(c, 0x00160870, game::kAdd, {body + 16, body + 16, unit + 144});
  c.fpr[0] = speed;
}

// a0 = unit record, f12 = factor: velocity x and z scaled, the body's x and z moved by them;
// v0 = the body, f0 = the horizontal speed after the change.
void F_001608F8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), factor = c.fpr[12];
  const u32 x = generated::FloatMul(R32(unit + 144), factor);
  const u32 z = generated::FloatMul(factor, R32(unit + 152));
  W32(unit + 144, x);
  const u32 speed = HorizontalSpeed(x, z);
  W32(unit + 152, z);
  const u32 body = R32(unit);
  W32(body + 16, generated::FloatAdd(R32(body + 16), R32(unit + 144)));
  W32(body + 24, generated::FloatAdd(R32(body + 24), R32(unit + 152)));
  Set(c, kV0, body);
  c.fpr[0] = speed;
}

// a0 = body B, a1 = start P, a2 = movement M, a3 = destination Q, f12/f13 for the sweep: with the
// collision gate open (B's flag 0x2 and its owner's bit 59 clear) the stage sweep, v0 = 1 on
// contact; else M's y and w set to 0 and 1, Q = P + M, v0 = 0.
void F_0015F5A0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 body = Lo(c, kA0), start = Lo(c, kA1), move = Lo(c, kA2), dest = Lo(c, kA3);
  const bool open = (R16(body + 2) & 0x2) == 0 && ((R64(R32(body + 12) + 112) >> 59) & 1) == 0;
  if (open) {
    CallArgs(c, 0x0015f5a8, game::kStageSweep, {start, move, dest, dest});
    Set(c, kV0, c.gpr[kV0] != 0 ? 1 : 0);
    return;
  }
  W32(move + 4, 0);
  W32(move + 12, kOne);
  CallArgs(c, 0x0015f5b0, game::kAdd, {dest, start, move});
  Set(c, kV0, 0);
}

// ============================================================================================
// Line blocking test against bodies
// ============================================================================================

namespace {

constexpr u32 kHitFlag = 0x70000050;

}  // namespace

// a0 = own body, a1 = start, a2 = end, f12 = margin: v0 = 1 when a body of the mission other than
// a0 (flags 0x4 and 0x2 clear) meets the segment by the segment-versus-body test, else 0; the walk
// stops at the first such body.
void F_0015D7F8(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 own = Lo(c, kA0), start = Lo(c, kA1), end = Lo(c, kA2), margin = c.fpr[12];
  const u32 d = frame.Sp();
  CallArgs(c, 0x0015d800, game::kVectorSub, {d, end, start});
  const u32 dx = R32(d), dy = R32(d + 4), dz = R32(d + 8);
  const u32 length =
      generated::FloatSqrt(generated::FloatAdd(generated::FloatAdd(FloatSquare(dx), FloatSquare(dy)), FloatSquare(dz)));
  if (generated::FloatValue(length) != 0.0f) {
    const u32 r = generated::FloatDiv(kOne, length);
    W32(d, generated::FloatMul(dx, r));
    W32(d + 4, generated::FloatMul(dy, r));
    W32(d + 8, generated::FloatMul(dz, r));
  }
  const i32 count = static_cast<i32>(R16(R32(game::kStageData) + 4));
  const u32 base = R32(game::kBodyTableWord);
  Set(c, kV0, 0);
  for (i32 i = 0; i < count; ++i) {
    const u32 body = base + 384 * static_cast<u32>(i);
    const u32 flags = R16(body + 2);
    if ((flags & 0x4) != 0 || (flags & 0x2) != 0 || body == own) continue;
    W32(kHitFlag, 0);
    c.fpr[12] = generated::FloatAdd(R32(body + 212), margin);
    c.fpr[13] = R32(body + 216);
    c.fpr[14] = length;
    CallArgs(c, 0x0015d808, game::kSegmentTest, {body + 16, start, d});
    if (R32(kHitFlag) != 0) {
      Set(c, kV0, 1);
      return;
    }
  }
  Set(c, kV0, 0);
}

// ============================================================================================
// Motion track evaluation (second channel) and the root motion of a unit's body
// ============================================================================================

// a0 = result, a1 = motion track, a2 = frame, a3 = key hint: the second channel (key +64 value,
// +80 incoming and +96 outgoing tangent) blended at the frame; the blend is entered as the last step.
void F_0015D6E8(lifted::Context& c) {
  const u32 out = Lo(c, kA0), track = Lo(c, kA1), hint = Lo(c, kA3);
  const i32 at = SLo(c, kA2);
  const i32 count = static_cast<i32>(R16(track));
  const u32 keys = R32(track + 4);
  auto key = [keys](i32 j) { return keys + 128 * static_cast<u32>(j); };
  i32 j = at < static_cast<i32>(R16(key(static_cast<i32>(hint)))) ? 0 : static_cast<i32>(hint);
  while (j < count - 1 && !(at < static_cast<i32>(R16(key(j + 1))))) ++j;
  if (j + 1 < count) {
    const u32 from = key(j), to = key(j + 1);
    c.fpr[12] = generated::FloatDiv(generated::FloatFromInt(static_cast<u32>(at - static_cast<i32>(R16(from)))),
                                    generated::FloatFromInt(R16(from + 2)));
    PutArgs(c, {out, from + 64, to + 64, from + 96, to + 80});
  } else {
    const u32 last = key(j);
    c.fpr[12] = kOne;
    PutArgs(c, {out, last + 64, last + 64, last + 96, last + 80});
  }
  lifted::TailCall(c, game::kHermite126E10);
}

// a0 = unit record: the horizontal change of the root translation from this frame to the next,
// carried as (-x, 0, -z, 0) through the body's rebuilt matrix into the velocity (+144), and the
// body's x and z moved back by it. The work vector starts as zero, so that a part without a motion
// (the change left unwritten) gives a zero change.
void F_00160070(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), change = frame.Sp(), local = frame.Sp() + 16;
  const u32 body = R32(unit);
  StoreQuad(change, {0, 0});
  CallArgs(c, 0x00160078, game::kRootChange, {body, change});
  W32(local, generated::FloatNeg(R32(change)));
  W32(local + 4, 0);
  W32(local + 8, generated::FloatNeg(R32(change + 8)));
  W32(local + 12, 0);
  CallArgs(c, 0x00160080, game::kMatrixUpdate, {body});
  CallArgs(c, 0x00160088, game::kTransform, {unit + 144, body + 64, local});
  W32(body + 16, generated::FloatSub(R32(body + 16), R32(unit + 144)));
  W32(body + 24, generated::FloatSub(R32(body + 24), R32(unit + 152)));
}

// a0 = unit record: the body's x and z moved back by the velocity's x and z once more.
void F_0015FEA0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = R32(unit);
  W32(body + 16, generated::FloatSub(R32(body + 16), R32(unit + 144)));
  W32(body + 24, generated::FloatSub(R32(body + 24), R32(unit + 152)));
}

// a0 = unit record: the change of the root rotation (second channel of part 0's motion) from this
// frame to the next, each component above the bound at 0x43dfd4 less its constant, added to the
// body's angles, each angle above the bound less its constant. An empty track, and a part without
// a motion (number not below the model's motion count), change nothing.
void F_0015FEF8(lifted::Context& c) {
  constexpr u32 kBound = 0x0043dfd4, kChangeFix = 0x0043dfd8, kAngleFix = 0x0043dfe4;
  Frame frame(c, 48);
  const u32 unit = Lo(c, kA0), next = frame.Sp(), now = frame.Sp() + 16;
  const u32 body = R32(unit), part = R32(body + 160), header = R32(body + 164);
  const u32 motion = R8(part + 185);
  if (motion >= R8(header + 752)) return;
  const u32 track = R32(header + 376 + 4 * motion);
  if (R16(track) == 0) return;
  CallArgs(c, 0x0015ff00, game::kTrackSecond, {next, track, R16(part + 188) + 1, R32(part + 172)});
  CallArgs(c, 0x0015ff08, game::kTrackSecond, {now, track, R16(part + 188), R32(part + 172)});
  CallArgs(c, 0x0015ff10, game::kVectorSub, {next, next, now});
  for (u32 k = 0; k < 3; ++k) {
    if (FloatAbove(R32(next + 4 * k), R32(kBound)))
      W32(next + 4 * k, generated::FloatSub(R32(next + 4 * k), R32(kChangeFix + 4 * k)));
  }
  CallArgs(c, 0x0015ff18, game::kAdd, {body + 32, body + 32, next});
  for (u32 k = 0; k < 3; ++k) {
    const u32 angle = body + 32 + 4 * k;
    if (FloatAbove(R32(angle), R32(kBound))) W32(angle, generated::FloatSub(R32(angle), R32(kAngleFix + 4 * k)));
  }
}

// ============================================================================================
// Aim orientation and angle extraction
// ============================================================================================

namespace {

constexpr u32 kAimUp = 0x003ca400;

u32 RowLength(u32 row) {
  return generated::FloatSqrt(generated::FloatAdd(generated::FloatAdd(FloatSquare(R32(row)), FloatSquare(R32(row + 4))),
                                                  FloatSquare(R32(row + 8))));
}

}  // namespace

// a0 = aim orientation (side +0, up +16, forward +32), a1 = mount matrix M, a2 = aim point in M's
// frame, a3 = target, t0 = aim range or 0: the forward row from the target towards the aim point in
// M's frame, limited to the range and normalised; the up row the reference up (0x3ca400) in M's
// frame without its forward part, normalised; the side row up x forward.
void F_0015F698(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 out = Lo(c, kA0), m = Lo(c, kA1), aim = Lo(c, kA2), target = Lo(c, kA3), range = Lo(c, lifted::kT0);
  const u32 p = frame.Sp(), mt = frame.Sp() + 16, d = frame.Sp() + 80, up = frame.Sp() + 96, s = frame.Sp() + 112;
  CallSites sites(0x0015f6a0);
  CallArgs(c, sites.Next(), game::kTransform, {p, m, aim});
  CallArgs(c, sites.Next(), game::kTranspose, {mt, m});
  CallArgs(c, sites.Next(), game::kVectorSub, {d, p, target});
  CallArgs(c, sites.Next(), game::kTransform, {out + 32, mt, d});
  const u32 limit_site = sites.Next();
  if (range != 0) {
    for (u32 k = 0; k < 4; ++k) c.fpr[12 + k] = R32(range + 4 * k);
    CallArgs(c, limit_site, game::kLimitAim, {out + 32, out + 32});
  }
  CallArgs(c, sites.Next(), game::kNormalise, {out + 32, out + 32});
  CallArgs(c, sites.Next(), game::kTransform, {up, mt, kAimUp});
  const u32 f = out + 32;
  const u32 dot = generated::FloatAdd(generated::FloatAdd(generated::FloatMul(R32(f + 4), R32(up + 4)),
                                                          generated::FloatMul(R32(f), R32(up))),
                                      generated::FloatMul(R32(f + 8), R32(up + 8)));
  c.fpr[12] = dot;
  CallArgs(c, sites.Next(), game::kScale, {s, f});
  CallArgs(c, sites.Next(), game::kVectorSub, {out + 16, up, s});
  CallArgs(c, sites.Next(), game::kNormalise, {out + 16, out + 16});
  CallArgs(c, sites.Next(), game::kCross, {out, out + 16, out + 32});
}

// a0 = angle pair, a1 = direction: +0 = atan2(-y, sqrt(z z + x x)), +4 = atan2(x, z).
void F_0015FAD8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 out = Lo(c, kA0), v = Lo(c, kA1);
  const u32 x = R32(v), y = R32(v + 4), z = R32(v + 8);
  c.fpr[12] = generated::FloatNeg(y);
  c.fpr[13] = generated::FloatSqrt(generated::FloatAdd(FloatSquare(z), FloatSquare(x)));
  CallFrom(c, 0x0015fae0, game::kAtan2);
  W32(out, c.fpr[0]);
  c.fpr[12] = x;
  c.fpr[13] = z;
  CallFrom(c, 0x0015fae8, game::kAtan2);
  W32(out + 4, c.fpr[0]);
}

// a0 = matrix, a1 = position, a2 = angle record, a3 = scale record: the translation row copied to
// a1; pitch and yaw of the third row with the roll term r0 . (r2.z, 0, -r2.x), negated when r0.y is
// below 0; each row's length.
void F_0015F948(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 m = Lo(c, kA0), angles = Lo(c, kA2), scales = Lo(c, kA3);
  CallArgs(c, 0x0015f950, game::kCopyQuadword, {Lo(c, kA1), m + 48});
  CallArgs(c, 0x0015f958, game::kMatrixAngles, {angles, m});
  const u32 r0 = m, r2 = m + 32;
  const u32 k = generated::FloatAdd(generated::FloatAdd(generated::FloatMul(R32(r2 + 8), R32(r0)),
                                                        generated::FloatMul(0, R32(r0 + 4))),
                                    generated::FloatMul(generated::FloatNeg(R32(r2)), R32(r0 + 8)));
  W32(angles + 8, k);
  if (FloatBelow(R32(r0 + 4), 0)) W32(angles + 8, generated::FloatNeg(k));
  W32(scales, RowLength(m));
  W32(scales + 4, RowLength(m + 16));
  W32(scales + 8, RowLength(m + 32));
}

// ============================================================================================
// Motion-driven unit movers
// ============================================================================================

namespace {

// D = the root displacement of the body's motion over one step (a zero vector beforehand, so that
// a part without a motion, which leaves D unwritten, gives no step); the body's matrix rebuilt;
// Q = (D.x, 0, D.z, 0) through it, into q.
void MotionStep(lifted::Context& c, u32 body, u32 d, u32 local, u32 q, u32 change_site, u32 update_site,
                u32 transform_site, u32 add_site = 0, u32 unit = 0, u32 added = 0) {
  StoreQuad(d, {0, 0});
  CallArgs(c, change_site, game::kRootChange, {body, d});
  if (add_site != 0) CallArgs(c, add_site, game::kAdd, {unit + 144, unit + 144, added});
  CallArgs(c, update_site, game::kMatrixUpdate, {body});
  W32(local, R32(d));
  W32(local + 4, 0);
  W32(local + 8, R32(d + 8));
  W32(local + 12, 0);
  CallArgs(c, transform_site, game::kTransform, {q, body + 64, local});
}

}  // namespace

// a0 = unit record, f13 = scale s: the velocity (+144) set to the motion's step through the body's
// matrix, and the body moved by (vx s, 0, vz s) with the body mover's collision stages from its
// position raised by the offset at 0x43dff0; v0 = the contact code.
void F_00160120(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 unit = Lo(c, kA0), scale = c.fpr[13];
  const u32 d = frame.Sp(), local = frame.Sp() + 16, step = frame.Sp() + 32, start = frame.Sp() + 48;
  const u32 end = frame.Sp() + 64;
  CallSites sites(0x00160128);
  const u32 change_site = sites.Next(), update_site = sites.Next(), transform_site = sites.Next();
  const u32 copy_site = sites.Next(), first_site = sites.Next(), add_site = sites.Next();
  const u32 sweep_site = sites.Next(), second_site = sites.Next();
  const u32 body = R32(unit);
  MotionStep(c, body, d, local, unit + 144, change_site, update_site, transform_site);
  W32(step, generated::FloatMul(R32(unit + 144), scale));
  W32(step + 4, 0);
  W32(step + 8, generated::FloatMul(R32(unit + 152), scale));
  W32(step + 12, kOne);
  const u32 k = R32(0x0043dff0);
  const u32 h = generated::FloatSub(R32(body + 216), k);
  CallArgs(c, copy_site, game::kCopyQuadword, {start, body + 16});
  W32(start + 4, generated::FloatSub(R32(start + 4), k));
  Set(c, kV0, CollisionStages(c, body, {step, start, end}, R32(body + 212), h,
                               {first_site, add_site, sweep_site, second_site}));
}

// a0 = unit record, a1 = vector added to the velocity, f12 = fall step, f13 = motion gain g,
// f14 = speed limit m: the step W = velocity + g x the motion's step, cut to m or else scaled by
// the factor at 0x43dff4, taken against the other bodies and the stage whatever they report, then
// lowered by the fall step and set on the ground point of the body or stage probe (the smaller y
// of two; the body probe's on a tie). No result.
void F_00160410(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 unit = Lo(c, kA0), added = Lo(c, kA1);
  const u32 fall = c.fpr[12], gain = c.fpr[13], limit = c.fpr[14];
  const u32 d = frame.Sp(), local = frame.Sp() + 16, q = frame.Sp() + 32, w = frame.Sp() + 48;
  const u32 e = frame.Sp() + 64, t = frame.Sp() + 80, g1 = frame.Sp() + 96, g2 = frame.Sp() + 112;
  CallSites sites(0x00160418);
  const u32 change_site = sites.Next(), add_site = sites.Next(), update_site = sites.Next();
  const u32 transform_site = sites.Next(), scale_site = sites.Next(), body_site = sites.Next();
  const u32 first_add_site = sites.Next(), sweep_site = sites.Next(), second_add_site = sites.Next();
  const u32 copy_site = sites.Next(), body_probe_site = sites.Next(), stage_probe_site = sites.Next();
  const u32 chosen_site = sites.Next(), place_site = sites.Next();
  const u32 body = R32(unit);
  MotionStep(c, body, d, local, q, change_site, update_site, transform_site, add_site, unit, added);
  const u32 nx = generated::FloatAdd(R32(unit + 144), generated::FloatMul(gain, R32(q)));
  const u32 nz = generated::FloatAdd(R32(unit + 152), generated::FloatMul(gain, R32(q + 8)));
  W32(w, nx);
  W32(w + 4, 0);
  W32(w + 8, nz);
  W32(w + 12, kOne);
  const u32 length = HorizontalSpeed(nx, nz);
  c.fpr[12] = FloatBelow(limit, length) ? generated::FloatDiv(limit, length) : R32(0x0043dff4);
  CallArgs(c, scale_site, game::kScale, {w, w});
  const u32 r = R32(body + 212), height = R32(body + 216);
  if (Collides(body)) {
    c.fpr[12] = r;
    c.fpr[13] = height;
    CallArgs(c, body_site, game::kBodyTest, {body, body + 16, w, e});
  } else {
    CallArgs(c, first_add_site, game::kAdd, {e, body + 16, w});
  }
  W32(w, generated::FloatSub(R32(e), R32(body + 16)));
  W32(w + 8, generated::FloatSub(R32(e + 8), R32(body + 24)));
  if (Collides(body)) {
    c.fpr[12] = r;
    c.fpr[13] = height;
    CallArgs(c, sweep_site, game::kStageSweep, {body + 16, w, e, e});
  } else {
    CallArgs(c, second_add_site, game::kAdd, {e, body + 16, w});
  }
  CallArgs(c, copy_site, game::kCopyQuadword, {t, e});
  W32(t + 4, generated::FloatSub(R32(t + 4), fall));
  u32 chosen = t;
  if ((R16(body + 2) & 0x2) == 0 && ((R64(unit + 112) >> 59) & 1) == 0) {
    c.fpr[12] = R32(0x0043dff8);
    c.fpr[13] = r;
    CallArgs(c, body_probe_site, game::kBodyGround, {body, t, g1});
    const bool on_body = c.gpr[kV0] != 0;
    c.fpr[12] = R32(0x0043dffc);
    c.fpr[13] = r;
    CallArgs(c, stage_probe_site, game::kStageTest, {body, t, g2});
    const bool on_stage = c.gpr[kV0] != 0;
    if (on_body && on_stage) {
      chosen = FloatAbove(R32(g1 + 4), R32(g2 + 4)) ? g2 : g1;
    } else if (on_body) {
      chosen = g1;
    } else if (on_stage) {
      chosen = g2;
    }
  }
  CallArgs(c, chosen_site, game::kCopyQuadword, {e, chosen});
  CallArgs(c, place_site, game::kCopyQuadword, {body + 16, e});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0015D088, F_0015D088, nullptr, 256},
    {0x0015D188, F_0015D188, nullptr, 88},
    {0x0015D1E0, F_0015D1E0, nullptr, 128},
    {0x0015D260, F_0015D260, nullptr, 1160},
    {0x0015D6E8, F_0015D6E8, nullptr, 272},
    {0x0015D7F8, F_0015D7F8, nullptr, 384},
    {0x0015D978, F_0015D978, nullptr, 352},
    {0x0015DAD8, F_0015DAD8, nullptr, 608},
    {0x0015DD38, F_0015DD38, nullptr, 144},
    {0x0015DDC8, F_0015DDC8, nullptr, 72},
    {0x0015DE10, F_0015DE10, nullptr, 232},
    {0x0015DEF8, F_0015DEF8, nullptr, 208},
    {0x0015DFC8, F_0015DFC8, nullptr, 480},
    {0x0015E1A8, F_0015E1A8, nullptr, 144},
    {0x0015E238, F_0015E238, nullptr, 112},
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
    {0x0015EF58, F_0015EF58, nullptr, 472},
    {0x0015F130, F_0015F130, nullptr, 216},
    {0x0015F208, F_0015F208, nullptr, 96},
    {0x0015F268, F_0015F268, nullptr, 80},
    {0x0015F2B8, F_0015F2B8, nullptr, 168},
    {0x0015F360, F_0015F360, nullptr, 88},
    {0x0015F3B8, F_0015F3B8, nullptr, 56},
    {0x0015F3F0, F_0015F3F0, nullptr, 56},
    {0x0015F428, F_0015F428, nullptr, 80},
    {0x0015F478, F_0015F478, nullptr, 80},
    {0x0015F4C8, F_0015F4C8, nullptr, 64},
    {0x0015F508, F_0015F508, nullptr, 64},
    {0x0015F548, F_0015F548, nullptr, 88},
    {0x0015F5A0, F_0015F5A0, nullptr, 120},
    {0x0015F618, F_0015F618, nullptr, 128},
    {0x0015F698, F_0015F698, nullptr, 352},
    {0x0015F7F8, F_0015F7F8, nullptr, 112},
    {0x0015F868, F_0015F868, nullptr, 112},
    {0x0015F8D8, F_0015F8D8, nullptr, 112},
    {0x0015F948, F_0015F948, nullptr, 400},
    {0x0015FAD8, F_0015FAD8, nullptr, 144},
    {0x0015FB68, F_0015FB68, nullptr, 104},
    {0x0015FBD0, F_0015FBD0, nullptr, 16},
    {0x0015FBE0, F_0015FBE0, nullptr, 32},
    {0x0015FC00, F_0015FC00, nullptr, 16},
    {0x0015FC10, F_0015FC10, nullptr, 32},
    {0x0015FC30, F_0015FC30, nullptr, 32},
    {0x0015FC50, F_0015FC50, nullptr, 592},
    {0x0015FEA0, F_0015FEA0, nullptr, 88},
    {0x0015FEF8, F_0015FEF8, nullptr, 376},
    {0x00160070, F_00160070, nullptr, 176},
    {0x00160120, F_00160120, nullptr, 752},
    {0x00160410, F_00160410, nullptr, 888},
    {0x00160788, F_00160788, nullptr, 72},
    {0x001607D0, F_001607D0, nullptr, 72},
    {0x00160818, F_00160818, nullptr, 72},
    {0x00160860, F_00160860, nullptr, 152},
    {0x001608F8, F_001608F8, nullptr, 136},
    {0x00160980, F_00160980, nullptr, 64},
    {0x001609C0, F_001609C0, nullptr, 120},
    {0x00160A38, F_00160A38, nullptr, 56},
    {0x00160A70, F_00160A70, nullptr, 80},
    {0x00160AC0, F_00160AC0, nullptr, 176},
    {0x00160B70, F_00160B70, nullptr, 96},
    {0x00160BD0, F_00160BD0, nullptr, 96},
    {0x00160C30, F_00160C30, nullptr, 88},
};
// clang-format on
