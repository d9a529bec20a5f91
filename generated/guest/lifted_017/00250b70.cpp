// The gauge elements of the hub submenu and of the save and load screens (guest
// 0x250b70-0x252c5f): the save and load screen gauge element's initialiser and the empty routine
// beside it. The hub gauge update and drawer, the save and load gauge update, frame, number and
// fill drawers and the icon and marker sprites are not built in this slice yet.
//
// How these functions are written:
//  - MenuElement of the save and load gauge kind (112 bytes) is used through the byte offsets
//    below.
//  - The initialiser stores its arguments in the order its description gives; it has no frame
//    and no loop.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MenuElement, save and load gauge kind.
constexpr u32 kGaugeWidth = 8, kGaugeHeight = 12, kGaugeFinal = 16, kGaugeBar = 32, kGaugeState = 48,
              kGaugeDelay = 50, kGaugeValue = 52, kGaugeColour = 64, kGaugeAlpha = 76;

}  // namespace

// The empty routine: returns at once.
void F_00251B60(lifted::Context&) {}

// The save and load gauge initialiser: a0 = record, a1-a3 = red, green, blue, t0 = value,
// t1 = delay (low byte), f12-f15 = final box, f16-f19 = the bar's left offset, inset, length and
// least height.
void F_00251B68(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  for (u32 n = 0; n < 4; ++n) W32(r + kGaugeFinal + 4 * n, c.fpr[12 + n]);
  for (u32 n = 0; n < 4; ++n) W32(r + kGaugeBar + 4 * n, c.fpr[16 + n]);
  W32(r + kGaugeColour + 0, Lo(c, kA1));
  W32(r + kGaugeColour + 4, Lo(c, kA2));
  W32(r + kGaugeColour + 8, Lo(c, kA3));
  W8(r + kGaugeDelay, Lo(c, kT1) & 0xFF);
  W32(r + kGaugeValue, Lo(c, kT0));
  W8(r + kGaugeState, 0);
  W32(r + kGaugeWidth, 0);
  W32(r + kGaugeHeight, 0);
  W32(r + kGaugeAlpha, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00251B60, F_00251B60, nullptr, 8},
    {0x00251B68, F_00251B68, nullptr, 72},
};
