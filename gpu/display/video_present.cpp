// The Vulkan display's movie frames (see vulkan_display.h, video_yuv.h): a YUV 4:2:0 frame
// uploaded through a buffer that stays mapped, converted to RGBA by video_yuv_comp in the frame
// slot's own commands and finished and presented as every picture is. The objects are made for
// the frame size and kept while it stays; a failed set-up refuses every later frame (the movie
// player then converts on the CPU) until the device is reset.
#include <cstdio>
#include <mutex>

#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

bool VulkanDisplay::EnsureVideoYuv(u32 width, u32 height) {
  video_failed = true;
  if (video_pipeline.pipeline == VK_NULL_HANDLE) {
    const char* step = nullptr;
    const VkResult r = MakeVideoYuvPipeline(device, &video_pipeline, &step);
    if (r != VK_SUCCESS) return Check(r, step);
  }
  // Earlier frames may still read the objects.
  WaitForDeviceIdle(device);
  DestroyVideoYuvImages();

  const u64 bytes = PackedYuvBytes(width, height);
  BufferStep failed = BufferStep::Buffer;
  const VkResult r = MakeUploadBuffer(bytes, &video_upload, &video_upload_memory, &video_upload_map, &failed);
  if (r != VK_SUCCESS) {
    return Check(r, failed == BufferStep::Buffer   ? "vkCreateBuffer (video YUV)"
                    : failed == BufferStep::Memory ? "vkAllocateMemory (video YUV)"
                                                   : "vkMapMemory (video YUV)");
  }
  video_upload_size = bytes;

  const DisplayImageSteps steps{"vkCreateImage (video YUV)", "vkAllocateMemory (video YUV img)",
                                "vkCreateImageView (video YUV)"};
  const u32 cw = (width + 1) / 2, ch = (height + 1) / 2;
  const VkImageUsageFlags planes = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
  const struct {
    VideoImage* image;
    VkFormat format;
    VkImageUsageFlags usage;
    u32 w, h;
  } made[] = {{&video_y, VK_FORMAT_R8_UNORM, planes, width, height},
              {&video_cb, VK_FORMAT_R8_UNORM, planes, cw, ch},
              {&video_cr, VK_FORMAT_R8_UNORM, planes, cw, ch},
              {&video_rgba, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_STORAGE_BIT,
               width, height}};
  for (const auto& m : made) {
    if (!MakeDisplayImage(steps, m.format, m.usage, m.w, m.h, &m.image->image, &m.image->memory, &m.image->view)) {
      return false;
    }
  }
  BindVideoYuvImages(device, video_pipeline, video_y.view, video_cb.view, video_cr.view, video_rgba.view);
  video_size = {width, height};
  video_failed = false;
  return true;
}

bool VulkanDisplay::PresentYuv420(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                                  u32 height, bool nearest) {
  if (width <= 1 || height <= 1 || y == nullptr || cb == nullptr || cr == nullptr) return !closed;
  std::lock_guard<std::mutex> lock(present_lock);
  u32 image_index = 0;
  bool answer = true;
  if (!BeginPresent(&image_index, &answer)) return answer;
  // Every way out below that does not present gives the acquired image back as a black picture.
  if (video_failed) {
    RecoverSlot(image_index);
    return false;
  }
  if ((video_size.width != width || video_size.height != height || video_pipeline.pipeline == VK_NULL_HANDLE ||
       video_rgba.image == VK_NULL_HANDLE) &&
      !EnsureVideoYuv(width, height)) {
    RecoverSlot(image_index);
    return false;
  }
  // The upload buffer and the images serve all three slots: the other slots' work must be done.
  for (int s = 0; s < kFrameSlots; ++s) {
    if (s == slot) continue;
    if (g_device_lost.load() || WaitForFence(device, slot_done[s], "an earlier present") != VK_SUCCESS) {
      RecoverSlot(image_index);
      return g_device_lost.load();
    }
  }
  PackYuvPlanes(static_cast<u8*>(video_upload_map), y, y_pitch, cb, cr, c_pitch, width, height);
  RecordVideoYuv(cmd, video_pipeline, video_upload, video_y.image, video_cb.image, video_cr.image, video_rgba.image,
                 width, height, nearest);
  FinishPresent(image_index, video_rgba.image, width, height);
  NoteLastPicture(LastPicture::kVideo, -1, width, height);
  return Submit(image_index);
}

void VulkanDisplay::DestroyVideoYuvImages() {
  ForgetLastPicture(LastPicture::kVideo);
  if (device == VK_NULL_HANDLE) return;
  for (VideoImage* image : {&video_y, &video_cb, &video_cr, &video_rgba}) {
    if (image->view != VK_NULL_HANDLE) vkDestroyImageView(device, image->view, nullptr);
    if (image->image != VK_NULL_HANDLE) vkDestroyImage(device, image->image, nullptr);
    if (image->memory != VK_NULL_HANDLE) vkFreeMemory(device, image->memory, nullptr);
    *image = {};
  }
  if (video_upload_map != nullptr) vkUnmapMemory(device, video_upload_memory);
  if (video_upload != VK_NULL_HANDLE) vkDestroyBuffer(device, video_upload, nullptr);
  if (video_upload_memory != VK_NULL_HANDLE) vkFreeMemory(device, video_upload_memory, nullptr);
  video_upload_map = nullptr;
  video_upload = VK_NULL_HANDLE;
  video_upload_memory = VK_NULL_HANDLE;
  video_upload_size = 0;
  video_size = {0, 0};
}

void VulkanDisplay::DestroyVideoYuv() {
  DestroyVideoYuvImages();
  DestroyVideoYuvPipeline(device, &video_pipeline);
}

}  // namespace ps2gpu
