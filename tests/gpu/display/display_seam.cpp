// The Vulkan display's offscreen seam (see display_seam.h).
#include "tests/gpu/display/display_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gpu/device/gpu.h"
#include "gpu/device/vk_device.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu::testing {

// Draws a hard-edged test picture with each pixel's coverage to score anti-aliasing against, and
// drives a VulkanDisplay that has no surface by filling its swapchain image list with images owned
// here. Make comes first, then UseTargets, which makes the targets and one mapped read-back buffer
// the size of one target. A finishing call then runs Begin, records into the display's current
// command buffer, and ends in ReadAndSubmit. The reads share that one buffer, so each waits for
// its fence and copies the words out before returning.
Staircase::Staircase(u32 w, u32 h) : width(w), height(h), picture(size_t{w} * h), coverage(picture.size()) {
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      // The centre decides the whole pixel: in row 0, x = 1 is white (0.5 > 0.375) and x = 2 is
      // black (0.5 < 0.625), though their coverages are 0.625 and 0.375.
      const bool below = y + 0.5 > (x + 0.5) / 4.0;
      picture[size_t{y} * w + x] = below ? 0xFFFFFFFFu : 0xFF000000u;
      // The share of the pixel square below the line: the integral over X of clamp(y + 1 - X / 4).
      double area = 0;
      // The clamp bends only at X = 4y and X = 4y + 4, which are pixel edges, so the integrand is
      // linear inside a pixel and the midpoint sum is exact but for rounding.
      const int steps = 1024;
      for (int i = 0; i < steps; ++i) {
        const double X = x + (i + 0.5) / steps;
        area += std::clamp(y + 1.0 - X / 4.0, 0.0, 1.0);
      }
      coverage[size_t{y} * w + x] = area / steps;
    }
  }
}

double Staircase::Error(const std::vector<u32>& shown) const {
  double sum = 0;
  int n = 0;
  // The margin is added to y and x rather than taken from the unsigned sizes, which would wrap for
  // a picture smaller than the border.
  for (u32 y = 2; y + 2 < height; ++y) {
    for (u32 x = 8; x + 8 < width; ++x) {
      const double c = coverage[size_t{y} * width + x];
      if (c <= 0 || c >= 1) continue;  // the pixels the line crosses
      // Takes one word per pixel with blue in the low byte, so the shown picture must be of a
      // 4-byte format in that order. The unfiltered staircase is off by 0.125, 0.375, 0.375 and
      // 0.125 over one step of four pixels, a mean of 0.25.
      sum += std::fabs((shown[size_t{y} * width + x] & 0xFF) / 255.0 - c);
      ++n;
    }
  }
  // The picture must be large enough for the line to cross a pixel inside the borders, or there is
  // nothing to average.
  return sum / n;
}

// Every other format counts as 4 bytes, so a new wider one must be added here: the read-back
// buffer's size and the number of words returned both follow from this.
u32 BytesPerPixel(VkFormat format) { return format == VK_FORMAT_R16G16B16A16_SFLOAT ? 8 : 4; }

OffscreenDisplay::OffscreenDisplay() : display_(std::make_unique<VulkanDisplay>()) {}

OffscreenDisplay::~OffscreenDisplay() {
  VulkanDisplay& d = *display_;
  // The device is still null when Make failed early or was not called, and then there are no
  // targets to drop. Otherwise they go before the display, whose device they were made on.
  if (d.device != VK_NULL_HANDLE) {
    WaitForDeviceIdle(d.device);
    DropTargets();
  }
  display_.reset();
}

// The caller must have waited for the device to go idle. Each read-back handle is tested and then
// nulled, so this also clears up after a UseTargets that stopped halfway, and can run twice.
void OffscreenDisplay::DropTargets() {
  VulkanDisplay& d = *display_;
  for (Target& t : targets_) {
    vkDestroyImage(d.device, t.image, nullptr);
    vkFreeMemory(d.device, t.memory, nullptr);
  }
  targets_.clear();
  // These are the same handles as in targets_, so the display must not keep them once the images
  // are destroyed.
  d.images.clear();
  if (readback_map_ != nullptr) vkUnmapMemory(d.device, readback_memory_);
  if (readback_ != VK_NULL_HANDLE) vkDestroyBuffer(d.device, readback_, nullptr);
  if (readback_memory_ != VK_NULL_HANDLE) vkFreeMemory(d.device, readback_memory_, nullptr);
  readback_map_ = nullptr;
  readback_ = VK_NULL_HANDLE;
  readback_memory_ = VK_NULL_HANDLE;
}

bool OffscreenDisplay::Make(std::string* why) {
  UseValidation();
  VulkanDisplay& d = *display_;
  const auto fail = [&](const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
  };
  if (volkInitialize() != VK_SUCCESS) return fail("no Vulkan loader");
  // The display's device enables VK_KHR_swapchain, which needs the surface extension.
  std::vector<const char*> extensions{VK_KHR_SURFACE_EXTENSION_NAME};
  VkDebugExtensions(&extensions);
  if (VkMakeInstance("offscreen display", extensions, &d.instance) != VK_SUCCESS)
    return fail("vkCreateInstance failed");
  // Loads the entry points that need an instance; the debug messenger and the device calls below
  // depend on them.
  volkLoadInstance(d.instance);
  VkDebugStart(d.instance);
  // Takes the first device that passes VkDevicePath and has a graphics queue family; one that
  // passes without such a family is skipped.
  for (VkPhysicalDevice device : VkPhysicalDeviceList(d.instance)) {
    std::string refused;
    if (!VkDevicePath(device, &d.path, &d.states_in_pipelines, &refused)) continue;
    const std::vector<VkQueueFamilyProperties> list = VkQueueFamilyList(device);
    for (u32 f = 0; f < list.size() && d.physical_device == VK_NULL_HANDLE; ++f) {
      if (list[f].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
        d.physical_device = device;
        d.queue_family = f;
      }
    }
    if (d.physical_device != VK_NULL_HANDLE) break;
  }
  if (d.physical_device == VK_NULL_HANDLE) return fail("no Vulkan device can draw");
  if (!d.MakeDevice()) return fail(d.LastError());
  return true;
}

bool OffscreenDisplay::UseTargets(u32 width, u32 height, VkFormat format, VkColorSpaceKHR space, u32 count) {
  VulkanDisplay& d = *display_;
  WaitForDeviceIdle(d.device);
  DropTargets();

  bytes_per_pixel_ = BytesPerPixel(format);
  const VulkanDisplay::DisplayImageSteps steps{"offscreen target", "offscreen target memory", nullptr};
  for (u32 i = 0; i < count; ++i) {
    Target t;
    if (!d.MakeDisplayImage(steps, format, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, width,
                            height, &t.image, &t.memory, nullptr)) {
      ADD_FAILURE() << d.LastError();
      return false;
    }
    targets_.push_back(t);
    d.images.push_back(t.image);
  }
  d.extent = {width, height};
  d.format = format;
  d.color_space = space;
  size_ = d.extent;
  format_ = format;
  space_ = space;

  VkBufferCreateInfo buffer{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
  // Widened to 64 bits before multiplying. A 640 x 448 target takes 1,146,880 bytes at 4 bytes a
  // pixel and twice that at 8.
  buffer.size = u64{width} * height * bytes_per_pixel_;
  buffer.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
  if (vkCreateBuffer(d.device, &buffer, nullptr, &readback_) != VK_SUCCESS) return false;
  VkMemoryRequirements req{};
  vkGetBufferMemoryRequirements(d.device, readback_, &req);
  VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  alloc.allocationSize = req.size;
  // Host-coherent memory lets the reads copy from the mapping without invalidating it first.
  alloc.memoryTypeIndex =
      d.FindMemory(req.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
  if (vkAllocateMemory(d.device, &alloc, nullptr, &readback_memory_) != VK_SUCCESS) return false;
  vkBindBufferMemory(d.device, readback_, readback_memory_, 0);
  return vkMapMemory(d.device, readback_memory_, 0, VK_WHOLE_SIZE, 0, &readback_map_) == VK_SUCCESS;
}

// The targets belong to the old device, so they are destroyed before it is reset. Their count is
// taken first because DropTargets empties the list; with no targets, only the device is remade.
bool OffscreenDisplay::Reset() {
  VulkanDisplay& d = *display_;
  const VkExtent2D size = size_;
  const u32 count = static_cast<u32>(targets_.size());
  WaitForDeviceIdle(d.device);
  DropTargets();
  if (!d.ResetDevice()) return false;
  return count == 0 || UseTargets(size.width, size.height, format_, space_, count);
}

bool OffscreenDisplay::Begin() {
  VulkanDisplay& d = *display_;
  const int next = (d.slot + 1) % kFrameSlots;
  // The slot's command buffer may still be executing until this fence signals, so the wait comes
  // before any reset, and d.slot moves on only once it succeeds.
  if (WaitForFence(d.device, d.slot_done[next], "an offscreen picture's slot") != VK_SUCCESS) {
    ADD_FAILURE() << "the slot's last picture never finished";
    return false;
  }
  d.slot = next;
  d.cmd = d.slot_commands[next];
  d.wait_semaphore = d.image_ready[next];
  d.submit_fence = d.slot_done[next];
  vkResetFences(d.device, 1, &d.submit_fence);
  vkResetCommandBuffer(d.cmd, 0);
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(d.cmd, &begin);
  return true;
}

// The finish into target `index` must already be recorded, leaving that target in PRESENT_SRC_KHR;
// `index` is not checked against the number of targets.
std::vector<u32> OffscreenDisplay::ReadAndSubmit(u32 index) {
  VulkanDisplay& d = *display_;
  VkImage target = d.images[index];
  DisplayBarrier(d.cmd, target, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  // Row length and image height stay 0, which means tightly packed rows, so one memcpy can take
  // the whole picture.
  VkBufferImageCopy copy{};
  copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  copy.imageExtent = {d.extent.width, d.extent.height, 1};
  vkCmdCopyImageToBuffer(d.cmd, target, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback_, 1, &copy);
  // The fence alone does not make the copy's writes visible to the CPU; this barrier does.
  VkMemoryBarrier host{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
  host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
  vkCmdPipelineBarrier(d.cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &host, 0, nullptr, 0,
                       nullptr);
  vkEndCommandBuffer(d.cmd);
  // No semaphore is waited on: no image was acquired, so none would be signalled.
  VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &d.cmd;
  VkResult r;
  {
    // Vulkan requires access to a queue to be synchronised by the host. The lock is let go before
    // the fence wait.
    std::lock_guard<std::mutex> lock(g_queue_lock);
    r = vkQueueSubmit(d.queue, 1, &submit, d.submit_fence);
    if (r == VK_SUCCESS) d.WatchTag();  // as a present does
  }
  if (r != VK_SUCCESS || WaitForFence(d.device, d.submit_fence, "an offscreen picture") != VK_SUCCESS) {
    ADD_FAILURE() << "the offscreen picture was not finished (VkResult " << r << ")";
    return {};
  }
  std::vector<u32> words(u64{d.extent.width} * d.extent.height * bytes_per_pixel_ / 4);
  std::memcpy(words.data(), readback_map_, words.size() * 4);
  return words;
}

std::vector<u32> OffscreenDisplay::ReadSampled(VkImage image, u32 width, u32 height) {
  VulkanDisplay& d = *display_;
  // The buffer was sized by UseTargets for one target, so the image is measured in bytes against
  // that: an 8-byte format leaves room for twice as many 4-byte texels.
  if (u64{width} * height * 4 > u64{d.extent.width} * d.extent.height * bytes_per_pixel_) {
    ADD_FAILURE() << "an image larger than the read-back buffer";
    return {};
  }
  if (!Begin()) return {};
  DisplayBarrier(d.cmd, image, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_ACCESS_SHADER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkBufferImageCopy copy{};
  copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  copy.imageExtent = {width, height, 1};
  vkCmdCopyImageToBuffer(d.cmd, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback_, 1, &copy);
  DisplayBarrier(d.cmd, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                 VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_ALL_COMMANDS_BIT);
  VkMemoryBarrier host{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
  host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
  vkCmdPipelineBarrier(d.cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &host, 0, nullptr, 0,
                       nullptr);
  vkEndCommandBuffer(d.cmd);
  VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &d.cmd;
  VkResult r;
  {
    std::lock_guard<std::mutex> lock(g_queue_lock);
    r = vkQueueSubmit(d.queue, 1, &submit, d.submit_fence);
  }
  if (r != VK_SUCCESS || WaitForFence(d.device, d.submit_fence, "an offscreen read-back") != VK_SUCCESS) {
    ADD_FAILURE() << "the read-back was not finished (VkResult " << r << ")";
    return {};
  }
  std::vector<u32> words(u64{width} * height);
  std::memcpy(words.data(), readback_map_, words.size() * 4);
  return words;
}

std::vector<u32> OffscreenDisplay::FinishPixels(const u32* pixels, u32 width, u32 height, u32 index) {
  VulkanDisplay& d = *display_;
  if (!Begin()) return {};
  if (d.UploadCpuPicture(pixels, width, height) != VulkanDisplay::Upload::Done) {
    ADD_FAILURE() << "the CPU picture could not be uploaded: " << d.LastError();
    vkEndCommandBuffer(d.cmd);
    return {};
  }
  // Upload, finish and read-back go into the same command buffer, so the one submit in
  // ReadAndSubmit runs them in this order.
  d.FinishPresent(index, d.cpu_picture, width, height);
  return ReadAndSubmit(index);
}

std::vector<u32> OffscreenDisplay::FinishImage(VkImage picture, VkImageLayout layout, u32 width, u32 height,
                                               u32 index) {
  VulkanDisplay& d = *display_;
  if (!Begin()) return {};
  // The caller's image may have been written by any kind of command, hence the broad source stage
  // and access.
  DisplayBarrier(d.cmd, picture, layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_MEMORY_WRITE_BIT,
                 VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  d.FinishPresent(index, picture, width, height);
  // Gives the image back in the layout it came in, so the caller can go on using it or finish it
  // again.
  DisplayBarrier(d.cmd, picture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, layout, VK_ACCESS_TRANSFER_READ_BIT,
                 VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_ALL_COMMANDS_BIT);
  return ReadAndSubmit(index);
}

}  // namespace ps2gpu::testing
