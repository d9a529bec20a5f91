// Record list screen 5 (guest 0x21e300-0x220d27): so far its pass-B routine 0x220cb0, which
// waits for the screen's close byte and then turns off the up and down pad auto-repeat, frees
// the screen slot and the 2608-byte work area (address in the word 0x440d64) and clears the
// pointer to it. The screen's other routines are another issue's rows.
//
// How these functions are written:
//  - The pass-B routine is in the plain form; it opens the standing 16-byte frame, writes no
//    saves, and its calls stand at entry + 8, + 16, + 24 in calling order. On the early return
//    v0 is the work area's address, otherwise what the free left in it.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kPassB = 0x00220CB0;

// Callees.
constexpr u32 kRepeatOff = 0x00277CB0, kFree = 0x001ED900;

// The screen's words and work-area fields.
constexpr u32 kWorkWord = 0x00440D64, kPassAWords = 0x004244C0, kPassBWords = 0x004244F0;
constexpr u32 kSlotIndex = 2576, kCloseByte = 2598;

}  // namespace

// ---- the pass-B routine ----

// Does nothing until the close byte +2598 is set; then auto-repeat off for up (16) and down
// (64), the slot words cleared, the work area freed and 0x440d64 cleared. No result.
void F_00220CB0(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(kPassB + 8);

  // 1. Running: nothing to do.
  const u32 r = R32(kWorkWord);
  if (RS8(r + kCloseByte) == 0) {
    Set(c, kV0, r);
    return;
  }

  // 2., 3. Auto-repeat off for up, then down.
  CallArgs(c, sites.Next(), kRepeatOff, {0, 0, 16});
  CallArgs(c, sites.Next(), kRepeatOff, {0, 0, 64});

  // 4. The screen slot.
  const u32 w = R32(kWorkWord);
  const u32 j = R32(w + kSlotIndex);
  W32(kPassAWords + 4 * j, 0);
  W32(kPassBWords + 4 * j, 0);

  // 5., 6. The work area back to the menu heap, then the pointer cleared.
  CallArgs(c, sites.Next(), kFree, {w});
  W32(kWorkWord, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00220CB0, F_00220CB0, nullptr, 120},
};
