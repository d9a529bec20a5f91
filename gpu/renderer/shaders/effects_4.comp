// effects_4, AoApply (full size): the reduced occlusion brought up to the target's pixels by a
// bilinear filter that favours texels of similar depth, multiplied into the target (or one of the
// debug views, p20/p21); alpha kept.
#version 450
#include "effects_common.glsl"

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  const float div = float(max(pc.size.w, 2));
  const float z = DepthAt(vec2(q) + 0.5);
  const vec2 h = (vec2(Invocation()) + 0.5) / div - 0.5;
  const vec2 base = floor(h), f = h - base;
  const ivec2 last = textureSize(src_a, 0) - 1;
  float sum = 0.0, weights = 0.0;
  for (int k = 0; k < 4; ++k) {
    const ivec2 o = ivec2(k & 1, k >> 1);
    const ivec2 at = clamp(ivec2(base) + o, ivec2(0), last);
    const vec2 tap = texelFetch(src_a, at, 0).xy;
    const float bilinear = (o.x == 1 ? f.x : 1.0 - f.x) * (o.y == 1 ? f.y : 1.0 - f.y);
    const float w = bilinear * (1.0 / (abs(tap.y - z) / (0.02 * z + 0.05) + 0.02)) + 0.00001;
    sum += tap.x * w;
    weights += w;
  }
  const float ao = sum / weights;
  const vec4 t = imageLoad(target, q);
  vec3 rgb;
  if (pc.p[20] > 1.5 && pc.p[20] < 2.5) {
    rgb = vec3(fract(z / pc.p[21]), min(z / pc.p[21], 1.0), 0.0);
  } else if (pc.p[20] > 0.5) {
    rgb = vec3(ao) * 0.5;
  } else {
    rgb = t.rgb * ao;
  }
  imageStore(target, q, vec4(rgb, t.a));
}
