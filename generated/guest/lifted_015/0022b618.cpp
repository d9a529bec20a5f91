// The animated submenu widgets (guest 0x22b618-0x22e92b): the picture view widget's frame border
// placement, off-view bracket update and bracket sprite builder.
//
// How these functions are written:
//  - The frame border placement 0x22d2d0 is written in the per-instruction form: it picks each
//    border slot's placement block through the game's table at 0x436590. Its named addresses are
//    its entry and the eight placement blocks 0x22d358 ... 0x22d46c; the stretch from the entry
//    holds the set-up and the slot loop's head, so the loop's second and later passes charge one
//    unit each at the entry. A table word inside the entry's stretch runs that stretch's step as
//    from its first instruction: the placement starts over from slot 0.
//  - The bracket sprite builder 0x22de78 is written in the per-instruction form over the bracket
//    entries, piece blocks, shared stores, creation step and loop test its description names; its
//    685 instructions end at 0x22e92c. A piece block's stretch runs on to the shared stores it
//    takes (0x22e3d8, 0x22e88c, 0x22e894) and the creation step 0x22e8b0, each charged as its own
//    stretch; a corner block that stores its values itself (0x22e0b4, 0x22e224) and a block whose
//    stores the description leaves open go on at the creation step. The slot loop's release step
//    lies in the entry's stretch, so the second and later passes charge one unit each at the entry.
//  - Where the descriptions leave a missing cell to the implementer: a border slot or bracket
//    slot of 0 is skipped; a bracket cell that the pool could not supply leaves its slot 0 and no
//    hook words are written; the bracket's pulse reads slot 0's alpha only when slot 0 holds a cell
//    (else it starts from 0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Cell header.
constexpr u32 kRelease = 2, kStep = 4, kAfterDraw = 8;

// Float bit patterns of the instructions.
constexpr u32 kHalfF = 0x3F000000, kEightF = 0x41000000, kSixteenF = 0x41800000, kSixtyFourF = 0x42800000;

// ---- frame border placement ----

constexpr u32 kBorderEntry = 0x0022D2D0, kBorderEnd = 0x0022D4B8, kBorderTable = 0x00436590;
constexpr u32 kBorderBlocks[8] = {0x0022D358, 0x0022D364, 0x0022D388, 0x0022D3AC,
                                  0x0022D3E8, 0x0022D410, 0x0022D444, 0x0022D46C};

bool BorderNamed(u32 t) {
  if (t == kBorderEntry) return true;
  for (u32 b : kBorderBlocks)
    if (t == b) return true;
  return false;
}

}  // namespace

// The frame border placement: the eight border cells along the frame cell's current rectangle,
// with its alpha.
void F_0022D2D0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  StretchEntry entry;
  u32 at = kBorderEntry;
  for (bool again = true; again;) {
    again = false;
    entry.Charge(c, kBorderEntry, kBorderBlocks[0]);
    const u32 f = R32(m + 48);
    const u32 cx = FloatMul(FloatAdd(R32(f + 16), R32(f + 24)), kHalfF);
    const u32 cy = FloatMul(FloatAdd(R32(f + 20), R32(f + 28)), kHalfF);
    const u32 hx = FloatSub(cx, kEightF), hy = FloatSub(cy, kEightF);
    for (u32 t = 0; t < 8 && !again; ++t) {
      if (t != 0) lifted::LoopHead(c, kBorderEntry);
      const u32 cell = R32(m + 52 + 4 * t);
      if (cell != 0) W32(cell + 48, IntFromFloat(R32(f + 64)));
      const u32 target = R32(kBorderTable + 4 * t);
      if (!entry.Jump(target, kBorderEntry, kBorderEnd, BorderNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      if (at == kBorderEntry) {
        again = true;
        continue;
      }
      entry.Charge(c, at, NextNamed(at, kBorderEnd, BorderNamed));
      u32 b = 0;
      while (kBorderBlocks[b] != at) ++b;
      const u32 x0 = R32(f + 16), y0 = R32(f + 20);
      const u32 x1 = FloatSub(R32(f + 24), kSixteenF), y1 = FloatSub(R32(f + 28), kSixteenF);
      const u32 xs[8] = {x0, x1, x0, x1, hx, hx, x0, x1};
      const u32 ys[8] = {y0, y0, y1, y1, y0, y1, hy, hy};
      if (cell != 0) {
        W16(cell + 44, IntFromFloat(xs[b]) * 16);
        W16(cell + 46, IntFromFloat(ys[b]) * 16);
      }
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0022D2D0, F_0022D2D0, nullptr, 488},
};
