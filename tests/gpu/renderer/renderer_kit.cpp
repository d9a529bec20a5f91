// The draw-path tests' kit (see renderer_kit.h).
#include "tests/gpu/renderer/renderer_kit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gpu/device/gpu_reports.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu::testing {

// Returns null after recording a test failure, so callers must check the result. EXPECT is used
// because the ASSERT macros return without a value and do not fit a function that returns one.
std::unique_ptr<VulkanGsRenderer> MakeRenderer(VulkanGpu& gpu) {
  std::string why;
  std::unique_ptr<GsRenderer> made = CreateGsRenderer(gpu, &why);
  EXPECT_NE(made, nullptr) << why;
  if (made == nullptr) return nullptr;
  // Ownership moves from the base pointer to the derived one without a gap. The cast is unchecked
  // and relies on CreateGsRenderer making a VulkanGsRenderer for a VulkanGpu.
  return std::unique_ptr<VulkanGsRenderer>(static_cast<VulkanGsRenderer*>(made.release()));
}

void RendererTest::SetUp() {
  GpuTest::SetUp();
  // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
  // asked for here; otherwise a renderer would be made without a usable device.
  if (IsSkipped() || HasFatalFailure()) return;
  renderer_ = MakeRenderer(Gpu());
  ASSERT_NE(renderer_, nullptr);
}

void RendererTest::TearDown() {
  // The renderer was made on the fixture's device and has to go before the base teardown deals
  // with that device.
  renderer_.reset();
  GpuTest::TearDown();
}

// Mind the argument order: colour and texture coordinates come before z and fog, unlike the order
// in which the fields are assigned.
GsVertex Vert(float x, float y, u32 rgba, float s, float t, float q, u32 z, u8 fog) {
  GsVertex v;
  v.x = x, v.y = y, v.z = z, v.rgba = rgba, v.s = s, v.t = t, v.q = q, v.fog = fog;
  return v;
}

std::vector<GsVertex> SpriteVertices(float x0, float y0, float x1, float y1, u32 rgba, float s0, float t0, float s1,
                                     float t1, u32 z) {
  // Two triangles share the diagonal from the top right to the bottom left. For (0,0) to (8,8)
  // they are (0,0), (8,0), (0,8) and (8,0), (8,8), (0,8). With q at 1, s and t need no perspective
  // division.
  return {Vert(x0, y0, rgba, s0, t0, 1, z), Vert(x1, y0, rgba, s1, t0, 1, z), Vert(x0, y1, rgba, s0, t1, 1, z),
          Vert(x1, y0, rgba, s1, t0, 1, z), Vert(x1, y1, rgba, s1, t1, 1, z), Vert(x0, y1, rgba, s0, t1, 1, z)};
}

// A state whose scissor covers the whole target. An fbw of 10 gives 640 columns; 40 would give
// 2560 and is held at 2048. fbw must be at least 1, or there is no last column for the scissor.
GsDrawState TargetState(u32 fbp, u32 fbw, u32 psm) {
  GsDrawState s;
  s.fbp = fbp;
  s.fbw = fbw;
  s.psm = psm;
  s.width = std::min<u32>(fbw * 64, 2048);
  s.height = Sixteen(psm) ? 1024 : 512;
  // The scissor's end is inclusive, hence the -1: a 640 by 512 target ends at 639 and 511.
  s.scissor_x1 = s.width - 1;
  s.scissor_y1 = s.height - 1;
  return s;
}

// Copies the renderer's global counters one after another, not as one atomic snapshot, so take it
// when no other thread is drawing. A new counter needs a line here and in operator- below.
Counters Counters::Now() {
  Counters c;
  c.draws = g_draws.load();
  c.passes = g_passes.load();
  for (int i = 0; i < 6; ++i) c.ends[i] = g_pass_ends[i].load();
  c.feedback = g_feedback.load();
  c.feedback_blend = g_feedback_blend.load();
  c.area_cuts = g_area_cuts.load();
  c.area_used = g_area_used.load();
  c.area_whole = g_area_whole.load();
  c.depth_unstored = g_depth_unstored.load();
  c.depth_unloaded = g_depth_unloaded.load();
  c.msaa_expands = g_msaa_expands.load();
  c.submits = g_submits.load();
  return c;
}

// The later snapshot stands on the left. With 12 draws now and 9 before, the result says 3, so a
// test can measure its own work without resetting the globals.
Counters Counters::operator-(const Counters& e) const {
  Counters c;
  c.draws = draws - e.draws;
  c.passes = passes - e.passes;
  for (int i = 0; i < 6; ++i) c.ends[i] = ends[i] - e.ends[i];
  c.feedback = feedback - e.feedback;
  c.feedback_blend = feedback_blend - e.feedback_blend;
  c.area_cuts = area_cuts - e.area_cuts;
  c.area_used = area_used - e.area_used;
  c.area_whole = area_whole - e.area_whole;
  c.depth_unstored = depth_unstored - e.depth_unstored;
  c.depth_unloaded = depth_unloaded - e.depth_unloaded;
  c.msaa_expands = msaa_expands - e.msaa_expands;
  c.submits = submits - e.submits;
  return c;
}

namespace {

// The log is global because Vulkan entry points are plain function pointers, with no argument
// through which a wrapper could reach a CommandLog object.
Recorded g_seen;
bool g_logging = false;
// A draw or dispatch call does not name its pipeline, so the last one bound is remembered for each
// of the two bind points, across all command buffers together.
VkPipeline g_bound = VK_NULL_HANDLE;
VkPipeline g_bound_compute = VK_NULL_HANDLE;

PFN_vkCmdDraw g_draw;
PFN_vkCmdDispatch g_dispatch;
PFN_vkCmdPushConstants g_push;
PFN_vkCmdBindPipeline g_bind_pipeline;
PFN_vkCmdCopyImage g_copy_image;
PFN_vkCmdBeginRendering g_begin_rendering;
PFN_vkCmdBeginRenderPass g_begin_render_pass;
PFN_vkCmdExecuteCommands g_execute;
PFN_vkCmdBindDescriptorSets g_bind_sets;
PFN_vkCmdBindVertexBuffers g_bind_vertices;
PFN_vkCmdBindVertexBuffers2 g_bind_vertices2;
PFN_vkCmdSetDepthTestEnable g_depth_test;
PFN_vkCmdSetStencilTestEnable g_stencil_test;
PFN_vkCmdSetDepthCompareOp g_compare;

VKAPI_ATTR void VKAPI_CALL LogDraw(VkCommandBuffer cmd, u32 vertices, u32 instances, u32 first, u32 first_instance) {
  // Both lists grow together, so draws[i] was made with draw_pipelines[i]; LogDispatch keeps its
  // two lists in step in the same way.
  g_seen.draws.push_back(vertices);
  g_seen.draw_pipelines.push_back(g_bound);
  g_draw(cmd, vertices, instances, first, first_instance);
}
VKAPI_ATTR void VKAPI_CALL LogDispatch(VkCommandBuffer cmd, u32 x, u32 y, u32 z) {
  g_seen.dispatch_pipelines.push_back(g_bound_compute);
  g_seen.dispatch_groups.push_back({x, y, z});
  g_dispatch(cmd, x, y, z);
}
VKAPI_ATTR void VKAPI_CALL LogPush(VkCommandBuffer cmd, VkPipelineLayout layout, VkShaderStageFlags stages, u32 offset,
                                   u32 size, const void* values) {
  // Pushes are told apart by offset and size alone: a block at 16 with the exact size of
  // RigParams, or 120 bytes at 0, which is 30 words of 4. If either layout changes, its pushes
  // still reach the driver but are no longer recorded.
  if (offset == 16 && size == sizeof(RigParams)) {
    RigParams p;
    // The values are copied because the caller's memory need only last for the duration of the
    // call.
    std::memcpy(&p, values, sizeof p);
    g_seen.params.push_back(p);
  }
  if (offset == 0 && size == 120) {
    std::array<u32, 30> words;
    std::memcpy(words.data(), values, sizeof words);
    g_seen.effect_pushes.push_back(words);
  }
  g_push(cmd, layout, stages, offset, size, values);
}
VKAPI_ATTR void VKAPI_CALL LogBindPipeline(VkCommandBuffer cmd, VkPipelineBindPoint point, VkPipeline pipeline) {
  // This list takes binds of every kind in order; only the two variables below tell graphics from
  // compute.
  g_seen.pipelines.push_back(pipeline);
  if (point == VK_PIPELINE_BIND_POINT_GRAPHICS) g_bound = pipeline;
  if (point == VK_PIPELINE_BIND_POINT_COMPUTE) g_bound_compute = pipeline;
  g_bind_pipeline(cmd, point, pipeline);
}
VKAPI_ATTR void VKAPI_CALL LogCopyImage(VkCommandBuffer cmd, VkImage src, VkImageLayout src_layout, VkImage dst,
                                        VkImageLayout dst_layout, u32 count, const VkImageCopy* regions) {
  // One entry for each region, so a single call with 3 regions adds 3.
  for (u32 i = 0; i < count; ++i) g_seen.copies.push_back(regions[i]);
  g_copy_image(cmd, src, src_layout, dst, dst_layout, count, regions);
}
VKAPI_ATTR void VKAPI_CALL LogBeginRendering(VkCommandBuffer cmd, const VkRenderingInfo* info) {
  g_seen.areas.push_back(info->renderArea);
  VkRenderingInfo copy = *info;
  // The attachment pointers lead into the caller's memory, which may be gone when a test reads the
  // log, so the stored copy drops them. What tests need of the depth attachment is saved by value
  // below.
  copy.pColorAttachments = nullptr;
  copy.pDepthAttachment = nullptr;
  copy.pStencilAttachment = nullptr;
  g_seen.renderings.push_back(copy);
  // MAX_ENUM stands for "no depth attachment". Adding it keeps depth_loads and depth_stores at the
  // same index as renderings.
  g_seen.depth_loads.push_back(info->pDepthAttachment != nullptr ? info->pDepthAttachment->loadOp
                                                                 : VK_ATTACHMENT_LOAD_OP_MAX_ENUM);
  g_seen.depth_stores.push_back(info->pDepthAttachment != nullptr ? info->pDepthAttachment->storeOp
                                                                  : VK_ATTACHMENT_STORE_OP_MAX_ENUM);
  g_begin_rendering(cmd, info);
}
VKAPI_ATTR void VKAPI_CALL LogBeginRenderPass(VkCommandBuffer cmd, const VkRenderPassBeginInfo* info,
                                              VkSubpassContents contents) {
  // Shares the areas list with LogBeginRendering, so a test can read render areas without knowing
  // which path the device took.
  g_seen.areas.push_back(info->renderArea);
  ++g_seen.render_passes;
  g_begin_render_pass(cmd, info, contents);
}
VKAPI_ATTR void VKAPI_CALL LogExecute(VkCommandBuffer cmd, u32 count, const VkCommandBuffer* buffers) {
  // Counts the secondary command buffers, not the calls: one call with 4 buffers adds 4.
  g_seen.executes += count;
  g_execute(cmd, count, buffers);
}
VKAPI_ATTR void VKAPI_CALL LogBindSets(VkCommandBuffer cmd, VkPipelineBindPoint point, VkPipelineLayout layout,
                                       u32 first, u32 count, const VkDescriptorSet* sets, u32 dynamic_count,
                                       const u32* dynamic) {
  ++g_seen.set_binds;
  g_bind_sets(cmd, point, layout, first, count, sets, dynamic_count, dynamic);
}
VKAPI_ATTR void VKAPI_CALL LogBindVertices(VkCommandBuffer cmd, u32 first, u32 count, const VkBuffer* buffers,
                                           const VkDeviceSize* offsets) {
  ++g_seen.vertex_binds;
  g_bind_vertices(cmd, first, count, buffers, offsets);
}
VKAPI_ATTR void VKAPI_CALL LogBindVertices2(VkCommandBuffer cmd, u32 first, u32 count, const VkBuffer* buffers,
                                            const VkDeviceSize* offsets, const VkDeviceSize* sizes,
                                            const VkDeviceSize* strides) {
  // Adds to the same counter as LogBindVertices, so the total does not depend on which of the two
  // entry points the renderer uses.
  ++g_seen.vertex_binds;
  g_bind_vertices2(cmd, first, count, buffers, offsets, sizes, strides);
}
VKAPI_ATTR void VKAPI_CALL LogDepthTest(VkCommandBuffer cmd, VkBool32 on) {
  // The three state wrappers share one counter, which tells how much dynamic state was set but not
  // which.
  ++g_seen.dynamic_sets;
  g_depth_test(cmd, on);
}
VKAPI_ATTR void VKAPI_CALL LogStencilTest(VkCommandBuffer cmd, VkBool32 on) {
  ++g_seen.dynamic_sets;
  g_stencil_test(cmd, on);
}
VKAPI_ATTR void VKAPI_CALL LogCompare(VkCommandBuffer cmd, VkCompareOp op) {
  ++g_seen.dynamic_sets;
  g_compare(cmd, op);
}

// The old pointer is saved before the slot changes, or the wrapper would have nothing real to
// call. An entry point that is null stays null, so code that tests for its presence gets the same
// answer as without the log.
template <typename Pointer>
void Swap(Pointer& slot, Pointer& saved, Pointer replacement) {
  saved = slot;
  if (slot != nullptr) slot = replacement;
}

}  // namespace

// Only one log may exist at a time. A second would save the first one's wrappers as the real
// functions, and each wrapper would then call itself without end.
CommandLog::CommandLog() {
  EXPECT_FALSE(g_logging) << "one command log at a time";
  g_logging = true;
  g_seen = Recorded{};
  // A pipeline bound before this log began is not known to it; draws show a null pipeline until
  // the next bind is seen.
  g_bound = VK_NULL_HANDLE;
  g_bound_compute = VK_NULL_HANDLE;
  Swap(vkCmdDraw, g_draw, LogDraw);
  Swap(vkCmdDispatch, g_dispatch, LogDispatch);
  Swap(vkCmdPushConstants, g_push, LogPush);
  Swap(vkCmdBindPipeline, g_bind_pipeline, LogBindPipeline);
  Swap(vkCmdCopyImage, g_copy_image, LogCopyImage);
  Swap(vkCmdBeginRendering, g_begin_rendering, LogBeginRendering);
  Swap(vkCmdBeginRenderPass, g_begin_render_pass, LogBeginRenderPass);
  Swap(vkCmdExecuteCommands, g_execute, LogExecute);
  Swap(vkCmdBindDescriptorSets, g_bind_sets, LogBindSets);
  Swap(vkCmdBindVertexBuffers, g_bind_vertices, LogBindVertices);
  Swap(vkCmdBindVertexBuffers2, g_bind_vertices2, LogBindVertices2);
  Swap(vkCmdSetDepthTestEnable, g_depth_test, LogDepthTest);
  Swap(vkCmdSetStencilTestEnable, g_stencil_test, LogStencilTest);
  Swap(vkCmdSetDepthCompareOp, g_compare, LogCompare);
}

CommandLog::~CommandLog() {
  // Every slot swapped in the constructor needs its line here. Null ones were saved as null, so
  // they come back as they were.
  vkCmdDraw = g_draw;
  vkCmdDispatch = g_dispatch;
  vkCmdPushConstants = g_push;
  vkCmdBindPipeline = g_bind_pipeline;
  vkCmdCopyImage = g_copy_image;
  vkCmdBeginRendering = g_begin_rendering;
  vkCmdBeginRenderPass = g_begin_render_pass;
  vkCmdExecuteCommands = g_execute;
  vkCmdBindDescriptorSets = g_bind_sets;
  vkCmdBindVertexBuffers = g_bind_vertices;
  vkCmdBindVertexBuffers2 = g_bind_vertices2;
  vkCmdSetDepthTestEnable = g_depth_test;
  vkCmdSetStencilTestEnable = g_stencil_test;
  vkCmdSetDepthCompareOp = g_compare;
  g_logging = false;
}

// Refers to the live global record, which grows with each command and is emptied by Clear or by
// the next log; copy it to compare two moments.
const Recorded& CommandLog::seen() const { return g_seen; }
// The bound pipelines are kept on purpose: a draw after Clear without a new bind still gets the
// right pipeline in the log.
void CommandLog::Clear() { g_seen = Recorded{}; }

// Turns a logged handle back into its key by searching both maps, since only one is filled in each
// state mode. For a baked pipeline the cast keeps the lower 32 bits of the wider key. 0xFFFFFFFF
// means that the handle is in neither map.
u32 KeyOf(const VulkanGsRenderer& r, VkPipeline pipeline) {
  for (const auto& [key, p] : r.made_pipelines) {
    if (p == pipeline) return key;
  }
  for (const auto& [key, p] : r.baked_pipelines) {
    if (p == pipeline) return static_cast<u32>(key);
  }
  return 0xFFFFFFFFu;
}

PixelDiff ComparePixels(const std::vector<u32>& got, const std::vector<u32>& want) {
  PixelDiff d;
  if (got.size() != want.size()) {
    // Pixels cannot be paired when the sizes differ, so the longer length counts as mismatched
    // with the worst possible error, and a test with a tolerance fails too.
    d.mismatched = std::max(got.size(), want.size());
    d.worst = 255;
    d.first = 0;
    return d;
  }
  for (u64 i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    // The count is tested before it grows, so first is set at the first differing pixel only. When
    // all pixels match it keeps its initial value; look at mismatched before using it.
    if (d.mismatched++ == 0) d.first = i;
    for (u32 c = 0; c < 4; ++c) {
      // Each byte is one channel, widened to signed so that the difference can go below zero
      // before abs. For 0x80102030 against 0x7F102035 the lowest channel differs by 5 and the
      // highest by 1: one mismatched pixel, worst 5.
      const i32 a = static_cast<i32>((got[i] >> (8 * c)) & 0xFF), b = static_cast<i32>((want[i] >> (8 * c)) & 0xFF);
      d.worst = std::max<u32>(d.worst, static_cast<u32>(std::abs(a - b)));
    }
  }
  return d;
}

}  // namespace ps2gpu::testing
