// The texture budget every renderer reports: ZO2ZORI_TEXTURE_BUDGET_MB, or a share of the
// device's largest device-local heap.
#include "gpu/renderer/gs_renderer.h"

namespace ps2gpu {

u64 TextureBudgetFor(u64 heap_bytes, const char* budget_mb) {
  constexpr u64 kMiB = 1048576;
  if (budget_mb != nullptr) {
    // A decimal number of MiB; anything else (empty, signs, other characters, overflow) gives 0.
    u64 mb = 0;
    if (*budget_mb == '\0') return 0;
    for (const char* c = budget_mb; *c != '\0'; ++c) {
      if (*c < '0' || *c > '9') return 0;
      const u64 digit = static_cast<u64>(*c - '0');
      if (mb > (~0ull / kMiB - digit) / 10) return 0;
      mb = mb * 10 + digit;
    }
    return mb * kMiB;
  }
  constexpr u64 kLeast = 256 * kMiB, kMost = 2048 * kMiB;
  if (heap_bytes == 0) return kLeast;
  const u64 quarter = heap_bytes / 4;
  return quarter < kLeast ? kLeast : quarter > kMost ? kMost : quarter;
}

}  // namespace ps2gpu
