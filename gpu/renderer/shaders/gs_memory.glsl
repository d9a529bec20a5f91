// The GS-memory set (set 0 of every shader that reads or writes the GPU's copy of GS local
// memory) and the GS's swizzled addressing of colour and depth buffers, shared unchanged by the
// image-move shaders: the page, block and column rules of the 32- and 16-bit classes, the 16-bit
// colour conversions and the float depth encoding of GS Z.
//
// A shader that only reads the memory defines MEMORY_READ_ONLY before including this (fragment
// shaders must not see a writable storage buffer).
#ifdef MEMORY_READ_ONLY
#define MEMORY_ACCESS readonly
#else
#define MEMORY_ACCESS
#endif

layout(std430, set = 0, binding = 0) MEMORY_ACCESS buffer Memory { uint mem[]; };
layout(std430, set = 0, binding = 1) MEMORY_ACCESS buffer Linear { uint lin[]; };
layout(std430, set = 0, binding = 2) MEMORY_ACCESS buffer Clut { uint clut[256]; };
layout(std430, set = 0, binding = 3) MEMORY_ACCESS buffer Tables { uint tables[768]; };

bool Sixteen(uint psm) { return psm == 2u || psm == 10u || psm == 50u || psm == 58u; }
bool TwentyFour(uint psm) { return psm == 1u || psm == 49u; }

uint PageOf(uint bp, uint bw, uint px, uint py) { return bp + 32u * (py * max(bw, 1u) + px); }

// The byte address of pixel (x, y) of the buffer (bp, bw, psm), for the colour and Z formats.
uint Address(uint bp, uint bw, uint psm, uint x, uint y) {
  if (Sixteen(psm)) {
    const uint bx = (x >> 4) & 3u, by = (y >> 3) & 7u;
    uint block = (bx & 1u) << 1 | (by & 1u);
    if (psm == 10u || psm == 58u) {
      block |= (bx & 2u) << 3 | (by & 2u) << 2 | (by & 4u);
    } else {
      block |= (bx & 2u) << 2 | (by & 2u) << 1 | (by & 4u) << 2;
    }
    if (psm == 50u || psm == 58u) block ^= 24u;
    const uint half_word = (x & 1u) << 1 | (x & 6u) << 2 | (x & 8u) >> 3 | (y & 1u) << 2 | (y & 6u) << 4;
    return ((PageOf(bp, bw, x / 64u, y / 64u) + block) * 256u + half_word * 2u) & 0x3FFFFFu;
  }
  const uint bx = (x >> 3) & 7u, by = (y >> 3) & 3u;
  uint block = (bx & 1u) | (bx & 2u) << 1 | (bx & 4u) << 2 | (by & 1u) << 1 | (by & 2u) << 2;
  if (psm == 48u || psm == 49u) block ^= 24u;
  const uint word = (x & 1u) | (x & 6u) << 1 | (y & 1u) << 1 | (y & 6u) << 3;
  return ((PageOf(bp, bw, x / 64u, y / 32u) + block) * 256u + word * 4u) & 0x3FFFFFu;
}

uint To16(uint c) {
  return ((c >> 3) & 31u) | ((c >> 11) & 31u) << 5 | ((c >> 19) & 31u) << 10 | (c >> 31) << 15;
}

uint From16(uint h) {
  return (h & 31u) << 3 | ((h >> 5) & 31u) << 11 | ((h >> 10) & 31u) << 19 | ((h & 0x8000u) != 0u ? 0x80000000u : 0u);
}

const float kTopRange = 0.4990234375;  // 0xFF800000 x 2^-33

float DepthOfZ(uint z) {
  if (z < 0xFF800000u) return float(z) * exp2(-33.0);
  return kTopRange + float(z - 0xFF800000u) * exp2(-24.0);
}

uint ZOfDepth(float d) {
  if (d < kTopRange) return uint(max(d, 0.0) * exp2(33.0));
  return 0xFF800000u + uint(min((d - kTopRange) * exp2(24.0) + 0.5, 8388607.0));
}
