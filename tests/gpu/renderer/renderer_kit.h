// What the Vulkan renderer's draw-path tests share: a renderer made through CreateGsRenderer on a
// device (Init run, so its pipelines, sets and hook exist) and a test fixture holding one, GS
// vertices and sprites as the bridge sends them, the renderer counters as differences, a log of the
// commands the renderer records (the loader's entry points wrapped for the log's life), the
// pipeline key of a bound pipeline, and pixel comparisons with a mismatch count.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/shader_rig.h"
#include "tests/support/vulkan_harness.h"
#include "zo2zori/types.h"

namespace ps2gpu::testing {

// A renderer on the device, Init run; a failed assertion and null when it cannot be made.
std::unique_ptr<VulkanGsRenderer> MakeRenderer(VulkanGpu& gpu);

// A test on the harness's device with a renderer made on it before the test and gone after it.
class RendererTest : public GpuTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  VulkanGsRenderer& R() { return *renderer_; }
  std::unique_ptr<VulkanGsRenderer> renderer_;
};

GsVertex Vert(float x, float y, u32 rgba, float s = 0, float t = 0, float q = 1, u32 z = 0, u8 fog = 255);
// A GS sprite as the bridge sends it: (x0,y0)(x1,y0)(x0,y1), (x1,y0)(x1,y1)(x0,y1), one colour, s
// and t at the corners, the first corner's q 1 like the others.
std::vector<GsVertex> SpriteVertices(float x0, float y0, float x1, float y1, u32 rgba, float s0 = 0, float t0 = 0,
                                     float s1 = 0, float t1 = 0, u32 z = 0);
// A draw state for a target of fbw x 64 pixels (psm, height by the contract's rule), scissor
// over all of it.
GsDrawState TargetState(u32 fbp, u32 fbw, u32 psm = 0);

// The renderer counters and submissions at one moment; b - a is what happened in between.
struct Counters {
  u64 draws, passes, ends[6], feedback, feedback_blend, area_cuts, area_used, area_whole, depth_unstored,
      depth_unloaded, msaa_expands, submits;
  static Counters Now();
  Counters operator-(const Counters& earlier) const;
};

// What was recorded while a CommandLog lived.
struct Recorded {
  std::vector<u32> draws;             // vertex count of every vkCmdDraw
  std::vector<RigParams> params;      // every fragment push of a whole Params block
  std::vector<VkPipeline> pipelines;  // every vkCmdBindPipeline
  std::vector<VkPipeline> draw_pipelines;  // the pipeline bound at each vkCmdDraw (null: bound before the log)
  std::vector<VkImageCopy> copies;    // every vkCmdCopyImage region
  std::vector<VkRect2D> areas;        // the render area of every pass begun (either kind)
  std::vector<VkRenderingInfo> renderings;  // vkCmdBeginRendering (attachment pointers not kept)
  std::vector<VkAttachmentLoadOp> depth_loads;  // per vkCmdBeginRendering: the depth attachment's
  std::vector<VkAttachmentStoreOp> depth_stores;
  u64 render_passes = 0;  // vkCmdBeginRenderPass
  u64 executes = 0;       // vkCmdExecuteCommands
  u64 set_binds = 0;      // vkCmdBindDescriptorSets
  u64 vertex_binds = 0;   // vkCmdBindVertexBuffers(2)
  u64 dynamic_sets = 0;   // depth/stencil dynamic state calls
  // Compute work: the compute pipeline bound at every vkCmdDispatch with its group counts, and
  // every 120-byte push at offset 0 (the compute effects' Params block) as words.
  std::vector<VkPipeline> dispatch_pipelines;
  std::vector<std::array<u32, 3>> dispatch_groups;
  std::vector<std::array<u32, 30>> effect_pushes;
};

// Wraps the loader's recording entry points for its life (one at a time).
class CommandLog {
 public:
  CommandLog();
  ~CommandLog();
  CommandLog(const CommandLog&) = delete;
  CommandLog& operator=(const CommandLog&) = delete;
  const Recorded& seen() const;
  void Clear();
};

// The 32-bit key (baked: its low half) of a pipeline the renderer made; 0xFFFFFFFF when unknown.
u32 KeyOf(const VulkanGsRenderer& r, VkPipeline pipeline);

// Pixels that differ, and the largest difference of one channel.
struct PixelDiff {
  u64 mismatched = 0;
  u32 worst = 0;
  u64 first = ~0ull;  // index of the first mismatch
};
PixelDiff ComparePixels(const std::vector<u32>& got, const std::vector<u32>& want);

}  // namespace ps2gpu::testing
