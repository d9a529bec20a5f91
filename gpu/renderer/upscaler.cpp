// The texture upscaler: a texture decoded at its GS size into scratch image A, enlarged twice or
// four times by upscale_comp (the edge-adaptive filter with the learned detail) between the two
// scratch images, and copied with a full mip chain built by upscale_mip_comp into the texture's
// own image. The scratch images are sized for the largest texture seen (at least 512 x 512) and
// grow, with one wait for the GPU, only when a larger one comes.
#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// The upscalers' push constants.
struct UpscaleParams {
  // Six u32 and one float, 4 bytes each, so there is no padding. Both upscaler pipelines take this
  // block; the wrap flags and the gain are passed as 0 for mip levels.
  u32 src_w, src_h, dst_w, dst_h, wrap_x, wrap_y;
  float gain;
};
// MakeUpscaler sizes the push constant range from this struct, so a new field also changes the
// pipeline layout both shaders are built with.
static_assert(sizeof(UpscaleParams) == 28);

// x and y count workgroups, not pixels; callers divide by 8 and round up, so a 20-pixel row takes
// (20 + 7) / 8 = 3 groups.
void Dispatch(VkCommandBuffer cmd, u32 x, u32 y) {
  vkCmdDispatch(cmd, x, y, 1);
  Count(g_dispatches);
}

// Copies the top-left w x h pixels of a scratch image into one mip level. The extent is explicit
// because the scratch image may be larger than the picture in it. Both images must already be in
// the transfer layouts named here; no barrier is recorded.
void CopyLevel(VkCommandBuffer cmd, const Image& from, const Image& to, u32 level, u32 w, u32 h) {
  VkImageCopy copy{};
  copy.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  copy.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1};
  copy.extent = {w, h, 1};
  vkCmdCopyImage(cmd, from.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, to.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 1, &copy);
}

}  // namespace

void VulkanGsRenderer::MakeUpscaler() {
  // UpscaleTexture starts with a decode through this pipeline, so without it nothing here is worth
  // making.
  if (decode_image_pipeline == VK_NULL_HANDLE) return;
  // One layout serves both pipelines: binding 0 is the image sampled, binding 1 the image written.
  // That is why the same two sets work for the doublings and for the mip levels.
  upscale_set_layout =
      MakeSetLayout(device, {{0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
                             {1, VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr}});
  if (upscale_set_layout == VK_NULL_HANDLE) return;
  const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(UpscaleParams)};
  VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  info.setLayoutCount = 1;
  info.pSetLayouts = &upscale_set_layout;
  info.pushConstantRangeCount = 1;
  info.pPushConstantRanges = &range;
  if (vkCreatePipelineLayout(device, &info, nullptr, &upscale_layout) != VK_SUCCESS) {
    upscale_layout = VK_NULL_HANDLE;
    return;
  }
  upscale_module = ShaderModule(device, "upscale_comp");
  upscale_mip_module = ShaderModule(device, "upscale_mip_comp");
  upscale_pipeline = ComputePipeline(upscale_module, upscale_layout);
  upscale_mip_pipeline = ComputePipeline(upscale_mip_module, upscale_layout);
  if (upscale_pipeline == VK_NULL_HANDLE || upscale_mip_pipeline == VK_NULL_HANDLE) return;
  // Two sets with one sampler and one storage image each, hence two descriptors of either type.
  const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 2},
                                         {VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 2}};
  VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  pool_info.maxSets = 2;
  pool_info.poolSizeCount = 2;
  pool_info.pPoolSizes = sizes;
  const VkDescriptorSetLayout layouts[2] = {upscale_set_layout, upscale_set_layout};
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorSetCount = 2;
  alloc.pSetLayouts = layouts;
  VkDescriptorSet sets[2] = {};
  if (vkCreateDescriptorPool(device, &pool_info, nullptr, &upscale_pool) != VK_SUCCESS) upscale_pool = VK_NULL_HANDLE;
  alloc.descriptorPool = upscale_pool;
  // The null test comes first so that vkAllocateDescriptorSets is never called with a null pool.
  if (upscale_pool == VK_NULL_HANDLE || vkAllocateDescriptorSets(device, &alloc, sets) != VK_SUCCESS) {
    // No sets: no upscaling.
    vkDestroyPipeline(device, upscale_pipeline, nullptr);
    vkDestroyPipeline(device, upscale_mip_pipeline, nullptr);
    // Cleared so that DestroyUpscalerAndCopies does not destroy the same pipelines a second time.
    upscale_pipeline = upscale_mip_pipeline = VK_NULL_HANDLE;
    return;
  }
  // The sets are still unwritten here; UpscaleScratch points them at the images when it makes
  // them. They are freed with the pool, never one by one.
  upscale_ab = sets[0];
  upscale_ba = sets[1];
}

// Makes both scratch images at least width x height and keeps the sets pointing at them; false
// means they can't be used for this call. Only A's size is compared, because B is always made with
// the same size.
bool VulkanGsRenderer::UpscaleScratch(u32 width, u32 height) {
  const bool made = upscale_a.image != VK_NULL_HANDLE && upscale_b.image != VK_NULL_HANDLE;
  if (!made || upscale_a.width < width || upscale_a.height < height) {
    // Each axis keeps its largest size: with 512 x 2048 in place, a request for 1024 x 512 makes
    // 1024 x 2048. Growth therefore never makes an earlier size too large again.
    u32 w = std::max(upscale_a.width, width), h = std::max(upscale_a.height, height);
    if (w <= 512) w = 512;
    if (h <= 512) h = 512;
    // Commands recorded earlier may still use the old images and the sets rewritten below, so they
    // have to finish before anything is destroyed or updated.
    if (upscale_a.image != VK_NULL_HANDLE || upscale_b.image != VK_NULL_HANDLE) gpu.Submit("upscale scratch resized");
    // This set refers to A's old view, so it goes before the image does and is made again at the
    // end.
    if (upscale_a_storage != VK_NULL_HANDLE) vkFreeDescriptorSets(device, decode_set_pool, 1, &upscale_a_storage);
    upscale_a_storage = VK_NULL_HANDLE;
    DestroyImage(upscale_a);
    DestroyImage(upscale_b);
    const u32 usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                      VK_IMAGE_USAGE_STORAGE_BIT;
    if (!MakeImage(upscale_a, w, h, usage, VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT) ||
        !MakeImage(upscale_b, w, h, usage, VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT)) {
      DestroyImage(upscale_a);
      DestroyImage(upscale_b);
      return false;
    }
    // AB samples A and writes B; BA the other way.
    const VkDescriptorImageInfo images[4] = {{samplers[3], upscale_a.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                             {VK_NULL_HANDLE, upscale_b.view, VK_IMAGE_LAYOUT_GENERAL},
                                             {samplers[3], upscale_b.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                             {VK_NULL_HANDLE, upscale_a.view, VK_IMAGE_LAYOUT_GENERAL}};
    VkWriteDescriptorSet writes[4];
    for (u32 i = 0; i < 4; ++i) {
      writes[i] = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
      // The order of images[] matters: entries 0 and 1 go to bindings 0 and 1 of AB, entries 2 and
      // 3 to the same bindings of BA.
      writes[i].dstSet = i < 2 ? upscale_ab : upscale_ba;
      writes[i].dstBinding = i % 2;
      writes[i].descriptorCount = 1;
      writes[i].descriptorType = i % 2 == 0 ? VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER
                                            : VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
      writes[i].pImageInfo = &images[i];
    }
    vkUpdateDescriptorSets(device, 4, writes, 0, nullptr);
  }
  // Kept outside the resize branch, so that when only this allocation failed, the next call tries
  // it again without remaking the images.
  if (upscale_a_storage == VK_NULL_HANDLE) upscale_a_storage = StorageSet(decode_set_pool, upscale_a.view);
  return upscale_a_storage != VK_NULL_HANDLE;
}

// Returns false when the request is not taken, before any command of its own is recorded for the
// texture.
bool VulkanGsRenderer::UpscaleTexture(u64 texture, const GsTextureDecode& d) {
  // 1. Which requests, and by how much.
  if (d.upscale < 2 || !CanUpscaleTextures() || d.tw < 8 || d.th < 8 || samplers[3] == VK_NULL_HANDLE) return false;
  u32 f = 0;
  // Neither axis of the result exceeds 2048: 512 x 256 asking for 4 becomes 2048 x 1024, while
  // 1024 x 512 asking for 4 falls to 2x and also becomes 2048 x 1024. A request for 3 gets 2x.
  if (d.tw <= 512 && d.th <= 512 && d.upscale >= 4) {
    f = 4;
  } else if (d.tw <= 1024 && d.th <= 1024) {
    f = 2;
  } else {
    return false;
  }
  // 2. The size and the full chain (cut at 8 levels).
  const u32 W = d.tw * f, H = d.th * f, m = std::max(W, H);
  // The smallest m is 16 (8 texels doubled), whose 5 levels are 16, 8, 4, 2, 1. From 128 up there
  // are 8 levels, so 128 ends at 1 but 2048 ends at 16.
  const u32 L = m < 32 ? 5 : m < 64 ? 6 : m < 128 ? 7 : 8;
  // 3-5. The scratch images and the texture's image.
  if (!UpscaleScratch(W, H)) return false;
  bool renamed = false;
  Texture* tex = TextureForDecode(texture, W, H, L, &renamed);
  if (tex == nullptr) return false;
  tex->replacement = 0;
  // Derived from L alone: 5 levels give 2304, 8 give 3840. It has to follow any change to the
  // level count.
  tex->mip_info = L * 512 - 256;
  tex->upscaled = 1;
  Image& out = tex->image;
  // 6. The commands, beside a pending deferred pass when that pass does not sample the texture.
  const bool beside = d.clut == nullptr && secondary != VK_NULL_HANDLE && (renamed || !SampledByPass(*tex));
  // Recording beside the pending pass needs a texture that pass does not sample, or one whose
  // image was renamed. A request with its own palette never takes this way; it rewrites
  // clut_buffer below.
  const VkCommandBuffer cmd = MemoryCommands(beside);
  if (cmd == VK_NULL_HANDLE) return true;
  FullBarrier(cmd);
  if (d.clut != nullptr) {
    // The 1024 bytes are copied into the command buffer while recording, so d.clut need not
    // outlive this call. The barrier after it lets the decode see the new palette.
    vkCmdUpdateBuffer(cmd, clut_buffer, 0, 1024, d.clut);
    FullBarrier(cmd);
  }
  ResetBoundState();
  Image* a = &upscale_a;
  Image* b = &upscale_b;
  // The layouts of to_read and to_write must stay the ones UpscaleScratch wrote into the
  // descriptor sets: read-only for the sampled image, general for the stored one.
  const auto to_read = [cmd](Image& img) {
    Transition(cmd, img, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  };
  const auto to_write = [cmd](Image& img) {
    Transition(cmd, img, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_WRITE_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  };
  const auto to_copy = [cmd](Image& img, bool source) {
    Transition(cmd, img, source ? VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL : VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
               source ? VK_ACCESS_TRANSFER_READ_BIT : VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  };
  // The source alone picks the set; the destination is then necessarily the other scratch image.
  const auto set_reading = [&](const Image* from) { return from == &upscale_a ? upscale_ab : upscale_ba; };

  // 7. The GS-size texture into A's top-left corner.
  to_write(*a);
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, decode_image_pipeline);
  const VkDescriptorSet decode_sets[2] = {memory_set, upscale_a_storage};
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, image_layout, 0, 2, decode_sets, 0, nullptr);
  DecodeParams dp = LevelParams(d, 0, 0);
  dp.mode = 0;
  vkCmdPushConstants(cmd, image_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof dp, &dp);
  Dispatch(cmd, (d.tw + 7) / 8, (d.th + 7) / 8);

  // 8-9. One or two doublings; the result R ends in B (2x) or A (4x).
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, upscale_pipeline);
  // The flag is 1 only for wrap mode 0, which is repeat on the GS; other modes give 0.
  const u32 wrap_x = d.wms == 0 ? 1 : 0, wrap_y = d.wmt == 0 ? 1 : 0;
  // Enlarges the top-left w x h of one scratch image to 2w x 2h in the other. The sizes travel as
  // push constants because the images are usually larger than the picture.
  const auto doubling = [&](Image& from, Image& to, u32 w, u32 h, float gain) {
    to_read(from);
    to_write(to);
    const VkDescriptorSet set = set_reading(&from);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, upscale_layout, 0, 1, &set, 0, nullptr);
    const UpscaleParams p{w, h, 2 * w, 2 * h, wrap_x, wrap_y, gain};
    vkCmdPushConstants(cmd, upscale_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
    // One invocation per source texel and one more on either axis (the pixels 2k + 1 and 2k + 2
    // for k from -1 to the last texel).
    Dispatch(cmd, (w + 1 + 7) / 8, (h + 1 + 7) / 8);
  };
  doubling(*a, *b, d.tw, d.th, 1.0f);
  Image* cur = b;
  Image* other = a;
  if (f == 4) {
    // Overwrites the decoded texture in A, which the first doubling has already consumed. For 256
    // x 128, A goes to B as 512 x 256 and back to A as 1024 x 512; the swap then makes cur name A.
    doubling(*b, *a, 2 * d.tw, 2 * d.th, 0.75f);
    std::swap(cur, other);
  }

  // 10. Level 0.
  to_copy(out, false);
  to_copy(*cur, true);
  CopyLevel(cmd, *cur, out, 0, W, H);

  // 11. Levels 1 to L - 1, each from the one above, between the scratch images.
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, upscale_mip_pipeline);
  u32 w = W, h = H;
  for (u32 i = 1; i < L; ++i) {
    // The clamp keeps a narrow texture valid: 128 x 32 reaches 4 x 1 at level 5, then 2 x 1 and 1
    // x 1.
    const u32 w2 = std::max(w / 2, 1u), h2 = std::max(h / 2, 1u);
    to_read(*cur);
    // What the other image held can be lost: it is either an earlier step's input or a level
    // already copied out.
    to_write(*other);
    const VkDescriptorSet set = set_reading(cur);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, upscale_layout, 0, 1, &set, 0, nullptr);
    const UpscaleParams p{w, h, w2, h2, 0, 0, 0.0f};
    vkCmdPushConstants(cmd, upscale_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
    Dispatch(cmd, (w2 + 7) / 8, (h2 + 7) / 8);
    to_copy(*other, true);
    CopyLevel(cmd, *other, out, i, w2, h2);
    // The level just written becomes the next one's source; to_read takes it out of the copy
    // layout at the top of the loop.
    std::swap(cur, other);
    w = w2, h = h2;
  }

  // 12.
  gpu.Mark(cmd, 6);
  // Draws sample the texture in the fragment shader, so they must wait for the last level's copy.
  Transition(cmd, out, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
             VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  return true;
}

void VulkanGsRenderer::DestroyUpscalerAndCopies() {
  // The GPU must have finished with all of these. Null handles are skipped, so a MakeUpscaler that
  // stopped halfway is handled too.
  for (VkPipeline pipeline : {shuffle_pipeline, local_copy_pipeline, upscale_pipeline, upscale_mip_pipeline}) {
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
  }
  shuffle_pipeline = local_copy_pipeline = upscale_pipeline = upscale_mip_pipeline = VK_NULL_HANDLE;
  for (VkPipelineLayout layout : {shuffle_layout, upscale_layout}) {
    if (layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, layout, nullptr);
  }
  for (VkShaderModule module : {shuffle_module, local_copy_module, upscale_module, upscale_mip_module}) {
    if (module != VK_NULL_HANDLE) vkDestroyShaderModule(device, module, nullptr);
  }
  // Destroying the pool also frees upscale_ab and upscale_ba; upscale_a_storage belongs to
  // decode_set_pool instead.
  if (upscale_pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, upscale_pool, nullptr);
  if (upscale_set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, upscale_set_layout, nullptr);
}

}  // namespace ps2gpu
