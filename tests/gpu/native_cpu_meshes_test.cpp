// The CPU's generic and rw mesh evaluations against the renderer's mesh shaders on lavapipe: a
// small mesh of each family (the rw family in its three programs and their mode bits) drawn by
// the shader through DrawMeshWith, and the same mesh's CPU triangles drawn through DrawTriangles
// on another target; the two pictures are compared pixel for pixel.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <vector>

#include "gpu/vulkan_gs_renderer.h"
#include "host/gs/bridge.h"
#include "host/gs/native_generic.h"
#include "host/gs/native_rw.h"
#include "tests/gpu/renderer_kit.h"

namespace ps2gpu::testing {
namespace {

using zo2zori::gs::Vertex;

constexpr u32 kOffset = (2048 - 32) * 16;  // the window's origin 32 pixels left of and above GS 2048
constexpr u64 kKey = 1ull << 63 | 0x63C;

u32 W(float f) { return std::bit_cast<u32>(f); }
float F(u32 w) { return std::bit_cast<float>(w); }

// How many pixels of the two pictures may differ. The generic evaluation follows its written
// order of operations, which associates the viewport's products and the lights' sum otherwise
// than the shader does: a position or colour can then be one unit in the last place off, moving an
// edge pixel or a channel by 1. The rw evaluation does the shader's operations in its order, in
// the same rounding: the pictures are equal.
constexpr u64 kGenericTolerance = 24;  // of 4096 pixels
constexpr u64 kRwTolerance = 0;

class CpuMeshPictureTest : public RendererTest {
 protected:
  // The mesh (as words) drawn by the shader of `kind` with the header floats and index words, and
  // by DrawTriangles from the CPU's triangles of the packet the same header and indices make.
  // Returns the number of pixels that differ; *painted the pixels the shader painted.
  u64 Compare(u32 kind, const std::vector<u32>& mesh, std::vector<float> header, const std::vector<u32>& indices,
              u64* painted, u32* worst) {
    header[0] = static_cast<float>(kOffset), header[1] = static_cast<float>(kOffset);
    R().UploadMesh(kKey, mesh.data(), mesh.size() / 4, indices.data(), indices.size());
    GsDrawState s = TargetState(next_fbp_, 1);
    s.scissor_x1 = 63, s.scissor_y1 = 63;
    next_fbp_ += 16;
    GsRenderer::MeshCall call;
    call.kind = kind;
    call.constants = header.data();
    call.constant_count = header.size();
    call.indices = indices.data();
    call.index_count = indices.size();
    R().DrawMeshWith(s, kKey, call);
    std::vector<u32> shader, cpu;
    u32 w = 0, h = 0;
    EXPECT_TRUE(R().ReadTarget(s.fbp, s.fbw, s.psm, &shader, &w, &h));
    R().ReleaseMesh(kKey);

    std::vector<u32> packet = {(kind == 3 ? 0x400u : 0x200u) | 0x104u, static_cast<u32>(kKey),
                               static_cast<u32>(kKey >> 32), ~0u, ~0u, static_cast<u32>(header.size() / 4),
                               static_cast<u32>(indices.size())};
    for (float f : header) packet.push_back(W(f));
    packet.insert(packet.end(), indices.begin(), indices.end());
    zo2zori::bridge::TheVerify()->meshes[kKey] = mesh;
    std::vector<Vertex> out;
    const u32 count = static_cast<u32>(packet.size());
    if (kind == 3) {
      zo2zori::generic_native::GenericTriangles(packet.data(), count, kOffset, kOffset, &out);
    } else {
      zo2zori::rw_native::RwTriangles(packet.data(), count, kOffset, kOffset, &out);
    }
    zo2zori::bridge::TheVerify()->meshes.erase(kKey);
    std::vector<GsVertex> triangles;
    for (const Vertex& v : out) {
      GsVertex g;
      g.x = v.x, g.y = v.y, g.z = v.z;
      g.rgba = v.r | v.g << 8 | v.b << 16 | static_cast<u32>(v.a) << 24;
      g.s = v.s, g.t = v.t, g.q = v.q, g.fog = v.fog;
      triangles.push_back(g);
    }
    GsDrawState other = s;
    other.fbp = s.fbp + 8;
    if (!triangles.empty()) R().DrawTriangles(other, triangles.data(), triangles.size());
    EXPECT_TRUE(R().ReadTarget(other.fbp, other.fbw, other.psm, &cpu, &w, &h));
    *painted = 0;
    for (u32 p : shader) *painted += p != 0 ? 1 : 0;
    const PixelDiff diff = ComparePixels(shader, cpu);
    *worst = diff.worst;
    std::printf("[ mesh ] kind %u mode 0x%03X: %llu pixels painted, %llu differ (worst channel %u)\n", kind,
                std::bit_cast<u32>(header[2]), static_cast<unsigned long long>(*painted),
                static_cast<unsigned long long>(diff.mismatched), diff.worst);
    return diff.mismatched;
  }
  u32 next_fbp_ = 0;
};

// ---- generic ----

TEST_F(CpuMeshPictureTest, GenericMeshesPaintWhatTheirCpuTrianglesPaint) {
  std::mt19937 rng(63);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), byte(0.0f, 255.0f);
  std::vector<u32> mesh;
  for (int v = 0; v < 48; ++v) {
    for (float f : {unit(rng), unit(rng), unit(rng), 0.4f + 0.1f * unit(rng),  // position, screen-space q
                    unit(rng), unit(rng), unit(rng), byte(rng),             // normal, fog
                    unit(rng), unit(rng), 0.0f, 0.0f,                       // texture
                    byte(rng), byte(rng), byte(rng), byte(rng)}) {          // colour
      mesh.push_back(W(f));
    }
  }
  std::vector<u32> indices;
  for (u32 t = 0; t < 40; ++t) indices.insert(indices.end(), {t, t + 3, t + 7});
  for (u32 flags : {0x0u, 0x1u | 0x2u | 0x4u, 0x1u | 0x10u}) {
    SCOPED_TRACE(flags);
    std::vector<float> h(64, 0.0f);
    h[2] = F(flags);
    const float m[16] = {12.1f, 0.3f, 0.01f, 0.02f, -0.2f, 11.7f, 0.03f, 0.01f, 0.1f, 0.2f, 1.1f, 0.5f, 0.5f, 0.4f, 7.0f, 2.5f};
    for (int i = 0; i < 16; ++i) h[4 + i] = m[i];
    const float rest[] = {16.3f * 5, 15.9f * 5, kOffset + 32 * 16, kOffset + 32 * 16,  // viewport
                          1000.5f, 2000.25f, 30.7f, 40.1f,                          // depth and fog
                          0.6f, 0.0f, 0.8f, 0, 0, 1, 0, 0, -0.6f, 0.0f, 0.8f, 0,      // lights
                          40.5f, 30.2f, 20.1f, 0, 10.5f, 60.2f, 5.1f, 0, 7.7f, 8.8f, 9.9f, 0,
                          20.3f, 21.7f, 22.9f, 0.97f,  // ambient, lit alpha scale
                          1.01f, 0.99f, 1.02f, 1.0f,   // colour scale; alpha 1 (see below)
                          2.5f, 3.5f, 0.125f, 0.25f};  // texture transform
    for (size_t i = 0; i < std::size(rest); ++i) h[20 + i] = rest[i];
    u64 painted = 0;
    u32 worst = 0;
    const u64 differ = Compare(3, mesh, h, indices, &painted, &worst);
    EXPECT_GT(painted, 400u);
    EXPECT_LE(differ, kGenericTolerance) << "worst channel difference " << worst;
  }
}

// ---- rw ----

constexpr u32 kRwRecords = 64;
constexpr u32 kRwRows = 17088 / 16;  // a whole large block: the skinned meshes' palette rows

// Rw records: position floats with the fog word (bit 15 ends no strip triangle on every seventh),
// texture integers in 1/4096 (floats for the instanced meshes), or the skinned meshes' weights on
// odd records; colour words (strips) or normal floats; then, from quad 3 x kRwRecords, the strips'
// specular normals as integers with the specular scale in the fourth.
std::vector<u32> RwWords(std::mt19937& rng, u32 program) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), tex(0.0f, 1.0f);
  std::uniform_int_distribution<u32> byte(0, 255), fixed(0, 8192), weight(0, 65535);
  std::uniform_int_distribution<i32> normal(-4096, 4096);
  std::vector<u32> w;
  for (u32 v = 0; v < kRwRecords; ++v) {
    for (int i = 0; i < 3; ++i) w.push_back(W(0.9f * unit(rng)));
    w.push_back(byte(rng) << 4 | (v % 7 == 3 ? 0x8000u : 0u));
    if (program == 0x100) {
      w.insert(w.end(), {W(tex(rng)), W(tex(rng)), 0, 0});
    } else if (program == 0 && v % 2 == 1) {
      for (int l = 0; l < 4; ++l) w.push_back(weight(rng));
    } else {
      for (int l = 0; l < 4; ++l) w.push_back(fixed(rng));
    }
    if (program == 0x200) {
      for (int l = 0; l < 4; ++l) w.push_back(byte(rng) | 0x300u);
    } else {
      for (float f : {unit(rng), unit(rng), unit(rng), 0.5f}) w.push_back(W(f));
    }
  }
  for (u32 q = 0; q < kRwRecords; ++q) {
    for (int l = 0; l < 4; ++l) w.push_back(static_cast<u32>(q % 4 == 3 ? 200 + normal(rng) / 64 : normal(rng)));
  }
  return w;
}

// An rw header for the mode word: the clip transform onto the 64 x 64 window (w = z + 4, x and y
// within about 22 pixels of the middle), screen
// offsets, fog, culling and judgement factors, the specular light, the instanced light, the
// skinned meshes' shading, colour ranges, reflection columns and second projection, and the
// palette of near-identity matrices from row 23.
std::vector<float> RwRows(std::mt19937& rng, u32 mode) {
  std::uniform_real_distribution<float> jitter(-0.01f, 0.01f), unit(-1.0f, 1.0f);
  std::vector<float> h(4 * kRwRows, 0.0f);
  const auto set = [&](int r, float x, float y, float z, float w) {
    h[4 * r] = x, h[4 * r + 1] = y, h[4 * r + 2] = z, h[4 * r + 3] = w;
  };
  const u32 program = mode & 0x300;
  // The instanced meshes' wide positions are multiplied by 1024.
  const float scale = program == 0x100 && (mode & 1) ? 1.0f / 1024 : 1.0f;
  set(0, 0, 0, F(mode), F(3 * kRwRecords));
  set(1, 94.5f * scale + jitter(rng), 0.1f * scale, 0, 0);
  set(2, 0.2f * scale, 87.5f * scale + jitter(rng), 0, 0);
  set(3, 0.01f * scale, 0.02f * scale, 1e5f, 1.0f);
  set(4, 0.001f * scale, 0.002f * scale, 3.6e6f, 4.0f + jitter(rng));
  set(5, 2048.0f + jitter(rng), 2048.0f + jitter(rng), 9e5f, 0.0f);
  set(6, 2048.0f + jitter(rng), 2048.0f + jitter(rng), 5e5f, 60.0f + jitter(rng));
  set(7, 0.3f + jitter(rng), 0.5f, -0.8f, 2.0f + jitter(rng));
  if (program == 0x100 && (mode & 2) == 0) {
    const u32 colour[4] = {0x40, 0x80, 0xC0, 0x7F};
    for (int l = 0; l < 4; ++l) h[28 + l] = F(colour[l]);
  }
  set(8, 60.0f + jitter(rng), 0.057f + jitter(rng) / 4, 0.0f, 0.0f);
  set(9, 0.0f, 0.057f + jitter(rng) / 4, 0.5f, 0.0f);
  set(10, 0.3f, -0.6f + jitter(rng), 0.7f, program == 0 ? 0.05f : 8.0f);
  set(11, 0.9f + jitter(rng), 0.1f, 0.2f, 0.3f);
  set(12, program == 0x200 ? 3.0f : 0.1f, 0.9f + jitter(rng), 0.3f, -0.4f);
  set(13, 0.2f, 0.3f, 0.8f + jitter(rng), program == 0x200 ? 0.01f : 2.5f);
  set(14, F(0x7FE0), -7457472512.0f, 20.0f, 10.0f);  // culling word; cs to the 8th power
  if (program == 0) set(14, 20.0f, 30.0f + jitter(rng), 40.0f, 10.0f);
  set(15, 250.0f, 180.0f, 90.0f, 120.0f + jitter(rng));
  const u32 reflection[4] = {0x90, 0xA0, 0xB0, 0x60};
  for (int l = 0; l < 4; ++l) h[64 + l] = F(reflection[l]);
  set(17, 1.01f, 0, 0, 0);
  set(18, 0.99f, 0, 0, 0);
  set(19, 94.5f, 0.1f, 0, 0);
  set(20, 0.2f, 87.5f, 0, 0);
  set(21, 0, 0, 0, 1.0f + jitter(rng));
  set(22, 0, 0, 0, 4.0f);
  for (u32 r = 23; r < kRwRows; ++r) {
    const u32 k = (r - 23) % 4;
    set(static_cast<int>(r), (k == 0 ? 1.0f : 0.0f) + 0.1f * unit(rng), (k == 1 ? 1.0f : 0.0f) + 0.1f * unit(rng),
        (k == 2 ? 1.0f : 0.0f) + 0.1f * unit(rng), k == 3 ? 1.0f : 0.0f);
  }
  return h;
}

TEST_F(CpuMeshPictureTest, RwMeshesPaintWhatTheirCpuTrianglesPaintInEveryProgram) {
  std::mt19937 rng(1963);
  // Strips: culling, judgement, specular alpha and fog, alpha 0; instanced: plain, wide, lit;
  // skinned: shading, two-bone blend with the second projection, reflection map.
  for (u32 mode : {0x200u, 0x203u, 0x214u, 0x208u, 0x100u, 0x101u, 0x102u, 0x000u, 0x006u, 0x001u}) {
    SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << mode);
    const u32 program = mode & 0x300;
    const std::vector<u32> mesh = RwWords(rng, program);
    const std::vector<float> header = RwRows(rng, mode);
    std::vector<u32> indices;
    if (program == 0x200) {
      for (u32 i = 0; i < 3 * (kRwRecords - 2); ++i) indices.push_back(i);
    } else {
      for (u32 t = 0; t + 2 < kRwRecords; ++t) indices.insert(indices.end(), {t, t + 1, t + 2});
    }
    u64 painted = 0;
    u32 worst = 0;
    const u64 differ = Compare(2, mesh, header, indices, &painted, &worst);
    EXPECT_GT(painted, 40u);
    EXPECT_LE(differ, kRwTolerance) << "worst channel difference " << worst;
  }
}

}  // namespace
}  // namespace ps2gpu::testing
