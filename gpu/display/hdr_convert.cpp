// The CPU conversions of the HDR output (see hdr_convert.h): sRGB decoded to linear light, placed
// at paper white, then scRGB or BT.2020 with the SMPTE ST 2084 (PQ) curve, all in f32.
#include "gpu/display/hdr_convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ps2gpu::hdr {

namespace {

float PaperWhite(float value) { return std::isfinite(value) ? std::clamp(value, 80.0f, 1000.0f) : 200.0f; }

// One 8-bit sRGB channel as linear light, 0 to 1.
float Linear(u32 byte) {
  const float c = std::min(static_cast<float>(byte) / 255.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The ST 2084 code of a light in nits, 0 to 1.
float PqCode(float nits) {
  constexpr float kM1 = 0.1593017578125f, kM2 = 78.84375f;
  constexpr float kC1 = 0.8359375f, kC2 = 18.8515625f, kC3 = 18.6875f;
  const float v = nits > 0 ? std::min(nits / 10000.0f, 1.0f) : 0.0f;
  if (v == 0) return 0;
  const float p = std::pow(v, kM1);
  return std::min(std::max(std::pow((kC1 + kC2 * p) / (1.0f + kC3 * p), kM2), 0.0f), 1.0f);
}

// The pixel's light in nits at paper white, BT.709 primaries, R G B.
void Nits(u32 bgra, float paper_white, float* nits) {
  nits[0] = Linear((bgra >> 16) & 0xFF) * paper_white;
  nits[1] = Linear((bgra >> 8) & 0xFF) * paper_white;
  nits[2] = Linear(bgra & 0xFF) * paper_white;
}

// BT.709 light to BT.2020 (ITU-R BT.2087), then the PQ code of each channel.
void PqCodes2020(const float* nits, float* codes) {
  constexpr float kM[3][3] = {{0.627404f, 0.329282f, 0.0433136f},
                              {0.069097f, 0.91954f, 0.0113612f},
                              {0.0163916f, 0.0880132f, 0.895595f}};
  for (int row = 0; row < 3; ++row) {
    codes[row] = PqCode(kM[row][0] * nits[0] + kM[row][1] * nits[1] + kM[row][2] * nits[2]);
  }
}

}  // namespace

u16 FloatToHalf(float value) {
  u32 bits;
  std::memcpy(&bits, &value, sizeof bits);
  const u16 sign = static_cast<u16>((bits >> 16) & 0x8000);
  const u32 exponent = (bits >> 23) & 0xFF;
  const u32 mantissa = bits & 0x7FFFFF;
  if (exponent == 0xFF) {
    if (mantissa == 0) return static_cast<u16>(sign | 0x7C00);
    return static_cast<u16>(sign | 0x7E00 | (mantissa >> 13));
  }
  const float magnitude = std::fabs(value);
  if (magnitude < 0x1p-24f) return sign;
  if (magnitude < 0x1p-14f) {
    // A subnormal: the magnitude in units of 2^-24 (exact), rounded to nearest even; 1024 is the
    // smallest normal, which the same bits give.
    const float units = std::nearbyint(magnitude * 0x1p24f);
    return static_cast<u16>(sign | static_cast<u16>(units));
  }
  const int half_exponent = static_cast<int>(exponent) - 127 + 15;
  if (half_exponent >= 31) return static_cast<u16>(sign | 0x7BFF);
  u32 half = (static_cast<u32>(half_exponent) << 10) | (mantissa >> 13);
  const u32 rest = mantissa & 0x1FFF;
  if (rest > 0x1000 || (rest == 0x1000 && (half & 1) != 0)) ++half;  // a carry moves into the exponent
  if (half >= 0x7C00) half = 0x7BFF;
  return static_cast<u16>(sign | half);
}

void Bgra8ToHdr16f(u32 bgra, float paper_white, bool scrgb, u16* out) {
  const float white = PaperWhite(paper_white);
  float rgb[3];
  if (scrgb) {
    const float scale = white / 80.0f;
    rgb[0] = Linear((bgra >> 16) & 0xFF) * scale;
    rgb[1] = Linear((bgra >> 8) & 0xFF) * scale;
    rgb[2] = Linear(bgra & 0xFF) * scale;
  } else {
    float nits[3];
    Nits(bgra, white, nits);
    PqCodes2020(nits, rgb);
  }
  for (int c = 0; c < 3; ++c) out[c] = FloatToHalf(rgb[c]);
  out[3] = FloatToHalf(static_cast<float>(bgra >> 24) / 255.0f);
}

u32 Bgra8ToHdrPq10(u32 bgra, float paper_white) {
  float nits[3], codes[3];
  Nits(bgra, PaperWhite(paper_white), nits);
  PqCodes2020(nits, codes);
  const auto code = [](float v) { return static_cast<u32>(std::lround(v * 1023.0f)); };
  const u32 alpha = static_cast<u32>(std::lround(std::min(static_cast<float>(bgra >> 24) / 255.0f, 1.0f) * 3.0f));
  return code(codes[0]) | code(codes[1]) << 10 | code(codes[2]) << 20 | alpha << 30;
}

}  // namespace ps2gpu::hdr
