// Texture decode and the CLUT: textures decoded on the GPU from the GS-memory mirror into RGBA8
// images (every texture format, CLUT lookup and TEXA expansion in decode_comp and
// decode_image_comp), the GS's mip levels stacked below each other in one image and further
// levels made by mipgen_comp; CLUT loads from the mirror in the GS's CSM1 arrangement, CLUT rows
// the CPU holds, and a request's own CLUT.
//
// The direct path decodes straight into the texture image (made with storage usage whenever the
// decode-into-images pipeline exists); the buffer path decodes each level into the linear buffer
// and copies it into the image.
#include <algorithm>

#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

DecodeParams LevelParams(const GsTextureDecode& d, u32 i, u32 row0) {
  DecodeParams p{};
  p.tbp = i == 0 ? d.tbp : d.level_tbp[i];
  p.tbw = i == 0 ? d.tbw : std::max(d.level_tbw[i], 1u);
  p.psm = d.psm;
  p.tw = std::max(d.tw >> i, 1u);
  p.th = std::max(d.th >> i, 1u);
  p.wms = d.wms;
  p.wmt = d.wmt;
  p.minu = d.minu >> i;
  p.maxu = d.maxu >> i;
  p.minv = d.minv >> i;
  p.maxv = d.maxv >> i;
  p.texa_lo = d.texa_lo;
  p.ta1 = d.ta1;
  p.csa = d.csa;
  p.row0 = row0;
  return p;
}

namespace {

struct MipParams {
  u32 w, h, src_row, dst_row, src_w, src_h;
};

void Dispatch(VkCommandBuffer cmd, u32 x, u32 y) {
  vkCmdDispatch(cmd, x, y, 1);
  Count(g_dispatches);
}

}  // namespace

void VulkanGsRenderer::TextureFromMemory(u64 texture, const GsTextureDecode& d) {
  Flush();
  // 2. Decoding at a raised resolution is the upscaler's when it takes the request.
  if (UpscaleTexture(texture, d)) return;
  const u32 lv = std::min(std::max(d.levels, 1u), 7u);
  u32 gen = 1;
  if (d.levels < 2 && decode_image_pipeline != VK_NULL_HANDLE && mipgen_pipeline != VK_NULL_HANDLE) {
    gen = std::min(std::max(d.gen_levels, 1u), 7u);
  }
  const u32 top = std::max(lv, gen);
  u32 row[8] = {};
  for (u32 i = 0; i < top; ++i) row[i + 1] = row[i] + std::max(d.th >> i, 1u);
  const u32 total = row[top];
  bool renamed = false;
  Texture* tex = TextureForDecode(texture, d.tw, total, 1, &renamed);
  if (tex == nullptr) return;
  tex->replacement = 0;
  tex->mip_info = 0;
  tex->upscaled = 0;
  Image& img = tex->image;
  // The pass's list holds the map entry, so after a rename it names the new image too: the new
  // image is known not to be sampled by the pass.
  const bool beside = d.clut == nullptr && secondary != VK_NULL_HANDLE && (renamed || !SampledByPass(*tex));
  const auto upload_clut = [&](VkCommandBuffer cmd) {
    FullBarrier(cmd);
    if (d.clut != nullptr) {
      vkCmdUpdateBuffer(cmd, clut_buffer, 0, 1024, d.clut);
      FullBarrier(cmd);
    }
  };

  if (decode_image_pipeline != VK_NULL_HANDLE && (img.usage & VK_IMAGE_USAGE_STORAGE_BIT) != 0) {
    if (img.storage_set == VK_NULL_HANDLE && img.view != VK_NULL_HANDLE)
      img.storage_set = StorageSet(decode_set_pool, img.view);
  }
  if (decode_image_pipeline != VK_NULL_HANDLE && (img.usage & VK_IMAGE_USAGE_STORAGE_BIT) != 0 &&
      img.storage_set != VK_NULL_HANDLE) {
    const VkCommandBuffer cmd = MemoryCommands(beside);
    if (cmd == VK_NULL_HANDLE) return;
    upload_clut(cmd);
    ResetBoundState();
    Transition(cmd, img, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_WRITE_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, decode_image_pipeline);
    const VkDescriptorSet sets[2] = {memory_set, img.storage_set};
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, image_layout, 0, 2, sets, 0, nullptr);
    for (u32 i = 0; i < lv; ++i) {
      const DecodeParams p = LevelParams(d, i, row[i]);
      vkCmdPushConstants(cmd, image_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
      Dispatch(cmd, (p.tw + 7) / 8, (p.th + 7) / 8);
      gpu.Mark(cmd, 6);
    }
    if (gen > 1) {
      vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, mipgen_pipeline);
      for (u32 i = 1; i < gen; ++i) {
        FullBarrier(cmd);
        const MipParams m{std::max(d.tw >> i, 1u),       std::max(d.th >> i, 1u), row[i - 1], row[i],
                          std::max(d.tw >> (i - 1), 1u), std::max(d.th >> (i - 1), 1u)};
        vkCmdPushConstants(cmd, image_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof m, &m);
        Dispatch(cmd, (m.w + 7) / 8, (m.h + 7) / 8);
      }
      gpu.Mark(cmd, 6);
    }
    Transition(cmd, img, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    return;
  }

  // The buffer path: each level through the linear buffer (8 MiB of texels at most).
  if (u64{d.tw} * d.th * 4 > 0x800000) return;
  const VkCommandBuffer cmd = MemoryCommands(beside);
  if (cmd == VK_NULL_HANDLE) return;
  upload_clut(cmd);
  FullBarrier(cmd);
  ResetBoundState();
  for (u32 i = 0; i < lv; ++i) {
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, decode_pipeline);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, memory_layout, 0, 1, &memory_set, 0, nullptr);
    const DecodeParams p = LevelParams(d, i, 0);
    vkCmdPushConstants(cmd, memory_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
    Dispatch(cmd, (p.tw + 7) / 8, (p.th + 7) / 8);
    gpu.Mark(cmd, 6);
    FullBarrier(cmd);
    Transition(cmd, img, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.bufferRowLength = p.tw;
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageOffset = {0, static_cast<i32>(row[i]), 0};
    copy.imageExtent = {std::min(p.tw, img.width), std::min(p.th, img.height - row[i]), 1};
    vkCmdCopyBufferToImage(cmd, linear_buffer, img.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    gpu.Mark(cmd, 6);
    if (i + 1 < lv) FullBarrier(cmd);
  }
  Transition(cmd, img, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
             VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  FullBarrier(cmd);
}

bool VulkanGsRenderer::SampledByPass(const Texture& t) const {
  return secondary != VK_NULL_HANDLE &&
         std::find(deferred_sampled.begin(), deferred_sampled.end(), &t.image) != deferred_sampled.end();
}

Texture* VulkanGsRenderer::TextureForDecode(u64 texture, u32 width, u32 height, u32 levels, bool* renamed) {
  *renamed = false;
  Texture* tex = TextureImage(texture, width, height, levels);
  if (tex == nullptr || !SampledByPass(*tex)) return tex;
  // The pending pass keeps the old texels: the texture gets a new image.
  Texture old = *tex;
  *tex = Texture{};
  Texture* fresh = TextureImage(texture, width, height, levels);
  if (fresh != nullptr && fresh->image.image != VK_NULL_HANDLE) {
    RetireTexture(old);
    Count(g_renamed);
    *renamed = true;
    return fresh;
  }
  textures[texture] = old;
  return &textures[texture];
}

void VulkanGsRenderer::ClutFromMemory(const GsClutLoad& load) {
  Flush();
  if (decode_pipeline == VK_NULL_HANDLE) return;
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  ResetBoundState();
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, decode_pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, memory_layout, 0, 1, &memory_set, 0, nullptr);
  DecodeParams p{};
  p.tbp = load.cbp;
  p.tbw = 1;
  p.psm = load.cpsm;
  p.tw = load.eight_bit ? 256 : 16;
  p.th = 1;
  p.texa_lo = load.texa_lo;
  p.ta1 = load.ta1;
  p.csa = load.csa;
  p.mode = 1;
  vkCmdPushConstants(cmd, memory_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
  Dispatch(cmd, (p.tw + 7) / 8, 1);
  gpu.Mark(cmd, 6);
  FullBarrier(cmd);
}

void VulkanGsRenderer::ClutRows(const u32* clut, u32 row_mask) {
  if ((row_mask & 0xFFFF) == 0 || clut == nullptr) return;
  Flush();
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  for (u32 r = 0; r < 16;) {
    if ((row_mask >> r & 1) == 0) {
      ++r;
      continue;
    }
    u32 end = r;
    while (end < 16 && (row_mask >> end & 1) != 0) ++end;
    vkCmdUpdateBuffer(cmd, clut_buffer, u64{r} * 64, u64{end - r} * 64, clut + 16 * r);
    r = end;
  }
  FullBarrier(cmd);
}

}  // namespace ps2gpu
