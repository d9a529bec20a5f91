// swizzle_depth_comp: one GS pixel of a region of a depth image (sampled through its depth view)
// written into GS memory as GS Z in the buffer's Z format; the 24-bit format keeps memory's top
// byte, the 16-bit ones pair or replace halfwords as swizzle_image_comp does.
#version 450
#extension GL_GOOGLE_include_directive : require
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#include "gs_memory.glsl"
#include "swizzle_params.glsl"

layout(set = 1, binding = 0) uniform sampler2D depth_image;

uint ZAt(ivec2 at) { return ZOfDepth(texelFetch(depth_image, at, 0).r); }

void main() {
  const uint x = gl_GlobalInvocationID.x + p.col0, y = gl_GlobalInvocationID.y;
  if (x >= p.cols || y >= p.rows) return;
  const uint psm = Psm();
  const bool sixteen = Sixteen(psm);
  const uint k = Scale();
  const ivec2 at = ivec2(x * k, (y + p.row0) * k);
  const uint a = Address(p.bp, p.bw, psm, x, y + p.row0);
  const bool paired = sixteen && Paired(x);
  if (paired && (x & 8u) != 0u) return;
  const uint v = ZAt(at + ivec2(k / 2u));
  if (paired) {
    const uint other = ZAt(at + ivec2(8u * k + k / 2u, k / 2u));
    mem[a >> 2] = (v & 0xFFFFu) | (other & 0xFFFFu) << 16;
  } else {
    StoreOne(a, sixteen ? (v & 0xFFFFu) : v, psm);
  }
}
