// effects_14, ReflectApply (full size, stencil-marked pixels only): the trace image (`src_a`)
// gathered over a 3 x 3 tent, weighted by the traces' alpha, and mixed into the target by that
// weight; p14 selects the debug views (the trace colour, its weight, the marked pixels).
#version 450
#include "effects_common.glsl"

bool Marked(ivec2 at) {
  return (texelFetch(stencil_tex, clamp(at, pc.rect.xy, pc.rect.zw - 1), 0).x & 2u) != 0u;
}

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  if (!Marked(q)) return;
  const ivec2 inv = Invocation();
  const int div = max(pc.size.w, 1);
  const ivec2 trace_size = textureSize(src_a, 0);
  const vec2 texel = 1.0 / vec2(trace_size);
  vec4 sum = vec4(0.0);
  float weights = 0.0;
  vec4 centre = vec4(0.0);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const float w = (dx == 0 ? 2.0 : 1.0) * (dy == 0 ? 2.0 : 1.0);
      vec4 s;
      if (div > 1) {
        s = texture(src_a, ((vec2(inv) + 0.5) / float(div) + vec2(dx, dy)) * texel);
      } else {
        if ((dx != 0 || dy != 0) && !Marked(q + ivec2(dx, dy))) continue;
        s = texelFetch(src_a, clamp(inv + ivec2(dx, dy), ivec2(0), trace_size - 1), 0);
      }
      if (dx == 0 && dy == 0) centre = s;
      sum += vec4(s.rgb * s.a, s.a) * w;
      weights += w;
    }
  }
  const vec4 t = imageLoad(target, q);
  if (pc.p[14] > 2.5) {
    imageStore(target, q, vec4(centre.rgb, t.a));
    return;
  }
  if (pc.p[14] > 1.5) {
    imageStore(target, q, vec4(min(4.0 * centre.a, 1.0), 0.0, 0.0, t.a));
    return;
  }
  if (pc.p[14] > 0.5) {
    imageStore(target, q, vec4(0.5, 0.0, 0.5, t.a));
    return;
  }
  if (weights == 0.0) return;
  const float w = clamp(sum.a / weights, 0.0, 1.0);
  if (w <= 0.001) return;
  imageStore(target, q, vec4(mix(t.rgb, sum.rgb / max(sum.a, 0.0001), w), t.a));
}
