// The SMAA lookup tables, as published with SMAA and computed at build time by
// tools/smaa_tables.py (smaa_tables.cpp in the build folder).
#pragma once

#include "zo2zori/types.h"

namespace ps2gpu {

// The area table: 160 x 560 texels of two bytes (R then G), 320 bytes a row, row 0 first; for
// an R8G8_UNORM image. Left half orthogonal runs (seven sub-pixel sub-tables of 80 rows), right
// half diagonal runs (five of 80 rows).
inline constexpr u32 kSmaaAreaWidth = 160;
inline constexpr u32 kSmaaAreaHeight = 560;
extern const u8 areaTexBytes[kSmaaAreaWidth * kSmaaAreaHeight * 2];

// The search table: 64 x 16 texels of one byte, row 0 first; for an R8_UNORM image.
inline constexpr u32 kSmaaSearchWidth = 64;
inline constexpr u32 kSmaaSearchHeight = 16;
extern const u8 searchTexBytes[kSmaaSearchWidth * kSmaaSearchHeight];

}  // namespace ps2gpu
