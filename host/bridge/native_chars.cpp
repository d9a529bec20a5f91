// The CPU's evaluation of characters native meshes in the VU's arithmetic: every product and sum a
// single-precision operation of its own in the order written (the build turns contraction off and
// compiles this file with -frounding-math), in the rounding mode toward zero.
#include "host/bridge/native_chars.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/bridge/bridge.h"
#include "host/bridge/native_eval.h"

namespace zo2zori::native_chars {

namespace {

// The shader's value beside the VU's, counted and noted (ZO2ZORI_NATIVE_RSQRT_CHECK).
void CompareWithShader(float x, float vu) {
  // The counts run for the whole process.
  static u64 all = 0, differ = 0;
  ++all;
  const float shader = bridge::ShaderRsqrt(x, true);
  // The increment stands behind the comparison, so only mismatches are counted, and the first
  // eight are printed in full.
  if (shader != vu && ++differ <= 8) {
    std::printf("[native] rsqrt(%08X): the VU's %08X, the shader's %08X (%llu of %llu)\n", std::bit_cast<u32>(x),
                std::bit_cast<u32>(vu), std::bit_cast<u32>(shader), static_cast<unsigned long long>(differ),
                static_cast<unsigned long long>(all));
  }
  if (all % 5000000 == 0) {
    std::printf("[native] rsqrt: %llu of %llu not the VU's\n", static_cast<unsigned long long>(differ),
                static_cast<unsigned long long>(all));
  }
}

}  // namespace

float Rsqrt(float x) {
  // Root and quotient are taken in double and narrowed to single at the end, in the caller's
  // rounding mode. The sign is dropped: 4 and -4 both give 0.5. Zero gives the largest finite
  // float instead of infinity, so a zero vector scaled by it stays zero rather than turning into
  // NaN.
  const double root = std::sqrt(std::fabs(static_cast<double>(x)));
  const float vu = root == 0 ? std::bit_cast<float>(0x7F7FFFFFu) : static_cast<float>(1.0 / root);
  // Read once, at the first call; later changes of the variable have no effect.
  static const bool check = std::getenv("ZO2ZORI_NATIVE_RSQRT_CHECK") != nullptr;
  if (check && x > 0) CompareWithShader(x, vu);
  return vu;
}

// Takes one vertex through the matrices, fog and lights. The function doesn't set the rounding
// mode itself, so the caller must have done so. Regrouping a sum can change its last bit, so the
// order of the operations is part of the result.
void MakeWith(const float* header, const float* position, const float* normal, const float* texture,
              const float (*rows)[4], const float (*normal_rows)[4], bool normalise, Vertex* out) {
  const auto h = [header](int vector, int lane) { return header[4 * vector + lane]; };
  const float* p = position;
  float world[4], screen[4], n[3];
  // The fourth row is added without a product, so position[3] is never read and counts as 1. The
  // next line treats world[3] the same way.
  for (int l = 0; l < 4; ++l) world[l] = p[0] * rows[0][l] + p[1] * rows[1][l] + p[2] * rows[2][l] + rows[3][l];
  for (int l = 0; l < 4; ++l) screen[l] = world[0] * h(1, l) + world[1] * h(2, l) + world[2] * h(3, l) + h(4, l);
  // A zero divisor gives the largest finite value with the zero's sign, not an infinity.
  const float inv = screen[3] == 0 ? std::copysign(FLT_MAX, screen[3]) : 1.0f / screen[3];
  // Only the first three rows act on the normal, so a joint's translation doesn't move it.
  for (int l = 0; l < 3; ++l) {
    n[l] = normal[0] * normal_rows[0][l] + normal[1] * normal_rows[1][l] + normal[2] * normal_rows[2][l];
  }
  if (normalise) {
    const float r = Rsqrt((n[1] * n[1] + n[0] * n[0]) + n[2] * n[2]);
    for (float& c : n) c = c * r;
  }

  // s, t and q all carry the factor inv, so dividing s or t by q later cancels it.
  out->s = (texture[0] * h(22, 0) + texture[1] * h(23, 0) + h(24, 0)) * inv;
  out->t = (texture[0] * h(22, 1) + texture[1] * h(23, 1) + h(24, 1)) * inv;
  out->q = texture[2] * inv;
  // The factor 16 leaves four fraction bits: 100.5 becomes 1608.
  out->x = bridge::Ftoi(screen[0] * inv * 16.0f);
  out->y = bridge::Ftoi(screen[1] * inv * 16.0f);
  out->z = bridge::Ftoi(screen[2] * inv * 16.0f);
  // The fog is clamped to 0 to 255 before it gets its four fraction bits: 127.5 becomes 2040, and
  // the caller's shift by 4 makes it 127.
  out->f = bridge::Ftoi(std::max(0.0f, std::min(255.0f, (h(10, 0) - screen[3]) * h(10, 1) * 255.0f)) * 16.0f);

  // Light 0 is directional (lane 0 of vectors 11-13), lights 1 and 2 are points (lanes 1 and 2).
  float d[3], a[3] = {1.0f, 1.0f, 1.0f};
  d[0] = std::max(0.0f, n[0] * h(11, 0) + n[1] * h(12, 0) + n[2] * h(13, 0));
  for (int k = 1; k < 3; ++k) {
    const float lx = h(11, k) - world[0], ly = h(12, k) - world[1], lz = h(13, k) - world[2];
    // rsq is one over the distance, so it both normalises the direction and gives the falloff.
    // With 50 in vector 14, a distance of 100 gives 0.5 and a distance of 25 is capped at 1.
    const float rsq = Rsqrt((lx * lx + ly * ly) + lz * lz);
    a[k] = std::min(1.0f, h(14, k) * rsq);
    d[k] = std::max(0.0f, (lx * rsq) * n[0] + (ly * rsq) * n[1] + (lz * rsq) * n[2]) * a[k];
  }
  i32* colour[3] = {&out->r, &out->g, &out->b};
  for (int c = 0; c < 3; ++c) {
    // Vectors 15 to 17 are scaled by the lights' diffuse terms, 19 and 20 by the point lights'
    // falloff alone, and 18 and 21 are added as they are. The cap of 128 comes before the product
    // with vector 9.
    const float sum = ((((((d[0] * h(15, c) + d[1] * h(16, c)) + d[2] * h(17, c)) + h(18, c)) + a[1] * h(19, c)) +
                        a[2] * h(20, c)) +
                       h(21, c));
    *colour[c] = bridge::Ftoi(std::min(sum, 128.0f) * h(9, c));
  }
}

}  // namespace zo2zori::native_chars

namespace zo2zori::bridge {

namespace {

constexpr u64 kMisc = 25, kKept = 26, kFirstRow = 44;  // header vectors
// A record is five vectors: position, normal, texture, four joint addresses and four weights.
constexpr u64 kRecordWords = 20;

}  // namespace

// Rebuilds a packet's triangles on the CPU, three vertices each, from its header and the mesh
// words kept under its key. An ill-sized packet or an unknown key leaves out empty.
void CharactersTriangles(const u32* words, u64 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out) {
  out->clear();
  if (count < 7) return;
  const u64 n = words[5], m = words[6];
  // The counts are widened to 64 bits, so the sum can't wrap. At least 32 vectors are needed, as
  // the two kept vertices take three each from vector 26.
  if (4 * n + m + 7 > count || n < kKept + 6) return;  // the counts, misc and the kept vertices
  const u64 key = MeshKey(words);
  const auto copy = TheVerify()->meshes.find(key);
  if (copy == TheVerify()->meshes.end()) return;
  RoundingMode toward_zero(FE_TOWARDZERO);

  const u32* header_words = words + 7;
  // The buffer keeps its capacity from call to call, one per thread, and the copy turns the words
  // into floats bit for bit.
  thread_local std::vector<float> header;
  header.resize(4 * n);
  std::memcpy(header.data(), header_words, 4 * 4 * n);
  const auto* vectors = reinterpret_cast<const float(*)[4]>(header.data());
  // The low 16 bits are the base joint address and bit 16 marks skinning: 0x00010040 means base
  // 64, skinned.
  const u32 misc = header_words[4 * kMisc + 2];
  const u32 base = misc & 0xFFFF;
  const bool skinned = (misc >> 16 & 1) != 0;
  const u8 alpha = static_cast<u8>(header_words[4 * kMisc + 3]);
  const std::vector<u32>& c = copy->second;
  const u64 vertices = c.size() / kRecordWords;
  const u32* index = words + 7 + 4 * n;

  // The four rows of joint address j, or none when they lie outside the header.
  const auto rows_of = [&](u32 j) -> const float(*)[4] {
    // The first test must come first, since j - base would wrap below the base. With base 64,
    // address 68 starts at vector 48 and needs n to be at least 52.
    if (j < base || kFirstRow + (j - base) + 4 > n) return nullptr;
    return vectors + kFirstRow + (j - base);
  };
  const auto evaluate = [&](u32 i, gs::Vertex* v) {
    // Indices 0 and 1 mean the kept vertices in the header, so the first two records of the mesh
    // are never read.
    if (i < 2) {
      *v = KeptVertex(header_words + 4 * (kKept + 3 * i), offset_x, offset_y);
      return true;
    }
    if (i >= vertices) return false;
    float record[kRecordWords];
    std::memcpy(record, c.data() + kRecordWords * i, sizeof record);
    // The joint addresses are read from the integer words, as the float copy holds the same bits
    // under the wrong type.
    const u32* joint = c.data() + kRecordWords * i + 12;
    native_chars::Vertex made;
    if (!skinned) {
      // Without skinning the first address gives the position's rows and the second the normal's.
      const float(*position_rows)[4] = rows_of(joint[0] & 0xFFFF);
      const float(*normal_rows)[4] = rows_of(joint[1] & 0xFFFF);
      if (position_rows == nullptr || normal_rows == nullptr) return false;
      native_chars::MakeWith(header.data(), record, record + 4, record + 8, position_rows, normal_rows, false, &made);
    } else {
      const float(*joints[4])[4];
      for (int k = 0; k < 4; ++k) {
        joints[k] = rows_of(joint[k] & 0xFFFF);
        // All four joints must exist, even one whose weight is 0.
        if (joints[k] == nullptr) return false;
      }
      const float* weight = record + 16;
      float blended[4][4];
      for (int r = 0; r < 4; ++r) {
        for (int l = 0; l < 4; ++l) {
          blended[r][l] = ((joints[0][r][l] * weight[0] + joints[1][r][l] * weight[1]) + joints[2][r][l] * weight[2]) +
                          joints[3][r][l] * weight[3];
        }
      }
      // The blended rows serve position and normal alike. Blending can change a normal's length,
      // hence the normalising here and not in the other branch.
      native_chars::MakeWith(header.data(), record, record + 4, record + 8, blended, blended, true, &made);
    }
    *v = gs::Vertex{};
    v->x = WindowCoordinate(static_cast<u32>(made.x), offset_x);
    v->y = WindowCoordinate(static_cast<u32>(made.y), offset_y);
    // The shift drops the four fraction bits and the mask keeps 24 bits of depth.
    v->z = static_cast<u32>(made.z >> 4) & 0xFFFFFF;
    v->r = static_cast<u8>(made.r), v->g = static_cast<u8>(made.g), v->b = static_cast<u8>(made.b);
    v->a = alpha;
    v->s = made.s, v->t = made.t, v->q = made.q;
    v->fog = static_cast<u8>(made.f >> 4);
    return true;
  };

  // Indices left over at the end make no triangle: 7 indices give two.
  for (u64 i = 0; i + 2 < m; i += 3) {
    gs::Vertex triangle[3];
    // A vertex that fails drops its whole triangle, so out grows by three at a time.
    if (!evaluate(index[i], &triangle[0]) || !evaluate(index[i + 1], &triangle[1]) ||
        !evaluate(index[i + 2], &triangle[2])) {
      continue;  // a vertex beyond the copy, or a joint outside the header
    }
    out->insert(out->end(), triangle, triangle + 3);
  }
}

}  // namespace zo2zori::bridge
