// A movie frame's three YUV 4:2:0 planes to RGBA: BT.601 studio range, the coefficients in 64ths.
// The chroma is sampled between the luma samples (linear, at the centres of the 2 x 2 luma
// blocks), or fetched one texel per block when flags bit 0 asks for the nearest.
#version 450

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0) uniform sampler2D tex_y;
layout(set = 0, binding = 1) uniform sampler2D tex_cb;
layout(set = 0, binding = 2) uniform sampler2D tex_cr;
layout(set = 0, binding = 3, rgba8) uniform writeonly image2D out_rgba;

layout(push_constant) uniform Params {
  ivec2 size;
  uint flags;
  uint pad;
};

void main() {
  ivec2 p = ivec2(gl_GlobalInvocationID.xy);
  if (p.x >= size.x || p.y >= size.y) return;
  float y = texelFetch(tex_y, p, 0).r * 255.0;
  float cb, cr;
  if ((flags & 1u) != 0u) {
    cb = texelFetch(tex_cb, p / 2, 0).r * 255.0;
    cr = texelFetch(tex_cr, p / 2, 0).r * 255.0;
  } else {
    vec2 uv = (vec2(p) + 0.5) / vec2(size);
    cb = textureLod(tex_cb, uv, 0.0).r * 255.0;
    cr = textureLod(tex_cr, uv, 0.0).r * 255.0;
  }
  float luma = max(0.0, y - 16.0) * 1.1640625;
  cb -= 128.0;
  cr -= 128.0;
  float r = clamp((luma + 1.59375 * cr) / 255.0, 0.0, 1.0);
  float g = clamp((luma - 0.8125 * cr - 0.390625 * cb) / 255.0, 0.0, 1.0);
  float b = clamp((luma + 2.015625 * cb) / 255.0, 0.0, 1.0);
  imageStore(out_rgba, p, vec4(r, g, b, 1.0));
}
