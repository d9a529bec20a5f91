// The generic mesh program (the body of gs_mesh_generic_vert), in plain float arithmetic. A
// vertex is four quads (position, normal with fog in w, texture uv, colour); the header rows are
// the GS window offset and flags, the transform, viewport, depth and fog factors, three lights,
// the ambient and material colours and the texture transform.
#include "gs_mesh_common.glsl"

layout(set = MESH_SET, binding = 0) readonly buffer Mesh {
  vec4 quad[];
} mesh;
layout(set = MESH_SET, binding = 1) readonly buffer Header {
  vec4 h[16];
} header;

const uint kLighting = 0x1u, kFogFromDepth = 0x2u, kPerspective = 0x4u, kGsSpace = 0x8u, kDropBehind = 0x10u;

// Quad i of the mesh, clamped to the buffer (a guest index can point anywhere).
vec4 Quad(uint i) { return mesh.quad[min(i, uint(mesh.quad.length()) - 1u)]; }

void MESH_MAIN() {
  const uint base = min(MESH_INDEX, 0x3FFFFFFFu) * 4u;
  const vec4 position = Quad(base), normal = Quad(base + 1u), uv_in = Quad(base + 2u), colour = Quad(base + 3u);
  const uint flags = floatBitsToUint(header.h[0].z);
  // 1. The GS position, depth and q.
  // Every value is `precise`, so that the driver's contractions do not change the last bits.
  precise vec2 at;
  precise float z;
  precise float q;
  if ((flags & kGsSpace) != 0u) {
    at = position.xy;
    z = clamp(position.z, 0.0, 16777215.0);
    q = position.w;
  } else {
    precise vec4 clip = header.h[1] * position.x + header.h[2] * position.y + header.h[3] * position.z + header.h[4];
    if ((flags & kDropBehind) != 0u && clip.w <= 0.0) {
      Dropped();
      return;
    }
    q = clip.w == 0.0 ? 0.0 : 1.0 / clip.w;
    at = ((clip.xy * q * header.h[5].xy + header.h[5].zw) - header.h[0].xy) / 16.0;
    z = clamp(clip.z * q * header.h[6].x + header.h[6].y, 0.0, 16777215.0);
  }
  // 2.
  MESH_POSITION = GsPlace(at, uint(z));
  // 3. Colour.
  precise vec4 rgba;
  if ((flags & kLighting) != 0u) {
    precise vec3 lit = header.h[13].rgb;
    for (int i = 0; i < 3; ++i) {
      precise float d = normal.x * header.h[7 + i].x + normal.y * header.h[7 + i].y + normal.z * header.h[7 + i].z;
      lit += max(d, 0.0) * header.h[10 + i].rgb;
    }
    rgba.rgb = lit * colour.rgb / 128.0 * header.h[14].rgb;
    rgba.a = colour.a * header.h[14].a * header.h[13].w;
  } else {
    rgba = colour * header.h[14];
  }
  precise vec4 rounded = floor(rgba + 0.5);
  shade = clamp(rounded, 0.0, 255.0) / 255.0;
  // 4. Texture.
  precise vec2 uv = uv_in.xy * header.h[15].xy + header.h[15].zw;
  coordinate = (flags & kPerspective) != 0u ? vec3(uv * q, q) : vec3(uv, 1.0);
  // 5. Fog.
  precise float f = (flags & kFogFromDepth) != 0u ? clamp(q * header.h[6].z + header.h[6].w, 0.0, 255.0)
                                                 : clamp(normal.w, 0.0, 255.0);
  precise float fog = floor(f + 0.5);
  fog_out = fog / 255.0;
  range_out = kNoRange;
}
