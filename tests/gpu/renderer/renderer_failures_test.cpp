// The renderer's failure paths forced on a working driver through the GPU layer's fault switch
// (gpu/device/fault_switch.h): targets and depth buffers that cannot be made, a deferred pass
// without a secondary command buffer, MSAA whose expansion cannot be made, mesh memory and mesh
// descriptor sets run out. Each prints its text (or none, where a failure falls back quietly),
// drops only what needed the missing object, and the renderer draws again once the fault is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gpu/device/fault_switch.h"
#include "gpu/device/gpu.h"
#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::CommandLog;
using testing::Counters;
using testing::GpuTest;
using testing::MakeRenderer;
using testing::ScopedEnv;
using testing::SpriteVertices;
using testing::TargetState;
using zo2zori::testing::OutputCapture;

constexpr u32 kColour = 0x80336699u;

// A 32 x 32 sprite of kColour into the 128-pixel-wide target at fbp, flushed.
void DrawSprite(VulkanGsRenderer& r, u32 fbp, bool depth = false) {
  GsDrawState s = TargetState(fbp, 2);
  s.sprite = 1;
  if (depth) s.depth_test = 1, s.zbp = 0x100, s.ztst = 1;
  const std::vector<GsVertex> v = SpriteVertices(8, 8, 40, 40, kColour);
  r.DrawTriangles(s, v.data(), v.size());
  r.Flush();
}

// The sprite's pixel at (20, 20) of the target at fbp, or 0 when it cannot be read.
u32 Centre(VulkanGsRenderer& r, u32 fbp) {
  std::vector<u32> pixels;
  u32 w = 0, h = 0;
  if (!r.ReadTarget(fbp, 2, 0, &pixels, &w, &h) || w < 21 || h < 21) return 0;
  return pixels[20 * w + 20];
}

class RendererFailures : public GpuTest {
 protected:
  void TearDown() override {
    renderer_.reset();
    GpuTest::TearDown();
  }
  VulkanGsRenderer& R() { return *renderer_; }
  std::unique_ptr<VulkanGsRenderer> renderer_;
};

TEST_F(RendererFailures, ATargetOrDepthBufferNotMadeDropsItsBatchAndTheNextDrawTriesAgain) {
  renderer_ = MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  const Counters before = Counters::Now();
  {
    GpuFaultSwitch fault(GpuFault::kImage, 1);
    OutputCapture errors;
    DrawSprite(R(), 0x20);
    EXPECT_EQ(errors.Text(), "[ps2gpu] no target of 128x512 made (FBP 20): what draws into it dropped\n");
    EXPECT_EQ(fault.failed(), 1u);
  }
  EXPECT_EQ(Counters::Now().draws, before.draws);
  EXPECT_EQ(R().targets.count({0x20, 2, 0}), 0u);  // the entry goes with the failure
  // The target made, its private depth buffer not.
  {
    GpuFaultSwitch fault(GpuFault::kImage, 2);
    OutputCapture errors;
    DrawSprite(R(), 0x40);
    EXPECT_EQ(errors.Text(), "[ps2gpu] no depth buffer of 128x512 made: what draws with it dropped\n");
    EXPECT_EQ(fault.calls(), 2u);
  }
  EXPECT_EQ(Counters::Now().draws, before.draws);
  // And the depth buffer a depth test names.
  {
    GpuFaultSwitch fault(GpuFault::kImage, 1);
    OutputCapture errors;
    DrawSprite(R(), 0x40, true);
    EXPECT_EQ(errors.Text(), "[ps2gpu] no depth buffer of 128x512 made: what draws with it dropped\n");
  }
  EXPECT_EQ(Counters::Now().draws, before.draws);
  // The faults gone, the same draws are made and drawn.
  OutputCapture quiet;
  DrawSprite(R(), 0x20);
  DrawSprite(R(), 0x40, true);
  EXPECT_EQ(Counters::Now().draws, before.draws + 2);
  EXPECT_EQ(Centre(R(), 0x20), kColour);
  EXPECT_EQ(Centre(R(), 0x40), kColour);
  EXPECT_EQ(quiet.Text(), "");
}

TEST_F(RendererFailures, ADeferredPassWithoutASecondaryBufferIsRecordedDirectly) {
  ScopedEnv defer("ZO2ZORI_GPU_DEFER_PASSES", "1");
  renderer_ = MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  ASSERT_TRUE(R().defer_passes);
  {
    GpuFaultSwitch fault(GpuFault::kCommandBuffer, 1, 0);
    CommandLog log;
    OutputCapture errors;
    DrawSprite(R(), 0x20);
    R().Kick();
    EXPECT_GE(fault.failed(), 1u);
    EXPECT_EQ(log.seen().executes, 0u);  // nothing deferred
    EXPECT_EQ(log.seen().renderings.size(), 1u);
    EXPECT_EQ(errors.Text(), "");
  }
  EXPECT_EQ(Centre(R(), 0x20), kColour);
  // With buffers again the next pass is deferred.
  CommandLog log;
  DrawSprite(R(), 0x40);
  R().Kick();
  EXPECT_EQ(log.seen().executes, 1u);
  EXPECT_EQ(Centre(R(), 0x40), kColour);
}

TEST_F(RendererFailures, MsaaWhoseExpansionCannotBeMadeStaysOffUntilTheSettingChanges) {
  renderer_ = MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  const u32 configured = GpuMsaa();
  {
    GpuFaultSwitch fault(GpuFault::kDescriptor, 1, 0);
    OutputCapture errors;
    SetGpuMsaa(4);
    R().Kick();
    EXPECT_EQ(errors.Text(), "[ps2gpu] MSAA: its expansion did not load - off\n[ps2gpu] MSAA: 1x\n");
    EXPECT_GE(fault.failed(), 1u);
  }
  EXPECT_EQ(R().msaa_samples, VK_SAMPLE_COUNT_1_BIT);
  {
    // Not read again while the setting stays.
    OutputCapture errors;
    R().Kick();
    EXPECT_EQ(errors.Text(), "");
  }
  // Single-sampled drawing goes on.
  const Counters before = Counters::Now();
  DrawSprite(R(), 0x20);
  EXPECT_EQ(Counters::Now().msaa_expands, before.msaa_expands);
  EXPECT_EQ(Centre(R(), 0x20), kColour);
  SetGpuMsaa(configured);
  R().Kick();
}

TEST_F(RendererFailures, MeshesWithoutMemoryOrDescriptorSetsAreDroppedAndTheNextOnesDraw) {
  renderer_ = MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
  ASSERT_TRUE(R().DrawsMeshes());
  // Any vertices and a list of two triangles: what matters is whether a draw is recorded.
  const std::vector<float> vertices(4 * 64, 0.5f);
  const std::vector<u32> indices = {0, 1, 2, 3, 4, 5};
  const std::vector<float> constants(200, 0.0f);
  GsDrawState s = TargetState(0x20, 2);
  DrawSprite(R(), 0x20);  // the target made before the mesh draws
  const Counters before = Counters::Now();
  {
    GpuFaultSwitch fault(GpuFault::kMemory, 1);
    OutputCapture errors;
    R().UploadMesh(7, vertices.data(), 64, indices.data(), indices.size());
    EXPECT_EQ(errors.Text(), "[ps2gpu] a mesh not uploaded: no mesh memory (0 meshes)\n");
  }
  EXPECT_EQ(R().meshes.count(7), 0u);
  R().DrawMesh(s, 7, constants.data());  // a key not stored: nothing
  EXPECT_EQ(Counters::Now().draws, before.draws);
  R().UploadMesh(7, vertices.data(), 64, indices.data(), indices.size());
  ASSERT_EQ(R().meshes.count(7), 1u);
  {
    // Every set and every new pool refused.
    GpuFaultSwitch fault(GpuFault::kDescriptor, 1, 0);
    OutputCapture errors;
    R().DrawMesh(s, 7, constants.data());
    EXPECT_EQ(errors.Text(), "[ps2gpu] a mesh draw dropped: no descriptor set (1 meshes)\n");
    EXPECT_GE(fault.failed(), 1u);
  }
  EXPECT_EQ(Counters::Now().draws, before.draws);
  OutputCapture quiet;
  R().DrawMesh(s, 7, constants.data());
  R().Kick();
  EXPECT_EQ(Counters::Now().draws, before.draws + 1);
  EXPECT_EQ(quiet.Text(), "");
}

}  // namespace
}  // namespace ps2gpu
