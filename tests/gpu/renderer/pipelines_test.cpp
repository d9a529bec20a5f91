// Pipeline keys and pipeline making: the blend factors of the GS equation with and without
// dual-source blending, the key classes that compile and those that give no pipeline, the lookup
// tables with their one-entry caches, baked states, one member of a group compiling at a time,
// and the depth pipelines without GS memory.
#include <gtest/gtest.h>

#include <utility>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::GpuTest;
using testing::ScopedFunction;

// A blend key: blend on with the four selectors.
constexpr u32 Blend(u32 a, u32 b, u32 c, u32 d) { return 1u | a << 1 | b << 3 | c << 5 | d << 7; }

TEST(PipelineKeys, BlendFactorsFollowTheGsEquationTermByTerm) {
  constexpr VkBlendFactor kOne = VK_BLEND_FACTOR_ONE, kZero = VK_BLEND_FACTOR_ZERO;
  const struct {
    u32 key;
    bool dual;
    VkBlendFactor src, dst;
    VkBlendOp op;
  } rows[] = {
      // (Cs - Cd) x As + Cd
      {Blend(0, 1, 0, 1), true, VK_BLEND_FACTOR_SRC1_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA, VK_BLEND_OP_ADD},
      {Blend(0, 1, 0, 1), false, VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA, VK_BLEND_OP_ADD},
      // (Cs - 0) x As + Cd
      {Blend(0, 2, 0, 1), true, VK_BLEND_FACTOR_SRC1_ALPHA, kOne, VK_BLEND_OP_ADD},
      {Blend(0, 2, 0, 1), false, VK_BLEND_FACTOR_SRC_ALPHA, kOne, VK_BLEND_OP_ADD},
      // (0 - Cs) x As + Cd
      {Blend(2, 0, 0, 1), true, VK_BLEND_FACTOR_SRC1_ALPHA, kOne, VK_BLEND_OP_REVERSE_SUBTRACT},
      {Blend(2, 0, 0, 1), false, VK_BLEND_FACTOR_SRC_ALPHA, kOne, VK_BLEND_OP_REVERSE_SUBTRACT},
      // (Cs - Cd) x Ad + Cd: the destination's alpha on either device
      {Blend(0, 1, 1, 1), true, VK_BLEND_FACTOR_DST_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA, VK_BLEND_OP_ADD},
      {Blend(0, 1, 1, 1), false, VK_BLEND_FACTOR_DST_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA, VK_BLEND_OP_ADD},
      // (Cs - Cd) x FIX + Cd: the shader supplies FIX / 128 as the second source's alpha
      {Blend(0, 1, 2, 1), true, VK_BLEND_FACTOR_SRC1_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA, VK_BLEND_OP_ADD},
      // (Cd - Cs) x As + Cs
      {Blend(1, 0, 0, 0), true, VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA, VK_BLEND_FACTOR_SRC1_ALPHA, VK_BLEND_OP_ADD},
      // (Cd - 0) x As + 0 and (0 - Cd) x As + 0
      {Blend(1, 2, 0, 2), true, kZero, VK_BLEND_FACTOR_SRC1_ALPHA, VK_BLEND_OP_ADD},
      {Blend(2, 1, 0, 2), true, kZero, VK_BLEND_FACTOR_SRC1_ALPHA, VK_BLEND_OP_SUBTRACT},
      // (Cs - Cs) x As + Cd: nothing of the source
      {Blend(0, 0, 0, 1), true, kZero, kOne, VK_BLEND_OP_ADD},
      // (Cs - 0) x As + Cs: 1 + alpha is drawn with ONE (the shader blend is exact)
      {Blend(0, 2, 0, 0), true, kOne, kZero, VK_BLEND_OP_ADD},
  };
  for (const auto& row : rows) {
    const VkPipelineColorBlendAttachmentState s = BlendAttachment(row.key, row.dual);
    EXPECT_TRUE(s.blendEnable) << std::hex << row.key;
    EXPECT_EQ(s.srcColorBlendFactor, row.src) << std::hex << row.key << " dual " << row.dual;
    EXPECT_EQ(s.dstColorBlendFactor, row.dst) << std::hex << row.key << " dual " << row.dual;
    EXPECT_EQ(s.colorBlendOp, row.op) << std::hex << row.key << " dual " << row.dual;
    EXPECT_EQ(s.srcAlphaBlendFactor, kOne);
    EXPECT_EQ(s.dstAlphaBlendFactor, kZero);
    EXPECT_EQ(s.alphaBlendOp, VK_BLEND_OP_ADD);
    EXPECT_EQ(s.colorWriteMask, 0xFu);
  }
  // Blending only with bit 0 and none of the logic and shader-blend bits; the write mask is the
  // complement of the channel-off bits.
  const struct {
    u32 key;
    bool blend;
    u32 mask;
  } switches[] = {{0, false, 0xF},          {1, true, 0xF},           {1 | 0x2000, false, 0xF},
                  {1 | 0x4000, false, 0xF}, {1 | 0x8000, false, 0xF}, {0x1E00, false, 0},
                  {1 | 0x0200, true, 0xE},  {0x1000, false, 0x7}};
  for (const auto& row : switches) {
    const VkPipelineColorBlendAttachmentState s = BlendAttachment(row.key, true);
    EXPECT_EQ(s.blendEnable == VK_TRUE, row.blend) << std::hex << row.key;
    EXPECT_EQ(s.colorWriteMask, row.mask) << std::hex << row.key;
  }
  EXPECT_EQ(KeyFeatures(0), 0xFFFFFFFFu);
  EXPECT_EQ(KeyFeatures(0x0FFF0000u) & 0xFFF, 0u);
  EXPECT_EQ(KeyFeatures(0x00810000u) & 0xFFF, 0xFFFu & ~0x81u);
  EXPECT_EQ(BakedKey(0, 0), 0x100000000ull);
  EXPECT_EQ(BakedKey(0x1234, 0x7F), 0x8000001234ull);
}

u64 g_compiles = 0;
PFN_vkCreateGraphicsPipelines g_create_pipelines = nullptr;
VKAPI_ATTR VkResult VKAPI_CALL CountPipelines(VkDevice d, VkPipelineCache c, u32 n,
                                              const VkGraphicsPipelineCreateInfo* i, const VkAllocationCallbacks* a,
                                              VkPipeline* p) {
  ++g_compiles;
  return g_create_pipelines(d, c, n, i, a, p);
}

// Compiles by group at once: the most of one group at any moment.
std::mutex g_overlap_lock;
std::map<u32, int> g_running;
int g_most = 0;
std::atomic<u32> g_compiling_group{0};
VKAPI_ATTR VkResult VKAPI_CALL WatchOverlap(VkDevice d, VkPipelineCache c, u32 n,
                                            const VkGraphicsPipelineCreateInfo* i, const VkAllocationCallbacks* a,
                                            VkPipeline* p) {
  const u32 group = g_compiling_group.load();
  {
    std::lock_guard<std::mutex> lock(g_overlap_lock);
    g_most = std::max(g_most, ++g_running[group]);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const VkResult r = g_create_pipelines(d, c, n, i, a, p);
  std::lock_guard<std::mutex> lock(g_overlap_lock);
  --g_running[group];
  return r;
}

class PipelinesTest : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    renderer_ = CreateGsRenderer(Gpu(), &error);
    ASSERT_NE(renderer_, nullptr) << error;
    g_create_pipelines = vkCreateGraphicsPipelines;
    g_compiles = 0;
  }
  void TearDown() override {
    renderer_.reset();
    GpuTest::TearDown();
  }
  VulkanGsRenderer& R() { return dynamic_cast<VulkanGsRenderer&>(*renderer_); }

  std::unique_ptr<GsRenderer> renderer_;
};

TEST_F(PipelinesTest, KeyClassesCompileOrGiveNoPipeline) {
  VulkanGsRenderer& r = R();
  ASSERT_TRUE(Gpu().logic_op);
  const u32 kNoFeatures = 0x0FFF0000u;
  const struct {
    const char* what;
    u32 key, states;
    bool made;
  } rows[] = {
      {"no features", kNoFeatures, kDynamicStates, true},
      {"no texture", 0x00010000u, kDynamicStates, true},
      {"shader blend", kKeyShaderBlend | kNoFeatures, kDynamicStates, true},
      {"nothing written", 0x1E00u | kNoFeatures, kDynamicStates, true},
      {"logic AND", 0x2000u | kNoFeatures, kDynamicStates, true},
      {"logic OR", 0x4000u | kNoFeatures, kDynamicStates, true},
      {"logic OR (3)", 0x6000u | kNoFeatures, kDynamicStates, true},
      {"dual-source blend", Blend(0, 1, 0, 1) | kNoFeatures, kDynamicStates, true},
      {"destination alpha blend", Blend(0, 1, 1, 1) | kNoFeatures, kDynamicStates, true},
      {"room mesh", 0x10000000u, kDynamicStates, true},
      {"character mesh", 0x20000000u, kDynamicStates, true},
      {"RenderWare strips", 0x30000000u, kDynamicStates, true},
      {"lit GS vertices (gs_vert has no lighting outputs)", 0x40000000u, kDynamicStates, false},
      {"lit room", 0x50000000u, kDynamicStates, true},
      {"lit characters", 0x60000000u, kDynamicStates, true},
      {"lit room, shader blend", 0x50000000u | kKeyShaderBlend, kDynamicStates, true},
      {"generic mesh", 0x70000000u, kDynamicStates, true},
      {"multisampled, one sample", kKeyMultisampled | kNoFeatures, kDynamicStates, false},
      {"baked: nothing", kNoFeatures, 0x00, true},
      {"baked: depth GEQUAL written", kNoFeatures, 0x01 | 0x02 | 2 << 2, true},
      {"baked: stencil marks", kNoFeatures, 1 << 4, true},
      {"baked: stencil set", kNoFeatures, 2 << 4, true},
      {"baked: stencil clear, per-vertex ranges", kNoFeatures, 3 << 4 | 0x40, true},
  };
  for (const auto& row : rows) {
    const VkPipeline p = r.MakePipeline(row.key, row.states);
    EXPECT_EQ(p != VK_NULL_HANDLE, row.made) << row.what;
    if (p != VK_NULL_HANDLE) vkDestroyPipeline(r.device, p, nullptr);
  }
  // A device without logicOp: logic keys give none (a key list from another GPU may ask).
  Gpu().logic_op = false;
  EXPECT_EQ(r.MakePipeline(0x2000u | kNoFeatures, kDynamicStates), VK_NULL_HANDLE);
  EXPECT_EQ(r.MakePipeline(0x6000u | kNoFeatures, kDynamicStates), VK_NULL_HANDLE);
  Gpu().logic_op = true;
  // With four samples in use the multisampled key compiles.
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(Gpu().physical_device, &properties);
  if (properties.limits.framebufferColorSampleCounts & VK_SAMPLE_COUNT_4_BIT) {
    r.msaa_samples = VK_SAMPLE_COUNT_4_BIT;
    const VkPipeline p = r.MakePipeline(kKeyMultisampled | kNoFeatures, kDynamicStates);
    EXPECT_NE(p, VK_NULL_HANDLE);
    if (p != VK_NULL_HANDLE) vkDestroyPipeline(r.device, p, nullptr);
    r.msaa_samples = VK_SAMPLE_COUNT_1_BIT;
  }
  // Without the draw pipeline layout nothing is made (no null layout reaches Vulkan).
  const VkPipelineLayout layout = r.draw_layout;
  r.draw_layout = VK_NULL_HANDLE;
  EXPECT_EQ(r.MakePipeline(0, kDynamicStates), VK_NULL_HANDLE);
  r.draw_layout = layout;
}

TEST_F(PipelinesTest, LookupsCompileOnceAndTheLastKeyIsServedFromItsCache) {
  VulkanGsRenderer& r = R();
  ScopedFunction count(vkCreateGraphicsPipelines, CountPipelines);
  const u32 key = 0x0FFF0000u | Blend(0, 1, 0, 1);
  const VkPipeline p = r.PipelineFor(key);
  ASSERT_NE(p, VK_NULL_HANDLE);
  EXPECT_EQ(g_compiles, 1u);
  EXPECT_EQ(r.known_keys.count(key), 1u);
  EXPECT_TRUE(r.pipelines_dirty);
  EXPECT_NE(r.last_key, key);  // a compile on this thread leaves the cache to the next lookup
  EXPECT_EQ(r.PipelineFor(key), p);
  EXPECT_EQ(r.last_key, key);
  EXPECT_EQ(r.last_pipeline, p);
  EXPECT_EQ(r.PipelineFor(key), p);
  EXPECT_EQ(r.PipelineFor(0), r.made_pipelines[0]);  // made by Init
  EXPECT_EQ(r.last_key, 0u);
  EXPECT_EQ(g_compiles, 1u);
  // A key that cannot be made gives null every time and enters nothing.
  EXPECT_EQ(r.PipelineFor(0x40000000u), VK_NULL_HANDLE);
  EXPECT_EQ(r.PipelineFor(0x40000000u), VK_NULL_HANDLE);
  EXPECT_EQ(r.made_pipelines.count(0x40000000u), 0u);
  EXPECT_EQ(r.known_keys.count(0x40000000u), 0u);

  // Baked: a key per states value, each compiled once.
  const VkPipeline b0 = r.BakedPipelineFor(key, 0);
  const VkPipeline b1 = r.BakedPipelineFor(key, 1 << 4);
  ASSERT_NE(b0, VK_NULL_HANDLE);
  ASSERT_NE(b1, VK_NULL_HANDLE);
  EXPECT_NE(b0, b1);
  EXPECT_EQ(r.last_baked_key, BakedKey(key, 1 << 4));
  EXPECT_EQ(r.BakedPipelineFor(key, 0), b0);
  EXPECT_EQ(r.BakedPipelineFor(key, 1 << 4), b1);
  EXPECT_EQ(g_compiles, 3u);
  EXPECT_EQ(r.known_baked_keys.count(BakedKey(key, 0)), 1u);
}

TEST_F(PipelinesTest, OneMemberOfAGroupCompilesAtATime) {
  VulkanGsRenderer& r = R();
  ScopedFunction watch(vkCreateGraphicsPipelines, WatchOverlap);
  g_running.clear();
  g_most = 0;
  // Two keys of one group (they differ in the low fifteen bits only), each made twice over.
  const u32 group = 0x0FFF0000u;
  g_compiling_group.store(group);
  std::vector<VkPipeline> made(4, VK_NULL_HANDLE);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] { made[i] = r.MakeGrouped(group | (i % 2 == 0 ? 0x0u : Blend(0, 1, 0, 1))); });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(g_most, 1);
  for (VkPipeline p : made) {
    EXPECT_NE(p, VK_NULL_HANDLE);
    vkDestroyPipeline(r.device, p, nullptr);
  }
  EXPECT_TRUE(r.groups_in_progress.empty());
}

TEST_F(PipelinesTest, WithoutGsMemoryThereAreNoDepthPipelines) {
  VulkanGsRenderer& r = R();
  // Init made them on its GS-memory set layout; without that layout none is made.
  EXPECT_NE(r.depth_swizzle_pipeline, VK_NULL_HANDLE);
  EXPECT_NE(r.depth_load_pipeline, VK_NULL_HANDLE);
  const VkDescriptorSetLayout memory = std::exchange(r.memory_set_layout, VK_NULL_HANDLE);
  const VkPipeline swizzle = std::exchange(r.depth_swizzle_pipeline, VK_NULL_HANDLE);
  const VkPipeline load = std::exchange(r.depth_load_pipeline, VK_NULL_HANDLE);
  const VkDescriptorSetLayout read = std::exchange(r.depth_read_layout, VK_NULL_HANDLE);
  EXPECT_FALSE(r.MakeDepthPipelines());
  EXPECT_EQ(r.depth_swizzle_pipeline, VK_NULL_HANDLE);
  EXPECT_EQ(r.depth_load_pipeline, VK_NULL_HANDLE);
  EXPECT_EQ(r.depth_read_layout, VK_NULL_HANDLE);
  r.memory_set_layout = memory;
  r.depth_swizzle_pipeline = swizzle;
  r.depth_load_pipeline = load;
  r.depth_read_layout = read;
}

}  // namespace
}  // namespace ps2gpu
