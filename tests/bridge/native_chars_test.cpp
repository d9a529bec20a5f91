// The CPU's evaluation of characters native meshes: one vertex through MakeWith worked out by hand
// (a translated identity joint, one directional and two point lights, fog; one sum rounds toward
// zero where round-to-nearest would give another byte), the VU's reciprocal square root in either
// rounding mode, a packet's triangles from the store's copy (the kept vertices with their own
// alpha, a rigid and a skinned vertex whose blend is worked out by hand, and the triangles skipped
// for indices beyond the copy, joint rows outside the header or counts that do not fit), the
// characters CPU fallback through the native-call hook on the recording renderer, and the
// reciprocal square root check with its counted differences (ZO2ZORI_NATIVE_RSQRT_CHECK).
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/bridge/native_chars.h"
#include "host/bridge/native_eval.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

u32 F(float f) { return std::bit_cast<u32>(f); }

// Header vectors 0-24 of the hand-computed vertex: screen vectors 1-4 the identity with w = 2
// (inv = 0.5), fog at w 4 with scale 0.25, a directional light along z (0.5) in lane 0 of vectors
// 11-13, point light 1 at 4 along z and point light 2 at 3 along x from the vertex, their
// attenuation scales 2 and 1.5, the light colours, the colour scale (1, 0.5, 2) and the texture
// transform (identity, offset (0.25, 1)). Without `points` the point lights add no colour.
std::vector<float> Constants(bool points) {
  std::vector<float> h(4 * 25, 0.0f);
  const auto set = [&h](int v, float x, float y, float z, float w) {
    h[4 * v] = x, h[4 * v + 1] = y, h[4 * v + 2] = z, h[4 * v + 3] = w;
  };
  set(1, 1, 0, 0, 0), set(2, 0, 1, 0, 0), set(3, 0, 0, 1, 0), set(4, 0, 0, 0, 2);
  set(9, 1, 0.5f, 2, 0);
  set(10, 4, 0.25f, 0, 0);
  set(11, 0, 2, 5, 0), set(12, 0, 2.5f, 2.5f, 0), set(13, 0.5f, 9, 5, 0);
  set(14, 0, 2, 1.5f, 0);
  set(15, 100, 300, 0, 0);
  if (points) set(16, 20, 0, 0, 0), set(17, 50, 0, 0, 0), set(19, 8, 0, 0, 0), set(20, 64, 0, 0, 0);
  set(18, 3, 0, 10, 0);
  set(21, 1, 0, 0, 0);
  set(22, 1, 0, 0, 0), set(23, 0, 1, 0, 0), set(24, 0.25f, 1, 0, 0);
  return h;
}

constexpr float kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
constexpr float kMoved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}};  // by (1, 2, 3)
constexpr float kPosition[4] = {1, 0.5f, 2, 0}, kNormal[4] = {0, 0, 1, 0}, kTexture[4] = {0.5f, 0.25f, 2, 0};

// Position (1, 0.5, 2) moved by (1, 2, 3) is (2, 2.5, 5), screen (2, 2.5, 5, 2), inv 0.5: x, y, z
// = 16, 20, 40 in 1/16; fog (4 - 2) * 0.25 * 255 = 127.5, 2040 in 1/16; s = (0.5 + 0.25) * 0.5,
// t = (0.25 + 1) * 0.5, q = 2 * 0.5. Lights: d0 = 0.5; light 1 is 4 away along the normal: rsq
// 0.25, a1 = 0.5, d1 = 1 * 0.5; light 2 is 3 away across it: rsq = 1/3 toward zero (3EAAAAAA), a2
// = 1.5 * rsq = 0x3EFFFFFF, d2 = 0. Red: 50 + 10 + 0 + 3 + 4 = 67, + 64 * a2 = 31.999998 gives
// 98.999998, toward zero 99 - 2^-17, + 1 = 99.99999: 99 (to nearest it would be 100). Green: 150
// limited to 128, * 0.5 = 64. Blue: 10 * 2 = 20.
TEST(CharactersVertex, MakeWithComputesTheHandWorkedVertexTowardZero) {
  const std::vector<float> h = Constants(true);
  native_chars::Vertex v;
  {
    bridge::RoundingMode toward_zero(FE_TOWARDZERO);
    native_chars::MakeWith(h.data(), kPosition, kNormal, kTexture, kMoved, kIdentity, false, &v);
  }
  EXPECT_EQ(v.x, 16);
  EXPECT_EQ(v.y, 20);
  EXPECT_EQ(v.z, 40);
  EXPECT_EQ(v.f, 2040);
  EXPECT_EQ(v.s, 0.375f);
  EXPECT_EQ(v.t, 0.625f);
  EXPECT_EQ(v.q, 1.0f);
  EXPECT_EQ(v.r, 99);
  EXPECT_EQ(v.g, 64);
  EXPECT_EQ(v.b, 20);
  // The normal matrix is its own: one scaling z by 2 doubles the diffuse terms, and red passes
  // 128 (limited); the position stays.
  constexpr float kDoubled[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}};
  bridge::RoundingMode toward_zero(FE_TOWARDZERO);
  native_chars::MakeWith(h.data(), kPosition, kNormal, kTexture, kMoved, kDoubled, false, &v);
  EXPECT_EQ(v.r, 128);
  EXPECT_EQ(v.x, 16);
}

TEST(CharactersVertex, RsqrtIsTheDoubleRootRoundedInTheCurrentMode) {
  EXPECT_EQ(F(native_chars::Rsqrt(0.0f)), 0x7F7FFFFFu);
  EXPECT_EQ(F(native_chars::Rsqrt(-0.0f)), 0x7F7FFFFFu);
  EXPECT_EQ(native_chars::Rsqrt(-4.0f), 0.5f);  // of |x|
  EXPECT_EQ(native_chars::Rsqrt(INFINITY), 0.0f);
  // 1/sqrt(6) = 0.408248290463863: 3ED105EB below it, 3ED105EC the nearer.
  {
    bridge::RoundingMode toward_zero(FE_TOWARDZERO);
    EXPECT_EQ(F(native_chars::Rsqrt(6.0f)), 0x3ED105EBu);
    EXPECT_EQ(F(native_chars::Rsqrt(9.0f)), 0x3EAAAAAAu);
    EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  }
  EXPECT_EQ(F(native_chars::Rsqrt(6.0f)), 0x3ED105ECu);
}

// ---- a packet's triangles ----

constexpr u64 kKey = 1ull << 63 | 0x55;
constexpr u32 kBase = 0x100;  // the VU address of the first joint row (header vector 44)
constexpr u32 kAlpha = 0x1A5;  // misc's alpha word: only its low byte counts

// A characters packet (flags 0x104, the variable layout with no GIF packets after it): the
// constants, misc (base, skinned, alpha), two kept vertices, joints at kBase (moved by (1, 2, 3))
// and kBase + 4 (the identity) and, for the skinned vertex, kBase + 8 (moved by (5, 2, 3)), then
// the index words.
std::vector<u32> Packet(const std::vector<u32>& indices, bool skinned, bool points = true) {
  const u32 n = 56;
  std::vector<u32> w = {0x104, static_cast<u32>(kKey), static_cast<u32>(kKey >> 32), ~0u, ~0u, n,
                        static_cast<u32>(indices.size())};
  w.resize(7 + 4 * n, 0);
  u32* h = w.data() + 7;
  const std::vector<float> constants = Constants(points);
  for (size_t i = 0; i < constants.size(); ++i) h[i] = F(constants[i]);
  h[4 * 25 + 2] = kBase | (skinned ? 0x10000u : 0u);
  h[4 * 25 + 3] = kAlpha;
  const u32 kept[2][12] = {{F(0.25f), F(0.5f), F(1), 0, 10, 20, 30, 40, 16 * 3 + 5, 16 * 60, 0x123450, 0x7F0},
                           {F(1.25f), F(0.5f), F(2), 0, 200, 100, 50, 0x33, 16 * 40, 16 * 2 + 8, 0xABCDE0, 0x10}};
  std::memcpy(h + 4 * 26, kept, sizeof kept);
  const auto joint = [h](u32 vector, const float (&m)[4][4]) {
    for (int r = 0; r < 4; ++r)
      for (int l = 0; l < 4; ++l) h[4 * (vector + r) + l] = F(m[r][l]);
  };
  constexpr float kFar[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 2, 3, 1}};
  joint(44, kMoved), joint(48, kIdentity), joint(52, kFar);
  w.insert(w.end(), indices.begin(), indices.end());
  return w;
}

// A vertex record of the copy (20 words): position, normal, texture, joints, weights.
void AddRecord(std::vector<u32>* copy, const float (&normal)[4], const u32 (&joints)[4], const float (&weights)[4]) {
  for (float f : kPosition) copy->push_back(F(f));
  for (float f : normal) copy->push_back(F(f));
  for (float f : kTexture) copy->push_back(F(f));
  for (u32 j : joints) copy->push_back(j);
  for (float f : weights) copy->push_back(F(f));
}

class CharactersTrianglesTest : public ::testing::Test {
 public:
  // Records 0 and 1 (never read: the kept vertices take their place), 2 rigid (joints kBase and
  // kBase + 4), 3 skinned by 0.25 of kBase and 0.75 of kBase + 8 with a normal of length 2.
  static std::vector<u32> Copy() {
    std::vector<u32> c;
    AddRecord(&c, kNormal, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {});
    AddRecord(&c, kNormal, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {});
    AddRecord(&c, kNormal, {kBase, kBase + 4, 0xFFFF, 0}, {1, 0, 0, 0});
    AddRecord(&c, {0, 0, 2, 0}, {kBase, kBase + 8, kBase + 8, kBase}, {0.25f, 0.75f, 0, 0});
    return c;
  }

 protected:
  void SetUp() override { bridge::TheVerify()->meshes.clear(); }
  void TearDown() override { bridge::TheVerify()->meshes.clear(); }
  std::vector<gs::Vertex> Run(const std::vector<u32>& w, u32 offset_x = 16 * 1, u32 offset_y = 0) {
    std::vector<gs::Vertex> out(2);  // emptied first
    bridge::CharactersTriangles(w.data(), w.size(), offset_x, offset_y, &out);
    return out;
  }
};

// A GS vertex's fields (x, y, z, rgba as one word, s, t, q, fog), for comparison and printing.
using Fields8 = std::tuple<float, float, u32, u32, float, float, float, int>;
Fields8 Fields(const gs::Vertex& v) {
  return {v.x, v.y, v.z, u32{v.r} | u32{v.g} << 8 | u32{v.b} << 16 | u32{v.a} << 24, v.s, v.t, v.q, v.fog};
}

TEST_F(CharactersTrianglesTest, KeptVerticesRigidAndSkinnedVertices) {
  bridge::TheVerify()->meshes[kKey] = Copy();
  const int saved = std::fegetround();
  const std::vector<gs::Vertex> rigid = Run(Packet({1, 0, 2}, false));
  EXPECT_EQ(std::fegetround(), saved);
  ASSERT_EQ(rigid.size(), 3u);
  // Index 1: the second kept vertex with its own alpha (0x33, not misc's A5); x (16 * 40 - 16) / 16.
  EXPECT_EQ(Fields(rigid[0]), (Fields8{39, 2.5f, 0xABCDE, 0x333264C8, 1.25f, 0.5f, 2, 1}));
  EXPECT_EQ(Fields(rigid[1]), (Fields8{2.3125f, 60, 0x12345, 0x281E140A, 0.25f, 0.5f, 1, 0x7F}));
  // The hand-worked vertex (MakeWith above) at window (16 - 16, 20) / 16, depth 40 >> 4, misc's alpha.
  EXPECT_EQ(Fields(rigid[2]), (Fields8{0, 1.25f, 2, 0xA5144063, 0.375f, 0.625f, 1, 127}));

  // Skinned: the blend of 0.25 of (1, 2, 3) and 0.75 of (5, 2, 3) moves by (4, 2, 3): x 5 * 0.5 *
  // 16 = 40, y 2.5 * 0.5 * 16 = 20. The normal (0, 0, 2) through the blended identity is made unit
  // length (Rsqrt(4) = 0.5): red 0.5 * 100 + 3 + 1 = 54 (104 unnormalised), green 128 * 0.5.
  const std::vector<gs::Vertex> skinned = Run(Packet({3, 3, 3}, true, false), 0, 0);
  ASSERT_EQ(skinned.size(), 3u);
  EXPECT_EQ(Fields(skinned[0]), (Fields8{2.5f, 1.25f, 2, 0xA5144036, 0.375f, 0.625f, 1, 127}));
}

TEST_F(CharactersTrianglesTest, TrianglesBeyondTheCopyOrTheHeaderAreSkipped) {
  struct Row {
    const char* what;
    std::vector<u32> indices;
    u32 misc_base;       // replaces kBase in misc
    int copy_records;    // the copy's size in whole records, -1 no copy
    int copy_extra;      // words past the whole records
    u32 n;               // header vectors (0: as built)
    u64 triangles;
  };
  const std::vector<Row> rows = {
      {"all drawn; a trailing pair ignored", {0, 1, 2, 2, 1, 0, 0, 1}, kBase, 4, 0, 0, 2},
      {"index 4 at the copy's vertex count", {0, 1, 4, 0, 1, 2}, kBase, 4, 0, 0, 1},
      {"a part record is no vertex", {0, 1, 2, 0, 1, 1}, kBase, 2, 19, 0, 1},
      {"the kept vertices need no record", {0, 1, 1}, kBase, 0, 0, 0, 1},
      {"no copy", {0, 1, 1}, kBase, -1, 0, 0, 0},
      {"joints below the base", {0, 1, 2, 0, 0, 0}, kBase + 1, 4, 0, 0, 1},
      {"joint rows past N", {2, 2, 2, 0, 0, 1}, kBase, 4, 0, 51, 1},
      {"N without the kept vertices", {0, 1, 1}, kBase, 4, 0, 31, 0},
      {"4N + M + 7 wraps in 32 bits", {0, 1, 1}, kBase, 4, 0, 0x40000000u, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    bridge::TheVerify()->meshes.clear();
    if (row.copy_records >= 0) {
      std::vector<u32> copy = Copy();
      copy.resize(20 * row.copy_records + row.copy_extra);
      bridge::TheVerify()->meshes[kKey] = copy;
    }
    std::vector<u32> w = Packet(row.indices, false);
    w[7 + 4 * 25 + 2] = row.misc_base;
    if (row.n != 0) {
      // Fewer vectors: the index words follow the shorter header (a wrapping N keeps the packet).
      const u32 m = w[6];
      if (row.n < 56) {
        w.erase(w.begin() + 7 + 4 * row.n, w.begin() + 7 + 4 * 56);
      }
      w[5] = row.n;
      ASSERT_EQ(w[6], m);
    }
    EXPECT_EQ(Run(w).size(), 3 * row.triangles);
  }
}

// ---- the CPU fallback through the native-call hook ----

class CharactersFallback : public ::testing::Test {
 protected:
  void SetUp() override {
    started_ = testing::bridge_kit::StartOnTheRecordingRenderer();
    ASSERT_TRUE(started_->ok) << started_->error;
  }
  void TearDown() override {
    started_.reset();
    bridge::TheVerify()->meshes.clear();
    testing::ResetAreas({"gs threads", "gs", "gpu bridge", "gpu factories", "settings"});
  }
  std::unique_ptr<testing::bridge_kit::Started> started_;
};

// The recording renderer declines every mesh, so a characters packet flagged 0x004 is drawn from
// the CPU's copy one triangle at a time (the triangle beyond the copy skipped); it counts as drawn
// even without a copy; rw and generic packets are still left alone.
TEST_F(CharactersFallback, DeclinedCharactersAreDrawnFromTheCopy) {
  const auto offer = [](std::vector<u32> w) {
    testing::OutputCapture quiet;
    const gs::Gs::NativeCall call{3,        &gs::TheGs().contexts[0],   0,  0, false,
                                  w.data(), static_cast<u32>(w.size()), 16, 0};
    return bridge::OnNative(call);
  };
  const auto drawn = [this] {
    std::vector<ps2gpu::GsVertex> vertices;
    for (const auto& c : started_->recording->Calls()) {
      if (c.op == testing::RecordingRenderer::Op::kDrawTriangles ||
          c.op == testing::RecordingRenderer::Op::kDrawTrianglesAgain) {
        EXPECT_EQ(c.vertices.size(), 3u);
        vertices.insert(vertices.end(), c.vertices.begin(), c.vertices.end());
      }
    }
    return vertices;
  };
  EXPECT_TRUE(offer(Packet({0, 1, 2}, false)));  // no copy yet
  EXPECT_TRUE(drawn().empty());
  bridge::TheVerify()->meshes[kKey] = CharactersTrianglesTest::Copy();
  EXPECT_TRUE(offer(Packet({0, 1, 2, 0, 1, 9, 2, 1, 0}, false)));
  const std::vector<ps2gpu::GsVertex> v = drawn();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[2].y, 1.25f);
  EXPECT_EQ(v[2].rgba, 0xA5144063u);
  EXPECT_EQ(v[3].rgba, v[2].rgba);
}

// ---- the reciprocal square root check (ZO2ZORI_NATIVE_RSQRT_CHECK set) ----

// To nearest, Rsqrt(6) and Rsqrt(9) are a unit above the shader's value (the largest y with
// x * y * y <= 1); toward zero they agree. Non-positive arguments are not compared. Eight
// differences are noted, then only the count every five million arguments.
TEST(CharactersRsqrtCheck, EnvRsqrtCheckCountsTheShadersDifferences) {
  testing::OutputCapture out(1);
  EXPECT_EQ(F(native_chars::Rsqrt(6.0f)), 0x3ED105ECu);  // the VU's value all the same
  EXPECT_EQ(native_chars::Rsqrt(4.0f), 0.5f);
  EXPECT_EQ(F(native_chars::Rsqrt(9.0f)), 0x3EAAAAABu);
  native_chars::Rsqrt(0.0f);
  native_chars::Rsqrt(-6.0f);
  for (int i = 0; i < 8; ++i) native_chars::Rsqrt(6.0f);  // differences 3 to 10
  {
    bridge::RoundingMode toward_zero(FE_TOWARDZERO);
    for (int i = 12; i <= 5000000; ++i) native_chars::Rsqrt(6.0f);
  }
  std::fflush(stdout);
  const std::vector<std::string> lines = out.Lines();
  ASSERT_EQ(lines.size(), 9u) << out.Text();
  EXPECT_EQ(lines[0], "[native] rsqrt(40C00000): the VU's 3ED105EC, the shader's 3ED105EB (1 of 1)");
  EXPECT_EQ(lines[1], "[native] rsqrt(41100000): the VU's 3EAAAAAB, the shader's 3EAAAAAA (2 of 3)");
  EXPECT_EQ(lines[7], "[native] rsqrt(40C00000): the VU's 3ED105EC, the shader's 3ED105EB (8 of 9)");
  EXPECT_EQ(lines[8], "[native] rsqrt: 10 of 5000000 not the VU's");
}

}  // namespace
}  // namespace zo2zori
