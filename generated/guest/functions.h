// The table of translated guest functions, kGuestFunctions, and the slices it is built from.
// tools/guest_slices.py writes both at build time from the rows of the slice files under
// generated/guest/lifted_NNN/ (see README.md, "Translated game code").
#pragma once

#include "zo2zori/dispatch.h"

// Rows of every translated guest function, sorted by guest address.
extern const zo2zori::FunctionEntry kGuestFunctions[];
extern const u64 kGuestFunctionCount;

// One slice file: its name under generated/guest/ ("lifted_022/0029d2d8.cpp") and whether it
// declares itself finished. Only the checks link these (kv2_guest_slices).
struct GuestSlice {
  const char* file;
  bool finished;
};
extern const GuestSlice kGuestSlices[];
extern const u64 kGuestSliceCount;
// For row i of kGuestFunctions, the index of the slice it came from.
extern const u32 kGuestRowSlices[];
