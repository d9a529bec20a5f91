// effects_6, Composite (full size): a scratch result (`src_a` at the invocation) copied into the
// target's colour, alpha kept; texels of alpha below 0 (nothing to change) are left alone.
#version 450
#include "effects_common.glsl"

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  const vec4 s = texelFetch(src_a, Invocation(), 0);
  if (s.a < 0.0) return;
  imageStore(target, q, vec4(s.rgb, imageLoad(target, q).a));
}
