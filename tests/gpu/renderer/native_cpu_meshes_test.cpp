// The CPU's generic and rw mesh evaluations against the renderer's mesh shaders on lavapipe: a
// small mesh of each family (the rw family in its three programs and their mode bits) drawn by
// the shader through DrawMeshWith, and the same mesh's CPU triangles drawn through DrawTriangles
// on another target; the two pictures are compared pixel for pixel.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "host/bridge/bridge.h"
#include "host/bridge/native_generic.h"
#include "host/bridge/native_rw.h"
#include "tests/gpu/renderer/cpu_mesh_kit.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/gpu/renderer/rw_mesh_kit.h"

namespace ps2gpu::testing {
namespace {

using zo2zori::gs::Vertex;

constexpr u32 kOffset = (2048 - 32) * 16;  // the window's origin 32 pixels left of and above GS 2048
constexpr u64 kKey = 1ull << 63 | 0x63C;

u32 W(float f) { return std::bit_cast<u32>(f); }
float F(u32 w) { return std::bit_cast<float>(w); }

// How far the two pictures may differ. The colours reach the rasteriser by two roads (the mesh
// shader's exactly rounded byte / 255, the vertex attribute's conversion of DrawTriangles), so a
// pixel whose shaded colour lies at a rounding boundary can come out one unit apart in a channel:
// a few such pixels are allowed (seen: 1 of 4096). The generic evaluation besides follows its
// written order of operations, which associates the viewport's products and the lights' sum
// otherwise than the shader does: a position can then be one unit in the last place off, which
// can move an edge pixel (seen: none).
constexpr u64 kRoundingPixels = 8;    // of 4096, each at most 1 apart in a channel (rw)
constexpr u64 kGenericPixels = 24;    // of 4096, by any amount (generic)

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
    const std::vector<GsVertex> triangles = AsRendererVertices(out);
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
    const float m[16] = {12.1f, 0.3f, 0.01f, 0.02f, -0.2f, 11.7f, 0.03f, 0.01f,
                         0.1f,  0.2f, 1.1f,  0.5f,  0.5f,  0.4f,  7.0f,  2.5f};
    for (int i = 0; i < 16; ++i) h[4 + i] = m[i];
    const float rest[] = {16.3f * 5, 15.9f * 5, kOffset + 32 * 16, kOffset + 32 * 16,  // viewport
                          1000.5f, 2000.25f, 30.7f, 40.1f,                          // depth and fog
                          0.6f, 0.0f, 0.8f, 0, 0, 1, 0, 0, -0.6f, 0.0f, 0.8f, 0,      // lights
                          40.5f, 30.2f, 20.1f, 0, 10.5f, 60.2f, 5.1f, 0, 7.7f, 8.8f, 9.9f, 0,
                          20.3f, 21.7f, 22.9f, 0.97f,  // ambient, lit alpha scale
                          1.01f, 0.99f, 1.02f, 0.9f,   // colour scale
                          2.5f, 3.5f, 0.125f, 0.25f};  // texture transform
    for (size_t i = 0; i < std::size(rest); ++i) h[20 + i] = rest[i];
    u64 painted = 0;
    u32 worst = 0;
    const u64 differ = Compare(3, mesh, h, indices, &painted, &worst);
    EXPECT_GT(painted, 400u);
    EXPECT_LE(differ, kGenericPixels) << "worst channel difference " << worst;
  }
}

// ---- rw ----

TEST_F(CpuMeshPictureTest, RwMeshesPaintWhatTheirCpuTrianglesPaintInEveryProgram) {
  std::mt19937 rng(1963);
  const std::vector<u32> words = RwMesh(rng);
  // The instanced meshes read their texture coordinates as floats.
  std::vector<u32> float_uv = words;
  for (u32 v = 0; v < kRwVertices; ++v) float_uv[12 * v + 4] = W(v / 64.0f), float_uv[12 * v + 5] = W(1 - v / 128.0f);
  // Strips: culling, judgement, specular alpha and fog, alpha 0; instanced: plain, wide, lit;
  // skinned: shading, two-bone blend with the second projection, reflection map. Positions
  // spread to about 22 pixels around the window's middle (the wide ones' 1024 taken out).
  for (u32 mode : {0x200u, 0x203u, 0x214u, 0x208u, 0x100u, 0x101u, 0x102u, 0x000u, 0x006u, 0x001u}) {
    SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << mode);
    const u32 program = mode & 0x300;
    const std::vector<float> header = RwHeader(rng, mode, mode == 0x101 ? 3.5f / 1024 : 3.5f);
    std::vector<u32> indices;
    if (program == 0x200) {
      for (u32 i = 0; i < 3 * (kRwVertices - 2); ++i) indices.push_back(i);
    } else {
      for (u32 t = 0; t + 2 < kRwVertices; ++t) indices.insert(indices.end(), {t, t + 1, t + 2});
    }
    u64 painted = 0;
    u32 worst = 0;
    const u64 differ = Compare(2, program == 0x100 ? float_uv : words, header, indices, &painted, &worst);
    EXPECT_GT(painted, 40u);
    EXPECT_LE(differ, kRoundingPixels);
    EXPECT_LE(worst, 1u);
  }
}

}  // namespace
}  // namespace ps2gpu::testing
