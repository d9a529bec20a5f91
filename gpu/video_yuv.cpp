// The one-off GPU conversion of a YUV 4:2:0 frame (see video_yuv.h): every object is made for the
// call and released by the job's destructor, whatever step failed.
#include "gpu/video_yuv.h"

#include <volk.h>

#include <cstring>
#include <mutex>

#include "gpu/shaders.h"
#include "gpu/vulkan_display.h"
#include "gpu/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// Turns three separate 8-bit planes, a full-size Y and half-size Cb and Cr, into one 32-bit pixel
// per luma sample with a compute shader. The entry point at the end checks its arguments and the
// device, then hands them to a job that lives for that call. The job packs the planes into an
// upload buffer, copies them to images, dispatches the shader into a storage image and copies that
// to a readback buffer. The caller's thread blocks on a fence before the pixels are read. Buffers
// and images have to exist before the pipeline step, which writes their views into the descriptor
// set.
struct PlaneImage {
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkImageView view = VK_NULL_HANDLE;
};

// A buffer with its own memory, bound at offset 0. Both handles start null, so a half-made buffer
// can be told from a whole one at release.
struct Buffer {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
};

// Holds every Vulkan object of one conversion. A job serves a single Run: a second one would
// overwrite handles that the destructor still has to release.
class YuvJob {
 public:
  // Keeps a reference to the Gpu, which must outlive the job; nothing is created until Run.
  explicit YuvJob(VulkanGpu& gpu) : gpu_(gpu), device_(gpu.device) {}
  // Tests each handle, since Run may have stopped at any step. Nothing here waits for the GPU, so
  // Run must not return while submitted work can still use these objects. The descriptor set and
  // the command buffer have no call of their own, because they go with their pools. Views go
  // before their images, and memory is freed after the image or buffer bound to it.
  ~YuvJob() {
    if (pipeline_ != VK_NULL_HANDLE) vkDestroyPipeline(device_, pipeline_, nullptr);
    if (layout_ != VK_NULL_HANDLE) vkDestroyPipelineLayout(device_, layout_, nullptr);
    if (pool_ != VK_NULL_HANDLE) vkDestroyDescriptorPool(device_, pool_, nullptr);
    if (set_layout_ != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device_, set_layout_, nullptr);
    if (sampler_ != VK_NULL_HANDLE) vkDestroySampler(device_, sampler_, nullptr);
    if (fence_ != VK_NULL_HANDLE) vkDestroyFence(device_, fence_, nullptr);
    if (commands_ != VK_NULL_HANDLE) vkDestroyCommandPool(device_, commands_, nullptr);
    for (PlaneImage* image : {&y_, &cb_, &cr_, &rgba_}) {
      if (image->view != VK_NULL_HANDLE) vkDestroyImageView(device_, image->view, nullptr);
      if (image->image != VK_NULL_HANDLE) vkDestroyImage(device_, image->image, nullptr);
      if (image->memory != VK_NULL_HANDLE) vkFreeMemory(device_, image->memory, nullptr);
    }
    for (Buffer* buffer : {&upload_, &readback_}) {
      if (buffer->buffer != VK_NULL_HANDLE) vkDestroyBuffer(device_, buffer->buffer, nullptr);
      if (buffer->memory != VK_NULL_HANDLE) vkFreeMemory(device_, buffer->memory, nullptr);
    }
  }
  // A copy would hold the same handles and destroy them a second time.
  YuvJob(const YuvJob&) = delete;
  YuvJob& operator=(const YuvJob&) = delete;

  // Does the whole conversion synchronously. Each failure returns false before `out` is touched,
  // so the caller's vector changes only on success.
  bool Run(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width, u32 height, bool nearest,
           std::vector<u32>* out) {
    // Chroma sizes round up so that an odd last column or row still has a sample. A 5x3 frame
    // gives 3x2 chroma planes: 15 luma bytes, 6 bytes per chroma plane, 27 to upload and 60 to
    // read back.
    const u32 cw = (width + 1) / 2, ch = (height + 1) / 2;
    // Widening to u64 before multiplying keeps large sizes from wrapping in 32 bits.
    const u64 luma_bytes = u64{width} * height, chroma_bytes = u64{cw} * ch;
    const u64 rgba_bytes = luma_bytes * 4;
    if (!MakeBuffer(luma_bytes + 2 * chroma_bytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &upload_) ||
        !MakeBuffer(rgba_bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &readback_)) {
      return false;
    }
    const VkImageUsageFlags planes = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    if (!MakeImage(VK_FORMAT_R8_UNORM, planes, width, height, &y_) ||
        !MakeImage(VK_FORMAT_R8_UNORM, planes, cw, ch, &cb_) || !MakeImage(VK_FORMAT_R8_UNORM, planes, cw, ch, &cr_) ||
        !MakeImage(VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_STORAGE_BIT, width, height,
                   &rgba_)) {
      return false;
    }
    void* map = nullptr;
    if (vkMapMemory(device_, upload_.memory, 0, VK_WHOLE_SIZE, 0, &map) != VK_SUCCESS) return false;
    u8* bytes = static_cast<u8*>(map);
    // The planes lie back to back without row padding; for 5x3 they start at bytes 0, 15 and 21.
    // The upload copies below use the same offsets. The memory is host-coherent, so no flush is
    // needed before the submit.
    CopyPlane(bytes, y, y_pitch, width, height);
    CopyPlane(bytes + luma_bytes, cb, c_pitch, cw, ch);
    CopyPlane(bytes + luma_bytes + chroma_bytes, cr, c_pitch, cw, ch);
    vkUnmapMemory(device_, upload_.memory);
    // Comes after the images, because the descriptor writes at its end need their views.
    if (!MakePipeline()) return false;

    // A pool of the call's own: the Gpu's pool belongs to the renderer's thread.
    VkCommandPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool_info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    pool_info.queueFamilyIndex = gpu_.queue_family;
    if (vkCreateCommandPool(device_, &pool_info, nullptr, &commands_) != VK_SUCCESS) return false;
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = commands_;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 1;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    if (vkAllocateCommandBuffers(device_, &alloc, &cmd) != VK_SUCCESS) return false;
    VkFenceCreateInfo fence_info{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    if (vkCreateFence(device_, &fence_info, nullptr, &fence_) != VK_SUCCESS) return false;

    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(cmd, &begin);
    // One entry per plane, with offsets that must match the packing done through the mapped
    // pointer above.
    const struct {
      PlaneImage* image;
      u64 offset;
      u32 w, h;
    } uploads[] = {{&y_, 0, width, height}, {&cb_, luma_bytes, cw, ch}, {&cr_, luma_bytes + chroma_bytes, cw, ch}};
    for (const auto& plane : uploads) {
      // The old layout is UNDEFINED because a new image has no contents to keep; the copy then
      // fills all of it.
      DisplayBarrier(cmd, plane.image->image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                     VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
      VkBufferImageCopy copy{};
      // bufferRowLength and bufferImageHeight stay zero, which tells Vulkan that the rows are
      // tightly packed, as CopyPlane left them. Texels are one byte, so an odd offset such as 15
      // is allowed.
      copy.bufferOffset = plane.offset;
      copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
      copy.imageExtent = {plane.w, plane.h, 1};
      vkCmdCopyBufferToImage(cmd, upload_.buffer, plane.image->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
      // Makes the shader's reads wait for the copy and moves the plane to the layout named in its
      // descriptor.
      DisplayBarrier(cmd, plane.image->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
                     VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
    }
    // Storage image access needs the GENERAL layout, which is also what binding 3 declares.
    DisplayBarrier(cmd, rgba_.image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_GENERAL, 0, VK_ACCESS_SHADER_WRITE_BIT,
                   VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline_);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, layout_, 0, 1, &set_, 0, nullptr);
    // Four u32 values make the 16 bytes of the push constant range declared in MakePipeline; the
    // two must change together. The filter choice travels here rather than in the sampler.
    const u32 params[4] = {width, height, nearest ? 1u : 0u, 0};
    vkCmdPushConstants(cmd, layout_, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof params, params);
    // Rounds up so that a partial block of eight at the right or bottom edge still gets a group:
    // 20 pixels across give 3 groups, 16 give 2. The 8 has to agree with the shader's local size.
    vkCmdDispatch(cmd, (width + 7) / 8, (height + 7) / 8, 1);
    // The copy must not start before the shader's writes are finished and visible to it.
    DisplayBarrier(cmd, rgba_.image, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                   VK_ACCESS_SHADER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                   VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy back{};
    back.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    back.imageExtent = {width, height, 1};
    vkCmdCopyImageToBuffer(cmd, rgba_.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback_.buffer, 1, &back);
    // Waiting on the fence does not by itself make the transfer's writes visible to the CPU; this
    // barrier does so for the mapped read at the end.
    VkBufferMemoryBarrier host{VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
    host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    host.srcQueueFamilyIndex = host.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    host.buffer = readback_.buffer;
    host.size = VK_WHOLE_SIZE;
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1, &host, 0,
                         nullptr);
    if (vkEndCommandBuffer(cmd) != VK_SUCCESS) return false;

    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &cmd;
    {
      // Vulkan requires access to a queue to be serialised between threads. The lock ends with
      // this block, so other submitters are not held up during the fence wait.
      std::lock_guard<std::mutex> lock(g_queue_lock);
      const VkResult r = vkQueueSubmit(gpu_.queue, 1, &submit, fence_);
      if (r == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
      if (r != VK_SUCCESS) return false;
    }
    if (WaitForFence(device_, fence_, "video YUV test") != VK_SUCCESS) {
      // The work may still run: it finishes before the job's objects go.
      WaitForDeviceIdle(device_);
      return false;
    }
    if (vkMapMemory(device_, readback_.memory, 0, VK_WHOLE_SIZE, 0, &map) != VK_SUCCESS) return false;
    // luma_bytes doubles as the pixel count, since luma has one byte per pixel. The vector gets
    // that many u32 values, which is exactly rgba_bytes; in memory each pixel is the bytes R, G,
    // B, A.
    out->resize(static_cast<size_t>(luma_bytes));
    std::memcpy(out->data(), map, static_cast<size_t>(rgba_bytes));
    vkUnmapMemory(device_, readback_.memory);
    return true;
  }

 private:
  // Strips the row padding of the source. With width 5 and pitch 8, row 2 is read from byte 16 and
  // written at byte 10. The pitch is in bytes and must be at least the width; when they are equal,
  // one copy takes the whole plane.
  static void CopyPlane(u8* to, const u8* from, u32 pitch, u32 width, u32 height) {
    if (pitch == width) {
      std::memcpy(to, from, static_cast<size_t>(u64{width} * height));
      return;
    }
    for (u32 row = 0; row < height; ++row) std::memcpy(to + u64{row} * width, from + u64{row} * pitch, width);
  }

  // Makes a buffer the CPU can map. Host-coherent memory is asked for so that Run can map, copy
  // and unmap without flushing or invalidating. After a failed allocation or bind, the handles
  // already made stay in `buffer` for the destructor.
  bool MakeBuffer(u64 size, VkBufferUsageFlags usage, Buffer* buffer) {
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(device_, &info, nullptr, &buffer->buffer) != VK_SUCCESS) {
      buffer->buffer = VK_NULL_HANDLE;
      return false;
    }
    VkMemoryRequirements needs{};
    vkGetBufferMemoryRequirements(device_, buffer->buffer, &needs);
    return Allocate(needs, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                    &buffer->memory) &&
           vkBindBufferMemory(device_, buffer->buffer, buffer->memory, 0) == VK_SUCCESS;
  }

  // Writes the handles straight into the image's fields, where the destructor looks for them, and
  // reduces the result to success or failure.
  bool MakeImage(VkFormat format, VkImageUsageFlags usage, u32 width, u32 height, PlaneImage* image) {
    ImageStep failed = ImageStep::Image;
    return MakeColourImage(device_, gpu_.physical_device, format, usage, width, height, &image->image, &image->memory,
                           &image->view, &failed) == VK_SUCCESS;
  }

  // UINT32_MAX from FindMemory means that no memory type fits; it is tested first, so that index
  // never reaches vkAllocateMemory.
  bool Allocate(const VkMemoryRequirements& needs, VkMemoryPropertyFlags flags, VkDeviceMemory* memory) {
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = needs.size;
    alloc.memoryTypeIndex = gpu_.FindMemory(needs.memoryTypeBits, flags);
    if (alloc.memoryTypeIndex == UINT32_MAX || vkAllocateMemory(device_, &alloc, nullptr, memory) != VK_SUCCESS) {
      *memory = VK_NULL_HANDLE;
      return false;
    }
    return true;
  }

  // Builds the sampler, descriptor set, layout and compute pipeline, then points the set at the
  // images. It runs before recording starts, because updating a set after it is bound would
  // invalidate the command buffer.
  bool MakePipeline() {
    VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    sampler.magFilter = sampler.minFilter = VK_FILTER_LINEAR;
    sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    // Clamping keeps filtering at the frame's border from blending in texels of the opposite edge.
    sampler.addressModeU = sampler.addressModeV = sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    if (vkCreateSampler(device_, &sampler, nullptr, &sampler_) != VK_SUCCESS) return Failed(&sampler_);
    VkDescriptorSetLayoutBinding bindings[4]{};
    for (u32 b = 0; b < 4; ++b) {
      bindings[b].binding = b;
      // Bindings 0 to 2 are the sampled Y, Cb and Cr planes and binding 3 is the output. The pool
      // sizes, the image list and the shader's bindings all have to follow this order.
      bindings[b].descriptorType = b < 3 ? VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER : VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
      bindings[b].descriptorCount = 1;
      bindings[b].stageFlags = VK_SHADER_STAGE_COMPUTE_BIT;
    }
    VkDescriptorSetLayoutCreateInfo set_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    set_info.bindingCount = 4;
    set_info.pBindings = bindings;
    if (vkCreateDescriptorSetLayout(device_, &set_info, nullptr, &set_layout_) != VK_SUCCESS) {
      return Failed(&set_layout_);
    }
    const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 3},
                                           {VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1}};
    VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pool_info.maxSets = 1;
    pool_info.poolSizeCount = 2;
    pool_info.pPoolSizes = sizes;
    if (vkCreateDescriptorPool(device_, &pool_info, nullptr, &pool_) != VK_SUCCESS) return Failed(&pool_);
    VkDescriptorSetAllocateInfo set_alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    set_alloc.descriptorPool = pool_;
    set_alloc.descriptorSetCount = 1;
    set_alloc.pSetLayouts = &set_layout_;
    // On failure there is nothing to reset: set_ is never destroyed on its own.
    if (vkAllocateDescriptorSets(device_, &set_alloc, &set_) != VK_SUCCESS) return false;
    const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, 16};
    VkPipelineLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    layout_info.setLayoutCount = 1;
    layout_info.pSetLayouts = &set_layout_;
    layout_info.pushConstantRangeCount = 1;
    layout_info.pPushConstantRanges = &range;
    if (vkCreatePipelineLayout(device_, &layout_info, nullptr, &layout_) != VK_SUCCESS) return Failed(&layout_);
    VkShaderModule module = ShaderModule(device_, "video_yuv_comp");
    if (module == VK_NULL_HANDLE) return false;
    VkComputePipelineCreateInfo info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
    info.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
    info.stage.module = module;
    info.stage.pName = "main";
    info.layout = layout_;
    const VkResult r = vkCreateComputePipelines(device_, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline_);
    // A module is needed only while the pipeline is being created, so it is released here on
    // success and failure alike.
    vkDestroyShaderModule(device_, module, nullptr);
    if (r != VK_SUCCESS) return Failed(&pipeline_);

    // Each layout must be the one its image is in when the dispatch runs; Run's barriers bring
    // that about. A storage image takes no sampler.
    VkDescriptorImageInfo images[4] = {{sampler_, y_.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                       {sampler_, cb_.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                       {sampler_, cr_.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                       {VK_NULL_HANDLE, rgba_.view, VK_IMAGE_LAYOUT_GENERAL}};
    VkWriteDescriptorSet writes[4]{};
    for (u32 b = 0; b < 4; ++b) {
      writes[b].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
      writes[b].dstSet = set_;
      writes[b].dstBinding = b;
      writes[b].descriptorCount = 1;
      writes[b].descriptorType = bindings[b].descriptorType;
      writes[b].pImageInfo = &images[b];
    }
    vkUpdateDescriptorSets(device_, 4, writes, 0, nullptr);
    return true;
  }

  // Clears a handle whose creation failed, so the destructor skips it, and returns false so
  // callers can do both in one statement.
  template <typename Handle>
  static bool Failed(Handle* handle) {
    *handle = VK_NULL_HANDLE;
    return false;
  }

  VulkanGpu& gpu_;
  VkDevice device_;
  Buffer upload_, readback_;
  // y_ and rgba_ have the frame's size, cb_ and cr_ the rounded-up half size.
  PlaneImage y_, cb_, cr_, rgba_;
  VkSampler sampler_ = VK_NULL_HANDLE;
  VkDescriptorSetLayout set_layout_ = VK_NULL_HANDLE;
  VkDescriptorPool pool_ = VK_NULL_HANDLE;
  // Owned by pool_ and freed with it.
  VkDescriptorSet set_ = VK_NULL_HANDLE;
  VkPipelineLayout layout_ = VK_NULL_HANDLE;
  VkPipeline pipeline_ = VK_NULL_HANDLE;
  VkCommandPool commands_ = VK_NULL_HANDLE;
  VkFence fence_ = VK_NULL_HANDLE;
};

}  // namespace

// Returns false for null pointers, for frames under 2 pixels either way, for a Gpu that is not a
// live Vulkan device and for any step that fails. The pitches are not checked: each must cover its
// plane's row, (width + 1) / 2 bytes for chroma.
bool ConvertYuv420OnGpu(Gpu& gpu, const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                        u32 height, bool nearest, std::vector<u32>* out) {
  if (y == nullptr || cb == nullptr || cr == nullptr || out == nullptr || width < 2 || height < 2) return false;
  if (gpu.api() != kGpuVulkan) return false;
  // The cast yields null when the object is not a VulkanGpu, whatever api() reported.
  auto* vulkan = dynamic_cast<VulkanGpu*>(&gpu);
  if (vulkan == nullptr || vulkan->device == VK_NULL_HANDLE || g_device_lost.load()) return false;
  YuvJob job(*vulkan);
  return job.Run(y, y_pitch, cb, cr, c_pitch, width, height, nearest, out);
}

}  // namespace ps2gpu
