// What the dispatcher's three source files share: the main lookup (dispatch.cpp), the overlay
// rows (dispatch_overlays.cpp) and the search for copied or untranslated code (discovered.cpp).
#pragma once

#include "host/guest/dispatch.h"

namespace zo2zori::dispatch {

// The registered table of translated functions.
const FunctionEntry* Table();
u64 TableCount();

// Sets every call-cache entry to empty.
void EmptyCallCache();

// Overlay step of the lookup: the matching overlay row, or null. *covered is set when some
// overlay's range held the address (then the table is not consulted).
const FunctionEntry* FindInOverlays(u32 address, bool* covered);
bool OverlayCovers(u32 address);

// The lowest table row whose guest code equals the code now at address (memoised), or null.
// Code that is all zero words is no copy of anything.
const FunctionEntry* FindCopy(u32 address);

// Ends the run for a call with no host code: records a discovered pair when the code has a
// source and throws zo2zori::Unimplemented with the matching text.
[[noreturn]] void NoHostCode(u32 address);

}  // namespace zo2zori::dispatch
