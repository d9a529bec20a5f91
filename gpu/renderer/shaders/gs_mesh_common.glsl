// What every native mesh vertex shader shares: the target block, the outputs of gs_vert, the
// forming of a clip position from a GS position and depth, and the emitting of a GS vertex from
// its 12.4 words (a kept one replayed as stored). A test build (MESH_CAPTURE) runs the
// same program as a compute shader that keeps the outputs in plain variables: it declares them,
// the set the mesh bindings are in (MESH_SET), the target block and MESH_INDEX itself.
#ifndef MESH_CAPTURE
#define MESH_SET 3
#define MESH_INDEX uint(gl_VertexIndex)
#define MESH_POSITION gl_Position
#define MESH_MAIN main
layout(push_constant) uniform Target {
  vec2 size;    // the clip span in GS pixels (gs_vert's block)
  float edge;   // gs_vert's; the mesh shaders do not push vertices out
  float start;  // the ndc of GS position -0.5
} target;

layout(location = 0) out vec4 shade;
layout(location = 1) noperspective out vec3 coordinate;
layout(location = 2) noperspective out float fog_out;
layout(location = 3) flat out vec4 range_out;
#endif

#include "unorm8.glsl"

const vec4 kNoRange = vec4(-1e9, -1e9, 1e9, 1e9);

float DepthOfZ(uint depth) {
  if (depth < 0xFF800000u) return float(depth) * exp2(-33.0);
  return 0.4990234375 + float(depth - 0xFF800000u) * exp2(-24.0);
}

// A GS position (pixels from the target's top-left) and depth as gs_vert places them.
vec4 GsPlace(vec2 at, uint z) {
  return vec4((at + 0.5) / target.size * 2.0 + target.start, DepthOfZ(z), 1.0);
}

// The vertex sent outside the target with nothing to draw (its triangle is dropped).
void Dropped() {
  MESH_POSITION = vec4(-2.0, -2.0, 0.0, 1.0);
  shade = vec4(0.0);
  coordinate = vec3(0.0);
  fog_out = 0.0;
  range_out = kNoRange;
}

// The GS vertex of 12.4 position words (the GS window offset in 1/16 pixels), depth and the rest,
// placed as gs_vert places it; returns the GS position.
vec2 EmitGs(uint x, uint y, uint z, vec4 rgba, vec3 stq, uint fog, vec2 offset) {
  const vec2 at = (vec2(float(x & 0xFFFFu), float(y & 0xFFFFu)) - offset) / 16.0;
  MESH_POSITION = GsPlace(at, z);
  shade = rgba;
  coordinate = stq;
  fog_out = Unorm8(fog);
  range_out = kNoRange;
  return at;
}

// A GS vertex kept from the previous packet (its STQ, RGBAQ and XYZF rows) replayed as stored;
// returns the GS position and its depth.
vec2 ReplayKept(vec4 stq, vec4 rgbaq_row, vec4 xyzf_row, vec2 offset, out uint z) {
  const uvec4 rgbaq = floatBitsToUint(rgbaq_row);
  const uvec4 xyzf = floatBitsToUint(xyzf_row);
  z = (xyzf.z >> 4) & 0xFFFFFFu;
  return EmitGs(xyzf.x, xyzf.y, z, vec4(Unorm8(rgbaq.x), Unorm8(rgbaq.y), Unorm8(rgbaq.z), Unorm8(rgbaq.w)), stq.xyz,
                (xyzf.w >> 4) & 255u, offset);
}
