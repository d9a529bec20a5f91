// Effect objects, second share (guest 0x1921e8-0x1964c8), translated: so far the animation step
// of an effect record and the model number of a step, which the effect handlers call once per
// frame.
//
// How these functions are written:
//  - Arguments and results are in the ABI registers; 32-bit results are sign-extended.
//  - Record fields are read and written by byte offset with the guest instruction's width and
//    signedness (the counter and the descriptor's counts are unsigned halfwords, the flag byte an
//    unsigned byte).
//  - The step routine divides by the descriptor's step count; a count of 0 raises the guest's
//    divide-by-zero trap. The trap instruction's own address is not given for this routine, so
//    it is raised at the routine's entry address.
#include "generated/accessors.h"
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
using lifted::kV1;

// EffectObject
constexpr u32 kObjAnimCounter = 64;  // u16: frames run so far
// EffectDescriptor
constexpr u32 kDescFlags = 4;          // u8: bit 1 set, the model sequence repeats
constexpr u32 kDescStepCount = 8;      // u16: steps S of the animation
constexpr u32 kDescFramesPerStep = 10; // u16: 0 and 1 both mean one frame per step
constexpr u32 kDescFirstModel = 12;    // u16
constexpr u32 kDescModelCount = 14;    // u16

}  // namespace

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

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001949A0, F_001949A0, nullptr, 88},
    {0x001949F8, F_001949F8, nullptr, 88},
};
