// Unit behaviour routines 5 (guest 0x17dd30-0x180ed4), translated: the set-up of the engage kind
// 0x180370, the set-up 0x17ed78 of the four-object kind (weapon delays, state chosen by the stage's
// mode, the four attached objects, the saved position) and its release routine 0x17ef78.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. The call sites
//    are not given one by one: the calls a routine makes are read as made from entry + 8, + 16,
//    + 24 ... in the order in which they are written in it (CallSites).
//  - Each routine opens the guest frame its description gives and saves the s-registers and ra
//    there as doublewords in the stated order; they are loaded back from the frame before the
//    final jump, which is a tail call (ra as on entry, the frame released).
//  - The words 0x4413ac and 0x4413b0 (gp - 16580 and gp - 16576) and the stage's mode word
//    0x440654 are read and written at their guest addresses.
//  - These routines have no loops: nothing is charged to the loop budget.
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
using lifted::kRa;
using lifted::kS0;
using lifted::kS1;
using lifted::kS2;
using lifted::kV0;

// Routines called or stored.
constexpr u32 kRand = 0x0029e1b8, kSetState = 0x0015fc30, kSpawnMount = 0x00161728;
constexpr u32 kReleaseObject = 0x001a19b0, kCopy = 0x00276440;
constexpr u32 kGroundRoutine = 0x0015d260, kEngageState = 0x001804a0;
constexpr u32 kZoneState = 0x0017efb8, kFlankState = 0x0017f5d8, kAttachedRelease = 0x0017ef78;

// Game words.
constexpr u32 kGameMode = 0x00440654, kMount18Object = 0x004413ac, kMount19Object = 0x004413b0;

constexpr u64 kBit54 = 0x0040000000000000ull;

// One random value from the guest generator, called from site.
u32 Draw(Context& c, CallSites& s) {
  CallFrom(c, s.Next(), kRand);
  return Lo(c, kV0);
}
// The value below base + step * k from the pair r1, r2: k = ((r2 & 0xFFFF) * m) >> 16, the value
// ((r1 & 0xFFFF) * (base + step * k)) >> 16 (the low word of the product, shifted logically).
u32 PairValue(u32 r1, u32 r2, u32 base, u32 step, u32 m) {
  const u32 k = ((r2 & 0xffffu) * m) >> 16;
  return ((r1 & 0xffffu) * (base + step * k)) >> 16;
}
// The reload base byte of weapon entry i of the body's parameter block (word +220 read again).
u32 ReloadBase(u32 body, u32 i) { return R8(R32(body + 220) + 178 + 16 * i); }

}  // namespace

// ============================================================================================
// The four-object kind: set-up and release
// ============================================================================================

// Set-up: the ground routine, bit 54 set, three weapon delays from six draws, the vertical mode
// flag, mode timer and burst counter, the state by the mode number, the four attached objects, the
// release routine, and the saved position copied by a tail jump.
void F_0017ED78(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 64);
    const u32 sp = frame.Sp();
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 16, c.gpr[kS1]);
    W64(sp + 32, c.gpr[kS2]);
    W64(sp + 48, c.gpr[kRa]);
    c.gpr[kS1] = c.gpr[kA0];
    c.gpr[kS2] = c.gpr[kA1];
    CallSites s(0x0017ed78 + 8);
    W32(unit + 192, kGroundRoutine);
    W64(unit + 112, R64(unit + 112) | kBit54);
    u32 r1 = Draw(c, s);
    u32 r2 = Draw(c, s);
    W32(unit + 16, PairValue(r1, r2, ReloadBase(body, 0), 15, 5));
    r1 = Draw(c, s);
    r2 = Draw(c, s);
    W32(unit + 20, PairValue(r1, r2, ReloadBase(body, 1), 15, 5));
    r1 = Draw(c, s);
    r2 = Draw(c, s);
    const u32 base2 = ReloadBase(body, 2);
    W8(unit + 10, 0);
    const bool zone = RS32(kGameMode) == 14;
    W32(unit + 32, 210);
    W32(unit + 28, 0);
    W32(unit + 24, PairValue(r1, r2, base2, 5, 5));
    CallArgs(c, s.Next(), kSetState, {unit, zone ? kZoneState : kFlankState});
    const u32 first_id = zone ? 152 : 142, second_id = zone ? 154 : 146;
    CallArgs(c, s.Next(), kSpawnMount, {unit, first_id, 16});
    W32(unit + 40, Lo(c, kV0));
    CallArgs(c, s.Next(), kSpawnMount, {unit, first_id, 17});
    W32(unit + 44, Lo(c, kV0));
    CallArgs(c, s.Next(), kSpawnMount, {unit, second_id, 18});
    W32(kMount18Object, Lo(c, kV0));
    CallArgs(c, s.Next(), kSpawnMount, {unit, second_id, 19});
    W32(kMount19Object, Lo(c, kV0));
    W32(unit + 376, kAttachedRelease);
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kS2] = R64(sp + 32);
  }
  PutArgs(c, {unit + 256, body + 16});
  lifted::TailCall(c, kCopy);
}

// Release: the objects at +40 and +44 and in the two shared words, the last by a tail jump.
void F_0017EF78(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  {
    Frame frame(c, 32);
    const u32 sp = frame.Sp();
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 16, c.gpr[kRa]);
    c.gpr[kS0] = c.gpr[kA0];
    CallSites s(0x0017ef78 + 8);
    CallArgs(c, s.Next(), kReleaseObject, {R32(unit + 40)});
    CallArgs(c, s.Next(), kReleaseObject, {R32(unit + 44)});
    CallArgs(c, s.Next(), kReleaseObject, {R32(kMount18Object)});
    Set(c, kA0, R32(kMount19Object));
    c.gpr[kS0] = R64(sp + 0);
  }
  lifted::TailCall(c, kReleaseObject);
}

// ============================================================================================
// The engage kind: set-up
// ============================================================================================

// Set-up: the ground routine, the three weapon countdowns from six draws, bit 54 cleared, and the
// engage state installed by a tail jump.
void F_00180370(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 64);
    const u32 sp = frame.Sp();
    W64(sp + 16, c.gpr[kS1]);
    W64(sp + 32, c.gpr[kS2]);
    W64(sp + 0, c.gpr[kS0]);
    W64(sp + 48, c.gpr[kRa]);
    CallSites s(0x00180370 + 8);
    W32(unit + 192, kGroundRoutine);
    u32 r1 = Draw(c, s);
    u32 r2 = Draw(c, s);
    W32(unit + 16, PairValue(r1, r2, ReloadBase(body, 0), 5, 5));
    r1 = Draw(c, s);
    r2 = Draw(c, s);
    W32(unit + 20, PairValue(r1, r2, ReloadBase(body, 1), 5, 7));
    r1 = Draw(c, s);
    r2 = Draw(c, s);
    W64(unit + 112, R64(unit + 112) & ~kBit54);
    W32(unit + 24, PairValue(r1, r2, ReloadBase(body, 2), 5, 6));
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kS2] = R64(sp + 32);
  }
  PutArgs(c, {unit, kEngageState});
  lifted::TailCall(c, kSetState);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0017ED78, F_0017ED78, nullptr, 512},
    {0x0017EF78, F_0017EF78, nullptr, 64},
    {0x00180370, F_00180370, nullptr, 304},
};
