// What the GS-memory tests share: random bytes and words from a seed, the words of one of the
// renderer's device buffers read back through a host buffer, and the texel a generated mip level
// holds for four texels of the level above.
#pragma once

#include <cstring>
#include <random>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "zo2zori/types.h"

namespace ps2gpu::testing {

inline std::vector<u8> RandomBytes(u64 seed, size_t n) {
  std::mt19937_64 rng(seed);
  std::vector<u8> bytes(n);
  for (size_t i = 0; i < n; i += 8) {
    const u64 v = rng();
    std::memcpy(bytes.data() + i, &v, std::min<size_t>(8, n - i));
  }
  return bytes;
}

inline std::vector<u32> RandomWords(u64 seed, size_t n) {
  std::mt19937 rng(static_cast<u32>(seed));
  std::vector<u32> words(n);
  for (u32& w : words) w = rng();
  return words;
}

// A generated level's texel from the 2 x 2 texels above it (RGBA8 words): colour weighted by alpha
// (the plain mean when all four are transparent), alpha the mean, in integers.
inline u32 AlphaWeightedBox(const u32 (&c)[4]) {
  u32 weighted[3] = {}, plain[3] = {}, sum_a = 0;
  for (u32 t : c) {
    for (u32 k = 0; k < 3; ++k) {
      weighted[k] += (t >> (8 * k) & 255) * (t >> 24);
      plain[k] += t >> (8 * k) & 255;
    }
    sum_a += t >> 24;
  }
  u32 box = (sum_a / 4) << 24;
  for (u32 k = 0; k < 3; ++k) box |= (sum_a > 0 ? weighted[k] / sum_a : plain[k] / 4) << (8 * k);
  return box;
}

// The first `words` words of a device buffer of the renderer, after everything recorded so far;
// empty when no host buffer can be had.
inline std::vector<u32> ReadDeviceBuffer(VulkanGsRenderer& r, VkBuffer source, u64 words) {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  if (!r.Buffer(words * 4, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &buffer, &memory, &mapped)) return {};
  r.Flush();
  r.gpu.Record([&](VkCommandBuffer cmd) {
    r.FullBarrier(cmd);
    const VkBufferCopy copy{0, 0, words * 4};
    vkCmdCopyBuffer(cmd, source, buffer, 1, &copy);
    VkMemoryBarrier host{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &host, 0, nullptr, 0,
                         nullptr);
  });
  r.gpu.Submit("test");
  std::vector<u32> out(words);
  std::memcpy(out.data(), mapped, words * 4);
  vkUnmapMemory(r.device, memory);
  vkDestroyBuffer(r.device, buffer, nullptr);
  vkFreeMemory(r.device, memory, nullptr);
  return out;
}

// Fills every texel of a colour image (at its scaled size) with the words, row by row.
inline void FillImage(VulkanGsRenderer& r, Image& img, const std::vector<u32>& texels) {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  if (!r.Buffer(texels.size() * 4, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &buffer, &memory, &mapped)) return;
  std::memcpy(mapped, texels.data(), texels.size() * 4);
  r.Flush();
  r.gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {img.width * img.scale, img.height * img.scale, 1};
    vkCmdCopyBufferToImage(cmd, buffer, img.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
  });
  r.gpu.Submit("test");
  vkUnmapMemory(r.device, memory);
  vkDestroyBuffer(r.device, buffer, nullptr);
  vkFreeMemory(r.device, memory, nullptr);
}

}  // namespace ps2gpu::testing
