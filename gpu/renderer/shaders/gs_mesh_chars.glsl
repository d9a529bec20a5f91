// The characters mesh program (the body of gs_mesh_chars_vert and its variants): one vertex of five
// quads (position, normal, texture, bone addresses, weights) through its bone matrices, rigid or
// skinned, projected, lit by one directional and two point lights and fogged in the VU's
// arithmetic; vertex indices 0 and 1 always replay the two GS vertices kept from the previous
// packet. MESH_NO_FMA (vu_arith.glsl) takes the exact errors without fma; MESH_ENHANCED adds the
// lighting outputs and places the vertex in homogeneous form; MESH_GENERATED computes a rigid
// vertex by the translation of the microprogram's instructions (VuCharsGenerated,
// gs_mesh_chars_gen.glsl) with the same values, a skinned one as here.
#if defined(MESH_GENERATED) && defined(MESH_ENHANCED)
#error "the translated characters program has no enhanced form"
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
  vec4 vf[22];   // transform, fog, lights and colours
  vec4 tex[3];   // texture transform
  vec4 misc;     // x, y the GS window offset in 1/16 pixels; z bits 0-15 row[0]'s VU address, 16 skinned; w alpha
  vec4 kept[6];  // two kept GS vertices: STQ, RGBAQ, XYZF
  vec4 ext[12];  // enhancement data
  vec4 row[];    // the bone matrices, as they lie in VU data memory from the base address on
} header;

// Quad i of the mesh, clamped to the buffer.
vec4 Quad(uint i) { return mesh.quad[min(i, uint(mesh.quad.length()) - 1u)]; }

// The bone row at VU address a, clamped to the rows given.
vec4 Row(uint a) {
  const uint base = floatBitsToUint(header.misc.z) & 0xFFFFu;
  return header.row[min(a - base, uint(header.row.length()) - 1u)];
}

float Dot3(vec3 a, vec3 b) { return Add(Add(Mul(a.x, b.x), Mul(a.y, b.y)), Mul(a.z, b.z)); }
#ifdef MESH_GENERATED
#include "gs_mesh_chars_gen.glsl"
#endif

void MESH_MAIN() {
  const uint index = MESH_INDEX;
#ifdef MESH_ENHANCED
  const uint bits = floatBitsToUint(header.ext[0].y);
  const vec3 eye = EyeOf(header.vf[1], header.vf[2], header.vf[3], header.vf[4]);
#endif
  if (index < 2u) {
    uint z;
    const vec2 at = ReplayKept(header.kept[3u * index], header.kept[3u * index + 1u], header.kept[3u * index + 2u],
                               header.misc.xy, z);
#ifdef MESH_ENHANCED
    LitNone(1u, eye);
    if ((floatBitsToUint(header.ext[0].x) & (1u << index)) != 0u) {
      const uint e = 1u + 5u * index;
      MESH_POSITION = ClipPlace(header.ext[e + 1u], header.misc.xy, at, z, (bits & kNoSnap) == 0u, true);
      LitSet(header.ext[e + 2u].xyz, header.ext[e + 3u].xyz, vec4(0.0), (bits & kLitOn) != 0u, 1u, eye);
    }
#endif
    return;
  }
  const uint count = uint(mesh.quad.length());
  const uint base = min(min(index, 0x30000000u) * 5u, count >= 5u ? count - 5u : 0u);
  const vec4 p = Quad(base), n = Quad(base + 1u), tx = Quad(base + 2u);
  const uvec4 bone = floatBitsToUint(Quad(base + 3u)) & 0xFFFFu;
  const bool skinned = (floatBitsToUint(header.misc.z) & 0x10000u) != 0u;
#ifdef MESH_GENERATED
  if (!skinned) {
    const VuCharsVertex o = VuCharsGenerated(p, n, tx, bone.x, bone.y);
    EmitGs(o.xyzf.x, o.xyzf.y, o.xyzf.z,
           vec4(Unorm8(o.rgb.x), Unorm8(o.rgb.y), Unorm8(o.rgb.z), Unorm8(floatBitsToUint(header.misc.w) & 255u)),
           o.stq, o.xyzf.w, header.misc.xy);
    return;
  }
#endif

  // 1. The position matrix A and the normal matrix B.
  vec4 A[4];
  vec4 B[3];
  if (skinned) {
    const vec4 w = Quad(base + 4u);
    for (uint i = 0u; i < 4u; ++i) {
      const vec4 r0 = Row(bone.x + i), r1 = Row(bone.y + i), r2 = Row(bone.z + i), r3 = Row(bone.w + i);
      for (int l = 0; l < 4; ++l) {
        A[i][l] = Add(Add(Add(Mul(r0[l], w.x), Mul(r1[l], w.y)), Mul(r2[l], w.z)), Mul(r3[l], w.w));
      }
    }
    B[0] = A[0], B[1] = A[1], B[2] = A[2];
  } else {
    for (uint i = 0u; i < 4u; ++i) A[i] = Row(bone.x + i);
    for (uint i = 0u; i < 3u; ++i) B[i] = Row(bone.y + i);
  }
  // 2. The position and the normal.
  vec4 P;
  for (int l = 0; l < 4; ++l) P[l] = Add(Add(Add(Mul(A[0][l], p.x), Mul(A[1][l], p.y)), Mul(A[2][l], p.z)), A[3][l]);
  vec3 N;
  for (int l = 0; l < 3; ++l) N[l] = Add(Add(Mul(B[0][l], n.x), Mul(B[1][l], n.y)), Mul(B[2][l], n.z));
  if (skinned) {
    const float r = Rsqrt(Dot3(N, N));
    N = vec3(Mul(N.x, r), Mul(N.y, r), Mul(N.z, r));
  }
  // 3. Homogeneous screen space.
  vec4 cp;
  for (int l = 0; l < 4; ++l) {
    cp[l] = Add(Add(Add(Mul(header.vf[1][l], P.x), Mul(header.vf[2][l], P.y)), Mul(header.vf[3][l], P.z)),
                header.vf[4][l]);
  }
  const float q = Recip(cp.w);
  // 4. Texture.
  const float s = Add(Add(Mul(header.tex[0].x, tx.x), Mul(header.tex[1].x, tx.y)), header.tex[2].x);
  const float t = Add(Add(Mul(header.tex[0].y, tx.x), Mul(header.tex[1].y, tx.y)), header.tex[2].y);
  const vec3 stq = vec3(Mul(s, q), Mul(t, q), Mul(tx.z, q));
  // 5. Fog.
  const float f = clamp(Mul(Mul(Sub(header.vf[10].x, cp.w), header.vf[10].y), 255.0), 0.0, 255.0);
  const uint fog = (uint(Ftoi(f * 16.0)) >> 4) & 255u;
  // 6. Lights: 0 directional, 1 and 2 points.
  float d[3];
  float attenuation[3];
  attenuation[0] = 1.0;
  d[0] = max(Dot3(vec3(header.vf[11].x, header.vf[12].x, header.vf[13].x), N), 0.0);
  for (int k = 1; k < 3; ++k) {
    vec3 L = vec3(Sub(header.vf[11][k], P.x), Sub(header.vf[12][k], P.y), Sub(header.vf[13][k], P.z));
    const float r = Rsqrt(Dot3(L, L));
    L = vec3(Mul(L.x, r), Mul(L.y, r), Mul(L.z, r));
    attenuation[k] = min(Mul(header.vf[14][k], r), 1.0);
    d[k] = Mul(max(Dot3(L, N), 0.0), attenuation[k]);
  }
  // 7. Colour.
  vec4 rgba;
  for (int l = 0; l < 3; ++l) {
    float acc = Add(Add(Mul(header.vf[15][l], d[0]), Mul(header.vf[16][l], d[1])), Mul(header.vf[17][l], d[2]));
    acc = Add(acc, header.vf[18][l]);
    acc = Add(acc, Mul(header.vf[19][l], attenuation[1]));
    acc = Add(acc, Mul(header.vf[20][l], attenuation[2]));
    acc = Add(acc, header.vf[21][l]);
    rgba[l] = Unorm8(uint(Ftoi(Mul(min(acc, 128.0), header.vf[9][l]))) & 255u);
  }
  rgba.a = Unorm8(floatBitsToUint(header.misc.w) & 255u);
  // 8. Position.
  const uint x = uint(Ftoi(Mul(cp.x, q) * 16.0));
  const uint y = uint(Ftoi(Mul(cp.y, q) * 16.0));
  const uint z = (uint(Ftoi(Mul(cp.z, q) * 16.0)) >> 4) & 0xFFFFFFu;
  const vec2 at = EmitGs(x, y, z, rgba, stq, fog, header.misc.xy);
#ifdef MESH_ENHANCED
  MESH_POSITION = ClipPlace(cp, header.misc.xy, at, z, (bits & kNoSnap) == 0u, true);
  LitSet(P.xyz, N, vec4(0.0), (bits & kLitOn) != 0u, 1u, eye);
#endif
}
