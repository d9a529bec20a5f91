// The compute effects' requests, resources and pass sequences on lavapipe under the validation
// layer with synchronisation validation: the passes each type records (the compute pipelines
// bound at its dispatches, counted through the command log's dispatch hook) with their sizes and
// push blocks, the bloom level chains, the reduced sizes, the counter, requests that record
// nothing, a failed Init, the scene-depth image remade while draws still sample the old one, and
// the descriptor cache's bound reached inside one recording.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/effects_kit.h"
#include "tests/support/capture.h"

namespace ps2gpu::testing {
namespace {

using P = GsEffects::Pass;

std::vector<u32> Grey(u32 w, u32 h) { return std::vector<u32>(u64{w} * h, 0x80404040u); }
// GS depths in the lower range, all at one view depth for p0 = 2^33, p1 = 0.
std::vector<u32> FlatZ(u32 w, u32 h) { return std::vector<u32>(u64{w} * h, 0x20000000u); }

TEST(EffectLevels, TheBloomChainHalvesWhileTheLevelAboveIsAtLeast15) {
  using L = std::vector<std::pair<u32, u32>>;
  EXPECT_EQ(GsEffects::LevelSizes(14, 14), (L{{7, 7}}));
  EXPECT_EQ(GsEffects::LevelSizes(16, 16), (L{{8, 8}, {4, 4}}));
  EXPECT_EQ(GsEffects::LevelSizes(1280, 896), (L{{640, 448}, {320, 224}, {160, 112}, {80, 56}, {40, 28}, {20, 14}}));
  EXPECT_EQ(GsEffects::LevelSizes(4096, 4096).size(), 6u);
  EXPECT_TRUE(GsEffects::LevelSizes(100, 7).empty());
  EXPECT_TRUE(GsEffects::LevelSizes(7, 100).empty());
  EXPECT_EQ(GsEffects::LevelSizes(15, 8), (L{{8, 4}}));
  EXPECT_EQ(GsEffects::DivisorFor(2559), 2u);
  EXPECT_EQ(GsEffects::DivisorFor(2560), 3u);
}

TEST_F(EffectsTest, EachTypeRecordsThePassesOfItsTable) {
  MakeTarget(640, 448, Grey(640, 448), FlatZ(640, 448));
  ASSERT_TRUE(R().CanRunEffects());
  const auto with = [&](u32 type, std::function<void(GsEffect&)> change = nullptr) {
    GsEffect e = Request(type, 0, 0, 640, 448);
    e.p[0] = 8589934592.0f;
    if (change) change(e);
    return e;
  };
  const auto p17 = [](GsEffect& e) { e.p[17] = 0.5f; };
  const auto p18 = [](GsEffect& e) { e.p[18] = 4.0f; };
  const struct {
    const char* what;
    GsEffect effect;
    std::vector<u32> passes;
  } rows[] = {
      {"ambient occlusion", with(1), {P::kDepthDown, P::kAmbientOcclusion, P::kAoBlurX, P::kAoBlurY, P::kAoApply}},
      {"motion blur", with(2), {P::kMotionBlur, P::kComposite}},
      {"bloom and grade", with(3),
       {P::kBloomDown, P::kBloomDown, P::kBloomDown, P::kBloomDown, P::kBloomDown, P::kBloomDown, P::kBloomUp,
        P::kBloomUp, P::kBloomUp, P::kBloomUp, P::kBloomUp, P::kBloomGrade}},
      {"grade", with(4), {P::kGrade}},
      {"grade, sharpened", with(4, p17), {P::kGrade, P::kComposite}},
      {"grade, smoothed", with(4, p18), {P::kGrade, P::kComposite}},
      {"scene depth", with(5), {P::kSceneDepth}},
      {"depth of field", with(6), {P::kDepthOfField, P::kComposite}},
      {"reflections", with(7), {P::kReflectTrace, P::kReflectApply}},
      {"tint", with(240), {P::kTint}},
      {"type 0", with(0), {}},
      {"type 8", with(8), {}},
      {"type 255", with(255), {}},
      {"an empty rectangle", with(240, [](GsEffect& e) { e.x1 = e.x0; }), {}},
      {"a rectangle right of the target", with(240, [](GsEffect& e) { e.x0 = 700, e.x1 = 800; }), {}},
      {"a rectangle below the target", with(240, [](GsEffect& e) { e.y0 = 448, e.y1 = 500; }), {}},
      {"another target", with(240, [](GsEffect& e) { e.target_base = 0x40; }), {}},
      {"bloom on 7 rows", with(3, [](GsEffect& e) { e.y1 = 7; }), {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Passes(row.effect), row.passes);
  }
  // Without a depth buffer (none asked for, or none of that key) the types that need depth record
  // nothing; the others still run.
  for (u32 type : {1u, 2u, 5u, 6u, 7u}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(Passes(Request(type, 0, 0, 640, 448, false)).empty());
    GsEffect other = Request(type, 0, 0, 640, 448);
    other.depth_base = 0x200;
    EXPECT_TRUE(Passes(other).empty());
  }
  EXPECT_EQ(Passes(Request(4, 0, 0, 640, 448, false)), (std::vector<u32>{P::kGrade}));
  // Bloom with smoothing composites its graded picture.
  EXPECT_EQ(Passes(with(3, p18)).back(), P::kComposite);
}

TEST_F(EffectsTest, BloomLevelsAndTheirSizes) {
  MakeTarget(1280, 896, Grey(1280, 896), {});
  const auto groups = [](u32 w, u32 h) { return std::array<u32, 3>{(w + 7) / 8, (h + 7) / 8, 1}; };
  Recorded seen;
  // 14 x 14: one 7 x 7 level, graded from down[0] directly.
  EXPECT_EQ(Passes(Request(3, 100, 100, 114, 114), &seen), (std::vector<u32>{P::kBloomDown, P::kBloomGrade}));
  EXPECT_EQ(seen.dispatch_groups[0], groups(7, 7));
  EXPECT_EQ(seen.dispatch_groups[1], groups(14, 14));
  // 16 x 16: 8 x 8 and 4 x 4.
  EXPECT_EQ(Passes(Request(3, 0, 0, 16, 16), &seen),
            (std::vector<u32>{P::kBloomDown, P::kBloomDown, P::kBloomUp, P::kBloomGrade}));
  EXPECT_EQ(seen.dispatch_groups[0], groups(8, 8));
  EXPECT_EQ(seen.dispatch_groups[1], groups(4, 4));
  EXPECT_EQ(seen.dispatch_groups[2], groups(8, 8));
  // 1280 x 896: six levels down to 20 x 14, five steps up.
  EXPECT_EQ(Passes(Request(3, 0, 0, 1280, 896), &seen).size(), 12u);
  const u32 sizes[6][2] = {{640, 448}, {320, 224}, {160, 112}, {80, 56}, {40, 28}, {20, 14}};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(seen.dispatch_groups[k], groups(sizes[k][0], sizes[k][1])) << k;
  for (int j = 0; j < 5; ++j) EXPECT_EQ(seen.dispatch_groups[6 + j], groups(sizes[4 - j][0], sizes[4 - j][1])) << j;
  // The first level reads the target (p10 = 1), the later ones the level above (p10 = 0); the
  // upward steps add with p11 = 1; each push's size is the level written.
  ASSERT_EQ(seen.effect_pushes.size(), 12u);
  const auto p = [&](int pass, int word) { return std::bit_cast<float>(seen.effect_pushes[pass][8 + word]); };
  EXPECT_EQ(p(0, 10), 1.0f);
  for (int k = 1; k < 6; ++k) EXPECT_EQ(p(k, 10), 0.0f);
  for (int j = 6; j < 11; ++j) EXPECT_EQ(p(j, 11), 1.0f);
  EXPECT_EQ(seen.effect_pushes[0][4], 640u);
  EXPECT_EQ(seen.effect_pushes[5][5], 14u);
  EXPECT_EQ(seen.effect_pushes[11][4], 1280u);
}

TEST_F(EffectsTest, TracesRunAtHalfSizeAndAThirdFrom2560Wide) {
  MakeTarget(2560, 16, Grey(2560, 16), FlatZ(2560, 16));
  Recorded seen;
  const auto words = [&](int pass) { return seen.effect_pushes[pass]; };
  // 2559 wide: halves.
  ASSERT_EQ(Passes(Request(1, 0, 0, 2559, 16), &seen).size(), 5u);
  EXPECT_EQ(words(0)[4], 1280u);
  EXPECT_EQ(words(0)[5], 8u);
  EXPECT_EQ(words(0)[7], 2u);
  EXPECT_EQ(words(4)[4], 2559u);  // AoApply over the rectangle, the divisor kept
  EXPECT_EQ(words(4)[7], 2u);
  EXPECT_EQ(seen.dispatch_groups[4], (std::array<u32, 3>{320, 2, 1}));
  // 2560 wide: thirds, for the occlusion and the reflection trace.
  ASSERT_EQ(Passes(Request(1, 0, 0, 2560, 16), &seen).size(), 5u);
  EXPECT_EQ(words(0)[4], 854u);
  EXPECT_EQ(words(0)[5], 6u);
  EXPECT_EQ(words(0)[7], 3u);
  EXPECT_EQ(seen.dispatch_groups[0], (std::array<u32, 3>{107, 1, 1}));
  ASSERT_EQ(Passes(Request(7, 0, 0, 2560, 16), &seen).size(), 2u);
  EXPECT_EQ(words(0)[4], 854u);
  EXPECT_EQ(words(0)[7], 3u);
  EXPECT_EQ(std::bit_cast<float>(words(0)[8 + 15]), 1.0f);  // p15 = the scale
  EXPECT_EQ(words(1)[4], 2560u);
  EXPECT_EQ(words(1)[5], 16u);
  // p16 above 0 traces at full size with divisor 1.
  GsEffect full = Request(7, 0, 0, 2560, 16);
  full.p[16] = 1.0f;
  ASSERT_EQ(Passes(full, &seen).size(), 2u);
  EXPECT_EQ(words(0)[4], 2560u);
  EXPECT_EQ(words(0)[7], 1u);
}

TEST_F(EffectsTest, TheCounterAdvancesForEveryTypeButReflections) {
  MakeTarget(64, 64, Grey(64, 64), FlatZ(64, 64));
  const u32 start = Fx().counter;
  Recorded seen;
  Passes(Request(240, 0, 0, 64, 64), &seen);
  EXPECT_EQ(Fx().counter, start + 1);
  EXPECT_EQ(seen.effect_pushes[0][6], start + 1);  // size.z
  Passes(Request(1, 0, 0, 64, 64, false));  // nothing recorded, the counter still moves
  EXPECT_EQ(Fx().counter, start + 2);
  Passes(Request(0, 0, 0, 64, 64));
  EXPECT_EQ(Fx().counter, start + 3);
  Passes(Request(7, 0, 0, 64, 64), &seen);
  EXPECT_EQ(Fx().counter, start + 3);
  EXPECT_EQ(seen.effect_pushes[0][6], start + 3);
  // Scale 2: the rectangle in device pixels, size.w the scale.
  R().SetScale(2);
  MakeTarget(128, 64, Grey(128, 64), {});
  Image& target = R().targets.at(std::make_tuple(kFbp, 2u, 0u));
  if (target.scale == 2) {
    Passes(Request(240, 10, 4, 100, 200), &seen);
    ASSERT_EQ(seen.effect_pushes.size(), 1u);
    EXPECT_EQ(seen.effect_pushes[0][0], 20u);
    EXPECT_EQ(seen.effect_pushes[0][1], 8u);
    EXPECT_EQ(seen.effect_pushes[0][2], 200u);
    EXPECT_EQ(seen.effect_pushes[0][3], 128u);  // clamped to the target's 64 rows x 2
    EXPECT_EQ(seen.effect_pushes[0][7], 2u);
  }
}

TEST_F(EffectsTest, ASteadyFrameMakesNothingNew) {
  MakeTarget(320, 224, Grey(320, 224), FlatZ(320, 224));
  const auto frame = [&] {
    for (u32 type : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 240u}) {
      GsEffect e = Request(type, 0, 0, 320, 224);
      e.p[0] = 8589934592.0f;
      e.p[18] = type == 4 ? 2.0f : 0.0f;
      R().RunEffect(e);
    }
  };
  frame();
  const u64 sets = Fx().sets.size(), cached = Fx().cache.size(), used = Fx().pool_used;
  const VkImageView scene = Fx().scene_depth.view;
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(Fx().sets.size(), sets);
  EXPECT_EQ(Fx().cache.size(), cached);
  EXPECT_EQ(Fx().pool_used, used);
  EXPECT_EQ(Fx().scene_depth.view, scene);
  R().gpu.Submit("other");
}

// Draws that sample the scene depth are recorded, then type 5 runs on a target of another size:
// the old image and the set showing it must outlive those draws (the validation layer reports a
// destroyed image in a recorded command buffer otherwise).
TEST_F(EffectsTest, ASceneDepthOfAnotherSizeRetiresTheOldImage) {
  MakeTarget(640, 448, Grey(640, 448), FlatZ(640, 448));
  GsEffect small = Request(5, 0, 0, 640, 448);
  R().RunEffect(small);
  ASSERT_NE(Fx().scene_depth.view, VK_NULL_HANDLE);
  EXPECT_EQ(Fx().scene_depth.width, 640u);
  const VkImageView first = Fx().scene_depth.view;
  GsDrawState state = TargetState(kFbp, 10);
  state.options = 4;
  const std::vector<GsVertex> sprite = SpriteVertices(0, 0, 64, 64, 0x80FFFFFFu);
  R().DrawTriangles(state, sprite.data(), sprite.size());
  R().Flush();
  const VkDescriptorSet first_set = R().scene_depth_set;
  EXPECT_NE(first_set, VK_NULL_HANDLE);
  // The larger target and its depth buffer.
  const u32 fbw = 20;
  R().UploadTarget(0x800, fbw, 0, Grey(1280, 896).data(), 1280, 896);
  R().UploadDepth(0x900, 1280, 896, FlatZ(1280, 896).data());
  GsEffect large = small;
  large.target_base = 0x800;
  large.target_width = fbw;
  large.depth_base = 0x900;
  large.depth_width = 1280;
  large.depth_height = 896;
  large.x1 = 1280;
  large.y1 = 896;
  R().RunEffect(large);
  EXPECT_EQ(Fx().scene_depth.width, 1280u);
  EXPECT_EQ(Fx().scene_depth.height, 896u);
  EXPECT_NE(Fx().scene_depth.view, first);
  EXPECT_EQ(R().scene_depth_view, Fx().scene_depth.view);
  R().DrawTriangles(state, sprite.data(), sprite.size());
  R().Flush();
  EXPECT_NE(R().scene_depth_set, first_set);
  R().gpu.Submit("other");
  // The same size again keeps the image.
  const VkImageView second = Fx().scene_depth.view;
  R().RunEffect(large);
  EXPECT_EQ(Fx().scene_depth.view, second);
  R().gpu.Submit("other");
}

// More than 1000 image combinations inside one recording: the full pool goes to the pending
// callbacks and a fresh one takes its place, so the sets the recording uses stay valid.
TEST_F(EffectsTest, TheDescriptorCacheBoundKeepsRecordedSetsValid) {
  MakeTarget(256, 8, Grey(256, 8), {});
  const VkDescriptorPool first = Fx().pool;
  u32 requests = 0;
  // Grade with smoothing on rectangles of 1 to 7 rows (no bloom levels): two sets each.
  for (i32 w = 1; w <= 256 && requests < 560; ++w) {
    for (i32 h = 1; h <= 7 && requests < 560; h += 3) {
      GsEffect e = Request(4, 0, 0, w, h, false);
      e.p[13] = 1.0f;
      e.p[14] = 1.0f;
      e.p[18] = 1.0f;
      R().RunEffect(e);
      ++requests;
    }
  }
  EXPECT_NE(Fx().pool, first);
  EXPECT_LT(Fx().pool_used, GsEffects::kCachedSets);
  EXPECT_LE(Fx().cache.size(), Fx().pool_used);
  // The pictures came out: the dither at most moves a channel by one.
  const std::vector<u32> pixels = ReadPixels();
  for (u32 i : {0u, 255u, 7u * 256u + 100u}) {
    for (int c = 0; c < 3; ++c) {
      const int got = (pixels[i] >> (8 * c)) & 0xFF;
      EXPECT_NEAR(got, 0x40, 1) << i;
    }
  }
  // Forget (every image dropped) empties the cache and resets the pool.
  R().DropImages();
  EXPECT_TRUE(Fx().cache.empty());
  EXPECT_TRUE(Fx().sets.empty());
  EXPECT_EQ(Fx().pool_used, 0u);
  EXPECT_EQ(Fx().scene_depth.view, VK_NULL_HANDLE);
}

TEST_F(EffectsTest, ADestroyedTargetLeavesTheCache) {
  MakeTarget(64, 64, Grey(64, 64), {});
  R().RunEffect(Request(240, 0, 0, 64, 64));
  ASSERT_EQ(Fx().cache.size(), 1u);
  R().gpu.Submit("other");
  Image& target = R().targets.begin()->second;
  R().DestroyImage(target);
  R().targets.clear();
  EXPECT_TRUE(Fx().cache.empty());
}

PFN_vkCreateShaderModule g_saved_module = nullptr;
VKAPI_ATTR VkResult VKAPI_CALL FailEffectModule(VkDevice device, const VkShaderModuleCreateInfo* info,
                                                const VkAllocationCallbacks* callbacks, VkShaderModule* module) {
  const ShaderCode* code = FindShader("effects_7");
  if (code != nullptr && info->pCode == code->words) return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  return g_saved_module(device, info, callbacks, module);
}

TEST_F(EffectsTest, AFailedInitLeavesTheRendererWithoutEffects) {
  g_saved_module = vkCreateShaderModule;
  vkCreateShaderModule = FailEffectModule;
  std::unique_ptr<VulkanGsRenderer> other = MakeRenderer(Gpu());
  vkCreateShaderModule = g_saved_module;
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->CanRunEffects());
  std::vector<u32> pixels = Grey(64, 64);
  other->UploadTarget(kFbp, 1, 0, pixels.data(), 64, 64);
  GsEffect tint = Request(240, 0, 0, 64, 64);
  tint.target_width = 1;
  tint.p[0] = tint.p[1] = tint.p[2] = 0.0f;
  {
    CommandLog log;
    other->RunEffect(tint);
    EXPECT_TRUE(log.seen().dispatch_pipelines.empty());
  }
  std::vector<u32> out;
  u32 w = 0, h = 0;
  ASSERT_TRUE(other->ReadTarget(kFbp, 1, 0, &out, &w, &h));
  EXPECT_EQ(out, pixels);
  other.reset();
}

}  // namespace
}  // namespace ps2gpu::testing
