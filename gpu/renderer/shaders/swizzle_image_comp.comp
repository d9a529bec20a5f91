// swizzle_image_comp: one GS pixel of a region moved between a colour image (rgba8 storage
// image) and GS memory, in the GS's swizzled layout of the buffer's format. Going to memory each
// GS pixel takes the centre sample of its scale x scale cell; coming from memory the cell is
// filled, keeping the drawn detail where memory still holds the image's colour (keep_colour).
#version 450
#extension GL_GOOGLE_include_directive : require
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#include "gs_memory.glsl"
#include "swizzle_params.glsl"

layout(set = 1, binding = 0, rgba8) uniform image2D target;

uint LoadPixel(ivec2 at) { return packUnorm4x8(imageLoad(target, at)); }
uint ImageValue(ivec2 at, bool depth) {
  const uint v = LoadPixel(at);
  return depth ? ZOfDepth(uintBitsToFloat(v)) : v;
}

void main() {
  const uint x = gl_GlobalInvocationID.x + p.col0, y = gl_GlobalInvocationID.y;
  if (x >= p.cols || y >= p.rows) return;
  const uint psm = Psm();
  const bool sixteen = Sixteen(psm), depth = Depth();
  const uint k = Scale();
  const ivec2 at = ivec2(x * k, (y + p.row0) * k);
  const ivec2 centre = at + ivec2(k / 2u);
  const uint a = Address(p.bp, p.bw, psm, x, y + p.row0);
  if (ToMemory()) {
    const bool paired = sixteen && Paired(x);
    if (paired && (x & 8u) != 0u) return;
    const uint v = MemoryValue(ImageValue(centre, depth), sixteen, depth);
    if (paired) {
      const uint other = MemoryValue(ImageValue(at + ivec2(8u * k + k / 2u, k / 2u), depth), sixteen, depth);
      mem[a >> 2] = (v & 0xFFFFu) | (other & 0xFFFFu) << 16;
    } else {
      StoreOne(a, v, psm);
    }
    return;
  }
  const uint v = LoadOne(a, psm, depth);
  const bool keep = p.keep_colour == 1u && k > 1u && !sixteen && !TwentyFour(psm) &&
                    ((LoadPixel(centre) ^ v) & 0xFFFFFFu) == 0u;
  const vec4 colour = unpackUnorm4x8(v);
  for (uint dy = 0u; dy < k; ++dy) {
    for (uint dx = 0u; dx < k; ++dx) {
      const ivec2 q = at + ivec2(dx, dy);
      vec4 c = colour;
      if (keep) c.rgb = imageLoad(target, q).rgb;
      imageStore(target, q, c);
    }
  }
}
