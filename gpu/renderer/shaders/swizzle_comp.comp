// swizzle_comp: the linear-buffer twin of swizzle_image_comp: GS pixels moved between the linear
// scratch buffer (one word a host pixel, rows `stride` words apart) and GS memory.
#version 450
#extension GL_GOOGLE_include_directive : require
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#include "gs_memory.glsl"
#include "swizzle_params.glsl"

uint LinearValue(uint i, bool depth) {
  const uint v = lin[i];
  return depth ? ZOfDepth(uintBitsToFloat(v)) : v;
}

void main() {
  const uint x = gl_GlobalInvocationID.x + p.col0, y = gl_GlobalInvocationID.y;
  if (x >= p.cols || y >= p.rows) return;
  const uint psm = Psm();
  const bool sixteen = Sixteen(psm), depth = Depth();
  const uint k = Scale();
  const uint li = y * k * p.stride + x * k;
  const uint mid = li + (k / 2u) * p.stride + k / 2u;
  const uint a = Address(p.bp, p.bw, psm, x, y + p.row0);
  if (ToMemory()) {
    const bool paired = sixteen && Paired(x);
    if (paired && (x & 8u) != 0u) return;
    const uint v = MemoryValue(LinearValue(mid, depth), sixteen, depth);
    if (paired) {
      const uint other = MemoryValue(LinearValue(mid + 8u * k, depth), sixteen, depth);
      mem[a >> 2] = (v & 0xFFFFu) | (other & 0xFFFFu) << 16;
    } else {
      StoreOne(a, v, psm);
    }
    return;
  }
  const uint v = LoadOne(a, psm, depth);
  for (uint dy = 0u; dy < k; ++dy) {
    for (uint dx = 0u; dx < k; ++dx) lin[li + dy * p.stride + dx] = v;
  }
}
