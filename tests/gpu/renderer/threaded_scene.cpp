// The threaded renderer's comparison scene (threaded_scene.h).
#include "tests/gpu/renderer/threaded_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps2gpu::testing {

// Plays one fixed sequence of uploads, draws and write-backs into the renderer it is given, then
// reads back what is left for comparison. The inputs come from loop counters alone, so two runs
// issue identical calls and a difference comes from the renderers. Write-backs precede the memory
// read, so drawn pixels and depth reach the memory that is compared.
GsVertex SceneVertex(float x, float y, u32 rgba, u32 z) {
  GsVertex v;
  v.x = x;
  v.y = y;
  v.z = z;
  v.rgba = rgba;
  v.q = 1;
  v.fog = 255;
  return v;
}

SceneResult ThreadedScene(GsRenderer& r) {
  GsDrawState state;
  state.fbp = 0;
  state.fbw = 2;
  state.width = 128;
  state.height = 64;
  state.scissor_x1 = 127;
  state.scissor_y1 = 63;
  std::vector<u32> pixels(128 * 64);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<u32>(i * 2654435761u >> 8);
  r.UploadTarget(0, 2, 0, pixels.data(), 128, 64);
  std::vector<u8> blocks(32 * 256);
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<u8>(i * 13 + 1);
  r.MemoryWrite(1000, 1032, blocks.data());
  GsDrawState depth = state;
  depth.depth_test = 1;
  depth.zbp = 40;
  depth.ztst = 2;
  for (int i = 0; i < 900; ++i) {
    // Five plain draws, then two depth-tested ones: i = 0 to 4 take state, 5 and 6 take depth.
    GsDrawState& s = (i % 7 < 5) ? state : depth;
    const float x = static_cast<float>((i * 5) % 120), y = static_cast<float>((i * 3) % 56);
    const u32 rgba = 0x80000000u | static_cast<u32>(i * 0x010203), z = 0x1000u + static_cast<u32>(i);
    const GsVertex tri[3] = {SceneVertex(x, y, rgba, z), SceneVertex(x + 4, y, rgba, z),
                             SceneVertex(x, y + 4, rgba, z)};
    // s refers to state, so a toggle also reaches this draw; depth was copied earlier and keeps
    // its mask.
    if (i % 50 == 0) state.fbmsk ^= 0x0000FF00u;
    r.DrawTriangles(s, tri, 3);
    if (i % 300 == 299) r.Kick();
  }
  r.TargetToMemory(0, 2, 0, 128, 64, 0, 0);
  r.DepthToMemory(40, 128, 64, 2, 0, 128, 64, 0, 0);
  r.Kick();
  SceneResult out;
  EXPECT_TRUE(r.ReadTargetFull(0, 2, 0, &out.target, &out.width, &out.height));
  out.memory.resize(kGsBlocks * kGsBlockBytes);
  r.MemoryRead(0, kGsBlocks, out.memory.data());
  EXPECT_TRUE(r.ReadDepth(40, 128, 64, &out.depth));
  return out;
}

void ExpectSameScene(const SceneResult& direct, const SceneResult& threaded) {
  EXPECT_EQ(direct.width, threaded.width);
  EXPECT_EQ(direct.height, threaded.height);
  EXPECT_FALSE(direct.target.empty());
  EXPECT_TRUE(direct.target == threaded.target);
  EXPECT_TRUE(direct.memory == threaded.memory);
  // Two empty buffers would compare equal, hence the separate check.
  EXPECT_FALSE(direct.depth.empty());
  EXPECT_TRUE(direct.depth == threaded.depth);
}

}  // namespace ps2gpu::testing
