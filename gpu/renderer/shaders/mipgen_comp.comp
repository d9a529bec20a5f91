// mipgen_comp: one generated texture level from the level above it in the same stacked image: a
// 2 x 2 box weighted by alpha (transparent texels do not darken the edges), alpha the plain mean.
#version 450
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 1, binding = 0, rgba8) uniform image2D texels;

layout(push_constant) uniform Params {
  uint w;
  uint h;
  uint src_row;
  uint dst_row;
  uint src_w;
  uint src_h;
} p;

void main() {
  const uint x = gl_GlobalInvocationID.x, y = gl_GlobalInvocationID.y;
  if (x >= p.w || y >= p.h) return;
  uvec3 weighted = uvec3(0u), plain = uvec3(0u);
  uint sum_a = 0u;
  for (uint dy = 0u; dy < 2u; ++dy) {
    for (uint dx = 0u; dx < 2u; ++dx) {
      const ivec2 at = ivec2(min(2u * x + dx, p.src_w - 1u), p.src_row + min(2u * y + dy, p.src_h - 1u));
      const uint c = packUnorm4x8(imageLoad(texels, at));
      const uvec3 rgb = uvec3(c & 255u, (c >> 8) & 255u, (c >> 16) & 255u);
      const uint a = c >> 24;
      weighted += rgb * a;
      plain += rgb;
      sum_a += a;
    }
  }
  const uvec3 rgb = sum_a > 0u ? weighted / sum_a : plain / 4u;
  const uint c = rgb.r | rgb.g << 8 | rgb.b << 16 | (sum_a / 4u) << 24;
  imageStore(texels, ivec2(x, p.dst_row + y), unpackUnorm4x8(c));
}
