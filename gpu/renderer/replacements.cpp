// Replacement pictures: texture-pack pictures stored under their keys as images of their own
// (RGBA8 or block-compressed, with their own mip levels), the set of known keys that other
// threads may ask under its lock, which texture samples which replacement and which replacement
// is a picture's material; the capability queries the bridge asks first and its texture budget.
//
// Sizes come from texture-pack files: a side the device cannot make, a format and size its
// format properties refuse, or a size that cannot be counted in 64 bits is refused before
// anything is made.
#include <cstdlib>

#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

VkFormat ReplacementFormat(u32 format) {
  switch (format) {
    case 0: return VK_FORMAT_R8G8B8A8_UNORM;
    case 1: return VK_FORMAT_BC1_RGBA_UNORM_BLOCK;
    case 2: return VK_FORMAT_BC2_UNORM_BLOCK;
    case 3: return VK_FORMAT_BC3_UNORM_BLOCK;
    case 4: return VK_FORMAT_BC7_UNORM_BLOCK;
    default: return VK_FORMAT_UNDEFINED;
  }
}

bool ReplacementLevels(u32 format, u32 width, u32 height, u32 levels, u64 size, std::vector<ReplacementLevel>* out,
                       u64* total) {
  out->clear();
  *total = 0;
  if (format > 4 || width == 0 || height == 0) return false;
  const u32 n = std::min(std::max(levels, 1u), 8u);
  u64 end = 0;
  for (u32 j = 0; j < n; ++j) {
    const u32 w = std::max(width >> j, 1u), h = std::max(height >> j, 1u);
    u64 bytes = 0;
    const bool overflow = format == 0 ? __builtin_mul_overflow(u64{w} * 4, u64{h}, &bytes)
                                      : __builtin_mul_overflow((u64{w} + 3) / 4 * (format == 1 ? 8 : 16),
                                                               (u64{h} + 3) / 4, &bytes);
    u64 next = 0;
    if (overflow || __builtin_add_overflow(end, bytes, &next) || next > size) break;
    out->push_back({end, w, h});
    end = next;
  }
  *total = end;
  return !out->empty();
}

bool VulkanGsRenderer::UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data,
                                         u64 size) {
  // 1-2. The arguments and the levels the data holds whole.
  if (data == nullptr || format > 4 || (format != 0 && !BlockCompression())) return false;
  std::vector<ReplacementLevel> kept;
  u64 total = 0;
  if (!ReplacementLevels(format, width, height, levels, size, &kept, &total)) return false;
  const VkFormat vk_format = ReplacementFormat(format);
  if (max_image_side == 0) {
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(gpu.physical_device, &properties);
    max_image_side = properties.limits.maxImageDimension2D;
  }
  if (width > max_image_side || height > max_image_side) return false;
  VkImageFormatProperties allowed{};
  if (vkGetPhysicalDeviceImageFormatProperties(gpu.physical_device, vk_format, VK_IMAGE_TYPE_2D,
                                               VK_IMAGE_TILING_OPTIMAL,
                                               VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                                               format == 0 ? VK_IMAGE_CREATE_MUTABLE_FORMAT_BIT : 0,
                                               &allowed) != VK_SUCCESS ||
      width > allowed.maxExtent.width || height > allowed.maxExtent.height ||
      kept.size() > allowed.maxMipLevels || total > allowed.maxResourceSize) {
    return false;
  }
  const u32 n = static_cast<u32>(kept.size());

  // 3-4. An earlier picture under the key goes once the GPU is done with it.
  Flush();
  if (auto old = replacements.find(key); old != replacements.end()) {
    replacement_bytes -= std::min(replacement_bytes, old->second.bytes);
    DestroyTexture(old->second);
    replacements.erase(old);
    std::lock_guard<std::mutex> lock(replacement_lock);
    known_replacements.erase(key);
  }

  // 5-6. The image and the upload space.
  Texture tex;
  if (!MakeImage(tex.image, width, height, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, vk_format, 1,
                 n, VK_SAMPLE_COUNT_1_BIT)) {
    DestroyTexture(tex);
    return false;
  }
  VkBuffer buffer = VK_NULL_HANDLE;
  u64 offset = 0;
  void* at = RingAlloc(upload_rings, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, total,
                       &buffer, &offset);
  if (at == nullptr) {
    DestroyTexture(tex);
    return false;
  }
  std::memcpy(at, data, total);

  // 7. The copy (nothing is recorded on a lost device without a spare buffer).
  if (const VkCommandBuffer cmd = MemoryCommands(); cmd != VK_NULL_HANDLE) {
    std::vector<VkBufferImageCopy> regions(n);
    for (u32 j = 0; j < n; ++j) {
      regions[j].bufferOffset = offset + kept[j].offset;
      regions[j].imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, j, 0, 1};
      regions[j].imageExtent = {kept[j].width, kept[j].height, 1};
    }
    Transition(cmd, tex.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    vkCmdCopyBufferToImage(cmd, buffer, tex.image.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, n, regions.data());
    gpu.Mark(cmd, 7);
    Transition(cmd, tex.image, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  }

  // 8. Stored.
  tex.mip_info = n * 512 - 256;
  tex.stamp = frame_stamp;
  tex.bytes = total;
  replacement_bytes += total;
  replacements[key] = tex;
  std::lock_guard<std::mutex> lock(replacement_lock);
  known_replacements.insert(key);
  return true;
}

bool VulkanGsRenderer::HasReplacement(u64 key) const {
  std::lock_guard<std::mutex> lock(replacement_lock);
  return known_replacements.count(key) != 0;
}

void VulkanGsRenderer::UseReplacement(u64 texture, u64 key) {
  // Draws batched before the change sample what they were drawn with.
  Flush();
  textures[texture].replacement = key;
}

void VulkanGsRenderer::UseMaterial(u64 picture, u64 material) {
  Flush();
  if (material == 0) {
    materials.erase(picture);
  } else {
    materials[picture] = material;
  }
}

bool VulkanGsRenderer::BlockCompression() const { return gpu.bc_textures; }

bool VulkanGsRenderer::MakesTextureLevels() const {
  return mipgen_pipeline != VK_NULL_HANDLE && decode_image_pipeline != VK_NULL_HANDLE;
}

bool VulkanGsRenderer::CanUpscaleTextures() const {
  return decode_image_pipeline != VK_NULL_HANDLE && upscale_pipeline != VK_NULL_HANDLE &&
         upscale_mip_pipeline != VK_NULL_HANDLE;
}

u64 VulkanGsRenderer::TextureBudget() const {
  static const char* const budget_mb = std::getenv("ZO2ZORI_TEXTURE_BUDGET_MB");
  u64 largest = 0;
  for (u32 i = 0; i < gpu.memory_properties.memoryHeapCount; ++i) {
    const VkMemoryHeap& heap = gpu.memory_properties.memoryHeaps[i];
    if ((heap.flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT) != 0) largest = std::max<u64>(largest, heap.size);
  }
  return TextureBudgetFor(largest, budget_mb);
}

}  // namespace ps2gpu
