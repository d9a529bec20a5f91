// The batch flush and its passes on the driver: DATE ends the pass and marks its pixels first,
// the alpha-test passes by fail mode, write masks by whole bytes and by logic operations, what
// 16- and 24-bit targets cannot hold, the blank texture, the private depth buffer, the bound-state
// cache, the render-pass key and the area cut to the attachments, deferred passes that draw
// nothing or leave depth alone, the MSAA choice and change, a texture set for every sampler (and
// none without one), a new set for a new scene-depth view, many small textures at once, where a
// draw lands (its clip span and edge reach), and the ZO2ZORI_GPU_NO_DRAW and
// ZO2ZORI_GPU_UBERSHADER switches (each in a test entry of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>
#include <string>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::CommandLog;
using testing::Counters;
using testing::KeyOf;
using testing::MakeRenderer;
using testing::ScopedEnv;
using testing::ScopedFunction;
using testing::SpriteVertices;
using testing::TargetState;
using testing::Vert;
using zo2zori::testing::OutputCapture;

void Draw(GsRenderer& r, const GsDrawState& s, const std::vector<GsVertex>& v) {
  r.DrawTriangles(s, v.data(), v.size());
}

constexpr u32 kChannelsOff = 0x1E00;  // key bits 9-12: R, G, B, A not written

class BatchFlushTest : public testing::RendererTest {
 protected:
  void TearDown() override {
    SetGpuMsaa(1);
    RendererTest::TearDown();
  }
  // The pipeline keys of the draws recorded while the log lived, in order (a draw whose pipeline
  // was bound before the log gives 0xFFFFFFFF).
  std::vector<u32> Keys(const CommandLog& log) {
    std::vector<u32> keys;
    for (VkPipeline p : log.seen().draw_pipelines) keys.push_back(KeyOf(R(), p));
    return keys;
  }
};

TEST_F(BatchFlushTest, ADateBatchEndsThePassAndMarksItsPixelsFirst) {
  VulkanGsRenderer& r = R();
  GsDrawState s = TargetState(0, 4);
  s.sprite = 1;
  Draw(r, s, SpriteVertices(0, 0, 64, 64, 0x80FFFFFFu));
  r.Flush();
  const Counters before = Counters::Now();
  CommandLog log;
  s.date = 1;
  s.datm = 1;
  Draw(r, s, SpriteVertices(0, 0, 64, 64, 0x80000000u));
  r.Flush();
  const Counters d = Counters::Now() - before;
  EXPECT_EQ(d.ends[kEndAlphaTest], 1u);
  ASSERT_GE(log.seen().pipelines.size(), 3u);
  EXPECT_EQ(log.seen().pipelines[0], r.date_clear_pipeline);
  EXPECT_EQ(log.seen().pipelines[1], r.date_pipeline);
  // The depth-only set-up pass over the scissor, then the batch's pass.
  ASSERT_EQ(log.seen().areas.size(), 2u);
  EXPECT_EQ(log.seen().areas[0].extent.width, 256u);
  EXPECT_EQ(log.seen().renderings.empty() ? 0u : log.seen().renderings[0].colorAttachmentCount, 0u);
  EXPECT_EQ(d.passes, 1u);
}

TEST_F(BatchFlushTest, AlphaTestPassesFollowTheFailMode) {
  VulkanGsRenderer& r = R();
  struct Row {
    const char* what;
    u32 atst, afail;
    u8 depth;  // depth test and write
    std::vector<u32> kinds;
    std::vector<u32> channels_off;  // per pass
  };
  // clang-format off
  const Row rows[] = {
      {"ALWAYS, whatever the fail mode", 1, 3, 1, {2}, {0}},
      {"KEEP", 5, 0, 1, {0}, {0}},
      {"FB_ONLY without depth writes", 5, 1, 0, {2}, {0}},
      {"FB_ONLY with depth writes", 5, 1, 1, {0, 1}, {0, 0}},
      {"ZB_ONLY", 5, 2, 1, {0, 1}, {0, kChannelsOff}},
      {"RGB_ONLY", 5, 3, 1, {0, 1}, {0, 0x1000}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GsDrawState s = TargetState(0, 4);
    s.alpha_test = 1, s.atst = row.atst, s.afail = row.afail, s.aref = 0x40;
    s.depth_test = row.depth, s.depth_write = row.depth, s.zbp = 0x40, s.ztst = 1;
    r.Kick();  // a new command buffer binds every pipeline it draws with
    CommandLog log;
    Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
    r.Flush();
    ASSERT_EQ(log.seen().params.size(), row.kinds.size());
    const std::vector<u32> keys = Keys(log);
    for (size_t i = 0; i < row.kinds.size(); ++i) {
      EXPECT_EQ(log.seen().params[i].afail, row.kinds[i]);
      ASSERT_LT(i, keys.size());
      EXPECT_EQ(keys[i] & kChannelsOff, row.channels_off[i]);
    }
  }
}

TEST_F(BatchFlushTest, WholeMaskedBytesAreChannelsAndPartialOnesTwoLogicDraws) {
  VulkanGsRenderer& r = R();
  ASSERT_FALSE(g_masks_in_shader) << "lavapipe has logic operations";
  struct Row {
    const char* what;
    u32 fbmsk;
    u8 blend;
    std::vector<u32> logic;
    u32 channels_off;
  };
  const Row rows[] = {
      {"a whole byte", 0x00FF0000, 0, {0}, 0x0800},
      {"part of a byte, no blending", 0x0000F000, 0, {1, 2}, 0},
      {"part of a byte under a blend", 0x0000F000, 1, {0}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GsDrawState s = TargetState(0, 4);
    s.fbmsk = row.fbmsk;
    s.blend = row.blend;
    r.Kick();
    CommandLog log;
    Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
    r.Flush();
    ASSERT_EQ(log.seen().params.size(), row.logic.size());
    const std::vector<u32> keys = Keys(log);
    for (size_t i = 0; i < row.logic.size(); ++i) {
      EXPECT_EQ(log.seen().params[i].logic, row.logic[i]);
      ASSERT_LT(i, keys.size());
      EXPECT_EQ(keys[i] & kChannelsOff, row.channels_off);
      EXPECT_EQ((keys[i] >> 13) & 3, row.logic[i]);
    }
  }
  // What a 16-bit and a 24-bit pixel cannot hold is always masked.
  for (const auto& [psm, bits] : {std::pair{0x02u, 0x7F070707u}, std::pair{0x01u, 0xFF000000u}}) {
    CommandLog log;
    Draw(r, TargetState(0x80, 4, psm), SpriteVertices(0, 0, 16, 16, 0x80808080u));
    r.Flush();
    ASSERT_FALSE(log.seen().params.empty());
    EXPECT_EQ(log.seen().params[0].keep & bits, bits) << psm;
  }
}

TEST_F(BatchFlushTest, AnUnknownTextureSamplesTheBlankOneAndADepthlessBatchHasAPrivateDepthBuffer) {
  VulkanGsRenderer& r = R();
  GsDrawState s = TargetState(0x20, 4);
  s.textured = 1, s.texture = 99, s.tw = 8, s.th = 8;
  CommandLog log;
  Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
  r.Flush();
  ASSERT_EQ(log.seen().params.size(), 1u);
  EXPECT_EQ(log.seen().params[0].textured, 0u);
  EXPECT_NE(r.blank.sets[3], VK_NULL_HANDLE);
  EXPECT_EQ(r.depths.count({0x20 + 0x10000, 256, 512}), 1u);
  // A batch that tests depth uses its ZBP's buffer, at most 512 rows high.
  s.textured = 0;
  s = TargetState(0x20, 4, 0x02);
  s.depth_test = 1, s.zbp = 0x90;
  Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
  r.Flush();
  EXPECT_EQ(r.depths.count({0x90, 256, 512}), 1u);
}

TEST_F(BatchFlushTest, TheBoundStateCacheBindsOnlyWhatChanged) {
  VulkanGsRenderer& r = R();
  GsDrawState s = TargetState(0, 4);
  Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
  r.Flush();
  {
    CommandLog log;
    s.fbmsk = 0xFF000000;  // another key, everything else the same
    Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
    r.Flush();
    EXPECT_EQ(log.seen().pipelines.size(), 1u);
    EXPECT_EQ(log.seen().set_binds, 0u);
    EXPECT_EQ(log.seen().vertex_binds, 0u);
    EXPECT_EQ(log.seen().dynamic_sets, 0u);
    EXPECT_EQ(log.seen().draws.size(), 1u);
  }
  r.Kick();
  {
    CommandLog log;
    Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
    r.Flush();
    // A new command buffer: everything is bound and set again.
    EXPECT_EQ(log.seen().pipelines.size(), 1u);
    EXPECT_EQ(log.seen().set_binds, 2u);
    EXPECT_EQ(log.seen().vertex_binds, 1u);
    if (!g_vk_baked_states) {
      EXPECT_EQ(log.seen().dynamic_sets, 3u);
    }
  }
}

TEST_F(BatchFlushTest, RenderPassKeysAndAreasCutToTheAttachments) {
  VulkanGsRenderer& r = R();
  // Colour CLEAR/DONT_CARE, depth LOAD/STORE, stencil DONT_CARE/NONE: ops 0xA05, key 0x140B.
  const size_t before = r.render_passes.size();
  const VkRenderPass pass = r.RenderPass(true, 0xA05);
  ASSERT_NE(pass, VK_NULL_HANDLE);
  EXPECT_EQ(r.render_passes.count(0x140B), 1u);
  EXPECT_EQ(r.RenderPass(true, 0xA05), pass);
  EXPECT_EQ(r.render_passes.size(), before + 1);
  // A pass asked for 640 x 448 on attachments of 640 x 224.
  Image colour, depth;
  ASSERT_TRUE(r.MakeImage(colour, 640, 224, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, VK_FORMAT_R8G8B8A8_UNORM, 1, 1,
                          VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(depth, 640, 448, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, VK_FORMAT_D32_SFLOAT_S8_UINT, 1,
                          1, VK_SAMPLE_COUNT_1_BIT));
  VkRenderingAttachmentInfo c{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
  c.imageView = colour.view;
  VkRenderingAttachmentInfo d{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
  d.imageView = depth.view;
  VkRenderingInfo info{VK_STRUCTURE_TYPE_RENDERING_INFO};
  info.renderArea = {{0, 0}, {640, 448}};
  info.colorAttachmentCount = 1;
  info.pColorAttachments = &c;
  info.pDepthAttachment = &d;
  const Counters before_cut = Counters::Now();
  std::string printed;
  VkRect2D area;
  {
    OutputCapture errors;
    area = r.Within(info);
    printed = errors.Text();
  }
  EXPECT_EQ(area.extent.width, 640u);
  EXPECT_EQ(area.extent.height, 224u);
  EXPECT_EQ((Counters::Now() - before_cut).area_cuts, 1u);
  EXPECT_EQ(printed,
            "[ps2gpu] a pass's area cut to its attachments': 640x448 at 0,0 asked, the smallest attachment 640x224 "
            "(1 colour, depth yes)\n");
  // Inside the attachments nothing is cut or said.
  info.renderArea = {{0, 0}, {320, 100}};
  {
    OutputCapture errors;
    area = r.Within(info);
    EXPECT_EQ(errors.Text(), "");
  }
  EXPECT_EQ(area.extent.width, 320u);
  r.DestroyImage(colour);
  r.DestroyImage(depth);
}

TEST_F(BatchFlushTest, TheMsaaCountIsTheDevicesAndChangesOnlyWhenItDiffers) {
  VulkanGsRenderer& r = R();
  const struct {
    u32 configured;
    const char* printed;
    u32 in_use;
  } rows[] = {
      {8, "[ps2gpu] MSAA: 4x\n", 4},  // lavapipe has 1 and 4 samples: 8 is halved to 4
      {4, "", 4},                     // the same count: nothing is rebuilt
      {2, "[ps2gpu] MSAA: 1x\n", 1},  // 2 is halved to 1
  };
  for (const auto& row : rows) {
    SetGpuMsaa(row.configured);
    OutputCapture errors;
    r.Kick();
    EXPECT_EQ(errors.Text(), row.printed) << row.configured;
    EXPECT_EQ(static_cast<u32>(r.msaa_samples), row.in_use);
  }
  // Multisampled: a target narrower than 256 has no twins; one that samples itself is never
  // multisampled; a large plain one is.
  SetGpuMsaa(4);
  {
    OutputCapture quiet;
    r.Kick();
  }
  Draw(r, TargetState(0, 3), SpriteVertices(0, 0, 16, 16, 0x80808080u));
  r.Flush();
  EXPECT_FALSE(r.pass_msaa);
  GsDrawState s = TargetState(0x40, 4);
  s.textured = 1, s.from_target = 1, s.source_fbp = 0x40, s.source_fbw = 4, s.tw = 256, s.th = 256;
  Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u, 0.5f, 0.5f, 0.6f, 0.6f));
  r.Flush();
  EXPECT_FALSE(r.pass_msaa);
  Draw(r, TargetState(0x80, 4), SpriteVertices(0, 0, 16, 16, 0x80808080u));
  r.Flush();
  EXPECT_TRUE(r.pass_msaa);
  SetGpuMsaa(1);
  OutputCapture quiet;
  r.Kick();
}

TEST_F(BatchFlushTest, TexturesGetASetPerSamplerAndNoneWithoutTheirSampler) {
  VulkanGsRenderer& r = R();
  const std::vector<u32> texels(64, 0xFFFFFFFFu);
  r.UploadTexture(1, texels.data(), 8, 8);
  Texture& tex = r.textures.at(1);
  const VkDescriptorSet plain = r.SetFor(tex, 3);
  ASSERT_NE(plain, VK_NULL_HANDLE);
  EXPECT_EQ(r.SetFor(tex, 3), plain);
  EXPECT_NE(r.SetFor(tex, 7), plain);
  EXPECT_EQ(r.SetFor(tex, 28), VK_NULL_HANDLE);
  // Without the sampler or the set layout there is no set (nothing null reaches Vulkan).
  const VkSampler sampler = r.samplers[4];
  r.samplers[4] = VK_NULL_HANDLE;
  EXPECT_EQ(r.SetFor(tex, 4), VK_NULL_HANDLE);
  r.samplers[4] = sampler;
  const VkDescriptorSetLayout layout = r.texture_set_layout;
  r.texture_set_layout = VK_NULL_HANDLE;
  EXPECT_EQ(r.SetFor(tex, 5), VK_NULL_HANDLE);
  Image& target = *r.TargetFor(TargetState(0, 4));
  EXPECT_EQ(r.SampledSet(target), VK_NULL_HANDLE);
  r.texture_set_layout = layout;
  EXPECT_NE(r.SampledSet(target), VK_NULL_HANDLE);
}

u64 g_set_frees = 0;
PFN_vkFreeDescriptorSets g_free_sets = nullptr;
VKAPI_ATTR VkResult VKAPI_CALL CountFrees(VkDevice d, VkDescriptorPool p, u32 n, const VkDescriptorSet* s) {
  g_set_frees += n;
  return g_free_sets(d, p, n, s);
}

TEST_F(BatchFlushTest, ANewSceneDepthViewGetsANewSetAndTheOldOneGoesOnceTheGpuIsDone) {
  VulkanGsRenderer& r = R();
  EXPECT_EQ(r.SceneDepthSet(), VK_NULL_HANDLE);  // the effects have no scene depth
  Image a, b;
  ASSERT_TRUE(r.MakeImage(a, 8, 8, VK_IMAGE_USAGE_SAMPLED_BIT, VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(b, 8, 8, VK_IMAGE_USAGE_SAMPLED_BIT, VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  r.scene_depth_view = a.view;
  const VkDescriptorSet first = r.SceneDepthSet();
  ASSERT_NE(first, VK_NULL_HANDLE);
  EXPECT_EQ(r.SceneDepthSet(), first);
  g_free_sets = vkFreeDescriptorSets;
  g_set_frees = 0;
  ScopedFunction count(vkFreeDescriptorSets, CountFrees);
  r.gpu.Record([](VkCommandBuffer) {});  // work that may still read the first set
  r.scene_depth_view = b.view;
  const VkDescriptorSet second = r.SceneDepthSet();
  EXPECT_NE(second, VK_NULL_HANDLE);
  EXPECT_NE(second, first);
  EXPECT_EQ(g_set_frees, 0u);
  ASSERT_TRUE(r.gpu.Submit("other"));
  EXPECT_EQ(g_set_frees, 1u);
  r.scene_depth_view = VK_NULL_HANDLE;
  r.DestroyImage(a);
  r.DestroyImage(b);
}

// Descriptor pools that hand out no more sets than their maxSets, as a driver may: the renderer
// must then take further pools, or draws would be dropped.
std::unordered_map<VkDescriptorPool, std::pair<u32, u32>> g_pool_sets;  // (max, allocated)
PFN_vkCreateDescriptorPool g_create_pool = nullptr;
PFN_vkAllocateDescriptorSets g_allocate_sets = nullptr;
PFN_vkFreeDescriptorSets g_free_strict = nullptr;
PFN_vkDestroyDescriptorPool g_destroy_pool = nullptr;
VKAPI_ATTR VkResult VKAPI_CALL StrictCreatePool(VkDevice d, const VkDescriptorPoolCreateInfo* i,
                                                const VkAllocationCallbacks* a, VkDescriptorPool* p) {
  const VkResult r = g_create_pool(d, i, a, p);
  if (r == VK_SUCCESS) g_pool_sets[*p] = {i->maxSets, 0};
  return r;
}
VKAPI_ATTR VkResult VKAPI_CALL StrictAllocate(VkDevice d, const VkDescriptorSetAllocateInfo* i, VkDescriptorSet* s) {
  auto found = g_pool_sets.find(i->descriptorPool);
  if (found != g_pool_sets.end() && found->second.second + i->descriptorSetCount > found->second.first) {
    return VK_ERROR_OUT_OF_POOL_MEMORY;
  }
  const VkResult r = g_allocate_sets(d, i, s);
  if (r == VK_SUCCESS && found != g_pool_sets.end()) found->second.second += i->descriptorSetCount;
  return r;
}
VKAPI_ATTR VkResult VKAPI_CALL StrictFree(VkDevice d, VkDescriptorPool p, u32 n, const VkDescriptorSet* s) {
  if (auto found = g_pool_sets.find(p); found != g_pool_sets.end()) found->second.second -= n;
  return g_free_strict(d, p, n, s);
}
VKAPI_ATTR void VKAPI_CALL StrictDestroyPool(VkDevice d, VkDescriptorPool p, const VkAllocationCallbacks* a) {
  g_pool_sets.erase(p);
  g_destroy_pool(d, p, a);
}

// Where a draw lands: the clip span is the largest power of two at most the device's limit over
// the scale, centred on the target's corner while the target fits in its lower right quarter
// (start 0), else the target itself (start -1); the edge reach is half a pixel only above scale 1
// with the switch on.
TEST(DrawPlacement, TheSpanTheTargetsCornerAndTheEdgeReach) {
  struct Row {
    u32 width, height, k, limit;
    bool reach;
    VkViewport viewport;
    float block[4];
  };
  // clang-format off
  const Row rows[] = {
      {640, 448, 1, 32768, false, {-16384, -16384, 32768, 32768, 0, 1}, {32768, 32768, 0, 0}},
      {640, 448, 1, 32768, true,  {-16384, -16384, 32768, 32768, 0, 1}, {32768, 32768, 0, 0}},    // scale 1: no reach
      {640, 448, 2, 32768, true,  {-16384, -16384, 32768, 32768, 0, 1}, {16384, 16384, 0.5f, 0}},
      {640, 448, 2, 32768, false, {-16384, -16384, 32768, 32768, 0, 1}, {16384, 16384, 0, 0}},
      {640, 448, 3, 32768, true,  {-12288, -12288, 24576, 24576, 0, 1}, {8192, 8192, 0.5f, 0}},   // 10922 down to 8192
      {640, 448, 0, 4096, false,  {-2048, -2048, 4096, 4096, 0, 1}, {4096, 4096, 0, 0}},          // scale 0 read as 1
      {512, 100, 1, 1024, false,  {-512, -512, 1024, 1024, 0, 1}, {1024, 1024, 0, 0}},            // just fits
      {513, 100, 1, 1024, false,  {0, 0, 513, 100, 0, 1}, {513, 100, 0, -1}},                     // one pixel too wide
      {100, 513, 1, 1024, false,  {0, 0, 100, 513, 0, 1}, {100, 513, 0, -1}},                     // one too high
      {640, 448, 4, 4096, true,   {0, 0, 2560, 1792, 0, 1}, {640, 448, 0.5f, -1}},               // span 1024: target
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height) + " at " + std::to_string(r.k) +
                 ", limit " + std::to_string(r.limit) + (r.reach ? ", reach on" : ", reach off"));
    const DrawPlacement p = PlacementFor(r.width, r.height, r.k, r.limit, r.reach);
    EXPECT_EQ(p.viewport.x, r.viewport.x);
    EXPECT_EQ(p.viewport.y, r.viewport.y);
    EXPECT_EQ(p.viewport.width, r.viewport.width);
    EXPECT_EQ(p.viewport.height, r.viewport.height);
    EXPECT_EQ(p.viewport.minDepth, 0.0f);
    EXPECT_EQ(p.viewport.maxDepth, 1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.block[i], r.block[i]) << "block " << i;
  }
}

TEST(StrictPools, ManySmallTexturesAtOnceAreAllDrawn) {
  // Made here, after the loader's pointers are replaced, so the renderer's pools are counted.
  testing::UseValidation();
  std::unique_ptr<VulkanGpu> gpu = std::make_unique<VulkanGpu>();
  std::string why;
  if (!gpu->Init(&why)) {
    if (testing::DriverRequired()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  const u64 errors = VkDebugErrors();
  g_create_pool = vkCreateDescriptorPool;
  g_allocate_sets = vkAllocateDescriptorSets;
  g_free_strict = vkFreeDescriptorSets;
  g_destroy_pool = vkDestroyDescriptorPool;
  {
    ScopedFunction create(vkCreateDescriptorPool, StrictCreatePool);
    ScopedFunction allocate(vkAllocateDescriptorSets, StrictAllocate);
    ScopedFunction release(vkFreeDescriptorSets, StrictFree);
    ScopedFunction destroy(vkDestroyDescriptorPool, StrictDestroyPool);
    std::unique_ptr<VulkanGsRenderer> renderer = MakeRenderer(*gpu);
    ASSERT_NE(renderer, nullptr);
    VulkanGsRenderer& r = *renderer;
    constexpr u32 kTextures = 9000;  // more than one texture pool's 8196 sets
    std::vector<u32> texels(16);
    for (u32 i = 0; i < kTextures; ++i) {
      std::fill(texels.begin(), texels.end(), 0xFF000000u | i);
      r.UploadTexture(i + 1, texels.data(), 4, 4);
      if (i % 1024 == 1023) r.Kick();
    }
    GsDrawState s = TargetState(0, 4);
    s.textured = 1, s.tw = 4, s.th = 4, s.tfx = 1;
    const Counters before = Counters::Now();
    std::string printed;
    {
      OutputCapture errors;
      for (u32 i = 0; i < kTextures; ++i) {
        s.texture = i + 1;
        const float x = static_cast<float>(i % 64) * 4, y = static_cast<float>(i / 64 % 128) * 4;
        Draw(r, s, SpriteVertices(x, y, x + 4, y + 4, 0x80808080u, 0.1f, 0.1f, 0.9f, 0.9f));
      }
      r.Flush();
      printed = errors.Text();
    }
    EXPECT_EQ(printed.find("a batch was dropped"), std::string::npos) << printed;
    EXPECT_EQ((Counters::Now() - before).draws, kTextures);
    EXPECT_EQ(r.more_texture_pools.size(), 1u);
    std::vector<u32> pixels;
    u32 w, h;
    ASSERT_TRUE(r.ReadTarget(0, 4, 0, &pixels, &w, &h));
    // Each cell shows the last texture drawn there: cells past 8192 were drawn twice.
    EXPECT_EQ(pixels[(4 * 127 + 1) * w + 4 * 63 + 1], 0xFF000000u | (64 * 127 + 63));
    EXPECT_EQ(pixels[1 * w + 1], 0xFF000000u | 8192);
    // Sets of the further pool go back to it.
    for (u32 i = 0; i < kTextures; ++i) r.ReleaseTexture(i + 1);
    r.Kick();
    renderer.reset();
  }
  EXPECT_TRUE(g_pool_sets.empty());
  gpu.reset();
  EXPECT_EQ(VkDebugErrors(), errors);
}

TEST_F(BatchFlushTest, DeferredPassesSpendNothingOnWhatTheyDoNotDraw) {
  renderer_.reset();
  DropGpu();
  for (const char* legacy : {static_cast<const char*>(nullptr), "2"}) {
    ScopedEnv forced("ZO2ZORI_VK_LEGACY", legacy);
    ScopedEnv defer("ZO2ZORI_GPU_DEFER_PASSES", "1");
    std::unique_ptr<VulkanGpu> gpu = MakeGpu();
    ASSERT_NE(gpu, nullptr);
    std::unique_ptr<VulkanGsRenderer> r;
    {
      OutputCapture quiet;
      r = MakeRenderer(*gpu);
    }
    ASSERT_NE(r, nullptr);
    SCOPED_TRACE(gpu->Describe());
    GsDrawState s = TargetState(0, 4);
    s.scissor_x0 = 300;  // past the target: nothing is drawn
    {
      CommandLog log;
      const Counters before = Counters::Now();
      Draw(*r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
      r->Flush();
      r->gpu.Record([](VkCommandBuffer) {});
      EXPECT_EQ(log.seen().executes, 0u);
      EXPECT_TRUE(log.seen().areas.empty());
      EXPECT_EQ((Counters::Now() - before).passes, 1u);
    }
    // Drawn without depth: the depth is not stored where the device can say so.
    s.scissor_x0 = 0;
    CommandLog log;
    const Counters before = Counters::Now();
    Draw(*r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u));
    r->Flush();
    r->gpu.Record([](VkCommandBuffer) {});
    EXPECT_EQ(log.seen().executes, 1u);
    const Counters d = Counters::Now() - before;
    EXPECT_EQ(d.depth_unstored, g_store_op_none ? 1u : 0u);
    EXPECT_EQ(d.depth_unloaded, g_load_op_none ? 1u : 0u);
    if (!log.seen().depth_stores.empty()) {
      EXPECT_EQ(log.seen().depth_stores[0],
                g_store_op_none ? VK_ATTACHMENT_STORE_OP_NONE : VK_ATTACHMENT_STORE_OP_STORE);
    }
    // Asked for MSAA, deferred passes stay single-sampled and nothing is said.
    SetGpuMsaa(4);
    OutputCapture errors;
    r->Kick();
    EXPECT_EQ(errors.Text(), "");
    EXPECT_EQ(r->msaa_samples, VK_SAMPLE_COUNT_1_BIT);
    SetGpuMsaa(1);
    r->Kick();
    r.reset();
    gpu.reset();
  }
}

// ---- the flush's switches (each read once per process: test entries of their own) ----

TEST_F(BatchFlushTest, NoDrawRecordsEverythingButTheDraws) {
  ASSERT_NE(std::getenv("ZO2ZORI_GPU_NO_DRAW"), nullptr) << "run by the test entry that sets ZO2ZORI_GPU_NO_DRAW";
  VulkanGsRenderer& r = R();
  const Counters before = Counters::Now();
  CommandLog log;
  Draw(r, TargetState(0, 4), SpriteVertices(0, 0, 16, 16, 0x80FFFFFFu));
  r.Flush();
  EXPECT_EQ((Counters::Now() - before).draws, 1u);
  EXPECT_TRUE(log.seen().draws.empty());
  EXPECT_EQ(log.seen().params.size(), 1u);
  std::vector<u32> pixels;
  u32 w, h;
  ASSERT_TRUE(r.ReadTarget(0, 4, 0, &pixels, &w, &h));
  EXPECT_EQ(pixels[0], 0u);
}

TEST_F(BatchFlushTest, TheUbershaderLeavesEveryFeatureOn) {
  ASSERT_NE(std::getenv("ZO2ZORI_GPU_UBERSHADER"), nullptr) << "run by the test entry that sets ZO2ZORI_GPU_UBERSHADER";
  VulkanGsRenderer& r = R();
  r.Kick();
  CommandLog log;
  GsDrawState s = TargetState(0, 4);
  s.fog = 1;
  Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80FFFFFFu));
  r.Flush();
  const std::vector<u32> keys = Keys(log);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0] & kKeyFeaturesOff, 0u);
}

}  // namespace
}  // namespace ps2gpu
