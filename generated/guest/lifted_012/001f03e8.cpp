// The empty menu frame hook (guest 0x1f03e8), which the menu frame loop calls once a frame,
// and the record copy by kind that follows it.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

}  // namespace

// The hook's body is its return: ra comes back zero-extended from its low 32 bits.
void F_001F03E8(lifted::Context& c) { c.gpr[kRa] = static_cast<u64>(Lo(c, kRa)); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001F03E8, F_001F03E8, nullptr, 8},
};
