// The cruising unit's init (guest 0x164f68), translated: the forward speed, the spread value, the
// height limit by the unit's number, the first fire cooldown and the height value drawn at random,
// then the state routine installed.
//
// How this function is written:
//  - It gives its frame back before it jumps into the state change (a tail call with ra as it came
//    in).
//  - A random value's remainders are those of a signed 32-bit division.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Float bit patterns the code loads as immediates.
constexpr u32 k2_5 = 0x40200000, k1_5 = 0x3fc00000, k30 = 0x41f00000, k500 = 0x43fa0000;

}  // namespace

// Init: a0 = unit record, a1 = its body.
void F_00164F68(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallSites sites(0x00164F68 + 8);
    W32(unit + 48, k2_5);
    const i32 r1 = SignedDraw(c, sites.Next());
    W32(unit + 56, 0);
    W32(unit + 52, FloatAdd(FloatMul(FloatFromInt(static_cast<u32>(r1 % 5 - 2)), R32(0x0043e22c)), k1_5));
    const i32 r2 = SignedDraw(c, sites.Next());
    const u32 i = R8(unit + 6);
    W32(unit + 64, 0);
    W32(unit + 60, 0);
    W32(unit + 68, R32(0x003ca870 + 4 * i));
    W32(unit + 16, static_cast<u32>((r2 % 3 + 3) * 60));
    const i32 r3 = SignedDraw(c, sites.Next());
    W16(body + 2, R16(body + 2) | 0x80);
    W32(unit + 72, FloatAdd(FloatMul(FloatFromInt(static_cast<u32>(r3 % 3)), k30), k500));
  }
  PutArgs(c, {unit, game::kCruiseState});
  lifted::TailCall(c, game::kSetState);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00164F68, F_00164F68, nullptr, 288},
};
