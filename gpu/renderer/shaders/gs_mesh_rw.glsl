// The RenderWare mesh programs (the body of gs_mesh_rw_vert and its variants) in the VU's
// arithmetic: the world's triangle strips with face culling, clip judgement, specular alpha and
// depth fog (mode bit 0x200), the instanced strips (0x100) and the cars with their two-bone blend,
// reflection map and shading (neither). The mesh is three u32x4 quads a vertex, read as floats
// by bit pattern where a float is meant; the header is rows q, q[0] holding the GS window offset,
// the mode word and the palette's base. MESH_NO_FMA (vu_arith.glsl) takes the exact errors
// without fma; MESH_GENERATED runs the translations of the microprograms' instructions instead
// (VuRwWorldGenerated, VuRwInstancedGenerated, VuRwCarsGenerated, gs_mesh_rw_gen.glsl) with the
// same values.
#include "vu_arith.glsl"
#include "gs_mesh_common.glsl"

layout(set = MESH_SET, binding = 0) readonly buffer Mesh {
  uvec4 quad[];
} mesh;
layout(set = MESH_SET, binding = 1) readonly buffer Header {
  vec4 q[];
} header;

// Quad i of the mesh and header row r, clamped to their buffers (guest data can point anywhere).
uvec4 Word4(uint i) { return mesh.quad[min(i, uint(mesh.quad.length()) - 1u)]; }
vec4 Quad(uint i) { return uintBitsToFloat(Word4(i)); }
vec4 Q(uint r) { return header.q[min(r, uint(header.q.length()) - 1u)]; }

uint Mode() { return floatBitsToUint(header.q[0].z); }
uint Base() { return floatBitsToUint(header.q[0].w); }
// The first quad of vertex v (three quads a vertex).
uint First(uint v) { return min(v, 0x3FFFFFFFu) * 3u; }

// The GS vertex from the program's X, Y, Z in GS units, placed as gs_vert places it.
void Emit(float X, float Y, float Z, vec3 stq, uvec4 rgba, uint fog_word) {
  const uint x = uint(Ftoi(X * 16.0)) & 0xFFFFu;
  const uint y = uint(Ftoi(Y * 16.0)) & 0xFFFFu;
  const uint z = (uint(Ftoi(Z * 16.0)) >> 4) & 0xFFFFFFu;
  EmitGs(x, y, z, vec4(Unorm8(rgba.x), Unorm8(rgba.y), Unorm8(rgba.z), Unorm8(rgba.w)), stq, (fog_word >> 4) & 255u,
         header.q[0].xy);
}

// q[4] + q[1] p.x + q[2] p.y + q[3] p.z for x, y and w; q[4].z for z.
vec4 WorldClip(vec3 p) {
  vec4 c;
  for (int l = 0; l < 4; ++l) {
    c[l] = l == 2 ? Mul(header.q[4].z, 1.0)
                  : Madd(Madd(Madd(Mul(header.q[4][l], 1.0), header.q[1][l], p.x), header.q[2][l], p.y), header.q[3][l],
                         p.z);
  }
  return c;
}

float Dot3(vec3 a, vec3 b) { return Add(Add(Mul(a.x, b.x), Mul(a.y, b.y)), Mul(a.z, b.z)); }

// ---- world ----

uint Judge(vec4 g) {
  const float w = abs(g.w);
  uint bits = 0u;
  for (int a = 0; a < 3; ++a) {
    if (g[a] > w) bits |= 1u << (2 * a);
    if (g[a] < -w) bits |= 2u << (2 * a);
  }
  return bits;
}

// Strip vertex i of triangle t = i / 3 (vertex t + i mod 3), the triangle dropped unless one ends
// at strip vertex k = t + 2: the clip positions of the triangle's three vertices serve its face
// culling, its judgement and the vertex itself.
void World(uint i) {
  const uint t = i / 3u, corner = i % 3u;
  const uint v = t + corner, k = t + 2u;
  const uint mode = Mode();
  vec4 c[3];
  float r[3];
  for (uint j = 0u; j < 3u; ++j) {
    c[j] = WorldClip(Quad(First(t + j)).xyz);
    r[j] = Recip(c[j].w);
  }
  bool drawn = (Word4(First(k)).w & 0x8000u) == 0u;
  if (drawn && (mode & 0x1u) != 0u) {
    // Face culling by the screen positions' winding.
    vec2 s[3];
    for (uint j = 0u; j < 3u; ++j) s[j] = vec2(Madd(header.q[5].x, c[j].x, r[j]), Madd(header.q[5].y, c[j].y, r[j]));
    vec2 u, w;
    if ((k & 1u) == 0u) {
      u = vec2(Sub(s[1].x, s[0].x), Sub(s[1].y, s[0].y));
      w = vec2(Sub(s[1].x, s[2].x), Sub(s[1].y, s[2].y));
    } else {
      u = vec2(Sub(s[2].x, s[1].x), Sub(s[2].y, s[1].y));
      w = vec2(Sub(s[0].x, s[1].x), Sub(s[0].y, s[1].y));
    }
    const float area = Sub(Mul(u.x, w.y), Mul(w.x, u.y));
    if (((floatBitsToUint(header.q[14].x) + (area < 0.0 ? 32u : 0u)) & 0x8000u) != 0u) drawn = false;
  }
  if (drawn && (mode & 0x2u) != 0u) {
    for (uint j = 0u; j < 3u; ++j) {
      const vec4 g = vec4(Mul(c[j].x, header.q[8].y), Mul(c[j].y, header.q[9].y),
                          Madd(header.q[8].z, header.q[9].z, c[j].w), c[j].w);
      if (Judge(g) != 0u) drawn = false;
    }
  }
  if (!drawn) {
    Dropped();
    return;
  }
  const uvec4 w0 = Word4(First(v)), w1 = Word4(First(v) + 1u);
  const vec3 p = uintBitsToFloat(w0.xyz);
  const vec4 cv = c[corner];
  const float q = r[corner];
  const float X = Madd(header.q[5].x, cv.x, q), Y = Madd(header.q[5].y, cv.y, q), Z = Madd(header.q[5].z, cv.z, q);
  const vec3 stq = vec3(Mul(Itof12(int(w1.x)), q), Mul(Itof12(int(w1.y)), q), q);
  uvec4 rgba = Word4(First(v) + 2u);
  if ((mode & 0x8u) != 0u) {
    rgba.w = 0u;
  } else if ((mode & 0x4u) != 0u) {
    // Specular alpha.
    const uint lane = v % 4u;
    const uint nb = Base() + 4u * (v / 4u);
    const float nx = ItofTZ(int(Word4(nb)[lane])), ny = ItofTZ(int(Word4(nb + 1u)[lane]));
    const float nz = ItofTZ(int(Word4(nb + 2u)[lane])), m = ItofTZ(int(Word4(nb + 3u)[lane]));
    const vec3 d = vec3(Sub(p.x, header.q[11].x), Sub(p.y, header.q[11].y), Sub(p.z, header.q[11].z));
    const float inv = Rsqrt(Add(Add(Mul(d.y, d.y), Mul(d.x, d.x)), Mul(d.z, d.z)));
    const float nl = Dot3(vec3(nx, ny, nz), header.q[13].xyz);
    const vec3 rr =
        vec3(Sub(Mul(nl, nx), header.q[10].x), Sub(Mul(nl, ny), header.q[10].y), Sub(Mul(nl, nz), header.q[10].z));
    const float cs = VuMax(Mul(Dot3(rr, d), inv), header.q[13].w);
    const float pw = Madd(header.q[14].y, ItofTZ(int(floatBitsToUint(cs))), header.q[10].w);
    rgba.w = uint(Ftoi(VuMax(Mul(m, uintBitsToFloat(uint(Ftoi(pw)))), header.q[12].x)));
  }
  uint fog_word = w0.w;
  if ((mode & 0x10u) != 0u) {
    const float f = Madd(Msub(0.0, header.q[7].w, header.q[6].w), cv.w, header.q[6].w);
    fog_word = uint(Ftoi(VuMin(VuMax(f, 0.0), 255.0) * 16.0));
  }
  Emit(X, Y, Z, stq, rgba, fog_word);
}

// ---- instanced strips ----

void Instanced(uint v) {
  const uint mode = Mode();
  const uvec4 w0 = Word4(First(v));
  const vec3 p = uintBitsToFloat(w0.xyz);
  const vec2 uv = Quad(First(v) + 1u).xy;
  vec4 c = WorldClip(p);
  if ((mode & 0x1u) == 0u) c.z = Madd(header.q[4].z, header.q[3].z, p.z);
  const float q = Recip(c.w);
  float X, Y, Z;
  if ((mode & 0x1u) != 0u) {
    X = Add(Mul(Mul(c.x, 1024.0), q), header.q[6].x);
    Y = Add(Mul(Mul(c.y, 1024.0), q), header.q[6].y);
    Z = Add(Mul(header.q[5].z, q), header.q[6].z);
  } else {
    X = Add(Mul(c.x, q), header.q[6].x);
    Y = Add(Mul(c.y, q), header.q[6].y);
    Z = Add(Mul(c.z, q), header.q[6].z);
  }
  const vec3 stq = vec3(Mul(uv.x, q), Mul(uv.y, q), q);
  uvec4 rgba;
  if ((mode & 0x2u) != 0u) {
    const uint lane = v % 4u, g = v / 4u;
    const float nx = Quad(First(4u * g) + 2u)[lane], ny = Quad(First(4u * g + 1u) + 2u)[lane];
    const float nz = Quad(First(4u * g + 2u) + 2u)[lane];
    const float t = Dot3(vec3(nx, ny, nz), header.q[7].xyz);
    const uint lit = floatBitsToUint(Madd(header.q[8].x, header.q[8].y, t));
    rgba = uvec4(lit, lit, lit, floatBitsToUint(header.q[7].w));
  } else {
    rgba = floatBitsToUint(header.q[7]);
  }
  Emit(X, Y, Z, stq, rgba, w0.w);
}

// ---- cars ----

// Header row 23 + ((a - base) AND 1023).
vec4 PaletteRow(uint a) { return Q(23u + ((a - Base()) & 1023u)); }

void Cars(uint v) {
  const uint mode = Mode();
  const uint g = v / 4u, lane = v % 4u;
  const uvec4 w0 = Word4(First(v));
  vec3 P = uintBitsToFloat(w0.xyz);
  const uvec4 pair_quad = Word4(First(4u * g + ((lane & 1u) != 0u ? 2u : 0u)) + 1u);
  const uvec2 pair = (lane & 2u) != 0u ? pair_quad.zw : pair_quad.xy;
  const vec3 n_in = Quad(First(v) + 2u).xyz;
  const float shift = header.q[10].w;
  vec3 N = vec3(Sub(n_in.x, shift), Sub(n_in.y, shift), Sub(n_in.z, shift));
  if ((mode & 0x4u) != 0u) {
    // Two-bone blend.
    const uint wa = Word4(First(4u * g + 1u) + 1u)[lane], wb = Word4(First(4u * g + 3u) + 1u)[lane];
    const float to_unit = Recip(65535.0);
    const float a = Mul(ItofTZ(int(wa)), to_unit), b = Mul(ItofTZ(int(wb)), to_unit);
    const float w0 = Sub(Sub(1.0, a), b);
    const uint ra = (974u + (wa & 0xFFFFu)) & 1023u, rb = (974u + (wb & 0xFFFFu)) & 1023u;
    vec4 M[4];
    for (uint r = 0u; r < 4u; ++r) {
      const vec4 A = PaletteRow(ra + r), B = PaletteRow(rb + r);
      for (uint l = 0u; l < 4u; ++l) {
        const float blended = r < 3u ? Add(Mul(A[l], a), Mul(l == r ? 1.0 : 0.0, w0)) : Mul(A[l], a);
        M[r][l] = Add(blended, Mul(B[l], b));
      }
    }
    vec3 P2, N2;
    for (int l = 0; l < 3; ++l) {
      P2[l] = Add(Add(Add(Mul(M[0][l], P.x), Mul(M[1][l], P.y)), Mul(M[2][l], P.z)), M[3][l]);
      N2[l] = Add(Add(Mul(M[0][l], N.x), Mul(M[1][l], N.y)), Mul(M[2][l], N.z));
    }
    P = P2;
    N = N2;
  }
  vec4 c;
  float q;
  if ((mode & 0x2u) != 0u) {
    vec4 h;
    for (int l = 0; l < 4; ++l) {
      h[l] = Madd(Madd(Madd(header.q[22][l], header.q[19][l], P.x), header.q[20][l], P.y), header.q[21][l], P.z);
    }
    q = Recip(h.w);
    c = vec4(Mul(h.x, header.q[17].x), Mul(h.y, header.q[18].x), header.q[4].z, h.w);
  } else {
    c = WorldClip(P);
    c.z = Madd(header.q[4].z, header.q[3].z, P.z);
    q = Recip(c.w);
  }
  const float X = Madd(header.q[5].x, c.x, q), Y = Madd(header.q[5].y, c.y, q), Z = Madd(header.q[5].z, c.z, q);
  vec3 stq;
  uvec4 rgba;
  if ((mode & 0x1u) != 0u) {
    // Reflection map.
    const vec3 d = vec3(Sub(P.x, header.q[11].w), Sub(P.y, header.q[12].w), Sub(P.z, header.q[13].w));
    const float l2 = g == 0u ? Add(Add(Mul(d.y, d.y), Mul(d.x, d.x)), Mul(d.z, d.z))
                             : Add(Add(Mul(d.x, d.x), Mul(d.z, d.z)), Mul(d.y, d.y));
    const float k = Mul(2.0, Dot3(d, N));
    const vec3 r = vec3(Sub(d.x, Mul(k, N.x)), Sub(d.y, Mul(k, N.y)), Sub(d.z, Mul(k, N.z)));
    vec3 e;
    e.x = Dot3(r, vec3(header.q[11].x, header.q[12].x, header.q[13].x));
    e.y = Dot3(r, vec3(header.q[11].y, header.q[12].y, header.q[13].y));
    e.z = Madd(Madd(Madd(SqrtTZ(l2), r.x, header.q[11].z), r.y, header.q[12].z), r.z, header.q[13].z);
    const float s = Mul(Rsqrt(Dot3(e, e)), 0.5);
    stq = vec3(Mul(Madd(0.5, e.x, s), q), Mul(Madd(0.5, e.y, s), q), q);
    rgba = floatBitsToUint(header.q[16]);
  } else {
    stq = vec3(Mul(Itof12(int(pair.x)), q), Mul(Itof12(int(pair.y)), q), q);
    vec3 r;
    for (int l = 0; l < 3; ++l) {
      r[l] = Madd(Madd(Madd(header.q[9][l], N.x, header.q[6][l]), N.z, header.q[8][l]), N.y, header.q[7][l]);
    }
    const float a = abs(Dot3(N, header.q[10].xyz));
    const float f = Sub(Add(a, a), Mul(a, a));
    float e = Madd(Madd(Madd(header.q[9].w, N.x, header.q[6].w), N.z, header.q[8].w), N.y, header.q[7].w);
    e = Madd(Madd(Madd(e, r.x, N.x), r.y, N.y), r.z, N.z);
    for (int l = 0; l < 3; ++l) {
      rgba[l] = uint(Ftoi(Madd(header.q[14][l], Sub(header.q[15][l], header.q[14][l]), e)));
    }
    rgba.w = uint(Ftoi(Msub(VuMax(0.0, header.q[15].w), Sub(header.q[15].w, header.q[14].w), f)));
  }
  Emit(X, Y, Z, stq, rgba, w0.w);
}

#ifdef MESH_GENERATED
#include "gs_mesh_rw_gen.glsl"

void MESH_MAIN() {
  const uint index = MESH_INDEX;
  const uint mode = Mode();
  if ((mode & 0x200u) != 0u) {
    VuRwWorldGenerated(index);
  } else if ((mode & 0x100u) != 0u) {
    VuRwInstancedGenerated(index);
  } else {
    VuRwCarsGenerated(index);
  }
}
#else
void MESH_MAIN() {
  const uint index = MESH_INDEX;
  const uint mode = Mode();
  if ((mode & 0x200u) != 0u) {
    World(index);
  } else if ((mode & 0x100u) != 0u) {
    Instanced(index);
  } else {
    Cars(index);
  }
}
#endif
