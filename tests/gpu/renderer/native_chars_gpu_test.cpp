// The characters' CPU evaluation against the renderer's characters mesh shader on lavapipe (with
// the validation layer): one mesh, rigid and skinned, drawn once with DrawMeshWith (kind 1) and
// once as the CPU's triangles (CharactersTriangles from the store's copy) through DrawTriangles;
// the two pictures, with fog on, must be equal pixel for pixel.
//
// The tolerance is none. The shader uses the shader's reciprocal square root (the largest y with
// x * y * y <= 1) where the CPU uses the VU's (1 / sqrt in double precision rounded toward zero);
// the two differ only where 1 / sqrt(x) lies within a double's rounding above a float, which none of
// this mesh's arguments do, so every vertex is the same bit for bit and so is every pixel.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "host/bridge/bridge.h"
#include "host/bridge/native_chars.h"
#include "tests/gpu/renderer/cpu_mesh_kit.h"
#include "tests/gpu/renderer/renderer_kit.h"

namespace ps2gpu::testing {
namespace {

constexpr u32 kJoints = 16;
constexpr u32 kVectors = 44 + 4 * kJoints;
constexpr u32 kBase = 0x180;                 // the VU address of the first joint row
constexpr u32 kOffset = (2048 - 32) * 16;    // the GS window offset: window 2016 is pixel 0
constexpr u32 kVertices = 90;
constexpr u64 kKey = 1ull << 63 | 0x63;

u32 Bits(float f) { return std::bit_cast<u32>(f); }

// The header (kVectors vectors) as words: a projection onto the 64 x 64 target, fog, a
// directional and two point lights with their colours, the texture transform, misc, two kept
// vertices, and kJoints joint matrices near the identity.
std::vector<u32> Header(std::mt19937& rng, bool skinned) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), colour(0.0f, 50.0f);
  std::vector<u32> h(4 * kVectors, 0);
  const auto set = [&](u32 v, float x, float y, float z, float w) {
    h[4 * v] = Bits(x), h[4 * v + 1] = Bits(y), h[4 * v + 2] = Bits(z), h[4 * v + 3] = Bits(w);
  };
  // Vector, then its lanes: the projection (w = z + 4), fog, the lights' directions and places,
  // their attenuation scales, the colour scale and the texture transform.
  const float constants[][5] = {
      {1, 26.5f, 0.15f, 0, 0},     {2, 0.25f, 24.5f, 0, 0},     {3, 2047.5f, 2048.5f, 9.2e6f, 1},
      {4, 8190, 8194, 3.5e7f, 4},  {9, 1.01f, 0.99f, 1.02f, 1}, {10, 5.1f, 0.33f, 0, 0},
      {11, 0.35f, 1.2f, -0.7f, 0}, {12, -0.45f, 0.5f, 1.2f, 0}, {13, 0.75f, -1.6f, 1.0f, 0},
      {14, 0, 0.8f, 1.7f, 0},      {22, 1.02f, 0.12f, 0, 0},    {23, 0.04f, 0.95f, 0, 0},
      {24, 0.1f, 0.3f, 0, 0}};
  for (const auto& c : constants) set(static_cast<u32>(c[0]), c[1], c[2], c[3], c[4]);
  for (u32 v = 15; v <= 21; ++v) set(v, colour(rng), colour(rng), colour(rng), 0);
  set(25, static_cast<float>(kOffset), static_cast<float>(kOffset), 0, 0);
  h[4 * 25 + 2] = kBase | (skinned ? 0x10000u : 0u);
  h[4 * 25 + 3] = 0x1A5;
  const u32 kept[2][12] = {
      // clang-format off
      {Bits(0.25f), Bits(0.5f), Bits(1.0f), 0, 10, 20, 30, 40, kOffset + 3 * 16 + 5, kOffset + 60 * 16, 0x123450,
       0x7F0},
      {Bits(1.25f), Bits(0.5f), Bits(1.0f), 0, 200, 100, 50, 0x33, kOffset + 40 * 16, kOffset + 2 * 16 + 8, 0xABCDE0,
       0x10}};
      // clang-format on
  std::memcpy(&h[4 * 26], kept, sizeof kept);
  // Joint matrices: near the identity, a small translation in the last row.
  for (u32 j = 0; j < kJoints; ++j) {
    for (u32 r = 0; r < 4; ++r) {
      for (u32 l = 0; l < 4; ++l) {
        const float diagonal = r == l ? (r == 3 ? 1.0f : 0.9f) : 0.0f;
        const float spread = l == 3 ? (r == 3 ? 0.0f : 0.01f) : (r == 3 ? 0.2f : 0.1f);
        h[4 * (44 + 4 * j + r) + l] = Bits(diagonal + spread * unit(rng));
      }
    }
  }
  return h;
}

// The mesh: kVertices records of five quadwords (position, normal, texture, joint addresses,
// weights summing to about 1).
std::vector<u32> Mesh(std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), tex(0.0f, 1.0f), weight(0.0f, 1.0f);
  std::uniform_int_distribution<u32> joint(0, kJoints - 1);
  std::vector<u32> m;
  for (u32 v = 0; v < kVertices; ++v) {
    for (float f : {0.7f * unit(rng), 0.7f * unit(rng), 0.7f * unit(rng), 1.0f}) m.push_back(Bits(f));
    for (float f : {unit(rng), unit(rng), unit(rng), 0.0f}) m.push_back(Bits(f));
    for (float f : {tex(rng), tex(rng), 1.0f, 0.0f}) m.push_back(Bits(f));
    for (int k = 0; k < 4; ++k) m.push_back(kBase + 4 * joint(rng));
    float w[4] = {weight(rng), weight(rng), weight(rng), weight(rng)};
    const float sum = w[0] + w[1] + w[2] + w[3];
    for (float x : w) m.push_back(Bits(x / sum));
  }
  return m;
}

class NativeCharsGpuTest : public RendererTest {
 protected:
  void TearDown() override {
    zo2zori::bridge::TheVerify()->meshes.clear();
    RendererTest::TearDown();
  }
};

TEST_F(NativeCharsGpuTest, TheCpuTrianglesPaintWhatTheShaderPaints) {
  ASSERT_TRUE(R().DrawsMeshes());
  std::mt19937 rng(63);
  const std::vector<u32> mesh = Mesh(rng);
  // Every vertex once (a strip-like list), and triangles through the kept vertices.
  std::vector<u32> indices = {0, 1, 2, 1, 0, 3};
  for (u32 i = 2; i + 2 < kVertices; ++i) indices.insert(indices.end(), {i, i + 1, i + 2});
  R().UploadMesh(kKey, mesh.data(), mesh.size() / 4, nullptr, 0);
  zo2zori::bridge::TheVerify()->meshes[kKey] = mesh;

  u32 fbp = 0;
  for (bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skinned" : "rigid");
    const std::vector<u32> header = Header(rng, skinned);
    GsDrawState s = TargetState(fbp, 1);
    s.scissor_x1 = 63, s.scissor_y1 = 63;
    s.fog = 1, s.fogcol = 0x204060;
    fbp += 16;
    std::vector<float> constants(header.size());
    std::memcpy(constants.data(), header.data(), 4 * header.size());
    GsRenderer::MeshCall call;
    call.kind = 1;
    call.constants = constants.data();
    call.constant_count = constants.size();
    call.indices = indices.data();
    call.index_count = indices.size();
    R().DrawMeshWith(s, kKey, call);

    // The packet the bridge would be offered: flags, key, PRIM, N, M, the header, the indices.
    std::vector<u32> packet = {0x104, static_cast<u32>(kKey), static_cast<u32>(kKey >> 32), ~0u, ~0u, kVectors,
                               static_cast<u32>(indices.size())};
    packet.insert(packet.end(), header.begin(), header.end());
    packet.insert(packet.end(), indices.begin(), indices.end());
    std::vector<zo2zori::gs::Vertex> cpu;
    zo2zori::bridge::CharactersTriangles(packet.data(), packet.size(), kOffset, kOffset, &cpu);
    ASSERT_EQ(cpu.size(), indices.size());
    const std::vector<GsVertex> triangles = AsRendererVertices(cpu);
    GsDrawState other = s;
    other.fbp = s.fbp + 8;
    R().DrawTriangles(other, triangles.data(), triangles.size());

    std::vector<u32> shader_picture, cpu_picture;
    u32 w = 0, h = 0;
    ASSERT_TRUE(R().ReadTarget(s.fbp, s.fbw, s.psm, &shader_picture, &w, &h));
    ASSERT_TRUE(R().ReadTarget(other.fbp, other.fbw, other.psm, &cpu_picture, &w, &h));
    u64 painted = 0;
    for (u32 p : shader_picture) painted += p != 0 ? 1 : 0;
    EXPECT_GT(painted, 200u);
    const PixelDiff diff = ComparePixels(cpu_picture, shader_picture);
    EXPECT_EQ(diff.mismatched, 0u) << "worst " << diff.worst << " first at " << diff.first;
  }
}

}  // namespace
}  // namespace ps2gpu::testing
