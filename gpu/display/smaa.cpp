// SMAA of the Vulkan display's finishing (see vulkan_display.h): three compute passes at the
// picture's size (luma edges, blending weights, neighbourhood blending) from the copy of the
// picture in `post_in` into `post_out`, with the area and search tables uploaded once per device.
// The shared objects are made on the first SMAA picture; the edge and weight images are remade,
// after one idle wait, when the picture size or the `post_in` view changes.
#include <cstring>

#include "gpu/shaders.h"
#include "gpu/display/smaa_tables.h"
#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// The staging buffer holds the area table at offset 0 and the search table straight after it. The
// copy into the buffer and the image uploads in RecordSmaa both take the second offset from this
// constant, so the two stay in step.
constexpr u64 kAreaBytes = sizeof areaTexBytes;
constexpr u64 kStagingBytes = kAreaBytes + sizeof searchTexBytes;
// A table whose change alters the total stops the build here, before a wrong amount of data could
// reach the images.
static_assert(kStagingBytes == 180224);

// The passes' push-constant block `Metrics`.
struct SmaaMetrics {
  // Holds 1/width, 1/height, width, height, in that order; a 640 x 448 picture gives 0.0015625,
  // about 0.002232, 640, 448.
  float rt[4];
};
static_assert(sizeof(SmaaMetrics) == 16);

}  // namespace

// Slots 0 and 1 follow the picture size and slots 2 and 3 hold the lookup tables, so a loop over
// the first two remakes only what depends on the size. Any index other than 0 to 2 gives the
// search table.
VulkanDisplay::SmaaImage* VulkanDisplay::SmaaImageAt(int which) {
  switch (which) {
    case 0:
      return &smaa_edges;
    case 1:
      return &smaa_weights;
    case 2:
      return &smaa_area;
    default:
      return &smaa_search;
  }
}

// Takes a half-made image too, since null handles are skipped, and clears the slot so that a
// second call does nothing. The view goes before its image and the image before its memory. The
// GPU must be done with the image by then.
void VulkanDisplay::DestroySmaaImage(SmaaImage* image) {
  if (image->view != VK_NULL_HANDLE) vkDestroyImageView(device, image->view, nullptr);
  if (image->image != VK_NULL_HANDLE) vkDestroyImage(device, image->image, nullptr);
  if (image->memory != VK_NULL_HANDLE) vkFreeMemory(device, image->memory, nullptr);
  *image = SmaaImage{};
}

// Fills the slot's handles in place and does not free what they held, so a slot in use must go
// through DestroySmaaImage first.
bool VulkanDisplay::MakeSmaaImage(int which, VkFormat image_format, u32 width, u32 height, VkImageUsageFlags usage) {
  SmaaImage* image = SmaaImageAt(which);
  const DisplayImageSteps steps{"vkCreateImage (SMAA)", "vkAllocateMemory (SMAA)", "vkCreateImageView (SMAA)"};
  return MakeDisplayImage(steps, image_format, usage, width, height, &image->image, &image->memory, &image->view);
}

// Tests every handle, so it can also clear up after a setup that stopped halfway. The null edge
// image it leaves makes RecordSmaa see its key as stale, whatever size was stored.
void VulkanDisplay::DestroySmaa() {
  if (device == VK_NULL_HANDLE) return;
  for (int which = 0; which < 4; ++which) DestroySmaaImage(SmaaImageAt(which));
  for (VkPipeline& pipeline : smaa_pipelines) {
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
    pipeline = VK_NULL_HANDLE;
  }
  if (smaa_layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, smaa_layout, nullptr);
  if (smaa_pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, smaa_pool, nullptr);  // frees the sets
  if (smaa_set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, smaa_set_layout, nullptr);
  if (smaa_sampler != VK_NULL_HANDLE) vkDestroySampler(device, smaa_sampler, nullptr);
  if (smaa_staging != VK_NULL_HANDLE) vkDestroyBuffer(device, smaa_staging, nullptr);
  if (smaa_staging_memory != VK_NULL_HANDLE) vkFreeMemory(device, smaa_staging_memory, nullptr);
  smaa_layout = VK_NULL_HANDLE;
  smaa_pool = VK_NULL_HANDLE;
  for (VkDescriptorSet& set : smaa_sets) set = VK_NULL_HANDLE;
  smaa_set_layout = VK_NULL_HANDLE;
  smaa_sampler = VK_NULL_HANDLE;
  smaa_staging = VK_NULL_HANDLE;
  smaa_staging_memory = VK_NULL_HANDLE;
}

// Makes what is missing, then records the copy and the three passes into `cmd`. Each false return
// comes before that recording starts, so a failure leaves no partial SMAA work in the command
// buffer.
bool VulkanDisplay::RecordSmaa(VkImage picture, u32 width, u32 height) {
  // Must come first: the key below and the descriptor sets use the views of the post images as
  // they stand after this call.
  if (!EnsurePost(width, height, width, height)) return false;
  if (smaa_failed) return false;
  // The view is compared as well as the size, because a `post_in` remade at the same size would
  // leave the sets pointing at the old view. The edge image test catches the first picture, when
  // nothing has been made.
  const bool keyed = smaa_key.width == width && smaa_key.height == height && smaa_key.post_in_view == post_in_view &&
                     smaa_edges.image != VK_NULL_HANDLE;
  if (!keyed) {
    // Set before the work and cleared only at its end, so any early return leaves it set and later
    // pictures give up at once instead of retrying the setup. It also keeps half-made shared
    // objects from being taken for complete ones.
    smaa_failed = true;
    // The first pipeline stands for the whole group of shared objects; a size change finds it
    // present and skips to the images.
    if (smaa_pipelines[0] == VK_NULL_HANDLE) {
      // Only the search table is read through this sampler; the other inputs use `post_sampler`.
      // Nearest filtering returns its stored values unblended.
      VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
      sampler.magFilter = VK_FILTER_NEAREST;
      sampler.minFilter = VK_FILTER_NEAREST;
      sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
      sampler.addressModeU = sampler.addressModeV = sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
      sampler.minLod = sampler.maxLod = 0;
      if (!Check(vkCreateSampler(device, &sampler, nullptr, &smaa_sampler), "vkCreateSampler (SMAA)")) return false;
      VkDescriptorSetLayoutBinding bindings[4];
      // Bindings 0 to 2 are sampled inputs and binding 3 is the output image. All three passes
      // share this shape, so one set layout and one pipeline layout serve them all.
      for (u32 b = 0; b < 4; ++b) {
        bindings[b] = {b, b == 3 ? VK_DESCRIPTOR_TYPE_STORAGE_IMAGE : VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1,
                       VK_SHADER_STAGE_COMPUTE_BIT, nullptr};
      }
      VkDescriptorSetLayoutCreateInfo set_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
      set_info.bindingCount = 4;
      set_info.pBindings = bindings;
      if (!Check(vkCreateDescriptorSetLayout(device, &set_info, nullptr, &smaa_set_layout), "SMAA set layout")) {
        return false;
      }
      // Exactly what three sets need: 3 x 3 sampled images and 3 x 1 storage images.
      const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 9},
                                             {VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 3}};
      VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
      pool_info.maxSets = 3;
      pool_info.poolSizeCount = 2;
      pool_info.pPoolSizes = sizes;
      if (!Check(vkCreateDescriptorPool(device, &pool_info, nullptr, &smaa_pool), "SMAA descriptor pool")) return false;
      const VkDescriptorSetLayout layouts[3] = {smaa_set_layout, smaa_set_layout, smaa_set_layout};
      VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
      alloc.descriptorPool = smaa_pool;
      alloc.descriptorSetCount = 3;
      alloc.pSetLayouts = layouts;
      if (!Check(vkAllocateDescriptorSets(device, &alloc, smaa_sets), "SMAA descriptor sets")) return false;
      const VkPushConstantRange push{VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(SmaaMetrics)};
      VkPipelineLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
      layout_info.setLayoutCount = 1;
      layout_info.pSetLayouts = &smaa_set_layout;
      layout_info.pushConstantRangeCount = 1;
      layout_info.pPushConstantRanges = &push;
      if (!Check(vkCreatePipelineLayout(device, &layout_info, nullptr, &smaa_layout), "SMAA pipeline layout")) {
        return false;
      }
      // In pass order: the same index picks the pipeline, the descriptor set and the output image
      // when the passes are recorded.
      const char* modules[3] = {"smaa_edges_comp", "smaa_weights_comp", "smaa_blend_comp"};
      for (int p = 0; p < 3; ++p) {
        if (!MakeComputePipeline(modules[p], smaa_layout, "SMAA shader", "SMAA pipeline", &smaa_pipelines[p])) {
          return false;
        }
      }
      // The table images are still empty after this; their contents arrive with the copy recorded
      // further down.
      if (!MakeSmaaImage(2, VK_FORMAT_R8G8_UNORM, kSmaaAreaWidth, kSmaaAreaHeight,
                         VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT) ||
          !MakeSmaaImage(3, VK_FORMAT_R8_UNORM, kSmaaSearchWidth, kSmaaSearchHeight,
                         VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT)) {
        return false;
      }
      void* map = nullptr;
      BufferStep failed = BufferStep::Buffer;
      // `failed` tells which step went wrong, so that the error names the buffer, the memory or
      // the mapping.
      const VkResult r = MakeUploadBuffer(kStagingBytes, &smaa_staging, &smaa_staging_memory, &map, &failed);
      if (r != VK_SUCCESS) {
        return Check(r, failed == BufferStep::Buffer   ? "SMAA staging buffer"
                        : failed == BufferStep::Memory ? "SMAA staging memory"
                                                       : "SMAA staging map");
      }
      // The buffer outlives this call, because the copy out of it is only recorded here and runs
      // when the command buffer is executed.
      std::memcpy(map, areaTexBytes, kAreaBytes);
      std::memcpy(static_cast<u8*>(map) + kAreaBytes, searchTexBytes, sizeof searchTexBytes);
      vkUnmapMemory(device, smaa_staging_memory);
    }
    // The edge and weight images may still be in use by the pictures in flight.
    WaitForDeviceIdle(device);
    // (Transfer source as well, so that a pass's output can be read back and held against a model.)
    for (int which = 0; which < 2; ++which) {
      DestroySmaaImage(SmaaImageAt(which));
      if (!MakeSmaaImage(which, VK_FORMAT_R8G8B8A8_UNORM, width, height,
                         VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_STORAGE_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT)) {
        return false;
      }
    }
    // The layouts named in these records must be the ones the images are in when a pass runs; the
    // barriers around each dispatch bring the edge and weight images and `post_out` there.
    const VkDescriptorImageInfo colour{post_sampler, post_in_view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    const VkDescriptorImageInfo edges_read{post_sampler, smaa_edges.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    const VkDescriptorImageInfo area{post_sampler, smaa_area.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    const VkDescriptorImageInfo search{smaa_sampler, smaa_search.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    const VkDescriptorImageInfo weights_read{post_sampler, smaa_weights.view,
                                             VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    const VkDescriptorImageInfo edges_write{VK_NULL_HANDLE, smaa_edges.view, VK_IMAGE_LAYOUT_GENERAL};
    const VkDescriptorImageInfo weights_write{VK_NULL_HANDLE, smaa_weights.view, VK_IMAGE_LAYOUT_GENERAL};
    const VkDescriptorImageInfo smoothed{VK_NULL_HANDLE, post_out_view, VK_IMAGE_LAYOUT_GENERAL};
    // Per set, bindings 0 to 3.
    const VkDescriptorImageInfo* infos[3][4] = {{&colour, &colour, &colour, &edges_write},
                                                {&edges_read, &area, &search, &weights_write},
                                                {&colour, &weights_read, &colour, &smoothed}};
    VkWriteDescriptorSet writes[12];
    for (int s = 0; s < 3; ++s) {
      for (u32 b = 0; b < 4; ++b) {
        // Set 1, binding 3 lands in writes[7], which is the weight image as the second pass's
        // output. Inputs a pass has no use for are filled with the colour picture, so no binding
        // stays unwritten.
        VkWriteDescriptorSet& w = writes[s * 4 + b];
        w = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
        w.dstSet = smaa_sets[s];
        w.dstBinding = b;
        w.descriptorCount = 1;
        w.descriptorType = b == 3 ? VK_DESCRIPTOR_TYPE_STORAGE_IMAGE : VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        w.pImageInfo = infos[s][b];
      }
    }
    // Sets may not be rewritten while submitted work uses them; the idle wait above covers this as
    // well as the images.
    vkUpdateDescriptorSets(device, 12, writes, 0, nullptr);
    smaa_key = {width, height, post_in_view};
    smaa_failed = false;
  }

  // Needed for every picture, even when the key matches: the sets read `post_in`, never `picture`
  // itself.
  RecordPostCopy(picture, width, height);

  // The lookup tables, once per device.
  if (!smaa_uploaded) {
    const struct {
      VkImage image;
      u64 offset;
      u32 width, height;
    } tables[2] = {{smaa_area.image, 0, kSmaaAreaWidth, kSmaaAreaHeight},
                   {smaa_search.image, kAreaBytes, kSmaaSearchWidth, kSmaaSearchHeight}};
    for (const auto& table : tables) {
      // Recorded ahead of the passes, since the second one already samples both tables.
      RecordUploadForCompute(cmd, smaa_staging, table.offset, table.image, table.width, table.height);
    }
    // Set when the copy is recorded, not when it has run, so it counts on this command buffer
    // being submitted.
    smaa_uploaded = true;
  }

  const SmaaMetrics metrics{{1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height),
                             static_cast<float>(width), static_cast<float>(height)}};
  const VkImage outputs[3] = {smaa_edges.image, smaa_weights.image, post_out};
  for (int pass = 0; pass < 3; ++pass) {
    // Starting from UNDEFINED drops the old contents, which the pass is to replace. The source
    // stages make it wait for earlier compute reads and transfers of the same image, such as those
    // of the previous picture.
    DisplayBarrier(cmd, outputs[pass], VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_GENERAL, 0,
                   VK_ACCESS_SHADER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                   VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, smaa_pipelines[pass]);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, smaa_layout, 0, 1, &smaa_sets[pass], 0, nullptr);
    vkCmdPushConstants(cmd, smaa_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof metrics, &metrics);
    // One group per 8 x 8 block, rounded up so that the right and bottom edges are covered: 1366 x
    // 768 gives 171 x 96 groups.
    vkCmdDispatch(cmd, (width + 7) >> 3, (height + 7) >> 3, 1);
    // The next pass samples this output, so the writes must be finished and visible, and the
    // layout must match the one in its descriptor set.
    if (pass < 2) {
      DisplayBarrier(cmd, outputs[pass], VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                     VK_ACCESS_SHADER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                     VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
    } else {
      // The last output is left ready as a transfer source, so the caller can copy from `post_out`
      // without a further layout change.
      DisplayBarrier(cmd, post_out, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                     VK_ACCESS_SHADER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                     VK_PIPELINE_STAGE_TRANSFER_BIT);
    }
  }
  return true;
}

}  // namespace ps2gpu
