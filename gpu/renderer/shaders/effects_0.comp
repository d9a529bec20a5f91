// effects_0, Tint: the target's colour times the red, green and blue factors p0-p2 over the
// rectangle; alpha kept.
#version 450
#include "effects_common.glsl"

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  const vec4 t = imageLoad(target, q);
  imageStore(target, q, vec4(t.rgb * vec3(pc.p[0], pc.p[1], pc.p[2]), t.a));
}
