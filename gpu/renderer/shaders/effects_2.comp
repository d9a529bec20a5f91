// effects_2, AoBlurX (reduced size): the occlusion blurred along x over nine taps, each
// weighted by a Gaussian and by how close its depth is to the centre's; the depth kept.
#version 450
#include "effects_common.glsl"

void main() {
  const ivec2 inv = Invocation();
  if (inv.x >= pc.size.x || inv.y >= pc.size.y) return;
  const vec2 centre = texelFetch(src_a, inv, 0).xy;
  const float z = centre.y;
  float sum = centre.x, weights = 1.0;
  for (int i = -4; i <= 4; ++i) {
    if (i == 0) continue;
    const ivec2 at = clamp(inv + ivec2(1, 0) * i, ivec2(0), pc.size.xy - 1);
    const vec2 tap = texelFetch(src_a, at, 0).xy;
    const float w = exp(-float(i * i) / 8.0) * max(0.0, 1.0 - abs(tap.y - z) / (0.05 * z + 0.1));
    sum += tap.x * w;
    weights += w;
  }
  imageStore(dst, inv, vec4(sum / weights, z, 0.0, 1.0));
}
