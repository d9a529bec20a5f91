// upscale_mip_comp: one mip level of an upscaled texture from the level above it, between the
// two scratch images: a 2 x 2 box weighted by alpha (transparent texels do not darken the edges),
// alpha the plain mean, in the 8-bit integer arithmetic of mipgen_comp.
#version 450
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0) uniform sampler2D src_img;
layout(set = 0, binding = 1, rgba8) uniform writeonly image2D dst_img;

layout(push_constant) uniform Params {
  uint src_w;
  uint src_h;
  uint dst_w;
  uint dst_h;
  uint wrap_x;
  uint wrap_y;
  float gain;
} p;

void main() {
  const uint x = gl_GlobalInvocationID.x, y = gl_GlobalInvocationID.y;
  if (x >= p.dst_w || y >= p.dst_h) return;
  uvec3 weighted = uvec3(0u), plain = uvec3(0u);
  uint sum_a = 0u;
  for (uint dy = 0u; dy < 2u; ++dy) {
    for (uint dx = 0u; dx < 2u; ++dx) {
      const ivec2 at = ivec2(min(2u * x + dx, p.src_w - 1u), min(2u * y + dy, p.src_h - 1u));
      const uint c = packUnorm4x8(texelFetch(src_img, at, 0));
      const uvec3 rgb = uvec3(c & 255u, (c >> 8) & 255u, (c >> 16) & 255u);
      const uint a = c >> 24;
      weighted += rgb * a;
      plain += rgb;
      sum_a += a;
    }
  }
  const uvec3 rgb = sum_a > 0u ? weighted / sum_a : plain / 4u;
  imageStore(dst_img, ivec2(x, y), unpackUnorm4x8(rgb.r | rgb.g << 8 | rgb.b << 16 | (sum_a / 4u) << 24));
}
