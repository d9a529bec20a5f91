// Code patterns of the SDK found in the boot image after it is loaded.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

// Looks for the known SDK code patterns in the boot image [start, end).
void ApplySdkPatterns(u32 start, u32 end);

}  // namespace zo2zori
