// SDK code patterns. Stand-in until the pattern search is built: nothing is looked for; the SDK
// routines named in the function table are still replaced (sdk.cpp).
#include "host/sdk_patterns.h"

namespace zo2zori {

void ApplySdkPatterns(u32, u32) {}

}  // namespace zo2zori
