// Record list screens 5 and 6 (guest 0x220d28-0x2244ff): so far record list screen 5's row
// counter 0x220d28, which counts the items of one category row flagged in either owned-item
// table of the ItemFlagTables (the words 0x440bc0 and 0x440bc4, 64 bytes a row). Record list
// screen 6's routines and its pass-B routine 0x2242c8 are not built here yet.
//
// How these functions are written:
//  - The row counter is in the plain form; it has no frame and calls nothing. Its loop has no
//    named head and charges one unit a pass at the routine's entry, all 64 passes (no early
//    exit). v1 is the last flag byte read, sign-extended: table A's byte of entry 63 when it is
//    non-zero, else table B's.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kRowCounter = 0x00220D28;

// The ItemFlagTables' words and a row's length.
constexpr u32 kTableA = 0x00440BC0, kTableB = 0x00440BC4, kRowBytes = 64;

}  // namespace

// ---- record list screen 5's row counter ----

// a0 = category row; v0 = the entries of the row flagged in table A or table B (0 .. 64).
void F_00220D28(lifted::Context& c) {
  const u32 a = R32(kTableA), b = R32(kTableB);
  const u32 base = kRowBytes * Lo(c, kA0);
  u32 count = 0;
  i32 last = 0;
  for (u32 j = 0; j < kRowBytes; ++j) {
    lifted::LoopHead(c, kRowCounter);
    last = RS8(a + base + j);
    if (last == 0) last = RS8(b + base + j);
    if (last != 0) ++count;
  }
  Set(c, kV0, count);
  Set(c, kV1, static_cast<u32>(last));
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00220D28, F_00220D28, nullptr, 88},
};
