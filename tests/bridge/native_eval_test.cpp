// The CPU's evaluation of fixed-layout native meshes, checked on a small mesh whose vertices are
// worked out by hand (identity screen and clip matrices but for a depth scale, one point light):
// the kept vertices in place of vertices 0 and 1, the clip-drop rule (dropped only when all three
// vertices lie outside the same plane), indices beyond the copy skipped, the subset list, and a
// release keeping the other family's copies. Then the shader's reciprocal square root against a
// long double start refined with exact integer arithmetic, over a million random arguments.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "host/bridge/bridge.h"
#include "host/bridge/native_eval.h"

namespace zo2zori {
namespace {

u32 F(float f) { return std::bit_cast<u32>(f); }

// The header of the hand-computed mesh; the packet carries the mesh's 7 vertices and 15 indices.
std::vector<u32> Packet(u32 flags, u64 key) {
  std::vector<u32> w(201, 0);
  w[0] = flags, w[1] = static_cast<u32>(key), w[2] = static_cast<u32>(key >> 32), w[3] = w[4] = ~0u;
  const auto set = [&w](int k, float f) { w[k] = F(f); };
  set(5, 1), set(6, 1), set(7, 1);                          // ambient scale
  set(9, 1), set(10, 1), set(11, 1), set(12, 2);            // colour scale
  set(17, 1), set(22, 1), set(27, 65536), set(32, 1);       // screen matrix
  set(33, 1), set(38, 1), set(48, 1);                       // clip matrix (z not clipped)
  set(65, 1), set(70, 1);                                   // texture transform
  set(101, 1.5f), set(102, 0.5f);                           // fog
  set(105, 2);                                              // attenuation scale
  set(109, 64), set(110, 32), set(115, 1);                  // diffuse and light colours
  set(117, 0.5f), set(121, 0.25f), set(125, 4.5f);          // point light
  const u32 kept[2][12] = {
      {F(0.25f), F(0.5f), F(1), 0, 0x101, 2, 3, 4, 0xABCD0000u | 160, 320, 0xF0000000u | 0x123456u << 4, 0x56 << 4},
      {F(1), F(2), F(3), 0, 9, 8, 7, 6, 16 * 30, 16 * 40, 5 << 4, 1 << 4}};
  for (int i = 0; i < 12; ++i) w[129 + i] = kept[0][i], w[141 + i] = kept[1][i];
  if (flags & 1) {
    const float vertices[7][16] = {
        {},
        {},
        {0.5f, 0.25f, 0.5f, 0, 0, 0, 1, 0, 10, 10, 100, 64, 0.75f, 0.125f, 2, 0},
        {2, 0, 0},      // outside x <= w
        {3, 0.5f, 0},   // outside x <= w
        {2.5f, -0.5f},  // outside x <= w
        {0, 2, 0},      // outside y <= w only
    };
    const u32 indices[] = {0, 1, 2, 3, 4, 5, 3, 4, 6, 2, 3, 4, 2, 3, 9, 0, 1};
    w.push_back(28), w.push_back(std::size(indices));
    for (const auto& v : vertices)
      for (float f : v) w.push_back(F(f));
    for (u32 i : indices) w.push_back(i);
  }
  return w;
}

void ExpectVertex(const gs::Vertex& v, float x, float y, u32 z, u32 rgba, float s, float t, float q, u8 fog) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(u32{v.r} | u32{v.g} << 8 | u32{v.b} << 16 | u32{v.a} << 24, rgba);
  EXPECT_EQ(v.s, s);
  EXPECT_EQ(v.t, t);
  EXPECT_EQ(v.q, q);
  EXPECT_EQ(v.fog, fog);
}

class MeshTrianglesTest : public ::testing::Test {
 protected:
  void SetUp() override { bridge::TheVerify()->meshes.clear(); }
  void TearDown() override { bridge::TheVerify()->meshes.clear(); }
  std::vector<gs::Vertex> Run(const std::vector<u32>& words, bool* found) {
    std::vector<gs::Vertex> out(5);  // emptied first
    bridge::MeshTriangles(words.data(), static_cast<u32>(words.size()), 32, 0, &out, found);
    return out;
  }
};

TEST_F(MeshTrianglesTest, HandComputedMesh) {
  bool found = false;
  const std::vector<gs::Vertex> out = Run(Packet(1, 7), &found);
  EXPECT_TRUE(found);
  // Triangles 0-1-2, 3-4-6 (outside two different planes) and 2-3-4 (two outside); 3-4-5 lies
  // wholly outside x <= w, 2-3-9 names a vertex beyond the copy, 0-1 is no whole triple.
  ASSERT_EQ(out.size(), 9u);
  ExpectVertex(out[0], 8, 20, 0x123456, 0x04030201, 0.25f, 0.5f, 1, 0x56);
  ExpectVertex(out[1], 28, 40, 5, 0x06070809, 1, 2, 3, 1);
  // Vertex 2: L = (0, 0, 4), rsq 1/4, attenuation min(1, 2/4), diffuse 1;
  // r = 64 * 0.5 + 10, g = 0.5 * 32 + 10, b = min(128, 0.5 * 100 + 100), a = min(128, 64) * 2.
  // x = (8 - 32) / 16; fog = (1.5 - 1) * 0.5 * 255 = 63.75 -> 63.
  const float x2 = (8.0f - 32.0f) / 16.0f;
  ExpectVertex(out[2], x2, 0.25f, 32768, 42 | 26 << 8 | 128u << 16 | 128u << 24, 0.75f, 0.125f, 2, 63);
  EXPECT_EQ(out[3].x, 0.0f);  // vertex 3: (32 - 32) / 16
  EXPECT_EQ(out[4].x, 1.0f);
  EXPECT_EQ(out[5].y, 2.0f);
  EXPECT_EQ(out[6].x, x2);
  EXPECT_EQ(out[7].x, 0.0f);
  EXPECT_EQ(out[8].x, 1.0f);
}

TEST_F(MeshTrianglesTest, SubsetListAndStoreCopy) {
  bool found = true;
  // Without a copy in the store: nothing, not found.
  std::vector<u32> list = Packet(0x008, 7);
  for (u32 w : {3u, 2u, 3u, 4u}) list.push_back(w);
  EXPECT_TRUE(Run(list, &found).empty());
  EXPECT_FALSE(found);
  // The packet with data leaves its copy; a later packet without data draws its subset list.
  Run(Packet(1, 7), &found);
  const std::vector<gs::Vertex> out = Run(list, &found);
  EXPECT_TRUE(found);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].z, 32768u);
  // A list running past the packet is ignored: the copy's own indices are drawn.
  list.pop_back();
  EXPECT_EQ(Run(list, &found).size(), 9u);
}

TEST_F(MeshTrianglesTest, ReleaseDropsOnlyTheFixedFamily) {
  auto& store = bridge::TheVerify()->meshes;
  store[1ull << 63 | 4] = {1, 2, 3, 4};
  store[9] = {0, 0};
  bool found = false;
  Run(Packet(0x001 | 0x002, 7), &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(store.count(9), 0u);
  EXPECT_EQ(store.count(1ull << 63 | 4), 1u);
  EXPECT_EQ(store.count(7), 1u);
}

// x * y * y <= 1, exactly: x = mx 2^ex and y = my 2^ey with 24-bit integer mantissas.
bool AtMostOne(float x, float y) {
  int ex, ey;
  const u64 mx = static_cast<u64>(std::ldexp(std::frexp(x, &ex), 24));
  const u64 my = static_cast<u64>(std::ldexp(std::frexp(y, &ey), 24));
  const unsigned __int128 p = static_cast<unsigned __int128>(mx) * my * my;
  const int e = ex - 24 + 2 * (ey - 24);  // x y^2 = p 2^e
  if (e >= 0) return false;               // p >= 1
  if (-e >= 127) return true;             // p < 2^72
  return p <= static_cast<unsigned __int128>(1) << -e;
}

TEST(ShaderRsqrt, LargestFloatWithProductAtMostOne) {
  std::mt19937 random(20261227);
  std::uniform_int_distribution<u32> bits(1, 0x7F7FFFFFu);  // every positive finite float
  for (int i = 0; i < 1000000; ++i) {
    const float x = std::bit_cast<float>(bits(random));
    float want = static_cast<float>(1.0L / std::sqrt(static_cast<long double>(x)));
    while (!AtMostOne(x, want)) want = std::bit_cast<float>(std::bit_cast<u32>(want) - 1);
    while (AtMostOne(x, std::bit_cast<float>(std::bit_cast<u32>(want) + 1))) {
      want = std::bit_cast<float>(std::bit_cast<u32>(want) + 1);
    }
    const bool newton = (i & 1) != 0;
    ASSERT_EQ(std::bit_cast<u32>(bridge::ShaderRsqrt(x, newton)), std::bit_cast<u32>(want))
        << "x " << std::hex << std::bit_cast<u32>(x) << (newton ? " with" : " without") << " the Newton step";
  }
}

}  // namespace
}  // namespace zo2zori
