// The room mesh program (the body of gs_mesh_vert and its variants): one vertex of four quads
// (position, normal, colour, texture) transformed, lit and fogged in the VU's arithmetic, or one
// of the two GS vertices kept from the previous packet replayed as stored. MESH_CLIP writes the
// guard band as clip distances instead of cull distances; MESH_NO_FMA (vu_arith.glsl) takes the
// exact errors without fma; MESH_ENHANCED (with MESH_CLIP) adds the lighting outputs and places
// the vertex in homogeneous form; MESH_GENERATED computes the vertex by the translation of the
// microprogram's instructions (VuRoomGenerated, gs_mesh_room_gen.glsl) with the same values.
#if defined(MESH_GENERATED) && defined(MESH_ENHANCED)
#error "the translated room program has no enhanced form"
#endif
#include "vu_arith.glsl"
#include "gs_mesh_common.glsl"
#ifdef MESH_ENHANCED
#include "gs_mesh_lit.glsl"
#endif

layout(set = MESH_SET, binding = 0) readonly buffer Mesh {
  vec4 quad[];
} mesh;
layout(set = MESH_SET, binding = 1) readonly buffer Header {
  vec4 row[24];    // transform, guard and material rows
  vec4 k[7];       // fog and light constants
  vec4 offset;     // the GS window offset in 1/16 pixels; z non-zero: replay the kept vertices
  vec4 kept[6];    // two kept GS vertices: STQ, RGBAQ, XYZF
  vec4 ext[12];    // enhancement data
} header;

#if defined(MESH_CAPTURE)
// (the capture declares DISTANCE)
#elif defined(MESH_CLIP)
out float gl_ClipDistance[6];
#define DISTANCE gl_ClipDistance
#else
out float gl_CullDistance[6];
#define DISTANCE gl_CullDistance
#endif

// Quad i of the mesh, clamped to the buffer (a guest index can point anywhere).
vec4 Quad(uint i) { return mesh.quad[min(i, uint(mesh.quad.length()) - 1u)]; }
#ifdef MESH_GENERATED
#include "gs_mesh_room_gen.glsl"
#endif

// row[r] * v.x + row[r + 1] * v.y + row[r + 2] * v.z + row[r + 3], lane by lane, left to right.
vec4 Transform(int r, vec4 v) {
  vec4 out_v;
  for (int l = 0; l < 4; ++l) {
    out_v[l] = Add(Add(Add(Mul(header.row[r][l], v.x), Mul(header.row[r + 1][l], v.y)), Mul(header.row[r + 2][l], v.z)),
                   header.row[r + 3][l]);
  }
  return out_v;
}

// The six guard-band distances of g.
void Distances(vec4 g) {
  DISTANCE[0] = Sub(abs(g.w), g.x);
  DISTANCE[1] = Add(abs(g.w), g.x);
  DISTANCE[2] = Sub(abs(g.w), g.y);
  DISTANCE[3] = Add(abs(g.w), g.y);
  DISTANCE[4] = Sub(abs(g.w), g.z);
  DISTANCE[5] = Add(abs(g.w), g.z);
}

void MESH_MAIN() {
  const uint index = MESH_INDEX;
  if (header.offset.z != 0.0 && index < 2u) {
    uint z;
    const vec2 at = ReplayKept(header.kept[3u * index], header.kept[3u * index + 1u], header.kept[3u * index + 2u],
                               header.offset.xy, z);
    for (int i = 0; i < 6; ++i) DISTANCE[i] = 1.0;
#ifdef MESH_ENHANCED
    const uint bits = floatBitsToUint(header.ext[0].y);
    LitNone(0u, EyeOf(header.row[3], header.row[4], header.row[5], header.row[6]));
    if ((floatBitsToUint(header.ext[0].x) & (1u << index)) != 0u) {
      const uint e = 1u + 5u * index;
      const vec4 g = header.ext[e];
      Distances(g);
      MESH_POSITION = ClipPlace(header.ext[e + 1u], header.offset.xy, at, z, (bits & kNoSnap) == 0u, InGuard(g));
      LitSet(header.ext[e + 2u].xyz, header.ext[e + 3u].xyz, header.ext[e + 4u], (bits & kLitOn) != 0u, 0u, lit_eye);
    }
#endif
    return;
  }
  const uint base = min(index, 0x3FFFFFFFu) * 4u;
  const vec4 p = Quad(base), n = Quad(base + 1u), colour = Quad(base + 2u), tx = Quad(base + 3u);
#ifdef MESH_GENERATED
  const VuRoomVertex o = VuRoomGenerated(p, n, colour, tx);
  for (int i = 0; i < 6; ++i) DISTANCE[i] = o.distance[i];
  EmitGs(o.xyzf.x, o.xyzf.y, o.xyzf.z, vec4(Unorm8(o.rgba.x), Unorm8(o.rgba.y), Unorm8(o.rgba.z), Unorm8(o.rgba.w)),
         o.stq, o.xyzf.w, header.offset.xy);
#else
  // 1. The homogeneous screen position and the guard band.
  const vec4 cp = Transform(3, p);
  const vec4 g = Transform(7, p);
  Distances(g);
  // 2.
  const float q = Recip(cp.w);
  // 3. Texture.
  const float s = Add(Add(Mul(header.row[15].x, tx.x), Mul(header.row[16].x, tx.y)), header.row[17].x);
  const float t = Add(Add(Mul(header.row[15].y, tx.x), Mul(header.row[16].y, tx.y)), header.row[17].y);
  const vec3 stq = vec3(Mul(s, q), Mul(t, q), Mul(tx.z, q));
  // 4. Light.
  const vec3 l = vec3(Sub(header.k[4].x, p.x), Sub(header.k[5].x, p.y), Sub(header.k[6].x, p.z));
  const float rs = Rsqrt(Add(Add(Mul(l.x, l.x), Mul(l.y, l.y)), Mul(l.z, l.z)));
  const float attenuation = min(Mul(header.k[1].x, rs), 1.0);
  const float lambert =
      max(Add(Add(Mul(Mul(l.x, rs), n.x), Mul(Mul(l.y, rs), n.y)), Mul(Mul(l.z, rs), n.z)), 0.0);
  vec4 c;
  for (int i = 0; i < 3; ++i) {
    const float lit = Add(Mul(header.k[2][i], lambert), Mul(header.k[3][i], colour[i]));
    c[i] = Add(Mul(lit, attenuation), Mul(header.row[0][i], colour[i]));
  }
  c.a = colour.a;
  vec4 rgba;
  for (int i = 0; i < 4; ++i) rgba[i] = Unorm8(uint(Ftoi(Mul(min(c[i], 128.0), header.row[1][i]))) & 255u);
  // 5. Fog.
  const float f = clamp(Mul(Mul(Sub(header.k[0].x, cp.w), header.k[0].y), 255.0), 0.0, 255.0);
  const uint fog = (uint(Ftoi(f * 16.0)) >> 4) & 255u;
  // 6. Position.
  const uint x = uint(Ftoi(Mul(cp.x, q) * 16.0));
  const uint y = uint(Ftoi(Mul(cp.y, q) * 16.0));
  const uint z = (uint(Ftoi(Mul(cp.z, q) * 16.0)) >> 4) & 0xFFFFFFu;
  const vec2 at = EmitGs(x, y, z, rgba, stq, fog, header.offset.xy);
#endif
#ifdef MESH_ENHANCED
  const uint bits = floatBitsToUint(header.ext[0].y);
  MESH_POSITION = ClipPlace(cp, header.offset.xy, at, z, (bits & kNoSnap) == 0u, InGuard(g));
  LitSet(p.xyz, n.xyz, colour, (bits & kLitOn) != 0u, 0u,
         EyeOf(header.row[3], header.row[4], header.row[5], header.row[6]));
#endif
}
