// The menu's machine-screen helpers (guest 0x1f7f70-0x1f9a47): the assembly checks that answer
// a machine with an empty required slot or a total above a part limit with a message dialog (and
// their silent form), the key-point search and the attachment matrix of the menu's part models,
// the two frame-copy sections of the menu's display list, the part file number lookup and the
// cut of a blank-padded text field at its first blank.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kBlank = 0x20;

}  // namespace

// ---- the field cutter ----

// Writes 0 over the first blank of the field at a0: nothing when its first byte is 0, over the
// first byte when that is the blank, else over the first blank after it (a 0 byte does not end
// the search). v0 = 32; v1 = 0 when nothing was written, else 32.
void F_001F9A08(lifted::Context& c) {
  constexpr u32 kSearch = 0x001F9A20;
  const u32 field = Lo(c, kA0);
  Set(c, kV0, kBlank);
  const i32 first = RS8(field);
  if (first == 0) {
    Set(c, kV1, 0);
    return;
  }
  Set(c, kV1, kBlank);
  if (first == static_cast<i32>(kBlank)) {
    W8(field, 0);
    return;
  }
  u32 a = field + 1;
  for (;; ++a) {
    lifted::LoopHead(c, kSearch);
    if (RS8(a) == static_cast<i32>(kBlank)) break;
  }
  W8(a, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001F9A08, F_001F9A08, nullptr, 64},
};
