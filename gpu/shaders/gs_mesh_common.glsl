// What every native mesh vertex shader shares: the target block, the outputs of gs_vert and the
// forming of a clip position from a GS position and depth. A test build (MESH_CAPTURE) runs the
// same program as a compute shader that keeps the outputs in plain variables: it declares them,
// the set the mesh bindings are in (MESH_SET), the target block and MESH_INDEX itself.
#ifndef MESH_CAPTURE
#define MESH_SET 3
#define MESH_INDEX uint(gl_VertexIndex)
#define MESH_POSITION gl_Position
#define MESH_MAIN main
layout(push_constant) uniform Target {
  vec2 size;  // the target's size in GS pixels
} target;

layout(location = 0) out vec4 shade;
layout(location = 1) noperspective out vec3 coordinate;
layout(location = 2) noperspective out float fog_out;
layout(location = 3) flat out vec4 range_out;
#endif

const vec4 kNoRange = vec4(-1e9, -1e9, 1e9, 1e9);

float DepthOfZ(uint depth) {
  if (depth < 0xFF800000u) return float(depth) * exp2(-33.0);
  return 0.4990234375 + float(depth - 0xFF800000u) * exp2(-24.0);
}

// A GS position (pixels from the target's top-left) and depth as gs_vert places them.
vec4 GsPlace(vec2 at, uint z) {
  return vec4((at + 0.5) / target.size * 2.0 - 1.0, DepthOfZ(z), 1.0);
}

// The vertex sent outside the target with nothing to draw (its triangle is dropped).
void Dropped() {
  MESH_POSITION = vec4(-2.0, -2.0, 0.0, 1.0);
  shade = vec4(0.0);
  coordinate = vec3(0.0);
  fog_out = 0.0;
  range_out = kNoRange;
}
