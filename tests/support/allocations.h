// Counts every allocation of the program that links tests/support/allocations.cpp (which replaces
// the global operator new), for checks that a path allocates nothing.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori::testing {

// Calls of any operator new so far, in every thread.
u64 Allocations();

}  // namespace zo2zori::testing
