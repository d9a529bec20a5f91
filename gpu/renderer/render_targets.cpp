// Colour targets and depth buffers as the GS names them (made cleared at the scale their rule
// gives, the first time a draw or an upload needs them), and the end-of-frame kick: the last batch
// recorded, a changed MSAA setting applied (every twin and multisampled pipeline made again), the
// frame's work submitted, replacement textures kept within their budget and the pipeline cache
// saved when due.
#include <chrono>
#include <cstdio>

#include "gpu/device/gpu.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

constexpr u64 kReplacementsHigh = 0x60000000ull;  // eviction starts above 1.5 GiB
constexpr u64 kReplacementsLow = 0x48000000ull;   // and stops at 1.125 GiB

}  // namespace

Image* VulkanGsRenderer::TargetFor(const GsDrawState& state) {
  static int told = 0;
  const auto key = std::make_tuple(state.fbp, state.fbw, state.psm);
  Image& img = targets[key];
  if (img.image != VK_NULL_HANDLE) return &img;
  if (MakeImage(img, state.width, state.height,
                VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                    VK_IMAGE_USAGE_STORAGE_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
                VK_FORMAT_R8G8B8A8_UNORM, ScaleFor(state.fbp, state.width), 1, VK_SAMPLE_COUNT_1_BIT)) {
    // A new target starts transparent black; filling it from GS memory is the mirror's business.
    gpu.Record([&](VkCommandBuffer cmd) {
      Transition(cmd, img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
      const VkClearColorValue black{};
      const VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
      vkCmdClearColorImage(cmd, img.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &black, 1, &range);
      gpu.Mark(cmd, 8);
    });
    return &img;
  }
  targets.erase(key);
  if (told < 5) {
    ++told;
    std::fprintf(stderr, "[ps2gpu] no target of %ux%u made (FBP %X): what draws into it dropped\n", state.width,
                 state.height, state.fbp);
  }
  return nullptr;
}

Image* VulkanGsRenderer::DepthFor(u32 key, u32 width, u32 height) {
  static int told = 0;
  const auto map_key = std::make_tuple(key, width, height);
  Image& img = depths[map_key];
  if (img.image != VK_NULL_HANDLE) return &img;
  if (MakeImage(img, width, height,
                VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                    VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
                VK_FORMAT_D32_SFLOAT_S8_UINT, ScaleFor(key & 0xFFFF, width), 1, VK_SAMPLE_COUNT_1_BIT)) {
    gpu.Record([&](VkCommandBuffer cmd) {
      Transition(cmd, img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
      const VkClearDepthStencilValue zero{0.0f, 0};
      const VkImageSubresourceRange range{VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, 0, 1, 0, 1};
      vkCmdClearDepthStencilImage(cmd, img.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &zero, 1, &range);
      gpu.Mark(cmd, 8);
    });
    return &img;
  }
  depths.erase(map_key);
  if (told < 5) {
    ++told;
    std::fprintf(stderr, "[ps2gpu] no depth buffer of %ux%u made: what draws with it dropped\n", width, height);
  }
  return nullptr;
}

void VulkanGsRenderer::Kick() {
  Flush();
  const u32 configured = GpuMsaa();
  if (configured != msaa_read) {
    msaa_read = configured;
    u32 count = 1;
    if (!defer_passes && g_vk_path != VkPath::Vulkan11Passes) {
      VkPhysicalDeviceProperties properties{};
      vkGetPhysicalDeviceProperties(gpu.physical_device, &properties);
      const u32 supported = properties.limits.framebufferColorSampleCounts &
                            properties.limits.framebufferDepthSampleCounts &
                            properties.limits.framebufferStencilSampleCounts;
      count = configured;
      while (count > 1 && ((count & (count - 1)) != 0 || (supported & count) == 0)) count /= 2;
    }
    if (count != static_cast<u32>(msaa_samples)) ChangeMsaa(count);
  }
  gpu.Flush();
  ++frame_stamp;
  KeepReplacementBudget();
  SavePipelineCache();
}

void VulkanGsRenderer::ChangeMsaa(u32 count) {
  // Everything made for the old count goes, once the GPU is done with it (also when the device is
  // only taken as lost: its driver may still be running the work).
  gpu.Record([this](VkCommandBuffer cmd) { EndPass(cmd, kEndOtherWork); });
  gpu.Submit("other");
  WaitForDeviceIdle(device);
  for (auto* store : {&targets, &depths}) {
    for (auto& [key, img] : *store) {
      if (img.twin != nullptr) {
        DestroyImage(*img.twin);
        delete img.twin;
        img.twin = nullptr;
      }
      img.no_twin = 0;
    }
  }
  for (auto& [views, set] : expand_sets) {
    if (set != VK_NULL_HANDLE) vkFreeDescriptorSets(device, expand_pool, 1, &set);
  }
  expand_sets.clear();
  {
    std::lock_guard<std::mutex> lock(pipeline_mutex);
    for (auto it = made_pipelines.begin(); it != made_pipelines.end();) {
      if ((it->first & kKeyMultisampled) != 0) {
        vkDestroyPipeline(device, it->second, nullptr);
        it = made_pipelines.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = baked_pipelines.begin(); it != baked_pipelines.end();) {
      if ((static_cast<u32>(it->first) & kKeyMultisampled) != 0) {
        vkDestroyPipeline(device, it->second, nullptr);
        it = baked_pipelines.erase(it);
      } else {
        ++it;
      }
    }
    // Made by the workers and not yet taken: made for the old count.
    for (auto it = made_list.begin(); it != made_list.end();) {
      if ((static_cast<u32>(it->first) & kKeyMultisampled) != 0) {
        if (it->second != VK_NULL_HANDLE) vkDestroyPipeline(device, it->second, nullptr);
        it = made_list.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = asked.begin(); it != asked.end();) {
      it = (static_cast<u32>(*it) & kKeyMultisampled) != 0 ? asked.erase(it) : std::next(it);
    }
    // Workers read the count under this mutex: one that made a pipeline for the old count drops
    // it when it hands it in.
    msaa_samples = static_cast<VkSampleCountFlagBits>(count);
  }
  last_key = 0xFFFFFFFFu;
  last_pipeline = VK_NULL_HANDLE;
  last_baked_key = ~0ull;
  last_baked_pipeline = VK_NULL_HANDLE;
  ResetBoundState();
  pass_target = nullptr;
  pass_depth = nullptr;
  pass_msaa = false;
  secondary = VK_NULL_HANDLE;
  if (count > 1 && !MakeExpansion()) {
    std::fputs("[ps2gpu] MSAA: its expansion did not load - off\n", stderr);
    std::lock_guard<std::mutex> lock(pipeline_mutex);
    msaa_samples = VK_SAMPLE_COUNT_1_BIT;
  }
  std::fprintf(stderr, "[ps2gpu] MSAA: %ux\n", static_cast<u32>(msaa_samples));
  if (msaa_samples > 1 && asynchronous) {
    // The multisampled variants of every pipeline seen so far, compiled again in the background.
    std::vector<u32> again;
    for (u32 key : known_keys) {
      if ((key & kKeyMultisampled) != 0 && made_pipelines.count(key) == 0 && asked.insert(key).second) {
        again.push_back(key);
      }
    }
    FirstOfEachGroup(again);
    for (u32 key : again) AskWorker(key, false);
  }
}

void VulkanGsRenderer::KeepReplacementBudget() {
  if (replacement_bytes <= kReplacementsHigh) return;
  std::vector<std::pair<u64, u64>> ages;  // (stamp, key), oldest first
  ages.reserve(replacements.size());
  for (const auto& [key, tex] : replacements) ages.emplace_back(tex.stamp, key);
  std::sort(ages.begin(), ages.end());
  for (const auto& [stamp, key] : ages) {
    if (replacement_bytes <= kReplacementsLow || stamp + 2 > frame_stamp) break;
    auto found = replacements.find(key);
    replacement_bytes -= std::min(replacement_bytes, found->second.bytes);
    DestroyTexture(found->second);
    replacements.erase(found);
    std::lock_guard<std::mutex> lock(replacement_lock);
    known_replacements.erase(key);
  }
}

}  // namespace ps2gpu
