// The MPEG-2 decoder's inverse DCT: the separable 8x8 fixed-point Chen-Wang transform (the
// integer IDCT of the MPEG reference decoder, IEEE 1180-1990 accurate), exact to its integer
// formulas. Coefficients in raster order (row * 8 + column) in [-2048, 2047]; samples out in
// [-256, 255].
#pragma once

#include "zo2zori/types.h"

namespace zo2zori::mpeg2 {

// The transform in place, with the shortcuts for rows and columns whose inputs 1 to 7 are zero
// (the results equal the full formulas).
void InverseDct(i32* block);
// The same transform with every row and column through the full formulas (for checks).
void InverseDctFull(i32* block);
// One row and one column through the full formulas: `in` and `out` are 8 values apart by
// `stride` (1 for a row, 8 for a column).
void InverseDctRowFull(const i32* in, i32* out, int stride);
void InverseDctColumnFull(const i32* in, i32* out, int stride);
// A block whose coefficients 1 to 63 are zero: every sample is clip((c0 + 4) >> 3).
inline i32 InverseDctDcSample(i32 c0) {
  const i32 v = (c0 + 4) >> 3;
  return v < -256 ? -256 : (v > 255 ? 255 : v);
}

}  // namespace zo2zori::mpeg2
