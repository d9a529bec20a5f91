// Targets and depth buffers to and from the host: finished pixels and GS depths uploaded through
// the upload ring (texel for texel from the image's origin), read-backs of depth buffers,
// textures and targets (at GS resolution from the centre of each scaled cell, or whole), whether a
// target is held, and the displayed target handed to the display after the frame's work is
// submitted.
//
// A read-back waits for the GPU. When nothing can be recorded (the device counts as lost and
// there is no spare command buffer) it waits for nothing and returns false with its output as it
// was: no GPU work would fill the host buffer.
#include <cmath>
#include <cstring>

#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// Below this depth one Z step is 2^-33, from here on it is 2^-24. The break sits at 0.5 - 2^-10,
// so the last 2^23 Z values end at about 0.99902, still under 1.0.
constexpr double kTopRange = 0.4990234375;  // 0xFF800000 x 2^-33, where the exact top range starts

}  // namespace

// Maps Z to a float depth in two linear pieces and keeps the order of Z. Floats under 1.0 are
// spaced 2^-24 or finer, so every Z from 0xFF800000 up gets a depth of its own. Below that, Z is
// exact up to 2^24 and then rounds to 24 significant bits: 0x01000001 shares its depth with
// 0x01000000.
float DepthOfZ(u32 z) {
  const double d = z > 0xFF7FFFFFu ? kTopRange + static_cast<double>(z - 0xFF800000u) * std::ldexp(1.0, -24)
                                   : static_cast<double>(z) * std::ldexp(1.0, -33);
  return static_cast<float>(d);
}

// Inverse of DepthOfZ, rounding to the nearest Z by adding 0.5 before the cast truncates.
// ReadDepth applies it to each texel it picks.
u32 ZOfDepth(float d) {
  if (!(d >= 0.0f)) return 0;  // also NaN
  if (d < static_cast<float>(kTopRange)) {
    const double v = static_cast<double>(d) * std::ldexp(1.0, 33) + 0.5;
    return v <= 0 ? 0 : static_cast<u32>(std::min(v, 4294967295.0));
  }
  // The cap keeps the sum below within 32 bits. A depth of 1.0 gives 8404992.5, which would wrap
  // to 0x4000; capped at 8388607 it gives 0xFFFFFFFF.
  const double v = std::min((static_cast<double>(d) - kTopRange) * std::ldexp(1.0, 24) + 0.5, 8388607.0);
  return 0xFF800000u + static_cast<u32>(v);
}

void VulkanGsRenderer::UploadDepth(u32 zbp, u32 width, u32 height, const u32* z) {
  // Draws batched earlier must be recorded before the copy, or they would land on top of the
  // uploaded depths.
  Flush();
  if (z == nullptr || width == 0 || height == 0) return;
  Image* img = DepthFor(zbp, width, height);
  if (img == nullptr) return;
  VkBuffer buffer = VK_NULL_HANDLE;
  u64 offset = 0;
  const u64 n = u64{width} * height;
  auto* at =
      static_cast<float*>(RingAlloc(upload_rings, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                                    n * 4, &buffer, &offset));
  if (at == nullptr) return;
  // The depth aspect takes the floats as they are, so the conversion happens here on the CPU. z
  // must hold width * height values with no gap between rows.
  for (u64 i = 0; i < n; ++i) at[i] = DepthOfZ(z[i]);
  gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, *img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.bufferOffset = offset;
    copy.imageSubresource = {VK_IMAGE_ASPECT_DEPTH_BIT, 0, 0, 1};
    copy.imageExtent = {width, height, 1};
    vkCmdCopyBufferToImage(cmd, buffer, img->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    gpu.Mark(cmd, 7);
  });
}

void VulkanGsRenderer::UploadTarget(u32 fbp, u32 fbw, u32 psm, const u32* pixels, u32 width, u32 height) {
  Flush();
  if (pixels == nullptr || width == 0 || height == 0) return;
  GsDrawState state;
  state.fbp = fbp;
  state.fbw = fbw;
  state.psm = psm;
  state.width = width;
  state.height = height;
  Image* img = TargetFor(state);
  if (img == nullptr) return;
  // The target's image can be smaller than the picture given; the part beyond its right and bottom
  // edges is dropped.
  const u32 cw = std::min(img->width, width), ch = std::min(img->height, height);
  VkBuffer buffer = VK_NULL_HANDLE;
  u64 offset = 0;
  auto* at =
      static_cast<u32*>(RingAlloc(upload_rings, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                                  u64{cw} * 4 * ch, &buffer, &offset));
  if (at == nullptr) return;
  // Rows are packed to cw because the copy region leaves bufferRowLength at 0, meaning rows as
  // wide as the extent. With a 640-pixel source and a 512-pixel image, row 1 is read at pixels +
  // 640 and written at + 512.
  for (u32 j = 0; j < ch; ++j) std::memcpy(at + u64{j} * cw, pixels + u64{j} * width, u64{cw} * 4);
  gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, *img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.bufferOffset = offset;
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {cw, ch, 1};
    vkCmdCopyBufferToImage(cmd, buffer, img->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    gpu.Mark(cmd, 7);
  });
}

// All three values must match: the same fbp and fbw under another psm is a separate target.
bool VulkanGsRenderer::HasTarget(u32 fbp, u32 fbw, u32 psm) const { return targets.count({fbp, fbw, psm}) != 0; }

// Copies the whole scaled image, 4 bytes a texel, into a host buffer made for this call alone.
// Callers must Flush first, since batched draws are not recorded here. On false, words is left
// untouched.
bool VulkanGsRenderer::ReadImage(Image& img, VkImageAspectFlags aspect, const char* reason, std::vector<u32>* words) {
  const u32 w = img.width * img.scale, h = img.height * img.scale;
  const u64 bytes = u64{w} * h * 4;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  if (bytes == 0 || !Buffer(bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &buffer, &memory, &mapped)) return false;
  // Set inside the callback, so it stays false when Record has no command buffer to run it with.
  bool recorded = false;
  gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, img, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {aspect, 0, 0, 1};
    copy.imageExtent = {w, h, 1};
    vkCmdCopyImageToBuffer(cmd, img.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1, &copy);
    // Waiting for the GPU does not by itself make its writes visible to the CPU; this barrier
    // does, so the memcpy from mapped reads the copied texels.
    VkMemoryBarrier host{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &host, 0, nullptr, 0,
                         nullptr);
    gpu.Mark(cmd, 10);
    recorded = true;
  });
  if (recorded) {
    // The wait has to end before the memcpy, and before the buffer that the commands write to is
    // destroyed below.
    gpu.Submit(reason);
    words->resize(bytes / 4);
    std::memcpy(words->data(), mapped, bytes);
  }
  vkUnmapMemory(device, memory);
  vkDestroyBuffer(device, buffer, nullptr);
  vkFreeMemory(device, memory, nullptr);
  return recorded;
}

bool VulkanGsRenderer::ReadDepth(u32 zbp, u32 width, u32 height, std::vector<u32>* out) {
  Flush();
  // width and height are part of the key, so a buffer held at the same zbp with another size is
  // not found.
  auto found = depths.find({zbp, width, height});
  if (found == depths.end() || found->second.image == VK_NULL_HANDLE) return false;
  Image& img = found->second;
  std::vector<u32> words;
  if (!ReadImage(img, VK_IMAGE_ASPECT_DEPTH_BIT, "a depth read-back", &words)) return false;
  const u32 k = img.scale, pitch = img.width * k;
  // Pixels outside the image keep this 0.
  out->assign(u64{width} * height, 0);
  for (u32 y = 0; y < height && y < img.height; ++y) {
    for (u32 x = 0; x < width && x < img.width; ++x) {
      float d;
      // The words hold float bits, so they are copied, not converted. At scale 3, pixel (2, 1)
      // reads column 3 * 2 + 1 = 7 of row 3 * 1 + 1 = 4.
      std::memcpy(&d, &words[u64{k * y + k / 2} * pitch + k * x + k / 2], 4);
      (*out)[u64{y} * width + x] = ZOfDepth(d);
    }
  }
  return true;
}

// Reads the texture's own image; a replacement set with UseReplacement is not followed.
bool VulkanGsRenderer::ReadTexture(u64 texture, std::vector<u32>* out, u32* width, u32* height) {
  auto found = textures.find(texture);
  if (found == textures.end() || found->second.image.image == VK_NULL_HANDLE) return false;
  Image& img = found->second.image;
  *width = img.width;
  *height = img.height;
  Flush();
  std::vector<u32> words;
  if (!ReadImage(img, VK_IMAGE_ASPECT_COLOR_BIT, "a texture read-back", &words)) return false;
  *out = std::move(words);
  return true;
}

// Shared by ReadTarget and ReadTargetFull. The returned pointer refers to the entry in targets and
// gives them the size and scale needed to interpret words; null means no such target, no image or
// a failed read-back.
Image* VulkanGsRenderer::ReadWholeTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* words) {
  Flush();
  auto found = targets.find({fbp, fbw, psm});
  if (found == targets.end() || found->second.image == VK_NULL_HANDLE) return nullptr;
  return ReadImage(found->second, VK_IMAGE_ASPECT_COLOR_BIT, "a target read-back", words) ? &found->second : nullptr;
}

bool VulkanGsRenderer::ReadTarget(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) {
  std::vector<u32> words;
  const Image* img = ReadWholeTarget(fbp, fbw, psm, &words);
  if (img == nullptr) return false;
  const u32 k = img->scale, pitch = img->width * k;
  out->assign(u64{img->width} * img->height, 0);
  for (u32 y = 0; y < img->height; ++y) {
    // One texel is taken from each cell, not an average, so the result is a colour the image
    // really holds. At scale 2, pixel (10, 5) comes from column 21, row 11.
    const u32* row = words.data() + u64{k * y + k / 2} * pitch;
    for (u32 x = 0; x < img->width; ++x) (*out)[u64{y} * img->width + x] = row[k * x + k / 2];
  }
  *width = img->width;
  *height = img->height;
  return true;
}

// Keeps every scaled texel, so the reported sides are scaled too: a 640x448 target at scale 2
// gives 1280x896.
bool VulkanGsRenderer::ReadTargetFull(u32 fbp, u32 fbw, u32 psm, std::vector<u32>* out, u32* width, u32* height) {
  std::vector<u32> words;
  const Image* img = ReadWholeTarget(fbp, fbw, psm, &words);
  if (img == nullptr) return false;
  *out = std::move(words);
  *width = img->width * img->scale;
  *height = img->height * img->scale;
  return true;
}

bool VulkanGsRenderer::DisplayTarget(u32 fbp, u32 fbw, u32 psm, u64* image, i32* layout, u32* width, u32* height) {
  auto found = targets.find({fbp, fbw, psm});
  // An undefined layout means the image has no contents to show yet.
  if (found == targets.end() || found->second.image == VK_NULL_HANDLE ||
      found->second.layout == VK_IMAGE_LAYOUT_UNDEFINED) {
    return false;
  }
  // Submitting comes before the fields are read, so the layout handed out is the one tracked after
  // that work.
  Kick();
  const Image& img = found->second;
  *image = reinterpret_cast<u64>(img.image);
  *layout = static_cast<i32>(img.layout);
  *width = img.width * img.scale;
  *height = img.height * img.scale;
  return true;
}

// Only stores the flag; no draws are flushed and no image is touched.
void VulkanGsRenderer::ReloadKeepsColour(bool keep) { keep_colour = keep; }

}  // namespace ps2gpu
