// Hub submenu 2 and the default button assignment (guest 0x25a3e0-0x25c1ff), translated. Here so
// far: the default button assignment `F_0025C190`, which writes the 14 unsigned halfwords of a
// player's `ButtonAssignment` (a0 = the `PlayerSetupBlock` + 512; entry k at a0 + 18 + 2k holds the
// game action of button slot k): slots 4-7 take actions 8-11, slots 8-11 actions 4-7, every other
// slot its own number.
//
// How it is written:
//  - The assignment is a leaf without a frame; it stores the halfwords in the guest's order and
//    leaves v0 = 13 and v1 = 1, as the guest code does.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

}  // namespace

// The default button assignment: a0 = a `PlayerSetupBlock` + 512.
void F_0025C190(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  W16(a + 20, 1);
  W16(a + 44, 13);
  W16(a + 22, 2);
  W16(a + 24, 3);
  W16(a + 26, 8);
  W16(a + 28, 9);
  W16(a + 30, 10);
  W16(a + 32, 11);
  W16(a + 34, 4);
  W16(a + 36, 5);
  W16(a + 38, 6);
  W16(a + 40, 7);
  W16(a + 42, 12);
  W16(a + 18, 0);
  Set(c, kV0, 13);
  Set(c, kV1, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0025C190, F_0025C190, nullptr, 112},
};
