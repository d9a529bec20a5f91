// The Vulkan renderer's compute post effects: the game's own GS extension describes a post effect
// in its effect registers and the bridge hands it over as a `GsEffect`; `GsEffects` owns what the
// effects run with (the layouts, the 16 compute pipelines of shaders effects_0 to effects_15, the
// descriptor pool and its cache, the samplers, the placeholders, scratch images per rectangle
// size and the scene-depth image) and records the passes of one request on a target, in place.
//
// Types: 1 ambient occlusion, 2 motion blur, 3 bloom with grading, 4 grading, 5 scene depth for
// the draw path, 6 depth of field, 7 screen-space reflections, 240 tint; others record nothing.
// The occlusion and reflection traces run at half size (a third from 2560 pixels wide), the bloom
// on a chain of half-size levels. Everything runs on the thread that drives the renderer; GPU
// objects that submitted work may still use are retired through the device's pending callbacks.
#pragma once

#include <volk.h>

#include <array>
#include <map>
#include <vector>

#include "gpu/renderer/gs_renderer.h"
#include "gpu/device/vulkan_gpu.h"
#include "zo2zori/types.h"

namespace ps2gpu {

class GsEffects {
 public:
  // The passes, by the index of their pipeline (and shader effects_<n>).
  enum Pass : u32 {
    kTint = 0,
    kAmbientOcclusion = 1,
    kAoBlurX = 2,
    kAoBlurY = 3,
    kAoApply = 4,
    kMotionBlur = 5,
    kComposite = 6,
    kBloomDown = 7,
    kBloomUp = 8,
    kBloomGrade = 9,
    kGrade = 10,
    kSceneDepth = 11,
    kDepthOfField = 12,
    kReflectTrace = 13,
    kReflectApply = 14,
    kDepthDown = 15,
  };
  static constexpr u32 kPasses = 16;
  // The descriptor pool's room and the cache's bound below it.
  static constexpr u32 kPoolSets = 1024;
  static constexpr u32 kCachedSets = 1000;

  // The target of one request: its view, its size in device pixels and scale, and the depth
  // buffer's depth and stencil views (or none).
  struct Target {
    VkImageView view = VK_NULL_HANDLE;
    u32 width = 0;
    u32 height = 0;
    u32 scale = 1;
    VkImageView depth_view = VK_NULL_HANDLE;
    VkImageView stencil_view = VK_NULL_HANDLE;
  };
  // The push block `Params` of every effect shader.
  struct Push {
    i32 rect[4];  // x0, y0, x1, y1 in device pixels
    i32 size[4];  // written image's width, height; the counter; the scale or divisor
    float p[22];
  };
  static_assert(sizeof(Push) == 120);
  // One owned image (2D, one level, device-local, in GENERAL once made).
  struct Scratch {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    u32 width = 0;
    u32 height = 0;
  };
  // The scratch images of one rectangle size.
  struct Set {
    Scratch full;
    u32 divisor = 2;
    Scratch reduced[2];
    std::vector<Scratch> down, up;  // the bloom's half-size levels
    bool made = false;
  };
  // The divisor of the reduced images for a rectangle width, and the bloom level sizes of a
  // rectangle (none at 7 or less on either axis, at most six).
  static u32 DivisorFor(u32 width) { return width >= 2560 ? 3 : 2; }
  static std::vector<std::pair<u32, u32>> LevelSizes(u32 width, u32 height);

  explicit GsEffects(VulkanGpu& gpu);
  ~GsEffects();
  GsEffects(const GsEffects&) = delete;
  GsEffects& operator=(const GsEffects&) = delete;

  // Makes the layouts, the 16 pipelines (with the renderer's pipeline cache), the pool and the
  // samplers; true and ready only when all were made.
  bool Init(VkPipelineCache cache);
  // Records the passes of one request on cmd (the target in GENERAL, the depth buffer in
  // DEPTH_STENCIL_READ_ONLY_OPTIMAL).
  void Record(VkCommandBuffer cmd, const GsEffect& effect, const Target& target);
  // Every scratch image and the scene-depth image go, the cache is emptied and the pool reset (the
  // GPU idle: the renderer dropped all its images).
  void Forget();
  // Drops every cached set that shows this view (the view is being destroyed).
  void ForgetView(VkImageView view);

  // ---- internals ----
  Set& SetFor(u32 w, u32 h, VkCommandBuffer cmd);
  bool MakeScratch(Scratch& scratch, u32 w, u32 h, VkCommandBuffer cmd, VkFormat format);
  void DestroyScratch(Scratch& scratch);
  // The set showing the target and these images (placeholders for what is missing); null when
  // none can be had (the pass is then skipped).
  VkDescriptorSet Descriptors(const Target& target, VkImageView dst, VkImageView src_a, VkImageView src_b);
  void Dispatch(VkCommandBuffer cmd, Pass pass, VkDescriptorSet set, const Push& push, u32 w, u32 h);
  // A compute-to-compute barrier: earlier shader writes before later reads and writes (counted).
  static void Barrier(VkCommandBuffer cmd);
  VkDescriptorPool MakePool();

  VulkanGpu& gpu;
  VkDevice device;
  bool ready = false;
  VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;
  VkPipelineLayout pipeline_layout = VK_NULL_HANDLE;
  VkShaderModule modules[kPasses] = {};
  VkPipeline pipelines[kPasses] = {};
  VkDescriptorPool pool = VK_NULL_HANDLE;
  u32 pool_used = 0;  // sets allocated from the pool since it was made or reset
  VkSampler linear = VK_NULL_HANDLE;
  VkSampler nearest = VK_NULL_HANDLE;
  Scratch placeholder;          // 1 x 1 RGBA16F
  Scratch placeholder_stencil;  // 1 x 1 R8_UINT
  Scratch scene_depth;          // the size of the last target type 5 ran on
  std::map<u64, Set> sets;      // by w << 32 | h
  std::map<std::array<VkImageView, 6>, VkDescriptorSet> cache;
  u32 counter = 0;

 private:
  void DestroyAll(Set& set);
};

}  // namespace ps2gpu
