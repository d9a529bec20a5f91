// The GS-memory mirror on the GPU: the 4 MiB of GS local memory in a storage buffer in the GS's
// own swizzled layouts, with its companions (linear scratch, CLUT, layout tables) in one set.
// What the bridge writes, reads and patches block by block, and the moves of colour targets and
// depth buffers between their images and the mirror (swizzle_image_comp, swizzle_depth_comp,
// depth_load_frag). Also Init's steps that make the set, the layouts and the compute pipelines on
// the mirror, and the recording that clears it and fills the tables.
//
// Every operation records outside a pass: Flush first, then the device's command buffer through
// its hook (which ends the open pass), with full memory barriers around its commands. When the
// device counts as lost and there is no spare command buffer, nothing is recorded.
#include <algorithm>
#include <cstring>

#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// Returns false so that a caller can set the message and leave in one statement, as in return
// Fail(error, ...). A null error only drops the text.
bool Fail(std::string* error, const char* text) {
  if (error != nullptr) *error = text;
  return false;
}

// The pool holds descriptors of a single type. Only with free_sets can its sets be handed back one
// by one; otherwise they live until the pool is reset or destroyed. Any failure comes back as a
// null handle, which the callers test for.
VkDescriptorPool MakePool(VkDevice device, VkDescriptorType type, u32 sets, u32 descriptors, bool free_sets) {
  const VkDescriptorPoolSize size{type, descriptors};
  VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  info.flags = free_sets ? VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT : 0;
  info.maxSets = sets;
  info.poolSizeCount = 1;
  info.pPoolSizes = &size;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  if (vkCreateDescriptorPool(device, &info, nullptr, &pool) != VK_SUCCESS) return VK_NULL_HANDLE;
  return pool;
}

// The one push range starts at byte 0 and is visible to compute only, so each vkCmdPushConstants
// on such a layout must name the compute stage and stay within push_bytes.
VkPipelineLayout MakeLayout(VkDevice device, const VkDescriptorSetLayout* sets, u32 set_count, u32 push_bytes) {
  const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, push_bytes};
  VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  info.setLayoutCount = set_count;
  info.pSetLayouts = sets;
  info.pushConstantRangeCount = 1;
  info.pPushConstantRanges = &range;
  VkPipelineLayout layout = VK_NULL_HANDLE;
  if (vkCreatePipelineLayout(device, &info, nullptr, &layout) != VK_SUCCESS) return VK_NULL_HANDLE;
  return layout;
}

// x and y count workgroups, not pixels. The compute work in this file goes through here so that
// g_dispatches stays right.
void Dispatch(VkCommandBuffer cmd, u32 x, u32 y) {
  vkCmdDispatch(cmd, x, y, 1);
  Count(g_dispatches);
}

}  // namespace

// A null module or layout gives a null pipeline. A shader that failed to load or a layout that
// failed to build therefore shows up in the caller's single test of the pipeline. A null
// specialisation leaves the shader's constants at their defaults.
VkPipeline VulkanGsRenderer::ComputePipeline(VkShaderModule module, VkPipelineLayout layout,
                                             const VkSpecializationInfo* specialisation) {
  if (module == VK_NULL_HANDLE || layout == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  VkComputePipelineCreateInfo info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
  info.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
  info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
  info.stage.module = module;
  info.stage.pName = "main";
  info.stage.pSpecializationInfo = specialisation;
  info.layout = layout;
  VkPipeline pipeline = VK_NULL_HANDLE;
  if (vkCreateComputePipelines(device, pipeline_cache, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
    return VK_NULL_HANDLE;
  }
  return pipeline;
}

// Allocates a set with one storage image in binding 0. The descriptor names
// VK_IMAGE_LAYOUT_GENERAL, so the image has to be in that layout whenever a dispatch uses the set,
// and the view has to outlive that use. Null if an input is missing or the pool has no room.
VkDescriptorSet VulkanGsRenderer::StorageSet(VkDescriptorPool pool, VkImageView view) {
  if (pool == VK_NULL_HANDLE || image_set_layout == VK_NULL_HANDLE || view == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorPool = pool;
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = &image_set_layout;
  VkDescriptorSet set = VK_NULL_HANDLE;
  if (vkAllocateDescriptorSets(device, &alloc, &set) != VK_SUCCESS) return VK_NULL_HANDLE;
  const VkDescriptorImageInfo image{VK_NULL_HANDLE, view, VK_IMAGE_LAYOUT_GENERAL};
  VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
  write.dstSet = set;
  write.descriptorCount = 1;
  write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
  write.pImageInfo = &image;
  vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);
  return set;
}

// The four buffers must exist before this runs, because the set is written here. It must also run
// before MakeDecodePipelines, which builds on memory_set_layout, memory_layout and image_layout.
bool VulkanGsRenderer::MakeMemoryPipelines(std::string* error) {
  // The GS-memory set: mirror, linear scratch, CLUT and tables, for compute and fragment shaders.
  swizzle_module = ShaderModule(device, "swizzle_comp");
  {
    VkDescriptorSetLayoutBinding bindings[4];
    for (u32 b = 0; b < 4; ++b) {
      bindings[b] = {b, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1,
                     VK_SHADER_STAGE_COMPUTE_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    }
    VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    info.bindingCount = 4;
    info.pBindings = bindings;
    if (vkCreateDescriptorSetLayout(device, &info, nullptr, &memory_set_layout) != VK_SUCCESS) {
      memory_set_layout = VK_NULL_HANDLE;
    }
    // Room for exactly one set of four storage buffers. The same set serves the swizzle, patch and
    // decode pipelines, so it is never given back alone.
    memory_pool = MakePool(device, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, 4, false);
    if (memory_set_layout != VK_NULL_HANDLE && memory_pool != VK_NULL_HANDLE) {
      VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
      alloc.descriptorPool = memory_pool;
      alloc.descriptorSetCount = 1;
      alloc.pSetLayouts = &memory_set_layout;
      if (vkAllocateDescriptorSets(device, &alloc, &memory_set) != VK_SUCCESS) memory_set = VK_NULL_HANDLE;
    }
    // If the layout or the pool failed, the allocation above was skipped, so this one test stands
    // for all three steps. It relies on memory_set being null beforehand.
    if (memory_set == VK_NULL_HANDLE) return Fail(error, "no descriptor set for GS local memory");
    // The order must match bindings 0 to 3: mirror, linear scratch, CLUT, tables.
    const VkDescriptorBufferInfo buffers[4] = {{mirror_buffer, 0, VK_WHOLE_SIZE},
                                               {linear_buffer, 0, VK_WHOLE_SIZE},
                                               {clut_buffer, 0, VK_WHOLE_SIZE},
                                               {tables_buffer, 0, VK_WHOLE_SIZE}};
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = memory_set;
    // One write fills all four bindings. It starts at binding 0, and Vulkan lets the count run on
    // into the following bindings as long as they share type and stage flags, which the loop above
    // guarantees. Giving one binding different stages would need separate writes.
    write.descriptorCount = 4;
    write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    write.pBufferInfo = buffers;
    vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);
  }
  // 64 bytes are sixteen 32-bit words, the size of the push array in InitMemory.
  memory_layout = MakeLayout(device, &memory_set_layout, 1, 64);
  swizzle_pipeline = ComputePipeline(swizzle_module, memory_layout);
  if (swizzle_pipeline == VK_NULL_HANDLE) return Fail(error, "the swizzle shader did not load");

  // Moves between images and the mirror: the image set (one storage image) and its pool.
  swizzle_image_module = ShaderModule(device, "swizzle_image_comp");
  {
    const VkDescriptorSetLayoutBinding binding{0, VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1, VK_SHADER_STAGE_COMPUTE_BIT,
                                               nullptr};
    VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    info.bindingCount = 1;
    info.pBindings = &binding;
    if (vkCreateDescriptorSetLayout(device, &info, nullptr, &image_set_layout) != VK_SUCCESS) {
      image_set_layout = VK_NULL_HANDLE;
    }
  }
  // Each set holds one image, so 1024 descriptors are enough for 1024 sets. They can be freed
  // singly, unlike the memory set.
  storage_set_pool = MakePool(device, VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1024, 1024, true);
  if (image_set_layout != VK_NULL_HANDLE) {
    // The memory set stays at set 0, as in memory_layout, and the image becomes set 1.
    // SwizzleImage binds the two in this order.
    const VkDescriptorSetLayout sets[2] = {memory_set_layout, image_set_layout};
    image_layout = MakeLayout(device, sets, 2, 64);
  }
  swizzle_image_pipeline = ComputePipeline(swizzle_image_module, image_layout);
  if (swizzle_image_pipeline == VK_NULL_HANDLE || storage_set_pool == VK_NULL_HANDLE) {
    return Fail(error, "the swizzle shader (images) did not load");
  }
  // Each entry is constant id, byte offset, size: constants 0 to 3 are read from bytes 0, 4, 8 and
  // 12 of values.
  const VkSpecializationMapEntry entries[4] = {{0, 0, 4}, {1, 4, 4}, {2, 8, 4}, {3, 12, 4}};
  for (u32 slot = 0; slot < 4; ++slot) {
    for (u32 direction = 0; direction < 2; ++direction) {
      for (u32 s = 1; s <= 4; ++s) {
        // One variant per format, direction and scale, 4 x 2 x 4 = 32 in all. Slot 2, direction 1
        // and scale 3 land at index 2 * 8 + 1 * 4 + 3 - 1 = 22. SwizzleImage computes the same
        // index, so the two must change together. A variant that fails stays null and is no error,
        // since the general pipeline takes its place.
        const u32 values[4] = {kSpecialisedFormats[slot], direction, s, 0};
        const VkSpecializationInfo info{4, entries, sizeof values, values};
        specialised_swizzles[slot * 8 + direction * 4 + s - 1] =
            ComputePipeline(swizzle_image_module, image_layout, &info);
      }
    }
  }
  return true;
}

// Needs the layouts from MakeMemoryPipelines. The patch and the buffer decoder are required; the
// image decoder and mipgen are optional, so true does not promise that they exist.
bool VulkanGsRenderer::MakeDecodePipelines(std::string* error) {
  patch_module = ShaderModule(device, "patch_comp");
  // 128 bytes hold the eight four-word slots that MemoryPatch pushes at a time. It is also the
  // smallest push-constant limit that Vulkan guarantees, so a larger batch would not be portable.
  patch_layout = MakeLayout(device, &memory_set_layout, 1, 128);
  patch_pipeline = ComputePipeline(patch_module, patch_layout);
  if (patch_pipeline == VK_NULL_HANDLE) return Fail(error, "the memory patch shader did not load");
  decode_module = ShaderModule(device, "decode_comp");
  decode_pipeline = ComputePipeline(decode_module, memory_layout);
  if (decode_pipeline == VK_NULL_HANDLE) return Fail(error, "the texture decode shader did not load");
  if (image_layout != VK_NULL_HANDLE) {
    decode_image_module = ShaderModule(device, "decode_image_comp");
    decode_image_pipeline = ComputePipeline(decode_image_module, image_layout);
    mipgen_module = ShaderModule(device, "mipgen_comp");
    mipgen_pipeline = ComputePipeline(mipgen_module, image_layout);
    decode_set_pool = MakePool(device, VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 8192, 8192, true);
    // The image decoder is no use without a pool for its sets. Dropping it here means that a
    // non-null decode_image_pipeline also implies a pool.
    if (decode_set_pool == VK_NULL_HANDLE && decode_image_pipeline != VK_NULL_HANDLE) {
      vkDestroyPipeline(device, decode_image_pipeline, nullptr);
      decode_image_pipeline = VK_NULL_HANDLE;
    }
  }
  return true;
}

// Needs the memory set and decode_pipeline, so both pipeline steps have to have succeeded first.
void VulkanGsRenderer::InitMemory() {
  gpu.Record([&](VkCommandBuffer cmd) {
    // 0x400000 bytes are the full 4 MiB, or 16384 blocks of 256 bytes.
    vkCmdFillBuffer(cmd, mirror_buffer, 0, 0x400000, 0);
    // The decoder's module uses the mirror's binding, so sync validation counts the table fill as a
    // read of the mirror: the clear is made visible first.
    FullBarrier(cmd);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, decode_pipeline);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, memory_layout, 0, 1, &memory_set, 0, nullptr);
    u32 push[16] = {};
    push[14] = 2;  // the mode that fills the tables
    vkCmdPushConstants(cmd, memory_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof push, push);
    Dispatch(cmd, 96, 1);
    // Makes the filled tables visible to whatever reads them next; nothing later in this file
    // writes them again.
    FullBarrier(cmd);
  });
}

// Returns the command buffer to record into, or null when recording cannot begin, in which case
// the caller must record nothing. Normally the hook runs first and ends the open pass, since
// copies and dispatches are not allowed inside a render pass. With beside the hook is skipped and
// the pass goes on, so gpu.cmd itself must then not be inside one. MemoryWrite asks for this while
// secondary is set.
VkCommandBuffer VulkanGsRenderer::MemoryCommands(bool beside) {
  if (!gpu.BeginRecording()) return VK_NULL_HANDLE;
  if (beside) {
    Count(g_beside);
  } else if (gpu.hook) {
    gpu.hook(gpu.cmd);
  }
  return gpu.cmd;
}

// Makes every earlier device write visible to every later device read or write, whatever the
// stage. That spares the callers from tracking who last touched the mirror. The all-commands stage
// does not include the host, which is why MemoryRead adds a barrier of its own.
void VulkanGsRenderer::FullBarrier(VkCommandBuffer cmd) {
  VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
  barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
  vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 1, &barrier, 0,
                       nullptr, 0, nullptr);
  Count(g_barriers);
}

// The range is half open and counted in 256-byte blocks, with data starting at first_block. Blocks
// 10 to 12 copy 512 bytes to byte 2560 of the mirror. Blocks past the end of GS memory are
// dropped, and an empty range or null data does nothing.
void VulkanGsRenderer::MemoryWrite(u32 first_block, u32 end_block, const u8* data) {
  const u32 end = std::min(end_block, kMemoryBlocks);
  if (first_block >= end || data == nullptr) return;
  Flush();
  const u64 len = u64{end - first_block} * 256;
  VkBuffer buffer = VK_NULL_HANDLE;
  u64 offset = 0;
  // The bytes go through an upload ring, so the caller may reuse data as soon as this returns even
  // though the GPU copies later. Without ring space the write is not recorded.
  void* at = RingAlloc(upload_rings, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, len, &buffer,
                       &offset);
  if (at == nullptr) return;
  std::memcpy(at, data, len);
  const VkCommandBuffer cmd = MemoryCommands(secondary != VK_NULL_HANDLE);
  if (cmd == VK_NULL_HANDLE) return;
  // Earlier work that still reads or writes these blocks must finish before the copy overwrites
  // them.
  FullBarrier(cmd);
  const VkBufferCopy copy{offset, u64{first_block} * 256, len};
  vkCmdCopyBuffer(cmd, buffer, mirror_buffer, 1, &copy);
  gpu.Mark(cmd, 4);
  FullBarrier(cmd);
}

// Unlike the other operations, this one submits and needs the result at once, so it stalls the
// caller. The range is half open, in blocks, and out must have room for all of it, including
// blocks past the end of GS memory, which read as zero.
void VulkanGsRenderer::MemoryRead(u32 first_block, u32 end_block, u8* out) {
  if (out == nullptr) return;
  u32 end = end_block;
  if (end > kMemoryBlocks) {
    // With N for kMemoryBlocks, a read from N - 1 to N + 2 gives h = N: 512 bytes from out + 256
    // are zeroed, end becomes N, and one block is left to copy. If first_block is already past the
    // end, h is first_block, all of out is zeroed and no GPU work follows.
    const u32 h = std::max(first_block, kMemoryBlocks);
    if (end > h) std::memset(out + u64{h - first_block} * 256, 0, u64{end - h} * 256);
    end = kMemoryBlocks;
  }
  if (first_block >= end) return;
  Flush();
  const u64 len = u64{end - first_block} * 256;
  // The buffer is kept between calls and only ever grows, so most reads of a size seen before need
  // no allocation.
  if (readback_size < len) {
    // A larger host buffer; the old one goes once the work recorded so far is done.
    if (readback_buffer != VK_NULL_HANDLE) {
      // The handles are captured by value because the members are overwritten just below, before
      // the callback runs. Destroying the buffer at once could pull it from under a copy already
      // recorded.
      gpu.pending_callbacks.push_back([device = device, buffer = readback_buffer, memory = readback_memory] {
        vkUnmapMemory(device, memory);
        vkDestroyBuffer(device, buffer, nullptr);
        vkFreeMemory(device, memory, nullptr);
      });
    }
    // Cleared before the new allocation, so that if it fails the size stays 0 and the next read
    // tries again instead of using the retired buffer.
    readback_buffer = VK_NULL_HANDLE;
    readback_memory = VK_NULL_HANDLE;
    readback_mapped = nullptr;
    readback_size = 0;
    if (!Buffer(len, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &readback_buffer, &readback_memory, &readback_mapped)) return;
    readback_size = len;
  }
  const VkCommandBuffer cmd = MemoryCommands();
  // Nothing to record into (the device lost, no spare buffer): no wait, and out keeps what it held.
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  const VkBufferCopy copy{u64{first_block} * 256, 0, len};
  vkCmdCopyBuffer(cmd, mirror_buffer, readback_buffer, 1, &copy);
  gpu.Mark(cmd, 4);
  FullBarrier(cmd);
  // The host reads the buffer once the submission's fence has signalled.
  VkMemoryBarrier host{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
  host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
  vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &host, 0, nullptr, 0,
                       nullptr);
  // The memcpy depends on this having waited for the copy. It sends off everything recorded so
  // far, not just the read-back.
  gpu.Submit("a memory read-back");
  std::memcpy(out, readback_mapped, len);
}

// Each entry is three words: an index into GS memory in 32-bit words, then two words handed to the
// patch shader unchanged. The entries travel as push constants, eight to a dispatch, so no buffer
// is needed.
void VulkanGsRenderer::MemoryPatch(const u32* entries, u64 count) {
  if (count == 0 || entries == nullptr || patch_pipeline == VK_NULL_HANDLE) return;
  Flush();
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  ResetBoundState();
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, patch_pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, patch_layout, 0, 1, &memory_set, 0, nullptr);
  // Twenty entries make three dispatches, of 8, 8 and 4. Entry 10 is in the second, as slot 2, in
  // words 8 to 10 of block; the fourth word of a slot stays 0. block is zeroed afresh each round,
  // so a short last batch carries nothing over from the one before.
  for (u64 first = 0; first < count; first += 8) {
    u32 block[32] = {};
    for (u64 i = first; i < std::min<u64>(count, first + 8); ++i) {
      const u32* e = entries + i * 3;
      // 4 MiB are 0x100000 words of four bytes, so 0xFFFFF is the last valid index.
      if (e[0] > 0xFFFFFu) continue;  // past GS memory: the slot stays empty
      u32* slot = block + (i - first) * 4;
      slot[0] = e[0];
      slot[1] = e[1];
      slot[2] = e[2];
    }
    vkCmdPushConstants(cmd, patch_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof block, block);
    Dispatch(cmd, 1, 1);
  }
  gpu.Mark(cmd, 4);
  FullBarrier(cmd);
}

// Records one move between a colour image and the mirror, in the direction given by p.to_memory.
// The caller has flushed, ended the pass and handles the barriers on the mirror; only the image's
// own transition is done here. False means that a view or set was missing and nothing was
// dispatched.
bool VulkanGsRenderer::SwizzleImage(VkCommandBuffer cmd, const SwizzleParams& p, Image& image) {
  ResetBoundState();
  // GENERAL is the layout written into the storage set. Read and write access are both named
  // because the same path serves both directions.
  Transition(cmd, image, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT,
             VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  // Made on first use and kept with the image, so later moves reuse it.
  if (image.storage_set == VK_NULL_HANDLE && image.view != VK_NULL_HANDLE) {
    image.storage_set = StorageSet(storage_set_pool, image.view);
  }
  if (image.view == VK_NULL_HANDLE || memory_set == VK_NULL_HANDLE || image.storage_set == VK_NULL_HANDLE) return false;
  VkPipeline pipeline = swizzle_image_pipeline;
  // The test also keeps the index within the 32 variants: scale 0 would reach below the slot's own
  // range, while slot 3, direction 1 and scale 4 give the last one, 31. Depth moves, other formats
  // and larger scales use the general pipeline.
  if (p.depth == 0 && p.to_memory <= 1 && p.scale >= 1 && p.scale <= 4) {
    for (u32 slot = 0; slot < 4; ++slot) {
      const VkPipeline special = specialised_swizzles[slot * 8 + p.to_memory * 4 + p.scale - 1];
      if (kSpecialisedFormats[slot] == p.psm && special != VK_NULL_HANDLE) pipeline = special;
    }
  }
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
  const VkDescriptorSet sets[2] = {memory_set, image.storage_set};
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, image_layout, 0, 2, sets, 0, nullptr);
  vkCmdPushConstants(cmd, image_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
  // p.cols is an end column but p.rows is a count, hence the subtraction for columns only. Groups
  // cover 8 by 8 unscaled pixels, rounded up: columns 10 to 30 are 20 wide and take 3 groups. The
  // shader gets the scale through p.
  Dispatch(cmd, (p.cols - p.col0 + 7) / 8, (p.rows + 7) / 8);
  gpu.Mark(cmd, 2);
  return true;
}

// False means only that no target has this key. An empty area, or no command buffer to record
// into, still gives true. The area is half open in both directions, in unscaled pixels.
bool VulkanGsRenderer::TargetToMemory(u32 fbp, u32 fbw, u32 psm, u32 x_end, u32 y_end, u32 y_begin, u32 x_begin) {
  Flush();
  auto found = targets.find({fbp, fbw, psm});
  if (found == targets.end()) return false;
  Image& img = found->second;
  // Clipped to the image first, so that the subtraction for p.rows below cannot wrap: y_begin 16
  // and y_end 100 on an image 64 high give last = 64 and 48 rows.
  const u32 cols = std::min(x_end, img.width), last = std::min(y_end, img.height);
  if (last <= y_begin || cols <= x_begin) return true;
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return true;
  SwizzleParams p;
  // Frame addresses count 8 KiB pages and the shader wants 256-byte blocks, 32 to a page: fbp 70
  // is block 2240.
  p.bp = fbp * 32;
  p.bw = fbw;
  p.psm = psm;
  p.cols = cols;
  p.rows = last - y_begin;
  // The stride is in the image's real pixels: 640 wide at scale 2 gives 1280.
  p.stride = img.width * img.scale;
  p.to_memory = 1;
  p.row0 = y_begin;
  p.scale = img.scale;
  p.col0 = x_begin;
  SwizzleImage(cmd, p, img);
  FullBarrier(cmd);
  return true;
}

void VulkanGsRenderer::TargetFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height) {
  Flush();
  // Asked before TargetFor, after which the key could be found even for a target that is new.
  const bool existed = targets.count({fbp, fbw, psm}) != 0;
  GsDrawState state;
  state.fbp = fbp;
  state.fbw = fbw;
  state.psm = psm;
  state.width = width;
  state.height = height;
  Image* img = TargetFor(state);
  if (img == nullptr) return;
  SwizzleParams p;
  p.bp = fbp * 32;
  p.bw = fbw;
  p.psm = psm;
  // The whole image is loaded, at the size TargetFor gave it. row0, col0 and to_memory keep their
  // defaults.
  p.cols = img->width;
  p.rows = img->height;
  p.stride = width * img->scale;
  p.scale = img->scale;
  // Only an existing target has colour worth keeping, and only from scale 2 up does the image hold
  // more detail than memory can.
  p.keep_colour = existed && keep_colour && img->scale >= 2 ? 1 : 0;
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  SwizzleImage(cmd, p, *img);
  FullBarrier(cmd);
}

// Refreshes part of a target: row_count rows from first_row, columns first_col up to end_col.
// Without an existing target the whole picture is loaded instead, since a new image would hold
// nothing valid outside the part.
void VulkanGsRenderer::TargetRowsFromMemory(u32 fbp, u32 fbw, u32 psm, u32 width, u32 height, u32 first_row,
                                            u32 row_count, u32 first_col, u32 end_col) {
  if (targets.count({fbp, fbw, psm}) == 0) {
    TargetFromMemory(fbp, fbw, psm, width, height);
    return;
  }
  Flush();
  GsDrawState state;
  state.fbp = fbp;
  state.fbw = fbw;
  state.psm = psm;
  state.width = width;
  state.height = height;
  Image* img = TargetFor(state);
  // Must come before the subtraction below, which is unsigned and would wrap for a first row past
  // the image.
  if (img == nullptr || first_row >= img->height) return;
  // On an image 448 high, 32 rows from row 440 are cut to 8.
  const u32 cols = std::min(img->width, end_col), rows = std::min(img->height - first_row, row_count);
  if (cols <= first_col || rows == 0) return;
  SwizzleParams p;
  p.bp = fbp * 32;
  p.bw = fbw;
  p.psm = psm;
  p.cols = cols;
  p.rows = rows;
  p.stride = width * img->scale;
  p.row0 = first_row;
  p.col0 = first_col;
  p.scale = img->scale;
  p.keep_colour = keep_colour && img->scale >= 2 ? 1 : 0;
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  SwizzleImage(cmd, p, *img);
  FullBarrier(cmd);
}

// The counterpart of TargetToMemory, with the same meaning for the result. Depth buffers are keyed
// by address and size alone, so the buffer width and format come from the caller. The image is
// read through a sampler with its own pipeline, not as a storage image as in SwizzleImage.
bool VulkanGsRenderer::DepthToMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 x_end, u32 y_end,
                                     u32 y_begin, u32 x_begin) {
  Flush();
  auto found = depths.find({zbp, width, height});
  if (found == depths.end()) return false;
  Image& img = found->second;
  const u32 last = std::min(y_end, img.height), cols = std::min(x_end, img.width);
  if (last <= y_begin || cols <= x_begin) return true;
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return true;
  SwizzleParams p;
  p.bp = zbp * 32;
  p.bw = zbw;
  p.psm = zpsm;
  p.cols = cols;
  p.rows = last - y_begin;
  p.stride = width * img.scale;
  p.to_memory = 1;
  p.depth = 1;
  p.row0 = y_begin;
  p.scale = img.scale;
  p.col0 = x_begin;
  ResetBoundState();
  // Must be the layout that DepthReadSet writes into the descriptor.
  Transition(cmd, img, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
             VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  // The call to DepthReadSet also fills img.read_set, which is bound just below.
  if (memory_set != VK_NULL_HANDLE && DepthReadSet(img) != VK_NULL_HANDLE && depth_swizzle_pipeline != VK_NULL_HANDLE) {
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, depth_swizzle_pipeline);
    const VkDescriptorSet sets[2] = {memory_set, img.read_set};
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, depth_swizzle_layout, 0, 2, sets, 0, nullptr);
    vkCmdPushConstants(cmd, depth_swizzle_layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof p, &p);
    Dispatch(cmd, (cols - x_begin + 7) / 8, (p.rows + 7) / 8);
    gpu.Mark(cmd, 2);
  }
  FullBarrier(cmd);
  return true;
}

// Makes the set that lets compute sample the depth image, once per image. If the allocation fails,
// read_set stays null and the next call tries again.
VkDescriptorSet VulkanGsRenderer::DepthReadSet(Image& img) {
  if (img.read_set == VK_NULL_HANDLE && img.depth_view != VK_NULL_HANDLE && depth_read_layout != VK_NULL_HANDLE) {
    img.read_set = AllocateTextureSet(depth_read_layout);
    if (img.read_set != VK_NULL_HANDLE) {
      const VkDescriptorImageInfo image{samplers[3], img.depth_view, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL};
      VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
      write.dstSet = img.read_set;
      write.descriptorCount = 1;
      write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
      write.pImageInfo = &image;
      vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);
    }
  }
  return img.read_set;
}

// Loads the whole buffer through DepthIn instead of SwizzleImage. The barrier before it makes
// earlier mirror writes visible to the load, and the one after orders the new depth before later
// use.
void VulkanGsRenderer::DepthFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm) {
  Flush();
  Image* img = DepthFor(zbp, width, height);
  if (img == nullptr) return;
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  SwizzleParams p;
  p.bp = zbp * 32;
  p.bw = zbw;
  p.psm = zpsm;
  p.cols = img->width;
  p.rows = img->height;
  p.stride = width * img->scale;
  p.depth = 1;
  p.scale = img->scale;
  DepthIn(cmd, p, *img);
  FullBarrier(cmd);
}

// The depth form of TargetRowsFromMemory, but always over the full width. An unknown buffer is
// loaded whole.
void VulkanGsRenderer::DepthRowsFromMemory(u32 zbp, u32 width, u32 height, u32 zbw, u32 zpsm, u32 first_row,
                                           u32 row_count) {
  if (depths.count({zbp, width, height}) == 0) {
    DepthFromMemory(zbp, width, height, zbw, zpsm);
    return;
  }
  Flush();
  Image* img = DepthFor(zbp, width, height);
  if (img == nullptr || first_row >= img->height) return;
  const VkCommandBuffer cmd = MemoryCommands();
  if (cmd == VK_NULL_HANDLE) return;
  FullBarrier(cmd);
  SwizzleParams p;
  p.bp = zbp * 32;
  p.bw = zbw;
  p.psm = zpsm;
  p.cols = img->width;
  // Cannot wrap, as first_row was checked against the height above.
  p.rows = std::min(img->height - first_row, row_count);
  p.stride = width * img->scale;
  p.depth = 1;
  p.row0 = first_row;
  p.scale = img->scale;
  DepthIn(cmd, p, *img);
  FullBarrier(cmd);
}

}  // namespace ps2gpu
