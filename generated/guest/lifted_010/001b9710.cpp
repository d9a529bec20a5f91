// The menu boxes (guest 0x1b9710-0x1bb5a7): the creator of the clipped box kind.
//
// How these functions are written:
//  - The clipped box creator's scan for a free entry of the 40-word box table is a loop charged
//    one unit an entry examined at the routine's entry. Finding every entry in use, it returns
//    v0 = 0 at once and writes nothing; so it does when the slot allocator gives -1 (no routine
//    word is written outside the menu object table).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kSlotAllocate = 0x001ED820, kMenuAllocate = 0x001ED8E0;
constexpr u32 kBoxTable = 0x01D1DD00, kBoxEntries = 40;

// BoxLayoutRecord.
constexpr u32 kLayoutRed = 0, kLayoutGreen = 4, kLayoutBlue = 8, kLayoutX = 16, kLayoutY = 20, kLayoutFrames = 24,
              kLayoutSlot = 28, kLayoutText = 32, kLayoutStyle = 38;

constexpr u32 kF0 = 0x00000000, kF128 = 0x43000000;

}  // namespace

// Creator of the clipped box kind: a0 = a BoxLayoutRecord; v0 = the new MenuBox.
void F_001BB438(lifted::Context& c) {
  constexpr u32 kEntry = 0x001BB438;
  const u32 layout = Lo(c, kA0);
  u32 e = 0;
  for (u32 i = 0; i < kBoxEntries; ++i) {
    lifted::LoopHead(c, kEntry);
    if (R32(kBoxTable + 4 * i) == 0) {
      e = kBoxTable + 4 * i;
      break;
    }
  }
  if (e == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, kEntry + 8, kSlotAllocate, {R32(layout + kLayoutSlot)});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) {
    Set(c, kV0, 0);
    return;
  }
  W32(kUpdateWords + 4 * slot, 0x001BAE98);
  W32(kDrawWords + 4 * slot, 0x001BB5A8);
  W32(kCloseWords + 4 * slot, 0x001BB118);
  CallArgs(c, kEntry + 16, kMenuAllocate, {64, 0});
  const u32 box = Lo(c, kV0);
  W32(box + 44, slot);
  W32(e, box);
  W8(box + 52, 0);
  W8(box + 53, 1);
  W32(box + 32, 0);
  W8(box + 54, 0);
  W8(box + 56, 0);
  W8(box + 55, 0);
  W32(box + 0, R32(layout + kLayoutX));
  W32(box + 36, R32(layout + kLayoutText));
  W32(box + 4, R32(layout + kLayoutY));
  W32(box + 16, R32(layout + kLayoutRed));
  W32(box + 20, R32(layout + kLayoutGreen));
  W32(box + 28, kF0);
  W32(box + 24, R32(layout + kLayoutBlue));
  W8(box + 40, R8(layout + kLayoutStyle));
  W32(box + 48, FloatDiv(kF128, R32(layout + kLayoutFrames)));
  Set(c, kV0, box);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001BB438, F_001BB438, nullptr, 368},
};
