// The MPEG-2 decoder's inverse DCT: the separable 8x8 fixed-point Chen-Wang transform (the
// integer IDCT of the MPEG reference decoder, IEEE 1180-1990 accurate), exact to its integer
// formulas. Coefficients in [-2048, 2047]; samples out in [-256, 255].
//
// Two shapes: the plain transform on a raster block of i32 (row * 8 + column) in place, and the
// decoder's block transform from 16-bit coefficients stored column by column (column * 8 + row)
// to 16-bit samples in raster order. The block transform has three forms with the same results
// word for word: the plain one (through the raster transform), one in SSE4.1 and one in AVX2;
// the decoder uses the one picked at start-up (AVX2 where the processor has it).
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

// The index of raster position p (row * 8 + column) in a block stored column by column.
constexpr int ColumnMajor(int p) { return (p & 7) * 8 + (p >> 3); }

enum class IdctForm { kPlain, kSse41, kAvx2 };

// The block transform: `coefficients` column by column, `samples` in raster order (both 64
// values; they must not overlap).
using BlockIdct = void (*)(const i16* coefficients, i16* samples);
// The form itself (kAvx2 only where the processor has AVX2: see IdctFormAvailable).
BlockIdct BlockIdctOf(IdctForm form);
bool IdctFormAvailable(IdctForm form);
// The form the decoder uses: the widest the processor has.
IdctForm SelectedIdctForm();
BlockIdct SelectedBlockIdct();

}  // namespace zo2zori::mpeg2
