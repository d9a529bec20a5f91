// The set-up routine of the cooldown-counting unit kind (guest 0x17ae40-0x17af2f), translated:
// the record's stage-contact handler and flag bit, the two random weapon cooldowns, and the
// kind's first state.
//
// How this function is written:
//  - The state is set by a jump after the frame is left: ra stays the caller's, so the state
//    routine returns straight to it.
//  - The 64-byte guest frame holds s0, s1, s2 and ra as doublewords at sp+0, sp+16, sp+32 and
//    sp+48.
//  - No loop; nothing is charged.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// UnitRecord fields.
constexpr u32 kCooldown0 = 16, kCooldown1 = 20, kFlags64 = 112, kBodyRoutineWord = 192;
// Body object and parameter block fields.
constexpr u32 kParams = 220, kDelay0 = 178, kDelay1 = 194;

}  // namespace

// a0 = unit, a1 = its body: body routine, flag bit 54 cleared, random weapon cooldowns, and the
// first state set by a jump into the state setter (v0 its result).
void F_0017AE40(lifted::Context& c) {
  const u64 s0 = c.gpr[lifted::kS0], s1 = c.gpr[lifted::kS1], s2 = c.gpr[lifted::kS2], ra = c.gpr[lifted::kRa];
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 64);
    const u32 sp = frame.Sp();
    W64(sp + 0, s0);
    W64(sp + 16, s1);
    W64(sp + 32, s2);
    W64(sp + 48, ra);
    CallSites sites(0x0017ae40 + 8);
    W32(unit + kBodyRoutineWord, game::kBodyRoutine);
    W64(unit + kFlags64, R64(unit + kFlags64) & 0xffbfffffffffffffull);
    const u32 r1 = RandomDraw(c, sites.Next());
    const u32 r2 = RandomDraw(c, sites.Next());
    W32(unit + kCooldown0, DrawBelow(r1, R8(R32(body + kParams) + kDelay0) + 5 * DrawBelow(r2, 5)));
    const u32 r3 = RandomDraw(c, sites.Next());
    const u32 r4 = RandomDraw(c, sites.Next());
    W32(unit + kCooldown1, DrawBelow(r3, R8(R32(body + kParams) + kDelay1) + 5 * DrawBelow(r4, 5)));
  }
  PutArgs(c, {unit, game::kFirstState});
  lifted::TailCall(c, game::kSetState);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0017AE40, F_0017AE40, nullptr, 240},
};
