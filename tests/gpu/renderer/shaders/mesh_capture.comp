// A test build of a native mesh program as a compute shader: invocation i runs the program for
// index list entry i and writes what the vertex shader would output. Built with MESH_ROOM,
// MESH_CHARS, MESH_RW or MESH_GENERIC (and optionally MESH_NO_FMA, MESH_CLIP, MESH_ENHANCED,
// MESH_GENERATED); the mesh bindings are set 0 bindings 0 and 1, the outputs binding 2, the
// indices binding 3.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_CAPTURE
#define MESH_SET 0
#define MESH_MAIN MeshMain
#define MESH_INDEX g_index
#define MESH_POSITION g_position
#define DISTANCE g_distance

layout(local_size_x = 1) in;
layout(push_constant) uniform Target {
  vec2 size;
  float edge;
  float start;  // -1 here: positions placed over the target alone
} target;

uint g_index;
vec4 g_position;
float g_distance[6];
vec4 shade;
vec3 coordinate;
float fog_out;
vec4 range_out;
vec4 lit_place;
vec3 lit_normal;
vec4 lit_colour;
float lit_on;
uint lit_program;
vec3 lit_eye;

struct Captured {
  vec4 position;
  vec4 shade;
  vec4 coordinate_fog;
  vec4 range;
  vec4 distance_a;
  vec4 distance_b;
  vec4 lit_place;
  vec4 lit_normal_on;    // xyz the normal, w lit_on
  vec4 lit_colour;
  vec4 lit_eye_program;  // xyz the eye, w the program's bits
};
layout(set = 0, binding = 2) writeonly buffer Out {
  Captured vertex[];
} captured;
layout(set = 0, binding = 3) readonly buffer Indices {
  uint index[];
} indices;

#if defined(MESH_ROOM)
#include "gs_mesh_room.glsl"
#elif defined(MESH_CHARS)
#include "gs_mesh_chars.glsl"
#elif defined(MESH_RW)
#include "gs_mesh_rw.glsl"
#else
#include "gs_mesh_generic.glsl"
#endif

void main() {
  const uint i = gl_GlobalInvocationID.x;
  g_index = indices.index[i];
  for (int d = 0; d < 6; ++d) g_distance[d] = 0.0;
  lit_place = vec4(0.0);
  lit_normal = vec3(0.0);
  lit_colour = vec4(0.0);
  lit_on = 0.0;
  lit_program = 0u;
  lit_eye = vec3(0.0);
  MeshMain();
  captured.vertex[i].position = g_position;
  captured.vertex[i].shade = shade;
  captured.vertex[i].coordinate_fog = vec4(coordinate, fog_out);
  captured.vertex[i].range = range_out;
  captured.vertex[i].distance_a = vec4(g_distance[0], g_distance[1], g_distance[2], g_distance[3]);
  captured.vertex[i].distance_b = vec4(g_distance[4], g_distance[5], 0.0, 0.0);
  captured.vertex[i].lit_place = lit_place;
  captured.vertex[i].lit_normal_on = vec4(lit_normal, lit_on);
  captured.vertex[i].lit_colour = lit_colour;
  captured.vertex[i].lit_eye_program = vec4(lit_eye, uintBitsToFloat(lit_program));
}
