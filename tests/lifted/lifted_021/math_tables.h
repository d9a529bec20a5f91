// The constant tables of the single-float math library (generated/guest/lifted_021/002959b8.cpp)
// that tests of its callers lay at the game's data addresses: the arc tangent's (atan of 0.5, 1,
// 1.5 and infinity in high and low parts, the odd polynomial's terms, the sign mask and the
// error mode set to no reporting).
#pragma once

#include "generated/guest/names.h"
#include "tests/support/guest_fixtures.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::math_tables {

inline void PutArcTangentTables() {
  const float high[4] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
  const float low[4] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
  const float a[11] = {3.3333334327e-01f, -2.0000000298e-01f, 1.4285714924e-01f, -1.1111110449e-01f,
                       9.0908870101e-02f, -7.6918758452e-02f, 6.6610731184e-02f, -5.8335702866e-02f,
                       4.9768779427e-02f, -3.6531571299e-02f, 1.6285819933e-02f};
  for (u32 i = 0; i < 4; ++i) {
    PutF32(0x0043BF00 + 4 * i, high[i]);
    PutF32(0x0043BF10 + 4 * i, low[i]);
  }
  for (u32 i = 0; i < 11; ++i) PutF32(0x0043BF20 + 4 * i, a[i]);
  Put32(0x0043C184, 0x80000000);
  Put32(game::kMathErrorMode, 0xFFFFFFFF);  // error mode: no reporting
}

}  // namespace zo2zori::testing::math_tables
