// What the enhanced mesh vertex shaders add for the lit fragment shaders: the lighting outputs,
// the clip position in homogeneous form (ClipPlace) so that they interpolate with perspective,
// the guard-band test and the eye in the mesh's space. Plain float arithmetic, every value
// `precise` so that the driver neither fuses nor reassociates it. Included after
// gs_mesh_common.glsl; the capture build declares the outputs itself.
#ifndef MESH_CAPTURE
layout(location = 4) out vec4 lit_place;   // xyz the position the lighting uses, w the normal's length
layout(location = 5) out vec3 lit_normal;
layout(location = 6) out vec4 lit_colour;
layout(location = 7) out float lit_on;
layout(location = 8) flat out uint lit_program;  // 0 room, 1 characters
layout(location = 9) flat out vec3 lit_eye;
#endif

// The enhancement bits: 0 per-pixel lighting, 1 positions not snapped to 1/16 pixel.
const uint kLitOn = 0x1u, kNoSnap = 0x2u;

// g inside the guard band: max(|g.x|, |g.y|, |g.z|) <= |g.w|.
bool InGuard(vec4 g) { return max(max(abs(g.x), abs(g.y)), abs(g.z)) <= abs(g.w); }

// The clip position with the vertex's own w: the snapped GS position of the plain shader (`at`
// in GS pixels, depth z) when snapping, inside the guard band and in front of the eye; else the
// exact projection of cp.
vec4 ClipPlace(vec4 cp, vec2 offset, vec2 at, uint z, bool snap, bool inside) {
  const float w = cp.w;
  if (snap && inside && w > 0.0) {
    precise vec4 placed = GsPlace(at, z);
    precise vec4 homogeneous = vec4(placed.xy * w, placed.z * w, w);
    return homogeneous;
  }
  precise vec2 xy = (cp.xy - (offset / 16.0 - 0.5) * w) / target.size * 2.0 + target.start * w;
  precise float depth = cp.z * exp2(-33.0);
  return vec4(xy, depth, w);
}

// The eye in the mesh's space from the four transform rows: the inverse of the 3 x 3 matrix with
// columns (r0.x, r0.y, r0.w), (r1.x, r1.y, r1.w), (r2.x, r2.y, r2.w) applied to -(r3.x, r3.y, r3.w).
vec3 EyeOf(vec4 r0, vec4 r1, vec4 r2, vec4 r3) {
  const vec3 a = r0.xyw, b = r1.xyw, c = r2.xyw;
  const vec3 t = -r3.xyw;
  // M = [a b c] (columns); M^-1 = (rows b x c, c x a, a x b) / det.
  precise vec3 bc = cross(b, c);
  precise vec3 ca = cross(c, a);
  precise vec3 ab = cross(a, b);
  precise float det = dot(a, bc);
  if (det == 0.0) return vec3(0.0);
  precise vec3 eye = vec3(dot(bc, t), dot(ca, t), dot(ab, t)) / det;
  return eye;
}

// No lighting: every output 0 but the program and the eye.
void LitNone(uint program, vec3 eye) {
  lit_place = vec4(0.0);
  lit_normal = vec3(0.0);
  lit_colour = vec4(0.0);
  lit_on = 0.0;
  lit_program = program;
  lit_eye = eye;
}

void LitSet(vec3 place, vec3 normal, vec4 colour, bool on, uint program, vec3 eye) {
  precise float len = length(normal);
  lit_place = vec4(place, len);
  lit_normal = normal;
  lit_colour = colour;
  lit_on = on ? 1.0 : 0.0;
  lit_program = program;
  lit_eye = eye;
}
