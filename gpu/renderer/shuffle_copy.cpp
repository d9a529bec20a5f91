// Channel shuffles and local copies as single compute passes. A channel shuffle (depth bits moved
// into a colour target's channels through 16-bit views) is read from the renderer's own depth
// image and written straight into its colour target by shuffle_comp; a run of equal strips that
// steps across the target is merged into one pass. A GS local-to-local transfer runs on the
// GPU's copy of GS memory through the staging buffer (local_copy_comp), so overlapping rectangles
// copy as if every read came first.
#include <cstring>

#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// shuffle_comp's push constants.
struct ShuffleParams {
  u32 dst_bp, dst_bw, dst_view, view_bp, rx0, ry0, cols, rows;
  i32 qx0, qy0, qx1, qy1, period, run, du, dv;
  u32 src_bp, src_bw, src_view, img_bp, img_w, img_h, write16, ta0, ta1, flags, scale;
};
static_assert(sizeof(ShuffleParams) == 108);

// local_copy_comp's push constants: the transfer and the pass (0 read, 1 write).
struct LocalCopyParams {
  GsLocalCopy copy;
  u32 pass;
};
static_assert(sizeof(LocalCopyParams) == 52);

constexpr u64 kStagingBytes = 0x800000;  // the linear buffer

// Equal in every field but the strip's left and right edges.
bool SameStrips(const GsShuffle& a, const GsShuffle& b) {
  GsShuffle c = b;
  c.qx0 = a.qx0, c.qx1 = a.qx1;
  std::memcpy(c.pad0, a.pad0, sizeof c.pad0);
  return std::memcmp(&a, &c, sizeof a) == 0;
}

i32 AlignDown(i32 v, i32 to) { return v < 1 ? 0 : v / to * to; }

void Dispatch(VkCommandBuffer cmd, u32 x, u32 y) {
  vkCmdDispatch(cmd, x, y, 1);
  Count(g_dispatches);
}

}  // namespace

void VulkanGsRenderer::MakeShufflePipeline() {
  shuffle_module = ShaderModule(device, "shuffle_comp");
  if (shuffle_module == VK_NULL_HANDLE || image_set_layout == VK_NULL_HANDLE || depth_read_layout == VK_NULL_HANDLE) {
    return;
  }
  const VkDescriptorSetLayout sets[2] = {image_set_layout, depth_read_layout};
  const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(ShuffleParams)};
  VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  info.setLayoutCount = 2;
  info.pSetLayouts = sets;
  info.pushConstantRangeCount = 1;
  info.pPushConstantRanges = &range;
  if (vkCreatePipelineLayout(device, &info, nullptr, &shuffle_layout) != VK_SUCCESS) {
    shuffle_layout = VK_NULL_HANDLE;
    return;
  }
  shuffle_pipeline = ComputePipeline(shuffle_module, shuffle_layout);
}

void VulkanGsRenderer::MakeLocalCopyPipeline() {
  local_copy_module = ShaderModule(device, "local_copy_comp");
  // The memory layout's 64 bytes of push constants hold the copy's 52.
  local_copy_pipeline = ComputePipeline(local_copy_module, memory_layout);
}

bool VulkanGsRenderer::CanShuffle() const { return shuffle_pipeline != VK_NULL_HANDLE; }

bool VulkanGsRenderer::CanLocalCopy() const { return local_copy_pipeline != VK_NULL_HANDLE; }

void VulkanGsRenderer::ChannelShuffle(const GsShuffle& s) {
  if (shuffle_pending && SameStrips(pending_shuffle, s) &&
      s.qx1 - s.qx0 == pending_shuffle.qx1 - pending_shuffle.qx0) {
    if (shuffle_count == 1 && s.qx0 >= pending_shuffle.qx1) {
      shuffle_stride = s.qx0 - pending_shuffle.qx0;
      shuffle_count = 2;
      return;
    }
    if (shuffle_count > 1 && i64{s.qx0} == i64{pending_shuffle.qx0} + i64{shuffle_count} * shuffle_stride) {
      ++shuffle_count;
      return;
    }
  }
  Flush();
  shuffle_pending = true;
  pending_shuffle = s;
  shuffle_count = 1;
  shuffle_stride = s.qx1 - s.qx0;
}

void VulkanGsRenderer::RecordShuffle() {
  if (!shuffle_pending) return;
  shuffle_pending = false;
  const GsShuffle& s = pending_shuffle;
  // 1. The target and the depth buffer.
  auto target_at = targets.find({s.dst_fbp, s.dst_fbw, 0u});
  auto depth_at = depths.find({s.zbp, s.img_w, s.img_h});
  if (shuffle_pipeline == VK_NULL_HANDLE || target_at == targets.end() || depth_at == depths.end() ||
      target_at->second.image == VK_NULL_HANDLE || depth_at->second.image == VK_NULL_HANDLE) {
    return;
  }
  Image& target = target_at->second;
  Image& depth = depth_at->second;
  // 2. Columns, whole 64-pixel pages of the merged run.
  const i64 merged_right = i64{s.qx1} + i64{shuffle_stride} * (shuffle_count - 1);
  const i32 rx0 = AlignDown(s.qx0, 64);
  const i32 right = static_cast<i32>(std::min<i64>(
      merged_right < 1 ? 0 : (merged_right + 63) / 64 * 64, target.width));
  if (rx0 >= right) return;
  // 3. Rows, in 32-bit target rows (two 16-bit rows share one).
  const i32 page_offset = s.view_fbp > s.dst_fbp
                              ? static_cast<i32>((s.view_fbp - s.dst_fbp) / std::max(s.dst_fbw, 1u) * 32)
                              : 0;
  const i32 ry0 = page_offset + std::max(s.qy0, 0) / 2 / 32 * 32;
  const i32 bottom = std::min<i32>(static_cast<i32>(target.height),
                                   page_offset + (s.qy1 < 1 ? 0 : (s.qy1 + 63) / 2 / 32 * 32));
  if (ry0 >= bottom) return;
  // 4. The push block.
  ShuffleParams p{};
  p.dst_bp = s.dst_fbp * 32, p.dst_bw = s.dst_fbw, p.dst_view = s.dst_view, p.view_bp = s.view_fbp * 32;
  p.rx0 = static_cast<u32>(rx0), p.ry0 = static_cast<u32>(ry0);
  p.cols = static_cast<u32>(right - rx0), p.rows = static_cast<u32>(bottom - ry0);
  p.qx0 = s.qx0, p.qy0 = s.qy0, p.qx1 = static_cast<i32>(std::min<i64>(merged_right, 0x7FFFFFFF)), p.qy1 = s.qy1;
  p.period = std::max(shuffle_stride, 1);
  p.run = s.qx1 - s.qx0;
  p.du = s.du, p.dv = s.dv;
  p.src_bp = s.src_bp, p.src_bw = s.src_bw, p.src_view = s.src_view;
  p.img_bp = s.zbp * 32, p.img_w = s.img_w, p.img_h = s.img_h;
  p.write16 = s.write16, p.ta0 = s.ta0, p.ta1 = s.ta1;
  p.flags = (s.aem & 1u) | (s.fba & 1u) << 1;
  p.scale = target.scale;
  // 5. Outside any pass, the images in their compute layouts.
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  ResetBoundState();
  if (target.layout == VK_IMAGE_LAYOUT_GENERAL) GsEffects::Barrier(cmd);
  Transition(cmd, depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
             VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  Transition(cmd, target, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT,
             VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  // 6. The sets and the pass.
  if (target.storage_set == VK_NULL_HANDLE) target.storage_set = StorageSet(storage_set_pool, target.view);
  const VkDescriptorSet sets[2] = {target.storage_set, DepthReadSet(depth)};
  if (sets[0] == VK_NULL_HANDLE || sets[1] == VK_NULL_HANDLE) return;
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, shuffle_pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, shuffle_layout, 0, 2, sets, 0, nullptr);
  vkCmdPushConstants(cmd, shuffle_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
  Dispatch(cmd, (p.scale * p.cols + 7) / 8, (p.scale * p.rows + 7) / 8);
  gpu.Mark(cmd, 2);
}

void VulkanGsRenderer::LocalCopy(const GsLocalCopy& c) {
  // 1. Only what the staging buffer holds.
  if (local_copy_pipeline == VK_NULL_HANDLE || c.w == 0 || c.h == 0 || u64{c.w} * c.h * 4 > kStagingBytes) return;
  // 2-5. Every source pixel into staging, then every staged pixel to the destination.
  Flush();
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  ResetBoundState();
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, local_copy_pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, memory_layout, 0, 1, &memory_set, 0, nullptr);
  for (u32 pass = 0; pass < 2; ++pass) {
    if (pass == 1) FullBarrier(cmd);
    const LocalCopyParams p{c, pass};
    vkCmdPushConstants(cmd, memory_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
    Dispatch(cmd, (c.w + 7) / 8, (c.h + 7) / 8);
  }
  gpu.Mark(cmd, 2);
  FullBarrier(cmd);
}

}  // namespace ps2gpu
