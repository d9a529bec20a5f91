// The reticle and the overlay on top of every finished picture (see vulkan_display.h): the host's
// two pictures copied into the swapchain image from host-visible staging buffers after the
// composition, at the window's own resolution, without a shader or blending. The reticle, centred,
// goes as one copy region per run of visible pixels (alpha 0 leaves the picture showing); the
// overlay, opaque, as one region, placed in a corner or the middle and clipped to the window.
// Each staging buffer has one slice per frame slot, written only when the picture or its format
// key (HDR, format, colour space, paper white) changed since that slot last used it, and
// converted on the CPU into the swapchain's HDR format when there is one.
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "gpu/display/hdr_convert.h"
#include "gpu/display/vulkan_display.h"

namespace ps2gpu {

u64 HostPictureKey(bool hdr, VkFormat format, VkColorSpaceKHR space, float paper_white) {
  if (!hdr) return 1;
  return (u64{static_cast<u32>(format)} << 40) ^ (u64{static_cast<u32>(space)} << 20) ^
         static_cast<u64>(std::lroundf(paper_white * 10.0f) + 2);
}

u32 HostPixelBytes(bool hdr, VkFormat format) { return hdr && format == VK_FORMAT_R16G16B16A16_SFLOAT ? 8 : 4; }

void ConvertHostPixels(const u32* pixels, u64 count, bool hdr, VkFormat format, VkColorSpaceKHR space,
                       float paper_white, void* to) {
  if (!hdr) {
    std::memcpy(to, pixels, static_cast<size_t>(count * 4));
  } else if (format == VK_FORMAT_R16G16B16A16_SFLOAT) {
    const bool scrgb = space == VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT;
    u16* out = static_cast<u16*>(to);
    for (u64 i = 0; i < count; ++i) hdr::Bgra8ToHdr16f(pixels[i], paper_white, scrgb, out + i * 4);
  } else {
    u32* out = static_cast<u32*>(to);
    for (u64 i = 0; i < count; ++i) out[i] = hdr::Bgra8ToHdrPq10(pixels[i], paper_white);
  }
}

OverlayPlace OverlayPlacement(u32 W, u32 H, u32 width, u32 height, bool right, bool centred) {
  u32 x = 16, y = 16;
  if (right && u64{W} > u64{width} + 32) x = W - width - 16;
  if (centred && W > width && H > height) {
    x = (W - width) / 2;
    y = (H - height) / 2;
  }
  if (u64{x} + 16 >= W) x = 16;
  if (u64{y} + 16 >= H) y = 16;
  OverlayPlace place;
  place.x = x;
  place.y = y;
  place.width = W > x ? std::min(width, W - x) : 0;
  place.height = H > y ? std::min(height, H - y) : 0;
  return place;
}

u32 ReticleRuns(const u32* pixels, u32 width, u32 height, u32 x0, u32 y0, u64 slice_offset, u32 pixel_bytes,
                VkBufferImageCopy* regions, u32 capacity) {
  u32 count = 0;
  for (u32 j = 0; j < height; ++j) {
    const u32* row = pixels + u64{j} * width;
    u32 a = 0;
    while (a < width) {
      if (row[a] < 0x01000000u) {
        ++a;
        continue;
      }
      u32 b = a + 1;
      while (b < width && row[b] >= 0x01000000u) ++b;
      if (count == capacity) return count;  // further runs dropped
      VkBufferImageCopy& r = regions[count++];
      r = {};
      r.bufferOffset = slice_offset + (u64{j} * width + a) * pixel_bytes;
      r.bufferRowLength = width;
      r.bufferImageHeight = 0;
      r.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
      r.imageOffset = {static_cast<i32>(x0 + a), static_cast<i32>(y0 + j), 0};
      r.imageExtent = {b - a, 1, 1};
      a = b;
    }
  }
  return count;
}

namespace {

// The reticle's copy regions, one array per presenting thread.
thread_local std::unique_ptr<VkBufferImageCopy[]> t_reticle_regions;

void TransferAfterTransfer(VkCommandBuffer cmd, VkImage target) {
  DisplayBarrier(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
}

}  // namespace

bool VulkanDisplay::MakeHostStaging(u64 size, HostStaging* staging) {
  HostStaging made;
  BufferStep failed = BufferStep::Buffer;
  if (MakeUploadBuffer(size, &made.buffer, &made.memory, &made.map, &failed) == VK_SUCCESS) {
    *staging = made;
    return true;
  }
  // Nothing is left made: the next picture tries again.
  if (made.buffer != VK_NULL_HANDLE) vkDestroyBuffer(device, made.buffer, nullptr);
  if (made.memory != VK_NULL_HANDLE) vkFreeMemory(device, made.memory, nullptr);
  return false;
}

void VulkanDisplay::DrawHostPictures(VkImage target) {
  DrawReticle(target);
  DrawOverlay(target);
}

void VulkanDisplay::DrawReticle(VkImage target) {
  std::lock_guard<std::mutex> lock(overlay_lock);
  const Picture& r = reticle;
  const u64 pixels = u64{r.width} * r.height;
  // Only a picture that holds all its pixels is read.
  if (r.pixels.empty() || pixels == 0 || r.pixels.size() < pixels) return;
  if (extent.width < r.width || extent.height < r.height) return;
  const bool in_hdr = hdr_active.load();
  const u32 bytes = HostPixelBytes(in_hdr, format);
  if (pixels * bytes > kReticleSlice) return;
  if (reticle_staging.buffer == VK_NULL_HANDLE &&
      !MakeHostStaging(kReticleSlice * kFrameSlots, &reticle_staging)) {
    return;
  }
  const float paper = hdr_paper_white.load();
  const u64 key = HostPictureKey(in_hdr, format, color_space, paper);
  const u64 offset = static_cast<u64>(slot) * kReticleSlice;
  if (reticle_staging.slot_version[slot] != r.version || reticle_staging.slot_key[slot] != key) {
    ConvertHostPixels(r.pixels.data(), pixels, in_hdr, format, color_space, paper,
                      static_cast<u8*>(reticle_staging.map) + offset);
    reticle_staging.slot_version[slot] = r.version;
    reticle_staging.slot_key[slot] = key;
    ++host_conversions;
  }
  if (t_reticle_regions == nullptr) t_reticle_regions = std::make_unique<VkBufferImageCopy[]>(kReticleRegions);
  const u32 x0 = (extent.width - r.width) / 2, y0 = (extent.height - r.height) / 2;
  const u32 count =
      ReticleRuns(r.pixels.data(), r.width, r.height, x0, y0, offset, bytes, t_reticle_regions.get(), kReticleRegions);
  if (count == 0) return;
  TransferAfterTransfer(cmd, target);
  vkCmdCopyBufferToImage(cmd, reticle_staging.buffer, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, count,
                         t_reticle_regions.get());
}

void VulkanDisplay::DrawOverlay(VkImage target) {
  std::lock_guard<std::mutex> lock(overlay_lock);
  const Picture& o = overlay;
  OverlayShown(o.version);
  const u64 pixels = u64{o.width} * o.height;
  // Only a picture that holds all its pixels is read (the setter drops short ones already).
  if (o.pixels.empty() || pixels == 0 || o.pixels.size() < pixels) return;
  const OverlayPlace place =
      OverlayPlacement(extent.width, extent.height, o.width, o.height, overlay_right.load(), overlay_centred.load());
  if (place.width == 0 || place.height == 0) return;
  const bool in_hdr = hdr_active.load();
  const u32 bytes = HostPixelBytes(in_hdr, format);
  if (pixels * bytes > kOverlaySlice) return;
  if (overlay_staging.buffer == VK_NULL_HANDLE &&
      !MakeHostStaging(kOverlaySlice * kFrameSlots, &overlay_staging)) {
    return;
  }
  const float paper = hdr_paper_white.load();
  const u64 key = HostPictureKey(in_hdr, format, color_space, paper);
  const u64 offset = static_cast<u64>(slot) * kOverlaySlice;
  if (overlay_staging.slot_version[slot] != o.version || overlay_staging.slot_key[slot] != key) {
    ConvertHostPixels(o.pixels.data(), pixels, in_hdr, format, color_space, paper,
                      static_cast<u8*>(overlay_staging.map) + offset);
    overlay_staging.slot_version[slot] = o.version;
    overlay_staging.slot_key[slot] = key;
    ++host_conversions;
  }
  TransferAfterTransfer(cmd, target);
  VkBufferImageCopy region{};
  region.bufferOffset = offset;
  region.bufferRowLength = o.width;
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageOffset = {static_cast<i32>(place.x), static_cast<i32>(place.y), 0};
  region.imageExtent = {place.width, place.height, 1};
  vkCmdCopyBufferToImage(cmd, overlay_staging.buffer, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
}

void VulkanDisplay::DestroyHostStaging() {
  if (device == VK_NULL_HANDLE) return;
  for (HostStaging* staging : {&overlay_staging, &reticle_staging}) {
    if (staging->map != nullptr) vkUnmapMemory(device, staging->memory);
    if (staging->buffer != VK_NULL_HANDLE) vkDestroyBuffer(device, staging->buffer, nullptr);
    if (staging->memory != VK_NULL_HANDLE) vkFreeMemory(device, staging->memory, nullptr);
    *staging = {};
  }
}

}  // namespace ps2gpu
