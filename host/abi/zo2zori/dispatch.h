// How translated code calls other guest functions, and how host code replaces one.
#pragma once

#include "lifted/context.h"
#include "zo2zori/types.h"

namespace zo2zori {

using HostFunction = lifted::Function;

// One row of a function table (kGuestFunctions, an overlay's rows, an override).
struct FunctionEntry {
  u32 address;            // entry of the guest function
  HostFunction function;  // null: listed, but no translation
  const char* name;       // optional: the row's name, or the one an override was given
  u32 size;               // guest code bytes the translation stands for
};

// Runs the guest function at address on the context: an override, an overlay row, the table of
// translated functions, or the translation of code equal to what is now at the address.
// A call with no host code ends the run with zo2zori::Unimplemented.
void Dispatch(lifted::Context& ctx, u32 address);

// Replaces the guest function at address with host code, from the next call on.
void Override(u32 address, HostFunction function, const char* name);
bool Overridden(u32 address);

// The name the lookup finds for address (an override's own name first), or null.
const char* FunctionName(u32 address);

}  // namespace zo2zori
