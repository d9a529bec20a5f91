// effects_11, SceneDepth (full size, written at target coordinates): the view depth of each pixel
// with the depth-to-view constants (p0 / 1024, p1) and a valid mark, for the draw path's soft
// blending against the scene.
#version 450
#include "effects_common.glsl"

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  imageStore(dst, q, vec4(DepthAt(vec2(q) + 0.5), pc.p[0] / 1024.0, pc.p[1], 1.0));
}
