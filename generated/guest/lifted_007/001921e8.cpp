// Effect objects, second share (guest 0x1921e8-0x1964c8), translated: so far the three-key channel
// curves (linear interpolation, the three-point curve, the polynomial interpolator and the group
// evaluation) and the animation step of an effect record with the model number of a step, which
// the effect handlers call once per frame, and the aim angles of the homing kinds from their
// direction of travel.
//
// How these functions are written:
//  - Arguments and results are in the ABI registers; 32-bit results are sign-extended.
//  - Record fields are read and written by byte offset with the guest instruction's width and
//    signedness (the counter and the descriptor's counts are unsigned halfwords, the flag byte an
//    unsigned byte).
//  - Floats are single precision under the EE rules, only through generated/float.h; values a
//    routine keeps across a call are host locals.
//  - A guest call sets ra = call site + 8 and goes through zo2zori::Dispatch. The call sites are
//    not recorded in the routines' descriptions, so each call stands at a site of its own inside
//    its routine, entry + 8, entry + 16, ... in the order the calls are described.
//  - The step routine divides by the descriptor's step count; a count of 0 raises the guest's
//    divide-by-zero trap. The trap instruction's own address is not given for this routine, so
//    it is raised at the routine's entry address.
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
using lifted::kT0;
using lifted::kT1;
using lifted::kT2;
using lifted::kT3;
using lifted::kV0;
using lifted::kV1;

// EffectObject
constexpr u32 kObjAnimCounter = 64;  // u16: frames run so far
// EffectDescriptor
constexpr u32 kDescFlags = 4;          // u8: bit 1 set, the model sequence repeats
constexpr u32 kDescStepCount = 8;      // u16: steps S of the animation
constexpr u32 kDescFramesPerStep = 10; // u16: 0 and 1 both mean one frame per step
constexpr u32 kDescFirstModel = 12;    // u16
constexpr u32 kDescModelCount = 14;    // u16

constexpr u32 kOne = 0x3F800000;  // 1.0f

using generated::FloatAdd;
using generated::FloatDiv;
using generated::FloatMul;
using generated::FloatSub;

}  // namespace

// f0 = f12 + (f13 - f12) * f14.
void F_001942E8(lifted::Context& c) {
  c.fpr[0] = FloatAdd(c.fpr[12], FloatMul(FloatSub(c.fpr[13], c.fpr[12]), c.fpr[14]));
}

// The three-point curve through (0, f12), (f15, f13), (1, f14) at f16: the keys and values laid
// in a 48-byte frame and handed to the polynomial interpolator.
void F_001942F8(lifted::Context& c) {
  const u32 start = c.fpr[12], middle = c.fpr[13], end = c.fpr[14], m = c.fpr[15], x = c.fpr[16];
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  generated::Write32(sp + 0, 0);
  generated::Write32(sp + 4, m);
  generated::Write32(sp + 8, kOne);
  generated::Write32(sp + 16, start);
  generated::Write32(sp + 20, middle);
  generated::Write32(sp + 24, end);
  c.fpr[12] = x;
  CallArgs(c, 0x001942F8 + 8, 0x00194340, {sp, sp + 16, 3});
}

// The value at f12 of the polynomial through the a2 points (keys a0, values a1), Lagrange form.
void F_00194340(lifted::Context& c) {
  const u32 keys = Lo(c, kA0), values = Lo(c, kA1), x = c.fpr[12];
  const i32 n = SLo(c, kA2);
  u32 sum = 0;
  for (i32 i = 0; i < n; ++i) {
    u32 term = R32(values + 4 * static_cast<u32>(i));
    const u32 key_i = R32(keys + 4 * static_cast<u32>(i));
    for (i32 j = 0; j < n; ++j) {
      if (j == i) continue;
      const u32 key_j = R32(keys + 4 * static_cast<u32>(j));
      const u32 q = FloatDiv(FloatSub(x, key_j), FloatSub(key_i, key_j));
      term = FloatMul(q, term);
    }
    sum = FloatAdd(term, sum);
  }
  c.fpr[0] = sum;
}

namespace {

// lerp(a, b, f) through the guest routine, from the call site given.
u32 Lerp(lifted::Context& c, u32 site, u32 a, u32 b, u32 f) {
  c.fpr[12] = a;
  c.fpr[13] = b;
  c.fpr[14] = f;
  CallFrom(c, site, 0x001942E8);
  return c.fpr[0];
}

}  // namespace

// Evaluates channels t2 .. t3 - 1 of a key channel group at the curve position f12 in the curve
// mode given as the ninth argument, into the destination a0; v0 = 0.
void F_00194A50(lifted::Context& c) {
  constexpr u32 kEntry = 0x00194A50;
  const u32 dest = Lo(c, kA0), keys = Lo(c, kA1), starts = Lo(c, kA2), middles = Lo(c, kA3),
            ends = Lo(c, kT0);
  const u32 steps = Lo(c, kT1);
  const i32 first = SLo(c, kT2), last = SLo(c, kT3);
  const u32 p = c.fpr[12];
  const u32 mode = R32(Sp(c) + 0);
  // The routine's frame size is not given; ra and sp are kept and given back, no frame is opened.
  Frame frame(c, 0);
  const u32 d = FloatSub(generated::FloatFromInt(steps), kOne);
  for (i32 j = first; j < last; ++j) {
    const u32 uj = static_cast<u32>(j);
    const u32 m = FloatDiv(generated::FloatFromInt(R16(keys + 2 * uj)), d);
    const u32 start = R32(starts + 4 * uj), middle = R32(middles + 4 * uj), end = R32(ends + 4 * uj);
    const float mv = generated::FloatValue(m), pv = generated::FloatValue(p);
    u32 result;
    if (0.0f < mv && mv < 1.0f) {
      if (mode == 1) {
        c.fpr[12] = start;
        c.fpr[13] = middle;
        c.fpr[14] = end;
        c.fpr[15] = m;
        c.fpr[16] = p;
        CallFrom(c, kEntry + 8, 0x001942F8);
        result = c.fpr[0];
      } else if (mv > pv) {
        u32 f = FloatDiv(p, m);
        if (mode == 2) f = generated::FloatSqrt(f);
        result = Lerp(c, kEntry + 16, start, middle, f);
      } else {
        u32 f = FloatDiv(FloatSub(p, m), FloatSub(kOne, m));
        if (mode == 2) f = FloatMul(f, f);
        result = Lerp(c, kEntry + 24, middle, end, f);
      }
    } else {
      u32 f = p;
      if (mode == 2) f = mv <= 0.0f ? FloatMul(p, p) : generated::FloatSqrt(p);
      result = Lerp(c, kEntry + 32, start, end, f);
    }
    generated::Write32(dest + 4 * uj, result);
  }
  Set(c, kV0, 0);
}

// Advances the animation counter of the effect a0 and returns the step (v0) and the step count
// (v1) under the descriptor a1.
void F_001949A0(lifted::Context& c) {
  const u32 obj = Lo(c, kA0), desc = Lo(c, kA1);
  const u32 count = static_cast<u32>(generated::ReadU16(obj + kObjAnimCounter));
  generated::Write16(obj + kObjAnimCounter, static_cast<u16>(count + 1));
  const u32 per_step = static_cast<u32>(generated::ReadU16(desc + kDescFramesPerStep));
  const u32 q = per_step < 2 ? count : count / per_step;
  const u32 steps = static_cast<u32>(generated::ReadU16(desc + kDescStepCount));
  if (steps == 0) lifted::Trap(0x001949A0);
  Set(c, kV0, q % steps);
  Set(c, kV1, steps);
}

// The model number for step a1 of the descriptor a0: a non-repeating sequence holds on its last
// model.
void F_001949F8(lifted::Context& c) {
  const u32 desc = Lo(c, kA0);
  const i64 n = static_cast<i64>(c.gpr[kA1]);
  const u32 flags = static_cast<u32>(generated::ReadU8(desc + kDescFlags));
  const i32 models = static_cast<i32>(generated::ReadU16(desc + kDescModelCount));
  const i32 first = static_cast<i32>(generated::ReadU16(desc + kDescFirstModel));
  if ((flags & 2u) == 0 && n >= models) {
    Set(c, kV0, static_cast<u32>(first + models - 1));
    return;
  }
  const i32 d = models == 0 ? 1 : models;
  const i32 rem = static_cast<i32>(static_cast<u32>(c.gpr[kA1])) % d;
  Set(c, kV0, static_cast<u32>(first + rem));
}

namespace {

// EffectObject
constexpr u32 kObjTravelX = 96, kObjTravelY = 100, kObjTravelZ = 104;
constexpr u32 kObjPitch = 144, kObjYaw = 148;
constexpr u32 kArcTangent = 0x002977B0;  // f0 = atan2(f12, f13)

// The pitch and yaw of the effect a0 from its direction of travel; each homing kind has its own
// copy at entry. The frame size is not given: ra and sp are kept and given back.
void AimAlongTravel(lifted::Context& c, u32 entry) {
  const u32 obj = Lo(c, kA0);
  Frame frame(c, 0);
  const u32 x = R32(obj + kObjTravelX), z = R32(obj + kObjTravelZ);
  const u32 h = generated::FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  c.fpr[12] = R32(obj + kObjTravelY);
  c.fpr[13] = h;
  CallFrom(c, entry + 8, kArcTangent);
  generated::Write32(obj + kObjPitch, c.fpr[0]);
  c.fpr[12] = R32(obj + kObjTravelX);
  c.fpr[13] = R32(obj + kObjTravelZ);
  CallFrom(c, entry + 16, kArcTangent);
  generated::Write32(obj + kObjYaw, c.fpr[0]);
}

}  // namespace

void F_00195AA0(lifted::Context& c) { AimAlongTravel(c, 0x00195AA0); }
void F_00195E58(lifted::Context& c) { AimAlongTravel(c, 0x00195E58); }
void F_001961B8(lifted::Context& c) { AimAlongTravel(c, 0x001961B8); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001942E8, F_001942E8, nullptr, 16},
    {0x001942F8, F_001942F8, nullptr, 72},
    {0x00194340, F_00194340, nullptr, 128},
    {0x001949A0, F_001949A0, nullptr, 88},
    {0x001949F8, F_001949F8, nullptr, 88},
    {0x00194A50, F_00194A50, nullptr, 680},
    {0x00195AA0, F_00195AA0, nullptr, 120},
    {0x00195E58, F_00195E58, nullptr, 120},
    {0x001961B8, F_001961B8, nullptr, 120},
};
