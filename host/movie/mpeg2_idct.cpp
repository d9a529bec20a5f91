// The integer inverse DCT, formula by formula. All arithmetic is that of 32-bit integers; the two
// products 181 * (p4 +- p5) are formed in 64 bits, where the 32-bit form would overflow for
// extreme (damaged) coefficients, and give the same value wherever it does not.
#include "host/movie/mpeg2_idct.h"

namespace zo2zori::mpeg2 {
namespace {

constexpr i32 kW1 = 2841;
constexpr i32 kW2 = 2676;
constexpr i32 kW3 = 2408;
constexpr i32 kW5 = 1609;
constexpr i32 kW6 = 1108;
constexpr i32 kW7 = 565;

inline i32 Clip256(i32 x) { return x < -256 ? -256 : (x > 255 ? 255 : x); }

inline i32 Rotate181(i32 a) { return static_cast<i32>((181 * i64{a} + 128) >> 8); }

// The full row formulas; `out` may alias `in`.
inline void Row(const i32* in, i32* out, int stride) {
  const i32 c0 = in[0], c1 = in[stride], c2 = in[2 * stride], c3 = in[3 * stride];
  const i32 c4 = in[4 * stride], c5 = in[5 * stride], c6 = in[6 * stride], c7 = in[7 * stride];
  const i32 x0 = c0 * 2048 + 128;
  const i32 x1 = c4 * 2048;
  const i32 b4 = kW1 * c1 + kW7 * c7;
  const i32 b5 = kW7 * c1 - kW1 * c7;
  const i32 b6 = kW3 * c3 + kW5 * c5;
  const i32 b7 = kW3 * c5 - kW5 * c3;
  const i32 s = x0 + x1;
  const i32 d = x0 - x1;
  const i32 b3 = kW2 * c2 + kW6 * c6;
  const i32 b2 = kW6 * c2 - kW2 * c6;
  const i32 p1 = b4 + b6;
  const i32 p4 = b4 - b6;
  const i32 p6 = b5 + b7;
  const i32 p5 = b5 - b7;
  const i32 e7 = s + b3;
  const i32 e8 = s - b3;
  const i32 e3 = d + b2;
  const i32 e0 = d - b2;
  const i32 q2 = Rotate181(p4 + p5);
  const i32 q4 = Rotate181(p4 - p5);
  out[0] = (e7 + p1) >> 8;
  out[stride] = (e3 + q2) >> 8;
  out[2 * stride] = (e0 + q4) >> 8;
  out[3 * stride] = (e8 + p6) >> 8;
  out[4 * stride] = (e8 - p6) >> 8;
  out[5 * stride] = (e0 - q4) >> 8;
  out[6 * stride] = (e3 - q2) >> 8;
  out[7 * stride] = (e7 - p1) >> 8;
}

inline void Column(const i32* in, i32* out, int stride) {
  const i32 c0 = in[0], c1 = in[stride], c2 = in[2 * stride], c3 = in[3 * stride];
  const i32 c4 = in[4 * stride], c5 = in[5 * stride], c6 = in[6 * stride], c7 = in[7 * stride];
  const i32 x0 = c0 * 256 + 8192;
  const i32 x1 = c4 * 256;
  const i32 b4 = (kW1 * c1 + kW7 * c7 + 4) >> 3;
  const i32 b5 = (kW7 * c1 - kW1 * c7 + 4) >> 3;
  const i32 b6 = (kW3 * c3 + kW5 * c5 + 4) >> 3;
  const i32 b7 = (kW3 * c5 - kW5 * c3 + 4) >> 3;
  const i32 s = x0 + x1;
  const i32 d = x0 - x1;
  const i32 b3 = (kW2 * c2 + kW6 * c6 + 4) >> 3;
  const i32 b2 = (kW6 * c2 - kW2 * c6 + 4) >> 3;
  const i32 p1 = b4 + b6;
  const i32 p4 = b4 - b6;
  const i32 p6 = b5 + b7;
  const i32 p5 = b5 - b7;
  const i32 e7 = s + b3;
  const i32 e8 = s - b3;
  const i32 e3 = d + b2;
  const i32 e0 = d - b2;
  const i32 q2 = Rotate181(p4 + p5);
  const i32 q4 = Rotate181(p4 - p5);
  out[0] = Clip256((e7 + p1) >> 14);
  out[stride] = Clip256((e3 + q2) >> 14);
  out[2 * stride] = Clip256((e0 + q4) >> 14);
  out[3 * stride] = Clip256((e8 + p6) >> 14);
  out[4 * stride] = Clip256((e8 - p6) >> 14);
  out[5 * stride] = Clip256((e0 - q4) >> 14);
  out[6 * stride] = Clip256((e3 - q2) >> 14);
  out[7 * stride] = Clip256((e7 - p1) >> 14);
}

}  // namespace

void InverseDctRowFull(const i32* in, i32* out, int stride) { Row(in, out, stride); }
void InverseDctColumnFull(const i32* in, i32* out, int stride) { Column(in, out, stride); }

void InverseDctFull(i32* block) {
  for (int r = 0; r < 8; ++r) Row(block + 8 * r, block + 8 * r, 1);
  for (int c = 0; c < 8; ++c) Column(block + c, block + c, 8);
}

void InverseDct(i32* block) {
  for (int r = 0; r < 8; ++r) {
    i32* row = block + 8 * r;
    if ((row[1] | row[2] | row[3] | row[4] | row[5] | row[6] | row[7]) == 0) {
      const i32 v = row[0] * 8;
      for (int c = 0; c < 8; ++c) row[c] = v;
    } else {
      Row(row, row, 1);
    }
  }
  for (int c = 0; c < 8; ++c) {
    i32* column = block + c;
    if ((column[8] | column[16] | column[24] | column[32] | column[40] | column[48] | column[56]) == 0) {
      const i32 v = Clip256((column[0] + 32) >> 6);
      for (int r = 0; r < 8; ++r) column[8 * r] = v;
    } else {
      Column(column, column, 8);
    }
  }
}

}  // namespace zo2zori::mpeg2
