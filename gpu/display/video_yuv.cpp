// The one-off GPU conversion of a YUV 4:2:0 frame (see video_yuv.h): every object is made for the
// call and released by the job's destructor, whatever step failed.
#include "gpu/display/video_yuv.h"

#include <volk.h>

#include <cstring>
#include <mutex>

#include "gpu/shaders.h"
#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// One image with its memory and view. Each handle is null until made, so the job's destructor can
// tell how far a failed set-up got.
struct PlaneImage {
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkImageView view = VK_NULL_HANDLE;
};

struct Buffer {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
};

// Holds each Vulkan object of one conversion as a member, so that Run can return at a failed step
// without cleaning up and the destructor still finds the handles. One job serves one Run: a second
// would overwrite the handles without releasing them.
class YuvJob {
 public:
  explicit YuvJob(VulkanGpu& gpu) : gpu_(gpu), device_(gpu.device) {}
  // Releases users before what they use: the pipeline and its descriptor set before the views they
  // name, a view before its image, an image or buffer before its memory. The GPU must be done with
  // all of it by now; Run sees to that by waiting for its fence, or for the whole device when that
  // wait fails.
  ~YuvJob() {
    DestroyVideoYuvPipeline(device_, &pipeline_);
    if (fence_ != VK_NULL_HANDLE) vkDestroyFence(device_, fence_, nullptr);
    // The pool takes the command buffer allocated from it along, which is why Run keeps that one
    // in a local only.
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
  // A copy would release the same handles a second time.
  YuvJob(const YuvJob&) = delete;
  YuvJob& operator=(const YuvJob&) = delete;

  // Works in three stages: makes the objects and fills the upload buffer, records and submits
  // upload, conversion and read-back as one command buffer, then waits and copies the pixels out.
  // The resize of *out comes after the last Vulkan step that can fail, which is what keeps it
  // unchanged on failure.
  bool Run(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width, u32 height, bool nearest,
           std::vector<u32>* out) {
    // Odd sides round up, so the last column and row still have a chroma sample: a 5 x 3 frame has
    // 3 x 2 chroma texels.
    const u32 cw = (width + 1) / 2, ch = (height + 1) / 2;
    // Widened before the product, which could wrap at 32 bits. For 640 x 480 this is 307200, the
    // luma bytes and also the pixel count, and rgba_bytes is 1228800.
    const u64 luma_bytes = u64{width} * height;
    const u64 rgba_bytes = luma_bytes * 4;
    if (!MakeBuffer(PackedYuvBytes(width, height), VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &upload_) ||
        !MakeBuffer(rgba_bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &readback_)) {
      return false;
    }
    const VkImageUsageFlags planes = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    if (!MakeImage(VK_FORMAT_R8_UNORM, planes, width, height, &y_) ||
        !MakeImage(VK_FORMAT_R8_UNORM, planes, cw, ch, &cb_) || !MakeImage(VK_FORMAT_R8_UNORM, planes, cw, ch, &cr_) ||
        !MakeImage(VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_STORAGE_BIT, width,
                   height, &rgba_)) {
      return false;
    }
    void* map = nullptr;
    if (vkMapMemory(device_, upload_.memory, 0, VK_WHOLE_SIZE, 0, &map) != VK_SUCCESS) return false;
    // The memory is host coherent (see MakeBuffer), so these writes need no flush, and the later
    // submit makes them visible to the GPU.
    PackYuvPlanes(static_cast<u8*>(map), y, y_pitch, cb, cr, c_pitch, width, height);
    vkUnmapMemory(device_, upload_.memory);
    const char* step = nullptr;
    if (MakeVideoYuvPipeline(device_, &pipeline_, &step) != VK_SUCCESS) return false;
    // The set has to be written before it is bound: updating it after the recording below would
    // invalidate the command buffer.
    BindVideoYuvImages(device_, pipeline_, y_.view, cb_.view, cr_.view, rgba_.view);

    // A pool of the call's own: the Gpu's pool belongs to the renderer's thread.
    VkCommandPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool_info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    // Command buffers may be submitted only to queues of their pool's family, so this has to be
    // the family of gpu_.queue.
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
    // Leaves rgba_ in TRANSFER_SRC_OPTIMAL with the shader's writes visible to transfers, so the
    // copy below needs no barrier of its own.
    RecordVideoYuv(cmd, pipeline_, upload_.buffer, y_.image, cb_.image, cr_.image, rgba_.image, width, height, nearest);
    VkBufferImageCopy back{};
    // The row length and image height in `back` stay zero, which means packed rows: the read-back
    // buffer gets width * 4 bytes a row, and a single memcpy can take it all.
    back.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    back.imageExtent = {width, height, 1};
    vkCmdCopyImageToBuffer(cmd, rgba_.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback_.buffer, 1, &back);
    // The fence tells the CPU that the copy is over but does not make its writes visible to host
    // reads. This barrier to the host stage does; without it the mapped memory might show old
    // bytes.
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
      // Vulkan leaves the locking of a queue to its users, and the renderer may submit at the same
      // time. The lock covers the submit alone, so the long wait below holds nobody up.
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
    // Elements against bytes: *out takes one u32 a pixel, luma_bytes of them, while the copy moves
    // four bytes for each. A 4 x 2 frame gives 8 words and 32 bytes.
    out->resize(static_cast<size_t>(luma_bytes));
    std::memcpy(out->data(), map, static_cast<size_t>(rgba_bytes));
    vkUnmapMemory(device_, readback_.memory);
    return true;
  }

 private:
  // Makes a buffer bound to host-visible, coherent memory, so both the upload and the read-back
  // can be mapped without flushing or invalidating. If a step after the creation fails, the
  // buffer's handle stays set for the destructor.
  bool MakeBuffer(u64 size, VkBufferUsageFlags usage, Buffer* buffer) {
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = size;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (vkCreateBuffer(device_, &info, nullptr, &buffer->buffer) != VK_SUCCESS) {
      // What a failed create leaves in its output cannot be relied on, and the destructor destroys
      // whatever is not null.
      buffer->buffer = VK_NULL_HANDLE;
      return false;
    }
    VkMemoryRequirements needs{};
    vkGetBufferMemoryRequirements(device_, buffer->buffer, &needs);
    return Allocate(needs, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                    &buffer->memory) &&
           vkBindBufferMemory(device_, buffer->buffer, buffer->memory, 0) == VK_SUCCESS;
  }

  // Which step failed is taken in a local and dropped, since Run answers only true or false.
  bool MakeImage(VkFormat format, VkImageUsageFlags usage, u32 width, u32 height, PlaneImage* image) {
    ImageStep failed = ImageStep::Image;
    return MakeColourImage(device_, gpu_.physical_device, format, usage, width, height, &image->image, &image->memory,
                           &image->view, &failed) == VK_SUCCESS;
  }

  // FindMemory answers UINT32_MAX when it finds no fitting memory type. That is no valid index, so
  // it is tested before the allocation is tried.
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

  // Borrowed, not owned: the Gpu and its device have to outlive the job, which lives within one
  // call of ConvertYuv420OnGpu.
  VulkanGpu& gpu_;
  VkDevice device_;
  Buffer upload_, readback_;
  PlaneImage y_, cb_, cr_, rgba_;
  VideoYuvPipeline pipeline_;
  VkCommandPool commands_ = VK_NULL_HANDLE;
  VkFence fence_ = VK_NULL_HANDLE;
};

}  // namespace

// Stores each object into *p as soon as it is made. *p should come in empty, because handles
// already in it are overwritten and not released. *failed is written on failure only, so the
// caller may read it only then.
VkResult MakeVideoYuvPipeline(VkDevice device, VideoYuvPipeline* p, const char** failed) {
  VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
  sampler.magFilter = sampler.minFilter = VK_FILTER_LINEAR;
  sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  // Clamping keeps the filter at the picture's border from blending in texels of the opposite
  // side.
  sampler.addressModeU = sampler.addressModeV = sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  // Generic over the handle type, so that one lambda serves the sampler, the layouts, the set and
  // the pipeline. The null it stores makes DestroyVideoYuvPipeline skip the object that was not
  // made.
  const auto fail = [&](VkResult r, const char* step, auto* handle) {
    *handle = VK_NULL_HANDLE;
    *failed = step;
    return r;
  };
  VkResult r = vkCreateSampler(device, &sampler, nullptr, &p->sampler);
  if (r != VK_SUCCESS) return fail(r, "vkCreateSampler (video YUV)", &p->sampler);
  // Bindings 0 to 2 are the sampled y, cb and cr planes and 3 is the storage image written to.
  // BindVideoYuvImages repeats the same numbers and types, so a change here needs one there and in
  // the shader.
  VkDescriptorSetLayoutBinding bindings[4]{};
  for (u32 b = 0; b < 4; ++b) {
    bindings[b].binding = b;
    bindings[b].descriptorType = b < 3 ? VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER : VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
    bindings[b].descriptorCount = 1;
    bindings[b].stageFlags = VK_SHADER_STAGE_COMPUTE_BIT;
  }
  VkDescriptorSetLayoutCreateInfo set_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  set_info.bindingCount = 4;
  set_info.pBindings = bindings;
  r = vkCreateDescriptorSetLayout(device, &set_info, nullptr, &p->set_layout);
  if (r != VK_SUCCESS) return fail(r, "video YUV set layout", &p->set_layout);
  // The counts match the four bindings above, leaving no room for a second set.
  const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 3},
                                         {VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1}};
  VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  pool_info.maxSets = 1;
  pool_info.poolSizeCount = 2;
  pool_info.pPoolSizes = sizes;
  r = vkCreateDescriptorPool(device, &pool_info, nullptr, &p->pool);
  if (r != VK_SUCCESS) return fail(r, "video YUV descriptor pool", &p->pool);
  VkDescriptorSetAllocateInfo set_alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  set_alloc.descriptorPool = p->pool;
  set_alloc.descriptorSetCount = 1;
  set_alloc.pSetLayouts = &p->set_layout;
  r = vkAllocateDescriptorSets(device, &set_alloc, &p->set);
  if (r != VK_SUCCESS) return fail(r, "video YUV descriptor set", &p->set);
  // Sixteen bytes are the four u32 that RecordVideoYuv pushes; if that array grows, this range has
  // to grow with it.
  const VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, 16};
  VkPipelineLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  layout_info.setLayoutCount = 1;
  layout_info.pSetLayouts = &p->set_layout;
  layout_info.pushConstantRangeCount = 1;
  layout_info.pPushConstantRanges = &range;
  r = vkCreatePipelineLayout(device, &layout_info, nullptr, &p->layout);
  if (r != VK_SUCCESS) return fail(r, "video YUV pipeline layout", &p->layout);
  VkShaderModule module = ShaderModule(device, "video_yuv_comp", &r);
  if (module == VK_NULL_HANDLE) return fail(r, "video YUV shader", &p->pipeline);
  VkComputePipelineCreateInfo info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
  info.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
  info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
  info.stage.module = module;
  info.stage.pName = "main";
  info.layout = p->layout;
  r = vkCreateComputePipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, &p->pipeline);
  // A pipeline does not need its module once creation has returned. Destroying it before r is
  // tested covers the success and the failure alike.
  vkDestroyShaderModule(device, module, nullptr);
  if (r != VK_SUCCESS) return fail(r, "video YUV pipeline", &p->pipeline);
  return VK_SUCCESS;
}

// Accepts a half-made or empty *p by skipping null handles, and the reset at the end leaves a
// second call nothing to destroy. With a null device the handles are only forgotten. No GPU work
// may still use the pipeline or its set.
void DestroyVideoYuvPipeline(VkDevice device, VideoYuvPipeline* p) {
  if (device != VK_NULL_HANDLE) {
    if (p->pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, p->pipeline, nullptr);
    if (p->layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, p->layout, nullptr);
    if (p->pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, p->pool, nullptr);  // frees the set
    if (p->set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, p->set_layout, nullptr);
    if (p->sampler != VK_NULL_HANDLE) vkDestroySampler(device, p->sampler, nullptr);
  }
  *p = VideoYuvPipeline{};
}

// The layouts named are the ones the images will be in when the dispatch runs, which
// RecordVideoYuv brings about, not the ones they are in now. No pending GPU work may use the set
// during the update; the display waits for an idle device before it rebuilds its images.
void BindVideoYuvImages(VkDevice device, const VideoYuvPipeline& p, VkImageView y, VkImageView cb, VkImageView cr,
                        VkImageView rgba) {
  const VkDescriptorImageInfo images[4] = {{p.sampler, y, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                           {p.sampler, cb, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                           {p.sampler, cr, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                                           {VK_NULL_HANDLE, rgba, VK_IMAGE_LAYOUT_GENERAL}};
  VkWriteDescriptorSet writes[4]{};
  for (u32 b = 0; b < 4; ++b) {
    writes[b].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    writes[b].dstSet = p.set;
    writes[b].dstBinding = b;
    writes[b].descriptorCount = 1;
    writes[b].descriptorType = b < 3 ? VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER : VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
    writes[b].pImageInfo = &images[b];
  }
  vkUpdateDescriptorSets(device, 4, writes, 0, nullptr);
}

// The sides are widened first, since 32-bit products would wrap for large ones. A 5 x 3 frame
// takes 15 luma bytes and two chroma planes of 3 x 2, so 27 in all.
u64 PackedYuvBytes(u32 width, u32 height) {
  const u64 cw = (u64{width} + 1) / 2, ch = (u64{height} + 1) / 2;
  return u64{width} * height + 2 * cw * ch;
}

namespace {

// The target advances by width and the source by pitch, which drops the padding: with width 4 and
// pitch 8, row 2 moves from byte 16 to byte 8. The pitch has to be at least the width.
void CopyPlane(u8* to, const u8* from, u32 pitch, u32 width, u32 height) {
  if (pitch == width) {
    std::memcpy(to, from, static_cast<size_t>(u64{width} * height));
    return;
  }
  for (u32 row = 0; row < height; ++row) std::memcpy(to + u64{row} * width, from + u64{row} * pitch, width);
}

}  // namespace

// `to` must hold PackedYuvBytes(width, height) bytes. The plane offsets have to agree with those
// RecordVideoYuv copies from: for 5 x 3, luma starts at 0, cb at 15 and cr at 21.
void PackYuvPlanes(u8* to, const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                   u32 height) {
  const u32 cw = (width + 1) / 2, ch = (height + 1) / 2;
  const u64 luma = u64{width} * height, chroma = u64{cw} * ch;
  CopyPlane(to, y, y_pitch, width, height);
  CopyPlane(to + luma, cb, c_pitch, cw, ch);
  CopyPlane(to + luma + chroma, cr, c_pitch, cw, ch);
}

// Only records: cmd must be in the recording state, and the upload buffer must be filled before
// the submit. The old contents of all four images are dropped, so the same images can serve frame
// after frame once earlier work on them is over.
void RecordVideoYuv(VkCommandBuffer cmd, const VideoYuvPipeline& p, VkBuffer upload, VkImage y, VkImage cb,
                    VkImage cr, VkImage rgba, u32 width, u32 height, bool nearest) {
  const u32 cw = (width + 1) / 2, ch = (height + 1) / 2;
  const u64 luma = u64{width} * height, chroma = u64{cw} * ch;
  // The plane images hold one byte a texel, so an odd buffer offset such as 15 is a valid place to
  // copy from.
  const struct {
    VkImage image;
    u64 offset;
    u32 w, h;
  } uploads[] = {{y, 0, width, height}, {cb, luma, cw, ch}, {cr, luma + chroma, cw, ch}};
  for (const auto& plane : uploads) RecordUploadForCompute(cmd, upload, plane.offset, plane.image, plane.w, plane.h);
  // UNDEFINED discards the previous picture, which is no loss because the dispatch spans the whole
  // image.
  DisplayBarrier(cmd, rgba, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_GENERAL, 0, VK_ACCESS_SHADER_WRITE_BIT,
                 VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, p.pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_COMPUTE, p.layout, 0, 1, &p.set, 0, nullptr);
  // The order is the shader's push-constant layout; the last word stays zero and fills the range
  // to 16 bytes.
  const u32 params[4] = {width, height, nearest ? 1u : 0u, 0};
  vkCmdPushConstants(cmd, p.layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof params, params);
  // One group for each 8 x 8 texels, rounded up so that the right and bottom edges are covered:
  // 500 x 281 takes 63 x 36 groups, which span 504 x 288.
  vkCmdDispatch(cmd, (width + 7) / 8, (height + 7) / 8, 1);
  DisplayBarrier(cmd, rgba, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_SHADER_WRITE_BIT,
                 VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
}

// Turns away unusable input before a Vulkan object is made. The job is a local, so its objects are
// released before the caller gets the answer.
bool ConvertYuv420OnGpu(Gpu& gpu, const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                        u32 height, bool nearest, std::vector<u32>* out) {
  if (y == nullptr || cb == nullptr || cr == nullptr || out == nullptr || width < 2 || height < 2) return false;
  if (gpu.api() != kGpuVulkan) return false;
  // Gives null for a Gpu that reports the Vulkan API but is of another class, so the job gets a
  // VulkanGpu or is not made.
  auto* vulkan = dynamic_cast<VulkanGpu*>(&gpu);
  if (vulkan == nullptr || vulkan->device == VK_NULL_HANDLE || g_device_lost.load()) return false;
  YuvJob job(*vulkan);
  return job.Run(y, y_pitch, cb, cr, c_pitch, width, height, nearest, out);
}

}  // namespace ps2gpu
