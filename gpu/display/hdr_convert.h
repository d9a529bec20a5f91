// The CPU side of the Vulkan display's HDR output: the host's 8-bit sRGB pixels (the reticle and
// the overlay) converted into an HDR swapchain's formats, at paper white, with no highlight gain.
// Pure functions; a pixel has blue in bits 0-7, green 8-15, red 16-23 and alpha 24-31.
#pragma once

#include "zo2zori/types.h"

namespace ps2gpu::hdr {

// Four IEEE 754 half floats R, G, B, A through `out`: scRGB linear (1.0 = 80 nits) when `scrgb`,
// else the SMPTE ST 2084 codes (0 to 1) of the BT.2020 light. A paper white that is not finite
// counts as 200 nits; others are clamped to 80 ... 1000.
void Bgra8ToHdr16f(u32 bgra, float paper_white, bool scrgb, u16* out);

// One A2B10G10R10_UNORM_PACK32 word: the ST 2084 codes of the BT.2020 light in 10 bits (R low),
// alpha in 2 bits.
u32 Bgra8ToHdrPq10(u32 bgra, float paper_white);

// A float as a half float, rounded to nearest even. A finite value too large for a half float
// becomes +-65504 (never infinity); magnitudes below 2^-24 become a zero of the same sign;
// infinity stays infinity and NaN a quiet NaN with the top mantissa bits kept.
u16 FloatToHalf(float value);

}  // namespace ps2gpu::hdr
