// The CPU's evaluation of rw native meshes: the rw mesh shader's programs (strips with their face
// culling, clip judgement, specular alpha and depth fog; instanced meshes; skinned meshes with
// their reflection map and shading) transcribed operation for operation. The shader builds the
// VU's rounding toward zero from round-to-nearest operations; here the host rounds toward zero
// itself, so each of its operations is one float operation (the file is compiled with
// -frounding-math, and the build turns contraction off).
#include "host/bridge/native_rw.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>

#include <pmmintrin.h>
#include <xmmintrin.h>

#include "host/bridge/bridge.h"
#include "host/bridge/native_eval.h"
#include "host/bridge/rounding_mode.h"

namespace zo2zori::rw_native {

namespace {

constexpr u64 kRecordWords = 12;  // three quadwords a vertex

// The VU has no denormals: inputs below the normal range read as zero and results below it are
// zero. Set on the host's SSE unit for a scope, the caller's setting restored after it.
class FlushDenormals {
 public:
  FlushDenormals() : flush_(_MM_GET_FLUSH_ZERO_MODE()), zero_(_MM_GET_DENORMALS_ZERO_MODE()) {
    _MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
    _MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
  }
  ~FlushDenormals() {
    _MM_SET_FLUSH_ZERO_MODE(flush_);
    _MM_SET_DENORMALS_ZERO_MODE(zero_);
  }
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
  unsigned flush_, zero_;
};

struct Vec4 {
  float v[4] = {};
  float& operator[](int i) { return v[i]; }
  float operator[](int i) const { return v[i]; }
};
struct Words4 {
  u32 w[4] = {};
  u32 operator[](int i) const { return w[i]; }
};

float Bits(u32 w) { return std::bit_cast<float>(w); }
u32 Word(float f) { return std::bit_cast<u32>(f); }

// 1 / x; the largest finite float with x's sign for 0.
float Recip(float x) {
  if (x == 0.0f) return std::copysign(std::numeric_limits<float>::max(), x);
  return 1.0f / x;
}

// The largest float y with y * y * |x| <= 1; the largest finite float for 0, 0 for infinity.
float Rsqrt(float x) {
  const float ax = std::fabs(x);
  if (ax == 0.0f) return std::numeric_limits<float>::max();
  if (std::isinf(ax)) return 0.0f;
  // y * y is exact in double, and a fused product's sign is exact.
  const auto past = [ax](float y) {
    const double yy = static_cast<double>(y) * y;
    return std::fma(yy, static_cast<double>(ax), -1.0) > 0.0;
  };
  float y = static_cast<float>(1.0 / std::sqrt(static_cast<double>(ax)));
  for (int i = 0; i < 3 && past(y); ++i) y = std::bit_cast<float>(Word(y) - 1);
  for (int i = 0; i < 3 && !past(std::bit_cast<float>(Word(y) + 1)); ++i) y = std::bit_cast<float>(Word(y) + 1);
  return y;
}

float ItofTZ(i32 i) { return static_cast<float>(i); }
float Itof12(i32 i) { return ItofTZ(i) * (1.0f / 4096.0f); }
i32 Ftoi(float f) { return bridge::Ftoi(f); }

// The VU's max and min: ordered by sign and magnitude.
i32 VuOrder(float f) {
  const u32 b = Word(f);
  return (b & 0x80000000u) ? -static_cast<i32>(b & 0x7FFFFFFFu) : static_cast<i32>(b);
}
float VuMax(float a, float b) { return VuOrder(a) < VuOrder(b) ? b : a; }
float VuMin(float a, float b) { return VuOrder(b) < VuOrder(a) ? b : a; }

float Dot3(const float* a, const float* b) { return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2]; }

// One packet's evaluation: the header rows and the copy's quadwords. A read outside either marks
// the triangle being evaluated bad (it is skipped) and gives zeros.
class Program {
 public:
  Program(const std::vector<float>& header, const std::vector<u32>& copy, u32 offset_x, u32 offset_y)
      : h_(header), c_(copy), offset_x_(offset_x), offset_y_(offset_y) {}

  bool bad = false;

  u32 Mode() const { return Word(HeaderFloat(2)); }
  u32 Base() const { return Word(HeaderFloat(3)); }

  // Header row r.
  Vec4 Q(u64 r) {
    Vec4 q;
    if (4 * r + 4 > h_.size()) {
      bad = true;
      return q;
    }
    std::memcpy(q.v, h_.data() + 4 * r, 16);
    return q;
  }
  // Quadword i of the copy.
  Words4 Quad(u64 i) {
    Words4 q;
    if (4 * i + 4 > c_.size()) {
      bad = true;
      return q;
    }
    std::memcpy(q.w, c_.data() + 4 * i, 16);
    return q;
  }
  Vec4 QuadFloats(u64 i) {
    const Words4 w = Quad(i);
    Vec4 f;
    for (int l = 0; l < 4; ++l) f[l] = Bits(w[l]);
    return f;
  }
  static u64 First(u64 v) { return 3 * v; }

  // q[4] + q[1] p.x + q[2] p.y + q[3] p.z for x, y and w; q[4].z for z.
  Vec4 WorldClip(const float* p) {
    const Vec4 q1 = Q(1), q2 = Q(2), q3 = Q(3), q4 = Q(4);
    Vec4 c;
    for (int l = 0; l < 4; ++l) c[l] = l == 2 ? q4[2] : ((q4[l] + q1[l] * p[0]) + q2[l] * p[1]) + q3[l] * p[2];
    return c;
  }

  // The GS vertex of the program's X, Y, Z in GS units, colour words and fog word.
  gs::Vertex Emit(float X, float Y, float Z, float s, float t, float q, const u32* rgba, u32 fog_word) const {
    gs::Vertex v;
    v.x = bridge::WindowCoordinate(static_cast<u32>(Ftoi(X * 16.0f)), offset_x_);
    v.y = bridge::WindowCoordinate(static_cast<u32>(Ftoi(Y * 16.0f)), offset_y_);
    v.z = (static_cast<u32>(Ftoi(Z * 16.0f)) >> 4) & 0xFFFFFF;
    v.r = static_cast<u8>(rgba[0]), v.g = static_cast<u8>(rgba[1]);
    v.b = static_cast<u8>(rgba[2]), v.a = static_cast<u8>(rgba[3]);
    v.s = s, v.t = t, v.q = q;
    v.fog = static_cast<u8>(fog_word >> 4);
    return v;
  }

  // Strips: whether the triangle of strip vertex t (records t, t + 1, t + 2) is drawn.
  bool StripDrawn(u64 t);
  gs::Vertex Strip(u64 index);
  gs::Vertex Instanced(u64 v);
  gs::Vertex Skinned(u64 v);

 private:
  float HeaderFloat(u64 k) const { return k < h_.size() ? h_[k] : 0.0f; }

  const std::vector<float>& h_;
  const std::vector<u32>& c_;
  u32 offset_x_, offset_y_;
};

bool Program::StripDrawn(u64 t) {
  const u32 mode = Mode();
  Vec4 c[3];
  float r[3];
  for (u64 j = 0; j < 3; ++j) {
    const Vec4 p = QuadFloats(First(t + j));
    c[j] = WorldClip(p.v);
    r[j] = Recip(c[j][3]);
  }
  if (Quad(First(t + 2))[3] & 0x8000u) return false;  // the strip's skip bit
  if (mode & kStripCull) {
    // Face culling by the screen positions' winding, reversed on odd triangles.
    const Vec4 q5 = Q(5);
    float sx[3], sy[3];
    for (int j = 0; j < 3; ++j) sx[j] = q5[0] + c[j][0] * r[j], sy[j] = q5[1] + c[j][1] * r[j];
    float ux, uy, wx, wy;
    if ((t & 1) == 0) {
      ux = sx[1] - sx[0], uy = sy[1] - sy[0];
      wx = sx[1] - sx[2], wy = sy[1] - sy[2];
    } else {
      ux = sx[2] - sx[1], uy = sy[2] - sy[1];
      wx = sx[0] - sx[1], wy = sy[0] - sy[1];
    }
    const float area = ux * wy - wx * uy;
    // The culling word's low 16 bits plus 32 for a negative area, in 16-bit arithmetic.
    const u16 sum = static_cast<u16>(Word(Q(14)[0]) + (area < 0.0f ? 32u : 0u));
    if (static_cast<i16>(sum) < 0) return false;
  }
  if (mode & kStripClip) {
    const Vec4 q8 = Q(8), q9 = Q(9);
    for (const Vec4& cj : c) {
      const float g[3] = {cj[0] * q8[1], cj[1] * q9[1], q8[2] + q9[2] * cj[3]};
      const float w = std::fabs(cj[3]);
      for (float a : g) {
        if (a > w || a < -w) return false;
      }
    }
  }
  return true;
}

gs::Vertex Program::Strip(u64 index) {
  const u32 mode = Mode();
  const u64 v = index / 3 + index % 3;
  const Words4 w0 = Quad(First(v)), w1 = Quad(First(v) + 1);
  const float p[3] = {Bits(w0[0]), Bits(w0[1]), Bits(w0[2])};
  const Vec4 cv = WorldClip(p);
  const float q = Recip(cv[3]);
  const Vec4 q5 = Q(5);
  const float X = q5[0] + cv[0] * q, Y = q5[1] + cv[1] * q, Z = q5[2] + cv[2] * q;
  const float s = Itof12(static_cast<i32>(w1[0])) * q, t = Itof12(static_cast<i32>(w1[1])) * q;
  const Words4 colour = Quad(First(v) + 2);
  u32 rgba[4] = {colour[0], colour[1], colour[2], colour[3]};
  if (mode & kStripNoAlpha) {
    rgba[3] = 0;
  } else if (mode & kStripSpecular) {
    // Specular alpha from the vertex's normal integers (four vertices a group of quadwords from the
    // header's base) and the light.
    const u64 lane = v % 4, nb = Base() + 4 * (v / 4);
    const float n[3] = {ItofTZ(static_cast<i32>(Quad(nb)[lane])), ItofTZ(static_cast<i32>(Quad(nb + 1)[lane])),
                        ItofTZ(static_cast<i32>(Quad(nb + 2)[lane]))};
    const float m = ItofTZ(static_cast<i32>(Quad(nb + 3)[lane]));
    const Vec4 q10 = Q(10), q11 = Q(11), q12 = Q(12), q13 = Q(13), q14 = Q(14);
    const float d[3] = {p[0] - q11[0], p[1] - q11[1], p[2] - q11[2]};
    const float inv = Rsqrt((d[1] * d[1] + d[0] * d[0]) + d[2] * d[2]);
    const float nl = Dot3(n, q13.v);
    const float rr[3] = {nl * n[0] - q10[0], nl * n[1] - q10[1], nl * n[2] - q10[2]};
    const float cs = VuMax(Dot3(rr, d) * inv, q13[3]);
    const float pw = q14[1] + ItofTZ(static_cast<i32>(Word(cs))) * q10[3];
    rgba[3] = static_cast<u32>(Ftoi(VuMax(m * Bits(static_cast<u32>(Ftoi(pw))), q12[0])));
  }
  u32 fog_word = 0;
  if (mode & kStripFog) {
    const Vec4 q6 = Q(6), q7 = Q(7);
    const float f = (0.0f - q7[3] * q6[3]) + cv[3] * q6[3];
    fog_word = static_cast<u32>(Ftoi(VuMin(VuMax(f, 0.0f), 255.0f) * 16.0f));
  }
  return Emit(X, Y, Z, s, t, q, rgba, fog_word);
}

gs::Vertex Program::Instanced(u64 v) {
  const u32 mode = Mode();
  const Words4 w0 = Quad(First(v));
  const float p[3] = {Bits(w0[0]), Bits(w0[1]), Bits(w0[2])};
  const Vec4 uv = QuadFloats(First(v) + 1);
  Vec4 c = WorldClip(p);
  const Vec4 q3 = Q(3), q4 = Q(4), q5 = Q(5), q6 = Q(6), q7 = Q(7);
  if (!(mode & 0x1)) c[2] = q4[2] + q3[2] * p[2];
  const float q = Recip(c[3]);
  float X, Y, Z;
  if (mode & 0x1) {
    X = c[0] * 1024.0f * q + q6[0];
    Y = c[1] * 1024.0f * q + q6[1];
    Z = q5[2] * q + q6[2];
  } else {
    X = c[0] * q + q6[0];
    Y = c[1] * q + q6[1];
    Z = c[2] * q + q6[2];
  }
  u32 rgba[4];
  if (mode & 0x2) {
    // Lit: the normal's components from the colour quadwords of the group's first three vertices.
    const u64 lane = v % 4, g = v / 4;
    const float n[3] = {QuadFloats(First(4 * g) + 2)[lane], QuadFloats(First(4 * g + 1) + 2)[lane],
                        QuadFloats(First(4 * g + 2) + 2)[lane]};
    const Vec4 q8 = Q(8);
    const u32 lit = Word(q8[0] + q8[1] * Dot3(n, q7.v));
    rgba[0] = rgba[1] = rgba[2] = lit;
    rgba[3] = Word(q7[3]);
  } else {
    for (int l = 0; l < 4; ++l) rgba[l] = Word(q7[l]);
  }
  return Emit(X, Y, Z, uv[0] * q, uv[1] * q, q, rgba, w0[3]);
}

gs::Vertex Program::Skinned(u64 v) {
  const u32 mode = Mode();
  const u64 g = v / 4, lane = v % 4;
  const Words4 w0 = Quad(First(v));
  float P[3] = {Bits(w0[0]), Bits(w0[1]), Bits(w0[2])};
  const Words4 pair_quad = Quad(First(4 * g + ((lane & 1) ? 2 : 0)) + 1);
  const u32 pair[2] = {(lane & 2) ? pair_quad[2] : pair_quad[0], (lane & 2) ? pair_quad[3] : pair_quad[1]};
  const Vec4 n_in = QuadFloats(First(v) + 2);
  const Vec4 q10 = Q(10);
  const float shift = q10[3];
  float N[3] = {n_in[0] - shift, n_in[1] - shift, n_in[2] - shift};
  if (mode & 0x4) {
    // The two-bone blend: weights in 1/65535 from the group's odd vertices, matrices from the
    // palette (header rows from 23, addressed from the header's base).
    const u32 wa = Quad(First(4 * g + 1) + 1)[lane], wb = Quad(First(4 * g + 3) + 1)[lane];
    const float to_unit = Recip(65535.0f);
    const float a = ItofTZ(static_cast<i32>(wa)) * to_unit, b = ItofTZ(static_cast<i32>(wb)) * to_unit;
    const float rest = (1.0f - a) - b;
    const u32 ra = (974u + (wa & 0xFFFFu)) & 1023u, rb = (974u + (wb & 0xFFFFu)) & 1023u;
    const auto palette = [this](u32 at) { return Q(23 + ((at - Base()) & 1023u)); };
    Vec4 M[4];
    for (u32 r = 0; r < 4; ++r) {
      const Vec4 A = palette(ra + r), B = palette(rb + r);
      for (u32 l = 0; l < 4; ++l) {
        const float blended = r < 3 ? A[l] * a + (l == r ? 1.0f : 0.0f) * rest : A[l] * a;
        M[r][l] = blended + B[l] * b;
      }
    }
    float P2[3], N2[3];
    for (int l = 0; l < 3; ++l) {
      P2[l] = ((M[0][l] * P[0] + M[1][l] * P[1]) + M[2][l] * P[2]) + M[3][l];
      N2[l] = (M[0][l] * N[0] + M[1][l] * N[1]) + M[2][l] * N[2];
    }
    std::memcpy(P, P2, sizeof P);
    std::memcpy(N, N2, sizeof N);
  }
  Vec4 c;
  float q;
  if (mode & 0x2) {
    // The second projection, scaled.
    const Vec4 q19 = Q(19), q20 = Q(20), q21 = Q(21), q22 = Q(22);
    Vec4 h;
    for (int l = 0; l < 4; ++l) h[l] = ((q22[l] + q19[l] * P[0]) + q20[l] * P[1]) + q21[l] * P[2];
    q = Recip(h[3]);
    c[0] = h[0] * Q(17)[0], c[1] = h[1] * Q(18)[0], c[2] = Q(4)[2], c[3] = h[3];
  } else {
    c = WorldClip(P);
    c[2] = Q(4)[2] + Q(3)[2] * P[2];
    q = Recip(c[3]);
  }
  const Vec4 q5 = Q(5);
  const float X = q5[0] + c[0] * q, Y = q5[1] + c[1] * q, Z = q5[2] + c[2] * q;
  float s, t;
  u32 rgba[4];
  const Vec4 q6 = Q(6), q7 = Q(7), q8 = Q(8), q9 = Q(9);
  if (mode & 0x1) {
    // The reflection map of the view direction.
    const Vec4 q11 = Q(11), q12 = Q(12), q13 = Q(13);
    const float d[3] = {P[0] - q11[3], P[1] - q12[3], P[2] - q13[3]};
    const float l2 = g == 0 ? (d[1] * d[1] + d[0] * d[0]) + d[2] * d[2] : (d[0] * d[0] + d[2] * d[2]) + d[1] * d[1];
    const float k = 2.0f * Dot3(d, N);
    const float r[3] = {d[0] - k * N[0], d[1] - k * N[1], d[2] - k * N[2]};
    const float cx[3] = {q11[0], q12[0], q13[0]}, cy[3] = {q11[1], q12[1], q13[1]};
    const float e[3] = {Dot3(r, cx), Dot3(r, cy),
                        ((std::sqrt(std::fabs(l2)) + r[0] * q11[2]) + r[1] * q12[2]) + r[2] * q13[2]};
    const float scale = Rsqrt(Dot3(e, e)) * 0.5f;
    s = (0.5f + e[0] * scale) * q;
    t = (0.5f + e[1] * scale) * q;
    const Vec4 q16 = Q(16);
    for (int l = 0; l < 4; ++l) rgba[l] = Word(q16[l]);
  } else {
    s = Itof12(static_cast<i32>(pair[0])) * q;
    t = Itof12(static_cast<i32>(pair[1])) * q;
    float r[3];
    for (int l = 0; l < 3; ++l) r[l] = ((q9[l] + N[0] * q6[l]) + N[2] * q8[l]) + N[1] * q7[l];
    const float a = std::fabs(Dot3(N, q10.v));
    const float f = (a + a) - a * a;
    float e = ((q9[3] + N[0] * q6[3]) + N[2] * q8[3]) + N[1] * q7[3];
    e = ((e + r[0] * N[0]) + r[1] * N[1]) + r[2] * N[2];
    const Vec4 q14 = Q(14), q15 = Q(15);
    for (int l = 0; l < 3; ++l) rgba[l] = static_cast<u32>(Ftoi(q14[l] + (q15[l] - q14[l]) * e));
    rgba[3] = static_cast<u32>(Ftoi(VuMax(0.0f, q15[3]) - (q15[3] - q14[3]) * f));
  }
  return Emit(X, Y, Z, s, t, q, rgba, w0[3]);
}

}  // namespace

void RwTriangles(const u32* words, u32 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out) {
  out->clear();
  const u64 n = words[5], m = words[6];
  if (7 + 4 * n + m > count) return;
  const u64 key = bridge::MeshKey(words);
  const auto& store = bridge::TheVerify()->meshes;
  const auto copy = store.find(key);
  if (copy == store.end()) return;
  bridge::RoundingMode toward_zero(FE_TOWARDZERO);
  const FlushDenormals no_denormals;
  thread_local std::vector<float> header;
  header.resize(4 * n);
  if (n != 0) std::memcpy(header.data(), words + 7, 16 * n);
  Program program(header, copy->second, offset_x, offset_y);
  const u32 mode = program.Mode();
  const u32* index = words + 7 + 4 * n;
  const u64 records = copy->second.size() / kRecordWords;
  const auto record = [mode](u64 i) { return mode & kStrips ? i / 3 + i % 3 : i; };
  for (u64 i = 0; i + 2 < m; i += 3) {
    if (record(index[i]) >= records || record(index[i + 1]) >= records || record(index[i + 2]) >= records) {
      continue;  // beyond the copy
    }
    program.bad = false;
    gs::Vertex v[3];
    if (mode & kStrips) {
      if (!program.StripDrawn(index[i] / 3)) continue;
      for (int k = 0; k < 3; ++k) v[k] = program.Strip(index[i + k]);
    } else if (mode & kInstanced) {
      for (int k = 0; k < 3; ++k) v[k] = program.Instanced(index[i + k]);
    } else {
      for (int k = 0; k < 3; ++k) v[k] = program.Skinned(index[i + k]);
    }
    if (!program.bad) out->insert(out->end(), v, v + 3);
  }
}

}  // namespace zo2zori::rw_native
