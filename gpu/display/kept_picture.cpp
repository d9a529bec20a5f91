// The Vulkan display's last picture (see vulkan_display.h): every picture it finishes is read from
// a picture of its own (the CPU picture, a paced picture, the movie frame, or `kept`, the copy a
// direct present of the renderer's picture makes, since the renderer draws into its picture
// again), and the display remembers which. When the game presents nothing while the window's
// overlay changes (the PC menu opened over the preparation screen, a held picture, or no picture
// at all), ShowHostPictures finishes that picture once more, or black, under the overlay as it is.
#include <mutex>

#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

void VulkanDisplay::NoteLastPicture(LastPicture::Kind kind, int index, u32 width, u32 height) {
  std::lock_guard<std::mutex> lock(pacing_lock);
  last_picture = LastPicture{kind, index, width, height};
}

void VulkanDisplay::ForgetLastPicture(LastPicture::Kind kind) {
  std::lock_guard<std::mutex> lock(pacing_lock);
  if (last_picture.kind == kind) last_picture = LastPicture{};
}

bool VulkanDisplay::RecordKeep(VkImage picture, u32 width, u32 height) {
  if (kept == VK_NULL_HANDLE || kept_size.width != width || kept_size.height != height) {
    // The pictures in flight may still read the old copy.
    WaitForDeviceIdle(device);
    DestroyKept();
    const DisplayImageSteps steps{"vkCreateImage (kept)", "vkAllocateMemory (kept)", nullptr};
    if (!MakeDisplayImage(steps, VK_FORMAT_B8G8R8A8_UNORM,
                          VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT, width, height, &kept,
                          &kept_memory, nullptr)) {
      DestroyKept();
      return false;
    }
    kept_size = {width, height};
  }
  DisplayBarrier(cmd, kept, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkImageBlit blit{};
  blit.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  blit.srcOffsets[1] = {static_cast<i32>(width), static_cast<i32>(height), 1};
  blit.dstSubresource = blit.srcSubresource;
  blit.dstOffsets[1] = blit.srcOffsets[1];
  vkCmdBlitImage(cmd, picture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, kept, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                 &blit, VK_FILTER_NEAREST);
  DisplayBarrier(cmd, kept, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
  return true;
}

void VulkanDisplay::DestroyKept() {
  ForgetLastPicture(LastPicture::kKept);
  if (device != VK_NULL_HANDLE) {
    if (kept != VK_NULL_HANDLE) vkDestroyImage(device, kept, nullptr);
    if (kept_memory != VK_NULL_HANDLE) vkFreeMemory(device, kept_memory, nullptr);
  }
  kept = VK_NULL_HANDLE;
  kept_memory = VK_NULL_HANDLE;
  kept_size = {0, 0};
}

bool VulkanDisplay::ShowHostPictures() {
  if (closed) return false;
  if (g_device_lost.load() || !HostPicturesStale()) return true;
  std::lock_guard<std::mutex> lock(present_lock);
  LastPicture last;
  {
    std::lock_guard<std::mutex> pacing(pacing_lock);
    // Pictures on their way carry the overlay themselves.
    if (!queued.empty() || showing >= 0) return true;
    last = last_picture;
    // A paced picture stays as it is while it is read: EnsurePaced waits for `showing`.
    if (last.kind == LastPicture::kPaced) showing = last.index;
  }
  u32 image_index = 0;
  bool ok = true;
  if (BeginPresent(&image_index, &ok)) {
    VkImage source = VK_NULL_HANDLE;
    switch (last.kind) {
      case LastPicture::kCpu:
        source = cpu_picture;
        break;
      case LastPicture::kPaced:
        source = paced[last.index].image;
        break;
      case LastPicture::kKept:
        source = kept;
        break;
      case LastPicture::kVideo:
        source = video_rgba.image;
        break;
      case LastPicture::kNone:
        break;
    }
    if (source != VK_NULL_HANDLE) {
      FinishPresent(image_index, source, last.width, last.height);
    } else {
      VkImage target = images[image_index];
      RecordBlack(target);
      DrawHostPictures(target);
      DisplayBarrier(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                     VK_ACCESS_TRANSFER_WRITE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                     VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    }
    ok = Submit(image_index);
  }
  if (last.kind == LastPicture::kPaced) {
    {
      std::lock_guard<std::mutex> pacing(pacing_lock);
      showing = -1;
    }
    pacing_wake.notify_all();
  }
  return ok && !closed;
}

}  // namespace ps2gpu
