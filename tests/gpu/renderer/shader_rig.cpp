// The GS draw shaders' test rig (see shader_rig.h).
#include "tests/gpu/renderer/shader_rig.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gpu/device/vk_device.h"

namespace ps2gpu::testing {

namespace {

// The GPU vertex of binding 0 (what the batch conversion writes): position, colour, s t q, z, fog.
struct RigVertex {
  float x, y;
  u32 rgba;
  float s, t, q;
  u32 z;
  u8 fog;
  u8 pad[3];
};
// Run writes these structs into mapped memory and binds them with a literal stride of 32, so three
// vertices take the 96 bytes used in its offsets. A change of layout has to change those numbers
// too.
static_assert(sizeof(RigVertex) == 32);

// A plain bundle of handles with no destructor: a copy names the same allocation, and whoever
// holds it last must pass it to FreeHostBuffer exactly once.
struct HostBuffer {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
};

// A failed allocation marks the test as failed but does not stop it, because EXPECT_TRUE lets the
// function carry on and return the bundle.
HostBuffer MakeHostBuffer(VulkanGsRenderer& r, u64 size, u32 usage) {
  HostBuffer b;
  EXPECT_TRUE(r.Buffer(size, usage, &b.buffer, &b.memory, &b.mapped));
  return b;
}

// A null buffer handle means there is nothing to free. The bundle is reset at the end, so a second
// call on the same one does nothing.
void FreeHostBuffer(VulkanGsRenderer& r, HostBuffer& b) {
  if (b.buffer == VK_NULL_HANDLE) return;
  vkUnmapMemory(r.device, b.memory);
  vkDestroyBuffer(r.device, b.buffer, nullptr);
  vkFreeMemory(r.device, b.memory, nullptr);
  b = HostBuffer{};
}

// Makes the copies' writes visible to the CPU. In Vulkan, waiting for the work to finish does not
// by itself make device writes available to host reads, so this has to be recorded after the last
// copy and before the mapped pointers are read.
void HostBarrier(VkCommandBuffer cmd) {
  VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
  barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
  barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
  vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0, nullptr, 0,
                       nullptr);
}

}  // namespace

// Creates what the runs share: the colour target, the depth and stencil image, the CLUT buffer and
// its descriptor set. Both images need transfer usage in both directions, since Run fills them by
// upload or clear and copies them back at the end.
ShaderRig::ShaderRig(VulkanGsRenderer& renderer, u32 width, u32 height) : r_(renderer), width_(width), height_(height) {
  EXPECT_TRUE(r_.MakeImage(target_, width, height,
                           VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT |
                               VK_IMAGE_USAGE_TRANSFER_DST_BIT,
                           VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  EXPECT_TRUE(r_.MakeImage(depth_, width, height,
                           VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT |
                               VK_IMAGE_USAGE_TRANSFER_DST_BIT,
                           VK_FORMAT_D32_SFLOAT_S8_UINT, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  HostBuffer clut = MakeHostBuffer(r_, 1024, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT);
  clut_ = clut.buffer;
  clut_memory_ = clut.memory;
  clut_mapped_ = clut.mapped;
  // 1024 bytes are 256 entries of four bytes. Zeroing them gives draws made before any SetClut
  // call a defined palette.
  std::memset(clut_mapped_, 0, 1024);
  // The pool holds exactly one set with one storage buffer. It is created without the flag for
  // freeing single sets, so the set goes away when the destructor destroys the pool.
  const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1};
  VkDescriptorPoolCreateInfo pool{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  pool.maxSets = 1;
  pool.poolSizeCount = 1;
  pool.pPoolSizes = &size;
  EXPECT_EQ(vkCreateDescriptorPool(r_.device, &pool, nullptr, &clut_pool_), VK_SUCCESS);
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorPool = clut_pool_;
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = &r_.clut_set_layout;
  EXPECT_EQ(vkAllocateDescriptorSets(r_.device, &alloc, &clut_set_), VK_SUCCESS);
  VkDescriptorBufferInfo buffer{clut_, 0, 1024};
  VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
  write.dstSet = clut_set_;
  write.descriptorCount = 1;
  write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
  write.pBufferInfo = &buffer;
  vkUpdateDescriptorSets(r_.device, 1, &write, 0, nullptr);
  // The blank texture borrows the renderer's own image. It is in neither textures_ nor owned_, so
  // the destructor gives back its descriptor sets but leaves the image alone.
  blank_.texture = &r_.blank;
  blank_.width = blank_.height = 1;
}

ShaderRig::~ShaderRig() {
  // Recorded work may still refer to the sets, images and buffers destroyed below, so it is
  // submitted and drained first.
  r_.gpu.Submit("other");
  r_.gpu.Drain();
  // These sets came from the renderer's pool, which this rig does not own, so they have to be
  // returned one by one. SetFor fills the slots on demand, and a null slot was never allocated.
  for (auto& tex : textures_) {
    for (VkDescriptorSet& set : tex->sets) {
      if (set != VK_NULL_HANDLE) vkFreeDescriptorSets(r_.device, r_.texture_pool, 1, &set);
    }
    for (VkDescriptorSet& set : tex->mip_sets) {
      if (set != VK_NULL_HANDLE) vkFreeDescriptorSets(r_.device, r_.texture_pool, 1, &set);
    }
  }
  for (VkDescriptorSet& set : blank_.sets) {
    if (set != VK_NULL_HANDLE) vkFreeDescriptorSets(r_.device, r_.texture_pool, 1, &set);
  }
  for (auto& tex : owned_) r_.DestroyImage(tex->image);
  r_.DestroyImage(target_);
  r_.DestroyImage(depth_);
  vkDestroyDescriptorPool(r_.device, clut_pool_, nullptr);
  // The constructor split the bundle into three members; putting it together again lets
  // FreeHostBuffer unmap and free it.
  HostBuffer clut{clut_, clut_memory_, clut_mapped_};
  FreeHostBuffer(r_, clut);
}

// The words must hold the levels back to back with no padding. An 8 x 4 texture with 3 levels
// needs 32 + 8 + 2 = 42 words, and its levels start at bytes 0, 128 and 160. The returned
// reference stays valid when more textures are made, because the vector holds pointers and only
// those move when it grows.
const RigTexture& ShaderRig::MakeTexture(u32 width, u32 height, const std::vector<u32>& words, u32 levels) {
  auto tex = std::make_unique<RigTexture>();
  tex->width = width;
  tex->height = height;
  auto owned = std::make_unique<Texture>();
  EXPECT_TRUE(r_.MakeImage(owned->image, width, height,
                           VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_FORMAT_R8G8B8A8_UNORM, 1,
                           levels, VK_SAMPLE_COUNT_1_BIT));
  HostBuffer upload = MakeHostBuffer(r_, words.size() * 4, VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
  std::memcpy(upload.mapped, words.data(), words.size() * 4);
  Image& image = owned->image;
  r_.gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    u64 offset = 0;
    for (u32 level = 0; level < levels; ++level) {
      // Halving stops at one texel, as Vulkan sizes its mip levels: for 8 x 2, level 2 is 2 x 1
      // and not 2 x 0.
      const u32 w = std::max(width >> level, 1u), h = std::max(height >> level, 1u);
      VkBufferImageCopy copy{};
      copy.bufferOffset = offset;
      copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1};
      copy.imageExtent = {w, h, 1};
      vkCmdCopyBufferToImage(cmd, upload.buffer, image.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
      offset += u64{w} * h * 4;
    }
    // SetFor writes this layout into the descriptors, so the image has to be left in it before a
    // draw samples it.
    Transition(cmd, image, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  });
  EXPECT_TRUE(r_.gpu.Submit("other"));
  FreeHostBuffer(r_, upload);
  // The raw pointer is taken before ownership moves into owned_. The Texture itself stays where it
  // is on the heap, so the pointer remains good until the rig is destroyed.
  tex->texture = owned.get();
  owned_.push_back(std::move(owned));
  textures_.push_back(std::move(tex));
  return *textures_.back();
}

void ShaderRig::SetClut(const std::vector<u32>& entries) {
  // Entries past the 256th are ignored, and a shorter list replaces just the front: 16 entries
  // write 64 bytes and the other 240 keep their earlier values.
  std::memcpy(clut_mapped_, entries.data(), std::min<size_t>(entries.size(), 256) * 4);
}

// Returns the descriptor set for a texture and sampler pair, building it on first use and caching
// it in the texture. Indices 0 to 7 use the plain samplers and 8 to 27 the mipmapped ones, so 11
// means mip_sets[3] and mip_samplers[3].
VkDescriptorSet ShaderRig::SetFor(const RigTexture& const_tex, int sampler) {
  // Only the cache slots are changed through this cast. The rig's own textures and blank_ are not
  // const objects, which is what makes writing to them legal.
  RigTexture& tex = const_cast<RigTexture&>(const_tex);
  // A reference to the slot, so the allocation below stores the new handle straight into the
  // cache.
  VkDescriptorSet& set = sampler < 8 ? tex.sets[sampler] : tex.mip_sets[sampler - 8];
  if (set != VK_NULL_HANDLE) return set;
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorPool = r_.texture_pool;
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = &r_.texture_set_layout;
  EXPECT_EQ(vkAllocateDescriptorSets(r_.device, &alloc, &set), VK_SUCCESS);
  const Image& image = tex.texture->image;
  // Binding 0 is the view sampled with the chosen sampler, binding 1 the integer view, with plain
  // sampler 3 whatever was asked for. An image without an integer view gets the blank one's, so
  // that the second descriptor is still filled.
  VkDescriptorImageInfo infos[2] = {
      {sampler < 8 ? r_.samplers[sampler] : r_.mip_samplers[sampler - 8], image.view,
       VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
      {r_.samplers[3], image.uint_view != VK_NULL_HANDLE ? image.uint_view : r_.blank.image.uint_view,
       VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
  };
  VkWriteDescriptorSet writes[2] = {{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}, {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}};
  for (u32 b = 0; b < 2; ++b) {
    writes[b].dstSet = set;
    writes[b].dstBinding = b;
    writes[b].descriptorCount = 1;
    writes[b].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    writes[b].pImageInfo = &infos[b];
  }
  vkUpdateDescriptorSets(r_.device, 2, writes, 0, nullptr);
  return set;
}

// Builds the vertices on the CPU, records upload, clear, draws and copies as one block, submits
// it, then reads the mapped buffers. A non-empty `initial` must hold at least width x height
// words, since that many are copied from it. With no draws the target comes back as it was loaded.
std::vector<u32> ShaderRig::Run(const std::vector<RigDraw>& draws, const std::vector<u32>& initial,
                                std::vector<float>* depth, std::vector<u8>* stencil) {
  const u64 pixels = u64{width_} * height_;
  // The first draw decides for the whole pass, because the attachments are fixed when rendering
  // begins and the DATE pass has no colour attachment.
  const bool date = !draws.empty() && draws[0].date;
  for (const RigDraw& d : draws) EXPECT_EQ(d.date, date) << "DATE draws go in a run of their own";
  // Vertices: three per draw; the range of each draw after them (binding 1, stride 0).
  HostBuffer vertices = MakeHostBuffer(r_, draws.size() * (3 * 32 + 16) + 16, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  auto* v = static_cast<RigVertex*>(vertices.mapped);
  auto* ranges = reinterpret_cast<float*>(static_cast<u8*>(vertices.mapped) + draws.size() * 96);
  // One oversized triangle covers the target without an inner edge. On a 64 x 64 target its long
  // side runs along x + y = 192, well beyond the far corner, where the sum is 128. Starting at -1
  // leaves room for the half pixel left of and above the centre at 0.
  const float corners[3][2] = {{-1.0f, -1.0f}, {3.0f * width_ + 1, -1.0f}, {-1.0f, 3.0f * height_ + 1}};
  for (size_t i = 0; i < draws.size(); ++i) {
    const RigDraw& d = draws[i];
    for (int c = 0; c < 3; ++c) {
      RigVertex& out = v[i * 3 + c];
      const float x = d.placed ? d.corners[c][0] : corners[c][0], y = d.placed ? d.corners[c][1] : corners[c][1];
      // The coordinates are evaluated at the corners, so interpolation gives the same linear
      // function inside. With s0 = 1, sx = 0.5 and width 64, the corners at x = -1 and 193 get 0.5
      // and 97.5, and the pixel at x = 4 gets 3.
      out = RigVertex{x, y, d.rgba, d.s0 + d.sx * x + d.sy * y, d.t0 + d.tx * x + d.ty * y, d.q, d.z, d.fog, {}};
    }
    std::memcpy(ranges + i * 4, d.range, 16);
  }
  // This buffer serves twice: it carries the initial pixels in and, once the draws are done,
  // receives the target's pixels, hence both transfer usages.
  HostBuffer upload =
      MakeHostBuffer(r_, pixels * 4, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT);
  if (!initial.empty()) {
    std::memcpy(upload.mapped, initial.data(), pixels * 4);
  } else {
    std::memset(upload.mapped, 0, pixels * 4);
  }
  HostBuffer back_depth = MakeHostBuffer(r_, pixels * 4, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
  // A copy of the stencil aspect is tightly packed at one byte a pixel, against four for the
  // depth: 4096 and 16384 bytes for 64 x 64.
  HostBuffer back_stencil = MakeHostBuffer(r_, pixels, VK_BUFFER_USAGE_TRANSFER_DST_BIT);

  r_.gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, target_, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {width_, height_, 1};
    vkCmdCopyBufferToImage(cmd, upload.buffer, target_.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    Transition(cmd, depth_, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    // Depth and stencil start from zero in every run, so nothing carries over from an earlier one.
    const VkClearDepthStencilValue clear{0.0f, 0};
    const VkImageSubresourceRange range{VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, 0, 1, 0, 1};
    vkCmdClearDepthStencilImage(cmd, depth_.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &clear, 1, &range);
    Transition(cmd, target_, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, 0x180, 0x400);
    Transition(cmd, depth_, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL, 0x600, 0x100);

    VkRenderingAttachmentInfo colour{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    colour.imageView = target_.view;
    colour.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    // Loading keeps the pixels just uploaded; clearing here would lose `initial`. The depth
    // attachment loads for the same reason, to keep its cleared zeros.
    colour.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    VkRenderingAttachmentInfo ds{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    ds.imageView = depth_.view;
    ds.imageLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
    ds.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    ds.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    VkRenderingInfo info{VK_STRUCTURE_TYPE_RENDERING_INFO};
    info.renderArea = {{0, 0}, {width_, height_}};
    info.layerCount = 1;
    info.colorAttachmentCount = date ? 0 : 1;
    info.pColorAttachments = date ? nullptr : &colour;
    info.pDepthAttachment = &ds;
    info.pStencilAttachment = &ds;
    vkCmdBeginRendering(cmd, &info);
    const VkViewport viewport{0, 0, float(width_), float(height_), 0, 1};
    vkCmdSetViewport(cmd, 0, 1, &viewport);
    for (size_t i = 0; i < draws.size(); ++i) {
      const RigDraw& d = draws[i];
      const VkPipeline pipeline = d.date ? r_.date_pipeline : r_.PipelineFor(d.key);
      ASSERT_NE(pipeline, VK_NULL_HANDLE) << "no pipeline for key " << std::hex << d.key;
      vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
      vkCmdSetViewport(cmd, 0, 1, &viewport);
      // Width and height fall back to the full target separately when zero. Setting w and h to 1
      // limits the draw to the single pixel at (x, y).
      const VkRect2D scissor{{d.x, d.y}, {d.w == 0 ? width_ : d.w, d.h == 0 ? height_ : d.h}};
      vkCmdSetScissor(cmd, 0, 1, &scissor);
      // All three sets are bound for every draw, with the blank texture standing in for a null
      // pointer. The second texture uses plain sampler 3, whatever the draw's own sampler is.
      const VkDescriptorSet sets[3] = {SetFor(d.texture != nullptr ? *d.texture : blank_, d.sampler), clut_set_,
                                       SetFor(d.set2 != nullptr ? *d.set2 : blank_, 3)};
      vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, r_.draw_layout, 0, 3, sets, 0, nullptr);
      // This branch binds no vertex buffers, so a DATE draw's colour, depth, coordinates and
      // placed corners have no effect; its scissor, textures, sampler and first parameter word do.
      if (d.date) {
        const u32 datm = d.params.textured;  // the DATE runs carry DATM in the first word
        vkCmdPushConstants(cmd, r_.draw_layout, VK_SHADER_STAGE_FRAGMENT_BIT, 16, 4, &datm);
      } else {
        // Vulkan writes depth only while the depth test is enabled, so the test is switched on
        // with the write, and the ALWAYS comparison keeps it from rejecting any pixel.
        vkCmdSetDepthTestEnable(cmd, d.write_depth ? VK_TRUE : VK_FALSE);
        vkCmdSetDepthWriteEnable(cmd, d.write_depth ? VK_TRUE : VK_FALSE);
        vkCmdSetDepthCompareOp(cmd, VK_COMPARE_OP_ALWAYS);
        // With the stencil test off these draws leave the stencil at its cleared zero. The
        // operations, masks and reference are still set, so that no value from earlier commands is
        // left in force.
        vkCmdSetStencilTestEnable(cmd, VK_FALSE);
        vkCmdSetStencilOp(cmd, VK_STENCIL_FACE_FRONT_AND_BACK, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP,
                          VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS);
        vkCmdSetStencilCompareMask(cmd, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        vkCmdSetStencilWriteMask(cmd, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        vkCmdSetStencilReference(cmd, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        const VkBuffer buffers[2] = {vertices.buffer, vertices.buffer};
        // The offsets select the draw, so the draw call can start at vertex 0 each time. For the
        // second of two draws they are 96 and 192 + 16 = 208. The zero stride then hands the same
        // range to all three vertices.
        const VkDeviceSize offsets[2] = {i * 96, draws.size() * 96 + i * 16};
        const VkDeviceSize strides[2] = {32, 0};
        vkCmdBindVertexBuffers2(cmd, 0, 2, buffers, offsets, nullptr, strides);
        const float target[4] = {float(width_), float(height_), d.edge, -1.0f};  // the span is the target
        vkCmdPushConstants(cmd, r_.draw_layout, VK_SHADER_STAGE_VERTEX_BIT, 0, 16, target);
        vkCmdPushConstants(cmd, r_.draw_layout, VK_SHADER_STAGE_FRAGMENT_BIT, 16, sizeof(RigParams), &d.params);
      }
      vkCmdDraw(cmd, 3, 1, 0, 0);
    }
    // Image copies are not allowed inside a rendering scope, so it has to end before the
    // read-back.
    vkCmdEndRendering(cmd);
    Transition(cmd, target_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    vkCmdCopyImageToBuffer(cmd, target_.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, upload.buffer, 1, &copy);
    Transition(cmd, depth_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    // Vulkan copies one aspect of a combined depth and stencil image at a time, so the same region
    // is used twice with only the aspect changed.
    copy.imageSubresource.aspectMask = VK_IMAGE_ASPECT_DEPTH_BIT;
    vkCmdCopyImageToBuffer(cmd, depth_.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, back_depth.buffer, 1, &copy);
    copy.imageSubresource.aspectMask = VK_IMAGE_ASPECT_STENCIL_BIT;
    vkCmdCopyImageToBuffer(cmd, depth_.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, back_stencil.buffer, 1, &copy);
    HostBarrier(cmd);
  });
  EXPECT_TRUE(r_.gpu.Submit("a target read-back"));
  std::vector<u32> out(pixels);
  std::memcpy(out.data(), upload.mapped, pixels * 4);
  // Depth and stencil are copied back by the GPU in every run; the pointers decide only whether
  // the caller receives them, resized to one element a pixel.
  if (depth != nullptr) {
    depth->resize(pixels);
    std::memcpy(depth->data(), back_depth.mapped, pixels * 4);
  }
  if (stencil != nullptr) {
    stencil->resize(pixels);
    std::memcpy(stencil->data(), back_stencil.mapped, pixels);
  }
  // The buffers belong to this run alone and go last, after the results have been copied out of
  // their mapped memory.
  FreeHostBuffer(r_, vertices);
  FreeHostBuffer(r_, upload);
  FreeHostBuffer(r_, back_depth);
  FreeHostBuffer(r_, back_stencil);
  return out;
}

}  // namespace ps2gpu::testing
