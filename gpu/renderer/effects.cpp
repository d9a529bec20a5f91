// The compute post effects: GsEffects (layouts, pipelines, samplers, placeholders, scratch images
// per size, the descriptor cache and the pass sequences of each type) and the renderer's
// CanRunEffects and RunEffect, which find the request's target and depth buffer and put them in
// the layouts the passes read them in.
#include "gpu/renderer/effects.h"

#include <algorithm>
#include <cstring>

#include "gpu/device/gpu_reports.h"
#include "gpu/shaders.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// MakeScratch gives images of this format storage and copy-out usage as well as sampling. The
// stencil format below is sampled only and serves just the 1x1 placeholder.
constexpr VkFormat kScratchFormat = VK_FORMAT_R16G16B16A16_SFLOAT;
constexpr VkFormat kStencilFormat = VK_FORMAT_R8_UINT;

// Indexed by Pass: entry n becomes modules[n] and pipelines[n] in Init, so this order and the
// enum's must change together.
const char* const kModuleNames[GsEffects::kPasses] = {
    // clang-format off
    "effects_0", "effects_1", "effects_2",  "effects_3",  "effects_4",  "effects_5",  "effects_6",  "effects_7",
    "effects_8", "effects_9", "effects_10", "effects_11", "effects_12", "effects_13", "effects_14", "effects_15"};
    // clang-format on

VkSampler MakeEffectSampler(VkDevice device, VkFilter filter) {
  VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
  info.magFilter = info.minFilter = filter;
  info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  // Clamping makes a sample past an image's border repeat the edge texel, and maxLod 0 keeps
  // sampling on the single level these images have.
  info.addressModeU = info.addressModeV = info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  info.maxLod = 0.0f;
  VkSampler sampler = VK_NULL_HANDLE;
  if (vkCreateSampler(device, &info, nullptr, &sampler) != VK_SUCCESS) return VK_NULL_HANDLE;
  return sampler;
}

}  // namespace

// Each level is half the one before, rounded up, with at most six in all. 640x448 gives 320x224,
// 160x112, 80x56, 40x28, 20x14 and 10x7; 16x16 gives 8x8 and 4x4. A side of 7 or less gives an
// empty list, which the bloom case in Record takes as nothing to do.
std::vector<std::pair<u32, u32>> GsEffects::LevelSizes(u32 width, u32 height) {
  std::vector<std::pair<u32, u32>> levels;
  if (width <= 7 || height <= 7) return levels;
  u32 from_w = width, from_h = height;
  u32 w = (width + 1) / 2, h = (height + 1) / 2;
  levels.emplace_back(w, h);
  // from_w and from_h lag one level behind: they are the size the newest level was halved from.
  // Testing them against 15 is the same as asking that the newest level has at least 8 texels a
  // side, as (15 + 1) / 2 = 8.
  for (u32 k = 0; k < 5 && from_w >= 15 && from_h >= 15; ++k) {
    from_w = w;
    from_h = h;
    w = (w + 1) / 2;
    h = (h + 1) / 2;
    levels.emplace_back(w, h);
  }
  return levels;
}

GsEffects::GsEffects(VulkanGpu& device_gpu) : gpu(device_gpu), device(device_gpu.device) {}

// Destroys everything at once without waiting, so the GPU must have finished all work that used
// these objects. The null checks cover an Init that stopped half-way and left later handles unset.
GsEffects::~GsEffects() {
  Forget();
  DestroyScratch(placeholder);
  DestroyScratch(placeholder_stencil);
  for (u32 n = 0; n < kPasses; ++n) {
    if (pipelines[n] != VK_NULL_HANDLE) vkDestroyPipeline(device, pipelines[n], nullptr);
    if (modules[n] != VK_NULL_HANDLE) vkDestroyShaderModule(device, modules[n], nullptr);
  }
  if (pipeline_layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, pipeline_layout, nullptr);
  if (set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, set_layout, nullptr);
  if (pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, pool, nullptr);
  if (linear != VK_NULL_HANDLE) vkDestroySampler(device, linear, nullptr);
  if (nearest != VK_NULL_HANDLE) vkDestroySampler(device, nearest, nullptr);
}

// Room for kPoolSets sets of 2 storage images and 5 sampled ones, the same split as the bindings
// in Init; a binding added there needs its share here. The pool is made without the flag for
// freeing single sets, so sets come back only when the whole pool is reset or destroyed.
VkDescriptorPool GsEffects::MakePool() {
  const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 2 * kPoolSets},
                                         {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 5 * kPoolSets}};
  VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  info.maxSets = kPoolSets;
  info.poolSizeCount = 2;
  info.pPoolSizes = sizes;
  VkDescriptorPool made = VK_NULL_HANDLE;
  if (vkCreateDescriptorPool(device, &info, nullptr, &made) != VK_SUCCESS) return VK_NULL_HANDLE;
  return made;
}

// Returns false at the first object that cannot be made and leaves the earlier ones for the
// destructor. ready turns true only at the very end, and Record and CanRunEffects test it, so a
// half-built object never records a pass.
bool GsEffects::Init(VkPipelineCache cache) {
  ready = false;
  std::vector<VkDescriptorSetLayoutBinding> bindings;
  // All passes share this one layout: 0 the target as a storage image, 1 the output, 2 the target
  // sampled, 3 depth, 4 and 5 the pass's own inputs, 6 stencil. Descriptors fills its images array
  // in the same order.
  for (u32 b = 0; b < 7; ++b) {
    VkDescriptorSetLayoutBinding binding{};
    binding.binding = b;
    binding.descriptorType = b < 2 ? VK_DESCRIPTOR_TYPE_STORAGE_IMAGE : VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    binding.descriptorCount = 1;
    binding.stageFlags = VK_SHADER_STAGE_COMPUTE_BIT;
    bindings.push_back(binding);
  }
  set_layout = MakeSetLayout(device, bindings);
  if (set_layout == VK_NULL_HANDLE) return false;
  const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(Push)};
  VkPipelineLayoutCreateInfo layout{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  layout.setLayoutCount = 1;
  layout.pSetLayouts = &set_layout;
  layout.pushConstantRangeCount = 1;
  layout.pPushConstantRanges = &range;
  if (vkCreatePipelineLayout(device, &layout, nullptr, &pipeline_layout) != VK_SUCCESS) {
    pipeline_layout = VK_NULL_HANDLE;
    return false;
  }
  for (u32 n = 0; n < kPasses; ++n) {
    modules[n] = ShaderModule(device, kModuleNames[n]);
    if (modules[n] == VK_NULL_HANDLE) return false;
    VkComputePipelineCreateInfo info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
    info.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
    info.stage.module = modules[n];
    info.stage.pName = "main";
    info.layout = pipeline_layout;
    if (vkCreateComputePipelines(device, cache, 1, &info, nullptr, &pipelines[n]) != VK_SUCCESS) {
      pipelines[n] = VK_NULL_HANDLE;
      return false;
    }
  }
  pool = MakePool();
  if (pool == VK_NULL_HANDLE) return false;
  linear = MakeEffectSampler(device, VK_FILTER_LINEAR);
  if (linear == VK_NULL_HANDLE) return false;
  nearest = MakeEffectSampler(device, VK_FILTER_NEAREST);
  if (nearest == VK_NULL_HANDLE) return false;
  ready = true;
  return true;
}

// Replaces whatever the scratch held, destroying it immediately, so no submitted work may still
// use the old image. The new one is moved to GENERAL by a barrier in cmd, so it can be used only
// by commands recorded after this call, and its contents are undefined until a pass writes them.
// On failure the scratch is left empty, with a null view.
bool GsEffects::MakeScratch(Scratch& scratch, u32 w, u32 h, VkCommandBuffer cmd, VkFormat format) {
  DestroyScratch(scratch);
  // Vulkan does not allow an image with a zero extent.
  w = std::max<u32>(w, 1);
  h = std::max<u32>(h, 1);
  // Colour scratch can also be copied out, so that a pass's output can be looked at.
  const VkImageUsageFlags usage = format == kStencilFormat ? VK_IMAGE_USAGE_SAMPLED_BIT
                                                           : VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_STORAGE_BIT |
                                                                 VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
  ImageStep failed = ImageStep::Image;
  if (MakeColourImage(device, gpu.physical_device, format, usage, w, h, &scratch.image, &scratch.memory, &scratch.view,
                      &failed) != VK_SUCCESS) {
    DestroyScratch(scratch);
    return false;
  }
  scratch.width = w;
  scratch.height = h;
  VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
  // A new image has no earlier use to wait for, hence no source access, and UNDEFINED as the old
  // layout because there is nothing to keep.
  barrier.srcAccessMask = 0;
  barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT;
  barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  barrier.newLayout = VK_IMAGE_LAYOUT_GENERAL;
  barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.image = scratch.image;
  barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, 0, nullptr, 0,
                       nullptr, 1, &barrier);
  Count(g_transitions);
  return true;
}

// Copes with a partly made scratch and resets it to empty, so a second call does nothing.
void GsEffects::DestroyScratch(Scratch& scratch) {
  if (scratch.view != VK_NULL_HANDLE) vkDestroyImageView(device, scratch.view, nullptr);
  if (scratch.image != VK_NULL_HANDLE) vkDestroyImage(device, scratch.image, nullptr);
  if (scratch.memory != VK_NULL_HANDLE) vkFreeMemory(device, scratch.memory, nullptr);
  scratch = Scratch{};
}

void GsEffects::DestroyAll(Set& set) {
  DestroyScratch(set.full);
  DestroyScratch(set.reduced[0]);
  DestroyScratch(set.reduced[1]);
  for (Scratch& s : set.down) DestroyScratch(s);
  for (Scratch& s : set.up) DestroyScratch(s);
  set.down.clear();
  set.up.clear();
  set.made = false;
}

// Drops all that depends on image sizes or views, while pipelines, samplers and placeholders stay.
// Resetting the pool invalidates every set allocated from it, so the cache has to be emptied along
// with it. Vulkan forbids resetting a pool whose sets are still in use, so the GPU must be done
// with them.
void GsEffects::Forget() {
  for (auto& [key, set] : sets) DestroyAll(set);
  sets.clear();
  DestroyScratch(scene_depth);
  cache.clear();
  if (pool != VK_NULL_HANDLE) vkResetDescriptorPool(device, pool, 0);
  pool_used = 0;
}

// Has to run when a view goes away: the cache is keyed by handle values, and a later view given
// the same handle would otherwise find a set that points at the destroyed one. The erased set is
// not returned to the pool, so pool_used stays as it is.
void GsEffects::ForgetView(VkImageView view) {
  if (view == VK_NULL_HANDLE) return;
  for (auto it = cache.begin(); it != cache.end();) {
    if (std::find(it->first.begin(), it->first.end(), view) != it->first.end()) {
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

// Finds the scratch images for one rectangle size, making them on first use with their layout
// barriers in cmd. They are kept until Forget, so effects of the same size share them, and their
// contents do not outlast the effect that wrote them.
GsEffects::Set& GsEffects::SetFor(u32 w, u32 h, VkCommandBuffer cmd) {
  Set& set = sets[static_cast<u64>(w) << 32 | h];
  if (set.made) return set;
  DestroyAll(set);
  set.divisor = DivisorFor(w);
  // Rounded up so that the reduced image covers the last partial block: with a divisor of 2, a
  // width of 641 gives (641 + 1) / 2 = 321.
  const u32 rw = (w + set.divisor - 1) / set.divisor, rh = (h + set.divisor - 1) / set.divisor;
  MakeScratch(set.full, w, h, cmd, kScratchFormat);
  MakeScratch(set.reduced[0], rw, rh, cmd, kScratchFormat);
  MakeScratch(set.reduced[1], rw, rh, cmd, kScratchFormat);
  // down[k] and up[k] have the same size, which lets the upward bloom walk combine a level with
  // its counterpart.
  for (const auto& [lw, lh] : LevelSizes(w, h)) {
    set.down.emplace_back();
    set.up.emplace_back();
    MakeScratch(set.down.back(), lw, lh, cmd, kScratchFormat);
    MakeScratch(set.up.back(), lw, lh, cmd, kScratchFormat);
  }
  set.made = true;
  return set;
}

// Returns the set showing these views, from the cache when the same six were used before. Absent
// inputs are replaced by placeholders so that every binding holds a valid view. A null result
// means a placeholder is missing or an allocation failed, and Dispatch then skips the pass.
VkDescriptorSet GsEffects::Descriptors(const Target& target, VkImageView dst, VkImageView src_a, VkImageView src_b) {
  const VkImageView colour = placeholder.view;
  const bool has_depth = target.depth_view != VK_NULL_HANDLE, has_stencil = target.stencil_view != VK_NULL_HANDLE;
  // The key settles the whole set: the layouts written for depth and stencil below depend only on
  // whether the real view or the placeholder is in the slot.
  const std::array<VkImageView, 6> key = {target.view,
                                          dst != VK_NULL_HANDLE ? dst : colour,
                                          has_depth ? target.depth_view : colour,
                                          src_a != VK_NULL_HANDLE ? src_a : colour,
                                          src_b != VK_NULL_HANDLE ? src_b : colour,
                                          has_stencil ? target.stencil_view : placeholder_stencil.view};
  for (VkImageView v : key) {
    if (v == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  }
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  // A full pool is not reset while the last frames' submitted work may still use its sets: it is
  // destroyed once that work has finished, and a fresh pool takes its place.
  if (pool_used >= kCachedSets || cache.size() >= kCachedSets) {
    // The new pool is made before the old one is given up, so a failure here costs this one pass
    // and leaves the old pool and its cached sets usable.
    const VkDescriptorPool fresh = MakePool();
    if (fresh == VK_NULL_HANDLE) return VK_NULL_HANDLE;
    // The callback holds copies of the device and the old handle, because pool is overwritten
    // right after.
    gpu.pending_callbacks.push_back([device = device, old = pool] {
      if (old != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, old, nullptr);
    });
    pool = fresh;
    pool_used = 0;
    // The cached sets all belong to the old pool and will vanish with it.
    cache.clear();
  }
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorPool = pool;
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = &set_layout;
  VkDescriptorSet set = VK_NULL_HANDLE;
  if (pool == VK_NULL_HANDLE || vkAllocateDescriptorSets(device, &alloc, &set) != VK_SUCCESS) return VK_NULL_HANDLE;
  // Counts allocations rather than cache entries, since ForgetView shrinks the cache without
  // giving sets back.
  ++pool_used;
  VkDescriptorImageInfo images[7] = {
      {VK_NULL_HANDLE, key[0], VK_IMAGE_LAYOUT_GENERAL},
      {VK_NULL_HANDLE, key[1], VK_IMAGE_LAYOUT_GENERAL},
      {linear, key[0], VK_IMAGE_LAYOUT_GENERAL},
      {nearest, key[2], has_depth ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL : VK_IMAGE_LAYOUT_GENERAL},
      {linear, key[3], VK_IMAGE_LAYOUT_GENERAL},
      {linear, key[4], VK_IMAGE_LAYOUT_GENERAL},
      {nearest, key[5], has_stencil ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL : VK_IMAGE_LAYOUT_GENERAL},
  };
  VkWriteDescriptorSet writes[7];
  for (u32 b = 0; b < 7; ++b) {
    writes[b] = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    writes[b].dstSet = set;
    writes[b].dstBinding = b;
    writes[b].descriptorCount = 1;
    writes[b].descriptorType = b < 2 ? VK_DESCRIPTOR_TYPE_STORAGE_IMAGE : VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    writes[b].pImageInfo = &images[b];
  }
  vkUpdateDescriptorSets(device, 7, writes, 0, nullptr);
  cache.emplace(key, set);
  return set;
}

// w and h are in pixels and become groups of 8 rounded up: 321 wide gives (321 + 7) / 8 = 41
// groups. A zero size, a null set or a missing pipeline records nothing. No barrier is included;
// the caller places one between a pass and the next that reads its output.
void GsEffects::Dispatch(VkCommandBuffer cmd, Pass pass, VkDescriptorSet set, const Push& push, u32 w, u32 h) {
  if (w == 0 || h == 0 || set == VK_NULL_HANDLE || pipelines[pass] == VK_NULL_HANDLE) return;
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipelines[pass]);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline_layout, 0, 1, &set, 0, nullptr);
  // The values are copied into the command buffer here, so Record can go on changing the same push
  // for its next pass.
  vkCmdPushConstants(cmd, pipeline_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(Push), &push);
  vkCmdDispatch(cmd, (w + 7) / 8, (h + 7) / 8, 1);
}

// Makes the writes of earlier compute passes visible to later ones. A plain memory barrier is
// enough because the scratch images and the target stay in GENERAL from pass to pass.
void GsEffects::Barrier(VkCommandBuffer cmd) {
  VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
  barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT;
  vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, 1, &barrier,
                       0, nullptr, 0, nullptr);
  Count(g_barriers);
}

// Expects the target already in GENERAL and the depth buffer in its read-only layout, as RunEffect
// leaves them. It computes the rectangle, fills the push constants, then records the passes of the
// effect's type. An effect that lacks something it needs is dropped without a report.
void GsEffects::Record(VkCommandBuffer cmd, const GsEffect& effect, const Target& target) {
  if (!ready || target.view == VK_NULL_HANDLE) return;
  // The placeholders are made here rather than in Init because their layout change needs a command
  // buffer.
  if (placeholder.view == VK_NULL_HANDLE) MakeScratch(placeholder, 1, 1, cmd, kScratchFormat);
  if (placeholder_stencil.view == VK_NULL_HANDLE) MakeScratch(placeholder_stencil, 1, 1, cmd, kStencilFormat);
  // The counter reaches the shaders as push.size[2]. Type 7 does not advance it, so a reflection
  // gets the same value as the effect recorded before it.
  if (effect.type != 7) ++counter;

  // The rectangle at device scale, clamped to the target.
  const i32 s = static_cast<i32>(std::max<u32>(target.scale, 1));
  // The target's size is already in device pixels, while the effect's rectangle is not and is
  // multiplied by s. At scale 2 on a target 1280 wide, x0 = -8 and x1 = 700 become 0 and min(1400,
  // 1280) = 1280, so W is 1280.
  const i32 tw = static_cast<i32>(target.width), th = static_cast<i32>(target.height);
  const i32 x0 = std::max(effect.x0, 0) * s, y0 = std::max(effect.y0, 0) * s;
  const i32 x1 = std::min(std::max(effect.x1, 0) * s, tw), y1 = std::min(std::max(effect.y1, 0) * s, th);
  if (x1 <= x0 || y1 <= y0) return;
  const u32 W = static_cast<u32>(x1 - x0), H = static_cast<u32>(y1 - y0);

  Push push{};
  push.rect[0] = x0;
  push.rect[1] = y0;
  push.rect[2] = x1;
  push.rect[3] = y1;
  // Sets what the next passes see as their size; it does not affect the group count, which into
  // and onto take from the image or the rectangle. The last slot means different things by case:
  // the scale for some, the divisor for others.
  const auto size = [&](u32 w, u32 h, u32 last) {
    push.size[0] = static_cast<i32>(w);
    push.size[1] = static_cast<i32>(h);
    push.size[2] = static_cast<i32>(counter);
    push.size[3] = static_cast<i32>(last);
  };
  size(W, H, static_cast<u32>(s));
  // A copy, so the cases below can overwrite single entries of push.p while effect.p keeps the
  // caller's values.
  std::memcpy(push.p, effect.p, sizeof push.p);

  const bool depth = target.depth_view != VK_NULL_HANDLE;
  // A pass into a scratch image, over that image's size; a pass that writes the target, over W x H.
  const auto into = [&](Pass pass, const Scratch& out, VkImageView a = VK_NULL_HANDLE, VkImageView b = VK_NULL_HANDLE) {
    if (out.view == VK_NULL_HANDLE) return;
    Dispatch(cmd, pass, Descriptors(target, out.view, a, b), push, out.width, out.height);
  };
  const auto onto = [&](Pass pass, VkImageView a = VK_NULL_HANDLE) {
    Dispatch(cmd, pass, Descriptors(target, VK_NULL_HANDLE, a, VK_NULL_HANDLE), push, W, H);
  };
  // The scratch image through Composite into the target.
  const auto composite = [&](const Scratch& full) {
    // The pass before has just written the scratch image that Composite reads.
    Barrier(cmd);
    onto(kComposite, full.view);
  };
  // When either is set, types 3 and 4 go through set.full and Composite; otherwise they write the
  // target directly.
  const bool smooth_or_sharpen = effect.p[17] > 0.0f || effect.p[18] > 0.0f;

  switch (effect.type) {
    case 1: {  // ambient occlusion
      if (!depth) return;
      // The two reduced images take turns as input and output: reduced depth goes into [1],
      // occlusion into [0], the X blur back into [1] over the depth, and the Y blur into [0],
      // which the apply pass reads. Each step needs the barrier before it, as it reads what the
      // last one wrote.
      Set& set = SetFor(W, H, cmd);
      size(set.reduced[0].width, set.reduced[0].height, set.divisor);
      into(kDepthDown, set.reduced[1]);
      Barrier(cmd);
      into(kAmbientOcclusion, set.reduced[0], set.reduced[1].view);
      Barrier(cmd);
      into(kAoBlurX, set.reduced[1], set.reduced[0].view);
      Barrier(cmd);
      into(kAoBlurY, set.reduced[0], set.reduced[1].view);
      Barrier(cmd);
      // The apply pass runs over the full rectangle but still needs the divisor to relate it to
      // the reduced image.
      size(W, H, set.divisor);
      onto(kAoApply, set.reduced[0].view);
      return;
    }
    case 2: {  // motion blur
      if (!depth) return;
      Set& set = SetFor(W, H, cmd);
      // The result goes to a scratch image first, so the target's pixels stay unchanged while the
      // pass may still be reading them.
      into(kMotionBlur, set.full);
      composite(set.full);
      return;
    }
    case 3: {  // bloom and grade
      Set& set = SetFor(W, H, cmd);
      const size_t n = set.down.size();
      if (n == 0) return;
      // p[10] is 1 only for the first reduction, which has no scratch input and starts from the
      // target; the later ones read the level above through src_a.
      push.p[10] = 1.0f;
      size(set.down[0].width, set.down[0].height, static_cast<u32>(s));
      into(kBloomDown, set.down[0]);
      push.p[10] = 0.0f;
      for (size_t k = 1; k < n; ++k) {
        Barrier(cmd);
        size(set.down[k].width, set.down[k].height, static_cast<u32>(s));
        into(kBloomDown, set.down[k], set.down[k - 1].view);
      }
      push.p[11] = 1.0f;
      // Walks from the smallest level to the largest. With n = 6, j = 0 combines down[5] and
      // down[4] into up[4], j = 1 combines up[4] and down[3] into up[3], and j = 4 ends in up[0].
      // With n = 1 the loop does not run, and down[0] is used as the bloom instead.
      for (size_t j = 0; j + 1 < n; ++j) {
        Barrier(cmd);
        const Scratch& from = j == 0 ? set.down[n - 1] : set.up[n - 1 - j];
        const Scratch& out = set.up[n - 2 - j];
        size(out.width, out.height, static_cast<u32>(s));
        into(kBloomUp, out, from.view, set.down[n - 2 - j].view);
      }
      Barrier(cmd);
      size(W, H, static_cast<u32>(s));
      const Scratch& bloom = n == 1 ? set.down[0] : set.up[0];
      if (smooth_or_sharpen) {
        Dispatch(cmd, kBloomGrade, Descriptors(target, set.full.view, bloom.view, VK_NULL_HANDLE), push, W, H);
        composite(set.full);
      } else {
        onto(kBloomGrade, bloom.view);
      }
      return;
    }
    case 4: {  // colour grade
      if (smooth_or_sharpen) {
        Set& set = SetFor(W, H, cmd);
        into(kGrade, set.full);
        composite(set.full);
      } else {
        onto(kGrade);
      }
      return;
    }
    case 5: {  // scene depth for the draw path
      if (!depth) return;
      // This image has the size of the whole target rather than of the rectangle, and it outlives
      // the effect so that draws can sample it.
      if (scene_depth.view == VK_NULL_HANDLE || scene_depth.width != target.width ||
          scene_depth.height != target.height) {
        // Draws already submitted may still sample the old image: it goes once they are done.
        if (scene_depth.view != VK_NULL_HANDLE) {
          // Done before the replacement is made, since the new view could be given the old handle.
          ForgetView(scene_depth.view);
          gpu.pending_callbacks.push_back([device = device, old = scene_depth] {
            vkDestroyImageView(device, old.view, nullptr);
            vkDestroyImage(device, old.image, nullptr);
            vkFreeMemory(device, old.memory, nullptr);
          });
          // Emptied without destroying, as the callback now owns the handles; otherwise
          // MakeScratch would destroy them a first time here.
          scene_depth = Scratch{};
        }
        MakeScratch(scene_depth, target.width, target.height, cmd, kScratchFormat);
      }
      // Without this check Descriptors would put the placeholder in place of the null view and the
      // pass would write into that.
      if (scene_depth.view == VK_NULL_HANDLE) return;
      Dispatch(cmd, kSceneDepth, Descriptors(target, scene_depth.view, VK_NULL_HANDLE, VK_NULL_HANDLE), push, W, H);
      return;
    }
    case 6: {  // depth of field
      if (!depth) return;
      Set& set = SetFor(W, H, cmd);
      into(kDepthOfField, set.full);
      composite(set.full);
      return;
    }
    case 7: {  // reflections
      if (!depth) return;
      Set& set = SetFor(W, H, cmd);
      Barrier(cmd);
      // The scale travels in p[15] here because the last slot of push.size carries the divisor.
      push.p[15] = static_cast<float>(s);
      const bool full = effect.p[16] > 0.0f;
      const Scratch& trace = full ? set.full : set.reduced[0];
      size(trace.width, trace.height, full ? 1 : set.divisor);
      into(kReflectTrace, trace);
      Barrier(cmd);
      // Only the first two entries are set, so push.size[3] keeps the trace's divisor (1 for a
      // full-size trace) for the apply pass.
      push.size[0] = static_cast<i32>(W);
      push.size[1] = static_cast<i32>(H);
      onto(kReflectApply, trace.view);
      return;
    }
    case 240:  // tint
      onto(kTint);
      return;
    default:
      return;
  }
}

// ---- the renderer's side ----

void VulkanGsRenderer::MakeEffects() {
  // The result of Init is not looked at here; a failure leaves ready false, and CanRunEffects then
  // turns every effect away.
  effects = std::make_unique<GsEffects>(gpu);
  effects->Init(pipeline_cache);
}

// Converts the size to device pixels, which Record's clamping relies on: a target 640 wide at
// scale 2 is passed as 1280.
GsEffects::Target VulkanGsRenderer::EffectTarget(const Image& target, const Image* depth) {
  GsEffects::Target t;
  t.view = target.view;
  t.width = target.width * target.scale;
  t.height = target.height * target.scale;
  t.scale = target.scale;
  if (depth != nullptr) {
    t.depth_view = depth->depth_view;
    t.stencil_view = depth->stencil_view;
  }
  return t;
}

bool VulkanGsRenderer::CanRunEffects() const { return effects != nullptr && effects->ready; }

void VulkanGsRenderer::RunEffect(const GsEffect& effect) {
  if (!CanRunEffects()) return;
  // Draws still waiting in the batch belong before the effect, so they are recorded first.
  Flush();
  auto found = targets.find(std::make_tuple(effect.target_base, effect.target_width, effect.target_format));
  if (found == targets.end() || found->second.image == VK_NULL_HANDLE) return;
  Image& target = found->second;
  target.twin_stale = 1;
  Image* depth = nullptr;
  // A depth buffer that is not found is no error: types 1, 2, 5, 6 and 7 then record no passes,
  // while 3, 4 and 240 run without it.
  if (effect.has_depth == 1) {
    auto d = depths.find(std::make_tuple(effect.depth_base, effect.depth_width, effect.depth_height));
    if (d != depths.end() && d->second.depth_view != VK_NULL_HANDLE) depth = &d->second;
  }
  const GsEffects::Target t = EffectTarget(target, depth);
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  ResetBoundState();
  if (depth != nullptr) {
    // This layout must match the one Descriptors writes for the depth and stencil bindings.
    Transition(cmd, *depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  }
  // Every earlier use (the draws that sampled the scene-depth image among them) before the
  // effect's first write; then the target in GENERAL.
  VkMemoryBarrier before{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  before.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
  before.dstAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT;
  vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, 1, &before, 0,
                       nullptr, 0, nullptr);
  Count(g_barriers);
  Transition(cmd, target, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT,
             VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  effects->Record(cmd, effect, t);
  FullBarrier(cmd);
  Count(g_dispatches);
  gpu.Mark(cmd, 11);
  // Read after Record, because a type 5 effect may have replaced the image and with it the view.
  scene_depth_view = effects->scene_depth.view;
}

void VulkanGsRenderer::ForgetEffectView(VkImageView view) {
  if (effects != nullptr) effects->ForgetView(view);
}

void VulkanGsRenderer::ForgetEffects() {
  if (effects != nullptr) effects->Forget();
  // A later image may get the destroyed view's handle: the set showing it is made again then.
  scene_depth_view = VK_NULL_HANDLE;
  scene_depth_set_view = VK_NULL_HANDLE;
}

}  // namespace ps2gpu
