// The finishing of every picture the Vulkan display shows (see vulkan_display.h): where it lies in
// the window, the anti-aliasing (FXAA, SMAA in smaa.cpp, or supersampling's downsample of a larger
// picture) through the shared post-processing stage, the composition into the swapchain image (a
// clear and one blit, or the HDR composition of hdr_output.cpp), the reticle and the overlay
// (host_pictures.cpp) and the barrier that makes the image presentable. All recorded into the frame slot's
// command buffer; the CPU only computes the layout and makes resources on first use.

#include "gpu/shaders.h"
#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// The post shaders' push-constant block `Size`.
struct PostSize {
  // One over the input picture's width and height, so a step of one input pixel in sampling
  // coordinates; `size` below is the output's extent in pixels, which differs from the input's
  // when downsampling.
  float texel[2];
  i32 size[2];
};
// The struct is pushed byte for byte with its own size, so padding or a new field would shift what
// the shader reads.
static_assert(sizeof(PostSize) == 16);

}  // namespace

// Gives the largest centred rectangle of the wanted aspect that fits the window; an aspect of
// zero, below zero or NaN fills the window. A 1920x1080 window at 4:3 gives 1440x1080 at x 240, y
// 0.
PictureRect PictureRectFor(u32 width, u32 height, float aspect) {
  PictureRect rect;
  if (aspect > 0) {  // NaN compares false
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Wider than the aspect asks: the height is kept and the bars go left and right. Otherwise the
    // width is kept: a 1080x1920 window at 4:3 gives a height of 810 and y 555. An extreme aspect
    // can round the computed side down to 0.
    if (w > h * aspect) {
      rect.width = static_cast<int>(h * aspect + 0.5f);
      rect.height = static_cast<int>(height);
    } else {
      rect.height = static_cast<int>(w / aspect + 0.5f);
      rect.width = static_cast<int>(width);
    }
  } else {
    rect.width = static_cast<int>(width);
    rect.height = static_cast<int>(height);
  }
  // An odd remainder leaves its extra pixel on the right or at the bottom: 1921 - 1440 = 481 gives
  // 240 on the left and 241 on the right.
  rect.x = (static_cast<int>(width) - rect.width) / 2;
  rect.y = (static_cast<int>(height) - rect.height) / 2;
  return rect;
}

// A caller that needs no view passes null both for `view` and for its step name, as the kept and
// paced pictures do. On failure the step that stopped selects the name handed to Check.
bool VulkanDisplay::MakeDisplayImage(const DisplayImageSteps& steps, VkFormat image_format, VkImageUsageFlags usage,
                                     u32 width, u32 height, VkImage* image, VkDeviceMemory* memory,
                                     VkImageView* view) {
  ImageStep failed = ImageStep::Image;
  const VkResult r =
      MakeColourImage(device, physical_device, image_format, usage, width, height, image, memory, view, &failed);
  if (r == VK_SUCCESS) return true;
  return Check(r, failed == ImageStep::Image ? steps.image : failed == ImageStep::Memory ? steps.memory : steps.view);
}

bool VulkanDisplay::MakeComputePipeline(const char* module_name, VkPipelineLayout layout, const char* module_step,
                                        const char* pipeline_step, VkPipeline* pipeline) {
  VkResult r = VK_SUCCESS;
  VkShaderModule module = ShaderModule(device, module_name, &r);
  if (module == VK_NULL_HANDLE) return Check(r, module_step);
  VkComputePipelineCreateInfo info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
  info.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
  info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
  info.stage.module = module;
  info.stage.pName = "main";
  info.layout = layout;
  r = vkCreateComputePipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, pipeline);
  // The module is needed only while the pipeline is being created, so it goes whether or not that
  // succeeded.
  vkDestroyShaderModule(device, module, nullptr);
  if (r != VK_SUCCESS) {
    *pipeline = VK_NULL_HANDLE;
    // The handle is nulled before this return because EnsurePost takes a null `fxaa_pipeline` to
    // mean that the stage has yet to be built.
    return Check(r, pipeline_step);
  }
  return true;
}

// Runs between BeginPresent and Submit, with `cmd` recording and `picture` already in the
// transfer-source layout. `source` starts as that picture and is replaced only when an
// anti-aliasing pass was really recorded, so a pass that cannot be had still leaves a picture to
// show.
void VulkanDisplay::FinishPresent(u32 image_index, VkImage picture, u32 width, u32 height) {
  VkImage target = images[image_index];
  const PictureRect rect = PictureRectFor(extent.width, extent.height, aspect.load());
  SetPictureRect(rect.x, rect.y, rect.width, rect.height);

  VkImage source = picture;
  u32 source_width = width, source_height = height;
  switch (anti_aliasing.load()) {
    case AntiAliasing::Smaa:
      if (RecordSmaa(source, width, height)) source = post_out;
      break;
    case AntiAliasing::Supersampling: {
      const u32 w = static_cast<u32>(rect.width), h = static_cast<u32>(rect.height);
      // Runs only if the picture exceeds its place in at least one direction; a smaller one is
      // left to the final scaling. A 2560x1920 picture for a 1440x1080 place is brought down to
      // 1440x1080, so the blit below then copies it one to one. The checks for at least 1 keep a
      // rectangle rounded to nothing from asking for an empty image.
      if ((w < source_width || h < source_height) && rect.width >= 1 && rect.height >= 1 &&
          EnsurePost(source_width, source_height, w, h)) {
        RecordPost(source, source_width, source_height, downsample_pipeline);
        source = post_out;
        source_width = w;
        source_height = h;
      }
      break;
    }
    case AntiAliasing::Fxaa:
      // Input and output have the same size here, unlike supersampling, though both share the post
      // images. Changing between the two modes can therefore change the key and have the images
      // made again.
      if (EnsurePost(width, height, width, height)) {
        RecordPost(source, width, height, fxaa_pipeline);
        source = post_out;
      }
      break;
    default:
      break;
  }

  // The composition: in HDR the compute pass, which writes borders and picture in one; otherwise
  // (and when the HDR stage cannot be had) black borders and the picture blitted into its place.
  const bool hdr_format = format == VK_FORMAT_R16G16B16A16_SFLOAT || format == VK_FORMAT_A2B10G10R10_UNORM_PACK32;
  // The order of the tests matters: ComposeHdr records commands, so it is called only once HDR is
  // on, the format suits it and it has not failed before. A false from it leads into the blit
  // path.
  if (!(hdr_active.load() && hdr_format && !hdr_failed &&
        ComposeHdr(source, source_width, source_height, rect, target))) {
    RecordBlack(target);
    // The layout stays the same; the barrier is there to order two writes. Without it the clear
    // could land after the blit and wipe out the picture.
    DisplayBarrier(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                   VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                   VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkImageBlit blit{};
    blit.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    blit.srcOffsets[1] = {static_cast<i32>(source_width), static_cast<i32>(source_height), 1};
    blit.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    blit.dstOffsets[0] = {rect.x, rect.y, 0};
    blit.dstOffsets[1] = {rect.x + rect.width, rect.y + rect.height, 1};
    // Linear filtering because the source may still differ in size from its rectangle.
    vkCmdBlitImage(cmd, source, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                   &blit, VK_FILTER_LINEAR);
  }

  // After either composition, so that the picture does not cover them, and before the last
  // barrier, since their copies need the target in the transfer-destination layout.
  DrawHostPictures(target);

  DisplayBarrier(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                 VK_ACCESS_TRANSFER_WRITE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
}

// Clears the whole image and leaves it in the transfer-destination layout, ready for a blit, the
// host pictures or the barrier to presentation. The old layout may be given as undefined because
// none of the former contents are kept.
void VulkanDisplay::RecordBlack(VkImage target) {
  DisplayBarrier(cmd, target, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  const VkClearColorValue black{};
  const VkImageSubresourceRange whole{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  vkCmdClearColorImage(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &black, 1, &whole);
}

// Builds the objects in the order they depend on each other. The first failure ends it with only
// the failing handle nulled; those made earlier stay in the caller's variables, which still own
// them.
bool VulkanDisplay::MakePictureStage(const PictureStageSteps& steps, u32 push_bytes, VkSampler* sampler,
                                     VkDescriptorSetLayout* set_layout, VkDescriptorPool* pool, VkDescriptorSet* set,
                                     VkPipelineLayout* layout) {
  const auto failed = [&](VkResult r, const char* step, auto* handle) {
    *handle = VK_NULL_HANDLE;
    return Check(r, step);
  };
  VkSamplerCreateInfo sampler_info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
  sampler_info.magFilter = VK_FILTER_LINEAR;
  sampler_info.minFilter = VK_FILTER_LINEAR;
  sampler_info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  // Samples beyond the border repeat the edge pixel, so filtering there does not bring in the
  // opposite side.
  sampler_info.addressModeU = sampler_info.addressModeV = sampler_info.addressModeW =
      VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  sampler_info.minLod = sampler_info.maxLod = 0;
  VkResult r = vkCreateSampler(device, &sampler_info, nullptr, sampler);
  if (r != VK_SUCCESS) return failed(r, steps.sampler, sampler);
  const VkDescriptorSetLayoutBinding bindings[2] = {
      {0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
      {1, VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
  };
  VkDescriptorSetLayoutCreateInfo set_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  set_info.bindingCount = 2;
  set_info.pBindings = bindings;
  r = vkCreateDescriptorSetLayout(device, &set_info, nullptr, set_layout);
  if (r != VK_SUCCESS) return failed(r, steps.set_layout, set_layout);
  const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1},
                                         {VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1}};
  VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  // Room for exactly one set, and no flag for freeing sets singly: it lives until the pool is
  // reset or destroyed.
  pool_info.maxSets = 1;
  pool_info.poolSizeCount = 2;
  pool_info.pPoolSizes = sizes;
  r = vkCreateDescriptorPool(device, &pool_info, nullptr, pool);
  if (r != VK_SUCCESS) return failed(r, steps.pool, pool);
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorPool = *pool;
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = set_layout;
  r = vkAllocateDescriptorSets(device, &alloc, set);
  if (r != VK_SUCCESS) return failed(r, steps.set, set);
  const VkPushConstantRange push{VK_SHADER_STAGE_COMPUTE_BIT, 0, push_bytes};
  VkPipelineLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  layout_info.setLayoutCount = 1;
  layout_info.pSetLayouts = set_layout;
  layout_info.pushConstantRangeCount = 1;
  layout_info.pPushConstantRanges = &push;
  r = vkCreatePipelineLayout(device, &layout_info, nullptr, layout);
  if (r != VK_SUCCESS) return failed(r, steps.layout, layout);
  return true;
}

// The set must not be in use by pending commands when it is rewritten; EnsurePost waits for the
// device first. The layouts named here are those the images must have when the dispatch runs, not
// transitions made by this call.
void VulkanDisplay::WritePictureStage(VkDescriptorSet set, VkSampler sampler, VkImageView picture,
                                      VkImageView output) {
  const VkDescriptorImageInfo picture_info{sampler, picture, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
  const VkDescriptorImageInfo output_info{VK_NULL_HANDLE, output, VK_IMAGE_LAYOUT_GENERAL};
  VkWriteDescriptorSet writes[2] = {{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}, {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}};
  writes[0].dstSet = set;
  writes[0].dstBinding = 0;
  writes[0].descriptorCount = 1;
  writes[0].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
  writes[0].pImageInfo = &picture_info;
  writes[1].dstSet = set;
  writes[1].dstBinding = 1;
  writes[1].descriptorCount = 1;
  writes[1].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
  writes[1].pImageInfo = &output_info;
  vkUpdateDescriptorSets(device, 2, writes, 0, nullptr);
}

// Makes the stage on first use and the images whenever a size changes; with the same four sizes it
// returns at once. A true result is what RecordPost relies on.
bool VulkanDisplay::EnsurePost(u32 in_width, u32 in_height, u32 out_width, u32 out_height) {
  if (post_failed) return false;
  if (post_key[0] == in_width && post_key[1] == in_height && post_key[2] == out_width && post_key[3] == out_height &&
      post_out != VK_NULL_HANDLE) {
    return true;
  }
  // Set in advance so that every early return below counts as a lasting failure: later calls give
  // up at once instead of waiting for the device and trying again with each picture. Only the full
  // success at the end clears it.
  post_failed = true;
  if (fxaa_pipeline == VK_NULL_HANDLE) {
    const PictureStageSteps names{"vkCreateSampler (FXAA)", "FXAA set layout", "FXAA descriptor pool",
                                  "FXAA descriptor set", "FXAA pipeline layout"};
    if (!MakePictureStage(names, sizeof(PostSize), &post_sampler, &post_set_layout, &post_pool, &post_set,
                          &post_layout)) {
      return false;
    }
    if (!MakeComputePipeline("fxaa_comp", post_layout, "anti-aliasing shader", "anti-aliasing pipeline",
                             &fxaa_pipeline) ||
        !MakeComputePipeline("downsample_comp", post_layout, "anti-aliasing shader", "anti-aliasing pipeline",
                             &downsample_pipeline)) {
      return false;
    }
  }
  // The images may still be in use by the pictures in flight.
  WaitForDeviceIdle(device);
  DestroyPostImages();
  const DisplayImageSteps steps{"vkCreateImage (FXAA)", "vkAllocateMemory (FXAA)", "vkCreateImageView (FXAA)"};
  // The input is filled by a blit and then sampled; the output is written as a storage image and
  // then read by a blit. Vulkan guarantees storage use for this RGBA format, but not for the BGRA
  // one of the kept and paced pictures.
  if (!MakeDisplayImage(steps, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                        in_width, in_height, &post_in, &post_in_memory, &post_in_view) ||
      !MakeDisplayImage(steps, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_STORAGE_BIT,
                        out_width, out_height, &post_out, &post_out_memory, &post_out_view)) {
    return false;
  }
  // Needed after each remake, since the set still refers to the views of the old images.
  WritePictureStage(post_set, post_sampler, post_in_view, post_out_view);
  post_key[0] = in_width;
  post_key[1] = in_height;
  post_key[2] = out_width;
  post_key[3] = out_height;
  post_failed = false;
  return true;
}

void VulkanDisplay::RecordPostCopy(VkImage picture, u32 in_width, u32 in_height) {
  RecordBlitForCompute(cmd, picture, post_in, in_width, in_height);
}

// Needs a successful EnsurePost for the same input size, because the output size is taken from
// `post_key`. It leaves `post_out` in the transfer-source layout, so the result can stand in for
// the original picture.
void VulkanDisplay::RecordPost(VkImage picture, u32 in_width, u32 in_height, VkPipeline pipeline) {
  RecordPostCopy(picture, in_width, in_height);
  // The old contents are dropped, as the pass writes the picture anew. Waiting on the transfer
  // stage also keeps the shader's writes behind an earlier picture's blit out of this shared
  // image.
  DisplayBarrier(cmd, post_out, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_GENERAL, 0, VK_ACCESS_SHADER_WRITE_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, post_layout, 0, 1, &post_set, 0, nullptr);
  const u32 out_width = post_key[2], out_height = post_key[3];
  const PostSize size{{1.0f / static_cast<float>(in_width), 1.0f / static_cast<float>(in_height)},
                      {static_cast<i32>(out_width), static_cast<i32>(out_height)}};
  vkCmdPushConstants(cmd, post_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof size, &size);
  // Groups of 8 by 8 pixels, rounded up so that the edge is covered: a width of 1366 gives 171
  // groups, where plain division would give 170 and miss the last 6 columns.
  vkCmdDispatch(cmd, (out_width + 7) >> 3, (out_height + 7) >> 3, 1);
  // Makes the shader's writes visible to the blit that reads the result next.
  DisplayBarrier(cmd, post_out, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_ACCESS_SHADER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
}

}  // namespace ps2gpu
