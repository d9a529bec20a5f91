// The CPU's evaluation of fixed-layout ("room") native meshes in the VU's arithmetic: every
// product and sum a single-precision operation of its own (the build turns contraction off), in
// the rounding mode toward zero, and the shader's reciprocal square root beside the VU's (with
// ZO2ZORI_NATIVE_VERIFY=shader the lighting takes the shader's and reports where they differ).
#include "host/bridge/native_eval.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "host/bridge/bridge.h"
#include "host/bridge/rounding_mode.h"

namespace zo2zori::bridge {

namespace {

// One evaluated vertex with its six clip distances (all 1 for the kept vertices).
struct Evaluated {
  gs::Vertex v;
  float clip[6];
};

u8 LowByte(i32 v) { return static_cast<u8>(static_cast<u32>(v)); }

// x * y * y - 1 without loss (as the shader computes it).
float Excess(float x, float y) {
  const float p = y * y;
  return std::fma(std::fma(y, y, -p), x, std::fma(p, x, -1.0f));
}

float Below(float y) { return std::bit_cast<float>(std::bit_cast<u32>(y) - 1); }
float Above(float y) { return std::bit_cast<float>(std::bit_cast<u32>(y) + 1); }

// ZO2ZORI_NATIVE_VERIFY=shader: the lighting takes the shader's reciprocal square root in place
// of the VU's, and the first differences are reported.
bool ShaderWay() {
  const char* way = std::getenv("ZO2ZORI_NATIVE_VERIFY");
  return way != nullptr && std::strcmp(way, "shader") == 0;
}

// The shader's reciprocal square root of d2 beside the VU's value vu: the shader's is used.
float TheShaders(float d2, float vu) {
  static u64 all = 0, differ = 0;
  ++all;
  const float shader = ShaderRsqrt(d2, false);
  if (shader != vu && ++differ <= 5) {
    std::fprintf(stderr, "[gpu] native verify: Rsqrt(%08X) the VU's %08X, the shader's %08X (%llu of %llu)\n",
                 std::bit_cast<u32>(d2), std::bit_cast<u32>(vu), std::bit_cast<u32>(shader),
                 static_cast<unsigned long long>(differ), static_cast<unsigned long long>(all));
  }
  return shader;
}

}  // namespace

float WindowCoordinate(u32 fixed, u32 offset) {
  return static_cast<float>(static_cast<i64>(fixed & 0xFFFF) - static_cast<i64>(offset)) / 16.0f;
}

gs::Vertex KeptVertex(const u32* k, u32 offset_x, u32 offset_y) {
  gs::Vertex v;
  v.s = std::bit_cast<float>(k[0]);
  v.t = std::bit_cast<float>(k[1]);
  v.q = std::bit_cast<float>(k[2]);
  v.r = static_cast<u8>(k[4]);
  v.g = static_cast<u8>(k[5]);
  v.b = static_cast<u8>(k[6]);
  v.a = static_cast<u8>(k[7]);
  v.x = WindowCoordinate(k[8], offset_x);
  v.y = WindowCoordinate(k[9], offset_y);
  v.z = (k[10] >> 4) & 0xFFFFFF;
  v.fog = static_cast<u8>(k[11] >> 4);
  return v;
}

i32 Ftoi(float f) {
  if (!(f >= -2147483648.0f)) return static_cast<i32>(0x80000000u);
  if (f >= 2147483648.0f) return 0x7FFFFFFF;
  return static_cast<i32>(f);
}

float ShaderRsqrt(float x, bool newton) {
  // The shader's answers at the ends (the scaling below would never end there): of |x| as the
  // shader takes it, the largest float for 0, 0 for infinity.
  x = std::fabs(x);
  if (x == 0) return std::numeric_limits<float>::max();
  if (x == std::numeric_limits<float>::infinity()) return 0;
  RoundingMode nearest(FE_TONEAREST);
  // Far from 1, y * y leaves the normal range (it overflows below x = 2^-128 and loses bits above
  // 2^126), so the tests below would go wrong: those arguments are scaled by a power of four,
  // which scales the answer exactly.
  if (x < 0x1p-100f) return ShaderRsqrt(x * 0x1p64f, newton) * 0x1p32f;
  if (x > 0x1p100f) return ShaderRsqrt(x * 0x1p-64f, newton) * 0x1p-32f;
  float y = 1.0f / std::sqrt(x);
  if (newton) y = std::fma(-0.5f * x * y, y, 1.5f) * y;
  for (int i = 0; i < 2; ++i) {
    if (Excess(x, y) > 0) y = Below(y);
  }
  const float z = Above(y);
  return Excess(x, z) > 0 ? y : z;
}

void DropCopies(bool variable) {
  auto& store = TheVerify()->meshes;
  for (auto it = store.begin(); it != store.end();) {
    it = (it->first >> 63) == (variable ? 1u : 0u) ? store.erase(it) : std::next(it);
  }
}

bool FixedMeshWords(const u32* words, u64 count, u64* first, u64* last) {
  if (!(words[0] & kCarriesMesh) || count < 203) return false;
  const u64 end = 203 + 4 * u64{words[201]} + words[202];
  if (end > count) return false;
  *first = 201;
  *last = end;
  return true;
}

bool SubsetList(const u32* words, u64 count, const u32** list, u64* listed) {
  if (count < 201) return false;
  const u64 start = (words[0] & kCarriesMesh) && count >= 203 ? 203 + 4 * u64{words[201]} + words[202] : 201;
  if (start >= count || start + 1 + u64{words[start]} > count) return false;
  *list = words + start + 1;
  *listed = words[start];
  return true;
}

void MeshTriangles(const u32* words, u32 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out,
                   bool* found) {
  RoundingMode toward_zero(FE_TOWARDZERO);
  const u32 flags = words[0];
  const u64 key = MeshKey(words);
  // Store upkeep: a release drops the fixed family's copies only; the variable family's meshes
  // stay held on the GPU and keep their copies.
  auto& store = TheVerify()->meshes;
  if (flags & kRelease) DropCopies(false);
  u64 first = 0, last = 0;
  if (FixedMeshWords(words, count, &first, &last)) store[key].assign(words + first, words + last);

  out->clear();
  *found = false;
  const auto copy = store.find(key);
  if (copy == store.end()) return;
  *found = true;
  const std::vector<u32>& c = copy->second;
  if (c.size() < 2) return;
  const u64 l = c[0], m = c[1];
  const u64 vertex_words = std::min<u64>(4 * l, c.size() - 2);
  const u64 vertices = std::min<u64>(l / 4, vertex_words / 16);
  const u32* index = c.data() + 2 + vertex_words;
  u64 index_count = std::min<u64>(m, c.size() - 2 - vertex_words);
  const u32* list = nullptr;
  u64 listed = 0;
  if ((flags & kSubsetList) && SubsetList(words, count, &list, &listed)) {
    index = list;
    index_count = listed;
  }

  static const bool shader_way = ShaderWay();
  const auto h = [words](int k) { return std::bit_cast<float>(words[k]); };
  thread_local std::vector<Evaluated> records;
  records.resize(vertices);
  for (u64 i = 0; i < vertices; ++i) {
    const auto r = [&c, i](int k) { return std::bit_cast<float>(c[2 + 16 * i + k]); };
    Evaluated& e = records[i];
    const float r0 = r(0), r1 = r(1), r2 = r(2);
    const float X = r0 * h(17) + r1 * h(21) + r2 * h(25) + h(29);
    const float Y = r0 * h(18) + r1 * h(22) + r2 * h(26) + h(30);
    const float Z = r0 * h(19) + r1 * h(23) + r2 * h(27) + h(31);
    const float W = r0 * h(20) + r1 * h(24) + r2 * h(28) + h(32);
    const float inv = 1.0f / W;
    const float cx = r0 * h(33) + r1 * h(37) + r2 * h(41) + h(45);
    const float cy = r0 * h(34) + r1 * h(38) + r2 * h(42) + h(46);
    const float cz = r0 * h(35) + r1 * h(39) + r2 * h(43) + h(47);
    const float cw = std::fabs(r0 * h(36) + r1 * h(40) + r2 * h(44) + h(48));
    e.clip[0] = cw - cx, e.clip[1] = cw + cx, e.clip[2] = cw - cy;
    e.clip[3] = cw + cy, e.clip[4] = cw - cz, e.clip[5] = cw + cz;
    gs::Vertex& v = e.v;
    v = gs::Vertex{};
    v.x = WindowCoordinate(static_cast<u32>(Ftoi(X * inv * 16.0f)), offset_x);
    v.y = WindowCoordinate(static_cast<u32>(Ftoi(Y * inv * 16.0f)), offset_y);
    v.z = static_cast<u32>(Ftoi(Z * inv * 16.0f) >> 4) & 0xFFFFFF;
    const float r12 = r(12), r13 = r(13);
    v.s = (r12 * h(65) + r13 * h(69) + h(73)) * inv;
    v.t = (r12 * h(66) + r13 * h(70) + h(74)) * inv;
    v.q = inv * r(14);
    const float f = std::clamp((h(101) - W) * h(102) * 255.0f, 0.0f, 255.0f);
    v.fog = LowByte(Ftoi(f * 16.0f) >> 4);
    // The point light, its attenuation and the diffuse term.
    const float lx = h(117) - r0, ly = h(121) - r1, lz = h(125) - r2;
    const float d2 = (lx * lx + ly * ly) + lz * lz;
    float rsq = static_cast<float>(1.0 / std::sqrt(static_cast<double>(d2)));
    if (shader_way) rsq = TheShaders(d2, rsq);
    const float a = std::min(1.0f, h(105) * rsq);
    const float d = std::max(0.0f, (r(4) * lx + r(5) * ly + r(6) * lz) * rsq);
    const float r8 = r(8), r9 = r(9), r10 = r(10);
    const float red = (r8 * h(113) + h(109) * d) * a + h(5) * r8;
    const float green = a * (r9 * h(114) + d * h(110)) + h(6) * r9;
    const float blue = a * (r10 * h(115) + d * h(111)) + h(7) * r10;
    v.r = LowByte(Ftoi(std::min(red, 128.0f) * h(9)));
    v.g = LowByte(Ftoi(std::min(green, 128.0f) * h(10)));
    v.b = LowByte(Ftoi(std::min(blue, 128.0f) * h(11)));
    v.a = LowByte(Ftoi(std::min(r(11), 128.0f) * h(12)));
  }
  for (u64 i = 0; i < 2 && i < vertices; ++i) {
    records[i].v = KeptVertex(words + 129 + 12 * i, offset_x, offset_y);
    for (float& d : records[i].clip) d = 1.0f;
  }

  for (u64 i = 0; i + 3 <= index_count; i += 3) {
    const u32 a = index[i], b = index[i + 1], t = index[i + 2];
    if (a >= vertices || b >= vertices || t >= vertices) continue;  // beyond the copy
    bool outside = false;
    for (int p = 0; p < 6 && !outside; ++p) {
      outside = records[a].clip[p] < 0 && records[b].clip[p] < 0 && records[t].clip[p] < 0;
    }
    if (outside) continue;
    out->push_back(records[a].v);
    out->push_back(records[b].v);
    out->push_back(records[t].v);
  }
}

}  // namespace zo2zori::bridge
