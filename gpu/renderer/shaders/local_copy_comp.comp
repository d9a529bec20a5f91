// local_copy_comp: a GS local-to-local transfer on the GPU's copy of GS memory, in two passes:
// pass 0 reads every source pixel (raw stored bits) into the staging buffer, pass 1 writes every
// staged pixel to the destination, so overlapping rectangles copy as if all reads came first.
// Pixel addresses come from the layout tables; formats narrower than a word change only their
// own bits, with atomic AND and OR (pixels of one word are written by different invocations).
#version 450
#extension GL_GOOGLE_include_directive : require
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#include "gs_memory.glsl"

layout(push_constant) uniform Params {
  uint sbp;
  uint sbw;
  uint spsm;
  uint sx;
  uint sy;
  uint dbp;
  uint dbw;
  uint dpsm;
  uint dx;
  uint dy;
  uint w;
  uint h;
  uint pass;
} p;

// Where pixel (x, y) of the buffer (bp, bw, psm) lies: the byte address and the bits it takes
// there (shift and mask within the word at address & ~3).
void Place(uint bp, uint bw, uint psm, uint x, uint y, out uint byte_address, out uint shift, out uint mask) {
  if (psm == 19u) {  // PSMT8
    const uint block = PageOf(bp, bw / 2u, x / 128u, y / 64u) + tables[((y % 64u) / 16u) * 8u + (x % 128u) / 16u];
    byte_address = (block * 256u + tables[384u + (y % 8u) * 16u + x % 16u] + ((y % 16u) >= 8u ? 128u : 0u)) & 0x3FFFFFu;
    shift = (byte_address & 3u) * 8u;
    mask = 0xFFu;
    return;
  }
  if (psm == 20u) {  // PSMT4
    const uint block =
        PageOf(bp, bw / 2u, x / 128u, y / 128u) + tables[64u + ((y % 128u) / 16u) * 4u + (x % 128u) / 32u];
    const uint index = tables[512u + (y % 8u) * 32u + x % 32u] + ((y % 16u) >= 8u ? 256u : 0u);
    byte_address = (block * 256u + index / 2u) & 0x3FFFFFu;
    shift = (byte_address & 3u) * 8u + ((index & 1u) != 0u ? 4u : 0u);
    mask = 0xFu;
    return;
  }
  if (Sixteen(psm)) {
    const uint base = psm == 2u ? 64u : psm == 10u ? 96u : psm == 50u ? 128u : 160u;
    const uint block = PageOf(bp, bw, x / 64u, y / 64u) + tables[base + ((y % 64u) / 8u) * 4u + (x % 64u) / 16u];
    byte_address = (block * 256u + tables[256u + (y % 8u) * 16u + x % 16u] * 2u) & 0x3FFFFFu;
    shift = (byte_address & 2u) * 8u;
    mask = 0xFFFFu;
    return;
  }
  const uint block = PageOf(bp, bw, x / 64u, y / 32u) +
                     tables[(psm == 48u || psm == 49u ? 32u : 0u) + ((y % 32u) / 8u) * 8u + (x % 64u) / 8u];
  byte_address = (block * 256u + tables[192u + (y % 8u) * 8u + x % 8u] * 4u) & 0x3FFFFFu;
  shift = 0u;
  mask = 0xFFFFFFFFu;
  if (psm == 1u || psm == 49u) mask = 0xFFFFFFu;        // PSMCT24, PSMZ24
  if (psm == 27u) shift = 24u, mask = 0xFFu;             // PSMT8H
  if (psm == 36u) shift = 24u, mask = 0xFu;              // PSMT4HL
  if (psm == 44u) shift = 28u, mask = 0xFu;              // PSMT4HH
}

uint ReadPixel(uint bp, uint bw, uint psm, uint x, uint y) {
  uint a, shift, mask;
  Place(bp, bw, psm, x, y, a, shift, mask);
  return (mem[a >> 2] >> shift) & mask;
}

void WritePixel(uint bp, uint bw, uint psm, uint x, uint y, uint value) {
  uint a, shift, mask;
  Place(bp, bw, psm, x, y, a, shift, mask);
  if (mask == 0xFFFFFFFFu) {
    mem[a >> 2] = value;
    return;
  }
  atomicAnd(mem[a >> 2], ~(mask << shift));
  atomicOr(mem[a >> 2], (value & mask) << shift);
}

void main() {
  const uint x = gl_GlobalInvocationID.x, y = gl_GlobalInvocationID.y;
  if (x >= p.w || y >= p.h) return;
  if (p.pass == 0u) {
    lin[y * p.w + x] = ReadPixel(p.sbp, p.sbw, p.spsm, (p.sx + x) & 2047u, (p.sy + y) & 2047u);
  } else {
    WritePixel(p.dbp, p.dbw, p.dpsm, (p.dx + x) & 2047u, (p.dy + y) & 2047u, lin[y * p.w + x]);
  }
}
