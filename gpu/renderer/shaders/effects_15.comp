// effects_15, DepthDown: the view depth at each reduced cell (capped at 60000) split into two
// half floats whose sum holds it, for the occlusion pass's neighbour positions.
#version 450
#include "effects_common.glsl"

void main() {
  const float div = float(max(pc.size.w, 2));
  vec2 pixel;
  if (!ReducedPixel(div, pixel)) return;
  const float z = min(DepthAt(pixel), 60000.0);
  const float hi = unpackHalf2x16(packHalf2x16(vec2(z, 0.0))).x;
  imageStore(dst, Invocation(), vec4(hi, z - hi, 0.0, 0.0));
}
