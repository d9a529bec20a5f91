// Counts every allocation of the program that links tests/support/allocations.cpp (which replaces
// the global operator new), for checks that a path allocates nothing or nothing large.
#pragma once

#include <cstddef>

#include "zo2zori/types.h"

namespace zo2zori::testing {

// Calls of any operator new so far, in every thread.
u64 Allocations();

// The largest size asked of any operator new, in every thread, since the last
// ResetLargestAllocation() (or the start).
std::size_t LargestAllocation();
void ResetLargestAllocation();

}  // namespace zo2zori::testing
