// The Vulkan display's HDR output on the GPU (see vulkan_display.h): the composition that takes
// the place of the plain clear-and-blit when the swapchain is in an HDR colour space. One blit of
// the finished picture into `hdr_input`, one dispatch of hdr_pq_comp (A2B10G10R10, PQ dithered in
// 10 bits) or hdr_16f_comp (RGBA16F: scRGB, or PQ in half floats) over the whole swapchain image
// into `hdr_output`, borders included, and one copy into the swapchain image. Its objects are made
// on first use, keyed by the source and swapchain sizes and the swapchain format; a failed build
// leaves the plain composition until the device is reset.
#include <algorithm>

#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// The shaders' push-constant block `Params`.
struct HdrParams {
  i32 out_size[2];
  i32 rect_origin[2];
  i32 rect_size[2];
  float peak_nits;
  float paper_white;
  u32 flags;  // bit 0 scRGB, bit 1 dither
};
static_assert(sizeof(HdrParams) == 36);

}  // namespace

bool VulkanDisplay::EnsureHdr(u32 source_width, u32 source_height) {
  const u32 key[5] = {source_width, source_height, extent.width, extent.height, static_cast<u32>(format)};
  if (std::equal(std::begin(key), std::end(key), std::begin(hdr_key)) && hdr_output != VK_NULL_HANDLE) return true;
  hdr_failed = true;
  if (hdr_pq_pipeline == VK_NULL_HANDLE) {
    const PictureStageSteps names{"vkCreateSampler (HDR)", "HDR set layout", "HDR descriptor pool",
                                  "HDR descriptor set", "HDR pipeline layout"};
    if (!MakePictureStage(names, sizeof(HdrParams), &hdr_sampler, &hdr_set_layout, &hdr_pool, &hdr_set,
                          &hdr_layout)) {
      return false;
    }
    if (!MakeComputePipeline("hdr_pq_comp", hdr_layout, "HDR shader", "HDR pipeline", &hdr_pq_pipeline) ||
        !MakeComputePipeline("hdr_16f_comp", hdr_layout, "HDR shader", "HDR pipeline", &hdr_16f_pipeline)) {
      return false;
    }
  }
  // The images may still be in use by the pictures in flight.
  WaitForDeviceIdle(device);
  DestroyHdrImages();
  const DisplayImageSteps steps{"vkCreateImage (HDR)", "vkAllocateMemory (HDR)", "vkCreateImageView (HDR)"};
  if (!MakeDisplayImage(steps, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                        source_width, source_height, &hdr_input, &hdr_input_memory, &hdr_input_view) ||
      !MakeDisplayImage(steps, format, VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_STORAGE_BIT, extent.width,
                        extent.height, &hdr_output, &hdr_output_memory, &hdr_output_view)) {
    return false;
  }
  WritePictureStage(hdr_set, hdr_sampler, hdr_input_view, hdr_output_view);
  std::copy(std::begin(key), std::end(key), std::begin(hdr_key));
  hdr_failed = false;
  return true;
}

bool VulkanDisplay::ComposeHdr(VkImage source, u32 source_width, u32 source_height, const PictureRect& rect,
                               VkImage target) {
  if (!EnsureHdr(source_width, source_height)) return false;
  RecordBlitForCompute(cmd, source, hdr_input, source_width, source_height);
  DisplayBarrier(cmd, hdr_output, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_GENERAL, 0, VK_ACCESS_SHADER_WRITE_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  const bool half_floats = hdr_key[4] == static_cast<u32>(VK_FORMAT_R16G16B16A16_SFLOAT);
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, half_floats ? hdr_16f_pipeline : hdr_pq_pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, hdr_layout, 0, 1, &hdr_set, 0, nullptr);
  HdrParams params{};
  params.out_size[0] = static_cast<i32>(extent.width);
  params.out_size[1] = static_cast<i32>(extent.height);
  params.rect_origin[0] = rect.x;
  params.rect_origin[1] = rect.y;
  params.rect_size[0] = std::max(rect.width, 1);
  params.rect_size[1] = std::max(rect.height, 1);
  params.peak_nits = hdr_peak_nits.load();
  params.paper_white = hdr_paper_white.load();
  params.flags = (color_space == VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT ? 1u : 0u) |
                 (format != VK_FORMAT_R16G16B16A16_SFLOAT ? 2u : 0u);
  vkCmdPushConstants(cmd, hdr_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof params, &params);
  vkCmdDispatch(cmd, (extent.width + 7) >> 3, (extent.height + 7) >> 3, 1);
  DisplayBarrier(cmd, hdr_output, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_ACCESS_SHADER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
  DisplayBarrier(cmd, target, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkImageCopy whole{};
  whole.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  whole.dstSubresource = whole.srcSubresource;
  whole.extent = {extent.width, extent.height, 1};
  vkCmdCopyImage(cmd, hdr_output, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                 &whole);
  return true;
}

void VulkanDisplay::DestroyHdrImages() {
  if (device == VK_NULL_HANDLE) return;
  for (VkImageView* view : {&hdr_input_view, &hdr_output_view}) {
    if (*view != VK_NULL_HANDLE) vkDestroyImageView(device, *view, nullptr);
    *view = VK_NULL_HANDLE;
  }
  for (VkImage* image : {&hdr_input, &hdr_output}) {
    if (*image != VK_NULL_HANDLE) vkDestroyImage(device, *image, nullptr);
    *image = VK_NULL_HANDLE;
  }
  for (VkDeviceMemory* memory : {&hdr_input_memory, &hdr_output_memory}) {
    if (*memory != VK_NULL_HANDLE) vkFreeMemory(device, *memory, nullptr);
    *memory = VK_NULL_HANDLE;
  }
  std::fill(std::begin(hdr_key), std::end(hdr_key), 0u);
}

void VulkanDisplay::DestroyHdr() {
  if (device == VK_NULL_HANDLE) return;
  DestroyHdrImages();
  if (hdr_pq_pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, hdr_pq_pipeline, nullptr);
  if (hdr_16f_pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, hdr_16f_pipeline, nullptr);
  if (hdr_layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, hdr_layout, nullptr);
  if (hdr_pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, hdr_pool, nullptr);  // frees hdr_set
  if (hdr_set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, hdr_set_layout, nullptr);
  if (hdr_sampler != VK_NULL_HANDLE) vkDestroySampler(device, hdr_sampler, nullptr);
  hdr_pq_pipeline = hdr_16f_pipeline = VK_NULL_HANDLE;
  hdr_layout = VK_NULL_HANDLE;
  hdr_pool = VK_NULL_HANDLE;
  hdr_set = VK_NULL_HANDLE;
  hdr_set_layout = VK_NULL_HANDLE;
  hdr_sampler = VK_NULL_HANDLE;
}

}  // namespace ps2gpu
