// Motion vector decoding of the MPEG-2 decoder: one vector component against its predictor
// (ISO/IEC 13818-2 7.6.3.1, with wrap, field-vertical halving and MPEG-1 full-pel vectors), the
// dual-prime vector with its differentials, and the derived dual-prime vectors (7.6.3.6).
#pragma once

#include "host/movie/mpeg2_bit_reader.h"
#include "zo2zori/types.h"

namespace zo2zori::mpeg2 {

// One component: motion_code, its sign and residual, added to the predictor (halved when
// field_vertical) and wrapped into the f_code's range. The predictor takes the vector back
// (doubled when field_vertical); the result is doubled when full_pel. No valid code: nothing is
// consumed and the stored predictor comes back unchanged.
i32 DecodeMvComponent(BitReader& reader, i32* predictor, u32 f_code, bool full_pel, bool field_vertical);

// dmvector: "0" 0, "10" +1, "11" -1.
i32 ReadDualPrimeDifferential(BitReader& reader);

// The dual-prime vector: horizontal against predictor[0] with f_codes[0], its differential,
// vertical against predictor[1] with f_codes[1] (field-vertical as told), its differential.
void DecodeMotionVector(BitReader& reader, i32* predictor, const u32* f_codes, bool full_pel,
                        bool field_vertical, i32* vector, i32* dmvector);

// A derived dual-prime vector from the decoded vector (vy in field lines), the scale m (1 or 3),
// the vertical offset o (-1 or +1) and the differentials.
inline void DualPrimeDerived(i32 vx, i32 vy, i32 m, i32 o, i32 dx, i32 dy, i32* out_x, i32* out_y) {
  *out_x = ((vx * m + (vx > 0 ? 1 : 0)) >> 1) + dx;
  *out_y = ((vy * m + (vy > 0 ? 1 : 0)) >> 1) + o + dy;
}

}  // namespace zo2zori::mpeg2
