// SDK routines that run better as host code, found by name in the function table at start-up.
#pragma once

#include "zo2zori/dispatch.h"

namespace zo2zori {

// Installs host replacements for SDK routines named in the table, then hands the table to the
// native movie path.
void ApplySdkOverrides(const FunctionEntry* table, unsigned long count);

}  // namespace zo2zori
