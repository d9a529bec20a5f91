// effects_8, BloomUp (into `dst`): the smaller level (`src_a`) brought up by a 3 x 3 tent and
// added, times p11, to the level of this size (`src_b`).
#version 450
#include "effects_common.glsl"

void main() {
  const ivec2 inv = Invocation();
  if (inv.x >= pc.size.x || inv.y >= pc.size.y) return;
  const vec2 uv = (vec2(inv) + 0.5) / vec2(pc.size.xy);
  const vec2 texel = 1.0 / vec2(textureSize(src_a, 0));
  vec3 tent = texture(src_a, uv).rgb * 4.0;
  tent += (texture(src_a, uv + vec2(-texel.x, 0.0)).rgb + texture(src_a, uv + vec2(texel.x, 0.0)).rgb +
           texture(src_a, uv + vec2(0.0, -texel.y)).rgb + texture(src_a, uv + vec2(0.0, texel.y)).rgb) * 2.0;
  tent += texture(src_a, uv + vec2(-texel.x, -texel.y)).rgb + texture(src_a, uv + vec2(texel.x, -texel.y)).rgb +
          texture(src_a, uv + vec2(-texel.x, texel.y)).rgb + texture(src_a, uv + vec2(texel.x, texel.y)).rgb;
  tent /= 16.0;
  imageStore(dst, inv, vec4(texelFetch(src_b, inv, 0).rgb + tent * pc.p[11], 1.0));
}
